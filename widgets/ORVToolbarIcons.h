#pragma once
// The icons of the document toolbars, as pointers to embedded 32x32 PNG bytes that the
// editors and views of the documents hand to their tool buttons. Null until initIcons.

extern const unsigned char *g_iconMoveUp;           // move the selected line or article up
extern const unsigned char *g_iconMoveDown;         // move it down
extern const unsigned char *g_iconPrint;            // print the document, e-invoice, waybill or order
extern const unsigned char *g_iconExportXml;        // export the e-invoice as XML/ZIP
extern const unsigned char *g_iconNew;              // new document, article or order
extern const unsigned char *g_iconClone;            // clone the document, line or order
extern const unsigned char *g_iconStorno;           // reverse the invoice
extern const unsigned char *g_iconModify;           // modify the document, line or order
extern const unsigned char *g_iconCancel;           // cancel a document or order; remove a line
extern const unsigned char *g_iconActivate;         // reactivate a cancelled document or order
extern const unsigned char *g_iconDelete;           // delete the document or order
extern const unsigned char *g_iconPaid;             // mark the invoice paid
extern const unsigned char *g_iconImport;           // import invoice data
extern const unsigned char *g_iconSave;             // save
extern const unsigned char *g_iconDiscard;          // discard the edit
extern const unsigned char *g_iconAddProduct;       // add a product line
extern const unsigned char *g_iconAddPackage;       // add a product package
extern const unsigned char *g_iconAddPercent;       // add a discount or penalty line
extern const unsigned char *g_iconExportList;       // export the selection (xls, csv, tab)
extern const unsigned char *g_iconListReport;       // print the list report of the selection
extern const unsigned char *g_iconAccountingExport; // export for accounting
extern const unsigned char *g_iconReload;           // download or reload a list
extern const unsigned char *g_iconEmail;            // send the document by e-mail
extern const unsigned char *g_iconGenerateAll;      // generate all invoices of the selection
extern const unsigned char *g_iconDeliveryRegister; // print the delivery register
extern const unsigned char *g_iconUbl;              // generate the UBL XML file
extern const unsigned char *g_iconEFactura;         // send to e-Factura; check the invoices sent
extern const unsigned char *g_iconExportPdf;        // export the e-invoice as PDF
extern const unsigned char *g_iconGeneratePdfs;     // generate the PDFs of the selection
extern const unsigned char *g_iconExportZips;       // export the ZIP archives of the selection
extern const unsigned char *g_iconExportXls;        // export the XLS list report
extern const unsigned char *g_iconAviz;             // issue a delivery note for the proforma
extern const unsigned char *g_iconFactura;          // issue or create an invoice
extern const unsigned char *g_iconProforma;         // create a proforma

/// Points every toolbar icon global at its image.
void initIcons();
