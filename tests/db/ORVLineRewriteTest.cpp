// The stored document lines rewritten between the layouts of older schema versions.
#include "db/ORVLineRewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Fields written with commas in the cases below, turned into the stored TABs.
std::string tabs(std::string text) {
  for(char& c : text)
    if(c == ',') c = '\t';
  return text;
}

size_t fieldCount(const std::string& line) {
  return std::count(line.begin(), line.end(), '\t') + 1;
}

} // namespace

TEST(ORVLineRewrite, RewritesOneLinePerTransform) {
  struct Row {
    ORVLineTransform transform;
    const char *in, *out;
  };
  const Row rows[] = {
      // The invoice line of an invoice at 19 %: the rate becomes field 6.
      {ORVLineTransform::AddVatRate, "1,Marfă,buc,2,10.00,20.00,3.80,23.80",
       "1,Marfă,buc,2,10.00,20.00,19%,3.80,23.80"},
      // Fields after field 7 are dropped; a short line gets an empty text after the last TAB.
      {ORVLineTransform::AddVatRate, "1,a,b,c,d,e,f,g,h", "1,a,b,c,d,e,19%,f,g"},
      {ORVLineTransform::AddVatRate, "1,a,b", "1,a,b,19%,"},
      // A percentage line keeps its "%" text as the last field.
      {ORVLineTransform::AddVatRate, "2,Discount,,,,-5.00,-0.95,%5", "2,Discount,,,,-5.00,19%,-0.95,%5"},
      {ORVLineTransform::AddSku, "1,Marfă,buc,2,10.00,20.00,19%,3.80,23.80",
       "1,,Marfă,buc,2,10.00,20.00,19%,3.80,23.80"},
      {ORVLineTransform::AddSku, "no tab", "no tab"},
      {ORVLineTransform::AddCpvNc, "1,,Marfă,buc,2,10.00,20.00,19%,3.80,23.80",
       ",,,Marfă,buc,2,10.00,20.00,19%,3.80,23.80"},
      {ORVLineTransform::AddCpvNc, "1,P-01,Marfă", "P-01,,,Marfă"},
      // Too few fields for the positions: padded with empty fields, nothing outside the list.
      {ORVLineTransform::AddCpvNc, "7", ",,"},
      {ORVLineTransform::AddNc, "1,P-01,C-01,Marfă,buc,2,10.00,20.00,19%,3.80,23.80",
       "P-01,C-01,,Marfă,buc,2,10.00,20.00,19%,3.80,23.80"},
      {ORVLineTransform::AddNc, "1,P-01", "P-01,,"},
      {ORVLineTransform::AddNc, "1", ",,"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(ORVLineRewrite::line(tabs(r.in), r.transform, "19%"), tabs(r.out));
  }
}

TEST(ORVLineRewrite, ChainOfTransformsGivesElevenFields) {
  // An invoice line written before version 5 goes through A, B and C on its way to 41;
  // a delivery-note line of versions 5 to 17 through B and C; a version-22 line through D.
  std::string invoice = tabs("1,Marfă,buc,2,10.00,20.00,3.80,23.80");
  invoice = ORVLineRewrite::line(invoice, ORVLineTransform::AddVatRate, "19%");
  invoice = ORVLineRewrite::line(invoice, ORVLineTransform::AddSku);
  invoice = ORVLineRewrite::line(invoice, ORVLineTransform::AddCpvNc);
  EXPECT_EQ(invoice, tabs(",,,Marfă,buc,2,10.00,20.00,19%,3.80,23.80"));
  EXPECT_EQ(fieldCount(invoice), 11u);
  std::string v22 = ORVLineRewrite::line(tabs("1,P,C,Marfă,buc,2,10.00,20.00,19%,3.80,23.80"), ORVLineTransform::AddNc);
  EXPECT_EQ(fieldCount(v22), 11u);
}

TEST(ORVLineRewrite, KeepsEveryLineAndNoTrailingSeparator) {
  struct Row {
    const char *in, *out;
  };
  const Row rows[] = {
      {"", ""},
      {"1,a", "a,,"},
      // Two lines keep one LF between them and none at the end.
      {"1,a\n2,b", "a,,\nb,,"},
      // An empty middle line is dropped; the line after it is kept.
      {"1,a\n\n3,c", "a,,\nc,,"},
      // Leading, trailing and repeated empty lines are dropped too.
      {"\n1,a\n\n\n2,b\n", "a,,\nb,,"},
      // A last line ending in empty fields keeps them: nothing is trimmed.
      {"1,a,b,,\n2,x,y,,", "a,,,b,,\nx,,,y,,"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(ORVLineRewrite::lines(tabs(r.in), ORVLineTransform::AddCpvNc), tabs(r.out));
  }
}
