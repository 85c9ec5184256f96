/*
 * Builds one receipt's form and a two-page toolbar switcher (view bar, edit bar), and copies data
 * between the form and an ORVModelChitanta. Each toolbar button sends an Action code to the target
 * given to create(). The editor changes mode only when that target replies nonzero, and setMode()
 * then decides which widgets are editable, shown and enabled. The payer name completes from the
 * platitor cache record, and the value field keeps the amount-in-words field up to date. create()
 * must run before any other method, because every widget pointer stays null until then.
 */
#include "documents/ORVGuiChitanta.h"

#include "core/ORVTextUtils.h"
#include "db/ORVSettings.h"
#include "masterdata/ORVGuiQueryMF.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "masterdata/ORVVerificare.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelChitanta.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetImages.h"
#include "widgets/ORVWidgetValuta.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace FX;

// Both SEL_CHANGED and SEL_COMMAND on ID_VALOARE go to onCmdValoare. The currency widget is built
// with this target and id, so the amount in words is rebuilt as the currency changes, not only
// when the value is typed. Enter in the payer name reaches onCmdPlatitor through ID_PLATITOR.
FXDEFMAP(ORVGuiChitanta)
ORVGuiChitantaMap[] = {
    FXMAPFUNC(SEL_CHANGED, ORVGuiChitanta::ID_VALOARE, ORVGuiChitanta::onCmdValoare),
    FXMAPFUNC(SEL_COMMAND, ORVGuiChitanta::ID_VALOARE, ORVGuiChitanta::onCmdValoare),
    FXMAPFUNC(SEL_COMMAND, ORVGuiChitanta::ID_PLATITOR, ORVGuiChitanta::onCmdPlatitor),
    FXMAPFUNC(SEL_COMMAND, ORVGuiChitanta::ID_CAUTA_MF, ORVGuiChitanta::onCmdCautaMF),
    FXMAPFUNC(SEL_COMMAND, ORVGuiChitanta::ID_VERIFICA_TVA, ORVGuiChitanta::onCmdVerificaTva),
    FXMAPFUNC(SEL_COMMAND, ORVGuiChitanta::ID_VERIFICA_CIF, ORVGuiChitanta::onCmdVerificaCif),
};
FXIMPLEMENT(ORVGuiChitanta, FXObject, ORVGuiChitantaMap, ARRAYNUMBER(ORVGuiChitantaMap))

namespace {

// Read-only fields get this tint and editable ones get white, so the mode can be seen on the
// fields themselves.
constexpr FXColor kViewColor = FXRGB(192, 255, 255);
constexpr FXColor kEditColor = FXRGB(255, 255, 255);
// The list is indexed by Mode. Index 0 (ModeView) is empty because setMode only sets the caption
// for the three editing modes.
const char *const kCaptions[] = {"", "Chitanță nouă", "Chitanță nouă (clonă)", "Modificare chitanță"};

FXLabel *label(FXComposite *parent, const char *text) {
  return new FXLabel(parent, text, nullptr, LAYOUT_CENTER_Y);
}

// A zero-padding row that fills the matrix's field column, so several widgets can share one
// labelled line.
FXHorizontalFrame *row(FXComposite *grid) {
  return new FXHorizontalFrame(grid, LAYOUT_FILL_X | LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0, 0);
}

// extra adds input flags such as TEXTFIELD_INTEGER or TEXTFIELD_REAL, and fill adds LAYOUT_FILL_X.
ORVTextField *text(FXComposite *parent, int columns, bool fill, FXuint extra = 0) {
  return new ORVTextField(parent, columns, nullptr, 0, TEXTFIELD_NORMAL | extra | (fill ? LAYOUT_FILL_X : 0));
}

// Two frames, one per matrix column. A single frame would push every later label into the field
// column.
void spacerRow(FXMatrix *grid) {
  new FXFrame(grid, LAYOUT_FIX_HEIGHT, 0, 0, 0, 6);
  new FXFrame(grid, LAYOUT_FIX_HEIGHT, 0, 0, 0, 6);
}

// Returns the map's values in key order, since std::map iterates sorted by key. The keys are
// dropped.
std::vector<ORVString> names(const std::map<ORVString, ORVString>& map) {
  std::vector<ORVString> out;
  for(const auto& [key, name] : map)
    out.push_back(name);
  return out;
}

ORVString trimmed(const ORVString& s) {
  ORVString t(s);
  t.trim();
  return t;
}

// The receipt parameters dialog stores whether a new receipt starts dated today.
bool autoData() {
  // When the setting is absent, the default true makes a new receipt start dated today.
  return ORVSettings::readFlag("ParamChitDlg", "auto_data", true);
}

// Year, month and day are zero-padded to 4, 2 and 2 digits and joined by hyphens, the form
// data->setSilent receives.
ORVString todayIso() {
  FXDate today = FXDate::localDate();
  return ORVString::formatted("%04d-%02d-%02d", today.year(), today.month(), today.day());
}

} // namespace

ORVGuiChitanta::ORVGuiChitanta() = default;
ORVGuiChitanta::~ORVGuiChitanta() = default;

// The order matters. withValuta must be set before createForm decides whether to build the
// currency widget, and setMode runs last because it touches buttons and fields that exist only
// after both builders. The currency flag is read once, so changing g_valutaChitante later does not
// add or remove the widget.
void ORVGuiChitanta::create(FXComposite *parent, FXObject *tgt, unsigned sel) {
  pane = parent;
  target = tgt;
  message = sel;
  withValuta = g_valutaChitante != 0;
  toolbars = new FXSwitcher(pane, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  createToolbars();
  createForm();
  // The words are computed, never typed: read-only look in every mode.
  litere->setEditable(false);
  litere->setBackColor(kViewColor);
  setMode(ModeView);
}

void ORVGuiChitanta::createToolbars() {
  auto *viewBar = new ORVToolbar(toolbars);
  // Makes a click handler that asks the target with code and, if the target accepts, switches to
  // next. A next of -1 leaves the mode unchanged.
  auto act = [this](int code, int next) { return [this, code, next](ORVToolButton *) { sendAction(code, next); }; };
  btnPrint = viewBar->addButton("Tipăreşte chitanța curentă", g_iconPrint, act(ActPrint, -1));
  btnNew = viewBar->addButton("Creează chitanță nouă", g_iconNew, act(ActNew, ModeNew));
  btnClone = viewBar->addButton("Clonează chitanța curentă", g_iconClone, act(ActClone, ModeClone));
  btnModify = viewBar->addButton("Modifică chitanță curentă", g_iconModify, act(ActModify, ModeModify));
  // Cancel and Reactivate send the same ActToggleCancel. setMode shows just one of them, chosen by
  // showCancelled.
  btnCancel = viewBar->addButton("Marchează chitanța curentă ca fiind anulată", g_iconCancel, act(ActToggleCancel, -1));
  btnActivate = viewBar->addButton("Reactivează chitanța curentă", g_iconActivate, act(ActToggleCancel, -1));
  btnDelete = viewBar->addButton("Şterge chitanța din baza de date", g_iconDelete, act(ActDelete, -1));
  auto *editBar = new ORVToolbar(toolbars);
  // Save returns to ModeView only when the view accepts the save. On refusal the form stays in its
  // editing mode.
  editBar->addButton("Salvează", g_iconSave, act(ActSave, ModeView));
  editBar->addButton("Renunţă", g_iconDiscard, [this](ORVToolButton *) { abandonEdit(); });
  // This initial text is replaced by kCaptions[mode] each time setMode enters an editing mode.
  caption = editBar->addCaption(kCaptions[ModeNew]);
}

void ORVGuiChitanta::createForm() {
  auto *frame = new FXVerticalFrame(pane, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4);
  auto *grid = new FXMatrix(frame, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  label(grid, "Serie");
  FXHorizontalFrame *r = row(grid);
  serie = text(r, 10, false);
  label(r, "Nr.");
  nr = text(r, 10, false, TEXTFIELD_INTEGER);
  label(r, "Data");
  data = new ORVDateField(r);
  if(withValuta) {
    label(grid, "Moneda");
    valuta = new ORVWidgetValuta(row(grid), this, ID_VALOARE);
  }
  spacerRow(grid);

  label(grid, "Plătitor");
  r = row(grid);
  // The name field targets this with ID_PLATITOR, so its command fills the address block from the
  // cache.
  platitorDen = new ORVAutoTextField(r, 45, this, ID_PLATITOR, TEXTFIELD_NORMAL | LAYOUT_FILL_X);
  // The flat buttons call the handlers directly with null arguments, which the handlers never
  // read.
  btnCautaMF = new ORVFlatButton(r, "Caută plătitorul pe site-ul\nMinisterului Finanţelor", g_imgLookup,
                                 [this] { onCmdCautaMF(nullptr, 0, nullptr); });
  label(grid, "Adresă");
  sediu = text(row(grid), 45, true);
  label(grid, "Localitate");
  r = row(grid);
  localitate = text(r, 20, true);
  label(r, "Județ");
  judet = new ORVAutoTextField(r, 20, nullptr, 0, TEXTFIELD_NORMAL | LAYOUT_FILL_X);
  judet->setSuggestions(names(ORVJudete::getMap()));
  label(r, "Țară");
  tara = new ORVAutoTextField(r, 20, nullptr, 0, TEXTFIELD_NORMAL | LAYOUT_FILL_X);
  tara->setSuggestions(names(ORVTari::getMap()));
  label(grid, "Atribut fiscal");
  r = row(grid);
  // The fiscal attribute is either empty or "RO". Two visible items show the whole list without
  // scrolling.
  atrf = new ORVComboBox(r, 3, nullptr, 0, COMBOBOX_NORMAL | FRAME_SUNKEN | FRAME_THICK);
  atrf->appendItem("");
  atrf->appendItem("RO");
  atrf->setNumVisible(2);
  btnVerificaTva =
      new ORVFlatButton(r, "Verifică atributul fiscal", g_imgTick, [this] { onCmdVerificaTva(nullptr, 0, nullptr); });
  label(r, "CIF/CNP");
  cui = text(r, 13, false);
  btnVerificaCif =
      new ORVFlatButton(r, "Verifică CIF/CNP", g_imgTick, [this] { onCmdVerificaCif(nullptr, 0, nullptr); });
  label(r, "Nr. Reg. Com.");
  regcom = text(r, 18, true);
  spacerRow(grid);

  label(grid, "Valoare");
  valoare = text(row(grid), 8, false, TEXTFIELD_REAL);
  // Both typing and Enter rebuild the words, so the words field never lags behind the value.
  valoare->onChange = [this](const ORVString&) { updateWords(); };
  valoare->onEnter = [this](const ORVString&) { updateWords(); };
  label(grid, "Val. (lit.)");
  litere = text(row(grid), 8, true);
  spacerRow(grid);
  label(grid, "Explicaţie");
  expl1 = text(row(grid), 45, true);
  label(grid, "Explicaţie");
  expl2 = text(row(grid), 45, true);
  // Enter in the name runs the same cache look-up as the ID_PLATITOR command.
  platitorDen->onEnter = [this](const ORVString&) { onCmdPlatitor(nullptr, 0, nullptr); };
}

// The action code travels as a pointer-sized integer in the message data. Any nonzero reply counts
// as acceptance. With no target nothing is sent and the mode stays.
void ORVGuiChitanta::sendAction(int code, int nextMode) {
  if(!target) return;
  long reply = target->handle(this, FXSEL(SEL_COMMAND, message), reinterpret_cast<void *>(static_cast<intptr_t>(code)));
  if(reply && nextMode >= 0) setMode(nextMode);
}

void ORVGuiChitanta::abandonEdit() {
  sendAction(ActDiscard, ModeView);
}

// The cancel/reactivate pair is refreshed from showCancelled on every call, so the view sets
// showCancelled and then calls setMode for the change to show.
void ORVGuiChitanta::setMode(int newMode) {
  mode = newMode;
  if(showCancelled) {
    btnCancel->hide();
    btnActivate->show();
  }
  else {
    btnCancel->show();
    btnActivate->hide();
  }
  bool editing = mode != ModeView;
  if(!editing) {
    // In view mode the name offers no completions.
    platitorDen->setSuggestions(std::vector<ORVString>());
    toolbars->setCurrent(0);
    // The record buttons need a loaded receipt (id nonzero). After clearForm sets id to 0, only
    // New stays enabled.
    for(ORVToolButton *b : {btnPrint, btnClone, btnModify, btnCancel, btnActivate, btnDelete}) {
      if(id != 0)
        b->enable();
      else
        b->disable();
    }
    btnNew->enable();
  }
  else {
    // mode must be 1–3 here, because kCaptions has four entries and index 0 is never used for the
    // caption.
    caption->setText(kCaptions[mode]);
    toolbars->setCurrent(1);
  }
  for(ORVFlatButton *b : {btnCautaMF, btnVerificaTva, btnVerificaCif}) {
    if(editing)
      b->show();
    else
      b->hide();
  }
  // A new or cloned receipt is numbered from the parameters; only a modify retypes them.
  for(ORVTextField *f : {serie, nr}) {
    // A new or cloned receipt keeps serie and nr read-only. setEditable below never touches these
    // two fields, so this setting holds.
    f->setEditable(mode == ModeModify);
    f->setBackColor(mode == ModeModify ? kEditColor : kViewColor);
  }
  setEditable(editing);
  if(editing) {
    std::map<ORVString, ORVString> hints;
    // A nonzero getHints result means the hint list could not be read. The error text from the
    // record is appended, and the suggestions are left as they were.
    if(platitor.getHints(hints) != 0)
      ns_ORVMessageBox::error(nullptr, "Eroare",
                              "Nu s-a putut încărca lista de beneficiari din cache.\n" + platitor.errorText);
    else
      platitorDen->setSuggestions(names(hints));
    // The name is selected and focused so typing replaces it at once.
    platitorDen->textField->selectAll();
    platitorDen->textField->setFocus();
  }
  if(pane) pane->recalc();
}

// litere, serie and nr are left out. litere is fixed read-only in create, and setMode handles
// serie and nr.
void ORVGuiChitanta::setEditable(bool editable) {
  FXColor color = editable ? kEditColor : kViewColor;
  for(ORVTextField *f : {sediu, localitate, cui, regcom, expl1, expl2, valoare}) {
    f->setEditable(editable);
    f->setBackColor(color);
  }
  for(ORVAutoTextField *f : {platitorDen, judet, tara}) {
    f->setEditable(editable);
    f->setBackColor(color);
  }
  data->setEditable(editable);
  atrf->setReadOnly(!editable);
  if(valuta) valuta->setReadOnly(!editable);
}

// Zeroing id before setMode(mode) makes the view buttons disable as for an empty form.
void ORVGuiChitanta::clearForm() {
  id = 0;
  for(ORVTextField *f : {serie, nr, sediu, localitate, cui, regcom, valoare, litere, expl1, expl2})
    f->setSilent("");
  for(ORVAutoTextField *f : {platitorDen, judet, tara})
    f->setSilent("");
  atrf->setSilent("");
  data->setSilent("");
  if(valuta) valuta->clear();
  setMode(mode);
}

void ORVGuiChitanta::modelToForm(const ORVModelChitanta& m) {
  id = m.id;
  serie->setSilent(m.serie);
  // A number of 0 shows as an empty field.
  nr->setSilent(m.nr ? ORVString::formatted("%d", m.nr) : ORVString());
  if(valuta) {
    // A saved receipt restores its own currency and rate. A new one (id 0) takes the widget's
    // defaults.
    if(id != 0) {
      valuta->setCurrency(m.moneda);
      valuta->setRateCurrency(m.cv_moneda);
      valuta->setMultiplier(m.cv_multi);
      valuta->setRate(m.cv_xrate);
    }
    else {
      valuta->setDefault();
    }
  }
  platitorDen->setSilent(m.benef_den);
  sediu->setSilent(m.benef_sediu);
  localitate->setSilent(m.benef_localitate);
  judet->setSilent(m.benef_judet);
  tara->setSilent(m.benef_tara);
  atrf->setSilent(m.benef_atrf);
  cui->setSilent(m.benef_cui);
  regcom->setSilent(m.benef_regcom);
  // A value of 0 shows empty. Otherwise it gets two decimals, e.g. 12.5 becomes "12.50".
  valoare->setSilent(m.val != 0 ? ORVString::formatted("%.2f", m.val) : ORVString());
  expl1->setSilent(m.expl1);
  expl2->setSilent(m.expl2);
  // The words are rebuilt from the value just set and the currency just restored.
  updateWords();
  // A new receipt is dated today only when autoData() is on. Otherwise the date is left empty for
  // typing.
  if(id != 0)
    data->setSilent(m.data);
  else
    data->setSilent(autoData() ? todayIso() : ORVString());
  // Only view mode is reapplied, to refresh the record buttons for the new id. An editing mode
  // keeps its caption and focus.
  if(mode == ModeView) setMode(ModeView);
}

void ORVGuiChitanta::formToModel(ORVModelChitanta& m) const {
  m.id = id;
  m.serie = serie->get();
  // atoi turns empty or non-numeric text into 0.
  m.nr = atoi(nr->get().text());
  m.data = data->get();
  if(valuta) {
    m.moneda = valuta->getCurrency();
    // For RON the multiplier and rate are forced to 1 whatever the widget holds. The cv_ fields
    // are still taken from the widget.
    bool ron = m.moneda == ORVString("RON");
    m.moneda_multi = ron ? 1 : valuta->getMultiplier();
    m.curs_valutar = ron ? 1.0 : valuta->getRate();
    m.cv_moneda = valuta->getRateCurrency();
    m.cv_multi = valuta->getMultiplier();
    // The rate is stored scaled by 10000 and truncated, e.g. 4.97655 gives 49765.
    m.cv_xrate = static_cast<int>(valuta->getRate() * 10000);
  }
  else {
    m.moneda = "RON";
    m.moneda_multi = 1;
    m.curs_valutar = 1.0;
  }
  m.benef_den = platitorDen->get();
  m.benef_sediu = sediu->get();
  m.benef_localitate = localitate->get();
  m.benef_judet = judet->get();
  m.benef_tara = tara->get();
  // Only the fiscal attribute and CIF are trimmed. The other fields are saved as typed.
  m.benef_atrf = trimmed(atrf->get());
  m.benef_cui = trimmed(cui->get());
  m.benef_regcom = regcom->get();
  // strtod reads the leading number and gives 0 for unparsable text.
  m.val = strtod(valoare->get().text(), nullptr);
  m.expl1 = expl1->get();
  m.expl2 = expl2->get();
}

// A receipt has no account or bank fields, so both get kNoSave rather than an empty value that
// would overwrite them.
void ORVGuiChitanta::platitorFromForm(ORVModelCacheBeneficiari& r) const {
  r.den.current = platitorDen->get();
  r.sediu.current = sediu->get();
  r.localitate.current = localitate->get();
  r.judet.current = judet->get();
  r.tara.current = tara->get();
  r.atrf.current = trimmed(atrf->get());
  r.cui.current = trimmed(cui->get());
  r.regcom.current = regcom->get();
  r.cont.current = ORVModelCacheBeneficiari::kNoSave;
  r.banca.current = ORVModelCacheBeneficiari::kNoSave;
}

// A value of 0 or unparsable text clears the words. Without the currency widget the words are
// written for RON.
void ORVGuiChitanta::updateWords() {
  double value = strtod(valoare->get().text(), nullptr);
  if(value == 0) {
    litere->setSilent("");
    return;
  }
  litere->setSilent(sumaInLitere(value, valuta ? valuta->getCurrency() : ORVString("RON")));
}

long ORVGuiChitanta::onCmdValoare(FXObject *, FXSelector, void *) {
  updateWords();
  return 1;
}

// A result of 1 is reported as a cache error. Any other nonzero result leaves the fields as typed.
// On success the typed name stays and the other payer fields take the loaded values.
long ORVGuiChitanta::onCmdPlatitor(FXObject *, FXSelector, void *) {
  int rc = platitor.loadByName(platitorDen->get(), false);
  if(rc == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce beneficiarul din cache:\n" + platitor.errorText);
    return 1;
  }
  if(rc != 0) return 1;
  sediu->setSilent(platitor.sediu.loaded);
  localitate->setSilent(platitor.localitate.loaded);
  judet->setSilent(platitor.judet.loaded);
  tara->setSilent(platitor.tara.loaded);
  atrf->setSilent(platitor.atrf.loaded);
  cui->setSilent(platitor.cui.loaded);
  regcom->setSilent(platitor.regcom.loaded);
  return 1;
}

long ORVGuiChitanta::onCmdCautaMF(FXObject *, FXSelector, void *) {
  // The look-up stops when refusedAsPerson rejects the CIF/CNP. Otherwise the dialog gets the
  // payer widgets themselves to fill.
  if(ORVVerificare::refusedAsPerson(cui->get(), "plătitor", nullptr)) return 1;
  ORVGuiQueryMF::BuyerFields fields{*platitorDen->textField, *sediu, *localitate, *judet, *tara, *atrf, *cui, *regcom};
  ORVGuiQueryMF::run(fields);
  return 1;
}

long ORVGuiChitanta::onCmdVerificaTva(FXObject *, FXSelector, void *) {
  // A negative result leaves the attribute alone. 1 sets "RO" and 0 clears it.
  int payer = ORVVerificare::checkTvaField(cui->get(), "plătitor", ns_ORVMessageBox::mainOwner());
  if(payer >= 0) atrf->setSilent(payer ? "RO" : "");
  return 1;
}

long ORVGuiChitanta::onCmdVerificaCif(FXObject *, FXSelector, void *) {
  // The return value of the CIF/CNP check is not used here.
  ORVVerificare::checkCifCnpField(cui->get(), ns_ORVMessageBox::mainOwner());
  return 1;
}
