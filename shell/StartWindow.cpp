#include "shell/StartWindow.h"

#include "core/AppGlobals.h"
#include "shell/MainWindow.h"
#include "shell/StartPlaceholder.h"

namespace {

StartWindowFactory &factory()
{
    static StartWindowFactory registered = nullptr;
    return registered;
}

// Until sign-in exists: a small window that says so and can open the main
// window without a sign-in, so the program can be started and looked at.
void showPlaceholder(int mode)
{
    currentWindowName = QStringLiteral("Login");
    loggedIn = false;
    auto *window = new StartPlaceholder(mode);
    QObject::connect(window, &StartPlaceholder::openMainWindow, window, [window]() {
        auto *main = new MainWindow;
        MainWindow::setInstance(main);
        main->resize(1024, 686);
        main->show_max();
        window->close();
    });
    window->show();
}

} // namespace

void setStartWindowFactory(StartWindowFactory newFactory)
{
    factory() = newFactory;
}

void showStartWindow(int mode)
{
    if (factory())
        factory()(mode);
    else
        showPlaceholder(mode);
}
