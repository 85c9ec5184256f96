// Id-list conditions and quote escaping. The ids are sorted once and cut into runs of
// consecutive values in one pass; a run reaching the largest id of its type ends there
// instead of wrapping. The 64-bit signed form names its column in every part after the
// first, so that a lone range stays valid SQL behind the column the caller wrote.

#include "db/ORVSQLCondition.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

template<typename Id> void appendNumber(ORVString& out, Id id) {
  char digits[24];
  *std::to_chars(digits, digits + sizeof digits - 1, id).ptr = 0;
  out.append(digits);
}

// The shared method of the three forms. `continuation`: the caller wrote the column before
// the result, so the first part leaves it out.
template<typename Id>
ORVString idList(const std::vector<Id>& ids, const char *emptyText, const ORVString& column, bool continuation) {
  if(ids.empty()) return ORVString(emptyText);
  std::vector<Id> sorted(ids);
  std::sort(sorted.begin(), sorted.end());

  ORVString list;   // the ids of short runs, "," between them
  ORVString ranges; // " OR column BETWEEN a AND b" per long run
  size_t start = 0;
  while(start < sorted.size()) {
    size_t end = start + 1; // one past the run
    while(end < sorted.size() && sorted[end - 1] != std::numeric_limits<Id>::max() &&
          sorted[end] == sorted[end - 1] + 1)
      ++end;
    if(end - start >= 4) {
      ranges.append(" OR ");
      ranges.append(column);
      ranges.append(" BETWEEN ");
      appendNumber(ranges, sorted[start]);
      ranges.append(" AND ");
      appendNumber(ranges, sorted[end - 1]);
    }
    else {
      for(size_t i = start; i < end; ++i) {
        if(list.length() > 0) list.append(',');
        appendNumber(list, sorted[i]);
      }
    }
    start = end;
  }

  ORVString out;
  if(list.length() > 0) {
    if(!continuation) {
      out.append(column);
      out.append(' ');
    }
    out.append("IN (");
    out.append(list);
    out.append(')');
    out.append(ranges);
  }
  else {
    // No list part: the result starts with the first range, without its leading " OR ".
    const int skip = continuation ? 4 + column.length() + 1 : 4;
    out.append(ORVString(ranges.text() + skip));
  }
  return out;
}

} // namespace

ORVString idListCondition(const std::vector<int32_t>& ids) {
  return idList(ids, "id=0", ORVString("id"), false);
}

ORVString idListCondition(const std::vector<int64_t>& ids, const ORVString& column) {
  return idList(ids, "IN (NULL)", column, true);
}

ORVString idListCondition(const std::vector<uint64_t>& ids, const ORVString& column) {
  return idList(ids, "1=0", column, false);
}

ORVString sqlEscape(const ORVString& text) {
  ORVString escaped(text);
  escaped.trim();
  escaped.simplify();
  escaped.replace(ORVString("'"), ORVString("''"));
  return escaped;
}
