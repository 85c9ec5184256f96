// The one-shot GET on a worker thread: the target gets the result on the GUI thread
// from a loopback HTTPS server; a failed transfer sends no message.
#include "core/ORVAsyncHttpRequest.h"
#include "core/ORVNetConfig.h"
#include "tests/support/TestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

// Takes over each request it is told about.
class Receiver : public FX::FXObject {
public:
  std::unique_ptr<ORVAsyncHttpRequest> got;
  std::thread::id guiThread = std::this_thread::get_id();
  long onDefault(FX::FXObject *, FX::FXSelector sel, void *ptr) override {
    EXPECT_EQ(std::this_thread::get_id(), guiThread);
    EXPECT_EQ(sel, FXSEL(FX::SEL_COMMAND, ORVAsyncHttpRequest::ID_RESULT));
    ORVAsyncHttpRequest *p = nullptr;
    memcpy(&p, ptr, sizeof p);
    got.reset(p);
    return 1;
  }
};

class ORVAsyncHttpRequestGui : public orvtest::DisplayTest {};

} // namespace

TEST_F(ORVAsyncHttpRequestGui, ResultReachesTheTargetOnTheGuiThread) {
  static int argc = 1;
  static char arg0[] = "ORVAsyncHttpRequestGuiTest";
  static char *argv[] = {arg0, nullptr};
  FX::FXApp app("ORVAsyncHttpRequestGuiTest", "Orvanta");
  app.init(argc, argv);
  app.create();

  orvtest::TempDir dir;
  ASSERT_EQ(orvtest::run({standin("make-test-ca.sh"), dir.path()}).status, 0);
  orvtest::StandIn server(
      {standin("https_server.py"), "--cert", dir.file("server.pem"), "--key", dir.file("server.key")});
  ASSERT_GT(server.port(), 0);
  ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
  std::string base = "https://127.0.0.1:" + std::to_string(server.port());

  Receiver receiver;
  auto runUntil = [&](auto done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while(!done() && std::chrono::steady_clock::now() < deadline)
      if(!app.runOneEvent(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
  };

  (new ORVAsyncHttpRequest(&receiver, ORVString(base + "/status/404")))->start();
  ASSERT_TRUE(runUntil([&] { return receiver.got != nullptr; }));
  EXPECT_EQ(receiver.got->result().code, 404);
  EXPECT_EQ(receiver.got->result().body, ORVString("corp 404"));
  receiver.got.reset();

  // A body without end stops at the cap and reaches the target as a failure.
  (new ORVAsyncHttpRequest(&receiver, ORVString(base + "/endless")))->start();
  ASSERT_TRUE(runUntil([&] { return receiver.got != nullptr; }));
  EXPECT_EQ(receiver.got->result().code, 0);
  EXPECT_EQ(receiver.got->result().error.toStdString(), "Răspunsul serverului depășește 32 MiB și nu a fost citit.");
  EXPECT_LE(receiver.got->result().body.length(), ORVAsyncHttpRequest::kMaxReplyBytes);
  receiver.got.reset();

  // A refused connection still reaches the target, with the failure in the result.
  (new ORVAsyncHttpRequest(&receiver, ORVString("https://127.0.0.1:" + std::to_string(orvtest::freePort()) + "/")))
      ->start();
  ASSERT_TRUE(runUntil([&] { return receiver.got != nullptr; }));
  EXPECT_EQ(receiver.got->result().code, 0);
  EXPECT_NE(receiver.got->result().error.length(), 0);
  receiver.got.reset();
  ORVNetConfig::setExtraCaFile("");
}
