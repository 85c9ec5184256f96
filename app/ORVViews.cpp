// The one place that maps a view key to the class of its view. Each document list view
// takes its line here when its module lands; until then the key gets a view that names the
// list and says that it is not available yet, so the window, its switching, its layout
// and its close check already work with every key.
#include "app/ORVViews.h"

#include "documents/ORVViewAvize.h"
#include "documents/ORVViewChitante.h"
#include "documents/ORVViewExpeditii.h"
#include "documents/ORVViewProforme.h"
#include "documents/ORVViewPv.h"
#include "efactura/ORVViewEFactura.h"
#include "invoices/ORVViewFacturi.h"
#include "orders/ComenziView.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVViewBase.h"

#include <cstring>

namespace {

/// A list view whose module is not part of the program yet.
class ORVViewPending : public ORVViewBase {
public:
  ORVViewPending(FX::FXComposite *parent, const char *zKind, const char *zTitle, const char *zEditMessage)
      : ORVViewBase(parent), m_zKind(zKind) {
    editingMessage = zEditMessage;
    auto *frame = new FX::FXVerticalFrame(this, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0,
                                          0, 0, 0, 20, 20, 20, 20, 8, 8);
    frame->setBackColor(FXRGB(255, 255, 255));
    new ORVLabel(frame, zTitle, nullptr, 0, true, 1.5);
    new ORVLabel(frame, "Lista nu este încă disponibilă în această versiune.");
  }
  const char *kind() const override { return m_zKind; }
  void restoreLayout() override {}
  void saveLayout() override {}
  long reload(FX::FXObject *, FX::FXSelector, void *) override { return 1; }

private:
  const char *m_zKind; // the key, a constant text
};

struct ViewEntry {
  const char *zKey;
  const char *zTitle;
  const char *zEditMessage; // the warning of a close during an edit
};

const ViewEntry kViews[] = {
    {ORV_VIEW_FACTURI, "Facturi", "Aveţi o factură în curs de editare."},
    {ORV_VIEW_CHITANTE, "Chitanţe", "Aveţi o chitanţă în curs de editare."},
};

} // namespace

ORVViewBase *createView(const ORVString& key, FX::FXComposite *parent) {
  if(strcmp(key.text(), ORV_VIEW_EFACTURA) == 0) return new ORVViewEFactura(parent);
  if(strcmp(key.text(), ORV_VIEW_FACTURI) == 0) return new ORVViewFacturi(parent);
  if(strcmp(key.text(), ORV_VIEW_CHITANTE) == 0) return new ORVViewChitante(parent);
  if(strcmp(key.text(), ORV_VIEW_AVIZE) == 0) return new ORVViewAvize(parent);
  if(strcmp(key.text(), ORV_VIEW_PROFORME) == 0) return new ORVViewProforme(parent);
  // The shipments, the web-shop orders and the warranty reports have no sidebar entry: a
  // caller opens them by key.
  if(strcmp(key.text(), ORV_VIEW_EXPEDITII) == 0) return new ORVViewExpeditii(parent);
  if(strcmp(key.text(), ORV_VIEW_PVC) == 0) return new ORVViewPvc(parent);
  if(strcmp(key.text(), ORV_VIEW_PVI) == 0) return new ORVViewPvi(parent);
  if(strcmp(key.text(), ORV_VIEW_COMENZI) == 0) return new Comenzi::View(parent);
  for(const ViewEntry& entry : kViews) {
    if(strcmp(key.text(), entry.zKey) == 0)
      return new ORVViewPending(parent, entry.zKey, entry.zTitle, entry.zEditMessage);
  }
  return nullptr;
}
