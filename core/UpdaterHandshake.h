#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// How the main program learns that the updater it started is really running:
// it listens on a local socket of a random name, hands the name to the updater
// as the argument member "ack", and the updater connects and says that it runs
// as the first thing it does. Only the user who owns the main program can
// connect. Carries no other data: a false acknowledgement can only make the
// main program quit earlier, never make it run anything.
class UpdaterHandshake : public QObject
{
    Q_OBJECT

public:
    explicit UpdaterHandshake(QObject *parent = nullptr);
    ~UpdaterHandshake() override;

    // Starts listening under a fresh random name; false when no socket could
    // be made.
    bool listen();
    // The name to pass to the updater; empty before listen() succeeded.
    QString name() const;
    bool isAcknowledged() const { return m_acknowledged; }
    // Takes connections and bytes that have arrived without waiting for the
    // event loop, for the moment the updater process is seen to have ended.
    void readPending();

    // Whether text can be a name made by listen(): the updater connects only
    // to such names, never to a path.
    static bool isValidName(const QString &text);

signals:
    // Emitted once, when the updater said that it runs.
    void acknowledged();

private:
    void takeConnections();
    void readFrom(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    bool m_acknowledged = false;
};

// The updater's side: tells the main program listening under name that the
// updater runs. Waits at most timeoutMs; false when nobody took it.
bool acknowledgeUpdaterStart(const QString &name, int timeoutMs = 3000);
