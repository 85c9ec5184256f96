// Hyperlink button. The page after the base address comes from data (a banner's tooltip), so
// it is percent-encoded: "@", "\", ":" and a leading "//" cannot move the link to another
// host or scheme. The browser is started by ORVPlatform with the address as its one argument.
#include "widgets/ORVButtonLink.h"

#include "core/platform/ORVPlatform.h"
#include "widgets/ORVMessageBox.h"

// Any left-button press, whatever its sender id, goes to onLeftBtnPress. That handler returns 1,
// so the link opens on press and FXButton's own press handling is not reached.
FXDEFMAP(ORVButtonLink)
ORVButtonLinkMap[] = {
    FXMAPFUNC(FX::SEL_LEFTBUTTONPRESS, 0, ORVButtonLink::onLeftBtnPress),
};
FXIMPLEMENT(ORVButtonLink, FX::FXButton, ORVButtonLinkMap, ARRAYNUMBER(ORVButtonLinkMap))

namespace {

// "https://www.orvanta.ro/", kept in the program's obfuscated form.
const char kStoredBase[] =
    "\x07\xc5\xc5\x85\xad\x8b\x6b\x6b\xed\xed\xed\x4b\x6f\x8d\xcd\x25\x4f\xc5\x25\x4b\x8d\x6f\x6b";

// A function-local static holds the base shared by every link button. It stays empty until
// setBaseAddress is called.
ORVString& configuredBase() {
  static ORVString base;
  return base;
}

// The hand cursor is set for both hovering and dragging. The background is taken from the parent,
// and the text uses the application's selection background colour.
void styleLink(FX::FXButton *pButton, FX::FXComposite *parent) {
  FX::FXApp *pApp = pButton->getApp();
  pButton->setDefaultCursor(pApp->getDefaultCursor(FX::DEF_HAND_CURSOR));
  pButton->setDragCursor(pApp->getDefaultCursor(FX::DEF_HAND_CURSOR));
  pButton->setBackColor(parent->getBackColor());
  pButton->setTextColor(pApp->getSelbackColor());
}

} // namespace

ORVButtonLink::ORVButtonLink(FX::FXComposite *parent, const FX::FXString& text, FX::FXIcon *icon, FX::FXObject *target,
                             FX::FXSelector selector, FX::FXuint opts, FX::FXint x, FX::FXint y, FX::FXint w,
                             FX::FXint h, FX::FXint pl, FX::FXint pr, FX::FXint pt, FX::FXint pb)
    : FX::FXButton(parent, text, icon, target, selector, opts, x, y, w, h, pl, pr, pt, pb) {
  styleLink(this, parent);
}

// Converts the text through text() and delegates, so both constructors get the same styling.
ORVButtonLink::ORVButtonLink(FX::FXComposite *parent, const ORVString& text, FX::FXIcon *icon, FX::FXObject *target,
                             FX::FXSelector selector, FX::FXuint opts, FX::FXint x, FX::FXint y, FX::FXint w,
                             FX::FXint h, FX::FXint pl, FX::FXint pr, FX::FXint pt, FX::FXint pb)
    : ORVButtonLink(parent, FX::FXString(text.text()), icon, target, selector, opts, x, y, w, h, pl, pr, pt, pb) {}

// A failed launch shows the error text that openUrl filled in. The press counts as handled in both
// cases.
long ORVButtonLink::onLeftBtnPress(FX::FXObject *, FX::FXSelector, void *) {
  ORVString error;
  if(!ORVPlatform::openUrl(address(), &error)) ns_ORVMessageBox::error(this, "Eroare", error);
  return 1;
}

// The page is the button's tooltip text, the part of the label after the first TAB.
ORVString ORVButtonLink::address() const {
  return join(baseAddress(), ORVString(getTipText().text()));
}

ORVString ORVButtonLink::baseAddress() {
  // A non-empty configured base wins. Setting an empty base brings back the built-in default held
  // in kStoredBase.
  if(configuredBase().length() > 0) return configuredBase();
  return ORVString::fromObfuscated(kStoredBase);
}

void ORVButtonLink::setBaseAddress(const ORVString& address) {
  configuredBase() = address;
}

// For example, base "X" and page "//a b@c" give "X/a%20b%40c".
ORVString ORVButtonLink::join(const ORVString& base, const ORVString& page) {
  ORVString out(base);
  // Ensures exactly one separating slash, even for an empty base.
  if(out.length() == 0 || out.text()[out.length() - 1] != '/') out.append('/');
  const char *p = page.text();
  // Leading slashes would make "//host" after a base without a path.
  while(*p == '/')
    ++p;
  static const char kHex[] = "0123456789ABCDEF";
  for(; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // Kept are the unreserved characters plus "/", "?", "=", "&" and "#". Everything else is
    // encoded, including ":", "@", "\\", "%" and every byte of a multi-byte UTF-8 character. An
    // already-encoded "%20" therefore becomes "%2520".
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~' || c == '/' || c == '?' || c == '=' || c == '&' || c == '#';
    if(keep)
      out.append(static_cast<char>(c));
    else {
      out.append('%');
      // Because c is unsigned, c >> 4 and c & 15 are both 0..15 and index kHex directly.
      out.append(kHex[c >> 4]);
      out.append(kHex[c & 15]);
    }
  }
  return out;
}
