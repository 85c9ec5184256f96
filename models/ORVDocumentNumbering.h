#pragma once
// The numbering step that the four document models share: a new document takes the series
// and the next number of row 1 of its parameter table, and the row advances at once on
// the same connection, so that the caller's transaction keeps or drops both together.

#include "core/ORVString.h"

/// What numbering takes from the parameter row.
enum class TakeSerie { No, Yes };
/// Whether numbering takes (and advances) the number.
enum class TakeNr { No, Yes };

/// Loads row 1 into `param` and copies series and number into `doc` as asked, advancing
/// the row when the number was taken. False when the row cannot be loaded (the document's
/// error text untouched) or when the row cannot be saved (its error text copied), so that
/// no document is ever written with a number the counter did not move past.
template<class Document, class Param> bool takeDocumentNumber(Document& doc, Param& param, TakeSerie serie, TakeNr nr) {
  if(!param.load(1)) return false;
  if(serie == TakeSerie::Yes) doc.serie = param.serie;
  if(nr == TakeNr::No) return true;
  doc.nr = param.nr;
  param.nr = param.nr + 1;
  if(!param.save()) {
    doc.errorText = param.errorText;
    return false;
  }
  return true;
}
