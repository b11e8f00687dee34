#pragma once

class MainWindow;
class QWidget;

// How the main window hosts the workbench (the app page host). The program
// registers the workbench at start (registerWorkbench, from registerApps);
// without hooks (in tests) the main window hosts a plain placeholder page.
struct WorkbenchHooks
{
    // Builds the page host with window as parent.
    QWidget *(*create)(MainWindow *window) = nullptr;
    // Opens app (with its index and second index) on the page host.
    void (*distribute)(QWidget *host, int app, int index, int secondIndex) = nullptr;
};

void setWorkbenchHooks(const WorkbenchHooks &hooks);
const WorkbenchHooks &workbenchHooks();
