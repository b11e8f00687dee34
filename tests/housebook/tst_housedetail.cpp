#include "TestSupport.h"
#include "TestIds.h"
#include "../widgets/ScriptedAlerts.h"
#include "../widgets/NoDesktopProgram.h"
#include "HouseBookFixture.h"
#include "KeyboardKit.h"
#include "StopMarks.h"

#include "housebook/HouseBookApp.h"
#include "housebook/detail/HouseBookDescribeEvaluateWidget.h"
#include "housebook/detail/HouseDetailDescribeEditWidget.h"
#include "widgets/media/HouseDescribePhotoViews.h"
#include "housebook/detail/HouseDetailSecondPageWidget.h"
#include "widgets/media/HouseBookPhotoItemView.h"
#include "housebook/detail/HouseDetailDescribesWidget.h"
#include "housebook/detail/EstateMapWindow.h"
#include "housebook/detail/HouseDetailThirdPageWidget.h"
#include "widgets/media/HouseMessageCommunityPhotoItemView.h"
#include "housebook/detail/HouseDetailFirstPageWidget.h"
#include "housebook/detail/MySaleHouseDetailWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/LocalSocketServerObject.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "apphost/EstateOpeners.h"
#include "apphost/NoticeDetails.h"
#include "apphost/PortalOpeners.h"
#include "widgets/listing/DayWorkFollowItemView.h"
#include "widgets/media/FileExport.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/lists/XieZuoItemView.h"
#include "widgets/popups/CommonAddWidget.h"

#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include <QWebFrame>
#include <QWebPage>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

using standin::Reply;
using standin::StandinServer;
using namespace HouseBookFixture;

namespace {

// Builds the stored rights text from item id to range. A negative range leaves the key out: {30,
// -1} becomes id 30, selected, with no range, while {84, 1} also carries range 1. An empty map
// gives the group with no items, which is a user holding none of them.
QString rightsJson(const QMap<int, int> &items)
{
    QJsonArray content;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QJsonObject item{{"id", it.key()}, {"selected", true}};
        if (it.value() >= 0)
            item.insert("range", it.value());
        content.append(item);
    }
    return json(QJsonArray{QJsonObject{{"id", 2}, {"title", "房源"}, {"content", content}}});
}

// A null box or one without the label gives an empty text, so a box that did not come fails the
// caller's comparison instead of crashing the test.
QString boxText(AlertWidget *box)
{
    auto *label = box ? box->findChild<QLabel *>("contentLabel") : nullptr;
    return label ? label->text() : QString();
}

// One category of type 3. Ids count from 1 but titles and file names from 0: a count of 2 gives
// ids 1 and 2, titled 图0 and 图1, at p/0.png and p/1.png. Cases that name p/0.png therefore mean
// the first photo.
QJsonObject photoReply(int count, const QString &root)
{
    QJsonArray content;
    for (int i = 0; i < count; ++i)
        content.append(QJsonObject{{"id", i + 1}, {"title", QStringLiteral("图%1").arg(i)},
                                   {"photo", root + QStringLiteral("p/%1.png").arg(i)}, {"video", ""}});
    return QJsonObject{{"sh", true}, {"data", QJsonArray{QJsonObject{{"type", 3}, {"count", count}, {"content", content}}}}};
}

// A stored listing with a title, as the description editor needs one.
HouseMessage_DataSqlTable::HouseMessageData titled(int id)
{
    // The id has to be one that init stored. The title is set on this copy alone; the row in the
    // database keeps what it had.
    HouseMessage_DataSqlTable::HouseMessageData house = HouseMessage_DataSqlTable().getHouse(RecordId::stored(id), false);
    house.title = QStringLiteral("南北通透 & 满五");
    return house;
}

} // namespace

// The listing detail window and its pages against a scripted server: paging
// edges, the view count, the follow-up guard, channel boxes after failures,
// the description editor's limits, exports into a folder that has files
// already, and outside texts kept as data.
// Takes the addresses handed to the system, so none opens.
class UrlRecorder : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls the handler by its name through the meta-object, so this has to stay
    // a slot called open that takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

// A slot whose name ends in _data supplies the rows of the slot without that ending, and init and
// cleanup run around each row, so no row sees the members of another.
class TestHouseDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagingStopsAtTheEnds();
    void indexOutsideTheListChangesNothing();
    void viewCountAndHistory();
    void missingListingCountsNothing();
    void listingNamedByAReplyOpensAsItself();
    void stepToMissingListingKeepsTheShownOne();
    void mustFollowGuard_data();
    void mustFollowGuard();
    // Shares the rows of the close button's case, so Escape is held to the same verdicts as
    // closeThisWidget.
    void escapeGoesThroughTheGuard_data() { mustFollowGuard_data(); }
    void escapeGoesThroughTheGuard();
    void detailPopupPassesTheKeyboardCheck();
    void channelBoxesFollowTheServer_data();
    void channelBoxesFollowTheServer();
    void pushForAListingLeftIsStillTold();
    void channelPushWaitsForTheChannels();
    void describedListingsEvaluationsAreItsOwn_data();
    void describedListingsEvaluationsAreItsOwn();
    void editorSavesThirtyNotThirtyOne();
    void editorRefusesAPhotoTitleHoldingTheSeparator();
    void descriptionFormsKeepTheirPlaces_data();
    void descriptionFormsKeepTheirPlaces();
    void editorRefusesWhileCompressing();
    void editorKeepsExactlyOneCover();
    void failedUploadSavesNothing();
    void failedPhotoListRefusesSave();
    void photoListNotLoadedIsSaidAndSavesNothing_data();
    void photoListNotLoadedIsSaidAndSavesNothing();
    void exportKeepsEveryFileInside();
    void estateMapCentresOnTheListingsEstate();
    void mapGetsTheTreeAsJson();
    void estateNameIsEscaped();
    void mergedEstateSyncsTheListings();
    void mergeOfAnEstatePastAnIntIsItself();
    void estateActionsStayWithTheirEstate_data();
    void estateActionsStayWithTheirEstate();
    void estateEditOpensTheEstateForm();
    void panoramaOpensOnlyWebAddresses_data();
    void panoramaOpensOnlyWebAddresses();
    void panoramaWithoutABrowserSaysSo_data();
    void panoramaWithoutABrowserSaysSo();
    void photoPageGroupsAndCounts();
    void photoPagePassesTheKeyboardCheck();
    void photoCategoryOfManyPhotosIsCutWithANotice();
    void photoKindChipsDrawNoMark();
    void photoEditRights_data();
    void photoEditRights();
    void surveyStandardOnlyForTheSurveyor_data();
    void surveyStandardOnlyForTheSurveyor();
    void evaluationRights_data();
    void evaluationRights();
    void evaluationsOfManyAreCutWithANotice();
    void houseBookInstallsTheOpeners();
    void portalSuccessTicksTheBox();

private:
    void signInAs(bool manager, const QMap<int, int> &rights);
    // Callers append paths without a leading slash, as in root() + "p/0.png".
    QString root() const { return m_server->rootUrl(); }

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestHouseDetail::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// The order matters: the temporary root comes before the databases are opened, and the server has
// to be started before its address can be given to initApiPaths.
void TestHouseDetail::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    m_server->script(QStringLiteral("app/synchousebook"), Reply::raw(200, emptySync(), "application/json"));
    // Calls that most cases do not care about get a plain success, so they raise no failure box
    // that would shift the numbering of the boxes a case waits for.
    for (const char *path : {"app/addviews", "app/housepjposts", "app/modifyrecord"})
        m_server->script(QLatin1String(path), Reply::envelope(200, QJsonArray()));
    // No channel pushed yet.
    m_server->script(QStringLiteral("app/gethousebooktongbu"), Reply::envelope(200, QJsonObject()));
    // Two photos are the default. editorRefusesWhileCompressing counts on it when it expects three
    // after adding one file.
    m_server->script(QStringLiteral("fd/photonavigation"), Reply::envelope(200, photoReply(2, root())));
    // Short, so that a request left unanswered fails soon. A case that delays an answer by 1500 ms
    // has to raise this first, or the transfer could end before the answer comes.
    requestTransferTimeoutMs = 1500;
    QVERIFY(openHouseDatabases());
    for (int id = 1; id <= 6; ++id)
        QVERIFY(insertListing(mixedOwnerListing(id)));
    // A manager with no listed rights. Cases about rights sign in again before they build their
    // page.
    signInAs(true, {});
}

// The server goes first, then the two databases are closed, and the temporary root that holds the
// files goes last. The transfer limit and houseSyncRunning are globals, reset here so that a case
// which ended early does not hand its values to the next.
void TestHouseDetail::cleanup()
{
    m_server.reset();
    requestTransferTimeoutMs = 30000;
    houseSyncRunning = false;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// Writes the user and the rights anew, so a second call replaces the sign-in made by init. The
// user belongs to store 1 and has the phone kMe, against which the listings' owners are compared.
// A QVERIFY that fails in here leaves only this helper; the failure is recorded and the caller
// goes on.
void TestHouseDetail::signInAs(bool manager, const QMap<int, int> &rights)
{
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", kMe}, {"name", "我"}};
    QVERIFY(user.updateValue("init", json(QJsonObject{{"companyid", 7}, {"userinfo", info}})));
    QVERIFY(user.updateValue("userauth", rightsJson(rights)));
}

void TestHouseDetail::pagingStopsAtTheEnds()
{
    ScriptedAlerts alerts;
    MySaleHouseDetailWidget window(nullptr, 4, 1);
    QSignalSpy pages(&window, &MySaleHouseDetailWidget::pageChange);
    // Index 2 of 6, 5, 4 is listing 4, the end of the list, so the very next step forward has to
    // be refused.
    window.setHouseList(2, idsOf({6, 5, 4}), false);
    QCOMPARE(window.currentHouseId(), idOf(4));
    window.loadNextPage();
    QCOMPARE(boxText(alerts.waitForBox(0)), QStringLiteral("当前页已经是最后一条"));
    QCOMPARE(window.currentHouseId(), idOf(4));   // no wrap to the first
    window.loadLastPage();
    window.loadLastPage();
    // Two steps back from 4 pass 5 and arrive at 6, the first.
    QCOMPARE(window.currentHouseId(), idOf(6));
    window.loadLastPage();
    QCOMPARE(boxText(alerts.waitForBox(1)), QStringLiteral("当前页已经是第一条了"));
    // One signal for opening 4, one for 5 and one for 6. The two refused steps at the ends emit
    // nothing.
    QCOMPARE(pages.size(), 3);
    // The description page has moved along with the window and does not still hold the listing it
    // began with.
    QCOMPARE(window.describesWidget()->house().id.value(), 6);
}

void TestHouseDetail::indexOutsideTheListChangesNothing()
{
    MySaleHouseDetailWidget window;
    window.setHouseList(0, idsOf({6, 5}), false);
    // The spy starts after the valid call, so the expected count is 0 and not 1.
    QSignalSpy pages(&window, &MySaleHouseDetailWidget::pageChange);
    // With two listings the valid indexes are 0 and 1; 2 lies just past the end and -1 just before
    // the start.
    window.setHouseList(2, idsOf({6, 5}), false);
    window.setHouseList(-1, idsOf({6, 5}), false);
    QCOMPARE(pages.size(), 0);
    QCOMPARE(window.currentHouseId(), idOf(6));
}

void TestHouseDetail::viewCountAndHistory()
{
    { HouseBookSet_SqlTable set; }
    // The history starts with 5 in it, a listing this case views again, so that the treatment of a
    // repeat shows.
    QVERIFY(HouseBookSet_SqlTable::updateValue("readhistory", "2,5"));
    MySaleHouseDetailWidget window;
    window.setHouseList(0, idsOf({6, 5, 1}), false);
    window.loadNextPage();
    window.loadNextPage();
    // Opening the list counts listing 6, and the two steps count 5 and 1, which makes three
    // requests.
    QTRY_COMPARE(m_server->requestsTo("app/addviews").size(), 3);
    QStringList counted;
    for (const standin::Request &request : m_server->requestsTo("app/addviews"))
        counted << request.field("id") + ":" + request.field("type");
    // The requests may arrive in any order, so they are sorted before the comparison.
    counted.sort();
    QCOMPARE(counted, QStringList({"1:2", "5:1", "6:1"}));   // listing 1 is for rent
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    // Viewed in the order 6, 5, 1 on top of "2,5": 6 is appended, 5 is there already and keeps its
    // place, 1 is appended.
    QCOMPARE(set.getReadHistory(cache), QStringLiteral("2,5,6,1"));
}

// A listing a reply names (a report's, a notice's) opens as itself, also
// past an int, and its view is counted for it.
void TestHouseDetail::listingNamedByAReplyOpensAsItself()
{
    ScriptedAlerts alerts;
    QVariantMap row = mixedOwnerListing(6);
    // Above 2147483647, the largest 32-bit int, so an id cut to an int anywhere on the way would
    // name another listing.
    row.insert("id", qint64(3000000000));
    QVERIFY(insertListing(row));
    MySaleHouseDetailWidget window;
    window.setHouseId(idOf(3000000000));
    QCOMPARE(window.currentHouseId(), idOf(3000000000));
    QTRY_COMPARE(m_server->requestsTo("app/addviews").size(), 1);
    QCOMPARE(m_server->requestsTo("app/addviews").at(0).field("id"), QStringLiteral("3000000000"));
    // Lets late answers arrive before the check that no box was shown; checked at once, it could
    // pass too early.
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(alerts.shown.isEmpty());
}

void TestHouseDetail::missingListingCountsNothing()
{
    ScriptedAlerts alerts;
    { HouseBookSet_SqlTable set; }
    QVERIFY(HouseBookSet_SqlTable::updateValue("readhistory", "2"));
    MySaleHouseDetailWidget window;
    // Init stores listings 1 to 6 only, so 99 is not found.
    window.setHouseId(idOf(99));
    QCOMPARE(boxText(alerts.waitForBox(0)), QStringLiteral("不能检索到该房源信息，您可以尝试刷新一下。"));
    // That a request was not sent can be claimed only after the traffic has come to rest.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo("app/addviews").size(), 0);
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    // The history still reads as it was set above: a listing that could not be shown is not noted
    // as read.
    QCOMPARE(set.getReadHistory(cache), QStringLiteral("2"));
}

// A step to a listing the store does not hold emptied the page and moved
// its row: the actions then had no listing, and the list marked another row.
void TestHouseDetail::stepToMissingListingKeepsTheShownOne()
{
    ScriptedAlerts alerts;
    MySaleHouseDetailWidget window(nullptr, 4, 1);
    // Listing 99 sits between two stored ones, so the step from 6 lands on an id the store does
    // not hold.
    window.setHouseList(0, idsOf({6, 99, 5}), false);
    QSignalSpy pages(&window, &MySaleHouseDetailWidget::pageChange);
    window.loadNextPage();
    QCOMPARE(boxText(alerts.waitForBox(0)), QStringLiteral("不能检索到该房源信息，您可以尝试刷新一下。"));
    QCOMPARE(pages.size(), 0);
    QCOMPARE(window.currentHouseId(), idOf(6));
    QCOMPARE(window.describesWidget()->house().id.value(), 6);
    // A step back shows where the window thinks it stands. Had the failed step moved the row to 1,
    // this would go to row 0 without a box; the notice for the first listing proves the row is
    // still 0.
    window.loadLastPage();
    QCOMPARE(boxText(alerts.waitForBox(1)), QStringLiteral("当前页已经是第一条了"));
}

// The right is the item id given to the user, with no range. Only the first row is held back: a
// follow-up made, a manager, or right 33 in place of 30 each let the window go.
void TestHouseDetail::mustFollowGuard_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("listing");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<QString>("warning");   // empty: closes
    QTest::newRow("public, right 30, no follow-up") << false << 6 << 30 << false
                                                    << "公盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！";
    QTest::newRow("public, right 30, followed") << false << 6 << 30 << true << "";
    QTest::newRow("public, manager") << true << 6 << 30 << false << "";
    QTest::newRow("public, only the private right") << false << 6 << 33 << false << "";
}

void TestHouseDetail::mustFollowGuard()
{
    QFETCH(bool, manager);
    QFETCH(int, listing);
    QFETCH(int, right);
    QFETCH(bool, followed);
    QFETCH(QString, warning);
    signInAs(manager, {{right, -1}});
    ScriptedAlerts alerts;
    MySaleHouseDetailWidget window(nullptr, 1, 1);
    window.setHouseList(0, idsOf({listing, 5}), false);
    auto *first = qobject_cast<HouseDetailFirstPageWidget *>(window.summaryWidget());
    QVERIFY(first);
    // The two flags are set by hand to stand for a user who has looked at the details and has or
    // has not written a follow-up, without going through the page's own forms.
    first->detailViewed = true;
    first->followAdded = followed;
    QSignalSpy closed(&window, &MySaleHouseDetailWidget::closeWidget);
    // Closing and stepping on are tried one after the other because the guard covers both. Without
    // a warning the close is only a signal here: the window lives on the stack and can still step
    // to listing 5.
    window.closeThisWidget();
    window.loadNextPage();
    if (warning.isEmpty()) {
        QCOMPARE(closed.size(), 1);
        QCOMPARE(window.currentHouseId(), idOf(5));
    } else {
        QCOMPARE(closed.size(), 0);
        QCOMPARE(window.currentHouseId(), idOf(listing));
        QCOMPARE(boxText(alerts.waitForBox(0)), warning);
        // One box for the refused close and a second for the refused step.
        QCOMPARE(boxText(alerts.waitForBox(1)), warning);
    }
}

void TestHouseDetail::escapeGoesThroughTheGuard()
{
    QFETCH(bool, manager);
    QFETCH(int, listing);
    QFETCH(int, right);
    QFETCH(bool, followed);
    QFETCH(QString, warning);
    signInAs(manager, {{right, -1}});
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1000, 800);
    host.show();
    MySaleHouseDetailWidget *window = MySaleHouseDetailWidget::openInPopup(&host, idsOf({listing, 5}), 0, nullptr);
    // A guarded pointer, because Escape may close the popup and the checks afterwards still ask
    // about it.
    QPointer<CommonAddWidget> popup = qobject_cast<CommonAddWidget *>(window->window());
    QVERIFY(popup);
    QSignalSpy closed(popup.data(), &CommonAddWidget::hasClose);
    auto *first = qobject_cast<HouseDetailFirstPageWidget *>(window->summaryWidget());
    QVERIFY(first);
    first->detailViewed = true;
    first->followAdded = followed;
    // Focus and key events mean something only once the window system has made the popup active.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    // The key goes to the focused widget if that lies in this popup, as a real key press would,
    // and otherwise to the popup itself.
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused && focused->window() == popup ? focused : popup.data(), Qt::Key_Escape);
    if (warning.isEmpty()) {
        QCOMPARE(closed.size(), 1);
    } else {
        QCOMPARE(closed.size(), 0);
        // The pointer is tested before isVisible, so a popup that was deleted fails the check
        // rather than crashing it.
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(boxText(alerts.waitForBox(0)), warning);
    }
}

// The listing's detail as the house book opens it: it opens on none of its
// buttons (it has no field to fill), nor framing the first role icon of 协作
// (an empty circle where nobody holds the role), whose press would open that
// role's form; and Tab reaches every control.
void TestHouseDetail::detailPopupPassesTheKeyboardCheck()
{
    signInAs(true, {});
    ScriptedAlerts alerts;
    // Until the follow list's notice of a failed load takes the keyboard.
    m_server->holdAnswers(QStringLiteral("app/followposts"));
    QWidget host;
    host.resize(1000, 800);
    host.show();
    MySaleHouseDetailWidget *window = MySaleHouseDetailWidget::openInPopup(&host, idsOf({6, 5}), 0, nullptr);
    QPointer<CommonAddWidget> popup = qobject_cast<CommonAddWidget *>(window->window());
    QVERIFY(popup);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->currentHouseId(), idOf(6), kTestWaitMs);
    // Makes sure the role icons exist; without them the check below that the focus is not on one
    // would prove nothing.
    QVERIFY(!window->findChildren<XieZuoItemView *>().isEmpty());
    QWidget *focused = QApplication::focusWidget();
    // The keyboard has to be somewhere inside the popup, but neither on a role icon nor on any
    // button, so that a stray Enter or Space presses nothing.
    QVERIFY(focused && popup->isAncestorOf(focused));
    QVERIFY2(!qobject_cast<XieZuoItemView *>(focused) && !qobject_cast<QAbstractButton *>(focused),
             focused->metaObject()->className());
    // The held answer is let go only after the focus check, and its outcome has to be on the page
    // before the tab stops are examined.
    m_server->releaseAnswers(QStringLiteral("app/followposts"));
    QVERIFY(testwaits::settle(m_server.get()));
    QCoreApplication::processEvents();
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    // No stop of its head is a frame round nothing (the page below holds
    // this test's load failures over it).
    KEYBOARD_VERIFY(keyboard::unmarkedStops(window->findChild<QWidget *>(QStringLiteral("widget"))));
    popup->closeWidget();
}

void TestHouseDetail::channelBoxesFollowTheServer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("accepted");
    // Three boxes, each refused and accepted, make six rows.
    for (int code = 1; code <= 3; ++code) {
        QTest::newRow(qPrintable(QStringLiteral("box %1 refused").arg(code))) << code << false;
        QTest::newRow(qPrintable(QStringLiteral("box %1 accepted").arg(code))) << code << true;
    }
}

void TestHouseDetail::channelBoxesFollowTheServer()
{
    QFETCH(int, code);
    QFETCH(bool, accepted);
    ScriptedAlerts alerts;
    m_server->script("app/housebooktongbu", accepted ? Reply::envelope(200, QString())
                                                     : Reply::envelope(405, QJsonValue(), "推送失败"));
    HouseDetailDescribesWidget page;
    page.setHouseData(titled(6));
    // The boxes take no push until their state has been read, so the click has to wait for this
    // request and for its answer to be handled.
    QTRY_COMPARE(m_server->requestsTo("app/gethousebooktongbu").size(), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCheckBox *box = page.channelBox(code);
    // Read after the state has arrived, so the expected result follows from what the server said
    // and not from the widget's start value.
    const bool before = box->isChecked();
    box->click();
    QTRY_COMPARE(m_server->answerCount("app/housebooktongbu"), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    // For box 2, unchecked before: refused, the click is taken back and it stays unchecked;
    // accepted, it ends checked.
    QCOMPARE(box->isChecked(), accepted ? !before : before);
    // A push for one channel must not tick either of the others.
    for (int other = 1; other <= 3; ++other) {
        if (other != code)
            QCOMPARE(page.channelBox(other)->isChecked(), false);
    }
}

// A push answered after the page moved to another listing: the server did
// turn the first listing's channel, so the change is told and broadcast; the
// boxes now belong to the second listing and stay.
void TestHouseDetail::pushForAListingLeftIsStillTold()
{
    LanOnLoopback lan;
    ScriptedAlerts alerts;
    currentWindowName = QStringLiteral("Main");   // the bus speaks only from the main window
    LocalSocketServerObject listener(SiteHouseMsg);
    listener.startBind();
    // The spy is attached before the push so that the broadcast cannot be missed.
    QSignalSpy heard(&listener, &LocalSocketServerObject::reviceMsg);
    // Held long enough that the page surely moves first; the short transfer
    // limit of the other cases would end it.
    requestTransferTimeoutMs = 30000;
    // The delay leaves a gap between the request's arrival and its answer, and the page changes
    // listing inside that gap.
    m_server->script("app/housebooktongbu", Reply::envelope(200, QStringLiteral("http://127.0.0.1/qr.png")).withDelay(1500));
    HouseDetailDescribesWidget page;
    page.setHouseData(titled(6));
    QTRY_COMPARE(m_server->answerCount("app/gethousebooktongbu"), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    page.channelBox(1)->click();
    // Waits for the request and not for the answer: the push has to be on its way, yet unanswered,
    // when the page moves on.
    QTRY_COMPARE(m_server->requestsTo("app/housebooktongbu").size(), 1);
    page.setHouseData(titled(5));
    QTRY_COMPARE(m_server->answerCount("app/housebooktongbu"), 1);
    QCOMPARE(boxText(alerts.waitForBox(0)), QStringLiteral("操作成功！"));
    QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 20000);
    // The second reading of the channels is the one for listing 5. It has to be in before the box
    // is judged, since it decides what the box shows.
    QTRY_COMPARE(m_server->answerCount("app/gethousebooktongbu"), 2);
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(!page.channelBox(1)->isChecked());
    // cleanup leaves this global alone, so the case empties it itself.
    currentWindowName.clear();
}

// The evaluations beside the description are asked of the listing shown,
// and added to it, whole.
void TestHouseDetail::describedListingsEvaluationsAreItsOwn_data()
{
    QTest::addColumn<qint64>("listing");
    QTest::newRow("listing") << qint64(6);
    QTest::newRow("listing past an int") << qint64(3000000000);
}

void TestHouseDetail::describedListingsEvaluationsAreItsOwn()
{
    QFETCH(qint64, listing);
    ScriptedAlerts alerts;
    m_server->script("app/housepjadd", Reply::envelope(200));
    HouseMessage_DataSqlTable::HouseMessageData house = titled(6);
    // The id is changed on the copy only. Listing 3000000000 is not in the store, so the page has
    // to work from the record it was handed.
    house.id = idOf(listing);
    HouseDetailDescribesWidget page;
    page.setHouseData(house);
    QTRY_COMPARE(m_server->requestsTo("app/housepjposts").size(), 1);
    // Compared as text, so an id cut to an int would show as a different number.
    QCOMPARE(m_server->requestsTo("app/housepjposts").at(0).field("id"), QString::number(listing));
    auto *evaluations = page.findChild<HouseBookDescribeEvaluateWidget *>();
    QVERIFY(evaluations);
    evaluations->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("采光好"));
    // Calls the submit directly; the id sent must be that of the listing shown, as it was for the
    // request of the list.
    evaluations->submitData();
    QTRY_COMPARE(m_server->requestsTo("app/housepjadd").size(), 1);
    QCOMPARE(m_server->requestsTo("app/housepjadd").at(0).field("id"), QString::number(listing));
}

// The channels' state did not come: the boxes showed "off" for a listing
// pushed everywhere, and a click meant to push turned the channel off.
void TestHouseDetail::channelPushWaitsForTheChannels()
{
    ScriptedAlerts alerts;
    // A raw 500 is a failed call and not an answer saying that no channel is on. The page has to
    // keep the two apart.
    m_server->script("app/gethousebooktongbu", Reply::raw(500, "down"));
    HouseDetailDescribesWidget page;
    page.setHouseData(titled(6));
    QTRY_COMPARE(m_server->answerCount("app/gethousebooktongbu"), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    page.channelBox(1)->click();
    QCOMPARE(boxText(alerts.waitForBox(0)), QStringLiteral("推送状态读取失败，请稍后重试！"));
    QVERIFY(!page.channelBox(1)->isChecked());
    // The refused click also asks for the state again, which makes two readings so far, while the
    // number of pushes stays 0.
    QTRY_COMPARE(m_server->answerCount("app/gethousebooktongbu"), 2);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo("app/housebooktongbu").size(), 0);

    // Once they came, the push goes out.
    m_server->script("app/gethousebooktongbu", Reply::envelope(200, QJsonObject()));
    m_server->script("app/housebooktongbu", Reply::envelope(200, QString()));
    // Setting the same listing again starts the third reading, and this one succeeds.
    page.setHouseData(titled(6));
    QTRY_COMPARE(m_server->answerCount("app/gethousebooktongbu"), 3);
    QVERIFY(testwaits::settle(m_server.get()));
    page.channelBox(1)->click();
    QTRY_COMPARE(m_server->answerCount("app/housebooktongbu"), 1);
}

// The titles go out joined by ",", one for each photo address: a title
// holding it is refused at its tile, and nothing is sent.
void TestHouseDetail::editorRefusesAPhotoTitleHoldingTheSeparator()
{
    ScriptedAlerts alerts;
    m_server->script("fd/photonavigation", Reply::envelope(200, photoReply(3, root())));
    m_server->script("app/housebookeditdes", Reply::envelope(200, QJsonValue()));
    HouseDetailDescribeEditWidget editor(0);
    QSignalSpy success(&editor, &HouseDetailDescribeEditWidget::editSuccess);
    editor.setHouseData(titled(6));
    QTRY_VERIFY(editor.photoListLoaded());
    QCOMPARE(editor.tiles().size(), 3);
    // QLineEdit::setText does not emit editingFinished, which comes from Enter or from leaving the
    // field, so the helper emits it to make the tile take the new title.
    auto rename = [&editor](int at, const QString &title) {
        auto *field = qobject_cast<QLineEdit *>(editor.tiles().at(at)->titleField());
        field->setText(title);
        emit field->editingFinished();
    };
    // With this title the three names joined would split into four, and the titles would no longer
    // match the photo addresses one to one.
    rename(1, QStringLiteral("客厅,南向"));
    editor.submitPhoto();
    QCOMPARE(boxText(alerts.waitForBox(0)), QStringLiteral("图片标题不能包含\",\""));
    // Settles first, so that a save sent in spite of the warning would be seen.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo("app/housebookeditdes").size(), 0);
    rename(1, QStringLiteral("客厅南向"));
    editor.submitPhoto();
    QTRY_COMPARE(m_server->requestsTo("app/housebookeditdes").size(), 1);
    const standin::Request saved = m_server->requestsTo("app/housebookeditdes").at(0);
    // Three photos give three titles again, and the renamed one is still in second place.
    QCOMPARE(saved.field("ptitle").split(',').size(), 3);
    QCOMPARE(saved.field("ptitle").split(',').at(1), QStringLiteral("客厅南向"));
    QTRY_COMPARE(success.size(), 1);
}

void TestHouseDetail::editorSavesThirtyNotThirtyOne()
{
    ScriptedAlerts alerts;
    m_server->script("fd/photonavigation", Reply::envelope(200, photoReply(30, root())));
    m_server->script("app/housebookeditdes", Reply::envelope(200, QJsonValue()));
    HouseDetailDescribeEditWidget editor(0);
    editor.setHouseData(titled(6));
    QTRY_VERIFY(editor.photoListLoaded());
    QCOMPARE(editor.photoList().size(), 30);
    // The thirty-first photo. Its file does not have to exist, because the save is refused for the
    // number of photos.
    editor.appendLocalPhoto(QStringLiteral("/tmp/none.png"), QStringLiteral("多一张"));
    editor.submitPhoto();
    QCOMPARE(boxText(alerts.waitForBox(0)), QStringLiteral("最多上传30张图片！"));
    QCOMPARE(m_server->requestsTo("app/housebookeditdes").size(), 0);

    // A second editor takes the same thirty photos with nothing added, to show that the limit
    // itself is still allowed.
    HouseDetailDescribeEditWidget thirty(0);
    QSignalSpy success(&thirty, &HouseDetailDescribeEditWidget::editSuccess);
    thirty.setHouseData(titled(6));
    QTRY_VERIFY(thirty.photoListLoaded());
    thirty.submitPhoto();
    QTRY_COMPARE(m_server->requestsTo("app/housebookeditdes").size(), 1);
    // This is the first save to arrive, since the refused one above sent nothing.
    const standin::Request saved = m_server->requestsTo("app/housebookeditdes").at(0);
    QCOMPARE(saved.field("purl").split(',').size(), 30);
    QTRY_COMPARE(success.size(), 1);
}

void TestHouseDetail::descriptionFormsKeepTheirPlaces_data()
{
    // Where an object of the description page or its editor stands at size,
    // with no listing or photos loaded; -1 is any.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRect>("place");

    const QSize editor(900, 600);
    const QSize wide(1300, 900);
    // The panes fill the editor's width: 577 + 323 = 900 here and 833 + 467 = 1300 in the wide
    // row. The left pane keeps about 64 percent in both.
    QTest::newRow("left pane") << "editor" << editor << "leftWidget" << QRect(0, 0, 577, 600);
    QTest::newRow("right pane") << "editor" << editor << "rightWidget" << QRect(577, 0, 323, 600);
    QTest::newRow("panes keep their shares") << "editor" << wide << "rightWidget" << QRect(833, 0, 467, 900);
    // Centred in the left pane: (577 - 210) / 2 gives 183, and at 1300 wide (833 - 210) / 2 gives
    // 311. The lower edge is at 551 + 40 = 591, or 891 in the taller editor, 9 pixels above the
    // foot both times.
    QTest::newRow("submit at the foot, centred") << "editor" << editor << "submitButton" << QRect(183, 551, 210, 40);
    QTest::newRow("submit stays at the foot") << "editor" << wide << "submitButton" << QRect(311, 851, 210, 40);
    // The rows end at 9 + 536 = 545, six pixels above the submit button at 551, so they cannot run
    // under it.
    QTest::newRow("rows scroll above it") << "editor" << editor << "scrollArea_2" << QRect(9, 9, 559, 536);
    QTest::newRow("title row") << "editor" << editor << "widget_title" << QRect(-1, -1, -1, 35);
    QTest::newRow("caption column") << "editor" << editor << "label_9" << QRect(-1, -1, 90, -1);
    QTest::newRow("photo strip row") << "editor" << editor << "widget_photos" << QRect(-1, -1, -1, 80);
    QTest::newRow("upload beside the photo title") << "editor" << editor << "choosePicButton" << QRect(-1, -1, 60, -1);
    QTest::newRow("empty picture") << "editor" << editor << "imagebackwidget" << QRect(-1, -1, 150, 112);
    QTest::newRow("empty text under it") << "editor" << editor << "lineEdit" << QRect(-1, -1, -1, 30);

    const QSize page(850, 650);
    const QSize tall(1200, 900);
    // The page's columns also add up to its width, 525 + 325 = 850 and 741 + 459 = 1200, with the
    // left one at about 62 percent.
    QTest::newRow("page left column") << "page" << page << "leftWidget" << QRect(0, 0, 525, 650);
    QTest::newRow("page right column") << "page" << page << "rightWidget" << QRect(525, 0, 325, 650);
    QTest::newRow("page columns keep their shares") << "page" << tall << "rightWidget" << QRect(741, 0, 459, 900);
    // The row ends exactly at the page's foot: 605 + 45 = 650, and 855 + 45 = 900 at the taller
    // size.
    QTest::newRow("turn row at the foot") << "page" << page << "widget_7" << QRect(0, 605, 525, 45);
    QTest::newRow("turn row stays at the foot") << "page" << tall << "widget_7" << QRect(0, 855, 741, 45);
    QTest::newRow("rows scroll above it") << "page" << page << "scrollArea" << QRect(0, 0, 525, 599);
    // All four values are left open, so this row rests on the extra check at the end of the case.
    // It wants right() at the parent's width less 10; QRect::right() is the last pixel inside, so
    // in a parent 741 wide it is 731 and 9 pixels stay free.
    QTest::newRow("next at the right end") << "page" << tall << "nextPushButton" << QRect(-1, -1, -1, -1);
    QTest::newRow("publishing row") << "page" << page << "widget_8" << QRect(15, 5, -1, -1);
    QTest::newRow("tab bar") << "page" << page << "navWidget" << QRect(525, 0, 325, 40);
    // The side pages start where the 40 pixel tab bar ends and reach the foot: 40 + 610 = 650.
    QTest::newRow("side pages under it") << "page" << page << "stackedWidget" << QRect(525, 40, 325, 610);
    QTest::newRow("map button") << "page" << page << "pushButton_map" << QRect(-1, -1, 16, 16);
}

void TestHouseDetail::descriptionFormsKeepTheirPlaces()
{
    QFETCH(QString, form);
    QFETCH(QSize, size);
    QFETCH(QString, object);
    QFETCH(QRect, place);
    ScriptedAlerts alerts;
    // An empty list in place of the default two photos, so no photo tile takes part in the layout.
    m_server->script("fd/photonavigation", Reply::envelope(200, QJsonArray()));
    std::unique_ptr<QWidget> shown;
    if (form == QLatin1String("editor"))
        shown = std::make_unique<HouseDetailDescribeEditWidget>(0);
    else
        shown = std::make_unique<HouseDetailDescribesWidget>();
    shown->resize(size);
    shown->show();
    // The layout is settled only once the window is on screen. Events still queued are run after
    // this, before any geometry is read.
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QCoreApplication::processEvents();
    auto *widget = shown->findChild<QWidget *>(object);
    QVERIFY(widget);
    // The -1 entries of place are left out of the comparison, so a row fixes only the numbers it
    // names.
    const FormPlace where = formPlace(shown.get(), widget, place);
    QCOMPARE(where.shown, where.wanted);
    // The turn buttons keep to the right end of their row.
    if (object == QLatin1String("nextPushButton"))
        QCOMPARE(widget->geometry().right(), widget->parentWidget()->width() - 10);
}

void TestHouseDetail::editorRefusesWhileCompressing()
{
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    const QString big = dir.filePath("living-room-photo.png");
    // The pixel formula below makes noisy colours that PNG packs badly, so the file comes out
    // large and the editor has work to do on it.
    QImage image(1800, 1400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (x ^ y) % 256, (y * 13) % 256));
    QVERIFY(image.save(big));
    HouseDetailDescribeEditWidget editor(0);
    editor.setHouseData(titled(6));
    QTRY_VERIFY(editor.photoListLoaded());
    editor.addLocalFiles({big});
    // Checked at once, without running the event loop, to be sure that the submit below falls into
    // the time of compression.
    QVERIFY(editor.pendingCompressions() > 0);
    editor.submitPhoto();
    QCOMPARE(boxText(alerts.waitForBox(0)), QStringLiteral("正在处理图片请稍等！"));
    QTRY_COMPARE_WITH_TIMEOUT(editor.pendingCompressions(), 0, 20000);
    // The two photos of the default list and the one just added.
    QCOMPARE(editor.photoList().size(), 3);
    // The name without its suffix, living-room-photo, is cut to its first eight characters.
    QCOMPARE(editor.photoList().last().title, QStringLiteral("living-r"));
    // The refused submit was not kept and sent later, when the compression had finished.
    QCOMPARE(m_server->requestsTo("app/housebookeditdes").size(), 0);
}

void TestHouseDetail::editorKeepsExactlyOneCover()
{
    HouseMessage_DataSqlTable::HouseMessageData house = titled(6);
    // Saved pictures that mark two covers, one of them not among the photos.
    house.describespicture = {PictureItem{true, root() + "p/0.png"}, PictureItem{true, "http://elsewhere/x.png"}};
    HouseDetailDescribeEditWidget editor(0);
    editor.setHouseData(house);
    QTRY_VERIFY(editor.photoListLoaded());
    // Counts the photos that are both chosen and marked as cover; a mark on a photo that is not
    // chosen does not count.
    auto covers = [&editor] {
        int n = 0;
        for (const DescribePhotoItem &item : editor.photoList())
            n += item.chosen && item.frist ? 1 : 0;
        return n;
    };
    // The listing's two photos, and the saved picture from elsewhere added behind them. Of its two
    // cover marks one is left.
    QCOMPARE(editor.photoList().size(), 3);
    QCOMPARE(covers(), 1);
    // The index counts chosen photos only. Chosen are p/0.png and the one from elsewhere, so index
    // 1 is the latter, which stands at 2 in the whole list because the unchosen p/1.png lies
    // between them.
    editor.coverSet(1);
    QCOMPARE(covers(), 1);
    QVERIFY(editor.photoList().at(2).frist);
    editor.coverSet(5);   // outside the chosen photos: nothing
    QVERIFY(editor.photoList().at(2).frist);
}

void TestHouseDetail::failedUploadSavesNothing()
{
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    // The name has two dots to show that only the last suffix is taken off for the title: a.b.png
    // becomes a.b.
    const QString small = dir.filePath("a.b.png");
    QImage(40, 30, QImage::Format_RGB32).save(small);
    // The upload gets an error envelope. The save would need the address this call returns, so it
    // must not follow.
    m_server->script("app/upphoto", Reply::envelope(500, QJsonValue(), "失败"));
    HouseDetailDescribeEditWidget editor(0);
    editor.setHouseData(titled(6));
    QTRY_VERIFY(editor.photoListLoaded());
    editor.addLocalFiles({small});
    QTRY_COMPARE(editor.pendingCompressions(), 0);
    QCOMPARE(editor.photoList().last().title, QStringLiteral("a.b"));
    editor.submitPhoto();
    // The upload was really tried once; the save is missing because it failed and not because
    // nothing was started.
    QTRY_COMPARE(m_server->requestsTo("app/upphoto").size(), 1);
    QVERIFY(boxText(alerts.waitForBox(0)).contains(QStringLiteral("上传失败")));
    QCOMPARE(m_server->requestsTo("app/housebookeditdes").size(), 0);
}

void TestHouseDetail::failedPhotoListRefusesSave()
{
    ScriptedAlerts alerts;
    // Here the server answers and refuses, while the next case covers replies of a wrong shape and
    // a failed call.
    m_server->script("fd/photonavigation", Reply::envelope(405, QJsonValue(), "加载失败"));
    HouseDetailDescribeEditWidget editor(0);
    editor.setHouseData(titled(6));
    QTRY_COMPARE(m_server->answerCount("fd/photonavigation"), 1);
    // The editor has to have dealt with the refusal before the submit, or the case would only show
    // a submit during loading.
    QVERIFY(testwaits::settle(m_server.get()));
    editor.submitPhoto();
    QVERIFY(!editor.photoListLoaded());
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo("app/upphoto").size(), 0);
    QCOMPARE(m_server->requestsTo("app/housebookeditdes").size(), 0);
}

// A photo list that failed or came in a shape other than the categories is
// said, and the save it would feed is refused: the listing's photos stay.
void TestHouseDetail::photoListNotLoadedIsSaidAndSavesNothing_data()
{
    QTest::addColumn<int>("kind");   // 0: envelope with data, 1: raw reply
    QTest::addColumn<QJsonValue>("data");
    // Close to the right content, but the array stands where the object holding sh and data is
    // expected.
    QTest::newRow("array") << 0 << QJsonValue(QJsonArray{QJsonObject{{"type", 3}}});
    QTest::newRow("text") << 0 << QJsonValue(QStringLiteral("ok"));
    QTest::newRow("null") << 0 << QJsonValue();
    // The outer object is right and only data is not a list, so checking the outer shape alone
    // would let it pass.
    QTest::newRow("object without categories") << 0 << QJsonValue(QJsonObject{{"sh", true}, {"data", "none"}});
    QTest::newRow("server down") << 1 << QJsonValue();
}

void TestHouseDetail::photoListNotLoadedIsSaidAndSavesNothing()
{
    QFETCH(int, kind);
    QFETCH(QJsonValue, data);
    ScriptedAlerts alerts;
    m_server->script("fd/photonavigation", kind == 0 ? Reply::envelope(200, data) : Reply::raw(500, "down"));
    m_server->script("app/housebookeditdes", Reply::envelope(200, QJsonValue()));
    HouseMessage_DataSqlTable::HouseMessageData house = titled(6);
    // The listing already has a saved picture, which a save built from a list that did not load
    // could replace.
    house.describespicture = {PictureItem{true, root() + "p/0.png"}};
    HouseDetailDescribeEditWidget editor(0);
    editor.setHouseData(house);
    // The first box reports the failed load and comes without any action by the user; the second
    // one below answers the submit.
    QVERIFY(!boxText(alerts.waitForBox(0)).isEmpty());
    QVERIFY(!editor.photoListLoaded());
    editor.submitPhoto();
    QCOMPARE(boxText(alerts.waitForBox(1)), QStringLiteral("房源图片加载失败，请关闭后重新打开再提交！"));
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo("app/upphoto").size(), 0);
    QCOMPARE(m_server->requestsTo("app/housebookeditdes").size(), 0);
}

// The estate map opens where the listing's own estate stands, also one past
// an int.
void TestHouseDetail::estateMapCentresOnTheListingsEstate()
{
    CommunityMessage_DataSqlTable estates;
    estates.insertCommunities({QVariantMap{{"id", qint64(3000000000)}, {"name", "蓝湾"}, {"lng", "120.1"}, {"lat", "30.2"}}});
    HouseMessage_DataSqlTable::HouseMessageData house = titled(6);
    house.mycommunityid = idOf(3000000000);
    // The caller owns the window that open returns.
    std::unique_ptr<MyWebWidget> window(estatemapwindow::open(house));
    // The address asked for is read, not the page that came, so the case does not need the map to
    // load.
    const QUrlQuery query(window->webView()->page()->mainFrame()->requestedUrl());
    QCOMPARE(query.queryItemValue("lng"), QStringLiteral("120.1"));
    QCOMPARE(query.queryItemValue("lat"), QStringLiteral("30.2"));
}

void TestHouseDetail::exportKeepsEveryFileInside()
{
    QTemporaryDir served;
    QVERIFY(QDir(served.path()).mkpath("x"));
    QVERIFY(QDir(served.path()).mkpath("y"));
    // True only if the file opened and every byte was taken, so a half-written fixture stops the
    // case.
    auto write = [](const QString &path, const QByteArray &data) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    };
    // Two files share the name a.png but differ in content, so the copies can be told apart after
    // the export.
    QVERIFY(write(served.filePath("x/a.png"), "first"));
    QVERIFY(write(served.filePath("y/a.png"), "second"));
    QVERIFY(write(served.filePath("x/b.png"), "third"));
    m_server->serveFiles("files", served.path());
    // The export folder inside a folder of its own, so that a file escaping
    // it shows there and nothing else on the machine is looked at.
    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkpath("one/target"));
    // Two folders below base: a name holding ../../b.png would land in base itself, where the
    // search at the end finds it.
    const QDir target(base.filePath("one/target"));
    // A file the user already has under the name of the first export. It must survive with its
    // content.
    QVERIFY(write(target.filePath("a.png"), "kept"));
    const QStringList addresses{root() + "files/x/a.png", root() + "files/y/a.png", root() + "files/x/b.png",
                                root() + "files/x/..%2F..%2Fb.png", root() + "files/x/missing.png"};
    FileExport job;
    QSignalSpy finished(&job, &FileExport::finished);
    job.start(target.path(), addresses, 2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTestWaitMs);
    // The second value of the signal is the number of addresses, failed ones included; the first
    // is compared with it below.
    QCOMPARE(finished.at(0).at(1).toInt(), 5);
    QVERIFY(finished.at(0).at(0).toInt() < 5);   // the missing one did not arrive
    auto read = [&target](const QString &name) {
        QFile f(target.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // a.png was taken, so the first export became a (2).png and the second a (3).png, in the order
    // of the addresses. b.png was free and kept its name.
    QCOMPARE(read("a.png"), QByteArray("kept"));
    QCOMPARE(read("a (2).png"), QByteArray("first"));
    QCOMPARE(read("a (3).png"), QByteArray("second"));
    QCOMPARE(read("b.png"), QByteArray("third"));
    // Nothing left the folder.
    QStringList outside;
    for (QDirIterator it(base.path(), {"*.png"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (QFileInfo(path).absolutePath() != target.absolutePath())
            outside << path;
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(' ')));
}

void TestHouseDetail::mapGetsTheTreeAsJson()
{
    // The name holds a quote, a bracket, a semicolon, a comment sign, a double quote and an
    // ampersand, characters that would end the string or the call if the name were pasted into the
    // script as it is.
    const QVariantMap estate{{"id", 3},
                             {"name", QStringLiteral("花园');alert(1);//\"&")},
                             {"lng", "104.06"},
                             {"lat", "30.55"},
                             {"building", R"([{"id":1,"name":"1栋</script>","unit":"2","lng":"104.061","lat":"30.551"}])"}};
    const QString script = estatemapwindow::treeScript(estate);
    QVERIFY(script.startsWith("setData(\""));
    QVERIFY(script.endsWith("\")"));
    // One string argument: the tree text, whatever the names hold.
    const QString literal = script.mid(8, script.size() - 9);
    // The text is unpacked twice. The quoted argument is put in brackets so that it parses as a
    // JSON array of one string, and that string is then parsed as the tree itself.
    const QString text = QJsonDocument::fromJson(("[" + literal + "]").toUtf8()).array().at(0).toString();
    const QJsonObject tree = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(tree.value("name").toString(), estate.value("name").toString());
    const QJsonObject building = tree.value("children").toArray().at(0).toObject();
    QCOMPARE(building.value("name").toString(), QStringLiteral("1栋</script>"));
    // Where the building stands, so the map can draw it.
    QCOMPARE(building.value("lng").toString(), QStringLiteral("104.061"));
    QCOMPARE(building.value("lat").toString(), QStringLiteral("30.551"));
    // Without an estate the call is still well formed, with an empty string as its argument.
    QCOMPARE(estatemapwindow::treeScript(QVariantMap()), QStringLiteral("setData(\"\")"));
}

void TestHouseDetail::estateNameIsEscaped()
{
    CommunityMessage_DataSqlTable estates;
    // The name carries markup, the picture list has an empty entry between two commas, and only
    // one of the two coordinates is set, so one row serves several checks.
    estates.insertCommunities({QVariantMap{{"id", 41}, {"name", "<b>蓝湾</b>&"}, {"picture", "http://a/1.png,,http://a/2.png"},
                                           {"green", "30"}, {"lng", ""}, {"lat", "31.2"}}});
    HouseDetailThirdPageWidget page;
    page.loadCommunity(idOf(41));
    // The name is put in a rich text, so it has to arrive escaped and be shown letter for letter.
    QVERIFY(page.nameText().contains("&lt;b&gt;蓝湾&lt;/b&gt;&amp;"));
    QVERIFY(!page.nameText().contains("小区未标注"));   // lat is set
    // Three pieces between the commas, of which the empty one is dropped.
    QCOMPARE(page.pictureList().size(), 2);
    QCOMPARE(page.labelText("label_4"), QStringLiteral("绿化率：30%"));
    // The photos are captioned 1 and 2, not from 0.
    QStringList captions;
    for (auto *photo : page.findChildren<HouseMessageCommunityPhotoItemView *>())
        captions << photo->title();
    // Sorted, so the check does not depend on the order in which findChildren returns the photos.
    captions.sort();
    QCOMPARE(captions, (QStringList{"1", "2"}));
}

// Moving an estate's listings to another estate changes them on the
// server: the local store follows at once, or every count and list would
// show them under the deleted estate until the next refresh.
void TestHouseDetail::mergedEstateSyncsTheListings()
{
    ScriptedAlerts alerts;
    EstateOpeners &openers = estateOpeners();
    // The openers are shared by the whole process; the old one is kept here and put back after the
    // page is gone.
    const auto saved = openers.merge;
    std::function<void()> merged;
    // Stands in for the merge form: it keeps the callback and returns an empty widget, so the case
    // decides when the merge has succeeded.
    openers.merge = [&merged](QWidget *parent, RecordId, std::function<void()> done) -> QWidget * {
        merged = std::move(done);
        return new QWidget(parent);
    };
    {
        HouseDetailThirdPageWidget page;
        QSignalSpy deleted(&page, &HouseDetailThirdPageWidget::deleteSuccess);
        page.chooseDealCommunity(idOf(41));
        QVERIFY(merged);
        // Counted just before the callback, so syncs that had already arrived do not count as its
        // effect.
        const int syncs = m_server->requestsTo(QStringLiteral("app/synchousebook")).size();
        // What the form would call after the server had moved the listings.
        merged();
        QCOMPARE(deleted.size(), 1);
        // The sync is sent asynchronously, so it is waited for; deleteSuccess, checked above, has
        // to come within the call.
        QTRY_VERIFY(m_server->requestsTo(QStringLiteral("app/synchousebook")).size() > syncs);
    }
    openers.merge = saved;
}

// The estate family's merge empties the estate it is handed, one past an int
// too, never the estate its id cut would name.
void TestHouseDetail::mergeOfAnEstatePastAnIntIsItself()
{
    ScriptedAlerts alerts;
    EstateOpeners &openers = estateOpeners();
    const auto saved = openers.merge;
    RecordIds asked;
    // Only notes the estate it was asked for. The callback is dropped, so no merge is reported.
    openers.merge = [&asked](QWidget *parent, RecordId before, std::function<void()>) -> QWidget * {
        asked << before;
        return new QWidget(parent);
    };
    {
        HouseDetailThirdPageWidget page;
        // Neither estate is stored or loaded in the page. The id goes straight from the call to
        // the opener.
        page.chooseDealCommunity(idOf(3000000000));
        page.chooseDealCommunity(idOf(41));
    }
    openers.merge = saved;
    QCOMPARE(asked, (RecordIds{idOf(3000000000), idOf(41)}));
    QVERIFY(alerts.shown.isEmpty());
}

// The estate page may show another estate (the window paged on) by the time
// a delete's count or a chosen photo's compressed copy arrives: the delete
// and the photo still go to the estate they were meant for, whole.
void TestHouseDetail::estateActionsStayWithTheirEstate_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::newRow("estates") << qint64(41) << qint64(42);
    // Both ids are past an int and differ by one, so neither cutting nor mixing them up goes
    // unnoticed.
    QTest::newRow("estates past an int") << qint64(3000000000) << qint64(3000000001);
}

void TestHouseDetail::estateActionsStayWithTheirEstate()
{
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    ScriptedAlerts alerts;
    // The count below is answered after 1500 ms, which is the limit set by init, so that limit has
    // to be raised.
    requestTransferTimeoutMs = 30000;
    CommunityMessage_DataSqlTable estates;
    estates.insertCommunities({QVariantMap{{"id", first}, {"name", "蓝湾"}, {"lng", "120.1"}, {"lat", "30.2"}},
                               QVariantMap{{"id", second}, {"name", "东湖苑"}, {"lng", "120.1"}, {"lat", "30.2"}}});
    // No listing for sale or rent, so the delete may go on once the count is in. The delay gives
    // the page time to change estate before that.
    m_server->script("app/communityhousecount",
                     Reply::envelope(200, QJsonObject{{"sellcount", 0}, {"rentcount", 0}}).withDelay(1500));
    m_server->script("app/communitydelete", Reply::envelope(200));
    m_server->script("app/upphoto", Reply::envelope(200, root() + "estate/new.png"));
    m_server->script("app/aloneupphoto", Reply::envelope(200));
    HouseDetailThirdPageWidget page;
    page.loadCommunity(idOf(first));
    QCOMPARE(RecordId::of(page.record().value("id")), idOf(first));
    page.deleteButtonClick();
    AlertWidget *confirm = alerts.waitForBox(0);
    QVERIFY(confirm);
    // Emitted directly in place of pressing the confirm button.
    emit confirm->sureClick();
    // The count has to have been asked for the first estate before the page moves; the delete
    // itself is sent only after the delayed answer.
    QTRY_COMPARE(m_server->requestsTo("app/communityhousecount").size(), 1);
    QCOMPARE(m_server->requestsTo("app/communityhousecount").at(0).field("id"), QString::number(first));
    page.loadCommunity(idOf(second));
    QTRY_COMPARE(m_server->requestsTo("app/communitydelete").size(), 1);
    // By now the page shows the second estate, so an id read from the page at this moment would
    // delete the wrong one.
    QCOMPARE(m_server->requestsTo("app/communitydelete").at(0).field("id"), QString::number(first));

    QTemporaryDir dir;
    const QString photo = dir.filePath("gate.png");
    QImage(40, 30, QImage::Format_RGB32).save(photo);
    // Back to the first estate for the photo, the second action with a gap between the click and
    // the request.
    page.loadCommunity(idOf(first));
    page.chooseUpdatePhoto(photo);
    page.loadCommunity(idOf(second));   // before the compressed copy can arrive
    // By the time this request goes out the second estate is on the page, yet the id sent must
    // still be the first.
    QTRY_COMPARE(m_server->requestsTo("app/aloneupphoto").size(), 1);
    QCOMPARE(m_server->requestsTo("app/aloneupphoto").at(0).field("id"), QString::number(first));
}

// "编辑" on the estate page edits the estate shown in the estate family's
// form, and the page shows the saved estate.
void TestHouseDetail::estateEditOpensTheEstateForm()
{
    ScriptedAlerts alerts;
    EstateOpeners &openers = estateOpeners();
    const auto saved = openers.archiveForm;
    QVariantMap opened;
    // Starts as true so that the check for false below proves the opener was called with false.
    bool asNew = true;
    std::function<void()> done;
    openers.archiveForm = [&](QWidget *parent, const QVariantMap &record, bool asNewEstate,
                              std::function<void()> onSuccess) -> QWidget * {
        opened = record;
        asNew = asNewEstate;
        done = std::move(onSuccess);
        return new QWidget(parent);
    };
    {
        CommunityMessage_DataSqlTable estates;
        estates.insertCommunities({QVariantMap{{"id", 43}, {"name", "东湖苑"}, {"lng", "120.1"}, {"lat", "30.2"}}});
        HouseDetailThirdPageWidget page;
        page.loadCommunity(idOf(43));
        page.createEditWidget();
        // An empty callback would mean that the form was not opened, and calling it later would
        // throw.
        QVERIFY(done);
        QCOMPARE(opened.value("id").toInt(), 43);
        QVERIFY(!asNew);
        // Plays the form's save: the same id is stored again under a new name, while the page
        // still shows the old one.
        estates.insertCommunities({QVariantMap{{"id", 43}, {"name", "东湖新苑"}, {"lng", "120.1"}, {"lat", "30.2"}}});
        // On success the page reads the estate again from the store, which is where the new name
        // comes from.
        done();
        QVERIFY(alerts.boxWith(QStringLiteral("修改小区档案成功！")));
        QVERIFY(page.nameText().contains(QStringLiteral("东湖新苑")));
    }
    // The replaced opener refers to this function's variables, so it must not outlive them.
    openers.archiveForm = saved;
}

void TestHouseDetail::panoramaOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://vr.example.com/tour/7" << true;
    QTest::newRow("http") << "http://vr.example.com/tour/7" << true;
    // The address is typed by an agent: a local file or another program's
    // scheme is not handed to the system.
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("other scheme") << "smb://server/share" << false;
}

void TestHouseDetail::panoramaOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    // Declared before the handlers are set, and they are unset again before it is destroyed, so no
    // handler points at a dead object.
    UrlRecorder links;
    // All four schemes are caught, also the two that must not be opened, so a wrong call is
    // recorded here and starts no program.
    for (const char *scheme : {"http", "https", "file", "smb"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &links, "open");
    {
        HouseDetailDescribesWidget page;
        HouseMessage_DataSqlTable::HouseMessageData house = titled(6);
        house.quanjing = address;
        page.setHouseData(house);
        page.seeQuanJin();
    }
    for (const char *scheme : {"http", "https", "file", "smb"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // Also checks that a web address is opened once, not twice.
    QCOMPARE(links.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(links.opened.first(), QUrl(address));
}

void TestHouseDetail::panoramaWithoutABrowserSaysSo_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("https") << "https://vr.example.com/tour/7";
    // The query holds an ampersand, which has to come through in the alert unchanged, as the user
    // copies the address from there.
    QTest::newRow("http with a query") << "http://vr.example.com/tour?id=7&v=2";
}

// Where no browser takes the panorama the click did nothing to be seen: the
// alert gives the address to open by hand.
void TestHouseDetail::panoramaWithoutABrowserSaysSo()
{
    QFETCH(QString, address);
    ScriptedAlerts alerts;
    {
        // In force only inside this block. The alert is read after it, from the box that is still
        // recorded.
        NoDesktopProgram noBrowser;
        HouseDetailDescribesWidget page;
        HouseMessage_DataSqlTable::HouseMessageData house = titled(6);
        house.quanjing = address;
        page.setHouseData(house);
        page.seeQuanJin();
    }
    const QString text = ScriptedAlerts::textOf(alerts.waitForBox());
    QVERIFY2(text.startsWith(QStringLiteral("无法打开浏览器")), qPrintable(text));
    // The address stands at the very end of the text, so nothing after it can be copied along by
    // mistake.
    QVERIFY2(text.endsWith(address), qPrintable(text));
}

void TestHouseDetail::photoPageGroupsAndCounts()
{
    const QJsonArray categories{
        QJsonObject{{"type", 1}, {"count", 3}, {"content", QJsonArray()}},
        QJsonObject{{"type", 7}, {"count", 2}, {"content", QJsonArray{
            QJsonObject{{"id", 5}, {"title", "a"}, {"photo", "http://x/5.png"}, {"video", "http://x/5.mp4"}},
            QJsonObject{{"id", 6}, {"title", "视频转码中"}, {"photo", "http://x/6.png"}, {"video", "http://x/6.mp4"}}}}},
        QJsonObject{{"type", 9}, {"count", 1}, {"content", QJsonArray{
            QJsonObject{{"id", 9}, {"title", "c"}, {"photo", "http://x/9.png"}, {"video", ""}}}}},
        QJsonValue("not an object")};
    m_server->script("fd/photonavigation", Reply::envelope(200, QJsonObject{{"sh", false}, {"data", categories}}));
    HouseDetailSecondPageWidget page;
    page.setHouseData(HouseMessage_DataSqlTable().getHouse(RecordId::stored(6), false), true);
    // Four entries were sent; the one that is not an object is dropped and the other three stay.
    QTRY_COMPARE(page.categories().size(), 3);
    // The number comes from the count field and not from the entries, of which this category has
    // none.
    QCOMPARE(page.categoryButton(1)->text(), QStringLiteral("户型图(3)"));
    QCOMPARE(page.categoryButton(7)->text(), QStringLiteral("房源视频(2)"));
    // Type 3 was not in the reply, so its chip shows 0.
    QCOMPARE(page.categoryButton(3)->text(), QStringLiteral("客厅图(0)"));
    QVERIFY(!page.getItemWidget(1));        // counted, but no entries: no group
    QVERIFY(page.getItemWidget(7));
    QCOMPARE(page.listView()->items().size(), 2);   // video and the unknown type
    // A video entry is exported by its video address and a photo by its photo address. Type 1 adds
    // nothing, having no entries.
    QCOMPARE(page.exportAddresses(),
             QStringList({"http://x/5.mp4", "http://x/6.mp4", "http://x/9.png"}));
}

// The survey photos as the detail shows them: every stop of Tab shows
// something, from 编辑/上传 straight to the first photo.
void TestHouseDetail::photoPagePassesTheKeyboardCheck()
{
    const QJsonArray categories{QJsonObject{{"type", 1}, {"count", 2}, {"content", QJsonArray{
        QJsonObject{{"id", 5}, {"title", "a"}, {"photo", "http://127.0.0.1:1/5.png"}, {"video", ""}},
        QJsonObject{{"id", 6}, {"title", "b"}, {"photo", "http://127.0.0.1:1/6.png"}, {"video", ""}}}}}};
    m_server->script("fd/photonavigation", Reply::envelope(200, QJsonObject{{"sh", false}, {"data", categories}}));
    QWidget host;
    host.resize(1000, 700);
    auto *page = new HouseDetailSecondPageWidget(&host);
    page->resize(1000, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    page->setHouseData(HouseMessage_DataSqlTable().getHouse(RecordId::stored(6), false), true);
    QTRY_COMPARE(page->categories().size(), 1);
    QCoreApplication::processEvents();
    KEYBOARD_VERIFY(keyboard::pageFaults(page));
    const QList<QWidget *> chain = keyboard::tabChainOf(page);
    // Collected only for the failure message, so a broken order shows which stops there were.
    QStringList names;
    for (QWidget *stop : chain)
        names << QStringLiteral("%1 %2").arg(QLatin1String(stop->metaObject()->className()), stop->objectName());
    const int upload = chain.indexOf(page->findChild<QWidget *>(QStringLiteral("pushButton_upPhoto")));
    // indexOf gives -1 if the button is missing from the chain. The second half makes sure that a
    // stop follows, before it is read below.
    QVERIFY2(upload >= 0 && upload + 1 < chain.size(), qPrintable(names.join(QStringLiteral(", "))));
    // The stop after the upload button lies inside the first group, with no empty stop in between.
    QVERIFY2(page->listView()->items().first()->isAncestorOf(chain.at(upload + 1)), qPrintable(names.join(QStringLiteral(", "))));
}

// A listing may lawfully hold more photos of a kind than the page lays out
// as tiles: the page shows the first ones and says how many it left out,
// rather than refusing the whole list.
void TestHouseDetail::photoCategoryOfManyPhotosIsCutWithANotice()
{
    // More than the 500 tiles the page lays out for one kind.
    QJsonArray photos;
    for (int i = 1; i <= 600; ++i)
        photos.append(QJsonObject{{"id", i}, {"title", QString::number(i)}, {"photo", QStringLiteral("http://x/%1.png").arg(i)}});
    m_server->script("fd/photonavigation",
                     Reply::envelope(200, QJsonObject{{"sh", false},
                                                      {"data", QJsonArray{QJsonObject{{"type", 1}, {"count", 600}, {"content", photos}}}}}));
    HouseDetailSecondPageWidget page;
    page.setHouseData(HouseMessage_DataSqlTable().getHouse(RecordId::stored(6), false), true);
    QTRY_COMPARE(page.categories().size(), 1);
    auto *group = qobject_cast<HouseBookPhotoItemView *>(page.getItemWidget(1));
    QVERIFY(group);
    // The title keeps the server's full number and names the rest: 600 - 500 = 100.
    QCOMPARE(group->title(), QStringLiteral("户型图(600) 另有100张未显示"));
    QCOMPARE(group->photoGrid()->count(), 500);
    // Only the tiles are cut. The export still gets all 600 addresses.
    QCOMPARE(page.exportAddresses().size(), 600);
}

void TestHouseDetail::photoKindChipsDrawNoMark()
{
    HouseDetailSecondPageWidget page;
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Without its caption a chip is nothing but its background: no dot of a
    // radio mark before the text, checked or not (and, without the keyboard,
    // no focus frame either).
    if (QWidget *held = QApplication::focusWidget())
        held->clearFocus();
    // The two types cover both states: 7 is the chip checked when the page opens, 1 is not
    // checked.
    for (int type : {7, 1}) {
        QRadioButton *chip = page.categoryButton(type);
        QVERIFY(chip);
        QCOMPARE(chip->isChecked(), type == 7);
        chip->setText(QString());
        // With the caption gone, any pixel that differs from the background would belong to a mark
        // or a frame.
        QCOMPARE(pixelsOffGround(chip->grab().toImage()), 0);
    }
}

void TestHouseDetail::photoEditRights_data()
{
    QTest::addColumn<int>("listing");
    QTest::addColumn<int>("sf");
    QTest::addColumn<QVariantMap>("rights");
    QTest::addColumn<bool>("mayEdit");
    // Listing 6 is the user's own and 5 a colleague's. Item 8 is enough for the own one only,
    // while item 10 reaches a colleague's listing if sf is 0 but not if it is 1.
    QTest::newRow("own listing, item 8") << 6 << 0 << QVariantMap{{"8", -1}} << true;
    QTest::newRow("colleague's, item 8 only") << 5 << 0 << QVariantMap{{"8", -1}} << false;
    QTest::newRow("public, item 10") << 5 << 0 << QVariantMap{{"10", -1}} << true;
    QTest::newRow("private, item 10 alone") << 5 << 1 << QVariantMap{{"10", -1}} << false;
    QTest::newRow("nothing") << 5 << 0 << QVariantMap() << false;
}

void TestHouseDetail::photoEditRights()
{
    QFETCH(int, listing);
    QFETCH(int, sf);
    QFETCH(QVariantMap, rights);
    QFETCH(bool, mayEdit);
    // The rows keep item ids as text keys; they are turned into the int map that signInAs takes.
    QMap<int, int> items;
    for (auto it = rights.cbegin(); it != rights.cend(); ++it)
        items.insert(it.key().toInt(), it.value().toInt());
    // Signed in as no manager, so the result depends on the rights of the row alone.
    signInAs(false, items);
    HouseMessage_DataSqlTable::HouseMessageData house = HouseMessage_DataSqlTable().getHouse(RecordId::stored(listing), false);
    // Set on the copy, so one stored listing serves both the public and the private row.
    house.sf = sf;
    HouseDetailSecondPageWidget page;
    page.setHouseData(house, false);
    QCOMPARE(page.mayEdit(), mayEdit);
    // None of the rows grants export, so a right to edit must not bring it along.
    QCOMPARE(page.mayExport(), false);
}

void TestHouseDetail::surveyStandardOnlyForTheSurveyor_data()
{
    QTest::addColumn<bool>("surveyor");
    QTest::newRow("the listing's surveying agent") << true;
    QTest::newRow("a manager who did not survey it") << false;
}

// "编辑/添加图片" shows the company's survey standard to the listing's
// surveying agent only: the others editing its photos are not held to it.
void TestHouseDetail::surveyStandardOnlyForTheSurveyor()
{
    QFETCH(bool, surveyor);
    ScriptedAlerts alerts;   // the editor's first-use hint
    m_server->script("fd/getfendanguize", Reply::envelope(200, QJsonObject()));
    HouseMessage_DataSqlTable::HouseMessageData house = HouseMessage_DataSqlTable().getHouse(RecordId::stored(6), false);
    // The surveying agent is recognised by phone: kMe is the user signed in by init, and the other
    // number is somebody else's. The user is a manager in both rows.
    house.shikanren.phone = surveyor ? QString(kMe) : QStringLiteral("13900000000");
    HouseDetailSecondPageWidget page;
    page.setHouseData(house, false);
    const int listsBefore = m_server->requestsTo("fd/photonavigation").size();
    page.addBasePhoto();
    QTRY_VERIFY(page.findChild<QWidget *>("surveyPhotoPage"));
    // A request that has to come can simply be waited for. The other row must show that none came
    // and needs later requests to mark the end of the wait.
    if (surveyor) {
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requestsTo("fd/getfendanguize").size(), 1, 20000);
        return;
    }
    // The editor's own photo list, asked for after the standard would have
    // been, and then a later request of the page mark the end.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestsTo("fd/photonavigation").size(), listsBefore + 1, 20000);
    page.setHouseData(house, true);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestsTo("fd/photonavigation").size(), listsBefore + 2, 20000);
    QCOMPARE(m_server->requestsTo("fd/getfendanguize").size(), 0);
}

void TestHouseDetail::evaluationRights_data()
{
    QTest::addColumn<int>("listing");
    QTest::addColumn<int>("range");   // of item 84; -2: not held
    QTest::addColumn<bool>("deletes");
    // Range 1 covers the user's own store: listing 5 belongs to it and 4 does not. Range 2 covers
    // only the user's own listing, 6. Range 3 does not allow the delete here, not even on the own
    // listing.
    QTest::newRow("store range, same store") << 5 << 1 << true;
    QTest::newRow("store range, other store") << 4 << 1 << false;
    QTest::newRow("self range, own") << 6 << 2 << true;
    QTest::newRow("self range, colleague's") << 5 << 2 << false;
    QTest::newRow("area range") << 6 << 3 << false;
    QTest::newRow("not held") << 6 << -2 << false;
}

void TestHouseDetail::evaluationRights()
{
    QFETCH(int, listing);
    QFETCH(int, range);
    QFETCH(bool, deletes);
    // -2 must become an empty map. Passed on as a range it would be written by rightsJson as item
    // 84 held without a range, which is a different case.
    signInAs(false, range == -2 ? QMap<int, int>() : QMap<int, int>{{84, range}});
    m_server->script("app/housepjposts",
                     Reply::envelope(200, QJsonArray{QJsonObject{{"id", 1}, {"username", "<b>王</b>"}, {"content", "好 & 近"}},
                                                     QJsonValue(3),
                                                     QJsonObject{{"id", 2}, {"username", "李"}, {"content", "二"}}}));
    HouseBookDescribeEvaluateWidget page;
    page.setHouseId(idOf(listing), false);
    // Three entries were sent and the bare number is left out, so two remain.
    QTRY_COMPARE(page.evaluations().size(), 2);
    // The page is not on screen, where isVisible would be false for any widget; isHidden tells
    // whether this one was hidden on purpose.
    QVERIFY(page.findChild<QWidget *>("widget_add")->isHidden());
    const QList<QWidget *> rows = page.listView()->items();
    QCOMPARE(rows.size(), 2);
    // The button has to follow the right on each row, not just on the first.
    for (QWidget *row : rows)
        QCOMPARE(static_cast<DayWorkFollowItemView *>(row)->deleteButtonShown(), deletes);
    // The text is shown as it was written, with the ampersand neither lost nor turned into an
    // entity.
    QCOMPARE(static_cast<DayWorkFollowItemView *>(rows.at(0))->content(), QStringLiteral("好 & 近"));
}

// A listing may gather more evaluations than the page lays out: the first
// ones are shown with a line that says how many were left out, rather than
// the whole list refused.
void TestHouseDetail::evaluationsOfManyAreCutWithANotice()
{
    QJsonArray rows;
    for (int i = 1; i <= 600; ++i)
        rows.append(QJsonObject{{"id", i}, {"username", "李"}, {"content", QString::number(i)}});
    m_server->script("app/housepjposts", Reply::envelope(200, rows));
    HouseBookDescribeEvaluateWidget page;
    page.setHouseId(idOf(6), false);
    // The page keeps all 600 in its data; only the rows it lays out are limited.
    QTRY_COMPARE(page.evaluations().size(), 600);
    const QList<QWidget *> shown = page.listView()->items();
    // 500 evaluations and one line for the notice, which comes last.
    QCOMPARE(shown.size(), 501);
    auto *notice = qobject_cast<QLabel *>(shown.last());
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("另有100条评价未显示"));
    // Index 499 is the five hundredth evaluation, so the first ones are shown in order and the cut
    // falls right behind them.
    QCOMPARE(static_cast<DayWorkFollowItemView *>(shown.at(499))->content(), QStringLiteral("500"));
}

void TestHouseDetail::houseBookInstallsTheOpeners()
{
    // The three hooks are emptied first, so that whatever is found after registerHouseBookApp was
    // put there by it.
    setHouseDetailFactory({});
    registerNoticeDetail(NoticeDetail::House, {});
    estateOpeners().archivePage = {};
    registerHouseBookApp();
    QVERIFY(hasHouseDetailFactory());
    QVERIFY(estateOpeners().archivePage);
    QWidget host;
    QWidget *fromTray = noticeDetailFactory(NoticeDetail::House)(&host, idOf(6), 0, 1);
    QVERIFY(qobject_cast<MySaleHouseDetailWidget *>(fromTray));
    QCOMPARE(static_cast<MySaleHouseDetailWidget *>(fromTray)->currentHouseId(), idOf(6));
    // Estate 41 is not in the store here; the opener still has to return its page.
    QWidget *estate = estateOpeners().archivePage(&host, idOf(41));
    QVERIFY(qobject_cast<HouseDetailThirdPageWidget *>(estate));
    // One estate, nothing to step to.
    for (const char *name : {"lastPushButton", "nextPushButton"})
        QVERIFY2(estate->findChild<QPushButton *>(QLatin1String(name))->isHidden(), name);
    // Goes through the common opener with two listings and starts at the second.
    QVERIFY(openHouseDetail(&host, {idOf(6), idOf(5)}, 1));
}

// The portal form's success comes back to the box that opened it: the box
// shows the listing as published there, and a second click says where to
// withdraw it instead of offering the same listing as new.
void TestHouseDetail::portalSuccessTicksTheBox()
{
    ScriptedAlerts alerts;
    QList<RecordId> openedFor;
    std::function<void()> added;
    // Replaces the portal's form: notes the listing it is opened for and keeps the success
    // callback, so the case chooses when the portal has accepted.
    setPortalListingFormOpener([&](QWidget *host, RecordId houseId, std::function<void()> done) -> QWidget * {
        openedFor << houseId;
        added = std::move(done);
        return new QWidget(host);
    });
    HouseDetailDescribesWidget page;
    page.setHouseData(titled(6));
    QTRY_COMPARE(m_server->answerCount("app/gethousebooktongbu"), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    // Box 0 is the portal's. The boxes 1 to 3 of the other cases push through the server.
    QCheckBox *box = page.channelBox(0);
    box->click();
    // One click opens one form, for the listing on the page.
    QCOMPARE(openedFor, QList<RecordId>{idOf(6)});
    // Not before the portal took it.
    QVERIFY(!box->isChecked());
    QVERIFY(added);
    added();
    QVERIFY(box->isChecked());
    // A click flips a check box by itself, so the page has to set the tick again besides showing
    // the notice.
    box->click();
    QCOMPARE(ScriptedAlerts::textOf(alerts.waitForBox(0)), QStringLiteral("删除安选请前往应用【房源推广】中列表右击删除!"));
    QVERIFY(box->isChecked());
    // The second click opened no second form.
    QCOMPARE(openedFor.size(), 1);

    // A listing past an int goes to the portal's form as itself.
    HouseDetailDescribesWidget far;
    HouseMessage_DataSqlTable::HouseMessageData farHouse = titled(6);
    // Given as text, as a reply may carry it, and far beyond an int.
    farHouse.id = RecordId::of("3000000000");
    far.setHouseData(farHouse);
    // One reading of the channels for each of the two pages.
    QTRY_COMPARE(m_server->answerCount("app/gethousebooktongbu"), 2);
    QVERIFY(testwaits::settle(m_server.get()));
    far.channelBox(0)->click();
    // value(1) gives an empty id if no second form was opened, so the comparison fails where at(1)
    // would stop the whole program.
    QCOMPARE(openedFor.value(1), RecordId::of("3000000000"));
    // The opener holds references to this function's variables and has to be taken out before they
    // go.
    setPortalListingFormOpener({});
}

QTEST_MAIN(TestHouseDetail)
#include "tst_housedetail.moc"
