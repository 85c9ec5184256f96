// A 200-page ruled table (header on every page, "Pagina N" footer, rules) written as a
// PDF file three ways in one run, interleaved: by the newer engine (recorded pages, then
// replayed), by bare cairo drawing the same pages straight into the PDF surface, and by
// Debian's ReportLab (bench/printing/reportlab_table.py) from the same geometry. Times are
// CPU time (the thread's for the C++ sides, the process's for Python without its start),
// so other work on a shared machine weighs on none of them.

#include "bench/ORVBenchMain.h"
#include "core/ORVString.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFont.h"
#include "printing/ORVPrnTable.h"
#include "tests/support/TestSupport.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Each benchmark builds its own document from these constants, so changing one changes the engine,
// bare cairo and Python sides together.
const int kPages = 200;
const double kMargin = 28.346456692913385; // 1 cm
const double kRule = 0.5669291338582677;   // 0.2 mm
const char *kFamily = "Liberation Sans";
const int kFontSize = 9;
const double kRowSpacing = 2;
// A zero width marks the one column that takes whatever width is left. Geometry resolves it as the
// area minus six rules minus 252 points, the sum of the fixed widths.
const std::vector<double> kWidths = {40, 62, 0, 80, 70};
const std::vector<const char *> kTitles = {"Nr.", "Data", "Partener", "Document", "Valoare"};

/// CPU seconds of the calling thread.
double threadSeconds() {
  // Thread CPU time leaves out time spent blocked, for example on file writes, and time taken by
  // other processes.
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// The cells of row i (from 1); reportlab_table.py makes the same.
std::vector<ORVString> cellTexts(int i) {
  // The last cell uses i*37 mod 10000 as the whole part and i mod 100 as the cents, so row 3 gives
  // "111.03".
  return {ORVString::formatted("%d", i), ORVString::formatted("2026-03-%02d", i % 28 + 1),
          ORVString::formatted("Partener SRL nr. %d", i % 97), ORVString::formatted("AVZ %06d", i),
          ORVString::formatted("%d.%02d", i * 37 % 10000, i % 100)};
}

/// The page geometry, taken from the engine's own metrics so all three sides agree.
struct Geometry {
  // These are read from a throwaway document that has the same margins and rule width as the
  // measured one, so the fonts resolve the same way on every side.
  double fontHeight, ascent, headerHeight, rowHeight;
  std::vector<double> widths; // with the shared column resolved
  int rowsPerPage;

  Geometry() {
    ORVPrnDoc doc(0, "geometry", kMargin, kMargin, kMargin, kMargin);
    doc.setLineWidth(kRule);
    const ORVPrnFont font(&doc, kFamily, kFontSize);
    fontHeight = font.height();
    ascent = font.ascent();
    // This table is built only so its header height can be read; it is never printed.
    const ORVPrnTable table(&doc, font, layout());
    headerHeight = table.headerHeight;
    // A body row is one font height plus one rule plus the spacing. If the engine fitted a
    // different number of rows per page, BM_Table_Orvanta's page-count check would fail.
    rowHeight = fontHeight + kRule + kRowSpacing;
    double fixed = 0;
    for(double w : kWidths)
      fixed += w;
    const double area = doc.width - 2 * kMargin;
    for(double w : kWidths)
      widths.push_back(w == 0 ? area - (kWidths.size() + 1) * kRule - fixed : w);
    const double limit = doc.height - 2 * kMargin - fontHeight;
    // One font height below the rows is kept free for the footer. The floor keeps a partial row
    // off the page: 700 points left for rows at a row height of 13.5 gives 51.85, so 51 rows.
    rowsPerPage = static_cast<int>(std::floor((limit - headerHeight) / rowHeight));
  }
  static ORVPrnTableLayout layout() {
    ORVPrnTableLayout l;
    l.font = kFamily;
    l.fontSize = kFontSize;
    l.rowSpacing = kRowSpacing;
    for(size_t i = 0; i < kWidths.size(); ++i)
      l.columns.push_back({kTitles[i], kWidths[i]});
    return l;
  }
  int rows() const { return kPages * rowsPerPage; }
};

// The function-local static builds the geometry once, on the first call, before any timed loop, so
// the font lookups are never timed.
const Geometry& geometry() {
  static const Geometry g;
  return g;
}

void BM_Table_Orvanta(benchmark::State& state) {
  const Geometry& g = geometry();
  std::vector<ORVString> cells;
  // The cells are formatted before the loop so that text building is not timed. They are passed as
  // one flat list in row order, five per row.
  for(int i = 1; i <= g.rows(); ++i)
    for(ORVString& c : cellTexts(i))
      cells.push_back(std::move(c));
  ORVPrnTableDef def;
  def.layout = Geometry::layout();
  orvtest::TempDir dir;
  const ORVString path(dir.file("orvanta.pdf").c_str());
  double drawing = 0;
  for(auto _ : state) {
    const double t0 = threadSeconds();
    ORVPrnDoc doc(0, "bench", kMargin, kMargin, kMargin, kMargin);
    doc.setLineWidth(kRule);
    ORVPrnTable::print(doc, def, cells);
    // Only recording is counted in `drawing`, while the iteration time also covers savePdf. The
    // counter below therefore separates the two.
    drawing += threadSeconds() - t0;
    doc.savePdf(path);
    state.SetIterationTime(threadSeconds() - t0);
    // This catches a row height or header height that no longer agrees with the engine's layout.
    if(doc.pageCount() != kPages) state.SkipWithError("wrong page count");
  }
  // How much of the time recording takes, the rest being the replay into the PDF.
  state.counters["recording_ms"] = drawing * 1e3 / static_cast<double>(state.iterations());
}

/// Bare cairo: the same pages drawn straight into a PDF file surface.
void drawBare(const Geometry& g, const char *zPath) {
  cairo_surface_t *pdf = cairo_pdf_surface_create(zPath, kA4WidthPt, kA4HeightPt);
  cairo_t *cr = cairo_create(pdf);
  cairo_font_options_t *options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GOOD);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  // With metric hinting off, advances are not rounded to whole units, so the centring below uses
  // exact widths.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_matrix_t fontMatrix, identity;
  cairo_matrix_init_scale(&fontMatrix, kFontSize, kFontSize);
  cairo_matrix_init_identity(&identity);
  cairo_scaled_font_t *fonts[2];
  for(int bold = 0; bold < 2; ++bold) {
    cairo_font_face_t *face = cairo_toy_font_face_create(kFamily, CAIRO_FONT_SLANT_NORMAL,
                                                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    fonts[bold] = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    // The scaled font holds its own reference to the face, so the face can be released at once.
    // fonts[0] is regular and fonts[1] is bold, chosen by the `bold` argument of centred.
    cairo_font_face_destroy(face);
  }
  const double lw = kRule, areaW = kA4WidthPt - 2 * kMargin, areaH = kA4HeightPt - 2 * kMargin;
  double total = (g.widths.size() + 1) * lw;
  for(double w : g.widths)
    total += w;
  auto hline = [&](double x, double y, double len) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    cairo_stroke(cr);
  };
  auto centred = [&](const ORVString& text, double x, double w, double top, int bold) {
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(fonts[bold], text.text(), &e);
    cairo_set_scaled_font(cr, fonts[bold]);
    // The text is centred by its advance width, and the baseline sits one ascent below the given
    // top of the text box.
    cairo_move_to(cr, x + (w - e.x_advance) * 0.5, top + g.ascent);
    cairo_show_text(cr, text.text());
  };
  int row = 1;
  for(int page = 1; page <= kPages; ++page) {
    // The matrix is reset on every page because the translate below would otherwise add the margin
    // again on each page.
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_translate(cr, kMargin, kMargin);
    cairo_set_line_width(cr, lw);
    const double hh = g.headerHeight;
    // A stroke is centred on its path, so drawing at lw/2 keeps the rule inside 0..lw.
    hline(0, lw / 2, total);
    double x = 0;
    for(size_t c = 0; c < g.widths.size(); ++c) {
      x += lw;
      // The header titles are centred vertically between the two header rules: starting from lw,
      // half of what remains after both rules and the font height.
      centred(kTitles[c], x, g.widths[c], lw + (hh - 2 * lw - g.fontHeight) * 0.5, 1);
      x += g.widths[c];
    }
    hline(0, hh - lw / 2, total);
    // The footer is centred over the whole area width, in the band of one font height that
    // rowsPerPage left free at the bottom.
    centred(ORVString::formatted("Pagina %d", page), 0, areaW, areaH - g.fontHeight, 0);
    double y = hh;
    // `row` is not reset per page, so page 2 continues from row rowsPerPage+1, just as the
    // engine's flat cell list does.
    for(int r = 0; r < g.rowsPerPage; ++r, ++row) {
      // The inner height excludes the rule that closes the row at its bottom.
      const double inner = g.rowHeight - lw;
      const std::vector<ORVString> cells = cellTexts(row);
      x = 0;
      for(size_t c = 0; c < g.widths.size(); ++c) {
        x += lw;
        centred(cells[c], x, g.widths[c], y + (inner - g.fontHeight) * 0.5, 0);
        x += g.widths[c];
      }
      hline(0, y + inner + lw / 2, total);
      y += g.rowHeight;
    }
    x = lw / 2;
    // There is one more vertical rule than there are columns. All of them go into one path and are
    // stroked by the single cairo_stroke after the loop.
    for(size_t c = 0; c <= g.widths.size(); ++c) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, y);
      if(c < g.widths.size()) x += g.widths[c] + lw;
    }
    cairo_stroke(cr);
    cairo_show_page(cr);
  }
  cairo_scaled_font_destroy(fonts[0]);
  cairo_scaled_font_destroy(fonts[1]);
  cairo_font_options_destroy(options);
  cairo_destroy(cr);
  // Write errors surface once the surface is finished, so the status is read only after finish.
  // The surface is destroyed before throwing.
  cairo_surface_finish(pdf);
  const bool ok = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(pdf);
  if(!ok) throw std::runtime_error("bare cairo could not write its PDF");
}

void BM_Table_BareCairo(benchmark::State& state) {
  const Geometry& g = geometry();
  orvtest::TempDir dir;
  const std::string path = dir.file("cairo.pdf");
  for(auto _ : state) {
    const double t0 = threadSeconds();
    drawBare(g, path.c_str());
    state.SetIterationTime(threadSeconds() - t0);
  }
}

void BM_Table_ReportLab(benchmark::State& state) {
  const Geometry& g = geometry();
  orvtest::TempDir dir;
  std::string widths, titles;
  for(size_t c = 0; c < g.widths.size(); ++c) {
    widths += (c ? "," : "") + std::to_string(g.widths[c]);
    titles += (c ? ",\"" : "\"") + std::string(kTitles[c]) + "\"";
  }
  // std::to_string prints doubles with six decimals, so the script receives the geometry rounded
  // to a millionth of a point.
  const std::string json =
      "{\"out\":\"" + dir.file("reportlab.pdf") + "\",\"pages\":" + std::to_string(kPages) +
      ",\"rowsPerPage\":" + std::to_string(g.rowsPerPage) + ",\"margin\":" + std::to_string(kMargin) +
      ",\"pageW\":" + std::to_string(kA4WidthPt) + ",\"pageH\":" + std::to_string(kA4HeightPt) +
      ",\"rule\":" + std::to_string(kRule) + ",\"fontSize\":" + std::to_string(kFontSize) +
      ",\"fontHeight\":" + std::to_string(g.fontHeight) + ",\"ascent\":" + std::to_string(g.ascent) +
      ",\"headerHeight\":" + std::to_string(g.headerHeight) + ",\"rowHeight\":" + std::to_string(g.rowHeight) +
      ",\"columns\":[" + widths + "],\"titles\":[" + titles + "]}";
  const std::string script = orvtest::sourceDir() + "/bench/printing/reportlab_table.py";
  for(auto _ : state) {
    const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", script, json});
    const size_t at = r.out.find("SECONDS ");
    if(r.status != 0 || at == std::string::npos) {
      state.SkipWithError(("reportlab_table.py failed: " + r.err).c_str());
      break;
    }
    // The offset of 8 skips the "SECONDS " marker itself. Taking the script's own figure leaves
    // Python's start-up out of the time.
    state.SetIterationTime(std::stod(r.out.substr(at + 8)));
  }
}

} // namespace

// With manual time, the SetIterationTime values are what gets reported. Each iteration writes a
// full 200-page PDF, so two iterations are enough.
BENCHMARK(BM_Table_Orvanta)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Table_BareCairo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Table_ReportLab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

ORV_BENCHMARK_MAIN({"BM_Table_Orvanta", "BM_Table_ReportLab"}, {"BM_Table_Orvanta", "BM_Table_BareCairo"})
