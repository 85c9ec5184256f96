#pragma once
// Process-wide settings of the network services: every time limit of HTTP, SMTP and
// the raw TCP socket, and the TLS policy that the HTTP client and the e-mail sender share.

#include <atomic>
#include <string>

typedef void CURL;

/// Time limits and TLS trust of the network services (static, one copy per process).
class ORVNetConfig {
public:
  /// Whole HTTP transfer, connection included (default 10 s).
  static std::atomic<long> httpTimeoutMs;
  /// Whole SMTP submission (default 15 s).
  static std::atomic<long> smtpTimeoutMs;
  /// One readiness wait of the TCP socket (default 250 ms).
  static std::atomic<long> sockWaitStepMs;
  /// Empty readiness waits after which a TCP send or receive gives up (default 120).
  static std::atomic<int> sockWaitSteps;
  /// Connecting a TCP socket (default 5 s): a printer that is off or whose queue is full
  /// must not hold the window for the system's two-minute limit.
  static std::atomic<long> sockConnectTimeoutMs;
  /// How long a finished send waits for the peer to close or reset (default 3 s).
  static std::atomic<long> sockCloseWaitMs;

  /// Puts every time limit back to its default (tests shorten them, then restore).
  static void resetTimeouts();

  /// Names a PEM file of certificate authorities trusted in addition to the system's
  /// bundle; an empty text trusts the system's bundle alone.
  static void setExtraCaFile(const std::string& path);
  /// The extra CA file, empty when none is set.
  static std::string extraCaFile();

  /// Sets the TLS options of an easy handle: peer and host verification on, the system
  /// bundle, and the extra CA file when one is set. Nothing turns verification off.
  static void applyTls(CURL *curl);

private:
  ORVNetConfig() = delete;
};
