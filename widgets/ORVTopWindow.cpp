// Main window base. Each stored value below 1 falls back on its own (position 0, size
// 800x600), and "maximized" is always stored as 0, so a window closed maximised reopens
// unmaximised at the geometry it had.
#include "widgets/ORVTopWindow.h"

#include "core/platform/ORVPlatform.h"

ORVTopWindow::ORVTopWindow(const ORVString& title, const ORVString& section, int x, int y, int w, int h)
    : FX::FXMainWindow(FX::FXApp::instance(), title.text(), nullptr, nullptr, FX::DECOR_ALL, x, y, w, h, 5, 5, 5, 5, 0,
                       0),
      settingsSection(section) {}

void ORVTopWindow::create() {
  FX::FXRegistry& reg = getApp()->reg();
  const char *zSection = settingsSection.text();
  int left = reg.readIntEntry(zSection, "left", -1);
  int top = reg.readIntEntry(zSection, "top", -1);
  int width = reg.readIntEntry(zSection, "width", -1);
  int height = reg.readIntEntry(zSection, "height", -1);
  int maximized = reg.readIntEntry(zSection, "maximized", 0);
  FX::FXMainWindow::create();
  ORVPlatform::setWindowIcon(this);
  position(left >= 1 ? left : 0, top >= 1 ? top : 0, width >= 1 ? width : 800, height >= 1 ? height : 600);
  if(maximized) {
    show(FX::PLACEMENT_MAXIMIZED);
    maximize(false);
  }
  else
    show(FX::PLACEMENT_DEFAULT);
}

FX::FXbool ORVTopWindow::close(FX::FXbool notify) {
  FX::FXRegistry& reg = getApp()->reg();
  const char *zSection = settingsSection.text();
  reg.writeIntEntry(zSection, "maximized", 0);
  reg.writeIntEntry(zSection, "left", getX());
  reg.writeIntEntry(zSection, "top", getY());
  reg.writeIntEntry(zSection, "width", getWidth());
  reg.writeIntEntry(zSection, "height", getHeight());
  return FX::FXTopWindow::close(notify);
}
