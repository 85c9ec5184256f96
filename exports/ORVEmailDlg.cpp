// The e-mail dialog validates nothing: what the user typed goes back to the caller, which
// checks the addresses and reports what the mail server refuses. It is not resizable, so
// it never touches the remembered size of the resizable dialogs.
#include "exports/ORVEmailDlg.h"

#include "exports/ORVExportImages.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

namespace {

// The second item carries trailing blanks, as the combo has always listed it.
const char *const kLanguages = "română\nengleză     ";

} // namespace

ORVEmailDlg::ORVEmailDlg(const ORVString& title)
    : ORVDialogBox(nullptr, title, g_imgEmailSend, FX::FXuint(FX::DECOR_TITLE) | FX::DECOR_BORDER) {
  auto *pColumn = new FX::FXVerticalFrame(contentFrame, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FIX_WIDTH, 0, 0, 500,
                                          0, 7, 20, 7, 7, 4, 4);
  m_form = new ORVForm(pColumn, 0, 3);

  m_form->addSection(1, "Expeditor");
  m_form->addLabel("Nume");
  senderName.bind(m_form->addTextField(0, false));
  m_form->addLabel("From");
  senderAddress.bind(m_form->addTextField(0, false));

  m_form->addSection(1, "Destinatar");
  m_form->addLabel("Nume");
  recipientName.bind(m_form->addTextField(0, false));
  m_form->addLabel("To");
  recipientAddress.bind(m_form->addTextField(0, false));
  m_form->addLabel("Cc");
  cc.bind(m_form->addTextField(0, false));

  m_form->addSection(0, "Subiect");
  subject.bind(m_form->addTextField(0, false));
  m_form->addSection(0, "Mesaj");
  message.bind(m_form->addTextArea());

  m_form->addSection(3, " ");
  m_form->addLabel("Factura va fi generată în limba");
  language.bind(m_form->addComboBox(kLanguages));
  language.setSilent("română");

  auto *pButtons = new FX::FXHorizontalFrame(contentFrame, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0,
                                             0, 0, 0, 4, 4, 4, 4, 4, 4);
  previewButton = new ORVButton(pButtons, "&Previzualizează", g_imgEye);
  previewButton->onClick = [this] { preview(); };
  auto *pSend = new ORVButtonConfirm(pButtons, "&Trimite", this);
  new ORVButtonCancel(pButtons, "&Renunţă", this);
  pSend->setFocus();
}

ORVEmailDlg::~ORVEmailDlg() {
  delete previewButton;
}

bool ORVEmailDlg::run() {
  if(!onPreview) previewButton->hide();
  return execute(FX::PLACEMENT_OWNER) != 0;
}

ORVString ORVEmailDlg::languageCode(const ORVString& text) {
  ORVString trimmed(text);
  trimmed.trim();
  return trimmed == ORVString("engleză") ? ORVString("en") : ORVString("ro");
}

void ORVEmailDlg::preview() {
  if(onPreview) onPreview(languageCode(language.get()));
}
