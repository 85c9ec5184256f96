// The Linux layer of the program: folders by the XDG rules, the interface font from
// fontconfig, printers from CUPS, the window icon as _NET_WM_ICON, and folders, web
// pages and PDF files opened with xdg-open, started by posix_spawnp with an argument
// vector so that no text reaches a shell. Failures of the opening calls and every
// alert also go to syslog(3).
#include "core/platform/ORVPlatform.h"

#include "core/ORVDateTime.h"
#include "core/ORVThread.h"

#include <curl/curl.h>
#include <fx.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <syslog.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

// The desktop's opener of folders, web pages and files (xdg-utils).
constexpr const char *OPENER = "xdg-open";

std::string bytesOf(const ORVString& s) {
  return std::string(s.text(), (size_t)s.length());
}

void logError(const std::string& text) {
  syslog(LOG_USER | LOG_ERR, "%s", text.c_str());
}

// Fails with the user's text, also written to the system log.
bool fail(ORVString *pError, const ORVString& text, const std::string& logText) {
  logError(logText);
  if(pError) *pError = text;
  return false;
}

// Starts the opener with the one argument and waits a short while for its verdict; one
// still running after that is reaped on a thread of its own, so that the caller goes on
// and no zombie is left behind.
bool startOpener(std::string argument, ORVString *pError) {
  // A path that begins with '-' would read as an option of the opener.
  if(!argument.empty() && argument[0] == '-') argument = "./" + argument;
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child starts with default signal handling (the program ignores SIGPIPE) and
  // an empty signal mask.
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string program = OPENER;
  char *argv[] = {program.data(), const_cast<char *>(argument.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, OPENER, nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if(rc != 0) {
    return fail(pError,
                ORVPlatform::errorText(rc, ORVString("Programul ") + OPENER +
                                               " (pachetul xdg-utils) nu a putut fi pornit.\nMotiv: "),
                std::string("Error: cannot start ") + OPENER + ": " + strerror(rc));
  }
  // xdg-open answers quickly when it fails (no application for the kind of file, a
  // missing file): its exit status is the verdict.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ORVPlatform::openerWaitMs.load());
  for(;;) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if(done == pid) {
      if(WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return fail(pError,
                  ORVString::formatted("\"%s\" nu a putut fi deschis cu aplicaţia sistemului (%s a ieşit cu codul %d).",
                                       argument.c_str(), OPENER, code),
                  std::string("Error: ") + OPENER + " " + argument + " exited with status " + std::to_string(code));
    }
    if(done < 0 && errno != EINTR) return true; // reaped elsewhere: nothing more to learn
    if(std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ORVThread::runDetached([pid] {
    int status = 0;
    pid_t done;
    while((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if(done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      logError(std::string("Error: ") + OPENER + " failed after it had started the viewer");
  });
  return true;
}

// The Romanian sentence for the error numbers a user can meet with files, folders and
// connections; null for the others.
const char *romanianErrorText(int errorNumber) {
  switch(errorNumber) {
    case ENOENT:
      return "Fişierul sau folderul nu există";
    case EACCES:
      return "Nu aveţi drept de acces la fişier sau folder";
    case EPERM:
      return "Operaţia nu este permisă";
    case ENOSPC:
      return "Nu mai este spaţiu liber pe disc";
    case EDQUOT:
      return "Spaţiul pe disc care vă revine este plin";
    case EFBIG:
      return "Fişierul a depăşit mărimea permisă";
    case EROFS:
      return "Discul poate fi doar citit";
    case EEXIST:
      return "Fişierul sau folderul există deja";
    case ENOTDIR:
      return "O parte a căii nu este un folder";
    case EISDIR:
      return "Calea este un folder, nu un fişier";
    case ENOTEMPTY:
      return "Folderul nu este gol";
    case ENAMETOOLONG:
      return "Numele fişierului este prea lung";
    case EXDEV:
      return "Fişierul nu poate fi mutat pe alt disc";
    case EIO:
      return "Eroare de citire sau scriere pe disc";
    case EMFILE:
    case ENFILE:
      return "Sunt deschise prea multe fişiere";
    case ENOMEM:
      return "Memoria nu ajunge";
    case EBUSY:
    case ETXTBSY:
      return "Fişierul este folosit de alt program";
    case EINTR:
      return "Operaţia a fost întreruptă";
    case EAGAIN:
      return "Resursa nu este disponibilă acum; încercaţi din nou";
    case ECONNREFUSED:
      return "Serverul a refuzat conexiunea";
    case ECONNRESET:
    case EPIPE:
      return "Conexiunea a fost închisă de celălalt capăt";
    case ETIMEDOUT:
      return "Timpul de aşteptare a expirat";
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
      return "Serverul nu poate fi atins prin reţea";
    case EADDRINUSE:
      return "Adresa de reţea este deja folosită";
    default:
      return nullptr;
  }
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs ("$HOME/..." or an absolute path),
// or the empty text when the file does not set it.
std::string documentsFromUserDirs(const std::string& home) {
  const char *zConfig = getenv("XDG_CONFIG_HOME");
  std::string config = zConfig && *zConfig ? std::string(zConfig) : home + "/.config";
  std::ifstream f(config + "/user-dirs.dirs");
  std::string line, value;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while(std::getline(f, line)) {
    size_t b = line.find_first_not_of(" \t");
    if(b == std::string::npos || line.compare(b, key.size(), key) != 0) continue;
    std::string v = line.substr(b + key.size());
    while(!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
      v.pop_back();
    if(v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if(v.compare(0, 5, "$HOME") == 0)
      v = home + v.substr(5);
    else if(v.compare(0, 7, "${HOME}") == 0)
      v = home + v.substr(7);
    value = v; // the last assignment wins, as when the shell reads the file
  }
  return value;
}

// One square icon of `size` pixels in ARGB: a blue tile with a white sheet and ruled lines.
void appendIcon(std::vector<unsigned long>& out, int size) {
  out.push_back((unsigned long)size);
  out.push_back((unsigned long)size);
  const double radius = size / 6.0;
  for(int y = 0; y < size; y++) {
    for(int x = 0; x < size; x++) {
      double cx = x + 0.5, cy = y + 0.5;
      double dx = std::max({radius - cx, cx - (size - radius), 0.0});
      double dy = std::max({radius - cy, cy - (size - radius), 0.0});
      unsigned long pixel = 0x00000000;
      if(dx * dx + dy * dy <= radius * radius) {
        pixel = 0xFF1E63B5;
        bool inSheet = cx > size * 0.28 && cx < size * 0.72 && cy > size * 0.16 && cy < size * 0.84;
        if(inSheet) {
          pixel = 0xFFFFFFFF;
          int row = (int)((cy - size * 0.16) / (size * 0.68) * 8);
          bool ruled = row >= 2 && row <= 6 && cx > size * 0.34 && cx < size * 0.66 &&
                       (int)((cy - size * 0.16) / (size * 0.68) * 16) % 2 == 1;
          if(ruled) pixel = 0xFF9DB6D6;
        }
      }
      out.push_back(pixel);
    }
  }
}

} // namespace

std::atomic<int> ORVPlatform::openerWaitMs{1500};

void ORVPlatform::startup() {
  setenv("LANG", "ro_RO.UTF-8", 1);
  // A closed peer is an error of that one call, never a reason to end the program.
  signal(SIGPIPE, SIG_IGN);
  ORVThread::runDetached([] { ORVDateTime::syncNetworkClock(); });
  curl_global_init(CURL_GLOBAL_ALL);
}

void ORVPlatform::cleanup() {
  curl_global_cleanup();
}

void ORVPlatform::initApp() {}

ORVString ORVPlatform::errorText(int errorNumber, const ORVString& prefix) {
  char buf[1024] = {0};
  // The GNU strerror_r may return a static text instead of filling the buffer.
  const char *z = strerror_r(errorNumber, buf, sizeof buf);
  std::string system(z ? z : "");
  if(system.size() > 1023) system.resize(1023);
  // The user reads Romanian; the system's own text stays as the technical detail.
  const char *zSentence = romanianErrorText(errorNumber);
  return prefix + ORVString(std::string(zSentence ? zSentence : "Eroare a sistemului") + " (" + system + ")");
}

int ORVPlatform::lastError() {
  return errno;
}

int ORVPlatform::errorNumber() {
  return errno;
}

ORVString ORVPlatform::homeDir() {
  FX::FXString home = FX::FXSystem::getUserDirectory(FX::FXString(""));
  return ORVString(std::string(home.text(), (size_t)home.length()));
}

ORVString ORVPlatform::documentsDir() {
  std::string home = bytesOf(homeDir());
  std::string documents = documentsFromUserDirs(home);
  if(documents.empty()) {
    const char *z = getenv("XDG_DOCUMENTS_DIR");
    if(z && *z) documents = z;
  }
  if(documents.empty() && pathKind(ORVString(home + "/Documents")) == 1) documents = home + "/Documents";
  if(documents.empty()) documents = home;
  while(documents.size() > 1 && documents.back() == '/')
    documents.pop_back();
  return ORVString(documents);
}

int ORVPlatform::pathKind(const ORVString& path) {
  struct stat st;
  if(stat(path.text(), &st) != 0) return 0;
  return (st.st_mode & S_IFMT) == S_IFDIR ? 1 : -1;
}

bool ORVPlatform::makePath(const ORVString& path, FolderMode mode) {
  std::string p = bytesOf(path);
  if(!p.empty() && p[0] != '/') {
    // A relative path names a folder under the working folder, not under the root.
    char *zCwd = getcwd(nullptr, 0);
    if(!zCwd) return false;
    p = std::string(zCwd) + "/" + p;
    free(zCwd);
  }
  mode_t bits = mode == FolderMode::Private ? 0700 : 0755;
  std::string running;
  size_t start = 0;
  while(start <= p.size()) {
    size_t end = p.find('/', start);
    if(end == std::string::npos) end = p.size();
    if(end > start) {
      running += "/" + p.substr(start, end - start);
      struct stat st;
      if(stat(running.c_str(), &st) != 0 && mkdir(running.c_str(), bits) != 0 && errno != EEXIST) return false;
    }
    start = end + 1;
  }
  return true;
}

ORVString ORVPlatform::cacheDir() {
  const char *zCache = getenv("XDG_CACHE_HOME");
  // A relative XDG path is to be ignored, as the base-directory rules say.
  std::string base = zCache && zCache[0] == '/' ? std::string(zCache) : bytesOf(homeDir()) + "/.cache";
  std::string dir = base + "/orvanta";
  if(!makePath(ORVString(base)) || (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)) return ORVString();
  // An existing folder of ours may predate this rule: it holds pages read from peers.
  chmod(dir.c_str(), 0700);
  return ORVString(dir);
}

bool ORVPlatform::writePrivateFile(const ORVString& path, const ORVString& bytes, int maxBytes, ORVString *pError) {
  const int fd = ::open(path.text(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if(fd < 0) {
    if(pError) *pError = errorText(errno, ORVString("Fișierul ") + path + " nu poate fi scris: ");
    return false;
  }
  bool ok = fchmod(fd, 0600) == 0;
  const char *p = bytes.text();
  size_t left = size_t(std::min(bytes.length(), std::max(maxBytes, 0)));
  while(ok && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if(n < 0 && errno == EINTR) continue;
    if(n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= size_t(n);
  }
  const int err = errno;
  if(::close(fd) != 0 && ok) ok = false;
  if(!ok && pError) *pError = errorText(err, ORVString("Fișierul ") + path + " nu poate fi scris: ");
  return ok;
}

bool ORVPlatform::isAbsolutePath(const ORVString& path) {
  return path.length() > 0 && path.text()[0] == '/';
}

std::vector<ORVString> ORVPlatform::printers() {
  std::vector<ORVString> names;
  cups_dest_t *pDests = nullptr;
  int nDests = cupsGetDests(&pDests);
  for(int i = 0; i < nDests; i++)
    names.push_back(ORVString(pDests[i].name));
  cupsFreeDests(nDests, pDests);
  return names;
}

int ORVPlatform::screenWidth() {
  FX::FXApp *pApp = FX::FXApp::instance();
  return pApp && pApp->getRootWindow() ? pApp->getRootWindow()->getWidth() : 0;
}

int ORVPlatform::screenHeight() {
  FX::FXApp *pApp = FX::FXApp::instance();
  return pApp && pApp->getRootWindow() ? pApp->getRootWindow()->getHeight() : 0;
}

void ORVPlatform::setWindowIcon(FX::FXTopWindow *pWindow) {
  if(!pWindow || !pWindow->id()) return;
  Display *pDisplay = (Display *)pWindow->getApp()->getDisplay();
  if(!pDisplay) return;
  std::vector<unsigned long> data;
  data.reserve(17392);
  for(int size : {16, 22, 32, 48, 64, 96})
    appendIcon(data, size);
  Atom netWmIcon = XInternAtom(pDisplay, "_NET_WM_ICON", False);
  Atom cardinal = XInternAtom(pDisplay, "CARDINAL", False);
  // Format 32 data travels as an array of long, one value per element (Xlib's rule).
  XChangeProperty(pDisplay, (Window)pWindow->id(), netWmIcon, cardinal, 32, PropModeReplace,
                  (const unsigned char *)data.data(), (int)data.size());
  XFlush(pDisplay);
}

ORVString ORVPlatform::defaultFontFace() {
  std::string family;
  if(FcInit()) {
    FcPattern *pPattern = FcNameParse((const FcChar8 *)"sans-serif");
    if(pPattern) {
      FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
      FcDefaultSubstitute(pPattern);
      FcResult result = FcResultNoMatch;
      FcPattern *pMatch = FcFontMatch(nullptr, pPattern, &result);
      FcChar8 *zFamily = nullptr;
      if(pMatch && FcPatternGetString(pMatch, FC_FAMILY, 0, &zFamily) == FcResultMatch && zFamily)
        family = (const char *)zFamily;
      if(pMatch) FcPatternDestroy(pMatch);
      FcPatternDestroy(pPattern);
    }
  }
  return ORVString(family.empty() ? std::string("Helvetica") : family);
}

ORVString ORVPlatform::machine() {
  struct utsname u;
  if(uname(&u) != 0) return ORVString();
  return ORVString(u.machine);
}

bool ORVPlatform::openDir(const ORVString& path, ORVString *pError) {
  if(pathKind(path) != 1) {
    return fail(pError, "Folderul \"" + path + "\" nu există.",
                "Error: The specified path does not exist or is not a directory.");
  }
  return startOpener(bytesOf(path), pError);
}

bool ORVPlatform::openUrl(const ORVString& url, ORVString *pError) {
  std::string u = bytesOf(url);
  std::string scheme = u.substr(0, u.find(':') == std::string::npos ? 0 : u.find(':') + 1);
  for(char& c : scheme)
    c = (char)tolower((unsigned char)c);
  if(scheme != "http:" && scheme != "https:") {
    return fail(pError, "Se deschid doar adrese web (http: sau https:): \"" + url + "\".",
                "Error: only http: and https: addresses are opened.");
  }
  return startOpener(u, pError);
}

bool ORVPlatform::openPdf(const ORVString& path, ORVString *pError) {
  if(pathKind(path) != -1) {
    return fail(pError, "Fişierul \"" + path + "\" nu există.", "Error: The specified file does not exist.");
  }
  return startOpener(bytesOf(path), pError);
}

void alert(const ORVString& message, const ORVString& informative) {
  syslog(LOG_USER | LOG_ERR, "%s: %s", message.text(), informative.text());
  FX::FXApp *pApp = FX::FXApp::instance();
  bool haveDisplay =
      pApp && pApp->isInitialized() && pApp->getDisplay() && pApp->getRootWindow() && pApp->getRootWindow()->id();
  if(haveDisplay) {
    const char *zBody = informative.length() > 0 ? informative.text() : message.text();
    FX::FXMessageBox::error(pApp, FX::MBOX_OK, message.text(), "%s", zBody);
    return;
  }
  if(informative.length() > 0)
    fprintf(stderr, "%s\n%s\n", message.text(), informative.text());
  else
    fprintf(stderr, "%s\n", message.text());
}
