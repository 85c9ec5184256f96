// The schema of every document and parameter table, checked with the sqlite3 shell
// against the CREATE texts typed from the table definitions (not from the generator),
// and the generated classes checked to be current with their table descriptions.
#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "models/ORVModelAvizBase.h"
#include "models/ORVModelChitantaBase.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelParamAvizBase.h"
#include "models/ORVModelParamChitantaBase.h"
#include "models/ORVModelParamFacturaBase.h"
#include "models/ORVModelParamProformaBase.h"
#include "models/ORVModelProformaBase.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Ties a table name to its generated static functions and to the literal texts its schema must
// match.
struct TableCase {
  const char *name;
  // Static member functions that take no arguments and return bool, so every table class fits one
  // type.
  bool (*createTable)();
  bool (*createIndexes)();
  bool (*dropIndexes)();
  const char *create;                // the CREATE TABLE text, exactly
  std::vector<const char *> indexes; // the index statements, in order
};

// Eight tables, each with its CREATE TABLE text typed out; the index statements are listed in
// creation order, because .schema prints them in that order.
const TableCase kTables[] = {
    {"avize",
     &ORVModelAvizBase::createTable,
     &ORVModelAvizBase::createIndexes,
     &ORVModelAvizBase::dropIndexes,
     "CREATE TABLE avize (id INTEGER PRIMARY KEY, id_factura INTEGER, ins_time TEXT, mod_time TEXT, "
     "email_sent_time DATETIME, emis_de TEXT, anulat INTEGER, serie TEXT, nr INTEGER, data TEXT, "
     "moneda TEXT, moneda_multi INTEGER, curs_valutar DECIMAL(12,4), cv_moneda TEXT, cv_multi INTEGER, "
     "cv_xrate INTEGER, prest_den TEXT, prest_plucru TEXT, prest_sediu TEXT, prest_localitate TEXT, "
     "prest_judet TEXT, prest_tara TEXT, prest_atrf TEXT, prest_cui TEXT, prest_regcom TEXT, "
     "prest_cont1 TEXT, prest_banca1 TEXT, prest_cont2 TEXT, prest_banca2 TEXT, prest_cont3 TEXT, "
     "prest_banca3 TEXT, prest_cont4 TEXT, prest_banca4 TEXT, prest_telefon TEXT, prest_mobil TEXT, "
     "prest_fax TEXT, prest_email TEXT, prest_web TEXT, prest_capsoc TEXT, benef_den TEXT, "
     "benef_den_searchable TEXT, benef_tip TEXT, benef_plucru TEXT, benef_sediu TEXT, "
     "benef_localitate TEXT, benef_judet TEXT, benef_tara TEXT, benef_atrf TEXT, benef_cui TEXT, "
     "benef_regcom TEXT, benef_cont TEXT, benef_banca TEXT, benef_email TEXT, benef_email_cc TEXT, "
     "benef_phone TEXT, deleg_nume TEXT, deleg_ci_seria TEXT, deleg_ci_nr TEXT, deleg_ci_pol TEXT, "
     "deleg_mij_trans TEXT, deleg_mij_trans_nr TEXT, deleg_data TEXT, deleg_ora TEXT, val DECIMAL(8,2), "
     "produse TEXT, obs TEXT, UNIQUE(serie,nr))",
     {"CREATE INDEX IF NOT EXISTS avize_id_idx ON avize (id)",
      "CREATE INDEX IF NOT EXISTS avize_id_factura_idx ON avize (id_factura) WHERE id_factura IS NOT NULL",
      "CREATE INDEX IF NOT EXISTS avize_nr_idx ON avize (nr)",
      "CREATE INDEX IF NOT EXISTS avize_data_idx ON avize (data)",
      "CREATE INDEX IF NOT EXISTS avize_benef_den_idx ON avize (benef_den)",
      "CREATE INDEX IF NOT EXISTS avize_benef_den_searchable_idx ON avize (benef_den_searchable)",
      "CREATE INDEX IF NOT EXISTS avize_benef_cui_idx ON avize (benef_cui)"}},
    {"param_avize",
     &ORVModelParamAvizBase::createTable,
     &ORVModelParamAvizBase::createIndexes,
     &ORVModelParamAvizBase::dropIndexes,
     "CREATE TABLE param_avize (id INTEGER PRIMARY KEY, serie TEXT, nr INTEGER, emis_de TEXT, "
     "deleg_nume TEXT, obs TEXT, zero_prefix INTEGER, valuta INTEGER, UNIQUE(serie))",
     {"CREATE INDEX IF NOT EXISTS param_avize_id_idx ON param_avize (id)"}},
    {"param_chitante",
     &ORVModelParamChitantaBase::createTable,
     &ORVModelParamChitantaBase::createIndexes,
     &ORVModelParamChitantaBase::dropIndexes,
     "CREATE TABLE param_chitante (id INTEGER PRIMARY KEY, serie TEXT, nr INTEGER, zero_prefix INTEGER, "
     "valuta INTEGER, UNIQUE(serie))",
     {"CREATE INDEX IF NOT EXISTS param_chitante_id_idx ON param_chitante (id)"}},
    {"param_facturi",
     &ORVModelParamFacturaBase::createTable,
     &ORVModelParamFacturaBase::createIndexes,
     &ORVModelParamFacturaBase::dropIndexes,
     "CREATE TABLE param_facturi (id INTEGER PRIMARY KEY, serie TEXT, nr BIGINT, cota_tva_1 DECIMAL(5,2), "
     "cota_tva_2 DECIMAL(5,2), cota_tva_3 DECIMAL(5,2), cota_tva_4 DECIMAL(5,2), tva_la_incasare INTEGER, "
     "emis_de TEXT, deleg_nume TEXT, obs TEXT, zero_prefix INTEGER, track_plati INTEGER, "
     "scadenta INTEGER, termen INTEGER, valuta INTEGER, benef_plucru INTEGER, referinte INTEGER, "
     "UNIQUE(serie))",
     {"CREATE INDEX IF NOT EXISTS param_facturi_id_idx ON param_facturi (id)"}},
    {"param_proforme",
     &ORVModelParamProformaBase::createTable,
     &ORVModelParamProformaBase::createIndexes,
     &ORVModelParamProformaBase::dropIndexes,
     "CREATE TABLE param_proforme (id INTEGER PRIMARY KEY, serie TEXT, nr INTEGER, "
     "cota_tva_1 DECIMAL(5,2), cota_tva_2 DECIMAL(5,2), cota_tva_3 DECIMAL(5,2), cota_tva_4 DECIMAL(5,2), "
     "emis_de TEXT, deleg_nume TEXT, obs TEXT, zero_prefix INTEGER, valuta INTEGER, UNIQUE(serie))",
     {"CREATE INDEX IF NOT EXISTS param_proforme_id_idx ON param_proforme (id)"}},
    {"facturi",
     &ORVModelFacturaBase::createTable,
     &ORVModelFacturaBase::createIndexes,
     &ORVModelFacturaBase::dropIndexes,
     "CREATE TABLE facturi (id INTEGER PRIMARY KEY, id_fact_storno INTEGER, id_fact_stornata INTEGER, "
     "id_chitanta INTEGER, id_efactura BIGINT, data_ora_efactura DATETIME, status_efactura INTEGER, "
     "ins_time TEXT, mod_time TEXT, email_sent_time DATETIME, emis_de TEXT, anulat INTEGER, serie TEXT, "
     "nr BIGINT, data TEXT, cota_tva_1 DECIMAL(5,2), cota_tva_2 DECIMAL(5,2), cota_tva_3 DECIMAL(5,2), "
     "cota_tva_4 DECIMAL(5,2), tva_la_incasare INTEGER, moneda TEXT, moneda_multi INTEGER, "
     "curs_valutar DECIMAL(12,4), cv_moneda TEXT, cv_multi INTEGER, cv_xrate INTEGER, prest_den TEXT, "
     "prest_plucru TEXT, prest_sediu TEXT, prest_localitate TEXT, prest_judet TEXT, prest_tara TEXT, "
     "prest_atrf TEXT, prest_cui TEXT, prest_regcom TEXT, prest_cont1 TEXT, prest_banca1 TEXT, "
     "prest_cont2 TEXT, prest_banca2 TEXT, prest_cont3 TEXT, prest_banca3 TEXT, prest_cont4 TEXT, "
     "prest_banca4 TEXT, prest_telefon TEXT, prest_mobil TEXT, prest_fax TEXT, prest_email TEXT, "
     "prest_web TEXT, prest_capsoc TEXT, benef_den TEXT, benef_den_searchable TEXT, benef_tip TEXT, "
     "benef_sediu TEXT, benef_localitate TEXT, benef_judet TEXT, benef_tara TEXT, benef_plucru TEXT, "
     "benef_atrf TEXT, benef_cui TEXT, benef_regcom TEXT, benef_cont TEXT, benef_banca TEXT, "
     "benef_email TEXT, benef_email_cc TEXT, benef_phone TEXT, deleg_nume TEXT, deleg_ci_seria TEXT, "
     "deleg_ci_nr TEXT, deleg_ci_pol TEXT, deleg_mij_trans TEXT, deleg_mij_trans_nr TEXT, "
     "deleg_data TEXT, deleg_ora TEXT, val DECIMAL(8,2), tva DECIMAL(8,2), tva_valuta DECIMAL(8,2), "
     "tot DECIMAL(8,2), achitat_auto INTEGER, achitat_val DECIMAL(8,2), achitat_data TEXT, "
     "achitat_obs TEXT, termen INTEGER, scadenta TEXT, optax_1 DECIMAL(8,2), optax_2 DECIMAL(8,2), "
     "optax_3 DECIMAL(8,2), optax_4 DECIMAL(8,2), sfdd DECIMAL(8,2), scdd DECIMAL(8,2), produse TEXT, "
     "obs TEXT, payment_means_code TEXT, invoice_type_code INTEGER, buyer_reference TEXT, "
     "project_reference TEXT, contract_reference TEXT, order_reference TEXT, sales_order_id TEXT, "
     "receipt_document_reference TEXT, despatch_document_reference TEXT, "
     "originator_document_reference TEXT, accounting_cost TEXT, invoice_document_reference_id TEXT, "
     "invoice_document_reference_date TEXT, delivery_deliveryparty_partyname_name TEXT, "
     "delivery_actualdeliverydate DATE, delivery_deliverylocation_address_streetname TEXT, "
     "delivery_deliverylocation_address_postalzone TEXT, delivery_deliverylocation_address_cityname TEXT, "
     "delivery_deliverylocation_address_countrysubentity TEXT, "
     "delivery_deliverylocation_address_country_identificationcode TEXT, "
     "delivery_deliverylocation_id TEXT, UNIQUE(serie,nr))",
     {"CREATE INDEX IF NOT EXISTS facturi_id_idx ON facturi (id)",
      "CREATE INDEX IF NOT EXISTS facturi_id_chitanta_idx ON facturi (id_chitanta) WHERE id_chitanta IS NOT NULL",
      "CREATE INDEX IF NOT EXISTS facturi_id_fact_storno_idx ON facturi (id_fact_storno) WHERE id_fact_storno IS NOT "
      "NULL",
      "CREATE INDEX IF NOT EXISTS facturi_id_fact_stornata_idx ON facturi (id_fact_stornata) WHERE id_fact_stornata IS "
      "NOT NULL",
      "CREATE INDEX IF NOT EXISTS facturi_id_efactura_idx ON facturi (id_efactura)",
      "CREATE INDEX IF NOT EXISTS facturi_status_efactura_idx ON facturi (status_efactura) WHERE status_efactura = -1",
      "CREATE INDEX IF NOT EXISTS facturi_date_data_ora_efactura__idx ON facturi (DATE(data_ora_efactura))",
      "CREATE INDEX IF NOT EXISTS facturi_nr_idx ON facturi (nr)",
      "CREATE INDEX IF NOT EXISTS facturi_data_idx ON facturi (data)",
      "CREATE INDEX IF NOT EXISTS facturi_benef_den_idx ON facturi (benef_den)",
      "CREATE INDEX IF NOT EXISTS facturi_benef_den_searchable_idx ON facturi (benef_den_searchable)",
      "CREATE INDEX IF NOT EXISTS facturi_benef_cui_idx ON facturi (benef_cui)"}},
    {"proforme",
     &ORVModelProformaBase::createTable,
     &ORVModelProformaBase::createIndexes,
     &ORVModelProformaBase::dropIndexes,
     "CREATE TABLE proforme (id INTEGER PRIMARY KEY, id_factura INTEGER, ins_time TEXT, mod_time TEXT, "
     "email_sent_time DATETIME, emis_de TEXT, anulat INTEGER, serie TEXT, nr INTEGER, data TEXT, "
     "cota_tva_1 DECIMAL(5,2), cota_tva_2 DECIMAL(5,2), cota_tva_3 DECIMAL(5,2), cota_tva_4 DECIMAL(5,2), "
     "moneda TEXT, moneda_multi INTEGER, curs_valutar DECIMAL(12,4), cv_moneda TEXT, cv_multi INTEGER, "
     "cv_xrate INTEGER, prest_den TEXT, benef_tip TEXT, prest_plucru TEXT, prest_sediu TEXT, "
     "prest_localitate TEXT, prest_judet TEXT, prest_tara TEXT, prest_atrf TEXT, prest_cui TEXT, "
     "prest_regcom TEXT, prest_cont1 TEXT, prest_banca1 TEXT, prest_cont2 TEXT, prest_banca2 TEXT, "
     "prest_cont3 TEXT, prest_banca3 TEXT, prest_cont4 TEXT, prest_banca4 TEXT, prest_telefon TEXT, "
     "prest_mobil TEXT, prest_fax TEXT, prest_email TEXT, prest_web TEXT, prest_capsoc TEXT, "
     "benef_den TEXT, benef_den_searchable TEXT, benef_sediu TEXT, benef_localitate TEXT, "
     "benef_judet TEXT, benef_tara TEXT, benef_plucru TEXT, benef_atrf TEXT, benef_cui TEXT, "
     "benef_regcom TEXT, benef_cont TEXT, benef_banca TEXT, benef_email TEXT, benef_email_cc TEXT, "
     "benef_phone TEXT, deleg_nume TEXT, deleg_ci_seria TEXT, deleg_ci_nr TEXT, deleg_ci_pol TEXT, "
     "deleg_mij_trans TEXT, deleg_mij_trans_nr TEXT, deleg_data TEXT, deleg_ora TEXT, val DECIMAL(8,2), "
     "tva DECIMAL(8,2), tva_valuta DECIMAL(8,2), tot DECIMAL(8,2), produse TEXT, obs TEXT, "
     "UNIQUE(serie,nr))",
     {"CREATE INDEX IF NOT EXISTS proforme_id_idx ON proforme (id)",
      "CREATE INDEX IF NOT EXISTS proforme_id_factura_idx ON proforme (id_factura) WHERE id_factura IS NOT NULL",
      "CREATE INDEX IF NOT EXISTS proforme_nr_idx ON proforme (nr)",
      "CREATE INDEX IF NOT EXISTS proforme_data_idx ON proforme (data)",
      "CREATE INDEX IF NOT EXISTS proforme_benef_den_idx ON proforme (benef_den)",
      "CREATE INDEX IF NOT EXISTS proforme_benef_den_searchable_idx ON proforme (benef_den_searchable)",
      "CREATE INDEX IF NOT EXISTS proforme_benef_cui_idx ON proforme (benef_cui)"}},
    {"chitante",
     &ORVModelChitantaBase::createTable,
     &ORVModelChitantaBase::createIndexes,
     &ORVModelChitantaBase::dropIndexes,
     "CREATE TABLE chitante (id INTEGER PRIMARY KEY, id_factura INTEGER, anulat INTEGER, "
     "ins_time INTEGER, mod_time INTEGER, email_sent_time DATETIME, serie TEXT, nr INTEGER, data TEXT, "
     "moneda TEXT, moneda_multi INTEGER, curs_valutar DECIMAL(12,4), cv_moneda TEXT, cv_multi INTEGER, "
     "cv_xrate INTEGER, prest_den TEXT, prest_plucru TEXT, prest_sediu TEXT, prest_localitate TEXT, "
     "prest_judet TEXT, prest_tara TEXT, prest_cui TEXT, prest_regcom TEXT, prest_cont1 TEXT, "
     "prest_banca1 TEXT, benef_den TEXT, benef_den_searchable TEXT, benef_tip TEXT, benef_sediu TEXT, "
     "benef_localitate TEXT, benef_judet TEXT, benef_tara TEXT, benef_atrf TEXT, benef_cui TEXT, "
     "benef_regcom TEXT, benef_email TEXT, benef_email_cc TEXT, benef_phone TEXT, val DECIMAL(8,2), "
     "expl1 TEXT, expl2 TEXT, UNIQUE(serie,nr))",
     {"CREATE INDEX IF NOT EXISTS chitante_id_idx ON chitante (id)",
      "CREATE INDEX IF NOT EXISTS chitante_id_factura_idx ON chitante (id_factura) WHERE id_factura IS NOT NULL",
      "CREATE INDEX IF NOT EXISTS chitante_nr_idx ON chitante (nr)",
      "CREATE INDEX IF NOT EXISTS chitante_data_idx ON chitante (data)",
      "CREATE INDEX IF NOT EXISTS chitante_benef_den_idx ON chitante (benef_den)",
      "CREATE INDEX IF NOT EXISTS chitante_benef_den_searchable_idx ON chitante (benef_den_searchable)",
      "CREATE INDEX IF NOT EXISTS chitante_benef_cui_idx ON chitante (benef_cui)"}},
};

// What `sqlite3 db .schema <table>` prints for a table made by these statements:
// SQLite keeps the CREATE texts, dropping the IF NOT EXISTS of the indexes.
std::string expectedSchema(const TableCase& t) {
  // Each statement ends with ";\n", as the shell prints it.
  std::string out = std::string(t.create) + ";\n";
  for(const char *index : t.indexes) {
    std::string text(index);
    const std::string ifNotExists = "IF NOT EXISTS ";
    // Removes the phrase once; for example "CREATE INDEX IF NOT EXISTS avize_nr_idx ON avize (nr)"
    // becomes "CREATE INDEX avize_nr_idx ON avize (nr);\n".
    text.erase(text.find(ifNotExists), ifNotExists.size());
    out += text + ";\n";
  }
  return out;
}

std::string sqlite3(const std::string& db, const std::string& command) {
  // Runs the sqlite3 program on the file; a non-zero exit is recorded as a failure with stderr,
  // and the output is returned either way.
  orvtest::CommandResult r = orvtest::run({"sqlite3", db, command});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The indexes that `PRAGMA index_list` shows, as "name|unique|origin" lines, sorted.
std::set<std::string> indexList(const std::string& db, const char *table) {
  // "unique" is in double quotes because it is an SQL keyword; origin is c for an index made by
  // CREATE INDEX and u for one made by a UNIQUE constraint.
  std::string out = sqlite3(
      db, std::string("SELECT name || '|' || \"unique\" || '|' || origin FROM pragma_index_list('") + table + "')");
  std::set<std::string> lines;
  // Splits on newlines, skipping empty pieces and taking a last line that has no newline;
  // "a|0|c\nb|1|u\n" gives {"a|0|c", "b|1|u"}.
  size_t start = 0;
  while(start < out.size()) {
    size_t end = out.find('\n', start);
    if(end == std::string::npos) end = out.size();
    if(end > start) lines.insert(out.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::set<std::string> expectedIndexList(const TableCase& t) {
  std::set<std::string> lines;
  for(const char *index : t.indexes) {
    std::string text(index);
    // The index name runs from the end of the prefix to the next space; for "CREATE INDEX IF NOT
    // EXISTS avize_nr_idx ON avize (nr)" that is avize_nr_idx, giving "avize_nr_idx|0|c".
    size_t from = std::string("CREATE INDEX IF NOT EXISTS ").size();
    lines.insert(text.substr(from, text.find(' ', from) - from) + "|0|c");
  }
  lines.insert(std::string("sqlite_autoindex_") + t.name + "_1|1|u"); // the UNIQUE constraint's
  return lines;
}

class ORVModelSchema : public ::testing::Test {
protected:
  // Members are initialised in declaration order, so m_db exists before m_path binds to its path.
  orvtest::ModelDatabase m_db;
  const std::string& m_path = m_db.path();
};

} // namespace

TEST_F(ORVModelSchema, CreateTableGivesTheDefinedSchema) {
  // All tables are created in one database, once each, so a name clash across tables would fail
  // too.
  for(const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    EXPECT_TRUE(t.createTable());
    EXPECT_EQ(sqlite3(m_path, std::string(".schema ") + t.name), expectedSchema(t));
    EXPECT_EQ(indexList(m_path, t.name), expectedIndexList(t));
  }
}

// A second CREATE TABLE must fail, while createIndexes may run again and again thanks to IF NOT
// EXISTS.
TEST_F(ORVModelSchema, CreateTableFailsOnAnExistingTableWhileCreateIndexesRepeats) {
  for(const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(t.createTable());
    try {
      t.createTable();
      ADD_FAILURE() << "a second CREATE TABLE succeeded";
    }
    catch(const ORVException_old& e) {
      // The message is SQLite's own text, with nothing added in front of it.
      EXPECT_EQ(std::string(e.message.text()), std::string("table ") + t.name + " already exists");
    }
    EXPECT_TRUE(t.createIndexes());
    EXPECT_TRUE(t.createIndexes());
    // After repeated createIndexes the schema still holds each index once.
    EXPECT_EQ(sqlite3(m_path, std::string(".schema ") + t.name), expectedSchema(t));
  }
}

TEST_F(ORVModelSchema, DropIndexesKeepsOnlyTheConstraintIndexAndCreateIndexesRestoresTheRest) {
  for(const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(t.createTable());
    // After dropIndexes only the index of the UNIQUE constraint is expected to remain.
    EXPECT_TRUE(t.dropIndexes());
    EXPECT_EQ(indexList(m_path, t.name), std::set<std::string>{std::string("sqlite_autoindex_") + t.name + "_1|1|u"});
    EXPECT_TRUE(t.createIndexes());
    // Running createIndexes again restores the full set.
    EXPECT_EQ(indexList(m_path, t.name), expectedIndexList(t));
  }
}

TEST(ORVModelGenerator, CommittedClassesMatchTheirTableDescriptions) {
  // Runs the generator in check mode; exit status 0 means the committed classes match their
  // descriptions, and the output is shown when it does not.
  orvtest::CommandResult r =
      orvtest::run({"/usr/bin/python3", orvtest::sourceDir() + "/models/tables/generate.py", "--check"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}
