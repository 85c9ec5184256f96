// The steps shared by the generated table models, over g_database. Values always go
// as binds; list() takes its ORDER BY only from the table's fixed clauses and its ids
// in chunks of bound values, reading one chunk's rows at a time, and an
// UPDATE that changes no row (the row was deleted meanwhile) is a failure, never "saved".
#include "models/ORVModel.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

#include <algorithm>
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

namespace {

// "<select> WHERE id IN (?, …)" with `count` places.
ORVString inText(const char *select, size_t count) {
  ORVString sql(select);
  sql.append(" WHERE id IN (?");
  for(size_t i = 1; i < count; ++i)
    sql.append(", ?");
  sql.append(')');
  return sql;
}

} // namespace

void ORVModel::listOf(const ORVModelTable& table, const char *select, const std::vector<int>& ids,
                      const ORVString& order, const std::function<void(const ORVSQLRecordset&)>& each) {
  const char *clause = nullptr;
  if(order.length() > 0) {
    for(int i = 0; i < table.orderCount && !clause; ++i)
      if(order == table.orders[i]) clause = table.orders[i];
    if(!clause)
      throw ORVException_old("Ordine de listare necunoscută pentru tabela \"" + ORVString(table.name) + "\": \"" +
                                 order + "\"",
                             "ORVModel::list()");
  }
  std::vector<int> wanted(ids);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  if(wanted.empty()) return;
  ORVSQLRecordset rs(*g_database);

  // Beyond one statement's ids, the database orders the bare ids of their span once, and
  // the chunks follow that order: each chunk, sorted by the same clause, then comes out
  // in its place of the whole.
  if(clause && wanted.size() > kListChunk) {
    ORVSQLBinds span;
    span.add(ORVSQLBind(static_cast<int32_t>(wanted.front())));
    span.add(ORVSQLBind(static_cast<int32_t>(wanted.back())));
    rs.exec(
        ORVString("SELECT id FROM ").append(table.name).append(" WHERE id BETWEEN ? AND ? ORDER BY ").append(clause),
        span);
    std::vector<int> ordered;
    ordered.reserve(wanted.size());
    while(rs.next()) {
      const int id = rs.getIntValue(0);
      if(std::binary_search(wanted.begin(), wanted.end(), id)) ordered.push_back(id);
    }
    wanted.swap(ordered);
  }

  // A short list is one statement of its own length; longer ones are cut into chunks of
  // kListChunk ids, the last repeating its last id, so that every chunk has the same text
  // and is prepared once.
  const size_t width = std::min(wanted.size(), kListChunk);
  ORVString sql = inText(select, width);
  if(clause) sql.append(" ORDER BY ").append(clause);
  for(size_t start = 0; start < wanted.size(); start += kListChunk) {
    const size_t end = std::min(start + kListChunk, wanted.size());
    ORVSQLBinds binds;
    for(size_t i = start; i < start + width; ++i)
      binds.add(ORVSQLBind(static_cast<int32_t>(wanted[std::min(i, end - 1)])));
    rs.exec(sql, binds);
    while(rs.next())
      each(rs);
  }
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
