// The main window in this process: views made once and switched, the title from the
// issuer's name, the sidebar's sections for a local and a server database, the notice of
// the invoicing settings, and a termination signal refused while a view edits.
#include "app/ORVAdvFetcher.h"
#include "app/ORVBanner.h"
#include "app/ORVFacturi.h"
#include "app/ORVViews.h"
#include "core/ORVTimeout.h"
#include "db/ORVMainWindow.h"
#include "db/ORVQuestionBox.h"
#include "documents/ORVViewProforme.h"
#include "documents/ORVViewPv.h"
#include "invoices/ORVViewFacturi.h"
#include "masterdata/ORVNomenclator.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelPrestator.h"
#include "tests/app/FacturiFixture.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVDocumentView.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVViewBase.h"

#include <fxkeys.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

using orvtest::GuiTest;

// What the proforma editor's form shows.
class ORVGuiProformaTestAccess {
public:
  // Each accessor reads one widget of the editor's form directly and returns a copy of its current
  // text, row count or row columns, so tests check what the proforma form displays rather than the
  // model behind it.
  static std::string serie(ORVGuiProforma& g) { return g.serie->getText().text(); }
  static std::string nr(ORVGuiProforma& g) { return g.nr->getText().text(); }
  static std::string total(ORVGuiProforma& g) { return g.totPlata->getText().text(); }
  static int lines(ORVGuiProforma& g) { return g.articole->count(); }
  static std::vector<ORVString> line(ORVGuiProforma& g, int index) { return g.articole->item(index).columns; }
};

using orvtest::FacturiTest;

// The window keeps one view per key: showing a key again returns the pointer made the first time,
// and switching hides the others instead of destroying them.
TEST_F(FacturiTest, ViewsAreMadeOnceAndOnlyOneIsShown) {
  makeWindow();
  // at() throws if the key is absent, so this line also checks that makeWindow created the invoice
  // view before any show call.
  ORVViewBase *facturi = window->views().at(ORV_VIEW_FACTURI); // shown by create
  EXPECT_EQ(window->showFacturi(), facturi);
  // Showing the invoice view a second time adds no entry, so at this point the map holds only the
  // view made at start.
  EXPECT_EQ(window->views().size(), 1u);
  ORVViewBase *efactura = window->showEFactura();
  ASSERT_NE(efactura, nullptr);
  EXPECT_STREQ(efactura->kind(), "efacturi");
  EXPECT_EQ(window->showFacturi(), facturi);
  // Going back to the invoice view must hide the e-factura view, which leaves exactly one visible
  // view.
  EXPECT_EQ(visibleViews(), 1);
  EXPECT_TRUE(facturi->shown());
  // Lambdas, not member-function pointers: GCC 12's UBSan miscompiles a range-for over a
  // braced list of member-function pointers, and the sanitizer run failed here.
  const std::function<ORVViewBase *()> shows[] = {
      [this] { return window->showAvize(); },
      [this] { return window->showProforme(); },
      [this] { return window->showChitante(); },
  };
  // SCOPED_TRACE(i) names the failing entry in the output: index 0 is avize, 1 proforme, 2
  // chitante.
  for(size_t i = 0; i < std::size(shows); ++i) {
    SCOPED_TRACE(i);
    ORVViewBase *view = shows[i]();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(visibleViews(), 1);
    EXPECT_TRUE(view->shown());
  }
  // The count is 1 invoice view, plus 1 e-factura view, plus 3 from the loop, which makes 5. The
  // content area has as many children as the map has entries, so each view is a single child that
  // stays in place while hidden.
  EXPECT_EQ(window->views().size(), 5u);
  EXPECT_EQ(window->content()->numChildren(), 5);
  // An unknown key gives null rather than a new or default view.
  EXPECT_EQ(window->showView("nu-exista"), nullptr);
}

TEST_F(FacturiTest, TitleIsTheIssuerNameAndTheProductTitle) {
  // rfind(prefix, 0) == 0 is a starts-with check: the name, version and platform must lead the
  // product title, and the rest of it is not fixed.
  EXPECT_EQ(std::string(g_productTitle.text()).rfind("Orvanta v1.9.5 (Linux/", 0), 0u) << g_productTitle.text();
  makeWindow();
  // With no 'den' row under ctx 'PREST', the title is the product title alone, without the " - "
  // separator.
  EXPECT_STREQ(window->getTitle().text(), g_productTitle.text()); // no issuer yet
  // The issuer name has diacritics, so the check also covers UTF-8 text passing unchanged from the
  // database into the title.
  database->execf("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'Ştefănescu SRL')");
  // The title is recomputed here after the insert. Its expected form is "<issuer> - <product
  // title>".
  window->updateTitle();
  EXPECT_EQ(std::string(window->getTitle().text()), std::string("Ştefănescu SRL - ") + g_productTitle.text());
}

TEST_F(FacturiTest, SidebarSectionsAndTheLocalDatabaseTools) {
  makeWindow();
  // entries(n) lists the labels of the shutter's n-th section. The five sections are documents,
  // nomenclatures, a nine-entry section, database tools and the about entry.
  EXPECT_EQ(window->sidebar()->shutter->numChildren(), 5);
  EXPECT_EQ(entries(0), (std::vector<std::string>{"SPV", "Facturi", "Chitanţe", "Avize", "Proforme"}));
  EXPECT_EQ(entries(1), (std::vector<std::string>{"Parteneri", "Produse", "Procente", "Pachete", "Observaţii"}));
  // Only the number of entries in this section is fixed, not their labels.
  EXPECT_EQ(entries(2).size(), 9u);
  // A local database gets all four tools; the server test below expects only the console.
  EXPECT_EQ(entries(3), (std::vector<std::string>{"Backup", "Restore", "Vacuum", "JavaScript"}));
  EXPECT_EQ(entries(4), (std::vector<std::string>{"Despre..."}));
}

TEST_F(FacturiTest, NomenclatureEntriesOpenTheirDialogs) {
  makeWindow();
  // Section 1 holds the nomenclature entries listed in the previous test. The dynamic_cast fails
  // to null if that child is not a shutter item.
  auto *section = dynamic_cast<FX::FXShutterItem *>(window->sidebar()->shutter->childAtIndex(1));
  ASSERT_NE(section, nullptr);
  // Only four of the section's five entries are mapped to a dialog title here.
  const std::pair<const char *, const char *> expected[] = {
      {"Parteneri", "Nomenclator parteneri"},
      {"Produse", "Nomenclator produse"},
      {"Procente", "Nomenclator procente"},
      {"Observaţii", "Nomenclator observatii"},
  };
  for(const auto& [zEntry, zTitle] : expected) {
    SCOPED_TRACE(zEntry);
    FX::FXButton *entry = nullptr;
    // The scan walks the section's content children and keeps the last button whose label matches,
    // so entry stays null if none does.
    for(FX::FXWindow *child = section->getContent()->getFirst(); child; child = child->getNext())
      if(auto *button = dynamic_cast<FX::FXButton *>(child); button && button->getText() == zEntry) entry = button;
    ASSERT_NE(entry, nullptr);
    std::string title;
    // The modal dialog blocks inside handle() below, so the check is scheduled 50 ms ahead. It
    // reads the modal window's title and cancels the dialog so that handle() can return. If the
    // modal window is not an ORVNomenclator, title stays empty and the comparison fails.
    later(50, [&title] {
      auto *dialog = dynamic_cast<ORVNomenclator *>(app()->getModalWindow());
      if(!dialog) return;
      title = dialog->getTitle().text();
      dialog->cancel();
    });
    // A click is reproduced by sending SEL_COMMAND with the button's own selector to the button's
    // target.
    entry->getTarget()->handle(entry, FXSEL(FX::SEL_COMMAND, entry->getSelector()), nullptr);
    EXPECT_EQ(title, zTitle);
  }
}

TEST_F(FacturiTest, AServerDatabaseHasOnlyTheConsoleAmongTheTools) {
  // The global database pointer is swapped before makeWindow, so the window sees this engine
  // instead of the fixture's SQLite file.
  ORVDatabase server(ORVSQLDatabase::OrvSQL); // never opened: only its engine is asked
  g_database = &server;
  // answerNextBox is armed before makeWindow because the error box appears while the window is
  // being made.
  answerNextBox(); // the invoice list shown at start cannot be read from a server never opened
  makeWindow();
  // runUntil polls the event loop until the condition holds or the limit of 20000 runs out; ASSERT
  // stops the test if no box ever came.
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }, 20000));
  EXPECT_EQ(boxes[0].rfind("Eroare|Eroare încărcare lista de facturi:", 0), 0u) << boxes[0];
  // On the server engine the tools section keeps only the JavaScript entry. Backup, Restore and
  // Vacuum are dropped.
  EXPECT_EQ(entries(3), (std::vector<std::string>{"JavaScript"}));
  // server is a local that dies at the end of the test, so the global must point back to the
  // fixture's database before that happens.
  g_database = database.get();
}

TEST_F(FacturiTest, InvoicingNoticeHasOneLinePerChangeInOrder) {
  // The globals hold the settings in force now: everything off, with references on. The notice
  // compares the saved model against them.
  g_valutaFacturi = g_trackPlati = g_benefPlucru = 0;
  g_referinte = true;
  ORVModelParamFactura saved;
  saved.valuta = 1;
  saved.track_plati = 1;
  saved.referinte = 0;
  saved.benef_plucru = 1;
  // Each field that differs from its global adds one line. The lines come in a fixed order
  // (currency, payment tracking, references, buyer's work point) and are joined by '\n' with no
  // trailing newline. References going from true to 0 reads "dezactivate", the others
  // "activat(ă)".
  EXPECT_STREQ(ORVFacturi::paramFacturaNotice(saved, false).text(),
               "Facturarea în valută va fi activată după ce restartaţi Orvanta.\n"
               "Marcarea plăţilor va fi activată după ce restartaţi Orvanta.\n"
               "Referinţele pe factură vor fi dezactivate după ce restartaţi Orvanta.\n"
               "Punctul de lucru la beneficiar va fi activat după ce restartaţi Orvanta.");
  saved.valuta = saved.track_plati = saved.benef_plucru = 0;
  saved.referinte = 1;
  // When the saved model matches every global, the notice is empty.
  EXPECT_STREQ(ORVFacturi::paramFacturaNotice(saved, false).text(), "");
  // With the second argument true, the one generic sentence is returned even though no field
  // differs.
  EXPECT_STREQ(ORVFacturi::paramFacturaNotice(saved, true).text(),
               "Setările efectuate vor fi luate în considerare după ce restartați Orvanta.");
}

// Four termination signals, each raised during an edit, must each give one warning box and leave
// g_mainWindow pointing at the same window.
TEST_F(FacturiTest, TerminationSignalDuringAnEditShowsTheWarningAndKeepsTheWindow) {
  makeWindow();
  ORVViewBase *facturi = window->showFacturi();
  // The editing flag is set directly; no document is opened.
  facturi->editing = true;
  window->showEFactura(); // the edit holds even while its view is hidden

  for(int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sig);
    // The box count is taken before raising, so the wait below looks for exactly the box this
    // signal caused.
    size_t before = boxes.size();
    answerNextBox();
    raise(sig);
    // The signal is handled through the event loop, so the test has to pump events until the box
    // has been recorded.
    ASSERT_TRUE(runUntil([&] { return boxes.size() > before; }, 20000));
    // The extra 50 of running gives a close that might follow the box the time to happen before
    // the window is checked.
    runFor(50);
    EXPECT_EQ(g_mainWindow, window); // still there
  }
  // All four signals give the same text in the form "title|message".
  for(const std::string& box : boxes)
    EXPECT_EQ(box, "Avertisment|Aveţi o factură în curs de editare.");

  // SIGPIPE is ignored by the process: no box, the window stays.
  signal(SIGPIPE, SIG_IGN);
  // The 200 of running leaves room for a box or a close that must not come.
  raise(SIGPIPE);
  runFor(200);
  EXPECT_EQ(boxes.size(), 4u);
  EXPECT_EQ(g_mainWindow, window);

  // The edit over, the signal closes the window and stores its geometry.
  facturi->editing = false;
  // A known size is set just before closing, so the stored geometry can be checked exactly.
  window->resize(700, 500);
  raise(SIGTERM);
  // Once no edit is pending, the signal closes the window and clears g_mainWindow.
  ASSERT_TRUE(runUntil([] { return g_mainWindow == nullptr; }, 20000));
  // The fixture's pointer is cleared so that teardown does not touch the closed window.
  window = nullptr;
  // The geometry is stored under the "MainWindow" section with the keys "width" and "height"; the
  // default 0 would show a missing entry.
  EXPECT_EQ(app()->reg().readIntEntry("MainWindow", "width", 0), 700);
  EXPECT_EQ(app()->reg().readIntEntry("MainWindow", "height", 0), 500);
  // A close without an edit shows no box, so the count stays at the four warnings.
  EXPECT_EQ(boxes.size(), 4u);
}

TEST_F(FacturiTest, RestoreDuringAnEditShowsOnlyTheWarning) {
  makeWindow();
  window->showFacturi()->editing = true;
  int asked = 0;
  // The file handler stands in for the file chooser and counts how often it is asked; its empty
  // return would mean no file was chosen.
  ORVQuestionBox::setFileHandler(
      [&asked](ORVQuestionBox::FileMode, const ORVString&, const ORVString&, const ORVString&, int *) {
        asked++;
        return ORVString();
      });
  answerNextBox();
  // Restore is refused while the invoice view edits.
  window->restoreDatabase();
  runUntil([this] { return !boxes.empty(); }, 20000);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Avertisment|Aveţi o factură în curs de editare."}));
  // A count of 0 shows that the edit check comes before the file chooser is reached.
  EXPECT_EQ(asked, 0);
  // The flag is cleared so that the fixture's teardown close is not refused.
  window->showFacturi()->editing = false;
}

TEST_F(FacturiTest, RestoreReplacesTheDatabaseAndTheTitleFollows) {
  // The old issuer name is stored before the snapshot, so the backup holds "Firma Veche SRL".
  database->execf("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'Firma Veche SRL')");
  const std::string backup = dir.file("backup.db");
  // The sqlite3 command-line tool's .backup writes a copy of the live database file. A non-zero
  // exit stops the test.
  ASSERT_EQ(orvtest::run({"sqlite3", std::string(ORVDatabase::databaseFile().text()), ".backup " + backup}).status, 0);
  // The name is changed after the snapshot, so the live database and the backup now differ.
  database->execf("UPDATE optiuni SET val = 'Firma Nouă SRL' WHERE ctx = 'PREST' AND opt = 'den'");
  makeWindow();
  EXPECT_EQ(std::string(window->getTitle().text()), std::string("Firma Nouă SRL - ") + g_productTitle.text());

  ORVQuestionBox::setFileHandler([&backup](ORVQuestionBox::FileMode, const ORVString&, const ORVString&,
                                           const ORVString&, int *) { return ORVString(backup.c_str()); });
  // The question handler answers yes to any confirmation that restore asks.
  ORVQuestionBox::setHandler([](const ORVString&, const ORVString&, bool) { return true; });
  window->restoreDatabase();
  // A restore that succeeds shows no box.
  EXPECT_TRUE(boxes.empty());
  // The title follows the restored issuer with no call to updateTitle, so restore refreshes the
  // title itself.
  EXPECT_EQ(std::string(window->getTitle().text()), std::string("Firma Veche SRL - ") + g_productTitle.text());

  // A file that is no database is refused: the error box, and the database stays as it was.
  const std::string junk = dir.file("junk.db");
  // The 4096 bytes of 'x' have no SQLite header, so the file is not a database.
  orvtest::writeFile(junk, std::string(4096, 'x'));
  ORVQuestionBox::setFileHandler([&junk](ORVQuestionBox::FileMode, const ORVString&, const ORVString&, const ORVString&,
                                         int *) { return ORVString(junk.c_str()); });
  answerNextBox();
  window->restoreDatabase();
  runUntil([this] { return !boxes.empty(); }, 20000);
  ASSERT_EQ(boxes.size(), 1u);
  // The error text starts with a fixed summary and a blank line, and the details follow.
  EXPECT_EQ(boxes[0].rfind("Eroare|Eroare la restaurarea bazei de date.\n\n", 0), 0u) << boxes[0];
  // The title is recomputed from the database, so the old name here shows that the failed restore
  // left the database content unchanged.
  window->updateTitle();
  EXPECT_EQ(std::string(window->getTitle().text()), std::string("Firma Veche SRL - ") + g_productTitle.text());
}

TEST_F(FacturiTest, TheBannerRunsAcrossTheTopAndTheCloseStopsTheNewsThread) {
  // The stop flag is reset first, so the 1 read after close can only have been written by this
  // close.
  g_stopFetcher = 0;
  makeWindow();
  ORVBanner *banner = window->banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->shown());
  // Waiting until the banner is wider than half the window gives layout time to run; the result of
  // the wait is not asserted.
  runUntil([&] { return banner->getWidth() > window->getWidth() / 2; }, 3000);
  // Above the sidebar and the views, and across the window.
  FX::FXint x = 0, contentTop = 0;
  // Translating the content area's origin into window coordinates gives contentTop, the y at which
  // the sidebar and views begin.
  window->content()->translateCoordinatesTo(x, contentTop, window, 0, 0);
  // The banner's bottom edge must lie at or above contentTop, so it never overlaps the views.
  EXPECT_LE(banner->getY() + banner->getHeight(), contentTop) << banner->getY() << " " << contentTop;
  // The 16-pixel slack allows for frame padding while still requiring the banner to span the
  // window.
  EXPECT_GE(banner->getWidth(), window->getWidth() - 16) << window->getWidth();

  window->close(true);
  window = nullptr;
  // Closing the window sets g_stopFetcher to 1, which is the signal the news thread stops on.
  EXPECT_EQ(g_stopFetcher.load(), 1);
  g_stopFetcher = 0;
}

namespace {

/// A view of the content area that stores one layout key, as the document views do.
class LayoutView : public ORVViewBase {
public:
  explicit LayoutView(FX::FXComposite *parent) : ORVViewBase(parent) {}
  const char *kind() const override { return "LayoutView"; }
  void restoreLayout() override {}
  // The fixed value 440 tells a stored layout apart from the 0 default that readIntEntry returns
  // when the entry is missing.
  void saveLayout() override { getApp()->reg().writeIntEntry("LayoutView", "SzSplitter", 440); }
  long reload(FX::FXObject *, FX::FXSelector, void *) override { return 1; }
};

} // namespace

TEST_F(FacturiTest, CloseDuringAnEditIsRefusedWithTheViewsMessageAndAfterTheDiscardStoresEveryLayout) {
  makeWindow();
  // The view is added to a window that has already been created, so create() must be called on it
  // before it can be shown.
  auto *view = new LayoutView(window->content());
  view->create();
  // The window's refusal box shows the editing view's own editingMessage text.
  view->editingMessage = "Aveţi o factură în curs de editare.";
  view->editing = true;
  // The entry is deleted, so a later read of 0 means no layout was saved.
  app()->reg().deleteEntry("LayoutView", "SzSplitter");

  answerNextBox();
  // close(true) returns false while any view edits, and no view's saveLayout runs.
  EXPECT_FALSE(window->close(true));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Avertisment|Aveţi o factură în curs de editare."}));
  EXPECT_EQ(g_mainWindow, window);
  EXPECT_EQ(app()->reg().readIntEntry("LayoutView", "SzSplitter", 0), 0); // nothing stored

  view->editing = false; // what "Renunţă" leaves behind
  // With no edit left, close succeeds and calls every view's saveLayout, including this one.
  EXPECT_TRUE(window->close(true));
  window = nullptr;
  EXPECT_EQ(app()->reg().readIntEntry("LayoutView", "SzSplitter", 0), 440);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(FacturiTest, TheWindowIsTheShellOfTheViews) {
  makeWindow();
  g_shell = window;
  // ORVShell::get returns the object g_shell points to, here the main window itself.
  EXPECT_EQ(&ORVShell::get(), window);
  ORVViewBase *avize = ORVShell::get().showView(ORV_VIEW_AVIZE);
  ASSERT_NE(avize, nullptr);
  EXPECT_STREQ(avize->kind(), "avize");
  EXPECT_TRUE(avize->shown());
  EXPECT_EQ(ORVShell::get().showView("nimic"), nullptr);
  // The qualified call runs ORVTopWindow::close directly, with no virtual dispatch to an override
  // in the window's own class.
  window->ORVTopWindow::close(false);
  window = nullptr;
  EXPECT_EQ(g_shell, nullptr); // the window took itself away
}

// The document views take their editor commands as an integer code packed into the message data. 1
// starts a new document, and the discard code differs per view.
TEST_F(FacturiTest, CloseDuringADocumentEditIsRefusedWithItsMessageAndAfterRenuntaStoresTheLayout) {
  struct Case {
    const char *key;
    const char *param; // the parameter row of the view's numbering
    int newCode;       // the editor's "new" and "Renunţă" commands
    int discardCode;
    const char *section;
    const char *message;
  } cases[] = {
      {ORV_VIEW_AVIZE, "UPDATE param_avize SET serie='AV', nr=1 WHERE id=1", 1, 8, "ORVViewAvize",
       "Avertisment|Aveţi un aviz în curs de editare."},
      {ORV_VIEW_CHITANTE, "UPDATE param_chitante SET serie='CH', nr=1 WHERE id=1", 1, 7, "ORVViewChitante",
       "Avertisment|Aveţi o chitanţă în curs de editare."},
  };
  // The issuer is saved before the views are made; save() returning anything but 0 ends the test.
  ORVModelPrestator prestator;
  prestator.den = "Firma SRL";
  prestator.sediu = "Str. Mare 1";
  prestator.cui = "RO123";
  ASSERT_EQ(prestator.save(), 0);
  for(const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The parameter row gives the view a series and a starting number for its new document.
    database->exec(c.param);
    makeWindow();
    auto *view = dynamic_cast<ORVDocumentView *>(window->showView(c.key));
    ASSERT_NE(view, nullptr);
    // The code travels as the void* data through intptr_t, which keeps the integer-to-pointer
    // conversion well defined.
    auto command = [&](int code) {
      return view->handle(view, FXSEL(FX::SEL_COMMAND, ORVDocumentView::ID_EDITOR),
                          reinterpret_cast<void *>(static_cast<intptr_t>(code)));
    };
    ASSERT_EQ(command(c.newCode), 1);
    ASSERT_TRUE(view->editing);
    // The whole section is removed, so the existence checks below reflect only this close.
    app()->reg().deleteSection(c.section);
    boxes.clear();

    answerNextBox();
    EXPECT_FALSE(window->close(true));
    EXPECT_EQ(boxes, (std::vector<std::string>{c.message}));
    EXPECT_FALSE(app()->reg().existingEntry(c.section, "SzSplitter")); // nothing stored

    // The discard code is 8 for avize and 7 for chitante. The handler returns 1 and the editing
    // flag drops.
    EXPECT_EQ(command(c.discardCode), 1); // "Renunţă"
    EXPECT_FALSE(view->editing);
    EXPECT_TRUE(window->close(true));
    window = nullptr;
    EXPECT_EQ(boxes.size(), 1u);
    // After the discard, the close stores all four layout keys under the view's own section.
    for(const char *key : {"SzNr", "SzData", "SzSuma", "SzSplitter"})
      EXPECT_TRUE(app()->reg().existingEntry(c.section, key)) << key;
    // SzNr holds 80 after this close.
    EXPECT_EQ(app()->reg().readIntEntry(c.section, "SzNr", 0), 80);
  }
}

TEST_F(FacturiTest, APreFilledInvoiceOpensInTheInvoiceViewAndOnlyOnceAtATime) {
  // The issuer options and the invoice numbering are set before the window exists, so the opened
  // invoice is filled from them.
  database->exec("DELETE FROM optiuni WHERE ctx='PREST'");
  database->exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'Alfa Prod SRL'), ('PREST', 'sediu', "
                 "'Str. Unirii 1'), ('PREST', 'cui', '123456'), ('PREST', 'atrf', 'RO')");
  database->exec("UPDATE param_facturi SET serie='A', nr=8 WHERE id=1");
  ORVModelFactura factura;
  factura.benef_den = "Delta Prod SRL";
  factura.moneda = "RON";
  factura.moneda_multi = 1;
  factura.curs_valutar = 1;
  EXPECT_FALSE(ORVShell::get().openFactura(factura)); // no main window: nowhere to open it

  makeWindow();
  g_shell = window;
  // The avize view is shown first, so opening the invoice must switch views.
  window->showAvize();
  ASSERT_TRUE(ORVShell::get().openFactura(factura));
  auto *view = dynamic_cast<ORVViewFacturi *>(window->views().at(ORV_VIEW_FACTURI));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->shown());
  EXPECT_EQ(visibleViews(), 1);
  EXPECT_TRUE(view->editing);
  EXPECT_EQ(view->model.benef_den, "Delta Prod SRL");
  // Series and number come from param_facturi (A, 8), the issuer from the options, and the buyer
  // from the model passed in.
  EXPECT_EQ(view->model.serie, "A");
  EXPECT_EQ(view->model.nr, 8);
  EXPECT_EQ(view->model.prest_den, "Alfa Prod SRL");
  EXPECT_EQ(factura.prest_den, ""); // the caller's model is left alone

  // A second one waits for the first to be saved or discarded.
  answerNextBox();
  // A second invoice is refused while the first edits, and the first one's model stays as it was.
  EXPECT_FALSE(window->openFactura(factura));
  EXPECT_EQ(boxes, std::vector<std::string>{"Avertisment|Aveţi deja o factură în curs de editare."});
  EXPECT_EQ(view->model.benef_den, "Delta Prod SRL");
  // The flag is cleared so that the fixture's teardown close is not refused.
  view->editing = false;
}

TEST_F(FacturiTest, APreFilledProformaOpensWithTheModelsBuyerAndLinesAndTheParametersSeries) {
  database->exec("DELETE FROM optiuni WHERE ctx='PREST'");
  database->exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'Alfa Prod SRL'), ('PREST', 'sediu', "
                 "'Str. Unirii 1'), ('PREST', 'cui', '123456'), ('PREST', 'atrf', 'RO')");
  database->exec("UPDATE param_proforme SET serie='WP', nr=31, cota_tva_1=19 WHERE id=1");
  ORVModelProforma comanda;
  comanda.benef_den = "Client Magazin";
  comanda.benef_email = "client@example.ro";
  comanda.moneda = "RON";
  comanda.moneda_multi = 1;
  comanda.curs_valutar = 1;
  // Each line is tab-separated. Its value and VAT columns add up to 20.00 + 3.80 + 5.00 + 0.95 =
  // 29.75, the total expected below.
  comanda.produse = "SKU-1\t\t\tCană\tbuc\t2\t10.00\t20.00\t19%\t3.80\t11.90\n"
                    "SKU-2\t\t\tFarfurie\tbuc\t1\t5.00\t5.00\t19%\t0.95\t5.95";
  EXPECT_FALSE(mainWindowNewProforma(comanda)); // no main window: nowhere to open it

  makeWindow();
  g_shell = window;
  // The invoice view is shown first, so opening the proforma must switch to the proforma view.
  window->showFacturi();
  ASSERT_TRUE(mainWindowNewProforma(comanda));
  auto *view = dynamic_cast<ORVViewProforme *>(window->views().at(ORV_VIEW_PROFORME));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->shown());
  EXPECT_EQ(visibleViews(), 1);
  EXPECT_TRUE(view->editing);
  // The editor must be in ModeNew, as it would be after a new proforma is started from the editor.
  EXPECT_EQ(view->editor.getMode(), ORVGuiProforma::ModeNew);
  using Form = ORVGuiProformaTestAccess;
  EXPECT_EQ(Form::serie(view->editor), "WP");
  // The number is shown as text, so 31 from param_proforme reads "31".
  EXPECT_EQ(Form::nr(view->editor), "31");
  EXPECT_EQ(view->proforma.benef_den, "Client Magazin");
  EXPECT_EQ(view->proforma.prest_den, "Alfa Prod SRL");
  ASSERT_EQ(Form::lines(view->editor), 2);
  const std::vector<ORVString> first = Form::line(view->editor, 0);
  // The first line only has to contain "Cană" somewhere among its columns; the column's position
  // is not fixed.
  EXPECT_NE(std::find(first.begin(), first.end(), ORVString("Cană")), first.end());
  EXPECT_EQ(Form::total(view->editor), "29.75"); // the lines, recomputed
  EXPECT_EQ(comanda.prest_den, "");              // the caller's model is left alone

  // A second one waits for the first to be saved or discarded.
  ORVModelProforma other = comanda;
  other.benef_den = "Alt Client";
  answerNextBox();
  EXPECT_FALSE(mainWindowNewProforma(other));
  EXPECT_EQ(boxes, std::vector<std::string>{"Avertisment|Aveţi deja o proformă în curs de editare."});
  EXPECT_EQ(view->proforma.benef_den, "Client Magazin");
  EXPECT_EQ(Form::lines(view->editor), 2);
  view->editing = false;

  // The invoice bridge of the same callers opens the invoice view in the same way.
  database->exec("UPDATE param_facturi SET serie='WF', nr=4 WHERE id=1");
  ORVModelFactura factura;
  factura.benef_den = "Client Magazin";
  factura.moneda = "RON";
  factura.moneda_multi = 1;
  factura.curs_valutar = 1;
  factura.produse = comanda.produse;
  // mainWindowNewFactura switches to the invoice view and hides the proforma view.
  ASSERT_TRUE(mainWindowNewFactura(factura));
  auto *invoices = dynamic_cast<ORVViewFacturi *>(window->views().at(ORV_VIEW_FACTURI));
  ASSERT_NE(invoices, nullptr);
  EXPECT_TRUE(invoices->shown());
  EXPECT_FALSE(view->shown());
  EXPECT_TRUE(invoices->editing);
  EXPECT_EQ(invoices->model.serie, "WF");
  // The product lines string reaches the invoice model unchanged.
  EXPECT_EQ(invoices->model.produse, comanda.produse);
  invoices->editing = false;
}

TEST_F(FacturiTest, ShipmentAndWarrantyReportViewsOpenOnceRefuseACloseDuringAnEditAndStoreTheirLayout) {
  makeWindow();
  for(const char *key : {ORV_VIEW_PVC, ORV_VIEW_PVI}) {
    SCOPED_TRACE(key);
    auto *view = dynamic_cast<ORVViewPv *>(window->showView(key));
    ASSERT_NE(view, nullptr);
    // A second showView on the same key returns the pointer made the first time.
    EXPECT_EQ(window->showView(key), view) << "made once";
    EXPECT_STREQ(view->kind(), key);
    // newDocument starts an edit, so the close below must be refused.
    ASSERT_TRUE(view->newDocument());
    boxes.clear();
    answerNextBox();
    EXPECT_FALSE(window->close(true));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Avertisment|Aveţi un proces-verbal în curs de editare."}));
    EXPECT_EQ(g_mainWindow, window);
    // cancelEdit ends the edit, so the next key and the final close are not blocked.
    view->cancelEdit();
  }
  // The shipments view, opened without a courier site set, says so and opens once.
  boxes.clear();
  // The shipments view shows a box the first time it is shown, and the armed answer closes it.
  answerNextBox();
  ORVViewBase *expeditii = window->showView(ORV_VIEW_EXPEDITII);
  ASSERT_NE(expeditii, nullptr);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(window->showView(ORV_VIEW_EXPEDITII), expeditii);
  // Showing the view again does not reload it, so no second box appears.
  EXPECT_EQ(boxes.size(), 1u) << "shown again without a reload";
  EXPECT_TRUE(window->close(true));
  window = nullptr;
  // The settings file holds each view's layout under its own key.
  app()->reg().write();
  // grep prints each [pvc], [pvi] or [expeditii] section header along with the 12 lines after it.
  // The key checks below search that output.
  auto r = orvtest::run({"grep", "-rh", "-A12", "^\\[\\(pvc\\|pvi\\|expeditii\\)\\]", getenv("HOME")});
  EXPECT_NE(r.out.find("[pvc]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[pvi]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[expeditii]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("List1_SzKg="), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SzSplitter_1"), std::string::npos) << r.out;
}
