#pragma once

#include <QHeaderView>
#include <QList>

#include <functional>

class QTableView;

// The sortable header of the list tables: sortable sections carry an arrow
// and the tooltip "双击排序"; a press on a sortable section flips the
// direction flag that the page reads when it sorts on a double-click. A
// double click flips it once, however the platform delivers its presses.
//
// The keyboard sorts too (docs/keyboard.md): where a column sorts, the header
// is a stop of Tab just before the table's rows (a click gives it no focus);
// it marks the column the list is sorted by, else the first that sorts,
// framed; Left and Right mark the sortable column beside, and Space or Return
// sort by the marked one as a double click on it does, once a press. A header
// with no column that sorts is no stop.
class HouseListTableHeadView : public QHeaderView
{
    Q_OBJECT

public:
    explicit HouseListTableHeadView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // current 0 keeps the current sort column; another current is the column
    // the list is now sorted by, whose arrow shows the direction.
    void setSortColumns(int current, const QList<int> &columns);
    // The list went back to its own order: no column shows a direction.
    void clearSort();
    // Whether a column's arrow shows the list's order (blue, pointing up for
    // ascending and down for descending); the others show the grey arrow.
    bool sortShown() const { return m_sortShown; }
    // Gives table this header with the sortable sections: an installed one
    // keeps its sort column and direction and only takes the new sections;
    // otherwise a new one, child of owner, becomes the table's horizontal
    // header and onDoubleClick(section) runs on each double-click.
    static HouseListTableHeadView *installOn(QTableView *table, QWidget *owner, const QList<int> &sortable,
                                             std::function<void(int)> onDoubleClick);
    // The flag the page reads as the direction of its next sort.
    bool sortFlag() const { return m_sortFlag; }
    // Whether the page reads a set flag as ascending (the city and cloud
    // listings) or as descending (the default): the sorted column's arrow
    // then points the way the list is sorted.
    void setFlagMeansAscending(bool ascending);
    int currentSortColumn() const { return m_currentSortColumn; }
    QList<int> sortColumns() const { return m_sortColumns; }
    int hoveredSectionNumber() const { return m_hoveredSection; }

    // The arrow's box in a section of that rectangle.
    static QRect arrowRect(const QRect &section);

    // The column the keys have marked; -1 before the header had the keyboard.
    int markedSection() const { return m_markedSection; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int sectionAt(const QPoint &pos) const;
    // The sortable columns in the order they show.
    QList<int> shownSortColumns() const;
    void takeKeyboardWhereSorting();
    void showMarked();
    bool withinDoubleClick(ulong timestamp, int section) const;

    QList<int> m_sortColumns;
    int m_currentSortColumn = 0;
    bool m_sortFlag = false;
    bool m_sortShown = false;
    bool m_flagAscending = false;
    int m_hoveredSection = -1;
    int m_markedSection = -1;
    // The last press on a sortable section, to tell the second press of a
    // double click from a new click.
    bool m_pressed = false;
    ulong m_pressTime = 0;
    int m_pressSection = -1;
};
