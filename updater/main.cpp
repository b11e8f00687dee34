#include "ExeCheckUpdateObject.h"
#include "UpdaterArguments.h"
#include "core/ApiPaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

int main(int argc, char *argv[])
{
    // The same names as the main program, so both find the same data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Domora"));
    QCoreApplication::setApplicationName(QStringLiteral("Domora"));
    QCoreApplication app(argc, argv);
    initApiPaths(configuredServerRoot());

    const UpdaterArguments arguments = UpdaterArguments::parse(app.arguments());
    ExeCheckUpdateObject updater;
    qDebug() << arguments.map;
    updater.setAutoStart(arguments.autoStart);
    updater.setMainProcessId(arguments.pid);
    QObject::connect(&updater, &ExeCheckUpdateObject::runFinished, &app,
                     [](ExeCheckUpdateObject::Outcome outcome) {
                         QCoreApplication::exit(outcome == ExeCheckUpdateObject::Failed ? 1 : 0);
                     }, Qt::QueuedConnection);
    QTimer::singleShot(0, &updater, &ExeCheckUpdateObject::startUpdate);
    return app.exec();
}
