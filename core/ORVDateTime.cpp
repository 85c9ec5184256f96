// Date texts and the network-corrected clock. Calendar arithmetic runs in UTC
// (timegm/gmtime_r), so daylight-saving changes never move a date by a day. The SNTP
// query (RFC 4330) accepts only a reply that comes from the server it asked, echoes
// the request's transmit time as its originate time, and carries mode 4 and a stratum
// of 1 to 15; anything else leaves the offset at 0.
#include "core/ORVDateTime.h"

#include "core/platform/ORVRandom.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

std::atomic<int64_t> ORVDateTime::clockOffset{0};

namespace {

// Seconds from 1900-01-01 (the NTP era 0) to 1970-01-01.
constexpr uint32_t NTP_UNIX_DELTA = 2208988800u;
constexpr size_t NTP_PACKET = 48;

// The time server setting, read by the clock thread and written by start-up or tests.
struct ClockSettings {
  std::string host = ORVDateTime::DEFAULT_TIME_SERVER;
  int port = ORVDateTime::DEFAULT_TIME_PORT;
  int timeoutMs = ORVDateTime::DEFAULT_CLOCK_TIMEOUT_MS;
};

std::mutex g_clockSettingsLock;
ClockSettings g_clockSettings;

ClockSettings clockSettings() {
  std::lock_guard<std::mutex> guard(g_clockSettingsLock);
  return g_clockSettings;
}

// Closes the query's socket on every path, also when an exception passes.
class SocketCloser {
public:
  explicit SocketCloser(int fd) : m_fd(fd) {}
  ~SocketCloser() {
    if(m_fd >= 0) close(m_fd);
  }
  SocketCloser(const SocketCloser&) = delete;
  SocketCloser& operator=(const SocketCloser&) = delete;

private:
  int m_fd;
};

uint32_t readBigEndian32(const unsigned char *p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}

void writeBigEndian32(unsigned char *p, uint32_t v) {
  p[0] = (unsigned char)(v >> 24);
  p[1] = (unsigned char)(v >> 16);
  p[2] = (unsigned char)(v >> 8);
  p[3] = (unsigned char)v;
}

std::string bytesOf(const ORVString& s) {
  return std::string(s.text(), (size_t)s.length());
}

// The C library's atoi of a field; a field that is not a number counts as 0.
int fieldValue(const std::string& s) {
  return atoi(s.c_str());
}

// Splits at every occurrence of the byte, keeping empty fields.
std::vector<std::string> splitAt(const std::string& s, char sep) {
  std::vector<std::string> fields;
  size_t start = 0;
  for(;;) {
    size_t pos = s.find(sep, start);
    if(pos == std::string::npos) {
      fields.push_back(s.substr(start));
      return fields;
    }
    fields.push_back(s.substr(start, pos - start));
    start = pos + 1;
  }
}

// Seconds since 1970 of a calendar day at 00:00 UTC, with out-of-range months and
// days carried over as mktime would (month 13 is January of the next year).
int64_t dayStart(int year, int month, int day) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return (int64_t)timegm(&t);
}

struct tm localCorrectedNow() {
  time_t t = (time_t)ORVDateTime::now();
  struct tm tmNow {};
  localtime_r(&t, &tmNow);
  return tmNow;
}

ORVString strftimeText(const char *format, const struct tm& t) {
  char buf[100];
  size_t n = strftime(buf, sizeof buf, format, &t);
  return ORVString(std::string(buf, n));
}

// One SNTP exchange (RFC 4330); every failure returns with the offset untouched.
void queryTimeServer() {
  ClockSettings cfg = clockSettings();
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if(fd < 0) return;
  SocketCloser closer(fd);

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo *pAddrs = nullptr;
  std::string port = std::to_string(cfg.port);
  if(getaddrinfo(cfg.host.c_str(), port.c_str(), &hints, &pAddrs) != 0 || !pAddrs) return;
  // A connected UDP socket receives only what the asked address and port send back.
  int rc = connect(fd, pAddrs->ai_addr, pAddrs->ai_addrlen);
  freeaddrinfo(pAddrs);
  if(rc != 0) return;

  // Leap indicator 0, version 3, mode 3 (client). The transmit time carries random
  // fraction bits, so that only a reply echoing them can be the answer to this request.
  unsigned char aRequest[NTP_PACKET] = {0x1B};
  uint32_t nonce = 0;
  ORVRandom::fillBytes(&nonce, sizeof nonce);
  writeBigEndian32(aRequest + 40, (uint32_t)time(nullptr) + NTP_UNIX_DELTA);
  writeBigEndian32(aRequest + 44, nonce);
  if(send(fd, aRequest, sizeof aRequest, 0) != (ssize_t)sizeof aRequest) return;

  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(cfg.timeoutMs);
  for(;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if(left.count() <= 0) return;
    pollfd p{fd, POLLIN, 0};
    int nReady = poll(&p, 1, (int)left.count());
    if(nReady < 0 && errno == EINTR) continue;
    if(nReady <= 0) return;
    unsigned char aReply[512];
    ssize_t n = recv(fd, aReply, sizeof aReply, 0);
    if(n < 0 && errno == EINTR) continue;
    if(n < 0) return;
    if((size_t)n < NTP_PACKET) continue;
    int mode = aReply[0] & 7;
    int stratum = aReply[1];
    if(mode != 4 || stratum < 1 || stratum > 15) continue;
    if(memcmp(aReply + 24, aRequest + 40, 8) != 0) continue; // not the answer to our request
    uint32_t unixTime = readBigEndian32(aReply + 40) - NTP_UNIX_DELTA;
    if(unixTime == 0) return;
    ORVDateTime::clockOffset.exchange((int64_t)unixTime - (int64_t)time(nullptr));
    return;
  }
}

} // namespace

void ORVDateTime::setTimeServer(const ORVString& host, int port) {
  std::lock_guard<std::mutex> guard(g_clockSettingsLock);
  g_clockSettings.host = bytesOf(host);
  g_clockSettings.port = port;
}

void ORVDateTime::setClockTimeout(int milliseconds) {
  std::lock_guard<std::mutex> guard(g_clockSettingsLock);
  g_clockSettings.timeoutMs = milliseconds;
}

void ORVDateTime::syncNetworkClock() {
  try {
    queryTimeServer();
  }
  catch(const std::exception&) {
    // No randomness from the kernel: the query is skipped and the offset stays 0.
  }
}

ORVString ORVDateTime::today() {
  struct tm t = localCorrectedNow();
  return ORVString::formatted("%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

int64_t ORVDateTime::now() {
  return (int64_t)time(nullptr) + clockOffset.load();
}

int64_t ORVDateTime::todayMidnight() {
  struct tm t = localCorrectedNow();
  t.tm_hour = 0;
  t.tm_min = 0;
  t.tm_sec = 0;
  t.tm_isdst = -1;
  return (int64_t)mktime(&t);
}

ORVString ORVDateTime::formatTimestamp(int64_t t) {
  if(t == 0) return ORVString();
  time_t tt = (time_t)t;
  struct tm lt {};
  localtime_r(&tt, &lt);
  return ORVString::formatted("%02d/%02d/%04d %02d:%02d:%02d", lt.tm_mday, lt.tm_mon + 1, lt.tm_year + 1900, lt.tm_hour,
                              lt.tm_min, lt.tm_sec);
}

ORVString ORVDateTime::formatNow(const ORVString& format) {
  return strftimeText(format.text(), localCorrectedNow());
}

ORVString ORVDateTime::compactTimestamp() {
  return strftimeText("%Y%m%d%H%M%S", localCorrectedNow());
}

ORVString ORVDateTime::mailDate() {
  static const char *const azDay[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char *const azMonth[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  struct tm t = localCorrectedNow();
  // The names are written here, not by strftime, so that the locale cannot translate them.
  ORVString head = ORVString::formatted("%s, %d %s ", azDay[t.tm_wday], t.tm_mday, azMonth[t.tm_mon]);
  return head + strftimeText("%Y %H:%M:%S %z (%Z)", t);
}

ORVString ORVDateTime::addDays(const ORVString& date, int n) {
  std::string s = bytesOf(date);
  int year, month, day;
  std::vector<std::string> fields = splitAt(s, '-');
  if(fields.size() == 3) {
    year = fieldValue(fields[0]);
    month = fieldValue(fields[1]);
    day = fieldValue(fields[2]);
  }
  else {
    year = fieldValue(s.substr(0, 4));
    month = fieldValue(s.size() > 4 ? s.substr(4, 2) : "");
    day = fieldValue(s.size() > 6 ? s.substr(6, 2) : "");
  }
  time_t t = (time_t)(dayStart(year, month, day) + (int64_t)n * 86400);
  struct tm out {};
  gmtime_r(&t, &out);
  return ORVString::formatted("%d-%02d-%02d", out.tm_year + 1900, out.tm_mon + 1, out.tm_mday);
}

long ORVDateTime::dayNumber(long y, long m, long d) {
  // Days from civil: the year counted from March, so the leap day ends it.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int ORVDateTime::daysBetween(const ORVString& from, const ORVString& to) {
  auto start = [](const ORVString& text) {
    std::vector<std::string> f = splitAt(bytesOf(text), '-');
    f.resize(3);
    return dayStart(fieldValue(f[0]), fieldValue(f[1]), fieldValue(f[2]));
  };
  // The difference stays 64-bit until it is divided: dates decades apart do not overflow.
  return (int)((start(to) - start(from)) / 86400);
}

bool ORVDateTime::isValidDate(const ORVString& date) {
  std::vector<std::string> f = splitAt(bytesOf(date), '-');
  if(f.size() != 3) return false;
  return isValidDate(fieldValue(f[0]), fieldValue(f[1]), fieldValue(f[2]));
}

bool ORVDateTime::isValidDate(int year, int month, int day) {
  if(year < 2000 || year > 2100) return false;
  if(month < 1 || month > 12) return false;
  return day >= 1 && day <= daysInMonth(year, month);
}

int ORVDateTime::daysInMonth(int year, int month) {
  switch(month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default:
      return 31;
  }
}

ORVString ORVDateTime::normalizeDate(const ORVString& text) {
  std::string s = bytesOf(text);
  size_t pos = s.find_first_of("-/.");
  if(pos == std::string::npos) return ORVString();
  std::vector<std::string> f = splitAt(s, s[pos]);
  if(f.size() != 3) return ORVString();
  int year, month, day;
  if(f[0].size() == 4) {
    year = fieldValue(f[0]);
    month = fieldValue(f[1]);
    day = fieldValue(f[2]);
  }
  else {
    day = fieldValue(f[0]);
    month = fieldValue(f[1]);
    year = fieldValue(f[2]);
  }
  if(!isValidDate(year, month, day)) return ORVString();
  return ORVString::formatted("%04d-%02d-%02d", year, month, day);
}
