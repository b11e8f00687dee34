#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class ScrollListWidget;
}

// The standard vertical list: a scrollable column of row widgets made by the
// caller, a picture when it holds none, and an optional load-more button.
// Callers refill it: clearItems(), then addItem(0, ...), addItem(1, ...); a
// further page goes at the current count plus its row number.
class ScrollListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollListWidget(QWidget *parent = nullptr);
    ~ScrollListWidget() override;

    // The row becomes a child of the list. An index past the rows (or
    // negative) puts it after the last row, never under the button.
    void addItem(int index, QWidget *item);
    // Takes the row out and deletes it later, also when it is not a row.
    void removeItem(QWidget *item);
    void clearItems();
    // The rows in screen order.
    QList<QWidget *> items() const;

    void setMargins(int left, int top, int right, int bottom, int spacing);
    void scrollToWidget(QWidget *widget);
    // A row moved (上移, 下移) and the rows made anew: noteMove() before the
    // old rows go, while the keyboard is still on the button pressed;
    // showMoved() with the row made for the moved record. That row is
    // scrolled into view, and the keyboard goes to its control of the name
    // that had it (else its first stop), not to the row now in its old place.
    // Rows that name their records (setRowRecord): the keyboard on another
    // record's row than the one moved stays with that record instead.
    void noteMove();
    void showMoved(QWidget *row);
    void setContentMaximumWidth(int width);
    void setMoreButtonVisible(bool visible);

signals:
    void moreClick();

private:
    void updatePage();

    std::unique_ptr<Ui::ScrollListWidget> ui;
    QList<QPointer<QWidget>> rows;
    // The name of the moved row's control that had the keyboard; null
    // string: the keyboard was not in the list.
    QString movedControl;
    // The record of the row that had the keyboard, where its rows name one.
    RecordId movedFrom;
};
