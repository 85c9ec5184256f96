// The printable form of an e-invoice: the authority's samples and the writer's own documents
// read, converted and drawn, checked with pdftotext; the conversion's rules as tables.
#include "einvoice/ORVUblPrintForm.h"

#include "einvoice/ORVUblWriter.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/printing/PrnNewFixtures.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Checks how a parsed UBL invoice becomes the printable model ORVPrnFactura and the PDF drawn from
// it. Authority samples and the writer's fixtures go through ubl::parse, ubl::toPrnFactura and
// ORVPrnFactura::drawEFactura, and the PDF's extracted text is searched for expected phrases.
// Table-driven tests on a hand-filled invoice pin down isFiscalCode, addressText and single
// conversion rules. kCm is one centimetre in PDF points: 72 points per inch divided by 2.54 cm per
// inch, about 28.35.
constexpr double kCm = 72.0 / 2.54;

ORVPrnFactura modelOf(const std::string& xml) {
  ORVPrnFactura model;
  ubl::toPrnFactura(ubl::parse(xml), model);
  return model;
}

std::string pdfTextOf(const ORVPrnFactura& model) {
  prnfix::pinFonts();
  ORVPrnDoc doc(0, "efactura", kCm, kCm, kCm, kCm);
  ORVPrnFactura::drawEFactura(doc, model, ORVStringMap());
  ORVString pdf;
  doc.savePdfToBuffer(pdf);
  const prnfix::PdfFile file(prnfix::bytes(pdf));
  // EXPECT rather than ASSERT, so a failing check is recorded and the text is still returned for
  // the phrase checks.
  EXPECT_EQ(file.check(), 0);
  // Every run of white space becomes one space, so a phrase that the PDF splits across lines or
  // spacing can still be found with a single find.
  return std::regex_replace(file.text(), std::regex("\\s+"), " ");
}

std::string sample(const char *zName) {
  return orvtest::readFile(orvtest::sharedDir() + "/validation/samples/" + zName);
}

TEST(ORVUblPrintFormTest, authoritySamplesPrintPartiesReferencesAndDates) {
  struct Case {
    const char *zFile;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"ubl_b2g_example0.xml",
       {"The Sellercompany Incorporated", "Cumpărător: Ministerul Finantelor", "Sediu:",
        "Referință contabilă a cumpărătorului (BT-19): Project cost code 123", "Referință comandă (BT-13): Order-0001",
        "Referință dispoziție de vânzare (BT-14): sales-order-0001", "Referință aviz de recepție (BT-15): Receipt",
        "Referință aviz de expediție (BT-16): Despatch", "Referință cerere ofertă (BT-17): Originator",
        "Referință factură anterioară (BT-25): ABC120-220-1 din 12/11/2021 (BT-26)", "Scadență: 15-11-2021",
        "București, Sector 1", "RO eFactura"}},
      {"ubl_b2g_example1.xml",
       {"The Sellercompany Incorporated", "Ministerul Finantelor", "Sediu:", "Scadență: 09-01-2015",
        "București, Sector 5"}},
      {"ubl_b2g_example5.xml",
       {"Ministerul finantelor", "Actiuni Generale", "Sediu:", "Referință cumpărător (BT-10): qwerty",
        "Referință comandă (BT-13): PO4711", "Referință contract (BT-12): 2013-05",
        "Referință proiect (BT-11): Project345", "Scadență: 10-05-2013", "Semnătura de primire 4000.00 675.00",
        "4675.00 DKK"}},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zFile);
    const ORVPrnFactura model = modelOf(sample(c.zFile));
    const std::string text = pdfTextOf(model);
    for(const std::string& s : c.shown)
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    // No sample's text may contain "Sector I", while the Bucharest addresses are expected as
    // "Sector 1" and "Sector 5".
    EXPECT_EQ(text.find("Sector I"), std::string::npos);
  }
  // example5 has two tax totals, 675.00 with a breakdown and 628.62 without, and the model takes
  // 675.00.
  EXPECT_EQ(prnfix::bytes(modelOf(sample("ubl_b2g_example5.xml")).totals.vat), "675.00");
}

// Our own documents, RON and EUR: the VAT total is the one in the document's currency.
TEST(ORVUblPrintFormTest, writerFixturesPrintTheirOwnCurrencyVat) {
  for(const ublfix::Fixture& f : ublfix::goodInvoices()) {
    SCOPED_TRACE(f.name);
    const std::string xml = ORVUblWriter::write(f.invoice, f.options).toStdString();
    const ubl::Invoice invoice = ubl::parse(xml);
    ORVPrnFactura model;
    ubl::toPrnFactura(invoice, model);
    std::string expected;
    // The expected VAT is the amount of the last TaxTotal that has subtotals, and the model must
    // make the same choice.
    for(const ubl::TaxTotal& t : invoice.taxTotals)
      if(!t.taxSubtotals.empty()) expected = t.taxAmount;
    EXPECT_EQ(prnfix::bytes(model.totals.vat), expected);
    EXPECT_EQ(prnfix::bytes(model.totals.currency), f.invoice.moneda.toStdString());
    const std::string text = pdfTextOf(model);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_NE(text.find("Cumpărător: "), std::string::npos) << text;
  }
}

// "RO18547290" passes but "ro18547290" fails, so only an upper-case RO prefix is accepted.
// "18547291" differs from a passing code only in its last digit and fails. Empty input, a bare
// prefix and a letter among the digits fail, while "0" passes.
TEST(ORVUblPrintFormTest, fiscalCodes) {
  const std::pair<const char *, bool> cases[] = {
      {"RO1234567", false}, {"18547290", true}, {"RO18547290", true}, {"ro18547290", false}, {"0", true},
      {"", false},          {"RO", false},      {"1854729X", false},  {"18547291", false},   {"12345674", true},
  };
  for(const auto& [zCode, ok] : cases) {
    SCOPED_TRACE(zCode);
    EXPECT_EQ(ubl::isFiscalCode(zCode), ok);
  }
}

// Non-empty parts are joined with ", ". RO-B prints as București, RO-CJ as "Jud. Cluj", and a
// foreign county follows "Jud.". RO and DK become country names, and XX stays as it is. Under
// RO-B, SECTOR2 and "sector 6" become "Sector N", while SECTOR7 and BUCURESTI print after "Loc.".
TEST(ORVUblPrintFormTest, addressLines) {
  struct Case {
    const char *zStreet, *zCity, *zCounty, *zCountry, *zText;
  };
  const Case cases[] = {
      {"Str. A 1", "SECTOR2", "RO-B", "RO", "Str. A 1, București, Sector 2, România"},
      {"", "sector 6", "RO-B", "", "București, Sector 6"},
      {"", "BUCURESTI", "RO-B", "", "București, Loc. BUCURESTI"},
      {"", "SECTOR7", "RO-B", "", "București, Loc. SECTOR7"},
      {"", "", "RO-B", "RO", "București, România"},
      {"Str. B", "Cluj-Napoca", "RO-CJ", "RO", "Str. B, Loc. Cluj-Napoca, Jud. Cluj, România"},
      {"", "", "Sector 2", "", "Sector 2"},
      {"", "", "București", "", "București"},
      {"", "Aarhus", "Jutland", "DK", "Loc. Aarhus, Jud. Jutland, Danemarca"},
      {"", "", "", "XX", "XX"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zText);
    EXPECT_EQ(ubl::addressText(c.zStreet, c.zCity, c.zCounty, c.zCountry), c.zText);
  }
}

// A small invoice filled by hand, one rule at a time.
ubl::Invoice smallInvoice() {
  // No tax totals are set, so the model's VAT total comes out as "0.00".
  ubl::Invoice in;
  in.id = "FCT-1";
  in.issueDate = "2024-03-01";
  in.invoiceTypeCode = "380";
  in.supplier.registrationName = "Furnizor SRL";
  in.supplier.partyTaxSchemes = {{"RO1234567", "VAT"}};
  in.supplier.companyID = "18547290";
  in.supplier.partyIdentificationIDs = {" J40/1234/2019 "};
  in.customer.registrationName = "Client SA";
  in.customer.partyIdentificationID = "J40/1234";
  ubl::InvoiceLine l;
  l.itemName = "Pix";
  l.quantity = "2";
  l.quantityUnitCode = "H87";
  l.priceAmount = "50.00";
  l.lineExtensionAmount = "100.00";
  l.classifiedTaxCategoryPercent = "19.00";
  // The conversion turns this allowance into a line of its own, "Discount Pix (10%)" at -5.00. Its
  // VAT is -0.95, which is 19% of -5.00.
  l.allowanceCharges = {{"false", "", "", "10", "5.00", "50.00"}};
  in.invoiceLines.push_back(l);
  return in;
}

TEST(ORVUblPrintFormTest, conversionRules) {
  {
    SCOPED_TRACE("parties, codes and lines");
    ORVPrnFactura m;
    ubl::toPrnFactura(smallInvoice(), m);
    EXPECT_EQ(prnfix::bytes(m.title), "RO eFactura");
    EXPECT_EQ(prnfix::bytes(m.subtitle.label + m.subtitle.value), "{document tip} 380");
    EXPECT_EQ(prnfix::bytes(m.sellerFiscalCode), "18547290"); // the VAT ID fails the check
    EXPECT_EQ(prnfix::bytes(m.sellerRegCom), "J40/1234/2019");
    // The buyer's single partyIdentificationID is not taken as a registration number.
    EXPECT_EQ(prnfix::bytes(m.buyerRegCom), "");
    EXPECT_EQ(prnfix::bytes(m.totals.vat), "0.00");
    ASSERT_EQ(m.lines.size(), 2u);
    EXPECT_EQ(prnfix::bytes(m.lines[0].um), "BUC");
    EXPECT_EQ(prnfix::bytes(m.lines[0].val_tva), "19.00");
    EXPECT_EQ(prnfix::bytes(m.lines[1].den), "Discount Pix (10%)");
    EXPECT_EQ(prnfix::bytes(m.lines[1].pret_fara_tva), "-5.00");
    EXPECT_EQ(prnfix::bytes(m.lines[1].val_fara_tva), "-5.00");
    EXPECT_EQ(prnfix::bytes(m.lines[1].qty + m.lines[1].um), "1BUC");
    EXPECT_EQ(prnfix::bytes(m.lines[1].val_tva), "-0.95");
  }
  struct Case {
    const char *zName;
    void (*change)(ubl::Invoice&);
    std::string (*read)(const ORVPrnFactura&);
    const char *zExpected;
  };
  const auto notes = [](const ORVPrnFactura& m) { return prnfix::bytes(m.notes); };
  const auto subtitle = [](const ORVPrnFactura& m) { return prnfix::bytes(m.subtitle.label + m.subtitle.value); };
  // Label plus value for each seller detail, with a newline only after entries marked lineBreak,
  // so the expected text checks both content and breaks.
  const auto details = [](const ORVPrnFactura& m) {
    std::string text;
    for(const ORVPrnFactura::Detail& d : m.sellerDetails)
      text += prnfix::bytes(d.label + d.value) + (d.lineBreak ? "\n" : "");
    return text;
  };
  const Case cases[] = {
      {"notes glued and split",
       [](ubl::Invoice& in) {
         // Notes are appended with no separator, '#' becomes a line break, and the double space in
         // "A  treia" collapses to one.
         in.notes = {"Prima notă", "continuare", "A doua#A  treia"};
       },
       notes, "Prima notăcontinuare\nA doua\nA treia"},
      {"self-billing caption", [](ubl::Invoice& in) { in.invoiceTypeCode = "389"; }, subtitle,
       "{autofactură}\n{document tip} 389"},
      {"type code of letters", [](ubl::Invoice& in) { in.invoiceTypeCode = "ABC"; }, subtitle, "{document tip} ABC"},
      {"credit note title", [](ubl::Invoice& in) { in.invoiceTypeCode.clear(), in.creditNoteTypeCode = "381"; },
       [](const ORVPrnFactura& m) { return prnfix::bytes(m.title); }, "{Notă de creditare}"},
      {"unknown document", [](ubl::Invoice& in) { in.invoiceTypeCode.clear(); },
       [](const ORVPrnFactura& m) { return prnfix::bytes(m.title + m.subtitle.value); }, "DOCUMENT TIP NECUNOSCUT"},
      {"payment means 1 and 42",
       [](ubl::Invoice& in) {
         // Only the code 42 entry shows in the seller details, as its account and a payment method
         // line; the code 1 entry adds nothing there.
         in.paymentMeans.resize(2);
         in.paymentMeans[0].paymentMeansCode = "1";
         in.paymentMeans[1].paymentMeansCode = "42";
         in.paymentMeans[1].payeeFinancialAccountID = "RO49AAAA1B31007593840000";
       },
       details, "RO49AAAA1B31007593840000\nMetoda de plată: Plata în cont bancar\n"},
      {"due date and payee",
       [](ubl::Invoice& in) {
         // The due date is reordered to day-month-year and printed after the payee line, which
         // joins name and ID with ", ".
         in.dueDate = "2024-03-31";
         in.payeePartyName = "Factor SA";
         in.payeePartyID = "P1";
       },
       notes, "Plata se va efectua către: Factor SA, P1\nScadență: 31-03-2024"},
      {"two tax totals: the one with the breakdown",
       [](ubl::Invoice& in) {
         // The first total, 95.00, has no subtotals and is passed over for the 19.00 of the total
         // with the breakdown.
         in.taxTotals = {{"95.00", {}}, {"19.00", {ubl::TaxSubtotal{"100.00", "19.00"}}}};
       },
       [](const ORVPrnFactura& m) { return prnfix::bytes(m.totals.vat); }, "19.00"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    ubl::Invoice in = smallInvoice();
    c.change(in);
    ORVPrnFactura m;
    ubl::toPrnFactura(in, m);
    EXPECT_EQ(c.read(m), c.zExpected);
  }
}

} // namespace
