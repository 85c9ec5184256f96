// Print style and sheet placement: the fonts' sizes of the dialogs' indexes and where the
// copies, receipts and cut lines of an invoice, proforma or delivery note go on the sheet.
#include "printing/ORVPrnSheetLayout.h"

#include <gtest/gtest.h>

// Title size is 20 in every row. Header and bold sizes follow only the size index: 0, 1 and 2 give
// 4/2.75, 5/3.2 and 6/4.5. Text size also depends on the family and the kind: at size 2, an
// invoice gets 3.5 in Times New Roman and 3.25 in Courier New, while a delivery note or receipt
// gets 3.75.
TEST(ORVPrnSheetLayout, TurnsComboIndexesIntoFontsAndSpacing) {
  struct Row {
    ORVPrnDocKind kind;
    int family, spacing, size;
    const char *zFamily;
    double spacingMm, header, bold, text;
  };
  // The last row's indexes 7, -1 and 3 expect the same values as the first row. So each index
  // outside its list falls back to the first item.
  const Row rows[] = {
      {ORVPrnDocKind::Factura, 0, 0, 0, "Arial", 0, 4, 2.75, 2.5},
      {ORVPrnDocKind::Factura, 1, 1, 1, "Courier New", 1.0, 5, 3.2, 2.5},
      {ORVPrnDocKind::Factura, 2, 2, 2, "Times New Roman", 2.0, 6, 4.5, 3.5},
      {ORVPrnDocKind::Factura, 1, 2, 2, "Courier New", 2.0, 6, 4.5, 3.25},
      {ORVPrnDocKind::Aviz, 0, 1, 2, "Arial", 1.0, 6, 4.5, 3.75}, // larger text on delivery notes
      {ORVPrnDocKind::Proforma, 1, 1, 2, "Courier New", 1.0, 6, 4.5, 3.5},
      {ORVPrnDocKind::Chitanta, 2, 1, 2, "Times New Roman", 1.0, 6, 4.5, 3.75},
      {ORVPrnDocKind::Aviz, 1, 0, 0, "Courier New", 0, 4, 2.75, 2.0},
      {ORVPrnDocKind::Factura, 7, -1, 3, "Arial", 0, 4, 2.75, 2.5}, // stored indexes out of range
  };
  for(const Row& r : rows) {
    // The trace names the family and size, so a failing row can be found among rows that share a
    // kind.
    SCOPED_TRACE(std::string(r.zFamily) + " " + std::to_string(r.size));
    const ORVPrnStyle s = ORVPrnStyle::fromIndexes(r.kind, r.family, r.spacing, r.size);
    EXPECT_EQ(s.family.toStdString(), r.zFamily);
    EXPECT_DOUBLE_EQ(s.lineSpacing, r.spacingMm);
    EXPECT_DOUBLE_EQ(s.titleSize, 20);
    EXPECT_DOUBLE_EQ(s.headerSize, r.header);
    EXPECT_DOUBLE_EQ(s.boldSize, r.bold);
    EXPECT_DOUBLE_EQ(s.textSize, r.text);
  }
}

// Places are in millimetres and every copy and receipt spans x 15, width 185. A4 runs from y 10 to
// 287: with a receipt, 10 + 225 + 2 = 237 and 237 + 50 = 287.
TEST(ORVPrnSheetLayout, PlacesCopiesReceiptsAndCutLines) {
  using K = ORVPrnDocKind;
  using F = ORVPrnSheetFormat;
  using C = ORVPrnCopies;
  using R = ORVPrnWithReceipt;
  struct Copy {
    bool newPage;
    double y, height;
    bool receipt;
    double receiptY, receiptHeight;
    bool logo, cut;
    double cutY;
  };
  struct Row {
    const char *zName;
    K kind;
    F format;
    C copies;
    R receipt;
    std::vector<Copy> copies_;
  };
  // On A4 the second copy sets newPage and starts again at y 10. A5 copies share one sheet, and
  // both keep newPage false.
  const Row rows[] = {
      {"A4 invoice", K::Factura, F::A4, C::One, R::No, {{false, 10, 277, false, 0, 0, true, false, 0}}},
      {"A4 twice",
       K::Factura,
       F::A4,
       C::Two,
       R::No,
       {{false, 10, 277, false, 0, 0, true, false, 0}, {true, 10, 277, false, 0, 0, true, false, 0}}},
      // The receipt takes the bottom 50 mm; the invoice keeps 2 mm from it.
      {"A4 with receipt", K::Factura, F::A4, C::One, R::Yes, {{false, 10, 225, true, 237, 50, true, false, 0}}},
      {"A5 invoice", K::Factura, F::A5, C::One, R::No, {{false, 10, 132.5, false, 0, 0, true, true, 147.5}}},
      {"A5 delivery note twice",
       K::Aviz,
       F::A5,
       C::Two,
       R::No,
       {{false, 10, 126.5, false, 0, 0, true, true, 141.5}, {false, 146.5, 126.5, false, 0, 0, true, true, 278}}},
      // On a half sheet the logo goes to the receipt; the second copy 5 mm under the cut.
      {"A5 with receipt twice",
       K::Factura,
       F::A5,
       C::Two,
       R::Yes,
       {{false, 10, 90.5, true, 102.5, 40, false, true, 147.5}, {false, 152.5, 90.5, true, 245, 40, false, true, 290}}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zName);
    const auto places = ORVPrnSheetLayout::place(r.kind, r.format, r.copies, r.receipt);
    // Asserting here stops the row before copies_ could be indexed past what place returned.
    ASSERT_EQ(places.size(), r.copies_.size());
    for(size_t i = 0; i < places.size(); i++) {
      SCOPED_TRACE(i);
      const ORVPrnCopyPlace& p = places[i];
      const Copy& e = r.copies_[i];
      EXPECT_EQ(p.newPage, e.newPage);
      EXPECT_DOUBLE_EQ(p.document.x, 15);
      EXPECT_DOUBLE_EQ(p.document.width, 185);
      EXPECT_DOUBLE_EQ(p.document.y, e.y);
      EXPECT_DOUBLE_EQ(p.document.height, e.height);
      EXPECT_EQ(p.withReceipt, e.receipt);
      // The receipt rectangle is compared only when one is expected; otherwise its fields go
      // unchecked.
      if(e.receipt) {
        EXPECT_DOUBLE_EQ(p.receipt.x, 15);
        EXPECT_DOUBLE_EQ(p.receipt.width, 185);
        EXPECT_DOUBLE_EQ(p.receipt.y, e.receiptY);
        EXPECT_DOUBLE_EQ(p.receipt.height, e.receiptHeight);
      }
      EXPECT_EQ(p.logo, e.logo);
      EXPECT_EQ(p.cutLine, e.cut);
      // cutY is only meaningful when a cut line is drawn, so it is checked only then.
      if(e.cut) {
        EXPECT_DOUBLE_EQ(p.cutY, e.cutY);
      }
    }
  }
}
