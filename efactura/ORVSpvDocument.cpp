// The preview is one image of every page because the view scrolls a single picture; X caps
// a pixmap at 32767 pixels, so a long invoice previews its first pages and says how many
// it left out, while printing and PDF always take the whole document.

#include "efactura/ORVSpvDocument.h"

#include "core/ORVException_old.h"
#include "db/ORVServicii.h"
#include "efactura/ORVViewEFactura.h"
#include "einvoice/ORVUblPrintForm.h"
#include "einvoice/ORVUblReader.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"

#include <cairo.h>

#include <cstring>
#include <string>

namespace {

// Points per centimetre (72 / 2.54); layOut uses it for all four margins.
constexpr double kOneCm = 28.34645669291339;
// Closes the key-data block of extractedText and each invoice line after it.
constexpr const char *kLineSeparator = "\n------------------------------\n\n";

/// Feeds a PNG held in memory to cairo.
struct PngReader {
  // Not owned: the PNG must outlive the reader, which decodePng keeps on its own stack.
  const ORVString *bytes;
  size_t at = 0;
  // Cairo asks for exactly `length` bytes each time, so a request past the end fails the whole
  // decode instead of returning fewer bytes. With 100 bytes, at 96 and length 8, 104 > 100 gives
  // CAIRO_STATUS_READ_ERROR, which decodePng turns into an exception.
  static cairo_status_t read(void *closure, unsigned char *data, unsigned int length) {
    auto *self = static_cast<PngReader *>(closure);
    const size_t size = static_cast<size_t>(self->bytes->length());
    if(self->at + length > size) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, self->bytes->text() + self->at, length);
    self->at += length;
    return CAIRO_STATUS_SUCCESS;
  }
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo signals failure with an error surface rather than null, so the status is checked; the
// location names stackPngs, its caller.
Surface decodePng(const ORVString& png) {
  PngReader reader{&png};
  Surface s(cairo_image_surface_create_from_png_stream(&PngReader::read, &reader), &cairo_surface_destroy);
  if(cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
    throw ORVException_old(cairo_status_to_string(cairo_surface_status(s.get())), "ORVSpvDocument::stackPngs()");
  // Flushed because stackPngs reads the pixel data directly.
  cairo_surface_flush(s.get());
  return s;
}

/// Cairo's premultiplied ARGB as an opaque FOX colour over white.
FX::FXColor overWhite(uint32_t argb) {
  // Premultiplied channels already hold colour times alpha, so adding 255 − alpha lays the pixel
  // over white. Half-transparent black (a = 128, channels 0) becomes 127 grey, and a = 0 gives
  // white. A channel never exceeds alpha, so the sum stays within 255.
  const unsigned a = argb >> 24;
  auto channel = [&](int shift) { return ((argb >> shift) & 0xFF) + (255 - a); };
  return FXRGB(channel(16), channel(8), channel(0));
}

void appendField(std::vector<ORVSpvDocument::Run>& out, const ORVString& label, const ORVString& value) {
  // An empty value drops its label too, so absent fields leave no "label:" line.
  if(value.length() == 0) return;
  out.push_back({label + ": ", 0});
  out.push_back({value + "\n", 1});
}

void appendPlain(std::vector<ORVSpvDocument::Run>& out, const ORVString& text) {
  out.push_back({text, 0});
}

ORVString withCurrency(const ORVString& amount, const ORVString& currency) {
  // An empty amount stays empty, so appendField drops the field instead of showing the currency
  // alone.
  return amount.length() == 0 ? amount : amount + " " + currency;
}

} // namespace

// The upload data is set after toPrnFactura, so it overrides whatever the conversion put in those
// header fields.
std::unique_ptr<ORVPrnDoc> ORVSpvDocument::layOut(const ubl::Invoice& invoice, const Upload& upload,
                                                  const ORVString& name) {
  ORVPrnFactura model;
  ubl::toPrnFactura(invoice, model);
  model.uploadIndex = upload.index;
  model.uploadDate = upload.date;
  // Only HH:MM is printed; a time such as "14:05:33" becomes "14:05".
  model.uploadTime = upload.time.left(5);
  auto doc = std::make_unique<ORVPrnDoc>(0, name, kOneCm, kOneCm, kOneCm, kOneCm);
  ORVPrnFactura::drawEFactura(*doc, model, ORVStringMap());
  return doc;
}

ORVSpvDocument::Stack ORVSpvDocument::renderStack(const ORVPrnDoc& doc, double scale, int maxHeight) {
  std::vector<ORVString> pngs;
  // Every page is rendered, even those the stack will leave out.
  doc.renderPng(pngs, scale);
  return stackPngs(pngs, maxHeight);
}

ORVSpvDocument::Stack ORVSpvDocument::stackPngs(const std::vector<ORVString>& pngs, int maxHeight) {
  Stack stack;
  stack.totalPages = static_cast<int>(pngs.size());
  std::vector<Surface> pages;
  for(const ORVString& png : pngs) {
    Surface page = decodePng(png);
    const int h = cairo_image_surface_get_height(page.get());
    // The first page is always taken; a later one only when it fits whole. Pages of 14000 pixels
    // against 32767 give 14000, then 28000; the third would reach 42000, so two are shown. Pages
    // after the cut are never decoded.
    if(!pages.empty() && stack.height + h > maxHeight) break;
    stack.height += h;
    stack.width = std::max(stack.width, cairo_image_surface_get_width(page.get()));
    pages.push_back(std::move(page));
  }
  stack.shownPages = static_cast<int>(pages.size());
  // Only a first page taller than maxHeight is clamped here; its extra rows are cut below.
  stack.height = std::min(stack.height, maxHeight);
  // White background, so pages narrower than the widest leave white to their right.
  stack.pixels.assign(static_cast<size_t>(stack.width) * static_cast<size_t>(stack.height), FXRGB(255, 255, 255));
  int top = 0;
  for(const Surface& page : pages) {
    const int w = cairo_image_surface_get_width(page.get());
    // Clipped to the rows left, which matters only for the clamped first page.
    const int h = std::min(cairo_image_surface_get_height(page.get()), stack.height - top);
    const int stride = cairo_image_surface_get_stride(page.get());
    const unsigned char *data = cairo_image_surface_get_data(page.get());
    for(int y = 0; y < h; ++y) {
      // Rows are addressed by cairo's stride, which may exceed the width times 4.
      const auto *row = reinterpret_cast<const uint32_t *>(data + static_cast<size_t>(y) * stride);
      FX::FXColor *out = &stack.pixels[static_cast<size_t>(top + y) * stack.width];
      for(int x = 0; x < w; ++x)
        out[x] = overWhite(row[x]);
    }
    top += h;
  }
  return stack;
}

ORVString ORVSpvDocument::pagesNote(const Stack& stack) {
  // Also empty for a stack of no pages, where 0 >= 0.
  if(stack.shownPages >= stack.totalPages) return ORVString();
  return ORVString::formatted("%d din %d pagini", stack.shownPages, stack.totalPages);
}

ORVString ORVSpvDocument::errorsText(const std::vector<ORVString>& errors, const ORVString& uploadIndex) {
  // Placed only between errors, never before the first.
  const ORVString separator = "\n" + ORVString(std::string(100, '-')) + "\n";
  ORVString text = "\n\nIndex de încărcare: " + uploadIndex + "\n\nDescriere erori eFactură:\n\n";
  for(size_t i = 0; i < errors.size(); ++i) {
    if(i > 0) text = text + separator;
    text = text + errors[i];
  }
  return text;
}

ORVString ORVSpvDocument::buyerMessageText(const ORVEFacturaBuyerMessage& message, const ORVString& uploadIndex,
                                           const ORVString& typeCode) {
  // Any code other than "MP", including "MT", gets the sent wording.
  const bool received = typeCode == "MP";
  ORVString text = "\n\nIndex de încărcare: " + uploadIndex + "\n\n" +
                   "Ref. index încărcare eFactură: " + message.uploadIndex + "\n";
  text = text + (received ? "Mesaj primit de la cumpărător:" : "Mesaj trimis către cumpărător:");
  text = text + " " + message.message;
  if(received)
    text = text +
           "\n\nExplicație: Acest mesaj l-ați recepționat de la clientul dumneavoastră referitor la factura "
           "încărcată cu indexul " +
           message.uploadIndex + ".\nDacă doriți să răspundeți la mesaj, vă rugăm să folosiți platforma SPV.";
  else
    text = text +
           "\n\nExplicație: Acest mesaj l-ați expediat către furnizorul dumneavoastră referitor la factura "
           "încărcată cu indexul " +
           message.uploadIndex;
  return text;
}

ORVString ORVSpvDocument::unreadableText(bool errorList, const ORVString& where, const ORVString& message) {
  // `where` and `message` are the location and text of the exception that stopped the reading.
  return ORVString(errorList ? "Nu s-a putut procesa documentul XML cu erori primit de la ANAF.\n"
                             : "Nu s-a putut procesa documentul XML cu mesajul primit de la ANAF.\n") +
         "Vă rugăm să transmiteți o captură de ecran cu eroarea de mai jos la " + ORVServicii::supportAddress() +
         "\n\n" + where + ": " + message;
}

std::vector<ORVSpvDocument::Run> ORVSpvDocument::extractedText(const ubl::Invoice& invoice) {
  ORVPrnFactura m;
  ubl::toPrnFactura(invoice, m);
  std::vector<Run> out;
  appendField(out, "Nr. factură", m.number);
  // The date is converted only when present; otherwise appendField drops the field.
  appendField(out, "Data factură", m.date.length() > 0 ? m.date.toDisplayDate('-') : ORVString());
  appendPlain(out, "\n");
  appendField(out, "Valoare fără TVA", withCurrency(m.totals.value, m.totals.currency));
  appendField(out, "Valoare TVA", withCurrency(m.totals.vat, m.totals.currency));
  appendField(out, "Valoare factură", withCurrency(m.totals.total, m.totals.currency));
  appendPlain(out, "\n");
  appendField(out, "Emitent", m.sellerName);
  appendField(out, "CIF", m.sellerFiscalCode);
  appendField(out, "Nr. Reg. Com.", m.sellerRegCom);
  appendPlain(out, "\n");
  // The print model keeps the bare registration name here; the label is ours.
  appendField(out, "Cumpărător", m.buyerHeading.value);
  appendField(out, "CIF", m.buyerFiscalCode);
  appendField(out, "Nr. Reg. Com.", m.buyerRegCom);
  appendPlain(out, kLineSeparator);
  // Invoice lines are numbered from 1.
  int n = 0;
  for(const ORVModelProdus& line : m.lines) {
    appendPlain(out, ORVString::formatted("%d. ", ++n) + line.den + "\n\n" + "     UM: " + line.um + "\n" +
                         "     Cantitate: " + line.qty + "\n" + "     Preț unitar: " + line.pret_fara_tva + "\n" +
                         "     Valoare (fără TVA): " + line.val_fara_tva + "\n" + "     Cota TVA: " + line.cota_tva +
                         "\n" + "     Valoare TVA: " + line.val_tva + "\n" + kLineSeparator);
  }
  return out;
}

ORVString ORVSpvDocument::exportFileName(const std::vector<ORVString>& extra, const char *extension) {
  using V = ORVViewEFactura;
  // `extra` must hold every ORVViewEFactura index used here. The extension is part of the name
  // before toFileName.
  const ORVString name =
      (extra[V::kUploadIndex] + " - " + extra[V::kIssuerName] + " - " + extra[V::kBuyerName] + " - " +
       extra[V::kInvoiceNumber] + " - " + extra[V::kInvoiceDate] + " - " + extra[V::kValueText] + extension)
          .toFileName();
  // Lengths are in bytes.
  if(static_cast<size_t>(name.length()) <= kMaxFileName) return name;
  // toFileName leaves ASCII only, so any byte is a place to cut.
  const int keep = static_cast<int>(kMaxFileName - std::strlen(extension));
  return name.left(keep) + extension;
}

int ORVSpvDocument::unviewedInvoices(const std::vector<std::vector<ORVString>>& extras) {
  int count = 0;
  for(const std::vector<ORVString>& extra : extras) {
    const ORVString& type = extra[ORVViewEFactura::kTypeCode];
    // An invoice row without a number counts as never opened; other message types are ignored.
    if((type == "T" || type == "P") && extra[ORVViewEFactura::kInvoiceNumber].length() == 0) ++count;
  }
  return count;
}

ORVString ORVSpvDocument::unviewedText(int count) {
  // One invoice gets the singular wording; any other count is written as a number.
  return ORVString("Nu s-a putut efectua exportul fișierelor.\n\nMotiv: În selecția dvs există ") +
         (count == 1 ? ORVString("o factură nevizualizată.")
                     : ORVString::formatted("%d facturi nevizualizate.", count)) +
         "\n\nRezolvare: Pentru a fi posibil exportul este necesară vizualizarea tututor facturilor din selecția "
         "curentă.";
}
