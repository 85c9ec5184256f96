#pragma once
// The console's JavaScript engine: one SpiderMonkey context and global with the program's
// own globals, run on the calling thread, with a time budget that stops a runaway script.

#include "core/ORVString.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <js/TypeDecls.h>
#include <memory>

/// One JavaScript context with the globals `print`, `window`, `date`, `time`, `console`,
/// `scriptArgs` and the `std`/`os` subset (nothing in them starts a process). At most one
/// engine exists per thread at a time, and it is used only from the thread that made it.
class ORVJsEngine {
public:
  /// What `output` reports.
  enum Kind {
    Print = 0, // a print() call's text
    Error = 1  // an uncaught exception, or the notice that a script was stopped
  };
  /// How long one eval may run by default before it is stopped.
  static constexpr std::chrono::milliseconds kDefaultTimeBudget{10000};

  /// Receives every print() text and every error report; empty means standard output.
  std::function<void(int kind, const ORVString& text)> output;

  /// Creates the context and its global with the program's globals.
  ORVJsEngine();
  /// Frees the global, then the context, then the output callback.
  ~ORVJsEngine();
  ORVJsEngine(const ORVJsEngine&) = delete;
  ORVJsEngine& operator=(const ORVJsEngine&) = delete;

  /// Runs `script` as a global script named `fileName`; the result is discarded and an
  /// uncaught exception goes to `output` as Error. Stopped after the time budget.
  void eval(const ORVString& script, const ORVString& fileName);
  /// The value as JavaScript's String() gives it; empty when the conversion throws.
  ORVString toString(JS::HandleValue value);

  /// Sets the longest time one eval may run; zero or less means no limit.
  void setTimeBudget(std::chrono::milliseconds budget) { m_timeBudget = budget; }
  /// The time one eval may run.
  std::chrono::milliseconds timeBudget() const { return m_timeBudget; }
  /// Stops the running script at its next check; callable from any thread.
  void requestStop();
  /// True while eval runs.
  bool isRunning() const { return m_running.load(); }
  /// The context, for native functions of the engine.
  JSContext *context() const;

  /// Sends a text to `output`, or to standard output when no callback is set.
  void emit(int kind, const ORVString& text);
  /// True when a stop was asked for the script that is running now.
  bool stopRequested() const { return m_stop.load(); }

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::chrono::milliseconds m_timeBudget = kDefaultTimeBudget;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_timedOut{false};
};
