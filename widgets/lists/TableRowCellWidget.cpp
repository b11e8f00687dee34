#include "TableRowCellWidget.h"

#include <QMouseEvent>

TableRowCellWidget::TableRowCellWidget(int row, QWidget *parent)
    : QWidget(parent)
    , m_row(row)
{
}

void TableRowCellWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::LeftButton)
        emit clickRow(m_row);
    QWidget::mousePressEvent(event);
}

void TableRowCellWidget::enterEvent(QEvent *event)
{
    emit enterRow(m_row);
    QWidget::enterEvent(event);
}
