#pragma once

#include <QColor>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QTableWidget>

// The input of HoverTableWidget::houseTableCellText: one text cell's content.
struct HouseTableItemData
{
    QStringList leftTags;   // tag words shown as icons before the text
    QString text;
    QString extraText;      // carried along; no list-table widget reads it
    bool pending = false;   // "待处理" mark before the text
    QStringList rightTags;  // tag words shown as icons after the text
};

// The list table of every list page: paints the row under the pointer light
// grey, remembers the selected row by number, shows an item cell's text as
// tooltip and reports clicks on items and on wired cell widgets as
// clickRowIndex.
//
// The keyboard reaches the rows too (docs/keyboard.md): Tab comes to the
// table, also where a page gives it no focus (a click still leaves the
// keyboard where it was), and goes on past it; Up and Down mark a row as the
// pointer does, Return opens it as a click does, Space ticks a row that has a
// tick box, and the menu key (or Shift+F10) asks for the row menu a right
// click asks for (customContextMenuRequested), at the marked row.
class HoverTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit HoverTableWidget(QWidget *parent = nullptr);

    // The four-part content string of a text cell (HouseTableItemWidget).
    // Needs no table: list pages build it for every row.
    static QString houseTableCellText(const HouseTableItemData &data);

    // Puts widget into the cell like setCellWidget. Cells offering
    // enterRow(int)/clickRow(int) (TableRowCellWidget) are wired to the
    // hover colouring and to clickRowIndex; a cell placed in the selected row
    // starts grey. Any other widget goes in unwired.
    void setItemCellWidget(int row, int column, QWidget *widget);

    // Every cell of the row: an item's background, or a cell widget's whole
    // style sheet replaced by that colour.
    void setRowColor(int row, const QColor &color);

    int hoveredRowNumber() const { return hoveredRow; }
    int selectedRowNumber() const { return selectedRow; }

    // Where a row menu asked for at pos (customContextMenuRequested's
    // place, the viewport's) shows on the screen: under the pointer for a
    // right click, at the marked row for the menu key.
    QPoint menuPlace(const QPoint &pos) const;

    static QString selectedCellStyle();   // "background-color:rgba(245,245,245,255);"

public slots:
    void cellHasEntered(int row);
    void showToolTip(const QModelIndex &index);
    void selectRow(int row);

signals:
    void clickRowIndex(int row);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void rowClicked(int row);
    // The controls of the cells (a row's ●●●, 播放, 操作) follow the table in
    // the Tab chain, row by row, before what comes after the table (its
    // paging bar): Qt chains them where they were made, after the page.
    void chainCells();
    void chainCellsSoon();
    // The cell whose control took the keyboard comes into view.
    void showCellOf(QWidget *focused);
    void markRow(int row);
    void tickRow(int row);

    QColor baseColor;
    int hoveredRow = -1;
    int selectedRow = -1;
    bool cellsToChain = false;
};
