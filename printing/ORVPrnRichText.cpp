// Runs of styled text for the text block. A word is one run; blanks, tabs and line breaks
// are runs of their own, and a run also ends after ", - : ;", so that the line breaker may
// cut there. Bytes of UTF-8 sequences are never special.

#include "printing/ORVPrnRichText.h"

ORVPrnRichText::ORVPrnRichText(const ORVPrnRichText& other)
    : bold(other.bold), italic(other.italic), runs(other.runs), m_current(-1) {}

ORVPrnRichText& ORVPrnRichText::operator=(const ORVPrnRichText& other) {
  bold = other.bold;
  italic = other.italic;
  runs = other.runs;
  m_current = -1;
  return *this;
}

void ORVPrnRichText::append(const ORVString& markup) {
  parse(markup.text(), markup.length(), Markup::Read);
}

void ORVPrnRichText::appendText(const ORVString& text) {
  parse(text.text(), text.length(), Markup::Ignore);
}

void ORVPrnRichText::appendf(const char *zFormat, ...) {
  va_list ap;
  va_start(ap, zFormat);
  appendv(zFormat, ap);
  va_end(ap);
}

void ORVPrnRichText::appendv(const char *zFormat, va_list ap) {
  ORVString markup;
  markup.vformat(zFormat, ap);
  append(markup);
}

void ORVPrnRichText::parse(const char *p, int n, Markup markup) {
  for(int i = 0; i < n; ++i) {
    const char c = p[i];
    if(markup == Markup::Read && (c == '[' || c == ']' || c == '{' || c == '}')) {
      if(c == '[' || c == ']')
        bold = c == '[';
      else
        italic = c == '{';
      m_current = -1;
    }
    else if(c == '\t')
      addBreakRun("    ");
    else if(c == '\n' || (c == '^' && markup == Markup::Read))
      addBreakRun("\n");
    else if(c == ' ')
      addBreakRun(" ");
    else
      addByte(c);
  }
}

void ORVPrnRichText::addBreakRun(const char *zText) {
  runs.push_back(Run{bold, italic, ORVString(zText)});
  m_current = -1;
}

void ORVPrnRichText::addByte(char c) {
  if(m_current < 0) {
    runs.push_back(Run{bold, italic, ORVString()});
    m_current = static_cast<int>(runs.size()) - 1;
  }
  runs[static_cast<size_t>(m_current)].text.appendRaw(&c, 1);
  // A line may break after these; the character stays at the end of its run.
  if(c == ',' || c == '-' || c == ':' || c == ';') m_current = -1;
}
