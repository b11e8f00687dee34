#include "DemoStandin.h"
#include "TestSupport.h"

#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/DemoSql.h"
#include "standin/server/StandinServer.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Every table of the database file, each as the hash of its rows: what a
// refused request must leave as it found it.
QMap<QString, QByteArray> tablesOf(const QString &file)
{
    QMap<QString, QByteArray> tables;
    const QString name = QStringLiteral("refusedwrites_dump");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery names(db);
            names.exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
            while (names.next()) {
                const QString table = names.value(0).toString();
                QSqlQuery rows(db);
                rows.exec(QStringLiteral("select * from \"%1\"").arg(table));
                QList<QByteArray> texts;
                while (rows.next()) {
                    QByteArray row;
                    for (int i = 0; i < rows.record().count(); ++i)
                        row += rows.value(i).toByteArray().toHex() + (rows.value(i).isNull() ? "N" : "") + '|';
                    texts << row;
                }
                std::sort(texts.begin(), texts.end());
                QCryptographicHash hash(QCryptographicHash::Sha1);
                for (const QByteArray &row : texts)
                    hash.addData(row + '\n');
                tables.insert(table, hash.result());
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return tables;
}

QByteArray bytesOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList changedTables(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList changed;
    QSet<QString> names;
    for (const QString &table : before.keys() + after.keys())
        names << table;
    for (const QString &table : names) {
        if (before.value(table) != after.value(table))
            changed << table;
    }
    changed.sort();
    return changed;
}

} // namespace

// A refused request leaves the company as it was, whichever route refuses
// it and however far its handler got. Every route of the stand-in, from the
// company as made and signed in as its manager, is sent nothing, then every
// field it read so far as "1" (a bad id for most records, a good one for
// some) until it reads no new one, then each of those fields past any
// length; after every refusal every table is compared with before.
class TestRefusedWrites : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusalsLeaveTheDatabaseAsItWas_data();
    void refusalsLeaveTheDatabaseAsItWas();

private:
    // The company as made again, in place (the server and its connections
    // stay), with its manager signed in.
    bool restore();
    standin::Request send(const QString &path, const QMap<QString, QString> &fields, const QString &what);

    QTemporaryDir m_dir;
    TempAppRoot m_root;
    RecordingRequestUi m_ui;
    QString m_made;
    QString m_file;
    std::unique_ptr<standin::DemoCompany> m_company;
    std::unique_ptr<standin::DemoAccounts> m_accounts;
    std::unique_ptr<standin::StandinServer> m_server;
    QByteArray m_bytes;       // the file before the request
    bool m_changed = false;   // since the company was restored
    QStringList m_faults;
    QSet<QString> m_refusedRoutes;
};

void TestRefusedWrites::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_made = m_dir.filePath(QStringLiteral("made.sqlite"));
    m_file = m_dir.filePath(QStringLiteral("company.sqlite"));
    QString error;
    QVERIFY2(standin::DemoCompany::create(m_made, smallDemoOptions(), &error), qPrintable(error));
    QVERIFY(QFile::copy(m_made, m_file));
    m_company = standin::DemoCompany::open(m_file, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<standin::DemoAccounts>(*m_company);
    m_accounts->setCodeSink([](const QString &, const QString &) {});
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    QVERIFY(restore());
}

bool TestRefusedWrites::restore()
{
    {
        standin::DemoConnection from(m_made);
        standin::DemoConnection to(m_file);
        sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
        if (!backup)
            return false;
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK)
            return false;
    }
    // A route that did what it was asked may have signed the manager out (a
    // new password, his leaving the company).
    if (m_accounts->sessionCount() == 0
        && !signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")))
        return false;
    m_bytes = bytesOf(m_file);
    m_changed = false;
    return true;
}

standin::Request TestRefusedWrites::send(const QString &path, const QMap<QString, QString> &fields,
                                         const QString &what)
{
    FormBody body;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        body.add(it.key(), it.value());
    const SessionOutcome outcome = sessionCall(m_server->rootUrl() + path, body);
    const QList<standin::Request> sent = m_server->requestsTo(path);
    const standin::Request request = sent.isEmpty() ? standin::Request() : sent.last();
    const bool refused = request.reads->answered && request.reads->refused;
    if (refused)
        m_refusedRoutes << path;
    // The file's bytes as they were hold the tables as they were; only when
    // they changed after a refusal are the tables compared.
    const QByteArray bytes = bytesOf(m_file);
    if (qEnvironmentVariableIsSet("REFUSED_TRACE"))
        qInfo("%s (%s): %s %s, %s", qPrintable(path), qPrintable(what), refused ? "refused" : "done",
              qPrintable(outcome.message.left(40)), bytes == m_bytes ? "same" : "changed");
    if (bytes == m_bytes)
        return request;
    if (refused) {
        const QString before = m_dir.filePath(QStringLiteral("before.sqlite"));
        QFile file(before);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(m_bytes);
        file.close();
        const QStringList changed = changedTables(tablesOf(before), tablesOf(m_file));
        if (!changed.isEmpty())
            m_faults << QStringLiteral("%1 (%2): refused, yet changed %3")
                            .arg(path, what, changed.join(QStringLiteral(", ")));
    }
    m_bytes = bytes;
    m_changed = true;
    return request;
}

void TestRefusedWrites::refusalsLeaveTheDatabaseAsItWas_data()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = m_server->handlerPaths();
    QVERIFY(paths.size() > 300);
    for (const QString &path : paths)
        QTest::newRow(qPrintable(path)) << path;
}

void TestRefusedWrites::refusalsLeaveTheDatabaseAsItWas()
{
    QFETCH(QString, path);
    m_faults.clear();
    if (m_changed)
        QVERIFY(restore());
    const QString tooLong(20001, QLatin1Char('x'));
    QMap<QString, QString> fields;
    standin::Request request = send(path, fields, QStringLiteral("nothing sent"));
    // Each field it reads or asks after in turn, refused or not, as far as
    // "1" takes it.
    for (int round = 0; round < 8; ++round) {
        QSet<QString> asked;
        {
            std::lock_guard<std::mutex> lock(request.reads->mutex);
            asked = request.reads->read;
        }
        bool more = false;
        for (const QString &name : asked) {
            if (!fields.contains(name)) {
                fields.insert(name, QStringLiteral("1"));
                more = true;
            }
        }
        if (!more)
            break;
        request = send(path, fields, QStringLiteral("every field \"1\""));
    }
    // A route that took all of that and wrote nothing only reads.
    if (!m_refusedRoutes.contains(path) && !m_changed)
        return;
    // From the company as made: a refused write of what an accepted request
    // already wrote would change nothing to see.
    for (const QString &name : fields.keys()) {
        if (m_changed)
            QVERIFY(restore());
        QMap<QString, QString> longer = fields;
        longer.insert(name, tooLong);
        send(path, longer, name + QStringLiteral(" past its length"));
    }
    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
}

void TestRefusedWrites::cleanupTestCase()
{
    qInfo("%d routes refused at least one request", int(m_refusedRoutes.size()));
}

QTEST_MAIN(TestRefusedWrites)
#include "tst_refusedwrites.moc"
