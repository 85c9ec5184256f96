// ORVException and ORVSockException: members set by each constructor, the system text
// of a failed socket call, and which handlers catch them.

#include "core/ORVException.h"

#include "core/ORVException_old.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>

// The three-argument form sets all members; the two-argument form below leaves where empty.
TEST(ORVException, ConstructorsSetTheirMembers) {
  ORVException full("SQLite::open()", "unable to open database file", 0);
  EXPECT_STREQ(full.where.text(), "SQLite::open()");
  EXPECT_STREQ(full.message.text(), "unable to open database file");
  EXPECT_EQ(full.code, 0);

  // Without a location the terminate handler's "where: message" starts with ": ".
  ORVException bare("timeout", 0);
  EXPECT_EQ(bare.where.length(), 0);
  EXPECT_STREQ((bare.where + ": " + bare.message).text(), ": timeout");

  // A copy keeps both strings.
  ORVException copy = full;
  EXPECT_STREQ(copy.where.text(), "SQLite::open()");
  EXPECT_STREQ(copy.message.text(), "unable to open database file");
}

TEST(ORVException, SocketFormCarriesTheFailedCallsErrorText) {
  char byte;
  // Socket calls on descriptor -1 fail and set errno; it is saved at once so nothing in between
  // can overwrite it.
  ASSERT_EQ(recv(-1, &byte, 1, 0), -1);
  const int failure = errno; // EBADF
  // With only a location, the message is expected to wrap the system error text of the saved
  // errno.
  ORVSockException e("recv()");
  EXPECT_STREQ(e.where.text(), "recv()");
  EXPECT_EQ(e.message.toStdString(), std::string("Eroare a sistemului (") + strerror(failure) + ")");
  EXPECT_EQ(e.code, 0);

  // With an explicit text, the message is taken as given.
  ORVSockException resolver("getaddrinfo()", "Name or service not known");
  EXPECT_STREQ(resolver.message.text(), "Name or service not known");
  EXPECT_EQ(resolver.code, 0);
}

// The old handler is tried first, so a "new" result shows neither type derives from
// ORVException_old, while ORVSockException is caught as an ORVException.
TEST(ORVException, BaseHandlerCatchesTheSocketFormAndOldHandlerCatchesNeither) {
  auto caughtAsBase = [](auto thrower) {
    try {
      thrower();
    }
    catch(const ORVException_old&) {
      return "old";
    }
    catch(const ORVException&) {
      return "new";
    }
    return "none";
  };
  EXPECT_STREQ(caughtAsBase([] { throw ORVSockException("select()", "timeout"); }), "new");
  EXPECT_STREQ(caughtAsBase([] { throw ORVException("not connected", 0); }), "new");

  // Nested try: the inner old handler must be skipped and the outer handler must receive the
  // exception unchanged.
  bool oldHandlerRan = false;
  try {
    try {
      throw ORVException("connection closed", 0);
    }
    catch(const ORVException_old&) {
      oldHandlerRan = true;
    }
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.message.text(), "connection closed");
  }
  EXPECT_FALSE(oldHandlerRan);
}
