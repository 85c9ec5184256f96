// The about box. Library versions and notices come from ORVTechnologies, which asks the
// linked libraries at run time, so the box never names a version the program does not run.
// The library links open the libraries' own fixed addresses; only these constants (never
// data) reach the browser, through ORVPlatform::openUrl, which takes only http(s).
#include "app/ORVDespre.h"

#include "app/ORVInfoImages.h"
#include "app/ORVProductTitle.h"
#include "core/platform/ORVPlatform.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVButtonLink.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"

#include <memory>
#include <vector>

namespace {

// Links read as text: no button frame, left-aligned like the labels around them.
const FX::FXuint kFlatLink = FX::FXuint(FX::JUSTIFY_LEFT) | FX::ICON_BEFORE_TEXT;

/// A link of the library list: it looks like every other link, but its address is the
/// library's own site rather than a page of the maker's site.
class ORVDespreLink : public ORVButtonLink {
  FXDECLARE(ORVDespreLink)
protected:
  ORVDespreLink() {}

public:
  ORVString url; // the library's web site

  long onLeftBtnPress(FX::FXObject *, FX::FXSelector, void *) {
    ORVString error;
    if(!ORVPlatform::openUrl(url, &error)) ns_ORVMessageBox::error(this, "Eroare", error);
    return 1;
  }

  ORVDespreLink(FX::FXComposite *parent, const ORVString& label, const ORVString& address)
      : ORVButtonLink(parent, label + "\t" + address, nullptr, nullptr, 0, kFlatLink), url(address) {}
};

FXDEFMAP(ORVDespreLink)
ORVDespreLinkMap[] = {
    FXMAPFUNC(FX::SEL_LEFTBUTTONPRESS, 0, ORVDespreLink::onLeftBtnPress),
};
FXIMPLEMENT(ORVDespreLink, ORVButtonLink, ORVDespreLinkMap, ARRAYNUMBER(ORVDespreLinkMap))

const FX::FXColor kWhite = FXRGB(255, 255, 255);

} // namespace

ORVString ORVDespre::releaseLine() {
  return ORVString("Release date: ") + ORVString::number(kReleaseDate).toDisplayDate('-');
}

ORVString ORVDespre::makerNotice() {
  return ORVString::formatted("© %d OrvSoft. Toate drepturile rezervate.", kReleaseDate / 10000);
}

ORVDespre::ORVDespre()
    : ORVDialogBox(nullptr, "Despre Orvanta", g_imgBulb, FX::DECOR_TITLE | FX::DECOR_BORDER, 0, 0, 550, 550) {
  // The product: its line links to the maker's site (the base address of every link).
  auto *head = new FX::FXVerticalFrame(contentFrame, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4,
                                       4, 4, 4, 4);
  head->setBackColor(kWhite);
  new ORVButtonLink(head, productTitle() + "\t", nullptr, nullptr, 0, kFlatLink);
  new ORVLabel(head, releaseLine());
  new ORVLabel(head, makerNotice());

  auto *sunken = new FX::FXVerticalFrame(
      contentFrame, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *scroll = new FX::FXScrollWindow(sunken, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  auto *list = new FX::FXVerticalFrame(scroll, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  list->setBackColor(kWhite);
  new ORVLabel(list, "Tehnologii încorporate:");
  const std::vector<Technology> technologies = linkedTechnologies();
  for(const Technology& t : technologies) {
    new FX::FXHorizontalSeparator(list, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FILL_X);
    new ORVDespreLink(list, t.name + " ver. " + t.version, t.url);
    new ORVLabel(list, displayedLicence(t.licence));
  }

  auto *row = new FX::FXHorizontalFrame(buttonFrame, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0,
                                        0, 4, 4, 4, 4, 4, 4);
  auto *ok = new ORVButtonConfirm(row, "&OK", this);
  ok->setFocus();
}

void ORVDespre::run() {
  auto box = std::make_unique<ORVDespre>();
  box->execute(FX::PLACEMENT_SCREEN);
}
