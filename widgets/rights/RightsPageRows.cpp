#include "RightsPageRows.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

const char kRightsComboStyle[] =
    "QComboBox{border:1px solid rgb(200,200,200);border-radius:3px;background:white;padding-left:8px;}"
    "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position:top right;width:20px;"
    "border-left:1px solid rgb(200,200,200);border-top-right-radius:3px;border-bottom-right-radius:3px;}"
    "QComboBox::down-arrow{image:url(://res/icon_xiala.png);}"
    "QComboBox QAbstractItemView QScrollBar:vertical{width:4px;background:white;}"
    "QComboBox QAbstractItemView QScrollBar::handle:vertical{background:rgb(181, 181, 181);border-radius:2px;"
    "min-height:20px;}";

QVBoxLayout *buildRightsRows(QWidget *page, const QString &extraStyle, QWidget **contents)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *container = new QWidget(page);
    container->setObjectName(QStringLiteral("widget"));
    container->setStyleSheet(QStringLiteral(
        "#widget, #scrollAreaWidgetContents{background-color: white;}\n"
        "QWidget{font:14px \"微软雅黑\";color: rgb(80, 80, 80);}\n"
        "QCheckBox{spacing:5px;}\nQCheckBox:hover{color: rgb(12, 147, 240);}\n"
        "QCheckBox::indicator{width:14px;height:14px;}\n"
        "QCheckBox::indicator:unchecked{image: url(:/res/uncheck.png);}\n"
        "QCheckBox::indicator:unchecked:hover{image: url(:/res/check_hover.png);}\n"
        "QCheckBox::indicator:checked{image: url(:/res/check.png);}\n") + extraStyle);
    grid->addWidget(container, 0, 0);
    auto *column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(container);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setWidget(body);
    auto *rows = new QVBoxLayout(body);
    rows->setSpacing(5);
    rows->setContentsMargins(0, 10, 0, 10);
    *contents = body;
    return rows;
}
