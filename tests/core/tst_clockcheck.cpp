/*
 * Runs SystemTimeCheckObject against a scripted UDP time server on the loopback address and looks
 * at what it asks, which replies it takes and when it gives up. makeCheck points the settings at
 * the server, sets the waits and swaps the clock setter for one that records into m_setCalls, so a
 * test reads its result from that list and from checkFinished. Server and check share the test's
 * thread: nothing is answered until the event loop runs, which is why the tests wait with
 * QTRY_COMPARE.
 */
#include "TestSupport.h"

#include "core/ConfigStore.h"
#include "core/SystemTimeCheckObject.h"

#include <QtEndian>
#include <QtTest>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <functional>

namespace {

// Seconds from the start of 1900, where NTP counts from, to the start of 1970: 25567 days of 86400
// seconds.
constexpr quint32 ntpToUnix = 2208988800u;

// 2024-05-06 07:08:09 UTC in NTP seconds.
const QDateTime serverTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
quint32 ntpSeconds(const QDateTime &time)
{
    // The sum is made in 64 bits and then cut to the 32 bits of the NTP field. serverTime is
    // 1714979289 in Unix seconds and 3923968089 here, still below 2^32.
    return quint32(time.toSecsSinceEpoch() + ntpToUnix);
}

// A server answer to request; edit changes it into a faulty one.
QByteArray answer(const QByteArray &request, quint32 seconds = ntpSeconds(serverTime), quint32 fraction = 0x80000000u)
{
    QByteArray reply(48, '\0');
    auto *bytes = reinterpret_cast<uchar *>(reply.data());
    bytes[0] = 0x1C;   // no warning, version 3, server
    bytes[1] = 2;      // stratum
    // The originate field repeats the transmit field of the request. This is what ties a reply to
    // its request, and several tests spoil just these eight bytes.
    reply.replace(24, 8, request.mid(40, 8));
    // The receive time lies ten seconds before the transmit time, so a check that read the wrong
    // field would miss the expected time by ten seconds.
    qToBigEndian(seconds - 10, bytes + 32);
    qToBigEndian(seconds, bytes + 40);
    // The default fraction is half a second; it would show up as 500 ms if the check did not drop
    // it.
    qToBigEndian(fraction, bytes + 44);
    return reply;
}

using Edit = std::function<QByteArray(const QByteArray &request)>;

// A time server on 127.0.0.1 that answers each request with scripted
// datagrams, after a delay.
class FakeTimeServer : public QObject
{
public:
    FakeTimeServer()
    {
        // Port 0 lets the system choose a free port; makeCheck reads it back through port().
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&socket, &QUdpSocket::readyRead, this, [this] {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = socket.receiveDatagram();
                requests << datagram.data();
                arrivals << clock.elapsed();
                const QList<QByteArray> replies = script(datagram.data());
                // Even with a delay of 0 the replies leave from a later turn of the event loop.
                // The datagram is captured by value because the sender's address is needed then,
                // and with this as context a pending reply dies with the server.
                QTimer::singleShot(delayMs, this, [this, replies, datagram] {
                    for (const QByteArray &reply : replies)
                        socket.writeDatagram(reply, datagram.senderAddress(), quint16(datagram.senderPort()));
                    ++answered;
                });
            }
        });
        clock.start();
    }
    quint16 port() const { return socket.localPort(); }

    QUdpSocket socket;
    // Started in the constructor; a test that measures a delay restarts it, since arrivals holds
    // its readings.
    QElapsedTimer clock;
    std::function<QList<QByteArray>(const QByteArray &)> script = [](const QByteArray &r) {
        return QList<QByteArray>{answer(r)};
    };
    int delayMs = 0;
    QList<QByteArray> requests;
    QList<qint64> arrivals;
    int answered = 0;   // requests whose replies have gone out, after the delay
};

} // namespace

class TestClockCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void answerTime_data();
    void answerTime();
    void requestLayout();
    void setsClockFromValidAnswer();
    void ignoresBadDatagramsUntilTheAnswer();
    void badRepliesOnly_data();
    void badRepliesOnly();
    void lateAnswerIgnored();
    void neverBlocksTheEventLoop();
    void startOnlyWithoutNetStatus_data();
    void startOnlyWithoutNetStatus();

private:
    // A check against server whose clock calls are recorded, not applied.
    SystemTimeCheckObject *makeCheck(FakeTimeServer &server, int answerMs = 2000);

    // Qt Test calls init before each data row too, so a net_status written for one row is not
    // carried into the next.
    std::unique_ptr<TempAppRoot> m_root;
    QList<QDateTime> m_setCalls;
};

void TestClockCheck::init()
{
    // The old root goes first: its destructor resets the program folders.
    m_root.reset();
    m_root = std::make_unique<TempAppRoot>();
    m_setCalls.clear();
}

SystemTimeCheckObject *TestClockCheck::makeCheck(FakeTimeServer &server, int answerMs)
{
    // Both settings are in place before the check exists, so it does not matter when it reads
    // them.
    writeConfig(QStringLiteral("time_server"), QStringLiteral("127.0.0.1"));
    writeConfig(QStringLiteral("time_server_port"), QString::number(server.port()));
    auto *check = new SystemTimeCheckObject(this);
    // The first wait is the pause between start() and the request, and the last is how long an
    // answer is awaited. Tests that expect no answer pass 300 ms to end soon.
    check->setWaits(1500, 3000, answerMs);
    // Never the real clock: tests may run with the right to set it.
    check->setClockSetter([this](const QDateTime &time) {
        m_setCalls << time;
        // Reports success, which lets checkFinished carry true without a clock being set.
        return true;
    });
    return check;
}

void TestClockCheck::answerTime_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QDateTime>("expected");
    // answerTime builds the same request from the same two numbers; if they differed, the
    // originate field would match in no row.
    const QByteArray request = SystemTimeCheckObject::buildRequest(3900000000u, 0x12345678u);
    const QByteArray good = answer(request);
    const QDateTime none;
    auto changed = [&good](int at, char value) {
        QByteArray reply = good;
        reply[at] = value;
        return reply;
    };
    QTest::newRow("valid") << good << serverTime.toLocalTime();
    // 0x24 is version 4 in server mode, where the usual 0x1C is version 3 in server mode.
    QTest::newRow("version 4") << changed(0, 0x24) << serverTime.toLocalTime();
    QTest::newRow("longer, extension after the header") << good + QByteArray(20, '\x7F') << serverTime.toLocalTime();
    // The 32-bit count starts again in 2036. 100 - 2208988800 wraps to 2085978596, which is 100
    // seconds into the new era, so a small count must not be read as 1900.
    QTest::newRow("next NTP era") << answer(request, 100) << QDateTime::fromSecsSinceEpoch(
        qint64(quint32(100u - ntpToUnix)), Qt::LocalTime);
    // The low three bits of the first byte are the mode: 3 here, 5 in the next row, and 4 is the
    // one that is taken. 0xDC keeps mode 4 but sets both top bits, the mark of a server without a
    // synchronised clock.
    QTest::newRow("client mode") << changed(0, 0x1B) << none;
    QTest::newRow("broadcast mode") << changed(0, 0x1D) << none;
    QTest::newRow("clock not synchronised") << changed(0, char(0xDC)) << none;
    QTest::newRow("stratum 0") << changed(1, 0) << none;
    QTest::newRow("stratum 16") << changed(1, 16) << none;
    // The request's last byte is 0x78, so a single differing bit in the originate field is enough
    // for a refusal.
    QTest::newRow("other originate") << changed(31, 0x79) << none;
    QTest::newRow("zero transmit") << answer(request, 0, 0) << none;
    QTest::newRow("short") << good.left(47) << none;
    // This has the full 48 bytes, so it must be refused for its content and not for its length.
    QTest::newRow("garbage") << QByteArray(48, 'x') << none;
    QTest::newRow("empty") << QByteArray() << none;
}

void TestClockCheck::answerTime()
{
    QFETCH(QByteArray, reply);
    QFETCH(QDateTime, expected);
    const QByteArray request = SystemTimeCheckObject::buildRequest(3900000000u, 0x12345678u);
    const QDateTime time = SystemTimeCheckObject::answerTime(reply, request);
    QCOMPARE(time, expected);
    if (time.isValid())
        QCOMPARE(time.time().msec(), 0);
}

void TestClockCheck::requestLayout()
{
    FakeTimeServer server;
    SystemTimeCheckObject *check = makeCheck(server);
    // Taken before the request is built; the two seconds allowed below cover the time that passes
    // in between.
    const QDateTime now = QDateTime::currentDateTime();
    check->verifyTime();
    QTRY_COMPARE(server.requests.size(), 1);
    const QByteArray request = server.requests.first();
    QCOMPARE(request.size(), 48);
    // 1b is version 3 in client mode, followed by stratum 0, poll 4 and precision -6; the last two
    // groups are a root delay and a root dispersion of 1.0 in 16.16 fixed point.
    QCOMPARE(request.left(12).toHex(), QByteArray("1b0004fa0001000000010000"));
    QCOMPARE(request.mid(12, 28), QByteArray(28, '\0'));
    // The local wall clock counted from 1900.
    const qint64 expected = now.toSecsSinceEpoch() + now.offsetFromUtc() + ntpToUnix;
    const quint32 sent = qFromBigEndian<quint32>(request.constData() + 40);
    QVERIFY2(qAbs(qint64(sent) - expected) <= 2, qPrintable(QString::number(sent)));
}

void TestClockCheck::setsClockFromValidAnswer()
{
    FakeTimeServer server;
    SystemTimeCheckObject *check = makeCheck(server);
    QSignalSpy finished(check, &SystemTimeCheckObject::checkFinished);
    check->verifyTime();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    // Whole seconds in local time: the fraction is dropped.
    QCOMPARE(m_setCalls, QList<QDateTime>{serverTime.toLocalTime()});
    QCOMPARE(m_setCalls.first().timeSpec(), Qt::LocalTime);
    check->verifyTime();
    // A second check opens no socket: no second request can go out later.
    QVERIFY(testwaits::holds([check] { return check->findChildren<QUdpSocket *>().isEmpty(); }));
    QCOMPARE(server.requests.size(), 1);
}

void TestClockCheck::ignoresBadDatagramsUntilTheAnswer()
{
    FakeTimeServer server;
    // The valid answer comes last, so the check has to read past four bad datagrams. Had it taken
    // the forged one, m_setCalls would hold a date 400 days too early; had it given up at the
    // first, the list would be empty.
    server.script = [](const QByteArray &request) {
        QByteArray forged = answer(request, ntpSeconds(serverTime.addDays(-400)));
        forged.replace(24, 8, QByteArray(8, '\0'));
        QByteArray deathKiss = answer(request);
        deathKiss[1] = 0;
        return QList<QByteArray>{QByteArray("garbage"), forged, deathKiss, answer(request).left(40), answer(request)};
    };
    SystemTimeCheckObject *check = makeCheck(server);
    QSignalSpy finished(check, &SystemTimeCheckObject::checkFinished);
    check->verifyTime();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(m_setCalls, QList<QDateTime>{serverTime.toLocalTime()});
}

void TestClockCheck::badRepliesOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("garbage") << 0;
    QTest::newRow("short") << 1;
    QTest::newRow("wrong originate") << 2;
    QTest::newRow("no reply") << 3;
}

void TestClockCheck::badRepliesOnly()
{
    QFETCH(int, kind);
    FakeTimeServer server;
    server.script = [kind](const QByteArray &request) {
        QByteArray reply = answer(request);
        if (kind == 0)
            reply = QByteArray(48, '\xAB');
        else if (kind == 1)
            reply.chop(1);
        else if (kind == 2)
            reply[30] = char(reply.at(30) ^ 1);
        return kind == 3 ? QList<QByteArray>() : QList<QByteArray>{reply};
    };
    SystemTimeCheckObject *check = makeCheck(server, 300);
    QSignalSpy finished(check, &SystemTimeCheckObject::checkFinished);
    check->verifyTime();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(m_setCalls.isEmpty());
}

void TestClockCheck::lateAnswerIgnored()
{
    FakeTimeServer server;
    // The answer leaves 600 ms after the request arrives, well past the 300 ms that the check
    // waits.
    server.delayMs = 600;
    SystemTimeCheckObject *check = makeCheck(server, 300);
    QSignalSpy finished(check, &SystemTimeCheckObject::checkFinished);
    check->verifyTime();
    QTRY_COMPARE(finished.count(), 1);
    // The late answer changes nothing once it has come.
    QTRY_COMPARE(server.answered, 1);
    // The socket the answer could be read from is gone.
    QVERIFY(testwaits::holds([check] { return check->findChildren<QUdpSocket *>().isEmpty(); }));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(m_setCalls.isEmpty());
}

void TestClockCheck::neverBlocksTheEventLoop()
{
    FakeTimeServer server;
    // Leaves room for some 25 ticks of 20 ms; the test asks for just one, so a slow machine passes
    // too.
    server.delayMs = 500;
    SystemTimeCheckObject *check = makeCheck(server);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(20);
    check->verifyTime();
    // Back before the answer: the server (on this thread) answers only once
    // the event loop runs again.
    QCOMPARE(server.answered, 0);
    QVERIFY(m_setCalls.isEmpty());
    QTRY_COMPARE(m_setCalls.size(), 1);
    // The window went on painting while the answer was awaited.
    QVERIFY2(ticks > 0, qPrintable(QString::number(ticks)));
}

void TestClockCheck::startOnlyWithoutNetStatus_data()
{
    QTest::addColumn<QString>("netStatus");
    QTest::addColumn<bool>("runs");
    // The null text means that the setting is not written at all, which the test tells apart with
    // isNull().
    QTest::newRow("never written") << QString() << true;
    QTest::newRow("other text") << QStringLiteral("fail") << true;
    QTest::newRow("ok") << QStringLiteral("ok") << false;
}

void TestClockCheck::startOnlyWithoutNetStatus()
{
    QFETCH(QString, netStatus);
    QFETCH(bool, runs);
    if (!netStatus.isNull())
        writeConfig(QStringLiteral("net_status"), netStatus);
    FakeTimeServer server;
    SystemTimeCheckObject *check = makeCheck(server);
    // Arrivals are to be counted from start(), not from the building of the server.
    server.clock.restart();
    QCOMPARE(check->start(), runs);
    if (runs) {
        QTRY_COMPARE(server.requests.size(), 1);
        // 100 ms less than the wait set in makeCheck, since Qt's coarse timers may fire up to 5%
        // early, here 75 ms.
        QVERIFY2(server.arrivals.first() >= 1400, qPrintable(QString::number(server.arrivals.first())));
        QTRY_COMPARE(m_setCalls.size(), 1);
    } else {
        QSignalSpy finished(check, &SystemTimeCheckObject::checkFinished);
        check->verifyTime();
        // Compared without waiting: with net_status at ok, verifyTime reports the end before it
        // returns. The spy therefore has to exist before the call.
        QCOMPARE(finished.count(), 1);
        // Nothing was opened to ask with, so nothing can be asked later.
        QVERIFY(testwaits::holds([check] { return check->findChildren<QUdpSocket *>().isEmpty(); }));
        QVERIFY(server.requests.isEmpty());
        QVERIFY(m_setCalls.isEmpty());
    }
}

QTEST_MAIN(TestClockCheck)
#include "tst_clockcheck.moc"
