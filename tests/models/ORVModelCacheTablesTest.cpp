// The e-Factura message cache, the SPV partner cache, the percentages and the payment-means
// code list: their exact CREATE texts and indexes (checked in the sqlite3 shell against the
// texts typed from the table definitions), and what their rows keep.
#include "core/ORVException_old.h"
#include "models/ORVInstrumentePlata.h"
#include "models/ORVModelCacheMesajeEFactura.h"
#include "models/ORVModelCacheParteneriSpvBase.h"
#include "models/ORVModelCacheProcente.h"
#include "models/ORVModelNomInstrumentePlataBase.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One case of the table-driven check: the table's name, its model's static createTable and
// dropIndexes, and the schema that sqlite_master must hold afterwards.
struct TableCase {
  const char *name;
  bool (*createTable)();
  bool (*dropIndexes)();
  const char *create;                // the CREATE TABLE text, exactly
  std::vector<const char *> indexes; // the names of the index statements, in order
};

// Each index entry is "index name|first indexed column", joined by '|' the way the shell output
// joins columns. An expression index, such as the lower_nr_factura one, has no named column, so
// its part after '|' is empty.
const TableCase kTables[] = {
    {"cache_mesaje_efactura",
     &ORVModelCacheMesajeEFacturaBase::createTable,
     &ORVModelCacheMesajeEFacturaBase::dropIndexes,
     "CREATE TABLE cache_mesaje_efactura (id INTEGER PRIMARY KEY, moment_intrare_cache DATETIME, moment_salvare_blob "
     "DATETIME, data_transmitere_anaf DATE, ora_transmitere_anaf TIME, tip_mesaj TEXT, index_incarcare BIGINT, "
     "index_descarcare BIGINT, cif_emitent BIGINT, denumire_emitent TEXT, searchable_emitent TEXT, cif_beneficiar "
     "BIGINT, denumire_beneficiar TEXT, searchable_beneficiar TEXT, serie_factura TEXT, nr_factura TEXT, data_factura "
     "DATE, valoare_factura BIGINT, blob_mesaj BLOB, UNIQUE(index_incarcare))",
     {"cache_mesaje_efactura_id_idx|id", "cache_mesaje_efactura_index_incarcare_idx|index_incarcare",
      "cache_mesaje_efactura_moment_intrare_cache_idx|moment_intrare_cache",
      "cache_mesaje_efactura_moment_salvare_blob_idx|moment_salvare_blob",
      "cache_mesaje_efactura_tip_mesaj_idx|tip_mesaj", "cache_mesaje_efactura_cif_emitent_idx|cif_emitent",
      "cache_mesaje_efactura_cif_beneficiar_idx|cif_beneficiar",
      "cache_mesaje_efactura_serie_factura_idx|serie_factura",
      "cache_mesaje_efactura_lower_nr_factura__idx|",
      "cache_mesaje_efactura_data_factura_idx|data_factura",
      "cache_mesaje_efactura_searchable_emitent_idx|searchable_emitent",
      "cache_mesaje_efactura_searchable_beneficiar_idx|searchable_beneficiar"}},
    {"cache_parteneri_spv",
     &ORVModelCacheParteneriSpvBase::createTable,
     &ORVModelCacheParteneriSpvBase::dropIndexes,
     "CREATE TABLE cache_parteneri_spv (id INTEGER PRIMARY KEY, insert_time DATETIME, update_time DATETIME, cif "
     "BIGINT, "
     "denumire TEXT, denumire_searchable TEXT, UNIQUE(cif))",
     {"cache_parteneri_spv_id_idx|id", "cache_parteneri_spv_cif_idx|cif", "cache_parteneri_spv_denumire_idx|denumire",
      "cache_parteneri_spv_denumire_searchable_idx|denumire_searchable"}},
    {"cache_procente",
     &ORVModelCacheProcenteBase::createTable,
     &ORVModelCacheProcenteBase::dropIndexes,
     "CREATE TABLE cache_procente (id INTEGER PRIMARY KEY, ins_time INTEGER, mod_time INTEGER, den TEXT, val "
     "DECIMAL(5,2), tip INTEGER, UNIQUE(den))",
     {"cache_procente_id_idx|id"}},
    {"nom_instrumente_plata",
     &ORVModelNomInstrumentePlataBase::createTable,
     &ORVModelNomInstrumentePlataBase::dropIndexes,
     "CREATE TABLE nom_instrumente_plata (id INTEGER, cod TEXT, den_en TEXT, den_ro TEXT, UNIQUE(cod))",
     {"nom_instrumente_plata_cod_idx|cod"}},
};

} // namespace

TEST(ORVModelCacheTables, CreateExactlyTheirTablesAndIndexes) {
  for(const TableCase& t : kTables) {
    // One test body covers all four tables, so the trace tags any failure with the table it came
    // from.
    SCOPED_TRACE(t.name);
    // Declared inside the loop, so each pass constructs and destroys its own ModelDatabase.
    orvtest::ModelDatabase m;
    EXPECT_TRUE(t.createTable());
    // The comparison is on the stored statement text. A change of spacing or column order in the
    // model's CREATE fails here, not only a change of columns.
    EXPECT_EQ(m.shell(std::string("SELECT sql FROM sqlite_master WHERE type='table' AND name='") + t.name + "'"),
              t.create);
    // The names are copied into std::string so that EXPECT_EQ compares their contents, not their
    // pointers.
    std::vector<std::string> expected(t.indexes.begin(), t.indexes.end());
    EXPECT_EQ(m.lines(std::string("SELECT i.name, coalesce(c.name, '') FROM pragma_index_list('") + t.name +
                      "') i LEFT JOIN pragma_index_info(i.name) c WHERE i.origin = 'c' ORDER BY i.seq DESC"),
              expected)
        << "(indexes listed in creation order)";
    // A second creation fails on the existing table; dropping keeps the constraint's index.
    EXPECT_THROW(t.createTable(), ORVException_old);
    EXPECT_TRUE(t.dropIndexes());
    // group_concat over all indexes that remain must be exactly "u". That is a single index, the
    // one from the schema's UNIQUE(...), which each of the four tables has once.
    EXPECT_EQ(m.shell(std::string("SELECT group_concat(origin) FROM pragma_index_list('") + t.name + "')"), "u");
  }
}

TEST(ORVModelCacheTables, MessageKeepsItsBytesAndWideNumbers) {
  orvtest::ModelDatabase m;
  ORVModelCacheMesajeEFacturaBase::createTable();
  ORVModelCacheMesajeEFactura msg;
  msg.moment_intrare_cache = "2024-01-05 10:00:00";
  // 5001234567 is above 2147483647, so it only round-trips if every step keeps 64-bit values.
  msg.index_incarcare = 5001234567LL;
  msg.cif_emitent = 1234567890123LL; // a 13-digit personal numeric code
  msg.valoare_factura = 12345;       // 123.45 in hundredths
  // The length 9 is given explicitly because the literal holds \x00 bytes. Built from the pointer
  // alone, the string would stop at the first zero, after 4 bytes.
  const std::string bytes("PK\x03\x04\x00\xff\xfe\x00z", 9);
  msg.blob_mesaj = ORVString();
  // appendRaw gets the byte count, not a terminated string; the shell check below expects all 9
  // bytes stored.
  msg.blob_mesaj.appendRaw(bytes.data(), static_cast<int>(bytes.size()));
  ASSERT_TRUE(msg.save()) << msg.errorText.text();
  // hex() and length() show the stored blob byte by byte. A length of 9 proves nothing was cut at
  // the embedded zeros.
  EXPECT_EQ(m.shell("SELECT hex(blob_mesaj), length(blob_mesaj), cif_emitent, index_incarcare FROM "
                    "cache_mesaje_efactura"),
            "504B030400FFFE007A|9|1234567890123|5001234567");
  ORVModelCacheMesajeEFactura back;
  ASSERT_TRUE(back.load(msg.id));
  // The string is built with the length, because text() read as a C string would end at the first
  // zero byte.
  EXPECT_EQ(std::string(back.blob_mesaj.text(), back.blob_mesaj.length()), bytes);
  EXPECT_EQ(back.cif_emitent, 1234567890123LL);
  EXPECT_EQ(back.valoare_factura, 12345);
  // With the one id and an empty order, list must carry the same blob bytes as load did.
  auto rows = ORVModelCacheMesajeEFacturaBase::list({msg.id}, "");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::string(rows[0].blob_mesaj.text(), rows[0].blob_mesaj.length()), bytes);
  // An empty message stays an empty blob; an upload index already cached is refused.
  ORVModelCacheMesajeEFactura empty;
  // Gives this row an upload index different from the first row's 5001234567.
  empty.index_incarcare = 1;
  ASSERT_TRUE(empty.save());
  ASSERT_TRUE(back.load(empty.id));
  // A row saved without setting blob_mesaj reads back with a length of 0.
  EXPECT_EQ(back.blob_mesaj.length(), 0);
  ORVModelCacheMesajeEFactura twice;
  twice.index_incarcare = 5001234567LL;
  // 5001234567 is already stored by msg, so UNIQUE(index_incarcare) rejects the insert. save
  // returns false instead of throwing, and id stays 0.
  EXPECT_FALSE(twice.save());
  EXPECT_EQ(twice.id, 0);
  EXPECT_NE(twice.errorText.toStdString().find("UNIQUE"), std::string::npos);
}

TEST(ORVModelCacheTables, PartnerAndPercentageRows) {
  orvtest::ModelDatabase m;
  ORVModelCacheParteneriSpvBase::createTable();
  ORVModelCacheParteneriSpvBase p;
  p.insert_time = "2024-01-05 10:00:00";
  // This 13-digit value also needs 64 bits to survive.
  p.cif = 9876543210123LL;
  p.denumire = "Firma S.R.L.";
  ASSERT_TRUE(p.save()) << p.errorText.text();
  EXPECT_EQ(m.shell("SELECT insert_time, cif FROM cache_parteneri_spv"), "2024-01-05 10:00:00|9876543210123");
  ORVModelCacheParteneriSpvBase same;
  same.cif = 9876543210123LL;
  // The same cif breaks UNIQUE(cif); the failure comes back as false.
  EXPECT_FALSE(same.save());

  ORVModelCacheProcente::createTable();
  EXPECT_THROW(ORVModelCacheProcente::createTable(), ORVException_old);
  ORVModelCacheProcente discount;
  discount.den = "Fidelitate";
  discount.val = 12.5;
  discount.tip = -1;
  ASSERT_TRUE(discount.save()) << discount.errorText.text();
  // val's DECIMAL(5,2) column keeps 12.5 as 12.5, and a tip of -1 keeps its sign. ins_time is not
  // set here, yet it ends up holding text in a column declared INTEGER.
  EXPECT_EQ(m.shell("SELECT val, tip, typeof(ins_time) FROM cache_procente"), "12.5|-1|text");
  ORVModelCacheProcente back;
  ASSERT_TRUE(back.load(discount.id));
  EXPECT_DOUBLE_EQ(back.val, 12.5);
  EXPECT_GE(back.ins_time, 2024); // the timestamp text read as its year
  ORVModelCacheProcente again;
  again.den = "Fidelitate";
  // The same den breaks UNIQUE(den).
  EXPECT_FALSE(again.save());
}

TEST(ORVModelCacheTables, PaymentMeansRowsHaveNoId) {
  orvtest::ModelDatabase m;
  ORVModelNomInstrumentePlataBase::createTable();
  // createTable also seeds the table with 82 rows. id is a plain INTEGER, not a primary key, so it
  // is not the rowid and stays NULL in every seed row.
  EXPECT_EQ(m.shell("SELECT count(*), count(id) FROM nom_instrumente_plata"), "82|0");
  // rowid order is insertion order, so these two checks pin the first and last seed codes.
  EXPECT_EQ(m.shell("SELECT cod FROM nom_instrumente_plata ORDER BY rowid LIMIT 1"), "1");
  EXPECT_EQ(m.shell("SELECT cod FROM nom_instrumente_plata ORDER BY rowid DESC LIMIT 1"), "ZZZ");
  // The seed rows are found by no id: load looks rows up by the empty id column.
  ORVModelNomInstrumentePlataBase row;
  // No row has id 1, so load fails, and its errorText names the table.
  EXPECT_FALSE(row.load(1));
  EXPECT_NE(row.errorText.toStdString().find("nom_instrumente_plata"), std::string::npos);
  EXPECT_TRUE(ORVModelNomInstrumentePlataBase::list({1, 2, 3}, "").empty());
}
