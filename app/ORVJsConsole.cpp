// The JavaScript console window. Scripts run on the GUI thread; the engine's time budget
// keeps a runaway script from freezing the program. Output of print() is appended in blue,
// errors in red, and the geometry is kept in the settings section "JSConsole".
#include "app/ORVJsConsole.h"

#include "app/ORVCommandWidget.h"
#include "core/platform/ORVPlatform.h"

#include <fxkeys.h>

using namespace FX;

namespace {

// The one console, made by exec() on its first call; close() only hides it, so later calls reuse
// the same window, engine and text.
ORVJsConsole *g_console = nullptr;
const char *const kSection = "JSConsole";

} // namespace

// Only ID_EXEC is routed here; F12 and Escape reach FXWindow's ID_HIDE through the accelerators
// the constructor adds.
FXDEFMAP(ORVJsConsole)
ORVJsConsoleMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVJsConsole::ID_EXEC, ORVJsConsole::onCmdExec),
};

FXIMPLEMENT(ORVJsConsole, FXTopWindow, ORVJsConsoleMap, ARRAYNUMBER(ORVJsConsoleMap))

ORVJsConsole::ORVJsConsole(FXApp *app)
    : FXTopWindow(app, "Consolă JavaScript", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 400, 0, 0, 0, 0, 0, 0) {
  // Zero padding and spacing let the command widget take the whole client area.
  FXVerticalFrame *frame = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // The widget sends SEL_COMMAND with ID_EXEC to this window, and onCmdExec reads the message data
  // as the entered text.
  m_command = new ORVCommandWidget(frame, this, ID_EXEC);
  getAccelTable()->addAccel(MKUINT(KEY_F12, 0), this, FXSEL(SEL_COMMAND, FXWindow::ID_HIDE));
  getAccelTable()->addAccel(MKUINT(KEY_Escape, 0), this, FXSEL(SEL_COMMAND, FXWindow::ID_HIDE));
}

ORVJsConsole *ORVJsConsole::instance() {
  return g_console;
}

void ORVJsConsole::exec(FXApp *app) {
  if(!g_console) {
    g_console = new ORVJsConsole(app);
    ORVCommandWidget *command = g_console->m_command;
    // The callback is set before the window is created, so every later print or error lands in the
    // widget; kind 0 (Print) becomes style 1 and kind 1 (Error) becomes style 2.
    g_console->m_engine.output = [command](int kind, const ORVString& text) {
      command->appendStyledText(text.text(), text.length(), kind + 1, FALSE);
      // An error report ends its line, so the next input never starts behind it.
      if(kind == 1 && text.length() > 0 && text.text()[text.length() - 1] != '\n')
        command->appendStyledText("\n", 1, kind + 1, FALSE);
      // Moving promptPos to the end marks all text written so far as output, so the next typed
      // line begins after it.
      command->promptPos = command->getLength();
      command->setCursorPos(command->getLength());
    };
    // create() runs only on the first call; later calls just show the window and give it the focus
    // again.
    g_console->create();
  }
  g_console->show();
  g_console->setFocus();
  g_console->m_command->setFocus();
}

// "maximized" is always stored as 0, so the value this function writes never makes create()
// maximize.
void ORVJsConsole::saveGeometry() {
  if(!g_console) return;
  FXRegistry& reg = g_console->getApp()->reg();
  reg.writeIntEntry(kSection, "maximized", 0);
  reg.writeIntEntry(kSection, "left", g_console->getX());
  reg.writeIntEntry(kSection, "top", g_console->getY());
  reg.writeIntEntry(kSection, "width", g_console->getWidth());
  reg.writeIntEntry(kSection, "height", g_console->getHeight());
}

void ORVJsConsole::create() {
  FXRegistry& reg = getApp()->reg();
  FXint left = reg.readIntEntry(kSection, "left", -1);
  FXint top = reg.readIntEntry(kSection, "top", -1);
  FXint width = reg.readIntEntry(kSection, "width", -1);
  FXint height = reg.readIntEntry(kSection, "height", -1);
  // With no stored entries every read gives -1, so the window opens at 50,100 with size 600×400; a
  // stored negative left or top falls back the same way.
  if(left < 0) left = 50;
  if(top < 0) top = 100;
  if(width < 1) width = 600;
  if(height < 1) height = 400;
  position(left, top, width, height);
  FXTopWindow::create();
  ORVPlatform::setWindowIcon(this);
  show();
  if(reg.readIntEntry(kSection, "maximized", 0) != 0) maximize();
}

// Returning FALSE after hide() keeps the window alive, with its engine's variables and text, for
// the next exec().
FXbool ORVJsConsole::close(FXbool) {
  hide();
  return FALSE;
}

long ORVJsConsole::onCmdExec(FXObject *, FXSelector, void *ptr) {
  // The text runs with an empty file name and blocks the GUI thread until it ends or the time
  // budget stops it.
  m_engine.eval(ORVString((const char *)ptr), ORVString());
  return 1;
}
