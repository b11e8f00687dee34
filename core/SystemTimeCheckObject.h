#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QUdpSocket;

// Sets the machine's clock from a time server once, shortly after start, for
// as long as no version check on this machine has reached the application
// server (the setting "net_status" is not "ok"): until then the clock may be
// too far off for the server's signed requests.
//
// The check never blocks the event loop. It sends one SNTP request over UDP
// and accepts only a reply that answers that very request (server mode, a
// real stratum, our transmit time echoed as originate time, a transmit time
// of its own); short, forged or garbage datagrams are ignored and the wait
// goes on until the answer time is over. Nothing is shown or stored.
class SystemTimeCheckObject : public QObject
{
    Q_OBJECT

public:
    using ClockSetter = std::function<bool(const QDateTime &)>;

    explicit SystemTimeCheckObject(QObject *parent = nullptr);

    // Schedules verifyTime() 1500 ms from now unless "net_status" is "ok".
    // Returns whether it did.
    bool start();
    // Replaces the system clock (SystemClock) as what the answer is applied to.
    void setClockSetter(ClockSetter setter);
    // The waits before the check, for the socket and for the answer (1500,
    // 3000 and 5000 ms unless changed).
    void setWaits(int startMs, int associateMs, int answerMs);

    // The settings "time_server" and "time_server_port"; "pool.ntp.org" and
    // 123 when empty or not a port.
    static QString serverHost();
    static quint16 serverPort();

    // The 48-byte client request carrying seconds and nonce as its transmit
    // timestamp.
    static QByteArray buildRequest(quint32 seconds, quint32 nonce);
    // The server time of reply, local, whole seconds; invalid unless reply is
    // a valid server answer to request.
    static QDateTime answerTime(const QByteArray &reply, const QByteArray &request);

public slots:
    // Runs the check once per object; later calls do nothing.
    void verifyTime();
    bool setSystemTime(QDateTime dateTime);

signals:
    // The check has ended; clockSet when an answer came and the clock took it.
    void checkFinished(bool clockSet);

private:
    void sendRequest();
    void readAnswers();
    void finish(bool clockSet);

    ClockSetter m_setClock;
    int m_startMs = 1500;
    int m_associateMs = 3000;
    int m_answerMs = 5000;
    bool m_ran = false;
    bool m_finished = false;
    QUdpSocket *m_socket = nullptr;
    QTimer *m_wait = nullptr;
    QByteArray m_request;
};
