/*
 * Frames the button that has the keyboard, through an application-wide event filter that adds or
 * deletes an overlay child. The overlay is itself the record of the state: focusMarkOn() finds it
 * by object name among the button's direct children, so no list of buttons is kept. The filter
 * only watches, and the button still gets its events.
 */
#include "widgets/kit/FocusMark.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>

namespace {

const char kMarkName[] = "domoraFocusMark";

// Drawn over the button, never in the way of its clicks.
class Mark : public QWidget
{
public:
    explicit Mark(QWidget *button)
        : QWidget(button)
    {
        setObjectName(QLatin1String(kMarkName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        follow();
        // A child added to a parent already on screen stays hidden until show(); raise() then puts
        // it above its siblings.
        show();
        raise();
    }

    void follow() { setGeometry(parentWidget()->rect()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // drawRect() with a thin pen draws its right and bottom lines one pixel past the given
        // size, hence -2: a width of 80 gets lines at x = 1 and x = 78, one pixel clear on both
        // sides.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

class FocusMark : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // The filter sees the events of every object in the program, so other types leave before
        // the cast.
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Hide
            && type != QEvent::MouseButtonPress && type != QEvent::Resize)
            return QObject::eventFilter(watched, event);
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button)
            return QObject::eventFilter(watched, event);
        switch (type) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                mark(button);
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
        // Pressing a button that already has the focus brings no FocusIn, so a frame left from Tab
        // is removed here.
        case QEvent::MouseButtonPress:
            unmark(button);
            break;
        case QEvent::Resize:
            if (auto *shown = static_cast<Mark *>(focusMarkOn(button)))
                shown->follow();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void mark(QAbstractButton *button)
    {
        if (!focusMarkOn(button))
            new Mark(button);
    }

    static void unmark(QAbstractButton *button)
    {
        // Deleting null does nothing, so a button without a frame needs no test.
        delete focusMarkOn(button);
    }
};

} // namespace

void installFocusMark()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    qApp->installEventFilter(new FocusMark(qApp));
}

QWidget *focusMarkOn(const QWidget *button)
{
    return button ? button->findChild<QWidget *>(QLatin1String(kMarkName), Qt::FindDirectChildrenOnly) : nullptr;
}
