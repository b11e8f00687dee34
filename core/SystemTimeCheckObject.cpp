#include "core/SystemTimeCheckObject.h"

#include "core/ConfigStore.h"
#include "platform/SystemClock.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

namespace {
constexpr int packetSize = 48;
// Seconds from 1900-01-01 to 1970-01-01, both 00:00 UTC.
constexpr quint32 ntpToUnix = 2208988800u;
// Far larger than any SNTP reply; a bigger datagram is cut, not trusted.
constexpr qint64 maxDatagram = 1024;

bool setSystemClock(const QDateTime &dateTime)
{
    QString reason;
    if (SystemClock::setLocalTime(dateTime, &reason))
        return true;
    qWarning("Clock check: the system clock was not set: %s", qPrintable(reason));
    return false;
}
} // namespace

SystemTimeCheckObject::SystemTimeCheckObject(QObject *parent)
    : QObject(parent)
    , m_setClock(setSystemClock)
{
}

bool SystemTimeCheckObject::start()
{
    if (readConfig(QStringLiteral("net_status")) == QLatin1String("ok"))
        return false;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &SystemTimeCheckObject::verifyTime);
    timer->start(m_startMs);
    return true;
}

void SystemTimeCheckObject::setClockSetter(ClockSetter setter)
{
    m_setClock = setter ? std::move(setter) : ClockSetter(setSystemClock);
}

void SystemTimeCheckObject::setWaits(int startMs, int associateMs, int answerMs)
{
    m_startMs = startMs;
    m_associateMs = associateMs;
    m_answerMs = answerMs;
}

QString SystemTimeCheckObject::serverHost()
{
    const QString host = readConfig(QStringLiteral("time_server")).trimmed();
    return host.isEmpty() ? QStringLiteral("pool.ntp.org") : host;
}

quint16 SystemTimeCheckObject::serverPort()
{
    bool ok = false;
    const uint port = readConfig(QStringLiteral("time_server_port")).trimmed().toUInt(&ok);
    return ok && port > 0 && port < 65536 ? quint16(port) : quint16(123);
}

QByteArray SystemTimeCheckObject::buildRequest(quint32 seconds, quint32 nonce)
{
    QByteArray packet(packetSize, '\0');
    auto *bytes = reinterpret_cast<uchar *>(packet.data());
    bytes[0] = 0x1B;   // no leap warning, version 3, client
    bytes[2] = 4;      // poll interval
    bytes[3] = 0xFA;   // precision
    bytes[5] = 1;      // root delay 00 01 00 00
    bytes[9] = 1;      // root dispersion 00 01 00 00
    qToBigEndian(seconds, bytes + 40);
    // A random fraction makes the echoed originate time hard to guess, so an
    // off-path sender cannot forge an answer.
    qToBigEndian(nonce, bytes + 44);
    return packet;
}

QDateTime SystemTimeCheckObject::answerTime(const QByteArray &reply, const QByteArray &request)
{
    if (reply.size() < packetSize || request.size() < packetSize)
        return QDateTime();
    const auto *bytes = reinterpret_cast<const uchar *>(reply.constData());
    const int leap = bytes[0] >> 6;
    const int version = (bytes[0] >> 3) & 7;
    const int mode = bytes[0] & 7;
    const int stratum = bytes[1];
    if (leap == 3 || version < 1 || version > 4 || mode != 4 || stratum < 1 || stratum > 15)
        return QDateTime();
    if (reply.mid(24, 8) != request.mid(40, 8))
        return QDateTime();
    const quint32 seconds = qFromBigEndian<quint32>(bytes + 40);
    if (seconds == 0)
        return QDateTime();
    // Unsigned arithmetic carries the count over into the next NTP era (2036).
    const quint32 unixSeconds = seconds - ntpToUnix;
    return QDateTime::fromSecsSinceEpoch(qint64(unixSeconds), Qt::LocalTime);
}

void SystemTimeCheckObject::verifyTime()
{
    if (m_ran)
        return;
    m_ran = true;
    if (readConfig(QStringLiteral("net_status")) == QLatin1String("ok")) {
        finish(false);
        return;
    }
    m_wait = new QTimer(this);
    m_wait->setSingleShot(true);
    connect(m_wait, &QTimer::timeout, this, [this] { finish(false); });
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::connected, this, &SystemTimeCheckObject::sendRequest);
    connect(m_socket, &QUdpSocket::readyRead, this, &SystemTimeCheckObject::readAnswers);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] { finish(false); });
    m_wait->start(m_associateMs);
    m_socket->connectToHost(serverHost(), serverPort());
}

void SystemTimeCheckObject::sendRequest()
{
    if (m_finished)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The local wall clock, as the request has always carried it.
    const qint64 localSeconds = now.toSecsSinceEpoch() + now.offsetFromUtc();
    m_request = buildRequest(quint32(localSeconds + qint64(ntpToUnix)), QRandomGenerator::system()->generate());
    if (m_socket->write(m_request) != m_request.size()) {
        finish(false);
        return;
    }
    m_wait->start(m_answerMs);
}

void SystemTimeCheckObject::readAnswers()
{
    while (!m_finished && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(maxDatagram);
        const QDateTime time = answerTime(datagram.data(), m_request);
        if (time.isValid()) {
            finish(setSystemTime(time));
            return;
        }
    }
}

bool SystemTimeCheckObject::setSystemTime(QDateTime dateTime)
{
    if (!dateTime.isValid())
        return false;
    return m_setClock(dateTime.toLocalTime());
}

void SystemTimeCheckObject::finish(bool clockSet)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_wait)
        m_wait->stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    emit checkFinished(clockSet);
}
