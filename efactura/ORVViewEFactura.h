#pragma once
/********************************************************************************
 *  The document view "efacturi": every e-Factura message of the company as the *
 *  local message cache holds them, filtered and sorted on the left, the open    *
 *  message on the right (page preview, extracted text, XML outline).           *
 *                                                                              *
 *  The class is split over its files: ORVViewEFactura.cpp builds the view and   *
 *  loads the list, ORVViewEFacturaList.cpp downloads the message list, writes   *
 *  the list export and rewrites a row after an invoice's first download, and    *
 *  ORVViewEFacturaPreview.cpp opens, previews, prints and exports a message.   *
 ********************************************************************************/

#include "core/ORVString.h"
#include "models/ORVModelCacheMesajeEFactura.h"
#include "widgets/ORVListIface.h"
#include "widgets/ORVViewBase.h"

#include <fx.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ORVAutoTextField;
class ORVComboBox;
class ORVDateInterval;
class ORVImageView;
class ORVList;
class ORVTextField;
class ORVTextView;
class ORVToolButton;
class ORVToolbar;
namespace ubl {
struct Invoice;
}

/// The list export of the cached messages with these row ids, in the order of the
/// transmission; the request's path and file kind are kept in the section "ORVSpvExportXls".
void ORVSpvExportXls(const std::vector<uint64_t>& ids);

/// The e-Factura message view, made once by the main window under the key "efacturi".
class ORVViewEFactura : public ORVViewBase {
  FXDECLARE(ORVViewEFactura)
protected:
  ORVViewEFactura() {}

public:
  enum { ID_ZOOM_OUT = ORVViewBase::ID_LAST, ID_ZOOM_IN, ID_LAST };
  long onCmdZoom(FX::FXObject *, FX::FXSelector, void *);

  /// Settings section of the layout and the sort order (the view's key).
  static constexpr const char *kSection = "efacturi";
  /// Settings section of the zoom and the export folders.
  static constexpr const char *kPreviewSection = "ORVViewEFactura";
  /// Positions of the texts in a row's `extra` list.
  enum Extra {
    kId = 0,        // cache row id
    kUploadIndex,   // index_incarcare
    kDownloadId,    // index_descarcare
    kSentDate,      // data_transmitere_anaf, YYYY-MM-DD
    kSentTime,      // ora_transmitere_anaf
    kTypeCode,      // "T", "P", "E", "MP", "MT" or empty
    kIssuerCif,     // decimal
    kIssuerName,    //
    kBuyerCif,      // decimal
    kBuyerName,     //
    kInvoiceNumber, //
    kInvoiceDate,   // YYYY-MM-DD
    kValueText,     // the text of the column "Suma"
    kExtraCount
  };
  /// The shown columns of the list.
  enum Column { kColIndex = 0, kColSent, kColIssuer, kColBuyer, kColNumber, kColDate, kColValue, kColumnCount };

  // ---- The open message (filled by the opening) ------------------------------------------

  std::shared_ptr<ubl::Invoice> openInvoice; // the last invoice parsed; empty until then
  ORVString openArchive;                     // the ZIP bytes of the open message; empty: none open
  std::map<int64_t, ORVString> runArchives;  // error lists and buyer messages downloaded in this
                                             // run, by upload index: the authority counts downloads

  // ---- Controls (the window tree owns them) ----------------------------------------------

  FX::FXSplitter *splitter = nullptr;
  ORVToolbar *mainToolbar = nullptr;
  ORVToolbar *documentToolbar = nullptr;
  FX::FXVerticalFrame *listFrame = nullptr;

  ORVDateInterval *periodFilter = nullptr; // a handle its window deletes
  ORVComboBox *typeCombo = nullptr;
  ORVTextField *uploadIndexField = nullptr;
  ORVTextField *invoiceNumberField = nullptr;
  ORVTextField *invoiceDateField = nullptr;
  ORVTextField *invoiceValueField = nullptr;
  ORVAutoTextField *partnerField = nullptr;

  ORVToolButton *downloadListButton = nullptr;
  ORVToolButton *generatePdfsButton = nullptr;
  ORVToolButton *generateZipsButton = nullptr;
  ORVToolButton *exportXlsButton = nullptr;

  ORVList *messageList = nullptr; // a handle its window deletes
  ORVTextField *countField = nullptr;

  ORVToolButton *redownloadButton = nullptr;
  ORVToolButton *printButton = nullptr;
  ORVToolButton *exportPdfButton = nullptr;
  ORVToolButton *exportZipButton = nullptr;

  FX::FXSwitcher *previewSwitcher = nullptr; // page 0 the pages, page 1 previewText
  FX::FXPacker *previewFrame = nullptr;      // page 0: previewImage under the zoom buttons
  ORVImageView *previewImage = nullptr;      // made by createPreviewImage
  FX::FXLabel *pagesLabel = nullptr;         // above it: "n din N pagini" when cut
  FX::FXButton *zoomOutButton = nullptr;     // "Micșorează"
  FX::FXButton *zoomInButton = nullptr;      // "Mărește"
  ORVTextView *previewText = nullptr;
  ORVTextView *extractedText = nullptr;
  ORVTextView *xmlStructureText = nullptr;

  // ---- Construction and list (ORVViewEFactura.cpp) ---------------------------------------

  /// Builds the whole view in `parent` and loads the list once.
  explicit ORVViewEFactura(FX::FXComposite *parent);
  ORVViewEFactura(const ORVViewEFactura&) = delete;
  ORVViewEFactura& operator=(const ORVViewEFactura&) = delete;
  ~ORVViewEFactura() override;

  /// "efacturi".
  const char *kind() const override;
  /// The splitter position and the column widths from the settings.
  void restoreLayout() override;
  /// Stores them.
  void saveLayout() override;
  /// Nothing: the view loads its list with loadList.
  long reload(FX::FXObject *sender, FX::FXSelector sel, void *ptr) override;

  void createMainToolbar();
  void createFilterForm();
  void createMainList();
  void createStatusLine();
  void createDocumentToolbar();
  void createDocumentForm(FX::FXVerticalFrame *pane);

  /// Closes the open message, searches the cache with the filter and the sort mark, fills
  /// the list and opens its first row.
  void loadList();
  /// The list row of one cached message: seven column texts and the thirteen extra texts.
  static ORVListIface::Item rowOf(const ORVModelCacheMesajeEFactura::Entry& entry);
  /// The short code of a stored message type ("factura trimisa" → "T"); empty when unknown.
  static ORVString typeCode(const ORVString& messageType);
  /// Hundredths as the list shows them: "1,234.56", empty for 0.
  static ORVString valueText(int64_t hundredths);
  /// Enables the four document buttons exactly while a message archive is open.
  void updateDocumentToolbar();
  /// Enables the PDF, ZIP and XLS buttons exactly while the list has rows.
  void updateSelectionButtons();
  /// Shows a text in place of the page preview; only the new download stays enabled.
  void showPreviewText(const ORVString& text);
  /// One step of the zoom: +0.2 or -0.2 within 0.2 and 3.0, then renderPreview.
  void zoomIn();
  void zoomOut();

  // ---- Message list, list export, row rewrite (ORVViewEFacturaList.cpp) ------------------

  /// Adds the messages of the last 60 days that the cache lacks, then reloads the list.
  void downloadMessageList();
  /// The list export of the listed messages.
  void exportXls();
  /// After an invoice's download: its names, number, date and value into the row and,
  /// with the archive, into the cache; throws ORVException_old when the cache fails.
  void rewriteRow(ORVListIface::Item& row);

  // ---- Opening, preview, print and export (ORVViewEFacturaPreview.cpp) -------------------

  /// Makes `previewImage` in the raised frame of the preview page.
  void createPreviewImage(FX::FXComposite *parent);
  /// Empties the preview, the three texts and the image.
  void clearDocument();
  /// Shows the row's message, from the cache or downloaded (always when `force`).
  void openMessage(ORVListIface::Item& row, bool force);
  /// The error list of an error message.
  void showErrors(const ORVString& archive, const ORVString& uploadIndex);
  /// The text of a buyer message.
  void showBuyerMessage(const ORVString& archive, const ORVString& uploadIndex, const ORVString& typeCode);
  /// The pages of openInvoice at the stored zoom.
  void renderPreview();
  /// The invoice's key data as labelled lines.
  void showText();
  /// One labelled line of the extracted text; nothing for an empty value.
  void appendTextField(const ORVString& label, const ORVString& value);
  /// The outline of openInvoice into xmlStructureText.
  void showXmlStructure();
  void print();
  void exportPdf();
  void exportZip();
  /// False (after saying why) while the list holds invoices never opened.
  bool checkInvoicesViewed();
  void generatePdfs();
  void generateZips();

private:
  bool m_loading = false; // the list is being filled: its selections open nothing
};
