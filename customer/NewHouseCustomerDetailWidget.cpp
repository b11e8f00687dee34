#include "NewHouseCustomerDetailWidget.h"

#include "AddMatchHouseWidget.h"
#include "CustomerBookPendingForms.h"
#include "CustomerDetailRights.h"

#include "apphost/NewHouseOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/QProgressIndicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Follow-ups of a new-house customer are of their own type.
constexpr int kNewHouseFollowType = 16;

QLabel *newHouseLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: rgb(80, 80, 80);"));
    return label;
}

} // namespace

NewHouseCustomerDetailWidget::NewHouseCustomerDetailWidget(QWidget *parent, int tab)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseCustomerDetailWidget"));
    resize(850, 610);
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setFixedWidth(330);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(20, 15, 15, 10);
    nameLabel = newHouseLabel(left, QStringLiteral("nameLabel"));
    nameLabel->setStyleSheet(QStringLiteral("font: bold 16px \"微软雅黑\"; color: rgb(60,60,60);"));
    phoneLabel = newHouseLabel(left, QStringLiteral("phoneLabel"));
    belongLabel = newHouseLabel(left, QStringLiteral("label_belong"));
    stateLabel = newHouseLabel(left, QStringLiteral("label_status"));
    demandLabel = newHouseLabel(left, QStringLiteral("demandLabel"));
    projectsLabel = newHouseLabel(left, QStringLiteral("projectsLabel"));
    connect(projectsLabel, &QLabel::linkActivated, this, [this](const QString &link) {
        bool ok = false;
        const int index = link.toInt(&ok);
        if (ok && newHouseOpeners().detail)
            newHouseOpeners().detail(this, m_projectIds, index);
    });
    tagsLabel = newHouseLabel(left, QStringLiteral("tagsLabel"));
    jianRuButton = new QPushButton(QStringLiteral("拣入>"), left);
    jianRuButton->setObjectName(QStringLiteral("pushButton_jianRu"));
    matchButton = new QPushButton(QStringLiteral("匹配项目>"), left);
    matchButton->setObjectName(QStringLiteral("matchPutton"));
    baobeiButton = new QPushButton(QStringLiteral("报备客户>"), left);
    baobeiButton->setObjectName(QStringLiteral("pushButton_baobei"));
    for (QPushButton *button : {jianRuButton, matchButton, baobeiButton}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{border:0px;color: rgb(12, 145, 235);font: 13px \"微软雅黑\";}"));
        button->hide();
    }
    for (QWidget *w : {static_cast<QWidget *>(nameLabel), static_cast<QWidget *>(phoneLabel),
                       static_cast<QWidget *>(belongLabel), static_cast<QWidget *>(jianRuButton),
                       static_cast<QWidget *>(stateLabel), static_cast<QWidget *>(demandLabel),
                       static_cast<QWidget *>(projectsLabel), static_cast<QWidget *>(matchButton),
                       static_cast<QWidget *>(baobeiButton),
                       static_cast<QWidget *>(tagsLabel)})
        leftLayout->addWidget(w);
    leftLayout->addStretch();
    auto *pager = new QHBoxLayout;
    auto *last = new QPushButton(QStringLiteral("上一条"), left);
    last->setObjectName(QStringLiteral("lastPushButton"));
    auto *next = new QPushButton(QStringLiteral("下一条"), left);
    next->setObjectName(QStringLiteral("nextPushButton"));
    pager->addWidget(last);
    pager->addWidget(next);
    leftLayout->addLayout(pager);
    columns->addWidget(left);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *nav = new QHBoxLayout;
    const QStringList titles{QStringLiteral("跟进记录"), QStringLiteral("带看记录"), QStringLiteral("流转记录")};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = new QPushButton(titles.at(i), right);
        tabs[i]->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        tabs[i]->setMinimumSize(90, 40);
        tabs[i]->setCursor(Qt::PointingHandCursor);
        nav->addWidget(tabs[i]);
        connect(tabs[i], &QPushButton::clicked, this, [this, i] { switchTab(i + 1); });
    }
    nav->addStretch();
    rightLayout->addLayout(nav);
    stack = new QStackedWidget(right);
    rightLayout->addWidget(stack, 1);
    columns->addWidget(right, 1);

    connect(last, &QPushButton::clicked, this, &NewHouseCustomerDetailWidget::lastPage);
    connect(next, &QPushButton::clicked, this, &NewHouseCustomerDetailWidget::nextPage);
    connect(jianRuButton, &QPushButton::clicked, this, &NewHouseCustomerDetailWidget::pickIn);
    connect(matchButton, &QPushButton::clicked, this, &NewHouseCustomerDetailWidget::matchProjects);
    connect(baobeiButton, &QPushButton::clicked, this, &NewHouseCustomerDetailWidget::deal_baobei);
    switchTab(tab);
}

void NewHouseCustomerDetailWidget::showAlert(QString text)
{
    showWarning(text);
}

void NewHouseCustomerDetailWidget::switchTab(int tab)
{
    if (tab < 1 || tab > 3)
        return;
    for (int i = 0; i < 3; ++i)
        tabs[i]->setStyleSheet(i + 1 == tab
                                   ? QStringLiteral("color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);"
                                                    "border-left: 0px;border-top: 0px;border-right: 0px;font: 14px \"微软雅黑\";")
                                   : QStringLiteral("color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;"
                                                    "border-top: 0px;border-right: 0px;font: 14px \"微软雅黑\";"));
    QWidget *&page = pages[tab - 1];
    if (!page) {
        if (tab == 1) {
            page = customerforms::createFollowPage(this);
            if (customerId > 0)
                customerforms::setFollowTarget(page, customerId, kNewHouseFollowType);
        } else if (tab == 2) {
            page = customerforms::createTakeLookPage(this);
            if (detailData.id > 0)
                customerforms::setTakeLookCustomer(page, customerId, detailData.name, detailData.matchhouse, 3);
        } else {
            page = customerforms::createHistoryPage(this);
            if (customerId > 0)
                customerforms::setHistoryCustomer(page, customerId);
        }
        stack->addWidget(page);
    }
    stack->setCurrentWidget(page);
}

void NewHouseCustomerDetailWidget::setCustomerId(int id)
{
    customerId = id;
    download_DetailMessage();
    if (pages[0])
        customerforms::setFollowTarget(pages[0], customerId, kNewHouseFollowType);
    if (pages[2])
        customerforms::setHistoryCustomer(pages[2], customerId);
}

void NewHouseCustomerDetailWidget::download_DetailMessage()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseCustomerDetailWidget::deal_DetailMessage);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_clientdetails, FormBody().add(QStringLiteral("id"), customerId));
}

void NewHouseCustomerDetailWidget::deal_DetailMessage(QJsonValue resultValue)
{
    if (!resultValue.isObject()) {
        showWarning(QStringLiteral("客户详情获取失败，请稍后再试！"));
        return;
    }
    auto *model = new CustomerBookDetail_Model(resultValue, this);
    detailData = model->detailData;
    model->deleteLater();
    if (pages[1])
        customerforms::setTakeLookCustomer(pages[1], customerId, detailData.name, detailData.matchhouse, 3);
    loadContent();
}

void NewHouseCustomerDetailWidget::loadContent()
{
    const CustomerViewer viewer = CustomerViewer::current();
    nameLabel->setText(QStringLiteral("%1(来源:%2) %3").arg(detailData.name, detailData.source,
                                                           detailData.sex == QStringLiteral("女") ? QStringLiteral("女士")
                                                                                                 : QStringLiteral("先生")));
    QString phone = detailData.phone;
    const bool full = viewer.manager || customerrights::isOwn(viewer, detailData) || viewer.selected(76)
                      || (detailData.ntype > 0 && viewer.selected(113) && viewer.sons(113).contains(QStringLiteral("新房")));
    if (phone.size() > 3 && !full)
        phone = customerrights::maskedPhone(phone);
    phoneLabel->setText(QStringLiteral("联系号码：%1").arg(phone));
    QString owner;
    if (detailData.ntype == 0)
        owner = QStringLiteral("%1(剩余%2)").arg(detailData.author, detailData.sikeday);
    else if (detailData.ntype == 1)
        owner = QStringLiteral("门店公客-") + detailData.storename;
    else if (detailData.ntype == 2)
        owner = QStringLiteral("公司公客");
    else
        owner = QStringLiteral("暂无归属");
    belongLabel->setText(QStringLiteral("归属：%1").arg(owner));
    jianRuButton->setVisible(detailData.ntype != 0);
    stateLabel->setText(QStringLiteral("客户状态：%1").arg(detailData.clientstate.isEmpty() ? QStringLiteral("暂无")
                                                                                          : detailData.clientstate));
    const auto &d = detailData.demand;
    demandLabel->setText(QStringLiteral("客户需求：%1;%2-%3平;%4-%5万元;%6")
                             .arg(d.needarea, d.mianji, d.tmianji, d.price, d.tprice, detailData.remark));
    // Each project opens its detail window; names are server texts, escaped.
    QStringList projects;
    QList<int> projectIds;
    auto link = [&projectIds](int id, const QString &text) {
        if (id <= 0)
            return text.toHtmlEscaped();
        projectIds << id;
        return QStringLiteral("<a href=\"%1\" style=\"color:rgb(12,145,235);text-decoration:none;\">%2</a>")
            .arg(projectIds.size() - 1)
            .arg(text.toHtmlEscaped());
    };
    for (const auto &item : qAsConst(detailData.matchhouse))
        projects << link(item.id, item.name);
    for (const auto &item : qAsConst(detailData.baobei))
        projects << link(item.id, QStringLiteral("%1(报备 %2)").arg(item.name, item.time));
    m_projectIds = projectIds;
    projectsLabel->setTextFormat(Qt::RichText);
    projectsLabel->setText(QStringLiteral("匹配项目：%1").arg(projects.isEmpty() ? QStringLiteral("暂无") : projects.join(QStringLiteral("、"))));
    QStringList chips = detailData.fukuan;
    chips << detailData.tag;
    chips.removeAll(QString());
    tagsLabel->setText(chips.join(QStringLiteral("  ")));
    matchButton->setVisible(customerrights::isOwn(viewer, detailData) && !detailData.chengjiao);
    baobeiButton->setVisible(customerId > 0 && bool(newHouseOpeners().clientReport));
    const bool add = customerrights::addAllowed(detailData);
    if (pages[0])
        customerforms::setFollowAddShown(pages[0], add);
    if (pages[1])
        customerforms::setTakeLookAddVisible(pages[1], add);
}

void NewHouseCustomerDetailWidget::deal_baobei()
{
    const auto &open = newHouseOpeners().clientReport;
    if (customerId <= 0 || !open)
        return;
    QPointer<NewHouseCustomerDetailWidget> self(this);
    open(this, customerId, detailData.name, [self] {
        if (!self)
            return;
        self->download_DetailMessage();
        emit self->refreshList();
    });
}

void NewHouseCustomerDetailWidget::pickIn()
{
    auto *box = new AlertWidget(this);
    connect(box, &AlertWidget::sureClick, this, [this] {
        auto *request = new NetRequestObjecet(this);
        warnOnRequestFailure(request);
        QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
        connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            emit closeWidget();
            emit refreshList();
            emit jianRuSuccess();
        });
        connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
        request->download(api::app_clientjianru, FormBody().add(QStringLiteral("id"), customerId));
    });
    box->showMessage(QStringLiteral("您确定要拣入该客户吗？"), 2, 1);
}

void NewHouseCustomerDetailWidget::matchProjects()
{
    if (customerId <= 0)
        return;
    QList<AddMatchHouseWidget::ChooseItem> chosen;
    for (const auto &item : qAsConst(detailData.matchhouse))
        chosen << AddMatchHouseWidget::ChooseItem{item.id, QString(), 0, 0};
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(350, 580);
    popup->showWidget(QStringLiteral("匹配项目"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *matcher = new AddMatchHouseWidget(this);
    matcher->setChosenHouses(chosen, 3);
    popup->insertContent(0, matcher);
    popup->show();
    connect(matcher, &AddMatchHouseWidget::matchHouse, popup, &CommonAddWidget::closeWidget);
    connect(matcher, &AddMatchHouseWidget::matchHouse, this, [this](const QList<AddMatchHouseWidget::ChooseItem> &items) {
        QStringList ids;
        for (const auto &item : items) {
            if (item.id > 0)
                ids << QString::number(item.id);
        }
        auto *request = new NetRequestObjecet(this);
        warnOnRequestFailure(request);
        QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
        connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
        connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseCustomerDetailWidget::download_DetailMessage);
        connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseCustomerDetailWidget::refreshList);
        connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
        request->download(api::app_matchhouse, FormBody()
                                                   .add(QStringLiteral("ids"), ids.join(QLatin1Char(',')))
                                                   .add(QStringLiteral("id"), customerId),
                          true);
    });
}
