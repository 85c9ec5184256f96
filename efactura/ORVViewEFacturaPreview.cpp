// Opening, preview, print and export of the e-Factura message view. Until they land, a
// selected message says that its preview is not available yet; nothing is downloaded.
#include "efactura/ORVViewEFactura.h"
#include "widgets/ORVTextView.h"

#include <fx.h>

void ORVViewEFactura::createPreviewImage(FX::FXComposite *parent) {
  new FX::FXImageView(parent, nullptr, nullptr, 0, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
}

void ORVViewEFactura::clearDocument() {
  previewText->clear();
  extractedText->clear();
  xmlStructureText->clear();
}

void ORVViewEFactura::openMessage(ORVListIface::Item& row, bool force) {
  (void)force;
  clearDocument();
  showPreviewText("Index de încărcare: " + row.extra[kUploadIndex]);
}

void ORVViewEFactura::showErrors(const ORVString&, const ORVString&) {}
void ORVViewEFactura::showBuyerMessage(const ORVString&, const ORVString&, const ORVString&) {}
void ORVViewEFactura::renderPreview() {}
void ORVViewEFactura::showText() {}
void ORVViewEFactura::appendTextField(const ORVString&, const ORVString&) {}
void ORVViewEFactura::showXmlStructure() {}
void ORVViewEFactura::print() {}
void ORVViewEFactura::exportPdf() {}
void ORVViewEFactura::exportZip() {}
bool ORVViewEFactura::checkInvoicesViewed() {
  return true;
}
void ORVViewEFactura::generatePdfs() {}
void ORVViewEFactura::generateZips() {}
