// Line breaking and drawing of the newer engine's text boxes. Breaking is greedy, run by
// run: a run that does not fit starts a new line, blanks at the break are dropped, and a
// single run wider than the box stands alone and widens it (draw then clips to the box).

#include "printing/ORVPrnTextBlock.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFont.h"

#include <algorithm>
#include <cstring>

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

/// Number of blank bytes at the end of `text`.
int trailingBlanks(const ORVString& text) {
  int n = 0;
  while(n < text.length() && isBlank(text.text()[text.length() - 1 - n]))
    ++n;
  return n;
}

} // namespace

ORVPrnTextBlock::ORVPrnTextBlock(ORVPrnDoc *doc, const ORVPrnFont& font, double width, double innerMargin,
                                 double border)
    : width(width), innerMargin(innerMargin), border(border), m_doc(doc), m_font(&font) {}

ORVPrnTextBlock& ORVPrnTextBlock::append(const ORVString& markup) {
  text.append(markup);
  dirty = true;
  return *this;
}

void ORVPrnTextBlock::append(const char *zMarkup) {
  append(ORVString(zMarkup));
}

ORVPrnTextBlock& ORVPrnTextBlock::appendText(const ORVString& data) {
  text.appendText(data);
  dirty = true;
  return *this;
}

ORVPrnTextBlock& ORVPrnTextBlock::appendf(const char *zFormat, ...) {
  va_list ap;
  va_start(ap, zFormat);
  text.appendv(zFormat, ap);
  va_end(ap);
  dirty = true;
  return *this;
}

void ORVPrnTextBlock::addRun(Line& line, const ORVPrnRichText::Run& run, double w, double h, double a) {
  if(!line.runs.empty() && line.runs.back().bold == run.bold && line.runs.back().italic == run.italic)
    line.runs.back().text.append(run.text);
  else
    line.runs.push_back(run);
  line.width += w;
  line.height = std::max(line.height, h);
  line.ascent = std::max(line.ascent, a);
}

std::pair<double, double> ORVPrnTextBlock::layout() {
  const double available = width - innerMargin;
  lines.assign(1, Line());
  bool wrapped = false; // the last line was started by a break and has no run yet
  for(const ORVPrnRichText::Run& run : text.runs) {
    const double h = m_font->height(run.bold, run.italic), a = m_font->ascent(run.bold, run.italic);
    if(run.text.text()[0] == '\n') {
      Line fresh;
      fresh.height = h;
      fresh.ascent = a;
      lines.push_back(fresh);
      wrapped = false;
      continue;
    }
    // Blanks at a break are dropped, however many there are.
    if(wrapped && isBlank(run.text.text()[0])) continue;
    const double w = m_font->textWidth(run.text, run.bold, run.italic);
    Line& line = lines.back();
    if(line.width + w <= available) {
      addRun(line, run, w, h, a);
      wrapped = false;
      continue;
    }
    if(line.runs.empty()) {
      // A run wider than the box stands alone on the line it would start; opening a
      // further line would leave a blank one after a line break.
      if(!isBlank(run.text.text()[0])) addRun(line, run, w, h, a);
      wrapped = false;
      continue;
    }
    {
      // The blanks before the break are not part of the line's width.
      ORVPrnRichText::Run& last = line.runs.back();
      const int n = trailingBlanks(last.text);
      if(n > 0) {
        const ORVString blanks(last.text.text() + last.text.length() - n, n);
        line.width -= m_font->textWidth(blanks, last.bold, last.italic);
        last.text = ORVString(last.text, last.text.length() - n);
      }
    }
    lines.push_back(Line());
    wrapped = isBlank(run.text.text()[0]);
    if(!wrapped) addRun(lines.back(), run, w, h, a);
  }
  double widest = 0, total = 0;
  for(const Line& line : lines) {
    widest = std::max(widest, line.width);
    total += line.height;
  }
  measuredWidth = widest + 2 * innerMargin;
  measuredHeight = total + 2 * innerMargin;
  dirty = false;
  return {measuredWidth, measuredHeight};
}

double ORVPrnTextBlock::getMeasuredWidth() {
  if(dirty || lines.empty()) layout();
  return measuredWidth;
}

double ORVPrnTextBlock::getMeasuredHeight() {
  if(dirty || lines.empty()) layout();
  return measuredHeight;
}

void ORVPrnTextBlock::draw(int align, double x, double y, PageBreak pageBreak) {
  if(dirty || lines.empty()) layout();
  ORVPrnDoc& doc = *m_doc;
  doc.save();
  if(width < measuredWidth) {
    doc.rectangle(x, y, width, measuredHeight);
    doc.clip();
  }
  const double bottom = doc.height - doc.marginTop - doc.marginBottom;
  lastY = y;
  for(const Line& line : lines) {
    const double start = align == Centre  ? x + (width - line.width) * 0.5
                         : align == Right ? x + width - line.width
                                          : x + innerMargin;
    double baseline = lastY + line.ascent + innerMargin;
    if(baseline > bottom && pageBreak == PageBreak::Allowed) {
      doc.restore();
      doc.newPage();
      doc.save();
      lastY = 0;
      baseline = line.ascent;
    }
    if(!line.runs.empty()) {
      doc.moveTo(start, baseline);
      for(const ORVPrnRichText::Run& run : line.runs) {
        doc.setFont(*m_font, run.bold, run.italic);
        doc.showText(run.text);
      }
    }
    lastY += line.height;
  }
  if(border > 0) {
    doc.setLineWidth(border);
    doc.rectangle(x, y, width, measuredHeight);
    doc.stroke();
  }
  doc.restore();
}
