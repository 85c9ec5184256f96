// The token renewal task behind the application object: the e-Factura worker, handed the
// connection data of the application's database and the token service settings on the GUI
// thread, since neither may be read from the worker's thread.
#include "app/ORVTokenTask.h"

#include "db/ORVServicii.h"
#include "efactura/ORVSpvWorker.h"
#include "models/ORVDatabase.h"

namespace {

class SpvTokenTask : public ORVTokenTask {
public:
  void start() override {
    m_worker.stop();
    auto *pDatabase = dynamic_cast<ORVDatabase *>(g_database);
    if(!pDatabase) return;
    m_started = true;
    ORVSpvWorker::Service service;
    service.renewUrl = ORVServicii::read(ORVServicii::kTokenReinnoire);
    service.checkUrl = ORVServicii::read(ORVServicii::kTokenVerificare);
    service.userAgent = ORVServicii::read(ORVServicii::kUserAgent);
    const char *zMissing = !service.renewUrl.length()   ? ORVServicii::kTokenReinnoire
                           : !service.checkUrl.length() ? ORVServicii::kTokenVerificare
                                                        : ORVServicii::kUserAgent;
    m_worker.start(pDatabase->dsn, service, ORVServicii::whereToSet(zMissing));
  }
  void stop() override {
    m_started = false;
    m_worker.stop();
  }
  // Also while the settings lack an address: a restore then starts it again as it found it.
  bool isRunning() const override { return m_started; }

private:
  ORVSpvWorker m_worker;
  bool m_started = false; // between start and stop
};

} // namespace

ORVTokenTask::~ORVTokenTask() = default;

std::unique_ptr<ORVTokenTask> ORVTokenTask::make() {
  return std::make_unique<SpvTokenTask>();
}
