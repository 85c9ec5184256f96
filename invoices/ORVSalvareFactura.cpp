// The invoice save. Everything that belongs to one invoice is written between one BEGIN and
// one COMMIT: a failure anywhere before the COMMIT (or of the COMMIT itself) rolls all of it
// back, the receipt and the numbers taken from the parameters included. Only the cache
// write-backs may fail alone: each runs in its own SAVEPOINT.
#include "invoices/ORVSalvareFactura.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "masterdata/ORVModelCacheDelegati.h"
#include "models/ORVModelCacheBeneficiari.h"
#include "models/ORVModelFactura.h"

namespace {

// Thrown inside the transaction to roll it back; errorTitle/errorText are already set.
struct Abort {};

const char kSaveTitle[] = "Eroare";

} // namespace

ORVSalvareFactura::ORVSalvareFactura(ORVModelFactura& factura) : m_factura(factura) {}

ORVString ORVSalvareFactura::valutaRefusal(bool emiteChitanta, bool valutaChitante, const ORVString& moneda) {
  if(!emiteChitanta || valutaChitante || moneda == "RON") return ORVString();
  return ORVString("Nu puteţi să emiteţi chitanţe în valută (") + moneda +
         ") deoarece chitanţele în valută este dezactivate.\nPentru a o activa, intraţi în Opţiuni -> Chitanţa şi "
         "selectaţi \"Activează chitanţe în valută\".";
}

ORVString ORVSalvareFactura::duplicateMessage(const ORVString& serie, int64_t nr) {
  ORVString text = serie.length() > 0 ? ORVString("Factura cu seria şi numărul specificate există deja.")
                                      : ORVString("Factura cu numărul specificat există deja.");
  try {
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(serie));
    binds.add(ORVSQLBind(static_cast<long long>(nr)));
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT id, serie, nr, STRFTIME('%d-%m-%Y', data) AS data, benef_den, benef_cui, anulat FROM facturi "
            "WHERE serie=? AND nr=?",
            binds);
    if(rs.next()) {
      ORVString s, n, d, den, cui, anulat;
      rs.getString(1, s);
      rs.getString(2, n);
      rs.getString(3, d);
      rs.getString(4, den);
      rs.getString(5, cui);
      rs.getString(6, anulat);
      text.append("\n");
      text.append(ORVString("\nSerie: ") + (s.length() > 0 ? s : ORVString("--- necompletată ---")));
      text.append(ORVString("\nNr: ") + n);
      text.append(ORVString("\nData: ") + d);
      text.append(ORVString("\nBeneficiar: ") + den);
      text.append(ORVString("\nCUI: ") + cui);
      if(anulat.length() > 0 && anulat != "0") text.append("\nStatus factură: anulată");
    }
  }
  catch(const ORVException_old&) {
    // The clash itself is the message; the details are a courtesy.
  }
  return text;
}

void ORVSalvareFactura::saveChitanta() {
  if(m_factura.id_chitanta != 0) chitanta.load(m_factura.id_chitanta); // a lost receipt is written anew
  chitanta.setFactura(m_factura);
  chitanta.data = dataChitantaFactura ? m_factura.data : ORVDateTime::today();
  if(!chitanta.save()) {
    errorTitle = kSaveTitle;
    errorText = ORVString("Eroare salvare chitanţă:\n") + chitanta.errorText;
    throw Abort();
  }
  m_factura.id_chitanta = chitanta.id;
  m_factura.achitat_auto = 1;
  m_factura.achitat_val = chitanta.val;
  m_factura.achitat_data = chitanta.data;
  m_factura.achitat_obs =
      ORVString("Achitat cu chitanta ") + chitanta.serie + "-" + ORVString::formatted("%lld", (long long)chitanta.nr);
}

void ORVSalvareFactura::relinkChitanta() {
  const ORVString data = chitanta.data;
  chitanta.setFactura(m_factura);
  chitanta.data = data;
  if(!chitanta.save()) {
    errorTitle = kSaveTitle;
    errorText = ORVString("Eroare salvare chitanţă:\n") + chitanta.errorText;
    throw Abort();
  }
}

void ORVSalvareFactura::saveFactura() {
  if(m_factura.save()) return;
  const ORVString error = m_factura.errorText;
  if(error.indexOf("UNIQUE constraint") < 0) {
    errorTitle = kSaveTitle;
    errorText = ORVString("Eroare salvare factură:\n") + error;
  }
  else {
    errorTitle = "Eroare salvare";
    errorText = duplicateMessage(m_factura.serie, m_factura.nr);
  }
  throw Abort();
}

void ORVSalvareFactura::linkStorno() {
  ORVSQLDatabase& db = *g_database;
  db.execf("UPDATE facturi SET id_fact_stornata=%d WHERE id=%d", idStornata, m_factura.id);
  db.execf("UPDATE facturi SET id_fact_storno=%d WHERE id=%d", m_factura.id, idStornata);
  m_factura.id_fact_stornata = idStornata;
}

void ORVSalvareFactura::writeBack(int result, const char *what, const ORVString& error) {
  if(result != 0) throw ORVException_old(ORVString(what) + error, "ORVSalvareFactura::writeBack()");
}

void ORVSalvareFactura::savepoint(const char *name, const std::function<void()>& body) {
  ORVString failure = g_database->savepoint(name, body);
  if(failure.length() > 0) warnings.push_back(failure);
}

bool ORVSalvareFactura::run() {
  errorTitle = ORVString();
  errorText = ORVString();
  warnings.clear();
  // What the save changes in the model goes back on failure, so that a second Save after a
  // rolled-back one inserts again instead of updating a row that was never stored.
  const int oldId = m_factura.id, oldChitanta = m_factura.id_chitanta, oldAuto = m_factura.achitat_auto;
  const int64_t oldNr = m_factura.nr;
  const ORVString oldSerie = m_factura.serie, oldData = m_factura.achitat_data, oldObs = m_factura.achitat_obs;
  const double oldVal = m_factura.achitat_val;
  const bool isNew = m_factura.id == 0;
  m_factura.achitat_auto = -1;
  try {
    g_database->transaction([&] {
      if(emiteChitanta || m_factura.id_chitanta != 0) saveChitanta();
      saveFactura();
      if(idStornata != 0) linkStorno();
      // A new invoice gets its series and number only now: the receipt, written first,
      // takes them (and the invoice id) in its explanation and link.
      if(isNew && emiteChitanta) relinkChitanta();
      savepoint("orv_delegat", [&] {
        if(delegat)
          writeBack(delegat->saveByName(), "Nu s-a putut salva delegatul in nomenclator:\n", delegat->errorText);
      });
      savepoint("orv_beneficiar", [&] {
        if(beneficiar)
          writeBack(beneficiar->saveByName(), "Nu s-a putut salva beneficiarul in nomeclator:\n",
                    beneficiar->errorText);
      });
      if(beforeCommit) beforeCommit();
    });
    return true;
  }
  catch(const Abort&) {
  }
  catch(const ORVException_old& e) {
    errorTitle = kSaveTitle;
    errorText = ORVString("Eroare salvare factură:\n") + e.message;
  }
  m_factura.id = oldId;
  m_factura.id_chitanta = oldChitanta;
  m_factura.achitat_auto = oldAuto;
  m_factura.nr = oldNr;
  m_factura.serie = oldSerie;
  m_factura.achitat_val = oldVal;
  m_factura.achitat_data = oldData;
  m_factura.achitat_obs = oldObs;
  if(isNew) m_factura.id_fact_stornata = 0;
  chitanta.id = oldChitanta;
  return false;
}
