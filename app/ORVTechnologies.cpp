// The about box's list of libraries. Versions (and the notices of libjpeg and libpng) are
// asked of the libraries actually linked, so the box never names a version the program
// does not run; OpenSSL stands where the list once named LibreSSL.
#include "app/ORVTechnologies.h"

#include <cairo.h>
#include <curl/curl.h>
#include <fx.h>
#include <sqlite3.h>

#include <cstdio>
#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>
#include <openssl/crypto.h>
#include <pixman.h>
#include <png.h>

namespace {

// libjpeg's own message text (its version or its notice).
ORVString jpegMessage(int code) {
  struct jpeg_error_mgr errors;
  jpeg_std_error(&errors);
  if(code < 0 || code > errors.last_jpeg_message) return ORVString();
  return ORVString(errors.jpeg_message_table[code]);
}

// The version of the JPEG library. libjpeg-turbo's message table answers the version of the
// libjpeg interface it emulates ("6b"), not its own; its configuration header names the
// release of the package the program is linked with.
ORVString jpegVersion() {
#ifdef LIBJPEG_TURBO_VERSION
#define ORV_STRINGIFY2(x) #x
#define ORV_STRINGIFY(x) ORV_STRINGIFY2(x)
  return ORVString(ORV_STRINGIFY(LIBJPEG_TURBO_VERSION));
#else
  // The first blank-separated word of "9e  16-Jan-2022".
  ORVString text = jpegMessage(JMSG_VERSION);
  return text.trim().section(' ', 0, 1);
#endif
}

// libpng's notice from its third line on (at most 99 lines), trimmed.
ORVString pngNotice() {
  std::vector<ORVString> lines = ORVString(png_get_copyright(nullptr)).split('\n');
  ORVString notice;
  for(size_t i = 2; i < lines.size() && i < 2 + 99; i++) {
    if(notice.length() > 0) notice.append('\n');
    notice.append(lines[i]);
  }
  return notice.trim();
}

} // namespace

std::vector<ORVTechnology> linkedTechnologies() {
  std::vector<ORVTechnology> list;
  list.push_back({"FOX Toolkit", ORVString::formatted("%d.%d.%d", FX::fxversion[0], FX::fxversion[1], FX::fxversion[2]),
                  "Copyright (C) 1997,2006 Jeroen van der Zijp", "http://www.fox-toolkit.org"});
  list.push_back({"SQLite", sqlite3_libversion(), "Public domain, D. Richard Hipp", "https://www.sqlite.org"});
  list.push_back({"JPEG", jpegVersion(), jpegMessage(JMSG_COPYRIGHT), "https://libjpeg-turbo.org"});
  list.push_back({"libpng", png_get_libpng_ver(nullptr), pngNotice(), "http://www.libpng.org/pub/png/libpng.html"});
  // "OpenSSL 3.0.15 3 Sep 2024": the word after the name.
  ORVString openssl(OpenSSL_version(OPENSSL_VERSION));
  list.push_back({"OpenSSL", openssl.section(' ', 1, 1),
                  "Copyright (c) 1998-2024 The OpenSSL Project Authors\nCopyright (c) 1995-1998 Eric A. Young, Tim J. "
                  "Hudson",
                  "https://www.openssl.org"});
  list.push_back({"libcurl", curl_version_info(CURLVERSION_NOW)->version,
                  "Copyright (c) 1996 - 2024, Daniel Stenberg, <daniel@haxx.se>", "https://curl.se"});
  list.push_back(
      {"cairo", cairo_version_string(), "Mozilla Public License (MPL) version 1.1", "https://www.cairographics.org"});
  list.push_back({"pixman", pixman_version_string(), "MIT license", "https://www.pixman.org"});
  return list;
}

ORVString displayedLicence(const ORVString& licence) {
  ORVString text(licence);
  text.replace("(c)", "©");
  text.replace("(C)", "©");
  return text;
}
