// The about box under a real display: the texts it shows are read back from its window tree
// and compared with the libraries linked at run time, `uname -m` and the sqlite3 shell; a
// library link opens that library's own site through the browser.
#include "app/ORVDespre.h"
#include "app/ORVTechnologies.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVButtonLink.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One shown control of the box, in window order.
struct Shown {
  std::string kind; // "link", "label" or "separator"
  std::string text, tip;
};

void collect(FX::FXWindow *w, std::vector<Shown>& out) {
  for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext()) {
    if(c->isMemberOf(FXMETACLASS(ORVButtonLink)))
      out.push_back({"link", static_cast<FX::FXLabel *>(c)->getText().text(),
                     static_cast<FX::FXLabel *>(c)->getTipText().text()});
    else if(c->isMemberOf(FXMETACLASS(FX::FXButton)))
      out.push_back({"button", static_cast<FX::FXLabel *>(c)->getText().text(), ""});
    else if(c->isMemberOf(FXMETACLASS(FX::FXLabel)))
      out.push_back({"label", static_cast<FX::FXLabel *>(c)->getText().text(), ""});
    else if(c->isMemberOf(FXMETACLASS(FX::FXSeparator)))
      out.push_back({"separator", "", ""});
    collect(c, out);
  }
}

class DespreGui : public orvtest::GuiTest {};

} // namespace

TEST_F(DespreGui, ShowsTheProductAndTheLinkedLibraries) {
  auto box = std::make_unique<ORVDespre>();
  box->create();
  EXPECT_STREQ(box->getTitle().text(), "Despre Orvanta");
  EXPECT_EQ(box->getWidth(), 550);
  EXPECT_EQ(box->getHeight(), 550);
  EXPECT_FALSE(box->isResizable());
  EXPECT_TRUE(box->headerIcon != nullptr);

  std::vector<Shown> shown;
  collect(box.get(), shown);
  // The icon band's empty label comes first; drop it.
  ASSERT_FALSE(shown.empty());
  if(shown[0].kind == "label" && shown[0].text.empty()) shown.erase(shown.begin());
  ASSERT_GE(shown.size(), 4u);

  orvtest::CommandResult machine = orvtest::run({"uname", "-m"});
  ASSERT_EQ(machine.status, 0);
  std::string arch = machine.out.substr(0, machine.out.find('\n'));
  EXPECT_EQ(shown[0].kind, "link");
  EXPECT_EQ(shown[0].text, "Orvanta v1.9.5 (Linux/" + arch + ")");
  EXPECT_EQ(shown[0].tip, ""); // the maker's site itself
  EXPECT_EQ(shown[1].text, "Release date: 01-04-2025");
  EXPECT_NE(shown[2].text.find("2025"), std::string::npos);
  EXPECT_EQ(shown[3].text, "Tehnologii încorporate:");

  // Each library: a separator, its link "name ver. version" to its site, its notice.
  const std::vector<ORVTechnology> linked = linkedTechnologies();
  ASSERT_EQ(linked.size(), 8u);
  ASSERT_EQ(shown.size(), 4 + 3 * linked.size() + 1); // + the OK button
  for(size_t i = 0; i < linked.size(); i++) {
    SCOPED_TRACE(linked[i].name.text());
    const Shown *row = &shown[4 + 3 * i];
    EXPECT_EQ(row[0].kind, "separator");
    EXPECT_EQ(row[1].kind, "link");
    EXPECT_EQ(row[1].text, std::string(linked[i].name.text()) + " ver. " + linked[i].version.text());
    EXPECT_EQ(row[1].tip, linked[i].url.text());
    EXPECT_EQ(row[2].kind, "label");
    EXPECT_EQ(row[2].text, displayedLicence(linked[i].licence).text());
    EXPECT_EQ(row[2].text.find("(c)"), std::string::npos);
    EXPECT_EQ(row[2].text.find("(C)"), std::string::npos);
  }
  EXPECT_EQ(shown.back().kind, "button");
  EXPECT_EQ(shown.back().text, "OK"); // the toolkit keeps the hot key apart

  // The SQLite line names the version the sqlite3 shell of this system reports.
  orvtest::CommandResult sqlite = orvtest::run({"sqlite3", "--version"});
  if(sqlite.status == 0) {
    std::string version = sqlite.out.substr(0, sqlite.out.find(' '));
    EXPECT_EQ(shown[4 + 3 * 1 + 1].text, "SQLite ver. " + version);
  }
}

TEST_F(DespreGui, RunShowsTheBoxModallyUntilOk) {
  std::string title;
  bool wasModal = false;
  later(200, [&] {
    FX::FXWindow *modal = app()->getModalWindow();
    wasModal = modal != nullptr;
    if(!modal) return;
    title = static_cast<FX::FXTopWindow *>(modal)->getTitle().text();
    static_cast<ORVDialogBox *>(modal)->accept();
  });
  later(5000, [] {
    if(FX::FXWindow *modal = app()->getModalWindow()) static_cast<ORVDialogBox *>(modal)->cancel();
  });
  ORVDespre::run();
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(title, "Despre Orvanta");
}

TEST_F(DespreGui, ALibraryLinkOpensThatLibrarysSite) {
  if(!orvtest::haveProgram("xdg-open")) GTEST_SKIP() << "xdg-open missing";
  orvtest::TempDir dir;
  const std::string log = dir.file("opened.txt"), browser = dir.file("browser.sh");
  orvtest::writeFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log + "'\n");
  chmod(browser.c_str(), 0755);
  setenv("BROWSER", browser.c_str(), 1);
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("DESKTOP_SESSION");

  auto box = std::make_unique<ORVDespre>();
  box->create();
  FX::FXWindow *sqliteLink = nullptr;
  std::vector<FX::FXWindow *> stack{box.get()};
  while(!stack.empty() && !sqliteLink) {
    FX::FXWindow *w = stack.back();
    stack.pop_back();
    for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext()) {
      if(c->isMemberOf(FXMETACLASS(ORVButtonLink)) &&
         std::string(static_cast<FX::FXLabel *>(c)->getText().text()).rfind("SQLite ver. ", 0) == 0)
        sqliteLink = c;
      stack.push_back(c);
    }
  }
  ASSERT_NE(sqliteLink, nullptr);
  FX::FXEvent ev;
  sqliteLink->handle(sqliteLink, FXSEL(FX::SEL_LEFTBUTTONPRESS, 0), &ev);
  ASSERT_TRUE(runUntil([&] { return access(log.c_str(), F_OK) == 0; }, 20000)) << "the browser was not started";
  usleep(100000);
  EXPECT_EQ(orvtest::readFile(log), std::string(linkedTechnologies()[1].url.text()) + "\n");
}
