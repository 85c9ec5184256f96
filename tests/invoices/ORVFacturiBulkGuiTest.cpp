// The invoice list's bulk tools as the program installs them: the PDFs in bulk open the
// generation options, the accounting export its own options and then exports exactly the
// invoices of the list's filter.
#include "core/ORVDateTime.h"
#include "exports/ORVBulkSetupDlg.h"
#include "exports/ORVExportContab.h"
#include "invoices/ORVFacturiBulk.h"
#include "models/ORVModelFactura.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVComboBox.h"

#include <fx.h>

#include <string>

namespace {

class FacturiBulk : public orvtest::AppGuiTest {};

} // namespace

TEST_F(FacturiBulk, GenerateAndTheAccountingExportOpenTheirOptions) {
  // After install, get() must return the object that g_facturiBulkTools points to, as the
  // assertion checks.
  ORVFacturiBulk::install();
  ASSERT_EQ(&ORVFacturiBulkTools::get(), g_facturiBulkTools);

  std::string title;
  // The queued step runs once the modal dialog is up. It records the title, checks the dialog type
  // and cancels it, so generate() returns to the test.
  steps({[&title] {
    title = orvtest::modalTitle(app());
    FX::FXWindow *w = app()->getModalWindow();
    EXPECT_NE(dynamic_cast<ORVBulkSetupDlg *>(w), nullptr);
    if(w) orvtest::command(w, FX::FXDialogBox::ID_CANCEL);
  }});
  ORVFacturiBulkTools::get().generate({1, 2});
  EXPECT_EQ(title, "Opţiuni generare facturi");

  steps({[&title] {
    title = orvtest::modalTitle(app());
    FX::FXWindow *w = app()->getModalWindow();
    EXPECT_NE(dynamic_cast<ORVExportContab::SetupDlg *>(w), nullptr);
    if(w) orvtest::command(w, FX::FXDialogBox::ID_CANCEL);
  }});
  ORVFacturiBulkTools::get().exportContab(0, ORVFacturiFilter());
  EXPECT_EQ(title, "Export pentru contabilitate");
  // Clearing the global and the export options' registry section keeps the installed tools and the
  // saved choices out of later tests.
  g_facturiBulkTools = nullptr;
  app()->reg().deleteSection(ORVExportContab::kSection);
}

TEST_F(FacturiBulk, AccountingExportTakesTheListsFilterOrItsCurrentInvoice) {
  orvtest::AppDatabase database;
  database.shell("INSERT INTO facturi (id, anulat, serie, nr, data, benef_den, moneda) VALUES "
                 "(1, 0, 'A', 1, '2024-05-02', 'Unu SRL', 'RON'), (2, 0, 'B', 1, '2024-05-02', 'Doi SRL', 'RON'), "
                 "(3, 0, 'B', 2, '2024-05-03', 'Trei SRL', 'RON')");
  ORVFacturiBulk::install();
  orvtest::TempDir dir;
  // The exporter's file name is F_EXPORT_SAGA_ plus today's date as yyyymmdd. Each case overwrites
  // the same file.
  const std::string file = dir.path() + "/F_EXPORT_SAGA_" + ORVDateTime::formatNow("%Y%m%d").text() + ".xml";
  struct Case {
    int currentId;
    bool onlyCurrent;
    const char *serie;
    // Filter "B" exports invoices 2 and 3 ("23"), and an empty series exports all three ("123").
    // With onlyCurrent set, only current invoice 3 is exported, even though the filter names
    // series A.
    const char *ids; // the FacturaID values written
  } const cases[] = {
      {1, false, "B", "23"},
      {1, false, "", "123"},
      {3, true, "A", "3"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.serie) + (c.onlyCurrent ? " (only current)" : ""));
    // The step chooses the SAGA C. format, the temp folder and the only-current flag. It turns off
    // opening the folder so no viewer starts, then accepts.
    steps({[&dir, &c] {
      auto *d = dynamic_cast<ORVExportContab::SetupDlg *>(app()->getModalWindow());
      ASSERT_NE(d, nullptr);
      d->typeCombo->set("SAGA C.");
      d->folderField->setText(dir.path().c_str());
      d->onlyCurrentCheck->setCheck(c.onlyCurrent);
      d->openDirCheck->setCheck(false);
      orvtest::command(d, FX::FXDialogBox::ID_ACCEPT);
    }});
    ORVFacturiFilter filter;
    filter.serie = c.serie;
    filter.paymentFlags = PAYMENT_ALL;
    ORVFacturiBulkTools::get().exportContab(c.currentId, filter);
    // The helper prints the text of every FacturaID element, joined with no separator, in document
    // order.
    const orvtest::CommandResult r =
        orvtest::run({"/usr/bin/python3", "-c",
                      "import sys, xml.etree.ElementTree as E\n"
                      "print(''.join(e.text for e in E.parse(sys.argv[1]).iter('FacturaID')), end='')",
                      file});
    EXPECT_EQ(r.out, c.ids) << r.err;
  }
  g_facturiBulkTools = nullptr;
  app()->reg().deleteSection(ORVExportContab::kSection);
}
