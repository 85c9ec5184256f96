#pragma once
/********************************************************************************
 *  The e-mail dialog: sender, recipient, copies, subject, text and the language *
 *  of the attached document, filled by the caller and read back after "Trimite". *
 *  It sends nothing and keeps nothing between runs; the preview button calls    *
 *  the caller's function with the language code.                                *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVDialogBox.h"
#include "widgets/ORVStringIface.h"

#include <functional>
#include <memory>

class ORVButton;
class ORVForm;

/// The modal dialog in which an outgoing e-mail is checked before it is sent.
class ORVEmailDlg : public ORVDialogBox {
public:
  ORVStringIface senderName;       // "Nume" under "Expeditor"
  ORVStringIface senderAddress;    // "From"
  ORVStringIface recipientName;    // "Nume" under "Destinatar"
  ORVStringIface recipientAddress; // "To"
  ORVStringIface cc;               // "Cc": one address or several separated by commas
  ORVStringIface subject;          // the subject line
  ORVStringIface message;          // the plain-text body
  ORVStringIface language;         // "română" or "engleză"
  /// Called by the preview button with "ro" or "en"; empty: no preview button.
  std::function<void(const ORVString& languageCode)> onPreview;
  ORVButton *previewButton = nullptr; // "&Previzualizează", owned by the form

  /// The dialog titled `title` ("Email factură", "Email proformă") over the main window.
  explicit ORVEmailDlg(const ORVString& title);
  ~ORVEmailDlg() override;
  ORVEmailDlg(const ORVEmailDlg&) = delete;
  ORVEmailDlg& operator=(const ORVEmailDlg&) = delete;

  /// Runs the dialog modally over its owner; true when "&Trimite" was pressed.
  virtual bool run();
  /// The language code of a combo text: "en" for "engleză" (blanks around it ignored), else "ro".
  static ORVString languageCode(const ORVString& text);

private:
  ORVForm *m_form = nullptr; // the fields, owned by the window tree
  /// Calls onPreview with the chosen language's code.
  void preview();
};
