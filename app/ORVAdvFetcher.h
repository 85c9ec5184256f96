#pragma once
/********************************************************************************
 *  The news thread: polls the maker's news service, keeps the last accepted     *
 *  feed in shared memory for the banner, and ends promptly on the stop flag.    *
 ********************************************************************************/

#include "core/ORVString.h"

#include <fx.h>

#include <atomic>

/// Set to 1 (one atomic exchange) by the main window's close; ends the news thread.
extern std::atomic<unsigned char> g_stopFetcher;
/// Guards the five globals below; never held across a request or a sleep.
extern FX::FXMutex g_feedMutex;
/// The last accepted feed, the whole reply.
extern FX::FXString g_feedText;
/// 1 when the thread stored a feed that the banner has not taken yet.
extern int g_feedNew;
/// The news link's default text: empty, or the update notice.
extern FX::FXString g_bannerText;
/// The news link's default link: a page of the maker's site (empty: the site itself).
extern FX::FXString g_bannerLink;
/// The feed line that the banner shows next; 0 stands for the default text.
extern int g_bannerIndex;

/// The news thread. Its one object belongs to the application; it is started once the main
/// window is shown, and only when the news service's address is configured.
class ORVAdvFetcher : public FX::FXThread {
public:
  /// The first eight bytes of every feed.
  static constexpr const char *kSignature = "ORVSTIR+";

  /// The waits of the thread, in milliseconds; tests shorten them and call resetTiming().
  struct Timing {
    std::atomic<int> startDelayMs{1000};  // before the first request
    std::atomic<int> feedWaitMs{3600000}; // after a feed or "UPDATED"
    std::atomic<int> retryWaitMs{600000}; // after a failure or a reply that is not a feed
  };
  /// The thread's waits.
  static Timing timing;
  /// Puts the waits back to their defaults.
  static void resetTiming();

  /// The news service's base address (scheme, host, port); empty: not configured.
  static void setServiceUrl(const ORVString& url);
  /// The configured base address.
  static ORVString serviceUrl();
  /// The address from the settings registry (section "Servicii", entry "stiri"), without default.
  static ORVString configuredServiceUrl();
  /// The request path that carries the counter.
  static ORVString requestPath(int counter);
  /// True when `reply` begins with the feed signature.
  static bool isFeed(const ORVString& reply);

  /// Stops and waits for a running thread, so the object never goes while the thread runs.
  ~ORVAdvFetcher() override;
  /// Starts the thread when `mainWindow` is shown, a service address is configured (a set
  /// address first, else the registry's) and the thread was never started; true when it started.
  bool startIfConfigured(FX::FXWindow *mainWindow);

protected:
  /// The thread body; always 0.
  FX::FXint run() override;
};
