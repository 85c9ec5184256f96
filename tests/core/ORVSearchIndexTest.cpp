// The searchable form of texts and the word-prefix search, checked against a plain
// reference matcher (copy the words, take the first that fits) over random names.
#include "core/ORVSearchIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Takes exactly length() bytes from text(), so the comparisons see the whole stored text.
std::string str(const ORVString& s) {
  return std::string(s.text(), (size_t)s.length());
}

std::vector<ORVString> texts(std::initializer_list<const char *> items) {
  std::vector<ORVString> v;
  for(const char *z : items)
    v.push_back(ORVString(z));
  return v;
}

std::vector<std::string> strs(const std::vector<ORVString>& v) {
  std::vector<std::string> out;
  for(const ORVString& s : v)
    out.push_back(str(s));
  return out;
}

// Splits on single spaces and relies on normalize having collapsed runs of white space, as the
// first test checks; an empty text gives no words and a trailing space adds none, since the loop
// stops once start reaches the end.
std::vector<std::string> splitWords(const std::string& s) {
  std::vector<std::string> words;
  size_t start = 0;
  while(start < s.size()) {
    size_t end = s.find(' ', start);
    if(end == std::string::npos) end = s.size();
    words.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The matching rule in its plainest form.
bool referenceMatch(const std::string& entry, const std::string& query) {
  // Each query word takes the first remaining entry word it is a prefix of and removes it, so one
  // entry word serves at most one query word; e.g. entry "ab a" and query "a ab": "a" takes "ab",
  // then "ab" is no prefix of "a" and the entry fails. A query that normalizes to no words matches
  // every entry.
  std::vector<std::string> words = splitWords(str(ORVSearchIndex::normalize(ORVString(entry))));
  for(const std::string& q : splitWords(str(ORVSearchIndex::normalize(ORVString(query))))) {
    bool found = false;
    for(size_t i = 0; i < words.size(); i++) {
      // Comparing over q.size() characters is a prefix test; an entry word shorter than q compares
      // fewer characters and is never equal.
      if(words[i].compare(0, q.size(), q) == 0) {
        words.erase(words.begin() + (long)i);
        found = true;
        break;
      }
    }
    if(!found) return false;
  }
  return true;
}

} // namespace

TEST(ORVSearchIndex, NormalizeGivesTheSearchableForm) {
  struct Row {
    const char *text, *normal;
  };
  // The rows show dots, brackets and quotes dropped, hyphens, commas, slashes and ampersands
  // turned into words of their own, white space collapsed, and letters with diacritics, in comma
  // and cedilla forms, folded to plain lower case.
  const Row rows[] = {
      {"S.C. Alfa-Beta & Co (Cluj), S.R.L.", "sc alfa - beta & co cluj , srl"},
      {"Brașov", "brasov"},
      {"BRAŞOV", "brasov"}, // cedilla form
      {"Țară ȘI Ştiință", "tara si stiinta"},
      {"  a\tb\n\nc  ", "a b c"},
      {"\"Q\" (x)", "q x"},
      {"a--b", "a - - b"},
      {"-a", "- a"},
      {"a/b,c&d", "a / b , c & d"},
      {"...", ""},
      {"", ""},
      {"Café Crème", "cafe creme"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(str(ORVSearchIndex::normalize(ORVString(r.text))), r.normal);
  }
}

TEST(ORVSearchIndex, FindsWordPrefixesInAnyOrder) {
  ORVSearchIndex index;
  // Expected row numbers are positions in this list, counted from 0.
  index.setItems(texts({"Alba Iulia", "Alba", "Alba Arad", "Brașov", "BRAȘOV", "Brăila", "Alfa-Beta SRL",
                        "S.C. Alfa SRL", "Cluj-Napoca", "ab a"}));
  struct Row {
    const char *query;
    std::vector<int> rows;
  };
  const Row rows[] = {
      {"iu al", {0}},                       // word order does not matter
      {"a a", {2, 9}},                      // two distinct words beginning with a: not Alba alone
      {"brasov", {3, 4}},                   // without diacritics, in any case
      {"Bra", {3, 4, 5}}, {"alfa-be", {6}}, // query words alfa, - and be
      {"sc", {7}},                          // the points of S.C. are gone
      {"cl nap", {8}},    {"a ab", {}},     // first-fit: a takes ab, then ab finds nothing
      {"ab a", {9}},      {"zzz", {}},      {"al ar", {2}}, {"ALBA   iulia", {0}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.query);
    // With a limit of -1 every matching row comes back, in entry order.
    EXPECT_EQ(index.findRows(ORVString(r.query), -1), r.rows);
  }
  EXPECT_EQ(strs(index.findTexts(ORVString("cl nap"), 20)), std::vector<std::string>{"Cluj-Napoca"});
}

TEST(ORVSearchIndex, EmptyAndWordlessQueries) {
  ORVSearchIndex index;
  index.setItems(texts({"Alba", "", "...", "Cluj"}));
  // An empty query finds nothing, while "." and "()", which also normalize to no words, find every
  // entry.
  EXPECT_TRUE(index.findRows(ORVString(""), -1).empty());
  // A query without words matches everything, also the entries without words.
  EXPECT_EQ(index.findRows(ORVString("."), -1), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(index.findRows(ORVString("()"), 2), (std::vector<int>{0, 1}));
  // Entries without words match only wordless queries, so "a" finds Alba alone.
  EXPECT_EQ(index.findRows(ORVString("a"), -1), (std::vector<int>{0}));
}

TEST(ORVSearchIndex, LimitKeepsTheFirstMatchesInEntryOrder) {
  std::vector<ORVString> items;
  // Firma entries sit at the even rows, "Firma i" at row 2i, which the expected rows below rely
  // on.
  for(int i = 0; i < 100; i++) {
    items.push_back(ORVString("Firma " + std::to_string(i)));
    items.push_back(ORVString("Altceva " + std::to_string(i)));
  }
  ORVSearchIndex index;
  index.setItems(items);
  std::vector<ORVString> found = index.findTexts(ORVString("firma"), 20);
  ASSERT_EQ(found.size(), 20u);
  for(int i = 0; i < 20; i++)
    EXPECT_EQ(str(found[(size_t)i]), "Firma " + std::to_string(i));
  EXPECT_EQ(index.findRows(ORVString("firma"), 0).size(), 100u);  // 0: all
  EXPECT_EQ(index.findRows(ORVString("firma"), -1).size(), 100u); // -1: all
  // "firma 1" also needs a word starting with 1: Firma 1, Firma 10 and Firma 11 at rows 2, 20 and
  // 22, where the limit of 3 stops.
  EXPECT_EQ(index.findRows(ORVString("firma 1"), 3), (std::vector<int>{2, 20, 22}));
}

TEST(ORVSearchIndex, SetItemsReplacesAndClearEmpties) {
  ORVSearchIndex index;
  index.setItems(texts({"Alba", "Arad"}));
  // The second list replaces the first rather than adding to it.
  index.setItems(texts({"Bacău"}));
  EXPECT_EQ(strs(index.findTexts(ORVString("."), -1)), std::vector<std::string>{"Bacău"});
  index.clear();
  EXPECT_TRUE(index.findTexts(ORVString("."), -1).empty());
  // Only the moved-to index is checked: it takes new items and searches them.
  ORVSearchIndex moved(std::move(index));
  moved.setItems(texts({"Cluj"}));
  EXPECT_EQ(moved.findRows(ORVString("c"), -1), std::vector<int>{0});
}

TEST(ORVSearchIndex, TextsWithManyWordsStillServeEachWordOnce) {
  // More than 64 words: the matcher's other bookkeeping path.
  std::string longText;
  // 80 numbered words plus two "tail" words give 82 words in one entry.
  for(int i = 0; i < 80; i++)
    longText += "w" + std::to_string(i) + " ";
  longText += "tail tail";
  ORVSearchIndex index;
  index.setItems({ORVString(longText)});
  EXPECT_EQ(index.findRows(ORVString("tail tail"), -1), std::vector<int>{0});
  // The two entry copies of "tail" serve two query words; a third finds none left.
  EXPECT_TRUE(index.findRows(ORVString("tail tail tail"), -1).empty());
  // First fit in entry order: "w79" takes w79, the first "w7" takes w7 and the second takes the
  // next word beginning with w7, which is w70.
  EXPECT_EQ(index.findRows(ORVString("w79 w7 w7"), -1), std::vector<int>{0}); // w7, then w70
}

TEST(ORVSearchIndex, AgreesWithThePlainRuleOnRandomNames) {
  // Multibyte letters and punctuation among the syllables bring normalize's folding and splitting
  // into the comparison.
  const char *syllables[] = {"al", "ba", "ca", "co", "ra", "ma", "ro", "ș", "ă", "ti", "a", "b", "-", "&", "."};
  // A fixed seed gives the same names and queries on every run.
  std::mt19937 rng(20240601);
  auto word = [&] {
    std::string w;
    int n = 1 + (int)(rng() % 3);
    for(int i = 0; i < n; i++)
      w += syllables[rng() % (sizeof syllables / sizeof *syllables)];
    return w;
  };
  auto phrase = [&](int maxWords) {
    std::string p;
    int n = 1 + (int)(rng() % (unsigned)maxWords);
    for(int i = 0; i < n; i++)
      p += (i ? " " : "") + word();
    return p;
  };
  std::vector<std::string> names;
  std::vector<ORVString> items;
  for(int i = 0; i < 2000; i++) {
    names.push_back(phrase(5));
    items.push_back(ORVString(names.back()));
  }
  ORVSearchIndex index;
  index.setItems(items);
  for(int q = 0; q < 300; q++) {
    std::string query = phrase(3);
    SCOPED_TRACE(query);
    std::vector<int> expected;
    for(int i = 0; i < (int)names.size(); i++)
      if(referenceMatch(names[(size_t)i], query)) expected.push_back(i);
    // ASSERT stops at the first query whose rows differ, with that query shown by the trace.
    ASSERT_EQ(index.findRows(ORVString(query), -1), expected);
  }
}
