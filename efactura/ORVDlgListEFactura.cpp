// List of transmitted e-invoices: the authority's message list joined with the local invoices
// (ORVEFactura::listTransmitted), its verdicts written to the invoices and handed to the caller.
// Every request runs under the wait cursor, which ends before any box opens. A signed archive
// is written under a temporary name beside the chosen file and renamed only when complete.
// Transport failures of the list request (code 1) get the same time-out and "from the peer"
// reactions as those of an upload, so a user behind a dead network reads why.
#include "efactura/ORVDlgListEFactura.h"

#include "core/ORVException_old.h"
#include "widgets/ORVProgressDialog.h"
#include "widgets/ORVWaitCursor.h"
#include "core/ORVStringList.h"
#include "core/platform/ORVFileCopy.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "efactura/ORVEFactura.h"
#include "efactura/ORVEFacturaImages.h"
#include "efactura/ORVEFacturaListPanel.h"
#include "efactura/ORVEFacturaMessage.h"
#include "efactura/ORVSpvAutorizare.h"
#include "models/ORVModelFactura.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVFileDialog.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"

#include <algorithm>
#include <cerrno>

namespace {

// Message types as the list gives them (lower case).
const char kTypeValidated[] = "factura trimisa";
// Only this type and kTypeValidated get an action button and their own icon; any other type, such
// as the "încă nu s-a procesat" that listTransmitted gives to invoices not yet answered, gets the
// pending icon and no button.
const char kTypeRejected[] = "erori factura";

// Positions of the texts in a row's second list.
enum Extra { kDetails, kArchiveName, kDownloadId, kType, kUploadIndex, kExtraCount };

// The request for a screenshot that ends the texts about the authority's service.
ORVString supportLine() {
  // Ends in two newlines, so callers append the error message straight after it.
  return ORVString("Vă rugăm să transmiteți o captură de ecran cu eroarea de mai jos la ") +
         ORVServicii::supportAddress() + "\n\n";
}

// A rule of n dashes: 50 under each details heading, 100 between two errors.
ORVString dashes(int n) {
  return ORVString(std::string(static_cast<size_t>(n), '-'));
}

// Asks to authorise the program for the SPV and opens the dialog on "&Da".
void askAuthorisation(const char *zText) {
  // Declining changes nothing, and authorising does not reload the list, so the user reloads by
  // hand afterwards.
  if(ns_ORVMessageBox::question(ns_ORVMessageBox::mainOwner(), "Autorizare", zText, true)) ORVSpvAutorizare::run();
}

} // namespace

// The dialog lives only for this call, and the caller's vectors are filled by each reload that
// succeeds during it.
void showEFacturaList(std::vector<int64_t>& validated, std::vector<int64_t>& rejected) {
  ORVDlgListEFactura dialog(validated, rejected);
  // The size is at most 1400 by 700, else 90% of the screen width and 70% of its height; a
  // 1366x768 screen gives 1229x537.
  FX::FXWindow *root = dialog.getApp()->getRootWindow();
  dialog.resize(std::min(1400, static_cast<int>(0.9 * root->getWidth())),
                std::min(700, static_cast<int>(0.7 * root->getHeight())));
  // reload(true) first restores the saved period. When that first load fails or is cancelled, the
  // dialog never opens; a failure has already been shown over the main window.
  if(dialog.reload(true)) dialog.execute(FX::PLACEMENT_SCREEN);
}

ORVDlgListEFactura::ORVDlgListEFactura(std::vector<int64_t>& validatedList, std::vector<int64_t>& rejectedList)
    : ORVDialogBox(nullptr, "Lista eFacturi transmise", nullptr,
                   FX::FXuint(FX::DECOR_TITLE) | FX::DECOR_BORDER | FX::DECOR_MENU | FX::DECOR_MAXIMIZE |
                       FX::DECOR_CLOSE | FX::DECOR_RESIZE),
      validated(validatedList), rejected(rejectedList) {
  panel = std::make_unique<ORVEFacturaListPanel>(contentFrame);
  // The icons are built against the list's background colour, so their transparent parts match the
  // rows.
  const FX::FXColor back = panel->list->window()->getBackColor();
  validatedIcon = ORVIcon::fromPng(getApp(), g_imgEFacturaValidata, back);
  rejectedIcon = ORVIcon::fromPng(getApp(), g_imgEFacturaRespinsa, back);
  pendingIcon = ORVIcon::fromPng(getApp(), g_imgEFacturaInAsteptare, back);
  // Each icon is realised here, before any row can draw it.
  for(ORVIcon::Ptr *icon : {&validatedIcon, &rejectedIcon, &pendingIcon})
    (*icon)->create();

  panel->reloadButton->onClick = [this](ORVToolButton *) { reload(false); };
  daysCombo = panel->toolbar->addComboBox("Număr zile:", 4);
  daysCombo->setComboStyle(FX::COMBOBOX_STATIC);
  daysCombo->setNumVisible(10);
  // The items are 1 to 60 in order, so an item's index is always days - 1; for example, 30 days is
  // item 29.
  for(int n = 1; n <= 60; n++)
    daysCombo->appendItem(ORVString::formatted("%d", n));
  daysCombo->setCurrentItem(days - 1, false);
  // Changing the period reloads without reading the settings, so the choice holds until
  // afterExecute stores it.
  daysCombo->onChange = [this](const ORVString& text) {
    days = text.toInt();
    reload(false);
  };
  panel->list->onSelect = [this](ORVListIface::Item& row) { displayInfo(row); };
}

ORVDlgListEFactura::~ORVDlgListEFactura() = default;

// During the first load the dialog is not shown yet, so boxes go over the main window instead.
FX::FXWindow *ORVDlgListEFactura::errorOwner() {
  return shown() ? static_cast<FX::FXWindow *>(this) : ns_ORVMessageBox::mainOwner();
}

bool ORVDlgListEFactura::reload(bool readSettings) {
  if(readSettings) {
    days = ORVSettings::read(kSection, "num_days", "30").toInt();
    // A stored period outside 1 to 60, such as 90, falls back to 30 before the combo is set.
    if(days < 1 || days > 60) days = 30;
    daysCombo->setCurrentItem(days - 1, false);
  }
  try {
    // The list is cleared before the request, so a failed load leaves it empty rather than showing
    // the old rows.
    panel->list->clear();
    std::vector<ORVEFacturaMessage> messages;
    {
      // The scope ends the wait cursor as soon as the request returns, before the rows are built
      // or the catch shows a box.
      ORVWaitCursor wait;
      messages = ORVEFactura::listTransmitted(days, false, pageProgress());
    }
    for(const ORVEFacturaMessage& m : messages) {
      // The upload index text is converted to a 64-bit integer. Earlier loads' entries stay in the
      // caller's vectors, and this load appends to them.
      if(m.type == ORVString(kTypeValidated)) validated.push_back(m.uploadIndex.toLongLong());
      if(m.type == ORVString(kTypeRejected)) rejected.push_back(m.uploadIndex.toLongLong());
      panel->list->append(rowOf(m));
    }
    panel->countLabel->setText(ORVString::formatted("Nr. eFacturi transmise în ultimele %d de zile: %d", days,
                                                    static_cast<int>(messages.size())));
    if(messages.empty())
      panel->detailsText->setSilent(ORVString());
    else
      panel->list->select(0); // the first row, shown through displayInfo
    // The verdicts are written to the invoices: -1 for the rejected indexes first, then 1 for the
    // validated ones.
    ORVWaitCursor wait;
    ORVModelFactura::setStatusEFactura(rejected, -1);
    ORVModelFactura::setStatusEFactura(validated, 1);
  }
  catch(const ORVException_old& e) {
    // The progress dialog is closed on failure as well, so it does not stay over the error box.
    m_progress.reset();
    // A cancelled list keeps nothing and needs no box: the user asked for it.
    if(e.message != ORVString(ORVEFactura::kListCancelled)) showLoadFailure(errorOwner(), e);
    // Returning false tells showEFacturaList not to run the dialog.
    return false;
  }
  m_progress.reset();
  return true;
}

ORVEFactura::PageCallback ORVDlgListEFactura::pageProgress() {
  // Returning false cancels the list: fetchList then throws kListCancelled, which reload leaves
  // without a box.
  return [this](int page, int pageCount) {
    // One page comes at once; a longer list shows how far it is and can be cancelled.
    if(pageCount < 2) return true;
    // The progress dialog is created on the first page of a list with two or more pages, so a
    // one-page list never shows it. It stays in m_progress until reload resets it.
    if(!m_progress) {
      m_progress = std::make_unique<ORVProgressDialog>(getApp(), "Lista eFacturi transmise",
                                                       "Se citeşte lista de mesaje de la ANAF...", true);
      m_progress->start();
    }
    m_progress->setProgress(page, pageCount, "pagina ");
    // This is polled once per page, so a cancel takes effect after the current page has arrived.
    return !m_progress->cancelled();
  };
}

void ORVDlgListEFactura::showLoadFailure(FX::FXWindow *owner, const ORVException_old& e) {
  // accessToken throws this text when no token is stored.
  if(e.message == ORVString("NO_ACCESS_TOKEN")) {
    askAuthorisation("Nu ați autorizat Orvanta pentru accesul la SPV.\nDoriți să autorizați acum?");
    return;
  }
  // classifyCommon throws this text on status 401 or 403.
  if(e.message == ORVString("FORBIDDEN")) {
    askAuthorisation("Codul de autorizare este greșit sau a expirat.\nDoriți să re-autorizați acum?");
    return;
  }
  // The HTTP client's transport failures (1 for a GET, 2 for a POST) name libcurl's error in
  // their location.
  if(e.code == 1 || e.code == 2) {
    // The location is lowered first, so the matches below ignore case.
    ORVString where(e.where);
    where.makeLower();
    if(where.indexOf("timeout") >= 0) {
      ns_ORVMessageBox::error(owner, "Eroare", "Serverul ANAF nu răspunde. Încercați mai târziu.");
      return;
    }
    // A connection ended by the server is treated as a refused token, and re-authorisation is
    // offered.
    if(where.indexOf("from the peer") >= 0) {
      askAuthorisation("Probabil codul de autorizare este greșit sau a expirat.\nDoriți să re-autorizați acum?");
      return;
    }
  }
  // Every branch except "ANAF" puts this newline and the support request before the message. An
  // unknown location gets only this prefix and the message.
  const ORVString s = ORVString("\n") + supportLine();
  ORVString text;
  // "SQL" comes from listTransmitted's database join, and "JSON" and "HTTP" from the request. The
  // "ANAF" text is the service's own message, shown without asking for a screenshot.
  if(e.where == ORVString("JSON"))
    text = ORVString("Nu s-a putut procesa răspunsul de la ANAF.") + s + e.message;
  else if(e.where == ORVString("HTTP"))
    text = ORVString("Eroare acces API eFactura.") + s + e.message;
  else if(e.where == ORVString("SQL"))
    text = ORVString("Nu s-a putut corela lista de mesaje de la ANAF cu baza de date.") + s + e.message;
  else if(e.where == ORVString("ANAF"))
    text = ORVString("Mesaj primit de la ANAF:\n") + e.message;
  else
    text = s + e.message;
  ns_ORVMessageBox::error(owner, "Eroare", text);
}

ORVListIface::Item ORVDlgListEFactura::rowOf(const ORVEFacturaMessage& m) const {
  ORVListIface::Item row;
  // Type texts are compared exactly. The list gives them in lower case, and the constants match
  // that.
  const bool isValidated = m.type == ORVString(kTypeValidated);
  row.icon =
      isValidated ? validatedIcon.get() : (m.type == ORVString(kTypeRejected) ? rejectedIcon.get() : pendingIcon.get());
  // Five columns: the upload index with its date, series-number with the invoice date, the buyer,
  // the total, and the state. Only a validated invoice gets the short word; any other type shows
  // as it came.
  row.columns = {
      m.uploadIndex + " / " + m.date.toDisplayDate('-'),
      m.invoiceSeries + "-" + m.invoiceNumber + " / " + m.invoiceDate,
      m.buyerName,
      m.invoiceTotal,
      isValidated ? ORVString("validată") : m.type,
  };
  // Sizing to kExtraCount lets displayInfo's size check pass and the Extra positions index safely.
  row.extra.resize(kExtraCount);
  row.extra[kDetails] = detailsOf(m);
  row.extra[kArchiveName] = archiveNameOf(m);
  row.extra[kDownloadId] = m.downloadId;
  row.extra[kType] = m.type;
  row.extra[kUploadIndex] = m.uploadIndex;
  return row;
}

ORVString ORVDlgListEFactura::detailsOf(const ORVEFacturaMessage& m) {
  const ORVString line = dashes(50) + "\n";
  ORVString text("Detalii factura:\n");
  text.append(line);
  text.append("Beneficiar: " + m.buyerName + "\n");
  text.append("CIF: " + m.buyerCif + "\n");
  text.append("Factura: " + m.invoiceSeries + "-" + m.invoiceNumber + " / " + m.invoiceDate + "\n");
  text.append("Valoare: " + m.invoiceTotal + "\n");
  text.append("\nDetalii eFactura:\n");
  text.append(line);
  text.append("Index încărcare: " + m.uploadIndex + "\n");
  // The date is shown with '-' separators, followed by the time. For a pending invoice,
  // listTransmitted takes that time from characters 11 to 15 of the stored timestamp.
  text.append("Transmis la: " + m.date.toDisplayDate('-') + " " + m.time + "\n");
  text.append("Status: " + m.type + "\n");
  text.append("\n");
  text.append(m.details);
  return text;
}

ORVString ORVDlgListEFactura::archiveNameOf(const ORVEFacturaMessage& m) {
  ORVString invoiceDate(m.invoiceDate);
  // Dashes are removed from the date, so dd-mm-yyyy becomes ddmmyyyy in the name.
  invoiceDate.replace("-", "");
  const ORVString name = "eFactura-" + m.uploadIndex + "-" + m.invoiceSeries + "-" + m.invoiceNumber + "-" +
                         invoiceDate + "-" + m.buyerName;
  return name.toFileName() + ".zip";
}

void ORVDlgListEFactura::displayInfo(ORVListIface::Item& row) {
  // A row without all five extra texts is ignored.
  if(row.extra.size() < kExtraCount) return;
  panel->detailsText->setSilent(row.extra[kDetails]);
  const ORVString& type = row.extra[kType];
  // Each handler holds a copy of the row, so it keeps its download id and upload index after the
  // list is cleared by a reload.
  const ORVListIface::Item shown = row;
  if(type == ORVString(kTypeValidated)) {
    panel->actionButton->setText("Descarcă eFactura semnată");
    panel->actionButton->onClick = [this, shown] { saveSigned(shown); };
    panel->actionRow->show();
  }
  else if(type == ORVString(kTypeRejected)) {
    panel->actionButton->setText("Vizualizează erori eFactură");
    panel->actionButton->onClick = [this, shown] { showErrors(shown); };
    panel->actionRow->show();
  }
  else
    panel->actionRow->hide();
  // Showing or hiding the action row changes the panel's layout, which is laid out again here.
  panel->actionRow->getParent()->recalc();
}

// Callers treat the empty text as "failed, already shown". The wait cursor ends with the try
// block, before the error box opens.
ORVString ORVDlgListEFactura::downloadSigned(FX::FXWindow *owner, const ORVString& downloadId) {
  try {
    ORVWaitCursor wait;
    return ORVEFactura::download(downloadId, false);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(owner, "Eroare",
                            ORVString("Nu s-a putut descărca eFactura de la ANAF.\n") + supportLine() + e.message);
    return ORVString();
  }
}

void ORVDlgListEFactura::saveSigned(const ORVListIface::Item& row) {
  const ORVString archive = downloadSigned(this, row.extra[kDownloadId]);
  if(archive.length() == 0) return;
  // The proposed path is the last save folder joined with the row's archive name.
  ORVString proposal = savePath + "/" + row.extra[kArchiveName];
  ORVString chosen;
  // The loop ends when the user cancels (empty name), picks a file that does not exist, or agrees
  // to overwrite. After a refusal, the chosen path is proposed again.
  for(;;) {
    chosen = ORVFileDialog::getSaveFileName(this, "Salvare eFactura semnată", proposal, "Arhivă ZIP (*.zip)");
    if(chosen.length() == 0) return;
    // The folder is remembered even if the save is later refused or fails, so the next dialog
    // opens there.
    savePath = ORVFileCopy::folderOf(chosen);
    if(!ORVFileCopy::exists(chosen)) break;
    const ORVString question =
        ORVString("Fişierul \"") + ORVFileCopy::fileName(chosen) + "\" există deja.\nDoriţi să-l suprascriem?";
    if(ns_ORVMessageBox::question(this, "Atenție", question, false)) break;
    proposal = chosen;
  }
  // The result is 0 on success or an errno value. The file gets mode 0644.
  const int rc = ORVFileCopy::writeReplacing(archive, chosen, 0644);
  if(rc == 0) return;
  ORVString text("Nu s-a putut salva eFactura semnată.\n");
  // ENOENT and EACCES have their own texts; any other code is described by the platform's error
  // text.
  if(rc == ENOENT)
    text.append("Directorul pe care l-aţi ales pentru salvarea arhivei ZIP nu există.");
  else if(rc == EACCES)
    text.append("Orvanta nu are drepturi de scriere în directorul \"" + savePath + "\"");
  else
    text.append(ORVPlatform::errorText(rc, ORVString()));
  ns_ORVMessageBox::error(this, "Eroare salvare", text);
}

void ORVDlgListEFactura::showErrors(const ORVListIface::Item& row) {
  const ORVString archive = downloadSigned(this, row.extra[kDownloadId]);
  if(archive.length() == 0) return;
  ORVStringList errors;
  try {
    // The archive is read for the errors that belong to this row's upload index.
    errors = ORVEFactura::readErrorArchive(archive, row.extra[kUploadIndex]);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(this, "Problemă",
                            ORVString("Nu s-a putut procesa documentul XML cu erori primit de la ANAF.\n") +
                                supportLine() + e.where + ": " + e.message);
    return;
  }
  ORVString text;
  // A separator goes between errors but not before the first one; with no errors the box is empty.
  const ORVString separator = "\n" + dashes(100) + "\n";
  for(int i = 0; i < errors.count(); i++) {
    if(i > 0) text.append(separator);
    text.append(errors.at(i));
  }
  ns_ORVMessageBox::information(this, "Descriere erori eFactură", text);
}

void ORVDlgListEFactura::beforeExecute() {
  // The defaults are a split of 400 and empty column widths.
  panel->splitter->setSplit(1, ORVSettings::read(kSection, "splitter1", "400").toInt());
  panel->list->restoreColumnWidths(ORVSettings::read(kSection, "list", ORVString()));
  savePath = ORVSettings::read(kSection, "save_path", ORVPlatform::homeDir());
}

void ORVDlgListEFactura::afterExecute() {
  // The period is stored as last chosen, even when the last load failed.
  ORVSettings::write(kSection, "num_days", ORVString::formatted("%d", days));
  ORVSettings::write(kSection, "splitter1", ORVString::formatted("%d", panel->splitter->getSplit(1)));
  ORVSettings::write(kSection, "list", panel->list->saveColumnWidths());
  ORVSettings::write(kSection, "save_path", savePath);
}
