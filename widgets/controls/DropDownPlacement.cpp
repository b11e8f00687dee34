#include "DropDownPlacement.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QWidget>

QRect dropDownGeometry(const QWidget *input, const QWidget *host, int rows)
{
    const QPoint below(0, input->height() + 2);
    const QPoint topLeft = host->isAncestorOf(input) ? input->mapTo(host, below)
                                                     : host->mapFromGlobal(input->mapToGlobal(below));
    return QRect(topLeft, QSize(input->width(), qMin(qMax(rows, 0) * dropDownRowHeight, dropDownMaxHeight)));
}

void placeDropDown(QAbstractScrollArea *list, const QWidget *input, const QWidget *host, int rows)
{
    list->setGeometry(dropDownGeometry(input, host, rows));
    // The list's border takes two pixels off the rows' room; up to ten rows
    // that would put a scroll bar beside two hidden pixels.
    list->setVerticalScrollBarPolicy(rows * dropDownRowHeight > dropDownMaxHeight ? Qt::ScrollBarAsNeeded
                                                                                 : Qt::ScrollBarAlwaysOff);
    // The last row is two pixels short of its room: scrolled by rows, a
    // Down that marks it would push the whole list a row up.
    if (auto *view = qobject_cast<QAbstractItemView *>(list))
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}
