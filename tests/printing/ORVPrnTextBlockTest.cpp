// Text blocks of the newer engine: the markup and literal runs, greedy line breaking,
// alignment, the page break at the bottom margin, and data that prints as it is.

#include "printing/ORVPrnTextBlock.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFont.h"
#include "tests/printing/PrnNewFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const double kMargin = 28.346456692913385; // 1 cm

/// Runs written as "B:text" (bold), "I:text", "BI:text" or "text", LF as "\n".
std::vector<std::string> runsOf(const ORVPrnRichText& t) {
  std::vector<std::string> out;
  for(const ORVPrnRichText::Run& r : t.runs) {
    std::string s = r.bold && r.italic ? "BI:" : r.bold ? "B:" : r.italic ? "I:" : "";
    out.push_back(s + r.text.text());
  }
  return out;
}

/// Lines as texts of their runs, joined by "|" between runs of different style.
std::vector<std::string> linesOf(const ORVPrnTextBlock& b) {
  std::vector<std::string> out;
  for(const ORVPrnTextBlock::Line& line : b.lines) {
    std::string s;
    for(const ORVPrnRichText::Run& r : line.runs)
      s += (s.empty() ? "" : "|") + std::string(r.bold ? "B:" : "") + r.text.text();
    out.push_back(s);
  }
  return out;
}

/// A document with a font for the blocks.
struct Page {
  Page()
      : doc((prnfix::pinFonts(), 0), "test", kMargin, kMargin, kMargin, kMargin), font(&doc, "Liberation Sans", 10) {}
  std::string pdf() const {
    ORVString out;
    doc.savePdfToBuffer(out);
    return prnfix::bytes(out);
  }
  ORVPrnDoc doc;
  ORVPrnFont font;
};

} // namespace

TEST(ORVPrnRichText, CutsMarkupIntoStyledRuns) {
  struct Row {
    std::vector<const char *> appends; // one append each
    std::vector<std::string> runs;
  };
  const std::vector<Row> rows = {
      {{"[Total]: 12"}, {"B:Total", ":", " ", "12"}},               // style change, then a break after ":"
      {{"unu,doi-trei;patru"}, {"unu,", "doi-", "trei;", "patru"}}, // breaks after the punctuation
      {{"a\tb"}, {"a", "    ", "b"}},                               // TAB is four blanks
      {{"a^b\nc"}, {"a", "\n", "b", "\n", "c"}},                    // both line breaks
      {{"{x [y]}"}, {"I:x", "I: ", "BI:y"}},                        // styles combine
      {{"[ab", "cd", " ef"}, {"B:abcd", "B: ", "B:ef"}},            // unclosed "[" and the run carry over
      {{"ș ț ă î"}, {"ș", " ", "ț", " ", "ă", " ", "î"}},           // UTF-8 bytes are never special
      {{""}, {}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.appends.front());
    ORVPrnRichText t;
    for(const char *z : r.appends)
      t.append(z);
    EXPECT_EQ(runsOf(t), r.runs);
  }
}

TEST(ORVPrnRichText, LiteralTextKeepsMarkupCharactersAndTheStyle) {
  ORVPrnRichText t;
  t.append("[Client: ");
  t.appendText("[x] {y} ^ a,b\nc");
  EXPECT_EQ(runsOf(t), (std::vector<std::string>{"B:Client:", "B: ", "B:[x]", "B: ", "B:{y}", "B: ", "B:^",
                                                 "B: ", "B:a,", "B:b", "B:\n", "B:c"}));
}

TEST(ORVPrnTextBlock, BreaksLinesGreedily) {
  Page p;
  const ORVPrnFont& f = p.font;
  struct Row {
    const char *markup;
    double width; // of the box
    std::vector<std::string> lines;
  };
  const double alpha = f.textWidth("alpha,");
  const double wide = 1000;
  const std::vector<Row> rows = {
      // bold word, then the colon, blank and number merge into one regular run
      {"[Total]: 12", wide, {"B:Total|: 12"}},
      {"alpha,beta", alpha + 1, {"alpha,", "beta"}},  // comma stays on the first line
      {"alpha beta", alpha + 1, {"alpha", "beta"}},   // the blank at the break disappears
      {"alpha   beta", alpha + 1, {"alpha", "beta"}}, // so do several
      {"alpha\tbeta", alpha + 1, {"alpha", "beta"}},  // a TAB like blanks
      {"alpha beta", wide, {"alpha beta"}},
      {"alpha^^beta", wide, {"alpha", "", "beta"}},                // an empty line between
      {"^supercalifragilistic", 20, {"", "supercalifragilistic"}}, // too wide: alone, no blank line added
      {"", wide, {""}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.markup);
    ORVPrnTextBlock b(&p.doc, f, r.width);
    b.append(ORVString(r.markup));
    b.layout();
    EXPECT_EQ(linesOf(b), r.lines);
  }
}

TEST(ORVPrnTextBlock, MeasuresLinesWithoutTheBlankAtTheBreak) {
  Page p;
  const ORVPrnFont& f = p.font;
  const double alpha = f.textWidth("alpha");
  ORVPrnTextBlock b(&p.doc, f, alpha + 5, 4, 0);
  b.append(ORVString("alpha beta"));
  const auto [w, h] = b.layout();
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(b.lines[0].width, alpha);
  EXPECT_DOUBLE_EQ(w, alpha + 8);
  EXPECT_DOUBLE_EQ(h, 2 * f.height() + 8);
  EXPECT_FALSE(b.dirty);
  b.appendText("x");
  EXPECT_TRUE(b.dirty);
  EXPECT_GT(b.getMeasuredWidth(), 0);
  EXPECT_FALSE(b.dirty);

  // An empty block is its inner margins.
  ORVPrnTextBlock empty(&p.doc, f, 100, 6, 1);
  EXPECT_DOUBLE_EQ(empty.getMeasuredWidth(), 12);
  EXPECT_DOUBLE_EQ(empty.getMeasuredHeight(), 12);
}

TEST(ORVPrnTextBlock, AlignsLinesInTheBox) {
  Page p;
  const double line = p.font.textWidth("Mijloc");
  struct Row {
    int align;
    double innerMargin;
    double start; // where the line begins
  };
  const Row rows[] = {
      {ORVPrnTextBlock::Centre, 0, (300 - line) / 2}, // centred ignores the inner margin
      {ORVPrnTextBlock::Centre, 20, (300 - line) / 2},
      {ORVPrnTextBlock::Right, 20, 300 - line},
      {ORVPrnTextBlock::Left, 20, 20},
      {7, 0, 0}, // anything else is left
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.align << " " << r.innerMargin);
    ORVPrnTextBlock b(&p.doc, p.font, 300, r.innerMargin);
    b.append(ORVString("Mijloc"));
    b.draw(r.align, 0, 100);
    // The current point is left at the end of the text shown.
    EXPECT_NEAR(p.doc.currentX(), r.start + line, 0.01); // cairo keeps points in 1/256
  }
  // The same seen by pdftotext: a centred line of width 100 in 300 starts at 100.
  Page q;
  ORVPrnTextBlock b(&q.doc, q.font, 300, 15);
  b.append(ORVString("Centru"));
  const double w = q.font.textWidth("Centru");
  b.draw(ORVPrnTextBlock::Centre, 150 - (300 - w) / 2 - 50, 100); // line starts at x 100
  const prnfix::PdfFile file(q.pdf());
  const std::string bbox = orvtest::run({"pdftotext", "-bbox", file.path(), "-"}).out;
  const size_t at = bbox.find("xMin=\"", bbox.find("<word"));
  ASSERT_NE(at, std::string::npos) << bbox;
  EXPECT_NEAR(std::stod(bbox.substr(at + 6)), kMargin + 100 - 50 + 50, 1.5) << bbox;
}

TEST(ORVPrnTextBlock, LinesPastTheBottomMarginGoToANewPage) {
  Page p;
  const double h = p.font.height(), a = p.font.ascent();
  const double bottom = kA4HeightPt - 2 * kMargin;
  ORVPrnTextBlock b(&p.doc, p.font, 400);
  b.append(ORVString("unu^doi^trei^patru"));
  const double top = 780;
  // Lines whose baseline stays above the bottom of the drawing area remain on page 1.
  int onFirst = 0;
  while(onFirst < 4 && top + onFirst * h + a <= bottom)
    ++onFirst;
  ASSERT_LT(onFirst, 4);
  b.draw(ORVPrnTextBlock::Left, 0, top);
  EXPECT_EQ(p.doc.pageCount(), 2);
  EXPECT_DOUBLE_EQ(b.lastY, (4 - onFirst) * h); // measured on the new page

  const prnfix::PdfFile file(p.pdf());
  const char *words[] = {"unu", "doi", "trei", "patru"};
  for(int i = 0; i < 4; ++i) {
    SCOPED_TRACE(words[i]);
    const int page = i < onFirst ? 1 : 2;
    EXPECT_NE(file.text(page).find(words[i]), std::string::npos);
    EXPECT_EQ(file.text(3 - page).find(words[i]), std::string::npos);
  }
}

TEST(ORVPrnTextBlock, MarkupCharactersNeverPrintButDataPrintsAsItIs) {
  Page p;
  ORVPrnTextBlock label(&p.doc, p.font, 400);
  label.append(ORVString("[Furnizor]: {Alfa} ^Beta"));
  label.draw(ORVPrnTextBlock::Left, 0, 0);
  ORVPrnTextBlock data(&p.doc, p.font, 400);
  data.append(ORVString("[Client]: "));
  data.appendText("[x] {y} ^");
  data.appendf("%s", " Total: ");
  data.appendf("%d", 12);
  data.draw(ORVPrnTextBlock::Left, 0, 100);

  const prnfix::PdfFile file(p.pdf());
  const std::string text = file.text();
  EXPECT_NE(text.find("Furnizor: Alfa"), std::string::npos) << text;
  EXPECT_NE(text.find("Beta"), std::string::npos) << text;
  EXPECT_NE(text.find("Client: [x] {y} ^ Total: 12"), std::string::npos) << text;
  const std::string firstBlock = text.substr(0, text.find("Client"));
  for(const char *c : {"[", "]", "{", "}", "^"}) {
    EXPECT_EQ(firstBlock.find(c), std::string::npos) << c;
  }
}

TEST(ORVPrnTextBlock, EmptyBlockDrawsOnlyItsBorder) {
  Page p;
  ORVPrnTextBlock b(&p.doc, p.font, 200, 5, 2);
  b.draw(ORVPrnTextBlock::Left, 10, 10);
  EXPECT_DOUBLE_EQ(b.lastY, 10);
  const prnfix::PdfFile file(p.pdf());
  EXPECT_EQ(file.text().find_first_not_of(" \n\f"), std::string::npos);
  std::vector<ORVString> images;
  p.doc.renderPng(images, 1);
  EXPECT_GT(images.at(0).length(), 0);
}
