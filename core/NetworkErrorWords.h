#pragma once

#include <QNetworkReply>
#include <QString>

// What went wrong with a request, said in the program's words for a user: Qt's
// own error texts are English and name Qt's view of the fault ("Operation
// canceled" for a transfer that timed out). Every error has a text; one that
// the table does not name reads as a fault of the network or of the server.
QString networkErrorWords(QNetworkReply::NetworkError error);
