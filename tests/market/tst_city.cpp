#include "StyleSheetCheck.h"
#include "TestIds.h"
#include "../estate/EstateFixture.h"
#include "WindowCloser.h"
#include "widgets/web/MyWebWidget.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "PortraitPicture.h"

#include "apphost/AppFlags.h"
#include "apphost/ListingForms.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "market/city/CityHouseDetailWidget.h"
#include "market/city/CityHouseListWidget.h"
#include "market/city/CityHouseRules.h"
#include "market/city/CityHouseSatckWidget.h"
#include "market/city/CityHouseSetWidget.h"
#include "market/city/CityHouseCollectWidget.h"
#include "market/city/CityHouseHistoryWidget.h"
#include "market/city/CityHouseNoticeWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/CityHouseSet_DataSqlTable.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HouseTableTagItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/lists/SortItemView.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QScopeGuard>
#include "TestIds.h"
#include <QtTest>

#include <functional>
#include <memory>

using cityhouse::FieldList;

namespace {

// Gives the names in the order they were sent, with repeats kept. Comparing the whole list
// therefore also catches a field too many, a missing one, or a changed order.
QStringList fieldNames(const standin::Request &request)
{
    QStringList names;
    for (const auto &pair : request.form)
        names << pair.first;
    return names;
}

// Asks for a list page directly, with no widget in between. Data that is no object turns into an
// empty one, so total then reads 0 and data reads as an empty array.
QJsonObject listPage(const FormBody &extra)
{
    return sessionCall(api::app_publicofferposts, extra).data.toObject();
}

// Writes a setting in the form it is stored in: {3, 1} gives
// [{"choose":true,"id":3},{"choose":true,"id":1}]. The order of the ids is kept and is the order
// of the columns. QJsonObject sorts its keys and the text is compact, so the result can be
// compared with a stored setting as plain text.
QString columnsText(const QList<int> &ids)
{
    QJsonArray list;
    for (int id : ids)
        list.append(QJsonObject{{"choose", true}, {"id", id}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// The main list at a size that shows its rows.
void showMainList(CityHouseListWidget &list)
{
    list.resize(1000, 700);
    // The mode is set before the list is shown, because showing it loads rows and that load has to
    // be one for the main list.
    list.setListMode(cityhouse::MainList);
    list.show();
}

} // namespace

class TestCity : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Rules without widgets.
    void searchPairs_data();
    void searchPairs();
    void sortOfTitles_data();
    void sortOfTitles();
    void displayKeys();
    void figuresShowWhole_data();
    void figuresShowWhole();
    void unitPriceIsRounded_data();
    void unitPriceIsRounded();
    void houseBookRecordKeepsEveryDigit();
    void detailIsCleaned();

    // The stand-in's city listings.
    void standinFiltersSortsAndPages();
    void standinKeepsHistoryCollectionAndSettings();
    void copiedListingCarriesItsBook();
    void listingIsCopiedOnceAndOnlyWhenKnown_data();
    void listingIsCopiedOnceAndOnlyWhenKnown();
    void remindersFollowTheConditionsAndPromptOnce();
    void settingsAreTheAdministratorsToSave_data();
    void settingsAreTheAdministratorsToSave();
    void settingsPageOffersWhatTheServerTakes_data();
    void settingsPageOffersWhatTheServerTakes();

    // Pages.
    void stackOpensSidePagesOnceAndNoticeMark();
    void tableFollowsTheSettings();
    void listRequestCarriesSearchAndSort();
    void headerDoubleClicksSortUpThenDown();
    void typedPageSizeCountsWhenItsRowsArrive();
    void smallerSizeTypedWhileLoadingKeepsTheReply();
    void supersededListReplyIsDropped();
    void wrongShapedListReplyKeepsTheRows();
    void reminderWordsSkipEmptyParts();
    void detailDrawsOutsideTextLiterally();
    void badDetailReplyKeepsTheListingShown();
    void detailPagingWarnsAtTheEnds();
    void detailPagingButtonsSitAtTheBarsRightEnd();
    void detailPhotoKeepsItsProportions();
    void pagingBeforeTheFirstReplyStartsFromTheRowAsked();
    void copyNeedsTheRightAndMarksTheSource();
    void copyAndViewTakeTheWholeId_data();
    void copyAndViewTakeTheWholeId();
    void savedCopyOffersTheHouseBook();
    void settingsSaveChosenFirstAndComeBack();
    void clearingHistorySendsTheCityKind();
    void sidePageBarsKeepTheirEnds_data();
    void sidePageBarsKeepTheirEnds();
    void doublePressSendsOnce_data();
    void doublePressSendsOnce();

private:
    // Held by pointer so that init() can build a new one and cleanup() can destroy it, while the
    // TestCity object itself lives on through all the tests.
    std::unique_ptr<EstateFixture> fixture;
};

// Runs before each test and each data row. isManager is a global that the tests on copying rights
// turn off, so it is set again here; otherwise a test that stopped halfway would leave the next
// one without the right.
void TestCity::init()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    isManager = true;
}

void TestCity::cleanup()
{
    // Some tests install an opener that writes to their own local variables by reference. Those
    // are gone once the test returns, so the opener has to be removed before anything can call it
    // again.
    setListingFormOpener({});
    fixture.reset();
}

// Each row fills one member of the search and gives the pairs expected, joined by "&" without
// encoding. The roomtypes field is there in each row, empty when no kind is chosen, and the order
// of the fields counts: mOne stands before roomtypes, updatetimeOne after it.
void TestCity::searchPairs_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pairs");

    QTest::newRow("nothing") << "" << "" << "roomtypes=";
    QTest::newRow("area") << "areaMin" << "50" << "mOne=50&roomtypes=";
    QTest::newRow("district") << "districts" << "蜀山区,包河区" << "quyu=蜀山区,包河区&roomtypes=";
    QTest::newRow("estate with marks") << "community" << "翡翠 & =+%#" << "xiaoqu=翡翠 & =+%#&roomtypes=";
    // "Four rooms and more" is sent as the two kinds it covers, so 四室以上 becomes 4,5, while a list
    // such as 一室,三室 is turned into 1,3 name by name.
    QTest::newRow("above four") << "contractHuType" << "四室以上" << "roomtypes=4,5";
    QTest::newRow("two kinds") << "contractHuType" << "一室,三室" << "roomtypes=1,3";
    QTest::newRow("update dates") << "updateFrom" << "2024/01/01" << "roomtypes=&updatetimeOne=2024/01/01";
}

// An empty member name matches no branch and leaves the search as built, which is the row for no
// condition at all. The joined text serves the comparison only: a value with "&" in it could not
// be split from it again, which is why the body is checked separately below.
void TestCity::searchPairs()
{
    QFETCH(QString, member);
    QFETCH(QString, value);
    QFETCH(QString, pairs);
    SearchParamValue search;
    if (member == "areaMin")
        search.areaMin = value;
    else if (member == "districts")
        search.districtNames = value;
    else if (member == "community")
        search.communityName = value;
    else if (member == "contractHuType")
        search.roomKindNames = value;
    else if (member == "updateFrom")
        search.updateFrom = value;
    QStringList got;
    const FieldList fields = cityhouse::searchConditions(search);
    for (const auto &field : fields)
        got << field.first + "=" + field.second;
    QCOMPARE(got.join("&"), pairs);

    // Encoded in the body, every value arrives whole.
    const QByteArray body = cityhouse::bodyOf(cityhouse::listFields(20, 3, fields, {}, cityhouse::HistoryList));
    // Parsing the body back shows whether the marks were encoded. A bare "&" would cut the value
    // short, and since QUrlQuery leaves "+" as it is, a space written as "+" would come back
    // wrong.
    const QUrlQuery query(QString::fromLatin1(body));
    for (const auto &field : fields)
        QCOMPARE(query.queryItemValue(field.first, QUrl::FullyDecoded), field.second);
    QCOMPARE(query.queryItemValue("searchcontent"), QString("history"));
}

// Pairs a column title with the field name the server sorts by. The names are not translations one
// could derive: 单价 goes out as each and 发布时间 as datatime. 编号 gives no pairs at all, whatever the
// direction.
void TestCity::sortOfTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("pairs");
    QTest::newRow("price") << "总价" << false << "sort=desc&field=price";
    QTest::newRow("area") << "面积" << true << "sort=asc&field=mianji";
    QTest::newRow("floor") << "楼层" << true << "sort=asc&field=floor";
    QTest::newRow("unit") << "单价" << false << "sort=desc&field=each";
    QTest::newRow("published") << "发布时间" << false << "sort=desc&field=datatime";
    QTest::newRow("updated") << "更新时间" << true << "sort=asc&field=updatetime";
    QTest::newRow("number") << "编号" << true << "";
}

void TestCity::sortOfTitles()
{
    QFETCH(QString, title);
    QFETCH(bool, ascending);
    QFETCH(QString, pairs);
    QStringList got;
    for (const auto &field : cityhouse::sortFields(title, ascending))
        got << field.first + "=" + field.second;
    QCOMPARE(got.join("&"), pairs);
}

// The values are picked to break default number formatting. QString::number with its six
// significant digits would turn 123.4567 into 123.457 and 1234567 into 1.23457e+06.
void TestCity::figuresShowWhole_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four decimals") << QVariant(123.4567) << "123.4567";
    QTest::newRow("seven digits") << QVariant(1234567.0) << "1234567";
    QTest::newRow("eight digits and a fraction") << QVariant(12345678.5) << "12345678.5";
    QTest::newRow("whole") << QVariant(90.0) << "90";
    // A word is no figure: it is never shown as 0.
    QTest::newRow("no number") << QVariant("面议") << "数字无法显示";
    // A missing value differs from a word: it reads as 0, while a word gives the notice text.
    QTest::newRow("none") << QVariant() << "0";
    QTest::newRow("past an int") << QVariant(qlonglong(3000000000)) << "3000000000";
}

// A city listing's area and price read as the house book's and the house
// circle's: never rounded to six digits nor in exponent form.
void TestCity::figuresShowWhole()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    // One value goes in as both the area and the price, so each row checks both figures. The unit
    // is added even to the notice: 面议 becomes 数字无法显示㎡ and 数字无法显示万.
    const QVariantMap row = cityhouse::withDisplayKeys(cityhouse::rowOf({{"id", 1.0}, {"builtuparea", value}, {"price", value}}));
    QCOMPARE(row.value("key_size").toString(), shown + QStringLiteral("㎡"));
    QCOMPARE(row.value("key_price").toString(), shown + QStringLiteral("万"));
}

// Numbers go in as doubles, as JSON delivers them, and the number 17.0 still has to read 17.
// Building, room and floors are put together from separate fields: "3" and "501" follow the name
// as 3#501, "5" and "18" become 5/18层.
void TestCity::displayKeys()
{
    const QVariantMap row = cityhouse::withDisplayKeys(cityhouse::rowOf(
        {{"id", 17.0}, {"name", "<b>x</b>"}, {"buildingNo", "3"}, {"roomNo", "501"}, {"builtuparea", 89.5},
         {"price", 98.5}, {"floors", "5"}, {"allfloors", "18"}, {"primaryschool", "null"}, {"middleschool", "NULL"},
         {"follows", ""}, {"photo", "x.png"}, {"tags", "近地铁,急售"}}));
    QCOMPARE(row.value("key_bianHao").toString(), QString("17"));
    QCOMPARE(row.value("key_size").toString(), QString("89.5㎡"));
    QCOMPARE(row.value("key_price").toString(), QString("98.5万"));
    QCOMPARE(row.value("key_floor").toString(), QString("5/18层"));
    // Only the lower-case word null counts as no school and gives 暂无. The NULL in the next check
    // is taken as text and stays as it came.
    QCOMPARE(row.value("key_s_school").toString(), QString("暂无"));
    QCOMPARE(row.value("key_m_school").toString(), QString("NULL"));
    QCOMPARE(row.value("key_follow").toString(), QString("暂无跟进"));
    // The estate's name passes through with its marks unescaped at this stage, so whoever draws
    // the address has to treat it as plain text or escape it.
    QVERIFY(row.value("key_address").toString().contains("<b>x</b>3#501"));
    QCOMPARE(row.value("key_tags").toString(), QString("近地铁,急售"));
}

// A half goes up, so 23456.50 gives 23457. Text that is no whole figure, a negative one, or one
// too large gives 0 instead of a partial result: 12a is not read as 12.
void TestCity::unitPriceIsRounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("whole") << "23456" << qint64(23456);
    QTest::newRow("decimals down") << "23456.4" << qint64(23456);
    QTest::newRow("decimals up") << "23456.6" << qint64(23457);
    QTest::newRow("half") << "23456.50" << qint64(23457);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("letters") << "12a" << qint64(0);
    QTest::newRow("negative") << "-5" << qint64(0);
    // Twenty nines lie far above the largest qint64, about 9.2 × 10^18, so converting without a
    // range check could give any number.
    QTest::newRow("huge") << "99999999999999999999" << qint64(0);
}

void TestCity::unitPriceIsRounded()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(cityhouse::roundedUnitPrice(text), value);
}

// Follows one listing detail into the record the house book's form takes. Price and area keep
// their decimals, the unit price is rounded (11006.7 to 11007), and fields the house book names
// otherwise are renamed.
void TestCity::houseBookRecordKeepsEveryDigit()
{
    const QVariantMap detail{{"name", "翡翠湖畔"}, {"price", 98.5}, {"builtuparea", 89.5}, {"unitprice", "11006.7"},
                             {"tel", "138 0000 1111"}, {"contacts", "王先生"}, {"housetype", "两室一厅"},
                             {"floors", "5"}, {"allfloors", "18"}, {"tags", "急售"},
                             {"photo", QVariantList{"a.png", "", "b.png"}}};
    const QVariantMap record = cityhouse::houseBookRecordOf(detail);
    QCOMPARE(record.value("price").toString(), QString("98.5"));
    QCOMPARE(record.value("builtuparea").toString(), QString("89.5"));
    QCOMPARE(record.value("unitprice").toLongLong(), qint64(11007));
    QCOMPARE(record.value("hutype").toString(), QString("两室一厅"));
    // The kind of rooms has moved to hutype, so its old key must be gone, not merely copied. The
    // tags are left out of the record altogether.
    QVERIFY(!record.contains("housetype") && !record.contains("tags"));
    QCOMPARE(record.value("floors").toInt(), 5);
    QCOMPARE(record.value("source").toString(), QString("网络"));
    // The photo list becomes one comma-separated text. The empty entry is dropped, since it would
    // otherwise leave two commas in a row and so a photo without a name.
    QCOMPARE(record.value("photo").toString(), QString("a.png,b.png"));
    // The contact becomes a JSON array held as text. The form of address is taken from the end of
    // the name into level while the name stays whole, and the spaces in the phone number are
    // removed.
    QCOMPARE(record.value("contacts").toString(),
             QString(R"([{"level":"先生","name":"王先生","phone":"13800001111"}])"));
}

// In a detail the text &nbsp; is taken out, not turned into a space. A school given as null
// becomes empty here, whereas the list row shows 暂无 for it; the match is again exact, so Null
// stays.
void TestCity::detailIsCleaned()
{
    const QVariantMap detail = cityhouse::detailOf({{"address", "长江&nbsp;路"}, {"remark", "a&nbsp;b"},
                                                    {"primaryschool", "null"}, {"middleschool", "Null"}});
    QCOMPARE(detail.value("address").toString(), QString("长江路"));
    QCOMPARE(detail.value("remark").toString(), QString("ab"));
    QCOMPARE(detail.value("primaryschool").toString(), QString());
    QCOMPARE(detail.value("middleschool").toString(), QString("Null"));
    // Empty photos are skipped but the names keep the original positions: of "a", "" and "c" two
    // remain, and the second is named 3, not 2.
    const QList<QVariantMap> photos = cityhouse::photoList({{"photo", QVariantList{"a", "", "c"}}});
    QCOMPARE(photos.size(), 2);
    QCOMPARE(photos.at(1).value("name").toString(), QString("3"));
}

void TestCity::standinFiltersSortsAndPages()
{
    const QJsonObject all = listPage(FormBody().add("pagesize", 15).add("pageindex", 1));
    QVERIFY(all.value("total").toInt() >= 300);
    QCOMPARE(all.value("data").toArray().size(), 15);
    for (const char *key : {"id", "district", "photo", "name", "buildingNo", "roomNo", "builtuparea", "unitprice",
                            "price", "housetype", "renovation", "follows", "lasttime", "floors", "allfloors",
                            "primaryschool", "middleschool", "createtime", "tags", "isread"})
        QVERIFY2(all.value("data").toArray().first().toObject().contains(QLatin1String(key)), key);

    // Four rooms and more, in one district, cheapest first.
    const QJsonObject some = listPage(FormBody()
                                          .add("pagesize", 100).add("pageindex", 1)
                                          .add("quyu", "蜀山区").add("roomtypes", "4,5")
                                          .add("sort", "asc").add("field", "price"));
    const QJsonArray rows = some.value("data").toArray();
    // Without this check an empty answer would pass, as the loop below would have nothing to look
    // at.
    QVERIFY(!rows.isEmpty());
    // Starts below any price so that the first row passes. The comparison in the loop allows equal
    // prices, which may follow each other in a sorted list.
    double last = -1;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        QCOMPARE(row.value("district").toString(), QString("蜀山区"));
        QVERIFY(row.value("housetype").toString().startsWith("四") || row.value("housetype").toString().startsWith("五"));
        QVERIFY(row.value("price").toDouble() >= last);
        last = row.value("price").toDouble();
    }
    // Both ends of the price range belong to it: a listing at exactly 100 or 120 is allowed.
    const QJsonObject priced = listPage(FormBody().add("pagesize", 100).add("pageindex", 1)
                                            .add("priceOne", "100").add("priceTwo", "120"));
    for (const QJsonValue &value : priced.value("data").toArray()) {
        const double price = value.toObject().value("price").toDouble();
        QVERIFY(price >= 100 && price <= 120);
    }
    // A listing number that is no number finds nothing, and nothing breaks.
    QCOMPARE(listPage(FormBody().add("pagesize", 10).add("pageindex", 1).add("id", "1' or '1'='1"))
                 .value("total").toInt(), 0);
}

void TestCity::standinKeepsHistoryCollectionAndSettings()
{
    auto history = [] {
        return listPage(FormBody().add("pagesize", 50).add("pageindex", 1).add("searchcontent", "history"));
    };
    // Counted first and compared as a difference, so the test does not depend on how much history
    // the demo starts with.
    const int before = history().value("total").toInt();
    const QJsonObject detail = sessionCall(api::app_publicofferdetails, FormBody().add("id", 7)).data.toObject();
    QCOMPARE(detail.value("id").toInt(), 7);
    for (const char *key : {"bookid", "collection", "name", "address", "area", "district", "zhuangtai", "author",
                            "contacts", "tel", "remark", "photo", "authortime", "authorname"})
        QVERIFY2(detail.contains(QLatin1String(key)), key);
    // Asking for a listing's detail is what writes it into the history; no separate call does so.
    // Other tests that fetch a detail leave the same trace.
    QCOMPARE(history().value("total").toInt(), before + 1);
    QVERIFY(sessionCall(api::app_clearhistory, FormBody().add("type", 7)).success);
    QCOMPARE(history().value("total").toInt(), 0);

    QVERIFY(!detail.value("collection").toBool());
    // The collect call carries no wanted state, only the listing and its kind. It turned the mark
    // from false to true here, which is why sending it twice matters to the pages.
    QVERIFY(sessionCall(api::app_collection, FormBody().add("id", 7).add("type", 7)).success);
    const QJsonObject collected =
        listPage(FormBody().add("pagesize", 50).add("pageindex", 1).add("searchcontent", "collection"));
    QCOMPARE(collected.value("total").toInt(), 1);
    QCOMPARE(collected.value("data").toArray().first().toObject().value("id").toInt(), 7);
    QVERIFY(sessionCall(api::app_publicofferdetails, FormBody().add("id", 7)).data.toObject().value("collection").toBool());

    // Settings come back as sent; a list that is no list is refused.
    const QString show = columnsText({3, 1, 7});
    const QString search = columnsText({50, 2});
    QVERIFY(sessionCall(api::app_publicofferconfig, FormBody().add("showsort", show).add("search", search)).success);
    const QJsonObject stored = sessionCall(api::app_getpublicofferconfig).data.toObject();
    QCOMPARE(stored.value("showsort").toString(), show);
    QCOMPARE(stored.value("search").toString(), search);
    QVERIFY(!sessionCall(api::app_publicofferconfig, FormBody().add("showsort", "x").add("search", search)).success);
    // A refused save leaves the earlier setting in place, including the part of the request that
    // was well formed.
    QCOMPARE(sessionCall(api::app_getpublicofferconfig).data.toObject().value("showsort").toString(), show);
}

void TestCity::copiedListingCarriesItsBook()
{
    // The house book's own save, marked with the city listing it came from.
    const SessionOutcome saved = sessionCall(
        api::fd_hbInfoadd, FormBody()
                               .add("types", 0).add("name", "翡翠湖畔").add("buildingNo", "3").add("roomNo", "501")
                               .add("price", "98.5").add("builtuparea", "89.5").add("floors", 5).add("allfloors", 18)
                               .add("sourcetype", 7).add("sourceid", 9));
    if (!saved.success)
        QSKIP(qPrintable("the house book refused the minimal listing: " + saved.message));
    // The id of the new house book listing has to turn up as bookid in the city listing's detail,
    // because the detail page chooses between 一键保存 and 查看 by that number.
    const int houseId = saved.data.toObject().value("houseid").toInt();
    QVERIFY(houseId > 0);
    QCOMPARE(sessionCall(api::app_publicofferdetails, FormBody().add("id", 9)).data.toObject().value("bookid").toInt(),
             houseId);
    // Another source leaves the city listings alone.
    QCOMPARE(sessionCall(api::app_publicofferdetails, FormBody().add("id", 10)).data.toObject().value("bookid").toInt(),
             0);
}

namespace {

// Saves the same small listing each time, so two calls differ at most in the city listing they
// name. The outcome is handed back unchecked, since some callers expect a refusal.
SessionOutcome copyCityListing(int sourceId)
{
    return sessionCall(api::fd_hbInfoadd, FormBody()
                                              .add("types", 0).add("name", "翡翠湖畔").add("buildingNo", "3")
                                              .add("roomNo", "501").add("price", "98.5").add("builtuparea", "89.5")
                                              .add("floors", 5).add("allfloors", 18)
                                              .add("sourcetype", 7).add("sourceid", sourceId));
}

// Reads the mark back the way the detail page receives it. 0 means no copy in the house book.
int bookIdOf(int listingId)
{
    return sessionCall(api::app_publicofferdetails, FormBody().add("id", listingId))
        .data.toObject().value("bookid").toInt();
}

} // namespace

// The rows differ in what comes before the last save: an earlier copy, an earlier copy since
// deleted, or nothing. Deleting needs a copy to delete, so deleteFirstCopy goes only with
// copyFirst.
void TestCity::listingIsCopiedOnceAndOnlyWhenKnown_data()
{
    QTest::addColumn<int>("sourceId");
    QTest::addColumn<bool>("copyFirst");
    QTest::addColumn<bool>("deleteFirstCopy");
    QTest::addColumn<bool>("taken");

    QTest::newRow("second copy of one listing") << 9 << true << false << false;
    QTest::newRow("copy again once the first is deleted") << 9 << true << true << true;
    QTest::newRow("listing that does not exist") << 99999 << false << false << false;
}

void TestCity::listingIsCopiedOnceAndOnlyWhenKnown()
{
    QFETCH(int, sourceId);
    QFETCH(bool, copyFirst);
    QFETCH(bool, deleteFirstCopy);
    QFETCH(bool, taken);

    // Stays 0 unless a first copy is made, and is read again only where copyFirst or
    // deleteFirstCopy is set.
    int firstCopy = 0;
    if (copyFirst) {
        const SessionOutcome first = copyCityListing(sourceId);
        QVERIFY2(first.success, qPrintable(first.message));
        firstCopy = first.data.toObject().value("houseid").toInt();
        QVERIFY(firstCopy > 0);
        QCOMPARE(bookIdOf(sourceId), firstCopy);
    }
    if (deleteFirstCopy) {
        QVERIFY(sessionCall(api::app_housebookdel, FormBody().add("id", firstCopy)).success);
        // The mark of a copy that is gone offers 一键保存 again.
        QCOMPARE(bookIdOf(sourceId), 0);
    }
    const SessionOutcome again = copyCityListing(sourceId);
    // The same save is tried in all rows and only the expected outcome differs. A refusal must
    // bring words for the user and leave the old mark alone; an accepted one must move the mark to
    // the new copy.
    QCOMPARE(again.success, taken);
    if (!taken) {
        QVERIFY(!again.message.isEmpty());
        // The listing keeps pointing at the copy it had.
        if (copyFirst)
            QCOMPARE(bookIdOf(sourceId), firstCopy);
    } else {
        QCOMPARE(bookIdOf(sourceId), again.data.toObject().value("houseid").toInt());
    }
}

// The condition names two places and leaves all the bounds blank. Blank bounds must not shut every
// listing out, so some rows have to come back, and each has to lie in 瑶海区.
void TestCity::remindersFollowTheConditionsAndPromptOnce()
{
    QVERIFY(sessionCall(api::app_messagepromptadd, FormBody()
                                                        .add("type", 7).add("district", "火车站,和平广场")
                                                        .add("keyword", "学区").add("mianjione", "").add("mianjitwo", "")
                                                        .add("priceone", "").add("pricetwo", "")
                                                        .add("floorone", "").add("floortwo", ""))
                .success);
    const QJsonObject reminded =
        listPage(FormBody().add("pagesize", 100).add("pageindex", 1).add("searchcontent", "prompt"));
    QVERIFY(reminded.value("total").toInt() > 0);
    for (const QJsonValue &row : reminded.value("data").toArray())
        QCOMPARE(row.toObject().value("district").toString(), QString("瑶海区"));

    // Counts the entries for city listings only, since the answer can hold prompts of other kinds
    // as well. Each call asks the server anew.
    auto cityPrompts = [] {
        int count = 0;
        for (const QJsonValue &prompt : sessionCall(api::app_newhousepromptposts).data.toArray())
            count += prompt.toObject().value("type").toInt() == 7 ? 1 : 0;
        return count;
    };
    QCOMPARE(cityPrompts(), 1);
    // Asked a second time on purpose: fetching the prompts must neither use one up nor add
    // another.
    QCOMPARE(cityPrompts(), 1);
}

void TestCity::settingsAreTheAdministratorsToSave_data()
{
    QTest::addColumn<QString>("job");   // empty: the administrator
    QTest::addColumn<bool>("saved");
    QTest::newRow("administrator") << QString() << true;
    QTest::newRow("store manager") << "店长" << false;
    QTest::newRow("agent") << "置业顾问" << false;
}

// The city table's columns and search fields are the whole company's: only
// its administrator changes them.
void TestCity::settingsAreTheAdministratorsToSave()
{
    QFETCH(QString, job);
    QFETCH(bool, saved);
    // Read while the administrator is still signed in, so that a refused save can be compared with
    // what stood there before.
    const QJsonObject before = sessionCall(api::app_getpublicofferconfig).data.toObject();
    QVERIFY(fixture->signInAsMember(job));
    const QString show = columnsText({3, 1});
    const QString search = columnsText({2});
    QCOMPARE(sessionCall(api::app_publicofferconfig, FormBody().add("showsort", show).add("search", search)).success,
             saved);
    // Read under the member's own sign-in: a user who may not save the settings still gets them,
    // and the page relies on that to show them.
    const QJsonObject after = sessionCall(api::app_getpublicofferconfig).data.toObject();
    QCOMPARE(after.value("showsort").toString(), saved ? show : before.value("showsort").toString());
    QCOMPARE(after.value("search").toString(), saved ? search : before.value("search").toString());
}

void TestCity::settingsPageOffersWhatTheServerTakes_data()
{
    // The same users as for the server's own test. The saved column comes along but is not fetched
    // by the page test, which learns the answer by asking the server.
    settingsAreTheAdministratorsToSave_data();
}

// The settings page offers 应用 and its lists exactly to the user the server
// takes them from. To anyone else it shows them as they stand, every tick
// and button disabled and drawn so, and says why in the server's words; his
// press sends nothing.
void TestCity::settingsPageOffersWhatTheServerTakes()
{
    QFETCH(QString, job);
    QVERIFY(fixture->signInAsMember(job));
    // The save is first tried directly, so the page is held to what the server really does for
    // this user and to the exact message it gives.
    const SessionOutcome asked = sessionCall(
        api::app_publicofferconfig, FormBody().add("showsort", columnsText({3, 1})).add("search", columnsText({2})));
    const bool taken = asked.success;
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    // Has to come after the trial save above. That request went to the same path, and the check
    // further down that the page sent nothing would otherwise find it.
    server.clearLog();

    CityHouseSetWidget page;
    page.resize(800, 650);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *apply = page.findChild<QPushButton *>("surePushButton");
    QCOMPARE(apply->isEnabled(), taken);
    QVERIFY(page.findChild<QPushButton *>("canclePushButton")->isEnabled());
    for (const char *name : {"showSortWidget", "searchSortWidget"}) {
        auto *grid = page.findChild<SortWidget *>(QLatin1String(name));
        // An empty grid would pass the drawing check below without comparing a single cell.
        QVERIFY(!grid->itemViews().isEmpty());
        QCOMPARE(grid->isEnabled(), taken);
        if (taken)
            continue;
        // Each cell's tick, ticked or not, and its caption are drawn
        // otherwise than a live one's.
        const auto drawn = [grid] {
            // Takes two pictures per cell, the tick and then all to the right of it. With a
            // picture 80 wide and a tick ending at x = 15, the caption starts at 16 and is 80 - 15
            // - 1 = 64 wide.
            QList<QImage> marks;
            for (SortItemView *cell : grid->itemViews()) {
                auto *tick = cell->findChild<QCheckBox *>();
                QStyleOptionButton option;
                option.initFrom(tick);
                const QRect mark = tick->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, tick);
                const QImage whole = tick->grab().toImage();
                marks << whole.copy(mark) << whole.copy(mark.right() + 1, 0, whole.width() - mark.right() - 1, whole.height());
            }
            return marks;
        };
        const QList<QImage> held = drawn();
        // The same grid is switched on for a moment, so the pictures differ only by its state and
        // not by text or layout. It is switched off again before the presses below.
        grid->setEnabled(true);
        const QList<QImage> live = drawn();
        grid->setEnabled(false);
        // The pictures lie in pairs, so i / 2 is the cell and the remainder tells which half: i =
        // 5 is the caption of cell 2.
        for (int i = 0; i < held.size(); ++i)
            QVERIFY2(live.at(i) != held.at(i), qPrintable(QString("%1 %2 %3").arg(name).arg(i / 2).arg(i % 2 ? "caption" : "tick")));
    }
    auto *why = page.findChild<QLabel *>("label_noRight");
    // The label may be missing altogether when the user has the right; only a label that exists
    // and is visible counts as shown.
    QCOMPARE(why && why->isVisible(), !taken);
    if (taken)
        return;
    QVERIFY(drawnDisabled(apply));
    QCOMPARE(why->text(), asked.message);
    QTest::mouseClick(apply, Qt::LeftButton);
    // A click on a disabled button does not reach the page, so the handler is also called
    // directly: the page has to refuse by itself and not lean on the button's state.
    page.sureClick();
    QVERIFY(testwaits::settle(&server));
    QVERIFY(server.requestsTo("app/publicofferconfig").isEmpty());
    QVERIFY(alerts.shown.isEmpty());
}

void TestCity::stackOpensSidePagesOnceAndNoticeMark()
{
    // Set before the stack is built, so the mark has to be there from the start and not only after
    // a later notice.
    cityNoticePending = true;
    CityHouseSatckWidget stack;
    stack.resize(1200, 800);
    stack.show();
    QTRY_VERIFY(stack.mainList());
    QVERIFY(stack.noticeMarkShown());
    stack.gotoPage(1);
    CityHouseHistoryWidget *history = stack.history();
    QVERIFY(history);
    QCOMPARE(stack.currentPage(), history);
    stack.gotoPage(2);
    QCOMPARE(stack.currentPage(), stack.collection());
    stack.gotoPage(1);
    // The second visit must give the very same page. The count below also catches a second one
    // built and left unused inside the stack.
    QCOMPARE(stack.history(), history);
    QCOMPARE(stack.findChildren<CityHouseHistoryWidget *>().size(), 1);
    // The reminder page clears the mark; back on the main page it is plain.
    stack.gotoPage(3);
    QCOMPARE(stack.currentPage(), stack.notices());
    QTRY_VERIFY(!cityNoticePending);
    stack.backMainPage();
    QVERIFY(!stack.noticeMarkShown());
    // No page stands under 9. The call must do no harm, and the reminder page must keep its list
    // in its own mode.
    stack.gotoPage(9);
    QCOMPARE(stack.notices()->listWidget()->listMode(), int(cityhouse::NoticeList));
}

void TestCity::tableFollowsTheSettings()
{
    CityHouseSet_DataSqlTable set;
    // Writes the setting to the local store before the list is built. The ids 3, 1 and 36 have to
    // come out as estate, number and tags in that order, not sorted by id.
    QVERIFY(set.updateValue("showsort", columnsText({3, 1, 36})));
    CityHouseListWidget list;
    list.resize(1000, 700);
    list.setListMode(cityhouse::MainList);
    list.show();
    QTRY_VERIFY(!list.rows().isEmpty());
    HoverTableWidget *table = list.table();
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("  小区"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("  编号"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("  标签"));
    // The texts carry leading spaces as padding, two in a header and one in a cell, so an exact
    // comparison has to include them.
    QCOMPARE(table->item(0, 1)->text(), " " + list.rows().at(0).value("key_bianHao").toString());
    // The estate cell draws the listing's text with its marks; the tags as chips.
    auto *estate = qobject_cast<HouseTableItemWidget *>(table->cellWidget(0, 0));
    QVERIFY(estate);
    QVERIFY(!estate->findChild<QLabel *>()->text().contains("HouseTableItemWidget"));
    QVERIFY(qobject_cast<HouseTableTagItemWidget *>(table->cellWidget(0, 2)));
}

void TestCity::listRequestCarriesSearchAndSort()
{
    auto &server = fixture->server();
    // Fixes the columns the test refers to by position: id 1 gives 编号 at 0, 3 gives 小区 at 1 and 26
    // gives 总价 at 2.
    QVERIFY(CityHouseSet_DataSqlTable().updateValue("showsort", columnsText({1, 3, 26})));
    CityHouseListWidget list;
    showMainList(list);
    QTRY_VERIFY(!list.rows().isEmpty());
    // The first load is in by now, so from here on each count is the number of requests caused by
    // the steps of this test.
    server.clearLog();
    SearchParamValue search;
    search.communityName = "翡翠 & =+%#";
    search.priceMin = "100";
    list.dealSearchParam(search);
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), 1);
    const standin::Request searched = server.requestsTo("app/publicofferposts").last();
    // The whole list is compared, so unused conditions may not be sent empty, with roomtypes as
    // the one exception, and no sort field may appear before a column was chosen.
    QCOMPARE(fieldNames(searched), QStringList({"pagesize", "pageindex", "priceOne", "xiaoqu", "roomtypes"}));
    QCOMPARE(searched.field("xiaoqu"), QString("翡翠 & =+%#"));

    // The 总价 column sorts; the 编号 column keeps the sort sent before.
    auto *header = qobject_cast<HouseListTableHeadView *>(list.table()->horizontalHeader());
    QVERIFY(header);
    list.sortColumn(2);
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), 2);
    const standin::Request sorted = server.requestsTo("app/publicofferposts").last();
    QCOMPARE(sorted.field("field"), QString("price"));
    QVERIFY(sorted.field("sort") == "asc" || sorted.field("sort") == "desc");
    // Sorting must not lose the search: the name still arrives whole in the request that adds the
    // sort.
    QCOMPARE(sorted.field("xiaoqu"), QString("翡翠 & =+%#"));
    list.sortColumn(0);
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), 3);
    QCOMPARE(server.requestsTo("app/publicofferposts").last().field("field"), QString("price"));
    // Not sortable: nothing is sent.
    list.sortColumn(1);
    // That nothing happens cannot be waited for with a count, so the server is left to settle
    // first and the count is compared once afterwards.
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo("app/publicofferposts").size(), 3);

    // A reset drops search and sort, and the arrow with them.
    QVERIFY(header->sortShown());
    list.resetSearch();
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), 4);
    // A reset sends fewer fields than a search without conditions does, which would still carry an
    // empty roomtypes.
    QCOMPARE(fieldNames(server.requestsTo("app/publicofferposts").last()), QStringList({"pagesize", "pageindex"}));
    QVERIFY(!header->sortShown());

    // The panel's 重置 does the same: the list reloads in its own order.
    list.sortColumn(2);
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), 5);
    QVERIFY(header->sortShown());
    auto *clear = list.findChild<QPushButton *>("clearButton");
    QVERIFY(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    // Checked before the new rows are waited for: the arrow goes with the press itself, not with
    // the reply.
    QVERIFY(!header->sortShown());
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), 6);
    const standin::Request reset = server.requestsTo("app/publicofferposts").last();
    QCOMPARE(fieldNames(reset), QStringList({"pagesize", "pageindex"}));
    QCOMPARE(reset.field("pageindex"), QString("1"));
}

void TestCity::headerDoubleClicksSortUpThenDown()
{
    auto &server = fixture->server();
    QVERIFY(CityHouseSet_DataSqlTable().updateValue("showsort", columnsText({1, 3, 26})));
    CityHouseListWidget list;
    showMainList(list);
    QTRY_VERIFY(!list.rows().isEmpty());
    QHeaderView *header = list.table()->horizontalHeader();
    // A point 10 px into the third column at half the header's height. It is in the coordinates of
    // the header's viewport, which is also the widget that gets the click.
    const QPoint price(header->sectionViewportPosition(2) + 10, header->height() / 2);
    for (const QString direction : {"asc", "desc"}) {
        // Counted anew for each direction. One double click is several mouse events but must lead
        // to one request only, ascending the first time and descending the second.
        const int before = server.requestsTo("app/publicofferposts").size();
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, price);
        QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), before + 1);
        const standin::Request sorted = server.requestsTo("app/publicofferposts").last();
        QCOMPARE(sorted.field("field"), QString("price"));
        QCOMPARE(sorted.field("sort"), direction);
    }
}

// The pages shown are counted by the size their rows were asked with: a
// typed size counts only once the rows it asks for are in.
void TestCity::typedPageSizeCountsWhenItsRowsArrive()
{
    auto &server = fixture->server();
    CityHouseListWidget list;
    showMainList(list);
    QTRY_VERIFY(!list.rows().isEmpty());
    ListPager *pager = list.pager();
    const QString counted = pager->description()->text();
    const int total = pager->totalCount();
    // With more than five listings a size of 5 gives at least two pages, so the new count is worth
    // checking.
    QVERIFY(total > 5);
    QLineEdit *size = pager->pageSizeEdit();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("5"));
    QCOMPARE(size->text(), QStringLiteral("5"));
    // Typing alone changes the field and nothing else; the description still tells of the rows on
    // show.
    QCOMPARE(pager->description()->text(), counted);
    const int sent = server.requestsTo("app/publicofferposts").size();
    list.dealSearchParam(SearchParamValue());
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), sent + 1);
    QCOMPARE(server.requestsTo("app/publicofferposts").last().field("pagesize"), QStringLiteral("5"));
    // Adding 4 before dividing by 5 rounds up: 12 listings give 16 / 5 = 3 pages, and 10 give 14 /
    // 5 = 2.
    QTRY_COMPARE(pager->pageCount(), (pager->totalCount() + 4) / 5);
    QVERIFY(pager->description()->text().contains(QStringLiteral("共%1页").arg(pager->pageCount())));
}

// A reply is checked and counted by the size its request asked with: a
// smaller size typed while it is out does not make good rows wrong-shaped.
void TestCity::smallerSizeTypedWhileLoadingKeepsTheReply()
{
    auto &server = fixture->server();
    const QString path = QStringLiteral("app/publicofferposts");
    CityHouseListWidget list;
    showMainList(list);
    QTRY_VERIFY(!list.rows().isEmpty());
    ListPager *pager = list.pager();
    // Remembered before the typing, as the size that the reply on its way must be measured by.
    const int asked = pager->pageSize();
    QVERIFY(asked > 5);
    // A full page of rows of its own, so its arrival shows.
    const int total = 4 * asked + 1;
    QJsonArray rows;
    for (int i = 0; i < asked; ++i)
        rows.append(QJsonObject{{"id", 990001 + i}, {"name", QStringLiteral("整页%1").arg(i)}});
    // The reply is both prepared and held back, so it cannot arrive until released and the typing
    // below surely falls between request and answer.
    server.scriptOnce(path, standin::Reply::envelope(200, QJsonObject{{"total", total}, {"data", rows}}));
    server.holdAnswers(path);
    const int sent = server.requestsTo(path).size();
    list.downloadList(false);
    QTRY_COMPARE(server.requestsTo(path).size(), sent + 1);
    QCOMPARE(server.requestsTo(path).last().field("pagesize").toInt(), asked);
    QLineEdit *size = pager->pageSizeEdit();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("5"));
    QCOMPARE(size->text(), QStringLiteral("5"));
    server.releaseAnswers(path);
    QTRY_COMPARE(list.rows().first().value("id").toInt(), 990001);
    // All the rows stay, though there are more than the 5 now typed in the field.
    QCOMPARE(list.rows().size(), asked);
    QVERIFY(!list.findChild<QWidget *>("requestFailureNotice"));
    // The total is four full pages and one listing more. With 20 asked for that is 81, which makes
    // 5 pages by the size asked but 17 by the size typed.
    QCOMPARE(pager->pageCount(), 5);
    QVERIFY(pager->description()->text().contains(QStringLiteral("共5页，共计%1条").arg(total)));
    // The next load asks with the size typed, and counts by it.
    list.downloadList(false);
    QTRY_COMPARE(server.requestsTo(path).size(), sent + 2);
    QCOMPARE(server.requestsTo(path).last().field("pagesize"), QStringLiteral("5"));
    QTRY_COMPARE(pager->pageCount(), (pager->totalCount() + 4) / 5);
}

void TestCity::supersededListReplyIsDropped()
{
    auto &server = fixture->server();
    CityHouseListWidget list;
    list.resize(1000, 700);
    list.setListMode(cityhouse::MainList);
    list.show();
    QTRY_VERIFY(!list.rows().isEmpty());
    const QJsonObject slowRows{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", 999991}, {"name", "slow"}}}}};
    // Applies to one request only, the next to arrive, and its answer is held for 600 ms while a
    // later request overtakes it. The id 999991 marks its row.
    server.scriptOnce("app/publicofferposts", standin::Reply::envelope(200, slowRows).withDelay(600));
    const int asked = server.requestsTo("app/publicofferposts").size();
    list.resetSearch();
    // The slow reply is for the reset search once its request has arrived.
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), asked + 1);
    // Asks for another page while the slow answer is still out, which makes the reset's reply out
    // of date.
    list.pager()->setPageIndex(2);
    list.downloadList(false);
    // Three answers are the first load, the slow one and the later one. Waiting for all of them
    // makes sure the outdated reply had its chance to replace the rows.
    QTRY_VERIFY(server.answerCount("app/publicofferposts") >= 3);
    QVERIFY(testwaits::settle(&server));
    QVERIFY(!list.rows().isEmpty());
    QVERIFY(list.rows().first().value("id").toInt() != 999991);
}

void TestCity::wrongShapedListReplyKeepsTheRows()
{
    auto &server = fixture->server();
    CityHouseListWidget list;
    list.resize(1000, 700);
    list.setListMode(cityhouse::MainList);
    list.show();
    QTRY_VERIFY(!list.rows().isEmpty());
    // A copy of the rows, so they can still be compared after the list has dealt with the bad
    // reply.
    const QList<QVariantMap> shown = list.rows();
    const int total = list.pager()->totalCount();
    // A quiet reload (as on every show) answered with an array.
    server.scriptOnce("app/publicofferposts", standin::Reply::envelope(200, QJsonArray{1, 2}));
    list.downloadList(false);
    // The notice is the sign that the reply was seen and refused; only then does it mean something
    // that rows and total are unchanged.
    QTRY_VERIFY(list.findChild<QWidget *>("requestFailureNotice"));
    QCOMPARE(list.rows().size(), shown.size());
    QCOMPARE(list.rows().first().value("id"), shown.first().value("id"));
    QCOMPARE(list.pager()->totalCount(), total);
}

void TestCity::reminderWordsSkipEmptyParts()
{
    auto &server = fixture->server();
    // An empty word would mark every text: only the real words are kept.
    server.script("app/messagepromptposts",
                  standin::Reply::envelope(200, QJsonObject{{"type", 7}, {"keyword", "翡翠,,<b>, "}}));
    CityHouseNoticeWidget page;
    page.resize(1000, 700);
    page.show();
    CityHouseListWidget *list = page.listWidget();
    // The text splits into four parts, 翡翠, an empty one, <b> and a single space. The two without
    // content go, and <b> stays as an ordinary word to look for.
    QTRY_COMPARE(list->keywords(), QStringList({"翡翠", "<b>"}));
    QCOMPARE(server.requestsTo("app/messagepromptposts").first().field("type"), QString("7"));
    QCOMPARE(server.requestsTo("app/publicofferposts").first().field("searchcontent"), QString("prompt"));
}

void TestCity::detailDrawsOutsideTextLiterally()
{
    const QJsonObject reply{{"id", 5}, {"name", "<b>x</b>"}, {"buildingNo", "3"}, {"roomNo", "501"},
                            {"zhuangtai", "<b>x</b>"}, {"author", "<i>y</i>"}, {"address", "长江&nbsp;路 1&2号#3"},
                            {"district", "蜀山区"}, {"area", "三里庵"}, {"builtuparea", 89.5}, {"price", 98.5},
                            {"floors", "5"}, {"tags", "a,b,c,d,e,f,g"}, {"bookid", 0}};
    // The reply has marks in several fields, leaves out allfloors and gives bookid 0, so one
    // listing covers literal text, a missing value and the state before copying.
    fixture->server().scriptOnce("app/publicofferdetails", standin::Reply::envelope(200, reply));
    CityHouseDetailWidget detail;
    detail.show();
    detail.loadHouseIds(0, idsOf({5}));
    QTRY_COMPARE(detail.currentId(), idOf(5));
    auto label = [&detail](const char *name) { return detail.findChild<QLabel *>(name); };
    QCOMPARE(label("nameLabel")->text(), QString("<b>x</b>3#501"));
    // With the plain format Qt draws the marks as typed. The two labels checked next hold the text
    // escaped instead, so they must contain &lt; where the reply had an opening bracket.
    QCOMPARE(label("nameLabel")->textFormat(), Qt::PlainText);
    QVERIFY(label("contentLabel_1")->text().contains("&lt;b&gt;x&lt;/b&gt;"));
    QVERIFY(label("contentLabel_4")->text().contains("&lt;i&gt;y&lt;/i&gt;"));
    QCOMPARE(label("adressLabel")->text(), QString("地址：长江路 1&2号#3"));
    // Without a total the floor still shows, with nothing after the stroke: 5/ and no made-up
    // figure.
    QCOMPARE(detail.findChild<OmitLabel *>("contentLabel_8")->fullText(), QString("楼层：5/"));
    QCOMPARE(detail.findChild<OmitLabel *>("contentLabel_9")->fullText(), QString("面积：89.5㎡"));
    QCOMPARE(detail.findChild<OmitLabel *>("contentLabel_17")->fullText(), QString("导入时间：未导入"));
    QCOMPARE(detail.findChild<QPushButton *>("editPushButton")->text(), QString("一键保存"));
    QCOMPARE(detail.findChild<QWidget *>("widget_tag")->maximumHeight(), 55);

    // The map's place name keeps "&" and "#" inside its value.
    {
        // The map opens in a window of its own, closed as the user closes it.
        WindowCloser closer;
        // Registered before the map is opened, so that its window is met and closed while the
        // closer is alive. The braces end the closer's life before the test goes on.
        closer.alsoClose<MyWebWidget>();
        detail.houseMapShow();
        QTRY_COMPARE(closer.count("MyWebWidget"), 1);
    }
    const QUrl url(detail.lastMapAddress());
    // The name is built from district, area, address and estate name, in that order. Unencoded,
    // "&" would end the value after 1 and "#" would start the address's fragment.
    QCOMPARE(QUrlQuery(url).queryItemValue("name", QUrl::FullyDecoded), QString("蜀山区三里庵长江路 1&2号#3<b>x</b>"));
    QVERIFY(url.path().endsWith("map/search.html"));
}

void TestCity::badDetailReplyKeepsTheListingShown()
{
    ScriptedAlerts alerts;
    CityHouseDetailWidget detail;
    detail.show();
    detail.loadHouseIds(0, idsOf({3, 4}));
    QTRY_COMPARE(detail.currentId(), idOf(3));
    const QString name = detail.findChild<QLabel *>("nameLabel")->text();
    // Set up only after the first listing is in, so the bad reply, an array in place of an object,
    // meets the request for the second one.
    fixture->server().scriptOnce("app/publicofferdetails", standin::Reply::envelope(200, QJsonArray{1, 2}));
    detail.nextPage();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(detail.currentId(), idOf(3));
    // The row has to stay with the listing shown. Had it moved on at the press, the next try would
    // already be past the end of the two ids.
    QCOMPARE(detail.row(), 0);
    QCOMPARE(detail.findChild<OmitLabel *>("contentLabel_2")->fullText(), QString("编号：3"));
    QCOMPARE(detail.findChild<QLabel *>("nameLabel")->text(), name);
    // The next try goes on from the listing shown.
    detail.nextPage();
    QTRY_COMPARE(detail.currentId(), idOf(4));
}

void TestCity::detailPagingWarnsAtTheEnds()
{
    ScriptedAlerts alerts;
    CityHouseListWidget list;
    list.resize(1000, 700);
    list.setListMode(cityhouse::MainList);
    list.show();
    // Enough rows that the second one has neighbours on both sides and paging forward is no case
    // of reaching an end.
    QTRY_VERIFY(list.rows().size() >= 3);
    list.openDetail(0);
    CityHouseDetailWidget *detail = list.lastDetail();
    QVERIFY(detail);
    QTRY_COMPARE(detail->currentId(), idOf(list.rows().at(0).value("id").toInt()));
    // Opening a listing marks it as read in the list's own rows, without the list being loaded
    // again.
    QCOMPARE(list.rows().at(0).value("isread").toInt(), 1);
    // This steps back by one, not to the end. From row 0 there is nothing before, so a warning
    // comes and the listing stays.
    detail->lastPage();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alerts.shown.first()->findChild<QLabel *>() != nullptr, true);
    detail->nextPage();
    QTRY_COMPARE(detail->currentId(), idOf(list.rows().at(1).value("id").toInt()));
    // The list follows the detail: its selection moves along, and the row reached is marked as
    // read too.
    QCOMPARE(list.selectedRow(), 1);
    QCOMPARE(list.rows().at(1).value("isread").toInt(), 1);
}

void TestCity::detailPagingButtonsSitAtTheBarsRightEnd()
{
    CityHouseDetailWidget detail;
    detail.resize(850, 650);
    detail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&detail));
    auto *bar = detail.findChild<QWidget *>("widget_7");
    auto *last = detail.findChild<QPushButton *>("lastPushButton");
    auto *next = detail.findChild<QPushButton *>("nextPushButton");
    // Both buttons at the right end of their bar, 5 px from its edge, 5 px apart.
    QTRY_COMPARE(next->geometry().right(), bar->width() - 1 - 5);
    // QRect::right() is the last pixel inside, hence the extra 1: a button ending at 800 and one
    // starting at 806 have 5 px between them.
    QCOMPARE(next->geometry().left() - last->geometry().right() - 1, 5);
    QVERIFY(last->height() <= 25);
}

void TestCity::detailPhotoKeepsItsProportions()
{
    QTemporaryDir dir;
    const QString path = savePortraitPicture(dir);
    QVERIFY(!path.isEmpty());
    CityHouseDetailPhotosWidget photos;
    photos.resize(325, 600);
    photos.show();
    QVERIFY(QTest::qWaitForWindowExposed(&photos));
    photos.setPhotos({QVariantMap{{"url", path}, {"name", "1"}}});
    ImageShowLabel *tile = nullptr;
    // The photos widget places other widgets as well, so the one that shows a picture is picked
    // out by its type.
    for (QWidget *placed : photos.placedWidgets()) {
        if (auto *label = qobject_cast<ImageShowLabel *>(placed))
            tile = label;
    }
    QVERIFY(tile);
    // Waits for the layout. Only a tile wider than high leaves free ground beside a 300 × 600
    // picture, and the check below looks for that ground at both sides: in a 300 × 200 tile the
    // picture is 100 wide and covers the middle third.
    QTRY_VERIFY(tile->isVisible() && tile->width() > tile->height());
    // The portrait picture stands whole in the middle of the landscape tile.
    QTRY_VERIFY(showsPortraitWhole(tile));
}

void TestCity::pagingBeforeTheFirstReplyStartsFromTheRowAsked()
{
    ScriptedAlerts alerts;
    // The first answer takes 400 ms, which leaves time to press while no listing is shown yet.
    fixture->server().scriptOnce("app/publicofferdetails",
                                 standin::Reply::envelope(200, QJsonObject{{"id", 5}}).withDelay(400));
    CityHouseDetailWidget detail;
    detail.show();
    detail.loadHouseIds(2, idsOf({3, 4, 5, 6}));
    // Still waiting for row 2: "上一条" goes to row 1, not to a warning.
    detail.lastPage();
    QTRY_COMPARE(detail.currentId(), idOf(4));
    // Paging counts from the row last asked for: 2 - 1 = 1, which is id 4. Counting from the
    // listing shown would find none and end in a warning.
    QCOMPARE(detail.row(), 1);
    QVERIFY(alerts.shown.isEmpty());
}

void TestCity::copyAndViewTakeTheWholeId_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<qint64>("bookId");
    QTest::addColumn<QString>("button");
    // The copy names the listing it came from by its whole id.
    QTest::newRow("copied, its id past an int") << qint64(3000000000) << qint64(0) << "一键保存";
    // Already in the house book under an id past an int: that listing opens,
    // never copied a second time.
    QTest::newRow("in the book past an int") << qint64(5) << qint64(3000000000) << "查看";
}

void TestCity::copyAndViewTakeTheWholeId()
{
    QFETCH(qint64, id);
    QFETCH(qint64, bookId);
    ScriptedAlerts alerts;
    ListingFormRequest asked;
    int opened = 0;
    // Stands in for the real form: it notes the request and the number of calls and opens nothing.
    // It writes to this test's variables by reference, so it may not outlive the test.
    setListingFormOpener([&](QWidget *, const ListingFormRequest &request, std::function<void(RecordId)>) -> QWidget * {
        asked = request;
        ++opened;
        return nullptr;
    });
    const QJsonObject reply{{"id", id}, {"name", "长江小区"}, {"buildingNo", "3"}, {"roomNo", "501"},
                            {"address", "长江路 1号"}, {"district", "蜀山区"}, {"builtuparea", 89.5},
                            {"price", 98.5}, {"floors", 5}, {"allfloors", 18}, {"bookid", bookId}};
    fixture->server().script("app/publicofferdetails", standin::Reply::envelope(200, reply));
    CityHouseDetailWidget detail;
    detail.show();
    detail.loadHouseIds(0, idsOf({id}));
    QTRY_COMPARE(detail.currentId(), idOf(id));
    // QTEST compares with the data column of that name, so the expected caption needs no variable
    // of its own.
    QTEST(detail.findChild<QPushButton *>("editPushButton")->text(), "button");
    QStringList shown;
    setHouseDetailFactory([&shown](QWidget *parent, const RecordIds &ids, int index, int, int) {
        shown << ids.value(index).toString();
        return new QWidget(parent);
    });
    // The factory holds a reference to shown and cleanup() does not reset it. The guard does so on
    // each way out, including a check that fails and returns early.
    const auto unset = qScopeGuard([] { setHouseDetailFactory({}); });
    detail.houseEdit();
    if (bookId > 0) {
        // The whole id has to arrive. An int ends at 2147483647, so 3000000000 passed through one
        // would name another listing or none.
        QCOMPARE(shown, QStringList{QString::number(bookId)});
        QCOMPARE(opened, 0);
    } else {
        QVERIFY(shown.isEmpty());
        QCOMPARE(opened, 1);
        // The form request names the kind and id of the source, the same pair that a house book
        // save sends as sourcetype and sourceid.
        QCOMPARE(asked.sourceModule, 7);
        QCOMPARE(asked.sourceId, idOf(id));
    }
}

void TestCity::copyNeedsTheRightAndMarksTheSource()
{
    ScriptedAlerts alerts;
    ListingFormRequest asked;
    int opened = 0;
    setListingFormOpener([&](QWidget *, const ListingFormRequest &request, std::function<void(RecordId)>) -> QWidget * {
        asked = request;
        ++opened;
        return nullptr;
    });
    const QString agent = fixture->agent().value("phone").toString();
    QVERIFY(!agent.isEmpty());
    // The agent is signed in to the server, and the client's own user and its isManager flag are
    // set to match. The page has to see an ordinary member in all of them.
    QVERIFY(fixture->signIn(agent));
    fixture->setUser(agent, false, {});
    isManager = false;
    CityHouseDetailWidget detail;
    detail.show();
    detail.loadHouseIds(0, idsOf({12}));
    QTRY_COMPARE(detail.currentId(), idOf(12));
    detail.houseEdit();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(opened, 0);

    // A manager may copy; the form is told the source.
    isManager = true;
    // Only the local flag has changed since the refusal, with no new sign-in and no reload, so the
    // right is looked up at each press and not kept from when the page opened.
    detail.houseEdit();
    QCOMPARE(opened, 1);
    QVERIFY(!asked.rent);
    QCOMPARE(asked.sourceModule, 7);
    QCOMPARE(asked.sourceId, idOf(12));
    QCOMPARE(asked.record.value("source").toString(), QString("网络"));
    QVERIFY(!asked.record.value("contacts").toString().contains(' '));
}

void TestCity::savedCopyOffersTheHouseBook()
{
    ScriptedAlerts alerts;
    CityHouseListWidget list;
    // Calls what follows a saved copy directly, so no form and no server save are needed to get
    // the box.
    list.editHouseSuccess();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QStringList buttons;
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        // Leaves out buttons without a caption and hidden ones, so that only the choices the user
        // can read are compared.
        if (!button->text().isEmpty() && button->parent() && button->isVisibleTo(box))
            buttons << button->text();
    }
    // The order in which children are found depends on how the box was built, so the captions are
    // sorted before the comparison.
    buttons.sort();
    QCOMPARE(buttons, QStringList({"我知道了", "查看"}));
}

void TestCity::settingsSaveChosenFirstAndComeBack()
{
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    CityHouseSetWidget page;
    page.show();
    auto *show = page.findChild<SortWidget *>("showSortWidget");
    QVERIFY(show && !show->storedItems().isEmpty());
    QSignalSpy success(&page, &CityHouseSetWidget::setSuccess);
    server.clearLog();
    page.sureClick();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // The box stands but success has not been reported: the page tells it only once the user has
    // closed the box.
    QCOMPARE(success.count(), 0);
    box->closeWidget();
    QTRY_COMPARE(success.count(), 1);
    const standin::Request sent = server.requestsTo("app/publicofferconfig").last();
    const QJsonArray items = QJsonDocument::fromJson(sent.field("showsort").toUtf8()).array();
    QVERIFY(!items.isEmpty());
    // Chosen items come first. After the first unchosen one no chosen item may follow, so chosen,
    // chosen, unchosen passes and chosen, unchosen, chosen fails at the third.
    bool seenUnchosen = false;
    for (const QJsonValue &item : items) {
        // QJsonObject gives its keys sorted, so this asks for exactly these two and lets no
        // display text slip into the saved setting.
        QCOMPARE(item.toObject().keys(), QStringList({"choose", "id"}));
        if (!item.toObject().value("choose").toBool())
            seenUnchosen = true;
        else
            QVERIFY(!seenUnchosen);
    }
    CityHouseSet_DataSqlTable set;
    // The local store must hold the very text that was sent, and the server must give back the
    // same search setting, so both copies agree after a save.
    QCOMPARE(set.readSet().value("showsort").toString(), sent.field("showsort"));
    QCOMPARE(sessionCall(api::app_getpublicofferconfig).data.toObject().value("search").toString(),
             sent.field("search"));

    // Nothing to show: the warning, nothing sent.
    QVERIFY(set.updateValue("showsort", "[]"));
    // A second page is built because the store was emptied behind the first one, which still holds
    // its items.
    CityHouseSetWidget empty;
    empty.show();
    server.clearLog();
    empty.sureClick();
    QVERIFY(alerts.waitForBox(1));
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo("app/publicofferconfig").size(), 0);
}

void TestCity::sidePageBarsKeepTheirEnds_data()
{
    // Each side page's title and its own buttons at the right end of the bar.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("rightWidth");
    QTest::newRow("history") << "history" << QStringLiteral("历史记录")
                             << QStringList{"refreshPushButton", "clearHistoryPushButton"} << 80;
    QTest::newRow("collection") << "collect" << QStringLiteral("收藏") << QStringList{"refreshPushButton"} << 80;
    QTest::newRow("reminders") << "notice" << QStringLiteral("提醒")
                               << QStringList{"setPushButton", "refreshPushButton"} << 120;
}

void TestCity::sidePageBarsKeepTheirEnds()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    QFETCH(int, rightWidth);
    // The three pages share this base, which gives the test listWidget() whichever page the row
    // asks for.
    std::unique_ptr<CityHouseSidePage> page;
    if (kind == QLatin1String("history"))
        page = std::make_unique<CityHouseHistoryWidget>();
    else if (kind == QLatin1String("collect"))
        page = std::make_unique<CityHouseCollectWidget>();
    else
        page = std::make_unique<CityHouseNoticeWidget>();
    page->resize(1400, 800);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->findChild<QLabel *>("label")->text(), title);
    auto *bar = page->findChild<QWidget *>("navWidget");
    QCOMPARE(bar->geometry().top(), 0);
    QVERIFY(bar->height() >= 44);
    // Back at the left, the page's buttons at the right, whatever the width.
    auto *left = page->findChild<QWidget *>("widget_3");
    // One pixel less than the bar's height, which leaves the bar's bottom line free.
    QCOMPARE(left->geometry(), QRect(0, 0, 75, bar->height() - 1));
    auto *right = page->findChild<QWidget *>("widget_4");
    // Checked against the bar's own width and not a fixed number, so the buttons have to move with
    // the page.
    QCOMPARE(right->geometry().right(), bar->width() - 1);
    QCOMPARE(right->width(), rightWidth);
    QStringList shown;
    for (QPushButton *button : right->findChildren<QPushButton *>()) {
        if (button->isVisibleTo(page.get()))
            shown << button->objectName();
    }
    // The order counts as well: the names are compared in the order in which the children are
    // found, and hidden buttons are left out.
    QCOMPARE(shown, buttons);
    // The table takes all the height under the bar.
    auto *stack = page->findChild<QStackedWidget *>("stackedWidget");
    QCOMPARE(stack->currentWidget(), page->listWidget());
    // List and bar together make up the whole page: the list begins where the bar ends and takes
    // the rest of the height, with no gap and no overlap.
    QCOMPARE(stack->geometry(), QRect(0, bar->height(), page->width(), page->height() - bar->height()));
}

void TestCity::clearingHistorySendsTheCityKind()
{
    auto &server = fixture->server();
    CityHouseHistoryWidget page;
    page.resize(1000, 700);
    page.show();
    // The page's own first load has to be in the log before it is cleared, or it would arrive
    // later and be counted as the reload after the clearing.
    QTRY_VERIFY(server.requestsTo("app/publicofferposts").size() >= 1);
    server.clearLog();
    page.clearHistory();
    QTRY_COMPARE(server.requestsTo("app/clearhistory").size(), 1);
    QCOMPARE(server.requestsTo("app/clearhistory").first().field("type"), QString("7"));
    // Clearing is followed by one reload, still restricted to the history, so the page shows the
    // emptied list by itself.
    QTRY_COMPARE(server.requestsTo("app/publicofferposts").size(), 1);
    QCOMPARE(server.requestsTo("app/publicofferposts").first().field("searchcontent"), QString("history"));
}

void TestCity::doublePressSendsOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::newRow("collect") << "collect" << "app/collection";
    QTest::newRow("clear history") << "clear" << "app/clearhistory";
    QTest::newRow("settings save") << "save" << "app/publicofferconfig";
}

// Two quick presses of an action send one request: a collect toggled twice
// would come back to where it was.
void TestCity::doublePressSendsOnce()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    std::unique_ptr<QWidget> page;
    // Holds the action as a plain call, so the counting below is the same for the three pages. It
    // keeps a bare pointer to the page that the variable above owns, so it may be called only
    // while that page lives.
    std::function<void()> press;
    if (action == QLatin1String("collect")) {
        auto *detail = new CityHouseDetailWidget;
        page.reset(detail);
        detail->show();
        detail->loadHouseIds(0, idsOf({3}));
        // The collect call needs a listing, so the detail has to be in before the first press.
        QTRY_COMPARE(detail->currentId(), idOf(3));
        press = [detail] { detail->collocteHouse(); };
    } else if (action == QLatin1String("clear")) {
        auto *history = new CityHouseHistoryWidget;
        page.reset(history);
        history->resize(1000, 700);
        history->show();
        QTRY_VERIFY(server.requestsTo("app/publicofferposts").size() >= 1);
        press = [history] { history->clearHistory(); };
    } else {
        auto *settings = new CityHouseSetWidget;
        page.reset(settings);
        settings->show();
        press = [settings] { settings->sureClick(); };
    }
    // Drops what the page sent while loading; only the presses are to be counted.
    server.clearLog();
    press();
    // Follows at once, with no wait in the test between the two, so the page has to hold back the
    // second press by itself while the first request is out.
    press();
    QTRY_COMPARE(server.answerCount(path), 1);
    QVERIFY(testwaits::settle(&server));
    // Counted again after settling: the wait above ends with the first answer, and a second
    // request could still come in after it.
    QCOMPARE(server.requestsTo(path).size(), 1);
}

QTEST_MAIN(TestCity)
#include "tst_city.moc"
