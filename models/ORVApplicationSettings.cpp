// The settings loaded at start-up. Each step catches everything and goes on, so a database
// without an option table or a parameter row still opens with the defaults. The unit-price
// flags are read from the keys the invoicing settings dialog writes; a database that holds
// only the older "_unitar" key of a flag gets that value instead.
#include "models/ORVApplicationSettings.h"

#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelFactura.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>

bool g_modificareTotaluri = false;
bool g_normalizareZecimaleCantitate = true;
bool g_optimizareZecimaleCantitate = false;
bool g_normalizareZecimalePret = true;
bool g_optimizareZecimalePret = false;
bool g_benefInfoLivrare = false;
int g_valutaFacturi = 0;
int g_trackPlati = 0;
int g_benefPlucru = 0;
bool g_referinte = true;
int g_valutaProforme = 0;
int g_valutaAvize = 0;
int g_valutaChitante = 0;

namespace {

// An option value is on unless it is empty or begins with "0".
bool optionIsOn(const char *zValue) {
  return zValue && zValue[0] && zValue[0] != '0';
}

struct FlagKey {
  const char *zCtx;
  const char *zOpt;
  bool *pFlag;
};

const FlagKey kFlags[] = {
    {"FACTURI", "modificare_totaluri", &g_modificareTotaluri},
    {"FACTURI", "normalizare_zecimale_cantitate", &g_normalizareZecimaleCantitate},
    {"FACTURI", "optimizare_zecimale_cantitate", &g_optimizareZecimaleCantitate},
    {"FACTURI", "normalizare_zecimale_pret", &g_normalizareZecimalePret},
    {"FACTURI", "optimizare_zecimale_pret", &g_optimizareZecimalePret},
    {"FACTURI", "benef_info_livrare", &g_benefInfoLivrare},
    {"EFACTURA", "fix_db_v31", &g_fixDbV31Pending},
};

// The older spellings of the two unit-price keys, read only when the current key is absent.
const FlagKey kFallbackFlags[] = {
    {"FACTURI", "normalizare_zecimale_pret_unitar", &g_normalizareZecimalePret},
    {"FACTURI", "optimizare_zecimale_pret_unitar", &g_optimizareZecimalePret},
};

void loadOptions() {
  std::unique_ptr<ORVSQLRecordset> pRs;
  try {
    pRs = std::make_unique<ORVSQLRecordset>(*g_database);
    pRs->execf("SELECT ctx, opt, val FROM optiuni");
  }
  catch(...) {
    return;
  }
  ORVSQLRecordset& rs = *pRs;
  bool aSeen[sizeof kFlags / sizeof kFlags[0]] = {};
  struct Pending {
    bool *pFlag;
    bool value;
  };
  Pending aFallback[sizeof kFallbackFlags / sizeof kFallbackFlags[0]] = {};
  bool aFallbackSeen[sizeof kFallbackFlags / sizeof kFallbackFlags[0]] = {};
  try {
    while(rs.next()) {
      const char *zCtx = rs.get(0), *zOpt = rs.get(1), *zVal = rs.get(2);
      for(size_t i = 0; i < sizeof kFlags / sizeof kFlags[0]; i++) {
        if(strcmp(zCtx, kFlags[i].zCtx) == 0 && strcmp(zOpt, kFlags[i].zOpt) == 0) {
          *kFlags[i].pFlag = optionIsOn(zVal);
          aSeen[i] = true;
        }
      }
      for(size_t i = 0; i < sizeof kFallbackFlags / sizeof kFallbackFlags[0]; i++) {
        if(strcmp(zCtx, kFallbackFlags[i].zCtx) == 0 && strcmp(zOpt, kFallbackFlags[i].zOpt) == 0) {
          aFallback[i] = {kFallbackFlags[i].pFlag, optionIsOn(zVal)};
          aFallbackSeen[i] = true;
        }
      }
    }
  }
  catch(...) {
    // The rows read so far keep their effect.
  }
  for(size_t i = 0; i < sizeof kFallbackFlags / sizeof kFallbackFlags[0]; i++) {
    if(!aFallbackSeen[i]) continue;
    for(size_t k = 0; k < sizeof kFlags / sizeof kFlags[0]; k++) {
      if(kFlags[k].pFlag == aFallback[i].pFlag && !aSeen[k]) *aFallback[i].pFlag = aFallback[i].value;
    }
  }
}

// Reads row 1 of one parameter table; without a row (or on an error) nothing changes.
void loadParamRow(const char *zSql, const std::function<void(ORVSQLRecordset&)>& take) {
  try {
    ORVSQLRecordset rs(*g_database);
    rs.execf("%s", zSql);
    if(rs.next()) take(rs);
  }
  catch(...) {
  }
}

} // namespace

void loadApplicationSettings() {
  if(!g_database) return;
  loadOptions();
  loadParamRow("SELECT valuta, track_plati, scadenta, benef_plucru, referinte FROM param_facturi WHERE id = 1",
               [](ORVSQLRecordset& rs) {
                 g_valutaFacturi = rs.getIntValue(0);
                 g_trackPlati = rs.getIntValue(1);
                 g_scadenta = rs.getIntValue(2);
                 g_benefPlucru = rs.getIntValue(3);
                 g_referinte = rs.getIntValue(4) != 0;
               });
  loadParamRow("SELECT valuta FROM param_proforme WHERE id = 1",
               [](ORVSQLRecordset& rs) { g_valutaProforme = rs.getIntValue(0); });
  loadParamRow("SELECT valuta FROM param_avize WHERE id = 1",
               [](ORVSQLRecordset& rs) { g_valutaAvize = rs.getIntValue(0); });
  loadParamRow("SELECT valuta FROM param_chitante WHERE id = 1",
               [](ORVSQLRecordset& rs) { g_valutaChitante = rs.getIntValue(0); });
}
