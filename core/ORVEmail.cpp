// E-mail submission over SMTP with libcurl: STARTTLS required, verified TLS, AUTH PLAIN.
// The envelope holds To, the pieces of Cc and Bcc; headers are built here, MIME parts
// and their encoders are libcurl's. A CR or LF in any header value or address is refused
// before anything is sent, and non-ASCII display names go out as RFC 2047 encoded words.
#include "core/ORVEmail.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "core/ORVHttpClient.h"
#include "core/ORVNetConfig.h"
#include "core/ORVVersion.h"

#include <curl/curl.h>

#include <cstdint>
#include <cstring>
#include <sys/utsname.h>

struct ORVEmail::Priv {
  CURL *pCurl = nullptr; // the easy handle
  ORVString url;         // "smtp://host:port" or "smtps://host:port"
  ORVString user;        // login name
  ORVString password;    // login password
  ~Priv() {
    if(pCurl) curl_easy_cleanup(pCurl);
  }
};

namespace {

// One attachment's bytes, pulled by libcurl through readAttachment.
struct AttachmentReader {
  const ORVString *pData; // the message's bytes (alive until send returns)
  int64_t pos = 0;        // next byte to hand out
};

size_t readAttachment(char *pBuf, size_t size, size_t count, void *pUser) {
  AttachmentReader *r = static_cast<AttachmentReader *>(pUser);
  int64_t left = (int64_t)r->pData->length() - r->pos;
  size_t n = std::min<size_t>(size * count, left > 0 ? (size_t)left : 0);
  if(n > 0) memcpy(pBuf, r->pData->text() + r->pos, n);
  r->pos += (int64_t)n;
  return n;
}

int seekAttachment(void *pUser, curl_off_t offset, int origin) {
  AttachmentReader *r = static_cast<AttachmentReader *>(pUser);
  if(origin != SEEK_SET || offset < 0 || offset > r->pData->length()) return CURL_SEEKFUNC_FAIL;
  r->pos = offset;
  return CURL_SEEKFUNC_OK;
}

bool hasLineBreak(const ORVString& s) {
  return s.indexOf('\r') >= 0 || s.indexOf('\n') >= 0;
}

// A display name as RFC 5322 allows it: non-ASCII as an RFC 2047 encoded word, ASCII with
// special characters as a quoted string, anything else as it is.
ORVString displayName(const ORVString& name) {
  bool bAscii = true, bSpecial = false;
  for(int i = 0; i < name.length(); i++) {
    unsigned char c = (unsigned char)name.text()[i];
    if(c >= 0x80)
      bAscii = false;
    else if(strchr("()<>[]:;@\\,.\"", c))
      bSpecial = true;
  }
  if(!bAscii) return name.toMimeHeader();
  if(!bSpecial) return name;
  ORVString quoted("\"");
  for(int i = 0; i < name.length(); i++) {
    char c = name.text()[i];
    if(c == '"' || c == '\\') quoted.append('\\');
    quoted.append(c);
  }
  return quoted.append('"');
}

// "name <address>", or the bare address when there is no name.
ORVString mailbox(const ORVString& name, const ORVString& address) {
  if(name.length() == 0) return address;
  return displayName(name) + " <" + address + ">";
}

// The User-Agent: program, version, system and machine architecture.
ORVString userAgent() {
  utsname u{};
  uname(&u);
  return ORVString::formatted("%s/%s (Linux/%s)", ORV_PRODUCT, ORV_VERSION, u.machine);
}

} // namespace

ORVEmail::ORVEmail() : m_pPriv(std::make_unique<Priv>()) {
  m_pPriv->pCurl = curl_easy_init();
  if(!m_pPriv->pCurl) throw ORVException_old(ORVString("curl_easy_init() failed"), ORVString("ORVEmail()"));
  CURL *curl = m_pPriv->pCurl;
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USE_SSL, (long)CURLUSESSL_ALL);
  curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN");
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
}

ORVEmail::~ORVEmail() = default;

void ORVEmail::setServer(const ORVString& host, const ORVString& user, const ORVString& password, Tls tls) {
  m_pPriv->url = ORVString(tls == Tls::Implicit ? "smtps://" : "smtp://") + host;
  m_pPriv->user = user;
  m_pPriv->password = password;
  curl_easy_setopt(m_pPriv->pCurl, CURLOPT_URL, m_pPriv->url.text());
  curl_easy_setopt(m_pPriv->pCurl, CURLOPT_USERNAME, m_pPriv->user.text());
  curl_easy_setopt(m_pPriv->pCurl, CURLOPT_PASSWORD, m_pPriv->password.text());
}

ORVEmail::Tls ORVEmail::tlsForPort(const ORVString& port) {
  ORVString trimmed(port);
  trimmed.trim();
  return trimmed == ORVString("465") ? Tls::Implicit : Tls::StartTls;
}

void ORVEmail::send(const Message& m) {
  static const char *const zWhere = "ORVEmail::send()";
  // A line break in a header value or an address would start a header or an SMTP
  // command of its own: refuse the message before anything goes out.
  struct Field {
    const ORVString *p;
    const char *zLabel;
  };
  std::vector<Field> fields = {{&m.fromName, "numele expeditorului"},
                               {&m.fromAddress, "adresa expeditorului"},
                               {&m.toName, "numele destinatarului"},
                               {&m.toAddress, "adresa destinatarului"},
                               {&m.ccName, "numele din Cc"},
                               {&m.cc, "Cc"},
                               {&m.bcc, "Bcc"},
                               {&m.subject, "subiectul"}};
  for(const Attachment& a : m.attachments) {
    fields.push_back({&a.fileName, "numele fișierului atașat"});
    fields.push_back({&a.mimeType, "tipul fișierului atașat"});
  }
  for(const Field& f : fields)
    if(hasLineBreak(*f.p))
      throw ORVException_old(
          ORVString::formatted("Mesajul nu a fost trimis: %s conține un sfârșit de rând (CR sau LF).", f.zLabel),
          ORVString(zWhere));

  // Envelope: To, every non-empty piece of Cc, then Bcc.
  std::vector<ORVString> ccList;
  for(ORVString piece : m.cc.split(',')) {
    piece.trim();
    if(piece.length() > 0) ccList.push_back(piece);
  }

  CURL *curl = m_pPriv->pCurl;
  curl_slist *pRcpt = curl_slist_append(nullptr, m.toAddress.text());
  for(const ORVString& piece : ccList)
    pRcpt = curl_slist_append(pRcpt, piece.text());
  if(m.bcc.length() > 0) pRcpt = curl_slist_append(pRcpt, m.bcc.text());

  curl_slist *pHeaders = nullptr;
  pHeaders = curl_slist_append(pHeaders, (ORVString("Subject: ") + m.subject.toMimeHeader()).text());
  pHeaders = curl_slist_append(pHeaders, (ORVString("From: ") + mailbox(m.fromName, m.fromAddress)).text());
  pHeaders = curl_slist_append(pHeaders, (ORVString("To: ") + mailbox(m.toName, m.toAddress)).text());
  if(ccList.size() == 1)
    pHeaders = curl_slist_append(pHeaders, (ORVString("Cc: ") + mailbox(m.ccName, ccList[0])).text());
  else if(ccList.size() > 1)
    pHeaders = curl_slist_append(pHeaders, (ORVString("Cc: ") + ORVString::join(ccList, ORVString(", "))).text());
  pHeaders = curl_slist_append(pHeaders, (ORVString("Date: ") + ORVDateTime::mailDate()).text());
  pHeaders = curl_slist_append(pHeaders, (ORVString("User-Agent: ") + userAgent()).text());
  pHeaders = curl_slist_append(
      pHeaders, (ORVString("Message-Id: <") + ORVDateTime::compactTimestamp() + "." + m.fromAddress + ">").text());

  // MIME tree: multipart/mixed root; first the alternative (HTML, then plain text), then
  // one part per attachment, Base64, named through libcurl's file-name call.
  curl_mime *pRoot = curl_mime_init(curl);
  curl_mime *pAlt = curl_mime_init(curl);
  if(m.html.length() > 0) {
    curl_mimepart *p = curl_mime_addpart(pAlt);
    curl_mime_data(p, m.html.text(), (size_t)m.html.length());
    curl_mime_type(p, "text/html; charset=\"UTF-8\"");
    curl_mime_encoder(p, "quoted-printable");
  }
  if(m.text.length() > 0) {
    curl_mimepart *p = curl_mime_addpart(pAlt);
    curl_mime_data(p, m.text.text(), (size_t)m.text.length());
    curl_mime_type(p, "text/plain; charset=\"UTF-8\"");
    curl_mime_encoder(p, "quoted-printable");
  }
  curl_mimepart *pAltPart = curl_mime_addpart(pRoot);
  curl_mime_subparts(pAltPart, pAlt); // the root now owns pAlt
  curl_mime_type(pAltPart, "multipart/alternative");
  curl_mime_headers(pAltPart, curl_slist_append(nullptr, "Content-Disposition: inline"), 1);

  std::vector<std::unique_ptr<AttachmentReader>> readers;
  for(const Attachment& a : m.attachments) {
    readers.push_back(std::make_unique<AttachmentReader>(AttachmentReader{&a.data, 0}));
    curl_mimepart *p = curl_mime_addpart(pRoot);
    curl_mime_type(p, a.mimeType.text());
    curl_mime_encoder(p, "base64");
    curl_mime_filename(p, a.fileName.text());
    curl_mime_data_cb(p, (curl_off_t)a.data.length(), readAttachment, seekAttachment, nullptr, readers.back().get());
  }

  ORVNetConfig::applyTls(curl);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ORVNetConfig::smtpTimeoutMs.load());
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, m.fromAddress.text());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, pRcpt);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, pHeaders);
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, pRoot);
  CURLcode rc = curl_easy_perform(curl);

  // Whatever the outcome: detach and free the lists, the MIME tree and the readers.
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
  curl_mime_free(pRoot);
  curl_slist_free_all(pHeaders);
  curl_slist_free_all(pRcpt);
  readers.clear();

  if(rc != CURLE_OK) throw ORVException_old(ORVHttpClient::errorText(rc, nullptr), ORVString(zWhere));
}
