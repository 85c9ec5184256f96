// The progress window of GUI-thread work: "n din N" and the bar follow every change, and
// the change is on screen without the event loop running (the work does not let it run),
// and so is a part that another window covered and uncovered.
// The screen is read back from the X server through an image of the bar's area.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVProgressDialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProgressDialog : public orvtest::GuiTest {
protected:
  // Whether the bar's colour is on screen at `fraction` of its inner width.
  static bool filledAt(FX::FXProgressBar *bar, double fraction) {
    const int w = bar->getWidth(), h = bar->getHeight();
    FX::FXImage image(app(), nullptr, FX::IMAGE_KEEP, w, h);
    image.create();
    {
      FX::FXDCWindow dc(&image);
      dc.drawArea(bar, 0, 0, w, h, 0, 0);
    }
    image.restore();
    const int border = 4;
    return image.getPixel(border + int((w - 2 * border) * fraction), h / 2) == bar->getBarColor();
  }
  static FX::FXProgressBar *barOf(FX::FXWindow *root) {
    for(FX::FXWindow *w = root->getFirst(); w; w = w->getNext()) {
      if(auto *bar = dynamic_cast<FX::FXProgressBar *>(w)) return bar;
      if(auto *found = barOf(w)) return found;
    }
    return nullptr;
  }
};

} // namespace

TEST_F(ProgressDialog, CountsAndPaintsWithoutTheEventLoop) {
  EXPECT_EQ(ORVProgressDialog::countText(3, 41), "3 din 41");
  auto dialog = std::make_unique<ORVProgressDialog>(app(), "Actualizare", "Se actualizează structura bazei de date…");
  dialog->start();
  runUntil([&] { return dialog->shown() && barOf(dialog.get())->getWidth() > 40; });
  FX::FXProgressBar *bar = barOf(dialog.get());
  ASSERT_NE(bar, nullptr);
  struct Row {
    int done, total;
    const char *count;
    double filled, empty; // a point of the bar that shows the colour, and one that does not
  };
  const Row rows[] = {
      {1, 10, "1 din 10", 0.05, 0.5},
      {8, 10, "8 din 10", 0.7, 0.95},
      {12, 10, "10 din 10", 0.97, -1}, // past the end: full
      {-2, 4, "0 din 4", -1, 0.05},    // before the start: empty
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.count);
    dialog->setProgress(r.done, r.total); // no event loop from here to the checks
    int shown = 0;
    for(FX::FXWindow *w = bar->getParent()->getFirst(); w; w = w->getNext())
      if(auto *label = dynamic_cast<FX::FXLabel *>(w); label && label->getText() == r.count) ++shown;
    EXPECT_EQ(shown, 1);
    if(r.filled >= 0) EXPECT_TRUE(filledAt(bar, r.filled));
    if(r.empty >= 0) EXPECT_FALSE(filledAt(bar, r.empty));
  }
}

TEST_F(ProgressDialog, RepaintsWhatAnotherWindowUncoveredWithoutTheEventLoop) {
  auto dialog = std::make_unique<ORVProgressDialog>(app(), "Actualizare", "Pasul curent");
  dialog->start();
  runUntil([&] { return dialog->shown() && barOf(dialog.get())->getWidth() > 40; });
  FX::FXProgressBar *bar = barOf(dialog.get());
  ASSERT_NE(bar, nullptr);
  dialog->setProgress(9, 10);
  ASSERT_TRUE(filledAt(bar, 0.5));
  // A window over the whole dialog, then gone: the X server asks for the dialog's repaint.
  auto cover = std::make_unique<FX::FXMainWindow>(app(), "", nullptr, nullptr, FX::DECOR_NONE, dialog->getX() - 20,
                                                  dialog->getY() - 20, dialog->getWidth() + 40,
                                                  dialog->getHeight() + 40, 0, 0, 0, 0, 0, 0);
  cover->setBackColor(FXRGB(255, 0, 255));
  cover->create();
  cover->show();
  runFor(200);
  ASSERT_FALSE(filledAt(bar, 0.5)); // covered
  cover->hide();
  app()->flush(true);
  dialog->paintNow(); // the work's pause between two pieces; no event loop
  EXPECT_TRUE(filledAt(bar, 0.5));
}

// A real click on "Renunţă" reaches the dialog while the work only polls cancelled(); a click
// on another window in the meantime reaches nothing.
TEST_F(ProgressDialog, RenuntaIsTheOnlyInputWhileTheWorkRuns) {
  if(!orvtest::haveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
  auto *other = new FX::FXMainWindow(app(), "Alta", nullptr, nullptr, FX::DECOR_TITLE, 0, 0, 200, 80);
  // A check box shows whether a click reached it: it ticks itself.
  auto *otherButton = new FX::FXCheckButton(other, "Alt buton", nullptr, 0, FX::CHECKBUTTON_NORMAL | FX::LAYOUT_FILL);
  other->create();
  other->show(FX::PLACEMENT_SCREEN);
  auto dialog = std::make_unique<ORVProgressDialog>(app(), "Lista", "Se citeşte lista...", true);
  dialog->start();
  runUntil([&] { return dialog->shown() && other->shown(); });
  EXPECT_FALSE(dialog->cancelled());
  FX::FXButton *renunta = nullptr;
  std::function<void(FX::FXWindow *)> find = [&](FX::FXWindow *w) {
    for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext()) {
      if(auto *b = dynamic_cast<FX::FXButton *>(c)) renunta = b;
      find(c);
    }
  };
  find(dialog.get());
  ASSERT_NE(renunta, nullptr);
  EXPECT_STREQ(renunta->getText().text(), "Renunţă"); // FOX keeps the "&" as the hot key
  auto clickOn = [&](FX::FXWindow *w) {
    FX::FXint rx, ry;
    w->translateCoordinatesTo(rx, ry, app()->getRootWindow(), w->getWidth() / 2, w->getHeight() / 2);
    orvtest::run({"xdotool", "mousemove", std::to_string(rx), std::to_string(ry), "click", "1"});
  };
  dialog->setProgress(2, 5, "pagina ");
  clickOn(otherButton);
  for(int i = 0; i < 20; ++i) {
    EXPECT_FALSE(dialog->cancelled());
    FXThread::sleep(10000000);
  }
  EXPECT_FALSE(otherButton->getCheck());
  clickOn(renunta);
  bool cancelled = false;
  for(int i = 0; i < 200 && !cancelled; ++i) {
    cancelled = dialog->cancelled();
    if(!cancelled) FXThread::sleep(10000000); // 10 ms: the work's next page
  }
  EXPECT_TRUE(cancelled);
  delete other;
}
