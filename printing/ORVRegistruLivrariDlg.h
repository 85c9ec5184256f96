#pragma once
// The delivery register: a landscape ruled table of the delivery notes that the
// delivery-note list's filter selects, one row per note, to a PDF file or a CUPS printer.
// print() is the whole operation the list's toolbar button calls.

#include "printing/ORVPrnSetup.h"

#include <vector>

struct ORVPrnTableDef;

/// The register's print dialog; its choices live in the settings section "PrnRegLivrDlg".
class ORVRegistruLivrariDlg : public ORVPrnSetup {
  FXDECLARE(ORVRegistruLivrariDlg)
public:
  /// Settings section of the dialog.
  static constexpr const char *kSection = "PrnRegLivrDlg";

  /// What the user chose.
  struct Options {
    ORVPrnChoice choice; // printer, PDF folder, open the PDF
    int spacing = 1;     // line spacing index
    int family = 0;      // font family index
    int size = 1;        // font size index
  };

  /// The notes of a filter as the table prints them.
  struct Register {
    ORVString firstDate;          // stored form (YYYY-MM-DD) of the first row's date
    ORVString lastDate;           // the last date that differs from the one before it
    std::vector<ORVString> cells; // nine per note, row after row
  };

protected:
  FX::FXComboBox *m_spacing = nullptr;
  FX::FXComboBox *m_family = nullptr;
  FX::FXComboBox *m_size = nullptr;

  ORVRegistruLivrariDlg() {}

private:
  ORVRegistruLivrariDlg(const ORVRegistruLivrariDlg&) = delete;
  ORVRegistruLivrariDlg& operator=(const ORVRegistruLivrariDlg&) = delete;

public:
  /// The dialog "Tipareşte registrul de livrări" over `owner` (the main window when null).
  explicit ORVRegistruLivrariDlg(FX::FXWindow *owner);
  /// Presets the controls from the settings, runs the dialog and, on "&Imprimă", writes the
  /// settings and fills `out`; 0 when cancelled (nothing written).
  int run(Options& out);
  /// Runs the dialog and prints the register of the delivery-note list's filter; every
  /// outcome is shown to the user.
  static void print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie, const ORVString& nr,
                    const ORVString& benefPattern, bool anulat);

  /// The notes of the filter on the main connection, ordered by date, series and number;
  /// throws ORVException_old when the query fails.
  static Register load(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie, const ORVString& nr,
                       const ORVString& benefPattern, bool anulat);
  /// The table's caption, columns and fonts for the chosen indexes.
  static ORVPrnTableDef tableDef(const Register& reg, int spacing, int family, int size);
  /// "registru_livrari_" + the first date, and "_" + the last date when they differ, both
  /// made safe as file-name parts.
  static ORVString baseName(const Register& reg);

  FX::FXComboBox *spacingCombo() const { return m_spacing; }
  FX::FXComboBox *familyCombo() const { return m_family; }
  FX::FXComboBox *sizeCombo() const { return m_size; }
};
