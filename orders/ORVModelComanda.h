#pragma once
// The web shop's orders: the list of a date range, one order with its product lines, and
// the submit of an edited order header, each exchanged with the shop's backend on a
// background job and parsed on the GUI thread.

#include "core/ORVString.h"
#include "widgets/ORVListIface.h"
#include "widgets/ORVStringIface.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class ORVHttpClient;
struct ORVMagazinAcces;

/// Model of the orders view: the order list, the filter dates and the order in the form.
class ORVModelComanda {
public:
  /// One order of the web shop: its id, state, 22 header texts and product lines.
  struct Comanda {
    int32_t id = 0;      // order id; 0 = no order
    bool anulat = false; // the order is cancelled
    ORVStringIface nr, data, ora;
    ORVStringIface benef_den, benef_sediu, benef_localitate, benef_judet, benef_atrf, benef_cif, benef_regcom,
        benef_iban, benef_banca;
    ORVStringIface exped_pers_contact, exped_adresa, exped_localitate, exped_judet, exped_telefon, exped_email,
        exped_curier, exped_plata, exped_greutate, exped_observatii;
    /// Product lines: columns sku, name, unit, quantity, unit price, value, VAT rate and
    /// (when given) discount; second texts brand, producer code, location.
    ORVListIface produse;
    ORVStringIface val_produse;      // total value of the products, 2 decimals
    std::function<void()> onCleared; // after every clear(); may be empty
    std::function<void()> onLoaded;  // after an order reply was parsed; may be empty

    /// One header text by its backend name.
    struct Text {
      const char *zName;                // field name in replies and in the submit
      ORVStringIface Comanda::*pMember; // the text it fills
    };
    /// The 22 header texts in record order (nr, data, ora, benef_…, exped_…).
    static const Text kTexts[22];

    /// id 0, not cancelled, the 22 texts, the product total and the product list emptied
    /// (the list only when bound), then onCleared.
    void clear();
  };

  ORVListIface comenzi;   // one row per order: id = order id, columns = fields of its line
  ORVStringIface gasite;  // number of orders found
  ORVStringIface de_la;   // start date of the list filter
  ORVStringIface pana_la; // end date of the list filter
  Comanda comanda;        // the order shown in the form

  /// Empty lists and texts; the backend access read from the settings. Touches no widget.
  ORVModelComanda();
  /// Forgets the running requests: their replies are dropped when they arrive.
  ~ORVModelComanda();
  ORVModelComanda(const ORVModelComanda&) = delete;
  ORVModelComanda& operator=(const ORVModelComanda&) = delete;

  /// Starts the list request, or asks for one repeat when a list request runs.
  void list();
  /// Starts the request of order `id`, or records it as the next one when a load runs.
  void load(int id);
  /// Submits the order's id and its 22 header texts; nothing comes back to the model.
  void save();

  /// The client of one backend request: the shop's origin as base, the program's
  /// User-Agent and the shop account for Basic authentication.
  static std::unique_ptr<ORVHttpClient> createHttpClient(const ORVMagazinAcces& acces);

  /// Parses an order list reply (also the frame of the stock list) into rows of fields.
  static std::vector<std::vector<ORVString>> splitList(const ORVString& reply);
  /// Parses an order reply into `c` (whose texts and rows are added to, not cleared first).
  static void parseOrderReply(const ORVString& reply, Comanda& c);

private:
  struct Priv;
  std::shared_ptr<Priv> m_priv; // request state; jobs hold it weakly as the model's liveness token
};
