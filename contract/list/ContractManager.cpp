#include "contract/list/ContractManager.h"
#include "contract/list/ContractColumns.h"
#include "core/JsonFields.h"

#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/ContractRights.h"
#include "contract/ContractSetWidget.h"
#include "contract/list/ContractListWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/kit/StyleSheets.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kOpenTab[] = "QPushButton{color: rgb(12,145,235);font: 15px \"微软雅黑\";border:0px;"
                        "border-bottom:3px solid rgb(12,145,235);}";
const char kClosedTab[] = "QPushButton{color: rgb(140,140,140);font: 15px \"微软雅黑\";border:0px;"
                          "border-bottom:3px solid white;}";

QPushButton *contractBarButton(const QString &text, const QString &name, const QString &icon, int iconSize,
                               int maxWidth, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMaximumWidth(maxWidth);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{font: 13px \"微软雅黑\";color: rgb(80,80,80);border:0px;}"));
    return button;
}

} // namespace

ContractManager::ContractManager(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContractManager"));
    resize(1006, 618);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *navWidget = new QWidget(this);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("#navWidget{background:white;border-bottom:1px solid rgb(221,221,221);}"));
    auto *nav = new QHBoxLayout(navWidget);
    nav->setObjectName(QStringLiteral("horizontalLayout_5"));
    nav->setSpacing(10);
    nav->setContentsMargins(0, 0, 10, 1);

    auto *widget_9 = new QWidget(navWidget);
    widget_9->setObjectName(QStringLiteral("widget_9"));
    widget_9->setMaximumWidth(145);
    auto *left = new QHBoxLayout(widget_9);
    left->setSpacing(0);
    left->setContentsMargins(0, 0, 0, 0);
    setPushButton = contractBarButton(QStringLiteral("设置"), QStringLiteral("setPushButton"),
                                      QStringLiteral(":/res/icon_set.png"), 20, 70, widget_9);
    addContactButton = contractBarButton(QStringLiteral("添加售房"), QStringLiteral("addContactButton"),
                                         QStringLiteral(":/res/icon_add.png"), 15, 75, widget_9);
    left->addWidget(setPushButton);
    left->addWidget(addContactButton);

    pushButton_1 = new QPushButton(QStringLiteral("售房合同"), navWidget);
    pushButton_2 = new QPushButton(QStringLiteral("租房合同"), navWidget);
    pushButton_1->setObjectName(QStringLiteral("pushButton_1"));
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    for (QPushButton *tab : {pushButton_1, pushButton_2}) {
        tab->setFlat(true);
        tab->setMinimumWidth(80);
        tab->setMaximumWidth(120);
        // Reached by Tab and pressed by Space; a click still leaves the
        // keyboard where it was.
        tab->setFocusPolicy(Qt::TabFocus);
        tab->setCursor(Qt::PointingHandCursor);
    }

    auto *widget_10 = new QWidget(navWidget);
    widget_10->setObjectName(QStringLiteral("widget_10"));
    widget_10->setMaximumWidth(145);
    auto *right = new QHBoxLayout(widget_10);
    right->setObjectName(QStringLiteral("horizontalLayout_7"));
    right->setContentsMargins(0, 0, 0, 0);
    right->addStretch();
    refreshPushButton = new QPushButton(widget_10);
    refreshPushButton->setObjectName(QStringLiteral("refreshPushButton"));
    refreshPushButton->setFlat(true);
    refreshPushButton->setCursor(Qt::PointingHandCursor);
    setPictureButton(refreshPushButton, QStringLiteral(":/res/sx1.png"), QStringLiteral(":/res/sx2.png"), false);
    right->addWidget(refreshPushButton);

    nav->addWidget(widget_9);
    nav->addStretch();
    nav->addWidget(pushButton_1);
    nav->addWidget(pushButton_2);
    nav->addStretch();
    nav->addWidget(widget_10);
    layout->addWidget(navWidget);

    auto *widget_7 = new QWidget(this);
    widget_7->setObjectName(QStringLiteral("widget_7"));
    auto *body = new QVBoxLayout(widget_7);
    body->setObjectName(QStringLiteral("verticalLayout_2"));
    body->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(widget_7);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{background:white;}"));
    body->addWidget(stackedWidget);
    layout->addWidget(widget_7, 1);

    setCurrentPage(1);
    connect(pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    connect(refreshPushButton, &QPushButton::clicked, this, &ContractManager::refreshDeal);
    connect(addContactButton, &QPushButton::clicked, this, &ContractManager::addContract);
    connect(setPushButton, &QPushButton::clicked, this, &ContractManager::contractSet);
    downloadSet();
}

ContractManager::~ContractManager() = default;

void ContractManager::setCurrentPage(int kind)
{
    currentKind = kind;
    pushButton_1->setStyleSheet(QString::fromUtf8(kClosedTab));
    pushButton_2->setStyleSheet(QString::fromUtf8(kClosedTab));
    if (kind != 1 && kind != 2)
        return;
    ContractListWidget *&list = kind == 1 ? saleList : rentList;
    if (!list) {
        list = new ContractListWidget(kind == 1 ? 0 : 1, this);
        list->initWidget();
    }
    if (stackedWidget->indexOf(list) < 0)
        stackedWidget->addWidget(list);
    stackedWidget->setCurrentWidget(list);
    (kind == 1 ? pushButton_1 : pushButton_2)->setStyleSheet(QString::fromUtf8(kOpenTab));
    addContactButton->setText(kind == 1 ? QStringLiteral("添加售房") : QStringLiteral("添加租房"));
}

void ContractManager::openKind(int kind)
{
    if (kind != 1 && kind != 2)
        return;
    // A list made now loads itself; one made before shows its old rows and
    // loads its first page, where the contract an opener made stands (the
    // newest come first), not the page it was left on.
    ContractListWidget *made = kind == 1 ? saleList : rentList;
    setCurrentPage(kind);
    if (made)
        made->showFirstPage();
}

void ContractManager::refreshDeal()
{
    ContractListWidget *list = currentKind == 1 ? saleList : currentKind == 2 ? rentList : nullptr;
    if (list)
        list->refreshList();
}

void ContractManager::addContract()
{
    if (!ContractViewer::current().has(ContractViewer::Enter)) {
        showWarning(QStringLiteral("您当前职位不支持录入新合同权限！"));
        return;
    }
    if (currentKind != 1 && currentKind != 2)
        return;
    const bool sale = currentKind == 1;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(762, 662);
    popup->showWidget(sale ? QStringLiteral("添加售房合同") : QStringLiteral("添加租房合同"), nullptr,
                      QColor(0, 0, 0, 30), 1, true);
    QWidget *form = nullptr;
    auto done = [this, popup, sale](bool) {
        popup->closeWidget();
        if (ContractListWidget *list = sale ? saleList : rentList)
            list->refreshList();
        showTip(sale ? QStringLiteral("添加售房合同成功") : QStringLiteral("添加租房合同成功"));
    };
    if (sale) {
        auto *sheet = new AddContractWidget(this, QVariantMap(), false);
        connect(sheet, &AddContractWidget::addOrEditSuccess, this, done);
        form = sheet;
    } else {
        auto *sheet = new AddRentHouseContractWidget(QVariantMap(), false, this);
        connect(sheet, &AddRentHouseContractWidget::addOrEditSuccess, this, done);
        form = sheet;
    }
    popup->insertContent(0, form);
    popup->show();
}

void ContractManager::contractSet()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(750, 650);
    popup->showWidget(QStringLiteral("合同设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *settings = new ContractSetWidget(this);
    popup->insertContent(0, settings);
    popup->show();
    settings->showSetPage(currentKind);
    connect(settings, &ContractSetWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(settings, &ContractSetWidget::setSuccess, this, [this, popup] {
        popup->closeWidget();
        if (saleList)
            saleList->settingsSaved();
        if (rentList)
            rentList->settingsSaved();
        showTip(QStringLiteral("合同设置成功！"));
    });
}

void ContractManager::downloadSet()
{
    // No warning of their own: the list, loaded with them, tells of a
    // server that does not answer.
    auto *sale = new NetRequestObjecet(this);
    connect(sale, &NetRequestObjecet::loadSuccess, this, &ContractManager::deal_saleSet);
    sale->download(api::app_scontractSetting, QByteArray());
    auto *rent = new NetRequestObjecet(this);
    connect(rent, &NetRequestObjecet::loadSuccess, this, &ContractManager::deal_rentSet);
    rent->download(api::app_scontractrentsetting, QByteArray());
}

void ContractManager::storeSettings(const QJsonValue &value, const char *showColumn, const char *setColumn)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    BaseMessage_SqlTable dictionary;
    dictionary.updateValue(QLatin1String(showColumn), contractcolumns::storedText(object.value(QStringLiteral("showtype"))));
    dictionary.updateValue(QLatin1String(setColumn),
                           QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void ContractManager::deal_saleSet(QJsonValue value)
{
    storeSettings(value, "salecontractshowsort", "salecontractset");
    // The sale list was made before the settings came: its search takes
    // their tags now.
    if (saleList)
        saleList->refreshSearchChoices();
}

void ContractManager::deal_rentSet(QJsonValue value)
{
    storeSettings(value, "rentcontractshowsort", "rentcontractset");
    if (rentList)
        rentList->refreshSearchChoices();
}
