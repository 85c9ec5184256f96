// Reading the courier's pages and replies without a network: waybill fields and barcodes,
// the dispatch list's columns, and the tariff's price with VAT.
#include "orders/ORVFanCourier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ORVFanCourier, ExtractField) {
  struct Case {
    const char *zPage, *zName, *zWant;
  } const cases[] = {
      {"<td id=\"dest_adresa\">Str.&nbsp;Mare 5 </td>", "dest_adresa", "Str. Mare 5"},
      {"<span class=\"awb_data\">Data: 12.05.2021</span>", "awb_data", "12.05.2021"},
      {"<span class=\"awb_data\">12.05.2021</span>", "awb_data", "12.05.2021"},
      // "Data:" past the element's end leaves the date empty.
      {"<span class=\"awb_data\">x</span><p>Data: 1</p>", "awb_data", ""},
      {"<b id=\"awb_nr\"> 2150000123456 </b>", "awb_nr", "2150000123456"},
      {"<b id=\"awb_nr\">A &amp; <i>B</i></b>", "awb_nr", "A &amp; <i>B"},
      {"<b id=\"awb_nr\">no close", "awb_nr", ""},
      {"<b id=awb_nr>unquoted</b>", "awb_nr", ""},
      {"<b id=\"awb_nr\"", "awb_nr", ""},
  };
  for(const auto& c : cases) {
    SCOPED_TRACE(c.zPage);
    EXPECT_EQ(ORVFanCourier::extractField(c.zPage, c.zName).toStdString(), c.zWant);
  }
}

TEST(ORVFanCourier, Barcodes) {
  auto bar = [](const std::string& code) {
    return "<div class=\"barcode_info\"><img src=\"128_barcode.php?data=" + code + "\"></div>";
  };
  struct Case {
    std::string page;
    std::vector<std::string> want;
  } const cases[] = {
      {bar("111") + bar("222") + bar("111") + bar("333") + bar("111"), {"111", "222", "333"}},
      {bar("12ab") + bar("X7Z9"), {"12a", "X7Z9"}},
      {bar("") + bar(""), {""}},
      {"<img src=\"128_barcode.php?data=999\">", {}},
      {"\"barcode_info\" 128_barcode.php?data=4A5", {"4A5"}},
  };
  for(const auto& c : cases) {
    SCOPED_TRACE(c.page);
    std::vector<std::string> got;
    for(const ORVString& s : ORVFanCourier::collectBarcodes(c.page))
      got.push_back(s.toStdString());
    EXPECT_EQ(got, c.want);
  }
}

TEST(ORVFanCourier, AgencyFallback) {
  struct Case {
    const char *zPage, *zWant;
  } const cases[] = {
      {"<p id=\"dest_agentie\"></p><p id=\"dest_agentie_fara_cod_vizual\">Cluj</p>", "Cluj"},
      {"<p id=\"dest_agentie\">Turda</p><p id=\"dest_agentie_fara_cod_vizual\">Cluj</p>", "Turda"},
      {"<p id=\"dest_agentie_fara_cod_vizual\">Dej</p>", "Dej"},
  };
  for(const auto& c : cases) {
    SCOPED_TRACE(c.zPage);
    EXPECT_EQ(ORVFanCourier::parseAwb(c.zPage).agentie.toStdString(), c.zWant);
  }
}

TEST(ORVFanCourier, DispatchListColumnsByHeaderInAnyCase) {
  auto rows = ORVFanCourier::parseDispatchList("awb,client DEST,oras dest,ramburs,KG,Status\r\n"
                                               "111,\"Pop, Ion\",Cluj,\"12,5\",1,livrat\n"
                                               "222,\"Firma\nSRL\",\"Turda \"\"Centru\"\"\"\r"
                                               "333, Dej \n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].destinatar.toStdString(), "Pop, Ion");
  EXPECT_EQ(rows[0].ramburs.toStdString(), "12,5");
  EXPECT_EQ(rows[0].status.toStdString(), "livrat");
  EXPECT_EQ(rows[1].destinatar.toStdString(), "Firma\nSRL");
  EXPECT_EQ(rows[1].oras.toStdString(), "Turda \"Centru\"");
  EXPECT_EQ(rows[1].kg.toStdString(), ""); // a short row
  EXPECT_EQ(rows[2].awb.toStdString(), "333");
  EXPECT_EQ(rows[2].destinatar.toStdString(), " Dej "); // cells are not trimmed

  auto noStatus = ORVFanCourier::parseDispatchList("AWB,kg\n1,2\n");
  ASSERT_EQ(noStatus.size(), 1u);
  EXPECT_EQ(noStatus[0].kg.toStdString(), "2");
  EXPECT_EQ(noStatus[0].status.toStdString(), "");
}

TEST(ORVFanCourier, TariffReplies) {
  struct Case {
    const char *zReply;
    bool isError;
    const char *zWant;
  } const cases[] = {
      {"15.5", false, "Tarif transport Turda: 18.45 RON"},
      {"  20", false, "Tarif transport Turda: 23.80 RON"},
      {"Error: x", true, "Error: x"},
      {"error: x", false, "Tarif transport Turda: 0.00 RON"},
      {"", false, "Tarif transport Turda: 0.00 RON"},
  };
  for(const auto& c : cases) {
    SCOPED_TRACE(c.zReply);
    auto t = ORVFanCourier::readTariff(c.zReply, "Turda", "1.19");
    EXPECT_EQ(t.isError, c.isError);
    EXPECT_EQ(t.text.toStdString(), c.zWant);
  }
}

} // namespace
