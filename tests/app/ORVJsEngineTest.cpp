// The console's engine without a window: what print() and uncaught exceptions report, the
// program's globals, the std/os subset, and the stop of a runaway script.
#include "app/ORVJsEngine.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <regex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// An engine whose output is collected as (kind, text) pairs.
class JsEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The engine is a member, so it exists before SetUp runs, and the callback is in place before
    // any evaluation. Each report is kept as its kind and its text in order of arrival.
    engine.output = [this](int kind, const ORVString& text) { outputs.emplace_back(kind, text.text()); };
  }
  // Evaluates and returns what it reported, all texts of one kind joined.
  std::string run(const char *zScript, int kind = ORVJsEngine::Print) {
    // Clearing first makes each call return only what this one evaluation reported. Tests that
    // read `outputs` directly therefore see only the last script.
    outputs.clear();
    // The name passed here is what stack frames show, as in "f@<console>:1" below.
    engine.eval(zScript, "<console>");
    std::string joined;
    // Texts of other kinds are dropped, and texts of this kind are joined without a separator. Two
    // prints of 'a' and 'b' give "a\nb\n".
    for(auto& o : outputs)
      if(o.first == kind) joined += o.second;
    return joined;
  }
  ORVJsEngine engine;
  std::vector<std::pair<int, std::string>> outputs;
};

} // namespace

TEST_F(JsEngineTest, PrintJoinsItsArgumentsWithoutSeparator) {
  struct Row {
    const char *script, *printed;
  };
  // print adds one newline after its last argument, so even an empty call gives "\n". Arrays join
  // with commas, and a plain object gives its default string.
  const Row rows[] = {
      {"print(1,'a',true)", "1atrue\n"},
      {"print()", "\n"},
      {"print(null, undefined, [1,2], {})", "nullundefined1,2[object Object]\n"},
      {"print('ş ț ă î â Ș Ț')", "ş ț ă î â Ș Ț\n"},
      {"print(0.1+0.2)", "0.30000000000000004\n"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.script);
    EXPECT_EQ(run(r.script), r.printed);
    // Each script runs a second time, only to check that it reported nothing of the Error kind.
    EXPECT_EQ(run(r.script, ORVJsEngine::Error), "");
  }
}

TEST_F(JsEngineTest, ResultsOfExpressionsAreNotShown) {
  run("1+1");
  // A bare expression calls the output callback not even once.
  EXPECT_TRUE(outputs.empty());
}

TEST_F(JsEngineTest, UncaughtExceptionsAreReported) {
  // A thrown primitive is turned into text after the prefix. If the value's toString throws in
  // turn, the text after the prefix is empty instead of the report failing.
  EXPECT_EQ(run("throw 42", ORVJsEngine::Error), "Unhandled exception: 42");
  EXPECT_EQ(run("throw 'boom'", ORVJsEngine::Error), "Unhandled exception: boom");
  EXPECT_EQ(run("throw {toString(){throw 1}}", ORVJsEngine::Error), "Unhandled exception: ");

  // An Error object: its text, a line break and its stack (the frames name the file).
  std::string report = run("function f(){ return null.x; }\nf()", ORVJsEngine::Error);
  // rfind(x, 0) == 0 tests for a prefix. An Error object is reported by its own "Name: message"
  // text, without the "Unhandled exception" prefix.
  EXPECT_EQ(report.rfind("TypeError: ", 0), 0u) << report;
  EXPECT_EQ(report.find("Unhandled exception"), std::string::npos);
  ASSERT_NE(report.find('\n'), std::string::npos);
  // A frame holds the function name, '@', the file name given to eval and the line.
  EXPECT_NE(report.find("f@<console>:1"), std::string::npos) << report;

  // A syntax error is reported the same way, and the engine stays usable.
  EXPECT_EQ(run("if(", ORVJsEngine::Error).rfind("SyntaxError: ", 0), 0u);
  EXPECT_EQ(run("print('still here')"), "still here\n");
}

TEST_F(JsEngineTest, VariablesSurviveBetweenEvaluations) {
  // Globals declared in one evaluation stay in the engine's global object for later ones.
  run("var counter = 41; function bump(){ return ++counter; }");
  EXPECT_EQ(run("print(bump())"), "42\n");
  // The global object is reachable as `window`, and print is one of its properties.
  EXPECT_EQ(run("print(window.counter, typeof window.print)"), "42function\n");
}

TEST_F(JsEngineTest, DateAndTimeComeFromTheLocalClock) {
  std::string date = run("print(date())");
  std::string clock = run("print(time())");
  EXPECT_TRUE(std::regex_match(date, std::regex("\\d{4}-\\d{2}-\\d{2}\n"))) << date;
  EXPECT_TRUE(std::regex_match(clock, std::regex("\\d{2}:\\d{2}:\\d{2}\n"))) << clock;
  time_t now = time(nullptr);
  struct tm t;
  localtime_r(&now, &t);
  // "YYYY-MM-DD\n" plus its terminator takes 12 of these 16 bytes.
  char expected[16];
  strftime(expected, sizeof expected, "%Y-%m-%d\n", &t);
  EXPECT_EQ(date, expected);
}

TEST_F(JsEngineTest, StdAndOsOfferTheirSubsetAndNothingThatStartsAProcess) {
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("a.txt"), "conţinut\n");
  orvtest::writeFile(dir.file("b.txt"), "");
  // The last argument 1 overwrites any value already set.
  setenv("ORV_JS_TEST_VALUE", "valoare", 1);

  EXPECT_EQ(run("print(std.getenv('ORV_JS_TEST_VALUE'), typeof std.getenv('ORV_JS_NO_SUCH'))"), "valoareundefined\n");
  // The file's text already ends in a newline, and print adds a second one.
  EXPECT_EQ(run(("print(std.loadFile('" + dir.file("a.txt") + "'))").c_str()), "conţinut\n\n");
  EXPECT_EQ(run(("print(std.loadFile('" + dir.file("nu-exista") + "'))").c_str()), "null\n");
  // os.readdir returns [names, error code], with "." and ".." among the names. The names are
  // sorted because directory order is not fixed, and the code is 0 on success.
  EXPECT_EQ(run(("var r = os.readdir('" + dir.path() + "'); print(r[0].sort().join(','), ' ', r[1])").c_str()),
            ".,..,a.txt,b.txt 0\n");
  // For a missing directory the name list is empty and the error code is positive.
  EXPECT_EQ(run("var r = os.readdir('/nu/exista'); print(r[0].length, ' ', r[1] > 0)"), "0 true\n");
  EXPECT_EQ(run("var c = os.getcwd(); print(c[0].length > 0, c[1])"), "true0\n");
  EXPECT_EQ(run("print(os.platform)"), "linux\n");
  // The elapsed time is compared with 29 rather than 30, which leaves one unit of slack in the
  // unit os.sleep takes.
  EXPECT_EQ(run("var t = os.now(); os.sleep(30); print(os.now() - t >= 29)"), "true\n");
  EXPECT_EQ(run("print(typeof os.exec, typeof std.popen, typeof os.system, typeof std.system)"),
            "undefinedundefinedundefinedundefined\n");
}

TEST(ORVJsEngine, StdConsoleAndUnsetOutputWriteToStandardOutput) {
  // Standard output goes to a file for the length of the scripts.
  orvtest::TempDir dir;
  // Flushing before the redirection keeps earlier buffered output out of the file.
  fflush(stdout);
  // The duplicate keeps the original standard output, so it can be restored afterwards.
  int saved = dup(STDOUT_FILENO);
  int fd = open(dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  dup2(fd, STDOUT_FILENO);
  // After dup2, descriptor 1 refers to the file, so `fd` itself is no longer needed.
  close(fd);
  {
    ORVJsEngine engine; // no output callback
    // The format gives " 3.14", "ab  ", "007" and "ff". std.puts joins its arguments without a
    // newline ("a1"), and console.log separates them with a space ("x 2"). The uncaught 7 goes to
    // the same output.
    engine.eval("std.puts('a', 1); std.printf('|%5.2f|%-4s|%03d|%x|%%|\\n', 3.14159, 'ab', 7, 255);"
                "console.log('x', 2); print('p'); throw 7",
                "t");
  }
  // This flush pushes the engine's buffered stdio text into the file before descriptor 1 is
  // restored.
  fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_EQ(orvtest::readFile(dir.file("out")), "a1| 3.14|ab  |007|ff|%|\nx 2\np\n\nUnhandled exception: 7\n");
}

TEST_F(JsEngineTest, ARunawayScriptIsStoppedAndTheEngineStaysUsable) {
  engine.setTimeBudget(std::chrono::milliseconds(200));
  struct Row {
    const char *script;
  };
  // The second row catches inside the loop, and the third spends its time sleeping. A stop must
  // end both, well under the 3 s checked below.
  const Row rows[] = {
      {"while(true){}"},
      {"for(;;){ try { while(true){} } catch(e) {} }"}, // a stop cannot be caught
      {"while(true){ os.sleep(1000); }"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.script);
    auto start = std::chrono::steady_clock::now();
    std::string report = run(r.script, ORVJsEngine::Error);
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The message names the budget in milliseconds, here 200.
    EXPECT_EQ(report, "Scriptul a fost oprit: a depășit limita de timp de 200 ms.");
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    EXPECT_FALSE(engine.isRunning());
  }
  // After the stops, a short script still runs to its end: 0 + 1 + … + 999 = 499500.
  EXPECT_EQ(run("var n = 0; for(var i = 0; i < 1000; i++) n += i; print(n)"), "499500\n");
}
