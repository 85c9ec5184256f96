// The news thread. It asks the service for the feed after the counter it last accepted,
// keeps an accepted feed for the banner under g_feedMutex, and waits between requests in
// slices of at most 100 ms so that the stop flag ends it at once. The service address is
// a setting without default: while it is unset the thread is not started and asks nothing.
// Every wait comes from `timing`, which tests shorten.
#include "app/ORVAdvFetcher.h"

#include "core/ORVHttpClient.h"
#include "core/ORVVersion.h"
#include "db/ORVSettings.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

std::atomic<unsigned char> g_stopFetcher{0};
FX::FXMutex g_feedMutex;
FX::FXString g_feedText;
int g_feedNew = 0;
FX::FXString g_bannerText;
FX::FXString g_bannerLink;
int g_bannerIndex = 0;

ORVAdvFetcher::Timing ORVAdvFetcher::timing;

namespace {

std::mutex g_urlMutex;
ORVString g_serviceUrl; // scheme, host and port of the news service; empty: not configured

bool stopped() {
  return g_stopFetcher.load() != 0;
}

// Waits `ms` milliseconds in slices of at most `sliceMs`, ending early on the stop flag.
void pause(int ms, int sliceMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  while(!stopped()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if(left <= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, sliceMs)));
  }
}

} // namespace

void ORVAdvFetcher::resetTiming() {
  timing.startDelayMs = 1000;
  timing.feedWaitMs = 3600000;
  timing.retryWaitMs = 600000;
}

void ORVAdvFetcher::setServiceUrl(const ORVString& url) {
  std::lock_guard<std::mutex> lock(g_urlMutex);
  g_serviceUrl = url;
  g_serviceUrl.trim();
  while(g_serviceUrl.endsWith("/"))
    g_serviceUrl.truncate(g_serviceUrl.length() - 1);
}

ORVString ORVAdvFetcher::serviceUrl() {
  std::lock_guard<std::mutex> lock(g_urlMutex);
  return g_serviceUrl;
}

ORVString ORVAdvFetcher::configuredServiceUrl() {
  return ORVSettings::read("Servicii", "stiri", ORVString()).trim();
}

ORVString ORVAdvFetcher::requestPath(int counter) {
  return ORVString::formatted("/stiri/%d", counter);
}

bool ORVAdvFetcher::isFeed(const ORVString& reply) {
  return reply.length() >= 8 && reply.left(8) == ORVString(kSignature);
}

ORVAdvFetcher::~ORVAdvFetcher() {
  if(running()) {
    g_stopFetcher.exchange(1);
    join();
  }
}

bool ORVAdvFetcher::startIfConfigured(FX::FXWindow *mainWindow) {
  if(!mainWindow || !mainWindow->shown() || id() != 0) return false;
  if(serviceUrl().length() == 0) setServiceUrl(configuredServiceUrl());
  if(serviceUrl().length() == 0) return false;
  return start() != FALSE;
}

FX::FXint ORVAdvFetcher::run() {
  pause(timing.startDelayMs, 10);
  const ORVString base = serviceUrl();
  if(stopped() || base.length() == 0) return 0;
  ORVHttpClient client(base);
  client.userAgent = ORVString::formatted("%s/%s", ORV_PRODUCT, ORV_VERSION);
  int counter = 0;
  while(!stopped()) {
    ORVString reply;
    try {
      reply = client.get(requestPath(counter));
    }
    catch(...) {
      reply = ORVString(); // a failed request is retried later; nothing is shown
    }
    if(isFeed(reply)) {
      {
        FX::FXMutexLock lock(g_feedMutex);
        g_feedText.assign(reply.text(), reply.length());
        g_feedNew = 1;
        counter = reply.section('\n', 0, 1).section('+', 2, 1).toInt();
      }
      pause(timing.feedWaitMs, 100);
    }
    else if(reply.startsWith("UPDATED"))
      pause(timing.feedWaitMs, 100);
    else
      pause(timing.retryWaitMs, 100);
  }
  return 0;
}
