#pragma once
// The print dialogs of the two warranty reports (P.V.C. and P.V.I.) and their print runs:
// the report and the "pv" report settings are loaded, the dialog chooses the printer, and
// one A4 page goes to a PDF file or to a CUPS printer, once or twice.

#include "core/ORVString.h"
#include "printing/ORVPrnSetup.h"

#include <cstdint>

class ORVModelSetare;
struct ORVPrnPvPage;

/// What the two dialogs share; the settings section is the subclass's.
class ORVPrnPvDlg : public ORVPrnSetup {
  FXDECLARE(ORVPrnPvDlg)
public:
  /// What the user chose.
  struct Options {
    ORVPrnChoice choice;    // printer, PDF folder, open the PDF
    bool duplicate = false; // two copies (CUPS printers only)
    bool logo = true;       // carried in the settings only: these reports print no logo
    int family = 0;         // font family index
    int size = 1;           // font size index
  };
  /// The provider's name when context "pv" stores none.
  static constexpr const char *kDefaultFirm = "Korimba SRL";

protected:
  FX::FXCheckButton *m_duplicate = nullptr;
  FX::FXComboBox *m_family = nullptr;
  FX::FXComboBox *m_size = nullptr;
  FX::FXTextField *m_number = nullptr;
  FX::FXTextField *m_date = nullptr;
  const char *m_section = nullptr;
  ORVPrnPvDlg() {}
  ORVPrnPvDlg(const char *zTitle, const char *zSection);

private:
  ORVPrnPvDlg(const ORVPrnPvDlg&) = delete;
  ORVPrnPvDlg& operator=(const ORVPrnPvDlg&) = delete;

public:
  /// Shows the report's number and date, runs the dialog; on "&Imprimă" writes the settings
  /// and fills `out` (two copies only where the check was enabled) and returns 1; else 0,
  /// writing nothing.
  int run(Options& out, const ORVString& number, const ORVString& date);
  /// The two-copies check is for CUPS printers only.
  void updateState() override;

  FX::FXCheckButton *duplicateCheck() const { return m_duplicate; }
  FX::FXComboBox *familyCombo() const { return m_family; }
  FX::FXComboBox *sizeCombo() const { return m_size; }
  FX::FXTextField *numberField() const { return m_number; }
  FX::FXTextField *dateField() const { return m_date; }

  /// The report number as printed: padded with zeros to "nr_padding" when "nr_has_pad".
  static ORVString numberText(int32_t nr, const ORVModelSetare& settings);
  /// The provider and contact texts of the page from the "pv" settings.
  static void fillProvider(ORVPrnPvPage& page, const ORVModelSetare& settings);
  /// Runs `dialog` and sends the page as chosen, named `base` + "-" + the number; failures
  /// are shown in the "Eroare" box and no viewer opens after one.
  static void output(ORVPrnPvDlg& dialog, const char *zBase, ORVPrnPvPage& page);
};

/// The P.V.C. dialog "Tipareste proces-verbal de constatare", section "PrnPvcDlg".
class ORVPrnPvcDlg : public ORVPrnPvDlg {
  FXDECLARE(ORVPrnPvcDlg)
public:
  static constexpr const char *kSection = "PrnPvcDlg";
  ORVPrnPvcDlg();
  /// Prints the P.V.C. report with that id (0: an empty report); a failure is shown.
  static void print(int id);
};

/// The P.V.I. dialog "Tipareste proces-verbal de înlocuire", section "PrnpviDlg".
class ORVPrnPviDlg : public ORVPrnPvDlg {
  FXDECLARE(ORVPrnPviDlg)
public:
  static constexpr const char *kSection = "PrnpviDlg";
  ORVPrnPviDlg();
  /// Prints the P.V.I. report with that id (0: an empty report); a failure is shown.
  static void print(int id);
};
