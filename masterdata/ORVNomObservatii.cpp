// The observations nomenclature. A pick hands over the text shown in the pane, that is the
// text of the observation last shown; the caller applies it. The use-mode choice lives in
// the settings between pick-mode runs; a stored value other than 0 or 1 counts as 0.
#include "masterdata/ORVNomObservatii.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "db/ORVSettings.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVList.h"

FXIMPLEMENT(ORVNomObservatiiEdit, ORVNomenclatorEdit, nullptr, 0)
FXIMPLEMENT(ORVNomObservatii, ORVNomenclator, nullptr, 0)

namespace {

const ORVList::ColumnDef kColumns[] = {
    {"Eticheta", 400, ORVList::JustifyLeft},
};

} // namespace

ORVNomObservatiiEdit::ORVNomObservatiiEdit(FX::FXWindow *owner, const ORVString& title)
    : ORVNomenclatorEdit(owner, title) {
  etic = addTextRow("Etichetă", 50);
  addLabel("Observaţie");
  auto *frame = new FX::FXVerticalFrame(form, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FIX_HEIGHT,
                                        0, 0, 0, 150, 0, 0, 0, 0);
  obs = new FX::FXText(frame, nullptr, 0, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  firstField = etic;
  record.setTable("nom_observatii");
  record.addField("etic", etic);
  record.addField("obs", obs);
}

ORVNomObservatii::ORVNomObservatii(FX::FXWindow *owner, Selection *pSelection)
    // The base shows "&Foloseşte" and "&Renunţă" only with a pick target; its value is unused.
    : ORVNomenclator(owner, "Nomenclator observatii", pSelection ? &pickDummy : nullptr, false), selection(pSelection) {
  listQuery = "SELECT id, etic FROM nom_observatii ORDER BY LOWER(etic)";
  deleteQuery = "DELETE FROM nom_observatii WHERE id=?";
  list->setColumns(kColumns, 1);
  auto *frame = new FX::FXVerticalFrame(
      contentFrame, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  textPane =
      new FX::FXText(frame, nullptr, 0, FX::TEXT_READONLY | FX::TEXT_WORDWRAP | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  textPane->setBackColor(FXRGB(255, 255, 192));
  if(selection) {
    useModeCombo =
        new ORVComboBox(extraFrame, 0, nullptr, 0,
                        FX::FXuint(FX::COMBOBOX_STATIC) | FX::FRAME_SUNKEN | FX::FRAME_THICK | FX::LAYOUT_FILL_X);
    useModeCombo->appendItem("Adaugă la observațiile deja existente  ");
    useModeCombo->appendItem("Înlocuiește observațiile existente");
    useModeCombo->setNumVisible(2);
    useModeCombo->setCurrentItem(0);
  }
}

FX::FXuint ORVNomObservatii::run(FX::FXWindow *owner, Selection *pSelection) {
  ORVNomObservatii dialog(owner, pSelection);
  if(dialog.useModeCombo) {
    const int mode = ORVSettings::read(kSection, kUseModeKey, "0").toInt();
    dialog.useModeCombo->setCurrentItem(mode == 1 ? 1 : 0);
  }
  const FX::FXuint result = dialog.execute(FX::PLACEMENT_SCREEN);
  if(dialog.useModeCombo)
    ORVSettings::write(kSection, kUseModeKey, ORVString::number(dialog.useModeCombo->getCurrentItem()));
  return result;
}

ORVNomenclatorEdit *ORVNomObservatii::newAddDialog() {
  return new ORVNomObservatiiEdit(this, "Adaugare observatie");
}

ORVNomenclatorEdit *ORVNomObservatii::newModifyDialog() {
  return new ORVNomObservatiiEdit(this, "Modificare observatie");
}

void ORVNomObservatii::showDetails(int id) {
  try {
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT obs FROM nom_observatii WHERE id=?", ORVSQLBinds(ORVSQLBind(static_cast<int32_t>(id))));
    const char *zText = rs.next() ? rs.get(0) : nullptr;
    textPane->setText(zText ? zText : "");
  }
  catch(const ORVException_old&) {
    // The pane keeps what it showed: a detail that cannot be read is no reason to interrupt.
  }
}

void ORVNomObservatii::useSelection(const ORVListIface::Item&) {
  if(!selection) return;
  selection->text = ORVString(textPane->getText().text());
  selection->useMode = useModeCombo ? useModeCombo->getCurrentItem() : 0;
  accept();
}
