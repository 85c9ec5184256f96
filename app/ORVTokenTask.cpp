// The token renewal task behind the application object. Until the e-Factura service layer
// provides its worker, the task only records whether it runs, so that start-up, restore and
// shutdown already drive it in the order they must.
#include "app/ORVTokenTask.h"

namespace {

// FIXME: the e-Factura token renewal worker replaces this once the service layer exists.
class IdleTokenTask : public ORVTokenTask {
public:
  void start() override { m_running = true; }
  void stop() override { m_running = false; }
  bool isRunning() const override { return m_running; }

private:
  bool m_running = false; // between start and stop
};

} // namespace

ORVTokenTask::~ORVTokenTask() = default;

std::unique_ptr<ORVTokenTask> ORVTokenTask::make() {
  return std::make_unique<IdleTokenTask>();
}
