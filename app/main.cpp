// Process entry of Orvanta on Linux. The process's own arguments go to the application
// main; without any, the first line of "Database.cfg" chooses the database, as the
// positional argument would.
#include "app/ORVAppMain.h"

#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
  // The toolkit connects to the local X server unless told otherwise.
  setenv("DISPLAY", ":0", 0);
  if(argc > 1) return appMain(argc, argv);

  std::string program = argc > 0 && argv[0] ? argv[0] : "orvanta";
  ORVString database = readDatabaseConfig(executableDir());
  std::string databaseArg(database.text(), (size_t)database.length());
  // An empty first line is no argument at all: the default database is used.
  char *args[] = {program.data(), databaseArg.data(), nullptr};
  return appMain(databaseArg.empty() ? 1 : 2, args);
}
