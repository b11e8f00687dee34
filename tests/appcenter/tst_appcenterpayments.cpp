#include "../widgets/ScriptedAlerts.h"
#include "RequestLog.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "StopMarks.h"
#include "StandinPayments.h"
#include "TestSupport.h"

#include "appcenter/APPListWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "appcenter/AppListItemView.h"
#include "appcenter/purchase/AcountRechargeItemView.h"
#include "appcenter/purchase/AcountRechargeWidget.h"
#include "appcenter/purchase/AppContinueFeeWidget.h"
#include "appcenter/purchase/AppPurchaseItemView.h"
#include "appcenter/purchase/AppPurchaseSurePayWidget.h"
#include "appcenter/purchase/AppPurchase_CompanyWidget.h"
#include "appcenter/purchase/CloudHousePurchaseConfigWidget.h"
#include "appcenter/purchase/PriceRequest.h"
#include "appcenter/purchase/WatchMachinePurchaseConfigWidget.h"
#include "appcenter/purchase/BaseAcountContinueFeeWidget.h"
#include "appcenter/purchase/BalanceCouponPanel.h"
#include "appcenter/purchase/ServiceContinueFeeWidget.h"
#include "appcenter/AppCenterApp.h"
#include "appcenter/PurchasedAppListView.h"
#include "appcenter/PurchasedAppListWidget.h"
#include "appcenter/PurchasedAppList_Model.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "core/ReplyShape.h"
#include "standin/appcenter/DemoPayments.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/popups/Tip.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/web/PaymentWindow.h"

#include <QDesktopServices>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using namespace standinpay;


// True only for a successful call whose data is the boolean true. A failed call or data of another
// type counts as not paid, so a negative check cannot tell these cases apart.
bool checkPaid(const QString &token)
{
    const SessionOutcome outcome = sessionCall(api::softpack_pay, FormBody().add("token", token));
    return outcome.success && outcome.data.isBool() && outcome.data.toBool();
}

// The server's balance in yuan, asked anew on each call. A failed call or a missing field gives
// 0.0.
double balance()
{
    return sessionCall(api::account_initialize).data.toObject().value(QStringLiteral("money")).toDouble();
}

// The company's payment records of one kind: 0 purchases, 1 renewals and
// changes, 2 top-ups.
int payRecords(int ntype)
{
    // Counts the rows of one page of 50. Comparing the count before and after a payment therefore
    // works only while the kind has fewer than 50 records.
    return sessionCall(api::softpack_payrecorde, FormBody().add("pageindex", 1).add("pagesize", 50).add("ntype", ntype))
        .data.toArray()
        .size();
}

// The newest payment record of one kind: "amount way", as the records list
// shows them.
QString newestPayRecord(int ntype)
{
    // A page of one row is enough because the list begins with the newest record. With no record
    // at all first() is undefined and the result is a lone space, which matches no expected text.
    const QJsonObject record =
        sessionCall(api::softpack_payrecorde, FormBody().add("pageindex", 1).add("pagesize", 1).add("ntype", ntype))
            .data.toArray()
            .first()
            .toObject();
    return record.value("total_fee").toString() + QLatin1Char(' ') + record.value("pay_type").toString();
}

// Kind 2 by name, for the tests that follow top-ups.
int topUpRecords()
{
    return payRecords(2);
}

// An order's payment page as the pay window opens it, for a window token of
// its own; the order number it shows, empty when the server placed none.
QString orderOnPayPage(FormBody fields)
{
    QUrl url(serverRootUrl + QStringLiteral("service/buygoods"));
    // Setting the top bit makes the number at least 2^63, so its hexadecimal form has 16 digits
    // and no leading zero is lost.
    fields.add("token", QString::number(QRandomGenerator::global()->generate64() | (1ull << 63), 16));
    // The form body is already percent-encoded and joined with ampersands, so it can serve as the
    // query string unchanged. The page is fetched without a browser widget.
    url.setQuery(QString::fromLatin1(fields.toUtf8()));
    return standinpay::between(QString::fromUtf8(standinpay::fetch(url)), QStringLiteral("<span id=\"order\">([^<]+)</span>"));
}


// Fetches the list anew on each call, so the result shows what the server holds at that moment. An
// unknown title gives a default record; tests that depend on the record check its id first.
PurchasedAppList_Model::ListData companyItem(const QString &title)
{
    const QJsonArray rows = sessionCall(api::softpack_comapnybuypack).data.toArray();
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(QStringLiteral("title")).toString() == title)
            return PurchasedAppList_Model::fromObject(row.toObject());
    }
    return {};
}

// A payment page as the app centre opens it: "company" the purchase page,
// "base", "app" and "service" the renewals of the demo company's items.
std::unique_ptr<QWidget> paymentPage(const QString &kind)
{
    // The page comes without a parent and belongs to the caller. Pages of the company's items are
    // filled here already, and their price request may still be running when this returns. A kind
    // not named in the branches gives the service page.
    if (kind == QLatin1String("company"))
        return std::make_unique<AppPurchase_CompanyWidget>();
    if (kind == QLatin1String("base")) {
        auto base = std::make_unique<BaseAcountContinueFeeWidget>();
        base->setAppData(companyItem(QStringLiteral("基础账号")), 2);
        return base;
    }
    if (kind == QLatin1String("app")) {
        auto app = std::make_unique<AppContinueFeeWidget>();
        app->setAppData(true, companyItem(QStringLiteral("电子合同")), 1);
        return app;
    }
    auto service = std::make_unique<ServiceContinueFeeWidget>();
    service->setAppData(true, companyItem(QStringLiteral("短信服务")));
    return service;
}

QString endOf(const QString &title)
{
    return companyItem(title).endtime;
}

} // namespace

// Payments through the server's payment page: the stand-in's orders and its
// provider's signed notices, the payment check of one window, and the
// top-up window that pays through them.
class TestAppCenterPayments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs these slots in the order they are declared, and the order matters. The base
    // accounts have to be 20 when baseAccountsByTheYearOrOutright() runs, while
    // fewerBaseAccountsNeedNoPayment() leaves 15. The service renewal expects three unused coupons
    // and spends one. The renewal covered by the balance lives on money the top-up tests credited.
    void noticesSettleOnlyWhenSound_data();
    void noticesSettleOnlyWhenSound();
    void lateNoticeIsFoundByCheckingAgain();
    void orderPageRefusesWrongAmounts_data();
    void orderPageRefusesWrongAmounts();
    void pageQrCodeIsThePayAddress();
    void topUpPaysTheChosenPackage();
    void topUpBadgesAgreeWithPrices();
    void topUpPackagesChosenByKeyboard();
    void longPriceListIsCutWithANotice();
    void amountsPastTheCentAreRefused_data();
    void amountsPastTheCentAreRefused();
    void appTilesTakeTheKeyboard();
    void topUpOpensOnTheChosenPackage();
    void renewedPeriodsAreCalendarPeriods_data();
    void renewedPeriodsAreCalendarPeriods();
    void serviceRenewalPaysTheRest();
    void renewalCoveredByBalanceNeedsNoWindow();
    void appRenewalPeriods();
    void appConfigurationDownNeedsNoPayment();
    void baseAccountsByTheYearOrOutright();
    void couponBoxDrawsNoStrayLine_data();
    void couponBoxDrawsNoStrayLine();
    void renewalRowsLineUp_data();
    void renewalRowsLineUp();
    void fewerBaseAccountsNeedNoPayment();
    void baseAccountCountKeepsTheServersLimit();
    void balanceUsedIsRefusedNotRewritten_data();
    void balanceUsedIsRefusedNotRewritten();
    void balanceUsedCutBackIsTold_data();
    void balanceUsedCutBackIsTold();
    void sliderScale_data();
    void sliderScale();
    void tileClosedWithoutPackageIsUnchosen();
    void viewingMachineConfigShowsTextsAsTyped_data();
    void viewingMachineConfigShowsTextsAsTyped();
    void detailWithoutABrowserSaysSo();
    void renewalEndTimeShownAsSent();
    void viewingMachineContactCountsCharacters();
    void viewingMachineLastAddressShownWhole_data();
    void viewingMachineLastAddressShownWhole();
    void viewingMachinePhoneNamesTheField_data();
    void viewingMachinePhoneNamesTheField();
    void viewingMachineRefusedPhoneHasTheKeyboard_data();
    void viewingMachineRefusedPhoneHasTheKeyboard();
    void nothingDueIsMendedAtTheChoice_data();
    void nothingDueIsMendedAtTheChoice();
    void balanceSpentElsewhereIsCappedOnShow();
    void companyPurchaseEndToEnd();
    void renewalOrdersThatDisagreeAreRefused_data();
    void renewalOrdersThatDisagreeAreRefused();
    void viewingMachineQuantityIsPricedWithinItsField_data();
    void viewingMachineQuantityIsPricedWithinItsField();
    void refusedPriceTellsTheServersReason();
    void failedPriceLeavesNoAmount_data();
    void failedPriceLeavesNoAmount();
    void minimumNoteGoesWithItsChoice();
    void renewalNoteShowsTheWholeDate();
    void buyOutStartsAtItsLeastAccounts();
    void refusedCatalogueShowsNoAccounts();
    void longCatalogueIsCutWithANotice();
    void everyCouponIsOffered();
    void purchaseOfAHeldAppChangesWhatIsHeld_data();
    void purchaseOfAHeldAppChangesWhatIsHeld();
    void buyOutHoldsForGood_data();
    void buyOutHoldsForGood();
    void payMethodMarksStayChecked_data();
    void payMethodMarksStayChecked();
    void purchasedRowsActOnTheirOwnRecord_data();
    void purchasedRowsActOnTheirOwnRecord();
    void couponIsOrderedWhole_data();
    void couponIsOrderedWhole();
    void priceThatIsNoPriceSellsNothing_data();
    void priceThatIsNoPriceSellsNothing();

private:
    // Created in initTestCase() and released in cleanupTestCase() rather than with the test
    // object, so the server starts and ends while the application object exists.
    std::unique_ptr<DemoServed> m_served;
};

// Brings up the server, points the API paths at it, signs in and opens the local databases, in
// that order, since signing in already needs the paths. If a check fails here, Qt Test runs none
// of the test functions.
void TestAppCenterPayments::initTestCase()
{
    // The server runs on this machine; a proxy configured for the system must not come between it
    // and the pages.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 40, 2, 4}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    QVERIFY(m_served->signInManager());
    userKey = m_served->company().demoAccount().phone;
    companyIdText = QString::number(m_served->company().companyId());
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
}

// The databases close in the reverse of their opening, and the server goes last.
void TestAppCenterPayments::cleanupTestCase()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

void TestAppCenterPayments::noticesSettleOnlyWhenSound_data()
{
    QTest::addColumn<QString>("kind");
    // Speaks of the order, not of the token that asks. In the row with another window's token the
    // order is paid and credited, yet the check under the other token has to say no.
    QTest::addColumn<bool>("paid");   // the order ends paid
    QTest::newRow("good") << "good" << true;
    QTest::newRow("forged") << "forged" << false;
    QTest::newRow("wrong amount, signed") << "amount" << false;
    QTest::newRow("cancelled, then paid") << "cancelled" << false;
    QTest::newRow("repeated") << "repeated" << true;
    QTest::newRow("another window's token") << "other" << true;
}

// Each row places its own order under a fresh token, sends one or two notices and then checks
// three things: what the window's token is told, the balance and the number of top-up records.
void TestAppCenterPayments::noticesSettleOnlyWhenSound()
{
    QFETCH(QString, kind);
    QFETCH(bool, paid);
    const QString token = PaymentWindow::newToken();
    const Order order = openTopUp(token, 1, QStringLiteral("90.00"));
    QVERIFY2(!order.number.isEmpty(), qPrintable(order.page));
    // Both starting values are read after the order is placed, so the differences below come from
    // the notices alone. QCOMPARE on doubles compares with a tolerance, so sums in yuan need not
    // match to the last bit.
    const double before = balance();
    const int records = topUpRecords();
    if (kind == QLatin1String("good") || kind == QLatin1String("other")) {
        QCOMPARE(signedNotice(order.number, QStringLiteral("90.00")), QStringLiteral("success"));
    } else if (kind == QLatin1String("forged")) {
        QString sign = standin::payments::noticeSignature(order.number, QStringLiteral("90.00"), QStringLiteral("paid"));
        // Swaps the first character for another one that is sure to differ: "0" becomes "1" and
        // anything else becomes "0". The signature keeps its length and is wrong by one character
        // only.
        sign[0] = sign.at(0) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        QVERIFY(notify(order.number, QStringLiteral("90.00"), QStringLiteral("paid"), sign).startsWith("fail"));
    } else if (kind == QLatin1String("amount")) {
        QVERIFY(signedNotice(order.number, QStringLiteral("0.01")).startsWith("fail"));
    } else if (kind == QLatin1String("cancelled")) {
        // A cancellation is a valid notice and is acknowledged with "success", but it closes the
        // order. The correctly signed payment that follows has to be refused.
        QCOMPARE(signedNotice(order.number, QStringLiteral("90.00"), QStringLiteral("cancelled")),
                 QStringLiteral("success"));
        QVERIFY(signedNotice(order.number, QStringLiteral("90.00")).startsWith("fail"));
    } else if (kind == QLatin1String("repeated")) {
        QCOMPARE(signedNotice(order.number, QStringLiteral("90.00")), QStringLiteral("success"));
        // The second notice is identical to the first, signature included. It fails because the
        // order is settled, which keeps the package from being credited twice.
        QVERIFY(signedNotice(order.number, QStringLiteral("90.00")).startsWith("fail"));
    }
    const bool mine = kind != QLatin1String("other");
    // For a foreign token the expected value is false although the order is paid; for the window's
    // own token it is the row's value.
    QCOMPARE(checkPaid(mine ? token : PaymentWindow::newToken()), paid && mine);
    // A paid top-up of 95.00 credits the package's 100 once, with one record.
    QCOMPARE(balance(), before + (paid ? 100.0 : 0.0));
    QCOMPARE(topUpRecords(), records + (paid ? 1 : 0));
}

void TestAppCenterPayments::lateNoticeIsFoundByCheckingAgain()
{
    const QString token = PaymentWindow::newToken();
    const Order order = openTopUp(token, 2, QStringLiteral("450"));
    QVERIFY(!order.number.isEmpty());
    // Paid on the provider's page, its notice some seconds late: long enough
    // that the check right after it comes before the notice, however busy
    // the machine.
    const QString done = QString::fromUtf8(fetch(QUrl(serverRootUrl + QStringLiteral("payprovider/pay")),
                                                 FormBody().add("order", order.number).add("result", "paid").add(
                                                     "delay", 6)));
    QVERIFY(done.contains(QStringLiteral("稍后")));
    // This call comes while the notice, delayed by 6 seconds, is still outstanding, so it has to
    // say no.
    QVERIFY(!checkPaid(token));
    // Each retry evaluates the expression again and so asks the server again. The limit of 30
    // seconds leaves ample room over the delay of 6.
    QTRY_VERIFY_WITH_TIMEOUT(checkPaid(token), 30000);
}

void TestAppCenterPayments::orderPageRefusesWrongAmounts_data()
{
    QTest::addColumn<int>("packid");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<bool>("made");
    // The amount is given as text, since the server compares what is written in the request. This
    // row is the only one that may place an order.
    QTest::newRow("exact") << 6 << "1234567.80" << true;
    // What 1234567.8 turns into when a double is printed with six significant digits. A client
    // that formats the fee that way has to be turned away here.
    QTest::newRow("exponent form") << 6 << "1.23457e+06" << false;
    QTest::newRow("rounded") << 6 << "1234568" << false;
    // One cent below the price of 90.00, so a tolerance for rounding would show.
    QTest::newRow("too little") << 1 << "89.99" << false;
    QTest::newRow("zero") << 1 << "0" << false;
    QTest::newRow("negative") << 1 << "-95" << false;
    QTest::newRow("no package") << 99 << "90.00" << false;
}

void TestAppCenterPayments::orderPageRefusesWrongAmounts()
{
    QFETCH(int, packid);
    QFETCH(QString, fee);
    QFETCH(bool, made);
    const Order order = openTopUp(PaymentWindow::newToken(), packid, fee);
    // An order number on the page is the sign that an order was placed; a refused request gives an
    // empty one.
    QCOMPARE(!order.number.isEmpty(), made);
    if (made)
        QVERIFY(order.page.contains(QStringLiteral("¥ 1234567.80")));
}

// Draws the code from the payment page and reads it back with an external decoder, so the picture
// itself is tested and not just the data it was made from.
void TestAppCenterPayments::pageQrCodeIsThePayAddress()
{
    const Order order = openTopUp(PaymentWindow::newToken(), 1, QStringLiteral("90.00"), 1);
    QVERIFY(order.page.contains(QStringLiteral("微信支付")));
    // The picture is embedded as base64 in the image's src attribute. The first group of the
    // pattern is the encoded SVG alone, without the data prefix.
    const QString source = between(order.page, QStringLiteral("<img id=\"qr\"[^>]*src=\"data:image/svg\\+xml;base64,([^\"]+)\""));
    QVERIFY(!source.isEmpty());
    QSvgRenderer svg(QByteArray::fromBase64(source.toLatin1()));
    QVERIFY(svg.isValid());
    QImage picture(400, 400, QImage::Format_RGB32);
    // A decoder needs dark modules on a light ground. A new QImage has undefined contents, so the
    // white has to be painted before the SVG is drawn over it.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    svg.render(&painter);
    // Painting has to be finished before the image is saved.
    painter.end();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qr.png"));
    QVERIFY(picture.save(file));
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Skipping comes after the picture was found valid and saved, so those checks still count on a
    // machine without the decoder.
    if (zbar.isEmpty())
        QSKIP("zbarimg is not installed");
    QProcess reader;
    // "--raw" leaves out the prefix naming the kind of code, and "-q" the statistics, so the
    // output is the decoded text and a line end, which trimmed() removes.
    reader.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    QVERIFY(reader.waitForFinished(10000));
    const QString read = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    QCOMPARE(read, serverRootUrl + QStringLiteral("payprovider/page?order=") + order.number);
}

// Follows one top-up from the choice of the package to the confirmed payment, including the case
// that the window is closed before the provider's notice has arrived.
void TestAppCenterPayments::topUpPaysTheChosenPackage()
{
    ScriptedAlerts alerts;
    AcountRechargeWidget window;
    // The packages come from the server after the window is built, so the count is awaited; the
    // preselection of the first one follows from the loaded list.
    QTRY_COMPARE(window.kinds().size(), 6);
    QCOMPARE(window.chosenIndex(), 0);
    QVERIFY(window.tiles().first()->isSelected());
    auto *money = window.findChild<QLabel *>(QStringLiteral("label_money"));
    // The package is worth 100 yuan and costs 90, so the label shows 10 as the saving.
    QCOMPARE(money->text(), QStringLiteral("¥ 90元（优惠10元）"));
    // The large package, exact to the cent.
    QTest::mouseClick(window.tiles().at(5), Qt::LeftButton);
    QCOMPARE(window.chosenIndex(), 5);
    QVERIFY(!window.tiles().first()->isSelected());
    // 1234567.8 to pay and 137174.2 saved add up to 1371742, the package's full worth. A six-digit
    // number format would lose the end of both figures.
    QCOMPARE(money->text(), QStringLiteral("¥ 1234567.8元（优惠137174.2元）"));
    // WeChat Pay by its logo.
    window.findChild<QPushButton *>(QStringLiteral("pushButton_wechat"))->click();

    QSignalSpy paid(&window, &AcountRechargeWidget::paySuccess);
    // Counted before the press, because the server is shared and earlier tests have already opened
    // such pages.
    const int pages = m_served->server().requestsTo("service/accountrecharge").size();
    window.findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    // The window may delete itself once closed; a QPointer then reads null instead of dangling.
    QPointer<PaymentWindow> payment = window.lastPayment();
    QVERIFY(payment);
    QTRY_COMPARE(m_served->server().requestsTo("service/accountrecharge").size(), pages + 1);
    const standin::Request asked = m_served->server().requestsTo("service/accountrecharge").last();
    const QUrlQuery query(QString::fromLatin1(asked.query));
    QCOMPARE(query.queryItemValue("type"), QStringLiteral("1"));
    // The request carries two decimals where the label shows one. The order page refuses amounts
    // that differ from the price, so the exact text matters.
    QCOMPARE(query.queryItemValue("total_fee"), QStringLiteral("1234567.80"));
    QCOMPARE(query.queryItemValue("packid"), QStringLiteral("6"));
    // The token ties this window to its order. checkPaid() style queries find the payment by it,
    // not by the order number.
    QCOMPARE(query.queryItemValue("token"), payment->token());

    // The window shows the server's page for this order.
    MyWebWidget *shown = payment->window();
    // The page loads asynchronously and the element with the order number appears only once an
    // order was placed, so waiting for it covers both.
    QTRY_VERIFY(shown->webView()->page()->mainFrame()->toHtml().contains(QStringLiteral("id=\"order\"")));
    const QString html = shown->webView()->page()->mainFrame()->toHtml();
    const QString order = between(html, QStringLiteral("<span id=\"order\">([^<]+)</span>"));
    QVERIFY(!order.isEmpty());
    QVERIFY(html.contains(QStringLiteral("¥ 1234567.80")));

    // Closed unpaid: not confirmed, nothing emitted, an offer to check again.
    shown->close();
    AlertWidget *notYet = alerts.waitForBox(0);
    QVERIFY(notYet);
    // Waits until the server has nothing left to answer. Without this, a count of zero might only
    // mean that the answer had not arrived yet.
    QVERIFY(testwaits::settle(&m_served->server()));
    QCOMPARE(paid.size(), 0);

    // The provider's notice comes; checking again confirms this window's order.
    QCOMPARE(signedNotice(order, QStringLiteral("1234567.80")), QStringLiteral("success"));
    // Stands for pressing the button of the box that was opened while the order was still unpaid.
    // Only this second check can find the notice that came in the meantime.
    emit notYet->sureClick();
    QTRY_COMPARE(paid.size(), 1);
}


// Tab goes through the package tiles in their order before the pay methods and
// 提交; Space on a tile chooses it, framed as the buttons are; Return on a tile
// chooses it and pays for it once, not again while the key is held.
void TestAppCenterPayments::topUpPackagesChosenByKeyboard()
{
    // The focus mark has to be installed before the focus moves, since focusMarkOn() asks whether
    // it frames the tile.
    installFocusMark();
    ScriptedAlerts alerts;
    AcountRechargeWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Widgets get the keyboard focus only in the active window, and being exposed does not make a
    // window active.
    QApplication::setActiveWindow(&window);
    QTRY_COMPARE(window.kinds().size(), 6);
    const QList<AcountRechargeItemView *> tiles = window.tiles();
    tiles.first()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tiles.first()->hasFocus());
    QVERIFY(focusMarkOn(tiles.first()));
    for (int i = 1; i < tiles.size(); ++i) {
        // The key goes to whichever widget has the focus, not to a fixed one, so the loop follows
        // the tab order the window really has. A tile left out makes the following check name its
        // index.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(tiles.at(i)->hasFocus(), qPrintable(QStringLiteral("tile %1 not reached").arg(i)));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget *>(QStringLiteral("radioButton_alipay")));
    // The pay methods, then 提交 (the unchecked radio button is passed over).
    auto *submit = window.findChild<QWidget *>(QStringLiteral("submitButton"));
    // The number of stops between the pay methods and the button is left open up to four. The
    // check inside makes sure that the order does not lead back to the tiles.
    for (int i = 0; i < 4 && !submit->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The cast only gives contains() the pointer type of the list. The pointer is compared and
        // not dereferenced, so it does not matter what kind of widget has the focus.
        QVERIFY(!tiles.contains(static_cast<AcountRechargeItemView *>(QApplication::focusWidget())));
    }
    QVERIFY(submit->hasFocus());

    const int pages = m_served->server().requestsTo("service/accountrecharge").size();
    tiles.at(3)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tiles.at(3), Qt::Key_Space);
    QCOMPARE(window.chosenIndex(), 3);
    QVERIFY(tiles.at(3)->isSelected() && !tiles.first()->isSelected());
    // Space chooses and nothing more; a payment window at this point would mean that it also pays.
    QVERIFY(!window.lastPayment());

    tiles.at(5)->setFocus(Qt::TabFocusReason);
    // Simulates a key that repeats while held. The tile has to react to the first press only.
    keyboard::holdReturn(tiles.at(5));
    QCOMPARE(window.chosenIndex(), 5);
    QVERIFY(!tiles.at(3)->isSelected());
    QPointer<PaymentWindow> payment = window.lastPayment();
    QVERIFY(payment);
    QTRY_COMPARE(m_served->server().requestsTo("service/accountrecharge").size(), pages + 1);
    QVERIFY(testwaits::settle(&m_served->server()));
    // The same comparison as before the wait, on purpose: the first one is met as soon as one
    // request is in, and only this one would notice a second that arrives later.
    QCOMPARE(m_served->server().requestsTo("service/accountrecharge").size(), pages + 1);
    const QUrlQuery query(QString::fromLatin1(m_served->server().requestsTo("service/accountrecharge").last().query));
    QCOMPARE(query.queryItemValue("packid"), QStringLiteral("6"));
    QCOMPARE(query.queryItemValue("total_fee"), QStringLiteral("1234567.80"));
    // The window opened by the first press is still there, so the repeated key neither closed it
    // nor put another in its place.
    QVERIFY(payment);
}

// 房币充值 opens with the keyboard on the package chosen (100 元), which comes
// after the pop-up opened, not on the 支付宝 radio button; Space there keeps
// the package and the pay method.
void TestAppCenterPayments::topUpOpensOnTheChosenPackage()
{
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1000, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *window = static_cast<AcountRechargeWidget *>(openTopUpWindow(&host, {}));
    // The opener returns the content widget; the pop-up around it is its top-level window. That is
    // what becomes active and is deleted in the end, so that is what the pointer follows.
    QPointer<QWidget> popup = window->window();
    QTRY_COMPARE_WITH_TIMEOUT(window->kinds().size(), 6, kTestWaitMs);
    QTRY_VERIFY(popup->isActiveWindow());
    // The first tile exists only after the price list has arrived, so the focus reaches it later
    // than the pop-up's opening.
    QTRY_COMPARE(QApplication::focusWidget(), window->tiles().first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window->chosenIndex(), 0);
    // On a radio button Space would act on the pay method. That 支付宝 is still chosen and the first
    // package too shows that the key went to the tile.
    QVERIFY(window->findChild<QRadioButton *>(QStringLiteral("radioButton_alipay"))->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->tiles().at(1));
    if (auto *frame = qobject_cast<CommonAddWidget *>(popup))
        frame->closeWidget();
    // Deletion may be deferred to the event loop. Waiting for it keeps the pop-up from reaching
    // into the next test with its focus.
    QTRY_VERIFY(popup.isNull());
}

// "9折" over 100 元 is 90 元 to pay, no more and no less.
void TestAppCenterPayments::topUpBadgesAgreeWithPrices()
{
    ScriptedAlerts alerts;
    AcountRechargeWidget window;
    QTRY_VERIFY(!window.kinds().isEmpty());
    // Applies the badge to each package in whole cents. A badge of 9 over 10000 cents gives 10000
    // * 9 / 10 = 9000; multiplying before dividing keeps the integer division from dropping cents
    // too early.
    for (const AcountRechargeKind_Model::KindData &kind : window.kinds()) {
        bool whole = false;
        const int zhekou = kind.zhekou.toInt(&whole);
        // A badge has to be a whole number from 1 to 9. Text that is no number leaves "whole"
        // false and fails here instead of being counted as 0.
        QVERIFY(whole && zhekou > 0 && zhekou < 10);
        QVERIFY2(kind.priceCents * zhekou / 10 == kind.discountCents,
                 qPrintable(QStringLiteral("%1 cents %2折 %3 cents").arg(kind.priceCents).arg(zhekou).arg(kind.discountCents)));
    }
}

// More packages than the page lays out: the first 60 as tiles and a notice
// of the rest, never the list refused whole.
void TestAppCenterPayments::longPriceListIsCutWithANotice()
{
    ScriptedAlerts alerts;
    QJsonArray kinds;
    // The prices run from 100 to 160 yuan, so each package can be told by its price.
    for (int i = 0; i < 61; ++i)
        kinds.append(QJsonObject{{"id", i + 1}, {"price", 100 + i}, {"zhekou", 9}});
    m_served->server().script(QStringLiteral("service/rechargepriceposts"), standin::Reply::envelope(200, kinds));
    // A failing QCOMPARE returns from the function at once. The guard takes the script away even
    // then, so later tests get the server's own price list.
    const auto unscript = qScopeGuard([this] { m_served->server().clearScripts(); });
    AcountRechargeWidget window;
    QTRY_COMPARE(window.tiles().size(), 60);
    // The sixtieth package has i = 59 and costs 159 yuan, or 15900 cents. The list of kinds is
    // thus cut at the same place as the tiles, and from its end.
    QCOMPARE(window.kinds().last().priceCents, 15900);
    QStringList told;
    for (Tip *tip : window.findChildren<Tip *>()) {
        // The window is not shown in this test, so isVisible() would be false for each child.
        // isHidden() tells instead whether the tip itself was told to hide.
        if (!tip->isHidden())
            told << tip->text();
    }
    QCOMPARE(told, QStringList{QStringLiteral("另有1条未显示")});
}

// An amount that cannot be held to the cent (a third decimal, more yuan
// than any payment, no number at all) makes the list no list to pay from:
// the page tells it and offers none, never a package or an app at 0 元 or
// at an amount cut short.
void TestAppCenterPayments::amountsPastTheCentAreRefused_data()
{
    QTest::addColumn<bool>("topUp");
    QTest::addColumn<QString>("key");
    // A JSON value rather than a string, because the server may send amounts either as text or as
    // numbers and both forms have to be checked.
    QTest::addColumn<QJsonValue>("amount");
    QTest::newRow("top-up price, third decimal") << true << "price" << QJsonValue(QStringLiteral("100.005"));
    // At this size neighbouring doubles are 0.25 apart, so the number cannot hold cents.
    QTest::newRow("top-up price, past any payment") << true << "price" << QJsonValue(1234567890123456.0);
    QTest::newRow("top-up due, third decimal") << true << "discountprice" << QJsonValue(QStringLiteral("90.005"));
    QTest::newRow("top-up due, no number") << true << "discountprice" << QJsonValue(QStringLiteral("九十"));
    QTest::newRow("app package, third decimal") << false << "price" << QJsonValue(QStringLiteral("99.999"));
    QTest::newRow("app package, past any payment") << false << "price" << QJsonValue(QStringLiteral("12345678901234567"));
}

// Puts one unusable amount into an otherwise good list and expects the page to offer nothing from
// it. The callback "offered" hides that the two pages have different types.
void TestAppCenterPayments::amountsPastTheCentAreRefused()
{
    QFETCH(bool, topUp);
    QFETCH(QString, key);
    QFETCH(QJsonValue, amount);
    ScriptedAlerts alerts;
    const auto unscript = qScopeGuard([this] { m_served->server().clearScripts(); });
    std::unique_ptr<QWidget> page;
    std::function<bool()> offered;
    if (topUp) {
        QJsonArray kinds;
        for (int i = 0; i < 3; ++i) {
            QJsonObject kind{{"id", i + 1}, {"price", 100}, {"discountprice", 90}, {"zhekou", 9}};
            // Only the second of three packages is spoilt. Leaving out just that one would still
            // offer two, so the final check tells a list refused whole from one that was filtered.
            if (i == 1)
                kind.insert(key, amount);
            kinds.append(kind);
        }
        m_served->server().script(QStringLiteral("service/rechargepriceposts"), standin::Reply::envelope(200, kinds));
        auto *window = new AcountRechargeWidget;
        page.reset(window);
        offered = [window] { return !window->kinds().isEmpty() || !window->tiles().isEmpty(); };
    } else {
        // Starts from the server's own catalogue and changes a single amount in it, so the rest of
        // the reply is well formed and cannot be the cause of the refusal.
        QJsonObject catalogue = sessionCall(api::softpack_packindex).data.toObject();
        QJsonArray apps = catalogue.value("apppack").toArray();
        bool placed = false;
        for (int i = 0; i < apps.size() && !placed; ++i) {
            QJsonObject app = apps.at(i).toObject();
            QJsonArray packs = app.value("packitem").toArray();
            // An app may come without packages; the amount goes into the first package of the
            // first app that has one.
            if (packs.isEmpty())
                continue;
            QJsonObject pack = packs.at(0).toObject();
            pack.insert(key, amount);
            // JSON objects and arrays are handed out as copies. A changed package has to be put
            // back into its list, the list into the app, the app into the array and that into the
            // catalogue, or the change is lost.
            packs.replace(0, pack);
            app.insert("packitem", packs);
            apps.replace(i, app);
            placed = true;
        }
        // Without this the test could pass or fail on an unchanged catalogue.
        QVERIFY(placed);
        catalogue.insert("apppack", apps);
        m_served->server().script(QStringLiteral("softpack/packindex"), standin::Reply::envelope(200, catalogue));
        auto *shop = new AppPurchase_CompanyWidget;
        page.reset(shop);
        offered = [shop] { return !shop->tiles().isEmpty(); };
    }
    // The check below asks for a visible tip, and a child is visible only when its window is.
    page->show();
    // The lambda is called anew on each retry, so a tip created after the first look is found too.
    QTRY_VERIFY([&] {
        for (const Tip *tip : page->window()->findChildren<Tip *>()) {
            if (tip->isVisible() && tip->text() == replyshape::wrongShapeText())
                return true;
        }
        return false;
    }());
    QVERIFY(!offered());
}

// The app grid's tiles and the purchase page's app tiles are reached by Tab
// in the order they read and pressed by Space or Return as by a click.
void TestAppCenterPayments::appTilesTakeTheKeyboard()
{
    installFocusMark();
    installKeyboardKeeper();
    ScriptedAlerts alerts;
    // Lists the tab stops of one class in the order Tab reaches them. The second parameter is
    // there for its type alone: callers pass a null pointer, and decltype turns it into the class
    // to cast to.
    const auto tilesInChain = [](QWidget *page, const auto *kind) {
        QList<QWidget *> tiles;
        for (QWidget *stop : keyboard::tabChainOf(page)) {
            if (qobject_cast<decltype(kind)>(stop))
                tiles << stop;
        }
        return tiles;
    };
    APPListWidget grid;
    grid.resize(1000, 800);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QApplication::setActiveWindow(&grid);
    QTRY_VERIFY(grid.isLoaded());
    QTRY_VERIFY(grid.lowerTiles().last()->isVisible());
    KEYBOARD_VERIFY(keyboard::pageFaults(&grid));
    // The grid's scroll area was a stop of its own that showed nothing.
    KEYBOARD_VERIFY(keyboard::unmarkedScrollAreas(&grid));
    QList<QWidget *> apps;
    // Reading order is the upper row of tiles followed by the lower one, and the tab order is
    // compared with exactly that.
    for (AppListItemView *tile : grid.upperTiles() + grid.lowerTiles())
        apps << tile;
    // Guards against an empty comparison, which two empty lists would pass.
    QVERIFY(apps.size() > 3);
    QCOMPARE(tilesInChain(&grid, static_cast<AppListItemView *>(nullptr)), apps);
    auto *app = grid.upperTiles().at(1);
    app->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(app->hasFocus());
    QVERIFY(focusMarkOn(app));
    QSignalSpy opened(app, &AppListItemView::clickItem);
    QTest::keyClick(app, Qt::Key_Space);
    QTest::keyClick(app, Qt::Key_Return);
    // One signal for Space and one for Return. Three or more would mean that a key acts twice, as
    // on press and again on release.
    QCOMPARE(opened.size(), 2);

    AppPurchase_CompanyWidget page;
    page.resize(1200, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QApplication::setActiveWindow(&page);
    QTRY_COMPARE(page.tiles().size(), 5);
    QTRY_VERIFY(page.tiles().last()->isVisible());
    KEYBOARD_VERIFY(keyboard::pageFaults(&page));
    QList<QWidget *> offered;
    for (AppPurchaseItemView *tile : page.tiles())
        offered << tile;
    QCOMPARE(tilesInChain(&page, static_cast<AppPurchaseItemView *>(nullptr)), offered);
    const QList<QWidget *> chain = keyboard::tabChainOf(&page);
    // Indexes in the tab order: the last tile comes before the balance switch and before the pay
    // button, so a user meets the goods first and the payment after them.
    QVERIFY(chain.indexOf(offered.last()) < chain.indexOf(page.findChild<QWidget *>("radioButton_money")));
    QVERIFY(chain.indexOf(offered.last()) < chain.indexOf(page.findChild<QWidget *>("pushButton_pay")));
    AppPurchaseItemView *tile = page.tiles().first();
    tile->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tile->hasFocus());
    QVERIFY(focusMarkOn(tile));
    // Having the focus must not already choose the tile; only the key press after this does.
    QVERIFY(!tile->isChosen());
    QTest::keyClick(tile, Qt::Key_Space);
    QVERIFY(tile->isChosen());
}

void TestAppCenterPayments::renewedPeriodsAreCalendarPeriods_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("days");
    // The second column is the period in days as the server names it; the expected end shows that
    // it is counted in calendar months and years instead.
    QTest::addColumn<QString>("renewed");
    // Adding 365 days would end on 2028/06/29, because 29 February 2028 lies between. A calendar
    // year keeps the day of the month.
    QTest::newRow("a year across 29 February") << "2027/06/30" << 365 << "2028/06/30";
    QTest::newRow("a year from 29 February") << "2028/02/29" << 365 << "2029/02/28";
    QTest::newRow("two years") << "2027/12/31" << 730 << "2029/12/31";
    // February has no 31st, so the end falls on the last day of the month. The quarter and the
    // half year below meet the same rule in a leap year and end on the 29th.
    QTest::newRow("a month from the 31st") << "2027/01/31" << 30 << "2027/02/28";
    QTest::newRow("a quarter") << "2027/11/30" << 91 << "2028/02/29";
    QTest::newRow("half a year") << "2027/08/31" << 182 << "2028/02/29";
    // An end that has passed is not extended from itself: the year starts on the day given to the
    // function, 2026/12/20.
    QTest::newRow("past end starts today") << "2020/01/01" << 365 << "2027/12/20";
}

void TestAppCenterPayments::renewedPeriodsAreCalendarPeriods()
{
    QFETCH(QString, end);
    QFETCH(int, days);
    // Today's date is passed in, so the expected ends do not depend on the day the test runs.
    QTEST(standin::payments::periodEnd(end, days, QDate(2026, 12, 20)), "renewed");
}

// Splits one renewal among coupon, balance and provider and follows the three parts through the
// label, the order's query and the payment record.
void TestAppCenterPayments::serviceRenewalPaysTheRest()
{
    // Earlier tests changed the balance on the server. The pages take the balance from the local
    // user data, which has to be brought up to date first.
    refreshUser();
    const PurchasedAppList_Model::ListData sms = companyItem(QStringLiteral("短信服务"));
    QCOMPARE(sms.ptype, 2);
    const QString endBefore = sms.endtime;
    const double balanceBefore = balance();
    QVERIFY(balanceBefore >= 100);
    ServiceContinueFeeWidget page;
    page.setAppData(true, sms);
    auto *price = page.findChild<QLabel *>(QStringLiteral("label_price"));
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 1200.00"));
    auto *coupons = page.findChild<QComboBox *>(QStringLiteral("comboBox_ticket"));
    // Three coupons and the entry for using none. The coupon spent here is the reason why the last
    // check of this test finds two.
    QTRY_COMPARE(coupons->count(), 4);
    QCOMPARE(coupons->itemText(0), QStringLiteral("不使用优惠券"));
    // A coupon without threshold and 100.00 from the balance.
    coupons->setCurrentIndex(1);
    QCOMPARE(price->text(), QStringLiteral("¥ 1180.00"));
    auto *useBalance = page.findChild<QRadioButton *>(QStringLiteral("radioButton_money"));
    auto *amount = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_useMoney"));
    useBalance->setChecked(true);
    amount->setText(QStringLiteral("100"));
    // 1200 less the coupon's 20 less 100 from the balance leaves 1080, which is what the provider
    // is asked for.
    QCOMPARE(price->text(), QStringLiteral("¥ 1080.00"));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_calculate"))->text(),
             QStringLiteral("¥ 1200.00 - 使用余额：¥ 100.00 - 使用优惠券：¥ 20.00"));
    // A minus is refused by the field (leading zeros are not: "0012" is 12).
    for (QString refused : {QStringLiteral("-5"), QStringLiteral("12.345"), QStringLiteral("1e3")}) {
        int at = 0;
        QVERIFY2(amount->validator()->validate(refused, at) != QValidator::Acceptable, qPrintable(refused));
    }

    QSignalSpy bought(&page, &RenewalPaymentPage::buySuccess);
    const int pages = m_served->server().requestsTo("service/buygoods").size();
    page.findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->click();
    QPointer<PaymentWindow> payment = page.lastPayment();
    QVERIFY(payment);
    QTRY_COMPARE(m_served->server().requestsTo("service/buygoods").size(), pages + 1);
    const QUrlQuery query(QString::fromLatin1(m_served->server().requestsTo("service/buygoods").last().query));
    // The total is the provider's share alone; the balance part goes in its own field. The coupon
    // shows in neither, it lowers the sum of both to 1180.
    QCOMPARE(query.queryItemValue("total_fee"), QStringLiteral("1080.00"));
    QCOMPARE(query.queryItemValue("fmoney"), QStringLiteral("100.00"));
    // The subject holds Chinese characters, percent-encoded in the query, so it has to be decoded
    // fully before comparing.
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("短信服务续费"));
    QCOMPARE(query.queryItemValue("token"), payment->token());
    MyWebWidget *shown = payment->window();
    QTRY_VERIFY(shown->webView()->page()->mainFrame()->toHtml().contains(QStringLiteral("id=\"order\"")));
    const QString order =
        between(shown->webView()->page()->mainFrame()->toHtml(), QStringLiteral("<span id=\"order\">([^<]+)</span>"));
    // The notice has to name the provider's share. One for 1200 or 1180 would not match the order.
    QCOMPARE(signedNotice(order, QStringLiteral("1080.00")), QStringLiteral("success"));
    // Closing the window starts the page's own check of the payment, and buySuccess follows from
    // its answer. This time the notice is already in.
    shown->close();
    QTRY_COMPARE(bought.size(), 1);
    // Balance, coupon and end time are the server's to change, once.
    QCOMPARE(balance(), balanceBefore - 100.0);
    // The record holds what was paid, the provider's and the balance's parts.
    QCOMPARE(newestPayRecord(1), QStringLiteral("1180.00 支付宝+房币余额"));
    QVERIFY(endOf(QStringLiteral("短信服务")) != endBefore);
    QCOMPARE(sessionCall(api::app_couponposts).data.toArray().size(), 2);
}

// When the balance covers the whole price there is nothing for the provider to collect, so the
// order is sent directly and no payment window opens.
void TestAppCenterPayments::renewalCoveredByBalanceNeedsNoWindow()
{
    refreshUser();
    const double balanceBefore = balance();
    // A precondition met by the top-ups of the earlier tests; with less, the switch below would
    // fill in the balance instead of the full price.
    QVERIFY(balanceBefore >= 1200);
    ServiceContinueFeeWidget page;
    page.setAppData(true, companyItem(QStringLiteral("短信服务")));
    auto *price = page.findChild<QLabel *>(QStringLiteral("label_price"));
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 1200.00"));
    page.findChild<QRadioButton *>(QStringLiteral("radioButton_money"))->click();
    // The switch fills in what is due, up to the balance.
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("lineEdit_useMoney"))->text(), QStringLiteral("1200.00"));
    QCOMPARE(price->text(), QStringLiteral("¥ 0.00"));
    QSignalSpy bought(&page, &RenewalPaymentPage::buySuccess);
    page.findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->click();
    QTRY_COMPARE(bought.size(), 1);
    QVERIFY(!page.lastPayment());
    // An order that needs paying is a page opened in the payment window. This one is a plain POST,
    // which tells the two ways apart although both use the same path.
    QCOMPARE(m_served->server().requestsTo("service/buygoods").last().method, QByteArray("POST"));
    QCOMPARE(balance(), balanceBefore - 1200.0);
    // The same record list as for a shared payment, here naming the balance as the only way of
    // paying.
    QCOMPARE(newestPayRecord(1), QStringLiteral("1200.00 房币余额"));
}


void TestAppCenterPayments::appRenewalPeriods()
{
    ScriptedAlerts alerts;
    const PurchasedAppList_Model::ListData contract = companyItem(QStringLiteral("电子合同"));
    AppContinueFeeWidget page;
    page.setAppData(true, contract, 1);
    auto *price = page.findChild<QLabel *>(QStringLiteral("label_price"));
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 2388.00"));
    // One year is the period chosen at opening, and it is asked for as buytype 0.
    QCOMPARE(m_served->server().requestsTo("softpack/xcomputing").last().field("buytype"), QStringLiteral("0"));
    // The expected text is built with the date the server sent, so the check does not depend on
    // how far earlier tests have moved it.
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_time_company_des"))->text(),
             QStringLiteral("到期时间：%1 <span style=\"color:red;\">+365天</span>").arg(contract.endtime));
    auto *twoYears = page.findChild<QPushButton *>(QStringLiteral("pushButton_company_twoYear"));
    twoYears->click();
    // Two years cost twice the yearly price: 2 * 2388 = 4776. The label is awaited because each
    // change of the period asks the server anew.
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 4776.00"));
    QVERIFY(page.findChild<QLabel *>(QStringLiteral("label_time_company_des"))->text().contains("+730天"));
    // The same period again clears it: no period, nothing due, nothing to pay.
    twoYears->click();
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 0.00"));
    // -1 stands for no period chosen. The end-date line goes with it, since there is nothing to
    // add to the date.
    QCOMPARE(page.periodCode(), -1);
    QVERIFY(page.findChild<QLabel *>(QStringLiteral("label_time_company_des"))->text().isEmpty());
    const int orders = m_served->server().requestsTo("service/buygoods").size();
    page.findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->click();
    QVERIFY(alerts.waitForBox(0));
    // The order count may be compared only after outstanding requests are through; before that an
    // order just sent might not be counted yet.
    QVERIFY(testwaits::settle(&m_served->server()));
    QCOMPARE(m_served->server().requestsTo("service/buygoods").size(), orders);
}

void TestAppCenterPayments::appConfigurationDownNeedsNoPayment()
{
    const PurchasedAppList_Model::ListData contract = companyItem(QStringLiteral("电子合同"));
    AppContinueFeeWidget page;
    // Counted before setAppData(), because that call is the one that might ask for a price.
    const int prices = m_served->server().requestsTo("softpack/xcomputing").size();
    page.setAppData(true, contract, 2);
    auto *config = page.findChild<QComboBox *>(QStringLiteral("comboBox_config"));
    QCOMPARE(config->count(), 3);
    // The company holds the middle of the three configurations, so the test can go one step up and
    // one step down.
    QCOMPARE(config->currentIndex(), 1);
    QVERIFY(testwaits::settle(&m_served->server()));
    // The configuration already held costs nothing to keep, so no price may have been asked for
    // it.
    QCOMPARE(m_served->server().requestsTo("softpack/xcomputing").size(), prices);
    auto *price = page.findChild<QLabel *>(QStringLiteral("label_price"));
    config->setCurrentIndex(2);
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 2400.00"));
    // A lower configuration is priced at 0 and yet is an order worth sending. Pay therefore has to
    // work with nothing due here, unlike on a page without a choice.
    config->setCurrentIndex(0);
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 0.00"));
    QSignalSpy bought(&page, &RenewalPaymentPage::buySuccess);
    page.findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->click();
    QTRY_COMPARE(bought.size(), 1);
    // Read back from the server. The company now holds package 201, the lowest configuration, and
    // later tests find it so.
    QCOMPARE(companyItem(QStringLiteral("电子合同")).buyitemInfo.packid, RecordId::of("201"));
}


// Shows the two ways of renewing the accounts: by the year for the number held, or bought out,
// which has a least number of accounts.
void TestAppCenterPayments::baseAccountsByTheYearOrOutright()
{
    const PurchasedAppList_Model::ListData accounts = companyItem(QStringLiteral("基础账号"));
    QCOMPARE(accounts.count, 20);
    BaseAcountContinueFeeWidget page;
    page.setAppData(accounts, 1);
    auto *price = page.findChild<QLabel *>(QStringLiteral("label_price"));
    // 20 accounts at 360 yuan a year make 7200.
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 7200.00"));
    QCOMPARE(page.purchaseType(), 0);
    // Outright: at least the least number of accounts.
    page.findChild<QPushButton *>(QStringLiteral("pushButton_once"))->click();
    // The company holds 20, but a buy-out starts at 30, so the count is raised: 30 at 1200 yuan
    // each make 36000.
    QCOMPARE(page.wantedCount(), 30);
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 36000.00"));
    // The outright price may be asked for while the term price is on its way:
    // the request is found by what it asks.
    standin::Request asked;
    QVERIFY(askedWith(m_served->server(), "softpack/xcomputing", "packid", "30", &asked));
    // For base accounts the packid field carries the number of accounts, not the id of a package.
    // buytype 1 asks for the buy-out.
    QCOMPARE(asked.field("packid"), QStringLiteral("30"));
    QCOMPARE(asked.field("buytype"), QStringLiteral("1"));
    auto *count = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"));
    count->setText(QStringLiteral("3"));
    // A count below the minimum is put back to 30 in the field itself, so what is shown is what
    // would be ordered.
    QCOMPARE(count->text(), QStringLiteral("30"));
}

void TestAppCenterPayments::couponBoxDrawsNoStrayLine_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("company purchase") << QStringLiteral("company");
    QTest::newRow("base accounts") << QStringLiteral("base");
    QTest::newRow("app") << QStringLiteral("app");
}

// The coupon box's drop-down area holds only its arrow: no line stands
// beside it from top to bottom.
void TestAppCenterPayments::couponBoxDrawsNoStrayLine()
{
    // Looks for the line in the drawn pixels, since the fault would be one of the style and not of
    // a property that could be read.
    QFETCH(QString, page);
    const std::unique_ptr<QWidget> shown = paymentPage(page);
    shown->resize(1100, 800);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto *box = shown->findChild<QComboBox *>(QStringLiteral("comboBox_ticket"));
    QTRY_VERIFY(box->isVisible());
    const QImage drawn = box->grab().toImage();
    // Leaves out the box's border at the top and bottom, which would count as dark in each column.
    const int top = 3, bottom = drawn.height() - 4;
    // Goes through the columns at the right end, where the drop-down area is, without the last
    // two, which belong to the border.
    for (int x = drawn.width() - 30; x < drawn.width() - 2; ++x) {
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            dark += qGray(drawn.pixel(x, y)) < 235;
        // A line from top to bottom would be dark in nearly all rows of its column, while the
        // arrow covers only a part. With a box 34 pixels high, 28 rows are looked at and a column
        // fails from 18 dark ones on.
        QVERIFY2(dark < (bottom - top + 1) * 2 / 3, qPrintable(QString::number(x)));
    }
}

void TestAppCenterPayments::renewalRowsLineUp_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("base accounts") << QStringLiteral("base");
    QTest::newRow("app") << QStringLiteral("app");
    QTest::newRow("service") << QStringLiteral("service");
}

// The captions end at one edge and the coupon box starts where the other
// rows' controls do; the base-account page stacks its two totals and steps
// its count with pictures.
void TestAppCenterPayments::renewalRowsLineUp()
{
    // Compares positions on a page of fixed size. The size matters, since the layouts stretch and
    // a caption could fit at a larger width and be clipped at this one.
    QFETCH(QString, page);
    const std::unique_ptr<QWidget> shown = paymentPage(page);
    QWidget *w = shown.get();
    w->resize(662, 462);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Gives a child's rectangle in the coordinates of the page, so that widgets in different
    // containers can be compared. An unknown name gives a null rectangle, and two of these would
    // be equal, hence the check that label_7 exists.
    const auto span = [w](const char *name) {
        QWidget *child = w->findChild<QWidget *>(QLatin1String(name));
        return child ? QRect(child->mapTo(w, QPoint(0, 0)), child->size()) : QRect();
    };
    QVERIFY(!span("label_7").isNull());
    QCOMPARE(span("label_7").right(), span("label_6").right());
    QCOMPARE(span("comboBox_ticket").left(), span("radioButton_alipay").left());
    auto *caption = w->findChild<QLabel *>(QStringLiteral("label_7"));
    // The text's own width must fit into the label; otherwise the caption would be cut although
    // its edges line up.
    QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    // The bottom bar's top line runs whole under the totals and the button.
    const QImage drawnPage = w->grab().toImage();
    // Goes along the bar's first row of pixels. One light pixel is a gap, and the message gives
    // its place.
    const QRect bar = span("widget_bottom");
    for (int x = bar.left(); x <= bar.right(); ++x)
        QVERIFY2(qGray(drawnPage.pixel(x, bar.top())) < 240, qPrintable(QStringLiteral("gap at %1").arg(x)));
    // What follows concerns the stacked totals and the step buttons, which only the base-account
    // page has.
    if (page != QLatin1String("base"))
        return;
    QCOMPARE(span("label_7").right(), span("label").right());
    const QRect due = span("label_calculate");
    const QRect paid = span("label_price");
    QVERIFY(due.bottom() <= paid.top());
    QCOMPARE(span("label_8").right(), span("label_4").right());
    QVERIFY(paid.height() > due.height());
    // The step buttons carry no text, so a missing picture would leave them blank. More than four
    // dark pixels show that something is drawn.
    for (const char *name : {"pushButton_up", "pushButton_down"}) {
        auto *arrow = w->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(arrow->text().isEmpty());
        const QImage drawn = arrow->grab().toImage();
        int marked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                marked += qGray(drawn.pixel(x, y)) < 200;
        QVERIFY2(marked > 4, name);
    }
}

// Walks the count up, to nothing and down. Each change alters both the price and the line that
// compares the count with the 20 accounts held.
void TestAppCenterPayments::fewerBaseAccountsNeedNoPayment()
{
    const PurchasedAppList_Model::ListData accounts = companyItem(QStringLiteral("基础账号"));
    BaseAcountContinueFeeWidget page;
    page.setAppData(accounts, 2);
    auto *price = page.findChild<QLabel *>(QStringLiteral("label_price"));
    auto *count = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"));
    count->setText(QStringLiteral("25"));
    // Five more accounts at 360 yuan each make 1800; those already held are not charged again.
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 1800.00"));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_des"))->text(),
             QStringLiteral("已有账户: <span style=\"color:red;\">20</span> 新增账户 <span style=\"color:red;\">+5</span>"));
    // No price for 0 accounts: the line still speaks of the count shown.
    count->setText(QStringLiteral("0"));
    // Nothing in the price label tells when this answer has come, so the request object itself is
    // watched: first that it runs, then that it has ended.
    auto *request = page.findChild<PriceRequest *>();
    QVERIFY(request && request->isRunning());
    QTRY_VERIFY(!request->isRunning());
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_des"))->text(),
             QStringLiteral("已有账户: <span style=\"color:red;\">20</span> 新增账户 <span style=\"color:red;\">-20</span>"));
    count->setText(QStringLiteral("15"));
    // Giving up five accounts costs nothing, but is still a change to be ordered.
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 0.00"));
    QSignalSpy bought(&page, &RenewalPaymentPage::buySuccess);
    page.findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->click();
    QTRY_COMPARE(bought.size(), 1);
    // Read back from the server: the company now holds 15 accounts. Later tests take the number as
    // they find it.
    QCOMPARE(companyItem(QStringLiteral("基础账号")).count, 15);
}

void TestAppCenterPayments::baseAccountCountKeepsTheServersLimit()
{
    // The server sells at most 10000 accounts: a count past it is refused at
    // the field with a word, typed or stepped up to, never cut to another.
    BaseAcountContinueFeeWidget page;
    page.setAppData(companyItem(QStringLiteral("基础账号")), 2);
    auto *count = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"));
    // "1000" with one more "1" typed would be 10001, just past the limit, so the key is refused
    // and the field keeps "1000".
    count->setText(QStringLiteral("1000"));
    verifyTypedField(&page, QStringLiteral("lineEdit_acountNum"), QStringLiteral("1"), QStringLiteral("1000"),
                     refusedTextHint("1", wholeUpToHint(10000)));
    // The refusal tip outlasts the field's change. Hiding it keeps shownRefusal() from reporting
    // it again at the next step.
    hideRefusal();
    count->setText(QStringLiteral("9999"));
    auto *up = page.findChild<QPushButton *>(QStringLiteral("pushButton_up"));
    up->click();
    // Stepping from 9999 reaches the limit itself, which is allowed and passes without a word.
    // Only the step after it is refused.
    QCOMPARE(count->text(), QStringLiteral("10000"));
    QCOMPARE(shownRefusal(), QString());
    up->click();
    QCOMPARE(count->text(), QStringLiteral("10000"));
    QCOMPARE(shownRefusal(), wholeUpToHint(10000));
    hideRefusal();
}

void TestAppCenterPayments::balanceUsedIsRefusedNotRewritten_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // "kept" is what stays in the field and "said" the whole tip. The tip names just the refused
    // part: of "0.005" the field keeps "0.00" and the tip speaks of "5".
    QTest::addColumn<QString>("said");
    QTest::newRow("minus") << "-5" << "" << refusedTextHint("-5", moneyHint());
    QTest::newRow("third decimal") << "0.005" << "0.00" << refusedTextHint("5", moneyHint());
    QTest::newRow("letters") << "1a" << "1" << refusedTextHint("a", moneyHint());
}

void TestAppCenterPayments::balanceUsedIsRefusedNotRewritten()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, said);
    refreshUser();
    ServiceContinueFeeWidget page;
    page.setAppData(true, companyItem(QStringLiteral("短信服务")));
    auto *price = page.findChild<QLabel *>(QStringLiteral("label_price"));
    // The price has to be in first. As long as nothing is known to be due, an amount would be cut
    // for that reason and not for its form.
    QTRY_COMPARE(price->text(), QStringLiteral("¥ 1200.00"));
    page.findChild<QRadioButton *>(QStringLiteral("radioButton_money"))->setChecked(true);
    // Switching the balance on fills in what is due, so the field is emptied before typing starts.
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_useMoney"))->clear();
    // "-5" was used as 5 and "0.005" as 0.00 without a word.
    verifyTypedField(&page, QStringLiteral("lineEdit_useMoney"), typed, kept, said);
    hideRefusal();
}

void TestAppCenterPayments::balanceUsedCutBackIsTold_data()
{
    // The price is 1200 in each row, so the balance decides which limit holds: with 5000 it is the
    // price, with 780.50 the balance.
    QTest::addColumn<double>("balance");   // yuan; 0: the demo account's
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("said");
    QTest::newRow("past what is due") << 5000.0 << "1300" << "1200.00" << "使用余额不能超过应付金额，已改为 1200.00";
    QTest::newRow("past the balance") << 780.5 << "999" << "780.50" << "使用余额不能超过账户余额，已改为 780.50";
    // Nothing is cut, so the text stays as typed, without being brought to two decimals, and no
    // tip shows.
    QTest::newRow("within both") << 780.5 << "99.5" << "99.5" << "";
    // Keys typed on after the cut would make it more again: the cut is
    // what still holds, not the number format.
    QTest::newRow("digits past the cut balance") << 780.5 << "99999" << "780.50" << "使用余额不能超过账户余额，已改为 780.50";
    QTest::newRow("digits past the cut due") << 5000.0 << "13000" << "1200.00" << "使用余额不能超过应付金额，已改为 1200.00";
    // A letter is a matter of the format, so here the format's tip takes the place of the one
    // about the cut.
    QTest::newRow("a letter after the cut") << 780.5 << "999a" << "780.50" << "“a”未填入，只能填写金额，最多10位整数、2位小数";
}

// An amount typed past what may be used is cut back, and the tip says so:
// the number format's own tip would tell of a key that was taken.
void TestAppCenterPayments::balanceUsedCutBackIsTold()
{
    QFETCH(double, balance);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, said);
    refreshUser();
    if (balance > 0) {
        // Changes the balance in the local copy of the account data only. The server's balance
        // stays as it is, which is enough because the page takes its limit from the local copy.
        UserMessage_DataSqlTable table;
        QJsonObject init = sessionCall(api::account_initialize).data.toObject();
        init.insert(QStringLiteral("money"), balance);
        QVERIFY(table.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact))));
    }
    ServiceContinueFeeWidget page;
    page.setAppData(true, companyItem(QStringLiteral("短信服务")));
    page.show();
    QTRY_COMPARE(page.findChild<QLabel *>(QStringLiteral("label_price"))->text(), QStringLiteral("¥ 1200.00"));
    page.findChild<QRadioButton *>(QStringLiteral("radioButton_money"))->setChecked(true);
    auto *amount = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_useMoney"));
    amount->clear();
    amount->setFocus();
    hideRefusal();
    // Sends the keys one by one, so the cut happens in the middle of typing as it would for a
    // user.
    QTest::keyClicks(amount, typed);
    QCOMPARE(amount->text(), kept);
    QCOMPARE(shownRefusal(), said);
    hideRefusal();
    // Brings back the account data from the server in place of the changed copy, which later tests
    // would otherwise read.
    refreshUser();
}

void TestAppCenterPayments::sliderScale_data()
{
    // The scale gets steeper towards its end: the first 300 steps cover 50 accounts, one for each
    // six steps, while the 200 steps from 1000 to 1200 cover 500.
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("accounts");
    QTest::newRow("slow") << 300 << 50;
    QTest::newRow("middle") << 750 << 150;
    QTest::newRow("fast") << 1000 << 300;
    QTest::newRow("start") << 0 << 0;
}

void TestAppCenterPayments::sliderScale()
{
    QFETCH(int, slider);
    QFETCH(int, accounts);
    // Both directions are checked with the same pair, so a field and a slider that set each other
    // come to rest instead of drifting. The functions are static, so no page is needed.
    QCOMPARE(AppPurchase_CompanyWidget::sliderValueToAccountCount(slider), accounts);
    QCOMPARE(AppPurchase_CompanyWidget::accountCountToSliderValue(accounts), slider);
    QCOMPARE(AppPurchase_CompanyWidget::accountCountToSliderValue(800), 1200);
}

namespace {

// The order form with one package of viewing machines, chosen.
void offerOneViewingMachine(WatchMachinePurchaseConfigWidget &dialog)
{
    // A form without a chosen package would be turned away for that reason first. The same package
    // is therefore passed both as the only offer and as the choice.
    CompanyBuyAppList_Model::PackItem pack;
    pack.packCode = 7;
    pack.title = QStringLiteral("看房机");
    pack.count = 1;
    dialog.setPackData({pack}, pack);
}

} // namespace

// The contact and address of a viewing-machine order take as many
// characters as the server keeps, a character outside the basic plane as one.
void TestAppCenterPayments::viewingMachineContactCountsCharacters()
{
    WatchMachinePurchaseConfigWidget dialog;
    offerOneViewingMachine(dialog);
    QString rare;
    // Builds 31 characters outside the basic plane. QString keeps each as two units, so the text
    // has 62 units, and the positions below are doubled for that.
    for (uint code = 0x20000; code < 0x20000 + 31; ++code)
        rare += QString::fromUcs4(&code, 1);
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    // 30 characters are the limit of the name and 60 units of the string; a limit that counted
    // units would stop at 15.
    name->insert(rare.left(2 * 30));
    QCOMPARE(name->text(), rare.left(2 * 30));
    name->insert(rare.mid(2 * 30));
    // The 31st character is refused as a whole. Half of it left behind would show as a text 61
    // units long.
    QCOMPARE(name->text(), rare.left(2 * 30));
    hideRefusal();
    auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_address"));
    // 25 characters four times make 100, held in 200 units, well within the 200 characters an
    // address may have.
    const QString place = rare.left(2 * 25).repeated(4);
    address->insert(place);
    QCOMPARE(address->text(), place);
}

// The last order's contact came back cut to the fields' limits, with nothing
// said, and was sent so: it is shown whole and refused naming the field.
void TestAppCenterPayments::viewingMachineLastAddressShownWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("warning");
    // One character more than the field takes, as is the address in the next row with 201.
    QTest::newRow("contact past 30") << "name" << QString(31, QChar(0x738B)) << "联系人不能超过30个字";
    QTest::newRow("address past 200") << "address" << QString(201, QChar(0x8DEF)) << "配送地址不能超过200个字";
    // The number has 16 characters with its hyphen, one past what the field lets a user type.
    QTest::newRow("phone past 15") << "phone" << "0551-12345678901"
                                   << "联系电话应为11位手机号码，或带区号的7至12位固定电话";
}

void TestAppCenterPayments::viewingMachineLastAddressShownWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    WatchMachinePurchaseConfigWidget dialog;
    offerOneViewingMachine(dialog);
    QJsonObject last{{"name", "王五"}, {"phone", "13800000001"}, {"address", "潜山路 1 号"}};
    // The other two values stay valid, so the warning can only come from the field under test.
    last.insert(field, stored);
    // Handed over directly, as if the server had answered, so the order kept there is not touched.
    dialog.dealLastAddressData(last);
    // The object names follow the keys of the reply, so the column serves for both.
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_") + field)->text(), stored);
    QSignalSpy chosen(&dialog, &WatchMachinePurchaseConfigWidget::chooseConfig);
    dialog.submitClick();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(ScriptedAlerts::textOf(alerts.shown.first()), warning);
    // The signal would put the package into the purchase. It must not come for a contact that was
    // refused.
    QCOMPARE(chosen.size(), 0);
}

void TestAppCenterPayments::viewingMachinePhoneNamesTheField_data()
{
    // The machine is delivered to the contact: a number that cannot be
    // called is refused naming the field, not taken for one left out.
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("warning");
    // One text for each kind of wrong number; an empty field has a different one.
    const QString wrong = QStringLiteral("联系电话应为11位手机号码，或带区号的7至12位固定电话");
    QTest::newRow("left out") << "" << "请填写联系人电话号码";
    QTest::newRow("three digits") << "123" << wrong;
    // Seven digits lie in the range the warning gives for landlines, and still the number is
    // refused.
    QTest::newRow("short mobile") << "1380000" << wrong;
    QTest::newRow("fifteen digits") << "055112345678901" << wrong;
    QTest::newRow("mobile") << "13800000001" << "";
    QTest::newRow("landline with area code") << "0551-12345678" << "";
}

void TestAppCenterPayments::viewingMachinePhoneNamesTheField()
{
    QFETCH(QString, phone);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    WatchMachinePurchaseConfigWidget dialog;
    offerOneViewingMachine(dialog);
    QSignalSpy chosen(&dialog, &WatchMachinePurchaseConfigWidget::chooseConfig);
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("王五"));
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_address"))->setText(QStringLiteral("潜山路 1 号"));
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_phone"))->setText(phone);
    dialog.submitClick();
    // An empty warning marks a number that has to be accepted. These rows end here and do not
    // reach the checks of the refusal.
    if (warning.isEmpty()) {
        // The form hands the package back only after the address was sent to the server, so the
        // signal has to be awaited.
        QVERIFY(chosen.wait(20000));
        QVERIFY2(alerts.shown.isEmpty(), qPrintable(ScriptedAlerts::textOf(alerts.shown.value(0))));
        QCOMPARE(chosen.first().first().value<CompanyBuyAppList_Model::PackItem>().sphone, phone);
        return;
    }
    QVERIFY(alerts.waitForBox());
    QCOMPARE(ScriptedAlerts::textOf(alerts.shown.first()), warning);
    // The stand-in keeps the address only with a number that can be called.
    if (!phone.isEmpty()) {
        // The same number is sent past the form. The server has to refuse it with the very text
        // the form uses, so the two rules cannot drift apart unnoticed.
        const SessionOutcome kept = sessionCall(api::softpack_addaddress, FormBody()
                                                                           .add("name", "王五")
                                                                           .add("phone", phone)
                                                                           .add("address", "潜山路 1 号"));
        QVERIFY(!kept.success);
        QCOMPARE(kept.message, warning);
    }
}

void TestAppCenterPayments::viewingMachineRefusedPhoneHasTheKeyboard_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("warning");
    const QString wrong = QStringLiteral("联系电话应为11位手机号码，或带区号的7至12位固定电话");
    QTest::newRow("left out") << "" << "请填写联系人电话号码";
    QTest::newRow("three digits") << "123" << wrong;
    QTest::newRow("fifteen digits") << "055112345678901" << wrong;
}

// A number refused by 确认 has the keyboard back in 联系电话 once the warning
// closes, as one left out does.
void TestAppCenterPayments::viewingMachineRefusedPhoneHasTheKeyboard()
{
    QFETCH(QString, phone);
    QFETCH(QString, warning);
    // The row describes the steps, and the shared check carries them out: open, fill in, press,
    // close the warning and look where the focus is.
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) {
        CompanyBuyAppList_Model::PackItem pack;
        pack.packCode = 7;
        pack.title = QStringLiteral("看房机");
        pack.count = 1;
        auto *dialog = new WatchMachinePurchaseConfigWidget(host);
        dialog->setPackData({pack}, pack);
        return dialog;
    };
    row.fill = [phone](QWidget *page) {
        // Name and address are valid, so the phone number is the only reason left for a refusal.
        page->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("王五"));
        page->findChild<QLineEdit *>(QStringLiteral("lineEdit_address"))->setText(QStringLiteral("潜山路 1 号"));
        page->findChild<QLineEdit *>(QStringLiteral("lineEdit_phone"))->setText(phone);
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    row.field = keyboard::widgetNamed("lineEdit_phone");
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestAppCenterPayments::nothingDueIsMendedAtTheChoice_data()
{
    QTest::addColumn<QString>("kind");    // as paymentPage() opens it
    // An empty entry means that nothing is undone: the page opens on the count already held, which
    // makes nothing due by itself.
    QTest::addColumn<QString>("undone");  // the chosen button pressed again, or the count typed
    QTest::addColumn<QString>("field");
    QTest::newRow("company, no accounts and no app") << "company" << "0" << "lineEdit_acountNum";
    QTest::newRow("accounts, the count held") << "base" << "" << "lineEdit_acountNum";
    QTest::newRow("accounts, by the year undone") << "base by period" << "pushButton_years" << "pushButton_years";
    QTest::newRow("app, its year undone") << "app" << "pushButton_company_years" << "pushButton_company_years";
}

// "请选择要购买的服务" is about the choice that would make something due:
// once it closes, the keyboard is there to choose.
void TestAppCenterPayments::nothingDueIsMendedAtTheChoice()
{
    QFETCH(QString, kind);
    QFETCH(QString, undone);
    QFETCH(QString, field);
    keyboard::RefusedRow row;
    row.open = [kind](QWidget *host) -> QWidget * {
        QWidget *page = nullptr;
        // paymentPage() opens the accounts only for a change of their number. Renewal by period is
        // the other mode, so this page is built here.
        if (kind == QLatin1String("base by period")) {
            auto *base = new BaseAcountContinueFeeWidget;
            base->setAppData(companyItem(QStringLiteral("基础账号")), 1);
            page = base;
        } else {
            // Ownership moves from the smart pointer to the host, which becomes the parent two
            // lines on and deletes the page.
            page = paymentPage(kind).release();
        }
        page->setParent(host);
        return page;
    };
    row.fill = [this, undone](QWidget *page) {
        // Before a price has come the amount due is 0 as well. Settling first makes sure that the
        // zero awaited at the end results from the choice and not from a price still missing. A
        // failure here leaves only the callback, but is still recorded.
        QVERIFY(testwaits::settle(&m_served->server()));
        if (auto *company = qobject_cast<AppPurchase_CompanyWidget *>(page)) {
            QTRY_VERIFY(!company->tiles().isEmpty());
            page->findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"))->setText(undone);
        } else if (!undone.isEmpty()) {
            // The period is already chosen when the page opens, so one more click clears it.
            page->findChild<QPushButton *>(undone)->click();
        }
        QVERIFY(testwaits::settle(&m_served->server()));
        auto *panel = page->findChild<BalanceCouponPanel *>();
        QTRY_VERIFY(panel && panel->due() == 0);
    };
    row.button = keyboard::buttonNamed("pushButton_pay");
    row.warning = QStringLiteral("请选择要购买的服务");
    row.field = [field](QWidget *page) { return page->findChild<QWidget *>(field); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

namespace {

// A purchase tile of app id and name, shown in host.
AppPurchaseItemView *tileIn(QWidget &host, int code, const QString &name)
{
    // The tile is a child of the host, which deletes it. The host has to be shown for the
    // visibility checks of the callers to mean anything.
    host.resize(800, 600);
    host.show();
    auto *tile = new AppPurchaseItemView(&host);
    tile->setAppCode(code);
    tile->setAppName(name);
    return tile;
}

} // namespace

// Chooses a tile with the mouse and closes its dialog without taking a package. Frame, tick and
// price signal have to go through both changes and end as they began.
void TestAppCenterPayments::tileClosedWithoutPackageIsUnchosen()
{
    QWidget host;
    AppPurchaseItemView *tile = tileIn(host, 7, QStringLiteral("云采集 & 推送"));
    tile->setAppRemark(QString());
    CompanyBuyAppList_Model::PackItem pack;
    pack.packCode = 9;
    pack.title = QStringLiteral("一年版");
    // The unit is a quarter, which the dialog writes out as "一季度".
    pack.unit = QStringLiteral("季");
    tile->setPackList({pack});
    tile->show();
    auto *config = tile->findChild<OmitLabel *>(QStringLiteral("label_config"));
    auto *frame = tile->findChild<QWidget *>(QStringLiteral("widget"));
    auto *tick = tile->findChild<QWidget *>(QStringLiteral("widget_chooseTag"));
    auto *side = tile->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_side"));
    // An empty remark keeps the form's prompt.
    QCOMPARE(config->fullText(), QStringLiteral("选择配置>"));
    // Sent straight to the tile, so the hover state does not depend on where the mouse pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(tile, &enter);
    // The left margin follows the width of the frame: 2 while hovered and 3 once chosen, so the
    // content stays clear of the border.
    QCOMPARE(side->contentsMargins().left(), 2);
    QSignalSpy price(tile, &AppPurchaseItemView::priceCouldChange);
    QTest::mouseClick(tile, Qt::LeftButton);
    // Choosing alone already announces a possible change of the price, before a package is known.
    // Closing without one announces it again, which makes two.
    QCOMPARE(price.size(), 1);
    QVERIFY(tile->isChosen() && tick->isVisible());
    QCOMPARE(side->contentsMargins().left(), 3);
    QVERIFY(frame->styleSheet().startsWith(QStringLiteral("QWidget#widget{border:3px")));
    // Hovering a chosen tile keeps its frame.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tile, &leave);
    QCOMPARE(side->contentsMargins().left(), 3);
    auto *period = qobject_cast<CloudHousePurchaseConfigWidget *>(tile->configDialog());
    QVERIFY(period);
    QCOMPARE(period->findChild<QLabel *>(QStringLiteral("label_unit"))->text(), QStringLiteral("一季度"));
    CommonAddWidget *popup = nullptr;
    // The dialog does not know its pop-up, so the parents are searched upwards until one is the
    // frame.
    for (QWidget *parent = period->parentWidget(); parent && !popup; parent = parent->parentWidget())
        popup = qobject_cast<CommonAddWidget *>(parent);
    QVERIFY(popup);
    // The name holds an ampersand and angle brackets. A label that took it for a mnemonic or for
    // markup would show something else.
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("选择<云采集 & 推送>配置"));
    popup->closeWidget();
    QVERIFY(!tile->isChosen() && !tick->isVisible());
    QCOMPARE(price.size(), 2);
    // A tile that is not chosen must add nothing to the request for the price.
    QVERIFY(tile->getPriceData().isEmpty());
}

// The package's title and unit are the server's texts: a place marker in
// one of them is shown as it stands, and the count lands where it belongs.
void TestAppCenterPayments::viewingMachineConfigShowsTextsAsTyped_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("unit");
    // A text put into a pattern with arg() can itself hold a place marker, which a second arg()
    // would fill. Chained calls would put the unit or count into the title here.
    QTest::newRow("title holds %1") << QStringLiteral("看房机%1型") << QStringLiteral("台");
    QTest::newRow("title holds %2") << QStringLiteral("看房机 %2 版") << QStringLiteral("台");
    QTest::newRow("unit holds %1") << QStringLiteral("看房机") << QStringLiteral("%1台");
    QTest::newRow("both hold markers") << QStringLiteral("%3%2%1") << QStringLiteral("%1%2");
}

void TestAppCenterPayments::viewingMachineConfigShowsTextsAsTyped()
{
    QFETCH(QString, title);
    QFETCH(QString, unit);
    QWidget host;
    AppPurchaseItemView *tile = tileIn(host, 24, QStringLiteral("看房机"));
    CompanyBuyAppList_Model::PackItem pack;
    pack.packCode = 31;
    pack.title = title;
    pack.unit = unit;
    tile->setPackList({pack});
    tile->show();
    QTest::mouseClick(tile, Qt::LeftButton);
    auto *machines = qobject_cast<WatchMachinePurchaseConfigWidget *>(tile->configDialog());
    QVERIFY(machines);
    pack.count = 2;
    // Emits what the dialog would report on confirming, which leaves out the contact fields and
    // the server.
    emit machines->chooseConfig(pack);
    // The expected text is joined piece by piece. Built with arg(), it could go wrong in the same
    // way as the text under test.
    QCOMPARE(tile->findChild<OmitLabel *>(QStringLiteral("label_config"))->fullText(),
             QStringLiteral("已选配置:") + title + QStringLiteral("(2") + unit + QStringLiteral(")"));
}

// 查看详情> where no browser takes the address did nothing to be seen: the
// alert gives the address to open by hand.
void TestAppCenterPayments::detailWithoutABrowserSaysSo()
{
    ScriptedAlerts alerts;
    // A handler that cannot take the address, as a desktop without a browser.
    QObject refusing;
    // The handler names a method the object does not have, so the call fails and opening the
    // address reports failure. No browser starts on the machine running the test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &refusing, "noSuchMethod");
    QWidget host;
    AppPurchaseItemView *tile = tileIn(host, 24, QStringLiteral("看房机"));
    tile->setDetailUrl(QStringLiteral("https://www.example.com/apps/24"));
    tile->show();
    tile->findChild<QPushButton *>(QStringLiteral("pushButton_detail"))->click();
    // Unset before the first check, since a failing check returns at once and would leave the
    // handler pointing at a destroyed object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    const QString text = box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    QVERIFY2(text.startsWith(QStringLiteral("无法打开浏览器")), qPrintable(text));
    // The address stands at the end of the text, whole, so that it can be copied.
    QVERIFY2(text.endsWith(QStringLiteral("https://www.example.com/apps/24")), qPrintable(text));
}

// The end date comes from the server; whatever it holds stays in front of
// the added days.
void TestAppCenterPayments::renewalEndTimeShownAsSent()
{
    PurchasedAppList_Model::ListData contract = companyItem(QStringLiteral("电子合同"));
    // A date that holds a place marker shows whether the days are filled into the server's text by
    // mistake.
    contract.endtime = QStringLiteral("2027/%1/01");
    AppContinueFeeWidget page;
    page.setAppData(true, contract, 1);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_time_company_des"))->text(),
             QStringLiteral("到期时间：2027/%1/01 <span style=\"color:red;\">+365天</span>"));
}

// The page keeps the amount typed while it is hidden, and the balance may shrink meanwhile.
// Showing it again has to bring the amount down to what is left.
void TestAppCenterPayments::balanceSpentElsewhereIsCappedOnShow()
{
    refreshUser();
    const qint64 before = BalanceCouponPanel::balanceCents();
    // More than 100 yuan are needed, or the amount typed below would be cut before the page is
    // hidden.
    QVERIFY(before > 10000);
    AppPurchase_CompanyWidget page;
    page.show();
    auto *amount = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_useMoney"));
    QTRY_VERIFY(!page.tiles().isEmpty());
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"))->setText(QStringLiteral("1"));
    page.chooseBuyType(2);
    // The amount due has to exceed 100 yuan as well, so that the balance is the limit that shows
    // later.
    QTRY_VERIFY(page.panel()->due() > 10000);
    page.findChild<QRadioButton *>(QStringLiteral("radioButton_money"))->setChecked(true);
    amount->setText(QStringLiteral("100"));
    page.hide();
    // A renewal on another tab spent all but 20.50 of the balance.
    UserMessage_DataSqlTable table;
    QJsonObject init = sessionCall(api::account_initialize).data.toObject();
    // Only the local copy is changed, as a renewal elsewhere in the program would leave it; the
    // server still has the full balance.
    init.insert(QStringLiteral("money"), 20.5);
    QVERIFY(table.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact))));
    page.show();
    // 100 is lowered to 20.50, and the switch's caption names the same balance.
    QCOMPARE(amount->text(), QStringLiteral("20.50"));
    QVERIFY(page.findChild<QRadioButton *>(QStringLiteral("radioButton_money"))->text().contains(QStringLiteral("20.50")));
    refreshUser();
}

// Buys accounts, a period package and machines in one order, pays it with a coupon, the balance
// and WeChat Pay, and then checks each of them at the server.
void TestAppCenterPayments::companyPurchaseEndToEnd()
{
    ScriptedAlerts alerts;
    refreshUser();
    // Earlier tests changed the number of accounts, so the sums below are worked out from the
    // number found and not from a fixed one.
    const int owned = companyItem(QStringLiteral("基础账号")).count;
    const double balanceBefore = balance();
    const int records = sessionCall(api::softpack_payrecorde, FormBody().add("pageindex", 1).add("pagesize", 50).add("ntype", 0))
                            .data.toArray()
                            .size();
    AppPurchase_CompanyWidget page;
    QSignalSpy done(&page, &AppPurchase_CompanyWidget::pushToDetailPageAndRefresh);
    QTRY_COMPARE(page.tiles().size(), 5);
    QCOMPARE(page.buyType(), 2);
    // One account asked for outright is raised to the buy-out minimum.
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"))->setText(QStringLiteral("1"));
    page.chooseBuyType(2);
    // The minimum counts the accounts held: with 15 of them, 15 more reach 30.
    QCOMPARE(page.newAccounts(), 30 - owned);

    // A period package of the e-contracts.
    AppPurchaseItemView *contract = page.tiles().at(1);
    QTest::mouseClick(contract, Qt::LeftButton);
    auto *period = qobject_cast<CloudHousePurchaseConfigWidget *>(contract->configDialog());
    QVERIFY(period);
    // The first configuration is package 201, as the check after confirming shows.
    period->findChild<QComboBox *>(QStringLiteral("comboBox_config"))->setCurrentIndex(0);
    // Both package dialogs write a price the same way, without zero cents.
    QCOMPARE(period->findChild<QLabel *>(QStringLiteral("label_price"))->text(), QStringLiteral("¥ 1188"));
    period->submitClick();
    QCOMPARE(contract->chosenPack().packCode, 201);
    QCOMPARE(contract->findChild<OmitLabel *>(QStringLiteral("label_config"))->fullText(),
             QStringLiteral("已选配置:") + contract->chosenPack().title);
    // Two viewing machines delivered to an address.
    AppPurchaseItemView *viewer = page.tiles().at(0);
    QTest::mouseClick(viewer, Qt::LeftButton);
    auto *machines = qobject_cast<WatchMachinePurchaseConfigWidget *>(viewer->configDialog());
    QVERIFY(machines);
    // The contact of the last order comes from the server. Waiting for the phone keeps it from
    // overwriting the address set below.
    QTRY_VERIFY(!machines->findChild<QLineEdit *>(QStringLiteral("lineEdit_phone"))->text().isEmpty());
    machines->findChild<QLineEdit *>(QStringLiteral("lineEdit_count"))->setText(QStringLiteral("2"));
    // Two machines at 3980 yuan each.
    QCOMPARE(machines->findChild<QLabel *>(QStringLiteral("label_price"))->text(), QStringLiteral("¥ 7960"));
    // Ampersand, quotes and angle brackets have to survive the form body, the JSON in it and the
    // way back from the server, where the address is read at the end.
    machines->findChild<QLineEdit *>(QStringLiteral("lineEdit_address"))->setText(QStringLiteral("合肥市 & 蜀山区 \"一楼\" <门店>"));
    machines->submitClick();
    // The package arrives only after the address was saved at the server, unlike that of the
    // period dialog, which is there at once.
    QTRY_COMPARE(viewer->chosenPack().count, 2);
    QCOMPARE(viewer->findChild<OmitLabel *>(QStringLiteral("label_config"))->fullText(),
             QStringLiteral("已选配置:%1(2%2)").arg(viewer->chosenPack().title, viewer->chosenPack().unit));

    // A counting coupon and part of the balance.
    auto *price = page.findChild<QLabel *>(QStringLiteral("label_realPrice"));
    // Right after a change the old price may still stand; the label and the amount due are awaited
    // together.
    QTRY_VERIFY(price->text().startsWith(QStringLiteral("¥ ")) && page.panel()->due() > 0);
    const qint64 due = page.panel()->due();
    // New accounts cost 1200 yuan each, those held 840 each to turn them into a buy-out, and the
    // package and two machines are added. With 15 held that is 1800000 + 1260000 + 118800 + 796000
    // = 3974800 cents.
    QCOMPARE(due, qint64(30 - owned) * 120000 + qint64(owned) * 84000 + 118800 + 2 * 398000);
    auto *coupons = page.findChild<QComboBox *>(QStringLiteral("comboBox_ticket"));
    int counting = -1;
    for (int i = 1; i < coupons->count(); ++i)
        counting = coupons->itemText(i) == QStringLiteral("满300减50") ? i : counting;
    QVERIFY(counting > 0);
    coupons->setCurrentIndex(counting);
    page.findChild<QRadioButton *>(QStringLiteral("radioButton_money"))->setChecked(true);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_useMoney"))->setText(QStringLiteral("100"));
    // 5000 cents from the coupon and 10000 from the balance.
    QCOMPARE(page.panel()->toPay(), due - 5000 - 10000);

    page.findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->click();
    auto *confirm = qobject_cast<AppPurchaseSurePayWidget *>(page.confirmDialog());
    QVERIFY(confirm);
    // The second tab stands for WeChat Pay. The query below has to carry it as paytype 1.
    confirm->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    confirm->submitClick();
    PaymentWindow *payment = confirm->lastPayment();
    QVERIFY(payment);
    MyWebWidget *shown = payment->window();
    QTRY_VERIFY(shown->webView()->page()->mainFrame()->toHtml().contains(QStringLiteral("id=\"order\"")));
    const QString html = shown->webView()->page()->mainFrame()->toHtml();
    const QString order = between(html, QStringLiteral("<span id=\"order\">([^<]+)</span>"));
    const QUrlQuery query(QString::fromLatin1(m_served->server().requestsTo("service/buygoods").last().query));
    QCOMPARE(query.queryItemValue("paytype"), QStringLiteral("1"));
    QCOMPARE(query.queryItemValue("total_fee"), money::centsText(due - 15000));
    // Nothing is bought before the server is paid.
    QCOMPARE(done.size(), 0);
    QCOMPARE(signedNotice(order, money::centsText(due - 15000)), QStringLiteral("success"));
    shown->close();
    QTRY_COMPARE(done.size(), 1);
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.first()->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("购买成功！"));
    // The purchase, the balance and the records show it.
    const PurchasedAppList_Model::ListData accounts = companyItem(QStringLiteral("基础账号"));
    QCOMPARE(accounts.count, 30);
    // 1 marks the accounts as bought out, now for all 30 of them.
    QCOMPARE(accounts.buyitemInfo.buytype, 1);
    const PurchasedAppList_Model::ListData viewers = companyItem(QStringLiteral("看房机"));
    // The machines are added to the company's purchase as an item of their own, with the address
    // it was ordered to. The newest item is the last one.
    const QJsonArray items = sessionCall(api::softpack_getbuyItemposts, FormBody().add("type", 0).add("id", viewers.id)).data.toArray();
    QCOMPARE(items.last().toObject().value("count").toString(), QStringLiteral("2台"));
    QCOMPARE(items.last().toObject().value("saddress").toString(), QStringLiteral("合肥市 & 蜀山区 \"一楼\" <门店>"));
    QCOMPARE(balance(), balanceBefore - 100.0);
    QCOMPARE(sessionCall(api::softpack_payrecorde, FormBody().add("pageindex", 1).add("pagesize", 50).add("ntype", 0))
                 .data.toArray()
                 .size(),
             records + 1);
    // The record names what was paid, by the provider and from the balance together. Only the
    // coupon's 5000 cents are missing from it.
    QCOMPARE(newestPayRecord(0), money::centsText(due - 5000) + QStringLiteral(" 微信支付+房币余额"));
}

// Each row breaks one rule of a renewal priced at 1200 yuan that is to be placed without a payment
// page.
void TestAppCenterPayments::renewalOrdersThatDisagreeAreRefused_data()
{
    QTest::addColumn<QString>("fields");
    // 0 to pay and 1000 from the balance leave 200 of the price uncovered.
    QTest::newRow("total below the price") << "total_fee=0.00&fmoney=1000.00";
    QTest::newRow("more balance than the price") << "total_fee=0.00&fmoney=5000.00";
    QTest::newRow("negative balance part") << "total_fee=0.00&fmoney=-100.00";
    // 1180 would be right with a coupon worth 20, but this one was used up by an earlier renewal.
    QTest::newRow("a coupon already spent") << "total_fee=0.00&fmoney=1180.00&couponids=1";
    // The sum is right, but it leaves 1200 yuan to be paid, which this direct way of ordering
    // cannot collect.
    QTest::newRow("something left to pay") << "total_fee=1200.00";
    QTest::newRow("unknown period") << "total_fee=0.00&fmoney=1200.00&buytype=9";
}

void TestAppCenterPayments::renewalOrdersThatDisagreeAreRefused()
{
    QFETCH(QString, fields);
    const PurchasedAppList_Model::ListData sms = companyItem(QStringLiteral("短信服务"));
    QUrlQuery order(QStringLiteral("paytype=0&ordtype=3&subject=x&type=0&packid=0&buytype=0"));
    order.addQueryItem(QStringLiteral("buyitemid"), sms.id.toString());
    // Lays the row's fields over a valid order. An existing field is removed first, so that
    // buytype=9 replaces the 0 instead of standing beside it.
    for (const QString &pair : fields.split(QLatin1Char('&'))) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        order.removeAllQueryItems(key);
        order.addQueryItem(key, pair.section(QLatin1Char('='), 1));
    }
    const double before = balance();
    // The order goes straight to the server, past the page and its own checks, since the server
    // has to refuse it alone.
    const SessionOutcome outcome = sessionCall(api::service_buygoods, order.toString(QUrl::FullyEncoded).toLatin1());
    QVERIFY(!outcome.success);
    QCOMPARE(balance(), before);
}

void TestAppCenterPayments::purchaseOfAHeldAppChangesWhatIsHeld_data()
{
    QTest::addColumn<QString>("title");   // the company's purchase row
    QTest::addColumn<int>("appid");
    // 0 and -1 are markers that the test turns into package ids, because the edition held depends
    // on the tests before this one.
    QTest::addColumn<int>("packid");      // 0 the edition held, -1 another one
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("running");    // the held app's period runs when bought
    QTest::addColumn<QString>("outcome"); // "count", "period", "edition" or "refused"
    QTest::newRow("two more viewing machines") << "看房机" << 24 << 241 << 2 << true << "count";
    QTest::newRow("a year of the e-contract edition held") << "电子合同" << 20 << 0 << 1 << true << "period";
    QTest::newRow("a year of another e-contract edition") << "电子合同" << 20 << -1 << 1 << true << "refused";
    QTest::newRow("another site edition once the held one ran out") << "微网站" << 26 << -1 << 1 << false << "edition";
}

// A paid purchase of an app the company holds changes what is held as the
// purchased-services page shows it (more machines, a later end, the edition
// bought), or it is refused before anything is paid with the way to go;
// never money for nothing.
void TestAppCenterPayments::purchaseOfAHeldAppChangesWhatIsHeld()
{
    QFETCH(QString, title);
    QFETCH(int, appid);
    QFETCH(int, packid);
    QFETCH(int, count);
    QFETCH(bool, running);
    QFETCH(QString, outcome);
    // One day, in UTC, serves for telling whether a period has run out and for working out the
    // expected end.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    // The apps field is a JSON array as text inside the form. It carries a contact for each app,
    // which the machines need for their delivery.
    auto appsOf = [&](int pack) {
        return QString::fromUtf8(
            QJsonDocument(QJsonArray{QJsonObject{{"appid", appid},
                                                 {"packid", pack},
                                                 {"count", count},
                                                 {"sname", QStringLiteral("王经理")},
                                                 {"sphone", QStringLiteral("13800000001")},
                                                 {"saddress", QStringLiteral("合肥市蜀山区长江西路 100 号")}}})
                .toJson(QJsonDocument::Compact));
    };
    // Returns an empty text when the server gave a usable price, and otherwise the reason for the
    // refusal. A success without an amount above 0 counts as a failure, so it cannot pass for a
    // price.
    auto price = [&](int pack, qint64 *cents) {
        const SessionOutcome priced = sessionCall(
            api::softpack_computing, FormBody().add("type", 0).add("atype", 0).add("acount", 0).add("app", appsOf(pack)));
        *cents = 0;
        if (priced.success && !(money::centsOf(priced.data.toObject().value("price"), cents) && *cents > 0))
            return QStringLiteral("no price");
        return priced.success ? QString() : priced.message;
    };
    // The order's payment page, as the pay window opens it; the order number
    // when one was placed, which the provider's notice then pays.
    auto order = [&](int pack, qint64 cents) {
        const QString number = orderOnPayPage(FormBody()
                                                  .add("ordtype", 0)
                                                  .add("subject", QStringLiteral("公司-应用购买"))
                                                  .add("total_fee", money::centsText(cents))
                                                  .add("type", 0)
                                                  .add("atype", 0)
                                                  .add("acount", 0)
                                                  .add("app", appsOf(pack))
                                                  .add("paytype", 0));
        // The order is paid at once. A notice that is not accepted gives the same empty result as
        // an order refused, so a number means placed and paid.
        if (!number.isEmpty() && signedNotice(number, money::centsText(cents)) != QLatin1String("success"))
            return QString();
        return number;
    };
    auto lapsed = [&](const PurchasedAppList_Model::ListData &item) {
        const QDate end = QDate::fromString(item.endtime, QStringLiteral("yyyy/MM/dd"));
        // "永久" is not a date in this format, so what holds for good does not count as run out.
        return end.isValid() && end < today;
    };

    refreshUser();
    PurchasedAppList_Model::ListData before = companyItem(title);
    QVERIFY(before.id.isValid());
    const int held = int(before.buyitemInfo.packid.value());
    // The held app's period as the row asks for it: a year of the edition
    // held makes it run again.
    if (running && lapsed(before)) {
        qint64 cents = 0;
        QCOMPARE(price(held, &cents), QString());
        QVERIFY(!order(held, cents).isEmpty());
        before = companyItem(title);
    }
    // Also catches the opposite case: a row that needs a period run out cannot start with one that
    // runs.
    QCOMPARE(lapsed(before), !running);
    // Picks a neighbouring edition: 201 becomes 202 and 301 becomes 302, while other ids go down
    // by one, so 202 becomes 201. An explicit id is used as it is.
    const int pack = packid == 0 ? held : packid == -1 ? (held == 201 || held == 301 ? held + 1 : held - 1) : packid;
    auto itemCount = [&] {
        return sessionCall(api::softpack_getbuyItemposts, FormBody().add("type", 0).add("id", before.id)).data.toArray().size();
    };
    auto records = [] { return payRecords(0); };
    // Counted after the period may have been renewed, so the purchase that prepared the row is not
    // included.
    const int itemsBefore = itemCount();
    const int recordsBefore = records();
    const double balanceBefore = balance();

    qint64 cents = 0;
    // The price request already has to refuse what cannot be bought. The order is tried all the
    // same afterwards, with cents at 0 in that case, to show that it does not go through either.
    const QString refusal = price(pack, &cents);
    QCOMPARE(refusal.isEmpty(), outcome != QLatin1String("refused"));
    if (!refusal.isEmpty())
        QVERIFY2(refusal.contains(QStringLiteral("升降配")) && refusal.contains(QStringLiteral("续费")), qPrintable(refusal));
    QCOMPARE(order(pack, cents).isEmpty(), outcome == QLatin1String("refused"));

    const PurchasedAppList_Model::ListData after = companyItem(title);
    // The provider pays these orders in full, so the balance must be the same whether the order
    // was taken or refused.
    QCOMPARE(balance(), balanceBefore);
    if (outcome == QLatin1String("refused")) {
        // A refusal leaves no trace: no record, no item, and count, text, end and edition as
        // before.
        QCOMPARE(records(), recordsBefore);
        QCOMPARE(itemCount(), itemsBefore);
        QCOMPARE(after.count, before.count);
        QCOMPARE(after.describe, before.describe);
        QCOMPARE(after.endtime, before.endtime);
        QCOMPARE(after.buyitemInfo.packid, before.buyitemInfo.packid);
        return;
    }
    QCOMPARE(records(), recordsBefore + 1);
    QCOMPARE(itemCount(), itemsBefore + 1);
    if (outcome == QLatin1String("count")) {
        // Machines add up. Their number grows by the two bought, and their end date does not move.
        QCOMPARE(after.count, before.count + count);
        QVERIFY2(after.describe.startsWith(QStringLiteral("%1台").arg(before.count + count)), qPrintable(after.describe));
        QCOMPARE(after.endtime, before.endtime);
        return;
    }
    // A year from the held end, or from today once it has run out.
    QCOMPARE(after.endtime, standin::payments::periodEnd(before.endtime, 365, today));
    QCOMPARE(after.buyitemInfo.packid.value(), qint64(pack));
    if (outcome == QLatin1String("period"))
        QCOMPARE(after.describe, before.describe);
    else
        QCOMPARE(after.describe, after.buyitemInfo.title);
}

void TestAppCenterPayments::buyOutHoldsForGood_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("an app") << "电子合同";
    QTest::newRow("the base accounts") << "基础账号";
}

// A renewal bought out holds for good ("永久", bought out, nothing left to
// renew), and what holds for good is never sold a period again: that would
// take money for nothing and turn "永久" into a date.
void TestAppCenterPayments::buyOutHoldsForGood()
{
    QFETCH(QString, title);
    refreshUser();
    // Asks for the price of a renewal. On a refusal it returns the server's reason and leaves
    // cents at 0.
    auto price = [&](const PurchasedAppList_Model::ListData &item, int packid, int buytype, qint64 *cents) {
        const SessionOutcome priced = sessionCall(
            api::softpack_xcomputing, FormBody().add("id", item.id).add("packid", packid).add("buytype", buytype));
        *cents = 0;
        if (priced.success)
            money::centsOf(priced.data.toObject().value("price"), cents);
        return priced.success ? QString() : priced.message;
    };
    auto order = [&](const PurchasedAppList_Model::ListData &item, int packid, int buytype, qint64 cents) {
        // ordtype 3 marks a renewal, where the purchases above send 0.
        return orderOnPayPage(FormBody()
                                  .add("paytype", 0)
                                  .add("ordtype", 3)
                                  .add("subject", title + QStringLiteral("续费"))
                                  .add("total_fee", money::centsText(cents))
                                  .add("type", 0)
                                  .add("buyitemid", item.id)
                                  .add("packid", packid)
                                  .add("buytype", buytype));
    };
    PurchasedAppList_Model::ListData item = companyItem(title);
    QVERIFY(item.id.isValid());
    const bool accounts = item.ptype == 0;
    // Accounts are bought out all together, at least the least number.
    const int packid = accounts ? qMax(item.count, item.accountInfo.mdmixcount) : int(item.buyitemInfo.packid.value());
    // The accounts may have been bought out by the company purchase test already. Then there is
    // nothing to pay and only the refusals below are checked.
    if (item.endtime != QStringLiteral("永久")) {
        qint64 cents = 0;
        QCOMPARE(price(item, packid, 1, &cents), QString());
        QVERIFY(cents > 0);
        const QString number = order(item, packid, 1, cents);
        QVERIFY(!number.isEmpty());
        QCOMPARE(signedNotice(number, money::centsText(cents)), QStringLiteral("success"));
        item = companyItem(title);
    }
    QCOMPARE(item.endtime, QStringLiteral("永久"));
    // False means that the server no longer offers a renewal for this item.
    QVERIFY(!item.xufei);
    if (accounts) {
        QCOMPARE(item.buyitemInfo.buytype, 1);
        QVERIFY2(item.describe.endsWith(QStringLiteral("买断")), qPrintable(item.describe));
    }

    const double balanceBefore = balance();
    const int records = payRecords(1);
    qint64 cents = 0;
    // buytype 0 asks for one more year. The server has to refuse the price already, with this
    // text.
    QCOMPARE(price(item, packid, 0, &cents), QStringLiteral("该服务已永久有效，无需续费"));
    // A plausible amount of 360.00 is given, so that a missing or zero total is not the reason for
    // the refusal.
    QVERIFY(order(item, packid, 0, 36000).isEmpty());
    QCOMPARE(companyItem(title).endtime, QStringLiteral("永久"));
    QCOMPARE(balance(), balanceBefore);
    QCOMPARE(payRecords(1), records);
}

// Functions defined below this line run as well: the class declares them as slots, and the place
// of main() in the source does not matter.
QTEST_MAIN(TestAppCenterPayments)
void TestAppCenterPayments::viewingMachineQuantityIsPricedWithinItsField_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("one") << 1 << "";
    QTest::newRow("the most the field takes") << 99 << "";
    // A quantity of 0 and one past the field are different mistakes and have different texts,
    // although both are out of range.
    QTest::newRow("none") << 0 << "请填写购买数量";
    QTest::newRow("past the field") << 100 << "购买数量不能超过99台";
}

// The order takes two digits of machines; a quantity past them is refused
// saying so, not as if none had been given.
void TestAppCenterPayments::viewingMachineQuantityIsPricedWithinItsField()
{
    QFETCH(int, count);
    QFETCH(QString, refusal);
    // Sends the quantity directly, since the field of the form lets no one type 100. No contact is
    // given, as a price needs none.
    const QString apps = QString::fromUtf8(
        QJsonDocument(QJsonArray{QJsonObject{{"appid", 24}, {"packid", 241}, {"count", count}}}).toJson(QJsonDocument::Compact));
    const SessionOutcome priced = sessionCall(
        api::softpack_computing, FormBody().add("type", 0).add("atype", 0).add("acount", 0).add("app", apps));
    QCOMPARE(priced.success, refusal.isEmpty());
    if (!refusal.isEmpty())
        QCOMPARE(priced.message, refusal);
}

// A price the server refuses is told with the server's reason; the page
// itself says the price failed.
void TestAppCenterPayments::refusedPriceTellsTheServersReason()
{
    ScriptedAlerts alerts;
    // Records what requests report to the user, so the server's text can be looked for without a
    // box on the screen.
    RecordingRequestUi told;
    refreshUser();
    standin::StandinServer &server = m_served->server();
    AppPurchase_CompanyWidget purchase;
    purchase.show();
    QTRY_VERIFY(!purchase.tiles().isEmpty());
    auto *count = purchase.findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"));
    auto *price = purchase.findChild<QLabel *>(QStringLiteral("label_realPrice"));
    count->setText(QStringLiteral("40"));
    // A good price comes first, so that the failure afterwards has something to replace.
    QTRY_VERIFY(purchase.panel()->due() > 0);
    const int answered = server.answerCount(QStringLiteral("softpack/computing"));
    // The refusal is used up by one request. The count is read before, because the answer to the
    // change is told from earlier ones by that number alone.
    server.scriptOnce(QStringLiteral("softpack/computing"),
                      standin::Reply::envelope(405, QJsonValue(), QStringLiteral("购买数量不能超过99台")));
    count->setText(QStringLiteral("41"));
    QTRY_VERIFY(server.answerCount(QStringLiteral("softpack/computing")) > answered);
    QTRY_COMPARE(price->text(), QStringLiteral("价格计算失败"));
    // The request itself reports the reason, while the page's label only says that the price
    // failed; both have to be there.
    QVERIFY2(told.events.contains(QStringLiteral("warning:购买数量不能超过99台")), qPrintable(told.events.join('|')));
}

void TestAppCenterPayments::failedPriceLeavesNoAmount_data()
{
    QTest::addColumn<QString>("page");
    // A refusal is a proper answer with a reason; a broken one is a reply with status 500. They
    // reach the user in different ways, which the box numbers below depend on.
    QTest::addColumn<bool>("refusal");   // the server refuses the price, or breaks
    QTest::newRow("company purchase") << "company" << false;
    QTest::newRow("company purchase, refused") << "company" << true;
    QTest::newRow("app renewal") << "app" << false;
    QTest::newRow("base accounts") << "accounts" << false;
    QTest::newRow("service renewal") << "service" << false;
    QTest::newRow("service renewal, refused") << "service" << true;
}

// A price that failed for the choice shown leaves its amount unknown: no
// earlier choice's price is shown, nothing is due and paying waits, until a
// price for a choice arrives; the page says the price failed, not that one
// is being worked out.
void TestAppCenterPayments::failedPriceLeavesNoAmount()
{
    // Each branch brings its page to a priced state where it can and hands over three callbacks: a
    // change whose price will fail, a change that works again, and whether anything was ordered.
    // The checks after the branches are the same for the four pages.
    QFETCH(QString, page);
    QFETCH(bool, refusal);
    ScriptedAlerts alerts;
    refreshUser();
    standin::StandinServer &server = m_served->server();
    std::unique_ptr<QWidget> widget;
    BalanceCouponPanel *panel = nullptr;
    QString pricePath = QStringLiteral("softpack/xcomputing");
    std::function<void()> failedChange;
    std::function<void()> nextChange;
    std::function<bool()> ordered;
    if (page == "company") {
        auto *purchase = new AppPurchase_CompanyWidget;
        widget.reset(purchase);
        panel = purchase->panel();
        pricePath = QStringLiteral("softpack/computing");
        QTRY_VERIFY(!purchase->tiles().isEmpty());
        auto *count = purchase->findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"));
        // A priced choice first: more accounts than a buy-out needs.
        count->setText(QStringLiteral("40"));
        QTRY_VERIFY(panel->due() > 0);
        // Worked out from the text in the field, so the change is sure to differ from the present
        // choice and asks for a new price.
        failedChange = [count] { count->setText(QString::number(count->text().toInt() + 5)); };
        nextChange = [count] { count->setText(QString::number(count->text().toInt() + 1)); };
        ordered = [purchase] { return purchase->confirmDialog() != nullptr; };
    } else if (page == "app") {
        auto *renewal = new AppContinueFeeWidget;
        widget.reset(renewal);
        panel = renewal->panel();
        renewal->setAppData(true, companyItem(QStringLiteral("电子合同")), 1);
        QTRY_VERIFY(panel->due() > 0);
        auto *twoYears = renewal->findChild<QPushButton *>(QStringLiteral("pushButton_company_twoYear"));
        auto *oneYear = renewal->findChild<QPushButton *>(QStringLiteral("pushButton_company_years"));
        failedChange = [twoYears] { twoYears->click(); };
        // Going back to one year is a new choice, so it asks for a price once more.
        nextChange = [oneYear] { oneYear->click(); };
        ordered = [renewal] { return renewal->lastPayment() != nullptr; };
    } else if (page == "accounts") {
        auto *renewal = new BaseAcountContinueFeeWidget;
        widget.reset(renewal);
        panel = renewal->panel();
        const PurchasedAppList_Model::ListData accounts = companyItem(QStringLiteral("基础账号"));
        renewal->setAppData(accounts, 2);
        auto *count = renewal->findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"));
        count->setText(QString::number(accounts.count + 5));
        QTRY_VERIFY(panel->due() > 0);
        failedChange = [count, accounts] { count->setText(QString::number(accounts.count + 10)); };
        nextChange = [count, accounts] { count->setText(QString::number(accounts.count + 11)); };
        ordered = [renewal] { return renewal->lastPayment() != nullptr; };
    } else {
        auto *renewal = new ServiceContinueFeeWidget;
        widget.reset(renewal);
        panel = renewal->panel();
        const PurchasedAppList_Model::ListData sms = companyItem(QStringLiteral("短信服务"));
        // The service has one price and no other choice, so opening it is the request that fails.
        // nextChange stays empty and the last step is left out for it.
        failedChange = [renewal, sms] { renewal->setAppData(true, sms); };
        ordered = [renewal] { return renewal->lastPayment() != nullptr; };
    }
    widget->show();
    auto *price = widget->findChild<QLabel *>(page == "company" ? QStringLiteral("label_realPrice")
                                                                : QStringLiteral("label_price"));
    QVERIFY(price);
    // Read just before the failing answer is scripted, so that later only the answer to
    // failedChange() can raise the count.
    const int answered = server.answerCount(pricePath);
    server.scriptOnce(pricePath, refusal ? standin::Reply::envelope(405, QJsonValue(), QStringLiteral("暂不支持该配置"))
                                         : standin::Reply::raw(500, "broken"));
    failedChange();
    QTRY_VERIFY(server.answerCount(pricePath) > answered);
    // A broken answer is told here; a refusal by the request object itself.
    if (!refusal)
        QVERIFY(alerts.waitForBox(0));
    QTRY_COMPARE(price->text(), QStringLiteral("价格计算失败"));
    // The earlier price must not live on in the panel even though it is gone from the label, since
    // the panel is what an order is made from.
    QCOMPARE(panel->due(), qint64(0));
    // The balance switch works the sums out again: still no amount.
    widget->findChild<QRadioButton *>(QStringLiteral("radioButton_money"))->click();
    QCOMPARE(price->text(), QStringLiteral("价格计算失败"));
    const int orders = server.requestsTo(QStringLiteral("service/buygoods")).size();
    widget->findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->click();
    // A broken answer has already opened box 0, so the box about paying is the second one there.
    // After a refusal it is the first.
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(refusal ? 0 : 1)), QStringLiteral("价格计算失败，请重新选择后再付款"));
    QVERIFY(!ordered());
    // The callback looks for a window of the page, this line for a request at the server; an order
    // could go out by either way.
    QCOMPARE(server.requestsTo(QStringLiteral("service/buygoods")).size(), orders);
    if (nextChange) {
        nextChange();
        // One good answer is enough to bring the page back, without opening it again.
        QTRY_VERIFY(price->text().startsWith(QStringLiteral("¥ ")) && panel->due() > 0);
    }
}

// Typed digit by digit, "15" passes through "1", too few for a buy-out; the
// note saying so belongs to that choice, not to the one whose price then fails.
void TestAppCenterPayments::minimumNoteGoesWithItsChoice()
{
    ScriptedAlerts alerts;
    refreshUser();
    standin::StandinServer &server = m_served->server();
    // Three accounts owned and a buy-out of at least ten.
    QJsonObject catalogue = sessionCall(api::softpack_packindex).data.toObject();
    QJsonObject base = catalogue.value("basepack").toObject();
    base.insert("mdmixcount", 10);
    catalogue.insert("basepack", base);
    catalogue.insert("acount", 3);
    // Used for one request, which is the catalogue the page loads when it is built; the next page
    // gets the server's own.
    server.scriptOnce(QStringLiteral("softpack/packindex"), standin::Reply::envelope(200, catalogue));
    AppPurchase_CompanyWidget purchase;
    QTRY_VERIFY(!purchase.tiles().isEmpty());
    purchase.show();
    auto *count = purchase.findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"));
    auto *note = purchase.findChild<QLabel *>(QStringLiteral("label_cha"));
    QVERIFY(count && note);
    count->setText(QStringLiteral("1"));
    // Three held and one more make four, fewer than the ten a buy-out needs, so the note appears
    // at once, before a price is asked for.
    QVERIFY(note->isVisible() && note->text().contains(QStringLiteral("不能少于")));
    const QString pricePath = QStringLiteral("softpack/computing");
    const int answered = server.answerCount(pricePath);
    // Stays in force until cleared, so a repeated request for the price fails too.
    server.script(pricePath, standin::Reply::raw(500, "broken"));
    count->setText(QStringLiteral("40"));
    QTRY_VERIFY(server.answerCount(pricePath) > answered);
    QVERIFY(alerts.waitForBox(0));
    server.clearScripts();
    // The label may be hidden or may show another text; only the note on the minimum, which
    // belonged to the count of 1, must be gone.
    QVERIFY2(!note->isVisible() || !note->text().contains(QStringLiteral("不能少于")), qPrintable(note->text()));
}

// The server's renewal date was cut to its first 20 characters, so a date
// with its time zone or a remark lost them without a word.
void TestAppCenterPayments::renewalNoteShowsTheWholeDate()
{
    ScriptedAlerts alerts;
    refreshUser();
    standin::StandinServer &server = m_served->server();
    AppPurchase_CompanyWidget purchase;
    QTRY_VERIFY(!purchase.tiles().isEmpty());
    auto *note = purchase.findChild<QLabel *>(QStringLiteral("label_cha"));
    QVERIFY(note);
    // Longer than a plain date and time, with a comma and brackets in the remark. The note puts
    // its own comma behind the date, so finding both together proves that nothing was cut off.
    const QString date = QStringLiteral("2027-12-31 23:59:59 (UTC+08:00，续费后到期)");
    server.script(QStringLiteral("softpack/computing"),
                  standin::Reply::envelope(200, QJsonObject{{"price", 300}, {"chajia", 120}, {"date", date}}));
    // Going over to the yearly purchase asks for the price again and so brings the scripted date.
    purchase.findChild<QPushButton *>(QStringLiteral("pushButton_years"))->click();
    QTRY_VERIFY2(note->text().contains(QStringLiteral("续费至")), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("续费至") + date + QStringLiteral("，")), qPrintable(note->text()));
    server.clearScripts();
}

void TestAppCenterPayments::buyOutStartsAtItsLeastAccounts()
{
    // Three accounts owned and a buy-out of at least ten.
    QJsonObject catalogue = sessionCall(api::softpack_packindex).data.toObject();
    QVERIFY(catalogue.contains("basepack"));
    QJsonObject base = catalogue.value("basepack").toObject();
    base.insert("mdmixcount", 10);
    catalogue.insert("basepack", base);
    catalogue.insert("acount", 3);
    const int owned = 3;
    const int least = 10;
    m_served->server().scriptOnce(QStringLiteral("softpack/packindex"), standin::Reply::envelope(200, catalogue));
    AppPurchase_CompanyWidget page;
    auto *count = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"));
    // Ten are needed and three are held, so the field starts at 7 and not at 1.
    QTRY_COMPARE(count->text(), QString::number(least - owned));
    QTRY_VERIFY(page.panel()->due() > 0);
    QVERIFY(testwaits::settle(&m_served->server()));
    // Found by what it asks: an earlier price may still have been on its way.
    QVERIFY(askedWith(m_served->server(), "softpack/computing", "acount", QString::number(least - owned)));
}

// A catalogue of more apps than the page builds tiles for shows the first
// of them and tells how many were left out; it is not refused whole.
void TestAppCenterPayments::longCatalogueIsCutWithANotice()
{
    ScriptedAlerts alerts;
    QJsonObject catalogue = sessionCall(api::softpack_packindex).data.toObject();
    const QJsonArray served = catalogue.value("apppack").toArray();
    QVERIFY(!served.isEmpty());
    QJsonArray apps;
    for (int i = 0; i < 103; ++i) {
        // Repeats the apps of the server's catalogue until there are 103, each under an id and a
        // name of its own, so that none is taken for a copy of another.
        QJsonObject app = served.at(i % served.size()).toObject();
        app.insert("appid", 1000 + i);
        app.insert("name", QStringLiteral("应用%1").arg(i));
        apps.append(app);
    }
    catalogue.insert("apppack", apps);
    m_served->server().scriptOnce(QStringLiteral("softpack/packindex"), standin::Reply::envelope(200, catalogue));
    AppPurchase_CompanyWidget page;
    // 100 tiles are built, and the notice has to account for the other 3.
    QTRY_COMPARE(page.tiles().size(), 100);
    auto *more = page.findChild<QLabel *>(QStringLiteral("label_moreApps"));
    QVERIFY(more);
    QCOMPARE(more->text(), QStringLiteral("另有3个应用未显示"));
    // A long catalogue is not an error, so no box may open for it.
    QVERIFY(alerts.shown.isEmpty());
    // A catalogue that fits shows no notice.
    page.refreshData();
    QTRY_VERIFY(page.tiles().size() == served.size());
    QTRY_VERIFY(!page.findChild<QLabel *>(QStringLiteral("label_moreApps")));
}

// A user holding more coupons than the old page offered is offered every
// one of them; the list is not refused whole.
void TestAppCenterPayments::everyCouponIsOffered()
{
    ScriptedAlerts alerts;
    refreshUser();
    QJsonArray many;
    for (int i = 0; i < 250; ++i)
        many.append(QJsonObject{{"id", 9000 + i}, {"name", QStringLiteral("优惠券%1").arg(i)}, {"price", "10"}, {"manprice", "0"}});
    m_served->server().script(QStringLiteral("app/couponposts"), standin::Reply::envelope(200, many));
    const auto unscript = qScopeGuard([this] { m_served->server().clearScripts(); });
    ServiceContinueFeeWidget page;
    page.setAppData(true, companyItem(QStringLiteral("短信服务")));
    auto *coupons = page.findChild<QComboBox *>(QStringLiteral("comboBox_ticket"));
    // 250 coupons and the entry for using none. That entry takes index 0, so the coupon numbered
    // 249 stands at 250.
    QTRY_COMPARE(coupons->count(), 251);
    QCOMPARE(coupons->itemText(250), QStringLiteral("优惠券249"));
    QVERIFY(alerts.shown.isEmpty());
}

void TestAppCenterPayments::refusedCatalogueShowsNoAccounts()
{
    ScriptedAlerts alerts;
    // The refusal holds for the first request only; the one at the end of the test gets the normal
    // catalogue.
    m_served->server().scriptOnce(QStringLiteral("softpack/packindex"),
                                  standin::Reply::envelope(405, QJsonValue(),
                                                           QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！")));
    AppPurchase_CompanyWidget page;
    page.resize(1300, 863);
    page.show();
    // The answer has to have been sent before it makes sense to look at what is not visible.
    QTRY_COMPARE(m_served->server().answerCount(QStringLiteral("softpack/packindex")) > 0, true);
    QVERIFY(testwaits::settle(&m_served->server()));
    // Nothing that reads as the company's accounts, and nothing to pay with.
    QVERIFY(!page.findChild<QLabel *>(QStringLiteral("label_title"))->isVisible());
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->isVisible());
    // Looks through the visible labels instead of a known one, since the text about the accounts
    // could stand in more than one place.
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        if (label->isVisible())
            QVERIFY2(!label->text().contains(QStringLiteral("已有账户数")), qPrintable(label->text()));
    }
    // The next catalogue shows the page.
    page.refreshData();
    QTRY_VERIFY(page.findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->isVisible());
}

// The confirm dialog's two marks say which method its tab stands for; the
// tab decides the pay type, so neither mark ever shows unchecked, whether
// clicked or pressed with Space, once or twice.
void TestAppCenterPayments::payMethodMarksStayChecked_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("mark");
    QTest::newRow("支付宝") << 0 << "radioButton_alipay";
    QTest::newRow("微信支付") << 1 << "radioButton_wechat";
}

void TestAppCenterPayments::payMethodMarksStayChecked()
{
    QFETCH(int, tab);
    QFETCH(QString, mark);
    AppPurchaseSurePayWidget::PayData order;
    order.priceCents = 120000;
    // The order has a price and no body, which is enough because nothing is submitted here.
    AppPurchaseSurePayWidget dialog(order);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(tab);
    auto *button = dialog.findChild<QRadioButton *>(mark);
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    // A mark that could be switched off would change on a press. Pressing by mouse and by key,
    // twice each, would show it for either and also for a mark that returns after two presses.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(button->isChecked());
    }
    // The mark of the tab in the background has to be checked too: the two are not alternatives to
    // each other.
    for (QRadioButton *each : dialog.findChildren<QRadioButton *>())
        QVERIFY2(each->isChecked(), qPrintable(each->objectName()));
}

namespace {

// The company's purchased services as the server lists them, the one titled
// title under id (a number or its text) with only the operation of button
// offered.
QJsonArray boughtUnderId(const QString &title, const QJsonValue &id, const QString &button)
{
    // Works on a copy of the server's current list; the caller has to script it as the answer.
    // Rows with other titles pass through unchanged.
    QJsonArray rows = sessionCall(api::softpack_comapnybuypack).data.toArray();
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QStringLiteral("title")).toString() != title)
            continue;
        const bool renew = button == QLatin1String("pushButton_continueFee");
        row.insert(QStringLiteral("id"), id);
        row.insert(QStringLiteral("xufei"), renew);
        // Renewing and viewing exclude each other here, and changing the configuration is off in
        // both cases, so the row shows just the button the test presses.
        row.insert(QStringLiteral("shengpei"), false);
        row.insert(QStringLiteral("xiangqing"), !renew);
        // at() gave a copy of the row, so the changed one has to be put back.
        rows.replace(i, row);
    }
    return rows;
}

// Searches the whole window of the page, because the tip need not be a child of the page itself.
// Only visible tips count.
bool toldWrongShape(QWidget *page)
{
    for (const Tip *tip : page->window()->findChildren<Tip *>()) {
        if (tip->isVisible() && tip->text() == replyshape::wrongShapeText())
            return true;
    }
    return false;
}

} // namespace

void TestAppCenterPayments::purchasedRowsActOnTheirOwnRecord_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("id");
    // 3000000000 is larger than 2147483647, the largest 32-bit int, and is sent once as a number
    // and once as text. An id squeezed through an int would not come out the same.
    const QList<QPair<const char *, QJsonValue>> ids{{"number", QJsonValue(3000000000.0)},
                                                       {"text", QJsonValue(QStringLiteral("3000000000"))}};
    for (const auto &id : ids) {
        QTest::addRow("base accounts renewed, id as %s", id.first)
            << QStringLiteral("基础账号") << "pushButton_continueFee" << "softpack/xcomputing" << id.second;
        QTest::addRow("app renewed, id as %s", id.first)
            << QStringLiteral("电子合同") << "pushButton_continueFee" << "softpack/xcomputing" << id.second;
        QTest::addRow("service renewed, id as %s", id.first)
            << QStringLiteral("短信服务") << "pushButton_continueFee" << "softpack/xcomputing" << id.second;
        QTest::addRow("items of a purchase, id as %s", id.first)
            << QStringLiteral("看房机") << "pushButton_history" << "softpack/getbuyItemposts" << id.second;
    }
}

// A purchased service whose id passes an int is priced, ordered and listed
// as itself, never as record 0.
void TestAppCenterPayments::purchasedRowsActOnTheirOwnRecord()
{
    // Presses the button of a row in the list, so the id travels from the list's reply through the
    // page that opens and into its requests.
    QFETCH(QString, title);
    QFETCH(QString, button);
    QFETCH(QString, path);
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    refreshUser();
    registerAppCenterApp();
    standin::StandinServer &server = m_served->server();
    const auto unscript = qScopeGuard([&server] { server.clearScripts(); });
    server.script(QStringLiteral("softpack/comapnybuypack"),
                  standin::Reply::envelope(200, boughtUnderId(title, id, button)));
    // The server does not know the id and would refuse to price it. A fixed price lets the page go
    // on to the order.
    server.script(QStringLiteral("softpack/xcomputing"), standin::Reply::envelope(200, QJsonObject{{"price", 100}}));
    const int asked = server.requestsTo(path).size();
    PurchasedAppListWidget list(1);
    list.resize(1000, 700);
    QTRY_VERIFY(list.isLoaded());
    QPushButton *press = nullptr;
    for (PurchasedAppListView *row : list.findChildren<PurchasedAppListView *>()) {
        // Rows are told by their title, as the list gives no access by id; the full text is
        // compared because the label may shorten what it shows.
        if (row->findChild<OmitLabel *>(QStringLiteral("label_title"))->fullText() == title)
            press = row->findChild<QPushButton *>(button);
    }
    QVERIFY(press);
    press->click();
    QTRY_VERIFY(server.requestsTo(path).size() > asked);
    QVERIFY(testwaits::settle(&server));
    // Only what was sent since the press; each of these requests has to carry the id unchanged.
    const QList<standin::Request> sent = server.requestsTo(path).mid(asked);
    for (const standin::Request &request : sent)
        QCOMPARE(request.field(QStringLiteral("id")), QStringLiteral("3000000000"));
    // The history row asks for its items and is done. The others go on to the order.
    if (path != QLatin1String("softpack/xcomputing"))
        return;
    auto *page = list.findChild<RenewalPaymentPage *>();
    QVERIFY(page);
    QTRY_VERIFY(page->panel()->due() > 0);
    // The order is read from the page without sending it. The id must be the same there as in the
    // request for the price.
    QCOMPARE(QUrlQuery(QString::fromUtf8(page->orderBody())).queryItemValue(QStringLiteral("buyitemid")),
             QStringLiteral("3000000000"));
}

void TestAppCenterPayments::couponIsOrderedWhole_data()
{
    QTest::addColumn<QJsonValue>("id");
    // The id as it should stand in the order; an empty one marks the rows in which the coupon list
    // cannot be used.
    QTest::addColumn<QString>("sent");   // empty: the list is refused
    QTest::newRow("past an int, as a number") << QJsonValue(3000000000.0) << "3000000000";
    QTest::newRow("past an int, as text") << QJsonValue(QStringLiteral("3000000000")) << "3000000000";
    QTest::newRow("no id") << QJsonValue(QStringLiteral("abc")) << "";
    QTest::newRow("a fraction") << QJsonValue(12.5) << "";
}

// The chosen coupon goes into the order under its own id; a coupon without
// one is no coupon to choose, said so, never one sent as none.
void TestAppCenterPayments::couponIsOrderedWhole()
{
    QFETCH(QJsonValue, id);
    QFETCH(QString, sent);
    ScriptedAlerts alerts;
    refreshUser();
    standin::StandinServer &server = m_served->server();
    const auto unscript = qScopeGuard([&server] { server.clearScripts(); });
    server.script(QStringLiteral("app/couponposts"),
                  standin::Reply::envelope(200, QJsonArray{QJsonObject{
                                                    {"id", id}, {"name", QStringLiteral("满减券")}, {"price", 10}, {"manprice", 0}}}));
    const int asked = server.requestsTo(QStringLiteral("app/couponposts")).size();
    ServiceContinueFeeWidget page;
    page.setAppData(true, companyItem(QStringLiteral("短信服务")));
    QTRY_VERIFY(page.panel()->due() > 0);
    // The coupons are asked for apart from the price, so a price that has arrived does not show
    // that this request has gone out.
    QTRY_VERIFY(server.requestsTo(QStringLiteral("app/couponposts")).size() > asked);
    auto *coupons = page.findChild<QComboBox *>(QStringLiteral("comboBox_ticket"));
    if (sent.isEmpty()) {
        // An id that is no whole number makes the reply a wrong one. The page says so in a box and
        // offers no coupon from it.
        QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(0)), replyshape::wrongShapeText());
        QVERIFY(page.panel()->coupons().isEmpty());
        return;
    }
    QTRY_COMPARE(coupons->count(), 2);
    // Index 0 is the entry for none, so the one scripted coupon stands at 1.
    coupons->setCurrentIndex(1);
    QCOMPARE(QUrlQuery(QString::fromUtf8(page.orderBody())).queryItemValue(QStringLiteral("couponids")), sent);
}

void TestAppCenterPayments::priceThatIsNoPriceSellsNothing_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QJsonValue>("price");
    // Four amounts that cannot be charged: one finer than a cent, as text and as a number, a
    // negative one and one too large to hold cents.
    const QList<QPair<const char *, QJsonValue>> prices{{"a third decimal", QJsonValue(QStringLiteral("99.999"))},
                                                          {"a third decimal as a number", QJsonValue(99.999)},
                                                          {"below zero", QJsonValue(-5)},
                                                          {"past any payment", QJsonValue(1234567890123456.0)}};
    // Five ways to a price and four bad prices make 20 rows. The page names are compared as they
    // stand in the test, and the two for the app share a branch.
    for (const char *page : {"app", "app, lower configuration", "base accounts", "service", "company"}) {
        for (const auto &price : prices)
            QTest::addRow("%s, %s", page, price.first) << QString::fromUtf8(page) << price.second;
    }
}

// A price that is none is told as a wrong reply; nothing is due for it, so
// "支付" orders nothing, not even where a lower configuration takes an order
// with nothing due.
void TestAppCenterPayments::priceThatIsNoPriceSellsNothing()
{
    // Unlike a price that was refused, the answer here is a success with a bad amount. The page
    // has to find that out and treat the price as failed.
    QFETCH(QString, page);
    QFETCH(QJsonValue, price);
    ScriptedAlerts alerts;
    refreshUser();
    standin::StandinServer &server = m_served->server();
    const auto unscript = qScopeGuard([&server] { server.clearScripts(); });
    const bool company = page == QLatin1String("company");
    const QString pricePath = company ? QStringLiteral("softpack/computing") : QStringLiteral("softpack/xcomputing");
    // Scripted before the page is built, so that no good price comes first.
    server.script(pricePath, standin::Reply::envelope(200, QJsonObject{{"price", price}, {"chajia", 0}}));
    const int asked = server.requestsTo(pricePath).size();
    const int orders = server.requestsTo(QStringLiteral("service/buygoods")).size();
    std::unique_ptr<QWidget> widget;
    std::function<bool()> ordered;
    if (company) {
        auto *purchase = new AppPurchase_CompanyWidget;
        widget.reset(purchase);
        QTRY_VERIFY(!purchase->tiles().isEmpty());
        // 40 accounts are more than a buy-out needs, so the page asks for a price and does not
        // stop at the minimum.
        purchase->findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"))->setText(QStringLiteral("40"));
        ordered = [purchase] { return purchase->confirmDialog() != nullptr; };
    } else if (page.startsWith(QLatin1String("app"))) {
        auto *renewal = new AppContinueFeeWidget;
        widget.reset(renewal);
        const bool lower = page.contains(QLatin1String("lower"));
        PurchasedAppList_Model::ListData contract = companyItem(QStringLiteral("电子合同"));
        // Held at its last configuration, whatever an earlier test changed.
        QVERIFY(contract.updownItem.size() >= 2);
        // Starting from the last configuration makes the first one a lower choice. Earlier tests
        // may have left the company at the lowest, from which there is no way down.
        contract.buyitemInfo.packid = contract.updownItem.last().packid;
        contract.buyitemInfo.title = contract.updownItem.last().title;
        renewal->setAppData(true, contract, lower ? 2 : 1);
        // Choosing a lower configuration is the case in which an order with nothing due is
        // normally accepted. A bad price must not be taken for that zero.
        if (lower)
            renewal->findChild<QComboBox *>(QStringLiteral("comboBox_config"))->setCurrentIndex(0);
        ordered = [renewal] { return renewal->lastPayment() != nullptr; };
    } else if (page == QLatin1String("base accounts")) {
        auto *renewal = new BaseAcountContinueFeeWidget;
        widget.reset(renewal);
        const PurchasedAppList_Model::ListData accounts = companyItem(QStringLiteral("基础账号"));
        renewal->setAppData(accounts, 2);
        renewal->findChild<QLineEdit *>(QStringLiteral("lineEdit_acountNum"))->setText(QString::number(accounts.count + 5));
        ordered = [renewal] { return renewal->lastPayment() != nullptr; };
    } else {
        auto *renewal = new ServiceContinueFeeWidget;
        widget.reset(renewal);
        renewal->setAppData(true, companyItem(QStringLiteral("短信服务")));
        ordered = [renewal] { return renewal->lastPayment() != nullptr; };
    }
    widget->show();
    QTRY_VERIFY(server.requestsTo(pricePath).size() > asked);
    // The wrong reply is told by a tip and not by a box, which is why the box about paying below
    // is number 0.
    QTRY_VERIFY(toldWrongShape(widget.get()));
    QVERIFY(testwaits::settle(&server));
    auto *shown = widget->findChild<QLabel *>(company ? QStringLiteral("label_realPrice") : QStringLiteral("label_price"));
    QCOMPARE(shown->text(), QStringLiteral("价格计算失败"));
    widget->findChild<QPushButton *>(QStringLiteral("pushButton_pay"))->click();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(0)), QStringLiteral("价格计算失败，请重新选择后再付款"));
    QVERIFY(testwaits::settle(&server));
    QVERIFY(!ordered());
    // Settled before counting, so an order sent by the press would be among the requests by now.
    QCOMPARE(server.requestsTo(QStringLiteral("service/buygoods")).size(), orders);
}

#include "tst_appcenterpayments.moc"
