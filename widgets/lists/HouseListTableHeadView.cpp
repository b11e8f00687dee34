#include "HouseListTableHeadView.h"

#include "widgets/controls/HoverTip.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTableView>
#include <QTransform>

#include <algorithm>

namespace {

// Tab reaches the header before the rows it heads, as they read. A header
// is the table's child, and Qt chains it after the table (or where it was
// made, later still): it is put just before the table, after the last stop
// before it that does not hold the table (a frame round the table would take
// the header behind all it holds). Qt orders stops only: what stands just
// before the table is often a frame that takes no focus, passed over, and a
// list page gives its table no focus until it is shown (the kit's table
// takes Tab then), so the table counts as a stop while the header is placed;
// else the header stays where it was made, after the paging bar.
void chainBeforeTable(QWidget *head, QWidget *table)
{
    if (head->focusPolicy() == Qt::NoFocus)
        return;
    QWidget *before = table->previousInFocusChain();
    while (before && before != head && !before->isWindow()
           && (before->isAncestorOf(table) || head->isAncestorOf(before) || before->focusPolicy() == Qt::NoFocus))
        before = before->previousInFocusChain();
    if (!before || before == head || before->isWindow())
        return;
    const Qt::FocusPolicy tablePolicy = table->focusPolicy();
    if (tablePolicy == Qt::NoFocus)
        table->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(before, head);
    QWidget::setTabOrder(head, table);
    table->setFocusPolicy(tablePolicy);
}

} // namespace

HouseListTableHeadView::HouseListTableHeadView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void HouseListTableHeadView::setSortColumns(int current, const QList<int> &columns)
{
    if (current != 0) {
        m_currentSortColumn = current;
        m_sortShown = true;
    }
    m_sortColumns = columns;
    takeKeyboardWhereSorting();
    viewport()->update();
}

void HouseListTableHeadView::takeKeyboardWhereSorting()
{
    // Only a header that sorts is a stop: one with nothing to sort would be
    // a stop where no key does anything.
    const bool sorts = !m_sortColumns.isEmpty();
    setFocusPolicy(sorts ? Qt::TabFocus : Qt::NoFocus);
    if (!m_sortColumns.contains(m_markedSection))
        m_markedSection = -1;
    if (!sorts && hasFocus() && parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

QList<int> HouseListTableHeadView::shownSortColumns() const
{
    QList<int> shown;
    for (int column : m_sortColumns) {
        if (column >= 0 && column < count() && !isSectionHidden(column))
            shown << column;
    }
    std::sort(shown.begin(), shown.end(), [this](int a, int b) { return visualIndex(a) < visualIndex(b); });
    return shown;
}

void HouseListTableHeadView::focusInEvent(QFocusEvent *event)
{
    const QList<int> shown = shownSortColumns();
    if (!shown.contains(m_markedSection))
        m_markedSection = shown.contains(m_currentSortColumn) && m_sortShown ? m_currentSortColumn : shown.value(0, -1);
    showMarked();
    QHeaderView::focusInEvent(event);
}

void HouseListTableHeadView::showMarked()
{
    // A column scrolled out of a narrow window comes into view; the row at
    // the top stays.
    auto *table = qobject_cast<QTableView *>(parentWidget());
    if (m_markedSection >= 0 && table && table->model() && table->model()->rowCount() > 0)
        table->scrollTo(table->model()->index(qMax(0, table->rowAt(0)), m_markedSection));
    viewport()->update();
}

void HouseListTableHeadView::focusOutEvent(QFocusEvent *event)
{
    viewport()->update();
    QHeaderView::focusOutEvent(event);
}

void HouseListTableHeadView::keyPressEvent(QKeyEvent *event)
{
    const QList<int> shown = shownSortColumns();
    const int at = shown.indexOf(m_markedSection);
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && !shown.isEmpty()) {
        const int to = qBound(0, at < 0 ? 0 : at + (event->key() == Qt::Key_Right ? 1 : -1), shown.size() - 1);
        m_markedSection = shown.at(to);
        showMarked();
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        // A held key sorts once, as one double click does.
        if (!event->isAutoRepeat() && at >= 0) {
            m_sortFlag = !m_sortFlag;
            emit sectionDoubleClicked(m_markedSection);
        }
        return;
    }
    // Every other key is the window's (Tab, F6, the hot keys): the header
    // takes no typing.
    event->ignore();
}

void HouseListTableHeadView::clearSort()
{
    m_currentSortColumn = 0;
    m_sortFlag = false;
    m_sortShown = false;
    viewport()->update();
}

HouseListTableHeadView *HouseListTableHeadView::installOn(QTableView *table, QWidget *owner,
                                                          const QList<int> &sortable,
                                                          std::function<void(int)> onDoubleClick)
{
    if (auto *head = qobject_cast<HouseListTableHeadView *>(table->horizontalHeader())) {
        head->setSortColumns(0, sortable);
        chainBeforeTable(head, table);
        return head;
    }
    auto *head = new HouseListTableHeadView(Qt::Horizontal, owner);
    head->setSortColumns(0, sortable);
    table->setHorizontalHeader(head);
    chainBeforeTable(head, table);
    connect(head, &QHeaderView::sectionDoubleClicked, owner, std::move(onDoubleClick));
    return head;
}

void HouseListTableHeadView::setFlagMeansAscending(bool ascending)
{
    m_flagAscending = ascending;
    viewport()->update();
}

int HouseListTableHeadView::sectionAt(const QPoint &pos) const
{
    return logicalIndexAt(orientation() == Qt::Horizontal ? pos.x() : pos.y());
}

QRect HouseListTableHeadView::arrowRect(const QRect &section)
{
    const int top = section.top() + (section.height() - 20) / 2 + 3;
    return QRect(QPoint(section.right() + 1 - 24, top), QSize(20, 20));
}

bool HouseListTableHeadView::withinDoubleClick(ulong timestamp, int section) const
{
    return m_pressed && section == m_pressSection && timestamp >= m_pressTime
           && timestamp - m_pressTime <= ulong(QApplication::doubleClickInterval());
}

void HouseListTableHeadView::mousePressEvent(QMouseEvent *event)
{
    const int section = sectionAt(event->pos());
    if (m_sortColumns.contains(section)) {
        // The second press of a double click belongs to the first one: the
        // double click turns the list round once, not back to where it was.
        if (!withinDoubleClick(event->timestamp(), section))
            m_sortFlag = !m_sortFlag;
        m_pressed = true;
        m_pressTime = event->timestamp();
        m_pressSection = section;
    }
    QHeaderView::mousePressEvent(event);
}

void HouseListTableHeadView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click that came without its first press (some platforms and
    // synthesised input send only the double click) still flips once.
    const int section = sectionAt(event->pos());
    if (m_sortColumns.contains(section) && !withinDoubleClick(event->timestamp(), section))
        m_sortFlag = !m_sortFlag;
    // The double click ends its click: the next press is a new one.
    m_pressed = false;
    QHeaderView::mouseDoubleClickEvent(event);
}

void HouseListTableHeadView::mouseMoveEvent(QMouseEvent *event)
{
    const int section = sectionAt(event->pos());
    if (!m_sortColumns.contains(section)) {
        hovertip::hide(this);
    } else if (section != m_hoveredSection) {
        m_hoveredSection = section;
        hovertip::hide(this);
        hovertip::show(this, QStringLiteral("双击排序"));
    }
    QHeaderView::mouseMoveEvent(event);
}

void HouseListTableHeadView::enterEvent(QEvent *event)
{
    const int section = sectionAt(mapFromGlobal(QCursor::pos()));
    if (!m_sortColumns.contains(section)) {
        hovertip::hide(this);
    } else {
        m_hoveredSection = section;
        hovertip::show(this, QStringLiteral("双击排序"));
    }
    QHeaderView::enterEvent(event);
}

void HouseListTableHeadView::leaveEvent(QEvent *event)
{
    m_hoveredSection = -1;
    hovertip::hide(this);
    QHeaderView::leaveEvent(event);
}

void HouseListTableHeadView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!m_sortColumns.contains(logicalIndex))
        return;
    // The column the list is sorted by shows its direction in blue (the
    // blue arrow turned over for descending); the others the grey arrow.
    QPixmap arrow;
    if (m_sortShown && logicalIndex == m_currentSortColumn) {
        arrow = QPixmap(QStringLiteral("://res/icon_sort_up.png"));
        if (m_sortFlag != m_flagAscending)
            arrow = arrow.transformed(QTransform().rotate(180));
    } else {
        arrow = QPixmap(QStringLiteral("://res/icon_sort_down.png"));
    }
    style()->drawItemPixmap(painter, arrowRect(rect), Qt::AlignRight | Qt::AlignVCenter, arrow);
    if (hasFocus() && logicalIndex == m_markedSection) {
        // The dotted frame of the buttons, its gaps white, round the column
        // Space would sort by.
        painter->save();
        const QRect frame = rect.adjusted(3, 3, -4, -4);
        painter->setPen(QPen(Qt::white, 1));
        painter->drawRect(frame);
        painter->setPen(QPen(QColor(60, 60, 60), 1, Qt::DotLine));
        painter->drawRect(frame);
        painter->restore();
    }
}
