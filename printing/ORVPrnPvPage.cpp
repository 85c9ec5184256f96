// Every value on the report is data: it goes into the blocks literally, between the bold
// markers of the layout's own labels.

#include "printing/ORVPrnPvPage.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFont.h"
#include "printing/ORVPrnTextBlock.h"

#include <string>

namespace {

// Points per millimetre, as the dialog uses: 72 divided by 25.4.
constexpr double kMm = 72.0 / 25.4;

/// Appends "[" + value + "]": the value in bold, printed as written.
ORVPrnTextBlock& bold(ORVPrnTextBlock& block, const ORVString& value) {
  // The brackets go in through append, so they act as bold markers; the value goes in through
  // appendText, so any brackets inside it print literally.
  return block.append(ORVString("[")).appendText(value).append(ORVString("]"));
}

/// ", cu seria [serial]", nothing when the serial is empty.
void serial(ORVPrnTextBlock& block, const ORVString& value) {
  // An empty serial adds nothing, so the sentence reads on without ", cu seria".
  if(value.length() == 0) return;
  block.append(ORVString(", cu seria "));
  bold(block, value);
}

} // namespace

// The indices follow the dialog's family list; any other index falls back to Arial.
const char *ORVPrnPvPage::familyName(int index) {
  switch(index) {
    case 1:
      return "Courier New";
    case 2:
      return "Times New Roman";
    default:
      return "Arial";
  }
}

void ORVPrnPvPage::draw(ORVPrnDoc& doc) const {
  using TB = ORVPrnTextBlock;
  const bool pvc = kind == Pvc;
  // Example: size index 1 gives a 12-point body, with a 13-point title on a P.V.C. and a 14-point
  // title on a P.V.I.
  ORVPrnFont large(&doc, familyName(family), (pvc ? 12 : 13) + size);
  ORVPrnFont font(&doc, familyName(family), 11 + size);
  // Usable width between the side margins. Every x below is measured from the left margin.
  const double W = doc.width - doc.marginLeft - doc.marginRight;
  const double lhA = large.height();

  // The provider block fills the left half at the top; its height alone sets where the title
  // starts.
  TB provider(&doc, font, W / 2);
  bold(provider, firm).append(ORVString("\n")).appendText(firmAddress).append(ORVString("\nCIF: "));
  bold(provider, firmCif).append(ORVString("\nNr.Reg.Com: "));
  bold(provider, firmRegCom);
  provider.draw(TB::Left, 0, 0);
  const double hP = provider.getMeasuredHeight();

  TB contactBlock(&doc, font, W / 2);
  bold(contactBlock.append(ORVString("Contact: ")), contact);
  if(phone.length() > 0) bold(contactBlock.append(ORVString("\nTelefon: ")), phone);
  if(email.length() > 0) bold(contactBlock.append(ORVString("\nEmail: ")), email);
  if(website.length() > 0) bold(contactBlock.append(ORVString("\nWebsite: ")), website);
  // The contact block is right-aligned in the right half, at the same top as the provider block.
  contactBlock.draw(TB::Right, W / 2, 0);

  // The title takes 1/1.2 of the width, centred; for example, with W = 500 the title is about
  // 416.7 wide and starts at about 41.7.
  const double titleW = W / 1.2, titleX = (W - titleW) / 2;
  TB title(&doc, large, titleW);
  title.append(pvc ? "[PROCES-VERBAL DE CONSTATARE A DEFECŢIUNILOR ÎN TERMENUL DE GARANŢIE]"
                   : "[Proces-verbal  de  înlocuire]");
  // The title starts three title-line heights below the provider block.
  double y = 3 * lhA + hP;
  title.draw(TB::Centre, titleX, y);
  y += title.getMeasuredHeight();

  TB numberBlock(&doc, font, titleW);
  bold(numberBlock.append(ORVString("\n\nNumăr: ")), number).append(ORVString("\nData: "));
  bold(numberBlock, date);
  numberBlock.draw(TB::Centre, titleX, y);
  y += 3 * lhA + numberBlock.getMeasuredHeight();

  TB text(&doc, font, W);
  bold(text.append(ORVString("Încheiat astăzi, ")), date).append(ORVString(", între "));
  bold(text, customerContact).append(ORVString(", reprezentantul unităţii beneficiare "));
  bold(text, customer).append(ORVString(" şi "));
  bold(text, contact).append(ORVString(", reprezentantul unităţii prestatoare "));
  bold(text, firm);
  if(pvc) {
    text.append(ORVString(", privind constatarea defecţiunilor în termen de garanţie apărute la produsul "));
    bold(text, product);
    serial(text, productSerial);
    text.append(ORVString("."));
  }
  else
    text.append(ORVString(", privind înlocuirea produsului specificat mai jos: "));
  text.draw(TB::Left, 0, y);
  // A P.V.C. gets two title-line heights after this paragraph, a P.V.I. one, because its product
  // list follows.
  y += text.getMeasuredHeight() + (pvc ? 2 : 1) * lhA;

  if(!pvc) {
    // Only a P.V.I. lists the replaced and the replacing product, each with its serial when one is
    // stored.
    TB products(&doc, font, W);
    bold(products.append(ORVString("• Produs înlocuit: ")), product);
    serial(products, productSerial);
    bold(products.append(ORVString("\n• Produs înlocuitor: ")), product2);
    serial(products, product2Serial);
    products.draw(TB::Left, 0, y);
    y += products.getMeasuredHeight() + 6 * kMm;
  }

  for(const Box& box : boxes) {
    // A box with empty text is skipped entirely, label included, and adds no space.
    if(box.text.length() == 0) continue;
    TB label(&doc, font, W);
    label.append(box.zLabel);
    label.draw(TB::Left, 0, y);
    // The body's fourth argument is 3 mm, and the frame is drawn at the body's own top and
    // measured height.
    TB body(&doc, font, W, 3 * kMm);
    body.appendText(box.text);
    const double top = y + label.getMeasuredHeight() + 2 * kMm;
    body.draw(TB::Left, 0, top);
    doc.drawRect(0, top, W, body.getMeasuredHeight());
    // The reason for a replacement sits closer to the remarks under it.
    const bool close = !pvc && std::string(box.zLabel) == "Motivul înlocuirii:";
    y = top + body.getMeasuredHeight() + (close ? 1 : 2) * lhA;
  }

  TB closing(&doc, font, W);
  closing.append("Încheiat în două exemplare, cu următoarea destinaţie: un exemplar rămâne în evidenţele "
                 "prestatorului, pe cel de-al doilea îl primeşte beneficiarul.");
  closing.draw(TB::Left, 0, y);
  y += closing.getMeasuredHeight() + 2 * kMm;

  // The two signature blocks share one y, each centred in its half of the width: provider on the
  // left, customer on the right.
  TB signProvider(&doc, font, W / 2, 10 * kMm);
  bold(signProvider.append(ORVString("Reprezentantul unităţii prestatoare\n(semnătura)\n")), contact);
  signProvider.draw(TB::Centre, 0, y);
  TB signCustomer(&doc, font, W / 2, 10 * kMm);
  bold(signCustomer.append(ORVString("Reprezentantul unităţii beneficiare\n(semnătura)\n")), customerContact);
  signCustomer.draw(TB::Centre, W / 2, y);
}
