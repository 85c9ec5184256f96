// Signed provider invoices: files made with openssl cms by a throw-away CA, read back
// through the signature check, the provider XML and its conversion into an invoice.
#include "core/ORVNetConfig.h"
#include "db/ORVQuestionBox.h"
#include "einvoice/ORVFileBytes.h"
#include "einvoice/ORVImportFactura.h"
#include "einvoice/ORVPkcs7.h"
#include "einvoice/ORVProviderInvoice.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProdus.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Provider XML carried by every signed file and read directly by the parse tests. The amounts are
// in totalAmmount and vatAmmount, the second item has no vat attribute, and the Romanian letters
// make the byte-for-byte content checks cover UTF-8.
const char *const kProviderXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<invoice serialCode=\"CJAS\" serialNumber=\"0042\" issueDate=\"2024-03-15\" contractNumber=\"17\" "
    "contractDate=\"2024-03-01\" totalAmmount=\"1000.50\" vatAmmount=\"190.10\" totalAmount=\"5\">\n"
    "  <provider fiscalCode=\"RO123\" companyName=\"Cabinet Medical\" signature=\"Dr. Ionescu Ștefan\"/>\n"
    "  <insurer fiscalCode=\"4266456\" companyName=\"Casa de Asigurări de Sănătate\" registerNo=\"J12/1/2000\" "
    "bankName=\"Trezorerie\" bankAccount=\"RO49TREZ0000000000000001\"/>\n"
    "  <item code=\"P1\" description=\"Consultație\" unitName=\"buc\" unitPrice=\"100\" quantity=\"2\" ammount=\"200\" "
    "vat=\"0\"/>\n"
    "  <item code=\"P2\" description=\"Analize\" unitName=\"buc\" unitPrice=\"800.50\" quantity=\"1\" "
    "ammount=\"800.50\"/>\n"
    "</invoice>\n";

/// The CA, a signer it certified and a self-signed one, and the files each of them signed.
class SignedFiles {
public:
  // Builds every file once, in a fixed order. The CA script runs first because signing the
  // signer's request needs its ca.pem and ca.key. Then come the XML and the keys, and only then
  // the signatures, which read all of them.
  SignedFiles() {
    const std::string d = dir.path();
    // The script gets the temporary directory as its only argument and is expected to leave ca.pem
    // and ca.key there.
    must(orvtest::run({orvtest::sourceDir() + "/tests/standins/make-test-ca.sh", d}));
    orvtest::writeFile(dir.file("invoice.xml"), kProviderXml);
    // A signer for documents: no extended key usage, so S/MIME signing is allowed.
    must(orvtest::run({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                       "/CN=Furnizor Semnat/O=Cabinet Medical", "-keyout", dir.file("signer.key"), "-out",
                       dir.file("signer.csr")}));
    // The throw-away CA certifies the signer for two days. -CAcreateserial makes openssl create
    // the serial file itself, so none has to exist beforehand.
    must(orvtest::run({"openssl", "x509", "-req", "-in", dir.file("signer.csr"), "-CA", dir.file("ca.pem"), "-CAkey",
                       dir.file("ca.key"), "-CAcreateserial", "-days", "2", "-out", dir.file("signer.pem")}));
    // A self-signed certificate that no configured CA vouches for, used to reach the question
    // asked about unknown signers.
    must(orvtest::run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-days", "2", "-subj", "/CN=Semnatar Necunoscut", "-keyout", dir.file("stranger.key"), "-out",
                       dir.file("stranger.pem")}));
    // -nodetach puts the XML inside trusted.p7s and untrusted.p7s; detached.p7s is signed without
    // it, so it has no content to hand back.
    sign("signer", {"-nodetach"}, "trusted.p7s");
    sign("stranger", {"-nodetach"}, "untrusted.p7s");
    sign("signer", {}, "detached.p7s");
    // A CMS data object with no signature, giving a PKCS7 file of a type other than signed.
    must(orvtest::run({"openssl", "cms", "-data_create", "-in", dir.file("invoice.xml"), "-outform", "DER", "-out",
                       dir.file("data.p7")}));
  }

  // Reads the whole file on each call, so a test can change its copy without touching what other
  // tests read.
  ORVFileBytes bytes(const std::string& name) { return readFileBytes(dir.file(name)); }

  // Owns every file made above; they last as long as this object.
  orvtest::TempDir dir;

private:
  // Fails the current test, showing the command's stderr, when the command exits non-zero.
  static void must(const orvtest::CommandResult& r) { ASSERT_EQ(r.status, 0) << r.err; }
  // -binary stops openssl from translating line endings, so the signed content equals kProviderXml
  // byte for byte. The .pem and .key files are chosen by the name in who.
  void sign(const std::string& who, std::vector<std::string> extra, const std::string& out) {
    std::vector<std::string> argv = {"openssl",  "cms",
                                     "-sign",    "-binary",
                                     "-outform", "DER",
                                     "-in",      dir.file("invoice.xml"),
                                     "-signer",  dir.file(who + ".pem"),
                                     "-inkey",   dir.file(who + ".key"),
                                     "-out",     dir.file(out)};
    // Extra flags go after the common ones.
    argv.insert(argv.end(), extra.begin(), extra.end());
    must(orvtest::run(argv));
  }
};

class ORVSignedProvider : public ::testing::Test {
protected:
  // The openssl work runs once for the whole suite and is shared; each test takes its own bytes
  // through bytes().
  static void SetUpTestSuite() { files = std::make_unique<SignedFiles>(); }
  static void TearDownTestSuite() { files.reset(); }

  void SetUp() override {
    // Makes the throw-away CA a trusted root for the signature check, so signer.pem verifies.
    // TearDown clears it again.
    ORVNetConfig::setExtraCaFile(files->dir.file("ca.pem"));
    // Each question is recorded with its text and must offer No as the default. It is answered
    // with answer, which starts false, so a test that sets nothing refuses every unknown signer.
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool defaultYes) {
      questions.push_back(text.toStdString());
      EXPECT_FALSE(defaultYes) << title.toStdString();
      return answer;
    });
  }
  void TearDown() override {
    // The handler captures this, so it is removed before the fixture object goes away.
    ORVQuestionBox::setHandler({});
    ORVNetConfig::setExtraCaFile("");
  }

  static std::unique_ptr<SignedFiles> files;
  std::vector<std::string> questions;
  // Reply to every question of the current test; a test may change it between calls.
  bool answer = false;
};
std::unique_ptr<SignedFiles> ORVSignedProvider::files;

// Runs f and returns the what() text of a thrown std::exception, or "(no exception)", so both
// outcomes can be compared as strings.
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

// The CA-certified signer verifies without a question, and the embedded content comes back
// unchanged.
TEST_F(ORVSignedProvider, TrustedSignerGivesTheContentWithoutAQuestion) {
  const ORVFileBytes b = files->bytes("trusted.p7s");
  ASSERT_TRUE(isPkcs7(b));
  EXPECT_EQ(pkcs7Content(b), kProviderXml);
  EXPECT_TRUE(questions.empty());
}

TEST_F(ORVSignedProvider, UntrustedSignerIsNamedAndNuImportsNothing) {
  const ORVFileBytes b = files->bytes("untrusted.p7s");
  // With answer false, the first call asks once, naming the signer's subject, and then throws.
  EXPECT_NE(messageOf([&] { pkcs7Content(b); }), "(no exception)");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("CN=Semnatar Necunoscut"), std::string::npos) << questions[0];

  // A yes lets the same bytes through. A second question is asked, so the answer is not remembered
  // between calls.
  answer = true;
  EXPECT_EQ(pkcs7Content(b), kProviderXml);
  EXPECT_EQ(questions.size(), 2u);
}

TEST_F(ORVSignedProvider, SignerOfAnotherCaIsUntrustedWithoutTheExtraFile) {
  // With another file as the extra CA, the signer's chain has no known root. It is handled like an
  // unknown signer: one question, then refused.
  ORVNetConfig::setExtraCaFile(files->dir.file("other-ca.pem"));
  EXPECT_NE(messageOf([&] { pkcs7Content(files->bytes("trusted.p7s")); }), "(no exception)");
  EXPECT_EQ(questions.size(), 1u);
}

// Changing one content byte keeps the DER structure, so isPkcs7 still accepts the file. The digest
// no longer matches, and the fixed refusal comes before any question is asked.
TEST_F(ORVSignedProvider, ChangedContentIsRefusedWithoutAQuestion) {
  answer = true; // even a user who would accept any signer gets no say
  ORVFileBytes b = files->bytes("trusted.p7s");
  const std::string marker = "Consulta";
  // Finds the text inside the XML that -nodetach embedded in the file.
  auto at = std::search(b.begin(), b.end(), marker.begin(), marker.end());
  ASSERT_NE(at, b.end());
  *at = 'X';
  ASSERT_TRUE(isPkcs7(b));
  EXPECT_EQ(messageOf([&] { pkcs7Content(b); }),
            "Semnătura fișierului nu corespunde conținutului. Factura nu a fost importată.");
  EXPECT_TRUE(questions.empty());
}

// Both files pass isPkcs7 yet fail on structure, each with its own text and no question:
// detached.p7s has no embedded content, and data.p7 is not of the signed type.
TEST_F(ORVSignedProvider, StructureFaultsKeepTheirTexts) {
  struct Case {
    const char *file;
    const char *message;
  } cases[] = {
      {"detached.p7s", "PKCS7 content is empty"},
      {"data.p7", "PKCS7 type is not signed"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ORVFileBytes b = files->bytes(c.file);
    EXPECT_TRUE(isPkcs7(b));
    EXPECT_EQ(messageOf([&] { pkcs7Content(b); }), c.message);
  }
  EXPECT_TRUE(questions.empty());
}

TEST_F(ORVSignedProvider, OtherBytesAreNoPkcs7) {
  // Empty input, a short binary header, plain XML and the first four bytes of the garbage below
  // are all rejected. The four-byte string is built with an explicit length.
  const std::string texts[] = {"", "\x89PNG\r\n\x1a\n", kProviderXml, std::string("\x30\x03\x02\x01", 4)};
  for(const std::string& t : texts) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(isPkcs7(ORVFileBytes(t.begin(), t.end())));
  }
  // pkcs7Content on these five bytes fails inside OpenSSL's d2i_PKCS7 decoder, whose name starts
  // the message.
  const std::string garbage = "\x30\x03\x02\x01\x05";
  EXPECT_NE(messageOf([&] { pkcs7Content(ORVFileBytes(garbage.begin(), garbage.end())); }).find("d2i_PKCS7 failed:\n"),
            std::string::npos);
}

TEST_F(ORVSignedProvider, ImportReadsSignedFilesAndRefusesOtherKinds) {
  // A signed provider file goes through the signature check, the provider parse and toFactura. The
  // total 1190.6 is 1000.50 plus 190.10.
  const ORVModelFactura m = importFacturaDocument(files->bytes("trusted.p7s"));
  EXPECT_EQ(m.serie.toStdString(), "CJAS");
  EXPECT_EQ(m.nr, 42);
  EXPECT_EQ(m.benef_tip.toStdString(), "B2G");
  EXPECT_DOUBLE_EQ(m.tot, 1190.6);

  // During import, an unknown signer is refused after exactly one question.
  EXPECT_NE(messageOf([&] { importFacturaDocument(files->bytes("untrusted.p7s")); }), "(no exception)");
  EXPECT_EQ(questions.size(), 1u);

  const std::string ubl = "<Invoice><ID>F1</ID></Invoice>";
  const std::string png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
  struct Case {
    const char *name;
    ORVFileBytes bytes;
    const char *message;
  } cases[] = {
      {"data", files->bytes("data.p7"), "PKCS7 type is not signed"},
      {"detached", files->bytes("detached.p7s"), "PKCS7 content is empty"},
      {"unsigned provider XML", ORVFileBytes(kProviderXml, kProviderXml + std::strlen(kProviderXml)),
       "Tipul fișierului nu este recunoscut."},
      {"png", ORVFileBytes(png.begin(), png.end()), "Tipul fișierului nu este recunoscut."},
      {"empty", ORVFileBytes{}, "Tipul fișierului nu este recunoscut."},
      {"UBL root without namespace", ORVFileBytes(ubl.begin(), ubl.end()), "Tipul fișierului nu este recunoscut."},
  };
  // The two PKCS7 structure faults keep their own texts. Unsigned provider XML, the bytes labelled
  // png, empty input and an Invoice root without the UBL namespace all get the same unknown-type
  // message.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(messageOf([&] { importFacturaDocument(c.bytes); }), c.message);
  }
}

TEST(ORVProviderInvoice, ReadsAttributesAndFillsAB2gInvoice) {
  // parse keeps attribute texts as written, so "0042" keeps its zeros, and an absent attribute
  // gives "".
  const ORVProviderInvoice r = ORVProviderInvoice::parse(kProviderXml);
  EXPECT_EQ(r.serialNumber, "0042");
  EXPECT_EQ(r.totalAmmount, "1000.50"); // the single-m attribute is not read
  EXPECT_EQ(r.provider.signature, "Dr. Ionescu Ștefan");
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[1].vat, "");

  ORVModelFactura m;
  // Set beforehand so the test can see toFactura clear it.
  m.benef_sediu = "left over";
  // Converts in place. "0042" becomes 42, serial and number are marked to keep, tot is val plus
  // tva, and the contract date 2024-03-01 appears as 01-03-2024 in obs.
  ORVProviderInvoice::toFactura(r, m);
  EXPECT_EQ(m.serie.toStdString(), "CJAS");
  EXPECT_EQ(m.nr, 42);
  EXPECT_TRUE(m.keepSerie);
  EXPECT_TRUE(m.keepNr);
  EXPECT_EQ(m.data.toStdString(), "2024-03-15");
  EXPECT_EQ(m.emis_de.toStdString(), "Dr. Ionescu Ștefan");
  EXPECT_EQ(m.benef_den.toStdString(), "Casa de Asigurări de Sănătate");
  EXPECT_EQ(m.benef_cui.toStdString(), "4266456");
  EXPECT_EQ(m.benef_regcom.toStdString(), "J12/1/2000");
  EXPECT_EQ(m.benef_cont.toStdString(), "RO49TREZ0000000000000001");
  EXPECT_EQ(m.benef_banca.toStdString(), "Trezorerie");
  EXPECT_EQ(m.benef_sediu.toStdString(), ""); // no partner of that name is stored
  EXPECT_DOUBLE_EQ(m.val, 1000.50);
  EXPECT_DOUBLE_EQ(m.tva, 190.10);
  EXPECT_DOUBLE_EQ(m.tot, 1190.6);
  EXPECT_EQ(m.obs.toStdString(), "Conform contract 17 din 01-03-2024");
  EXPECT_EQ(m.moneda.toStdString(), "RON");
  EXPECT_EQ(m.moneda_multi, 1);
  EXPECT_EQ(m.cv_multi, 1);
  EXPECT_EQ(m.benef_tip.toStdString(), "B2G");

  // produse holds one product text per line; the first line, up to the first '\n', is read back
  // with fromText.
  ORVModelProdus first =
      ORVModelProdus::fromText(m.produse.toStdString().substr(0, m.produse.toStdString().find('\n')), false);
  EXPECT_EQ(first.sku.toStdString(), "P1");
  EXPECT_EQ(first.den.toStdString(), "Consultație");
  EXPECT_EQ(first.qty.toStdString(), "2");
  EXPECT_EQ(first.pret_fara_tva.toStdString(), "100");
  EXPECT_EQ(first.val_fara_tva.toStdString(), "200");
  EXPECT_EQ(first.cota_tva.toStdString(), "");
  EXPECT_NE(m.produse.toStdString().find("Analize"), std::string::npos);
}

// Letters, a 20-digit number beyond 64 bits and a missing attribute each give the number message
// with the value quoted. A wrong root element is refused. In the last case, a non-numeric amount
// leaves val at 0 and the missing contract parts leave blanks in obs.
TEST(ORVProviderInvoice, ConversionsAndFaultsNameWhatIsWrong) {
  struct Case {
    const char *xml;
    const char *message; // empty: converts
  } cases[] = {
      {"<invoice serialNumber=\"X12\"/>", "Numărul facturii „X12” nu este un număr întreg."},
      {"<invoice serialNumber=\"99999999999999999999\"/>",
       "Numărul facturii „99999999999999999999” nu este un număr întreg."},
      {"<invoice/>", "Numărul facturii „” nu este un număr întreg."},
      {"<factura serialNumber=\"1\"/>", "Fișierul semnat nu conține elementul „invoice”. Factura nu a fost importată."},
      {"<invoice serialNumber=\"7\" totalAmmount=\"abc\" contractDate=\"2024\"/>", ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    ORVModelFactura m;
    std::string got = messageOf([&] { ORVProviderInvoice::toFactura(ORVProviderInvoice::parse(c.xml), m); });
    if(*c.message) {
      EXPECT_EQ(got, c.message);
    }
    else {
      EXPECT_EQ(got, "(no exception)");
      EXPECT_EQ(m.val, 0);
      EXPECT_EQ(m.obs.toStdString(), "Conform contract  din ");
    }
  }
}

TEST(ORVProviderInvoice, MalformedXmlGivesTheParserMessage) {
  // The item tag is never closed, so the XML parser fails.
  const std::string xml = "<invoice serialNumber=\"1\">\n<item code=\"a\"\n</invoice>";
  const std::string got = messageOf([&] { ORVProviderInvoice::parse(xml); });
  EXPECT_EQ(got.rfind("Eroare la parsarea XML: ", 0), 0u) << got;
  const auto at = got.find("\nFragment: [...]");
  ASSERT_NE(at, std::string::npos);
  // Skips the 16 characters of the searched marker and drops the last 5. What remains, the
  // fragment, must be at most 40 characters and on one line.
  const std::string fragment = got.substr(at + 16, got.size() - at - 16 - 5);
  EXPECT_LE(fragment.size(), 40u);
  EXPECT_EQ(fragment.find('\n'), std::string::npos);
}

TEST(ORVFileBytes, ReadsAndWritesWholeFilesAndNamesFailures) {
  orvtest::TempDir dir;
  const std::string path = dir.file("a.bin");
  const std::string data("x\0y\n", 4);
  // data holds a NUL and was built with an explicit length, so the round trip shows binary data is
  // kept whole.
  writeFileBytes(path, data);
  EXPECT_EQ(readFileBytes(path), ORVFileBytes(data.begin(), data.end()));
  // Writing nothing leaves the file empty.
  writeFileBytes(path, ORVFileBytes{});
  EXPECT_TRUE(readFileBytes(path).empty());

  const std::string missing = dir.file("nu-exista.xml");
  // The message ends with the system's error text, here the one for a missing file.
  EXPECT_EQ(messageOf([&] { readFileBytes(missing); }),
            "Nu s-a putut deschide fișierul: " + missing + ". Eroare: No such file or directory");
  EXPECT_EQ(messageOf([&] {
              // The directory nu does not exist, so opening for writing fails; only the start of
              // the message is compared.
              writeFileBytes(dir.file("nu/exista.xml"), data);
            }).rfind("Nu s-a putut deschide fișierul pentru scriere: " + dir.file("nu/exista.xml") + ". Eroare: ", 0),
            0u);
  {
    // While limit exists, a 100000-byte write must fail with the write error rather than the open
    // error. The braces end limit before the test returns.
    orvtest::FileSizeLimit limit(2);
    EXPECT_EQ(messageOf([&] {
                writeFileBytes(dir.file("big.bin"), std::string(100000, 'a'));
              }).rfind("Eroare la scrierea fișierului: " + dir.file("big.bin") + ". Eroare: ", 0),
              0u);
  }
}
