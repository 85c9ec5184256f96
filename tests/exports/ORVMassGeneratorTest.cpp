// The e-Factura mass exports on a message cache whose archives were made with Python's
// zipfile (<n>.xml and semnatura_<n>.xml), without the dialogs: the ZIP export stores each
// cached archive byte for byte, the PDF export draws the invoice with its upload index and
// transmission date; names come from the invoice, its parties cut at 30 characters; an
// error list has five empty parts; an uncached message is left out; a text that is not XML
// ends the export naming its upload index, the entries so far kept; a destination that is
// a file or cannot be made is refused before anything is written.
#include "exports/ORVMassGenerator.h"

#include "core/ORVException_old.h"
#include "models/ORVDatabase.h"
#include "printing/ORVPrnFactura.h"
#include "tests/exports/EFacturaMessages.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The name expected for message 4567: upload index, seller, buyer, invoice number, date, and total
// with the currency, joined by " - ".
const char kAlfa[] = "4567 - ALFA SRL - BETA S.A. - F 100 - 2024-05-31 - 1190.00RON";
// Built from the shared UBL sample file, so its parts come from that invoice, not from the test's
// own XML.
const char kSample[] =
    "4569 - Ministerul finantelor - Ministerul Finantelor - Actiun - TOSL110 - 2013-04-10 - 4675.00DKK";
// An error list carries no invoice, so only the upload index is filled and the five other parts
// stay empty.
const char kErrors[] = "4568 - - - - -";

class MassGenerator : public ::testing::Test {
protected:
  // Each message is packed into an archive and cached. 4571's text has an unclosed element, so it
  // cannot be parsed as XML. 4570 gets a row with an empty blob and no transmission date or time.
  void SetUp() override {
    m_db.open(m_path.c_str());
    g_database = &m_db;
    m_db.createTables();
    orvtest::writeFile(files.file("4567.xml"), orvtest::kInvoice);
    orvtest::writeFile(files.file("4568.xml"), orvtest::kErrorList);
    orvtest::writeFile(files.file("4571.xml"), "<Invoice><cbc:ID>F 1</Invoice");
    addMessage("T", 4567, files.file("4567.xml"));
    addMessage("E", 4568, files.file("4568.xml"));
    addMessage("T", 4569, orvtest::sharedDir() + "/validation/samples/ubl_b2g_example5.xml");
    addMessage("T", 4571, files.file("4571.xml"));
    // 4570 was listed but never downloaded: its row has no archive.
    shell("INSERT INTO cache_mesaje_efactura (tip_mesaj, index_incarcare, blob_mesaj) VALUES ('T', 4570, X'')");
  }
  void TearDown() override {
    g_database = nullptr;
    m_db.close();
  }
  std::string shell(const std::string& sql) {
    const orvtest::CommandResult r = orvtest::run({"sqlite3", m_path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  // The message's archive as the authority sends it, made by Python's zipfile, cached.
  void addMessage(const char *type, int index, const std::string& xml) {
    const std::string zip = orvtest::messageArchive(files, index, xml);
    shell("INSERT INTO cache_mesaje_efactura (data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj, "
          "index_incarcare, blob_mesaj) VALUES ('2024-06-01', '10:15:00', '" +
          std::string(type) + "', " + std::to_string(index) + ", readfile('" + zip + "'))");
  }
  // `subfolder` is the name of the export folder in the folder form and of the archive in the zip
  // form.
  ORVBulkOptions options(bool zip, const std::string& folder, const char *subfolder) {
    ORVBulkOptions o;
    o.folder = folder.c_str();
    o.subfolder = subfolder;
    o.zip = zip;
    return o;
  }

  orvtest::TempDir m_dir;
  // The ZIP export test compares its output with these files byte for byte.
  orvtest::TempDir files; // the archives as downloaded
  orvtest::TempDir out;
  std::string m_path = m_dir.file("orvanta.db");
  ORVDatabase m_db;
  // One silent progress object is shared by every generator a test makes.
  ORVBulkNoProgress quiet;
};

// Same splitting as in the bulk PDF test: no trailing empty element after a final newline.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while(start < text.size()) {
    size_t end = text.find('\n', start);
    if(end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

} // namespace

// In the zip form the archive is unpacked first; in the folder form the cached archives are read
// from the subfolder directly.
TEST_F(MassGenerator, ZipExportStoresEachCachedArchiveByteForByte) {
  for(bool zip : {true, false}) {
    SCOPED_TRACE(zip ? "into one archive" : "into the subfolder");
    orvtest::TempDir root;
    const std::string folder = root.file("export");
    const std::string unpacked = zip ? root.file("unpacked") : folder + "/eFactura-ZIP";
    {
      ORVZipMassGenerator generator;
      generator.useProgress(&quiet);
      generator.prepare(options(zip, folder, "eFactura-ZIP"));
      // The total includes 4570, whose row has no archive.
      generator.setTotal(4);
      for(uint64_t index : {4567u, 4568u, 4569u, 4570u})
        generator.add(index, "", "");
      generator.finish(); // neither a box nor the folder: nothing failed and no opening asked
    }
    if(zip) {
      const std::string archive = folder + "/eFactura-ZIP.zip";
      EXPECT_EQ(orvtest::run({"unzip", "-t", archive}).status, 0);
      // Entries appear in add() order, and 4570 is absent.
      EXPECT_EQ(lines(orvtest::run({"zipinfo", "-1", archive}).out),
                (std::vector<std::string>{std::string(kAlfa) + ".zip", std::string(kErrors) + ".zip",
                                          std::string(kSample) + ".zip"}));
      ASSERT_EQ(orvtest::run({"unzip", "-q", archive, "-d", unpacked}).status, 0);
    }
    // Each stored archive must match, byte for byte, the file messageArchive wrote for that index.
    for(auto [index, name] : {std::pair{4567, kAlfa}, {4568, kErrors}, {4569, kSample}}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(orvtest::readFile(unpacked + "/" + name + ".zip"),
                orvtest::readFile(files.file(std::to_string(index) + ".zip")));
    }
    struct stat st;
    EXPECT_NE(stat((unpacked + "/4570 - - - - -.zip").c_str(), &st), 0) << "an uncached message is left out";
  }
}

// The date and time passed to add() are printed day first, with hours and minutes and no seconds.
// 4570 is added without anything being cached, so it must be skipped quietly.
TEST_F(MassGenerator, PdfExportShowsTheUploadIndexAndTransmissionDate) {
  {
    ORVPdfMassGenerator generator;
    generator.useProgress(&quiet);
    generator.prepare(options(false, out.path(), "eFactura-PDF"));
    generator.setTotal(3);
    generator.add(4567, "2024-06-01", "10:15:00");
    generator.add(4569, "2024-06-02", "11:30:00");
    generator.add(4570, "2024-06-03", "12:00:00");
    generator.finish();
  }
  const std::string pdf = out.file("eFactura-PDF/") + kAlfa + ".pdf";
  const orvtest::CommandResult text = orvtest::run({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("4567"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("01-06-2024 10:15"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("F 100"), std::string::npos);
  const orvtest::CommandResult sample = orvtest::run({"pdftotext", out.file("eFactura-PDF/") + kSample + ".pdf", "-"});
  ASSERT_EQ(sample.status, 0) << sample.err;
  EXPECT_NE(sample.out.find("TOSL110"), std::string::npos);
  // qpdf --check exits with 2 when it finds errors; warnings (exit 3) are allowed.
  EXPECT_NE(orvtest::run({"qpdf", "--check", pdf}).status, 2);
}

// Seller cut at 30 characters: "Societatea Comerciala de Const" is 10+1+10+1+2+1+5 = 30.
// Diacritics become plain letters; "&", ":", "," and quotes are dropped; "/" becomes a space, so
// "1/2" gives "1 2"; empty parts still keep their " - " separators.
TEST_F(MassGenerator, FileNamesComeFromTheInvoiceMadeSafeAndCut) {
  struct Case {
    const char *seller, *buyer, *number, *date, *total, *currency;
    const char *expected;
  } const cases[] = {
      {"ALFA SRL", "BETA S.A.", "F 100", "2024-05-31", "1190.00", "RON",
       "4567 - ALFA SRL - BETA S.A. - F 100 - 2024-05-31 - 1190.00RON.pdf"},
      {"Societatea Comercială de Construcţii Montaj SRL", "Şcoala Gimnazială Nr. 1 \"Mihai Eminescu\"", "A1",
       "2024-01-02", "5.00", "EUR",
       "4567 - Societatea Comerciala de Const - Scoala Gimnaziala Nr. 1 Mihai - A1 - 2024-01-02 - 5.00EUR.pdf"},
      {"A&B: Impex, SRL", "x/../../evil", "1/2", "2024-01-02", "1", "RON",
       "4567 - AB Impex SRL - x .. .. evil - 1 2 - 2024-01-02 - 1RON.pdf"},
      {"", "", "", "", "", "", "4567 - - - - -.pdf"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ORVPrnFactura m;
    m.sellerName = c.seller;
    m.buyerHeading.value = c.buyer;
    m.number = c.number;
    m.date = c.date;
    m.totals.total = c.total;
    m.totals.currency = c.currency;
    EXPECT_EQ(std::string(ORVMassGenerator::fileName(4567, m, ".pdf").text()), c.expected);
  }
}

// 4567 is stored first, then 4571's text fails to parse, and the exception's `where` must name
// 4571.
TEST_F(MassGenerator, TextThatIsNotXmlEndsTheExportNamingItsUploadIndex) {
  const std::string archive = out.file("eFactura-ZIP.zip");
  {
    ORVZipMassGenerator generator;
    generator.useProgress(&quiet);
    generator.prepare(options(true, out.path(), "eFactura-ZIP"));
    generator.add(4567, "", "");
    try {
      generator.add(4571, "", "");
      ADD_FAILURE() << "no exception";
    }
    catch(const ORVException_old& e) {
      EXPECT_NE(std::string(e.where.text()).find("4571"), std::string::npos) << e.where.text();
    }
  } // the generator goes as the view's does after a failure: the archive keeps what it got
  // The archive is still valid after the failure and holds only the entry added before it.
  EXPECT_EQ(orvtest::run({"unzip", "-t", archive}).status, 0);
  EXPECT_EQ(lines(orvtest::run({"zipinfo", "-1", archive}).out), std::vector<std::string>{std::string(kAlfa) + ".zip"});
}

// First case: the subfolder path is a file in the folder form. Second: the folder itself is a file
// in the zip form. Third: a folder under a file cannot be made.
TEST_F(MassGenerator, DestinationThatIsAFileOrCannotBeMadeIsRefusedFirst) {
  orvtest::writeFile(out.file("eFactura-PDF"), "a file");
  orvtest::writeFile(out.file("plain"), "a file");
  struct Case {
    std::string folder;
    bool zip;
    std::string where;
  } const cases[] = {
      {out.path(), false, "Calea există " + out.file("eFactura-PDF") + ", dar nu este folder sau nu este accesibilă"},
      {out.file("eFactura-PDF"), true,
       "Calea există " + out.file("eFactura-PDF") + ", dar nu este folder sau nu este accesibilă"},
      {out.file("plain/sub"), true, "Nu se poate crea folderul " + out.file("plain/sub")},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ORVPdfMassGenerator generator;
    try {
      generator.prepare(options(c.zip, c.folder, "eFactura-PDF"));
      ADD_FAILURE() << "no exception";
    }
    catch(const ORVException_old& e) {
      // `where` must match exactly, path included, and a non-empty message must come with it.
      EXPECT_EQ(std::string(e.where.text()), c.where);
      EXPECT_GT(e.message.length(), 0);
    }
  }
  // Both files are unchanged, so prepare refused before it wrote anything.
  EXPECT_EQ(orvtest::readFile(out.file("eFactura-PDF")), "a file");
  EXPECT_EQ(orvtest::readFile(out.file("plain")), "a file");
}
