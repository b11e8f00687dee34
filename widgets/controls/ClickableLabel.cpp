#include "ClickableLabel.h"

#include <QPointer>

ClickableLabel::ClickableLabel(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
    setStyleSheet(m_normalStyle);
    setFocusPolicy(Qt::ClickFocus);
    // Account names and other user texts must never turn into markup.
    setTextFormat(Qt::PlainText);
}

void ClickableLabel::setCheckedStyleSheet(const QString &style)
{
    m_activeStyle = style;
}

void ClickableLabel::setUncheckedStyleSheet(const QString &style)
{
    m_normalStyle = style;
    setStyleSheet(m_normalStyle);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    setStyleSheet(m_activeStyle);
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    // A page may delete the label from its slot.
    const QPointer<ClickableLabel> alive(this);
    emit click(text());
    if (alive)
        QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    setStyleSheet(m_normalStyle);
    clearFocus();
    const QPointer<ClickableLabel> alive(this);
    emit mouseRelease();
    if (alive)
        QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::enterEvent(QEvent *event)
{
    setStyleSheet(m_activeStyle);
    QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent *event)
{
    setStyleSheet(m_normalStyle);
    QLabel::leaveEvent(event);
}
