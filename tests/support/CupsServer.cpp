// The private CUPS scheduler of the print tests. cupsd runs in the foreground from a
// configuration written here (everything under one temporary folder, only 127.0.0.1, no
// browsing, no web interface); its ServerBin is a private folder holding the system's
// cups-exec and our capture backend, so queues print into files the test reads.
#include "tests/support/CupsServer.h"

#include "tests/support/TestSupport.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <dirent.h>
#include <fstream>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvtest {

namespace {

using Clock = std::chrono::steady_clock;

// How long cupsd may take to answer after its start.
constexpr double kStartSeconds = 20;

// Answers whether anything on the loopback address accepts a TCP connection on `port`; start()
// polls this to learn when cupsd listens. The probe socket is closed whatever the result, and
// SOCK_CLOEXEC keeps it out of children forked meanwhile.
bool connects(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if(fd < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

// The user and group cupsd runs its children as: "nobody" when we are root (cupsd refuses
// root), else ourselves.
std::pair<std::string, std::string> runAs() {
  // As root, the group is "nogroup" when getgrnam finds one, and otherwise a group named "nobody".
  if(geteuid() == 0) {
    const group *g = getgrnam("nogroup");
    return {"nobody", g ? "nogroup" : "nobody"};
  }
  // Not root: the names of the effective user and group, with "nobody" or "nogroup" when the
  // passwd or group database has no entry.
  const passwd *p = getpwuid(geteuid());
  const group *g = getgrgid(getegid());
  return {p ? p->pw_name : "nobody", g ? g->gr_name : "nogroup"};
}

// Returns the rest of the first line of `text` that begins with "key=", or empty when none does.
// rfind from position 0 only matches at the line's start. Example: key "copies" on the line
// "copies=2" gives "2". jobs() reads the capture backend's job files this way.
std::string valueOf(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string line;
  while(std::getline(in, line))
    if(line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

} // namespace

// CUPS_SERVER is saved before start() overwrites it, so the destructor can put it back. Only the
// third attempt passes lastAttempt, so only that one reports a failed start.
CupsServer::CupsServer() {
  const char *zOld = getenv("CUPS_SERVER");
  m_hadServer = zOld != nullptr;
  if(zOld) m_oldServer = zOld;
  m_dir = new TempDir();
  // Another program may take the free port before cupsd binds it: then try another one.
  for(int attempt = 0; attempt < 3 && !running(); attempt++)
    start(attempt == 2);
}

// cupsd is stopped before its folder is deleted. cupsSetServer(nullptr) makes libcups read the
// restored variable again.
CupsServer::~CupsServer() {
  stop();
  if(m_hadServer)
    setenv("CUPS_SERVER", m_oldServer.c_str(), 1);
  else
    unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
  delete m_dir;
}

std::string CupsServer::server() const {
  return "127.0.0.1:" + std::to_string(m_port);
}

// Builds the scheduler's tree, writes both configuration files, forks and execs cupsd, then waits
// until it accepts connections. Every failure leaves m_port 0, so running() is false and the
// constructor tries again in the same folder.
void CupsServer::start(bool lastAttempt) {
  const std::string d = m_dir->path();
  // cupsd's children run as another user: they must reach the folders below.
  chmod(d.c_str(), 0755);
  // ServerBin is d/bin, so cupsd looks for backends, filters and daemon helpers under it. A retry
  // finds these folders already made.
  for(const char *zSub : {"conf", "spool", "spool/tmp", "cache", "state", "logs", "bin", "bin/backend", "bin/daemon",
                          "bin/filter", "capture"})
    mkdir((d + "/" + zSub).c_str(), 0755);
  // The system's cups-exec is linked into the private ServerBin's daemon folder, where cupsd looks
  // for it.
  symlink("/usr/lib/cups/daemon/cups-exec", (d + "/bin/daemon/cups-exec").c_str());
  // 0700: cupsd runs such a backend as root, so it can write the capture folder as it is.
  std::string backend = d + "/bin/backend/capture";
  writeFile(backend, readFile(sourceDir() + "/tests/support/cups-capture-backend"));
  chmod(backend.c_str(), 0700);

  // freePort() closes its socket before cupsd binds the port, which is why the constructor
  // retries.
  m_port = freePort();
  auto [user, group] = runAs();
  // cupsd listens only on this loopback port. The Location blocks allow every request to / and
  // /admin, so lpadmin can add queues with no authentication.
  writeFile(d + "/conf/cupsd.conf", "Listen 127.0.0.1:" + std::to_string(m_port) +
                                        "\n"
                                        "LogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                        "</Policy>\n");
  // Every folder cupsd writes to lies under d; only DataDir is the system's shared data.
  // FileDevice No refuses file: device URIs, so queues must use the capture backend.
  writeFile(d + "/conf/cups-files.conf", "User " + user + "\nGroup " + group + "\nSystemGroup root" + "\nServerRoot " +
                                             d + "/conf\nRequestRoot " + d + "/spool\nTempDir " + d +
                                             "/spool/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                                             "/state\nServerBin " + d + "/bin\nDataDir /usr/share/cups\nAccessLog " +
                                             d + "/logs/access_log\nErrorLog " + d + "/logs/error_log\nPageLog " + d +
                                             "/logs/page_log\nFileDevice No\n");

  // The parent's pid is taken before fork so that the child can tell whether the parent ended
  // before prctl took effect.
  pid_t parent = getpid();
  m_pid = fork();
  if(m_pid < 0) {
    ADD_FAILURE() << "cannot fork for cupsd: " << strerror(errno);
    m_port = 0;
    return;
  }
  if(m_pid == 0) {
    // The scheduler ends with the test process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died between fork and prctl, the death signal would never arrive; the child
    // then quits with 127 instead of starting cupsd.
    if(getppid() != parent) _exit(127);
    std::string out = d + "/logs/stderr";
    // The scheduler's own stderr goes to logs/stderr, which a failed last attempt puts into the
    // test failure.
    freopen(out.c_str(), "w", stderr);
    freopen("/dev/null", "w", stdout);
    std::string conf = d + "/conf/cupsd.conf", files = d + "/conf/cups-files.conf";
    // -f keeps cupsd in the foreground, so m_pid is cupsd itself and kill and waitpid reach it.
    // The _exit below runs only when execl failed.
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  // Polls every 20 ms for up to kStartSeconds.
  auto deadline = Clock::now() + std::chrono::duration<double>(kStartSeconds);
  while(!connects(m_port)) {
    // WNOHANG reaps a cupsd that has already exited. m_pid is then set to -1, so stop() does not
    // signal a pid that was already reaped.
    bool ended = waitpid(m_pid, nullptr, WNOHANG) == m_pid;
    if(ended || Clock::now() > deadline) {
      if(lastAttempt)
        ADD_FAILURE() << "the private cupsd did not start:\n" << readFile(d + "/logs/stderr") << errorLog();
      if(ended) m_pid = -1;
      stop();
      m_port = 0;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The process points at the scheduler only once it answers.
  setenv("CUPS_SERVER", server().c_str(), 1);
  // libcups keeps the server it read first: make it read the variable again.
  cupsSetServer(nullptr);
}

// SIGTERM, then up to 10 seconds of polling, then SIGKILL and a blocking wait. Resetting m_pid to
// -1 makes a second call do nothing, as when the destructor follows a failed start.
void CupsServer::stop() {
  if(m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  auto deadline = Clock::now() + std::chrono::seconds(10);
  while(waitpid(m_pid, nullptr, WNOHANG) != m_pid) {
    if(Clock::now() > deadline) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  m_pid = -1;
}

// -h sends the request to this scheduler, not the system's. -E enables the queue and lets it
// accept jobs. The device URI is "capture:" plus the capture folder, so the backend writes there,
// and -m raw sends the bytes unfiltered.
bool CupsServer::addQueue(const std::string& name) {
  CommandResult r =
      run({"lpadmin", "-h", server(), "-p", name, "-E", "-v", "capture:" + m_dir->file("capture"), "-m", "raw"});
  if(r.status != 0) {
    ADD_FAILURE() << "lpadmin could not add queue " << name << ": " << r.err << errorLog();
    return false;
  }
  return true;
}

// Scans the capture folder for job-<id>.txt files and parses each one. A missing folder gives an
// empty list.
std::vector<CupsJob> CupsServer::jobs() const {
  std::vector<CupsJob> found;
  std::string folder = m_dir->file("capture");
  DIR *pDir = opendir(folder.c_str());
  if(!pDir) return found;
  while(dirent *pEntry = readdir(pDir)) {
    std::string name = pEntry->d_name;
    // "job-" and ".txt" make 8 characters, so the size test requires at least one character
    // between them. Example: "job-15.txt" gives atoi("15.txt") = 15, which stops at the dot.
    if(name.rfind("job-", 0) != 0 || name.size() < 9 || name.substr(name.size() - 4) != ".txt") continue;
    std::string text = readFile(folder + "/" + name);
    CupsJob job;
    job.id = atoi(name.c_str() + 4);
    job.queue = valueOf(text, "queue");
    job.title = valueOf(text, "title");
    job.copies = atoi(valueOf(text, "copies").c_str());
    job.options = valueOf(text, "options");
    // The PDF path is derived from the id. Its existence is not checked.
    job.pdfPath = folder + "/job-" + std::to_string(job.id) + ".pdf";
    found.push_back(job);
  }
  closedir(pDir);
  // readdir returns entries in no set order, so the jobs are sorted by id.
  std::sort(found.begin(), found.end(), [](const CupsJob& a, const CupsJob& b) { return a.id < b.id; });
  return found;
}

// A poll succeeds only when at least `count` files are stored and every stored job, including any
// beyond `count`, is in the completed list.
std::vector<CupsJob> CupsServer::waitForJobs(size_t count, double seconds) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  for(;;) {
    std::vector<CupsJob> stored = jobs();
    if(stored.size() >= count) {
      std::vector<int> done = completedJobIds();
      bool allDone = true;
      for(const CupsJob& j : stored)
        allDone = allDone && std::find(done.begin(), done.end(), j.id) != done.end();
      if(allDone) return stored;
    }
    // The deadline is checked after a full poll, so even 0 seconds gives one look.
    if(Clock::now() > deadline) {
      ADD_FAILURE() << "waited in vain for " << count << " completed job(s); stored " << stored.size() << "\n"
                    << errorLog();
      return stored;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::vector<int> CupsServer::completedJobIds() const {
  return jobIds(CUPS_WHICHJOBS_COMPLETED, IPP_JSTATE_COMPLETED);
}

// onlyState 0 keeps every job the active group returns.
std::vector<int> CupsServer::pendingJobIds() const {
  return jobIds(CUPS_WHICHJOBS_ACTIVE, 0);
}

// The jobs of one which-jobs group, only those in `onlyState` unless it is 0.
std::vector<int> CupsServer::jobIds(int which, int onlyState) const {
  // Each call opens a new blocking connection to this scheduler with a 10-second timeout. When the
  // connection fails, the result is empty, the same as having no jobs.
  std::vector<int> ids;
  http_t *pHttp = httpConnect2("127.0.0.1", m_port, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1, 10000, nullptr);
  if(!pHttp) return ids;
  cups_job_t *pJobs = nullptr;
  // A null destination and myjobs 0 ask for the jobs of every queue and every user.
  int n = cupsGetJobs2(pHttp, &pJobs, nullptr, 0, which);
  for(int i = 0; i < n; i++)
    if(onlyState == 0 || pJobs[i].state == onlyState) ids.push_back(pJobs[i].id);
  cupsFreeJobs(n, pJobs);
  httpClose(pHttp);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Each name sits at its state minus IPP_JSTATE_PENDING, because IPP numbers the job states in a
// row from pending (3) to completed (9). Example: processing (5) - 3 = 2 gives "processing". The
// range check keeps the index inside the table.
std::string CupsServer::jobState(int id) const {
  static const char *const azStates[] = {"pending",  "held",    "processing", "stopped",
                                         "canceled", "aborted", "completed"};
  http_t *pHttp = httpConnect2("127.0.0.1", m_port, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1, 10000, nullptr);
  if(!pHttp) return {};
  cups_job_t *pJobs = nullptr;
  std::string state;
  int n = cupsGetJobs2(pHttp, &pJobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  for(int i = 0; i < n; i++)
    if(pJobs[i].id == id && pJobs[i].state >= IPP_JSTATE_PENDING && pJobs[i].state <= IPP_JSTATE_COMPLETED)
      state = azStates[pJobs[i].state - IPP_JSTATE_PENDING];
  cupsFreeJobs(n, pJobs);
  httpClose(pHttp);
  return state;
}

// Empty when there is no folder or the log file is missing.
std::string CupsServer::errorLog() const {
  return m_dir ? readFile(m_dir->file("logs/error_log")) : std::string();
}

} // namespace orvtest
