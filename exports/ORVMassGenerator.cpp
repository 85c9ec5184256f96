// The archive is made on the first message and closed, checked, by finish() before the
// folder opens; destroying a generator after a failure still writes the entries added so
// far. A cached text that is not XML names its upload index, so the user can find it.
#include "exports/ORVMassGenerator.h"

#include "core/ORVException_old.h"
#include "core/ORVZip.h"
#include "core/platform/ORVPlatform.h"
#include "efactura/ORVSpvDocument.h"
#include "einvoice/ORVUblPrintForm.h"
#include "einvoice/ORVUblReader.h"
#include "exports/ORVBulkProgressDialog.h"
#include "models/ORVModelCacheMesajeEFactura.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"
#include "widgets/ORVMessageBox.h"

#include <cstring>

// Texts and defaults of the PDF export dialog: subfolder "eFactura-PDF", with both flags on.
const ORVBulkSetupTexts ORVPdfMassGenerator::kSetup = {
    "Export PDF",
    "ORVPdfMassGenerator",
    "&Exportă",
    "Deschide folderul unde se vor exporta fișierele",
    "Crează arhivă ZIP cu fișierele exportate",
    "Selectaţi subfolderul unde se vor exporta fișierele.",
    {ORVString(), "eFactura-PDF", true, true},
};

// Texts and defaults of the ZIP export dialog, which differ from the PDF ones only in the title,
// the settings section and the subfolder name "eFactura-ZIP".
const ORVBulkSetupTexts ORVZipMassGenerator::kSetup = {
    "Export ZIP",
    "ORVZipMassGenerator",
    "&Exportă",
    "Deschide folderul unde se vor exporta fișierele",
    "Crează arhivă ZIP cu fișierele exportate",
    "Selectaţi subfolderul unde se vor exporta fișierele.",
    {ORVString(), "eFactura-ZIP", true, true},
};

namespace {

// fileName() cuts the name so that the name and the extension together fit this limit.
constexpr size_t kMaxFileName = 255; // bytes a Linux file name may hold

// Example: a seller name of 50 characters, once cleaned, keeps its first 30.
ORVString namePart(const ORVString& text) {
  // toFileName leaves ASCII only: characters are bytes.
  return text.toFileName().left(ORVMassGenerator::kMaxNameChars);
}

} // namespace

ORVMassGenerator::ORVMassGenerator(const ORVBulkSetupTexts& texts, const char *extension)
    : m_texts(texts), m_extension(extension) {}

ORVMassGenerator::~ORVMassGenerator() = default;

ORVString ORVMassGenerator::fileName(uint64_t uploadIndex, const ORVPrnFactura& model, const char *extension) {
  // The whole name is passed through toFileName once more, so the number, the date and the total
  // are cleaned as well as the two names.
  const ORVString name = (ORVString::formatted("%llu", static_cast<unsigned long long>(uploadIndex)) + " - " +
                          namePart(model.sellerName) + " - " + namePart(model.buyerHeading.value) + " - " +
                          model.number + " - " + model.date + " - " + model.totals.total + model.totals.currency)
                             .toFileName();
  // With ".pdf" or ".zip", keep is 255 - 4 = 251. A longer name loses its tail, never its
  // extension.
  const int keep = static_cast<int>(kMaxFileName - std::strlen(extension));
  return (name.length() > keep ? name.left(keep) : name) + extension;
}

bool ORVMassGenerator::readMessage(uint64_t uploadIndex, ORVString& archive, ubl::Invoice& invoice,
                                   ORVPrnFactura& model) {
  // Each call loads a fresh cache row by upload index. An empty blob means the message has no
  // cached archive, and add() skips it.
  ORVModelCacheMesajeEFactura cache;
  cache.loadBlob(uploadIndex);
  if(cache.blob_mesaj.length() == 0) return false;
  archive = cache.blob_mesaj;
  const ORVString index = ORVString::formatted("%llu", static_cast<unsigned long long>(uploadIndex));
  // The e-invoice is the archive entry named after the upload index, for example "4567.xml".
  const ORVString xml = ORVZip::readEntry(archive, index + ".xml");
  try {
    // A parse error is turned into an ORVException_old that names the upload index.
    invoice = ubl::parse(std::string_view(xml.text(), static_cast<size_t>(xml.length())));
  }
  catch(const ubl::Exception& e) {
    throw ORVException_old(ORVString(e.what()),
                           "Mesajul cu indexul de încărcare " + index + " nu este un document XML valid");
  }
  // The printable form is filled only after a successful parse.
  ubl::toPrnFactura(invoice, model);
  return true;
}

bool ORVMassGenerator::setup() {
  ORVBulkOptions options;
  {
    // The dialog is scoped so it closes before the progress window opens. A cancel returns false
    // before anything is made.
    ORVBulkSetupDlg dialog(ns_ORVMessageBox::mainOwner(), m_texts);
    if(!dialog.run(options)) return false;
  }
  // A progress window is made only when useProgress() has not supplied one. The owned window stays
  // in m_ownProgress, and m_progress points to whichever one is used.
  if(!m_progress) {
    m_ownProgress = std::make_unique<ORVBulkProgressDialog>(m_texts.zTitle);
    m_progress = m_ownProgress.get();
  }
  // prepare() can still throw after the user accepted the dialog.
  prepare(options);
  return true;
}

void ORVMassGenerator::prepare(const ORVBulkOptions& options) {
  const ORVString refused = ORVBulkSetupDlg::refusal(options, m_texts);
  if(refused.length()) throw ORVException_old(refused, "ORVMassGenerator::prepare()");
  m_options = options;
  m_destination = options.zip ? options.folder : options.folder + "/" + options.subfolder;
  // A negative kind throws at once, and 0 means the path is missing and is made with its parents.
  // Any other kind is used as it is.
  const int kind = ORVPlatform::pathKind(m_destination);
  if(kind < 0)
    throw ORVException_old(ENOTDIR, "Calea există " + m_destination + ", dar nu este folder sau nu este accesibilă");
  if(kind == 0 && !ORVPlatform::makePath(m_destination))
    throw ORVException_old(ORVPlatform::lastError(), "Nu se poate crea folderul " + m_destination);
  // The archive name always gets ".zip" added. Its entries are added with an empty prefix, so they
  // sit at the archive's top level.
  if(options.zip)
    m_output = std::make_unique<ORVBulkOutput>(m_destination + "/" + options.subfolder + ".zip", ORVString());
  else
    m_output = std::make_unique<ORVBulkOutput>(m_destination);
}

void ORVMassGenerator::setTotal(int total) {
  m_total = total;
}

void ORVMassGenerator::add(uint64_t uploadIndex, const ORVString& date, const ORVString& time) {
  // add() needs prepare() (or setup()) to have run first.
  if(!m_output) throw ORVException_old("Exportul nu a fost pregătit.", "ORVMassGenerator::add()");
  // m_done counts every message handed over, including those skipped for having no cached archive,
  // so cancelled() and the progress counter include them.
  ++m_done;
  ORVString archive;
  ubl::Invoice invoice;
  ORVPrnFactura model;
  if(!readMessage(uploadIndex, archive, invoice, model)) return;
  const ORVString name = fileName(uploadIndex, model, m_extension);
  // The total shown is never below m_done. For example, with setTotal() never called, the third
  // message shows "2 of 3".
  if(m_progress) m_progress->show(m_done - 1, m_total > m_done ? m_total : m_done, name);
  m_output->add(name, fileBytes(archive, invoice, uploadIndex, date, time));
}

bool ORVMassGenerator::cancelled() {
  // Once set, the flag stays set. Progress is polled only while messages remain, so a cancel after
  // the last one is ignored.
  if(!m_cancelled && m_progress && m_done < m_total) m_cancelled = m_progress->cancelled();
  return m_cancelled;
}

void ORVMassGenerator::finish() {
  if(!m_output) return;
  // The progress window goes before any box: what follows is the outcome, not the work.
  if(m_progress == m_ownProgress.get()) m_progress = nullptr;
  m_ownProgress.reset();
  // The output is closed before its failures and counts are read.
  m_output->close();
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  if(!m_output->failed().empty()) {
    ns_ORVMessageBox::error(owner, "Eroare", m_output->failedText());
    return;
  }
  if(m_cancelled) {
    ns_ORVMessageBox::information(owner, "Info",
                                  ORVString::formatted("Exportul a fost întrerupt: au fost scrise %d din %d fișiere.",
                                                       m_output->written(), m_total));
    return;
  }
  // An archive with no entries is reported. A folder export with nothing written goes on to open
  // the folder when asked.
  if(m_output->isArchive() && m_output->written() == 0) {
    ns_ORVMessageBox::information(owner, "Info",
                                  "Nu a fost exportat niciun fișier: selecția nu conține mesaje "
                                  "descărcate.");
    return;
  }
  if(!m_options.openDir) return;
  ORVString error;
  if(!ORVPlatform::openDir(m_destination, &error)) ns_ORVMessageBox::error(owner, "Eroare", error);
}

ORVPdfMassGenerator::ORVPdfMassGenerator() : ORVMassGenerator(kSetup, ".pdf") {}

ORVString ORVPdfMassGenerator::fileBytes(const ORVString&, const ubl::Invoice& invoice, uint64_t uploadIndex,
                                         const ORVString& date, const ORVString& time) {
  // The upload record is built from the index as text and from the date and time passed to add().
  const ORVSpvDocument::Upload upload{ORVString::formatted("%llu", static_cast<unsigned long long>(uploadIndex)), date,
                                      time};
  ORVString pdf;
  // The PDF is written from the layout that layOut returns for the invoice, with an empty third
  // argument.
  ORVSpvDocument::layOut(invoice, upload, ORVString())->savePdfToBuffer(pdf);
  return pdf;
}

ORVZipMassGenerator::ORVZipMassGenerator() : ORVMassGenerator(kSetup, ".zip") {}

ORVString ORVZipMassGenerator::fileBytes(const ORVString& archive, const ubl::Invoice&, uint64_t, const ORVString&,
                                         const ORVString&) {
  // The cached archive is written unchanged. The parsed invoice served only to build the file
  // name.
  return archive;
}
