// File dialogs. An open dialog answers only an existing regular file, so callers never try
// to read a name the user mistyped; callers treat an empty answer as a cancelled dialog.
#include "widgets/ORVFileDialog.h"

#include <fx.h>

#include <memory>

namespace {

ORVString runDialog(FX::FXWindow *owner, const ORVString& title, const ORVString& initialPath,
                    const ORVString& patternList, int *pCurrentPattern, bool open) {
  std::unique_ptr<FX::FXFileDialog> dialog;
  if(owner)
    dialog.reset(new FX::FXFileDialog(owner, title.text(), 0, 0, 0, 500, 300));
  else
    dialog.reset(new FX::FXFileDialog(FX::FXApp::instance(), title.text(), 0, 0, 0, 500, 300));
  dialog->setSelectMode(open ? FX::SELECTFILE_EXISTING : FX::SELECTFILE_ANY);
  dialog->setFilename(initialPath.text());
  dialog->setPatternList(patternList.text());
  if(pCurrentPattern) dialog->setCurrentPattern(*pCurrentPattern);
  if(!dialog->execute(FX::PLACEMENT_CURSOR)) return ORVString();
  FX::FXString name = dialog->getFilename();
  if(pCurrentPattern) *pCurrentPattern = dialog->getCurrentPattern();
  if(open && !FX::FXStat::isFile(name)) return ORVString();
  return ORVString(name.text());
}

} // namespace

ORVString ORVFileDialog::getOpenFileName(FX::FXWindow *owner, const ORVString& title, const ORVString& initialPath,
                                         const ORVString& patternList, int *pCurrentPattern) {
  return runDialog(owner, title, initialPath, patternList, pCurrentPattern, true);
}

ORVString ORVFileDialog::getSaveFileName(FX::FXWindow *owner, const ORVString& title, const ORVString& initialPath,
                                         const ORVString& patternList, int *pCurrentPattern) {
  return runDialog(owner, title, initialPath, patternList, pCurrentPattern, false);
}
