#pragma once
// One GET on a worker thread of its own, reported to a FOX object on the GUI thread.

#include "core/ORVString.h"

#include <fx.h>

#include <cstdint>

/// Performs one GET of a URL on a new thread and then sends the target the message
/// SEL_COMMAND / ID_RESULT with the request's own address as data; the target reads
/// `result` on the GUI thread and owns the request from then on. The message is sent
/// whatever happens: a failed transfer leaves its text in `result().error`.
class ORVAsyncHttpRequest {
public:
  /// Identifier of the message sent to the target.
  enum { ID_RESULT = 9999 };

  /// What the transfer gave.
  struct Result {
    int64_t code = 0; // HTTP response code; 0 when the transfer failed
    ORVString body;   // raw bytes of the body
    ORVString error;  // why the transfer failed; empty when it did not
  };

  /// The largest body taken (32 MiB); a longer one fails the transfer.
  static constexpr int kMaxReplyBytes = 32 << 20;

  /// A request for `url` reported to `target`; make it on the GUI thread.
  ORVAsyncHttpRequest(FX::FXObject *target, const ORVString& url);
  virtual ~ORVAsyncHttpRequest();
  ORVAsyncHttpRequest(const ORVAsyncHttpRequest&) = delete;
  ORVAsyncHttpRequest& operator=(const ORVAsyncHttpRequest&) = delete;

  /// Starts `run` on a new detached thread.
  void start();
  /// The transfer (worker thread), then the message: 1 when the transfer succeeded, 0 when
  /// it failed.
  virtual FX::FXint run();
  /// The result, valid once the target got the message.
  const Result& result() const { return m_result; }

private:
  void transfer();

  FX::FXObject *m_pTarget; // receives the message
  ORVString m_url;         // the address to get
  Result m_result;         // filled by run
};
