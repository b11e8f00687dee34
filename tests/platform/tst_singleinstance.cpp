/*
 * Runs SingleInstance against real second processes: the binary starts itself again through
 * QProcess, and main chooses between holder, sender and the Qt test run. Parent and children share
 * a key passed on the command line, and the children answer through stdout lines and exit codes.
 * Each test builds its instances on a fresh key, so nothing left under one key can decide another
 * test.
 */
#include "platform/SingleInstance.h"

#include <QtTest>

#include <cstdio>
#include <cstring>
#include <signal.h>

// The test binary doubles as the other instance: "--hold KEY" keeps an
// instance alive and reports what it receives, "--send KEY MESSAGE" is a
// second start that passes its message and ends.
namespace {

int holdInstance(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", instance.isRunning() ? "running" : "primary");
    // Stdout is a pipe here and so fully buffered: without the flush the parent would wait for
    // this line until its timeout.
    std::fflush(stdout);
    QObject::connect(&instance, &SingleInstance::messageReceived, [](const QString &message) {
        std::printf("got:%s\n", qPrintable(message));
        std::fflush(stdout);
    });
    return app.exec();
}

// Exit codes tell runSender what happened: 0 passed on, 3 no other instance holds the key, 4 the
// message was not delivered.
int sendMessage(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    if (!instance.isRunning())
        return 3;
    return instance.sendMessage(QString::fromLocal8Bit(argv[3])) ? 0 : 4;
}

// The process id keeps parallel test runs apart, the counter the tests of one run: process 4711
// gets keys ending in -4711-1, then -4711-2.
QString uniqueKey()
{
    static int counter = 0;
    return QStringLiteral("domora-tst-si-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartPassesItsMessageAndEnds();
    void startWhileAnotherRunsIsASecondStart();
    void killedInstanceNeverBlocksANewStart();
    void keyIsPerUser();

private:
    // Starts a holder process and waits until it has claimed or found the key.
    bool startHolder(QProcess &holder, const QString &key, const QByteArray &expected);
    int runSender(const QString &key, const QString &message);
};

bool TestSingleInstance::startHolder(QProcess &holder, const QString &key, const QByteArray &expected)
{
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), key});
    // The holder prints its first line after its instance is constructed, so once output arrives
    // the key is settled.
    if (!holder.waitForStarted(5000) || !holder.waitForReadyRead(10000))
        return false;
    return holder.readLine().trimmed() == expected;
}

// Returns the sender's exit code, or -1 when it crashed or took over 10 seconds. The event loop of
// this process stands still while it waits.
int TestSingleInstance::runSender(const QString &key, const QString &message)
{
    QProcess sender;
    sender.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--send"), key, message});
    if (!sender.waitForFinished(10000) || sender.exitStatus() != QProcess::NormalExit)
        return -1;
    return sender.exitCode();
}

void TestSingleInstance::secondStartPassesItsMessageAndEnds()
{
    const QString key = uniqueKey();
    SingleInstance first(key);
    QVERIFY(!first.isRunning());
    QVERIFY(first.isListening());
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    QCOMPARE(runSender(key, QStringLiteral("open")), 0);
    // The signal may need the event loop, which QTRY_COMPARE runs while it waits.
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("open"));

    // The first instance keeps answering later starts.
    QCOMPARE(runSender(key, QStringLiteral("open")), 0);
    QTRY_COMPARE(received.count(), 2);
    // A first instance has nobody to send to.
    QVERIFY(!first.sendMessage(QStringLiteral("open")));
}

void TestSingleInstance::startWhileAnotherRunsIsASecondStart()
{
    const QString key = uniqueKey();
    QProcess holder;
    QVERIFY(startHolder(holder, key, "primary"));

    SingleInstance second(key);
    QVERIFY(second.isRunning());
    QVERIFY(!second.isListening());
    QVERIFY(second.sendMessage(QStringLiteral("open")));
    // startHolder has already taken the "primary" line, so the next one is the message.
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("got:open"));

    holder.kill();
    holder.waitForFinished();
}

void TestSingleInstance::killedInstanceNeverBlocksANewStart()
{
    const QString key = uniqueKey();
    QProcess holder;
    QVERIFY(startHolder(holder, key, "primary"));
    ::kill(pid_t(holder.processId()), SIGKILL);
    QVERIFY(holder.waitForFinished(10000));
    // CrashExit shows that the signal ended the holder, so no destructor cleaned up after it.
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);

    // The killed instance left its segment and its socket file behind.
    SingleInstance next(key);
    QVERIFY(!next.isRunning());
    QVERIFY(next.isListening());
    QSignalSpy received(&next, &SingleInstance::messageReceived);
    QCOMPARE(runSender(key, QStringLiteral("open")), 0);
    QTRY_COMPARE(received.count(), 1);
}

void TestSingleInstance::keyIsPerUser()
{
    const QString key = SingleInstance::userKey(QStringLiteral("kvxnbbnb"));
    // For user id 1000 this is "kvxnbbnb-1000".
    QCOMPARE(key, QStringLiteral("kvxnbbnb-%1").arg(::getuid()));
    SingleInstance instance(uniqueKey());
    QVERIFY(instance.segmentKey().endsWith(QStringLiteral("-%1").arg(::getuid())));
}

int main(int argc, char **argv)
{
    // Both modes are taken before qExec, which would reject the options as unknown.
    if (argc >= 3 && std::strcmp(argv[1], "--hold") == 0)
        return holdInstance(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--send") == 0)
        return sendMessage(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
