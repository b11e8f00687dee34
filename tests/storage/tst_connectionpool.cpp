#include "TestSupport.h"

#include "storage/CPQt_Database.h"

#include <QSqlDatabase>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

// A thread with an event loop; work runs on it and is waited for.
class LoopThread
{
public:
    LoopThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~LoopThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    void quit()
    {
        m_thread.quit();
        m_thread.wait();
    }

private:
    QThread m_thread;
    QObject m_context;
};

bool connectionOpen(const QString &name)
{
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

} // namespace

class TestConnectionPool : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resolvedSettings_data();
    void resolvedSettings();
    void connectionPerThread();
    void sharedConnectionWhenAsked();
    void handleHoldsItsConnection();
    void idleConnectionCloses();
    void removeAllSparesBusyConnections();
    void poolGoesBeforeItsThreads();
    void unusableSettings();
    void queriesAreSpaced();

private:
    CPQt_Database::ConnectSettings fileSettings(const QString &name) const;
    std::unique_ptr<TempAppRoot> m_root;
};

void TestConnectionPool::init()
{
    m_root = std::make_unique<TempAppRoot>();
}

void TestConnectionPool::cleanup()
{
    m_root.reset();
}

CPQt_Database::ConnectSettings TestConnectionPool::fileSettings(const QString &name) const
{
    CPQt_Database::ConnectSettings settings(QStringLiteral("QSQLITE"), name, m_root->path() + QStringLiteral("/pool.db"));
    settings.connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    return settings;
}

void TestConnectionPool::resolvedSettings_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("resolvedMode");
    QTest::addColumn<int>("resolvedGap");
    QTest::newRow("sqlite defaults") << "QSQLITE" << 0 << -1 << 1 << 5;
    QTest::newRow("mysql defaults") << "QMYSQL" << 0 << -1 << 1 << 0;
    QTest::newRow("odbc defaults") << "QODBC" << 0 << -1 << 1 << 0;
    QTest::newRow("explicit gap") << "QMYSQL" << 1 << 7 << 1 << 7;
    QTest::newRow("shared when asked") << "QSQLITE" << 2 << 0 << 2 << 0;
    QTest::newRow("unknown mode") << "QSQLITE" << 9 << 0 << 1 << 0;
}

void TestConnectionPool::resolvedSettings()
{
    QFETCH(QString, driver);
    QFETCH(int, mode);
    QFETCH(int, gap);
    QFETCH(int, resolvedMode);
    QFETCH(int, resolvedGap);
    CPQt_Database::ConnectSettings settings = fileSettings(QStringLiteral("resolved"));
    settings.driver = driver;
    CPQt_Database pool(settings, CPQt_Database::ControlSettings(0, mode, gap));
    QCOMPARE(pool.mode(), resolvedMode);
    QCOMPARE(pool.queryGap(), resolvedGap);
}

void TestConnectionPool::connectionPerThread()
{
    CPQt_Database pool(fileSettings(QStringLiteral("perthread")), CPQt_Database::ControlSettings(0, 0, 0));
    QString mainName;
    {
        auto handle = pool.query();
        QVERIFY(handle.isValid());
        QVERIFY(handle->exec(QStringLiteral("create table rows(thread varchar)")));
        mainName = handle.connectionName();
    }
    QVERIFY(mainName.startsWith(QStringLiteral("perthread(")));

    QStringList names{mainName};
    for (int round = 0; round < 2; ++round) {
        QList<QThread *> threads;
        for (int i = 0; i < 4; ++i) {
            threads << QThread::create([&pool, &names] {
                for (int n = 0; n < 3; ++n) {
                    auto handle = pool.query();
                    handle->prepare(QStringLiteral("insert into rows values(?)"));
                    handle->addBindValue(handle.connectionName());
                    if (!handle->exec())
                        qWarning("insert failed");
                    if (n == 0) {
                        static QMutex mutex;
                        QMutexLocker locker(&mutex);
                        names << handle.connectionName();
                    }
                }
            });
        }
        for (QThread *thread : qAsConst(threads))
            thread->start();
        for (QThread *thread : qAsConst(threads)) {
            QVERIFY(thread->wait(30000));
            delete thread;
        }
        // Ended threads take their connections with them; the pool goes on.
        QCOMPARE(pool.connectionCount(), 1);
    }
    QCOMPARE(names.size(), 9);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 9);
    for (const QString &name : names.mid(1))
        QVERIFY2(!QSqlDatabase::contains(name), qPrintable(name));

    auto handle = pool.query();
    QVERIFY(handle->exec(QStringLiteral("select count(*), count(distinct thread) from rows")) && handle->next());
    QCOMPARE(handle->value(0).toInt(), 24);
    QCOMPARE(handle->value(1).toInt(), 8);
}

void TestConnectionPool::sharedConnectionWhenAsked()
{
    CPQt_Database pool(fileSettings(QStringLiteral("shared")), CPQt_Database::ControlSettings(0, 2, 0));
    QCOMPARE(pool.connectionCount(), 1);
    QString mainName;
    {
        auto handle = pool.query();
        QVERIFY(handle->exec(QStringLiteral("create table rows(n int)")));
        mainName = handle.connectionName();
    }
    QStringList seen;
    QMutex mutex;
    QList<QThread *> threads;
    for (int i = 0; i < 3; ++i) {
        threads << QThread::create([&, i] {
            auto handle = pool.query();
            handle->prepare(QStringLiteral("insert into rows values(?)"));
            handle->addBindValue(i);
            handle->exec();
            QMutexLocker locker(&mutex);
            seen << handle.connectionName();
        });
    }
    for (QThread *thread : qAsConst(threads))
        thread->start();
    for (QThread *thread : qAsConst(threads)) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    QCOMPARE(seen, (QStringList{mainName, mainName, mainName}));
    QCOMPARE(pool.connectionCount(), 1);
    auto handle = pool.query();
    QVERIFY(handle->exec(QStringLiteral("select count(*) from rows")) && handle->next());
    QCOMPARE(handle->value(0).toInt(), 3);
}

void TestConnectionPool::handleHoldsItsConnection()
{
    CPQt_Database pool(fileSettings(QStringLiteral("handle")), CPQt_Database::ControlSettings(0, 1, 0));
    auto first = pool.query();
    QVERIFY(first.isValid());
    const QString name = first.connectionName();
    CPQt_Database::QueryHandle moved = std::move(first);
    QVERIFY(!first.isValid());
    QVERIFY(moved.isValid());
    QCOMPARE(moved.connectionName(), name);
    // Nested queries of one thread share its connection.
    auto nested = pool.query();
    QCOMPARE(nested.connectionName(), name);
    QVERIFY(nested->exec(QStringLiteral("select 1")) && nested->next());
    nested.release();
    QVERIFY(!nested.isValid());
    QVERIFY(nested.query() == nullptr);
    QVERIFY(moved.isValid());
}

void TestConnectionPool::idleConnectionCloses()
{
    CPQt_Database pool(fileSettings(QStringLiteral("idle")), CPQt_Database::ControlSettings(100, 1, 0));
    QString name;
    {
        auto handle = pool.query();
        name = handle.connectionName();
        QVERIFY(handle->exec(QStringLiteral("select 1")));
        // The pool's own idle timer (100 ms) has to run out while the handle is
        // held: only a wait past it shows that a held connection stays open.
        QTest::qWait(300);
        QVERIFY(connectionOpen(name));
    }
    QTRY_VERIFY(!connectionOpen(name));
    auto again = pool.query();
    QCOMPARE(again.connectionName(), name);
    QVERIFY(again.isValid());
    QVERIFY(again->exec(QStringLiteral("select 1")));
}

void TestConnectionPool::removeAllSparesBusyConnections()
{
    CPQt_Database pool(fileSettings(QStringLiteral("remove")), CPQt_Database::ControlSettings(0, 1, 0));
    QString idleName;
    LoopThread worker;
    QString busyName;
    worker.run([&] {
        idleName = pool.query().connectionName();
    });
    {
        auto mine = pool.query();
        busyName = mine.connectionName();
        pool.removeAll();
        QVERIFY(QSqlDatabase::contains(busyName));
        QVERIFY(mine->exec(QStringLiteral("select 1")));
    }
    QVERIFY(!QSqlDatabase::contains(idleName));
    // Added again on the next query of its thread.
    bool ok = false;
    worker.run([&] {
        auto handle = pool.query();
        ok = handle.isValid() && handle->exec(QStringLiteral("select 1"));
    });
    QVERIFY(ok);
    QVERIFY(QSqlDatabase::contains(idleName));
}

void TestConnectionPool::poolGoesBeforeItsThreads()
{
    auto pool = std::make_unique<CPQt_Database>(fileSettings(QStringLiteral("early")),
                                                CPQt_Database::ControlSettings(50, 1, 0));
    LoopThread looping;
    QString loopingName;
    looping.run([&] { loopingName = pool->query().connectionName(); });
    QString mainName = pool->query().connectionName();
    QVERIFY(QSqlDatabase::contains(loopingName));
    pool.reset();
    QVERIFY(!QSqlDatabase::contains(mainName));
    // The other thread removes its own connection from its event loop.
    QTRY_VERIFY(!QSqlDatabase::contains(loopingName));
    looping.quit();

    // A thread without an event loop keeps its connection until it ends.
    pool = std::make_unique<CPQt_Database>(fileSettings(QStringLiteral("early2")),
                                           CPQt_Database::ControlSettings(0, 1, 0));
    QString plainName;
    QSemaphore made;
    QSemaphore poolGone;
    std::unique_ptr<QThread> plain(QThread::create([&] {
        plainName = pool->query().connectionName();
        made.release();
        poolGone.acquire();
    }));
    plain->start();
    made.acquire();
    pool.reset();
    poolGone.release();
    QVERIFY(plain->wait(30000));
    QVERIFY(!QSqlDatabase::contains(plainName));
}

void TestConnectionPool::unusableSettings()
{
    CPQt_Database::ConnectSettings badType = fileSettings(QStringLiteral("badtype"));
    badType.type = 5;
    CPQt_Database first(badType, CPQt_Database::ControlSettings(0, 1, 0));
    QVERIFY(!first.query().isValid());

    CPQt_Database::ConnectSettings noFolder(QStringLiteral("QSQLITE"), QStringLiteral("nofolder"),
                                            m_root->path() + QStringLiteral("/missing/folder/x.db"));
    CPQt_Database second(noFolder, CPQt_Database::ControlSettings(0, 1, 0));
    auto handle = second.query();
    QVERIFY(!handle.isValid());
    QVERIFY(!handle->exec(QStringLiteral("select 1")));
}

void TestConnectionPool::queriesAreSpaced()
{
    CPQt_Database pool(fileSettings(QStringLiteral("gap")), CPQt_Database::ControlSettings(0, 1, 40));
    pool.query().release();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 4; ++i)
        pool.query().release();
    QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestConnectionPool)
#include "tst_connectionpool.moc"
