#pragma once
// The older print engine: the interactive invoice, receipt and list-report pages are drawn on
// an A4 document in millimetres, page by page, and go either to a PDF file ("PDF Printer") or,
// as one PDF job, to a CUPS destination. Fonts and PNG images are registered with the document,
// which owns them. Every failure is an ORVException_old with the operation as its location.

#include "core/ORVString.h"

#include <cairo.h>

#include <memory>

class ORVPrnDoc_old;

/// A cairo toy font of the older engine; its size is the em size in millimetres.
class ORVPrnFont_old {
public:
  /// Stores the values and registers the font with the document, which deletes it; allocate with new.
  ORVPrnFont_old(ORVPrnDoc_old *doc, const ORVString& family, bool bold, bool italic, double size);
  /// Releases the cairo objects.
  ~ORVPrnFont_old();
  ORVPrnFont_old(const ORVPrnFont_old&) = delete;
  ORVPrnFont_old& operator=(const ORVPrnFont_old&) = delete;

  /// Makes the cairo objects on the document's context; later calls do nothing.
  void create();
  /// True once create() has made the scaled font.
  bool isCreated() const { return scaledFont != nullptr; }

  ORVPrnDoc_old *doc; // the owning document
  ORVString family;   // cairo toy-font family ("Arial", "Courier New", "Times New Roman")
  double size;        // em size in mm
  bool bold;          // bold weight
  bool italic;        // kept with the font; the face is always upright
  cairo_font_options_t *fontOptions = nullptr;
  cairo_matrix_t fontMatrix{};
  cairo_matrix_t deviceMatrix{};
  cairo_font_face_t *fontFace = nullptr;
  cairo_scaled_font_t *scaledFont = nullptr;
};

/// A PNG image of the older engine, decoded when the document is created or first draws it.
class ORVPrnImage_old {
public:
  /// Stores the pointer (not the bytes: they must outlive create()) and registers the image;
  /// allocate with new, the document deletes it.
  ORVPrnImage_old(ORVPrnDoc_old *doc, const unsigned char *pngData, int byteCount);
  /// Releases the decoded surface.
  ~ORVPrnImage_old();
  ORVPrnImage_old(const ORVPrnImage_old&) = delete;
  ORVPrnImage_old& operator=(const ORVPrnImage_old&) = delete;

  /// Decodes the PNG bytes into a cairo image surface; later calls do nothing.
  void create();
  /// True once create() has decoded the image.
  bool isCreated() const { return surface != nullptr; }
  /// Pixel width of a created image.
  int width() const { return m_width; }
  /// Pixel height of a created image.
  int height() const { return m_height; }

  ORVPrnDoc_old *doc;           // the owning document
  const unsigned char *pngData; // the caller's PNG bytes, not copied
  int byteCount;                // their count
  cairo_surface_t *surface = nullptr;

private:
  int m_width = 0;
  int m_height = 0;
};

/// The print document of the older engine, in millimetres.
class ORVPrnDoc_old {
public:
  /// Points per millimetre: every length reaches cairo multiplied by this.
  static constexpr double kScale = 2.834645669291339;
  /// The most fonts, and the most images, one document holds.
  static constexpr int kMaxResources = 16;
  /// The printer name that means a PDF file.
  static constexpr const char *kPdfPrinter = "PDF Printer";

  bool isPdf = false;                     // the printer given to create() is "PDF Printer"
  bool landscape = false;                 // orientation given to create()
  ORVString printer;                      // printer name given to create()
  ORVString documentName;                 // CUPS job title, or the PDF path without ".pdf"
  ORVString pdfPath;                      // documentName + ".pdf" (PDF output only)
  double marginTop = 0;                   // mm, origin of vertical positions
  double marginBottom = 0;                // mm, used only by the page-break test of drawText
  double marginLeft = 0;                  // mm, origin of horizontal positions
  double posX = 0;                        // mm, current position in page coordinates
  double posY = 0;                        // mm
  int align = 0;                          // drawText alignment: 0 left, 1 centred, 2 right
  double alignWidth = 0;                  // mm, the box the alignment works in
  int color[3] = {0, 0, 0};               // current colour: red, green, blue 0..255
  ORVPrnFont_old *selectedFont = nullptr; // chosen by setFont
  ORVPrnFont_old *activeFont = nullptr;   // set on the context of the open page
  ORVPrnFont_old *fonts[kMaxResources] = {};
  int fontCount = 0;
  ORVPrnImage_old *images[kMaxResources] = {};
  int imageCount = 0;
  bool pageOpen = false; // a page was started and not yet shown

  /// An empty document: no output, no fonts, no images.
  ORVPrnDoc_old();
  /// Releases the fonts, images and output; an unfinished CUPS job is cancelled.
  virtual ~ORVPrnDoc_old();
  ORVPrnDoc_old(const ORVPrnDoc_old&) = delete;
  ORVPrnDoc_old& operator=(const ORVPrnDoc_old&) = delete;

  /// Called at the end of every newPage; does nothing here.
  virtual void onNewPage();

  // ---- Resources --------------------------------------------------------------------------

  /// Appends a font to the font table (before create() only, at most 16).
  void addToResources(ORVPrnFont_old *font);
  /// Appends an image to the image table (before create() only, at most 16).
  void addToResources(ORVPrnImage_old *image);

  // ---- Output -----------------------------------------------------------------------------

  /// Opens the output: a PDF file for "PDF Printer", else a CUPS job on that destination.
  void create(const ORVString& printer, const ORVString& documentName, bool landscape);
  /// Checks that the document has been created.
  void startDoc();
  /// Shows the open page, if any, and starts the next one at the margin origin.
  void newPage();
  /// Shows the open page.
  void endPage();
  /// Shows the open page, completes the PDF file or the CUPS job and frees the resources.
  void endDoc();
  /// Page width in mm (valid after create()).
  double getPageWidth() const;
  /// Page height in mm (valid after create()).
  double getPageHeight() const;
  /// Both page sizes in mm.
  void getPageSize(double& width, double& height) const;
  /// The current position in page coordinates, mm.
  void getPos(double& x, double& y) const;
  /// Checks that a page is open (nothing is saved).
  void saveCtx();
  /// Checks that a page is open (nothing is restored).
  void restoreCtx();

  // ---- Drawing (mm, relative to the margin origin) ----------------------------------------

  /// Selects a font (null only clears the selection).
  void setFont(ORVPrnFont_old *font);
  /// Line width in mm.
  void setLineWidth(double width);
  /// Drawing colour, components 0..255.
  void setColor(int red, int green, int blue);
  /// Moves the current position.
  void moveTo(double x, double y);
  /// Line height of the active font in mm: its ascent plus one point.
  double getFontHeight();
  /// Ink width of the text in the active font, mm.
  double getStringWidth(const ORVString& text);
  /// Draws the lines of the text (separated by LF, CR or "^") from (x, y).
  void drawText(const ORVString& text, double x, double y);
  /// Draws the text at the current position.
  void drawString(const ORVString& text);
  /// Formats with the program's own format (data only as "%s" arguments) and draws it at the current position.
  void drawTextf(const char *zFormat, ...) __attribute__((format(printf, 2, 3)));
  /// Word-wraps the text to the width into out (appended) and returns the height in mm.
  double wrapText(const ORVString& text, ORVString& out, double width);
  /// Wraps the text to the width and draws it aligned in that box (0 left, 1 centred, 2 right).
  void drawTextBox(int align, const ORVString& text, double x, double y, double width);
  /// The same for a text formatted with the program's own format.
  void drawTextBoxf(int align, const char *zFormat, double x, double y, double width, ...)
      __attribute__((format(printf, 3, 7)));
  /// The same as drawTextBox; the int has no effect.
  void drawTextBox(int align, int unused, const ORVString& text, double x, double y, double width);
  /// Advances the current position by one line.
  void newLine();
  /// Draws the image scaled into the box; h 0 keeps the aspect.
  void drawImage(ORVPrnImage_old *image, double x, double y, double w, double h);
  /// Strokes a line; the position becomes its end.
  void drawLine(double x1, double y1, double x2, double y2);
  /// Strokes a horizontal line to the right.
  void drawHLine(double x, double y, double length);
  /// Strokes a vertical line downwards.
  void drawVLine(double x, double y, double length);
  /// Strokes the four sides of a rectangle.
  void drawRect(double x, double y, double w, double h);
  /// Fills a rectangle with the current colour.
  void fillRect(double x, double y, double w, double h);
  /// A square of 0.7 × font height with 0.3 mm lines, crossed when checked.
  void drawCheckBox(double x, double y, bool checked);
  /// Adds a rectangle to the path (for clip()).
  void rectangle(double x, double y, double w, double h);
  /// Clips to the current path.
  void clip();
  /// Removes the clip.
  void resetClip();

  /// The cairo context of a created document (fonts and images are made on it).
  cairo_t *context() const;

private:
  struct Output;
  std::unique_ptr<Output> m_output; // null until create()

  void requireCreated(const char *zWhere) const;
  void requireFont(const char *zWhere) const;
  void requirePage(const char *zWhere) const;
  void applyFont(ORVPrnFont_old *font);
  void showPage();
  void strokeLine(double x1, double y1, double x2, double y2);
  void releaseResources();
};
