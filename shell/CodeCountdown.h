#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QTimer;

// The 60-second wait on a "发送" button after a verification code was asked
// for: the button shows the seconds left and is disabled until they run out.
class CodeCountdown : public QObject
{
    Q_OBJECT
public:
    CodeCountdown(QAbstractButton *button, QObject *parent);

    // Starts the wait; a running one goes on unchanged.
    void start();
    // Ends the wait: the button reads "发送" again and is enabled.
    void stop();

private:
    void tick();

    QAbstractButton *m_button;
    QPointer<QTimer> m_timer;
    int m_seconds = 60;
};
