#pragma once

#include <QObject>
#include <QSharedMemory>
#include <QString>

class QLocalServer;

// One running instance per user session. The first process creates a shared
// memory segment under the key (made per user) and listens on a local socket
// of the same name; a later process finds the segment and passes its message
// through the socket. A segment or socket left behind by a killed instance is
// detected and reclaimed, so it never blocks a later start.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Another live instance holds the segment.
    bool isRunning() const { return m_running; }
    // This process listens for the messages of later starts.
    bool isListening() const;

    // Passes message to the running instance; false in the first instance or
    // when it could not be delivered within timeoutMs.
    bool sendMessage(const QString &message, int timeoutMs = 2000);

    QString segmentKey() const { return m_segmentKey; }
    QString serverName() const { return m_serverName; }

    // The key with the user's id appended.
    static QString userKey(const QString &key);

signals:
    void messageReceived(QString message);

private:
    void claimSegment();
    void listen();
    void acceptConnection();

    QString m_segmentKey;
    QString m_serverName;
    QSharedMemory m_memory;
    QLocalServer *m_server = nullptr;
    bool m_running = false;
};
