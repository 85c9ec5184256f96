// The rows of the e-Factura message view built from cached messages: type codes, the party
// columns' fall-back to the fiscal code, dates, the value in hundredths, and the thirteen
// texts the opening reads by position.
#include "efactura/ORVViewEFactura.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entry = ORVModelCacheMesajeEFactura::Entry;

Entry entry() {
  Entry e;
  e.id = 17;
  e.index_incarcare = 5001120011;
  e.index_descarcare = 3001470011;
  e.data_transmitere_anaf = "2026-12-03";
  e.ora_transmitere_anaf = "14:07:00";
  e.tip_mesaj = "factura trimisa";
  e.cif_emitent = 18547290;
  e.cif_beneficiar = 12345674;
  return e;
}

std::vector<std::string> texts(const std::vector<ORVString>& v) {
  std::vector<std::string> out;
  for(const ORVString& s : v) out.push_back(s.toStdString());
  return out;
}

} // namespace

TEST(ViewEFacturaRows, TypeCodesByExactStoredType) {
  const struct {
    const char *type;
    const char *code;
  } table[] = {
      {"factura trimisa", "T"},          {"factura primita", "P"},       {"erori factura", "E"},
      {"mesaj cumparator primit", "MP"}, {"mesaj cumparator transmis", "MT"},
      {"factura trimisă", ""}, // the combo's text is not a stored type
      {"FACTURA TRIMISA", ""},           {"", ""},
  };
  for(const auto& c : table) {
    SCOPED_TRACE(c.type);
    Entry e = entry();
    e.tip_mesaj = c.type;
    const ORVListIface::Item row = ORVViewEFactura::rowOf(e);
    EXPECT_EQ(row.extra[ORVViewEFactura::kTypeCode].toStdString(), c.code);
    EXPECT_EQ(row.columns[0].toStdString(), std::string(c.code) + "    5001120011");
  }
}

TEST(ViewEFacturaRows, ColumnsAndExtraTexts) {
  struct Case {
    const char *what;
    std::string issuerName, buyerName, number, date;
    int64_t issuerCif, buyerCif, value;
    std::vector<std::string> columns; // columns 2..6
  };
  const Case table[] = {
      {"opened invoice", "Emitent SRL", "Client SA", "FX 7", "2026-12-01", 18547290, 12345674, 123456,
       {"Emitent SRL", "Client SA", "FX 7", "01-12-2026", "1,234.56"}},
      {"not opened: fiscal codes", "", "", "", "", 18547290, 12345674, 0, {"18547290", "12345674", "", "", ""}},
      {"no name, fiscal code 0", "", "", "", "", 0, 0, 0, {"", "", "", "", ""}},
      {"compact date", "A", "B", "1", "20261201", 1, 2, 5, {"A", "B", "1", "01-12-2026", "0.05"}},
      {"date of another length", "A", "B", "1", "2026-12-1", 1, 2, -250, {"A", "B", "1", "", "-2.50"}},
      {"large value", "A", "B", "1", "", 1, 2, 123456789012, {"A", "B", "1", "", "1,234,567,890.12"}},
  };
  for(const Case& c : table) {
    SCOPED_TRACE(c.what);
    Entry e = entry();
    e.denumire_emitent = c.issuerName.c_str();
    e.denumire_beneficiar = c.buyerName.c_str();
    e.cif_emitent = c.issuerCif;
    e.cif_beneficiar = c.buyerCif;
    e.nr_factura = c.number.c_str();
    e.data_factura = c.date.c_str();
    e.valoare_factura = c.value;
    const ORVListIface::Item row = ORVViewEFactura::rowOf(e);
    std::vector<std::string> shown = texts(row.columns);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], "03-12-2026 14:07");
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.end()), c.columns);
    EXPECT_EQ(row.id, static_cast<int32_t>(static_cast<uint32_t>(5001120011)));
    EXPECT_EQ(texts(row.extra), (std::vector<std::string>{
                                    "17", "5001120011", "3001470011", "2026-12-03", "14:07:00", "T",
                                    std::to_string(c.issuerCif), c.issuerName, std::to_string(c.buyerCif), c.buyerName,
                                    c.number, c.date, c.columns[4]}));
  }
}
