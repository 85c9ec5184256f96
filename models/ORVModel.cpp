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
#include <cstring>
#include <string>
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

// One value of an ORDER BY column, ranked as SQLite ranks the values of a column: NULL
// first, then numbers by value, then texts, then blobs, both bytewise (binary collation).
struct OrderValue {
  int rank = 0;           // 0 NULL, 1 number, 2 text, 3 blob
  long double number = 0; // a number's value (exact for every 64-bit integer)
  std::string bytes;      // a text's or blob's bytes
};

// <0, 0 or >0 as `a` sorts before, with or after `b`.
int compare(const OrderValue& a, const OrderValue& b) {
  if(a.rank != b.rank) return a.rank - b.rank;
  if(a.rank == 1) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
  return a.bytes.compare(b.bytes);
}

// Puts `ids` in the order of `clause` (one of a table's fixed clauses: columns joined by
// ", ", each ascending): reads each row's sort values with their SQLite types, a chunk
// of ids at a time, and sorts them here; equal keys keep the ids ascending.
void orderIds(const ORVModelTable& table, const char *clause, std::vector<int>& ids) {
  std::vector<std::string> columns;
  for(const char *p = clause; *p;) {
    const char *comma = std::strchr(p, ',');
    const size_t n = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
    columns.emplace_back(p, n);
    p += n;
    while(*p == ',' || *p == ' ')
      ++p;
  }
  ORVString select("SELECT id");
  for(const std::string& c : columns)
    select.append(", typeof(").append(c.c_str()).append("), ").append(c.c_str());
  select.append(" FROM ").append(table.name);
  const ORVString sql = inText(select.text(), ORVModel::kListChunk);

  struct Keyed {
    int id;
    std::vector<OrderValue> values;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(ids.size());
  ORVSQLRecordset rs(*g_database);
  for(size_t start = 0; start < ids.size(); start += ORVModel::kListChunk) {
    const size_t end = std::min(start + ORVModel::kListChunk, ids.size());
    ORVSQLBinds binds;
    for(size_t i = start; i < start + ORVModel::kListChunk; ++i)
      binds.add(ORVSQLBind(static_cast<int32_t>(ids[std::min(i, end - 1)])));
    rs.exec(sql, binds);
    while(rs.next()) {
      Keyed& k = keyed.emplace_back();
      k.id = rs.getIntValue(0);
      k.values.resize(columns.size());
      for(size_t c = 0; c < columns.size(); ++c) {
        const int column = static_cast<int>(1 + 2 * c);
        const std::string type = rs.get(column);
        const char *bytes = nullptr;
        int length = 0;
        rs.getRaw(column + 1, bytes, length);
        OrderValue& v = k.values[c];
        if(type == "integer") {
          v.rank = 1;
          v.number = static_cast<long double>(ORVSQLRecordset::parseInt64(bytes));
        }
        else if(type == "real") {
          v.rank = 1;
          v.number = ORVSQLRecordset::parseDouble(bytes, length);
        }
        else if(type == "text" || type == "blob") {
          v.rank = type == "text" ? 2 : 3;
          v.bytes.assign(bytes, static_cast<size_t>(length));
        }
      }
    }
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    for(size_t c = 0; c < a.values.size(); ++c)
      if(const int r = compare(a.values[c], b.values[c])) return r < 0;
    return a.id < b.id;
  });
  ids.clear();
  for(const Keyed& k : keyed)
    ids.push_back(k.id);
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

  // Beyond one statement's ids, the chunks follow the order of the whole: the ids are
  // first put in that order by their sort keys, read a chunk at a time; each chunk of rows,
  // sorted by the same clause, then comes out in its place of the whole.
  if(clause && wanted.size() > kListChunk && std::strcmp(clause, "id") != 0) orderIds(table, clause, wanted);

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
