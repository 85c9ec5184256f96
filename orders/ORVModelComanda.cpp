// Orders of the web shop. Requests run as background jobs, each with its own HTTP client;
// the reply is parsed on the GUI thread only while the model lives (the jobs hold its
// private part weakly). A list asked for while one runs is repeated once, and only the
// last order asked for while a load runs reaches the form. Clearing the record also resets
// its cancelled state and product total, so a cleared form shows nothing of the last order.
#include "orders/ORVModelComanda.h"

#include "core/ORVFixed.h"
#include "core/ORVHttpClient.h"
#include "orders/ORVMagazinBackend.h"

#include <cstdlib>

namespace {

constexpr const char *kListPath = "/backend/orders-json.php";
constexpr const char *kOrderPath = "/backend/order-json.php";
constexpr const char *kSubmitPath = "/backend/order-submit.php";

// An amount of the reply with two decimals; text that is no number reads as far as it is one.
ORVString amount(const ORVString& value) {
  return ORVFixed(value).toString(2);
}

// The shop writes an order's time as HH:MM; the form's clock field holds HH:MM:SS and reads
// a time with one colon as midnight, which a later submit would send back.
ORVString fullTime(const ORVString& value) {
  int colons = 0;
  for(int i = 0; i < value.length(); i++)
    colons += value.text()[i] == ':';
  return colons == 1 ? value + ":00" : value;
}

} // namespace

using Comanda = ORVModelComanda::Comanda;

const Comanda::Text Comanda::kTexts[22] = {
    {"nr", &Comanda::nr},
    {"data", &Comanda::data},
    {"ora", &Comanda::ora},
    {"benef_den", &Comanda::benef_den},
    {"benef_sediu", &Comanda::benef_sediu},
    {"benef_localitate", &Comanda::benef_localitate},
    {"benef_judet", &Comanda::benef_judet},
    {"benef_atrf", &Comanda::benef_atrf},
    {"benef_cif", &Comanda::benef_cif},
    {"benef_regcom", &Comanda::benef_regcom},
    {"benef_iban", &Comanda::benef_iban},
    {"benef_banca", &Comanda::benef_banca},
    {"exped_pers_contact", &Comanda::exped_pers_contact},
    {"exped_adresa", &Comanda::exped_adresa},
    {"exped_localitate", &Comanda::exped_localitate},
    {"exped_judet", &Comanda::exped_judet},
    {"exped_telefon", &Comanda::exped_telefon},
    {"exped_email", &Comanda::exped_email},
    {"exped_curier", &Comanda::exped_curier},
    {"exped_plata", &Comanda::exped_plata},
    {"exped_greutate", &Comanda::exped_greutate},
    {"exped_observatii", &Comanda::exped_observatii},
};

void Comanda::clear() {
  id = 0;
  anulat = false;
  for(const Text& t : kTexts)
    (this->*t.pMember).clear();
  val_produse.clear();
  if(produse.list) produse.clear();
  if(onCleared) onCleared();
}

struct ORVModelComanda::Priv {
  ORVModelComanda *pModel; // the owner; valid while this part lives
  bool listBusy = false;   // a list request runs
  bool listAgain = false;  // repeat the list when the running one completes
  bool loadBusy = false;   // a load request runs
  int32_t loadingId = 0;   // the order the running load asks for
  int32_t pendingId = 0;   // the order to load when the running load completes; 0 = none
  ORVMagazinAcces acces;   // the backend, copied into every request

  explicit Priv(ORVModelComanda *pOwner) : pModel(pOwner), acces(ORVMagazinBackend::readSettings()) {}
};

ORVModelComanda::ORVModelComanda() : m_priv(std::make_shared<Priv>(this)) {}

ORVModelComanda::~ORVModelComanda() = default;

std::unique_ptr<ORVHttpClient> ORVModelComanda::createHttpClient(const ORVMagazinAcces& acces) {
  return ORVMagazinBackend::createHttpClient(acces);
}

void ORVModelComanda::list() {
  Priv& p = *m_priv;
  if(p.listBusy) {
    p.listAgain = true;
    return;
  }
  p.listBusy = true;
  comenzi.clear();
  gasite.clear();
  comanda.clear();

  std::map<ORVString, ORVString> params;
  if(de_la.length() > 0) params["de_la"] = de_la.get();
  if(pana_la.length() > 0) params["pana_la"] = pana_la.get();
  ORVMagazinAcces acces = p.acces;
  ORVMagazinBackend::dispatch(
      m_priv, [acces, params] { return ORVMagazinBackend::get(acces, kListPath, params); },
      [this](const ORVString& reply) {
        Priv& q = *m_priv;
        if(q.listAgain) {
          q.listBusy = q.listAgain = false;
          list();
          return;
        }
        for(const std::vector<ORVString>& fields : splitList(reply)) {
          ORVListIface::Item item;
          item.id = atoi(fields[0].text());
          item.columns = fields;
          comenzi.append(item);
        }
        int n = comenzi.count();
        gasite.setInt(n);
        q.listBusy = false;
        if(n == 0) return;
        comenzi.select(0);
        load(comenzi.item(0).id);
      });
}

void ORVModelComanda::load(int id) {
  Priv& p = *m_priv;
  if(p.loadBusy) {
    // Selecting the row whose load runs (the list selects its first row) asks nothing new.
    p.pendingId = id == p.loadingId ? 0 : id;
    return;
  }
  p.loadBusy = true;
  p.loadingId = id;
  comanda.clear();

  std::map<ORVString, ORVString> params{{"id", ORVString::formatted("%d", id)}};
  ORVMagazinAcces acces = p.acces;
  ORVMagazinBackend::dispatch(
      m_priv, [acces, params] { return ORVMagazinBackend::get(acces, kOrderPath, params); },
      [this](const ORVString& reply) {
        Priv& q = *m_priv;
        if(q.pendingId != 0) {
          int32_t next = q.pendingId;
          q.loadBusy = false;
          q.pendingId = 0;
          load(next);
          return;
        }
        parseOrderReply(reply, comanda);
        q.loadBusy = false;
        if(comanda.onLoaded) comanda.onLoaded();
      });
}

void ORVModelComanda::save() {
  std::map<ORVString, ORVString> fields{{"id", ORVString::formatted("%d", comanda.id)}};
  for(const Comanda::Text& t : Comanda::kTexts)
    fields[t.zName] = (comanda.*t.pMember).get();
  ORVMagazinAcces acces = m_priv->acces;
  ORVMagazinBackend::dispatch(
      m_priv, [acces, fields] { return ORVMagazinBackend::post(acces, kSubmitPath, fields); }, nullptr);
}

std::vector<std::vector<ORVString>> ORVModelComanda::splitList(const ORVString& reply) {
  std::vector<std::vector<ORVString>> rows;
  if(reply.length() == 0) return rows;
  for(const ORVString& line : reply.split('\n')) {
    if(line.length() == 0) break;
    rows.push_back(line.split('\t'));
  }
  return rows;
}

void ORVModelComanda::parseOrderReply(const ORVString& reply, Comanda& c) {
  ORVListIface::Item row;
  auto closeRow = [&] {
    if(!row.columns.empty()) c.produse.append(row);
    row = ORVListIface::Item();
  };
  for(const ORVString& line : reply.split('\n')) {
    if(line.length() == 0) continue;
    std::vector<ORVString> parts = line.split('\t');
    const ORVString& key = parts[0];
    ORVString value = parts.size() > 1 ? parts[1] : ORVString();
    if(key == "---")
      closeRow();
    else if(key == "sku" || key == "den" || key == "um" || key == "ctva")
      row.columns.push_back(value);
    else if(key == "cant" || key == "pret" || key == "val")
      row.columns.push_back(amount(value));
    else if(key == "disc")
      row.columns.push_back(ORVString("%") + value);
    else if(key == "brand" || key == "codp" || key == "locatie")
      row.extra.push_back(value);
    else if(key == "id") {
      c.id = atoi(value.text());
      c.nr.setSilent(value);
    }
    else if(key == "anulat")
      c.anulat = value.length() > 0 && value.text()[0] != '0';
    else if(key == "val_produse")
      c.val_produse.setSilent(amount(value));
    else if(key == "ora")
      c.ora.setSilent(fullTime(value));
    else {
      // "nr" is no key of the reply: the order number comes with "id".
      for(int i = 1; i < 22; i++)
        if(key == Comanda::kTexts[i].zName) (c.*Comanda::kTexts[i].pMember).setSilent(value);
    }
  }
  closeRow();
}
