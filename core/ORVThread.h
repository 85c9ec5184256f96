#pragma once
// Small wrappers of operating-system threads and mutexes.

#include <functional>
#include <memory>

/// One operating-system thread running `body`. A detached thread must live on the heap:
/// it deletes itself when `body` returns.
class ORVThread {
public:
  /// Whether `start` makes a detached or a joinable thread.
  enum class Detached { No, Yes };

  /// The function the thread runs; set by the owner before `start`.
  std::function<void()> body;

  /// A thread object with an empty body, not yet started.
  ORVThread();
  virtual ~ORVThread();
  ORVThread(const ORVThread&) = delete;
  ORVThread& operator=(const ORVThread&) = delete;

  /// Creates the thread; a failure to create it is not reported.
  void start(Detached detached);
  /// Waits for a thread that was not detached.
  void join();
  /// True when the thread was started detached.
  bool isDetached() const;

  /// Runs `fn` on a new detached thread that frees itself when `fn` returns.
  static void runDetached(std::function<void()> fn);

private:
  struct Priv;
  static void *entry(void *pArg);
  bool launch(Detached detached);
  Priv *m_priv;
};

/// One operating-system mutex with default attributes.
class ORVMutex {
public:
  ORVMutex();
  ~ORVMutex();
  ORVMutex(const ORVMutex&) = delete;
  ORVMutex& operator=(const ORVMutex&) = delete;

  /// Waits for and takes the mutex.
  void lock();
  /// Releases the mutex.
  void unlock();
  /// Takes the mutex when it is free; true when it was taken.
  bool tryLock();

private:
  struct Priv;
  std::unique_ptr<Priv> m_priv;
};
