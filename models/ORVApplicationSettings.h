#pragma once
// The application-wide settings that the document code reads: loaded once from the option
// store and the parameter rows after the database has opened. g_scadenta lives with the
// invoice list filter (models/ORVModelFactura.h); the option EFACTURA/fix_db_v31 is read into
// g_fixDbV31Pending (models/ORVDatabase.h), the one flag that the upgrade sets as well.

/// FACTURI/modificare_totaluri: totals may be edited by hand (default off).
extern bool g_modificareTotaluri;
/// FACTURI/normalizare_zecimale_cantitate (default on).
extern bool g_normalizareZecimaleCantitate;
/// FACTURI/optimizare_zecimale_cantitate (default off).
extern bool g_optimizareZecimaleCantitate;
/// FACTURI/normalizare_zecimale_pret, read once from the older _unitar key when only it exists (default on).
extern bool g_normalizareZecimalePret;
/// FACTURI/optimizare_zecimale_pret, read once from the older _unitar key when only it exists (default off).
extern bool g_optimizareZecimalePret;
/// FACTURI/benef_info_livrare: delivery details of the buyer (default off).
extern bool g_benefInfoLivrare;
/// param_facturi row 1, valuta: invoicing in foreign currency.
extern int g_valutaFacturi;
/// param_facturi row 1, track_plati: payment tracking.
extern int g_trackPlati;
/// param_facturi row 1, benef_plucru: the buyer's work point on documents.
extern int g_benefPlucru;
/// param_facturi row 1, referinte: references on invoices (default on).
extern bool g_referinte;
/// param_proforme row 1, valuta.
extern int g_valutaProforme;
/// param_avize row 1, valuta.
extern int g_valutaAvize;
/// param_chitante row 1, valuta.
extern int g_valutaChitante;

/// Loads the globals above and g_scadenta from g_database; every step that fails is skipped
/// silently and leaves its globals as they were. Never throws.
void loadApplicationSettings();
