/*
 * Finds a list row again after its list has been rebuilt, and gives it the keyboard. The place and
 * record are kept as dynamic properties on the row widgets, and rowsStandingIn reads them from a
 * holder's direct children. A RowPlace has to be built while the old row still exists, because its
 * constructor copies holder, record, place and control name. The rest is looked up afresh at each
 * call, from rowNow through stopNow to giveKeyboard, so the answer fits the rows present at that
 * moment.
 */
#include "RowPlace.h"

#include <QLayout>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

const char kPlace[] = "listRowPlace";
const char kRecord[] = "listRowRecord";

// Having the property at all makes a widget a row, so place 0 counts as well.
bool isRow(const QWidget *widget)
{
    return widget->property(kPlace).isValid();
}

int placeOf(const QWidget *row)
{
    return row->property(kPlace).toInt();
}

bool laidOutIn(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (item->layout() && laidOutIn(item->layout(), widget))
            return true;
    }
    return false;
}

// A row taken out of its list (out of the layout, or hidden on purpose) is on
// its way out, though it is deleted only later.
bool stands(const QWidget *row)
{
    // A child just made and not yet shown is hidden too, but without this attribute, which show()
    // and hide() set; such a new row still stands.
    if (row->isHidden() && row->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return false;
    const QWidget *holder = row->parentWidget();
    const QLayout *layout = holder ? holder->layout() : nullptr;
    return !layout || laidOutIn(layout, row);
}

} // namespace

bool isKeyboardStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible()
           && !widget->focusProxy();
}

void setRowPlace(QWidget *row, int place)
{
    if (row)
        row->setProperty(kPlace, place);
}

void setRowRecord(QWidget *row, RecordId record)
{
    if (!row)
        return;
    row->setProperty(kRecord, record.toVariant());
    // Without a place the row would not be found by rowsStandingIn; a place given earlier is kept.
    if (!isRow(row))
        setRowPlace(row, 0);
}

RecordId rowRecordOf(const QWidget *row)
{
    return row ? RecordId::of(row->property(kRecord)) : RecordId();
}

QList<QWidget *> rowsStandingIn(const QWidget *holder)
{
    QList<QWidget *> rows;
    if (!holder)
        return rows;
    for (QObject *child : holder->children()) {
        if (!child->isWidgetType())
            continue;
        auto *row = static_cast<QWidget *>(child);
        if (isRow(row) && stands(row))
            rows << row;
    }
    // Rows of equal place, such as all 0 where only records were set, keep the order of the
    // holder's children.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QWidget *a, const QWidget *b) { return placeOf(a) < placeOf(b); });
    return rows;
}

QWidget *keyboardStopIn(QWidget *row, const QByteArray &name)
{
    if (!row)
        return nullptr;
    if (name.isEmpty() && isKeyboardStop(row))
        return row;
    // The focus chain is a ring, so the walk starts at the window and ends on coming back to it.
    QWidget *window = row->window();
    QWidget *first = nullptr;
    // In the order Tab takes them.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!row->isAncestorOf(w) || !isKeyboardStop(w))
            continue;
        if (!name.isEmpty() && w->objectName().toUtf8() == name)
            return w;
        if (!first)
            first = w;
    }
    return first ? first : isKeyboardStop(row) ? row : nullptr;
}

RowPlace::RowPlace(const QWidget *widget)
{
    const QWidget *row = widget;
    while (row && !row->isWindow() && !isRow(row))
        row = row->parentWidget();
    if (!row || row->isWindow() || !row->parentWidget())
        return;
    m_holder = row->parentWidget();
    m_row = const_cast<QWidget *>(row);
    m_record = rowRecordOf(row);
    m_place = placeOf(row);
    // Stays empty for a control without an object name too, and stopNow then takes the row's first
    // stop.
    if (widget != row)
        m_control = widget->objectName().toUtf8();
}

QWidget *RowPlace::rowNow() const
{
    if (m_row && stands(m_row))
        return m_row;
    const QList<QWidget *> rows = rowsStandingIn(m_holder);
    if (rows.isEmpty())
        return nullptr;
    if (m_record.isValid()) {
        for (QWidget *row : rows) {
            if (rowRecordOf(row) == m_record)
                return row;
        }
    }
    // With places 0, 1, 2 and m_place 1 this stops at index 1; with m_place 5 it runs to 3, which
    // qMin brings back to the last row, 2.
    int before = 0;
    while (before < rows.size() && placeOf(rows.at(before)) < m_place)
        ++before;
    return rows.at(qMin(before, rows.size() - 1));
}

QWidget *RowPlace::stopNow() const
{
    QWidget *row = rowNow();
    if (!row)
        return nullptr;
    if (QWidget *stop = keyboardStopIn(row, m_control))
        return stop;
    const QList<QWidget *> rows = rowsStandingIn(m_holder);
    const int at = rows.indexOf(row);
    for (int i = at + 1; i < rows.size(); ++i) {
        if (QWidget *stop = keyboardStopIn(rows.at(i)))
            return stop;
    }
    for (int i = at - 1; i >= 0; --i) {
        if (QWidget *stop = keyboardStopIn(rows.at(i)))
            return stop;
    }
    return nullptr;
}

bool RowPlace::giveKeyboard() const
{
    QWidget *stop = stopNow();
    if (!stop)
        return false;
    stop->setFocus(Qt::TabFocusReason);
    for (QWidget *above = stop->parentWidget(); above && !above->isWindow(); above = above->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(above)) {
            // ensureWidgetVisible works only for what lies inside the area's content widget, so an
            // area holding the stop elsewhere is left alone.
            if (area->widget() && area->widget()->isAncestorOf(stop))
                area->ensureWidgetVisible(stop);
        }
    }
    return true;
}
