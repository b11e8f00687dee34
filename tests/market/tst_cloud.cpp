#include "../estate/EstateFixture.h"
#include "WindowCloser.h"
#include "widgets/web/MyWebWidget.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"

#include "apphost/AppFlags.h"
#include "apphost/AppHost.h"
#include "apphost/CustomerOpeners.h"
#include "apphost/ListingForms.h"
#include "customer/CustomerForms.h"
#include "customer/SaleCustomer_AddWidget.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "housebook/forms/AddRentHouseToBookWidget.h"
#include "housebook/forms/ListingFormOpeners.h"
#include "widgets/popups/CommonAddWidget.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "market/cloud/CloudCollectHouseDetailWidget.h"
#include "market/cloud/CloudCollectSetWidget.h"
#include "market/cloud/CloudCollectSideWidget.h"
#include "market/cloud/CloudCollectStackWidget.h"
#include "market/cloud/CloudHouseListWidget.h"
#include "market/cloud/CloudRules.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/listing/HouseNoticeSetWidget.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/SearchParamValue.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/OmitLabel.h"

#include <QHeaderView>
#include <QPushButton>
#include <QJsonArray>
#include <QStyleOptionViewItem>
#include <QScopeGuard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrlQuery>
#include "StyleSheetCheck.h"
#include "TestIds.h"
#include <QtTest>

namespace {

// Walks the form as the list of pairs it is, so the order and any repeated name survive. Comparing
// the result with a literal list therefore also fails on an extra field, not just on a missing
// one.
QStringList fieldNames(const standin::Request &request)
{
    QStringList names;
    for (const auto &pair : request.form)
        names << pair.first;
    return names;
}

// Areas as the server's configuration gives them: title and choose.
void storeAreas(const QList<QPair<QString, bool>> &areas, int seconds)
{
    // An empty list of areas ends up stored as the text "[]", not as an empty text. Several tests
    // use that to stand for a client that has no company areas yet.
    QJsonArray list;
    for (const auto &area : areas)
        list.append(QJsonObject{{"title", area.first}, {"choose", area.second}});
    BaseMessage_SqlTable base;
    // Compact output has no spaces or line breaks, and QJsonObject writes its keys sorted: the
    // pair A/true is stored as [{"choose":true,"title":"A"}]. The tests compare such contents as
    // plain text, so another format here would not match.
    base.updateValue("cloudarea", QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    // The interval is stored just as given, even 1 or -5. Raising or dropping it is left to the
    // code that reads it, which is what the refresh and settings tests look at.
    base.updateValue("cloudrefreshtime", seconds);
}

// A host that records the apps the pages ask to open.
class RecordingHost : public AppHost
{
public:
    // One entry for each openApp() call, in call order. The size matters as much as the content:
    // takeOverAsksWhetherToOpenTheBook() reads it to see that declining the question opened
    // nothing further.
    QList<QList<int>> opened;   // app, index, second index

    void openApp(int app, int index, int secondIndex) override { opened << QList<int>{app, index, secondIndex}; }
    void checkVersion() override {}
    void refreshHeadPhoto() override {}
    void moreWidget_Distribute(QString) override {}
    void againLogin() override {}
    void lock() override {}
};

// Builds the data part of a list reply from id and title pairs. The total equals the number of
// items, so the reply describes one complete page, and hstatus 2 adds no mark to a row, as
// areaListAndMarks() shows.
QJsonObject listReply(const QList<QPair<int, QString>> &items)
{
    QJsonArray data;
    for (const auto &item : items)
        data.append(QJsonObject{{"id", item.first}, {"name", item.second}, {"hstatus", 2}, {"price", "98.5万"}});
    return QJsonObject{{"total", items.size()}, {"data", data}};
}

} // namespace

// QtTest finds the private slots by name and runs them in the order of their declaration here, not
// of their definitions below. A slot ending in _data fills the table of the slot it is named
// after, which then runs once for each row, with init() and cleanup() around every run. A new test
// must be declared here or it does not run.
class TestCloud : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headerDoubleClicksSortUpThenDown();

    // Rules without widgets.
    void searchFilter_data();
    void searchFilter();
    void refreshSeconds_data();
    void refreshSeconds();
    void areaListAndMarks();

    // The stand-in's cloud paths.
    void standinFiltersSortsAndSavesTheConfiguration();
    void standinRefusesAreasOutsideTheCity_data();
    void standinRefusesAreasOutsideTheCity();
    void settingsAreTheAdministratorsToSave_data();
    void settingsAreTheAdministratorsToSave();
    void settingsPageOffersWhatTheServerTakes_data();
    void settingsPageOffersWhatTheServerTakes();

    // Pages.
    void firstLoadsCarryAreasOnlyOnTheCloudPage_data();
    void firstLoadsCarryAreasOnlyOnTheCloudPage();
    void searchTextsTravelWhole();
    void refreshRunsOnlyWhileShownAndNeverFasterThanTenSeconds();
    void outsideTitleShowsLiterally();
    void rowFlagsReadInEverySpelling_data();
    void rowFlagsReadInEverySpelling();
    void readBadgeStandsInTheLastColumn_data();
    void readBadgeStandsInTheLastColumn();
    void publishTimeShowsWhole_data();
    void publishTimeShowsWhole();
    void pageOpensOnSaleTabAndPromptOpensNoticeTab();
    void firstListLoadsAgainWhenTheSettingsComeWithAreas();
    void configurationTakesItsAreasAsTextOrAsAList_data();
    void configurationTakesItsAreasAsTextOrAsAList();
    void settingsShowAndSendAnIntervalTheServerTakes_data();
    void settingsShowAndSendAnIntervalTheServerTakes();
    void settingsSaveWhatIsShownAndStoreItAsSent();
    void settingsTabReachesTheAreasBeforeTheButtons();
    void historyListsOpenedItemsUntilItsKindIsCleared();
    void itemUncollectedInItsDetailLeavesTheCollectedList_data();
    void itemUncollectedInItsDetailLeavesTheCollectedList();
    void houseRecordKeepsDecimals_data();
    void houseRecordKeepsDecimals();
    void rentListingTakenOverWithItsSource_data();
    void rentListingTakenOverWithItsSource();
    void customerRecordOfARequest_data();
    void customerRecordOfARequest();
    void takeOverNeedsTheEntryRight();
    void requestTakenOverFillsTheCustomerForm_data();
    void requestTakenOverFillsTheCustomerForm();
    void listingAlreadyInTheBookOpensThatListing_data();
    void listingAlreadyInTheBookOpensThatListing();
    void detailShowsOutsideTextLiterallyAndPagesWithinTheList();
    void refusedSettingsKeepTheStoredValues();
    void trayPromptsOnlyTheKindsWithReminders();

    void takeOverAsksWhetherToOpenTheBook_data();
    void takeOverAsksWhetherToOpenTheBook();
    void lateRepliesNeverReplaceNewerOnes();
    void noticeKeywordsAreMarkedEscapedWithoutEmptyWords();
    void noticeListTakesItsSavedKeywordsAtOnce();

    // Forms.
    void pagesStandTheirButtonsInOrder_data();
    void pagesStandTheirButtonsInOrder();
    void detailFormsOfListingAndRequest_data();
    void detailFormsOfListingAndRequest();
    void listTakesTheHeightAboveItsPager();

private:
    std::unique_ptr<EstateFixture> fixture;
};

// A QVERIFY that fails here makes QtTest skip the test function itself, so the tests may use
// fixture and its server without checking them again.
void TestCloud::init()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

// Runs after a failed test too. Widgets that a test holds as locals are already destroyed by then,
// as the test function has returned, so they go before the server they talk to.
void TestCloud::cleanup()
{
    fixture.reset();
}

// The kinds used throughout are 1 for rent listings, 2 for sale listings, 3 for rent requests and
// 4 for buy requests. The expected column holds the whole filter in order, so a field that should
// have been left out fails a row as well.
void TestCloud::searchFilter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("layouts");
    QTest::addColumn<QString>("rentMin");
    QTest::addColumn<QString>("priceMin");
    QTest::addColumn<QStringList>("expected");   // name=value in order

    // Two layouts give three numbers: 二室 is 2, while 四室以上 is open upwards and stands for both 4
    // and 5, hence roomtypes=2,4,5. With no district chosen in the panel, the company's areas
    // "A,B" are used.
    QTest::newRow("areas, area range, rooms") << 2 << "" << "二室,四室以上" << "" << ""
        << QStringList{"district=A,B", "mjone=50", "mjtwo=90", "roomtypes=2,4,5"};
    QTest::newRow("panel district wins") << 2 << "蜀山区" << "" << "" << ""
        << QStringList{"district=蜀山区", "mjone=50", "mjtwo=90"};
    // A layout that is named but not known still sends roomtypes, with an empty value. That
    // differs from the rows with no layout at all, where the field is absent.
    QTest::newRow("no known layout") << 4 << "" << "别墅" << "" << ""
        << QStringList{"district=A,B", "mjone=50", "mjtwo=90", "roomtypes="};
    // The rent is the price column of the rent kinds.
    QTest::newRow("rent range") << 1 << "" << "" << "1000" << "80"
        << QStringList{"district=A,B", "mjone=50", "mjtwo=90", "priceone=1000"};
    // This row and the one above carry the same two minimums, 1000 for rent and 80 for price. Kind
    // 1 must send priceone=1000 and kind 2 priceone=80, which shows that the kind picks the column
    // and the other value is dropped.
    QTest::newRow("sale total") << 2 << "" << "" << "1000" << "80"
        << QStringList{"district=A,B", "mjone=50", "mjtwo=90", "priceone=80"};
}

void TestCloud::searchFilter()
{
    QFETCH(int, kind);
    QFETCH(QString, district);
    QFETCH(QString, layouts);
    QFETCH(QString, rentMin);
    QFETCH(QString, priceMin);
    QFETCH(QStringList, expected);
    SearchParamValue search;
    search.regionNames = district;
    search.areaMin = "50";
    search.areaMax = "90";
    search.roomKindNames = layouts;
    search.rentMin = rentMin;
    search.priceMin = priceMin;
    QStringList got;
    // "A,B" plays the company's chosen areas. Each field is flattened to name=value so that one
    // list comparison covers names, values and order, and a failure prints readable text.
    for (const auto &field : cloud::searchFilter(search, "A,B", kind))
        got << field.first + "=" + field.second;
    QCOMPARE(got, expected);
}

// Zero and negative values both mean that no refresh takes place. A positive interval below ten
// seconds is raised to ten, so 1 becomes 10, while 10 and 300 pass unchanged.
void TestCloud::refreshSeconds_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("used");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("one second") << 1 << 10;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("five minutes") << 300 << 300;
}

void TestCloud::refreshSeconds()
{
    QFETCH(int, stored);
    QFETCH(int, used);
    QCOMPARE(cloud::refreshSeconds(stored), used);
}

void TestCloud::areaListAndMarks()
{
    QList<QVariantMap> areas{{{"title", "A"}, {"choose", true}},
                             {{"title", "B"}, {"choose", true}},
                             {{"title", "C"}, {"choose", false}}};
    // C is not chosen, so it drops out and the rest are joined by a comma in their stored order:
    // "A,B".
    QCOMPARE(cloud::areaList(areas), QString("A,B"));
    areas[2]["choose"] = true;
    // With all three areas chosen the text is empty rather than "A,B,C": choosing everything is no
    // restriction, so there is no area to filter by.
    QCOMPARE(cloud::areaList(areas), QString());
    // hstatus 1 gives 刷新, 0 gives 新 and 2 gives no mark. The agent and picture marks follow in
    // that order when their flags are set, here once as a bool and once as a number; a missing
    // flag counts as not set.
    QCOMPARE(cloud::rowMarks({{"hstatus", 1}, {"agent", true}, {"hasimage", 1}}),
             QStringList({"刷新", "中介冒充", "有图"}));
    QCOMPARE(cloud::rowMarks({{"hstatus", 0}, {"agent", false}, {"hasimage", 0}}), QStringList({"新"}));
    QCOMPARE(cloud::rowMarks({{"hstatus", 2}}), QStringList());
}

void TestCloud::standinFiltersSortsAndSavesTheConfiguration()
{
    SessionOutcome outcome = sessionCall(api::app_sellposts, FormBody()
                                                              .add("pagesize", 15)
                                                              .add("pageindex", 1)
                                                              .add("district", "蜀山区,包河区")
                                                              .add("roomtypes", "2,5")
                                                              .add("sort", "asc")
                                                              .add("field", "price")
                                                              .toUtf8());
    const QJsonArray rows = outcome.data.toObject().value("data").toArray();
    QVERIFY2(!rows.isEmpty(), qPrintable(outcome.message));
    QVERIFY(rows.size() <= 15);
    // Starts below any price, so the first row passes the ascending check and each later row is
    // compared with the one before it.
    double last = -1;
    for (const QJsonValue &row : rows) {
        const QJsonObject o = row.toObject();
        QVERIFY(QStringList({"蜀山区", "包河区"}).contains(o.value("district").toString()));
        // The layout text begins with its room count, as in "2室1厅1卫", so the first character is
        // enough. The query asks for room types 2 and 5, and 5 stands for five rooms and more,
        // hence the open upper end in the check below.
        const int rooms = o.value("housetype").toString().left(1).toInt();
        QVERIFY(rooms == 2 || rooms >= 5);
        // The unit is cut off so that the prices compare as numbers. As text "120" would sort
        // before "98.5", and a wrongly sorted page could pass.
        const double price = o.value("price").toString().remove("万").toDouble();
        QVERIFY(price >= last);
        last = price;
    }
    // A rent range bounds the monthly rent.
    outcome = sessionCall(api::app_rentposts, FormBody().add("pagesize", 30).add("pageindex", 1)
                                               .add("priceone", 2000).add("pricetwo", 3000).toUtf8());
    for (const QJsonValue &row : outcome.data.toObject().value("data").toArray()) {
        const int rent = row.toObject().value("price").toString().remove("元/月").toInt();
        // Both ends of the range belong to it: a rent of exactly 2000 or 3000 is a valid match.
        QVERIFY2(rent >= 2000 && rent <= 3000, qPrintable(QString::number(rent)));
    }
    // The configuration comes back as it was saved.
    const QString content = R"([{"title":"蜀山区 & =","choose":true},{"title":"包河区","choose":false}])";
    // The saved title contains & and =, the characters that separate fields in a form body. The
    // text comes back equal only if it is escaped when sent and decoded once when received.
    QVERIFY(sessionCall(api::app_savecloudconfig, FormBody().add("time", 60).add("content", content).toUtf8()).success);
    outcome = sessionCall(api::app_getcloudconfig, QByteArray());
    QCOMPARE(outcome.data.toObject().value("time").toInt(), 60);
    QCOMPARE(outcome.data.toObject().value("districtoption").toString(), content);
}

void TestCloud::standinRefusesAreasOutsideTheCity_data()
{
    QTest::addColumn<QString>("content");
    // True means the save succeeds and its content is read back; false means it is refused with a
    // message and the districts stay as they were.
    QTest::addColumn<bool>("kept");
    // A company without areas keeps none, and may still set its interval:
    // the settings page sends "[]" then.
    QTest::newRow("empty list") << "[]" << true;
    QTest::newRow("another city's districts") << R"([{"title":"锦江区","choose":true},{"title":"武侯区","choose":true}])" << false;
    QTest::newRow("a city's name that is no district") << R"([{"title":"合肥市","choose":true}])" << false;
    QTest::newRow("entries without names") << R"([1,2])" << false;
}

// What the settings page saves is the company's, so what it names must be
// the company's own districts.
void TestCloud::standinRefusesAreasOutsideTheCity()
{
    QFETCH(QString, content);
    QFETCH(bool, kept);
    // Read before the save, because the refusal branch compares the districts afterwards with
    // these. The configuration is then read back from the server in both branches, not taken from
    // the save's own reply.
    const SessionOutcome before = sessionCall(api::app_getcloudconfig, QByteArray());
    const SessionOutcome saved = sessionCall(api::app_savecloudconfig, FormBody().add("time", 30).add("content", content).toUtf8());
    const SessionOutcome after = sessionCall(api::app_getcloudconfig, QByteArray());
    if (kept) {
        QVERIFY2(saved.success, qPrintable(saved.message));
        QCOMPARE(after.data.toObject().value("time").toInt(), 30);
        QCOMPARE(after.data.toObject().value("districtoption").toString(), content);
        return;
    }
    QVERIFY(!saved.success);
    QVERIFY(!saved.message.isEmpty());
    QCOMPARE(after.data.toObject().value("districtoption"), before.data.toObject().value("districtoption"));
}

void TestCloud::settingsAreTheAdministratorsToSave_data()
{
    QTest::addColumn<QString>("job");   // empty: the administrator
    QTest::addColumn<bool>("saved");
    QTest::newRow("administrator") << QString() << true;
    QTest::newRow("store manager") << "店长" << false;
    QTest::newRow("agent holding the entry right") << "置业顾问" << false;
}

// The interval and the areas are the whole company's: only its
// administrator changes them, every district off included.
void TestCloud::settingsAreTheAdministratorsToSave()
{
    QFETCH(QString, job);
    QFETCH(bool, saved);
    // Taken while the fixture's first user is still signed in. Both the content to send and the
    // values expected after a refusal come from it, so it has to stand before signInAsMember().
    const QJsonObject before = sessionCall(api::app_getcloudconfig, QByteArray()).data.toObject();
    QJsonArray off;
    // The districts sent are the server's own with choose set to false. Since every name is one
    // the server knows, a refusal can come from the user's role but not from the names, which
    // standinRefusesAreasOutsideTheCity() covers.
    for (const QJsonValue &value : QJsonDocument::fromJson(before.value("districtoption").toString().toUtf8()).array()) {
        QJsonObject area = value.toObject();
        area.insert("choose", false);
        off.append(area);
    }
    // With no districts the content would be "[]" and the run would say nothing about switching
    // every one of them off.
    QVERIFY(!off.isEmpty());
    QVERIFY(fixture->signInAsMember(job));
    const QString content = QString::fromUtf8(QJsonDocument(off).toJson(QJsonDocument::Compact));
    const SessionOutcome outcome =
        sessionCall(api::app_savecloudconfig, FormBody().add("time", 600).add("content", content).toUtf8());
    QCOMPARE(outcome.success, saved);
    const QJsonObject after = sessionCall(api::app_getcloudconfig, QByteArray()).data.toObject();
    // For the administrator the new content and 600 seconds must be in place. For the other two
    // jobs both values must equal what was read before the sign-in, so a refused save may not
    // change half of the configuration.
    QCOMPARE(after.value("districtoption").toString(), saved ? content : before.value("districtoption").toString());
    QCOMPARE(after.value("time").toInt(), saved ? 600 : before.value("time").toInt());
}

void TestCloud::settingsPageOffersWhatTheServerTakes_data()
{
    // Shares the rows so that both tests cover the same jobs. The page test reads just the job
    // column: whether a save is taken it learns from the server, so the two cannot drift apart
    // through a second table.
    settingsAreTheAdministratorsToSave_data();
}

// The settings page offers 应用 and its choices exactly to the user the
// server takes them from. To anyone else it shows them as they stand, its
// controls disabled and drawn so, and says why in the server's words; his
// press sends nothing.
void TestCloud::settingsPageOffersWhatTheServerTakes()
{
    QFETCH(QString, job);
    QVERIFY(fixture->signInAsMember(job));
    // The page draws its choices from this local store, not from the server, which is why two
    // boxes are expected below whatever districts the server holds.
    storeAreas({{"蜀山区", true}, {"包河区", false}}, 300);
    const QJsonObject stored = sessionCall(api::app_getcloudconfig, QByteArray()).data.toObject();
    // Asked with what the company has, so that a save taken changes nothing.
    const SessionOutcome asked = sessionCall(
        api::app_savecloudconfig,
        FormBody().add("time", stored.value("time").toInt()).add("content", stored.value("districtoption").toString()).toUtf8());
    // The server's answer decides which half of the checks applies, and its message is later
    // compared with the label on the page. A change of the server's rule therefore needs no change
    // here.
    const bool taken = asked.success;
    auto &server = fixture->server();
    // The question put to the server above was itself a save request. Without clearing the log
    // here, the last check, that no save was sent, would count it.
    server.clearLog();

    CloudCollectSetWidget set;
    set.resize(600, 450);
    set.show();
    QVERIFY(QTest::qWaitForWindowExposed(&set));
    auto *apply = set.findChild<QPushButton *>("surePushButton_basic");
    QList<QWidget *> controls{apply, set.findChild<QComboBox *>("comboBox_refresh")};
    QCOMPARE(set.areaBoxes().size(), 2);
    for (QCheckBox *box : set.areaBoxes())
        controls << box;
    for (QWidget *control : qAsConst(controls)) {
        QCOMPARE(control->isEnabled(), taken);
        if (!taken)
            QVERIFY2(drawnDisabled(control), qPrintable(control->objectName() + control->property("text").toString()));
    }
    // Leaving the page stays possible for everyone, so cancel is not part of the list of controls
    // that follow the right.
    QVERIFY(set.findChild<QPushButton *>("canclePushButton_basic")->isEnabled());
    auto *why = set.findChild<QLabel *>("label_noRight");
    // The label need not exist for a user who may save, so the pointer is tested before its
    // visibility. For the others the comparison also proves that the label is there, which the
    // lines below rely on.
    QCOMPARE(why && why->isVisible(), !taken);
    if (taken)
        return;
    QCOMPARE(why->text(), asked.message);
    QTest::mouseClick(apply, Qt::LeftButton);
    // The click checks the disabled button, and this direct call checks the method behind it. Both
    // have to stay silent, since submitSet() can be reached without the button.
    set.submitSet();
    QVERIFY(testwaits::settle(&server));
    QVERIFY(server.requestsTo("app/savecloudconfig").isEmpty());
}

void TestCloud::firstLoadsCarryAreasOnlyOnTheCloudPage_data()
{
    // The mode tells which page the list belongs to: 0 is the cloud page, 1 the history, 2 the
    // collection. In the rows below only mode 0 sends the areas; the other two send a
    // searchcontent word instead.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("cloud page sale") << 2 << 0 << "app/sellposts"
                                     << QStringList{"pagesize=15", "pageindex=1", "district=A,B"};
    QTest::newRow("collected rent requests") << 3 << 2 << "app/wantrentposts"
                                             << QStringList{"pagesize=15", "pageindex=1", "searchcontent=collection"};
    QTest::newRow("history rent") << 1 << 1 << "app/rentposts"
                                  << QStringList{"pagesize=15", "pageindex=1", "searchcontent=history"};
}

void TestCloud::firstLoadsCarryAreasOnlyOnTheCloudPage()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    HouseBookSet_SqlTable set;   // creates the settings row
    HouseBookSet_SqlTable::updateValue("page", 15);
    // C is not chosen, so the district expected on the cloud page is "A,B". The interval 0
    // switches the background refresh off, which keeps the number of requests at the one the test
    // waits for.
    storeAreas({{"A", true}, {"B", true}, {"C", false}}, 0);
    auto &server = fixture->server();
    server.clearLog();
    CloudHouseListWidget list;
    list.setListType(kind, mode);
    list.resize(1000, 700);
    QVERIFY(testwaits::settle(&server));
    // Setting the type and the size of a list that is not shown sends nothing. The settle() before
    // this gives a premature request the time to arrive; without it the count would be 0 in any
    // case.
    QCOMPARE(server.requestsTo(path).size(), 0);
    list.show();
    QTRY_COMPARE(server.requestsTo(path).size(), 1);
    QStringList got;
    // A copy: the list requestsTo() returns dies before the loop's first turn.
    const standin::Request first = server.requestsTo(path).first();
    for (const auto &pair : first.form)
        got << pair.first + "=" + pair.second;
    QCOMPARE(got, fields);
}

// The cloud list reads the header as the city list does: up first.
void TestCloud::headerDoubleClicksSortUpThenDown()
{
    // No areas and no interval: no background refresh can add a request while the test counts
    // loads one by one.
    storeAreas({}, 0);
    auto &server = fixture->server();
    CloudHouseListWidget list;
    list.setListType(2, 0);
    list.resize(1200, 700);
    list.show();
    QTRY_COMPARE(server.requestsTo("app/sellposts").size(), 1);
    QHeaderView *header = list.table()->horizontalHeader();
    // A point 10 px inside section 6 and halfway down the header. Section positions are relative
    // to the header's viewport, which is why the double click is sent to the viewport and not to
    // the header itself.
    const QPoint floor(header->sectionViewportPosition(6) + 10, header->height() / 2);
    for (const QString direction : {"asc", "desc"}) {
        // Counted anew in each turn, so the wait below asks for exactly one more request per
        // double click and the last one in the log is the one it caused.
        const int before = server.requestsTo("app/sellposts").size();
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, floor);
        QTRY_COMPARE(server.requestsTo("app/sellposts").size(), before + 1);
        const standin::Request sorted = server.requestsTo("app/sellposts").last();
        QCOMPARE(sorted.field("field"), QString("floor"));
        QCOMPARE(sorted.field("sort"), direction);
    }
    // 重置 drops the sort and the header's arrow with it, and reloads the
    // first page in the list's own order: rows and header agree.
    auto *sortHeader = qobject_cast<HouseListTableHeadView *>(header);
    QVERIFY(sortHeader);
    QVERIFY(sortHeader->sortShown());
    auto *clear = list.findChild<QPushButton *>("clearButton");
    QVERIFY(clear);
    const int before = server.requestsTo("app/sellposts").size();
    QTest::mouseClick(clear, Qt::LeftButton);
    // Checked without waiting: the arrow has to go with the click itself, before the reloaded rows
    // come in.
    QVERIFY(!sortHeader->sortShown());
    QTRY_COMPARE(server.requestsTo("app/sellposts").size(), before + 1);
    const standin::Request reset = server.requestsTo("app/sellposts").last();
    QCOMPARE(reset.field("sort"), QString());
    QCOMPARE(reset.field("pageindex"), QString("1"));
}

void TestCloud::searchTextsTravelWhole()
{
    // Each of these characters means something in a form body: & and = separate fields, + decodes
    // to a space and % starts an escape. A name that is not encoded, or is encoded twice, arrives
    // changed.
    storeAreas({{"蜀山区 & =+%#", true}, {"包河区", false}}, 0);
    auto &server = fixture->server();
    CloudHouseListWidget list;
    list.setListType(2, 0);
    list.resize(1000, 700);
    list.show();
    QTRY_COMPARE(server.requestsTo("app/sellposts").size(), 1);
    QCOMPARE(server.requestsTo("app/sellposts").last().field("district"), QString("蜀山区 & =+%#"));
    SearchParamValue search;
    search.communityName = "翡翠 & =+%#";
    search.contactPhone = "139";
    list.applySearch(search);
    QTRY_COMPARE(server.requestsTo("app/sellposts").size(), 2);
    const standin::Request searched = server.requestsTo("app/sellposts").last();
    QCOMPARE(searched.field("name"), QString("翡翠 & =+%#"));
    // The order is paging, area, then the search fields, with phone before name although the test
    // sets the name first. Search members left empty add no field at all.
    QCOMPARE(fieldNames(searched), QStringList({"pagesize", "pageindex", "district", "phone", "name"}));
}

void TestCloud::refreshRunsOnlyWhileShownAndNeverFasterThanTenSeconds()
{
    // One second is stored, below the smallest interval used, so refreshInterval() has to report
    // 10 seconds, in milliseconds.
    storeAreas({}, 1);
    auto &server = fixture->server();
    QWidget host;
    // The list is a child of host, which deletes it. As host is not shown yet, the list is hidden
    // too while the settings are applied for the first time.
    CloudHouseListWidget *list = new CloudHouseListWidget(&host);
    list->setListType(1, 0);
    list->applyCloudSettings();
    // Settled while hidden: no background refresh.
    QCOMPARE(list->refreshInterval(), 10000);
    QVERIFY(!list->refreshRunning());
    host.resize(1000, 700);
    list->resize(1000, 700);
    host.show();
    QTRY_VERIFY(server.requestsTo("app/rentposts").size() >= 1);
    QTRY_VERIFY(list->refreshRunning());
    list->hide();
    // Hiding stops the refresh at once, with no turn of the event loop in between. The second
    // applyCloudSettings() then shows that new settings alone do not start it again on a hidden
    // list.
    QVERIFY(!list->refreshRunning());
    // A settings change on a hidden list keeps it quiet.
    list->applyCloudSettings();
    QVERIFY(!list->refreshRunning());
    storeAreas({}, 0);
    list->applyCloudSettings();
    QCOMPARE(list->refreshInterval(), 0);
}

void TestCloud::outsideTitleShowsLiterally()
{
    auto &server = fixture->server();
    const QJsonObject item{{"id", 7}, {"name", "<b>x</b> & y"}, {"hstatus", 0}, {"agent", true},
                           {"hasimage", 1}, {"price", "98.5万"}};
    // Scripted before the list exists, so its first load already gets this one row. The title
    // looks like markup and contains an ampersand, to show whether it is taken as text.
    server.script("app/sellposts", standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{item}}}));
    CloudHouseListWidget list;
    list.setListType(2, 0);
    list.resize(1000, 700);
    list.show();
    QTRY_COMPARE(list.rows().size(), 1);
    // The title in column 1 is a cell widget rather than a table item, because it carries icons.
    // Column 9 below is read through item() instead.
    auto *cell = qobject_cast<HouseTableItemWidget *>(list.table()->cellWidget(0, 1));
    QVERIFY(cell);
    QCOMPARE(cell->text(), QString("<b>x</b> & y"));
    // hstatus 0, an agent and a picture add one icon each, the three marks that cloud::rowMarks()
    // gives for such a row.
    QCOMPARE(cell->leftIcons().size(), 3);
    QCOMPARE(list.table()->item(0, 9)->text().trimmed(), QString("98.5万"));
}

void TestCloud::rowFlagsReadInEverySpelling_data()
{
    // The column holds a QJsonValue, so the type travels with the value: true, 1 and "1" reach the
    // list as three different kinds of JSON.
    QTest::addColumn<QJsonValue>("set");
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("flags as true") << QJsonValue(true) << QJsonValue(7);
    QTest::newRow("flags as 1") << QJsonValue(1) << QJsonValue(7);
    QTest::newRow("flags as \"1\", the id as text") << QJsonValue("1") << QJsonValue("7");
}

// A row read, of an agent and with pictures is so however the server spells
// its flags: its badges, icons and read mark are the same.
void TestCloud::rowFlagsReadInEverySpelling()
{
    QFETCH(QJsonValue, set);
    QFETCH(QJsonValue, id);
    const QJsonObject item{{"id", id}, {"name", "南山花园"}, {"hstatus", 0}, {"agent", set}, {"hasimage", set},
                           {"isread", set}, {"price", "98.5万"}, {"time", "2026-12-01"}};
    fixture->server().script("app/sellposts",
                             standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{item}}}));
    CloudHouseListWidget list;
    list.setListType(2, 0);
    list.resize(1000, 700);
    list.show();
    QTRY_COMPARE_WITH_TIMEOUT(list.rows().size(), 1, 20000);
    QCOMPARE(list.rows().first().value("id").toInt(), 7);
    auto *title = qobject_cast<HouseTableItemWidget *>(list.table()->cellWidget(0, 1));
    auto *lastCell = qobject_cast<HouseTableItemWidget *>(list.table()->cellWidget(0, list.table()->columnCount() - 1));
    QVERIFY(title && lastCell);
    // The three icons come from hstatus and the two flags. With a spelling that is not understood
    // one of the flags would read as unset, and there would be fewer than three.
    QCOMPARE(title->leftIcons().size(), 3);
    QVERIFY(!lastCell->readMark()->isHidden());
}

void TestCloud::readBadgeStandsInTheLastColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("readInReply");
    QTest::newRow("rent, read in the reply") << 1 << true;
    QTest::newRow("sale, read in the reply") << 2 << true;
    QTest::newRow("sale, read on the page") << 2 << false;
}

// The read badge marks the row's last cell; the title cell never carries it.
void TestCloud::readBadgeStandsInTheLastColumn()
{
    QFETCH(int, kind);
    QFETCH(bool, readInReply);
    const QJsonObject item{{"id", 7}, {"name", "南山花园"}, {"hstatus", 0}, {"isread", readInReply},
                           {"price", "98.5万"}, {"time", "2026-12-01"}};
    fixture->server().script(kind == 1 ? "app/rentposts" : "app/sellposts",
                             standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{item}}}));
    CloudHouseListWidget list;
    list.setListType(kind, 0);
    list.resize(1000, 700);
    list.show();
    QTRY_COMPARE_WITH_TIMEOUT(list.rows().size(), 1, 20000);
    // If the reply says the row is unread, itemHasRead() marks row 0 as opening it would. Both
    // ways must lead to the same badge in the same cell.
    if (!readInReply)
        list.itemHasRead(0);
    // Computed from the table, so the check fits whichever columns the kind shows.
    const int last = list.table()->columnCount() - 1;
    auto *title = qobject_cast<HouseTableItemWidget *>(list.table()->cellWidget(0, 1));
    auto *lastCell = qobject_cast<HouseTableItemWidget *>(list.table()->cellWidget(0, last));
    QVERIFY(title);
    QVERIFY(title->readMark()->isHidden());
    QVERIFY(lastCell);
    QVERIFY(!lastCell->readMark()->isHidden());
    // The cell with the badge still has to show the publishing time: the badge stands beside the
    // text and does not replace it.
    QCOMPARE(lastCell->text(), QString("2026-12-01"));
}

void TestCloud::publishTimeShowsWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::newRow("rent") << 1 << 1000;
    QTest::newRow("sale") << 2 << 1000;
    QTest::newRow("sale, wide") << 2 << 1500;
    QTest::newRow("buy request") << 4 << 1000;
}

// 发布时间 shows each row's time whole, the read badge beside it in a read
// row; the other columns keep their rates among themselves.
void TestCloud::publishTimeShowsWhole()
{
    QFETCH(int, kind);
    QFETCH(int, width);
    const QString time = QStringLiteral("2026-12-01 08:07:59");
    const QJsonObject unread{{"id", 7}, {"name", "南山花园"}, {"hstatus", 0}, {"isread", false}, {"time", time}};
    QJsonObject read = unread;
    // The second row differs from the first in its id and its read flag alone. So one table holds
    // both forms of the last cell, the plain item in row 0 and the widget with a badge in row 1.
    read.insert("id", 8);
    read.insert("isread", true);
    const char *path = kind == 1 ? "app/rentposts" : kind == 2 ? "app/sellposts" : "app/wantbuyposts";
    fixture->server().script(path, standin::Reply::envelope(200, QJsonObject{{"total", 2}, {"data", QJsonArray{unread, read}}}));
    // A desktop's own font, smaller than the table's 14 px: the page is laid
    // out before the table has taken the font of its sheet.
    const QFont before = QApplication::font();
    // Restores the application's font on every way out, also when a failing check returns early.
    // It is declared before the list and so destroyed after it, which leaves the font unchanged
    // for as long as the list lives.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    QApplication::setFont(QFont(before.family(), 9));
    CloudHouseListWidget list;
    list.setListType(kind, 0);
    list.resize(width, 700);
    list.show();
    QTRY_COMPARE_WITH_TIMEOUT(list.rows().size(), 2, 20000);
    QTableWidget *table = list.table();
    const int last = table->columnCount() - 1;
    QCOMPARE(table->horizontalHeaderItem(last)->text().trimmed(), QStringLiteral("发布时间"));
    // Makes sure the table has taken the 14 px font of its style sheet before anything is
    // measured. Widths taken with the smaller application font would pass too easily.
    QCOMPARE(table->font().pixelSize(), 14);
    // A plain cell is as wide as its delegate asks to show its text whole.
    QTableWidgetItem *plain = table->item(0, last);
    QVERIFY(plain);
    QCOMPARE(plain->text().trimmed(), time);
    QStyleOptionViewItem option;
    option.initFrom(table);
    // initFrom() fills the font metrics and the palette but not the option's font, so that is set
    // by hand. The delegate then measures the text in the font the table draws with.
    option.font = table->font();
    option.fontMetrics = table->fontMetrics();
    const int asked = table->itemDelegate()->sizeHint(option, table->model()->index(0, last)).width();
    QVERIFY2(asked <= table->columnWidth(last), qPrintable(QStringLiteral("%1 px of %2").arg(table->columnWidth(last)).arg(asked)));
    // A read row's text ends before its badge.
    auto *cell = qobject_cast<HouseTableItemWidget *>(table->cellWidget(1, last));
    QVERIFY(cell);
    QCOMPARE(cell->text(), time);
    auto *label = cell->findChild<QLabel *>();
    QVERIFY(label);
    QTRY_VERIFY2(qAbs(cell->width() - table->columnWidth(last)) <= 1, qPrintable(QStringLiteral("%1 %2").arg(cell->width()).arg(table->columnWidth(last))));
    // Whole, not cut with "…" to make room for the badge.
    QCOMPARE(label->text(), time);
    // The label's origin is translated into the cell's coordinates and the width of the text is
    // added. That gives the right end of the text itself, not of the label, which may be wider
    // than what it shows.
    const int textEnd = label->mapTo(cell, QPoint()).x() + label->fontMetrics().horizontalAdvance(time);
    QVERIFY2(textEnd <= cell->readMark()->x(),
             qPrintable(QStringLiteral("the text ends at %1, the badge starts at %2").arg(textEnd).arg(cell->readMark()->x())));
    // 标题 (7) and 编号 (2) still share by their rates.
    QVERIFY(qAbs(table->columnWidth(1) * 2 - table->columnWidth(0) * 7) <= 14);
}

void TestCloud::pageOpensOnSaleTabAndPromptOpensNoticeTab()
{
    auto &server = fixture->server();
    server.clearLog();
    // Raises the global flag of a waiting notice by hand. Opening the notice page has to lower it
    // again, which is checked below.
    cloudNoticePending = true;
    CloudCollectStackWidget page;
    page.resize(1200, 800);
    // Called before show(), as when a prompt opens the window: the notice page must be on top from
    // the start, on tab 4.
    page.setCurrentPage(7, 4);
    page.show();
    QVERIFY(page.noticePage());
    QCOMPARE(page.shownPage(), static_cast<QWidget *>(page.noticePage()));
    QCOMPARE(page.noticePage()->currentTab(), 4);
    QVERIFY(!cloudNoticePending);
    // The sale list of the main page is made although the notice page covers it, so backMainPage()
    // finds it ready. The wait is needed because the list is not created at once.
    QTRY_VERIFY(page.list(2));
    QCOMPARE(page.currentKind(), 2);
    QTRY_COMPARE(server.requestsTo("app/getcloudconfig").size(), 1);
    // The stored configuration reaches the lists.
    auto storedAreas = [] {
        BaseMessage_SqlTable base;
        QVariantMap cache;
        return base.getCloudArea(cache).size();
    };
    // The configuration is fetched by the page itself and written to the local store, so the count
    // rises once the reply has been handled. Each call of the lambda reads with a fresh cache, or
    // it might go on seeing the earlier content.
    QTRY_COMPARE(storedAreas(), 6);
    page.backMainPage();
    QTRY_COMPARE(page.shownPage(), page.findChild<QStackedWidget *>("bookStackedWidget")->widget(0));
    QTRY_VERIFY(server.requestsTo("app/sellposts").size() >= 1);
    // The side pages have tab buttons of the same names.
    page.findChild<QStackedWidget *>("bookStackedWidget")->widget(0)->findChild<QPushButton *>("pushButton_4")->click();
    QVERIFY(page.list(4));
    QTRY_VERIFY(server.requestsTo("app/wantbuyposts").size() >= 1);
}

// Signed in afresh, nothing of the cloud settings is stored yet: the first
// list goes out before the company's settings come, and without their
// areas. Once they come it loads again, with them.
void TestCloud::firstListLoadsAgainWhenTheSettingsComeWithAreas()
{
    // Empties the stored areas, so the text expected below can come from nothing but the scripted
    // reply.
    storeAreas({}, 0);
    auto &server = fixture->server();
    // The company leaves one district out.
    const QJsonArray options{QJsonObject{{"title", "蜀山区"}, {"choose", true}},
                             QJsonObject{{"title", "包河区"}, {"choose", false}},
                             QJsonObject{{"title", "庐阳区"}, {"choose", true}}};
    // The interval in this reply is 0, so a second load is caused by the arrival of the settings
    // and cannot be a background refresh.
    server.script("app/getcloudconfig",
                  standin::Reply::envelope(200, QJsonObject{{"time", 0},
                                                            {"districtoption", QString::fromUtf8(QJsonDocument(options).toJson(
                                                                                   QJsonDocument::Compact))}}));
    const QString areas = QStringLiteral("蜀山区,庐阳区");
    server.clearLog();
    CloudCollectStackWidget page;
    page.resize(1200, 800);
    page.show();
    QTRY_VERIFY(page.list(2));
    // Gives an empty text if the request has no district field, so the early load without areas is
    // passed over in the count instead of being mistaken for one with them.
    const auto districtOf = [](const standin::Request &request) {
        for (const auto &pair : request.form)
            if (pair.first == QLatin1String("district"))
                return pair.second;
        return QString();
    };
    const auto loadsWith = [&](const QString &district) {
        int count = 0;
        for (const standin::Request &request : server.requestsTo("app/sellposts"))
            count += districtOf(request) == district ? 1 : 0;
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("app/getcloudconfig").size(), 1, 20000);
    // Asks for exactly one load with the new areas. 包河区 is not chosen, so the text is "蜀山区,庐阳区".
    QTRY_COMPARE_WITH_TIMEOUT(loadsWith(areas), 1, 20000);
    // The district is the first pair of the list's filter. value(0) returns an empty pair when
    // there is no filter, so the comparison fails cleanly instead of reading past the end.
    QCOMPARE(page.list(2)->filter().value(0).second, areas);
}

void TestCloud::configurationTakesItsAreasAsTextOrAsAList_data()
{
    QTest::addColumn<bool>("asText");
    QTest::addColumn<QJsonValue>("time");
    QTest::newRow("areas as text") << true << QJsonValue(300);
    QTest::newRow("areas as a list") << false << QJsonValue(300);
    QTest::newRow("interval as text") << true << QJsonValue("300");
}

void TestCloud::configurationTakesItsAreasAsTextOrAsAList()
{
    QFETCH(bool, asText);
    QFETCH(QJsonValue, time);
    // Starts from an empty stored list, so the two areas waited for below must come from the
    // scripted reply.
    storeAreas({}, 0);
    auto &server = fixture->server();
    const QJsonArray options{QJsonObject{{"title", "蜀山区"}, {"choose", true}, {"code", 340104}},
                             QJsonObject{{"title", "包河区"}, {"choose", false}}};
    // The same two areas either as a JSON text inside the reply or as a real array. Both must be
    // stored alike, since the pages read the local store and do not see which form the server
    // used.
    const QJsonValue districts = asText ? QJsonValue(QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact)))
                                        : QJsonValue(options);
    server.script("app/getcloudconfig",
                  standin::Reply::envelope(200, QJsonObject{{"time", time}, {"districtoption", districts}}));
    server.clearLog();
    CloudCollectStackWidget page;
    page.resize(1200, 800);
    page.show();
    QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("app/getcloudconfig").size(), 1, 20000);
    BaseMessage_SqlTable base;
    // A fresh row each time: the table keeps what it read in the one given.
    const auto storedAreas = [&base] {
        QVariantMap row;
        return base.getCloudArea(row);
    };
    // Stored as the settings page reads and sends it back: the server's own
    // items, every key kept.
    QTRY_COMPARE_WITH_TIMEOUT(storedAreas().size(), 2, 20000);
    const QList<QVariantMap> stored = storedAreas();
    QVariantMap cache;
    QCOMPARE(stored.at(0).value("title").toString(), QString("蜀山区"));
    QCOMPARE(stored.at(0).value("code").toInt(), 340104);
    QCOMPARE(stored.at(1).value("choose").toBool(), false);
    // One row sends the interval as the text "300". It has to come out as the number 300 just the
    // same, not as 0.
    QCOMPARE(base.getCloudRefreshTime(cache), 300);
}

void TestCloud::settingsShowAndSendAnIntervalTheServerTakes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    QTest::newRow("a choice") << 300 << "5分钟" << "300";
    QTest::newRow("none") << 0 << "不刷新" << "0";
    // A negative interval is shown as 不刷新 and sent as 0. The stored -5 is not passed back to the
    // server.
    QTest::newRow("below zero") << -5 << "不刷新" << "0";
}

void TestCloud::settingsShowAndSendAnIntervalTheServerTakes()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    storeAreas({{"蜀山区", true}}, stored);
    auto &server = fixture->server();
    server.clearLog();
    CloudCollectSetWidget set;
    // Read right after construction, without showing the page: the stored interval is already
    // selected by then.
    QCOMPARE(set.findChild<QComboBox *>("comboBox_refresh")->currentText(), shown);
    // Saved untouched, the settings go through: a value the server refuses
    // would keep every later save of the areas from landing.
    QSignalSpy success(&set, &CloudCollectSetWidget::setSuccess);
    set.submitSet();
    QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("app/savecloudconfig").size(), 1, 20000);
    QCOMPARE(server.requestsTo("app/savecloudconfig").first().field("time"), sent);
    QTRY_COMPARE_WITH_TIMEOUT(success.size(), 1, 20000);
}

void TestCloud::settingsSaveWhatIsShownAndStoreItAsSent()
{
    // Six areas, four of them chosen, and an interval of 120 seconds that is not among the fixed
    // choices.
    storeAreas({{"蜀山区 & =", true}, {"包河区", false}, {"庐阳区", true}, {"瑶海区", true}, {"政务区", true},
                {"滨湖新区", false}}, 120);
    auto &server = fixture->server();
    server.clearLog();
    CloudCollectSetWidget set;
    // An interval no choice names is shown as its own entry and sent back
    // as stored: the save touches the areas only.
    QCOMPARE(set.findChild<QComboBox *>("comboBox_refresh")->currentText(), QString("2分钟"));
    QCOMPARE(set.areaBoxes().size(), 6);
    QCOMPARE(set.findChild<QWidget *>("widget_area")->minimumHeight(), 70);
    // In a button's text a single & marks a shortcut key and is not drawn. It is therefore doubled
    // for display, and the check on the sent title further down shows that the doubling does not
    // reach the server.
    QCOMPARE(set.areaBoxes().at(0)->text(), QString("蜀山区 && ="));
    // One box is switched on and another off, so the save has to carry changes in both directions.
    set.areaBoxes().at(1)->setChecked(true);
    set.areaBoxes().at(0)->setChecked(false);
    // The stored list changes while the settings are open: the boxes keep
    // to the areas they show.
    storeAreas({{"包河区", false}}, 120);
    QSignalSpy success(&set, &CloudCollectSetWidget::setSuccess);
    set.submitSet();
    QTRY_COMPARE(success.size(), 1);
    const standin::Request sent = server.requestsTo("app/savecloudconfig").last();
    QCOMPARE(sent.field("time"), QString("120"));
    const QJsonArray areas = QJsonDocument::fromJson(sent.field("content").toUtf8()).array();
    // All six areas are sent, the unchosen ones too, with the current state of their boxes. The
    // single area stored in the meantime has no effect on the content.
    QCOMPARE(areas.size(), 6);
    QCOMPARE(areas.at(0).toObject().value("title").toString(), QString("蜀山区 & ="));
    QCOMPARE(areas.at(0).toObject().value("choose").toBool(), false);
    QCOMPARE(areas.at(1).toObject().value("choose").toBool(), true);
    BaseMessage_SqlTable base;
    QVariantMap cache;
    // This call also fills cache with the row it reads, and the next line takes cloudarea from
    // there, so the two must stay in this order.
    QCOMPARE(base.getCloudRefreshTime(cache), 120);
    QCOMPARE(cache.value("cloudarea").toString(), sent.field("content"));
    QCOMPARE(sessionCall(api::app_getcloudconfig).data.toObject().value("districtoption").toString(),
             sent.field("content"));
}

// The area ticks are made once the stored areas are read, after the form:
// Tab still reaches them where they stand, before 取消 and 应用, so that Tab
// and Space after the interval tick an area, never drop the change.
void TestCloud::settingsTabReachesTheAreasBeforeTheButtons()
{
    storeAreas({{"蜀山区", true}, {"包河区", false}, {"庐阳区", true}}, 120);
    CloudCollectSetWidget set;
    set.show();
    QVERIFY(QTest::qWaitForWindowExposed(&set));
    auto *interval = set.findChild<QComboBox *>("comboBox_refresh");
    // Puts the focus where a user would be after choosing the interval. The chain is read after
    // the boxes exist, so it reflects their final places.
    interval->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> chain = keyboard::tabChainOf(&set);
    const int cancel = chain.indexOf(set.findChild<QWidget *>("canclePushButton_basic"));
    QVERIFY(cancel > 0);
    QCOMPARE(chain.indexOf(interval), 0);
    // With three areas the interval is at 0, the boxes are at 1, 2 and 3 in their displayed order,
    // and cancel is at 4. Any other control slipping in between would shift the numbers and fail
    // the test.
    for (int i = 0; i < set.areaBoxes().size(); ++i)
        QCOMPARE(chain.indexOf(set.areaBoxes().at(i)), i + 1);
    QCOMPARE(cancel, set.areaBoxes().size() + 1);
}

void TestCloud::refusedSettingsKeepTheStoredValues()
{
    storeAreas({{"蜀山区", true}}, 300);
    auto &server = fixture->server();
    // The scripted 400 stands in for any refusal by the server. The message alone travels with it;
    // there is no data to store.
    server.script("app/savecloudconfig", standin::Reply::envelope(400, QJsonValue(), "不允许"));
    CloudCollectSetWidget set;
    QCOMPARE(set.findChild<QComboBox *>("comboBox_refresh")->currentText(), QString("5分钟"));
    QSignalSpy success(&set, &CloudCollectSetWidget::setSuccess);
    // Chooses a value other than the stored 300 seconds, so that storing it in spite of the
    // refusal would be noticed.
    set.findChild<QComboBox *>("comboBox_refresh")->setCurrentText("10秒");
    set.submitSet();
    QTRY_COMPARE(server.requestsTo("app/savecloudconfig").size(), 1);
    // The request having arrived does not mean its answer has been handled. The count of 0 below
    // is worth something only after the client has dealt with the refusal.
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(success.size(), 0);
    BaseMessage_SqlTable base;
    QVariantMap cache;
    QCOMPARE(base.getCloudRefreshTime(cache), 300);
}

void TestCloud::historyListsOpenedItemsUntilItsKindIsCleared()
{
    const QJsonArray rent = sessionCall(api::app_wantrentposts, FormBody().add("pagesize", 2).add("pageindex", 1).toUtf8())
                                .data.toObject().value("data").toArray();
    QCOMPARE(rent.size(), 2);
    const int id = rent.at(1).toObject().value("id").toInt();
    // Reading an item's detail is what puts it into the history. Two requests were listed but just
    // this one is opened, so the history page must show a single row.
    QVERIFY(sessionCall(api::app_wantrentdetails, FormBody().add("id", id).toUtf8()).success);
    // A sale listing opened too stays in its own history.
    const int sale = sessionCall(api::app_sellposts, FormBody().add("pagesize", 1).add("pageindex", 1).toUtf8())
                         .data.toObject().value("data").toArray().at(0).toObject().value("id").toInt();
    QVERIFY(sessionCall(api::app_selldetails, FormBody().add("id", sale).toUtf8()).success);
    auto &server = fixture->server();
    // Clears the calls the test made itself, so the counts below belong to the page.
    server.clearLog();
    CloudCollectHistoryWidget page;
    page.resize(1200, 800);
    page.setCurrentPage(3);
    page.show();
    QTRY_COMPARE(page.list(3)->rows().size(), 1);
    QCOMPARE(page.list(3)->rows().first().value("id").toInt(), id);
    page.clearHistory();
    QTRY_COMPARE(server.requestsTo("app/clearhistory").size(), 1);
    // The page numbers this kind 3, but it goes out as type "6": the server's record types are a
    // numbering of their own. The sale listing checked at the end shows that the other kinds are
    // left alone.
    QCOMPARE(server.requestsTo("app/clearhistory").first().field("type"), QString("6"));
    QTRY_COMPARE(page.list(3)->rows().size(), 0);
    // An empty page shows the empty-result picture over the table.
    QTRY_VERIFY(page.list(3)->emptyView() && page.list(3)->emptyView()->isVisible());
    QCOMPARE(sessionCall(api::app_sellposts, FormBody().add("pagesize", 5).add("pageindex", 1)
                                                   .add("searchcontent", "history").toUtf8())
                 .data.toObject().value("total").toInt(), 1);
}

void TestCloud::itemUncollectedInItsDetailLeavesTheCollectedList_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sale listing") << 2;
    QTest::newRow("buy request") << 4;
}

void TestCloud::itemUncollectedInItsDetailLeavesTheCollectedList()
{
    QFETCH(int, kind);
    const QJsonArray items = sessionCall(cloud::listPath(kind), FormBody().add("pagesize", 2).add("pageindex", 1).toUtf8())
                                 .data.toObject().value("data").toArray();
    QCOMPARE(items.size(), 2);
    const int gone = items.at(0).toObject().value("id").toInt();
    const int kept = items.at(1).toObject().value("id").toInt();
    // Both items are collected directly at the server. cloud::recordType() turns the page's kind
    // into the type the server expects, as listPath() gives the path for it.
    for (int id : {gone, kept})
        QVERIFY(sessionCall(api::app_collection, FormBody().add("id", id).add("type", cloud::recordType(kind)).toUtf8())
                    .success);
    auto &server = fixture->server();
    // The two collecting calls above use the same path as the detail's button, so they must be out
    // of the log before the button's one request is counted.
    server.clearLog();
    CloudCollectCollectWidget page;
    page.resize(1200, 800);
    page.setCurrentPage(kind);
    page.show();
    CloudHouseListWidget *list = page.list(kind);
    QVERIFY(list);
    QTRY_COMPARE(list->rows().size(), 2);
    // The collected list may order the items differently from the list they came from, so the row
    // is searched by id. It stays -1 if the item is not there, which the next check catches.
    int row = -1;
    for (int i = 0; i < list->rows().size(); ++i)
        row = list->rows().at(i).value("id").toInt() == gone ? i : row;
    QVERIFY(row >= 0);
    // Sends the table's own signal for a clicked row, so the detail opens the way it does for a
    // user, without the need to aim a mouse click.
    emit list->table()->clickRowIndex(row);
    // A QPointer turns null when the widget is deleted, so it does not dangle if closing the popup
    // takes the detail with it.
    QPointer<CloudCollectHouseDetailWidget> detail = list->lastDetail();
    QVERIFY(detail);
    QTRY_COMPARE(detail->record().value("id").toInt(), gone);
    QVERIFY(detail->record().value("collection").toBool());
    detail->collocteHouse();
    QTRY_COMPARE(server.requestsTo("app/collection").size(), 1);
    // The record in the detail changes its flag after the server's reply, so this is waited for.
    // The list behind it is checked after the popup is closed.
    QTRY_VERIFY(!detail->record().value("collection").toBool());
    auto *popup = list->findChild<CommonAddWidget *>();
    QVERIFY(popup);
    popup->closeWidget();
    // Closed, the detail leaves the collected list without the item it no
    // longer collects.
    QTRY_COMPARE_WITH_TIMEOUT(list->rows().size(), 1, 20000);
    QCOMPARE(list->rows().first().value("id").toInt(), kept);
}

void TestCloud::houseRecordKeepsDecimals_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("floors");
    QTest::addColumn<double>("wantPrice");
    QTest::addColumn<double>("wantArea");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("allFloors");
    // "98.5万" must stay 98.5 and "89.5m²" must stay 89.5. The floor text is split at the slash:
    // "5/18层" gives floor 5 of 18.
    QTest::newRow("sale") << "98.5万" << "89.5m²" << "5/18层" << 98.5 << 89.5 << 5 << 18;
    QTest::newRow("rent") << "3000元/月" << "120平方米" << "5" << 3000.0 << 120.0 << 5 << 0;
    // A price without a number gives 0, and so does an area range: the book holds one area for a
    // house, and neither 80 nor 100 is it. customerRecordOfARequest_data() has the other rule,
    // where both ends are kept.
    QTest::newRow("area range") << "面议" << "80-100平方米" << "" << 0.0 << 0.0 << 0 << 0;
}

void TestCloud::houseRecordKeepsDecimals()
{
    QFETCH(QString, price);
    QFETCH(QString, area);
    QFETCH(QString, floors);
    QFETCH(double, wantPrice);
    QFETCH(double, wantArea);
    QFETCH(int, floor);
    QFETCH(int, allFloors);
    const QVariantMap house = cloud::houseRecord({{"price", price}, {"builtuparea", area}, {"floors", floors},
                                                  {"village", ""}, {"name", "标题"}, {"contact", "王"},
                                                  {"tel", "139"}, {"imgs", QStringList{"a", "b"}}});
    QCOMPARE(house.value("price").toDouble(), wantPrice);
    QCOMPARE(house.value("builtuparea").toDouble(), wantArea);
    QCOMPARE(house.value("floors").toInt(), floor);
    QCOMPARE(house.value("allfloors").toInt(), allFloors);
    QCOMPARE(house.value("name").toString(), QString("标题"));
    // The input names no source, yet the record has one: whatever is taken over this way is marked
    // 网络.
    QCOMPARE(house.value("source").toString(), QString("网络"));
    QCOMPARE(house.value("photo").toString(), QString("a,b"));
    // The single name and phone become a JSON list with one contact, its form of address filled in
    // as 先生. The pictures above are joined with commas into one text.
    QCOMPARE(house.value("contacts").toString(), QString(R"([{"name":"王","level":"先生","phone":"139"}])"));
}

namespace {
QJsonObject rentDetail(qint64 id)
{
    // A full detail reply, also reused for sale listings and requests. A bookid of 0 means the
    // listing is not in the book yet. The name, source and remark hold markup and the address
    // holds &nbsp;, for the checks on outside text. The picture address points to the local
    // machine, so no test reaches out to the network, and the empty entry beside it covers a
    // picture without an address.
    return QJsonObject{{"id", id}, {"bookid", 0}, {"name", "<b>x</b> 出租"}, {"village", "江南小区"},
                       {"address", "江南路&nbsp;1号"}, {"district", "蜀山区"}, {"types", "普通住宅"},
                       {"housetype", "2室1厅1卫"}, {"floors", "5/18层"}, {"builtuparea", "89.5m²"},
                       {"price", "3000元/月"}, {"source", "<i>58</i>"}, {"contact", "王先生"},
                       {"tel", "13900000000"}, {"remark", "<b>急</b>&nbsp;租"}, {"collection", false},
                       {"imgs", QJsonArray{"http://127.0.0.1:1/a.jpg", ""}}, {"qrcode", ""},
                       {"dongno", "7"}, {"fangno", "702"}};
}
} // namespace

void TestCloud::rentListingTakenOverWithItsSource_data()
{
    QTest::addColumn<qint64>("id");
    QTest::newRow("an id") << qint64(41);
    // Read as an int it would be 0, and the listing would go out as no one's copy.
    QTest::newRow("an id past an int") << qint64(3000000000);
}

void TestCloud::rentListingTakenOverWithItsSource()
{
    QFETCH(qint64, id);
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    server.script("app/rentdetails", standin::Reply::envelope(200, rentDetail(id)));
    server.script("fd/hbInfoadd", standin::Reply::envelope(200, QJsonObject{{"houseid", 77}}));
    listingforms::installOpener();
    // A global that decides about the right to take a listing over. Each test that needs it sets
    // it, since takeOverNeedsTheEntryRight() leaves it false.
    isManager = true;
    CloudCollectHouseDetailWidget detail;
    detail.resize(862, 650);
    detail.show();
    QSignalSpy success(&detail, &CloudCollectHouseDetailWidget::editHouseSuccess);
    detail.setIdList(1, 0, idsOf({id}));
    // Compares through RecordId, not toInt(), so that the whole number is checked. The wait also
    // makes sure the record is there before houseEdit() uses it.
    QTRY_COMPARE(RecordId::of(detail.record().value("id")).value(), id);
    detail.houseEdit();
    auto *form = detail.findChild<AddRentHouseToBookWidget *>();
    QVERIFY(form);
    // The form gets bare numbers: "3000元/月" becomes 3000, "89.5m²" becomes 89.5, and "5/18层" is
    // spread over the two floor fields.
    QCOMPARE(form->findChild<QLineEdit *>("priceLineEdit")->text(), QString("3000"));
    QCOMPARE(form->findChild<QLineEdit *>("builtupareaLineEdit")->text(), QString("89.5"));
    QCOMPARE(form->findChild<QLineEdit *>("floorslineEdit")->text(), QString("5"));
    QCOMPARE(form->findChild<QLineEdit *>("allfloorslineEdit")->text(), QString("18"));
    // Sets the community by its text, as the chooser would leave it, so the form can be submitted
    // without opening that chooser.
    form->findChild<QPushButton *>("xiaoQuChooseButton")->setText("江南小区");
    form->findChild<QPushButton *>("submitButton")->click();
    QTRY_COMPARE(success.size(), 1);
    // This exact text is also what takeOverAsksWhetherToOpenTheBook_data() lists for a rent
    // listing. The two must change together, or the question about opening the book no longer
    // follows a real save.
    QCOMPARE(success.first().first().toString(), QString("出租房源编辑成功"));
    // value(0) gives an empty request if nothing was sent, so the field checks fail instead of the
    // test crashing.
    const standin::Request saved = server.requestsTo("fd/hbInfoadd").value(0);
    QCOMPARE(saved.field("sourcetype"), QString("4"));
    QCOMPARE(saved.field("sourceid"), QString::number(id));
    QCOMPARE(saved.field("price"), QString("3000"));
}

void TestCloud::customerRecordOfARequest_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("wantArea");
    QTest::addColumn<QString>("wantAreaTo");
    QTest::addColumn<QString>("wantPrice");
    QTest::addColumn<QString>("wantPriceTo");
    QTest::addColumn<QVariant>("floor");
    QTest::addColumn<QString>("wantFloor");
    QTest::newRow("rent") << "80-100平方米" << "3000元/月" << "80" << "100" << "3000" << "" << QVariant("6") << "6";
    // A range keeps both ends: "98.5-120万" gives 98.5 and 120. A single value such as "89.5m²"
    // fills the lower field and leaves the upper one empty. The floor is a number in this row and
    // a text in the one above.
    QTest::newRow("buy") << "89.5m²" << "98.5-120万" << "89.5" << "" << "98.5" << "120" << QVariant(12) << "12";
    // The server gives 0 for a request without a floor: no floor is wanted.
    QTest::newRow("no floor") << "89.5m²" << "98.5万" << "89.5" << "" << "98.5" << "" << QVariant(0) << "";
    QTest::newRow("floor text 0") << "89.5m²" << "98.5万" << "89.5" << "" << "98.5" << "" << QVariant("0") << "";
}

void TestCloud::customerRecordOfARequest()
{
    QFETCH(QString, area);
    QFETCH(QString, price);
    QFETCH(QString, wantArea);
    QFETCH(QString, wantAreaTo);
    QFETCH(QString, wantPrice);
    QFETCH(QString, wantPriceTo);
    QFETCH(QVariant, floor);
    QFETCH(QString, wantFloor);
    // floors is "6/18层" in every row, while the rows without a wanted floor expect an empty text.
    // So the wanted floor comes from floor alone and is not filled in from floors.
    const QVariantMap customer = CloudCollectCustomerDetailWidget::customerRecord(
        {{"builtuparea", area}, {"price", price}, {"floor", floor}, {"floors", "6/18层"}, {"contact", "李女士"},
         {"tel", "139"}, {"district", "蜀山区"}});
    const QVariantMap demand = customer.value("demand").toMap();
    QCOMPARE(demand.value("mianji").toString(), wantArea);
    QCOMPARE(demand.value("tmianji").toString(), wantAreaTo);
    QCOMPARE(demand.value("price").toString(), wantPrice);
    QCOMPARE(demand.value("tprice").toString(), wantPriceTo);
    QCOMPARE(demand.value("floor").toString(), wantFloor);
    QCOMPARE(demand.value("needarea").toString(), QString("蜀山区"));
    QCOMPARE(customer.value("name").toString(), QString("李女士"));
    QCOMPARE(customer.value("source").toString(), QString("网络"));
}

void TestCloud::takeOverNeedsTheEntryRight()
{
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    server.script("app/selldetails", standin::Reply::envelope(200, rentDetail(42)));
    listingforms::installOpener();
    const QString agent = fixture->agent().value("phone").toString();
    QVERIFY(fixture->signIn(agent));
    fixture->setUser(agent, false, {});
    // The user is made an ordinary agent at every place that could grant the right: the session at
    // the server, the stored user, and this global. Leaving one of them as it was could let the
    // form open.
    isManager = false;
    CloudCollectHouseDetailWidget detail;
    detail.show();
    detail.setIdList(2, 0, idsOf({42}));
    QTRY_COMPARE(detail.record().value("id").toInt(), 42);
    detail.houseEdit();
    // The refusal has to be told to the user. The two checks after it show that neither the popup
    // nor the form was created, not even hidden.
    QVERIFY(alerts.waitForBox());
    QVERIFY(!detail.findChild<CommonAddWidget *>());
    QVERIFY(!detail.findChild<AddRentHouseToBookWidget *>());
}

void TestCloud::requestTakenOverFillsTheCustomerForm_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("district");
    QTest::addColumn<qint64>("id");
    QTest::newRow("rent, a range") << 1 << "100-120平方米" << "添加出租客户" << "100" << "120" << "" << "蜀山区"
                                   << qint64(44);
    // The area field takes whole numbers, so 107.5 is cut to 107 rather than rounded, and the user
    // is told both values.
    QTest::newRow("buy, a decimal") << 2 << "107.5m²" << "添加出售客户" << "107" << ""
                                    << "“107.5”已填为“107”：只能填写整数，最多9位" << "蜀山区" << qint64(44);
    // A district of the company's own list that the city list lacks.
    QTest::newRow("rent, a company district") << 1 << "100平方米" << "添加出租客户" << "100" << "" << ""
                                              << "滨湖新区" << qint64(44);
    // The request is named whole as the customer's source, never as 0.
    QTest::newRow("buy, an id past an int") << 2 << "100平方米" << "添加出售客户" << "100" << "" << "" << "蜀山区"
                                            << qint64(3000000000);
}

// The customer book's own form opens under the request's title, its area
// as its whole-number fields take it, and the save is not refused for it.
void TestCloud::requestTakenOverFillsTheCustomerForm()
{
    QFETCH(int, kind);
    QFETCH(QString, area);
    ScriptedAlerts alerts;
    registerCustomerForms();
    // The destructor puts the openers back on every way out, including a failing check. It is
    // declared before the detail, so it runs after the detail and the form inside it are gone.
    struct Reset { ~Reset() { customerOpeners() = CustomerOpeners(); } } reset;
    QFETCH(QString, district);
    // The user works in Hefei, whose company districts include two the city list lacks.
    storeAreas({{"蜀山区", true}, {"政务区", true}, {"滨湖新区", true}}, 0);
    {
        UserMessage_DataSqlTable user;
        // The user's own identity is read first and written back unchanged. Only the city is put
        // beside it, so the save still goes out in the name of the signed-in user.
        const UserMessage_DataSqlTable::UserMessageData me = user.getUserMessage();
        const QJsonObject init{{"userinfo", QJsonObject{{"phone", me.userinfo.phone}, {"userid", me.userinfo.userid.value()},
                                                        {"storeid", me.userinfo.storeid.value()}, {"ismanager", me.userinfo.ismanager}}},
                               {"cityid", 340100}, {"cityname", "合肥"}};
        user.updateValue("init", QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
    }
    QFETCH(qint64, id);
    QJsonObject request = rentDetail(id);
    request.insert("builtuparea", area);
    request.insert("district", district);
    // The customer detail counts its kinds as 1 for rent requests and 2 for buy requests, unlike
    // the lists, where the same requests are 3 and 4.
    fixture->server().script(kind == 2 ? "app/wantbuydetails" : "app/wantrentdetails",
                             standin::Reply::envelope(200, request));
    isManager = true;
    CloudCollectCustomerDetailWidget detail;
    detail.show();
    detail.setIdList(kind, 0, idsOf({id}));
    QTRY_COMPARE(RecordId::of(detail.record().value("id")).value(), id);
    detail.houseEdit();
    auto *popup = detail.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    // QTEST compares with the named column of the current row, so the expected title needs no
    // QFETCH of its own.
    QTEST(popup->findChild<QLabel *>("titleLabel")->text(), "title");
    QCOMPARE(popup->size(), QSize(805, 640));
    auto *form = popup->findChild<SaleCustomer_AddWidget *>();
    QVERIFY(form);
    QTEST(form->mianji_before_lineEdit->text(), "from");
    QTEST(form->mianji_after_lineEdit->text(), "to");
    // The district choice is filled some time after the form appears, so it is waited for before
    // its first entry is read.
    QTRY_VERIFY(!form->quYuWidget->getItemList().isEmpty());
    QCOMPARE(form->quYuWidget->getItemList().first().value("title").toString(), district);
    QFETCH(QString, said);
    // Only the row with a decimal area expects a message. The others do not look for one.
    if (!said.isEmpty())
        QTRY_COMPARE(shownRefusal(), said);
    QSignalSpy saved(&detail, &CloudCollectCustomerDetailWidget::editHouseCustomerSuccess);
    form->submitButton->click();
    QTRY_COMPARE(saved.count(), 1);
    QStringList sources;
    // Goes through every request regardless of its path. The comparison below then also shows that
    // exactly one request names a source, so the customer is not saved twice.
    for (const standin::Request &sent : fixture->server().requests()) {
        if (sent.hasField(QStringLiteral("sourceid")))
            sources << sent.field(QStringLiteral("sourceid"));
    }
    QCOMPARE(sources, QStringList{QString::number(id)});
}

void TestCloud::listingAlreadyInTheBookOpensThatListing_data()
{
    QTest::addColumn<qint64>("bookId");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("a book listing") << qint64(12) << QStringList{"12"};
    // Not taken over a second time either: the listing itself opens.
    QTest::newRow("a book listing past an int") << qint64(3000000000) << QStringList{"3000000000"};
}

void TestCloud::listingAlreadyInTheBookOpensThatListing()
{
    QFETCH(qint64, bookId);
    ScriptedAlerts alerts;
    QJsonObject taken = rentDetail(43);
    taken.insert("bookid", bookId);
    fixture->server().script("app/rentdetails", standin::Reply::envelope(200, taken));
    listingforms::installOpener();
    QStringList opened;
    // Replaces the widget that would show the book's listing by an empty one and notes the id it
    // was asked for. The lambda holds opened by reference, so it is taken out again below before
    // opened goes out of scope. The returned widget belongs to its parent.
    setHouseDetailFactory([&opened](QWidget *parent, const RecordIds &ids, int index, int, int) {
        opened << ids.value(index).toString();
        return new QWidget(parent);
    });
    isManager = true;
    CloudCollectHouseDetailWidget detail;
    detail.show();
    detail.setIdList(1, 0, idsOf({43}));
    QTRY_COMPARE(detail.record().value("id").toInt(), 43);
    // A bookid other than 0 is what turns the button's text into 已添加. The id of the cloud item
    // itself, 43, plays no part in what is opened below.
    QCOMPARE(detail.findChild<QPushButton *>("editPushButton")->text(), QString("已添加"));
    // Called directly because the button is disabled for a listing already in the book, as the
    // next test checks. Even so, the call must lead to the listing and not to a second entry form.
    detail.houseEdit();
    setHouseDetailFactory(nullptr);
    QTEST(opened, "opened");
    QVERIFY(!detail.findChild<AddRentHouseToBookWidget *>());
}

void TestCloud::detailShowsOutsideTextLiterallyAndPagesWithinTheList()
{
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    QJsonObject first = rentDetail(41);
    first.insert("bookid", 12);
    server.script("app/rentdetails", standin::Reply::envelope(200, first));
    CloudCollectHouseDetailWidget detail;
    detail.resize(862, 650);
    detail.show();
    QSignalSpy rows(&detail, &CloudCollectHouseDetailWidget::rowChange);
    // Two ids, starting at index 0: the first row has no predecessor but does have a next one, and
    // both steps are tried below.
    detail.setIdList(1, 0, idsOf({41, 43}));
    QTRY_COMPARE(detail.record().value("id").toInt(), 41);
    QCOMPARE(detail.findChild<QLabel *>("nameLabel")->text(), QString("<b>x</b> 出租"));
    QCOMPARE(detail.findChild<QLabel *>("nameLabel")->textFormat(), Qt::PlainText);
    // The &nbsp; in the address is removed, so "江南路&nbsp;1号" reads 江南路1号, and the community name
    // follows after a space.
    QCOMPARE(detail.findChild<QLabel *>("adressLabel")->text(), QString("地址：江南路1号 江南小区"));
    // This label is rich text because of its own formatting, so the source has to be escaped
    // before it goes in. The name label above is plain text and can take the title as it is.
    QVERIFY(detail.findChild<QLabel *>("contentLabel_3")->text().contains("&lt;i&gt;58&lt;/i&gt;"));
    QCOMPARE(detail.findChild<QLabel *>("contentLabel_3")->textFormat(), Qt::RichText);
    QCOMPARE(detail.findChild<QPushButton *>("editPushButton")->text(), QString("已添加"));
    QVERIFY(!detail.findChild<QPushButton *>("editPushButton")->isEnabled());
    QVERIFY(detail.findChild<QPushButton *>("pushButton_qrcode")->isHidden());
    detail.lastPage();
    QVERIFY(alerts.waitForBox());
    // One signal from the first record, and none from the step that was refused at the start of
    // the list.
    QCOMPARE(rows.size(), 1);
    // A wrong-shaped reply keeps the drawn record, and its row for the list
    // and the next step.
    server.script("app/rentdetails", standin::Reply::envelope(200, QJsonArray{1, 2}));
    detail.nextPage();
    // Waits for the second box, index 1, since the first one came from lastPage(). After it the
    // record, the row and the count of signals must all be as before the failed step.
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(detail.record().value("id").toInt(), 41);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(detail.currentRow(), 0);
    // The map page's name stays whole.
    {
        // The map opens in a window of its own, closed as the user closes it.
        WindowCloser closer;
        closer.alsoClose<MyWebWidget>();
        detail.houseMapShow();
        QTRY_COMPARE(closer.count("MyWebWidget"), 1);
    }
    // The name is put together from district, address and community. Reading it back fully decoded
    // shows that no part was lost in the address of the map page.
    const QUrlQuery query(QUrl(detail.mapUrl()));
    QCOMPARE(query.queryItemValue("name", QUrl::FullyDecoded), QString("蜀山区江南路1号江南小区"));
}

void TestCloud::takeOverAsksWhetherToOpenTheBook_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("app");
    QTest::addColumn<int>("index");
    QTest::newRow("sale listing") << "出售房源编辑成功" << "房源已成功添加到房源本，是否查看？" << 9 << 1;
    QTest::newRow("rent listing") << "出租房源编辑成功" << "房源已成功添加到房源本，是否查看？" << 9 << 2;
    QTest::newRow("buyer") << "编辑出售客户成功" << "客户已成功添加到客户本，是否查看？" << 17 << 1;
    QTest::newRow("tenant") << "编辑出租客户成功" << "客户已成功添加到客户本，是否查看？" << 17 << 2;
    // The text here is the tail of the two listing texts above. No question follows, so the match
    // is on the whole text and not on a part of it.
    QTest::newRow("other text") << "房源编辑成功" << QString() << 0 << 0;
}

void TestCloud::takeOverAsksWhetherToOpenTheBook()
{
    QFETCH(QString, text);
    QFETCH(QString, question);
    QFETCH(int, app);
    QFETCH(int, index);
    RecordingHost host;
    setAppHost(&host);
    // Declared after the host and before the page: on the way out the page goes first, then the
    // pointer to the host is cleared, then the host itself is destroyed.
    struct Reset { ~Reset() { setAppHost(nullptr); } } reset;
    CloudCollectStackWidget page;
    page.resize(1200, 800);
    page.show();
    QTRY_VERIFY(page.list(2));
    CloudHouseListWidget *list = page.list(2);
    // The first turn accepts and the second declines. The host records one call in the first turn,
    // and the count must still be 1 after the second, which shows that declining opens nothing.
    for (const bool look : {true, false}) {
        ScriptedAlerts alerts;
        list->editHouseSuccess(text);
        if (question.isEmpty()) {
            // The question, when there is one, comes up at once: nothing
            // that the reload sets off brings one later either.
            QVERIFY(testwaits::settle());
            QVERIFY(alerts.shown.isEmpty());
            return;
        }
        AlertWidget *box = alerts.waitForBox();
        QVERIFY(box);
        QCOMPARE(box->findChild<QLabel *>("contentLabel")->text(), question);
        QCOMPARE(box->findChild<QPushButton *>("sureBtn")->text(), QString("查看"));
        QCOMPARE(box->findChild<QPushButton *>("cancleBtn")->text(), QString("我知道了"));
        box->findChild<QPushButton *>(look ? "sureBtn" : "cancleBtn")->click();
        // "查看" opens the book on the kind's tab; "我知道了" only closes.
        QCOMPARE(host.opened.size(), 1);
        QCOMPARE(host.opened.first(), (QList<int>{app, index, 0}));
        QTRY_VERIFY(!box || !box->isVisible());
    }
}

void TestCloud::lateRepliesNeverReplaceNewerOnes()
{
    auto &server = fixture->server();
    // A list: the slow reply of the earlier load lands after the newer one.
    server.scriptOnce("app/sellposts",
                      standin::Reply::envelope(200, listReply({{1, "早先的"}})).withDelay(800));
    // Replies scripted once are used up in order, so the first load gets the slow one and the
    // second load this one. The two differ in their number of rows, which tells them apart later.
    server.scriptOnce("app/sellposts", standin::Reply::envelope(200, listReply({{2, "后来的"}, {3, "后来的二"}})));
    CloudHouseListWidget list;
    list.setListType(2, 0);
    list.resize(1000, 700);
    list.show();
    // The first request must have reached the server before the second is sent, or the slow reply
    // could go to the wrong load.
    QTRY_COMPARE(server.requestsTo("app/sellposts").size(), 1);
    list.refreshList();
    QTRY_COMPARE(server.answerCount("app/sellposts"), 2);
    // Sent is not read: the list has handled both answers once all is quiet.
    QVERIFY(testwaits::settle(&server));
    // Two rows mean the newer reply stands. Had the late one been drawn over it, there would be
    // one row with id 1.
    QCOMPARE(list.rows().size(), 2);
    QCOMPARE(list.rows().at(0).value("id").toInt(), 2);

    // A detail: the slow reply of the row left behind is not drawn.
    QJsonObject first = rentDetail(41);
    first.insert("name", "第一条");
    QJsonObject second = rentDetail(43);
    second.insert("name", "第二条");
    server.scriptOnce("app/rentdetails", standin::Reply::envelope(200, first).withDelay(800));
    server.scriptOnce("app/rentdetails", standin::Reply::envelope(200, second));
    CloudCollectHouseDetailWidget detail;
    detail.resize(862, 650);
    detail.show();
    detail.setIdList(1, 0, idsOf({41, 43}));
    QTRY_COMPARE(server.requestsTo("app/rentdetails").size(), 1);
    // Moves on while the reply for row 0 is still held back, so that reply arrives when the detail
    // already stands on row 1.
    detail.nextPage();
    QTRY_COMPARE(server.answerCount("app/rentdetails"), 2);
    QVERIFY(testwaits::settle(&server));

    // The record, the label and the row are checked together: a late reply must not change one of
    // them and leave the others.
    QCOMPARE(detail.record().value("id").toInt(), 43);
    QCOMPARE(detail.findChild<QLabel *>("nameLabel")->text(), QString("第二条"));
    QCOMPARE(detail.currentRow(), 1);
}

void TestCloud::noticeKeywordsAreMarkedEscapedWithoutEmptyWords()
{
    auto &server = fixture->server();
    // Splitting this text at its commas gives five parts, three of them empty. The two that remain
    // are 江南 and <b>; an empty word would match at every position of a title.
    server.script("app/messagepromptposts",
                  standin::Reply::envelope(200, QJsonObject{{"keyword", ",江南,,<b>,"}}));
    server.script("app/sellposts", standin::Reply::envelope(200, listReply({{5, "<b>x</b> 江南 三室 & 车位"}})));
    CloudHouseListWidget list;
    list.setListType(2, 3);
    list.resize(1000, 700);
    list.show();
    QTRY_COMPARE(list.highlightWords(), QStringList({"江南", "<b>"}));
    QTRY_COMPARE(list.rows().size(), 1);
    auto *cell = qobject_cast<HouseTableItemWidget *>(list.table()->cellWidget(0, 1));
    QVERIFY(cell);
    // The keywords and the rows come with separate replies in no fixed order, so the marking is
    // waited for even when the row is already there.
    QTRY_VERIFY(cell->findChild<QLabel *>("label")->text().contains("color:red"));
    const QString shown = cell->findChild<QLabel *>("label")->text();
    // The title's markup is text: escaped, and marked where it is a word.
    QVERIFY2(shown.contains("<span style=\"color:red;\">&lt;b&gt;</span>"), qPrintable(shown));
    QVERIFY2(shown.contains("<span style=\"color:red;\">江南</span>"), qPrintable(shown));
    QVERIFY2(!shown.contains("<b>"), qPrintable(shown));
    // Spaces and the rest stay unmarked: no empty word matched everywhere.
    QVERIFY2(shown.contains(" 三室 &amp; 车位"), qPrintable(shown));
    // One mark for each word: <b> and 江南 occur once each in the title. The closing </b> is a
    // different text and stays unmarked.
    QCOMPARE(shown.count("color:red"), 2);
}

void TestCloud::noticeListTakesItsSavedKeywordsAtOnce()
{
    ScriptedAlerts alerts;
    auto &server = fixture->server();
    server.script("app/messagepromptposts", standin::Reply::envelope(200, QJsonObject{{"keyword", "江南"}}));
    CloudCollectNoticeWidget page;
    page.resize(1200, 800);
    page.setCurrentPage(2);
    page.show();
    CloudHouseListWidget *list = page.list(2);
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->highlightWords(), QStringList({"江南"}), 20000);
    // The settings saved name another word: the list marks it and loads the
    // items it now brings without waiting for a refresh.
    server.script("app/messagepromptposts", standin::Reply::envelope(200, QJsonObject{{"keyword", "学区"}}));
    page.findChild<QPushButton *>("setPushButton")->click();
    auto *form = page.findChild<HouseNoticeSetWidget *>();
    QVERIFY(form);
    // The list of kind 2 keeps its reminder under type 3, the server's numbering, so the form must
    // open on that type.
    QCOMPARE(form->noticeTypeValue(), 3);
    form->submitData();
    QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("app/messagepromptadd").size(), 1, 20000);
    // The new word replaces the old one; a list that held both would fail the comparison.
    QTRY_COMPARE_WITH_TIMEOUT(list->highlightWords(), QStringList({"学区"}), 20000);
}

namespace {

// The named buttons as they stand from left to right.
QStringList leftToRight(const QList<QPushButton *> &buttons, bool byText)
{
    // Sorts a copy by the x position in the window, since buttons in different holders have
    // positions that cannot be compared directly. The widget must be shown and laid out first, and
    // no pointer in the list may be null, which the caller checks beforehand.
    QList<QPushButton *> sorted = buttons;
    std::sort(sorted.begin(), sorted.end(), [](QPushButton *a, QPushButton *b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    QStringList out;
    for (QPushButton *button : sorted)
        out << (byText ? button->text() : button->objectName());
    return out;
}

} // namespace

void TestCloud::pagesStandTheirButtonsInOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QStringList>("icons");
    QTest::newRow("cloud page") << 0 << QString() << QStringList{"云出售", "云出租", "云求购", "云求租"}
                                << QStringList{"refreshPushButton", "houseHistoryPushButton", "houseCollectPushButton",
                                               "houseAlertPushButton"};
    QTest::newRow("collected") << 1 << "收藏" << QStringList{"云租房", "云售房", "云求租", "云求售"}
                               << QStringList{"refreshPushButton"};
    QTest::newRow("history") << 2 << "历史记录" << QStringList{"云租房", "云售房", "云求租", "云求售"}
                             << QStringList{"refreshPushButton", "clearHistoryPushButton"};
    QTest::newRow("notices") << 3 << "提醒" << QStringList{"云出租", "云出售", "云求租", "云求售"}
                             << QStringList{"setPushButton", "refreshPushButton"};
}

void TestCloud::pagesStandTheirButtonsInOrder()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(QStringList, tabs);
    QFETCH(QStringList, icons);
    std::unique_ptr<QWidget> widget;
    switch (page) {
    case 0: widget = std::make_unique<CloudCollectStackWidget>(); break;
    case 1: widget = std::make_unique<CloudCollectCollectWidget>(); break;
    case 2: widget = std::make_unique<CloudCollectHistoryWidget>(); break;
    default: widget = std::make_unique<CloudCollectNoticeWidget>(); break;
    }
    widget->resize(1200, 800);
    widget->show();
    // The positions of the buttons are final only after the window is laid out, so the order is
    // not read before this.
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    auto *nav = widget->findChild<QWidget *>("navWidget");
    QVERIFY(nav);
    if (!title.isEmpty())
        QCOMPARE(widget->findChild<QLabel *>("label")->text(), title);
    QList<QPushButton *> tabButtons;
    for (const char *name : {"pushButton_1", "pushButton_2", "pushButton_3", "pushButton_4"})
        tabButtons << nav->findChild<QPushButton *>(name);
    // findChild() gives null for a missing button. It has to be caught here, before leftToRight()
    // follows the pointers.
    QVERIFY(!tabButtons.contains(nullptr));
    QCOMPARE(leftToRight(tabButtons, true), tabs);
    // The picture buttons are all the holder at the right has: none hidden
    // away for another page.
    auto *holder = nav->findChild<QWidget *>(page == 0 ? "widget_5" : "widget_4");
    QVERIFY(holder);
    // findChildren() also returns hidden buttons, so a button of another page that is merely
    // hidden would make this list too long. The loop below then checks that those found are really
    // visible.
    QCOMPARE(leftToRight(holder->findChildren<QPushButton *>(), false), icons);
    for (QPushButton *button : holder->findChildren<QPushButton *>())
        QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
}

void TestCloud::detailFormsOfListingAndRequest_data()
{
    QTest::addColumn<bool>("requests");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("photos");
    QTest::newRow("listing") << false << "CloudCollectHouseDetailWidget" << true;
    QTest::newRow("request") << true << "CloudCollectCustomerDetailWidget" << false;
}

void TestCloud::detailFormsOfListingAndRequest()
{
    QFETCH(bool, requests);
    QFETCH(QString, form);
    QFETCH(bool, photos);
    // Both forms are held through the listing detail's type, because the request detail derives
    // from it. The checks below that do not depend on requests thus state what the two have in
    // common.
    std::unique_ptr<CloudCollectHouseDetailWidget> detail(requests ? new CloudCollectCustomerDetailWidget
                                                                   : new CloudCollectHouseDetailWidget);
    QCOMPARE(detail->objectName(), form);
    // The photo areas must be absent from the request form, not just hidden: findChild() would
    // still find a hidden one.
    QCOMPARE(detail->findChild<QWidget *>("photoShowWidget") != nullptr, photos);
    QCOMPARE(detail->findChild<QWidget *>("rightWidget") != nullptr, photos);
    // Until a record fills them the grid shows its captions, each naming
    // what it will show; row 1 stays empty.
    const QList<QPair<const char *, QString>> captions{{"contentLabel_2", "编号："}, {"contentLabel_7", "楼层："},
                                                         {"contentLabel_10", "价格："}, {"contentLabel_12", "操作人："}};
    for (const auto &caption : captions) {
        auto *label = detail->findChild<OmitLabel *>(caption.first);
        QVERIFY2(label, caption.first);
        QCOMPARE(label->fullText(), caption.second);
    }
    auto *grid = detail->findChild<QGridLayout *>("gridLayout");
    QVERIFY(grid);
    for (int column = 0; column < 2; ++column)
        QVERIFY(!grid->itemAtPosition(1, column));
    QVERIFY(grid->itemAtPosition(2, 0)->widget() == detail->findChild<QLabel *>("contentLabel_3"));
    // The request's floor is the one grid text that cannot be selected.
    const bool floorSelectable =
        detail->findChild<QLabel *>("contentLabel_7")->textInteractionFlags() & Qt::TextSelectableByMouse;
    QCOMPARE(floorSelectable, !requests);
    QVERIFY(detail->findChild<QLabel *>("contentLabel_8")->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(detail->findChild<QPushButton *>("pushButton_qrcode")->isHidden());
}

void TestCloud::listTakesTheHeightAboveItsPager()
{
    CloudHouseListWidget list;
    list.setListType(2, 0);
    list.resize(1000, 900);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(!list.rows().isEmpty());
    // The search bar keeps its height, the pager sits at the bottom margin
    // and the table has everything between them.
    QCOMPARE(list.findChild<QWidget *>("widget")->height(), 85);
    const QRect pager = list.pager()->geometry();
    // The list is 900 px high with a margin of 10 px. As QRect::bottom() is the last pixel inside,
    // a pager right at the margin ends at 889, and the limit of 888 leaves a little room for
    // rounding.
    QVERIFY2(pager.bottom() >= list.height() - 10 - 2, qPrintable(QString::number(pager.bottom())));
    QVERIFY(pager.height() >= 40 && pager.height() <= 60);
    // The same reckoning for the gap of 10 px between the table and the pager. A table that kept
    // its own height would end well above this line.
    QVERIFY(list.table()->geometry().bottom() >= pager.top() - 10 - 2);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included because
// the class with Q_OBJECT lives in this .cpp file. The function defined below still belongs to the
// run, since it is declared in the class.
QTEST_MAIN(TestCloud)
#include "tst_cloud.moc"

void TestCloud::trayPromptsOnlyTheKindsWithReminders()
{
    // Saves a reminder for one type with at most a keyword. All other conditions go out empty, so
    // an empty keyword makes a reminder without any condition.
    auto remind = [](int type, const QString &keyword) {
        return sessionCall(api::app_messagepromptadd, FormBody()
                                                          .add("type", type).add("district", "").add("keyword", keyword)
                                                          .add("mianjione", "").add("mianjitwo", "")
                                                          .add("priceone", "").add("pricetwo", "")
                                                          .add("floorone", "").add("floortwo", ""))
            .success;
    };
    // Buy requests (5) keep a condition; the other kinds are saved empty.
    QVERIFY(remind(5, "学区"));
    // These three are saved as well, not just left out: a reminder that exists but has no
    // condition must not prompt for every new item.
    for (const int type : {3, 4, 6})
        QVERIFY(remind(type, ""));
    auto promptTypes = [] {
        QList<int> types;
        for (const QJsonValue &prompt : sessionCall(api::app_newhousepromptposts).data.toArray()) {
            const int type = prompt.toObject().value("type").toInt();
            // The reply may also hold prompts of other types, which are none of this test's
            // concern. Just the four cloud types, 3 to 6, are collected.
            if (type >= 3 && type <= 6)
                types << type;
        }
        // Sorting makes the comparison independent of the order in the reply, while a type that
        // appears twice still shows as two entries.
        std::sort(types.begin(), types.end());
        return types;
    };
    QCOMPARE(promptTypes(), QList<int>{5});
    // While it is unread the poll adds no second one.
    QCOMPARE(promptTypes(), QList<int>{5});
}
