#pragma once
// Background jobs: a slow part on a thread of its own, the completion on the GUI thread.

#include <climits>
#include <exception>
#include <functional>

/// Runs jobs on detached threads and their completion on the GUI thread, through one
/// process-wide receiver made by the first dispatch.
class ORVDispatcher {
public:
  /// A job: `run` on its own thread, then `finish` on the GUI thread, then deleted.
  class WorkerBase {
  public:
    virtual ~WorkerBase() = default;
    /// The slow part (worker thread); must not touch windows or the main database.
    virtual void run() = 0;
    /// The completion (GUI thread); `error()` tells whether `run` failed.
    virtual void finish() = 0;
    /// The exception that escaped `run`, or null when it ended normally.
    std::exception_ptr error() const { return m_error; }

  private:
    friend class ORVDispatcher;
    std::exception_ptr m_error; // caught on the worker thread, read on the GUI thread
  };

  /// The result a done function gets when the work function threw (its exception is
  /// then available from the job's `error()`).
  static constexpr int JobFailed = INT_MIN;

  /// A job over data of type T: `work` fills the data and returns a result code,
  /// `done` gets that result and the data. Both must be set before dispatching.
  template<typename T> class Worker : public WorkerBase {
  public:
    std::function<int(T&)> work;       // worker thread
    std::function<void(int, T&)> done; // GUI thread
    int result = JobFailed;            // the work function's result
    T data{};                          // everything run and finish share

    /// Stores the work function's result.
    void run() override { result = work(data); }
    /// Calls the done function with the result (JobFailed when work threw) and the data.
    void finish() override { done(error() ? JobFailed : result, data); }
  };

  /// Takes ownership of `job` (made with new), starts it on a new detached thread and
  /// returns at once. Call on the GUI thread, with the FOX application constructed.
  /// Throws std::system_error ("thread constructor failed") when no thread can start.
  static void dispatch(WorkerBase *job);

private:
  ORVDispatcher() = delete;
  class Priv;
  static Priv *s_receiver; // made on the GUI thread by the first dispatch, never freed
  static void threadMain(WorkerBase *job);
};
