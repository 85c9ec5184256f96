// The e-Factura message view under Xvfb on a database whose message cache the sqlite3 shell
// wrote, against the e-Factura stand-in over HTTPS: today's messages first, the filter form
// (Enter reloads, typing alone does not), header clicks and the stored sort order, an empty
// and a broken cache, the list download (one row per new message, none on a second press,
// a failed list still reloads), the splitter and column widths kept, the zoom limits, and a
// screenshot of the list with its seven columns and count.
#include "core/ORVNetConfig.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSettings.h"
#include "efactura/ORVViewEFactura.h"
#include "einvoice/ORVUblReader.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVList.h"
#include "widgets/ORVProgressDialog.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVTextView.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarIcons.h"

#include <fx.h>
#include <fxkeys.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kToken[] = "eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjQxMDI0NDQ4MDB9.SPV-VIEW-TOKEN-7c21";

std::string localDate(int daysBack) {
  std::time_t t = std::time(nullptr) - daysBack * 86400;
  char z[16];
  std::strftime(z, sizeof z, "%Y-%m-%d", std::localtime(&t));
  return z;
}

// "data_creare" of a message created `minutes` minutes ago, as the service writes it.
std::string createdAgo(int minutes) {
  std::time_t t = std::time(nullptr) - minutes * 60;
  char z[16];
  std::strftime(z, sizeof z, "%Y%m%d%H%M", std::localtime(&t));
  return z;
}

class ViewEFactura : public orvtest::AppGuiTest {
public:
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::AppDatabase> database;
  std::unique_ptr<orvtest::StandIn> server;
  FX::FXMainWindow *mainWindow = nullptr;
  ORVViewEFactura *view = nullptr;

  void SetUp() override {
    AppGuiTest::SetUp();
    if(IsSkipped()) return;
    initIcons();
    auto made = orvtest::run({orvtest::sourceDir() + "/tests/standins/make-test-ca.sh", dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 5000;
    database = std::make_unique<orvtest::AppDatabase>();
    database->shell("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'cui', 'RO 18547290')");
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(ORVString((std::string(kToken) + "#refresh").c_str()).scramble().toBase64()));
    database->db().execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('EFACTURA', 'access_token', ?)", binds);
    writeControl("{}");
    server = std::make_unique<orvtest::StandIn>(
        std::vector<std::string>{orvtest::sourceDir() + "/tests/standins/efactura_server.py", "--cert",
                                 dir.file("server.pem"), "--key", dir.file("server.key"), "--token", kToken,
                                 "--control", dir.file("control.json"), "--body-dir", dir.path(), "--lifetime", "120"});
    ASSERT_GT(server->port(), 0);
    ORVSettings::write("Servicii", "efactura_api", ("https://127.0.0.1:" + std::to_string(server->port())).c_str());
    for(const char *section : {ORVViewEFactura::kSection, ORVViewEFactura::kPreviewSection})
      app()->reg().deleteSection(section);
  }
  void TearDown() override {
    delete mainWindow;
    server.reset();
    database.reset();
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    AppGuiTest::TearDown();
  }

  void writeControl(const std::string& json) { orvtest::writeFile(dir.file("control.json"), json); }

  // Five cached messages: three of today, one of ten days ago, one of thirty. Each has an
  // archive already, so opening one never goes to the network.
  void fillCache() {
    const std::string today = localDate(0);
    database->shell(
        "INSERT INTO cache_mesaje_efactura (data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj, "
        "index_incarcare, index_descarcare, cif_emitent, denumire_emitent, cif_beneficiar, denumire_beneficiar, "
        "nr_factura, data_factura, valoare_factura, blob_mesaj) VALUES "
        "('" +
        today +
        "', '10:00:00', 'factura trimisa', 5001120011, 3001470011, 18547290, 'Emitent Noi SRL', "
        "12345674, 'Client SA', 'FX 7', '2026-12-01', 123456, X'50'), "
        "('" +
        today +
        "', '11:00:00', 'erori factura', 5001120012, 3001470012, 18547290, '', 0, '', '', '', 0, "
        "X'50'), "
        "('" +
        today +
        "', '09:00:00', 'factura primita', 5001120013, 3001470013, 8000000000, 'Furnizor SRL', "
        "18547290, 'Emitent Noi SRL', 'A 1', '2026-11-20', 50000, X'50'), "
        "('" +
        localDate(10) +
        "', '08:00:00', 'mesaj cumparator primit', 5001120014, 3001470014, 12345674, '', "
        "18547290, '', '', '', 0, X'50'), "
        "('" +
        localDate(30) +
        "', '12:00:00', 'factura trimisa', 5001120015, 3001470015, 18547290, "
        "'Emitent Noi SRL', 4000000001, 'Vechi SRL', 'FX 2', '2026-11-01', 99, X'50');"
        // The searchable names as a save writes them (these have no diacritics or punctuation).
        "UPDATE cache_mesaje_efactura SET searchable_emitent = lower(denumire_emitent), "
        "searchable_beneficiar = lower(denumire_beneficiar)");
  }

  void makeView() {
    mainWindow = new FX::FXMainWindow(app(), "SPV", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1270, 980);
    view = new ORVViewEFactura(mainWindow);
    mainWindow->create();
    view->restoreLayout();
    mainWindow->show(FX::PLACEMENT_DEFAULT);
    runFor(50);
  }

  // The upload indexes of the listed rows, in list order.
  std::vector<std::string> indexes() const {
    std::vector<std::string> out;
    for(int i = 0; i < view->messageList->count(); i++)
      out.push_back(view->messageList->item(i).extra[ORVViewEFactura::kUploadIndex].toStdString());
    return out;
  }
  std::string count() const { return view->countField->get().toStdString(); }
  FX::FXHeader *header() const { return view->messageList->window()->getHeader(); }
  void clickHeader(int index) {
    header()->getTarget()->handle(header(), FXSEL(FX::SEL_COMMAND, header()->getSelector()),
                                  reinterpret_cast<void *>(static_cast<FX::FXival>(index)));
  }
  // Both ends of the period switched off by a click on each check box.
  void openPeriod() {
    for(ORVCheckBox *check : {view->periodFilter->fromCheckBox(), view->periodFilter->toCheckBox()}) {
      FX::FXWindow *box = check->window();
      FX::FXEvent ev;
      ev.win_x = ev.win_y = 2;
      ev.code = 1;
      ev.state = 0;
      ev.type = FX::SEL_LEFTBUTTONPRESS;
      box->handle(box, FXSEL(FX::SEL_LEFTBUTTONPRESS, 0), &ev);
      ev.type = FX::SEL_LEFTBUTTONRELEASE;
      box->handle(box, FXSEL(FX::SEL_LEFTBUTTONRELEASE, 0), &ev);
    }
  }
  static bool enabled(FX::FXWindow *w) { return w->isEnabled(); }
  // Presses a tool button as a click does.
  static void press(ORVToolButton *button) { button->onClick(button); }
  int listRequests() {
    int n = 0;
    std::string log = server->output();
    for(size_t at = 0; (at = log.find("listaMesajePaginatieFactura", at)) != std::string::npos; at++)
      n++;
    return n;
  }
};

} // namespace

TEST_F(ViewEFactura, ListsTodaysMessagesFirstThenTheWholeCache) {
  fillCache();
  makeView();
  EXPECT_STREQ(view->kind(), "efacturi");
  // The default sort mark: column 1 (transmission), ascending.
  EXPECT_EQ(indexes(), (std::vector<std::string>{"5001120013", "5001120011", "5001120012"}));
  EXPECT_EQ(count(), "3");
  EXPECT_EQ(view->messageList->current(), 0);
  for(ORVToolButton *b :
      {view->downloadListButton, view->generatePdfsButton, view->generateZipsButton, view->exportXlsButton})
    EXPECT_TRUE(enabled(b));

  openPeriod();
  EXPECT_TRUE(view->periodFilter->dateFrom().length() == 0 && view->periodFilter->dateTo().length() == 0);
  EXPECT_EQ(indexes(),
            (std::vector<std::string>{"5001120015", "5001120014", "5001120013", "5001120011", "5001120012"}));
  EXPECT_EQ(count(), "5");
  EXPECT_EQ(view->messageList->current(), 0);
  const ORVListIface::Item& old = view->messageList->item(0);
  EXPECT_EQ(old.columns[0].toStdString(), "T    5001120015");
  EXPECT_EQ(old.columns[3].toStdString(), "Vechi SRL");
  EXPECT_EQ(old.columns[6].toStdString(), "0.99");
  const ORVListIface::Item& buyerMessage = view->messageList->item(1);
  EXPECT_EQ(buyerMessage.columns[0].toStdString(), "MP    5001120014");
  EXPECT_EQ(buyerMessage.columns[2].toStdString(), "12345674"); // no name: the fiscal code
  EXPECT_EQ(buyerMessage.columns[6].toStdString(), "");         // a value of 0 shows nothing
}

TEST_F(ViewEFactura, TheFilterFormReloadsOnEnterAndTheTypeChoice) {
  fillCache();
  makeView();
  openPeriod();
  struct Case {
    const char *what;
    int type;                              // item of "Tip mesaj:"
    ORVTextField *ORVViewEFactura::*field; // the field typed into, or null
    const char *text;
    std::vector<std::string> listed; // upload indexes without the common prefix 50011200
  };
  const Case cases[] = {
      {"all", 0, nullptr, "", {"15", "14", "13", "11", "12"}},
      {"sent invoices", 1, nullptr, "", {"15", "11"}},
      {"received invoices", 2, nullptr, "", {"13"}},
      {"error lists", 3, nullptr, "", {"12"}},
      {"buyer messages", 4, nullptr, "", {"14"}},
      {"upload index", 0, &ORVViewEFactura::uploadIndexField, "5001120012", {"12"}},
      {"invoice number in any case", 0, &ORVViewEFactura::invoiceNumberField, "fx 7", {"11"}},
      {"invoice date as typed", 0, &ORVViewEFactura::invoiceDateField, "1.12.2026", {"11"}},
      {"no valid date: no condition",
       0,
       &ORVViewEFactura::invoiceDateField,
       "31.02.2026",
       {"15", "14", "13", "11", "12"}},
      {"value", 0, &ORVViewEFactura::invoiceValueField, "1234.56", {"11"}},
      {"letters filter on the value 0", 0, &ORVViewEFactura::invoiceValueField, "abc", {"14", "12"}},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for(ORVTextField *f :
        {view->uploadIndexField, view->invoiceNumberField, view->invoiceDateField, view->invoiceValueField})
      f->setText("");
    if(c.field) {
      ORVTextField *field = view->*c.field;
      field->setFocus();
      type(field, c.text);
      key(field, KEY_Return);
    }
    if(view->typeCombo->getCurrentItem() != c.type || !c.field) {
      view->typeCombo->setCurrentItem(c.type);
      view->typeCombo->handle(view->typeCombo, FXSEL(FX::SEL_COMMAND, FX::FXComboBox::ID_LIST),
                              reinterpret_cast<void *>(static_cast<FX::FXival>(c.type)));
    }
    std::vector<std::string> listed;
    for(const std::string& index : indexes())
      listed.push_back(index.substr(8));
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(count(), std::to_string(c.listed.size()));
  }
}

TEST_F(ViewEFactura, TypingWithoutEnterSearchesNothingAndThePartnerFieldSearchesOnEnter) {
  fillCache();
  makeView();
  openPeriod();
  view->uploadIndexField->setFocus();
  type(view->uploadIndexField, "5001120012");
  EXPECT_EQ(count(), "5");
  view->uploadIndexField->setText("");
  auto fields = orvtest::windowsOf<FX::FXTextField>(view->partnerField); // the text field inside
  ASSERT_EQ(fields.size(), 1u);
  FX::FXTextField *partner = fields.front();
  partner->setFocus();
  type(partner, "furnizor");
  EXPECT_EQ(count(), "5");
  key(partner, KEY_Return);
  EXPECT_EQ(view->partnerField->get().toStdString(), "furnizor");
  EXPECT_EQ(indexes(), (std::vector<std::string>{"5001120013"}));
  // A fiscal code with its check digit selects either party.
  partner->setText("12345674");
  key(partner, KEY_Return);
  EXPECT_EQ(indexes(), (std::vector<std::string>{"5001120014", "5001120011"}));
}

TEST_F(ViewEFactura, HeaderClicksReorderAndStoreTheSortOrder) {
  fillCache();
  makeView();
  openPeriod();
  FX::FXRegistry& reg = app()->reg();
  struct Click {
    int column;
    int direction; // the stored direction afterwards
    std::vector<std::string> listed;
  };
  const Click clicks[] = {
      {6, 1, {"14", "12", "15", "13", "11"}}, // value ascending (the zeros by the cache's own order)
      {6, -1, {"11", "13", "15"}},            // descending: the largest first
      {6, 1, {"14", "12", "15", "13", "11"}},
      {4, 1, {}}, // number: only the stored direction is checked
  };
  for(const Click& c : clicks) {
    SCOPED_TRACE(c.column * 10 + c.direction);
    clickHeader(c.column);
    EXPECT_EQ(reg.readIntEntry("efacturi", "SortColumn", -9), c.column);
    EXPECT_EQ(reg.readIntEntry("efacturi", "SortDirection", -9), c.direction);
    int column = -1, direction = 0;
    view->messageList->getSortIndicator(column, direction);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(direction, c.direction);
    std::vector<std::string> listed;
    for(const std::string& index : indexes())
      listed.push_back(index.substr(8));
    if(!c.listed.empty()) {
      listed.resize(std::min(listed.size(), c.listed.size()));
      // The rows of equal value keep whatever order the cache gives; compare the rest.
      if(c.direction > 0) {
        EXPECT_EQ(std::vector<std::string>(listed.begin() + 2, listed.end()),
                  std::vector<std::string>(c.listed.begin() + 2, c.listed.end()));
      }
      else {
        EXPECT_EQ(listed, c.listed);
      }
    }
  }
}

TEST_F(ViewEFactura, AStoredSortOutsideTheColumnsMarksNothing) {
  fillCache();
  const struct { int column, direction; } stored[] = {{9, 1}, {2, 0}, {-1, 1}};
  for(const auto& s : stored) {
    SCOPED_TRACE(s.column * 10 + s.direction);
    app()->reg().writeIntEntry("efacturi", "SortColumn", s.column);
    app()->reg().writeIntEntry("efacturi", "SortDirection", s.direction);
    delete mainWindow;
    makeView();
    openPeriod();
    int column = 7, direction = 7;
    view->messageList->getSortIndicator(column, direction);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(direction, 0);
    // The cache's default order: by transmission.
    EXPECT_EQ(indexes(),
              (std::vector<std::string>{"5001120015", "5001120014", "5001120013", "5001120011", "5001120012"}));
    clickHeader(3);
    view->messageList->getSortIndicator(column, direction);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(direction, 1);
  }
}

TEST_F(ViewEFactura, AnEmptyCacheDisablesTheExportsAndOpensNothing) {
  makeView();
  EXPECT_EQ(count(), "0");
  EXPECT_EQ(view->messageList->count(), 0);
  for(ORVToolButton *b : {view->generatePdfsButton, view->generateZipsButton, view->exportXlsButton,
                          view->redownloadButton, view->printButton, view->exportPdfButton, view->exportZipButton})
    EXPECT_FALSE(enabled(b));
  EXPECT_TRUE(enabled(view->downloadListButton));
  EXPECT_EQ(view->previewText->get().toStdString(), "");
  EXPECT_EQ(view->openArchive.length(), 0);
}

TEST_F(ViewEFactura, ABrokenCacheShowsTheErrorAndAnEmptyList) {
  database->shell("DROP TABLE cache_mesaje_efactura");
  std::string title, text;
  steps({closeBox(&title, &text)});
  makeView();
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(text.rfind("Nu s-a putut obține lista de mesaje eFactura din cache.\n\nEroare internă:\n", 0), 0u) << text;
  EXPECT_EQ(count(), "0");
  EXPECT_FALSE(enabled(view->exportXlsButton));
}

TEST_F(ViewEFactura, TheListDownloadAddsEachNewMessageOnce) {
  fillCache();
  const std::string created = createdAgo(5);
  auto message = [&](const char *index, const char *type, const char *id, const std::string& details) {
    return std::string("{\"data_creare\":\"") + created + "\",\"cif\":\"18547290\",\"id_solicitare\":\"" + index +
           "\",\"detalii\":\"" + details + "\",\"tip\":\"" + type + "\",\"id\":\"" + id + "\"}";
  };
  writeControl(std::string("{\"messages\":[") +
               message("5001120011", "FACTURA TRIMISA", "3001470011",
                       "Factura cu id_incarcare=5001120011 emisa de cif_emitent=18547290 pentru "
                       "cif_beneficiar=12345674") +
               "," +
               message("5001120021", "FACTURA PRIMITA", "3001470021",
                       "Factura cu id_incarcare=5001120021 emisa de cif_emitent=8000000000 pentru "
                       "cif_beneficiar=18547290") +
               "," +
               message("5001120022", "ERORI FACTURA", "3001470022",
                       "Erori de validare identificate la factura primita cu id_incarcare=5001120022") +
               "]}");
  makeView();
  EXPECT_EQ(count(), "3");
  press(view->downloadListButton);
  EXPECT_EQ(database->shell("SELECT count(*) FROM cache_mesaje_efactura"), "7");
  EXPECT_EQ(database->shell("SELECT index_incarcare, index_descarcare, tip_mesaj, cif_emitent, cif_beneficiar, "
                            "ora_transmitere_anaf = '" +
                            created.substr(8, 2) + ":" + created.substr(10, 2) +
                            ":00' FROM cache_mesaje_efactura WHERE index_incarcare > 5001120020 ORDER BY 1"),
            "5001120021|3001470021|factura primita|8000000000|18547290|1\n"
            "5001120022|3001470022|erori factura|0|0|1");
  // The list was loaded again with today's period: the two new messages join it.
  EXPECT_EQ(count(), database->shell("SELECT count(*) FROM cache_mesaje_efactura WHERE data_transmitere_anaf = "
                                     "DATE('now', 'localtime')"));
  press(view->downloadListButton);
  EXPECT_EQ(database->shell("SELECT count(*) FROM cache_mesaje_efactura"), "7");
  EXPECT_EQ(listRequests(), 2);
}

TEST_F(ViewEFactura, AFailedListDownloadIsShownAndTheListReloaded) {
  fillCache();
  writeControl("{\"fault\": \"eroare:Nu aveti drept de interogare pentru CIF=18547290\"}");
  makeView();
  openPeriod();
  view->uploadIndexField->setText("5001120011"); // typed, not confirmed: the reload reads it
  std::string title, text;
  steps({closeBox(&title, &text)});
  press(view->downloadListButton);
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(text.rfind("Nu s-a putut obține lista de mesaje eFactura de la SPV.\n\nEroare internă:\n", 0), 0u) << text;
  EXPECT_NE(text.find("Nu aveti drept de interogare"), std::string::npos) << text;
  EXPECT_EQ(indexes(), (std::vector<std::string>{"5001120011"}));
  EXPECT_EQ(database->shell("SELECT count(*) FROM cache_mesaje_efactura"), "5");
}

TEST_F(ViewEFactura, ACancelledListDownloadKeepsNothing) {
  fillCache();
  // Three pages of new messages, each a little slow, so that the progress shows.
  writeControl("{\"pages\": 3, \"fault\": \"slow:300\"}");
  makeView();
  // The progress dialog takes no other input while the pages come; its "Renunţă" is pressed
  // from a timer, which the dialog's own event handling still runs.
  auto pressed = std::make_shared<std::string>();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [pressed, poll] {
    for(auto *dialog : orvtest::windowsOf<ORVProgressDialog>(app()->getRootWindow())) {
      if(!dialog->shown()) continue;
      *pressed = orvtest::visibleTexts(dialog);
      dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, ORVProgressDialog::ID_RENUNTA), nullptr);
      return;
    }
    later(20, *poll);
  };
  later(20, *poll);
  press(view->downloadListButton);
  *poll = nullptr;
  EXPECT_NE(pressed->find("pagina 1 din 3"), std::string::npos) << *pressed;
  EXPECT_EQ(database->shell("SELECT count(*) FROM cache_mesaje_efactura"), "5");
  EXPECT_LT(listRequests(), 3);
  EXPECT_EQ(orvtest::modalTitle(app()), "");
}

TEST_F(ViewEFactura, SplitterAndColumnWidthsAreKept) {
  app()->reg().writeIntEntry("efacturi", "SzSplitter", 820);
  makeView();
  EXPECT_EQ(view->splitter->getSplit(0), 820);
  header()->setItemSize(2, 333);
  view->splitter->setSplit(0, 760);
  view->saveLayout();
  EXPECT_EQ(app()->reg().readIntEntry("efacturi", "SzSplitter", 0), 760);
  const std::string widths = app()->reg().readStringEntry("efacturi", "SzList", "");
  EXPECT_FALSE(widths.empty());
  delete mainWindow;
  makeView();
  EXPECT_EQ(view->splitter->getSplit(0), 760);
  EXPECT_EQ(header()->getItemSize(2), 333);
}

TEST_F(ViewEFactura, ZoomStaysBetweenTheLimits) {
  makeView(); // an empty list: the preview has nothing to draw
  FX::FXRegistry& reg = app()->reg();
  auto zoom = [&] { return reg.readRealEntry("ORVViewEFactura", "Zoom", -1); };
  auto pressButton = [](FX::FXButton *b) {
    b->getTarget()->handle(b, FXSEL(FX::SEL_COMMAND, b->getSelector()), nullptr);
  };
  EXPECT_EQ(zoom(), -1); // nothing stored until a step
  double last = 1.8;
  int inSteps = 0;
  for(int i = 0; i < 10; i++) {
    pressButton(view->zoomInButton);
    if(zoom() != last) inSteps++;
    last = zoom();
    EXPECT_LE(last, 3.0);
  }
  // Up from the default 1.8 by 0.2 until one more step would pass 3.0.
  EXPECT_GE(inSteps, 5);
  EXPECT_GT(last + 0.2, 3.0);
  int outSteps = 0;
  for(int i = 0; i < 20; i++) {
    pressButton(view->zoomOutButton);
    if(zoom() != last) outSteps++;
    last = zoom();
    EXPECT_GE(last, 0.2);
  }
  EXPECT_GE(outSteps, 13);
  EXPECT_LT(last - 0.2, 0.2);
}

TEST_F(ViewEFactura, TheScreenshotShowsSevenColumnsAndTheCount) {
  fillCache();
  makeView();
  ASSERT_EQ(header()->getNumItems(), 7);
  std::vector<std::string> titles;
  for(int i = 0; i < 7; i++)
    titles.push_back(header()->getItemText(i).text());
  EXPECT_EQ(titles, (std::vector<std::string>{"Index", "Data / ora", "Emitent", "Beneficiar", "Nr. factura ",
                                              "Data factura", "Suma"}));
  runFor(300);
  app()->flush(true);
  const std::string shot = dir.file("spv.png");
  ASSERT_EQ(orvtest::run({"import", "-window", "root", shot}).status, 0);
  // The count field's digits are dark pixels on its light background; the header of seven
  // buttons has six inner edges that a run of darker pixels marks.
  FX::FXint x0, y0;
  view->countField->translateCoordinatesTo(x0, y0, app()->getRootWindow(), 0, 0);
  auto r = orvtest::run({"/usr/bin/python3", "-c",
                         "import sys\nfrom PIL import Image\n"
                         "im=Image.open(sys.argv[1]).convert('L')\n"
                         "x,y,w,h=map(int,sys.argv[2:6])\n"
                         "print(sum(1 for a in range(x,x+w) for b in range(y,y+h) if im.getpixel((a,b))<80))\n",
                         shot, std::to_string(x0), std::to_string(y0), std::to_string(view->countField->getWidth()),
                         std::to_string(view->countField->getHeight())});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(std::stoi(r.out), 10) << "the count is painted";
  EXPECT_EQ(count(), "3");
  if(const char *keep = getenv("ORV_KEEP_SCREENSHOT")) orvtest::run({"cp", shot, keep});
}

TEST_F(ViewEFactura, AnInvoicesFirstDownloadRewritesItsRowAndItsCacheEntry) {
  fillCache();
  database->shell("UPDATE cache_mesaje_efactura SET blob_mesaj = NULL, denumire_emitent = '', denumire_beneficiar = "
                  "'', nr_factura = '', data_factura = '', valoare_factura = 0 WHERE index_incarcare = 5001120011");
  makeView();
  ASSERT_EQ(indexes()[1], "5001120011");
  ORVListIface::Item& row = view->messageList->item(1);
  EXPECT_EQ(row.columns[2].toStdString(), "18547290"); // not opened yet: the fiscal codes
  struct Case {
    const char *what;
    const char *amount; // TaxInclusiveAmount
    const char *shown;  // the column "Suma"
    const char *stored; // valoare_factura
  };
  const Case cases[] = {
      {"grouped value", "1234.56", "1,234.56", "123456"},
      {"rounded half away from zero", "10.005", "10.01", "1001"},
      {"no amount", "", "", "0"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string xml =
        std::string("<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\" "
                    "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\" "
                    "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
                    "<cbc:ID>FX 7</cbc:ID><cbc:IssueDate>2026-12-01</cbc:IssueDate>"
                    "<cac:AccountingSupplierParty><cac:Party><cac:PartyLegalEntity><cbc:RegistrationName>Emitent "
                    "Noi SRL</cbc:RegistrationName></cac:PartyLegalEntity></cac:Party></cac:AccountingSupplierParty>"
                    "<cac:AccountingCustomerParty><cac:Party><cac:PartyLegalEntity><cbc:RegistrationName>Client "
                    "Ţară SA</cbc:RegistrationName></cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty>"
                    "<cac:LegalMonetaryTotal><cbc:TaxInclusiveAmount currencyID=\"RON\">") +
        c.amount + "</cbc:TaxInclusiveAmount></cac:LegalMonetaryTotal></Invoice>";
    view->openInvoice = std::make_shared<ubl::Invoice>(ubl::parse(xml));
    view->openArchive = ORVString("PK\x03\x04 arhiva");
    view->rewriteRow(row);
    std::vector<std::string> shown;
    for(const ORVString& column : row.columns)
      shown.push_back(column.toStdString());
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.end()),
              (std::vector<std::string>{"Emitent Noi SRL", "Client Ţară SA", "FX 7", "01-12-2026", c.shown}));
    EXPECT_EQ(row.extra[ORVViewEFactura::kIssuerName].toStdString(), "Emitent Noi SRL");
    EXPECT_EQ(row.extra[ORVViewEFactura::kBuyerName].toStdString(), "Client Ţară SA");
    EXPECT_EQ(row.extra[ORVViewEFactura::kInvoiceNumber].toStdString(), "FX 7");
    EXPECT_EQ(row.extra[ORVViewEFactura::kInvoiceDate].toStdString(), "2026-12-01");
    EXPECT_EQ(row.extra[ORVViewEFactura::kValueText].toStdString(), c.shown);
    EXPECT_EQ(database->shell("SELECT denumire_emitent, searchable_beneficiar, nr_factura, data_factura, "
                              "valoare_factura, length(blob_mesaj), cif_emitent, cif_beneficiar FROM "
                              "cache_mesaje_efactura WHERE index_incarcare = 5001120011"),
              std::string("Emitent Noi SRL|client tara sa|FX 7|2026-12-01|") + c.stored + "|11|18547290|12345674");
  }
  // The next list load reads the rewritten row from the cache.
  view->loadList();
  EXPECT_EQ(view->messageList->item(1).columns[3].toStdString(), "Client Ţară SA");
}
