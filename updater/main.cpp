#include "ExeCheckUpdateObject.h"
#include "UpdaterArguments.h"
#include "core/ApiPaths.h"
#include "core/SelfUpdate.h"
#include "core/UpdaterHandshake.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    // The same names as the main program, so both find the same data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Domora"));
    QCoreApplication::setApplicationName(QStringLiteral("Domora"));
    QCoreApplication app(argc, argv);
    initApiPaths(configuredServerRoot());

    const UpdaterArguments arguments = UpdaterArguments::parse(app.arguments());
    // The main program quits only once it hears that the updater runs; from
    // then on every outcome of the run reaches the user through it. When it
    // cannot be told, it has given up waiting and stays open with a message
    // of its own, so this run must not go on behind its back.
    if (!arguments.ack.isEmpty() && !acknowledgeUpdaterStart(arguments.ack)) {
        qWarning("dm_backupdata: the main program no longer waits for this updater");
        return 1;
    }
    // The run is recorded while it works and cleared at its end; a run cut
    // off leaves the record for the main program to tell.
    ExeCheckUpdateObject updater;
    updater.setAutoStart(arguments.autoStart);
    updater.setMainProcessId(arguments.pid);
    QObject::connect(&updater, &ExeCheckUpdateObject::runFinished, &app,
                     [&updater](ExeCheckUpdateObject::Outcome outcome) {
                         if (outcome == ExeCheckUpdateObject::Failed)
                             qWarning("dm_backupdata: %s", qUtf8Printable(updater.failureText()));
                         QCoreApplication::exit(outcome == ExeCheckUpdateObject::Failed ? 1 : 0);
                     }, Qt::QueuedConnection);
    QTimer::singleShot(0, &updater, &ExeCheckUpdateObject::startUpdate);
    return app.exec();
}
