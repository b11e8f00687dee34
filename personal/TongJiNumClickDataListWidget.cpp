#include "TongJiNumClickDataListWidget.h"
#include "core/JsonFields.h"

#include "HomePageFoot.h"
#include "HomePageOpeners.h"
#include "HomePageRights.h"
#include "HomePageSignContractItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/RowKeys.h"

#include <QPointer>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPageSize = 20;

} // namespace

TongJiNumClickDataListWidget::TongJiNumClickDataListWidget(int drillDown, const QString &title, int range,
                                                           const HomePageDateChooseWidget::DateSection &date,
                                                           QWidget *parent, RecordId storeId, const QString &staffName)
    : QWidget(parent), m_drillDown(drillDown), m_title(title), m_range(range), m_date(date), m_store(storeId),
      m_staffName(staffName)
{
    setObjectName(QStringLiteral("TongJiNumClickDataListWidget"));
    resize(850, 650);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#TongJiNumClickDataListWidget{background:white;}*{font:14px \"微软雅黑\";}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("widget_2"));
    head->setFixedHeight(55);
    head->setAttribute(Qt::WA_StyledBackground);
    head->setStyleSheet(QStringLiteral("QWidget#widget_2{border-bottom:1px solid rgb(221,221,221);}"));
    auto *bar = new QHBoxLayout(head);
    bar->setContentsMargins(20, 0, 20, 0);
    bar->addWidget(new QLabel(QStringLiteral("时间："), head));
    m_dateButton = new QPushButton(head);
    m_dateButton->setObjectName(QStringLiteral("pushButton_date"));
    m_dateButton->setMaximumHeight(30);
    m_dateButton->setCursor(Qt::PointingHandCursor);
    m_dateButton->setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgb(212,212,212);padding:0 8px;}"));
    bar->addWidget(m_dateButton);
    auto filter = [head, bar](const char *box, const char *caption, CustomComboBox **combo) {
        auto *w = new QWidget(head);
        w->setObjectName(QLatin1String(box));
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QString::fromUtf8(caption), w));
        *combo = new CustomComboBox(w);
        (*combo)->setMaximumHeight(30);
        (*combo)->setMinimumWidth(120);
        (*combo)->addItem(QStringLiteral("请选择"));
        l->addWidget(*combo);
        bar->addWidget(w);
        return w;
    };
    QWidget *stores = filter("widget_store", "门店：", &m_storeBox);
    QWidget *names = filter("widget_name", "姓名：", &m_nameBox);
    QWidget *jobs = filter("widget_job", "职位：", &m_jobBox);
    m_storeBox->setObjectName(QStringLiteral("comboBox_store"));
    m_nameBox->setObjectName(QStringLiteral("comboBox_name"));
    m_jobBox->setObjectName(QStringLiteral("comboBox_job"));
    bar->addStretch();
    layout->addWidget(head);
    m_list = new ScrollListWidget(this);
    m_list->setObjectName(QStringLiteral("listViewWidget"));
    openRowsByKeys(m_list, [this](int row) { showDetail(row); });
    layout->addWidget(m_list, 1);
    const HomePageFoot foot = HomePageFoot::make(this, 60, true, QMargins(20, 0, 20, 0));
    m_pageLabel = foot.label;
    layout->addWidget(foot.bar);

    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &TongJiNumClickDataListWidget::deal_data);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });

    showInitData();
    connect(foot.last, &QPushButton::clicked, this, &TongJiNumClickDataListWidget::lastPage);
    connect(foot.next, &QPushButton::clicked, this, &TongJiNumClickDataListWidget::nextPage);
    if (m_range == 0 || (m_store.isValid() && !m_staffName.isEmpty())) {
        stores->hide();
        names->hide();
        jobs->hide();
    }
    download_storeList();
    connect(m_storeBox, QOverload<int>::of(&QComboBox::activated), this, &TongJiNumClickDataListWidget::storeChooseDeal);
    connect(m_nameBox, &QComboBox::textActivated, this,
            &TongJiNumClickDataListWidget::staffNameChooseDeal);
    connect(m_jobBox, QOverload<int>::of(&QComboBox::activated), this, &TongJiNumClickDataListWidget::jobChooseDeal);
    HomePageDateChooseWidget::showOn(m_dateButton, m_date);
    connect(m_dateButton, &QPushButton::clicked, this, &TongJiNumClickDataListWidget::dateChoose);
    downloadList();
}

void TongJiNumClickDataListWidget::showInitData()
{
    BaseMessage_SqlTable table(this);
    QVariantMap row;
    m_jobs = table.getJobList(row);
    m_jobBox->clear();
    m_jobBox->addItem(QStringLiteral("请选择"));
    for (const QVariantMap &job : qAsConst(m_jobs))
        m_jobBox->addItem(jsonfields::text(job.value(QStringLiteral("name"))));
    m_jobBox->setComboItemHeight(30);
}

void TongJiNumClickDataListWidget::download_storeList()
{
    UserMessage_DataSqlTable table(this);
    int range = 1;
    if (table.getUserMessage().userinfo.ismanager)
        range = 0;
    else if (table.getAuthSelected(57))
        range = table.getAuthRange(57);
    auto *request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &TongJiNumClickDataListWidget::deal_staffList);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "stores"); });
    connect(request, &LatestRequest::finished, request, &QObject::deleteLater);
    request->post(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), range));
}

void TongJiNumClickDataListWidget::deal_staffList(const QJsonValue &data)
{
    if (!replyshape::isStoresWithStaff(data, {QStringLiteral("id")})) {
        tellWrongShapeOn(this, "stores");
        return;
    }
    clearRequestFailureOn(this, "stores");
    m_stores.clear();
    m_stores.append(jsonfields::maps(data));
    m_storeBox->clear();
    m_storeBox->addItem(QStringLiteral("请选择"));
    for (const QVariantMap &store : qAsConst(m_stores))
        m_storeBox->addItem(jsonfields::text(store.value(QStringLiteral("name"))));
    m_storeBox->makeComboEditable();
    m_storeBox->setComboItemHeight(35);
}

void TongJiNumClickDataListWidget::storeChooseDeal(int index)
{
    m_store = RecordId();
    m_staffName.clear();
    QStringList names;
    if (index - 1 >= 0 && index - 1 < m_stores.size()) {
        const QVariantMap &store = m_stores.at(index - 1);
        m_store = RecordId::of(store.value(QStringLiteral("id")));
        for (const QVariant &staff : jsonfields::list(store.value(QStringLiteral("staff"))))
            names << jsonfields::text(jsonfields::record(staff).value(QStringLiteral("name")));
    }
    m_nameBox->clear();
    m_nameBox->addItem(QStringLiteral("请选择"));
    m_nameBox->addItems(names);
    m_nameBox->makeComboEditable();
    m_nameBox->setComboItemHeight(35);
    // A new filter shows its first page.
    requestPage(1);
}

void TongJiNumClickDataListWidget::staffNameChooseDeal(const QString &text)
{
    m_staffName = text == QStringLiteral("请选择") ? QString() : text;
    requestPage(1);
}

void TongJiNumClickDataListWidget::jobChooseDeal(int index)
{
    m_job = index - 1 >= 0 && index - 1 < m_jobs.size() ? RecordId::of(m_jobs.at(index - 1).value(QStringLiteral("id"))) : RecordId();
    requestPage(1);
}

void TongJiNumClickDataListWidget::dateChoose()
{
    HomePageDateChooseWidget::choose(this, m_date, [this](const HomePageDateChooseWidget::DateSection &date) {
        setDateSection(date);
    });
}

void TongJiNumClickDataListWidget::setDateSection(const HomePageDateChooseWidget::DateSection &date)
{
    m_date = date;
    HomePageDateChooseWidget::showOn(m_dateButton, m_date);
    requestPage(1);
}

void TongJiNumClickDataListWidget::downloadList()
{
    requestPage(m_pages.shown());
}

void TongJiNumClickDataListWidget::requestPage(int page)
{
    m_pages.ask(page);
    FormBody body;
    body.add(QStringLiteral("pageindex"), page)
        .add(QStringLiteral("time1"), m_date.startDate)
        .add(QStringLiteral("time2"), m_date.endDate)
        .add(QStringLiteral("itemid"), m_drillDown)
        .add(QStringLiteral("range"), m_range);
    if (m_drillDown >= 11 && m_drillDown <= 14 && !m_title.isEmpty())
        body.add(QStringLiteral("itemname"), m_title);
    if (!m_staffName.isEmpty())
        body.add(QStringLiteral("name"), m_staffName);
    if (m_store.isValid())
        body.add(QStringLiteral("storeid"), m_store);
    if (m_job.isValid())
        body.add(QStringLiteral("jobs"), m_job);
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(m_request, &LatestRequest::finished, busy, &QProgressIndicator::stopAnimation);
    m_request->post(api::account_datadetail, body);
}

void TongJiNumClickDataListWidget::deal_data(const QJsonValue &result_value)
{
    const QJsonObject reply = jsonfields::record(result_value);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A reply of the wrong shape is told; the rows shown stay and can be opened.
    // A first page answered with nothing has no records behind it either.
    const bool noneYet = replyshape::isNothing(result_value) && m_pages.asked() == 1 && m_pages.shown() == 1;
    if (!noneYet && !replyshape::isPageOfNothing(result_value)
        && !replyshape::isPagedList(result_value, 10 * kPageSize, {QStringLiteral("id"), QStringLiteral("storeid")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_pages.accept();
    m_rows.clear();
    const qint64 count = replyshape::totalOf(reply);
    const qint64 pages = (count + kPageSize - 1) / kPageSize;
    m_pageLabel->setText(QStringLiteral("当前第%1页/共%2页；共%3条数据").arg(m_pages.shown()).arg(pages).arg(count));
    m_rows.append(jsonfields::maps(data));
    showListView();
}

QString TongJiNumClickDataListWidget::firstLine(int drillDown, const QString &title, const QString &num)
{
    const QString shown = title.toHtmlEscaped();
    if ((drillDown >= 1 && drillDown <= 11 && drillDown != 2 && drillDown != 4))
        return QStringLiteral("<html><head/><body><p><span style=\" font-size:15px; color:#0c93f0;\">%1</span></p>"
                              "</body></html>")
            .arg(shown);
    if (drillDown == 2 || drillDown == 4)
        return QStringLiteral("<html><head/><body><p><span style=\" font-size:14px; color:#0c93f0;\">%1</span></p>"
                              "</body></html>")
            .arg(shown);
    if (drillDown >= 12 && drillDown <= 14)
        return QStringLiteral("<html><head/><body><p><span style=\" font-size:15px; color:#0c93f0;\">%1   </span>"
                              "<span style=\" font-size:12px; color:#505050;\">合同编号：%2</span></p></body></html>")
            .arg(shown, num.toHtmlEscaped());
    return QString();
}

void TongJiNumClickDataListWidget::showListView()
{
    m_list->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariantMap &row = m_rows.at(i);
        auto *item = new HomePageSignContractItemView(i, this);
        connect(item, &HomePageSignContractItemView::clickItem, this, &TongJiNumClickDataListWidget::showDetail);
        m_list->addItem(i, item);
        const QString head = firstLine(m_drillDown, jsonfields::text(row.value(QStringLiteral("title"))),
                                       jsonfields::text(row.value(QStringLiteral("num"))));
        if (!head.isEmpty())
            item->setData(head, jsonfields::text(row.value(QStringLiteral("time"))),
                          jsonfields::text(row.value(QStringLiteral("author"))), jsonfields::text(row.value(QStringLiteral("des"))));
    }
}

void TongJiNumClickDataListWidget::lastPage()
{
    if (m_pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已是第一页!"));
        return;
    }
    requestPage(m_pages.shown() - 1);
}

void TongJiNumClickDataListWidget::nextPage()
{
    if (m_rows.size() < kPageSize) {
        showWarning(QStringLiteral("当前已是最后一页!"));
        return;
    }
    requestPage(m_pages.shown() + 1);
}

void TongJiNumClickDataListWidget::showDetail(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    const QVariantMap row = m_rows.at(index);
    if (!authJudge(row)) {
        showWarning(QStringLiteral("您没有权限查看该房源详情！"));
        return;
    }
    const RecordId id = RecordId::of(row.value(QStringLiteral("id")));
    // A customer or contract changed there shows so in its row.
    QPointer<TongJiNumClickDataListWidget> self(this);
    const auto reload = [self] {
        if (self)
            self->downloadList();
    };
    if ((m_drillDown >= 1 && m_drillDown <= 4) || m_drillDown == 11)
        HomePageOpeners::openHouse(this, id, 1, m_drillDown == 11 ? 4 : 1);
    else if (m_drillDown == 5 || m_drillDown == 6)
        HomePageOpeners::openCustomer(this, id, 3, m_drillDown == 6 ? 2 : 1, reload);
    else if (m_drillDown >= 7 && m_drillDown <= 10)
        HomePageOpeners::openCustomer(this, id, m_drillDown >= 9 ? 2 : 1, m_drillDown == 8 || m_drillDown == 10 ? 2 : 1, reload);
    else if (m_drillDown >= 12 && m_drillDown <= 14)
        HomePageOpeners::openContract(this, m_drillDown != 14, {id}, 0, reload);
}

bool TongJiNumClickDataListWidget::authJudge(const QVariantMap &row)
{
    return HomePageRights::current().mayOpenRecord(m_drillDown, row);
}
