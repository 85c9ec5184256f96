// The order record and the backend's reply formats, without a network: what clearing
// resets, and how an order reply and a list reply become texts and rows.
#include "orders/ORVModelComanda.h"

#include "orders/ORVMagazinBackend.h"
#include "tests/orders/FakeList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<ORVString>& texts) {
  std::string out;
  for(const ORVString& t : texts)
    out += (out.empty() ? "" : "|") + t.toStdString();
  return out;
}

} // namespace

TEST(ORVModelComanda, ClearResetsEverySignOfTheLastOrder) {
  orvtest::FakeList products;
  ORVModelComanda::Comanda c;
  c.produse.list = &products;
  int cleared = 0;
  c.onCleared = [&] { ++cleared; };
  ORVModelComanda::parseOrderReply("id\t12\nanulat\t1\nval_produse\t30\nbenef_den\tAlfa SRL\n"
                                   "exped_observatii\tsuna\nsku\tA1\n---\n",
                                   c);
  ASSERT_EQ(c.id, 12);
  ASSERT_TRUE(c.anulat);
  ASSERT_EQ(products.count(), 1);

  c.clear();
  EXPECT_EQ(c.id, 0);
  EXPECT_FALSE(c.anulat);
  EXPECT_EQ(c.val_produse.get(), ORVString(""));
  for(const auto& t : ORVModelComanda::Comanda::kTexts) {
    SCOPED_TRACE(t.zName);
    EXPECT_EQ((c.*t.pMember).get(), ORVString(""));
  }
  EXPECT_EQ(products.count(), 0);
  EXPECT_EQ(cleared, 1);

  ORVModelComanda::Comanda unbound; // a record without a product list clears too
  unbound.clear();
  EXPECT_EQ(unbound.id, 0);
}

TEST(ORVModelComanda, OrderReplyFillsHeaderAndProductRows) {
  struct Row {
    const char *reply;
    const char *rows;   // columns of each row joined by "|", rows by "/"
    const char *extras; // second texts, the same way
  };
  const Row rows[] = {
      {"sku\tA1\nden\tCablu\num\tbuc\ncant\t2\npret\t10.5\nval\t21\nctva\t19\nbrand\tX\n---\n",
       "A1|Cablu|buc|2.00|10.50|21.00|19", "X"},
      // a block without its closing line is kept
      {"sku\tA1\nden\tCablu\n", "A1|Cablu", ""},
      // the discount is an eighth column after the VAT rate; rows without it keep seven
      {"sku\tA\nctva\t19\ndisc\t5\n---\nsku\tB\nctva\t9\n---\n", "A|19|%5/B|9", "/"},
      // empty lines are skipped, not the end of the reply
      {"sku\tA\n\n\nden\tB\n---\n\nsku\tC\n", "A|B/C", "/"},
      // a line "---" after a block without columns adds nothing
      {"---\nbrand\tZ\n---\nsku\tQ\n---\n", "Q", ""},
      // amounts are rounded to two decimals; text that is no number is 0.00
      {"pret\t12.3456\nval\tabc\ncant\t1.5kg\n", "12.35|0.00|1.50", ""},
      // second texts come in the order of their keys; text after a second TAB is ignored
      {"sku\tA\tjunk\nlocatie\tR1\ncodp\tP9\n", "A", "R1|P9"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    orvtest::FakeList products;
    ORVModelComanda::Comanda c;
    c.produse.list = &products;
    ORVModelComanda::parseOrderReply(r.reply, c);
    std::string got, extras;
    for(size_t i = 0; i < products.rows.size(); i++) {
      got += (i ? "/" : "") + joined(products.rows[i].columns);
      extras += (i ? "/" : "") + joined(products.rows[i].extra);
      EXPECT_EQ(products.rows[i].id, 0);
    }
    EXPECT_EQ(got, r.rows);
    EXPECT_EQ(extras, r.extras);
  }
}

TEST(ORVModelComanda, OrderReplyHeaderKeys) {
  struct Row {
    const char *value;
    bool anulat;
  };
  const Row anulat[] = {{"0", false}, {"00", false}, {"", false}, {"1", true}, {"yes", true}, {"true", true}};
  for(const Row& r : anulat) {
    SCOPED_TRACE(r.value);
    orvtest::FakeList products;
    ORVModelComanda::Comanda c;
    c.produse.list = &products;
    c.anulat = !r.anulat;
    ORVModelComanda::parseOrderReply(ORVString("anulat\t") + r.value + "\n", c);
    EXPECT_EQ(c.anulat, r.anulat);
  }

  orvtest::FakeList products;
  ORVModelComanda::Comanda c;
  c.produse.list = &products;
  ORVModelComanda::parseOrderReply("id\t 42x\nval_produse\tabc\ndata\t2024-05-01\nnr\tignored\n"
                                   "exped_judet\tCluj\nsku\tA\nbenef_cif\tRO123\n---\nnecunoscut\tx\nora\n",
                                   c);
  EXPECT_EQ(c.id, 42);
  EXPECT_EQ(c.nr.get(), ORVString(" 42x")); // the order number is the id's text as it stands
  EXPECT_EQ(c.val_produse.get(), ORVString("0.00"));
  EXPECT_EQ(c.data.get(), ORVString("2024-05-01"));
  EXPECT_EQ(c.exped_judet.get(), ORVString("Cluj"));
  EXPECT_EQ(c.benef_cif.get(), ORVString("RO123")); // a header key inside a product block
  EXPECT_EQ(c.ora.get(), ORVString(""));
  EXPECT_EQ(products.count(), 1);
}

// The clock field of the form reads "10:30" as midnight: the time reaches it with seconds.
TEST(ORVModelComanda, AnOrderTimeWithoutSecondsGetsThem) {
  struct Row {
    const char *received, *held;
  };
  const Row rows[] = {{"10:30", "10:30:00"}, {"10:30:15", "10:30:15"}, {"", ""}, {"1030", "1030"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.received);
    orvtest::FakeList products;
    ORVModelComanda::Comanda c;
    c.produse.list = &products;
    ORVModelComanda::parseOrderReply(ORVString("ora\t") + r.received + "\n", c);
    EXPECT_EQ(c.ora.get(), ORVString(r.held));
  }
}

TEST(ORVModelComanda, ListReplyEndsAtTheFirstEmptyLine) {
  struct Row {
    const char *reply;
    const char *rows; // fields joined by "|", rows by "/"
  };
  const Row rows[] = {
      {"", ""},
      {"\n1\ta\n", ""},
      {"1\t2024-05-01 10:00\tAlfa\n2\t\tBeta\textra\n\n3\tdupa\n", "1|2024-05-01 10:00|Alfa/2||Beta|extra"},
      {"7\tx", "7|x"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    std::string got;
    auto list = ORVModelComanda::splitList(r.reply);
    for(size_t i = 0; i < list.size(); i++)
      got += (i ? "/" : "") + joined(list[i]);
    EXPECT_EQ(got, r.rows);
  }
}

TEST(ORVMagazinBackend, DropsOneCrBeforeEachLf) {
  struct Row {
    const char *in, *out;
  };
  const Row rows[] = {
      {"a\r\nb\r\n", "a\nb\n"}, {"a\r\r\nb", "a\r\nb"}, {"a\rb\r", "a\rb\r"}, {"", ""}, {"\r\n", "\n"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(ORVMagazinBackend::dropCr(r.in), ORVString(r.out));
  }
}

TEST(ORVMagazinBackend, RefusesOriginsThatAreNotAPlainHttpsHost) {
  struct Row {
    const char *origin;
    const char *stderrHas;
  };
  const Row rows[] = {
      {"", "https://"},
      {"http://127.0.0.1:9", "https://"},                     // the password would travel in clear
      {"https://ion:taina77@127.0.0.1:9", "fără utilizator"}, // credentials inside the origin
      {"https://127.0.0.1:9/magazin", "fără utilizator"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.origin);
    orvtest::TempDir dir;
    orvtest::StderrCapture capture(dir.file("err.txt"));
    ORVMagazinAcces acces{r.origin, "tulpo", "taina77"};
    EXPECT_EQ(ORVMagazinBackend::get(acces, "/backend/stoc-json.php", {}), ORVString(""));
    std::string err = capture.finish();
    EXPECT_NE(err.find(r.stderrHas), std::string::npos) << err;
    EXPECT_EQ(err.find("taina77"), std::string::npos) << err;
  }
}
