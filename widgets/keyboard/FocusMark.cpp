#include "widgets/keyboard/FocusMark.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>

namespace {

const char kMarkName[] = "domoraFocusMark";
const char kMarkedProperty[] = "focusMarked";
const char kShadeName[] = "domoraRowShade";

// Drawn over a widget and its parts, never in the way of their clicks or the
// keyboard.
class Overlay : public QWidget
{
public:
    Overlay(QWidget *over, const char *name)
        : QWidget(over)
    {
        setObjectName(QLatin1String(name));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        follow();
        show();
        raise();
    }

    void follow() { setGeometry(parentWidget()->rect()); }
};

class Mark : public Overlay
{
public:
    explicit Mark(QWidget *button)
        : Overlay(button, kMarkName)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFocusMark(painter, this);
    }
};

// Over the row and every part of it, darkening what is lighter than the
// pointer's rgb(221,221,221) to it: the ground turns the shade of a row under
// the pointer, whoever painted it, and the texts stay as they were.
class Shade : public Overlay
{
public:
    explicit Shade(QWidget *row)
        : Overlay(row, kShadeName)
    {
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget()) {
            if (event->type() == QEvent::Resize)
                follow();
            // A part made while the row is marked would be drawn over it.
            else if (event->type() == QEvent::ChildAdded)
                QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Darken);
        painter.fillRect(rect(), QColor(221, 221, 221));
    }
};

QWidget *overlayOn(const QWidget *widget, const char *name)
{
    return widget ? widget->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
}

template<typename Kind>
void showOverlay(QWidget *widget, bool shown, const char *name)
{
    if (!widget)
        return;
    if (!shown)
        delete overlayOn(widget, name);
    else if (!overlayOn(widget, name))
        new Kind(widget);
}

class FocusMark : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Hide
            && type != QEvent::MouseButtonPress && type != QEvent::Resize)
            return QObject::eventFilter(watched, event);
        auto *button = qobject_cast<QWidget *>(watched);
        // A text box is pressed on its viewport.
        if (auto *area = button ? qobject_cast<QAbstractScrollArea *>(button->parentWidget()) : nullptr;
            area && type == QEvent::MouseButtonPress && area->viewport() == button)
            button = area;
        if (!button || !isMarked(button))
            return QObject::eventFilter(watched, event);
        switch (type) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                mark(button);
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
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
    // The buttons, the drop-downs drawn by style sheets without a focus look
    // (an editable one shows its cursor; a caption or a multi-choice box,
    // whose field takes no typing, shows none), the read-only text boxes (a
    // stop, for their text is scrolled and copied by keys, with no cursor to
    // show it), the tab bars (their sheets draw no focus either) and what
    // asks for it, as a tile.
    static bool isMarked(const QWidget *widget)
    {
        if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QTabBar *>(widget))
            return true;
        if (auto *box = qobject_cast<const QComboBox *>(widget))
            return !box->isEditable() || (box->lineEdit() && box->lineEdit()->isReadOnly());
        if (auto *text = qobject_cast<const QTextEdit *>(widget))
            return text->isReadOnly();
        if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
            return plain->isReadOnly();
        return widget->property(kMarkedProperty).toBool();
    }

    static void mark(QWidget *button) { showOverlay<Mark>(button, true, kMarkName); }

    static void unmark(QWidget *button) { showOverlay<Mark>(button, false, kMarkName); }
};

} // namespace

void paintFocusMark(QPainter &painter, const QWidget *on)
{
    painter.save();
    QPen pen(on->palette().color(QPalette::Highlight));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The gaps between the dots are white: on a blue button (支付, 提交) the
    // blue dots vanish, the white ones show.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.drawRect(on->rect().adjusted(1, 1, -2, -2));
    painter.restore();
}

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
    return overlayOn(button, kMarkName);
}

void markFocusOf(QWidget *widget)
{
    widget->setProperty(kMarkedProperty, true);
}

void showFocusMarkOn(QWidget *widget, bool shown)
{
    showOverlay<Mark>(widget, shown, kMarkName);
}

QWidget *rowShadeOn(const QWidget *row)
{
    return overlayOn(row, kShadeName);
}

void shadeMarkedRow(QWidget *row, bool shown)
{
    showOverlay<Shade>(row, shown, kShadeName);
}

bool isPressKey(const QKeyEvent *event)
{
    const int key = event->key();
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier);
}
