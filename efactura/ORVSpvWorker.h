#pragma once
// The background renewal of the e-Factura access token: one pass per start. When the stored
// access token expires within 30 days, the maker's token service is asked for a new pair with
// the refresh token, the new access token is tried against the maker's check address, and the
// new pair replaces the old one. The pass runs on its own thread over its own connection.

#include "core/ORVString.h"
#include "db/dbi.h"

#include <atomic>
#include <cstdint>
#include <future>

/// One renewal pass per start; stop() ends it at its next check point and waits for it.
class ORVSpvWorker {
public:
  /// A token expiring within this many seconds is renewed (30 days).
  static constexpr int64_t kRenewWithinSeconds = 2592000;
  /// The query value of the check request.
  static constexpr const char *kCheckName = "TEST NEW ACCESS TOKEN";

  /// The maker's token service as the settings give it; every field is needed.
  struct Service {
    ORVString renewUrl;  // POST of the refresh token
    ORVString checkUrl;  // GET with the new access token
    ORVString userAgent; // the program's own User-Agent towards the renewal address
    /// Whether all three are set.
    bool complete() const { return renewUrl.length() && checkUrl.length() && userAgent.length(); }
  };

  /// Idle: no task, no connection data.
  ORVSpvWorker() = default;
  /// Stops and waits for a running pass.
  ~ORVSpvWorker();
  ORVSpvWorker(const ORVSpvWorker&) = delete;
  ORVSpvWorker& operator=(const ORVSpvWorker&) = delete;

  /// Ends and waits for a previous pass, then starts one over a connection of its own from
  /// `dsn`. With an incomplete `service` nothing starts; the first such start of the process
  /// says so on standard error, naming `whereToSet`.
  void start(const dbi::DSN& dsn, const Service& service, const ORVString& whereToSet = ORVString());
  /// Clears the running flag and waits for the pass; at once when none runs. A request under
  /// way is not cut short: the HTTP time limit bounds the wait, and nothing is written after.
  void stop();
  /// Waits until the pass has ended by itself; at once when none runs.
  void wait();
  /// True between start and stop.
  bool isRunning() const { return m_running.load(); }

private:
  // The pass itself, on the task's thread; always 0.
  int run();
  void renew(dbi::Connection& connection, const ORVString& token);

  std::atomic<bool> m_running{false}; // the pass may go on
  std::future<int> m_task;            // the pass under way or finished
  dbi::DSN m_dsn;                     // written only while no pass runs
  Service m_service;                  // idem
};
