// Toolbar, sidebar and status bar. Toolbar captions share one bold italic font a third
// larger than the first caption's; status cells keep the bar's colour, not the read-only one.
#include "widgets/ORVToolbar.h"

#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVWidgetCursValutar.h"

// Every toolbar fills its parent's width whatever opts says, and has zero padding and spacing, so
// the items' own pads set the gaps between them.
ORVToolbar::ORVToolbar(FX::FXComposite *parent, FX::FXuint opts)
    : FX::FXHorizontalFrame(parent, opts | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {}

// The fixed width keeps the groove from stretching; pad 6 gives a 10-pixel-wide item padded 6 on
// the left, 1 on the right and nothing above or below.
void ORVToolbar::addSeparator(int pad) {
  new FX::FXHorizontalSeparator(this, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FILL_Y | FX::LAYOUT_FIX_WIDTH, 0, 0,
                                pad + 4, 0, pad, 1, 0, 0);
}

ORVLabel *ORVToolbar::addCaption(const ORVString& text) {
  // Only an item added before anything else stretches and gets the narrower 15-pixel pads; every
  // add call clears m_first, so a caption after a button gets 20-pixel pads and its natural width.
  FX::FXuint opts = FX::FXuint(FX::JUSTIFY_LEFT) | FX::LAYOUT_FILL_Y | (m_first ? FX::LAYOUT_FILL_X : 0);
  auto *label = new ORVLabel(this, text, nullptr, opts);
  int pad = m_first ? 15 : 20;
  label->setPadLeft(pad);
  label->setPadRight(pad);
  // The font is built once, from whichever label comes first, and then shared by every caption;
  // integer division rounds the increase down, so size 100 becomes 133.
  if(!m_captionFont) {
    FX::FXFontDesc desc;
    label->getFont()->getFontDesc(desc);
    desc.size = static_cast<FX::FXushort>(desc.size + desc.size / 3);
    desc.weight = FX::FXFont::Bold;
    desc.slant = FX::FXFont::Italic;
    m_captionFont.reset(new FX::FXFont(getApp(), desc));
    // Once the toolbar is realised on the display (id() non-zero), the new font has to be realised
    // here; before that, the toolkit's create pass is left to do it.
    if(id()) m_captionFont->create();
  }
  label->setFont(m_captionFont.get());
  m_first = false;
  return label;
}

ORVToolButton *ORVToolbar::addButton(const ORVString& tip, const unsigned char *pngIcon,
                                     std::function<void(ORVToolButton *)> onClick) {
  m_first = false;
  return new ORVToolButton(this, tip, pngIcon, std::move(onClick));
}

FX::FXCheckButton *ORVToolbar::addCheckButton(const FX::FXString& text) {
  m_first = false;
  // No target or selector is set, so the caller must attach one or read the check state itself;
  // the trailing arguments give 2-pixel padding on each side.
  return new FX::FXCheckButton(this, text, nullptr, 0, FX::FXuint(FX::ICON_BEFORE_TEXT) | FX::LAYOUT_CENTER_Y, 0, 0, 0,
                               0, 2, 2, 2, 2);
}

ORVTextField *ORVToolbar::addTextField(const ORVString& caption, int columns) {
  m_first = false;
  // The caption is a separate label, padded with three spaces before and two after, and placed
  // just before the field it names.
  new ORVLabel(this, ORVString("   ") + caption + "  ", nullptr, FX::FXuint(FX::JUSTIFY_LEFT) | FX::LAYOUT_CENTER_Y);
  return new ORVTextField(this, columns, nullptr, 0, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_CENTER_Y, 0, 0, 0, 0, 2,
                          2, 2, 2);
}

ORVComboBox *ORVToolbar::addComboBox(const ORVString& caption, int columns) {
  m_first = false;
  new ORVLabel(this, ORVString("   ") + caption + "  ", nullptr,
               FX::FXuint(FX::ICON_BEFORE_TEXT) | FX::JUSTIFY_LEFT | FX::LAYOUT_CENTER_Y);
  return new ORVComboBox(this, columns, nullptr, 0, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_CENTER_Y, 0, 0, 0, 0, 2,
                         2, 2, 2);
}

ORVSidebar::ORVSidebar(FX::FXComposite *parent)
    : FX::FXVerticalFrame(parent, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4) {
  ratePanel = new ORVWidgetCursValutar(this);
  shutter = new FX::FXShutter(this, nullptr, 0, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0,
                              0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void ORVSidebar::create() {
  // Icons of sections added before creation are realised here, after the frame's own create;
  // sections added later realise theirs in addSection, because id() is already set by then.
  FX::FXVerticalFrame::create();
  for(auto& icon : m_icons)
    icon->create();
}

void ORVSidebar::addSection(const char *caption, const unsigned char *pngIcon) {
  // m_icons keeps each section's icon alive; the icon is built against the sidebar's background
  // colour and may be null, which the check below allows for.
  m_icons.push_back(ORVIcon::fromPng(getApp(), pngIcon, getBackColor()));
  FX::FXIcon *icon = m_icons.back().get();
  if(icon && id()) icon->create();
  // The new item becomes the one addEntry fills, and sections are numbered from 0 in the order
  // they are added, which is the index setCurrentSection takes.
  m_current = new FX::FXShutterItem(shutter, caption, icon, 0, 4, 4, 4, 4, 4, 4);
  FX::FXButton *header = m_current->getButton();
  header->setPadTop(5);
  header->setPadBottom(5);
  header->setPadLeft(10);
  header->setPadRight(10);
  header->setFrameStyle(FX::FRAME_SUNKEN);
  header->setJustify(FX::JUSTIFY_LEFT);
  header->setIconPosition(FX::ICON_BEFORE_TEXT);
}

// Requires a prior addSection, because m_current is null until then.
void ORVSidebar::addEntry(const char *text, std::function<void()> action) {
  // The handle stays alive with its button, which calls back through it.
  auto *entry = new ORVButton(m_current->getContent(), text, FX::LAYOUT_FILL_X, 0, 0, 5, 4);
  entry->onClick = std::move(action);
}

void ORVSidebar::setCurrentSection(int index) {
  shutter->setCurrent(index);
}

ORVStatusbar::ORVStatusbar(FX::FXComposite *parent)
    : FX::FXHorizontalFrame(parent, FX::FXuint(FX::FRAME_RAISED) | FX::LAYOUT_FILL_X | FX::LAYOUT_BOTTOM, 0, 0, 0, 0, 4,
                            4, 4, 4, 4, 4) {}

ORVStringIface ORVStatusbar::addCell(const ORVString& caption, int columns) {
  // Every cell after the first gets four spaces before its caption, which separate it from the
  // previous field.
  new ORVLabel(this, m_first ? caption : ORVString("    ") + caption);
  m_first = false;
  auto *field = new ORVTextField(this, columns, nullptr, 0, FX::FXuint(FX::TEXTFIELD_READONLY) | FX::FRAME_SUNKEN, 0, 0,
                                 0, 0, 2, 2, 2, 2);
  field->setBackColor(getBackColor());
  ORVStringIface cell;
  cell.bind(field);
  return cell;
}
