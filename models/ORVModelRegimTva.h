#pragma once
// VAT regimes of a document line: the choices of the line's VAT field (rates with '%' and
// the ten regime codes) and their UBL 2.1 / CIUS-RO tax category and exemption reason.

#include "core/ORVString.h"

#include <vector>

/// The VAT field's choices and its e-invoice tax category; static operations only.
class ORVModelRegimTva {
public:
  /// The parameter rates, the rates of `lineValues`, the ten codes, then the values of
  /// older documents that are neither rates nor codes; each rate text once.
  static std::vector<ORVString> listCote(const std::vector<ORVString>& lineValues);
  /// The UNCL 5305 category, the percentage and the VATEX code and reason of one VAT field.
  static void toUbl(const ORVString& value, ORVString& category, ORVString& percent, ORVString& vatexCode,
                    ORVString& vatexReason);
};
