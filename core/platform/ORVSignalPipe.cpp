// Signals reach the program through a self-pipe: the handler does nothing but write(2) one
// byte, which is async-signal-safe, and the toolkit's input watch hands the byte to the
// target on the GUI thread, where closing a window and showing a box are allowed.
#include "core/platform/ORVSignalPipe.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

FXDEFMAP(ORVSignalPipe)
ORVSignalPipeMap[] = {
    FXMAPFUNC(FX::SEL_IO_READ, ORVSignalPipe::ID_IO_READ, ORVSignalPipe::onIORead),
};

FXIMPLEMENT(ORVSignalPipe, FX::FXObject, ORVSignalPipeMap, ARRAYNUMBER(ORVSignalPipeMap))

namespace {

// The write end the handler uses; -1 while no pipe is open.
std::atomic<int> g_signalWriteFd{-1};

extern "C" void onSignal(int signo) {
  int savedErrno = errno;
  int fd = g_signalWriteFd.load();
  if(fd >= 0) {
    unsigned char byte = (unsigned char)signo;
    // A full pipe already holds a byte that wakes the loop; nothing else to do here.
    ssize_t n = write(fd, &byte, 1);
    (void)n;
  }
  errno = savedErrno;
}

} // namespace

ORVSignalPipe::ORVSignalPipe(FX::FXApp *app, FX::FXObject *target, FX::FXSelector selector)
    : m_pApp(app), m_pTarget(target), m_selector(selector) {
  if(pipe2(m_aFd, O_CLOEXEC | O_NONBLOCK) != 0) {
    m_aFd[0] = m_aFd[1] = -1;
    return;
  }
  g_signalWriteFd.store(m_aFd[1]);
  m_pApp->addInput(m_aFd[0], FX::INPUT_READ, this, ID_IO_READ);
}

void ORVSignalPipe::watch(std::initializer_list<int> signals) {
  if(m_aFd[1] < 0) return;
  for(int signo : signals) {
    if(m_nWatched >= (int)(sizeof m_aWatched / sizeof m_aWatched[0])) break;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if(sigaction(signo, &action, nullptr) == 0) m_aWatched[m_nWatched++] = signo;
  }
}

ORVSignalPipe::~ORVSignalPipe() {
  for(int i = 0; i < m_nWatched; i++)
    signal(m_aWatched[i], SIG_DFL);
  g_signalWriteFd.store(-1);
  if(m_aFd[0] >= 0) {
    m_pApp->removeInput(m_aFd[0], FX::INPUT_READ);
    close(m_aFd[0]);
    close(m_aFd[1]);
  }
}

// Takes one signal byte per call and sends its message. The toolkit calls again while the
// pipe holds more, and nothing of this object is touched after the message: its target
// may close the window that owns this object.
long ORVSignalPipe::onIORead(FX::FXObject *, FX::FXSelector, void *) {
  unsigned char byte = 0;
  ssize_t n;
  do {
    n = read(m_aFd[0], &byte, 1);
  } while(n < 0 && errno == EINTR);
  if(n != 1 || !m_pTarget) return 1;
  FX::FXObject *pTarget = m_pTarget;
  pTarget->tryHandle(this, FXSEL(FX::SEL_SIGNAL, m_selector), (void *)(FX::FXival)byte);
  return 1;
}
