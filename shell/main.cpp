#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/RequestUi.h"
#include "platform/AppPaths.h"
#include "platform/CrashGuard.h"
#include "platform/MemoryRelief.h"
#include "shell/AppRegistration.h"
#include "shell/CrashDialog.h"
#include "shell/MainWindow.h"
#include "shell/SingleApplication.h"
#include "shell/StartWindow.h"
#include "shell/Startup.h"
#include "shell/UpdaterLaunch.h"
#include "widgets/kit/FileDialogDates.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/PlaceKeeper.h"
#include "widgets/kit/PlaceholderTint.h"
#include "widgets/popups/ModalCloseFilter.h"
#include "widgets/requests/WidgetRequestUi.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Domora"));
    QCoreApplication::setApplicationName(QStringLiteral("Domora"));
    QCoreApplication::setApplicationVersion(programVersion);
    MemoryRelief::preferSoftwareDrawing();
    MemoryRelief::boundPools();

    // A crashed instance starts this program again only to show the dialog.
    const QString crashReport = CrashGuard::crashDialogReport(argc, argv);
    if (!crashReport.isEmpty()) {
        QApplication app(argc, argv);
        return runCrashDialog(crashReport);
    }
    CrashGuard::install(AppPaths::dataDir());

    // The path table is complete before the first window opens.
    initApiPaths(configuredServerRoot());

    SingleApplication app(argc, argv, programInstanceKey(AppPaths::programDir()));
    if (app.isRunning()) {
        app.passToRunningInstance();
        return 0;
    }
    app.setQuitOnLastWindowClosed(true);
    installWidgetRequestUi();
    installModalCloseFilter();
    installFileDialogDates();
    installKeyboardKeeper();
    installPlaceKeeper();
    installPlaceholderTint();
    installFocusMark();
    setReloginHandler(&MainWindow::loginAgain);
    registerApps();

    const QList<QTranslator *> translators = installTranslations();
    startClockCheck(&app);
    showStartWindow(0);
    // Started again by the updater after an update that did not complete, or
    // by the user after the updater was cut off.
    QTimer::singleShot(0, &app, [] {
        if (!showUpdateFailureReport(QCoreApplication::arguments()))
            showCutOffUpdateReport();
    });

    const int result = app.exec();
    removeTranslations(translators);
    return result;
}
