// The invoice list's bulk tools as the program installs them: the PDFs in bulk open the
// generation options, while the accounting export still answers with the placeholder.
#include "exports/ORVBulkSetupDlg.h"
#include "invoices/ORVFacturiBulk.h"
#include "tests/app/AppGuiSupport.h"

#include <fx.h>

#include <string>

namespace {

class FacturiBulk : public orvtest::AppGuiTest {};

} // namespace

TEST_F(FacturiBulk, GenerateOpensTheOptionsAndTheAccountingExportKeepsThePlaceholder) {
  ORVFacturiBulk::install();
  ASSERT_EQ(&ORVFacturiBulkTools::get(), g_facturiBulkTools);

  std::string title;
  steps({[&title] {
    title = orvtest::modalTitle(app());
    FX::FXWindow *w = app()->getModalWindow();
    EXPECT_NE(dynamic_cast<ORVBulkSetupDlg *>(w), nullptr);
    if(w) orvtest::command(w, FX::FXDialogBox::ID_CANCEL);
  }});
  ORVFacturiBulkTools::get().generate({1, 2});
  EXPECT_EQ(title, "Opţiuni generare facturi");

  std::string boxTitle, text;
  steps({closeBox(&boxTitle, &text)});
  ORVFacturiBulkTools::get().exportContab(0, ORVFacturiFilter());
  EXPECT_EQ(text, "Funcţia nu este disponibilă în această versiune.");
  g_facturiBulkTools = nullptr;
}
