#pragma once
// The application main: the command line, the database it selects and the run of the
// program until its main window closes.

#include "core/ORVString.h"

#include <string>

/// What the command line asks for, read without side effects so that it can be checked
/// before anything is set up.
struct ORVCommandLine {
  /// Whether the program goes on or ends at once.
  enum class Action {
    Run, // open the database and run
    Exit // print `output` (help, version) or alert `error`, then end with `exitStatus`
  };
  Action action = Action::Run;
  int exitStatus = 0;
  std::string output;     // the help listing or the version text, for standard output
  ORVString error;        // the text of the "Eroare Orvanta" alert
  ORVString databaseDir;  // --dbdir, always absolute
  ORVString databaseName; // the database argument before "@"
  ORVString serverHost;   // the database argument after "@": host or host:port
};

/// Environment variable that names the hosted database server the host "cloud" stands for.
inline constexpr const char *ORV_CLOUD_HOST_VARIABLE = "ORVANTA_CLOUD_HOST";

/// Environment variable that replaces the network clock's time server ("host" or
/// "host:port"); set and empty, the clock is not asked at all.
inline constexpr const char *ORV_TIME_SERVER_VARIABLE = "ORVANTA_TIME_SERVER";

/// Parses the program's arguments: a positional database name with an optional "@host",
/// and -d/--dbdir (absolute, default `defaultDir`); -h/--help and -v/--version end at once.
ORVCommandLine parseCommandLine(int argc, const char *const *argv, const ORVString& defaultDir);

/// The first line, trimmed, of "Database.cfg" in `exeDir`, else in $XDG_CONFIG_HOME/orvanta/
/// (default ~/.config/orvanta/); empty when neither can be read.
ORVString readDatabaseConfig(const ORVString& exeDir);

/// The folder of the running executable, empty when it cannot be told.
ORVString executableDir();

/// The application main: parses the arguments, sets the database globals, prepares the
/// platform and runs the program; ends the process itself after help, version or an error.
int appMain(int argc, char **argv);
