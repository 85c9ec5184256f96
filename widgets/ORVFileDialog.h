#pragma once
// The program's open and save file dialogs.

#include "core/ORVString.h"

namespace FX {
class FXWindow;
}

/// Modal file dialogs of 500x300.
class ORVFileDialog {
public:
  /// An existing regular file chosen by the user, else the empty text. `pCurrentPattern`,
  /// when given, selects the pattern first and receives the one chosen.
  static ORVString getOpenFileName(FX::FXWindow *owner, const ORVString& title, const ORVString& initialPath,
                                   const ORVString& patternList, int *pCurrentPattern = nullptr);
  /// The file name chosen by the user (existing or not), else the empty text.
  static ORVString getSaveFileName(FX::FXWindow *owner, const ORVString& title, const ORVString& initialPath,
                                   const ORVString& patternList, int *pCurrentPattern = nullptr);
};
