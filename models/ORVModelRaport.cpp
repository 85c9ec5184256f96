// The statement work shared by the warranty-report models. The number of a new report is not
// written here: the table's insert trigger copies it from its counter row and moves the
// counter on, so an insert binds 0. Failures are located by the owning model's operation.
#include "models/ORVModelRaport.h"

#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelLocated.h"

namespace {

ORVString where(const char *owner, const char *operation) {
  return ORVString(owner) + "::" + operation;
}

ORVString where(const char *owner, const char *operation, int32_t rowId) {
  return where(owner, operation) + "(" + ORVString::number(rowId) + ")";
}

} // namespace

void ORVModelRaport::createTable() const {
  orvmodel::located(where(owner, "createTable()"), [this] {
    g_database->exec(createSql);
    g_database->exec(triggerSql);
  });
}

std::vector<ORVModelRaport::ListRow> ORVModelRaport::listRows() const {
  return orvmodel::located(where(owner, "loadList()"), [this] {
    ORVSQLRecordset rs(*g_database);
    rs.exec(listSql, ORVSQLBinds());
    std::vector<ListRow> rows;
    while(rs.next()) {
      ListRow& r = rows.emplace_back();
      r.id = rs.getIntValue(0);
      for(int c = 1; c <= 5; ++c) {
        ORVString cell;
        rs.getString(c, cell);
        r.columns.push_back(c == 2 ? cell.toDisplayDate('-') : cell);
      }
    }
    return rows;
  });
}

void ORVModelRaport::load(int32_t rowId, int32_t& id, int32_t& an, ORVString& serie, int32_t& nr,
                          std::span<ORVString *const> texts) const {
  orvmodel::located(where(owner, "load", rowId), [&] {
    ORVSQLRecordset rs(*g_database);
    rs.exec(loadSql, ORVSQLBinds(ORVSQLBind(rowId)));
    if(!rs.next()) return;
    rs.getInt(0, id);
    rs.getInt(1, an);
    rs.getString(2, serie);
    rs.getInt(3, nr);
    for(std::size_t i = 0; i < texts.size(); ++i)
      rs.getString(4 + static_cast<int>(i), *texts[i]);
  });
}

int32_t ORVModelRaport::save(int32_t id, int32_t nr, const ORVString& serie,
                             std::span<const ORVString *const> texts) const {
  return orvmodel::located(where(owner, "save()"), [&] {
    // The year is the date's; the field `an` itself is not written.
    int32_t year = ORVString(texts.front()->left(4)).toInt();
    int32_t number = id != 0 ? nr : 0;
    ORVSQLBinds b;
    b.add(ORVSQLBind(year)).add(ORVSQLBind(serie)).add(ORVSQLBind(number));
    for(const ORVString *t : texts)
      b.add(ORVSQLBind(*t));
    if(id != 0) {
      b.add(ORVSQLBind(id));
      g_database->execWithBinds(updateSql, b);
      return id;
    }
    g_database->execWithBinds(insertSql, b);
    return g_database->getLastRowID(table);
  });
}

void ORVModelRaport::remove(int32_t rowId) const {
  orvmodel::located(where(owner, "remove", rowId),
                    [&] { g_database->execWithBinds(removeSql, ORVSQLBinds(ORVSQLBind(rowId))); });
}
