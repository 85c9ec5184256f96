// Context menu of the text controls, in Romanian like every text the user reads. The four
// icons are loaded each time the menu opens and freed with it, so no control keeps menu
// resources while idle.
#include "widgets/ORVEditMenu.h"

#include "widgets/ORVIcon.h"
#include "widgets/ORVWidgetImages.h"

#include <memory>

void ORVEditMenu::run(FX::FXWindow *control, const FX::FXEvent *event, const Ids& ids) {
  FX::FXApp *pApp = control->getApp();
  auto copyIcon = ORVIcon::fromGif(pApp, g_imgCopy);
  auto cutIcon = ORVIcon::fromGif(pApp, g_imgCut);
  auto pasteIcon = ORVIcon::fromGif(pApp, g_imgPaste);
  auto deleteIcon = ORVIcon::fromGif(pApp, g_imgDelete);
  std::unique_ptr<FX::FXMenuPane> pane(new FX::FXMenuPane(control));
  auto entry = [&](const char *zText, FX::FXIcon *icon, int id) {
    if(id >= 0) new FX::FXMenuCommand(pane.get(), zText, icon, control, static_cast<FX::FXSelector>(id));
  };
  entry("&Copiază\tCtrl-C\tCopiază selecţia în clipboard.", copyIcon.get(), ids.copy);
  entry("&Taie\tCtrl-X\tMută selecţia în clipboard.", cutIcon.get(), ids.cut);
  entry("&Lipeşte\tCtrl-V\tLipeşte din clipboard.", pasteIcon.get(), ids.paste);
  entry("Şter&ge\tDel\tŞterge selecţia.", deleteIcon.get(), ids.remove);
  if(ids.cut >= 0) new FX::FXMenuSeparator(pane.get());
  entry("&Selectează tot\tCtrl-A\tSelectează tot textul.", nullptr, ids.selectAll);
  entry("Go&leşte\t\tŞterge tot textul.", nullptr, ids.clearAll);
  pane->create();
  int x = event ? event->root_x : 0, y = event ? event->root_y : 0;
  pane->popup(nullptr, x + 2, y + 2);
  pApp->runModalWhileShown(pane.get());
}
