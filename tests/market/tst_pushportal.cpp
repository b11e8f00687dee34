#include "../estate/EstateFixture.h"
#include "RequestLog.h"
#include "WindowCloser.h"
#include "../widgets/ScriptedAlerts.h"
#include "../widgets/NoDesktopProgram.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "StopMarks.h"
#include "PortraitPicture.h"

#include "apphost/AppFlags.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/PortalOpeners.h"
#include "market/MarketApp.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "market/pushportal/Add58SaleAnXuanHouseWidget.h"
#include "market/pushportal/AnXuan58HouseDetailWidget.h"
#include "market/ownerdata/ImportMaterialHouseWidget.h"
#include "market/pushportal/AnXuan58HouseListItemView.h"
#include "market/pushportal/AnXuan58HouseListWidget.h"
#include "market/pushportal/AnxuanChengJiaoAddWidget.h"
#include "market/pushportal/Choose58PhotosFromHouseBookWidget.h"
#include "widgets/media/HouseDescribePhotoViews.h"
#include "widgets/media/NetPhotoLoadWidget.h"
#include "market/pushportal/Choose58XiaoQuWidget.h"
#include "market/pushportal/PortalPopup.h"
#include "market/pushportal/PortalRecords.h"
#include "market/pushportal/PushHouseAccountBinding.h"
#include "market/pushportal/PushHouseSetStackWidget.h"
#include "market/pushportal/PushHouseStackWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QJsonArray>
#include <QPointer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include "TestIds.h"
#include "widgets/popups/Tip.h"
#include "core/ReplyShape.h"
#include <QtTest>

using Detail = AnXuan58HouseDetail_Model::DetailData;
using pushportal::InputContent;

namespace {

// Gives an empty text for a null box and for a box without a "contentLabel", so a warning that did
// not come fails as a text difference and not as a crash.
QString boxText(AlertWidget *box)
{
    auto *label = box ? box->findChild<QLabel *>("contentLabel") : nullptr;
    return label ? label->text() : QString();
}

// Folds the outcome of a call into one JSON object, so that tests can chain value() and
// toObject(): a missing key reads as an empty object, 0 or false. A refused call can therefore
// look like empty data unless "ok" or "message" is read as well. The call has the rights of
// whoever is signed in at that moment.
QJsonObject call(const QString &path, const QByteArray &body = QByteArray())
{
    const SessionOutcome outcome = sessionCall(path, body);
    return QJsonObject{{"ok", outcome.success}, {"data", outcome.data}, {"message", outcome.message}};
}

// The first listing of the company list that matches: claimed or not, dealt or not.
QJsonObject openListing()
{
    // Looks through the first 40 rows, with one detail request for each, because the claimed and
    // dealt flags are taken from the detail.
    for (const QJsonValue &v : call(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 40))
                                   .value("data").toObject().value("data").toArray()) {
        const QJsonObject d = call(api::anxuan_companyhousedetail, FormBody().add("id", v.toObject().value("id").toInt()))
                                  .value("data").toObject();
        // Returns the detail record, not the list row: its prices are numbers and it carries the
        // flags. When no row matches, the empty object below makes the caller's id read as 0,
        // which callers check.
        if (!d.value("renling").toBool() && !d.value("chengjiao").toBool())
            return d;
    }
    return QJsonObject();
}

// The company list has the latest publication first, which tests rely on when they publish and
// then read the row back. A row holds texts made for display, such as "12345.67万", so exact values
// are read from the detail.
QJsonObject firstListing()
{
    return call(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 1))
        .value("data").toObject().value("data").toArray().first().toObject();
}

// A sale listing of the house book that is not on the portal yet.
int unpublishedSaleListing(EstateFixture &fixture)
{
    // Walks the house book in its own order and asks the server about each sale listing. Once the
    // listing it returned has been published, the next call passes over it and gives another. 0
    // means that none is left.
    for (int id : fixture.company().listingIds()) {
        // Type 0 is a sale; other types are passed over before a request is spent on them.
        if (fixture.company().listing(id).value("types").toInt() != 0)
            continue;
        // The answer has to be a success and say "not on the portal": a call that failed does not
        // count as unpublished.
        const QJsonObject state = call(api::app_gethousebooktongbu, FormBody().add("id", id));
        if (state.value("ok").toBool() && !state.value("data").toObject().value("anxuan").toBool())
            return id;
    }
    return 0;
}

// The smallest set the photo rule accepts: three photos of category 1, the interior kind, with the
// first as cover. Taking one away gives the refusal "室内图至少上传3张".
const char kThreeInteriorPhotos[] =
    R"([{"category":"1","iscover":"1","url":"u1"},{"category":"1","iscover":"0","url":"u2"},{"category":"1","iscover":"0","url":"u3"}])";

// A publication of a listing on the portal as the form sends it; each test
// changes what it is about.
struct Publication
{
    // Thirteen characters, within the 10 to 30 a title may have.
    QString title = QStringLiteral("阳光花园三室两厅 南北通透");
    // Whole yuan, as the server takes it, not 万: 300万 is 3000000.
    QString price = QStringLiteral("3000000");
    QString area = QStringLiteral("89.50");
    QString photos = QString::fromUtf8(kThreeInteriorPhotos);
    QString downPayment;   // not sent when empty
};

// The body is returned open, so a caller can add one more field before sending it. It holds just
// what a publication needs; a field left out here counts as not given.
FormBody publicationBody(int houseId, const Publication &publication = {})
{
    FormBody body;
    body.add("houseid", houseId).add("xiaoquId", 5801).add("title", publication.title).add("jiage", publication.price);
    if (!publication.downPayment.isEmpty())
        body.add("shoufu", publication.downPayment);
    body.add("shi", 3).add("mianji", publication.area).add("pic", publication.photos);
    return body;
}

// Sends the publication as the signed-in user and hands back the folded outcome, so a test can
// read both the verdict and the message.
QJsonObject publish(int houseId, const Publication &publication = {})
{
    return call(api::anxuan_companyhouseadd, publicationBody(houseId, publication));
}

// Values that pass every rule; each case of the rule table breaks one.
InputContent goodInput()
{
    // The numbers agree with one another: floor 12 of 30, 89.5 m² within 10 to 5000, and a price
    // that puts the smallest down payment at 900000. The inner area, down payment, commission and
    // balconies keep their defaults, which the rules and the request take as not given.
    InputContent in;
    in.xiaoquCode = 5801;
    in.xiaoqu = "阳光花园";
    in.quyu = "高新区";
    in.dizhi = "天府大道北段1700号";
    in.loudong = "3";
    in.danyuan = "2";
    in.menpaihao = "1201";
    in.shi = 3;
    in.ting = 2;
    in.wei = 1;
    in.fangwuleixing = 1;
    in.zhuangxiuqingkuang = 4;
    in.chaoxiang = 9;
    in.zonglouceng = 30;
    in.suozailouceng = 12;
    in.mianji = 89.5;
    in.jianzhuniandai = 2010;
    in.jiage = 3000000;
    in.title = "阳光花园三室两厅 南北通透";
    return in;
}

const pushportal::PhotoCounts kThreeInterior{3, 0, 0};

// Reads a sent field by its plain ASCII key. Tests use an empty result as proof that the field was
// not sent.
QString field(const standin::Request &r, const char *name)
{
    return r.field(QLatin1String(name));
}

} // namespace

class TestPushPortal : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after every slot and every data row, so what one
    // row publishes, binds or deletes is not there for the next.
    void init();
    void cleanup();

    // Records and rules.
    void recordParserFallsBackByType();
    void detailLinesShowWhatIsGiven();
    // A slot named with _data fills the table its namesake reads with QFETCH. The two names have
    // to match exactly, and the column types have to match the fetched ones.
    void pricesInWanBecomeExactYuan_data();
    void pricesInWanBecomeExactYuan();
    void formRulesFireInOrder_data();
    void formRulesFireInOrder();
    void requestKeepsOnlyGivenValues();
    void onlyWebLinksOpen();
    void webLinksWithoutABrowserSayIt_data();
    void webLinksWithoutABrowserSayIt();

    // The stand-in's anxuan/ paths.
    void standinKeepsBoundsAndManagerRights();
    void standinKeepsTheFormsNumberRules();
    void standinReadsTheStoreAskedWhole();
    void standinRefusesAGivenValueTheFormRefuses_data();
    void formPrefillsFromAPortalRecord();
    void formChecksLiveAndHoldsItsPhotosAndTags();
    void formTakesWhatItsPickersHandBack();
    void estateSearchChoosesByKeys();
    void modifyKeepsARecordsDates_data();
    void tagListWithoutTagsKeepsTheRecordsTags_data();
    void modifyKeepsARecordsTags_data();
    void modifyKeepsARecordsTags();
    void tagListWithoutTagsKeepsTheRecordsTags();
    void modifyKeepsARecordsDates();
    void standinRefusesAGivenValueTheFormRefuses();
    void portalPublicationTicksTheListingsBox();
    void standinPublishesAListingOnce();
    void standinKeepsADealtListingAsDealt();

    // Pages.
    void appPageMakesListsOnFirstShow();
    void listPagesAndAnswersItsLanTexts();
    void managerDeletesAndTellsTheOtherLists();
    void listOpensAndDeletesByTheWholeId();
    void tileMenuOnlyForManagers();
    void detailShowsRightsAndClaimsByNumber();
    void detailTitleWrapsInTheRowsWidth_data();
    void detailTitleWrapsInTheRowsWidth();
    void photoTilesKeepProportions_data();
    void photoTilesKeepProportions();
    void formBoxesKeepTheirPartsApart_data();
    void formBoxesKeepTheirPartsApart();
    void dealRecordSendsWholeYuan();
    void formPrefillsFromTheHouseBook();
    void estateSearchWaitsForThePause();
    void photoPickerLeavesOutOtherKinds();
    void photoPickerTicksByKeys();
    void photoPickerConfirmedBeforeItsOfferKeepsThePhotos();
    void publishSendsExactPriceAndWholeTitle();
    void unchangedModifyKeepsThePrice();
    void unchangedModifyKeepsWordsTheBoxesLack();
    void demoListingsPassTheForm();
    void refusedListingFieldHasTheKeyboard_data();
    void refusedListingFieldHasTheKeyboard();
    void accountBoundElsewhereHasTheKeyboard();
    void bindingFiltersAndChecksTheAccount();
    void bindingDateIsOneStop_data();
    void bindingDateIsOneStop();
    void bindTipSparesTheTitle();
    void bindingKeepsTheKeyboardOnTheStaffRow();
    void bindingColumnsKeepTheirShares_data();
    void bindingColumnsKeepTheirShares();
    void settingsColumnLooksAsItsForm();
    void appAndListingDetailOpenThePortalPages();
    void recordsNamingNoneAreRefused_data();
    void recordsNamingNoneAreRefused();

private:
    // Links meant for the system's browser end here.
    BrowserLinks links;
    // Owns the demo company and its server. It is renewed in init() and dropped in cleanup(), so a
    // reference to its server is good for one test only.
    std::unique_ptr<EstateFixture> fixture;
};

void TestPushPortal::init()
{
    fixture = std::make_unique<EstateFixture>();
    // When the start fails, Qt Test does not go on to the test itself, so no test runs against a
    // server that is not there.
    QVERIFY(fixture->start());
    // The bus broadcasts on the loopback network, on ports nobody uses.
    LocalSocketServerObject::setPortOffset(40000 + int(QRandomGenerator::global()->bounded(20000)));
    // The broadcast address of the loopback network keeps bus texts on this machine. The port
    // offset above falls between 40000 and 59999 and is drawn anew each time, so two test programs
    // running together seldom hear each other.
    LocalSocketServerObject::setDestinationAddress(QHostAddress(QStringLiteral("127.255.255.255")));
    // These are globals the pages read when they are built. They are set again for every test
    // because a test may change them, as the one for the app page does with isManager.
    currentWindowName = QStringLiteral("Main");
    isManager = true;
}

void TestPushPortal::cleanup()
{
    // The bus settings go back to their defaults here, while currentWindowName and isManager are
    // left as they are: init() writes them before the next test.
    fixture.reset();
    LocalSocketServerObject::clearPortOffset();
    LocalSocketServerObject::setDestinationAddress(QHostAddress());
}

void TestPushPortal::recordParserFallsBackByType()
{
    // An array, a text and null all give the same blank record. Its numbers are -1, "not given",
    // unlike the 0 of a real object that lacks the key.
    for (const QJsonValue &notObject : {QJsonValue(QJsonArray()), QJsonValue("x"), QJsonValue()}) {
        const Detail d = AnXuan58HouseDetail_Model::fromJson(notObject);
        QVERIFY(!d.id.isValid());
        QCOMPARE(d.yongjin, -1.0);
        QCOMPARE(d.balcony, -1);
    }
    // One record with many fields of the wrong type. The parser goes by the type each field needs:
    // it converts what is exactly that value and falls back to the default for the rest.
    const Detail d = AnXuan58HouseDetail_Model::fromJson(QJsonObject{
        {"id", 7}, {"shi", "3"}, {"bianhao", 1024}, {"ting", 2.5}, {"chengjiao", 1}, {"renling", "1"},
        {"jiage", 2147483648.0}, {"shoufu", "600000"}, {"mianji", "89.5"}, {"dmhouseid", "12.5"},
        {"pic", QJsonArray{QJsonObject{{"url", "a"}, {"category", 1}}, "b", QJsonObject{{"url", "c"}, {"iscover", 1}}}},
        {"renlingview", QJsonObject{{"name", "x"}}}});
    QCOMPARE(d.id, idOf(7));
    QCOMPARE(d.shi, 3);            // a number sent as text is that number
    QCOMPARE(d.bianhao, QString("1024")); // a text sent as a number is its digits
    QCOMPARE(d.ting, 0);           // a fraction
    QVERIFY(!d.dmhouseid.isValid());     // nor is a fraction's text a whole number
    QCOMPARE(d.chengjiao, true);   // a flag sent as 1
    QCOMPARE(d.renling, true);     // or as "1"
    // 2147483648 is 2 to the power of 31, one more than an int holds, so prices in yuan need 64
    // bits.
    QCOMPARE(d.jiage, qint64(2147483648LL));
    QCOMPARE(d.shoufu, qint64(600000)); // whole yuan sent as text
    QCOMPARE(d.mianji, 89.5);
    QCOMPARE(d.yongjin, 0.0);      // missing in an object: 0, not -1
    QCOMPARE(d.balcony, 0);
    // The bare text "b" among the photos is dropped as no photo. Three entries become two, and the
    // one with address "c" moves up to place 1.
    QCOMPARE(d.pic.size(), 2);
    QCOMPARE(d.pic.at(1).url, QString("c"));
    QCOMPARE(d.pic.at(1).iscover, 1);
    // An object sent for this field is not taken over in any form; the field stays empty.
    QVERIFY(d.renlingview.isEmpty());

    // The total stays as the server gave it, 41, while the entry 5 is dropped from the rows
    // because it is no record. The count of rows therefore need not agree with the total.
    const AnXuan58List_Model::PageData page = AnXuan58List_Model::fromJson(
        QJsonObject{{"total", 41}, {"data", QJsonArray{QJsonObject{{"id", 3}, {"jiage", 120}}, 5}}});
    QCOMPARE(page.total, 41);
    QCOMPARE(page.list.size(), 1);
    QCOMPARE(page.list.first().jiage, QString("120")); // a number where a text belongs is its digits
    // An array in place of the page object gives an empty page, with a total of 0.
    QCOMPARE(AnXuan58List_Model::fromJson(QJsonArray()).total, 0);
}

void TestPushPortal::detailLinesShowWhatIsGiven()
{
    // In this record -1 stands for "not given" in the balconies, kitchens and commission, while
    // the keys left out read as 0 or empty.
    const Detail bare = AnXuan58HouseDetail_Model::fromJson(QJsonObject{{"mianji", 89.5}, {"balcony", -1},
                                                                        {"kitchen", -1}, {"yongjin", -1}});
    QStringList lines = pushportal::detailLines(bare);
    // Eight lines appear whatever the record lacks. The -1 values add no line, and an inner area
    // of 0 adds nothing to the area line.
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(5), QString("面积：89.5m²"));
    Detail full = AnXuan58HouseDetail_Model::fromJson(QJsonObject{
        {"mianji", 89.5}, {"taoneimianji", 60}, {"price", 12345.67}, {"shoufu", 1500000}, {"yongjin", 0},
        {"balcony", 0}, {"kitchen", 1}});
    // Gives each of the fifteen text fields some content, so that each brings its own line.
    for (QString *text : {&full.dianti, &full.certificateRegisterTime, &full.certificateNo, &full.depreciateMark,
                          &full.jianzhuxingshi, &full.heating, &full.chanquannianxian, &full.chanquanleixing,
                          &full.parkingSpace, &full.fangbennianxian, &full.weiyizhufang, &full.isyishoufang,
                          &full.fuwuleixing, &full.showingTime, &full.fushuxinxi})
        *text = "x";
    lines = pushportal::detailLines(full);
    // The sum is 8 fixed lines, 15 texts and 4 figures (down payment, commission, balconies,
    // kitchens), which makes 27. The inner area joins the area's line and adds none. A new
    // optional line in detailLines() changes this number.
    QCOMPARE(lines.size(), 27);
    QCOMPARE(lines.at(5), QString("面积：89.5m² 套内:60m²"));
    QCOMPARE(lines.at(7), QString("总价：12345.67万"));   // never 12345.7 or an exponent
    // A 0 that was given is shown, unlike the -1 of the bare record.
    QVERIFY(lines.contains("阳台：0个"));
    // Yuan shown in 万: 1500000 divided by 10000, with two decimals.
    QVERIFY(lines.contains("首付：150.00万"));
    QVERIFY(lines.contains("佣金比例：0%"));
    // 1234567 yuan is 123.4567万. The page rounds it to 123.46 for display, while the record keeps
    // the exact yuan.
    full.shoufu = 1234567;
    QVERIFY(pushportal::detailLines(full).contains("首付：123.46万"));
}

void TestPushPortal::pricesInWanBecomeExactYuan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("yuan");
    QTest::newRow("two decimals") << "12345.67" << true << 123456700LL;
    // 214748.3648 times 10000 is 2147483648, the first amount an int cannot hold.
    QTest::newRow("past 32 bits") << "214748.3648" << true << 2147483648LL;
    QTest::newRow("deal price") << "85.5" << true << 855000LL;
    // The four decimals of 万 are single yuan: 999999.9999万 is 9999999999, with nothing lost to
    // rounding.
    QTest::newRow("six digits") << "999999.9999" << true << 9999999999LL;
    // A negative amount is still a number. Refusing it is left to the form's rules, which can then
    // give the fitting message.
    QTest::newRow("negative") << "-5" << true << -50000LL;
    // A fifth decimal would be a part of a yuan: 1.23456万 is 12345.6. It is refused, not rounded.
    QTest::newRow("five decimals") << "1.23456" << false << 0LL;
    QTest::newRow("letters") << "12a" << false << 0LL;
    QTest::newRow("empty") << "" << false << 0LL;
}

void TestPushPortal::pricesInWanBecomeExactYuan()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qlonglong, yuan);
    // Starts out false, so the rows that read a price prove that the function sets it. A text that
    // cannot be read gives 0 yuan together with false.
    bool read = false;
    QCOMPARE(pushportal::yuanOfWan(text, &read), qint64(yuan));
    QCOMPARE(read, ok);
}

void TestPushPortal::formRulesFireInOrder_data()
{
    // "change" lists key=value edits to goodInput(), separated by semicolons. "interior" and
    // "tags" are counts, and an empty "message" means that the input passes.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("interior");
    QTest::addColumn<int>("tags");
    QTest::addColumn<QString>("message");
    QTest::newRow("all hold") << "" << 3 << 0 << "";
    // Two rules are broken at once, the estate and the rooms. The estate's message has to win,
    // because the form names the first problem in its order.
    QTest::newRow("estate first") << "xiaoquId=-1;shi=0" << 3 << 0 << "请选择58小区！";
    QTest::newRow("building") << "loudong=" << 3 << 0 << "请填写楼栋号，长度不能超过30个字符";
    QTest::newRow("rooms 0") << "shi=0" << 3 << 0 << "几室的个数需要大于0，小于等于15之内！";
    QTest::newRow("halls negative") << "ting=-1" << 3 << 0 << "几厅的个数需要大于等于0，小于等于15之内！";
    QTest::newRow("house type") << "fangwuleixing=-1" << 3 << 0 << "请选择房屋类型";
    // Floors run from -9 to 99 without a 0. The next rows take -10, just outside, and -3, a
    // basement that passes.
    QTest::newRow("floor 0") << "suozailouceng=0" << 3 << 0 << "所在楼层在-9-99之内且不等于0！";
    QTest::newRow("floor -10") << "suozailouceng=-10" << 3 << 0 << "所在楼层在-9-99之内且不等于0！";
    // One floor above the 30 that goodInput() gives the building.
    QTest::newRow("floor above total") << "suozailouceng=31" << 3 << 0 << "所在楼层不能大于总楼层！";
    QTest::newRow("floor -3 passes") << "suozailouceng=-3" << 3 << 0 << "";
    QTest::newRow("area 9.99") << "mianji=9.99" << 3 << 0 << "面积填写范围在10~5000以内";
    // The inner area may not pass the whole one: 90 is more than 89.5.
    QTest::newRow("inner above area") << "taoneimianji=90" << 3 << 0 << "套内面积不能大于建筑面积大小";
    QTest::newRow("inner negative") << "taoneimianji=-1;negativeTaoneimianji=1" << 3 << 0 << "套内面积填写范围在10~5000以内";
    // The upper year in the message, 2029, is the 2026 handed to firstProblem() plus three. The
    // year is passed in, so the row does not change with the calendar.
    QTest::newRow("year") << "jianzhuniandai=1899" << 3 << 0 << "房源建筑年代填写区间应保持在1900-2029";
    QTest::newRow("price 0") << "jiage=0" << 3 << 0 << "请填写房屋价格";
    // The price is 3000000, so 30% is 900000. 890000 falls short of it and the next row, at
    // exactly the limit, passes.
    QTest::newRow("down payment 29%") << "shoufu=890000" << 3 << 0 << "首付比例不得小于总价的30%";
    QTest::newRow("down payment 30%") << "shoufu=900000" << 3 << 0 << "";
    // One yuan above the price is refused, and the row after it shows that the whole price may be
    // paid down.
    QTest::newRow("down payment above the price") << "shoufu=3000001" << 3 << 0 << "首付不能大于售价";
    QTest::newRow("down payment the whole price") << "shoufu=3000000" << 3 << 0 << "";
    // A typed negative gets the message about the 30% share, not one of its own.
    QTest::newRow("down payment negative") << "shoufu=-10000;negativeShoufu=1" << 3 << 0 << "首付比例不得小于总价的30%";
    QTest::newRow("commission 0.4") << "yongjin=0.4" << 3 << 0 << "房屋佣金应保持在0.5-3.0之间";
    // isyishoufang=1 lets a commission of 0 pass. The next row has the same 0 without it and is
    // refused.
    QTest::newRow("commission 0 on a new house") << "yongjin=0;isyishoufang=1" << 3 << 0 << "";
    QTest::newRow("commission 0") << "yongjin=0" << 3 << 0 << "房屋佣金应保持在0.5-3.0之间";
    QTest::newRow("title 9") << "title=123456789" << 3 << 0 << "房源标题不能少于10个字符！";
    // Twelve blanks would be long enough, yet the message says the title is missing: blanks alone
    // do not count as a title.
    QTest::newRow("title of twelve blanks") << "title=            " << 3 << 0 << "请填写房源标题！";
    QTest::newRow("title 31") << "title=1234567890123456789012345678901" << 3 << 0 << "房源标题不能大于30个字符！";
    QTest::newRow("description 19") << "fangyuanxiangqing=1234567890123456789" << 3 << 0 << "房源详情应该保持在20-300字以内";
    QTest::newRow("two interior") << "" << 2 << 0 << "室内图至少上传3张";
    // Without any photo the message asks for photos at all, and the rule about three interior ones
    // does not come up yet.
    QTest::newRow("no photo") << "" << 0 << 0 << "请选择房源图片";
    QTest::newRow("seven tags") << "" << 3 << 7 << "房源标签最多添加6个";
    // The flag alone brings the refusal; the number of balconies stays at its default. A negative
    // the user typed has to be marked this way to differ from a box left empty.
    QTest::newRow("negative balcony") << "negativeBalcony=1" << 3 << 0 << "阳台个数不能小于0";
}

void TestPushPortal::formRulesFireInOrder()
{
    QFETCH(QString, change);
    QFETCH(int, interior);
    QFETCH(int, tags);
    QFETCH(QString, message);
    InputContent in = goodInput();
    // The empty change gives no parts, so the loop does not run and the good input is checked as
    // it stands.
    for (const QString &pair : change.split(';', Qt::SkipEmptyParts)) {
        // A key without a branch ends in QFAIL, so a misspelt row cannot pass as an unchanged
        // input. A new key in the table needs its branch below.
        const QString key = pair.section('=', 0, 0);
        // Takes everything after the first equals sign untrimmed, which is what keeps the title of
        // twelve blanks and gives "loudong=" an empty value.
        const QString value = pair.section('=', 1);
        if (key == "xiaoquId") in.xiaoquCode = value.toInt();
        else if (key == "loudong") in.loudong = value;
        else if (key == "shi") in.shi = value.toInt();
        else if (key == "ting") in.ting = value.toInt();
        else if (key == "fangwuleixing") in.fangwuleixing = value.toInt();
        else if (key == "suozailouceng") in.suozailouceng = value.toInt();
        else if (key == "mianji") in.mianji = value.toDouble();
        else if (key == "taoneimianji") in.taoneimianji = value.toDouble();
        else if (key == "negativeTaoneimianji") in.negativeTaoneimianji = true;
        else if (key == "jianzhuniandai") in.jianzhuniandai = value.toInt();
        else if (key == "jiage") in.jiage = value.toLongLong();
        else if (key == "shoufu") in.shoufu = value.toLongLong();
        else if (key == "negativeShoufu") in.negativeShoufu = true;
        else if (key == "yongjin") in.yongjin = value.toDouble();
        else if (key == "isyishoufang") in.isyishoufang = value.toInt();
        else if (key == "title") in.title = value;
        else if (key == "fangyuanxiangqing") in.fangyuanxiangqing = value;
        else if (key == "negativeBalcony") in.negativeBalcony = true;
        else QFAIL(qPrintable(key));
    }
    // The interior count is the first of the three photo kinds, the others stay 0. The fixed year
    // keeps the year rule's message the same at any time.
    QCOMPARE(pushportal::firstProblem(in, {interior, 0, 0}, tags, 2026).message, message);
}

void TestPushPortal::requestKeepsOnlyGivenValues()
{
    InputContent in = goodInput();
    // 0 is an answer here ("dianti" is sent as "0"), so the request may not treat it as an empty
    // field.
    in.dianti = 0;
    in.weiyizhufang = 2;
    in.shoufu = 1052500;
    // Known words become codes and an unknown one is left out: 露台 gives 5, 飘窗 gives 7 and 未知
    // nothing, joined below as "5|7".
    in.fushuxinxi = pushportal::attachedCodes({"露台", "飘窗", "未知"});
    const QMap<QString, QString> f = pushportal::requestFields(in, 2026);
    QCOMPARE(f.value("dianti"), QString("0"));
    QCOMPARE(f.value("weiyizhufang"), QString("2"));
    QCOMPARE(f.value("jiage"), QString("3000000"));
    QCOMPARE(f.value("shoufu"), QString("1052500"));
    // Areas go out with two decimals, so 89.5 becomes "89.50".
    QCOMPARE(f.value("mianji"), QString("89.50"));
    QCOMPARE(f.value("fushuxinxi"), QString("5|7"));
    // goodInput() sets neither of the two unit kinds; they go out with their default codes, 1 and
    // 5.
    QCOMPARE(f.value("loudongdanwei"), QString("1"));
    QCOMPARE(f.value("danyuandanwei"), QString("5"));
    // A field not given is missing from the request and not sent empty. The photos and the two ids
    // are added by the form's own requestFields(), since the input does not hold them.
    for (const char *absent : {"taoneimianji", "balcony", "kitchen", "yongjin", "showingTime", "pic", "houseid", "id"})
        QVERIFY2(!f.contains(absent), absent);
    // An address of one character is dropped from the request and the rest still goes out.
    in.dizhi = "x";
    QVERIFY(!pushportal::requestFields(in, 2026).contains("dizhi"));
}

void TestPushPortal::webLinksWithoutABrowserSayIt_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("portal listing's link") << "portal";
    QTest::newRow("owner-data template download") << "template";
}

// Where no browser takes a link the click did nothing to be seen: the alert
// gives the address to open by hand.
void TestPushPortal::webLinksWithoutABrowserSayIt()
{
    // One test serves two pages, because both have to give the same words when a link cannot be
    // opened.
    QFETCH(QString, page);
    ScriptedAlerts alerts;
    QString address;
    {
        // While this object lives, no program takes a link. Both clicks happen inside its scope,
        // and the alert they raised is read after it has ended.
        NoDesktopProgram noBrowser;
        if (page == "portal") {
            address = QStringLiteral("https://58.example.com/house/7?from=a");
            AnXuan58HouseDetailWidget detail(0);
            detail.urlClick(address);
        } else {
            // The address comes from the widget's own function, so the comparison holds when the
            // template moves.
            address = ImportMaterialHouseWidget::modelAddress();
            ImportMaterialHouseWidget import;
            import.downloadModelExcel(QStringLiteral("#"));
        }
    }
    // The words of the failure come first and the address last, whole, with its query, so that it
    // can be copied from the box.
    const QString text = boxText(alerts.waitForBox());
    QVERIFY2(text.startsWith(QStringLiteral("无法打开浏览器")), qPrintable(text));
    QVERIFY2(text.endsWith(address), qPrintable(text));
}

void TestPushPortal::onlyWebLinksOpen()
{
    QVERIFY(pushportal::isWebLink("https://example.com/a"));
    // A numeric host, a port and a query are all fine in a web link.
    QVERIFY(pushportal::isWebLink("http://127.0.0.1:8080/anxuan/view?id=3"));
    // Refused are other schemes, an http link without a host and a plain word. The address is part
    // of the failure message, so it shows which one got through.
    for (const char *bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x/y", "http://", "关键"})
        QVERIFY2(!pushportal::isWebLink(bad), bad);
}

void TestPushPortal::standinKeepsBoundsAndManagerRights()
{
    const QJsonObject listing = firstListing();
    QVERIFY(listing.value("id").toInt() > 0);
    // The detail can be asked for by the listing's number as well as by its id; both have to lead
    // to the same record.
    const QJsonObject detail = call(api::anxuan_companyhousedetail,
                                    FormBody().add("bianhao", listing.value("bianhao").toString()))
                                   .value("data").toObject();
    QCOMPARE(detail.value("id").toInt(), listing.value("id").toInt());
    // dmhouseid leads from the portal's copy back to the listing of the house book it was made
    // from.
    int houseId = detail.value("dmhouseid").toInt();
    QVERIFY(houseId > 0);

    // Bounds of a publication: a short title, no price, two interior photos.
    const QString pic = QString::fromUtf8(kThreeInteriorPhotos);
    // Takes houseId by reference: after each later assignment the same lambda publishes the newly
    // chosen listing.
    auto publishAs = [&](const QString &title, const QString &price, const QString &photos) {
        Publication publication;
        publication.title = title;
        publication.price = price;
        publication.photos = photos;
        return publish(houseId, publication);
    };
    QVERIFY(!publishAs("太短的标题", "1000000", pic).value("ok").toBool());
    QVERIFY(!publishAs("阳光花园三室两厅 南北通透", "0", pic).value("ok").toBool());
    // Cuts the text at the last photo and closes the array again, which leaves two interior photos
    // where three are needed.
    QVERIFY(!publishAs("阳光花园三室两厅 南北通透", "1000000", pic.left(pic.lastIndexOf(",{")) + "]").value("ok").toBool());
    // Thirty characters outside the basic plane are thirty characters, as the form counts.
    QString rare;
    // Each of these characters takes two UTF-16 units, so the title has a size() of 60 but counts
    // as 30. A limit on size() would refuse it.
    for (int i = 0; i < 30; ++i)
        rare += QString::fromUcs4(U"\U00020000");
    // A listing stands on the portal once: each publication takes another.
    houseId = unpublishedSaleListing(*fixture);
    QVERIFY(publishAs(rare, "1000000", pic).value("ok").toBool());
    QVERIFY(!publishAs(rare + QString::fromUcs4(U"\U00020000"), "1000000", pic).value("ok").toBool());
    // The listing chosen before is on the portal now, so this call moves on to the next one.
    houseId = unpublishedSaleListing(*fixture);
    // & = + and % have a meaning in a form body. The title read back below shows that they were
    // encoded on the way out and decoded once.
    QVERIFY(publishAs("阳光花园三室两厅 & = + % 通透", "123456700", pic).value("ok").toBool());
    const QJsonObject added = firstListing();
    QCOMPARE(added.value("title").toString(), QString("阳光花园三室两厅 & = + % 通透"));
    // 123456700 yuan divided by 10000.
    QCOMPARE(added.value("jiage").toString(), QString("12345.67万"));
    // The list says the price and area to the four decimals the form takes:
    // 999999.9999万 is not 1000000万, nor 123.4567m² 123.46m².
    houseId = unpublishedSaleListing(*fixture);
    Publication dear;
    dear.price = QStringLiteral("9999999999");
    dear.area = QStringLiteral("123.4567");
    QVERIFY(publish(houseId, dear).value("ok").toBool());
    const QJsonObject dearest = firstListing();
    QCOMPARE(dearest.value("jiage").toString(), QString("999999.9999万"));
    QCOMPARE(dearest.value("mianji").toString(), QString("123.4567m²"));

    // The agent claims (by "bianbao") but neither deals, modifies, deletes nor binds.
    const QVariantMap agent = fixture->agent();
    // From here on call() speaks as the agent, who has no manager's rights.
    QVERIFY(fixture->signIn(agent.value("phone").toString()));
    const int id = added.value("id").toInt();
    // The claim takes the listing's number under the key "bianbao", while the records call it
    // "bianhao". Both spellings are part of the protocol.
    QVERIFY(call(api::anxuan_brokergethouse, FormBody().add("bianbao", added.value("bianhao").toString()))
                .value("ok").toBool());
    // The listing just claimed stands first in the agent's own list.
    QCOMPARE(call(api::anxuan_brokerhouseposts, FormBody().add("pageindex", 1).add("pagesize", 20))
                 .value("data").toObject().value("data").toArray().first().toObject().value("id").toInt(),
             id);
    // Each pair is a path and its body. All five belong to managers, the list of bindings
    // included, although that one only reads.
    for (const auto &write : QList<QPair<QString, QByteArray>>{
             {api::anxuan_housechengjiao, FormBody().add("id", id).add("sid", 1).add("chengjiaoprice", "855000")
                                              .add("chengjiaotime", "2026-01-02")},
             {api::anxuan_companyhousemodify, FormBody().add("id", id).add("title", "改过的标题一二三四五六")},
             {api::anxuan_companyhousedelete, FormBody().add("id", id)},
             {api::anxuan_bindborker, FormBody().add("state", 2).add("sid", 1)},
             {api::anxuan_settinganxuanposts, FormBody().add("storeid", 0).add("pageindex", 1)}}) {
        // The path is given as the failure text, so the log says which right was granted by
        // mistake.
        const QJsonObject outcome = call(write.first, write.second);
        QVERIFY2(!outcome.value("ok").toBool(), qPrintable(write.first));
    }
}

// The staff of a store past an int are that store's (none here), and a
// store of no whole id is refused: read as 0 either listed every store's.
void TestPushPortal::standinReadsTheStoreAskedWhole()
{
    // The store goes out as text, so that values no number type would let through can be sent as
    // well.
    auto staffOf = [](const QString &store) {
        return call(api::anxuan_settinganxuanposts, FormBody().add("storeid", store).add("pageindex", 1));
    };
    // Store 0 asks for the staff of every store. It is the answer that an id misread as 0 would
    // give, so the cases below have to differ from it.
    QVERIFY(staffOf("0").value("data").toObject().value("data").toArray().size() >= 2);
    // 3000000000 is more than an int's 2147483647. It is a well-formed id, so the call succeeds
    // and finds nobody.
    const QJsonObject past = staffOf("3000000000");
    QVERIFY(past.value("ok").toBool());
    QCOMPARE(past.value("data").toObject().value("data").toArray().size(), 0);
    // A fraction, letters and a negative name no store, so these are refused and not answered with
    // an empty list.
    for (const char *odd : {"12.5", "abc", "-3"})
        QVERIFY2(!staffOf(QLatin1String(odd)).value("ok").toBool(), odd);
}

// What the form refuses, the stand-in refuses sent by hand: a down payment
// above the price or below its share, one portal account for two members.
void TestPushPortal::standinKeepsTheFormsNumberRules()
{
    // This listing is on the portal already, yet the messages below are about the down payment:
    // the server checks the numbers before it checks whether the listing was published.
    const int houseId = call(api::anxuan_companyhousedetail,
                             FormBody().add("bianhao", firstListing().value("bianhao").toString()))
                            .value("data").toObject().value("dmhouseid").toInt();
    QVERIFY(houseId > 0);
    auto publishWith = [&](const QString &downPayment) {
        Publication publication;
        publication.price = QStringLiteral("1000000");
        publication.downPayment = downPayment;
        return publish(houseId, publication);
    };
    // One yuan above the price of 1000000.
    const QJsonObject above = publishWith("1000001");
    QVERIFY(!above.value("ok").toBool());
    QCOMPARE(above.value("message").toString(), QString("首付不能大于售价"));
    // 290000 is 29% of 1000000, under the 30% the rule asks for.
    const QJsonObject small = publishWith("290000");
    QVERIFY(!small.value("ok").toBool());
    QCOMPARE(small.value("message").toString(), QString("首付比例不得小于总价的30%"));

    const QJsonArray staff = call(api::anxuan_settinganxuanposts, FormBody().add("storeid", 0).add("pageindex", 1))
                                 .value("data").toObject().value("data").toArray();
    QVERIFY(staff.size() >= 2);
    const int first = staff.at(0).toObject().value("id").toInt();
    const int second = staff.at(1).toObject().value("id").toInt();
    // State 1 binds an account to a staff member and state 2, used at the end, releases it. The
    // phone is the same in every call, so the staff id alone decides the outcome.
    auto bind = [](int sid) {
        return call(api::anxuan_bindborker, FormBody().add("state", 1).add("sid", sid).add("phone", "13955550001")
                                                .add("ruzhishijian", "2024-05-06").add("job", 1));
    };
    QVERIFY(bind(first).value("ok").toBool());
    QVERIFY(bind(first).value("ok").toBool());   // bound again to the same member
    // The account is still held by the first member, so the second one is refused.
    const QJsonObject twice = bind(second);
    QVERIFY(!twice.value("ok").toBool());
    QCOMPARE(twice.value("message").toString(), QString("该58账户已绑定其他员工"));
    // Nor is an account that is no mobile number taken.
    const QJsonObject landline = call(api::anxuan_bindborker, FormBody().add("state", 1).add("sid", second)
                                                                   .add("phone", "05518888888")
                                                                   .add("ruzhishijian", "2024-05-06").add("job", 1));
    // The number does have eleven digits. What is refused is its form, a leading 0, although the
    // message speaks of the length.
    QCOMPARE(landline.value("message").toString(), QString("请填写11位的58账户"));
    QVERIFY(call(api::anxuan_bindborker, FormBody().add("state", 2).add("sid", first)).value("ok").toBool());
}

void TestPushPortal::standinRefusesAGivenValueTheFormRefuses_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // One character more than the 30 that a building or door number may have.
    const QString thirtyOne(31, QLatin1Char('8'));
    // One character fewer than the 20 a description needs.
    const QString nineteen(19, QChar(0x5b57));
    QTest::newRow("building of 31") << "loudong" << thirtyOne << "请填写楼栋号，长度不能超过30个字符";
    QTest::newRow("door of 31") << "menpaihao" << thirtyOne << "请填写门牌号，长度不能超过30个字符";
    QTest::newRow("halls 16") << "ting" << "16" << "几厅的个数需要大于等于0，小于等于15之内！";
    QTest::newRow("bathrooms in letters") << "wei" << "two" << "几卫的个数需要大于等于0，小于等于15之内！";
    QTest::newRow("total floors 100") << "zonglouceng" << "100" << "总楼层在1-99之内！";
    QTest::newRow("floor 0") << "suozailouceng" << "0" << "所在楼层在-9-99之内且不等于0！";
    // Measured against the 30 floors the test adds to the body.
    QTest::newRow("floor above total") << "suozailouceng" << "31" << "所在楼层不能大于总楼层！";
    // "inf" can be read as a double, and 1e400 in the next row is past the largest one. The range
    // check has to refuse both.
    QTest::newRow("inner area inf") << "taoneimianji" << "inf" << "套内面积填写范围在10~5000以内";
    QTest::newRow("inner area 1e400") << "taoneimianji" << "1e400" << "套内面积填写范围在10~5000以内";
    QTest::newRow("inner area above area") << "taoneimianji" << "90" << "套内面积不能大于建筑面积大小";
    // The message ends before its upper year, which moves with the calendar. The test compares the
    // start of the text for this reason.
    QTest::newRow("year 1899") << "jianzhuniandai" << "1899" << "房源建筑年代填写区间应保持在1900-";
    QTest::newRow("commission 5") << "yongjin" << "5" << "房屋佣金应保持在0.5-3.0之间";
    // A nan compares false with any bound, so a check that asks "below 0.5 or above 3.0" would let
    // it pass.
    QTest::newRow("commission nan") << "yongjin" << "nan" << "房屋佣金应保持在0.5-3.0之间";
    QTest::newRow("description of 19") << "fangyuanxiangqing" << nineteen << "房源详情应该保持在20-300字以内";
    QTest::newRow("balconies -1") << "balcony" << "-1" << "阳台个数不能小于0";
    // The one row that is accepted: 80.5 is inside the range and not above the area of 89.50. An
    // empty message stands for success.
    QTest::newRow("all held") << "taoneimianji" << "80.5" << "";
}

// A portal record fills the modify form: zero figures that mean "not
// given" stay empty (a commission of 0 is one), attached features drop
// empty parts, photos of an unknown kind or without an address are
// dropped, texts outside a box's items still show.
void TestPushPortal::formPrefillsFromAPortalRecord()
{
    Detail d;
    d.id = idOf(17);
    d.xiaoquCode = 5801;
    d.xiaoqu = "阳光花园";
    d.loudongdanwei = "巷";
    d.mianji = 89.5;
    d.taoneimianji = 0.0;
    d.balcony = 0;
    d.shoufu = 0;
    d.yongjin = 0.0;
    // The two commas enclose an empty part, which must not become a blank feature.
    d.fushuxinxi = "飘窗,,露台";
    d.fuwuleixing = "免费保洁,有钥匙";
    // One tag has its value as a number and the other as text; both have to come out as whole ids.
    d.fangyuantag = R"([{"text":"近地铁","value":2},{"text":"满五","value":"5"}])";
    // The entries are kind, address and cover. Kind 4 is unknown and the second of kind 1 has no
    // address, so one interior, no layout and two outdoor photos remain.
    d.pic = {{1, "i1", 0}, {4, "x1", 1}, {1, "", 0}, {3, "o1", 0}, {3, "o2", 1}};
    Add58SaleAnXuanHouseWidget form;
    form.setDetailData(d);
    auto text = [&form](const char *name) { return form.findChild<QLineEdit *>(name)->text(); };
    QCOMPARE(text("lineEdit_mianji"), QString("89.5"));
    // The same 0 is treated in two ways: these boxes stay empty, while a commission of 0 is shown
    // as "0", since it is an answer of its own.
    for (const char *empty : {"lineEdit_taoneimianji", "lineEdit_balcony", "lineEdit_shoufu"})
        QVERIFY2(text(empty).isEmpty(), empty);
    QCOMPARE(text("lineEdit_yongjin"), QString("0"));
    QCOMPARE(form.findChild<QComboBox *>("comboBox_loudongdanwei")->currentText(), QString("巷"));
    QCOMPARE(form.findChild<QPushButton *>("pushButton_xiaoqu")->text(), QString("阳光花园"));
    // The record names its portal estate, so no search opens. A form filled from the house book
    // does open one.
    QVERIFY(!form.estateSearch());
    QStringList attached;
    for (const QVariantMap &item : form.findChild<ApplicationItemChooseView *>("fushuxinxiWidget")->getItemList())
        attached << item.value("title").toString();
    QCOMPARE(attached, QStringList({"飘窗", "露台"}));
    QVERIFY(form.findChild<QCheckBox *>("checkBox_have_key")->isChecked());
    QVERIFY(form.findChild<QCheckBox *>("checkBox_have_clear")->isChecked());
    const QList<QVariantMap> tags = form.findChild<ApplicationItemChooseView *>("fangyuantagWidget")->getItemList();
    QCOMPARE(tags.size(), 2);
    // The value came as the text "5".
    QCOMPARE(tags.at(1).value("id").toInt(), 5);
    QCOMPARE(form.photos(1).size(), 1);
    QCOMPARE(form.photos(2).size(), 0);
    QCOMPARE(form.photos(3).size(), 2);
    // The outdoor photo keeps the cover it came with; no other is given one.
    QVERIFY(!form.photos(1).first().isCover);
    QVERIFY(form.photos(3).at(1).isCover);
    // Filling the form from a record is not an edit, so the tip about broken rules has no reason
    // to show yet.
    QVERIFY(form.findChild<QLabel *>("label_tip")->isHidden());
    // The id without a houseid marks the request as a change to a portal record. A new publication
    // carries the houseid and no id.
    QCOMPARE(form.requestFields().value("id"), QString("17"));
    QVERIFY(!form.requestFields().contains("houseid"));
}

// The tip stays hidden until the first edit and then names the first broken
// rule of the whole form; clearing a date runs no check. The first photos
// chosen take the cover, the next kind's none; a cover set on an outdoor
// photo moves it there. The tag picker waits for the portal's tags.
void TestPushPortal::formChecksLiveAndHoldsItsPhotosAndTags()
{
    ScriptedAlerts alerts;
    Add58SaleAnXuanHouseWidget form;
    // Called before the event loop has run, so the reply with the portal's tags cannot have come
    // yet.
    form.addHouseTag();
    QCOMPARE(boxText(alerts.waitForBox(0)), QString("房源标签获取中，请稍后点击选择！"));
    auto *tip = form.findChild<QLabel *>("label_tip");
    QVERIFY(tip->isHidden());
    form.findChild<QPushButton *>("pushButton_onSaleTime_delete")->click();
    QVERIFY(tip->isHidden());
    QCOMPARE(form.findChild<QPushButton *>("pushButton_onSaleTime")->text(), QString("请选择"));
    auto *floor = form.findChild<QLineEdit *>("lineEdit_suozailouceng");
    // Emitted by hand in place of leaving the field. One field's edit checks the whole form, which
    // is why the tip speaks of the estate and not of the floor.
    emit floor->editingFinished();
    QVERIFY(!tip->isHidden());
    QVERIFY(tip->text().contains("请选择58小区！"));
    // Taking an estate runs the check again. With the estate settled, the tip goes on to the next
    // broken rule, the building.
    form.takeEstate({{"xiaoquId", "5801"}, {"name", "阳光花园"}, {"quyu", "高新区"}, {"address", "天府大道北段1700号"}});
    QVERIFY(tip->text().contains("请填写楼栋号，长度不能超过30个字符"));
    QCOMPARE(form.input().xiaoquCode, 5801);
    QCOMPARE(form.input().dizhi, QString("天府大道北段1700号"));

    // The first flag of each entry is the cover and the last text is the address. None comes in as
    // cover here, and the form makes the first photo the cover.
    form.setPhotos(1, {{false, true, QString(), "i1"}, {false, true, QString(), "i2"}, {false, true, QString(), "i3"}});
    QVERIFY(form.photos(1).first().isCover);
    QCOMPARE(form.findChild<QLabel *>("label_shinei")->text(), QString("室内图(3张)"));
    form.setPhotos(2, {{false, true, QString(), "h1"}});
    // The form has one cover over all kinds, and the interior photos hold it already.
    QVERIFY(!form.photos(2).first().isCover);
    form.setPhotos(3, {{false, true, QString(), "o1"}, {false, true, QString(), "o2"}});
    // The arguments are the place within the kind and then the kind: place 1 of kind 3 is "o2".
    form.coverSet(1, 3);
    form.coverSet(5, 3);   // no such photo: nothing moves
    QVERIFY(!form.photos(1).first().isCover);
    QVERIFY(form.photos(3).at(1).isCover);
    // The kinds follow one another in the order 1, 2, 3, each in its own order, and exactly one
    // entry has iscover 1.
    QCOMPARE(form.requestFields().value("pic"),
             QString(R"([{"category":"1","iscover":"0","url":"i1"},{"category":"1","iscover":"0","url":"i2"},)"
                     R"({"category":"1","iscover":"0","url":"i3"},{"category":"2","iscover":"0","url":"h1"},)"
                     R"({"category":"3","iscover":"0","url":"o1"},{"category":"3","iscover":"1","url":"o2"}])"));
    // The form asks for the portal's tags by itself; nothing here triggers the request.
    QTRY_VERIFY_WITH_TIMEOUT(!form.portalTags().isEmpty(), 20000);
}

// What the attached-feature picker, the tag picker and the date chooser hand
// back reaches the request: features in the order ticked, tags with their
// ids, a date as local midnight.
void TestPushPortal::formTakesWhatItsPickersHandBack()
{
    ScriptedAlerts alerts;
    Add58SaleAnXuanHouseWidget form;
    // Finds the picker the form has just opened, ticks the options in the given order and
    // confirms. A title without a box fails by name.
    auto tickAndConfirm = [&form](const QStringList &titles) {
        AddTagWidget *picker = form.findChild<AddTagWidget *>();
        QVERIFY(picker);
        for (const QString &title : titles) {
            bool found = false;
            for (QCheckBox *box : picker->optionBoxes()) {
                if (box->text() == title) {
                    box->click();
                    found = true;
                }
            }
            QVERIFY2(found, qPrintable(title));
        }
        // The picker deletes itself some time after it is confirmed. Waiting for that keeps the
        // next findChild() from returning the old picker.
        QPointer<AddTagWidget> gone(picker);
        picker->findChild<QPushButton *>("surePushButton")->click();
        QTRY_VERIFY(gone.isNull());
    };
    form.findChild<QToolButton *>("pushButton_fushuxinxi")->click();
    tickAndConfirm({"露台", "飘窗"});
    // 露台 has code 5 and 飘窗 code 7, in the order they were ticked.
    QCOMPARE(form.requestFields().value("fushuxinxi"), QString("5|7"));

    // The tag picker opens once the portal's tags have arrived; before that the form shows a
    // warning in its place.
    QTRY_VERIFY_WITH_TIMEOUT(!form.portalTags().isEmpty(), 20000);
    const QVariantMap first = form.portalTags().at(0);
    const QVariantMap third = form.portalTags().at(2);
    form.findChild<QToolButton *>("pushButton_fangyuantag")->click();
    // Ticks the third tag before the first, so the expected text shows whether the order of
    // ticking or the order of the list is kept.
    tickAndConfirm({third.value("title").toString(), first.value("title").toString()});
    QCOMPARE(form.requestFields().value("fangyuantag"),
             QStringLiteral(R"([{"text":"%1","value":%2},{"text":"%3","value":%4}])")
                 .arg(third.value("title").toString()).arg(third.value("id").toInt())
                 .arg(first.value("title").toString()).arg(first.value("id").toInt()));

    form.findChild<QPushButton *>("pushButton_certificateRegisterTime_right")->click();
    auto *chooser = form.findChild<CustomDateChooseWidghet *>();
    QVERIFY(chooser);
    // Emitted in place of a click on a day. The button shows the day as text and the request below
    // turns it into milliseconds.
    emit chooser->resultDate("2024-05-06");
    QCOMPARE(form.findChild<QPushButton *>("pushButton_certificateRegisterTime")->text(), QString("2024-05-06"));
    // Worked out and not written as a constant, because local midnight is a different instant in
    // each time zone.
    QCOMPARE(form.requestFields().value("certificateRegisterTime"),
             QString::number(QDateTime(QDate(2024, 5, 6), QTime(0, 0)).toMSecsSinceEpoch()));
    // Clearing the date takes the key out of the request altogether.
    form.findChild<QPushButton *>("pushButton_certificateRegisterTime_delete")->click();
    QVERIFY(!form.requestFields().contains("certificateRegisterTime"));
}

// The estate the form needs is chosen from the keyboard too: Down marks the
// first row, Return chooses it and closes the search; Return on no row
// searches again.
void TestPushPortal::estateSearchChoosesByKeys()
{
    ScriptedAlerts alerts;
    Add58SaleAnXuanHouseWidget form;
    form.chooseXiaoQu();
    // The search closes itself when a row is chosen, so it is held by a pointer that becomes null
    // with it.
    QPointer<QWidget> search = form.estateSearch();
    QVERIFY(search);
    auto *edit = search->findChild<QLineEdit *>("lineEdit");
    edit->setText("阳光");
    QTRY_VERIFY(!static_cast<Choose58XiaoQuWidget *>(search.data())->estates().isEmpty());
    const QVariantMap first = static_cast<Choose58XiaoQuWidget *>(search.data())->estates().first();
    // Leaves the request caused by typing out of the count, so the one found below comes from the
    // Return key.
    fixture->server().clearLog();
    // No row is marked yet, so Return repeats the search and chooses nothing.
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/xiaoqusearch").size(), 1);
    // The rows have to be there again before Down can mark the first one.
    QTRY_VERIFY(!static_cast<Choose58XiaoQuWidget *>(search.data())->estates().isEmpty());
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(form.input().xiaoquCode, first.value("xiaoquId").toInt());
    // A button reads a single & as the mark of a shortcut, so the form doubles it; the expected
    // text does the same.
    QCOMPARE(form.findChild<QPushButton *>("pushButton_xiaoqu")->text(),
             first.value("name").toString().replace("&", "&&"));
    QTRY_VERIFY(search.isNull());
}

void TestPushPortal::modifyKeepsARecordsDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    QTest::newRow("as the chooser writes") << "2024-05-06" << QDate(2024, 5, 6);
    QTest::newRow("with slashes") << "2024/05/06" << QDate(2024, 5, 6);
    QTest::newRow("with a time") << "2024-05-06 00:00:00" << QDate(2024, 5, 6);
    QTest::newRow("one-digit month and day") << "2024-5-6" << QDate(2024, 5, 6);
    // A word and a day that does not exist both give an invalid QDate, which stands for "not sent"
    // in the test.
    QTest::newRow("no date") << "明天" << QDate();
    QTest::newRow("no such day") << "2024-02-30" << QDate();
}

// A date the portal record holds stays in a modify the user did not touch
// it in, whichever way the record writes the day.
void TestPushPortal::modifyKeepsARecordsDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);
    Detail d;
    d.id = idOf(17);
    // Both date fields get the same text, so a difference between their readings shows up in one
    // row.
    d.certificateRegisterTime = text;
    d.onSaleTime = text;
    Add58SaleAnXuanHouseWidget form;
    form.setDetailData(d);
    const QMap<QString, QString> f = form.requestFields();
    // value() gives an empty text for a missing key, so the rows without a date pass when the
    // field is left out.
    const QString expected = day.isValid() ? QString::number(QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch()) : QString();
    QCOMPARE(f.value("certificateRegisterTime"), expected);
    QCOMPARE(f.value("onSaleTime"), expected);
}

void TestPushPortal::tagListWithoutTagsKeepsTheRecordsTags_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QJsonValue>("data");
    // The rows differ in the reply's code and data: a refusal, no data, a single tag not wrapped
    // in a list, and a list whose entries are no objects.
    QTest::newRow("refused") << 500 << QJsonValue();
    QTest::newRow("nothing") << 200 << QJsonValue();
    QTest::newRow("an object") << 200 << QJsonValue(QJsonObject{{"text", "近地铁"}, {"value", 2}});
    QTest::newRow("words, not tags") << 200 << QJsonValue(QJsonArray{"近地铁", 3});
}

// The portal's tag list answered without a tag leaves the picker waiting
// ("房源标签获取中…") and the record's own tags as they were; nothing that
// is not a tag becomes an empty option.
void TestPushPortal::tagListWithoutTagsKeepsTheRecordsTags()
{
    QFETCH(int, code);
    QFETCH(QJsonValue, data);
    ScriptedAlerts alerts;
    // Has to be set before the form exists, because the form asks for the tags without being told
    // to.
    fixture->server().scriptOnce("anxuan/gethousetag", standin::Reply::envelope(code, data, "系统繁忙"));
    Detail d;
    d.id = idOf(17);
    d.fangyuantag = R"([{"text":"满五","value":5}])";
    Add58SaleAnXuanHouseWidget form;
    form.setDetailData(d);
    QVERIFY(testwaits::settle(&fixture->server()));
    // Asked a single time: a reply without tags does not set off another request.
    QCOMPARE(fixture->server().requestsTo("anxuan/gethousetag").size(), 1);
    QVERIFY(form.portalTags().isEmpty());
    const QList<QVariantMap> shown = form.findChild<ApplicationItemChooseView *>("fangyuantagWidget")->getItemList();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().value("title").toString(), QString("满五"));
    // Some of these replies may raise an alert of their own, so the box is looked for after those
    // shown so far.
    const int before = alerts.shown.size();
    form.addHouseTag();
    QCOMPARE(boxText(alerts.waitForBox(before)), QString("房源标签获取中，请稍后点击选择！"));
    // The warning takes the place of the picker; an open picker without options would be a
    // failure.
    QVERIFY(!form.findChild<AddTagWidget *>());
    // The record's own tag still goes out with the request, so saving without the portal's list
    // does not wipe it.
    QCOMPARE(form.requestFields().value("fangyuantag"), QString(R"([{"text":"满五","value":5}])"));
}

void TestPushPortal::modifyKeepsARecordsTags_data()
{
    const QJsonArray tags{QJsonObject{{"text", "近地铁"}, {"value", 2}}, QJsonObject{{"text", "满五"}, {"value", 5}}};
    QTest::addColumn<QJsonValue>("fangyuantag");
    // The same two tags once as text within the JSON and once as a real array. Both rows share one
    // expectation in the test.
    QTest::newRow("as JSON text") << QJsonValue(QString::fromUtf8(QJsonDocument(tags).toJson(QJsonDocument::Compact)));
    QTest::newRow("as the array") << QJsonValue(tags);
}

// A record's tags come back in a modify the user did not touch them in,
// whether the detail sends them as JSON text or as the array itself.
void TestPushPortal::modifyKeepsARecordsTags()
{
    QFETCH(QJsonValue, fangyuantag);
    const Detail d = AnXuan58HouseDetail_Model::fromJson(QJsonObject{{"id", 17}, {"fangyuantag", fangyuantag}});
    Add58SaleAnXuanHouseWidget form;
    form.setDetailData(d);
    QCOMPARE(form.findChild<ApplicationItemChooseView *>("fangyuantagWidget")->getItemList().size(), 2);
    // Both forms end as the same compact text, tags in the record's order and each value a number.
    QCOMPARE(form.requestFields().value("fangyuantag"), QString(R"([{"text":"近地铁","value":2},{"text":"满五","value":5}])"));
    // The parsed record holds the tags as text in both cases, which is what tagWords() reads.
    QCOMPARE(pushportal::tagWords(d.fangyuantag), QStringList({"近地铁", "满五"}));
}

// A value the form refuses is refused by the stand-in too when it is sent
// by hand, rather than stored on the portal.
void TestPushPortal::standinRefusesAGivenValueTheFormRefuses()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const int houseId = unpublishedSaleListing(*fixture);
    QVERIFY(houseId > 0);
    FormBody body = publicationBody(houseId);
    // The total of 30 floors is what the floor rows are measured against. It is left out when the
    // row sets that field itself, so the key is not in the body twice.
    if (key != "zonglouceng")
        body.add("zonglouceng", 30);
    body.add(key, value);
    const QJsonObject outcome = call(api::anxuan_companyhouseadd, body);
    // An empty message in the table means that the publication has to be accepted.
    QCOMPARE(outcome.value("ok").toBool(), message.isEmpty());
    // Any text starts with the empty one, so the accepted row passes here as well.
    QVERIFY2(outcome.value("message").toString().startsWith(message), qPrintable(outcome.value("message").toString()));
}

// The listing detail's 58安选 box follows the portal: ticked once the listing
// is published there, cleared once the portal's copy is deleted.
void TestPushPortal::portalPublicationTicksTheListingsBox()
{
    // Asks the server each time and keeps nothing, so every check below sees the state after the
    // step before it.
    auto ticked = [](int houseId) {
        const QJsonObject state = call(api::app_gethousebooktongbu, FormBody().add("id", houseId));
        return state.value("ok").toBool() && state.value("data").toObject().value("anxuan").toBool();
    };
    // Starts from a listing the demo company has on the portal, to show that the box is ticked for
    // old publications too.
    const int published = call(api::anxuan_companyhousedetail, FormBody().add("id", firstListing().value("id").toInt()))
                              .value("data").toObject().value("dmhouseid").toInt();
    QVERIFY(published > 0);
    QVERIFY(ticked(published));

    int houseId = 0;
    for (int id : fixture->company().listingIds()) {
        // A sale listing without the tick; ticked() asks the server, so a listing published
        // earlier is passed over.
        if (fixture->company().listing(id).value("types").toInt() == 0 && !ticked(id)) {
            houseId = id;
            break;
        }
    }
    QVERIFY(houseId > 0);
    QVERIFY(publish(houseId).value("ok").toBool());
    QVERIFY(ticked(houseId));
    // The other channels' switch keeps the portal's tick.
    QVERIFY(call(api::app_housebooktongbu, FormBody().add("id", houseId).add("type", 3)).value("ok").toBool());
    QVERIFY(ticked(houseId));

    // Before anything is withdrawn, the first row is shown to be the copy of this very listing.
    const QJsonObject added = firstListing();
    QCOMPARE(call(api::anxuan_companyhousedetail, FormBody().add("id", added.value("id").toInt()))
                 .value("data").toObject().value("dmhouseid").toInt(),
             houseId);
    QVERIFY(call(api::anxuan_companyhousedelete, FormBody().add("id", added.value("id").toInt())).value("ok").toBool());
    QVERIFY(!ticked(houseId));
}

// The form offers a listing of the house book once; sent again by hand the
// stand-in refuses it as the portal would, and the portal keeps one copy
// until that one is withdrawn.
void TestPushPortal::standinPublishesAListingOnce()
{
    const int houseId = unpublishedSaleListing(*fixture);
    QVERIFY(houseId > 0);
    // Counts the portal's copies by going through the details, since the link back to the house
    // book is read from there. It looks at the first 100 rows.
    auto copies = [houseId] {
        QList<int> ids;
        for (const QJsonValue &v : call(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 100))
                                       .value("data").toObject().value("data").toArray()) {
            const int id = v.toObject().value("id").toInt();
            if (call(api::anxuan_companyhousedetail, FormBody().add("id", id)).value("data").toObject()
                    .value("dmhouseid").toInt() == houseId)
                ids << id;
        }
        return ids;
    };
    QVERIFY(publish(houseId).value("ok").toBool());
    // The same body a second time. The refusal tells the user where to change or delete the copy,
    // so its whole text is compared.
    const QJsonObject again = publish(houseId);
    QVERIFY(!again.value("ok").toBool());
    QCOMPARE(again.value("message").toString(), QStringLiteral("该房源已发布到58安选，修改或删除请前往应用【房源推广】"));
    const QList<int> held = copies();
    QCOMPARE(held.size(), 1);
    // Withdrawn, it may be published anew.
    QVERIFY(call(api::anxuan_companyhousedelete, FormBody().add("id", held.first())).value("ok").toBool());
    // Deleting the copy frees the listing, and the count afterwards shows that the old copy did
    // not come back with the new one.
    QVERIFY(publish(houseId).value("ok").toBool());
    QCOMPARE(copies().size(), 1);
}

// A dealt listing offers no edit: the stand-in, like the portal, keeps it as
// it was dealt when a modification is sent by hand.
void TestPushPortal::standinKeepsADealtListingAsDealt()
{
    const QJsonObject open = openListing();
    const int id = open.value("id").toInt();
    QVERIFY(id > 0);
    // The deal needs a staff member; any of the company's own will do, so the fixture's agent is
    // taken.
    const int sid = fixture->agent().value("id").toInt();
    QVERIFY(sid > 0);
    QVERIFY(call(api::anxuan_housechengjiao, FormBody().add("id", id).add("sid", sid).add("chengjiaoprice", "855000")
                                                 .add("chengjiaotime", "2026-01-02"))
                .value("ok").toBool());
    const QString pic = kThreeInteriorPhotos;
    // Every field here passes the rules (a title of 12 characters, a price, three interior
    // photos), so the refusal can come from the deal alone.
    const QJsonObject outcome = call(api::anxuan_companyhousemodify, FormBody()
                                                                          .add("id", id)
                                                                          .add("xiaoquId", 5801)
                                                                          .add("title", "成交后改过的标题一二三四")
                                                                          .add("jiage", "1000000")
                                                                          .add("shi", 3)
                                                                          .add("mianji", "89.50")
                                                                          .add("pic", pic));
    QVERIFY(!outcome.value("ok").toBool());
    QCOMPARE(outcome.value("message").toString(), QString("该房源已成交，无法修改"));
    const QJsonObject after = call(api::anxuan_companyhousedetail, FormBody().add("id", id)).value("data").toObject();
    // The title read again shows that the refusal came before anything was stored.
    QCOMPARE(after.value("title").toString(), open.value("title").toString());
    QVERIFY(after.value("chengjiao").toBool());
}

void TestPushPortal::appPageMakesListsOnFirstShow()
{
    fixture->server().clearLog();
    PushHouseStackWidget page;
    QVERIFY(page.companyList());
    // The agent's own list is made when its page is first shown, so at the start a single list has
    // asked the server.
    QVERIFY(!page.ownList());
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/companyhouseposts").size(), 1);
    // Refreshes the list on show. The own list does not exist yet and must not be asked for.
    page.refresh();
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/companyhouseposts").size(), 2);
    QCOMPARE(fixture->server().requestsTo("anxuan/brokerhouseposts").size(), 0);
    // Shows the own list, leaves it and comes back. The second visit must not load it again.
    page.setCurrentPage(2);
    page.setCurrentPage(1);
    page.setCurrentPage(2);
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/brokerhouseposts").size(), 1);
    // The wait above ends with the first request. Letting the server come to rest gives a second
    // one time to show itself before the count is read again.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo("anxuan/brokerhouseposts").size(), 1);
    // The tab of the page on show has the blue text or ground in its style; the other one must
    // not.
    QVERIFY(page.findChild<QPushButton *>("pushButton_2")->styleSheet().contains("rgb(12, 145, 235)"));
    QVERIFY(!page.findChild<QPushButton *>("pushButton_1")->styleSheet().contains("rgb(12, 145, 235)"));
    QVERIFY(!page.findChild<QPushButton *>("setPushButton")->isHidden());
    isManager = false;
    // The page looks at isManager while it is built, so a second page is needed to see it as an
    // agent.
    PushHouseStackWidget agentPage;
    QVERIFY(agentPage.findChild<QPushButton *>("setPushButton")->isHidden());
}

void TestPushPortal::listPagesAndAnswersItsLanTexts()
{
    ScriptedAlerts alerts;
    const int total = call(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 20))
                          .value("data").toObject().value("total").toInt();
    QVERIFY(total >= 1);
    AnXuan58HouseListWidget company(0);
    AnXuan58HouseListWidget own(1);
    // Rounded up, so the rest does not make a fourth page: 41 listings give pages of 14, 14 and
    // 13.
    company.pager()->setPageSize(qMax(1, (total + 2) / 3));   // three pages
    company.refreshData();
    QTRY_COMPARE(company.pager()->totalCount(), total);
    QCOMPARE(company.pager()->pageCount(), 3);
    QCOMPARE(company.listWidget()->items().size(), company.rows().size());
    // Each step goes from the page on show, which moves with its reply.
    company.pager()->nextPage();
    QTRY_COMPARE(company.pager()->pageIndex(), 2);
    company.pager()->nextPage();
    QTRY_VERIFY(askedWith(fixture->server(), "anxuan/companyhouseposts", "pageindex", "3"));
    QTRY_COMPARE(company.pager()->pageIndex(), 3);
    // On the last page the step stays where it is and says so.
    company.pager()->nextPage();
    QVERIFY(boxText(alerts.waitForBox()).contains("亲，当前已是最后一页无法再翻到下一页了！"));

    // The bus: each list reloads on its own texts and "refresh_all", at its page.
    QTRY_VERIFY(own.rows().size() >= 0 && fixture->server().requestsTo("anxuan/brokerhouseposts").size() == 1);
    fixture->server().clearLog();
    // Sends on the same channel the lists listen to, as another window of the program would.
    auto *sender = new LocalSocketServerObject(PortalHouseMsg, this);
    sender->sendMessage(QStringLiteral("refresh_my_house"));
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/brokerhouseposts").size(), 1);
    QCOMPARE(fixture->server().requestsTo("anxuan/companyhouseposts").size(), 0);
    sender->sendMessage(QStringLiteral("refresh_company_house"));
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/companyhouseposts").size(), 1);
    // The reload keeps the page on show, the third, and does not fall back to the first.
    QCOMPARE(fixture->server().requestsTo("anxuan/companyhouseposts").first().field("pageindex"), QString("3"));
    // Reaches both lists, so each count goes up by one.
    sender->sendMessage(QStringLiteral("refresh_all"));
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/companyhouseposts").size(), 2);
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/brokerhouseposts").size(), 2);
    // The texts are compared with their case, so this one reloads nothing. The server has to come
    // to rest before the unchanged count means anything.
    sender->sendMessage(QStringLiteral("REFRESH_ALL"));
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo("anxuan/companyhouseposts").size(), 2);
    // Its parent is the test object, which outlives this test, so it is deleted here.
    delete sender;
}

void TestPushPortal::managerDeletesAndTellsTheOtherLists()
{
    ScriptedAlerts alerts;
    fixture->setUser(fixture->demoPhone(), true, {});
    AnXuan58HouseListWidget list(0);
    QTRY_VERIFY(!list.rows().isEmpty());
    // The id is copied before the delete, since the reload replaces the rows.
    const RecordId id = list.rows().first().id;
    QStringList heard;
    LocalSocketServerObject listener(PortalHouseMsg);
    // Connected before the listener starts to receive, so no text is missed.
    connect(&listener, &LocalSocketServerObject::reviceMsg, this, [&heard](const QVariant &v) { heard << v.toString(); });
    listener.startBind();
    list.deleteHouseId(id);
    AlertWidget *box = alerts.waitForBox();
    QCOMPARE(boxText(box), QString("您确定要删除该房源吗？"));
    // Emitted in place of a press on the confirm button; until then no delete request goes out.
    emit box->sureClick();
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/companyhousedelete").size(), 1);
    QCOMPARE(fixture->server().requestsTo("anxuan/companyhousedelete").first().field("id"), id.toString());
    QTRY_VERIFY(heard.contains("refresh_all"));
    // After the delete the list loads again, and the removed record is no longer its first row.
    QTRY_VERIFY(list.rows().isEmpty() || list.rows().first().id != id);
}

// Listings whose ids pass an int open and are deleted by their own ids:
// read as an int every id was 0, a tile opened none and a delete named none.
void TestPushPortal::listOpensAndDeletesByTheWholeId()
{
    ScriptedAlerts alerts;
    fixture->setUser(fixture->demoPhone(), true, {});
    // Takes real rows, so that every other field keeps its proper shape; just the ids are replaced
    // below.
    const QJsonArray stored = call(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 20))
                                  .value("data").toObject().value("data").toArray();
    QVERIFY(stored.size() >= 2);
    QJsonArray rows;
    for (int i = 0; i < 2; ++i) {
        QJsonObject row = stored.at(i).toObject();
        // The two ids are 3000000001 and 3000000002, both past an int. They differ by one, so a
        // mix-up of the rows would show as well.
        row.insert("id", qint64(3000000001) + i);
        rows.append(row);
    }
    auto &server = fixture->server();
    // The list gets these rows on each load, while the detail and the delete go to the server's
    // own paths. What is checked there is the id that was sent.
    server.script("anxuan/companyhouseposts", standin::Reply::envelope(200, QJsonObject{{"total", 2}, {"data", rows}}));
    AnXuan58HouseListWidget list(0);
    QTRY_COMPARE(list.rows().size(), 2);
    const RecordId second = list.rows().at(1).id;
    QCOMPARE(second, idOf(3000000002));
    list.openDetail(second);
    QTRY_VERIFY(!server.requestsTo("anxuan/companyhousedetail").isEmpty());
    QCOMPARE(server.requestsTo("anxuan/companyhousedetail").first().field("id"), QString("3000000002"));
    list.deleteHouseId(second);
    // Found by its words and not by its place, since opening the detail may have raised a box of
    // its own.
    AlertWidget *box = alerts.boxWith(QStringLiteral("您确定要删除该房源吗？"));
    QVERIFY(box);
    emit box->sureClick();
    QTRY_COMPARE(server.requestsTo("anxuan/companyhousedelete").size(), 1);
    QCOMPARE(server.requestsTo("anxuan/companyhousedelete").first().field("id"), QString("3000000002"));
}

void TestPushPortal::tileMenuOnlyForManagers()
{
    for (bool manager : {false, true}) {
        fixture->setUser(fixture->demoPhone(), manager, {});
        // Made after setUser(), so that it is built with the rights of the user it is tested for.
        AnXuan58HouseListItemView tile;
        int clicks = 0;
        connect(&tile, &AnXuan58HouseListItemView::clickItem, this, [&clicks] { ++clicks; });
        tile.show();
        // The menu runs its own loop: a manager's press returns once it is closed.
        bool menuShown = false;
        // A shown menu holds mousePress() in its own loop, so the test cannot close it in the next
        // line. The timer fires within that loop, notes the menu and closes it.
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (tile.menu()->isVisible()) {
                menuShown = true;
                tile.menu()->close();
            }
        });
        watch.start();
        QTest::mousePress(&tile, Qt::RightButton);
        // The menu pops up within the press, or never.
        if (manager)
            QTRY_VERIFY(menuShown);
        else
            QVERIFY(testwaits::holds([&] { return !menuShown && !tile.menu()->isVisible(); }));
        watch.stop();
        QCOMPARE(menuShown, manager);
        // An agent's menu has no action at all, which is why it does not appear.
        QCOMPARE(tile.menu()->actions().size(), manager ? 1 : 0);
        // The right button opens the menu and does not count as opening the listing.
        QCOMPARE(clicks, 0);
        QTest::mousePress(&tile, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        // The label shows rich text, so markup in a price has to be escaped or it would change the
        // tile.
        tile.setPrice("<b>99</b>万");
        QVERIFY(tile.findChild<QLabel *>("priceLabel")->text().contains("&lt;b&gt;99&lt;/b&gt;万"));
    }
}

void TestPushPortal::detailShowsRightsAndClaimsByNumber()
{
    ScriptedAlerts alerts;
    // An unclaimed listing, which the agent then claims.
    const QJsonObject target = openListing();
    QVERIFY(!target.isEmpty());
    {
        fixture->setUser(fixture->demoPhone(), true, {});
        AnXuan58HouseDetailWidget detail(0);
        // A page made with 0 loads by id. The list names the listings to leaf through, and the
        // first argument is the place to start at.
        detail.loadHouseIds(0, {QString::number(target.value("id").toInt())});
        QTRY_COMPARE(detail.detail().id, idOf(target.value("id").toInt()));
        QVERIFY(!detail.findChild<QPushButton *>("pushButton_chenjiao")->isHidden());
        QVERIFY(!detail.findChild<QPushButton *>("pushButton_edit")->isHidden());
        // The list has one entry, so the next step is already past its end.
        detail.nextPage();
        QVERIFY(boxText(alerts.waitForBox()).contains("当前页已经是最后一条！"));
    }
    fixture->setUser(fixture->demoPhone(), false, {});
    AnXuan58HouseDetailWidget detail(1);
    // Makes the first detail request in the log below the one of this page.
    fixture->server().clearLog();
    // A page made with 1 loads by the listing's number, which goes out as "bianhao".
    detail.loadHouseIds(0, {target.value("bianhao").toString()});
    QTRY_COMPARE(detail.detail().id, idOf(target.value("id").toInt()));
    QCOMPARE(fixture->server().requestsTo("anxuan/companyhousedetail").first().field("bianhao"),
             target.value("bianhao").toString());
    QVERIFY(detail.findChild<QPushButton *>("pushButton_chenjiao")->isHidden());
    QVERIFY(detail.findChild<QPushButton *>("pushButton_edit")->isHidden());
    QCOMPARE(detail.findChild<QPushButton *>("pushButton_renLing")->text(), QString("认领"));
    QStringList heard;
    // Listens as the agent's own list would: a claim has to reach it over the bus.
    LocalSocketServerObject listener(PortalHouseMsg);
    connect(&listener, &LocalSocketServerObject::reviceMsg, this, [&heard](const QVariant &v) { heard << v.toString(); });
    listener.startBind();
    detail.renLingClick();
    // Boxes are counted from when alerts was made. Number 0 was the one about the last page, so
    // the claim's question is number 1.
    AlertWidget *ask = alerts.waitForBox(1);
    QCOMPARE(boxText(ask), QString("您确定要认领该房源吗？"));
    emit ask->sureClick();
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/brokergethouse").size(), 1);
    // The claim sends the listing's number under the key "bianbao", the same spelling the server
    // reads.
    QCOMPARE(fixture->server().requestsTo("anxuan/brokergethouse").first().field("bianbao"),
             target.value("bianhao").toString());
    QTRY_VERIFY(heard.contains("refresh_my_house"));
    // The button changes its words and is switched off, so the same listing is not claimed a
    // second time from here.
    QTRY_COMPARE(detail.findChild<QPushButton *>("pushButton_renLing")->text(), QString("已认领"));
    QVERIFY(!detail.findChild<QPushButton *>("pushButton_renLing")->isEnabled());
    // A link that is no web page is not opened.
    detail.urlClick("file:///etc/passwd");
    // The fourth box since the test began, after the last page, the claim's question and what
    // followed the claim.
    QVERIFY(alerts.waitForBox(3));
}

void TestPushPortal::detailTitleWrapsInTheRowsWidth_data()
{
    QTest::addColumn<bool>("manager");
    QTest::newRow("agent: 认领 beside it") << false;
    QTest::newRow("manager: 成交 and 编辑 too") << true;
}

// A title of the form's length (30 characters) shows whole in the detail's
// pop-up: it takes the width the buttons beside it leave and wraps to two
// lines there. It took a share of the row as wide as each button's and one
// line, and showed seven characters and "…".
void TestPushPortal::detailTitleWrapsInTheRowsWidth()
{
    QFETCH(bool, manager);
    const QJsonObject target = openListing();
    QVERIFY(!target.isEmpty());
    // Starts from the server's true record and changes the title alone, so the rest of the page is
    // laid out as usual.
    QJsonObject record = call(api::anxuan_companyhousedetail, FormBody().add("id", target.value("id").toInt()))
                             .value("data").toObject();
    const QString longest = QStringLiteral("滨湖世纪城三室两厅南北通透业主诚心出售随时看房满五唯一近地铁");
    // Guards the test's own text: a shorter title might fit in one line and prove nothing.
    QCOMPARE(fieldrules::characterCount(longest), 30);
    record.insert("title", longest);
    fixture->server().script("anxuan/companyhousedetail", standin::Reply::envelope(200, record));
    fixture->setUser(fixture->demoPhone(), manager, {});
    QWidget host;
    host.resize(1600, 1000);
    host.show();
    auto *detail = new AnXuan58HouseDetailWidget(0, &host);
    // The size of the pop-up decides how much room the row has, so the page is tested inside it
    // and not alone.
    pushportal::openPopup(&host, 862, 697, QStringLiteral("房源详情"), detail);
    detail->loadHouseIds(0, {QString::number(target.value("id").toInt())});
    QTRY_COMPARE(detail->detail().title, longest);
    // A layout is worked out again through a posted event. Sending it now gives the title its
    // final size before it is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto *title = detail->findChild<OmitLabel *>("label_title");
    QVERIFY(title);
    // With a manager the two further buttons are on show and leave the title less width, which is
    // the harder case.
    QCOMPARE(detail->findChild<QPushButton *>("pushButton_edit")->isVisible(), manager);
    QCOMPARE(title->text(), longest);
    // Room for two lines of the title's font, which a title kept to one line would not have.
    QVERIFY2(title->contentsRect().height() >= 2 * title->fontMetrics().height(),
             qPrintable(QString::number(title->contentsRect().height())));
}

void TestPushPortal::photoTilesKeepProportions_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("detail's photo tab") << "detail";
    QTest::newRow("form's photo strip") << "form";
    QTest::newRow("photo picker's tile") << "picker";
}

void TestPushPortal::photoTilesKeepProportions()
{
    QFETCH(QString, place);
    QTemporaryDir dir;
    // The picture is a local file and its path serves as the address. The directory has to live
    // until the tile has drawn it.
    const QString path = savePortraitPicture(dir);
    QVERIFY(!path.isEmpty());
    std::unique_ptr<QWidget> page;
    if (place == "detail") {
        auto *detail = new AnXuan58HouseDetailWidget(0);
        page.reset(detail);
        // The tab with the photos; a tile on a hidden page would have no size to check.
        detail->setCurrentPage(2);
        AnXuan58HouseDetail_Model::PhotosItem photo;
        photo.url = path;
        photo.category = 1;
        // Hands the photo over directly, so no listing has to be loaded.
        detail->loadPhoto({photo});
    } else if (place == "picker") {
        // Made for no listing; the photo comes in below in the shape of a server's reply, grouped
        // by kind.
        auto *chooser = new Choose58PhotosFromHouseBookWidget(RecordId());
        page.reset(chooser);
        const QJsonObject photo{{"title", "卧室"}, {"photo", path}};
        chooser->dealHousePhotosData(QJsonObject{{"data", QJsonArray{QJsonObject{{"type", 1}, {"content", QJsonArray{photo}}}}}});
    } else {
        auto *form = new Add58SaleAnXuanHouseWidget;
        page.reset(form);
        form->setPhotos(1, {{true, true, QString(), path}});
    }
    page->resize(850, 750);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    ImageShowLabel *tile = nullptr;
    // The assignment is part of the condition: the tile is looked up again on each try until it
    // exists, is visible and has a real width.
    QTRY_VERIFY((tile = page->findChild<ImageShowLabel *>()) && tile->isVisible() && tile->width() > 40);
    // The portrait picture stands whole in the middle of its tile.
    QTRY_VERIFY(showsPortraitWhole(tile));
}

void TestPushPortal::formBoxesKeepTheirPartsApart_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("户室号") << "widget_loudong_danyuan";
    QTest::newRow("户型") << "widget_room_hall_wei";
    QTest::newRow("房产证登记时间") << "widget_certificateRegisterTime";
}

void TestPushPortal::formBoxesKeepTheirPartsApart()
{
    QFETCH(QString, box);
    Add58SaleAnXuanHouseWidget form;
    // The pop-up's width: its scroll area leaves the rows 750 less margins.
    form.resize(750, 705);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget *frame = form.findChild<QWidget *>(box);
    QVERIFY(frame);
    QTRY_VERIFY(frame->width() > 100);
    // Each part starts where the one before it ends: none covers another
    // (a unit box's arrow under the next number, say).
    QLayout *parts = frame->layout();
    QVERIFY(parts && parts->count() > 1);
    // Starts at -1 so that the first part may begin at 0.
    int right = -1;
    for (int i = 0; i < parts->count(); ++i) {
        QWidget *part = parts->itemAt(i)->widget();
        // Spacers have no widget and hidden parts take no room, so both are passed over.
        if (!part || !part->isVisible())
            continue;
        // QRect::right() is the last column inside the part. A part of width 50 at 0 ends at 49,
        // and the next one may start at 50.
        QVERIFY2(part->geometry().left() > right, qPrintable(part->objectName()));
        right = part->geometry().right();
    }
    // The last part has to end inside the frame, or its edge would be cut off.
    QVERIFY(right < frame->width());
}

void TestPushPortal::dealRecordSendsWholeYuan()
{
    ScriptedAlerts alerts;
    const int id = openListing().value("id").toInt();
    AnxuanChengJiaoAddWidget dialog(idOf(id));
    int succeeded = 0;
    connect(&dialog, &AnxuanChengJiaoAddWidget::submitSuccess, this, [&succeeded] { ++succeeded; });
    // Nothing is filled in yet. The dialog asks one thing at a time: the staff member first, then
    // the price, then the date.
    dialog.submitClick();
    QCOMPARE(boxText(alerts.waitForBox(0)), QString("请选择成交员工"));
    // A picker closed without a choice hands back an empty list, which must not count as a staff
    // member.
    dialog.takeAgent({});
    QVERIFY(!dialog.dealStaffId().isValid());
    dialog.takeAgent({QVariantMap{{"id", fixture->agent().value("id")}, {"name", "张 & 三"}}});
    // The & is doubled for the button's text, where a single one would mark a shortcut.
    QCOMPARE(dialog.findChild<QPushButton *>("pushButton_chengjiao_people")->text(), QString("张 && 三"));
    // Zero, a negative, letters and nothing all get the same request for a price.
    for (const char *bad : {"0", "-3", "abc", ""}) {
        dialog.findChild<QLineEdit *>("lineEdit_price")->setText(bad);
        // Remembers how many boxes there were, so that the next one is read and not the one of the
        // round before.
        const int before = alerts.shown.size();
        dialog.submitClick();
        QCOMPARE(boxText(alerts.waitForBox(before)), QString("请填写最终成交价格"));
    }
    // 85.5万 is 855000 yuan, the amount expected in the request below.
    dialog.findChild<QLineEdit *>("lineEdit_price")->setText("85.5");
    const int before = alerts.shown.size();
    dialog.submitClick();
    QCOMPARE(boxText(alerts.waitForBox(before)), QString("请填写成交日期"));
    // Writes the date on the button, which is where the dialog reads it from when it submits.
    dialog.findChild<QPushButton *>("pushButton_chengjiao_date")->setText("2026-03-04");
    dialog.submitClick();
    QTRY_COMPARE(succeeded, 1);
    const standin::Request r = fixture->server().requestsTo("anxuan/housechengjiao").first();
    QCOMPARE(field(r, "chengjiaoprice"), QString("855000"));
    QCOMPARE(field(r, "chengjiaotime"), QString("2026-03-04"));
    QCOMPARE(field(r, "id"), QString::number(id));
}

void TestPushPortal::formPrefillsFromTheHouseBook()
{
    ScriptedAlerts alerts;
    struct Case
    {
        // The first row of names is what the house book says, the second what the form has to show
        // for it.
        const char *housetype, *renovation, *property, *unitNo;
        const char *type, *decoration, *years, *onlyHome, *unit;
    };
    // A listing without a unit (-1, or 0 from older forms) leaves the unit
    // for the agent to fill in.
    const Case cases[] = {
        {"住宅", "精装", "满五唯一", "2", "普通住宅", "精装修", "满五", "是", "2"},
        {"别墅", "毛坯", "满二年", "-1", "别墅", "毛坯", "满二", "请选择", ""},
        {"四合院", "豪装", "满五", "0", "四合院", "高端装修", "满五", "请选择", ""},
        {"厂房", "未知", "未满二年", "12", "请选择", "请选择", "不满二年", "请选择", "12"},
    };
    for (const Case &c : cases) {
        HouseMessage_DataSqlTable::HouseMessageData house;
        // An id as a stored record has it; nothing is looked up under it here.
        house.id = RecordId::stored(345);
        house.name = "阳光 & 花园";
        house.housetype = c.housetype;
        house.renovation = c.renovation;
        house.property = c.property;
        house.unitNo = c.unitNo;
        house.builtuparea = 89.5;
        house.price = 12345.67;
        house.room = 3;
        Add58SaleAnXuanHouseWidget form;
        form.setHouseData(house);
        // The house book's words are mapped to the portal's: 精装 becomes 精装修 and 豪装 becomes 高端装修. A
        // word without a counterpart, such as 厂房, leaves the box at 请选择.
        QCOMPARE(form.findChild<QComboBox *>("comboBox_fangwuleixing")->currentText(), QString(c.type));
        QCOMPARE(form.findChild<QComboBox *>("comboBox_zhuangxiuqingkuang")->currentText(), QString(c.decoration));
        // One word of the house book can fill two boxes: 满五唯一 gives 满五 here and 是 in the box
        // below.
        QCOMPARE(form.findChild<QComboBox *>("comboBox_fangbennianxian")->currentText(), QString(c.years));
        QCOMPARE(form.findChild<QComboBox *>("comboBox_weiyizhufang")->currentText(), QString(c.onlyHome));
        QCOMPARE(form.findChild<QLineEdit *>("lineEdit_danyuan")->text(), QString(c.unit));
        // The area is written with two decimals, as it is sent.
        QCOMPARE(form.findChild<QLineEdit *>("lineEdit_mianji")->text(), QString("89.50"));
        QCOMPARE(form.findChild<QLineEdit *>("lineEdit_jiage")->text(), QString("12345.67"));
        // The button doubles the &, while the search's line edit further down shows the name as it
        // is.
        QCOMPARE(form.findChild<QPushButton *>("pushButton_xiaoqu")->text(), QString("阳光 && 花园"));
        // The estate search opens at once on the house book's estate name.
        QVERIFY(form.estateSearch());
        QCOMPARE(form.estateSearch()->findChild<QLineEdit *>("lineEdit")->text(), QString("阳光 & 花园"));
        // Opened but not edited, so no rule is held against the user yet.
        QVERIFY(form.findChild<QLabel *>("label_tip")->isHidden());
    }
}

void TestPushPortal::estateSearchWaitsForThePause()
{
    fixture->server().clearLog();
    Choose58XiaoQuWidget search;
    auto *edit = search.findChild<QLineEdit *>("lineEdit");
    // Each text replaces the one before it and restarts the pause, so 阳 and 阳光 are never searched
    // for.
    for (const char *typed : {"阳", "阳光", "阳光新"}) {
        edit->setText(typed);
        // Typing within the box's pause before it asks: only the last text goes.
        QTest::qWait(100);
    }
    // Still within the box's pause after the last key: nothing asked yet.
    QTest::qWait(200);
    // 300 ms after the last change nothing has been sent. A shorter pause in the widget would fail
    // here.
    QCOMPARE(fixture->server().requestsTo("anxuan/xiaoqusearch").size(), 0);
    QTRY_COMPARE(fixture->server().requestsTo("anxuan/xiaoqusearch").size(), 1);
    QCOMPARE(fixture->server().requestsTo("anxuan/xiaoqusearch").first().field("key"), QString("阳光新"));
    QTRY_COMPARE(search.estates().size(), 1);
    QVariantMap chosen;
    connect(&search, &Choose58XiaoQuWidget::chooseItem, this, [&chosen](const QVariantMap &m) { chosen = m; });
    auto *rows = search.findChild<ScrollListWidget *>("resultListWidget");
    // The press on a row hands its estate on through chooseItem.
    QTest::mousePress(rows->items().first(), Qt::LeftButton);
    QCOMPARE(chosen.value("xiaoquId").toString(), QString("5802"));
    edit->clear();
    // Past the box's pause: a cleared box asks for nothing.
    QTest::qWait(700);
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo("anxuan/xiaoqusearch").size(), 1);
    // Clearing the box leaves the last results in place; it neither asks nor empties the list.
    QCOMPARE(search.estates().size(), 1);
}

void TestPushPortal::photoPickerLeavesOutOtherKinds()
{
    const RecordId houseId = RecordId::of(call(api::anxuan_companyhousedetail, FormBody().add("id", firstListing().value("id").toInt()))
                                              .value("data").toObject().value("dmhouseid"));
    // Collects the listing's photos over all its groups, without those that have no address, to
    // know what the picker should offer.
    QJsonArray all;
    for (const QJsonValue &group : call(api::fd_photonavigation, FormBody().add("itemid", houseId))
                                       .value("data").toObject().value("data").toArray())
        for (const QJsonValue &item : group.toObject().value("content").toArray())
            if (!item.toObject().value("photo").toString().isEmpty())
                all.append(item);
    // Three are needed: one taken by another kind, one chosen earlier and one more to offer.
    QVERIFY(all.size() >= 3);
    const QString taken = all.at(0).toObject().value("photo").toString();
    const QString earlier = all.at(1).toObject().value("photo").toString();
    Choose58PhotosFromHouseBookWidget picker(houseId);
    // The first list is what this kind had, with its cover flag; the second holds addresses other
    // kinds use already.
    picker.setChooseData({{true, true, QString(), earlier}}, {taken});
    QTRY_COMPARE(picker.offered().size(), all.size() - 1);
    for (const auto &p : picker.offered())
        QVERIFY(p.url != taken);
    QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> back;
    connect(&picker, &Choose58PhotosFromHouseBookWidget::backChoosePhotos, this,
            [&back](const QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> &l) { back = l; });
    picker.findChild<QPushButton *>("pushButton_sure")->click();
    // Confirmed without a touch, the picker gives back just the photo chosen earlier, still as
    // cover, and not everything it offers.
    QCOMPARE(back.size(), 1);
    QVERIFY(back.first().isCover);
    // The listing's first photo is left out as taken, so offer 0 is the second one, the photo
    // chosen earlier.
    picker.toggle(0);   // unticking clears the cover; ticking again does not bring it back
    picker.toggle(0);
    picker.findChild<QPushButton *>("pushButton_sure")->click();
    QCOMPARE(back.size(), 1);
    QVERIFY(!back.first().isCover);
}

// Each photo of the picker is a stop of Tab, framed, ticked and unticked by
// Space as by a click; 确定 comes after them all and takes the ticked ones.
void TestPushPortal::photoPickerTicksByKeys()
{
    const RecordId houseId = RecordId::of(call(api::anxuan_companyhousedetail, FormBody().add("id", firstListing().value("id").toInt()))
                                              .value("data").toObject().value("dmhouseid"));
    QWidget host;
    host.resize(1000, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *picker = new Choose58PhotosFromHouseBookWidget(houseId);
    QWidget *popup = keyboard::framed(&host, picker, QStringLiteral("选择室内图"), QSize(662, 612));
    QTRY_VERIFY(picker->offered().size() >= 3);
    // Lets the pictures finish loading before the stops are read.
    QVERIFY(testwaits::settle(&fixture->server()));
    QTRY_VERIFY(popup->isActiveWindow());
    const QList<HouseDescribeChoosePhotoView *> tiles = picker->findChildren<HouseDescribeChoosePhotoView *>();
    // One tile for each offer, in the same order, which the indexes below rely on.
    QCOMPARE(tiles.size(), picker->offered().size());
    // Read from the first picture on (the pop-up opens in the first title).
    QList<QWidget *> chain = keyboard::tabChainOf(popup);
    // The stop of Tab is the picture label inside the tile, not the tile itself.
    const int first = chain.indexOf(static_cast<NetPhotoLoadWidget *>(tiles.first()->photoWidget())->imageLabel());
    QVERIFY(first >= 0);
    // Turns the circle so that it begins at the first picture: a chain of title, a, b, 确定 becomes
    // a, b, 确定, title. The comparison of places below needs this.
    chain = chain.mid(first) + chain.mid(0, first);
    auto *sure = picker->findChild<QPushButton *>("pushButton_sure");
    for (HouseDescribeChoosePhotoView *tile : tiles) {
        QWidget *picture = static_cast<NetPhotoLoadWidget *>(tile->photoWidget())->imageLabel();
        QVERIFY2(chain.contains(picture) && chain.indexOf(picture) < chain.indexOf(sure), qPrintable(tile->title()));
    }
    // Every stop has to show that it holds the keyboard.
    KEYBOARD_VERIFY(keyboard::unmarkedStops(popup));
    // The third is ticked, unticked and ticked again.
    const QList<int> pressed{0, 1, 2, 2, 2};
    for (int i = 0; i < pressed.size(); ++i) {
        HouseDescribeChoosePhotoView *tile = tiles.at(pressed.at(i));
        QWidget *picture = static_cast<NetPhotoLoadWidget *>(tile->photoWidget())->imageLabel();
        picture->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picture, Qt::Key_Space);
        // Only the press with i equal to 3, the second one on the third tile, leaves its tile
        // unticked. At the end all three are ticked.
        QCOMPARE(tile->isChosen(), i != 3);
    }
    QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> back;
    connect(picker, &Choose58PhotosFromHouseBookWidget::backChoosePhotos, this,
            [&back](const QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> &l) { back = l; });
    // The confirm button is worked by Space too, so the whole choice is made without the mouse.
    sure->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sure, Qt::Key_Space);
    QCOMPARE(back.size(), 3);
}

void TestPushPortal::photoPickerConfirmedBeforeItsOfferKeepsThePhotos()
{
    const RecordId houseId = RecordId::of(call(api::anxuan_companyhousedetail, FormBody().add("id", firstListing().value("id").toInt()))
                                              .value("data").toObject().value("dmhouseid"));
    const QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> earlier{
        {true, true, QString(), "https://files.example/a.jpg"}, {false, true, QString(), "https://files.example/b.jpg"}};
    Choose58PhotosFromHouseBookWidget picker(houseId);
    picker.setChooseData(earlier, {});
    // Starts with one false entry, so a signal that does not come is told apart from an answer:
    // the size would stay 1.
    QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> back{{false, false, "x", "x"}};
    connect(&picker, &Choose58PhotosFromHouseBookWidget::backChoosePhotos, this,
            [&back](const QList<Choose58PhotosFromHouseBookWidget::ChoosePhotoModel> &l) { back = l; });
    // Confirmed while the listing's pictures are still on their way (or
    // failed to come): the kind keeps the photos it had, cover included.
    picker.findChild<QPushButton *>("pushButton_sure")->click();
    // Confirming right after opening is no deselection. An empty answer here would take away the
    // photos the form already had.
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(0).url, earlier.at(0).url);
    QVERIFY(back.at(0).isCover);
    QCOMPARE(back.at(1).url, earlier.at(1).url);
}

void TestPushPortal::publishSendsExactPriceAndWholeTitle()
{
    ScriptedAlerts alerts;
    // A listing the portal does not hold yet: one it holds is not published again.
    const int houseId = unpublishedSaleListing(*fixture);
    QVERIFY(houseId > 0);
    HouseMessage_DataSqlTable::HouseMessageData house;
    house.id = RecordId::stored(houseId);
    house.name = "阳光花园";
    house.buildingNo = "3";
    house.unitNo = "2";
    house.roomNo = "1201";
    house.room = 3;
    house.hall = 2;
    house.huxingwei = 1;
    house.housetype = "住宅";
    house.renovation = "精装";
    house.toward = "南北";
    house.floors = 12;
    house.allfloors = 30;
    house.builtuparea = 89.5;
    house.price = 12345.67;
    // Holds the characters that have a meaning in a form body and has to arrive unchanged.
    house.title = "阳光花园 & = + % 三室 南北通透";
    // The same tag twice, once with a blank after it. Both match one portal tag, so a single one
    // is expected below.
    house.tags = QStringList{"近地铁", "近地铁 "};
    Add58SaleAnXuanHouseWidget form;
    form.setHouseData(house);
    // The words can be matched to portal tags, and so get their ids, once the portal's list is
    // there.
    QTRY_VERIFY(!form.portalTags().isEmpty());
    QTRY_COMPARE(form.findChild<ApplicationItemChooseView *>("fangyuantagWidget")->getItemList().size(), 1);
    // The house data filled in above has no year of building, so it is typed here and the form can
    // pass.
    form.findChild<QLineEdit *>("lineEdit_jianzhuniandai")->setText("2010");
    // The estate is missing, and its warning comes first.
    form.submitClick();
    QCOMPARE(boxText(alerts.waitForBox(0)), QString("请选择58小区！"));
    form.takeEstate({{"xiaoquId", "5801"}, {"name", "阳光花园"}, {"quyu", "高新区"}, {"address", "天府大道北段1700号"}});
    const int before = alerts.shown.size();
    form.submitClick();
    // With the estate taken, every other field passes and the missing photos are what is left.
    QCOMPARE(boxText(alerts.waitForBox(before)), QString("请选择房源图片"));
    form.setPhotos(1, {{false, true, QString(), "p1"}, {false, true, QString(), "p2"}, {false, true, QString(), "p3"}});
    form.setPhotos(3, {{false, true, QString(), "p4"}});
    // Moves the cover from p1, which got it as the first photo, to the outdoor photo p4.
    form.coverSet(0, 3);
    QStringList heard;
    LocalSocketServerObject listener(PortalHouseMsg);
    connect(&listener, &LocalSocketServerObject::reviceMsg, this, [&heard](const QVariant &v) { heard << v.toString(); });
    listener.startBind();
    int done = 0;
    connect(&form, &Add58SaleAnXuanHouseWidget::operateSuccess, this, [&done] { ++done; });
    form.submitClick();
    QTRY_COMPARE(done, 1);
    const standin::Request r = fixture->server().requestsTo("anxuan/companyhouseadd").first();
    QCOMPARE(field(r, "houseid"), QString::number(houseId));
    // A new publication names the listing of the house book and no portal record.
    QVERIFY(field(r, "id").isEmpty());
    // 12345.67万 in whole yuan. A price computed in floating point could lose the last digits.
    QCOMPARE(field(r, "jiage"), QString("123456700"));
    QCOMPARE(field(r, "title"), house.title);
    // The words have become codes: 住宅 is 1, 精装 is 4 and, below, the direction 南北 is 9.
    QCOMPARE(field(r, "fangwuleixing"), QString("1"));
    QCOMPARE(field(r, "zhuangxiuqingkuang"), QString("4"));
    QCOMPARE(field(r, "chaoxiang"), QString("9"));
    QCOMPARE(field(r, "pic"), QString(R"([{"category":"1","iscover":"0","url":"p1"},{"category":"1","iscover":"0","url":"p2"},)"
                                      R"({"category":"1","iscover":"0","url":"p3"},{"category":"3","iscover":"1","url":"p4"}])"));
    // Of the two tags one is left, with the id the portal gives it.
    QCOMPARE(field(r, "fangyuantag"), QString(R"([{"text":"近地铁","value":2}])"));
    // A new publication tells the company list alone to reload; a modification and a delete send
    // "refresh_all".
    QTRY_VERIFY(heard.contains("refresh_company_house"));
    QCOMPARE(firstListing().value("title").toString(), house.title);
}

// Every listing the demo company has pushed opens in the modify form and
// passes its checks untouched, dealt ones included.
void TestPushPortal::demoListingsPassTheForm()
{
    ScriptedAlerts alerts;
    fixture->setUser(fixture->demoPhone(), true, {});
    const QJsonArray rows = call(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 100))
                                .value("data").toObject().value("data").toArray();
    // A guard: with an empty list the loop below would check nothing and still pass.
    QVERIFY(rows.size() > 20);
    for (const QJsonValue &row : rows) {
        const int id = row.toObject().value("id").toInt();
        const Detail d = AnXuan58HouseDetail_Model::fromJson(
            call(api::anxuan_companyhousedetail, FormBody().add("id", id)).value("data"));
        Add58SaleAnXuanHouseWidget form;
        form.setDetailData(d);
        // refusal() works out the first broken rule without sending anything. The message names
        // the listing and the rule.
        QVERIFY2(!form.refusal(),
                 qPrintable(QStringLiteral("listing %1: %2").arg(id).arg(form.refusal().message)));
    }
}

void TestPushPortal::refusedListingFieldHasTheKeyboard_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    QTest::newRow("title of nine") << "lineEdit_title" << "123456789" << "房源标题不能少于10个字符！";
    QTest::newRow("area under 10") << "lineEdit_mianji" << "9" << "面积填写范围在10~5000以内";
    // 99 is still within the range for floors, so the rule about the building's total is the one
    // that speaks.
    QTest::newRow("floor above the total") << "lineEdit_suozailouceng" << "99" << "所在楼层不能大于总楼层！";
    QTest::newRow("commission 0.4") << "lineEdit_yongjin" << "0.4" << "房屋佣金应保持在0.5-3.0之间";
    QTest::newRow("description of 19") << "textEdit_fangyuanxiangqing" << "1234567890123456789"
                                       << "房源详情应该保持在20-300字以内";
}

// A pushed listing opened in its modify form, one value refused: 提交 by
// Space, and the keyboard is in that field once the warning closes.
void TestPushPortal::refusedListingFieldHasTheKeyboard()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    fixture->setUser(fixture->demoPhone(), true, {});
    // An open listing, as a dealt one offers no edit.
    const int id = openListing().value("id").toInt();
    QVERIFY(id > 0);
    Detail d = AnXuan58HouseDetail_Model::fromJson(call(api::anxuan_companyhousedetail, FormBody().add("id", id)).value("data"));
    // A record may come without a usable year. It gets a good one here, so the field under test is
    // the sole reason for a refusal.
    if (d.jianzhuniandai < 1900)
        d.jianzhuniandai = 2010;
    keyboard::RefusedRow row;
    // The record is captured by value, because the row keeps the function and calls it later. The
    // host owns the form it gets.
    row.open = [d](QWidget *host) {
        auto *form = new Add58SaleAnXuanHouseWidget(host);
        form->setDetailData(d);
        return form;
    };
    const QByteArray name = field.toLatin1();
    // The description is a text edit and the other fields are line edits, so the lookup tries the
    // line edit first.
    row.fill = [name, text](QWidget *page) {
        if (auto *line = page->findChild<QLineEdit *>(QLatin1String(name)))
            line->setText(text);
        else
            page->findChild<QTextEdit *>(QLatin1String(name))->setPlainText(text);
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    row.field = [name](QWidget *page) { return page->findChild<QWidget *>(QLatin1String(name)); };
    // Opens the page, fills it, presses the button by key and looks where the keyboard is after
    // the warning. The macro reports what the helper found.
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

// 绑定58账户 with an account the server holds for another staff member: its
// refusal has the keyboard back in the account, not on 提交.
void TestPushPortal::accountBoundElsewhereHasTheKeyboard()
{
    const QJsonArray staff = call(api::anxuan_settinganxuanposts, FormBody().add("storeid", 0).add("pageindex", 1))
                                 .value("data").toObject().value("data").toArray();
    QVERIFY(staff.size() >= 2);
    const int first = staff.at(0).toObject().value("id").toInt();
    const RecordId second = RecordId::of(staff.at(1).toObject().value("id"));
    // The account is given to the first staff member on the server, behind the dialog's back, so
    // the dialog itself has no reason to refuse it.
    QVERIFY(call(api::anxuan_bindborker, FormBody().add("state", 1).add("sid", first).add("phone", "13955550002")
                                             .add("ruzhishijian", "2024-05-06").add("job", 1))
                .value("ok").toBool());
    keyboard::RefusedRow row;
    row.open = [second](QWidget *host) { return new PushHouseAcountBindAddWidget(second, host); };
    // Every field is valid, so the request does go out and the refusal is the server's.
    row.fill = [](QWidget *page) {
        page->findChild<QLineEdit *>("lineEdit_phone")->setText("13955550002");
        page->findChild<QComboBox *>("comboBox_job")->setCurrentText("店东");
        page->findChild<QPushButton *>("pushButton_workTime")->setText("2024-05-06");
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = QStringLiteral("该58账户已绑定其他员工");
    row.field = keyboard::widgetNamed("lineEdit_phone");
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestPushPortal::unchangedModifyKeepsThePrice()
{
    ScriptedAlerts alerts;
    fixture->setUser(fixture->demoPhone(), true, {});
    // A dealt listing is not modified: an open one is.
    const int id = openListing().value("id").toInt();
    QVERIFY(id > 0);
    // A price of 12345.67万, one past 32 bits in yuan, and a down payment.
    const Detail before = AnXuan58HouseDetail_Model::fromJson(
        call(api::anxuan_companyhousedetail, FormBody().add("id", id)).value("data"));
    // The changes are made to a copy in memory; the server still holds the old values until the
    // form is submitted.
    Detail d = before;
    // The price stands in the record twice, in yuan and in 万. Both are set, so that they agree
    // whichever one the form reads.
    d.jiage = 123456700;
    d.price = 12345.67;
    // 40000000 of 123456700 yuan is about 32%, above the 30% a down payment needs.
    d.shoufu = 40000000;
    // Not given, so the rule for the commission does not apply.
    d.yongjin = -1;
    if (d.jianzhuniandai < 1900)
        d.jianzhuniandai = 2010;
    Add58SaleAnXuanHouseWidget form;
    form.setDetailData(d);
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_jiage")->text(), QString("12345.67"));
    // 40000000 yuan in 万 with two decimals.
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_shoufu")->text(), QString("4000.00"));
    QStringList heard;
    LocalSocketServerObject listener(PortalHouseMsg);
    connect(&listener, &LocalSocketServerObject::reviceMsg, this, [&heard](const QVariant &v) { heard << v.toString(); });
    listener.startBind();
    int done = 0;
    connect(&form, &Add58SaleAnXuanHouseWidget::operateSuccess, this, [&done] { ++done; });
    // Compared as a text and not as a bool, so a failure prints the rule that was broken.
    QCOMPARE(form.refusal().message, QString());
    form.submitClick();
    QTRY_COMPARE(done, 1);
    const standin::Request r = fixture->server().requestsTo("anxuan/companyhousemodify").first();
    QCOMPARE(field(r, "id"), QString::number(id));
    // A modification carries the portal's id and no houseid; with a houseid it would read as a new
    // publication.
    QVERIFY(field(r, "houseid").isEmpty());
    // The price went from yuan to 万 in the box and back again without losing a yuan.
    QCOMPARE(field(r, "jiage"), QString("123456700"));
    QCOMPARE(field(r, "shoufu"), QString("40000000"));
    QTRY_VERIFY(heard.contains("refresh_all"));
    const Detail after = AnXuan58HouseDetail_Model::fromJson(
        call(api::anxuan_companyhousedetail, FormBody().add("id", id)).value("data"));
    QCOMPARE(after.jiage, qint64(123456700));
    // Photos and tags were not touched and have to survive the round trip, although the request
    // sends them anew.
    QCOMPARE(after.pic.size(), before.pic.size());
    QCOMPARE(after.fangyuantag, before.fangyuantag);
}

// Words the portal gave that the form's boxes do not list, a required one
// among them, go back as they came when the boxes are left alone, and the
// listing keeps them.
void TestPushPortal::unchangedModifyKeepsWordsTheBoxesLack()
{
    ScriptedAlerts alerts;
    fixture->setUser(fixture->demoPhone(), true, {});
    const int id = openListing().value("id").toInt();
    QVERIFY(id > 0);
    Detail d = AnXuan58HouseDetail_Model::fromJson(
        call(api::anxuan_companyhousedetail, FormBody().add("id", id)).value("data"));
    if (d.jianzhuniandai < 1900)
        d.jianzhuniandai = 2010;
    // The words hold &, <, > and a %1, which would change if a step took them for markup, a field
    // separator or a placeholder.
    const QMap<QString, QString> words{{"jianzhuxingshi", "板楼&<b>%1"}, {"fangwuleixing", "叠拼别墅"},
                                       {"heating", "地暖 & 壁挂炉"}};
    d.jianzhuxingshi = words.value("jianzhuxingshi");
    d.fangwuleixing = words.value("fangwuleixing");
    d.heating = words.value("heating");
    Add58SaleAnXuanHouseWidget form;
    form.setDetailData(d);
    // The box has no such item and still has to show the word, so that it can be sent back.
    QCOMPARE(form.findChild<QComboBox *>("comboBox_jianzhuxingshi")->currentText(), words.value("jianzhuxingshi"));
    int done = 0;
    connect(&form, &Add58SaleAnXuanHouseWidget::operateSuccess, this, [&done] { ++done; });
    QCOMPARE(form.refusal().message, QString());
    form.submitClick();
    QTRY_COMPARE(done, 1);
    const standin::Request r = fixture->server().requestsTo("anxuan/companyhousemodify").first();
    const QJsonObject after = call(api::anxuan_companyhousedetail, FormBody().add("id", id)).value("data").toObject();
    for (auto w = words.cbegin(); w != words.cend(); ++w) {
        // Checked twice for each word: as it was sent, and as the server gives it back.
        QCOMPARE(field(r, qPrintable(w.key())), w.value());
        QCOMPARE(after.value(w.key()).toString(), w.value());
    }
}

// The settings' left column: grey rgb(244, 245, 246) down to its foot, its
// entry in the column's 14 px font.
void TestPushPortal::settingsColumnLooksAsItsForm()
{
    PushHouseSetStackWidget settings;
    settings.resize(850, 610);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    auto *column = settings.findChild<QWidget *>("widget_10");
    auto *entry = settings.findChild<QPushButton *>("pushButton_1");
    QVERIFY(column && entry);
    // Read through QFontInfo, which gives the size really used, in pixels, even when the font was
    // set in points.
    QCOMPARE(QFontInfo(entry->font()).pixelSize(), 14);
    const QImage shot = settings.grab().toImage();
    // The chosen entry stays white on the grey column.
    QCOMPARE(shot.pixelColor(entry->mapTo(&settings, QPoint(5, entry->height() / 2))), QColor(255, 255, 255));
    // Below the entry, in the filler, and near the foot.
    for (int y : {entry->mapTo(&settings, QPoint(0, entry->height())).y() + 30, column->height() - 10}) {
        // The middle of the column, away from its edges and any border.
        const QColor seen = shot.pixelColor(column->mapTo(&settings, QPoint(column->width() / 2, 0)).x(), y);
        QCOMPARE(seen, QColor(244, 245, 246));
    }
}

void TestPushPortal::bindingDateIsOneStop_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::newRow("绑定58账户's 入职时间") << "binding" << "pushButton_workTime";
    // 填写成交信息's 成交时间 took two Tab stops.
    QTest::newRow("填写成交信息's 成交时间") << "deal" << "pushButton_chengjiao_date";
}

// A date is one stop of Tab, not its field and its calendar button both;
// the button is still reached through the field.
void TestPushPortal::bindingDateIsOneStop()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    QWidget host;
    host.resize(600, 400);
    QWidget *dialog = nullptr;
    if (form == QLatin1String("binding"))
        dialog = new PushHouseAcountBindAddWidget(RecordId::of(fixture->agent().value("id")), &host);
    else
        dialog = new AnxuanChengJiaoAddWidget(idOf(openListing().value("id").toInt()), &host);
    (new QVBoxLayout(&host))->addWidget(dialog);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QList<QWidget *> chain = keyboard::tabChainOf(dialog);
    QVERIFY(chain.contains(dialog->findChild<QWidget *>(field)));
    // The calendar button has the field's name with "_right" added; it must not be a stop of its
    // own.
    QVERIFY(!chain.contains(dialog->findChild<QWidget *>(field + QStringLiteral("_right"))));
    // Checks the dialog's other stops for the same kinds of fault and reports what it finds.
    KEYBOARD_VERIFY(keyboard::pageFaults(dialog));
}

void TestPushPortal::bindingFiltersAndChecksTheAccount()
{
    ScriptedAlerts alerts;
    PushHouseSetStackWidget settings;
    PushHouseAcountBingManagerWidget *page = settings.bindPage();
    QVERIFY(page);
    // Switching to the page on show keeps it and its loaded rows; it is not built a second time.
    settings.switchPage();
    QCOMPARE(settings.bindPage(), page);
    QTRY_VERIFY(!page->staffRows().isEmpty());
    // The stores come with a reply of their own, so the box has to be waited for before a store is
    // chosen.
    QTRY_VERIFY(page->findChild<QComboBox *>("comboBox_store")->count() > 1);
    auto *rowView = page->findChild<PushHouseAcountBindMgrItemView *>();
    QVERIFY(rowView);
    // Compares the full text, because the label may show a shortened one.
    QCOMPARE(rowView->findChild<OmitLabel *>("label_name")->fullText(), page->staffRows().first().name);
    // The demo staff may fit on one page, in which case there is no second page to ask for.
    if (page->pageCount() > 1) {
        page->nextPage();
        QTRY_VERIFY(askedWith(fixture->server(), "anxuan/settinganxuanposts", "pageindex", "2"));
    }
    // Choosing a store starts again from page 1; the page reached before may not exist for one
    // store.
    page->chooseStoreDeal(1);
    QCOMPARE(page->currentPage(), 1);
    // The store's request is the first that names one, found by what it asks.
    const auto storeAsked = [this](standin::Request *found) {
        for (const standin::Request &r : fixture->server().requestsTo("anxuan/settinganxuanposts")) {
            // Requests for all stores carry no positive id, so the first positive one belongs to
            // the choice made above.
            if (r.field("storeid").toInt() > 0) {
                *found = r;
                return true;
            }
        }
        return false;
    };
    standin::Request byStore;
    QTRY_VERIFY(storeAsked(&byStore));
    QCOMPARE(byStore.field("pageindex"), QString("1"));
    // Setting the text is enough; the page sends the filter by itself, with its & and blanks
    // intact.
    page->findChild<QLineEdit *>("lineEdit_name")->setText("张 & 三");
    QTRY_VERIFY(askedWith(fixture->server(), "anxuan/settinganxuanposts", "name", "张 & 三"));

    // The dialog: eleven digits, a job, a date; "店东" goes out as 10.
    const RecordId sid = RecordId::of(fixture->agent().value("id"));
    PushHouseAcountBindAddWidget dialog(sid);
    auto *phone = dialog.findChild<QLineEdit *>("lineEdit_phone");
    // A sign, a letter (with the digits after it) or a twelfth digit is
    // refused and said.
    const QString accountHint = QStringLiteral("58账户只能填写11位数字");
    // The minus is dropped, 138 stays, and the letter is refused together with the digits after
    // it. The hint quotes the refused part.
    verifyTypedField(&dialog, "lineEdit_phone", "-138a0013", "138", refusedTextHint("a0013", accountHint));
    phone->clear();
    // Twelve digits after the sign: eleven are kept and the last 9 is refused.
    verifyTypedField(&dialog, "lineEdit_phone", "-138001380009", "13800138000", refusedTextHint("9", accountHint));
    // Ten digits and none: setText() passes by the check on typing, so the check at submit has to
    // catch them.
    for (const char *text : {"1380013800", ""}) {
        phone->setText(text);
        const int n = alerts.shown.size();
        dialog.submitClick();
        QCOMPARE(boxText(alerts.waitForBox(n)), QString("请填写11位的58账户"));
    }
    phone->setText("13800138000");
    int n = alerts.shown.size();
    // The account is good now, so the next question, the job, comes up, and after it the date.
    dialog.submitClick();
    QCOMPARE(boxText(alerts.waitForBox(n)), QString("请选择该员工职位"));
    dialog.findChild<QComboBox *>("comboBox_job")->setCurrentText("店东");
    n = alerts.shown.size();
    dialog.submitClick();
    QCOMPARE(boxText(alerts.waitForBox(n)), QString("请填写该员工入职时间"));
    // Jobs go out as numbers. The entry that asks for a choice gives 0, which counts as no job.
    QCOMPARE(PushHouseAcountBindAddWidget::getJobId("实习经纪人"), 8);
    QCOMPARE(PushHouseAcountBindAddWidget::getJobId("请选择"), 0);
    dialog.findChild<QPushButton *>("pushButton_workTime")->setText("2024-05-06");
    int bound = 0;
    connect(&dialog, &PushHouseAcountBindAddWidget::bindSuceess, this, [&bound] { ++bound; });
    n = alerts.shown.size();
    dialog.submitClick();
    AlertWidget *tip = alerts.waitForBox(n);
    QCOMPARE(boxText(tip), QString("绑定成功！"));
    QCOMPARE(bound, 0);   // only once the tip is closed
    // Closing the tip is what tells the caller, so the dialog stays until the user has read the
    // message.
    tip->closeWidget();
    QTRY_COMPARE(bound, 1);
    // The last request in the log; the attempts before it were refused in the dialog and sent
    // nothing.
    const standin::Request r = fixture->server().requestsTo("anxuan/bindborker").last();
    QCOMPARE(field(r, "job"), QString("10"));
    QCOMPARE(field(r, "phone"), QString("13800138000"));
    QCOMPARE(field(r, "state"), QString("1"));
    QCOMPARE(field(r, "sid"), sid.toString());
}

// A twelfth digit in the bind dialog's first field is said where it does
// not hide the dialog's title (over the next field, which it leaves when the
// keyboard goes there).
void TestPushPortal::bindTipSparesTheTitle()
{
    QWidget host;
    host.resize(900, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *dialog = new PushHouseAcountBindAddWidget(RecordId::of(fixture->agent().value("id")), &host);
    CommonAddWidget *popup = pushportal::openPopup(&host, 450, 350, QStringLiteral("绑定58账户"), dialog);
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    auto *phone = dialog->findChild<QLineEdit *>("lineEdit_phone");
    // A field gets the keyboard only in an active window, and typing has to go to a field that has
    // it.
    QApplication::setActiveWindow(popup->window());
    phone->setFocus();
    QTRY_VERIFY(phone->hasFocus());
    // Twelve digits; the twelfth is refused and brings up the tip.
    QTest::keyClicks(phone, "138001380001");
    QWidget *tip = shownRefusalTip();
    QVERIFY(tip);
    QVERIFY(shownRefusal().endsWith(QStringLiteral("58账户只能填写11位数字")));
    // The tip is a window of its own, so its position is in screen coordinates. The title and the
    // field are mapped to the screen before they are compared with it.
    const QRect tipRect(tip->pos(), tip->size());
    auto *title = popup->findChild<QWidget *>("titleLabel");
    QVERIFY(title);
    QVERIFY(!QRect(title->mapToGlobal(QPoint()), title->size()).intersects(tipRect));
    // The field being typed in has to stay readable as well.
    QVERIFY(!QRect(phone->mapToGlobal(QPoint()), phone->size()).intersects(tipRect));
    // The tip is shared between fields, so it is taken down before the pop-up it belongs to goes.
    hideRefusal();
    delete popup;
}

// 绑定 and 解绑 reload the staff rows: the keyboard is on the staff member's
// row made anew (its 解绑 after 绑定, its 绑定 after 解绑), so that the next Tab
// goes on from there rather than from the window's first stop.
void TestPushPortal::bindingKeepsTheKeyboardOnTheStaffRow()
{
    ScriptedAlerts alerts;
    PushHouseAcountBingManagerWidget page;
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    auto *list = page.findChild<ScrollListWidget *>();
    QVERIFY(list);
    // An unbound staff member below the first row.
    int at = -1;
    QTRY_VERIFY(page.staffRows().size() >= 3);
    // Starts at the second row: on the first one, a keyboard thrown back to the start of the list
    // could pass for the right place.
    for (int i = 1; i < page.staffRows().size() && at < 0; ++i) {
        if (page.staffRows().at(i).anxuanaccount.isEmpty())
            at = i;
    }
    QVERIFY(at > 0);
    const RecordId sid = page.staffRows().at(at).id;
    // Looks the control up anew on each call, by the staff id, because every reload replaces the
    // row widgets and an old pointer would dangle. Both sizes bound the loop, as records and
    // widgets may differ for a moment.
    const auto control = [&page, list, sid](const char *name) -> QWidget * {
        for (int i = 0; i < page.staffRows().size() && i < list->items().size(); ++i) {
            if (page.staffRows().at(i).id == sid)
                return list->items().at(i)->findChild<QWidget *>(QLatin1String(name));
        }
        return nullptr;
    };
    QTRY_VERIFY(control("pushButton_bind") && control("pushButton_bind")->isVisible());
    QWidget *bind = control("pushButton_bind");
    bind->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bind, Qt::Key_Space);
    auto *dialog = page.findChild<PushHouseAcountBindAddWidget *>();
    QVERIFY(dialog);
    // Eight fixed digits and the row in three make eleven: row 4 gives 13912340004.
    const QString account = QStringLiteral("13912340%1").arg(at, 3, 10, QLatin1Char('0'));
    dialog->findChild<QLineEdit *>("lineEdit_phone")->setText(account);
    dialog->findChild<QComboBox *>("comboBox_job")->setCurrentText("经纪人");
    dialog->findChild<QPushButton *>("pushButton_workTime")->setText("2024-05-06");
    const int boxes = alerts.shown.size();
    dialog->submitClick();
    AlertWidget *tip = alerts.waitForBox(boxes);
    QCOMPARE(boxText(tip), QString("绑定成功！"));
    // The reload starts from the closed tip, so the new row is waited for after this line.
    tip->closeWidget();
    QTRY_VERIFY(control("pushButton_unBind") && control("pushButton_unBind")->isVisible());
    QCOMPARE(page.staffRows().at(at).anxuanaccount, account);
    // The button that had the keyboard is gone with its row. Its counterpart in the new row has to
    // have it.
    QTRY_COMPARE(QApplication::focusWidget(), control("pushButton_unBind"));

    // Goes to whatever has the keyboard, as a user's key would, and so unbinds the same staff
    // member.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(control("pushButton_bind") && control("pushButton_bind")->isVisible());
    // The account is gone from the record too, so the row stands as it did at the start.
    QVERIFY(page.staffRows().at(at).anxuanaccount.isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), control("pushButton_bind"));
}

void TestPushPortal::bindingColumnsKeepTheirShares_data()
{
    QTest::addColumn<QSize>("size");
    // The size the page was drawn for, and a much larger one in which the extra room must go to
    // the list.
    QTest::newRow("its own size") << QSize(807, 559);
    QTest::newRow("wide and tall") << QSize(1500, 950);
}

void TestPushPortal::bindingColumnsKeepTheirShares()
{
    // Head and rows share their width 4 : 3 : 3 : 4; the filter row, the
    // head and the foot keep their heights and only the list grows.
    QFETCH(QSize, size);
    PushHouseAcountBingManagerWidget page;
    page.resize(size);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(!page.staffRows().isEmpty());
    auto *filters = page.findChild<QWidget *>("widget_4");
    auto *head = page.findChild<QWidget *>("widget_5");
    auto *list = page.findChild<QWidget *>("customListWidget");
    auto *foot = page.findChild<QWidget *>("widget_bottom");
    QVERIFY(filters->height() <= 35);
    QCOMPARE(head->height(), 35);
    // QRect::bottom() is the last row inside, so 1 is added to reach the next one. The other 10
    // are the gap between the filters and the head.
    QCOMPARE(head->y(), filters->geometry().bottom() + 1 + 10);
    QCOMPARE(list->y(), head->geometry().bottom() + 1);
    QCOMPARE(foot->y(), list->geometry().bottom() + 1);
    QVERIFY(foot->height() <= 45);
    // The foot ends 10 pixels above the lower edge of the page at either size.
    QCOMPARE(foot->mapTo(&page, QPoint(0, foot->height())).y(), size.height() - 10);
    // Expresses widths in fourteenths, since 4 + 3 + 3 + 4 is 14. Widths of 224, 168, 168 and 224
    // make 784 and give 4, 3, 3, 4; rounding absorbs a pixel or two.
    auto shares = [](const QList<QWidget *> &columns) {
        int whole = 0;
        for (QWidget *column : columns)
            whole += column->width();
        QList<int> parts;
        for (QWidget *column : columns)
            parts << qRound(14.0 * column->width() / whole);
        return parts;
    };
    const QList<int> expected{4, 3, 3, 4};
    QList<QWidget *> heads;
    // The names are in the order of the columns from left to right, not in the order of their
    // numbers.
    for (const char *name : {"label_4", "label_7", "label_5", "label_6"})
        heads << page.findChild<QWidget *>(name);
    QCOMPARE(shares(heads), expected);
    auto *row = page.findChild<PushHouseAcountBindMgrItemView *>();
    QTRY_VERIFY(row && row->isVisible());
    QCOMPARE(row->height(), 40);
    QList<QWidget *> cells;
    for (const char *name : {"label_store", "label_phone", "label_name", "stackedWidget"})
        cells << row->findChild<QWidget *>(name);
    QCOMPARE(shares(cells), expected);
    // Each row ends in its grey rule, under every column.
    const QImage drawn = row->grab().toImage();
    // Looks at the lowest row of pixels under the middle of each column, so a rule that stops
    // short of the last column is noticed.
    for (QWidget *cell : cells)
        QCOMPARE(QColor(drawn.pixel(cell->x() + cell->width() / 2, row->height() - 1)).name(),
                 QColor(221, 221, 221).name());
    // The bind button stands whole in the middle of its column.
    auto *bind = row->findChild<QPushButton *>("pushButton_bind");
    // The last column shows either the bind or the unbind button. For a staff member already bound
    // there is nothing to measure here.
    if (bind->isVisibleTo(row)) {
        QCOMPARE(bind->size(), QSize(50, 25));
        // Half of the button's 50 pixels is 25, which gives its middle. One pixel is allowed for
        // odd widths.
        QVERIFY(qAbs(bind->x() + 25 - cells.last()->width() / 2) <= 1);
    }
}

void TestPushPortal::appAndListingDetailOpenThePortalPages()
{
    // Makes the market's pages and its listing form known to the host program; both calls below go
    // through these registrations.
    registerMarketApp();
    QWidget host;
    host.resize(1200, 800);
    host.show();
    QWidget *page = appPageFactory(APP_PushHouse).create(&host);
    QVERIFY(qobject_cast<PushHouseStackWidget *>(page));
    // The house book's "58安选" box: the form over the shown sale listing.
    const RecordId houseId = RecordId::of(call(api::anxuan_companyhousedetail,
                                               FormBody().add("id", RecordId::of(firstListing().value("id"))))
                                              .value("data").toObject().value("dmhouseid"));
    QVERIFY(houseId.isValid());
    // The form reads the listing from the local house book, so that has to be filled from the
    // server first.
    QVERIFY(fixture->sync());
    const HouseMessage_DataSqlTable::HouseMessageData house = HouseMessage_DataSqlTable().getHouse(houseId, false, false);
    QCOMPARE(house.id, houseId);
    int added = 0;
    // The function passed in is what the listing's detail would use to learn of the publication.
    auto *form = qobject_cast<Add58SaleAnXuanHouseWidget *>(openPortalListingForm(&host, houseId, [&added] { ++added; }));
    QVERIFY(form);
    QCOMPARE(form->findChild<QPushButton *>("pushButton_xiaoqu")->text(), QString(house.name).replace("&", "&&"));
    QCOMPARE(form->requestFields().value("houseid"), houseId.toString());
    // The portal took it: the pop-up closes and the detail hears of it.
    QPointer<CommonAddWidget> popup;
    // The opener returns the form, not the pop-up around it, so the test climbs the parents until
    // it meets one.
    for (QWidget *w = form; w && !popup; w = w->parentWidget())
        popup = qobject_cast<CommonAddWidget *>(w);
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(added, 0);
    // Emitted by hand, so nothing is sent to the portal. What is tested is how the pop-up and the
    // caller react.
    emit form->operateSuccess();
    QCOMPARE(added, 1);
    QTRY_VERIFY(!popup || !popup->isVisible());
    // The opener is shared by the whole program. Clearing it keeps it from later tests, and
    // without one the call gives a null form.
    setPortalListingFormOpener({});
    QVERIFY(!openPortalListingForm(&host, houseId, {}));
}

// Expands to the main() that makes the application object and runs the slots in the order the
// class declares them, whatever the order of their definitions.
QTEST_MAIN(TestPushPortal)
void TestPushPortal::recordsNamingNoneAreRefused_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QJsonValue>("id");
    // Three kinds of reply and three ids make nine rows.
    for (const char *what : {"list", "detail", "store"}) {
        QTest::addRow("%s, 0", what) << QString(what) << QJsonValue(0);
        QTest::addRow("%s, -5", what) << QString(what) << QJsonValue(-5);
        QTest::addRow("%s, missing", what) << QString(what) << QJsonValue();
    }
}

// A listing, a listing's detail or a store whose id names no record is a
// reply of the wrong shape: a detail of no id would be saved as a new
// listing in place of an edit, a store of no id would ask for the whole
// company's bindings, a tile of no id would delete record 0.
void TestPushPortal::recordsNamingNoneAreRefused()
{
    QFETCH(QString, what);
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    // A store is named by "storeid", the other records by "id".
    const QString key = what == QLatin1String("store") ? QStringLiteral("storeid") : QStringLiteral("id");
    // Everything but the id is in order, so the id alone can be the reason for a refusal.
    QJsonObject spoilt{{"name", "南山店"}, {"bianhao", "B1"}, {"title", "南山花园"}};
    if (!id.isUndefined())
        spoilt.insert(key, id);
    QWidget host;
    host.resize(1000, 700);
    host.show();
    // Looks for a visible tip among the host's children with the text for a reply of the wrong
    // shape. Each page is given the host as its parent for this purpose.
    auto toldOnPage = [&host] {
        for (const Tip *tip : host.findChildren<Tip *>())
            if (tip->isVisible() && tip->text() == replyshape::wrongShapeText())
                return true;
        return false;
    };
    bool told = false;
    if (what == QLatin1String("list")) {
        // The good record has an id past an int, so it also shows that a large id is not taken for
        // a missing one.
        const QJsonObject good{{"id", 3000000000.0}, {"bianhao", "B2"}, {"title", "北山花园"}};
        fixture->server().script("anxuan/companyhouseposts", standin::Reply::envelope(
                                     200, QJsonObject{{"total", 2}, {"data", QJsonArray{good, spoilt}}}));
        auto *list = new AnXuan58HouseListWidget(0, &host);
        list->show();
        told = QTest::qWaitFor(toldOnPage, kTestWaitMs);
        // One spoilt record refuses the whole reply: the good one beside it is not shown either.
        QVERIFY(list->rows().isEmpty());
    } else if (what == QLatin1String("detail")) {
        fixture->server().script("anxuan/companyhousedetail", standin::Reply::envelope(200, spoilt));
        auto *detail = new AnXuan58HouseDetailWidget(1, &host);
        detail->show();
        // Loaded by number, since the page was made with 1, and the scripted reply answers
        // whatever number is asked for.
        detail->loadHouseIds(0, {QStringLiteral("B1")});
        told = QTest::qWaitFor(toldOnPage, kTestWaitMs);
    } else {
        const QJsonObject good{{"storeid", 3000000000.0}, {"name", "北山店"}};
        fixture->server().script("workcenter/StoreList", standin::Reply::envelope(
                                     200, QJsonObject{{"store", QJsonArray{good, spoilt}}}));
        auto *page = new PushHouseAcountBingManagerWidget(&host);
        page->show();
        // The store list tells its failure in an alert and not in a tip on the page, so the box is
        // waited for here.
        told = QTest::qWaitFor([&] { return !alerts.shown.isEmpty(); }, kTestWaitMs)
               && ScriptedAlerts::textOf(alerts.shown.first()) == replyshape::wrongShapeText();
        // No store is offered at all, not even the good one.
        QCOMPARE(page->findChild<QComboBox *>("comboBox_store")->count(), 0);
    }
    // Comes before the check, because a failing QVERIFY leaves the function at once.
    fixture->server().clearScripts();
    QVERIFY(told);
}

#include "tst_pushportal.moc"
