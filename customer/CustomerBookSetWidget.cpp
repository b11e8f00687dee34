#include "customer/CustomerBookSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "customer/CustomerFormStyle.h"
#include "customer/SaleCustomerSetWidget.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/AlertWidget.h"
#include "widgets/JobRightsEditor.h"
#include "widgets/BaseCustomerSetWidget.h"
#include "widgets/CustomTreeWidget.h"
#include "widgets/LatestRequest.h"
#include "widgets/PermissionCustomerBookWidget.h"
#include "widgets/QProgressIndicator.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kCustomerBookModule = 3;
const char kPlainColumnStyle[] = "border:0px;color: rgb(80, 80, 80);";
const char kChosenColumnStyle[] = "background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);";


} // namespace

CustomerBookSetWidget::CustomerBookSetWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    // Nothing to save until a job's rights have arrived.
    pushButton_sure->setEnabled(false);
    rights = new JobRightsEditor(kCustomerBookModule, stackedWidget, this);
    connect(rights, &JobRightsEditor::loading, this, [this] {
        pushButton_sure->setEnabled(false);
        showAuthNotice(QString());
    });
    connect(rights, &JobRightsEditor::rightsReady, this, [this](const QVariantList &content, bool found) {
        if (found) {
            widget_auth->setPermissionList(content);
            label_noAuth->hide();
            widget_auth->show();
        } else {
            // The page would still show the job before: show none instead.
            showAuthNotice(QStringLiteral("该职位暂无客户本权限"));
        }
        pushButton_sure->setEnabled(true);
    });
    connect(rights, &JobRightsEditor::loadFailed, this, [this](const QString &reason) {
        showAuthNotice(QStringLiteral("职位权限加载失败，请重新选择职位"));
        if (!reason.isEmpty())
            showWarning(reason);
    });
    childWidgetSwitch();
    {
        UserMessage_DataSqlTable users;
        manager = users.getUserMessage().userinfo.ismanager;
    }
    if (manager) {
        downloadCustomerSet();
    } else {
        pushButton_newHouse->hide();
        pushButton_rentHouse->hide();
        pushButton_saleHouse->hide();
        widget_job->hide();
    }
    loadjob();
    connect(widget_auth, &PermissionCustomerBookWidget::valueChange, rights,
            [this](const QList<QVariantMap> &list) { rights->merge(list); });
    connect(pushButton_cancle, &QPushButton::clicked, this, &CustomerBookSetWidget::closeWidget);
    connect(pushButton_sure, &QPushButton::clicked, this, &CustomerBookSetWidget::submitModify);
}

CustomerBookSetWidget::~CustomerBookSetWidget() = default;

void CustomerBookSetWidget::buildForm()
{
    setObjectName(QStringLiteral("CustomerBookSetWidget"));
    resize(829, 658);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#CustomerBookSetWidget{background:white;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *widget_10 = new QWidget(this);
    widget_10->setObjectName(QStringLiteral("widget_10"));
    widget_10->setFixedWidth(150);
    widget_10->setAttribute(Qt::WA_StyledBackground);
    widget_10->setStyleSheet(QStringLiteral("QWidget#widget_10{background-color: rgb(244, 245, 246);}"
                                            "QWidget{font: 14px \"微软雅黑\";color: rgb(80, 80, 80);}"));
    auto *column = new QVBoxLayout(widget_10);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto columnButton = [widget_10, column](const QString &name, const QString &text) {
        auto *button = new QPushButton(text, widget_10);
        button->setObjectName(name);
        button->setFixedHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QString::fromUtf8(kPlainColumnStyle));
        column->addWidget(button);
        return button;
    };
    pushButton_base = columnButton(QStringLiteral("pushButton_base"), QStringLiteral("基础设置"));
    pushButton_saleHouse = columnButton(QStringLiteral("pushButton_saleHouse"), QStringLiteral("二手房客户"));
    pushButton_rentHouse = columnButton(QStringLiteral("pushButton_rentHouse"), QStringLiteral("租房客户"));
    pushButton_newHouse = columnButton(QStringLiteral("pushButton_newHouse"), QStringLiteral("新房客户"));
    auto *scrollArea = new QScrollArea(widget_10);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"
                                             "QScrollBar:vertical{width:4px;background:transparent;}"
                                             "QScrollBar::handle:vertical{background:rgb(181,181,181);}"));
    auto *treeHost = new QWidget(scrollArea);
    treeHost->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *treeLayout = new QVBoxLayout(treeHost);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    widget_job = new CustomTreeWidget(treeHost);
    widget_job->setObjectName(QStringLiteral("widget_job"));
    widget_job->setTitle(QStringLiteral("角色设置"));
    treeLayout->addWidget(widget_job);
    auto *widget_1 = new QWidget(treeHost);
    widget_1->setObjectName(QStringLiteral("widget_1"));
    treeLayout->addWidget(widget_1, 1);
    scrollArea->setWidget(treeHost);
    column->addWidget(scrollArea, 1);
    layout->addWidget(widget_10);

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    auto *page = new QWidget(stackedWidget);
    page->setObjectName(QStringLiteral("page"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    widget_auth = new PermissionCustomerBookWidget(page);
    widget_auth->setObjectName(QStringLiteral("widget_auth"));
    pageLayout->addWidget(widget_auth, 1);
    label_noAuth = new QLabel(page);
    label_noAuth->setObjectName(QStringLiteral("label_noAuth"));
    label_noAuth->setAlignment(Qt::AlignCenter);
    label_noAuth->setTextFormat(Qt::PlainText);
    label_noAuth->hide();
    pageLayout->addWidget(label_noAuth, 1);
    auto *widget_bottom = new QWidget(page);
    widget_bottom->setObjectName(QStringLiteral("widget_bottom"));
    widget_bottom->setFixedHeight(60);
    widget_bottom->setAttribute(Qt::WA_StyledBackground);
    widget_bottom->setStyleSheet(QStringLiteral("QWidget#widget_bottom{border-top:1px solid rgb(212, 212, 212);}"
                                                "QPushButton{font: 14px \"微软雅黑\";}"));
    auto *bottom = new QHBoxLayout(widget_bottom);
    bottom->setContentsMargins(45, 0, 25, 0);
    bottom->setSpacing(10);
    bottom->addStretch();
    pushButton_cancle = customerform::makePlainButton(widget_bottom, QStringLiteral("pushButton_cancle"), QStringLiteral("取消"));
    pushButton_cancle->setFixedWidth(60);
    pushButton_sure = customerform::makePlainButton(widget_bottom, QStringLiteral("pushButton_sure"), QStringLiteral("保存设置"));
    bottom->addWidget(pushButton_cancle);
    bottom->addWidget(pushButton_sure);
    pageLayout->addWidget(widget_bottom);
    stackedWidget->addWidget(page);
    layout->addWidget(stackedWidget, 1);
}

SaleCustomerSetWidget *CustomerBookSetWidget::rulesForm(int category) const
{
    return category >= 0 && category < 3 ? rulesForms[category] : nullptr;
}

void CustomerBookSetWidget::childWidgetSwitch()
{
    connect(pushButton_saleHouse, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(pushButton_rentHouse, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    connect(pushButton_newHouse, &QPushButton::clicked, this, [this] { setCurrentPage(3); });
    connect(pushButton_base, &QPushButton::clicked, this, [this] { setCurrentPage(4); });
    connect(widget_job, &CustomTreeWidget::clickIndex, this, &CustomerBookSetWidget::chooseJob);
    setCurrentPage(4);
}

void CustomerBookSetWidget::setCurrentPage(int chooseIndex)
{
    for (QPushButton *button : {pushButton_base, pushButton_saleHouse, pushButton_rentHouse, pushButton_newHouse})
        button->setStyleSheet(QString::fromUtf8(kPlainColumnStyle));
    widget_job->chooseIndex(-1);
    if (chooseIndex >= 1 && chooseIndex <= 3) {
        // The category pages are managers' only, whatever calls this.
        if (!manager)
            return;
        const int category = chooseIndex - 1;
        QPushButton *button = chooseIndex == 1 ? pushButton_saleHouse
                              : chooseIndex == 2 ? pushButton_rentHouse
                                                 : pushButton_newHouse;
        button->setStyleSheet(QString::fromUtf8(kChosenColumnStyle));
        if (!rulesForms[category]) {
            auto *form = new SaleCustomerSetWidget(this);
            // Without a configuration the page's own category is the one saved.
            form->setCategory(category);
            if (!configs[category].isEmpty())
                form->setConfigData(configs[category]);
            connect(form, &SaleCustomerSetWidget::closeWidget, this, &CustomerBookSetWidget::slots_closeWidget);
            connect(form, &SaleCustomerSetWidget::setSuccess, this, &CustomerBookSetWidget::setSuccess);
            rulesForms[category] = form;
        }
        if (stackedWidget->indexOf(rulesForms[category]) < 0)
            stackedWidget->addWidget(rulesForms[category]);
        stackedWidget->setCurrentWidget(rulesForms[category]);
    } else if (chooseIndex == 4) {
        pushButton_base->setStyleSheet(QString::fromUtf8(kChosenColumnStyle));
        if (!baseSetWidget) {
            baseSetWidget = new BaseCustomerSetWidget(this);
            connect(baseSetWidget, &BaseCustomerSetWidget::closeWidget, this, &CustomerBookSetWidget::slots_closeWidget);
            connect(baseSetWidget, &BaseCustomerSetWidget::setSuccess, this, &CustomerBookSetWidget::baseSuccess);
        }
        if (stackedWidget->indexOf(baseSetWidget) < 0)
            stackedWidget->addWidget(baseSetWidget);
        stackedWidget->setCurrentWidget(baseSetWidget);
    } else if (chooseIndex == 5) {
        if (!manager)
            return;
        widget_job->chooseIndex(rights->currentJobIndex());
        stackedWidget->setCurrentIndex(0);
    }
}

void CustomerBookSetWidget::slots_closeWidget()
{
    emit closeWidget();
}

void CustomerBookSetWidget::loadjob()
{
    widget_job->setSonTrees(rights->loadJobs(), false);
}

void CustomerBookSetWidget::chooseJob(int index)
{
    const QString name = rights->chooseJob(index);
    if (!name.isEmpty())
        pushButton_sure->setText(QStringLiteral("保存<%1>设置").arg(name));
    setCurrentPage(5);
}

void CustomerBookSetWidget::submitModify()
{
    rights->save();
}

void CustomerBookSetWidget::showAuthNotice(const QString &text)
{
    widget_auth->hide();
    label_noAuth->setText(text);
    label_noAuth->show();
}

void CustomerBookSetWidget::downloadCustomerSet()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &CustomerBookSetWidget::deal_downloadCustomerSet);
    request->download(api::app_getclientbookconfig, QByteArray());
}

void CustomerBookSetWidget::deal_downloadCustomerSet(const QJsonValue &value)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QVariantMap config = element.toObject().toVariantMap();
        const int type = config.value(QStringLiteral("type")).toInt();
        if (type < 0 || type > 2)
            continue;
        configs[type] = config;
        if (rulesForms[type])
            rulesForms[type]->setConfigData(config);
    }
}

QList<QVariantMap> CustomerBookSetWidget::jobs() const
{
    return rights->jobs();
}

int CustomerBookSetWidget::heldJobId() const
{
    return rights->heldJobId();
}
