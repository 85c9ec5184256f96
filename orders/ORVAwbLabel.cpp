// Labels are drawn here rather than by the printer's fonts: the printer's own fonts lack
// the Romanian letters. Everything a label needs (fonts, barcodes) is checked before the
// printer is reached, so a refused label never leaves half a job in the printer.
#include "orders/ORVAwbLabel.h"

#include "core/ORVException_old.h"
#include "core/ORVSock.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVServicii.h"
#include "models/ORVModelPrestator.h"
#include "widgets/ORVMessageBox.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdio>
#include <png.h>
#include <string>

namespace {

constexpr const char *kBoxTitle = "Eroare imprimare AWB";
constexpr int kDpi = 203;
constexpr int kLogoWidth = 240;
constexpr int kLogoHeight = 89;

// The sender's texts: each setting, else the issuer's data.
struct Sender {
  // Each field is either the matching setting or a fallback built from the issuer's record.
  ORVString name, address, phone, email, web, shop;
};

Sender currentSender() {
  ORVModelPrestator issuer;
  // The issuer is loaded only when a database exists. Without one, every fallback stays at the
  // value of an issuer that was never loaded.
  if(g_database) issuer.load();
  ORVString address = issuer.sediu;
  // Joins sediu, localitate and judet with ", ", skipping empty parts. With an empty sediu and
  // localitate "X", the address becomes just "X".
  for(const ORVString *p : {&issuer.localitate, &issuer.judet})
    if(p->length() > 0) address = address.length() > 0 ? address + ", " + *p : *p;
  auto pick = [](const char *zKey, const ORVString& fallback) {
    ORVString v = ORVServicii::read(zKey);
    return v.length() > 0 ? v : fallback;
  };
  Sender s;
  s.name = pick(ORVAwbLabel::kSenderName, issuer.den);
  s.address = pick(ORVAwbLabel::kSenderAddress, address);
  // The phone falls back to the issuer's telefon, or to mobil when telefon is empty.
  s.phone = pick(ORVAwbLabel::kSenderPhone, issuer.telefon.length() > 0 ? issuer.telefon : issuer.mobil);
  s.email = pick(ORVAwbLabel::kSenderEmail, issuer.email);
  s.web = pick(ORVAwbLabel::kShopWeb, issuer.web);
  s.shop = pick(ORVAwbLabel::kShopName, issuer.den);
  return s;
}

// Each byte becomes two upper-case hex digits, high nibble first, so 0xA5 gives "A5" and the
// output is twice as long as the input.
ORVString hexOf(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for(uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return ORVString(out);
}

// Packs rows of one byte per dot into 8 dots a byte, first dot in the high bit.
std::vector<uint8_t> packRows(const uint8_t *pDots, int width, int height, int stride) {
  // stride must be a multiple of 8 so that each row packs into whole bytes. With stride 16, dots
  // at columns 0 and 9 give the bytes 0x80 and 0x40.
  const int rowBytes = stride / 8;
  std::vector<uint8_t> out((size_t)rowBytes * (size_t)height, 0);
  for(int r = 0; r < height; r++)
    for(int c = 0; c < width; c++)
      if(pDots[(size_t)r * (size_t)stride + (size_t)c])
        out[(size_t)r * (size_t)rowBytes + (size_t)(c / 8)] |= (uint8_t)(0x80 >> (c % 8));
  return out;
}

// The logo setting's PNG as 240 x 89 dots (scaled to fit), dark opaque pixels black.
// Empty when there is no setting; throws when the file is unreadable.
std::vector<uint8_t> readLogo(const ORVString& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Both read failures throw an ORVException_old that carries libpng's own message. print() then
  // reports it before anything is sent.
  if(!png_image_begin_read_from_file(&image, path.text()))
    throw ORVException_old("Sigla \"" + path + "\" nu poate fi citită: " + ORVString(image.message),
                           ORVString("ORVAwbLabel::logoField()"));
  // PNG_FORMAT_GA yields two bytes per pixel, gray then alpha. This is why the index below is
  // doubled and p[1] is read as the alpha.
  image.format = PNG_FORMAT_GA;
  std::vector<uint8_t> ga(PNG_IMAGE_SIZE(image));
  if(!png_image_finish_read(&image, nullptr, ga.data(), 0, nullptr)) {
    png_image_free(&image);
    throw ORVException_old("Sigla \"" + path + "\" nu poate fi citită: " + ORVString(image.message),
                           ORVString("ORVAwbLabel::logoField()"));
  }
  std::vector<uint8_t> dots((size_t)kLogoWidth * kLogoHeight, 0);
  for(int r = 0; r < kLogoHeight; r++)
    for(int c = 0; c < kLogoWidth; c++) {
      // Nearest-neighbour scaling: for a 480-pixel-wide image, dot column 10 samples source column
      // 10 * 480 / 240 = 20.
      size_t sx = (size_t)c * image.width / kLogoWidth, sy = (size_t)r * image.height / kLogoHeight;
      const uint8_t *p = &ga[(sy * image.width + sx) * 2];
      dots[(size_t)r * kLogoWidth + (size_t)c] = p[1] >= 128 && p[0] < 128;
    }
  return dots;
}

} // namespace

// ---- fonts ------------------------------------------------------------------------------

void ORVAwbLabel::FontFace::init() {
  // done() first, so a second init releases the previous face and library instead of leaking them.
  done();
  if(FT_Init_FreeType(&m_library) != 0) {
    m_library = nullptr;
    throw ORVException_old(ORVString("Biblioteca de fonturi nu poate fi pornită."),
                           ORVString("ORVAwbLabel::FontFace::init()"));
  }
}

void ORVAwbLabel::FontFace::load(const ORVString& path) {
  // The library is started lazily on the first load.
  if(!m_library) init();
  if(m_face) FT_Done_Face(m_face);
  m_face = nullptr;
  // An empty path is rejected with the same message as a file FreeType cannot open. This happens
  // when fontPath found neither a setting nor a match.
  if(path.length() == 0 || FT_New_Face(m_library, path.text(), 0, &m_face) != 0) {
    m_face = nullptr;
    throw ORVException_old("Fontul \"" + path + "\" nu poate fi deschis.", ORVString("ORVAwbLabel::FontFace::load()"));
  }
}

void ORVAwbLabel::FontFace::setSize(int points) {
  // FreeType takes the size in 26.6 fixed point, hence points * 64. At 203 dpi an 11-point em is
  // about 11 * 203 / 72 ≈ 31 dots. Without a face the call does nothing.
  if(m_face) FT_Set_Char_Size(m_face, 0, points * 64, kDpi, kDpi);
}

void ORVAwbLabel::FontFace::done() {
  if(m_face) FT_Done_Face(m_face);
  if(m_library) FT_Done_FreeType(m_library);
  m_face = nullptr;
  m_library = nullptr;
}

ORVString ORVAwbLabel::fontPath(const char *zSetting, const char *zFamily) {
  // A font file named in the settings wins over fontconfig.
  ORVString file = ORVServicii::read(zSetting);
  if(file.length() > 0) return file;
  std::string path;
  if(FcInit()) {
    FcPattern *pPattern = FcNameParse((const FcChar8 *)zFamily);
    if(pPattern) {
      FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
      FcDefaultSubstitute(pPattern);
      FcResult result = FcResultNoMatch;
      // FcFontMatch returns the closest installed font, which may belong to another family. The
      // result is empty only when fontconfig fails or the match has no file.
      FcPattern *pMatch = FcFontMatch(nullptr, pPattern, &result);
      FcChar8 *zFile = nullptr;
      if(pMatch && FcPatternGetString(pMatch, FC_FILE, 0, &zFile) == FcResultMatch && zFile) path = (const char *)zFile;
      if(pMatch) FcPatternDestroy(pMatch);
      FcPatternDestroy(pPattern);
    }
  }
  return ORVString(path);
}

// ---- text runs --------------------------------------------------------------------------

ORVAwbLabel::TextRun::TextRun(FontFace& font, const ORVString& text) {
  // The buffer holds one code point more than the text's length. toCodepoints is given its
  // capacity in bytes, hence the sizeof factor.
  std::vector<uint32_t> codes((size_t)text.length() + 1);
  int n = text.toCodepoints(codes.data(), (int)(codes.size() * sizeof(uint32_t)));
  FT_Face face = font.face();
  for(int k = 0; k < n; k++) {
    int32_t code = (int32_t)codes[(size_t)k];
    // Glyphs are cached by code point, so repeated letters in the text are rendered once.
    auto cached = m_cache.find(code);
    if(cached == m_cache.end()) {
      Glyph g;
      g.code = code;
      // A glyph that cannot be loaded, or a run with no face, is still cached and appended, but
      // without pixels. drawGlyph then skips it.
      if(face && FT_Load_Char(face, (FT_ULong)code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.width = (int32_t)bm.width;
        g.rows = (int32_t)bm.rows;
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        // advance.x is in 26.6 fixed point; the shift by 6 turns it into whole dots.
        g.advance = (int32_t)(face->glyph->advance.x >> 6);
        auto dots = std::make_shared<std::vector<uint8_t>>((size_t)g.width * (size_t)g.rows, 0);
        // Rows are `pitch` bytes apart, which may exceed width / 8.
        for(int r = 0; r < g.rows; r++) {
          const uint8_t *pRow = bm.buffer + (ptrdiff_t)r * bm.pitch;
          for(int c = 0; c < g.width; c++)
            (*dots)[(size_t)r * (size_t)g.width + (size_t)c] = (pRow[c / 8] >> (7 - c % 8)) & 1;
        }
        g.pixels = dots;
      }
      // below is how far the glyph reaches under the baseline.
      g.below = g.rows - g.top;
      cached = m_cache.emplace(code, g).first;
    }
    const Glyph& g = cached->second;
    glyphs.push_back(g);
    maxRows = std::max(maxRows, g.rows);
    maxTop = std::max(maxTop, g.top);
    maxBelow = std::max(maxBelow, g.below);
  }
}

int32_t ORVAwbLabel::TextRun::layout(int32_t maxWidth) {
  // The return value is the baseline of the last line, measured from the run's top.
  if(glyphs.empty()) return maxTop;
  // Words end after a space, a hyphen-minus or an em dash.
  std::vector<std::pair<size_t, size_t>> words; // [begin, end)
  size_t begin = 0;
  for(size_t k = 0; k < glyphs.size(); k++) {
    int32_t c = glyphs[k].code;
    // The last glyph always closes the final word, so every glyph belongs to exactly one word and
    // the separator stays with the word before it.
    if(c == 0x20 || c == 0x2D || c == 0x2014 || k + 1 == glyphs.size()) {
      words.push_back({begin, k + 1});
      begin = k + 1;
    }
  }
  int32_t x = 0, y = maxTop;
  for(auto [b, e] : words) {
    int32_t width = 0;
    for(size_t k = b; k < e; k++)
      width += (k > b ? glyphs[k - 1].advance - glyphs[k - 1].width : 0) + glyphs[k].width;
    // A word that would pass maxWidth starts a new line maxRows + 10 dots lower. With maxTop 25
    // and maxRows 32, a second line has its baseline at 67.
    if(maxWidth < x + width) {
      y += maxRows + 10;
      x = 0;
    }
    for(size_t k = b; k < e; k++) {
      // x adds the left bearing to the pen position, and y is the glyph's top row relative to the
      // baseline.
      glyphs[k].x = x + glyphs[k].left;
      glyphs[k].y = y - glyphs[k].top;
      x += glyphs[k].advance;
    }
  }
  return y;
}

// ---- the picture ------------------------------------------------------------------------

ORVAwbLabel::Bitmap::Bitmap(int w, int h)
    : width(w), height(h), stride(((w - 1) & ~7) + 8), size(stride * h), pixels((size_t)size, 0) {}

// Glyphs are ORed into one byte per dot. Parts outside the picture are clipped dot by dot rather
// than rejecting the whole glyph.
void ORVAwbLabel::Bitmap::drawGlyph(int x, int y, const Glyph& g) {
  if(!g.pixels) return;
  for(int r = 0; r < g.rows; r++) {
    int py = y + g.y + r;
    if(py < 0 || py >= height) continue;
    for(int c = 0; c < g.width; c++) {
      int px = x + g.x + c;
      if(px < 0 || px >= width) continue;
      pixels[(size_t)py * (size_t)stride + (size_t)px] |= (*g.pixels)[(size_t)r * (size_t)g.width + (size_t)c];
    }
  }
}

void ORVAwbLabel::Bitmap::drawRun(int x, int y, const TextRun& run) {
  for(const Glyph& g : run.glyphs)
    drawGlyph(x, y, g);
}

ORVAwbLabel::Bitmap ORVAwbLabel::compose(const ORVFanCourier::Awb& a, int i, int n, const ORVString& serifPath,
                                         const ORVString& sansPath) {
  // Both fonts are loaded again for every label. A missing font therefore throws before any label
  // is sent.
  Bitmap picture(kWidth, kHeight);
  FontFace serif, sans;
  serif.load(serifPath);
  sans.load(sansPath);
  const Sender s = currentSender();
  int prevY = 0, prevBaseline = 0;
  // One block: `after` < 0 places it at y, else `after` dots below the previous baseline.
  auto block = [&](const ORVString& text, FontFace& font, int points, int x, int y, int after) {
    font.setSize(points);
    TextRun run(font, text);
    int32_t baseline = run.layout(kWidth);
    // Chained blocks stack up: a name placed at y 0 with baseline 30 puts the next block (after 0)
    // at top 30, and after 10 would put it at 40.
    int top = after < 0 ? y : prevY + prevBaseline + after;
    picture.drawRun(x, top, run);
    prevY = top;
    prevBaseline = baseline;
  };
  const int kFixed = -1;
  // The sender's text starts at x 295, to the right of the 240-dot logo that logoField places at
  // 0,0.
  block(s.name, serif, 11, 295, 0, kFixed);
  block(s.address, serif, 8, 295, 0, 0);
  block("Contact: " + s.phone + " / " + s.email, serif, 8, 295, 0, 0);
  block("Website: " + s.web, serif, 8, 295, 0, 0);
  block("Data: " + a.data_awb, serif, 8, 295, 0, 0);
  block("AWB: " + a.nr_awb, serif, 11, 0, 130, kFixed);
  // Label i of n is drawn at x 633, inside the 150-dot box that toZpl draws at 570,170.
  block(ORVString(std::to_string(i)), serif, 14, 633, 200, kFixed);
  block("din", serif, 9, 627, 0, 10);
  block(ORVString(std::to_string(n)), serif, 14, 633, 0, 20);
  block("Agenţie:", serif, 8, 0, 340, kFixed);
  block(a.agentie + "    " + a.cod_vizual, sans, 11, 0, 0, 10);
  block("Destinatar:", serif, 8, 0, 0, 30);
  block(a.destinatar, sans, 11, 0, 0, 10);
  block("Contact:", serif, 8, 0, 0, 30);
  if(a.pers_contact.length() > 0) block(a.pers_contact, serif, 11, 0, 0, 10);
  block(a.telefon, serif, 11, 0, 0, 10);
  block("Adresa:", serif, 8, 0, 0, 30);
  block(a.adresa, serif, 11, 0, 0, 10);
  block(a.localitate + " / " + a.judet, serif, 11, 0, 0, 10);
  block("Total de plată:", serif, 8, 0, 0, 30);
  // A cash-on-delivery value of "---" is printed as "0 LEI".
  block(a.ramburs == ORVString("---") ? ORVString("0 LEI") : a.ramburs, serif, 11, 0, 0, 10);
  // This footer group starts at y 920, just below the rule toZpl draws at 900.
  block("Plicuri: " + a.nr_plicuri + "    Colete: " + a.nr_colete + "    Kg: " + a.kg + "    GVol: " + a.gvol + "    " +
            a.serviciu,
        serif, 8, 0, 920, kFixed);
  block("Opţiuni: " + a.optiuni, serif, 8, 0, 0, 10);
  block("Plată transport: " + a.plata_transport, serif, 8, 0, 0, 10);
  block("Observaţii: " + a.observatii, serif, 8, 0, 0, 10);
  block("Conţinut: " + a.continut, serif, 8, 0, 0, 10);
  block("Produse livrate de FAN Courier pentru " + s.shop, serif, 8, 0, 0, 10);
  return picture;
}

// ---- ZPL --------------------------------------------------------------------------------

ORVString ORVAwbLabel::logoField(const std::vector<uint8_t>& dots) {
  std::vector<uint8_t> padded = dots;
  // Padding to 240 × 89 dots means an empty vector, when there is no logo setting, still yields a
  // full blank field. That is 21360 / 8 = 2670 bytes at 30 bytes per row, matching the counts in
  // the command.
  padded.resize((size_t)kLogoWidth * kLogoHeight, 0);
  return "^FO0,0^GFA,2670,2670,30," + hexOf(packRows(padded.data(), kLogoWidth, kLogoHeight, kLogoWidth)) + "^FS";
}

ORVString ORVAwbLabel::logoField() {
  ORVString path = ORVServicii::read(kLogo);
  return logoField(path.length() > 0 ? readLogo(path) : std::vector<uint8_t>());
}

ORVString ORVAwbLabel::toZpl(const Bitmap& p, const ORVString& barcode) {
  // With the 700-dot-wide picture the stride is 704 (the width rounded up to a multiple of 8),
  // giving 88 bytes per row.
  const int rowBytes = p.stride / 8;
  const std::string count = std::to_string(rowBytes * p.height);
  // "^" and "~" start printer commands: they never reach the field data.
  std::string code;
  for(char c : barcode.toStdString())
    if(c != '^' && c != '~') code.push_back(c);
  // ^XA opens the label and ^LH50,50 shifts every field's origin. The ^GFA byte count and total
  // are the same value because the data is uncompressed hex.
  ORVString zpl("^XA^LH50,50^FO0,0^GFA," + count + "," + count + "," + std::to_string(rowBytes) + ",");
  zpl.append(hexOf(packRows(p.pixels.data(), p.width, p.height, p.stride)));
  zpl.append("^FS");
  // The logo setting is read again for each label.
  zpl.append(logoField());
  // The Code 128 barcode is 150 dots high, with its text line printed under it.
  zpl.append("^FO0,170^BCN,150,Y,N,N^FD" + code + "^FS");
  zpl.append("^FO570,170^GB150,150,2^FS");
  zpl.append("^FO0,900^GB700,0,2^FS");
  zpl.append("^XZ");
  return zpl;
}

// ---- sending ----------------------------------------------------------------------------

std::function<void(const ORVString&)> ORVAwbLabel::reportError = [](const ORVString& text) {
  ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), kBoxTitle, text);
};

ORVString ORVAwbLabel::connectionErrorText(const ORVException_old& e) {
  return ns_ORVMessageBox::exceptionText("Eroare de conectare la imprimanta termică.", e);
}

void ORVAwbLabel::sendRaw(const ORVString& address, const ORVString& bytes) {
  // The address is split at its last colon, so "host:9101" gives port 9101, while a bare host uses
  // 9100. An empty host, as in ":9100", throws.
  std::string host = address.toStdString(), port = "9100";
  size_t colon = host.rfind(':');
  if(colon != std::string::npos) {
    port = host.substr(colon + 1);
    host.resize(colon);
  }
  if(host.empty())
    throw ORVException_old(ORVString("Adresa imprimantei nu este setată."), ORVString("ORVAwbLabel::send()"));
  ORVSock sock(true);
  sock.resolve(ORVString(host), ORVString(port), 0, 0);
  sock.create();
  sock.connect();
  try {
    sock.send(bytes.text(), bytes.length());
    sock.finishSend();
  }
  catch(const ORVException_oldDisconnected&) {
    throw ORVException_old(ORVString("Imprimanta a închis conexiunea."), ORVString("ORVSock::send()"));
  }
}

bool ORVAwbLabel::send(const ORVString& zpl) {
  try {
    ORVString address = ORVServicii::read(kPrinter);
    // A missing printer setting is thrown and caught below, so it is reported the same way as a
    // socket error.
    if(address.length() == 0)
      throw ORVException_old("Imprimanta de etichete nu este setată. " + ORVServicii::whereToSet(kPrinter),
                             ORVString("ORVAwbLabel::send()"));
    sendRaw(address, zpl);
    return true;
  }
  catch(const ORVException_old& e) {
    reportError(connectionErrorText(e));
    return false;
  }
}

bool ORVAwbLabel::print(const ORVFanCourier::Awb& awb) {
  // One label is printed per envelope and per parcel. Label i uses barcode i - 1, so the labels
  // are refused when there are fewer barcodes than labels.
  const int n = awb.nr_plicuri.toInt() + awb.nr_colete.toInt();
  if(n > (int)awb.barcodes.size()) {
    reportError("AWB-ul " + awb.nr_awb + " are " + ORVString(std::to_string(awb.barcodes.size())) +
                " coduri de bare pentru " + ORVString(std::to_string(n)) + " colete; etichetele nu se tipăresc.");
    return false;
  }
  ORVString zpl;
  try {
    const ORVString serif = fontPath(kSerifFont, "Liberation Serif");
    const ORVString sans = fontPath(kSansFont, "Verdana");
    logoField(); // an unreadable logo is reported before anything is sent
    for(int i = 1; i <= n; i++)
      zpl.append(toZpl(compose(awb, i, n, serif, sans), awb.barcodes[(size_t)i - 1]));
  }
  catch(const ORVException_old& e) {
    reportError(ns_ORVMessageBox::exceptionText("Etichetele nu pot fi pregătite.", e));
    return false;
  }
  return send(zpl);
}
