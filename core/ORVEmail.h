#pragma once
// Submission of one e-mail message (plain text, HTML, attachments) over SMTP with TLS.

#include "core/ORVString.h"

#include <memory>
#include <vector>

/// One libcurl easy handle that submits messages to one SMTP server: STARTTLS required (or
/// TLS from the first byte on the submission port 465), certificate and host verified,
/// login with SASL PLAIN.
class ORVEmail {
public:
  /// One attached file.
  struct Attachment {
    ORVString fileName; // the name shown to the recipient
    ORVString mimeType; // such as "application/pdf"
    ORVString data;     // the file's raw bytes
  };

  /// One message to send.
  struct Message {
    ORVString fromName;    // display name of the sender (may be empty)
    ORVString fromAddress; // envelope sender and From address
    ORVString toName;      // display name of the recipient (may be empty)
    ORVString toAddress;   // the recipient
    ORVString ccName;      // display name in the Cc header when `cc` holds one address
    ORVString cc;          // one address, or several separated by commas (may be empty)
    ORVString bccName;     // not used
    ORVString bcc;         // one address that receives a copy unnamed in any header
    ORVString subject;     // any UTF-8 text
    ORVString text;        // plain-text body (may be empty)
    ORVString html;        // HTML body (may be empty)
    std::vector<Attachment> attachments;
  };

  /// Creates the handle with the TLS and login options.
  ORVEmail();
  /// Releases the handle.
  ~ORVEmail();
  ORVEmail(const ORVEmail&) = delete;
  ORVEmail& operator=(const ORVEmail&) = delete;

  /// How the connection becomes private.
  enum class Tls {
    StartTls, // plain connect, then STARTTLS, which the server must offer
    Implicit  // TLS from the first byte (smtps)
  };

  /// The server as "host:port", the account to log in with and the kind of TLS.
  void setServer(const ORVString& host, const ORVString& user, const ORVString& password, Tls tls = Tls::StartTls);
  /// The TLS a server port speaks: implicit on 465 (smtps offers no STARTTLS), else STARTTLS.
  static Tls tlsForPort(const ORVString& port);
  /// Submits the message; throws ORVException_old when a header value holds CR or LF
  /// (nothing is sent then) or when the submission fails.
  void send(const Message& message);

private:
  struct Priv;
  std::unique_ptr<Priv> m_pPriv;
};
