#pragma once
// The cached e-Factura messages: the generated table class and the queries of the e-Factura
// view, the mass exports and the message-list download, all over the main connection. Every
// value from the user or the peer travels as a bind.

#include "core/ORVDecimal.h"
#include "core/ORVString.h"
#include "models/ORVModelCacheMesajeEFacturaBase.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

/// One cached e-Factura message, and the queries over the cache.
class ORVModelCacheMesajeEFactura : public ORVModelCacheMesajeEFacturaBase {
public:
  /// One cached message as the queries return it; the members a query does not select stay
  /// empty or 0, and `blob_mesaj` is never selected.
  struct Entry {
    int id = 0;
    int64_t index_incarcare = 0;
    int64_t index_descarcare = 0;
    ORVString data_transmitere_anaf;
    ORVString ora_transmitere_anaf;
    ORVString tip_mesaj;
    int64_t cif_emitent = 0;
    int64_t cif_beneficiar = 0;
    ORVString denumire_emitent;
    ORVString denumire_beneficiar;
    ORVString serie_factura;
    ORVString nr_factura;
    ORVString data_factura;
    int64_t valoare_factura = 0; // hundredths
    ORVString blob_mesaj;        // bytes
  };

  /// The view's search request. Texts as typed; "*" stands for any run of characters.
  struct Filter {
    ORVString dateFrom, dateTo; // YYYY-MM-DD, empty: no bound
    int32_t type = 0;           // 0 all, 1 sent, 2 received, 3 error lists, 4 buyer messages
    ORVString uploadIndex;
    ORVString partner;       // a fiscal code or part of a name or fiscal code
    ORVString invoiceNumber; // any case
    ORVString invoiceDate;   // YYYY-MM-DD, empty: no condition
    ORVDecimal invoiceValue; // not valid: no condition
  };

  /// The order of a search: column 0 upload index, 1 transmission, 2 issuer, 3 buyer,
  /// 4 invoice number, 5 invoice date, 6 value; direction 1 up, -1 down, 0 the default order.
  struct Sort {
    int32_t column = -1;
    int32_t direction = 0;
  };

  /// One message of the service's message list, its texts as the list gives them.
  struct Listed {
    ORVString uploadIndex; // decimal
    ORVString downloadId;  // decimal
    ORVString date;        // YYYY-MM-DD
    ORVString time;        // hh:mm
    ORVString type;        // lower case: "factura trimisa", …
    ORVString details;     // holds "cif_emitent=<n> " and "cif_beneficiar=<n>"
    ORVString cif;         // the fiscal code given with the message
    ORVString buyerCif;    // the buyer's fiscal code
  };

  /// Copies the stored archive of `uploadIndex` into `blob_mesaj`: true when the row exists
  /// (its archive may still be empty), false when it does not or the query fails.
  bool loadBlob(uint64_t uploadIndex);
  /// Deletes the row of `uploadIndex`; a failure is ignored.
  void remove(uint64_t uploadIndex);

  /// Stores the archive and invoice fields of an opened message, then records its issuer and
  /// buyer in the SPV partner cache; throws ORVException_old.
  static void saveBlob(uint64_t uploadIndex, const Entry& entry);
  /// The given upload indexes that have no row, in their given order; throws ORVException_old.
  static std::vector<int64_t> notCached(const std::vector<int64_t>& uploadIndexes);
  /// The rows that match `filter`, in the order of `sort`; throws ORVException_old.
  static std::vector<Entry> search(const Filter& filter, const Sort& sort);
  /// The invoice fields of the rows of the given upload indexes; throws ORVException_old.
  static std::unordered_map<int64_t, Entry> loadByUploadIndexes(const std::vector<int64_t>& uploadIndexes);
  /// Every row transmitted in the period (empty bound: open); throws ORVException_old.
  static std::unordered_map<int64_t, Entry> listByPeriod(const ORVString& from, const ORVString& to);

  /// Adds a row for each message of one page of the message list that the cache does not
  /// hold yet, all in one transaction; the number of rows added. A message whose row cannot
  /// be written is skipped; a failure of the transaction throws ORVException_old and adds none.
  static int insertPage(const std::vector<Listed>& page);
  /// The one-time repair of rows written before schema version 31 with the messages just
  /// listed, in one transaction: rewrites their rows, rebuilds the SPV partner cache, removes
  /// the option EFACTURA/fix_db_v31 and clears g_fixDbV31Pending. On failure everything is
  /// undone, the reason goes to standard error and the flag stays; false then.
  static bool fixDbV31(const std::vector<Listed>& messages);
};
