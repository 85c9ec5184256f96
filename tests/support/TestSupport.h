#pragma once
// Shared helpers of the test programs: temporary folders, running outside tools,
// loopback stand-ins of remote peers, and the display check of GUI tests.

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace orvtest {

/// The repository's root folder ($ORV_SOURCE_DIR, by default the one the tests were built from).
std::string sourceDir();
/// The shared/ folder beside the repository ($ORV_SHARED_DIR): validation tools, outside references.
std::string sharedDir();
/// The build folder ($ORV_BINARY_DIR), where the programs under test are.
std::string binaryDir();

/// A fresh folder under $TMPDIR, removed with everything in it on destruction.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  /// The folder's absolute path.
  const std::string& path() const { return m_path; }
  /// path() + "/" + name.
  std::string file(const std::string& name) const;

private:
  std::string m_path;
};

/// What a finished command printed and how it ended.
struct CommandResult {
  int status = -1; // exit status, or -1 when it did not exit normally
  std::string out; // standard output
  std::string err; // standard error
};

/// Runs argv without a shell, feeding `input` to its standard input.
CommandResult run(const std::vector<std::string>& argv, const std::string& input = {});
/// Runs a shell command line (for tests that need pipes); only ever with constant text.
CommandResult shell(const std::string& commandLine, const std::string& input = {});
/// True when `program` is found on PATH.
bool haveProgram(const std::string& program);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

/// A loopback stand-in of a remote peer: a program started with its arguments that
/// prints "PORT <n>" as its first line once it listens on 127.0.0.1, and is stopped
/// (SIGTERM, then SIGKILL) when this object goes away.
class StandIn {
public:
  /// Starts argv and waits up to `startSeconds` for its PORT line; fails the test otherwise.
  explicit StandIn(const std::vector<std::string>& argv, double startSeconds = 20);
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;
  /// The port the stand-in announced, 0 when it failed to start.
  int port() const { return m_port; }
  /// Everything the stand-in wrote to standard output after its PORT line, so far.
  std::string output();
  /// Stops the stand-in now.
  void stop();
  /// Stops the stand-in and starts it again with the same arguments on the same port
  /// ("--port N" added): every connection to the old process dies with it.
  void restartOnSamePort();

private:
  void start(const std::vector<std::string>& argv, double startSeconds);

  std::vector<std::string> m_argv; // what started it
  double m_startSeconds = 20;      // how long a start may take
  pid_t m_pid = -1;
  int m_outFd = -1;
  int m_port = 0;
  std::string m_buffer;
};

/// A port on 127.0.0.1 that nothing listens on right now.
int freePort();

/// Limits the size of every file this process writes (RLIMIT_FSIZE) to `bytes` while it
/// lives, with SIGXFSZ ignored: a write past the limit fails with EFBIG, as on a full disk.
class FileSizeLimit {
public:
  explicit FileSizeLimit(unsigned long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  unsigned long long m_oldSoft;
  void (*m_oldHandler)(int);
};

/// Fixture of GUI tests: skips the test when no X display is reachable.
class DisplayTest : public ::testing::Test {
protected:
  void SetUp() override;
};

/// Sends what the process writes to standard error into a file while it lives (the token
/// and trace tests read it back); finish() restores standard error and gives the text.
class StderrCapture {
public:
  explicit StderrCapture(const std::string& path);
  ~StderrCapture() { finish(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  std::string finish();

private:
  std::string m_path;
  int m_saved = -1;
};

} // namespace orvtest
