#include "standin/server/DemoSql.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <sqlite3.h>

#include <atomic>

namespace standin {

namespace {

std::atomic<quint64> connectionCounter{0};

} // namespace

DemoConnection::DemoConnection(const QString &target)
    : m_name(QStringLiteral("standin_demo_%1").arg(++connectionCounter))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(target);
    if (target.startsWith(QLatin1String("file:")))
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (db.open()) {
        // Handlers wait for each other on one mutex; a lock left by another
        // process (an open file viewer) is waited out briefly instead of failing.
        QSqlQuery(db).exec(QStringLiteral("pragma busy_timeout=5000"));
    }
}

DemoConnection::~DemoConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool DemoConnection::isOpen() const
{
    return QSqlDatabase::database(m_name, false).isOpen();
}

QString DemoConnection::errorText() const
{
    return QSqlDatabase::database(m_name, false).lastError().text();
}

QSqlDatabase DemoConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

sqlite3 *DemoConnection::handle() const
{
    const QVariant value = database().driver()->handle();
    if (!value.isValid() || qstrcmp(value.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(value.constData());
}

bool DemoConnection::exec(const QString &sql)
{
    QSqlQuery query(database());
    return query.exec(sql);
}

// ---------------------------------------------------------------------------

RawStatement::RawStatement(sqlite3 *db, const QByteArray &sql) : m_db(db)
{
    if (m_db && sqlite3_prepare_v2(m_db, sql.constData(), sql.size(), &m_statement, nullptr) != SQLITE_OK)
        m_statement = nullptr;
}

RawStatement::~RawStatement()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
}

void RawStatement::bindInt(int position, qint64 value)
{
    sqlite3_bind_int64(m_statement, position + 1, value);
}

void RawStatement::bindDouble(int position, double value)
{
    sqlite3_bind_double(m_statement, position + 1, value);
}

void RawStatement::bindText(int position, const QByteArray &utf8)
{
    sqlite3_bind_text(m_statement, position + 1, utf8.constData(), utf8.size(), SQLITE_STATIC);
}

bool RawStatement::step()
{
    const int result = sqlite3_step(m_statement);
    sqlite3_reset(m_statement);
    return result == SQLITE_DONE || result == SQLITE_ROW;
}

bool RawStatement::nextRow()
{
    const int result = m_statement ? sqlite3_step(m_statement) : SQLITE_MISUSE;
    m_failed = result != SQLITE_ROW && result != SQLITE_DONE;
    return result == SQLITE_ROW;
}

QString RawStatement::errorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no database");
}

// ---------------------------------------------------------------------------

bool beginWork(const QSqlDatabase &db)
{
    return QSqlQuery(db).exec(QStringLiteral("savepoint work"));
}

bool commitWork(const QSqlDatabase &db)
{
    return QSqlQuery(db).exec(QStringLiteral("release work"));
}

bool rollbackWork(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("rollback to work")) && query.exec(QStringLiteral("release work"));
}

bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error)
{
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

qint64 newRecordId(const QSqlDatabase &db, const QString &table, qint64 floor, QString *error)
{
    QSqlQuery query(db);
    if (!runQuery(query, QStringLiteral("create table if not exists idsequence(name varchar primary key, last int)"),
                  {}, error)
        || !runQuery(query, QStringLiteral("select max(coalesce((select last from idsequence where name = ?), 0), "
                                           "coalesce((select max(id) from \"%1\"), 0), ?) + 1")
                                .arg(table),
                     {table, floor}, error)
        || !query.next())
        return 0;
    const qint64 id = query.value(0).toLongLong();
    query.finish();
    if (!runQuery(query, QStringLiteral("insert or replace into idsequence(name, last) values(?, ?)"), {table, id},
                  error))
        return 0;
    return id;
}

QList<QVariantMap> remainingRows(QSqlQuery &query)
{
    QList<QVariantMap> rows;
    while (query.next()) {
        QVariantMap row;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), query.value(i));
        rows << row;
    }
    return rows;
}

// ---------------------------------------------------------------------------

namespace demotime {

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(qint64 days, int &year, int &month, int &day)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void putDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

QByteArray format(qint64 seconds, bool withSeconds)
{
    const qint64 days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const int secondOfDay = int(seconds - days * 86400);
    int year, month, day;
    civilFromDays(days, year, month, day);
    QByteArray text(withSeconds ? 19 : 16, Qt::Uninitialized);
    char *out = text.data();
    putDigits(out, year, 4);
    out[4] = '/';
    putDigits(out + 5, month, 2);
    out[7] = '/';
    putDigits(out + 8, day, 2);
    out[10] = ' ';
    putDigits(out + 11, secondOfDay / 3600, 2);
    out[13] = ':';
    putDigits(out + 14, secondOfDay / 60 % 60, 2);
    if (withSeconds) {
        out[16] = ':';
        putDigits(out + 17, secondOfDay % 60, 2);
    }
    return text;
}

} // namespace

qint64 wallSeconds(const QDateTime &dateTime)
{
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toSecsSinceEpoch();
}

namespace {
thread_local qint64 heldSeconds = -1;
}

qint64 nowSeconds()
{
    return heldSeconds >= 0 ? heldSeconds : wallSeconds(QDateTime::currentDateTime());
}

QDateTime now()
{
    const QDateTime wall = QDateTime::fromSecsSinceEpoch(nowSeconds(), Qt::UTC);
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

QDate demoDate(int year, int month, int day)
{
    static const QDate written(2026, 12, 20);
    return QDate(year, month, day).addDays(written.daysTo(now().date()));
}

QDateTime demoTime(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(demoDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

QString demoText(const QString &written, const QString &format)
{
    const QDateTime time = QDateTime::fromString(written, format);
    if (!time.isValid())
        return written;
    return QDateTime(demoDate(time.date().year(), time.date().month(), time.date().day()), time.time()).toString(format);
}

ClockAt::ClockAt(qint64 seconds) : m_previous(heldSeconds)
{
    heldSeconds = seconds;
}

ClockAt::~ClockAt()
{
    heldSeconds = m_previous;
}

QByteArray fixed(qint64 seconds)
{
    return format(seconds, true);
}

QByteArray fixedMinutes(qint64 seconds)
{
    return format(seconds, false);
}

qint64 parse(const QString &text)
{
    // Read by hand rather than through local time, where a time that falls
    // into a daylight-saving gap would not exist.
    const QStringList halves = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (halves.size() != 2)
        return -1;
    const QStringList date = halves.at(0).split(QLatin1Char('/'));
    const QStringList time = halves.at(1).split(QLatin1Char(':'));
    if (date.size() != 3 || time.size() != 3 || date.at(0).size() != 4 || time.at(1).size() != 2
        || time.at(2).size() != 2)
        return -1;
    int fields[6];
    const QStringList parts = date + time;
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        fields[i] = parts.at(i).toInt(&ok);
        if (!ok || parts.at(i).isEmpty() || parts.at(i).size() > 4 || parts.at(i).startsWith(QLatin1Char('+'))
            || parts.at(i).startsWith(QLatin1Char('-')))
            return -1;
    }
    const QDate day(fields[0], fields[1], fields[2]);
    const QTime clock(fields[3], fields[4], fields[5]);
    if (!day.isValid() || !clock.isValid() || date.at(1).size() > 2 || date.at(2).size() > 2
        || time.at(0).size() > 2)
        return -1;
    return QDateTime(day, clock, Qt::UTC).toSecsSinceEpoch();
}

QString serverForm(const QString &fixedText)
{
    // "2024/03/05 09:07:02" -> "2024/3/5 9:07:02"
    if (fixedText.size() < 16 || fixedText.at(4) != QLatin1Char('/') || fixedText.at(7) != QLatin1Char('/')
        || fixedText.at(10) != QLatin1Char(' '))
        return fixedText;
    auto unpadded = [&fixedText](int at) {
        return fixedText.at(at) == QLatin1Char('0') ? fixedText.mid(at + 1, 1) : fixedText.mid(at, 2);
    };
    return fixedText.left(5) + unpadded(5) + QLatin1Char('/') + unpadded(8) + QLatin1Char(' ')
           + unpadded(11) + fixedText.mid(13);
}

} // namespace demotime

} // namespace standin
