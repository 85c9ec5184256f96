// The table record form binder over a real SQLite file, with real FOX text fields, texts and
// combo boxes (no display needed) and stand-ins for the widget layer's auto-complete field
// and check box: what load puts into each widget, what save stores (read back with the
// sqlite3 shell), the ins_time/mod_time stamps, and that hostile text is stored as data.
#include "db/ORVSQLRecord.h"

#include "core/ORVException_old.h"
#include "db/ORVFieldIface.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using orvtest::ModelDatabase;

namespace {

class AutoText : public ORVAutoTextIface {
public:
  FX::FXString text;
  int notified = 0;
  void setText(const FX::FXString& t, FX::FXbool notify) override {
    text = t;
    if(notify) ++notified;
  }
  FX::FXString getText() const override { return text; }
};

class Check : public ORVCheckIface {
public:
  FX::FXbool state = false;
  void setChecked(FX::FXbool s) override { state = s; }
  FX::FXbool isChecked() const override { return state; }
};

// One nomenclature-like table and a dialog's worth of widgets bound to it.
class ORVSQLRecordForm : public ::testing::Test {
protected:
  void SetUp() override {
    f.db().exec("CREATE TABLE nom (id INTEGER PRIMARY KEY, ins_time TEXT, mod_time TEXT, den TEXT UNIQUE, "
                "obs TEXT, oras TEXT, id_tip INTEGER, um TEXT, activ INTEGER)");
    app = std::make_unique<FX::FXApp>("ORVSQLRecordTest", "Orvanta");
    win = new FX::FXMainWindow(app.get(), "t");
    den = new FX::FXTextField(win, 20);
    obs = new FX::FXText(win);
    tip = new FX::FXComboBox(win, 10);
    tip->appendItem("Client", reinterpret_cast<void *>(FX::FXival(3)));
    tip->appendItem("Furnizor", reinterpret_cast<void *>(FX::FXival(7)));
    um = new FX::FXComboBox(win, 10, nullptr, 0, FX::COMBOBOX_STATIC);
    um->appendItem("buc");
    um->appendItem("Kg");
    rec.setTable("nom");
    rec.addField("den", den);
    rec.addField("obs", obs);
    rec.addField("oras", &oras);
    rec.addField("id_tip", tip, true);
    rec.addField("um", um, false);
    rec.addField("activ", &activ);
  }
  void TearDown() override {
    delete win;
    app.reset();
  }

  ModelDatabase f;
  std::unique_ptr<FX::FXApp> app;
  FX::FXMainWindow *win = nullptr;
  FX::FXTextField *den = nullptr;
  FX::FXText *obs = nullptr;
  FX::FXComboBox *tip = nullptr;
  FX::FXComboBox *um = nullptr;
  AutoText oras;
  Check activ;
  ORVSQLRecord rec;
};

} // namespace

TEST_F(ORVSQLRecordForm, SavesANewRowAndTakesItsId) {
  den->setText("  Mărțișor SRL  ");
  obs->setText("rând 1\nrând 2");
  oras.text = "Iași";
  tip->setCurrentItem(1);
  um->setCurrentItem(0);
  activ.state = true;
  f.db().exec("INSERT INTO nom (den) VALUES ('primul')");
  rec.save();
  EXPECT_EQ(rec.getId(), 2);
  EXPECT_EQ(f.shell("SELECT den, obs, oras, id_tip, um, activ, ins_time = mod_time, ins_time IS NOT NULL "
                    "FROM nom WHERE id = 2"),
            "Mărțișor SRL|rând 1\nrând 2|Iași|7|buc|1|1|1");
}

TEST_F(ORVSQLRecordForm, StoresEmptyAndNullTextsAsNullAndBlankAsEmpty) {
  struct Row {
    const char *typed, *stored; // stored as quote() shows it
  };
  const Row rows[] = {
      {"", "NULL"},
      {"NULL", "NULL"},     // exactly the four capitals
      {"   ", "''"},        // blank is not empty: trimmed to the empty text
      {" NULL ", "'NULL'"}, // not exactly "NULL": stored as text
      {"null", "'null'"},
      {"x'); DROP TABLE nom; --", "'x''); DROP TABLE nom; --'"}, // data, never SQL
      {"O'Brien", "'O''Brien'"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    rec.setId(0);
    den->setText(r.typed);
    rec.save();
    ASSERT_GT(rec.getId(), 0);
    EXPECT_EQ(f.shell("SELECT quote(den) FROM nom WHERE id = " + std::to_string(rec.getId())), r.stored);
  }
  EXPECT_EQ(f.shell("SELECT count(*) FROM nom"), "7");
}

TEST_F(ORVSQLRecordForm, LoadsEveryWidgetKind) {
  f.db().exec("INSERT INTO nom (id, den, obs, oras, id_tip, um, activ) VALUES "
              "(5, 'Alfa', 'o\nb', 'Cluj', 7, 'KG', 2), (6, 'Beta', NULL, NULL, 99, 'litru', NULL)");
  tip->setCurrentItem(0);
  um->setCurrentItem(0);
  rec.load(5);
  EXPECT_EQ(rec.getId(), 5);
  EXPECT_STREQ(den->getText().text(), "Alfa");
  EXPECT_STREQ(obs->getText().text(), "o\nb");
  EXPECT_STREQ(oras.text.text(), "Cluj");
  EXPECT_EQ(oras.notified, 0);
  EXPECT_EQ(tip->getCurrentItem(), 1); // by data 7
  EXPECT_EQ(um->getCurrentItem(), 1);  // "KG" matches "Kg" ignoring case
  EXPECT_TRUE(activ.state);            // any non-zero number ticks

  rec.load(6);
  EXPECT_STREQ(den->getText().text(), "Beta");
  EXPECT_STREQ(obs->getText().text(), ""); // NULL arrives empty
  EXPECT_EQ(tip->getCurrentItem(), 1);     // 99 matches no item: the selection stays
  EXPECT_EQ(um->getCurrentItem(), 1);      // "litru" neither
  EXPECT_FALSE(activ.state);               // NULL clears

  f.db().exec("UPDATE nom SET activ = 'da' WHERE id = 6");
  activ.state = true;
  rec.load(6);
  EXPECT_FALSE(activ.state); // a non-number clears
}

TEST_F(ORVSQLRecordForm, LoadingAMissingRowKeepsTheWidgetsAndSavingItFails) {
  f.db().exec("INSERT INTO nom (id, den) VALUES (1, 'Unu')");
  den->setText("păstrat");
  rec.load(42);
  EXPECT_EQ(rec.getId(), 42);
  EXPECT_STREQ(den->getText().text(), "păstrat");
  // An UPDATE of row 42, which does not exist (deleted meanwhile): reported, never success.
  try {
    rec.save();
    ADD_FAILURE() << "saved a row that does not exist";
  }
  catch(const ORVException_old& e) {
    EXPECT_STREQ(e.message.text(), ORVSQLRecord::kGoneMessage);
  }
  EXPECT_EQ(rec.getId(), 42);
  EXPECT_EQ(f.shell("SELECT group_concat(id || ':' || den) FROM nom"), "1:Unu");
}

TEST_F(ORVSQLRecordForm, AnEditableComboKeepsAValueNoItemSpellsExactly) {
  auto *atrf = new FX::FXComboBox(win, 3); // editable
  atrf->appendItem("");
  atrf->appendItem("RO");
  ORVSQLRecord r;
  r.setTable("nom");
  r.addField("um", atrf, false);
  struct Row {
    const char *stored, *shown; // stored in um, then loaded and saved back
  };
  const Row rows[] = {
      {"ro", "ro"}, // not "RO": no item selected, the text kept
      {"RO", "RO"},
      {"Ro ", "Ro"}, // saved trimmed
  };
  int id = 10;
  for(const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    f.db().execf("INSERT INTO nom (id, um) VALUES (%d, '%s')", ++id, row.stored);
    r.load(id);
    r.save();
    EXPECT_EQ(f.shell("SELECT um FROM nom WHERE id = " + std::to_string(id)), row.shown);
  }
}

TEST_F(ORVSQLRecordForm, UpdateChangesOnlyModTimeBesidesTheBoundColumns) {
  f.db().exec("INSERT INTO nom (id, ins_time, mod_time, den, um, id_tip) VALUES "
              "(3, '2001-01-01 00:00:00', '2001-01-01 00:00:00', 'Vechi', 'buc', 3)");
  rec.load(3);
  den->setText("Nou");
  while(tip->getNumItems() > 0)
    tip->removeItem(0); // no current item: saves NULL
  rec.save();
  EXPECT_EQ(rec.getId(), 3);
  EXPECT_EQ(f.shell("SELECT ins_time, mod_time > ins_time, den, quote(id_tip), um FROM nom WHERE id = 3"),
            "2001-01-01 00:00:00|1|Nou|NULL|buc");
}

TEST_F(ORVSQLRecordForm, ADuplicateNameFailsAndLeavesTheIdAtZero) {
  f.db().exec("INSERT INTO nom (den) VALUES ('Unic')");
  den->setText("Unic");
  EXPECT_THROW(rec.save(), ORVException_old);
  EXPECT_EQ(rec.getId(), 0);
}

TEST_F(ORVSQLRecordForm, RefusesNamesThatAreNotPlainIdentifiers) {
  const char *bad[] = {"nom; DROP TABLE nom", "", "1nom", "nom n", "\"nom\""};
  for(const char *name : bad) {
    SCOPED_TRACE(name);
    ORVSQLRecord table;
    table.setTable(name);
    table.addField("den", den);
    EXPECT_THROW(table.save(), ORVException_old);
    EXPECT_THROW(table.load(1), ORVException_old);
    ORVSQLRecord column;
    column.setTable("nom");
    column.addField(name, den);
    EXPECT_THROW(column.save(), ORVException_old);
  }
  EXPECT_EQ(f.shell("SELECT count(*) FROM nom"), "0");
}
