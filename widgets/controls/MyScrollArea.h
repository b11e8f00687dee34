#pragma once

#include <QScrollArea>

// A scroll area whose content follows the pointer while the left button is
// held. A drag scrolls only once the pointer has left a 9-pixel square around
// its first step, so clicks on the content still land there; from then on
// every step scrolls by its full movement.
//
//   auto *area = new MyScrollArea(page);
//   area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
//   area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
//   area->setWidget(marks);
class MyScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit MyScrollArea(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool dragging = false;
    bool moved = false;
    int anchorX = 0;
    int anchorY = 0;
};
