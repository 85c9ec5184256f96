// The invoice PDFs in bulk on a real database file, without the dialogs: the archive passes
// `unzip -t`, lists its entries in series and number order under the subfolder whatever the
// ids' order, and each entry's `pdftotext` shows its number; the folder form writes the same
// files; a buyer's "/" and ".." stay inside; a folder that cannot be made, a file that
// cannot be written and an archive that cannot be closed are reported; a cancel keeps what
// was written; an empty selection leaves an existing archive alone.
#include "exports/ORVFacturiPdfBulk.h"

#include "core/ORVException_old.h"
#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Counts the files it is shown; cancels once `cancelAfter` files were shown (0: never).
class CountingProgress : public ORVBulkProgress {
public:
  // 0 never cancels. With 1, cancelled() turns true as soon as one name has been recorded.
  int cancelAfter = 0;
  // Only non-empty names are kept, in the order shown; tests compare this vector with kNames.
  std::vector<std::string> names;
  void show(int, int, const ORVString& name) override {
    // Empty names are skipped so they neither appear in the list nor count toward cancelAfter.
    if(name.length()) names.push_back(name.text());
  }
  // The check counts names already shown, e.g. cancelAfter 1: after the first show(), names.size()
  // is 1, 1 >= 1, so the next poll cancels.
  bool cancelled() override { return cancelAfter > 0 && static_cast<int>(names.size()) >= cancelAfter; }
};

// Every path below `root`, relative to it, folders ending in "/".
void walk(const std::string& root, const std::string& rel, std::set<std::string>& out) {
  // A missing or unreadable folder adds nothing, so tree() of a missing root is an empty set.
  DIR *d = opendir((root + "/" + rel).c_str());
  if(!d) return;
  while(dirent *e = readdir(d)) {
    const std::string name = e->d_name;
    // Skipping "." and ".." keeps the recursion from looping on the folder itself or climbing to
    // its parent.
    if(name == "." || name == "..") continue;
    // At the top level rel is empty, so paths have no leading slash: "a", then "a/b".
    const std::string path = rel.empty() ? name : rel + "/" + name;
    struct stat st;
    // If stat fails, the entry is recorded as a plain file. Folders get a trailing "/" so an empty
    // folder still appears and can be told apart from a file.
    if(stat((root + "/" + path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      out.insert(path + "/");
      walk(root, path, out);
    }
    else
      out.insert(path);
  }
  closedir(d);
}

// The result is a std::set, so comparisons with it ignore the order in which readdir returns
// entries.
std::set<std::string> tree(const std::string& root) {
  std::set<std::string> out;
  walk(root, "", out);
  return out;
}

// Splits on '\n' without producing a trailing empty element: "a\nb\n" gives {"a","b"} because
// start reaches size 4 after "b". Empty text gives an empty vector.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while(start < text.size()) {
    size_t end = text.find('\n', start);
    if(end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// pdftotext writes the text to stdout because the output is "-". A failing status is recorded
// without stopping the test, and whatever text was produced is still returned.
std::string pdfText(const std::string& pdfPath) {
  const orvtest::CommandResult r = orvtest::run({"pdftotext", "-layout", pdfPath, "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The database buyer has Ş and ă, but the expected file name holds plain letters, so the name is
// turned into ASCII.
const char kShcool[] = "FACT A-000012-20240531 Scoala Gimnaziala.pdf";
// In series and number order.
const std::vector<std::string> kNames = {
    "FACT A-000003-20240102 Alfa SRL.pdf",
    kShcool,
    "FACT A-1234567-20240601 Beta SA.pdf",
    "FACT B-000001-20240315 Gama SRL.pdf",
};
// Substrings each PDF's text must contain, in kNames order. SetUp sets zero_prefix to 4, so 3 and
// 12 are expected as "0003" and "0012", while 1234567 is longer than four digits and stays whole.
const std::vector<std::string> kNumbers = {"0003", "0012", "1234567", "0001"};

class FacturiPdfBulk : public ::testing::Test {
protected:
  // The exporter reads through the global g_database, so it is pointed at this database before any
  // write. The tables must exist before sqlite3 inserts into the same file. Invoice 25 is not in
  // `ids` and is used only by the buyer-path test.
  void SetUp() override {
    m_db.open(m_path.c_str());
    g_database = &m_db;
    m_db.createTables();
    shell("UPDATE param_facturi SET zero_prefix=4 WHERE id=1;"
          "INSERT INTO facturi (id, serie, nr, data, benef_den, moneda, moneda_multi, curs_valutar, val, tva, tot, "
          "produse) VALUES "
          "(21, 'B', 1, '2024-03-15', 'Gama SRL', 'RON', 1, 1, 100, 19, 119, "
          "'P1\t\t\tCreion\tbuc\t1\t100\t100\t19%\t19\t'),"
          "(22, 'A', 12, '2024-05-31', 'Şcoala Gimnazială', 'RON', 1, 1, 100, 19, 119, NULL),"
          "(23, 'A', 1234567, '2024-06-01', 'Beta SA', 'RON', 1, 1, 100, 19, 119, NULL),"
          "(24, 'A', 3, '2024-01-02', 'Alfa SRL', 'RON', 1, 1, 100, 19, 119, NULL),"
          "(25, 'A', 5, '2024-05-31', 'x/../../evil', 'RON', 1, 1, 100, 19, 119, NULL);");
  }
  // The global is cleared before closing, so no test reaches a closed database through it.
  void TearDown() override {
    g_database = nullptr;
    m_db.close();
  }
  // Runs the sqlite3 command-line tool on the database file; a failing status is reported without
  // stopping the test.
  std::string shell(const std::string& sql) {
    const orvtest::CommandResult r = orvtest::run({"sqlite3", m_path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  // The subfolder name is also the archive's base name and the folder prefix of every entry inside
  // it.
  ORVBulkOptions options(bool zip, const std::string& folder) {
    ORVBulkOptions o;
    o.folder = folder.c_str();
    o.subfolder = "arhiva-facturi";
    o.zip = zip;
    return o;
  }

  // The database lives in m_dir, apart from `out`, so tree(out.path()) sees only what the export
  // wrote.
  orvtest::TempDir m_dir;
  orvtest::TempDir out;
  // The initializer calls m_dir.file(), so it depends on m_dir being declared before it.
  std::string m_path = m_dir.file("orvanta.db");
  ORVDatabase m_db;
  // Sorted by series, then number: 24 (A 3), 22 (A 12), 23 (A 1234567), 21 (B 1), which is the
  // order of kNames.
  const std::vector<int> ids = {23, 21, 22, 24}; // not in series and number order
};

} // namespace

// The target folder and its parent "nou" do not exist yet, so write must create both levels before
// it opens the archive; the outcome's target is the folder plus "/arhiva-facturi.zip".
TEST_F(FacturiPdfBulk, ArchivePassesUnzipAndListsTheInvoicesInSeriesAndNumberOrder) {
  CountingProgress progress;
  const std::string folder = out.file("nou/facturi"); // made with its parent
  const ORVFacturiPdfBulk::Outcome o = ORVFacturiPdfBulk::write(ids, options(true, folder), progress);
  EXPECT_EQ(o.total, 4);
  EXPECT_EQ(o.written, 4);
  EXPECT_FALSE(o.cancelled);
  EXPECT_TRUE(o.failed.empty());
  const std::string archive = folder + "/arhiva-facturi.zip";
  EXPECT_EQ(std::string(o.target.text()), archive);
  // Progress names arrive in series and number order, not in the order of `ids`, so the sorting is
  // done before the first file is shown.
  EXPECT_EQ(progress.names, kNames);

  // unzip -t checks every entry's CRC and the archive's structure, and zipinfo -1 prints one name
  // per line in stored order, so comparing vectors also checks the entry order and the subfolder
  // prefix.
  const orvtest::CommandResult test = orvtest::run({"unzip", "-t", archive});
  EXPECT_EQ(test.status, 0) << test.out << test.err;
  const orvtest::CommandResult list = orvtest::run({"zipinfo", "-1", archive});
  ASSERT_EQ(list.status, 0) << list.err;
  std::vector<std::string> expected;
  for(const std::string& name : kNames)
    expected.push_back("arhiva-facturi/" + name);
  EXPECT_EQ(lines(list.out), expected);

  // Each entry, unpacked, is a PDF whose text holds its padded number.
  const orvtest::CommandResult unpacked = orvtest::run({"unzip", "-q", archive, "-d", out.file("unpacked")});
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  // kNames and kNumbers are index-aligned, so entry i must contain number i as a substring of its
  // pdftotext output.
  for(size_t i = 0; i < kNames.size(); ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_NE(pdfText(out.file("unpacked/arhiva-facturi/" + kNames[i])).find(kNumbers[i]), std::string::npos);
  }
}

// ORVBulkNoProgress reports nothing. The expected set lists every path under `out`, so it also
// shows that the folder form writes no archive and leaves no other files.
TEST_F(FacturiPdfBulk, FolderFormWritesTheSameFilesIntoTheSubfolder) {
  ORVBulkNoProgress progress;
  const std::string folder = out.file("a/b");
  const ORVFacturiPdfBulk::Outcome o = ORVFacturiPdfBulk::write(ids, options(false, folder), progress);
  EXPECT_EQ(o.written, 4);
  std::set<std::string> expected = {"a/", "a/b/", "a/b/arhiva-facturi/"};
  for(const std::string& name : kNames)
    expected.insert("a/b/arhiva-facturi/" + name);
  EXPECT_EQ(tree(out.path()), expected);
  // kShcool is the only one whose text is checked here; the archive test above checks all four.
  EXPECT_NE(pdfText(out.file("a/b/arhiva-facturi/") + kShcool).find("0012"), std::string::npos);
}

// Invoice 25's buyer "x/../../evil" becomes "x .. .. evil": each "/" turns into a space and the
// dots stay, so no path step leaves the subfolder.
TEST_F(FacturiPdfBulk, BuyerWithSlashesAndDotsStaysInsideTheSubfolder) {
  const std::string name = "FACT A-000005-20240531 x .. .. evil.pdf";
  // Each form gets a fresh TempDir, so the tree comparison sees only that form's output.
  for(bool zip : {false, true}) {
    SCOPED_TRACE(zip ? "zip" : "folder");
    orvtest::TempDir root;
    const std::string folder = root.file("f");
    ORVBulkNoProgress progress;
    ORVFacturiPdfBulk::write({25}, options(zip, folder), progress);
    if(zip) {
      // The zip form puts nothing on disk but the archive; the subfolder exists only as the entry
      // prefix inside it.
      EXPECT_EQ(tree(root.path()), (std::set<std::string>{"f/", "f/arhiva-facturi.zip"}));
      const orvtest::CommandResult list = orvtest::run({"zipinfo", "-1", folder + "/arhiva-facturi.zip"});
      EXPECT_EQ(lines(list.out), std::vector<std::string>{"arhiva-facturi/" + name});
    }
    else
      EXPECT_EQ(tree(root.path()), (std::set<std::string>{"f/", "f/arhiva-facturi/", "f/arhiva-facturi/" + name}));
  }
}

// "plain" is a regular file, so "plain/sub" cannot be created in either form.
TEST_F(FacturiPdfBulk, FolderThatCannotBeMadeIsReportedAndNothingWritten) {
  orvtest::writeFile(out.file("plain"), "not a folder");
  for(bool zip : {false, true}) {
    SCOPED_TRACE(zip ? "zip" : "folder");
    ORVBulkNoProgress progress;
    try {
      ORVFacturiPdfBulk::write(ids, options(zip, out.file("plain/sub")), progress);
      ADD_FAILURE() << "no exception";
    }
    catch(const ORVException_old& e) {
      // The folder's full path must appear in `where`, and `code` must be non-zero.
      EXPECT_NE(std::string(e.where.text()).find("Nu se poate crea folderul " + out.file("plain/sub")),
                std::string::npos)
          << e.where.text();
      EXPECT_NE(e.code, 0);
    }
    // The tree still holds only "plain", so nothing was written before the failure.
    EXPECT_EQ(tree(out.path()), std::set<std::string>{"plain"});
  }
}

TEST_F(FacturiPdfBulk, FileThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
  // A folder in the place of one PDF: that rename fails, the others go through.
  const std::string sub = out.file("arhiva-facturi");
  // Passing out.path() as the folder makes write reuse this existing "arhiva-facturi" subfolder.
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  // A folder with kShcool's exact name blocks that one PDF from taking its place.
  ASSERT_EQ(mkdir((sub + "/" + kShcool).c_str(), 0755), 0);
  ORVBulkNoProgress progress;
  const ORVFacturiPdfBulk::Outcome o = ORVFacturiPdfBulk::write(ids, options(false, out.path()), progress);
  EXPECT_EQ(o.written, 3);
  // Exactly one failure: the remaining three are written and counted even though one in the middle
  // failed.
  ASSERT_EQ(o.failed.size(), 1u);
  // failedText must name the file that could not be written.
  EXPECT_NE(std::string(o.failedText.text()).find(kShcool), std::string::npos) << o.failedText.text();
  std::set<std::string> expected = {"arhiva-facturi/", "arhiva-facturi/" + std::string(kShcool) + "/"};
  for(const std::string& name : kNames)
    if(name != kShcool) expected.insert("arhiva-facturi/" + name);
  EXPECT_EQ(tree(out.path()), expected); // no temporary file left behind
}

// Ids 21, 22 and 24 sort to A 3, A 12, B 1, so the only file kept is kNames[0], the A-000003 one.
// cancelAfter = 1 makes cancelled() true once the first name has been shown.
TEST_F(FacturiPdfBulk, CancelAfterTheFirstOfThreeKeepsOnePdf) {
  for(bool zip : {false, true}) {
    SCOPED_TRACE(zip ? "zip" : "folder");
    orvtest::TempDir root;
    CountingProgress progress;
    progress.cancelAfter = 1;
    const ORVFacturiPdfBulk::Outcome o = ORVFacturiPdfBulk::write({21, 22, 24}, options(zip, root.path()), progress);
    EXPECT_TRUE(o.cancelled);
    EXPECT_EQ(o.written, 1);
    // total still counts the whole selection of 3, not just the one written.
    EXPECT_EQ(o.total, 3);
    if(zip) {
      const std::string archive = root.file("arhiva-facturi.zip");
      // A cancelled archive is still closed properly and passes unzip -t with its single entry.
      EXPECT_EQ(orvtest::run({"unzip", "-t", archive}).status, 0);
      EXPECT_EQ(lines(orvtest::run({"zipinfo", "-1", archive}).out),
                std::vector<std::string>{"arhiva-facturi/" + kNames[0]});
    }
    else
      EXPECT_EQ(tree(root.path()), (std::set<std::string>{"arhiva-facturi/", "arhiva-facturi/" + kNames[0]}));
  }
}

// An archive from an earlier run sits where the new one would go.
TEST_F(FacturiPdfBulk, EmptySelectionLeavesAnExistingArchiveAlone) {
  orvtest::writeFile(out.file("arhiva-facturi.zip"), "older archive");
  ORVBulkNoProgress progress;
  const ORVFacturiPdfBulk::Outcome o = ORVFacturiPdfBulk::write({}, options(true, out.path()), progress);
  EXPECT_EQ(o.written, 0);
  // An empty selection must neither overwrite nor delete the existing archive, and must create
  // nothing beside it.
  EXPECT_EQ(orvtest::readFile(out.file("arhiva-facturi.zip")), "older archive");
  EXPECT_EQ(tree(out.path()), std::set<std::string>{"arhiva-facturi.zip"});
}

TEST_F(FacturiPdfBulk, ArchiveThatCannotBeWrittenThrowsAndLeavesNoFile) {
  ORVBulkNoProgress progress;
  {
    // The limit lasts only for this block, so the tree check below runs without it; four PDFs in
    // one archive must fail to fit under it.
    orvtest::FileSizeLimit limit(2000);
    EXPECT_THROW(ORVFacturiPdfBulk::write(ids, options(true, out.path()), progress), ORVException_old);
  }
  // An empty tree means no partial archive and no temporary file is left after the throw.
  EXPECT_EQ(tree(out.path()), std::set<std::string>{});
}

// archivePath appends ".zip" to the subfolder unless the subfolder already ends in ".zip" in lower
// case: "2024.zip" stays as it is, "2024.ZIP" becomes "2024.ZIP.zip".
TEST_F(FacturiPdfBulk, ArchiveIsNamedAfterTheSubfolder) {
  struct Case {
    const char *subfolder;
    const char *archive;
  } const cases[] = {
      {"arhiva-facturi", "/x/arhiva-facturi.zip"},
      {"2024.zip", "/x/2024.zip"},
      {"2024.ZIP", "/x/2024.ZIP.zip"}, // compared with case
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.subfolder);
    ORVBulkOptions o;
    o.folder = "/x";
    o.subfolder = c.subfolder;
    EXPECT_EQ(std::string(ORVFacturiPdfBulk::archivePath(o).text()), c.archive);
  }
}
