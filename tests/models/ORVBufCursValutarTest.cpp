// Exchange-rate store without network: the central bank's real document parsed, malformed
// documents refused with their node, the stored document reloaded, rate queries, and the
// download schedule run tick by tick against a pinned clock.
#include "models/ORVBufCursValutar.h"

#include "db/ORVSQLBind.h"
#include "tests/models/ModelTestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

// One application object per process, made without opening a display: the store's timer
// and channel only register with it here.
FX::FXApp& app() {
  static FX::FXApp *pApp = new FX::FXApp("ORVBufCursValutarTest", "Orvanta");
  return *pApp;
}

// Records the statuses the store reports.
class Listener : public FX::FXObject {
public:
  std::vector<int> statuses;
  // Keeps only SEL_COMMAND messages with ID 55, the ID the stores here are built with; the status
  // is carried in the message pointer.
  long handle(FX::FXObject *, FX::FXSelector sel, void *ptr) override {
    if(FXSELTYPE(sel) == FX::SEL_COMMAND && FXSELID(sel) == 55)
      statuses.push_back(static_cast<int>(reinterpret_cast<FX::FXival>(ptr)));
    return 1;
  }
};

// The central bank's real document, read where the shared references are.
std::string sample() {
  // An empty read is flagged but still returned, so the checks that follow fail with the store's
  // own message.
  std::string text = orvtest::readFile(orvtest::sharedDir() + "/reference/bnr/nbrfxrates2024.xml");
  EXPECT_FALSE(text.empty()) << "no rates document under " << orvtest::sharedDir();
  return text;
}

// Builds a local time_t for the pinned clock; tm_isdst -1 lets mktime decide on daylight saving,
// so the hour given stays the wall-clock hour.
time_t localTime(int year, int month, int day, int hour, int minute) {
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return mktime(&t);
}

class RateStore : public ::testing::Test {
protected:
  void SetUp() override {
    app();
    // With an empty service address any download attempt fails at once, which the schedule test
    // relies on.
    ORVBufCursValutar::setServiceUrl("");
    m_db.db().exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
  }
  void TearDown() override {
    // The static clock goes back to the real time after the tests that pin it.
    ORVBufCursValutar::clock = [] { return time(nullptr); };
  }
  orvtest::ModelDatabase m_db;
  Listener m_listener;
};

} // namespace

TEST(ORVBufCursValutarParse, ReadsTheCentralBankDocument) {
  ORVBufCursValutar::RateMap rates;
  int date = 0;
  ORVString error;
  ASSERT_TRUE(ORVBufCursValutar::parse(ORVString(sample()), rates, date, error)) << error.text();
  // Dates become YYYYMMDD integers, so 2024-01-23 becomes 20240123; the rate map is keyed by cube
  // date the same way, oldest first.
  EXPECT_EQ(date, 20240123);
  EXPECT_EQ(rates.size(), 15u);
  EXPECT_EQ(rates.begin()->first, 20240103);
  EXPECT_EQ(rates[20240103]["EUR"].value.toStdString(), "4.9731");
  // A rate without a multiplier keeps an empty string, while HUF carries its own 100.
  EXPECT_EQ(rates[20240103]["EUR"].multiplier.toStdString(), "");
  EXPECT_EQ(rates[20240103]["HUF"].multiplier.toStdString(), "100");
  EXPECT_EQ(rates[20240103]["HUF"].value.toStdString(), "1.3054");
  EXPECT_EQ(error.length(), 0);
}

TEST(ORVBufCursValutarParse, RefusesWhatIsNotARateDocument) {
  // The error texts show this address without its trailing slash.
  ORVBufCursValutar::setServiceUrl("https://curs.example/");
  struct Row {
    const char *zText, *zError;
  };
  // Each malformed input names the node number and type at which reading gave up; empty text has
  // its own message, and a well-formed root other than DataSet adds a second line.
  const Row rows[] = {
      {"", "Fişierul XML ce ar trebui să conţină cursul BNR este gol."},
      {"   ", "Fişierul descărcat de la https://curs.example nu pare sa fie document XML valid (node #1, type 0)"},
      {"<DataSet/>",
       "Fişierul descărcat de la https://curs.example nu pare sa fie document XML valid (node #2, type 1)"},
      {"<!DOCTYPE html><html><body>503</body></html>",
       "Fişierul descărcat de la https://curs.example nu pare sa fie document XML valid (node #2, type 3)"},
      {"<?xml version=\"1.0\"?><!-- x --><DataSet/>",
       "Fişierul descărcat de la https://curs.example nu pare sa fie document XML valid (node #3, type 2)"},
      {"<?xml version=\"1.0\"?>",
       "Fişierul descărcat de la https://curs.example nu pare sa fie document XML valid (node #3, type 0)"},
      {"<?xml version=\"1.0\"?><html/>", "Fişierul descărcat de la https://curs.example nu pare sa fie document XML "
                                         "valid (node #4, type 1).\nLipseşte tag-ul DataSet."},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zText);
    // The map starts with an entry to show that a refused document clears it.
    ORVBufCursValutar::RateMap rates{{1, {}}};
    int date = 5;
    ORVString error;
    EXPECT_FALSE(ORVBufCursValutar::parse(ORVString(r.zText), rates, date, error));
    EXPECT_EQ(error.toStdString(), r.zError);
    EXPECT_TRUE(rates.empty());
  }
  // A document cut off in the middle does not pass for a complete one.
  std::string cut = sample();
  // Half of the sample ends in the middle of an element and must be refused as invalid XML.
  cut.resize(cut.size() / 2);
  ORVBufCursValutar::RateMap rates;
  int date = 0;
  ORVString error;
  EXPECT_FALSE(ORVBufCursValutar::parse(ORVString(cut), rates, date, error));
  EXPECT_NE(error.indexOf("nu pare sa fie document XML valid"), -1) << error.text();
  // Clearing the static address again keeps it out of later tests.
  ORVBufCursValutar::setServiceUrl("");
}

TEST(ORVBufCursValutarParse, LetsTheLaterCubeOfADateWin) {
  // Two cubes share a date, and the second replaces the first one's whole set rather than merging
  // with it; a Rate without text is skipped and the stray Other element is ignored.
  const char doc[] =
      "<?xml version=\"1.0\"?><DataSet><Header><PublishingDate>2024-02-02</PublishingDate></Header>"
      "<Body><Cube date=\"2024-02-01\"><Rate currency=\"EUR\">4.9</Rate><Rate currency=\"USD\">4.5</Rate>"
      "</Cube><Cube date=\"2024-02-01\"><Rate currency=\"EUR\">4.97</Rate><Rate currency=\"GBP\"/></Cube>"
      "<Other/></Body></DataSet>";
  ORVBufCursValutar::RateMap rates;
  int date = 0;
  ORVString error;
  ASSERT_TRUE(ORVBufCursValutar::parse(ORVString(doc), rates, date, error));
  EXPECT_EQ(date, 20240202);
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_EQ(rates[20240201].size(), 1u); // USD went with the first cube; GBP has no text
  EXPECT_EQ(rates[20240201]["EUR"].value.toStdString(), "4.97");
}

TEST_F(RateStore, ReloadsTheStoredDocumentAndAnswersRateQueries) {
  ORVBufCursValutar store(&m_listener, 55);
  // With no stored row load() still returns 0 and the date stays 0.
  EXPECT_EQ(store.load(), 0); // nothing stored yet
  EXPECT_EQ(store.publishingDate, 0);
  m_db.db().execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('XRATE', 'bnr', ?)",
                          ORVSQLBinds(ORVSQLBind(ORVString(sample()))));
  ASSERT_EQ(store.load(), 0) << store.error.text();
  EXPECT_EQ(store.publishingDate, 20240123);

  // The clock is pinned to the publishing day, so without beforeToday that day's cube answers and
  // with it an earlier cube does.
  ORVBufCursValutar::clock = [] { return localTime(2024, 1, 23, 15, 0); };
  struct Row {
    const char *zCurrency;
    bool beforeToday;
    double rate;
    int multiplier;
  };
  // RON always answers 1 with multiplier 1; an unknown currency still returns true, with rate 0
  // and multiplier 1.
  const Row rows[] = {
      {"RON", false, 1, 1},     {"RON", true, 1, 1},         {"EUR", false, 4.9767, 1}, // 2024-01-23
      {"EUR", true, 4.9768, 1}, {"HUF", false, 1.2936, 100}, {"XYZ", false, 0, 1},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.zCurrency) + (r.beforeToday ? " before today" : ""));
    double rate = -1;
    int multiplier = -1;
    EXPECT_TRUE(store.getCurs(r.zCurrency, rate, multiplier, r.beforeToday));
    EXPECT_DOUBLE_EQ(rate, r.rate);
    EXPECT_EQ(multiplier, r.multiplier);
  }
  // A publishing date without a cube of its own is looked up, not added.
  const size_t dates = store.rates.size();
  store.publishingDate = 20240124;
  ORVString value, multiplier;
  store.getRate("EUR", value, multiplier, false);
  EXPECT_EQ(value.length(), 0);
  // The multiplier falls back to '1' even when no value is found.
  EXPECT_EQ(multiplier.toStdString(), "1");
  EXPECT_EQ(store.rates.size(), dates);

  m_db.db().exec("UPDATE optiuni SET val = '<html/>'");
  // load() returns 3 for a stored document that fails to parse and 1 when the table cannot be
  // read.
  EXPECT_EQ(store.load(), 3);
  m_db.db().exec("DROP TABLE optiuni");
  EXPECT_EQ(store.load(), 1);
}

TEST_F(RateStore, DownloadsOnScheduleAndWaitsAfterEveryAttempt) {
  struct Row {
    int published;
    int year, month, day, hour, minute;
    bool due;
    const char *zWhy;
  };
  // Around Tuesday 2024-01-23, a download is due when the held rates are older than the latest
  // ones that should be out, with 13:05 on a weekday as the cut-off and weekends still served by
  // Friday's rates.
  const Row rows[] = {
      {20240123, 2024, 1, 23, 10, 0, false, "today's rates are held"},
      {20240119, 2024, 1, 20, 9, 0, false, "Saturday with Friday's rates"},
      {20240119, 2024, 1, 21, 18, 0, false, "Sunday with Friday's rates"},
      {20240118, 2024, 1, 21, 18, 0, true, "Sunday with Thursday's rates"},
      {20240122, 2024, 1, 23, 13, 4, false, "Tuesday before publication"},
      {20240122, 2024, 1, 23, 13, 5, true, "Tuesday after publication"},
      {20240119, 2024, 1, 22, 9, 0, false, "Monday morning with Friday's rates"},
      {20240119, 2024, 1, 22, 13, 5, true, "Monday afternoon with Friday's rates"},
      {20240117, 2024, 1, 19, 12, 0, true, "Friday morning with Wednesday's rates"},
      {0, 2024, 1, 20, 3, 0, true, "an empty store, even on a Saturday night"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhy);
    Listener listener;
    ORVBufCursValutar store(&listener, 55);
    store.publishingDate = r.published;
    const time_t now = localTime(r.year, r.month, r.day, r.hour, r.minute);
    ORVBufCursValutar::clock = [now] { return now; };
    // Sending the timer message directly runs one tick of the schedule without the event loop.
    store.handle(&store, FXSEL(FX::SEL_TIMEOUT, ORVBufCursValutar::ID_TIMER), nullptr);
    // With no service address the attempt fails at once, which shows that it was made.
    EXPECT_EQ(listener.statuses.size(), r.due ? 1u : 0u);
    if(!r.due) continue;
    EXPECT_EQ(listener.statuses[0], ORVBufCursValutar::STATUS_FETCH_FAILED);
    EXPECT_NE(store.error.indexOf("nu este configurată"), -1);
    // The kBackoffTicks ticks after a failed attempt start nothing, and the tick after them tries
    // again.
    for(int i = 0; i < ORVBufCursValutar::kBackoffTicks; i++)
      store.handle(&store, FXSEL(FX::SEL_TIMEOUT, ORVBufCursValutar::ID_TIMER), nullptr);
    EXPECT_EQ(listener.statuses.size(), 1u);
    store.handle(&store, FXSEL(FX::SEL_TIMEOUT, ORVBufCursValutar::ID_TIMER), nullptr);
    EXPECT_EQ(listener.statuses.size(), 2u);
  }
}

// Before the database is open (or after it closed) the store must say so, not crash.
TEST(ORVBufCursValutarNoDatabase, LoadAndStoreReportAMissingDatabase) {
  app();
  ORVSQLDatabase *saved = g_database;
  g_database = nullptr;
  {
    Listener listener;
    ORVBufCursValutar store(&listener, 55);
    // With no database, load() returns 1, the same code as an unreadable table, and says the
    // database is not open.
    EXPECT_EQ(store.load(), 1);
    EXPECT_STREQ(store.error.text(), "Baza de date nu este deschisă.");
  }
  // Restored so later tests find the database pointer as it was.
  g_database = saved;
}
