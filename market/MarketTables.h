#pragma once

#include <QList>
#include <QVariantMap>

class QTableWidget;

namespace market {

// Sizes a server-paged list to its page: a 40-pixel header, rows that share
// the table's height among pageSize rows (35 to 50 pixels each), and columns
// that share its width by their "rate". Does nothing before the table has a
// height to share, and leaves the widths alone when no column has a rate.
void fitRowsAndColumns(QTableWidget *table, const QList<QVariantMap> &columns, int pageSize);

} // namespace market
