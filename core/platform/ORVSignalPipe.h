#pragma once
// Process signals delivered through the event loop: the handler only writes the signal's
// number to a pipe, and the toolkit reads it as input on the GUI thread.

#include <fx.h>

#include <initializer_list>

/// Turns the signals it watches into (SEL_SIGNAL, selector) messages to one target, sent
/// from the event loop with the signal number as data; one object per process.
class ORVSignalPipe : public FX::FXObject {
  FXDECLARE(ORVSignalPipe)
private:
  FX::FXApp *m_pApp = nullptr;       // the event loop that reads the pipe
  FX::FXObject *m_pTarget = nullptr; // receiver of the messages
  FX::FXSelector m_selector = 0;     // message id sent with SEL_SIGNAL
  int m_aFd[2] = {-1, -1};           // read end, write end
  int m_aWatched[16] = {};           // the signals whose handlers were installed
  int m_nWatched = 0;                // how many of them

protected:
  ORVSignalPipe() {}

private:
  ORVSignalPipe(const ORVSignalPipe&) = delete;
  ORVSignalPipe& operator=(const ORVSignalPipe&) = delete;

public:
  long onIORead(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_IO_READ = 1, ID_LAST };

public:
  /// Opens the pipe on the application `app`; messages go to `target` as (SEL_SIGNAL, `selector`).
  ORVSignalPipe(FX::FXApp *app, FX::FXObject *target, FX::FXSelector selector);
  /// Installs the handler of each signal in `signals` (in that order).
  void watch(std::initializer_list<int> signals);
  /// Puts the default action back on the watched signals, then closes the pipe.
  virtual ~ORVSignalPipe();
};
