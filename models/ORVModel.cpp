// The steps shared by the generated table models, over g_database. Values always go
// as binds; list() takes its ORDER BY only from the table's fixed clauses, and an
// UPDATE that changes no row (the row was deleted meanwhile) is a failure, never "saved".
#include "models/ORVModel.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLCondition.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

#include <utility>

ORVModelTexts::ORVModelTexts(const ORVModelTable& table)
    : selectById(ORVString(table.select) + " WHERE id = ?"), insert(table.insert), update(table.update) {}

void ORVModel::bindInt(ORVSQLBinds& binds, int value) {
  binds.add(ORVSQLBind(static_cast<int32_t>(value)));
}

void ORVModel::bindInt64(ORVSQLBinds& binds, int64_t value) {
  binds.add(ORVSQLBind(static_cast<long long>(value)));
}

void ORVModel::bindDouble(ORVSQLBinds& binds, double value) {
  binds.add(ORVSQLBind(value));
}

void ORVModel::bindText(ORVSQLBinds& binds, const ORVString& value) {
  // The member outlives the statement, so its bytes are lent rather than copied; the
  // length is the text's own, so bytes after a NUL inside it still reach the database.
  ORVSQLBind text(value.text());
  text.length = value.length();
  binds.add(std::move(text));
}

void ORVModel::bindBlob(ORVSQLBinds& binds, const ORVString& bytes) {
  binds.add(ORVSQLBind::blob(bytes));
}

void ORVModel::createTableOf(const ORVModelTable& table) {
  g_database->exec(table.create);
  createIndexesOf(table);
}

void ORVModel::createIndexesOf(const ORVModelTable& table) {
  for(int i = 0; i < table.indexCount; ++i)
    g_database->exec(table.indexes[i]);
}

void ORVModel::dropIndexesOf(const ORVModelTable& table) {
  // Collect first, drop after: the recordset is already complete, but dropping while
  // reading the index list would read a list that no longer holds.
  ORVSQLRecordset rs(*g_database);
  rs.execf("PRAGMA INDEX_LIST(%s)", table.name);
  std::vector<ORVString> names;
  while(rs.next()) {
    ORVString name, origin;
    rs.getString(1, name);
    rs.getString(3, origin);
    if(rs.getIntValue(2) != 1 && origin != "u") names.push_back(name);
  }
  for(ORVString& name : names)
    g_database->exec("DROP INDEX IF EXISTS \"" + name.replace("\"", "\"\"") + "\"");
}

void ORVModel::listOf(const ORVModelTable& table, const std::vector<int>& ids, const ORVString& order,
                      ORVSQLRecordset& rs) {
  ORVString sql(table.select);
  sql.append(" WHERE ").append(idListCondition(ids));
  if(order.length() > 0) {
    const char *clause = nullptr;
    for(int i = 0; i < table.orderCount && !clause; ++i)
      if(order == table.orders[i]) clause = table.orders[i];
    if(!clause)
      throw ORVException_old("Ordine de listare necunoscută pentru tabela \"" + ORVString(table.name) + "\": \"" +
                                 order + "\"",
                             "ORVModel::list()");
    sql.append(" ORDER BY ").append(clause);
  }
  rs.exec(sql, ORVSQLBinds());
}

void ORVModel::selectOf(const ORVModelTable& table, int rowId, ORVSQLRecordset& rs) {
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(static_cast<int32_t>(rowId)));
  rs.exec(table.texts().selectById, binds);
}

ORVString ORVModel::notFoundText(const ORVModelTable& table, int rowId) {
  return ORVString::formatted("Nu există nicio înregistrare cu ID-ul \"%d\" în tabela \"%s\".", rowId, table.name);
}

bool ORVModel::storeOf(const ORVModelTable& table, int& rowId, ORVSQLBinds& binds) {
  if(rowId != 0) {
    binds.add(ORVSQLBind(static_cast<int32_t>(rowId)));
    if(g_database->execWithBinds(table.texts().update, binds) == 0) {
      errorText = ORVString::formatted("Înregistrarea cu ID-ul \"%d\" din tabela \"%s\" nu mai există (a fost ștearsă "
                                       "între timp); modificările nu au fost salvate.",
                                       rowId, table.name);
      return false;
    }
    return true;
  }
  g_database->execWithBinds(table.texts().insert, binds);
  rowId = g_database->getLastRowID(table.name);
  return true;
}
