#include "HouseBookCollectWidget.h"

#include "HouseBookListWidget.h"

#include "storage/BaseSqlObject.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QString collectTabStyle(bool current)
{
    return current ? QStringLiteral("QPushButton{border:none;border-bottom:3px solid rgb(12,145,235);"
                                    "color:rgb(12,145,235);font:15px \"微软雅黑\";padding:0 12px;}")
                   : QStringLiteral("QPushButton{border:none;border-bottom:3px solid white;"
                                    "color:rgb(140,140,140);font:15px \"微软雅黑\";padding:0 12px;}");
}

} // namespace

HouseBookCollectWidget::HouseBookCollectWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseBookCollectWidget"));
    resize(927, 643);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *navWidget = new QWidget(this);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("#navWidget{background:white;border-bottom:1px solid rgb(230,230,230);}"));
    auto *bar = new QHBoxLayout(navWidget);
    auto *widget_3 = new QWidget(navWidget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setMaximumWidth(75);
    auto *backBox = new QHBoxLayout(widget_3);
    backBox->setContentsMargins(0, 0, 0, 0);
    auto *backButton = new QPushButton(QIcon(QStringLiteral(":/res/icon_back.png")), QStringLiteral("返回"), widget_3);
    backButton->setObjectName(QStringLiteral("backButton"));
    backBox->addWidget(backButton);
    pushButton_1 = new QPushButton(QStringLiteral("收藏出售"), navWidget);
    pushButton_1->setObjectName(QStringLiteral("pushButton_1"));
    pushButton_2 = new QPushButton(QStringLiteral("收藏出租"), navWidget);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    for (QPushButton *tab : {pushButton_1, pushButton_2})
        tab->setCursor(Qt::PointingHandCursor);
    auto *widget_4 = new QWidget(navWidget);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    auto *refreshBox = new QHBoxLayout(widget_4);
    refreshBox->setContentsMargins(0, 0, 0, 0);
    auto *refreshPushButton = new QPushButton(widget_4);
    refreshBox->addWidget(refreshPushButton);
    refreshPushButton->setObjectName(QStringLiteral("refreshPushButton"));
    refreshPushButton->setFixedSize(30, 30);
    refreshPushButton->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(:/res/sx1.png);}"
                                                    "QPushButton:hover,QPushButton:pressed{image:url(:/res/sx2.png);}"));
    bar->addWidget(widget_3);
    bar->addStretch();
    bar->addWidget(pushButton_1);
    bar->addWidget(pushButton_2);
    bar->addStretch();
    bar->addWidget(widget_4);
    layout->addWidget(navWidget);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{background:white;}"));
    layout->addWidget(stackedWidget);

    connect(backButton, &QPushButton::clicked, this, &HouseBookCollectWidget::back_mainPage);
    connect(refreshPushButton, &QPushButton::clicked, this, &HouseBookCollectWidget::deal_refresh);
    setCurrentPage(1);
    connect(pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

void HouseBookCollectWidget::setCurrentPage(int tab)
{
    if (tab != 1 && tab != 2) {
        pushButton_1->setStyleSheet(collectTabStyle(false));
        pushButton_2->setStyleSheet(collectTabStyle(false));
        return;
    }
    currentKind = tab;
    pushButton_1->setStyleSheet(collectTabStyle(tab == 1));
    pushButton_2->setStyleSheet(collectTabStyle(tab == 2));
    HouseBookListWidget *&list = tab == 1 ? saleList : rentList;
    if (!list) {
        list = new HouseBookListWidget(this);
        list->setListKind(tab == 1 ? 5 : 6, 2);
    }
    if (stackedWidget->indexOf(list) < 0)
        stackedWidget->addWidget(list);
    stackedWidget->setCurrentWidget(list);
}

void HouseBookCollectWidget::deal_refresh()
{
    QPointer<HouseBookListWidget> cleared = currentKind == 1 ? saleList : rentList;
    if (cleared)
        cleared->clearRows();
    auto *sync = new BaseSqlObject(this);
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(stackedWidget, false, QString());
    connect(sync, &BaseSqlObject::loadDataFinish, this, [this, overlay, sync, cleared](int type) {
        if (overlay)
            overlay->stopAnimation();
        if (type == 1) {
            HouseBookListWidget *current = currentKind == 1 ? saleList : rentList;
            if (current)
                current->refreshPage();
            // A tab left while the favourites synchronised was emptied at the
            // start: it is filled again too, not left empty until a reload.
            if (cleared && cleared != current)
                cleared->refreshPage();
            sync->deleteLater();
        }
    });
    sync->download_house(false, false);
}

void HouseBookCollectWidget::showEvent(QShowEvent *event)
{
    if (firstShow)
        firstShow = false;
    else
        deal_refresh();
    QWidget::showEvent(event);
}
