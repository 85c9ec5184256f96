// Warranty-report settings. ORVStringMap keeps the first value of a key, so replacing a
// value rebuilds the small map without the key first. save() sends the changed pairs as
// bound value groups of one INSERT; the table's ON CONFLICT REPLACE rule overwrites them.
#include "models/ORVModelSetare.h"

#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelLocated.h"

namespace {

// Stores `value` under `key`, replacing an existing value.
void replace(ORVStringMap& map, const ORVString& key, const ORVString& value) {
  if(map.contains(key)) {
    ORVStringMap rebuilt;
    for(const ORVStringMap::Pair& p : map)
      if(p.key != key) rebuilt.insert(p.key, p.value);
    map = std::move(rebuilt);
  }
  map.insert(key, value);
}

} // namespace

void ORVModelSetare::createTable() {
  orvmodel::located("ORVModelSetare::createTable()", [] {
    g_database->exec("CREATE TABLE setari (ctx TEXT, opt TEXT, val TEXT, UNIQUE(ctx, opt) ON CONFLICT REPLACE)");
  });
}

ORVModelSetare ORVModelSetare::load(const ORVString& context) {
  ORVModelSetare s;
  s.ctx = context;
  orvmodel::located("ORVModelSetare::load()", [&] {
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT opt, val FROM setari WHERE ctx = ?", ORVSQLBinds(ORVSQLBind(context)));
    while(rs.next()) {
      ORVString opt, val;
      rs.getString(0, opt);
      rs.getString(1, val);
      s.values.insert(opt, val);
      s.loaded.insert(opt, val);
    }
  });
  return s;
}

ORVString ORVModelSetare::getString(const ORVString& key, const ORVString& def) const {
  return values.value(key, def);
}

bool ORVModelSetare::getBool(const ORVString& key, bool def) const {
  ORVString v = values.value(key);
  if(v.length() == 0) return def;
  return v.text()[0] != '0';
}

int32_t ORVModelSetare::getInt(const ORVString& key, int32_t def) const {
  ORVString v = values.value(key);
  if(v.length() == 0) return def;
  return v.toInt();
}

void ORVModelSetare::setString(const ORVString& key, const ORVString& value) {
  replace(values, key, value);
}

void ORVModelSetare::setBool(const ORVString& key, bool value) {
  setString(key, value ? "1" : "0");
}

void ORVModelSetare::setInt(const ORVString& key, int32_t value) {
  setString(key, ORVString::number(value));
}

void ORVModelSetare::save() const {
  ORVString sql = "INSERT INTO setari (ctx, opt, val) VALUES ";
  ORVSQLBinds binds;
  int kept = 0;
  for(const ORVStringMap::Pair& p : values) {
    ORVString key = p.key, value = p.value;
    key.trim();
    value.trim();
    if(loaded.contains(key) && loaded.value(key) == value) continue;
    if(kept++ > 0) sql.append(", ");
    sql.append("(?, ?, ?)");
    binds.add(ORVSQLBind(ctx)).add(ORVSQLBind(key)).add(ORVSQLBind(value));
  }
  if(kept == 0) return;
  orvmodel::located("ORVModelSetare::save()", [&] { g_database->execWithBinds(sql, binds); });
}
