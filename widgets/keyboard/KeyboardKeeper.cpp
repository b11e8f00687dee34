#include "KeyboardKeeper.h"

#include "ReturnPresses.h"
#include "WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {

bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible()
           && !widget->focusProxy();
}

bool inside(const QWidget *outer, const QWidget *widget)
{
    return widget && (widget == outer || outer->isAncestorOf(widget));
}

// Windows that take the keyboard when they show: not menus, tool tips or
// windows shown without being activated.
bool takesKeyboardWindow(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    return !widget->testAttribute(Qt::WA_DontShowOnScreen) && !widget->testAttribute(Qt::WA_ShowWithoutActivating)
           && !widget->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

bool usableWindow(const QWidget *window, const QWidget *closing)
{
    return window && window != closing && window->isVisible();
}

// Plain typing into a text field: what the wait cover lets through.
bool isTyping(const QWidget *target, const QKeyEvent *key)
{
    const bool textField = qobject_cast<const QLineEdit *>(target) || qobject_cast<const QTextEdit *>(target)
                           || qobject_cast<const QPlainTextEdit *>(target)
                           || qobject_cast<const QAbstractSpinBox *>(target);
    if (!textField)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return false;
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

class KeyboardKeeper : public QObject
{
public:
    static KeyboardKeeper &instance()
    {
        static auto *keeper = [] {
            auto *made = new KeyboardKeeper;
            made->askAgain.setSingleShot(true);
            made->askAgain.setInterval(300);
            connect(&made->askAgain, &QTimer::timeout, made, [made] {
                if (!made->returning)
                    return;
                QWidget *destination = made->topFront(made->returning);
                if (destination && destination->window()->isActiveWindow())
                    made->stopReturning();
                else if (made->asked < 5)
                    made->returnNow();
            });
            qApp->installEventFilter(made);
            connect(qApp, &QGuiApplication::focusWindowChanged, made, &KeyboardKeeper::focusWindowChanged);
            return made;
        }();
        return *keeper;
    }

    void addCover(QPushButton *shade, QWidget *front)
    {
        covers.append({shade, front, nullptr});
    }

    void setOpener(QWidget *window, QWidget *opener)
    {
        remember(window, opener);
    }

    QWidget *popupAbove(const QWidget *surface) { return frontAbove(surface); }

    QWidget *openerOf(QWidget *window) const
    {
        return resolved(openers.value(window));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            return watched->isWidgetType() && filterKey(static_cast<QWidget *>(watched), event);
        case QEvent::Show:
            if (watched->isWidgetType() && !event->spontaneous())
                shown(static_cast<QWidget *>(watched));
            break;
        case QEvent::Polish:
            // In a form, Tab leaves a text box for the next field as it leaves
            // a line; a box that wants tab characters says so with the
            // property "keepsTabs".
            if (auto *text = qobject_cast<QTextEdit *>(watched)) {
                if (!text->property("keepsTabs").toBool())
                    text->setTabChangesFocus(true);
            } else if (auto *plain = qobject_cast<QPlainTextEdit *>(watched)) {
                if (!plain->property("keepsTabs").toBool())
                    plain->setTabChangesFocus(true);
            }
            break;
        case QEvent::Hide:
            if (watched->isWidgetType() && !event->spontaneous())
                hidden(static_cast<QWidget *>(watched));
            break;
        case QEvent::WindowActivate:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                activated(static_cast<QWidget *>(watched));
            break;
        case QEvent::WindowStateChange:
            // Minimised while the keyboard was on its way back to it (最小化 of
            // the quit question): asking again would show it again, also once
            // a late word of the window manager has reported it otherwise.
            if (returning && watched == returning->window() && returning->window()->isMinimized())
                stopReturning();
            break;
        case QEvent::Expose:
            // The closing window is off the screen: the window manager has
            // taken it away, so the keyboard can be asked for.
            if (closing && watched == closing.data() && !closing->isExposed())
                returnNow();
            break;
        case QEvent::MouseButtonPress:
            // The user picks where to go on.
            if (returning)
                stopReturning();
            break;
        case QEvent::MouseButtonRelease:
            if (watched->isWidgetType() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                clicked(static_cast<QWidget *>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct OpeningControl
    {
        QPointer<QWidget> control;
        // Where its window's keyboard was when the window opened.
        QPointer<QWidget> before;
    };

    struct Cover
    {
        QPointer<QPushButton> shade;
        // Null for the wait cover, which lets typing through.
        QPointer<QWidget> front;
        // Where the focus was when a front inside a window took it.
        QPointer<QWidget> before;
    };

    bool filterKey(QWidget *target, QEvent *event)
    {
        const Cover *cover = covers.isEmpty() ? nullptr : coverOver(target);
        if (!cover) {
            if (event->type() != QEvent::KeyPress)
                return false;
            auto *key = static_cast<QKeyEvent *>(event);
            // Past the covers: what lies under one takes no Return.
            if (pressFocusedButtonOnReturn(target, key))
                return true;
            if (passWindowKeyOn(target, key))
                return true;
            if (covers.isEmpty())
                return false;
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
                return false;
            return stepInside(target, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        }
        if (!cover->front) {
            if (event->type() == QEvent::InputMethod || isTyping(target, static_cast<QKeyEvent *>(event)))
                return false;
        } else if (event->type() == QEvent::KeyPress) {
            giveKeyboardTo(cover->front);
        }
        // An accepted override also keeps the page's shortcuts from firing.
        event->accept();
        return true;
    }

    // The cover lying over target, if any: a shade of one of its ancestors
    // (within its window) stacked above the branch that holds target.
    const Cover *coverOver(const QWidget *target)
    {
        prune();
        if (const Cover *cover = coverOn(target, nullptr))
            return cover;
        for (const QWidget *child = target; child && !child->isWindow(); child = child->parentWidget()) {
            if (const Cover *cover = coverOn(child->parentWidget(), child))
                return cover;
        }
        return nullptr;
    }

    const Cover *coverOn(const QWidget *host, const QWidget *child) const
    {
        if (!host)
            return nullptr;
        for (int i = covers.size() - 1; i >= 0; --i) {
            const Cover &cover = covers.at(i);
            if (cover.shade->parentWidget() != host || cover.shade->isHidden())
                continue;
            // Children are kept in stacking order: what was raised above the
            // shade (the pop-up lying on it) is not covered.
            if (!child || host->children().indexOf(const_cast<QWidget *>(child)) <= host->children().indexOf(cover.shade))
                return &cover;
        }
        return nullptr;
    }

    void prune()
    {
        for (int i = covers.size() - 1; i >= 0; --i) {
            if (!covers.at(i).shade)
                covers.removeAt(i);
        }
    }

    // The newest shown pop-up whose shade lies on surface.
    QWidget *frontAbove(const QWidget *surface)
    {
        prune();
        for (int i = covers.size() - 1; i >= 0; --i) {
            const Cover &cover = covers.at(i);
            if (!cover.front || !cover.front->isVisible() || !cover.shade->isVisible() || cover.front == surface)
                continue;
            if (surface->isAncestorOf(cover.shade))
                return cover.front;
        }
        return nullptr;
    }

    QWidget *topFront(QWidget *front)
    {
        // Bounded: a cover over its own opener would otherwise go round.
        for (int depth = 0; front && depth < 32; ++depth) {
            QWidget *above = frontAbove(front);
            if (!above)
                break;
            front = above;
        }
        return front;
    }

    void giveKeyboardTo(QWidget *front)
    {
        front = topFront(front);
        if (!front || !front->isVisible())
            return;
        if (!front->isWindow() && !inside(front, QApplication::focusWidget()))
            focusFirstInside(front);
        QWidget *window = front->window();
        // A minimised window stays so (最小化 of the quit question): the
        // window manager would show it again to give it the keyboard.
        if (!window->isActiveWindow() && !window->isMinimized())
            window->activateWindow();
    }

    static void focusFirstInside(QWidget *front)
    {
        QWidget *widget = front;
        for (int steps = 0; steps < 10000; ++steps) {
            widget = widget->nextInFocusChain();
            if (!widget || widget == front)
                break;
            if (front->isAncestorOf(widget) && takesTabFocus(widget)) {
                widget->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        front->setFocus(Qt::OtherFocusReason);
    }

    // Tab within a pop-up that lies inside a window: round its own fields,
    // never out to the surface beneath.
    bool stepInside(QWidget *target, bool forward)
    {
        QWidget *front = nullptr;
        for (QWidget *widget = target; widget && !front; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            for (const Cover &cover : qAsConst(covers)) {
                if (cover.front == widget && !widget->isWindow() && cover.shade && !cover.shade->isHidden())
                    front = widget;
            }
        }
        if (!front)
            return false;
        QList<QWidget *> ring;
        QWidget *widget = front;
        for (int steps = 0; steps < 10000; ++steps) {
            widget = widget->nextInFocusChain();
            if (!widget || widget == front)
                break;
            if (front->isAncestorOf(widget) && takesTabFocus(widget))
                ring.append(widget);
        }
        if (!ring.isEmpty()) {
            const int at = ring.indexOf(target);
            const int next = at < 0 ? 0 : (at + (forward ? 1 : ring.size() - 1)) % ring.size();
            ring.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
        return true;
    }

    void shown(QWidget *widget)
    {
        for (Cover &cover : covers) {
            if (cover.front != widget || widget->isWindow() || !cover.shade)
                continue;
            // A pop-up inside a window takes the focus from the surface it covers.
            QWidget *focus = QApplication::focusWidget();
            if (!inside(widget, focus)) {
                cover.before = focus;
                focusFirstInside(widget);
            }
        }
        if (!takesKeyboardWindow(widget))
            return;
        if (!openers.contains(widget)) {
            QWidget *parent = widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
            QWidget *active = QApplication::activeWindow();
            if (usableWindow(parent, widget))
                remember(widget, parent);
            else if (usableWindow(active, widget))
                remember(widget, active);
            else if (usableWindow(returning, widget))
                remember(widget, returning);
        }
        rememberOpeningControl(widget);
        // The window that shows takes the keyboard itself.
        stopReturning();
    }

    void hidden(QWidget *widget)
    {
        for (Cover &cover : covers) {
            if (cover.front != widget || widget->isWindow())
                continue;
            QWidget *focus = QApplication::focusWidget();
            QWidget *before = cover.before;
            cover.before = nullptr;
            if (before && before->isVisible() && before->isEnabled() && (!focus || inside(widget, focus)))
                before->setFocus(Qt::OtherFocusReason);
        }
        if (!widget->isWindow() || !openers.contains(widget))
            return;
        const OpeningControl openedBy = openingControls.take(widget);
        QWidget *opener = resolved(openers.take(widget));
        backToOpeningControl(openedBy, opener);
        // Windows it opened that are still open come back to its opener.
        for (auto it = openers.begin(); it != openers.end(); ++it) {
            if (it.value() == widget)
                it.value() = opener;
        }
        if (returning == widget)
            stopReturning();
        const QWidget *active = QApplication::activeWindow();
        const bool held = !active || active == widget || !active->isVisible();
        if (!held || !opener)
            return;
        // Asked for once the window manager has taken the window away (it is
        // unexposed or destroyed) or has moved the focus on its own: a
        // request sent before might be undone by its taking the window away.
        stopReturning();
        returning = opener;
        closing = widget->windowHandle();
        if (closing)
            closingGone = connect(closing, &QObject::destroyed, this, &KeyboardKeeper::returnNow);
        else
            returnNow();
    }

    void activated(QWidget *window)
    {
        QPointer<QWidget> above = frontAbove(window);
        if (!above)
            return;
        // Not from within the activation itself: once it is done.
        QMetaObject::invokeMethod(
            this,
            [this, above] {
                if (above)
                    giveKeyboardTo(above);
            },
            Qt::QueuedConnection);
    }

    void focusWindowChanged(QWindow *window)
    {
        if (!returning)
            return;
        QWidget *destination = topFront(returning);
        if (!destination || !destination->isVisible()) {
            stopReturning();
            return;
        }
        if (window && window == destination->window()->windowHandle()) {
            stopReturning();
            return;
        }
        // The window manager put the focus elsewhere: ask again.
        returnNow();
    }

    void returnNow()
    {
        if (closingGone)
            disconnect(closingGone);
        closing = nullptr;
        if (!returning || !returning->isVisible() || returning->window()->isMinimized()) {
            stopReturning();
            return;
        }
        giveKeyboardTo(returning);
        // The window manager may drop a request made while it takes the
        // closing window away, and then hand the keyboard to no window at
        // all: until the window has it (focusWindowChanged), ask again a few
        // times.
        ++asked;
        askAgain.start();
    }

    void stopReturning()
    {
        if (closingGone)
            disconnect(closingGone);
        returning = nullptr;
        closing = nullptr;
        askAgain.stop();
        asked = 0;
    }

    // A click on a control that the keyboard reaches by Tab (a button, a
    // list, a tile or picture to press): the window it opens, shown while the
    // click is handled, gives the keyboard back to that control when it
    // closes, not to wherever the keyboard was before the click (a click on
    // a tool button takes no focus).
    void clicked(QWidget *target)
    {
        QWidget *control = nullptr;
        for (QWidget *widget = target; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            if (takesTabFocus(widget) && pressable(widget)) {
                control = widget;
                break;
            }
        }
        if (!control)
            return;
        click = {control, control->window()->focusWidget()};
        // Only what the click itself opens counts.
        QMetaObject::invokeMethod(this, [this] { click = {}; }, Qt::QueuedConnection);
    }

    static bool pressable(const QWidget *widget)
    {
        return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
               || widget->cursor().shape() == Qt::PointingHandCursor;
    }

    void rememberOpeningControl(QWidget *window)
    {
        QWidget *opener = resolved(openers.value(window));
        if (!click.control || !opener || click.control->window() != opener || openingControls.contains(window))
            return;
        // The click's own work moved the keyboard (a refused field given it
        // before its warning shows): that place stands.
        if (opener->focusWidget() != click.before)
            return;
        openingControls.insert(window, {click.control, opener->focusWidget()});
    }

    static void backToOpeningControl(const OpeningControl &openedBy, QWidget *opener)
    {
        QWidget *control = openedBy.control;
        if (!control || !opener || control->window() != opener || !takesTabFocus(control))
            return;
        // What the pop-up's end did with the keyboard (a field given it on
        // purpose) stands.
        if (opener->focusWidget() != openedBy.before)
            return;
        control->setFocus(Qt::OtherFocusReason);
    }

    void remember(QWidget *window, QWidget *opener)
    {
        if (!openers.contains(window)) {
            // Keyed by address: the entry goes with the window.
            connect(window, &QObject::destroyed, this, [this, window] {
                openers.remove(window);
                openingControls.remove(window);
            });
        }
        openers.insert(window, opener);
    }

    QWidget *resolved(QWidget *opener) const
    {
        for (int depth = 0; opener && !opener->isVisible() && depth < 32; ++depth)
            opener = openers.value(opener);
        return opener && opener->isVisible() ? opener : nullptr;
    }

    QList<Cover> covers;
    QHash<QWidget *, QPointer<QWidget>> openers;
    // The control clicked just now, and where its window's keyboard was.
    OpeningControl click;
    QHash<QWidget *, OpeningControl> openingControls;
    // The keyboard is on its way back to this window.
    QPointer<QWidget> returning;
    QPointer<QWindow> closing;
    QMetaObject::Connection closingGone;
    // The request for the keyboard asked again while it has not come back.
    QTimer askAgain;
    int asked = 0;
};

} // namespace

void keepKeysOffCovered(QPushButton *cover)
{
    KeyboardKeeper::instance().addCover(cover, nullptr);
}

void coverSurfaceFor(QPushButton *shade, QWidget *front)
{
    if (shade && front)
        KeyboardKeeper::instance().addCover(shade, front);
}

void returnKeyboardTo(QWidget *window, QWidget *opener)
{
    if (window && opener && window != opener)
        KeyboardKeeper::instance().setOpener(window, opener);
}

QWidget *keyboardOpenerOf(QWidget *window)
{
    return KeyboardKeeper::instance().openerOf(window);
}

QWidget *popupOver(const QWidget *surface)
{
    return surface ? KeyboardKeeper::instance().popupAbove(surface) : nullptr;
}

void installKeyboardKeeper()
{
    if (qApp)
        KeyboardKeeper::instance();
}

void setKeyboardWay(QWidget *control, const QString &way, QWidget *through)
{
    if (!control)
        return;
    control->setProperty("keyboardWay", way);
    control->setProperty("keyboardWayThrough", QVariant::fromValue(static_cast<QObject *>(through)));
}
