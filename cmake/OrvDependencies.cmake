# Imported targets for every library Orvanta links, all from Debian's packages.
# Headers of FOX and SpiderMonkey are system headers: under C++20 their enum
# arithmetic would otherwise flood the build with warnings.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(FOX REQUIRED IMPORTED_TARGET fox)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(MOZJS REQUIRED IMPORTED_TARGET mozjs-102)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(XFT REQUIRED IMPORTED_TARGET xft)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(LIBSECRET IMPORTED_TARGET libsecret-1)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(CLI11 CONFIG QUIET)
find_package(JPEG REQUIRED)
find_package(Cups REQUIRED)
find_package(X11 REQUIRED)

foreach(tgt PkgConfig::FOX PkgConfig::MOZJS)
  get_target_property(_inc ${tgt} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${tgt} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_inc}")
endforeach()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
