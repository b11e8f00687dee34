#include "KeyboardKeeper.h"

#include "ReturnPresses.h"
#include "RowPlace.h"
#include "TabChain.h"
#include "WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {

bool takesTabFocus(const QWidget *widget)
{
    return isKeyboardStop(widget);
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

    void setRefusedField(QWidget *window, QWidget *field)
    {
        remember(window, field->window());
        refusedFields.insert(window, field);
        connect(window, &QObject::destroyed, this, [this, window] { refusedFields.remove(window); });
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
            if (watched->isWidgetType())
                pressedBesidePopup(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
            // What opens on the press itself (the chips' row of 交通) counts
            // as opened by the click.
            if (watched->isWidgetType() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                clicked(static_cast<QWidget *>(watched));
            break;
        case QEvent::MouseButtonRelease:
            if (watched->isWidgetType() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                clicked(static_cast<QWidget *>(watched));
            break;
        case QEvent::FocusOut:
            if (watched->isWidgetType())
                lostFocus(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::FocusIn:
            if (watched->isWidgetType())
                gotFocus(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::DeferredDelete:
            if (watched->isWidgetType())
                deleting(static_cast<QWidget *>(watched));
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
            // A pop-up inside a window takes the focus from the surface it
            // covers; opened by a click on a control Tab reaches, it gives
            // the keyboard back to that control, as a window does.
            QWidget *focus = QApplication::focusWidget();
            if (!inside(widget, focus)) {
                const bool byClick = click.control && click.control->window() == widget->window()
                                     && !inside(widget, click.control) && widget->window()->focusWidget() == click.before;
                cover.before = byClick ? click.control.data() : focus;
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
        // Hidden in a window that is not active (a pop-up over it, its list
        // reloaded meanwhile): Qt moves no keyboard on, and the window would
        // give it to its first stop when it is active again.
        if (!widget->isWindow() && !widget->window()->isActiveWindow()) {
            QWidget *focus = widget->window()->focusWidget();
            if (focus && inside(widget, focus) && !waiting && heldHere(widget->window(), focus))
                recordGone(focus, widget, focus);
        }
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
            // A part the keyboard works through another control (the chips
            // beside 交通, whose click opens the same picker): that control.
            auto *through = qobject_cast<QWidget *>(widget->property("keyboardWayThrough").value<QObject *>());
            if (through && takesTabFocus(through)) {
                control = through;
                break;
            }
        }
        if (!control)
            return;
        click = {control, control->window()->focusWidget()};
        // Only what the click itself opens counts.
        QMetaObject::invokeMethod(this, [this] { click = {}; }, Qt::QueuedConnection);
    }

    // A text field the user clicked into: a line (an editable drop-down's
    // too), a text box through its viewport, a spin box.
    static QWidget *textFieldAt(QWidget *widget)
    {
        for (int depth = 0; widget && depth < 3 && !widget->isWindow(); ++depth, widget = widget->parentWidget()) {
            if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
                || qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget))
                return widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) ? widget : nullptr;
        }
        return nullptr;
    }

    // A press outside the pop-up that has the mouse (a field's suggestions, a
    // drop-down's list, a menu) closes it, and on the X server goes no
    // further: the field clicked into never got the keyboard, and what was
    // typed next went on into the field the pop-up belonged to. A click into
    // another field gives it the keyboard, where the platform has not
    // passed the press on itself.
    void pressedBesidePopup(QWidget *target, const QMouseEvent *press)
    {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup || target != popup || press->button() != Qt::LeftButton
            || popup->rect().contains(popup->mapFromGlobal(press->globalPos())))
            return;
        QWidget *under = QApplication::widgetAt(press->globalPos());
        QWidget *field = under && under->window() != popup ? textFieldAt(under) : nullptr;
        if (!field)
            return;
        QPointer<QWidget> clicked(field);
        const QPoint at = field->mapFromGlobal(press->globalPos());
        QMetaObject::invokeMethod(
            this,
            [clicked, at] {
                if (!clicked || !clicked->isVisible() || clicked->hasFocus() || QApplication::activePopupWidget())
                    return;
                clicked->setFocus(Qt::MouseFocusReason);
                // The pop-up had the window system's keyboard: the window
                // clicked into takes it back.
                if (QGuiApplication::focusWindow() != clicked->window()->windowHandle() || !clicked->window()->isActiveWindow())
                    clicked->window()->activateWindow();
                // The cursor where the click was, as the press would have put it.
                QWidget *receiver = clicked;
                if (auto *area = qobject_cast<QAbstractScrollArea *>(receiver))
                    receiver = area->viewport();
                const QPoint local = receiver->mapFrom(clicked, at);
                QMouseEvent down(QEvent::MouseButtonPress, local, receiver->mapToGlobal(local), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(receiver, &down);
                QMouseEvent up(QEvent::MouseButtonRelease, local, receiver->mapToGlobal(local), Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(receiver, &up);
            },
            Qt::QueuedConnection);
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
        // A refusal of a field gives the keyboard to that field, even the one
        // typed in just before the click: the correction typed next goes in.
        if (refusedFields.contains(window))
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

    // --- The keyboard of a control that goes -------------------------------
    // A control that has the keyboard and is hidden or deleted (a chip's ×
    // whose chip goes, a photo removed, rows made anew) would leave it to
    // Qt, which hands it to the next stop of the chain (提交, where a second
    // Space submits) or to none at all. The keyboard goes instead to the
    // control of the same kind that now stands where it stood, in the
    // nearest part of the window that is still there (the next chip's ×,
    // the photo that moved up; the one before it where the last went), and
    // where none of its kind is left, to the stop before it (添加>, 选择).
    // What the owner does with the keyboard meanwhile stands.

    struct Gone
    {
        QPointer<QWidget> window;
        QPointer<QWidget> control;
        // Where Qt put the keyboard: the rule acts only while it is there.
        QPointer<QWidget> movedTo;
        // The control's own part that went (it or a hidden or deleted
        // ancestor), and the parts around it, nearest first, each with the
        // number of controls of its kind before it in that part.
        QPointer<QWidget> part;
        QList<QPair<QPointer<QWidget>, int>> around;
        QByteArray kind;
        // The stops before it outside the part that went, nearest first.
        QList<QPointer<QWidget>> before;
        // The list row it stood in, where it stood in one: a row made anew
        // for the same record (else the row now in its place) takes it.
        RowPlace row;
    };

    // A stack that shows another page while its old one had the keyboard
    // gives it to a stop of the new page, else to the page itself, which is
    // no stop (a list's page of "no data" once its last row went): that is
    // nowhere the user can go on from, not a place chosen.
    static bool stackGaveIt(const QWidget *now)
    {
        return !takesTabFocus(now) && qobject_cast<const QStackedWidget *>(now->parentWidget());
    }

    // The control that has window's keyboard: the program's focus while the
    // window is active, else the one the window gives it to when it is
    // activated again (a pop-up over it closing, its list reloaded meanwhile).
    static QWidget *keyboardOf(const QWidget *window)
    {
        return window->isActiveWindow() ? QApplication::focusWidget() : window->focusWidget();
    }

    // Whether the keyboard of focus is window's to place: the program's
    // focus, or, in a window that is not active, a list row's control (the
    // only controls a window beneath a pop-up makes anew by itself).
    static bool heldHere(const QWidget *window, const QWidget *focus)
    {
        return window->isActiveWindow() || RowPlace(focus).isValid();
    }

    static QByteArray kindOf(const QWidget *w)
    {
        const QWidget *parent = w->parentWidget();
        return QByteArray(w->metaObject()->className()) + '/' + w->objectName().toUtf8() + '/'
               + (parent ? parent->metaObject()->className() : "");
    }

    // A control that stood in its row, however its part shows now: one on
    // its way out may have been taken out of the chain already.
    static bool stoodInRow(const QWidget *w)
    {
        return w->isEnabled() && !w->isHidden() && !w->focusProxy();
    }

    // Records where control stood while the chain round it is whole; part
    // is what goes with it.
    void recordGone(QWidget *control, QWidget *part, QWidget *movedTo)
    {
        QWidget *window = control->window();
        if (!window || window == control || part->isWindow() || waiting)
            return;
        // A pop-up closing (the part holds it) gives the keyboard back its
        // own way; a control going inside one that stays open is ours.
        for (const Cover &cover : qAsConst(covers)) {
            if (cover.front && inside(part, cover.front))
                return;
        }
        Gone gone{window, control, movedTo, part, {}, kindOf(control), {}, RowPlace(control)};
        // Counted while the row was whole, where its first parts went first.
        const auto counts = rowNote.control == control ? rowNote.around : rowAround(control);
        for (const auto &around : counts) {
            if (around.first && around.first != part && !part->isAncestorOf(around.first))
                gone.around.append(around);
        }
        for (QWidget *w = control->previousInFocusChain(); w && w != control && gone.before.size() < 8;
             w = w->previousInFocusChain()) {
            if (w == window)
                break;
            if (!inside(part, w) && takesTabFocus(w))
                gone.before << w;
        }
        pending = gone;
        waiting = true;
        // Twice round the loop: the controls made in its place are shown by
        // their layouts' queued calls, which come after this one.
        QMetaObject::invokeMethod(
            this, [this] { QMetaObject::invokeMethod(this, [this] { placeGone(); }, Qt::QueuedConnection); },
            Qt::QueuedConnection);
    }

    void lostFocus(QWidget *control, Qt::FocusReason reason)
    {
        QWidget *now = QApplication::focusWidget();
        // The keyboard Qt passed on from a control it had just moved it to
        // (the next chip, hidden in its turn) is still the first one's. Taken
        // from that control while it still shows, it was given elsewhere on
        // purpose (the panel of visual filling gives it to the next field it
        // shows, after Qt moved it to the panel's first button): that stands.
        if (waiting && pending.movedTo == control) {
            if (!now || !control->isVisible())
                pending.movedTo = now;
            return;
        }
        if (reason != Qt::TabFocusReason || control->isVisible() || control->isWindow() || !now)
            return;
        // Hidden: Qt moved the keyboard on. The part hidden is the highest
        // ancestor of control that is hidden inside a shown one.
        QWidget *part = control;
        while (part->parentWidget() && !part->isWindow() && !part->parentWidget()->isVisible())
            part = part->parentWidget();
        if (!part->parentWidget() || part->isWindow())
            return;
        recordGone(control, part, now);
    }

    // A window activated again (a tip over it closed) while a control of its
    // that went waits for its place gives the keyboard to its first stop, as
    // Qt does for a window whose control is gone: that is where Qt put it,
    // not where anyone meant it to go.
    void gotFocus(QWidget *control, Qt::FocusReason reason)
    {
        if (waiting && reason == Qt::ActiveWindowFocusReason && control->window() == pending.window)
            pending.movedTo = control;
    }

    // For each ancestor of control, the controls of its kind before it there.
    static QList<QPair<QPointer<QWidget>, int>> rowAround(QWidget *control)
    {
        QWidget *window = control->window();
        const QByteArray kind = kindOf(control);
        QList<QWidget *> like;
        for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            if (w == control)
                break;
            if (stoodInRow(w) && kindOf(w) == kind)
                like << w;
        }
        QList<QPair<QPointer<QWidget>, int>> around;
        for (QWidget *above = control->parentWidget(); above;
             above = above->isWindow() ? nullptr : above->parentWidget()) {
            int count = 0;
            for (QWidget *w : qAsConst(like))
                count += above->isAncestorOf(w) ? 1 : 0;
            around.append({above, count});
        }
        return around;
    }

    void deleting(QWidget *widget)
    {
        if (widget->isWindow())
            return;
        QWidget *focus = keyboardOf(widget->window());
        if (!focus || !heldHere(widget->window(), focus))
            return;
        if (widget == focus || widget->isAncestorOf(focus)) {
            recordGone(focus, widget, nullptr);
            return;
        }
        // A neighbour goes first (a row made anew is deleted in its order):
        // the row is counted while it is whole.
        if (waiting || rowNote.control == focus || !widget->parentWidget()
            || !widget->parentWidget()->isAncestorOf(focus))
            return;
        rowNote = {focus, rowAround(focus)};
        QTimer::singleShot(0, this, [this] { rowNote = {}; });
    }

    void placeGone()
    {
        const Gone gone = pending;
        pending = {};
        waiting = false;
        // Where Qt put it, or nowhere at all (a list's page of rows hidden
        // and shown again while its rows were made anew handed it round and
        // back to a row that went): elsewhere, it was put there on purpose.
        QWidget *now = gone.window ? keyboardOf(gone.window) : nullptr;
        if (!gone.window || !gone.window->isVisible() || (now && now != gone.movedTo.data() && !stackGaveIt(now)))
            return;
        // Still there and shown again: nothing went.
        if (gone.control && gone.control->isVisible())
            return;
        // A list's row made anew: the row of the same record, else the row
        // now in its place, whatever kind of control it shows now (the 解绑
        // that took the place of 绑定).
        if (QWidget *stop = gone.row.stopNow(); stop && stop->window() == gone.window) {
            gone.row.giveKeyboard();
            return;
        }
        QWidget *part = nullptr;
        int count = 0;
        for (const auto &around : gone.around) {
            QWidget *above = around.first;
            if (above && above->isVisible() && !(gone.part && gone.part->isAncestorOf(above))) {
                part = above;
                count = around.second;
                break;
            }
        }
        if (!part || part->window() != gone.window)
            return;
        QList<QWidget *> like;
        for (QWidget *w = gone.window->nextInFocusChain(); w && w != gone.window; w = w->nextInFocusChain()) {
            if (part->isAncestorOf(w) && takesTabFocus(w) && kindOf(w) == gone.kind)
                like << w;
        }
        QWidget *target = like.isEmpty() ? nullptr : like.at(qMin(count, like.size() - 1));
        for (int i = 0; !target && i < gone.before.size(); ++i) {
            QWidget *w = gone.before.at(i);
            if (w && w->window() == gone.window && takesTabFocus(w))
                target = w;
        }
        if (!target)
            return;
        // A long row scrolled past it shows it.
        stepKeyboardTo(target);
    }

    Gone pending;
    bool waiting = false;
    struct RowNote
    {
        QPointer<QWidget> control;
        QList<QPair<QPointer<QWidget>, int>> around;
    } rowNote;

    QList<Cover> covers;
    QHash<QWidget *, QPointer<QWidget>> openers;
    // The control clicked just now, and where its window's keyboard was.
    OpeningControl click;
    QHash<QWidget *, OpeningControl> openingControls;
    // Warnings about a field, and that field.
    QHash<QWidget *, QPointer<QWidget>> refusedFields;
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

void returnKeyboardToField(QWidget *window, QWidget *field)
{
    if (window && field && window != field->window())
        KeyboardKeeper::instance().setRefusedField(window, field);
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
    if (!qApp)
        return;
    KeyboardKeeper::instance();
    passOverEveryScrollArea();
}

void setKeyboardWay(QWidget *control, const QString &way, QWidget *through)
{
    if (!control)
        return;
    control->setProperty("keyboardWay", way);
    control->setProperty("keyboardWayThrough", QVariant::fromValue(static_cast<QObject *>(through)));
}

void servedByItsField(QAbstractButton *sideButton, QAbstractButton *field)
{
    if (!sideButton || !field)
        return;
    QObject::connect(sideButton, &QAbstractButton::clicked, field, &QAbstractButton::click);
    sideButton->setFocusPolicy(Qt::NoFocus);
    setKeyboardWay(sideButton, QStringLiteral("Space on the field beside it opens the same"), field);
}
