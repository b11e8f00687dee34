/*
 * Builds the bar and its row of widgets in one call and returns plain pointers to them, leaving
 * the paging to the caller, who connects the buttons and updates the label. The widgets are
 * children of the bar and the bar a child of parent, so the returned struct owns nothing and can
 * be copied or dropped.
 */
#include "HomePageFoot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

HomePageFoot HomePageFoot::make(QWidget *parent, int height, bool withLabel, const QMargins &margins)
{
    HomePageFoot foot;
    foot.bar = new QWidget(parent);
    foot.bar->setObjectName(QStringLiteral("widget_40"));
    foot.bar->setFixedHeight(height);
    auto *row = new QHBoxLayout(foot.bar);
    row->setContentsMargins(margins);
    row->setSpacing(5);
    if (withLabel) {
        foot.label = new QLabel(QStringLiteral("当前第1页/共1页；共0条数据"), foot.bar);
        foot.label->setObjectName(QStringLiteral("label_page"));
        foot.label->setStyleSheet(QStringLiteral("color:rgb(80,80,80);font:13px \"微软雅黑\";"));
        row->addWidget(foot.label);
    }
    // The stretch keeps the buttons at the right edge, with or without a label.
    row->addStretch();
    foot.last = new QPushButton(QStringLiteral("上一页"), foot.bar);
    foot.last->setObjectName(QStringLiteral("pushButton_lastPage"));
    foot.next = new QPushButton(QStringLiteral("下一页"), foot.bar);
    foot.next->setObjectName(QStringLiteral("pushButton_nextPage"));
    // The list's order is the order on screen.
    for (QPushButton *button : {foot.last, foot.next}) {
        button->setMinimumHeight(28);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("border:1px solid rgb(212,212,212);\npadding:0px 5px 0px 5px;\n"
                                             "color:rgb(80,80,80);\nborder-radius:3px;"));
        row->addWidget(button);
    }
    return foot;
}
