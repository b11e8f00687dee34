#include "LocalSocketServerObject.h"

#include "AppGlobals.h"
#include "ConfigStore.h"
#include "LanDatagram.h"

#include <QCoreApplication>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <optional>

namespace {

const quint16 highestTypePort = 820;
const QAbstractSocket::BindMode sharedBind = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;

std::optional<int> portOffsetOverride;
QHostAddress destinationOverride;
QHostAddress bindOverride;
bool bindFailureReported = false;

bool validOffset(int offset)
{
    return offset >= 0 && offset <= 65535 - highestTypePort;
}

int currentPortOffset()
{
    if (portOffsetOverride)
        return *portOffsetOverride;
    bool ok = false;
    const int offset = readConfig(QStringLiteral("lan_port_offset")).trimmed().toInt(&ok);
    return ok && validOffset(offset) ? offset : 0;
}

QHostAddress destinationAddress()
{
    return destinationOverride.isNull() ? QHostAddress(QHostAddress::Broadcast) : destinationOverride;
}

QHostAddress bindAddress()
{
    return bindOverride.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : bindOverride;
}

bool isMainCurrent()
{
    return currentWindowName == QLatin1String("Main");
}

// The bus objects of this process that listen, whether or not their port
// could be bound: a notice reaches them directly from the sender.
QList<LocalSocketServerObject *> &hearersHere()
{
    static QList<LocalSocketServerObject *> hearers;
    return hearers;
}

// Every notice of this process leaves from one socket on a port of its own, so
// that its copy coming back over the network is known and dropped; it needs
// no privilege and binds no type's port.
QPointer<QUdpSocket> sendSocket;

QUdpSocket *sendingSocket()
{
    if (sendSocket && sendSocket->state() == QAbstractSocket::BoundState && sendSocket->localAddress() == bindAddress())
        return sendSocket;
    delete sendSocket;
    auto *socket = new QUdpSocket(QCoreApplication::instance());
    if (!socket->bind(bindAddress(), 0, QAbstractSocket::DontShareAddress)) {
        qWarning("LAN notifications are not sent to the network: %s", qPrintable(socket->errorString()));
        delete socket;
        return nullptr;
    }
    sendSocket = socket;
    return socket;
}

// Whether a datagram came from this process's own sending socket.
bool sentHere(const QHostAddress &sender, quint16 senderPort)
{
    if (!sendSocket || senderPort == 0 || senderPort != sendSocket->localPort())
        return false;
    if (sender.isLoopback() || sender == sendSocket->localAddress())
        return true;
    return QNetworkInterface::allAddresses().contains(sender);
}

// Without privilege every port below 1024 fails alike; one line says it all.
void reportBindFailure(quint16 port, const QString &reason)
{
    if (bindFailureReported)
        return;
    bindFailureReported = true;
    qWarning("LAN notifications are off: cannot bind UDP port %u (%s)", unsigned(port), qPrintable(reason));
}

}

LocalSocketServerObject::LocalSocketServerObject(SocketMessageType type, QObject *parent)
    : QObject(parent), m_type(type)
{
    const quint16 base = getUpID(type);
    if (base != 0)
        m_port = quint16(base + currentPortOffset());
}

LocalSocketServerObject::~LocalSocketServerObject()
{
    stopHearingHere();
}

void LocalSocketServerObject::stopHearingHere()
{
    m_hearsHere = false;
    hearersHere().removeAll(this);
}

bool LocalSocketServerObject::isReceiving() const
{
    return m_socket && m_listening;
}

void LocalSocketServerObject::setPortOffset(int offset)
{
    portOffsetOverride = validOffset(offset) ? offset : 0;
}

void LocalSocketServerObject::clearPortOffset()
{
    portOffsetOverride.reset();
}

void LocalSocketServerObject::setDestinationAddress(const QHostAddress &address)
{
    destinationOverride = address;
}

void LocalSocketServerObject::setBindAddress(const QHostAddress &address)
{
    bindOverride = address;
}

QString LocalSocketServerObject::getHostIpAddress()
{
    const QHostAddress loopback(QHostAddress::LocalHost);
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && address != loopback)
            return address.toString();
    }
    return loopback.toString();
}

void LocalSocketServerObject::sendMessage(QVariant v_data)
{
    if (m_port == 0 || !isMainCurrent())
        return;
    if (!carries(v_data)) {
        qWarning("LAN bus: payload not carried by message type %d, not sent", int(m_type));
        return;
    }
    const QByteArray datagram = LanDatagram{v_data, userKey}.encode();
    if (datagram.isEmpty())
        return;

    // This process's own pages hear it directly: a port below 1024 cannot be
    // bound without privilege, and their reload must not hang on it.
    const QList<LocalSocketServerObject *> hearers = hearersHere();
    for (LocalSocketServerObject *hearer : hearers) {
        if (hearer->m_type == m_type && hearer->m_port == m_port)
            hearer->deliverHere(v_data, userKey);
    }
    if (QUdpSocket *socket = sendingSocket())
        socket->writeDatagram(datagram, destinationAddress(), m_port);
}

// After the sender's call has returned, as a datagram would arrive; a notice
// for a user who has signed out by then, or outside the main window, is dropped.
void LocalSocketServerObject::deliverHere(const QVariant &payload, const QString &key)
{
    const QPointer<LocalSocketServerObject> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, payload, key]() {
            if (self && self->m_hearsHere && isMainCurrent() && key == userKey)
                emit self->reviceMsg(payload);
        },
        Qt::QueuedConnection);
}

void LocalSocketServerObject::sendMessage()
{
    sendMessage(QVariant());
}

void LocalSocketServerObject::startBind()
{
    if (m_port == 0 || !isMainCurrent() || m_hearsHere)
        return;
    m_hearsHere = true;
    hearersHere().append(this);
    if (m_socket)
        return;
    auto *socket = new QUdpSocket(this);
    if (!socket->bind(bindAddress(), m_port, sharedBind)) {
        reportBindFailure(m_port, socket->errorString());
        delete socket;
        return;
    }
    m_socket = socket;
    connect(socket, &QUdpSocket::readyRead, this, &LocalSocketServerObject::dealMessage);
    m_listening = true;
}

void LocalSocketServerObject::removeBind(bool back)
{
    stopHearingHere();
    if (!m_socket)
        return;
    disconnect(m_socket, &QUdpSocket::readyRead, this, &LocalSocketServerObject::dealMessage);
    m_listening = false;
    if (back)
        m_socket = nullptr;
}

void LocalSocketServerObject::removeBind()
{
    removeBind(false);
}

quint16 LocalSocketServerObject::getUpID(SocketMessageType type)
{
    const int value = int(type);
    if (value == 0)
        return 819;
    if (value >= 1 && value <= 9)
        return quint16(810 + value - 1);
    if (value == 10)
        return 820;
    qWarning("没有指定端口！警告！");
    return 0;
}

void LocalSocketServerObject::dealMessage()
{
    if (m_port == 0 || !m_socket)
        return;
    // Datagrams that arrive while another window is on top are read and
    // dropped: a socket left unread is never notified again.
    const bool deliver = isMainCurrent();
    const QPointer<LocalSocketServerObject> self(this);
    while (self && m_socket && m_socket->hasPendingDatagrams()) {
        const qint64 size = m_socket->pendingDatagramSize();
        if (!deliver || size < 0 || size > LanDatagram::maxDatagramBytes) {
            m_socket->readDatagram(nullptr, 0);
            continue;
        }
        QByteArray bytes(int(size), Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = m_socket->readDatagram(bytes.data(), size, &sender, &senderPort);
        // This process's own notice was heard directly when it was sent.
        if (read < 0 || sentHere(sender, senderPort))
            continue;
        bytes.truncate(int(read));
        LanDatagram datagram;
        if (!LanDatagram::decode(bytes, &datagram) || datagram.userKey != userKey || !carries(datagram.payload))
            continue;
        emit reviceMsg(datagram.payload);
    }
}

// Each type carries only the payloads its senders use; receivers may rely on it.
bool LocalSocketServerObject::carries(const QVariant &payload) const
{
    if (!payload.isValid()) {
        switch (int(m_type)) {
        case NewHouseMsg:
        case SiteHouseMsg:
        case FinancialMsg:
        case 6:
        case CompanyLogoMsg:
        case 8:
            return true;
        default:
            return false;
        }
    }
    if (payload.userType() != QMetaType::QString)
        return false;
    const QString text = payload.toString();
    switch (m_type) {
    case HouseSetMsg:
        return text == QLatin1String("refresh_house_set");
    case HouseMsg:
        return text == QLatin1String("refresh_house");
    case CommunityMsg:
        return text == QLatin1String("refresh_community");
    case BaoBeiMsg:
        return text == QLatin1String("refresh_baobei");
    case PortalHouseMsg:
        return text == QLatin1String("refresh_all") || text == QLatin1String("refresh_company_house")
            || text == QLatin1String("refresh_my_house");
    default:
        return false;
    }
}
