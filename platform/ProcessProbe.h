#pragma once

#include <QtGlobal>

// Whether the process with this id still runs. A process that has ended but
// was not yet collected by its parent (a zombie) counts as ended: it holds
// no files any more. Ids below 2 never count as running.
bool isProcessRunning(qint64 pid);
