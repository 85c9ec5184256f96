// List reports of the four document kinds to "PDF Printer" under Xvfb, on documents seeded
// with the sqlite3 shell: the totals pdftotext reads back equal the sqlite3 sums in RON of
// the same filter, long reports number their pages and continue the row numbers, the
// captions, the paid column, reports without dates and texts with "%" come out as they should.
#include "core/ORVSearchIndex.h"
#include "printing/ORVPrnBorderouDlg.h"
#include "tests/printing/PrnDialogSupport.h"

#include <map>
#include <regex>

namespace {

using Dlg = ORVPrnBorderouDlg;

/// One seeded document: the columns the reports read.
struct Doc {
  const char *serie;
  int nr;
  const char *data;
  const char *benef;
  const char *moneda;
  // Number of currency units the rate refers to; sum divides by it, so the HUF row's 40000 val
  // counts as 40000 * 1.2834 / 100 = 513.36 RON.
  int multi;
  double curs;
  double val, tva, tot, achitat;
  // Defaults to 0, so most rows of kDocs leave it out; only A-6 sets 1, and the " anulat = 0"
  // filters drop it.
  int anulat = 0;
};

// March 2024 holds five documents of three currencies; one is cancelled, one is in April.
const Doc kDocs[] = {
    {"A", 1, "2024-03-01", "ABC Construct SRL", "RON", 1, 1, 1000.00, 190.00, 1190.00, 1190.00},
    {"A", 2, "2024-03-05", "Beta 100% Servicii", "EUR", 1, 4.9745, 250.50, 47.60, 298.10, 0},
    {"A", 3, "2024-03-12", "ABC Trading SRL", "HUF", 100, 1.2834, 40000, 7600, 47600, 47600},
    {"B", 4, "2024-03-20", "Gama Impex SRL", "RON", 1, 1, 333.33, 63.33, 396.66, 100},
    {"B", 5, "2024-03-31", "Delta SRL", "RON", 1, 1, 77.77, 14.78, 92.55, 0},
    {"A", 6, "2024-03-15", "ABC Anulat SRL", "RON", 1, 1, 500, 95, 595, 0, 1},
    {"A", 7, "2024-04-02", "Epsilon SRL", "RON", 1, 1, 900, 171, 1071, 0},
};

// Ties a report's name to its dialog kind and table; the name also forms the expected PDF name
// "borderou_<name>_<from>_<to>.pdf".
struct Kind {
  const char *name;
  const ORVBorderouKind *kind;
  const char *table;
  std::vector<const char *> amounts; // summed columns, in order
  const char *grand;                 // the column of the grand total
};

// Avize and chitanţe sum only val, so their totals row holds one number; facturi and proforme hold
// three.
const Kind kKinds[] = {
    {"facturi", &ORVPrnBorderouFacturiDlg::kind, "facturi", {"val", "tva", "tot"}, "tot"},
    {"avize", &ORVPrnBorderouAvizeDlg::kind, "avize", {"val"}, "val"},
    {"chitante", &ORVPrnBorderouChitanteDlg::kind, "chitante", {"val"}, "val"},
    {"proforme", &ORVPrnBorderouProformeDlg::kind, "proforme", {"val", "tva", "tot"}, "tot"},
};

class PrnBorderou : public orvtest::PrnDialogTest {
protected:
  orvtest::TempDir folder;

  // Builds one INSERT from a Doc. benef_den_searchable gets ORVSearchIndex::normalize of the name.
  // The names in kDocs hold no apostrophe, which the quoted '%s' values rely on.
  void seed(const char *zTable, const Doc& d) {
    // Only these two tables get the tva and tot columns.
    const bool full = std::string(zTable) == "facturi" || std::string(zTable) == "proforme";
    std::string columns = "serie, nr, data, benef_den, benef_den_searchable, moneda, moneda_multi, curs_valutar, "
                          "anulat, val";
    std::string values =
        ORVString::formatted("'%s', %d, '%s', '%s', '%s', '%s', %d, %.4f, %d, %.2f", d.serie, d.nr, d.data, d.benef,
                             ORVSearchIndex::normalize(d.benef).text(), d.moneda, d.multi, d.curs, d.anulat, d.val)
            .text();
    if(full) {
      columns += ", tva, tot";
      values += ORVString::formatted(", %.2f, %.2f", d.tva, d.tot).text();
    }
    // Only facturi take the paid amount; scadenta is fixed for every row.
    if(std::string(zTable) == "facturi") {
      columns += ", achitat_val, scadenta";
      values += ORVString::formatted(", %.2f, '2024-01-01'", d.achitat).text();
    }
    database.shell("INSERT INTO " + std::string(zTable) + " (" + columns + ") VALUES (" + values + ")");
  }
  void seedAll(const char *zTable) {
    for(const Doc& d : kDocs)
      seed(zTable, d);
  }
  /// The sqlite3 shell's sum in RON of a column over the rows of `where`, two decimals.
  std::string sum(const char *zTable, const char *zColumn, const std::string& where) {
    // TOTAL gives 0.0 on no rows, so the result is "0.00" and never empty. "%%" reaches SQL as one
    // "%". Rounding is of the whole sum: March val for facturi is 1000 + 1246.11225 + 513.36 +
    // 333.33 + 77.77 = 3170.57225, giving "3170.57".
    return database.shell(
        ORVString::formatted("SELECT printf('%%.2f', TOTAL((%s*curs_valutar)/moneda_multi)) FROM %s ", zColumn, zTable)
            .text() +
        where);
  }
  /// Runs the kind's dialog to "PDF Printer" in the folder, with `configure` inside it.
  void printKind(const ORVBorderouKind& kind, const ORVBorderouFilter& filter, std::function<void()> configure = {}) {
    // dir and configure are captured by value, so the callback holds its own copies.
    const std::string dir = folder.path();
    printWith([dir, configure] {
      // configure runs after pdfTo, so a test's changes to the dialog come on top of the PDF
      // choice.
      pdfTo(dir, false);
      if(configure) configure();
    });
    Dlg::print(kind, filter);
  }
  // Page 0 extracts the whole document; a positive page uses -f and -l to extract only that page.
  // "-" writes to stdout. -layout keeps a table row on one line, as totalsRow needs. On failure
  // the error is reported and whatever was read is returned.
  static std::string text(const std::string& pdf, int page = 0) {
    std::vector<std::string> args = {"pdftotext", "-layout"};
    if(page > 0) {
      args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    }
    args.insert(args.end(), {pdf, "-"});
    orvtest::CommandResult r = orvtest::run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  /// The number after "Total general:".
  static std::string grandTotal(const std::string& text) {
    std::smatch m;
    // "?" on no match makes the failing comparison show a value rather than an empty string.
    return std::regex_search(text, m, std::regex("Total general: ([-0-9.]+)")) ? m[1].str() : "?";
  }
  /// The last line holding a number with two decimals before "Total general": the totals row.
  static std::string totalsRow(const std::string& text) {
    // Without "Total general", find gives npos and the whole text is searched.
    const std::string head = text.substr(0, text.find("Total general"));
    std::string last;
    std::istringstream in(head);
    for(std::string line; std::getline(in, line);)
      if(std::regex_search(line, std::regex("[0-9]+\\.[0-9]{2}"))) last = line;
    return last;
  }
  static std::vector<std::string> numbers(const std::string& line) {
    std::vector<std::string> out;
    // Dates print as "12-03-2024", with no ".dd" ending, so they are not counted as numbers.
    std::regex number("[-0-9]+\\.[0-9]{2}");
    for(auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
      out.push_back(it->str());
    return out;
  }
};

TEST_F(PrnBorderou, ColumnTotalsAndGrandTotalEqualTheSqliteSumsInRon) {
  ORVBorderouFilter march;
  march.dateFrom = "2024-03-01";
  march.dateTo = "2024-03-31";
  // Mirrors the March filter: both ends inclusive, cancelled rows excluded.
  const std::string where = " WHERE data BETWEEN '2024-03-01' AND '2024-03-31' AND anulat = 0";
  for(const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    // Each kind seeds its own table. All kinds print into the one folder under distinct names.
    seedAll(k.table);
    printKind(*k.kind, march);
    const std::string pdf = folder.file(std::string("borderou_") + k.name + "_2024-03-01_2024-03-31.pdf");
    ASSERT_EQ(pdfPages(pdf), 1);
    const std::string t = text(pdf);
    std::vector<std::string> expected;
    for(const char *zColumn : k.amounts)
      expected.push_back(sum(k.table, zColumn, where));
    // Expected numbers follow k.amounts, the order the totals row prints them.
    EXPECT_EQ(numbers(totalsRow(t)), expected) << t;
    EXPECT_EQ(grandTotal(t), sum(k.table, k.grand, where)) << t;
    // Four documents of March are listed; the cancelled one and April's are not.
    EXPECT_NE(t.find("A-2 (EUR)"), std::string::npos) << t;
    EXPECT_NE(t.find("A-3 (HUF)"), std::string::npos) << t;
    EXPECT_EQ(t.find("A-6"), std::string::npos) << t;
    EXPECT_EQ(t.find("A-7"), std::string::npos) << t;
    // Stored as "2024-03-12", printed day first.
    EXPECT_NE(t.find("12-03-2024"), std::string::npos) << t;
    EXPECT_NE(t.find("perioada 01-03-2024 - 31-03-2024"), std::string::npos) << t;
    keepPages(pdf, std::string("borderou_") + k.name);
  }
  // Lets pending work run before checking that no viewer was opened.
  runFor(300);
  EXPECT_EQ(openerCalls(), "");
}

// 130 rows of one date with amounts 1 to 130, so the grand total is 130 * 131 / 2 = 8515.
TEST_F(PrnBorderou, ThreePageReportNumbersItsPagesAndContinuesTheRowNumbers) {
  for(int i = 1; i <= 130; ++i)
    seed("avize", Doc{"AV", i, "2024-05-10", "Client SRL", "RON", 1, 1, static_cast<double>(i), 0, 0, 0});
  ORVBorderouFilter may;
  // With from equal to to, the name and title carry one date.
  may.dateFrom = may.dateTo = "2024-05-10";
  printKind(ORVPrnBorderouAvizeDlg::kind, may);
  const std::string pdf = folder.file("borderou_avize_2024-05-10.pdf");
  ASSERT_EQ(pdfPages(pdf), 3);
  std::vector<std::string> pages = {text(pdf, 1), text(pdf, 2), text(pdf, 3)};
  // multiline makes ^ match each line start; the capture is the row number before the client name.
  std::regex rowNumber("^\\s*([0-9]+)\\s+Client SRL", std::regex::multiline);
  int expectedRow = 1;
  for(int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_NE(pages[p].find("Pagina " + std::to_string(p + 1)), std::string::npos);
    // The title is on the first page only; the grand total only on the last.
    EXPECT_EQ(pages[p].find("Borderou avize") != std::string::npos, p == 0);
    EXPECT_EQ(pages[p].find("Total general") != std::string::npos, p == 2);
    int rows = 0;
    for(auto it = std::sregex_iterator(pages[p].begin(), pages[p].end(), rowNumber); it != std::sregex_iterator();
        ++it, ++rows)
      EXPECT_EQ(std::stoi((*it)[1].str()), expectedRow++);
    EXPECT_GT(rows, 0);
  }
  // 131 means all 130 rows were seen once, in order, across the pages.
  EXPECT_EQ(expectedRow, 131);
  EXPECT_EQ(grandTotal(pages[2]), "8515.00"); // 1 + 2 + ... + 130
  EXPECT_NE(pages[0].find("Borderou avize: 10-05-2024"), std::string::npos);
}

TEST_F(PrnBorderou, CaptionsNameTheFilter) {
  struct Case {
    const char *name;
    const ORVBorderouKind *kind;
    const char *benef;
    bool anulat;
    // 1 names "achitate", 16 "restante" and 31 the five states; the delivery-note kind ignores
    // them.
    int flags;
    const char *caption;
  } cases[] = {
      {"buyer", &ORVPrnBorderouFacturiDlg::kind, "ABC", false, 0, " CUMPĂRĂTOR=[ABC*]"},
      {"paid and overdue", &ORVPrnBorderouFacturiDlg::kind, "", false, 1 | 16, " FACTURI=[achitate, restante]"},
      {"cancelled wins", &ORVPrnBorderouFacturiDlg::kind, "", true, 1 | 16, " FACTURI=[anulate]"},
      {"all states", &ORVPrnBorderouFacturiDlg::kind, "", false, 31,
       " FACTURI=[achitate, achitate parţial, în termen, scadente, restante]"},
      {"payer", &ORVPrnBorderouChitanteDlg::kind, "ABC", true, 0, " PLĂTITOR=[ABC*] ANULATE=[DA]"},
      {"notes ignore paid states", &ORVPrnBorderouAvizeDlg::kind, "", false, 1, ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ORVBorderouFilter f;
    f.benef = c.benef;
    f.anulat = c.anulat;
    f.paymentFlags = c.flags;
    EXPECT_EQ(std::string(Dlg::filterCaption(*c.kind, f).text()), c.caption);
  }
  ORVBorderouFilter serie;
  serie.serie = "A";
  serie.nr = "12";
  // Series and number print as given, with no "*".
  EXPECT_EQ(std::string(Dlg::filterCaption(ORVPrnBorderouProformeDlg::kind, serie).text()), " SERIE=[A] NR=[12]");

  // Printed: the list's own pattern (a "*" where it wants one) picks the rows, and the
  // caption follows "Filtru:".
  seedAll("facturi");
  ORVBorderouFilter abc;
  // Gets a second "*" in the caption, "abc**". Matching ignores case, so both ABC rows are listed.
  // A-6 is cancelled and Epsilon is not ABC, though there is no date filter.
  abc.benef = "abc*";
  printKind(ORVPrnBorderouFacturiDlg::kind, abc);
  // No dates, so the name has none.
  const std::string t = text(folder.file("borderou_facturi.pdf"));
  EXPECT_NE(t.find("Filtru: CUMPĂRĂTOR=[abc**]"), std::string::npos) << t;
  EXPECT_NE(t.find("A-1"), std::string::npos) << t;
  EXPECT_NE(t.find("A-3 (HUF)"), std::string::npos) << t;
  EXPECT_EQ(t.find("Gama"), std::string::npos) << t;
  // SQLite's LIKE ignores ASCII case: 1190 + 47600 * 1.2834 / 100 = 1800.8984, giving "1800.90".
  EXPECT_EQ(grandTotal(t), sum("facturi", "tot", " WHERE benef_den LIKE 'ABC%' AND anulat = 0"));
}

TEST_F(PrnBorderou, PaidColumnOnlyWithPaymentTrackingAndItsBox) {
  seedAll("facturi");
  struct Case {
    const char *name;
    int track;
    bool tick;
    bool shown;
  } cases[] = {{"tracking off", 0, true, false},
               {"tracking on, box ticked", 1, true, true},
               {"tracking on, box clear", 1, false, false}};
  ORVBorderouFilter march;
  march.dateFrom = "2024-03-01";
  march.dateTo = "2024-03-31";
  const char *kSection = ORVPrnBorderouFacturiDlg::kind.section;
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The global is set before each print, since the dialog reads it when built.
    g_trackPlati = c.track;
    // Clearing the section makes the "achitat" key appear only if this run writes it.
    reg().deleteSection(kSection);
    bool hasBox = false;
    printKind(ORVPrnBorderouFacturiDlg::kind, march, [&] {
      auto *d = modal<Dlg>();
      ASSERT_NE(d, nullptr);
      // The box exists only while payment tracking is on.
      hasBox = d->paidColumnCheck() != nullptr;
      if(hasBox) d->paidColumnCheck()->setCheck(c.tick);
    });
    EXPECT_EQ(hasBox, c.track != 0);
    // With tracking off the key must read "-", as after the section was cleared.
    EXPECT_EQ(entry(kSection, "achitat"), c.track ? (c.tick ? "true" : "false") : "-");
    const std::string t = text(folder.file("borderou_facturi_2024-03-01_2024-03-31.pdf"));
    EXPECT_EQ(t.find("Achitat") != std::string::npos, c.shown) << t;
    const std::vector<std::string> totals = numbers(totalsRow(t));
    const std::string where = " WHERE data BETWEEN '2024-03-01' AND '2024-03-31' AND anulat = 0";
    // The paid column adds a fourth total after val, tva and tot.
    ASSERT_EQ(totals.size(), c.shown ? 4u : 3u) << t;
    if(c.shown) {
      // 1190 + 0 + 610.8984 + 100 + 0 = 1900.8984, giving "1900.90".
      EXPECT_EQ(totals[3], sum("facturi", "achitat_val", where));
    }
    EXPECT_EQ(grandTotal(t), sum("facturi", "tot", where));
  }
}

TEST_F(PrnBorderou, MissingDatesAreLeftOutOfTitleAndName) {
  struct Case {
    const char *from, *to, *name, *title;
  } cases[] = {
      {"2024-03-01", "2024-03-01", "borderou_facturi_2024-03-01", "Borderou facturi: 01-03-2024"},
      {"2024-03-01", "2024-03-31", "borderou_facturi_2024-03-01_2024-03-31",
       "Borderou facturi: perioada 01-03-2024 - 31-03-2024"},
      {"2024-03-01", "", "borderou_facturi_2024-03-01", "Borderou facturi: de la 01-03-2024"},
      {"", "2024-03-31", "borderou_facturi_2024-03-31", "Borderou facturi: până la 31-03-2024"},
      {"", "", "borderou_facturi", "Borderou facturi"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(Dlg::documentName("borderou_facturi", c.from, c.to).text()), c.name);
    EXPECT_EQ(std::string(Dlg::title("Borderou facturi: ", c.from, c.to).text()), c.title);
  }
  seedAll("chitante");
  printKind(ORVPrnBorderouChitanteDlg::kind, ORVBorderouFilter());
  // The one file shows a name without dates and that nothing else was written.
  EXPECT_EQ(orvtest::run({"ls", "-A", folder.path()}).out, "borderou_chitante.pdf\n");
  const std::string t = text(folder.file("borderou_chitante.pdf"));
  EXPECT_EQ(t.find("00-00-0000"), std::string::npos) << t;
  // With no dates the title ends at "chitanţe", with no colon.
  EXPECT_NE(t.find("Borderou chitanţe\n"), std::string::npos) << t;
  // April's receipt is listed too, since no dates filter the rows.
  EXPECT_NE(t.find("A-7"), std::string::npos) << t; // every date
}

TEST_F(PrnBorderou, TitleAndFilterWithPercentPrintUnchanged) {
  // The empty {} entry follows the last column.
  static const ORVBorderouColumn columns[] = {
      {"Nr. Crt.", 10, 0, 2, false, false}, {"Text", 0, 0, 0, false, false}, {"Suma", 30, 1, 2, true, false}, {}};
  ORVBorderouJob job;
  job.printer = "PDF Printer";
  job.pdfFolder = folder.path().c_str();
  job.documentName = "procente";
  // The title must print literally, so it is never used as a format.
  job.title = "Reducere 100% %s %d %n";
  job.filterCaption = " CUMPĂRĂTOR=[50%*]";
  job.columns = columns;
  // Two rows; the Suma column totals 12.5 + 0.25 = 12.75.
  job.sql = "SELECT 'rând %s 7%', 12.5 UNION ALL SELECT 'al doilea', 0.25";
  EXPECT_TRUE(printBorderou(job));
  const std::string t = text(folder.file("procente.pdf"));
  EXPECT_NE(t.find("Reducere 100% %s %d %n"), std::string::npos) << t;
  EXPECT_NE(t.find("CUMPĂRĂTOR=[50%*]"), std::string::npos) << t;
  EXPECT_NE(t.find("rând %s 7%"), std::string::npos) << t;
  EXPECT_EQ(numbers(totalsRow(t)), std::vector<std::string>{"12.75"}) << t;
  // No column adds to the grand total: it still prints, as zero.
  EXPECT_EQ(grandTotal(t), "0.00") << t;
  EXPECT_NE(t.find("Întocmit:"), std::string::npos) << t;
}

/// The top of each word in the first page's pdftotext -bbox output, in points.
std::map<std::string, double> wordTops(const std::string& pdf) {
  orvtest::CommandResult r = orvtest::run({"pdftotext", "-bbox", pdf, "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<std::string, double> out;
  std::regex word("yMin=\"([0-9.]+)\"[^>]*>([^<]+)</word>");
  for(auto it = std::sregex_iterator(r.out.begin(), r.out.end(), word); it != std::sregex_iterator(); ++it)
    out.emplace((*it)[2].str(), std::stod((*it)[1].str()));
  return out;
}

TEST_F(PrnBorderou, LargeSpacingPutsTwiceTheSpacingBetweenRows) {
  static const ORVBorderouColumn columns[] = {
      {"Nr. Crt.", 10, 0, 2, false, false}, {"Text", 0, 0, 0, false, false}, {}};
  ORVBorderouJob job;
  job.printer = "PDF Printer";
  job.pdfFolder = folder.path().c_str();
  job.documentName = "spatiere";
  job.lineSpacing = 2;
  job.fontFamily = 1;
  job.fontSize = 2;
  job.title = "T";
  job.columns = columns;
  // char(10) splits the first row over two lines, so primul to doilea is one line's advance and
  // doilea to treilea is that advance plus the row gap.
  job.sql = "SELECT 'primul' || char(10) || 'doilea' UNION ALL SELECT 'treilea'";
  ASSERT_TRUE(printBorderou(job));
  const auto tops = wordTops(folder.file("spatiere.pdf"));
  ASSERT_TRUE(tops.count("primul") && tops.count("doilea") && tops.count("treilea"));
  const double line = tops.at("doilea") - tops.at("primul");
  const double gap = tops.at("treilea") - tops.at("doilea") - line;
  // 72 points per inch over 25.4 mm per inch, about 2.835 points per mm.
  const double mm = 72 / 25.4;
  // 2 * 1.4 mm is about 7.94 points, allowed 0.2 points either way.
  EXPECT_NEAR(gap, 2 * 1.4 * mm, 0.2);
  // The 3.5 mm Courier text: a line is about its size.
  EXPECT_NEAR(line / mm, 3.5, 0.6);
}

TEST_F(PrnBorderou, FailuresShowTheErrorBoxAndOpenNothing) {
  struct Case {
    const char *name;
    std::string folder;
    const char *sql;
  } cases[] = {
      {"folder missing", folder.path() + "/nu-exista", "SELECT 'x'"},
      {"query refused", folder.path(), "SELECT nu_exista FROM facturi"},
  };
  static const ORVBorderouColumn columns[] = {
      {"Nr. Crt.", 10, 0, 2, false, false}, {"Text", 0, 0, 0, false, false}, {}};
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ORVBorderouJob job;
    job.printer = "PDF Printer";
    job.pdfFolder = c.folder.c_str();
    job.documentName = "esuat";
    job.openPdf = true;
    job.title = "T";
    job.columns = columns;
    job.sql = c.sql;
    std::string title, boxText;
    // The step is queued before the print, to record the error box's title and text.
    steps({closeBox(&title, &boxText)});
    EXPECT_FALSE(printBorderou(job));
    EXPECT_EQ(title, "Eroare");
    // rfind from position 0 tests that the text starts with the message.
    EXPECT_EQ(boxText.rfind("Nu se poate tipări borderoul.", 0), 0u) << boxText;
  }
  // Neither failure leaves a file, even a partial one.
  EXPECT_EQ(orvtest::run({"ls", "-A", folder.path()}).out, "");
  runFor(300);
  // openPdf was set, yet no viewer was started.
  EXPECT_EQ(openerCalls(), "");
}

TEST_F(PrnBorderou, CancelWritesNothingAndOutOfRangeIndexesBecomeTheFirst) {
  const char *kSection = ORVPrnBorderouAvizeDlg::kind.section;
  // 7 is outside the spacing list; font 2 is within its list.
  reg().writeIntEntry(kSection, "spatiu", 7);
  reg().writeIntEntry(kSection, "font", 2);
  reg().writeBoolEntry(kSection, "print_logo", true);
  const std::string before = settingsBytes();
  // Queues Cancel for the dialog the next call opens.
  steps({press(FX::FXDialogBox::ID_CANCEL)});
  ORVPrnBorderouAvizeDlg::print("2024-03-01", "2024-03-31", "", "", "", false);
  // Cancel leaves the settings file byte for byte unchanged.
  EXPECT_EQ(settingsBytes(), before);
  EXPECT_EQ(orvtest::run({"ls", "-A", folder.path()}).out, "");

  int spacing = -1, family = -1;
  bool logoShown = true;
  std::string dialogTitle;
  printKind(ORVPrnBorderouAvizeDlg::kind, ORVBorderouFilter(), [&] {
    auto *d = modal<Dlg>();
    ASSERT_NE(d, nullptr);
    spacing = d->spacingCombo()->getCurrentItem();
    family = d->familyCombo()->getCurrentItem();
    logoShown = d->logoCheck()->shown();
    dialogTitle = d->getTitle().text();
  });
  EXPECT_EQ(dialogTitle, "Tipareste borderou de avize");
  // The out-of-range 7 falls back to the first item, and 411 shows that 0 is then stored.
  EXPECT_EQ(spacing, 0);
  EXPECT_EQ(family, 2);
  // The logo box is hidden here, yet the stored "true" survives the run.
  EXPECT_FALSE(logoShown);
  EXPECT_EQ(entry(kSection, "spatiu"), "0");
  EXPECT_EQ(entry(kSection, "print_logo"), "true");
  EXPECT_EQ(entry(kSection, "pdf_view"), "false");
  // No delivery notes: one page with the empty table and zero totals.
  const std::string pdf = folder.file("borderou_avize.pdf");
  EXPECT_EQ(pdfPages(pdf), 1);
  const std::string t = text(pdf);
  // With no rows the one summed column still prints, as zero.
  EXPECT_EQ(numbers(totalsRow(t)), std::vector<std::string>{"0.00"}) << t;
  EXPECT_EQ(grandTotal(t), "0.00") << t;
}

TEST_F(PrnBorderou, ReportOnAQueueCompletesAndLeavesTheViewerChoice) {
  const char *kSection = ORVPrnBorderouProformeDlg::kind.section;
  reg().writeBoolEntry(kSection, "pdf_view", false);
  seedAll("proforme");
  printWith([] { pickPrinter("pdfq"); });
  ORVPrnBorderouProformeDlg::print("2024-03-01", "2024-03-31", "", "", "", false);
  auto jobs = s_cups->waitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u) << s_cups->errorLog();
  // The queued job is titled by the document name, without ".pdf".
  EXPECT_EQ(jobs[0].title, "borderou_proforme_2024-03-01_2024-03-31");
  EXPECT_EQ(pdfPages(jobs[0].pdfPath), 1);
  EXPECT_EQ(s_cups->jobState(jobs[0].id), "completed");
  // Printing to a queue keeps the stored viewer choice.
  EXPECT_EQ(entry(kSection, "pdf_view"), "false");
  EXPECT_EQ(entry(kSection, "printer"), "pdfq");
  runFor(300);
  EXPECT_EQ(openerCalls(), "");
}

} // namespace
