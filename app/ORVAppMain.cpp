// The application main. The command line is read by CLI11 into a plain value first, so
// help, version and every argument error end the process before any thread, library or
// window exists. A database name is checked here as a plain file name, so a name such as
// "../x" is refused before anything on disk is touched.
#include "app/ORVAppMain.h"

#include "app/ORVApp.h"
#include "app/ORVTerminate.h"
#include "core/ORVDateTime.h"
#include "core/ORVVersion.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVSettings.h"
#include "models/ORVDatabase.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace {

const char *const kAlertTitle = "Eroare Orvanta";
const char *const kConfigName = "Database.cfg";

ORVCommandLine exitWith(int status, std::string output, const ORVString& error) {
  ORVCommandLine result;
  result.action = ORVCommandLine::Action::Exit;
  result.exitStatus = status;
  result.output = std::move(output);
  result.error = error;
  return result;
}

// The first line of the file, trimmed; empty when it cannot be read.
ORVString firstLineOf(const ORVString& path, bool *pFound) {
  bool ok = false;
  ORVString text = ORVString::readFile(path, &ok);
  *pFound = ok;
  if(!ok) return ORVString();
  return text.section('\n', 0, 1).trim();
}

// ORVANTA_TIME_SERVER, when set, replaces the public time server: "host" or "host:port",
// and an empty value turns the network clock off (tests point it at a local stand-in).
void applyTimeServerVariable() {
  const char *zServer = getenv(ORV_TIME_SERVER_VARIABLE);
  if(!zServer) return;
  ORVString server(zServer);
  server.trim();
  int colon = server.indexOf(':');
  if(colon < 0)
    ORVDateTime::setTimeServer(server);
  else
    ORVDateTime::setTimeServer(server.left(colon), server.mid(colon + 1).toInt());
}

// A port after the host ("host:port") is a whole number from 1 to 65535; the network
// engine would otherwise read "70000" as some other port and "x" as the default one.
bool isValidPort(const ORVString& host) {
  int colon = host.indexOf(':');
  if(colon < 0) return true;
  std::string port = host.mid(colon + 1).toStdString();
  if(port.empty() || port.size() > 5) return false;
  for(char c : port)
    if(c < '0' || c > '9') return false;
  long value = std::strtol(port.c_str(), nullptr, 10);
  return value >= 1 && value <= 65535;
}

} // namespace

ORVCommandLine parseCommandLine(int argc, const char *const *argv, const ORVString& defaultDir) {
  CLI::App app{"Orvanta: documente comerciale şi e-Factura", "orvanta"};
  app.set_version_flag("-v,--version", ORV_VERSION);
  std::string database;
  std::string databaseDir(defaultDir.text(), (size_t)defaultDir.length());
  app.add_option("dbname", database, "the name of database (without .db extension)");
  app.add_option("-d,--dbdir", databaseDir, "database directory")->capture_default_str();
  try {
    app.parse(argc, argv);
    // An empty folder would put the database file in the root folder.
    if(!ORVPlatform::isAbsolutePath(ORVString(databaseDir)))
      throw std::runtime_error("Parametru --dbdir: " + databaseDir +
                               "\n\nDatabase directory must be an absolute path!");
  }
  catch(const CLI::Success& e) {
    // --help and --version: CLI11 writes the listing or the version text.
    std::ostringstream out, err;
    app.exit(e, out, err);
    return exitWith(0, out.str(), ORVString());
  }
  catch(const CLI::ParseError& e) {
    return exitWith(1, std::string(), ORVString(e.what()));
  }
  catch(const std::runtime_error& e) {
    return exitWith(1, std::string(), ORVString(e.what()));
  }

  ORVCommandLine result;
  result.databaseDir = ORVString(databaseDir);
  if(!database.empty()) {
    ORVString argument(database);
    result.databaseName = argument.section('@', 0, 1);
    result.serverHost = argument.section('@', 1, 1);
  }
  if(!ORVDatabase::isValidName(result.databaseName)) {
    return exitWith(1, std::string(), "Parametru dbname: " + result.databaseName + "\n\n" + ORVDatabase::nameRule());
  }
  if(!isValidPort(result.serverHost)) {
    return exitWith(1, std::string(),
                    "Parametru dbname: " + ORVString(database) +
                        "\n\nPortul serverului trebuie să fie un număr întreg de la 1 la 65535.");
  }
  if(result.serverHost == ORVString("cloud")) {
    // The maker's hosted server has no built-in address: it is a setting of the machine.
    const char *zCloud = getenv(ORV_CLOUD_HOST_VARIABLE);
    if(!zCloud || !*zCloud) {
      return exitWith(1, std::string(),
                      ORVString("Serverul \"cloud\" nu este configurat.\n\nSetaţi variabila de mediu ") +
                          ORV_CLOUD_HOST_VARIABLE + " cu adresa serverului (host sau host:port).");
    }
    result.serverHost = ORVString(zCloud);
  }
  return result;
}

ORVString executableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if(ec) return ORVString();
  return ORVString(exe.parent_path().string());
}

ORVString readDatabaseConfig(const ORVString& exeDir) {
  bool found = false;
  if(exeDir.length() > 0) {
    ORVString line = firstLineOf(exeDir + "/" + kConfigName, &found);
    if(found) return line;
  }
  const char *zConfig = getenv("XDG_CONFIG_HOME");
  ORVString configDir = zConfig && *zConfig ? ORVString(zConfig) : ORVPlatform::homeDir() + "/.config";
  return firstLineOf(configDir + "/orvanta/" + kConfigName, &found);
}

int appMain(int argc, char **argv) {
  std::set_terminate(terminateHandler);
  ORVCommandLine commandLine = parseCommandLine(argc, argv, ORVDatabase::defaultDir());
  if(commandLine.action == ORVCommandLine::Action::Exit) {
    if(commandLine.exitStatus == 0) {
      fputs(commandLine.output.c_str(), stdout);
      fflush(stdout);
    }
    else {
      alert(kAlertTitle, commandLine.error);
    }
    exit(commandLine.exitStatus);
  }
  g_databaseName = commandLine.databaseName;
  g_serverHost = commandLine.serverHost;
  if(commandLine.databaseDir.length() > 0) g_databaseDir = commandLine.databaseDir;

  applyTimeServerVariable();
  ORVPlatform::startup();
  int status = 0;
  {
    ORVApp app;
    app.init(argc, argv, true);
    ORVPlatform::initApp();
    app.create();
    status = app.run();
    // FOX writes the settings when the loop ends and drops a failure silently: a write
    // that did not happen is tried once more here, and reported if it fails again.
    ORVSettings::save();
    ORVPlatform::cleanup();
  }
  return status;
}
