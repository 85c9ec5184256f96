#pragma once
// The web shop's stock for the product picker: the whole stock list fetched once and
// filtered locally as the user types, and the details of the selected product, each
// exchanged with the shop's backend on a background job and parsed on the GUI thread.

#include "core/ORVString.h"
#include "widgets/ORVListIface.h"
#include "widgets/ORVStringIface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// Model of the product picker: filter, stock rows, visible list and product details.
class ORVModelStoc {
public:
  /// Details of one product, named after the keys of the product reply.
  struct Produs {
    int32_t id = 0; // product id; 0 = none
    ORVStringIface img, brand, cod_i, cod_p, cod_f, den, descr, obs, loc, gar, lic, des, promo, red, com, disp, pret,
        stoc, um, kg;
    std::function<void()> onCleared; // after every clear(); may be empty
    std::function<void()> onLoading; // a product request is about to start; may be empty
    std::function<void()> onLoaded;  // after a product reply was parsed; may be empty

    /// One text by its reply key.
    struct Text {
      const char *zName;
      ORVStringIface Produs::*pMember;
    };
    /// The 20 texts in record order.
    static const Text kTexts[20];

    /// Whether a flag text (lic, des, promo, com) is set: not empty, not starting with "0".
    static bool isSet(const ORVStringIface& flag);
    /// id 0 and the 20 texts emptied, then onCleared.
    void clear();
  };

  /// Index of the second texts of a stock row.
  enum { ExtraPriceIndex = 0, ExtraSearch = 1 };

  ORVStringIface filtru;                // the filter text
  std::vector<ORVListIface::Item> rows; // every row of the last stock reply
  ORVListIface stoc;                    // the visible stock list
  Produs produs;                        // details of the selected product

  /// Empty filter, rows and list; the backend access read from the settings.
  ORVModelStoc();
  /// Forgets the running requests: their replies are dropped when they arrive.
  ~ORVModelStoc();
  ORVModelStoc(const ORVModelStoc&) = delete;
  ORVModelStoc& operator=(const ORVModelStoc&) = delete;

  /// Fetches the whole stock list, or asks for one repeat when a list request runs.
  void list();
  /// Replaces `rows` (as a stock reply does) and filters them.
  void setRows(std::vector<ORVListIface::Item> newRows);
  /// Rebuilds the visible list from `rows` with the current filter text.
  void filter();
  /// Fetches one product's details, or records them as the next ones when a product request runs.
  void load(int id, int priceIndex);

  /// The searchable form of a text: ASCII without the Romanian letters, lower case.
  static ORVString fold(const ORVString& text);
  /// Parses a stock list reply into rows; a line of fewer than nine fields is skipped and
  /// written to standard error.
  static std::vector<ORVListIface::Item> parseStock(const ORVString& reply);
  /// Parses a product reply into `p` ("\n" sequences become line feeds, values trimmed).
  static void parseProduct(const ORVString& reply, Produs& p);

private:
  struct Priv;
  std::shared_ptr<Priv> m_priv; // request state; jobs hold it weakly as the model's liveness token
};
