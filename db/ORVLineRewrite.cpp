// Rewrites of the stored document lines between the layouts of older schema versions.
// Every line of a text is carried over (an empty line is dropped, never the end of the
// text), and no transform trims the fields: a last line that ends in empty fields keeps
// them, so every rewritten line keeps the field count the current layout needs.
#include "db/ORVLineRewrite.h"

#include "core/ORVTextUtils.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

#include <vector>

namespace {

// The fields of one line, empty fields kept.
std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for(;;) {
    size_t tab = text.find('\t', start);
    if(tab == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, tab - start));
    start = tab + 1;
  }
}

// Inserts an empty field at `pos`, padding with empty fields when the line is too short
// for that position, so that nothing is written outside the field list.
void insertEmpty(std::vector<std::string_view>& fields, size_t pos) {
  while(fields.size() < pos)
    fields.push_back({});
  fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(pos), std::string_view{});
}

std::string joinFields(const std::vector<std::string_view>& fields) {
  std::string out;
  for(size_t i = 0; i < fields.size(); ++i) {
    if(i) out += '\t';
    out.append(fields[i]);
  }
  return out;
}

// Fields [start, start + count) with the TABs between them, as the stored text holds them.
std::string section(const std::vector<std::string_view>& fields, size_t start, size_t count) {
  std::string out;
  for(size_t i = start; i < fields.size() && i < start + count; ++i) {
    if(i > start) out += '\t';
    out.append(fields[i]);
  }
  return out;
}

} // namespace

namespace ORVLineRewrite {

std::string line(std::string_view text, ORVLineTransform transform, std::string_view vatRate) {
  switch(transform) {
    case ORVLineTransform::AddVatRate: {
      // Fields 0-5, the rate, then the old fields 6 and 7; anything after field 7 is dropped.
      std::vector<std::string_view> fields = splitFields(text);
      std::string out = section(fields, 0, 6);
      out += '\t';
      out.append(vatRate);
      out += '\t';
      out += section(fields, 6, 2);
      return out;
    }
    case ORVLineTransform::AddSku: {
      // A second TAB at the first one: field 1 becomes empty, the rest move up by one.
      std::string out(text);
      size_t tab = out.find('\t');
      if(tab != std::string::npos) out.insert(tab, 1, '\t');
      return out;
    }
    case ORVLineTransform::AddCpvNc: {
      std::vector<std::string_view> fields = splitFields(text);
      fields.erase(fields.begin());
      insertEmpty(fields, 1);
      insertEmpty(fields, 2);
      return joinFields(fields);
    }
    case ORVLineTransform::AddNc: {
      std::vector<std::string_view> fields = splitFields(text);
      fields.erase(fields.begin());
      insertEmpty(fields, 2);
      return joinFields(fields);
    }
  }
  return std::string(text);
}

std::string lines(std::string_view text, ORVLineTransform transform, std::string_view vatRate) {
  std::string out;
  bool first = true;
  size_t start = 0;
  while(start <= text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view one = text.substr(start, end - start);
    if(!one.empty()) {
      if(!first) out += '\n';
      out += line(one, transform, vatRate);
      first = false;
    }
    if(lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return out;
}

void table(ORVSQLDatabase& db, const char *tableName, ORVLineTransform transform) {
  const bool withRate = transform == ORVLineTransform::AddVatRate;
  ORVString table(tableName);
  ORVSQLRecordset rs(db);
  // The recordset holds every row before the first is read, so rows can be updated meanwhile.
  if(withRate)
    rs.exec("SELECT id, cota_tva_1, produse FROM facturi", ORVSQLBinds());
  else
    rs.exec("SELECT id, produse FROM " + table, ORVSQLBinds());
  const ORVString update = "UPDATE " + table + " SET produse = ? WHERE id = ?";
  while(rs.next()) {
    int32_t id = 0;
    rs.getInt(0, id);
    ORVString old;
    rs.getString(withRate ? 2 : 1, old);
    std::string rate;
    if(withRate) {
      double value = 0;
      rs.getDouble(1, value);
      rate = percentText(value).text();
    }
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(ORVString(lines(old.toStdString(), transform, rate)))).add(ORVSQLBind(id));
    db.execWithBinds(update.text(), binds);
  }
}

} // namespace ORVLineRewrite
