#pragma once
// The console's text area: everything before the prompt position is protected, Enter
// submits the input after it, and Up/Down browse the submitted inputs.

#include <fx.h>

#include <vector>

/// An FXText whose input after `promptPos` is sent to its target as SEL_COMMAND with the
/// input's NUL-terminated characters; style 1 is blue output, style 2 red errors.
class ORVCommandWidget : public FX::FXText {
  FXDECLARE(ORVCommandWidget)
protected:
  ORVCommandWidget() {}

private:
  ORVCommandWidget(const ORVCommandWidget&) = delete;
  ORVCommandWidget& operator=(const ORVCommandWidget&) = delete;

  FX::FXFont *m_font = nullptr;    // "Courier New", owned
  FX::FXHiliteStyle m_styles[2]{}; // blue output, red errors

  void replaceInput(const FX::FXString& text);
  void moveToEnd();

public:
  long onKeyPress(FX::FXObject *, FX::FXSelector, void *);

public:
  int promptPos = 0;                 // where the editable input begins
  std::vector<FX::FXString> history; // submitted inputs, oldest first
  size_t historyPos = 0;             // == history.size() while not browsing
  FX::FXString pendingInput;         // the input typed before browsing began

  /// A text area filling its parent, sending each input to `tgt` with `sel`.
  ORVCommandWidget(FX::FXComposite *p, FX::FXObject *tgt, FX::FXSelector sel);
  /// Frees the font.
  ~ORVCommandWidget() override;
  /// Creates the window and its font.
  void create() override;
  /// Submits the input (".clear" clears everything instead).
  void submit();
  /// Shows the previous history entry.
  void historyBack();
  /// Shows the next history entry, or the pending input after the newest.
  void historyForward();
};
