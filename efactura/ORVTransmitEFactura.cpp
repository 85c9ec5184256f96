// The e-Factura transmission of one saved invoice. Nothing is sent unless the invoice passes
// the pre-upload check and the user confirms; an accepted upload always ends with its index
// shown and returned, even when it could not be stored on the invoice (then the same box says
// why, so the user can note the index instead of uploading the invoice twice). Every box goes
// through the lower layers' box handlers, so the whole path runs in tests without a display.
#include "efactura/ORVTransmitEFactura.h"

#include "core/ORVException_old.h"
#include "db/ORVOptiuni.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVServicii.h"
#include "efactura/ORVEFactura.h"
#include "efactura/ORVSpvAutorizare.h"
#include "einvoice/ORVUblWriter.h"
#include "models/ORVModelFactura.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVDialogBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVToolbarImages.h"

#include <fx.h>

#include <utility>

namespace {

// The confirmation dialog: the question on a white framed panel, "Transmite" and "Renunță".
class Confirm : public ORVDialogBox {
public:
  explicit Confirm(const ORVString& question)
      : ORVDialogBox(nullptr, ORVString("Transmitere eFactura"), g_imgToolEFactura) {
    auto *panel =
        new FX::FXVerticalFrame(contentFrame, FX::FXuint(FX::FRAME_THICK) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0,
                                0, 0, 7, 20, 7, 7, 4, 4);
    panel->setBackColor(FXRGB(255, 255, 255));
    auto *label = new ORVLabel(panel, question);
    label->setBackColor(panel->getBackColor());
    auto *buttons = new FX::FXHorizontalFrame(contentFrame, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0,
                                              0, 0, 0, 4, 4, 4, 4, 4, 4);
    auto *send = new ORVButtonConfirm(buttons, "&Transmite", this);
    new ORVButtonCancel(buttons, "&Renunță", this);
    send->setFocus();
  }
  ~Confirm() override = default;
};

ORVEFacturaConfirmHandler& confirmHandler() {
  static ORVEFacturaConfirmHandler installed;
  return installed;
}

bool confirm(const ORVString& question) {
  if(confirmHandler()) return confirmHandler()(question);
  FX::FXApp *pApp = FX::FXApp::instance();
  // Without a display nothing is sent by default.
  if(!pApp || !pApp->isInitialized()) return ORVQuestionBox::ask(ORVString("Transmitere eFactura"), question, false);
  Confirm dialog(question);
  return dialog.execute(FX::PLACEMENT_OWNER) != 0;
}

// The request to send a screenshot that ends the texts about the authority's service.
ORVString supportRequest() {
  return ORVString("\n\nDacă problema persistă, trimiteți o captură a acestui ecran la ") +
         ORVServicii::supportAddress() + ".";
}

// The box of a failure (the three cases compared in this order); returns nothing to the caller.
void reportFailure(const ORVException_old& e) {
  if(e.message == "NO_ACCESS_TOKEN") {
    if(ORVQuestionBox::ask("Autorizare",
                           "Nu ați autorizat Orvanta pentru a transmite eFacturi la ANAF.\nDoriți să autorizați acum?",
                           true))
      ORVSpvAutorizare::run();
    return;
  }
  if(e.message == "FORBIDDEN") {
    if(ORVQuestionBox::ask(
           "Autorizare",
           "Codul de autorizare ANAF este greșit sau a expirat.\nDoriți să regenerați codul de autorizare?", true))
      ORVSpvAutorizare::run();
    return;
  }
  ORVString text("Nu a fost posibilă transmiterea eFacturii!\n");
  if(e.code == 2) {
    const ORVString where = e.where.toLower();
    if(where.indexOf(ORVString("timeout")) >= 0)
      text.append("Explicație: Serverul ANAF nu răspunde. Încercați mai târziu.\n");
    else if(where.indexOf(ORVString("from the peer")) >= 0)
      text.append("Motive posibile:\n\n")
          .append("1. Firewall-ul sau antivirusul dvs blochează transmiterea.\nÎncercați să creați o excepție pentru "
                  "Orvanta.\n\n")
          .append("2. Codul de autorizare ANAF este greșit sau expirat.\nIntrați în Setări -> eFactura și încercați "
                  "să-l reînnoiți.\n");
    text.append("\nDetalii tehnice:\n").append(e.where);
  }
  else
    text.append("Motiv: ").append(e.message);
  ORVQuestionBox::error("Eroare", text + supportRequest());
}

// Steps after an accepted upload: the index stored, the user told; the index returned.
int64_t recordUpload(int invoiceId, const ORVString& index) {
  const int64_t value = index.toLongLong();
  ORVString text = ORVString("eFactura a fost transmisă către ANAF") + ".\nindex_incarcare = " + index +
                   "\n\nAșteptați câteva minute, după care verificați dacă eFactura a fost validată.";
  try {
    ORVModelFactura::setIdEFactura(invoiceId, value);
  }
  catch(const ORVException_old& e) {
    // The upload happened: the user must know its index even though the invoice does not.
    text.append("\n\nAtenție: indexul de încărcare ")
        .append(index)
        .append(" nu a putut fi salvat pe factură (")
        .append(e.message)
        .append("). Notați-l: factura figurează ca netransmisă, dar nu o transmiteți din nou.");
  }
  ORVQuestionBox::information("Transmis", text);
  return value;
}

} // namespace

void setEFacturaConfirmHandler(ORVEFacturaConfirmHandler handler) {
  confirmHandler() = std::move(handler);
}

ORVString transmitQuestion(int64_t number, const ORVString& storedDate) {
  return ORVString("Confirmați transmiterea facturii ") + ORVString::number(number) + " / " +
         storedDate.toDisplayDate('-') + " către ANAF?";
}

int64_t transmitEFactura(int invoiceId) {
  try {
    const std::vector<ORVModelFacturaBase::Row> rows = ORVModelFacturaBase::list({invoiceId}, ORVString());
    if(rows.empty()) return -1;
    const ORVModelFacturaBase::Row& invoice = rows.front();
    const ORVString problems = ORVUblWriter::validate(invoice, loadEFacturaOptions());
    if(problems.length() > 0) {
      ORVQuestionBox::error("Eroare validare", problems);
      return -1;
    }
    if(!confirm(transmitQuestion(invoice.nr, invoice.data))) return -1;
    const ORVString reply = ORVEFactura::upload(invoice, loadEFacturaOptions());
    ORVString index = reply.between(ORVString("index_incarcare=\""), ORVString("\""));
    index.trim();
    if(index.length() > 0 && index.isDigits()) return recordUpload(invoiceId, index);
    ORVString text("eFactura nu s-a putut transmite.");
    if(index.length() > 0) text.append("\n\nIndexul de încărcare primit nu este valid: „").append(index).append("”.");
    const ORVString explanation = reply.between(ORVString("errorMessage=\""), ORVString("\""));
    if(explanation.length() > 0) text.append("\n\nExplicație: ").append(explanation);
    ORVQuestionBox::error("Eroare", text);
  }
  catch(const ORVException_old& e) {
    reportFailure(e);
  }
  return -1;
}
