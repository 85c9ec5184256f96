// From UBL documents to invoice models: recognition of the document kind and the conversion.
#include "einvoice/ORVUblImport.h"

#include "models/ORVModelFactura.h"
#include "models/ORVModelProdus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// isUblDocument accepts only an unprefixed Invoice or CreditNote root whose default namespace is
// that root's own. It rejects a mismatched namespace, a prefix, another vocabulary, an unclosed
// root, empty input and non-XML bytes.
TEST(ORVUblImport, RecognisesOnlyUnprefixedUblRootsWithTheirDefaultNamespace) {
  const std::string inv = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
  const std::string cn = "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";
  struct Case {
    std::string xml;
    bool ubl;
  } cases[] = {
      {"<Invoice xmlns=\"" + inv + "\"/>", true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CreditNote xmlns=\"" + cn + "\"><a/></CreditNote>", true},
      {"<Invoice/>", false},
      {"<CreditNote xmlns=\"" + inv + "\"/>", false},
      {"<ubl:Invoice xmlns:ubl=\"" + inv + "\"/>", false},
      {"<header xmlns=\"mfp:anaf:dgti:spv:respUploadFisier:v1\"/>", false},
      {"<invoice serialNumber=\"1\"/>", false},
      {"<Invoice xmlns=\"" + inv + "\">", false},
      {"", false},
      {"\x89PNG\r\n\x1a\n", false},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(ubl::isUblDocument(ORVFileBytes(c.xml.begin(), c.xml.end())), c.ubl);
  }
}

namespace {

// Builds a line whose unit is always H87, which the conversion shows as BUC.
ubl::InvoiceLine invoiceLine(const char *name, const char *qty, const char *price, const char *value,
                             const char *category, const char *percent) {
  ubl::InvoiceLine l;
  l.itemName = name;
  l.quantity = qty;
  l.quantityUnitCode = "H87";
  l.priceAmount = price;
  l.lineExtensionAmount = value;
  l.classifiedTaxCategoryID = category;
  l.classifiedTaxCategoryPercent = percent;
  return l;
}

// One product per '\n'-separated line of produse, in order.
std::vector<ORVModelProdus> linesOf(const ORVModelFactura& m) {
  std::vector<ORVModelProdus> v;
  for(const ORVString& l : m.produse.split('\n'))
    v.push_back(ORVModelProdus::fromText(l, false));
  return v;
}

// Returns the what() text of a thrown std::exception, or "(no exception)" when f returns normally.
std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  }
  catch(const std::exception& e) {
    return e.what();
  }
  return "(no exception)";
}

} // namespace

// Type 381 turns the positive credit-note amounts negative: 100.00 and 19.00 give val -100, tva
// -19 and tot -119. Each line's quantity, value and VAT change sign, while the unit price stays
// positive.
TEST(ORVUblImport, CreditNoteOf381BecomesANegativeInvoice) {
  ubl::Invoice d;
  d.creditNoteTypeCode = "381";
  d.legalMonetaryTotal.taxExclusiveAmount = "100.00";
  d.legalMonetaryTotal.taxInclusiveAmount = "119.00";
  d.taxTotals.push_back({"19.00", {{"100.00", "19.00", "S", "19", "", "", "VAT"}}});
  ubl::CreditNoteLine l;
  // Assigns only the fields shared with InvoiceLine. l is reused for the second line; push_back
  // already stored a copy of the first.
  static_cast<ubl::LineFields&>(l) = invoiceLine("Marfă  returnată\n", "2", "50.00", "100.00", "S", "19");
  d.creditNoteLines.push_back(l);
  static_cast<ubl::LineFields&>(l) = invoiceLine("Nimic", "0", "5.00", "0.00", "S", "19");
  d.creditNoteLines.push_back(l);
  ORVModelFactura m;
  ubl::toFactura(d, m);
  EXPECT_DOUBLE_EQ(m.val, -100);
  EXPECT_DOUBLE_EQ(m.tva, -19);
  EXPECT_DOUBLE_EQ(m.tot, -119);
  const auto lines = linesOf(m);
  ASSERT_EQ(lines.size(), 2u);
  // The doubled space and the trailing newline of the name are gone.
  EXPECT_EQ(lines[0].den.toStdString(), "Marfă returnată");
  EXPECT_EQ(lines[0].um.toStdString(), "BUC");
  EXPECT_EQ(lines[0].qty.toStdString(), "-2");
  EXPECT_EQ(lines[0].pret_fara_tva.toStdString(), "50.00");
  EXPECT_EQ(lines[0].val_fara_tva.toStdString(), "-100.00");
  EXPECT_EQ(lines[0].cota_tva.toStdString(), "19%");
  EXPECT_EQ(lines[0].val_tva.toStdString(), "-19.00");
  // A zero quantity stays "0", not "-0".
  EXPECT_EQ(lines[1].qty.toStdString(), "0");
}

// On a 380 invoice an allowance (chargeIndicator false) becomes a line of quantity -1, so value
// -10.00 and VAT -1.90, which is 19% of 10. On a 381 credit note the sign flips once more and all
// three are positive.
TEST(ORVUblImport, AllowanceIsANegativeLineWithItsVat) {
  struct Case {
    const char *typeCode;
    bool creditNote;
    const char *qty, *value, *vat;
  } cases[] = {
      {"380", false, "-1", "-10.00", "-1.90"},
      {"381", true, "1", "10.00", "1.90"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.typeCode);
    ubl::Invoice d;
    (c.creditNote ? d.creditNoteTypeCode : d.invoiceTypeCode) = c.typeCode;
    ubl::AllowanceCharge a;
    a.chargeIndicator = "false";
    a.allowanceChargeReason = "Reducere";
    a.amount = "10.00";
    a.taxCategoryID = "S";
    a.taxCategoryPercent = "19";
    d.allowanceCharges.push_back(a);
    ORVModelFactura m;
    ubl::toFactura(d, m);
    const auto lines = linesOf(m);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].den.toStdString(), "Reducere");
    EXPECT_EQ(lines[0].qty.toStdString(), c.qty);
    EXPECT_EQ(lines[0].pret_fara_tva.toStdString(), "10.00");
    EXPECT_EQ(lines[0].val_fara_tva.toStdString(), c.value);
    EXPECT_EQ(lines[0].cota_tva.toStdString(), "19%");
    EXPECT_EQ(lines[0].val_tva.toStdString(), c.vat);
  }
}

// The id splits at its first digit. With no number (FACTURA) or a zero one (0000), nr is 0 and
// both keep flags are cleared. A Bucharest sector given as the city moves to the county field, and
// the city becomes București; without a county, the city stays as written.
TEST(ORVUblImport, NumberBuyerAndAddress) {
  struct Case {
    std::string id, city, county;
    std::string serie;
    long long nr;
    bool keepSerie, keepNr;
    std::string localitate, judet;
  } cases[] = {
      {"FCT-0012", "SECTOR2", "RO-B", "FCT", 12, true, true, "București", "Sector 2"},
      {"FACTURA", "Cluj-Napoca", "RO-CJ", "", 0, false, false, "Cluj-Napoca", "Cluj"},
      {"0000", "SECTOR 3", "RO-B", "", 0, false, false, "București", "Sector  3"},
      {"A7", "Sector 3", "", "A", 7, true, true, "Sector 3", ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.id + " " + c.city);
    ubl::Invoice d;
    d.id = c.id;
    d.invoiceTypeCode = "380";
    d.customer.postalAddress.cityName = c.city;
    d.customer.postalAddress.countrySubentity = c.county;
    ORVModelFactura m;
    // Set first so the cases expecting false show that the conversion clears them.
    m.keepSerie = m.keepNr = true;
    ubl::toFactura(d, m);
    EXPECT_EQ(m.serie.toStdString(), c.serie);
    EXPECT_EQ(m.nr, c.nr);
    EXPECT_EQ(m.keepSerie, c.keepSerie);
    EXPECT_EQ(m.keepNr, c.keepNr);
    EXPECT_EQ(m.benef_localitate.toStdString(), c.localitate);
    EXPECT_EQ(m.benef_judet.toStdString(), c.judet);
  }
}

// RO12345674 splits into the RO attribute and the digits. A J-number goes to the register whether
// it comes as company id or party id. A 13-digit personal code lands in neither field.
TEST(ORVUblImport, FiscalCodeAndRegister) {
  struct Case {
    const char *taxScheme, *companyId, *partyId;
    const char *atrf, *cui, *regcom;
  } cases[] = {
      {"RO12345674", "J22/1/2001", "", "RO", "12345674", "J22/1/2001"},
      {"", "1980101123452", "", "", "", ""}, // a personal numeric code is no fiscal code
      {"", "", "12345674", "", "12345674", ""},
      {"", "", "J40/ 12/2020", "", "", "J40/ 12/2020"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.taxScheme) + "|" + c.companyId + "|" + c.partyId);
    ubl::Invoice d;
    d.customer.taxSchemeCompanyID = c.taxScheme;
    d.customer.companyID = c.companyId;
    d.customer.partyIdentificationID = c.partyId;
    ORVModelFactura m;
    ubl::toFactura(d, m);
    EXPECT_EQ(m.benef_atrf.toStdString(), c.atrf);
    EXPECT_EQ(m.benef_cui.toStdString(), c.cui);
    EXPECT_EQ(m.benef_regcom.toStdString(), c.regcom);
  }
}

// The distinct rates fill cota_tva_1 to cota_tva_4 in order of appearance: 19, 9, then 5 and 0,
// with the second 19 skipped. 21 gets no slot, yet its line is still kept, giving 6 lines.
TEST(ORVUblImport, KeepsTheFirstFourRatesAndTheVatRegimes) {
  ubl::Invoice d;
  const char *rates[] = {"19", "9", "19", "5", "0", "21"};
  for(const char *r : rates)
    d.invoiceLines.push_back(invoiceLine("x", "1", "100", "100.00", "S", r));
  ORVModelFactura m;
  ubl::toFactura(d, m);
  EXPECT_EQ(m.cota_tva_1, 19);
  EXPECT_EQ(m.cota_tva_2, 9);
  EXPECT_EQ(m.cota_tva_3, 5);
  EXPECT_EQ(m.cota_tva_4, 0);
  EXPECT_EQ(linesOf(m).size(), 6u);

  // Each category and exemption code maps to the text stored as the line's rate. K stays K, AE and
  // each E exemption get their own text, O gets nothing, and the others get the percent with a %
  // sign.
  struct Case {
    const char *category, *percent, *vatex, *field;
  } cases[] = {
      {"K", "0", "VATEX-EU-IC", "K"},
      {"AE", "0", "VATEX-EU-AE", "taxare inversă"},
      {"E", "0", "VATEX-EU-309", "RM-AT"},
      {"E", "0", "VATEX-EU-F", "RM-BSH"},
      {"E", "0", "VATEX-EU-J", "RM-OA"},
      {"O", "", "VATEX-EU-O", ""},
      {"Z", "0", "", "0%"},
      {"S", "19.00", "", "19.00%"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ubl::Invoice e;
    e.taxTotals.push_back({"0.00", {{"100.00", "0.00", c.category, c.percent, c.vatex, "", "VAT"}}});
    e.invoiceLines.push_back(invoiceLine("x", "1", "100", "100.00", c.category, c.percent));
    ORVModelFactura n;
    ubl::toFactura(e, n);
    EXPECT_EQ(linesOf(n).at(0).cota_tva.toStdString(), c.field);
  }
}

// Doubled spaces collapse, '#' becomes a line break, and notes are joined with no separator; a
// break appears only where the empty note stood. termen 30 is the number of days from 2024-03-01
// to 2024-03-31. tva 19 comes from the tax total that has a breakdown, not from 95.00. Only the
// first billing reference, FX41, is kept.
TEST(ORVUblImport, NotesReferencesAndDates) {
  ubl::Invoice d;
  d.issueDate = "2024-03-01";
  d.dueDate = "2024-03-31";
  d.documentCurrencyCode = "EUR";
  d.notes = {"Prima  notă#a doua", "continuare", "", "Alt rând"};
  d.orderReferenceID = "PO-7";
  d.billingReferences = {{"FX41", "2024-02-12"}, {"FX40", "2024-02-01"}};
  // A foreign-currency document: the RON total first, the breakdown in the document currency.
  d.taxTotals = {{"95.00", {}}, {"19.00", {{"100.00", "19.00", "S", "19", "", "", "VAT"}}}};
  d.customer.contactName = "Gheorghe Șerban";
  ORVModelFactura m;
  ubl::toFactura(d, m);
  EXPECT_EQ(m.obs.toStdString(), "Prima notă\na douacontinuare\nAlt rând");
  EXPECT_EQ(m.termen, 30);
  EXPECT_EQ(m.moneda.toStdString(), "EUR");
  EXPECT_EQ(m.moneda_multi, 1);
  EXPECT_DOUBLE_EQ(m.tva, 19);
  EXPECT_EQ(m.order_reference.toStdString(), "PO-7");
  EXPECT_EQ(m.invoice_document_reference_id.toStdString(), "FX41");
  EXPECT_EQ(m.deleg_nume.toStdString(), "Gheorghe Șerban");
  EXPECT_EQ(m.benef_tip.toStdString(), "");
}

// Each failed conversion names the field and the rejected text. The 20 digits after F are too
// large for a whole number.
TEST(ORVUblImport, FailedConversionsNameFieldAndValue) {
  struct Case {
    std::function<void(ubl::Invoice&)> set;
    const char *message;
  } cases[] = {
      {[](ubl::Invoice& d) { d.invoiceTypeCode = "X"; }, "Tipul documentului „X” nu este un număr întreg."},
      {[](ubl::Invoice& d) { d.id = "F99999999999999999999"; },
       "Numărul facturii „F99999999999999999999” nu este un număr întreg."},
      {[](ubl::Invoice& d) { d.legalMonetaryTotal.taxInclusiveAmount = "unu"; },
       "Totalul cu TVA „unu” nu este un număr."},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ubl::Invoice d;
    c.set(d);
    ORVModelFactura m;
    EXPECT_EQ(messageOf([&] { ubl::toFactura(d, m); }), c.message);
  }
}
