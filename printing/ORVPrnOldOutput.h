#pragma once
// What the document print dialogs of the older engine share once the user has chosen:
// the file name from the document's data, the fonts of a print style, and one print run
// that builds the document, sends it, opens the PDF only after it was written, and shows
// any failure in the "Eroare" box.

#include "core/ORVString.h"

#include <functional>

namespace FX {
class FXWindow;
}
class ORVPrnDoc_old;
class ORVPrnFont_old;
struct ORVPrnChoice;
struct ORVPrnStyle;

/// The five fonts of a page context.
struct ORVPrnOldFonts {
  ORVPrnFont_old *title = nullptr;    // 20 mm bold ("ANULAT")
  ORVPrnFont_old *header = nullptr;   // bold
  ORVPrnFont_old *bold = nullptr;     // bold
  ORVPrnFont_old *text = nullptr;     // regular
  ORVPrnFont_old *textBold = nullptr; // bold, text size

  /// Registers the style's fonts with the document, which owns them.
  static ORVPrnOldFonts make(ORVPrnDoc_old& doc, const ORVPrnStyle& style);
};

/// One print of the older engine (static operations).
class ORVPrnOldOutput {
public:
  /// prefix + date + "_" + series + "_" + number, the data parts made safe as a file name
  /// so that no series or date can lead the file out of the chosen folder.
  static ORVString baseName(const char *zPrefix, const ORVString& data, const ORVString& serie, const ORVString& nr);
  /// The engine's document name: for "PDF Printer" the folder (the Documents folder when
  /// empty), "/" and the base name; for a CUPS printer the base name, which titles the job.
  static ORVString documentName(const ORVPrnChoice& choice, const ORVString& base);

  /// Builds the document: `setup` registers fonts and images, the output is opened, `draw`
  /// fills the open first page, the output is completed. The wait cursor shows meanwhile.
  /// On success the PDF opens when the choice asks for it; any failure is shown in the
  /// "Eroare" box after `zErrorText` and nothing is opened. True when the print succeeded.
  static bool print(const ORVPrnChoice& choice, const ORVString& documentName, const char *zErrorText,
                    const std::function<void(ORVPrnDoc_old&)>& setup, const std::function<void(ORVPrnDoc_old&)>& draw);

private:
  ORVPrnOldOutput() = delete;
};
