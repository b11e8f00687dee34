#pragma once

#include "HomePageDateChooseWidget.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QGridLayout;

// A grid of statistic tiles, seven to a row: each shows its figure with its
// unit over its caption. A tile with a drill-down type opens the records
// behind the figure over the grid's range and dates.
class DataTongjiListView : public QWidget
{
    Q_OBJECT

public:
    explicit DataTongjiListView(QWidget *parent = nullptr);

    void setRange(int range) { m_range = range; }
    int range() const { return m_range; }
    void setDateSection(const HomePageDateChooseWidget::DateSection &date) { m_date = date; }
    HomePageDateChooseWidget::DateSection dateSection() const { return m_date; }

    // Replaces every tile. Each map is a statistic: "title", "count", "unit",
    // "type". No items show the grid's text of none ("label_none").
    void setData(const QList<QVariantMap> &items);
    static QString noneText();
    QList<QVariantMap> items() const { return m_items; }

    // Seven tiles to a row.
    static constexpr int kColumns = 7;
    // The most tiles an item shows: ten full rows.
    static constexpr int kMaxTiles = 10 * kColumns;

signals:
    // A tile with records behind it was clicked.
    void tileClicked(QVariantMap item);

private:
    void openItem(const QVariantMap &item);

    QGridLayout *m_grid = nullptr;
    QList<QVariantMap> m_items;
    int m_range = 0;
    HomePageDateChooseWidget::DateSection m_date;
};
