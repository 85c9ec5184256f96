#pragma once
// The proforma list view: the filtered proformas with their e-mailed and invoiced marks,
// count and RON total, and the embedded proforma editor whose commands it carries out
// against the database, the conversions into a new invoice or delivery note included.

#include "documents/ORVGuiProforma.h"
#include "models/ORVModelAviz.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProforma.h"
#include "widgets/ORVDocumentView.h"

/// Proformas ("proforme").
class ORVViewProforme : public ORVDocumentView {
  FXDECLARE(ORVViewProforme)
protected:
  ORVViewProforme();

public:
  enum Icon { IconBlank, IconEmailed, IconFacturat, IconCount };

  FX::FXIcon *icons[IconCount] = {}; // owned
  ORVModelProforma proforma;         // the proforma shown or being edited
  ORVGuiProforma editor;

  explicit ORVViewProforme(FX::FXComposite *parent);
  /// Frees the icons after the rows that show them.
  ~ORVViewProforme() override;
  /// Creates the windows and realises the icons.
  void create() override;

  const char *kind() const override { return "proforme"; }
  /// Column widths and splitter from "ORVViewProforme", then the editor's layout.
  void restoreLayout() override;
  void saveLayout() override;

  /// The issuer and the parameters' series, next number, issuer person, VAT rates and
  /// observations into `target`, offering the dialogs until they are usable; false when
  /// the user gave up or loading failed (shown).
  bool checkSerieNr(ORVModelProforma& target);

  // The editor's actions (ORVViewProformeActions.cpp): 1 when done, 0 when refused,
  // declined or failed.
  long newProforma();         // 1
  long cloneProforma();       // 2
  long modifyProforma();      // 3
  long setAnulat();           // 4
  long facturaFromProforma(); // 5
  long avizFromProforma();    // 6
  long deleteProforma();      // 7
  long refreshEmailSent();    // 8
  long save();                // 9
  long discard();             // 10
  /// Starts a new proforma pre-filled from `model` (buyer, lines, delegate); the issuer,
  /// series, number, VAT rates and observations come from the settings. False when refused.
  bool newProformaFromModel(const ORVModelProforma& model);

  /// The new invoice of "Emite factura": the buyer, delegate, currency, VAT rates, lines
  /// and totals of `source`, linked to it.
  static ORVModelFactura facturaModel(const ORVModelProforma& source);
  /// The new delivery note of a proforma: buyer, delegate, currency and value, its lines
  /// cut to the eight fields of a delivery note's line.
  static ORVModelAviz avizModel(const ORVModelProforma& source);

  long onCmdEditor(FX::FXObject *, FX::FXSelector, void *);

protected:
  void clearForm() override;
  void abandonEdit() override;
  void showCancelled(bool cancelled) override;
  void clearDocument() override;
  bool loadDocument(int id, ORVString& error) override;
  ORVIconItem *makeRow(const ORVString& text, int id, ORVSQLRecordset *rs) override;

private:
  bool invoiceNote(const char *zFormat, const char *zState, ORVString& note);
  ORVString rowText() const;
};
