#include "CodeCountdown.h"

#include <QAbstractButton>
#include <QTimer>

CodeCountdown::CodeCountdown(QAbstractButton *button, QObject *parent)
    : QObject(parent)
    , m_button(button)
{
}

void CodeCountdown::start()
{
    if (m_timer && m_timer->isActive())
        return;
    delete m_timer;
    m_button->setText(QStringLiteral("%1s").arg(m_seconds));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("countdownTimer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &CodeCountdown::tick);
    m_timer->start();
    m_button->setEnabled(false);
}

void CodeCountdown::tick()
{
    if (m_seconds-- <= 1) {
        stop();
        return;
    }
    m_button->setText(QStringLiteral("%1s").arg(m_seconds));
}

void CodeCountdown::stop()
{
    if (m_timer)
        m_timer->stop();
    m_button->setText(QStringLiteral("发送"));
    m_button->setEnabled(true);
    m_seconds = 60;
}
