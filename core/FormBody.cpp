#include "FormBody.h"

#include <QUrl>

FormBody &FormBody::add(const QString &key, const QString &value)
{
    m_pairs.append({key, value});
    return *this;
}

FormBody &FormBody::add(const QString &key, const char *value)
{
    return add(key, QString::fromUtf8(value));
}

FormBody &FormBody::add(const QString &key, qint64 value)
{
    return add(key, QString::number(value));
}

FormBody &FormBody::add(const QString &key, double value)
{
    return add(key, QString::number(value, 'g', 15));
}

QByteArray FormBody::toUtf8() const
{
    QByteArray out;
    for (const auto &pair : m_pairs) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(pair.first);
        out += '=';
        out += QUrl::toPercentEncoding(pair.second);
    }
    return out;
}

QByteArray FormBody::fromMap(const QMap<QString, QString> &fields)
{
    FormBody body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        body.add(it.key(), it.value());
    return body.toUtf8();
}
