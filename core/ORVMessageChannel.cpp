// Worker-to-GUI message hand-over for FOX 1.6, which has no FXMessageChannel. Records sit
// in a locked queue; a pipe only wakes the event loop, so messages of any size travel
// whole, one wake-up byte may stand for several records, and a full pipe never blocks
// a worker (the reader drains the whole queue on each wake-up).
#include "core/ORVMessageChannel.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

FXDEFMAP(ORVMessageChannel)
ORVMessageChannelMap[] = {
    FXMAPFUNC(FX::SEL_IO_READ, ORVMessageChannel::ID_IO_READ, ORVMessageChannel::onIORead),
};

FXIMPLEMENT(ORVMessageChannel, FX::FXObject, ORVMessageChannelMap, ARRAYNUMBER(ORVMessageChannelMap))

// Opens the pipe (both ends non-blocking, closed on exec) and registers its read end.
ORVMessageChannel::ORVMessageChannel(FX::FXApp *app) : m_pApp(app) {
  if(pipe2(m_aFd, O_CLOEXEC | O_NONBLOCK) != 0) {
    m_aFd[0] = m_aFd[1] = -1;
    return;
  }
  m_pApp->addInput(m_aFd[0], FX::INPUT_READ, this, ID_IO_READ);
}

// Removes the input and closes both ends; undelivered records are dropped.
ORVMessageChannel::~ORVMessageChannel() {
  if(m_aFd[0] >= 0) {
    m_pApp->removeInput(m_aFd[0], FX::INPUT_READ);
    close(m_aFd[0]);
    close(m_aFd[1]);
  }
}

// Queues the record first, then writes one wake-up byte. A full pipe (EAGAIN) already
// holds a wake-up that will drain this record too.
bool ORVMessageChannel::message(FX::FXObject *tgt, FX::FXSelector sel, const void *data, FX::FXint size) {
  if(m_aFd[1] < 0) return false;
  Record rec{tgt, sel, {}};
  if(data && size > 0) rec.aData.assign(static_cast<const char *>(data), static_cast<const char *>(data) + size);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(rec));
  }
  const char wake = 1;
  for(;;) {
    ssize_t n = write(m_aFd[1], &wake, 1);
    if(n == 1 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) return true;
    if(n < 0 && errno == EINTR) continue;
    return false;
  }
}

// GUI thread: empties the pipe, then delivers the queued records one by one in posting
// order. A record is taken out of the queue before its handler runs, so a handler may
// post further messages (they are delivered in this same pass).
long ORVMessageChannel::onIORead(FX::FXObject *, FX::FXSelector, void *) {
  char aBuf[256];
  while(read(m_aFd[0], aBuf, sizeof aBuf) > 0) {
  }
  for(;;) {
    Record rec;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if(m_queue.empty()) break;
      rec = std::move(m_queue.front());
      m_queue.pop_front();
    }
    if(!rec.pTarget) continue;
    try {
      rec.pTarget->handle(this, rec.sel, rec.aData.empty() ? nullptr : rec.aData.data());
    }
    catch(...) {
      // The exception goes on to the application's guard; wake the loop again so that
      // the records still queued are not stranded without a wake-up byte.
      const char wake = 1;
      if(write(m_aFd[1], &wake, 1) < 0) {
      }
      throw;
    }
  }
  return 1;
}
