#pragma once
// What the document parameter dialogs do besides showing controls: the next number of a
// series, the save of a parameter row together with the invoice options in one transaction,
// the per-user flags of the settings registry and the invoice behaviour options.

#include "core/ORVString.h"

#include <cstdint>
#include <functional>

class ORVOptiuni;

/// The document tables whose numbers the "Cel mai mic" buttons search.
enum class ORVTabelDocumente { Facturi, Avize, Chitante, Proforme };

/// The invoice behaviour options of context FACTURI, as the invoice dialog edits them.
struct ORVOptiuniFacturare {
  int32_t optDataChitanta = 0;               // 0 the computer's clock, 1 the invoice date
  bool modificareTotaluri = false;           // totals may be edited by hand
  bool normalizareZecimaleCantitate = false; // quantity decimals normalised
  bool optimizareZecimaleCantitate = false;  // and their insignificant zeros dropped
  bool normalizareZecimalePret = false;      // unit-price decimals normalised
  bool optimizareZecimalePret = false;       // and their insignificant zeros dropped
  bool benefInfoLivrare = false;             // the buyer's delivery details

  /// The options as stored, each with its default (0 or false) when absent; the price pair
  /// is read from its older "_unitar" keys when only those exist.
  static ORVOptiuniFacturare read(const ORVOptiuni& options);
  /// Sets the seven keys in `options` (only changed values become writes).
  void write(ORVOptiuni& options) const;
};

/// The shared steps of the document parameter dialogs.
class ORVParametriDocument {
public:
  /// One more than the highest number ever used in the series among the table's documents
  /// (cancelled and reversal documents included), or 1 when there is none. The series is
  /// trimmed and compared upper-cased; a blank series throws ORVException_old with the text
  /// "Nu este configurată nicio serie." and no location, as does a database failure with its own.
  static int64_t celMaiMic(ORVTabelDocumente table, const ORVString& serie);

  /// Saves `model` (its series trimmed first) and, when given, the changed keys of `options`
  /// in one exclusive transaction. False with `error` set when anything failed: then nothing
  /// was written, and `options` holds no pending write.
  template<class Model> static bool save(Model& model, ORVOptiuni *options, ORVString& error) {
    model.serie.trim();
    return inTransaction(
        [&model](ORVString& why) {
          if(model.save()) return true;
          why = model.errorText;
          return false;
        },
        options, error);
  }
  /// Runs `body` and writes `options` between BEGIN EXCLUSIVE and COMMIT, rolling back when
  /// `body` answers false (with its reason in `error`) or anything throws ORVException_old.
  static bool inTransaction(const std::function<bool(ORVString&)>& body, ORVOptiuni *options, ORVString& error);
  /// Runs `body` between BEGIN EXCLUSIVE and COMMIT; an exception rolls back and goes on.
  static void inTransaction(const std::function<void()>& body);

  /// A boolean entry of the settings registry ("true"/"false", also "1"/"0", "yes"/"no",
  /// "on"/"off"), or `def` when it is absent or unreadable.
  static bool readFlag(const char *zSection, const char *zKey, bool def);
  /// Writes a boolean entry as FOX does ("true" or "false").
  static void writeFlag(const char *zSection, const char *zKey, bool value);
};
