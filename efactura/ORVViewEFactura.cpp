// The e-Factura message view: its construction, the filter form, the message list with its
// sort mark and count, and the list load from the message cache.
#include "efactura/ORVViewEFactura.h"

#include "core/ORVDateTime.h"
#include "core/ORVDecimal.h"
#include "core/ORVException_old.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVTextView.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Used by restoreLayout as the splitter position when the settings hold no "SzSplitter" entry yet.
constexpr int kDefaultSplit = 700;
// The zoom lives only in the settings section kPreviewSection. zoomIn and zoomOut read it, falling
// back to 1.8 when absent, move it by kZoomStep, and store it only while it stays within kZoomMin
// and kZoomMax.
constexpr double kDefaultZoom = 1.8;
constexpr double kZoomStep = 0.2;
constexpr double kZoomMin = 0.2;
constexpr double kZoomMax = 3.0;

// Seven columns in the order of enum Column. setColumns receives kColumnCount as their number, so
// this table and the enum must grow together.
const ORVList::ColumnDef kColumns[] = {
    {"Index\tIndex încarcare", 60, ORVList::JustifyCenter},
    {"Data / ora", 90, ORVList::JustifyCenter},
    {"Emitent", 240, ORVList::JustifyLeft},
    {"Beneficiar", 240, ORVList::JustifyLeft},
    {"Nr. factura ", 120, ORVList::JustifyLeft},
    {"Data factura", 90, ORVList::JustifyCenter},
    {"Suma", 60, ORVList::JustifyRight},
};

// Pairs a stored message type with the short code shown in the list and kept in extra[kTypeCode].
struct TypeCode {
  const char *zType;
  const char *zCode;
};
// The type texts must match the cache's stored values exactly, since typeCode compares whole
// strings.
const TypeCode kTypeCodes[] = {
    {"factura trimisa", "T"},
    {"factura primita", "P"},
    {"erori factura", "E"},
    {"mesaj cumparator primit", "MP"},
    {"mesaj cumparator transmis", "MT"},
};

// PRId64 prints the signed 64-bit value; 32 bytes hold the longest one, 20 characters with the
// sign, plus the terminator.
ORVString decimalText(int64_t n) {
  char buf[32];
  snprintf(buf, sizeof buf, "%" PRId64, n);
  return ORVString(buf);
}

// A party column: the name, else the fiscal code unless it is 0.
ORVString partyText(const ORVString& name, int64_t cif) {
  // With the name "ACME" it returns "ACME". With an empty name and cif 12345 it returns "12345".
  // With an empty name and cif 0 it returns an empty text.
  if(name.length() > 0) return name;
  return cif != 0 ? decimalText(cif) : ORVString();
}

// Needs a live FXApp instance, because every registry access goes through FXApp::instance().
FX::FXRegistry& registry() {
  return FX::FXApp::instance()->reg();
}

} // namespace

// Both zoom buttons send SEL_COMMAND to this view, and onCmdZoom tells them apart by the
// selector's ID.
FXDEFMAP(ORVViewEFactura)
ORVViewEFacturaMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVViewEFactura::ID_ZOOM_OUT, ORVViewEFactura::onCmdZoom),
    FXMAPFUNC(FX::SEL_COMMAND, ORVViewEFactura::ID_ZOOM_IN, ORVViewEFactura::onCmdZoom),
};
FXIMPLEMENT(ORVViewEFactura, ORVViewBase, ORVViewEFacturaMap, ARRAYNUMBER(ORVViewEFacturaMap))

// ---- Rows ------------------------------------------------------------------------------------

ORVString ORVViewEFactura::typeCode(const ORVString& messageType) {
  // Linear scan; the first matching type wins, and an unknown type leaves the code column with
  // just the index.
  for(const TypeCode& t : kTypeCodes)
    if(messageType == t.zType) return ORVString(t.zCode);
  return ORVString();
}

// The integer is taken as a decimal with two places, so 123456 becomes 1234.56 before formatting.
ORVString ORVViewEFactura::valueText(int64_t hundredths) {
  ORVDecimal value;
  value.setScaled(hundredths, 2);
  return value.toString(2, false, true, true);
}

ORVListIface::Item ORVViewEFactura::rowOf(const ORVModelCacheMesajeEFactura::Entry& e) {
  ORVListIface::Item row;
  // Keeps only the low 32 bits of the upload index as the row id, so 4294967297 gives id 1. The
  // full index is kept as text in extra[kUploadIndex].
  row.id = static_cast<int32_t>(static_cast<uint32_t>(e.index_incarcare));
  const ORVString code = typeCode(e.tip_mesaj);
  const ORVString value = valueText(e.valoare_factura);
  // Only invoice dates of 10 or 8 characters are converted for display; any other length leaves
  // the date column empty.
  const int dateLength = e.data_factura.length();
  // The index column puts the type code before the number with four spaces, so "T    123", or "
  // 123" when the type is unknown.
  row.columns = {
      code + "    " + decimalText(e.index_incarcare),
      e.data_transmitere_anaf.toDisplayDate('-') + " " + e.ora_transmitere_anaf.left(5),
      partyText(e.denumire_emitent, e.cif_emitent),
      partyText(e.denumire_beneficiar, e.cif_beneficiar),
      e.nr_factura,
      dateLength == 10 || dateLength == 8 ? e.data_factura.toDisplayDate('-') : ORVString(),
      value,
  };
  // Thirteen texts in the order of enum Extra; other code reads them by those positions, so this
  // order and the enum must change together.
  row.extra = {
      decimalText(e.id),
      decimalText(e.index_incarcare),
      decimalText(e.index_descarcare),
      e.data_transmitere_anaf,
      e.ora_transmitere_anaf,
      code,
      decimalText(e.cif_emitent),
      e.denumire_emitent,
      decimalText(e.cif_beneficiar),
      e.denumire_beneficiar,
      e.nr_factura,
      e.data_factura,
      value,
  };
  return row;
}

// ---- Construction ----------------------------------------------------------------------------

ORVViewEFactura::ORVViewEFactura(FX::FXComposite *parent) : ORVViewBase(parent) {
  // The left pane holds the list toolbar and listFrame, and the right pane the document toolbar
  // and the tabs.
  splitter = new FX::FXSplitter(this, FX::FXuint(FX::SPLITTER_HORIZONTAL) | FX::SPLITTER_TRACKING | FX::LAYOUT_FILL_X |
                                          FX::LAYOUT_FILL_Y);
  const FX::FXuint fill = FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_Y;
  auto *left = new FX::FXVerticalFrame(splitter, fill, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *right = new FX::FXVerticalFrame(splitter, fill, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  mainToolbar = new ORVToolbar(left);
  documentToolbar = new ORVToolbar(right);
  listFrame = new FX::FXVerticalFrame(left, FX::FXuint(FX::FRAME_SUNKEN) | fill, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Order matters: the filter form, list and status line stack in listFrame in call order. All
  // buttons must exist before loadList, which enables and disables them and reads every filter
  // field.
  createMainToolbar();
  createFilterForm();
  createMainList();
  createStatusLine();
  createDocumentToolbar();
  createDocumentForm(right);
  loadList();
}

ORVViewEFactura::~ORVViewEFactura() = default;

const char *ORVViewEFactura::kind() const {
  return kSection;
}

void ORVViewEFactura::createMainToolbar() {
  mainToolbar->addCaption("SPV - lista mesaje eFactura");
  downloadListButton = mainToolbar->addButton("Descarcă lista de mesaje", g_iconReload,
                                              [this](ORVToolButton *) { downloadMessageList(); });
  generatePdfsButton = mainToolbar->addButton("Generează PDF-urile pentru selecția curentă", g_iconGeneratePdfs,
                                              [this](ORVToolButton *) { generatePdfs(); });
  generateZipsButton = mainToolbar->addButton("Exportă ZIP-urile pentru selecția curentă", g_iconExportZips,
                                              [this](ORVToolButton *) { generateZips(); });
  exportXlsButton = mainToolbar->addButton("Exportă borderou XLS pentru selecția curentă", g_iconExportXls,
                                           [this](ORVToolButton *) { exportXls(); });
}

void ORVViewEFactura::createFilterForm() {
  // Changing the date interval reloads the list at once.
  auto *form = new ORVForm(listFrame, 0, 1);
  periodFilter = form->addDateInterval([this](const ORVString&, const ORVString&) { loadList(); });

  form->beginRow(0);
  form->addLabel("Tip mesaj:");
  // loadList passes the selected position, not the text, as filter.type, so the cache search
  // depends on these five items keeping their order; item 0 "*" is the starting choice.
  typeCombo = form->addComboBox("*\nfactura trimisă\nfactura primită\nerori factură\nmesaje");
  typeCombo->setCurrentItem(0);
  typeCombo->onSelect = [this](int) { loadList(); };
  form->addLabel("Caută index de încărcare:");
  uploadIndexField = form->addTextField(20, false);
  form->endRow();

  form->addSection(3, "Caută factură după:");
  form->addLabel("Număr:");
  invoiceNumberField = form->addTextField(20, false);
  form->addLabel("Dată:");
  invoiceDateField = form->addTextField(15, false);
  form->addLabel("Valoare:");
  invoiceValueField = form->addTextField(15, false);

  form->addSection(3, "Caută după emitent sau beneficiar (CIF sau denumire parțială):");
  partnerField = form->addAutoTextField(0, nullptr, 0);
  partnerField->setLayoutHints(partnerField->getLayoutHints() | FX::LAYOUT_FILL_X);

  // Typing alone does not search; Enter in any of these fields reloads the list.
  for(ORVTextField *field : {uploadIndexField, invoiceNumberField, invoiceDateField, invoiceValueField})
    field->onEnter = [this](const ORVString&) { loadList(); };
  partnerField->onEnter = [this](const ORVString&) { loadList(); };
}

void ORVViewEFactura::createMainList() {
  // While loadList fills the list, m_loading stops selections from opening messages, so each load
  // opens at most the first row, explicitly.
  messageList = new ORVList(listFrame, [this](ORVListIface::Item& row) {
    if(!m_loading) openMessage(row, false);
  });
  messageList->setColumns(kColumns, kColumnCount);
  // The stored sort mark defaults to column 1, direction 1. A stored column outside 0 to 6 is
  // ignored, and the list keeps its own mark.
  const int column = registry().readIntEntry(kSection, "SortColumn", 1);
  const int direction = registry().readIntEntry(kSection, "SortDirection", 1);
  if(0 <= column && column < kColumnCount) messageList->setSortIndicator(column, direction);
  // The new sort is saved first, then loadList reads it back from the list's indicator to order
  // the cache search.
  messageList->onSort = [this](int sortColumn, int sortDirection) {
    registry().writeIntEntry(kSection, "SortColumn", sortColumn);
    registry().writeIntEntry(kSection, "SortDirection", sortDirection);
    loadList();
  };
}

void ORVViewEFactura::createStatusLine() {
  auto *line =
      new FX::FXHorizontalFrame(listFrame, FX::FXuint(FX::FRAME_RAISED) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4);
  new ORVLabel(line, "Înregistrări găsite:");
  // Read-only, with the line's background, so the count looks like a label.
  countField = new ORVTextField(line, 8, nullptr, 0, FX::FXuint(FX::TEXTFIELD_READONLY) | FX::FRAME_SUNKEN);
  countField->setBackColor(line->getBackColor());
}

void ORVViewEFactura::createDocumentToolbar() {
  // Acts only when a row is current, forcing a new download of that message instead of the cached
  // one.
  redownloadButton =
      documentToolbar->addButton("Forțează re-descărcarea facturii din SPV", g_iconReload, [this](ORVToolButton *) {
        if(messageList->current() >= 0) openMessage(messageList->item(-1), true);
      });
  printButton = documentToolbar->addButton("Tipărește eFactura", g_iconPrint, [this](ORVToolButton *) { print(); });
  exportPdfButton = documentToolbar->addButton("Exportă eFactura în format PDF", g_iconExportPdf,
                                               [this](ORVToolButton *) { exportPdf(); });
  exportZipButton = documentToolbar->addButton("Exportă eFactura în format XML/ZIP", g_iconExportXml,
                                               [this](ORVToolButton *) { exportZip(); });
  // openArchive is empty during construction, so the four document buttons start disabled.
  updateDocumentToolbar();
}

void ORVViewEFactura::createDocumentForm(FX::FXVerticalFrame *pane) {
  const FX::FXuint fill = FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_Y;
  // Each tab item takes the next child of the tab book as its page: the switcher, extractedFrame,
  // then xmlFrame.
  auto *tabs = new FX::FXTabBook(pane, nullptr, 0, FX::FXuint(FX::TABBOOK_NORMAL) | fill);

  new FX::FXTabItem(tabs, "Previzualizare");
  // Page 0 is previewFrame with the image and zoom buttons; page 1 is textFrame, which
  // showPreviewText selects.
  previewSwitcher = new FX::FXSwitcher(tabs, FX::FXuint(FX::FRAME_RAISED) | fill, 0, 0, 0, 0, 4, 4, 4, 4);
  previewFrame = new FX::FXPacker(previewSwitcher, FX::FXuint(FX::FRAME_RAISED) | fill, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  createPreviewImage(previewFrame);
  // Created after the image, so that they stay above it at the frame's corner.
  auto *zoom = new FX::FXHorizontalFrame(previewFrame, FX::FXuint(FX::LAYOUT_FIX_X) | FX::LAYOUT_FIX_Y, 10, 10, 0, 0, 0,
                                         0, 0, 0, 2, 0);
  const FX::FXuint buttonStyle = FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED;
  // Both buttons target this view with their own IDs, routed through the message map to onCmdZoom.
  zoomOutButton = new FX::FXButton(zoom, " - \tMicșorează", nullptr, this, ID_ZOOM_OUT, buttonStyle);
  zoomInButton = new FX::FXButton(zoom, " + \tMărește", nullptr, this, ID_ZOOM_IN, buttonStyle);
  auto *textFrame = new FX::FXVerticalFrame(previewSwitcher, fill, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  previewText = new ORVTextView(textFrame);

  new FX::FXTabItem(tabs, "Afișare text extras din XML");
  auto *extractedFrame = new FX::FXVerticalFrame(tabs, FX::FXuint(FX::FRAME_RAISED) | fill);
  extractedText = new ORVTextView(extractedFrame);

  new FX::FXTabItem(tabs, "Afișare structură XML");
  auto *xmlFrame = new FX::FXVerticalFrame(tabs, FX::FXuint(FX::FRAME_RAISED) | fill);
  xmlStructureText = new ORVTextView(xmlFrame);
}

// ---- Layout ----------------------------------------------------------------------------------

void ORVViewEFactura::restoreLayout() {
  // An empty stored width list is handed to restoreColumnWidths when none was saved.
  splitter->setSplit(0, registry().readIntEntry(kSection, "SzSplitter", kDefaultSplit));
  messageList->restoreColumnWidths(registry().readStringEntry(kSection, "SzList", ""));
}

void ORVViewEFactura::saveLayout() {
  registry().writeIntEntry(kSection, "SzSplitter", splitter->getSplit(0));
  registry().writeStringEntry(kSection, "SzList", messageList->saveColumnWidths().text());
}

// Returns 1, handled, without doing anything.
long ORVViewEFactura::reload(FX::FXObject *, FX::FXSelector, void *) {
  return 1;
}

// ---- List ------------------------------------------------------------------------------------

void ORVViewEFactura::loadList() {
  // Emptying openArchive first makes updateDocumentToolbar disable the document buttons before the
  // search runs.
  openArchive.clear();
  updateDocumentToolbar();
  clearDocument();
  messageList->clear();

  ORVModelCacheMesajeEFactura::Filter filter;
  filter.dateFrom = periodFilter->dateFrom();
  filter.dateTo = periodFilter->dateTo();
  filter.type = typeCombo->getCurrentItem();
  filter.uploadIndex = uploadIndexField->get();
  filter.partner = partnerField->get();
  filter.invoiceNumber = invoiceNumberField->get();
  // The typed date is normalized and the value parsed as a decimal before they reach the cache
  // filter.
  filter.invoiceDate = ORVDateTime::normalizeDate(invoiceDateField->get());
  filter.invoiceValue = ORVDecimal(invoiceValueField->get());
  ORVModelCacheMesajeEFactura::Sort sort;
  messageList->getSortIndicator(sort.column, sort.direction);

  std::vector<ORVModelCacheMesajeEFactura::Entry> entries;
  // When the search throws, entries stays empty, so after the message the list shows no rows and
  // the count shows 0.
  try {
    entries = ORVModelCacheMesajeEFactura::search(filter, sort);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare",
                            "Nu s-a putut obține lista de mesaje eFactura din cache.\n\nEroare internă:\n" + e.message);
  }
  m_loading = true;
  for(const auto& entry : entries)
    messageList->append(rowOf(entry));
  if(messageList->count() > 0) messageList->select(0);
  m_loading = false;
  countField->set(decimalText(messageList->count()));
  updateSelectionButtons();
  if(messageList->count() > 0) {
    ORVListIface::Item& first = messageList->item(0);
    // A first row whose upload index text is "0" is left unopened; decimalText writes index 0 as
    // exactly "0".
    if(first.extra[kUploadIndex] != "0") openMessage(first, false);
  }
}

void ORVViewEFactura::updateDocumentToolbar() {
  // A non-empty archive is the only sign that a message is open.
  const bool open = openArchive.length() > 0;
  for(ORVToolButton *button : {redownloadButton, printButton, exportPdfButton, exportZipButton})
    ORVToolButton::setEnabled(button, open);
}

void ORVViewEFactura::updateSelectionButtons() {
  const bool any = messageList->count() > 0;
  for(ORVToolButton *button : {generatePdfsButton, generateZipsButton, exportXlsButton})
    ORVToolButton::setEnabled(button, any);
}

void ORVViewEFactura::showPreviewText(const ORVString& text) {
  // The text page replaces the image page, so printing and PDF or ZIP export are disabled. Only
  // the forced re-download stays available.
  previewSwitcher->setCurrent(1);
  ORVToolButton::setEnabled(redownloadButton, true);
  for(ORVToolButton *button : {printButton, exportPdfButton, exportZipButton})
    ORVToolButton::setEnabled(button, false);
  const ORVString shown = "\n\n" + text;
  // The text is appended after two line breaks rather than replacing what previewText already
  // holds.
  previewText->appendText(shown.text(), shown.length());
}

// ---- Zoom ------------------------------------------------------------------------------------

long ORVViewEFactura::onCmdZoom(FX::FXObject *, FX::FXSelector sel, void *) {
  // FXSELID extracts the button's ID from the selector; anything other than ID_ZOOM_IN zooms out.
  if(FXSELID(sel) == ID_ZOOM_IN)
    zoomIn();
  else
    zoomOut();
  return 1;
}

void ORVViewEFactura::zoomIn() {
  // Starting from the default 1.8, one click stores 2.0 and redraws. A result above 3.0 leaves
  // both the setting and the preview unchanged.
  const double zoom = registry().readRealEntry(kPreviewSection, "Zoom", kDefaultZoom) + kZoomStep;
  if(zoom > kZoomMax) return;
  registry().writeRealEntry(kPreviewSection, "Zoom", zoom);
  renderPreview();
}

void ORVViewEFactura::zoomOut() {
  // Likewise, a result below 0.2 is not stored and the preview is not redrawn.
  const double zoom = registry().readRealEntry(kPreviewSection, "Zoom", kDefaultZoom) - kZoomStep;
  if(zoom < kZoomMin) return;
  registry().writeRealEntry(kPreviewSection, "Zoom", zoom);
  renderPreview();
}
