// The logo as a PNG in table blobs. Pixels are read through FOX's colour macros, never by
// byte position, since the channel order of FXColor differs between FOX versions; the PNG
// is 8-bit RGB without alpha, written by libpng into memory. libpng reports errors with
// longjmp, so the encoder keeps no C++ object with a destructor in the jumped-over frame.
#include "models/ORVLogo.h"

#include "core/ORVException_old.h"
#include "core/ORVString.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

void writeToBuffer(png_structp png, png_bytep bytes, png_size_t count) {
  auto *pOut = static_cast<std::vector<unsigned char> *>(png_get_io_ptr(png));
  pOut->insert(pOut->end(), bytes, bytes + count);
}

void flushNothing(png_structp) {}

// Encodes w × h FOX colours as an RGB PNG into `out`; null on success, else the failed step.
const char *encodePng(const FX::FXColor *pixels, int w, int h, std::vector<unsigned char> *out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if(!png) return "png_create_write_struct() failed";
  png_infop info = png_create_info_struct(png);
  if(!info) {
    png_destroy_write_struct(&png, nullptr);
    return "png_create_info_struct() failed";
  }
  png_bytep row = static_cast<png_bytep>(std::malloc(static_cast<size_t>(w) * 3));
  const char *volatile step = "png_set_write_fn() failed";
  if(setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::free(row);
    return step;
  }
  if(!row) png_error(png, "out of memory");
  png_set_write_fn(png, out, writeToBuffer, flushNothing);
  step = "png_write_info() failed";
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  step = "png_write_row() failed";
  for(int y = 0; y < h; y++) {
    const FX::FXColor *pLine = pixels + static_cast<size_t>(y) * w;
    for(int x = 0; x < w; x++) {
      row[3 * x] = FXREDVAL(pLine[x]);
      row[3 * x + 1] = FXGREENVAL(pLine[x]);
      row[3 * x + 2] = FXBLUEVAL(pLine[x]);
    }
    png_write_row(png, row);
  }
  step = "png_write_end() failed";
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::free(row);
  return nullptr;
}

} // namespace

void ORVLogo::clear() {
  id = 0;
  data.reset();
  length = 0;
}

int ORVLogo::load() {
  clear();
  try {
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT id, data FROM blobs WHERE fname='logo'", ORVSQLBinds());
    if(!rs.next()) return LOAD_NONE;
    rs.getInt(0, id);
    const char *bytes = nullptr;
    int n = 0;
    if(rs.getRaw(1, bytes, n) && n > 0) {
      data.reset(new unsigned char[static_cast<size_t>(n)]);
      std::memcpy(data.get(), bytes, static_cast<size_t>(n));
      length = n;
    }
    return LOAD_OK;
  }
  catch(const ORVException_old& e) {
    error = e.message.text();
    return LOAD_DB_ERROR;
  }
}

int ORVLogo::save() {
  try {
    if(!image) {
      g_database->exec("DELETE FROM blobs WHERE fname='logo'");
      id = 0;
      return SAVE_OK;
    }
    const int w = image->getWidth(), h = image->getHeight();
    if(!image->getData() || w <= 0 || h <= 0) {
      error = "Imaginea nu conţine pixeli.";
      return SAVE_PNG_ERROR;
    }
    std::vector<unsigned char> png;
    if(const char *zFailed = encodePng(image->getData(), w, h, &png)) {
      error = zFailed;
      return SAVE_PNG_ERROR;
    }
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(png.data(), static_cast<int32_t>(png.size()), true));
    // A row removed meanwhile is written anew rather than the logo being lost.
    if(id != 0) {
      ORVSQLBinds update(binds);
      update.add(ORVSQLBind(static_cast<int32_t>(id)));
      if(g_database->execWithBinds("UPDATE blobs SET data=? WHERE id=?", update) > 0) return SAVE_OK;
    }
    g_database->execWithBinds("INSERT INTO blobs (fname, data) VALUES ('logo', ?)", binds);
    id = g_database->getLastRowID("blobs");
    return SAVE_OK;
  }
  catch(const ORVException_old& e) {
    error = e.message.text();
    return SAVE_DB_ERROR;
  }
}

bool ORVLogo::exists() {
  try {
    return g_database && g_database->countf("blobs", "fname='logo'") > 0;
  }
  catch(const ORVException_old&) {
    return false;
  }
}
