#pragma once

#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QGridLayout;
class SortItemView;

// The option grid of the settings pages: one check-box cell per option
// (a column, a search item, a tile, an app), ticked to show it and dragged
// onto another cell to reorder; Ctrl+Up or Ctrl+Down on a tick moves its
// option one place in the grid's order, as the left bar's keys move an app,
// the keyboard going with it. Items are maps; the grid reads `id`,
// `title` and `choose`, writes `choose` and returns every other key as given.
class SortWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SortWidget(QWidget *parent = nullptr);

    // Codes of the items (the program's own, as "id") whose cell shows
    // "设置>"; used from the next setItems on.
    void setButtonIdList(const QList<int> &codes);
    void setItems(const QList<QVariantMap> &items, int columns);
    // Ticked items first, then the others, each group in grid order, each
    // "choose" as the JSON true or false its tick shows.
    QList<QVariantMap> getItemList() const;
    // items with each "choose" written as the JSON true or false the grid
    // shows for it: a server's 1 or "1" shows ticked, and a server that
    // reads only true would count it as not shown if it went back as it came.
    static QList<QVariantMap> withChoiceAsFlag(QList<QVariantMap> items);
    bool noneChosen() const;

    QList<QVariantMap> storedItems() const { return items; }
    QList<SortItemView *> itemViews() const { return cells; }
    int columnCount() const { return columns; }

signals:
    void btnClick(int code);

private:
    // Shows the items on the cells in grid order.
    void showItems();
    // False (and nothing changes) when either position names no item.
    bool moveItem(int fromRow, int fromColumn, int toRow, int toColumn);

    QGridLayout *gridLayout = nullptr;
    QList<SortItemView *> cells;
    QList<int> buttonCodes;
    QList<QVariantMap> items;
    int columns = 1;
    const QByteArray token;
};
