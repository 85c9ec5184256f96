// The partner edit dialog. Lengths are counted in bytes of the trimmed code, as the checks
// expect: a fiscal code has 2 to 10 digits, a personal numeric code 13. The fiscal
// attribute is an editable combo, so a stored value other than "" and "RO" (say "ro") is
// shown and written back as it stands.
#include "masterdata/ORVNomParteneriEdit.h"

#include "db/ORVFieldIface.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "masterdata/ORVVerificare.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidgetImages.h"

// Sends each check button's SEL_COMMAND to its handler; the IDs start at the base's ID_LAST, so
// they cannot clash with the base's IDs.
FXDEFMAP(ORVNomParteneriEdit)
ORVNomParteneriEditMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVNomParteneriEdit::ID_CHECK_ATRF, ORVNomParteneriEdit::onCmdCheckAtrf),
    FXMAPFUNC(FX::SEL_COMMAND, ORVNomParteneriEdit::ID_CHECK_CIF, ORVNomParteneriEdit::onCmdCheckCif),
    FXMAPFUNC(FX::SEL_COMMAND, ORVNomParteneriEdit::ID_CHECK_IBAN, ORVNomParteneriEdit::onCmdCheckIban),
};
FXIMPLEMENT(ORVNomParteneriEdit, ORVNomenclatorEdit, ORVNomParteneriEditMap, ARRAYNUMBER(ORVNomParteneriEditMap))

/// The binder's view of an auto-complete field.
class ORVNomParteneriEdit::AutoText : public ORVAutoTextIface {
public:
  // Adapts an auto-complete field to ORVAutoTextIface so the record binder can read and write
  // judet and tara. FOX's FXbool notify flag becomes a C++ bool.
  explicit AutoText(ORVAutoTextField *pField) : m_field(pField) {}
  void setText(const FX::FXString& text, FX::FXbool notify) override { m_field->setText(text, notify != 0); }
  FX::FXString getText() const override { return m_field->getText(); }

private:
  // The form owns the field, and this wrapper only points at it.
  ORVAutoTextField *m_field; // belongs to the form
};

namespace {

const char *const kTitleError = "Eroare";

// Copies and trims the field's text, so surrounding spaces do not count: " 1234 " has length 4 in
// the checks below.
ORVString trimmedText(FX::FXTextField *field) {
  ORVString text(field->getText().text());
  text.trim();
  return text;
}

// Returns the map's values in key order and drops the keys; they become the auto-complete
// suggestions.
std::vector<ORVString> valuesOf(const std::map<ORVString, ORVString>& map) {
  std::vector<ORVString> values;
  for(const auto& [key, value] : map)
    values.push_back(value);
  return values;
}

} // namespace

ORVNomParteneriEdit::ORVNomParteneriEdit(FX::FXWindow *owner, const ORVString& title)
    : ORVNomenclatorEdit(owner, title) {
  // The icon must exist before the first checkButton call, because each button takes
  // m_checkIcon.get().
  m_checkIcon = ORVIcon::fromPng(getApp(), g_imgLookup, getApp()->getBaseColor());
  den = addTextRow("Denumire", 60);

  FX::FXHorizontalFrame *row = addRow("Tip");
  // A static combo, so only the three listed types can be chosen; each change runs typeChanged,
  // which shows or hides trez.
  tip = new ORVComboBox(row, 4, nullptr, 0, FX::FXuint(FX::COMBOBOX_STATIC) | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  tip->appendItem("");
  tip->appendItem("B2B");
  tip->appendItem("B2G");
  tip->setNumVisible(3);
  tip->onChange = [this](const ORVString&) { typeChanged(); };
  trez = new ORVCheckBox(row, "lucrează cu Trezoria");

  row = addRow("Atribut fiscal");
  // An editable combo, so the text can differ from both items. It is bound with false, like tip;
  // both combos' items carry no data, while the percentage dialog binds its data-carrying combo
  // with true.
  atrf = new FX::FXComboBox(row, 3, nullptr, 0, FX::FXuint(FX::COMBOBOX_NORMAL) | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  atrf->appendItem("");
  atrf->appendItem("RO");
  atrf->setNumVisible(2);
  checkButton(row, "Verifică atribut fiscal", ID_CHECK_ATRF);

  row = addRow("CIF / CNP");
  cui = new ORVTextField(row, 20);
  checkButton(row, "Verifică CIF", ID_CHECK_CIF);

  regcom = addTextRow("Nr. Reg. Com.", 20);
  row = addRow("Cont (IBAN)");
  cont = new ORVTextField(row, 40);
  checkButton(row, "Verifică IBAN", ID_CHECK_IBAN);
  banca = addTextRow("Banca", 40);
  sediu = addTextRow("Sediu", 60);
  localitate = addTextRow("Localitate", 40);
  addLabel("Judeţ/Sector");
  // judet and tara go straight into the form after a label, not through addRow.
  judet = new ORVAutoTextField(form, 40);
  judet->setSuggestions(valuesOf(ORVJudete::getMap()));
  addLabel("Țară");
  tara = new ORVAutoTextField(form, 40);
  tara->setSuggestions(valuesOf(ORVTari::getMap()));
  email = addTextRow("Email (To)", 40);
  emailCc = addTextRow("Email (Cc)", 40);
  phone = addTextRow("Telefon", 40);
  firstField = den;

  // The wrappers are owned by the dialog, so they stay valid for as long as record refers to them.
  m_judetValue = std::make_unique<AutoText>(judet);
  m_taraValue = std::make_unique<AutoText>(tara);
  record.setTable("cache_beneficiari");
  record.addField("den", den);
  record.addField("tip", tip, false);
  record.addField("trez", trez);
  record.addField("atrf", atrf, false);
  record.addField("cui", cui);
  record.addField("regcom", regcom);
  record.addField("cont", cont);
  record.addField("banca", banca);
  record.addField("sediu", sediu);
  record.addField("localitate", localitate);
  record.addField("judet", m_judetValue.get());
  record.addField("tara", m_taraValue.get());
  record.addField("email", email);
  record.addField("email_cc", emailCc);
  record.addField("phone", phone);
}

ORVNomParteneriEdit::ORVNomParteneriEdit() = default;

ORVNomParteneriEdit::~ORVNomParteneriEdit() = default;

void ORVNomParteneriEdit::create() {
  // FOX needs a server-side icon before it can be drawn. The base create comes first, then the
  // icon.
  ORVNomenclatorEdit::create();
  if(m_checkIcon) m_checkIcon->create();
}

FX::FXButton *ORVNomParteneriEdit::checkButton(FX::FXComposite *row, const char *zTip, FX::FXSelector id) {
  // In FOX, text after a tab is the tooltip, so the button shows only the icon and shows zTip on
  // hover.
  auto *button = new FX::FXButton(row, FX::FXString("\t") + zTip, m_checkIcon.get(), this, id,
                                  FX::FXuint(FX::BUTTON_NORMAL) | FX::LAYOUT_CENTER_Y);
  return button;
}

void ORVNomParteneriEdit::updateControls() {
  if(tip->getText() == "B2G")
    trez->show();
  else
    trez->hide();
  // Showing or hiding the box changes the row's size, so the row's parent must lay out again.
  trez->window()->getParent()->recalc();
}

void ORVNomParteneriEdit::typeChanged() {
  // B2G ticks the box; leaving it hides the box but keeps the tick, which is still saved.
  if(tip->getText() == "B2G") trez->setChecked(true);
  // Called from tip's onChange. The tick is set before updateControls so the box appears already
  // ticked.
  updateControls();
}

long ORVNomParteneriEdit::onCmdCheckAtrf(FX::FXObject *, FX::FXSelector, void *) {
  const ORVString code = trimmedText(cui);
  // The checks run in order: empty code, then length over 10 (a personal code, for example 13
  // digits), and only then the VAT lookup.
  if(code.length() == 0) {
    ns_ORVMessageBox::error(this, kTitleError, "Câmpul CIF nu este completat.");
    return 1;
  }
  if(code.length() > 10) {
    ns_ORVMessageBox::error(this, kTitleError, "Acest beneficiar pare a fi persoană fizică.");
    return 1;
  }
  // A status of 0 clears the attribute and a positive status sets "RO". A negative status leaves
  // atrf as the user left it.
  const int status = ORVVerificare::checkTva(code, nullptr);
  if(status == 0) {
    atrf->setText("");
    // Item 0 is the "" entry added in the constructor.
    if(atrf->getNumItems() > 0) atrf->setCurrentItem(0);
  }
  else if(status > 0) {
    // findItem gives -1 when "RO" is missing, and then atrf stays unchanged.
    const int index = atrf->findItem("RO");
    if(index >= 0) {
      atrf->setCurrentItem(index);
      atrf->setText("RO");
    }
  }
  return 1;
}

long ORVNomParteneriEdit::onCmdCheckCif(FX::FXObject *, FX::FXSelector, void *) {
  // Lengths are sorted case by case: 13 is a personal code, 0 is empty, 1, 11, 12 and over 13 are
  // errors (11 reports "aţi introdus 11"), and 2 to 10 goes to the fiscal code check.
  const ORVString code = trimmedText(cui);
  const int n = code.length();
  if(n == 13)
    ORVVerificare::checkCnp(code, nullptr);
  else if(n == 0)
    ns_ORVMessageBox::error(this, kTitleError, "Câmpul CIF/CNP nu este completat.");
  else if(n < 2 || n > 10)
    ns_ORVMessageBox::error(
        this, kTitleError,
        ORVString::formatted("Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 "
                             "caractere;\nCNP-ul trebuie să conţină exact 13 caractere;\nDvs. aţi introdus %d "
                             "caractere.",
                             n));
  else
    ORVVerificare::checkCif(code, this, true);
  // Returning 1 marks the command as handled, whatever the check found.
  return 1;
}

long ORVNomParteneriEdit::onCmdCheckIban(FX::FXObject *, FX::FXSelector, void *) {
  // Only an empty IBAN is rejected here; every other check belongs to ORVVerificare::checkIban.
  const ORVString iban = trimmedText(cont);
  if(iban.length() == 0)
    ns_ORVMessageBox::error(this, kTitleError, "Câmpul IBAN nu este completat.");
  else
    ORVVerificare::checkIban(iban, this);
  return 1;
}
