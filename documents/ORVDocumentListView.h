#pragma once
/********************************************************************************
 *  What the receipt and proforma views have in common: the list-wide tools,     *
 *  the filter form (period, series, number, cancelled, buyer), the document     *
 *  list with its count and RON total, the question before an edit is dropped,   *
 *  and the row bookkeeping after an action. Each view adds its editor, its      *
 *  model and its actions.                                                       *
 ********************************************************************************/

#include "core/ORVDecimal.h"
#include "core/ORVString.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVViewBase.h"

#include <functional>
#include <memory>

class ORVIconItem;
class ORVSQLBinds;
class ORVSQLRecordset;
class ORVWidgetFilterBeneficiar;

/// The filter values as the list query, the list export and the list report take them.
using ORVDocumentListFilterFn =
    std::function<void(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie, const ORVString& nr,
                       const ORVString& benef, bool anulat)>;
/// A model's list filter: the WHERE part, its values appended to the binds.
using ORVDocumentBuildFilter = ORVString (*)(ORVSQLBinds&, const ORVString&, const ORVString&, const ORVString&,
                                             const ORVString&, const ORVString&, bool);

/// The texts and names of one kind of document list; constant texts, all set.
struct ORVDocumentListTexts {
  const char *zSection;      // settings section of the column widths
  const char *zTable;        // the documents' table
  const char *zValueColumn;  // the column summed into the total ("val", "tot")
  const char *zExtraColumns; // more columns of the list query, after the eight common ones ("" or ", a, b")
  const char *zCaption;      // toolbar caption
  const char *zReportTip;    // tooltip of the list-report button
  const char *zCancelled;    // the cancelled check box
  const char *zBenefLabel;   // label of the partner filter
  const char *zBenefColumn;  // header of the partner column
  const char *zBenefKey;     // settings key of the partner column's width
  const char *zTotalLabel;   // label before the total field
  const char *zEditQuestion; // asked before a reload drops an edit
  const char *zListError;    // the list query failed
  const char *zNoneSelected; // no current row to load
  ORVDocumentBuildFilter buildFilter;
  ORVDocumentListFilterFn exportList; // "Exportă selecţia curentă (xls, csv, tab)"
  ORVDocumentListFilterFn printList;  // the list report
};

/// A document list view with its filter and status line; the editor goes into `editorPane`.
class ORVDocumentListView : public ORVViewBase {
  FXDECLARE_ABSTRACT(ORVDocumentListView)
protected:
  ORVDocumentListView() {}

public:
  enum { ID_FILTER = 53, ID_LIST, ID_EDITOR };

  FX::FXSplitter *splitter = nullptr;
  FX::FXVerticalFrame *editorPane = nullptr; // the right pane, for the editor
  FX::FXIconList *list = nullptr;
  std::unique_ptr<ORVDateInterval> perioada;
  FX::FXTextField *filterSerie = nullptr;
  FX::FXTextField *filterNr = nullptr;
  FX::FXCheckButton *anulate = nullptr;
  ORVWidgetFilterBeneficiar *filterBenef = nullptr;
  FX::FXTextField *count = nullptr;
  FX::FXTextField *total = nullptr;

  /// Builds toolbar, filters, list and status line; `withValuta` adds the currency column.
  ORVDocumentListView(FX::FXComposite *parent, const ORVDocumentListTexts& texts, bool withValuta);
  ~ORVDocumentListView() override;

  /// Column widths and splitter position from the settings.
  void restoreLayout() override;
  void saveLayout() override;

  /// Reloads the list for the filter; false when the user keeps an edit or the query failed (shown).
  bool loadList();
  /// Loads document `id` (0: the current row) into the model and the editor.
  bool loadDetails(int id);
  /// Count and RON total of every listed row (their values in RON as loaded or saved);
  /// marks the partner names stale.
  void selectionTotal();
  /// The id of the current row, 0 without one.
  int currentId() const;
  /// The row of document `id`, -1 when it is not listed.
  int findRow(int id) const;

  long onCmdSelect(FX::FXObject *, FX::FXSelector, void *);

protected:
  /// True while an edit goes on that the user chose to keep.
  bool keepEdit();
  /// "SERIE-NR\tDD-MM-YYYY\tpartner\t[currency\t]value" with 2 decimals.
  ORVString rowText(const ORVString& serie, int nr, const ORVString& data, const ORVString& benef,
                    const ORVString& moneda, double value) const;
  /// Shows a saved document's row with its value, rate and multiplier: replaced when
  /// listed, appended when new; then made current.
  void showSavedRow(int id, const ORVString& text, bool isNew, double value, double curs, int multi);
  /// Whether a document of the table already has this series and number; false after
  /// showing a database error.
  bool serieNrTaken(const ORVString& serie, int nr, bool& taken) const;
  /// Asks whether to configure the parameters now ("Eroare configurare", `problem`, then the
  /// question with `pronoun`); true on "&Da".
  static bool askConfigure(const ORVString& problem, const ORVString& pronoun);
  /// The error box "Eroare" with `text`.
  static void showError(const ORVString& text);
  /// Drops the current row, then as afterRowChange.
  void removeCurrentRow();
  /// The current row made visible, the recount, its details loaded, the focus on the list.
  void afterRowChange();
  bool withValuta = false;

  /// Asks the editor to discard its edit.
  virtual void abandonEditor() = 0;
  /// Empties the model and the editor's form.
  virtual void clearDocument() = 0;
  /// Loads document `id` into the model and the editor; false after showing why not.
  virtual bool loadDocument(int id) = 0;
  /// A list row from the query's record, or of a document just saved when `rs` is null;
  /// the base makes one without icons.
  virtual ORVIconItem *makeRow(const ORVString& text, int id, ORVSQLRecordset *rs);
  /// value × (rate ÷ multiplier) in decimal arithmetic, a multiplier of 0 or less counting as 1.
  static ORVDecimal valueRon(double value, double curs, int multi);

private:
  void showTotal();
  const ORVDocumentListTexts *texts = nullptr;
};
