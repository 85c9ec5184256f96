// The about box's library list: eight entries in order, versions as the linked libraries
// report them (checked against the libraries' own tools where there is one).
#include "app/ORVTechnologies.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(ORVTechnologies, ListsTheLinkedLibrariesInOrder) {
  std::vector<ORVTechnology> list = linkedTechnologies();
  const char *names[] = {"FOX Toolkit", "SQLite", "JPEG", "libpng", "OpenSSL", "libcurl", "cairo", "pixman"};
  ASSERT_EQ(list.size(), 8u);
  for(size_t i = 0; i < 8; i++) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(list[i].name.text(), names[i]);
    EXPECT_TRUE(std::regex_search(list[i].version.text(), std::regex("^[0-9][0-9a-z.]*$"))) << list[i].version.text();
    EXPECT_GT(list[i].licence.length(), 0);
    EXPECT_TRUE(std::string(list[i].url.text()).rfind("http", 0) == 0);
  }
  EXPECT_EQ(std::string(list[0].version.text()).rfind("1.6.", 0), 0u);
  // libjpeg-turbo's message table names the interface it emulates, never its own release.
  EXPECT_STRNE(list[2].version.text(), "6b");
}

TEST(ORVTechnologies, VersionsMatchTheSystemTools) {
  std::vector<ORVTechnology> list = linkedTechnologies();
  struct Row {
    size_t index;
    std::vector<std::string> command;
  };
  const Row rows[] = {
      {1, {"sqlite3", "--version"}},
      {4, {"openssl", "version"}},
      {6, {"pkg-config", "--modversion", "cairo"}},
      {7, {"pkg-config", "--modversion", "pixman-1"}},
      {3, {"pkg-config", "--modversion", "libpng"}},
      {2, {"pkg-config", "--modversion", "libjpeg"}}, // libjpeg-turbo's release, not the "6b" it emulates
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.command[0]);
    orvtest::CommandResult out = orvtest::run(r.command);
    if(out.status != 0) continue;
    EXPECT_NE(out.out.find(list[r.index].version.text()), std::string::npos)
        << list[r.index].version.text() << " vs " << out.out;
  }
}

TEST(ORVTechnologies, CopyrightMarksBecomeTheSign) {
  EXPECT_STREQ(displayedLicence("Copyright (c) 1998 A\nCopyright (C) 2006 B (x)").text(),
               "Copyright © 1998 A\nCopyright © 2006 B (x)");
}
