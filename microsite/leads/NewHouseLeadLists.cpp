#include "microsite/leads/NewHouseLeadLists.h"
#include "core/JsonFields.h"

#include "ui_NewHouseAppointmentCutomerListItemView.h"
#include "ui_NewHouseAppointmentCutomerListWidget.h"
#include "ui_NewHouseCouponsCustomerListItemView.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QLabel>
#include <QPushButton>


NewHouseCustomerList_Model::NewHouseCustomerList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject reply = jsonfields::record(value);
    total = replyshape::totalOf(reply);
    for (const QJsonObject &o : microsite::objectsOf(reply.value(QStringLiteral("data")))) {
        auto text = [&o](const char *key) { return jsonfields::text(o.value(QLatin1String(key))); };
        ListData row;
        row.id = RecordId::of(o.value(QStringLiteral("id")));
        row.newhousename = text("newhousename");
        row.name = text("name");
        row.phone = text("phone");
        row.kanfangcount = text("kanfangcount");
        row.kanfangtime = text("kanfangtime");
        row.remark = text("remark");
        row.caozuoren = text("caozuoren");
        row.caozuotime = text("caozuotime");
        row.time = text("time");
        row.state = jsonfields::number(o.value(QStringLiteral("state")));
        list << row;
    }
}

namespace {

void plainLabels(std::initializer_list<QLabel *> labels)
{
    for (QLabel *label : labels)
        label->setTextFormat(Qt::PlainText);
}

} // namespace

NewHouseAppointmentCutomerListItemView::NewHouseAppointmentCutomerListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NewHouseAppointmentCutomerListItemView)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    // What visitors typed never widens the row past the list: the name line
    // and the remark are cut with "…" and shown whole as their tooltip, so
    // "待处理" stays in sight.
    plainLabels({ui->label_deal, ui->label_des});
    connect(ui->pushButton, &QPushButton::clicked, this, &NewHouseAppointmentCutomerListItemView::dealClick);
}

NewHouseAppointmentCutomerListItemView::~NewHouseAppointmentCutomerListItemView() = default;

void NewHouseAppointmentCutomerListItemView::setItemData(const QString &nameLine, int state, const QString &dealLine,
                                                         const QString &desLine, const QString &remarkLine)
{
    ui->label_name->setOmitText(nameLine);
    ui->label_deal->setText(dealLine);
    ui->label_deal->setVisible(state == 1);
    ui->pushButton->setVisible(state != 1);
    ui->label_des->setText(desLine);
    ui->label_remark->setOmitText(remarkLine);
}

NewHouseCouponsCustomerListItemView::NewHouseCouponsCustomerListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NewHouseCouponsCustomerListItemView)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    plainLabels({ui->label_deal, ui->label_date});
    connect(ui->pushButton, &QPushButton::clicked, this, &NewHouseCouponsCustomerListItemView::dealClick);
}

NewHouseCouponsCustomerListItemView::~NewHouseCouponsCustomerListItemView() = default;

void NewHouseCouponsCustomerListItemView::setItemData(const QString &nameLine, int state, const QString &dealLine,
                                                      const QString &projectLine, const QString &time)
{
    ui->label_name->setOmitText(nameLine);
    ui->label_deal->setText(dealLine);
    ui->label_deal->setVisible(state == 1);
    ui->pushButton->setVisible(state != 1);
    ui->label_product_name->setOmitText(projectLine);
    ui->label_date->setText(time);
}

NewHouseLeadListPage::NewHouseLeadListPage(int kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    // Both lists stand on the one form; the page keeps its own name.
    setObjectName(kind == 0 ? QStringLiteral("NewHouseCouponsCustomerListWidget")
                            : QStringLiteral("NewHouseAppointmentCutomerListWidget"));
    ui.reset(new Ui::NewHouseAppointmentCutomerListWidget);
    ui->setupUi(this);
    comboBox_status = ui->comboBox_status;
    comboBox_status->setComboItemHeight(30);
    listView = ui->listView;
    QPushButton *last = ui->pushButton_lastButton;
    QPushButton *next = ui->pushButton_nextButton;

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

NewHouseLeadListPage::~NewHouseLeadListPage() = default;

void NewHouseLeadListPage::download_customerList()
{
    load(m_pages.shown());
}

void NewHouseLeadListPage::load(int page)
{
    m_pages.ask(page);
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

void NewHouseLeadListPage::deal_customerData(const QJsonValue &reply)
{
    const QJsonValue value = replyshape::withEmptyRows(reply);
    if (!replyshape::isPagedList(value, 2 * kPageSize, {QStringLiteral("id"), QStringLiteral("state")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    NewHouseCustomerList_Model model(value);
    m_rows = model.list;
    m_pages.accept();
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
        lines << QStringLiteral("项目：%1").arg(r.newhousename) << r.time;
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
        const QStringList lines = rowLines(i);
        const int state = m_rows.at(i).state;
        QWidget *row = nullptr;
        if (m_kind == 1) {
            auto *view = new NewHouseAppointmentCutomerListItemView(this);
            view->setItemData(lines.at(0), state, lines.at(1), lines.at(2), lines.at(3));
            connect(view, &NewHouseAppointmentCutomerListItemView::dealClick, this, [this, i] { dealClick(i); });
            row = view;
        } else {
            auto *view = new NewHouseCouponsCustomerListItemView(this);
            view->setItemData(lines.at(0), state, lines.at(1), lines.at(2), lines.at(3));
            connect(view, &NewHouseCouponsCustomerListItemView::dealClick, this, [this, i] { dealClick(i); });
            row = view;
        }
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
    if (m_pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已经是第一页了"));
        return;
    }
    load(m_pages.shown() - 1);
}

void NewHouseLeadListPage::nextPage()
{
    if (m_rows.size() != kPageSize) {
        showWarning(QStringLiteral("当前已经是最后一页了"));
        return;
    }
    load(m_pages.shown() + 1);
}
