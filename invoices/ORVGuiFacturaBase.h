#pragma once
// The invoice form's controls and what works on them whatever the editor's mode: the split
// and column layout, emptying the form, the buyer block filled from the partner cache, the
// company lookup, the code checks and their marks, standard observations and the
// payment-means choice. The editor builds the controls and stores them here.

#include "core/ORVString.h"
#include "invoices/ORVCalculFactura.h"

#include <fx.h>

class ORVAutoTextField;
class ORVClockField;
class ORVComboBox;
class ORVDateField;
class ORVFlatButton;
class ORVList;
class ORVModelCacheBeneficiari;
class ORVTextArea;
class ORVTextField;
class ORVWidgetBenefDen;
class ORVWidgetValuta;

/// The data of the payment means "ZZZ" ("Definit de comun acord") in its combo.
constexpr int kPaymentMeansOther = 999;

/// Light red background of an identifier that fails its check.
constexpr FX::FXColor kInvalidCodeColor = FXRGB(255, 160, 160);

class ORVGuiFacturaBase {
public:
  /// Indices of the article list's columns (the row number is column 0).
  enum Column { ColNr, ColCod, ColCpv, ColNc, ColProdus, ColUm, ColCant, ColPret, ColVal, ColCota, ColTva, ColCount };

  ORVGuiFacturaBase();
  ORVGuiFacturaBase(const ORVGuiFacturaBase&) = delete;
  ORVGuiFacturaBase& operator=(const ORVGuiFacturaBase&) = delete;

  /// Split size ("SzSplitter", 180 when absent) and column widths ("SzProdlist").
  virtual void restoreLayout();
  /// Writes both back.
  virtual void saveLayout();

  /// Empties every control without notifying anyone; ids become 0.
  void clearForm();
  /// The buyer block and the partner's usual delegate from a partner record.
  void fillBeneficiar(const ORVModelCacheBeneficiari& partner);
  /// The buyer block of the stored partner with that name; an unknown name keeps what was typed.
  void fillBeneficiarByName(const ORVString& name);
  /// The partner nomenclature in pick mode.
  void pickBeneficiar();
  /// The company lookup on the fiscal code.
  void onQueryMF();
  /// "Verifică atributul fiscal".
  void onCheckTva();
  /// "Verifică CIF/CNP".
  void onCheckCif();
  /// "Verifică validitate IBAN".
  void onCheckIban();
  /// The observations nomenclature in pick mode.
  void pickObservatii();
  /// Paints an invalid fiscal code, personal numeric code or IBAN light red with its reason.
  void markInvalid();
  /// The payment means of the code list that invoices offer, Romanian names, in list order.
  void fillInstrumentePlata();
  /// Recomputes the article list's rows and the three totals.
  ORVCalculFactura::Totals recalculate();
  /// Shows "CPV" for B2G buyers and "NC" for B2B buyers.
  void showCodeColumns(const ORVString& tip);

  /// The article list's column definitions: the invoice's ColCount, or the first `count`
  /// (delivery notes show the columns up to "Val.").
  static void setArticleColumns(ORVList& list, int count = ColCount);
  /// Adds `text` to the observations (one line break between) or replaces them.
  static ORVString mergeObservatii(const ORVString& current, const ORVString& picked, bool replace);

protected:
  ~ORVGuiFacturaBase() = default;

  ORVString sectionName;              // settings section, "ORVGuiFactura"
  FX::FXSplitter *splitter = nullptr; // form above, article list and totals below
  int32_t idFactura = 0;              // the invoice shown, 0 for none
  int32_t idChitanta = 0;             // its receipt, 0 for none
  ORVComboBox *tipFactura = nullptr;  // 380, 384, 389, 751
  ORVComboBox *instrPlata = nullptr;  // payment means; null when switched off
  ORVTextField *serie = nullptr;
  ORVTextField *nr = nullptr;
  ORVDateField *data = nullptr;
  ORVDateField *scadenta = nullptr;    // payment tracking only
  ORVTextField *termen = nullptr;      // payment tracking only
  FX::FXSpinner *termenSpin = nullptr; // payment tracking only
  ORVWidgetValuta *valuta = nullptr;   // currencies only
  ORVTextArea *observatii = nullptr;
  ORVTextField *emisDe = nullptr;
  ORVTextField *totVal = nullptr;
  ORVTextField *totTva = nullptr;
  ORVTextField *totPlata = nullptr;
  ORVTextField *totPlataInfo = nullptr; // the payment line
  ORVTextField *indexEFactura = nullptr;
  ORVWidgetBenefDen *beneficiar = nullptr;
  ORVTextField *adresa = nullptr;
  ORVTextField *localitate = nullptr;
  ORVAutoTextField *judet = nullptr;
  ORVAutoTextField *tara = nullptr;
  ORVAutoTextField *punctLucru = nullptr; // work points only
  ORVComboBox *atrf = nullptr;
  ORVTextField *cif = nullptr;
  ORVTextField *regcom = nullptr;
  ORVTextField *iban = nullptr;
  ORVTextField *banca = nullptr;
  ORVTextField *email = nullptr;
  ORVTextField *emailCc = nullptr; // hidden
  ORVTextField *telefon = nullptr;
  ORVAutoTextField *delegat = nullptr;
  ORVTextField *ciSeria = nullptr;
  ORVTextField *ciNr = nullptr;
  ORVTextField *ciPol = nullptr;
  ORVTextField *mijTrans = nullptr;
  ORVTextField *mijTransNr = nullptr;
  ORVDateField *expData = nullptr;
  ORVClockField *expOra = nullptr;
  ORVTextField *referinte[11] = {};        // BT-10..17, BT-19, BT-25, BT-26; references only
  ORVTextField *livrareDest = nullptr;     // BT-70; the eight delivery fields, delivery only
  ORVDateField *livrareData = nullptr;     // BT-72
  ORVTextField *livrareAdresa = nullptr;   // BT-75
  ORVTextField *livrareCod = nullptr;      // BT-78
  ORVAutoTextField *livrareLoc = nullptr;  // BT-77
  ORVAutoTextField *livrareJud = nullptr;  // BT-79
  ORVAutoTextField *livrareTara = nullptr; // BT-80
  ORVTextField *livrareId = nullptr;       // BT-71
  ORVList *articole = nullptr;
  ORVFlatButton *btnCheckTva = nullptr;
  ORVFlatButton *btnCheckCif = nullptr;
  ORVFlatButton *btnCheckIban = nullptr;
  ORVFlatButton *btnObservatii = nullptr;
  bool withPlucru = false; // the work-point switch as the editor was built
  bool withTrackPlati = false;
  bool withValuta = false;
  bool withReferinte = false;
  bool withLivrare = false;

private:
  void fillDelegat(int32_t idDelegat);
};
