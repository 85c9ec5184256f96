// The command line and the process entry: the parsed values of each argument form, the
// "Database.cfg" lookup, and the built program's exits for help, version and bad input.
#include "app/ORVAppMain.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The program name is put first and a null ends the array, matching main's argv;
// "/home/u/orvanta.db" is the default folder, which is what databaseDir holds when no -d or
// --dbdir is given.
ORVCommandLine parse(std::vector<std::string> args) {
  args.insert(args.begin(), "orvanta");
  std::vector<const char *> argv;
  for(auto& a : args)
    argv.push_back(a.c_str());
  argv.push_back(nullptr);
  // The count includes the program name but not the closing null.
  return parseCommandLine((int)args.size(), argv.data(), "/home/u/orvanta.db");
}

// A non-empty ORV_BINARY_DIR wins; otherwise the build folder compiled in as ORV_BUILD_DIR is
// used.
std::string binary() {
  const char *zDir = getenv("ORV_BINARY_DIR");
  return std::string(zDir && *zDir ? zDir : ORV_BUILD_DIR) + "/app/orvanta";
}

// Runs the program with no display and HOME in `home`.
orvtest::CommandResult runProgram(const std::string& home, const std::vector<std::string>& args) {
  // env removes DISPLAY so no window can open, and XDG_CONFIG_HOME so no Database.cfg from the
  // user's configuration is read.
  std::vector<std::string> argv = {"/usr/bin/env", "-u", "DISPLAY", "-u", "XDG_CONFIG_HOME", "HOME=" + home, binary()};
  argv.insert(argv.end(), args.begin(), args.end());
  return orvtest::run(argv);
}

} // namespace

TEST(ORVCommandLine, SplitsTheDatabaseArgumentAtTheFirstAt) {
  struct Row {
    std::vector<std::string> args;
    const char *name, *host, *dir;
  };
  // Besides the default folder, the rows cover a host that keeps its port, "@" with an empty name,
  // and the short, long and "=" forms of the folder option.
  const Row rows[] = {
      {{}, "", "", "/home/u/orvanta.db"}, // the default folder
      {{"firma1"}, "firma1", "", "/home/u/orvanta.db"},
      {{"firma1@srv:4000"}, "firma1", "srv:4000", "/home/u/orvanta.db"},
      {{"a@b@c"}, "a", "b", "/home/u/orvanta.db"},                 // fields after the second "@" are dropped
      {{"firma1@Cloud"}, "firma1", "Cloud", "/home/u/orvanta.db"}, // only "cloud" is special
      {{"@srv"}, "", "srv", "/home/u/orvanta.db"},
      {{"-d", "/data/db", "x.y-z_1"}, "x.y-z_1", "", "/data/db"},
      {{"--dbdir", "/data/db"}, "", "", "/data/db"},
      {{"--dbdir=/data/db", "f"}, "f", "", "/data/db"},
  };
  for(const Row& r : rows) {
    // Each row is labelled with its first argument, or "(none)" for the empty row.
    SCOPED_TRACE(r.args.empty() ? std::string("(none)") : r.args[0]);
    ORVCommandLine c = parse(r.args);
    // On failure the parse's error text is printed and the remaining rows are not checked.
    ASSERT_EQ(c.action, ORVCommandLine::Action::Run) << c.error.text();
    EXPECT_STREQ(c.databaseName.text(), r.name);
    EXPECT_STREQ(c.serverHost.text(), r.host);
    EXPECT_STREQ(c.databaseDir.text(), r.dir);
  }
}

TEST(ORVCommandLine, HelpAndVersionEndWithStatusZero) {
  for(const char *zArg : {"-v", "--version"}) {
    ORVCommandLine c = parse({zArg});
    EXPECT_EQ(c.action, ORVCommandLine::Action::Exit);
    EXPECT_EQ(c.exitStatus, 0);
    EXPECT_EQ(c.output, "1.9.5\n");
  }
  for(const char *zArg : {"-h", "--help"}) {
    // The help flag after a database name still ends with status 0, so its position does not
    // matter.
    ORVCommandLine c = parse({"firma", zArg});
    EXPECT_EQ(c.exitStatus, 0);
    EXPECT_NE(c.output.find("dbname"), std::string::npos) << c.output;
    EXPECT_NE(c.output.find("--dbdir"), std::string::npos);
    EXPECT_NE(c.output.find("the name of database (without .db extension)"), std::string::npos);
  }
}

TEST(ORVCommandLine, BadArgumentsEndWithStatusOneAndAnAlertText) {
  struct Row {
    std::vector<std::string> args;
    const char *text; // part of the alert text
  };
  // The rows cover relative and empty folders, a missing option value, an unknown option, a second
  // database, names that climb out of the folder, are hidden or hold diacritics, and ports that
  // are zero, too large, wrapping, negative, partly numeric, empty or start with a space.
  const Row rows[] = {
      {{"--dbdir", "data"}, "Parametru --dbdir: data\n\nDatabase directory must be an absolute path!"},
      {{"-d", "./x"}, "Parametru --dbdir: ./x\n\n"},
      {{"--dbdir"}, "dbdir"},         // the value is missing
      {{"--nu-exista"}, "nu-exista"}, // an option the program does not know
      {{"a", "b"}, "b"},              // one database only
      {{"../x"}, "Parametru dbname: ../x"},
      {{".ascuns"}, "Parametru dbname: .ascuns"},
      {{"a/b@srv"}, "Parametru dbname: a/b"},
      {{"firmă"}, "Parametru dbname: firmă"},
      // An empty folder would be the root folder: the file would be /orvanta.db.
      {{"-d", ""}, "Parametru --dbdir: \n\nDatabase directory must be an absolute path!"},
      {{"--dbdir="}, "--dbdir"},
      // A port the network engine would read as another one, or as the default.
      {{"firma@srv:0"},
       "Parametru dbname: firma@srv:0\n\nPortul serverului trebuie să fie un număr întreg de la 1 "
       "la 65535."},
      {{"firma@srv:65536"}, "Portul serverului"},
      {{"firma@srv:4294971296"}, "Portul serverului"}, // 2^32 + 4000 wraps to 4000
      {{"firma@srv:-1"}, "Portul serverului"},
      {{"firma@srv:40x"}, "Portul serverului"},
      {{"firma@srv:"}, "Portul serverului"},
      {{"firma@srv: 4000"}, "Portul serverului"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.args[0]);
    ORVCommandLine c = parse(r.args);
    EXPECT_EQ(c.action, ORVCommandLine::Action::Exit);
    EXPECT_EQ(c.exitStatus, 1);
    EXPECT_NE(std::string(c.error.text()).find(r.text), std::string::npos) << c.error.text();
  }
}

TEST(ORVCommandLine, PortsFromOneTo65535AreTaken) {
  // Leading zeros ("00080") and a host with no port are accepted; substr(6) drops "firma@", so the
  // host is expected exactly as typed, for example "srv:00080".
  for(const char *zArg : {"firma@srv:1", "firma@srv:4000", "firma@srv:65535", "firma@srv:00080", "firma@srv"}) {
    SCOPED_TRACE(zArg);
    ORVCommandLine c = parse({zArg});
    ASSERT_EQ(c.action, ORVCommandLine::Action::Run) << c.error.text();
    EXPECT_STREQ(c.serverHost.text(), std::string(zArg).substr(6).c_str());
  }
}

TEST(ORVCommandLine, ANameWithDiacriticsIsToldWhichCharactersAreAllowed) {
  // "a b", "a+b" and "a/b" have no diacritics but break the same rule, so they get the same
  // message.
  for(const char *zName : {"firmă", "Ştefan", "ţara", "a b", "a+b", "a/b"}) {
    SCOPED_TRACE(zName);
    ORVCommandLine c = parse({zName});
    EXPECT_EQ(c.exitStatus, 1);
    EXPECT_NE(std::string(c.error.text())
                  .find("\n\nNumele bazei de date poate conţine doar literele a-z şi A-Z (fără diacritice), cifrele "
                        "0-9 şi semnele \".\", \"_\" şi \"-\" şi nu poate începe cu \".\"."),
              std::string::npos)
        << c.error.text();
  }
}

TEST(ORVCommandLine, CloudStandsForTheConfiguredServer) {
  // With the variable unset, "cloud" cannot be resolved, and the error names the variable to set.
  unsetenv(ORV_CLOUD_HOST_VARIABLE);
  ORVCommandLine unset = parse({"firma1@cloud"});
  EXPECT_EQ(unset.exitStatus, 1);
  EXPECT_NE(std::string(unset.error.text()).find(ORV_CLOUD_HOST_VARIABLE), std::string::npos);

  setenv(ORV_CLOUD_HOST_VARIABLE, "db.example.test:4000", 1);
  ORVCommandLine set = parse({"firma1@cloud"});
  // The variable is unset before any assertion, so a failing ASSERT cannot leave it set for later
  // tests.
  unsetenv(ORV_CLOUD_HOST_VARIABLE);
  ASSERT_EQ(set.action, ORVCommandLine::Action::Run);
  EXPECT_STREQ(set.databaseName.text(), "firma1");
  EXPECT_STREQ(set.serverHost.text(), "db.example.test:4000");
}

TEST(ORVCommandLine, DatabaseConfigIsReadBesideTheProgramThenInTheUserConfig) {
  orvtest::TempDir exeDir, config;
  std::filesystem::create_directories(config.file("orvanta"));
  // XDG_CONFIG_HOME points at a temporary folder, so the user-config lookup reads
  // config/orvanta/Database.cfg.
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);

  EXPECT_STREQ(readDatabaseConfig(exeDir.path().c_str()).text(), ""); // neither exists

  // Only the first line is read, with the spaces, tab and carriage return around it trimmed.
  orvtest::writeFile(config.file("orvanta/Database.cfg"), "  firma2@srv:4000 \r\nal doilea rând\n");
  EXPECT_STREQ(readDatabaseConfig(exeDir.path().c_str()).text(), "firma2@srv:4000");

  // A file beside the program is read in preference to the user config.
  orvtest::writeFile(exeDir.file("Database.cfg"), "\t firma1@srv:4000  \n");
  EXPECT_STREQ(readDatabaseConfig(exeDir.path().c_str()).text(), "firma1@srv:4000");

  // The file beside the program is used even when its first line is empty, so the result is "" and
  // the user config is not consulted.
  orvtest::writeFile(exeDir.file("Database.cfg"), "\n firma3\n"); // an empty first line wins
  EXPECT_STREQ(readDatabaseConfig(exeDir.path().c_str()).text(), "");
  unsetenv("XDG_CONFIG_HOME");
}

TEST(ORVAppMain, HelpAndVersionNeedNoDisplay) {
  orvtest::TempDir home;
  orvtest::CommandResult version = runProgram(home.path(), {"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "1.9.5\n");
  orvtest::CommandResult help = runProgram(home.path(), {"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("Usage: orvanta"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--dbdir"), std::string::npos);
  // Help goes to standard output only; standard error stays empty.
  EXPECT_EQ(help.err, "");
}

TEST(ORVAppMain, ArgumentErrorsAlertOnStandardErrorAndCreateNothing) {
  orvtest::TempDir home, dir;
  orvtest::CommandResult relative = runProgram(home.path(), {"--dbdir", "data"});
  EXPECT_EQ(relative.status, 1);
  EXPECT_NE(
      relative.err.find("Eroare Orvanta\nParametru --dbdir: data\n\nDatabase directory must be an absolute path!"),
      std::string::npos)
      << relative.err;
  EXPECT_EQ(relative.out, "");

  // "-d ''" would have made and used /orvanta.db.
  orvtest::CommandResult empty = runProgram(home.path(), {"-d", "", "firma"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("Eroare Orvanta\nParametru --dbdir: \n\n"), std::string::npos) << empty.err;

  orvtest::CommandResult escape = runProgram(home.path(), {"--dbdir", dir.file("db"), "../x"});
  EXPECT_EQ(escape.status, 1);
  EXPECT_NE(escape.err.find("Eroare Orvanta\nParametru dbname: ../x"), std::string::npos) << escape.err;

  // Nothing was created: not the folder, not a file beside it, not the default folder.
  EXPECT_FALSE(std::filesystem::exists(dir.file("db")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
  // The folder holds nothing, so neither a db folder nor a file such as x was created in it.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_FALSE(std::filesystem::exists(home.file("orvanta.db")));
}

// The first line, " ../x " trimmed to "../x", is checked like a database argument on the command
// line, so the program ends with status 1 and creates no default database in HOME.
TEST(ORVAppMain, WithoutArgumentsTheFirstLineOfDatabaseCfgIsTheDatabase) {
  orvtest::TempDir home, config;
  std::filesystem::create_directories(config.file("orvanta"));
  orvtest::writeFile(config.file("orvanta/Database.cfg"), " ../x \nfirma\n");
  orvtest::CommandResult r = orvtest::run(
      {"/usr/bin/env", "-u", "DISPLAY", "HOME=" + home.path(), "XDG_CONFIG_HOME=" + config.path(), binary()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Parametru dbname: ../x\n"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(home.file("orvanta.db")));
}
