#include "core/JsonFields.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace jsonfields {

int whole(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

bool flag(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

bool readWhole(const QJsonValue &value, int *number)
{
    if (value.isString()) {
        bool ok = false;
        const int parsed = value.toString().trimmed().toInt(&ok);
        if (ok && number)
            *number = parsed;
        return ok;
    }
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
    if (number)
        *number = static_cast<int>(d);
    return true;
}

int number(const QJsonValue &value)
{
    int read = 0;
    return readWhole(value, &read) ? read : 0;
}

QString anyText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return QString();
    const double d = value.toDouble();
    if (std::floor(d) == d && std::fabs(d) < 9.0e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 15);
}

bool readDecimal(const QJsonValue &value, double *number)
{
    double read = 0;
    if (value.isString()) {
        bool ok = false;
        read = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return false;
    } else if (value.isDouble()) {
        read = value.toDouble();
    } else {
        return false;
    }
    if (!std::isfinite(read))
        return false;
    if (number)
        *number = read;
    return true;
}

double decimal(const QJsonValue &value)
{
    double read = 0;
    return readDecimal(value, &read) ? read : 0;
}

namespace {

// The array a JSON text holds; an empty (or blank) text is an empty list.
bool arrayOfText(const QString &text, QJsonArray *array)
{
    if (text.trimmed().isEmpty()) {
        *array = QJsonArray();
        return true;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    *array = document.array();
    return true;
}

QString entryText(const QJsonValue &entry)
{
    return entry.isString() || entry.isDouble() ? anyText(entry) : QString();
}

} // namespace

QJsonArray list(const QJsonValue &value, bool *ok)
{
    QJsonArray array;
    bool read = false;
    if (value.isArray()) {
        array = value.toArray();
        read = true;
    } else if (value.isString()) {
        read = arrayOfText(value.toString(), &array);
    }
    if (ok)
        *ok = read;
    return read ? array : QJsonArray();
}

QVariantList list(const QVariant &value, bool *ok)
{
    switch (int(value.userType())) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        if (ok)
            *ok = true;
        return value.toList();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QJsonArray array;
        const bool read = arrayOfText(value.toString(), &array);
        if (ok)
            *ok = read;
        return read ? array.toVariantList() : QVariantList();
    }
    default:
        break;
    }
    if (value.userType() == qMetaTypeId<QJsonArray>() || value.userType() == qMetaTypeId<QJsonValue>()) {
        const QJsonValue json = value.userType() == qMetaTypeId<QJsonArray>() ? QJsonValue(value.value<QJsonArray>())
                                                                             : value.value<QJsonValue>();
        bool read = false;
        const QJsonArray array = list(json, &read);
        if (ok)
            *ok = read;
        return array.toVariantList();
    }
    if (ok)
        *ok = false;
    return QVariantList();
}

QList<QVariantMap> maps(const QJsonValue &value)
{
    QList<QVariantMap> out;
    for (const QJsonValue &entry : list(value)) {
        if (entry.isObject())
            out << entry.toObject().toVariantMap();
    }
    return out;
}

QList<QVariantMap> maps(const QVariant &value)
{
    QList<QVariantMap> out;
    for (const QVariant &entry : list(value)) {
        if (entry.userType() == QMetaType::QVariantMap)
            out << entry.toMap();
        else if (entry.userType() == QMetaType::QVariantHash)
            out << QVariantMap(QJsonObject::fromVariantHash(entry.toHash()).toVariantMap());
    }
    return out;
}

QStringList texts(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &entry : list(value))
        out << entryText(entry);
    return out;
}

QStringList texts(const QVariant &value)
{
    QStringList out;
    for (const QVariant &entry : list(value))
        out << entryText(QJsonValue::fromVariant(entry));
    return out;
}

} // namespace jsonfields
