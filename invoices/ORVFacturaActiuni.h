#pragma once
// The database side of cancelling, re-activating and deleting an invoice: the invoice, its
// receipt and the link of the invoice it reverses change together, in one transaction.

class ORVFacturaActiuni {
public:
  /// Sets `anulat` of invoice `id` and of its receipt `idChitanta` (0: none); throws
  /// ORVException_old after rolling back.
  static void setAnulat(int id, int idChitanta, bool anulat);
  /// Deletes invoice `id` with its receipt `idChitanta` (0: none) and clears the reversal
  /// link of the invoice `idStornata` it reverses (0: none); throws after rolling back.
  static void deleteFactura(int id, int idStornata, int idChitanta);
};
