#include "HouseListTableHeadView.h"

#include "widgets/controls/HoverTip.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTableView>
#include <QTransform>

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
    viewport()->update();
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
        return head;
    }
    auto *head = new HouseListTableHeadView(Qt::Horizontal, owner);
    head->setSortColumns(0, sortable);
    table->setHorizontalHeader(head);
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
}
