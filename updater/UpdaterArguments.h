#pragma once

#include <QStringList>
#include <QVariantMap>

// The updater's command line: at most one argument, the text of a JSON
// object. "location" ("start" or "end") tells who started the updater and
// is not read; "auto_start" says that the main program has ended for this
// run and waits to be started again (the run then downloads when nothing is
// downloaded yet, installs, and starts it); "pid" is the process id of the
// main program, whose end the install waits for; "ack" names the local
// socket on which the main program waits to hear that the updater runs.
struct UpdaterArguments
{
    // The object's members; empty when there is no argument or it is not a
    // JSON object.
    QVariantMap map;
    // "auto_start" converted to bool: JSON true, a non-zero number or any
    // text other than "", "0" and "false".
    bool autoStart = false;
    // "pid" as a whole number above 1 (a JSON number or decimal text); 0
    // when absent or unusable, which means there is nothing to wait for.
    qint64 pid = 0;
    // "ack" when it is a name the main program can have made; empty otherwise.
    QString ack;

    // arguments as QCoreApplication::arguments() gives them: the program
    // name first; only the entry after it is read.
    static UpdaterArguments parse(const QStringList &arguments);
};
