#include "core/JsonFields.h"
#include "core/NumberText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace jsonfields {

namespace {

QJsonValue jsonOf(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QJsonValue>())
        return value.value<QJsonValue>();
    return QJsonValue::fromVariant(value);
}

} // namespace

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

bool readWhole(const QVariant &value, int *number)
{
    return readWhole(jsonOf(value), number);
}

int number(const QJsonValue &value)
{
    int read = 0;
    return readWhole(value, &read) ? read : 0;
}

int number(const QVariant &value)
{
    return number(jsonOf(value));
}

bool readWhole64(const QJsonValue &value, qint64 *number)
{
    constexpr qint64 most = 9000000000000000LL;
    qint64 read = 0;
    if (value.isString()) {
        bool ok = false;
        read = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return false;
    } else if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::floor(d) != d || std::fabs(d) > double(most))
            return false;
        read = static_cast<qint64>(d);
    } else {
        return false;
    }
    if (read > most || read < -most)
        return false;
    if (number)
        *number = read;
    return true;
}

bool readWhole64(const QVariant &value, qint64 *number)
{
    // A 64-bit variant (a stored row) would lose digits as a JSON double.
    if (value.userType() == QMetaType::LongLong || value.userType() == QMetaType::Int) {
        return readWhole64(QJsonValue(QString::number(value.toLongLong())), number);
    }
    return readWhole64(jsonOf(value), number);
}

qint64 whole64(const QJsonValue &value)
{
    qint64 read = 0;
    return readWhole64(value, &read) ? read : 0;
}

qint64 whole64(const QVariant &value)
{
    qint64 read = 0;
    return readWhole64(value, &read) ? read : 0;
}

bool readDecimal(const QJsonValue &value, double *number)
{
    if (!value.isString() && !value.isDouble())
        return false;
    return numbertext::read(value, number, std::numeric_limits<double>::max());
}

bool readDecimal(const QVariant &value, double *number)
{
    return readDecimal(jsonOf(value), number);
}

double decimal(const QJsonValue &value)
{
    double read = 0;
    return readDecimal(value, &read) ? read : 0;
}

double decimal(const QVariant &value)
{
    return decimal(jsonOf(value));
}

bool readFlag(const QJsonValue &value, bool *flag)
{
    bool read = false;
    if (value.isBool()) {
        read = value.toBool();
    } else if (value.isDouble()) {
        if (value.toDouble() != 0 && value.toDouble() != 1)
            return false;
        read = value.toDouble() == 1;
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            read = true;
        else if (!(text.isEmpty() || text == QLatin1String("0")
                   || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0))
            return false;
    } else {
        return false;
    }
    if (flag)
        *flag = read;
    return true;
}

bool readFlag(const QVariant &value, bool *flag)
{
    return readFlag(jsonOf(value), flag);
}

bool flag(const QJsonValue &value)
{
    bool read = false;
    return readFlag(value, &read) && read;
}

bool flag(const QVariant &value)
{
    return flag(jsonOf(value));
}

bool readText(const QJsonValue &value, QString *text)
{
    if (value.isString()) {
        if (text)
            *text = value.toString();
        return true;
    }
    if (!value.isDouble())
        return false;
    if (text) {
        const double d = value.toDouble();
        *text = std::floor(d) == d && std::fabs(d) < 9.0e15 ? QString::number(static_cast<qint64>(d))
                                                            : QString::number(d, 'g', 15);
    }
    return true;
}

bool readText(const QVariant &value, QString *text)
{
    return readText(jsonOf(value), text);
}

QString text(const QJsonValue &value)
{
    QString read;
    return readText(value, &read) ? read : QString();
}

QString text(const QVariant &value)
{
    return text(jsonOf(value));
}

bool readRecord(const QJsonValue &value, QJsonObject *record)
{
    if (value.isObject()) {
        if (record)
            *record = value.toObject();
        return true;
    }
    if (!value.isString())
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    if (record)
        *record = document.object();
    return true;
}

QJsonObject record(const QJsonValue &value)
{
    QJsonObject read;
    return readRecord(value, &read) ? read : QJsonObject();
}

QVariantMap record(const QVariant &value)
{
    if (value.userType() == QMetaType::QVariantMap)
        return value.toMap();
    return record(jsonOf(value)).toVariantMap();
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
    return text(entry);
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
