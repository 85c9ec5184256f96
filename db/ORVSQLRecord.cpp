// The table record form binder of the nomenclature edit dialogs. Every value from the
// widgets is bound ("?"), never written into the SQL text; the table and column names come
// from the dialogs' constants and are checked to be plain identifiers before any statement
// is built. The value rules stay those of the statement builders: trimmed text, and an empty
// text or exactly "NULL" stored as SQL NULL.
#include "db/ORVSQLRecord.h"

#include "core/ORVException_old.h"
#include "core/ORVString.h"
#include "db/ORVFieldIface.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLBuilder.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

namespace {

// A table or column name: an ASCII letter or "_", then letters, digits or "_".
bool isIdentifier(const FX::FXString& name) {
  const char *z = name.text();
  if(*z == 0 || (*z >= '0' && *z <= '9')) return false;
  for(; *z; ++z) {
    char c = *z;
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if(!ok) return false;
  }
  return true;
}

ORVString toOrv(const FX::FXString& text) {
  return ORVString(text.text(), text.length());
}

// The bound form of one widget value, as the builders would write it: the empty text and
// exactly "NULL" give SQL NULL, anything else the trimmed text.
ORVSQLBind boundValue(const FX::FXString& value) {
  if(value.empty() || value == "NULL") return ORVSQLBind();
  ORVString text = toOrv(value);
  text.trim();
  return ORVSQLBind(text);
}

} // namespace

ORVSQLRecord::ORVSQLRecord() = default;

ORVSQLRecord::~ORVSQLRecord() = default;

void ORVSQLRecord::setTable(const FX::FXString& name) {
  m_table = name;
}

FX::FXString ORVSQLRecord::getTable() const {
  return m_table;
}

void ORVSQLRecord::setId(int32_t id) {
  m_id = id;
}

int32_t ORVSQLRecord::getId() const {
  return m_id;
}

void ORVSQLRecord::append(const FX::FXString& column, int32_t kind, void *pWidget, bool byData) {
  auto field = std::make_unique<Field>();
  field->column = column;
  field->kind = kind;
  field->widget = pWidget;
  field->byData = byData;
  m_fields.push_back(std::move(field));
}

void ORVSQLRecord::addField(const FX::FXString& column, FX::FXTextField *pWidget) {
  append(column, Field::TextField, pWidget, false);
}

void ORVSQLRecord::addField(const FX::FXString& column, FX::FXText *pWidget) {
  append(column, Field::Text, pWidget, false);
}

void ORVSQLRecord::addField(const FX::FXString& column, ORVAutoTextIface *pWidget) {
  append(column, Field::AutoText, pWidget, false);
}

void ORVSQLRecord::addField(const FX::FXString& column, FX::FXComboBox *pWidget, bool byData) {
  append(column, Field::ComboBox, pWidget, byData);
}

void ORVSQLRecord::addField(const FX::FXString& column, ORVCheckIface *pWidget) {
  append(column, Field::CheckBox, pWidget, false);
}

void ORVSQLRecord::checkNames(const char *zWhere) const {
  if(!isIdentifier(m_table))
    throw ORVException_old(ORVString("Nume de tabel nevalid: ") + toOrv(m_table), ORVString(zWhere));
  for(const auto& field : m_fields) {
    if(!isIdentifier(field->column))
      throw ORVException_old(ORVString("Nume de coloană nevalid: ") + toOrv(field->column), ORVString(zWhere));
  }
}

void ORVSQLRecord::load(int32_t id) {
  m_id = id;
  checkNames("ORVSQLRecord::load()");
  ORVString sql("SELECT ");
  for(size_t i = 0; i < m_fields.size(); ++i) {
    if(i > 0) sql.append(", ");
    sql.append(toOrv(m_fields[i]->column));
  }
  sql.append(" FROM ");
  sql.append(toOrv(m_table));
  sql.append(" WHERE id=?");

  ORVSQLRecordset rs(*g_database);
  rs.exec(sql, ORVSQLBinds(ORVSQLBind(id)));
  if(!rs.next()) return;
  for(size_t i = 0; i < m_fields.size(); ++i) {
    const char *zCell = rs.get(static_cast<int>(i));
    setWidgetValue(*m_fields[i], FX::FXString(zCell ? zCell : ""));
  }
}

void ORVSQLRecord::save() {
  checkNames("ORVSQLRecord::save()");
  ORVString table = toOrv(m_table);
  std::unique_ptr<ORVSQLBuilder> builder;
  if(m_id != 0) {
    builder = std::make_unique<ORVSQLUpdateBuilder>(table);
    builder->setWhere(ORVString("id=?"));
  }
  else {
    builder = std::make_unique<ORVSQLInsertBuilder>(table);
    builder->addRaw("ins_time", "CURRENT_TIMESTAMP");
  }
  builder->addRaw("mod_time", "CURRENT_TIMESTAMP");

  ORVSQLBinds binds;
  for(const auto& field : m_fields) {
    builder->addRaw(toOrv(field->column), "?");
    binds.add(boundValue(getWidgetValue(*field)));
  }
  if(m_id != 0) binds.add(ORVSQLBind(m_id));

  ORVString sql = builder->build();
  const int nChanged = g_database->execWithBinds(sql.text(), binds);
  // A row deleted by another client while its dialog was open: nothing was written, and
  // the caller must not report the save as done.
  if(m_id != 0 && nChanged == 0) throw ORVException_old(ORVString(kGoneMessage), ORVString("ORVSQLRecord::save()"));
  if(m_id == 0) m_id = g_database->getLastRowID(table);
}

void ORVSQLRecord::setWidgetValue(const Field& field, const FX::FXString& text) {
  switch(field.kind) {
    case Field::TextField:
      static_cast<FX::FXTextField *>(field.widget)->setText(text, FALSE);
      break;
    case Field::Text:
      static_cast<FX::FXText *>(field.widget)->setText(text, FALSE);
      break;
    case Field::AutoText:
      static_cast<ORVAutoTextIface *>(field.widget)->setText(text, FALSE);
      break;
    case Field::ComboBox: {
      auto *pCombo = static_cast<FX::FXComboBox *>(field.widget);
      FX::FXint index;
      if(field.byData) {
        FX::FXival data = FX::FXIntVal(text, 10);
        index = pCombo->findItemByData(reinterpret_cast<void *>(data), -1, FX::SEARCH_FORWARD | FX::SEARCH_WRAP);
      }
      else if(pCombo->isEditable()) {
        // An editable combo shows a value that none of its items spells exactly ("ro" for
        // "RO") as it stands, so that saving writes it back unchanged.
        index = pCombo->findItem(text, -1, FX::SEARCH_FORWARD | FX::SEARCH_WRAP);
        if(index < 0) pCombo->setText(text);
      }
      else {
        index = pCombo->findItem(text, -1, FX::SEARCH_FORWARD | FX::SEARCH_WRAP | FX::SEARCH_IGNORECASE);
      }
      if(index >= 0) pCombo->setCurrentItem(index, FALSE);
      break;
    }
    case Field::CheckBox:
      static_cast<ORVCheckIface *>(field.widget)->setChecked(FX::FXIntVal(text, 10) != 0);
      break;
    default:
      break;
  }
}

FX::FXString ORVSQLRecord::getWidgetValue(const Field& field) const {
  switch(field.kind) {
    case Field::TextField:
      return static_cast<FX::FXTextField *>(field.widget)->getText();
    case Field::Text:
      return static_cast<FX::FXText *>(field.widget)->getText();
    case Field::AutoText:
      return static_cast<ORVAutoTextIface *>(field.widget)->getText();
    case Field::ComboBox: {
      auto *pCombo = static_cast<FX::FXComboBox *>(field.widget);
      if(!field.byData && pCombo->isEditable()) return pCombo->getText();
      FX::FXint index = pCombo->getCurrentItem();
      if(index < 0) return FX::FXString();
      if(!field.byData) return pCombo->getItemText(index);
      auto id = static_cast<int32_t>(reinterpret_cast<FX::FXival>(pCombo->getItemData(index)));
      return FX::FXStringVal(static_cast<FX::FXint>(id));
    }
    case Field::CheckBox:
      return static_cast<ORVCheckIface *>(field.widget)->isChecked() ? FX::FXString("1") : FX::FXString("0");
    default:
      return FX::FXString();
  }
}
