#pragma once
// The issuing company's logo: a PNG image kept in table blobs under the file name "logo",
// encoded from a FOX image when it is saved.

#include <fx.h>

#include <cstdint>
#include <memory>

/// The stored logo and the picture to store in its place.
class ORVLogo {
public:
  /// Results of load().
  enum LoadStatus { LOAD_OK = 0, LOAD_NONE = 1, LOAD_DB_ERROR = 3 };
  /// Results of save().
  enum SaveStatus { SAVE_OK = 0, SAVE_PNG_ERROR = 2, SAVE_DB_ERROR = 3 };

  int32_t id = 0;                        // row of the logo in blobs; 0 when there is none
  std::unique_ptr<unsigned char[]> data; // the stored PNG bytes after load()
  int32_t length = 0;                    // number of bytes in data
  FX::FXImage *image = nullptr;          // the picture save() stores (not owned); null removes the logo
  FX::FXString error;                    // why the last load or save failed

  /// No logo, no bytes, no image.
  ORVLogo() = default;
  ORVLogo(const ORVLogo&) = delete;
  ORVLogo& operator=(const ORVLogo&) = delete;

  /// Forgets the row id and the bytes (the error text stays).
  void clear();
  /// Reads the stored logo: LOAD_OK, LOAD_NONE when none is stored, LOAD_DB_ERROR.
  int load();
  /// Stores `image` as PNG, or removes the logo when it is null: SAVE_OK, SAVE_PNG_ERROR
  /// (nothing written), SAVE_DB_ERROR.
  int save();

  /// Whether a logo is stored; false on any failure.
  static bool exists();
};
