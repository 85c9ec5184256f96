#pragma once
// Hand-over of messages from worker threads to the GUI thread.

#include <fx.h>

#include <deque>
#include <mutex>
#include <vector>

/// A queue of FOX messages that any thread may post and the GUI thread delivers: a pipe
/// registered with `FXApp::addInput` wakes the event loop, which then sends each queued
/// record {target, selector, bytes} to its target. Every message is delivered once, in
/// posting order, with its own copy of the data; messages are never merged.
class ORVMessageChannel : public FX::FXObject {
  FXDECLARE(ORVMessageChannel)
private:
  struct Record {
    FX::FXObject *pTarget;   // receiver of the message
    FX::FXSelector sel;      // full selector (type and id)
    std::vector<char> aData; // private copy of the message data
  };
  FX::FXApp *m_pApp = nullptr; // application whose event loop delivers
  int m_aFd[2] = {-1, -1};     // wake-up pipe: read end, write end
  std::mutex m_mutex;          // guards m_queue
  std::deque<Record> m_queue;  // posted, not yet delivered

protected:
  ORVMessageChannel() {}

private:
  ORVMessageChannel(const ORVMessageChannel&) = delete;
  ORVMessageChannel& operator=(const ORVMessageChannel&) = delete;

public:
  long onIORead(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_IO_READ = 1, ID_LAST };

public:
  /// Creates the channel on the application `app`; call it on the GUI thread.
  explicit ORVMessageChannel(FX::FXApp *app);

  /// Queues the message `sel` with a copy of `size` bytes of `data` for `tgt`; callable
  /// from any thread. False when the channel could not be woken (no pipe).
  bool message(FX::FXObject *tgt, FX::FXSelector sel, const void *data = nullptr, FX::FXint size = 0);

  /// The application the channel belongs to.
  FX::FXApp *getApp() const { return m_pApp; }

  /// Unregisters the pipe and drops every message not yet delivered (GUI thread).
  virtual ~ORVMessageChannel();
};
