#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// Every reply body of the application server: one JSON object with "code"
// (absent or not a number counts as 0), "data" (absent counts as null) and
// "message" (absent or not a string counts as empty). The sign-in adds
// "clientcode". Lists that page on the server carry {"total", "data"} as data.
struct ReplyEnvelope
{
    int code = 0;
    QJsonValue data = QJsonValue(QJsonValue::Null);
    QString message;
    QString clientCode;
    QString text;   // the body as text, up to the first NUL

    static ReplyEnvelope parse(const QByteArray &body);
};
