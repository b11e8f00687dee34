#pragma once

#include <QList>
#include <QString>

// Whether the process with this id still runs. A process that has ended but
// was not yet collected by its parent (a zombie) counts as ended: it holds
// no files any more. Ids below 2 never count as running.
bool isProcessRunning(qint64 pid);

// The processes of this user, this one left out, that run the program file at
// path (links resolved), also those started from it before it was replaced.
// Empty where the system does not tell.
QList<qint64> processesRunningProgram(const QString &path);
