#pragma once
/********************************************************************************
 *  The list side that the delivery-note, proforma and receipt views share: the  *
 *  toolbar, the filter form, the document list with its count and RON total,    *
 *  the splitter whose right pane takes the editor, and the steps every one of   *
 *  their commands runs (the edit question, loading a row, replacing or dropping *
 *  a row, the series and number conflict count, a transaction with its box).    *
 ********************************************************************************/

#include "core/ORVDecimal.h"
#include "core/ORVString.h"
#include "widgets/ORVViewBase.h"

#include <functional>
#include <memory>

class ORVDateInterval;
class ORVIconItem;
class ORVSQLBinds;
class ORVSQLRecordset;
class ORVToolButton;
class ORVToolbar;
class ORVWidgetFilterBeneficiar;

/// The list filter as the views' query, exports and list reports take it.
struct ORVDocumentFilter {
  ORVString dateFrom; // YYYY-MM-DD, empty when the start is off
  ORVString dateTo;   // YYYY-MM-DD, empty when the end is off
  ORVString serie;
  ORVString nr;
  ORVString partner;   // the partner-name pattern
  bool anulat = false; // cancelled documents only
};

/// The WHERE part of one kind's list query, its values appended to the binds.
using ORVDocumentFilterFn = ORVString (*)(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                                          const ORVString& serie, const ORVString& nr, const ORVString& partner,
                                          bool anulat);

/// What tells one kind of document list from another: its table and its texts.
struct ORVDocumentKind {
  const char *zTable;        // "avize": the documents' table and the partner filter's table
  const char *zSection;      // the layout's settings section, "ORVViewAvize"
  const char *zCaption;      // the toolbar's caption, "Avize"
  const char *zCancelled;    // the check box, "Avize anulate"
  const char *zPartner;      // the partner column and filter, "Cumpărător"
  const char *zPartnerKey;   // its width key, "SzCump"
  const char *zTotalLabel;   // "     Valoare avize:"
  const char *zEditQuestion; // asked before an edit is abandoned
  const char *zListError;    // "Eroare încarcare lista de avize:"
  const char *zNoneSelected; // "Eroare încărcare detalii:\nNu este selectat niciun aviz."
  const char *zLoadError;    // "Eroare încărcare aviz:\n"
  ORVDocumentFilterFn buildFilter;
  const char *zValueColumn = "val"; // the amount shown and totalled ("tot" for proformas)
  const char *zExtraColumns = "";   // read after the eight common ones for the row's icons (", a, b")
};

/// A commercial-document list view; the derived view adds its toolbar buttons, creates its
/// editor in `editorPane` and answers the editor's commands.
class ORVDocumentView : public ORVViewBase {
  FXDECLARE_ABSTRACT(ORVDocumentView)
public:
  enum { ID_FILTER = ORVViewBase::ID_LAST, ID_LIST, ID_EDITOR, ID_LAST };

  FX::FXSplitter *splitter = nullptr;
  ORVToolbar *toolbar = nullptr;
  FX::FXVerticalFrame *editorPane = nullptr;
  std::unique_ptr<ORVDateInterval> perioada;
  FX::FXTextField *filterSerie = nullptr;
  FX::FXTextField *filterNr = nullptr;
  FX::FXCheckButton *anulate = nullptr;
  ORVWidgetFilterBeneficiar *filterPartner = nullptr;
  FX::FXIconList *list = nullptr; // item data: the document's id
  FX::FXTextField *count = nullptr;
  FX::FXTextField *total = nullptr;

protected:
  ORVDocumentView();
  /// Builds the list side for `kind`; the currency column only `withValuta`.
  ORVDocumentView(FX::FXComposite *parent, const ORVDocumentKind& kind, bool withValuta);

public:
  ~ORVDocumentView() override;

  /// Shows the cancelled or valid documents' editor buttons, loads the list and its first row; 1.
  long reload(FX::FXObject *, FX::FXSelector, void *) override;
  /// Reloads the list; false when the user keeps an edit or the query failed (shown).
  bool loadList();
  /// Loads document `id` (0: the current row) into the model and the editor.
  bool loadDetails(int id);
  /// The status line recounted from the listed rows' RON values; marks the partner names stale.
  void selectionTotal();
  /// The filter as the controls show it.
  ORVDocumentFilter filter() const;
  /// A toolbar action that calls `fn` with the current filter's six values.
  std::function<void(ORVToolButton *)> withFilter(void (*fn)(const ORVString&, const ORVString&, const ORVString&,
                                                             const ORVString&, const ORVString&, bool));
  /// The row of document `id`, -1 when it is not listed.
  int findRow(int id) const;
  /// One row's text as the list query writes it.
  ORVString rowText(const ORVString& serie, int nr, const ORVString& data, const ORVString& partner,
                    const ORVString& moneda, double val) const;
  /// A document's RON value as the lists total it: amount × (rate ÷ multiplier) in decimal
  /// arithmetic, a multiplier of 0 or less counting as 1.
  static ORVDecimal valueRon(const ORVDecimal& amount, const ORVDecimal& curs, const ORVDecimal& multi);
  static ORVDecimal valueRon(double amount, double curs, int multi);

  long onCmdSelect(FX::FXObject *, FX::FXSelector, void *);

protected:
  /// Empties the editor's form.
  virtual void clearForm() = 0;
  /// Asks the editor to discard the edit (its discard command comes back to the view).
  virtual void abandonEdit() = 0;
  /// Tells the editor whether the list shows cancelled documents.
  virtual void showCancelled(bool cancelled) = 0;
  /// Empties the model and the form.
  virtual void clearDocument() = 0;
  /// Loads document `id` into the model and the form; false with the model's error text.
  virtual bool loadDocument(int id, ORVString& error) = 0;
  /// A list row from the list query's record (the kind's extra columns from index 8 on),
  /// or of a document just saved when `rs` is null; the base makes one without icons.
  virtual ORVIconItem *makeRow(const ORVString& text, int id, ORVSQLRecordset *rs);

  /// True when an edit goes on: the user kept it, or it could not be abandoned.
  bool keepEdit();
  /// The column widths and the split from the settings, and back.
  void restoreListLayout();
  void saveListLayout();
  /// Replaces the text and RON value of document `id`'s row, or appends it when `append`;
  /// that row becomes current.
  void putRow(int id, const ORVString& text, bool append, double amount, double curs, int multi);
  /// Drops the current row (the document left the list).
  void removeCurrentRow();
  /// After a row was saved, dropped or changed: the current row shown, the status recounted,
  /// the current document loaded and the list focused.
  void afterRowChange();
  /// After a refused or failed command: the current row's document into the model and the
  /// form again, so that nothing half-changed is printed or saved over it.
  void reloadCurrent();
  /// The current row's id, 0 without one.
  int currentId() const;
  /// Runs `body` in one transaction; a failure (BEGIN, a statement, COMMIT) is rolled back
  /// and shown in the exception box with `zError`; false then.
  static bool runTransaction(const std::function<void()>& body, const char *zError);
  /// The documents of `table` that carry `serie` and `nr` (both bound); -1 after a database
  /// error, which was shown.
  static int countSerieNr(const char *zTable, const ORVString& serie, int nr);
  /// The error box "Eroare" with `text` over the main window.
  static void showError(const ORVString& text);
  /// The numbering question "%s.\nDoriţi să%s configuraţi acum?"; true on "&Da".
  static bool askConfigure(const ORVString& problem, const char *zPronoun);

  bool withValuta = false;

private:
  void showTotal();
  const ORVDocumentKind *m_kind = nullptr;
};
