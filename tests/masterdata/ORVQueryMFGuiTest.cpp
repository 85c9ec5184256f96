// The Finance Ministry's site lookup against its HTTPS stand-in: the seven texts read from
// pages with &nbsp; and multi-line values, the reasons of a wrong captcha and of an unknown
// company, the private debug file of an unknown layout, network failures and unset settings
// each in their box, and the pure field and address rules.
#include "masterdata/ORVQueryMF.h"
#include "tests/masterdata/LookupSupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using orvtest::LookupTest;

class QueryMF : public LookupTest {};

const char *const kCluj = "14399840|FIRMA ŞCOLII SRL|Str. Lungă nr. 3 - bl. A - Cluj-Napoca|CLUJ|J12/ 345 /2001|"
                          "01.02.2003";
const char *const kSector = "18547290|ALFA SA|Şos. Vitan nr. 1 - Bucuresti sect 3|MUNICIPIUL BUCUREŞTI|-/-/-|NU";
const char *const kSectorCaps = "9|BETA|Str. X - BUCURESTI SECT 3|Bucuresti|J40/1/2001-/-/-|";
const char *const kNoDash = "13|GAMA|Str. Fără Localitate 5|Bucureşti|  |31.12.2020";

} // namespace

TEST_F(QueryMF, ReadsTheSevenTexts) {
  startSite({"--company", kCluj, "--company", kSector, "--company", kSectorCaps, "--company", kNoDash});
  struct Row {
    const char *zCif;
    ORVQueryMF::Result expected;
  };
  const Row rows[] = {
      {"14399840",
       {"FIRMA ŞCOLII SRL", "Str. Lungă nr. 3 - bl. A", "Cluj-Napoca", "Cluj", "România", "J12/345/2001",
        "01.02.2003"}},
      // Bucharest: "sect 3" gives the sector; "-/-/-" alone leaves nothing.
      {"18547290", {"ALFA SA", "Şos. Vitan nr. 1", "București", "Sector 3", "România", "", "NU"}},
      // The sector test is case-sensitive.
      {"9", {"BETA", "Str. X", "București", "", "România", "J40/1/2001", ""}},
      // Without " - " the address stays whole.
      {"13", {"GAMA", "Str. Fără Localitate 5", "București", "", "România", "", "31.12.2020"}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCif);
    BoxCloser closer;
    ORVQueryMF::Result got;
    got.name = "stale";
    EXPECT_TRUE(ORVQueryMF::lookup(nullptr, r.zCif, got));
    EXPECT_EQ(closer.boxes().size(), 0u) << closer.all();
    EXPECT_EQ(got.name, r.expected.name);
    EXPECT_EQ(got.address, r.expected.address);
    EXPECT_EQ(got.locality, r.expected.locality);
    EXPECT_EQ(got.county, r.expected.county);
    EXPECT_EQ(got.country, r.expected.country);
    EXPECT_EQ(got.tradeRegisterNo, r.expected.tradeRegisterNo);
    EXPECT_EQ(got.vatText, r.expected.vatText);
  }
  EXPECT_EQ(pictureWidth, 120); // the stand-in's JPEG, decoded by FOX
  // The form went with the session's fields and the code the stand-in drew.
  const std::string log = site->output();
  EXPECT_NE(log.find("POST /apps/agenticod.jsp B1=VIZUALIZARE&captcha="), std::string::npos) << log;
  EXPECT_NE(log.find("&cod=14399840&pagina=domenii"), std::string::npos) << log;
}

TEST_F(QueryMF, NothingFoundShowsItsReasonAndAnswersEmpty) {
  startSite({"--company", kCluj});
  struct Row {
    const char *zWhat, *zCif, *zCaptcha, *zBox;
  };
  const Row rows[] = {
      {"wrong captcha", "14399840", "GRESIT", "Nu ați introdus codul de validare corect"},
      {"unknown company", "27", "drawn", "Nu există agent economic cu acest cod fiscal"},
      {"captcha cancelled", "14399840", "", nullptr},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhat);
    captchaAnswer = r.zCaptcha;
    BoxCloser closer;
    ORVQueryMF::Result got;
    EXPECT_TRUE(ORVQueryMF::lookup(nullptr, r.zCif, got));
    EXPECT_EQ(got.name, "");
    EXPECT_EQ(got.country, "");
    EXPECT_EQ(got.vatText, "");
    if(!r.zBox) {
      EXPECT_EQ(closer.boxes().size(), 0u) << closer.all();
      continue;
    }
    ASSERT_EQ(closer.boxes().size(), 1u) << closer.all();
    EXPECT_EQ(closer.boxes()[0].title, "Eroare");
    EXPECT_EQ(closer.boxes()[0].text, r.zBox);
  }
  // A cancelled captcha sends no form.
  const std::string log = site->output();
  size_t posts = 0;
  for(size_t at = log.find("POST "); at != std::string::npos; at = log.find("POST ", at + 1))
    ++posts;
  EXPECT_EQ(posts, 2u) << log;
}

TEST_F(QueryMF, AnUnknownPageIsKeptPrivateAndNamed) {
  struct Row {
    const char *zWhat;
    std::vector<std::string> args;
    const char *zCode, *zKept;
  };
  const Row rows[] = {
      {"form page without the picture", {"--no-captcha-name"}, "(cod 200)", "imagine.png"},
      {"answer of another layout", {"--unknown-layout"}, "(cod 300)", "Pagina in lucru"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhat);
    startSite(r.args);
    BoxCloser closer;
    ORVQueryMF::Result got;
    EXPECT_FALSE(ORVQueryMF::lookup(nullptr, "14399840", got));
    ASSERT_EQ(closer.boxes().size(), 1u) << closer.all();
    EXPECT_EQ(closer.boxes()[0].title, "Eroare");
    EXPECT_NE(closer.boxes()[0].text.find(r.zCode), std::string::npos) << closer.boxes()[0].text;
    EXPECT_NE(closer.boxes()[0].text.find("a fost păstrată în " + cache.path()), std::string::npos) << closer.all();

    const std::string dir = cache.path() + "/orvanta";
    const std::string file = dir + "/ORVQueryMF_lookup.txt";
    EXPECT_EQ(ORVQueryMF::debugFilePath().toStdString(), file);
    EXPECT_NE(orvtest::readFile(file).find(r.zKept), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // A link planted in its place is not followed: the file it names stays as it was.
  const std::string file = cache.path() + "/orvanta/ORVQueryMF_lookup.txt";
  const std::string victim = cache.file("victim.txt");
  orvtest::writeFile(victim, "neatins");
  ASSERT_EQ(unlink(file.c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), file.c_str()), 0);
  BoxCloser closer;
  ORVQueryMF::Result got;
  EXPECT_FALSE(ORVQueryMF::lookup(nullptr, "14399840", got));
  EXPECT_EQ(orvtest::readFile(victim), "neatins");
  ASSERT_EQ(closer.boxes().size(), 1u) << closer.all();
  EXPECT_NE(closer.boxes()[0].text.find("nu a putut fi păstrată"), std::string::npos) << closer.all();
}

TEST_F(QueryMF, FailuresOfTheExchangeAreShown) {
  BoxCloser closer;
  ORVQueryMF::Result got;
  // Not set up: it says which entry to set.
  EXPECT_FALSE(ORVQueryMF::lookup(nullptr, "14399840", got));
  // A closed port: the client's code and its text.
  writeSiteSettings(orvtest::freePort());
  EXPECT_FALSE(ORVQueryMF::lookup(nullptr, "14399840", got));
  // A plain-http address is refused before any request.
  ORVSettings::write("Servicii", ORVQueryMF::kAddress, "http://127.0.0.1:9");
  EXPECT_FALSE(ORVQueryMF::lookup(nullptr, "14399840", got));
  ASSERT_EQ(closer.boxes().size(), 3u) << closer.all();
  EXPECT_NE(closer.boxes()[0].text.find("nu este configurată"), std::string::npos) << closer.all();
  EXPECT_NE(closer.boxes()[0].text.find("„mf_adresa”"), std::string::npos) << closer.all();
  EXPECT_NE(closer.boxes()[1].text.find("(cod 1).\n\nNu s-a putut face legătura"), std::string::npos) << closer.all();
  EXPECT_NE(closer.boxes()[2].text.find("https://"), std::string::npos) << closer.all();
  EXPECT_EQ(captchaCalls, 0);
}

TEST(ORVQueryMFText, ExtractsTheFirstDivAfterALabel) {
  struct Row {
    const char *zPage, *zLabel, *zValue;
  };
  const Row rows[] = {
      {"<td>Adresa:</td><td><div align=\"left\">\n  Str. X\n nr. 1 </div>", "Adresa", "Str. X nr. 1"},
      {"<td>ADRESA:</td><td><DIV class=\"a\">y</DIV>", "Adresa", "y"}, // case-insensitive
      {"<td>Adresa:</td><td>fara div</td>", "Adresa", ""},
      {"<td>Judetul:</td><div a>CLUJ</div><div b>ALT</div>", "Judetul", "CLUJ"},
      {"", "Adresa", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zPage);
    EXPECT_EQ(ORVQueryMF::extractField(r.zPage, r.zLabel).toStdString(), r.zValue);
  }
}
