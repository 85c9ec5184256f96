// Stock of the web shop. Each row's folded search text is made once, when the reply is
// parsed, so a keystroke folds only the filter text and does one substring search per row.
// Requests run like the order model's: one client each, replies dropped once the model is
// gone, a list asked for during a list repeated once, only the last product asked for parsed.
#include "orders/ORVModelStoc.h"

#include "orders/ORVMagazinBackend.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char *kStockPath = "/backend/stoc-json.php";
constexpr const char *kProductPath = "/backend/product-json.php";
// A stock line holds the product id, its price index and seven displayed fields; the first three
// of those also make up the search text.
constexpr int kStockFields = 9;

} // namespace

using Produs = ORVModelStoc::Produs;

const Produs::Text Produs::kTexts[20] = {
    {"img", &Produs::img},     {"brand", &Produs::brand}, {"cod_i", &Produs::cod_i}, {"cod_p", &Produs::cod_p},
    {"cod_f", &Produs::cod_f}, {"den", &Produs::den},     {"descr", &Produs::descr}, {"obs", &Produs::obs},
    {"loc", &Produs::loc},     {"gar", &Produs::gar},     {"lic", &Produs::lic},     {"des", &Produs::des},
    {"promo", &Produs::promo}, {"red", &Produs::red},     {"com", &Produs::com},     {"disp", &Produs::disp},
    {"pret", &Produs::pret},   {"stoc", &Produs::stoc},   {"um", &Produs::um},       {"kg", &Produs::kg},
};

// Only the first character counts: "" and "05" read as unset, while "1" and "10" read as set.
bool Produs::isSet(const ORVStringIface& flag) {
  ORVString text = flag.get();
  return text.length() > 0 && text.text()[0] != '0';
}

void Produs::clear() {
  id = 0;
  for(const Text& t : kTexts)
    (this->*t.pMember).clear();
  if(onCleared) onCleared();
}

struct ORVModelStoc::Priv {
  bool listBusy = false, listAgain = false, loadBusy = false, loadAgain = false;
  int32_t pendingId = 0, pendingPriceIndex = 0; // meaningful while loadAgain is set
  ORVMagazinAcces acces = ORVMagazinBackend::readSettings();
  // The rows' search texts side by side: a keystroke then walks a few contiguous
  // megabytes instead of every row's scattered texts. Made again when `rows` was replaced.
  std::vector<std::string> search;
  // Compared with rows.data() in filter(), together with the sizes, to tell whether `search` still
  // belongs to the current rows.
  const ORVListIface::Item *pSearchOf = nullptr; // rows.data() when `search` was made
};

ORVModelStoc::ORVModelStoc() : m_priv(std::make_shared<Priv>()) {}

ORVModelStoc::~ORVModelStoc() = default;

ORVString ORVModelStoc::fold(const ORVString& text) {
  ORVString folded = text.toAscii(ORVString::Romanian::Replace);
  folded.makeLower();
  return folded;
}

// Stops at the first empty line. A line such as "17\t2\tA\tB\tC\td\te\tf\tg" becomes id 17,
// columns A..g, extra[ExtraPriceIndex] "2" and extra[ExtraSearch] "a b c" after folding.
std::vector<ORVListIface::Item> ORVModelStoc::parseStock(const ORVString& reply) {
  std::vector<ORVListIface::Item> out;
  if(reply.length() == 0) return out;
  for(const ORVString& line : reply.split('\n')) {
    if(line.length() == 0) break;
    std::vector<ORVString> f = line.split('\t');
    if(int(f.size()) < kStockFields) {
      ORVString::formatted("Magazin online: linie de stoc cu %d câmpuri în loc de %d, omisă: ", int(f.size()),
                           kStockFields)
          .print(nullptr, line.text());
      continue;
    }
    ORVListIface::Item item;
    item.id = atoi(f[0].text());
    item.columns.assign(f.begin() + 2, f.begin() + kStockFields);
    item.extra.push_back(f[1]);
    item.extra.push_back(fold(f[2]) + " " + fold(f[3]) + " " + fold(f[4]));
    out.push_back(std::move(item));
  }
  return out;
}

void ORVModelStoc::parseProduct(const ORVString& reply, Produs& p) {
  for(const ORVString& line : reply.split('\n')) {
    if(line.length() == 0) continue;
    std::vector<ORVString> parts = line.split('\t');
    ORVString value = parts.size() > 1 ? parts[1] : ORVString();
    // The reply escapes line feeds as a backslash and an n; they are restored before trimming, so
    // an escaped line feed at either end is trimmed away too.
    value.replace("\\n", "\n");
    value.trim();
    // "id" is no key of kTexts, so it fills only the numeric id; a key found in none is ignored.
    if(parts[0] == "id") {
      p.id = atoi(value.text());
      continue;
    }
    for(const Produs::Text& t : Produs::kTexts)
      if(parts[0] == t.zName) (p.*t.pMember).setSilent(value);
  }
}

void ORVModelStoc::list() {
  Priv& p = *m_priv;
  if(p.listBusy) {
    p.listAgain = true;
    return;
  }
  p.listBusy = true;
  // Both lists are emptied at once, so the picker shows no stale stock while the request runs.
  rows.clear();
  stoc.clear();
  ORVMagazinAcces acces = p.acces;
  ORVMagazinBackend::dispatch(
      m_priv, [acces] { return ORVMagazinBackend::get(acces, kStockPath, {}); },
      [this](const ORVString& reply) {
        Priv& q = *m_priv;
        // The reply answers a request made before the latest list() call, so it is dropped and a
        // fresh request is started instead.
        if(q.listAgain) {
          q.listBusy = q.listAgain = false;
          list();
          return;
        }
        q.listBusy = false;
        setRows(parseStock(reply));
      });
}

void ORVModelStoc::setRows(std::vector<ORVListIface::Item> newRows) {
  rows = std::move(newRows);
  // Forces filter() to rebuild `search` even when the new vector happens to reuse the old buffer's
  // address and has the same size.
  m_priv->pSearchOf = nullptr;
  filter();
}

void ORVModelStoc::filter() {
  Priv& p = *m_priv;
  if(p.pSearchOf != rows.data() || p.search.size() != rows.size()) {
    p.search.clear();
    p.search.reserve(rows.size());
    for(const ORVListIface::Item& row : rows)
      p.search.push_back(row.extra[ExtraSearch].toStdString());
    p.pSearchOf = rows.data();
  }
  // The needle is folded the same way as the rows' texts. An empty filter matches every row,
  // because find() of an empty view returns 0.
  ORVString needle = fold(filtru.get());
  stoc.clear();
  std::string_view sNeedle(needle.text(), size_t(needle.length()));
  for(size_t i = 0; i < p.search.size(); i++)
    if(p.search[i].find(sNeedle) != std::string::npos) stoc.append(rows[i]);
  // The first visible row is selected; when nothing matches, the product details are cleared so
  // they never show a hidden row.
  if(stoc.count() > 0)
    stoc.select(0);
  else
    produs.clear();
}

void ORVModelStoc::load(int id, int priceIndex) {
  Priv& p = *m_priv;
  if(p.loadBusy) {
    // Only the last request made during a load is kept: each call overwrites the pending id and
    // price index.
    p.loadAgain = true;
    p.pendingId = id;
    p.pendingPriceIndex = priceIndex;
    return;
  }
  p.loadBusy = true;
  produs.clear();
  if(produs.onLoading) produs.onLoading();
  std::map<ORVString, ORVString> params{{"id", ORVString::number(id)}, {"idx_pret", ORVString::number(priceIndex)}};
  ORVMagazinAcces acces = p.acces;
  ORVMagazinBackend::dispatch(
      m_priv, [acces, params] { return ORVMagazinBackend::get(acces, kProductPath, params); },
      [this](const ORVString& reply) {
        Priv& q = *m_priv;
        // A product asked for after this request began makes this reply obsolete, so it is dropped
        // and the pending one is fetched.
        if(q.loadAgain) {
          q.loadBusy = q.loadAgain = false;
          load(q.pendingId, q.pendingPriceIndex);
          return;
        }
        parseProduct(reply, produs);
        if(produs.onLoaded) produs.onLoaded();
        q.loadBusy = false;
      });
}
