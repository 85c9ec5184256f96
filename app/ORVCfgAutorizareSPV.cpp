// The SPV authorisation dialog. The token is kept scrambled in the option store because
// every client of a shared database and the renewal task need it; once stored it is never
// shown again: the dialog only says that one is present and when it was issued and expires,
// and compares a new text with the stored one in memory.
#include "app/ORVCfgAutorizareSPV.h"

#include "app/ORVCfgDialog.h"
#include "app/ORVCfgImages.h"
#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVSettings.h"
#include "db/ORVSpvToken.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVStringIface.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"

#include <memory>

namespace {

const char *const kDefaultSiteBase = "https://www.orvanta.ro";

ORVString& siteBase() {
  static ORVString base(kDefaultSiteBase);
  return base;
}

} // namespace

ORVString ORVCfgAutorizareSPV::authorisationUrl() {
  return siteBase() + ORVString("/efactura/autorizare");
}

ORVString ORVCfgAutorizareSPV::enrolmentInfoUrl() {
  return siteBase() + ORVString("/documentatie/inrolare-semnatura-anaf");
}

void ORVCfgAutorizareSPV::setSiteBase(const ORVString& base) {
  siteBase() = base.length() ? base : ORVString(kDefaultSiteBase);
}

namespace {

const char *const kSettingsSection = "ORVCfgAutorizareSPV";
const char *const kAvailabilityKey = "disponibilitate_semnatura";

// The authorisation dialog. The stored token stays in `storedToken` only: the text area
// starts empty and the dialog tells that a token is present, with its dates.
class CfgDialog : public ORVCfgDialog {
public:
  ORVComboBox *availability = nullptr;             // who holds the signature
  FX::FXSwitcher *panels = nullptr;                // one panel per availability
  ORVLabel *storedNote = nullptr;                  // whether a token is stored
  ORVTextArea *tokenArea = nullptr;                // where the new token is pasted
  ORVStringIface token;                            // bound to the text area
  ORVStringIface issued;                           // "Emis la:"
  ORVStringIface expires;                          // "Expiră la:"
  ORVString storedToken;                           // the token stored when the dialog opened
  std::vector<std::unique_ptr<ORVButton>> buttons; // handles of the panel buttons

  explicit CfgDialog(FX::FXWindow *owner);
  FX::FXuint execute(FX::FXuint placement) override;
  void refreshTimes();
  // Opens a page of the tax authority in the browser, or says why it could not.
  void openPage(const ORVString& url) {
    ORVString error;
    if(!ORVPlatform::openUrl(url, &error)) ns_ORVMessageBox::error(this, "Eroare", error);
  }
};

CfgDialog::CfgDialog(FX::FXWindow *owner) : ORVCfgDialog(owner, "Autorizare SPV", g_imgCfgSpv) {
  availability = form->addComboBox("Am semnătură electronică\nContabilul are semnătură electronică\n"
                                   "Nu am semnătură electronică");
  availability->onSelect = [this](int index) { panels->setCurrent(index); };

  panels = form->addSwitcher();
  panels->setPadTop(15);
  panels->setPadBottom(20);
  const FX::FXuint panelOpts = FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_Y;
  auto *pOwn = new FX::FXVerticalFrame(panels, panelOpts, 0, 0, 0, 0, 0, 0, 0, 0);
  new ORVLabel(pOwn, "Apăsați pe butonul de mai jos pentru a genera codul de autorizare\n"
                     "cu ajutorul semnăturii electronice.");
  buttons.push_back(std::make_unique<ORVButton>(pOwn, "Generează cod de autorizare", FX::FRAME_THICK));
  buttons.back()->onClick = [this] { openPage(ORVCfgAutorizareSPV::authorisationUrl()); };

  auto *pAccountant = new FX::FXVerticalFrame(panels, panelOpts, 0, 0, 0, 0, 0, 0, 0, 0);
  new ORVLabel(pAccountant, "Transmiteți link-ul de mai jos contabilului pentru a genera codul de autorizare\n"
                            "cu ajutorul semnăturii electronice.");
  auto *pLinkRow = new FX::FXHorizontalFrame(pAccountant, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0);
  auto *pLink = new ORVTextField(pLinkRow, 70, nullptr, 0,
                                 FX::FXuint(FX::TEXTFIELD_NORMAL) | FX::TEXTFIELD_READONLY | FX::FRAME_SUNKEN);
  pLink->setReadOnly(true);
  pLink->setText(ORVCfgAutorizareSPV::authorisationUrl().text());
  new ORVToolButton(pLinkRow, "Copiază link în clipboard", g_imgCfgCopy, [pLink](ORVToolButton *) {
    pLink->selectAll();
    pLink->handle(pLink, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_COPY_SEL), nullptr);
  });

  auto *pNone = new FX::FXVerticalFrame(panels, panelOpts, 0, 0, 0, 0, 0, 0, 0, 0);
  new ORVLabel(pNone, "eFactura se poate transmite doar cu ajutorul unei semnături electronice înrolate la ANAF.\n"
                      "Apăsați butonul de mai jos pentru informații detaliate.");
  buttons.push_back(std::make_unique<ORVButton>(pNone, "Informații înrolare semnătură ANAF", FX::FRAME_THICK));
  buttons.back()->onClick = [this] { openPage(ORVCfgAutorizareSPV::enrolmentInfoUrl()); };

  form->addLabel("Cod de autorizare eFactura:");
  storedNote = form->addNote("", 0);
  form->beginRow(0);
  tokenArea = form->addTextArea();
  token.bind(tokenArea);
  form->addToolButton("Șterge cod de autorizare vechi", g_imgCfgClear, [this](ORVToolButton *) {
    token.clear();
    tokenArea->setFocus();
  });
  form->addToolButton("Lipește cod de autorizare", g_imgCfgPaste, [this](ORVToolButton *) {
    token.clear();
    tokenArea->handle(tokenArea, FXSEL(FX::SEL_COMMAND, FX::FXText::ID_PASTE_SEL), nullptr);
    refreshTimes();
  });
  form->endRow();
  tokenArea->onChange = [this](const ORVString&) { refreshTimes(); };

  form->beginRow(0);
  form->addLabel("Emis la:");
  ORVTextField *pIssued = form->addTextField(20, true);
  pIssued->setReadOnly(true);
  issued.bind(pIssued);
  form->endRow();
  form->beginRow(0);
  form->addLabel("Expiră la:");
  ORVTextField *pExpires = form->addTextField(20, true);
  pExpires->setReadOnly(true);
  expires.bind(pExpires);
  form->endRow();
}

// The dates of the text typed, or of the stored token while nothing is typed.
void CfgDialog::refreshTimes() {
  try {
    issued.setSilent(ORVString());
    expires.setSilent(ORVString());
    ORVString text = token.get();
    ORVString shown = text.length() ? text : storedToken;
    ORVString issuedText, expiresText;
    ORVSpvToken::times(shown, issuedText, expiresText);
    issued.setSilent(issuedText);
    expires.setSilent(expiresText);
  }
  catch(...) {
    // The fields stay as they are; an unreadable token is not refused for its dates.
  }
}

FX::FXuint CfgDialog::execute(FX::FXuint placement) {
  int index = ORVSettings::read(kSettingsSection, kAvailabilityKey, "0").toInt();
  if(index >= 0 && index < availability->getNumItems()) {
    availability->setCurrentItem(index, false);
    panels->setCurrent(index);
  }
  FX::FXuint result = ORVCfgDialog::execute(placement);
  ORVSettings::write(kSettingsSection, kAvailabilityKey, ORVString::number(availability->getCurrentItem()));
  return result;
}

} // namespace

void ORVCfgAutorizareSPV::run(FX::FXWindow *owner) {
  CfgDialog dialog(owner);
  dialog.storedToken = ORVSpvToken::load();
  dialog.storedNote->setText(
      dialog.storedToken.length()
          ? "Există un cod de autorizare salvat (nu se mai afișează). Lipiți aici doar un cod nou."
          : "Nu există niciun cod de autorizare salvat.");
  dialog.token.set(ORVString());
  dialog.refreshTimes();
  FX::FXWindow *pBoxOwner = ns_ORVMessageBox::mainOwner();
  if(!pBoxOwner) pBoxOwner = &dialog;
  while(dialog.execute(FX::PLACEMENT_SCREEN)) {
    ORVString text = dialog.token.get();
    text.trim();
    ORVString refusal = ORVSpvToken::check(text, dialog.storedToken);
    if(refusal.length()) {
      ns_ORVMessageBox::error(pBoxOwner, "Eroare", refusal);
      continue;
    }
    try {
      ORVSpvToken::store(text);
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::error(pBoxOwner, "Eroare", ORVString("Eroare salvare cod de autorizare:\n") + e.message);
      continue;
    }
    break;
  }
}
