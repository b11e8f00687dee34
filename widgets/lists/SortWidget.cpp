#include "SortWidget.h"

#include "SortItemView.h"

#include <QGridLayout>

namespace {

QByteArray nextGridToken()
{
    static quint64 serial = 0;
    return QByteArray::number(++serial);
}

} // namespace

SortWidget::SortWidget(QWidget *parent)
    : QWidget(parent)
    , token(nextGridToken())
{
    setObjectName(QStringLiteral("SortWidget"));
    resize(493, 46);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
}

void SortWidget::setButtonIdList(const QList<int> &ids)
{
    buttonIds = ids;
}

void SortWidget::setItems(const QList<QVariantMap> &list, int columnCount)
{
    columns = qMax(1, columnCount);
    const int rows = (list.size() + columns - 1) / columns;
    setFixedHeight(rows * 40);

    for (SortItemView *cell : qAsConst(cells)) {
        gridLayout->removeWidget(cell);
        cell->hide();
        // A drop rebuilds the grid from inside the cell's own event.
        cell->deleteLater();
    }
    cells.clear();
    items = list;

    for (int i = 0; i < items.size(); ++i) {
        const QVariantMap &item = items.at(i);
        const int id = item.value(QStringLiteral("id")).toInt();
        auto *cell = new SortItemView(this);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setGridToken(token);
        cell->setItem(i / columns, i % columns, item.value(QStringLiteral("title")).toString(),
                      item.value(QStringLiteral("choose")).toBool(), buttonIds.contains(id));
        gridLayout->addWidget(cell, i / columns, i % columns);
        cells << cell;
        connect(cell, &SortItemView::statechange, this, [this, i](bool choose) {
            if (i < items.size())
                items[i].insert(QStringLiteral("choose"), choose);
        });
        connect(cell, &SortItemView::changeTo, this, &SortWidget::moveItem);
        connect(cell, &SortItemView::btnClick, this, [this, id] { emit btnClick(id); });
    }
}

bool SortWidget::moveItem(int fromRow, int fromColumn, int toRow, int toColumn)
{
    if (fromColumn >= columns || toColumn >= columns)
        return false;
    const int from = fromRow * columns + fromColumn;
    const int to = toRow * columns + toColumn;
    if (from < 0 || to < 0 || from >= items.size() || to >= items.size())
        return false;
    QList<QVariantMap> moved = items;
    moved.move(from, to);
    setItems(moved, columns);
    return true;
}

QList<QVariantMap> SortWidget::getItemList() const
{
    QList<QVariantMap> chosen;
    QList<QVariantMap> others;
    for (const QVariantMap &item : items)
        (item.value(QStringLiteral("choose")).toBool() ? chosen : others) << item;
    return chosen + others;
}

bool SortWidget::noneChosen() const
{
    for (const QVariantMap &item : items) {
        if (item.value(QStringLiteral("choose")).toBool())
            return false;
    }
    return true;
}
