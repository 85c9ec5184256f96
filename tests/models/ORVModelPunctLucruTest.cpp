// Work points on a real SQLite file with foreign keys on: saving, listing by lower-cased
// name, completion hints that fold diacritics and case, the name unique per partner
// whatever its case, the cascade from the partner, and failed saves that write nothing.
#include "models/ORVModelPunctLucru.h"

#include "core/ORVException_old.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string str(const ORVString& s) {
  return s.toStdString();
}

// A database with partners 1 and 2 and the work-points table.
class PunctLucru : public ::testing::Test {
protected:
  // The partner table and its two rows are created before the work-points table, because the tests
  // below expect a save with any partner other than 1 or 2 to be refused and expect deleting a
  // partner to remove its points.
  void SetUp() override {
    f.shell("CREATE TABLE cache_beneficiari (id INTEGER PRIMARY KEY, den TEXT);"
            "INSERT INTO cache_beneficiari (id, den) VALUES (1, 'Alfa SRL'), (2, 'Beta SA');");
    ORVModelPunctLucru::createTable();
  }
  // Saves a new work point and returns its id.
  static int add(int partner, const char *name) {
    ORVModelPunctLucru p;
    p.id_partener = partner;
    p.den = name;
    p.save();
    return p.id;
  }
  // The save's exception, with the location checked.
  static std::string saveError(ORVModelPunctLucru& p) {
    // Returns the exception's message when save() throws ORVException_old, and the marker "saved"
    // when it returns; the location is checked only in the throwing case.
    try {
      p.save();
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(str(e.where), "ORVModelPunctLucru::save()");
      return str(e.message);
    }
    return "saved";
  }
  orvtest::ModelDatabase f;
};

// Renders rows as "partner:name;" in the order loadAll returned them, so each expected string also
// checks the ordering.
std::string names(const std::vector<ORVModelPunctLucru>& rows) {
  std::string out;
  for(const ORVModelPunctLucru& r : rows)
    out += std::to_string(r.id_partener) + ":" + str(r.den) + ";";
  return out;
}

} // namespace

TEST_F(PunctLucru, SavedPointsListByLowerCasedNameForOnePartnerOrAll) {
  const int depozit = add(1, "depozit Nord");
  EXPECT_GT(depozit, 0);
  // The leading spaces are kept, and a space sorts before any letter, so "  Sediu" is expected
  // first in every list.
  add(1, "  Sediu");
  add(2, "Atelier");
  add(1, "Birou");
  add(2, "Șantier Cluj");
  // ins_time = mod_time yields 1 for a row that has just been inserted and never updated.
  EXPECT_EQ(
      f.shell("SELECT id_partener || '|' || den || '|' || (ins_time = mod_time) FROM nom_puncte_lucru WHERE id = " +
              std::to_string(depozit)),
      "1|depozit Nord|1");
  EXPECT_EQ(names(ORVModelPunctLucru::loadAll(1)), "1:  Sediu;1:Birou;1:depozit Nord;");
  EXPECT_EQ(names(ORVModelPunctLucru::loadAll(2)), "2:Atelier;2:Șantier Cluj;");
  // Partner 0 lists the points of every partner in one name order; a partner with no points, such
  // as 7, gives an empty vector.
  EXPECT_EQ(names(ORVModelPunctLucru::loadAll(0)), "1:  Sediu;2:Atelier;1:Birou;1:depozit Nord;2:Șantier Cluj;");
  EXPECT_TRUE(ORVModelPunctLucru::loadAll(7).empty());

  std::vector<ORVModelPunctLucru> rows = ORVModelPunctLucru::loadAll(1);
  // "depozit Nord" sorts last among partner 1's points, so back() is the row whose id add
  // returned.
  ORVModelPunctLucru p = rows.back();
  EXPECT_EQ(p.id, depozit);
  // The loaded ins_time must equal the stored text exactly, since the update below is expected to
  // keep the row's identity.
  EXPECT_EQ(str(p.ins_time), f.shell("SELECT ins_time FROM nom_puncte_lucru WHERE id = " + std::to_string(depozit)));
  p.den = "Depozit Sud";
  p.id_partener = 2;
  // p.id is non-zero here, so the save is expected to update that row in place, including moving
  // it to partner 2, rather than insert.
  p.save();
  EXPECT_EQ(p.id, depozit);
  EXPECT_EQ(f.shell("SELECT id_partener || '|' || den FROM nom_puncte_lucru WHERE id = " + std::to_string(depozit)),
            "2|Depozit Sud");
  // Five rows still, so the update added none.
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM nom_puncte_lucru"), "5");

  // Reading back by id order shows that only the removed row is gone and the others keep their
  // order.
  ORVModelPunctLucru::remove(depozit);
  EXPECT_EQ(f.shell("SELECT group_concat(den, ',') FROM (SELECT den FROM nom_puncte_lucru ORDER BY id)"),
            "  Sediu,Atelier,Birou,Șantier Cluj");
}

TEST_F(PunctLucru, HintsFoldDiacriticsAndCaseAndKeepTheFirstName) {
  add(1, "Șantier");
  add(1, "santier"); // differs in more than case, so the table takes it
  add(1, "Birou");
  add(2, "Magazin");
  std::string seen;
  // Each hint is a key/name pair; the key is the name upper-cased with diacritics folded, so
  // "Șantier" and "santier" both give SANTIER and only one entry survives for it, with the name
  // "santier"; partner 2's "Magazin" is not in partner 1's hints.
  for(const auto& [key, name] : ORVModelPunctLucru::getHints(1))
    seen += str(key) + "=" + str(name) + ";";
  EXPECT_EQ(seen, "BIROU=Birou;SANTIER=santier;");
  // Partner 0 takes every partner: SANTIER, BIROU and MAGAZIN, 3 keys.
  EXPECT_EQ(ORVModelPunctLucru::getHints(0).size(), 3u);
}

TEST_F(PunctLucru, ANameIsUniquePerPartnerWhateverItsCase) {
  // Each case saves the first point through add, then tries the second; saved says whether the
  // second is expected to be stored.
  struct Case {
    const char *what;
    int firstPartner;
    const char *first;
    int secondPartner;
    const char *second;
    bool saved;
  } cases[] = {
      {"same partner, same name", 1, "Depozit", 1, "Depozit", false},
      {"same partner, other case", 1, "Depozit", 1, "DEPOZIT", false},
      {"same partner, mixed case", 1, "depozit nord", 1, "Depozit NORD", false},
      {"two partners, other case", 1, "Depozit", 2, "DEPOZIT", true},
      {"same partner, other name", 1, "Depozit", 1, "Depozit 2", true},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is emptied at the start of each case, so rows from earlier cases cannot cause or
    // hide a clash.
    f.shell("DELETE FROM nom_puncte_lucru");
    add(c.firstPartner, c.first);
    ORVModelPunctLucru p;
    p.id_partener = c.secondPartner;
    p.den = c.second;
    // saveError returns the message, so a refused save is checked by its text rather than by a
    // thrown exception ending the loop.
    const std::string result = saveError(p);
    if(c.saved) {
      EXPECT_EQ(result, "saved");
      EXPECT_EQ(f.shell("SELECT COUNT(*) FROM nom_puncte_lucru"), "2");
    }
    else {
      // rfind(prefix, 0) returns 0 only when result begins with the prefix, so the message may
      // carry more text after it.
      EXPECT_EQ(result.rfind("Există deja o înregistrare cu aceleaşi date unice; modificarea nu a fost făcută.", 0), 0u)
          << result;
      // A refused insert leaves the object's id at 0.
      EXPECT_EQ(p.id, 0);
      // One row with the first name shows the earlier row was left as it was.
      EXPECT_EQ(f.shell("SELECT COUNT(*) || '|' || den FROM nom_puncte_lucru"), std::string("1|") + c.first);
    }
  }
}

TEST_F(PunctLucru, RenamingOntoAnotherPointsNameFailsAndKeepsTheRow) {
  add(1, "Depozit");
  ORVModelPunctLucru p;
  // Giving p the id of "Birou" makes the save an update of that row; the new name "depozit"
  // clashes with "Depozit" when case is ignored.
  p.id = add(1, "Birou");
  p.id_partener = 1;
  p.den = "depozit";
  EXPECT_NE(saveError(p), "saved");
  EXPECT_EQ(f.shell("SELECT group_concat(den, ',') FROM (SELECT den FROM nom_puncte_lucru ORDER BY id)"),
            "Depozit,Birou");
}

TEST_F(PunctLucru, DeletingThePartnerDeletesItsPointsOnly) {
  add(1, "Depozit");
  add(1, "Birou");
  add(2, "Atelier");
  // The partner is deleted straight through the connection, not through a model, so the removal of
  // its points comes from the database itself; partner 2's point stays.
  g_database->execf("DELETE FROM cache_beneficiari WHERE id = 1");
  EXPECT_EQ(f.shell("SELECT group_concat(id_partener || ':' || den, ',') FROM nom_puncte_lucru"), "2:Atelier");
}

TEST_F(PunctLucru, SavesThatTheDatabaseRefusesWriteNothing) {
  // The kept row serves as the target of the last case, an update that tries to move an existing
  // point.
  const int kept = add(2, "Atelier");
  struct Case {
    const char *what;
    int id;
    int partner;
    const char *start; // the message begins so
  } cases[] = {
      {"unknown partner", 0, 9, "Înregistrarea este legată de alte date din baza de date"},
      {"no partner", 0, 0, "Înregistrarea este legată de alte date din baza de date"},
      {"row no longer stored", 4242, 1, "Punctul de lucru nu mai există în baza de date"},
      {"moved to an unknown partner", kept, 9, "Înregistrarea este legată de alte date din baza de date"},
  };
  // Partner 0 is not in cache_beneficiari, so it is expected to fail like partner 9; id 4242 was
  // never stored, so an update of it has its own message.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ORVModelPunctLucru p;
    p.id = c.id;
    p.id_partener = c.partner;
    p.den = "Nou";
    const std::string result = saveError(p);
    EXPECT_EQ(result.rfind(c.start, 0), 0u) << result;
    // On failure p.id is left as it was, whether 0 for an insert or the id of the attempted
    // update.
    EXPECT_EQ(p.id, c.id);
    // Only the kept row remains, unchanged, after every case.
    EXPECT_EQ(f.shell("SELECT group_concat(id_partener || ':' || den, ',') FROM nom_puncte_lucru"), "2:Atelier");
  }
}

TEST_F(PunctLucru, ASaveWhileAnotherProcessHoldsTheDatabaseThrowsAndWritesNothing) {
  // The static busy timeout is 100 only while the second connection is opened and is set back to 0
  // right after.
  ORVSQLDatabase::setBusyTimeout(100);
  ORVSQLDatabase second(ORVSQLDatabase::SQLite);
  second.open(f.path().c_str());
  ORVSQLDatabase::setBusyTimeout(0);
  // The model reaches the database through g_database, so pointing it at second routes the save
  // through the new connection.
  g_database = &second;
  std::string result;
  {
    // The lock is held for the whole save, and the scope ends before g_database is reset.
    orvtest::ExclusiveLock lock(f.path(), 0.8);
    ASSERT_TRUE(lock.locked());
    ORVModelPunctLucru p;
    p.id_partener = 1;
    p.den = "Depozit";
    result = saveError(p);
    EXPECT_EQ(p.id, 0);
  }
  // g_database is pointed back at the fixture's connection before second is destroyed at the end
  // of the test.
  g_database = &f.db();
  EXPECT_EQ(result, "Baza de date este blocată de alt program; modificarea nu a fost făcută. Încercați din nou. "
                    "(database is locked)");
  // A count of 0 shows the refused save wrote nothing.
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM nom_puncte_lucru"), "0");
}

namespace {

// Saves a work point on a fresh connection to the file; the error text, or "saved".
std::string saveOn(const std::string& path) {
  // A fresh connection is opened by the process that runs the save, so the file's mode is applied
  // to that process's user.
  ORVSQLDatabase db(ORVSQLDatabase::SQLite);
  db.open(path.c_str());
  // The current g_database is kept and put back before db goes out of scope.
  ORVSQLDatabase *previous = g_database;
  g_database = &db;
  ORVModelPunctLucru p;
  p.id_partener = 1;
  p.den = "Depozit";
  std::string result = "saved";
  try {
    p.save();
  }
  catch(const ORVException_old& e) {
    // The location is appended, and " (id set)" if the failed save changed p.id, so one expected
    // string checks the message, the location and the untouched id.
    result = str(e.message) + " @ " + str(e.where) + (p.id == 0 ? "" : " (id set)");
  }
  g_database = previous;
  return result;
}

} // namespace

TEST_F(PunctLucru, ASaveToAReadOnlyFileThrowsAndWritesNothing) {
  // Mode 0444 removes write permission for the owner as well.
  ASSERT_EQ(chmod(f.path().c_str(), 0444), 0);
  const std::string expected = "Baza de date poate fi doar citită; modificarea nu a fost făcută. "
                               "(attempt to write a readonly database) @ ORVModelPunctLucru::save()";
  if(geteuid() != 0) {
    EXPECT_EQ(saveOn(f.path()), expected);
  }
  else {
    // File modes do not bind root: the save runs in a child that has become nobody.
    ASSERT_EQ(chmod(f.dir().path().c_str(), 0755), 0);
    int fds[2];
    // The pipe carries the child's result string back to the parent.
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if(pid == 0) {
      close(fds[0]);
      // setgid comes before setuid because, once the user id is dropped, the process may no longer
      // change its group.
      std::string result = (setgid(65534) == 0 && setuid(65534) == 0) ? saveOn(f.path()) : "setuid failed";
      ssize_t written = write(fds[1], result.data(), result.size());
      // _exit leaves the child without running exit handlers or the test framework's teardown, so
      // only the parent reports results and cleans up the fixture.
      _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    // The parent closes its write end so that read returns 0 once the child has exited.
    close(fds[1]);
    std::string result;
    char buffer[256];
    ssize_t n;
    // The result may arrive in several pieces, so reading goes on until end of file.
    while((n = read(fds[0], buffer, sizeof buffer)) > 0)
      result.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // waitpid reaps the child; its exit status is not checked, the received text is.
    waitpid(pid, &status, 0);
    EXPECT_EQ(result, expected);
  }
  // In both branches the table must still be empty.
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM nom_puncte_lucru"), "0");
}

TEST(ORVModelPunctLucruNoDatabase, OperationsThrowWithTheirLocation) {
  // p lives outside the table so the save lambda can take it by reference.
  ORVModelPunctLucru p;
  struct Case {
    const char *where;
    std::function<void()> call;
  } cases[] = {
      {"ORVModelPunctLucru::loadAll(id_partener=3)", [] { ORVModelPunctLucru::loadAll(3); }},
      {"ORVModelPunctLucru::getHints(id_partener=0)", [] { ORVModelPunctLucru::getHints(0); }},
      {"ORVModelPunctLucru::save()", [&] { p.save(); }},
      {"ORVModelPunctLucru::remove()", [] { ORVModelPunctLucru::remove(1); }},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.where);
    try {
      // No ModelDatabase is created in this test, so each call is expected to throw the same
      // message, with a location that carries the argument for loadAll and getHints but not for
      // remove.
      c.call();
      // Reached only when the call returned without throwing.
      ADD_FAILURE() << "no exception";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(str(e.where), c.where);
      EXPECT_EQ(str(e.message), "Baza de date nu este deschisă.");
    }
  }
}
