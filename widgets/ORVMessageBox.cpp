// Message boxes of the whole program, and the handlers through which the database layer's
// questions, error boxes and file dialogs reach them. The text measures itself once created,
// so the box is never narrower than fifty digits; an over-long text wraps (and, beyond two
// thirds of the screen's height, scrolls), so no box grows past the screen.
#include "widgets/ORVMessageBox.h"

#include "core/ORVException_old.h"
#include "db/ORVMainWindow.h"
#include "db/ORVQuestionBox.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVFileDialog.h"
#include "widgets/ORVWidgetImages.h"

namespace ns_ORVMessageBox {

namespace {

const FX::FXuint kDialogOpts = FX::DECOR_TITLE | FX::DECOR_CLOSE | FX::DECOR_BORDER;

// What a box adds around its text, with room to spare: icon column, paddings, frames and,
// for the height, the button row and the title bar.
const int kBoxMargins = 160;

} // namespace

Dialog::Dialog(FX::FXWindow *owner, const ORVString& title)
    : FX::FXDialogBox(owner, title.text(), kDialogOpts, 0, 0, 0, 0, 5, 5, 5, 0, 0, 0) {}

Dialog::Dialog(FX::FXApp *pApp, const ORVString& title)
    : FX::FXDialogBox(pApp, title.text(), kDialogOpts, 0, 0, 0, 0, 5, 5, 5, 0, 0, 0) {}

void Dialog::create() {
  FX::FXDialogBox::create();
}

Text::Text(FX::FXComposite *parent, const ORVString& text)
    : FX::FXText(parent, nullptr, 0, FX::FXuint(FX::TEXT_READONLY) | FX::HSCROLLING_OFF | FX::VSCROLLING_OFF, 0, 0, 0,
                 0, 0, 0, 0, 0) {
  setText(FX::FXString(text.text()));
  setBackColor(FXRGB(255, 255, 255));
}

void Text::create() {
  FX::FXText::create();
  FX::FXFont *font = getFont();
  FX::FXString text = getText();
  int lines = 1, widest = 0, start = 0;
  for(int i = 0; i <= text.length(); ++i) {
    if(i == text.length() || text[i] == '\n') {
      if(i > start) widest = FXMAX(widest, font->getTextWidth(text.text() + start, i - start));
      if(i < text.length()) ++lines;
      start = i + 1;
    }
  }
  const int minWidth = 50 * font->getTextWidth("0", 1);
  contentWidth = FXMAX(widest, minWidth);
  contentHeight = font->getFontHeight() * lines;

  // A box never grows past the screen: a text wider than two thirds of it wraps at word
  // breaks (a word longer than a row is broken between characters), and a text taller than
  // that scrolls, so the buttons always stay on the screen.
  FX::FXWindow *root = getApp()->getRootWindow();
  const int spaceWidth = FXMAX(1, font->getTextWidth(" ", 1));
  const int maxWidth = FXMAX(minWidth, root->getWidth() * 2 / 3 - kBoxMargins);
  const int maxHeight = FXMAX(font->getFontHeight(), root->getHeight() * 2 / 3 - kBoxMargins);
  if(widest > maxWidth) {
    setWrapColumns(maxWidth / spaceWidth);
    setTextStyle(getTextStyle() | FX::TEXT_WORDWRAP | FX::TEXT_FIXEDWRAP);
    // FOX sets the wrap width when it lays the text out; the rows are counted now, with the
    // same width it will use.
    wrapwidth = getWrapColumns() * spaceWidth;
    recompute();
    contentWidth = getWrapColumns() * spaceWidth;
    contentHeight = font->getFontHeight() * getNumRows();
  }
  if(contentHeight > maxHeight) {
    contentHeight = maxHeight / font->getFontHeight() * font->getFontHeight();
    contentWidth += getApp()->getScrollBarSize();
    setScrollStyle(FX::HSCROLLING_OFF);
  }
}

Builder::Builder(FX::FXWindow *owner, const ORVString& title, const ORVString& text, const unsigned char *pngIcon) {
  // A box without an owner belongs to the application.
  m_dialog = owner ? new Dialog(owner, title) : new Dialog(FX::FXApp::instance(), title);
  auto *column = new FX::FXVerticalFrame(m_dialog, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  auto *body = new FX::FXHorizontalFrame(column, FX::FRAME_THICK, 0, 0, 0, 0, 10, 10, 15, 15, 15, 5);
  body->setBackColor(FXRGB(255, 255, 255));
  auto *iconColumn = new FX::FXVerticalFrame(body, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  iconColumn->setBackColor(FXRGB(255, 255, 255));
  m_icon = ORVIcon::fromPng(m_dialog->getApp(), pngIcon, FXRGB(255, 255, 255));
  auto *iconLabel =
      new FX::FXLabel(iconColumn, FX::FXString(), m_icon.get(), FX::ICON_BEFORE_TEXT, 0, 0, 0, 0, 2, 2, 2, 2);
  iconLabel->setBackColor(FXRGB(255, 255, 255));
  auto *textColumn = new FX::FXVerticalFrame(body, FX::LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  textColumn->setBackColor(FXRGB(255, 255, 255));
  new Text(textColumn, text);
  m_buttons = new FX::FXHorizontalFrame(column, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0,
                                        10, 10, 5, 5, 4, 4);
}

Builder::~Builder() {
  delete m_dialog;
}

FX::FXButton *Builder::addConfirmButton(const ORVString& label, bool isDefault) {
  FX::FXButton *button = new ORVButtonConfirm(m_buttons, label.text(), m_dialog, FX::FXDialogBox::ID_ACCEPT,
                                              isDefault ? FX::BUTTON_INITIAL : 0);
  if(isDefault) button->setFocus();
  return button;
}

FX::FXButton *Builder::addCancelButton(const ORVString& label, bool isDefault) {
  FX::FXButton *button = new ORVButtonCancel(m_buttons, label.text(), m_dialog, FX::FXDialogBox::ID_CANCEL,
                                             isDefault ? FX::BUTTON_INITIAL : 0);
  if(isDefault) button->setFocus();
  return button;
}

FX::FXuint Builder::run() {
  m_icon->create();
  FX::FXuint result = m_dialog->execute(FX::PLACEMENT_OWNER);
  delete m_dialog;
  m_dialog = nullptr;
  return result;
}

FX::FXuint information(FX::FXWindow *owner, const ORVString& title, const ORVString& text) {
  Builder box(owner, title, text, g_imgInformation);
  box.addConfirmButton("&OK", true);
  return box.run();
}

FX::FXuint error(FX::FXWindow *owner, const ORVString& title, const ORVString& text) {
  Builder box(owner, title, text, g_imgError);
  box.addConfirmButton("&OK", true);
  return box.run();
}

ORVString exceptionText(const ORVString& text, const ORVException_old& e) {
  ORVString out(text);
  out.append("\n\n");
  if(e.where.length() > 0) {
    out.append(e.where);
    out.append(": ");
  }
  out.append(e.message);
  return out;
}

FX::FXuint exception(FX::FXWindow *owner, const ORVString& title, const ORVString& text, const ORVException_old& e) {
  return error(owner, title, exceptionText(text, e));
}

bool question(FX::FXWindow *owner, const ORVString& title, const ORVString& text, bool yesIsDefault) {
  return ask(owner, title, text, "&Da", "&Nu", yesIsDefault);
}

bool ask(FX::FXWindow *owner, const ORVString& title, const ORVString& text, const ORVString& confirmLabel,
         const ORVString& cancelLabel, bool confirmIsDefault) {
  Builder box(owner, title, text, g_imgQuestion);
  box.addConfirmButton(confirmLabel, confirmIsDefault);
  box.addCancelButton(cancelLabel, !confirmIsDefault);
  return box.run() != 0;
}

FX::FXWindow *mainOwner() {
  return dynamic_cast<FX::FXWindow *>(g_mainWindow);
}

void install() {
  ORVQuestionBox::setHandler([](const ORVString& title, const ORVString& text, bool defaultYes) {
    return question(mainOwner(), title, text, defaultYes);
  });
  ORVQuestionBox::setErrorHandler(
      [](const ORVString& title, const ORVString& text) { error(mainOwner(), title, text); });
  ORVQuestionBox::setInfoHandler(
      [](const ORVString& title, const ORVString& text) { information(mainOwner(), title, text); });
  ORVQuestionBox::setFileHandler([](ORVQuestionBox::FileMode mode, const ORVString& title, const ORVString& initialPath,
                                    const ORVString& patterns, int *pCurrent) {
    if(mode == ORVQuestionBox::FileMode::Open)
      return ORVFileDialog::getOpenFileName(mainOwner(), title, initialPath, patterns, pCurrent);
    return ORVFileDialog::getSaveFileName(mainOwner(), title, initialPath, patterns, pCurrent);
  });
}

} // namespace ns_ORVMessageBox
