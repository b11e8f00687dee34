#pragma once

#include <QMargins>

class QLabel;
class QPushButton;
class QWidget;

// The foot bar of the home pages' lists: the page label at the left (when
// asked for) and "上一页", "下一页" at the right, the buttons never disabled.
struct HomePageFoot
{
    QWidget *bar = nullptr;     // "widget_40"
    QLabel *label = nullptr;    // "label_page", null without one
    QPushButton *last = nullptr;
    QPushButton *next = nullptr;

    static HomePageFoot make(QWidget *parent, int height, bool withLabel, const QMargins &margins);
};
