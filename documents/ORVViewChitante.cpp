#include "documents/ORVViewChitante.h"

#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLCondition.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "exports/ORVDocumentExports.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelPrestator.h"
#include "printing/ORVPrnBorderouDlg.h"
#include "printing/ORVPrnChitantaDlg.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetFilterBeneficiar.h"

#include <cstdlib>

using namespace FX;

FXDEFMAP(ORVViewChitante)
ORVViewChitanteMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVViewChitante::ID_FILTER, ORVViewChitante::reload),
    FXMAPFUNC(SEL_COMMAND, ORVViewChitante::ID_LIST, ORVViewChitante::onCmdSelect),
    FXMAPFUNC(SEL_COMMAND, ORVViewChitante::ID_EDITOR, ORVViewChitante::onCmdEditor),
};
FXIMPLEMENT(ORVViewChitante, ORVViewBase, ORVViewChitanteMap, ARRAYNUMBER(ORVViewChitanteMap))

namespace {

const char kSection[] = "ORVViewChitante";

int itemId(FXIconList *list, int index) {
  return static_cast<int>(reinterpret_cast<intptr_t>(list->getItemData(index)));
}

void *idData(int id) {
  return reinterpret_cast<void *>(static_cast<intptr_t>(id));
}

} // namespace

ORVViewChitante::ORVViewChitante(FXComposite *parent) : ORVViewBase(parent) {
  editingMessage = "Aveţi o chitanţă în curs de editare.";
  withValuta = g_valutaChitante != 0;
  splitter = new FXSplitter(this, SPLITTER_HORIZONTAL | SPLITTER_TRACKING | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  auto *left = new FXVerticalFrame(splitter, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *bar = new ORVToolbar(left);
  bar->addCaption("Chitanțe");
  auto filterOf = [this](auto fn) {
    return [this, fn](ORVToolButton *) {
      fn(perioada->dateFrom(), perioada->dateTo(), ORVString(filterSerie->getText().text()),
         ORVString(filterNr->getText().text()), filterPlatitor->getText(), anulate->getCheck() != 0);
    };
  };
  bar->addButton("Exportă selecţia curentă (xls, csv, tab)", g_iconExportList, filterOf(ORVExportChitante));
  bar->addButton("Borderou chitanţe", g_iconListReport, filterOf(ORVPrnBorderouChitanteDlg::print));
  auto *filters = new FXVerticalFrame(left, FRAME_SUNKEN | LAYOUT_FILL_X);
  perioada = std::make_unique<ORVDateInterval>(
      filters, [this](const ORVString&, const ORVString&) { reload(nullptr, 0, nullptr); });
  auto *r = new FXHorizontalFrame(filters, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(r, "Serie");
  filterSerie = new FXTextField(r, 10, this, ID_FILTER, TEXTFIELD_ENTER_ONLY | FRAME_SUNKEN | FRAME_THICK);
  new FXLabel(r, "   Număr");
  filterNr =
      new FXTextField(r, 10, this, ID_FILTER, TEXTFIELD_ENTER_ONLY | TEXTFIELD_INTEGER | FRAME_SUNKEN | FRAME_THICK);
  new FXFrame(r, LAYOUT_FIX_WIDTH, 0, 0, 20, 1);
  anulate = new FXCheckButton(r, "Chitanţe anulate", this, ID_FILTER);
  r = new FXHorizontalFrame(filters, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(r, "Plătitor");
  filterPlatitor = new ORVWidgetFilterBeneficiar(r, "chitante");
  filterPlatitor->onChange = [this](const ORVString&) {
    perioada->reset();
    reload(nullptr, 0, nullptr);
  };
  list = new FXIconList(left, this, ID_LIST,
                        ICONLIST_DETAILED | ICONLIST_BROWSESELECT | FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  list->appendHeader("Serie-Număr", nullptr, 80);
  list->appendHeader("Data", nullptr, 80);
  list->appendHeader("Plătitor", nullptr, 228);
  if(withValuta) list->appendHeader("Moneda\tMoneda", nullptr, 50);
  list->appendHeader("Suma", nullptr, 50);
  list->getHeader()->setItemJustify(list->getNumHeaders() - 1, FXHeaderItem::RIGHT);
  r = new FXHorizontalFrame(left, LAYOUT_FILL_X);
  new FXLabel(r, "Înregistrări găsite:");
  count = new FXTextField(r, 8, nullptr, 0, TEXTFIELD_READONLY | FRAME_SUNKEN);
  new FXLabel(r, "     Valoare chitanţe:");
  total = new FXTextField(r, 18, nullptr, 0, TEXTFIELD_READONLY | FRAME_SUNKEN);
  count->setBackColor(r->getBackColor());
  total->setBackColor(r->getBackColor());
  auto *right = new FXVerticalFrame(splitter, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  editor.create(right, this, ID_EDITOR);
}

ORVViewChitante::ORVViewChitante() = default;
ORVViewChitante::~ORVViewChitante() = default;

void ORVViewChitante::restoreLayout() {
  FXRegistry& reg = getApp()->reg();
  int col = 0;
  list->setHeaderSize(col++, reg.readIntEntry(kSection, "SzNr", 80));
  list->setHeaderSize(col++, reg.readIntEntry(kSection, "SzData", 80));
  list->setHeaderSize(col++, reg.readIntEntry(kSection, "SzPlat", 228));
  if(withValuta) list->setHeaderSize(col++, reg.readIntEntry(kSection, "SzMoneda", 50));
  list->setHeaderSize(col, reg.readIntEntry(kSection, "SzSuma", 50));
  splitter->getFirst()->setWidth(reg.readIntEntry(kSection, "SzSplitter", 440));
  splitter->getFirst()->setLayoutHints(LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y);
  static_cast<FXVerticalFrame *>(splitter->getFirst())->setWidth(reg.readIntEntry(kSection, "SzSplitter", 440));
}

void ORVViewChitante::saveLayout() {
  FXRegistry& reg = getApp()->reg();
  int col = 0;
  reg.writeIntEntry(kSection, "SzNr", list->getHeaderSize(col++));
  reg.writeIntEntry(kSection, "SzData", list->getHeaderSize(col++));
  reg.writeIntEntry(kSection, "SzPlat", list->getHeaderSize(col++));
  if(withValuta) reg.writeIntEntry(kSection, "SzMoneda", list->getHeaderSize(col++));
  reg.writeIntEntry(kSection, "SzSuma", list->getHeaderSize(col));
  reg.writeIntEntry(kSection, "SzSplitter", splitter->getFirst()->getWidth());
}

long ORVViewChitante::reload(FXObject *, FXSelector, void *) {
  editor.showCancelled = anulate->getCheck() != 0;
  if(loadList() && list->getNumItems() > 0) loadDetails(0);
  return 1;
}

bool ORVViewChitante::keepEdit() {
  if(!editing) return false;
  if(!ns_ORVMessageBox::question(nullptr, "Avertisment",
                                 "Atenţie, aveţi o chitanţă în curs de editare!\nDoriţi să abandonaţi editarea?",
                                 false))
    return true;
  editor.abandonEdit();
  return editing;
}

ORVString ORVViewChitante::rowText(const ORVModelChitanta& m) const {
  ORVString t =
      ORVString::formatted("%s-%d\t%s\t%s\t", m.serie.text(), m.nr, dateToText(m.data).text(), m.benef_den.text());
  if(withValuta) t.append(m.moneda).append('\t');
  return t.append(ORVString::formatted("%.2f", m.val));
}

void ORVViewChitante::showTotal(int rows, double value) {
  count->setText(ORVString::formatted("%d", rows).text());
  ORVString t = ORVString::formatted("%.*f", decimalPrecision, value);
  if(withValuta) t.append(" RON");
  total->setText(t.text());
}

bool ORVViewChitante::loadList() {
  if(keepEdit()) return false;
  list->clearItems();
  editor.clearForm();
  ORVSQLBinds binds;
  ORVString cond =
      ORVModelChitanta::buildFilter(binds, perioada->dateFrom(), perioada->dateTo(), filterSerie->getText().text(),
                                    filterNr->getText().text(), filterPlatitor->getText(), anulate->getCheck() != 0);
  getApp()->beginWaitCursor();
  try {
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT id, serie || '-' || nr, data, benef_den, moneda, moneda_multi, curs_valutar, val FROM chitante" +
                cond + " ORDER BY serie, nr",
            binds);
    double sum = 0;
    ORVString s, d, b, m, v;
    while(rs.next()) {
      rs.getString(1, s);
      rs.getString(2, d);
      rs.getString(3, b);
      rs.getString(4, m);
      rs.getString(7, v);
      ORVString t = s + "\t" + dateToText(d) + "\t" + b + "\t";
      if(withValuta) t.append(m).append('\t');
      t.append(reformatDecimal(v.text()).text());
      list->appendItem(t.text(), nullptr, nullptr, idData(rs.getIntValue(0)));
      double val = 0, curs = 0;
      rs.getDouble(7, val);
      rs.getDouble(6, curs);
      int multi = rs.getIntValue(5);
      sum += (val * curs) / (multi > 0 ? multi : 1);
    }
    // The reload shows the first row, as every document view does.
    if(list->getNumItems() > 0) {
      list->setCurrentItem(0);
      list->selectItem(0);
    }
    showTotal(list->getNumItems(), sum);
    if(filterPlatitor->isStale()) filterPlatitor->reload();
  }
  catch(const ORVException_old& e) {
    getApp()->endWaitCursor();
    ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare încarcare lista de chitanţe:", e);
    return false;
  }
  getApp()->endWaitCursor();
  return true;
}

bool ORVViewChitante::loadDetails(int id) {
  if(keepEdit()) return false;
  model.clear();
  editor.clearForm();
  if(id == 0) {
    if(list->getNumItems() == 0) return true;
    int cur = list->getCurrentItem();
    if(cur < 0) {
      errorBox("Eroare încărcare detalii:\nNu este selectată nicio chitanţă.");
      return false;
    }
    id = itemId(list, cur);
    if(id == 0) return true;
  }
  if(!model.load(id)) {
    errorBox("Eroare încărcare chitanţă:\n" + model.errorText);
    return false;
  }
  editor.modelToForm(model);
  return true;
}

long ORVViewChitante::onCmdSelect(FXObject *, FXSelector, void *) {
  loadDetails(0);
  return 1;
}

bool ORVViewChitante::checkSerieNr() {
  ORVModelPrestator prestator;
  if(!checkPrestator(prestator)) return false;
  model.setPrestator(prestator);
  for(;;) {
    ORVModelParamChitanta param;
    if(!param.load(1)) {
      errorBox("Eroare încărcare parametri chitanţă:\n" + param.errorText);
      return false;
    }
    int taken = 0;
    try {
      // The series is bound, never pasted into the statement.
      ORVSQLRecordset rs(*g_database);
      ORVSQLBinds binds;
      binds.add(param.serie);
      binds.add(param.nr);
      rs.exec("SELECT COUNT(*) FROM chitante WHERE serie=? AND nr=?", binds);
      if(rs.next()) taken = rs.getIntValue(0);
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare la verificarea conflictului de serie şi număr:", e);
      return false;
    }
    ORVString problem, insert;
    if(taken > 0)
      problem =
          ORVString::formatted("Deja există o chitanţă cu seria '%s' şi numărul '%d'", param.serie.text(), param.nr);
    else if(param.serie.length() == 0)
      problem = "Nu este configurată seria chitanţei", insert = " o";
    else if(param.nr == 0)
      problem = "Nu este configurat numărul chitanţei", insert = "-l";
    else {
      model.setParam(param);
      return true;
    }
    if(!ns_ORVMessageBox::question(
           nullptr, "Eroare configurare",
           ORVString::formatted("%s.\nDoriţi să%s configuraţi acum?", problem.text(), insert.text()), true))
      return false;
    if(!ORVShell::get().runParamChitanta(param)) return false;
  }
}

long ORVViewChitante::cloneChitanta() {
  if(!withValuta && model.moneda != ORVString("RON")) {
    errorBox("Nu puteţi să clonaţi chitanţe în valută (" + model.moneda +
             ") deoarece chitanţele în valută sunt dezactivate.\nPentru a activa, intraţi în Opţiuni -> Chitanţă "
             "şi selectaţi \"Activează chitanţe în valută\".");
    return 0;
  }
  if(!checkSerieNr()) return 0;
  model.id = 0;
  model.id_factura = 0;
  model.anulat = 0;
  model.email_sent_time.clear();
  editor.modelToForm(model);
  editing = true;
  return 1;
}

void ORVViewChitante::afterRowChange() {
  int cur = list->getCurrentItem();
  if(cur >= 0) list->makeItemVisible(cur);
  selectionTotal();
  loadDetails(0);
  list->setFocus();
}

long ORVViewChitante::setAnulat() {
  bool active = model.anulat == 0;
  if(model.id_factura > 0) {
    errorBox(ORVString("Chitanţele aferente facturilor nu pot fi ") + (active ? "anulate" : "validate") + ".");
    return 1;
  }
  if(!ns_ORVMessageBox::question(nullptr, active ? "Anulare chitanta" : "Validare chitanta",
                                 ORVString::formatted("Doriţi să %s chitanta cu seria '%s' şi numărul '%d'?",
                                                      active ? "anulaţi" : "validaţi", model.serie.text(), model.nr),
                                 true))
    return 0;
  try {
    g_database->transaction(
        [&] { g_database->execf("UPDATE chitante SET anulat=%d WHERE id=%d", active ? 1 : 0, model.id); });
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare la anularea chitanţei:", e);
    return 0;
  }
  int cur = list->getCurrentItem();
  if(cur >= 0) list->removeItem(cur);
  afterRowChange();
  return 1;
}

long ORVViewChitante::deleteChitanta() {
  int origin = -1;
  ORVString reminder;
  if(g_trackPlati && model.id_factura != 0) {
    try {
      int32_t value = 0;
      if(g_database->lookupInt(value, "facturi", "achitat_auto", "id=%d", model.id_factura)) {
        origin = value;
        if(value == 0)
          reminder = "\n\nReţineţi: Plata aferentă facturii a fost modificată manual, va trebui să\no actualizaţi "
                     "manual dacă este cazul, după ce ştergeţi chitanţa.";
      }
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::exception(nullptr, "Eroare",
                                  "Nu s-a putut determina dacă plata a fost creată manual sau automat.\nVa fi "
                                  "necesar să actualizaţi plata manual, dacă este cazul.",
                                  e);
      origin = -1;
    }
  }
  if(!ns_ORVMessageBox::question(
         nullptr, "Sterge chitanta",
         ORVString::formatted("Doriţi să ştergeţi chitanţa cu seria \"%s\" şi numărul \"%d\"?\nATENŢIE: Chitanţele "
                              "şterse se pierd definitiv, nu se mai pot recupera.%s",
                              model.serie.text(), model.nr, reminder.text()),
         false))
    return 0;
  try {
    g_database->transaction([&] {
      g_database->execf("DELETE FROM chitante WHERE id=%d", model.id);
      // An invoice already gone updates no row: that is no error.
      if(model.id_factura > 0 && origin == 1)
        g_database->execf("UPDATE facturi SET id_chitanta = 0, achitat_auto = -1, achitat_val = 0, achitat_data = "
                          "NULL, achitat_obs = NULL WHERE id=%d",
                          model.id_factura);
      else if(model.id_factura > 0)
        g_database->execf("UPDATE facturi SET id_chitanta = 0 WHERE id=%d", model.id_factura);
    });
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare la ştergerea chitanţei:", e);
    return 0;
  }
  int cur = list->getCurrentItem();
  if(cur >= 0) list->removeItem(cur);
  afterRowChange();
  return 1;
}

long ORVViewChitante::save() {
  editor.formToModel(model);
  bool existing = model.id != 0;
  ORVString saveError;
  try {
    g_database->transaction([&] {
      if(!model.save()) {
        saveError = model.errorText;
        throw ORVException_old(model.errorText, "ORVViewChitante::save()");
      }
    });
  }
  catch(const ORVException_old& e) {
    // A failed save, BEGIN or COMMIT: nothing written, the edit goes on.
    errorBox("Eroare salvare chitanţă:\n" + (saveError.length() ? saveError : e.message));
    return 0;
  }
  // The payer cache is written after the commit, not while the write lock is held.
  // A fresh record that first takes the typed name's stored values, so that no column
  // carries the data of a partner looked up earlier.
  ORVModelCacheBeneficiari payer;
  if(payer.loadByName(model.benef_den, false) == 1 || (editor.platitorFromForm(payer), payer.saveByName() != 0))
    errorBox("Nu s-a putut salva beneficiarul in cache:\n" + payer.errorText);
  int index = -1;
  if(existing) {
    for(int i = 0; i < list->getNumItems(); ++i)
      if(itemId(list, i) == model.id) index = i;
    if(index >= 0) list->setItemText(index, rowText(model).text());
  }
  else {
    index = list->appendItem(rowText(model).text(), nullptr, nullptr, idData(model.id));
  }
  if(index >= 0) {
    list->setCurrentItem(index);
    list->selectItem(index);
    list->makeItemVisible(index);
  }
  editing = false;
  afterRowChange();
  return 1;
}

void ORVViewChitante::selectionTotal() {
  double sum = 0;
  int n = list->getNumItems();
  if(n > 0) {
    ORVString ids;
    for(int i = 0; i < n; ++i) {
      if(i) ids.append(',');
      ids.append(ORVString::formatted("%d", itemId(list, i)));
    }
    try {
      // A multiplier of 0 or less counts as 1, as in the list's own total.
      g_database->lookupDouble(sum, "chitante",
                               "SUM((val * curs_valutar) / CASE WHEN moneda_multi > 0 THEN moneda_multi ELSE 1 END)",
                               "id IN (%s)", ids.text());
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::exception(nullptr, "Eroare", "Nu s-a putut calcula totalul chitanţelor.", e);
      sum = 0;
    }
  }
  showTotal(n, sum);
  filterPlatitor->invalidate();
}

long ORVViewChitante::onCmdEditor(FXObject *, FXSelector, void *ptr) {
  switch(static_cast<int>(reinterpret_cast<intptr_t>(ptr))) {
    case ORVGuiChitanta::ActPrint:
      ORVPrnChitantaDlg::print(model);
      return 1;
    case ORVGuiChitanta::ActNew:
      model.clear();
      model.moneda = "RON";
      model.moneda_multi = 1;
      model.curs_valutar = 1.0;
      if(!checkSerieNr()) return 0;
      editor.modelToForm(model);
      editing = true;
      return 1;
    case ORVGuiChitanta::ActClone:
      return cloneChitanta();
    case ORVGuiChitanta::ActModify: {
      // With currency receipts off the form has no currency: a foreign receipt would be
      // rewritten as RON with its value unchanged.
      if(!withValuta && model.moneda != ORVString("RON")) {
        errorBox("Nu puteţi să modificaţi chitanţe în valută (" + model.moneda +
                 ") deoarece chitanţele în valută sunt dezactivate.\nPentru a activa, intraţi în Opţiuni -> Chitanţă "
                 "şi selectaţi \"Activează chitanţe în valută\".");
        return 0;
      }
      ORVModelPrestator prestator;
      if(!checkPrestator(prestator)) return 0;
      model.setPrestator(prestator);
      editing = true;
      return 1;
    }
    case ORVGuiChitanta::ActToggleCancel:
      return setAnulat();
    case ORVGuiChitanta::ActDelete:
      return deleteChitanta();
    case ORVGuiChitanta::ActSave:
      return save();
    case ORVGuiChitanta::ActDiscard:
      editing = false;
      loadDetails(0);
      list->setFocus();
      return 1;
    default:
      return 0;
  }
}
