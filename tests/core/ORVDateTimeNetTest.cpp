// The SNTP query against loopback time servers: Debian's chronyd when it can run here
// (else the Python stand-in), and the stand-in with a clock 120 s ahead or with faulty
// replies, which must all leave the offset at 0.
#include "core/ORVDateTime.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

std::string str(const ORVString& s) {
  return std::string(s.text(), (size_t)s.length());
}

std::string standInPath() {
  return orvtest::sourceDir() + "/tests/standins/sntp_server.py";
}

// Each test asks its own server with a short wait and starts from offset 0.
class NetworkClock : public ::testing::Test {
protected:
  void SetUp() override {
    ORVDateTime::clockOffset.store(0);
    ORVDateTime::setClockTimeout(400);
  }
  void TearDown() override {
    ORVDateTime::clockOffset.store(0);
    ORVDateTime::setClockTimeout(ORVDateTime::DEFAULT_CLOCK_TIMEOUT_MS);
    ORVDateTime::setTimeServer(ORVString(ORVDateTime::DEFAULT_TIME_SERVER), ORVDateTime::DEFAULT_TIME_PORT);
  }
  // Runs the query against 127.0.0.1:port and returns the offset it stored.
  int64_t syncWith(int port) {
    ORVDateTime::setTimeServer(ORVString("127.0.0.1"), port);
    ORVDateTime::syncNetworkClock();
    return ORVDateTime::clockOffset.load();
  }
};

} // namespace

TEST_F(NetworkClock, RealNtpServerGivesAnOffsetNearZero) {
  orvtest::StandIn server({"/usr/bin/python3", standInPath(), "--chrony", "--lifetime", "30"});
  ASSERT_GT(server.port(), 0);
  ORVDateTime::setClockTimeout(2000);
  int64_t offset = syncWith(server.port());
  std::string kind = server.output();
  RecordProperty("server", kind.find("chronyd") != std::string::npos ? "chronyd" : "python stand-in");
  // The server's clock is this machine's clock; only the whole seconds of its answer count.
  EXPECT_LE(std::llabs(offset), 2) << kind;
}

TEST_F(NetworkClock, ServerAheadShiftsTodayAndNow) {
  orvtest::StandIn server({"/usr/bin/python3", standInPath(), "--offset", "120"});
  ASSERT_GT(server.port(), 0);
  int64_t offset = syncWith(server.port());
  EXPECT_GE(offset, 119);
  EXPECT_LE(offset, 121);
  int64_t shift = ORVDateTime::now() - (int64_t)time(nullptr);
  EXPECT_EQ(shift, offset);
  time_t corrected = (time_t)ORVDateTime::now();
  struct tm lt {};
  localtime_r(&corrected, &lt);
  char buf[32];
  strftime(buf, sizeof buf, "%Y-%m-%d", &lt);
  EXPECT_EQ(str(ORVDateTime::today()), buf);
  // The client sent one well-formed request: version 3, mode 3.
  EXPECT_NE(server.output().find("REQUEST li=0 vn=3 mode=3 len=48"), std::string::npos) << server.output();
}

TEST_F(NetworkClock, FaultyRepliesLeaveTheOffsetAtZero) {
  const char *faults[] = {
      "spoof",     // a reply from another port of the host
      "mismatch",  // a reply that does not echo the request's transmit time
      "badmode",   // mode 3 instead of 4
      "stratum0",  // kiss-o'-death
      "stratum16", // unsynchronised
      "short",     // 40 bytes
      "silent",    // no answer at all: the wait ends at the time-out
  };
  for(const char *fault : faults) {
    SCOPED_TRACE(fault);
    orvtest::StandIn server({"/usr/bin/python3", standInPath(), "--offset", "120", "--fault", fault});
    ASSERT_GT(server.port(), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(syncWith(server.port()), 0);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(1500)); // bounded by the 400 ms setting
    EXPECT_NE(server.output().find("REQUEST"), std::string::npos);
  }
}

TEST_F(NetworkClock, MismatchedReplyIsSkippedAndTheRealAnswerTaken) {
  orvtest::StandIn server({"/usr/bin/python3", standInPath(), "--offset", "120", "--bogus-offset", "5000", "--fault",
                           "mismatch-then-good"});
  ASSERT_GT(server.port(), 0);
  int64_t offset = syncWith(server.port());
  EXPECT_GE(offset, 119);
  EXPECT_LE(offset, 121);
}

TEST_F(NetworkClock, NoServerLeavesTheOffsetAtZero) {
  EXPECT_EQ(syncWith(orvtest::freePort()), 0); // nothing listens there
}
