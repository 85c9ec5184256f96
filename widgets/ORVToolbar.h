#pragma once
/********************************************************************************
 *  Containers: the toolbar of views and editors, the main window's sidebar     *
 *  (rate panel and a shutter of sections) and the status bar of lists.          *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

#include <functional>
#include <memory>
#include <vector>

class ORVComboBox;
class ORVLabel;
class ORVTextField;
class ORVToolButton;
class ORVWidgetCursValutar;

/// A horizontal bar of captions, tool buttons, check buttons and labelled fields.
class ORVToolbar : public FX::FXHorizontalFrame {
public:
  /// A filling bar with `opts` (FRAME_SUNKEN or 0).
  ORVToolbar(FX::FXComposite *parent, FX::FXuint opts = 0);
  /// A groove `pad` + 4 wide with `pad` on its left.
  void addSeparator(int pad);
  /// A bold italic caption; the first item stretches.
  ORVLabel *addCaption(const ORVString& text);
  /// A tool button.
  ORVToolButton *addButton(const ORVString& tip, const unsigned char *pngIcon,
                           std::function<void(ORVToolButton *)> onClick);
  /// A check button without target.
  FX::FXCheckButton *addCheckButton(const FX::FXString& text);
  /// A captioned text field.
  ORVTextField *addTextField(const ORVString& caption, int columns);
  /// A captioned combo box.
  ORVComboBox *addComboBox(const ORVString& caption, int columns);
  /// The caption font, null before the first caption.
  FX::FXFont *captionFont() const { return m_captionFont.get(); }

private:
  bool m_first = true;                       // no item added yet
  std::unique_ptr<FX::FXFont> m_captionFont; // shared by the captions
};

/// The main window's left column.
class ORVSidebar : public FX::FXVerticalFrame {
public:
  ORVWidgetCursValutar *ratePanel; // on top
  FX::FXShutter *shutter;          // the sections below

  /// The rate panel and an empty shutter.
  explicit ORVSidebar(FX::FXComposite *parent);
  /// Adds a section, which becomes the current one.
  void addSection(const char *caption, const unsigned char *pngIcon);
  /// Adds an entry ("label\ttooltip") to the current section.
  void addEntry(const char *text, std::function<void()> action);
  /// Opens the section with that index.
  void setCurrentSection(int index);
  /// The section entries are added to.
  FX::FXShutterItem *currentSection() const { return m_current; }
  /// Creates the section icons.
  void create() override;

private:
  std::vector<ORVIcon::Ptr> m_icons; // owned
  FX::FXShutterItem *m_current = nullptr;
};

/// A bar of captioned read-only cells written through string handles.
class ORVStatusbar : public FX::FXHorizontalFrame {
public:
  /// A raised bar at the bottom.
  explicit ORVStatusbar(FX::FXComposite *parent);
  /// Adds a cell; what is written to the handle shows in it.
  ORVStringIface addCell(const ORVString& caption, int columns);

private:
  bool m_first = true; // no cell added yet
};
