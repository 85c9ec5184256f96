// The settings registry on disk: a write that fails (a full disk, provoked with a file-size
// limit) keeps the previous file, leaves no temporary file beside it and is reported.
#include "db/ORVSettings.h"

#include "db/ORVQuestionBox.h"
#include "tests/support/TestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

TEST(ORVSettings, AFailedWriteKeepsTheFileLeavesNoTemporaryAndIsReported) {
  orvtest::TempDir home;
  const char *zOldHome = getenv("HOME");
  std::string oldHome = zOldHome ? zOldHome : "";
  setenv("HOME", home.path().c_str(), 1);
  std::vector<std::string> errors;
  ORVQuestionBox::setErrorHandler([&errors](const ORVString& title, const ORVString& text) {
    errors.push_back(title.toStdString() + "|" + text.toStdString());
  });
  {
    FX::FXApp app("Orvanta-firma", "OrvSoft"); // no display needed for the registry
    const std::string file = ORVSettings::fileName().toStdString();
    EXPECT_EQ(file, home.file(".foxrc/OrvSoft/Orvanta-firma"));

    ORVSettings::write("Email", "hostname", "smtp.example.test");
    ASSERT_TRUE(ORVSettings::save());
    const std::string good = orvtest::readFile(file);
    EXPECT_NE(good.find("hostname=smtp.example.test"), std::string::npos) << good;

    for(int i = 0; i < 200; i++)
      ORVSettings::write("Coloane", ("latime" + std::to_string(i)).c_str(), "o valoare destul de lungă");
    {
      orvtest::FileSizeLimit full(good.size() + 10); // the new file does not fit
      EXPECT_FALSE(ORVSettings::save());
    }
    EXPECT_EQ(orvtest::readFile(file), good);
    std::vector<std::string> names;
    for(const auto& entry : std::filesystem::directory_iterator(home.file(".foxrc/OrvSoft")))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Orvanta-firma"}); // no "Orvanta-firma_<pid>"
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Eroare|Setările programului nu au putut fi salvate în fişierul\n" + file +
                             "\n\nMotiv: Fişierul a depăşit mărimea permisă (File too large)");

    // With room again, the next save writes every entry.
    EXPECT_TRUE(ORVSettings::save());
    EXPECT_NE(orvtest::readFile(file).find("latime199="), std::string::npos);
    EXPECT_EQ(errors.size(), 1u);
  }
  ORVQuestionBox::setErrorHandler(nullptr);
  setenv("HOME", oldHome.c_str(), 1);
}
