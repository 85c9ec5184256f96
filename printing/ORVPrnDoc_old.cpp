// The older print engine: pages drawn in millimetres on one cairo context over a PDF
// surface, which streams either into a PDF file (written beside its name and renamed when
// complete) or into a CUPS job. Unlike the engine it replaces, every output result is
// checked and reported, and nothing initialises FreeType: cairo's toy fonts resolve the
// families through fontconfig ("Arial" gives Liberation Sans, metric-compatible).
#include "printing/ORVPrnDoc_old.h"

#include "core/ORVException_old.h"
#include "printing/ORVCupsJob.h"
#include "printing/ORVPdfFile.h"
#include "printing/ORVPdfSurface.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The width every new page starts with, in millimetres; setLineWidth multiplies it by kScale
// before cairo sees it.
constexpr double kLineWidthMm = 0.1;    // of every new page
// drawCheckBox draws the box and its cross at this width, then puts the previous cairo width back.
constexpr double kCheckBoxLineMm = 0.3; // of the check box
// The check box side as a share of getFontHeight(): a font height of 4 mm gives a box 2.8 mm
// square.
constexpr double kCheckBoxSide = 0.7;   // of the font height

// Restores the box alignment after a box operation, also when drawing failed.
struct AlignGuard {
  ORVPrnDoc_old& doc;
  // Runs however drawTextBox leaves, normally or by an exception from wrapping or drawing, so a
  // later drawText is not placed with a stale box width.
  ~AlignGuard() {
    doc.align = 0;
    doc.alignWidth = 0;
  }
};

// The length in bytes of the UTF-8 character that starts with `lead`.
int charLength(unsigned char lead) {
  // Below 0x80 the byte is ASCII; otherwise the high bits of the lead byte give the length, e.g.
  // 0xE2 (1110xxxx) gives 3.
  if(lead < 0x80) return 1;
  if((lead & 0xE0) == 0xC0) return 2;
  if((lead & 0xF0) == 0xE0) return 3;
  if((lead & 0xF8) == 0xF0) return 4;
  // A continuation or invalid byte counts as one, so tokenize always moves forward.
  return 1;
}

bool isBracket(char c) {
  return c == '[' || c == ']' || c == '{' || c == '}';
}

// The tokens of wrapText: words, single spaces, "\n" and doubled brackets.
std::vector<std::string> tokenize(const ORVString& text) {
  // Joining the tokens gives the text back, except that '\r' is dropped and '^' becomes "\n".
  std::vector<std::string> tokens;
  std::string word;
  auto endWord = [&] {
    if(!word.empty()) tokens.push_back(word);
    word.clear();
  };
  const char *z = text.text();
  int n = text.length();
  // Steps by whole UTF-8 characters, so a multi-byte character never splits between two tokens.
  for(int i = 0; i < n;) {
    int len = charLength(static_cast<unsigned char>(z[i]));
    // A sequence cut short by the end of the text takes only the bytes left, so reading stops at
    // n.
    if(i + len > n) len = n - i;
    char c = z[i];
    if(len == 1 && c == '\r') {
    }
    else if(len == 1 && (c == ' ' || c == '\n' || c == '^')) {
      // Each space is its own token, a point where wrapText may break; '^' becomes "\n", the same
      // line break drawText knows.
      endWord();
      tokens.push_back(c == ' ' ? " " : "\n");
    }
    else if(len == 1 && c == '-') {
      // A hyphen ends its word and stays with it, so "well-known" gives "well-" and "known" and a
      // line may break after the hyphen.
      word.push_back(c);
      endWord();
    }
    else if(len == 1 && isBracket(c) && !word.empty() && word.back() == c) {
      // A doubled bracket is one token of its own, written twice.
      word.pop_back();
      // The first bracket was already appended to the word and is taken back: "a[[b" gives "a",
      // "[[", "b".
      endWord();
      tokens.push_back(std::string(2, c));
    }
    else
      word.append(z + i, static_cast<size_t>(len));
    i += len;
  }
  // Flushes the last word, which no separator followed.
  endWord();
  return tokens;
}

} // namespace

// The output of a created document: the destination, the PDF surface on it and the one
// context every page is drawn through. Members go in reverse: context, surface, destination.
struct ORVPrnDoc_old::Output {
  // An ORVPdfFile when the printer is kPdfPrinter, otherwise an ORVCupsJob; the surface streams
  // into it.
  std::unique_ptr<ORVPdfSink> sink;
  std::unique_ptr<ORVPdfSurface> surface;
  // Destroyed in ~Output, unless endDoc has already destroyed it and set it to null.
  cairo_t *cr = nullptr;
  // Page size in millimetres, taken from getPageWidth and getPageHeight in create.
  double pageWidth = 210;  // mm
  double pageHeight = 297; // mm
  double scaleX = kScale;
  double scaleY = kScale;

  // Context before surface before sink, since each one writes into the next.
  ~Output() {
    if(cr) cairo_destroy(cr);
    surface.reset(); // an unfinished PDF is abandoned: no file, the CUPS job cancelled
    sink.reset();
  }
};

// ---- Fonts -----------------------------------------------------------------------------

ORVPrnFont_old::ORVPrnFont_old(ORVPrnDoc_old *doc, const ORVString& family, bool bold, bool italic, double size)
    : doc(doc), family(family), size(size), bold(bold), italic(italic) {
  // Registration throws once the document is created or holds kMaxResources fonts, so fonts are
  // made before create().
  doc->addToResources(this);
}

// Each handle may still be null when create never ran or failed.
ORVPrnFont_old::~ORVPrnFont_old() {
  if(scaledFont) cairo_scaled_font_destroy(scaledFont);
  if(fontFace) cairo_font_face_destroy(fontFace);
  if(fontOptions) cairo_font_options_destroy(fontOptions);
}

void ORVPrnFont_old::create() {
  // Null before create() and after endDoc, when there is no context to make the font on.
  cairo_t *cr = doc->context();
  // Fonts are made on the document's context: before create() there is nothing to make them on.
  if(scaledFont || !cr) return;
  // What a failed attempt made goes before the next one.
  if(fontFace) cairo_font_face_destroy(fontFace);
  if(fontOptions) cairo_font_options_destroy(fontOptions);
  fontOptions = cairo_font_options_create();
  // The scaled font is bound to the context's current matrix, taken here once.
  cairo_get_matrix(cr, &deviceMatrix);
  cairo_get_font_matrix(cr, &fontMatrix);
  // Only the scale terms are set, so the size goes through the same kScale as every length; the
  // shear terms stay as cairo returned them.
  fontMatrix.xx = size * ORVPrnDoc_old::kScale;
  fontMatrix.yy = size * ORVPrnDoc_old::kScale;
  fontFace = cairo_toy_font_face_create(family.text(), CAIRO_FONT_SLANT_NORMAL,
                                        bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_scaled_font_t *pScaled = cairo_scaled_font_create(fontFace, &fontMatrix, &deviceMatrix, fontOptions);
  // cairo returns an error object instead of null, so its status is the check.
  cairo_status_t status = cairo_scaled_font_status(pScaled);
  if(status != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(pScaled);
    // scaledFont stays null, so the next create() tries again.
    throw ORVException_old(cairo_status_to_string(status),
                           ORVString("ORVPrnFont_old::create(\"").append(family).append("\")"));
  }
  // The font keeps this reference and releases it in its destructor.
  scaledFont = pScaled;
}

// ---- Images ----------------------------------------------------------------------------

namespace {

// A read cursor over a copy of the PNG bytes.
struct PngReader {
  std::string bytes;
  size_t pos = 0;
  static cairo_status_t read(void *pClosure, unsigned char *pData, unsigned int nBytes) {
    auto *p = static_cast<PngReader *>(pClosure);
    // pos never passes the size, so the subtraction cannot wrap: with 10 bytes, pos 8 and a
    // request of 4, only 2 are left and the read fails.
    if(p->bytes.size() - p->pos < nBytes) return CAIRO_STATUS_READ_ERROR;
    memcpy(pData, p->bytes.data() + p->pos, nBytes);
    p->pos += nBytes;
    return CAIRO_STATUS_SUCCESS;
  }
};

} // namespace

// Only the pointer is stored; create() reads the bytes later, so they must still be there then.
ORVPrnImage_old::ORVPrnImage_old(ORVPrnDoc_old *doc, const unsigned char *pngData, int byteCount)
    : doc(doc), pngData(pngData), byteCount(byteCount) {
  doc->addToResources(this);
}

ORVPrnImage_old::~ORVPrnImage_old() {
  if(surface) cairo_surface_destroy(surface);
}

// A second call does nothing once the surface exists.
void ORVPrnImage_old::create() {
  if(surface) return;
  PngReader reader;
  // Null or empty data leaves the copy empty, so the first read fails and create() throws.
  if(pngData && byteCount > 0) reader.bytes.assign(reinterpret_cast<const char *>(pngData), size_t(byteCount));
  cairo_surface_t *pImage = cairo_image_surface_create_from_png_stream(PngReader::read, &reader);
  cairo_status_t status = cairo_surface_status(pImage);
  if(status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pImage);
    throw ORVException_old(cairo_status_to_string(status), "ORVPrnImage_old::create()");
  }
  surface = pImage;
  // Pixel sizes, which drawImage divides a millimetre box by to get its scale.
  m_width = cairo_image_surface_get_width(pImage);
  m_height = cairo_image_surface_get_height(pImage);
}

// ---- Document: resources ---------------------------------------------------------------

ORVPrnDoc_old::ORVPrnDoc_old() {}

// The output goes before the fonts and images are deleted.
ORVPrnDoc_old::~ORVPrnDoc_old() {
  m_output.reset();
  releaseResources();
}

// Called at the end of each newPage, after the cursor is back at the margins.
void ORVPrnDoc_old::onNewPage() {}

// Fonts register themselves from their constructor; the document then owns them and deletes them
// in releaseResources.
void ORVPrnDoc_old::addToResources(ORVPrnFont_old *font) {
  const char *zWhere = "ORVPrnDoc_old::addToResources(ORVPrnFont_old)";
  if(m_output) throw ORVException_old("Resources cannot be added after creation of document", zWhere);
  // The arrays hold kMaxResources entries each.
  if(fontCount >= kMaxResources) throw ORVException_old("Too many fonts", zWhere);
  fonts[fontCount++] = font;
}

void ORVPrnDoc_old::addToResources(ORVPrnImage_old *image) {
  const char *zWhere = "ORVPrnDoc_old::addToResources(ORVPrnImage_old)";
  if(m_output) throw ORVException_old("Resources cannot be added after creation of document", zWhere);
  if(imageCount >= kMaxResources) throw ORVException_old("Too many images", zWhere);
  images[imageCount++] = image;
}

void ORVPrnDoc_old::releaseResources() {
  for(int i = 0; i < fontCount; i++)
    delete fonts[i];
  for(int i = 0; i < imageCount; i++)
    delete images[i];
  fontCount = imageCount = 0;
  // Clearing both pointers keeps later calls from reaching deleted fonts.
  selectedFont = activeFont = nullptr;
}

// ---- Document: output ------------------------------------------------------------------

void ORVPrnDoc_old::create(const ORVString& printer, const ORVString& documentName, bool landscape) {
  // One output at a time; after endDoc has moved it away, create may run again.
  if(m_output) throw ORVException_old("The object was already created", "ORVPrnDoc_old::create()");
  this->printer = printer;
  this->documentName = documentName;
  this->landscape = landscape;
  isPdf = printer == ORVString(kPdfPrinter);
  auto output = std::make_unique<Output>();
  output->pageWidth = getPageWidth();
  output->pageHeight = getPageHeight();
  // The file is named after the document: "Report" gives "Report.pdf".
  if(isPdf) pdfPath = ORVString(documentName).append(".pdf");
  const char *zWhere = isPdf ? "ORVPrnDoc_old::createPdfSurface()" : "ORVPrnDoc_old::create()";
  try {
    if(isPdf)
      output->sink = std::make_unique<ORVPdfFile>(pdfPath);
    else
      output->sink = std::make_unique<ORVCupsJob>(
          printer, documentName, landscape ? ORVCupsJob::Orientation::Landscape : ORVCupsJob::Orientation::Portrait);
    // Page millimetres times kScale give the surface size.
    output->surface =
        std::make_unique<ORVPdfSurface>(*output->sink, output->pageWidth * kScale, output->pageHeight * kScale);
  }
  catch(ORVException_old& e) {
    // The sink's message is kept and the place becomes zWhere.
    throw ORVException_old(e.message, zWhere);
  }
  // cairo_create returns an error context rather than null, so the status shows a failure.
  output->cr = cairo_create(output->surface->surface());
  if(cairo_status(output->cr) != CAIRO_STATUS_SUCCESS)
    throw ORVException_old(cairo_status_to_string(cairo_status(output->cr)), "ORVPrnDoc_old::create()");
  // Stored before the resources are made, because ORVPrnFont_old::create reaches the context
  // through context(), which reads m_output.
  m_output = std::move(output);
  // A failed create leaves nothing open: no half-written file, no job waiting for its document.
  try {
    // A colour chosen before create is applied to the new context here.
    setColor(color[0], color[1], color[2]);
    for(int i = 0; i < fontCount; i++)
      fonts[i]->create();
    for(int i = 0; i < imageCount; i++)
      images[i]->create();
  }
  catch(...) {
    // The document counts as not created again; a later create may retry.
    m_output.reset();
    throw;
  }
}

void ORVPrnDoc_old::startDoc() {
  requireCreated("ORVPrnDoc_old::startDoc()");
}

void ORVPrnDoc_old::newPage() {
  requireCreated("ORVPrnDoc_old::startDoc()");
  // An open page is finished first, so newPage alone is enough between pages.
  if(pageOpen) showPage();
  pageOpen = true;
  // showPage cleared activeFont, so the selected font is set on the context again.
  if(selectedFont) applyFont(selectedFont);
  setLineWidth(kLineWidthMm);
  // The cursor starts at the top-left margin corner; positions are absolute, margins included.
  posX = marginLeft;
  posY = marginTop;
  onNewPage();
}

void ORVPrnDoc_old::endPage() {
  // Without an output, after endDoc, only the flags are cleared.
  if(pageOpen && m_output) showPage();
  pageOpen = false;
  activeFont = nullptr;
}

void ORVPrnDoc_old::endDoc() {
  requireCreated("ORVPrnDoc_old::endDoc()");
  if(pageOpen) showPage();
  pageOpen = false;
  // The fonts and images are deleted here, so another create needs them registered anew.
  releaseResources();
  // The output goes whatever happens below: the document is not created any more, and an
  // output that failed is dropped (no file, the CUPS job cancelled).
  std::unique_ptr<Output> output = std::move(m_output);
  // cairo stops drawing at its first error and only the context remembers it.
  cairo_status_t status = cairo_status(output->cr);
  // The throw leaves output to go out of scope unfinished, so a broken document gives no file and
  // no job.
  if(status != CAIRO_STATUS_SUCCESS) throw ORVException_old(cairo_status_to_string(status), "ORVPrnDoc_old::endDoc()");
  // Destroyed before finish, so nothing more is drawn on the surface.
  cairo_destroy(output->cr);
  output->cr = nullptr;
  try {
    // Completes the PDF; a failing sink is reported at endDoc.
    output->surface->finish();
  }
  catch(ORVException_old& e) {
    throw ORVException_old(e.message, "ORVPrnDoc_old::endDoc()");
  }
}

double ORVPrnDoc_old::getPageWidth() const {
  return landscape ? 297 : 210;
}

double ORVPrnDoc_old::getPageHeight() const {
  return landscape ? 210 : 297;
}

void ORVPrnDoc_old::getPageSize(double& width, double& height) const {
  width = getPageWidth();
  height = getPageHeight();
}

void ORVPrnDoc_old::getPos(double& x, double& y) const {
  x = posX;
  y = posY;
}

void ORVPrnDoc_old::saveCtx() {
  requirePage("ORVPrnDoc_old::saveCtx()");
}

void ORVPrnDoc_old::restoreCtx() {
  requirePage("ORVPrnDoc_old::restoreCtx()");
}

cairo_t *ORVPrnDoc_old::context() const {
  return m_output ? m_output->cr : nullptr;
}

void ORVPrnDoc_old::requireCreated(const char *zWhere) const {
  if(!m_output) throw ORVException_old("Document is not yet started", zWhere);
}

void ORVPrnDoc_old::requireFont(const char *zWhere) const {
  if(!activeFont || !m_output) throw ORVException_old("No selected font", zWhere);
}

void ORVPrnDoc_old::requirePage(const char *zWhere) const {
  if(!pageOpen) throw ORVException_old("No opened page", zWhere);
}

// The next page must set its font again, which applyFont does when activeFont is null.
void ORVPrnDoc_old::showPage() {
  cairo_show_page(m_output->cr);
  activeFont = nullptr;
}

void ORVPrnDoc_old::applyFont(ORVPrnFont_old *font) {
  font->create();
  // When create() had no context, scaledFont is still null and nothing is set.
  if(font != activeFont && font->scaledFont) {
    cairo_set_scaled_font(m_output->cr, font->scaledFont);
    activeFont = font;
  }
}

// ---- Document: drawing -----------------------------------------------------------------

void ORVPrnDoc_old::setFont(ORVPrnFont_old *font) {
  // The selection is kept even before create; newPage applies it.
  selectedFont = font;
  if(font && m_output) applyFont(font);
}

void ORVPrnDoc_old::setLineWidth(double width) {
  requireCreated("ORVPrnDoc_old::setLineWidth()");
  cairo_set_line_width(m_output->cr, width * kScale);
}

void ORVPrnDoc_old::setColor(int red, int green, int blue) {
  color[0] = red;
  color[1] = green;
  color[2] = blue;
  // Before create the colour is only stored; create applies it.
  if(m_output) cairo_set_source_rgb(m_output->cr, red / 255.0, green / 255.0, blue / 255.0);
}

void ORVPrnDoc_old::moveTo(double x, double y) {
  // Coordinates are relative to the margins; the cursor stores them absolute.
  posX = marginLeft + x;
  posY = marginTop + y;
}

double ORVPrnDoc_old::getFontHeight() {
  requireFont("ORVPrnDoc_old::getFontHeight()");
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(activeFont->scaledFont, &extents);
  // Ascent plus one surface unit, turned into millimetres, is the step drawText and newLine take
  // per line: an ascent of 10 units gives 11 / kScale mm.
  return (extents.ascent + 1.0) / kScale;
}

double ORVPrnDoc_old::getStringWidth(const ORVString& text) {
  requireFont("ORVPrnDoc_old::getStringWidth()");
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(activeFont->scaledFont, text.text(), &extents);
  // The ink width of the text in millimetres, used for alignment and wrapping.
  return extents.width / kScale;
}

void ORVPrnDoc_old::drawText(const ORVString& text, double x, double y) {
  requireFont("ORVPrnDoc_old::drawText()");
  double lineStart = marginLeft + x;
  posX = lineStart;
  posY = marginTop + y;
  const char *z = text.text();
  int n = text.length();
  // Breaks the text at '\n', '\r' and '^', drawing each segment on its own line.
  for(int start = 0;;) {
    int end = start;
    while(end < n && z[end] != '\n' && z[end] != '\r' && z[end] != '^')
      end++;
    ORVString segment(z + start, end - start);
    double width = 0;
    if(segment.length() > 0) {
      width = getStringWidth(segment);
      posX = lineStart;
      if(align == 1) posX = lineStart + (alignWidth - width) * 0.5;
      if(align == 2) posX = lineStart + alignWidth - width;
      // A line starting below the page height less both margins goes to the top of a new page,
      // keeping its x.
      if(posY > getPageHeight() - marginTop - marginBottom) {
        double keepX = posX;
        ORVPrnFont_old *font = activeFont;
        newPage();
        if(!activeFont) applyFont(font); // a cleared selection keeps the font in use
        posX = keepX;
        posY = marginTop;
      }
      cairo_font_extents_t extents;
      cairo_scaled_font_extents(activeFont->scaledFont, &extents);
      // cairo places text on its baseline, so the ascent turns the top of the line into the
      // baseline.
      cairo_move_to(m_output->cr, posX * kScale, posY * kScale + extents.ascent);
      cairo_show_text(m_output->cr, segment.text());
    }
    if(end >= n) {
      // After the last segment the cursor stays at the end of the text, where drawString
      // continues.
      posX += width;
      return;
    }
    // '\r' returns to the left margin; '\n' and '^' return to the x the text started at.
    if(z[end] == '\r') lineStart = marginLeft;
    posX = lineStart;
    posY += getFontHeight();
    start = end + 1;
  }
}

void ORVPrnDoc_old::drawString(const ORVString& text) {
  // drawText adds the margins back, so the text continues at the cursor.
  drawText(text, posX - marginLeft, posY - marginTop);
}

void ORVPrnDoc_old::drawTextf(const char *zFormat, ...) {
  va_list ap;
  va_start(ap, zFormat);
  ORVString text;
  text.vformat(zFormat, ap);
  va_end(ap);
  drawString(text);
}

// Fills each line greedily with tokens while it fits `width`, appends the lines to `out` separated
// by "\n", and returns their count times the font height.
double ORVPrnDoc_old::wrapText(const ORVString& text, ORVString& out, double width) {
  double h = getFontHeight();
  double height = 0;
  std::string line;
  for(const std::string& token : tokenize(text)) {
    if(token == "\n") {
      out.append(ORVString(line)).append("\n");
      line.clear();
      height += h;
      continue;
    }
    bool used = false;
    // A token too wide for an empty line gets a line of its own; otherwise the line is emitted and
    // the token starts the next one.
    if(getStringWidth(ORVString(line + token)) > width) {
      if(line.empty()) {
        line = token;
        used = true;
      }
      out.append(ORVString(line)).append("\n");
      line.clear();
      height += h;
    }
    if(!used) line += token;
  }
  if(!line.empty()) {
    out.append(ORVString(line));
    height += h;
  }
  return height;
}

void ORVPrnDoc_old::drawTextBox(int align, const ORVString& text, double x, double y, double width) {
  // Made before align is set, so the reset runs on every exit.
  AlignGuard guard{*this};
  ORVString wrapped;
  wrapText(text, wrapped, width);
  this->align = align;
  alignWidth = width;
  drawText(wrapped, x, y);
}

void ORVPrnDoc_old::drawTextBoxf(int align, const char *zFormat, double x, double y, double width, ...) {
  va_list ap;
  va_start(ap, width);
  ORVString text;
  text.vformat(zFormat, ap);
  va_end(ap);
  drawTextBox(align, text, x, y, width);
}

void ORVPrnDoc_old::drawTextBox(int align, int, const ORVString& text, double x, double y, double width) {
  drawTextBox(align, text, x, y, width);
}

void ORVPrnDoc_old::newLine() {
  posY += getFontHeight();
}

void ORVPrnDoc_old::drawImage(ORVPrnImage_old *image, double x, double y, double w, double h) {
  requireCreated("ORVPrnDoc_old::drawImage()");
  image->create();
  // The box in millimetres against the image in pixels: a 100-pixel image in a 50 mm box scales by
  // 50 * kScale / 100.
  double sx = w * kScale / image->width();
  // A zero height scales both axes by sx, keeping the aspect ratio.
  double sy = h != 0 ? h * kScale / image->height() : sx;
  // A box without area draws nothing; as a scale it would put the context in error.
  if(sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) return;
  cairo_t *cr = m_output->cr;
  cairo_save(cr);
  cairo_translate(cr, (marginLeft + x) * kScale, (marginTop + y) * kScale);
  cairo_scale(cr, sx, sy);
  cairo_set_source_surface(cr, image->surface, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void ORVPrnDoc_old::strokeLine(double x1, double y1, double x2, double y2) {
  requireCreated("ORVPrnDoc_old::drawLine()");
  cairo_t *cr = m_output->cr;
  cairo_move_to(cr, (marginLeft + x1) * kScale, (marginTop + y1) * kScale);
  cairo_line_to(cr, (marginLeft + x2) * kScale, (marginTop + y2) * kScale);
  cairo_stroke(cr);
  // The cursor moves to the end point of the line.
  posX = marginLeft + x2;
  posY = marginTop + y2;
}

void ORVPrnDoc_old::drawLine(double x1, double y1, double x2, double y2) {
  strokeLine(x1, y1, x2, y2);
}

void ORVPrnDoc_old::drawHLine(double x, double y, double length) {
  strokeLine(x, y, x + length, y);
}

void ORVPrnDoc_old::drawVLine(double x, double y, double length) {
  strokeLine(x, y, x, y + length);
}

// Four separate strokes, each leaving the cursor at its end.
void ORVPrnDoc_old::drawRect(double x, double y, double w, double h) {
  strokeLine(x, y, x + w, y);
  strokeLine(x, y + h, x + w, y + h);
  strokeLine(x, y, x, y + h);
  strokeLine(x + w, y, x + w, y + h);
}

void ORVPrnDoc_old::fillRect(double x, double y, double w, double h) {
  rectangle(x, y, w, h);
  cairo_fill(m_output->cr);
}

void ORVPrnDoc_old::drawCheckBox(double x, double y, bool checked) {
  double side = kCheckBoxSide * getFontHeight();
  // The cairo width is already in surface units, so it goes back directly rather than through
  // setLineWidth, which would scale it again.
  double oldWidth = cairo_get_line_width(m_output->cr);
  setLineWidth(kCheckBoxLineMm);
  drawRect(x, y, side, side);
  if(checked) {
    strokeLine(x, y, x + side, y + side);
    strokeLine(x + side, y, x, y + side);
  }
  cairo_set_line_width(m_output->cr, oldWidth);
}

void ORVPrnDoc_old::rectangle(double x, double y, double w, double h) {
  requireCreated("ORVPrnDoc_old::rectangle()");
  // Adds to the path only; fillRect and clip consume it.
  cairo_rectangle(m_output->cr, (marginLeft + x) * kScale, (marginTop + y) * kScale, w * kScale, h * kScale);
}

void ORVPrnDoc_old::clip() {
  requireCreated("ORVPrnDoc_old::clip()");
  cairo_clip(m_output->cr);
}

void ORVPrnDoc_old::resetClip() {
  requireCreated("ORVPrnDoc_old::resetClip()");
  // Drops the clip that clip() built up.
  cairo_reset_clip(m_output->cr);
}
