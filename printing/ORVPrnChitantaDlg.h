#pragma once
// The print dialog of one saved receipt on the older engine: to a PDF file or a CUPS
// printer, once or twice on the same A4 sheet, with or without the logo.

#include "printing/ORVPrnSetup.h"

class ORVModelChitanta;

/// The receipt print dialog; its choices live in the settings section "PrnChitDlg".
class ORVPrnChitantaDlg : public ORVPrnSetup {
  FXDECLARE(ORVPrnChitantaDlg)
public:
  /// Settings section of the dialog.
  static constexpr const char *kSection = "PrnChitDlg";

  /// What the user chose.
  struct Options {
    ORVPrnChoice choice;    // printer, PDF folder, open the PDF
    bool duplicate = false; // a second receipt on the same sheet
    bool logo = false;      // the company logo
    int family = 0;         // font family index
    int size = 1;           // font size index
  };

protected:
  FX::FXCheckButton *m_duplicate = nullptr;
  FX::FXCheckButton *m_logo = nullptr;
  FX::FXComboBox *m_family = nullptr;
  FX::FXComboBox *m_size = nullptr;

  ORVPrnChitantaDlg() {}

private:
  ORVPrnChitantaDlg(const ORVPrnChitantaDlg&) = delete;
  ORVPrnChitantaDlg& operator=(const ORVPrnChitantaDlg&) = delete;

public:
  /// The dialog "Tipareste chitanta" over `owner` (the main window when null).
  explicit ORVPrnChitantaDlg(FX::FXWindow *owner);
  /// Presets the controls from the settings and the receipt, runs the dialog, writes the
  /// settings whatever the answer and fills `out`; 0 when cancelled.
  int run(Options& out, const ORVModelChitanta& chitanta);
  /// Runs the dialog and prints the receipt as chosen; failures are shown to the user.
  static void print(const ORVModelChitanta& chitanta);

  FX::FXCheckButton *duplicateCheck() const { return m_duplicate; }
  FX::FXCheckButton *logoCheck() const { return m_logo; }
  FX::FXComboBox *familyCombo() const { return m_family; }
  FX::FXComboBox *sizeCombo() const { return m_size; }
};
