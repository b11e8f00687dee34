#include "RowKeys.h"

#include "widgets/kit/TypedWork.h"

#include "ScrollListWidget.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>

namespace {

const char kMarked[] = "keyboardMarked";
const char kOwnStyle[] = "styleBeforeMark";
const QString kMarkStyle = QStringLiteral("background-color:rgb(221,221,221);");

void mark(QWidget *row, bool marked)
{
    if (!row)
        return;
    if (marked) {
        row->setProperty(kOwnStyle, row->styleSheet());
        row->setProperty(kMarked, true);
        // A row's own style is a list of declarations: the shade goes last so
        // that it wins over the row's background. A row styled by rules
        // ("#row{…}") takes it as a rule of the row: a bare declaration after
        // rules would void the whole sheet, border and shade alike.
        const QString own = row->styleSheet();
        row->setStyleSheet(own.contains(QLatin1Char('{'))
                               ? own + QStringLiteral("*[%1=\"true\"]{%2}").arg(QLatin1String(kMarked), kMarkStyle)
                               : own + kMarkStyle);
    } else if (row->property(kMarked).toBool()) {
        row->setProperty(kMarked, false);
        row->setStyleSheet(row->property(kOwnStyle).toString());
    }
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
    // Scrolled only as far as the row needs, so that the list does not jump
    // a row at each key.
    void showRow(QWidget *row)
    {
        for (QWidget *up = row->parentWidget(); up && up != m_list; up = up->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(up)) {
                area->ensureWidgetVisible(row, 0, 0);
                return;
            }
        }
        m_list->scrollToWidget(row);
    }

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
        if (event->type() != QEvent::KeyPress || !m_list || !m_list->isVisible() || !m_list->model())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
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

} // namespace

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
