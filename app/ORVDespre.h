#pragma once
/********************************************************************************
 *  The about box "Despre Orvanta": product line, release date, the maker's       *
 *  notice and the libraries linked into the program with their versions.        *
 ********************************************************************************/

#include "app/ORVTechnologies.h"
#include "core/ORVString.h"
#include "widgets/ORVDialogBox.h"

#include <fx.h>

/// The about box; owned by the main window for one modal run.
class ORVDespre : public ORVDialogBox {
public:
  /// One line of the list "Tehnologii încorporate:".
  using Technology = ORVTechnology;

  /// The release date as yyyymmdd.
  static constexpr int kReleaseDate = 20250401;

  /// Builds the window tree; the list comes from the libraries linked at run time.
  ORVDespre();
  ORVDespre(const ORVDespre&) = delete;
  ORVDespre& operator=(const ORVDespre&) = delete;

  /// Builds the box, runs it modally centred on the screen and destroys it.
  static void run();
  /// "Release date: " and the release date as dd-mm-yyyy.
  static ORVString releaseLine();
  /// The maker's notice, with the release year.
  static ORVString makerNotice();
};
