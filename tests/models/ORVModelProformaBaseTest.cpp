// The proforma table model: the issuer block steps over benef_tip, which stands inside
// it, and setParam keeps a delegate that the proforma already has.
#include "models/ORVModelProformaBase.h"

#include "models/ORVModelParamProformaBase.h"
#include "models/ORVModelPrestator.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies exactly length() bytes from text(), so the comparison covers the whole ORVString and does
// not stop at an embedded zero byte.
std::string str(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

} // namespace

TEST(ORVModelProforma, SetPrestatorKeepsTheBuyerKind) {
  ORVModelPrestator p;
  p.den = "Firma";
  p.plucru = "Punct de lucru";
  p.atrf = "RO";
  p.cui = "1234";
  p.banca4 = "B4";
  p.capsoc = "200";
  ORVModelProformaBase m;
  // benef_tip is given a value before the call, so any copy that wrote over it would show up as a
  // changed string.
  m.benef_tip = "B2G";
  m.setPrestator(p);
  EXPECT_EQ(str(m.benef_tip), "B2G");
  // prest_plucru is the first issuer column after benef_tip in the proforme table, so this check
  // fails if the copy stops at benef_tip.
  EXPECT_EQ(str(m.prest_plucru), "Punct de lucru");
  // Four issuer fields are joined with '|' and compared at once, covering the end of the issuer
  // block.
  EXPECT_EQ(str(m.prest_atrf) + "|" + str(m.prest_cui) + "|" + str(m.prest_banca4) + "|" + str(m.prest_capsoc),
            "RO|1234|B4|200");
}

TEST(ORVModelProforma, SetParamCopiesTheDefaultsAndKeepsADelegate) {
  ORVModelParamProformaBase param;
  param.serie = "PF";
  param.nr = 41;
  param.emis_de = "Ion";
  param.cota_tva_1 = 19;
  param.cota_tva_2 = 9;
  param.deleg_nume = "CORESPONDENŢĂ";
  param.obs = "Valabilă 30 de zile";
  param.valuta = 1;
  ORVModelProformaBase m;
  // A delegate is set before setParam; the check below expects this name to stay and not be
  // replaced by the parameter's deleg_nume.
  m.deleg_nume = "Maria";
  m.setParam(param);
  EXPECT_EQ(str(m.serie), "PF");
  EXPECT_EQ(m.nr, 41);
  EXPECT_EQ(str(m.emis_de), "Ion");
  EXPECT_EQ(m.cota_tva_1, 19);
  EXPECT_EQ(m.cota_tva_2, 9);
  EXPECT_EQ(str(m.deleg_nume), "Maria");
  EXPECT_EQ(str(m.obs), "Valabilă 30 de zile");
}

TEST(ORVModelProforma, ANewRowHasNoMailingTimeAndAZeroInvoice) {
  orvtest::ModelDatabase f;
  ASSERT_TRUE(ORVModelProformaBase::createTable());
  ORVModelProformaBase m;
  m.serie = "PF";
  // 2147483647 is the largest signed 32-bit value, so reading it back through the shell shows nr
  // was stored without truncation.
  m.nr = 2147483647;
  ASSERT_TRUE(m.save()) << str(m.errorText);
  // quote() prints a SQL NULL as the word NULL, which tells an unset email_sent_time apart from an
  // empty string; id_factura is expected to be stored as 0, not NULL.
  EXPECT_EQ(f.shell("SELECT quote(email_sent_time), id_factura, nr FROM proforme"), "NULL|0|2147483647");
}
