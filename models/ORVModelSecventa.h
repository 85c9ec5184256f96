#pragma once
// The numbering counters of the warranty reports, table secvente: one row per document
// type ("pvc", "pvi") holding the number that the type's next report receives.

#include "core/ORVString.h"

#include <cstdint>

/// One counter row; every database failure is thrown as ORVException_old.
class ORVModelSecventa {
public:
  ORVString tipdoc;   // "pvc" or "pvi", also the name of the type's report table
  int32_t an = 0;     // the year of the last numbered report (recorded only)
  ORVString serie;    // empty once the insert trigger has replaced the row
  int32_t contor = 1; // the number of the type's next report

  /// Creates table secvente on g_database.
  static void createTable();
  /// Creates what is missing of secvente, setari, pvc and pvi (with their triggers) in one
  /// transaction; the warranty reports and their settings need them before first use.
  static void createMissingTables();
  /// The counter row of `tipdoc`; without one: that type, year 0, no series, counter 1.
  static ORVModelSecventa load(const ORVString& tipdoc);
  /// Stores the row, replacing the type's previous one.
  void save() const;
  /// One more than the highest number of the type's reports in the counter row's year and
  /// series `serie`, or 1 when there is none. `tipdoc` must be "pvc" or "pvi".
  static int32_t celMaiMic(const ORVString& tipdoc, const ORVString& serie);
  /// The series of the newest report of the type in the counter row's year (the series in
  /// use, since the counter row itself keeps none); empty when that year has no report.
  static ORVString serieFolosita(const ORVString& tipdoc);
};
