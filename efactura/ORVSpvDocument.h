#pragma once
// What the e-Factura message view shows of one message, apart from its windows: the texts
// of an error list, of a buyer message and of an invoice, the invoice's pages stacked into
// one preview image, the file names of the single exports and the rule that holds back the
// mass exports. Kept here so that each can be checked without a display.

#include "core/ORVString.h"
#include "efactura/ORVEFacturaMessage.h"

#include <fx.h>

#include <memory>
#include <vector>

class ORVPrnDoc;
namespace ubl {
struct Invoice;
}

class ORVSpvDocument {
public:
  /// X refuses pixmaps taller than this (BadAlloc): the preview stops before it.
  static constexpr int kMaxPreviewHeight = 32767;
  /// Longest file name a Linux file system keeps, in bytes.
  static constexpr size_t kMaxFileName = 255;

  /// The upload data printed in the invoice's header.
  struct Upload {
    ORVString index; // upload index
    ORVString date;  // YYYY-MM-DD
    ORVString time;  // HH:MM (longer texts are cut)
  };
  /// One piece of a styled text: style 0 plain, 1 the view's first highlight.
  struct Run {
    ORVString text;
    int style = 0;
    bool operator==(const Run&) const = default;
  };
  /// Pages stacked top to bottom on white, as FOX colours, row by row.
  struct Stack {
    int width = 0;
    int height = 0;
    int shownPages = 0;
    int totalPages = 0;
    std::vector<FX::FXColor> pixels;
  };

  /// The invoice laid out on A4 portrait with 1 cm margins; `name` is the CUPS document's.
  static std::unique_ptr<ORVPrnDoc> layOut(const ubl::Invoice& invoice, const Upload& upload, const ORVString& name);
  /// Renders the pages at `scale` pixels per point and stacks as many as stay within
  /// `maxHeight` (at least the first); ORVException from the engine.
  static Stack renderStack(const ORVPrnDoc& doc, double scale, int maxHeight = kMaxPreviewHeight);
  /// Stacks PNG pages; ORVException_old for bytes that are not a PNG.
  static Stack stackPngs(const std::vector<ORVString>& pngs, int maxHeight = kMaxPreviewHeight);
  /// "n din N pagini" under a cut preview, empty when every page is shown.
  static ORVString pagesNote(const Stack& stack);

  /// The error list's text: the index, then the errors between lines of 100 dashes.
  static ORVString errorsText(const std::vector<ORVString>& errors, const ORVString& uploadIndex);
  /// The text of a buyer message received ("MP") or sent ("MT").
  static ORVString buyerMessageText(const ORVEFacturaBuyerMessage& message, const ORVString& uploadIndex,
                                    const ORVString& typeCode);
  /// What replaces the error list or buyer message when its archive cannot be read.
  static ORVString unreadableText(bool errorList, const ORVString& where, const ORVString& message);
  /// The invoice's key data and lines as the view's extracted text.
  static std::vector<Run> extractedText(const ubl::Invoice& invoice);

  /// The export file name of a list row's texts: index, names, number, date and value,
  /// made safe for a file and cut to 255 bytes with `extension` (".pdf") kept.
  static ORVString exportFileName(const std::vector<ORVString>& extra, const char *extension);
  /// How many rows hold the mass exports back: invoices ("T", "P") never opened.
  static int unviewedInvoices(const std::vector<std::vector<ORVString>>& extras);
  /// The refusal of a mass export for `count` unopened invoices.
  static ORVString unviewedText(int count);
};
