// The worker-to-GUI channel: messages from other threads arrive on the GUI thread,
// each once, in posting order, with their own copy of the data (also beyond the
// size a pipe writes in one piece).
#include "core/ORVMessageChannel.h"
#include "tests/support/TestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records every message it gets.
class Sink : public FX::FXObject {
public:
  std::vector<std::pair<FX::FXuint, std::string>> got; // (message id, data as text)
  std::thread::id guiThread;
  long onDefault(FX::FXObject *, FX::FXSelector sel, void *ptr) override {
    EXPECT_EQ(std::this_thread::get_id(), guiThread);
    EXPECT_EQ(FXSELTYPE(sel), FX::SEL_COMMAND);
    got.emplace_back(FXSELID(sel), ptr ? std::string(static_cast<const char *>(ptr)) : std::string("<null>"));
    return 1;
  }
};

class ORVMessageChannelGui : public orvtest::DisplayTest {};

} // namespace

TEST_F(ORVMessageChannelGui, DeliversEveryMessageInOrderWithItsOwnData) {
  static int argc = 1;
  static char arg0[] = "ORVMessageChannelGuiTest";
  static char *argv[] = {arg0, nullptr};
  FX::FXApp app("ORVMessageChannelGuiTest", "Orvanta");
  app.init(argc, argv);
  app.create();
  Sink sink;
  sink.guiThread = std::this_thread::get_id();
  const std::string big(100000, 'z'); // far beyond PIPE_BUF
  {
    ORVMessageChannel channel(&app);
    std::thread worker([&] {
      std::string text;
      for(int i = 0; i < 300; i++) {
        text = "mesaj " + std::to_string(i);
        channel.message(&sink, FXSEL(FX::SEL_COMMAND, i), text.c_str(), (FX::FXint)text.size() + 1);
        text.assign("overwritten"); // the channel must have copied the bytes
      }
      channel.message(&sink, FXSEL(FX::SEL_COMMAND, 300), big.c_str(), (FX::FXint)big.size() + 1);
      channel.message(&sink, FXSEL(FX::SEL_COMMAND, 301));
    });
    worker.join(); // everything is queued before the loop runs: nothing may be merged
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while(sink.got.size() < 302 && std::chrono::steady_clock::now() < deadline)
      if(!app.runOneEvent(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(sink.got.size(), 302u);
  for(int i = 0; i < 300; i++) {
    EXPECT_EQ(sink.got[i].first, (FX::FXuint)i);
    EXPECT_EQ(sink.got[i].second, "mesaj " + std::to_string(i));
  }
  EXPECT_EQ(sink.got[300].second, big);
  EXPECT_EQ(sink.got[301].second, "<null>");
}
