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
// length; after every refusal every table is compared with before. A route
// that changed a stored row on the way, kept or undone, writes: the
// server's route table must say what it checks first.
class TestRefusedWrites : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusalsLeaveTheDatabaseAsItWas_data();
    void refusalsLeaveTheDatabaseAsItWas();
    // Signed in as an agent of no company, no route stores anything: the
    // company's tables stay as made, whatever he sends.
    void noCompanyWritesNothing_data();
    void noCompanyWritesNothing();
    // Signed in as a member of each job, a write his job's rights forbid is
    // refused in the program's own words and stores nothing.
    void forbiddenWritesAreRefused_data();
    void forbiddenWritesAreRefused();

private:
    // The company as made again, in place (the server and its connections
    // stay), with its manager signed in, or phone when one is given.
    bool restore(const QString &phone = QString());
    standin::Request send(const QString &path, const QMap<QString, QString> &fields, const QString &what);
    // Sends path nothing, then every field it read so far as "1" until it
    // reads no new one; the fields of the last request.
    QMap<QString, QString> probe(const QString &path, standin::Request *last = nullptr);
    // A value of the company as made.
    QString madeValue(const QString &sql) const;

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
    QSet<QString> m_wroteRoutes;   // changed a stored row, kept or undone
    QString m_signedIn;        // the account of the session, empty for the manager
    bool m_nothingStands = false;   // every change is a fault, done or refused
    QString m_lastMessage;          // of the last answer
};

void TestRefusedWrites::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_made = m_dir.filePath(QStringLiteral("made.sqlite"));
    m_file = m_dir.filePath(QStringLiteral("company.sqlite"));
    QString error;
    // Four a store, so that every job has a member.
    standin::DemoOptions options = smallDemoOptions();
    options.staffPerStore = 4;
    QVERIFY2(standin::DemoCompany::create(m_made, options, &error), qPrintable(error));
    QVERIFY(QFile::copy(m_made, m_file));
    m_company = standin::DemoCompany::open(m_file, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<standin::DemoAccounts>(*m_company);
    m_accounts->setCodeSink([](const QString &, const QString &) {});
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    QVERIFY(restore());
}

bool TestRefusedWrites::restore(const QString &phone)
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
    if (m_accounts->sessionCount() == 0 || phone != m_signedIn) {
        const QString account = phone.isEmpty() ? m_company->demoAccount().phone : phone;
        if (!signInAt(m_server->rootUrl(), account, QStringLiteral("demo1234")))
            return false;
        m_signedIn = phone;
    }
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
    m_lastMessage = outcome.message;
    const QList<standin::Request> sent = m_server->requestsTo(path);
    const standin::Request request = sent.isEmpty() ? standin::Request() : sent.last();
    bool refused = false;
    {
        std::lock_guard<std::mutex> lock(request.reads->mutex);
        refused = request.reads->answered && request.reads->refused;
        if (request.reads->wrote)
            m_wroteRoutes << path;
    }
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
    if (refused || m_nothingStands) {
        const QString before = m_dir.filePath(QStringLiteral("before.sqlite"));
        QFile file(before);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(m_bytes);
        file.close();
        const QStringList changed = changedTables(tablesOf(before), tablesOf(m_file));
        if (!changed.isEmpty())
            m_faults << QStringLiteral("%1 (%2): %3, yet changed %4")
                            .arg(path, what, refused ? QStringLiteral("refused") : QStringLiteral("done"),
                                 changed.join(QStringLiteral(", ")));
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

QMap<QString, QString> TestRefusedWrites::probe(const QString &path, standin::Request *last)
{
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
    if (last)
        *last = request;
    return fields;
}

void TestRefusedWrites::refusalsLeaveTheDatabaseAsItWas()
{
    QFETCH(QString, path);
    m_faults.clear();
    if (m_changed || !m_signedIn.isEmpty())
        QVERIFY(restore());
    const QString tooLong(20001, QLatin1Char('x'));
    const QMap<QString, QString> fields = probe(path);
    const standin::RouteRule rule = m_server->routeRule(path);
    if (m_wroteRoutes.contains(path) && !rule.writes())
        m_faults << QStringLiteral("%1 writes, and the route table states no rule it checks").arg(path);
    // A route that took all of that and wrote nothing only reads.
    if (!m_refusedRoutes.contains(path) && !m_changed) {
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
        return;
    }
    // From the company as made: a refused write of what an accepted request
    // already wrote would change nothing to see.
    for (const QString &name : fields.keys()) {
        if (m_changed)
            QVERIFY(restore());
        QMap<QString, QString> longer = fields;
        longer.insert(name, tooLong);
        send(path, longer, name + QStringLiteral(" past its length"));
    }
    if (m_wroteRoutes.contains(path) && !rule.writes() && m_faults.isEmpty())
        m_faults << QStringLiteral("%1 writes, and the route table states no rule it checks").arg(path);
    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
}

QString TestRefusedWrites::madeValue(const QString &sql) const
{
    standin::DemoConnection made(m_made);
    QSqlQuery query(made.database());
    return query.exec(sql) && query.next() ? query.value(0).toString() : QString();
}

void TestRefusedWrites::noCompanyWritesNothing_data()
{
    QTest::addColumn<QString>("path");
    // His own account is his to change, as the route table says of its
    // routes (signing in, a new password, his name and head photo, the
    // answer to the invitation, his prompts read, his word to the vendor).
    int own = 0;
    for (const QString &path : m_server->handlerPaths()) {
        if (m_server->routeRule(path).checks & standin::RouteRule::OwnAccount)
            ++own;
        else
            QTest::newRow(qPrintable(path)) << path;
    }
    QVERIFY(own >= 10);
}

void TestRefusedWrites::noCompanyWritesNothing()
{
    QFETCH(QString, path);
    m_faults.clear();
    const QString phone = m_company->invitedAccount().phone;
    QVERIFY(m_company->staff(phone).id);
    if (m_changed || m_signedIn != phone)
        QVERIFY(restore(phone));
    m_nothingStands = true;
    probe(path);
    m_nothingStands = false;
    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
}

void TestRefusedWrites::forbiddenWritesAreRefused_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");   // name, value, name, value ...
    QTest::addColumn<QString>("words");
    // A private listing of the manager's, whose maintainer he is too: no
    // other member may edit it.
    const QString privateListing = madeValue(QStringLiteral(
        "select id from house where sf = 1 and housestatus = 1 and userphone = '%1' and weihuren like '%%1%'")
                                                 .arg(m_company->demoAccount().phone));
    QVERIFY(!privateListing.isEmpty());
    // Listings the house book shows to no member below but the manager:
    // sealed, or kept by a store of none of them for itself; one listed, one
    // pending.
    const QString outOfSight = QStringLiteral(
        "(fengpan = 1 or (stype = 1 and storeid not in (select storeid from staff where id in "
        "(select min(id) from staff where state = 1 group by jobid))))");
    const QString sealedListing = madeValue(
        QStringLiteral("select id || ',' || (types + 1) from house where housestatus = 1 and %1 order by id limit 1")
            .arg(outOfSight));
    const QString sealedPending = madeValue(
        QStringLiteral("select id from house where housestatus = 0 and %1 order by id limit 1").arg(outOfSight));
    QVERIFY(!sealedListing.isEmpty());
    QVERIFY(!sealedPending.isEmpty());
    struct Write
    {
        QString name;
        int item;   // the right that allows it; 0: the record's own rule, held by no member
        QString path;
        QStringList fields;
        QString words;
        QString strangerWords;   // to an agent of no company, who sees no record of the company
    };
    // Every write a right guards alone, as the route table states it, sent
    // what the form would send.
    const QMap<QString, QStringList> formOf{
        {"fd/hbInfoadd", {"types", "1", "name", "江南小区"}},
        {"app/ClientBookAdd", {"type", "1", "ntype", "0", "name", "周先生", "phone", "13912345678"}},
        {"app/scontractadd", {"storeid", "101", "price", "100"}},
        {"app/scontractrentadd", {"storeid", "101", "price", "100"}},
        {"app/communityadd", {"name", "新建小区", "address", "长江路1号"}}};
    QList<Write> writes;
    for (const QString &path : m_server->handlerPaths()) {
        const standin::RouteRule rule = m_server->routeRule(path);
        if (rule.item)
            writes.append({path, rule.item, path, formOf.value(path, {"name", "1"}), rule.refusal, rule.refusal});
    }
    QVERIFY(writes.size() >= 7);
    writes += QList<Write>{
        {"edit another's private listing", 0, "fd/hbInfomodify", {"id", privateListing, "name", "江南小区"},
         "您没有修改该房源的权限", "房源不存在或已删除"},
        {"follow up a listing out of sight", 0, "app/followadd",
         {"id", sealedListing.section(',', 0, 0), "type", sealedListing.section(',', 1, 1), "content", "已联系业主"},
         "房源不存在或已删除", "房源不存在或已删除"},
        {"delete a pending listing out of sight", 0, "app/housebookdel", {"id", sealedPending},
         "您没有删除该房源的权限", "房源不存在或已删除"},
    };
    // One member of each job but the manager's, who holds every right.
    standin::DemoConnection made(m_made);
    QSqlQuery members(made.database());
    // The first of each job: the newest members are still invited or locked.
    QVERIFY(members.exec(QStringLiteral("select j.id, j.name, (select s.phone from staff s where s.jobid = j.id "
                                        "and s.state = 1 order by s.id limit 1) as phone from job j "
                                        "where j.ismanager = 0 and phone is not null")));
    int jobs = 0;
    while (members.next()) {
        ++jobs;
        for (const Write &write : writes) {
            QSqlQuery grant(made.database());
            grant.exec(QStringLiteral("select selected from jobright where jobid = %1 and itemid = %2")
                           .arg(members.value(0).toInt())
                           .arg(write.item));
            if (write.item && grant.next() && grant.value(0).toInt() == 1)
                continue;
            QTest::addRow("%s, %s", qPrintable(members.value(1).toString()), qPrintable(write.name))
                << members.value(2).toString() << write.path << write.fields << write.words;
        }
    }
    QCOMPARE(jobs, 5);
    // An agent of no company holds no right at all.
    for (const Write &write : writes) {
        QTest::addRow("of no company, %s", qPrintable(write.name))
            << m_company->invitedAccount().phone << write.path << write.fields << write.strangerWords;
    }
}

void TestRefusedWrites::forbiddenWritesAreRefused()
{
    QFETCH(QString, phone);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(QString, words);
    m_faults.clear();
    if (m_changed || m_signedIn != phone)
        QVERIFY(restore(phone));
    QMap<QString, QString> body;
    for (int i = 0; i + 1 < fields.size(); i += 2)
        body.insert(fields.at(i), fields.at(i + 1));
    m_nothingStands = true;
    const standin::Request request = send(path, body, QStringLiteral("forbidden"));
    m_nothingStands = false;
    QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    QVERIFY(request.reads->answered);
    QVERIFY(request.reads->refused);
    QCOMPARE(m_lastMessage, words);
}

void TestRefusedWrites::cleanupTestCase()
{
    qInfo("%d routes refused at least one request", int(m_refusedRoutes.size()));
}

QTEST_MAIN(TestRefusedWrites)
#include "tst_refusedwrites.moc"
