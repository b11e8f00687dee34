#include "../estate/EstateFixture.h"
#include "RequestLog.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "TestSupport.h"

#include "apphost/AppFlags.h"
#include "apphost/EstateOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/PictureBounds.h"
#include "housebook/forms/AddSaleHouseToBookWidget.h"
#include "housebook/forms/ListingFormOpeners.h"
#include "widgets/tags/AddTagWidget.h"
#include "market/MarketApp.h"
#include "market/housecircle/AddRentHouseCircleWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "market/housecircle/AddSaleHouseCircleWidget.h"
#include "market/housecircle/CircleFormRules.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/PhotoCompressionPool.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/TagShowView.h"
#include <QCheckBox>
#include <QLineEdit>
#include "market/housecircle/HouseCircleColloectWidget.h"
#include "market/housecircle/HouseCircleDetailWidget.h"
#include "market/housecircle/HouseCircleListWidget.h"
#include "market/housecircle/HouseCircleRules.h"
#include "market/housecircle/HouseCircleWidget.h"
#include "core/JsonFields.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/tags/TagChipRow.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWindow>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QUrlQuery>
#include <QApplication>
#include <QKeyEvent>
#include "TestIds.h"
#include <QtTest>

using housecircle::FieldList;

namespace {


QString fieldOf(const standin::Request &request, const QString &name)
{
    return request.field(name);
}

QStringList fieldNames(const standin::Request &request)
{
    // Keeps the order of the form and any repeated name, so comparing the result with a literal
    // list also catches a condition sent twice, in another order, or left over from an earlier
    // search.
    QStringList names;
    for (const auto &pair : request.form)
        names << pair.first;
    return names;
}

} // namespace

// Qt Test finds its tests as the private slots declared here. A slot with a _data twin runs once
// for each row the twin adds, with init() and cleanup() around every row. A test function defined
// below but not declared here as a slot would not be run.
class TestHouseCircle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Rules without widgets.
    void searchConditions_data();
    void searchConditions();
    void listFieldsOfCollections();
    void roomText_data();
    void roomText();
    void listingWithoutUnitReadsAsNone_data();
    void listingWithoutUnitReadsAsNone();
    void numbersAsStored_data();
    void numbersAsStored();
    void mapAddressKeepsItsPlaceWhole();
    void formChecks_data();
    void formChecks();
    void formWords_data();
    void formWords();
    void untouchedUnitIsKept_data();
    void untouchedUnitIsKept();

    // The stand-in's circle.
    void standinListsPagesOwnAndCollected();
    void standinRefusesOtherAgenciesWrites();
    void publishedListingComesBackWhole_data();
    void publishedListingComesBackWhole();
    void archiveEstateKeepsTheAreaSent();
    void standinHoldsAListingToTheFormsChecks_data();
    void standinHoldsAListingToTheFormsChecks();
    void standinEditKeepsTheFiguresItIsNotSent();
    void demoUnitPricesFollowTheAreaShown();

    // Pages.
    void pageLoadsEachTabOnItsFirstShow();
    void listRequestCarriesTheSearchAsPairs();
    void totalPastAnIntIsReadWhole_data();
    void totalPastAnIntIsReadWhole();
    void supersededListReplyIsDropped();
    void pictureMarkFollowsThePhotos();
    void onlyOwnRowsOfferDeletionAndTitleShowsLiterally_data();
    void onlyOwnRowsOfferDeletionAndTitleShowsLiterally();
    void editSendsTheWholeId();
    void detailDrawsSaleAndRent();
    void detailPopupPassesTheKeyboardCheck();
    void listFieldsAsListsReachDetailAndEdit_data();
    void listFieldsAsListsReachDetailAndEdit();
    void detailTakesContactsAndPhotosAsJsonText_data();
    void detailTakesContactsAndPhotosAsJsonText();
    void detailPagingWarnsAtTheEndsAndListFollows();
    void collectingListsTheListingOnTheCollectPage();
    void copyNeedsTheEntryRight();
    void copyOpensTheHouseBookFormFilled();
    void formsPublishAndSaveAgainWhole_data();
    void formsPublishAndSaveAgainWhole();
    void formPickersHoldTheKeyboard_data();
    void formPickersHoldTheKeyboard();
    void facilityPickerOffersEveryFacility();
    void textChosenAsAPictureIsRefused();
    void tabReachesUploadAndSubmit_data();
    void tabReachesUploadAndSubmit();
    void addedContactTabsInItsPlace_data();
    void addedContactTabsInItsPlace();
    void refusedFieldHasTheKeyboard_data();
    void refusedFieldHasTheKeyboard();
    void singlePhotoKeepsItsHalfWidth_data();
    void singlePhotoKeepsItsHalfWidth();
    void photoTitleCountsOnceThereArePhotos_data();
    void photoTitleCountsOnceThereArePhotos();
    void archiveEstatePastAnIntIsItself_data();
    void archiveEstatePastAnIntIsItself();
    void untouchedEditKeepsTheListing_data();
    void untouchedEditKeepsTheListing();
    void choiceInTheEditFormIsWork_data();
    void choiceInTheEditFormIsWork();
    void captionBoxesTakeNoTyping_data();
    void captionBoxesTakeNoTyping();
    void refusedUploadPostsNothingAndRetriesThatPhoto();
    void photoTitleHoldingTheSeparatorIsRefusedAtItsTile_data();
    void photoTitleHoldingTheSeparatorIsRefusedAtItsTile();
    void failedCheckSendsNothing();
    void buildingTypedByHand();
    void estateNameShowsAsTyped_data();
    void estateNameShowsAsTyped();
    void chosenEstateListsItsBuildings_data();
    void chosenEstateListsItsBuildings();
    void buildingByHandKeepsTheEstatesBuildings_data();
    void buildingByHandKeepsTheEstatesBuildings();
    void anotherEstateKeepsOnlyABuildingItLists_data();
    void anotherEstateKeepsOnlyABuildingItLists();
    void editFillKeepsLayoutAndArea_data();
    void editFillKeepsLayoutAndArea();
    void numberFieldsTakeWhatFits_data();
    void numberFieldsTakeWhatFits();
    void closingMidBatchLeavesNoThread();
    void manyLargePhotosKeepTheWindowAnswering();
    void manyLargePhotosInTheFormKeepTheWindowAnswering();
    void copiedListingReachesTheHouseBookWithItsPhotos();

private:
    // Owned by the test object, made anew by init() and dropped by cleanup(). Tests reach the
    // server, the demo company and the sign-in through it, so it has to outlive the windows a test
    // creates as locals.
    std::unique_ptr<EstateFixture> fixture;
    int firstId(int kind, bool own, const QString &extra = QString());
};

void TestHouseCircle::init()
{
    // A new fixture for each row keeps the log, the scripted replies and the listings added by one
    // test from being counted in the next. If start() fails, the failed check makes Qt Test pass
    // over the test function itself, so no test body runs against a server that is not up.
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestHouseCircle::cleanup()
{
    // Runs after the test body has returned, when its local forms and detail windows are already
    // destroyed. Dropping the fixture earlier would leave them with requests to a server that is
    // gone.
    fixture.reset();
}

// Looks for a listing through the same list call the pages use: kind 0 is sale, 1 is rent, and
// mtype 1 asks for the user's own. It reads one page of 30 rows and gives 0 when none fits, so
// callers check for a positive id before using it.
int TestHouseCircle::firstId(int kind, bool own, const QString &)
{
    const SessionOutcome outcome = sessionCall(api::app_housegrouppostst, FormBody()
                                                                              .add("type", kind)
                                                                              .add("mtype", own ? 1 : 0)
                                                                              .add("pageindex", 1)
                                                                              .add("pagesize", 30));
    // The first row that is (or, for the whole circle, is not) the user's own.
    for (const QJsonValue &row : outcome.data.toObject().value("data").toArray()) {
        // The flag is checked on every row even though mtype already narrows the own list: with
        // mtype 0 the reply is the whole circle, where the user's own listings stand between the
        // others.
        if (row.toObject().value("own").toBool() == own)
            return row.toObject().value("id").toInt();
    }
    return 0;
}

// Each row sets one search condition and gives the request fields expected from it, joined as
// name=value. A condition that yields no field expects an empty text, which proves that nothing is
// sent rather than an empty value.
void TestHouseCircle::searchConditions_data()
{
    QTest::addColumn<QString>("districts");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("areaMin");
    QTest::addColumn<QString>("expected");
    // Whole district names only: 南山 is not 南山区.
    QTest::newRow("whole district") << "南山" << "" << "" << "districts=1";
    QTest::newRow("longer district") << "南山区" << "" << "" << "districts=2";
    // Several districts travel as one field with their ids joined by a comma: 南山 has id 1 and 南山区
    // id 2 in the dictionary below, hence "1,2".
    QTest::newRow("both") << "南山,南山区" << "" << "" << "districts=1,2";
    // A name missing from the dictionary adds no districts field at all; it is neither sent as
    // text nor as an id of 0.
    QTest::newRow("unknown district") << "福田" << "" << "" << "";
    QTest::newRow("with pictures") << "" << "有图" << "" << "haveimg=1";
    QTest::newRow("without pictures") << "" << "无图" << "" << "haveimg=0";
    // One end of a range stands on its own. With the lower area given and no upper one, mjone=50
    // goes out without a partner field for the open end.
    QTest::newRow("area from only") << "" << "" << "50" << "mjone=50";
    QTest::newRow("nothing") << "" << "" << "" << "";
}

void TestHouseCircle::searchConditions()
{
    QFETCH(QString, districts);
    QFETCH(QString, photo);
    QFETCH(QString, areaMin);
    QFETCH(QString, expected);
    // The two names are chosen so that one begins with the other. A lookup by substring would find
    // id 1 for a search of 南山区, or both ids for 南山, and the first two rows would fail.
    const QList<QVariantMap> dictionary{{{"id", 1}, {"name", "南山"}}, {{"id", 2}, {"name", "南山区"}}};
    SearchParamValue search;
    search.districtNames = districts;
    search.photoState = photo;
    search.areaMin = areaMin;
    QStringList got;
    // Joined with plain "=" and "&" for comparison and readable failures. This is not the body as
    // it is sent, where the values are encoded.
    for (const auto &field : housecircle::searchConditions(search, dictionary))
        got << field.first + "=" + field.second;
    QCOMPARE(got.join("&"), expected);
}

void TestHouseCircle::listFieldsOfCollections()
{
    SearchParamValue search;
    // Holds the characters that have a meaning in a form body. At this level the name has to pass
    // through unchanged, because encoding is the work of bodyOf(); encoding it here as well would
    // encode it twice.
    search.communityName = "翡翠 & 湖=1+%#";
    // The arguments come back in order as type=1, mtype=0, pageindex=4 and pagesize=15, followed
    // by the search. The last argument, 2, is what adds searchcontent=collection at the end of the
    // list.
    const FieldList fields = housecircle::listFields(1, 0, 4, 15, housecircle::searchConditions(search, {}), 2);
    QStringList got;
    for (const auto &field : fields)
        got << field.first + "=" + field.second;
    QCOMPARE(got.join("&"), QString("type=1&mtype=0&pageindex=4&pagesize=15&housename=翡翠 & 湖=1+%#"
                                    "&searchcontent=collection"));
}

namespace {
// The smallest listing the form checks accept: a sale on floor 5 of 18, with price, area and one
// contact. It has no building, room or layout, which an ordinary listing may lack but an owner's
// listing may not. Tests break one field at a time from here, so a new required field must be
// added here or unrelated rows start failing.
circleform::Values completeValues()
{
    circleform::Values v;
    v.name = "翡翠湖花园";
    v.address = "长江路1号";
    v.floors = "5";
    v.allfloors = "18";
    v.price = "120";
    v.builtuparea = "89.5";
    v.contacts = {{{"name", "张"}, {"level", "先生"}, {"phone", "13900000000"}}};
    return v;
}
} // namespace

// The unit decides the separator. A real unit stands between dashes, as in 3-2-301, while -1 and 0
// both mean no unit and give 3#301.
void TestHouseCircle::roomText_data()
{
    QTest::addColumn<QString>("building");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unit 2") << "3" << "2" << "301" << "3-2-301";
    QTest::newRow("no unit") << "3" << "-1" << "301" << "3#301";
    QTest::newRow("the form's no unit") << "3" << "0" << "301" << "3#301";
    // An empty unit is not the same as no unit: it counts as a unit with an empty name and leaves
    // two dashes side by side. Only -1 and 0 are tested as switching to "#".
    QTest::newRow("empty unit") << "3" << "" << "301" << "3--301";
    QTest::newRow("unit 12") << "3" << "12" << "301" << "3-12-301";
    // Without building and room there is nothing to separate, so the "#" is dropped as well and
    // the title below is the bare estate name.
    QTest::newRow("neither") << "" << "-1" << "" << "";
}

void TestHouseCircle::roomText()
{
    QFETCH(QString, building);
    QFETCH(QString, unit);
    QFETCH(QString, room);
    QFETCH(QString, expected);
    QCOMPARE(housecircle::roomText({{"buildingNo", building}, {"unitNo", unit}, {"roomNo", room}}), expected);

    // The stand-in's list titles the listing the same way: a listing without
    // building and room by its estate alone, not "翡翠悦府#".
    circleform::Values v = completeValues();
    v.name = "翡翠悦府";
    v.buildingNo = building;
    v.unitNo = unit;
    v.roomNo = room;
    QVERIFY(sessionCall(api::app_housegroupadd, housecircle::bodyOf(circleform::bodyFields(v))).success);
    const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody()
                                                                       .add("type", 0).add("mtype", 1)
                                                                       .add("pageindex", 1).add("pagesize", 30))
                               .data.toObject().value("data").toArray();
    QVERIFY(!own.isEmpty());
    // The list puts the newest listing first, so the first of the user's own rows is the one just
    // added. The expected title is the estate name with the room text directly behind it, for
    // example 翡翠悦府3-2-301.
    QCOMPARE(own.first().toObject().value("title").toString(), "翡翠悦府" + expected);
}

// Figures may arrive as JSON numbers or as text, and both must read as they were stored, without
// rounding and without an exponent.
void TestHouseCircle::numbersAsStored_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QVariant("999999.9999") << "999999.9999";
    QTest::newRow("four decimals") << QVariant("123.4567") << "123.4567";
    QTest::newRow("number") << QVariant(999999.9) << "999999.9";
    // Qt's default conversion of a double keeps six significant digits and would show this as
    // 1.23457e+06. The seven digits expected here need an explicit format.
    QTest::newRow("big number") << QVariant(1234567.0) << "1234567";
    // A text that already holds an exponent is written out in full as well, so it can stand in a
    // price field that refuses the letter e.
    QTest::newRow("exponent text") << QVariant("1e+06") << "1000000";
    // A missing value reads as "0", not as an empty text. Together with the form checks, which
    // refuse a price or area of 0, an absent figure cannot go back as a real one.
    QTest::newRow("missing") << QVariant() << "0";
}

void TestHouseCircle::numbersAsStored()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(housecircle::numberText(value), expected);
}

// The place is built from district, area, address and estate name, and it contains "&", "#", "+"
// and "=". Each of these would cut the address short or change it if it entered the link without
// being encoded.
void TestHouseCircle::mapAddressKeepsItsPlaceWhole()
{
    const QVariantMap record{{"districtname", "蜀山区"}, {"areaname", "三里庵"}, {"address", "长江路 1&2号#3"},
                             {"name", "A+B=C"}};
    const QString place = housecircle::placeText(record);
    QCOMPARE(place, QString("蜀山区三里庵长江路 1&2号#3A+B=C"));
    const QUrl url(housecircle::mapUrl("https://example.test/", "117.2", "31.8", place, "合肥"));
    QCOMPARE(url.path(), QString("/map/search.html"));
    // An unencoded "#" in the address would begin the fragment, and everything after it would be
    // lost from the name. An empty fragment shows that it stayed inside the query.
    QVERIFY(url.fragment().isEmpty());
    const QUrlQuery query(url);
    // Decoding the item must give back the whole text. An unencoded "&" would have ended the name
    // at "长江路 1" and turned the rest into another item.
    QCOMPARE(query.queryItemValue("name", QUrl::FullyDecoded), place);
    QCOMPARE(query.queryItemValue("city", QUrl::FullyDecoded), QString("合肥"));
    QCOMPARE(query.queryItemValue("lng", QUrl::FullyDecoded), QString("117.2"));
}


// Rows name the changes made to a complete listing and the one message expected. Where a listing
// breaks several rules at once, the row also fixes which message comes first, since the form shows
// one warning at a time.
void TestHouseCircle::formChecks_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("pending");
    QTest::addColumn<QString>("expected");
    QTest::newRow("complete") << "" << 0 << 0 << "";
    QTest::newRow("no estate") << "name" << 0 << 0 << "请填写小区名";
    QTest::newRow("owner without building") << "owner" << 0 << 0 << "房主房源必须填写楼栋号";
    // The owner rows climb a ladder: nothing set asks for the building, with a building it asks
    // for the room, and with both it asks for the layout. Each step proves the previous check was
    // passed.
    QTest::newRow("owner without room") << "owner building" << 0 << 0 << "房主房源必须填写房号";
    QTest::newRow("no address") << "address" << 0 << 0 << "请填写地址";
    // Blanks count as empty. The text used holds an ordinary space and the full-width space
    // U+3000, which a Chinese input method easily leaves behind.
    QTest::newRow("estate of blanks") << "blankname" << 0 << 0 << "请填写小区名";
    QTest::newRow("owner with a building of blanks") << "owner blankbuilding" << 0 << 0 << "房主房源必须填写楼栋号";
    QTest::newRow("address of blanks") << "blankaddress" << 0 << 0 << "请填写地址";
    QTest::newRow("owner without layout") << "owner building room" << 0 << 0 << "请填写户型";
    QTest::newRow("floor 0") << "floor0" << 0 << 0 << "请填写所在楼层";
    QTest::newRow("floor above the building") << "floor30" << 0 << 0 << "所在楼层不能大于总楼层";
    // Basements are allowed: floor -1 in a building of 0 floors passes, since -1 is not above 0.
    // Floor 0 is the one refused, because it stands for no floor filled in.
    QTest::newRow("floor -1 of 0") << "basement" << 0 << 0 << "";
    // With both figures missing the price is named first; the next row, with a price, then gets
    // the message for the area.
    QTest::newRow("price before area") << "price area" << 0 << 0 << "请填写价格";
    QTest::newRow("no area") << "area" << 0 << 0 << "请填写面积";
    QTest::newRow("ten-digit phone") << "phone10" << 0 << 0 << "请填写完整且正确的联系人信息";
    QTest::newRow("eleven letters") << "letters" << 0 << 0 << "请填写完整且正确的联系人信息";
    QTest::newRow("landline with area code") << "landline" << 0 << 0 << "";
    // Both faults are present, 31 photos and one still being compressed, and the limit is reported
    // first. Waiting would not help a user who has to remove a photo anyway.
    QTest::newRow("31 photos") << "" << 31 << 1 << "请减少图片数量，房源至多有30张图片！";
    QTest::newRow("still compressing") << "" << 3 << 1 << "正在处理图片请稍后！";
}

void TestHouseCircle::formChecks()
{
    QFETCH(QString, change);
    QFETCH(int, photos);
    QFETCH(int, pending);
    QFETCH(QString, expected);
    circleform::Values v = completeValues();
    // Skipping empty parts makes the empty change of the "complete" row an empty list, so that row
    // checks the listing untouched.
    const QStringList changes = change.split(' ', Qt::SkipEmptyParts);
    for (const QString &c : changes) {
        if (c == "name") v.name.clear();
        if (c == "owner") v.propertys = 2;
        if (c == "building") v.buildingNo = "3";
        if (c == "room") v.roomNo = "301";
        if (c == "address") v.address.clear();
        if (c == "blankname") v.name = QStringLiteral(" \u3000");
        if (c == "blankbuilding") v.buildingNo = QStringLiteral("  ");
        if (c == "blankaddress") v.address = QStringLiteral("\t ");
        if (c == "floor0") v.floors = "0";
        if (c == "floor30") v.floors = "30";
        // Both figures change together. Floor -1 alone, with the total left at 18, would not test
        // a building without floors above ground.
        if (c == "basement") { v.floors = "-1"; v.allfloors = "0"; }
        if (c == "price") v.price.clear();
        if (c == "area") v.builtuparea.clear();
        // The faulty contact is appended behind a correct one, so a check that looked at the first
        // contact alone would let these rows pass.
        if (c == "phone10") v.contacts << QVariantMap{{"name", "李"}, {"phone", "1390000000"}};
        if (c == "letters") v.contacts << QVariantMap{{"name", "李"}, {"phone", "abcdefghijk"}};
        if (c == "landline") v.contacts << QVariantMap{{"name", "李"}, {"phone", "0551-12345678"}};
    }
    // An empty message means that no problem was found. The counts of photos and pending
    // compressions are passed in, which lets the limits be tested without a window or a picture.
    QCOMPARE(circleform::firstProblem(v, photos, pending).message, expected);
    if (expected == QLatin1String("请填写完整且正确的联系人信息")) {
        // The stand-in keeps the contacts' rule for a listing sent by hand.
        const SessionOutcome outcome = sessionCall(api::app_housegroupadd, housecircle::bodyOf(circleform::bodyFields(v)));
        QVERIFY(!outcome.success);
        QCOMPARE(outcome.message, expected);
    }
}

// The wordings of the boxes are turned into what is stored: a building loses its 栋, the two
// prompts of the building box mean no building, two decoration words get their short forms, and
// layout numerals become digits.
void TestHouseCircle::formWords_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("building chosen") << "building" << "12栋" << "12";
    QTest::newRow("no building") << "building" << "请选择" << "";
    // The entry that opens the input for a building is an item of the same box. Were it not mapped
    // to an empty text, a form left on it would save 手动添加 as its building.
    QTest::newRow("manual entry") << "building" << "手动添加" << "";
    QTest::newRow("plain decoration") << "decoration" << "普通装修" << "简装";
    QTest::newRow("middle decoration") << "decoration" << "中等装修" << "中装";
    QTest::newRow("other decoration") << "decoration" << "精装" << "精装";
    QTest::newRow("layout numerals") << "layout" << "三室二厅一卫" << "3室2厅1卫";
}

void TestHouseCircle::formWords()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    if (kind == "building")
        QCOMPARE(circleform::buildingOf(text), expected);
    else if (kind == "decoration")
        QCOMPARE(circleform::decorationChoice(text), expected);
    else
        QCOMPARE(circleform::hutypeDigits(text), expected);
}

// The unit box cannot show every stored unit. While a listing is edited and the box was not
// changed, the record's own unit is sent; once it is changed, or for a new listing, the index of
// the box counts.
void TestHouseCircle::untouchedUnitIsKept_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no unit kept") << 0 << false << "-1" << true << "-1";
    // The box stands at 0 because it does not show 12. Sending the index would turn unit 12 into
    // no unit on a save that changed nothing.
    QTest::newRow("unit 12 kept") << 0 << false << "12" << true << "12";
    QTest::newRow("changed to 3") << 3 << true << "12" << true << "3";
    // The box is not marked as changed here, yet its index is sent: a new listing has no record
    // whose unit could be kept.
    QTest::newRow("new listing") << 2 << false << "" << false << "2";
}

void TestHouseCircle::untouchedUnitIsKept()
{
    QFETCH(int, index);
    QFETCH(bool, changed);
    QFETCH(QString, record);
    QFETCH(bool, editing);
    QFETCH(QString, expected);
    QCOMPARE(circleform::unitToSend(index, changed, record, editing), expected);
}

void TestHouseCircle::publishedListingComesBackWhole_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// Sends a listing full of awkward values without a form, reads it back, then sends it again as an
// untouched edit and reads it once more. The first reading checks encoding and storage; the second
// checks what an edit must not lose.
void TestHouseCircle::publishedListingComesBackWhole()
{
    QFETCH(bool, rent);
    circleform::Values v = completeValues();
    v.rent = rent;
    v.name = "翡翠 & 湖=花园 + 100% #1";
    v.remark = "<b>备注</b> & = + % # 中文";
    // Ten digits with four decimals. A float, or a double printed with its default six digits,
    // would come back as 1000000 or 1e+06 and fail.
    v.price = "999999.9999";
    v.builtuparea = "123.4567";
    v.unitNo = "12";
    v.buildingNo = "3";
    v.roomNo = "301";
    v.tags = QStringList{"学区房", "近地铁"};
    v.traffic = QStringList{"地铁1号线", "公交"};
    v.peitao = QStringList{"床", "空调"};
    // The second contact carries the separators of a form body inside JSON inside a field, so it
    // comes back right only if both layers are encoded and decoded in order.
    v.contacts << QVariantMap{{"name", "王&=+%#"}, {"level", "女士"}, {"phone", "13955550000"}};
    v.photoUrls = QStringList{"http://127.0.0.1:1/a.jpg", "http://127.0.0.1:1/b.jpg"};
    v.photoTitles = QStringList{"图1", "图2"};
    // The estate is known to the server by this id but has no entry in the local archive, which is
    // the case where a client could lose the link on a later save.
    v.estateMyId = idOf(990777);   // not in the local archive
    QVERIFY(sessionCall(api::app_housegroupadd, housecircle::bodyOf(circleform::bodyFields(v))).success);

    // The reply to adding a listing is used here for its success alone; the id is taken from the
    // first row of the user's own list, which relies on the newest listing standing first.
    const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody()
                                                                       .add("type", rent ? 1 : 0).add("mtype", 1)
                                                                       .add("pageindex", 1).add("pagesize", 30))
                               .data.toObject().value("data").toArray();
    QVERIFY(!own.isEmpty());
    const int id = own.first().toObject().value("id").toInt();
    // A lambda because the detail is read twice, after publishing and after the edit. The id is
    // captured by value, and each call asks the server again.
    auto detailOf = [id] {
        return sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject().toVariantMap();
    };
    QVariantMap d = detailOf();
    QCOMPARE(d.value("name").toString(), v.name);
    QCOMPARE(d.value("remark").toString(), v.remark);
    QCOMPARE(housecircle::numberText(d.value("price")), QString("999999.9999"));
    QCOMPARE(housecircle::numberText(d.value("builtuparea")), QString("123.4567"));
    QCOMPARE(d.value("unitNo").toString(), QString("12"));
    QCOMPARE(d.value("mycommunityid").toInt(), 990777);
    // Two contacts are the one from completeValues() and the one added above. The order counts
    // too, since the second is looked up by position.
    QCOMPARE(circleform::contactsOf(d.value("contacts")).size(), 2);
    QCOMPARE(circleform::contactsOf(d.value("contacts")).at(1).value("name").toString(), QString("王&=+%#"));
    QCOMPARE(d.value("picture").toStringList(), v.photoUrls);
    QCOMPARE(d.value("own").toBool(), true);

    // Saved again untouched: the estate (communityid 0), unit, numbers and
    // photos stay.
    circleform::Values again = v;
    again.edit = true;
    again.listingId = idOf(id);
    // Both estate ids are left unset, as a form does when it cannot find the estate in its
    // archive. The server has to read this as "not sent" and keep 990777 rather than clear the
    // link.
    again.estateMyId = RecordId();
    again.estateId = RecordId();
    // Goes through the same function as the form: index 0, not changed, editing. It gives the
    // stored "12" back, where the bare index would have given no unit.
    again.unitNo = circleform::unitToSend(0, false, d.value("unitNo").toString(), true);
    again.price = housecircle::numberText(d.value("price"));
    again.builtuparea = housecircle::numberText(d.value("builtuparea"));
    again.photoUrls = d.value("picture").toStringList();
    QVERIFY(sessionCall(api::app_housegroupedit, housecircle::bodyOf(circleform::bodyFields(again))).success);
    d = detailOf();
    // The values that were sent again prove little on their own; this one was not sent, so it can
    // only have survived on the server.
    QCOMPARE(d.value("mycommunityid").toInt(), 990777);
    QCOMPARE(d.value("unitNo").toString(), QString("12"));
    QCOMPARE(housecircle::numberText(d.value("price")), QString("999999.9999"));
    QCOMPARE(housecircle::numberText(d.value("builtuparea")), QString("123.4567"));
    QCOMPARE(d.value("picture").toStringList(), v.photoUrls);
}

// Three states of the unit box and the text expected in both titles. The stored unit is empty for
// a new listing, and the test takes that as the sign of whether it is editing.
void TestHouseCircle::listingWithoutUnitReadsAsNone_data()
{
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<QString>("storedUnit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unit box left at 单元") << 0 << QString() << "12#1203";
    QTest::newRow("older listing without unit, saved again") << 0 << "-1" << "12#1203";
    QTest::newRow("third unit") << 3 << QString() << "12-3-1203";
}

// What the form sends for its unit box reads the same in the list's title
// and in the detail's title line.
void TestHouseCircle::listingWithoutUnitReadsAsNone()
{
    QFETCH(int, comboIndex);
    QFETCH(QString, storedUnit);
    QFETCH(QString, expected);
    circleform::Values v = completeValues();
    v.name = QStringLiteral("单元测试花园");
    v.buildingNo = "12";
    v.roomNo = "1203";
    // The fourth argument, editing, is true exactly when a stored unit is given. The first row
    // therefore sends what an untouched box of a new form sends, the second keeps the record's -1,
    // and both must end as 12#1203.
    v.unitNo = circleform::unitToSend(comboIndex, false, storedUnit, !storedUnit.isEmpty());
    QVERIFY(sessionCall(api::app_housegroupadd, housecircle::bodyOf(circleform::bodyFields(v))).success);
    const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody()
                                                                       .add("type", 0).add("mtype", 1)
                                                                       .add("pageindex", 1).add("pagesize", 30))
                               .data.toObject().value("data").toArray();
    QVERIFY(!own.isEmpty());
    QCOMPARE(own.first().toObject().value("title").toString(), v.name + expected);
    const QVariantMap d =
        sessionCall(api::app_housegroupdetail, FormBody().add("id", own.first().toObject().value("id").toInt()))
            .data.toObject().toVariantMap();
    QCOMPARE(housecircle::roomText(d), expected);
}

// Any area of the company's city, not only the few the demo circle's own
// listings stand in, comes back with the listing.
void TestHouseCircle::archiveEstateKeepsTheAreaSent()
{
    const QStringList demoAreas{"三里庵", "稻香村", "万达广场", "望湖城", "四牌楼",
                                "火车站", "天鹅湖", "滨湖世纪城", "大蜀山", "明珠广场"};
    QVariantMap estate;
    for (int id : fixture->company().estateIds()) {
        // Stops at the first estate whose area lies outside the demo list and has an id. If the
        // loop runs to its end, the variable holds the last estate, so the check below is needed
        // to notice that none was found.
        estate = fixture->company().estate(id);
        if (!demoAreas.contains(estate.value("areaname").toString()) && estate.value("areaid").toInt() > 0)
            break;
    }
    QVERIFY(!demoAreas.contains(estate.value("areaname").toString()));
    circleform::Values v = completeValues();
    v.name = estate.value("name").toString();
    v.estateMyId = idOf(estate.value("id").toInt());
    v.district = idOf(estate.value("district").toInt());
    v.area = idOf(estate.value("areaid").toInt());
    v.remark = QStringLiteral("片区");
    QVERIFY(sessionCall(api::app_housegroupadd, housecircle::bodyOf(circleform::bodyFields(v))).success);
    const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody().add("type", 0).add("mtype", 1)
                                                                      .add("pageindex", 1).add("pagesize", 30))
                               .data.toObject().value("data").toArray();
    QVERIFY(!own.isEmpty());
    const QVariantMap d = sessionCall(api::app_housegroupdetail, FormBody().add("id", own.first().toObject().value("id").toInt()))
                              .data.toObject().toVariantMap();
    QCOMPARE(d.value("mycommunityid").toLongLong(), v.estateMyId.value());
    QCOMPARE(d.value("districtname").toString(), estate.value("districtname").toString());
    QCOMPARE(d.value("areaname").toString(), estate.value("areaname").toString());
    QCOMPARE(d.value("areaid").toLongLong(), v.area.value());
}

// Compares three views of the same sale listings: the whole circle, the user's own and the
// collected ones. The later tests and the detail window rely on these demo figures and keys.
void TestHouseCircle::standinListsPagesOwnAndCollected()
{
    const auto list = [](int kind, int mtype, const QString &extra = QString()) {
        FormBody body;
        body.add("type", kind).add("mtype", mtype).add("pageindex", 1).add("pagesize", 30);
        if (!extra.isEmpty())
            body.add("searchcontent", extra);
        return sessionCall(api::app_housegrouppostst, body).data.toObject();
    };
    const QJsonObject sale = list(0, 0);
    // At least 40 listings with a page size of 30 means the first page must be cut off at exactly
    // 30, while the total still counts them all.
    QVERIFY(sale.value("total").toInt() >= 40);
    QCOMPARE(sale.value("data").toArray().size(), 30);
    const QJsonObject own = list(0, 1);
    QVERIFY(own.value("total").toInt() > 0);
    for (const QJsonValue &row : own.value("data").toArray())
        QVERIFY(row.toObject().value("own").toBool());
    const QJsonObject collected = list(0, 0, "collection");
    // Fewer than the whole circle shows that searchcontent narrows the list; if it were ignored,
    // both totals would be equal.
    QVERIFY(collected.value("total").toInt() < sale.value("total").toInt());

    // The detail carries every key the detail window draws.
    const int id = sale.value("data").toArray().first().toObject().value("id").toInt();
    const QJsonObject detail = sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject();
    for (const char *key : {"id", "own", "islike", "name", "buildingNo", "unitNo", "roomNo", "districtname",
                            "areaname", "address", "housetype", "author", "hutype", "propertysname", "builtuparea",
                            "floors", "allfloors", "price", "unitprice", "renovation", "property", "primaryschool",
                            "middleschool", "garage", "propertyquan", "toward", "keys", "time", "seetime", "traffic",
                            "tags", "contacts", "fenyong", "remark", "picture", "mycommunityid", "propertys"})
        QVERIFY2(detail.contains(QLatin1String(key)), key);
}

// Deleting and editing another agency's listing must fail on the server, not just be missing from
// the menus. The last call then finds the listing still there, so a refusal that had deleted it
// first would be noticed.
void TestHouseCircle::standinRefusesOtherAgenciesWrites()
{
    const int other = firstId(0, false);
    QVERIFY(other > 0);
    const QJsonObject detail = sessionCall(api::app_housegroupdetail, FormBody().add("id", other)).data.toObject();
    QVERIFY(!detail.value("own").toBool());
    SessionOutcome removed = sessionCall(api::app_housegroupdel, FormBody().add("id", other));
    QVERIFY(!removed.success);
    SessionOutcome edited = sessionCall(api::app_housegroupedit, FormBody().add("id", other).add("name", "x"));
    QVERIFY(!edited.success);
    QVERIFY(sessionCall(api::app_housegroupdetail, FormBody().add("id", other)).success);
}

namespace {
// The complete listing's body with some fields set to other texts.
QByteArray listingBodyWith(const QVariantMap &changes)
{
    // Replaces fields the body already has and adds none. A key in the changes that bodyFields()
    // does not use is passed over without a word, and the listing would go out complete, so a row
    // with a misspelt key does not test what its name says.
    housecircle::FieldList fields = circleform::bodyFields(completeValues());
    for (auto &field : fields) {
        if (changes.contains(field.first))
            field.second = changes.value(field.first).toString();
    }
    return housecircle::bodyOf(fields);
}
} // namespace

// Each row changes single fields of a complete body, and an empty refusal means the listing is
// taken. The rows repeat the form's rules with its messages and add figures a form would not let
// through, such as a negative price, inf or a number too large for a double.
void TestHouseCircle::standinHoldsAListingToTheFormsChecks_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("complete") << QVariantMap{} << "";
    QTest::newRow("basement of a bungalow") << QVariantMap{{"floors", "-1"}, {"allfloors", "0"}} << "";
    // Blanks around a figure are no fault: " 120 " is read as 120, unlike the malformed figures
    // below.
    QTest::newRow("price as text with blanks") << QVariantMap{{"price", " 120 "}} << "";
    QTest::newRow("no address") << QVariantMap{{"address", ""}} << "请填写地址";
    QTest::newRow("owner without building") << QVariantMap{{"propertys", "2"}} << "房主房源必须填写楼栋号";
    QTest::newRow("owner without room") << QVariantMap{{"propertys", "2"}, {"buildingNo", "3"}} << "房主房源必须填写房号";
    QTest::newRow("owner without layout")
        << QVariantMap{{"propertys", "2"}, {"buildingNo", "3"}, {"roomNo", "301"}} << "请填写户型";
    QTest::newRow("floor 0") << QVariantMap{{"floors", "0"}} << "请填写所在楼层";
    QTest::newRow("floor above the building") << QVariantMap{{"floors", "30"}} << "所在楼层不能大于总楼层";
    QTest::newRow("no price") << QVariantMap{{"price", ""}} << "请填写价格";
    // Zero is answered like a missing price, with the request to fill it in, while a negative or
    // infinite one is called malformed. The area rows draw the same line between 0.0 and -89.5.
    QTest::newRow("price 0") << QVariantMap{{"price", "0"}} << "请填写价格";
    QTest::newRow("negative price") << QVariantMap{{"price", "-120"}} << "数值格式不正确";
    QTest::newRow("infinite price") << QVariantMap{{"price", "inf"}} << "数值格式不正确";
    QTest::newRow("price beyond doubles") << QVariantMap{{"price", "1e400"}} << "数值格式不正确";
    QTest::newRow("area 0") << QVariantMap{{"builtuparea", "0.0"}} << "请填写面积";
    QTest::newRow("negative area") << QVariantMap{{"builtuparea", "-89.5"}} << "数值格式不正确";
    QTest::newRow("a title for each photo")
        << QVariantMap{{"purl", "http://x/a.png,http://x/b.png"}, {"ptitle", "客厅,卧室"}} << "";
    // Two photos, but splitting the titles at the commas gives 客厅, 南向 and 卧室. With three titles
    // for two photos the later ones would shift, so the server refuses the whole listing.
    QTest::newRow("a title split in two")
        << QVariantMap{{"purl", "http://x/a.png,http://x/b.png"}, {"ptitle", "客厅,南向,卧室"}} << "图片标题与图片数量不一致";
}

void TestHouseCircle::standinHoldsAListingToTheFormsChecks()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QString, refusal);
    // The total alone is needed, so one row per page is enough. Counting before and after shows
    // that a refused listing was not stored all the same, which the message by itself would not
    // tell.
    const int before = sessionCall(api::app_housegrouppostst, FormBody().add("type", 0).add("mtype", 1)
                                                                  .add("pageindex", 1).add("pagesize", 1))
                           .data.toObject().value("total").toInt();
    const SessionOutcome outcome = sessionCall(api::app_housegroupadd, listingBodyWith(changes));
    QCOMPARE(outcome.success, refusal.isEmpty());
    if (!refusal.isEmpty())
        QCOMPARE(outcome.message, refusal);
    const int after = sessionCall(api::app_housegrouppostst, FormBody().add("type", 0).add("mtype", 1)
                                                                 .add("pageindex", 1).add("pagesize", 1))
                          .data.toObject().value("total").toInt();
    // Trace for the two outcomes: with 7 own listings before, an accepted one must give 8 and a
    // refused one must leave 7.
    QCOMPARE(after, before + (refusal.isEmpty() ? 1 : 0));
}

void TestHouseCircle::standinEditKeepsTheFiguresItIsNotSent()
{
    // The kind of house is set to 公寓 on purpose: it is a value an edit could silently replace with
    // a default, and the check further down would then show it.
    QVERIFY(sessionCall(api::app_housegroupadd, listingBodyWith({{"houseType", "公寓"}})).success);
    const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody().add("type", 0).add("mtype", 1)
                                                                       .add("pageindex", 1).add("pagesize", 30))
                               .data.toObject().value("data").toArray();
    QVERIFY(!own.isEmpty());
    const int id = own.first().toObject().value("id").toInt();
    // Only the remark changes: floors, price, area and the kind of house stay.
    QVERIFY(sessionCall(api::app_housegroupedit, FormBody().add("id", id).add("name", "翡翠湖花园")
                                                     .add("remark", "只改备注")).success);
    const QVariantMap d = sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject().toVariantMap();
    QCOMPARE(d.value("remark").toString(), QString("只改备注"));
    // These figures come from completeValues(): floor 5 of 18, 120 and 89.5. The edit sent none of
    // them, so a server that read a missing field as 0 or as empty would fail here.
    QCOMPARE(d.value("floors").toInt(), 5);
    QCOMPARE(d.value("allfloors").toInt(), 18);
    QCOMPARE(housecircle::numberText(d.value("price")), QString("120"));
    QCOMPARE(housecircle::numberText(d.value("builtuparea")), QString("89.5"));
    QCOMPARE(d.value("housetype").toString(), QString("公寓"));
    QCOMPARE(d.value("address").toString(), QString("长江路1号"));
}

void TestHouseCircle::demoUnitPricesFollowTheAreaShown()
{
    const QJsonArray rows = sessionCall(api::app_housegrouppostst, FormBody().add("type", 0).add("mtype", 0)
                                                                        .add("pageindex", 1).add("pagesize", 30))
                                .data.toObject().value("data").toArray();
    QVERIFY(rows.size() >= 8);
    // Every fourth demo listing has half a square metre more: a save of it
    // untouched must not change the unit price it shows.
    for (const QJsonValue &row : rows) {
        const int id = row.toObject().value("id").toInt();
        const QVariantMap d = sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject().toVariantMap();
        // Read through their text, since a figure may come as a JSON text or a number and
        // toString() covers both.
        const double area = d.value("builtuparea").toString().toDouble();
        const double price = d.value("price").toString().toDouble();
        QVERIFY(area > 0);
        // The price is in 万, so the unit price is price × 10000 / area, rounded to a whole number.
        // A price of 120 and an area of 89.5 give 1200000 / 89.5 = 13407.8, shown as 13408.
        // Working with an area cut to 89 would give 13483.
        QVERIFY2(d.value("unitprice").toString() == QString::number(qRound64(price * 10000 / area)),
                 qPrintable(QString("%1: %2 万, %3 平, %4 元/平").arg(id).arg(price).arg(area).arg(d.value("unitprice").toString())));
    }
}

// Follows the number of list requests: one for the first show, a second for a tab opened for the
// first time, and none for going back. Loading every tab at the start would ask the server for
// pages nobody looks at.
void TestHouseCircle::pageLoadsEachTabOnItsFirstShow()
{
    auto &server = fixture->server();
    server.clearLog();
    HouseCircleWidget page;
    page.resize(1200, 800);
    page.show();
    QTRY_COMPARE(server.requestsTo("app/housegrouppostst").size(), 1);
    QCOMPARE(page.findChild<QPushButton *>("publishPushButton")->text(), QString("新增出售"));
    // Waits for the rows as well as the request, so the first list is filled before the tabs are
    // switched and its reply cannot fall into the counts that follow.
    QTRY_VERIFY(!page.list(1)->rows().isEmpty());
    page.findChild<QPushButton *>("pushButton_4")->click();
    QCOMPARE(page.findChild<QPushButton *>("publishPushButton")->text(), QString("新增出租"));
    QTRY_COMPARE(server.requestsTo("app/housegrouppostst").size(), 2);
    const standin::Request second = server.requestsTo("app/housegrouppostst").last();
    QCOMPARE(fieldOf(second, "type"), QString("1"));
    QCOMPARE(fieldOf(second, "mtype"), QString("1"));
    page.findChild<QPushButton *>("pushButton_1")->click();
    // A request that must not happen cannot be waited for. Letting the server settle first gives a
    // wrong third request the time to arrive before it is counted.
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo("app/housegrouppostst").size(), 2);
    // A list is created when its tab is opened, so the tab that was left out has none yet. Callers
    // of list() must expect null for such a tab.
    QVERIFY(!page.list(2));
}

void TestHouseCircle::listRequestCarriesTheSearchAsPairs()
{
    auto &server = fixture->server();
    HouseCircleListWidget list;
    list.resize(1000, 700);
    list.show();
    list.setListKind(0, 0, 0);
    QTRY_VERIFY(!list.rows().isEmpty());
    const int total = list.pager()->totalCount();
    QVERIFY(total > 20);
    server.clearLog();
    // Moves to page 2 so that the search that follows has something to reset. Without this step a
    // pageindex of 1 in the search would prove nothing.
    list.pager()->nextPage();
    QTRY_COMPARE(server.requestsTo("app/housegrouppostst").size(), 1);
    QCOMPARE(fieldOf(server.requestsTo("app/housegrouppostst").last(), "pageindex"), QString("2"));
    SearchParamValue search;
    search.communityName = "翡翠湖 & =+%#";
    search.areaMin = "50";
    list.applySearch(search);
    QTRY_COMPARE(server.requestsTo("app/housegrouppostst").size(), 2);
    const standin::Request searched = server.requestsTo("app/housegrouppostst").last();
    // A new search starts at page 1. Staying on page 2 would show an empty page whenever the
    // narrower result fits on one.
    QCOMPARE(fieldOf(searched, "pageindex"), QString("1"));
    QCOMPARE(fieldOf(searched, "housename"), QString("翡翠湖 & =+%#"));
    QCOMPARE(fieldOf(searched, "mjone"), QString("50"));
    // The whole list of names is compared, order included. This shows that conditions left unset
    // are not sent as empty fields, and that the search follows the four fixed ones.
    QCOMPARE(fieldNames(searched),
             QStringList({"type", "mtype", "pageindex", "pagesize", "mjone", "housename"}));
    // A reload drops the conditions.
    list.refreshData();
    QTRY_COMPARE(server.requestsTo("app/housegrouppostst").size(), 3);
    QCOMPARE(fieldNames(server.requestsTo("app/housegrouppostst").last()),
             QStringList({"type", "mtype", "pageindex", "pagesize"}));
}

// One reply carries all shapes at once, one to a row, and each row's cell is compared with the
// flag beside its shape. What counts is a photo with an address: an empty text, an empty list and
// the text "[]" all mean none.
void TestHouseCircle::pictureMarkFollowsThePhotos()
{
    auto &server = fixture->server();
    // Each row's photos in one of the shapes a list reply may hold, and
    // whether the address cell marks it "有图".
    const QList<QPair<QJsonValue, bool>> shapes{{QJsonValue("http://127.0.0.1:1/a.jpg"), true},
                                                 {QJsonValue(""), false},
                                                 {QJsonValue(QJsonArray{"", "http://127.0.0.1:1/a.jpg"}), true},
                                                 {QJsonValue(QJsonArray{}), false},
                                                 {QJsonValue("[]"), false},
                                                 {QJsonValue(R"(["http://127.0.0.1:1/a.jpg"])"), true},
                                                 {QJsonValue(), false}};
    QJsonArray rows;
    for (int i = 0; i < shapes.size(); ++i)
        rows.append(QJsonObject{{"id", 700 + i}, {"title", QString("房源%1").arg(i)}, {"picture", shapes.at(i).first}});
    server.script("app/housegrouppostst", standin::Reply::envelope(200, QJsonObject{{"total", rows.size()}, {"data", rows}}));
    HouseCircleListWidget list;
    list.resize(1000, 700);
    list.show();
    list.setListKind(0, 0, 0);
    QTRY_COMPARE(list.rows().size(), shapes.size());
    for (int i = 0; i < shapes.size(); ++i) {
        const QString cell = list.rows().at(i).value("key_address").toString();
        QVERIFY2(cell.contains("有图") == shapes.at(i).second, qPrintable(QString("row %1: %2").arg(i).arg(cell)));
    }
}

// A total past what an int holds was read as 0: "共0页" over a page of rows.
void TestHouseCircle::totalPastAnIntIsReadWhole_data()
{
    QTest::addColumn<QJsonValue>("total");
    QTest::addColumn<QString>("pages");   // empty: refused as a wrong reply
    // The pager below is set to 20 rows, so 2147483600 / 20 gives 107374180 pages. This total
    // still fits an int, whose largest value is 2147483647; the next one, 5000000000 / 20 =
    // 250000000, does not.
    QTest::newRow("number near the int limit") << QJsonValue(2147483600.0) << "107374180";
    QTest::newRow("number past an int") << QJsonValue(5000000000.0) << "250000000";
    QTest::newRow("text past an int") << QJsonValue("5000000000") << "250000000";
    // A count cannot be a fraction. Such a reply is refused as a whole instead of being rounded,
    // which is why the test expects no rows either.
    QTest::newRow("fraction") << QJsonValue(12.5) << "";
}

void TestHouseCircle::totalPastAnIntIsReadWhole()
{
    QFETCH(QJsonValue, total);
    QFETCH(QString, pages);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    const QJsonArray rows{QJsonObject{{"id", 701}, {"title", "房源"}}};
    server.script("app/housegrouppostst", standin::Reply::envelope(200, QJsonObject{{"total", total}, {"data", rows}}));
    HouseCircleListWidget list;
    list.resize(1000, 700);
    list.show();
    // Set before the list kind, which starts the loading; the page counts in the data rows depend
    // on 20 rows a page.
    list.pager()->setPageSize(20);
    list.setListKind(0, 0, 0);
    QTRY_VERIFY(server.answerCount("app/housegrouppostst") >= 1);
    // The refused reply changes nothing on screen, so there is no sign to wait for. After the
    // answer is out and the server is quiet, the widget has had its chance to show it.
    QVERIFY(testwaits::settle(&server));
    auto *description = list.findChild<QLabel *>(QStringLiteral("pageDesLabel"));
    if (pages.isEmpty()) {
        QVERIFY(list.rows().isEmpty());
        // Rows and pager agree in the refused case: no rows, 0 pages and a total of 0, although
        // the reply did contain one row.
        QCOMPARE(description->text(), QStringLiteral(" 条，共0页，共计0条，当前第 "));
        return;
    }
    QTRY_COMPARE(list.rows().size(), 1);
    QCOMPARE(description->text(), QStringLiteral(" 条，共%1页，共计%2条，当前第 ")
                                      .arg(pages, QString::number(qint64(jsonfields::decimal(total)))));
}

// Two list requests overlap and the answer to the older one arrives last. Showing replies as they
// come in would leave the page filled with rows of a request the user has already moved on from.
void TestHouseCircle::supersededListReplyIsDropped()
{
    auto &server = fixture->server();
    HouseCircleListWidget list;
    list.resize(1000, 700);
    list.show();
    list.setListKind(0, 0, 0);
    QTRY_VERIFY(!list.rows().isEmpty());
    // A slow first page, then a fast second: only the second is shown.
    const QJsonObject slowRows{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", 999991}, {"title", "slow"}}}}};
    // scriptOnce() answers one request and then hands back to the normal reply, so the delay of
    // 600 ms falls on the refresh alone and the page asked for after it comes at once.
    server.scriptOnce("app/housegrouppostst",
                      standin::Reply::envelope(200, slowRows).withDelay(600));
    const int asked = server.requestsTo("app/housegrouppostst").size();
    list.refreshData();
    // The slow reply is for the refresh once its request has arrived.
    QTRY_COMPARE(server.requestsTo("app/housegrouppostst").size(), asked + 1);
    list.pager()->setPageIndex(2);
    list.downloadList();
    // Three answers are the first load, the slow refresh and the second page. Checking before the
    // slow one is out would pass without having tested anything.
    QTRY_VERIFY(server.answerCount("app/housegrouppostst") >= 3);
    QVERIFY(testwaits::settle(&server));
    QVERIFY(!list.rows().isEmpty());
    // The marker id occurs in the slow reply and not in the demo data, so finding it in the first
    // row would mean the old answer had overwritten the new one.
    QVERIFY(list.rows().first().value("id").toInt() != 999991);
}

void TestHouseCircle::onlyOwnRowsOfferDeletionAndTitleShowsLiterally_data()
{
    QTest::addColumn<qint64>("id");
    QTest::newRow("an id") << qint64(5);
    // Read as an int it would delete listing 0.
    QTest::newRow("an id past an int") << qint64(3000000000);
}

// The first row belongs to the user and has markup in its title, the second belongs to someone
// else. The test opens the menu on both, deletes the first, and follows the id from the reply to
// the delete request.
void TestHouseCircle::onlyOwnRowsOfferDeletionAndTitleShowsLiterally()
{
    QFETCH(qint64, id);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    const QJsonArray rows{QJsonObject{{"id", id}, {"title", "<b>x</b>"}, {"own", true}},
                          QJsonObject{{"id", 6}, {"title", "other"}, {"own", false}}};
    server.script("app/housegrouppostst",
                  standin::Reply::envelope(200, QJsonObject{{"total", 2}, {"data", rows}}));
    HouseCircleListWidget list;
    list.resize(1000, 700);
    list.show();
    list.setListKind(0, 1, 0);
    QTRY_COMPARE(list.rows().size(), 2);
    HoverTableWidget *table = list.table();
    // The menu finds its row from the point clicked. Half a row height lands in the middle of row
    // 0, one and a half in the middle of row 1.
    const int rowHeight = table->rowHeight(0);
    list.showTableMeun(QPoint(10, rowHeight + rowHeight / 2));
    // The other agency's row is tried first. The menu is then opened again on the own row and must
    // hold exactly one entry, so it has to be cleared and filled anew on each call.
    QVERIFY(list.tableMenu()->actions().isEmpty());
    list.showTableMeun(QPoint(10, rowHeight / 2));
    QCOMPARE(list.tableMenu()->actions().size(), 1);
    QCOMPARE(list.tableMenu()->actions().first()->text(), QString("删除"));
    server.clearLog();
    list.tableMenu()->actions().first()->trigger();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    const QString message = box->findChild<QLabel *>("contentLabel")->text();
    // The alert's label can show rich text, so the title has to be escaped before it is put in. A
    // bare <b> would vanish from the question and name the listing wrongly.
    QVERIFY2(message.contains("&lt;b&gt;x&lt;/b&gt;"), qPrintable(message));
    // Choosing the menu entry just asks. The request goes out after sureClick, and this count
    // taken in between proves that nothing was deleted before the answer.
    QCOMPARE(server.requestsTo("app/housegroupdel").size(), 0);
    emit box->sureClick();
    QTRY_COMPARE(server.requestsTo("app/housegroupdel").size(), 1);
    QCOMPARE(fieldOf(server.requestsTo("app/housegroupdel").first(), "id"), QString::number(id));
}

// A listing edited goes back under its own id, whole: read as an int it
// would be 0, and the edit would name no listing.
void TestHouseCircle::editSendsTheWholeId()
{
    for (const bool rent : {false, true}) {
        // The two classes share a base but neither derives from the other, so the conditional
        // operator needs a cast to the common pointer type. The same pattern returns wherever a
        // test runs for sale and rent.
        std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                     : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
        form->setEditData({{"id", qint64(3000000000)}, {"name", "长江小区"}, {"buildingNo", "3"}, {"roomNo", "301"}},
                          true);
        // Collected in a list rather than read once: the comparison then also fails if the id is
        // missing from the body or sent twice.
        QStringList ids;
        for (const auto &field : circleform::bodyFields(form->collectValues())) {
            if (field.first == QLatin1String("id"))
                ids << field.second;
        }
        QCOMPARE(ids, QStringList{"3000000000"});
    }
}

// A circle listing's detail as the list opens it: it opens on none of its
// buttons (not on 收藏), and Tab reaches every control.
void TestHouseCircle::detailPopupPassesTheKeyboardCheck()
{
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1100, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Made without a parent, because framed() puts it into the pop-up that is checked. The pop-up
    // is held in a QPointer, which turns null if the window is destroyed.
    auto *detail = new HouseCircleDetailWidget;
    detail->setHouseList(0, 0, idsOf({41}));
    QPointer<QWidget> popup = keyboard::framed(&host, detail, QStringLiteral("房源详情"), QSize(932, 660));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(detail->record().value("id").toInt(), 41, kTestWaitMs);
    // The detail asks for more than its record, and buttons change when replies arrive. The
    // keyboard check needs the finished window, so the server has to be quiet and the pending
    // events handled first.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCoreApplication::processEvents();
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    popup->close();
}

void TestHouseCircle::detailDrawsSaleAndRent()
{
    auto &server = fixture->server();
    // A made-up record that combines the special cases of the drawing: no unit, schools given as
    // the word null, markup in the address, a price as text beside an area as number, an empty
    // tag, two contacts and an empty picture address.
    QJsonObject sale{{"id", 41}, {"name", "翡翠湖花园"}, {"buildingNo", "3"}, {"unitNo", "-1"}, {"roomNo", "301"},
                     {"districtname", "蜀山区"}, {"areaname", "三里庵"}, {"address", "<i>路</i>"},
                     {"primaryschool", "null"}, {"middleschool", "NULL"}, {"price", "999999.9999"},
                     {"builtuparea", 123.4567}, {"floors", 5}, {"allfloors", 18},
                     {"tags", "a,b,,c,d,e,f,g"}, {"own", false},
                     {"contacts", QJsonArray{QJsonObject{{"name", "张"}, {"level", "先生"}, {"phone", "1"}},
                                             QJsonObject{{"name", "李"}, {"level", "女士"}, {"phone", "2"}}}},
                     {"picture", QJsonArray{"", "http://127.0.0.1:1/p.jpg"}}};
    server.script("app/housegroupdetail", standin::Reply::envelope(200, sale));
    HouseCircleDetailWidget detail;
    detail.resize(932, 660);
    detail.show();
    detail.setHouseList(0, 0, idsOf({41}));
    QTRY_COMPARE(detail.record().value("id").toInt(), 41);
    // Estate name and room text joined. The unit of -1 gives the "#" form, as in the rule tested
    // by roomText().
    QCOMPARE(detail.findChild<QLabel *>("nameLabel")->text(), QString("翡翠湖花园3#301"));
    // The address is shown as plain text, so the <i> in the record stays visible as typed and
    // cannot change the look of the label.
    QCOMPARE(detail.findChild<QLabel *>("adressLabel")->textFormat(), Qt::PlainText);
    auto label = [&detail](int n) { return detail.findChild<OmitLabel *>(QString("contentLabel_%1").arg(n)); };
    // An OmitLabel may cut a long text short on screen and keep the whole of it in the tooltip.
    // The checks take whichever holds the full text, so they do not depend on fonts or width.
    QCOMPARE(label(6)->toolTip().isEmpty() ? label(6)->text() : label(6)->toolTip(), QString("楼层：5/18层"));
    QVERIFY(label(7)->text().contains("999999.9999") || label(7)->toolTip().contains("999999.9999"));
    QVERIFY(label(5)->text().contains("123.4567") || label(5)->toolTip().contains("123.4567"));
    // The lower-case word null is read as an absent value and becomes empty, while NULL in
    // capitals stays as it is. The comparison is exact on purpose of this pair of checks.
    QCOMPARE(detail.record().value("primaryschool").toString(), QString());
    QCOMPARE(detail.record().value("middleschool").toString(), QString("NULL"));
    QCOMPARE(detail.findChild<QLabel *>("contactLabel")->text(), QString("张(先生) 1\n李(女士) 2"));
    // The text of this button follows the own flag: another agency's listing can be copied to the
    // house book with 一键保存, the user's own can be changed with 修改, as the rent half shows.
    QCOMPARE(detail.findChild<QPushButton *>("editPushButton")->text(), QString("一键保存"));
    // Seven chips: six in row 0, then the spacer, the seventh in row 1.
    const QList<QLabel *> &chips = detail.tagChips()->chips();
    // The text "a,b,,c,d,e,f,g" has eight parts and one of them is empty. The empty part gets no
    // chip, which leaves seven.
    QCOMPARE(chips.size(), 7);
    auto *grid = detail.findChild<QGridLayout *>("gridLayout_tag");
    int r = 0, c = 0, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(chips.at(6)), &r, &c, &rs, &cs);
    // getItemPosition() gives row and column, and the point is built as column, row. So (0, 1) is
    // the first place of the second row, where the seventh chip goes.
    QCOMPARE(QPoint(c, r), QPoint(0, 1));
    QVERIFY(chips.at(0)->styleSheet().contains("#00B1FF"));
    QCOMPARE(detail.findChild<QWidget *>("widget_tag")->maximumHeight(), 55);
    // The follow-ups are read only; the photos skip the empty address.
    QVERIFY(detail.followView());
    QVERIFY(detail.followView()->isReadOnly());
    QVERIFY(!detail.followView()->inputEdit()->isVisibleTo(&detail));
    // The strip is looked at after this click, which opens the photo tab.
    detail.findChild<QPushButton *>("btn_2")->click();
    QVERIFY(detail.photoStrip());
    QCOMPARE(detail.photoStrip()->placedWidgets().size(), 2);   // one tile and the blank half

    // Rent: labels 18 and 19 hidden, the price as monthly rent.
    QJsonObject rent = sale;
    rent.insert("price", "3500");
    rent.insert("own", true);
    // A second script for the same path takes the place of the first. The new window below
    // therefore gets the rent record, while the sale window keeps what it has already loaded.
    server.script("app/housegroupdetail", standin::Reply::envelope(200, rent));
    HouseCircleDetailWidget rentDetail;
    rentDetail.show();
    rentDetail.setHouseList(1, 0, idsOf({41}));
    QTRY_COMPARE(rentDetail.record().value("price").toString(), QString("3500"));
    QVERIFY(!rentDetail.findChild<OmitLabel *>("contentLabel_18")->isVisibleTo(&rentDetail));
    QVERIFY(!rentDetail.findChild<OmitLabel *>("contentLabel_19")->isVisibleTo(&rentDetail));
    QCOMPARE(rentDetail.findChild<QPushButton *>("editPushButton")->text(), QString("修改"));
    // The rent's follow-ups are asked for once its record is drawn; the
    // request reaches the stand-in a moment later.
    // The sale's own follow-ups may arrive after it: found by what it asks.
    QTRY_VERIFY(askedWith(server, "app/followposts", "type", "14"));
}

// The same items in three shapes: joined with commas, as JSON lists, and as lists written into a
// text. An empty item is placed in the first two to show that it is dropped on the way.
void TestHouseCircle::listFieldsAsListsReachDetailAndEdit_data()
{
    QTest::addColumn<QJsonValue>("tags");
    QTest::addColumn<QJsonValue>("traffic");
    QTest::addColumn<QJsonValue>("peitao");
    QTest::newRow("texts joined with commas")
        << QJsonValue("学区房,,近地铁") << QJsonValue("地铁1号线,公交") << QJsonValue("床,空调");
    QTest::newRow("lists") << QJsonValue(QJsonArray{"学区房", "", "近地铁"}) << QJsonValue(QJsonArray{"地铁1号线", "公交"})
                           << QJsonValue(QJsonArray{"床", "空调"});
    QTest::newRow("lists as JSON text")
        << QJsonValue(R"(["学区房","近地铁"])") << QJsonValue(R"(["地铁1号线","公交"])") << QJsonValue(R"(["床","空调"])");
}

void TestHouseCircle::listFieldsAsListsReachDetailAndEdit()
{
    QFETCH(QJsonValue, tags);
    QFETCH(QJsonValue, traffic);
    QFETCH(QJsonValue, peitao);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    const int id = firstId(1, true);
    QVERIFY(id > 0);
    // Starts from a real own rent listing and replaces just the three list fields. The rest stays
    // valid, so the save at the end is not stopped by a form check.
    QJsonObject record = sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject();
    record.insert("tags", tags);
    record.insert("traffic", traffic);
    record.insert("peitao", peitao);
    server.script("app/housegroupdetail", standin::Reply::envelope(200, record));
    HouseCircleDetailWidget detail;
    detail.show();
    detail.setHouseList(1, 0, idsOf({id}));
    QTRY_COMPARE(detail.record().value("id").toInt(), id);
    QStringList chips;
    for (QLabel *chip : detail.tagChips()->chips())
        chips << chip->text().trimmed();
    // Whatever shape came in, the chips are the same two. A list in JSON text that was split at
    // its commas would show brackets and quotes here.
    QCOMPARE(chips, QStringList({"学区房", "近地铁"}));
    // The copy into the house book takes them as its texts.
    const QVariantMap book = houseBookRecordOf(detail.record());
    QCOMPARE(book.value("tags").toString(), QString("学区房,近地铁"));
    QCOMPARE(book.value("traffic").toString(), QString("地铁1号线,公交"));
    QCOMPARE(book.value("peitao").toString(), QString("床,空调"));

    // Saved again from the edit form, the items go back as the form's texts.
    AddRentHouseCircleWidget form;
    // recordOf() prepares the detail's record for the form before it is filled in, the same step
    // the other edit tests take.
    form.setEditData(housecircle::recordOf(detail.record()), true);
    server.clearLog();
    QSignalSpy saved(&form, &CircleListingForm::addHouseCircleSuccess);
    form.sureButtonClick();
    QTRY_COMPARE(saved.count(), 1);
    const standin::Request edited = server.requestsTo("app/housegroupedit").first();
    // The request carries the joined text for all three shapes. The server thus gets one format
    // back, even if it answered in another.
    QCOMPARE(edited.field("tags"), QString("学区房,近地铁"));
    QCOMPARE(edited.field("traffic"), QString("地铁1号线,公交"));
    QCOMPARE(edited.field("peitao"), QString("床,空调"));
}

// Contacts and photos as real lists and as JSON text must give the same label and the same count.
// The empty rows cover the four ways of having none, an empty text, an empty list and "[]" among
// them.
void TestHouseCircle::detailTakesContactsAndPhotosAsJsonText_data()
{
    QTest::addColumn<QJsonValue>("contacts");
    QTest::addColumn<QJsonValue>("picture");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("photos");
    QTest::newRow("lists") << QJsonValue(QJsonArray{QJsonObject{{"name", "张"}, {"level", "先生"}, {"phone", "13900000000"}}})
                           << QJsonValue(QJsonArray{"http://127.0.0.1:1/p.jpg"}) << "张(先生) 13900000000" << 1;
    QTest::newRow("JSON texts") << QJsonValue(R"([{"name":"张","level":"先生","phone":"13900000000"}])")
                                << QJsonValue(R"(["http://127.0.0.1:1/p.jpg"])") << "张(先生) 13900000000" << 1;
    QTest::newRow("empty texts") << QJsonValue("") << QJsonValue("") << "" << 0;
    QTest::newRow("empty lists") << QJsonValue(QJsonArray{}) << QJsonValue("[]") << "" << 0;
}

void TestHouseCircle::detailTakesContactsAndPhotosAsJsonText()
{
    QFETCH(QJsonValue, contacts);
    QFETCH(QJsonValue, picture);
    QFETCH(QString, lines);
    QFETCH(int, photos);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    const QJsonObject record{{"id", 42}, {"name", "翡翠湖花园"}, {"own", false}, {"contacts", contacts}, {"picture", picture}};
    server.script("app/housegroupdetail", standin::Reply::envelope(200, record));
    HouseCircleDetailWidget detail;
    detail.show();
    detail.setHouseList(0, 0, idsOf({42}));
    QTRY_COMPARE_WITH_TIMEOUT(detail.record().value("id").toInt(), 42, 20000);
    QCOMPARE(detail.findChild<QLabel *>("contactLabel")->text(), lines);
    // photoList() is checked on the record the window keeps, so the count holds for the data that
    // the photo tab is built from.
    QCOMPARE(housecircle::photoList(detail.record()).size(), photos);
}

// Pages through listings inside the detail window and watches the list behind it. Both must stay
// on the same row, or closing the detail would leave the user at a listing other than the one just
// read.
void TestHouseCircle::detailPagingWarnsAtTheEndsAndListFollows()
{
    ScriptedAlerts alerts;
    HouseCircleListWidget list;
    list.resize(1000, 700);
    list.show();
    list.setListKind(1, 0, 0);
    QTRY_VERIFY(list.rows().size() >= 3);
    list.clickRowIndex(0);
    HouseCircleDetailWidget *detail = list.lastDetail();
    QVERIFY(detail);
    QTRY_COMPARE(detail->record().value("id").toInt(), list.rows().at(0).value("id").toInt());
    // Opening a listing marks its row as read in the list's own rows, without loading the page
    // again.
    QCOMPARE(list.rows().at(0).value("isread").toInt(), 1);
    detail->lastPage();
    QVERIFY(alerts.waitForBox());
    // At the first row, going back warns and stays at row 0. The index must not move to -1, which
    // the next step forward would start from.
    QCOMPARE(detail->currentRow(), 0);
    detail->nextPage();
    QTRY_COMPARE(detail->record().value("id").toInt(), list.rows().at(1).value("id").toInt());
    QCOMPARE(list.selectedRow(), 1);
    QCOMPARE(list.rows().at(1).value("isread").toInt(), 1);
}

// Finds a sale listing that is not collected, notes the total on the collect page, collects the
// listing in a detail window and expects one more. The set of ids is taken from the server first,
// because the demo data already has collected listings.
void TestHouseCircle::collectingListsTheListingOnTheCollectPage()
{
    auto &server = fixture->server();
    // A listing nobody collected yet.
    const QJsonArray collected = sessionCall(api::app_housegrouppostst, FormBody()
                                                                             .add("type", 0).add("mtype", 0)
                                                                             .add("pageindex", 1).add("pagesize", 100)
                                                                             .add("searchcontent", "collection"))
                                     .data.toObject().value("data").toArray();
    QSet<int> collectedIds;
    for (const QJsonValue &row : collected)
        collectedIds.insert(row.toObject().value("id").toInt());
    const QJsonArray all = sessionCall(api::app_housegrouppostst, FormBody()
                                                                       .add("type", 0).add("mtype", 0)
                                                                       .add("pageindex", 1).add("pagesize", 100))
                               .data.toObject().value("data").toArray();
    int id = 0;
    for (const QJsonValue &row : all) {
        // Takes the first listing outside the set. Collecting one that is already in it would
        // toggle it off, and the total would fall instead of rise.
        if (!collectedIds.contains(row.toObject().value("id").toInt())) {
            id = row.toObject().value("id").toInt();
            break;
        }
    }
    QVERIFY(id > 0);

    HouseCircleColloectWidget page;
    page.resize(1000, 700);
    page.show();
    // The list is created by the page as it is shown, so the pointer is tested before the total
    // inside the retried condition.
    QTRY_VERIFY(page.saleList() && page.saleList()->pager()->totalCount() == collectedIds.size());

    HouseCircleDetailWidget detail;
    detail.setHouseList(0, 0, idsOf({id}));
    QTRY_COMPARE(detail.record().value("id").toInt(), id);
    server.clearLog();
    // Two quick clicks send one toggle.
    detail.collocteHouse();
    detail.collocteHouse();
    QTRY_COMPARE(detail.findChild<QPushButton *>("collectButton")->text(), QString("取消收藏"));
    // The second click comes while the first request is still under way and is ignored. If both
    // were sent, the toggle would be undone and the listing would end up not collected.
    QCOMPARE(server.requestsTo("app/collection").size(), 1);
    QCOMPARE(server.requestsTo("app/collection").first().field("type"), QString("13"));

    // Shown again, the collect page reloads and lists it.
    page.hide();
    page.show();
    QTRY_COMPARE(page.saleList()->pager()->totalCount(), collectedIds.size() + 1);
    bool listed = false;
    for (const QVariantMap &row : page.saleList()->rows())
        listed = listed || row.value("id").toInt() == id;
    // The new entry may stand on a later page than the one shown. Missing from the visible rows is
    // accepted when there is more than one page, and the total checked above still counts it.
    QVERIFY(listed || page.saleList()->pager()->pageCount() > 1);
}

// Copying into the house book needs the right to enter listings. An ordinary agent without it gets
// a warning, and no form may open behind that warning.
void TestHouseCircle::copyNeedsTheEntryRight()
{
    ScriptedAlerts alerts;
    // Looked up before the agent signs in, so "not own" still refers to the first user. That is
    // why the loaded record is asked again below and the test is skipped if the listing turns out
    // to be the agent's.
    const int other = firstId(0, false);
    QVERIFY(other > 0);
    const QString agent = fixture->agent().value("phone").toString();
    QVERIFY(!agent.isEmpty());
    QVERIFY(fixture->signIn(agent));
    // Sets the user as no manager and with an empty set of rights. The flag beside it is a global
    // the widgets read, so both have to agree for the refusal to be tested.
    fixture->setUser(agent, false, {});
    isManager = false;
    HouseCircleDetailWidget detail;
    detail.show();
    detail.setHouseList(0, 0, idsOf({other}));
    QTRY_COMPARE(detail.record().value("id").toInt(), other);
    if (detail.record().value("own").toBool())
        QSKIP("the listing is the agent's own");
    detail.editToHouseBook();
    QVERIFY(alerts.waitForBox());
    QVERIFY(!detail.findChild<CommonAddWidget *>());
}

void TestHouseCircle::copyOpensTheHouseBookFormFilled()
{
    ScriptedAlerts alerts;
    listingforms::installOpener();
    const int other = firstId(0, false);
    QVERIFY(other > 0);
    // A manager passes without the entry right.
    isManager = true;
    QWidget host;
    host.resize(1000, 800);
    host.show();
    auto *detail = new HouseCircleDetailWidget(&host);
    detail->setHouseList(0, 0, idsOf({other}));
    QTRY_COMPARE(detail->record().value("id").toInt(), other);
    const QVariantMap record = detail->record();
    detail->editToHouseBook();
    auto *form = detail->findChild<AddSaleHouseToBookWidget *>();
    QVERIFY(form);
    // The copy is a new entry in the house book. A form in edit mode would try to change a listing
    // there that does not exist.
    QVERIFY(!form->editMode());
    QCOMPARE(form->findChild<QLineEdit *>("roomNolineEdit")->text(), record.value("roomNo").toString());
    // The house book's record: district and area by name, contacts as JSON
    // text, the photos joined.
    const QVariantMap book = houseBookRecordOf(record);
    QCOMPARE(book.value("district").toString(), record.value("districtname").toString());
    QStringList photos;
    // Joins the addresses as houseBookRecordOf() is expected to: empty ones left out, order kept,
    // a comma between.
    for (const QVariant &picture : record.value("picture").toList()) {
        if (!picture.toString().isEmpty())
            photos << picture.toString();
    }
    QCOMPARE(book.value("photo").toString(), photos.join(","));
    QCOMPARE(circleform::contactsOf(book.value("contacts")).size(),
             circleform::contactsOf(record.value("contacts")).size());
    isManager = false;
}

namespace {
// Fills every field the form checks ask for, writing into the widgets by their object names. Room
// "3 01" with its blank goes out as 301, and 3栋 as building 3. Name, address, contact and remark
// hold the characters that need encoding, so each test that publishes this form checks that too.
void fillForm(CircleListingForm &form, const QString &name)
{
    form.findChild<QPushButton *>("xiaoQuChooseButton")->setText(name);
    form.findChild<CustomComboBox *>("comboBox_louDong")->setEditText("3栋");
    form.findChild<QLineEdit *>("roomNolineEdit")->setText("3 01");
    form.findChild<QLineEdit *>("adresslineEdit")->setText("长江路 1&2号#3");
    form.findChild<QLineEdit *>("floorslineEdit")->setText("5");
    form.findChild<QLineEdit *>("allfloorslineEdit")->setText("18");
    form.findChild<QLineEdit *>("priceLineEdit")->setText("999999.9999");
    form.findChild<QLineEdit *>("builtupareaLineEdit")->setText("123.4567");
    form.findChild<QLineEdit *>("contactsLineEdit")->setText("张&=+%#");
    form.findChild<QLineEdit *>("tellineEdit")->setText("13900000000");
    form.findChild<QTextEdit *>("remarktextEdit")->setPlainText("<b>备注</b> & = + % # 中文");
    // Tags are set on the view directly, passing by the picker, which has its own tests.
    form.findChild<TagShowView *>("tagShowView")->setTags({"学区房", "近地铁"});
    form.findChild<QLineEdit *>("lineEdit_fenYong")->setText("中介费+差价对半");
}

// A new sale or rent form, shown.
std::unique_ptr<CircleListingForm> shownForm(bool rent)
{
    std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                 : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
    form->show();
    return form;
}

QStringList writePhotos(int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        // The files have fixed names in the temporary folder, and a later call writes over them.
        // The names count: a photo is known in the form as circle-0, and the alerts about a failed
        // upload name it so. A picture that could not be written is left out, so the list may be
        // shorter than asked for.
        const QString path = QDir(QDir::tempPath()).filePath(QString("circle-%1.png").arg(i));
        if (EstateFixture::writePicture(path, 200, 150))
            files << path;
    }
    return files;
}
} // namespace

void TestHouseCircle::formPickersHoldTheKeyboard_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QString>("button");
    QTest::newRow("sale traffic") << false << "trafficToolButton";
    QTest::newRow("sale tags") << false << "tag_pushButton";
    QTest::newRow("rent facilities") << true << "peiTaoToolButton";
}

// 房源圈 → 新增出售: typed into 分佣, then a row's picker opened. While it is
// up 分佣 takes no typing, Tab walks the picker only and Space presses
// nothing of the form (its estate button would open a chooser on top).
void TestHouseCircle::formPickersHoldTheKeyboard()
{
    QFETCH(bool, rent);
    QFETCH(QString, button);
    ScriptedAlerts alerts;
    std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                 : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
    form->resize(900, 760);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    auto *fenYong = form->findChild<QLineEdit *>("lineEdit_fenYong");
    QVERIFY(fenYong);
    // Focus and text go into 分佣 first, so the check has a field of the form that visibly could
    // take keys while the picker covers it.
    fenYong->setFocus();
    QVERIFY(keyboard::type(QStringLiteral("50%")));
    form->findChild<QAbstractButton *>(button)->click();
    auto *picker = form->findChild<AddTagWidget *>();
    QVERIFY(picker);
    KEYBOARD_VERIFY(keyboard::coverHoldsKeys(form.get(), picker));
}

// 房源圈 → 新增出租 → 配套: the picker offers the agency's whole list of
// facilities, in its order.
void TestHouseCircle::facilityPickerOffersEveryFacility()
{
    AddRentHouseCircleWidget form;
    form.show();
    form.findChild<QAbstractButton *>("peiTaoToolButton")->click();
    auto *picker = form.findChild<AddTagWidget *>();
    QVERIFY(picker);
    QStringList offered;
    // Compares the texts in the order of the boxes. The list has 21 entries, and both a missing
    // one and one in another place fail.
    for (QCheckBox *box : picker->optionBoxes())
        offered << box->text();
    const QStringList facilities{"水", "有线电视", "空调", "暖气", "电梯", "家具", "物业管理",
                                 "电", "冰箱", "微波炉", "宽带", "储藏/地下室", "露台/花园", "商务中心",
                                 "煤气/天然气", "洗衣机", "热水器", "电话", "灶具", "停车位", "健身设备"};
    QCOMPARE(offered, facilities);
}

// 房源圈 → 新增出售 → 上传: text under a picture's name is refused as it is
// chosen, in one warning that names it; the real picture chosen with it
// becomes the listing's photo.
void TestHouseCircle::textChosenAsAPictureIsRefused()
{
    ScriptedAlerts alerts;
    AddSaleHouseCircleWidget form;
    const QString text = QDir(QDir::tempPath()).filePath(QString("说明.jpg"));
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("这不是图片");
    }
    const QStringList real = writePhotos(1);
    QCOMPARE(real.size(), 1);
    // The false picture stands first. Stopping at it would lose the real one behind it, and the
    // count of one photo below shows that the rest is still taken.
    form.addPhotoFiles({text, real.first()});
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>("contentLabel")->text(), QString("“说明.jpg”不是jpg或png格式的图片，请重新选择！"));
    QTRY_COMPARE(form.pendingCompressions(), 0);
    QCOMPARE(form.photos().size(), 1);
    QCOMPARE(form.photos().first().name, QString("circle-0"));
    // One box for the whole choice, however many files it refuses; a second box would mean a
    // warning for each step.
    QCOMPARE(alerts.shown.size(), 1);
    QFile::remove(text);
}

void TestHouseCircle::refusedFieldHasTheKeyboard_data()
{
    QTest::addColumn<bool>("rent");
    // "object=text" edits to a filled form; "addedPhone=text" adds a contact
    // row with that phone.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");
    for (const bool rent : {false, true}) {
        // The kind goes into the row's name, so the same nine cases are told apart for sale and
        // rent in the output. The lambda below builds the name and hands back the row to be
        // filled.
        const char *kind = rent ? "rent, " : "sale, ";
        auto row = [kind](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(kind) + QLatin1String(name)));
        };
        row("no estate") << rent << "xiaoQuChooseButton=选择小区" << "请填写小区名" << "xiaoQuChooseButton";
        // The address is the chosen estate's (its own line is hidden): the
        // estate is what the user mends.
        row("address of blanks") << rent << "adresslineEdit=  " << "请填写地址" << "xiaoQuChooseButton";
        row("floor above total") << rent << "floorslineEdit=19" << "所在楼层不能大于总楼层" << "floorslineEdit";
        row("no price") << rent << "priceLineEdit=0" << "请填写价格" << "priceLineEdit";
        row("no area") << rent << "builtupareaLineEdit=" << "请填写面积" << "builtupareaLineEdit";
        row("contact without a name") << rent << "contactsLineEdit=" << "请填写完整且正确的联系人信息"
                                      << "contactsLineEdit";
        row("short phone") << rent << "tellineEdit=139" << "请填写完整且正确的联系人信息" << "tellineEdit";
        row("added contact's short phone") << rent << "addedPhone=1395555" << "请填写完整且正确的联系人信息"
                                           << "added";
    }
}

// 房源圈 → 新增出售/出租: 提交 pressed by Space on a form with one value
// refused has the keyboard in that field once the warning closes.
void TestHouseCircle::refusedFieldHasTheKeyboard()
{
    QFETCH(bool, rent);
    QFETCH(QString, edit);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    keyboard::RefusedRow row;
    // The steps are handed over as functions: open makes the page in the given host, fill prepares
    // one fault, field finds the widget that should have the keyboard. refusedFieldHasKeyboard()
    // calls them in its own order, so they capture their texts by value.
    row.open = [rent](QWidget *host) -> QWidget * {
        if (rent)
            return new AddRentHouseCircleWidget(host);
        return new AddSaleHouseCircleWidget(host);
    };
    row.fill = [edit](QWidget *page) {
        auto *form = qobject_cast<CircleListingForm *>(page);
        fillForm(*form, QStringLiteral("翡翠湖花园"));
        // Splits the edit at its first "=": object name before it, the text after it. The text may
        // be empty, as in "builtupareaLineEdit=", which clears the field.
        const QString name = edit.section('=', 0, 0);
        const QString text = edit.section('=', 1);
        // The added row is made through the form's own button and given a name, so its short phone
        // is the single fault left. The form's own contact from fillForm() stays correct.
        if (name == QLatin1String("addedPhone")) {
            form->findChild<QPushButton *>("addPeople_pushButton")->click();
            auto *added = form->findChild<AddLinkPeopleView *>();
            added->findChild<QLineEdit *>("contactsLineEdit")->setText("王女士");
            added->findChild<QLineEdit *>("tellineEdit")->setText(text);
            // The row shows once the form's layout has placed it.
            QTRY_VERIFY(added->phoneField()->isVisible());
        } else if (auto *button = form->findChild<QPushButton *>(name)) {
            button->setText(text);
        } else {
            form->findChild<QLineEdit *>(name)->setText(text);
        }
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    const QByteArray name = field.toLatin1();
    row.field = [name](QWidget *page) -> QWidget * {
        // "added" is a marker of this test and no object name. The row is looked up when the field
        // is asked for, because it does not exist before fill has run.
        if (name == "added") {
            auto *added = page->findChild<AddLinkPeopleView *>();
            return added ? added->phoneField() : nullptr;
        }
        // The form's own contact line, not an added row's of the same name.
        for (QWidget *found : page->findChildren<QWidget *>(QLatin1String(name))) {
            // Added contact rows contain widgets with the same object names as the form's own
            // contact line. Those whose parent is such a row are passed over, so the result is the
            // form's field even when rows exist.
            if (!qobject_cast<AddLinkPeopleView *>(found->parentWidget()))
                return found;
        }
        return nullptr;
    };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestHouseCircle::tabReachesUploadAndSubmit_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<int>("photos");
    QTest::newRow("sale") << false << 0;
    QTest::newRow("rent") << true << 0;
    QTest::newRow("sale with photos") << false << 2;
    QTest::newRow("rent with photos") << true << 2;
}

// Tab walks the form from its first field through 备注 and 标签 to 上传, every
// photo with its name and then 提交, and from there back to the first field:
// no stop that shows nothing (the form's scroll area, the caption of the
// empty picture) lies between.
void TestHouseCircle::tabReachesUploadAndSubmit()
{
    QFETCH(bool, rent);
    QFETCH(int, photos);
    ScriptedAlerts alerts;
    // The keeper is what arranges the Tab order, so it has to be installed before the form is
    // built and shown.
    installKeyboardKeeper();
    // In its pop-up over the page, as the circle page opens it.
    QWidget page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    auto *popup = new CommonAddWidget(&page, true);
    popup->resize(905, 610);
    popup->showWidget(QStringLiteral("发布出售房源"), nullptr, QColor(0, 0, 0, 30), 1, true);
    CircleListingForm *form = rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget(&page))
                                   : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget(&page));
    popup->insertContent(0, form);
    popup->show();
    if (photos > 0) {
        form->addPhotoFiles(writePhotos(photos));
        QTRY_COMPARE_WITH_TIMEOUT(form->photos().size(), photos, 20000);
        // Tab passes over widgets that are hidden. The tiles therefore have to be laid out and
        // visible, not just counted among the photos, before the walk begins.
        QTRY_VERIFY(form->findChildren<HouseDetailPictureListWidget *>().size() == photos
                    && form->findChildren<HouseDetailPictureListWidget *>().last()->isVisible());
    }
    auto *tags = form->findChild<QWidget *>(QStringLiteral("tag_pushButton"));
    QVERIFY(tags);
    // The walk begins at the tag button, which stands just before 上传, so the part that matters
    // comes first. It ends when the focus is back at the same button.
    tags->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tags->hasFocus());
    QStringList walked;
    // The bound of 60 steps ends the test if the focus gets caught in a loop that does not include
    // the tag button; the last check then fails and shows where it stood.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        walked << (now ? now->objectName() + QLatin1Char(':') + QLatin1String(now->metaObject()->className())
                       : QStringLiteral("(none)"));
        if (now == tags)
            break;
    }
    // Two photos give 上传, then picture and name twice, then 提交 and the estate button: seven stops
    // in all. With no photos it is the three fixed ones, and a stop at an empty picture would
    // break the comparison.
    QStringList wanted{QStringLiteral("choosePicButton:QPushButton")};
    for (int i = 0; i < photos; ++i)
        wanted << QStringLiteral("label_photo:ImageShowLabel") << QStringLiteral("lineEdit:QLineEdit");
    wanted << QStringLiteral("submitButton:QPushButton") << QStringLiteral("xiaoQuChooseButton:QPushButton");
    QCOMPARE(walked.mid(0, wanted.size()), wanted);
    // Beyond the exact beginning, the remark has to turn up somewhere in the round and no scroll
    // area may. The whole walk is printed on failure, because one wrong stop is hard to find
    // without its neighbours.
    QVERIFY2(walked.contains(QStringLiteral("remarktextEdit:QTextEdit")), qPrintable(walked.join(QLatin1Char(' '))));
    QVERIFY2(walked.filter(QStringLiteral("QScrollArea")).isEmpty(), qPrintable(walked.join(QLatin1Char(' '))));
    QCOMPARE(walked.last(), QStringLiteral("tag_pushButton:QPushButton"));
}

void TestHouseCircle::addedContactTabsInItsPlace_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// A contact added by 添加 is reached by Tab under the contacts, before the
// fields that follow them, not after 提交; two added rows in their order.
void TestHouseCircle::addedContactTabsInItsPlace()
{
    QFETCH(bool, rent);
    installKeyboardKeeper();
    std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                 : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
    form->resize(1100, 750);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QApplication::setActiveWindow(form.get());
    auto *add = form->findChild<QPushButton *>(QStringLiteral("addPeople_pushButton"));
    QVERIFY(add);
    const auto next = [](QWidget *from) {
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    QTRY_VERIFY(form->isActiveWindow());
    // Noted before any row is added: the field Tab reaches from the 添加 button. It marks the end of
    // the later walk, since added rows belong between the two.
    QWidget *after = next(add);
    QVERIFY(after);
    add->click();
    add->click();
    QList<AddLinkPeopleView *> rows = form->findChildren<AddLinkPeopleView *>();
    QCOMPARE(rows.size(), 2);
    QTRY_VERIFY(rows.last()->isVisible());
    QStringList walked;
    QList<int> rowOf;
    QWidget *at = add;
    // Steps from the button until the noted field comes. Twelve steps bound the walk; if the rows
    // were placed after 提交, the field would come at once and the list of stops would be empty.
    for (int i = 0; i < 12; ++i) {
        at = next(at);
        if (!at || at == after)
            break;
        walked << at->objectName();
        // Names the row a stop belongs to, with -1 for a widget in neither. No -1 may occur, and
        // the walk has to begin in row 0 and end in row 1.
        rowOf << (rows.at(0)->isAncestorOf(at) ? 0 : rows.at(1)->isAncestorOf(at) ? 1 : -1);
    }
    QCOMPARE(at, after);
    QVERIFY2(!rowOf.isEmpty() && !rowOf.contains(-1), qPrintable(walked.join(QLatin1Char(' '))));
    QCOMPARE(rowOf.first(), 0);
    QCOMPARE(rowOf.last(), 1);
}

void TestHouseCircle::singlePhotoKeepsItsHalfWidth_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// One photo takes the left half of the photo column, as each of two would,
// and its picture box gets the height its width asks for.
void TestHouseCircle::singlePhotoKeepsItsHalfWidth()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                 : new AddSaleHouseCircleWidget);
    form->resize(1100, 750);
    form->show();
    form->addPhotoFiles(writePhotos(1));
    QTRY_COMPARE_WITH_TIMEOUT(form->photos().size(), 1, 20000);
    QWidget *tile = nullptr;
    // The assignment inside the condition looks the tile up again on each try, as it is created
    // some time after the photo has been compressed.
    QTRY_VERIFY((tile = form->findChild<HouseDetailPictureListWidget *>()) && tile->isVisible());
    QWidget *grid = tile->parentWidget();
    QTRY_VERIFY(tile->width() > 0);
    // The limit is half of the grid after 5 pixels are taken off, with one more for rounding. A
    // grid 805 wide allows 401; a tile stretched over the whole width would be about twice that.
    QVERIFY2(tile->width() <= (grid->width() - 5) / 2 + 1,
             qPrintable(QString("tile %1 of %2").arg(tile->width()).arg(grid->width())));
    auto *box = tile->findChild<QWidget *>("imagebackwidget");
    QVERIFY(box);
    // Height and minimum are compared, since the height is set from the width and takes effect
    // with a later layout pass, which is why the check is retried.
    QTRY_COMPARE(box->height(), box->minimumHeight());
}

void TestHouseCircle::photoTitleCountsOnceThereArePhotos_data()
{
    // Uses the rows of the test above, sale and rent, which set the same single column this test
    // fetches.
    singlePhotoKeepsItsHalfWidth_data();
}

// A new form shows the bare title until photos are laid out; the count
// stays once the last photo is deleted.
void TestHouseCircle::photoTitleCountsOnceThereArePhotos()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                 : new AddSaleHouseCircleWidget);
    form->show();
    auto *title = form->findChild<QLabel *>("label_photoTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("房源图片"));
    form->addPhotoFiles(writePhotos(1));
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), QStringLiteral("房源图片：1/30张"), 20000);
    auto *tile = form->findChild<HouseDetailPictureListWidget *>();
    QVERIFY(tile);
    // Sends the signal of the tile's own delete button. The title is compared straight away,
    // without waiting, so the count must be updated within the signal.
    emit tile->deletePic();
    QCOMPARE(title->text(), QStringLiteral("房源图片：0/30张"));
}

void TestHouseCircle::formsPublishAndSaveAgainWhole_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// The longest way round: a form is filled and published, the request checked, the listing read
// back, an edit form filled from it and saved untouched, and the result read again. What an edit
// loses or changes shows up in one of these steps.
void TestHouseCircle::formsPublishAndSaveAgainWhole()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    std::unique_ptr<CircleListingForm> form = shownForm(rent);
    const QString name = "翡翠 & 湖=花园 + 100% #1";
    fillForm(*form, name);
    // A second contact.
    form->findChild<QPushButton *>("addPeople_pushButton")->click();
    const auto contactRows = form->findChildren<AddLinkPeopleView *>();
    QCOMPARE(contactRows.size(), 1);
    contactRows.first()->findChild<QLineEdit *>("contactsLineEdit")->setText("王女士");
    contactRows.first()->findChild<QLineEdit *>("tellineEdit")->setText("13955550000");
    form->addPhotoFiles(writePhotos(3));
    QTRY_COMPARE_WITH_TIMEOUT(form->photos().size(), 3, kTestWaitMs);   // compressed off the main thread
    // The photos were counted as they finished; none may still be waiting, because a form with
    // pending compressions refuses to send.
    QCOMPARE(form->pendingCompressions(), 0);
    server.clearLog();
    QSignalSpy saved(form.get(), &CircleListingForm::addHouseCircleSuccess);
    form->sureButtonClick();
    QTRY_COMPARE(saved.count(), 1);
    // One upload for each photo comes before the listing, which carries the addresses the uploads
    // returned and not the files.
    QCOMPARE(server.requestsTo("app/upphoto").size(), 3);
    const standin::Request posted = server.requestsTo("app/housegroupadd").first();
    QCOMPARE(posted.field("types"), QString(rent ? "1" : "0"));
    QCOMPARE(posted.field("name"), name);
    QCOMPARE(posted.field("price"), QString("999999.9999"));
    QCOMPARE(posted.field("roomNo"), QString("301"));
    QCOMPARE(posted.field("buildingNo"), QString("3"));

    // Back from the server, filled into an edit form and saved untouched.
    const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody()
                                                                       .add("type", rent ? 1 : 0).add("mtype", 1)
                                                                       .add("pageindex", 1).add("pagesize", 30))
                               .data.toObject().value("data").toArray();
    const int id = own.first().toObject().value("id").toInt();
    // The record goes through recordOf() as it does when the detail window hands it to the form,
    // so a loss in that step is found here and not blamed on the form.
    const QVariantMap record = housecircle::recordOf(
        sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject().toVariantMap());
    QCOMPARE(record.value("name").toString(), name);
    QCOMPARE(record.value("remark").toString(), QString("<b>备注</b> & = + % # 中文"));
    QCOMPARE(circleform::contactsOf(record.value("contacts")).size(), 2);
    const QStringList pictures = record.value("picture").toStringList();
    QCOMPARE(pictures.size(), 3);

    std::unique_ptr<CircleListingForm> editForm(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                     : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
    // A unit the unit box cannot show and an estate missing from the local
    // archive stay as they are when the form is saved untouched.
    QVariantMap shown = record;
    shown.insert("unitNo", "-1");
    shown.insert("mycommunityid", 990777);
    // A layout the form's list does not offer. The box cannot select it, yet the save below has to
    // give it back unchanged.
    shown.insert("hutype", "5室9厅");
    editForm->setEditData(shown, true);
    QCOMPARE(editForm->findChild<QPushButton *>("submitButton")->text(), QString("编辑保存"));
    QCOMPARE(editForm->findChild<QLineEdit *>("priceLineEdit")->text(), QString("999999.9999"));
    QCOMPARE(editForm->findChild<QTextEdit *>("remarktextEdit")->toPlainText(), QString("<b>备注</b> & = + % # 中文"));
    server.clearLog();
    QSignalSpy savedAgain(editForm.get(), &CircleListingForm::addHouseCircleSuccess);
    editForm->sureButtonClick();
    QTRY_COMPARE(savedAgain.count(), 1);
    // The photos of the edited listing are already on the server. Saving again sends their
    // addresses and uploads nothing.
    QCOMPARE(server.requestsTo("app/upphoto").size(), 0);
    const standin::Request edited = server.requestsTo("app/housegroupedit").first();
    QCOMPARE(edited.field("id"), QString::number(id));
    QCOMPARE(edited.field("price"), QString("999999.9999"));
    QCOMPARE(edited.field("builtuparea"), QString("123.4567"));
    QCOMPARE(edited.field("purl"), pictures.join(","));
    QCOMPARE(edited.field("unitNo"), QString("-1"));
    QCOMPARE(edited.field("hutype"), QString("5室9厅"));
    // The form could not find estate 990777 in its archive, so it sends 0 and leaves mycommunityid
    // out altogether. The server takes this as no change, the rule checked in
    // publishedListingComesBackWhole().
    QCOMPARE(edited.field("communityid"), QString("0"));
    QVERIFY(!fieldNames(edited).contains("mycommunityid"));
    const QVariantMap again = sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject().toVariantMap();
    QCOMPARE(again.value("name").toString(), name);
    QCOMPARE(again.value("picture").toStringList(), pictures);
    QCOMPARE(housecircle::numberText(again.value("price")), QString("999999.9999"));
}

void TestHouseCircle::archiveEstatePastAnIntIsItself_data()
{
    QTest::addColumn<QVariant>("estate");
    QTest::newRow("number") << QVariant(qint64(3000000000));
    QTest::newRow("text") << QVariant(QStringLiteral("3000000000"));
}

// A listing on an estate of the company's archive past an int, edited: the
// building box lists that estate's buildings and the save names it, never
// estate 0 or another.
void TestHouseCircle::archiveEstatePastAnIntIsItself()
{
    QFETCH(QVariant, estate);
    ScriptedAlerts alerts;
    // Puts an estate with the id 3000000000 into the local archive, with buildings 7 and 8. The id
    // lies above 2147483647, so a place that narrows it to an int finds no estate or another one.
    CommunityMessage_DataSqlTable().insertCommunities(
        {CommunityRecord{{"id", qint64(3000000000)}, {"name", QStringLiteral("长号园")},
                         {"building", QVariantList{QVariantMap{{"name", "7"}}, QVariantMap{{"name", "8"}}}}, {"lasttime", "2018/01/01 00:00:00"}}});
    AddSaleHouseCircleWidget form;
    form.setEditData({{"id", 5}, {"name", QStringLiteral("长号园")}, {"mycommunityid", estate}, {"buildingNo", "8"},
                      {"roomNo", "301"}},
                     true);
    auto *buildings = form.findChild<CustomComboBox *>("comboBox_louDong");
    // Finding building 7 proves that the list came from the archive. Building 8 alone would not,
    // as it is the listing's own and could have been put in from the record.
    QCOMPARE(buildings->findText(QStringLiteral("7栋")) >= 0, true);
    QCOMPARE(buildings->currentText(), QStringLiteral("8栋"));
    QCOMPARE(form.collectValues().estateMyId, idOf(3000000000));
}

void TestHouseCircle::untouchedEditKeepsTheListing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sale") << 0;
    QTest::newRow("rent") << 1;
}

// Saves an own listing without a change and compares the whole record before and after, key by
// key. Fields the form does not show are covered too, because the comparison runs over what the
// server returned.
void TestHouseCircle::untouchedEditKeepsTheListing()
{
    QFETCH(int, kind);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    // The oldest of the user's own listings: its time lies well before now.
    const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody()
                                                                       .add("type", kind).add("mtype", 1)
                                                                       .add("pageindex", 1).add("pagesize", 30))
                               .data.toObject().value("data").toArray();
    QVERIFY(!own.isEmpty());
    // The last row is the oldest on the page of 30. A listing published a moment ago would have
    // nearly the current time, and a time renewed by the save could go unseen.
    const int id = own.last().toObject().value("id").toInt();
    auto detail = [id] {
        return sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject().toVariantMap();
    };
    const QVariantMap before = detail();
    std::unique_ptr<CircleListingForm> form(kind == 1 ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                      : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
    form->setEditData(housecircle::recordOf(before), true);
    server.clearLog();
    QSignalSpy saved(form.get(), &CircleListingForm::addHouseCircleSuccess);
    form->sureButtonClick();
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(server.requestsTo("app/housegroupedit").size(), 1);
    const QVariantMap after = detail();
    // Nothing changed, so the listing does not move up the circle as new.
    QCOMPARE(after.value("time").toString(), before.value("time").toString());
    // Runs over the keys of the earlier record, and the failing key is the message. A key that has
    // disappeared reads as an invalid value and fails as well.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}

// Four photos, one upload refused. The listing must not be posted with a photo missing, and the
// second attempt must not upload the three that arrived again.
void TestHouseCircle::refusedUploadPostsNothingAndRetriesThatPhoto()
{
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    AddSaleHouseCircleWidget form;
    fillForm(form, "翡翠湖花园");
    form.addPhotoFiles(writePhotos(4));
    QTRY_COMPARE(form.photos().size(), 4);
    server.clearLog();
    // One of the four uploads is refused; the other three photos arrive.
    server.scriptOnce("app/upphoto", standin::Reply::envelope(500, QJsonValue(), "磁盘已满"));
    QSignalSpy saved(&form, &CircleListingForm::addHouseCircleSuccess);
    form.sureButtonClick();
    // Waits for all four answers: a form that gave up at the first refusal would leave the others
    // without an address, and the retry would have more than one to send.
    QTRY_COMPARE(server.answerCount("app/upphoto"), 4);
    QTRY_COMPARE(form.failedPhotos().size(), 1);
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo("app/housegroupadd").size(), 0);
    QCOMPARE(saved.count(), 0);
    QVERIFY(form.failedPhotos().first().startsWith("circle-"));
    // The alert names the photo.
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY(box->findChild<QLabel *>("contentLabel")->text().contains(form.failedPhotos().first()));
    // The retry sends that photo only, then the listing.
    server.clearLog();
    form.sureButtonClick();
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(server.requestsTo("app/upphoto").size(), 1);
    // Three addresses kept from the first attempt and one from the retry make four in purl.
    QCOMPARE(server.requestsTo("app/housegroupadd").first().field("purl").split(",").size(), 4);
}

void TestHouseCircle::photoTitleHoldingTheSeparatorIsRefusedAtItsTile_data()
{
    QTest::addColumn<bool>("rent");
    QTest::newRow("sale") << false;
    QTest::newRow("rent") << true;
}

// The titles go out joined by ",": one holding it would title every later
// photo wrongly. It is refused at its tile before anything is sent.
void TestHouseCircle::photoTitleHoldingTheSeparatorIsRefusedAtItsTile()
{
    QFETCH(bool, rent);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    std::unique_ptr<CircleListingForm> form = shownForm(rent);
    fillForm(*form, "翡翠湖花园");
    form->addPhotoFiles(writePhotos(3));
    // Shrinking the photos takes long on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(form->photos().size(), 3, 60000);
    const auto tiles = form->findChildren<HouseDetailPictureListWidget *>();
    QCOMPARE(tiles.size(), 3);
    // setText() alone does not tell the form that the title was edited. The signal is sent by
    // hand, as the field would when the user leaves it or presses Enter.
    auto rename = [](HouseDetailPictureListWidget *tile, const QString &title) {
        auto *field = qobject_cast<QLineEdit *>(tile->captionField());
        field->setText(title);
        emit field->editingFinished();
    };
    rename(tiles.at(1), QStringLiteral("客厅,南向"));
    server.clearLog();
    QSignalSpy saved(form.get(), &CircleListingForm::addHouseCircleSuccess);
    form->sureButtonClick();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox()), QStringLiteral("图片标题不能包含\",\""));
    QVERIFY(testwaits::settle(&server));
    // No upload either: the titles are checked before the first photo goes out, so a refused form
    // leaves no photos behind on the server.
    QCOMPARE(server.requestsTo("app/upphoto").size(), 0);
    QCOMPARE(server.requestsTo("app/housegroupadd").size(), 0);
    QCOMPARE(saved.count(), 0);
    // Mended, the three photos go out with their three titles.
    rename(tiles.at(1), QStringLiteral("客厅南向"));
    form->sureButtonClick();
    QTRY_COMPARE(saved.count(), 1);
    const standin::Request posted = server.requestsTo("app/housegroupadd").first();
    // Both lists are joined by commas and matched by position, so three addresses need three
    // titles. The middle one is checked by its place, where a shift would show.
    QCOMPARE(posted.field("purl").split(',').size(), 3);
    const QStringList titles = posted.field("ptitle").split(',');
    QCOMPARE(titles.size(), 3);
    QCOMPARE(titles.at(1), QStringLiteral("客厅南向"));
}

void TestHouseCircle::failedCheckSendsNothing()
{
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    AddRentHouseCircleWidget form;
    form.show();
    fillForm(form, "翡翠湖花园");
    // Floor 30 in a building of 18 is the one fault; everything else is filled in correctly, so
    // the message must be about the floor.
    form.findChild<QLineEdit *>("floorslineEdit")->setText("30");
    server.clearLog();
    form.sureButtonClick();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>("contentLabel")->text(), QString("所在楼层不能大于总楼层"));
    QVERIFY(testwaits::settle(&server));
    // Counts requests to any path. The form has to be checked as a whole before the first call,
    // photo uploads included.
    QCOMPARE(server.requestCount(), 0);
    // The busy indicator may not exist yet or may be hidden, but it must not be left turning over
    // a form that is sending nothing.
    QVERIFY(!form.findChild<QProgressIndicator *>() || !form.findChild<QProgressIndicator *>()->isVisible());
}

void TestHouseCircle::buildingTypedByHand()
{
    AddSaleHouseCircleWidget form;
    form.show();
    auto *box = form.findChild<CustomComboBox *>("comboBox_louDong");
    const int manual = box->findText("手动添加");
    QVERIFY(manual >= 0);
    // Setting the index from code does not send activated, which a combo box keeps for choices
    // made by the user. The signal is therefore sent by hand, here and in the tests below that
    // choose 手动添加.
    box->setCurrentIndex(manual);
    emit box->activated(manual);
    auto *input = form.findChild<AddNewTagWidget *>();
    QVERIFY(input);
    // Empty: nothing happens and the input stays.
    emit input->sureClick();
    QVERIFY(form.findChild<AddNewTagWidget *>());
    input->setText("12");
    emit input->sureClick();
    QCOMPARE(box->currentText(), QString("12栋"));
    QCOMPARE(form.collectValues().buildingNo, QString("12"));
    // Carries out the deletions that were postponed with deleteLater(). The first input would
    // otherwise still be a child of the form and be found instead of the one opened next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Asked again and cancelled: the typed building stays.
    const int again = box->findText("手动添加");
    // The box now stands on the entry 手动添加 itself. Cancelling has to bring back the building
    // chosen before, or the form would show the entry and save no building.
    box->setCurrentIndex(again);
    emit box->activated(again);
    QTRY_VERIFY((input = form.findChild<AddNewTagWidget *>()) != nullptr);
    emit input->closeWidget();
    QCOMPARE(box->currentText(), QString("12栋"));
    QCOMPARE(form.collectValues().buildingNo, QString("12"));
}

namespace {
// Puts the installed estate chooser back when a test that replaced it ends.
struct ChooserKept
{
    // Remembers the chooser as it is when this object is made, so it must be declared before the
    // chooser is replaced. The destructor also runs when a failed check returns from the test
    // early.
    decltype(EstateOpeners::chooser) saved = estateOpeners().chooser;
    ~ChooserKept() { estateOpeners().chooser = saved; }
};

// An estate chooser that offers one button, "pick", choosing an outside
// estate with these buildings.
void chooseEstateWithBuildings(const QVariant &building)
{
    estateOpeners().chooser = [building](QWidget *parent, const QString &, bool,
                                         std::function<void(const QVariantMap &)> chosen) {
        auto *pick = new QPushButton(parent);
        pick->setObjectName("pick");
        QObject::connect(pick, &QPushButton::clicked, pick, [chosen, building] {
            // The estate has an id of its own but a myid of 0, so it is not linked to the
            // company's archive and its buildings can come from this row alone.
            chosen({{"id", 9001}, {"myid", 0}, {"name", "外部小区"}, {"building", building}});
        });
        return static_cast<QWidget *>(pick);
    };
}
} // namespace

void TestHouseCircle::chosenEstateListsItsBuildings_data()
{
    QTest::addColumn<QVariant>("building");
    QTest::addColumn<QStringList>("items");
    // Numbers are ordered by value and come before names: 2, 10, then A座. Sorting them as text
    // would put 10 before 2. The prompt stays first and the manual entry last.
    const QStringList ordered{"请选择", "2栋", "10栋", "A座栋", "手动添加"};
    // The estate search sends the buildings as JSON text.
    QTest::newRow("search row") << QVariant(QString(R"([{"name":"10","unit":2},{"name":"A座"},{"name":"2"}])"))
                                << ordered;
    QTest::newRow("list of names") << QVariant(QStringList{"A座", "10", "2"}) << ordered;
    // An estate without a list still leaves the two fixed entries, so a building can be typed by
    // hand.
    QTest::newRow("none") << QVariant() << QStringList{"请选择", "手动添加"};
}

void TestHouseCircle::chosenEstateListsItsBuildings()
{
    QFETCH(QVariant, building);
    QFETCH(QStringList, items);
    const ChooserKept kept;
    chooseEstateWithBuildings(building);
    AddSaleHouseCircleWidget form;
    form.show();
    form.deal_chooseXiaoQu();
    auto *pick = form.findChild<QPushButton *>("pick");
    QVERIFY(pick);
    pick->click();
    auto *box = form.findChild<CustomComboBox *>("comboBox_louDong");
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    // The input in both rows is out of order, so the equal result shows that the form sorts and
    // does not just keep the sequence it was given.
    QCOMPARE(shown, items);
}

void TestHouseCircle::buildingByHandKeepsTheEstatesBuildings_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<QVariant>("building");
    const QVariant searchRow(QString(R"([{"name":"10","unit":2},{"name":"A座"},{"name":"2"}])"));
    // The estate search sends the buildings as JSON text; a building typed
    // by hand joins them instead of replacing them with that text.
    QTest::newRow("sale, search row") << false << searchRow;
    QTest::newRow("rent, search row") << true << searchRow;
    QTest::newRow("sale, list of maps")
        << false << QVariant(QVariantList{QVariantMap{{"name", "10"}}, QVariantMap{{"name", "A座"}}, QVariantMap{{"name", "2"}}});
    // A plain list of names is the third shape, beside JSON text and a list of maps. All rows
    // expect one result, so the shape must not matter after the estate is chosen.
    QTest::newRow("rent, list of names") << true << QVariant(QStringList{"A座", "10", "2"});
}

void TestHouseCircle::buildingByHandKeepsTheEstatesBuildings()
{
    QFETCH(bool, rent);
    QFETCH(QVariant, building);
    const ChooserKept kept;
    chooseEstateWithBuildings(building);
    std::unique_ptr<CircleListingForm> form;
    if (rent)
        form.reset(new AddRentHouseCircleWidget);
    else
        form.reset(new AddSaleHouseCircleWidget);
    form->show();
    form->deal_chooseXiaoQu();
    auto *pick = form->findChild<QPushButton *>("pick");
    QVERIFY(pick);
    pick->click();
    auto *box = form->findChild<CustomComboBox *>("comboBox_louDong");
    const int manual = box->findText("手动添加");
    QVERIFY(manual >= 0);
    box->setCurrentIndex(manual);
    emit box->activated(manual);
    auto *input = form->findChild<AddNewTagWidget *>();
    QVERIFY(input);
    input->setText("5");
    emit input->sureClick();
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    // The typed 5 goes to its place between 2 and 10 and does not stand at the end. The other
    // buildings must still be there, and the new one is selected.
    QCOMPARE(shown, (QStringList{"请选择", "2栋", "5栋", "10栋", "A座栋", "手动添加"}));
    QCOMPARE(box->currentText(), QString("5栋"));
    QCOMPARE(form->collectValues().buildingNo, QString("5"));
}

void TestHouseCircle::anotherEstateKeepsOnlyABuildingItLists_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("byHand");   // the building is typed by hand under an estate listing none
    QTest::addColumn<QVariant>("next");   // the buildings of the estate chosen next
    QTest::addColumn<QString>("shown");
    const QVariant none;
    for (const bool rent : {false, true}) {
        const char *kind = rent ? "rent" : "sale";
        // The listed building is 3, chosen under the first estate, and the typed one is 5. The
        // next estate offers 1 to 3, 1 to 2 or no list, and the last column is what the box must
        // show then.
        QTest::addRow("%s listed building stays", kind) << rent << false << QVariant(QStringList{"1", "2", "3"}) << "3栋";
        QTest::addRow("%s building the estate lacks goes", kind) << rent << false << QVariant(QStringList{"1", "2"}) << "请选择";
        QTest::addRow("%s estate without a list keeps it", kind) << rent << false << none << "3栋";
        QTest::addRow("%s typed building kept without a list", kind) << rent << true << none << "5栋";
        // Typing a building does not protect it: once the new estate has a list and 5 is not on
        // it, the box falls back to the prompt.
        QTest::addRow("%s typed building the list lacks goes", kind) << rent << true << QVariant(QStringList{"1", "2"}) << "请选择";
    }
}

// Choosing another estate keeps the building shown only where the new
// estate lists it or lists none; one it lacks would be saved under it.
void TestHouseCircle::anotherEstateKeepsOnlyABuildingItLists()
{
    QFETCH(bool, rent);
    QFETCH(bool, byHand);
    QFETCH(QVariant, next);
    QFETCH(QString, shown);
    const ChooserKept kept;
    std::function<void(const QVariantMap &)> pick;
    // Keeps the callback in a variable of the test instead of behind a button, so the test can
    // choose one estate after another through it. The widget returned is an empty one, as the form
    // expects to get some widget.
    estateOpeners().chooser = [&pick](QWidget *parent, const QString &, bool, std::function<void(const QVariantMap &)> chosen) {
        pick = chosen;
        return new QWidget(parent);
    };
    std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                 : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
    form->show();
    form->deal_chooseXiaoQu();
    QVERIFY(pick);
    auto *box = form->findChild<CustomComboBox *>("comboBox_louDong");
    if (byHand) {
        // An estate without a building key, so that 5 can be typed without any list to compare it
        // with.
        pick({{"id", 9002}, {"name", "新建 小区"}});
        const int manual = box->findText("手动添加");
        QVERIFY(manual >= 0);
        box->setCurrentIndex(manual);
        emit box->activated(manual);
        auto *input = form->findChild<AddNewTagWidget *>();
        QVERIFY(input);
        input->setText("5");
        emit input->sureClick();
        QCOMPARE(box->currentText(), QString("5栋"));
    } else {
        pick({{"id", 9001}, {"name", "江南小区"}, {"building", QStringList{"3", "4"}}});
        box->setCurrentIndex(box->findText("3栋"));
        QCOMPARE(box->currentText(), QString("3栋"));
    }

    pick({{"id", 9003}, {"name", "金地 & 小区"}, {"building", next}});
    QCOMPARE(box->currentText(), shown);
    // With the prompt showing, the building sent is empty; otherwise it is the shown text without
    // 栋, for example 5栋 gives 5.
    QCOMPARE(form->collectValues().buildingNo, shown == "请选择" ? QString() : QString(shown).remove("栋"));
    // The list offers each building once, the kept one included.
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    // Keeping a building means adding it when the list lacks it. Where the new estate lists it
    // already, that must not give a second entry.
    QCOMPARE(items.count(shown), 1);
}

void TestHouseCircle::estateNameShowsAsTyped_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("chosen");   // picked in the chooser, else filled from the listing
    QTest::newRow("sale, chosen") << false << true;
    QTest::newRow("rent, chosen") << true << true;
    QTest::newRow("sale, edit") << false << false;
    QTest::newRow("rent, edit") << true << false;
}

void TestHouseCircle::estateNameShowsAsTyped()
{
    QFETCH(bool, rent);
    QFETCH(bool, chosen);
    // Holds a single and a double "&". Qt reads "&" in a button's text as the mark of a shortcut
    // and shows "&&" as one, so both must be doubled for display.
    const QString name = QStringLiteral("东方 & 花园&&B");
    EstateOpeners &openers = estateOpeners();
    const ChooserKept kept;
    QString preset;
    std::function<void(const QVariantMap &)> pick;
    // Records the text the form passes as the preset and the callback. Calling it a second time at
    // the end gives the preset for an estate that is already set.
    openers.chooser = [&](QWidget *parent, const QString &text, bool, std::function<void(const QVariantMap &)> picked) {
        preset = text;
        pick = picked;
        return new QWidget(parent);
    };
    std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                 : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
    if (chosen) {
        form->deal_chooseXiaoQu();
        QVERIFY(pick);
        pick({{"id", 0}, {"myid", 0}, {"name", name}});
    } else {
        form->setEditData({{"id", 5}, {"name", name}, {"buildingNo", "3"}, {"roomNo", "301"}}, true);
    }
    // Every "&" shows as itself, none marks a shortcut.
    QCOMPARE(form->findChild<QPushButton *>("xiaoQuChooseButton")->text(), QString(name).replace("&", "&&"));
    QCOMPARE(form->collectValues().name, name);
    // The chooser searches for the name as typed.
    form->deal_chooseXiaoQu();
    QCOMPARE(preset, name);
}

void TestHouseCircle::editFillKeepsLayoutAndArea_data()
{
    QTest::addColumn<bool>("rent");
    QTest::addColumn<bool>("listedLayout");
    QTest::addColumn<bool>("withArea");
    QTest::newRow("sale, listed layout, no area") << false << true << false;
    QTest::newRow("rent, listed layout, no area") << true << true << false;
    QTest::newRow("sale, unlisted layout, area") << false << false << true;
}

void TestHouseCircle::editFillKeepsLayoutAndArea()
{
    QFETCH(bool, rent);
    QFETCH(bool, listedLayout);
    QFETCH(bool, withArea);
    // Each row needs two forms of one kind: a first one to read which entries the boxes offer, and
    // a second one that is filled and judged.
    const auto makeForm = [rent] {
        return std::unique_ptr<CircleListingForm>(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                       : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
    };
    // The company's lists as the sign-in stores them: the layout list writes
    // its numerals in Chinese.
    BaseMessage_SqlTable base;
    // Written before the first form is made, so its boxes are filled from these lists. They spell
    // the layouts as 三室两厅 and give the district one id and its areas theirs.
    QVERIFY(base.updateValue("hutype", R"([{"name":"一室一厅"},{"name":"三室两厅"},{"name":"四室两厅"}])"));
    QVERIFY(base.updateValue("area", R"([{"id":340103,"name":"庐阳区","area":[{"id":34010301,"name":"四牌楼"},)"
                                     R"({"id":34010302,"name":"杏花公园"}]}])"));
    auto probe = makeForm();
    auto *layouts = probe->findChild<CustomComboBox *>("comboBox_hutype");
    auto *districts = probe->findChild<CustomComboBox *>("comboBox_quYu");
    QVERIFY(layouts->count() > 2 && districts->count() > 0);
    // Read from the box, not written here, so the text is one the form does offer, in the form's
    // own spelling. 5室9厅 stands for a layout that is in no list.
    const QString layout = listedLayout ? layouts->itemText(layouts->count() - 2) : QString("5室9厅");
    QVariantMap record{{"id", 7}, {"name", "翡翠悦府"}, {"hutype", layout}, {"district", districts->itemText(0)}};
    // Filling in the district is what loads its areas into the second box, so an area name can be
    // taken from there afterwards.
    probe->setEditData(record, true);
    auto *areas = probe->findChild<CustomComboBox *>("comboBox_pianQu");
    QVERIFY(areas->count() > 1);
    const QString area = areas->itemText(1);
    if (withArea)
        record.insert("area", area);

    auto form = makeForm();
    form->setEditData(record, true);
    const circleform::Values values = form->collectValues();
    // Saved untouched, the layout and the area go back as the record holds them.
    QCOMPARE(values.hutype, layout);
    // A record without an area must leave the box empty. If the box stayed on its first entry, a
    // save without any change would give the listing an area it did not have.
    QCOMPARE(form->findChild<CustomComboBox *>("comboBox_pianQu")->currentText(), withArea ? area : QString());
    // The id follows the text: set when an area was filled in, unset otherwise, so that no area is
    // sent for a listing that has none.
    QCOMPARE(values.area.isValid(), withArea);
}

void TestHouseCircle::numberFieldsTakeWhatFits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Each row types one text key by key and gives what the field keeps of it. Joining the digits
    // around a refused key would give another figure, such as 55 for 5.5, so keeping less is the
    // rule here.
    QTest::newRow("basement floor") << "floorslineEdit" << "-1" << "-1";
    // The decimals of a floor are refused with its point, not joined to it.
    QTest::newRow("floor with decimals") << "floorslineEdit" << "5.5" << "5";
    // The digits after a refused letter go with it: "1e6" is no 16.
    QTest::newRow("letters in floors") << "allfloorslineEdit" << "a1b8" << "";
    QTest::newRow("price as typed") << "priceLineEdit" << "999999.9999" << "999999.9999";
    // Four decimals are taken and the fifth is refused, not rounded: 1.23456 stays 1.2345.
    QTest::newRow("fifth decimal") << "priceLineEdit" << "1.23456" << "1.2345";
    QTest::newRow("exponent") << "priceLineEdit" << "1e6" << "1";
    // An area cannot be negative, and with the minus refused the digits after it go too. Keeping
    // 89.5 would accept a figure the user did not type.
    QTest::newRow("negative area") << "builtupareaLineEdit" << "-89.5" << "";
}

void TestHouseCircle::numberFieldsTakeWhatFits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    for (const bool rent : {false, true}) {
        std::unique_ptr<CircleListingForm> form(rent ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                                     : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget));
        auto *edit = form->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        // The spy counts refused keys. Typing and shown text differ exactly when something was
        // refused, so a key swallowed without the signal fails the last check.
        QSignalSpy refused(edit, &QLineEdit::inputRejected);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        // Every refused key is said at the field.
        QCOMPARE(refused.isEmpty(), typed == shown);
    }
}

void TestHouseCircle::closingMidBatchLeavesNoThread()
{
    const QStringList files = writePhotos(6);
    auto *form = new AddSaleHouseCircleWidget;
    form->addPhotoFiles(files);
    // Deletes the form while six photos have just been handed to the pool. When the destructor
    // returns no task may still be busy, as it would report to a form that is gone. The check
    // follows at once, without running the event loop.
    delete form;
    QCOMPARE(PhotoCompressionPool::busyTasks(), 0);
}

namespace {

// The window answers while many large photos load when no picture larger
// than a thumbnail is decoded or encoded on the GUI thread: counted where
// every decode and encode passes, not timed, so a busy machine changes
// nothing. A label whose style sheet names a picture file would have Qt
// decode it on the GUI thread as it paints, outside that count.
QString guiThreadPictureWork(int countedBefore, const QList<ImageShowLabel *> &labels)
{
    const int counted = PictureBounds::largeWorkOnMainThread() - countedBefore;
    if (counted > 0)
        return QString("%1 large pictures decoded or encoded on the GUI thread").arg(counted);
    // Matches a border-image whose address does not begin with ":". Such an address is a file,
    // while ":/..." is a picture built into the program, which is small and allowed.
    static const QRegularExpression fileInSheet(QStringLiteral("border-image:\\s*url\\(\"?(?!:)"));
    for (ImageShowLabel *label : labels) {
        if (fileInSheet.match(label->styleSheet()).hasMatch())
            return QString("a tile's style sheet has Qt decode its picture: %1").arg(label->styleSheet());
    }
    return QString();
}

// Runs the event loop until done() holds, as a user's window would; a hang
// (the loop standing still for tens of seconds) is a fault, any shorter wait
// is the machine's.
bool waitAnswering(const std::function<bool()> &done, int timeoutMs, QString *problem)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(20); // a poll, not a verdict: each turn runs the loop a little and looks again
    // The time since the last tick is added once more after the loop. A standstill that ended
    // together with the waiting would otherwise not be measured.
    longest = qMax(longest, clock.elapsed() - last);
    if (longest >= 20000)
        *problem = QString("the window stood still for %1 ms").arg(longest);
    return done();
}

// A camera-sized JPEG (4000 x 3000) of more than 3 MB: noise does not
// compress.
bool writeCameraPhoto(const QString &path)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = x % 3 ? line[x - 1] : QRandomGenerator::global()->generate();
    }
    return photo.save(path, "JPEG", 85) && QFileInfo(path).size() > 3 * 1024 * 1024;
}

QStringList nonEmptyPictures(const QVariantMap &record)
{
    // Takes the addresses in their order and leaves out the empty ones, as the photo strip and the
    // copy into the house book do.
    QStringList out;
    for (const QVariant &picture : record.value("picture").toList()) {
        if (!picture.toString().isEmpty())
            out << picture.toString();
    }
    return out;
}

} // namespace

void TestHouseCircle::manyLargePhotosKeepTheWindowAnswering()
{
    // One camera-sized photo of several MB, served under 35 addresses so
    // each is fetched and decoded on its own.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeCameraPhoto(folder.filePath("big.jpg")));
    auto &server = fixture->server();
    server.serveFiles("bigphotos", folder.path());
    QJsonArray pictures;
    // The number behind "?" makes 35 different addresses for one file, so that a cache keyed by
    // address cannot serve 34 of them from the first.
    for (int i = 0; i < 35; ++i)
        pictures.append(server.rootUrl() + QString("bigphotos/big.jpg?n=%1").arg(i));
    const standin::Handler detailOf = server.handler("app/housegroupdetail");
    QVERIFY(detailOf);
    server.setHandler("app/housegroupdetail", [detailOf, pictures](const standin::Request &request) {
        standin::Reply reply = detailOf(request);
        QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
        QJsonObject data = envelope.value("data").toObject();
        data.insert("picture", pictures);
        envelope.insert("data", data);
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
        return reply;
    });
    const int other = firstId(0, false);
    QVERIFY(other > 0);
    QWidget host;
    host.resize(1000, 800);
    host.show();
    auto *detail = new HouseCircleDetailWidget(&host);
    detail->resize(1000, 800);
    detail->show();
    server.clearLog();
    detail->setHouseList(0, 0, idsOf({other}));
    QTRY_COMPARE(detail->record().value("id").toInt(), other);
    detail->findChild<QPushButton *>("btn_2")->click();
    QVERIFY(detail->photoStrip());
    QTRY_COMPARE(detail->photoStrip()->findChildren<ImageShowLabel *>().size(), 35);
    // A set of tiles, so a tile that reports twice counts once. It is connected as soon as the 35
    // tiles exist, and it must outlive the waiting below, because the lambdas write into it.
    QSet<QObject *> finished;
    for (ImageShowLabel *tile : detail->photoStrip()->findChildren<ImageShowLabel *>())
        connect(tile, &ImageShowLabel::photoLoadFinish, this, [&finished, tile] { finished.insert(tile); });
    const int countedBefore = PictureBounds::largeWorkOnMainThread();
    const int workBefore = PictureBounds::largeWork();
    QString hang;
    waitAnswering([&] { return server.requestsTo("bigphotos/big.jpg").size() >= 35 && finished.size() >= 35; },
                  240000, &hang);
    QVERIFY2(hang.isEmpty(), qPrintable(hang));
    // Exactly 35 requests means each photo was fetched once. Fewer would be a tile left empty,
    // more a tile that loaded again.
    QCOMPARE(server.requestsTo("bigphotos/big.jpg").size(), 35);
    QCOMPARE(finished.size(), 35);
    // Every tile's photo decoded, on a worker at the tile's size.
    QTRY_VERIFY_WITH_TIMEOUT(PictureBounds::largeWork() - workBefore >= 35, 60000);
    const QString problem =
        guiThreadPictureWork(countedBefore, detail->photoStrip()->findChildren<ImageShowLabel *>());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestHouseCircle::manyLargePhotosInTheFormKeepTheWindowAnswering()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeCameraPhoto(folder.filePath("photo-0.jpg")));
    QStringList files{folder.filePath("photo-0.jpg")};
    for (int i = 1; i < 35; ++i) {
        files << folder.filePath(QString("photo-%1.jpg").arg(i));
        QVERIFY(QFile::copy(files.first(), files.last()));
    }
    AddSaleHouseCircleWidget form;
    form.resize(1000, 700);
    form.show();
    // Every photo in its tile, its picture drawn.
    const auto allShown = [&form] {
        if (form.photos().size() != 35 || form.pendingCompressions() != 0)
            return false;
        const auto labels = form.findChildren<ImageShowLabel *>("label_photo");
        if (labels.size() < 35)
            return false;
        for (ImageShowLabel *label : labels) {
            if (label->pixmap(Qt::ReturnByValue).isNull())
                return false;
        }
        return true;
    };
    const int countedBefore = PictureBounds::largeWorkOnMainThread();
    const int workBefore = PictureBounds::largeWork();
    form.addPhotoFiles(files);
    // Shrunk on workers and shown in tiles decoded on workers.
    QString hang;
    QVERIFY(waitAnswering(allShown, 240000, &hang));
    QVERIFY2(hang.isEmpty(), qPrintable(hang));
    QCOMPARE(form.photos().size(), 35);
    for (const auto &photo : form.photos())
        QVERIFY2(QFileInfo(photo.url).size() <= 153600, qPrintable(photo.url));
    // 35 shrunk (decoded and encoded at least once each) and shown.
    QVERIFY(PictureBounds::largeWork() - workBefore >= 2 * 35);
    const QString problem = guiThreadPictureWork(countedBefore, form.findChildren<ImageShowLabel *>("label_photo"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestHouseCircle::copiedListingReachesTheHouseBookWithItsPhotos()
{
    ScriptedAlerts alerts;
    listingforms::installOpener();
    isManager = true;
    // The destructor puts the flag back even if a check fails, since a failed QVERIFY returns from
    // the function on the spot. Without it the next test could run as a manager.
    struct Reset { ~Reset() { isManager = false; } } reset;
    // Another agency's listing that has photos.
    int other = 0;
    const SessionOutcome rows = sessionCall(api::app_housegrouppostst, FormBody()
                                                                          .add("type", 0)
                                                                          .add("mtype", 0)
                                                                          .add("pageindex", 1)
                                                                          .add("pagesize", 30));
    for (const QJsonValue &row : rows.data.toObject().value("data").toArray()) {
        const QJsonObject o = row.toObject();
        // Looks for a listing that is not the user's own and has a photo according to its list
        // row. The number of photos is known from the detail, where at least two are asked for so
        // that their order can be tested.
        if (!o.value("own").toBool() && !o.value("picture").toString().isEmpty()) {
            other = o.value("id").toInt();
            break;
        }
    }
    QVERIFY(other > 0);
    QWidget host;
    host.resize(1000, 800);
    host.show();
    auto *detail = new HouseCircleDetailWidget(&host);
    detail->setHouseList(0, 0, idsOf({other}));
    QTRY_COMPARE(detail->record().value("id").toInt(), other);
    const QVariantMap record = detail->record();
    const QStringList photos = nonEmptyPictures(record);
    QVERIFY(photos.size() >= 2);
    // The company's listings before the copy. One more afterwards, with the new one last, shows
    // that a single save happened and gives the id to look up.
    const QList<int> before = fixture->company().listingIds();
    QSignalSpy added(detail, &HouseCircleDetailWidget::addHouseToHouseBookSuccess);
    detail->editToHouseBook();
    auto *form = detail->findChild<AddSaleHouseToBookWidget *>();
    QVERIFY(form);
    auto *estate = form->findChild<QPushButton *>("xiaoQuChooseButton");
    // The estate may not be known to the house book, and the form then opens with the prompt. The
    // name is filled in, as a form without an estate would be refused.
    if (estate->text().trimmed().isEmpty() || estate->text() == "请选择")
        estate->setText(record.value("name").toString());
    form->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(added.size(), 1);
    const QList<int> after = fixture->company().listingIds();
    QCOMPARE(after.size(), before.size() + 1);
    const int id = after.last();
    // Kept with the mark for the server's own root, which a restart may change.
    QCOMPARE(fixture->company().listing(id).value("photo").toString(),
             photos.join(",").replace(fixture->server().rootUrl(), QStringLiteral("{root}")));
    // The next synchronisation brings the listing, photos in order, into the
    // local house book.
    QVERIFY(fixture->sync());
    HouseMessage_DataSqlTable table;
    // Reads the local table and not the server, so it proves that the copy came back through the
    // synchronisation. There the photos have their full addresses again, in the order of the
    // original listing.
    const HouseMessage_DataSqlTable::HouseMessageData house = table.getHouse(RecordId::stored(id), false, false);
    QCOMPARE(house.id.value(), id);
    QCOMPARE(house.photo, photos.join(","));
    QCOMPARE(house.roomNo, record.value("roomNo").toString());
}

// Makes the program's main() with an application object and runs the slots. The definitions below
// still belong to the class, since their slots are declared in it above.
QTEST_MAIN(TestHouseCircle)
namespace {

// The edit form of the user's oldest listing of kind (0 sale, 1 rent), in the
// frame the detail's 编辑 opens over host, which it shows; null when the form
// did not open and take the keyboard.
CircleListingForm *openEditForm(QWidget *host, int kind)
{
    // Shown and exposed before the form is framed over it, as the form can take the keyboard just
    // when its host is a window on the screen.
    host->resize(1200, 900);
    host->show();
    if (!QTest::qWaitForWindowExposed(host))
        return nullptr;
    const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody()
                                                                       .add("type", kind).add("mtype", 1)
                                                                       .add("pageindex", 1).add("pagesize", 30))
                               .data.toObject().value("data").toArray();
    if (own.isEmpty())
        return nullptr;
    const int id = own.last().toObject().value("id").toInt();
    const QVariantMap record = sessionCall(api::app_housegroupdetail, FormBody().add("id", id)).data.toObject().toVariantMap();
    CircleListingForm *form = kind == 1 ? static_cast<CircleListingForm *>(new AddRentHouseCircleWidget)
                                        : static_cast<CircleListingForm *>(new AddSaleHouseCircleWidget);
    keyboard::framed(host, form, kind == 1 ? QStringLiteral("修改出租房圈") : QStringLiteral("修改出售房圈"), QSize(900, 760));
    // Filled after it has been framed, so the state the form regards as unchanged is that of the
    // finished window. The callers depend on this when they test whether Escape asks.
    form->setEditData(housecircle::recordOf(record), true, false);
    // Gives the form back once its window is active, and null after 20 seconds without that. Keys
    // sent to an inactive window would not test the focus, so callers check for null first.
    return QTest::qWaitFor([form] { return form->window()->isActiveWindow(); }, 20000) ? form : nullptr;
}

} // namespace

void TestHouseCircle::choiceInTheEditFormIsWork_data()
{
    // The two boxes stand for choices that are made without typing. A form that watched its text
    // fields alone would not notice either of them.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("box");
    QTest::newRow("sale 户型") << 0 << "comboBox_hutype";
    QTest::newRow("sale 单元") << 0 << "comboBox_danYuan";
    QTest::newRow("rent 户型") << 1 << "comboBox_hutype";
    QTest::newRow("rent 单元") << 1 << "comboBox_danYuan";
}

// A listing's 户型 or 单元 changed by keys in its edit form is work: Escape
// asks before dropping it.
void TestHouseCircle::choiceInTheEditFormIsWork()
{
    QFETCH(int, kind);
    QFETCH(QString, box);
    ScriptedAlerts alerts;
    // The company's layouts as the sign-in stores them.
    BaseMessage_SqlTable base;
    QVERIFY(base.updateValue("hutype", R"([{"name":"一室一厅"},{"name":"三室两厅"},{"name":"四室两厅"}])"));
    QWidget host;
    // Held in a QPointer, because Escape may destroy the form. The last check can then ask whether
    // it is still there without touching a deleted object.
    QPointer<CircleListingForm> form = openEditForm(&host, kind);
    QVERIFY(form);
    auto *choice = form->findChild<QComboBox *>(box);
    const int before = choice->currentIndex();
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Space);
    QTRY_VERIFY(choice->view()->isVisible());
    // Through the list's window, as the window system sends them.
    QWindow *list = choice->view()->window()->windowHandle();
    // Moves down, or up when the box already stands on its last entry, so the index changes
    // whatever the listing holds.
    QTest::keyClick(list, before + 1 < choice->count() ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!choice->view()->isVisible());
    QVERIFY2(choice->currentIndex() != before, qPrintable(QStringLiteral("%1 of %2 \"%3\" then %4 %5").arg(before).arg(choice->count()).arg(choice->itemText(qMax(0, before))).arg(choice->currentIndex()).arg(choice->currentText())));
    // The focus has to be back on the box before Escape is sent; while the list is open, Escape
    // would close the list and not the form.
    QTRY_VERIFY(choice->hasFocus());
    QTest::keyClick(choice, Qt::Key_Escape);
    QVERIFY2(alerts.boxWith(QStringLiteral("内容尚未保存，确定要关闭吗？")), "Escape dropped the choice without asking");
    QVERIFY(form && form->isVisible());
}

void TestHouseCircle::captionBoxesTakeNoTyping_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("box");
    // Three boxes for each kind: unit, form of address and the nature of the listing. The names
    // are built in the loop, so a failure tells both the kind and the box.
    for (int kind : {0, 1}) {
        const char *name = kind ? "rent " : "sale ";
        QTest::newRow(qPrintable(name + QStringLiteral("单元"))) << kind << "comboBox_danYuan";
        QTest::newRow(qPrintable(name + QStringLiteral("先生/女士"))) << kind << "comboBox_LinkPeopleGrader";
        QTest::newRow(qPrintable(name + QStringLiteral("房源性质"))) << kind << "comboBox_xinZhi";
    }
}

// The circle forms' caption boxes take no typing and no arrow while closed,
// so no key changes what is saved behind the user's back; Space and Down
// open the list.
void TestHouseCircle::captionBoxesTakeNoTyping()
{
    QFETCH(int, kind);
    QFETCH(QString, box);
    ScriptedAlerts alerts;
    QWidget host;
    QPointer<CircleListingForm> form = openEditForm(&host, kind);
    QVERIFY(form);
    auto *choice = form->findChild<CustomComboBox *>(box);
    QVERIFY(choice->isVisible());
    // Its text is the centred caption, which takes no keys of its own.
    QVERIFY(choice->lineEdit() && choice->lineEdit()->isReadOnly());
    const int before = choice->currentIndex();
    const QString shown = choice->currentText();
    choice->setFocus();
    typeText(choice, QStringLiteral("2a先女包"));
    // Keys that move the choice of an ordinary closed combo box. Here index and text have to stay
    // as they were after the typing and after all four of them.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(choice, key);
    QCOMPARE(choice->currentIndex(), before);
    QCOMPARE(choice->currentText(), shown);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Space}) {
        QTest::keyClick(choice, key);
        QTRY_VERIFY(choice->view()->isVisible());
        // Escape goes to the open list, which closes without choosing. The index is compared
        // again, since opening and closing must not count as a choice either.
        QTest::keyClick(choice->view(), Qt::Key_Escape);
        QTRY_VERIFY(!choice->view()->isVisible());
        QCOMPARE(choice->currentIndex(), before);
    }
    // Nothing changed: Escape closes the form at once.
    QTest::keyClick(choice, Qt::Key_Escape);
    // The pointer turns null when the form is destroyed. With no alert shown, this proves that
    // neither the typing nor the opened lists left the form marked as changed.
    QTRY_VERIFY(!form);
    QVERIFY(alerts.shown.isEmpty());
}

#include "tst_housecircle.moc"
