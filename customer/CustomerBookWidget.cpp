#include "CustomerBookWidget.h"
#include "core/JsonFields.h"

#include "CustomerBookListWidget.h"
#include "CustomerBookPendingForms.h"
#include "CustomerKinds.h"

#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/kit/StyleSheets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

const char kPlainStyle[] = "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;"
                           "border-right: 0px;border-radius:0px;font: 15px \"微软雅黑\";";
const char kCurrentStyle[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                             "border-top: 0px;border-right: 0px;border-radius:0px;font: 15px \"微软雅黑\";";

QPushButton *barButton(const QString &text, const QString &icon, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:0px;font: 14px \"微软雅黑\";color: rgb(80,80,80);}"));
    return button;
}

} // namespace

CustomerBookWidget::CustomerBookWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomerBookWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    navWidget = new QWidget(this);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("#navWidget{background:white;border-bottom:1px solid rgb(221,221,221);}"));
    barLayout = new QHBoxLayout(navWidget);
    auto *leftBox = new QWidget(navWidget);
    leftBox->setMaximumWidth(150);
    auto *leftLayout = new QHBoxLayout(leftBox);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *setPushButton = barButton(QStringLiteral("设置"), QStringLiteral(":/res/icon_set.png"),
                                    QStringLiteral("setPushButton"), leftBox);
    auto *addCustomerButton = barButton(QStringLiteral("添加客户"), QStringLiteral(":/res/icon_add.png"),
                                        QStringLiteral("addCustomerButton"), leftBox);
    leftLayout->addWidget(setPushButton);
    leftLayout->addWidget(addCustomerButton);
    barLayout->addWidget(leftBox);
    barLayout->addStretch();
    const char *names[] = {"btn_saleHousePublicCustomer", "btn_rentHousePublicCustomer", "btn_newHousePublicCustomer",
                           "btn_financialPublicCustomer"};
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new QPushButton(customerkinds::tabTextOfCategory(i + 1), navWidget);
        tabs[i]->setObjectName(QLatin1String(names[i]));
        tabs[i]->setFlat(true);
        tabs[i]->setMinimumWidth(100);
        tabs[i]->setMaximumWidth(120);
        tabs[i]->setMinimumHeight(42);
        tabs[i]->setCursor(Qt::PointingHandCursor);
        tabs[i]->setStyleSheet(QLatin1String(kPlainStyle));
        barLayout->addWidget(tabs[i]);
    }
    barLayout->addStretch();
    auto *rightBox = new QWidget(navWidget);
    auto *rightLayout = new QHBoxLayout(rightBox);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *refreshPushButton = new QPushButton(rightBox);
    refreshPushButton->setObjectName(QStringLiteral("refreshPushButton"));
    refreshPushButton->setCursor(Qt::PointingHandCursor);
    setPictureButton(refreshPushButton, QStringLiteral(":/res/sx1.png"), QStringLiteral(":/res/sx2.png"), true);
    rightLayout->addWidget(refreshPushButton);
    barLayout->addWidget(rightBox);
    layout->addWidget(navWidget);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{background:white;}"));
    layout->addWidget(stackedWidget, 1);

    tabs[3]->hide();
    connect(addCustomerButton, &QPushButton::clicked, this, &CustomerBookWidget::addCustomer);
    connect(refreshPushButton, &QPushButton::clicked, this, &CustomerBookWidget::deal_fresh);
    connect(setPushButton, &QPushButton::clicked, this, &CustomerBookWidget::openCustomerSet);
    auto *start = new QTimer(this);
    start->setSingleShot(true);
    connect(start, &QTimer::timeout, this, [this] {
        for (int i = 0; i < 4; ++i)
            connect(tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
        updateShowItem();
    });
    start->start(50);
}

CustomerBookListWidget *CustomerBookWidget::categoryList(int category) const
{
    return category >= 1 && category <= 4 ? categoryLists[category - 1] : nullptr;
}

QPushButton *CustomerBookWidget::tabButton(int category) const
{
    return category >= 1 && category <= 4 ? tabs[category - 1] : nullptr;
}

QList<int> CustomerBookWidget::shownTabs() const
{
    QList<int> shown;
    for (int i = 0; i < barLayout->count(); ++i) {
        QWidget *widget = barLayout->itemAt(i)->widget();
        for (int c = 0; c < 4; ++c) {
            if (widget == tabs[c] && !tabs[c]->isHidden())
                shown << c + 1;
        }
    }
    return shown;
}

void CustomerBookWidget::setCurrentPage(int chooseIndex)
{
    if (chooseIndex < 1 || chooseIndex > 4)
        return;
    currentIndex = chooseIndex;
    for (QPushButton *tab : tabs)
        tab->setStyleSheet(QLatin1String(kPlainStyle));
    tabs[chooseIndex - 1]->setStyleSheet(QLatin1String(kCurrentStyle));
    CustomerBookListWidget *&list = categoryLists[chooseIndex - 1];
    if (!list) {
        list = new CustomerBookListWidget(this);
        list->setCustomerType(customerkinds::listTypeOfCategory(chooseIndex));
    }
    if (stackedWidget->indexOf(list) < 0)
        stackedWidget->addWidget(list);
    stackedWidget->setCurrentWidget(list);
}

void CustomerBookWidget::deal_fresh()
{
    if (CustomerBookListWidget *list = categoryList(currentIndex))
        list->refreshCustomerList();
}

void CustomerBookWidget::itemShow()
{
    for (QPushButton *tab : tabs) {
        barLayout->removeWidget(tab);
        tab->hide();
    }
    BaseMessage_SqlTable table;
    QVariantMap row;
    const QList<QVariantMap> items = table.getCustomerBaseSetItem(true, row);
    for (int i = items.size() - 1; i >= 0; --i) {
        const int category = jsonfields::number(items.at(i).value(QStringLiteral("id")));
        if (category < 1 || category > 4)
            continue;
        tabs[category - 1]->show();
        barLayout->insertWidget(2, tabs[category - 1]);
    }
    int fallback = 1;
    if (!items.isEmpty()) {
        const int first = jsonfields::number(items.first().value(QStringLiteral("id")));
        if (first >= 1 && first <= 4)
            fallback = first;
    }
    if (currentIndex == -1 || tabs[currentIndex - 1]->isHidden())
        setCurrentPage(fallback);
}

void CustomerBookWidget::reloadCategorySettings(int downloadKind)
{
    auto *download = new BaseSqlObject();
    connect(download, &BaseSqlObject::allLoadFinish, download, &QObject::deleteLater);
    QPointer<CustomerBookWidget> self(this);
    auto stored = std::make_shared<bool>(false);
    // Settings that could not be fetched (a dead or broken server): the page
    // works from those stored before, and its list tells what failed.
    connect(download, &BaseSqlObject::allLoadFinish, download, [self, downloadKind, stored] {
        if (self && !*stored && downloadKind == 15)
            self->itemShow();
    });
    connect(download, &BaseSqlObject::loadDataSuccess, download, [self, downloadKind, stored](int type) {
        if (!self || type != downloadKind)
            return;
        *stored = true;
        for (int i = 0; i < 4; ++i) {
            if (self->categoryLists[i])
                self->categoryLists[i]->setCustomerType(self->categoryLists[i]->customerTypeValue());
        }
        if (downloadKind == 15)
            self->itemShow();
    });
    download->updataSqlData(downloadKind);
}

void CustomerBookWidget::updateShowItem()
{
    reloadCategorySettings(15);
}

void CustomerBookWidget::addCustomer()
{
    UserMessage_DataSqlTable user;
    if (!user.getAuthSelected(16) && !user.getUserMessage().userinfo.ismanager) {
        showWarning(QStringLiteral("您当前职位不支持录入新客源权限！"));
        return;
    }
    const int category = currentIndex >= 1 ? currentIndex : 1;
    QPointer<CustomerBookWidget> self(this);
    customerforms::openEntryForm(this, customerkinds::formKindOfCategory(category),
                                 customerkinds::addTitleOfCategory(category), nullptr, [self] {
                                     if (!self)
                                         return;
                                     self->deal_fresh();
                                     showTip(QStringLiteral("添加客户成功！"));
                                 });
}

void CustomerBookWidget::openCustomerSet()
{
    QPointer<CustomerBookWidget> self(this);
    customerforms::openSettings(
        this,
        [self] {
            if (self)
                self->reloadCategorySettings(14);
        },
        [self] {
            if (self)
                self->updateShowItem();
        });
}
