#include "econtract/EleContractSetStackWidget.h"

#include "econtract/EleContractSetWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

EleContractSetStackWidget::EleContractSetStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleContractSetStackWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *menu = new QWidget(this);
    menu->setObjectName(QStringLiteral("widget_menu"));
    menu->setFixedWidth(140);
    menu->setAttribute(Qt::WA_StyledBackground);
    menu->setStyleSheet(QStringLiteral("#widget_menu{background:rgb(245,245,245);border-right:1px solid rgb(221,221,221);}"));
    auto *menuColumn = new QVBoxLayout(menu);
    menuColumn->setContentsMargins(0, 10, 0, 10);
    settingsEntry = new QPushButton(QStringLiteral("Inkvale设置"), menu);
    settingsEntry->setObjectName(QStringLiteral("pushButton_eleSet"));
    settingsEntry->setCursor(Qt::PointingHandCursor);
    settingsEntry->setFlat(true);
    settingsEntry->setMinimumHeight(40);
    settingsEntry->setStyleSheet(QStringLiteral("QPushButton{color: rgb(12,145,235);font: 14px \"微软雅黑\";"
                                                "background:white;border:0px;border-left:3px solid rgb(12,145,235);}"));
    menuColumn->addWidget(settingsEntry);
    menuColumn->addStretch();
    row->addWidget(menu);
    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    row->addWidget(stack, 1);
    connect(settingsEntry, &QPushButton::clicked, this, &EleContractSetStackWidget::showSettings);
    showSettings();
}

void EleContractSetStackWidget::showSettings()
{
    if (!setWidget) {
        setWidget = new EleContractSetWidget(this);
        connect(setWidget, &EleContractSetWidget::closeWidget, this, &EleContractSetStackWidget::closeWidget);
        connect(setWidget, &EleContractSetWidget::setSuccess, this, &EleContractSetStackWidget::setSuccess);
        stack->addWidget(setWidget);
    }
    stack->setCurrentWidget(setWidget);
}
