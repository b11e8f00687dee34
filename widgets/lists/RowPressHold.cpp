#include "widgets/lists/RowPressHold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Rows that never paint (a window minimised while the reload ran) must not
// keep the list deaf for good.
constexpr int kLongestHoldMs = 3000;

bool isPressKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

} // namespace

// Every press of the program passes here once a list holds its rows: one
// filter for all lists, so that a row made at any time, and any widget inside
// it, is held without being watched one by one.
class RowPressGate : public QObject
{
public:
    static RowPressGate &instance()
    {
        if (!s_gate) {
            s_gate = new RowPressGate(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(s_gate);
        }
        return *s_gate;
    }
    // Null once the application has gone.
    static RowPressGate *existing() { return s_gate; }

    struct Found
    {
        RowPressHold *hold = nullptr;
        // Inside a window a row's press opened, not inside the rows.
        bool follower = false;
        // The button the event is for, inside the rows or the window.
        QAbstractButton *button = nullptr;
    };

    Found find(QWidget *widget) const
    {
        Found found;
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (!found.button)
                found.button = qobject_cast<QAbstractButton *>(w);
            if (RowPressHold *hold = rows.value(w)) {
                found.hold = hold;
                return found;
            }
            if (RowPressHold *hold = followers.value(w)) {
                found.hold = hold;
                found.follower = true;
                return found;
            }
            // A window of its own (a detail a row opened) is no row.
            if (w->isWindow())
                break;
        }
        found.button = nullptr;
        return found;
    }

    // Presses delivered to widgets: the window system's second press of a
    // double click reaches none (it comes as the double click).
    quint64 presses = 0;
    QHash<const QWidget *, RowPressHold *> rows;
    QHash<const QWidget *, RowPressHold *> followers;
    // The hold whose row's press is being handled.
    RowPressHold *armed = nullptr;
    // Holds armed or held: only then are rows coming and going, and paints,
    // looked at.
    int active = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return watched->isWidgetType() && gatePress(static_cast<QWidget *>(watched), event);
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            if (active > 0 && watched->isWidgetType())
                childMoved(static_cast<QWidget *>(watched), static_cast<QChildEvent *>(event));
            return false;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (active > 0 && watched->isWidgetType()) {
                auto *widget = static_cast<QWidget *>(watched);
                const Found found = find(widget->parentWidget());
                if (busy(found) && !widget->isWindow())
                    found.hold->rowsRebuilt(event->type() == QEvent::ShowToParent ? widget : nullptr);
            }
            return false;
        case QEvent::Show:
            if (armed && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                armed->follow(static_cast<QWidget *>(watched));
            return false;
        case QEvent::Paint:
            if (active > 0 && watched->isWidgetType())
                paintSeen(static_cast<QWidget *>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    using QObject::QObject;
    static QPointer<RowPressGate> s_gate;

    bool gatePress(QWidget *widget, QEvent *event)
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (key && !isPressKey(event))
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        const Found found = find(widget);
        RowPressHold *hold = found.hold;
        // A row's press has been handled once the next press comes: on a busy
        // machine the window system hands over several at once, before the
        // event loop turns, and what a press beside the rows sends (下一页) is
        // no write of the row's. (A press a row left to its parents passes
        // them on its way up, and is still the row's.)
        const bool begins = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
        if (begins && armed && armed != hold && !armed->concerns(widget))
            armed->disarm();
        if (!hold)
            return false;
        if (!found.follower && drops(*hold, event, found.button)) {
            // Taken here: a parent must not act on it instead (a dialog's
            // default button on Return, a row opened by a double click).
            event->accept();
            return true;
        }
        // A press in a window the row's press opened (its confirmation, its
        // form, its menu) acts for that row too.
        if (!hold->m_held)
            hold->arm(found.follower);
        return false;
    }

    // Rows of a hold whose press is being handled, or that is held: rows
    // coming and going there are the rows made anew.
    static bool busy(const Found &found)
    {
        return found.hold && !found.follower && (found.hold->m_armed || found.hold->m_held);
    }

    bool drops(const RowPressHold &hold, QEvent *event, const QAbstractButton *button) const
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            return hold.m_held;
        case QEvent::MouseButtonDblClick:
            // The second press of a double click on a button whose first
            // acted, or that comes to rows made anew since, is no press of
            // its own.
            // Nor is one that comes to the rows when the first press acted in
            // a window the row's press opened (上移 picked in a card's 操作
            // menu): the menu has gone and the second press lands on
            // whatever card stands under it now, button or not.
            return hold.m_held
                   || (button && presses && (hold.m_actedAt == presses || hold.m_rebuiltAt == presses))
                   || (presses && hold.m_actedInFollower && hold.m_actedAt == presses);
        default:
            return false;
        }
    }

    void childMoved(QWidget *parent, QChildEvent *event)
    {
        QObject *child = event->child();
        if (!child || !child->isWidgetType())
            return;
        auto *widget = static_cast<QWidget *>(child);
        if (event->type() == QEvent::ChildAdded && armed && widget->isWindow()) {
            armed->follow(widget);
            return;
        }
        const Found found = find(parent);
        if (busy(found) && !widget->isWindow())
            found.hold->rowsRebuilt(event->type() == QEvent::ChildAdded ? widget : nullptr);
    }

    void paintSeen(QWidget *widget)
    {
        const Found found = find(widget);
        RowPressHold *hold = found.hold;
        if (!hold || found.follower || !hold->m_waitingForPaint || !hold->painted(widget))
            return;
        // Presses count again once this paint has reached the screen.
        hold->m_waitingForPaint = false;
        hold->releaseLater(0);
    }
};

QPointer<RowPressGate> RowPressGate::s_gate;

RowPressHold::RowPressHold(QWidget *rows) : RequestTrail(rows), m_rows(rows)
{
    if (!rows)
        return;
    // A child of rows, the hold goes with them (and leaves the gate then).
    RowPressGate::instance().rows.insert(rows, this);
}

RowPressHold *RowPressHold::of(const QWidget *rows)
{
    RowPressGate *gate = RowPressGate::existing();
    return gate ? gate->rows.value(rows) : nullptr;
}

RowPressHold::~RowPressHold()
{
    RowPressGate *existing = RowPressGate::existing();
    if (!existing)
        return;
    RowPressGate &gate = *existing;
    for (auto it = gate.rows.begin(); it != gate.rows.end();) {
        if (it.value() == this)
            it = gate.rows.erase(it);
        else
            ++it;
    }
    for (auto it = gate.followers.begin(); it != gate.followers.end();) {
        if (it.value() == this)
            it = gate.followers.erase(it);
        else
            ++it;
    }
    if (gate.armed == this)
        gate.armed = nullptr;
    if (m_counted)
        --gate.active;
}

void RowPressHold::countActive()
{
    const bool active = m_armed || m_held;
    if (active == m_counted)
        return;
    m_counted = active;
    RowPressGate::instance().active += active ? 1 : -1;
}

void RowPressHold::arm(bool inFollower)
{
    RowPressGate &gate = RowPressGate::instance();
    // A press after the last, before the event loop has turned: this one acts.
    m_armedPress = gate.presses;
    m_armedInFollower = inFollower;
    if (m_armed)
        return;
    m_armed = true;
    countActive();
    gate.armed = this;
    m_scope = std::make_unique<RequestTrail::Scope>(this);
    // The press is handled by the time the event loop turns again.
    QTimer::singleShot(0, this, &RowPressHold::disarm);
}

void RowPressHold::disarm()
{
    if (!m_armed)
        return;
    RowPressGate &gate = RowPressGate::instance();
    m_armed = false;
    m_scope.reset();
    if (gate.armed == this)
        gate.armed = nullptr;
    countActive();
    if (m_held && m_requests.isEmpty())
        settle();
}

void RowPressHold::follow(QWidget *window)
{
    if (!window || m_followers.contains(window))
        return;
    m_followers << window;
    RowPressGate::instance().followers.insert(window, this);
    connect(window, &QObject::destroyed, this, [this, window] {
        RowPressGate &gate = RowPressGate::instance();
        if (gate.followers.value(window) == this)
            gate.followers.remove(window);
        m_followers.removeAll(nullptr);
    });
}

bool RowPressHold::concerns(const QWidget *widget) const
{
    if (!widget || !m_rows)
        return false;
    if (widget == m_rows || m_rows->isAncestorOf(widget) || widget->isAncestorOf(m_rows))
        return true;
    for (const QPointer<QWidget> &window : m_followers) {
        if (window && (window == widget || window->isAncestorOf(widget)))
            return true;
    }
    return false;
}

bool RowPressHold::joinRequest(QObject *request)
{
    // The call belongs to the page whose widget owns it: the list's own page
    // (or a row, or a window the row's press opened), not a detail opened
    // beside it.
    const QWidget *owner = nullptr;
    for (QObject *o = request ? request->parent() : nullptr; o && !owner; o = o->parent()) {
        if (o->isWidgetType())
            owner = static_cast<QWidget *>(o);
    }
    if (!concerns(owner))
        return false;
    m_requests.insert(request);
    if (!m_held)
        beginHold();
    if (m_armed) {
        m_actedAt = m_armedPress;
        m_actedInFollower = m_armedInFollower;
    }
    return true;
}

void RowPressHold::leaveRequest(QObject *request)
{
    if (!m_requests.remove(request))
        return;
    if (m_requests.isEmpty() && m_held && !m_armed)
        settle();
}

void RowPressHold::beginHold()
{
    m_held = true;
    countActive();
    m_waitingForPaint = false;
    m_rebuilt = false;
    m_newRows.clear();
    ++m_generation;
}

void RowPressHold::rowsRebuilt(QWidget *row)
{
    m_rebuiltAt = RowPressGate::instance().presses;
    if (m_armed) {
        m_actedAt = m_armedPress;
        m_actedInFollower = m_armedInFollower;
    }
    if (!m_held)
        return;
    m_rebuilt = true;
    if (row && !m_newRows.contains(row))
        m_newRows << row;
}

bool RowPressHold::painted(const QWidget *widget) const
{
    bool any = false;
    for (const QPointer<QWidget> &row : m_newRows) {
        if (!row)
            continue;
        any = true;
        if (row == widget || row->isAncestorOf(widget))
            return true;
    }
    // Only rows went: any paint of the list shows it without them.
    return !any;
}

void RowPressHold::settle()
{
    if (!m_rebuilt || !m_rows) {
        release();
        return;
    }
    // A row just put into a list on screen is shown by the next turn of the
    // event loop; one whose list is not on screen is never painted.
    bool onScreen = false;
    bool anyRow = false;
    for (const QPointer<QWidget> &row : qAsConst(m_newRows)) {
        if (!row)
            continue;
        anyRow = true;
        onScreen = onScreen || (row->parentWidget() && row->parentWidget()->isVisible());
    }
    if (!anyRow)
        onScreen = m_rows->isVisible();
    if (!onScreen) {
        release();
        return;
    }
    m_waitingForPaint = true;
    m_rows->update();
    releaseLater(kLongestHoldMs);
}

void RowPressHold::release()
{
    const bool was = m_held;
    m_held = false;
    m_waitingForPaint = false;
    m_rebuilt = false;
    m_newRows.clear();
    ++m_generation;
    if (!was)
        return;
    countActive();
    emit released();
}

void RowPressHold::releaseLater(int afterMs)
{
    const int generation = m_generation;
    QTimer::singleShot(afterMs, this, [this, generation] {
        if (generation == m_generation && m_requests.isEmpty())
            release();
    });
}
