// The banner. It takes the feed from the news thread under g_feedMutex on the GUI thread
// and rotates its items on one re-armed timeout. Versions are compared field by field, so
// 1.10.0 and 2.0 are newer than 1.9.5; an item shows at least one second, whatever its
// delay field says. Links are pages of the configured base address only (ORVButtonLink
// encodes them), so a feed can never send the browser to another host.
#include "app/ORVBanner.h"

#include "app/ORVAdvFetcher.h"
#include "app/ORVInfoImages.h"
#include "core/ORVTimeout.h"
#include "core/ORVVersion.h"
#include "widgets/ORVButtonLink.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

FXDEFMAP(ORVBanner)
ORVBannerMap[] = {
    FXMAPFUNC(FX::SEL_TIMEOUT, ORVBanner::ID_ROTATE, ORVBanner::onTimeout),
};
FXIMPLEMENT(ORVBanner, FX::FXHorizontalFrame, ORVBannerMap, ARRAYNUMBER(ORVBannerMap))

std::atomic<int> ORVBanner::msPerSecond{1000};

namespace {

const FX::FXColor kBack = FXRGB(255, 255, 255);
const FX::FXuint kFlatLink = FX::FXuint(FX::JUSTIFY_CENTER_X) | FX::JUSTIFY_CENTER_Y | FX::ICON_BEFORE_TEXT;

// The number of one version field: its leading digits, 0 when it has none.
long fieldNumber(const ORVString& field) {
  ORVString f(field);
  f.trim();
  long n = 0;
  for(const char *p = f.text(); *p >= '0' && *p <= '9' && n < 100000000; ++p)
    n = n * 10 + (*p - '0');
  return n;
}

// A text of the feed as a label: "&" would otherwise mark a hot key of the main window.
FX::FXString labelText(const ORVString& text) {
  ORVString t(text);
  t.replace("&", "&&");
  return FX::FXString(t.text());
}

} // namespace

bool ORVBanner::isNewerVersion(const ORVString& latest, const ORVString& running) {
  std::vector<ORVString> a = latest.split('.'), b = running.split('.');
  const size_t n = std::max(a.size(), b.size());
  for(size_t i = 0; i < n; i++) {
    long x = i < a.size() ? fieldNumber(a[i]) : 0, y = i < b.size() ? fieldNumber(b[i]) : 0;
    if(x != y) return x > y;
  }
  return false;
}

ORVString ORVBanner::linkPage(const ORVString& link) {
  ORVString page(link);
  page.trim();
  ORVString base = ORVButtonLink::baseAddress();
  while(base.endsWith("/"))
    base.truncate(base.length() - 1);
  if(base.length() > 0 && page.startsWith(base) &&
     (page.length() == base.length() || page.text()[base.length()] == '/'))
    page = page.mid(base.length());
  while(page.startsWith("/"))
    page.remove(0, 1);
  return page;
}

ORVBanner::ORVBanner(FX::FXComposite *parent)
    : FX::FXHorizontalFrame(parent, FX::FXuint(FX::LAYOUT_FILL_X) | FX::FRAME_SUNKEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {
  setBackColor(kBack);
  m_productLogo = ORVIcon::fromPng(getApp(), g_imgProductLogo, kBack);
  m_makerLogo = ORVIcon::fromPng(getApp(), g_imgMakerLogo, kBack);
  FX::FXString text, link;
  {
    FX::FXMutexLock lock(g_feedMutex);
    text = g_bannerText;
    link = g_bannerLink;
  }
  auto *product = new ORVButtonLink(this, FX::FXString("\t"), m_productLogo.get(), nullptr, 0, kFlatLink);
  m_newsLink =
      new ORVButtonLink(this, FX::FXString(), nullptr, nullptr, 0, kFlatLink | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  m_newsLink->setText(labelText(ORVString(text.text())));
  m_newsLink->setTipText(link);
  auto *maker = new ORVButtonLink(this, FX::FXString("\tcontact"), m_makerLogo.get(), nullptr, 0, kFlatLink);
  for(FX::FXButton *b : std::initializer_list<FX::FXButton *>{product, m_newsLink, maker})
    b->setBackColor(kBack);
  ORVTimeout::arm(this, ID_ROTATE, msPerSecond.load());
}

ORVBanner::~ORVBanner() {
  ORVTimeout::disarm(this, ID_ROTATE);
}

void ORVBanner::create() {
  FX::FXHorizontalFrame::create();
  if(m_productLogo) m_productLogo->create();
  if(m_makerLogo) m_makerLogo->create();
}

long ORVBanner::onTimeout(FX::FXObject *, FX::FXSelector, void *) {
  int delayMs = kDefaultTextMs;
  {
    FX::FXMutexLock lock(g_feedMutex);
    if(g_feedNew) {
      g_feedNew = 0;
      g_bannerIndex = 0;
      const ORVString latest = ORVString(g_feedText.text()).section('\n', 0, 1).section('+', 1, 1);
      if(isNewerVersion(latest, ORV_VERSION)) {
        g_bannerLink = "";
        g_bannerText = (ORVString("Este disponibilă o nouă versiune de Orvanta (") + latest + ").").text();
      }
    }
    ORVString text(g_bannerText.text()), link(g_bannerLink.text());
    if(g_bannerIndex >= 1) {
      ORVString line = ORVString(g_feedText.text()).section('\n', g_bannerIndex, 1);
      line.trim();
      if(line.length() > 0) {
        // An item shows at least one second: a delay of 0 or no number would flicker.
        const int seconds = std::max(line.section('\t', 0, 1).trim().toInt(), 1);
        text = line.section('\t', 1, 1);
        link = linkPage(line.section('\t', 2, 1));
        delayMs = static_cast<int>(std::min<long long>(static_cast<long long>(seconds) * msPerSecond.load(), 86400000));
      }
      else
        g_bannerIndex = 0;
    }
    m_newsLink->setTipText(link.text());
    m_newsLink->setText(labelText(text));
    g_bannerIndex++;
  }
  ORVTimeout::arm(this, ID_ROTATE, delayMs);
  return 1;
}
