// The document list views share this base so that the main window can switch them, keep
// their layout and refuse to close while one of them edits, without knowing their kind.
// The issuer check lives here because every kind of document copies the issuer's data and
// none may be started without its name, office and fiscal code.
#include "widgets/ORVViewBase.h"

#include "models/ORVModelPrestator.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"

FXIMPLEMENT_ABSTRACT(ORVViewBase, FX::FXVerticalFrame, nullptr, 0)

ORVViewBase::ORVViewBase(FX::FXComposite *parent)
    : FX::FXVerticalFrame(parent, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {}

ORVViewBase::~ORVViewBase() = default;

long ORVViewBase::refresh() {
  return reload(nullptr, 0, nullptr);
}

namespace {

struct Problem {
  const char *zText;    // what is missing
  const char *zPronoun; // its pronoun in the question ("să o configuraţi", "să-l configuraţi")
};

// The first missing field of the three that every document prints; null when none is.
const Problem *missingField(const ORVModelPrestator& prestator) {
  static const Problem kName = {"Nu este configurată denumirea prestatorului.", " o"};
  static const Problem kOffice = {"Nu este configurat sediul prestatorului.", "-l"};
  static const Problem kCode = {"Nu este configurat codul fiscal al prestatorului.", "-l"};
  if(prestator.den.length() == 0) return &kName;
  if(prestator.sediu.length() == 0) return &kOffice;
  if(prestator.cui.length() == 0) return &kCode;
  return nullptr;
}

} // namespace

bool ORVViewBase::checkPrestator(ORVModelPrestator& prestator) {
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  for(;;) {
    prestator.clear();
    if(prestator.load() != 0) {
      ns_ORVMessageBox::error(owner, "Eroare", ORVString("Eroare încărcare date prestator:\n") + prestator.getError());
      return false;
    }
    const Problem *problem = missingField(prestator);
    if(!problem) return true;
    ORVString question =
        ORVString(problem->zText) + ORVString::formatted("\nDoriţi să%s configuraţi acum?", problem->zPronoun);
    if(!ns_ORVMessageBox::question(owner, "Eroare configurare date prestator", question, true)) return false;
    // A saved dialog may still have left a field empty: the loop asks about the next one.
    if(!ORVShell::get().runPrestator()) return false;
  }
}
