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
    // Text widths depend on the faces fontconfig picks: pinned when the folder has a configuration.
    const std::string conf = sourceDir() + "/tests/printing/fonts.conf";
    if(access(conf.c_str(), R_OK) == 0) setenv("FONTCONFIG_FILE", conf.c_str(), 1);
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

  /// A saved-looking invoice of a VAT payer in RON with two lines.
  static ORVModelFactura factura(const char *zSerie = "A", int64_t nr = 12, const char *zData = "2024-03-05") {
    ORVModelFactura f;
    f.id = 1;
    f.serie = zSerie;
    f.nr = nr;
    f.data = zData;
    f.moneda = "RON";
    f.moneda_multi = 1;
    f.curs_valutar = 1;
    f.prest_den = "Alfa Comerţ SRL";
    f.prest_sediu = "Str. Lungă 5";
    f.prest_localitate = "Braşov";
    f.prest_judet = "Braşov";
    f.prest_tara = "România";
    f.prest_atrf = "RO";
    f.prest_cui = "1234567";
    f.prest_regcom = "J08/123/2010";
    f.prest_cont1 = "RO49AAAA1B31007593840000";
    f.prest_banca1 = "Banca Test";
    f.benef_den = "Beta Servicii SRL";
    f.benef_sediu = "Bd. Eroilor 1";
    f.benef_localitate = "Cluj-Napoca";
    f.benef_judet = "Cluj";
    f.benef_tara = "România";
    f.benef_atrf = "RO";
    f.benef_cui = "7654321";
    f.benef_regcom = "J12/456/2015";
    f.produse = "\t\t\tServicii de consultanţă\tore\t10\t15.00\t150.00\t19%\t28.50\t17.85\n"
                "\t\t\tMaterial didactic\tbuc\t2\t25.00\t50.00\t19%\t9.50\t29.75";
    f.val = 200;
    f.tva = 38;
    f.tot = 238;
    f.cota_tva_1 = 19;
    f.obs = "Plata prin transfer bancar.";
    return f;
  }

  /// A receipt for the invoice, saved so that the invoice can name it.
  static ORVModelChitanta savedChitanta(ORVModelFactura& f) {
    ORVModelChitanta c;
    c.serie = "CH";
    c.nr = 7;
    c.data = f.data;
    c.moneda = "RON";
    c.moneda_multi = 1;
    c.curs_valutar = 1;
    c.prest_den = f.prest_den;
    c.prest_cui = "RO1234567";
    c.benef_den = f.benef_den;
    c.val = f.tot;
    c.expl1 = "c/v factură seria A nr. 000012 din 05-03-2024";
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
