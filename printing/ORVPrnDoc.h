#pragma once
// ORVPrnDoc: the newer print document, in PDF points. Pages are recorded first (cairo
// recording surfaces) and replayed afterwards, as often as asked, to a PDF file, a PDF in
// memory, a CUPS job or PNG images. Every output checks cairo's status and throws.

#include "core/ORVString.h"

#include <cairo.h>

#include <memory>
#include <vector>

class ORVPdfSink;
class ORVPrnFont;
class ORVPrnImage;

/// Width and height of a portrait A4 page in points (210 x 297 mm).
inline constexpr double kA4WidthPt = 595.2755905511812;
inline constexpr double kA4HeightPt = 841.8897637795276;

class ORVPrnDoc {
public:
  int landscape;       // orientation given at construction
  double width;        // page width in points (the A4 height when landscape)
  double height;       // page height in points
  double marginTop;    //
  double marginRight;  //
  double marginBottom; //
  double marginLeft;   //

  /// A document of one open page; drawing coordinates start at (marginLeft, marginTop).
  ORVPrnDoc(int landscape, const ORVString& name, double marginTop, double marginRight, double marginBottom,
            double marginLeft);
  ~ORVPrnDoc();
  ORVPrnDoc(const ORVPrnDoc&) = delete;
  ORVPrnDoc& operator=(const ORVPrnDoc&) = delete;

  /// Records from now on into a new page; only the line width carries over.
  void newPage();
  /// Number of recorded pages, at least 1.
  int pageCount() const;

  /// Writes every page as a PDF file; a failure throws and leaves an existing file as it was.
  void savePdf(const ORVString& path) const;
  /// Appends every page as one complete PDF document to `buffer` (bytes, not text).
  void savePdfToBuffer(ORVString& buffer) const;
  /// Sends every page as one PDF job to the CUPS queue `printer`; failures throw.
  void print(const ORVString& printer, const ORVString& title) const;
  /// Appends one PNG image per page, `scale` pixels per point.
  void renderPng(std::vector<ORVString>& images, double scale) const;
  /// Writes every page as one PDF into `sink` (the outputs above use it); failures throw
  /// ORVException at zWhere with the sink's or cairo's text.
  void writePdf(ORVPdfSink& sink, const char *zWhere) const;

  /// cairo move-to on the current page.
  void moveTo(double x, double y);
  /// Saves the drawing state.
  void save();
  /// Restores the drawing state last saved.
  void restore();
  /// Adds a rectangle to the path.
  void rectangle(double x, double y, double w, double h);
  /// Intersects the clip with the path, which is consumed.
  void clip();
  /// Fills the path.
  void fill();
  /// Strokes the path.
  void stroke();
  /// Sets the scaled font of one style (weight 0/1, slant 0/1) of `font`.
  void setFont(const ORVPrnFont& font, int weight, int slant);
  /// Shows UTF-8 text at the current point, which moves to the end of the text.
  void showText(const ORVString& text);
  /// Shows a NUL-terminated UTF-8 text starting at (x, y).
  void showText(double x, double y, const char *zText);
  /// Sets the line width in points.
  void setLineWidth(double w);
  /// The current line width in points.
  double lineWidth() const;
  /// A horizontal line from (x, y) of `length`; stroked when `stroke`, else left in the path.
  void drawHLine(bool stroke, double x, double y, double length);
  /// A vertical line from (x, y) of `length`; stroked when `stroke`.
  void drawVLine(bool stroke, double x, double y, double length);
  /// A line from (x1, y1) to (x2, y2); stroked when `stroke`.
  void drawLine(bool stroke, double x1, double y1, double x2, double y2);
  /// A line from the current point by (dx, dy).
  void relLine(double dx, double dy);
  /// A horizontal line from the current point by dx.
  void relHLine(double dx);
  /// A vertical line from the current point by dy.
  void relVLine(double dy);
  /// Strokes the outline of a rectangle.
  void drawRect(double x, double y, double w, double h);
  /// Paints `image` into the box; a zero w or h follows the aspect ratio and is returned.
  double drawImage(const ORVPrnImage& image, bool frame, double x, double y, double w, double h);
  /// Paints the whole current page in one colour 0xRRGGBB.
  void fillPage(int rgb);
  /// x of the current point.
  double currentX() const;
  /// y of the current point.
  double currentY() const;

  /// The drawing context of the current page (fonts take their device matrix from it).
  cairo_t *context() const;

private:
  void checkDrawing(const char *zWhere) const;

  struct Private;
  std::unique_ptr<Private> d;
};
