#include "microsite/leads/NewHouseLeadLists.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using microsite::jsonInt;
using microsite::jsonText;

NewHouseCustomerList_Model::NewHouseCustomerList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject reply = value.toObject();
    total = jsonInt(reply.value(QStringLiteral("total")));
    for (const QJsonObject &o : microsite::objectsOf(reply.value(QStringLiteral("data")))) {
        auto text = [&o](const char *key) { return jsonText(o.value(QLatin1String(key))); };
        ListData row;
        row.id = jsonInt(o.value(QStringLiteral("id")));
        row.newhousename = text("newhousename");
        row.name = text("name");
        row.phone = text("phone");
        row.kanfangcount = text("kanfangcount");
        row.kanfangtime = text("kanfangtime");
        row.remark = text("remark");
        row.caozuoren = text("caozuoren");
        row.caozuotime = text("caozuotime");
        row.time = text("time");
        row.state = jsonInt(o.value(QStringLiteral("state")));
        list << row;
    }
}

namespace {

// One lead: the name line with the deal line or the "待处理" button, then
// the project line(s). Every text is plain: visitors typed it.
class LeadRowView : public QWidget
{
public:
    LeadRowView(const QStringList &lines, bool waits, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("widget"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("QWidget{font: 14px \"微软雅黑\";color: rgb(60, 60, 60);}"
                                     "QWidget#widget{border-bottom: 1px solid rgb(221,221,221);}"));
        setMinimumHeight(lines.size() > 3 ? 90 : 80);
        auto *column = new QVBoxLayout(this);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 1);
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        head->setContentsMargins(10, 0, 15, 0);
        auto *name = label(lines.value(0), "label_name");
        head->addWidget(name, 1);
        auto *deal = label(lines.value(1), "label_deal");
        deal->setVisible(!waits);
        head->addWidget(deal);
        button = new QPushButton(QStringLiteral("待处理"), this);
        button->setObjectName(QStringLiteral("pushButton"));
        button->setFixedHeight(25);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("border:1px solid red;color:red;padding: 0px 10px 0px 10px;"
                                             "border-radius:5px;"));
        button->setVisible(waits);
        head->addWidget(button);
        column->addLayout(head);
        for (int i = 2; i < lines.size(); ++i) {
            auto *line = new QHBoxLayout;
            line->setContentsMargins(10, 0, 15, 0);
            auto *text = label(lines.at(i), i == 2 ? "label_des" : "label_remark");
            text->setWordWrap(true);
            line->addWidget(text);
            column->addLayout(line);
        }
    }

    QPushButton *button = nullptr;

private:
    QLabel *label(const QString &text, const char *name)
    {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    }
};

} // namespace

NewHouseLeadListPage::NewHouseLeadListPage(int kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(kind == 0 ? QStringLiteral("NewHouseCouponsCustomerListWidget")
                            : QStringLiteral("NewHouseAppointmentCutomerListWidget"));
    resize(650, 600);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_2"));
    top->setFixedHeight(50);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(15, 0, 0, 0);
    topLayout->setSpacing(10);
    comboBox_status = new CustomComboBox(top);
    comboBox_status->setObjectName(QStringLiteral("comboBox_status"));
    comboBox_status->addItems({QStringLiteral("状态"), QStringLiteral("未处理"), QStringLiteral("已处理")});
    comboBox_status->setMinimumWidth(120);
    comboBox_status->setMaximumHeight(35);
    topLayout->addWidget(comboBox_status);
    topLayout->addStretch();
    outer->addWidget(top);
    listView = new ScrollListWidget(this);
    listView->setObjectName(QStringLiteral("listView"));
    outer->addWidget(listView, 1);
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("widget_4"));
    bottom->setFixedHeight(45);
    bottom->setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgb(221, 221, 221);color: rgb(58, 59, 51);"
                                         "border-radius:3px;}QPushButton:hover{border:1px solid rgb(52, 133, 234);"
                                         "color: rgb(52, 133, 234);border-radius:3px;}"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 10, 0);
    bottomLayout->setSpacing(10);
    bottomLayout->addStretch();
    auto *last = new QPushButton(QStringLiteral("上一条"), bottom);
    last->setObjectName(QStringLiteral("pushButton_lastButton"));
    auto *next = new QPushButton(QStringLiteral("下一条"), bottom);
    next->setObjectName(QStringLiteral("pushButton_nextButton"));
    for (QPushButton *button : {last, next}) {
        button->setMinimumWidth(50);
        button->setMaximumHeight(25);
        button->setCursor(Qt::PointingHandCursor);
        bottomLayout->addWidget(button);
    }
    outer->addWidget(bottom);

    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &NewHouseLeadListPage::deal_customerData);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    connect(comboBox_status, QOverload<int>::of(&CustomComboBox::activated), this, [this] { load(1); });
    connect(last, &QPushButton::clicked, this, &NewHouseLeadListPage::lastPage);
    connect(next, &QPushButton::clicked, this, &NewHouseLeadListPage::nextPage);
    download_customerList();
}

void NewHouseLeadListPage::download_customerList()
{
    load(m_page);
}

void NewHouseLeadListPage::load(int page)
{
    m_askedPage = page;
    // The page always goes; the status only when one is chosen.
    FormBody body;
    const int status = comboBox_status->currentIndex();
    if (status > 0)
        body.add(QStringLiteral("type"), status - 1);
    body.add(QStringLiteral("pageindex"), page);
    if (!m_busy)
        m_busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    m_request->post(m_kind == 0 ? api::nhouse_youhuiquanposts : api::nhouse_yuyuekanfangPosts, body);
}

void NewHouseLeadListPage::deal_customerData(const QJsonValue &value)
{
    if (!replyshape::isPagedList(value, 2 * kPageSize, {QStringLiteral("id"), QStringLiteral("state")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    NewHouseCustomerList_Model model(value);
    m_rows = model.list;
    m_page = m_askedPage;
    showListWidget();
}

QStringList NewHouseLeadListPage::rowLines(int i) const
{
    const NewHouseCustomerList_Model::ListData &r = m_rows.at(i);
    QStringList lines{QStringLiteral("%1 %2").arg(r.name, r.phone),
                      QStringLiteral("%1于%2已处理").arg(r.caozuoren, r.caozuotime)};
    if (m_kind == 1) {
        lines << QStringLiteral("预约项目：%1 看房人数：%2 看房时间：%3").arg(r.newhousename, r.kanfangcount, r.kanfangtime)
              << QStringLiteral("备注：%1").arg(r.remark);
    } else {
        lines << QStringLiteral("领取项目：%1").arg(r.newhousename) << r.time;
    }
    return lines;
}

bool NewHouseLeadListPage::rowWaits(int i) const
{
    return m_rows.at(i).state != 1;
}

void NewHouseLeadListPage::showListWidget()
{
    listView->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *row = new LeadRowView(rowLines(i), rowWaits(i), this);
        connect(row->button, &QPushButton::clicked, this, [this, i] { dealClick(i); });
        listView->addItem(i, row);
    }
}

void NewHouseLeadListPage::dealClick(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    if (auto *request = FormSender(this).post(m_kind == 0 ? api::nhouse_youhuiquanbtn : api::nhouse_yuyuekanfangbtn,
                                              FormBody().add(QStringLiteral("id"), m_rows.at(index).id)))
        connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseLeadListPage::download_customerList);
}

void NewHouseLeadListPage::lastPage()
{
    if (m_page <= 1) {
        showWarning(QStringLiteral("当前已经是第一页了"));
        return;
    }
    load(m_page - 1);
}

void NewHouseLeadListPage::nextPage()
{
    if (m_rows.size() != kPageSize) {
        showWarning(QStringLiteral("当前已经是最后一页了"));
        return;
    }
    load(m_page + 1);
}
