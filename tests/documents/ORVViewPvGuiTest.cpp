// Warranty-report views on a database that never had reports: the tables made before the
// first load, the trigger's number shown in a new report and stored (read back with the
// sqlite3 shell), the number locked in new and clone and open in modify, a duplicate number
// that keeps the edit, deleting the last report, and a screenshot of view and edit mode
// showing the read-only and editable colours.
#include "documents/ORVViewPv.h"
#include "models/ORVDatabase.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarIcons.h"

#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

struct Kind {
  const char *name; // the view key and its table
  bool pvi;
};
const Kind kKinds[] = {{"pvc", false}, {"pvi", true}};

class ViewPvTest : public GuiTest {
protected:
  orvtest::TempDir dir;
  std::string path = dir.file("orvanta.db");
  ORVDatabase db;
  FX::FXMainWindow *window = nullptr;
  ORVViewPv *view = nullptr;
  std::vector<std::string> boxes;

  void open(const Kind& kind) {
    ::unlink(path.c_str());
    db.open(path.c_str());
    g_database = &db;
    db.createTables();
    initIcons();
    window = new FX::FXMainWindow(app(), kind.name, nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 760);
    if(kind.pvi)
      view = new ORVViewPvi(window);
    else
      view = new ORVViewPvc(window);
    window->create();
    view->restoreLayout();
    window->show();
    runFor(50);
  }
  void close() {
    delete window;
    window = nullptr;
    db.close();
    g_database = nullptr;
  }
  void TearDown() override {
    if(window) close();
  }
  std::string sh(const std::string& sql) {
    orvtest::CommandResult r = orvtest::run({"sqlite3", path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    while(!r.out.empty() && r.out.back() == '\n')
      r.out.pop_back();
    return r.out;
  }
  std::string number() const { return view->numberField->getText().text(); }
  int rows() const { return view->mainList.list()->getNumItems(); }
  bool editMode() const { return view->editing && view->toolbarSwitcher->getCurrent() == 1; }
  bool viewMode() const { return !view->editing && view->toolbarSwitcher->getCurrent() == 0; }
  /// A new report for `buyer` saved through the view.
  void addReport(const char *buyer) {
    view->newDocument();
    view->benefField->setText(buyer, false);
    view->textFields[3]->setText("Pompa");
    ASSERT_TRUE(view->saveDocument());
  }
};

TEST_F(ViewPvTest, FirstReportIsNumberedByTheTriggerAndTheNumberOpensOnlyInModify) {
  if(IsSkipped()) return;
  for(const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    open(k);
    const std::string table = k.name;
    const char kFour[] = "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                         "('pvc','pvi','secvente','setari')";
    ASSERT_EQ(sh(kFour), "0");
    view->refresh();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(sh(kFour), "4");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(view->recordCount.get().toStdString(), "0");
    EXPECT_EQ(view->currentId, 0);
    EXPECT_EQ(number(), k.pvi ? "" : "0");
    EXPECT_TRUE(viewMode());
    if(k.pvi) EXPECT_FALSE(view->modifyButton->isEnabled());

    EXPECT_TRUE(view->newDocument());
    EXPECT_TRUE(editMode());
    EXPECT_EQ(number(), "1");
    EXPECT_FALSE(view->numberField->isEditable()) << "new: the trigger numbers the report";
    EXPECT_TRUE(view->benefField->isEditable());
    EXPECT_FALSE(view->dateField->getValue().empty()) << "auto_data is on by default";
    view->numberField->setText("9"); // what a forced typing would leave: the trigger wins
    view->benefField->setText("Alfa SRL", false);
    view->textFields[3]->setText("Pompa");
    view->textFields[4]->setText("S-17");
    view->textAreas.back()->setText("fără observaţii");
    ASSERT_TRUE(view->saveDocument());
    EXPECT_TRUE(viewMode());
    const std::string prod = k.pvi ? "prod1_denumire" : "prod_denumire";
    EXPECT_EQ(sh("SELECT nr || '|' || benef_denumire || '|' || " + prod + " || '|' || observatii FROM " + table),
              "1|Alfa SRL|Pompa|fără observaţii");
    EXPECT_EQ(sh("SELECT contor FROM secvente WHERE tipdoc='" + table + "'"), "2");
    EXPECT_EQ(number(), "1");
    ASSERT_EQ(rows(), 1);
    const std::vector<ORVString>& row = view->mainList.currentRow();
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0].toStdString(), "1");
    EXPECT_EQ(row[2].toStdString(), "Alfa SRL");
    EXPECT_EQ(row[4].toStdString(), "S-17");
    EXPECT_EQ(view->recordCount.get().toStdString(), "1");

    EXPECT_TRUE(view->cloneDocument());
    EXPECT_TRUE(editMode());
    EXPECT_EQ(number(), "2");
    EXPECT_EQ(view->currentId, 0);
    EXPECT_FALSE(view->numberField->isEditable()) << "clone: the trigger numbers the report";
    EXPECT_EQ(std::string(view->benefField->getText().text()), "Alfa SRL");
    EXPECT_TRUE(view->cancelEdit());
    EXPECT_TRUE(viewMode());
    EXPECT_EQ(number(), "1");
    EXPECT_EQ(sh("SELECT count(*) FROM " + table), "1");

    view->modifyReport();
    EXPECT_TRUE(editMode());
    EXPECT_TRUE(view->numberField->isEditable()) << "modify keeps the number editable";
    view->numberField->setText("7");
    ASSERT_TRUE(view->saveDocument());
    EXPECT_EQ(sh("SELECT nr FROM " + table), "7");
    EXPECT_EQ(view->mainList.currentRow()[0].toStdString(), "7");
    EXPECT_FALSE(view->numberField->isEditable()) << "read-only again after the save";

    // A second refresh lists each report once.
    view->refresh();
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(boxes.empty());
    close();
  }
}

TEST_F(ViewPvTest, ADuplicateNumberOnModifyShowsTheSaveBoxAndKeepsTheTypedValues) {
  if(IsSkipped()) return;
  for(const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    open(k);
    view->refresh();
    addReport("Alfa SRL");
    addReport("Beta SA");
    ASSERT_EQ(number(), "2");
    view->modifyReport();
    view->numberField->setText("1");
    view->benefField->setText("Gama SRL", false);
    boxes.clear();
    answerBox(true, boxes);
    EXPECT_FALSE(view->saveDocument());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Eroare|Nu s-a putut salva din motive tehnice.\n\n", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("UNIQUE"), std::string::npos) << boxes[0];
    EXPECT_TRUE(editMode());
    EXPECT_EQ(number(), "1");
    EXPECT_EQ(std::string(view->benefField->getText().text()), "Gama SRL");
    EXPECT_EQ(sh(std::string("SELECT group_concat(nr || ':' || benef_denumire, ',') FROM ") + k.name),
              "1:Alfa SRL,2:Beta SA");
    view->cancelEdit();
    EXPECT_EQ(std::string(view->benefField->getText().text()), "Beta SA");
    close();
  }
}

TEST_F(ViewPvTest, DeletingTheLastReportLeavesAnEmptyListAndForm) {
  if(IsSkipped()) return;
  for(const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    open(k);
    view->refresh();
    addReport("Alfa SRL");
    boxes.clear();
    answerBox(true, boxes);
    view->deleteDocument();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find('|')), k.pvi ? "Stergere P.V.I." : "Stergere P.V.C.");
    EXPECT_EQ(sh(std::string("SELECT count(*) FROM ") + k.name), "0");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(view->recordCount.get().toStdString(), "0");
    EXPECT_EQ(view->currentId, 0);
    EXPECT_EQ(number(), k.pvi ? "" : "0");
    EXPECT_EQ(std::string(view->benefField->getText().text()), "");
    EXPECT_EQ(std::string(view->textFields[3]->getText().text()), "");
    EXPECT_TRUE(view->dateField->getValue().empty());
    if(k.pvi) EXPECT_FALSE(view->deleteButton->isEnabled());
    // Without a current row there is nothing to ask about.
    view->deleteDocument();
    EXPECT_EQ(boxes.size(), 1u);
    close();
  }
}

TEST_F(ViewPvTest, ScreenshotsOfViewAndEditModeShowTheFieldColours) {
  if(IsSkipped()) return;
  for(const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    open(k);
    view->refresh();
    addReport("Alfa SRL");
    for(bool edit : {false, true}) {
      if(edit) view->modifyReport();
      const std::string shot = orvtest::binaryDir() + "/" + k.name + (edit ? "-edit" : "-view") + ".png";
      // Inside the first text area, which stays empty: read-only pale or editable white.
      ORVTextArea *area = view->textAreas.front();
      const FX::FXColor c = area->getBackColor();
      EXPECT_EQ(c, edit ? FXRGB(255, 255, 255) : kReadOnlyColor);
      const std::string rgb =
          std::to_string(FXREDVAL(c)) + "," + std::to_string(FXGREENVAL(c)) + "," + std::to_string(FXBLUEVAL(c)) + "\n";
      orvtest::CommandResult r;
      // A loaded machine may paint late: the shot is taken again until the colour shows.
      for(int attempt = 0; attempt < 10 && r.out != rgb; ++attempt) {
        runFor(300);
        app()->flush(true);
        ASSERT_EQ(orvtest::run({"import", "-window", "root", shot}).status, 0);
        FX::FXint x0, y0;
        area->translateCoordinatesTo(x0, y0, app()->getRootWindow(), 16, 40);
        r = orvtest::run({"/usr/bin/python3", "-c",
                          "import sys\nfrom PIL import Image\n"
                          "im=Image.open(sys.argv[1]).convert('RGB')\n"
                          "print('%d,%d,%d' % im.getpixel((int(sys.argv[2]),int(sys.argv[3]))))\n",
                          shot, std::to_string(x0), std::to_string(y0)});
        ASSERT_EQ(r.status, 0) << r.err;
      }
      EXPECT_EQ(r.out, rgb) << shot;
    }
    view->cancelEdit();
    close();
  }
}

} // namespace
