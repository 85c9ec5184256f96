// The e-mail settings dialog stores what the user typed without judging it: the e-mailing
// code validates before it sends. It tells where the password will be kept (the Secret
// Service, or the private settings file) so the user knows what saving does with it.
#include "app/ORVCfgEmail.h"

#include "app/ORVCfgDialog.h"
#include "app/ORVCfgImages.h"
#include "exports/ORVEmailSettings.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h" // ORVForm.h needs the complete ORVButton
#include "widgets/ORVForm.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVStringIface.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

namespace {

class CfgDialog : public ORVCfgDialog {
public:
  ORVStringIface hostname, port, username, passwd, senderName, senderAddr, bcc, subject, text;
  ORVLabel *passwordNote = nullptr; // where the password is kept

  explicit CfgDialog(FX::FXWindow *owner) : ORVCfgDialog(owner, "Setări email", g_imgCfgEmail) {
    form->addSection(1, "Conexiune server de email");
    form->addLabel("Hostname");
    form->beginRow(0);
    hostname.bind(form->addTextField(40, false));
    form->addLabel("Port");
    // The port field is of the auto-complete kind, given no hint source.
    port.bind(new ORVAutoTextField(form->row, 6, nullptr, 0, FX::FXuint(FX::TEXTFIELD_ENTER_ONLY) | FX::FRAME_SUNKEN));
    form->endRow();
    form->addLabel("Username");
    username.bind(form->addTextField(40, false));
    form->addLabel("Password");
    passwd.bind(form->addPasswordField(40, false));
    form->addLabel("");
    passwordNote = form->addNote(ORVEmailSettings::passwordPlace() == ORVEmailSettings::PasswordPlace::SecretService
                                     ? "Parola se păstrează în serviciul de parole al sistemului (Secret Service)."
                                     : "Parola se păstrează codificat în fișierul de setări, care poate fi citit "
                                       "doar de utilizatorul curent.",
                                 0);

    form->addSection(1, "Date expeditor");
    form->addLabel("Nume");
    senderName.bind(form->addTextField(0, false));
    form->addLabel("From");
    senderAddr.bind(form->addTextField(0, false));
    form->addLabel("Bcc");
    bcc.bind(form->addTextField(0, false));

    form->addSection(1, "Șablon email");
    form->addLabel("Subiect");
    subject.bind(form->addTextField(0, false));
    form->addLabel("Text");
    text.bind(form->addTextArea());
  }
};

} // namespace

bool ORVCfgEmail::run(FX::FXWindow *owner) {
  ORVEmailSettings settings;
  settings.load();
  CfgDialog dialog(owner);
  dialog.hostname.setSilent(settings.hostname);
  dialog.port.setSilent(settings.port);
  dialog.username.setSilent(settings.username);
  dialog.passwd.setSilent(settings.passwd);
  dialog.senderName.setSilent(settings.sender_name);
  dialog.senderAddr.setSilent(settings.sender_addr);
  dialog.bcc.setSilent(settings.always_bcc);
  dialog.subject.setSilent(settings.email_subject);
  dialog.text.setSilent(settings.email_text);
  if(!dialog.execute(FX::PLACEMENT_OWNER)) return false;
  settings.hostname = dialog.hostname.get();
  settings.port = dialog.port.get();
  settings.username = dialog.username.get();
  settings.passwd = dialog.passwd.get();
  settings.sender_name = dialog.senderName.get();
  settings.sender_addr = dialog.senderAddr.get();
  settings.always_bcc = dialog.bcc.get();
  settings.email_subject = dialog.subject.get();
  settings.email_text = dialog.text.get();
  settings.save();
  return true;
}
