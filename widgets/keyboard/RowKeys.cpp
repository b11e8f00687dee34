#include "RowKeys.h"

#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/RowPlace.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TypedWork.h"

#include "widgets/lists/ScrollListWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVariant>

namespace {

const char kMarked[] = "keyboardMarked";

// The shade is drawn over the row, not set as a rule of its style: a row's
// own rule ("#row{background:white}") outranks any rule added after it, and
// its parts may paint their own ground.
void mark(QWidget *row, bool marked)
{
    if (!row)
        return;
    row->setProperty(kMarked, marked);
    shadeMarkedRow(row, marked);
}

// The key's meaning for a list of count rows with at marked (-1: none): the
// row to mark for Down or Up, or -2 for any other key.
int steppedRow(const QKeyEvent *key, int at, int count)
{
    if (key->key() == Qt::Key_Down)
        return qMin(at + 1, count - 1);
    if (key->key() == Qt::Key_Up)
        return qMax(at - 1, -1);
    return -2;
}

bool isReturn(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool plainKey(const QKeyEvent *key)
{
    return !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
}

// Scrolled only as far as the row needs, so that the list does not jump a row
// at each key.
void showRowOf(ScrollListWidget *list, QWidget *row)
{
    for (QWidget *up = row->parentWidget(); up && up != list; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            area->ensureWidgetVisible(row, 0, 0);
            return;
        }
    }
    list->scrollToWidget(row);
}

// Lives on the list (a field gone first takes its filter along); the list is asked for its rows at each key, so a list
// refilled meanwhile starts again from no row.
class RowKeys : public QObject
{
public:
    RowKeys(QLineEdit *field, ScrollListWidget *list, std::function<void(int)> choose)
        : QObject(list)
        , m_list(list)
        , m_choose(std::move(choose))
    {
        field->installEventFilter(this);
        // A changed text is a new search: Return must not choose a row of
        // the old one while the new rows are still on their way.
        connect(field, &QLineEdit::textChanged, this, [this] {
            mark(current(), false);
            m_current = nullptr;
        });
    }

    QWidget *current() const
    {
        if (!m_list || !m_current || !m_list->items().contains(m_current.data()))
            return nullptr;
        return m_current.data();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_list)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!plainKey(key))
            return false;
        const QList<QWidget *> rows = m_list->items();
        QWidget *marked = current();
        const int next = steppedRow(key, marked ? rows.indexOf(marked) : -1, rows.size());
        if (next != -2) {
            if (rows.isEmpty())
                return true;
            mark(marked, false);
            m_current = next >= 0 ? rows.at(next) : nullptr;
            if (m_current) {
                mark(m_current, true);
                showRow(m_current);
            }
            return true;
        }
        if (isReturn(key) && marked) {
            if (!key->isAutoRepeat())
                m_choose(rows.indexOf(marked));
            return true;
        }
        return false;
    }

private:
    void showRow(QWidget *row) { showRowOf(m_list, row); }

    QPointer<ScrollListWidget> m_list;
    QPointer<QWidget> m_current;
    std::function<void(int)> m_choose;
};

// The keys over an item view shown under the field: its current row is the
// marked one, so a click and the keys agree.
class ViewRowKeys : public QObject
{
public:
    ViewRowKeys(QLineEdit *field, QAbstractItemView *list, std::function<void(int)> choose)
        : QObject(list)
        , m_list(list)
        , m_choose(std::move(choose))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if ((!press && event->type() != QEvent::ShortcutOverride) || !m_list || !m_list->isVisible() || !m_list->model())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Escape closes the list alone; the window beneath (whose Escape may
        // ask to quit or close it) never hears it.
        if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier)) {
            event->accept();
            if (press)
                m_list->hide();
            return true;
        }
        if (!press)
            return false;
        if (!plainKey(key))
            return false;
        const int count = m_list->model()->rowCount(m_list->rootIndex());
        const QModelIndex marked = m_list->currentIndex();
        const int next = steppedRow(key, marked.isValid() ? marked.row() : -1, count);
        if (next != -2) {
            if (count == 0)
                return true;
            if (next < 0) {
                m_list->setCurrentIndex(QModelIndex());
                m_list->clearSelection();
            } else {
                const QModelIndex row = m_list->model()->index(next, 0, m_list->rootIndex());
                m_list->setCurrentIndex(row);
                m_list->scrollTo(row);
            }
            return true;
        }
        if (isReturn(key) && marked.isValid()) {
            if (!key->isAutoRepeat())
                m_choose(marked.row());
            return true;
        }
        return false;
    }

private:
    QPointer<QAbstractItemView> m_list;
    std::function<void(int)> m_choose;
};

const QString kOpenWay = QStringLiteral("Down and Up in the list mark it, Return opens it");

// The list's scroll area is the stop: it takes the keys, its rows name the
// way they are opened for the keyboard check.
class OpenRowKeys : public QObject
{
public:
    OpenRowKeys(ScrollListWidget *list, QScrollArea *area, RowListKeys keys)
        : QObject(list)
        , m_list(list)
        , m_area(area)
        , m_keys(std::move(keys))
    {
        keepAsStop(area);
        area->installEventFilter(this);
        if (QWidget *contents = area->widget()) {
            contents->installEventFilter(this);
            for (QObject *child : contents->children())
                watchRow(child);
        }
        // The rows come and go in the list's page of rows; a click on one is
        // seen there.
        m_rowsPage = list->findChild<QWidget *>(QStringLiteral("page_content"));
        if (m_rowsPage) {
            m_rowsPage->installEventFilter(this);
            for (QWidget *row : list->items())
                watchRow(row);
        }
        updateStop();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_area) {
            if (event->type() == QEvent::ChildAdded && m_area && watched == m_area->widget())
                watchRow(static_cast<QChildEvent *>(event)->child());
            if (event->type() == QEvent::ChildAdded && watched == m_rowsPage && m_list
                && m_list->items().contains(qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())))
                watchRow(static_cast<QChildEvent *>(event)->child());
            if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
                if (!m_stopQueued) {
                    m_stopQueued = true;
                    QTimer::singleShot(0, this, [this] { updateStop(); });
                }
            }
            // A row clicked is the row opened last: the keys go on from it.
            if (event->type() == QEvent::MouseButtonRelease
                && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_list
                && m_list->items().contains(static_cast<QWidget *>(watched)))
                clicked(static_cast<QWidget *>(watched));
            return false;
        }
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::MouseFocusReason)
                return false;
            // Come to by Tab (or F6) the row shows, as far as it must; the
            // keyboard coming back to the list (a pop-up closed) moves
            // nothing: a click aimed at a row still finds it there.
            // Back from elsewhere (a row's menu, a pop-up closed) with no row
            // opened since, the mark stays on the row the user left it on:
            // the keys that follow (Ctrl+Down after the menu's Escape) are
            // meant for it.
            const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            QWidget *open = openRow();
            QWidget *left = current();
            if (!byTab && left && open == m_openAtMark.data()) {
                markRow(left, false);
                return false;
            }
            markRow(open ? open : left ? left : m_list->items().value(0), byTab);
            return false;
        }
        case QEvent::FocusOut:
            showMark(current(), false);
            return false;
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
    // A list with no row is no stop: Tab would rest on nothing it could mark.
    void updateStop()
    {
        m_stopQueued = false;
        if (m_list && m_area)
            m_area->setFocusPolicy(m_list->items().isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    }

    // The row marked last while it is still one of the list's; once the
    // list is made anew (a reload after a detail closed), the row of the same
    // record. A row of another record in the old one's place (the next page,
    // another search) was never shown marked: nothing is, and Down starts
    // from the first row.
    QWidget *current() const
    {
        if (!m_list)
            return nullptr;
        const QList<QWidget *> rows = m_list->items();
        if (m_current && rows.contains(m_current.data()))
            return m_current.data();
        QWidget *now = m_currentPlace.rowNow();
        if (!now || !rows.contains(now) || !m_currentPlace.record().isValid()
            || rowRecordOf(now) != m_currentPlace.record())
            return nullptr;
        m_current = now;
        m_currentPlace = RowPlace(now);
        return now;
    }

    void setCurrent(QWidget *row)
    {
        m_current = row;
        m_currentPlace = RowPlace(row);
    }

    // The row the list shows open, where it tells one.
    QWidget *openRow() const
    {
        if (!m_list || !m_keys.openRow)
            return nullptr;
        const int at = m_keys.openRow();
        return at >= 0 ? m_list->items().value(at) : nullptr;
    }

    void watchRow(QObject *child)
    {
        if (!child->isWidgetType())
            return;
        setKeyboardWay(static_cast<QWidget *>(child), kOpenWay, m_area);
        child->installEventFilter(this);
    }

    void clicked(QWidget *row)
    {
        if (m_area && m_area->hasFocus())
            markRow(row, false);
        else
            setCurrent(row);
    }

    void showMark(QWidget *row, bool shown)
    {
        if (!row)
            return;
        mark(row, shown);
        showFocusMarkOn(row, shown);
    }

    void markRow(QWidget *row, bool show = true)
    {
        showMark(current(), false);
        setCurrent(row);
        m_openAtMark = openRow();
        if (!row)
            return;
        showMark(row, true);
        if (show)
            showRowOf(m_list, row);
    }

    bool key(QKeyEvent *key)
    {
        if (!m_list)
            return false;
        const QList<QWidget *> rows = m_list->items();
        QWidget *marked = current();
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool menuKey = (key->key() == Qt::Key_Menu && mods == Qt::NoModifier)
                             || (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
        if (menuKey && m_keys.menu) {
            if (marked && !key->isAutoRepeat())
                m_keys.menu(rows.indexOf(marked), marked->mapToGlobal(marked->rect().center()));
            return true;
        }
        if (const int step = moveStepOf(key); step && m_keys.move) {
            const int from = rows.indexOf(marked);
            const int to = from + step;
            if (from >= 0 && to >= 0 && to < rows.size()) {
                m_keys.move(from, to);
                // The rows may be made anew: the mark goes with the row moved.
                if (m_list)
                    markRow(m_list->items().value(to));
            }
            return true;
        }
        if (!plainKey(key))
            return false;
        const int next = steppedRow(key, marked ? rows.indexOf(marked) : -1, rows.size());
        if (next != -2) {
            // Up from the first row stays on it: the list has the keyboard.
            if (!rows.isEmpty())
                markRow(rows.at(qMax(next, 0)));
            return true;
        }
        if (!marked || !isPressKey(key))
            return false;
        if (!key->isAutoRepeat()) {
            auto *tick = marked->findChild<QCheckBox *>();
            if (key->key() == Qt::Key_Space && tick && tick->isVisibleTo(marked) && tick->isEnabled())
                tick->click(); // as the mouse ticks it: a row may listen to clicked alone
            else
                m_keys.open(rows.indexOf(marked));
        }
        return true;
    }

    QPointer<ScrollListWidget> m_list;
    QPointer<QScrollArea> m_area;
    QPointer<QWidget> m_rowsPage;
    mutable QPointer<QWidget> m_current;
    mutable RowPlace m_currentPlace;
    // The row open when the mark was set: one opened since takes the mark.
    QPointer<QWidget> m_openAtMark;
    RowListKeys m_keys;
    bool m_stopQueued = false;
};

} // namespace

void openRowsByKeys(ScrollListWidget *list, std::function<void(int row)> open)
{
    RowListKeys keys;
    keys.open = std::move(open);
    openRowsByKeys(list, std::move(keys));
}

void openRowsByKeys(ScrollListWidget *list, RowListKeys keys)
{
    if (!list || !keys.open)
        return;
    if (auto *area = list->findChild<QScrollArea *>(QStringLiteral("scrollArea")))
        new OpenRowKeys(list, area, std::move(keys));
}

void chooseRowsByKeys(QLineEdit *field, QAbstractItemView *list, std::function<void(int row)> choose)
{
    if (!field || !list || !choose)
        return;
    new ViewRowKeys(field, list, std::move(choose));
    markAsFilter(field);
}

void chooseRowsByKeys(QLineEdit *field, ScrollListWidget *list, std::function<void(int row)> choose)
{
    if (!field || !list || !choose)
        return;
    new RowKeys(field, list, std::move(choose));
    // The rows take no Tab stop of their own: the field's keys choose them.
    setKeyboardWay(list, QStringLiteral("Down and Up in the search field mark a row, Return chooses it"), field);
    // The picker's search only finds the row to choose: no work to keep.
    markAsFilter(field);
}

QWidget *keyboardRowOf(const ScrollListWidget *list)
{
    if (!list)
        return nullptr;
    for (QObject *child : list->children()) {
        if (auto *keys = dynamic_cast<RowKeys *>(child))
            return keys->current();
    }
    return nullptr;
}

int moveStepOf(const QKeyEvent *key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return 0;
    if (key->key() == Qt::Key_Up)
        return -1;
    return key->key() == Qt::Key_Down ? 1 : 0;
}

namespace {

class StopSteps : public QObject
{
public:
    explicit StopSteps(QWidget *list) : QObject(list), m_list(list) {}

    void watchAll()
    {
        m_list->installEventFilter(this);
        for (QWidget *w : m_list->findChildren<QWidget *>()) {
            if (w->focusPolicy() & Qt::TabFocus)
                w->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Down && key->key() != Qt::Key_Up) || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !m_list->isAncestorOf(focus))
            return false;
        QList<QWidget *> stops;
        for (QWidget *w = m_list->nextInFocusChain(); w && w != m_list; w = w->nextInFocusChain()) {
            if (m_list->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
                && !w->focusProxy() && !stops.contains(w))
                stops << w;
        }
        const int at = stops.indexOf(focus) + (key->key() == Qt::Key_Down ? 1 : -1);
        if (stops.contains(focus) && at >= 0 && at < stops.size())
            stepKeyboardTo(stops.at(at));
        return true;
    }

private:
    QWidget *m_list;
};

} // namespace

void stepStopsByArrows(QWidget *list)
{
    if (!list)
        return;
    StopSteps *steps = nullptr;
    for (QObject *child : list->children()) {
        if (auto *found = dynamic_cast<StopSteps *>(child))
            steps = found;
    }
    if (!steps)
        steps = new StopSteps(list);
    steps->watchAll();
}
