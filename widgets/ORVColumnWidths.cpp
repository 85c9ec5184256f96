// Width table of list columns. The text form is what older versions stored in the
// settings, so keys are written with "%zx" and read as strtoul would. A damaged text
// (edited by hand, cut short) is refused whole rather than applied piece by piece, so a
// list never comes up with half of its widths taken from garbage.
#include "widgets/ORVColumnWidths.h"

#include "widgets/ORVTextHash.h"

#include <cstdio>
#include <vector>

namespace {

// One well-formed piece "key:width": at most 16 hex digits, then 1..9 decimal digits.
bool readPiece(std::string_view piece, uint64_t& key, int& width) {
  const size_t colon = piece.find(':');
  if(colon == std::string_view::npos || colon == 0 || colon > 16 || colon + 1 == piece.size()) return false;
  const std::string_view hex = piece.substr(0, colon), dec = piece.substr(colon + 1);
  if(dec.size() > 9) return false;
  uint64_t k = 0;
  for(char c : hex) {
    int digit;
    if(c >= '0' && c <= '9')
      digit = c - '0';
    else if(c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if(c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    k = k << 4 | uint64_t(digit);
  }
  int w = 0;
  for(char c : dec) {
    if(c < '0' || c > '9') return false;
    w = w * 10 + (c - '0');
  }
  key = k;
  width = w;
  return true;
}

} // namespace

uint64_t ORVColumnWidths::definitionKey(std::string_view title) {
  return ORVTextHash::hash(title);
}

uint64_t ORVColumnWidths::headerKey(std::string_view label, std::string_view tooltip) {
  std::string text;
  text.reserve(label.size() + 1 + tooltip.size());
  text.append(label).append(1, '\t').append(tooltip);
  return ORVTextHash::hash(text);
}

bool ORVColumnWidths::find(uint64_t key, int& width) const {
  const auto it = entries.find(key);
  if(it == entries.end()) return false;
  width = it->second;
  return true;
}

std::string ORVColumnWidths::format() const {
  std::string text;
  char piece[48];
  for(const auto& [key, width] : entries) {
    if(!text.empty()) text += ',';
    std::snprintf(piece, sizeof piece, "%llx:%d", static_cast<unsigned long long>(key), width);
    text += piece;
  }
  return text;
}

bool ORVColumnWidths::parse(std::string_view text) {
  std::vector<std::pair<uint64_t, int>> read;
  size_t start = 0;
  while(start < text.size()) {
    size_t end = text.find(',', start);
    if(end == std::string_view::npos) end = text.size();
    uint64_t key;
    int width;
    if(!readPiece(text.substr(start, end - start), key, width)) return false;
    read.emplace_back(key, width);
    if(end == text.size()) break;
    start = end + 1;
    if(start == text.size()) return false; // a trailing comma: the text was cut or edited
  }
  for(const auto& [key, width] : read)
    entries[key] = width;
  return true;
}
