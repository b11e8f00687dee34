#pragma once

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
    void setContentMaximumWidth(int width);
    void setMoreButtonVisible(bool visible);

signals:
    void moreClick();

private:
    void updatePage();

    std::unique_ptr<Ui::ScrollListWidget> ui;
    QList<QPointer<QWidget>> rows;
};
