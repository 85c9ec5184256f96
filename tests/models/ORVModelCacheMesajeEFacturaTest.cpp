// The e-Factura message cache: its schema as the sqlite3 shell shows it, the view's search
// and sort over a fixture written with the sqlite3 shell, the archive store, the page insert
// of the list download and the version-31 repair with its forced failure.
#include "models/ORVModelCacheMesajeEFactura.h"

#include "core/ORVException_old.h"
#include "models/ORVDatabase.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cache = ORVModelCacheMesajeEFactura;

// Six messages. 18547290 and 14399840 are fiscal codes with a right check digit; 718547291
// holds 18547291, the first one's digits with a wrong check digit; 185472901 holds the first.
const char *const kFixture =
    "INSERT INTO cache_mesaje_efactura (id, index_incarcare, index_descarcare, data_transmitere_anaf, "
    "ora_transmitere_anaf, tip_mesaj, cif_emitent, denumire_emitent, searchable_emitent, cif_beneficiar, "
    "denumire_beneficiar, searchable_beneficiar, serie_factura, nr_factura, data_factura, valoare_factura, "
    "moment_intrare_cache, moment_salvare_blob, blob_mesaj) VALUES "
    "(1, 5000101, 901, '2026-11-03', '10:00:00', 'factura trimisa', 18547290, 'Alfa Construct SRL', "
    "'alfa construct srl', 14399840, 'Beta Abc SA', 'beta abc sa', '', 'FA-001', '2026-11-03', 950, '', '', ''),"
    "(2, 5000202, 902, '2026-11-01', '09:00:00', 'factura primita', 14399840, 'Beta Abc SA', 'beta abc sa', "
    "18547290, 'Alfa Construct SRL', 'alfa construct srl', '', 'fb-7', '2026-10-30', 95000, '', '', ''),"
    "(3, 15000303, 903, '2026-11-01', '08:00:00', 'mesaj cumparator primit', 185472901, 'Omega Comert', "
    "'omega comert', 14399840, 'Beta Abc SA', 'beta abc sa', '', '', '', 1, '', '', ''),"
    "(4, 6000404, 904, '2026-11-02', '12:00:00', 'mesaj cumparator transmis', 5, 'Beta Abc SA', 'beta abc sa', "
    "718547291, 'Comert Xabc', 'comert xabc', '', 'X-9', '', 2, '', '', ''),"
    "(5, 6000505, 905, '2026-11-02', '12:30:00', 'erori factura', 33, 'Beta Abc SA', 'beta abc sa', 14399840, "
    "'Zeta Abcd', 'zeta abcd', '', 'FA-002', '', 1234, '', '', ''),"
    "(6, 5000606, 906, '2026-11-04', '07:00:00', 'factura primita', 98765, 'Delta Grup', 'delta grup', 14399840, "
    "'Epsilon SRL', 'epsilon srl', '', 'fa-001', '', 500, '', '', '')";

// Each test opens its own database file through ORVDatabase, makes it global and creates every
// table. TearDown clears the global, the pending repair flag and the busy timeout so the next test
// starts from defaults.
class ORVModelCacheMesajeEFacturaTest : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::string path = dir.file("orvanta.db");
  ORVDatabase db;

  void SetUp() override {
    db.open(path.c_str());
    g_database = &db;
    db.createTables();
  }
  void TearDown() override {
    g_database = nullptr;
    g_fixDbV31Pending = false;
    ORVSQLDatabase::setBusyTimeout(0);
  }
  // Runs statements through the sqlite3 shell on the same file, fails the test on a non-zero exit
  // and drops trailing newlines, so multi-row results compare as "a\nb".
  std::string shell(const std::string& sql) {
    orvtest::CommandResult r = orvtest::run({"sqlite3", path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    while(!r.out.empty() && r.out.back() == '\n')
      r.out.pop_back();
    return r.out;
  }
  void fill() { shell(kFixture); }
  // The file change counter of the database header, which every committed write transaction
  // of a rollback-journal database increments.
  uint32_t changeCounter() {
    // Header bytes 24 to 27 are read as a big-endian number, so bytes 00 00 01 02 give 258.
    const std::string header = orvtest::readFile(path).substr(24, 4);
    uint32_t n = 0;
    for(char c : header)
      n = (n << 8) | static_cast<unsigned char>(c);
    return n;
  }
  // Keeps the entries' order, so the expectations test the sort as well as the match.
  static std::vector<int> ids(const std::vector<Cache::Entry>& entries) {
    std::vector<int> out;
    for(const Cache::Entry& e : entries)
      out.push_back(e.id);
    return out;
  }
};

// Builds one list-download entry. downloadId is the upload index with "3" in front, so "7000001"
// gives 37000001, which the page insert stores as index_descarcare.
Cache::Listed listed(const char *zIndex, const char *zDate, const char *zTime, const char *zType, const char *zDetails,
                     const char *zCif = "", const char *zBuyerCif = "") {
  Cache::Listed m;
  m.uploadIndex = zIndex;
  m.downloadId = ORVString("3") + zIndex;
  m.date = zDate;
  m.time = zTime;
  m.type = zType;
  m.details = zDetails;
  m.cif = zCif;
  m.buyerCif = zBuyerCif;
  return m;
}

} // namespace

// Each index is named cache_mesaje_efactura_<name>_idx, so the LOWER(nr_factura) index becomes
// cache_mesaje_efactura_lower_nr_factura__idx. The whole .schema output must equal the built text.
TEST_F(ORVModelCacheMesajeEFacturaTest, ANewDatabaseHoldsTheTableAndItsTwelveIndexesByteForByte) {
  const char *const kIndexes[][2] = {
      {"id", "id"},
      {"index_incarcare", "index_incarcare"},
      {"moment_intrare_cache", "moment_intrare_cache"},
      {"moment_salvare_blob", "moment_salvare_blob"},
      {"tip_mesaj", "tip_mesaj"},
      {"cif_emitent", "cif_emitent"},
      {"cif_beneficiar", "cif_beneficiar"},
      {"serie_factura", "serie_factura"},
      {"lower_nr_factura_", "LOWER(nr_factura)"},
      {"data_factura", "data_factura"},
      {"searchable_emitent", "searchable_emitent"},
      {"searchable_beneficiar", "searchable_beneficiar"},
  };
  std::string expected =
      "CREATE TABLE cache_mesaje_efactura (id INTEGER PRIMARY KEY, moment_intrare_cache DATETIME, "
      "moment_salvare_blob DATETIME, data_transmitere_anaf DATE, ora_transmitere_anaf TIME, tip_mesaj TEXT, "
      "index_incarcare BIGINT, index_descarcare BIGINT, cif_emitent BIGINT, denumire_emitent TEXT, "
      "searchable_emitent TEXT, cif_beneficiar BIGINT, denumire_beneficiar TEXT, searchable_beneficiar TEXT, "
      "serie_factura TEXT, nr_factura TEXT, data_factura DATE, valoare_factura BIGINT, blob_mesaj BLOB, "
      "UNIQUE(index_incarcare));";
  for(const auto& index : kIndexes)
    expected += std::string("\nCREATE INDEX cache_mesaje_efactura_") + index[0] + "_idx ON cache_mesaje_efactura (" +
                index[1] + ");";
  EXPECT_EQ(shell(".schema cache_mesaje_efactura"), expected);
}

TEST_F(ORVModelCacheMesajeEFacturaTest, SearchesMatchAndSortAsTheViewAsks) {
  fill();
  struct Row {
    const char *zCase;
    Cache::Filter filter;
    Cache::Sort sort;
    std::vector<int> ids;
  };
  // Builds a Filter from a lambda so each row sets only the fields it tests and the table can stay
  // const.
  auto with = [](auto set) {
    Cache::Filter f;
    set(f);
    return f;
  };
  // The empty Sort is the no-mark case; the rows below give a column and 1 or -1. Numeric columns
  // sort as numbers, so upload index ascending puts 15000303 last, and issuer ties fall back to
  // the issuer's fiscal code.
  const Cache::Sort none;
  // With no sort mark the order is transmission date and time ascending, 3 at 11-01 08:00 first
  // and 6 at 11-04 last. Type 4 takes both buyer-message directions. A fiscal code with a right
  // check digit matches either party exactly (1 and 2, not 185472901), while a wrong one matches
  // as a substring (718547291). "*abc" anchors the name's end, invoice numbers ignore case, and
  // values are in hundredths, so 9.5 finds 950.
  const Row rows[] = {
      {"no filter, no sort mark: the default order", {}, none, {3, 2, 4, 5, 1, 6}},
      {"type 4: buyer messages of both directions", with([](Cache::Filter& f) { f.type = 4; }), none, {3, 4}},
      {"type 2", with([](Cache::Filter& f) { f.type = 2; }), none, {2, 6}},
      {"upload index 5000*", with([](Cache::Filter& f) { f.uploadIndex = "5000*"; }), none, {2, 1, 6}},
      {"upload index exactly", with([](Cache::Filter& f) { f.uploadIndex = "5000101"; }), none, {1}},
      {"a valid fiscal code is equality", with([](Cache::Filter& f) { f.partner = "18547290"; }), none, {2, 1}},
      {"a wrong check digit is a substring", with([](Cache::Filter& f) { f.partner = "18547291"; }), none, {4}},
      {"three letters anywhere in a name", with([](Cache::Filter& f) { f.partner = "ABC"; }), none, {3, 2, 4, 5, 1}},
      {"*abc: names that end in abc", with([](Cache::Filter& f) { f.partner = "*abc"; }), none, {4}},
      {"an invoice number in other case", with([](Cache::Filter& f) { f.invoiceNumber = "fA-001"; }), none, {1, 6}},
      {"an invoice number pattern", with([](Cache::Filter& f) { f.invoiceNumber = "FA-*"; }), none, {5, 1, 6}},
      {"value 9.5 is 950 hundredths",
       with([](Cache::Filter& f) { f.invoiceValue = ORVDecimal(ORVString("9.5")); }),
       none,
       {1}},
      {"value 950", with([](Cache::Filter& f) { f.invoiceValue = ORVDecimal(ORVString("950")); }), none, {2}},
      {"invoice date", with([](Cache::Filter& f) { f.invoiceDate = "2026-10-30"; }), none, {2}},
      {"period",
       with([](Cache::Filter& f) {
         f.dateFrom = "2026-11-02";
         f.dateTo = "2026-11-03";
       }),
       none,
       {4, 5, 1}},
      {"from a day on", with([](Cache::Filter& f) { f.dateFrom = "2026-11-03"; }), none, {1, 6}},
      {"up to a day", with([](Cache::Filter& f) { f.dateTo = "2026-11-01"; }), none, {3, 2}},
      {"two conditions together",
       with([](Cache::Filter& f) {
         f.type = 2;
         f.partner = "abc";
       }),
       none,
       {2}},
      {"issuer descending, then its fiscal code descending", {}, {2, -1}, {3, 6, 2, 5, 4, 1}},
      {"issuer ascending", {}, {2, 1}, {1, 4, 5, 2, 6, 3}},
      {"upload index ascending, as numbers", {}, {0, 1}, {1, 2, 6, 4, 5, 3}},
      {"value descending", {}, {6, -1}, {2, 5, 1, 6, 4, 3}},
      {"transmission descending", {}, {1, -1}, {6, 1, 5, 4, 2, 3}},
      {"injection text in the partner finds nothing",
       with([](Cache::Filter& f) { f.partner = "x' OR 1=1 --"; }),
       none,
       {}},
      {"injection text in the upload index finds nothing",
       with([](Cache::Filter& f) { f.uploadIndex = "1 OR 1=1"; }),
       none,
       {}},
      {"injection text in the number finds nothing",
       with([](Cache::Filter& f) { f.invoiceNumber = "' OR ''='"; }),
       none,
       {}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    EXPECT_EQ(ids(Cache::search(r.filter, r.sort)), r.ids);
  }
  // One match is read in full to check that the entry carries the columns, the numbers as integers
  // and the time as stored.
  std::vector<Cache::Entry> one = Cache::search(with([](Cache::Filter& f) { f.uploadIndex = "5000101"; }), none);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].index_descarcare, 901);
  EXPECT_EQ(one[0].cif_emitent, 18547290);
  EXPECT_EQ(one[0].denumire_beneficiar.toStdString(), "Beta Abc SA");
  EXPECT_EQ(one[0].ora_transmitere_anaf.toStdString(), "10:00:00");
  EXPECT_EQ(one[0].valoare_factura, 950);
  EXPECT_EQ(shell("SELECT COUNT(*) FROM cache_mesaje_efactura"), "6"); // nothing the injection texts changed
}

// notCached returns the indexes missing from the table, in input order and with repeats, so {7,
// 5000101, 8, 7} gives {7, 8, 7}. loadByUploadIndexes keys its map by upload index, skips 9 and
// leaves unselected columns such as tip_mesaj empty. listByPeriod treats an empty bound as open.
TEST_F(ORVModelCacheMesajeEFacturaTest, LookUpsByUploadIndexAndPeriod) {
  fill();
  EXPECT_EQ(Cache::notCached({}), std::vector<int64_t>{});
  EXPECT_EQ(Cache::notCached({5000101, 6000404}), std::vector<int64_t>{});
  EXPECT_EQ(Cache::notCached({7, 5000101, 8, 7}), (std::vector<int64_t>{7, 8, 7}));
  auto loaded = Cache::loadByUploadIndexes({5000202, 9});
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[5000202].id, 2);
  EXPECT_EQ(loaded[5000202].nr_factura.toStdString(), "fb-7");
  EXPECT_EQ(loaded[5000202].tip_mesaj.length(), 0); // not selected
  EXPECT_EQ(Cache::listByPeriod("2026-11-02", "2026-11-02").size(), 2u);
  EXPECT_EQ(Cache::listByPeriod("", "").size(), 6u);
  EXPECT_EQ(Cache::listByPeriod("2026-11-04", "").at(5000606).tip_mesaj.toStdString(), "factura primita");
}

// saveBlob writes the bytes unchanged, zero and 0xff included, as hex shows. It also lowers the
// issuer name without diacritics into searchable_emitent, stores the value, stamps
// moment_salvare_blob with 19 characters and records both parties in cache_parteneri_spv. After
// remove, loadBlob finds no row.
TEST_F(ORVModelCacheMesajeEFacturaTest, TheArchiveIsStoredByteForByteAndRecordsThePartners) {
  fill();
  Cache cache;
  EXPECT_TRUE(cache.loadBlob(5000101)); // the row exists, its archive is still empty
  EXPECT_EQ(cache.blob_mesaj.length(), 0);
  EXPECT_FALSE(cache.loadBlob(42));

  // The length argument keeps all ten bytes, the embedded zeros included.
  const std::string bytes("PK\x03\x04\x00\xff\x00zip", 10);
  Cache::Entry e;
  e.cif_emitent = 18547290;
  e.denumire_emitent = "Alfa Construcț SRL";
  e.cif_beneficiar = 14399840;
  e.denumire_beneficiar = "Beta Abc SA";
  e.nr_factura = "FA-001";
  e.data_factura = "2026-11-03";
  e.valoare_factura = 123456;
  e.blob_mesaj.appendRaw(bytes.data(), int(bytes.size()));
  Cache::saveBlob(5000101, e);
  EXPECT_TRUE(cache.loadBlob(5000101));
  EXPECT_EQ(std::string(cache.blob_mesaj.text(), cache.blob_mesaj.length()), bytes);
  EXPECT_EQ(shell("SELECT hex(blob_mesaj), searchable_emitent, valoare_factura, length(moment_salvare_blob) FROM "
                  "cache_mesaje_efactura WHERE id = 1"),
            "504B030400FF007A6970|alfa construct srl|123456|19");
  EXPECT_EQ(shell("SELECT cif || '=' || denumire FROM cache_parteneri_spv ORDER BY cif"),
            "14399840=Beta Abc SA\n18547290=Alfa Construcț SRL");

  cache.remove(5000101);
  EXPECT_FALSE(cache.loadBlob(5000101));
}

// Of the three listed messages, 5000101 is already cached and is skipped, so 2 come in; the header
// counter rising by one shows a single commit for the page.
TEST_F(ORVModelCacheMesajeEFacturaTest, APageEntersInOneTransactionAndOnlyItsNewMessages) {
  fill();
  const std::vector<Cache::Listed> page = {
      listed("5000101", "2026-11-09", "10:30", "factura trimisa", "cif_emitent=1 cif_beneficiar=2"),
      listed("7000001", "2026-11-09", "11:45", "factura primita",
             "Factura cu id_incarcare=7000001 emisa de cif_emitent=18547290 pentru cif_beneficiar=14399840"),
      listed("7000002", "2026-11-10", "08:05", "erori factura", "Erori de validare identificate"),
  };
  const uint32_t changesBefore = changeCounter();
  EXPECT_EQ(Cache::insertPage(page), 2);
  EXPECT_EQ(changeCounter(), changesBefore + 1); // one commit for the page
  // Times gain ":00" seconds. The fiscal codes come from the cif_emitent= and cif_beneficiar=
  // parts of the details and are 0 without them, and the cached 5000101 keeps its date.
  EXPECT_EQ(shell("SELECT index_incarcare, index_descarcare, data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj, "
                  "cif_emitent, cif_beneficiar, nr_factura, length(moment_intrare_cache) FROM cache_mesaje_efactura "
                  "WHERE id > 6 ORDER BY id"),
            "7000001|37000001|2026-11-09|11:45:00|factura primita|18547290|14399840||19\n"
            "7000002|37000002|2026-11-10|08:05:00|erori factura|0|0||19");
  EXPECT_EQ(shell("SELECT data_transmitere_anaf FROM cache_mesaje_efactura WHERE id = 1"), "2026-11-03");
  // Repeating the page adds nothing, and an empty page returns 0.
  EXPECT_EQ(Cache::insertPage(page), 0);
  EXPECT_EQ(Cache::insertPage({}), 0);

  // A page that cannot be read back from the cache adds nothing and says so.
  ORVSQLDatabase::setBusyTimeout(50);
  db.close();
  db.open(path.c_str());
  orvtest::ExclusiveLock lock(path, 2);
  ASSERT_TRUE(lock.locked());
  EXPECT_THROW(Cache::insertPage({listed("7000003", "2026-11-10", "09:00", "factura primita", "")}), ORVException_old);
  lock.release();
  EXPECT_EQ(shell("SELECT COUNT(*) FROM cache_mesaje_efactura"), "8");
}

// Both cases run on the same file, the failure first. Each starts from the fixture, a stale
// partner "Vechi" and the fix_db_v31 option set, and fixDbV31 must either finish everything or
// undo everything.
TEST_F(ORVModelCacheMesajeEFacturaTest, TheVersion31RepairRewritesRebuildsAndClearsOrUndoesEverything) {
  struct Row {
    const char *zCase;
    bool bFail; // the partner cache cannot be rebuilt
  };
  for(const Row& r : {Row{"a forced failure", true}, Row{"the repair", false}}) {
    SCOPED_TRACE(r.zCase);
    shell("DELETE FROM cache_mesaje_efactura; DELETE FROM cache_parteneri_spv;");
    fill();
    shell("INSERT INTO cache_parteneri_spv (cif, denumire, denumire_searchable) VALUES (1, 'Vechi', 'vechi');"
          "INSERT OR REPLACE INTO optiuni (ctx, opt, val) VALUES ('EFACTURA', 'fix_db_v31', '1');");
    if(r.bFail)
      shell(
          "CREATE TRIGGER fail_rebuild BEFORE DELETE ON cache_parteneri_spv BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    g_fixDbV31Pending = true;
    // The listed times carry no seconds and are stored as given, unlike the page insert, which
    // adds ":00".
    const bool done = Cache::fixDbV31({
        listed("5000101", "2026-11-05", "11:30", "factura trimisa", "", "18547290", "14399840"),
        listed("6000505", "2026-11-06", "07:15", "erori factura", "", "33", "5"),
        listed("9999999", "2026-11-06", "07:15", "erori factura", "", "33", "5"),
    });
    // On failure it returns false and leaves the pending flag, the option row, the old dates and
    // the stale partner. On success the dates, times and buyer code are rewritten, the option and
    // flag are cleared, and the partner cache is rebuilt from the messages, while 9999999, which
    // is not in the table, adds no row.
    EXPECT_EQ(done, !r.bFail);
    EXPECT_EQ(g_fixDbV31Pending, r.bFail);
    EXPECT_EQ(shell("SELECT COUNT(*) FROM optiuni WHERE ctx = 'EFACTURA' AND opt = 'fix_db_v31'"), r.bFail ? "1" : "0");
    EXPECT_EQ(shell("SELECT data_transmitere_anaf || ' ' || ora_transmitere_anaf || ' ' || cif_beneficiar FROM "
                    "cache_mesaje_efactura WHERE id IN (1, 5) ORDER BY id"),
              r.bFail ? "2026-11-03 10:00:00 14399840\n2026-11-02 12:30:00 14399840"
                      : "2026-11-05 11:30 14399840\n2026-11-06 07:15 5");
    EXPECT_EQ(shell("SELECT COUNT(*) FROM cache_mesaje_efactura"), "6");
    EXPECT_EQ(shell("SELECT COUNT(*) FROM cache_parteneri_spv WHERE denumire = 'Vechi'"), r.bFail ? "1" : "0");
    // cif 5: the issuer of 6000404 and, once repaired, the buyer of the newer 6000505.
    if(!r.bFail) {
      EXPECT_EQ(shell("SELECT denumire FROM cache_parteneri_spv WHERE cif = 5"), "Zeta Abcd");
    }
    // Drops the trigger so the repair in the next case can rebuild the partner cache.
    shell("DROP TRIGGER IF EXISTS fail_rebuild");
  }
}
