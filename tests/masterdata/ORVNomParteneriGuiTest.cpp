// The partner nomenclature on a database seeded with the sqlite3 shell: search across
// diacritics and word order, add, modify and delete as stored, a row deleted by another
// process while its dialog is open, a refused name, the work points, the fiscal attribute
// kept as stored, the check buttons' length rules and the export.
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "masterdata/ORVNomParteneri.h"
#include "masterdata/ORVNomParteneriEdit.h"
#include "masterdata/ORVNomPuncteLucru.h"
#include "tests/masterdata/NomSupport.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"

namespace {

using orvtest::NomTest;

// Fixture for the partner tests: it seeds three partners and two work points, so that partner 1
// has no work points while partners 2 and 3 have one each.
class NomParteneri : public NomTest {
protected:
  void SetUp() override {
    NomTest::SetUp();
    if(IsSkipped()) return;
    // The fiscal attributes are seeded as 'RO', NULL and lowercase 'ro' on purpose; the export and
    // write-back tests check that the lowercase 'ro' is never normalised. Partner 2 has a
    // 13-character code and NULL attribute and phone.
    sql("INSERT INTO cache_beneficiari (id, den, cui, atrf, phone) VALUES "
        "(1, 'Popa Vasile', '14399840', 'RO', '0700'), (2, 'Ionescu Maria', '1800101221144', NULL, NULL), "
        "(3, 'Popescu Ionuț SRL', '18547290', 'ro', '0711');"
        "INSERT INTO nom_puncte_lucru (id, id_partener, den) VALUES (1, 2, 'Depozit'), (2, 3, 'Magazin Iași');");
  }
  // Builds and creates the nomenclature with an optional pick target; every test here calls it
  // without one.
  std::unique_ptr<ORVNomParteneri> open(int32_t *pPick = nullptr) {
    auto nom = std::make_unique<ORVNomParteneri>(window.get(), pPick);
    nom->create();
    return nom;
  }
};

} // namespace

TEST_F(NomParteneri, FiltersAcrossDiacriticsAndWordOrder) {
  auto nom = open();
  // The counter reads "shown N of total"; both numbers are 3 until a search narrows the list.
  EXPECT_EQ(counterText(*nom), "Înregistrări afișate: 3 din 3");
  EXPECT_EQ(listed(*nom), (std::vector<std::string>{"Ionescu Maria", "Popa Vasile", "Popescu Ionuț SRL"}));
  // The first partner is current, so the panel lists its work points.
  EXPECT_EQ(nom->puncteLucru->idPartener, 2);
  // Ionescu Maria sorts first and owns only "Depozit", so the panel must hold exactly one row.
  ASSERT_EQ(nom->puncteLucru->list->getNumItems(), 1);
  struct Row {
    const char *typed;
    std::vector<std::string> names;
  };
  // "ion pop" matches only with the words swapped, and "IONUT" matches "Ionuț" only when case and
  // diacritics are ignored; the empty string brings back all three partners.
  const Row rows[] = {
      {"ion pop", {"Popescu Ionuț SRL"}},
      {"IONUT", {"Popescu Ionuț SRL"}},
      {"pop", {"Popa Vasile", "Popescu Ionuț SRL"}},
      {"xyz", {}},
      {"", {"Ionescu Maria", "Popa Vasile", "Popescu Ionuț SRL"}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    search(*nom, r.typed);
    EXPECT_EQ(listed(*nom), r.names);
    EXPECT_EQ(counterText(*nom), "Înregistrări afișate: " + std::to_string(r.names.size()) + " din 3");
    // With nothing listed, modify and export are disabled; they are enabled again as soon as one
    // row shows.
    EXPECT_EQ(nom->modifyButton->isEnabled(), !r.names.empty());
    EXPECT_EQ(nom->exportButton->isEnabled(), !r.names.empty());
  }
}

// A new partner gets id 4 with trimmed text, NULL for every untouched optional field, trez 0 and
// an insert time.
TEST_F(NomParteneri, AddModifyAndDeleteLeaveTrimmedValuesAndNulls) {
  auto nom = open();
  search(*nom, "pop");
  onDialog<ORVNomParteneriEdit>([](ORVNomParteneriEdit *d) {
    d->den->setText("  Albu Ana  ");
    d->cui->setText(" 123 ");
    d->accept();
  });
  nom->addItem();
  EXPECT_EQ(sql("SELECT id, den, quote(cui), quote(tip), quote(regcom), quote(phone), trez, ins_time IS NOT NULL "
                "FROM cache_beneficiari WHERE den LIKE 'Albu%'"),
            "4|Albu Ana|'123'|NULL|NULL|NULL|0|1");
  // The new row is last and selected although it does not match; typing puts it in place.
  EXPECT_EQ(listed(*nom), (std::vector<std::string>{"Popa Vasile", "Popescu Ionuț SRL", "Albu Ana"}));
  // The new row stays current at index 2 even though "pop" does not match it, hence "3 din 4".
  EXPECT_EQ(nom->list->current(), 2);
  EXPECT_EQ(counterText(*nom), "Înregistrări afișate: 3 din 4");
  // Re-filtering with an empty search sorts the new row to its place, first by name.
  search(*nom, "");
  EXPECT_EQ(listed(*nom).front(), "Albu Ana");

  onDialog<ORVNomParteneriEdit>([](ORVNomParteneriEdit *d) {
    EXPECT_EQ(std::string(d->den->getText().text()), "Albu Ana");
    d->phone->setText(" 0722 ");
    // Clearing the code stores NULL rather than an empty string.
    d->cui->setText("");
    d->accept();
  });
  nom->modifyItem();
  EXPECT_EQ(sql("SELECT den, quote(cui), phone FROM cache_beneficiari WHERE id = 4"), "Albu Ana|NULL|0722");
  // Besides the database, the listed row is refreshed: column 12 holds the trimmed phone.
  EXPECT_EQ(nom->list->item(-1).columns[12], ORVString("0722"));

  {
    Boxes boxes;
    // The true flag marks Shift+Delete, which deletes at once without any question box.
    deleteKey(*nom, true); // Shift+Delete asks nothing
    EXPECT_TRUE(boxes.seen().empty()) << boxes.all();
  }
  EXPECT_EQ(sql("SELECT COUNT(*) FROM cache_beneficiari WHERE id = 4"), "0");
  // Both numbers drop to 3 because the deleted row leaves the total as well.
  EXPECT_EQ(counterText(*nom), "Înregistrări afișate: 3 din 3");

  {
    // This box answers no, so Ionescu Maria stays and the count remains 3.
    Boxes no(true);
    nom->deleteCurrent(); // the button always asks
    ASSERT_EQ(no.seen().size(), 1u);
    EXPECT_EQ(no.seen()[0].title, "Eliminare");
    EXPECT_EQ(no.seen()[0].text, "Doriţi să eliminați \"Ionescu Maria\" din baza de date?");
  }
  EXPECT_EQ(sql("SELECT COUNT(*) FROM cache_beneficiari"), "3");
  {
    // The default box answers yes, which deletes the current partner, id 2.
    Boxes yes;
    nom->deleteCurrent();
  }
  // The schema takes the partner's work points with it.
  EXPECT_EQ(sql("SELECT COUNT(*) FROM cache_beneficiari WHERE id = 2"), "0");
  // Partner 2's "Depozit" disappears with it through the schema, not through the dialog.
  EXPECT_EQ(sql("SELECT COUNT(*) FROM nom_puncte_lucru WHERE id_partener = 2"), "0");
}

// The row under edit is deleted behind the dialog's back; the save must fail, write nothing and
// reload the list.
TEST_F(NomParteneri, ARowDeletedMeanwhileIsReportedAndARefusedNameReopensTheDialog) {
  auto nom = open();
  nom->list->select(1); // Popa Vasile
  Boxes boxes;
  onDialog<ORVNomParteneriEdit>([this](ORVNomParteneriEdit *d) {
    sql("DELETE FROM cache_beneficiari WHERE id = 1");
    d->phone->setText("0999");
    d->accept();
  });
  nom->modifyItem();
  ASSERT_EQ(boxes.seen().size(), 1u) << boxes.all();
  EXPECT_EQ(boxes.seen()[0].title, "Eroare");
  EXPECT_NE(boxes.seen()[0].text.find("A intervenit o eroare la modificarea articolului."), std::string::npos);
  EXPECT_NE(boxes.seen()[0].text.find(ORVSQLRecord::kGoneMessage), std::string::npos);
  EXPECT_EQ(sql("SELECT COUNT(*) FROM cache_beneficiari WHERE id = 1 OR phone = '0999'"), "0");
  // After the failure the list is reloaded from the database, so only the two remaining partners
  // are counted.
  EXPECT_EQ(counterText(*nom), "Înregistrări afișate: 2 din 2");

  std::string typedAgain;
  // The first dialog submits a name that already exists, and the second sees the refused input
  // again.
  onDialogs<ORVNomParteneriEdit>({
      [](ORVNomParteneriEdit *d) {
        d->den->setText("Ionescu Maria");
        d->phone->setText("0123");
        d->accept();
      },
      [&typedAgain](ORVNomParteneriEdit *d) {
        // Records the reopened dialog's fields so the test can prove that what was typed is
        // carried over.
        typedAgain = std::string(d->den->getText().text()) + "/" + d->phone->getText().text();
        d->cancel();
      },
  });
  nom->addItem();
  EXPECT_EQ(typedAgain, "Ionescu Maria/0123");
  // The same collector still holds the earlier error, so the add error is the second box.
  ASSERT_EQ(boxes.seen().size(), 2u) << boxes.all();
  EXPECT_NE(boxes.seen()[1].text.find("A intervenit o eroare la adăugarea articolului."), std::string::npos);
  EXPECT_EQ(sql("SELECT COUNT(*) FROM cache_beneficiari"), "2");
}

TEST_F(NomParteneri, AStoredFiscalAttributeIsWrittenBackAsItStands) {
  auto nom = open();
  // Index 2 is Popescu Ionuț SRL, whose attribute is stored as lowercase "ro".
  nom->list->select(2); // Popescu Ionuț SRL, "ro"
  EXPECT_EQ(sql("SELECT atrf, cui, phone FROM cache_beneficiari WHERE id = 3"), "ro|18547290|0711");
  onDialog<ORVNomParteneriEdit>([](ORVNomParteneriEdit *d) {
    EXPECT_EQ(std::string(d->atrf->getText().text()), "ro");
    d->phone->setText("0722");
    d->accept();
  });
  nom->modifyItem();
  // Changing only the phone leaves "ro" and the code exactly as stored.
  EXPECT_EQ(sql("SELECT atrf, cui, phone FROM cache_beneficiari WHERE id = 3"), "ro|18547290|0722");
  // Index 1 is Popa Vasile; accepting without edits must keep "RO".
  nom->list->select(1); // "RO" stays "RO"
  onDialog<ORVNomParteneriEdit>([](ORVNomParteneriEdit *d) { d->accept(); });
  nom->modifyItem();
  EXPECT_EQ(sql("SELECT atrf FROM cache_beneficiari WHERE id = 1"), "RO");
}

TEST_F(NomParteneri, CheckButtonsFollowTheLengthRules) {
  ORVNomParteneriEdit dialog(window.get(), "Modificare partener");
  dialog.create();
  // Prefix shared by every length error; only the count at its end changes between rows.
  const std::string lengthText = "Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 "
                                 "caractere;\nCNP-ul trebuie să conţină exact 13 caractere;\nDvs. aţi introdus ";
  struct Row {
    const char *code;
    FX::FXSelector id;
    const char *title, *text;
  };
  // For example, "180010122114" has 12 characters and is neither a CIF nor a CNP, while "
  // 1800101221144 " trims to 13 and passes as a CNP. The attribute check refuses both 13 and 11
  // characters as a natural person.
  const Row rows[] = {
      {"  ", ORVNomParteneriEdit::ID_CHECK_ATRF, "Eroare", "Câmpul CIF nu este completat."},
      {"1800101221144", ORVNomParteneriEdit::ID_CHECK_ATRF, "Eroare", "Acest beneficiar pare a fi persoană fizică."},
      {"12345678901", ORVNomParteneriEdit::ID_CHECK_ATRF, "Eroare", "Acest beneficiar pare a fi persoană fizică."},
      {"", ORVNomParteneriEdit::ID_CHECK_CIF, "Eroare", "Câmpul CIF/CNP nu este completat."},
      {"180010122114", ORVNomParteneriEdit::ID_CHECK_CIF, "Eroare", "12 caractere."},
      {"1", ORVNomParteneriEdit::ID_CHECK_CIF, "Eroare", "1 caractere."},
      {" 1800101221144 ", ORVNomParteneriEdit::ID_CHECK_CIF, "CNP corect", "CNP-ul introdus este corect."},
      {"14399840", ORVNomParteneriEdit::ID_CHECK_CIF, "CIF corect", "CIF-ul introdus este corect."},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.code);
    dialog.cui->setText(r.code);
    Boxes boxes;
    orvtest::command(&dialog, r.id);
    ASSERT_EQ(boxes.seen().size(), 1u) << boxes.all();
    EXPECT_EQ(boxes.seen()[0].title, r.title);
    std::string expected = r.text;
    // Rows ending in "caractere." hold only the count, so the shared prefix is prepended, for
    // example lengthText + "12 caractere.".
    if(expected.back() == '.' && expected.find("caractere.") != std::string::npos) expected = lengthText + expected;
    EXPECT_EQ(boxes.seen()[0].text, expected);
  }
  // A single space counts as an empty IBAN.
  dialog.cont->setText(" ");
  Boxes boxes;
  orvtest::command(&dialog, ORVNomParteneriEdit::ID_CHECK_IBAN);
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].text, "Câmpul IBAN nu este completat.");
}

// Modify acts on the first partner, Ionescu Maria, id 2.
TEST_F(NomParteneri, TypeB2GShowsTheTreasuryBoxAndKeepsItsTick) {
  auto nom = open();
  onDialog<ORVNomParteneriEdit>([](ORVNomParteneriEdit *d) {
    EXPECT_FALSE(d->trez->window()->shown());
    // Index 2 is B2G; the explicit onChange call drives the visibility of the treasury box.
    d->tip->setCurrentItem(2);
    d->tip->onChange("B2G");
    EXPECT_TRUE(d->trez->window()->shown());
    EXPECT_TRUE(d->trez->isChecked());
    d->tip->setCurrentItem(1);
    d->tip->onChange("B2B");
    // Going back to B2B hides the box but keeps its tick, so trez is stored as 1.
    EXPECT_FALSE(d->trez->window()->shown());
    d->accept();
  });
  nom->modifyItem();
  EXPECT_EQ(sql("SELECT tip, trez FROM cache_beneficiari WHERE id = 2"), "B2B|1");
}

// Index 2 is Popescu Ionuț SRL, partner 3.
TEST_F(NomParteneri, WorkPointsRefuseDuplicatesAndBlanksAndNeedAPartner) {
  auto nom = open();
  nom->list->select(2); // Popescu Ionuț SRL, with "Magazin Iași"
  ORVNomPuncteLucru *panel = nom->puncteLucru;
  ASSERT_EQ(panel->idPartener, 3);
  Boxes boxes;
  std::vector<std::string> reopenedWith;
  // Each refused save reopens the dialog with the text that was refused; the third answer is
  // finally accepted.
  onDialogs<ORVNomPunctLucruEdit>({
      [](ORVNomPunctLucruEdit *d) {
        d->den->setText("MAGAZIN IAși");
        d->accept();
      },
      [&](ORVNomPunctLucruEdit *d) {
        reopenedWith.push_back(d->den->getText().text());
        d->den->setText("   ");
        d->accept();
      },
      [&](ORVNomPunctLucruEdit *d) {
        reopenedWith.push_back(d->den->getText().text());
        d->den->setText(" Sediu 2 ");
        d->accept();
      },
  });
  panel->addPunct();
  ASSERT_EQ(boxes.seen().size(), 2u) << boxes.all();
  EXPECT_EQ(boxes.seen()[0].title, "Eroare salvare");
  // The duplicate check ignores case: "MAGAZIN IAși" collides with "Magazin Iași".
  EXPECT_EQ(boxes.seen()[0].text, "Punctul de lucru \"MAGAZIN IAși\" există deja în baza de date.");
  EXPECT_EQ(boxes.seen()[1].text, "Nu aţi completat denumirea punctului de lucru.");
  EXPECT_EQ(reopenedWith, (std::vector<std::string>{"MAGAZIN IAși", "   "}));
  // " Sediu 2 " is stored trimmed, after the existing point.
  EXPECT_EQ(sql("SELECT den FROM nom_puncte_lucru WHERE id_partener = 3 ORDER BY id"), "Magazin Iași\nSediu 2");
  EXPECT_EQ(panel->list->getNumItems(), 2);

  // A search that matches no partner: the panel lists every work point and changes none.
  search(*nom, "xyz");
  // With no partner current, the panel's partner id falls to 0 and it lists all three work points.
  EXPECT_EQ(panel->idPartener, 0);
  EXPECT_EQ(panel->list->getNumItems(), 3);
  panel->list->setCurrentItem(0);
  // Lets the panel's delayed update run before the button states are read.
  runFor(300);
  EXPECT_FALSE(panel->addButton->isEnabled());
  EXPECT_FALSE(panel->modifyButton->isEnabled());
  EXPECT_FALSE(panel->deleteButton->isEnabled());
  search(*nom, "");
  runFor(300);
  // Once a partner is current again, adding and modifying are allowed.
  EXPECT_TRUE(panel->addButton->isEnabled());
  EXPECT_TRUE(panel->modifyButton->isEnabled());
}

TEST_F(NomParteneri, ExportsEveryPartnerAndKeepsFolderAndKindAfterACancel) {
  orvtest::TempDir out;
  // Presets the folder and kind 1 so the test can check that a cancelled export keeps them.
  ORVSettings::write(ORVNomParteneri::kExportSection, "Path", ORVString(out.path().c_str()));
  ORVSettings::write(ORVNomParteneri::kExportSection, "nExt", "1");
  auto nom = open();
  search(*nom, "ion pop"); // the export ignores the search
  std::string initial;
  // Returning an empty name acts as a cancelled file dialog; it records the start path offered.
  ORVQuestionBox::setFileHandler([&](auto, const ORVString&, const ORVString& path, const ORVString&, int *) {
    initial = path.text();
    return ORVString();
  });
  nom->exportList();
  // The start path is the saved folder followed by a slash.
  EXPECT_EQ(initial, out.path() + "/");
  EXPECT_EQ(std::string(ORVSettings::read(ORVNomParteneri::kExportSection, "nExt", "").text()), "1");
  EXPECT_EQ(std::string(ORVSettings::read(ORVNomParteneri::kExportSection, "Path", "").text()), out.path());

  struct Row {
    int kind;
    const char *file;
    const char *reader;
  };
  // Kind 0 is read as an xls workbook, kind 1 as csv with semicolons and kind 2 as tab-separated
  // text.
  const Row rows[] = {
      {0, "p.xls",
       "import xlrd,sys\ns=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
       "for r in range(s.nrows): print('|'.join(str(c.value) for c in s.row(r)))"},
      {1, "p.csv",
       "import csv,sys\nfor r in csv.reader(open(sys.argv[1],encoding='utf-8',newline=''),delimiter=';'): "
       "print('|'.join(r))"},
      {2, "p.tab",
       "import csv,sys\nfor r in csv.reader(open(sys.argv[1],encoding='utf-8',newline=''),delimiter='\\t'): "
       "print('|'.join(r))"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const std::string target = out.file(r.file);
    // Sets the chosen kind through pCurrent, as the file dialog would, and returns the target.
    ORVQuestionBox::setFileHandler([&](auto, const ORVString&, const ORVString&, const ORVString&, int *pCurrent) {
      if(pCurrent) *pCurrent = r.kind;
      return ORVString(target.c_str());
    });
    nom->exportList();
    auto read = orvtest::run({"/usr/bin/python3", "-c", r.reader, target});
    ASSERT_EQ(read.status, 0) << read.err;
    std::vector<std::string> lines;
    std::string line;
    for(char c : read.out) {
      if(c == '\n') {
        // Drops the reader's own notes, lines starting with "***", keeping only data rows.
        if(line.rfind("***", 0) != 0) lines.push_back(line); // xlrd's own notes
        line.clear();
      }
      else if(c != '\r')
        line += c;
    }
    // A header plus all three partners, although the search "ion pop" matches only one.
    ASSERT_EQ(lines.size(), 4u) << read.out;
    EXPECT_EQ(lines[0], "Nr. Crt.|Denumire|CUI / CNP|Nr. Reg. Com.|Cont (IBAN)|Banca|Sediu|Localitate|Jud. / "
                        "Sector|Tara|Email (To)|Email (Cc)|Telefon");
    EXPECT_NE(lines[1].find("Ionescu Maria|1800101221144"), std::string::npos) << lines[1];
    // The attribute is joined to the code: "RO" + "14399840" gives "RO14399840".
    EXPECT_NE(lines[2].find("Popa Vasile|RO14399840"), std::string::npos) << lines[2];
    // The stored lowercase "ro" reaches the export unchanged.
    EXPECT_NE(lines[3].find("|ro18547290|"), std::string::npos) << lines[3];
    EXPECT_EQ(std::string(ORVSettings::read(ORVNomParteneri::kExportSection, "nExt", "").text()),
              std::to_string(r.kind));
  }
  // Clears the handler so later tests get the normal file dialog.
  ORVQuestionBox::setFileHandler({});
}
