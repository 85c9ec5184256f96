// ORVException_old: the message/where form, the errno and code forms with the system's
// text, re-labelling by copy, and the disconnect marker.

#include "core/ORVException_old.h"

#include "core/ORVException.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

// The message-and-where form keeps both texts as given and leaves code at 0, which sets it apart
// from the errno and code forms tested below.
TEST(ORVException_old, MessageFormHasCodeZero) {
  ORVException_old e("Database is not opened", "ORVSQLRecordset::exec()");
  EXPECT_EQ(e.code, 0);
  EXPECT_STREQ(e.message.text(), "Database is not opened");
  EXPECT_STREQ(e.where.text(), "ORVSQLRecordset::exec()");
}

TEST(ORVException_old, ErrnoFormAfterAFailedOpenNamesTheMissingFile) {
  // The failed open sets errno to ENOENT, and the where-only constructor takes its code from
  // errno, so nothing that could change errno may run between these two lines.
  ASSERT_EQ(open("/nonexistent-orvanta-dir/none.db", O_RDONLY), -1);
  ORVException_old e("ORVFile::open()");
  EXPECT_EQ(e.code, ENOENT);
  // The message is a Romanian text for the code, followed by the system's strerror text in
  // parentheses.
  EXPECT_EQ(e.message.toStdString(), std::string("Fişierul sau folderul nu există (") + strerror(ENOENT) + ")");
  EXPECT_STREQ(e.where.text(), "ORVFile::open()");
}

TEST(ORVException_old, CodeFormTakesTheSystemsTextForThatNumber) {
  ORVException_old e(ECONNREFUSED, "ORVSocket::connect()");
  EXPECT_EQ(e.code, ECONNREFUSED);
  EXPECT_EQ(e.message.toStdString(), std::string("Serverul a refuzat conexiunea (") + strerror(ECONNREFUSED) + ")");
  // An unknown number still gives a defined text.
  ORVException_old odd(987654, "ORVSocket::connect()");
  EXPECT_GT(odd.message.length(), 0);
}

TEST(ORVException_old, RelabelledCopyKeepsCodeAndMessage) {
  try {
    try {
      throw ORVException_old(EACCES, "ORVSQLRecordset::exec()");
    }
    catch(ORVException_old& e) {
      // The handler changes where on the caught object and throws a copy; the outer handler checks
      // that code and message survive the copy unchanged.
      e.where = "ORVSQLDatabase::lookup()";
      throw ORVException_old(e);
    }
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.code, EACCES);
    EXPECT_EQ(e.message.toStdString(),
              std::string("Nu aveţi drept de acces la fişier sau folder (") + strerror(EACCES) + ")");
    EXPECT_STREQ(e.where.text(), "ORVSQLDatabase::lookup()");
  }
}

TEST(ORVException_old, NewStyleHandlerDoesNotCatchIt) {
  const char *caught = "none";
  try {
    try {
      throw ORVException_old("x", "y()");
    }
    catch(const ORVException&) {
      caught = "new";
    }
  }
  catch(const ORVException_old&) {
    caught = "old";
  }
  EXPECT_STREQ(caught, "old");
  EXPECT_THROW(throw ORVException_oldDisconnected(), ORVException_oldDisconnected);
}
