#include "MarketTables.h"

#include <QHeaderView>
#include <QTableWidget>

namespace market {

void fitRowsAndColumns(QTableWidget *table, const QList<QVariantMap> &columns, int pageSize)
{
    const int rowHeight = (table->height() - 40) / qMax(1, pageSize);
    if (rowHeight < 1)
        return;
    table->horizontalHeader()->setFixedHeight(40);
    table->verticalHeader()->setDefaultSectionSize(qBound(35, rowHeight, 50));
    int rates = 0;
    for (const QVariantMap &column : columns)
        rates += column.value(QStringLiteral("rate")).toInt();
    if (rates < 1)
        return;
    for (int i = 0; i < columns.size(); ++i)
        table->setColumnWidth(i, columns.at(i).value(QStringLiteral("rate")).toInt() * table->width() / rates);
}

} // namespace market
