/*
 * Drives the estate windows and the server's estate calls through QtTest, with a demo server
 * running in the test process over a company generated in memory. A test signs in, which starts a
 * server session and opens the local databases, and then works a widget or posts a form directly.
 * It judges the outcome from up to three sides: what the widget shows, what the server logged and
 * what the company stored. Since requests are answered through the event loop, signal spies and
 * waits stand between an action and its check, and a check that nothing was sent comes after the
 * traffic has settled. The fixture is rebuilt around each test function and data row, so changes
 * made by one test do not reach the next.
 */
#include "TestSupport.h"
#include "DemoStandin.h"
#include "TestIds.h"
#include "../widgets/ScriptedAlerts.h"
#include "EstateFixture.h"
#include "KeyboardKit.h"
#include <QScrollArea>
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/ShowAdsWidget.h"

#include "estate/AddXiaoQuMessage.h"
#include "estate/BaseCommunityMessageDetailWidget.h"
#include "estate/ChooseDealToCommunityWidget.h"
#include "estate/CommunityBaseSetWidget.h"
#include "estate/CommunityHuTypePhotoAddWidget.h"
#include "estate/CommunityHuTypePhotoListWidget.h"
#include "estate/CommunityMapRightShowWidget.h"
#include "estate/CommunityMessageDetailStackWidget.h"
#include "estate/EstateArchiveLeastPage.h"
#include "estate/EstateForms.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "platform/AppPaths.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include "widgets/rights/CustomTreeWidget.h"

#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QWebFrame>
#include <QWebPage>

#include <cmath>
#include <functional>
#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::Reply;
using standin::StandinServer;

namespace {

// Gives an empty text for a null box, so that the result of a wait that ran out can be passed
// straight in: the comparison with the expected words then fails instead of the test crashing. A
// box that does exist has to own a label named contentLabel.
QString boxText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// Wraps plain texts in the record shape that setAddHousePeiTao takes, one map with a "title" key
// per text and in the same order. Two texts give two maps, and an empty list gives an empty list.
QList<QVariantMap> titles(const QStringList &texts)
{
    // The order of the texts is kept, because the tests compare the first and last tag after the
    // round trip.
    QList<QVariantMap> items;
    for (const QString &text : texts)
        items.append(QVariantMap{{QStringLiteral("title"), text}});
    return items;
}

} // namespace

// The estate forms against the demo company: estates and floor plans saved
// and read back unchanged, rights, pictures saved into a chosen folder and
// the floor-plan tags.
class TestEstateDemo : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test. A proxy configured on the machine would
    // otherwise stand between the widgets and the server in this process.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    // QtTest calls init and cleanup around each test function, and for a test with data around
    // each of its rows. Every row therefore starts from a newly generated company.
    void init();
    void cleanup();
    void estateRoundTrip();
    void agentRights();
    void floorPlansWithTags();
    void floorPlanAreaMustBeANumber_data();
    void floorPlanAreaMustBeANumber();
    void floorPlanRoomsMustBeCounts_data();
    void floorPlanRoomsMustBeCounts();
    void floorPlanRights();
    void floorPlansOfManyAreCutWithANotice();
    void failedPictureUploadPostsNothing();
    void closingFloorPlanEditorMidCompression();
    void downloadsStayInTheFolder();
    void tagSettings();
    void tagSettingsWithoutTheirList();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();
    void failuresReachTheUser_data();
    void failuresReachTheUser();
    void detailWindowTabs();
    void editedPlanKeepsTheKeyboard();
    void detailPopupsPassTheKeyboardCheck_data();
    void detailPopupsPassTheKeyboardCheck();
    void annotationPageAnswersTheForm();
    void archiveFormChainEndsOnSubmit();
    void buildingMarkersStayInViewAndApart();
    void standinRefusesBadEstates_data();
    void standinRefusesBadEstates();
    void editKeepsWhatTheFormDoesNotSend();
    void mergeCountsOnlyListingsHeldTwice();
    void mergeMovesListingsAndDeletesTheEstate();
    void mergeLeavesNoListingInABuildingTheTargetLacks();
    void mergeCountsWhatItMakesWait_data();
    void mergeCountsWhatItMakesWait();
    void mergeRefusals_data();
    void mergeRefusals();
    void doublePressSendsOnce_data();
    void doublePressSendsOnce();

private:
    // Two estates that both hold listings, the first one's listings by id.
    void pickEstates(int *from, int *to, QList<int> *fromListings) const;
    // Makes listing id the same home as a listing of estate to.
    void makeTwin(int id, int to);
    // The manager flag and the right numbers go into the local databases alone; the server gets
    // the phone and the password and judges rights by its own records. A test can therefore make
    // the client believe something else than the server does.
    void signIn(const QString &phone, bool manager, const QList<int> &rights = {});
    // Loads an estate's floor plans through the list widget, and so over the server, rather than
    // from the company's storage. The estate is given by the company's own number.
    QList<QVariantMap> loadPlans(int estate);
    // A stored record's id, and a stored record, as the client receives them.
    QVariantMap served(const QVariantMap &record) const { return asServed(record, *m_server); }
    // The members stand in the order in which init builds them. The accounts are built on the
    // company and the server on both, so destruction in reverse order takes down the users before
    // what they use.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
};

// Builds the fixture from the bottom up: a temporary application folder, the recorder for request
// messages, the company, its accounts, and last the server that answers from them. The paths can
// be set once the server runs, because its root address is not known earlier.
void TestEstateDemo::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    // The login cookies are globals and outlive a test. Cleared here, they cannot carry the
    // session of another test into this one.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    // The seed, the sizes and the clock are constants, so the generated data does not depend on
    // the day of the run. Several tests lean on what this data holds, such as an estate with two
    // floor plans or two estates with three listings.
    options.seed = 7;
    options.listings = 200;
    options.stores = 2;
    options.staffPerStore = 3;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    // The company is kept in an in-memory database, so nothing of it is left on disk. When
    // creation fails, the reason is in error and becomes the test's message.
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    // Must follow the start of the server: the api:: paths that the tests post to are built on
    // this root address.
    initApiPaths(m_server->rootUrl());
}

// Takes the fixture down in the reverse order of init. The server goes first because it answers
// from the accounts and the company. A test may already have dropped the server itself; resetting
// an empty pointer does nothing.
void TestEstateDemo::cleanup()
{
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    m_ui.reset();
    m_root.reset();
    // Cleared here as well as in init, so that code running after the last test does not see a
    // session of a server that is gone.
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// Signs in on both sides: first at the server, which gives the session its cookies, then in the
// local databases from which the client takes its rights. A failed check returns from this helper
// and not from the calling test, but QtTest marks that test as failed all the same.
void TestEstateDemo::signIn(const QString &phone, bool manager, const QList<int> &rights)
{
    QVERIFY2(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")), qPrintable(phone));
    // The databases are opened for the same phone and company that the server session has. Calling
    // openDatabases again with other rights changes what the client may do without a new sign-in;
    // floorPlanRights uses this.
    QVERIFY(EstateFixture::openDatabases(phone, m_company->companyId(), manager, rights));
}

// Returns the records of a fresh list widget once its backCount signal says that the load has
// ended. The wait runs an event loop, so other pending events are handled too. After 20 seconds
// without the signal the result is empty, which looks the same as an estate without plans; callers
// therefore check sizes.
QList<QVariantMap> TestEstateDemo::loadPlans(int estate)
{
    CommunityHuTypePhotoListWidget list;
    // The spy is connected before the load starts, so that the signal cannot slip past between the
    // two calls.
    QSignalSpy counted(&list, &CommunityHuTypePhotoListWidget::backCount);
    list.setTypeAndLoad(servedId(estate));
    if (!counted.wait(20000))
        return {};
    return list.records();
}

// Sends an estate through the form and compares it in the company's storage and in the local
// archive. The texts are full of characters that form encoding reserves (& = + % # and a line
// break): left unescaped, & would cut the value in two and + would arrive as a space.
void TestEstateDemo::estateRoundTrip()
{
    signIn(m_company->demoAccount().phone, true);
    const QString name = QStringLiteral("和平里&a=b+c%d 小区");
    const QString remark = QStringLiteral("备注 & = + % #\n第二行");
    const int before = m_company->estateCount();

    AddXiaoQuMessage form;
    form.findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(name);
    auto *other = form.findChild<QLineEdit *>(QStringLiteral("lineEdit_otherName"));
    other->setText(QStringLiteral("和平&里"));
    // Typing another name is not enough; addOtherName takes it from the field into the form's
    // list, from which it is submitted.
    form.addOtherName();
    form.findChild<QLineEdit *>(QStringLiteral("adressLineEdit"))->setText(QStringLiteral("和平路 1+1 号"));
    form.findChild<QPlainTextEdit *>(QStringLiteral("textEdit_remark"))->setPlainText(remark);
    // The signal tells that the whole submission has ended, the synchronisation included. Waiting
    // for it is what allows the local archive to be read below without a wait of its own.
    QSignalSpy added(&form, &AddXiaoQuMessage::operateSuccess);
    form.readySubmit();
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kTestWaitMs);
    QCOMPARE(m_company->estateCount(), before + 1);
    // The new estate is taken to be the last of the company's ids, which holds as long as ids are
    // listed in the order of creation. The count checked just before shows that exactly one was
    // added.
    const int id = m_company->estateIds().last();
    QVariantMap stored = m_company->estate(id);
    QCOMPARE(stored.value("name").toString(), name);
    QCOMPARE(stored.value("othrename").toString(), QStringLiteral("和平&里"));
    QCOMPARE(stored.value("address").toString(), QStringLiteral("和平路 1+1 号"));
    QCOMPARE(stored.value("remark").toString(), remark);
    // The synchronisation that ended the submission brought it to the local archive.
    const CommunityRecord local = CommunityMessage_DataSqlTable().getCommunity(servedId(id));
    // The local copy is looked up by the served id and not by the company's own number, since the
    // client knows an estate by the id it received.
    QCOMPARE(local.value("name").toString(), name);
    QCOMPARE(local.value("othrename").toString(), QStringLiteral("和平&里"));
    QCOMPARE(local.value("remark").toString(), remark);

    // Edited from the stored record: what was not touched comes back unchanged.
    AddXiaoQuMessage edit;
    // The form is filled from the record as a client receives it, with served ids. One field is
    // then changed, so the name and remark checked afterwards travel from the record through the
    // form and back.
    edit.setEditData(served(stored), false);
    edit.findChild<QLineEdit *>(QStringLiteral("primaryschoolEdit"))->setText(QStringLiteral("实验%小学"));
    QSignalSpy edited(&edit, &AddXiaoQuMessage::operateSuccess);
    edit.readySubmit();
    QTRY_COMPARE_WITH_TIMEOUT(edited.count(), 1, kTestWaitMs);
    stored = m_company->estate(id);
    QCOMPARE(stored.value("name").toString(), name);
    QCOMPARE(stored.value("remark").toString(), remark);
    QCOMPARE(stored.value("primaryschool").toString(), QStringLiteral("实验%小学"));
    // A new table object reads the archive again, to show that an edit is synchronised just as an
    // addition is.
    QCOMPARE(CommunityMessage_DataSqlTable().getCommunity(servedId(id)).value("primaryschool").toString(),
             QStringLiteral("实验%小学"));
    // Saving an estate must not ask for its listing count; that request belongs to deleting one,
    // as the rows of doublePressSendsOnce show.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/communityhousecount")).isEmpty());
}

// Posts to the server directly instead of using widgets, because the client's own checks would
// stop the forbidden actions before a request was made. What is tested here is the server's
// refusal.
void TestEstateDemo::agentRights()
{
    // The invited agent joins a store: the agents' job holds item 18 (adding
    // estates) but neither 19 (floor plans, tags) nor 56 (renaming).
    signIn(m_company->invitedAccount().phone, false);
    // The account is invited but not yet a member, so it has to join before it gets the rights of
    // a job in the company.
    QVERIFY(sessionCall(serverRootUrl + QStringLiteral("workcenter/joincompany"),
                        FormBody().add(QStringLiteral("companyid"), servedId(m_company->companyId())))
                .success);
    const int before = m_company->estateCount();
    const SessionOutcome added = sessionCall(api::app_communityadd, FormBody()
                                                                        .add(QStringLiteral("name"), QStringLiteral("新小区"))
                                                                        .add(QStringLiteral("address"), QStringLiteral("某路")));
    QVERIFY2(added.success, qPrintable(added.message));
    QCOMPARE(m_company->estateCount(), before + 1);
    const int id = m_company->estateIds().last();

    // The name differs from the stored one, which makes this edit a renaming. It is refused with
    // code 405, and the name read afterwards shows that nothing was written before the refusal.
    const SessionOutcome renamed = sessionCall(api::app_communityedit, FormBody()
                                                                           .add(QStringLiteral("id"), servedId(id))
                                                                           .add(QStringLiteral("name"), QStringLiteral("改名"))
                                                                           .add(QStringLiteral("address"), QStringLiteral("某路")));
    QCOMPARE(renamed.code, 405);
    QCOMPARE(m_company->estate(id).value("name").toString(), QStringLiteral("新小区"));
    // The same call with the name unchanged passes. The right to rename is thus asked for when the
    // name really differs, not whenever the field is present, which matters because the name is
    // sent here along with the new remark.
    const SessionOutcome remarked = sessionCall(api::app_communityedit, FormBody()
                                                                            .add(QStringLiteral("id"), servedId(id))
                                                                            .add(QStringLiteral("name"), QStringLiteral("新小区"))
                                                                            .add(QStringLiteral("address"), QStringLiteral("某路"))
                                                                            .add(QStringLiteral("remark"), QStringLiteral("可以改备注")));
    QVERIFY2(remarked.success, qPrintable(remarked.message));

    // The post carries a picture, a title and a valid area, the same set that
    // floorPlanAreaMustBeANumber sees accepted for a manager. The refusal therefore comes from the
    // right and not from an incomplete form.
    const SessionOutcome plan = sessionCall(api::jinggeng_huxingadd, FormBody()
                                                                        .add(QStringLiteral("comid"), servedId(id))
                                                                        .add(QStringLiteral("photo"), QStringLiteral("http://x/1.jpg"))
                                                                        .add(QStringLiteral("title"), QStringLiteral("t"))
                                                                        .add(QStringLiteral("mianji"), QStringLiteral("1")));
    QCOMPARE(plan.code, 405);
    // Changing the company's tag list falls under the same right as the floor plans.
    QCOMPARE(sessionCall(api::app_xiaoquconfig, FormBody().add(QStringLiteral("tags"), QStringLiteral("a"))).code, 405);
}

// A floor plan is stored only with an area the form's field would take.
void TestEstateDemo::floorPlanAreaMustBeANumber_data()
{
    // The column area is sent as it stands, and kept tells whether the plan has to be stored.
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain") << "89.5" << true;
    // The text is a well-formed number, but it lies beyond the range of a double, which ends near
    // 1.8e308. A check for digits and exponent alone would let it through.
    QTest::newRow("not finite") << "1e400" << false;
    QTest::newRow("letters") << "abc" << false;
    // A number followed by other characters is refused as a whole; the leading 89.5 is not picked
    // out of it.
    QTest::newRow("with its unit") << "89.5㎡" << false;
    // Zero is a number but not an area, so the lower limit excludes it.
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("beyond the field") << "1234567" << false;
}

// Posts the area straight to the server, past the editor's field and its input limits. The number
// of plans is taken before and after, so a refusal that still stored something would be noticed.
void TestEstateDemo::floorPlanAreaMustBeANumber()
{
    QFETCH(QString, area);
    QFETCH(bool, kept);
    signIn(m_company->demoAccount().phone, true);
    const int estate = m_company->estateIds().first();
    // Counted from a load over the server, the same way as the count after the post, so that both
    // sides of the comparison are taken alike.
    const int before = loadPlans(estate).size();
    const SessionOutcome plan = sessionCall(api::jinggeng_huxingadd, FormBody()
                                                                        .add(QStringLiteral("comid"), servedId(estate))
                                                                        .add(QStringLiteral("photo"), QStringLiteral("http://x/1.jpg"))
                                                                        .add(QStringLiteral("title"), QStringLiteral("面积检查"))
                                                                        .add(QStringLiteral("mianji"), area));
    // The outcome has to match the row in both directions: an accepted plan must report success,
    // and a refused one must not.
    QCOMPARE(plan.success, kept);
    if (!kept)
        QCOMPARE(plan.message, QStringLiteral("户型面积格式不正确！"));
    // With two plans before, an accepted row has to give three and a refused row still two.
    QCOMPARE(loadPlans(estate).size(), before + (kept ? 1 : 0));
}

// A row names the one field it tries; the test sends that field alone of the three. The others are
// left out of the post, so a refusal can come from the tried field.
void TestEstateDemo::floorPlanRoomsMustBeCounts_data()
{
    QTest::addColumn<QString>("field");   // shi, ting or wei
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("kept");
    QTest::newRow("rooms") << "shi" << "3" << true;
    // Nothing entered is allowed and counts as none. Reading an empty text as an integer gives 0,
    // so the stored value is compared with 0.
    QTest::newRow("rooms left empty") << "shi" << "" << true;
    QTest::newRow("negative rooms") << "shi" << "-3" << false;
    QTest::newRow("halls in letters") << "ting" << "two" << false;
    // A value that starts with a digit but is not whole must not be cut down to 1.
    QTest::newRow("half a bathroom") << "wei" << "1.5" << false;
    // Eleven digits exceed the largest 32-bit integer, 2147483647. The value has to be refused
    // instead of wrapping round or turning into 0.
    QTest::newRow("bathrooms beyond a whole number") << "wei" << "99999999999" << false;
}

// The floor plan's rooms, halls and bathrooms are stored only as the editor's
// digit fields send them: a count, or nothing (none).
void TestEstateDemo::floorPlanRoomsMustBeCounts()
{
    QFETCH(QString, field);
    QFETCH(QString, count);
    QFETCH(bool, kept);
    signIn(m_company->demoAccount().phone, true);
    const int estate = m_company->estateIds().first();
    const int before = loadPlans(estate).size();
    // The area, picture and title are valid in every row, so the row's own field decides the
    // outcome.
    const SessionOutcome plan = sessionCall(api::jinggeng_huxingadd, FormBody()
                                                                        .add(field, count)
                                                                        .add(QStringLiteral("comid"), servedId(estate))
                                                                        .add(QStringLiteral("mianji"), QStringLiteral("89.5"))
                                                                        .add(QStringLiteral("photo"), QStringLiteral("http://x/1.jpg"))
                                                                        .add(QStringLiteral("title"), QStringLiteral("居室检查")));
    QCOMPARE(plan.success, kept);
    // Loaded once, so that the size and the last record are taken from the same answer.
    const QList<QVariantMap> plans = loadPlans(estate);
    QCOMPARE(plans.size(), before + (kept ? 1 : 0));
    // The new plan is the last of the list. Both sides are compared as integers: "3" has to come
    // back as 3, and the empty count as 0.
    if (kept)
        QCOMPARE(plans.last().value(field).toInt(), count.toInt());
}

// Takes one floor plan through its whole life: added with a picture and tags, edited without a new
// upload, and deleted after the question. The plan is the last of the list at each stage, and at
// the end the estate is back at the number of plans it began with.
void TestEstateDemo::floorPlansWithTags()
{
    signIn(m_company->demoAccount().phone, true);
    const int estate = m_company->estateIds().first();
    const QList<QVariantMap> demo = loadPlans(estate);
    // A condition on the demo data. The plans already present show that an addition goes to the
    // end and that a deletion takes the right number away.
    QVERIFY(demo.size() >= 2);
    QVERIFY(!demo.first().value("tags").toList().isEmpty());

    // Added with a picture, reserved characters and tags.
    const QString picture = m_root->path() + QStringLiteral("/plan.png");
    // The picture has to be a real image file, because the editor makes its compressed copy from
    // it.
    QVERIFY(EstateFixture::writePicture(picture, 120, 90));
    {
        // The braces end this editor before the second one is opened, so the two do not share
        // anything but what the server stored.
        CommunityHuTypePhotoAddWidget editor(servedId(estate));
        // The company's tags arrive from the server after the editor is built. tagList().first()
        // below needs at least one of them.
        QTRY_VERIFY(!editor.tagList().isEmpty());
        editor.setPhotoFile(picture);
        // The picture is compressed in the background, and the editor refuses to submit while that
        // runs, so the test waits until it is idle.
        QTRY_VERIFY(!editor.isBusy());
        editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("A&B=1+2% 户型"));
        editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_shi"))->setText(QStringLiteral("3"));
        editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_size"))->setText(QStringLiteral("89.5"));
        editor.findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->setPlainText(QStringLiteral("解读 & 说明"));
        // One tag is taken from the company's list and one is the user's own, with a reserved
        // character in it. They must be stored side by side in this order.
        editor.findChild<ApplicationItemChooseView *>(QStringLiteral("tagsWidget"))
            ->setAddHousePeiTao(titles({editor.tagList().first(), QStringLiteral("自定&义")}), 4);
        QSignalSpy success(&editor, &CommunityHuTypePhotoAddWidget::addSuccess);
        editor.submitData();
        QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kTestWaitMs);
    }
    // Read back through a new list widget, so the values compared below come from the server and
    // not from the editor.
    QList<QVariantMap> plans = loadPlans(estate);
    QCOMPARE(plans.size(), demo.size() + 1);
    QVariantMap plan = plans.last();
    QCOMPARE(plan.value("title").toString(), QStringLiteral("A&B=1+2% 户型"));
    QCOMPARE(plan.value("shi").toInt(), 3);
    QCOMPARE(plan.value("mianji").toString(), QStringLiteral("89.5"));
    QCOMPARE(plan.value("jiedu").toString(), QStringLiteral("解读 & 说明"));
    // Two tags sent have to return as two entries; a joined text that was not taken apart again
    // would count as one.
    QCOMPARE(plan.value("tags").toStringList().size(), 2);
    QCOMPARE(plan.value("tags").toStringList().last(), QStringLiteral("自定&义"));
    // The photo is now an address on the server. Before the submission it was the path of a local
    // file.
    QVERIFY(plan.value("photos").toString().startsWith(QLatin1String("http://")));

    // Edited: the picture on the server is not sent again; tags replaced.
    const int uploads = m_server->requestsTo(QStringLiteral("app/upphoto")).size();
    {
        CommunityHuTypePhotoAddWidget editor(servedId(estate));
        // Handing over the loaded record turns the editor from adding to editing; it takes the
        // plan's id, picture and tags from there.
        editor.setEditData(plan);
        // The id decides that the existing plan is changed. Without it, a submission would add
        // another plan.
        QCOMPARE(editor.floorPlanId(), RecordId::of(plan.value("id")));
        editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("改名 %20"));
        // Sets the chosen tags anew, so the two from before have to disappear from the stored plan
        // and not merely be joined by the third.
        editor.findChild<ApplicationItemChooseView *>(QStringLiteral("tagsWidget"))->setAddHousePeiTao(titles({"采光好"}), 4);
        QSignalSpy success(&editor, &CommunityHuTypePhotoAddWidget::addSuccess);
        editor.submitData();
        QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kTestWaitMs);
    }
    // The picture of a loaded plan is already an address on the server, so submitting must not
    // upload it a second time.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/upphoto")).size(), uploads);
    plans = loadPlans(estate);
    plan = plans.last();
    // A text that looks like an encoded space has to come back as written. Decoding once too often
    // would turn %20 into a blank.
    QCOMPARE(plan.value("title").toString(), QStringLiteral("改名 %20"));
    QCOMPARE(plan.value("tags").toStringList(), QStringList{QStringLiteral("采光好")});

    // Deleted after the question.
    ScriptedAlerts alerts;
    CommunityHuTypePhotoListWidget list;
    // This spy counts loads: the first signal ends the opening load, and the second ends the one
    // that follows the deletion.
    QSignalSpy counted(&list, &CommunityHuTypePhotoListWidget::backCount);
    list.setTypeAndLoad(servedId(estate));
    QVERIFY(counted.wait(20000));
    list.deletePhoto(plan);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // Up to the answer nothing may have been sent; the request depends on the user's confirmation.
    QVERIFY(m_server->requestsTo(QStringLiteral("jinggeng/huxingdelete")).isEmpty());
    // The signal is emitted in place of a mouse click on the confirming button, and the box is
    // then closed by hand as a click would leave it.
    emit box->sureClick();
    box->closeWidget();
    // After the deletion the list loads itself again, which gives the second signal. Its argument
    // is the new number of plans, equal to the number before the test added one.
    QTRY_COMPARE(counted.count(), 2);
    QCOMPARE(counted.last().first().toInt(), demo.size());
    QCOMPARE(list.records().size(), demo.size());
}

// An estate may hold more floor plans than the page lays out as tiles: the
// first ones are shown with a line that says how many were left out, rather
// than the whole list refused.
void TestEstateDemo::floorPlansOfManyAreCutWithANotice()
{
    // The answer is scripted for this test, since the demo company's estates do not hold plans by
    // the thousand. Sign-in still runs against the real demo data.
    signIn(m_company->demoAccount().phone, true);
    QJsonArray plans;
    for (int i = 1; i <= 1200; ++i)
        plans.append(QJsonObject{{"id", i}, {"title", QStringLiteral("户型%1").arg(i)}, {"shi", 2}, {"ting", 1}, {"wei", 1}});
    // script, unlike scriptOnce, stays in force for repeated requests, so a second load would get
    // the same long answer.
    m_server->script(QStringLiteral("jinggeng/huxingposts"), standin::Reply::envelope(200, plans));
    ScriptedAlerts alerts;
    CommunityHuTypePhotoListWidget list;
    QSignalSpy counted(&list, &CommunityHuTypePhotoListWidget::backCount);
    list.setTypeAndLoad(servedId(m_company->estateIds().first()));
    QVERIFY(counted.wait(20000));
    // The signal reports the full number of plans, not the number of tiles, and records() keeps
    // them all. The limit applies to the layout alone.
    QCOMPARE(counted.first().first().toInt(), 1200);
    QCOMPARE(list.records().size(), 1200);
    // The notice below names 900 plans left out of 1200, so 300 tiles are laid out. Changing the
    // limit means changing the number in that text as well.
    QCOMPARE(list.tiles().size(), CommunityHuTypePhotoListWidget::kMaxPlansShown);
    QVERIFY(list.leftOutNotice());
    QCOMPARE(list.leftOutNotice()->text(), QStringLiteral("另有900个户型未显示"));
    // A shortened list is not a failure, and so it is told by the line in the page and not by an
    // alert.
    QVERIFY(alerts.shown.isEmpty());
}

// Checks the client's own barrier against deleting and editing plans. The server account is the
// same one that deletes plans in floorPlansWithTags, so what stops the request here is the local
// right.
void TestEstateDemo::floorPlanRights()
{
    signIn(m_company->demoAccount().phone, false);   // locally no manager and no item 19
    const int estate = m_company->estateIds().first();
    ScriptedAlerts alerts;
    CommunityHuTypePhotoListWidget list;
    QSignalSpy counted(&list, &CommunityHuTypePhotoListWidget::backCount);
    list.setTypeAndLoad(servedId(estate));
    QVERIFY(counted.wait(20000));
    // Without the right, the refusal appears in place of the question whether to delete.
    list.deletePhoto(list.records().first());
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("您没有删除相册图片的权限，请联系管理员！"));
    list.editItem(list.records().first());
    // The argument is the index among the boxes shown, counted from 0, so this waits for the
    // second one.
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(boxText(alerts.shown.at(1)), QStringLiteral("您没有编辑户型图的权限，请联系管理员！"));
    // Gives a request that was wrongly started the time to reach the server's log; checked at
    // once, the empty log would prove nothing.
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(QStringLiteral("jinggeng/huxingdelete")).isEmpty());
    QCOMPARE(loadPlans(estate).size(), list.records().size());

    // The album offers "上传" only with the right; "下载" to everyone.
    CommunityPhotoStackWidget album;
    // isHidden asks whether the button itself was hidden. isVisible would not do, because the
    // album is never shown and it would be false for both buttons.
    QVERIFY(album.findChild<QPushButton *>(QStringLiteral("pushButton_upPhoto"))->isHidden());
    QVERIFY(!album.findChild<QPushButton *>(QStringLiteral("pushButton_download"))->isHidden());
    // The databases are opened again with item 19, still without the manager flag. A second album
    // is then built, so the difference between the two comes from this one right.
    QVERIFY(EstateFixture::openDatabases(m_company->demoAccount().phone, m_company->companyId(), false, {19}));
    CommunityPhotoStackWidget allowed;
    QVERIFY(!allowed.findChild<QPushButton *>(QStringLiteral("pushButton_upPhoto"))->isHidden());
}

// Closes the editor while its picture is still being compressed and checks that nothing survives
// it: no request, no file and no crash from work that ends after the editor is gone.
void TestEstateDemo::closingFloorPlanEditorMidCompression()
{
    signIn(m_company->demoAccount().phone, true);
    const QString picture = m_root->path() + QStringLiteral("/large-plan.png");
    // The size makes the compression last long enough to be caught in progress. With a picture as
    // small as in the other tests it could be over before the first check.
    QVERIFY(EstateFixture::writePicture(picture, 2400, 1800));
    const QDir cache(AppPaths::cacheTemporaryDir());
    // The names of the files present beforehand. The temporary folder is compared with this list
    // and not with an empty one, since it may hold files from elsewhere.
    const QStringList copiesBefore = cache.entryList(QDir::Files);
    // From here on the log holds what this editor causes.
    m_server->clearLog();
    ScriptedAlerts alerts;
    // Made on the heap because the test itself chooses the moment of deletion, in the middle of
    // the work.
    auto *editor = new CommunityHuTypePhotoAddWidget(servedId(m_company->estateIds().first()));
    editor->show();
    editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("关掉的"));
    editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_size"))->setText(QStringLiteral("70"));
    editor->setPhotoFile(picture);
    // The copy is made off the GUI thread: the editor keeps handling events
    // and refuses to submit meanwhile.
    QVERIFY(editor->isBusy());
    // One pass over the pending events. It would deliver the end of the compression if that had
    // already come, so the second check shows that the work is really still running.
    QCoreApplication::processEvents();
    QVERIFY(editor->isBusy());
    // All required fields are filled, so the refusal that follows is due to the picture being
    // worked on.
    editor->submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.last()), QStringLiteral("正在处理图片中，请稍等！"));
    // The compression may still be running at this point. The editor's destruction has to cope
    // with that, and the file it was writing has to go too.
    delete editor;
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(QStringLiteral("app/upphoto")).isEmpty());
    QVERIFY(m_server->requestsTo(QStringLiteral("jinggeng/huxingadd")).isEmpty());
    // No compressed copy stays behind.
    QCOMPARE(cache.entryList(QDir::Files), copiesBefore);
}

// Lets the upload fail once and the next one pass. A plan must not be posted without its picture,
// and the editor has to keep the entries so that pressing again is enough.
void TestEstateDemo::failedPictureUploadPostsNothing()
{
    signIn(m_company->demoAccount().phone, true);
    const int estate = m_company->estateIds().first();
    const QString picture = m_root->path() + QStringLiteral("/plan.png");
    QVERIFY(EstateFixture::writePicture(picture, 60, 40));
    // Answers one upload with the failure and then lets the server reply as usual, which is what
    // the second try needs.
    m_server->scriptOnce(QStringLiteral("app/upphoto"), Reply::envelope(500));
    ScriptedAlerts alerts;
    CommunityHuTypePhotoAddWidget editor(servedId(estate));
    editor.setPhotoFile(picture);
    QTRY_VERIFY(!editor.isBusy());
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("失败的"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_size"))->setText(QStringLiteral("60"));
    QSignalSpy success(&editor, &CommunityHuTypePhotoAddWidget::addSuccess);
    editor.submitData();
    // Looks at the last box and not the first, because other messages may come before the one
    // about the unsaved plan. The first condition keeps last() away from an empty list.
    QTRY_VERIFY(!alerts.shown.isEmpty()
                && boxText(alerts.shown.last()) == QStringLiteral("户型图上传失败，户型未保存，请重新提交！"));
    QVERIFY(m_server->requestsTo(QStringLiteral("jinggeng/huxingadd")).isEmpty());
    QCOMPARE(success.count(), 0);
    // A local path is equal to its own absolute form. An address of the server would not be, since
    // QFileInfo would take it for a relative path and put the current folder in front.
    QCOMPARE(editor.photo(), QFileInfo(editor.photo()).absoluteFilePath());   // still the local picture

    // The next try uploads and posts, once however often it is pressed.
    editor.submitData();
    // The second call comes before the event loop has run, so the first submission is still under
    // way. It must not lead to a second plan.
    editor.submitData();
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kTestWaitMs);
    QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/huxingadd")).size(), 1);
}

// Saves pictures into a folder that already holds a file of the same name, with one address among
// them that points out of the folder. The user's file must stay as it is, and the other pictures
// must still be saved.
void TestEstateDemo::downloadsStayInTheFolder()
{
    signIn(m_company->demoAccount().phone, true);
    const QList<QVariantMap> plans = loadPlans(m_company->estateIds().first());
    QVERIFY(plans.size() >= 2);
    const QString folder = m_root->path() + QStringLiteral("/chosen");
    QVERIFY(QDir().mkpath(folder));
    // This file has the name that the downloaded pictures would get, and its content is known, so
    // overwriting it would be seen.
    QFile mine(folder + QStringLiteral("/estatephoto.svg"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    // Decoded, the last part of this address is a relative path that climbs two folders up. It has
    // to count as a failed download rather than be followed.
    const QString hostile = m_server->rootUrl() + QStringLiteral("files/..%2F..%2Fescape.svg");
    CommunityPhotoStackWidget page;
    QSignalSpy ended(&page, &CommunityPhotoStackWidget::downloadsEnded);
    ScriptedAlerts alerts;
    page.downloadInto(folder, {plans.at(0).value("hdphotos").toString(), plans.at(1).value("hdphotos").toString(),
                               hostile});
    // The signal comes once for the whole set, after the last of the three pictures has succeeded
    // or failed.
    QVERIFY(ended.wait(kTestWaitMs));
    // The first argument is the number saved and the second the number asked for. The message
    // below derives the failures from them: 3 - 2 = 1.
    QCOMPARE(ended.first().at(0).toInt(), 2);
    QCOMPARE(ended.first().at(1).toInt(), 3);
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("已下载2张图片，1张下载失败。"));
    // Read again after the downloads: the four bytes written at the start have to be there still.
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    QStringList files = QDir(folder).entryList(QDir::Files);
    // Sorted by name before the comparison, because the order in which the downloads end is not
    // certain.
    files.sort();
    // The name was taken, so the first picture became (2) and, with that taken as well, the second
    // became (3).
    QCOMPARE(files, (QStringList{"estatephoto (2).svg", "estatephoto (3).svg", "estatephoto.svg"}));
    // Shows that a picture was really written, and not just an empty file with the right name.
    QVERIFY(QFile(folder + QStringLiteral("/estatephoto (2).svg")).size() > 100);
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Files).filter(QStringLiteral("escape")), QStringList());
}

// Goes through the settings window: cancelling the input, adding a tag, applying, and reading the
// result back from the server and from a new floor-plan editor.
void TestEstateDemo::tagSettings()
{
    signIn(m_company->demoAccount().phone, true);
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(800, 600);
    host.show();
    // The stack belongs to host, which deletes it; page and the buttons found below belong to the
    // stack in turn.
    auto *stack = new CommunitySetStackWidget(&host);
    CommunityBaseSetWidget *page = stack->tagPage();
    QVERIFY(page);
    // The settings window's frame, with the role tree for the estates' rights.
    QVERIFY(page->isVisibleTo(stack));
    QVERIFY(stack->jobTree()->isVisibleTo(stack));
    QCOMPARE(stack->findChild<QPushButton *>(QStringLiteral("pushButton_1"))->text(), QStringLiteral("基本设置"));
    // The tags arrive after the window is built. demoTags must be taken once they are there,
    // because the later comparisons are made against it.
    QTRY_VERIFY(!page->tagTitles().isEmpty());
    const QStringList demoTags = page->tagTitles();

    // "取消" of the input pop-up closes it and adds nothing.
    page->add_tags();
    // Held by QPointer because closing the pop-up may delete it, after which a plain pointer must
    // not be touched.
    QPointer<AddNewTagWidget> input = page->findChild<AddNewTagWidget *>();
    QVERIFY(input);
    QPointer<QWidget> popup = input->parentWidget();
    // The input lies somewhere inside the pop-up's frame. The loop climbs from parent to parent
    // until it meets the frame, and ends with null if there is none.
    while (popup && !qobject_cast<CommonAddWidget *>(popup.data()))
        popup = popup->parentWidget();
    QVERIFY(popup);
    QTest::mouseClick(input->findChild<QPushButton *>(QStringLiteral("cancleButton")), Qt::LeftButton);
    // Closed may mean deleted or just hidden, and both are accepted. The order matters: a deleted
    // pop-up must not be asked whether it is visible.
    QTRY_VERIFY(!popup || !popup->isVisible());
    QCOMPARE(page->tagTitles(), demoTags);

    // A tag added through the pop-up and applied reaches the server whole.
    page->add_tags();
    // The cancelled input may still be among the page's children, so the newest one is taken from
    // the end.
    input = page->findChildren<AddNewTagWidget *>().last();
    QVERIFY(input);
    input->setText(QStringLiteral("近地铁&=+%"));
    // The page takes the new tag over during this call; the next line compares without waiting.
    emit input->sureClick();
    QCOMPARE(page->tagTitles(), demoTags + QStringList{QStringLiteral("近地铁&=+%")});
    // closeWidget is the sign that the tags were accepted and the window may go. It comes after
    // the server's answer, hence the wait.
    QSignalSpy closed(stack, &CommunitySetStackWidget::closeWidget);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("surePushButton")), Qt::LeftButton);
    QTRY_COMPARE(closed.count(), 1);
    // Asked from the server anew, so the comparison does not rest on what the page still shows.
    // The tag with its reserved characters has to come back whole and behind the earlier ones.
    const SessionOutcome config = sessionCall(api::app_getxiaoquconfig);
    QVERIFY(config.success);
    QCOMPARE(config.data.toObject().value("tags").toVariant().toStringList(),
             demoTags + QStringList{QStringLiteral("近地铁&=+%")});
    // The floor-plan editor offers it.
    CommunityHuTypePhotoAddWidget editor(servedId(m_company->estateIds().first()));
    QTRY_VERIFY(editor.tagList().contains(QStringLiteral("近地铁&=+%")));
}

void TestEstateDemo::emptyAnswersShowNone_data()
{
    // What the server answers a company that never set its floor-plan tags:
    // no failure, but a page without tags on which the first are entered.
    QTest::addColumn<QJsonValue>("answer");
    // Two rows leave the data itself empty and two leave the tags inside it empty. Inserting an
    // undefined value into a QJsonObject removes the key, which is how a field that is left out
    // differs from one that is null.
    QTest::newRow("tags: data null") << QJsonValue(QJsonValue::Null);
    QTest::newRow("tags: data left out") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("tags: null") << QJsonValue(QJsonObject{{"tags", QJsonValue::Null}});
    QTest::newRow("tags: left out") << QJsonValue(QJsonObject{});
}

// Feeds the page an answer without tags and then uses it as a manager would for the first time.
// Such an answer must neither raise an alert nor block applying, in contrast to the failed load in
// tagSettingsWithoutTheirList.
void TestEstateDemo::emptyAnswersShowNone()
{
    QFETCH(QJsonValue, answer);
    signIn(m_company->demoAccount().phone, true);
    ScriptedAlerts alerts;
    // Scripted for the one load that the window makes when it opens; the post that follows meets
    // the server's usual behaviour.
    m_server->scriptOnce(QStringLiteral("app/getxiaoquconfig"), Reply::envelope(200, answer));
    QWidget host;
    host.resize(800, 600);
    host.show();
    auto *stack = new CommunitySetStackWidget(&host);
    CommunityBaseSetWidget *page = stack->tagPage();
    auto *apply = page->findChild<QPushButton *>(QStringLiteral("surePushButton"));
    // An empty list is also what the page shows before the answer. The test therefore waits for
    // the answer itself and then for the page to have dealt with it.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/getxiaoquconfig")), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(page->tagTitles().isEmpty());
    // The message is put together even when the check passes. value(0) gives null on the empty
    // list where first() must not be called, and boxText turns that null into an empty text.
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(boxText(alerts.shown.value(0))));

    // The manager enters the first tag.
    page->add_tags();
    auto *input = page->findChildren<AddNewTagWidget *>().last();
    input->setText(QStringLiteral("南北通透"));
    // The first tag goes onto an empty list, which is the state the following request is meant to
    // show.
    emit input->sureClick();
    QSignalSpy closed(stack, &CommunitySetStackWidget::closeWidget);
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(closed.count(), 1);
    // One click on apply leads to one post, with no loading in between, because the empty answer
    // counted as a completed load.
    const auto posted = m_server->requestsTo(QStringLiteral("app/xiaoquconfig"));
    QCOMPARE(posted.size(), 1);
    // The field holds the tag alone. Joined to an empty list, it must not gain a comma in front.
    QCOMPARE(posted.at(0).field("tags"), QStringLiteral("南北通透"));
}

// The company's tags did not arrive: the user is told, and "应用" does not
// replace them with the tags added on the empty list; once they arrive, the
// added tags stay after them.
void TestEstateDemo::tagSettingsWithoutTheirList()
{
    signIn(m_company->demoAccount().phone, true);
    // Taken before the failure is scripted, since the same call would get the scripted answer
    // afterwards.
    const QStringList demoTags = sessionCall(api::app_getxiaoquconfig).data.toObject().value("tags").toVariant().toStringList();
    QVERIFY(!demoTags.isEmpty());
    ScriptedAlerts alerts;
    // Stays in force until clearScripts, so that both the opening load and the one repeated by the
    // button fail. The answer is a bare 500 and not one of the server's own envelopes.
    m_server->script(QStringLiteral("app/getxiaoquconfig"), Reply::raw(500, "down"));
    QWidget host;
    host.resize(800, 600);
    host.show();
    auto *stack = new CommunitySetStackWidget(&host);
    CommunityBaseSetWidget *page = stack->tagPage();
    // The first box comes from the load made on opening, and it names the status that the server
    // gave.
    QVERIFY(boxText(alerts.waitForBox(0)).contains(QStringLiteral("500")));
    QVERIFY(page->tagTitles().isEmpty());
    // The number of loads so far; the button has to add exactly one to it.
    const int asked = m_server->answerCount(QStringLiteral("app/getxiaoquconfig"));

    page->add_tags();
    auto *input = page->findChildren<AddNewTagWidget *>().last();
    input->setText(QStringLiteral("临湖＆安静"));
    emit input->sureClick();
    auto *apply = page->findChild<QPushButton *>(QStringLiteral("surePushButton"));
    // With the list unknown, the button tries the load again instead of posting. Posting now would
    // replace the company's tags with the single one entered here.
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(boxText(alerts.waitForBox(1)), QStringLiteral("户型图标签加载失败，请稍后重试！"));
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/getxiaoquconfig")), asked + 1);
    QVERIFY(testwaits::settle(m_server.get()));
    // After the traffic has settled, the log shows that the tags were not sent in spite of the
    // click.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/xiaoquconfig")).isEmpty());

    m_server->clearScripts();
    // The first click after the server recovers only loads: the company's tags appear in front of
    // the one entered meanwhile, and nothing is posted yet, so the user sees the whole list before
    // sending it.
    QTest::mouseClick(apply, Qt::LeftButton);
    const QStringList merged = demoTags + QStringList{QStringLiteral("临湖＆安静")};
    QTRY_COMPARE(page->tagTitles(), merged);
    QVERIFY(m_server->requestsTo(QStringLiteral("app/xiaoquconfig")).isEmpty());
    QSignalSpy closed(stack, &CommunitySetStackWidget::closeWidget);
    // The second click sends the merged list and closes the window.
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE(closed.count(), 1);
    // The tags travel in a single field, separated by commas, with the company's own first.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/xiaoquconfig")).last().field("tags"), merged.join(QLatin1Char(',')));
}

void TestEstateDemo::failuresReachTheUser_data()
{
    // The number picks the case of the switch in failuresReachTheUser; rows and cases have to be
    // kept in step.
    QTest::addColumn<int>("page");
    QTest::newRow("floor-plan list") << 0;
    QTest::newRow("catalogue estate detail") << 1;
    QTest::newRow("floor-plan editor's tags") << 2;
    QTest::newRow("floor-plan delete") << 3;
    QTest::newRow("merge: count of homes held twice") << 4;
    QTest::newRow("merge: the deletion") << 5;
}

// With the server gone, every load and action of the estate pages says so.
void TestEstateDemo::failuresReachTheUser()
{
    // Starts one action per row without a server and expects a box with words in it. The text
    // itself is left open, because it differs from page to page.
    QFETCH(int, page);
    signIn(m_company->demoAccount().phone, true);
    // The ids come from the company, which lives on after the server is gone.
    const QList<int> estates = m_company->estateIds();
    // From here on requests find nobody at the address. m_server is null for the rest of the test,
    // so nothing below may use it.
    m_server.reset();
    ScriptedAlerts alerts;
    // Owns the page beyond the switch, so that it is still alive when its answer is awaited at the
    // end.
    std::unique_ptr<QWidget> shown;
    switch (page) {
    case 0: {
        auto *list = new CommunityHuTypePhotoListWidget;
        shown.reset(list);
        list->setTypeAndLoad(servedId(estates.first()));
        break;
    }
    // The detail of a catalogue estate is loaded by a call of its own, outside the constructor.
    case 1: {
        auto *detail = new BaseCommunityMessageDetailWidget;
        shown.reset(detail);
        detail->downloadCommunityDetail(servedId(estates.first()));
        break;
    }
    // Here building the editor is enough, since it asks for the tags by itself.
    case 2:
        shown = std::make_unique<CommunityHuTypePhotoAddWidget>(servedId(estates.first()));
        break;
    // The list has to fail its load first. That box is awaited and cleared away, so that it cannot
    // be taken for the word about the deletion.
    case 3: {
        auto *list = new CommunityHuTypePhotoListWidget;
        shown.reset(list);
        list->setTypeAndLoad(servedId(estates.first()));
        QVERIFY(alerts.waitForBox(0));
        alerts.shown.clear();
        list->deletePhoto({{QStringLiteral("id"), 1}});
        // Confirms the question and forgets it. The box awaited at the end is then the one that
        // reports the failed deletion.
        if (AlertWidget *question = alerts.waitForBox(0)) {
            // The delete asks first.
            emit question->sureClick();
            alerts.shown.clear();
        }
        break;
    }
    // Choosing the target estate sets off the count of homes held twice, so clickItem is enough to
    // reach the failing request.
    case 4: {
        auto *merge = new ChooseDealToCommunityWidget;
        shown.reset(merge);
        merge->setBeforeId(servedId(estates.first()));
        merge->clickItem({{QStringLiteral("id"), servedId(estates.last()).toVariant()}});
        break;
    }
    // Calls the deletion directly, past the count, which would already have failed without a
    // server.
    case 5: {
        auto *merge = new ChooseDealToCommunityWidget;
        shown.reset(merge);
        merge->deleteCommunity(servedId(estates.first()), servedId(estates.last()));
        break;
    }
    }
    shown->show();
    // A null box means that the action failed in silence, which is what this test is there to
    // catch. An alert without text is no better and is refused next.
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY2(box, "no word to the user");
    QVERIFY2(!boxText(box).isEmpty(), "an empty alert");
}

// The two pages are different classes with different ways of loading, but they have to meet the
// same keyboard rules.
void TestEstateDemo::detailPopupsPassTheKeyboardCheck_data()
{
    QTest::addColumn<bool>("catalogue");
    QTest::newRow("an estate of the archive") << false;
    QTest::newRow("a catalogue estate") << true;
}

// An estate's detail as its list opens it: it opens on none of its buttons
// (not on 查看), and Tab reaches every control.
void TestEstateDemo::detailPopupsPassTheKeyboardCheck()
{
    QFETCH(bool, catalogue);
    signIn(m_company->demoAccount().phone, true);
    const int estate = m_company->estateIds().first();
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 800);
    host.show();
    // The host has to be on the screen before the pop-up opens over it; focus and activation are
    // given to windows that are shown.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget *page = nullptr;
    // The catalogue page is built empty and told what to load, while the archive page takes the
    // estate in its constructor.
    if (catalogue) {
        auto *detail = new BaseCommunityMessageDetailWidget;
        detail->downloadCommunityDetail(servedId(estate));
        page = detail;
    } else {
        page = new CommunityMessageDetailStackWidget(servedId(estate));
    }
    // Puts the page into the frame with the title and size that the list would give it. Held
    // weakly, since the pop-up is closed at the end.
    QPointer<QWidget> popup = keyboard::framed(&host, page, QStringLiteral("小区详情"), QSize(1000, 700));
    // Key presses and the focus belong to the active window, so the check would be meaningless
    // before this.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    // Loaded data may add or rebuild controls. The chain is examined once the answers are in and
    // the events they caused are handled.
    QVERIFY(testwaits::settle(m_server.get()));
    QCoreApplication::processEvents();
    // Not on the photo strip, whose one Return opens the viewer.
    for (QWidget *at = QApplication::focusWidget(); at && at != popup; at = at->parentWidget())
        QVERIFY2(!qobject_cast<ShowAdsWidget *>(at), qPrintable(keyboard::keyboardPlace()));
    // Runs the common set of keyboard checks on the pop-up and reports the faults found as the
    // test's message.
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    popup->close();
}

// 编辑户型图 saved, the plans are loaded and laid out anew: the keyboard is back
// on the tile of the plan edited, not on the window's 小区详情 tab.
void TestEstateDemo::editedPlanKeepsTheKeyboard()
{
    // Looks for an estate with at least two plans, in the order of the ids, and stops at the
    // first. Two are needed so that the second tile can be the one edited.
    signIn(m_company->demoAccount().phone, true);
    int estate = 0;
    for (int id : m_company->estateIds()) {
        if (loadPlans(id).size() >= 2) {
            estate = id;
            break;
        }
    }
    QVERIFY2(estate, "the demo company has no estate of two floor plans");
    ScriptedAlerts alerts;
    CommunityMessageDetailStackWidget window(servedId(estate));
    window.resize(1100, 760);
    window.show();
    // The window must be active, or setFocus below would not take effect at once.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Page 2 holds the photos and plans. It is built when it is first opened, so the list can be
    // looked up from here on.
    window.setCurrentPage(2);
    QVERIFY(window.photoPageWidget());
    auto *list = window.photoPageWidget()->findChild<CommunityHuTypePhotoListWidget *>();
    QVERIFY(list);
    QTRY_VERIFY(list->tiles().size() >= 2);
    // The second tile is used on purpose: a window that simply put the keyboard on the first one
    // would not pass. The weak pointer turns null when the tile is deleted, which is how the new
    // layout is recognised.
    QPointer<CommunityHuTypePhotoItemViewWidget> tile = list->tiles().at(1);
    // The id is noted down because the tile will be gone; the plan is found again by it.
    const RecordId plan = RecordId::of(tile->record().value(QStringLiteral("id")));
    QTRY_VERIFY(tile->isVisible());
    tile->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), tile.data());
    // 修改 of the tile's menu.
    emit tile->editItem(tile->record());
    auto *editor = window.findChild<CommunityHuTypePhotoAddWidget *>();
    QVERIFY(editor);
    // Submitted without a change. Saving alone leads to the new load and layout that the test is
    // about.
    editor->submitData();
    QVERIFY(alerts.boxWith(QStringLiteral("编辑户型图成功！")));
    // The plans loaded anew.
    QTRY_VERIFY_WITH_TIMEOUT(tile.isNull(), kTestWaitMs);
    // Searches the present tiles for the plan at every call. The result must not be kept, because
    // a new layout replaces the tiles; null means that the plan has no tile yet.
    const auto tileOf = [list, plan]() -> QWidget * {
        for (CommunityHuTypePhotoItemViewWidget *shown : list->tiles()) {
            if (RecordId::of(shown->record().value(QStringLiteral("id"))) == plan)
                return shown;
        }
        return nullptr;
    };
    QTRY_VERIFY(tileOf());
    // The tip "编辑户型图成功！" has the keyboard while it shows; closed, it gives
    // it back to the window, to the tile.
    for (const QPointer<AlertWidget> &box : alerts.shown) {
        // A box may have closed and deleted itself by now, in which case its weak pointer is null.
        if (box)
            box->closeWidget();
    }
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), kTestWaitMs);
    // Asks for the tile anew on each try, so the comparison holds even if the layout is made again
    // during the wait.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), tileOf(), kTestWaitMs);
}

// Opens an estate's window from the local archive and checks its pages. The name and remark
// contain markup, which has to appear as the characters typed and not as formatting.
void TestEstateDemo::detailWindowTabs()
{
    signIn(m_company->demoAccount().phone, true);
    const int estate = m_company->estateIds().first();
    QVariantMap record = served(m_company->estate(estate));
    record[QStringLiteral("name")] = QStringLiteral("<b>粗体</b>花园");
    record[QStringLiteral("remark")] = QStringLiteral("<i>斜体</i>");
    CommunityMessage_DataSqlTable table;
    // The changed record goes into the local archive before the window is built, because the
    // window reads it from there by its id.
    table.insertCommunities({record});

    CommunityMessageDetailStackWidget window(servedId(estate));
    auto *least = qobject_cast<EstateArchiveLeastPage *>(window.currentPageWidget());
    QVERIFY(least);
    // A plain label keeps the text as it is, whereas the summary below is HTML and has to carry
    // the same kind of text escaped.
    QCOMPARE(least->findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("<b>粗体</b>花园"));
    QVERIFY(least->summaryText().contains(QStringLiteral("&lt;i&gt;斜体&lt;/i&gt;")));
    // Each value stands on its caption's line, not a few pixels above it.
    QTextDocument summary;
    // The label's HTML is laid out again in a document of the test's own, with the label's font,
    // so that the positions of the lines can be measured.
    summary.setDefaultFont(least->findChild<QLabel *>(QStringLiteral("label_summary"))->font());
    summary.setHtml(least->summaryText());
    // Gives the layout a width. Without one, the text would not be wrapped and the cells would not
    // be laid out as in the label.
    summary.setTextWidth(600);
    // The start of the document may lie in front of the table, and then this is null. The loop
    // goes from block to block until one lies inside a table.
    QTextTable *rows = QTextCursor(&summary).currentTable();
    for (QTextBlock block = summary.begin(); !rows && block.isValid(); block = block.next())
        rows = QTextCursor(block).currentTable();
    QVERIFY(rows);
    QCOMPARE(rows->columns(), 2);
    // Compares the upper edges of the first block of the caption cell and the value cell in each
    // row. Different margins in the two cells would show up as a difference here.
    for (int row = 0; row < rows->rows(); ++row) {
        const QTextBlock caption = rows->cellAt(row, 0).firstCursorPosition().block();
        const QTextBlock value = rows->cellAt(row, 1).firstCursorPosition().block();
        QCOMPARE(summary.documentLayout()->blockBoundingRect(value).top(),
                 summary.documentLayout()->blockBoundingRect(caption).top());
    }
    QVERIFY(least->findChild<CommunityMapRightShowWidget *>());
    // The photo page does not exist until it is asked for, so opening an estate does not load its
    // pictures and plans.
    QVERIFY(!window.photoPageWidget());

    window.setCurrentPage(2);
    QVERIFY(window.photoPageWidget());
    auto *count = window.photoPageWidget()->findChild<QRadioButton *>(QStringLiteral("radioButton_houseType"));
    // The caption gets its number after the plans have loaded. It is compared with a separate
    // load, so for an estate with 3 plans it reads 户型图(3).
    QTRY_COMPARE(count->text(), QStringLiteral("户型图(%1)").arg(loadPlans(estate).size()));
    window.setCurrentPage(1);
    QCOMPARE(window.currentPageWidget(), static_cast<QWidget *>(least));
    // Page 3 leads to the same archive page as page 1; no second page is built for it.
    window.setCurrentPage(3);
    QCOMPARE(window.currentPageWidget(), static_cast<QWidget *>(least));
}

// Follows the estate from the form into the map page and back. A building named like an image tag
// goes along, and it has to remain a name in both directions.
void TestEstateDemo::annotationPageAnswersTheForm()
{
    signIn(m_company->demoAccount().phone, true);
    QVariantMap record = served(m_company->estate(m_company->estateIds().first()));
    // The names are hostile to HTML, and the coordinates are empty, as with buildings that have
    // not been placed yet.
    record[QStringLiteral("building")] =
        QStringLiteral(R"([{"id":1,"name":"<img src=x>","lng":"","lat":"","unit":"1"},{"id":2,"name":"2","lng":"","lat":"","unit":"2"}])");
    QWidget host;
    host.resize(1000, 700);
    host.show();
    auto *form = new AddXiaoQuMessage(&host);
    form->setEditData(record, false);
    // Kept in order to see that the click on the map changes the estate's position.
    const QString lngBefore = form->estateMapData().value("lng").toString();
    form->mapAnnotate();
    auto *web = form->findChild<MyWebWidget *>();
    QVERIFY(web);
    // The page begins to load within mapAnnotate, but its end is reported through the event loop,
    // so a spy set here is still in time.
    QSignalSpy loaded(web->webView(), &QWebView::loadFinished);
    QVERIFY(loaded.wait(kTestWaitMs));
    QVERIFY(loaded.first().first().toBool());
    QWebFrame *frame = web->webView()->page()->mainFrame();
    // The page received the estate: one choice per building, names as text.
    QTRY_COMPARE(frame->evaluateJavaScript(QStringLiteral("document.getElementById('target').options.length")).toInt(), 3);
    // Three choices for two buildings: the first one is not a building, so index 1 is the first of
    // them. Its text has to show the tag as written.
    QVERIFY(frame->evaluateJavaScript(QStringLiteral("document.getElementById('target').options[1].textContent"))
                .toString()
                .startsWith(QLatin1String("<img src=x>")));
    // Had the name been inserted as HTML, there would be an image element in the page.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.images.length")).toInt(), 0);

    // A click on the map places the estate and the page answers the form.
    const QVariant size = frame->evaluateJavaScript(QStringLiteral(
        "(function(){var c=document.getElementById('map');var r=c.getBoundingClientRect();"
        "var x=r.left+r.width/4,y=r.top+r.height/2;"
        "function ev(t){var e=document.createEvent('MouseEvents');"
        "e.initMouseEvent(t,true,true,window,1,x,y,x,y,false,false,false,false,0,null);return e;}"
        "c.dispatchEvent(ev('mousedown'));window.dispatchEvent(ev('mouseup'));return r.width;})()"));
    // The click is aimed a quarter of the width from the left edge, at half the height. On a map
    // 800 wide that is 200 to the left of the middle, so the longitude has to change; with no
    // width, the click would hit the old place.
    QVERIFY(size.toDouble() > 0);
    QTRY_VERIFY(form->estateMapData().value("lng").toString() != lngBefore);
    bool numeric = false;
    // The value comes back as text from the page's script and has to be readable as a number, not
    // as something like NaN's absence or an object's name.
    form->estateMapData().value("lng").toString().toDouble(&numeric);
    QVERIFY(numeric);
    // Moving the estate must not lose its buildings or alter their names; they come back in the
    // same answer as the position.
    QCOMPARE(form->estateMapData().value("buildingData").toList().size(), 2);
    QCOMPARE(form->estateMapData().value("buildingData").toList().first().toMap().value("name").toString(),
             QStringLiteral("<img src=x>"));
}

// The estate form as 编辑 opens it: its fields, then 上传 and the photos,
// then 提交; no stop that shows nothing, before or after a photo is deleted.
void TestEstateDemo::archiveFormChainEndsOnSubmit()
{
    signIn(m_company->demoAccount().phone, true);
    QVariantMap record = served(m_company->estate(m_company->estateIds().first()));
    // Three addresses separated by commas give the three photo tiles counted below. The test is
    // about the tiles and the focus, not about the pictures themselves.
    record[QStringLiteral("picture")] = QStringLiteral("http://127.0.0.1:1/a.jpg,http://127.0.0.1:1/b.jpg,http://127.0.0.1:1/c.jpg");
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QPointer<QWidget> popup = estateforms::openArchiveForm(&host, record, false, nullptr);
    // Tab and Shift+Tab go to the active window, so the chain cannot be walked before the pop-up
    // is active.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    QCoreApplication::processEvents();
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    // The two buttons are looked up once. They stay while photos are deleted, so the same pointers
    // serve both checks of the chain.
    auto *form = popup->findChild<AddXiaoQuMessage *>();
    auto *upload = form->findChild<QPushButton *>(QStringLiteral("choosePicButton"));
    auto *submit = form->findChild<QWidget *>(QStringLiteral("sureButton"));
    // Reads the chain of Tab stops anew at each call and reports it in words when a rule is
    // broken. indexOf gives -1 for a control that is not in the chain: the first condition catches
    // a missing upload button, and the comparison a missing submit button.
    const auto checkChain = [&](const char *when) {
        const QList<QWidget *> chain = keyboard::tabChainOf(popup);
        QStringList names;
        // A stop without an object name is listed by its class, so that the message still says
        // where the chain goes.
        for (QWidget *stop : chain)
            names << (stop->objectName().isEmpty() ? QString::fromLatin1(stop->metaObject()->className()) : stop->objectName());
        const QString said = QStringLiteral("%1: %2").arg(QLatin1String(when), names.join(QStringLiteral(", ")));
        QVERIFY2(chain.indexOf(upload) >= 0 && chain.indexOf(upload) < chain.indexOf(submit), qPrintable(said));
        // The scroll areas themselves must not be stops; the keyboard would stand on them without
        // anything to show for it.
        QVERIFY2(!names.contains(QStringLiteral("scrollArea")) && !names.contains(QStringLiteral("scrollArea_2")), qPrintable(said));
        // After 提交 the chain only comes round to the form's first field.
        for (int i = chain.indexOf(submit) + 1; i < chain.size(); ++i)
            QVERIFY2(!form->findChild<QScrollArea *>(QStringLiteral("scrollArea"))->isAncestorOf(chain.at(i)), qPrintable(said));
    };
    // Checked with three photos in the form and again after one has been deleted, because the
    // deletion rebuilds part of the chain.
    checkChain("opened");
    // Shift+Tab walks the same chain back: from the district past the
    // names to 提交.
    auto *district = form->findChild<QWidget *>(QStringLiteral("comboBox_quYu"));
    district->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(district->hasFocus());
    // Three steps back are enough only if no unseen stop lies between the district and the submit
    // button, so the number of presses is part of the test.
    for (int i = 0; i < 3; ++i)
        QVERIFY(keyboard::press(Qt::Key_Tab, Qt::ShiftModifier));
    QTRY_VERIFY2(submit->hasFocus(), qPrintable(keyboard::keyboardPlace()));
    // These are plain pointers taken before the deletion. Afterwards the first must not be used
    // any more, while the one at index 1 is the photo that moves to the front.
    auto tiles = form->findChildren<HouseDetailPictureListWidget *>();
    QCOMPARE(tiles.size(), 3);
    // Delete on the first photo, as the keyboard deletes it: the keyboard
    // goes to the photo now first, and Shift+Tab back to 上传.
    auto *picture = tiles.first()->findChild<QWidget *>(QStringLiteral("label_photo"));
    picture->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picture->hasFocus());
    // Deletes through the key handler of the photo, which also has to decide where the focus goes
    // next.
    QTest::keyClick(picture, Qt::Key_Delete);
    // Looks the tiles up again, since the list taken before still has three entries whatever
    // happens in the form.
    QTRY_COMPARE(form->findChildren<HouseDetailPictureListWidget *>().size(), 2);
    QVERIFY2(tiles.at(1)->isAncestorOf(QApplication::focusWidget()), qPrintable(keyboard::keyboardPlace()));
    QVERIFY(keyboard::press(Qt::Key_Tab, Qt::ShiftModifier));
    QTRY_VERIFY2(upload->hasFocus(), qPrintable(keyboard::keyboardPlace()));
    checkChain("after a delete");
    popup->close();
}

void TestEstateDemo::buildingMarkersStayInViewAndApart()
{
    // Places buildings so that a map drawn to scale would cut one off and pile the others up, and
    // then measures the markers that the page has drawn.
    signIn(m_company->demoAccount().phone, true);
    QVariantMap record = served(m_company->estate(m_company->estateIds().first()));
    // Four buildings on one spot, one a few metres off and one far to the east:
    // at the page's own zoom the far one lies outside and the rest overlap.
    QJsonArray buildings;
    // At this latitude 0.0001 degrees of longitude are about 9 metres, and the 0.015 degrees to
    // the last building about 1.4 kilometres. A zoom that shows the last one brings the other five
    // onto nearly the same pixel.
    const QList<QPair<double, double>> places{{117.28, 31.86},  {117.28, 31.86},   {117.28, 31.86}, {117.28, 31.86},
                                              {117.2801, 31.86}, {117.295, 31.862}};
    // Coordinates are written as text with six decimals. QString::number's default of six
    // significant digits would turn 117.2801 into 117.28 and put the fifth building on the same
    // spot as the first four.
    for (int i = 0; i < places.size(); ++i)
        buildings.append(QJsonObject{{"id", i + 1}, {"name", QString::number(i + 1)},
                                     {"lng", QString::number(places.at(i).first, 'f', 6)},
                                     {"lat", QString::number(places.at(i).second, 'f', 6)}, {"unit", "1"}});
    // The estate itself stands where the first four buildings are, so the map is centred on the
    // crowded spot.
    record[QStringLiteral("lng")] = QStringLiteral("117.28");
    record[QStringLiteral("lat")] = QStringLiteral("31.86");
    // An estate carries its buildings as JSON text in one field, not as a list.
    record[QStringLiteral("building")] = QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact));
    CommunityMapRightShowWidget panel;
    // The panel is narrow, which makes the room for the markers scarce. It is shown first so that
    // the page is laid out at this size.
    panel.resize(325, 680);
    panel.show();
    // The spy is set before the data, as setting the data may start the page's load.
    QSignalSpy loaded(panel.smallMap()->webView(), &QWebView::loadFinished);
    panel.setCommunityData(record);
    QVERIFY(loaded.wait(kTestWaitMs));
    QWebFrame *frame = panel.smallMap()->webView()->page()->mainFrame();
    QJsonObject layout;
    // Asks the page again and again until six markers are placed, and keeps the last answer in
    // layout for the measurements below. Until the script is ready, the answer parses to an empty
    // object with no markers.
    QTRY_VERIFY((layout = QJsonDocument::fromJson(frame->evaluateJavaScript(QStringLiteral("window.placedMarkers()"))
                                                      .toString()
                                                      .toUtf8())
                              .object())
                    .value(QStringLiteral("markers"))
                    .toArray()
                    .size()
                == 6);
    const double width = layout.value(QStringLiteral("width")).toDouble();
    const double height = layout.value(QStringLiteral("height")).toDouble();
    // Guards the checks that follow: with a map of no size, the positions would say nothing.
    QVERIFY(width > 100 && height > 100);
    const QJsonArray markers = layout.value(QStringLiteral("markers")).toArray();
    // Takes each marker once against the edges and each pair once against one another, which for
    // six markers makes 15 pairs.
    for (int i = 0; i < markers.size(); ++i) {
        const QJsonObject a = markers.at(i).toObject();
        const double x = a.value("x").toDouble(), y = a.value("y").toDouble(), r = a.value("r").toDouble();
        // The whole circle has to lie inside, not just its centre. Half a pixel is allowed for
        // rounding: a marker with radius 12 may stand at x = 11.5 but not at 11.
        QVERIFY2(x - r >= -0.5 && y - r >= -0.5 && x + r <= width + 0.5 && y + r <= height + 0.5,
                 qPrintable(QStringLiteral("marker %1 at %2,%3").arg(i).arg(x).arg(y)));
        for (int j = i + 1; j < markers.size(); ++j) {
            const QJsonObject b = markers.at(j).toObject();
            const double distance = std::hypot(x - b.value("x").toDouble(), y - b.value("y").toDouble());
            // Two circles stay apart when their centres are at least the sum of their radii away
            // from each other. With radii of 12 and the same allowance that is 23.5.
            QVERIFY2(distance >= r + b.value("r").toDouble() - 0.5, qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        }
    }
}

// Each row names one field, the bad value to put into it and the exact message that has to come
// back.
void TestEstateDemo::standinRefusesBadEstates_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    // Two blanks and not an empty text: the name has to be trimmed before it is tested.
    QTest::newRow("no name") << "name" << "  " << "请填写小区名";
    // This value is valid JSON but an object, and the next row's is a list whose entries are not
    // objects. Both levels are checked and give the same message.
    QTest::newRow("buildings not a list") << "building" << R"({"id":1})" << "楼栋数据格式不正确";
    QTest::newRow("building not an object") << "building" << "[1,2]" << "楼栋数据格式不正确";
    QTest::newRow("longitude text") << "lng" << "east" << "坐标不正确";
    // Latitudes end at 90 degrees, so 91 is a well-formed number just outside the range.
    QTest::newRow("latitude out of range") << "lat" << "91" << "坐标不正确";
}

void TestEstateDemo::standinRefusesBadEstates()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    signIn(m_company->demoAccount().phone, true);
    // A set of fields that is good in itself. The row replaces one value in it, so the refusal has
    // that one cause.
    QMap<QString, QString> fields{{"name", "好小区"}, {"address", "好路 1 号"}, {"building", "[]"},
                                  {"lng", "117.2"}, {"lat", "31.8"}};
    fields[field] = value;
    const int before = m_company->estateCount();
    const SessionOutcome outcome = sessionCall(api::app_communityadd, FormBody::fromMap(fields));
    // The code 405 also stands for a missing right, as agentRights shows, so the message is
    // compared too. The unchanged count shows that the refusal came before anything was stored.
    QCOMPARE(outcome.code, 405);
    QCOMPARE(outcome.message, message);
    QCOMPARE(m_company->estateCount(), before);
}

// The form sends a building's own keys only, with its unit as text: an edit
// keeps what the company holds beside them (the floors) and the stored form
// of a value sent back unchanged.
void TestEstateDemo::editKeepsWhatTheFormDoesNotSend()
{
    // Rebuilds by hand what the form would send, renames the first building and compares the
    // stored list with the one from before.
    signIn(m_company->demoAccount().phone, true);
    const int id = m_company->estateIds().first();
    // Two views of the same estate: stored has the ids as the client knows them and is the source
    // of what is sent, while before is what the company holds.
    const QVariantMap stored = served(m_company->estate(id));
    const QJsonArray before = QJsonDocument::fromJson(m_company->estate(id).value("building").toString().toUtf8()).array();
    // Without a key that the form leaves out, the test could not show that such a key is kept.
    QVERIFY(!before.isEmpty() && before.first().toObject().contains("floors"));
    QJsonArray sent;
    // Each building is cut down to the five keys that the form knows. The unit turns from a number
    // into text here, for example 2 into "2", and has to be stored as the number again.
    for (const QJsonValue &value : QJsonDocument::fromJson(stored.value("building").toString().toUtf8()).array()) {
        const QJsonObject b = value.toObject();
        sent.append(QJsonObject{{"id", b.value("id")}, {"name", b.value("name").toVariant().toString()},
                                {"lng", b.value("lng")}, {"lat", b.value("lat")},
                                {"unit", b.value("unit").toVariant().toString()}});
    }
    // Elements of a QJsonArray are handed out as copies. The changed object therefore has to be
    // put back with replace.
    QJsonObject renamed = sent.first().toObject();
    renamed.insert("name", QStringLiteral("东楼"));
    sent.replace(0, renamed);
    // The name and address go along although they do not change, since an edit sends the estate's
    // fields together.
    const QMap<QString, QString> fields{{"id", servedId(id).toString()},
                                        {"name", stored.value("name").toString()},
                                        {"address", stored.value("address").toString()},
                                        {"district", stored.value("district").toString()},
                                        {"areaid", stored.value("areaid").toString()},
                                        {"building", QString::fromUtf8(QJsonDocument(sent).toJson(QJsonDocument::Compact))},
                                        {"lng", stored.value("lng").toString()},
                                        {"lat", stored.value("lat").toString()}};
    const SessionOutcome outcome = sessionCall(api::app_communityedit, FormBody::fromMap(fields));
    QVERIFY2(outcome.success, qPrintable(outcome.message));
    const QJsonArray after = QJsonDocument::fromJson(m_company->estate(id).value("building").toString().toUtf8()).array();
    QCOMPARE(after.size(), before.size());
    // The expectation is the old building with the new name: its floors, and the unit in its old
    // form, are taken over from before.
    QJsonObject expected = before.first().toObject();
    expected.insert("name", QStringLiteral("东楼"));
    QCOMPARE(after.first().toObject(), expected);
    // The buildings that were sent back unchanged must be identical to the old ones, down to the
    // types of their values.
    for (int i = 1; i < after.size(); ++i)
        QCOMPARE(after.at(i).toObject(), before.at(i).toObject());
}

// Merging an estate into another from the estate archive: the dialog asks how
// many listings the two estates hold twice (same kind, building, unit and
// room) before it deletes the old estate and moves its listings over; the
// listings held twice wait for their publisher again.
void TestEstateDemo::pickEstates(int *from, int *to, QList<int> *fromListings) const
{
    // Groups the listings by estate in one pass, so that the estates can be judged by the number
    // they hold.
    QHash<int, QList<int>> byEstate;
    for (int id : m_company->listingIds())
        byEstate[m_company->listing(id).value(QStringLiteral("mycommunityid")).toInt()].append(id);
    *from = *to = 0;
    // Takes the first two estates with at least three listings, in the order of the ids. With 5, 2
    // and 4 listings in the first three estates, from is the first and to is the third. Zero
    // stands for not found.
    for (int estate : m_company->estateIds()) {
        if (byEstate.value(estate).size() < 3)
            continue;
        if (!*from)
            *from = estate;
        else if (!*to)
            *to = estate;
    }
    // On failure the helper returns here and leaves fromListings as it was; the calling test is
    // marked as failed.
    QVERIFY(*from && *to);
    *fromListings = byEstate.value(*from);
}

// Copies kind, building, unit and room from the first listing found in the target estate. The
// listing stays in its own estate, so the two become the same home only through the merge.
void TestEstateDemo::makeTwin(int id, int to)
{
    for (int other : m_company->listingIds()) {
        const QVariantMap twin = m_company->listing(other);
        if (twin.value(QStringLiteral("mycommunityid")).toInt() != to)
            continue;
        // The four values are taken over together, because a difference in one of them already
        // makes it another home.
        QVERIFY(m_company->changeListing(id, {{QStringLiteral("types"), twin.value(QStringLiteral("types"))},
                                             {QStringLiteral("buildingNo"), twin.value(QStringLiteral("buildingNo"))},
                                             {QStringLiteral("unitNo"), twin.value(QStringLiteral("unitNo"))},
                                             {QStringLiteral("roomNo"), twin.value(QStringLiteral("roomNo"))}}));
        return;
    }
    // Reached when the loop found no listing to copy. pickEstates rules this out for its two
    // estates.
    QFAIL("the target estate holds no listing");
}

// Measures the count before and after one listing is made a twin. The difference is tested and not
// the absolute number, since the generated data may already hold homes that match by chance.
void TestEstateDemo::mergeCountsOnlyListingsHeldTwice()
{
    signIn(m_company->demoAccount().phone, true);
    int from = 0, to = 0;
    QList<int> listings;
    pickEstates(&from, &to, &listings);
    // Asks the server as the merge dialog does, afresh at every call. The QVERIFY2 macro contains
    // a plain return, which a lambda with a result cannot have, so the check sits in an inner
    // lambda without one.
    auto duplicates = [&] {
        const SessionOutcome reply = sessionCall(m_server->rootUrl() + QStringLiteral("app/communityHousecount2"),
                                          FormBody().add(QStringLiteral("communityid"), servedId(from))
                                                  .add(QStringLiteral("newcommunityid"), servedId(to)));
        [&] { QVERIFY2(reply.success, qPrintable(reply.message)); }();
        // Sale and rental listings are reported separately. Their sum is used, so the kind of the
        // chosen listing does not matter.
        const QJsonObject counts = reply.data.toObject();
        return counts.value(QStringLiteral("repsellcount")).toInt() + counts.value(QStringLiteral("reprentcount")).toInt();
    };
    const int before = duplicates();
    // If everything were already counted as held twice, one more twin could not raise the number
    // and the comparison below would mean nothing.
    QVERIFY2(before < listings.size(), "every listing of the estate counted as held twice");

    makeTwin(listings.first(), to);
    QCOMPARE(duplicates(), before + 1);
}

// Merges an estate that holds one twin and checks each listing that was in it. The list of ids is
// taken before the merge, because afterwards the old estate can no longer be asked for them.
void TestEstateDemo::mergeMovesListingsAndDeletesTheEstate()
{
    signIn(m_company->demoAccount().phone, true);
    int from = 0, to = 0;
    QList<int> listings;
    pickEstates(&from, &to, &listings);
    makeTwin(listings.first(), to);
    // This is the deletion call with type 0 and the estate that takes the listings over;
    // mergeRefusals shows that it is refused without such an estate.
    const SessionOutcome reply = sessionCall(m_server->rootUrl() + QStringLiteral("app/communitydelete"),
                                      FormBody().add(QStringLiteral("id"), servedId(from)).add(QStringLiteral("type"), 0)
                                              .add(QStringLiteral("newcommunityid"), servedId(to)));
    QVERIFY2(reply.success, qPrintable(reply.message));

    // An empty record is how the company answers for an estate that does not exist any more.
    QVERIFY(m_company->estate(from).isEmpty());
    const QVariantMap target = m_company->estate(to);
    for (int id : listings) {
        const QVariantMap listing = m_company->listing(id);
        // A listing carries its estate's name and place as copies of its own. They have to be
        // rewritten along with the reference, or the listing would still show the old estate.
        QCOMPARE(listing.value(QStringLiteral("mycommunityid")).toInt(), to);
        QCOMPARE(listing.value(QStringLiteral("name")).toString(), target.value(QStringLiteral("name")).toString());
        // The target's place, not the old estate's.
        QCOMPARE(listing.value(QStringLiteral("district")).toString(), target.value(QStringLiteral("districtname")).toString());
        QCOMPARE(listing.value(QStringLiteral("area")).toString(), target.value(QStringLiteral("areaname")).toString());
        QCOMPARE(listing.value(QStringLiteral("address")).toString(), target.value(QStringLiteral("address")).toString());
        // The reference to a building of the old estate is cleared, since that building is gone
        // with it.
        QCOMPARE(listing.value(QStringLiteral("dongid")).toInt(), 0);
    }
    // The home held twice waits for its publisher.
    QCOMPARE(m_company->listing(listings.first()).value(QStringLiteral("housestatus")).toInt(), 0);
}

// A listing moved into an estate stands in one of its buildings, or it has
// no building number and waits for its publisher to choose one.
void TestEstateDemo::mergeLeavesNoListingInABuildingTheTargetLacks()
{
    // Sends one listing with a building that the target has and one with a building it lacks
    // through the same merge. The two must end differently.
    signIn(m_company->demoAccount().phone, true);
    int from = 0, to = 0;
    QList<int> listings;
    pickEstates(&from, &to, &listings);
    // Collects the names of the target's buildings. A name may be stored as a number or as text,
    // so it goes through a variant to be compared as text.
    QSet<QString> buildings;
    for (const QJsonValue &b : QJsonDocument::fromJson(m_company->estate(to).value("building").toByteArray()).array())
        buildings << b.toObject().value("name").toVariant().toString();
    // The two building numbers used below rest on these conditions: 1 exists in the target and 99
    // does not.
    QVERIFY(buildings.contains("1"));
    QVERIFY(!buildings.contains("99"));
    const int fits = listings.at(0);
    const int lacks = listings.at(1);
    // Both get room numbers of their own, so that neither counts as a home held twice. Their
    // status is set to 1, so that falling back to 0 can be seen.
    QVERIFY(m_company->changeListing(fits, {{"buildingNo", "1"}, {"roomNo", "9901"}, {"housestatus", 1}}));
    QVERIFY(m_company->changeListing(lacks, {{"buildingNo", "99"}, {"unitNo", "1"}, {"roomNo", "9902"}, {"housestatus", 1}}));
    const SessionOutcome reply = sessionCall(m_server->rootUrl() + QStringLiteral("app/communitydelete"),
                                             FormBody().add(QStringLiteral("id"), servedId(from)).add(QStringLiteral("type"), 0)
                                                 .add(QStringLiteral("newcommunityid"), servedId(to)));
    QVERIFY2(reply.success, qPrintable(reply.message));
    // The rule holds for the whole estate and not just for the two prepared listings: a building
    // number is either empty or one that the target has.
    for (int id : listings) {
        const QString building = m_company->listing(id).value("buildingNo").toString();
        QVERIFY2(building.isEmpty() || buildings.contains(building),
                 qPrintable(QStringLiteral("listing %1 in building %2").arg(id).arg(building)));
    }
    // The listing that fits keeps its building and its status; merging alone is no reason to make
    // it wait.
    QCOMPARE(m_company->listing(fits).value("buildingNo").toString(), QStringLiteral("1"));
    QCOMPARE(m_company->listing(fits).value("housestatus").toInt(), 1);
    // No form makes a unit and room without their building: they go with it.
    QCOMPARE(m_company->listing(lacks).value("buildingNo").toString(), QString());
    QCOMPARE(m_company->listing(lacks).value("unitNo").toString(), QString());
    QCOMPARE(m_company->listing(lacks).value("roomNo").toString(), QString());
    QCOMPARE(m_company->listing(lacks).value("housestatus").toInt(), 0);
}

void TestEstateDemo::mergeCountsWhatItMakesWait_data()
{
    // The column place picks how one listing is changed, and waits says whether the merge then has
    // to set it back.
    QTest::addColumn<QString>("place");       // of one listing: twin, building, unit or fits
    QTest::addColumn<bool>("waits");
    QTest::newRow("held by the target too") << "twin" << true;
    QTest::newRow("in a building the target lacks") << "building" << true;
    QTest::newRow("in a unit the target's building lacks") << "unit" << true;
    // The counterpart to the other rows: a listing that fits must be neither counted nor set back.
    QTest::newRow("in a unit the target has") << "fits" << false;
}

// The duplicate check counts every listing the merge makes wait for its
// publisher, so that the warning comes before any listing does; a listing
// in a unit the target's building lacks loses its unit number, one in a
// building the target lacks its unit too.
void TestEstateDemo::mergeCountsWhatItMakesWait()
{
    // Runs the duplicate check and then the merge on the same data. The number announced has to
    // equal the number of listings that wait afterwards, in each of the four situations.
    QFETCH(QString, place);
    QFETCH(bool, waits);
    signIn(m_company->demoAccount().phone, true);
    int from = 0, to = 0;
    QList<int> listings;
    pickEstates(&from, &to, &listings);
    // Finds how many units the target's building 1 has. The value has to be a number greater than
    // 0; the listing that does not fit is given the unit after the last.
    int units = 0;
    for (const QJsonValue &b : QJsonDocument::fromJson(m_company->estate(to).value("building").toByteArray()).array())
        if (b.toObject().value("name").toVariant().toString() == QLatin1String("1"))
            units = b.toObject().value("unit").toInt();
    QVERIFY(units > 0);
    // Every listing of the old estate fits the target, in rooms of its own.
    for (int i = 0; i < listings.size(); ++i)
        QVERIFY(m_company->changeListing(listings.at(i), {{"buildingNo", "1"}, {"unitNo", "1"},
                                                          {"roomNo", QString::number(9800 + i)}, {"housestatus", 1}}));
    // The others have been put into building 1, unit 1, with rooms from 9800 upwards. This one
    // alone is now changed, so the expected number is 1 or 0.
    const int id = listings.first();
    // For the row "fits" none of the branches applies and the listing stays as prepared. In the
    // row "unit", a building with 2 units gives unit 3, one more than exists.
    if (place == QLatin1String("twin"))
        makeTwin(id, to);
    else if (place == QLatin1String("building"))
        QVERIFY(m_company->changeListing(id, {{"buildingNo", "99"}}));
    else if (place == QLatin1String("unit"))
        QVERIFY(m_company->changeListing(id, {{"unitNo", QString::number(units + 1)}}));
    // Read after the change above, so that it shows what the merge itself does to the unit number.
    const QVariantMap before = m_company->listing(id);
    const SessionOutcome counted = sessionCall(m_server->rootUrl() + QStringLiteral("app/communityHousecount2"),
                                               FormBody().add(QStringLiteral("communityid"), servedId(from))
                                                   .add(QStringLiteral("newcommunityid"), servedId(to)));
    QVERIFY2(counted.success, qPrintable(counted.message));
    const QJsonObject counts = counted.data.toObject();
    // This is the warning that the user would see before the merge: one listing, or none.
    QCOMPARE(counts.value("repsellcount").toInt() + counts.value("reprentcount").toInt(), waits ? 1 : 0);

    const SessionOutcome merged = sessionCall(m_server->rootUrl() + QStringLiteral("app/communitydelete"),
                                              FormBody().add(QStringLiteral("id"), servedId(from)).add(QStringLiteral("type"), 0)
                                                  .add(QStringLiteral("newcommunityid"), servedId(to)));
    QVERIFY2(merged.success, qPrintable(merged.message));
    // Status 0 means waiting. All the listings had status 1 before, so the ones counted here were
    // set back by the merge.
    int waiting = 0;
    for (int listing : listings)
        waiting += m_company->listing(listing).value("housestatus").toInt() == 0 ? 1 : 0;
    QCOMPARE(waiting, waits ? 1 : 0);
    const QVariantMap after = m_company->listing(id);
    // A unit number survives only with a place that exists in the target. The twin keeps its own,
    // since its place does exist and it waits for another reason.
    const bool placeGoes = place == QLatin1String("unit") || place == QLatin1String("building");
    QCOMPARE(after.value("unitNo").toString(), placeGoes ? QString() : before.value("unitNo").toString());
}

// The two flags shape the target field: the estate itself, or no field at all. With both false, a
// valid target is sent and the type alone is wrong.
void TestEstateDemo::mergeRefusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("sameTarget");
    QTest::addColumn<bool>("noTarget");
    QTest::newRow("merge into itself") << "0" << true << false;
    QTest::newRow("merge without a target") << "0" << false << true;
    QTest::newRow("unknown kind of deletion") << "2" << false << false;
}

void TestEstateDemo::mergeRefusals()
{
    signIn(m_company->demoAccount().phone, true);
    // The row's values are read before the request is put together from them.
    QFETCH(QString, type);
    QFETCH(bool, sameTarget);
    QFETCH(bool, noTarget);
    int from = 0, to = 0;
    QList<int> listings;
    pickEstates(&from, &to, &listings);
    FormBody body;
    body.add(QStringLiteral("id"), servedId(from)).add(QStringLiteral("type"), type);
    // Without a target the field is left out entirely, rather than sent empty.
    if (!noTarget)
        body.add(QStringLiteral("newcommunityid"), servedId(sameTarget ? from : to));
    const SessionOutcome reply = sessionCall(m_server->rootUrl() + QStringLiteral("app/communitydelete"), body);
    // A refusal has to leave everything as it was: the estate still exists and its listings still
    // belong to it, so the check comes before the first change.
    QVERIFY(!reply.success);
    QVERIFY(!m_company->estate(from).isEmpty());
    for (int id : listings)
        QCOMPARE(m_company->listing(id).value(QStringLiteral("mycommunityid")).toInt(), from);
}

// The path is that of the first request the action makes. For the deletion of an estate this is
// the count of its listings, and not the deletion itself.
void TestEstateDemo::doublePressSendsOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::newRow("floor plan save") << "save" << "jinggeng/huxingmodify";
    QTest::newRow("floor plan delete") << "delete" << "jinggeng/huxingdelete";
    QTest::newRow("estate delete") << "estate delete" << "app/communityhousecount";
    QTest::newRow("estate merge") << "merge" << "app/communitydelete";
    QTest::newRow("catalogue import") << "import" << "app/savetocommunity";
}

// Two quick presses of a save, or of a delete's "确定", send one request.
void TestEstateDemo::doublePressSendsOnce()
{
    // Each branch prepares its page up to the point where one call sends the request and leaves
    // that call in send. The two presses and the check are then common to all rows.
    QFETCH(QString, action);
    QFETCH(QString, path);
    signIn(m_company->demoAccount().phone, true);
    const int estate = m_company->estateIds().first();
    const QList<QVariantMap> plans = loadPlans(estate);
    // Saving and deleting a plan both work on the first one, so the estate must have one.
    QVERIFY(!plans.isEmpty());
    ScriptedAlerts alerts;
    // Keeps the page alive until the end; the calls stored in send use plain pointers to it.
    std::unique_ptr<QWidget> page;
    std::function<void()> send;
    // A confirmation's "确定" pressed twice.
    auto sureTwice = [&alerts](std::function<void()> &press) {
        QPointer<AlertWidget> box = alerts.waitForBox(0);
        if (box)
            press = [box] {
                if (box)
                    emit box->sureClick();
            };
    };
    if (action == QLatin1String("estate delete")) {
        // The window reads the estate from the local archive, so the record has to be there before
        // the window is built.
        CommunityMessage_DataSqlTable().insertCommunities({served(m_company->estate(estate))});
        auto *window = new CommunityMessageDetailStackWidget(servedId(estate));
        page.reset(window);
        auto *least = qobject_cast<EstateArchiveLeastPage *>(window->currentPageWidget());
        QVERIFY(least);
        // The click raises the question; the request follows from its confirmation.
        least->findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->click();
        sureTwice(send);
    } else if (action == QLatin1String("merge")) {
        auto *merge = new ChooseDealToCommunityWidget;
        page.reset(merge);
        const int target = m_company->estateIds().last();
        // The two ids are copied into the call, so it does not depend on variables of this branch.
        send = [merge, from = servedId(estate), into = servedId(target)] { merge->deleteCommunity(from, into); };
    } else if (action == QLatin1String("import")) {
        auto *detail = new BaseCommunityMessageDetailWidget;
        page.reset(detail);
        send = [detail, id = servedId(estate)] { detail->importCommunity(id); };
    } else if (action == QLatin1String("save")) {
        auto *editor = new CommunityHuTypePhotoAddWidget(servedId(estate));
        page.reset(editor);
        // With a loaded record the editor changes the plan, and the request goes to the path for
        // changes and not to the one for additions.
        editor->setEditData(plans.first());
        send = [editor] { editor->submitData(); };
    } else {
        auto *list = new CommunityHuTypePhotoListWidget;
        page.reset(list);
        QSignalSpy counted(list, &CommunityHuTypePhotoListWidget::backCount);
        list->setTypeAndLoad(servedId(estate));
        // The list has to be loaded before one of its records can be deleted.
        QVERIFY(counted.wait(20000));
        list->deletePhoto(list->records().first());
        sureTwice(send);
    }
    // An empty function must not be called. This also turns a question that did not appear into a
    // readable failure.
    QVERIFY2(send, "the action did not get ready");
    // The second call follows without the event loop running in between, so the answer to the
    // first cannot have arrived. The page has to notice by itself that it is already sending.
    send();
    send();
    QTRY_COMPARE(m_server->answerCount(path), 1);
    // A second request might still be on its way when the first is answered. The log is counted
    // after the traffic has settled, so it would be included.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(path).size(), 1);
}

// Supplies main with a QApplication, which the widgets need, and runs the private slots of the
// class. As the class is declared in a .cpp file, its moc output has to be included below.
QTEST_MAIN(TestEstateDemo)
#include "tst_estatedemo.moc"
