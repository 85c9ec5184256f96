// The issuer company dialog. The CIF field takes digits only (a pasted "RO" prefix is refused
// as a whole: the fiscal attribute has its own combo), and the VAT-payer check sets that
// combo from the tax authority's answer; a failed lookup changes nothing. The data is saved
// by ORVModelPrestator in one transaction with bound values, so quotes are stored as typed.
#include "app/ORVGuiPrestator.h"

#include "app/ORVCfgImages.h"
#include "db/ORVMainWindow.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "masterdata/ORVVerificare.h"
#include "models/ORVModelPrestator.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"

namespace {

// Picks the dialog's parent: the given owner, else the main window, else the application's root
// window, so the dialog always has a parent window.
FX::FXWindow *ownerOrMain(FX::FXWindow *owner) {
  if(owner) return owner;
  FX::FXWindow *main = ns_ORVMessageBox::mainOwner();
  return main ? main : FX::FXApp::instance()->getRootWindow();
}

// Copies a FOX string and trims it, so a combo item's text is compared and stored without
// surrounding blanks.
ORVString trimmed(const FX::FXString& text) {
  ORVString s(text.text());
  s.trim();
  return s;
}

} // namespace

// The four IBAN buttons share one handler through an ID range, which relies on ID_CHECK_IBAN1 to
// ID_CHECK_IBAN4 being consecutive in the enum; the handler works out which account was meant from
// the selector.
FXDEFMAP(ORVGuiPrestator)
ORVGuiPrestatorMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiPrestator::ID_CHECK_TVA, ORVGuiPrestator::onCheckTva),
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiPrestator::ID_CHECK_CIF, ORVGuiPrestator::onCheckCif),
    FXMAPFUNCS(FX::SEL_COMMAND, ORVGuiPrestator::ID_CHECK_IBAN1, ORVGuiPrestator::ID_CHECK_IBAN4,
               ORVGuiPrestator::onCheckIban),
};

FXIMPLEMENT(ORVGuiPrestator, FX::FXDialogBox, ORVGuiPrestatorMap, ARRAYNUMBER(ORVGuiPrestatorMap))

FX::FXButton *ORVGuiPrestator::addCheckButton(FX::FXComposite *parent, const char *zTip, FX::FXSelector id) {
  // The text starts with a tab, so in FOX the button has an empty label and the rest becomes its
  // tooltip. Every check button borrows the same icon, which the dialog owns through m_checkIcon.
  return new FX::FXButton(parent, FX::FXString("\t") + zTip, m_checkIcon.get(), this, id,
                          FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED | FX::ICON_BEFORE_TEXT);
}

ORVGuiPrestator::ORVGuiPrestator(FX::FXWindow *owner)
    : FX::FXDialogBox(ownerOrMain(owner), "Date prestator", FX::DECOR_TITLE, 0, 0, 0, 0, 10, 10, 10, 10, 4, 4) {
  // Loaded before any check button is built, because addCheckButton passes m_checkIcon.get(); if
  // this came later, the buttons would get no icon.
  m_checkIcon = ORVIcon::fromPng(getApp(), g_imgCfgCheck, getBackColor());

  auto *pFrame = new FX::FXHorizontalFrame(this, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 10, 10,
                                           10, 10, 4, 4);
  auto *pGrid =
      new FX::FXMatrix(pFrame, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  const FX::FXuint fieldOpts = FX::FXuint(FX::TEXTFIELD_NORMAL) | FX::FRAME_SUNKEN;
  // Each call fills one row of the two-column matrix, a label and then a field, so the order of
  // the calls below is the order of the rows on screen.
  auto text = [&](const char *zLabel, int columns) {
    new ORVLabel(pGrid, zLabel);
    return new ORVTextField(pGrid, columns, nullptr, 0, fieldOpts);
  };
  // For rows whose second cell holds a field next to its check button: the label goes in the first
  // column and a horizontal frame in the second.
  auto row = [&](const char *zLabel) {
    new ORVLabel(pGrid, zLabel);
    return new FX::FXHorizontalFrame(pGrid, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0);
  };

  m_den = text("Denumire", 55);
  m_plucru = text("Punct de lucru", 55);
  m_sediu = text("Sediu", 55);
  m_localitate = text("Localitate", 40);
  new ORVLabel(pGrid, "Judeţ/Sector");
  m_judet = new ORVAutoTextField(pGrid, 40, nullptr, 0, fieldOpts);
  m_judet->setSuggestions(ORVJudete::getMap());
  new ORVLabel(pGrid, "Țară");
  m_tara = new ORVAutoTextField(pGrid, 40, nullptr, 0, fieldOpts);
  m_tara->setSuggestions(ORVTari::getMap());

  FX::FXHorizontalFrame *pRow = row("Atribut fiscal");
  // A static combo cannot be typed into, so the fiscal attribute can only be one of the two items
  // added next.
  m_atrf = new ORVComboBox(pRow, 3, nullptr, 0, FX::FXuint(FX::COMBOBOX_STATIC) | FX::FRAME_SUNKEN);
  m_atrf->appendItem("");
  m_atrf->appendItem("RO");
  m_atrf->setNumVisible(2);
  addCheckButton(pRow, "Verifică atribut fiscal", ID_CHECK_TVA);

  pRow = row("CIF");
  m_cui = new ORVTextField(pRow, 20, nullptr, 0, fieldOpts);
  // Any tentative text that is not all digits is refused as a whole, so pasting "RO123" leaves the
  // field unchanged rather than keeping only the digits.
  m_cui->onVerify = [](const ORVString& tentative) { return tentative.isDigits(); };
  addCheckButton(pRow, "Verifică CIF", ID_CHECK_CIF);

  m_regcom = text("Nr. Reg. Com.", 20);
  // Each pass adds two rows: an account row with its check button, then its bank row. For example,
  // i = 2 gives "Cont 3", ID_CHECK_IBAN3 and "Banca 3".
  for(int i = 0; i < 4; ++i) {
    pRow = row(ORVString::formatted("Cont %d", i + 1).text());
    m_cont[i] = new ORVTextField(pRow, 30, nullptr, 0, fieldOpts);
    addCheckButton(pRow, "Verifică IBAN", ID_CHECK_IBAN1 + i);
    m_banca[i] = text(ORVString::formatted("Banca %d", i + 1).text(), 35);
  }
  m_telefon = text("Telefon", 35);
  m_mobil = text("Mobil", 35);
  m_fax = text("Fax", 35);
  m_email = text("Email", 35);
  m_web = text("Website", 35);
  m_capsoc = text("Capital social", 35);

  auto *pButtons = new FX::FXHorizontalFrame(this, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0,
                                             4, 4, 4, 4, 4, 4);
  new ORVButtonConfirm(pButtons, "&Salvează", this);
  new ORVButtonCancel(pButtons, "&Renunţă", this);
}

ORVGuiPrestator::~ORVGuiPrestator() = default;

void ORVGuiPrestator::setData(const ORVModelPrestator& m) {
  m_den->set(m.den);
  m_plucru->set(m.plucru);
  m_sediu->set(m.sediu);
  m_localitate->set(m.localitate);
  m_judet->setText(m.judet.text(), false);
  m_tara->setText(m.tara.text(), false);
  // The blank item is selected first, so a stored attribute that matches no item shows as blank
  // instead of keeping an earlier selection.
  m_atrf->setCurrentItem(0, false);
  for(int i = 0; i < m_atrf->getNumItems(); ++i)
    if(trimmed(m_atrf->getItemText(i)) == m.atrf) {
      m_atrf->setCurrentItem(i, false);
      break;
    }
  m_cui->set(m.cui);
  m_regcom->set(m.regcom);
  const ORVString *accounts[4] = {&m.cont1, &m.cont2, &m.cont3, &m.cont4};
  const ORVString *banks[4] = {&m.banca1, &m.banca2, &m.banca3, &m.banca4};
  for(int i = 0; i < 4; ++i) {
    m_cont[i]->set(*accounts[i]);
    m_banca[i]->set(*banks[i]);
  }
  m_telefon->set(m.telefon);
  m_mobil->set(m.mobil);
  m_fax->set(m.fax);
  m_email->set(m.email);
  m_web->set(m.web);
  m_capsoc->set(m.capsoc);
  m_den->setFocus();
}

void ORVGuiPrestator::getData(ORVModelPrestator& m) const {
  m.den = m_den->get();
  m.plucru = m_plucru->get();
  m.sediu = m_sediu->get();
  m.localitate = m_localitate->get();
  m.judet = ORVString(m_judet->getText().text());
  m.tara = ORVString(m_tara->getText().text());
  // When no item is selected, getCurrentItem() is negative and the attribute is stored empty.
  m.atrf = m_atrf->getCurrentItem() >= 0 ? trimmed(m_atrf->getItemText(m_atrf->getCurrentItem())) : ORVString();
  m.cui = m_cui->get();
  m.cui.trim();
  m.regcom = m_regcom->get();
  // Pointers to the four numbered model fields let one loop fill them from the control arrays.
  ORVString *accounts[4] = {&m.cont1, &m.cont2, &m.cont3, &m.cont4};
  ORVString *banks[4] = {&m.banca1, &m.banca2, &m.banca3, &m.banca4};
  for(int i = 0; i < 4; ++i) {
    *accounts[i] = m_cont[i]->get();
    *banks[i] = m_banca[i]->get();
  }
  m.telefon = m_telefon->get();
  m.mobil = m_mobil->get();
  m.fax = m_fax->get();
  m.email = m_email->get();
  m.web = m_web->get();
  m.capsoc = m_capsoc->get();
}

// checkTva returns a negative value after it has already shown its own box, zero for a non-payer
// and a positive value for a payer. A non-payer clears the combo to its blank item, and a payer
// selects "RO", matched without regard to case.
long ORVGuiPrestator::onCheckTva(FX::FXObject *, FX::FXSelector, void *) {
  // The check trims the code and refuses a blank one with its own box.
  const int result = ORVVerificare::checkTva(m_cui->get(), this);
  if(result < 0) return 1; // the check told why; nothing changes
  if(result == 0) {
    m_atrf->setText("", false);
    if(m_atrf->getNumItems() > 0) m_atrf->setCurrentItem(0, false);
    return 1;
  }
  ns_ORVMessageBox::information(this, "Rezultat", "Prestatorul este plătitor de TVA.");
  for(int i = 0; i < m_atrf->getNumItems(); ++i)
    if(comparecase(m_atrf->getItemText(i), "RO") == 0) {
      m_atrf->setCurrentItem(i, false);
      break;
    }
  return 1;
}

// Length is checked locally before the remote lookup. For example, "  12345678 " trims to 8
// characters and goes to checkCif, while 11 characters give an error box that states 11.
long ORVGuiPrestator::onCheckCif(FX::FXObject *, FX::FXSelector, void *) {
  ORVString cif = m_cui->get();
  cif.trim();
  const int n = cif.length();
  if(n == 0)
    ns_ORVMessageBox::error(this, "Eroare", "Câmpul CIF nu este completat.");
  else if(n < 2 || n > 10)
    ns_ORVMessageBox::error(this, "Eroare",
                            ORVString("Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 "
                                      "caractere;\nDvs. aţi introdus ") +
                                ORVString::number(n) + ORVString(" caractere."));
  else
    ORVVerificare::checkCif(cif, this, true);
  return 1;
}

long ORVGuiPrestator::onCheckIban(FX::FXObject *, FX::FXSelector sel, void *) {
  // Maps the button's ID to its account index, from 0 to 3. For example, ID_CHECK_IBAN3 gives 2,
  // which is m_cont[2], the "Cont 3" field.
  ORVString iban = m_cont[FXSELID(sel) - ID_CHECK_IBAN1]->get();
  iban.trim();
  if(!iban.length())
    ns_ORVMessageBox::error(this, "Eroare", "Câmpul IBAN nu este completat.");
  else
    ORVVerificare::checkIban(iban, this);
  return 1;
}

bool ORVGuiPrestator::run(FX::FXWindow *owner) {
  ORVModelPrestator model;
  // A non-zero result from load() means failure; the dialog is then never built and run returns
  // false.
  if(model.load() != 0) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare",
                            ORVString("Eroare încărcare date prestator:\n") + model.getError());
    return false;
  }
  ORVGuiPrestator dialog(owner);
  // The window is created before setData, because setData ends by giving the name field the focus.
  dialog.create();
  dialog.setData(model);
  // Taken once for every save error; when there is no main window, the error box is shown over the
  // dialog.
  FX::FXWindow *pBoxOwner = ns_ORVMessageBox::mainOwner();
  // Each accept collects and trims the input and saves it. A failed save shows its reason and
  // reopens the dialog with the input kept, and only Cancel ends the loop with false.
  while(dialog.execute(FX::PLACEMENT_SCREEN)) {
    dialog.getData(model);
    model.trim();
    if(model.save() != 0) {
      ns_ORVMessageBox::error(pBoxOwner ? pBoxOwner : &dialog, "Eroare",
                              ORVString("Eroare salvare date prestator:\n") + model.getError());
      continue;
    }
    // The main window's title names the company (or the product alone without a name).
    if(g_mainWindow) g_mainWindow->updateTitle();
    return true;
  }
  return false;
}
