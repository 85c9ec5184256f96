// The console's JavaScript engine on SpiderMonkey 102. `std` and `os` are plain globals
// holding a small subset of the usual functions (output, environment, reading a file, the
// working folder, a folder listing, sleeping, the clock); none of them starts a process.
// A watchdog thread asks the context to interrupt a script that outlives its time budget,
// and the interrupt callback then ends it with an uncatchable stop.
#include "app/ORVJsEngine.h"

// GCC 12 takes the rooting of a JS::Rooted on the context's stack list for a dangling
// pointer; the list is unlinked again in the Rooted's destructor.
#pragma GCC diagnostic ignored "-Wdangling-pointer"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <js/Array.h>
#include <js/CharacterEncoding.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/Exception.h>
#include <js/GlobalObject.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/Object.h>
#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>
#include <js/Realm.h>
#include <js/SourceText.h>
#include <js/String.h>
#include <jsapi.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The global class with the default global hooks; each engine's global object is made from it.
const JSClass kGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

// JS_Init belongs to the process and runs once, before the first context; JS_ShutDown
// runs at exit, when every engine is gone.
void initOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if(!JS_Init()) {
      fprintf(stderr, "JS_Init failed\n");
      abort();
    }
    // The engine's own static locks must be released before the library's destructors run.
    std::atexit([] { JS_ShutDown(); });
  });
}

// The constructor stores the owning engine as the context's private data, so native functions and
// the interrupt callback reach it through cx.
ORVJsEngine *engineOf(JSContext *cx) {
  return static_cast<ORVJsEngine *>(JS_GetContextPrivate(cx));
}

// toString swallows conversion errors, so a failing argument becomes an empty string instead of a
// failed call.
std::string toStdString(JSContext *cx, JS::HandleValue value) {
  ORVString s = engineOf(cx)->toString(value);
  return std::string(s.text(), (size_t)s.length());
}

// The explicit length keeps embedded NUL bytes. False means the engine could not allocate the
// string, and callers return that false unchanged.
bool setString(JSContext *cx, JS::MutableHandleValue out, const std::string& text) {
  JSString *s = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text.data(), text.size()));
  if(!s) return false;
  out.setString(s);
  return true;
}

// The interrupt callback: false ends the running script without a catchable exception.
bool onInterrupt(JSContext *cx) {
  // True lets the script go on; the answer is false only after requestStop() has set the flag.
  ORVJsEngine *engine = engineOf(cx);
  return !(engine && engine->stopRequested());
}

// --- the program's globals ---------------------------------------------------------------

bool jsPrint(JSContext *cx, unsigned argc, JS::Value *vp) {
  // print joins its arguments with no separator and adds one newline, so print("a", 1) sends
  // "a1\n" as Print.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string text;
  for(unsigned i = 0; i < args.length(); i++)
    text += toStdString(cx, args[i]);
  text += "\n";
  engineOf(cx)->emit(ORVJsEngine::Print, ORVString(text));
  args.rval().setUndefined();
  return true;
}

// localtime_r is the reentrant form of localtime and uses the local time zone.
bool localTime(struct tm *pTm) {
  time_t now = time(nullptr);
  return localtime_r(&now, pTm) != nullptr;
}

bool jsDate(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  struct tm t = {};
  localTime(&t);
  char buf[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return setString(cx, args.rval(), buf);
}

bool jsTime(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  struct tm t = {};
  localTime(&t);
  char buf[32];
  snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return setString(cx, args.rval(), buf);
}

// Unlike print, console.log separates its arguments with a space and writes to the process's
// standard output, not to the console window.
bool jsConsoleLog(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string text;
  for(unsigned i = 0; i < args.length(); i++) {
    if(i) text += " ";
    text += toStdString(cx, args[i]);
  }
  text += "\n";
  fwrite(text.data(), 1, text.size(), stdout);
  fflush(stdout);
  args.rval().setUndefined();
  return true;
}

// --- std -----------------------------------------------------------------------------------

bool jsStdPuts(JSContext *cx, unsigned argc, JS::Value *vp) {
  // puts writes each argument as it is, with no separator and no newline added.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  for(unsigned i = 0; i < args.length(); i++) {
    std::string s = toStdString(cx, args[i]);
    fwrite(s.data(), 1, s.size(), stdout);
  }
  fflush(stdout);
  args.rval().setUndefined();
  return true;
}

// printf with the C conversions d i u o x X c e E f F g G s and %%; each takes the next
// argument, converted to a number or a string as the conversion needs.
bool jsStdPrintf(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Without a format the output is empty and the call returns 0.
  std::string format = args.length() > 0 ? toStdString(cx, args[0]) : std::string();
  std::string out;
  unsigned next = 1;
  for(size_t i = 0; i < format.size(); i++) {
    if(format[i] != '%') {
      out += format[i];
      continue;
    }
    // start keeps the index of '%', so the directive carries the flags, width and precision.
    size_t start = i++;
    while(i < format.size() && strchr("-+ #0", format[i]))
      i++;
    // Only digits and '.' count as width and precision. A '*' is taken as the conversion
    // character, reaches the default case and is copied back as written.
    while(i < format.size() && (isdigit((unsigned char)format[i]) || format[i] == '.'))
      i++;
    // A format that ends inside a directive is copied as it is: for "50%", start is 2, i reaches 3
    // at the end, and "%" is appended.
    if(i >= format.size()) {
      out += format.substr(start);
      break;
    }
    char conv = format[i];
    std::string directive = format.substr(start, i - start);
    // "%%" consumes no argument.
    if(conv == '%') {
      out += '%';
      continue;
    }
    // A missing argument is undefined, so %s prints "undefined".
    JS::RootedValue arg(cx, next < args.length() ? args[next] : JS::UndefinedValue());
    // next advances only for the listed conversions; an unknown letter leaves the same argument
    // for the next directive.
    if(strchr("diuoxXceEfFgGs", conv)) next++;
    char buf[512];
    double number = 0;
    // ToNumber can throw, for example from an object's valueOf, and the false return passes that
    // exception on to the script.
    if(conv != 's' && !JS::ToNumber(cx, arg, &number)) return false;
    switch(conv) {
      case 'd':
      case 'i':
        // The "ll" modifier matches the value truncated to long long: "%5d" with 3.7 becomes
        // "%5lld" with 3, giving "    3".
        snprintf(buf, sizeof buf, (directive + "lld").c_str(), (long long)number);
        out += buf;
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        // Going through long long first gives negative numbers their two's-complement form, so -1
        // with %x prints ffffffffffffffff.
        snprintf(buf, sizeof buf, (directive + "ll" + conv).c_str(), (unsigned long long)(long long)number);
        out += buf;
        break;
      case 'c':
        snprintf(buf, sizeof buf, (directive + "c").c_str(), (int)number);
        out += buf;
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
        // The floating conversions get the double unchanged.
        snprintf(buf, sizeof buf, (directive + conv).c_str(), number);
        out += buf;
        break;
      case 's': {
        std::string s = toStdString(cx, arg);
        std::string widthSpec = directive + "s";
        // The string is measured first so that text longer than the 512-byte buf is not cut. The
        // buffer has one extra byte for the NUL, which resize then drops.
        int n = snprintf(nullptr, 0, widthSpec.c_str(), s.c_str());
        std::string formatted((size_t)std::max(n, 0) + 1, '\0');
        snprintf(formatted.data(), formatted.size(), widthSpec.c_str(), s.c_str());
        formatted.resize((size_t)std::max(n, 0));
        out += formatted;
        break;
      }
      default:
        // Reached only by a conversion letter outside the list; the directive is copied back as
        // written.
        out += directive + conv;
    }
  }
  fwrite(out.data(), 1, out.size(), stdout);
  fflush(stdout);
  // Like C's printf, the result is the number of bytes written.
  args.rval().setInt32((int32_t)out.size());
  return true;
}

bool jsStdGetenv(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string name = args.length() > 0 ? toStdString(cx, args[0]) : std::string();
  // An absent variable gives undefined rather than an empty string.
  const char *zValue = getenv(name.c_str());
  if(!zValue) {
    args.rval().setUndefined();
    return true;
  }
  return setString(cx, args.rval(), zValue);
}

bool jsStdLoadFile(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string path = args.length() > 0 ? toStdString(cx, args[0]) : std::string();
  bool ok = false;
  // A file that cannot be read gives null instead of an exception.
  ORVString text = ORVString::readFile(ORVString(path), &ok);
  if(!ok) {
    args.rval().setNull();
    return true;
  }
  return setString(cx, args.rval(), std::string(text.text(), (size_t)text.length()));
}

// --- os ------------------------------------------------------------------------------------

// [value, errno] as the usual os functions answer.
bool setPair(JSContext *cx, JS::MutableHandleValue out, JS::HandleValue value, int error) {
  // Element 0 holds the value and element 1 holds errno, or 0 on success.
  JS::RootedObject pair(cx, JS::NewArrayObject(cx, 2));
  if(!pair) return false;
  if(!JS_SetElement(cx, pair, 0, value) || !JS_SetElement(cx, pair, 1, error)) return false;
  out.setObject(*pair);
  return true;
}

bool jsOsGetcwd(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  char buf[4096];
  JS::RootedValue path(cx);
  int error = 0;
  // On failure, such as a path longer than buf, the result is ["", errno].
  if(getcwd(buf, sizeof buf)) {
    if(!setString(cx, &path, buf)) return false;
  }
  else {
    error = errno;
    if(!setString(cx, &path, "")) return false;
  }
  return setPair(cx, args.rval(), path, error);
}

bool jsOsReaddir(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Without an argument the current folder is listed. Entries come in readdir's order, and "." and
  // ".." are not filtered out.
  std::string path = args.length() > 0 ? toStdString(cx, args[0]) : std::string(".");
  JS::RootedObject names(cx, JS::NewArrayObject(cx, 0));
  if(!names) return false;
  int error = 0;
  DIR *pDir = opendir(path.c_str());
  if(!pDir) {
    error = errno;
  }
  else {
    uint32_t n = 0;
    JS::RootedValue name(cx);
    while(struct dirent *pEntry = readdir(pDir)) {
      // On an engine failure the folder is closed before the pending exception propagates.
      if(!setString(cx, &name, pEntry->d_name) || !JS_SetElement(cx, names, n++, name)) {
        closedir(pDir);
        return false;
      }
    }
    closedir(pDir);
  }
  JS::RootedValue list(cx, JS::ObjectValue(*names));
  return setPair(cx, args.rval(), list, error);
}

// Sleeps in short steps so that a stop request ends the script during the sleep too.
bool jsOsSleep(JSContext *cx, unsigned argc, JS::Value *vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  double ms = 0;
  if(args.length() > 0 && !JS::ToNumber(cx, args[0], &ms)) return false;
  using Clock = std::chrono::steady_clock;
  // A negative or zero ms does not sleep at all; the double duration keeps fractions of a
  // millisecond.
  Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double, std::milli>(ms > 0 ? ms : 0));
  while(Clock::now() < until) {
    if(engineOf(cx)->stopRequested()) return false;
    Clock::duration left = until - Clock::now();
    // Each step lasts at most 10 ms, so a stop is seen within about that time. Returning false
    // with no exception pending ends the script the same way onInterrupt does.
    std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(10)));
  }
  args.rval().setUndefined();
  return true;
}

bool jsOsNow(JSContext *cx, unsigned argc, JS::Value *vp) {
  (void)cx;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The steady clock's epoch is unspecified, so now() is useful only as a difference between two
  // calls.
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  args.rval().setDouble(std::chrono::duration<double, std::milli>(since).count());
  return true;
}

// The middle number is each function's declared length (its expected argument count).
const JSFunctionSpec kGlobalFunctions[] = {JS_FN("print", jsPrint, 1, 0), JS_FN("date", jsDate, 0, 0),
                                           JS_FN("time", jsTime, 0, 0), JS_FS_END};
const JSFunctionSpec kConsoleFunctions[] = {JS_FN("log", jsConsoleLog, 1, 0), JS_FS_END};
const JSFunctionSpec kStdFunctions[] = {JS_FN("puts", jsStdPuts, 1, 0), JS_FN("printf", jsStdPrintf, 1, 0),
                                        JS_FN("getenv", jsStdGetenv, 1, 0), JS_FN("loadFile", jsStdLoadFile, 1, 0),
                                        JS_FS_END};
const JSFunctionSpec kOsFunctions[] = {JS_FN("getcwd", jsOsGetcwd, 0, 0), JS_FN("readdir", jsOsReaddir, 1, 0),
                                       JS_FN("sleep", jsOsSleep, 1, 0), JS_FN("now", jsOsNow, 0, 0), JS_FS_END};

// Defines global.name as a new plain object holding `functions`.
JSObject *defineNamespace(JSContext *cx, JS::HandleObject global, const char *zName, const JSFunctionSpec *functions) {
  // The Rooted keeps the new object alive through the define calls, which can trigger garbage
  // collection.
  JS::RootedObject object(cx, JS_NewPlainObject(cx));
  if(!object || !JS_DefineFunctions(cx, object, functions)) return nullptr;
  if(!JS_DefineProperty(cx, global, zName, object, JSPROP_ENUMERATE)) return nullptr;
  return object;
}

} // namespace

struct ORVJsEngine::Impl {
  JSContext *cx = nullptr;
  std::unique_ptr<JS::PersistentRootedObject> global;
};

ORVJsEngine::ORVJsEngine() : m_impl(std::make_unique<Impl>()) {
  initOnce();
  // Without a context the engine cannot work at all, so a failure aborts.
  JSContext *cx = JS_NewContext(JS::DefaultHeapMaxBytes);
  if(!cx || !JS::InitSelfHostedCode(cx)) {
    fprintf(stderr, "ORVJsEngine: cannot create the JavaScript context\n");
    abort();
  }
  m_impl->cx = cx;
  // Stored before any script runs, so native functions and onInterrupt always find this engine.
  JS_SetContextPrivate(cx, this);
  JS_AddInterruptCallback(cx, onInterrupt);

  JS::RealmOptions options;
  m_impl->global = std::make_unique<JS::PersistentRootedObject>(
      cx, JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
  // The persistent root keeps the global alive between evals; this local Rooted supplies the
  // handles the calls below need.
  JS::RootedObject global(cx, *m_impl->global);
  bool ok = global != nullptr;
  if(ok) {
    // The standard classes and the program's globals must be defined inside the global's realm.
    JSAutoRealm realm(cx, global);
    // window is the global itself, so window.x and x name the same variable.
    ok = JS::InitRealmStandardClasses(cx) && JS_DefineFunctions(cx, global, kGlobalFunctions) &&
         JS_DefineProperty(cx, global, "window", global, JSPROP_ENUMERATE) &&
         defineNamespace(cx, global, "console", kConsoleFunctions) && defineNamespace(cx, global, "std", kStdFunctions);
    // Each step runs only if all earlier ones succeeded; any failure aborts instead of leaving an
    // engine with missing globals.
    JS::RootedObject os(cx, ok ? defineNamespace(cx, global, "os", kOsFunctions) : nullptr);
    JS::RootedObject scriptArgs(cx, JS::NewArrayObject(cx, 0));
    JS::RootedValue platform(cx);
    // os.platform is always "linux" and scriptArgs is always an empty array.
    ok = ok && os && scriptArgs && setString(cx, &platform, "linux") &&
         JS_DefineProperty(cx, os, "platform", platform, JSPROP_ENUMERATE) &&
         JS_DefineProperty(cx, global, "scriptArgs", scriptArgs, JSPROP_ENUMERATE);
  }
  if(!ok) {
    fprintf(stderr, "ORVJsEngine: cannot create the JavaScript globals\n");
    abort();
  }
  fprintf(stderr, "this=%p\n", (void *)this);
}

ORVJsEngine::~ORVJsEngine() {
  // The persistent root belongs to the context, so it is released before the context is destroyed.
  m_impl->global.reset();
  JS_DestroyContext(m_impl->cx);
  m_impl->cx = nullptr;
  output = nullptr;
}

JSContext *ORVJsEngine::context() const {
  return m_impl->cx;
}

void ORVJsEngine::emit(int kind, const ORVString& text) {
  if(output) {
    output(kind, text);
    return;
  }
  fwrite(text.text(), 1, (size_t)text.length(), stdout);
  fputc('\n', stdout);
  fflush(stdout);
}

void ORVJsEngine::requestStop() {
  // Outside eval the call does nothing, so a late request cannot stop the next script.
  if(!m_running.load()) return;
  m_stop.store(true);
  // This only sets a flag; the engine calls onInterrupt at its next check, and that returns false.
  JS_RequestInterruptCallback(m_impl->cx);
}

ORVString ORVJsEngine::toString(JS::HandleValue value) {
  JSContext *cx = m_impl->cx;
  // ToString can run script code such as a toString method, so it may throw. The exception is
  // cleared and an empty string returned, so callers like print never fail on it.
  JS::RootedString s(cx, JS::ToString(cx, value));
  if(!s) {
    JS_ClearPendingException(cx);
    return ORVString();
  }
  JS::UniqueChars utf8 = JS_EncodeStringToUTF8(cx, s);
  if(!utf8) {
    JS_ClearPendingException(cx);
    return ORVString();
  }
  return ORVString(utf8.get());
}

void ORVJsEngine::eval(const ORVString& script, const ORVString& fileName) {
  JSContext *cx = m_impl->cx;
  JS::RootedObject global(cx, *m_impl->global);
  JSAutoRealm realm(cx, global);

  // The flags are reset for each run, so a stop aimed at an earlier script does not affect this
  // one. m_running is set before the watchdog starts because requestStop ignores calls while it is
  // false.
  m_stop.store(false);
  m_timedOut.store(false);
  m_running.store(true);

  // The watchdog: wakes when the script ends, or stops it when the budget runs out.
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::thread watchdog;
  // A budget of zero or less starts no watchdog, so the script may run without limit.
  if(m_timeBudget.count() > 0) {
    watchdog = std::thread([&] {
      std::unique_lock<std::mutex> lock(mutex);
      // wait_for returns false only when the budget ran out with done still false. With 10000 ms
      // and a 12-second script, the watchdog sets m_timedOut and requests a stop after 10 s.
      if(!finished.wait_for(lock, m_timeBudget, [&] { return done; })) {
        m_timedOut.store(true);
        requestStop();
      }
    });
  }

  JS::CompileOptions options(cx);
  // The file name is what stack traces and error reports show.
  options.setFileAndLine(fileName.text(), 1);
  JS::SourceText<mozilla::Utf8Unit> source;
  JS::RootedValue result(cx);
  // A borrowed source needs the text to outlive the evaluation; script is held for the whole call.
  bool ok = source.init(cx, script.text(), (size_t)script.length(), JS::SourceOwnership::Borrowed) &&
            JS::Evaluate(cx, options, source, &result);

  {
    // Setting done under the mutex keeps the watchdog from missing the wake-up between testing its
    // predicate and waiting.
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  finished.notify_one();
  // The watchdog is joined before m_running is cleared, so a stop it requested still counts for
  // this run and is cleared by the exchange below.
  if(watchdog.joinable()) watchdog.join();
  m_running.store(false);
  // The exchange clears the flag for the next run and remembers whether this run was stopped,
  // which picks the message below.
  bool stopped = m_stop.exchange(false);
  if(ok) return;

  if(!JS_IsExceptionPending(cx)) {
    // An uncatchable end: our stop, or the engine out of memory.
    if(m_timedOut.load())
      emit(Error, ORVString::formatted("Scriptul a fost oprit: a depășit limita de timp de %lld ms.",
                                       (long long)m_timeBudget.count()));
    else if(stopped)
      emit(Error, "Scriptul a fost oprit.");
    else
      emit(Error, "Scriptul a fost oprit: memorie insuficientă.");
    return;
  }

  JS::RootedValue exception(cx);
  JS_GetPendingException(cx, &exception);
  JS_ClearPendingException(cx);
  bool isError = false;
  // Error objects, subclasses like TypeError included, are reported with their message and stack.
  // Any other thrown value, such as throw 42, becomes "Unhandled exception: 42".
  if(exception.isObject()) {
    JS::RootedObject object(cx, &exception.toObject());
    js::ESClass cls = js::ESClass::Other;
    isError = JS::GetBuiltinClass(cx, object, &cls) && cls == js::ESClass::Error;
  }
  ORVString report;
  if(!isError) report.append("Unhandled exception: ");
  report.append(toString(exception));
  if(isError) {
    JS::RootedObject object(cx, &exception.toObject());
    JS::RootedValue stack(cx);
    // A throwing stack getter is cleared so the report is still sent; stack then stays undefined
    // and prints as "undefined".
    if(!JS_GetProperty(cx, object, "stack", &stack)) JS_ClearPendingException(cx);
    report.append("\n");
    report.append(toString(stack));
  }
  emit(Error, report);
}
