#include "CustomerDetailPage.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "AddMatchHouseWidget.h"
#include "CustomerBookPendingForms.h"
#include "CustomerKinds.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/GlobalHelpers.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// Far beyond the houses or projects any customer is matched or reported
// with: only keeps a runaway reply out of memory.
const int kMaxMatchedHouses = 10000;

const char kPlainDetailTab[] = "color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: 0px;"
                               "border-right: 0px;border-radius:0px;font: 14px \"微软雅黑\";";
const char kCurrentDetailTab[] = "color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                                 "border-top: 0px;border-right: 0px;border-radius:0px;font: 14px \"微软雅黑\";";

} // namespace

CustomerDetailPage::CustomerDetailPage(QWidget *parent, int kind)
    : QWidget(parent), customerKind(kind)
{
}

void CustomerDetailPage::showAlert(QString text)
{
    showWarning(text);
}

// ----- Tabs -----

void CustomerDetailPage::addTabButtons(QWidget *parent, QHBoxLayout *nav)
{
    const QStringList titles{QStringLiteral("跟进记录"), QStringLiteral("带看记录"), QStringLiteral("流转记录")};
    for (int i = 0; i < 3; ++i) {
        tabButtons[i] = new QPushButton(titles.at(i), parent);
        tabButtons[i]->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        tabButtons[i]->setCursor(Qt::PointingHandCursor);
        tabButtons[i]->setMinimumSize(90, 40);
        nav->addWidget(tabButtons[i]);
        connect(tabButtons[i], &QPushButton::clicked, this, [this, i] { switchTab(i + 1); });
    }
    nav->addStretch();
}

QHBoxLayout *CustomerDetailPage::addPagerButtons(QWidget *parent)
{
    auto *pager = new QHBoxLayout;
    lastPushButton = new QPushButton(QStringLiteral("上一条"), parent);
    lastPushButton->setObjectName(QStringLiteral("lastPushButton"));
    nextPushButton = new QPushButton(QStringLiteral("下一条"), parent);
    nextPushButton->setObjectName(QStringLiteral("nextPushButton"));
    pager->addWidget(lastPushButton);
    pager->addWidget(nextPushButton);
    connect(lastPushButton, &QPushButton::clicked, this, &CustomerDetailPage::lastPage);
    connect(nextPushButton, &QPushButton::clicked, this, &CustomerDetailPage::nextPage);
    return pager;
}

void CustomerDetailPage::switchTab(int tab)
{
    for (int i = 0; i < 3; ++i)
        tabButtons[i]->setStyleSheet(QString::fromUtf8(i + 1 == tab ? kCurrentDetailTab : kPlainDetailTab));
    if (tab < 1 || tab > 3)
        return;
    QWidget *&page = tabPages[tab - 1];
    if (!page) {
        if (tab == 1) {
            page = customerforms::createFollowPage(this);
            // A follow-up changes the list row's 跟进记录 and 跟进时间.
            customerforms::onFollowAdded(page, this, [this] { emit refreshList(); });
        } else if (tab == 2) {
            page = customerforms::createTakeLookPage(this);
            // A viewing changes the count in the header and the list's row.
            customerforms::onTakeLookAdded(page, this, [this] {
                download_DetailMessage();
                emit refreshList();
            });
        }
        else
            page = customerforms::createHistoryPage(this);
        tabMade(tab);
        tabStack->addWidget(page);
    }
    tabStack->setCurrentWidget(page);
}

void CustomerDetailPage::pointTab(int tab)
{
    QWidget *page = tabPages[tab - 1];
    if (!page)
        return;
    if (tab == 1)
        customerforms::setFollowTarget(page, customerId, customerkinds::followTypeOfDetailKind(customerKind));
    else if (tab == 2)
        customerforms::setTakeLookCustomer(page, customerId, detailData.name, detailData.matchhouse, customerKind);
    else
        customerforms::setHistoryCustomer(page, customerId);
}

void CustomerDetailPage::showAddButton(int tab, bool shown)
{
    if (tab == 1 && tabPages[0])
        customerforms::setFollowAddShown(tabPages[0], shown);
    else if (tab == 2 && tabPages[1])
        customerforms::setTakeLookAddVisible(tabPages[1], shown);
}

void CustomerDetailPage::showAddButtons(bool shown)
{
    showAddButton(1, shown);
    showAddButton(2, shown);
}

// ----- The record -----

void CustomerDetailPage::askCustomer(RecordId id)
{
    step.ask(0, id);
    customerId = step.id();
    auto *request = FormSender(this).post(api::app_clientdetails, FormBody().add(QStringLiteral("id"), id));
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &CustomerDetailPage::deal_DetailMessage);
}

void CustomerDetailPage::askCustomerAndTabs(RecordId id)
{
    askCustomer(id);
    if (customerId == id) {
        pointTab(1);
        pointTab(3);
    }
}

void CustomerDetailPage::download_DetailMessage()
{
    // A reload shows the customer on view again.
    askCustomer(customerId);
}

void CustomerDetailPage::deal_DetailMessage(QJsonValue resultValue)
{
    // A reply that is no customer record, or whose parts are of the wrong
    // kind, is a failure: the record shown stays. Its lists may come as
    // their JSON text, which the record reads as the lists themselves.
    if (!replyshape::isRecord(resultValue, {replyshape::recordKey(), QStringLiteral("age"), QStringLiteral("sexvalue"),
                                            QStringLiteral("daikancount"), QStringLiteral("authorstoreid"),
                                            QStringLiteral("ntype")})
        || !replyshape::hasParts(resultValue,
                                 {QStringLiteral("matchhouse"), QStringLiteral("baobei"), QStringLiteral("tag"),
                                  QStringLiteral("contacts")},
                                 kMaxMatchedHouses, {QStringLiteral("demand")})) {
        showWarning(QStringLiteral("客户详情获取失败，请稍后再试！"));
        return;
    }
    auto *model = new CustomerBookDetail_Model(resultValue, this);
    detailData = model->detailData;
    model->deleteLater();
    const bool moved = step.askedId() != customerId;
    step.accept();
    customerId = step.id();
    // The tabs made for the customer before follow the one now shown.
    if (moved) {
        for (int tab = 1; tab <= 3; ++tab) {
            if (tabPages[tab - 1])
                pointTab(tab);
        }
    } else if (tabPages[2]) {
        // A reload follows an action or an edit (分配他人, 已成交, 编辑>),
        // which the transfers record: the transfers tab asks again.
        pointTab(3);
    }
    showRecord();
}

QString CustomerDetailPage::nameText() const
{
    return QStringLiteral("%1(来源:%2)").arg(detailData.name, detailData.source);
}

QString CustomerDetailPage::salutation() const
{
    switch (CustomerBookDetail_Model::salutationOf(detailData.sex)) {
    case CustomerBookDetail_Model::Salutation::Madam: return QStringLiteral("女士");
    case CustomerBookDetail_Model::Salutation::Sir: return QStringLiteral("先生");
    case CustomerBookDetail_Model::Salutation::Unknown: break;
    }
    // A word the program does not know is shown as it came, never read as
    // one of the two.
    return detailData.sex;
}

QString CustomerDetailPage::belongText() const
{
    QString owner = QStringLiteral("暂无归属");
    if (detailData.ntype == 0)
        owner = QStringLiteral("%1(剩余%2)").arg(detailData.author, detailData.sikeday);
    else if (detailData.ntype == 1)
        owner = QStringLiteral("门店公客-") + detailData.storename;
    else if (detailData.ntype == 2)
        owner = QStringLiteral("公司公客");
    return QStringLiteral("归属：%1").arg(owner);
}

QString CustomerDetailPage::stateText() const
{
    return detailData.clientstate.isEmpty() ? QStringLiteral("暂无") : detailData.clientstate;
}

QString CustomerDetailPage::demandText(const QString &priceUnit, bool withFloors) const
{
    // The parts given, one ";" between two of them and none after the last.
    const auto &d = detailData.demand;
    const auto range = &wantRange;
    QStringList parts{d.needarea, range(d.mianji, d.tmianji, QStringLiteral("平")), range(d.price, d.tprice, priceUnit)};
    if (withFloors)
        parts << range(d.floor, d.tfloor, QStringLiteral("层"));
    parts << detailData.remark;
    parts.removeAll(QString());
    return parts.join(QLatin1Char(';'));
}

QString CustomerDetailPage::contactsText(const std::function<QString(const QString &)> &phoneShown) const
{
    QStringList lines;
    for (const QVariantMap &contact : detailData.contacts) {
        const QString relation = jsonfields::text(contact.value(QStringLiteral("relation")));
        const QString name = jsonfields::text(contact.value(QStringLiteral("name")));
        lines << QStringLiteral("%1%2 %3")
                     .arg(name, relation.isEmpty() ? QString() : QStringLiteral("(%1)").arg(relation),
                          phoneShown(jsonfields::text(contact.value(QStringLiteral("phone")))));
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList CustomerDetailPage::chipTexts() const
{
    return detailData.fukuan + detailData.tag;
}

QString CustomerDetailPage::leftOutText(const QString &unit) const
{
    const int leftOut = detailData.matchhouse.size() - shownMatches;
    return leftOut > 0 ? QStringLiteral("另有%1%2未显示").arg(leftOut).arg(unit) : QString();
}

// ----- Actions -----

void CustomerDetailPage::postAction(const QString &url, const QByteArray &body, bool reload, std::function<void()> done,
                                    const QString &busyText)
{
    // One of each action at a time: a second "确定" or choice while it runs
    // sends nothing.
    auto *request = FormSender(this).once().waitWord(busyText).post(url, body);
    if (!request)
        return;
    if (reload)
        connect(request, &NetRequestObjecet::loadSuccess, this, &CustomerDetailPage::download_DetailMessage);
    connect(request, &NetRequestObjecet::loadSuccess, this, [done] { done(); });
}

void CustomerDetailPage::confirm(const QString &text, std::function<void()> onSure)
{
    if (question)
        return;
    auto *box = new AlertWidget(this);
    question = box;
    // The questions name staff and stores as the server sends them: text,
    // never markup.
    box->setPlainMessage();
    connect(box, &AlertWidget::sureClick, this, [onSure] { onSure(); });
    box->showMessage(text, 2, 1);
}

void CustomerDetailPage::pickIn(bool reload)
{
    confirm(QStringLiteral("您确定要拣入该客户吗？"), [this, reload] {
        postAction(api::app_clientjianru, FormBody().add(QStringLiteral("id"), customerId), reload, [this] {
            emit closeWidget();
            emit refreshList();
            emit jianRuSuccess();
        });
    });
}

void CustomerDetailPage::openMatcher(const QString &title)
{
    if (!customerId.isValid())
        return;
    QList<AddMatchHouseWidget::ChooseItem> chosen;
    for (const auto &house : qAsConst(detailData.matchhouse))
        chosen << AddMatchHouseWidget::ChooseItem{house.id, QString(), 0, 0};
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(350, 580);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *matcher = new AddMatchHouseWidget(this);
    matcher->setChosenHouses(chosen, customerKind);
    popup->insertContent(0, matcher);
    popup->show();
    connect(matcher, &AddMatchHouseWidget::matchHouse, popup, &CommonAddWidget::closeWidget);
    connect(matcher, &AddMatchHouseWidget::matchHouse, this, [this](const QList<AddMatchHouseWidget::ChooseItem> &items) {
        QStringList ids;
        for (const auto &item : items) {
            if (item.id.isValid())
                ids << item.id.toString();
        }
        submitMatchHouse(ids);
    });
}

void CustomerDetailPage::submitMatchHouse(QStringList list)
{
    postAction(api::app_matchhouse,
               FormBody().add(QStringLiteral("ids"), list.join(QLatin1Char(','))).add(QStringLiteral("id"), customerId),
               true, [this] { emit refreshList(); });
}
