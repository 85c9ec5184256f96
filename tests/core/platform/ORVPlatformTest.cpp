// The Linux layer: error texts, folders and paths, the Documents folder against
// xdg-user-dir, the font against fc-match, printers without a CUPS server, the alert
// without a display, and the opening calls through a recording xdg-open (and the real
// xdg-open with a recording BROWSER): no text reaches a shell.
#include "core/platform/ORVPlatform.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds the copy from text() and length(), so the comparison covers the whole length and not just
// up to a NUL.
std::string str(const ORVString& s) {
  return std::string(s.text(), (size_t)s.length());
}

// Sets an environment variable for one test and restores it afterwards.
class EnvGuard {
public:
  // Records whether the variable was set and its old value before changing it; a null value unsets
  // the variable.
  EnvGuard(const char *name, const char *value) : m_name(name) {
    const char *old = getenv(name);
    m_had = old != nullptr;
    if(old) m_old = old;
    if(value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Restores exactly the earlier state: the old value, or no variable at all.
  ~EnvGuard() {
    if(m_had)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }

private:
  std::string m_name, m_old;
  bool m_had = false;
};

// Runs the test in a fresh working folder.
class CwdGuard {
public:
  // Saves the current folder before switching, so relative paths in the test resolve inside `dir`;
  // the destructor switches back.
  explicit CwdGuard(const std::string& dir) : m_old(fs::current_path()) { fs::current_path(dir); }
  ~CwdGuard() { fs::current_path(m_old); }

private:
  fs::path m_old;
};

// Masks with 07777, so set-id or sticky bits would make a mode comparison fail.
mode_t modeOf(const std::string& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

} // namespace

TEST(ORVPlatform, ErrorTextIsThePrefixARomanianSentenceAndTheSystemText) {
  struct Row {
    int error;
    const char *prefix, *sentence;
  };
  // The expected text is the prefix, the Romanian sentence, then " (", strerror's text and ")".
  // The last row shows that an unknown number falls back to a generic sentence.
  const Row rows[] = {
      {ENOENT, "open: ", "Fişierul sau folderul nu există"},
      {ENOSPC, "", "Nu mai este spaţiu liber pe disc"},
      {EFBIG, "", "Fişierul a depăşit mărimea permisă"},
      {EACCES, "\nMotiv: ", "Nu aveţi drept de acces la fişier sau folder"},
      {EROFS, "", "Discul poate fi doar citit"},
      {EEXIST, "", "Fişierul sau folderul există deja"},
      {ECONNREFUSED, "", "Serverul a refuzat conexiunea"},
      {ETIMEDOUT, "", "Timpul de aşteptare a expirat"},
      {987654, "x: ", "Eroare a sistemului"}, // a number the system does not know
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.error);
    EXPECT_EQ(str(ORVPlatform::errorText(r.error, ORVString(r.prefix))),
              std::string(r.prefix) + r.sentence + " (" + strerror(r.error) + ")");
  }
  // Both lastError and errorNumber read back the current errno.
  errno = EACCES;
  EXPECT_EQ(ORVPlatform::lastError(), EACCES);
  errno = EPIPE;
  EXPECT_EQ(ORVPlatform::errorNumber(), EPIPE);
}

TEST(ORVPlatform, PathKindAndIsAbsolutePath) {
  orvtest::TempDir tmp;
  orvtest::writeFile(tmp.file("f"), "x");
  // pathKind gives 1 for a folder, -1 for a file and 0 for a missing path. A path below a regular
  // file also gives 0.
  EXPECT_EQ(ORVPlatform::pathKind(ORVString(tmp.path())), 1);
  EXPECT_EQ(ORVPlatform::pathKind(ORVString(tmp.file("f"))), -1);
  EXPECT_EQ(ORVPlatform::pathKind(ORVString(tmp.file("missing"))), 0);
  EXPECT_EQ(ORVPlatform::pathKind(ORVString(tmp.file("f/below"))), 0);
  EXPECT_TRUE(ORVPlatform::isAbsolutePath(ORVString("/a")));
  EXPECT_FALSE(ORVPlatform::isAbsolutePath(ORVString("a/b")));
  EXPECT_FALSE(ORVPlatform::isAbsolutePath(ORVString("")));
}

TEST(ORVPlatform, MakePathCreatesEveryMissingFolder) {
  orvtest::TempDir tmp;
  // Doubled and trailing slashes must not stop the creation of a and a/b.
  std::string path = tmp.path() + "/a//b/";
  EXPECT_TRUE(ORVPlatform::makePath(ORVString(path)));
  EXPECT_TRUE(fs::is_directory(tmp.file("a")));
  EXPECT_TRUE(fs::is_directory(tmp.file("a/b")));
  // Every folder already exists, which still counts as success.
  EXPECT_TRUE(ORVPlatform::makePath(ORVString(path))); // again: nothing to do
  // A file in the way fails the folder below it.
  orvtest::writeFile(tmp.file("file"), "x");
  // Creation fails because "file" is a regular file, and nothing is created under it.
  EXPECT_FALSE(ORVPlatform::makePath(ORVString(tmp.file("file/sub"))));
  EXPECT_FALSE(fs::exists(tmp.file("file/sub")));
}

TEST(ORVPlatform, MakePathResolvesARelativePathFromTheWorkingFolder) {
  orvtest::TempDir tmp;
  CwdGuard cwd(tmp.path());
  // A relative path is created under the working folder that CwdGuard set.
  EXPECT_TRUE(ORVPlatform::makePath(ORVString("x/y")));
  EXPECT_TRUE(fs::is_directory(tmp.file("x/y")));
}

TEST(ORVPlatform, MakePathCreatesPrivateFoldersForTheDatabase) {
  orvtest::TempDir tmp;
  // Under umask 0022 a plain mkdir would give 0755. Private must give 0700 to every folder it
  // creates, the intermediate "db" included, while Shared keeps 0755.
  mode_t oldMask = umask(0022);
  EXPECT_TRUE(ORVPlatform::makePath(ORVString(tmp.file("db/firma")), ORVPlatform::FolderMode::Private));
  EXPECT_TRUE(ORVPlatform::makePath(ORVString(tmp.file("shared")), ORVPlatform::FolderMode::Shared));
  umask(oldMask);
  EXPECT_EQ(modeOf(tmp.file("db")), 0700u);
  EXPECT_EQ(modeOf(tmp.file("db/firma")), 0700u);
  EXPECT_EQ(modeOf(tmp.file("shared")), 0755u);
}

TEST(ORVPlatform, HomeDirIsTheHomeVariable) {
  orvtest::TempDir tmp;
  EnvGuard home("HOME", tmp.path().c_str());
  EXPECT_EQ(str(ORVPlatform::homeDir()), tmp.path());
}

TEST(ORVPlatform, CacheDirIsPrivateUnderXdgCacheHome) {
  orvtest::TempDir tmp;
  const std::string home = tmp.file("home"), xdgDir = tmp.file("xdg");
  fs::create_directories(home);
  EnvGuard homeVar("HOME", home.c_str());
  struct Row {
    const char *zXdg; // null: unset
    std::string dir;
  };
  // The first three rows all resolve to the home fallback: an unset, empty or relative
  // XDG_CACHE_HOME is ignored. Only an absolute value is used.
  const Row rows[] = {
      {nullptr, home + "/.cache/orvanta"},
      {"", home + "/.cache/orvanta"},
      {"relativ/cache", home + "/.cache/orvanta"}, // a relative XDG path is ignored
      {xdgDir.c_str(), xdgDir + "/orvanta"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.dir);
    EnvGuard xdg("XDG_CACHE_HOME", r.zXdg);
    // Rows two and three find the folder made by the first row. Opening it to 0755 checks that
    // cacheDir sets 0700 again on an existing folder, not only on a new one.
    if(fs::exists(r.dir)) chmod(r.dir.c_str(), 0755); // an older, open folder is closed again
    EXPECT_EQ(str(ORVPlatform::cacheDir()), r.dir);
    EXPECT_EQ(modeOf(r.dir), 0700u);
  }
}

TEST(ORVPlatform, WritePrivateFileIsCappedAndFollowsNoLink) {
  orvtest::TempDir tmp;
  const std::string file = tmp.file("pagina.txt");
  // The old content is longer than the new one, so "0123" also shows the file was truncated and
  // not just overwritten at its start.
  orvtest::writeFile(file, "vechi, mai lung decat ce urmeaza");
  chmod(file.c_str(), 0644);
  ORVString error;
  // The cap of 4 keeps only the first four of the ten bytes.
  EXPECT_TRUE(ORVPlatform::writePrivateFile(ORVString(file), ORVString("0123456789"), 4, &error));
  EXPECT_EQ(orvtest::readFile(file), "0123");
  // The old 0644 file ends up 0600.
  EXPECT_EQ(modeOf(file), 0600u);

  const std::string victim = tmp.file("victima.txt"), link = tmp.file("legatura.txt");
  orvtest::writeFile(victim, "neatins");
  ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
  // Writing through a symbolic link is refused. The file it points to stays untouched, and the
  // error names the link's path.
  EXPECT_FALSE(ORVPlatform::writePrivateFile(ORVString(link), ORVString("x"), 10, &error));
  EXPECT_EQ(orvtest::readFile(victim), "neatins");
  EXPECT_NE(str(error).find(link), std::string::npos) << str(error);
  // A missing parent folder is a failure too.
  EXPECT_FALSE(ORVPlatform::writePrivateFile(ORVString(tmp.file("lipsa/f.txt")), ORVString("x"), 10, &error));
}

TEST(ORVPlatform, DocumentsDirFollowsXdgUserDir) {
  orvtest::TempDir tmp;
  std::string home = tmp.file("home"), config = tmp.file("config");
  fs::create_directories(home);
  fs::create_directories(config);
  EnvGuard envHome("HOME", home.c_str());
  EnvGuard envConfig("XDG_CONFIG_HOME", config.c_str());
  // Unset, so a value inherited from the environment cannot stand in for the setting read from
  // user-dirs.dirs.
  EnvGuard envDocs("XDG_DOCUMENTS_DIR", nullptr);
  struct Row {
    const char *dirsFile; // content of user-dirs.dirs, or null for no file
    bool makeDocuments;   // whether ~/Documents exists
    bool askXdg;          // compare with xdg-user-dir itself
    std::string expected;
  };
  // "$HOME" in the file is expanded, an absolute path is kept as it is, and "$HOME/" gives the
  // home path without its trailing slash. A file without a DOCUMENTS line gives home, like a
  // missing file when ~/Documents does not exist.
  const Row rows[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Acte\"\n", false, true, home + "/Acte"},
      {"# comment\nXDG_DOCUMENTS_DIR=\"/srv/acte\"\n", false, true, "/srv/acte"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", false, false, home},
      {nullptr, true, false, home + "/Documents"}, // no setting: ~/Documents when it exists
      {nullptr, false, true, home},                // else home
      {"XDG_MUSIC_DIR=\"$HOME/Muzica\"\n", false, true, home},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    // Each row starts with no user-dirs.dirs and no ~/Documents, so no row sees what an earlier
    // one made.
    fs::remove(config + "/user-dirs.dirs");
    fs::remove_all(home + "/Documents");
    if(r.dirsFile) orvtest::writeFile(config + "/user-dirs.dirs", r.dirsFile);
    if(r.makeDocuments) fs::create_directories(home + "/Documents");
    EXPECT_EQ(str(ORVPlatform::documentsDir()), r.expected);
    // The tool is consulted only for rows marked askXdg, and only when it is installed.
    if(r.askXdg && orvtest::haveProgram("xdg-user-dir")) {
      orvtest::CommandResult x = orvtest::run({"xdg-user-dir", "DOCUMENTS"});
      EXPECT_EQ(x.out, r.expected + "\n");
    }
  }
}

TEST(ORVPlatform, DefaultFontFaceIsFontconfigsSansSerif) {
  std::string face = str(ORVPlatform::defaultFontFace());
  EXPECT_FALSE(face.empty());
  if(orvtest::haveProgram("fc-match")) {
    // With -f and this format, fc-match prints just the first family name, with no newline, so its
    // output compares directly with the face.
    orvtest::CommandResult r = orvtest::run({"fc-match", "-f", "%{family[0]}", "sans-serif"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(face, r.out);
  }
}

TEST(ORVPlatform, PrintersIsEmptyWithoutAPrintServer) {
  // A port with no server behind it, given to CUPS through CUPS_SERVER.
  int port = orvtest::freePort();
  std::string server = "127.0.0.1:" + std::to_string(port);
  orvtest::TempDir tmp;
  EnvGuard cupsServer("CUPS_SERVER", server.c_str());
  EnvGuard home("HOME", tmp.path().c_str()); // no ~/.cups/lpoptions
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(ORVPlatform::printers().empty());
  // The empty list must come back in under 10 s: an unreachable server must not hold the caller up
  // for long.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(ORVPlatform, AlertWithoutDisplayWritesToStandardError) {
  testing::internal::CaptureStderr();
  alert(ORVString("Eroare Orvanta"), ORVString("Argument necunoscut: --x"));
  std::string err = testing::internal::GetCapturedStderr();
  // The title and the message each end up on their own line.
  EXPECT_EQ(err, "Eroare Orvanta\nArgument necunoscut: --x\n");
}

namespace {

// A recording xdg-open first on PATH: it appends each argument it gets as one line.
class Opener : public ::testing::Test {
protected:
  // The recording script goes first on PATH, and the working folder becomes `work`, so a command
  // substitution that reached a shell would create its files where the tests look.
  void SetUp() override {
    fs::create_directories(m_tmp.file("bin"));
    fs::create_directories(m_tmp.file("work"));
    m_log = m_tmp.file("opened.log");
    // The loop writes one line per argument, so a URL split or changed on its way would show in
    // the log. The log path is single-quoted inside the script.
    std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + m_log + "'\n";
    orvtest::writeFile(m_tmp.file("bin/xdg-open"), script);
    // owner_all makes the script executable, which PATH lookup needs.
    fs::permissions(m_tmp.file("bin/xdg-open"), fs::perms::owner_all);
    // If PATH is unset, a plain /usr/bin:/bin follows the recording folder.
    std::string path = m_tmp.file("bin") + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
    m_path = std::make_unique<EnvGuard>("PATH", path.c_str());
    m_cwd = std::make_unique<CwdGuard>(m_tmp.file("work"));
  }
  // The guards are undone in reverse order: working folder first, then PATH.
  void TearDown() override {
    m_cwd.reset();
    m_path.reset();
  }
  // What was recorded once `lines` lines are there (or after 5 s), plus a short grace
  // period so that a late, unexpected start would show too.
  std::string recorded(size_t lines) {
    // Polls every 20 ms until at least `lines` newlines are logged or 5 s pass. The pause after
    // that lets a late extra launch show in the returned log.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string log;
    while(std::chrono::steady_clock::now() < deadline) {
      log = orvtest::readFile(m_log);
      if((size_t)std::count(log.begin(), log.end(), '\n') >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return orvtest::readFile(m_log);
  }
  std::string work() const { return m_tmp.file("work"); }

  orvtest::TempDir m_tmp;
  std::string m_log;
  std::unique_ptr<EnvGuard> m_path;
  std::unique_ptr<CwdGuard> m_cwd;
};

} // namespace

TEST_F(Opener, UrlTextNeverReachesAShell) {
  // Each $(...), backquote, ; and | would create x, y, z or w in the working folder if the text
  // ever reached a shell.
  const char *url = "https://example.com/a?q=$(touch x)&r=`touch y`;touch z|touch w";
  EXPECT_TRUE(ORVPlatform::openUrl(ORVString(url)));
  // The whole URL arrives as one argument, unchanged.
  EXPECT_EQ(recorded(1), std::string(url) + "\n");
  for(const char *f : {"x", "y", "z", "w"})
    EXPECT_FALSE(fs::exists(work() + "/" + f)) << f;
}

TEST_F(Opener, OnlyWebAddressesAreOpened) {
  // Rejected: other schemes, the empty string, a bare host, a leading "-" and a command
  // substitution. Each gets the same error, quoting the text.
  for(const char *url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com/", "", "example.com",
                         "-http://x", "$(touch x)"}) {
    ORVString error;
    EXPECT_FALSE(ORVPlatform::openUrl(ORVString(url), &error)) << url;
    EXPECT_EQ(str(error), std::string("Se deschid doar adrese web (http: sau https:): \"") + url + "\".");
  }
  // The scheme check ignores case: "HTTP:" is accepted.
  EXPECT_TRUE(ORVPlatform::openUrl(ORVString("HTTP://example.com/ok")));
  EXPECT_EQ(recorded(1), "HTTP://example.com/ok\n");
  EXPECT_FALSE(fs::exists(work() + "/x"));
}

TEST_F(Opener, FoldersAndPdfFilesMustExist) {
  fs::create_directories(work() + "/export dir");
  fs::create_directories(work() + "/-f");
  orvtest::writeFile(work() + "/factura.pdf", "%PDF-1.4\n");
  ORVString error;
  // A regular file is not a folder, so it gets the "does not exist" message for folders.
  EXPECT_FALSE(ORVPlatform::openDir(ORVString(work() + "/factura.pdf"), &error)); // a file: not a folder
  EXPECT_EQ(str(error), "Folderul \"" + work() + "/factura.pdf\" nu există.");
  EXPECT_FALSE(ORVPlatform::openDir(ORVString(work() + "/missing")));
  EXPECT_FALSE(ORVPlatform::openPdf(ORVString(work() + "/missing.pdf"), &error));
  EXPECT_EQ(str(error), "Fişierul \"" + work() + "/missing.pdf\" nu există.");
  EXPECT_FALSE(ORVPlatform::openPdf(ORVString(work() + "/export dir"))); // a folder: not a file
  EXPECT_TRUE(ORVPlatform::openDir(ORVString(work() + "/export dir")));
  // Each launch is waited for before the next one, so the log has a fixed order.
  std::string log = recorded(1);
  EXPECT_TRUE(ORVPlatform::openPdf(ORVString(work() + "/factura.pdf")));
  log = recorded(2);
  // The relative "-f" is passed as "./-f" (see the log), so xdg-open cannot take it for an option.
  EXPECT_TRUE(ORVPlatform::openDir(ORVString("-f"))); // would read as an option
  log = recorded(3);
  EXPECT_EQ(log, work() + "/export dir\n" + work() + "/factura.pdf\n./-f\n");
}

TEST_F(Opener, AFailingOrMissingOpenerIsReported) {
  orvtest::writeFile(work() + "/factura.pdf", "%PDF-1.4\n");
  struct Row {
    const char *zCase;
    const char *zScript; // the opener; null: no xdg-open anywhere on PATH
    bool ok;
    const char *zError;
  };
  const Row rows[] = {
      // xdg-open's status 3: no application for this kind of file.
      {"no viewer", "#!/bin/sh\nexit 3\n", false,
       "\" nu a putut fi deschis cu aplicaţia sistemului (xdg-open a ieşit cu codul 3)."},
      {"killed", "#!/bin/sh\nkill -9 $$\n", false, "(xdg-open a ieşit cu codul 137)."},
      {"no opener", nullptr, false,
       "Programul xdg-open (pachetul xdg-utils) nu a putut fi pornit.\nMotiv: Fişierul sau folderul nu există"},
      // A viewer run in the foreground until it is closed: started, not waited for.
      {"viewer still open", "#!/bin/sh\nexec /bin/sleep 5\n", true, ""},
  };
  // Shortened so every row, including the opener that sleeps 5 s, ends within the 3 s bound
  // checked below; it is set back to 1500 after the loop. The "killed" row expects code 137, which
  // is 128 plus signal 9.
  ORVPlatform::openerWaitMs = 300;
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    if(r.zScript) {
      orvtest::writeFile(m_tmp.file("bin/xdg-open"), r.zScript);
      fs::permissions(m_tmp.file("bin/xdg-open"), fs::perms::owner_all);
    }
    // Without a script, PATH points only at "empty", which was never created, so no xdg-open can
    // be found anywhere.
    EnvGuard path("PATH", r.zScript ? m_tmp.file("bin").c_str() : m_tmp.file("empty").c_str());
    ORVString error;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ORVPlatform::openPdf(ORVString(work() + "/factura.pdf"), &error), r.ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // For the success row zError is "", which find always matches, so only the result and the
    // timing are checked there.
    EXPECT_NE(str(error).find(r.zError), std::string::npos) << str(error);
  }
  ORVPlatform::openerWaitMs = 1500;
}

TEST_F(Opener, RealXdgOpenHandsTheUrlToTheBrowserUntouched) {
  if(!fs::exists("/usr/bin/xdg-open")) GTEST_SKIP() << "xdg-utils not installed";
  // Without the recording script, PATH lookup finds the system xdg-open.
  fs::remove(m_tmp.file("bin/xdg-open")); // the real one from PATH now
  std::string browser = m_tmp.file("bin/browser");
  orvtest::writeFile(browser, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + m_log + "'\n");
  fs::permissions(browser, fs::perms::owner_all);
  // BROWSER is set and DISPLAY and the desktop variables are unset, so xdg-open, seeing no
  // desktop, hands the URL to $BROWSER, which records its arguments like the fixture's script.
  EnvGuard envBrowser("BROWSER", browser.c_str());
  EnvGuard display("DISPLAY", nullptr);
  EnvGuard desktop("XDG_CURRENT_DESKTOP", nullptr);
  EnvGuard session("DESKTOP_SESSION", nullptr);
  EnvGuard kde("KDE_FULL_SESSION", nullptr);
  EnvGuard gnome("GNOME_DESKTOP_SESSION_ID", nullptr);
  const char *url = "https://example.com/?q=$(touch x)&r=`touch y`";
  EXPECT_TRUE(ORVPlatform::openUrl(ORVString(url)));
  // The real xdg-open also passes the URL through whole, and neither substitution ran.
  EXPECT_EQ(recorded(1), std::string(url) + "\n");
  EXPECT_FALSE(fs::exists(work() + "/x"));
  EXPECT_FALSE(fs::exists(work() + "/y"));
}
