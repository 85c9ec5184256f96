/********************************************************************************
 *  Company lookup dialog. The VAT-payer service answers first, under the wait     *
 *  cursor; any failure of it turns silently to the Finance Ministry's site and   *
 *  its captcha. "&Completează" is enabled only after a lookup that found a       *
 *  company, so an empty result can never wipe the caller's fields, and it copies *
 *  without notifications, so the caller's county and country handlers stay out. *
 ********************************************************************************/
#include "masterdata/ORVGuiQueryMF.h"

#include "masterdata/ORVAnafTva.h"
#include "masterdata/ORVQueryMF.h"
#include "masterdata/ORVVerificare.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWaitCursor.h"
#include "widgets/ORVWidgetImages.h"

#include <stdexcept>

// Enter in the CIF field and the magnifier button both send ID_QUERY; "&Completează" sends
// ID_FILL; "&Închide" uses the base class's ID_CANCEL, which ends execute() without copying.
FXDEFMAP(ORVGuiQueryMF)
ORVGuiQueryMFMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiQueryMF::ID_QUERY, ORVGuiQueryMF::onCmdQuery),
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiQueryMF::ID_FILL, ORVGuiQueryMF::onCmdFill),
};
FXIMPLEMENT(ORVGuiQueryMF, FX::FXDialogBox, ORVGuiQueryMFMap, ARRAYNUMBER(ORVGuiQueryMFMap))

namespace {

// The band's background, and also the colour the 48-pixel magnifier is blended onto, so the icon's
// edges match the band.
const FX::FXColor kBandColor = FXRGB(0, 64, 255);
const char *const kTitle = "Interogare site Ministerul Finantelor";

struct FieldSpec {
  const char *zLabel;
  int columns;
};
// Indexed by the Field enum, so the rows must stay in the order Name to Status; columns is the
// width, in characters, of each read-only result field.
const FieldSpec kFields[ORVGuiQueryMF::FieldCount] = {
    {"Denumire", 40},   {"Sediu", 40}, {"Localitate", 20},    {"Judeţ", 20},  {"Țară", 20},
    {"Atr. fiscal", 3}, {"CIF", 13},   {"Nr. Reg. Com.", 13}, {"Status", 10},
};

// The magnifier at `size` pixels, blended onto `back`.
ORVIcon::Ptr magnifier(FX::FXApp *pApp, int size, FX::FXColor back) {
  // The PNG is blended onto `back` when it is loaded, so each size needs its own icon. It is
  // scaled only when its size differs, and a null icon from a failed load is passed through;
  // create() checks for it.
  ORVIcon::Ptr icon = ORVIcon::fromPng(pApp, g_imgLookup, back);
  if(icon && (icon->getWidth() != size || icon->getHeight() != size)) icon->scale(size, size);
  return icon;
}

// Both converters copy by explicit length rather than up to a terminating NUL.
ORVString textOf(const FX::FXTextField *field) {
  return ORVString(field->getText().text(), field->getText().length());
}

FX::FXString fx(const ORVString& text) {
  return FX::FXString(text.text(), text.length());
}

// The record's "YYYY-MM-DD" as "DD-MM-YYYY" (another text shows as empty).
ORVString displayDate(const std::string& date) {
  return ORVString(date).toDisplayDate('-');
}

} // namespace

// Both constructors differ only in the owner passed to FXDialogBox; all widgets come from build().
ORVGuiQueryMF::ORVGuiQueryMF(FX::FXWindow *owner, BuyerFields& buyer)
    : FX::FXDialogBox(owner, kTitle, FX::DECOR_TITLE | FX::DECOR_BORDER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
      m_buyer(&buyer) {
  build();
}

ORVGuiQueryMF::ORVGuiQueryMF(FX::FXApp *pApp, BuyerFields& buyer)
    : FX::FXDialogBox(pApp, kTitle, FX::DECOR_TITLE | FX::DECOR_BORDER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), m_buyer(&buyer) {
  build();
}

void ORVGuiQueryMF::build() {
  FX::FXApp *pApp = getApp();
  // The icons are made before the labels and buttons that show them. The big icon uses the band
  // colour and the small one the dialog's own background.
  m_bigIcon = magnifier(pApp, 48, kBandColor);
  m_smallIcon = magnifier(pApp, 16, getBackColor());

  FX::FXHorizontalFrame *body =
      new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  FX::FXVerticalFrame *band = new FX::FXVerticalFrame(body, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10);
  band->setBackColor(kBandColor);
  FX::FXLabel *bandIcon = new FX::FXLabel(band, "", m_bigIcon.get(), FX::LAYOUT_TOP, 0, 0, 0, 0, 0, 0, 0, 0);
  bandIcon->setBackColor(kBandColor);

  FX::FXVerticalFrame *column =
      new FX::FXVerticalFrame(body, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 7, 7, 10, 7, 4, 4);
  FX::FXHorizontalFrame *notice = new FX::FXHorizontalFrame(column, FX::FRAME_GROOVE | FX::LAYOUT_FILL_X);
  notice->setBackColor(FXRGB(255, 255, 255));
  FX::FXLabel *noticeText = new FX::FXLabel(notice,
                                            "Atenţie, aceste date provin de pe site-ul Ministerului Finanţelor\nşi nu "
                                            "există nicio garanţie că sunt corecte şi actualizate.",
                                            nullptr, FX::JUSTIFY_LEFT | FX::LAYOUT_FILL_X);
  noticeText->setBackColor(FXRGB(255, 255, 255));

  FX::FXHorizontalFrame *queryPanel =
      new FX::FXHorizontalFrame(column, FX::FRAME_GROOVE | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 10, 10, 20, 20);
  FX::FXHorizontalFrame *queryRow = new FX::FXHorizontalFrame(queryPanel, FX::LAYOUT_CENTER_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FX::FXLabel(queryRow, "CIF", nullptr, FX::LAYOUT_CENTER_Y);
  // TEXTFIELD_INTEGER limits typing to digits, and TEXTFIELD_ENTER_ONLY sends ID_QUERY only on
  // Enter. onVerify refuses edits longer than 10 characters, but onCmdQuery checks the 2 to 10
  // range again.
  m_entry = new ORVTextField(queryRow, 10, this, ID_QUERY,
                             FX::TEXTFIELD_INTEGER | FX::TEXTFIELD_ENTER_ONLY | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  m_entry->onVerify = [](const ORVString& text) { return text.length() <= 10; };
  // The text starts with a tab, so the button shows only the icon and "Interoghează site" is its
  // tooltip.
  new FX::FXButton(queryRow, "\tInteroghează site", m_smallIcon.get(), this, ID_QUERY);

  FX::FXMatrix *grid = new FX::FXMatrix(column, 2, FX::MATRIX_BY_COLUMNS | FX::FRAME_GROOVE | FX::LAYOUT_FILL_X);
  for(int i = 0; i < FieldCount; ++i) {
    new FX::FXLabel(grid, kFields[i].zLabel, nullptr, FX::JUSTIFY_LEFT | FX::LAYOUT_CENTER_Y);
    m_fields[i] = new ORVTextField(grid, kFields[i].columns, nullptr, 0,
                                   FX::TEXTFIELD_READONLY | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  }

  FX::FXHorizontalFrame *buttons =
      new FX::FXHorizontalFrame(column, FX::LAYOUT_CENTER_X | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 0, 0);
  m_fill = new FX::FXButton(buttons,
                            "&Completează\tCompletează factura cu datele găsite\npe site-ul Ministerului Finanţelor",
                            nullptr, this, ID_FILL, FX::BUTTON_NORMAL, 0, 0, 0, 0, 10, 10, 5, 5);
  new FX::FXButton(buttons, "&Închide", nullptr, this, ID_CANCEL, FX::BUTTON_NORMAL, 0, 0, 0, 0, 10, 10, 5, 5);
  // Disabled until a lookup finds a company; onCmdQuery enables it and clearResult disables it
  // again.
  m_fill->disable();
}

ORVGuiQueryMF::~ORVGuiQueryMF() = default;

// The icons are created alongside the dialog; either pointer may be null.
void ORVGuiQueryMF::create() {
  FX::FXDialogBox::create();
  if(m_bigIcon) m_bigIcon->create();
  if(m_smallIcon) m_smallIcon->create();
}

void ORVGuiQueryMF::run(BuyerFields& buyer) {
  // The main window owns the dialog when there is one; otherwise the application does. Either way
  // the dialog lives on the stack for the length of the modal run.
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  if(owner) {
    ORVGuiQueryMF dialog(owner, buyer);
    dialog.runModal();
  }
  else {
    ORVGuiQueryMF dialog(FX::FXApp::instance(), buyer);
    dialog.runModal();
  }
}

void ORVGuiQueryMF::runModal() {
  // The entry is seeded from the caller's trimmed fiscal code, but no lookup starts until the user
  // presses Enter or the button. create() comes before setFocus so the focus lands on a real
  // window.
  ORVString cif = textOf(&m_buyer->fiscalCode);
  m_entry->setText(fx(cif.trim()));
  create();
  m_entry->setFocus();
  execute(FX::PLACEMENT_SCREEN);
}

void ORVGuiQueryMF::clearResult() {
  // Disabling first means a lookup that fails part-way leaves nothing to copy. The status
  // background goes back from green or red to the read-only colour.
  m_fill->disable();
  for(ORVTextField *field : m_fields)
    field->setText("");
  m_fields[Status]->setBackColor(kReadOnlyColor);
}

void ORVGuiQueryMF::refuse() {
  // Selecting the rejected code lets the user type straight over it.
  m_entry->setFocus();
  m_entry->selectAll();
}

bool ORVGuiQueryMF::showService(const ORVString& cif) {
  ORVAnafTva::Result company;
  try {
    // The wait cursor is scoped to the try block, so it is gone before showSite opens its captcha
    // dialog.
    ORVWaitCursor wait;
    company = ORVAnafTva::query(cif.toStdString(), std::string());
  }
  catch(const std::exception&) {
    return false; // the site is asked instead
  }
  m_fields[Name]->setText(fx(ORVString(company.name)));
  m_fields[Address]->setText(fx(ORVString(company.address)));
  m_fields[Locality]->setText(fx(ORVString(company.locality)));
  m_fields[County]->setText(fx(ORVString(company.county)));
  m_fields[Country]->setText(company.country.empty() ? FX::FXString("România") : fx(ORVString(company.country)));
  m_fields[FiscalAttr]->setText(company.vatPayer ? "RO" : "");
  // The code shown is the one typed, not the service's cui text.
  m_fields[FiscalCode]->setText(fx(cif));
  m_fields[RegCom]->setText(fx(ORVString(company.tradeRegisterNo)));
  ORVString status = "Societate activă";
  // The texts apply only when the inactive flag is set; a deregistration date takes precedence
  // over an inactivity date. Without the flag the status reads active whatever dates came back.
  if(company.inactive) {
    if(!company.deregisteredSince.empty())
      status = ORVString("Societate radiată din data de ") + displayDate(company.deregisteredSince);
    else if(!company.inactiveSince.empty())
      status = ORVString("Societate inactivă din data de ") + displayDate(company.inactiveSince);
    else
      status = "Societate inactivă";
  }
  m_fields[Status]->setText(fx(status));
  m_fields[Status]->setBackColor(company.inactive ? kInactiveColor : kActiveColor);
  return true;
}

bool ORVGuiQueryMF::showSite(const ORVString& cif) {
  ORVQueryMF::Result company;
  // On false nothing is written and the fields stay cleared.
  if(!ORVQueryMF::lookup(this, cif, company)) return false; // it has shown why
  m_fields[Name]->setText(fx(company.name));
  m_fields[Address]->setText(fx(company.address));
  m_fields[Locality]->setText(fx(company.locality));
  m_fields[County]->setText(fx(company.county));
  m_fields[Country]->setText(fx(company.country));
  // With the site there is no known activity state, so the status background keeps the read-only
  // colour set by clearResult.
  m_fields[FiscalAttr]->setText(company.vatText.length() == 10 ? "RO" : "");
  m_fields[FiscalCode]->setText(fx(cif));
  m_fields[RegCom]->setText(fx(company.tradeRegisterNo));
  m_fields[Status]->setText("Status necunoscut");
  // A cancelled captcha or an unknown company leaves nothing worth copying.
  return company.name.length() > 0;
}

long ORVGuiQueryMF::onCmdQuery(FX::FXObject *, FX::FXSelector, void *) {
  ORVString cif = textOf(m_entry);
  cif.trim();
  // Empty input is ignored without clearing an earlier result. For example, "1" clears the result
  // and shows lengthMessage(1), while "" changes nothing.
  if(!cif.length()) return 1;
  clearResult();
  if(cif.length() < 2 || cif.length() > 10) {
    ns_ORVMessageBox::error(this, "Eroare", ORVVerificare::lengthMessage(cif.length()));
    refuse();
    return 1;
  }
  // Digits of the right length can still fail checkCif; the field is then refocused.
  if(!ORVVerificare::checkCif(cif, this, false)) {
    refuse();
    return 1;
  }
  // Short-circuit: the site is asked only when the service returns false, and Fill is enabled only
  // when either source found a company.
  if(showService(cif) || showSite(cif)) m_fill->enable();
  return 1;
}

long ORVGuiQueryMF::onCmdFill(FX::FXObject *, FX::FXSelector, void *) {
  // Also a message sent past the disabled button copies nothing unfound.
  if(!m_fill->isEnabled()) return 1;
  // The modal loop is stopped and the dialog hidden before copying; execute() returns only after
  // this handler finishes. All eight values are written, including empty ones.
  getApp()->stopModal(this, 1);
  hide();
  m_buyer->name.setText(m_fields[Name]->getText());
  m_buyer->address.setText(m_fields[Address]->getText());
  m_buyer->locality.setText(m_fields[Locality]->getText());
  m_buyer->county.setText(m_fields[County]->getText(), false);
  m_buyer->country.setText(m_fields[Country]->getText(), false);
  m_buyer->fiscalCode.setText(m_fields[FiscalCode]->getText());
  m_buyer->fiscalAttr.setText(m_fields[FiscalAttr]->getText(), false);
  m_buyer->regCom.setText(m_fields[RegCom]->getText());
  return 1;
}
