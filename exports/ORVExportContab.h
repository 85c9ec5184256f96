#pragma once
// The accounting export: the invoices of the list (the current one, or all of the list's
// filter) handed to an accounting program, as the Charisma sheet (.xls, one row per
// document line) or the SAGA C. XML file. The options dialog remembers its choices, also
// after a cancel; the destination folder opens only after a successful export.

#include "core/ORVString.h"
#include "db/ORVSQLBind.h"
#include "widgets/ORVDialogBox.h"

#include <vector>

class ORVComboBox;
struct ORVSagaFactura;

class ORVExportContab {
public:
  /// Settings section of the options dialog.
  static constexpr const char *kSection = "ORVExportContab";
  /// BIFF2 row numbers are 16-bit and row 0 holds the titles.
  static constexpr int kMaxCharismaLines = 65535;

  /// The options dialog "Export pentru contabilitate".
  class SetupDlg : public ORVDialogBox {
  public:
    ORVComboBox *typeCombo = nullptr;       // "Charisma" or "SAGA C."
    FX::FXTextField *folderField = nullptr; // destination folder
    FX::FXCheckButton *onlyCurrentCheck = nullptr;
    FX::FXCheckButton *openDirCheck = nullptr;

    /// The dialog over `owner`; nothing is shown yet.
    explicit SetupDlg(FX::FXWindow *owner);
    ~SetupDlg() override = default;
    /// Loads the settings, runs the dialog and stores the controls' values, also after a
    /// cancel; non-zero when "&Exportă" was pressed.
    FX::FXuint run();
  };

  /// Runs the dialog and the chosen export. `currentId` is the list's current invoice (0:
  /// none); the other arguments are the list's filter, as ORVModelFactura::buildFilter takes it.
  static void run(int currentId, const ORVString& from, const ORVString& to, const ORVString& series,
                  const ORVString& number, const ORVString& partnerName, const ORVString& workPoint, bool cancelledOnly,
                  bool notSentOnly, int paymentFlags);

  /// Writes the invoices of `condition` (a WHERE part with its `binds`) as
  /// "F_EXPORT_SAGA_<today>.xml" into `folder`; false when nothing was written (the reason
  /// has been shown).
  static bool exportSaga(const ORVString& folder, const ORVString& condition, const ORVSQLBinds& binds);
  /// The SAGA C. invoices of `condition`, in date, series and number order; ORVException_old
  /// when none matches or the query fails.
  static std::vector<ORVSagaFactura> readSaga(const ORVString& condition, const ORVSQLBinds& binds);

  /// Writes the Charisma sheet of the invoices of `condition` into `folder` and gives its
  /// path; ORVException_old when none matches, there are too many lines or the file cannot
  /// be written (no file is left then).
  static ORVString writeCharisma(const ORVString& folder, const ORVString& condition, const ORVSQLBinds& binds);
  /// The "ItemCode" of a line's TAB-separated fields: field 1, or the 10-digit code that
  /// begins the product name (field 3) when field 1 is empty.
  static ORVString charismaItemCode(const std::vector<ORVString>& fields);
  /// The "CotaTVA" of a line's VAT text: "TVA" and the rate of a percentage, other texts unchanged.
  static ORVString charismaCotaTva(const ORVString& vat);
};
