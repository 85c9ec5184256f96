// Queries of the e-Factura message cache. A search is one statement whose conditions are
// fixed texts and whose values are all bound, so no typed text can change the statement.
// The list download writes one page of messages per transaction: a commit per message
// costs about ten times as much on a local file.
#include "models/ORVModelCacheMesajeEFactura.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "core/ORVIdentificatori.h"
#include "core/ORVSearchIndex.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLCondition.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelCacheParteneriSpv.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using Entry = ORVModelCacheMesajeEFactura::Entry;

// The fourteen columns in the order readEntry reads them by position, so a column added here must
// be read at the same index there; blob_mesaj is left out, so a search never carries the archives.
const char *const kSelectEntries =
    "SELECT id, index_incarcare, index_descarcare, data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj, "
    "cif_emitent, cif_beneficiar, denumire_emitent, denumire_beneficiar, serie_factura, nr_factura, data_factura, "
    "valoare_factura FROM cache_mesaje_efactura";

// Upload indexes are bound as decimal text rather than as numbers, so 5012345678 is bound as
// "5012345678".
ORVString decimal(uint64_t n) {
  return ORVString(std::to_string(n));
}

// The moment stamped on the rows this file writes, as year-month-day then hours:minutes:seconds.
ORVString now() {
  return ORVDateTime::formatNow("%Y-%m-%d %H:%M:%S");
}

// One row of kSelectEntries.
Entry readEntry(const ORVSQLRecordset& rs) {
  // Each getter reads by column index, so index i must stay the i-th column of kSelectEntries;
  // blob_mesaj stays empty.
  Entry e;
  rs.getInt(0, e.id);
  rs.getInt64(1, e.index_incarcare);
  rs.getInt64(2, e.index_descarcare);
  rs.getString(3, e.data_transmitere_anaf);
  rs.getString(4, e.ora_transmitere_anaf);
  rs.getString(5, e.tip_mesaj);
  rs.getInt64(6, e.cif_emitent);
  rs.getInt64(7, e.cif_beneficiar);
  rs.getString(8, e.denumire_emitent);
  rs.getString(9, e.denumire_beneficiar);
  rs.getString(10, e.serie_factura);
  rs.getString(11, e.nr_factura);
  rs.getString(12, e.data_factura);
  rs.getInt64(13, e.valoare_factura);
  return e;
}

// Takes a finished statement and its binds and collects every row, so search and listByPeriod
// share it with their own WHERE clauses.
std::vector<Entry> selectEntries(const ORVString& sql, const ORVSQLBinds& binds) {
  ORVSQLRecordset rs(openDatabase("ORVModelCacheMesajeEFactura::search()"));
  rs.exec(sql, binds);
  std::vector<Entry> entries;
  entries.reserve(rs.rowCount());
  while(rs.next())
    entries.push_back(readEntry(rs));
  return entries;
}

// The period condition shared by search and listByPeriod, with its binds.
ORVString periodCondition(const ORVString& from, const ORVString& to, ORVSQLBinds& binds) {
  // With both bounds the range is inclusive, and the two binds are added in the order from, to,
  // matching the two placeholders; the dates compare as text, which orders YYYY-MM-DD correctly.
  if(from.length() && to.length()) {
    binds.add(ORVSQLBind(from)).add(ORVSQLBind(to));
    return " AND data_transmitere_anaf BETWEEN ? AND ? ";
  }
  if(from.length()) {
    binds.add(ORVSQLBind(from));
    return " AND data_transmitere_anaf >= ? ";
  }
  if(to.length()) {
    binds.add(ORVSQLBind(to));
    return " AND data_transmitere_anaf <= ? ";
  }
  return ORVString();
}

ORVString typeCondition(int32_t type, ORVSQLBinds& binds) {
  // Types 1 to 3 index this table with type - 1, so type 2 binds "factura primita"; any value
  // outside 1 to 4, including 0, adds no condition.
  static const char *const kTypes[] = {"factura trimisa", "factura primita", "erori factura"};
  if(type >= 1 && type <= 3) {
    binds.add(ORVSQLBind(kTypes[type - 1]));
    return " AND tip_mesaj = ? ";
  }
  if(type == 4) {
    binds.add(ORVSQLBind("mesaj cumparator primit")).add(ORVSQLBind("mesaj cumparator transmis"));
    return " AND tip_mesaj IN (?, ?)";
  }
  return ORVString();
}

// A fiscal code with a right check digit (or a personal code) is one partner: equality on
// both codes. Anything else is part of a name or of a code.
ORVString partnerCondition(ORVString partner, ORVSQLBinds& binds) {
  // The same normalize fills the searchable_* columns in saveBlob, so typed text and stored names
  // compare in one form; "*" then becomes the SQL wildcard.
  partner = ORVSearchIndex::normalize(partner);
  partner.replace(ORVString("*"), ORVString("%"));
  const std::string text = partner.toStdString();
  // A valid code is bound twice, once per party, so messages where the partner is either the
  // issuer or the buyer both match.
  if(isValidCif(text) || isValidCnp(text)) {
    binds.add(ORVSQLBind(partner)).add(ORVSQLBind(partner));
    return " AND (cif_emitent = ? OR cif_beneficiar = ?) ";
  }
  // Without a wildcard the text is wrapped, so "abc" becomes "%abc%" and matches anywhere; a
  // wildcard the user typed keeps its place. The four binds fill the four LIKE placeholders.
  if(partner.indexOf('%') < 0) partner = ORVString("%") + partner + "%";
  for(int i = 0; i < 4; ++i)
    binds.add(ORVSQLBind(partner));
  return " AND (searchable_emitent LIKE ? OR searchable_beneficiar LIKE ? OR cif_emitent LIKE ? OR cif_beneficiar "
         "LIKE ?) ";
}

// The conditions of a search in their fixed order, each starting with " AND ".
ORVString conditions(const ORVModelCacheMesajeEFactura::Filter& filter, ORVSQLBinds& binds) {
  // Each step adds its binds as it appends its placeholders, so the bind list stays in placeholder
  // order; moving a step without its binds would put values on the wrong columns.
  ORVString where = periodCondition(filter.dateFrom, filter.dateTo, binds);
  where = where + typeCondition(filter.type, binds);
  if(filter.uploadIndex.length()) {
    ORVString index = filter.uploadIndex;
    index.replace(ORVString("*"), ORVString("%"));
    where = where + (index.indexOf('%') >= 0 ? " AND index_incarcare LIKE ? " : " AND index_incarcare = ? ");
    binds.add(ORVSQLBind(index));
  }
  if(filter.partner.length()) where = where + partnerCondition(filter.partner, binds);
  if(filter.invoiceNumber.length()) {
    // The text and the column are both lowered, so a number typed in any case matches.
    ORVString number = filter.invoiceNumber.toLower();
    number.replace(ORVString("*"), ORVString("%"));
    where = where + (number.indexOf('%') >= 0 ? " AND LOWER(nr_factura) LIKE ? " : " AND LOWER(nr_factura) = ? ");
    binds.add(ORVSQLBind(number));
  }
  if(filter.invoiceDate.length()) {
    where = where + " AND data_factura = ? ";
    binds.add(ORVSQLBind(filter.invoiceDate));
  }
  if(filter.invoiceValue.valid) {
    where = where + " AND valoare_factura = ? ";
    // The column holds hundredths, so the value is scaled to two decimals and bound as an integer
    // for an exact comparison.
    binds.add(ORVSQLBind(static_cast<long long>(filter.invoiceValue.toScaled(2))));
  }
  return where;
}

ORVString orderBy(const ORVModelCacheMesajeEFactura::Sort& sort) {
  // Direction 0 ignores the column and gives the chronological default.
  if(sort.direction == 0) return " ORDER BY data_transmitere_anaf, ora_transmitere_anaf, index_incarcare";
  static const char *const kFirst[] = {
      "index_incarcare", "data_transmitere_anaf", "denumire_emitent", "denumire_beneficiar",
      "nr_factura",      "data_factura",          "valoare_factura"};
  static const char *const kSecond[] = {"", ", ora_transmitere_anaf", ", cif_emitent", ", cif_beneficiar", "", "", ""};
  // An out-of-range column with a non-zero direction gives no ORDER BY at all.
  if(sort.column < 0 || sort.column > 6) return ORVString();
  const char *zDesc = sort.direction < 0 ? " DESC" : "";
  ORVString order = ORVString(" ORDER BY ") + kFirst[sort.column];
  // A column with a tie-breaker gets the direction on both parts: column 2 descending gives "
  // ORDER BY denumire_emitent DESC, cif_emitent DESC", while column 4 ascending gives " ORDER BY
  // nr_factura".
  if(kSecond[sort.column][0]) order = order + zDesc + kSecond[sort.column];
  return order + zDesc;
}

// Reads the number between the marker and zEnd, or up to the end of the text when zEnd is null; a
// missing marker, or a missing end when one is given, yields 0. From "cif_emitent=123
// cif_beneficiar=456", marker "cif_emitent=" and end " " give 123.
int64_t afterMarker(const ORVString& text, const char *zMarker, const char *zEnd) {
  const int at = text.indexOf(ORVString(zMarker));
  if(at < 0) return 0;
  const int start = at + ORVString(zMarker).length();
  const int end = zEnd ? text.indexOf(ORVString(zEnd), start) : -1;
  if(zEnd && end < 0) return 0;
  return text.mid(start, end < 0 ? text.length() - start : end - start).toLongLong();
}

// The row of a listed message as the list download creates it.
void insertListed(const ORVModelCacheMesajeEFactura::Listed& m, const ORVString& moment) {
  ORVModelCacheMesajeEFactura row;
  row.moment_intrare_cache = moment;
  row.index_incarcare = m.uploadIndex.toLongLong();
  row.index_descarcare = m.downloadId.toLongLong();
  row.data_transmitere_anaf = m.date;
  // The list gives hh:mm and the column holds seconds too, so "10:15" is stored as "10:15:00".
  row.ora_transmitere_anaf = m.time + ":00";
  row.tip_mesaj = m.type;
  // The issuer's code ends at a space, while the buyer's runs to the end of the details.
  row.cif_emitent = afterMarker(m.details, "cif_emitent=", " ");
  row.cif_beneficiar = afterMarker(m.details, "cif_beneficiar=", nullptr);
  row.save(); // a row that cannot be written is left to the next download
}

} // namespace

bool ORVModelCacheMesajeEFactura::loadBlob(uint64_t uploadIndex) {
  // Cleared first, so a missing row or a failed query leaves no archive from an earlier call.
  blob_mesaj.clear();
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheMesajeEFactura::loadBlob()"));
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(decimal(uploadIndex)));
    rs.exec("SELECT blob_mesaj FROM cache_mesaje_efactura WHERE index_incarcare = ?", binds);
    // Only the first matching row is read.
    if(!rs.next()) return false;
    rs.getBlob(0, blob_mesaj);
    return true;
  }
  catch(const ORVException_old&) {
    return false;
  }
}

void ORVModelCacheMesajeEFactura::remove(uint64_t uploadIndex) {
  try {
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(decimal(uploadIndex)));
    openDatabase("ORVModelCacheMesajeEFactura::remove()")
        .execWithBinds("DELETE FROM cache_mesaje_efactura WHERE index_incarcare = ?", binds);
  }
  catch(const ORVException_old&) {
    // a row that stays is downloaded again at most
  }
}

void ORVModelCacheMesajeEFactura::saveBlob(uint64_t uploadIndex, const Entry& entry) {
  ORVSQLBinds binds;
  // The eleven binds follow the placeholders of the UPDATE below, with the upload index last for
  // the WHERE; the searchable columns get the normalized names that partnerCondition searches.
  binds.add(ORVSQLBind(now()))
      .add(ORVSQLBind(entry.denumire_emitent))
      .add(ORVSQLBind(ORVSearchIndex::normalize(entry.denumire_emitent)))
      .add(ORVSQLBind(entry.denumire_beneficiar))
      .add(ORVSQLBind(ORVSearchIndex::normalize(entry.denumire_beneficiar)))
      .add(ORVSQLBind(entry.serie_factura))
      .add(ORVSQLBind(entry.nr_factura))
      .add(ORVSQLBind(entry.data_factura))
      .add(ORVSQLBind(ORVString(std::to_string(entry.valoare_factura))))
      .add(ORVSQLBind::blob(entry.blob_mesaj))
      .add(ORVSQLBind(decimal(uploadIndex)));
  openDatabase("ORVModelCacheMesajeEFactura::saveBlob()")
      .execWithBinds("UPDATE cache_mesaje_efactura SET moment_salvare_blob = ?, denumire_emitent = ?, "
                     "searchable_emitent = ?, denumire_beneficiar = ?, searchable_beneficiar = ?, serie_factura = ?, "
                     "nr_factura = ?, data_factura = ?, valoare_factura = ?, blob_mesaj = ? WHERE index_incarcare = ?",
                     binds);
  // A throwaway record that carries only the four fields update() reads.
  ORVModelCacheMesajeEFactura partners;
  partners.cif_emitent = entry.cif_emitent;
  partners.denumire_emitent = entry.denumire_emitent;
  partners.cif_beneficiar = entry.cif_beneficiar;
  partners.denumire_beneficiar = entry.denumire_beneficiar;
  ORVModelCacheParteneriSpv::update(partners);
}

std::vector<int64_t> ORVModelCacheMesajeEFactura::notCached(const std::vector<int64_t>& uploadIndexes) {
  // Starts from every given index and strikes off one occurrence for each row found, so the
  // remaining indexes keep their input order.
  std::vector<int64_t> missing(uploadIndexes);
  ORVSQLRecordset rs(openDatabase("ORVModelCacheMesajeEFactura::notCached()"));
  rs.exec("SELECT index_incarcare FROM cache_mesaje_efactura WHERE index_incarcare " +
              idListCondition(uploadIndexes, ORVString("index_incarcare")),
          ORVSQLBinds());
  while(rs.next()) {
    int64_t index = 0;
    rs.getInt64(0, index);
    auto it = std::find(missing.begin(), missing.end(), index);
    if(it != missing.end()) missing.erase(it);
  }
  return missing;
}

std::vector<Entry> ORVModelCacheMesajeEFactura::search(const Filter& filter, const Sort& sort) {
  ORVSQLBinds binds;
  ORVString where = conditions(filter, binds);
  ORVString sql(kSelectEntries);
  // The condition "(1)" always holds, so every condition can begin with " AND "; with no
  // conditions the WHERE is left out.
  if(where.length()) sql = sql + " WHERE (1) " + where;
  return selectEntries(sql + orderBy(sort), binds);
}

std::unordered_map<int64_t, Entry>
ORVModelCacheMesajeEFactura::loadByUploadIndexes(const std::vector<int64_t>& uploadIndexes) {
  ORVSQLRecordset rs(openDatabase("ORVModelCacheMesajeEFactura::loadByUploadIndexes()"));
  rs.exec("SELECT id, index_incarcare, cif_emitent, cif_beneficiar, denumire_emitent, denumire_beneficiar, "
          "serie_factura, nr_factura, data_factura, valoare_factura FROM cache_mesaje_efactura WHERE index_incarcare " +
              idListCondition(uploadIndexes, ORVString("index_incarcare")),
          ORVSQLBinds());
  std::unordered_map<int64_t, Entry> entries;
  while(rs.next()) {
    Entry e;
    rs.getInt(0, e.id);
    rs.getInt64(1, e.index_incarcare);
    rs.getInt64(2, e.cif_emitent);
    rs.getInt64(3, e.cif_beneficiar);
    rs.getString(4, e.denumire_emitent);
    rs.getString(5, e.denumire_beneficiar);
    rs.getString(6, e.serie_factura);
    rs.getString(7, e.nr_factura);
    rs.getString(8, e.data_factura);
    rs.getInt64(9, e.valoare_factura);
    // A later row with the same upload index replaces the earlier one in the map.
    entries[e.index_incarcare] = e;
  }
  return entries;
}

std::unordered_map<int64_t, Entry> ORVModelCacheMesajeEFactura::listByPeriod(const ORVString& from,
                                                                             const ORVString& to) {
  ORVSQLBinds binds;
  ORVString where = periodCondition(from, to, binds);
  // The shared condition starts with " AND "; here it is the only one.
  if(where.length()) where = " WHERE " + where.mid(5);
  std::unordered_map<int64_t, Entry> entries;
  for(Entry& e : selectEntries(ORVString(kSelectEntries) + " " + where, binds))
    entries[e.index_incarcare] = e;
  return entries;
}

int ORVModelCacheMesajeEFactura::insertPage(const std::vector<Listed>& page) {
  ORVSQLDatabase& db = openDatabase("ORVModelCacheMesajeEFactura::insertPage()");
  int added = 0;
  // notCached runs inside the transaction, so the check and the inserts see the same rows.
  db.transaction([&] {
    std::vector<int64_t> indexes;
    indexes.reserve(page.size());
    for(const Listed& m : page)
      indexes.push_back(m.uploadIndex.toLongLong());
    // One moment stamps every row of the page.
    const ORVString moment = now();
    for(int64_t index : notCached(indexes)) {
      // Every index that notCached returns came from this page, so the search finds its message.
      auto it = std::find_if(page.begin(), page.end(),
                             [index](const Listed& m) { return m.uploadIndex.toLongLong() == index; });
      insertListed(*it, moment);
      ++added;
    }
  });
  return added;
}

bool ORVModelCacheMesajeEFactura::fixDbV31(const std::vector<Listed>& messages) {
  std::fprintf(stderr, "Fixing eFactura database for version 31\n");
  try {
    ORVSQLDatabase& db = openDatabase("ORVModelCacheMesajeEFactura::fixDbV31()");
    db.transaction([&] {
      // Each message rewrites the date, time, codes and type of its row; a message with no row
      // changes nothing.
      for(const Listed& m : messages) {
        ORVSQLBinds binds;
        binds.add(ORVSQLBind(m.date))
            .add(ORVSQLBind(m.time))
            .add(ORVSQLBind(m.cif))
            .add(ORVSQLBind(m.buyerCif))
            .add(ORVSQLBind(m.type))
            .add(ORVSQLBind(m.uploadIndex));
        db.execWithBinds("UPDATE cache_mesaje_efactura SET data_transmitere_anaf = ?, ora_transmitere_anaf = ?, "
                         "cif_emitent = ?, cif_beneficiar = ?, tip_mesaj = ? WHERE index_incarcare = ?",
                         binds);
      }
      // The partner cache is rebuilt in the same transaction, after the rows it is derived from
      // have been rewritten; rebuild's savepoint nests inside it.
      ORVModelCacheParteneriSpv::rebuild();
      // Removing the option keeps the repair from running again, and because it sits inside the
      // transaction it is undone with the rest on failure.
      db.exec("DELETE FROM optiuni WHERE ctx = 'EFACTURA' AND opt = 'fix_db_v31'");
    });
  }
  catch(const ORVException_old& e) {
    std::fprintf(stderr, "%s\n", e.message.text());
    return false;
  }
  // The flag is cleared only after the transaction succeeds, so a failure leaves it set for
  // another attempt.
  g_fixDbV31Pending = false;
  return true;
}
