#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "widgets/AlertWidget.h"
#include "widgets/WidgetRequestUi.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Domora"));
    QCoreApplication::setApplicationName(QStringLiteral("Domora"));
    QCoreApplication::setApplicationVersion(programVersion);
    // The path table is complete before the first window opens.
    initApiPaths(configuredServerRoot());

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    installWidgetRequestUi();

    // The start window takes this place once sign-in exists.
    auto *about = new AlertWidget(nullptr);
    about->setTitle(QStringLiteral("Domora"));
    about->showMessage(QStringLiteral("Domora %1").arg(programVersion), 2, 0);
    return app.exec();
}
