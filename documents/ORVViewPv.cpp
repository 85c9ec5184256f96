// The warranty-report views. The number of a new report is the insert trigger's, so the
// number field is locked and only a modify unlocks it (with a forced editability walk);
// the counter shown in a new report is what the trigger will give unless another report
// is saved first. The tables and counters are the models' own: the view creates what is
// missing before its first list load, so a database that never had reports still opens.
#include "documents/ORVViewPv.h"

#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "models/ORVModelPvc.h"
#include "models/ORVModelPvi.h"
#include "models/ORVModelSecventa.h"
#include "models/ORVModelSetare.h"
#include "printing/ORVPrnPvDlg.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVLineEdit.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetImages.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

FXIMPLEMENT_ABSTRACT(ORVViewPv, ORVView, nullptr, 0)
FXIMPLEMENT(ORVViewPvc, ORVViewPv, nullptr, 0)
FXIMPLEMENT(ORVViewPvi, ORVViewPv, nullptr, 0)

namespace {

const char kListError[] = "Nu s-a putut încărca lista din motive tehnice.";
const char kRecordError[] = "Nu s-a putut încărca înregistrarea din motive tehnice.";
const char kSaveError[] = "Nu s-a putut salva din motive tehnice.";
const char kOperationError[] = "Operaţiunea nu s-a putut finaliza din motive tehnice.";

void errorBox(const char *text, const ORVException_old& e) {
  ns_ORVMessageBox::exception(nullptr, "Eroare", text, e);
}

} // namespace

// Builds the view toolbar, the filter rows, the list and then the detail form. The print, clone,
// modify and delete buttons are kept in members because writeForm enables and disables them. The
// create, save and cancel buttons are not kept.
ORVViewPv::ORVViewPv(FX::FXComposite *parent, const ORVViewPvTexts& texts)
    : ORVView(parent, false, false), m_texts(&texts) {
  editingMessage = kEditingMessage;
  listToolbar->addCaption(texts.listCaption);
  printButton = viewToolbar->addButton("Tipăreşte procesul-verbal curent", g_iconPrint,
                                       [this](ORVToolButton *) { printDocument(); });
  viewToolbar->addButton(texts.createTip, g_iconNew, [this](ORVToolButton *) { newDocument(); });
  cloneButton = viewToolbar->addButton(texts.cloneTip, g_iconClone, [this](ORVToolButton *) { cloneDocument(); });
  modifyButton = viewToolbar->addButton(texts.modifyTip, g_iconModify, [this](ORVToolButton *) { modifyReport(); });
  deleteButton = viewToolbar->addButton(texts.deleteTip, g_iconDelete, [this](ORVToolButton *) { deleteDocument(); });
  editToolbar->addButton("Salvează", g_iconSave, [this](ORVToolButton *) { saveDocument(); });
  editToolbar->addButton("Renunţă", g_iconDiscard, [this](ORVToolButton *) { cancelEdit(); });
  editCaption = editToolbar->addCaption(texts.newCaption);

  filterForm->beginRow(0);
  filterForm->addLabel("Produs");
  m_filters.push_back(std::unique_ptr<ORVLineEdit>(filterForm->addLineEdit(20)));
  filterForm->addHSeparator(10);
  filterForm->addLabel("Serie");
  m_filters.push_back(std::unique_ptr<ORVLineEdit>(filterForm->addLineEdit(20)));
  filterForm->endRow();
  filterForm->beginRow(0);
  filterForm->addLabel("Beneficiar");
  m_filters.push_back(std::unique_ptr<ORVLineEdit>(filterForm->addLineEdit(0)));
  filterForm->endRow();

  // The column order is number, date, buyer, product and series, the same order in which
  // saveDocument fills a row; the count passed to setColumns must match the array size.
  static const ORVListView::Column kColumns[] = {
      {"Număr", 60, ORVListView::KindCentered},   {"Data", 90, ORVListView::KindCentered},
      {"Beneficiar", 240, ORVListView::KindText}, {"Produs", 160, ORVListView::KindText},
      {"Serie", 100, ORVListView::KindText},
  };
  mainList.setColumns(kColumns, 5);
  // Activating a row loads that row's report into the form through the id stored as its item data.
  mainList.onActivate = [this](int id) { showReport(id); };
  recordCount = mainStatusbar->addCell("Înregistrări găsite:", 6);
  buildForm();
}

ORVViewPv::~ORVViewPv() = default;

// The order of textFields and textAreas fixes the layout of ORVPvReport::texts, so it has to
// follow the member arrays below. For P.V.C., representative, phone and e-mail are fields 0 to 2,
// "Produs" and "Serie" (columns 50 and 30) are 3 and 4, and the three entries with 0 columns
// become areas 5 to 7, matching kPvcTexts.
void ORVViewPv::buildForm() {
  ORVForm *form = detailForm;
  form->addLabel(m_texts->numberLabel);
  form->beginRow(0);
  numberField = form->addTextField(10, true);
  form->addLabel("Data");
  dateField = form->addDateField();
  form->endRow();
  form->addLabel("Beneficiar");
  form->beginRow(0);
  benefField = form->addAutoTextField(50, nullptr, 0);
  form->addFormButton("Caută beneficiarul", g_imgLookup, nullptr, 0);
  form->endRow();
  form->addLabel("Reprezentant");
  textFields.push_back(form->addTextField(50, false));
  form->addLabel("Telefon");
  form->beginRow(0);
  textFields.push_back(form->addTextField(0, false));
  form->addLabel("Email");
  textFields.push_back(form->addTextField(30, false));
  form->endRow();
  // A description entry with columns greater than 0 always joins textFields, even if it is listed
  // after a text area, so every text field comes before every area in the texts vector.
  for(const ORVViewPvTexts::Field& f : m_texts->fields) {
    form->addLabel(f.label);
    if(f.columns > 0)
      textFields.push_back(form->addTextField(f.columns, false));
    else
      textAreas.push_back(form->addTextArea());
  }
}

const char *ORVViewPv::kind() const {
  return m_texts->kind;
}

// The toolbar page, the form's flag and the forced editability walk change before editing is set.
// modifyReport and the save and cancel paths pass force as true, while new and clone pass false.
void ORVViewPv::setMode(bool edit, bool force) {
  toolbarSwitcher->setCurrent(edit ? 1 : 0);
  detailForm->editable = edit;
  ORVForm::setEditable(detailForm, edit, force);
  editing = edit;
}

// Only success is cached. After a failure m_tablesReady stays false, so the next reload tries to
// create the tables again.
bool ORVViewPv::tablesReady() {
  if(m_tablesReady) return true;
  try {
    ORVModelSecventa::createMissingTables();
  }
  catch(const ORVException_old& e) {
    errorBox(kListError, e);
    return false;
  }
  m_tablesReady = true;
  return true;
}

// Each list item's data holds the report id stored as a pointer-sized integer. For an item whose
// data is 57 this returns 57. It returns 0 when there is no list or no current item.
int32_t ORVViewPv::currentRowId() const {
  FX::FXIconList *list = mainList.list();
  const int index = list ? list->getCurrentItem() : -1;
  if(index < 0) return 0;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(list->getItemData(index)));
}

// The list is cleared before loading, so a failed load leaves it empty and nothing is shown. On
// success the first row becomes current and is shown. An empty list leads to showReport(0).
long ORVViewPv::reload(FX::FXObject *, FX::FXSelector, void *) {
  if(!tablesReady()) return 1;
  mainList.clear();
  try {
    loadList();
  }
  catch(const ORVException_old& e) {
    errorBox(kListError, e);
    return 1;
  }
  if(FX::FXIconList *list = mainList.list(); list->getNumItems() > 0) {
    list->setCurrentItem(0);
    list->selectItem(0);
  }
  showReport(currentRowId());
  return 1;
}

// A report that is not yet stored (id 0) blanks the number only for P.V.I. In that case the four
// list-action buttons are also disabled.
void ORVViewPv::writeForm(const ORVPvReport& report) {
  const bool stored = report.id != 0;
  if(m_texts->numberOnlyWhenStored && !stored)
    numberField->setText(FX::FXString::null);
  else
    numberField->setText(ORVString::number(report.nr).text());
  dateField->setValue(report.data.text());
  benefField->setText(report.benef_denumire.text(), false);
  // The index i keeps counting from the fields into the areas. With 8 P.V.C. texts, the fields
  // take 0 to 4 and the areas take 5 to 7. A shorter vector leaves the remaining widgets empty.
  size_t i = 0;
  for(ORVTextField *field : textFields) {
    field->setText(i < report.texts.size() ? report.texts[i].text() : "");
    ++i;
  }
  for(ORVTextArea *area : textAreas) {
    area->setText(i < report.texts.size() ? report.texts[i].text() : "");
    ++i;
  }
  if(m_texts->numberOnlyWhenStored) {
    for(ORVToolButton *button : {printButton, cloneButton, modifyButton, deleteButton}) {
      if(stored)
        button->enable();
      else
        button->disable();
    }
  }
}

// The id comes from currentId, so after new or clone it is 0 and the save inserts. strtol in base
// 10 reads "12abc" as 12 and empty or non-numeric text as 0. Texts are appended as fields, then
// areas, the same order writeForm reads them.
ORVPvReport ORVViewPv::readForm() const {
  ORVPvReport r;
  r.id = currentId;
  r.nr = static_cast<int32_t>(std::strtol(numberField->getText().text(), nullptr, 10));
  r.data = dateField->getValue().text();
  r.benef_denumire = benefField->getText().text();
  for(ORVTextField *field : textFields)
    r.texts.emplace_back(field->getText().text());
  for(ORVTextArea *area : textAreas)
    r.texts.emplace_back(area->getText().text());
  return r;
}

void ORVViewPv::showReport(int32_t id) {
  ORVPvReport report;
  try {
    report = loadReport(id);
  }
  catch(const ORVException_old& e) {
    errorBox(kRecordError, e);
    // P.V.C. keeps what it showed; P.V.I. shows an empty report with its buttons off.
    if(!m_texts->numberOnlyWhenStored) return;
    report = ORVPvReport();
  }
  // currentId and m_shown change only when a report was loaded, or for P.V.I. when it was replaced
  // by an empty one. saveDocument builds its list row from m_shown right after calling showReport.
  currentId = report.id;
  m_shown = report;
  writeForm(report);
}

// The date setting is read from section "pv" and defaults to automatic. Any exception in either
// load is shown here and reported as -1.
int ORVViewPv::startNumber() {
  try {
    const ORVModelSecventa counter = ORVModelSecventa::load(kind());
    numberField->setText(ORVString::number(counter.contor).text());
    return ORVModelSetare::load("pv").getBool("auto_data", true) ? 1 : 0;
  }
  catch(const ORVException_old& e) {
    errorBox(kOperationError, e);
    return -1;
  }
}

// The form is cleared before startNumber writes the counter, so the number survives. A result of 0
// or -1 leaves the date empty from the clear.
bool ORVViewPv::newDocument() {
  editCaption->setText(m_texts->newCaption);
  currentId = 0;
  ORVForm::clear(detailForm);
  setMode(true, false);
  if(startNumber() == 1) dateField->setToday();
  return true;
}

// The shown report is reloaded into the form before currentId becomes 0, so a save inserts a copy.
// A date result of 1 sets today, 0 clears the date, and -1 keeps the copied date.
bool ORVViewPv::cloneDocument() {
  editCaption->setText(m_texts->cloneCaption);
  showReport(currentId);
  currentId = 0;
  const int autoDate = startNumber();
  if(autoDate == 1)
    dateField->setToday();
  else if(autoDate == 0)
    dateField->clear();
  setMode(true, false);
  return true;
}

void ORVViewPv::modifyReport() {
  // Without a shown report a save would insert one instead of changing it.
  if(currentId == 0) return;
  // The form is cleared and made editable with the forced walk first, and only then refilled, so
  // the loaded values land in editable widgets.
  editCaption->setText(m_texts->modifyCaption);
  ORVForm::clear(detailForm);
  setMode(true, true);
  showReport(currentId);
}

// If the save throws, the view stays in edit mode with the typed values intact.
bool ORVViewPv::saveDocument() {
  int32_t id = 0;
  try {
    id = saveReport(readForm());
  }
  catch(const ORVException_old& e) {
    errorBox(kSaveError, e);
    return false;
  }
  currentId = id;
  // The saved report is reloaded so the list row shows what was stored. Its texts[3] and texts[4]
  // are the product name and series: prod_denumire/prod_serie for P.V.C. and
  // prod1_denumire/prod1_serie for P.V.I.
  showReport(id);
  ORVListView::Row row;
  row.id = id;
  row.columns = {ORVString::number(m_shown.nr), dateToText(m_shown.data), m_shown.benef_denumire,
                 m_shown.texts.size() > 3 ? m_shown.texts[3] : ORVString(),
                 m_shown.texts.size() > 4 ? m_shown.texts[4] : ORVString()};
  mainList.updateRow(row);
  FX::FXIconList *list = mainList.list();
  if(list->getCurrentItem() >= 0) list->selectItem(list->getCurrentItem());
  // The record count is taken from the list's item count after updateRow.
  recordCount.setSilent(ORVString::number(static_cast<int32_t>(list->getNumItems())));
  setMode(false, true);
  return true;
}

// The form is reloaded from the list's current row, not from currentId, so a dropped new or cloned
// report gives way to the selected one.
bool ORVViewPv::cancelEdit() {
  showReport(currentRowId());
  setMode(false, true);
  return true;
}

// The confirmation defaults to no. A failed removal leaves the list and the form unchanged. After
// the row is removed, the new current row is shown, or report 0 when the list is empty.
void ORVViewPv::deleteDocument() {
  const int32_t id = currentRowId();
  if(id == 0) return;
  if(!ns_ORVMessageBox::question(nullptr, m_texts->deleteTitle, m_texts->deleteText, false)) return;
  try {
    removeReport(id);
  }
  catch(const ORVException_old& e) {
    errorBox(kOperationError, e);
    return;
  }
  mainList.removeRow(id);
  FX::FXIconList *list = mainList.list();
  if(list->getCurrentItem() >= 0) list->selectItem(list->getCurrentItem());
  recordCount.setSilent(ORVString::number(static_cast<int32_t>(list->getNumItems())));
  showReport(currentRowId());
}

// Printing uses the list's current row id, which is 0 when there is none.
void ORVViewPv::printDocument() {
  printReport(currentRowId());
}

namespace {

// The index order matches the P.V.C. form: representative 0 to 2, product 3, series 4, then
// defect, cause and notes as the three text areas.
const std::array<ORVString ORVModelPvc::*, 8> kPvcTexts = {
    &ORVModelPvc::reprez_nume, &ORVModelPvc::reprez_telefon, &ORVModelPvc::reprez_email, &ORVModelPvc::prod_denumire,
    &ORVModelPvc::prod_serie,  &ORVModelPvc::defect,         &ORVModelPvc::cauza,        &ORVModelPvc::observatii,
};

// For P.V.I., seven text fields (representative 0 to 2 and two products 3 to 6) are followed by
// two areas: reason 7 and notes 8.
const std::array<ORVString ORVModelPvi::*, 9> kPviTexts = {
    &ORVModelPvi::reprez_nume,    &ORVModelPvi::reprez_telefon, &ORVModelPvi::reprez_email,
    &ORVModelPvi::prod1_denumire, &ORVModelPvi::prod1_serie,    &ORVModelPvi::prod2_denumire,
    &ORVModelPvi::prod2_serie,    &ORVModelPvi::motiv,          &ORVModelPvi::observatii,
};

// numberOnlyWhenStored is false here, so a new P.V.C. shows the counter and keeps its buttons
// enabled. Two fields and three areas follow the e-mail.
const ORVViewPvTexts kPvc = {
    "pvc",
    "Procese verbale de constatare",
    "Creează proces verbal de constatare",
    "Clonează P.V.C. curent",
    "Modifică P.V.C. curent",
    "Şterge P.V.C. curent",
    "P.V.C. nou",
    "P.V.C. nou (clonă)",
    "Modificare P.V.C.",
    "Număr P.V.C.",
    "Stergere P.V.C.",
    "Sigur doriţi să ştergeţi acest proces-verbal de constatare?\nAtenţie: documentele şterse nu mai pot fi "
    "recuperate!",
    false,
    {{"Produs", 50}, {"Serie", 30}, {"Defecţiunea\nconstatată", 0}, {"Cauzele\ndefecţiunii", 0}, {"Observaţii", 0}},
};

// numberOnlyWhenStored is true, so the number and the four buttons follow a stored report. There
// are four product fields and two areas.
const ORVViewPvTexts kPvi = {
    "pvi",
    "Procese verbale de înlocuire",
    "Creează proces verbal de înlocuire",
    "Clonează P.V.I. curent",
    "Modifică P.V.I. curent",
    "Şterge P.V.I. curent",
    "P.V.I. nou",
    "P.V.I. nou (clonă)",
    "Modificare P.V.I.",
    "Număr P.V.I.",
    "Stergere P.V.I.",
    "Sigur doriţi să ştergeţi acest proces-verbal de înlocuire?\nAtenţie: documentele şterse nu mai pot fi "
    "recuperate!",
    true,
    {{"Produs [1]\tDenumirea produsului înlocuit", 50},
     {"Serie\tSeria produsului înlocuit", 30},
     {"Produs [2]\tDenumirea produsului înlocuitor", 50},
     {"Serie\tSeria produsului înlocuitor", 30},
     {"Motivul\nînlocuirii", 0},
     {"Observaţii", 0}},
};

} // namespace

// The static description outlives the view, and the base keeps only a pointer to it.
ORVViewPvc::ORVViewPvc(FX::FXComposite *parent) : ORVViewPv(parent, kPvc) {}

void ORVViewPvc::loadList() {
  ORVModelPvc::loadList(mainList, recordCount);
}

ORVPvReport ORVViewPvc::loadReport(int32_t id) {
  // of() copies the head fields, then each member in array order into texts.
  return ORVPvReport::of(ORVModelPvc::load(id), kPvcTexts);
}

int32_t ORVViewPvc::saveReport(const ORVPvReport& report) {
  // to() copies at most the 8 members. save() returns the id that saveDocument then shows.
  return report.to(kPvcTexts).save();
}

void ORVViewPvc::removeReport(int32_t id) {
  ORVModelPvc::remove(id);
}

void ORVViewPvc::printReport(int32_t id) {
  ORVPrnPvcDlg::print(id);
}

ORVViewPvi::ORVViewPvi(FX::FXComposite *parent) : ORVViewPv(parent, kPvi) {}

void ORVViewPvi::loadList() {
  ORVModelPvi::loadList(mainList, recordCount);
}

ORVPvReport ORVViewPvi::loadReport(int32_t id) {
  // The P.V.I. record is read through the nine-member array, so texts has 9 entries.
  return ORVPvReport::of(ORVModelPvi::load(id), kPviTexts);
}

int32_t ORVViewPvi::saveReport(const ORVPvReport& report) {
  // The nine texts go back to their members by index, and the id comes from save().
  return report.to(kPviTexts).save();
}

void ORVViewPvi::removeReport(int32_t id) {
  ORVModelPvi::remove(id);
}

void ORVViewPvi::printReport(int32_t id) {
  ORVPrnPviDlg::print(id);
}
