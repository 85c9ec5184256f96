// The TCP socket against loopback peers: a Python listener receives every byte, a peer
// that never reads makes a send time out, setup failures are recorded or thrown, and
// the buffered reader cuts lines and counted blocks as a printer dialogue needs.
#include "core/ORVException_old.h"
#include "core/ORVNetConfig.h"
#include "core/ORVSock.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <thread>

namespace {

// Builds the path of a peer script under the source folder's tests/standins.
std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

// Waits until the stand-in has printed `marker`, at most five seconds.
bool waitForOutput(orvtest::StandIn& peer, const std::string& marker) {
  // Polls the peer's output every 10 ms until the marker shows or the deadline passes.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while(peer.output().find(marker) == std::string::npos) {
    if(std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Connects a socket to 127.0.0.1:port.
void connectTo(ORVSock& sock, int port) {
  // ASSERT in a void helper returns only from the helper, so a caller keeps running after a failed
  // connect and then fails on its own checks.
  ASSERT_TRUE(sock.resolve(ORVString("127.0.0.1"), ORVString(std::to_string(port)), 0, 0));
  ASSERT_TRUE(sock.create());
  ASSERT_TRUE(sock.connect());
}

// A listening ORVSock on a free loopback port; returns the port.
int listenOnLoopback(ORVSock& server) {
  // Port "0" lets the system pick a free port; getsockname then reads back the one chosen, and
  // ntohs turns it from network byte order.
  EXPECT_TRUE(server.resolve(ORVString("127.0.0.1"), ORVString("0"), 0, 0));
  EXPECT_TRUE(server.create());
  EXPECT_TRUE(server.bind());
  EXPECT_TRUE(server.listen(4));
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(server.descriptor(), (sockaddr *)&a, &len);
  return ntohs(a.sin_port);
}

class ORVSockNet : public ::testing::Test {
protected:
  // Tests shorten the wait steps of ORVNetConfig; resetting after each test keeps the short budget
  // from reaching the next one.
  void TearDown() override { ORVNetConfig::resetTimeouts(); }
};

} // namespace

TEST_F(ORVSockNet, ListenerReceivesOneMebibyteByteIdentical) {
  orvtest::TempDir dir;
  orvtest::StandIn peer({standin("tcp_listener.py"), "--mode", "sink", "--outfile", dir.file("got.bin")});
  ASSERT_GT(peer.port(), 0);
  // One MiB of seeded random bytes, so any lost, repeated or reordered byte shows in the file
  // comparison.
  std::string data(1 << 20, '\0');
  std::mt19937 rng(9100);
  for(char& c : data)
    c = (char)(rng() & 0xFF);
  {
    // The inner block ends this socket's life before the wait for the listener's RECEIVED mark.
    ORVSock sock(true);
    connectTo(sock, peer.port());
    EXPECT_EQ(sock.send(data.data(), (int)data.size()), (int)data.size());
  }
  ASSERT_TRUE(waitForOutput(peer, "RECEIVED"));
  EXPECT_EQ(orvtest::readFile(dir.file("got.bin")), data);
}

TEST_F(ORVSockNet, SendsBitReversedBytesWhenAsked) {
  orvtest::TempDir dir;
  orvtest::StandIn peer({standin("tcp_listener.py"), "--mode", "sink", "--outfile", dir.file("got.bin")});
  ASSERT_GT(peer.port(), 0);
  {
    ORVSock sock(true);
    // Each byte's bit order is reversed: 0x01 becomes 0x80 and 0x0F becomes 0xF0, while 0xA5 and
    // 0x00 read the same both ways.
    sock.bitReverse = true;
    connectTo(sock, peer.port());
    const unsigned char bytes[] = {0x01, 0x80, 0x0F, 0xA5, 0x00};
    EXPECT_EQ(sock.send(bytes, 5), 5);
  }
  ASSERT_TRUE(waitForOutput(peer, "RECEIVED"));
  EXPECT_EQ(orvtest::readFile(dir.file("got.bin")), std::string("\x80\x01\xF0\xA5\x00", 5));
}

TEST_F(ORVSockNet, PeerThatNeverReadsGivesTheSendTimeout) {
  ORVNetConfig::sockWaitStepMs = 20;
  ORVNetConfig::sockWaitSteps = 10; // a 200 ms budget in place of 30 s
  for(bool bThrow : {true, false}) {
    SCOPED_TRACE(bThrow ? "throwing" : "returning");
    orvtest::StandIn peer({standin("tcp_listener.py"), "--mode", "noread", "--rcvbuf", "4096"});
    ASSERT_GT(peer.port(), 0);
    ORVSock sock(bThrow);
    connectTo(sock, peer.port());
    // A 4096-byte send buffer here and a 4096-byte receive buffer at the peer, which never reads,
    // fill quickly, so send has to wait for room.
    int small = 4096;
    setsockopt(sock.descriptor(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    std::string data(32 << 20, 'Z'); // far more than both buffers hold
    auto start = std::chrono::steady_clock::now();
    if(bThrow) {
      try {
        sock.send(data.data(), (int)data.size());
        ADD_FAILURE() << "send did not time out";
      }
      catch(const ORVException_old& e) {
        EXPECT_EQ(e.message, ORVString("Timpul de trimitere a datelor a expirat."));
        EXPECT_EQ(e.where, ORVString("ORVSock::send()"));
      }
    }
    else
      EXPECT_EQ(sock.send(data.data(), (int)data.size()), 0);
    // lastError holds the timeout text in both modes.
    EXPECT_EQ(sock.lastError, ORVString("Timpul de trimitere a datelor a expirat."));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)); // not the default 30 s
  }
}

TEST_F(ORVSockNet, SilentPeerGivesTheReceiveTimeout) {
  ORVNetConfig::sockWaitStepMs = 20;
  ORVNetConfig::sockWaitSteps = 10;
  orvtest::StandIn peer({standin("tcp_listener.py"), "--mode", "noread"});
  ASSERT_GT(peer.port(), 0);
  ORVSock sock(false); // receive failures throw whatever the flag
  connectTo(sock, peer.port());
  char buf[16];
  try {
    // Nothing comes from the peer, so recv waits out the shortened budget and throws.
    sock.recv(buf, sizeof buf);
    ADD_FAILURE() << "recv did not time out";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.message, ORVString("Timpul de aşteptare a datelor a expirat."));
    EXPECT_EQ(e.where, ORVString("ORVSock::recv()"));
  }
}

TEST_F(ORVSockNet, SetupFailuresAreRecordedAndThrownOrReturned) {
  int closedPort = orvtest::freePort(); // nothing listens there
  // The expected text includes strerror's own wording for ECONNREFUSED, so it holds whatever text
  // the system gives.
  const std::string refused = std::string("Serverul a refuzat conexiunea (") + strerror(ECONNREFUSED) + ")";
  struct Row {
    const char *zCase;
    bool (*op)(ORVSock&, int);
    const char *zError; // expected lastError (and message)
    const char *zWhere; // expected location when thrown
  };
  // Each row runs twice: on a non-throwing socket, which must return false and record zError in
  // lastError, and on a throwing one, whose exception must carry zError and zWhere.
  const Row rows[] = {
      {"create before resolve", [](ORVSock& s, int) { return s.create(); }, "create() before resolve()",
       "ORVSock::create()"},
      {"connect before create",
       [](ORVSock& s, int p) { return s.resolve(ORVString("127.0.0.1"), ORVString(std::to_string(p))) && s.connect(); },
       "connect() before create()", "ORVSock::connect()"},
      {"bind before create",
       [](ORVSock& s, int p) { return s.resolve(ORVString("127.0.0.1"), ORVString(std::to_string(p))) && s.bind(); },
       "bind() before create()", "ORVSock::bind()"},
      {"refused connection",
       [](ORVSock& s, int p) {
         // The refused case reports its place as "connect()", without the ORVSock:: prefix the
         // other rows use.
         return s.resolve(ORVString("127.0.0.1"), ORVString(std::to_string(p))) && s.create() && s.connect();
       },
       refused.c_str(), "connect()"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    ORVSock quiet(false);
    EXPECT_FALSE(r.op(quiet, closedPort));
    EXPECT_EQ(quiet.lastError, ORVString(r.zError));
    ORVSock loud(true);
    try {
      r.op(loud, closedPort);
      ADD_FAILURE() << "no exception";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(e.message, ORVString(r.zError));
      EXPECT_EQ(e.where, ORVString(r.zWhere));
    }
  }
  ORVSock quiet(false);
  // The .invalid domain never resolves, so resolve fails and leaves a non-empty lastError.
  EXPECT_FALSE(quiet.resolve(ORVString("nu-exista.invalid"), ORVString("9100")));
  EXPECT_GT(quiet.lastError.length(), 0);
  // Even a zero count on a socket that was never created throws.
  EXPECT_THROW(quiet.recv(nullptr, 0), ORVException_old); // recv throws whatever the flag
}

TEST_F(ORVSockNet, ReaderCutsLinesAndReadsEverythingUntilClose) {
  orvtest::TempDir dir;
  std::string tail(3500, '\0'); // more than three reader buffers
  for(size_t i = 0; i < tail.size(); i++)
    tail[i] = (char)('a' + i % 26);
  // Both CRLF and LF end a line and are dropped from it; the byte 0xFF after the second line is
  // read alone by getChar.
  orvtest::writeFile(dir.file("data"), std::string("abc\r\ndef\n\xff") + tail);
  orvtest::StandIn peer({standin("tcp_listener.py"), "--mode", "send", "--datafile", dir.file("data")});
  ASSERT_GT(peer.port(), 0);
  ORVSock sock(true);
  connectTo(sock, peer.port());
  ORVSockReader reader(sock);
  EXPECT_EQ(reader.readLine(), ORVString("abc"));
  EXPECT_EQ(reader.readLine(), ORVString("def"));
  EXPECT_EQ(reader.getChar(), -1); // the byte 0xFF as a signed value
  // readAll collects what remains until the peer closes: the 3500-byte tail, spread over several
  // reader buffers.
  ORVByteArray all = reader.readAll();
  EXPECT_EQ(std::string(all.data(), (size_t)all.size()), tail);
  // Past the end, getChar reports the closed peer as ORVException_oldDisconnected.
  EXPECT_THROW(reader.getChar(), ORVException_oldDisconnected);
}

TEST_F(ORVSockNet, CountedReadTakesExactlyWhatIsAskedAndWriterSendsTexts) {
  ORVSock server(true);
  // Server, client and accepted connection live in one thread: the connect completes through the
  // listen backlog before accept is called.
  int port = listenOnLoopback(server);
  ORVSock client(true);
  connectTo(client, port);
  ORVSock conn(true);
  ASSERT_TRUE(server.accept(conn));

  ORVSockWriter writer(conn);
  EXPECT_EQ(writer.write(ORVString("12345")), 5);
  ORVSockReader reader(client);
  // read(5) returns once five bytes are there, without waiting for more.
  ORVByteArray first = reader.read(5); // exactly what the buffer holds
  EXPECT_STREQ(first.data(), "12345");
  writer.writeFormat("^XA%d^XZ\n", 42);
  char buf[4] = {0};
  // The raw-buffer read takes 3 bytes; the rest stays buffered for the readLine that follows.
  reader.read(buf, 3);
  EXPECT_STREQ(buf, "^XA");
  EXPECT_EQ(reader.readLine(), ORVString("42^XZ"));
  // A count of 0 gives an empty array.
  EXPECT_EQ(reader.read(0).size(), 0);
}

TEST_F(ORVSockNet, ClosedPeerIsAnErrorOfThatCallNotASignal) {
  // With the default action a SIGPIPE ends the process, so the test only passes if a send to a
  // closed peer comes back as an exception.
  signal(SIGPIPE, SIG_DFL); // a SIGPIPE would end this test program
  ORVSock server(true);
  int port = listenOnLoopback(server);
  ORVSock client(true);
  connectTo(client, port);
  {
    ORVSock conn(true);
    ASSERT_TRUE(server.accept(conn));
  } // the peer closes at once
  std::string data(1 << 16, 'x');
  bool bDisconnected = false;
  // Early sends may still land in the socket buffers; up to 100 sends of 64 KiB give the reset
  // time to show as ORVException_oldDisconnected.
  for(int i = 0; i < 100 && !bDisconnected; i++) {
    try {
      client.send(data.data(), (int)data.size());
    }
    catch(const ORVException_oldDisconnected&) {
      bDisconnected = true;
    }
  }
  EXPECT_TRUE(bDisconnected);
  char buf[8];
  EXPECT_ANY_THROW(client.recv(buf, sizeof buf)); // reset by the peer: an error, not a signal
}
