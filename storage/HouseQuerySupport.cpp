#include "HouseQuerySupport.h"

#include "BaseMessage_SqlTable.h"
#include "HouseBookSet_SqlTable.h"
#include "core/AppGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

#include <cmath>

namespace HouseQuery {

namespace {
// The user record table of the user database; its class reads it only
// through the GUI thread's connection.
const QString kUserTable = QStringLiteral("user_8");

thread_local int t_scopeDepth = 0;

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void openThreadConnection(DBTYPE type)
{
    const QString path = BaseSqlObject().getDBAddress(type);
    // Never create a database file here: the GUI thread owns that.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ThreadConnections::connectionName(type));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    db.open();
}

void closeThreadConnection(DBTYPE type)
{
    const QString name = ThreadConnections::connectionName(type);
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

struct CountEntry
{
    QString database;
    QString statement;
    QVariantList values;
    QString mark;
    int count = 0;
};

QMutex g_countsMutex;
QList<CountEntry> g_counts;   // most recent first
constexpr int kCountsKept = 16;
} // namespace

ThreadConnections::ThreadConnections()
{
    if (onGuiThread())
        return;
    if (t_scopeDepth++ == 0) {
        openThreadConnection(CompanyDB);
        openThreadConnection(UserDB);
    }
}

ThreadConnections::~ThreadConnections()
{
    if (onGuiThread())
        return;
    if (--t_scopeDepth == 0) {
        closeThreadConnection(CompanyDB);
        closeThreadConnection(UserDB);
    }
}

QString ThreadConnections::connectionName(DBTYPE type)
{
    return BaseSqlObject::connectionName(type) + QStringLiteral("_thread_")
           + QString::number(quintptr(QThread::currentThreadId()), 16);
}

QSqlDatabase database(DBTYPE type)
{
    if (onGuiThread())
        return BaseSqlObject::database(type);
    if (t_scopeDepth == 0)
        return QSqlDatabase();
    const QString name = ThreadConnections::connectionName(type);
    if (!QSqlDatabase::contains(name))
        return QSqlDatabase();
    QSqlDatabase db = QSqlDatabase::database(name, false);
    return db.isOpen() ? db : QSqlDatabase();
}

UserMessage_DataSqlTable::UserMessageRow readUserRow()
{
    UserMessage_DataSqlTable::UserMessageRow row;
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return row;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select phone, init, userauth from %1 where phone=?").arg(BaseSqlObject::quoted(kUserTable))))
        return row;
    query.addBindValue(userKey);
    if (!query.exec())
        return row;
    while (query.next()) {
        row.phone = query.value(0).toString();
        row.data = UserMessage_DataSqlTable::parseUserMessage(query.value(1).toString());
        row.userauth = query.value(2).toString();
    }
    return row;
}

QList<UserMessage_DataSqlTable::AuthItem> rightsOf(const QString &userauth)
{
    QList<QVariantMap> groups;
    const QJsonArray array = QJsonDocument::fromJson(userauth.toUtf8()).array();
    for (const QJsonValue &value : array) {
        if (value.isObject())
            groups << value.toObject().toVariantMap();
    }
    return UserMessage_DataSqlTable::authItems(groups);
}

UserMessage_DataSqlTable::AuthItem findRight(const QList<UserMessage_DataSqlTable::AuthItem> &rights, int id)
{
    for (const UserMessage_DataSqlTable::AuthItem &item : rights) {
        if (item.id == id)
            return item;
    }
    return UserMessage_DataSqlTable::AuthItem();
}

QStringList historyIds(const QString &column)
{
    QStringList ids;
    if (!HouseBookSet_SqlTable::columnNames().contains(column))
        return ids;
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return ids;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select %1 from %2 where id=1")
                        .arg(BaseSqlObject::quoted(column), BaseSqlObject::quoted(HouseBookSet_SqlTable::tableName())))
        || !query.next())
        return ids;
    ids = query.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    return ids;
}

QString dictionaryText(const QString &column)
{
    if (!BaseMessage_SqlTable::columnNames().contains(column))
        return QString();
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return QString();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select %1 from %2 where id=1")
                        .arg(BaseSqlObject::quoted(column), BaseSqlObject::quoted(BaseMessage_SqlTable::tableName())))
        || !query.next())
        return QString();
    return query.value(0).toString();
}

bool hasCompanyTable(const QString &table)
{
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select 1 from sqlite_master where type='table' and name=?")))
        return false;
    query.addBindValue(table);
    return query.exec() && query.next();
}

int integerOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

double decimalOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString decimalText(double value)
{
    // Not printf: the process locale could write a decimal comma.
    return QString::number(value, 'g', 6);
}

QString changeMark(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select total_changes(), (select data_version from pragma_data_version),"
                                   " (select schema_version from pragma_schema_version)"))
        || !query.next())
        return QString();
    // The handle tells a reopened connection from the old one, whose change
    // counter started again from 0.
    const QVariant handle = db.driver()->handle();
    const quintptr address = handle.isValid() && handle.data() ? quintptr(*static_cast<void *const *>(handle.constData())) : 0;
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QString::number(address, 16), query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
}

int knownCount(QSqlDatabase db, const QString &statement, const QVariantList &values)
{
    {
        QMutexLocker lock(&g_countsMutex);
        if (g_counts.isEmpty())
            return -1;
    }
    const QString mark = changeMark(db);
    if (mark.isEmpty())
        return -1;
    const QString file = db.databaseName();
    QMutexLocker lock(&g_countsMutex);
    for (const CountEntry &entry : qAsConst(g_counts)) {
        if (entry.mark == mark && entry.database == file && entry.statement == statement && entry.values == values)
            return entry.count;
    }
    return -1;
}

void rememberCount(QSqlDatabase db, const QString &statement, const QVariantList &values, const QString &mark, int count)
{
    if (mark.isEmpty())
        return;
    CountEntry entry{db.databaseName(), statement, values, mark, count};
    QMutexLocker lock(&g_countsMutex);
    g_counts.prepend(entry);
    while (g_counts.size() > kCountsKept)
        g_counts.removeLast();
}

} // namespace HouseQuery
