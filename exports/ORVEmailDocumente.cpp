// E-mailing of invoices and proformas. One run per call: settings check, the document read
// by id, the template filled, the dialog, the PDF rendered in memory, the SMTP send, then
// the addresses and the sending time written back. The addresses are stored before the
// send so a failed send keeps what the user typed for the next try; the time only after
// success. Every address is checked before anything is rendered or sent, and the subject
// is kept to one line, since a line break there would end the header.
#include "exports/ORVEmailDocumente.h"

#include "core/ORVEmail.h"
#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSettings.h"
#include "exports/ORVEmailDlg.h"
#include "exports/ORVEmailSettings.h"
#include "models/ORVModelProformaBase.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"
#include "printing/ORVPrnFacturaDlg_old.h"
#include "printing/ORVPrnProformaDlg_old.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVWaitCursor.h"

#include <functional>
#include <vector>

namespace {

const double kDocumentMargin = 28.346457; // 1 cm in points
const double kContractMargin = 56.692913; // 2 cm
const double kStampLeft = 14.173228;      // 0.5 cm

// What differs between the two kinds of document.
struct Kind {
  const char *zTable;        // "facturi", "proforme"
  const char *zTitle;        // the dialog's title
  const char *zTipDocument;  // {tip_document}
  const char *zAttachment;   // the attached file's name
  const char *zPreview;      // prefix of the preview file's name
  const char *zPrintSection; // the print dialog's settings section, for its PDF folder
  const char *zMissing;      // no document with the id
  const char *zReadFailed;   // the database failed while reading it
};

const Kind kInvoice = {"facturi",
                       "Email factură",
                       "factura",
                       "factura.pdf",
                       "fa_",
                       ORVPrnFacturaDlg_old::kSection,
                       "Nu există factura cu ID-ul ",
                       "Nu s-au putut aduce datele facturii din baza de date."};
const Kind kProforma = {"proforme",
                        "Email proformă",
                        "factura proformă",
                        "proforma.pdf",
                        "fp_",
                        ORVPrnProformaDlg_old::kSection,
                        "Nu există proforma cu ID-ul ",
                        "Nu s-au putut aduce datele proformei din baza de date."};

// One document as the mailing sees it, whichever its kind.
struct Mailing {
  const Kind *pKind = nullptr;
  int id = 0;
  ORVString serie, data, moneda, obs, benefDen, benefCui, benefEmail, benefEmailCc, delegNume, scadenta;
  int64_t nr = 0;
  double tot = 0;
  int termen = 0;
  bool hasTerm = false; // invoices: {termen_de_plata} and {data_scadenta} are filled
  std::function<void(ORVPrnDoc&, const ORVString& language)> render;
  std::function<ORVString()> contractPdf; // invoices: the contract's PDF bytes, empty without one
};

ORVString homeFile(const char *zName) {
  return ORVPlatform::homeDir() + "/" + zName;
}

bool haveContractTemplate() {
  bool ok = false;
  ORVString::readFile(homeFile("contract.txt"), &ok);
  return ok;
}

// Line breaks become blanks: the subject is one header line.
ORVString oneLine(ORVString text) {
  text.replace("\r\n", " ");
  text.replace("\n", " ");
  text.replace("\r", " ");
  return text;
}

ORVString withCapital(const ORVString& text) {
  ORVString first = text.midChars(0, 1);
  return first.toUpper() + text.mid(first.length());
}

ORVString fill(ORVString text, const Mailing& m, const ORVEmailSettings& settings) {
  text.replace("{tip_document}", m.pKind->zTipDocument);
  text.replace("{serie}", m.serie);
  text.replace("{nr}", ORVString::formatted("%lld", (long long)m.nr));
  text.replace("{data}", m.data.toDisplayDate('/'));
  text.replace("{nume_expeditor}", settings.sender_name);
  text.replace("{den_beneficiar}", m.benefDen);
  text.replace("{observatii}", m.obs);
  text.replace("{suma_de_plata}", ORVString::formatted("%0.2f ", m.tot) + m.moneda);
  if(m.hasTerm) {
    text.replace("{termen_de_plata}", ORVString::formatted("%d %s", m.termen, m.termen == 1 ? "zi" : "zile"));
    text.replace("{data_scadenta}", m.scadenta.length() ? m.scadenta.toDisplayDate('/') : ORVString());
  }
  return withCapital(text);
}

// The fixed body used while the user keeps a contract template; empty settings leave
// their lines out.
ORVString contractBody(const Mailing& m, const ORVEmailSettings& s) {
  std::vector<ORVString> signature;
  ORVString body;
  if(m.pKind == &kInvoice) {
    body = "Bună ziua,\n\nV-am atașat factura și contractul.\n\n-- \n";
    signature = {s.sender_name, s.adresa_web};
  }
  else {
    body = "Bună ziua,\n\nV-am atașat factura proformă.\nVă rugăm să ne trimiteți dovada plății.\n\n-- \n";
    signature = {s.semnatura_nume, ORVString("Administrator"), s.adresa_web};
  }
  std::vector<ORVString> lines;
  for(const ORVString& line : signature)
    if(line.length()) lines.push_back(line);
  return body + ORVString::join(lines, '\n');
}

// The first address that the settings' check refuses, named by its field; empty when all pass.
ORVString badAddress(const ORVEmailDlg& dlg, const ORVString& bcc) {
  struct Field {
    const char *zName;
    ORVString address;
  };
  std::vector<Field> fields = {{"From", dlg.senderAddress.get()}, {"To", dlg.recipientAddress.get()}};
  for(ORVString piece : dlg.cc.get().split(',')) {
    piece.trim();
    if(piece.length()) fields.push_back({"Cc", piece});
  }
  if(bcc.length()) fields.push_back({"Bcc", bcc});
  for(Field& f : fields) {
    f.address.trim();
    if(!ORVEmailSettings::isValidAddress(f.address))
      return ORVString::formatted("Adresa de email din câmpul \"%s\" nu este validă: ", f.zName) + f.address;
  }
  return ORVString();
}

ORVString renderPdf(const Mailing& m, const ORVString& language) {
  ORVPrnDoc doc(0, ORVString(), kDocumentMargin, kDocumentMargin, kDocumentMargin, kDocumentMargin);
  m.render(doc, language);
  ORVString pdf;
  doc.savePdfToBuffer(pdf);
  return pdf;
}

// Writes the document to its preview file in the kind's print folder and opens it.
void preview(const Mailing& m, const ORVString& language) {
  ORVWaitCursor wait;
  ORVString folder = ORVSettings::read(m.pKind->zPrintSection, "pdf_dstdir", ORVString());
  if(!folder.length()) folder = ORVPlatform::documentsDir();
  // Every part that comes from the document passes through toFileName: a series such as
  // "A/../x" cannot lead the file out of the folder.
  ORVString name = ORVString(m.pKind->zPreview) + m.data.toFileName() + "_" + m.serie.toFileName() + "_" +
                   ORVString::formatted("%06lld", (long long)m.nr) + ".pdf";
  ORVString path = folder + "/" + name;
  try {
    ORVPrnDoc doc(0, ORVString(), kDocumentMargin, kDocumentMargin, kDocumentMargin, kDocumentMargin);
    m.render(doc, language);
    doc.savePdf(path);
  }
  catch(const ORVException& e) {
    wait.end();
    errorBox(ORVString("Nu s-a putut scrie fișierul PDF ") + path + ":\n" + e.message);
    return;
  }
  catch(const ORVException_old& e) {
    wait.end();
    errorBox(e, ORVString("Nu s-a putut scrie fișierul PDF ") + path + ".");
    return;
  }
  ORVString error;
  if(!ORVPlatform::openPdf(path, &error)) {
    wait.end();
    errorBox(error);
  }
}

bool send(Mailing& m, ORVEmailSettings& settings) {
  const bool contract = haveContractTemplate();
  ORVEmailDlg dlg(m.pKind->zTitle);
  dlg.onPreview = [&m](const ORVString& language) { preview(m, language); };
  dlg.senderName.setSilent(settings.sender_name);
  dlg.senderAddress.setSilent(settings.sender_addr);
  dlg.recipientName.setSilent(m.delegNume.toAscii(ORVString::Romanian::Replace));
  dlg.recipientAddress.setSilent(m.benefEmail);
  dlg.cc.setSilent(m.benefEmailCc);
  dlg.subject.setSilent(oneLine(fill(settings.email_subject, m, settings)));
  dlg.message.setSilent(contract ? contractBody(m, settings) : fill(settings.email_text, m, settings));
  for(;;) {
    if(!dlg.run()) return false;
    ORVString bad = badAddress(dlg, settings.always_bcc);
    if(!bad.length()) break;
    errorBox(bad); // the dialog comes back with everything as typed
  }

  ORVWaitCursor wait;
  ORVEmail::Message message;
  std::vector<ORVEmail::Attachment> attachments;
  try {
    const ORVString language = ORVEmailDlg::languageCode(dlg.language.get());
    attachments.push_back({m.pKind->zAttachment, "application/pdf", renderPdf(m, language)});
    ORVString contractPdf = m.contractPdf ? m.contractPdf() : ORVString();
    if(contractPdf.length()) attachments.push_back({"contract.pdf", "application/pdf", contractPdf});
  }
  catch(const ORVException& e) {
    wait.end();
    errorBox(ORVString("Nu s-a putut genera documentul PDF:\n") + e.message);
    return false;
  }
  catch(const ORVException_old& e) {
    wait.end();
    errorBox(e, "Nu s-a putut genera documentul PDF.");
    return false;
  }

  ORVEmail mailer;
  mailer.setServer(settings.hostname + ":" + settings.port, settings.username, settings.passwd,
                   ORVEmail::tlsForPort(settings.port));
  message.fromName = dlg.senderName.get();
  message.fromAddress = dlg.senderAddress.get();
  message.toName = dlg.recipientName.get();
  message.toAddress = dlg.recipientAddress.get();
  message.cc = dlg.cc.get();
  message.bcc = settings.always_bcc;
  message.subject = dlg.subject.get();
  message.text = dlg.message.get();
  message.attachments = std::move(attachments);
  for(ORVString *p : {&message.fromAddress, &message.toAddress, &message.bcc})
    p->trim();

  ORVEmailDocumente::storeRecipients(m.pKind->zTable, message.toAddress, message.cc, m.id, m.benefDen, m.benefCui);
  try {
    mailer.send(message);
  }
  catch(const ORVException_old& e) {
    wait.end();
    errorBox(e, "Nu s-a putut transmite mesajul.");
    return false;
  }
  ORVEmailDocumente::storeSentTime(m.pKind->zTable, m.id);
  return true;
}

// Reads the row of `id`; false after telling the user why there is none.
template<class Row, class Model> bool readRow(const Kind& kind, int id, Row& row) {
  std::vector<Row> rows;
  try {
    rows = Model::list({id}, ORVString());
  }
  catch(const ORVException_old& e) {
    errorBox(e, kind.zReadFailed);
    return false;
  }
  if(rows.empty()) {
    errorBox(ORVString(kind.zMissing) + ORVString::formatted("%d", id) + ".");
    return false;
  }
  row = rows.front();
  return true;
}

template<class Row> void fillCommon(Mailing& m, const Row& row) {
  m.id = row.id;
  m.serie = row.serie;
  m.nr = row.nr;
  m.data = row.data;
  m.moneda = row.moneda;
  m.tot = row.tot;
  m.obs = row.obs;
  m.benefDen = row.benef_den;
  m.benefCui = row.benef_cui;
  m.benefEmail = row.benef_email;
  m.benefEmailCc = row.benef_email_cc;
  m.delegNume = row.deleg_nume;
}

// The part of the product text after its first "nr." and before a second one, trimmed.
ORVString afterNr(const ORVString& product) {
  int at = product.indexOf(ORVString("nr."));
  if(at < 0) return ORVString();
  ORVString rest = product.mid(at + 3);
  int next = rest.indexOf(ORVString("nr."));
  if(next >= 0) rest.truncate(next);
  rest.trim();
  return rest;
}

} // namespace

bool ORVEmailDocumente::email(int id) {
  ORVEmailSettings settings;
  if(!emailSettingsComplete(settings)) return false;
  if(id <= 0) return false;
  ORVModelFacturaBase::Row row;
  if(!readRow<ORVModelFacturaBase::Row, ORVModelFacturaBase>(kInvoice, id, row)) return false;
  // With a contract the sender signs the invoice as its issuer.
  if(haveContractTemplate()) row.emis_de = settings.sender_name;

  Mailing m;
  m.pKind = &kInvoice;
  fillCommon(m, row);
  m.hasTerm = true;
  m.termen = row.termen;
  m.scadenta = row.scadenta;
  const unsigned width = (unsigned)numberPadding("facturi");
  m.render = [&row, width](ORVPrnDoc& doc, const ORVString& language) {
    ORVPrnFactura::printFactura(doc, row, language, width);
  };
  m.contractPdf = [&row, &settings]() {
    bool ok = false;
    ORVString text = ORVString::readFile(homeFile("contract.txt"), &ok);
    if(!ok) return ORVString();
    ORVString stamp = ORVString::readFile(homeFile("stampila.png"));
    ORVPrnContract contract = contractFor(row, text, stamp, settings.contract_reprezentant);
    ORVPrnDoc doc(0, ORVString(), kContractMargin, kContractMargin, kContractMargin, kContractMargin);
    ORVPrnContract::render(doc, contract);
    ORVString pdf;
    doc.savePdfToBuffer(pdf);
    return pdf;
  };
  return send(m, settings);
}

bool ORVEmailDocumente::emailProforma(int id) {
  ORVEmailSettings settings;
  if(!emailSettingsComplete(settings)) return false;
  if(id <= 0) return false;
  ORVModelProformaBase::Row row;
  if(!readRow<ORVModelProformaBase::Row, ORVModelProformaBase>(kProforma, id, row)) return false;

  Mailing m;
  m.pKind = &kProforma;
  fillCommon(m, row);
  const unsigned width = (unsigned)numberPadding("proforme");
  m.render = [&row, width](ORVPrnDoc& doc, const ORVString& language) {
    ORVPrnFactura::printProforma(doc, row, language, width);
  };
  return send(m, settings);
}

bool ORVEmailDocumente::emailSettingsComplete(ORVEmailSettings& settings) {
  for(;;) {
    settings.load();
    std::vector<ORVString> problems = settings.validate();
    if(problems.empty()) return true;
    ORVString question = ORVString("Setările dvs pentru email sunt incomplete:\n\n") +
                         ORVString::join(problems, '\n', ORVString::Numbering::Numbered) +
                         "\n\nDoriți să configurați acum?";
    if(!ORVQuestionBox::ask("Eroare", question, true)) return false;
    if(!ORVShell::get().runEmailSettings()) return false;
  }
}

int ORVEmailDocumente::numberPadding(const ORVString& table) {
  int32_t width = 0;
  try {
    if(!g_database || !g_database->lookupInt(width, ORVString("param_") + table, "zero_prefix", "id=1")) return 0;
  }
  catch(...) {
    return 0;
  }
  return width;
}

void ORVEmailDocumente::storeRecipients(const ORVString& table, const ORVString& to, const ORVString& cc, int id,
                                        const ORVString& den, const ORVString& cui) {
  if(!g_database) return;
  try {
    ORVSQLBinds binds{ORVSQLBind(to)};
    binds.add(ORVSQLBind(cc)).add(ORVSQLBind(static_cast<int32_t>(id)));
    g_database->execWithBinds(ORVString("UPDATE ") + table + " SET benef_email=?, benef_email_cc=? WHERE id=?", binds);
  }
  catch(const ORVException_old& e) {
    e.message.print("ORVGeneratorFacturi: ");
  }
  try {
    ORVSQLBinds binds{ORVSQLBind(to)};
    binds.add(ORVSQLBind(cc)).add(ORVSQLBind(den)).add(ORVSQLBind(cui));
    g_database->execWithBinds("UPDATE cache_beneficiari SET email=?, email_cc=? WHERE den=? AND cui=?", binds);
  }
  catch(...) {
    // The partner cache only suggests addresses; the document keeps the ones used.
  }
}

void ORVEmailDocumente::storeSentTime(const ORVString& table, int id) {
  if(!g_database) return;
  try {
    g_database->execWithBinds(ORVString("UPDATE ") + table +
                                  " SET email_sent_time=datetime('now', 'localtime') WHERE id=?",
                              ORVSQLBinds(ORVSQLBind(static_cast<int32_t>(id))));
  }
  catch(const ORVException_old& e) {
    e.message.print("ORVGeneratorFacturi: ");
  }
}

ORVPrnContract ORVEmailDocumente::contractFor(const ORVModelFacturaBase::Row& inv, const ORVString& templateText,
                                              const ORVString& stampPng, const ORVString& representative) {
  ORVPrnContract c;
  ORVString firstLine = inv.produse.section('\n', 0, 1);
  ORVString reference = afterNr(firstLine.section('\t', 3, 1));
  if(reference.length()) {
    std::vector<ORVString> parts = reference.split('/');
    c.nr = parts[0];
    c.nr.trim();
    if(parts.size() > 1) {
      c.data_contract = parts[1];
      c.data_contract.trim();
    }
  }
  c.titlu = "CONTRACT DE PRESTĂRI SERVICII";
  c.sablon = templateText;
  c.durata_contract = "1 an";
  c.valoare_contract =
      ORVString::normalizedNumber(ORVString::formatted("%.*f", decimalPrecision, inv.tot)) + " " + inv.moneda;
  c.termen_plata = inv.termen == 1 ? ORVString("o zi") : ORVString::formatted("%d zile", inv.termen);
  c.obiect_contract = "suport tehnic aplicaţie ORVANTA";
  c.stampila = stampPng;
  c.stampila_x = kStampLeft;
  c.prest_den = inv.prest_den;
  c.prest_sediu = formatAddress(inv.prest_sediu, inv.prest_localitate, inv.prest_judet, inv.prest_tara);
  c.prest_cif = inv.prest_cui;
  c.prest_regcom = inv.prest_regcom;
  c.prest_iban = inv.prest_cont1;
  c.prest_banca = inv.prest_banca1;
  c.prest_reprezentant = representative;
  c.benef_den = inv.benef_den;
  c.benef_sediu = formatAddress(inv.benef_sediu, inv.benef_localitate, inv.benef_judet, inv.benef_tara);
  c.benef_cif = inv.benef_cui;
  c.benef_regcom = inv.benef_regcom;
  c.benef_iban = inv.benef_cont;
  c.benef_banca = inv.benef_banca;
  c.benef_reprezentant = inv.deleg_nume;
  return c;
}
