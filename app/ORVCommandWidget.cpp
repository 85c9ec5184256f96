// The console's text area. Keys are filtered before FXText sees them so that nothing
// before the prompt position can be changed; output is appended by the console with the
// two highlight styles.
#include "app/ORVCommandWidget.h"

#include <fxkeys.h>

#include <algorithm>

using namespace FX;

// Only key presses are intercepted here; every other message falls through to FXText's own map.
FXDEFMAP(ORVCommandWidget)
ORVCommandWidgetMap[] = {
    FXMAPFUNC(SEL_KEYPRESS, 0, ORVCommandWidget::onKeyPress),
};

FXIMPLEMENT(ORVCommandWidget, FXText, ORVCommandWidgetMap, ARRAYNUMBER(ORVCommandWidgetMap))

ORVCommandWidget::ORVCommandWidget(FXComposite *p, FXObject *tgt, FXSelector sel)
    : FXText(p, tgt, sel, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 3, 3, 2, 2) {
  // The font is owned by this widget: it is created in create() after the window and deleted in
  // the destructor.
  m_font = new FXFont(getApp(), "Courier New");
  setFont(m_font);
  // FXText draws style n with entry n-1 of this array, so text written with style 1 is blue and
  // text written with style 2 is red.
  m_styles[0].normalForeColor = FXRGB(0, 0, 255);
  m_styles[1].normalForeColor = FXRGB(255, 0, 0);
  setHiliteStyles(m_styles);
  setStyled(TRUE);
}

ORVCommandWidget::~ORVCommandWidget() {
  delete m_font;
}

void ORVCommandWidget::create() {
  FXText::create();
  m_font->create();
}

void ORVCommandWidget::moveToEnd() {
  setCursorPos(getLength());
  makePositionVisible(getLength());
}

void ORVCommandWidget::replaceInput(const FXString& text) {
  replaceText(promptPos, getLength() - promptPos, text, FALSE);
}

void ORVCommandWidget::submit() {
  FXString input;
  // Only the text after promptPos counts as input; the trimmed copy is what gets stored and sent.
  extractText(input, promptPos, getLength() - promptPos);
  input.trim();
  // ".clear" empties the whole buffer and is not added to history.
  if(input == ".clear") {
    setText("", 0);
    promptPos = 0;
  }
  else if(!input.empty()) {
    appendText("\n", 1);
    history.push_back(input);
    promptPos = getLength();
    if(target) target->tryHandle(this, FXSEL(SEL_COMMAND, message), (void *)input.text());
  }
  // promptPos is set again after the target has run, so anything the target appended is protected
  // too; an empty input just moves the prompt to the end.
  promptPos = getLength();
  historyPos = history.size();
  moveToEnd();
}

void ORVCommandWidget::historyBack() {
  if(historyPos > 0) {
    // The half-typed input is saved on the first step back. Example: history {a,b} with "x" typed;
    // Up shows b, Up shows a, Down shows b, Down restores x.
    if(historyPos == history.size()) extractText(pendingInput, promptPos, getLength() - promptPos);
    historyPos--;
    replaceInput(history[historyPos]);
  }
  moveToEnd();
}

void ORVCommandWidget::historyForward() {
  if(historyPos < history.size()) {
    historyPos++;
    replaceInput(historyPos == history.size() ? pendingInput : history[historyPos]);
    moveToEnd();
  }
}

long ORVCommandWidget::onKeyPress(FXObject *sender, FXSelector sel, void *ptr) {
  FXEvent *event = (FXEvent *)ptr;
  bool ctrl = (event->state & CONTROLMASK) != 0;
  FXint code = event->code;
  FXint selStart = getSelStartPos(), selEnd = getSelEndPos();
  bool selection = selStart < selEnd;
  if((code == KEY_Return || code == KEY_KP_Enter) && !ctrl) {
    if(getCursorPos() < promptPos)
      moveToEnd();
    else
      submit();
    return 1;
  }
  if((code == KEY_Up || code == KEY_KP_Up) && !ctrl) {
    historyBack();
    return 1;
  }
  if((code == KEY_Down || code == KEY_KP_Down) && !ctrl) {
    historyForward();
    return 1;
  }
  if(code == KEY_BackSpace || code == KEY_Delete || code == KEY_KP_Delete) {
    bool selectionReachesInput = selection && selEnd > promptPos;
    // A selection that ends at or before the prompt is only dropped, and the key then acts at the
    // cursor; Backspace at promptPos is refused because it would erase protected text.
    if(!selectionReachesInput) {
      if(selection) killSelection();
      FXint cursor = getCursorPos();
      if(code == KEY_BackSpace ? cursor <= promptPos : cursor < promptPos) return 1;
      if(code == KEY_BackSpace)
        removeText(cursor - 1, 1);
      else if(cursor < getLength())
        removeText(cursor, 1);
      return 1;
    }
    // A selection that straddles the prompt is cut only from promptPos onward.
    FXint from = std::max(promptPos, selStart);
    killSelection();
    removeText(from, selEnd - from);
    if(getCursorPos() < promptPos) setCursorPos(promptPos);
    return 1;
  }
  // With any other key, the input part of a straddling selection is deleted first, so a typed
  // character replaces only editable text.
  if(selection && selStart < promptPos && selEnd >= promptPos) {
    killSelection();
    removeText(promptPos, selEnd - promptPos);
    setCursorPos(promptPos);
  }
  else if(getCursorPos() < promptPos) {
    moveToEnd();
  }
  long handled = FXText::onKeyPress(sender, sel, ptr);
  // Keys handled by FXText, such as Home or Left, can leave the cursor in the protected part, so
  // it is clamped back to promptPos.
  if(getCursorPos() < promptPos) setCursorPos(promptPos);
  return handled;
}
