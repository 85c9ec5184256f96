// Background jobs on detached threads, completed on the GUI thread. The worker hands its
// job's address to one process-wide receiver through an ORVMessageChannel, which orders
// run's writes before finish's reads. An exception escaping run is caught on the worker
// thread and kept in the job for finish, so a failing job never ends the process.
#include "core/ORVDispatcher.h"

#include "core/ORVMessageChannel.h"

#include <fx.h>

#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

// The GUI-side receiver: every message it gets (it has no map) reaches onDefault.
class ORVDispatcher::Priv : public FX::FXObject {
public:
  ORVMessageChannel *pChannel; // never destroyed, like the receiver itself

  explicit Priv(FX::FXApp *app) : pChannel(new ORVMessageChannel(app)) {}

  // Completes one job: reads its address from the data, runs finish, deletes it (also
  // when finish throws; the exception goes on to the application's guard).
  long onDefault(FX::FXObject *, FX::FXSelector, void *ptr) override {
    if(!ptr) return 0;
    WorkerBase *raw = nullptr;
    memcpy(&raw, ptr, sizeof raw);
    std::unique_ptr<WorkerBase> job(raw);
    job->finish();
    return 1;
  }
};

ORVDispatcher::Priv *ORVDispatcher::s_receiver = nullptr;

void ORVDispatcher::dispatch(WorkerBase *job) {
  std::unique_ptr<WorkerBase> owned(job);
  if(!s_receiver) s_receiver = new Priv(FX::FXApp::instance());
  try {
    std::thread worker(threadMain, owned.get());
    owned.release();
    worker.detach();
  }
  catch(const std::system_error& e) {
    throw std::system_error(e.code(), "thread constructor failed");
  }
}

void ORVDispatcher::threadMain(WorkerBase *job) {
  try {
    job->run();
  }
  catch(...) {
    job->m_error = std::current_exception();
  }
  s_receiver->pChannel->message(s_receiver, FXSEL(FX::SEL_COMMAND, 0), &job, sizeof job);
}
