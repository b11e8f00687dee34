/*
 * Splits a form body at & and the first =, turning + into blanks before percent-decoding, so %2B
 * stays a plus; a repeated key keeps its last value.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>

// The form fields of a recorded request body, decoded.
inline QMap<QString, QString> formOf(const QByteArray &body)
{
    QMap<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        const int eq = pair.indexOf('=');
        auto decode = [](QByteArray b) { return QUrl::fromPercentEncoding(b.replace('+', ' ')); };
        fields.insert(decode(pair.left(eq)), decode(pair.mid(eq + 1)));
    }
    return fields;
}
