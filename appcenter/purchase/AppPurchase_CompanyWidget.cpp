/*
 * Runs the company purchase page from catalogue to payment. A checked catalogue fills the tiles,
 * and a change of account count, buy type or tile leads to calculatePayPrice. The answer ends in
 * dealCalculateResult or priceFailed, which hand the amount due to the balance and coupon panel.
 * The price request is the state they share: a choice that begin() turns away is priced later,
 * when end() returns true. Paying needs a known price; it settles a covered order directly or
 * opens the confirmation pop-up, and success reloads the page.
 */
#include "AppPurchase_CompanyWidget.h"
#include "ui_AppPurchase_CompanyWidget.h"

#include "AppPurchaseItemView.h"
#include "AppPurchaseSurePayWidget.h"
#include "BalanceCouponPanel.h"
#include "PriceRequest.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/Money.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/StepButtons.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/web/MyWeb.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>

namespace {

const char *const kCalculating = "价格计算中...";
// A choice whose price failed or was refused: nothing runs any more.
const char *const kNoPrice = "价格计算失败";
const char *const kTypeSelected = "background-color: rgb(255, 255, 255);border:2px solid rgb(52, 133, 234);"
                                  "color: rgb(52, 133, 234);";
const char *const kTypePlain = "background-color: rgb(255, 255, 255);border:1px solid rgb(221,221,221);"
                               "color:rgb(121, 121, 121);";
// Tiles the page builds; the catalogue's further apps are told, not built.
constexpr int kShownApps = 100;
// Far beyond any catalogue: only keeps a runaway reply out of memory.
constexpr int kMaxApps = 10000;

} // namespace

// The scale has three speeds: six slider steps per account up to 100, three up to 200, then one.
// So 600 gives 100, 750 gives 150, 900 gives 200 and 1200 gives 500; negative values give 0.
int AppPurchase_CompanyWidget::sliderValueToAccountCount(int v)
{
    if (v <= 600)
        return qMax(0, v) / 6;
    if (v <= 900)
        return (v - 600) / 3 + 100;
    return v - 700;
}

// The inverse of the scale above, exact for each count from 0 to 500: 101 gives 603, which reads
// back as 101. Larger counts all stand at 1200. The two functions must change together.
int AppPurchase_CompanyWidget::accountCountToSliderValue(int n)
{
    if (n <= 100)
        return 6 * qMax(0, n);
    if (n <= 200)
        return 3 * n + 300;
    if (n <= 500)
        return n + 700;
    return 1200;
}

AppPurchase_CompanyWidget::AppPurchase_CompanyWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AppPurchase_CompanyWidget>())
{
    ui->setupUi(this);
    label_title = ui->label_title;
    slider_acountNum = ui->slider_acountNum;
    lineEdit_acountNum = ui->lineEdit_acountNum;
    pushButton_years = ui->pushButton_years;
    pushButton_once = ui->pushButton_once;
    label_cha = ui->label_cha;
    label_buyWay_des = ui->label_buyWay_des;
    gridLayout_app = ui->gridLayout_app;
    label_realPrice = ui->label_realPrice;
    acceptDigits(lineEdit_acountNum, 4);
    QPushButton *up = ui->pushButton_up;
    QPushButton *down = ui->pushButton_down;
    QPushButton *standard = ui->pushButton_standard;
    QLabel *summary = ui->label_pricedes;
    QPushButton *refreshTicket = ui->pushButton_refreshTicket;
    QPushButton *surePay = ui->pushButton_pay;

    label_cha->hide();
    // Nothing of the company's accounts or a live "确认付款" until its
    // catalogue has come: a refused or failed one leaves the page empty.
    ui->scrollArea->hide();
    label_title->setText(QStringLiteral("软件服务："));
    // The slider only writes the field; the field's textChanged then updates title and price, so
    // dragging and typing take the same path.
    connect(slider_acountNum, &QSlider::valueChanged, this, [this](int v) {
        if (v != slider_acountNum->maximum())
            lineEdit_acountNum->setText(QString::number(sliderValueToAccountCount(v)));
    });
    stepWithin(lineEdit_acountNum, up, down);
    connect(lineEdit_acountNum, &QLineEdit::textChanged, this, &AppPurchase_CompanyWidget::countChanged);
    pushButton_years->hide();
    connect(pushButton_years, &QPushButton::clicked, this, [this] { chooseBuyType(1); });
    connect(pushButton_once, &QPushButton::clicked, this, [this] { chooseBuyType(2); });
    connect(standard, &QPushButton::clicked, this, [this] {
        // The address is read at the click, so it belongs to the latest catalogue and the buy type
        // chosen then.
        const QString address = buytype == 1 ? basepack.nfurl : buytype == 2 ? basepack.mdurl : QString();
        const QUrl url(address, QUrl::TolerantMode);
        // Only web addresses leave for the browser.
        if (!address.isEmpty() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
            MyWeb::openExternally(url);
    });
    // The panel and the price request are created before the first download, since the handlers of
    // its answer use both.
    m_panel = new BalanceCouponPanel(this, summary, label_realPrice,
                                     {QStringLiteral("使用房币 （余额：¥ %1）"), QStringLiteral("应付金额：¥ %1"),
                                      QStringLiteral("使用余额：¥ %1"), QStringLiteral("使用优惠券：¥ %1")});
    priceRequest = new PriceRequest(this);
    connect(priceRequest, &PriceRequest::answered, this, &AppPurchase_CompanyWidget::dealCalculateResult);
    connect(priceRequest, &PriceRequest::failed, this, &AppPurchase_CompanyWidget::priceFailed);
    // When the panel recalculates while no price is known, the amount label gets the calculating
    // or failed text in place of a number.
    connect(m_panel, &BalanceCouponPanel::recalculated, this, [this] {
        if (!priceRequest->isKnown())
            label_realPrice->setText(QString::fromUtf8(priceRequest->isRunning() ? kCalculating : kNoPrice));
    });
    m_panel->downloadCoupons();
    downloadPackIndex();
    // This renews coupons and balance only; the catalogue and the choices made on the tiles stay,
    // unlike in refreshData.
    connect(refreshTicket, &QPushButton::clicked, this, [this] {
        m_panel->downloadCoupons();
        m_panel->refreshBalance();
    });
    connect(surePay, &QPushButton::clicked, this, &AppPurchase_CompanyWidget::surePayClick);
}

AppPurchase_CompanyWidget::~AppPurchase_CompanyWidget() = default;

void AppPurchase_CompanyWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Renewals and top-ups on the other tabs change the balance.
    m_panel->showBalance();
}

bool AppPurchase_CompanyWidget::priceKnown() const
{
    return priceRequest && priceRequest->isKnown();
}

// An empty field does not convert and counts as 0 new accounts.
int AppPurchase_CompanyWidget::newAccounts() const
{
    bool ok = false;
    const int count = lineEdit_acountNum->text().toInt(&ok);
    return ok ? count : 0;
}

// tileList also holds the fillers and the label for further apps, so the cast picks out the real
// tiles.
QList<AppPurchaseItemView *> AppPurchase_CompanyWidget::tiles() const
{
    QList<AppPurchaseItemView *> list;
    for (QWidget *widget : tileList) {
        if (auto *tile = qobject_cast<AppPurchaseItemView *>(widget))
            list << tile;
    }
    return list;
}

// Once the new catalogue is accepted the tiles are built afresh, so the choices made on the old
// ones are gone.
void AppPurchase_CompanyWidget::refreshData()
{
    m_panel->downloadCoupons();
    downloadPackIndex();
    m_panel->refreshBalance();
}

void AppPurchase_CompanyWidget::downloadPackIndex()
{
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AppPurchase_CompanyWidget::dealAppListData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::softpack_packindex, FormBody());
}

void AppPurchase_CompanyWidget::dealAppListData(QJsonValue value)
{
    // A catalogue of the wrong shape keeps the one shown.
    bool appsListed = false;
    const QJsonArray apps = jsonfields::list(jsonfields::record(value).value(QStringLiteral("apppack")), &appsListed);
    // These tests run before any field of the page is assigned, so a refused reply leaves
    // catalogue, tiles and owned count consistent with each other. An app list that came empty
    // skips the row check.
    if (!replyshape::isRecord(value, {QStringLiteral("acount"), QStringLiteral("atype")})
        || !replyshape::hasParts(value, {QStringLiteral("apppack")}, kMaxApps, {QStringLiteral("basepack")})
        || (appsListed && !apps.isEmpty() && !replyshape::isRowList(apps, kMaxApps, {QStringLiteral("appid")}))) {
        tellWrongShapeOn(this);
        return;
    }
    // The model is only a parser here: its values are copied into the page's members and it is
    // then deleted.
    auto *model = new CompanyBuyAppList_Model(value, this);
    if (!model->pricesExact) {
        model->deleteLater();
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    ui->scrollArea->show();
    basepack = model->basepack;
    // With 130 apps, for example, 100 tiles are built and appsLeftOut becomes 30.
    appList = model->apppack.mid(0, kShownApps);
    appsLeftOut = model->apppack.size() - appList.size();
    owned = model->acount;
    model->deleteLater();
    // basepack, appList and owned must be set by now, as the tiles, the title and the buy type
    // below read them.
    showAppList();
    writeTitle();
    buytype = 2;
    pushButton_years->hide();
    // This also starts the first price, directly or by raising the account count to the buy-out
    // minimum.
    chooseBuyType(2);
}

// Rebuilds the grid from appList. Every widget put into it is also entered in tileList, as that
// list is what the next rebuild removes.
void AppPurchase_CompanyWidget::showAppList()
{
    for (QWidget *widget : qAsConst(tileList)) {
        // deleteLater keeps a widget alive until the event loop runs again, so it leaves the grid
        // at once to free its cell for a new tile. Clearing the list keeps tiles() from returning
        // the old ones.
        gridLayout_app->removeWidget(widget);
        widget->deleteLater();
    }
    tileList.clear();
    // Made after the form, the tiles would come after 确认付款 in the Tab
    // chain; they stand between the accounts and the payment, as they read.
    QWidget *previous = ui->pushButton_standard;
    for (int i = 0; i < appList.size(); ++i) {
        const CompanyBuyAppList_Model::AppItem &app = appList.at(i);
        auto *tile = new AppPurchaseItemView(this);
        QWidget::setTabOrder(previous, tile);
        previous = tile;
        if (auto *detail = tile->findChild<QPushButton *>(QStringLiteral("pushButton_detail"))) {
            QWidget::setTabOrder(previous, detail);
            previous = detail;
        }
        connect(tile, &AppPurchaseItemView::priceCouldChange, this, &AppPurchase_CompanyWidget::calculatePayPrice);
        // Four tiles to a row: index 5 lands in row 1, column 1.
        gridLayout_app->addWidget(tile, i / 4, i % 4);
        gridLayout_app->setColumnStretch(i % 4, 1);
        tileList.append(tile);
        tile->setAppCode(app.appCode);
        tile->setAppName(app.name);
        tile->setAppTitle(app.title);
        tile->setAppRemark(app.remark);
        tile->setShowPack(app.showpack);
        tile->setDetailUrl(app.desurl);
        tile->setPackList(app.packitem);
        // Fewer than four apps leave columns of the first row empty; fillers take them so that the
        // tiles do not stretch over the full width. With two apps, i is 1 at the last one and the
        // fillers go to columns 2 and 3.
        if (i == appList.size() - 1 && i <= 2) {
            for (int j = i + 1; j <= 3; ++j) {
                auto *filler = new QWidget(this);
                gridLayout_app->addWidget(filler, 0, j);
                gridLayout_app->setColumnStretch(j, 1);
                tileList.append(filler);
            }
        }
    }
    if (appsLeftOut > 0) {
        auto *more = new QLabel(QStringLiteral("另有%1个应用未显示").arg(appsLeftOut), this);
        more->setObjectName(QStringLiteral("label_moreApps"));
        // The count is rounded up to whole rows to find the first free one: 100 tiles fill rows 0
        // to 24, and (100 + 3) / 4 gives 25.
        gridLayout_app->addWidget(more, (appList.size() + 3) / 4, 0, 1, 4);
        tileList.append(more);
    }
}

// Shows only the numbers above 0; with neither owned nor new accounts the heading stands alone.
void AppPurchase_CompanyWidget::writeTitle()
{
    const int n = newAccounts();
    QString text = QStringLiteral("软件服务：");
    const QString red = QStringLiteral("<span style=\"color:red;\">%1</span>");
    if (owned == 0 && n > 0)
        text += QStringLiteral("（新购买账户数 %1）").arg(red.arg(n));
    else if (owned > 0 && n == 0)
        text += QStringLiteral("（已有账户数 %1）").arg(red.arg(owned));
    else if (owned > 0 || n > 0)
        text += QStringLiteral("（已有账户数 %1 + 新购买账户数 %2）").arg(red.arg(owned), red.arg(n));
    label_title->setText(text);
}

void AppPurchase_CompanyWidget::countChanged()
{
    const int n = newAccounts();
    // With signals on, moving the slider would write back into the field being typed in: clearing
    // a "5" moves the slider to 0, which would put a "0" into the emptied field.
    slider_acountNum->blockSignals(true);
    slider_acountNum->setValue(accountCountToSliderValue(n));
    slider_acountNum->blockSignals(false);
    writeTitle();
    calculatePayPrice();
}

void AppPurchase_CompanyWidget::chooseBuyType(int type)
{
    buytype = type;
    if (type == 1 || type == 2) {
        pushButton_years->setStyleSheet(QLatin1String(type == 1 ? kTypeSelected : kTypePlain));
        pushButton_once->setStyleSheet(QLatin1String(type == 2 ? kTypeSelected : kTypePlain));
        label_buyWay_des->setText(type == 1 ? basepack.nfdescribe : basepack.mddescribe);
    }
    // A buy-out starts at its least number of accounts, the first catalogue
    // included.
    if (type == 2 && owned + newAccounts() < basepack.mdmixcount) {
        // The new text differs from the old, so textChanged runs countChanged, which asks for the
        // price; hence the return. With a minimum of 10, 3 owned and 2 new accounts, the field
        // becomes 7.
        lineEdit_acountNum->setText(QString::number(basepack.mdmixcount - owned));
        return;
    }
    calculatePayPrice();
}

// Prices the choice now shown. It is called for each change, so it has to cope with a request that
// is still running.
void AppPurchase_CompanyWidget::calculatePayPrice()
{
    // Too few accounts for a buy-out are not worth asking about while the
    // number is still being typed: the price waits for enough of them.
    if (buytype == 2 && newAccounts() > 0 && owned + newAccounts() < basepack.mdmixcount) {
        // Example: minimum 10, 3 owned and 5 typed make 8, so the note appears and nothing is
        // asked. With 0 new accounts the test does not apply, so apps can be priced by themselves.
        priceRequest->drop();
        label_cha->setText(QStringLiteral("买断账户总数不能少于%1个").arg(basepack.mdmixcount));
        label_cha->show();
        m_panel->setDue(0);
        m_panel->calculateDiscountPrice();
        return;
    }
    // The note (too few, or the owned accounts' difference) belonged to the
    // earlier choice; this one's comes with its price.
    label_cha->hide();
    // When begin() refuses, nothing is sent now; the handler that ends the request calls this
    // method again if end() returns true, and the choice is read afresh then.
    if (!priceRequest->begin())
        return;
    label_realPrice->setText(QString::fromUtf8(kCalculating));
    // The earlier amount must not stand as due while the new one is being worked out.
    m_panel->setDue(0);
    QList<QVariantMap> entries;
    // A chosen app that still waits for its package has no packid and is left out; its tile emits
    // priceCouldChange again once a package is taken.
    for (AppPurchaseItemView *tile : tiles()) {
        const QVariantMap entry = tile->getPriceData();
        if (jsonfields::whole64(entry.value(QStringLiteral("appid"))) >= 1 && jsonfields::whole64(entry.value(QStringLiteral("packid"))) > 0)
            entries << entry;
    }
    // type, atype, acount and app are built the same way in orderBody. Keep the two in step, or
    // the order would describe something other than what was priced.
    priceRequest->post(api::softpack_computing, FormBody()
                                                    .add(QStringLiteral("type"), 0)
                                                    .add(QStringLiteral("atype"), buytype == 1 ? 0 : 1)
                                                    .add(QStringLiteral("acount"), newAccounts())
                                                    .add(QStringLiteral("app"), BaseSqlObject().mapVectorToJson(entries)));
}

void AppPurchase_CompanyWidget::priceFailed()
{
    QJsonValue standing;
    // A price that still stands is handled like a fresh reply. dealCalculateResult ends the
    // request itself, so end() must not be called here as well.
    if (priceRequest->keepsLastPrice(&standing)) {
        dealCalculateResult(standing);
        return;
    }
    // The shown choice has no price yet: nothing is due, and "确认付款" waits.
    const bool again = priceRequest->end();
    m_panel->setDue(0);
    m_panel->calculateDiscountPrice();
    if (again)
        calculatePayPrice();
}

void AppPurchase_CompanyWidget::dealCalculateResult(QJsonValue value)
{
    // A price or a difference that is none is a reply of the wrong shape:
    // nothing is due for it and nothing is sold.
    const QJsonObject reply = jsonfields::record(value);
    qint64 due = 0;
    qint64 difference = 0;
    if (!replyshape::isRecord(value, {QStringLiteral("price"), QStringLiteral("chajia")})
        || !money::readPrice(reply.value(QStringLiteral("price")), &due)
        || !money::readPrice(reply.value(QStringLiteral("chajia")), &difference)) {
        tellWrongShapeOn(this);
        priceFailed();
        return;
    }
    // The request ends as known before the panel recalculates, because the recalculated handler
    // tests isKnown() and would replace the amount with a state text.
    const bool again = priceRequest->end(true);
    // Only a difference above 0 gets a note. The date of the reply is read for type 1 alone; the
    // other text has no place for it.
    if (difference > 0) {
        label_cha->setText(buytype == 1
                               ? QStringLiteral("已购账户(%1个)，续费至%2，需补差价：¥ %3")
                                     .arg(owned)
                                     .arg(replyshape::shown(jsonfields::text(reply.value(QStringLiteral("date")))),
                                          money::centsText(difference))
                               : QStringLiteral("已购账户(%1个)，升级为买断账户，需补差价：¥ %2")
                                     .arg(owned)
                                     .arg(money::centsText(difference)));
        label_cha->show();
    } else {
        label_cha->hide();
    }
    m_panel->setDue(due);
    m_panel->calculateDiscountPrice();
    if (again)
        calculatePayPrice();
}

// Returns the name of the first chosen app without a package, or an empty string when none is
// missing. It relies on the tile's entry giving appid without packid in that case.
QString AppPurchase_CompanyWidget::judgeConfigChoose()
{
    for (AppPurchaseItemView *tile : tiles()) {
        const QVariantMap entry = tile->getBuyData();
        if (jsonfields::whole64(entry.value(QStringLiteral("appid"))) > 0 && jsonfields::whole64(entry.value(QStringLiteral("packid"))) == 0)
            return entry.value(QStringLiteral("name")).toString();
    }
    return QString();
}

// Reads the page as it stands at the call, so it belongs to the price shown only while
// priceKnown() is true; surePayClick tests that first.
QByteArray AppPurchase_CompanyWidget::orderBody() const
{
    QList<QVariantMap> entries;
    for (AppPurchaseItemView *tile : tiles()) {
        const QVariantMap entry = tile->getBuyData();
        if (jsonfields::whole64(entry.value(QStringLiteral("appid"))) >= 1 && jsonfields::whole64(entry.value(QStringLiteral("packid"))) > 0)
            entries << entry;
    }
    FormBody body;
    // total_fee is what remains to be paid after the panel's deductions, not the full amount due;
    // the panel adds its own payment fields at the end.
    body.add(QStringLiteral("ordtype"), 0)
        .add(QStringLiteral("subject"), QStringLiteral("公司-应用购买"))
        .add(QStringLiteral("total_fee"), money::centsText(m_panel->toPay()))
        .add(QStringLiteral("type"), 0)
        .add(QStringLiteral("atype"), buytype == 1 ? 0 : 1)
        .add(QStringLiteral("acount"), newAccounts())
        .add(QStringLiteral("app"), BaseSqlObject().mapVectorToJson(entries));
    m_panel->addPaymentFields(body);
    return body.toUtf8();
}

void AppPurchase_CompanyWidget::surePayClick()
{
    // The flag's address goes to the panel with a covered order, so while it is set a second press
    // does nothing.
    if (sending)
        return;
    // This comes before the price test, since a price can be known while an app without a package
    // is left out of it; the buyer would pay for an order lacking that app.
    const QString missing = judgeConfigChoose();
    if (!missing.isEmpty()) {
        showWarning(QStringLiteral("您选择的<%1>需要选择配置信息，请填写完整后再进行支付！").arg(missing));
        return;
    }
    if (!priceRequest->isKnown()) {
        showWarning(priceRequest->isRunning() ? QStringLiteral("价格计算中请稍等。。。")
                                              : QStringLiteral("价格计算失败，请重新选择后再付款"));
        return;
    }
    // due() is the amount before balance and coupon, so 0 means that nothing is bought. A covered
    // order has a due amount above 0 and toPay() at 0, and goes on below.
    if (m_panel->due() == 0) {
        // Nothing chosen: the count of new accounts comes first on the page.
        refuse(fieldRefusal(lineEdit_acountNum, QStringLiteral("请选择要购买的服务")));
        return;
    }
    // Built once, so the confirmation pop-up and the covered order would send the same content.
    const QByteArray body = orderBody();
    if (m_panel->toPay() > 0) {
        enterPayPage(body);
        return;
    }
    // Balance and coupon cover it: the server places and settles the order.
    m_panel->postCoveredOrder(&sending, body, [this] { buySuccess(); });
}

void AppPurchase_CompanyWidget::enterPayPage(const QByteArray &body)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(612, 477);
    popup->showWidget(QStringLiteral("确认付款"), nullptr, QColor(0, 0, 0, 30), 1, true);
    // The dialog gets its own copy of amount and body, so it keeps the order as it was at the
    // click.
    auto *dialog = new AppPurchaseSurePayWidget({m_panel->toPay(), body}, this);
    // confirm is a guarded pointer and becomes null by itself when the dialog is destroyed.
    confirm = dialog;
    connect(dialog, &AppPurchaseSurePayWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(dialog, &AppPurchaseSurePayWidget::buySuccess, this, &AppPurchase_CompanyWidget::buySuccess);
    popup->insertContent(0, dialog);
    popup->show();
}

void AppPurchase_CompanyWidget::buySuccess()
{
    showTip(QStringLiteral("购买成功！"));
    // The loader has no parent, so closing the page does not cut it short; it deletes itself on
    // allLoadFinish. That connection is made before the load starts, so even an immediate finish
    // is caught.
    auto *download = new BaseSqlObject;
    connect(download, &BaseSqlObject::allLoadFinish, download, &QObject::deleteLater);
    download->updataSqlData(QList<int>{10, 5});
    refreshData();
    emit pushToDetailPageAndRefresh();
}
