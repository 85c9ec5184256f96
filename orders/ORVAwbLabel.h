#pragma once
// The courier's parcel labels on the network label printer: each label a 1-bit picture of
// the waybill's texts rendered here with FreeType, the shop's logo, and a Code 128 barcode,
// a box and a rule that the printer draws, sent as ZPL over raw TCP (port 9100).

#include "core/ORVString.h"
#include "orders/ORVFanCourier.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

typedef struct FT_LibraryRec_ *FT_Library;
typedef struct FT_FaceRec_ *FT_Face;

class ORVException_old;

/// Composition, conversion and sending of a waybill's labels.
class ORVAwbLabel {
public:
  /// Settings of section "Servicii": the label printer ("host" or "host:port", port 9100
  /// by default), the sender's texts (default: the issuer's data), the logo picture (a PNG
  /// file, 240 x 89 dots) and font files that replace the fontconfig matches.
  static constexpr const char *kPrinter = "imprimanta_awb";
  static constexpr const char *kSenderName = "awb_expeditor";
  static constexpr const char *kSenderAddress = "awb_adresa";
  static constexpr const char *kSenderPhone = "awb_telefon";
  static constexpr const char *kSenderEmail = "awb_email";
  static constexpr const char *kShopWeb = "awb_website";
  static constexpr const char *kShopName = "awb_magazin";
  static constexpr const char *kLogo = "awb_logo";
  static constexpr const char *kSerifFont = "awb_font_serif";
  static constexpr const char *kSansFont = "awb_font_sans";

  /// Label picture size in dots (203 dpi).
  static constexpr int kWidth = 700;
  static constexpr int kHeight = 1198;

  /// One font: a FreeType library instance and face 0 of a font file.
  class FontFace {
  public:
    FontFace() = default;
    ~FontFace() { done(); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    /// Opens a library instance, no face yet.
    void init();
    /// Opens face 0 of the file; throws ORVException_old when it cannot be opened.
    void load(const ORVString& path);
    /// Sets the character size to `points` at 203 x 203 dpi.
    void setSize(int points);
    /// Closes the face, then the library.
    void done();
    FT_Face face() const { return m_face; }

  private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
  };

  /// One rendered character.
  struct Glyph {
    int32_t code = 0;
    int32_t x = 0, y = 0; // picture's top-left in the block, set by the layout
    int32_t width = 0, rows = 0;
    int32_t left = 0, top = 0, below = 0;
    int32_t advance = 0;                                // whole dots
    std::shared_ptr<const std::vector<uint8_t>> pixels; // width x rows, 1 = black; shared with the cache
  };

  /// The glyphs of one text block; each distinct character is rendered once.
  class TextRun {
  public:
    std::vector<Glyph> glyphs;
    int32_t maxRows = 0, maxTop = 0, maxBelow = 0;

    /// Renders `text` with the face at its current size.
    TextRun(FontFace& font, const ORVString& text);
    /// Places the glyphs in lines of at most `maxWidth` dots (breaking after spaces,
    /// hyphens and em dashes); returns the last line's baseline from the block's top.
    int32_t layout(int32_t maxWidth);

  private:
    std::map<int32_t, Glyph> m_cache;
  };

  /// The label picture: one byte per dot, 0 white, 1 black.
  class Bitmap {
  public:
    const int width, height, stride, size;
    std::vector<uint8_t> pixels;

    Bitmap(int width, int height);
    /// ORs the glyph's dots in at the block origin; dots outside the picture are dropped.
    void drawGlyph(int x, int y, const Glyph& glyph);
    /// Draws every glyph of the run.
    void drawRun(int x, int y, const TextRun& run);
  };

  /// The ZPL of one label: the picture, the logo, the barcode, the box, the rule.
  static ORVString toZpl(const Bitmap& picture, const ORVString& barcode);
  /// The logo's graphic field: the setting's picture, white without one.
  static ORVString logoField();
  /// The logo field of a 240 x 89 picture given as one byte per dot (1 = black).
  static ORVString logoField(const std::vector<uint8_t>& dots);
  /// The picture of label `i` of `n` of the waybill, drawn with the two fonts.
  static Bitmap compose(const ORVFanCourier::Awb& awb, int i, int n, const ORVString& serifPath,
                        const ORVString& sansPath);
  /// The labels of every parcel of the waybill, sent in one connection. False (after the
  /// "Eroare imprimare AWB" box) when a font, the barcodes or the printer failed.
  static bool print(const ORVFanCourier::Awb& awb);
  /// Sends the text to the label printer; false after the box when that failed.
  static bool send(const ORVString& zpl);

  /// The font file of the setting, else fontconfig's match for `family`; empty when none.
  static ORVString fontPath(const char *zSetting, const char *zFamily);
  /// Sends raw bytes to "host[:port]" (port 9100 by default); throws ORVException_old.
  static void sendRaw(const ORVString& address, const ORVString& bytes);
  /// Shows the "Eroare imprimare AWB" box (tests replace it).
  static std::function<void(const ORVString& text)> reportError;
  /// The box text of a printer failure.
  static ORVString connectionErrorText(const ORVException_old& e);
};
