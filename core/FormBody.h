#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include "RecordId.h"

// The one builder of request bodies: key=value pairs joined with "&", keys
// and values percent-encoded as UTF-8 (application/x-www-form-urlencoded), so
// "&", "=", "+", "%" and any text in a value reach the server unchanged.
//
//   FormBody().add("phone", phone).add("pageindex", 1).toUtf8()
class FormBody
{
public:
    FormBody() = default;
    FormBody &add(const QString &key, const QString &value);
    FormBody &add(const QString &key, const char *value);
    FormBody &add(const QString &key, qint64 value);
    FormBody &add(const QString &key, int value) { return add(key, qint64(value)); }
    FormBody &add(const QString &key, double value);
    // An id goes out whole; no id goes out as 0, the server's none.
    FormBody &add(const QString &key, RecordId id) { return add(key, id.value()); }
    FormBody &add(const QString &key, const RecordIds &ids) { return add(key, recordids::join(ids)); }
    FormBody &add(const QString &key, bool value) = delete; // say 0/1 explicitly

    bool isEmpty() const { return m_pairs.isEmpty(); }
    QByteArray toUtf8() const;
    operator QByteArray() const { return toUtf8(); }

    // The pairs of map in key order.
    static QByteArray fromMap(const QMap<QString, QString> &fields);

private:
    QList<QPair<QString, QString>> m_pairs;
};
