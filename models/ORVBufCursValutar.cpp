// Exchange-rate store. The download runs on its own thread and touches nothing but its
// text (under the mutex); it reports through the message channel, and everything else
// (timer, parsing, storing, queries) runs on the GUI thread. The service address is a
// setting without default: until it is set, a synchronisation reports that it is missing and
// which entry of which settings file to set.
// The document is the central bank's XML, read by ORVDocumentCursValutar.
#include "models/ORVBufCursValutar.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "core/ORVHttpClient.h"
#include "core/ORVMessageChannel.h"
#include "core/ORVTimeout.h"
#include "core/ORVVersion.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "db/ORVServicii.h"

#include <exception>
#include <mutex>
#include <new>

FXDEFMAP(ORVBufCursValutar)
ORVBufCursValutarMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVBufCursValutar::ID_FETCHED, ORVBufCursValutar::onFetched),
    FXMAPFUNC(FX::SEL_COMMAND, ORVBufCursValutar::ID_FETCH_FAILED, ORVBufCursValutar::onFetchFailed),
    FXMAPFUNC(FX::SEL_TIMEOUT, ORVBufCursValutar::ID_TIMER, ORVBufCursValutar::onTimer),
};

FXIMPLEMENT(ORVBufCursValutar, FX::FXObject, ORVBufCursValutarMap, ARRAYNUMBER(ORVBufCursValutarMap))

namespace {

std::mutex g_urlMutex;
ORVString g_serviceUrl; // scheme, host and port of the maker's service; empty: not configured

const char kNotConfigured[] = "Adresa serviciului de curs valutar BNR nu este configurată.";
const int kTimerMs = 1000;

// Days since 1970-01-01 of a yyyymmdd date.
long daysOf(int yyyymmdd) {
  return ORVDateTime::dayNumber(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}

struct tm localOf(time_t t) {
  struct tm local = {};
  localtime_r(&t, &local);
  return local;
}

int todayOf(time_t t) {
  struct tm local = localOf(t);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

} // namespace

ORVBufCursValutar *g_rateStore = nullptr;

std::function<time_t()> ORVBufCursValutar::clock = [] { return time(nullptr); };

FX::FXint ORVBufCursValutar::Fetcher::run() {
  ORVString failure;
  try {
    ORVHttpClient client;
    client.userAgent = ORVString::formatted("%s/%s", ORV_PRODUCT, ORV_VERSION);
    ORVString body = client.get(url); // the body counts whatever the HTTP status
    FX::FXMutexLock lock(mutex);
    text.assign(body.text(), body.length());
  }
  catch(const ORVException_old& e) {
    failure = e.message;
    if(failure.length() == 0) failure = "Eroare de conexiune.";
  }
  // Whatever else goes wrong, the store must hear of it: it waits for this message before
  // it lets the next download (and the panel's sync button) start.
  catch(const std::bad_alloc&) {
    failure = "Memorie insuficientă pentru descărcarea cursului valutar.";
  }
  catch(...) {
    failure = "Descărcarea cursului valutar a eșuat.";
  }
  if(failure.length() > 0)
    store->m_channel->message(store, FXSEL(FX::SEL_COMMAND, ID_FETCH_FAILED), failure.text(), failure.length() + 1);
  else
    store->m_channel->message(store, FXSEL(FX::SEL_COMMAND, ID_FETCHED));
  return 0;
}

ORVBufCursValutar::ORVBufCursValutar() {}

// Rates are kept in the option store: without an open database there is nowhere to keep them.
static const char *const kNoDatabase = "Baza de date nu este deschisă.";

ORVBufCursValutar::ORVBufCursValutar(FX::FXObject *target, FX::FXSelector selector)
    : m_target(target), m_selector(selector), m_channel(std::make_unique<ORVMessageChannel>(FX::FXApp::instance())),
      m_fetcher(std::make_unique<Fetcher>()) {
  m_fetcher->store = this;
  ORVTimeout::arm(this, ID_TIMER, kTimerMs);
}

ORVBufCursValutar::~ORVBufCursValutar() {
  if(m_started) m_fetcher->join();
  if(m_channel) ORVTimeout::disarm(this, ID_TIMER);
}

void ORVBufCursValutar::setServiceUrl(const ORVString& url) {
  std::lock_guard<std::mutex> lock(g_urlMutex);
  g_serviceUrl = url;
  g_serviceUrl.trim();
  while(g_serviceUrl.endsWith("/"))
    g_serviceUrl.truncate(g_serviceUrl.length() - 1);
}

ORVString ORVBufCursValutar::serviceUrl() {
  std::lock_guard<std::mutex> lock(g_urlMutex);
  return g_serviceUrl;
}

void ORVBufCursValutar::notify(int status) {
  if(m_target)
    m_target->tryHandle(this, FXSEL(FX::SEL_COMMAND, m_selector),
                        reinterpret_cast<void *>(static_cast<FX::FXival>(status)));
}

int ORVBufCursValutar::fetch() {
  if(m_started) return 0;
  const ORVString base = serviceUrl();
  if(base.length() == 0) {
    // Nothing to ask: say so, and let the timer wait as after any failed download.
    backoff = kBackoffTicks;
    error = ORVString(kNotConfigured) + "\n" + ORVServicii::whereToSet(ORVServicii::kCursValutar);
    notify(STATUS_FETCH_FAILED);
    return 0;
  }
  m_fetcher->url = base + "/xrate";
  m_started = true;
  if(!m_fetcher->start()) {
    m_started = false;
    backoff = kBackoffTicks;
    error = "Nu am putut porni descărcarea cursului valutar.";
    notify(STATUS_FETCH_FAILED);
  }
  return 0;
}

long ORVBufCursValutar::onFetched(FX::FXObject *, FX::FXSelector, void *) {
  backoff = kBackoffTicks;
  if(m_started) m_fetcher->join();
  m_started = false;
  int status = STATUS_OK;
  ORVString text;
  {
    FX::FXMutexLock lock(m_fetcher->mutex);
    text = ORVString(m_fetcher->text.text(), m_fetcher->text.length());
    RateMap fresh;
    int date = 0;
    if(parse(text, fresh, date, error)) {
      rates.swap(fresh);
      publishingDate = date;
    }
    else
      status = STATUS_BAD_DOCUMENT;
  }
  if(status == STATUS_OK) store(text);
  notify(status);
  return 1;
}

long ORVBufCursValutar::onFetchFailed(FX::FXObject *, FX::FXSelector, void *ptr) {
  backoff = kBackoffTicks;
  if(m_started) m_fetcher->join();
  m_started = false;
  error = ptr ? ORVString(static_cast<const char *>(ptr)) : ORVString();
  notify(STATUS_FETCH_FAILED);
  return 1;
}

bool ORVBufCursValutar::downloadDue(int published, time_t now) {
  const struct tm local = localOf(now);
  const int d = published == 0 ? -1 : static_cast<int>(daysOf(todayOf(now)) - daysOf(published));
  const int hhmm = local.tm_hour * 100 + local.tm_min;
  const int w = local.tm_wday;       // 0 Sunday … 6 Saturday
  if(d == 0) return false;           // today's rates are held
  if(w == 6 && d == 1) return false; // Saturday: Friday's rates are the newest
  if(w == 0 && d == 2) return false; // Sunday: the same
  // The bank publishes at about 13:00; before 13:05 yesterday's (or Friday's) rates stand.
  if(hhmm <= 1304 && w == 1 && d == 3) return false;
  if(hhmm <= 1304 && w >= 1 && w <= 5 && d == 1) return false;
  return true;
}

long ORVBufCursValutar::onTimer(FX::FXObject *, FX::FXSelector, void *) {
  ORVTimeout::arm(this, ID_TIMER, kTimerMs);
  if(m_started) return 1;
  if(backoff > 0) {
    --backoff;
    return 1;
  }
  if(downloadDue(publishingDate, clock())) fetch();
  return 1;
}

void ORVBufCursValutar::store(const ORVString& text) {
  if(!g_database) {
    error = kNoDatabase;
    return;
  }
  try {
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(text));
    if(g_database->execWithBinds("UPDATE optiuni SET val=? WHERE ctx='XRATE' AND opt='bnr'", binds) == 0)
      g_database->execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('XRATE', 'bnr', ?)", binds);
  }
  catch(const ORVException_old& e) {
    error = e.message;
  }
}

int ORVBufCursValutar::load() {
  clear();
  if(!g_database) {
    error = kNoDatabase;
    return 1;
  }
  ORVString text;
  try {
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT val FROM optiuni WHERE ctx='XRATE' AND opt='bnr'", ORVSQLBinds());
    if(!rs.next()) return 0;
    rs.getString(0, text);
  }
  catch(const ORVException_old& e) {
    error = e.message;
    return 1;
  }
  FX::FXMutexLock lock(m_fetcher->mutex);
  return parse(text, rates, publishingDate, error) ? 0 : 3;
}

void ORVBufCursValutar::clear() {
  FX::FXMutexLock lock(m_fetcher->mutex);
  rates.clear();
  publishingDate = 0;
}

bool ORVBufCursValutar::parse(const ORVString& text, RateMap& out, int& date, ORVString& errorText) {
  return ORVDocumentCursValutar::parse(text, out, date, errorText, serviceUrl());
}

bool ORVBufCursValutar::getRate(const ORVString& currency, ORVString& value, ORVString& multiplier, bool beforeToday) {
  if(currency == ORVString("RON")) {
    value = "1";
    multiplier = "1";
    return true;
  }
  value.clear();
  multiplier.clear();
  FX::FXMutexLock lock(m_fetcher->mutex);
  const std::map<ORVString, Rate> *pDay = nullptr;
  if(beforeToday) {
    auto it = rates.lower_bound(todayOf(clock()));
    if(it != rates.begin())
      pDay = &std::prev(it)->second;
    else if(!rates.empty())
      pDay = &rates.rbegin()->second; // nothing before today: the newest rates held
  }
  else {
    auto it = rates.find(publishingDate); // looked up, never inserted
    if(it != rates.end()) pDay = &it->second;
  }
  if(pDay) {
    auto it = pDay->find(currency);
    if(it != pDay->end()) {
      value = it->second.value;
      multiplier = it->second.multiplier;
    }
  }
  if(multiplier.length() == 0) multiplier = "1";
  return true;
}

bool ORVBufCursValutar::getCurs(const ORVString& currency, double& rate, int& multiplier, bool beforeToday) {
  ORVString value, multi;
  getRate(currency, value, multi, beforeToday);
  rate = value.length() > 0 ? value.toDouble() : 0;
  multiplier = multi.toInt();
  return true;
}
