#pragma once
// The print setup dialog: where a document of the older print path goes, either the
// pseudo-printer "PDF Printer" (a PDF file in a folder, optionally opened in the viewer)
// or a CUPS destination. The invoice, receipt and delivery-note print dialogs derive from
// it and add their options below its controls.

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVTextField;

/// The three choices every print dialog keeps in its settings section.
struct ORVPrnChoice {
  ORVString printer;   // "printer": the list item chosen ("PDF Printer" or a CUPS destination)
  ORVString pdfFolder; // "pdf_dstdir": folder of the PDF file
  bool openPdf = true; // "pdf_view": open the written PDF in the viewer

  /// Reads the section: printer empty, folder the user's Documents folder, viewer on by default.
  static ORVPrnChoice read(FX::FXApp *pApp, const char *zSection);
  /// Writes printer and folder, and the viewer choice only when `pdfChosen` (a print to a
  /// CUPS printer leaves the stored viewer choice as it was).
  void write(FX::FXApp *pApp, const char *zSection, bool pdfChosen) const;
  /// Whether the printer text names the PDF target (the print code compares the text).
  bool isPdf() const;
};

/// The modal print setup dialog (not resizable, stores no geometry itself).
class ORVPrnSetup : public FX::FXDialogBox {
  FXDECLARE(ORVPrnSetup)
public:
  /// The first item of the printer list: a PDF file instead of a printer.
  static constexpr const char *kPdfPrinter = "PDF Printer";
  /// Rows the printer list shows at most before it scrolls.
  static constexpr int kMaxVisiblePrinters = 10;

protected:
  ORVIcon::Ptr m_printerImage;        // 64 × 64 printer of the icon band, owned
  ORVIcon::Ptr m_folderImage;         // 16 × 16 folder of the browse button, owned
  FX::FXComboBox *m_printers;         // "PDF Printer", then the CUPS destinations
  ORVTextField *m_folder;             // the PDF folder
  FX::FXButton *m_browse;             // picks the PDF folder
  FX::FXCheckButton *m_openPdf;       // open the PDF in the viewer
  FX::FXVerticalFrame *printerFrame;  // printer controls; subclasses append their options
  FX::FXVerticalFrame *documentFrame; // shows which document is printed; hidden unless used
  bool savedOpenPdf = true;           // the viewer choice kept while a CUPS printer is chosen

  ORVPrnSetup() {}

private:
  ORVPrnSetup(const ORVPrnSetup&) = delete;
  ORVPrnSetup& operator=(const ORVPrnSetup&) = delete;

public:
  long onCmdPrinter(FX::FXObject *, FX::FXSelector, void *);
  long onCmdBrowse(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_PRINTER = FX::FXDialogBox::ID_LAST, ID_BROWSE, ID_LAST };

public:
  /// The dialog over `owner` (the main window when null) titled `title` ("Imprimare" when null).
  ORVPrnSetup(FX::FXWindow *owner, const char *zTitle);
  /// Creates the window and its images.
  void create() override;
  /// Fills the printer list, presets the controls from the three values, runs the dialog and
  /// writes the choice back into them, whatever the answer; non-zero when "&Imprimă" was pressed.
  int choosePrinter(ORVString& printer, ORVString& pdfFolder, bool& openPdf);
  /// The same on the three values of a settings section.
  int choosePrinter(ORVPrnChoice& choice);
  /// Enables the controls that depend on the printer; subclasses call this version first.
  virtual void updateState();
  /// Whether the current item is the first, "PDF Printer".
  bool isPdfPrinterSelected() const;
  /// The printer list.
  FX::FXComboBox *printerList() const { return m_printers; }
  /// The PDF folder field.
  ORVTextField *folderField() const { return m_folder; }
  /// The folder button.
  FX::FXButton *browseButton() const { return m_browse; }
  /// The open-in-viewer check.
  FX::FXCheckButton *openPdfCheck() const { return m_openPdf; }
  /// Deletes the images, then the window.
  virtual ~ORVPrnSetup();

protected:
  /// Shows the document frame with the read-only pale-yellow fields series, number and date.
  void showDocument(const ORVString& serie, const ORVString& nr, const ORVString& data, int serieColumns,
                    int nrColumns);
  /// A static combo of `zItems` (separated by "\n") after a label, in `row`.
  FX::FXComboBox *addCombo(FX::FXComposite *row, const char *zLabel, int columns, const char *zItems, int visible,
                           FX::FXSelector selector);
  /// Makes the item `index` of the combo current, or the first when the index is not one of its items.
  static void selectIndex(FX::FXComboBox *combo, int index);
};
