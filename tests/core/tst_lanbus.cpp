/*
 * Tests the LAN notice bus at two levels: the bytes of LanDatagram on their own, then
 * LocalSocketServerObject sending and receiving over real UDP sockets on a loopback broadcast
 * address. The codec tests compare with bytes written by hand or by a bare QDataStream, so a
 * changed wire form cannot pass by agreeing with itself. The socket tests share process-wide
 * state: port offset, destination address, currentWindowName and userKey. init() sets the offset,
 * window name and key again before each test row, because tests change them halfway. Deliveries
 * come from the event loop, so they are awaited with QTRY_ macros, and several tests that expect
 * silence send one good notice afterwards as an end marker.
 */
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/LanDatagram.h"
#include "core/LocalSocketServerObject.h"

#include <QDataStream>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

// Without this the enum could not be held in a QVariant, which the test tables with a
// SocketMessageType column and QFETCH depend on.
Q_DECLARE_METATYPE(SocketMessageType)

namespace {

// Both keys have 11 digits, so their datagrams are equally long and differ only in the digits. A
// receiver that compared no more than the length would let the foreign one through.
const QString ownKey = QStringLiteral("13800138000");
const QString foreignKey = QStringLiteral("13900139000");
// Broadcasts that never leave the machine.
const QHostAddress loopbackBroadcast(QStringLiteral("127.255.255.255"));

// What the bus's datagrams carried in an earlier form of this program: a
// peer reads it as a payload type id, so it is no datagram of the bus.
QByteArray oldHeader()
{
    // Read as a big-endian number, the first four bytes give 0x444d4c42, which is neither 0 nor
    // 10, the two type ids these tests expect the codec to take.
    return QByteArrayLiteral("DMLB\x01");
}

// Four bytes, most significant first, which is QDataStream's default order: u32(10) gives 00 00 00
// 0a. No stream version is set because the form of a plain integer does not depend on it.
QByteArray u32(quint32 value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

// One raw byte. The tables use it for the null flag that follows the type id, and for a stray byte
// at the end.
QByteArray u8(quint8 value)
{
    return QByteArray(1, char(value));
}

// The values as a Qt 5.4 data stream writes them.
template <typename... Values>
QByteArray streamed(const Values &...values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pinned, so the expected bytes stay the same whichever Qt the test is built with. The fold
    // below then writes the values left to right with nothing between them: streamed(ownKey) is a
    // length of 22 in four bytes followed by 22 bytes of UTF-16.
    out.setVersion(QDataStream::Qt_5_4);
    (out << ... << values);
    return bytes;
}

// The callers in this file pass only short texts or an invalid QVariant with a filled key.
// Anything encode() refuses would come back as an empty array, and the test would then send an
// empty datagram instead of the one it means.
QByteArray datagram(const QVariant &payload, const QString &key = ownKey)
{
    return LanDatagram{payload, key}.encode();
}

// Goes round the bus on the sending side: no check of window, key or text happens here, so
// whatever is dropped was dropped by the receiver. A failed comparison returns from this helper
// only; the test is marked as failed, but its caller runs on.
void sendRaw(const QByteArray &bytes, quint16 port)
{
    QUdpSocket socket;
    QCOMPARE(socket.writeDatagram(bytes, loopbackBroadcast, port), qint64(bytes.size()));
}

// Keeps the order of emission. An invalid payload and an empty text both become an empty string
// here, so tests that care about the difference look at isValid() themselves.
QStringList texts(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).value<QVariant>().toString();
    return result;
}

// Globals, because a Qt message handler is a plain function pointer and cannot carry state of its
// own. failedBindReportedOnceAndQuiet() sets the counter back to zero before it installs the
// handler.
int lanWarnings = 0;
QString lastLanWarning;
QtMessageHandler previousHandler = nullptr;

// Passes each message on, the counted ones too, so QtTest's own handler still logs them.
// previousHandler is called without a check, so it has to be set by the time a message arrives.
void countLanWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("LAN notifications are off"))) {
        ++lanWarnings;
        lastLanWarning = message;
    }
    previousHandler(type, context, message);
}

}

// QtTest calls a slot ending in _data to fill the table for the slot of the same name, then runs
// that slot once for each row, with init() before each run.
class TestLanBus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void encodeDatagram_data();
    void encodeDatagram();
    void encodeRefuses_data();
    void encodeRefuses();
    void decodeRejects_data();
    void decodeRejects();
    void decodeRejectsEveryTruncation();

    void ports_data();
    void ports();

    void everyReceiverGetsOwnMessages_data();
    void everyReceiverGetsOwnMessages();
    void foreignKeyDroppedAndOrderKept();
    void malformedDatagramsDropped_data();
    void malformedDatagramsDropped();
    void writtenOutFormHeardAndSent_data();
    void writtenOutFormHeardAndSent();
    void sendsNothingOutsideMain();
    void bindsNothingOutsideMain();
    void arrivalsOutsideMainDroppedAndSocketStaysAlive();
    void failedBindReportedOnceAndQuiet();
    void ownPagesHearWithoutABoundPort_data();
    void ownPagesHearWithoutABoundPort();

private:
    // Made in initTestCase() instead of with the object, and released in cleanupTestCase() after
    // the globals have been cleared.
    std::unique_ptr<TempAppRoot> m_root;
    int m_offset = 0;
};

void TestLanBus::initTestCase()
{
    qRegisterMetaType<SocketMessageType>();
    m_root = std::make_unique<TempAppRoot>();
    // Gives 40000 to 59999. With the highest base port in the table below, 820, the largest port
    // is 60819, so it stays under 65535, and all of them lie above the range that needs privilege.
    // The random part makes it unlikely that two runs on one machine meet on a port.
    m_offset = 40000 + int(QRandomGenerator::global()->bounded(20000));
    LocalSocketServerObject::setDestinationAddress(loopbackBroadcast);
}

void TestLanBus::init()
{
    // A failed check returns from its test at once and can leave the window on "Lock", the foreign
    // key set or the offset at 1000. Setting all three here keeps one failure from spreading to
    // the following rows.
    LocalSocketServerObject::setPortOffset(m_offset);
    currentWindowName = QStringLiteral("Main");
    userKey = ownKey;
}

void TestLanBus::cleanupTestCase()
{
    LocalSocketServerObject::clearPortOffset();
    LocalSocketServerObject::setDestinationAddress(QHostAddress());
    currentWindowName.clear();
    userKey.clear();
    m_root.reset();
}

void TestLanBus::encodeDatagram_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("expected");

    // Eleven bytes: type id 0, null flag 1, then the key "1" as a byte length of 2 and one UTF-16
    // unit. An invalid payload has no value bytes between the flag and the key.
    QTest::newRow("invalid payload, pinned bytes")
        << QVariant() << QStringLiteral("1") << QByteArray::fromHex("00000000" "01" "00000002" "0031");
    // Type id 10 is QString in a Qt 5 stream. The length 4 counts bytes, not characters: two
    // units, 0061 and 0062. The key follows directly, with no separator and no total length.
    QTest::newRow("text payload, pinned bytes")
        << QVariant(QStringLiteral("ab")) << QStringLiteral("1")
        << QByteArray::fromHex("0000000a" "00" "00000004" "00610062" "00000002" "0031");

    // The datagram is exactly what a Qt 5.4 data stream writes, nothing more.
    const QStringList payloads = {QStringLiteral("refresh_house"), QStringLiteral("refresh_company_house"),
                                  QStringLiteral("房源 ✓ 😀"), QString(QLatin1String("")), QString(2048, QLatin1Char('x'))};
    // The rows are named after the number of UTF-16 units: 13, 21, 7, 0 and 2048. The third text
    // has 7 units because the emoji takes two, and 2048 is the longest text the codec accepts.
    for (const QString &text : payloads) {
        const QVariant payload(text);
        QTest::newRow(qPrintable(QStringLiteral("text of %1 units").arg(text.size())))
            << payload << ownKey << streamed(payload, ownKey);
    }
    // A valid QVariant holding a null QString, unlike the invalid QVariant of the next row. The
    // round trip has to keep the two apart.
    QTest::newRow("null text") << QVariant(QString()) << ownKey << streamed(QVariant(QString()), ownKey);
    QTest::newRow("invalid payload") << QVariant() << ownKey << streamed(QVariant(), ownKey);
    // Exactly at the limit; encodeRefuses_data() has the key one unit longer. The two bytes of
    // this character differ, so swapped bytes would show.
    const QString longKey(LanDatagram::maxUserKeyChars, QChar(0x5f20));
    QTest::newRow("longest key") << QVariant() << longKey << streamed(QVariant(), longKey);
}

void TestLanBus::encodeDatagram()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, key);
    QFETCH(QByteArray, expected);

    const QByteArray bytes = LanDatagram{payload, key}.encode();
    QCOMPARE(bytes.toHex(), expected.toHex());

    // toString() gives an empty string for an invalid variant and for an empty text alike, so
    // validity and type are compared as well as the text.
    LanDatagram decoded;
    QVERIFY(LanDatagram::decode(bytes, &decoded));
    QCOMPARE(decoded.payload.isValid(), payload.isValid());
    QCOMPARE(decoded.payload.userType(), payload.userType());
    QCOMPARE(decoded.payload.toString(), payload.toString());
    QCOMPARE(decoded.userKey, key);
}

void TestLanBus::encodeRefuses_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("key");

    // QDataStream could write each of these payloads, but the bus carries only a QString or no
    // payload. The byte array holds the very characters of an accepted text and must still be
    // refused because of its type.
    QTest::newRow("int") << QVariant(5) << ownKey;
    QTest::newRow("bool") << QVariant(true) << ownKey;
    QTest::newRow("byte array") << QVariant(QByteArray("refresh_house")) << ownKey;
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("refresh_house")}) << ownKey;
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("a"), 1}}) << ownKey;
    // One unit more than the 2048 that encodeDatagram_data() expects to be accepted.
    QTest::newRow("text over limit") << QVariant(QString(2049, QLatin1Char('x'))) << ownKey;
    QTest::newRow("empty key") << QVariant() << QString(QLatin1String(""));
    QTest::newRow("null key") << QVariant() << QString();
    QTest::newRow("key over limit") << QVariant() << QString(LanDatagram::maxUserKeyChars + 1, QLatin1Char('1'));
}

void TestLanBus::encodeRefuses()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, key);
    // A refusal shows as an empty array. The extra parentheses are needed because the preprocessor
    // would otherwise split the macro's argument at the comma inside the braces.
    QVERIFY((LanDatagram{payload, key}.encode().isEmpty()));
}

void TestLanBus::decodeRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray key = streamed(ownKey);
    // text + key and invalid + key would both be complete datagrams, so a row built from these
    // pieces is refused for the one thing it changes or adds.
    const QByteArray text = u32(10) + u8(0) + streamed(QStringLiteral("refresh_house"));
    const QByteArray invalid = u32(0) + u8(1);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("old header before the values") << oldHeader() + text + key;
    QTest::newRow("old header before no payload") << oldHeader() + invalid + key;
    QTest::newRow("int payload") << streamed(QVariant(5), ownKey);
    QTest::newRow("byte array payload") << streamed(QVariant(QByteArray("refresh_house")), ownKey);
    QTest::newRow("map payload") << streamed(QVariant(QVariantMap{{QStringLiteral("a"), 1}}), ownKey);
    // 1024 is QMetaType::User in Qt 5. In a QVariant's stream form a type name follows the flag
    // for such ids, and the decoder must stop before it acts on that name.
    QTest::newRow("user type id") << u32(1024) + u8(0) + streamed(QByteArray("Foo")) + key;
    // Type id 0 goes only with null flag 1, and the flag may only be 0 or 1. The next row sends 2,
    // which a reader taking any non-zero value for true would let pass.
    QTest::newRow("invalid payload not null") << u32(0) + u8(0) + key;
    QTest::newRow("null flag 2") << u32(10) + u8(2) + streamed(QStringLiteral("refresh_house")) + key;
    // Three bytes cannot be whole UTF-16 units.
    QTest::newRow("odd text length") << u32(10) + u8(0) + u32(3) + QByteArray("abc") + key;
    QTest::newRow("text length past end") << u32(10) + u8(0) + u32(100) + QByteArray(4, 'a');
    // 0x7ffffffe is even, so the rule on odd lengths does not catch it. The length itself has to
    // be held against the limit or against the bytes left.
    QTest::newRow("huge text length") << u32(10) + u8(0) + u32(0x7ffffffe) + key;
    QTest::newRow("text over limit")
        << u32(10) + u8(0) + streamed(QString(2049, QLatin1Char('x'))) + key;
    QTest::newRow("missing key") << invalid;
    // 0xffffffff is how QDataStream marks a null QString, and a length of 0 is an empty one. Both
    // leave the datagram without a key and are refused.
    QTest::newRow("null key") << invalid + u32(0xffffffff);
    QTest::newRow("empty key") << invalid + u32(0);
    QTest::newRow("key over limit")
        << invalid + streamed(QString(LanDatagram::maxUserKeyChars + 1, QLatin1Char('1')));
    // The decoder has to use up the whole datagram: a correct message with even one byte left over
    // is refused.
    QTest::newRow("trailing byte") << text + key + u8(0);
    QTest::newRow("oversized datagram") << invalid + key + QByteArray(9000, 'x');
}

void TestLanBus::decodeRejects()
{
    QFETCH(QByteArray, bytes);
    LanDatagram decoded;
    QVERIFY(!LanDatagram::decode(bytes, &decoded));
}

// The whole datagram has 61 bytes: 4 + 1 + 4 + 26 for the payload and 4 + 22 for the key. Prefixes
// of 0 to 60 bytes must all fail, so a cut datagram is never taken for a shorter message.
void TestLanBus::decodeRejectsEveryTruncation()
{
    const QByteArray whole = datagram(QStringLiteral("refresh_house"));
    LanDatagram decoded;
    QVERIFY(LanDatagram::decode(whole, &decoded));
    for (int length = 0; length < whole.size(); ++length)
        QVERIFY2(!LanDatagram::decode(whole.left(length), &decoded), qPrintable(QString::number(length)));
}

void TestLanBus::ports_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("port");

    // A null setting means the option is absent from the config, and the port is then the base
    // port of the type.
    QTest::newRow("house settings") << int(HouseSetMsg) << QString() << 819;
    QTest::newRow("house") << int(HouseMsg) << QString() << 810;
    QTest::newRow("community") << int(CommunityMsg) << QString() << 811;
    QTest::newRow("unnamed 6") << 6 << QString() << 815;
    QTest::newRow("company logo") << int(CompanyLogoMsg) << QString() << 816;
    QTest::newRow("unnamed 8") << 8 << QString() << 817;
    QTest::newRow("report") << int(BaoBeiMsg) << QString() << 818;
    QTest::newRow("portal") << int(PortalHouseMsg) << QString() << 820;
    QTest::newRow("offset") << int(HouseMsg) << QStringLiteral("40000") << 40810;
    QTest::newRow("offset with spaces") << int(PortalHouseMsg) << QStringLiteral(" 7 ") << 827;
    // 64715 + 820 = 65535, the highest port there is. One more would give 65536, so in the next
    // row the setting is ignored altogether and the base port 820 is used, not a clipped value.
    QTest::newRow("largest offset") << int(PortalHouseMsg) << QStringLiteral("64715") << 65535;
    QTest::newRow("offset too large") << int(PortalHouseMsg) << QStringLiteral("64716") << 820;
    QTest::newRow("negative offset") << int(HouseMsg) << QStringLiteral("-5") << 810;
    QTest::newRow("not a number") << int(HouseMsg) << QStringLiteral("12abc") << 810;
    // A type without a base port stays at 0 even with a valid offset; the result must not become
    // port 100.
    QTest::newRow("no port") << 11 << QStringLiteral("100") << 0;
    QTest::newRow("negative type") << -1 << QString() << 0;
}

void TestLanBus::ports()
{
    QFETCH(int, type);
    QFETCH(QString, setting);
    QFETCH(int, port);

    // init() has just set a process-wide offset, and that would hide the setting under test.
    LocalSocketServerObject::clearPortOffset();
    if (setting.isNull())
        removeConfig(QStringLiteral("lan_port_offset"));
    else
        writeConfig(QStringLiteral("lan_port_offset"), setting);
    // The warning comes from the constructor, so it has to be announced before the object is made.
    // Each call covers one message, which is why it is repeated for the second object.
    if (port == 0)
        QTest::ignoreMessage(QtWarningMsg, "没有指定端口！警告！");
    LocalSocketServerObject bus(SocketMessageType(type), nullptr);
    QCOMPARE(int(bus.port()), port);

    // The process-wide offset takes the place of the setting.
    LocalSocketServerObject::setPortOffset(1000);
    if (port == 0)
        QTest::ignoreMessage(QtWarningMsg, "没有指定端口！警告！");
    LocalSocketServerObject moved(SocketMessageType(type), nullptr);
    if (port == 0) {
        QCOMPARE(int(moved.port()), 0);
        // Without a port both calls must do nothing: no bind, no datagram and no further warning.
        moved.startBind();
        moved.sendMessage();
        QVERIFY(!moved.isReceiving());
    } else {
        // getUpID() gives the base port without an offset. In the row with the setting 40000 the
        // second object must therefore be on 1810, not on 40810 or 41810.
        QCOMPARE(int(moved.port()), int(bus.getUpID(SocketMessageType(type))) + 1000);
    }
    removeConfig(QStringLiteral("lan_port_offset"));
}

void TestLanBus::everyReceiverGetsOwnMessages_data()
{
    QTest::addColumn<SocketMessageType>("type");
    QTest::addColumn<QVariant>("payload");

    QTest::newRow("house") << HouseMsg << QVariant(QStringLiteral("refresh_house"));
    QTest::newRow("house settings") << HouseSetMsg << QVariant(QStringLiteral("refresh_house_set"));
    QTest::newRow("portal") << PortalHouseMsg << QVariant(QStringLiteral("refresh_company_house"));
    // Sends through sendMessage() without an argument; the other rows pass a text that belongs to
    // their type.
    QTest::newRow("company logo, no payload") << CompanyLogoMsg << QVariant();
}

void TestLanBus::everyReceiverGetsOwnMessages()
{
    QFETCH(SocketMessageType, type);
    QFETCH(QVariant, payload);

    // Two pages of this process, standing for any number of clients on the machine.
    QObject page;
    LocalSocketServerObject first(type, &page);
    LocalSocketServerObject second(type, &page);
    QSignalSpy firstSpy(&first, &LocalSocketServerObject::reviceMsg);
    QSignalSpy secondSpy(&second, &LocalSocketServerObject::reviceMsg);
    // Both objects bind the same port in one process, which works only if the address is shared.
    first.startBind();
    second.startBind();
    QVERIFY(first.isReceiving());
    QVERIFY(second.isReceiving());

    // Never calls startBind(): sending does not depend on listening.
    LocalSocketServerObject sender(type, &page);
    if (payload.isValid())
        sender.sendMessage(payload);
    else
        sender.sendMessage();

    QTRY_COMPARE(firstSpy.count(), 1);
    QTRY_COMPARE(secondSpy.count(), 1);
    for (const QSignalSpy *spy : {&firstSpy, &secondSpy}) {
        const QVariant received = spy->at(0).at(0).value<QVariant>();
        QCOMPARE(received.isValid(), payload.isValid());
        QCOMPARE(received.toString(), payload.toString());
    }
}

void TestLanBus::foreignKeyDroppedAndOrderKept()
{
    LocalSocketServerObject receiver(PortalHouseMsg);
    QSignalSpy spy(&receiver, &LocalSocketServerObject::reviceMsg);
    receiver.startBind();
    QVERIFY(receiver.isReceiving());

    // Pending together, each filtered on its own key, emitted in arrival order.
    sendRaw(datagram(QStringLiteral("refresh_all")), receiver.port());
    sendRaw(datagram(QStringLiteral("refresh_company_house"), foreignKey), receiver.port());
    sendRaw(datagram(QStringLiteral("refresh_my_house")), receiver.port());
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(texts(spy), (QStringList{QStringLiteral("refresh_all"), QStringLiteral("refresh_my_house")}));

    // A sender signed in with another phone number (here in this process,
    // heard directly rather than over the network).
    LocalSocketServerObject sender(PortalHouseMsg);
    // The key has to be taken when sendMessage() is called. If it were read on delivery, when
    // userKey is ownKey again, the foreign notice would be heard too and the count would reach 4
    // instead of 3.
    userKey = foreignKey;
    sender.sendMessage(QStringLiteral("refresh_company_house"));
    userKey = ownKey;
    sender.sendMessage(QStringLiteral("refresh_all"));

    QTRY_COMPARE(spy.count(), 3);
    QCOMPARE(texts(spy), (QStringList{QStringLiteral("refresh_all"), QStringLiteral("refresh_my_house"),
                                      QStringLiteral("refresh_all")}));
}

void TestLanBus::malformedDatagramsDropped_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Heard as it stands by a portal receiver, so each row made from it differs in a single point.
    const QByteArray good = datagram(QStringLiteral("refresh_all"));
    QTest::newRow("old header") << oldHeader() + good;
    QTest::newRow("forged type id") << QByteArrayLiteral("XXXX") + good.mid(4);
    QTest::newRow("truncated") << good.left(good.size() - 1);
    QTest::newRow("oversized") << good + QByteArray(9000, 'x');
    QTest::newRow("unknown payload kind") << streamed(QVariant(QVariantList{1, 2}), ownKey);
    // This row and the two after it decode without error. It is the receiver that drops them,
    // because the payload is not one it knows for its type.
    QTest::newRow("text of another type") << datagram(QStringLiteral("refresh_house"));
    QTest::newRow("unknown text") << datagram(QStringLiteral("delete_everything"));
    QTest::newRow("no payload on a text type") << datagram(QVariant());
}

void TestLanBus::malformedDatagramsDropped()
{
    QFETCH(QByteArray, bytes);

    LocalSocketServerObject receiver(PortalHouseMsg);
    QSignalSpy spy(&receiver, &LocalSocketServerObject::reviceMsg);
    receiver.startBind();
    QVERIFY(receiver.isReceiving());

    // The bad datagram goes first and the good one second. Once the good one is heard the bad one
    // has had its turn, so a count of 1 shows that it was dropped and that the receiver still
    // works.
    sendRaw(bytes, receiver.port());
    sendRaw(datagram(QStringLiteral("refresh_my_house")), receiver.port());

    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(texts(spy), QStringList{QStringLiteral("refresh_my_house")});
}

void TestLanBus::writtenOutFormHeardAndSent_data()
{
    QTest::addColumn<SocketMessageType>("type");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QByteArray>("bytes");

    // Spaces only for reading: one UTF-16 code unit each.
    // The user key 13800138000: its length of 22 bytes, then its code units.
    const QByteArray key = QByteArray::fromHex("00000016" "0031 0033 0038 0030 0030 0031 0033 0038 0030 0030 0030");
    // The lengths are in bytes: 0x16 is 22 for the 11 units of "refresh_all", and 0x22 in the next
    // row is 34 for the 17 units of "refresh_house_set".
    QTest::newRow("portal, text payload")
        << PortalHouseMsg << QVariant(QStringLiteral("refresh_all"))
        << QByteArray::fromHex("0000000a" "00" "00000016" "0072 0065 0066 0072 0065 0073 0068 005f 0061 006c 006c")
            + key;
    QTest::newRow("house settings, text payload")
        << HouseSetMsg << QVariant(QStringLiteral("refresh_house_set"))
        << QByteArray::fromHex("0000000a" "00" "00000022"
                               "0072 0065 0066 0072 0065 0073 0068 005f 0068 006f 0075 0073 0065 005f 0073 0065 0074")
            + key;
    QTest::newRow("company logo, invalid payload")
        << CompanyLogoMsg << QVariant() << QByteArray::fromHex("00000000" "01") + key;
}

// A datagram of exactly the bytes another client writes is heard, and what
// this client sends is those same bytes.
void TestLanBus::writtenOutFormHeardAndSent()
{
    QFETCH(SocketMessageType, type);
    QFETCH(QVariant, payload);
    QFETCH(QByteArray, bytes);

    LocalSocketServerObject receiver(type);
    QSignalSpy spy(&receiver, &LocalSocketServerObject::reviceMsg);
    receiver.startBind();
    QVERIFY(receiver.isReceiving());
    // A plain socket beside the receiver. A broadcast reaches each socket bound to the port, so
    // this one shows the bytes as they travelled; without the sharing flags its bind would fail.
    QUdpSocket wire;
    QVERIFY(wire.bind(QHostAddress::AnyIPv4, receiver.port(),
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));

    sendRaw(bytes, receiver.port());
    QTRY_COMPARE(spy.count(), 1);
    const QVariant heard = spy.at(0).at(0).value<QVariant>();
    QCOMPARE(heard.isValid(), payload.isValid());
    QCOMPARE(heard.toString(), payload.toString());
    // Takes the raw datagram out of the queue before the bus sends; otherwise the last comparison
    // would read this one again.
    QTRY_VERIFY(wire.hasPendingDatagrams());
    QCOMPARE(wire.receiveDatagram().data().toHex(), bytes.toHex());

    LocalSocketServerObject sender(type);
    sender.sendMessage(payload);
    QTRY_VERIFY(wire.hasPendingDatagrams());
    QCOMPARE(wire.receiveDatagram().data().toHex(), bytes.toHex());
}

void TestLanBus::sendsNothingOutsideMain()
{
    LocalSocketServerObject sender(PortalHouseMsg);
    QUdpSocket wire;
    QVERIFY(wire.bind(QHostAddress::AnyIPv4, sender.port(),
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));

    currentWindowName = QStringLiteral("Login");
    sender.sendMessage(QStringLiteral("refresh_all"));
    currentWindowName = QStringLiteral("Lock");
    sender.sendMessage(QStringLiteral("refresh_company_house"));
    currentWindowName = QStringLiteral("Main");
    // The only notice sent from the main window. It closes the sequence: when it is on the wire,
    // anything sent from "Login" or "Lock" would be queued ahead of it and turn up in seen.
    sender.sendMessage(QStringLiteral("refresh_my_house"));

    QStringList seen;
    QTRY_VERIFY(wire.hasPendingDatagrams());
    while (wire.hasPendingDatagrams()) {
        LanDatagram decoded;
        QVERIFY(LanDatagram::decode(wire.receiveDatagram().data(), &decoded));
        seen << decoded.payload.toString();
    }
    QCOMPARE(seen, QStringList{QStringLiteral("refresh_my_house")});
}

void TestLanBus::bindsNothingOutsideMain()
{
    // Bound while the window is still "Main". Its one arrival shows that the notice really went
    // out, so the silence of late is not just a lost message.
    LocalSocketServerObject control(PortalHouseMsg);
    QSignalSpy controlSpy(&control, &LocalSocketServerObject::reviceMsg);
    control.startBind();

    currentWindowName = QStringLiteral("Lock");
    LocalSocketServerObject late(PortalHouseMsg);
    QSignalSpy lateSpy(&late, &LocalSocketServerObject::reviceMsg);
    late.startBind();
    QVERIFY(!late.isReceiving());
    QVERIFY(!late.findChild<QUdpSocket *>());

    currentWindowName = QStringLiteral("Main");
    // The sender is a temporary and is gone at the end of this statement, so delivery must not
    // need it to be alive. late stays silent although the window is "Main" again: a refused
    // startBind() is not made up for later.
    LocalSocketServerObject(PortalHouseMsg).sendMessage(QStringLiteral("refresh_all"));
    QTRY_COMPARE(controlSpy.count(), 1);
    QCOMPARE(lateSpy.count(), 0);
}

void TestLanBus::arrivalsOutsideMainDroppedAndSocketStaysAlive()
{
    LocalSocketServerObject receiver(PortalHouseMsg);
    QSignalSpy spy(&receiver, &LocalSocketServerObject::reviceMsg);
    receiver.startBind();
    auto *socket = receiver.findChild<QUdpSocket *>();
    QVERIFY(socket);
    QSignalSpy arrivals(socket, &QUdpSocket::readyRead);

    currentWindowName = QStringLiteral("Lock");
    sendRaw(datagram(QStringLiteral("refresh_all")), receiver.port());
    // QUdpSocket does not emit readyRead again while a datagram it announced lies unread. The bus
    // therefore has to read and discard what arrives outside the main window, or the later notice
    // would never be signalled.
    QTRY_COMPARE(arrivals.count(), 1);
    QCOMPARE(spy.count(), 0);

    // Back on the main window the socket must still be told of new arrivals.
    currentWindowName = QStringLiteral("Main");
    sendRaw(datagram(QStringLiteral("refresh_my_house")), receiver.port());
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(texts(spy), QStringList{QStringLiteral("refresh_my_house")});
}

void TestLanBus::failedBindReportedOnceAndQuiet()
{
    // Used only to learn the port; it is never bound. blocker then takes that port without
    // sharing, so the binds below must fail.
    LocalSocketServerObject probe(HouseMsg);
    QUdpSocket blocker;
    QVERIFY(blocker.bind(QHostAddress::AnyIPv4, probe.port(), QAbstractSocket::DontShareAddress));

    lanWarnings = 0;
    previousHandler = qInstallMessageHandler(countLanWarnings);
    LocalSocketServerObject first(HouseMsg);
    LocalSocketServerObject second(HouseMsg);
    QSignalSpy spy(&first, &LocalSocketServerObject::reviceMsg);
    first.startBind();
    second.startBind();
    first.sendMessage(QStringLiteral("refresh_house"));
    second.sendMessage(QStringLiteral("refresh_house"));
    // A third failed attempt. Two objects and three calls may give one warning between them.
    first.startBind();
    // Has to come before the first check: a failed check returns at once and would leave the
    // counting handler installed for the tests that follow.
    qInstallMessageHandler(previousHandler);

    QCOMPARE(lanWarnings, 1);
    QVERIFY(lastLanWarning.contains(QString::number(probe.port())));
    QVERIFY(!lastLanWarning.contains(QLatin1Char('\n')));
    QVERIFY(!first.isReceiving());
    QVERIFY(!second.isReceiving());
    // The network is quiet for them, but this process's notices still reach
    // them, each once: their own and the other's.
    QTRY_COMPARE(spy.count(), 2);
}

void TestLanBus::ownPagesHearWithoutABoundPort_data()
{
    QTest::addColumn<bool>("portBlocked");
    QTest::newRow("port taken by another program") << true;
    QTest::newRow("port free, copy from the network dropped") << false;
}

// A page of the process hears a notice another object of it sends, once,
// whether its port could be bound (below 1024 without privilege it cannot)
// or not; a page that was not listening hears nothing.
void TestLanBus::ownPagesHearWithoutABoundPort()
{
    QFETCH(bool, portBlocked);
    LocalSocketServerObject probe(HouseMsg);
    QUdpSocket blocker;
    if (portBlocked)
        QVERIFY(blocker.bind(QHostAddress::AnyIPv4, probe.port(), QAbstractSocket::DontShareAddress));
    // Another client on the machine, bound beside the page when the port is free.
    QUdpSocket otherClient;
    if (!portBlocked)
        QVERIFY(otherClient.bind(QHostAddress::AnyIPv4, probe.port(), QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));

    QObject page;
    LocalSocketServerObject receiver(HouseMsg, &page);
    // Never calls startBind(), so it must hear nothing, although it has the same type and parent
    // as the receiver.
    LocalSocketServerObject deaf(HouseMsg, &page);
    QSignalSpy spy(&receiver, &LocalSocketServerObject::reviceMsg);
    QSignalSpy deafSpy(&deaf, &LocalSocketServerObject::reviceMsg);
    receiver.startBind();
    QCOMPARE(receiver.isReceiving(), !portBlocked);

    LocalSocketServerObject sender(HouseMsg);
    sender.sendMessage(QStringLiteral("refresh_house"));
    QCOMPARE(spy.count(), 0);   // heard after the sender's call, as a datagram is
    // A notice of another client, sent after this process's own broadcast.
    if (!portBlocked)
        sendRaw(datagram(QStringLiteral("refresh_house")), receiver.port());
    // With the port blocked only the direct delivery arrives. With it free the other client's
    // datagram is added. That datagram has the same bytes as this process's own broadcast, so the
    // bus may drop one copy for its one send, not every datagram that looks alike.
    const int expected = portBlocked ? 1 : 2;
    QTRY_COMPARE(spy.count(), expected);
    QCOMPARE(texts(spy).count(QStringLiteral("refresh_house")), expected);

    // The broadcast still goes out to the network (to a client sharing the
    // port, or to the program that holds it).
    QUdpSocket &wire = portBlocked ? blocker : otherClient;
    QTRY_VERIFY(wire.hasPendingDatagrams());
    LanDatagram decoded;
    QVERIFY(LanDatagram::decode(wire.receiveDatagram().data(), &decoded));
    QCOMPARE(decoded.payload.toString(), QStringLiteral("refresh_house"));
    if (!portBlocked) {
        // Both datagrams read: this process's copy, ahead of the other
        // client's, was dropped, so the page heard its own notice once.
        auto *socket = receiver.findChild<QUdpSocket *>();
        QVERIFY(socket);
        QTRY_VERIFY(!socket->hasPendingDatagrams());
    }
    QCOMPARE(spy.count(), expected);
    QCOMPARE(deafSpy.count(), 0);

    // Signed out or away from the main window before it is heard: dropped.
    sender.sendMessage(QStringLiteral("refresh_house"));
    currentWindowName = QStringLiteral("Lock");
    // The notice was sent from "Main", but the window is checked again on delivery. The events
    // have to run while it is "Lock"; setting "Main" first would let the notice through.
    QCoreApplication::processEvents();
    currentWindowName = QStringLiteral("Main");
    QCOMPARE(spy.count(), expected);
}

// The test needs only an event loop, so this main makes a QCoreApplication and no display is
// required.
QTEST_GUILESS_MAIN(TestLanBus)
#include "tst_lanbus.moc"
