// The delivery-note table model: a second save updates the same row and keeps what was
// written at insertion, and setParam copies the delivery-note defaults.
#include "models/ORVModelAvizBase.h"

#include "models/ORVModelParamAvizBase.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the std::string from text() and length(), so the comparison covers exactly length()
// characters of the ORVString.
std::string str(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

} // namespace

// The first save inserts and sets id 1. The shell then back-dates all three times so the second
// save's writes can be seen: ins_time and email_sent_time must keep the old values, mod_time must
// be newer than 2020, obs takes the new text and val still reads 12.345.
TEST(ORVModelAviz, ASecondSaveUpdatesTheRowAndKeepsItsInsertionTime) {
  orvtest::ModelDatabase f;
  ASSERT_TRUE(ORVModelAvizBase::createTable());
  ORVModelAvizBase m;
  m.serie = "AV";
  m.nr = 1;
  m.val = 12.345;
  ASSERT_TRUE(m.save()) << str(m.errorText);
  EXPECT_EQ(m.id, 1);
  f.shell("UPDATE avize SET ins_time = '2001-01-01 00:00:00', mod_time = '2001-01-01 00:00:00', "
          "email_sent_time = '2002-02-02 00:00:00'");
  m.obs = "a doua salvare";
  ASSERT_TRUE(m.save()) << str(m.errorText);
  EXPECT_EQ(m.id, 1);
  EXPECT_EQ(f.shell("SELECT COUNT(*), ins_time, email_sent_time, mod_time > '2020', obs, val FROM avize"),
            "1|2001-01-01 00:00:00|2002-02-02 00:00:00|1|a doua salvare|12.345");
}

TEST(ORVModelAviz, SetParamCopiesTheDeliveryNoteDefaults) {
  ORVModelParamAvizBase param;
  param.serie = "AV";
  param.nr = 8;
  param.emis_de = "Ion";
  param.deleg_nume = "CORESPONDENŢĂ";
  param.obs = "Marfa se livrează";
  param.zero_prefix = 6;
  // Each row gives the note's own delegate and the name expected after setParam: an empty one
  // takes the param's delegate, while "Maria" stays. serie, nr, emis_de and obs come from param in
  // both rows, so the preset "replaced" obs is overwritten.
  struct Row {
    const char *delegate, *expected;
  } rows[] = {{"", "CORESPONDENŢĂ"}, {"Maria", "Maria"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    ORVModelAvizBase m;
    m.deleg_nume = r.delegate;
    m.obs = "replaced";
    m.setParam(param);
    EXPECT_EQ(str(m.serie) + "|" + std::to_string(m.nr) + "|" + str(m.emis_de) + "|" + str(m.deleg_nume) + "|" +
                  str(m.obs),
              std::string("AV|8|Ion|") + r.expected + "|Marfa se livrează");
  }
}
