#pragma once
// One save of an invoice: its receipt, the invoice row, the links of a reversal and the
// delegate and buyer written back to their caches, all in one transaction, so that a
// failure leaves nothing behind. It works on the models alone; the view shows what it says.

#include "core/ORVString.h"
#include "models/ORVModelChitanta.h"

#include <functional>
#include <vector>

class ORVModelCacheBeneficiari;
class ORVModelCacheDelegati;
class ORVModelFactura;

class ORVSalvareFactura {
public:
  /// Saves `factura` (already filled from the form) on g_database.
  explicit ORVSalvareFactura(ORVModelFactura& factura);

  bool emiteChitanta = false;                     // "Emite şi chitanţă" is ticked
  bool dataChitantaFactura = false;               // the receipt takes the invoice date, not today's
  int idStornata = 0;                             // the invoice this one reverses, 0 for none
  ORVModelCacheDelegati *delegat = nullptr;       // written back when set
  ORVModelCacheBeneficiari *beneficiar = nullptr; // written back when set
  /// Runs inside the transaction, just before COMMIT (tests hold a save there).
  std::function<void()> beforeCommit;

  ORVModelChitanta chitanta;       // the receipt written with the invoice
  ORVString errorTitle;            // why run() failed: box title …
  ORVString errorText;             // … and text
  std::vector<ORVString> warnings; // write-backs that failed and were undone alone

  /// The refusal of a receipt in `moneda` while foreign-currency receipts are off; empty
  /// when the receipt may be issued.
  static ORVString valutaRefusal(bool emiteChitanta, bool valutaChitante, const ORVString& moneda);
  /// The message for a series and number already used, naming the clashing invoice.
  static ORVString duplicateMessage(const ORVString& serie, int64_t nr);

  /// Writes everything; false with errorTitle/errorText set and nothing written.
  bool run();

private:
  ORVModelFactura& m_factura;

  void saveChitanta();
  void relinkChitanta();
  void saveFactura();
  void linkStorno();
  /// Runs `body` in SAVEPOINT `name`; a failure is kept in warnings and undone alone.
  void savepoint(const char *name, const std::function<void()>& body);
  void writeBack(int result, const char *what, const ORVString& error);
};
