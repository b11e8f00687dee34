#include "TestSupport.h"

#include "core/ConfigStore.h"
#include "platform/AppPaths.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace testfiles;

// The stand-in program's own options, run as a user of the demo runs it: the
// version check offers each way of taking an update the client knows.
class TestStandinOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offersEachUpgradeWay_data();
    void offersEachUpgradeWay();
    void refusesAnUnknownWay();
    void servesIdsFromTheNumberGiven();
    void refusesAFirstIdThatIsNone_data();
    void refusesAFirstIdThatIsNone();
    void setsTheClientsPostponedCount();
    void stallsTheUpdateFiles_data();
    void stallsTheUpdateFiles();

private:
    // Starts the stand-in with the demo company and these options; its
    // address, or empty when it did not come up.
    QString start(const QStringList &options);

    std::unique_ptr<TempAppRoot> m_root;
    QProcess m_standin;
    QString m_home;
};

void TestStandinOptions::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_home = m_root->path() + QStringLiteral("/home");
    // The child keeps the rest of the system environment; only its home and XDG folders move, so
    // its settings land below the temporary root instead of the user's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + "/.config");
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + "/.local/share");
    m_standin.setProcessEnvironment(environment);
    // start() reads one channel only, so merging lets it find the address whichever stream carries
    // the line.
    m_standin.setProcessChannelMode(QProcess::MergedChannels);
}

void TestStandinOptions::cleanup()
{
    if (m_standin.state() != QProcess::NotRunning) {
        m_standin.terminate();
        if (!m_standin.waitForFinished(10000))
            m_standin.kill();
        // After a kill this waits until the process is really gone; after an ordinary exit it
        // returns at once.
        m_standin.waitForFinished();
    }
    m_root.reset();
}

QString TestStandinOptions::start(const QStringList &options)
{
    // The test's options come after the fixed ones, and the database is a new file because the
    // root is new.
    m_standin.start(QStringLiteral(STANDIN_PATH),
                    QStringList{"--demo", "--listings", "5", "--db", m_root->path() + "/demo.sqlite"} + options);
    static const QRegularExpression listening(QStringLiteral("standin listening on (\\S+)"));
    QString output;
    QRegularExpressionMatch match;
    (void)QTest::qWaitFor([&] {
        // The line may arrive in pieces, so the output is collected and the whole of it searched
        // again each time.
        output += QString::fromUtf8(m_standin.readAll());
        match = listening.match(output);
        // A child that exits ends the wait early, so a refused option does not cost the full
        // time-out.
        return match.hasMatch() || m_standin.state() == QProcess::NotRunning;
    }, kTestWaitMs);
    return match.hasMatch() ? match.captured(1) : QString();
}

void TestStandinOptions::offersEachUpgradeWay_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("upgradeWay");

    // Without options the offer is quiet. Naming a version alone turns it into the pop-up, whose
    // upgradeway is empty, and naming a way alone leaves the version at 2.10.0.0.
    QTest::newRow("default") << QStringList() << "2.10.0.0" << "no_alert";
    QTest::newRow("named version") << QStringList{"--current-version", "2.3.0.0"} << "2.3.0.0" << "";
    QTest::newRow("quiet") << QStringList{"--current-version", "2.3.0.0", "--upgrade-way", "quiet"} << "2.3.0.0"
                           << "no_alert";
    QTest::newRow("background download") << QStringList{"--current-version", "2.3.0.0", "--upgrade-way", "background"}
                                         << "2.3.0.0" << "back_update";
    QTest::newRow("forced") << QStringList{"--upgrade-way", "must"} << "2.10.0.0" << "must";
    QTest::newRow("pop-up") << QStringList{"--upgrade-way", "prompt"} << "2.10.0.0" << "";
}

void TestStandinOptions::offersEachUpgradeWay()
{
    QFETCH(QStringList, options);
    QFETCH(QString, version);
    QFETCH(QString, upgradeWay);
    const QString root = start(options);
    QVERIFY(!root.isEmpty());

    QNetworkAccessManager manager;
    // The printed address ends in a slash, so paths are appended without one.
    QNetworkRequest request(QUrl(root + QStringLiteral("publics/getcurrentVersion")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Declared after the manager so that it is destroyed first: the manager deletes replies it
    // still owns, and the other order would delete this one twice.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArrayLiteral("version=2.2.0.0")));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kTestWaitMs);
    const QJsonObject data = QJsonDocument::fromJson(reply->readAll()).object().value("data").toObject();
    QCOMPARE(data.value("version").toString(), version);
    QCOMPARE(data.value("upgradeway").toString(), upgradeWay);
}

void TestStandinOptions::refusesAnUnknownWay()
{
    QVERIFY(start({"--upgrade-way", "sometimes"}).isEmpty());
    // An empty address could also come from a time-out; a stopped process with its exit code tells
    // a refusal from that.
    QCOMPARE(m_standin.state(), QProcess::NotRunning);
    QCOMPARE(m_standin.exitCode(), 2);
}

// --ids-from is listed, and the company it serves signs its manager in with
// an id from the number given on.
void TestStandinOptions::servesIdsFromTheNumberGiven()
{
    QProcess help;
    help.start(QStringLiteral(STANDIN_PATH), {"--help"});
    QVERIFY(help.waitForFinished(kTestWaitMs));
    QVERIFY(QString::fromUtf8(help.readAllStandardOutput()).contains(QLatin1String("--ids-from <N>")));

    const QString root = start({"--ids-from", "3000000000"});
    QVERIFY(!root.isEmpty());
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(root + QStringLiteral("userinfo/signin")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArrayLiteral("phone=13800000001&password=demo1234")));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kTestWaitMs);
    const QJsonObject data = QJsonDocument::fromJson(reply->readAll()).object().value("data").toObject();
    // The expected id is the given number plus 1000, and both are beyond a signed 32-bit integer.
    // Going through QVariant accepts the id as a JSON number or as a string.
    QCOMPARE(data.value("userid").toVariant().toLongLong(), 3000001000LL);
}

void TestStandinOptions::refusesAFirstIdThatIsNone_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("zero") << QStringList{"--ids-from", "0"};
    QTest::newRow("negative") << QStringList{"--ids-from", "-5"};
    QTest::newRow("no number") << QStringList{"--ids-from", "3e9"};
    // This is 2^53 - 1. It still fits a double exactly, but ids counted up from it, such as the
    // one 1000 further on, would not.
    QTest::newRow("past what the wire holds") << QStringList{"--ids-from", "9007199254740991"};
}

void TestStandinOptions::refusesAFirstIdThatIsNone()
{
    QFETCH(QStringList, options);
    QVERIFY(start(options).isEmpty());
    QCOMPARE(m_standin.state(), QProcess::NotRunning);
    QCOMPARE(m_standin.exitCode(), 2);
}

// The reminder after repeated postponements is the client's own; the stand-in
// sets the count it is judged by.
void TestStandinOptions::setsTheClientsPostponedCount()
{
    QVERIFY(!start({"--postponed", "5"}).isEmpty());
    // The child wrote its settings below its own home; they are copied to where this process looks
    // for its settings. The copy is made as soon as start() returns, so the count must be written
    // before the address is printed.
    writeFile(AppPaths::settingsFile(), readFile(m_home + "/.config/Domora/Domora/configdata"));
    QCOMPARE(readConfig(QStringLiteral("notice_update_count")), QStringLiteral("5"));
}

void TestStandinOptions::stallsTheUpdateFiles_data()
{
    QTest::addColumn<bool>("stalled");
    QTest::newRow("served") << false;
    QTest::newRow("stalled") << true;
}

void TestStandinOptions::stallsTheUpdateFiles()
{
    QFETCH(bool, stalled);
    const QString root = start(stalled ? QStringList{"--stall-update-files"} : QStringList());
    QVERIFY(!root.isEmpty());
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(root + QStringLiteral("update/files/city.json")));
    // Only silence ends this early: a file being sent keeps the transfer going.
    request.setTransferTimeout(1000);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kTestWaitMs);
    // A transfer time-out aborts the request, which Qt reports as a cancelled operation.
    QCOMPARE(reply->error(), stalled ? QNetworkReply::OperationCanceledError : QNetworkReply::NoError);
}

// No window is needed, only the event loop that drives the process and the network.
QTEST_GUILESS_MAIN(TestStandinOptions)
#include "tst_standinoptions.moc"
