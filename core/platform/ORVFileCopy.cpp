// Whole-file copies for the database backup and restore. A copy is written to a temporary
// file in the target's own folder (so that rename() stays on one file system and is atomic),
// fsync'ed, renamed over the target, and the folder is synced so the new name survives a
// crash. Nothing here ever leaves half a database under the target's name.
#include "core/platform/ORVFileCopy.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string bytesOf(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

// Syncs the folder that holds `path`, so a rename or link in it reaches the disk.
void syncFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if(fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A unique name beside `path`, made by mkstemp with `mode`; returns the open descriptor.
int makeTemp(const std::string& path, const char *zTag, int mode, std::string& nameOut) {
  std::string pattern = path + zTag + "XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if(fd < 0) return -1;
  if(::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    errno = e;
    return -1;
  }
  nameOut = pattern;
  return fd;
}

int copyBytes(int in, int out) {
  char buffer[64 * 1024];
  for(;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if(n == 0) return 0;
    if(n < 0) {
      if(errno == EINTR) continue;
      return errno;
    }
    for(ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if(w < 0) {
        if(errno == EINTR) continue;
        return errno;
      }
      done += w;
    }
  }
}

} // namespace

int ORVFileCopy::copyToTemp(const ORVString& source, const ORVString& besideFile, int mode, ORVString& tempOut) {
  tempOut.clear();
  int in = ::open(source.text(), O_RDONLY | O_CLOEXEC);
  if(in < 0) return errno;
  struct stat st;
  int e = ::fstat(in, &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? EISDIR : (S_ISREG(st.st_mode) ? 0 : EINVAL));
  if(e != 0) {
    ::close(in);
    return e;
  }
  std::string temp;
  int out = makeTemp(bytesOf(besideFile), ".tmp-", mode, temp);
  if(out < 0) {
    int e = errno;
    ::close(in);
    return e;
  }
  int rc = copyBytes(in, out);
  if(rc == 0 && ::fsync(out) != 0) rc = errno;
  if(::close(out) != 0 && rc == 0) rc = errno;
  ::close(in);
  if(rc != 0) {
    ::unlink(temp.c_str());
    return rc;
  }
  tempOut = ORVString(temp);
  return 0;
}

int ORVFileCopy::copyReplacing(const ORVString& source, const ORVString& target, int mode) {
  ORVString temp;
  int rc = copyToTemp(source, target, mode, temp);
  if(rc != 0) return rc;
  rc = rename(temp, target);
  if(rc != 0) remove(temp);
  return rc;
}

int ORVFileCopy::openTemp(const ORVString& besideFile, int mode, ORVString& tempOut, int& fdOut) {
  tempOut.clear();
  std::string temp;
  fdOut = makeTemp(bytesOf(besideFile), ".tmp-", mode, temp);
  if(fdOut < 0) return errno;
  tempOut = ORVString(temp);
  return 0;
}

int ORVFileCopy::rename(const ORVString& from, const ORVString& to) {
  if(::rename(from.text(), to.text()) != 0) return errno;
  syncFolder(bytesOf(to));
  return 0;
}

int ORVFileCopy::keepAside(const ORVString& file, ORVString& keptOut) {
  keptOut.clear();
  std::string path = bytesOf(file);
  // mkstemp reserves a unique name; link() needs it free, so the reservation is given up
  // just before the link, which fails (EEXIST) rather than overwrite anything.
  std::string name;
  int fd = makeTemp(path, ".kept-", 0600, name);
  if(fd < 0) return errno;
  ::close(fd);
  ::unlink(name.c_str());
  if(::link(path.c_str(), name.c_str()) != 0) return errno;
  syncFolder(path);
  keptOut = ORVString(name);
  return 0;
}

int ORVFileCopy::createEmpty(const ORVString& path, int mode) {
  int fd = ::open(path.text(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if(fd < 0) return errno == EEXIST ? 0 : errno;
  // The process umask must not widen or narrow what was asked for.
  int rc = ::fchmod(fd, static_cast<mode_t>(mode)) != 0 ? errno : 0;
  ::close(fd);
  return rc;
}

int ORVFileCopy::narrowMode(const ORVString& path, int mode) {
  // The descriptor pins the file that was checked: no link or rename in between can make
  // the change land on another one.
  int fd = ::open(path.text(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if(fd < 0) return errno == ENOENT || errno == ELOOP ? 0 : errno;
  int rc = 0;
  struct stat st;
  if(::fstat(fd, &st) != 0)
    rc = errno;
  else if(S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
    mode_t now = st.st_mode & 07777;
    mode_t narrowed = now & static_cast<mode_t>(mode);
    if(narrowed != now && ::fchmod(fd, narrowed) != 0) rc = errno;
  }
  ::close(fd);
  return rc;
}

std::vector<ORVString> ORVFileCopy::namesIn(const ORVString& folder) {
  std::vector<ORVString> names;
  DIR *pDir = ::opendir(folder.text());
  if(!pDir) return names;
  while(dirent *pEntry = ::readdir(pDir)) {
    const char *zName = pEntry->d_name;
    if(zName[0] == '.' && (zName[1] == 0 || (zName[1] == '.' && zName[2] == 0))) continue;
    names.emplace_back(zName);
  }
  ::closedir(pDir);
  return names;
}

void ORVFileCopy::remove(const ORVString& path) {
  if(path.length() > 0) ::unlink(path.text());
}

bool ORVFileCopy::exists(const ORVString& path) {
  struct stat st;
  return ::lstat(path.text(), &st) == 0;
}

ORVString ORVFileCopy::fileName(const ORVString& path) {
  int slash = path.lastIndexOf(ORVString("/"));
  return slash < 0 ? path : path.mid(slash + 1);
}

ORVString ORVFileCopy::folderOf(const ORVString& path) {
  int slash = path.lastIndexOf(ORVString("/"));
  if(slash < 0) return ORVString(".");
  if(slash == 0) return ORVString("/");
  return path.left(slash);
}
