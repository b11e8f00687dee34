#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/ConfigStore.h"
#include "platform/AppPaths.h"
#include "platform/ProcessLauncher.h"
#include "shell/Enter.h"
#include "standin/server/StandinServer.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

using standin::Reply;

namespace {

const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString dumpPath = QStringLiteral("v1/Update") + token;

void writeFile(const QString &name, const QByteArray &content = "MDMP")
{
    QFile file(AppPaths::ensureDir(AppPaths::dataDir()) + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

bool exists(const QString &name)
{
    return QFileInfo::exists(AppPaths::dataDir() + QLatin1Char('/') + name);
}

// The report names the uploads carried, sorted.
QStringList uploadedNames(const standin::StandinServer &server)
{
    QStringList names;
    for (const standin::Request &request : server.requestsTo(dumpPath)) {
        for (const standin::FormPart &part : request.parts)
            names << part.name + QLatin1Char(':') + part.filename;
    }
    names.sort();
    return names;
}

} // namespace

class TestEnterDumps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onlyDumpFilesCount();
    void acceptedDumpsAreDeleted();
    void refusedDumpsStaySilently_data();
    void refusedDumpsStaySilently();
    void nothingIsSent_data();
    void nothingIsSent();
    void startTimerUploadsInEarlyAccessOnly_data();
    void startTimerUploadsInEarlyAccessOnly();

private:
    void makeDumps();

    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
};

void TestEnterDumps::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    ProcessLauncher::setStarterForTests([](const QString &, const QStringList &, const QString &) { return false; });
}

void TestEnterDumps::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    writeConfig(Enter::dumpTokenKey, token);
    Enter::setEarlyAccessEditionForTests(true);
}

void TestEnterDumps::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Enter::resetEarlyAccessEditionForTests();
    m_requestUi.reset();
    m_root.reset();
}

void TestEnterDumps::makeDumps()
{
    writeFile(QStringLiteral("a.dmp"));
    writeFile(QStringLiteral("b.DMP"));
    writeFile(QStringLiteral("x.tar.dmp"));
    writeFile(QStringLiteral("dmp"));
    writeFile(QStringLiteral("notes.txt"));
    QVERIFY(QDir().mkpath(AppPaths::dataDir() + QStringLiteral("/c.dmp")));
}

void TestEnterDumps::onlyDumpFilesCount()
{
    makeDumps();
    writeFile(QStringLiteral("B.dmp"));
    const QString data = AppPaths::dataDir() + QLatin1Char('/');
    QCOMPARE(Enter::dumpFiles(), QStringList({data + "a.dmp", data + "B.dmp", data + "x.tar.dmp"}));
    QCOMPARE(Enter::dumpUploadUrl(), m_server.rootUrl() + dumpPath);
}

void TestEnterDumps::acceptedDumpsAreDeleted()
{
    makeDumps();
    writeFile(QStringLiteral("a.dmp"), "crash report of a");
    m_server.script(dumpPath, Reply::envelope(200, QJsonValue(), QStringLiteral("/dumps/a.dmp")));

    Enter::uploadDumpFiles();
    QTRY_VERIFY(!exists(QStringLiteral("a.dmp")));
    QTRY_VERIFY(!exists(QStringLiteral("x.tar.dmp")));
    QCOMPARE(uploadedNames(m_server), QStringList({"file:a.dmp", "file:x.tar.dmp"}));
    for (const standin::Request &request : m_server.requestsTo(dumpPath)) {
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.parts.size(), 1);
        if (request.parts.first().filename == QLatin1String("a.dmp"))
            QCOMPARE(request.parts.first().data, QByteArray("crash report of a"));
    }
    for (const char *kept : {"b.DMP", "dmp", "notes.txt", "c.dmp"})
        QVERIFY2(exists(QString::fromLatin1(kept)), kept);
    QVERIFY(m_requestUi->events.isEmpty());
}

void TestEnterDumps::refusedDumpsStaySilently_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("refused with message") << 200 << QByteArray(R"({"code":405,"data":null,"message":"不收"})");
    QTest::newRow("failure code") << 200 << QByteArray(R"({"code":500,"data":null,"message":""})");
    QTest::newRow("http error") << 503 << QByteArray("busy");
}

void TestEnterDumps::refusedDumpsStaySilently()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    writeFile(QStringLiteral("a.dmp"));
    m_server.script(dumpPath, Reply::raw(status, body, "application/json"));

    Enter::uploadDumpFiles();
    QTRY_COMPARE(m_server.requestsTo(dumpPath).size(), 1);
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(exists(QStringLiteral("a.dmp")));
    QVERIFY(m_requestUi->events.isEmpty());
}

void TestEnterDumps::nothingIsSent_data()
{
    QTest::addColumn<bool>("earlyAccess");
    QTest::addColumn<QString>("tokenValue");
    QTest::addColumn<bool>("dumps");
    QTest::newRow("delivered edition") << false << token << true;
    QTest::newRow("no dumps") << true << token << false;
    QTest::newRow("no token configured") << true << QString() << true;
    QTest::newRow("token not 32 hex digits") << true << QStringLiteral("../../etc/passwd") << true;
    QTest::newRow("upper-case token") << true << token.toUpper() << true;
}

void TestEnterDumps::nothingIsSent()
{
    QFETCH(bool, earlyAccess);
    QFETCH(QString, tokenValue);
    QFETCH(bool, dumps);
    Enter::setEarlyAccessEditionForTests(earlyAccess);
    writeConfig(Enter::dumpTokenKey, tokenValue);
    if (dumps)
        makeDumps();
    m_server.script(dumpPath, Reply::envelope(200));

    Enter::uploadDumpFiles();
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestCount(), 0);
    if (dumps)
        QVERIFY(exists(QStringLiteral("a.dmp")));
}

void TestEnterDumps::startTimerUploadsInEarlyAccessOnly_data()
{
    QTest::addColumn<bool>("earlyAccess");
    QTest::newRow("early access") << true;
    QTest::newRow("delivered") << false;
}

void TestEnterDumps::startTimerUploadsInEarlyAccessOnly()
{
    QFETCH(bool, earlyAccess);
    Enter::setEarlyAccessEditionForTests(earlyAccess);
    writeFile(QStringLiteral("a.dmp"));
    m_server.script(dumpPath, Reply::envelope(200));
    m_server.script(QStringLiteral("publics/getcurrentVersion"), Reply::envelope(200, QJsonObject{{"version", "2.2.0.0"}}));

    QPointer<Enter> enter = new Enter;
    enter->initLogin(1);
    enter->versionCheckTimer()->start(0);
    QTRY_VERIFY(m_server.requestsTo(QStringLiteral("publics/getcurrentVersion")).size()
                + m_server.requestsTo(QStringLiteral("publics/getcurrentVersiont")).size() == 1);
    if (earlyAccess) {
        QTRY_VERIFY(!exists(QStringLiteral("a.dmp")));
    } else {
        QVERIFY(testwaits::settle(&m_server));
        QVERIFY(exists(QStringLiteral("a.dmp")));
        QCOMPARE(m_server.requestsTo(dumpPath).size(), 0);
    }
    delete enter.data();
}

QTEST_MAIN(TestEnterDumps)
#include "tst_enterdumps.moc"
