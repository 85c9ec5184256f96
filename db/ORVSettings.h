#pragma once
// The application's settings registry as the lower layers read and write it: the FOX
// registry of the running application, or (with no application object, as in tests and
// command-line tools) values kept for the life of the process.

#include "core/ORVString.h"

/// Reads and writes entries of the settings registry by section and key.
class ORVSettings {
public:
  /// The entry, or `defaultValue` when it is not set.
  static ORVString read(const char *zSection, const char *zKey, const ORVString& defaultValue);
  /// A boolean entry ("true"/"false", also "1"/"0", "yes"/"no", "on"/"off", any case), or
  /// `def` when it is absent or unreadable.
  static bool readFlag(const char *zSection, const char *zKey, bool def);
  /// Sets the entry.
  static void write(const char *zSection, const char *zKey, const ORVString& value);
  /// Removes the entry; nothing when it is not set.
  static void remove(const char *zSection, const char *zKey);
  /// The file where FOX keeps this user's settings of the running application
  /// ($HOME/.foxrc/vendor/application); empty without an application object.
  static ORVString fileName();
  /// Writes the application's registry to the user's settings file now, when it changed.
  /// A failed write (a full disk) leaves the file as it was and no temporary file beside
  /// it, and is shown in the "Eroare" box; returns false then. True without an application.
  static bool save();
  /// Forgets every entry kept without an application object (tests start from defaults).
  static void clearProcessValues();
};
