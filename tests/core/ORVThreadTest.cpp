// Detached and joinable threads, and the mutex wrapper.
#include "core/ORVThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

TEST(ORVThread, RunDetachedRunsTheFunctionOnAnotherThread) {
  std::atomic<int> done{0};
  std::atomic<bool> otherThread{false};
  std::thread::id caller = std::this_thread::get_id();
  for(int i = 0; i < 20; i++)
    ORVThread::runDetached([&] {
      if(std::this_thread::get_id() != caller) otherThread = true;
      done++;
    });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Polls for up to five seconds for all twenty runs to finish.
  while(done.load() < 20 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(done.load(), 20);
  EXPECT_TRUE(otherThread.load());
}

TEST(ORVThread, JoinWaitsForAJoinableThread) {
  ORVThread thread;
  int value = 0;
  thread.body = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    value = 42;
  };
  // Detached::No leaves the thread joinable, so join blocks until the body has set value.
  thread.start(ORVThread::Detached::No);
  EXPECT_FALSE(thread.isDetached());
  thread.join();
  EXPECT_EQ(value, 42);
  thread.join(); // a second join does nothing
}

TEST(ORVThread, AnExceptionInTheBodyDoesNotEndTheProgram) {
  std::atomic<bool> reached{false};
  ORVThread thread;
  thread.body = [&] {
    reached = true;
    throw std::runtime_error("boom");
  };
  // The thrown message is expected on stderr, while join still returns normally.
  testing::internal::CaptureStderr();
  thread.start(ORVThread::Detached::No);
  thread.join();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(reached.load());
  EXPECT_NE(err.find("boom"), std::string::npos);
}

TEST(ORVMutex, TryLockFailsWhileAnotherThreadHoldsIt) {
  ORVMutex mutex;
  EXPECT_TRUE(mutex.tryLock());
  bool otherGot = true;
  // Tried from another thread, so the lock held by this thread must be refused.
  std::thread([&] { otherGot = mutex.tryLock(); }).join();
  EXPECT_FALSE(otherGot);
  mutex.unlock();
  std::thread([&] {
    otherGot = mutex.tryLock();
    // Unlocks on the thread that took the lock.
    if(otherGot) mutex.unlock();
  }).join();
  EXPECT_TRUE(otherGot);
  mutex.lock();
  mutex.unlock();
}
