// Replacing writes: the target is either its old self or the whole new content, whatever
// failed on the way (a size limit, a missing folder, an abandoned write), and no temporary
// name is left behind.
#include "core/platform/ORVReplacingFile.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if(DIR *d = opendir(folder.c_str())) {
    while(dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if(n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

TEST(ORVReplacingFile, ACommitReplacesTheTargetWithEverythingWritten) {
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("a.pdf"), "vechi");
  ORVReplacingFile file;
  ASSERT_EQ(file.open(ORVString(dir.file("a.pdf").c_str())), 0);
  EXPECT_EQ(orvtest::readFile(dir.file("a.pdf")), "vechi"); // untouched while writing
  EXPECT_EQ(file.write("nou ", 4), 0);
  EXPECT_EQ(file.write("complet", 7), 0);
  EXPECT_EQ(file.commit(), 0);
  EXPECT_EQ(orvtest::readFile(dir.file("a.pdf")), "nou complet");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.pdf"});
}

TEST(ORVReplacingFile, FailuresLeaveTheTargetAndNoTemporary) {
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("a.pdf"), "vechi");
  std::string big(64 * 1024, 'x');
  {
    SCOPED_TRACE("a write past the size limit");
    ORVReplacingFile file;
    ASSERT_EQ(file.open(ORVString(dir.file("a.pdf").c_str())), 0);
    {
      orvtest::FileSizeLimit limit(1024);
      EXPECT_EQ(file.write(big.data(), big.size()), EFBIG);
    }
    EXPECT_EQ(file.write("y", 1), EFBIG); // the first failure sticks
    EXPECT_EQ(file.commit(), EFBIG);
  }
  {
    SCOPED_TRACE("abandoned without a commit");
    ORVReplacingFile file;
    ASSERT_EQ(file.open(ORVString(dir.file("a.pdf").c_str())), 0);
    EXPECT_EQ(file.write("nou", 3), 0);
  }
  {
    SCOPED_TRACE("a folder that does not exist");
    ORVReplacingFile file;
    EXPECT_EQ(file.open(ORVString(dir.file("nu/exista.pdf").c_str())), ENOENT);
    EXPECT_NE(file.commit(), 0);
  }
  EXPECT_EQ(orvtest::readFile(dir.file("a.pdf")), "vechi");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.pdf"});
}
