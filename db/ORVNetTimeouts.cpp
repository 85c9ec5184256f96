// The two network SQL waits and their test override. Atomics, since the connection layer's
// driver runs on a worker thread while the engine runs on the GUI thread.
#include "db/ORVNetTimeouts.h"

#include <atomic>

namespace ORVNetTimeouts {

namespace {
std::atomic<int> s_engineMs{EngineWaitMs};
std::atomic<int> s_dbiMs{DbiWaitMs};
} // namespace

/// The engine's wait in milliseconds.
int engineWaitMs() {
  return s_engineMs.load(std::memory_order_relaxed);
}

/// The driver's wait in milliseconds.
int dbiWaitMs() {
  return s_dbiMs.load(std::memory_order_relaxed);
}

/// Replaces both waits; 0 or less restores the built-in value.
void overrideForTests(int engineMs, int dbiMs) {
  s_engineMs.store(engineMs > 0 ? engineMs : EngineWaitMs, std::memory_order_relaxed);
  s_dbiMs.store(dbiMs > 0 ? dbiMs : DbiWaitMs, std::memory_order_relaxed);
}

} // namespace ORVNetTimeouts
