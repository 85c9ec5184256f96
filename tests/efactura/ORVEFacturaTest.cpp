// The readers of the e-Factura replies without a network: HTML error pages, JSON list pages,
// fiscal codes as URL parts, and the error list and buyer's message of archives that python3's
// zipfile module writes, as the authority's own ZIP tools would.
#include "efactura/ORVEFactura.h"

#include "core/ORVException_old.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The exception's location and message, or "none".
template<class F> std::string thrown(F f) {
  // Same helper as in the network tests: only ORVException_old is caught, and where and message
  // are joined with ": ".
  try {
    f();
  }
  catch(const ORVException_old& e) {
    return e.where.toStdString() + ": " + e.message.toStdString();
  }
  return "none";
}

// appendRaw copies the bytes as given, so the archive bytes are kept as they are rather than read
// as text.
ORVString bytes(const std::string& s) {
  ORVString out;
  out.appendRaw(s.data(), int(s.size()));
  return out;
}

} // namespace

// An uppercase H3 wins and its text runs to <br> with whitespace collapsed, so "Serviciul\n
// este\tindisponibil " becomes "Serviciul este indisponibil". Without it the trimmed title is
// used. A lowercase h3, or a blank H3 with an empty title, gives the invalid-reply text.
TEST(ORVEFactura, TurnsHtmlPagesIntoOneMessage) {
  struct Row {
    const char *page, *want;
  };
  const Row rows[] = {
      {"<html><title>T</title><H3>Serviciul\n  este\tindisponibil <br>x</html>",
       "Răspuns primit de la serverul ANAF:\n\nServiciul este indisponibil"},
      {"<html><head><title>  Request \n Rejected </title></head></html>",
       "Răspuns primit de la serverul ANAF:\n\nRequest Rejected"},
      {"<html><h3>lower case is not the marker<br></html>", "Răspunsul primit de la serverul ANAF nu este valid."},
      {"<html><H3>   <br><title></title></html>", "Răspunsul primit de la serverul ANAF nu este valid."},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.page);
    EXPECT_EQ(ORVEFactura::htmlAnswerText(r.page).toStdString(), r.want);
  }
}

// Blanks and an "RO" prefix in either case are removed, and the rest must be digits. Thirteen
// digits pass; fourteen, a letter O, a foreign prefix or an empty remainder are refused. The
// second argument becomes the exception's location, here "T".
TEST(ORVEFactura, TakesFiscalCodesAsDigitsOnly) {
  struct Row {
    const char *cif, *want; // want null: refused
  };
  const Row rows[] = {
      {"18547290", "18547290"},
      {"RO18547290", "18547290"},
      {" RO 1854 7290 ", "18547290"},
      {"ro18547290", "18547290"},
      {"1980101123452", "1980101123452"},
      {"", nullptr},
      {"RO", nullptr},
      {"12&x=1", nullptr}, // would add a parameter
      {"1854729O", nullptr},
      {"DE123456789", nullptr},
      {"12345678901234", nullptr},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.cif);
    if(r.want)
      EXPECT_EQ(ORVEFactura::cifDigits(r.cif, "T").toStdString(), r.want);
    else
      EXPECT_EQ(thrown([&] { ORVEFactura::cifDigits(r.cif, "T"); }).rfind("T: Codul fiscal „", 0), 0u);
  }
}

// parseMessagePage returns true while pages remain: page 1 of 3 gives true and sets pages to 3.
// The map is keyed by id_solicitare, and the type is lowercased. "202410311500" splits into
// "2024-10-31" and "15:00"; an 8-digit date gives an empty hour and minute, hence ":".
TEST(ORVEFactura, ReadsListPages) {
  const char *twoMessages = R"({"mesaje":[
      {"data_creare":"202410311452","cif":"8000000000","id_solicitare":"5001","detalii":"Factura cu id_incarcare=5001 emisa de cif_emitent=8000000000 pentru cif_beneficiar=12345674","tip":"FACTURA TRIMISA","id":"3001"},
      {"data_creare":"20241031","cif":"8000000000","id_solicitare":"5002","detalii":"Erori de validare","tip":"ERORI FACTURA","id":"3002"},
      {"data_creare":"202410311500","cif":"8000000000","id_solicitare":"5001","detalii":"a doua","tip":"Factura Primita","id":"3003"}],
    "numar_total_pagini":3})";
  ORVEFactura::MessageMap map;
  int pages = 0;
  EXPECT_TRUE(ORVEFactura::parseMessagePage(1, twoMessages, map, &pages));
  EXPECT_EQ(pages, 3);
  // Parsing the same page again as page 3 leaves two entries, because repeated keys replace rather
  // than add.
  EXPECT_FALSE(ORVEFactura::parseMessagePage(3, twoMessages, map)); // the last page
  ASSERT_EQ(map.size(), 2u);
  // Message 3003 is later than 3001 both in the array and in data_creare, so this row does not
  // show which of the two decides.
  const ORVEFacturaMessage& later = map["5001"]; // the later of two with one index stays
  EXPECT_EQ(later.downloadId, "3003");
  EXPECT_EQ(later.type, "factura primita");
  EXPECT_EQ(later.date, "2024-10-31");
  EXPECT_EQ(later.time, "15:00");
  EXPECT_EQ(later.buyerCif, "");
  const ORVEFacturaMessage& shortDate = map["5002"];
  EXPECT_EQ(shortDate.date, "2024-10-31");
  EXPECT_EQ(shortDate.time, ":");
  EXPECT_EQ(shortDate.type, "erori factura");

  // With no numar_total_pagini the page counts as the last. buyerCif is the digits after
  // "cif_beneficiar=" in detalii.
  ORVEFactura::MessageMap one;
  EXPECT_FALSE(ORVEFactura::parseMessagePage(1, R"({"mesaje":[{"data_creare":"202410311452","cif":"1",
    "id_solicitare":"7","detalii":"emisa de cif_emitent=1 pentru cif_beneficiar=12345674","tip":"FACTURA TRIMISA",
    "id":"9"}]})",
                                             one)); // no page count: one page
  EXPECT_EQ(one["7"].buyerCif, "12345674");
  EXPECT_EQ(one["7"].type, "factura trimisa");

  struct Row {
    const char *reply, *want;
  };
  // The "no messages" eroare is not an error: it returns false with nothing added. Any other
  // eroare text throws under "ANAF:". A body that is not the expected JSON shape throws under
  // "JSON".
  const Row failures[] = {
      {R"({"eroare":"Nu exista mesaje in intervalul selectat","titlu":"Lista Mesaje"})", "none"},
      {R"({"eroare":"CIF introdus= 1 nu este un numar","titlu":"Lista Mesaje"})",
       "ANAF: CIF introdus= 1 nu este un numar"},
      {"Serviciul nu este disponibil", "JSON"},
      {R"({"mesaje":[{"id":"1"}]})", "JSON"},                // members missing
      {R"({"mesaje":[],"numar_total_pagini":"3"})", "JSON"}, // a count of another type
      {R"({"eroare":17})", "JSON"},
      {"[]", "JSON"},
      {R"({"mesaje":[]} // comment)", "JSON"},
  };
  for(const Row& r : failures) {
    SCOPED_TRACE(r.reply);
    ORVEFactura::MessageMap m;
    // The EXPECT_FALSE runs only when nothing is thrown; in every case the map must stay empty, so
    // a failing page adds no partial entries.
    std::string got = thrown([&] { EXPECT_FALSE(ORVEFactura::parseMessagePage(1, r.reply, m)); });
    EXPECT_EQ(got.substr(0, std::string(r.want).size()), r.want) << got;
    EXPECT_TRUE(m.empty());
  }
}

namespace {

// Archives written by python3's zipfile module into `dir`, one per case.
const char kMakeArchives[] = R"PY(
import sys, zipfile
d = sys.argv[1]
decl = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
head = '<header xmlns="mfp:anaf:dgti:efactura:mesajEroriFactuta:v1" Index_incarcare="123">'
cases = {
  "errors": ("123.xml", decl + head + '<Error errorMessage="E1: BR-RO-010"/><Error errorMessage=""/>'
             '<Other/><Error errorMessage="E2: ş ţ"/></header>'),
  "empty": ("123.xml", decl + head + '<Error errorMessage=""/><Error/></header>'),
  "missing": ("124.xml", decl + head + '<Error errorMessage="x"/></header>'),
  "nodecl": ("123.xml", head + '<Error errorMessage="x"/></header>'),
  "comment": ("123.xml", decl + head + '<!-- nota --><Error errorMessage="x"/></header>'),
  "otherfirst": ("123.xml", decl + head + '<Warning/><Error errorMessage="x"/></header>'),
  "commentroot": ("123.xml", decl + '<!-- nota -->' + head + '<Error errorMessage="x"/></header>'),
  "broken": ("123.xml", decl + head + '<Error errorMessage="x"></header>'),
  "buyer": ("123.xml", decl + '<header xmlns="mfp:anaf:dgti:spv:reqMesaj:v1" index_incarcare="123" '
            'message="Am primit factura, mulțumim."/>'),
  "buyernomsg": ("123.xml", decl + '<header xmlns="mfp:anaf:dgti:spv:reqMesaj:v1" index_incarcare="123"/>'),
  "big": ("123.xml", decl + head + '<Error errorMessage="' + 'x' * (16 << 20) + '"/></header>'),
}
for name, (entry, text) in cases.items():
  with zipfile.ZipFile(d + "/" + name + ".zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(entry, text)
    z.writestr("semnatura_123.xml", "<Signature/>")
open(d + "/notzip.zip", "wb").write(b"PK\x03\x04 not really an archive")
)PY";

} // namespace

// Each archive holds the named entry plus a signature file; readErrorArchive looks for
// "<index>.xml". The XML declaration and the header root must come first, and the first child must
// be an Error. Empty errorMessage values and other elements are skipped. "big" holds 16 << 20 x's,
// which with the markup passes the 16 MiB limit.
TEST(ORVEFactura, ReadsTheErrorListAndTheBuyersMessageOfArchives) {
  orvtest::TempDir dir;
  // ASSERT stops the test here if the archives could not be written.
  auto made = orvtest::run({"/usr/bin/python3", "-c", kMakeArchives, dir.path()});
  ASSERT_EQ(made.status, 0) << made.err;
  auto archive = [&](const char *zName) { return bytes(orvtest::readFile(dir.file(std::string(zName) + ".zip"))); };

  struct Row {
    const char *archive;
    const char *want; // the errors joined by "|", or the exception's start
  };
  const Row rows[] = {
      {"errors", "E1: BR-RO-010|E2: ş ţ"}, // empty texts and other elements skipped
      {"empty", ""},
      {"missing", "ZIP: Lipsește fișierul \"123.xml\""},
      {"nodecl", "XML: Lipsește declarația <?xml [...] ?>"},
      {"comment", "XML: Lipsește tag-ul <Error errorMessage=[...]>"},
      {"otherfirst", "XML: Lipsește tag-ul <Error errorMessage=[...]>"},
      {"commentroot", "XML: Lipsește tag-ul <header xmlns [...]>"},
      {"broken", "XML: Fișierul XML nu este valid"},
      {"notzip", "ZIP: "},
      {"big", "ZIP: Nu s-a putut extrage din arhivă fișierul \"123.xml\" (Fișierul din arhivă depășește 16 MiB"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.archive);
    std::string got;
    std::string error = thrown([&] {
      ORVStringList errors = ORVEFactura::readErrorArchive(archive(r.archive), "123");
      for(int i = 0; i < errors.count(); i++)
        got += (i ? "|" : "") + errors.at(i).toStdString();
    });
    // A thrown text replaces the joined errors, so want can be a prefix of either.
    if(error != "none") got = error;
    EXPECT_EQ(got.substr(0, std::string(r.want).size()), r.want) << got;
  }

  // The buyer's reply uses the reqMesaj root with a lowercase index_incarcare. A missing message
  // attribute gives an empty message rather than an error.
  ORVEFacturaBuyerMessage m = ORVEFactura::readBuyerMessageArchive(archive("buyer"), "123");
  EXPECT_EQ(m.uploadIndex, "123");
  EXPECT_EQ(m.message.toStdString(), "Am primit factura, mulțumim.");
  m = ORVEFactura::readBuyerMessageArchive(archive("buyernomsg"), "123");
  EXPECT_EQ(m.uploadIndex, "123");
  EXPECT_EQ(m.message, "");
  // The buyer's message needs no Error element, but the same declaration and root.
  EXPECT_EQ(thrown([&] { ORVEFactura::readBuyerMessageArchive(archive("nodecl"), "123"); }),
            "XML: Lipsește declarația <?xml [...] ?>");
  EXPECT_EQ(thrown([&] { ORVEFactura::readBuyerMessageArchive(archive("missing"), "123"); }),
            "ZIP: Lipsește fișierul \"123.xml\"");
}
