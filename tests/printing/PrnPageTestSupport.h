#pragma once
// Shared by the page tests of the older engine: fonts pinned to the test configuration,
// the five fonts of a print style, documents drawn to a PDF file and read back with
// pdftotext, a generated PNG logo, and the fixture invoice and receipt.

#include "models/ORVModelChitanta.h"
#include "models/ORVModelFactura.h"
#include "printing/ORVPrnDoc_old.h"
#include "printing/ORVPrnSheetLayout.h"
#include "tests/support/TestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

namespace orvtest {

/// Text widths depend on the faces fontconfig picks: the tests pin their configuration
/// (when the folder has one) before the first font is made.
inline void pinFonts() {
  static const bool pinned = [] {
    const std::string conf = sourceDir() + "/tests/printing/fonts.conf";
    if(access(conf.c_str(), R_OK) == 0) setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    return true;
  }();
  (void)pinned;
}

/// The five fonts of a print style, registered with (and owned by) a document.
struct PrnFonts {
  ORVPrnFont_old *title, *header, *bold, *text, *textBold;

  PrnFonts(ORVPrnDoc_old& doc, const ORVPrnStyle& s) {
    pinFonts();
    title = new ORVPrnFont_old(&doc, s.family, true, false, s.titleSize);
    header = new ORVPrnFont_old(&doc, s.family, true, false, s.headerSize);
    bold = new ORVPrnFont_old(&doc, s.family, true, false, s.boldSize);
    text = new ORVPrnFont_old(&doc, s.family, false, false, s.textSize);
    textBold = new ORVPrnFont_old(&doc, s.family, true, false, s.textSize);
  }
  /// Gives the fonts to a page context.
  template<class Ctx> void fill(Ctx& ctx) const {
    ctx.fontTitle = title;
    ctx.fontHeader = header;
    ctx.fontBold = bold;
    ctx.fontText = text;
    ctx.fontTextBold = textBold;
  }
};

/// What pdftotext reads from a PDF: in content order, or laid out as on the page.
inline std::string pdfText(const std::string& pdf, bool layout = false) {
  std::vector<std::string> argv{"pdftotext", "-enc", "UTF-8"};
  if(layout) argv.push_back("-layout");
  argv.insert(argv.end(), {pdf, "-"});
  CommandResult r = run(argv);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

/// The text with every run of white space made one blank: wrapped lines read as one.
inline std::string flat(const std::string& text) {
  std::string out;
  for(char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if(blank) {
      if(!out.empty() && out.back() != ' ') out += ' ';
    }
    else
      out += c;
  }
  return out;
}

/// A 200 × 100 PNG: a blue frame with a red disc, enough to see where the logo went.
inline std::string logoPng() {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
  cairo_t *cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
  cairo_rectangle(cr, 4, 4, 192, 92);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_arc(cr, 100, 50, 35, 0, 6.2832);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::string bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void *closure, const unsigned char *data, unsigned int length) {
        static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

/// A PDF file written by the older engine: construct, add fonts and images, then draw().
class PrnPdf {
public:
  ORVPrnDoc_old doc;

  explicit PrnPdf(const std::string& basePath) : m_base(basePath) {}
  /// Creates the output, opens the first page, runs `body`, ends the page and the document.
  void draw(const std::function<void(ORVPrnDoc_old&)>& body) {
    doc.create(ORVPrnDoc_old::kPdfPrinter, m_base.c_str(), false);
    doc.startDoc();
    doc.newPage();
    body(doc);
    doc.endPage();
    doc.endDoc();
  }
  /// The file written.
  std::string path() const { return m_base + ".pdf"; }

private:
  std::string m_base;
};

/// An invoice in RON of a VAT payer with two 19% lines.
inline ORVModelFactura sampleFactura() {
  ORVModelFactura f;
  f.serie = "FCT";
  f.nr = 12;
  f.data = "2024-03-05";
  f.emis_de = "Popescu Ana";
  f.moneda = "RON";
  f.moneda_multi = 1;
  f.curs_valutar = 1;
  f.prest_den = "Alfa Comerţ SRL";
  f.prest_sediu = "Str. Lungă 5";
  f.prest_localitate = "Braşov";
  f.prest_tara = "România";
  f.prest_atrf = "RO";
  f.prest_cui = "1234567";
  f.prest_regcom = "J08/123/2010";
  f.prest_cont1 = "RO49AAAA1B31007593840000";
  f.prest_banca1 = "Banca Test";
  f.prest_telefon = "0268 000 000";
  f.benef_den = "Beta Servicii SRL";
  f.benef_sediu = "Bd. Eroilor 1";
  f.benef_localitate = "Cluj-Napoca";
  f.benef_judet = "Cluj";
  f.benef_tara = "România";
  f.benef_atrf = "RO";
  f.benef_cui = "7654321";
  f.benef_regcom = "J12/456/2015";
  f.produse = "\t\t\tServicii de consultanţă\tore\t10\t15.00\t150.00\t19%\t28.50\t17.85\n"
              "\t\t\tMaterial didactic\tbuc\t2\t25.00\t50.00\t19%\t9.50\t29.75";
  f.val = 200;
  f.tva = 38;
  f.tot = 238;
  f.obs = "Plata prin transfer bancar.";
  return f;
}

/// A receipt in RON for the sample invoice.
inline ORVModelChitanta sampleChitanta() {
  ORVModelChitanta c;
  c.serie = "CH";
  c.nr = 42;
  c.data = "2024-03-05";
  c.moneda = "RON";
  c.moneda_multi = 1;
  c.curs_valutar = 1;
  c.prest_den = "Alfa Comerţ SRL";
  c.prest_sediu = "Str. Lungă 5";
  c.prest_localitate = "Braşov";
  c.prest_judet = "Braşov";
  c.prest_cui = "RO1234567";
  c.prest_regcom = "J08/123/2010";
  c.prest_cont1 = "RO49AAAA1B31007593840000";
  c.prest_banca1 = "Banca Test";
  c.benef_den = "Beta Servicii SRL";
  c.benef_sediu = "Bd. Eroilor 1";
  c.benef_localitate = "Cluj-Napoca";
  c.benef_judet = "Cluj";
  c.benef_atrf = "RO";
  c.benef_cui = "7654321";
  c.val = 238;
  c.expl1 = "c/v factură seria FCT nr. 000012 din 05-03-2024";
  return c;
}

} // namespace orvtest
