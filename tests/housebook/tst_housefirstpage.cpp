/*
 * Drives the listing detail's first page with its lower tabs, collect button and map, and the
 * cooperation tab on its own, against a demo server started for each test. Typically a test signs
 * in, takes a listing from m_company as a House, gives it to a page through setHouseData() and
 * waits on the server's request and answer counts. Replies can be replaced or delayed with
 * setHandler() and script(), which produces the late, odd and empty answers. settle() stands
 * before checks that something was not sent, and ScriptedAlerts hands out the message boxes so
 * that a test can read or confirm them.
 */
#include "DetailDemoFixture.h"
#include "TestSupport.h"
#include "DemoStandin.h"
#include "../widgets/ScriptedAlerts.h"

#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "housebook/HouseBookSetWidget.h"
#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/HouseDetailDescribesWidget.h"
#include "housebook/detail/HouseDetailFirstPageWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/listing/YingHaoListItemView.h"

#include <QJsonArray>
#include <atomic>
#include <memory>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QWebFrame>
#include <QWebPage>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::Reply;
using standin::StandinServer;
using House = HouseMessage_DataSqlTable::HouseMessageData;

// The listing detail's first page and its cooperation tab against the demo
// company: logged reveals, the follow-up guard, late replies, the roles.
class TestHouseFirstPage : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();
    void revealsAreLoggedFirst();
    void followUpGuard_data();
    void followUpGuard();
    void lateCountsAreDropped();
    void countsSentAsText_data();
    void countsSentAsText();
    void emptyCountsShowNone_data();
    void emptyCountsShowNone();
    void tabsFollowTheListing();
    void maintainerTakeOverAndReview();
    void rejectedReviewKeepsTheReasonWithTheRecord();
    void agentMeetsRoleRights();
    void managerSetsRulesOnTheCollaborationPage();
    void assignConfirmationIsEscaped();
    void publicPoolRoundTrip();
    void hiddenNumberRows();
    void hiddenNumberRowsTabInReadingOrder();
    void collectKeepsTheListOfTheListingSent();
    void collectDoubleClickSendsOnce();
    void everyRoleIsFilledSomewhere();
    void mapShowsTheEstatesBuildings_data();
    void mapShowsTheEstatesBuildings();
    void contactsAndRoomByAccess_data();
    void contactsAndRoomByAccess();

private:
    void signIn(const QString &phone, bool manager, const QJsonArray &rights = QJsonArray());
    // Gives a fresh copy read from the company's stored row. Changing its fields alters what a
    // page is told, not what the server holds; changeListing() does the latter.
    House house(int id) const { return HouseMessage_DataSqlTable::houseFromJson(m_company->listing(id)); }
    int findListing(int sf, int stype, int types) const;
    QPushButton *button(QWidget *in, const QString &text) const;
    // The number protection's settings, as the company stores them.
    static bool setRinglet(const QJsonObject &ringlet);
};

void TestHouseFirstPage::init()
{
    QVERIFY(startDemo(5, 150));
}

void TestHouseFirstPage::cleanup()
{
    stopDemo();
}

// The rights list is handed over even when it is empty, so a test that names no rights signs in
// with an empty list.
void TestHouseFirstPage::signIn(const QString &phone, bool manager, const QJsonArray &rights)
{
    QVERIFY(signInDemo(phone, manager, &rights));
}

// Stores the settings as compact JSON text under one key of the base table. The tests call it
// after signing in and before setHouseData(), so that the settings are in place when the page
// builds its contact rows.
bool TestHouseFirstPage::setRinglet(const QJsonObject &ringlet)
{
    return BaseMessage_SqlTable().updateValue(QStringLiteral("ringletbaseset"),
                                              QString::fromUtf8(QJsonDocument(ringlet).toJson(QJsonDocument::Compact)));
}

// Gives the first listing that matches all three values, or 0 when there is none. As used here, sf
// is 0 for a public and 1 for a private listing, and types is 0 for sale and 1 for rent.
int TestHouseFirstPage::findListing(int sf, int stype, int types) const
{
    for (int id : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(id);
        if (row.value("sf").toInt() == sf && row.value("stype").toInt() == stype && row.value("types").toInt() == types)
            return id;
    }
    return 0;
}

// Finds a button by its exact caption, hidden ones included, and gives null when no caption
// matches. Captions change with the state, such as 收藏 and 取消收藏, so finding one also tells which
// state the page is in.
QPushButton *TestHouseFirstPage::button(QWidget *in, const QString &text) const
{
    for (QPushButton *b : in->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Clicks the three reveals of a private listing and follows them to the server's log and back into
// the history tab. A reveal marks the page as viewed, sends one app/showphone call and brings a
// new row to the history.
void TestHouseFirstPage::revealsAreLoggedFirst()
{
    signIn(m_company->demoAccount().phone, true);
    const int id = findListing(1, 0, 0);
    QVERIFY(id);
    // The number chooses the lower tab that is open at first: 1 follow-ups, 2 viewings, 3 changes.
    // The history is needed here from the start.
    HouseDetailFirstPageWidget page(nullptr, 3);
    page.resize(900, 640);
    page.show();
    page.setHouseData(house(id), 0, false);
    auto *history = qobject_cast<HouseBookDetailModifyHistoryWidget *>(page.lowerTab(3));
    QVERIFY(history);
    QTRY_VERIFY(!history->rows().isEmpty());
    page.hideRoomMsg();
    page.hideFloorMsg();
    // Masking the room and the floor is not a reveal and must leave the flag unset.
    QVERIFY(!page.detailViewed);

    button(&page, QStringLiteral("查看房号"))->click();
    QVERIFY(page.detailViewed);
    button(&page, QStringLiteral("查看楼层"))->click();
    button(&page, QStringLiteral("显示"))->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/showphone")).size(), 3);
    QStringList bodies;
    for (const auto &post : m_server->requestsTo(QStringLiteral("app/showphone")))
        bodies << QString::fromUtf8(post.body);
    // The three calls are independent and may arrive in another order than the clicks, so both
    // sides are compared sorted.
    bodies.sort();
    QCOMPARE(bodies, (QStringList{QStringLiteral("id=%1&type=1&itemtype=0").arg(id),
                                  QStringLiteral("id=%1&type=1&itemtype=1").arg(id),
                                  QStringLiteral("id=%1&type=1&itemtype=2").arg(id)}));
    // The history tab lists the reveals at once; the values never reach it.
    QTRY_VERIFY(history->rows().size() >= 4);
    QStringList logged;
    // The newest rows come first, so the three reveals are rows 0 to 2.
    for (int i = 0; i < 3; ++i)
        logged << history->rows().at(i).value("content").toString();
    logged.sort();
    QCOMPARE(logged, (QStringList{QStringLiteral("查看了房号"), QStringLiteral("查看了楼层"), QStringLiteral("查看了联系方式")}));
    // The stored contacts are one JSON text. No row's content may be a part of it, which also
    // rules out an empty content, since every text contains the empty one.
    const QString contacts = m_company->listing(id).value("contacts").toString();
    for (const QVariantMap &row : history->rows())
        QVERIFY(!contacts.contains(row.value("content").toString()));
    // A second click masks the contacts again without a log.
    button(&page, QStringLiteral("隐藏"))->click();
    // Gives a fourth request time to arrive before the count is taken.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/showphone")).size(), 3);
}

// Right 30 guards public listings and right 33 private ones. The third row holds the right for the
// other kind, and the last shows that a manager is exempt although the right is held.
void TestHouseFirstPage::followUpGuard_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("sf");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("agent, right 30, public") << false << 30 << 0 << true;
    QTest::newRow("agent, right 33, private") << false << 33 << 1 << true;
    QTest::newRow("agent, right 30, private") << false << 30 << 1 << false;
    QTest::newRow("manager, right 30, public") << true << 30 << 0 << false;
}

void TestHouseFirstPage::followUpGuard()
{
    QFETCH(bool, manager);
    QFETCH(int, right);
    QFETCH(int, sf);
    QFETCH(bool, guarded);
    signIn(m_company->demoAccount().phone, manager, QJsonArray{QJsonObject{{"id", right}, {"selected", true}, {"range", 0}}});
    const int id = findListing(sf, 0, 0);
    QVERIFY(id);
    HouseDetailFirstPageWidget page(nullptr, 1);
    page.setHouseData(house(id), 0, false);
    QVERIFY(page.followUpRefusal().isEmpty());   // nothing revealed yet
    // Stands for a reveal without a click on a button. From here on followUpRefusal() gives a text
    // where the guard applies.
    page.watchTongJi(1);
    QCOMPARE(!page.followUpRefusal().isEmpty(), guarded);
    if (!guarded)
        return;
    QCOMPARE(page.followUpRefusal(), sf ? QStringLiteral("私盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！")
                                        : QStringLiteral("公盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！"));
    // A follow-up written on the follow-up tab lifts the guard.
    auto *follow = qobject_cast<CustomerFollowHistoryWidget *>(page.lowerTab(1));
    QVERIFY(follow);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/followposts")), 1);
    // The tab's first load has to be over before the entry is added, so that its answer cannot be
    // taken for the one that follows the save.
    QVERIFY(testwaits::settle(m_server.get()));
    follow->inputEdit()->setPlainText(QStringLiteral("看过了"));
    follow->addFollow();
    QTRY_VERIFY(page.followAdded);
    QVERIFY(page.followUpRefusal().isEmpty());
    // Both flags go together: clearing followAdded while detailViewed stays set would bring the
    // guard back.
    page.clearFollowFlags();
    QVERIFY(!page.detailViewed && !page.followAdded);
}

// Two listings are set one after the other while the first one's counts are held back for 400 ms.
// They arrive last, with 9 and 9, and must not replace the second listing's 0 and 2.
void TestHouseFirstPage::lateCountsAreDropped()
{
    signIn(m_company->demoAccount().phone, true);
    const QList<int> ids = m_company->listingIds();
    // The first listing's counts come late, after the page moved on.
    const int first = ids.at(0);
    m_server->setHandler(QStringLiteral("app/housebookdetailInfo"), [first](const standin::Request &r) {
        if (r.field(QStringLiteral("id")).toInt() == first)
            return Reply::envelope(200, QJsonObject{{"photocount", 9}, {"videocount", 9}}).withDelay(400);
        return Reply::envelope(200, QJsonObject{{"photocount", 0}, {"videocount", 2}});
    });
    HouseDetailFirstPageWidget page(nullptr, 1);
    page.setHouseData(house(ids.at(0)), 0, false);
    page.setHouseData(house(ids.at(1)), 0, false);
    // One spy for each request the page holds now, among them both count requests. They sit behind
    // pointers because a QSignalSpy can be neither copied nor moved.
    std::vector<std::unique_ptr<QSignalSpy>> finished;
    for (NetRequestObjecet *request : page.findChildren<NetRequestObjecet *>())
        finished.push_back(std::make_unique<QSignalSpy>(request, &NetRequestObjecet::loadFinish));
    auto *label = page.findChild<ImageShowLabel *>();
    QTRY_VERIFY(label->text().contains(QStringLiteral("color:#3485ea;\">2")));
    // The server has sent both answers, yet the page may not have read the late one; hence the
    // wait for loadFinish before the last check.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/housebookdetailInfo")), 2);
    // Every request of the page has ended: the late reply was handled.
    QTRY_VERIFY(std::all_of(finished.begin(), finished.end(), [](const auto &spy) { return spy->size() > 0; }));
    QVERIFY(!label->text().contains(QStringLiteral(">9<")));
}

// An empty shown means that the answer must be refused. 1.5 is a number but no whole count, so it
// is a wrong shape just as words are.
void TestHouseFirstPage::countsSentAsText_data()
{
    QTest::addColumn<QJsonValue>("photos");
    QTest::addColumn<QString>("shown");   // empty: refused as a wrong shape
    QTest::newRow("numbers") << QJsonValue(15) << QStringLiteral("15");
    QTest::newRow("a number in text") << QJsonValue(QStringLiteral("15")) << QStringLiteral("15");
    QTest::newRow("text, no number") << QJsonValue(QStringLiteral("十五")) << QString();
    QTest::newRow("a fraction in text") << QJsonValue(QStringLiteral("1.5")) << QString();
}

// A count the server sends as text is read as its number; text that is no
// count is a wrong shape, told, and the counts shown stay.
void TestHouseFirstPage::countsSentAsText()
{
    QFETCH(QJsonValue, photos);
    QFETCH(QString, shown);
    signIn(m_company->demoAccount().phone, true);
    m_server->setHandler(QStringLiteral("app/housebookdetailInfo"), [photos](const standin::Request &) {
        return Reply::envelope(200, QJsonObject{{"photocount", photos}, {"videocount", QStringLiteral("2")}});
    });
    HouseDetailFirstPageWidget page(nullptr, 1);
    page.setHouseData(house(m_company->listingIds().first()), 0, false);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/housebookdetailInfo")), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    auto *label = page.findChild<ImageShowLabel *>();
    // The label starts at 0 and must still say so after a refused answer, with the notice telling
    // the failure. An accepted answer must bring both counts and no notice.
    if (shown.isEmpty()) {
        QTRY_VERIFY(page.findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
        QVERIFY(label->text().contains(QStringLiteral("\">0<")));
    } else {
        QTRY_VERIFY2(label->text().contains(QStringLiteral("color:#3485ea;\">%1<").arg(shown)), qPrintable(label->text()));
        QVERIFY(label->text().contains(QStringLiteral("color:#3485ea;\">2<")));
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
    }
}

void TestHouseFirstPage::emptyCountsShowNone_data()
{
    // What the server answers for a listing without photos or videos: no
    // failure, but counts of none.
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<int>("videos");
    QTest::newRow("counts: data null") << QJsonValue(QJsonValue::Null) << 0;
    QTest::newRow("counts: data left out") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("counts: photos left out") << QJsonValue(QJsonObject{{"videocount", 3}}) << 3;
    QTest::newRow("counts: photos null") << QJsonValue(QJsonObject{{"photocount", QJsonValue::Null}, {"videocount", 3}}) << 3;
}

void TestHouseFirstPage::emptyCountsShowNone()
{
    QFETCH(QJsonValue, answer);
    QFETCH(int, videos);
    signIn(m_company->demoAccount().phone, true);
    // Shared, so that each copy of the handler counts on the same number, and atomic, so that the
    // handler may run on another thread than the test.
    auto asked = std::make_shared<std::atomic<int>>(0);
    m_server->setHandler(QStringLiteral("app/housebookdetailInfo"), [asked, answer](const standin::Request &) {
        // The listing had photos and videos; its next count has none left.
        return ++*asked == 1 ? Reply::envelope(200, QJsonObject{{"photocount", 5}, {"videocount", 2}})
                            : Reply::envelope(200, answer);
    });
    HouseDetailFirstPageWidget page(nullptr, 1);
    const auto listing = house(m_company->listingIds().first());
    page.setHouseData(listing, 0, false);
    auto *label = page.findChild<ImageShowLabel *>();
    // Waits for the 5 first. Without it the zeros checked below could be those the label started
    // with, and the second answer would prove nothing.
    QTRY_VERIFY2(label->text().contains(QStringLiteral("color:#3485ea;\">5<")), qPrintable(label->text()));
    page.setHouseData(listing, 0, true);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/housebookdetailInfo")), 2);
    QTRY_VERIFY2(!label->text().contains(QStringLiteral("\">5<")), qPrintable(label->text()));
    // A photo count of zero is written in red, a count above zero in blue.
    QVERIFY(label->text().contains(QStringLiteral("color:#ff0000;\">0<")));
    QVERIFY(label->text().contains(videos ? QStringLiteral("color:#3485ea;\">3<") : QStringLiteral("\">0<")));
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(!page.findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
}

void TestHouseFirstPage::tabsFollowTheListing()
{
    signIn(m_company->demoAccount().phone, true);
    const int rent = findListing(0, 0, 1);
    const int sale = findListing(0, 0, 0);
    QVERIFY(rent && sale);
    // Opens on the viewing tab, so setHouseData() asks for the viewings; the follow-ups are asked
    // for once their tab is opened.
    HouseDetailFirstPageWidget page(nullptr, 2);
    page.setHouseData(house(rent), 1, false);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/housebookdaikanposts")).size(), 1);
    page.switchPage(1);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).at(0).field("type"), QStringLiteral("2"));
    page.switchPage(4);
    auto *roles = qobject_cast<HouseBookDetailSeperateWidget *>(page.lowerTab(4));
    // For a rent listing the cooperation tab shows another page than its supported one and sends
    // no fd/Posts.
    QVERIFY(roles && !roles->showsSupportedPage());
    QVERIFY(m_server->requestsTo(QStringLiteral("fd/Posts")).isEmpty());
    // Another kind of page keeps the shown tab.
    page.switchPage(5);
    QVERIFY(roles->isVisibleTo(&page) || !page.isVisible());

    // With the tabs not kept, a new listing loads the open cooperation tab, and the follow-up tab
    // too because it was opened before: its requests go from 1 to 2.
    page.setHouseData(house(sale), 0, false);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("fd/Posts")).size(), 1);
    QVERIFY(roles->showsSupportedPage());
    QTRY_COMPARE(roles->records().size(), 7);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).size(), 2);
    // keepTabs leaves the tabs alone.
    page.setHouseData(house(sale), 0, true);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).size(), 2);

    // Another listing's tags replace the shown ones at once, with none of
    // the old chips left to show under them.
    HouseMessage_DataSqlTable::HouseMessageData tagged = house(rent);
    tagged.tags = QStringList{QStringLiteral("近地铁"), QStringLiteral("学区房"), QStringLiteral("满五")};
    page.setHouseData(tagged, 1, true);
    tagged.tags = QStringList{QStringLiteral("电梯房")};
    page.setHouseData(tagged, 1, true);
    QStringList shown;
    // Tag chips are recognised by a style sheet that starts with color:#. Labels hidden within the
    // page are left out, and the shown texts must equal the new tags, so a chip left over from the
    // three tags before would fail.
    for (QLabel *label : page.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&page) && label->styleSheet().startsWith(QLatin1String("color:#")))
            shown << label->text().trimmed();
    }
    QCOMPARE(shown, tagged.tags);
}

void TestHouseFirstPage::maintainerTakeOverAndReview()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    const int id = findListing(0, 0, 0);
    // 拣入 is offered, and taken, only while nobody maintains the listing.
    QVERIFY(m_company->changeListing(id, {{"weihuren", QString()}}));
    const QString before = m_company->listing(id).value("lasttime").toString();
    HouseBookDetailSeperateWidget roles;
    roles.show();
    roles.setHouseData(house(id), true);
    // One record for each role, at a fixed place in the list: index 1 is the maintainer and index
    // 3 the survey role in the checks below.
    QTRY_COMPARE(roles.records().size(), 7);
    const bool alreadyMine = roles.records().at(1).phone == m_company->demoAccount().phone;
    if (!alreadyMine) {
        roles.jianRuHouse();
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        // The box is answered by emitting its confirm signal in place of a click; the take-over
        // shows in the records after that.
        emit box->sureClick();
        box->closeWidget();
        // value() gives an empty record while the list is being loaded again, where at() would
        // assert on a missing index.
        QTRY_COMPARE(roles.records().value(1).phone, m_company->demoAccount().phone);
        QVERIFY(m_company->listing(id).value("lasttime").toString() > before);
    }
    // A manager reviews a record that waits.
    int waiting = -1;
    const int other = m_company->listingIds().size();
    Q_UNUSED(other)
    for (int candidate : m_company->listingIds()) {
        House h = house(candidate);
        if (h.sf || h.stype || h.types)
            continue;
        // A holder is named but not yet reviewed. Listings whose sf, stype or types is not 0 were
        // passed over above.
        if (!h.shikanren.phone.isEmpty() && !h.shikanren.review) {
            waiting = candidate;
            break;
        }
    }
    if (waiting < 0)
        QSKIP("no survey role waits for review in this demo company");
    roles.setHouseData(house(waiting), true);
    QTRY_COMPARE(roles.records().value(3).state, 1);
    roles.review_item(roles.records().at(3).id);
    QWidget *form = roles.findChild<QWidget *>(QStringLiteral("roleReviewForm"));
    QVERIFY(form);
    // Submitted as it opens, the form approves: the record goes from state 1, waiting, to 2,
    // reviewed, and keeps its holder.
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    QTRY_COMPARE(roles.records().value(3).state, 2);   // reviewed
    QVERIFY(!roles.records().at(3).phone.isEmpty());
}

void TestHouseFirstPage::rejectedReviewKeepsTheReasonWithTheRecord()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    int waiting = 0;
    for (int candidate : m_company->listingIds()) {
        const House h = house(candidate);
        if (!h.shikanren.phone.isEmpty() && !h.shikanren.review) {
            waiting = candidate;
            break;
        }
    }
    QVERIFY2(waiting, "a survey role waits for review in the demo company");
    HouseBookDetailSeperateWidget roles;
    roles.setHouseData(house(waiting), true);
    QTRY_COMPARE(roles.records().value(3).state, 1);
    // Copied before the verdict, because the reload replaces the records while the id is still
    // needed for the checks at the end.
    const RecordId record = roles.records().at(3).id;
    roles.review_item(record);
    QWidget *form = roles.findChild<QWidget *>(QStringLiteral("roleReviewForm"));
    QVERIFY(form);
    form->findChild<QRadioButton *>(QStringLiteral("radioButton_review_close"))->click();
    form->findChild<QTextEdit *>(QStringLiteral("textEdit_reason"))->setPlainText(QStringLiteral("照片不清晰&重拍=1"));
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    // Reloaded: the rejected holder is gone from the role.
    QTRY_VERIFY(roles.records().value(3).phone.isEmpty());
    const standin::Request sent = m_server->requestsTo(QStringLiteral("fd/shenpi")).last();
    QCOMPARE(sent.field(QStringLiteral("id")), record.toString());
    // In the request 2 means rejected. This is another numbering than the record's own state,
    // where 2 is reviewed.
    QCOMPARE(sent.field(QStringLiteral("state")), QStringLiteral("2"));
    QCOMPARE(sent.field(QStringLiteral("remark")), QStringLiteral("照片不清晰&重拍=1"));
    // The reason stays in the record's operation history, newest first.
    const SessionOutcome history =
        sessionCall(api::fd_fendanrecord, FormBody().add(QStringLiteral("id"), record).add(QStringLiteral("pageindex"), 1));
    QVERIFY2(history.success, qPrintable(history.message));
    QCOMPARE(history.data.toArray().first().toObject().value("content").toString(),
             QStringLiteral("驳回：照片不清晰&重拍=1"));
    // Decided once: another verdict on the record is refused.
    QCOMPARE(sessionCall(api::fd_shenpi, FormBody().add("id", record).add("state", 1).add("remark", "")).code, 405);
}

// Checks the refusals in the widget, which answers with a box, and on the server, which must
// refuse direct calls on its own. Taking over a listing that nobody maintains is granted, but the
// role then waits for review.
void TestHouseFirstPage::agentMeetsRoleRights()
{
    ScriptedAlerts alerts;
    signIn(m_company->invitedAccount().phone, false);
    QVERIFY(sessionCall(serverRootUrl + QStringLiteral("workcenter/joincompany"),
                        FormBody().add(QStringLiteral("companyid"), m_company->companyId()))
                .success);
    const int id = findListing(0, 0, 0);
    // A listing of the company nobody maintains, in a state and lock the
    // agent sees: one he may take over.
    QVERIFY(m_company->changeListing(
        id, {{"weihuren", QString()}, {"newstate", QStringLiteral("A")}, {"suopan", 0}, {"fengpan", 0}}));
    const QString before = m_company->listing(id).value("lasttime").toString();
    HouseBookDetailSeperateWidget roles;
    roles.setHouseData(house(id), true);
    QTRY_COMPARE(roles.records().size(), 7);
    // No review right: refused on the client.
    HouseRoleRecord waiting = roles.records().at(2);
    // The record is a copy; setting it to waiting makes the widget treat it as open for review
    // without touching the server.
    waiting.state = 1;
    roles.operate(waiting, QStringLiteral("等待审核"));
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("您没有审核权限，如有需要请联系管理员！"));
    box->closeWidget();
    // And on the server: no removal, assignment, review or move to the pool.
    QCOMPARE(sessionCall(api::fd_JieChu, FormBody().add("id", id * 10 + 1).add("itemid", id).add("type", 1)).code, 405);
    QCOMPARE(sessionCall(api::fd_changeweihuren, FormBody().add("id", id).add("staffid", 1)).code, 405);
    QCOMPARE(sessionCall(api::fd_shenpi, FormBody().add("id", id * 10 + 1).add("state", 1).add("remark", "")).code, 405);
    const int privateListing = findListing(1, 0, 0);
    QCOMPARE(sessionCall(api::app_housebookzhuangongpan, FormBody().add("id", privateListing)).code, 405);
    // None of the refused calls may have touched either listing.
    QCOMPARE(m_company->listing(id).value("lasttime").toString(), before);
    QCOMPARE(m_company->listing(privateListing).value("sf").toInt(), 1);
    // Taking over the maintainer role waits for review.
    QVERIFY(sessionCall(api::fd_hbweihuren, FormBody().add("itemid", id)).success);
    // The call went past the widget, so the widget has to be told to load its records again.
    roles.download_dataList();
    QTRY_COMPARE(roles.records().value(1).phone, m_company->invitedAccount().phone);
    QCOMPARE(roles.records().at(1).state, 1);
    // "设置规则" is a manager's.
    roles.ruleSet();
    // Boxes are counted from 0 over the whole test, so the second one has index 1 although the
    // first is closed.
    box = alerts.waitForBox(1);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("您没有设置权限！"));
    QVERIFY(!roles.window()->findChild<HouseBookSetWidget *>());
}

void TestHouseFirstPage::managerSetsRulesOnTheCollaborationPage()
{
    signIn(m_company->demoAccount().phone, true);
    QWidget host;
    // The host owns the tab and is its window. The rule dialog and its popup are looked up below
    // the host, not below the tab.
    auto *roles = new HouseBookDetailSeperateWidget(&host);
    host.resize(1000, 760);
    host.show();
    roles->ruleSet();
    auto *dialog = host.findChild<HouseBookSetWidget *>();
    QVERIFY(dialog);
    auto *stack = dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(qobject_cast<HouseBookHighSeperateSetWidget *>(stack->currentWidget()));
    // A QPointer turns null when its object is deleted, so the wait at the end is over once
    // closing the dialog has destroyed the popup.
    QPointer<CommonAddWidget> popup = host.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    emit dialog->closeWidget();
    QTRY_VERIFY(!popup);
}

void TestHouseFirstPage::assignConfirmationIsEscaped()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    HouseBookDetailSeperateWidget roles;
    roles.setHouseData(house(findListing(0, 0, 0)), false);
    roles.weiHuPeople({{"name", "<b>王&五</b>"}, {"phone", "13800000009"}, {"id", 3}});
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QTextDocument shown;
    // Reading the message as rich text and back to plain text gives what the user sees. Unescaped,
    // the tags in the name would be taken as markup and vanish from the plain text.
    shown.setHtml(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("你确定要将该房源的维护人分配给<b>王&五</b><13800000009>吗？"));
    box->closeWidget();
}

void TestHouseFirstPage::publicPoolRoundTrip()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    const int id = findListing(1, 0, 0);
    QVERIFY(id);
    const QString before = m_company->listing(id).value("lasttime").toString();
    HouseDetailFirstPageWidget page(nullptr, 1);
    page.show();
    page.setHouseData(house(id), 0, false);
    QVERIFY(button(&page, QStringLiteral("转为公盘")));
    QSignalSpy refreshed(&page, &HouseDetailFirstPageWidget::refreshData);
    page.changeToPublicHouse();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    emit box->sureClick();
    box->closeWidget();
    // sf turns from 1 to 0 in the company's own row, so the move has reached the server and not
    // just the page.
    QTRY_COMPARE(m_company->listing(id).value("sf").toInt(), 0);
    QVERIFY(m_company->listing(id).value("lasttime").toString() > before);
    // The local store is synchronised, then the page tells its window.
    QTRY_VERIFY_WITH_TIMEOUT(refreshed.size() >= 1, kTestWaitMs);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookzhuangongpan")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookzhuangongpan")).at(0).body,
             QStringLiteral("id=%1").arg(id).toUtf8());
    // A second move is refused and changes nothing.
    const QString after = m_company->listing(id).value("lasttime").toString();
    QCOMPARE(sessionCall(api::app_housebookzhuangongpan, FormBody().add("id", id)).code, 405);
    QCOMPARE(m_company->listing(id).value("lasttime").toString(), after);
}

void TestHouseFirstPage::everyRoleIsFilledSomewhere()
{
    // The demo has public sale listings with all seven roles, some waiting.
    bool full = false;
    bool waiting = false;
    // mid() looks at the first 40 listings, or at fewer when there are not as many.
    for (int id : m_company->listingIds().mid(0, 40)) {
        const House h = house(id);
        const QList<HouseMessage_DataSqlTable::XieZuoItemData> roles{h.lururen, h.weihuren, h.weituoren, h.shikanren,
                                                                     h.yaoshiren, h.dujiaren, h.chengjiaoren};
        const bool all = std::all_of(roles.begin(), roles.end(), [](const auto &r) { return !r.phone.isEmpty(); });
        full = full || all;
        // Waiting is counted only on a listing whose seven roles are all filled, so a role without
        // a holder cannot pass for one that waits.
        waiting = waiting || (all && std::any_of(roles.begin(), roles.end(), [](const auto &r) { return !r.review; }));
    }
    QVERIFY(full);
    QVERIFY(waiting);
}

void TestHouseFirstPage::hiddenNumberRows()
{
    ScriptedAlerts alerts;
    signIn(m_company->demoAccount().phone, true);
    // Sale listings are covered by grade, here A alone, and rent listings by the choose flag. The
    // rent listing below therefore gets rows that can dial, and the sale listing of grade E at the
    // end does not.
    const QJsonObject ringlet{{"isopen", true},
                              {"housebook", QJsonObject{{"sale", QJsonObject{{"A", true}}},
                                                        {"rent", QJsonObject{{"choose", true}}}}}};
    QVERIFY(setRinglet(ringlet));
    const int rent = findListing(0, 0, 1);
    House listing = house(rent);
    // Only the half-masked number goes out (blanks dropped); a number of
    // seven digits or fewer has no such form and asks nothing.
    listing.contacts = QStringLiteral("[{\"name\":\"甲\",\"phone\":\"1391111\",\"level\":\"1\"},"
                                      "{\"name\":\"乙\",\"phone\":\"139 1111 0002\",\"level\":\"2\"}]");
    // The server gets the same contacts as the page, so that the masked number it receives belongs
    // to a contact it stores.
    QVERIFY(m_company->changeListing(rent, {{QStringLiteral("contacts"), listing.contacts}}));
    HouseDetailFirstPageWidget page(nullptr, 1);
    page.setHouseData(listing, 1, false);
    auto rows = page.findChildren<YingHaoListItemView *>();
    QCOMPARE(rows.size(), 2);
    // The last contact ends up on top.
    auto *top = button(&page, QStringLiteral("乙（隐号模式）"));
    QVERIFY(top);
    QVERIFY(!page.detailViewed);
    // "拨打" of that contact's row asks for the safe number.
    auto dial = [](QPushButton *title) {
        // Each row has a button of this name, so it is looked up from the title's own parent.
        title->parentWidget()->findChild<QPushButton *>(QStringLiteral("pushButton_call"))->click();
    };
    dial(top);
    QTRY_VERIFY(page.detailViewed);
    const auto asked = m_server->requestsTo(QStringLiteral("call/getPhonex"));
    QCOMPARE(asked.size(), 1);
    // The blanks go, then the first three and last four digits stay with four stars between:
    // eleven digits give 139****0002. Seven digits are used up by 3 + 4, so nothing would be left
    // to mask.
    QCOMPARE(asked.at(0).body, FormBody().add("type", 4).add("itemid", rent).add("wphone", "139****0002").toUtf8());
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/showphone")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/showphone")).at(0).field("itemtype"), QStringLiteral("0"));
    QString shown;
    // Joins the texts of all rows. The result must start with the contact's name and the number
    // from the service, here beginning with 170, and hold the stored number nowhere.
    for (auto *row : page.findChildren<YingHaoListItemView *>())
        shown += row->shownNumber();
    QVERIFY(shown.startsWith(QStringLiteral("乙 170")));
    QVERIFY(!shown.contains(QStringLiteral("139 1111 0002")));
    dial(button(&page, QStringLiteral("甲（隐号模式）")));
    // A request for the seven-digit number would have arrived by now, so a count still at 1 shows
    // that none was sent.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("call/getPhonex")).size(), 1);

    // A sale listing of a grade the service does not cover stays masked.
    House sale = house(findListing(0, 0, 0));
    sale.newstate = QStringLiteral("E");
    page.setHouseData(sale, 0, false);
    QVERIFY(button(&page, QStringLiteral("显示")));
}

// The contacts' rows are made after the detail around them, each above the
// one before: Tab reads them as they stand, each contact's name before its
// 拨打, the upper contact before the lower, not 拨打 of the lower first and
// then back up to the name of the one above.
void TestHouseFirstPage::hiddenNumberRowsTabInReadingOrder()
{
    signIn(m_company->demoAccount().phone, true);
    const QJsonObject ringlet{{"isopen", true}, {"housebook", QJsonObject{{"rent", QJsonObject{{"choose", true}}}}}};
    QVERIFY(setRinglet(ringlet));
    const int rent = findListing(0, 0, 1);
    House listing = house(rent);
    // Both numbers have eleven digits here, so both rows are ones that can dial.
    listing.contacts = QStringLiteral("[{\"name\":\"甲\",\"phone\":\"139 1111 0001\",\"level\":\"1\"},"
                                      "{\"name\":\"乙\",\"phone\":\"139 1111 0002\",\"level\":\"2\"}]");
    HouseDetailFirstPageWidget page(nullptr, 1);
    page.resize(900, 900);
    page.setHouseData(listing, 1, false);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QPushButton *top = button(&page, QStringLiteral("乙（隐号模式）"));
    QPushButton *below = button(&page, QStringLiteral("甲（隐号模式）"));
    QVERIFY(top && below);
    // The expected order is built from top to below, so their real positions are checked first.
    QVERIFY(top->mapTo(&page, QPoint()).y() < below->mapTo(&page, QPoint()).y());
    // The stops of the two rows in reading order.
    QList<QWidget *> expected;
    for (QPushButton *title : {top, below}) {
        // The names stand in reading order within a row. A stop that is missing or hidden is
        // passed over, so the list holds what Tab can reach.
        for (const char *name : {"pushButton_title", "pushButton_realNum", "pushButton_call"}) {
            auto *stop = title->parentWidget()->findChild<QPushButton *>(QLatin1String(name));
            if (stop && stop->isVisible())
                expected << stop;
        }
    }
    QCOMPARE(expected.first(), static_cast<QWidget *>(top));
    QCOMPARE(expected.last()->objectName(), QStringLiteral("pushButton_call"));
    top->setFocus(Qt::TabFocusReason);
    QList<QWidget *> walked{QApplication::focusWidget()};
    // The first stop already has the focus: with four stops three presses are needed.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget();
    }
    QCOMPARE(walked, expected);
    // And back again.
    for (int i = expected.size() - 2; i >= 0; --i) {
        // Starts one before the last stop, where the forward walk ended, and goes up to the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), expected.at(i));
    }
}

void TestHouseFirstPage::collectKeepsTheListOfTheListingSent()
{
    signIn(m_company->demoAccount().phone, true);
    const QList<int> ids = m_company->listingIds();
    // Reads the stored collection, ids joined by commas. Empty parts are skipped, so an empty text
    // gives an empty list and not one empty id.
    auto likes = [] {
        HouseBookSet_SqlTable set;
        QVariantMap cache;
        return set.getLikeHistory(cache).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    HouseDetailFirstPageWidget page(nullptr, 1);
    House first = house(ids.at(0));
    // The copy is set to not collected, whatever the demo row says, so the first call collects.
    first.islike = 0;
    page.setHouseData(first, 0, false);
    QVERIFY(button(&page, QStringLiteral("收藏")));
    page.collocteHouse();
    QTRY_VERIFY(button(&page, QStringLiteral("取消收藏")));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/collection")).at(0).body,
             QStringLiteral("id=%1&type=1").arg(ids.at(0)).toUtf8());
    QCOMPARE(likes(), QStringList{QString::number(ids.at(0))});

    // A reply that comes after the page moved on changes only the list.
    m_server->script(QStringLiteral("app/collection"), Reply::envelope(200, QJsonValue()).withDelay(300));
    // Takes the first listing out again, but the answer is held back for 300 ms and the page shows
    // the second listing by then. The first id must leave the list while the second listing keeps
    // its own state.
    page.collocteHouse();
    House second = house(ids.at(1));
    second.islike = 0;
    page.setHouseData(second, 0, false);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/collection")), 2);
    QTRY_VERIFY(likes().isEmpty());
    QVERIFY(button(&page, QStringLiteral("收藏")));
    QCOMPARE(page.currentHouse().islike, 0);

    // The same listing came in again before the answer, once as it was and
    // once already collected: either way the answer leaves it collected.
    for (int reloaded : {0, 1}) {
        // The pass before has stored the id; without clearing, the comparison below would hold
        // before any answer came.
        HouseBookSet_SqlTable::updateValue(QStringLiteral("likehistory"), QString());
        second.islike = 0;
        page.setHouseData(second, 0, false);
        page.collocteHouse();
        // The answer has to set the state that was sent and not flip the one it finds: flipping
        // would turn a listing reloaded as 1 back to 0.
        second.islike = reloaded;
        page.setHouseData(second, 0, true);
        // The stored list takes the listing when the page has the answer.
        QTRY_COMPARE(likes(), QStringList{QString::number(ids.at(1))});
        QCOMPARE(page.currentHouse().islike, 1);
        QVERIFY2(button(&page, QStringLiteral("取消收藏")), qPrintable(QString::number(reloaded)));
    }
}

void TestHouseFirstPage::mapShowsTheEstatesBuildings_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("first page") << "first";
    // It drew no building: its own tree had no coordinates.
    QTest::newRow("description page") << "description";
}

// The map button of either detail page opens the estate's building tree:
// one marker a building.
void TestHouseFirstPage::mapShowsTheEstatesBuildings()
{
    QFETCH(QString, page);
    signIn(m_company->demoAccount().phone, true);
    const House listing = house(m_company->listingIds().first());
    CommunityRecord estate = m_company->estate(int(listing.mycommunityid.value()));
    const QJsonArray buildings = QJsonDocument::fromJson(estate.value("building").toString().toUtf8()).array();
    // With a single building, one marker for the estate itself would look the same as one marker
    // for each building.
    QVERIFY(buildings.size() > 1);
    // As the synchronisation gives it: the buildings as a list.
    estate.insert("building", buildings.toVariantList());
    // The estate goes into the local table before the pages get the listing.
    CommunityMessage_DataSqlTable().insertCommunities({estate});

    HouseDetailFirstPageWidget first(nullptr, 1);
    HouseDetailDescribesWidget description;
    first.setHouseData(listing, 0, false);
    description.setHouseData(listing);
    // The map opens as a window of its own, so it is found as the top-level widget that was not
    // there before.
    const QSet<QWidget *> before = QSet<QWidget *>::fromList(QApplication::topLevelWidgets());
    if (page == "first")
        first.showHouseMap();
    else
        description.findChild<QPushButton *>("pushButton_map")->click();
    MyWebWidget *window = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && qobject_cast<MyWebWidget *>(widget))
            window = qobject_cast<MyWebWidget *>(widget);
    }
    QVERIFY(window);
    QWebFrame *frame = window->webView()->page()->mainFrame();
    const auto markers = [frame] {
        // Until the map page has loaded and defined its function this gives an empty text, which
        // parses to no markers, so the count is 0 and the wait goes on.
        const QString placed = frame->evaluateJavaScript("typeof placedMarkers === 'function' ? placedMarkers() : ''").toString();
        return QJsonDocument::fromJson(placed.toUtf8()).object().value("markers").toArray().size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(markers(), buildings.size(), 20000);
    QCOMPARE(window->webView()->url().path(), QString("/map/residence.html"));
    window->close();
}

void TestHouseFirstPage::collectDoubleClickSendsOnce()
{
    signIn(m_company->demoAccount().phone, true);
    const int id = m_company->listingIds().at(0);
    auto likes = [] {
        HouseBookSet_SqlTable set;
        QVariantMap cache;
        return set.getLikeHistory(cache).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    HouseDetailFirstPageWidget page(nullptr, 1);
    House listing = house(id);
    listing.islike = 0;
    page.setHouseData(listing, 0, false);
    // The stored list already names the listing (a sync that came first).
    QVERIFY(HouseBookSet_SqlTable::updateValue("likehistory", QString::number(id)));
    // The answer is held back for 200 ms so that the second click falls into the time while the
    // first is still open.
    m_server->script(QStringLiteral("app/collection"), Reply::envelope(200, QJsonValue()).withDelay(200));
    // The pointer is kept for both clicks, because a second lookup by caption would fail if the
    // first click changed the caption.
    QPushButton *collect = button(&page, QStringLiteral("收藏"));
    QVERIFY(collect);
    collect->click();
    collect->click();
    QTRY_VERIFY(button(&page, QStringLiteral("取消收藏")));
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/collection")).size(), 1);
    // The id was stored before the click, and adding it again must not make it appear twice.
    QCOMPARE(likes(), QStringList{QString::number(id)});
    QCOMPARE(page.currentHouse().islike, 1);

    // Once answered, the next click takes the listing out again.
    button(&page, QStringLiteral("取消收藏"))->click();
    QTRY_VERIFY(button(&page, QStringLiteral("收藏")));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/collection")).size(), 2);
    QVERIFY(likes().isEmpty());
}

// Right 32 opens a private listing's contacts: range 0 for the whole company, 1 for the agent's
// own store. An exclusive listing is closed whether public or private, and the rows with range 2
// and with sf 2 are closed as well. The own store is true in those two, so it cannot be what
// closes them.
void TestHouseFirstPage::contactsAndRoomByAccess_data()
{
    QTest::addColumn<int>("sf");
    QTest::addColumn<int>("hbdujia");
    QTest::addColumn<int>("range");   // of right 32; -1 not held
    QTest::addColumn<bool>("ownStore");
    QTest::addColumn<QString>("unitNo");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("name");
    QTest::newRow("public") << 0 << 0 << -1 << false << "2" << true << "翠湖苑3-2-501";
    // The unit -1 stands for none: the name reads 翠湖苑3#501 in place of 翠湖苑3-2-501.
    QTest::newRow("public, exclusive") << 0 << 1 << 0 << true << "-1" << false << "翠湖苑3#501";
    QTest::newRow("private, right 32 company") << 1 << 0 << 0 << false << "2" << true << "翠湖苑3-2-501";
    QTest::newRow("private, right 32 store, other store") << 1 << 0 << 1 << false << "2" << false << "翠湖苑3-2-501";
    QTest::newRow("private, right 32 store, own store") << 1 << 0 << 1 << true << "2" << true << "翠湖苑3-2-501";
    QTest::newRow("private, right 32 self") << 1 << 0 << 2 << true << "2" << false << "翠湖苑3-2-501";
    QTest::newRow("private, exclusive, right 32 company") << 1 << 1 << 0 << true << "2" << false << "翠湖苑3-2-501";
    QTest::newRow("scope 2") << 2 << 0 << 0 << true << "2" << false << "翠湖苑3-2-501";
}

// An agent who is neither the listing's own nor a manager sees its contacts
// only as the access rule allows, else the agent entry; the room number is
// revealed with its unit or "#" where there is none.
void TestHouseFirstPage::contactsAndRoomByAccess()
{
    QFETCH(int, sf);
    QFETCH(int, hbdujia);
    QFETCH(int, range);
    QFETCH(bool, ownStore);
    QFETCH(QString, unitNo);
    QFETCH(bool, full);
    QFETCH(QString, name);
    QJsonArray rights;
    if (range >= 0)
        rights.append(QJsonObject{{"id", 32}, {"selected", true}, {"range", range}});
    signIn(m_company->demoAccount().phone, false, rights);
    const int id = findListing(0, 0, 0);
    QVERIFY(id);
    House listing = house(id);
    // The listing is put into this store or into one numbered 1000 higher, which cannot be the
    // agent's own.
    const int myStore = m_company->staff(m_company->demoAccount().phone).storeId;
    // Another phone than the agent's, so that the listing does not count as the agent's own and
    // the access rule decides.
    listing.userphone = QStringLiteral("13900009999");
    listing.author = QStringLiteral("王五");
    listing.sf = sf;
    listing.hbdujia = hbdujia;
    listing.storeid = RecordId::stored(ownStore ? myStore : myStore + 1000);
    listing.newstate = QStringLiteral("E");   // never through the call service
    listing.contacts = QStringLiteral(R"([{"name":"张三","phone":"13511112222","level":"业主"},)"
                                      R"({"name":"李四","phone":"13533334444","level":"家属"}])");
    listing.name = QStringLiteral("翠湖苑");
    listing.buildingNo = QStringLiteral("3");
    listing.unitNo = unitNo;
    listing.roomNo = QStringLiteral("501");
    listing.floors = 6;
    listing.allfloors = 18;
    HouseDetailFirstPageWidget page(nullptr, 3);
    page.resize(900, 640);
    page.show();
    page.setHouseData(listing, 0, false);
    page.showRoomMsg();
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("nameLabel"))->text(), name);
    page.showFloorMsg();
    QVERIFY(page.findChild<QLabel *>(QStringLiteral("contentLabel_6"))->text().startsWith(QStringLiteral("楼层：6/18")));
    page.hideFloorMsg();
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("contentLabel_6"))->text(), QStringLiteral("楼层：*/*层"));
    // The contacts are still masked after room and floor were shown: each part has its own reveal.
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("contactLabel"))->text(), QStringLiteral("*************"));
    button(&page, QStringLiteral("显示"))->click();
    // Full access gives one line for each contact with the level in brackets. Otherwise the author
    // and userphone set above are shown as the agent entry.
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("contactLabel"))->text(), full ? QStringLiteral("张三(业主) 13511112222\n李四(家属) 13533334444")
                                             : QStringLiteral("经纪人-王五 13900009999"));
    // The reveal is logged whatever the rule let through.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/showphone")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/showphone")).at(0).field("itemtype"), QStringLiteral("0"));
}

QTEST_MAIN(TestHouseFirstPage)
#include "tst_housefirstpage.moc"
