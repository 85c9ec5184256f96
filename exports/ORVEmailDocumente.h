#pragma once
// E-mailing of a stored invoice or proforma as a PDF attachment: the user's e-mail template
// filled with the document's data, checked and edited in the e-mail dialog, the PDF
// rendered in the chosen language, the message sent over SMTP, and the addresses used and
// the sending time recorded on the document and in the partner cache.

#include "core/ORVString.h"

class ORVEmailSettings;

/// The e-mailing of invoices and proformas; it keeps no state.
class ORVEmailDocumente {
public:
  /// E-mails the stored invoice `id` (with the service contract when the user keeps a
  /// template); true only when the message was sent.
  static bool email(int id);
  /// E-mails the stored proforma `id`; true only when the message was sent.
  static bool emailProforma(int id);

  /// Loads the e-mail settings into `settings` and, while they are incomplete, offers the
  /// settings dialog; true once they are complete.
  static bool emailSettingsComplete(ORVEmailSettings& settings);
  /// The number of digits to which the document kind `table` ("facturi", "proforme") pads
  /// its printed numbers: zero_prefix of row 1 of param_<table>; 0 when unknown.
  static int numberPadding(const ORVString& table);
  /// Records the "To" and "Cc" addresses on document `id` of `table` and on the cached
  /// partners named `den` with fiscal code `cui`; never throws.
  static void storeRecipients(const ORVString& table, const ORVString& to, const ORVString& cc, int id,
                              const ORVString& den, const ORVString& cui);
  /// Records the local time as the sending time of document `id` of `table`; never throws.
  static void storeSentTime(const ORVString& table, int id);
};
