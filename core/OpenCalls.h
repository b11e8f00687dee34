#pragma once

class QObject;

// The server calls still open in this process: a call counts from the moment
// it is tracked until its object (the network reply, or whatever still reads
// the reply after it) is destroyed, which happens once the reply has been
// handled. The program is idle towards the server when the count is 0.
namespace opencalls {

void track(QObject *call);
int count();

} // namespace opencalls
