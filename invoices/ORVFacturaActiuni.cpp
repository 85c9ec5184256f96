/*
 * Runs each invoice action's statements in one db.transaction, so the invoice, its receipt and the
 * reversal link change together.
 */
#include "invoices/ORVFacturaActiuni.h"

#include "db/ORVSQLDatabase.h"

void ORVFacturaActiuni::setAnulat(int id, int idChitanta, bool anulat) {
  ORVSQLDatabase& db = *g_database;
  db.transaction([&] {
    db.execf("UPDATE facturi SET anulat=%d WHERE id=%d", anulat ? 1 : 0, id);
    // An idChitanta of 0 or less means there is no receipt, and it is skipped.
    if(idChitanta > 0) db.execf("UPDATE chitante SET anulat=%d WHERE id=%d", anulat ? 1 : 0, idChitanta);
  });
}

void ORVFacturaActiuni::deleteFactura(int id, int idStornata, int idChitanta) {
  ORVSQLDatabase& db = *g_database;
  db.transaction([&] {
    db.execf("DELETE FROM facturi WHERE id=%d", id);
    // Any nonzero idStornata clears that invoice's id_fact_storno, which pointed at the deleted
    // reversal.
    if(idStornata != 0) db.execf("UPDATE facturi SET id_fact_storno=NULL WHERE id=%d", idStornata);
    if(idChitanta > 0) db.execf("DELETE FROM chitante WHERE id=%d", idChitanta);
  });
}
