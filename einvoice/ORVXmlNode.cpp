// Text form of the writer's element tree: 4 blanks per level, LF line ends, leaves on one
// line, empty elements left out unless kept. Escaping comes before trimming, so a line break
// inside a text survives as "&#10;" while blanks at both ends go. C0 control characters other
// than TAB, LF and CR are not allowed anywhere in an XML 1.0 document: they are dropped here,
// the one place every text passes through.

#include "einvoice/ORVXmlNode.h"

#include "core/ORVTextUtils.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

/// The byte length of the UTF-8 character at s when it is one that XML 1.0 allows, else 0:
/// malformed and overlong sequences, UTF-16 surrogates, U+FFFE and U+FFFF are not characters
/// of an XML document and are dropped one byte at a time.
size_t xmlCharLength(const unsigned char *s, size_t available) {
  uint32_t cp;
  size_t n;
  if(s[0] >= 0xC2 && s[0] <= 0xDF) {
    n = 2;
    cp = s[0] & 0x1F;
  }
  else if(s[0] >= 0xE0 && s[0] <= 0xEF) {
    n = 3;
    cp = s[0] & 0x0F;
  }
  else if(s[0] >= 0xF0 && s[0] <= 0xF4) {
    n = 4;
    cp = s[0] & 0x07;
  }
  else
    return 0;
  if(available < n) return 0;
  for(size_t i = 1; i < n; ++i) {
    if((s[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  if((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return 0;
  return n;
}

} // namespace

ORVXmlNode::ORVXmlNode(ORVString name, ORVString attributes, ORVString text)
    : name(std::move(name)), attributes(std::move(attributes)), text(std::move(text)) {}

ORVXmlNode::ORVXmlNode(const ORVString& name, double amount) : name(name) {
  char aBuf[64];
  std::snprintf(aBuf, sizeof(aBuf), "%0.*f", decimalPrecision, amount);
  text = aBuf;
}

ORVXmlNode::ORVXmlNode(const ORVString& name, int value) : name(name) {
  text.setNum(value);
}

ORVXmlNode& ORVXmlNode::append(const ORVXmlNode& child) {
  children.push_back(child);
  return *this;
}

ORVXmlNode& ORVXmlNode::append(ORVXmlNode&& child) {
  children.push_back(std::move(child));
  return *this;
}

ORVString ORVXmlNode::withoutForbidden(const ORVString& text) {
  const unsigned char *z = reinterpret_cast<const unsigned char *>(text.text());
  const size_t n = static_cast<size_t>(text.length());
  std::string out;
  out.reserve(n);
  for(size_t i = 0; i < n;) {
    if(z[i] < 0x80) {
      if(z[i] >= 0x20 || z[i] == '\t' || z[i] == '\n' || z[i] == '\r') out += static_cast<char>(z[i]);
      ++i;
      continue;
    }
    const size_t l = xmlCharLength(z + i, n - i);
    if(l > 0) out.append(reinterpret_cast<const char *>(z + i), l);
    i += l > 0 ? l : 1;
  }
  return ORVString(out);
}

void ORVXmlNode::appendContent(std::string& out, const ORVString& text) {
  const char *z = text.text();
  const char *zEnd = z + text.length();
  // Leading and trailing ASCII white space that stays white space after escaping: LF and CR
  // become entities, so only blank, TAB, VT and FF count; VT and FF are dropped anyway.
  auto isTrimmed = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  auto isDropped = [](unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; };
  while(z < zEnd && (isTrimmed(*z) || isDropped(*z)))
    ++z;
  while(zEnd > z && (isTrimmed(zEnd[-1]) || isDropped(zEnd[-1])))
    --zEnd;
  for(; z < zEnd; ++z) {
    const unsigned char c = *z;
    switch(c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        if(c >= 0x80) {
          const size_t n = xmlCharLength(reinterpret_cast<const unsigned char *>(z), zEnd - z);
          if(n > 0) {
            out.append(z, n);
            z += n - 1;
          }
        }
        else if(!isDropped(c))
          out += static_cast<char>(c);
    }
  }
}

bool ORVXmlNode::writeTo(std::string& out, int depth) const {
  if(skip) return false;
  const size_t start = out.size();
  out.append(static_cast<size_t>(depth) * 4, ' ');
  out += '<';
  out.append(name.text(), name.length());
  if(attributes.length() > 0) {
    out += ' ';
    out.append(attributes.text(), attributes.length());
  }
  const size_t tagEnd = out.size();
  if(!children.empty()) {
    out += ">\n";
    bool any = false;
    for(const ORVXmlNode& child : children)
      any |= child.writeTo(out, depth + 1);
    if(any) {
      out.append(static_cast<size_t>(depth) * 4, ' ');
      out += "</";
      out.append(name.text(), name.length());
      out += ">\n";
      return true;
    }
  }
  else {
    out += '>';
    const size_t contentStart = out.size();
    appendContent(out, text);
    if(out.size() > contentStart) {
      out += "</";
      out.append(name.text(), name.length());
      out += ">\n";
      return true;
    }
  }
  // No content: the short form when kept, else nothing at all.
  if(!keepEmpty) {
    out.resize(start);
    return false;
  }
  out.resize(tagEnd);
  out += "/>\n";
  return true;
}

ORVString ORVXmlNode::toString(int depth) const {
  std::string out;
  writeTo(out, depth);
  return ORVString(out);
}
