// Logo store: a FOX image becomes an RGB PNG that outside readers (PIL, pngcheck) accept
// with the same colours; saving again updates the row, saving nothing removes it.
#include "models/ORVLogo.h"

#include "tests/models/ModelTestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

namespace {

class LogoDatabase : public ::testing::Test {
protected:
  void SetUp() override { m_db.db().exec("CREATE TABLE blobs (id INTEGER PRIMARY KEY, fname TEXT, data BLOB)"); }
  orvtest::ModelDatabase m_db;
};

// One application object per process, made without opening a display.
FX::FXApp& app() {
  static FX::FXApp *pApp = new FX::FXApp("ORVLogoTest", "Orvanta");
  return *pApp;
}

} // namespace

TEST_F(LogoDatabase, StoresAnImageAsAnRgbPngWithItsColours) {
  // 3 × 2: red, blue, white / black, green, half-transparent grey (alpha is dropped).
  FX::FXColor pixels[6] = {FXRGB(255, 0, 0), FXRGB(0, 0, 255), FXRGB(255, 255, 255),
                           FXRGB(0, 0, 0),   FXRGB(0, 200, 0), FXRGBA(10, 20, 30, 128)};
  FX::FXImage image(&app(), pixels, 0, 3, 2);
  ORVLogo logo;
  logo.image = &image;
  ASSERT_EQ(logo.save(), ORVLogo::SAVE_OK) << logo.error.text();
  EXPECT_GT(logo.id, 0);
  EXPECT_TRUE(ORVLogo::exists());

  ORVLogo stored;
  ASSERT_EQ(stored.load(), ORVLogo::LOAD_OK);
  EXPECT_EQ(stored.id, logo.id);
  const std::string png(reinterpret_cast<const char *>(stored.data.get()), static_cast<size_t>(stored.length));
  const std::string path = m_db.dir().file("logo.png");
  orvtest::writeFile(path, png);
  orvtest::CommandResult pil = orvtest::run({"/usr/bin/python3", "-c",
                                             "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                                             "print(im.mode, im.size[0], im.size[1], list(im.getdata()))",
                                             path});
  ASSERT_EQ(pil.status, 0) << pil.err;
  EXPECT_EQ(pil.out, "RGB 3 2 [(255, 0, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0), (0, 200, 0), (10, 20, 30)]\n");
  if(orvtest::haveProgram("pngcheck")) {
    orvtest::CommandResult check = orvtest::run({"pngcheck", path});
    EXPECT_EQ(check.status, 0) << check.out;
  }

  // A second save of the loaded logo updates its row.
  FX::FXColor blue[1] = {FXRGB(0, 0, 255)};
  FX::FXImage small(&app(), blue, 0, 1, 1);
  stored.image = &small;
  ASSERT_EQ(stored.save(), ORVLogo::SAVE_OK);
  EXPECT_EQ(m_db.shell("SELECT COUNT(*), id FROM blobs"), "1|" + std::to_string(logo.id));

  // No image removes the logo.
  stored.image = nullptr;
  ASSERT_EQ(stored.save(), ORVLogo::SAVE_OK);
  EXPECT_EQ(stored.id, 0);
  EXPECT_FALSE(ORVLogo::exists());
  EXPECT_EQ(stored.load(), ORVLogo::LOAD_NONE);
}

TEST_F(LogoDatabase, ReportsDatabaseFailuresAndWritesNothingForAnEmptyImage) {
  FX::FXImage empty(&app(), nullptr, 0, 0, 0);
  ORVLogo logo;
  logo.image = &empty;
  EXPECT_EQ(logo.save(), ORVLogo::SAVE_PNG_ERROR);
  EXPECT_EQ(m_db.shell("SELECT COUNT(*) FROM blobs"), "0");

  m_db.db().exec("DROP TABLE blobs");
  EXPECT_EQ(logo.load(), ORVLogo::LOAD_DB_ERROR);
  EXPECT_FALSE(logo.error.empty());
  EXPECT_FALSE(ORVLogo::exists());
  logo.image = nullptr;
  EXPECT_EQ(logo.save(), ORVLogo::SAVE_DB_ERROR);
}
