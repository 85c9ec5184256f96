// The toolbar icon globals. They are pointers set at start-up rather than the arrays
// themselves so that every document toolbar names its icon by purpose; the seven slots of
// the icon table that no control uses are not kept.
#include "widgets/ORVToolbarIcons.h"

#include "widgets/ORVToolbarImages.h"

// Each g_icon global pairs with the g_imgTool image of the same suffix and stays null until
// initIcons runs. Code that reads one earlier, such as the article buttons ORVView builds in its
// constructor, gets null instead of image bytes, so initIcons must run before that code. A new
// icon needs a declaration in the header, a definition here and an assignment in initIcons.
const unsigned char *g_iconMoveUp = nullptr;
const unsigned char *g_iconMoveDown = nullptr;
const unsigned char *g_iconPrint = nullptr;
const unsigned char *g_iconExportXml = nullptr;
const unsigned char *g_iconNew = nullptr;
const unsigned char *g_iconClone = nullptr;
const unsigned char *g_iconStorno = nullptr;
const unsigned char *g_iconModify = nullptr;
const unsigned char *g_iconCancel = nullptr;
const unsigned char *g_iconActivate = nullptr;
const unsigned char *g_iconDelete = nullptr;
const unsigned char *g_iconPaid = nullptr;
const unsigned char *g_iconImport = nullptr;
const unsigned char *g_iconSave = nullptr;
const unsigned char *g_iconDiscard = nullptr;
const unsigned char *g_iconAddProduct = nullptr;
const unsigned char *g_iconAddPackage = nullptr;
const unsigned char *g_iconAddPercent = nullptr;
const unsigned char *g_iconExportList = nullptr;
const unsigned char *g_iconListReport = nullptr;
const unsigned char *g_iconAccountingExport = nullptr;
const unsigned char *g_iconReload = nullptr;
const unsigned char *g_iconEmail = nullptr;
const unsigned char *g_iconGenerateAll = nullptr;
const unsigned char *g_iconDeliveryRegister = nullptr;
const unsigned char *g_iconUbl = nullptr;
const unsigned char *g_iconEFactura = nullptr;
const unsigned char *g_iconExportPdf = nullptr;
const unsigned char *g_iconGeneratePdfs = nullptr;
const unsigned char *g_iconExportZips = nullptr;
const unsigned char *g_iconExportXls = nullptr;
const unsigned char *g_iconAviz = nullptr;
const unsigned char *g_iconFactura = nullptr;
const unsigned char *g_iconProforma = nullptr;

// Gives each of the 34 globals the address of its embedded image; only addresses are copied, not
// PNG bytes. Calling it again reassigns the same values.
void initIcons() {
  g_iconMoveUp = g_imgToolMoveUp;
  g_iconMoveDown = g_imgToolMoveDown;
  g_iconPrint = g_imgToolPrint;
  g_iconExportXml = g_imgToolExportXml;
  g_iconNew = g_imgToolNew;
  g_iconClone = g_imgToolClone;
  g_iconStorno = g_imgToolStorno;
  g_iconModify = g_imgToolModify;
  g_iconCancel = g_imgToolCancel;
  g_iconActivate = g_imgToolActivate;
  g_iconDelete = g_imgToolDelete;
  g_iconPaid = g_imgToolPaid;
  g_iconImport = g_imgToolImport;
  g_iconSave = g_imgToolSave;
  g_iconDiscard = g_imgToolDiscard;
  g_iconAddProduct = g_imgToolAddProduct;
  g_iconAddPackage = g_imgToolAddPackage;
  g_iconAddPercent = g_imgToolAddPercent;
  g_iconExportList = g_imgToolExportList;
  g_iconListReport = g_imgToolListReport;
  g_iconAccountingExport = g_imgToolAccountingExport;
  g_iconReload = g_imgToolReload;
  g_iconEmail = g_imgToolEmail;
  g_iconGenerateAll = g_imgToolGenerateAll;
  g_iconDeliveryRegister = g_imgToolDeliveryRegister;
  g_iconUbl = g_imgToolUbl;
  g_iconEFactura = g_imgToolEFactura;
  g_iconExportPdf = g_imgToolExportPdf;
  g_iconGeneratePdfs = g_imgToolGeneratePdfs;
  g_iconExportZips = g_imgToolExportZips;
  g_iconExportXls = g_imgToolExportXls;
  g_iconAviz = g_imgToolAviz;
  g_iconFactura = g_imgToolFactura;
  g_iconProforma = g_imgToolProforma;
}
