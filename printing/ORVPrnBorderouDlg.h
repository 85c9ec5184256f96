#pragma once
// The list-report dialogs of invoices, delivery notes, receipts and proformas: a print
// setup with the report's layout options. On "&Imprimă" the dialog fills a job with the
// list's filter (the model's own bound WHERE text) and the report is drawn.

#include "printing/ORVPrnBorderou.h"
#include "printing/ORVPrnSetup.h"

/// The filter the document view shows its list with.
struct ORVBorderouFilter {
  ORVString dateFrom; // YYYY-MM-DD, empty when the view's date filter is off
  ORVString dateTo;   // YYYY-MM-DD, empty when the view's date filter is off
  ORVString serie;
  ORVString nr;
  ORVString benef;          // buyer-name pattern
  ORVString plucru;         // work-point pattern (invoices)
  bool anulat = false;      // the cancelled documents
  bool netransmise = false; // invoices not sent to e-Factura
  int paymentFlags = 0;     // invoices: ORVFacturaPaymentFlag bits
};

/// What tells the four kinds of report apart.
struct ORVBorderouKind {
  const char *dialogTitle;      // "Tipareste borderou de facturi"
  const char *section;          // settings section
  const char *nameStem;         // "borderou_facturi"
  const char *titlePrefix;      // "Borderou facturi: "
  const char *nameCaption;      // " CUMPĂRĂTOR=["
  const char *cancelledCaption; // " FACTURI=[anulate]"
  bool invoices;                // paid-status caption, paid column, work point and not-sent filters
  const ORVBorderouColumn *columns;
  const ORVBorderouColumn *paidColumns; // with the paid column (invoices), else null
  const char *select;                   // SELECT ... FROM table, before the WHERE text
  ORVString (*filter)(ORVSQLBinds& binds, const ORVBorderouFilter& f);
};

/// The common list-report dialog; the four kinds below only name their kind.
class ORVPrnBorderouDlg : public ORVPrnSetup {
  FXDECLARE(ORVPrnBorderouDlg)
protected:
  const ORVBorderouKind *m_kind = nullptr;
  FX::FXCheckButton *m_logo = nullptr;       // never shown: a report has no logo
  FX::FXCheckButton *m_paidColumn = nullptr; // invoices with payment tracking only
  FX::FXComboBox *m_spacing = nullptr;
  FX::FXComboBox *m_family = nullptr;
  FX::FXComboBox *m_size = nullptr;

  ORVPrnBorderouDlg() {}

private:
  ORVPrnBorderouDlg(const ORVPrnBorderouDlg&) = delete;
  ORVPrnBorderouDlg& operator=(const ORVPrnBorderouDlg&) = delete;

public:
  enum { ID_LAST = ORVPrnSetup::ID_LAST };

  /// The dialog of the kind over `owner` (the main window when null).
  ORVPrnBorderouDlg(FX::FXWindow *owner, const ORVBorderouKind& kind);
  /// Presets the controls from the kind's settings section, runs the dialog and, on
  /// "&Imprimă", stores the options in the job, `paidColumn` and the settings; 0 when
  /// cancelled (nothing written).
  int execute(ORVBorderouJob& job, bool& paidColumn);
  /// Runs the dialog of the kind and prints the report of the filter when confirmed.
  static void print(const ORVBorderouKind& kind, const ORVBorderouFilter& filter);
  /// The job's texts, columns, query and binds for the filter (the options stay).
  static void fillJob(const ORVBorderouKind& kind, const ORVBorderouFilter& filter, bool paidColumn,
                      ORVBorderouJob& job);
  /// The file name: the stem, then "_" and each date given (the end date only when it differs).
  static ORVString documentName(const char *zStem, const ORVString& dateFrom, const ORVString& dateTo);
  /// The title: the prefix, then the date or the period; a date not given is left out.
  static ORVString title(const char *zPrefix, const ORVString& dateFrom, const ORVString& dateTo);
  /// The filter caption of the kind, from the filter's non-empty values.
  static ORVString filterCaption(const ORVBorderouKind& kind, const ORVBorderouFilter& filter);

  FX::FXCheckButton *logoCheck() const { return m_logo; }
  FX::FXCheckButton *paidColumnCheck() const { return m_paidColumn; }
  FX::FXComboBox *spacingCombo() const { return m_spacing; }
  FX::FXComboBox *familyCombo() const { return m_family; }
  FX::FXComboBox *sizeCombo() const { return m_size; }
};

/// The list report of invoices ("PrnBordFactDlg").
class ORVPrnBorderouFacturiDlg : public ORVPrnBorderouDlg {
public:
  static const ORVBorderouKind kind;
  explicit ORVPrnBorderouFacturiDlg(FX::FXWindow *owner) : ORVPrnBorderouDlg(owner, kind) {}
  /// Prints the report of the invoice list's filter after the dialog.
  static void print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie, const ORVString& nr,
                    const ORVString& benef, const ORVString& plucru, bool anulat, bool netransmise, int paymentFlags);
};

/// The list report of delivery notes ("PrnBordAvizDlg").
class ORVPrnBorderouAvizeDlg : public ORVPrnBorderouDlg {
public:
  static const ORVBorderouKind kind;
  explicit ORVPrnBorderouAvizeDlg(FX::FXWindow *owner) : ORVPrnBorderouDlg(owner, kind) {}
  static void print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie, const ORVString& nr,
                    const ORVString& benef, bool anulat);
};

/// The list report of receipts ("PrnBordChitDlg").
class ORVPrnBorderouChitanteDlg : public ORVPrnBorderouDlg {
public:
  static const ORVBorderouKind kind;
  explicit ORVPrnBorderouChitanteDlg(FX::FXWindow *owner) : ORVPrnBorderouDlg(owner, kind) {}
  static void print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie, const ORVString& nr,
                    const ORVString& benef, bool anulat);
};

/// The list report of proformas ("PrnBordProfDlg").
class ORVPrnBorderouProformeDlg : public ORVPrnBorderouDlg {
public:
  static const ORVBorderouKind kind;
  explicit ORVPrnBorderouProformeDlg(FX::FXWindow *owner) : ORVPrnBorderouDlg(owner, kind) {}
  static void print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie, const ORVString& nr,
                    const ORVString& benef, bool anulat);
};
