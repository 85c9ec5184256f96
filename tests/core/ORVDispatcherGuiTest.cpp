// Background jobs against a real FOX application: completions run on the GUI thread,
// in the order the jobs end, and a failing job reaches its completion instead of
// ending the process.
#include "core/ORVDispatcher.h"
#include "tests/support/TestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

FX::FXApp *g_app = nullptr;
std::thread::id g_guiThread;

class ORVDispatcherGui : public orvtest::DisplayTest {
protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if(IsSkipped()) return;
    if(!g_app) {
      static int argc = 1;
      static char arg0[] = "ORVDispatcherGuiTest";
      static char *argv[] = {arg0, nullptr};
      g_app = new FX::FXApp("ORVDispatcherGuiTest", "Orvanta");
      g_app->init(argc, argv);
      g_app->create();
      g_guiThread = std::this_thread::get_id();
    }
  }
  // Runs the event loop until `done` holds, at most five seconds.
  template<typename F> bool runUntil(F done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while(!done()) {
      if(std::chrono::steady_clock::now() > deadline) return false;
      if(!g_app->runOneEvent(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

// A job whose run waits for its release flag, so the test decides the order of ending.
struct GatedJob : ORVDispatcher::WorkerBase {
  std::atomic<bool> *pRelease;
  std::vector<std::string> *pOrder;
  std::string name;
  bool *pDeletedOnGui;
  std::thread::id runThread;
  void run() override {
    runThread = std::this_thread::get_id();
    while(!pRelease->load())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void finish() override {
    EXPECT_EQ(std::this_thread::get_id(), g_guiThread);
    EXPECT_NE(runThread, g_guiThread);
    pOrder->push_back(name);
  }
  ~GatedJob() override { *pDeletedOnGui = std::this_thread::get_id() == g_guiThread; }
};

} // namespace

TEST_F(ORVDispatcherGui, FinishesRunOnTheGuiThreadInTheOrderJobsEnd) {
  std::atomic<bool> releaseFirst{false}, releaseSecond{false}, releaseThird{false};
  std::vector<std::string> order;
  bool deleted[3] = {false, false, false};
  const char *names[3] = {"first", "second", "third"};
  std::atomic<bool> *gates[3] = {&releaseFirst, &releaseSecond, &releaseThird};
  for(int i = 0; i < 3; i++) {
    auto *job = new GatedJob;
    job->pRelease = gates[i];
    job->pOrder = &order;
    job->name = names[i];
    job->pDeletedOnGui = &deleted[i];
    ORVDispatcher::dispatch(job);
  }
  // End them in the order second, third, first; each completion must come before the
  // next job is released, so the order seen is the order of ending.
  for(std::atomic<bool> *gate : {&releaseSecond, &releaseThird, &releaseFirst}) {
    size_t before = order.size();
    gate->store(true);
    ASSERT_TRUE(runUntil([&] { return order.size() > before; }));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"second", "third", "first"}));
  for(bool d : deleted)
    EXPECT_TRUE(d); // each job deleted after finish, on the GUI thread
}

TEST_F(ORVDispatcherGui, DoneFunctionGetsTheWorkResultAndData) {
  bool called = false;
  auto *job = new ORVDispatcher::Worker<std::string>;
  job->work = [](std::string& data) {
    data = "din fir";
    return 7;
  };
  job->done = [&](int result, std::string& data) {
    EXPECT_EQ(result, 7);
    EXPECT_EQ(data, "din fir");
    EXPECT_EQ(std::this_thread::get_id(), g_guiThread);
    called = true;
  };
  ORVDispatcher::dispatch(job);
  ASSERT_TRUE(runUntil([&] { return called; }));
}

TEST_F(ORVDispatcherGui, ExceptionOfAJobIsHandedToItsCompletion) {
  bool called = false;
  std::string what;
  auto *job = new ORVDispatcher::Worker<std::string>;
  job->work = [](std::string&) -> int { throw std::runtime_error("serverul nu răspunde"); };
  job->done = [&, job](int result, std::string&) {
    EXPECT_EQ(result, ORVDispatcher::JobFailed);
    try {
      std::rethrow_exception(job->error());
    }
    catch(const std::runtime_error& e) {
      what = e.what();
    }
    called = true;
  };
  ORVDispatcher::dispatch(job);
  ASSERT_TRUE(runUntil([&] { return called; }));
  EXPECT_EQ(what, "serverul nu răspunde");
}

TEST_F(ORVDispatcherGui, ManyJobsAllComplete) {
  const int n = 50;
  int finished = 0;
  for(int i = 0; i < n; i++) {
    auto *job = new ORVDispatcher::Worker<std::string>;
    job->work = [i](std::string& data) {
      data = std::to_string(i);
      return i;
    };
    job->done = [&finished](int result, std::string& data) {
      EXPECT_EQ(std::to_string(result), data);
      finished++;
    };
    ORVDispatcher::dispatch(job);
  }
  ASSERT_TRUE(runUntil([&] { return finished == n; }));
}
