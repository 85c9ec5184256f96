// Start-up time of the built program: from the start of the process to the map of its main
// window, on a first start (the database is created) and on a database of 100,000
// invoices, next to the bare process start of `orvanta --version` as the reference. Needs
// an X display (run it under Xvfb); the map is seen on a connection of our own.
#include "bench/ORVBenchMain.h"
#include "tests/support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string binary() {
  return orvtest::binaryDir() + "/app/orvanta";
}

pid_t spawn(const std::string& home, const std::vector<std::string>& args) {
  std::vector<std::string> env;
  for(char **p = environ; *p; ++p) {
    if(strncmp(*p, "HOME=", 5) != 0 && strncmp(*p, "ORVANTA_", 8) != 0) env.emplace_back(*p);
  }
  env.push_back("HOME=" + home);
  env.push_back("ORVANTA_TIME_SERVER=");
  std::vector<std::string> argv{binary()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char *> cArgv, cEnv;
  for(auto& a : argv)
    cArgv.push_back(a.data());
  cArgv.push_back(nullptr);
  for(auto& e : env)
    cEnv.push_back(e.data());
  cEnv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if(posix_spawn(&pid, cArgv[0], &actions, nullptr, cArgv.data(), cEnv.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Seconds from the start of the program on `dbdir` to the map of its main window; the
// program is then closed with SIGTERM. Negative when it did not show within 60 s.
double timeToMainWindow(Display *display, const std::string& home, const std::string& dbdir) {
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);
  Clock::time_point start = Clock::now();
  pid_t pid = spawn(home, {"--dbdir", dbdir});
  double seconds = -1;
  while(pid > 0 && Clock::now() - start < std::chrono::seconds(60)) {
    if(!XPending(display)) {
      usleep(500);
      continue;
    }
    XEvent ev;
    XNextEvent(display, &ev);
    if(ev.type != MapNotify) continue;
    char *zName = nullptr;
    bool main = XFetchName(display, ev.xmap.window, &zName) && zName && strncmp(zName, "Orvanta v", 9) == 0;
    if(zName) XFree(zName);
    if(main) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
  }
  XSelectInput(display, root, NoEventMask);
  if(pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return seconds;
}

Display *openDisplay(benchmark::State& state) {
  Display *display = getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
  if(!display) state.SkipWithError("no X display: run under Xvfb");
  return display;
}

// The reference: the process start and command line alone.
void BM_VersionOnly(benchmark::State& state) {
  orvtest::TempDir home;
  for(auto _ : state) {
    Clock::time_point start = Clock::now();
    pid_t pid = spawn(home.path(), {"--version"});
    waitpid(pid, nullptr, 0);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

void BM_FirstStartToShownWindow(benchmark::State& state) {
  Display *display = openDisplay(state);
  if(!display) return;
  orvtest::TempDir home, dir;
  int n = 0;
  for(auto _ : state) {
    double seconds = timeToMainWindow(display, home.path(), dir.file("db" + std::to_string(n++)));
    if(seconds < 0) {
      state.SkipWithError("the main window did not show");
      break;
    }
    state.SetIterationTime(seconds);
  }
  XCloseDisplay(display);
}

void BM_StartWith100000InvoicesToShownWindow(benchmark::State& state) {
  Display *display = openDisplay(state);
  if(!display) return;
  orvtest::TempDir home, dir;
  const std::string dbdir = dir.file("db");
  if(timeToMainWindow(display, home.path(), dbdir) < 0) {
    state.SkipWithError("the main window did not show");
    XCloseDisplay(display);
    return;
  }
  orvtest::CommandResult filled = orvtest::run(
      {"sqlite3", dbdir + "/orvanta.db",
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
       "INSERT INTO facturi (serie, nr, data, benef_den, val, tva, tot, produse) "
       "SELECT 'ORV', i, date('2020-01-01', '+' || (i % 2000) || ' days'), 'Client ' || (i % 500), 100, 19, 119, '' "
       "FROM n"});
  if(filled.status != 0) state.SkipWithError(("sqlite3: " + filled.err).c_str());
  for(auto _ : state) {
    double seconds = timeToMainWindow(display, home.path(), dbdir);
    if(seconds < 0) {
      state.SkipWithError("the main window did not show");
      break;
    }
    state.SetIterationTime(seconds);
  }
  XCloseDisplay(display);
}

} // namespace

BENCHMARK(BM_VersionOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstStartToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartWith100000InvoicesToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

ORV_BENCHMARK_MAIN({"BM_FirstStartToShownWindow", "BM_VersionOnly"},
                   {"BM_StartWith100000InvoicesToShownWindow", "BM_VersionOnly"})
