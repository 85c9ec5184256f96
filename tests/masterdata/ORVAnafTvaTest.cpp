// The VAT-payer service's reply read without the network: values of the wrong type or out
// of range are the service's "cannot be read" error, never an exception of the JSON library
// or an overflowing conversion.
#include "masterdata/ORVAnafTva.h"

#include "core/ORVException_old.h"

#include <gtest/gtest.h>

#include <string>

TEST(ORVAnafTvaParse, RefusesValuesOfTheWrongShape) {
  struct Row {
    const char *zBody;
    const char *zError; // null: read without error
  };
  const char *const kUnreadable = "Răspunsul serviciului ANAF nu poate fi citit.";
  const Row rows[] = {
      {R"({"cod":"200"})", kUnreadable}, // a text where the code is a number
      {R"({"cod":2e19})", kUnreadable},  // a double past the range of an int
      {R"({"cod":-2e19})", kUnreadable},
      {R"({"cod":200.5})", kUnreadable},
      {R"({"cod":4294967496})", kUnreadable}, // 2^32 + 200 must not wrap to 200
      {R"({"cod":18446744073709551615})", kUnreadable},
      {R"({"cod":true})", kUnreadable},
      {R"({"cod":null})", kUnreadable},
      {R"({"cod":[200]})", kUnreadable},
      {R"({"cod":200,"found":[{"date_generale":{"cui":123},"inregistrare_scop_Tva":{"scpTVA":"true"}}]})", kUnreadable},
      {R"({"cod":200,"found":[{"date_generale":{"cui":123},"inregistrare_scop_Tva":{"scpTVA":1}}]})", kUnreadable},
      {"not json", kUnreadable},
      {"", kUnreadable},
      {R"({})", "Serviciul ANAF a refuzat cererea: 0"},
      {R"({"cod":-7,"message":5})", "Serviciul ANAF a refuzat cererea: -7"},
      {R"({"cod":200})", nullptr},
      {R"({"cod":200.0,"found":"x"})", nullptr},
      {R"({"cod":200,"found":[{"date_generale":{"cui":123.0}}]})", nullptr},
      {R"({"cod":200,"found":[{"date_generale":{"cui":123},"inregistrare_scop_Tva":{"perioade_TVA":1}}]})", nullptr},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zBody);
    try {
      ORVAnafTva::parseAnswer(ORVString(r.zBody), "123");
      EXPECT_EQ(r.zError, nullptr);
    }
    catch(const ORVException_old& e) {
      ASSERT_NE(r.zError, nullptr) << e.message.text();
      EXPECT_EQ(e.message.toStdString(), r.zError);
    }
  }
}

TEST(ORVAnafTvaParse, ReadsTheStatusOfTheAskedCode) {
  struct Row {
    const char *zVat;
    ORVAnafTva::Status status;
  };
  const Row rows[] = {
      {R"({"scpTVA":true})", ORVAnafTva::Status::Payer},
      {R"({"scpTVA":false})", ORVAnafTva::Status::NotPayer},
      {R"({})", ORVAnafTva::Status::NotPayer}, // no flag: not registered
      {R"("x")", ORVAnafTva::Status::NotPayer},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zVat);
    const std::string body = std::string(R"({"cod":200,"found":[{"date_generale":{"cui":123,"denumire":"X SRL"},)") +
                             R"("inregistrare_scop_Tva":)" + r.zVat + "}]}";
    const ORVAnafTva::Answer a = ORVAnafTva::parseAnswer(ORVString(body), "123");
    EXPECT_EQ(a.status, r.status);
    EXPECT_EQ(a.denumire.toStdString(), "X SRL");
  }
}
