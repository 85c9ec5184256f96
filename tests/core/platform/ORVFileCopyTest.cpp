// Whole-file copies: a replaced target is either the old file or the complete copy, failed
// copies leave no temporary name behind, new files get exactly the mode asked for whatever
// the umask, and a kept-aside name still holds the old content after a rename over the file.
#include "core/platform/ORVFileCopy.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Lists the folder's entries without "." and "..", sorted so the comparisons below do not depend
// on readdir's order. A folder that cannot be opened gives an empty list. An extra entry here is
// how a leftover temporary name shows.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if(DIR *d = opendir(folder.c_str())) {
    while(dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if(n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Keeps only the permission bits. A file that cannot be stat'ed gives -1, which never equals an
// expected mode.
int modeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

ORVString o(const std::string& s) {
  return ORVString(s.c_str());
}

} // namespace

TEST(ORVFileCopy, ReplacesTheTargetWithTheWholeCopyAndItsMode) {
  orvtest::TempDir dir;
  // 307207 bytes. Because 31 is odd, i*31+7 runs through all 256 byte values every 256 bytes, NUL
  // included, so a copy that stopped at a NUL or dropped a short last piece would differ.
  std::string big(300 * 1024 + 7, '\0');
  for(size_t i = 0; i < big.size(); ++i)
    big[i] = char(i * 31 + 7);
  orvtest::writeFile(dir.file("src"), big);
  orvtest::writeFile(dir.file("dst"), "vechi");
  // The old target is 0644, so finding 0600 afterwards shows the mode comes from the argument and
  // not from the replaced file.
  chmod(dir.file("dst").c_str(), 0644);
  // With umask 0 nothing is masked, so the mode checked below is exactly what copyReplacing
  // applied; the old mask is put back right after the call.
  mode_t old = umask(0);
  EXPECT_EQ(ORVFileCopy::copyReplacing(o(dir.file("src")), o(dir.file("dst")), 0600), 0);
  umask(old);
  EXPECT_EQ(orvtest::readFile(dir.file("dst")), big);
  EXPECT_EQ(modeOf(dir.file("dst")), 0600);
  // Only the two names the test made: the copy left no temporary name beside the target.
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"dst", "src"}));
}

TEST(ORVFileCopy, FailuresLeaveTheTargetAndNoTemporary) {
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("dst"), "vechi");
  // A real folder, used as a source that must be refused; it also appears in every listing below.
  mkdir(dir.file("folder").c_str(), 0700);
  struct Row {
    std::string source, target;
  };
  const Row rows[] = {
      {dir.file("lipsa"), dir.file("dst")},          // no source
      {dir.file("folder"), dir.file("dst")},         // a folder is not copied
      {dir.file("dst"), dir.file("nu/exista/x.db")}, // no folder for the target
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.source + " -> " + r.target);
    EXPECT_NE(ORVFileCopy::copyReplacing(o(r.source), o(r.target), 0600), 0);
    // Every row leaves the old target intact and adds no name, not even the missing "nu" folder of
    // the third row.
    EXPECT_EQ(orvtest::readFile(dir.file("dst")), "vechi");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"dst", "folder"}));
  }
}

TEST(ORVFileCopy, WritesBytesWholeOrLeavesTheTargetAndNoTemporary) {
  orvtest::TempDir dir;
  // 13 is odd too, so every byte value occurs, and appendRaw below is given the length so embedded
  // NULs are kept.
  std::string bytes(200 * 1024, '\0');
  for(size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = char(i * 13 + 1);
  ORVString data;
  data.appendRaw(bytes.data(), int(bytes.size()));
  orvtest::writeFile(dir.file("dst"), "vechi");
  mode_t old = umask(0);
  EXPECT_EQ(ORVFileCopy::writeReplacing(data, o(dir.file("dst")), 0644), 0);
  umask(old);
  EXPECT_EQ(orvtest::readFile(dir.file("dst")), bytes);
  EXPECT_EQ(modeOf(dir.file("dst")), 0644);

  struct Row {
    std::string target;
    unsigned long long limit; // file-size limit of the process, 0 for none
    int error;
  };
  // The first row has no limit and fails for the missing folder; the second writes 200 KiB under a
  // 4096-byte limit and must fail with EFBIG while dst keeps its content.
  const Row rows[] = {
      {dir.file("nu/exista/x.zip"), 0, ENOENT}, // no such folder
      {dir.file("dst"), 4096, EFBIG},           // a full disk: the old file stays
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.target);
    // The limit is held only around the call and released before reading back, so later rows and
    // tests run without it.
    std::unique_ptr<orvtest::FileSizeLimit> limit;
    if(r.limit) limit = std::make_unique<orvtest::FileSizeLimit>(r.limit);
    EXPECT_EQ(ORVFileCopy::writeReplacing(data, o(r.target), 0644), r.error);
    limit.reset();
    // dst still holds the bytes from the successful write above, whichever row failed.
    EXPECT_EQ(orvtest::readFile(dir.file("dst")), bytes);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"dst"}));
  }
}

TEST(ORVFileCopy, AKeptNameSurvivesARenameOverTheFile) {
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("db"), "vechi");
  orvtest::writeFile(dir.file("nou"), "nou");
  ORVString kept;
  // keepAside fills `kept` with a name that still holds the old content; the later steps make no
  // sense without it, hence ASSERT.
  ASSERT_EQ(ORVFileCopy::keepAside(o(dir.file("db")), kept), 0);
  ASSERT_EQ(ORVFileCopy::rename(o(dir.file("nou")), o(dir.file("db"))), 0);
  EXPECT_EQ(orvtest::readFile(dir.file("db")), "nou");
  EXPECT_EQ(orvtest::readFile(kept.text()), "vechi");
  ASSERT_EQ(ORVFileCopy::rename(kept, o(dir.file("db"))), 0); // put back
  EXPECT_EQ(orvtest::readFile(dir.file("db")), "vechi");
  // Only "db" is left: renaming the kept name back consumed it.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"db"});
}

TEST(ORVFileCopy, CreatesAnEmptyFileOnlyWhenNoneExists) {
  orvtest::TempDir dir;
  // A mask of 0077 removes no bit of 0600, and the check after the call shows the requested mode
  // was applied in full.
  mode_t old = umask(0077);
  EXPECT_EQ(ORVFileCopy::createEmpty(o(dir.file("a")), 0600), 0);
  umask(old);
  EXPECT_EQ(modeOf(dir.file("a")), 0600);
  orvtest::writeFile(dir.file("b"), "date");
  // An existing file still counts as success, and its content is not truncated.
  EXPECT_EQ(ORVFileCopy::createEmpty(o(dir.file("b")), 0600), 0);
  EXPECT_EQ(orvtest::readFile(dir.file("b")), "date");
  EXPECT_NE(ORVFileCopy::createEmpty(o(dir.file("nu/a")), 0600), 0);
  // A name with no slash has folder "."; a name directly under the root has folder "/".
  EXPECT_EQ(ORVFileCopy::fileName("/a/b/c.db"), ORVString("c.db"));
  EXPECT_EQ(ORVFileCopy::folderOf("/a/b/c.db"), ORVString("/a/b"));
  EXPECT_EQ(ORVFileCopy::folderOf("c.db"), ORVString("."));
  EXPECT_EQ(ORVFileCopy::folderOf("/c.db"), ORVString("/"));
}
