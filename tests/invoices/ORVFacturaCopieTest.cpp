// A clone or a reversal starts without the original's history; a reversal negates its lines
// keeping each value's decimals; a document billed at the first VAT rate gets that rate and
// its VAT on every line up to the first empty one.
#include "invoices/ORVFacturaCopie.h"

#include "einvoice/ORVUblWriter.h"
#include "models/ORVModelFactura.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One stored line: sku, cpv, nc, name, unit, qty, price, value, rate, VAT, last field.
std::string line(const std::string& qty, const std::string& value, const std::string& vat,
                 const std::string& rate = "19%", const std::string& last = "") {
  // The price is fixed at 40.00 and the sku, cpv and nc fields are constant, so the cases differ
  // only in quantity, value, rate, VAT and the last field.
  return "P1\t\t\tMarfă\tbuc\t" + qty + "\t40.00\t" + value + "\t" + rate + "\t" + vat + "\t" + last;
}

// An invoice with every part of a stored invoice's history set.
ORVModelFactura lived() {
  // Every history field is non-zero or non-empty, so a field that is not cleared shows up in
  // history().
  ORVModelFactura f;
  f.id = 7;
  f.id_chitanta = 3;
  f.id_efactura = 5001;
  f.status_efactura = 1;
  f.anulat = 1;
  f.id_fact_storno = 9;
  f.id_fact_stornata = 4;
  f.data_ora_efactura = "2024-03-06 10:00:00";
  f.achitat_val = 119;
  f.achitat_data = "2024-03-07";
  f.achitat_obs = "Achitat cu chitanta C-3";
  f.achitat_auto = 1;
  f.email_sent_time = "2024-03-06 11:00:00";
  f.termen = 15;
  f.scadenta = "2024-03-20";
  f.serie = "B";
  f.nr = 12;
  f.benef_den = "Beta Servicii SRL";
  f.val = 100;
  f.tva = 19;
  f.tva_valuta = 19;
  f.tot = 119;
  f.produse = line("2.50", "100.00", "19.00");
  f.obs = "Observaţii implicite";
  return f;
}

// The history fields as one text, to compare in one line.
std::string history(const ORVModelFactura& f) {
  // std::to_string prints a double with six decimals, which is why achitat_val reads "0.000000" in
  // kCleared.
  return std::to_string(f.id) + "|" + std::to_string(f.id_chitanta) + "|" + std::to_string(f.id_efactura) + "|" +
         std::to_string(f.status_efactura) + "|" + std::to_string(f.anulat) + "|" + std::to_string(f.id_fact_storno) +
         "|" + f.data_ora_efactura.toStdString() + "|" + std::to_string(f.achitat_val) + "|" +
         f.achitat_data.toStdString() + "|" + f.achitat_obs.toStdString() + "|" + std::to_string(f.achitat_auto) + "|" +
         f.email_sent_time.toStdString();
}

// This is the expected history after a reset: the ids, status, anulat and storno link are 0, the
// texts are empty, achitat_val is 0.0 and achitat_auto is -1.
const std::string kCleared = "0|0|0|0|0|0||0.000000|||-1|";

TEST(ORVFacturaCopie, AReversalNegatesEachValueKeepingItsDecimals) {
  struct Case {
    const char *name;
    std::string in, out;
  };
  // The price field (40.00) and the rate are never negated. Only quantity, value and VAT change
  // sign, each keeping its own decimal count. For example, "12.345" becomes "-12.345" and "-7.60"
  // becomes "7.60". Zeros keep no sign, an unparsable quantity is left while the values still
  // flip, and empty lines (including a trailing newline) are removed.
  const std::vector<Case> cases = {
      {"the quantity and values", line("2.50", "100.00", "19.00"), line("-2.50", "-100.00", "-19.00")},
      {"whole and three-decimal texts", line("3", "12.345", "2.3456"), line("-3", "-12.345", "-2.3456")},
      {"a reversal of a reversal", line("-1.0", "-40.00", "-7.60"), line("1.0", "40.00", "7.60")},
      {"zeros stay unsigned", line("0.00", "0", "0.00", "0%"), line("0.00", "0", "0.00", "0%")},
      {"a regime code without VAT value", line("1", "10.00", "", "K"), line("-1", "-10.00", "", "K")},
      {"an unreadable quantity stays", line("abc", "10.00", "1.90"), line("abc", "-10.00", "-1.90")},
      {"a percentage line keeps its percentage", line("1", "-5.00", "-0.95", "19%", "%-5"),
       line("-1", "5.00", "0.95", "19%", "%-5")},
      {"empty lines are dropped", line("1", "1.00", "0.19") + "\n\n" + line("2", "2.00", "0.38") + "\n",
       line("-1", "-1.00", "-0.19") + "\n" + line("-2", "-2.00", "-0.38")},
      {"nothing", "", ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ORVFacturaCopie::negateLines(c.in.c_str()).toStdString(), c.out);
  }
}

TEST(ORVFacturaCopie, AReversalLinksTheReversedInvoiceAndStartsWithoutItsHistory) {
  ORVModelFactura f = lived();
  // This describes the invoice being reversed. makeStorno uses its id for the link, series plus
  // number for the reference ID, and the date for the reference date and the observation line.
  ORVFacturaCopie::Stornata s;
  s.id = 7;
  s.serie = "A";
  s.nr = 7;
  s.data = "05-03-2024";
  // On lived(), the history is cleared, the reference ID becomes serie+nr ("A"+"7" = "A7"), and
  // the term and due date are emptied. val, tva and tot flip sign while tva_valuta stays 19. The
  // observation line is appended after a newline.
  ORVFacturaCopie::makeStorno(f, s);
  EXPECT_EQ(history(f), kCleared);
  EXPECT_EQ(f.id_fact_stornata, 7);
  EXPECT_EQ(f.invoice_document_reference_id, "A7");
  EXPECT_EQ(f.invoice_document_reference_date, "05-03-2024");
  EXPECT_EQ(f.termen, 0);
  EXPECT_EQ(f.scadenta, "");
  EXPECT_EQ(f.val, -100);
  EXPECT_EQ(f.tva, -19);
  EXPECT_EQ(f.tot, -119);
  EXPECT_EQ(f.tva_valuta, 19); // kept
  EXPECT_EQ(f.produse.toStdString(), line("-2.50", "-100.00", "-19.00"));
  EXPECT_EQ(f.obs, "Observaţii implicite\nStornare factură A-7 din 05-03-2024");
  EXPECT_EQ(f.benef_den, "Beta Servicii SRL");

  // Without default observations the line stands alone; zero totals get no sign.
  ORVModelFactura empty;
  // With no default text, obs gets only the reversal line. A default-constructed model's tot must
  // still print as "0.00", not "-0.00", after negation.
  empty.obs.clear();
  ORVFacturaCopie::makeStorno(empty, s);
  EXPECT_EQ(empty.obs, "Stornare factură A-7 din 05-03-2024");
  EXPECT_EQ(ORVString::formatted("%.2f", empty.tot), "0.00");
}

// The reversal as the authority's rules judge it: negative lines and totals, and the
// preceding invoice named by number and ISO date (BT-25, BT-26).
TEST(ORVFacturaCopie, AReversalIsADocumentTheAuthorityAccepts) {
  const std::string validator = orvtest::sharedDir() + "/validation/validate-ubl";
  struct stat st {};
  // The test is skipped rather than failed when the validator script, xmllint or java is missing.
  if(stat(validator.c_str(), &st) != 0) GTEST_SKIP() << "the authority's validator is not available: " << validator;
  for(const char *zTool : {"xmllint", "java"}) {
    if(!orvtest::haveProgram(zTool)) GTEST_SKIP() << zTool << " is not installed (scripts/install-deps)";
  }
  ORVModelFactura f;
  // Assigning through the Row reference fills only the base row part from the fixture, leaving the
  // rest of the model default.
  static_cast<ORVModelFacturaBase::Row&>(f) = ublfix::base();
  f.id = 12;
  ORVFacturaCopie::Stornata s;
  s.id = 12;
  s.serie = "FX";
  s.nr = 42;
  s.data = "01-03-2024";
  ORVFacturaCopie::makeStorno(f, s);
  // The reversal gets a number and date of its own, distinct from the reversed FX-42.
  f.nr = 43;
  f.data = "2024-03-10";
  orvtest::TempDir dir;
  const std::string file = dir.file("storno.xml");
  const std::string xml = ORVUblWriter::write(f, ORVEFacturaOptions(), 6).toStdString();
  orvtest::writeFile(file, xml);
  // The reference is written as series+number, and its date is converted from "01-03-2024" to ISO
  // "2024-03-01". A negated amount must appear in the XML.
  EXPECT_NE(xml.find("<cbc:ID>FX42</cbc:ID>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<cbc:IssueDate>2024-03-01</cbc:IssueDate>"), std::string::npos) << xml;
  EXPECT_NE(xml.find(">-308.25<"), std::string::npos) << xml;
  const orvtest::CommandResult wf = orvtest::run({"xmllint", "--noout", file});
  EXPECT_EQ(wf.status, 0) << wf.err;
  const orvtest::CommandResult r = orvtest::run({validator, file});
  // Status 2 is treated as the validator not running at all, which stops the test before the OK
  // line is checked.
  ASSERT_NE(r.status, 2) << r.err;
  EXPECT_NE(r.out.find("OK   " + file), std::string::npos) << r.out;
}

TEST(ORVFacturaCopie, AClonesHistoryIsClearedAndItsTermKeptWithPaymentTracking) {
  struct Case {
    bool trackPlati;
    int termen;
    const char *scadenta;
  };
  // With payment tracking on, the clone keeps termen 15 and scadenta. With it off, both are
  // cleared. The history is cleared in both cases.
  for(const Case& c : {Case{true, 15, "2024-03-20"}, Case{false, 0, ""}}) {
    SCOPED_TRACE(c.trackPlati);
    ORVModelFactura f = lived();
    ORVFacturaCopie::resetClone(f, c.trackPlati);
    EXPECT_EQ(history(f), kCleared);
    EXPECT_EQ(f.id_fact_stornata, 0);
    EXPECT_EQ(f.termen, c.termen);
    EXPECT_EQ(f.scadenta, c.scadenta);
    EXPECT_EQ(f.tot, 119); // everything else stays
    EXPECT_EQ(f.produse.toStdString(), line("2.50", "100.00", "19.00"));
  }
}

TEST(ORVFacturaCopie, TheFirstVatRateGoesOnEveryLineUpToTheFirstEmptyOne) {
  struct Case {
    const char *name;
    const char *atrf;
    double rate;
    std::string in, out;
  };
  // With 19%, 10.05 gives 1.9095, which rounds to 1.91, and 0.50 gives 0.095, which rounds up to
  // 0.10. A regime code such as "K" is replaced by "19%". A rate of 9.5 is written as "9.5%", and
  // 100.00 × 9.5% gives 9.50. With an empty prest_atrf (no VAT payer), the lines are kept as they
  // were but still cut at the first empty one.
  const std::vector<Case> cases = {
      {"rate and VAT, half away from zero", "RO", 19, line("1", "10.05", "", "") + "\n" + line("1", "0.50", "", "K"),
       line("1", "10.05", "1.91", "19%") + "\n" + line("1", "0.50", "0.10", "19%")},
      {"a rate with decimals", "RO", 9.5, line("2", "100.00", "19.00"), line("2", "100.00", "9.50", "9.5%")},
      {"lines after an empty one are dropped", "RO", 19, line("1", "1.00", "") + "\n\n" + line("1", "2.00", ""),
       line("1", "1.00", "0.19", "19%")},
      {"no VAT payer: the lines as they were", "", 19, line("1", "10.00", "", "") + "\n\n" + line("1", "2.00", ""),
       line("1", "10.00", "", "")},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ORVModelFactura f;
    f.prest_atrf = c.atrf;
    f.cota_tva_1 = c.rate;
    // Each total starts at 5, so the zero sum checked below shows the totals were rewritten.
    f.tot = f.val = f.tva = 5;
    f.produse = c.in.c_str();
    ORVFacturaCopie::applyFirstVatRate(f);
    EXPECT_EQ(f.produse.toStdString(), c.out);
    EXPECT_EQ(f.tot + f.val + f.tva, 0);
  }
}

} // namespace
