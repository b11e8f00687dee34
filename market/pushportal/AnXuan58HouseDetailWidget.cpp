/*
 * Shows one portal listing and runs the actions on it. A load starts in loadHouseIds or
 * downloadDetailData, which note the wanted row in step; requestDetail sends the request, and
 * dealDetailData checks the reply, accepts the step, fills detailData and calls showDetail. The
 * claim, the deal, the edit and the house-book link work on detailData, so they concern the record
 * on screen and not one still being asked for. After a successful claim, deal or edit the listing
 * is loaded again, and the buttons take their new state from that reply.
 */
#include "AnXuan58HouseDetailWidget.h"
#include "ui_AnXuan58HouseDetailWidget.h"

#include "Add58SaleAnXuanHouseWidget.h"
#include "AnxuanChengJiaoAddWidget.h"
#include "PortalPopup.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "market/MarketTables.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/tags/TagChipRow.h"
#include "widgets/web/MyWeb.h"

#include <QUrl>

namespace {

// The claim and deal buttons wear the blue style while the action is still open, and the grey one
// once it is done and the button is disabled.
const QString kOpenStyle = QStringLiteral("color: rgb(12, 145, 235);font: 14px \"微软雅黑\";");
const QString kDoneStyle = QStringLiteral("color: rgb(121, 121, 121);font: 14px \"微软雅黑\";");

} // namespace

AnXuan58HouseDetailWidget::AnXuan58HouseDetailWidget(int listKind, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AnXuan58HouseDetailWidget)
    , kind(listKind)
{
    ui->setupUi(this);
    // The title takes the width its buttons leave and wraps to two lines
    // there, which hold a title of the form's length (30 characters); a
    // longer one ends in "…". The row keeps that height from record to record.
    ui->label_title->setWrapsToHeight(true);
    // The style sheet's font has to be in force before heightOfLines measures; otherwise the fixed
    // height of the row could be worked out from another font.
    ui->label_title->ensurePolished();
    ui->widget_4->setFixedHeight(ui->label_title->heightOfLines(2));
    // These stay hidden until showDetail knows the user's role and the record's links.
    ui->pushButton_chenjiao->hide();
    ui->pushButton_edit->hide();
    ui->label_url->hide();
    // Two columns of equal width under the title.
    ui->gridLayout->setColumnStretch(0, 1);
    ui->gridLayout->setColumnStretch(1, 1);
    // This label holds a caption alone: its value appears on pushButton_houseBook beside it. That
    // is why the loop in showDetail starts at contentLabel_2.
    ui->contentLabel_1->setFixedWidth(80);
    ui->contentLabel_1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ui->contentLabel_1->setOmitText(QStringLiteral("房源本编号："), QString());
    connect(ui->pushButton_edit, &QPushButton::clicked, this, &AnXuan58HouseDetailWidget::editClick);
    connect(ui->pushButton_renLing, &QPushButton::clicked, this, &AnXuan58HouseDetailWidget::renLingClick);
    connect(ui->pushButton_chenjiao, &QPushButton::clicked, this, &AnXuan58HouseDetailWidget::chengjiaoClick);
    connect(ui->pushButton_houseBook, &QPushButton::clicked, this, &AnXuan58HouseDetailWidget::houseDetail);
    connect(ui->label_url, &QLabel::linkActivated, this, &AnXuan58HouseDetailWidget::urlClick);
    connect(ui->lastPushButton, &QPushButton::clicked, this, &AnXuan58HouseDetailWidget::lastPage);
    connect(ui->nextPushButton, &QPushButton::clicked, this, &AnXuan58HouseDetailWidget::nextPage);
    childWidgetSwitch();
    setCurrentPage(1);
}

AnXuan58HouseDetailWidget::~AnXuan58HouseDetailWidget() = default;

// The constructor calls this once. A second call would connect the lambdas again and run
// setCurrentPage twice for each click.
void AnXuan58HouseDetailWidget::childWidgetSwitch()
{
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

// Both tabs are reset before one is marked, so an index other than 1 or 2 leaves neither marked
// and the page unchanged.
void AnXuan58HouseDetailWidget::setCurrentPage(int chooseIndex)
{
    ui->btn_1->setStyleSheet(market::tabStyle(false, 13));
    ui->btn_2->setStyleSheet(market::tabStyle(false, 13));
    if (chooseIndex == 1) {
        ui->btn_1->setStyleSheet(market::tabStyle(true, 13));
        ui->stackedWidget->setCurrentWidget(ui->page_msg);
    } else if (chooseIndex == 2) {
        ui->btn_2->setStyleSheet(market::tabStyle(true, 13));
        ui->stackedWidget->setCurrentWidget(ui->page_pic);
    }
}

void AnXuan58HouseDetailWidget::loadHouseIds(int row, QStringList ids)
{
    // ids arrives by value, which lets lastPage and nextPage pass idList itself. A row outside the
    // list sends no request.
    idList = ids;
    if (row < 0 || row >= idList.size())
        return;
    // The row and id move when the listing's reply is accepted: after a
    // failed step the claim, the deal and the reloads keep to the one shown.
    step.ask(row, idList.at(row));
    requestDetail();
}

void AnXuan58HouseDetailWidget::lastPage()
{
    // The step counts from the row shown, not from the row asked for: two quick clicks on row 4
    // both ask for row 3.
    if (step.row() <= 0) {
        showWarning(QStringLiteral("已经是当前页的最上一条房源了！"));
        return;
    }
    loadHouseIds(step.row() - 1, idList);
}

void AnXuan58HouseDetailWidget::nextPage()
{
    // With 20 ids the last row is 19, and 19 >= 19 stops there. An empty list makes the limit -1,
    // so row 0 stops as well.
    if (step.row() >= idList.size() - 1) {
        showWarning(QStringLiteral("当前页已经是最后一条！"));
        return;
    }
    loadHouseIds(step.row() + 1, idList);
}

void AnXuan58HouseDetailWidget::downloadDetailData()
{
    // requestDetail reads the asked id, which a failed step may have left on a neighbouring row.
    // Asking for the shown row and id first makes this a true reload.
    step.ask(step.row(), step.id());
    requestDetail();
}

void AnXuan58HouseDetailWidget::requestDetail()
{
    const QString currentId = step.askedId();
    auto *request = new NetRequestObjecet(this);
    QMap<QString, QString> fields;
    // The kind decides which key the ids in idList are: kind 0 sends them as "id", kind 1 as
    // "bianhao". The caller must pass ids that match the kind, and another kind sends no key at
    // all.
    if (kind == 0)
        fields.insert(QStringLiteral("id"), currentId);
    else if (kind == 1)
        fields.insert(QStringLiteral("bianhao"), currentId);
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
    // deleteLater, because the request is still emitting when this slot runs; it is destroyed once
    // control is back in the event loop.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AnXuan58HouseDetailWidget::dealDetailData);
    request->downloadForm(api::anxuan_companyhousedetail, fields, true);
}

void AnXuan58HouseDetailWidget::dealDetailData(const QJsonValue &value)
{
    // A reply of the wrong shape keeps what is shown.
    // The listing names its record: one of no id would be saved as a new
    // listing in place of an edit.
    static const replyshape::NumberKeys numbers{replyshape::recordKey(), "dmhouseid", "xiaoquId", "shi", "ting", "wei", "zonglouceng",
                                     "suozailouceng", "mianji", "taoneimianji", "jianzhuniandai", "jiage", "price",
                                     "shoufu", "yongjin", "balcony", "kitchen", "households"};
    // Everything that changes state comes after this check. If row 5 is asked for from row 4 and
    // its reply is refused, row() and detailData both stay on row 4, and "next" asks for row 5
    // again.
    if (!replyshape::isRecord(value, numbers)
        || !replyshape::hasParts(value, {"pic", "renlingdata", "renlingview"}, market::kMostParts)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    step.accept();
    detailData = AnXuan58HouseDetail_Model::fromJson(value);
    showDetail();
}

void AnXuan58HouseDetailWidget::urlClick(const QString &url)
{
    // Only web pages: a link of another scheme (a local file, a program)
    // is not opened.
    if (!pushportal::isWebLink(url)) {
        showWarning(QStringLiteral("该链接无法打开"));
        return;
    }
    MyWeb::openExternally(QUrl(url));
}

void AnXuan58HouseDetailWidget::showDetail()
{
    const AnXuan58HouseDetail_Model::DetailData &d = detailData;
    // The widget is reused from record to record, so text, enabled state and style are set for
    // both cases; a value left out would carry over from the listing before.
    ui->pushButton_renLing->setText(d.renling ? QStringLiteral("已认领") : QStringLiteral("认领"));
    ui->pushButton_renLing->setEnabled(!d.renling);
    ui->pushButton_renLing->setStyleSheet(d.renling ? kDoneStyle : kOpenStyle);
    ui->pushButton_chenjiao->setText(d.chengjiao ? QStringLiteral("已成交") : QStringLiteral("成交"));
    ui->pushButton_chenjiao->setEnabled(!d.chengjiao);
    ui->pushButton_chenjiao->setStyleSheet(d.chengjiao ? kDoneStyle : kOpenStyle);
    // The role is read again at each display. For a closed deal a manager still sees the deal
    // button, disabled, while the edit button goes away.
    const bool manager = pushportal::storedUserIsManager();
    ui->pushButton_chenjiao->setVisible(manager);
    ui->pushButton_edit->setVisible(manager && !d.chengjiao);

    ui->label_title->setOmitText(d.title);
    // One arg() call with all the values fills the markers in a single pass, so a "%1" inside an
    // estate name is not taken for a marker, as it could be in a chain of calls.
    ui->label_xiaoQu->setText(replyshape::shown(QStringLiteral("小区名：%1%2%3%4%5%6室")
                                                    .arg(d.xiaoqu, d.loudong, d.loudongdanwei, d.danyuan,
                                                         d.danyuandanwei, d.menpaihao)));
    ui->label_address->setText(replyshape::shown(QStringLiteral("地址：%1-%2").arg(d.quyu, d.dizhi)));
    if (d.renlingview.isEmpty()) {
        ui->label_url->hide();
    } else {
        QString links;
        for (const AnXuan58HouseDetail_Model::RenLingViewItem &link : d.renlingview) {
            // Names and addresses are the server's: escaped in the markup.
            links += QStringLiteral("<span style=\" font-size:14px;\">%1:</span><a href=\"%2\"><span style=\" "
                                    "font-size:14px; text-decoration: underline; color:#0000ff;\">快速导航</span></a>")
                         .arg(replyshape::shown(link.name).toHtmlEscaped(), link.url.toHtmlEscaped());
        }
        // links goes in by the last arg() call. Its addresses may hold escapes such as %20, which
        // a further arg() would read as a marker.
        ui->label_url->setText(QStringLiteral("<html><head/><body><p>%1</p></body></html>").arg(links));
        ui->label_url->show();
    }
    ui->label_fangyuanxiangqing->setText(replyshape::shown(d.fangyuanxiangqing));
    ui->label_yezhuxintai->setText(replyshape::shown(d.yezhuxintai));
    ui->label_fuwujieshao->setText(replyshape::shown(d.fuwujieshao));
    ui->pushButton_houseBook->setText(d.dmhouseid.toString());

    const QStringList lines = pushportal::detailLines(d);
    for (int i = 2; i <= 28; ++i) {
        auto *label = findChild<OmitLabel *>(QStringLiteral("contentLabel_%1").arg(i));
        if (!label)
            continue;
        label->setTextFormat(Qt::PlainText);
        if (i - 2 < lines.size()) {
            label->setOmitText(replyshape::shown(lines.at(i - 2)), QString());
            label->show();
        } else {
            label->hide();
        }
    }
    // 35 pixels for each pair of lines, an odd one counting as a pair: 5 lines give 3 * 35 = 105.
    ui->widget_content->setMinimumHeight(35 * ((lines.size() + 1) / 2));
    showHouseTag(pushportal::tagWords(d.fangyuantag).join(QLatin1Char(',')));
    loadPhoto(d.pic);
}

void AnXuan58HouseDetailWidget::showHouseTag(const QString &tags)
{
    // The chip row is made on first use and kept; later records just replace its tags.
    if (!tagChips)
        tagChips = new TagChipRow(ui->gridLayout_tag, ui->widget_tag, this);
    const QStringList words = tags.split(QLatin1Char(','), Qt::SkipEmptyParts);
    tagChips->setTags(words);
    // Five tags count as a row of 25 pixels, rounded up, plus 5: 6 tags give 2 rows and 55 pixels,
    // no tags give 5.
    ui->widget_tag->setMaximumHeight(25 * ((words.size() + 4) / 5) + 5);
}

void AnXuan58HouseDetailWidget::loadPhoto(const QList<AnXuan58HouseDetail_Model::PhotosItem> &list)
{
    // The old widgets leave the layout at once because deleteLater destroys them later, and the
    // new photos take the same cells. The list is then cleared so that it keeps no pointers to
    // them.
    for (QWidget *w : photoWidgets) {
        ui->gridLayout_photo->removeWidget(w);
        w->deleteLater();
    }
    photoWidgets.clear();
    // The addresses are gathered before any label is made, because each click handler copies the
    // whole list to open the viewer at its own photo.
    QStringList urls;
    for (const auto &p : list)
        urls << p.url;
    for (int i = 0; i < list.size(); ++i) {
        auto *label = new ImageShowLabel(ui->widget_photo);
        label->setMinimumHeight(90);
        label->setKeepsAspect(true);
        // Two photos to a row: index 3 lands in row 1, column 1.
        ui->gridLayout_photo->addWidget(label, i / 2, i % 2);
        photoWidgets << label;
        label->setBackgroundImage(list.at(i).url, true, 0);
        connect(label, &ImageShowLabel::clickLabel, this, [urls, i] { PhotoShowWidget::showPhotos(urls, i); });
    }
    // A lone photo gets an empty neighbour in column 1. The filler joins photoWidgets so that the
    // next load removes it too.
    if (list.size() == 1) {
        auto *filler = new QWidget(ui->widget_photo);
        ui->gridLayout_photo->addWidget(filler, 0, 1);
        photoWidgets << filler;
    }
}

void AnXuan58HouseDetailWidget::houseDetail()
{
    if (detailData.dmhouseid.isValid())
        openHouseDetail(this, {detailData.dmhouseid}, 0, 1, 1);
}

void AnXuan58HouseDetailWidget::editClick()
{
    // The button's visibility dates from the last showDetail, so the role is checked again at the
    // click.
    if (!pushportal::storedUserIsManager())
        return;
    auto *form = new Add58SaleAnXuanHouseWidget(this);
    CommonAddWidget *popup = pushportal::openPopup(this, 750, 750, QStringLiteral("修改安选房源"), form);
    form->setDetailData(detailData);
    connect(form, &Add58SaleAnXuanHouseWidget::operateSuccess, popup, &CommonAddWidget::closeWidget);
    connect(form, &Add58SaleAnXuanHouseWidget::operateSuccess, this, &AnXuan58HouseDetailWidget::downloadDetailData);
}

// This just asks; the claim is sent by rengLing when the box is confirmed.
void AnXuan58HouseDetailWidget::renLingClick()
{
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("认领"));
    connect(box, &AlertWidget::sureClick, this, &AnXuan58HouseDetailWidget::rengLing);
    box->showMessage(QStringLiteral("您确定要认领该房源吗？"), 2, 1);
}

void AnXuan58HouseDetailWidget::rengLing()
{
    // The server reads the claim's number as "bianbao".
    auto *request =
        FormSender(this).once().post(api::anxuan_brokergethouse, FormBody().add("bianbao", detailData.bianhao));
    // Without a request there is nothing to connect to, so neither the reload nor the success tip
    // follows.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &AnXuan58HouseDetailWidget::downloadDetailData);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        // Announces the claim under PortalHouseMsg, so that a listener can refresh its own list;
        // this widget reloads through the connection above.
        auto *bus = new LocalSocketServerObject(PortalHouseMsg, this);
        bus->sendMessage(QStringLiteral("refresh_my_house"));
        bus->deleteLater();
        showTip(QStringLiteral("认领安选房源成功！"));
    });
}

void AnXuan58HouseDetailWidget::chengjiaoClick()
{
    if (!pushportal::storedUserIsManager())
        return;
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("成交"));
    connect(box, &AlertWidget::sureClick, this, &AnXuan58HouseDetailWidget::chengjiao);
    box->showMessage(QStringLiteral("您确定该房源已成交吗？"), 2, 1);
}

void AnXuan58HouseDetailWidget::chengjiao()
{
    // The deal form is given the record's id, whereas the claim goes by bianhao.
    auto *dialog = new AnxuanChengJiaoAddWidget(detailData.id, this);
    CommonAddWidget *popup = pushportal::openPopup(this, 450, 350, QStringLiteral("填写成交信息"), dialog);
    connect(dialog, &AnxuanChengJiaoAddWidget::submitSuccess, popup, &CommonAddWidget::closeWidget);
    connect(dialog, &AnxuanChengJiaoAddWidget::submitSuccess, this, &AnXuan58HouseDetailWidget::downloadDetailData);
    connect(dialog, &AnxuanChengJiaoAddWidget::submitSuccess, this, [] { showTip(QStringLiteral("房源成交操作成功！")); });
}
