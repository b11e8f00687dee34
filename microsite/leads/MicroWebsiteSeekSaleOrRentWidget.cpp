#include "microsite/leads/MicroWebsiteSeekSaleOrRentWidget.h"
#include "widgets/controls/LiteralText.h"

#include "ui_MicroWebsiteSeekSaleOrRentDetailWidget.h"
#include "ui_MicroWebsiteSeekSaleOrRentWidget.h"

#include "microsite/MicroSiteKit.h"

#include "apphost/CustomerOpeners.h"
#include "core/ApiPaths.h"
#include "core/GlobalHelpers.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

const char kRequestColumns[] = R"([
{"id":1,"title":"编号","choose":true,"sort":false,"rate":2,"key":"key_bianHao"},
{"id":2,"title":"需求区域","choose":true,"sort":false,"rate":6,"key":"key_quyu"},
{"id":3,"title":"需求面积","choose":true,"sort":false,"rate":4,"key":"key_size"},
{"id":4,"title":"需求楼层","choose":true,"sort":false,"rate":4,"key":"key_floor"},
{"id":5,"title":"需求价格","choose":true,"sort":false,"rate":4,"key":"key_price"},
{"id":6,"title":"联系方式","choose":true,"sort":false,"rate":6,"key":"key_link"},
{"id":7,"title":"发布时间","choose":true,"sort":false,"rate":6,"key":"key_publishtime"}])";

constexpr int kNewCustomerRight = 16;

// A visitor may leave either side of a want open; one left wholly open
// reads "不限" rather than a bare unit.
QString wantShown(const QString &from, const QString &to, const QString &unit)
{
    const QString range = wantRange(from, to, unit);
    return range.isEmpty() ? QStringLiteral("不限") : range;
}

} // namespace

MicroWebsiteSeekSaleOrRentWidget::MicroWebsiteSeekSaleOrRentWidget(QWidget *parent)
    : SiteLeadTablePage(parent, OnForm())
    , ui(new Ui::MicroWebsiteSeekSaleOrRentWidget)
{
    ui->setupUi(this);
    useForm(ui->verticalLayout, ui->tableWidget, ui->pageWidget);
}

MicroWebsiteSeekSaleOrRentWidget::~MicroWebsiteSeekSaleOrRentWidget() = default;

QString MicroWebsiteSeekSaleOrRentWidget::listPath() const
{
    return api::mtore_gzposts;
}

QList<QVariantMap> MicroWebsiteSeekSaleOrRentWidget::columnItems() const
{
    return columnsOf(kRequestColumns);
}

qint64 MicroWebsiteSeekSaleOrRentWidget::takeReply(const QJsonValue &value)
{
    MicroWebSiteSeekSaleOrRentList_Model model(value);
    m_rows = model.listData;
    for (auto &row : m_rows)
        row.cellTexts = buildCellTexts(row, kind());
    return model.total;
}

QVariantMap MicroWebsiteSeekSaleOrRentWidget::buildCellTexts(const MicroWebSiteSeekSaleOrRentList_Model::ListData &row,
                                                             int kind)
{
    return {
        {QStringLiteral("key_bianHao"), row.id.toString()},
        {QStringLiteral("key_quyu"), row.needarea},
        {QStringLiteral("key_size"), wantShown(row.mianji, row.tmianji, QStringLiteral("㎡"))},
        {QStringLiteral("key_floor"), wantShown(row.floors, row.tfloors, QStringLiteral("层"))},
        {QStringLiteral("key_price"),
         wantShown(row.price, row.tprice, kind == 0 ? QStringLiteral("万") : QStringLiteral("元/月"))},
        {QStringLiteral("key_link"), QStringLiteral("%1-%2").arg(row.name, row.phone)},
        {QStringLiteral("key_publishtime"), row.time},
    };
}

QString MicroWebsiteSeekSaleOrRentWidget::cellText(int row, const QString &key) const
{
    return m_rows.at(row).cellTexts.value(key).toString();
}

void MicroWebsiteSeekSaleOrRentWidget::rowClicked(int row)
{
    const MicroWebSiteSeekSaleOrRentList_Model::ListData data = m_rows.at(row);
    CommonAddWidget *popup = microsite::openPopup(this, QSize(612, 412), QStringLiteral("详情"));
    auto *detail = new MicroWebsiteSeekSaleOrRentDetailWidget(this);
    popup->insertContent(0, detail);
    popup->show();
    detail->setTaken(m_taken);
    detail->setData(kind() != 0 ? 1 : 0, data);
}

// ---------------------------------------------------------------------------

MicroWebsiteSeekSaleOrRentDetailWidget::MicroWebsiteSeekSaleOrRentDetailWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MicroWebsiteSeekSaleOrRentDetailWidget)
{
    ui->setupUi(this);
    ui->widget->setAttribute(Qt::WA_StyledBackground);
    label_name = ui->label_name;
    editPushButton = ui->editPushButton;
    label_area = ui->label_area;
    label_size = ui->label_size;
    label_price = ui->label_price;
    label_floor = ui->label_floor;
    label_remark = ui->label_remark;
    // The head line is rich text, escaped when filled; the rest is plain.
    label_name->setTextFormat(Qt::RichText);
    for (QLabel *label : {label_area, label_size, label_price, label_floor, label_remark})
        label->setTextFormat(Qt::PlainText);
    // Nothing the visitor typed widens the detail past its pop-up: the head
    // line takes the room left of "一键保存" (cut, whole as the tooltip) and
    // the remark scrolls under its heading.
    label_name->setMinimumWidth(1);
    editPushButton->setMinimumWidth(qMax(editPushButton->minimumWidth(), editPushButton->sizeHint().width()));
    if (auto *column = qobject_cast<QBoxLayout *>(label_remark->parentWidget()->layout())) {
        const int at = column->indexOf(label_remark);
        auto *scroll = new QScrollArea(label_remark->parentWidget());
        scroll->setObjectName(QStringLiteral("scrollArea_remark"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(QStringLiteral(
            "QScrollArea{border:0px;background:transparent;}"
            "QScrollBar:vertical{width:8px;border:0px;background:white;margin:0px;border-radius:4px;}"
            "QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:20px;width:8px;border-radius:4px;}"
            "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"));
        column->removeWidget(label_remark);
        scroll->setWidget(label_remark);
        scroll->viewport()->setAutoFillBackground(false);
        label_remark->setAutoFillBackground(false);
        column->insertWidget(at, scroll, 1);
    }
    m_takeOver = new LeadTakeOver(QStringLiteral("该需求已保存至客户本，请勿重复保存！"), this);
    connect(editPushButton, &QPushButton::clicked, this, &MicroWebsiteSeekSaleOrRentDetailWidget::saveToCustomerBook);
}

MicroWebsiteSeekSaleOrRentDetailWidget::~MicroWebsiteSeekSaleOrRentDetailWidget() = default;

void MicroWebsiteSeekSaleOrRentDetailWidget::setTaken(LeadTakeOver::Taken taken)
{
    m_takeOver->setLead(m_row.id, std::move(taken));
}

void MicroWebsiteSeekSaleOrRentDetailWidget::setData(int kind, const MicroWebSiteSeekSaleOrRentList_Model::ListData &row)
{
    m_kind = kind;
    m_row = row;
    m_takeOver->setLead(row.id, nullptr);
    // The head line is rich text: what the visitor typed is escaped.
    label_name->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:20px; font-weight:600;\">%1 "
                                       "</span><span style=\" font-size:20px; font-weight:600; color:#505050; "
                                       "vertical-align:sub;\">%2 %3</span></p></body></html>")
                            .arg(row.name.toHtmlEscaped(),
                                 row.sex == QLatin1String("0") ? QStringLiteral("先生") : QStringLiteral("女士"),
                                 row.phone.toHtmlEscaped()));
    setLiteralToolTip(label_name, QStringLiteral("%1 %2 %3").arg(
        row.name, row.sex == QLatin1String("0") ? QStringLiteral("先生") : QStringLiteral("女士"), row.phone));
    label_area->setText(QStringLiteral("需求区域：%1").arg(row.needarea));
    label_size->setText(QStringLiteral("需求面积：") + wantShown(row.mianji, row.tmianji, QStringLiteral("平")));
    label_price->setText(kind == 0 ? QStringLiteral("需求价格：") + wantShown(row.price, row.tprice, QStringLiteral("万"))
                                   : QStringLiteral("需求月租：") + wantShown(row.price, row.tprice, QStringLiteral("元/月")));
    label_floor->setText(QStringLiteral("需求楼层：") + wantShown(row.floors, row.tfloors, QStringLiteral("层")));
    label_remark->setText(row.remark);
}

QStringList MicroWebsiteSeekSaleOrRentDetailWidget::demandLines() const
{
    return {label_area->text(), label_size->text(), label_price->text(), label_floor->text()};
}

QString MicroWebsiteSeekSaleOrRentDetailWidget::remarkText() const
{
    return label_remark->text();
}

QVariantMap MicroWebsiteSeekSaleOrRentDetailWidget::toCustomerData(const MicroWebSiteSeekSaleOrRentList_Model::ListData &row)
{
    const QVariantMap demand{
        {QStringLiteral("needcity"), QString()},     {QStringLiteral("needarea"), row.needarea},
        {QStringLiteral("mianji"), row.mianji},      {QStringLiteral("tmianji"), row.tmianji},
        {QStringLiteral("price"), row.price},        {QStringLiteral("tprice"), row.tprice},
        {QStringLiteral("floor"), row.floors},       {QStringLiteral("tfloor"), row.tfloors},
    };
    return {
        {QStringLiteral("name"), row.name},
        {QStringLiteral("phone"), row.phone},
        {QStringLiteral("sex"), row.sex == QLatin1String("0") ? QStringLiteral("男") : QStringLiteral("女")},
        {QStringLiteral("remark"), row.remark},
        {QStringLiteral("demand"), demand},
    };
}

void MicroWebsiteSeekSaleOrRentDetailWidget::saveToCustomerBook()
{
    if (!m_row.id.isValid())
        return;
    UserMessage_DataSqlTable user(this);
    if (!user.getAuthSelected(kNewCustomerRight) && !user.getUserMessage().userinfo.ismanager) {
        showTip(QStringLiteral("您当前职位不支持录入新客源权限！"));
        return;
    }
    if ((m_kind != 0 && m_kind != 1) || !customerOpeners().entryForm)
        return;
    // One request makes one customer: not a second form while one is open,
    // none once the customer was saved.
    if (!m_takeOver->mayOpen())
        return;
    const QString title = m_kind == 0 ? QStringLiteral("添加出售客户") : QStringLiteral("添加出租客户");
    QPointer<LeadTakeOver> takeOver = m_takeOver;
    m_takeOver->opened(customerOpeners().entryForm(this, title, QSize(805, 640), m_kind, toCustomerData(m_row), false,
                                                   0, RecordId(), [takeOver] {
                                                       if (takeOver)
                                                           takeOver->saved();
                                                       showTip(QStringLiteral("保存至客户本成功！"));
                                                   }));
}
