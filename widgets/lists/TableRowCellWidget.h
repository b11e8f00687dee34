#pragma once

#include <QString>
#include <QWidget>

// A table cell widget that reports the pointer entering it and a plain left
// press, each with the row it stands in. HoverTableWidget::setItemCellWidget
// wires every cell of this kind to the table's hover colouring and row
// clicks, so cells of other families take part without the table knowing
// their classes.
class TableRowCellWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TableRowCellWidget(int row = 0, QWidget *parent = nullptr);

    int row() const { return m_row; }

signals:
    void enterRow(int row);
    void clickRow(int row);

protected:
    void setRow(int row) { m_row = row; }
    // Emits clickRow when exactly the left button is held, then the base press.
    void mousePressEvent(QMouseEvent *event) override;
    // Emits enterRow, then the base handling.
    void enterEvent(QEvent *event) override;

private:
    int m_row = 0;
};
