#pragma once
// ORVEFactura: the program's client of the tax authority's e-Factura REST interface. Static,
// synchronous, stateless: each operation reads the token and codes it needs, sends its requests
// through an HTTP client of its own and returns the reply or throws ORVException_old.

#include "core/ORVString.h"
#include "core/ORVStringList.h"
#include "db/ORVOptiuni.h"
#include "efactura/ORVEFacturaMessage.h"
#include "models/ORVModelFacturaBase.h"

#include <functional>
#include <map>
#include <vector>

/// Upload, state, download and the paged message list of e-Factura, and the readers of
/// their replies and archives.
class ORVEFactura {
public:
  /// Messages of the list by upload index, in byte order of the key.
  using MessageMap = std::map<ORVString, ORVEFacturaMessage>;
  /// Told after each page read (page, pages announced); returning false stops the list.
  using PageCallback = std::function<bool(int page, int pageCount)>;

  /// The most pages one list reads; a longer list is cut there with one warning.
  static constexpr int kMaxPages = 30;
  /// Message of the exception of a list whose page callback asked to stop.
  static constexpr const char *kListCancelled = "LIST_CANCELLED";
  /// The largest XML document read out of a message archive (the authority's own limit for
  /// an uploaded document is 10 MB).
  static constexpr int kMaxArchiveEntry = 16 << 20;

  /// Uploads the CIUS-RO document of the invoice; the reply's XML text.
  static ORVString upload(const ORVModelFacturaBase::Row& invoice, const ORVEFacturaOptions& options);
  /// The processing state of an upload; the reply's XML text, unread.
  static ORVString status(const ORVString& uploadIndex, bool test);
  /// The bytes of the ZIP archive of one message.
  static ORVString download(const ORVString& downloadId, bool test);
  /// Every message of the last `days` days, in byte order of the upload index.
  static std::vector<ORVEFacturaMessage> list(int days, bool test, const PageCallback& onPage = {});
  /// The local invoices uploaded in the last `days` days with their messages, series
  /// ascending and number descending; one not listed yet counts as "încă nu s-a procesat".
  static std::vector<ORVEFacturaMessage> listTransmitted(int days, bool test, const PageCallback& onPage = {});

  /// Adds the messages of one JSON page to `messages`; true when more pages follow.
  /// `pPageCount` gets the pages the service announces (0 when it names none).
  static bool parseMessagePage(int page, const ORVString& reply, MessageMap& messages, int *pPageCount = nullptr);
  /// The error texts of the error list in a message archive.
  static ORVStringList readErrorArchive(const ORVString& archive, const ORVString& uploadIndex);
  /// The buyer's message in a message archive.
  static ORVEFacturaBuyerMessage readBuyerMessageArchive(const ORVString& archive, const ORVString& uploadIndex);
  /// The user's message made from an HTML reply of the service.
  static ORVString htmlAnswerText(const ORVString& reply);

  /// The access part of the stored token; throws "NO_ACCESS_TOKEN" when none is stored.
  static ORVString accessToken();
  /// The company's fiscal code as entered (PREST / cui); throws when there is none.
  static ORVString sellerCif();
  /// A fiscal code as the service takes it: digits, once blanks and an "RO" prefix are
  /// dropped; anything else is refused in Romanian at `zWhere`.
  static ORVString cifDigits(const ORVString& cif, const char *zWhere);

private:
  ORVEFactura() = delete;
};
