#include "core/UpdaterHandshake.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>

namespace {

const QByteArray startedLine = QByteArrayLiteral("dm_backupdata started\n");
const QLatin1String namePrefix("domora-updater-");
constexpr int randomHexLength = 32;
// Connections taken at once by readPending(); a real updater makes one.
constexpr int maxPendingReads = 16;

} // namespace

UpdaterHandshake::UpdaterHandshake(QObject *parent)
    : QObject(parent)
{
}

UpdaterHandshake::~UpdaterHandshake()
{
    if (m_server)
        m_server->close();
}

bool UpdaterHandshake::listen()
{
    if (m_server && m_server->isListening())
        return true;
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    quint32 words[randomHexLength / 8];
    QRandomGenerator::system()->fillRange(words);
    const QString name = namePrefix
        + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    if (!m_server->listen(name)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &UpdaterHandshake::takeConnections);
    return true;
}

QString UpdaterHandshake::name() const
{
    return m_server && m_server->isListening() ? m_server->serverName() : QString();
}

void UpdaterHandshake::readPending()
{
    if (!m_server)
        return;
    // Connections the event loop has not accepted yet are accepted here.
    for (int i = 0; i < maxPendingReads && m_server->waitForNewConnection(0); ++i)
        takeConnections();
    takeConnections();
    const auto sockets = m_server->findChildren<QLocalSocket *>();
    for (QLocalSocket *socket : sockets) {
        if (socket->state() == QLocalSocket::ConnectedState)
            socket->waitForReadyRead(0);
        readFrom(socket);
    }
}

void UpdaterHandshake::takeConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // What came with the end of the connection is read before it goes.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readFrom(socket);
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void UpdaterHandshake::readFrom(QLocalSocket *socket)
{
    if (m_acknowledged)
        return;
    // One short line is all an updater sends; anything longer is not one.
    if (socket->bytesAvailable() > startedLine.size() * 4) {
        socket->abort();
        return;
    }
    if (!socket->canReadLine())
        return;
    if (socket->readLine(startedLine.size() + 1) != startedLine)
        return;
    m_acknowledged = true;
    emit acknowledged();
}

bool UpdaterHandshake::isValidName(const QString &text)
{
    if (!text.startsWith(namePrefix) || text.size() != namePrefix.size() + randomHexLength)
        return false;
    for (int i = namePrefix.size(); i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

bool acknowledgeUpdaterStart(const QString &name, int timeoutMs)
{
    if (!UpdaterHandshake::isValidName(name))
        return false;
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(startedLine);
    const bool sent = socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}
