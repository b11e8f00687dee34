/*
 * Shows tool tips through one shared watcher that remembers which widget the current tip belongs
 * to. Showing a tip moves the watcher's event filter to the new owner. The tip ends when that
 * owner is left, hidden, closed or destroyed, or through hide(), which does nothing for any other
 * widget.
 */
#include "HoverTip.h"

#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace {

// Watches the one widget whose tip is on screen.
class TipWatch : public QObject
{
public:
    void follow(QWidget *owner)
    {
        if (m_owner == owner)
            return;
        // The former owner loses its filter and its destroyed connection first, so its later
        // events cannot end the new owner's tip.
        drop();
        m_owner = owner;
        owner->installEventFilter(this);
        m_gone = QObject::connect(owner, &QObject::destroyed, this, [this] {
            QToolTip::hideText();
            m_owner = nullptr;
        });
    }

    void end(QWidget *owner)
    {
        if (!owner || owner != m_owner)
            return;
        QToolTip::hideText();
        drop();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner) {
            switch (event->type()) {
            case QEvent::Leave:
            // Qt also sends Hide to the visible children of a window being hidden, so a closing
            // pop-up ends the tip of a widget inside it.
            case QEvent::Hide:
            case QEvent::Close:
                end(m_owner);
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void drop()
    {
        if (m_owner)
            m_owner->removeEventFilter(this);
        QObject::disconnect(m_gone);
        m_owner = nullptr;
    }

    QPointer<QWidget> m_owner;
    QMetaObject::Connection m_gone;
};

TipWatch &watch()
{
    static TipWatch tips;
    return tips;
}

} // namespace

namespace hovertip {

void show(QWidget *owner, const QString &text)
{
    if (!owner)
        return;
    if (text.isEmpty()) {
        hide(owner);
        return;
    }
    watch().follow(owner);
    // Tied to the owner's rectangle: Qt itself takes it away once the mouse
    // moves off the owner.
    QToolTip::showText(QCursor::pos(), text, owner, owner->rect());
}

void hide(QWidget *owner)
{
    watch().end(owner);
}

} // namespace hovertip
