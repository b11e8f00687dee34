#include "StoreWriting.h"

#include "CompanySQLConfig_DataSqltable.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"

#include <QDate>
#include <QJsonValue>
#include <QSqlQuery>
#include <QTime>
#include <QStringList>

namespace StoreWriting {

namespace {
// Well below every SQLite build's limit of bound values per statement.
constexpr int kIdsPerStatement = 500;
}

RecordIds idsFromText(const QString &text, bool *whole)
{
    RecordIds ids;
    const QStringList elements = text.split(QLatin1Char(','));
    for (const QString &element : elements) {
        if (element.trimmed().isEmpty())
            continue;
        RecordId id;
        if (!RecordId::read(element, &id)) {
            if (whole)
                *whole = false;
            return {};
        }
        ids << id;
    }
    if (whole)
        *whole = true;
    return ids;
}

bool deleteRowsById(DBTYPE type, const QString &table, const RecordIds &ids,
                    const std::function<void(QSqlDatabase &)> &beforeCommit)
{
    if (ids.isEmpty())
        return false;
    QSqlDatabase db = BaseSqlObject::database(type);
    if (!db.isValid() || !db.transaction())
        return false;
    for (int start = 0; start < ids.size(); start += kIdsPerStatement) {
        const RecordIds part = ids.mid(start, kIdsPerStatement);
        QStringList placeholders;
        for (int i = 0; i < part.size(); ++i)
            placeholders << QStringLiteral("?");
        QSqlQuery query(db);
        bool ran = query.prepare(QStringLiteral("delete from %1 where id in(%2)")
                                     .arg(BaseSqlObject::quoted(table), placeholders.join(QLatin1Char(','))));
        for (int i = 0; ran && i < part.size(); ++i)
            query.bindValue(i, part.at(i).value());
        if (!ran || !query.exec()) {
            db.rollback();
            return false;
        }
    }
    if (beforeCommit)
        beforeCommit(db);
    return commitBatch(db);
}

bool commitBatch(QSqlDatabase &db)
{
    if (db.commit())
        return true;
    db.rollback();
    return false;
}

namespace {

// Reads one to maxDigits digits at text[at]; -1 when there is none.
int readNumber(const QChar *text, int size, int &at, int maxDigits)
{
    int value = 0;
    const int start = at;
    while (at < size && at - start < maxDigits && text[at].unicode() >= '0' && text[at].unicode() <= '9')
        value = value * 10 + (text[at++].unicode() - '0');
    return at > start ? value : -1;
}

bool readSeparator(const QChar *text, int size, int &at, char separator)
{
    if (at >= size || text[at].unicode() != ushort(separator))
        return false;
    ++at;
    return true;
}

void appendDigits(char *&out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    out += width;
}

} // namespace

// Every row carries three of these, so the digits are read by hand: Qt's
// date parser goes through local time on each call, which costs more than
// storing the row. Date and time stay apart, so the hour a daylight-saving
// change skips is still a time.
QString fixedWidthTime(const QVariant &value, bool withSeconds)
{
    if (value.userType() != QMetaType::QString)
        return QString();
    const QString source = value.toString();
    const QChar *text = source.constData();
    const int size = source.size();
    int at = 0;
    while (at < size && text[at].isSpace())
        ++at;
    const int yearStart = at;
    const int year = readNumber(text, size, at, 4);
    if (at - yearStart != 4 || !readSeparator(text, size, at, '/'))
        return QString();
    const int month = readNumber(text, size, at, 2);
    if (!readSeparator(text, size, at, '/'))
        return QString();
    const int day = readNumber(text, size, at, 2);
    const int dateEnd = at;
    while (at < size && text[at].isSpace())
        ++at;
    if (at == dateEnd)
        return QString();
    const int hour = readNumber(text, size, at, 2);
    if (!readSeparator(text, size, at, ':'))
        return QString();
    const int minute = readNumber(text, size, at, 2);
    int second = 0;
    if (withSeconds && (!readSeparator(text, size, at, ':') || (second = readNumber(text, size, at, 2)) < 0))
        return QString();
    while (at < size && text[at].isSpace())
        ++at;
    if (at != size || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return QString();

    char fixed[19];
    char *out = fixed;
    appendDigits(out, year, 4);
    *out++ = '/';
    appendDigits(out, month, 2);
    *out++ = '/';
    appendDigits(out, day, 2);
    *out++ = ' ';
    appendDigits(out, hour, 2);
    *out++ = ':';
    appendDigits(out, minute, 2);
    if (withSeconds) {
        *out++ = ':';
        appendDigits(out, second, 2);
    }
    return QString::fromLatin1(fixed, int(out - fixed));
}

QString textValue(const QVariant &value)
{
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

void SyncMark::noteStored(const QVariant &lasttime)
{
    const QString time = lasttime.toString();
    if (m_newest < time)
        m_newest = time;
}

void SyncMark::raiseAfterCommit() const
{
    if (m_newest.isEmpty())
        return;
    CompanySQLConfig_DataSqltable config;
    if (config.getLastUpdateTime() < m_newest)
        config.setValue(QStringLiteral("lastupdatatime"), m_newest);
}

} // namespace StoreWriting
