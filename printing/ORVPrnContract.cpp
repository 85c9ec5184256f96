// The template is the user's own text and keeps its markup; the values replacing its
// placeholders are data and enter the text block literally, in bold, so that a name with
// "[" or "$benef_den" in it prints as it is written.

#include "printing/ORVPrnContract.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFont.h"
#include "printing/ORVPrnImage.h"
#include "printing/ORVPrnTextBlock.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kCm = 72.0 / 2.54;

/// A piece of the filled-in template: the template's markup or a field's value.
struct Piece {
  bool value;
  std::string text;
};

using Field = ORVString ORVPrnContract::*;

struct Placeholder {
  const char *zName;
  Field field;
};

// Replaced in this order: "$prest_den" comes first, so "$prest_denumire" loses its start.
const Placeholder kPlaceholders[] = {
    {"$prest_den", &ORVPrnContract::prest_den},
    {"$prest_sediu", &ORVPrnContract::prest_sediu},
    {"$prest_cif", &ORVPrnContract::prest_cif},
    {"$prest_regcom", &ORVPrnContract::prest_regcom},
    {"$prest_iban", &ORVPrnContract::prest_iban},
    {"$prest_banca", &ORVPrnContract::prest_banca},
    {"$prest_reprezentant", &ORVPrnContract::prest_reprezentant},
    {"$benef_den", &ORVPrnContract::benef_den},
    {"$benef_sediu", &ORVPrnContract::benef_sediu},
    {"$benef_cif", &ORVPrnContract::benef_cif},
    {"$benef_regcom", &ORVPrnContract::benef_regcom},
    {"$benef_iban", &ORVPrnContract::benef_iban},
    {"$benef_banca", &ORVPrnContract::benef_banca},
    {"$benef_reprezentant", &ORVPrnContract::benef_reprezentant},
    {"$obiect_contract", &ORVPrnContract::obiect_contract},
    {"$durata_contract", &ORVPrnContract::durata_contract},
    {"$valoare_contract", &ORVPrnContract::valoare_contract},
    {"$termen_plata", &ORVPrnContract::termen_plata},
    {"$data_contract", &ORVPrnContract::data_contract},
};

/// Splits every template piece at the placeholder, putting the value between the parts.
void replace(std::vector<Piece>& pieces, const char *zName, const std::string& value) {
  const size_t n = std::strlen(zName);
  std::vector<Piece> out;
  for(Piece& p : pieces) {
    if(p.value) {
      out.push_back(std::move(p));
      continue;
    }
    size_t from = 0, at;
    while((at = p.text.find(zName, from)) != std::string::npos) {
      out.push_back({false, p.text.substr(from, at - from)});
      out.push_back({true, value});
      from = at + n;
    }
    out.push_back({false, p.text.substr(from)});
  }
  pieces = std::move(out);
}

std::vector<Piece> fill(const ORVPrnContract& c) {
  std::vector<Piece> pieces{{false, c.sablon.text()}};
  for(const Placeholder& ph : kPlaceholders) {
    const ORVString& v = c.*ph.field;
    replace(pieces, ph.zName, v.length() > 0 ? std::string(v.text()) : std::string(ORVPrnContract::kBlank));
  }
  return pieces;
}

/// A signature block: the bold role, the firm and its representative.
double signature(ORVPrnDoc& doc, const ORVPrnFont& font, double width, double x, double y, const char *zRole,
                 const ORVString& name, const ORVString& person) {
  ORVPrnTextBlock block(&doc, font, width);
  block.append(zRole);
  block.appendText(name).append(ORVString("\n")).appendText(person);
  block.draw(ORVPrnTextBlock::Centre, x, y);
  return block.lastY;
}

/// The stamp fitted into its box, centred, proportions kept.
void stamp(ORVPrnDoc& doc, const ORVPrnContract& c, double boxW, double y) {
  ORVPrnImage image(&doc, c.stampila);
  const double boxH = 3 * kCm;
  if(image.width() <= 0 || image.height() <= 0) return;
  const double scale = std::min(boxW / image.width(), boxH / image.height());
  const double w = image.width() * scale, h = image.height() * scale;
  doc.drawImage(image, false, c.stampila_x + (boxW - w) / 2, y + (boxH - h) / 2, w, h);
}

} // namespace

void ORVPrnContract::render(ORVPrnDoc& doc, const ORVPrnContract& c) {
  const double W = doc.width - doc.marginLeft - doc.marginRight;
  ORVPrnFont titleFont(&doc, "Liberation Serif", 14);
  ORVPrnFont font(&doc, "Liberation Serif", 12);

  ORVPrnTextBlock title(&doc, titleFont, W);
  title.append(ORVString("["))
      .appendText(c.titlu)
      .append(ORVString("\nNr. "))
      .appendText(c.nr)
      .append(ORVString(" / "));
  title.appendText(c.data_contract).append(ORVString("]"));
  title.draw(ORVPrnTextBlock::Centre, 0, 0);

  ORVPrnTextBlock body(&doc, font, W);
  for(const Piece& p : fill(c)) {
    if(!p.value)
      body.append(ORVString(p.text.c_str()));
    else
      body.append(ORVString("[")).appendText(ORVString(p.text.c_str())).append(ORVString("]"));
  }
  body.draw(ORVPrnTextBlock::Left, 0, title.getMeasuredHeight() + 2 * kCm);

  const double y1 = body.lastY + 0.5 * kCm;
  const double yProvider = signature(doc, font, W / 2, 0, y1, "[[PRESTATOR]],\n\n", c.prest_den, c.prest_reprezentant);
  signature(doc, font, W / 2, W / 2, y1, "[[BENEFICIAR]],\n\n", c.benef_den, c.benef_reprezentant);
  if(c.stampila.length() > 0) stamp(doc, c, W / 2, yProvider + 0.5 * kCm);
}
