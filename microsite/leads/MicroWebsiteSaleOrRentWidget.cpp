/*
 * Shows the houses visitors offered as a table, and one of them in full in a pop-up from which it
 * can be saved as a new listing. A reply goes through takeReply(), which keeps the rows and builds
 * their cell texts; cellText() then only looks them up. A click copies the row into a detail
 * widget and hands it the table's set of saved leads. saveToHouseBook() checks the user's right
 * and that set, then opens the listing form filled from the row. Because the set is shared, a
 * detail opened later also knows what was saved.
 */
#include "microsite/leads/MicroWebsiteSaleOrRentWidget.h"
#include "widgets/controls/LiteralText.h"

#include "ui_MicroWebsiteSaleOrRentDetailWidget.h"
#include "ui_MicroWebsiteSaleOrRentWidget.h"

#include "microsite/MicroSiteKit.h"

#include "apphost/ListingForms.h"
#include "core/ApiPaths.h"
#include "core/FigureText.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/forms/NumberTexts.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"

#include <QPointer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Each "key" here must match a key that buildCellTexts() fills; a column without a match would
// show empty cells.
const char kEntrustColumns[] = R"([
{"id":1,"title":"编号","choose":true,"sort":false,"rate":2,"key":"key_bianHao"},
{"id":2,"title":"区域","choose":true,"sort":false,"rate":3,"key":"key_quyu"},
{"id":3,"title":"小区地址","choose":true,"sort":false,"rate":6,"key":"key_address"},
{"id":4,"title":"户型","choose":true,"sort":false,"rate":4,"key":"key_hutype"},
{"id":5,"title":"楼层","choose":true,"sort":false,"rate":4,"key":"key_floor"},
{"id":6,"title":"面积","choose":true,"sort":false,"rate":3,"key":"key_size"},
{"id":7,"title":"价格","choose":true,"sort":false,"rate":3,"key":"key_price"},
{"id":8,"title":"房屋类型","choose":true,"sort":false,"rate":4,"key":"key_housetype"},
{"id":9,"title":"发布时间","choose":true,"sort":false,"rate":6,"key":"key_publishtime"}])";

// The right saveToHouseBook() asks for; a manager passes without it.
constexpr int kNewListingRight = 7;

// A price or an area as typed, never rounded to six digits nor in exponent form.
// A figure the model kept as sent: empty where it could not be shown.
QString figure(const QString &text)
{
    // The placeholder keeps a gap visible: with no floor and 12 floors in all, the cell reads as
    // the placeholder followed by "/12", not as a bare "/12".
    return text.isEmpty() ? figuretext::cannotShowText() : text;
}

QString number(double value)
{
    return numbertexts::decimalText(value);
}

} // namespace

MicroWebsiteSaleOrRentWidget::MicroWebsiteSaleOrRentWidget(QWidget *parent)
    : SiteLeadTablePage(parent, OnForm())
    , ui(new Ui::MicroWebsiteSaleOrRentWidget)
{
    ui->setupUi(this);
    // Has to follow setupUi(), which creates the layout, table and pager passed here.
    useForm(ui->verticalLayout, ui->tableWidget, ui->pageWidget);
}

// Defined here and not in the header, because unique_ptr needs the complete Ui type to delete it,
// and the header only declares that type.
MicroWebsiteSaleOrRentWidget::~MicroWebsiteSaleOrRentWidget() = default;

QString MicroWebsiteSaleOrRentWidget::listPath() const
{
    return api::mtore_mzposts;
}

QList<QVariantMap> MicroWebsiteSaleOrRentWidget::columnItems() const
{
    return columnsOf(kEntrustColumns);
}

replyshape::NumberKeys MicroWebsiteSaleOrRentWidget::numberKeys() const
{
    // The keys whose values the model reads as an id or a figure; the other fields are texts.
    return {replyshape::recordKey(), QStringLiteral("floors"), QStringLiteral("allfloors"), QStringLiteral("price"),
            QStringLiteral("unitprice"), QStringLiteral("builtuparea")};
}

qint64 MicroWebsiteSaleOrRentWidget::takeReply(const QJsonValue &value)
{
    MicroWebSiteSaleOrRentList_Model model(value);
    m_rows = model.listData;
    // The texts are built once per reply, with the unit that fits the kind at that moment. If only
    // the kind changed, the old unit would stay until the next reply.
    for (auto &row : m_rows)
        row.cellTexts = buildCellTexts(row, kind());
    return model.total;
}

QVariantMap MicroWebsiteSaleOrRentWidget::buildCellTexts(const MicroWebSiteSaleOrRentList_Model::ListData &row,
                                                         int kind)
{
    // One arg() call with several texts fills the places in a single pass, so a "%1" typed by a
    // visitor is not replaced again. House "A", building 3, unit 2, room 501 gives "A3-2-501";
    // empty parts leave their dashes. A price of 80 reads "80万" for kind 0 and "80元/月" for any
    // other kind.
    return {
        {QStringLiteral("key_bianHao"), row.id.toString()},
        {QStringLiteral("key_quyu"), row.districtstr + row.areastr},
        {QStringLiteral("key_address"),
         QStringLiteral("%1%2-%3-%4").arg(row.housename, row.buildingNo, row.unitNo, row.roomNo)},
        {QStringLiteral("key_hutype"), row.hutype},
        {QStringLiteral("key_floor"), QStringLiteral("%1/%2").arg(figure(row.floors), figure(row.allfloors))},
        {QStringLiteral("key_size"), QStringLiteral("%1㎡").arg(number(row.builtuparea))},
        {QStringLiteral("key_price"), number(row.price) + (kind == 0 ? QStringLiteral("万") : QStringLiteral("元/月"))},
        {QStringLiteral("key_housetype"), row.housetype},
        {QStringLiteral("key_publishtime"), row.time},
    };
}

QString MicroWebsiteSaleOrRentWidget::cellText(int row, const QString &key) const
{
    return m_rows.at(row).cellTexts.value(key).toString();
}

void MicroWebsiteSaleOrRentWidget::rowClicked(int row)
{
    // A copy, so the detail does not depend on m_rows, which the next reply replaces.
    const MicroWebSiteSaleOrRentList_Model::ListData data = m_rows.at(row);
    CommonAddWidget *popup = microsite::openPopup(this, QSize(862, 592), QStringLiteral("详情"));
    auto *detail = new MicroWebsiteSaleOrRentDetailWidget(this);
    popup->insertContent(0, detail);
    popup->show();
    // The detail has no row yet, so this passes an invalid id along with the shared set;
    // setDetailData() then sets the id and leaves the set alone. The opposite order would work
    // too, as setTaken() passes on the id of the current row.
    detail->setTaken(m_taken);
    detail->setDetailData(kind() != 0 ? 1 : 0, data);
}

// ---------------------------------------------------------------------------

MicroWebsiteSaleOrRentDetailWidget::MicroWebsiteSaleOrRentDetailWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MicroWebsiteSaleOrRentDetailWidget)
{
    ui->setupUi(this);
    nameLabel = ui->nameLabel;
    adressLabel = ui->adressLabel;
    contactLabel = ui->contactLabel;
    remarkLabel = ui->remarkLabel;
    editPushButton = ui->editPushButton;
    photoShowWidget = ui->photoShowWidget;
    // The order matters: facts are assigned by index, and cell n of factText() and factShown() is
    // entry n - 1.
    contentLabels = {ui->contentLabel_1, ui->contentLabel_2, ui->contentLabel_3, ui->contentLabel_4,
                     ui->contentLabel_5, ui->contentLabel_6, ui->contentLabel_7, ui->contentLabel_8,
                     ui->contentLabel_9, ui->contentLabel_10};
    // What visitors typed is shown as text, never as markup.
    for (QLabel *label : {nameLabel, adressLabel, contactLabel})
        label->setTextFormat(Qt::PlainText);
    for (QWidget *panel : {ui->leftWidget, ui->rightWidget})
        panel->setAttribute(Qt::WA_StyledBackground);
    // A child of this detail, so it is destroyed together with it.
    m_takeOver = new LeadTakeOver(QStringLiteral("该委托已保存至房源本，请勿重复保存！"), this);
    connect(editPushButton, &QPushButton::clicked, this, &MicroWebsiteSaleOrRentDetailWidget::saveToHouseBook);
}

MicroWebsiteSaleOrRentDetailWidget::~MicroWebsiteSaleOrRentDetailWidget() = default;

void MicroWebsiteSaleOrRentDetailWidget::setTaken(LeadTakeOver::Taken taken)
{
    m_takeOver->setLead(m_row.id, std::move(taken));
}

void MicroWebsiteSaleOrRentDetailWidget::setDetailData(int kind, const MicroWebSiteSaleOrRentList_Model::ListData &row)
{
    m_kind = kind;
    m_row = row;
    // The null set means "keep the one held", so a set given earlier by setTaken() survives a
    // change of row.
    m_takeOver->setLead(row.id, nullptr);
    nameLabel->setText(row.housename);
    adressLabel->setText(QStringLiteral("地址：%1-%2-%3").arg(row.districtstr, row.areastr, row.address));
    contactLabel->setText(QStringLiteral("%1  %2").arg(row.name, row.phone));
    // A name or address longer than its place is cut there: whole in the tooltip.
    setLiteralToolTip(nameLabel, row.housename);
    setLiteralToolTip(adressLabel, adressLabel->text());
    remarkLabel->setPlainText(QStringLiteral("备注：%1").arg(row.remark));
    const QString floor = QStringLiteral("楼层：%1/%2层").arg(figure(row.floors), figure(row.allfloors));
    QStringList facts{QStringLiteral("类型：%1").arg(row.type), QStringLiteral("区域：%1").arg(row.districtstr + row.areastr)};
    // With the two facts above, a rent makes ten and fills every label; a sale has no way of
    // renting or paying and makes eight.
    if (kind == 1) {
        facts << QStringLiteral("租房方式：%1").arg(row.rentway) << QStringLiteral("支付方式：%1").arg(row.payway)
              << QStringLiteral("月租：%1元/月").arg(number(row.price)) << QStringLiteral("单价：%1元/平").arg(figure(row.unitprice))
              << QStringLiteral("房屋类型：%1").arg(row.housetype) << QStringLiteral("装修：%1").arg(row.renovation)
              << floor << QStringLiteral("户型：%1").arg(row.hutype);
    } else {
        facts << QStringLiteral("总价：%1万").arg(number(row.price)) << QStringLiteral("单价：%1元/平").arg(figure(row.unitprice))
              << QStringLiteral("房屋类型：%1").arg(row.housetype) << QStringLiteral("装修：%1").arg(row.renovation)
              << floor << QStringLiteral("户型：%1").arg(row.hutype);
    }
    // Labels past the end of facts are hidden and emptied, so a sale shown after a rent leaves
    // nothing of it in labels 9 and 10. value() returns an empty text for an index out of range.
    for (int i = 0; i < contentLabels.size(); ++i) {
        contentLabels.at(i)->setVisible(i < facts.size());
        contentLabels.at(i)->setOmitText(facts.value(i), QString());
    }
    QList<QVariantMap> photos;
    for (const QString &url : row.imgurl)
        photos << QVariantMap{{QStringLiteral("url"), url}};
    photoShowWidget->setPhotos(photos);
}

QString MicroWebsiteSaleOrRentDetailWidget::factText(int cell) const
{
    // value() gives null for a cell outside 1..10, which reads as an empty text.
    OmitLabel *label = contentLabels.value(cell - 1);
    return label ? label->fullText() : QString();
}

bool MicroWebsiteSaleOrRentDetailWidget::factShown(int cell) const
{
    OmitLabel *label = contentLabels.value(cell - 1);
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false while
    // the pop-up is not on screen.
    return label && !label->isHidden();
}

QString MicroWebsiteSaleOrRentDetailWidget::contactText() const
{
    return contactLabel->text();
}

QString MicroWebsiteSaleOrRentDetailWidget::addressText() const
{
    return adressLabel->text();
}

// The figures go in as the model holds them and not through figure(), so the form gets an empty
// text and never the placeholder meant for display.
QVariantMap MicroWebsiteSaleOrRentDetailWidget::toHouseMessageData(const MicroWebSiteSaleOrRentList_Model::ListData &row)
{
    // The single contact is passed as the text of a JSON array, not as a nested list.
    const QJsonArray contacts{QJsonObject{{"name", row.name}, {"level", QStringLiteral("先生")}, {"phone", row.phone}}};
    return {
        {QStringLiteral("name"), row.housename},
        {QStringLiteral("buildingNo"), row.buildingNo},
        {QStringLiteral("unitNo"), row.unitNo},
        {QStringLiteral("roomNo"), row.roomNo},
        {QStringLiteral("district"), row.districtstr},
        {QStringLiteral("area"), row.areastr},
        {QStringLiteral("address"), row.address},
        {QStringLiteral("floors"), row.floors},
        {QStringLiteral("allfloors"), row.allfloors},
        {QStringLiteral("hutype"), row.hutype},
        {QStringLiteral("price"), row.price},
        {QStringLiteral("unitprice"), row.unitprice},
        {QStringLiteral("builtuparea"), row.builtuparea},
        {QStringLiteral("renovation"), row.renovation},
        {QStringLiteral("housetype"), row.housetype},
        {QStringLiteral("remark"), row.remark},
        {QStringLiteral("toward"), row.toward},
        {QStringLiteral("payway"), row.payway},
        {QStringLiteral("rentway"), row.rentway},
        {QStringLiteral("contacts"), QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact))},
        {QStringLiteral("source"), QStringLiteral("网络")},
        {QStringLiteral("photo"), row.imgurl.join(QLatin1Char(','))},
    };
}

void MicroWebsiteSaleOrRentDetailWidget::saveToHouseBook()
{
    // An invalid id could not be recorded by saved(), so the guard against a second save would not
    // hold for it.
    if (!m_row.id.isValid())
        return;
    UserMessage_DataSqlTable user(this);
    if (!user.getAuthSelected(kNewListingRight) && !user.getUserMessage().userinfo.ismanager) {
        showTip(QStringLiteral("您当前职位不支持录入新房源权限！"));
        return;
    }
    // One entrust makes one listing: not a second form while one is open,
    // none once the listing was saved.
    if (!m_takeOver->mayOpen())
        return;
    ListingFormRequest request;
    request.rent = m_kind == 1;
    request.record = toHouseMessageData(m_row);
    // The form may report its save after this detail is gone, and m_takeOver with it. The QPointer
    // is null then, and the callback only shows the tip.
    QPointer<LeadTakeOver> takeOver = m_takeOver;
    // Until the returned form is destroyed, mayOpen() refuses another one. Closing it unsaved
    // allows a new try; a save marks the lead by its own id, so the new listing's id is ignored.
    m_takeOver->opened(openListingForm(this, request, [takeOver](RecordId) {
        if (takeOver)
            takeOver->saved();
        showTip(QStringLiteral("保存至房源本成功！"));
    }));
}
