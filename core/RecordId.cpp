/*
 * Reads record ids from JSON values, variants and text, and turns lists of them into joined text
 * and back. The read() overloads choose a helper by the kind of value they are given, and the
 * helpers check the range. Results gather in locals and reach the caller only on success, so one
 * bad entry refuses a whole list. of() wraps read() and turns a failure into the default, invalid
 * id.
 */
#include "RecordId.h"

#include "JsonFields.h"

#include <QJsonArray>

#include <cmath>

namespace {

// The highest id has 16 digits, so longer text is refused before conversion, even when padded with
// zeros. The digit loop also refuses signs, which toLongLong() would accept: "+5" fails, "0012"
// reads as 12.
bool idOfText(const QString &text, qint64 *id)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 16)
        return false;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok || value <= 0 || value > RecordId::most)
        return false;
    *id = value;
    return true;
}

// The range is checked before the cast, since converting a double that qint64 cannot hold is
// undefined. 12.0 gives 12; 12.5 fails because its floor is 12.
bool idOfNumber(double number, qint64 *id)
{
    if (!std::isfinite(number) || std::floor(number) != number || number <= 0 || number > double(RecordId::most))
        return false;
    *id = static_cast<qint64>(number);
    return true;
}

bool idOfInteger(qint64 number, qint64 *id)
{
    if (number <= 0 || number > RecordId::most)
        return false;
    *id = number;
    return true;
}

// Registered once, so that queued signals carry ids and a view shows one.
const int registered = [] {
    qRegisterMetaType<RecordId>("RecordId");
    qRegisterMetaType<RecordIds>("RecordIds");
    // These converters let a QVariant holding a RecordId be read as text or as an integer.
    QMetaType::registerConverter<RecordId, QString>(&RecordId::toString);
    QMetaType::registerConverter<RecordId, qlonglong>(&RecordId::value);
    return 0;
}();

} // namespace

// Kinds other than string and number leave ok false. id may be null when the caller only wants to
// know whether the value holds an id.
bool RecordId::read(const QJsonValue &value, RecordId *id)
{
    qint64 read = 0;
    bool ok = false;
    if (value.isString())
        ok = idOfText(value.toString(), &read);
    else if (value.isDouble())
        ok = idOfNumber(value.toDouble(), &read);
    if (ok && id)
        *id = RecordId(read);
    return ok;
}

bool RecordId::read(const QVariant &value, RecordId *id)
{
    Q_UNUSED(registered);
    qint64 number = 0;
    bool ok = false;
    switch (int(value.userType())) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        ok = idOfInteger(value.toLongLong(), &number);
        break;
    case QMetaType::ULongLong:
        // Compared while still unsigned, because a value of 2^63 or more does not fit the signed
        // type.
        ok = value.toULongLong() <= quint64(most) && idOfInteger(qint64(value.toULongLong()), &number);
        break;
    case QMetaType::Double:
        ok = idOfNumber(value.toDouble(), &number);
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        ok = idOfText(value.toString(), &number);
        break;
    default:
        // RecordId's type number is given out at run time, so it cannot be a case label. A variant
        // holding an invalid RecordId counts as no id.
        if (value.userType() == qMetaTypeId<RecordId>()) {
            const RecordId held = value.value<RecordId>();
            ok = held.isValid();
            number = held.m_value;
        } else if (value.userType() == qMetaTypeId<QJsonValue>()) {
            return read(value.value<QJsonValue>(), id);
        }
    }
    if (ok && id)
        *id = RecordId(number);
    return ok;
}

bool RecordId::read(const QString &text, RecordId *id)
{
    qint64 read = 0;
    if (!idOfText(text, &read))
        return false;
    if (id)
        *id = RecordId(read);
    return true;
}

RecordId RecordId::of(const QJsonValue &value)
{
    RecordId id;
    read(value, &id);
    return id;
}

RecordId RecordId::of(const QVariant &value)
{
    RecordId id;
    read(value, &id);
    return id;
}

RecordId RecordId::of(const QString &text)
{
    RecordId id;
    read(text, &id);
    return id;
}

// Zero, negative and too large values come back as the invalid id.
RecordId RecordId::stored(qint64 value)
{
    qint64 read = 0;
    return idOfInteger(value, &read) ? RecordId(read) : RecordId();
}

QVariant RecordId::toVariant() const
{
    return QVariant::fromValue(*this);
}

namespace recordids {

// An invalid id is written as "0", which split() refuses, so only lists of valid ids survive the
// way back.
QString join(const RecordIds &ids, const QString &separator)
{
    return texts(ids).join(separator);
}

bool split(const QString &joined, RecordIds *ids, const QString &separator)
{
    // Blank text succeeds with an empty list. Items may have spaces around them, as in "12, 13",
    // but an empty item fails: "12,,13" and "12," are both refused. Order and duplicates are kept.
    RecordIds read;
    if (!joined.trimmed().isEmpty()) {
        for (const QString &item : joined.split(separator)) {
            RecordId id;
            if (!RecordId::read(item, &id))
                return false;
            read << id;
        }
    }
    if (ids)
        *ids = read;
    return true;
}

bool readList(const QJsonValue &value, RecordIds *ids)
{
    bool ok = false;
    const QJsonArray array = jsonfields::list(value, &ok);
    // ok tells a value that is no list from an empty list; the latter succeeds and empties *ids.
    if (!ok)
        return false;
    RecordIds read;
    for (const QJsonValue &entry : array) {
        RecordId id;
        if (!RecordId::read(entry, &id))
            return false;
        read << id;
    }
    if (ids)
        *ids = read;
    return true;
}

QStringList texts(const RecordIds &ids)
{
    QStringList out;
    out.reserve(ids.size());
    for (const RecordId id : ids)
        out << id.toString();
    return out;
}

} // namespace recordids
