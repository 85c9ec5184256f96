// One print run of the document dialogs. The engine writes a PDF under a temporary name and
// renames it only when complete, so a failed run leaves no file and opens no viewer; a
// folder given empty means the Documents folder, never the process's working folder.

#include "printing/ORVPrnOldOutput.h"

#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "printing/ORVPrnDoc_old.h"
#include "printing/ORVPrnSetup.h"
#include "printing/ORVPrnSheetLayout.h"
#include "widgets/ORVMessageBox.h"

#include <fx.h>

#include <exception>

namespace {

/// The wait cursor for as long as it lives.
class WaitCursor {
public:
  // The application is taken once so the end call reaches the same one as the begin call; both
  // skip when there is none.
  WaitCursor() : m_app(FX::FXApp::instance()) {
    if(m_app) m_app->beginWaitCursor();
  }
  ~WaitCursor() {
    if(m_app) m_app->endWaitCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

private:
  FX::FXApp *m_app;
};

} // namespace

// All five fonts use the style's family: title, header and bold are bold at their own sizes, while
// text and textBold share textSize and differ only in weight.
ORVPrnOldFonts ORVPrnOldFonts::make(ORVPrnDoc_old& doc, const ORVPrnStyle& style) {
  ORVPrnOldFonts fonts;
  fonts.title = new ORVPrnFont_old(&doc, style.family, true, false, style.titleSize);
  fonts.header = new ORVPrnFont_old(&doc, style.family, true, false, style.headerSize);
  fonts.bold = new ORVPrnFont_old(&doc, style.family, true, false, style.boldSize);
  fonts.text = new ORVPrnFont_old(&doc, style.family, false, false, style.textSize);
  fonts.textBold = new ORVPrnFont_old(&doc, style.family, true, false, style.textSize);
  return fonts;
}

ORVString ORVPrnOldOutput::baseName(const char *zPrefix, const ORVString& data, const ORVString& serie,
                                    const ORVString& nr) {
  ORVString name(zPrefix);
  name.append(data.toFileName()).append("_").append(serie.toFileName()).append("_").append(nr.toFileName());
  return name;
}

// Trailing slashes are trimmed, so "/home/u/Docs/" gives "/home/u/Docs/base"; a folder of just "/"
// becomes empty so the result is "/base" and not "//base".
ORVString ORVPrnOldOutput::documentName(const ORVPrnChoice& choice, const ORVString& base) {
  if(!choice.isPdf()) return base;
  ORVString folder = choice.pdfFolder.length() > 0 ? choice.pdfFolder : ORVPlatform::documentsDir();
  while(folder.length() > 1 && folder.text()[folder.length() - 1] == '/')
    folder = folder.left(folder.length() - 1);
  if(folder == ORVString("/")) folder = ORVString();
  return folder + "/" + base;
}

bool ORVPrnOldOutput::print(const ORVPrnChoice& choice, const ORVString& documentName, const char *zErrorText,
                            const std::function<void(ORVPrnDoc_old&)>& setup,
                            const std::function<void(ORVPrnDoc_old&)>& draw) {
  // Taken before the try so every catch can show its box with the same owner.
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  try {
    {
      // The inner block ends the wait cursor and destroys the document before the PDF is opened,
      // so the viewer is only started once the document is gone.
      WaitCursor wait;
      ORVPrnDoc_old doc;
      // Setup runs on the new document before create, so fonts and images exist before the output
      // is opened.
      setup(doc);
      doc.create(choice.printer, documentName, false);
      doc.startDoc();
      doc.newPage();
      draw(doc);
      doc.endPage();
      doc.endDoc();
    }
    if(choice.isPdf() && choice.openPdf) {
      ORVString error;
      // A viewer failure is shown but the print still counts as done, since the document was
      // already written.
      if(!ORVPlatform::openPdf(documentName + ".pdf", &error)) ns_ORVMessageBox::error(owner, "Eroare", error);
    }
    return true;
  }
  catch(const ORVException_old& e) {
    // Each exception kind ends in the "Eroare" box after zErrorText; the old kind goes through the
    // box's own exception helper, the others add their message after a blank line.
    ns_ORVMessageBox::exception(owner, "Eroare", zErrorText, e);
  }
  catch(const ORVException& e) {
    ns_ORVMessageBox::error(owner, "Eroare", ORVString(zErrorText) + "\n\n" + e.message);
  }
  catch(const std::exception& e) {
    ns_ORVMessageBox::error(owner, "Eroare", ORVString(zErrorText) + "\n\n" + e.what());
  }
  return false;
}
