/*
 * Shows one cloud record in detail and steps through a list of ids; the same class serves listings
 * and, with requests set, customers' wishes to buy or rent. setIdList or a paging button leads to
 * loadRow, whose reply dealHouseData stores in m_record and fillPage draws. m_record is the source
 * for the later actions: collecting, map, QR code and taking the record over into the house or
 * customer book. m_step ties replies to the record they were asked for, so a late answer does not
 * change another one.
 */
#include "CloudCollectHouseDetailWidget.h"
#include "core/JsonFields.h"
#include "market/MarketTables.h"
#include "ui_CloudCollectCustomerDetailWidget.h"
#include "ui_CloudCollectHouseDetailWidget.h"

#include "CloudRules.h"
#include "market/housecircle/HouseCircleRules.h"

#include "market/MarketMap.h"
#include "apphost/AppFlags.h"
#include "apphost/CustomerOpeners.h"
#include "apphost/ListingForms.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QIcon>
#include <QJsonObject>
#include <QPointer>

namespace {

// Kind 2 is the sale side (selling or wanting to buy); every other value is taken as the rent
// side, here and in the page's texts.
QString detailPath(bool requests, int kind)
{
    if (requests)
        return kind == 2 ? api::app_wantbuydetails : api::app_wantrentdetails;
    return kind == 2 ? api::app_selldetails : api::app_rentdetails;
}

// Outside text inside a span of the label's rich text.
QString span(const QString &style, const QString &text)
{
    // Both markers are filled in one call, so a "%1" or "%2" inside the outside text is left
    // alone; escaping turns "<b>" into visible characters.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
}

} // namespace

// One of the two generated forms is built, never both. The plain pointers are a common view of its
// widgets, so that the page's code need not ask which form it has. They own nothing: the widgets
// are children of the page.
struct CloudCollectHouseDetailWidget::Form
{
    std::unique_ptr<Ui::CloudCollectHouseDetailWidget> house;
    std::unique_ptr<Ui::CloudCollectCustomerDetailWidget> customer;
    QLabel *nameLabel = nullptr;
    QPushButton *collectButton = nullptr;
    QPushButton *editPushButton = nullptr;
    QLabel *adressLabel = nullptr;
    QPushButton *mapButton = nullptr;
    QLabel *contentLabel_1 = nullptr;
    OmitLabel *contentLabel_2 = nullptr;
    QLabel *contentLabel_3 = nullptr;
    OmitLabel *contentLabel_4 = nullptr;
    OmitLabel *contentLabel_5 = nullptr;
    OmitLabel *contentLabel_6 = nullptr;
    OmitLabel *contentLabel_7 = nullptr;
    OmitLabel *contentLabel_8 = nullptr;
    OmitLabel *contentLabel_9 = nullptr;
    OmitLabel *contentLabel_10 = nullptr;
    OmitLabel *contentLabel_11 = nullptr;
    OmitLabel *contentLabel_12 = nullptr;
    QLabel *contactLabel = nullptr;
    QPushButton *pushButton_qrcode = nullptr;
    QLabel *remarkLabel = nullptr;
    QPushButton *lastPushButton = nullptr;
    QPushButton *nextPushButton = nullptr;
    // Only the listing's form has the photo strip.
    CityHouseDetailPhotosWidget *photoShowWidget = nullptr;

    // A template, since the generated classes share no base. A widget name missing from either
    // form fails to compile; a new shared widget needs a field, a line here and the same name in
    // both forms.
    template <class UiForm> void bind(UiForm *form)
    {
        nameLabel = form->nameLabel;
        collectButton = form->collectButton;
        editPushButton = form->editPushButton;
        adressLabel = form->adressLabel;
        mapButton = form->mapButton;
        contentLabel_1 = form->contentLabel_1;
        contentLabel_2 = form->contentLabel_2;
        contentLabel_3 = form->contentLabel_3;
        contentLabel_4 = form->contentLabel_4;
        contentLabel_5 = form->contentLabel_5;
        contentLabel_6 = form->contentLabel_6;
        contentLabel_7 = form->contentLabel_7;
        contentLabel_8 = form->contentLabel_8;
        contentLabel_9 = form->contentLabel_9;
        contentLabel_10 = form->contentLabel_10;
        contentLabel_11 = form->contentLabel_11;
        contentLabel_12 = form->contentLabel_12;
        contactLabel = form->contactLabel;
        pushButton_qrcode = form->pushButton_qrcode;
        remarkLabel = form->remarkLabel;
        lastPushButton = form->lastPushButton;
        nextPushButton = form->nextPushButton;
    }
};

CloudCollectHouseDetailWidget::CloudCollectHouseDetailWidget(QWidget *parent)
    : CloudCollectHouseDetailWidget(false, parent)
{
}

// The form is chosen once, for the page's lifetime. setupUi must run before bind, as it is what
// creates the widgets; the code after the branch uses the common pointers.
CloudCollectHouseDetailWidget::CloudCollectHouseDetailWidget(bool requests, QWidget *parent)
    : QWidget(parent)
    , ui(new Form)
    , m_requests(requests)
{
    if (requests) {
        ui->customer.reset(new Ui::CloudCollectCustomerDetailWidget);
        ui->customer->setupUi(this);
        ui->bind(ui->customer.get());
    } else {
        ui->house.reset(new Ui::CloudCollectHouseDetailWidget);
        ui->house->setupUi(this);
        ui->bind(ui->house.get());
        ui->photoShowWidget = ui->house->photoShowWidget;
    }
    // Stays hidden until dealHouseData finds an address for the code.
    ui->pushButton_qrcode->hide();
    // The outside site's texts are shown as they are, never as markup.
    for (QLabel *label : {ui->nameLabel, ui->adressLabel, ui->contactLabel, ui->remarkLabel})
        label->setTextFormat(Qt::PlainText);
    // The grid's captions stand until the first record fills them; cut to
    // the label's width like the values that replace them.
    for (OmitLabel *label : findChildren<OmitLabel *>())
        label->setOmitText(label->text(), QString());
    // The category and publisher lines are drawn as rich text around the
    // escaped outside values.
    ui->contentLabel_1->setTextFormat(Qt::RichText);
    ui->contentLabel_3->setTextFormat(Qt::RichText);
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &CloudCollectHouseDetailWidget::dealHouseData);
    warnOnFailure(m_request);
    connect(ui->pushButton_qrcode, &QPushButton::clicked, this, &CloudCollectHouseDetailWidget::showQrcode);
    connect(ui->collectButton, &QPushButton::clicked, this, &CloudCollectHouseDetailWidget::collocteHouse);
    connect(ui->lastPushButton, &QPushButton::clicked, this, &CloudCollectHouseDetailWidget::lastPage);
    connect(ui->nextPushButton, &QPushButton::clicked, this, &CloudCollectHouseDetailWidget::nextPage);
    connect(ui->editPushButton, &QPushButton::clicked, this, &CloudCollectHouseDetailWidget::houseEdit);
    connect(ui->mapButton, &QPushButton::clicked, this, &CloudCollectHouseDetailWidget::houseMapShow);
}

CloudCollectHouseDetailWidget::~CloudCollectHouseDetailWidget() = default;

void CloudCollectHouseDetailWidget::setIdList(int kind, int row, const RecordIds &ids)
{
    // The kind and the ids are set first because loadRow takes the request path and the id from
    // them.
    m_kind = kind;
    m_ids = ids;
    loadRow(row);
}

void CloudCollectHouseDetailWidget::loadRow(int row)
{
    // A row such as -1, or any row of an empty list, sends nothing and leaves the page as it is.
    if (row < 0 || row >= m_ids.size())
        return;
    // The row moves when its reply is accepted: a failed step leaves the
    // paging and the list's choice on the listing shown.
    m_step.ask(row, m_ids.at(row));
    // Only the newest row's reply is drawn: a slow earlier one is dropped.
    auto *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(m_request, &LatestRequest::finished, busy, &QProgressIndicator::stopAnimation, Qt::UniqueConnection);
    // The path depends on the page type and kind; the id comes from m_step, so what is sent is the
    // very id noted by ask.
    m_request->post(detailPath(m_requests, m_kind), FormBody().add(QStringLiteral("id"), m_step.askedId()).toUtf8());
}

void CloudCollectHouseDetailWidget::lastPage()
{
    if (m_step.row() <= 0) {
        showWarning(QStringLiteral("已经是当前页的最上一条房源了！"));
        return;
    }
    loadRow(m_step.row() - 1);
}

void CloudCollectHouseDetailWidget::nextPage()
{
    // With ten ids the last row is 9: 9 + 1 >= 10 warns and nothing is asked for.
    if (m_step.row() + 1 >= m_ids.size()) {
        showWarning(QStringLiteral("当前页已经是最后一条！"));
        return;
    }
    loadRow(m_step.row() + 1);
}

void CloudCollectHouseDetailWidget::dealHouseData(const QJsonValue &data)
{
    // A reply that is refused here leaves m_record and the row untouched; the page is then drawn
    // again from the old record.
    if (market::takesMarketRecord(data, {QStringLiteral("imgs")})) {
        QVariantMap record = jsonfields::record(data).toVariantMap();
        for (const char *key : {"address", "remark"})
            record.insert(QLatin1String(key), jsonfields::text(record.value(QLatin1String(key))).remove(QStringLiteral("&nbsp;")));
        QStringList images;
        // Empty addresses are dropped here, so the photo names in fillPage run without gaps: "a",
        // "", "b" become photos 1 and 2.
        for (const QVariant &image : jsonfields::list(record.value(QStringLiteral("imgs")))) {
            if (!jsonfields::text(image).isEmpty())
                images << jsonfields::text(image);
        }
        record.insert(QStringLiteral("imgs"), images);
        // Stored before the row is accepted and rowChange goes out, so a listener that asks for
        // the record gets the new one.
        m_record = record;
        m_step.accept();
        emit rowChange(m_step.row());
    }
    ui->pushButton_qrcode->setVisible(!jsonfields::text(m_record.value(QStringLiteral("qrcode"))).isEmpty());
    fillPage();
}

// Draws the whole page from m_record. The labels are reused from record to record, so each one is
// set even when its value is empty; a skipped one would go on showing the previous record.
void CloudCollectHouseDetailWidget::fillPage()
{
    auto text = [this](const char *key) { return jsonfields::text(m_record.value(QLatin1String(key))); };
    showCollectState();
    // A valid bookid means the record has already been taken over, so the button is switched off.
    // Style, text and enabled state are set in both branches because the previous record may have
    // left the other one.
    if (RecordId::of(m_record.value(QStringLiteral("bookid"))).isValid()) {
        ui->editPushButton->setStyleSheet(QStringLiteral("color: rgb(100, 100, 100);font: 14px \"微软雅黑\";"));
        ui->editPushButton->setText(QStringLiteral("已添加"));
        ui->editPushButton->setEnabled(false);
    } else {
        ui->editPushButton->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);font: 14px \"微软雅黑\";"));
        ui->editPushButton->setText(QStringLiteral("一键保存"));
        ui->editPushButton->setEnabled(true);
    }
    ui->nameLabel->setText(text("name"));
    ui->adressLabel->setText(m_requests ? QStringLiteral("地址：%1").arg(text("address"))
                                        : QStringLiteral("地址：%1 %2").arg(text("address"), text("village")));
    ui->contentLabel_1->setText(QStringLiteral("<p>") + span(QStringLiteral(" font-size:13px;"), QStringLiteral("类别："))
                                + span(QStringLiteral(" font-size:13px; color:#0c91eb;"),
                                       m_requests ? (m_kind == 2 ? QStringLiteral("求售") : QStringLiteral("求租"))
                                                  : (m_kind == 2 ? QStringLiteral("出售") : QStringLiteral("出租")))
                                + QStringLiteral("</p>"));
    ui->contentLabel_2->setOmitText(QStringLiteral("编号：%1").arg(RecordId::of(m_record.value(QStringLiteral("id"))).toString()),
                                    QString());
    ui->contentLabel_3->setText(span(QStringLiteral(" font-size:13px;"), QStringLiteral("发布人："))
                                + span(QStringLiteral(" font-size:13px; color:#0c91eb;"), text("source"))
                                + span(QStringLiteral(" font-size:13px;"), QStringLiteral("提供")));
    const QString notImported = QStringLiteral("未导入");
    const QList<QPair<OmitLabel *, QString>> cells{
        {ui->contentLabel_4, QStringLiteral("区域：%1").arg(text("district"))},
        {ui->contentLabel_5, QStringLiteral("类型：%1").arg(text("types"))},
        {ui->contentLabel_6, QStringLiteral("户型：%1").arg(text("housetype"))},
        {ui->contentLabel_7, QStringLiteral("楼层：%1").arg(text("floors"))},
        {ui->contentLabel_8, QStringLiteral("面积：%1").arg(text("builtuparea"))},
        {ui->contentLabel_9, QStringLiteral("装修：%1").arg(text("decorated"))},
        {ui->contentLabel_10, (m_kind == 2 ? QStringLiteral("总价：%1") : QStringLiteral("月租：%1")).arg(text("price"))},
        {ui->contentLabel_11, QStringLiteral("导入时间：%1").arg(text("authortime").isEmpty() ? notImported : text("authortime"))},
        {ui->contentLabel_12, QStringLiteral("操作人：%1").arg(text("authorname").isEmpty() ? notImported : text("authorname"))},
    };
    for (const auto &cell : cells) {
        // These cells carry outside text, which a label left to detect the format itself could
        // take for markup.
        cell.first->setTextFormat(Qt::PlainText);
        cell.first->setOmitText(cell.second, QString());
    }
    ui->contactLabel->setText(QStringLiteral("%1  %2").arg(text("contact"), text("tel")));
    ui->remarkLabel->setText(QStringLiteral("备注：%1").arg(text("remark")));
    QList<QVariantMap> photos;
    const QStringList images = jsonfields::texts(m_record.value(QStringLiteral("imgs")));
    for (int i = 0; i < images.size(); ++i)
        photos << QVariantMap{{QStringLiteral("url"), images.at(i)}, {QStringLiteral("name"), QString::number(i + 1)}};
    // Null in the request form, which has no strip. An empty list is passed on as well, so that
    // earlier photos do not stay.
    if (ui->photoShowWidget)
        ui->photoShowWidget->setPhotos(photos);
}

// Separate from fillPage so that a collect answer redraws the button alone. The button names the
// action, not the state: a collected record offers to cancel.
void CloudCollectHouseDetailWidget::showCollectState()
{
    if (jsonfields::flag(m_record.value(QStringLiteral("collection")))) {
        ui->collectButton->setIcon(QIcon(QStringLiteral("://res/shoucang.png")));
        ui->collectButton->setText(QStringLiteral("取消收藏"));
    } else {
        ui->collectButton->setIcon(QIcon(QStringLiteral("://res/yc1.png")));
        ui->collectButton->setText(QStringLiteral("收藏"));
    }
}

void CloudCollectHouseDetailWidget::collocteHouse()
{
    const RecordId id = RecordId::of(m_record.value(QStringLiteral("id")));
    // Before the first record arrives there is no id, and nothing is sent.
    if (!id.isValid())
        return;
    // Requests use numbers two above the listings: kind 2 gives 2 for a listing and 4 for a
    // request before recordType maps it.
    auto *request = FormSender(this, &m_collecting)
                        .coverOn(nullptr)
                        .post(api::app_collection, FormBody()
                                                       .add(QStringLiteral("id"), id)
                                                       .add(QStringLiteral("type"), cloud::recordType(m_kind + (m_requests ? 2 : 0)))
                                                       .toUtf8());
    if (!request)
        return;
    // Taken now and not in the handler, where a step made meanwhile would already have changed it.
    const auto sent = m_step.sent();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id, sent] {
        // Sent out whichever record is on the page by now, because the change holds for the id it
        // was asked for.
        emit collectionChanged(id);
        // The answer belongs to the record it was sent for; a record of it
        // that came in again meanwhile (a step away and back) may already
        // hold the new state: it is asked for again.
        m_step.answer(
            sent,
            [this] {
                // The reply's content is not read: success means the state was switched, so the
                // local flag is flipped.
                m_record.insert(QStringLiteral("collection"), !jsonfields::flag(m_record.value(QStringLiteral("collection"))));
                showCollectState();
            },
            [this] { loadRow(m_step.row()); });
    });
}

void CloudCollectHouseDetailWidget::showQrcode()
{
    const QString address = jsonfields::text(m_record.value(QStringLiteral("qrcode")));
    if (address.isEmpty())
        return;
    PhotoShowWidget::showPhotos(QStringList{address}, 0);
}

void CloudCollectHouseDetailWidget::houseMapShow()
{
    if (!RecordId::of(m_record.value(QStringLiteral("id"))).isValid())
        return;
    auto text = [this](const char *key) { return jsonfields::text(m_record.value(QLatin1String(key))); };
    const QString place = text("district") + text("address") + text("village");
    m_mapUrl = market::placeMapUrl(place);
    market::openMapWindow(place, m_mapUrl);
}

// The customer page has a takeOver of its own, which opens the customer entry form instead of the
// listing form.
void CloudCollectHouseDetailWidget::houseEdit()
{
    takeOver();
}

void CloudCollectHouseDetailWidget::takeOver()
{
    const RecordId id = RecordId::of(m_record.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    // Already in the house book: show that listing instead of a second copy.
    const RecordId bookId = RecordId::of(m_record.value(QStringLiteral("bookid")));
    if (bookId.isValid()) {
        openHouseDetailById(this, bookId);
        return;
    }
    UserMessage_DataSqlTable users;
    // A manager passes without right 7; everyone else needs it. The check comes after the bookid
    // test, so showing an existing listing does not depend on it here.
    if (!users.getAuthSelected(7) && !isManager) {
        showWarning(QStringLiteral("您当前职位不支持录入新房源权限！"));
        return;
    }
    ListingFormRequest request;
    request.rent = m_kind != 2;
    request.record = cloud::houseRecord(m_record);
    // No offset of 2 here as in collocteHouse: this path handles listings, not requests.
    request.sourceModule = cloud::recordType(m_kind);
    request.sourceId = id;
    request.title = request.rent ? QStringLiteral("出租房源编辑") : QStringLiteral("出售房源编辑");
    const QString done = request.rent ? QStringLiteral("出租房源编辑成功") : QStringLiteral("出售房源编辑成功");
    // The form's callback may come after the page is closed; the weak pointer makes it do nothing
    // then.
    QPointer<CloudCollectHouseDetailWidget> self(this);
    openListingForm(this, request, [self, done](RecordId) {
        if (self)
            emit self->editHouseSuccess(done);
    });
}

// Passing true selects the customer form and the request paths in the base class.
CloudCollectCustomerDetailWidget::CloudCollectCustomerDetailWidget(QWidget *parent)
    : CloudCollectHouseDetailWidget(true, parent)
{
}

// Turns a request into the fields of the customer form. Units are struck out, not converted:
// "100-120平方米" leaves "100-120", which becomes mianji 100 and tmianji 120; "2000元/月" leaves a
// price of 2000 and no tprice.
QVariantMap CloudCollectCustomerDetailWidget::customerRecord(const QVariantMap &request)
{
    auto text = [&request](const char *key) { return jsonfields::text(request.value(QLatin1String(key))); };
    QString area = text("builtuparea");
    for (const char *unit : {"平", "方", "米", " ", "㎡", "m²"})
        area.remove(QString::fromUtf8(unit));
    QString price = text("price");
    for (const char *unit : {"万", "元", "/", " ", "月"})
        price.remove(QString::fromUtf8(unit));
    // The server writes 0 for a request that names no floor; the customer
    // then wants none rather than the ground floor.
    QString floor = text("floor").trimmed();
    // Compared as a whole, so "10" stays; trimming lets " 0 " match too.
    if (floor == QLatin1String("0"))
        floor.clear();
    QVariantMap demand{{QStringLiteral("needarea"), text("district")}, {QStringLiteral("floor"), floor}};
    // A range ("100-120") fills the form's two bounds.
    auto range = [&demand](const QString &value, const QString &from, const QString &to) {
        // A dash at the start is no range: "-120" goes into the lower bound unchanged. The first
        // dash splits the text, and without one the upper bound's key is left out.
        const int dash = value.indexOf(QLatin1Char('-'));
        demand.insert(from, dash > 0 ? value.left(dash) : value);
        if (dash > 0)
            demand.insert(to, value.mid(dash + 1));
    };
    range(area, QStringLiteral("mianji"), QStringLiteral("tmianji"));
    range(price, QStringLiteral("price"), QStringLiteral("tprice"));
    return QVariantMap{{QStringLiteral("sex"), QStringLiteral("男")},
                       {QStringLiteral("name"), text("contact")},
                       {QStringLiteral("phone"), text("tel")},
                       {QStringLiteral("demand"), demand},
                       {QStringLiteral("source"), QStringLiteral("网络")},
                       {QStringLiteral("remark"), text("remark")}};
}

void CloudCollectCustomerDetailWidget::takeOver()
{
    const QVariantMap request = record();
    const RecordId id = RecordId::of(request.value(QStringLiteral("id")));
    // A record already taken over ends here without a message; fillPage has disabled the button
    // for it anyway.
    if (!id.isValid() || RecordId::of(request.value(QStringLiteral("bookid"))).isValid())
        return;
    UserMessage_DataSqlTable users;
    if (!users.getAuthSelected(16) && !isManager) {
        showTip(QStringLiteral("您当前职位不支持录入新客源权限！"));
        return;
    }
    const CustomerOpeners &openers = customerOpeners();
    // The form is reached through a set of openers; where none is set for it, nothing is opened.
    if (!openers.entryForm)
        return;
    const bool rent = kind() != 2;
    const QString done = rent ? QStringLiteral("编辑出租客户成功") : QStringLiteral("编辑出售客户成功");
    QPointer<CloudCollectCustomerDetailWidget> self(this);
    const QString title = rent ? QStringLiteral("添加出租客户") : QStringLiteral("添加出售客户");
    openers.entryForm(this, title, QSize(805, 640), rent ? 1 : 0, customerRecord(request), false, rent ? 6 : 5, id,
                      [self, done] {
        // The page may be gone by the time the form is done; nothing is signalled then.
        if (self)
            emit self->editHouseCustomerSuccess(done);
    });
}
