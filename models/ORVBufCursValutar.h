#pragma once
// The exchange-rate store: the central bank's daily rates by date and currency, downloaded
// on a thread of its own from the maker's service, kept in the option store (XRATE/bnr)
// across restarts, refreshed on a one-second timer schedule and queried by the documents.

#include "core/ORVString.h"
#include "models/ORVDocumentCursValutar.h"

#include <fx.h>

#include <ctime>
#include <functional>
#include <map>
#include <memory>

class ORVMessageChannel;

/// The one exchange-rate store of the process; lives on the GUI thread.
class ORVBufCursValutar : public FX::FXObject {
  FXDECLARE(ORVBufCursValutar)
public:
  /// One currency's rate on one date, as the bank's document writes it.
  using Rate = ORVDocumentCursValutar::Rate;
  /// yyyymmdd → currency → rate.
  using RateMap = ORVDocumentCursValutar::RateMap;

  /// The download thread: fetches the document and hands it to the store's channel.
  class Fetcher : public FX::FXThread {
  public:
    ORVBufCursValutar *store = nullptr; // the store it reports to
    FX::FXString text;                  // the downloaded body (guarded by mutex)
    FX::FXMutex mutex;                  // guards text and the store's rates
    ORVString url;                      // the document's address, set before each start
    /// Downloads once and posts the result.
    FX::FXint run() override;
  };

  /// Statuses of the notification after a download.
  enum { STATUS_OK = 0, STATUS_FETCH_FAILED = 2, STATUS_BAD_DOCUMENT = 3 };
  /// Timer ticks to wait after a handled download before the timer may start another.
  static constexpr int kBackoffTicks = 600;

  RateMap rates;          // every rate held, by date and currency
  int publishingDate = 0; // PublishingDate of the last document taken (yyyymmdd), 0: none
  ORVString error;        // the text of the last failure
  int backoff = 0;        // ticks still to wait before the timer may download again

  /// The local time now, as the download schedule and "today" read it; tests set their own.
  static std::function<time_t()> clock;

protected:
  ORVBufCursValutar();

private:
  FX::FXObject *m_target = nullptr;             // notified after each download
  FX::FXSelector m_selector = 0;                // message id of the notification
  std::unique_ptr<ORVMessageChannel> m_channel; // the thread's way to the GUI thread
  std::unique_ptr<Fetcher> m_fetcher;           // the download thread object
  bool m_started = false;                       // started and not yet joined

  ORVBufCursValutar(const ORVBufCursValutar&) = delete;
  ORVBufCursValutar& operator=(const ORVBufCursValutar&) = delete;

public:
  long onFetched(FX::FXObject *, FX::FXSelector, void *);
  long onFetchFailed(FX::FXObject *, FX::FXSelector, void *);
  long onTimer(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_FETCHED = 0, ID_FETCH_FAILED = 1, ID_TIMER = 2 };

public:
  /// A store that notifies `target` with `selector`; arms the one-second timer.
  ORVBufCursValutar(FX::FXObject *target, FX::FXSelector selector);
  /// Waits for a download in progress, then releases everything.
  virtual ~ORVBufCursValutar();

  /// The address (scheme, host and port) of the maker's service; empty: not configured.
  static void setServiceUrl(const ORVString& url);
  /// The configured service address.
  static ORVString serviceUrl();

  /// Reads the stored document: 0 (also when none is stored), 1 database error, 3 the
  /// stored text is not a rate document.
  int load();
  /// Starts a download unless one is running or not yet handled; returns 0.
  int fetch();
  /// The rate as a double (0 when unknown) and the multiplier as an int; always true.
  bool getCurs(const ORVString& currency, double& rate, int& multiplier, bool beforeToday);
  /// The rate and multiplier as texts: of the last date before today (`beforeToday`) or
  /// of the publishing date; an unknown currency gives an empty value.
  bool getRate(const ORVString& currency, ORVString& value, ORVString& multiplier, bool beforeToday);
  /// Forgets every rate.
  void clear();

  /// Parses a rate document into `out` and its publishing date; false with `errorText`
  /// (naming the service address) set when the text is not one.
  static bool parse(const ORVString& text, RateMap& out, int& date, ORVString& errorText);

private:
  void notify(int status);
  void store(const ORVString& text);
  static bool downloadDue(int publishingDate, time_t now);
};

/// The one exchange-rate store of the process: the exchange-rate panel creates it, publishes
/// it here and deletes it; null while there is none.
extern ORVBufCursValutar *g_rateStore;
