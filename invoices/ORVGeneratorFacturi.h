#pragma once
// The invoice documents made from a stored invoice for the outside world. The editor's
// e-mail button needs only the e-mail; the module that composes and sends it installs its
// sender at start-up.

#include "core/ORVString.h"

#include <functional>

class ORVGeneratorFacturi {
public:
  /// Sends the invoice; true only when it was sent.
  using EmailSender = std::function<bool(int invoiceId)>;

  /// E-mails the stored invoice `invoiceId`; true when it was sent. Without a sender it
  /// says that e-mailing is not available yet and answers false.
  static bool email(int invoiceId);
  /// Installs the sender; an empty one restores the answer above.
  static void setEmailSender(EmailSender sender);
};
