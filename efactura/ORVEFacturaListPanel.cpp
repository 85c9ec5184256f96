// Controls of the list of transmitted e-invoices. The splitter is anchored at its last pane,
// so the details keep their width and the list takes what a resize adds or removes; the list
// has no sort handler, so a header click changes nothing.
#include "efactura/ORVEFacturaListPanel.h"

#include "widgets/ORVButton.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarImages.h"

namespace {

// Title (label, TAB, tooltip), width and alignment of each column.
const ORVList::ColumnDef kColumns[] = {
    {"eFactura / Data\tIndex încărcare în eFactura și data transmiterii", 200, ORVList::JustifyCenter},
    {"Factura / Data\tSerie / număr și data factură", 150, ORVList::JustifyCenter},
    {"Beneficiar\tDenumire beneficiar (cumpărător)", 300, ORVList::JustifyLeft},
    {"Valoare\tTotal de plată factură (cu TVA)", 100, ORVList::JustifyRight},
    {"Status\tRezultat procesare eFactura", 200, ORVList::JustifyLeft},
};

// A row that fills the width with 20 pixels above and below.
FX::FXHorizontalFrame *spacedRow(FX::FXComposite *parent) {
  return new FX::FXHorizontalFrame(parent, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 20, 20);
}

} // namespace

ORVEFacturaListPanel::ORVEFacturaListPanel(FX::FXComposite *parent) {
  toolbar = new ORVToolbar(parent);
  reloadButton = toolbar->addButton("Reîncărcare listă eFactura", g_imgToolReload, nullptr);

  splitter = new FX::FXSplitter(parent, FX::FXuint(FX::SPLITTER_HORIZONTAL) | FX::SPLITTER_REVERSED |
                                            FX::SPLITTER_TRACKING | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  auto *listPane = new FX::FXVerticalFrame(
      splitter, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  list = new ORVList(listPane, nullptr);
  list->setColumns(kColumns, int(sizeof kColumns / sizeof kColumns[0]));

  auto *details = new FX::FXVerticalFrame(splitter, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4);
  details->setBackColor(FXRGB(255, 255, 255));
  FX::FXHorizontalFrame *captionRow = spacedRow(details);
  captionRow->setBackColor(FXRGB(255, 255, 255));
  new ORVLabel(captionRow, "Detalii", nullptr, FX::LAYOUT_CENTER_X, false, 1.5);
  detailsText =
      new ORVTextArea(details, nullptr, 0, FX::FXuint(FX::TEXT_WORDWRAP) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  detailsText->setReadOnly(true);
  actionRow = spacedRow(details);
  actionRow->setBackColor(FXRGB(255, 255, 255));
  actionButton = std::make_unique<ORVButton>(actionRow, "Descarcă eFactura semnată", FX::LAYOUT_CENTER_X);
  actionRow->hide();

  auto *bottom = new FX::FXHorizontalFrame(parent, FX::LAYOUT_FILL_X);
  countLabel = new ORVLabel(bottom, "");
}

ORVEFacturaListPanel::~ORVEFacturaListPanel() = default;
