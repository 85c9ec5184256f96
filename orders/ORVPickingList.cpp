// The shop's texts reach a printer that takes commands inline: every C0 control byte and
// DEL is dropped from them first, so a name cannot cut the paper or change the printer's
// mode; only the list's own command bytes are sent as commands.
#include "orders/ORVPickingList.h"

#include "core/ORVException_old.h"
#include "db/ORVServicii.h"
#include "orders/ORVAwbLabel.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kWrapWidth = 40;

std::string clean(const ORVString& text) {
  std::string out;
  for(char c : text.toStdString())
    if((unsigned char)c >= 0x20 && c != 0x7F) out.push_back(c);
  return out;
}

std::string ascii(const ORVString& text) {
  return clean(ORVString(clean(text)).toAscii(ORVString::Romanian::Replace));
}

// The name's words (cut at every space, empty ones kept) in lines shorter than 40,
// continued lines indented by 10 spaces; a single word is never cut.
std::string wrapped(const std::string& name) {
  std::string out;
  bool written = false;
  size_t lineLength = 0;
  for(size_t b = 0;;) {
    size_t e = name.find(' ', b);
    std::string word = name.substr(b, e == std::string::npos ? std::string::npos : e - b);
    if(written) {
      if(lineLength + 1 + word.size() < kWrapWidth) {
        out += ' ';
        lineLength += 1;
      }
      else {
        out += "\n          ";
        lineLength = 0;
      }
    }
    out += word;
    lineLength += word.size();
    written = written || !word.empty();
    if(e == std::string::npos) break;
    b = e + 1;
  }
  return out;
}

} // namespace

ORVPickingList ORVPickingList::fromOrder(ORVModelComanda::Comanda& order) {
  ORVPickingList p;
  p.nr = order.nr.get();
  p.data = order.data.get();
  p.ora = order.ora.get();
  p.persContact = order.exped_pers_contact.get();
  p.localitate = order.exped_localitate.get();
  p.judet = order.exped_judet.get();
  p.telefon = order.exped_telefon.get();
  const int n = order.produse.list ? order.produse.count() : 0;
  for(int i = 0; i < n; i++) {
    const ORVListIface::Item& item = order.produse.item(i);
    auto column = [&](size_t k) { return k < item.columns.size() ? item.columns[k] : ORVString(); };
    auto extra = [&](size_t k) { return k < item.extra.size() ? item.extra[k] : ORVString(); };
    p.lines.push_back({column(0), column(1), column(2), column(3), extra(0), extra(1), extra(2)});
  }
  return p;
}

ORVString ORVPickingList::bytes() const {
  const std::string rule = "\n" + std::string(48, '-') + "\n";
  std::string out = "\x1B\x40\x1B\x21\x31";
  out += "Comanda nr. " + clean(nr) + "\n\x1B\x21" + std::string(1, '\0');
  out += clean(ORVString(clean(data)).toDisplayDate('/')) + " " + clean(ora) + "\n\n";
  out += ascii(persContact) + "\n";
  out += ascii(localitate);
  if(ascii(judet) != ascii(localitate)) out += ", " + ascii(judet);
  out += "\n" + ascii(telefon) + "\n" + rule;
  int k = 0;
  for(const Line& line : lines) {
    if(line.sku.length() == 0) continue;
    char number[16];
    std::snprintf(number, sizeof number, "% 2d. ", ++k);
    out += "\n" + std::string(number);
    out += "\x1B\x45\x01\x1B\x20\x02" + ascii(line.sku) + " \x1B\x20" + std::string(1, '\0') + "\x1B\x45" +
           std::string(1, '\0');
    out += wrapped(ascii(line.den)) + "\n";
    out += "    Brand: " + ascii(line.brand) + "\n";
    out += "    Cod producator: " + ascii(line.codp) + "\n";
    out += "    Cantitate: " + ascii(line.cant) + " " + ascii(line.um) + "\n";
    out += "    Locatie: " + ascii(line.locatie) + "\n";
  }
  out += rule + "\x1D\x56\x42\x64";
  ORVString result; // raw: the commands hold NUL bytes
  result.appendRaw(out.data(), (int)out.size());
  return result;
}

bool ORVPickingList::print() const {
  try {
    ORVString address = ORVServicii::read(kPrinter);
    if(address.length() == 0)
      throw ORVException_old("Imprimanta listei de colectare nu este setată. " + ORVServicii::whereToSet(kPrinter),
                             ORVString("ORVPickingList::print()"));
    ORVAwbLabel::sendRaw(address, bytes());
    return true;
  }
  catch(const ORVException_old& e) {
    ORVAwbLabel::reportError(ORVAwbLabel::connectionErrorText(e));
    return false;
  }
}
