// Shared helpers of the test programs. Everything here talks only to this machine:
// stand-ins listen on 127.0.0.1 and are stopped by their owners.
#include "tests/support/TestSupport.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Children get this process's current environment, including variables set with setenv such as the
// ORV_* folders and CUPS_SERVER.
extern char **environ;

namespace orvtest {

namespace {

// The folders a test needs, fixed when the test programs were built; the environment
// may still name others. Set once before any test runs, so that tests and the tools
// they start read them alike.
struct FolderVariables {
  // The last argument 0 keeps any value the environment already holds. Only the built-in default
  // fills a variable that is unset.
  FolderVariables() {
    setenv("ORV_SOURCE_DIR", ORV_SOURCE_DIR_DEFAULT, 0);
    setenv("ORV_SHARED_DIR", ORV_SHARED_DIR_DEFAULT, 0);
    setenv("ORV_BINARY_DIR", ORV_BINARY_DIR_DEFAULT, 0);
  }
} g_folderVariables;

} // namespace

// Read from the environment on each call, so a value a test sets later takes effect here and in
// the tools it runs.
std::string sourceDir() {
  return getenv("ORV_SOURCE_DIR");
}

std::string sharedDir() {
  return getenv("ORV_SHARED_DIR");
}

std::string binaryDir() {
  return getenv("ORV_BINARY_DIR");
}

// Uses TMPDIR when it is set and non-empty, else /tmp. mkdtemp replaces the XXXXXX and creates the
// folder with mode 0700, which is why CupsServer widens it. Throws when creation fails.
TempDir::TempDir() {
  const char *base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvtest-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if(!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  m_path = buf.data();
}

// The error_code overload keeps the destructor from throwing. Failures to remove are ignored.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

// Only joins the path; it creates nothing.
std::string TempDir::file(const std::string& name) const {
  return m_path + "/" + name;
}

namespace {

// Reads both pipes until they close, so a chatty child cannot block on a full pipe.
void drain(int outFd, int errFd, CommandResult& r) {
  // poll waits with no time-out. A pipe that reads 0 bytes or fails gets fd -1, which poll skips,
  // and the loop ends when both pipes have closed. POLLHUP and POLLERR are included so that a
  // closed pipe is also seen.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  int open = 2;
  char buf[65536];
  while(open > 0) {
    if(poll(fds, 2, -1) < 0) {
      if(errno == EINTR) continue;
      break;
    }
    for(int i = 0; i < 2; i++) {
      if(fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if(n > 0)
        (i == 0 ? r.out : r.err).append(buf, (size_t)n);
      else {
        fds[i].fd = -1;
        open--;
      }
    }
  }
}

} // namespace

CommandResult run(const std::vector<std::string>& argv, const std::string& input) {
  CommandResult r;
  int in[2], out[2], err[2];
  // O_CLOEXEC keeps the parent's pipe ends out of the child. The dup2 actions give the child plain
  // copies on 0, 1 and 2. When a pipe cannot be made, the result is a default CommandResult.
  if(pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  std::vector<char *> args;
  for(const auto& a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent closes the child's ends. Otherwise its own write ends would keep the pipes open,
  // and drain would never see end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if(rc != 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    r.err = std::string("cannot start ") + argv[0] + ": " + strerror(rc);
    return r;
  }
  // Feed the input from a thread so that large inputs and outputs cannot deadlock.
  std::thread feeder([fd = in[1], &input] {
    // signal() sets the disposition for the whole process. Ignoring SIGPIPE means a child that
    // exits without reading its input makes write fail instead of ending the test program.
    signal(SIGPIPE, SIG_IGN);
    size_t off = 0;
    while(off < input.size()) {
      ssize_t n = write(fd, input.data() + off, input.size() - off);
      if(n <= 0) break;
      off += (size_t)n;
    }
    close(fd);
  });
  drain(out[0], err[0], r);
  feeder.join();
  close(out[0]);
  close(err[0]);
  int status = 0;
  // Retries waitpid after EINTR. A child ended by a signal gets status -1.
  while(waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

CommandResult shell(const std::string& commandLine, const std::string& input) {
  return run({"/bin/sh", "-c", commandLine}, input);
}

bool haveProgram(const std::string& program) {
  // The program name goes in as $0 instead of into the command string, so the shell does not parse
  // it.
  return run({"/bin/sh", "-c", "command -v \"$0\" >/dev/null", program}).status == 0;
}

// A missing or unreadable file gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Truncates any existing file. Write errors are not reported.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), (std::streamsize)bytes.size());
}

StandIn::StandIn(const std::vector<std::string>& argv, double startSeconds)
    : m_argv(argv), m_startSeconds(startSeconds) {
  start(argv, startSeconds);
}

// Reruns the original argv with "--port <old port>" appended. m_port is reset first, so the check
// sees only the new announcement.
void StandIn::restartOnSamePort() {
  const int port = m_port;
  stop();
  m_port = 0;
  m_buffer.clear();
  std::vector<std::string> argv = m_argv;
  argv.push_back("--port");
  argv.push_back(std::to_string(port));
  start(argv, m_startSeconds);
  EXPECT_EQ(m_port, port) << "the stand-in came back on another port";
}

void StandIn::start(const std::vector<std::string>& argv, double startSeconds) {
  int out[2];
  if(pipe2(out, O_CLOEXEC)) return;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  std::vector<char *> args;
  for(const auto& a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  int rc = posix_spawnp(&m_pid, args[0], &fa, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  close(out[1]);
  if(rc != 0) {
    close(out[0]);
    m_pid = -1;
    ADD_FAILURE() << "cannot start stand-in " << argv[0] << ": " << strerror(rc);
    return;
  }
  m_outFd = out[0];
  // Non-blocking, so a read after poll times out returns at once instead of hanging.
  fcntl(m_outFd, F_SETFL, O_NONBLOCK);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(startSeconds);
  // Reads until the first line. Example: "PORT 41234\nready\n" sets m_port 41234 and leaves
  // "ready\n" in m_buffer for output(). A first line without "PORT " leaves m_port 0.
  while(std::chrono::steady_clock::now() < deadline) {
    pollfd p{m_outFd, POLLIN, 0};
    poll(&p, 1, 100);
    char buf[4096];
    ssize_t n = read(m_outFd, buf, sizeof buf);
    if(n > 0) m_buffer.append(buf, (size_t)n);
    if(n == 0) break; // the stand-in ended before it said its port
    size_t eol = m_buffer.find('\n');
    if(eol != std::string::npos) {
      std::string first = m_buffer.substr(0, eol);
      m_buffer.erase(0, eol + 1);
      if(first.rfind("PORT ", 0) == 0) m_port = atoi(first.c_str() + 5);
      break;
    }
  }
  if(m_port == 0) ADD_FAILURE() << "stand-in " << argv[0] << " did not announce its port";
}

// Appends whatever the pipe holds right now, without blocking, and returns everything after the
// port line.
std::string StandIn::output() {
  if(m_outFd >= 0) {
    char buf[4096];
    ssize_t n;
    while((n = read(m_outFd, buf, sizeof buf)) > 0)
      m_buffer.append(buf, (size_t)n);
  }
  return m_buffer;
}

// SIGTERM to the whole group, up to 50 × 20 ms = 1 s of polling, then SIGKILL and a blocking wait.
// output() then collects what was written before the pipe closes.
void StandIn::stop() {
  if(m_pid > 0) {
    kill(-m_pid, SIGTERM);
    for(int i = 0; i < 50; i++) {
      if(waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        m_pid = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if(m_pid > 0) {
      kill(-m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }
  output();
  if(m_outFd >= 0) close(m_outFd);
  m_outFd = -1;
}

StandIn::~StandIn() {
  stop();
}

// Binding port 0 lets the kernel pick a free loopback port. The socket is closed before returning,
// so the port is free but not reserved.
int freePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if(bind(fd, (sockaddr *)&a, sizeof a) == 0 && getsockname(fd, (sockaddr *)&a, &len) == 0) port = ntohs(a.sin_port);
  close(fd);
  return port;
}

void DisplayTest::SetUp() {
  const char *display = getenv("DISPLAY");
  // Skips when DISPLAY is unset or empty, or when xdpyinfo exits nonzero.
  if(!display || !*display || run({"xdpyinfo"}).status != 0)
    GTEST_SKIP() << "no X display reachable (GUI tests run under xvfb-run in ./test.sh)";
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes) {
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  // Only the soft limit changes; a value above the hard limit makes setrlimit fail, which the
  // expectation reports.
  m_oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  m_oldSoft = limit.rlim_cur;
  limit.rlim_cur = bytes;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0) << strerror(errno);
}

// Puts back the saved soft limit, then the saved signal handler.
FileSizeLimit::~FileSizeLimit() {
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = m_oldSoft;
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, m_oldHandler);
}

StderrCapture::StderrCapture(const std::string& path) : m_path(path) {
  // Flushing first sends output that is still buffered to the real stderr. dup(2) keeps the real
  // stderr for finish().
  fflush(stderr);
  m_saved = dup(2);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, 2);
  close(fd);
}

// Restores descriptor 2 only once. Later calls just read the file again.
std::string StderrCapture::finish() {
  fflush(stderr);
  if(m_saved >= 0) {
    dup2(m_saved, 2);
    close(m_saved);
    m_saved = -1;
  }
  return readFile(m_path);
}

} // namespace orvtest
