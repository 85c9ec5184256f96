// The main window's pointer as the lower layers see it: null through start-up (dialogs then
// have no owner) and set by the shell once its main window exists.
#include "db/ORVMainWindow.h"

ORVMainWindow *g_mainWindow = nullptr;

ORVMainWindow::~ORVMainWindow() = default;
