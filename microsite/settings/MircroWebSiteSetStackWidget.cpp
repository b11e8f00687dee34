#include "microsite/settings/MircroWebSiteSetStackWidget.h"

#include "microsite/settings/MircroWebSiteSetWidget.h"
#include "microsite/settings/MircroWebsiteStyleSetWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const char kTabOn[] = "QPushButton{border:0px;border-left:3px solid rgb(12, 145, 235);background-color: rgb(240, 246, 253);"
                      "color: rgb(12, 145, 235);font:14px \"微软雅黑\";}";
const char kTabOff[] = "QPushButton{border:0px;border-left:3px solid white;background-color: white;"
                       "color: rgb(80, 80, 80);font:14px \"微软雅黑\";}QPushButton:hover{color: rgb(12, 145, 235);}";
} // namespace

MircroWebSiteSetStackWidget::MircroWebSiteSetStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MircroWebSiteSetStackWidget"));
    setStyleSheet(QStringLiteral("QWidget#MircroWebSiteSetStackWidget{background-color: white;}"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("widget_side"));
    side->setFixedWidth(120);
    side->setStyleSheet(QStringLiteral("QWidget#widget_side{background-color: white;border-right:1px solid rgb(221,221,221);}"));
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    siteButton = new QPushButton(QStringLiteral("基本设置"), side);
    siteButton->setObjectName(QStringLiteral("pushButton_site"));
    styleButton = new QPushButton(QStringLiteral("风格设置"), side);
    styleButton->setObjectName(QStringLiteral("pushButton_style"));
    for (QPushButton *button : {siteButton, styleButton}) {
        button->setFixedHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        column->addWidget(button);
    }
    column->addStretch();
    row->addWidget(side);
    stack = new QStackedWidget(this);
    row->addWidget(stack, 1);

    setWidget = new MircroWebSiteSetWidget(this);
    stack->addWidget(setWidget);
    connect(setWidget, &MircroWebSiteSetWidget::closeWidget, this, &MircroWebSiteSetStackWidget::closeWidget);
    connect(siteButton, &QPushButton::clicked, this, &MircroWebSiteSetStackWidget::showSitePage);
    connect(styleButton, &QPushButton::clicked, this, &MircroWebSiteSetStackWidget::showStylePage);
    markCurrent(siteButton);
}

void MircroWebSiteSetStackWidget::markCurrent(QPushButton *current)
{
    siteButton->setStyleSheet(QLatin1String(current == siteButton ? kTabOn : kTabOff));
    styleButton->setStyleSheet(QLatin1String(current == styleButton ? kTabOn : kTabOff));
}

void MircroWebSiteSetStackWidget::showSitePage()
{
    stack->setCurrentWidget(setWidget);
    markCurrent(siteButton);
}

void MircroWebSiteSetStackWidget::showStylePage()
{
    if (!styleWidget) {
        styleWidget = new MircroWebsiteStyleSetWidget(this);
        stack->addWidget(styleWidget);
        connect(styleWidget, &MircroWebsiteStyleSetWidget::closeWidget, this, &MircroWebSiteSetStackWidget::closeWidget);
        connect(styleWidget, &MircroWebsiteStyleSetWidget::updateSetUI, this, [this] {
            if (setWidget)
                setWidget->refresh();
            emit refreshList();
        });
    }
    stack->setCurrentWidget(styleWidget);
    markCurrent(styleButton);
}
