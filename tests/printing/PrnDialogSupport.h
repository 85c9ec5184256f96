#pragma once
// Shared by the print dialog GUI tests: a temporary database as g_database, one private
// CUPS scheduler per test program with the queues "Laser1" and "pdfq", the settings file
// of the temporary HOME, a stored logo, and small saved documents to print.

#include "core/platform/ORVPlatform.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelAviz.h"
#include "models/ORVModelChitanta.h"
#include "models/ORVModelFactura.h"
#include "printing/ORVPrnSetup.h"
#include "tests/app/AppGuiSupport.h"
#include "tests/printing/PrnPageTestSupport.h"
#include "tests/support/CupsServer.h"
#include "widgets/ORVTextField.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orvtest {

class PrnDialogTest : public AppGuiTest {
protected:
  AppDatabase database;

  static void SetUpTestSuite() {
    pinFonts();
    s_cups = new CupsServer();
    s_cups->addQueue("Laser1");
    s_cups->addQueue("pdfq");
  }
  static void TearDownTestSuite() {
    delete s_cups;
    s_cups = nullptr;
  }
  TempDir m_opener; // a recording xdg-open, first on PATH, so that no real viewer starts

  void SetUp() override {
    AppGuiTest::SetUp();
    if(IsSkipped()) return;
    g_trackPlati = 0;
    const std::string script = m_opener.file("xdg-open");
    writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + openerLog() +
                          "'; done\nprintf -- '--\\n' >> '" + openerLog() + "'\n");
    chmod(script.c_str(), 0755);
    m_oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (m_opener.path() + ":" + m_oldPath).c_str(), 1);
    ORVPlatform::openerWaitMs = 3000;
  }
  void TearDown() override {
    if(!m_oldPath.empty()) setenv("PATH", m_oldPath.c_str(), 1);
    AppGuiTest::TearDown();
  }
  /// Where the recording xdg-open writes its arguments, one a line, each call ended by "--".
  std::string openerLog() const { return m_opener.file("calls.txt"); }
  /// The recorded calls so far.
  std::string openerCalls() const { return access(openerLog().c_str(), R_OK) == 0 ? readFile(openerLog()) : ""; }

  /// The page count pdfinfo reads, -1 when it refuses the file.
  static int pdfPages(const std::string& pdf) {
    CommandResult r = run({"pdfinfo", pdf});
    if(r.status != 0) return -1;
    size_t at = r.out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(r.out.c_str() + at + 6);
  }
  /// PNG pages at 50 dpi for review by eye, copied to $ORV_KEEP_PAGES when set.
  static void keepPages(const std::string& pdf, const std::string& name) {
    const char *zKeep = getenv("ORV_KEEP_PAGES");
    if(!zKeep) return;
    run({"pdftoppm", "-r", "50", "-png", pdf, std::string(zKeep) + "/" + name});
  }
  /// The dialog's steps: `configure` inside it, then "&Imprimă".
  static void printWith(std::function<void()> configure) {
    steps({[configure] {
             ASSERT_NE(app()->getModalWindow(), nullptr);
             configure();
           },
           press(FX::FXDialogBox::ID_ACCEPT)});
  }
  /// Sets the PDF folder and the viewer check of the running dialog.
  static void pdfTo(const std::string& folder, bool open) {
    auto *d = dynamic_cast<ORVPrnSetup *>(app()->getModalWindow());
    ASSERT_NE(d, nullptr);
    pickPrinter("PDF Printer");
    d->folderField()->setText(folder.c_str());
    d->openPdfCheck()->setCheck(open);
  }

  /// The modal dialog of type T, or null.
  template<class T> static T *modal() { return dynamic_cast<T *>(app()->getModalWindow()); }
  /// Presses a button of the running dialog.
  static Step press(FX::FXSelector id) {
    return [id] {
      FX::FXWindow *w = app()->getModalWindow();
      ASSERT_NE(w, nullptr);
      command(w, id);
    };
  }
  /// Makes list item `index` current as a user would and tells the dialog through `id`.
  static void pick(FX::FXComboBox *combo, int index, FX::FXSelector id) {
    combo->setCurrentItem(index);
    if(id) command(app()->getModalWindow(), id);
  }
  /// Chooses the printer list item with the text.
  static void pickPrinter(const char *zName) {
    auto *d = dynamic_cast<ORVPrnSetup *>(app()->getModalWindow());
    ASSERT_NE(d, nullptr);
    int index = d->printerList()->findItem(zName);
    ASSERT_GE(index, 0) << zName;
    pick(d->printerList(), index, ORVPrnSetup::ID_PRINTER);
  }

  /// The settings written to disk: the registry file's bytes.
  static std::string settingsBytes() {
    app()->reg().write();
    const std::string dir = std::string(getenv("HOME")) + "/.foxrc";
    CommandResult found = run({"find", dir, "-type", "f", "-name", "Orvanta"});
    std::string path = found.out.substr(0, found.out.find('\n'));
    return path.empty() ? std::string() : readFile(path);
  }
  static FX::FXRegistry& reg() { return app()->reg(); }
  /// A stored entry, "-" when the key is absent.
  static std::string entry(const char *zSection, const char *zKey) {
    return reg().existingEntry(zSection, zKey) ? reg().readStringEntry(zSection, zKey, "") : "-";
  }

  /// A PNG logo in table blobs.
  void storeLogo() {
    TempDir dir;
    const std::string png = dir.file("logo.png");
    CommandResult made =
        run({"convert", "-size", "200x100", "xc:blue", "-fill", "red", "-draw", "circle 100,50 100,20", png});
    ASSERT_EQ(made.status, 0) << made.err;
    database.shell("INSERT INTO blobs (fname, data) VALUES ('logo', readfile('" + png + "'))");
  }

  /// The page tests' invoice as saved series, number and date.
  static ORVModelFactura factura(const char *zSerie = "A", int64_t nr = 12, const char *zData = "2024-03-05") {
    ORVModelFactura f = sampleFactura();
    f.id = 1;
    f.serie = zSerie;
    f.nr = nr;
    f.data = zData;
    return f;
  }

  /// The page tests' receipt, saved so that the invoice can name it.
  static ORVModelChitanta savedChitanta(ORVModelFactura& f) {
    ORVModelChitanta c = sampleChitanta();
    EXPECT_TRUE(c.save()) << c.errorText.text();
    f.id_chitanta = c.id;
    return c;
  }

  /// A delivery note of two lines.
  static ORVModelAviz aviz() {
    ORVModelAviz a;
    a.id = 1;
    a.serie = "AV";
    a.nr = 3;
    a.data = "2024-04-02";
    a.moneda = "RON";
    a.moneda_multi = 1;
    a.curs_valutar = 1;
    a.prest_den = "Alfa Comerţ SRL";
    a.prest_cui = "1234567";
    a.prest_atrf = "RO";
    a.benef_den = "Beta Servicii SRL";
    a.benef_localitate = "Cluj-Napoca";
    a.produse = "\t\t\tCutii carton\tbuc\t100\t1.50\t150.00\t19%\t0\t0\n"
                "\t\t\tBandă adezivă\tbuc\t10\t5.00\t50.00\t19%\t0\t0";
    a.val = 200;
    return a;
  }

  static CupsServer *s_cups;

private:
  std::string m_oldPath;
};

inline CupsServer *PrnDialogTest::s_cups = nullptr;

} // namespace orvtest
