// Fonts of the newer print engine. Each style's scaled font is made once, with the device
// matrix current at that moment, and shared by every copy of the handle; metrics come
// from the same scaled font that draws, so measured and printed widths agree.

#include "printing/ORVPrnFont.h"

#include "core/ORVException.h"
#include "printing/ORVPrnDoc.h"

struct ORVPrnFont::Private {
  ORVPrnDoc *doc;                      // whose context gives the device matrix
  ORVString family;                    //
  int size;                            // em size, points
  cairo_scaled_font_t *styles[4] = {}; // slot weight + 2 * slant, made on first use

  ~Private() {
    for(cairo_scaled_font_t *p : styles)
      if(p) cairo_scaled_font_destroy(p);
  }
  cairo_scaled_font_t *make(int weight, int slant);
};

cairo_scaled_font_t *ORVPrnFont::Private::make(int weight, int slant) {
  const char *zWhere = "ORVPrnFontPrivate()";
  cairo_font_face_t *face =
      cairo_toy_font_face_create(family.text(), slant ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                 weight ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_status_t status = cairo_font_face_status(face);
  if(status != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    throw ORVException(zWhere, cairo_status_to_string(status), 0);
  }
  cairo_matrix_t device, font;
  cairo_get_matrix(doc->context(), &device);
  cairo_matrix_init_scale(&font, size, size);
  cairo_font_options_t *options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GOOD);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t *scaled = cairo_scaled_font_create(face, &font, &device, options);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  status = cairo_scaled_font_status(scaled);
  if(status != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(scaled);
    throw ORVException(zWhere, cairo_status_to_string(status), 0);
  }
  return scaled;
}

ORVPrnFont::ORVPrnFont(ORVPrnDoc *doc, const ORVString& family, int size) : d(std::make_shared<Private>()) {
  d->doc = doc;
  d->family = family;
  d->size = size;
}

cairo_scaled_font_t *ORVPrnFont::scaled(int weight, int slant) const {
  const int slot = (weight ? 1 : 0) + 2 * (slant ? 1 : 0);
  if(!d->styles[slot]) d->styles[slot] = d->make(weight, slant);
  return d->styles[slot];
}

double ORVPrnFont::height(int weight, int slant) const {
  cairo_font_extents_t e;
  cairo_scaled_font_extents(scaled(weight, slant), &e);
  return e.height;
}

double ORVPrnFont::ascent(int weight, int slant) const {
  cairo_font_extents_t e;
  cairo_scaled_font_extents(scaled(weight, slant), &e);
  return e.ascent;
}

double ORVPrnFont::textWidth(const ORVString& text, int weight, int slant) const {
  cairo_text_extents_t e;
  cairo_scaled_font_text_extents(scaled(weight, slant), text.text(), &e);
  return e.x_advance;
}

const ORVString& ORVPrnFont::family() const {
  return d->family;
}

int ORVPrnFont::size() const {
  return d->size;
}
