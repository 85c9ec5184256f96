#pragma once
// What a new invoice keeps of the invoice or document it is made from: a clone drops every
// trace of the original's life (ids, links, upload, payment, e-mail), a reversal also links
// to the reversed invoice and negates its amounts, and a document billed at the first VAT
// rate gets that rate on every line. Model members only; nothing is written.

#include "core/ORVString.h"

#include <cstdint>

class ORVModelFactura;

class ORVFacturaCopie {
public:
  /// The invoice a reversal reverses, as its links and its observation name it.
  struct Stornata {
    int id = 0;
    ORVString serie;
    int64_t nr = 0;
    ORVString data; // DD-MM-YYYY, as the links and the observation write it
  };

  /// Forgets what a pre-filled invoice brought along that the model's clear() keeps: the
  /// after-save callback, the source delivery note and proforma and the kept numbering.
  static void forgetSource(ORVModelFactura& f);
  /// Makes `f` a new invoice: ids, links, upload, cancellation, payment and e-mail time
  /// cleared; without payment tracking also the term and the due date.
  static void resetClone(ORVModelFactura& f, bool trackPlati);
  /// Makes `f` (already numbered from the parameters) the reversal of `stornata`: cleared as
  /// a new invoice, linked to it (BT-25, BT-26), its totals and lines negated and its
  /// observation naming it.
  static void makeStorno(ORVModelFactura& f, const Stornata& stornata);
  /// The stored lines with quantity and values negated, each keeping its decimals; zero and
  /// unreadable values stay, empty lines are dropped.
  static ORVString negateLines(const ORVString& produse);
  /// The lines up to the first empty one; with a VAT-paying issuer each gets the rate
  /// `cota_tva_1` and its VAT value. The totals are left to the editor's recalculation (0).
  static void applyFirstVatRate(ORVModelFactura& f);
};
