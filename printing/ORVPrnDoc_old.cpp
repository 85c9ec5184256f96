// The older print engine (skeleton: the interface is fixed, the drawing follows).
#include "printing/ORVPrnDoc_old.h"

#include "core/ORVException_old.h"

namespace {
[[noreturn]] void notYet(const char *zWhere) {
  throw ORVException_old("not yet", zWhere);
}
} // namespace

struct ORVPrnDoc_old::Output {};

ORVPrnFont_old::ORVPrnFont_old(ORVPrnDoc_old *doc, const ORVString& family, bool bold, bool italic, double size)
    : doc(doc), family(family), size(size), bold(bold), italic(italic) {
  doc->addToResources(this);
}
ORVPrnFont_old::~ORVPrnFont_old() {}
void ORVPrnFont_old::create() {
  notYet("ORVPrnFont_old::create()");
}

ORVPrnImage_old::ORVPrnImage_old(ORVPrnDoc_old *doc, const unsigned char *pngData, int byteCount)
    : doc(doc), pngData(pngData), byteCount(byteCount) {
  doc->addToResources(this);
}
ORVPrnImage_old::~ORVPrnImage_old() {}
void ORVPrnImage_old::create() {
  notYet("ORVPrnImage_old::create()");
}

ORVPrnDoc_old::ORVPrnDoc_old() {}
ORVPrnDoc_old::~ORVPrnDoc_old() {}
void ORVPrnDoc_old::onNewPage() {}
void ORVPrnDoc_old::addToResources(ORVPrnFont_old *) {
  notYet("ORVPrnDoc_old::addToResources(ORVPrnFont_old)");
}
void ORVPrnDoc_old::addToResources(ORVPrnImage_old *) {
  notYet("ORVPrnDoc_old::addToResources(ORVPrnImage_old)");
}
void ORVPrnDoc_old::create(const ORVString&, const ORVString&, bool) {
  notYet("ORVPrnDoc_old::create()");
}
void ORVPrnDoc_old::startDoc() {
  notYet("ORVPrnDoc_old::startDoc()");
}
void ORVPrnDoc_old::newPage() {
  notYet("ORVPrnDoc_old::newPage()");
}
void ORVPrnDoc_old::endPage() {
  notYet("ORVPrnDoc_old::endPage()");
}
void ORVPrnDoc_old::endDoc() {
  notYet("ORVPrnDoc_old::endDoc()");
}
double ORVPrnDoc_old::getPageWidth() const {
  notYet("ORVPrnDoc_old::getPageWidth()");
}
double ORVPrnDoc_old::getPageHeight() const {
  notYet("ORVPrnDoc_old::getPageHeight()");
}
void ORVPrnDoc_old::getPageSize(double&, double&) const {
  notYet("ORVPrnDoc_old::getPageSize()");
}
void ORVPrnDoc_old::getPos(double& x, double& y) const {
  x = posX;
  y = posY;
}
void ORVPrnDoc_old::saveCtx() {
  notYet("ORVPrnDoc_old::saveCtx()");
}
void ORVPrnDoc_old::restoreCtx() {
  notYet("ORVPrnDoc_old::restoreCtx()");
}
void ORVPrnDoc_old::setFont(ORVPrnFont_old *) {
  notYet("ORVPrnDoc_old::setFont()");
}
void ORVPrnDoc_old::setLineWidth(double) {
  notYet("ORVPrnDoc_old::setLineWidth()");
}
void ORVPrnDoc_old::setColor(int, int, int) {
  notYet("ORVPrnDoc_old::setColor()");
}
void ORVPrnDoc_old::moveTo(double x, double y) {
  posX = marginLeft + x;
  posY = marginTop + y;
}
double ORVPrnDoc_old::getFontHeight() {
  notYet("ORVPrnDoc_old::getFontHeight()");
}
double ORVPrnDoc_old::getStringWidth(const ORVString&) {
  notYet("ORVPrnDoc_old::getStringWidth()");
}
void ORVPrnDoc_old::drawText(const ORVString&, double, double) {
  notYet("ORVPrnDoc_old::drawText()");
}
void ORVPrnDoc_old::drawString(const ORVString&) {
  notYet("ORVPrnDoc_old::drawString()");
}
void ORVPrnDoc_old::drawTextf(const char *, ...) {
  notYet("ORVPrnDoc_old::drawTextf()");
}
double ORVPrnDoc_old::wrapText(const ORVString&, ORVString&, double) {
  notYet("ORVPrnDoc_old::wrapText()");
}
void ORVPrnDoc_old::drawTextBox(int, const ORVString&, double, double, double) {
  notYet("ORVPrnDoc_old::drawTextBox()");
}
void ORVPrnDoc_old::drawTextBoxf(int, const char *, double, double, double, ...) {
  notYet("ORVPrnDoc_old::drawTextBoxf()");
}
void ORVPrnDoc_old::drawTextBox(int, int, const ORVString&, double, double, double) {
  notYet("ORVPrnDoc_old::drawTextBox()");
}
void ORVPrnDoc_old::newLine() {
  notYet("ORVPrnDoc_old::newLine()");
}
void ORVPrnDoc_old::drawImage(ORVPrnImage_old *, double, double, double, double) {
  notYet("ORVPrnDoc_old::drawImage()");
}
void ORVPrnDoc_old::drawLine(double, double, double, double) {
  notYet("ORVPrnDoc_old::drawLine()");
}
void ORVPrnDoc_old::drawHLine(double, double, double) {
  notYet("ORVPrnDoc_old::drawHLine()");
}
void ORVPrnDoc_old::drawVLine(double, double, double) {
  notYet("ORVPrnDoc_old::drawVLine()");
}
void ORVPrnDoc_old::drawRect(double, double, double, double) {
  notYet("ORVPrnDoc_old::drawRect()");
}
void ORVPrnDoc_old::fillRect(double, double, double, double) {
  notYet("ORVPrnDoc_old::fillRect()");
}
void ORVPrnDoc_old::drawCheckBox(double, double, bool) {
  notYet("ORVPrnDoc_old::drawCheckBox()");
}
void ORVPrnDoc_old::rectangle(double, double, double, double) {
  notYet("ORVPrnDoc_old::rectangle()");
}
void ORVPrnDoc_old::clip() {
  notYet("ORVPrnDoc_old::clip()");
}
void ORVPrnDoc_old::resetClip() {
  notYet("ORVPrnDoc_old::resetClip()");
}
cairo_t *ORVPrnDoc_old::context() const {
  return nullptr;
}
void ORVPrnDoc_old::requireCreated(const char *) const {}
void ORVPrnDoc_old::requireFont(const char *) const {}
void ORVPrnDoc_old::requirePage(const char *) const {}
void ORVPrnDoc_old::applyFont(ORVPrnFont_old *) {}
void ORVPrnDoc_old::showPage() {}
void ORVPrnDoc_old::strokeLine(double, double, double, double) {}
void ORVPrnDoc_old::releaseResources() {}
