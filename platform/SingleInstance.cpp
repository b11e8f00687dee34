#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// A message is one short line; anything longer is not ours.
constexpr qint64 maxMessageBytes = 4096;

QString runtimeFolder()
{
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
}

} // namespace

QString SingleInstance::userKey(const QString &key)
{
    return key + QLatin1Char('-') + QString::number(::getuid());
}

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent)
    , m_segmentKey(userKey(key))
    , m_serverName(runtimeFolder() + QLatin1Char('/') + userKey(key))
{
    m_memory.setKey(m_segmentKey);
    claimSegment();
    if (!m_running)
        listen();
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_memory.isAttached())
        m_memory.detach();
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::claimSegment()
{
    // A killed instance leaves its segment with no process attached. Attaching
    // and detaching again removes such a segment (the last detach of a
    // System V segment deletes it) while a live owner keeps it.
    if (m_memory.attach(QSharedMemory::ReadWrite))
        m_memory.detach();

    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_memory.attach(QSharedMemory::ReadWrite)) {
            m_running = true;
            return;
        }
        if (m_memory.create(1, QSharedMemory::ReadWrite)) {
            if (m_memory.lock()) {
                *static_cast<char *>(m_memory.data()) = '0';
                m_memory.unlock();
            }
            return;
        }
        // Another start created it in between: attach on the next round.
        if (m_memory.error() != QSharedMemory::AlreadyExists)
            break;
    }
    qWarning("single instance: shared memory unavailable (%s)", qPrintable(m_memory.errorString()));
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the holder of the segment gets here, so a socket file that is
    // still there belongs to a dead instance.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        qWarning("single instance: cannot listen on %s (%s)", qPrintable(m_serverName),
                 qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        QPointer<QLocalSocket> guard(socket);
        auto readLines = [this, guard]() {
            if (!guard)
                return;
            while (guard->canReadLine()) {
                const QByteArray line = guard->readLine(maxMessageBytes).trimmed();
                if (!line.isEmpty())
                    emit messageReceived(QString::fromUtf8(line));
            }
            if (guard->bytesAvailable() > maxMessageBytes)
                guard->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, readLines);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readLines();
    }
}

bool SingleInstance::sendMessage(const QString &message, int timeoutMs)
{
    if (!m_running)
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray line = message.toUtf8();
    line.replace('\n', ' ');
    line.append('\n');
    socket.write(line);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}
