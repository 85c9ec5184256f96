#pragma once
// Submission of one e-mail message (plain text, HTML, attachments) over SMTP with TLS.

#include "core/ORVString.h"

#include <memory>
#include <vector>

/// One libcurl easy handle that submits messages to one SMTP server: STARTTLS required,
/// certificate and host verified, login with SASL PLAIN.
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

  /// The server as "host:port" and the account to log in with.
  void setServer(const ORVString& host, const ORVString& user, const ORVString& password);
  /// Submits the message; throws ORVException_old when a header value holds CR or LF
  /// (nothing is sent then) or when the submission fails.
  void send(const Message& message);

private:
  struct Priv;
  std::unique_ptr<Priv> m_pPriv;
};
