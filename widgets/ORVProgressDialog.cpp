// Progress window of work that runs on the GUI thread. The event loop does not run while
// the work does, so the window paints itself: FXApp::repaint handles the exposures queued by
// the window system and the repaints of the changed controls, and dispatches nothing else.
// That also keeps the half-built rest of the program out of reach until the work is done.
#include "widgets/ORVProgressDialog.h"

#include "core/platform/ORVPlatform.h"

FXDEFMAP(ORVProgressDialog) ORVProgressDialogMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVProgressDialog::ID_RENUNTA, ORVProgressDialog::onCmdRenunta),
};

FXIMPLEMENT(ORVProgressDialog, FX::FXDialogBox, ORVProgressDialogMap, ARRAYNUMBER(ORVProgressDialogMap))

namespace {

// Wide enough for the longest text of the program's own callers without a relayout.
constexpr int kWidth = 420;

} // namespace

ORVProgressDialog::ORVProgressDialog(FX::FXApp *app, const ORVString& title, const ORVString& text,
                                     bool cancellable)
    : FX::FXDialogBox(app, title.text(), FX::DECOR_TITLE | FX::DECOR_BORDER, 0, 0, 0, 0, 16, 16, 14, 14, 8, 8) {
  auto *pFrame =
      new FX::FXVerticalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FIX_WIDTH, 0, 0, kWidth, 0, 0, 0, 0, 0, 0, 8);
  m_text = new FX::FXLabel(pFrame, text.text(), nullptr, FX::LAYOUT_FILL_X | FX::JUSTIFY_LEFT);
  m_bar = new FX::FXProgressBar(pFrame, nullptr, 0, FX::PROGRESSBAR_NORMAL | FX::LAYOUT_FILL_X | FX::LAYOUT_FIX_HEIGHT,
                                0, 0, 0, 20);
  m_count = new FX::FXLabel(pFrame, "", nullptr, FX::LAYOUT_FILL_X | FX::JUSTIFY_RIGHT);
  if(cancellable)
    new FX::FXButton(pFrame, "&Renunţă", nullptr, this, ID_RENUNTA,
                     FX::BUTTON_NORMAL | FX::LAYOUT_CENTER_X, 0, 0, 0, 0, 16, 16, 3, 3);
}

long ORVProgressDialog::onCmdRenunta(FX::FXObject *, FX::FXSelector, void *) {
  m_cancelled = true;
  return 1;
}

bool ORVProgressDialog::cancelled() {
  // Input of other windows is dropped by the modal loop: the work is still running.
  if(id() && !m_cancelled) getApp()->runModalWhileEvents(this);
  return m_cancelled;
}

ORVString ORVProgressDialog::countText(int done, int total) {
  return ORVString::formatted("%d din %d", done, total);
}

void ORVProgressDialog::start() {
  create();
  ORVPlatform::setWindowIcon(this);
  show(FX::PLACEMENT_SCREEN);
  paintNow();
}

void ORVProgressDialog::setProgress(int done, int total, const ORVString& unit) {
  if(total < 1) total = 1;
  if(done < 0) done = 0;
  if(done > total) done = total;
  if(static_cast<int>(m_bar->getTotal()) != total) m_bar->setTotal(total);
  m_bar->setProgress(done);
  m_count->setText((unit + countText(done, total)).text());
  paintNow();
}

void ORVProgressDialog::setText(const ORVString& text) {
  m_text->setText(text.text());
  paintNow();
}

void ORVProgressDialog::paintNow() {
  if(!id()) return;
  layout();
  getApp()->repaint();
  getApp()->flush(true);
}

int ORVProgressDialog::done() const {
  return static_cast<int>(m_bar->getProgress());
}
