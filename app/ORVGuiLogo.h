#pragma once
/********************************************************************************
 *  The "Logo" dialog: picks, previews, clears and saves the issuing company's    *
 *  logo (stored as PNG through ORVLogo).                                        *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <memory>

class ORVLogo;

/// The logo dialog; the current image is what "&Salvează" stores.
class ORVGuiLogo : public FX::FXDialogBox {
  FXDECLARE(ORVGuiLogo)
public:
  /// Side of the square the preview fits in.
  static constexpr int kPreviewMax = 300;

protected:
  ORVIcon::Ptr m_selectIcon;                              // owned
  ORVIcon::Ptr m_clearIcon;                               // owned
  std::unique_ptr<FX::FXImage, ORVIcon::Deleter> m_image; // the current image, or none
  std::unique_ptr<FX::FXImage, ORVIcon::Deleter> m_shown; // its display copy, or none
  FX::FXImageFrame *m_frame = nullptr;                    // the preview
  FX::FXButton *m_selectButton = nullptr;                 // over the preview
  FX::FXButton *m_clearButton = nullptr;                  // over the preview
  FX::FXButton *m_saveButton = nullptr;                   // disabled until something changes
  ORVGuiLogo() {}

private:
  ORVGuiLogo(const ORVGuiLogo&) = delete;
  ORVGuiLogo& operator=(const ORVGuiLogo&) = delete;

public:
  long onSelectImage(FX::FXObject *, FX::FXSelector, void *);
  long onClearImage(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_SELECT_IMAGE = FX::FXDialogBox::ID_LAST, ID_CLEAR_IMAGE, ID_LAST };

public:
  /// Loads the stored logo, runs the dialog over `owner` (null: the main window) and saves
  /// the chosen image; true when a change was saved.
  static bool run(FX::FXWindow *owner = nullptr);
  /// The dialog over `owner` (null: the main window), without an image.
  explicit ORVGuiLogo(FX::FXWindow *owner);
  /// Frees the images and icons.
  ~ORVGuiLogo() override;
  /// Creates the window and raises the two buttons above the preview.
  void create() override;
  /// Replaces the current image with the one decoded from the record's PNG bytes (none
  /// when the bytes are not a readable PNG) and shows it.
  void setLogo(const ORVLogo& logo);
  /// Shows the current image in the preview, scaled down to fit kPreviewMax.
  void showImage();
  /// Reads an image file as a selection does: the new image replaces the current one only
  /// when it decoded; otherwise the error box is shown and the dialog stays as it was.
  /// True when the image was taken.
  bool selectFile(const ORVString& path);

  /// The current image, or null.
  FX::FXImage *currentImage() const { return m_image.get(); }
  /// The image shown in the preview, or null.
  FX::FXImage *shownImage() const { return m_shown.get(); }
  /// The "&Salvează" button.
  FX::FXButton *saveButton() const { return m_saveButton; }
  /// The clear button over the preview.
  FX::FXButton *clearButton() const { return m_clearButton; }

  /// The preview size of a w x h image: unchanged up to kPreviewMax on both sides, else
  /// scaled to fit with the aspect ratio kept (each side truncated).
  static void previewSize(int w, int h, int& outW, int& outH);
  /// A new image of the file's format chosen by its extension ("gif", "png", "bmp", "jpg",
  /// "jpeg", any case), not yet decoded; null for any other extension.
  static FX::FXImage *imageForExtension(FX::FXApp *pApp, const ORVString& extension);
};
