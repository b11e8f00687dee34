#include "TestSupport.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "StopMarks.h"
#include "widgets/keyboard/FocusMark.h"
#include "StyleSheetCheck.h"
#include "RequestLog.h"
#include "NewHouseFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "core/LocalSocketServerObject.h"
#include "newhouse/NewHouseProductListWidget.h"
#include "newhouse/NewHouseXiaoKongWidget.h"
#include "newhouse/baobei/BaoBeiStateModifyWidget.h"
#include "newhouse/sales/NewHouseBuildingMarks.h"
#include "newhouse/sales/NewHouseSalesIntro.h"
#include "newhouse/sales/NewHouseSalesNews.h"
#include "newhouse/sales/NewHouseSalesPolicy.h"
#include "newhouse/sales/SalesKit.h"
#include "microsite/leads/NewHouseProductCouponSetWidget.h"
#include "microsite/MicroSiteApp.h"
#include "apphost/SiteLeadOpeners.h"
#include "core/PictureCache.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include "newhouse/NewHouseFormKit.h"
#include "widgets/popups/CommonAddWidget.h"
#include <QSignalSpy>
#include <QTextBrowser>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QRadioButton>
#include <QLayout>
#include <QtTest>

using standin::Reply;

namespace {

// Where the view's marks stand: their centres, in row order.
QList<QPoint> markCentres(const NewHouseBuildMessageMarkShowWidget &view)
{
    // The centres are read from the live geometry on each call, so a test can take a list before a
    // resize or a reload and compare it with the list after. The order is that of markItems(),
    // which lets a centre be matched with the row at the same index in rows().
    QList<QPoint> list;
    for (QWidget *item : view.markItems())
        list << item->geometry().center();
    return list;
}

// A null box gives an empty string, so a comparison fails with a readable message instead of a
// crash. A box that exists must hold a label named "contentLabel", since the result of findChild
// is used unchecked.
QString alertText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// The body's pairs in order, decoded.
QList<QPair<QString, QString>> bodyPairs(const QByteArray &body)
{
    QList<QPair<QString, QString>> pairs;
    // QByteArray::split gives at least one part, even for an empty body, so an empty body yields
    // one pair of two empty strings and not an empty list.
    for (const QByteArray &part : body.split('&')) {
        const int equals = part.indexOf('=');
        auto decode = [](QByteArray text) {
            // A plus becomes a space before the percent codes are decoded, and the order matters:
            // "A+%2B+B" first turns into "A %2B B" and then into "A + B". Decoding first would
            // turn the encoded plus into a space as well. The bytes are read as UTF-8 only after
            // decoding, because one Chinese character spans several percent codes.
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        // The part is cut at its first equals sign, so a value may hold more of them: "x=1=2"
        // gives the pair x and "1=2".
        pairs.append({decode(part.left(equals)), decode(part.mid(equals + 1))});
    }
    return pairs;
}

// Looks a body up by key, at the price of two things bodyPairs keeps: the sending order is lost,
// and of a key sent twice the later value wins. Tests that care about the exact set of keys use
// bodyPairs instead.
QMap<QString, QString> bodyMap(const QByteArray &body)
{
    QMap<QString, QString> map;
    for (const auto &pair : bodyPairs(body))
        map.insert(pair.first, pair.second);
    return map;
}

// Finds a widget at any depth below the parent by its object name and its type. It returns null
// when either does not match, and many callers use the result at once, so renaming a widget in a
// form stops these tests at that line.
template<typename T>
T *named(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Builds one news item in the shape the news list answers with. The key "typeanme" is spelled as
// the server and the pages spell it; correcting it here would leave the badge without its text.
QJsonObject newsRow(int id, int type = 1)
{
    return QJsonObject{{"id", id}, {"type", type}, {"typeanme", "楼盘资讯"}, {"title", QStringLiteral("动态%1").arg(id)},
                       {"time", "2026-12-01 10:00"}, {"content", "x"}};
}

// Numbers the items one after another from the given first id, so a test can tell by the ids which
// reply filled a list: newsRows(3, 200) gives 200, 201 and 202.
QJsonArray newsRows(int count, int first = 1)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(newsRow(first + i));
    return rows;
}

// One text with the characters that commonly get lost on the way: "&", "+", "=" and "%" have a
// meaning in a form body, "%1" would be filled by a later QString::arg, the Chinese letters need
// UTF-8, and the tags would vanish if a label read them as rich text. A test that gets it back
// unchanged has covered these at once.
const QString kAwkward = QStringLiteral("A & B + C %1 %% = 御湖湾 <b>x</b>");

} // namespace

// The sales information of a project: the stand-in's paths, the building
// marks on the site plan, the sales policy with its reporting rule, the
// introduction, the news with the coupon, and their uploads.
class TestNewHouseSales : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Called before each test function, and again before each data row of a test that has a
    // matching _data slot.
    void init();

    void standinServesDemoSalesInformation();
    void salesFormsShowTheirFontInside_data();
    void salesFormsShowTheirFontInside();
    void standinChecksReportingRule_data();
    void standinChecksReportingRule();
    void standinKeepsMarksAndNewsTexts();
    void standinCouponPictureShowsTheStoredAmount();

    void markPosition_data();
    void markPosition();
    void markViewPlacesMarksAtRatesAndPans();
    void markOffThePlanStandsInItsCorner();
    void projectWithoutAPlanShowsNoneOfTheLast();
    void markItemEmitsOnlyWithRow();
    void clickedMarkStaysInSightBesideThePanel();
    void markStaysAfterReloadShowsItsTypesAndOpensSalesControl();
    void markShowsWhatItsSalesControlChanged();
    void marksListTheirHouseTypes();
    void headerSaysWhatThePlanHolds();
    void markEditorBody_data();
    void markEditorBody();
    void markEditorKeepsSubmitInReach();
    void marksPastAnIntActOnThemselves();
    void newsPastAnIntActOnThemselves();
    void sitePlanFailedUploadPostsNothing();
    void sitePlanChooserWaitsForTheUpload();

    void policyEditorRule_data();
    void policyEditorRule();
    void policyTierHoldingTheSeparatorIsRefused();
    void policySavedUntouchedGoesBackAsItCame();
    void refusedRuleTakesTheKeyboard();
    void policyPageEditButton_data();
    void policyPageEditButton();
    void policyPageDropsSupersededReply();
    void policySaveTellsProjectLists();
    void failuresReachTheUser();
    void emptyAnswerShowsNone_data();
    void emptyAnswerShowsNone();
    void firstPolicyOfAProjectWithoutOne();

    void introductionAsTextOrPhotos();
    void introductionTextShowsItsMark();
    void photoColumnSizes();
    void introEditorCompressesOnWorkersAndClosesSafely();
    void introEditorFailedUploadPostsNothing();
    void introEditorPhotosGoByKeys_data();
    void introEditorPhotosGoByKeys();
    void pageStopsShowTheirMark_data();
    void pageStopsShowTheirMark();

    void newsPagingByTwenty();
    void newsBadgeColours_data();
    void newsBadgeColours();
    void newsTitleTakesTheRowsRoom();
    void newsMenuByKeyboard_data();
    void newsMenuByKeyboard();
    void newsEditorKeepsAwkwardTexts();
    void couponStripFollowsShowFlag();
    void savedCouponShowsItsNewPicture();
    void couponOfAProjectPastAnInt_data();
    void couponOfAProjectPastAnInt();
    void doublePressSendsOnce_data();
    void doublePressSendsOnce();

private:
    // Usable only between initTestCase and cleanupTestCase, because it goes through m_fixture,
    // which is null outside that span.
    standin::StandinServer &server() { return m_fixture->server(); }
    // Owns the server and the signed-in session. It is made in initTestCase rather than in a
    // constructor, so a failed start is reported as a failed check.
    std::unique_ptr<NewHouseFixture> m_fixture;
};

// A failed check in initTestCase makes Qt Test skip the test functions, so none of them runs
// against a server that did not come up.
void TestNewHouseSales::initTestCase()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
}

void TestNewHouseSales::cleanupTestCase()
{
    m_fixture.reset();
}

// Gives each test an empty request log, no scripted replies and a manager without listed rights.
// The counts in the tests, such as one request to a path, rely on the log starting at zero. Data
// stored on the server is not reset here, and neither is the signed-in account nor a handler
// replaced with setHandler; the tests that touch those put them back themselves.
void TestNewHouseSales::init()
{
    server().clearScripts();
    server().clearLog();
    m_fixture->setUser(true, {});
}

// ---------------------------------------------------------------------------

void TestNewHouseSales::standinServesDemoSalesInformation()
{
    // sessionCall hands back its outcome directly, so the test can read the answer on the same
    // line. The plan carries its picture's address in "photo" and its marks in "list".
    const QJsonObject plan = sessionCall(api::nhouse_nhloudongposts, FormBody().add("nhid", 3001)).data.toObject();
    QVERIFY(plan.value("photo").toString().startsWith("http://"));
    const QJsonArray marks = plan.value("list").toArray();
    QCOMPARE(marks.size(), 4);
    for (int k = 0; k < 4; ++k) {
        const QJsonObject mark = marks.at(k).toObject();
        // The buildings the sales control serves.
        QCOMPARE(mark.value("id").toInt(), 30011 + k);
        QCOMPARE(mark.value("title").toString(), QStringLiteral("%1号楼").arg(k + 1));
        // The rates come as text and are shares of the plan's width and height, so a value
        // strictly between 0 and 1 puts the mark on the picture whatever size it is drawn at.
        const double x = mark.value("x").toString().toDouble();
        QVERIFY(x > 0 && x < 1);
    }
    // Policies: some projects never set one.
    QCOMPARE(sessionCall(api::nhouse_nhzhengce, FormBody().add("id", 3001)).data.toObject().value("isfirst").toBool(), false);
    // A project without one is answered with no policy at all.
    const SessionOutcome none = sessionCall(api::nhouse_nhzhengce, FormBody().add("id", 3003));
    QVERIFY(none.success);
    QVERIFY(replyshape::isNothing(none.data));
    // Introductions: text for some, photos for others.
    const QString text = sessionCall(api::nhouse_nhmaidian, FormBody().add("id", 3001)).data.toObject().value("content").toString();
    QVERIFY(!text.isEmpty());
    // The content field serves both kinds of introduction. photoEntries tells them apart: it finds
    // no entry in a plain text and one entry for each photo in the other kind.
    QVERIFY(salesinfo::photoEntries(text).isEmpty());
    const QString photos = sessionCall(api::nhouse_nhmaidian, FormBody().add("id", 3002)).data.toObject().value("content").toString();
    QCOMPARE(salesinfo::photoEntries(photos).size(), 3);
    // Over twenty news items: pages of twenty.
    QList<int> sizes;
    for (int page = 1; page <= 4; ++page)
        sizes << sessionCall(api::nhouse_nhdongtaiposts, FormBody().add("nhid", 3001).add("pageindex", page)).data.toArray().size();
    // The demo project has 45 items, which makes two full pages and one of five. A page past the
    // end is answered with an empty list and not with a refusal, and the news page counts on that
    // when the last page happens to be full.
    QCOMPARE(sizes, (QList<int>{20, 20, 5, 0}));
    const QJsonObject coupon = sessionCall(api::nhouse_getyhqphoto, FormBody().add("nhid", 3001)).data.toObject();
    QVERIFY(coupon.value("yhqshow").toBool());
    QVERIFY(!coupon.value("yhqphoto").toString().isEmpty());
    // A project the server does not know is refused, whereas a known project without a policy is
    // answered with success and no data. The policy page depends on the two being different
    // answers.
    QCOMPARE(sessionCall(api::nhouse_nhzhengce, FormBody().add("id", 99)).success, false);
}

void TestNewHouseSales::standinChecksReportingRule_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("accepted");
    // The counts are judged together: 11 passes in either field, while 6 and 6 are refused
    // although each is smaller than 11, because they make 12. A sum of 0 is refused as well.
    QTest::newRow("6 + 6") << "6" << "6" << false;
    QTest::newRow("11 + 0") << "11" << "0" << true;
    QTest::newRow("0 + 11") << "0" << "11" << true;
    QTest::newRow("0 + 0") << "0" << "0" << false;
    QTest::newRow("3 + 4") << "3" << "4" << true;
    // Text that is not a plain number is refused as a whole; "3a" is not read as 3, which together
    // with the 4 would have passed.
    QTest::newRow("not digits") << "3a" << "4" << false;
    QTest::newRow("negative") << "-1" << "4" << false;
    QTest::newRow("empty") << "" << "4" << false;
}

void TestNewHouseSales::standinChecksReportingRule()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, accepted);
    // The record is read afresh for each row, because the rows share project 3004 and each
    // accepted one leaves its values for the next.
    const QJsonObject was = sessionCall(api::nhouse_nhzhengce, FormBody().add("id", 3004)).data.toObject();
    QMap<QString, QString> fields{{"id", "3004"}, {"telbefore", before}, {"telafter", after}, {"baobei", kAwkward},
                                  {"houseinfo", "h"}, {"yongjin", "y"}, {"yongjinticheng", "1%_kvx_2%"}};
    // The other fields are the same in each row, so the two counts alone decide whether the update
    // is accepted.
    QCOMPARE(sessionCall(api::nhouse_updatezhengce, FormBody::fromMap(fields)).success, accepted);
    const QJsonObject now = sessionCall(api::nhouse_nhzhengce, FormBody().add("id", 3004)).data.toObject();
    if (accepted) {
        QCOMPARE(now.value("telbefore").toInt(), before.toInt());
        QCOMPARE(now.value("telafter").toInt(), after.toInt());
        QCOMPARE(now.value("baobei").toString(), kAwkward);
        QCOMPARE(now.value("isfirst").toBool(), false);
        // The tiers come back as sent, joined by the server's separator.
        QCOMPARE(now.value("yongjinticheng").toString(), QStringLiteral("1%_kvx_2%"));
    } else {
        // The whole record is compared, not just the two counts, so an update that is refused but
        // still stores its texts would be noticed.
        QCOMPARE(now, was);
    }
}

void TestNewHouseSales::standinKeepsMarksAndNewsTexts()
{
    // A mark is added with its rates, changed and deleted.
    FormBody add;
    // The y rate is sent in exponent form because that is how a very small rate leaves the mark
    // editor. The server has to take it as a number and hand back the same text, "1.23e-05".
    add.add("huxingid", "").add("title", kAwkward).add("jieshao", "j").add("leixing", "塔楼").add("state", "待售")
        .add("x", "0.123457").add("y", "1.23e-05").add("nhid", 3005);
    const SessionOutcome added = sessionCall(api::nhouse_nhloudongadd, add);
    QVERIFY(added.success);
    const int id = added.data.toObject().value("id").toInt();
    // Ids given to added marks start at 100000, clear of the demo buildings, whose ids are the
    // project's number followed by one digit, such as 30011.
    QVERIFY(id >= 100000);
    // Asks the server for the project's list on each call, so it sees the stored state and not an
    // earlier copy. A mark that is not there gives an empty object, which the check after the
    // delete relies on.
    auto markOf = [](int project, int markId) {
        for (const QJsonValue &mark : sessionCall(api::nhouse_nhloudongposts, FormBody().add("nhid", project))
                                          .data.toObject().value("list").toArray()) {
            if (mark.toObject().value("id").toInt() == markId)
                return mark.toObject();
        }
        return QJsonObject();
    };
    QCOMPARE(markOf(3005, id).value("title").toString(), kAwkward);
    QCOMPARE(markOf(3005, id).value("y").toString(), QStringLiteral("1.23e-05"));
    // A change names the mark by its own id and sends no project; the server finds the project
    // through the mark.
    QVERIFY(sessionCall(api::nhouse_nhloudongmodify, FormBody().add("huxingid", "").add("title", "5号楼").add("jieshao", "")
                                                         .add("leixing", "板楼").add("state", "售罄").add("x", "0.5")
                                                         .add("y", "0.5").add("id", id)).success);
    QCOMPARE(markOf(3005, id).value("state").toString(), QStringLiteral("售罄"));
    // Rates outside the plan, unknown states and foreign ids are refused.
    FormBody outside = add;
    outside.add("x", "1.5");
    // This post and the next each hold one value that does not fit, first x at 1.5 and then the
    // kind "x". The remaining fields are ones the server takes, so the refusal can come from that
    // value alone.
    QCOMPARE(sessionCall(api::nhouse_nhloudongadd, FormBody().add("title", "a").add("leixing", "板楼").add("state", "在售")
                                                      .add("x", "1.5").add("y", "0.5").add("nhid", 3005)).success, false);
    QCOMPARE(sessionCall(api::nhouse_nhloudongadd, FormBody().add("title", "a").add("leixing", "x").add("state", "在售")
                                                      .add("x", "0.5").add("y", "0.5").add("nhid", 3005)).success, false);
    QVERIFY(sessionCall(api::nhouse_nhloudongdelete, FormBody().add("id", id)).success);
    QVERIFY(markOf(3005, id).isEmpty());
    // Deleting the same mark a second time is refused, so a delete cannot report success for an id
    // that no longer stands for anything.
    QCOMPARE(sessionCall(api::nhouse_nhloudongdelete, FormBody().add("id", id)).success, false);
    // A site plan without addresses is refused.
    QCOMPARE(sessionCall(api::nhouse_nhloudongphoto, FormBody().add("nhid", 3005).add("photo", "").add("hdphoto", "")).success, false);

    // News keeps awkward texts and lands on the first page.
    QVERIFY(sessionCall(api::nhouse_nhdongtaiadd, FormBody().add("content", kAwkward + "\n2").add("title", kAwkward)
                                                      .add("type", 5).add("nhid", 3006)).success);
    // The newest item stands first, so the item just added is the first entry of page one.
    const QJsonObject first = sessionCall(api::nhouse_nhdongtaiposts, FormBody().add("nhid", 3006).add("pageindex", 1))
                                  .data.toArray().first().toObject();
    QCOMPARE(first.value("title").toString(), kAwkward);
    QCOMPARE(first.value("content").toString(), kAwkward + "\n2");
    // Only the number 5 was sent; the name of the type is added by the server. The number 7 in the
    // next call has no such name and is refused.
    QCOMPARE(first.value("typeanme").toString(), QStringLiteral("最新活动"));
    QCOMPARE(sessionCall(api::nhouse_nhdongtaiadd, FormBody().add("content", "c").add("title", "t").add("type", 7)
                                                       .add("nhid", 3006)).success, false);
    // The introduction keeps its text.
    QVERIFY(sessionCall(api::nhouse_updatemaidian, FormBody().add("id", 3006).add("content", kAwkward)).success);
    QCOMPARE(sessionCall(api::nhouse_nhmaidian, FormBody().add("id", 3006)).data.toObject().value("content").toString(), kAwkward);

    // An agent without the sections' rights changes nothing.
    QVERIFY(m_fixture->signIn(m_fixture->agentPhone()));
    QVERIFY(sessionCall(api::nhouse_nhzhengce, FormBody().add("id", 3001)).success);
    // The counts 3 and 4 satisfy the reporting rule, so this refusal comes from the account's
    // rights and not from the values. The read just before succeeds, which shows that the same
    // account may look at the policy but not change it.
    QMap<QString, QString> policy{{"id", "3001"}, {"telbefore", "3"}, {"telafter", "4"}};
    QCOMPARE(sessionCall(api::nhouse_updatezhengce, FormBody::fromMap(policy)).success, false);
    QCOMPARE(sessionCall(api::nhouse_nhloudongadd, add).success, false);
    QCOMPARE(sessionCall(api::nhouse_nhdongtaiadd, FormBody().add("content", "c").add("title", "t").add("type", 1)
                                                       .add("nhid", 3006)).success, false);
    QCOMPARE(sessionCall(api::nhouse_updatemaidian, FormBody().add("id", 3006).add("content", "x")).success, false);
    QCOMPARE(sessionCall(api::nhouse_updateyhqphoto, FormBody().add("nhid", 3006).add("yhqshow", 0).add("photo", "")).success, false);
    // The session is shared by the tests that follow and init() does not sign in, so the account
    // with the rights has to be back before this test ends.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
}

// The demo coupon's picture says the amount stored, also after a change.
void TestNewHouseSales::standinCouponPictureShowsTheStoredAmount()
{
    const QJsonObject coupon = sessionCall(api::nhouse_getyhqphoto, FormBody().add("nhid", 3006)).data.toObject();
    const QString picture = coupon.value("yhqphoto").toString();
    QVERIFY(!picture.isEmpty());
    auto drawn = [&picture] {
        QNetworkAccessManager manager;
        manager.setProxy(QNetworkProxy::NoProxy);
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(picture)));
        QTest::qWaitFor([reply] { return reply->isFinished(); }, kTestWaitMs);
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        return bytes;
    };
    // The picture's bytes hold its text in readable form, so the amount can be looked for as the
    // text between two tags. The brackets on both sides keep a longer number that merely contains
    // the amount from matching.
    QVERIFY(drawn().contains(">" + coupon.value("yhmoney").toString().toUtf8() + "<"));
    QVERIFY(sessionCall(api::nhouse_updateyhqphoto, FormBody().add("nhid", 3006).add("yhqshow", 1).add("photo", picture)
                                                        .add("yhmoney", "23456")).success);
    QVERIFY(drawn().contains(">23456<"));
    // Puts back the amount and the show flag read at the start, because project 3006 is used again
    // by the later coupon tests.
    QVERIFY(sessionCall(api::nhouse_updateyhqphoto, FormBody().add("nhid", 3006)
                                                        .add("yhqshow", coupon.value("yhqshow").toBool() ? 1 : 0)
                                                        .add("photo", picture).add("yhmoney", coupon.value("yhmoney").toString()))
                .success);
}

// ---------------------------------------------------------------------------

void TestNewHouseSales::markPosition_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QSize>("plan");
    QTest::addColumn<QSize>("item");
    QTest::addColumn<QPoint>("expected");
    // The mark is centred on its point: 0.5 of 1000 is 500, less half of 110 gives 445. Downwards
    // 0.5 of 800 is 400, less 13.5 gives 386.5, and the fraction is dropped to 386.
    QTest::newRow("centre") << 0.5 << 0.5 << QSize(1000, 800) << QSize(110, 27) << QPoint(445, 386);
    // A mark in the corner keeps its centre on the point, so its position is negative and part of
    // it lies outside the plan. Here -13.5 becomes -13, cut towards zero and not rounded down to
    // -14.
    QTest::newRow("corner") << 0.0 << 0.0 << QSize(1000, 800) << QSize(110, 27) << QPoint(-55, -13);
    // Both halves leave a fraction here: 160 less 75.5 is 84.5 and 360 less 13.5 is 346.5, giving
    // 84 and 346.
    QTest::newRow("wide item") << 0.25 << 0.75 << QSize(640, 480) << QSize(151, 27) << QPoint(84, 346);
}

void TestNewHouseSales::markPosition()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QSize, plan);
    QFETCH(QSize, item);
    QFETCH(QPoint, expected);
    QCOMPARE(NewHouseBuildMessageMarkShowWidget::markPosition(x, y, plan, item), expected);
}

void TestNewHouseSales::markViewPlacesMarksAtRatesAndPans()
{
    NewHouseBuildMessageMarkShowWidget view;
    view.resize(600, 400);
    view.show();
    view.setProductId(idOf(3001));
    QTRY_COMPARE(view.markItems().size(), 4);
    ImageShowLabel *plan = view.planLabel();
    // The plan has a fixed size that is larger than this view, which is why it can be panned, and
    // why rates can be turned into pixels below without looking at the window.
    QCOMPARE(plan->size(), QSize(840, 550));
    auto centres = [&view]() { return markCentres(view); };
    const QList<QPoint> placed = centres();
    for (int i = 0; i < 4; ++i) {
        const QVariantMap row = view.rows().at(i);
        const QPoint expected(int(row.value("x").toString().toDouble() * 840),
                              int(row.value("y").toString().toDouble() * 550));
        // Two pixels of tolerance cover whole-number geometry. A mark 110 wide placed at 445
        // covers 445 to 554, and QRect gives its centre as 499 where the point is 500; its 27
        // pixels of height can lose one more in the same way.
        QVERIFY2((placed.at(i) - expected).manhattanLength() <= 2, qPrintable(QString::number(i)));
    }
    // A resize changes nothing on the plan.
    view.resize(800, 500);
    // Looked at once the resize's layout has run, and on the looks after.
    QVERIFY(testwaits::holds([&] { return centres() == placed; }));
    QCOMPARE(centres(), placed);
    QCOMPARE(plan->size(), QSize(840, 550));

    // A left drag beyond the threshold pans the plan.
    auto *area = view.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QVERIFY(area);
    const int before = area->horizontalScrollBar()->value();
    QPoint at(300, 200);
    for (int step = 0; step < 4; ++step) {
        // The moves are built by hand so that they report the left button as held. From the first
        // move to the last the pointer goes 60 pixels left and 30 up, and dragging the plan to the
        // left raises the horizontal scroll value.
        QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
        at -= QPoint(20, 10);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, area->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &release);
    QVERIFY(area->horizontalScrollBar()->value() > before);

    // A click on a mark shows the building and its sales control button.
    auto *item = qobject_cast<NewHouseBuildMessageLouDongItemView *>(view.markItems().first());
    QVERIFY(item);
    view.clickItem(item->row());
    QVERIFY(view.detailShown());
    QCOMPARE(named<QLabel>(&view, "label_title")->text(), QStringLiteral("1号楼"));
    QVERIFY(named<QPushButton>(&view, "pushButton_xiaoKong")->isVisible());

    // A right press on the free plan offers "标注"; the editor gets the point's rates.
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    QStringList offered;
    // Reads the menu that opens next and takes its first item.
    const auto takeFirstOfNextMenu = [&offered] {
        // The menu keeps control in its own event loop until it closes, so whoever opens it cannot
        // read it afterwards. The timer is therefore started first and fires inside that loop,
        // notes the entries, triggers the first and closes the menu. The comparisons right after
        // the press can rely on the list being filled.
        QTimer::singleShot(200, [&offered] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions())
                    offered << action->text();
                menu->actions().first()->trigger();
                menu->close();
            }
        });
    };
    takeFirstOfNextMenu();
    const QPoint free = area->mapTo(&view, QPoint(500, 100));
    QMouseEvent press(QEvent::MouseButtonPress, free, view.mapToGlobal(free), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QCOMPARE(offered, QStringList{QStringLiteral("标注")});
    auto *editor = view.findChild<NewHouseBuildAddLouDongMarkWidget *>();
    QVERIFY(editor);
    QString path;
    // body() returns the encoded form and sets the path it belongs to, so the test can read what
    // the editor would post without submitting it.
    const QMap<QString, QString> body = bodyMap(editor->body(&path));
    QCOMPARE(path, api::nhouse_nhloudongadd);
    QCOMPARE(body.value("x"), salesinfo::rateText(500.0 / 840));
    QCOMPARE(body.value("y"), salesinfo::rateText(100.0 / 550));
    // The pop-up over the view has its keys: it goes first.
    auto *popup = view.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    popup->closeWidget();
    QTRY_VERIFY(!view.findChild<NewHouseBuildAddLouDongMarkWidget *>());

    // By keys: Tab reaches the plan, Space puts the building away as a click
    // on the free plan does, the menu key offers "标注" at the middle of the
    // plan in sight.
    QVERIFY(plan->focusPolicy() & Qt::TabFocus);
    view.clickItem(item->row());
    QVERIFY(view.detailShown());
    // Keyboard focus is given only inside the active window, so without this the wait for hasFocus
    // could run out.
    QApplication::setActiveWindow(&view);
    plan->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(plan->hasFocus());
    QTest::keyClick(plan, Qt::Key_Space);
    QVERIFY(!view.detailShown());
    offered.clear();
    takeFirstOfNextMenu();
    // Computed before the key press, from the viewport's middle mapped into the plan. It depends
    // on the scroll position and the size of the view at that moment, so it must not be replaced
    // by the middle of the whole plan.
    const QPoint middle = plan->mapFrom(area->viewport(), area->viewport()->rect().center());
    QTest::keyClick(plan, Qt::Key_Menu);
    QCOMPARE(offered, QStringList{QStringLiteral("标注")});
    editor = view.findChild<NewHouseBuildAddLouDongMarkWidget *>();
    QVERIFY(editor);
    const QMap<QString, QString> keyed = bodyMap(editor->body(&path));
    QCOMPARE(keyed.value("x"), salesinfo::rateText(double(middle.x()) / 840));
    QCOMPARE(keyed.value("y"), salesinfo::rateText(double(middle.y()) / 550));
}

void TestNewHouseSales::markStaysAfterReloadShowsItsTypesAndOpensSalesControl()
{
    ScriptedAlerts alerts;
    NewHouseBuildMessageMarkShowWidget view;
    view.resize(700, 500);
    view.show();
    view.setProductId(idOf(3003));
    QTRY_COMPARE(view.markItems().size(), 4);
    auto centres = [&view]() { return markCentres(view); };
    const QList<QPoint> placed = centres();
    // A reload after a resize places every mark on the same point.
    view.resize(520, 380);
    // The spy is created before the reload is asked for and counts from there, so the load made by
    // setProductId cannot be taken for the reload.
    QSignalSpy reloaded(&view, &NewHouseBuildMessageMarkShowWidget::rowsChanged);
    view.downloadData();
    QTRY_COMPARE(reloaded.count(), 1);
    QTRY_COMPARE(view.markItems().size(), 4);
    // Waits for the positions and not just the number of marks, as four marks may exist before the
    // layout has put them in place.
    QTRY_COMPARE(centres(), placed);

    // The house types of a building stand two to a row, each photo at 0.85
    // of its tile's width, whatever width the tile had when it was shown.
    view.clickItem(view.rows().at(1));
    const QList<NewHouseBuildMessageHuTypeItemView *> tiles = view.findChildren<NewHouseBuildMessageHuTypeItemView *>();
    QVERIFY(tiles.size() >= 2);
    QTRY_VERIFY(tiles.first()->isVisible() && tiles.at(1)->isVisible());
    for (NewHouseBuildMessageHuTypeItemView *tile : tiles) {
        // The tile's width comes from the layout and may still change, so both sides are read
        // again on each try. For a tile 178 wide the photo is 151 high and the tile 181.
        QTRY_COMPARE(named<ImageShowLabel>(tile, "photoLabel")->height(), int(tile->width() * 0.85));
        // The tile holds its photo and the area line below it, no more.
        QTRY_COMPARE(tile->height(), int(tile->width() * 0.85) + 30);
    }

    // "查看销控图>" opens the sales control of the clicked building.
    const QVariantMap row = view.rows().at(1);
    view.clickItem(row);
    named<QPushButton>(&view, "pushButton_xiaoKong")->click();
    QVERIFY(view.findChild<NewHouseXiaoKongWidget *>());
    const QString units = QStringLiteral("nhxiaokong/unitInfo");
    // Seeing one request is not enough for the loop below. The sales control may ask more than
    // once, so the test waits until the traffic has settled before it looks at each request in the
    // log.
    QTRY_VERIFY(!server().requestsTo(units).isEmpty());
    QVERIFY(testwaits::settle(&server()));
    // Whatever units the sales control asked for are the clicked building's.
    for (const standin::Request &asked : server().requestsTo(units)) {
        QCOMPARE(asked.field("nhdongid"), row.value("id").toString());
        QCOMPARE(asked.field("nhid"), QStringLiteral("3003"));
    }
}

// Stepped from a project with a site plan to one whose reply has none, the
// page shows no plan, no mark and no building of the project before.
void TestNewHouseSales::projectWithoutAPlanShowsNoneOfTheLast()
{
    NewHouseProductBuildingMessageWidget page;
    page.resize(900, 600);
    page.show();
    NewHouseBuildMessageMarkShowWidget *view = page.markView();
    page.setProductId(idOf(3001));
    QTRY_COMPARE(view->markItems().size(), 4);
    QVERIFY(!view->planLabel()->geturl().isEmpty());
    view->clickItem(view->rows().first());
    QVERIFY(view->detailShown());

    // The reply is a success with an empty object, holding neither a photo nor a list. It is
    // scripted before the project changes and used up by that one request, which makes it the
    // answer for project 3002.
    server().scriptOnce(QStringLiteral("nhouse/nhloudongposts"), Reply::envelope(200, QJsonObject()));
    QSignalSpy replaced(view, &NewHouseBuildMessageMarkShowWidget::rowsChanged);
    page.setProductId(idOf(3002));
    QTRY_COMPARE(replaced.count(), 1);
    QVERIFY(testwaits::settle(&server()));
    // What the last project left is checked piece by piece: the address, the picture in the label,
    // the marks, the panel with the building and the caption's count. Each is held separately and
    // could stay behind on its own.
    QCOMPARE(view->photo(), QString());
    QCOMPARE(view->planLabel()->geturl(), QString());
    QCOMPARE(view->markItems().size(), 0);
    QVERIFY(!view->detailShown());
    QVERIFY(!named<QWidget>(view, "widget_des")->isVisible());
    // Waited for and not compared at once, because the tiles may go through a deferred delete and
    // still be children of the view for a moment.
    QTRY_VERIFY(view->findChildren<NewHouseBuildMessageHuTypeItemView *>().isEmpty());
    QCOMPARE(named<QLabel>(&page, "label")->text(), QStringLiteral("楼栋信息："));
}

// A place that is no share of the plan puts the mark in the plan's
// corner, never beyond its edge where no one finds it.
void TestNewHouseSales::markOffThePlanStandsInItsCorner()
{
    QJsonObject plan = sessionCall(api::nhouse_nhloudongposts, FormBody().add("nhid", 3001)).data.toObject();
    QJsonArray list = plan.value("list").toArray();
    QCOMPARE(list.size(), 4);
    // One value for each way of missing the plan: below zero, not finite, and above one. The last
    // entry is a true zero and serves as the measure for the other three.
    const QStringList places{QStringLiteral("-0.3"), QStringLiteral("inf"), QStringLiteral("1.5"), QStringLiteral("0")};
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject mark = list.at(i).toObject();
        mark.insert("x", places.at(i));
        mark.insert("y", places.at(i));
        list[i] = mark;
    }
    plan.insert("list", list);
    server().script(QStringLiteral("nhouse/nhloudongposts"), Reply::envelope(200, plan));
    NewHouseBuildMessageMarkShowWidget view;
    view.resize(600, 400);
    view.show();
    view.setProductId(idOf(3001));
    QTRY_COMPARE(view.markItems().size(), 4);
    QTRY_COMPARE(view.planLabel()->size(), QSize(840, 550));
    // The marks are compared with the one stored at zero, so a rate of 1.5 has to land in the same
    // top left corner and not at the right or lower edge, where cutting it down to 1 would put it.
    for (QWidget *item : view.markItems())
        QCOMPARE(item->geometry().center(), view.markItems().last()->geometry().center());
}

// A building's mark says what its rooms say: rooms changed in the sales
// control opened from the mark are on the plan once that pop-up closes.
void TestNewHouseSales::markShowsWhatItsSalesControlChanged()
{
    // Demo buildings have the project's number times ten plus their place, so this is the fourth
    // one, 30014.
    const int building = 3001 * 10 + 4;
    NewHouseBuildMessageMarkShowWidget view;
    view.resize(700, 500);
    view.show();
    view.setProductId(idOf(3001));
    QTRY_COMPARE(view.markItems().size(), 4);
    // Looks the mark up again on each call instead of keeping a pointer, since a reload may
    // replace the mark widgets while the test waits. It returns an empty string while the mark is
    // absent, so the waiting comparison simply tries again.
    auto statusOf = [&view, building]() {
        for (QWidget *item : view.markItems()) {
            auto *mark = qobject_cast<NewHouseBuildMessageLouDongItemView *>(item);
            if (mark && mark->row().value("id").toInt() == building)
                return named<QLabel>(mark, "label_status")->text();
        }
        return QString();
    };
    QTRY_COMPARE(statusOf(), QStringLiteral("售罄"));
    QVariantMap row;
    for (const QVariantMap &each : view.rows()) {
        if (each.value("id").toInt() == building)
            row = each;
    }
    view.clickItem(row);
    named<QPushButton>(&view, "pushButton_xiaoKong")->click();
    auto *page = view.findChild<NewHouseXiaoKongWidget *>();
    QVERIFY(page);
    QTRY_VERIFY(!page->unitList().isEmpty());
    // The first room of the first floor of the first unit is enough, because the mark of a sold
    // out building changes as soon as one room is for sale.
    const JingGengLouDongMessage_Model::UnitModel unit = page->unitList().first();
    const RecordId room = unit.floors.first().rooms.first().id;
    // The room is changed directly at the server and not through the page, so the new state can
    // reach the mark only if the view loads its data again.
    auto setRoom = [&](int state) {
        const SessionOutcome outcome = sessionCall(api::nhxiaokong_roommodify, FormBody()
                                                                                  .add(QStringLiteral("unitid"), unit.id)
                                                                                  .add(QStringLiteral("roomid"), room)
                                                                                  .add(QStringLiteral("state"), state));
        QVERIFY2(outcome.success, qPrintable(outcome.message));
    };
    setRoom(1);
    // The pop-up wanted is the one that contains the sales control, so it is found through its
    // content and not by taking the first one.
    CommonAddWidget *popup = nullptr;
    for (CommonAddWidget *each : view.findChildren<CommonAddWidget *>()) {
        if (each->isAncestorOf(page))
            popup = each;
    }
    QVERIFY(popup);
    popup->closeWidget();
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(), QStringLiteral("在售"), 20000);
    // Room states are kept by the server beyond this test, so the room is set once more at the
    // end, with the state 6.
    setRoom(6);
}

// The panel stands beside the plan and narrows it; the building just
// clicked, on the plan's right, stays in sight rather than under the panel.
void TestNewHouseSales::clickedMarkStaysInSightBesideThePanel()
{
    NewHouseBuildMessageMarkShowWidget view;
    // The view is narrower than the 840 pixel plan even before the panel opens, so the fourth
    // building can only be in sight afterwards if the view scrolls to it.
    view.resize(789, 559);
    view.show();
    view.setProductId(idOf(3001));
    QTRY_COMPARE(view.markItems().size(), 4);
    auto *area = view.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QVERIFY(area);
    QWidget *fourth = view.markItems().at(3);
    QCOMPARE(view.rows().at(3).value("title").toString(), QStringLiteral("4号楼"));
    view.clickItem(view.rows().at(3));
    QVERIFY(view.detailShown());
    QWidget *panel = named<QWidget>(&view, "widget_des");
    QTRY_VERIFY(panel->isVisible());
    // QRect::right() is the last column inside the rectangle, so adding one gives the first free
    // column, where the panel has to begin. This also waits for the layout: measuring the mark
    // before the area has narrowed would pass too easily.
    QTRY_COMPARE(area->geometry().right() + 1, panel->geometry().left());
    // The mark's rectangle is expressed in the viewport's coordinates, which already include the
    // scrolling, so one contains() check says whether the whole mark can be seen.
    const QRect seen(fourth->mapTo(area->viewport(), QPoint(0, 0)), fourth->size());
    QVERIFY2(area->viewport()->rect().contains(seen),
             qPrintable(QStringLiteral("mark at %1,%2 in a viewport %3 wide")
                            .arg(seen.x()).arg(seen.y()).arg(area->viewport()->width())));
}

void TestNewHouseSales::markItemEmitsOnlyWithRow()
{
    NewHouseBuildMessageLouDongItemView item;
    QSignalSpy clicks(&item, &NewHouseBuildMessageLouDongItemView::clickItem);
    // A mark that was never given a row has no building to name, so a click on it must stay
    // silent. After setData the same click sends the row, id included.
    QTest::mouseClick(&item, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    item.setData({{"id", 5}, {"title", "<b>1#</b>"}});
    QCOMPARE(named<QLabel>(&item, "label_title")->textFormat(), Qt::PlainText);
    // The row has no "state", and the status label is then empty rather than showing a leftover or
    // a made-up state.
    QCOMPARE(named<QLabel>(&item, "label_status")->text(), QString());
    QTest::mouseClick(&item, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toMap().value("id").toInt(), 5);
}

void TestNewHouseSales::headerSaysWhatThePlanHolds()
{
    ScriptedAlerts alerts;
    NewHouseProductBuildingMessageWidget page;
    page.show();
    auto *caption = named<QLabel>(&page, "label");
    // The caption stands from the start, before the marks arrive.
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), QStringLiteral("楼栋信息："));
    // A demo project's plan: its buildings by sale state.
    page.setProductId(idOf(3001));
    QTRY_VERIFY(!page.markView()->rows().isEmpty());
    QVERIFY(caption->isVisible());
    QVERIFY(caption->text().startsWith(QStringLiteral("楼栋信息：共%1栋").arg(page.markView()->rows().size())));
    // The first number counts each row, while the brackets name known sale states only. Of the
    // four rows two are 在售 and one is 售罄; the row with markup as its state is part of the 4 but
    // gets no entry of its own.
    QCOMPARE(NewHouseProductBuildingMessageWidget::buildingSummary(
                 {{{"state", "在售"}}, {{"state", "售罄"}}, {{"state", "在售"}}, {{"state", "<b>x</b>"}}}),
             QStringLiteral("共4栋（在售2栋，售罄1栋）"));
    QCOMPARE(NewHouseProductBuildingMessageWidget::buildingSummary({{{"title", "1#"}}}), QStringLiteral("共1栋"));
    // A plan without buildings keeps the bare caption.
    server().script(QStringLiteral("nhouse/nhloudongposts"),
                    Reply::envelope(200, QJsonObject{{"photo", ""}, {"list", QJsonArray()}}));
    page.markView()->downloadData();
    QTRY_VERIFY(page.markView()->rows().isEmpty());
    QVERIFY(caption->isVisible());
    QCOMPARE(caption->text(), QStringLiteral("楼栋信息："));
}

void TestNewHouseSales::marksListTheirHouseTypes()
{
    // The house types come from the house-type list, whoever serves it.
    const QString path = QStringLiteral("nhouse/nhhuxingposts");
    // The present handler is kept so that it can be put back later. A scripted reply is dropped by
    // init(), but a handler set here would go on answering for the tests that follow.
    const standin::Handler before = server().handler(path);
    server().setHandler(path, [](const standin::Request &) {
        QJsonArray rows;
        for (int id : {7, 12, 30})
            rows.append(QJsonObject{{"id", id}, {"title", QStringLiteral("户型%1").arg(id)}, {"jushi", "3室2厅"},
                                    {"mianji", "89"}, {"photos", ""}});
        return Reply::envelope(200, rows);
    });
    FormBody add;
    // The ids are given as "12,7", against their numeric order, so the check at the end can tell a
    // kept order from a sorted one.
    add.add("huxingid", "12,7").add("title", "5号楼").add("jieshao", "").add("leixing", "板楼").add("state", "在售")
        .add("x", "0.4").add("y", "0.4").add("nhid", 3008);
    const int id = sessionCall(api::nhouse_nhloudongadd, add).data.toObject().value("id").toInt();
    QVERIFY(id > 0);
    QList<QStringList> titles;
    for (const QJsonValue &mark : sessionCall(api::nhouse_nhloudongposts, FormBody().add("nhid", 3008))
                                      .data.toObject().value("list").toArray()) {
        QStringList names;
        for (const QJsonValue &type : mark.toObject().value("huxinginfo").toArray())
            names << type.toObject().value("title").toString();
        titles << names;
    }
    // Put back before the comparisons, because a failing comparison leaves the function at once
    // and would otherwise leave the replaced list in place.
    server().setHandler(path, before);
    // Four demo buildings and the one added above, which stands last.
    QCOMPARE(titles.size(), 5);
    // A demo building shows two of the project's house types; the new one those chosen, in order.
    QCOMPARE(titles.first(), (QStringList{"户型7", "户型12"}));
    QCOMPARE(titles.last(), (QStringList{"户型12", "户型7"}));

    // The tile of a house type: photo at 0.85 of its width, rooms and area.
    NewHouseBuildMessageHuTypeItemView tile;
    tile.setFixedWidth(178);
    tile.setData({{"id", 7}, {"jushi", "<b>3室</b>"}, {"mianji", "89"}});
    tile.show();
    // 0.85 of 178 is 151.3, and the fraction is dropped.
    QCOMPARE(named<ImageShowLabel>(&tile, "photoLabel")->height(), 151);
    QCOMPARE(named<QLabel>(&tile, "label_huType")->text(), QStringLiteral("89平米"));
    QCOMPARE(named<QLabel>(&tile, "label_caption")->text(), QStringLiteral("<b>3室</b>"));
    QCOMPARE(named<QLabel>(&tile, "label_caption")->textFormat(), Qt::PlainText);
    QSignalSpy clicks(&tile, &NewHouseBuildMessageHuTypeItemView::clickItem);
    // The right button counts as a click as well, so with the two keys pressed below the signal
    // has come three times.
    QTest::mouseClick(&tile, Qt::RightButton);
    QCOMPARE(clicks.count(), 1);
    // By keys as by a click: Tab reaches the tile, Space or Return opens it.
    QVERIFY(tile.focusPolicy() & Qt::TabFocus);
    QTest::keyClick(&tile, Qt::Key_Space);
    QTest::keyClick(&tile, Qt::Key_Return);
    QCOMPARE(clicks.count(), 3);
}

void TestNewHouseSales::markEditorBody_data()
{
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sentX");
    QTest::addColumn<QString>("sentY");
    // Rates go out with six significant digits: 0.123456789 is sent as 0.123457. Very small ones
    // switch to the exponent form and a whole number loses its decimals, as the next row shows
    // with 1.23e-05 and 1.
    QTest::newRow("new mark") << QVariantMap() << 0.123456789 << 0.5 << api::nhouse_nhloudongadd << "0.123457" << "0.5";
    QTest::newRow("tiny rate") << QVariantMap() << 0.0000123 << 1.0 << api::nhouse_nhloudongadd << "1.23e-05" << "1";
    // Listed as 12 before 7, so the body has to carry "12,7" in the order stored and not sorted.
    const QVariantList chips{QVariantMap{{"id", 12}, {"title", "A"}}, QVariantMap{{"id", 7}, {"title", "B"}}};
    // One rate is stored as text and the other as a number, since both forms occur in a row. The
    // 0.9 given for x and y is not used when a row is set, and it would show up in the body if the
    // editor took it over.
    QTest::newRow("edit keeps rates")
        << QVariantMap{{"id", 30012}, {"title", kAwkward}, {"x", "0.25"}, {"y", 0.75}, {"state", "售罄"},
                       {"leixing", "未知"}, {"jieshao", "<b>j</b>"}, {"huxinginfo", chips}}
        << 0.9 << 0.9 << api::nhouse_nhloudongmodify << "0.25" << "0.75";
    // Without an id there is no mark to change, so the editor adds one, yet it still takes its
    // place from the row.
    QTest::newRow("edit without id adds") << QVariantMap{{"title", "t"}, {"x", "0.1"}, {"y", "0.2"}} << 0.0 << 0.0
                                          << api::nhouse_nhloudongadd << "0.1" << "0.2";
    // A stored place that is no share of the plan shows the mark in the
    // corner, and the corner is what goes back.
    QTest::newRow("edit of a place not finite")
        << QVariantMap{{"id", 30012}, {"title", kAwkward}, {"x", "inf"}, {"y", "1e400"}, {"state", "售罄"},
                       {"leixing", "未知"}, {"jieshao", "<b>j</b>"}, {"huxinginfo", chips}}
        << 0.0 << 0.0 << api::nhouse_nhloudongmodify << "0" << "0";
    // Both coordinates miss the plan here, one below zero and one above one, and both go back as
    // 0. The value 1.5 is not cut down to 1, in keeping with the corner the view shows the mark
    // in.
    QTest::newRow("edit of a place off the plan")
        << QVariantMap{{"id", 30012}, {"title", kAwkward}, {"x", "-0.3"}, {"y", 1.5}, {"state", "售罄"},
                       {"leixing", "未知"}, {"jieshao", "<b>j</b>"}, {"huxinginfo", chips}}
        << 0.0 << 0.0 << api::nhouse_nhloudongmodify << "0" << "0";
}

void TestNewHouseSales::markEditorBody()
{
    QFETCH(QVariantMap, row);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, path);
    QFETCH(QString, sentX);
    QFETCH(QString, sentY);
    // The list of house types is answered with a text instead of a list, so the ids in the body
    // can come only from the row's own "huxinginfo".
    server().script(QStringLiteral("nhouse/nhhuxingposts"), Reply::envelope(200, QJsonValue(QStringLiteral("oops"))));
    NewHouseBuildAddLouDongMarkWidget editor(idOf(3001));
    if (row.isEmpty()) {
        editor.setRates(x, y);
        named<QLineEdit>(&editor, "lineEdit_title")->setText(kAwkward);
    } else {
        editor.setData(row);
    }
    QString sentPath;
    const QMap<QString, QString> body = bodyMap(editor.body(&sentPath));
    QCOMPARE(sentPath, path);
    QCOMPARE(body.value("x"), sentX);
    QCOMPARE(body.value("y"), sentY);
    // The two paths name different things: a change sends the mark's id and no project, an
    // addition sends the project and no house types here, because none was chosen.
    if (path == api::nhouse_nhloudongmodify) {
        QCOMPARE(body.value("id"), QStringLiteral("30012"));
        QVERIFY(!body.contains("nhid"));
        // The house types are sent although their list failed to load. Without this, saving a
        // building while that request fails would take its house types away.
        QCOMPARE(body.value("huxingid"), QStringLiteral("12,7"));
        QCOMPARE(body.value("title"), kAwkward);
        QCOMPARE(body.value("state"), QStringLiteral("售罄"));
        // A kind the list lacks goes back as stored.
        QCOMPARE(body.value("leixing"), QStringLiteral("未知"));
        // Typed text comes back as typed, never read as markup.
        QCOMPARE(body.value("jieshao"), QStringLiteral("<b>j</b>"));
    } else {
        QCOMPARE(body.value("nhid"), QStringLiteral("3001"));
        QCOMPARE(body.value("huxingid"), QString());
    }
    // A reply that is no list gives no house types.
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhouse/nhhuxingposts")), 1);
    // The answer read and handled, not only sent.
    QVERIFY(testwaits::settle(&server()));
    QVERIFY(editor.houseTypes().isEmpty());
}

// Marks, house types and a project past an int, as numbers or as their
// text: a delete names its own mark, an edit modifies that mark (never adds
// one) with its house types whole, a mark added to the project names it
// whole; a plan with a mark that names no building is refused and the marks
// shown stay.
void TestNewHouseSales::marksPastAnIntActOnThemselves()
{
    ScriptedAlerts alerts;
    // A 32-bit int ends at 2147483647, so this id and the others below stop being themselves if
    // some step reads them as an int.
    const RecordId project = RecordId::of("3000000002");
    QJsonObject plan = sessionCall(api::nhouse_nhloudongposts, FormBody().add("nhid", 3001)).data.toObject();
    QJsonArray list = plan.value("list").toArray();
    QVERIFY(list.size() >= 3);
    // One id is a JSON number and the other a text, because a server may send either. A JSON
    // number is a double, which holds whole numbers of this size exactly.
    const QJsonArray types{QJsonObject{{"id", 3000000003.0}, {"title", "A"}},
                           QJsonObject{{"id", "3000000004"}, {"title", "B"}}};
    const QList<QJsonValue> markIds{3000000000.0, QStringLiteral("3000000001")};
    // Only the first two marks get the large ids, one in each form; the rest keep their demo ids,
    // which also leaves the third mark free to be spoiled further down.
    for (int i = 0; i < markIds.size(); ++i) {
        QJsonObject mark = list.at(i).toObject();
        mark.insert("id", markIds.at(i));
        mark.insert("huxinginfo", types);
        list[i] = mark;
    }
    plan.insert("list", list);
    server().script(QStringLiteral("nhouse/nhloudongposts"), Reply::envelope(200, plan));
    server().script(QStringLiteral("nhouse/nhloudongdelete"), Reply::envelope(200, QJsonValue()));
    NewHouseBuildMessageMarkShowWidget view;
    view.resize(600, 400);
    view.show();
    view.setProductId(project);
    QTRY_COMPARE(view.rows().size(), list.size());
    QCOMPARE(server().requestsTo("nhouse/nhloudongposts").last().field("nhid"), QStringLiteral("3000000002"));
    const QStringList sent{QStringLiteral("3000000000"), QStringLiteral("3000000001")};
    for (int i = 0; i < sent.size(); ++i) {
        view.deleteItemView(view.rows().at(i));
        // The delete asks first, and each round adds one question, so the box with index i belongs
        // to this round. Sending sureClick answers it as a press on its button would.
        AlertWidget *question = alerts.waitForBox(i);
        QVERIFY(question);
        emit question->sureClick();
        QTRY_COMPARE(server().requestsTo("nhouse/nhloudongdelete").size(), i + 1);
        QCOMPARE(server().requestsTo("nhouse/nhloudongdelete").last().field("id"), sent.at(i));

        NewHouseBuildAddLouDongMarkWidget editor(project);
        editor.setData(view.rows().at(i));
        QString path;
        const QMap<QString, QString> body = bodyMap(editor.body(&path));
        QCOMPARE(path, api::nhouse_nhloudongmodify);
        QCOMPARE(body.value("id"), sent.at(i));
        QCOMPARE(body.value("huxingid"), QStringLiteral("3000000003,3000000004"));
        QVERIFY(!body.contains("nhid"));
    }
    // The sales control of a building past an int asks for that building's units.
    view.clickItem(view.rows().at(0));
    named<QPushButton>(&view, "pushButton_xiaoKong")->click();
    QTRY_VERIFY(!server().requestsTo("nhxiaokong/unitInfo").isEmpty());
    QCOMPARE(server().requestsTo("nhxiaokong/unitInfo").last().field("nhdongid"), sent.at(0));
    QCOMPARE(server().requestsTo("nhxiaokong/unitInfo").last().field("nhid"), QStringLiteral("3000000002"));
    qDeleteAll(view.findChildren<CommonAddWidget *>());
    NewHouseBuildAddLouDongMarkWidget added(project);
    added.setRates(0.5, 0.5);
    QString path;
    const QMap<QString, QString> body = bodyMap(added.body(&path));
    QCOMPARE(path, api::nhouse_nhloudongadd);
    QCOMPARE(body.value("nhid"), QStringLiteral("3000000002"));
    QTRY_VERIFY(!server().requestsTo("nhouse/nhhuxingposts").isEmpty());
    QCOMPARE(server().requestsTo("nhouse/nhhuxingposts").last().field("nhid"), QStringLiteral("3000000002"));

    // Zero, a negative number, a fraction, a word and null: none of these can name a mark. One
    // such mark spoils the whole reply, so the view must not show the other marks of it either.
    for (const QJsonValue &none : {QJsonValue(0), QJsonValue(-5), QJsonValue(12.5), QJsonValue("abc"), QJsonValue()}) {
        QJsonArray spoilt = list;
        QJsonObject mark = spoilt.at(2).toObject();
        if (none.isUndefined())
            mark.remove("id");
        else
            mark.insert("id", none);
        spoilt[2] = mark;
        plan.insert("list", spoilt);
        server().script(QStringLiteral("nhouse/nhloudongposts"), Reply::envelope(200, plan));
        // The number of boxes so far is the index of the next one, so the wait is for the message
        // caused by this reload and not for an earlier one.
        const int boxes = alerts.shown.size();
        view.downloadData();
        QVERIFY(alerts.waitForBox(boxes));
        QCOMPARE(ScriptedAlerts::textOf(alerts.shown.at(boxes)), replyshape::wrongShapeText());
        QCOMPARE(view.rows().size(), list.size());
        // Read as a double, since toInt() cannot hold this id. That it is still there shows the
        // refused reply did not replace the rows.
        QCOMPARE(view.rows().at(0).value("id").toDouble(), 3000000000.0);
    }
}

// News past an int, as a number or as its text: a delete names its own
// news, an edit modifies it (never adds one), news added to a project past
// an int names the project whole; a page with news that names none is
// refused and the news shown stay.
void TestNewHouseSales::newsPastAnIntActOnThemselves()
{
    ScriptedAlerts alerts;
    const QJsonArray rows{QJsonObject{{"id", 3000000000.0}, {"title", "一"}, {"content", "c"}, {"type", 1},
                                      {"typeanme", "优惠"}, {"time", "2026-12-01"}},
                          QJsonObject{{"id", "3000000001"}, {"title", "二"}, {"content", "c"}, {"type", 1},
                                      {"typeanme", "优惠"}, {"time", "2026-12-01"}}};
    // The list stays scripted for the whole test, so a reload after a delete or a change brings
    // back the same two items and the loop can go on to the second one.
    server().script(QStringLiteral("nhouse/nhdongtaiposts"), Reply::envelope(200, rows));
    server().script(QStringLiteral("nhouse/nhdongtaidelete"), Reply::envelope(200, QJsonValue()));
    server().script(QStringLiteral("nhouse/nhdongtaimodify"), Reply::envelope(200, QJsonValue()));
    server().script(QStringLiteral("nhouse/nhdongtaiadd"), Reply::envelope(200, QJsonValue()));
    QWidget host;
    auto *page = new NewHouseProductSaleDynamicWidget(&host);
    page->setProductId(RecordId::of("3000000002"));
    QTRY_COMPARE(page->rows().size(), 2);
    QCOMPARE(server().requestsTo("nhouse/nhdongtaiposts").last().field("nhid"), QStringLiteral("3000000002"));
    const QStringList sent{QStringLiteral("3000000000"), QStringLiteral("3000000001")};
    for (int i = 0; i < sent.size(); ++i) {
        page->deleteItem(page->rows().at(i));
        AlertWidget *question = alerts.waitForBox(i);
        QVERIFY(question);
        emit question->sureClick();
        QTRY_COMPARE(server().requestsTo("nhouse/nhdongtaidelete").size(), i + 1);
        QCOMPARE(server().requestsTo("nhouse/nhdongtaidelete").last().field("id"), sent.at(i));

        // The editor gets both the project and the item. The item's id has to win, which the empty
        // log for the add path confirms after the loop.
        auto *editor = new NewHouseProductDynamicAddWidget(RecordId::of("3000000002"), &host);
        editor->setData(page->rows().at(i));
        named<QPushButton>(editor, "submitButton")->click();
        QTRY_COMPARE(server().requestsTo("nhouse/nhdongtaimodify").size(), i + 1);
        QCOMPARE(server().requestsTo("nhouse/nhdongtaimodify").last().field("id"), sent.at(i));
    }
    QVERIFY(server().requestsTo("nhouse/nhdongtaiadd").isEmpty());
    // This time no item is set, so the same form has to add, and the project's id then goes out
    // whole.
    auto *added = new NewHouseProductDynamicAddWidget(RecordId::of("3000000002"), &host);
    named<QLineEdit>(added, "lineEdit_title")->setText(QStringLiteral("标题"));
    named<QTextEdit>(added, "textEdit_content")->setPlainText(QStringLiteral("内容"));
    named<QPushButton>(added, "submitButton")->click();
    QTRY_COMPARE(server().requestsTo("nhouse/nhdongtaiadd").size(), 1);
    QCOMPARE(server().requestsTo("nhouse/nhdongtaiadd").last().field("nhid"), QStringLiteral("3000000002"));

    for (const QJsonValue &none : {QJsonValue(0), QJsonValue(12.5), QJsonValue("abc")}) {
        QJsonObject spoilt = rows.at(1).toObject();
        spoilt.insert("id", none);
        server().script(QStringLiteral("nhouse/nhdongtaiposts"), Reply::envelope(200, QJsonArray{rows.at(0), spoilt}));
        const int boxes = alerts.shown.size();
        page->downloadSaleDynamic();
        QVERIFY(alerts.waitForBox(boxes));
        QCOMPARE(ScriptedAlerts::textOf(alerts.shown.at(boxes)), replyshape::wrongShapeText());
        // The second item is the one replaced in the spoilt reply, so finding its old id here
        // means that the earlier page is still shown in full.
        QCOMPARE(page->rows().at(1).value("id").toString(), QStringLiteral("3000000001"));
    }
}

// Many chosen house types make the chooser row tall; the rows scroll and
// "提交" stays inside the editor, under them.
void TestNewHouseSales::markEditorKeepsSubmitInReach()
{
    QWidget page;
    page.resize(900, 700);
    page.show();
    auto *editor = new NewHouseBuildAddLouDongMarkWidget(idOf(3001), &page);
    // The pop-up has a fixed height of 512. The test needs that limit: an editor free to grow
    // would keep its button inside by making the window taller.
    CommonAddWidget *popup = newhousekit::openShadedPopup(&page, QSize(612, 512), QStringLiteral("添加楼栋"), editor);
    QVERIFY(popup);
    QTRY_VERIFY(editor->isVisible());
    auto *chooser = editor->findChild<ApplicationItemChooseView *>(QStringLiteral("huTypeWidget"));
    QVERIFY(chooser);
    // Stands in for a long choice of house types: the chooser asks for 600 pixels, more than the
    // whole pop-up has.
    emit chooser->heightChange(600);
    QCoreApplication::processEvents();
    auto *submit = named<QPushButton>(editor, "submitButton");
    QVERIFY(submit);
    // First makes sure that the request was followed, so that the position of the button is judged
    // with the tall row in place.
    QTRY_VERIFY(named<QWidget>(editor, "widget_huType")->minimumHeight() >= 600);
    QTRY_COMPARE(popup->height(), 512);
    const QRect shown(submit->mapTo(popup, QPoint(0, 0)), submit->size());
    QVERIFY2(popup->rect().contains(shown), qPrintable(QStringLiteral("submit at %1,%2 in a pop-up %3 high")
                                                           .arg(shown.x()).arg(shown.y()).arg(popup->height())));
    popup->closeWidget();
}

void TestNewHouseSales::sitePlanFailedUploadPostsNothing()
{
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    const QString picture = dir.path() + "/plan.png";
    QVERIFY(EstateFixture::writePicture(picture, 900, 600));
    // Scripted for each upload, so whichever copy of the picture is sent first, it fails.
    server().script(QStringLiteral("app/upphoto"), Reply::raw(500, "down"));
    NewHouseProductBuildingMessageWidget page;
    page.setProductId(idOf(3001));
    page.takePhoto(picture);
    QTRY_VERIFY(!alerts.shown.isEmpty() && alertText(alerts.shown.last()).contains("底图上传失败"));
    // A wrong post could still be on its way when the message appears, so the count of zero is
    // taken only after the traffic has settled.
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo(QStringLiteral("nhouse/nhloudongphoto")).size(), 0);
    // The overlay is gone: a second pick starts again.
    server().clearScripts();
    page.takePhoto(picture);
    // The log was not cleared together with the scripts, so a count of one means that the failed
    // attempt sent nothing and the second one posted once.
    QTRY_COMPARE(server().requestsTo(QStringLiteral("nhouse/nhloudongphoto")).size(), 1);
    const QMap<QString, QString> sent = bodyMap(server().requestsTo(QStringLiteral("nhouse/nhloudongphoto")).first().body);
    QVERIFY(sent.value("photo").startsWith("http://"));
    QVERIFY(sent.value("hdphoto").startsWith("http://"));
    // One load when the project was set and one after the new plan was saved, which is how the
    // page comes to show the plan it has just sent.
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhouse/nhloudongposts")), 2);
}

void TestNewHouseSales::sitePlanChooserWaitsForTheUpload()
{
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    const QString picture = dir.path() + "/plan.png";
    QVERIFY(EstateFixture::writePicture(picture, 900, 600));
    NewHouseProductBuildingMessageWidget page;
    page.setProductId(idOf(3001));
    auto *upload = page.findChild<QPushButton *>("pushButton_upPhoto");
    QVERIFY(upload);
    // Every chooser that comes up is counted and dismissed.
    int choosers = 0;
    // A file chooser runs its own event loop and holds up the click that opened it. The timer
    // keeps firing inside that loop, so it can count the dialog and reject it, and only then does
    // click() return.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&choosers] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            if (dialog && dialog->isVisible()) {
                ++choosers;
                dialog->reject();
            }
        }
    });
    watch.start(50);

    // The upload is under way as soon as the picture is handed over, so the click right after it
    // has to be ignored. The count can be compared at once, because a chooser would have been
    // counted before click() returned.
    page.takePhoto(picture);
    upload->click();
    QCOMPARE(choosers, 0);
    // Once the picture is up, the button opens the chooser again.
    QTRY_COMPARE(server().requestsTo(QStringLiteral("nhouse/nhloudongphoto")).size(), 1);
    // The request in the log does not yet mean that the page has read the answer. The button works
    // again when the progress indicator is gone, so that is what the test waits for.
    QTRY_VERIFY(page.findChildren<QProgressIndicator *>().isEmpty());
    upload->click();
    QCOMPARE(choosers, 1);
}

// ---------------------------------------------------------------------------

void TestNewHouseSales::policyEditorRule_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("sent");
    QTest::newRow("6 + 6 refused") << "6" << "6" << false;
    QTest::newRow("11 + 0") << "11" << "0" << true;
    QTest::newRow("0 + 11") << "0" << "11" << true;
    // Empty fields count as 0, and 0 with 0 breaks the rule.
    QTest::newRow("both empty") << "" << "" << false;
    QTest::newRow("3 + 4") << "3" << "4" << true;
    // The number does not fit an int and digitValue reads it as 0, so the rule sees 0 with 5 and
    // lets it pass. What goes out is that 0 and not the text typed.
    QTest::newRow("too large counts as 0") << "99999999999" << "5" << true;
}

// A rule refused on 提交 gives the keyboard to its first count, not to 提交.
void TestNewHouseSales::refusedRuleTakesTheKeyboard()
{
    // The steps are handed over as functions, because the keyboard check makes the page itself,
    // fills it, presses the button and then looks where the focus went.
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) {
        return new NewHouseSalesPolicySetWidget(idOf(3001), {{"yongjinticheng", "1%"}, {"baobei", "b"}}, host);
    };
    row.fill = [](QWidget *page) {
        named<QLineEdit>(page, "lineEdit_telbefore")->setText(QStringLiteral("6"));
        named<QLineEdit>(page, "lineEdit_telafter")->setText(QStringLiteral("6"));
    };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = QStringLiteral("报备规则不符合要求，请修改后再提交！");
    row.field = keyboard::widgetNamed("lineEdit_telbefore");
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestNewHouseSales::policyEditorRule()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, sent);
    ScriptedAlerts alerts;
    server().script(QStringLiteral("nhouse/updatezhengce"), Reply::envelope(200));
    NewHouseSalesPolicySetWidget editor(idOf(3001), {{"yongjinticheng", "1%_kvx_2%"}, {"baobei", "<i>b</i>"}});
    QSignalSpy success(&editor, &NewHouseSalesPolicySetWidget::setSuccess);
    named<QLineEdit>(&editor, "lineEdit_telbefore")->setText(before);
    named<QLineEdit>(&editor, "lineEdit_telafter")->setText(after);
    // The tiers are split at each plus and the empty ones are kept: "1%+2%++3%+" gives 1%, 2%, an
    // empty one, 3% and another empty one. Joined again that is "1%_kvx_2%_kvx__kvx_3%_kvx_".
    named<QLineEdit>(&editor, "lineEdit_commissionRate")->setText("1%+2%++3%+");
    editor.submitData();
    if (!sent) {
        QVERIFY(alerts.waitForBox());
        QCOMPARE(alertText(alerts.shown.first()), QStringLiteral("报备规则不符合要求，请修改后再提交！"));
        QCOMPARE(server().requestsTo(QStringLiteral("nhouse/updatezhengce")).size(), 0);
        return;
    }
    QTRY_COMPARE(success.count(), 1);
    const QByteArray body = server().requestsTo(QStringLiteral("nhouse/updatezhengce")).first().body;
    const QList<QPair<QString, QString>> pairs = bodyPairs(body);
    QStringList keys;
    for (const auto &pair : pairs)
        keys << pair.first;
    // The whole list of keys is compared, so a field that is missing, sent twice or added by
    // mistake fails the test.
    QCOMPARE(keys, (QStringList{"baobei", "houseinfo", "id", "telafter", "telbefore", "yongjin", "yongjinticheng"}));
    const QMap<QString, QString> map = bodyMap(body);
    QCOMPARE(map.value("telbefore"), QString::number(salesinfo::digitValue(before)));
    QCOMPARE(map.value("telafter"), after);
    QCOMPARE(map.value("baobei"), QStringLiteral("<i>b</i>"));
    QCOMPARE(map.value("yongjinticheng"), QStringLiteral("1%_kvx_2%_kvx__kvx_3%_kvx_"));
}

// The tiers typed with "+" go out joined by "_kvx_": a tier holding it
// would come back as two.
void TestNewHouseSales::policyTierHoldingTheSeparatorIsRefused()
{
    ScriptedAlerts alerts;
    server().script(QStringLiteral("nhouse/updatezhengce"), Reply::envelope(200));
    NewHouseSalesPolicySetWidget editor(idOf(3001), {{"yongjinticheng", "1%"}, {"baobei", "b"}});
    named<QLineEdit>(&editor, "lineEdit_telbefore")->setText(QStringLiteral("11"));
    named<QLineEdit>(&editor, "lineEdit_telafter")->setText(QStringLiteral("0"));
    // Two tiers are typed here, and the first holds the separator. Sent as they are they would
    // become "1%_kvx_2%_kvx_3%", which reads back as three tiers.
    named<QLineEdit>(&editor, "lineEdit_commissionRate")->setText(QStringLiteral("1%_kvx_2%+3%"));
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.first()), QStringLiteral("佣金提成不能包含\"_kvx_\""));
    QCOMPARE(server().requestsTo(QStringLiteral("nhouse/updatezhengce")).size(), 0);
}

// A policy opened and saved untouched goes back as the server gave it: the
// tiers it keeps joined by "_kvx_" (shown "1%+2%"), the texts with their
// non-breaking spaces and CR LF. Tiers typed again go out joined anew.
void TestNewHouseSales::policySavedUntouchedGoesBackAsItCame()
{
    // Holds what a Qt text document does not give back as it was: toPlainText() turns a
    // non-breaking space into a plain one and line ends into a single LF. The tab and the space at
    // the end would be lost to trimming.
    const QString awkward = QStringLiteral("佣金\u00a0按月\r\n结算\r末行\t ");
    QMap<QString, QString> stored{{"id", "3004"},         {"telbefore", "3"},      {"telafter", "4"},
                                  {"baobei", awkward},    {"houseinfo", awkward},  {"yongjin", awkward},
                                  {"yongjinticheng", "1%_kvx_2%"}};
    QVERIFY(sessionCall(api::nhouse_updatezhengce, FormBody::fromMap(stored)).success);
    const QVariantMap record = sessionCall(api::nhouse_nhzhengce, FormBody().add("id", 3004)).data.toObject().toVariantMap();
    QCOMPARE(record.value("yongjinticheng").toString(), QStringLiteral("1%_kvx_2%"));
    ScriptedAlerts alerts;
    NewHouseSalesPolicySetWidget editor(idOf(3004), record);
    QSignalSpy success(&editor, &NewHouseSalesPolicySetWidget::setSuccess);
    auto *tiers = named<QLineEdit>(&editor, "lineEdit_commissionRate");
    QCOMPARE(tiers->text(), QStringLiteral("1%+2%"));
    // The direct call above went to the same path and is in the log too. The count taken here is
    // therefore the index of the editor's first request, and the next index belongs to its second.
    const int before = server().requestsTo(QStringLiteral("nhouse/updatezhengce")).size();
    editor.submitData();
    QTRY_COMPARE(success.count(), 1);
    QVERIFY(alerts.shown.isEmpty());
    const QMap<QString, QString> sent = bodyMap(server().requestsTo(QStringLiteral("nhouse/updatezhengce")).at(before).body);
    for (const char *key : {"yongjinticheng", "yongjin", "baobei", "houseinfo"})
        QCOMPARE(sent.value(QLatin1String(key)), stored.value(QLatin1String(key)));
    // Once the tiers are typed anew the stored text no longer applies, and the field's own text is
    // split at the plus and joined with the separator.
    tiers->setText(QStringLiteral("1%+3%"));
    editor.submitData();
    QTRY_COMPARE(success.count(), 2);
    QCOMPARE(bodyMap(server().requestsTo(QStringLiteral("nhouse/updatezhengce")).at(before + 1).body).value("yongjinticheng"),
             QStringLiteral("1%_kvx_3%"));
}

void TestNewHouseSales::policyPageEditButton_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QString>("sons");
    QTest::addColumn<bool>("isfirst");
    QTest::addColumn<bool>("visible");
    QTest::newRow("manager") << true << QList<int>() << "" << false << true;
    // Entering the first policy takes right 60, changing one that exists takes right 61, and
    // neither stands in for the other. The section's name has to be in the user's list as well.
    QTest::newRow("first needs 60") << false << QList<int>{60} << "楼盘详情,销售政策" << true << true;
    QTest::newRow("first without 60") << false << QList<int>{61} << "销售政策" << true << false;
    QTest::newRow("set needs 61") << false << QList<int>{60} << "销售政策" << false << false;
    // The list is split at its commas, and the empty entries at both ends do no harm.
    QTest::newRow("set with 61") << false << QList<int>{61} << ",销售政策," << false << true;
    // The name has to match a whole entry. A plain search for the text would find 销售政策 inside
    // 销售政策表 and show the button.
    QTest::newRow("name inside a longer one") << false << QList<int>{61} << "销售政策表" << false << false;
}

void TestNewHouseSales::policyPageEditButton()
{
    QFETCH(bool, manager);
    QFETCH(QList<int>, rights);
    QFETCH(QString, sons);
    QFETCH(bool, isfirst);
    QFETCH(bool, visible);
    m_fixture->setUser(manager, rights, sons);
    NewHouseProductSalePolicyWidget page;
    page.show();
    // The data is handed to the page directly, without a request. One count is a number and the
    // other a text, and the page has to show both as "前3后4".
    page.deal_salePolicyData(QJsonObject{{"isfirst", isfirst}, {"yongjinticheng", "2%"}, {"yongjin", "<b>y</b>"},
                                         {"telbefore", 3}, {"telafter", "4"}, {"baobei", "b"}, {"houseinfo", "h"}});
    QCOMPARE(named<QToolButton>(&page, "toolButton_edit")->isVisible(), visible);
    QCOMPARE(named<QLabel>(&page, "label_commissionPolicy")->text(), QStringLiteral("2%提成，<b>y</b>"));
    QCOMPARE(named<QLabel>(&page, "label_commissionPolicy")->textFormat(), Qt::PlainText);
    QCOMPARE(named<QLabel>(&page, "label_reportPolicy")->text(), QStringLiteral("前3后4；b"));
}

void TestNewHouseSales::policySaveTellsProjectLists()
{
    ScriptedAlerts alerts;
    NewHouseProductSalePolicyWidget page;
    page.show();
    page.setProductId(idOf(3002));
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhouse/nhzhengce")), 1);
    // Saved from the editor the page opens, which closes on success.
    page.salePolicySet();
    auto *editor = page.findChild<NewHouseSalesPolicySetWidget *>();
    QVERIFY(editor);
    // Becomes null when the editor is destroyed, so the test can see the close without touching a
    // pointer to a deleted widget.
    QPointer<NewHouseSalesPolicySetWidget> open(editor);
    named<QLineEdit>(editor, "lineEdit_telbefore")->setText("11");
    named<QLineEdit>(editor, "lineEdit_telafter")->setText("0");
    // The project lists of this user's other clients hear type 3.
    LocalSocketServerObject probe(NewHouseMsg);
    probe.startBind();
    QVERIFY(probe.isReceiving());
    QSignalSpy heard(&probe, &LocalSocketServerObject::reviceMsg);
    editor->submitData();
    QTRY_COMPARE(heard.count(), 1);
    QCOMPARE(server().requestsTo(QStringLiteral("nhouse/updatezhengce")).size(), 1);
    QTRY_VERIFY(!open);
    // The page shows what was stored.
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhouse/nhzhengce")), 2);
    QTRY_VERIFY(named<QLabel>(&page, "label_reportPolicy")->text().startsWith(QStringLiteral("前11后0")));
}

void TestNewHouseSales::policyPageDropsSupersededReply()
{
    // The first project's reply is slow and arrives last.
    const QString path = QStringLiteral("nhouse/nhzhengce");
    const standin::Handler demo = server().handler(path);
    // The project is told from the request itself, so each answer carries its own text and delay
    // whatever order the requests come in: "old" after 400 ms for 3001, "new" at once for 3002.
    server().setHandler(path, [](const standin::Request &request) {
        const bool first = request.field(QStringLiteral("id")) == QLatin1String("3001");
        Reply reply = Reply::envelope(200, QJsonObject{{"houseinfo", first ? "old" : "new"}});
        reply.delayMs = first ? 400 : 0;
        return reply;
    });
    NewHouseProductSalePolicyWidget page;
    // Both projects are set without going back to the event loop, so the first request is still
    // open when the second replaces it.
    page.setProductId(idOf(3001));
    page.setProductId(idOf(3002));
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhouse/nhzhengce")), 2);
    // The slow answer read too: it changed nothing.
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(page.record().value("houseinfo").toString(), QStringLiteral("new"));
    QCOMPARE(named<QLabel>(&page, "label_onSaleHouse")->text(), QStringLiteral("new"));
    // An id of 0 names no project, so the page ignores it and keeps the project it shows.
    page.setProductId(idOf(0));
    QCOMPARE(page.productId(), idOf(3002));
    server().setHandler(path, demo);
}

void TestNewHouseSales::failuresReachTheUser()
{
    ScriptedAlerts alerts;
    // A server error without a refusal text reaches the user; a refusal the
    // request shows itself is not shown twice.
    server().script(QStringLiteral("nhouse/nhzhengce"), Reply::raw(500, "broken"));
    NewHouseProductSalePolicyWidget page;
    page.setProductId(idOf(3001));
    QVERIFY(alerts.waitForBox());
    QVERIFY(!alertText(alerts.shown.first()).isEmpty());
    QVERIFY(page.record().isEmpty());
    server().script(QStringLiteral("nhouse/nhmaidian"), Reply::envelope(405, QJsonValue(), QStringLiteral("项目已删除")));
    NewHouseProductSalePointWidget points;
    points.setProductId(idOf(3001));
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhouse/nhmaidian")), 1);
    QVERIFY(testwaits::settle(&server()));
    // The one box is the policy page's from above. The refused introduction has been answered and
    // read by now without opening another.
    QCOMPARE(alerts.shown.size(), 1);
}

void TestNewHouseSales::emptyAnswerShowsNone_data()
{
    // Answers of nothing for what was never set: no reply of the wrong shape.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QJsonValue>("answer");
    // Both forms of nothing are covered, JSON null and an empty text, since the policy page has to
    // treat them alike.
    QTest::newRow("policy: no record") << "policy" << QJsonValue(QJsonValue::Null);
    QTest::newRow("policy: no record, as the request hands it on") << "policy" << QJsonValue(QString());
    QTest::newRow("marks: plan without a list") << "marks" << QJsonValue(QJsonObject{{"photo", ""}});
    QTest::newRow("marks: list null") << "marks" << QJsonValue(QJsonObject{{"list", QJsonValue::Null}, {"photo", ""}});
    QTest::newRow("coupon: none set") << "coupon" << QJsonValue(QString());
}

void TestNewHouseSales::emptyAnswerShowsNone()
{
    QFETCH(QString, page);
    QFETCH(QJsonValue, answer);
    ScriptedAlerts alerts;
    m_fixture->setUser(true, {});
    // Takes over whichever page the row builds and deletes it when the test leaves, also when a
    // check fails halfway.
    QScopedPointer<QWidget> shown;
    if (page == QLatin1String("policy")) {
        auto *policy = new NewHouseProductSalePolicyWidget;
        shown.reset(policy);
        policy->show();
        policy->deal_salePolicyData(answer);
        for (const char *label : {"label_commissionPolicy", "label_reportPolicy", "label_onSaleHouse"})
            QCOMPARE(named<QLabel>(policy, label)->text(), QStringLiteral("暂无"));
        // The manager may enter the first one.
        QVERIFY(named<QToolButton>(policy, "toolButton_edit")->isVisible());
        QVERIFY(policy->record().isEmpty());
    } else if (page == QLatin1String("marks")) {
        auto *marks = new NewHouseBuildMessageMarkShowWidget;
        shown.reset(marks);
        // A mark is shown first, so that the empty answer has something to clear. On a fresh view
        // an answer that was simply ignored would look the same.
        marks->dealDataList(QJsonObject{{"list", QJsonArray{QJsonObject{{"id", 1}, {"title", "1号楼"}}}}, {"photo", ""}});
        QCOMPARE(marks->rows().size(), 1);
        QSignalSpy changed(marks, &NewHouseBuildMessageMarkShowWidget::rowsChanged);
        marks->dealDataList(answer);
        QCOMPARE(changed.count(), 1);
        QVERIFY(marks->rows().isEmpty());
    } else {
        auto *news = new NewHouseProductSaleDynamicWidget;
        shown.reset(news);
        news->show();
        // The strip is made visible first for the same reason: that it is hidden afterwards then
        // comes from the empty answer.
        news->dealCouponsData(QJsonObject{{"yhqshow", true}, {"yhqphoto", ""}});
        QVERIFY(named<ImageShowLabel>(news, "label_coupons")->isVisible());
        news->dealCouponsData(answer);
        QVERIFY(!named<ImageShowLabel>(news, "label_coupons")->isVisible());
    }
    // Nothing was told: a box of the test's own, shown after, is the only one.
    QVERIFY(!shown->findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
    // A missing message cannot be waited for, so the test opens one of its own. Boxes are kept in
    // the order they come, and once the marker is found a total of one proves that nothing was
    // told before it.
    showWarning(QStringLiteral("marker"));
    QVERIFY(alerts.boxWith(QStringLiteral("marker")));
    QCOMPARE(alerts.shown.size(), 1);
    m_fixture->setUser(false, {});
}

void TestNewHouseSales::firstPolicyOfAProjectWithoutOne()
{
    // The demo's project 3003 never had a sales policy.
    ScriptedAlerts alerts;
    m_fixture->setUser(true, {});
    NewHouseProductSalePolicyWidget page;
    page.show();
    page.setProductId(idOf(3003));
    auto *edit = named<QToolButton>(&page, "toolButton_edit");
    QTRY_VERIFY(edit->isVisible());
    QCOMPARE(named<QLabel>(&page, "label_reportPolicy")->text(), QStringLiteral("暂无"));
    // Opens the editor from a page that has no record, so its fields start empty and the two
    // counts are all the test enters.
    page.salePolicySet();
    auto *editor = page.findChild<NewHouseSalesPolicySetWidget *>();
    QVERIFY(editor);
    named<QLineEdit>(editor, "lineEdit_telbefore")->setText("3");
    named<QLineEdit>(editor, "lineEdit_telafter")->setText("4");
    editor->submitData();
    QTRY_VERIFY(named<QLabel>(&page, "label_reportPolicy")->text().startsWith(QStringLiteral("前3后4")));
    // From here on the shared server holds a policy for project 3003.
    // standinServesDemoSalesInformation needs the project without one and gets it, because it is
    // declared earlier and runs before this test.
    const QJsonValue stored = sessionCall(api::nhouse_nhzhengce, FormBody().add("id", 3003)).data;
    QCOMPARE(stored.toObject().value("telbefore").toInt(), 3);
    QCOMPARE(stored.toObject().value("isfirst").toBool(), false);
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(ScriptedAlerts::textOf(alerts.shown.value(0))));
    m_fixture->setUser(false, {});
}

// ---------------------------------------------------------------------------

void TestNewHouseSales::introductionAsTextOrPhotos()
{
    NewHouseProductSalePointWidget page;
    page.resize(420, 600);
    page.show();
    // The content is no list of photos, so it is taken as text and shown letter for letter, tags
    // included. The photo button stays hidden, as there is nothing to enlarge.
    page.deal_pointData(QJsonObject{{"content", "<b>x</b> & <img src=y>"}, {"isfirst", true}});
    auto *browser = named<QTextBrowser>(&page, "textBrowser");
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->toPlainText(), QStringLiteral("<b>x</b> & <img src=y>"));
    QVERIFY(!named<QToolButton>(&page, "toolButton_big")->isVisible());
    QVERIFY(named<QToolButton>(&page, "toolButton_edit")->isVisible());

    // Photos, in order, fitted to the column.
    QTemporaryDir dir;
    QStringList files;
    // A tall, a flat and a square picture, so that the height has to follow each picture's own
    // proportions.
    for (const QSize &size : {QSize(800, 1200), QSize(400, 100), QSize(300, 300)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        files << dir.path() + QStringLiteral("/p%1.png").arg(files.size());
        QVERIFY(image.save(files.last()));
    }
    QJsonArray photos;
    for (int i = 0; i < files.size(); ++i)
        photos.append(QJsonObject{{"photo", files.at(i)}, {"hdphoto", files.at(i)}, {"sort", i}});
    // The photo list is itself JSON, packed into the content as a text. The page has to parse it a
    // second time to find the entries.
    page.deal_pointData(QJsonObject{{"content", QString::fromUtf8(QJsonDocument(photos).toJson())}, {"isfirst", false}});
    QVERIFY(!browser->isVisible());
    QVERIFY(named<QToolButton>(&page, "toolButton_big")->isVisible());
    QCOMPARE(page.photoLabels().size(), 3);
    auto *area = named<QScrollArea>(&page, "scrollArea");
    // The column leaves 25 pixels of the scroll area's width free. For pictures of 800 by 1200 the
    // height is 1.5 times the remaining width, for 400 by 100 a quarter of it.
    const int w = area->width() - 25;
    QTRY_COMPARE(page.photoLabels().at(0)->size(), QSize(w, salesinfo::fittedHeight(w, 800, 1200)));
    QTRY_COMPARE(page.photoLabels().at(1)->size(), QSize(w, salesinfo::fittedHeight(w, 400, 100)));

    // Pictures that arrive while the tab is still hidden fit the column once it shows.
    NewHouseProductSalePointWidget hidden;
    hidden.deal_pointData(QJsonObject{{"content", QString::fromUtf8(QJsonDocument(photos).toJson())}, {"isfirst", false}});
    QCOMPARE(hidden.photoLabels().size(), 3);
    // Equal minimum and maximum heights above zero mean that the picture has been read and the
    // label fixed to a size, while the page has no real width yet. The check after show() then
    // proves that this early size is worked out again.
    QTRY_VERIFY(hidden.photoLabels().at(0)->height() > 0
                && hidden.photoLabels().at(0)->maximumHeight() == hidden.photoLabels().at(0)->minimumHeight());
    hidden.resize(420, 600);
    hidden.show();
    auto *column = named<QScrollArea>(&hidden, "scrollArea");
    QVERIFY(column->width() > 300);
    const int fitted = column->width() - 25;
    QTRY_COMPARE(hidden.photoLabels().at(0)->size(), QSize(fitted, salesinfo::fittedHeight(fitted, 800, 1200)));
    QCOMPARE(hidden.photoLabels().at(2)->size(), QSize(fitted, fitted));
}

// The introduction's text is a stop (its keys scroll it): holding the
// keyboard, it shows the dotted mark as the buttons do.
void TestNewHouseSales::introductionTextShowsItsMark()
{
    NewHouseProductSalePointWidget page;
    page.resize(420, 600);
    page.show();
    page.deal_pointData(QJsonObject{{"content", QStringLiteral("临近地铁，南北通透")}, {"isfirst", true}});
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *browser = named<QTextBrowser>(&page, "textBrowser");
    QVERIFY(browser->focusPolicy() & Qt::TabFocus);
    // Goes through the stops of the page and reports those that do not show that they hold the
    // keyboard; an empty result is a pass.
    KEYBOARD_VERIFY(keyboard::unmarkedStops(&page));
    // As on a button, a press of the mouse takes the mark away.
    browser->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focusMarkOn(browser));
    // A text browser is a scroll area and gets its mouse events through its viewport, so the click
    // goes there and not to the browser itself.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton);
    QTRY_VERIFY(!focusMarkOn(browser));
}

void TestNewHouseSales::photoColumnSizes()
{
    // The height is the width times the picture's own ratio, cut to a whole number: 375 times 1200
    // / 800 is 562.5 and gives 562.
    QCOMPARE(salesinfo::fittedHeight(375, 800, 1200), 562);
    QCOMPARE(salesinfo::fittedHeight(550, 1000, 3000), 1650);
    // A picture without a width, as one that could not be read, gives 0 and no division by zero.
    QCOMPARE(salesinfo::fittedHeight(100, 0, 50), 0);
    LongPhotosWatchWidget viewer({});
    // As built, before the introduction page names and sizes it.
    QCOMPARE(viewer.size(), QSize(576, 605));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("图片浏览"));
    viewer.resize(600, 800);
    viewer.show();
    QVERIFY(viewer.labels().isEmpty());
    // Showing again builds the column once more, never twice over.
    QTemporaryDir dir;
    QImage image(1000, 3000, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.path() + "/long.png"));
    LongPhotosWatchWidget long1({dir.path() + "/long.png"});
    long1.resize(600, 800);
    long1.show();
    long1.hide();
    long1.show();
    QTRY_COMPARE(long1.labels().size(), 1);
    ImageShowLabel *label = long1.labels().first();
    // Set by hand so that the expected size does not depend on when the picture was read. At a
    // width of 620 less 5 the label is 615 wide and 1845 high.
    label->imageRatio = 3.0;
    long1.resize(620, 800);
    // Measured once the resize's layout has run, whenever that is.
    auto *scroll = long1.findChild<QScrollArea *>("scrollArea");
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->width() == 620);
    const int w = scroll->width() - 5;
    QTRY_COMPARE(label->size(), QSize(w, 3 * w));
}

void TestNewHouseSales::introEditorCompressesOnWorkersAndClosesSafely()
{
    QTemporaryDir dir;
    QStringList files;
    // Twenty large pictures keep the workers busy long enough for the checks in the middle of the
    // run. With fewer or smaller ones the editor could be done before the timer has ticked five
    // times.
    for (int i = 0; i < 20; ++i) {
        files << dir.path() + QStringLiteral("/big%1.png").arg(i);
        QVERIFY(EstateFixture::writePicture(files.last(), 1600, 1200));
    }
    QPointer<NewHouseProductAddSalePointWidget> editor = new NewHouseProductAddSalePointWidget(idOf(3001), QString());
    editor->show();
    editor->changeToPhotosModel();
    editor->addPictures(files);
    QVERIFY(editor->isCompressing());
    // The window keeps running while the workers compress.
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    // The timer fires only while the event loop is free, so five ticks with the compression still
    // going show that the work is not done on the window's thread.
    QTRY_VERIFY(ticks >= 5);
    QVERIFY(editor->isCompressing());
    // A submit meanwhile is refused; closing mid-run neither crashes nor uploads.
    ScriptedAlerts alerts;
    editor->submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.first()), QStringLiteral("正在处理图片，请稍等！"));
    // Destroys the editor while workers still hold its pictures. Whatever they finish later must
    // find no editor to report to and start no upload, which the two counts of zero confirm.
    delete editor.data();
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo(QStringLiteral("app/upphoto")).size(), 0);
    QCOMPARE(server().requestsTo(QStringLiteral("nhouse/updatemaidian")).size(), 0);

    // Two pictures to the end: uploaded as two copies each, sent in order.
    NewHouseProductAddSalePointWidget done(idOf(3001), QString());
    QSignalSpy saved(&done, &NewHouseProductAddSalePointWidget::setSuccess);
    done.changeToPhotosModel();
    done.addPictures(files.mid(0, 2));
    QTRY_VERIFY(!done.isCompressing());
    QCOMPARE(done.photoList().size(), 2);
    done.submitData();
    // Each picture goes up twice, once as the photo and once as its larger copy, so two pictures
    // make four uploads. The introduction is saved after them, with the addresses the uploads
    // returned.
    QTRY_COMPARE(server().requestsTo(QStringLiteral("app/upphoto")).size(), 4);
    QTRY_COMPARE(saved.count(), 1);
    const QString content = bodyMap(server().requestsTo(QStringLiteral("nhouse/updatemaidian")).first().body).value("content");
    const QList<QVariantMap> entries = salesinfo::photoEntries(content);
    QCOMPARE(entries.size(), 2);
    // The second entry carries sort 1, so the order of the pictures is part of what is saved.
    QCOMPARE(entries.at(1).value("sort").toInt(), 1);
    QVERIFY(entries.at(0).value("photo").toString().startsWith("http://"));
    QVERIFY(entries.at(0).value("hdphoto").toString() != entries.at(0).value("photo").toString());
}

void TestNewHouseSales::introEditorFailedUploadPostsNothing()
{
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    const QString file = dir.path() + "/one.png";
    QVERIFY(EstateFixture::writePicture(file, 400, 300));
    server().script(QStringLiteral("app/upphoto"), Reply::raw(500, "down"));
    NewHouseProductAddSalePointWidget editor(idOf(3001), QString());
    editor.changeToPhotosModel();
    editor.addPictures({file});
    QTRY_VERIFY(!editor.isCompressing());
    editor.submitData();
    QTRY_VERIFY(!alerts.shown.isEmpty() && alertText(alerts.shown.last()).contains("图片上传失败"));
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo(QStringLiteral("nhouse/updatemaidian")).size(), 0);
    // The local copies stay for another try.
    QCOMPARE(editor.photoList().size(), 1);
    // The file itself is looked for, because an entry in the list would be of no use if the
    // compressed copy had been removed after the failed upload.
    QVERIFY(QFile::exists(editor.photoList().first().value("photo").toString()));
    // Text mode: an empty text is refused, a text is sent unchanged.
    editor.changeToWordModel();
    editor.submitData();
    QTRY_VERIFY(alertText(alerts.shown.last()) == QStringLiteral("请填写楼盘介绍"));
    named<QTextEdit>(&editor, "textEdit")->setPlainText(kAwkward);
    editor.submitData();
    QTRY_COMPARE(server().requestsTo(QStringLiteral("nhouse/updatemaidian")).size(), 1);
    QCOMPARE(bodyMap(server().requestsTo(QStringLiteral("nhouse/updatemaidian")).first().body).value("content"), kAwkward);
}

// The photos of the column are stops of Tab between 选择 and 提交, framed
// while they hold the keyboard; Delete on one removes it as a double click
// does, and the keyboard goes on to the photo that moved up, then to 选择.
void TestNewHouseSales::introEditorPhotosGoByKeys_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("chosen") << false;
    QTest::newRow("stored") << true;
}

void TestNewHouseSales::introEditorPhotosGoByKeys()
{
    QFETCH(bool, stored);
    QTemporaryDir dir;
    QStringList files;
    QJsonArray entries;
    for (int i = 0; i < 3; ++i) {
        files << dir.path() + QStringLiteral("/p%1.png").arg(i);
        // The widths differ, 400, 410 and 420, so the three are different pictures.
        QVERIFY(EstateFixture::writePicture(files.last(), 400 + 10 * i, 300));
        const QString address = server().rootUrl() + QStringLiteral("files/intro%1.png").arg(i);
        entries.append(QJsonObject{{"photo", address}, {"hdphoto", address}, {"sort", i}});
    }
    QWidget host;
    host.resize(1000, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The stored photos, as the page opens the editor over the project's detail.
    auto *opened = new NewHouseProductAddSalePointWidget(
        idOf(3001), stored ? QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact)) : QString(), &host);
    NewHouseProductAddSalePointWidget &editor = *opened;
    QWidget *popup = newhousekit::openShadedPopup(&host, QSize(512, 762), QStringLiteral("楼盘介绍编辑"), opened);
    // Focus moves only in an active window, so the key checks wait for the pop-up to become
    // active.
    QTRY_VERIFY(popup->isActiveWindow());
    if (!stored) {
        editor.changeToPhotosModel();
        editor.addPictures(files);
        QTRY_VERIFY(!editor.isCompressing());
    }
    QTRY_COMPARE(editor.previews().size(), 3);
    // Taken before anything is removed. The lists expected after each step are built from these
    // very entries, so a removal that changes or renumbers an entry is noticed too.
    const QList<QVariantMap> before = editor.photoList();
    auto *choose = editor.findChild<QPushButton *>(QStringLiteral("choosePicButton"));
    auto *submit = editor.findChild<QPushButton *>(QStringLiteral("submitButton"));
    QList<QWidget *> expected{choose};
    for (ImageShowLabel *photo : editor.previews())
        expected << photo;
    expected << submit;
    KEYBOARD_VERIFY(keyboard::tabChainIs(editor.findChild<QPushButton *>(QStringLiteral("pushButton_changeToWord")), expected));
    KEYBOARD_VERIFY(keyboard::unmarkedStops(popup));

    // The middle one goes, then the first, then the last.
    const QList<QList<QVariantMap>> remaining{{before.at(0), before.at(2)}, {before.at(2)}, {}};
    for (int step = 0; step < 3; ++step) {
        // The first step removes the photo at index 1, the two others the one at index 0. The
        // lists go from three photos to the first and last, then to the last alone, then to none.
        QWidget *photo = editor.previews().value(step == 0 ? 1 : 0);
        photo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(photo, Qt::Key_Delete);
        QCOMPARE(editor.photoList(), remaining.at(step));
        // After a removal the next photo has moved up to the same index, so that index names the
        // photo the keyboard should be on. When none is left the keyboard goes back to the choose
        // button, from which new ones can be added.
        QWidget *next = step == 2 ? static_cast<QWidget *>(choose) : editor.previews().value(step == 0 ? 1 : 0);
        QTRY_COMPARE(QApplication::focusWidget(), next);
        // 提交 stays after the photos left.
        QList<QWidget *> left{choose};
        for (ImageShowLabel *photo : editor.previews())
            left << photo;
        left << submit;
        KEYBOARD_VERIFY(keyboard::tabChainIs(editor.findChild<QPushButton *>(QStringLiteral("pushButton_changeToWord")), left));
        next->setFocus(Qt::TabFocusReason);
    }
}

void TestNewHouseSales::pageStopsShowTheirMark_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("新房项目") << "新房项目";
    QTest::newRow("楼盘动态") << "楼盘动态";
}

// Tab lands on nothing the user cannot see: every stop of the project list
// (its filter row included) and of a project's news shows that it holds the
// keyboard, and the news rows come in the chain where they stand, before
// the buttons below them.
void TestNewHouseSales::pageStopsShowTheirMark()
{
    QFETCH(QString, page);
    ScriptedAlerts alerts;
    QPointer<QWidget> shown;
    // The page is made by a function, because it is needed twice: once by the keyboard check in a
    // host of its own, and once below to read the order of the stops.
    keyboard::CheckRow row{page, false, [page, &shown](QWidget *host) -> QWidget * {
                               if (page == QStringLiteral("新房项目")) {
                                   auto *list = new NewHouseProductListWidget(host);
                                   list->setSearchType(0);
                                   shown = list;
                               } else {
                                   // As in a project's detail, below its tabs.
                                   shown = new QWidget(host);
                                   auto *column = new QVBoxLayout(shown);
                                   column->addWidget(new QPushButton(QStringLiteral("楼盘动态"), shown));
                                   auto *news = new NewHouseProductSaleDynamicWidget(shown);
                                   column->addWidget(news);
                                   news->setProductId(idOf(3001));
                               }
                               shown->resize(1000, 700);
                               return shown;
                           }};
    KEYBOARD_VERIFY(keyboard::unmarkedStopsOfRow(row, server()));

    // The rows, loaded after the page was made, stand before its paging.
    QWidget host;
    host.resize(1000, 700);
    QWidget *opened = row.open(&host);
    host.show();
    const bool news = page == QStringLiteral("楼盘动态");
    auto *list = opened->findChild<ScrollListWidget *>(news ? "listView" : "listWidget");
    // The rows come with the reply and join the tab chain later than the widgets built with the
    // page. Reading the chain earlier would miss the very stops this part is about.
    QTRY_VERIFY(!list->items().isEmpty());
    QVERIFY(testwaits::settle(&server()));
    // Read from the page's start, not from where the keyboard happens to be.
    if (QWidget *held = QApplication::focusWidget())
        held->clearFocus();
    const QList<QWidget *> chain = keyboard::tabChainOf(opened);
    const int paging = chain.indexOf(opened->findChild<QWidget *>(news ? "pushButton_lastButton" : "pageNumEdit"));
    // indexOf gives -1 for a widget that is not in the chain, so this also fails when the paging
    // control cannot be reached by Tab.
    QVERIFY(paging > 0);
    int rows = 0;
    for (int i = 0; i < chain.size(); ++i) {
        if (list->isAncestorOf(chain.at(i))) {
            QVERIFY2(i < paging, qPrintable(QString::number(i)));
            ++rows;
        }
    }
    // Without a row in the chain the loop above would have compared nothing and still passed.
    QVERIFY(rows > 0);
}

// ---------------------------------------------------------------------------

void TestNewHouseSales::newsPagingByTwenty()
{
    ScriptedAlerts alerts;
    // The news page also loads the coupon when a project is set. With a fixed answer saying that
    // none is shown, the boxes counted below come from the paging alone.
    server().script(QStringLiteral("nhouse/getyhqphoto"), Reply::envelope(200, QJsonObject{{"yhqshow", false}}));
    server().scriptOnce(QStringLiteral("nhouse/nhdongtaiposts"), Reply::envelope(200, newsRows(20)));
    NewHouseProductSaleDynamicWidget page;
    page.setProductId(idOf(3001));
    QTRY_COMPARE(page.rows().size(), 20);
    auto *list = named<ScrollListWidget>(&page, "listView");
    QCOMPARE(list->items().size(), 20);
    // lastPage goes one page back, and on page one there is nothing before it, so the page says so
    // and stays.
    page.lastPage();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.at(0)), QStringLiteral("当前已经是第一页了"));
    // A full last page lets "下一条" reach an empty page.
    server().scriptOnce(QStringLiteral("nhouse/nhdongtaiposts"), Reply::envelope(200, QJsonArray()));
    page.nextPage();
    // The page moves with its reply.
    QCOMPARE(page.pageIndex(), 1);
    QTRY_COMPARE(page.rows().size(), 0);
    QCOMPARE(page.pageIndex(), 2);
    QCOMPARE(list->items().size(), 0);
    QCOMPARE(bodyMap(server().requestsTo(QStringLiteral("nhouse/nhdongtaiposts")).last().body).value("pageindex"),
             QStringLiteral("2"));
    // The page shown is empty, hence the last, and this time the page answers with a message.
    page.nextPage();
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(alertText(alerts.shown.at(1)), QStringLiteral("当前已经是最后一页了"));
    // A page and then another project: only the newest reply fills the list.
    const QString path = QStringLiteral("nhouse/nhdongtaiposts");
    const standin::Handler demo = server().handler(path);
    server().clearScripts();
    // The scripts are cleared first so that the handler gets the requests. Project 3001 answers
    // late with ids from 100, the other at once with ids from 200, and the ids in the list then
    // tell whose reply was taken.
    server().setHandler(path, [](const standin::Request &request) {
        const bool first = request.field(QStringLiteral("nhid")) == QLatin1String("3001");
        Reply reply = Reply::envelope(200, first ? newsRows(20, 100) : newsRows(3, 200));
        reply.delayMs = first ? 400 : 0;
        return reply;
    });
    page.lastPage();
    page.setProductId(idOf(3002));
    // Four answers in all: the first page, the empty second one, the page back, and the first page
    // of project 3002.
    QTRY_COMPARE(server().answerCount(path), 4);
    // The slow answer read too: it changed nothing.
    QVERIFY(testwaits::settle(&server()));
    // The new project starts at page one again. The late reply of the other project must change
    // neither this number nor the rows.
    QCOMPARE(page.pageIndex(), 1);
    QCOMPARE(page.rows().size(), 3);
    QCOMPARE(page.rows().first().value("id").toInt(), 200);
    server().setHandler(path, demo);
}

void TestNewHouseSales::newsBadgeColours_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QString>("colour");
    QTest::newRow("1") << QVariant(1) << "#00B1FF";
    QTest::newRow("3") << QVariant(3) << "#A060BC";
    QTest::newRow("5") << QVariant(5) << "#F94283";
    // Types that have no colour of their own, here 6, 0, a negative one and none at all, share one
    // green.
    QTest::newRow("6") << QVariant(6) << "rgb(0, 170, 0)";
    QTest::newRow("0") << QVariant(0) << "rgb(0, 170, 0)";
    QTest::newRow("negative") << QVariant(-2) << "rgb(0, 170, 0)";
    QTest::newRow("none") << QVariant() << "rgb(0, 170, 0)";
}

void TestNewHouseSales::newsBadgeColours()
{
    QFETCH(QVariant, type);
    QFETCH(QString, colour);
    NewHouseProductSaleDynamicListView item;
    QVariantMap row{{"id", 1}, {"typeanme", "<b>名</b>"}, {"title", kAwkward}, {"content", kAwkward}};
    // For the last row the key is left out altogether, which is not the same as a type of 0.
    if (type.isValid())
        row.insert("type", type);
    item.setData(row);
    auto *badge = named<QLabel>(&item, "label_type");
    QVERIFY(badge->styleSheet().contains(colour));
    QCOMPARE(badge->text(), QStringLiteral("<b>名</b>"));
    QCOMPARE(badge->textFormat(), Qt::PlainText);
    QCOMPARE(named<QLabel>(&item, "label_content")->text(), kAwkward);
    QCOMPARE(named<QLabel>(&item, "label_content")->textFormat(), Qt::PlainText);
}

void TestNewHouseSales::newsTitleTakesTheRowsRoom()
{
    // A row as narrow as the news column of a project's detail window.
    NewHouseProductSaleDynamicListView item;
    item.resize(290, 80);
    const QString title = QStringLiteral("销控信息第45期：周末看房团报名开启");
    item.setData({{"id", 1}, {"type", 3}, {"typeanme", "销控信息"}, {"title", title}, {"time", "2026-11-29 10:00"},
                  {"content", "c"}});
    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    auto *badge = named<QLabel>(&item, "label_type");
    auto *label = named<OmitLabel>(&item, "label_title");
    auto *date = named<QLabel>(&item, "label_date");
    // Between the badge's fixed gap of 5 and the date, all the room is the title's.
    QTRY_COMPARE(label->x(), badge->geometry().right() + 1 + 5);
    QCOMPARE(label->geometry().right() + 1, date->x());
    // The title is too long for the row and ends in an ellipsis. The full text stays available
    // through fullText(), and the width check makes sure that the shortened one really fits.
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
    QCOMPARE(label->fullText(), title);
}

void TestNewHouseSales::newsMenuByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("the menu key") << int(Qt::Key_Menu);
}

// A news item's only work is its 修改/删除 menu, which the keyboard opens on
// the row as a right click does.
void TestNewHouseSales::newsMenuByKeyboard()
{
    QFETCH(int, key);
    NewHouseProductSaleDynamicListView item;
    item.setData({{"id", 7}, {"type", 3}, {"typeanme", "销控信息"}, {"title", "t"}, {"content", "c"}});
    QSignalSpy removed(&item, &NewHouseProductSaleDynamicListView::deleteItem);
    item.show();
    QVERIFY(QTest::qWaitForWindowActive(&item));
    QVERIFY(item.focusPolicy() & Qt::TabFocus);
    item.setFocus(Qt::TabFocusReason);
    QStringList offered;
    // Started before the key is pressed, because the menu holds control until it is closed. The
    // timer fires in the menu's own event loop, reads the entries and triggers the last, which is
    // the delete.
    QTimer::singleShot(0, &item, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            offered << action->text();
        menu->actions().last()->trigger();
        menu->close();
    });
    QTest::keyClick(&item, Qt::Key(key));
    // If no menu opened, the timer returned early and the list is empty, so the test fails here
    // instead of hanging.
    QCOMPARE(offered, (QStringList{"修改", "删除"}));
    QCOMPARE(removed.count(), 1);
}

void TestNewHouseSales::salesFormsShowTheirFontInside_data()
{
    QTest::addColumn<bool>("newsEditor");
    QTest::newRow("news editor") << true;
    QTest::newRow("questions page") << false;
}

// The forms' 14 px reaches their captions, fields and buttons, not the panel
// alone; the news type box shows its own 13 px.
void TestNewHouseSales::salesFormsShowTheirFontInside()
{
    QFETCH(bool, newsEditor);
    // The cast brings both branches to one type, as the two forms share only their base class. The
    // pointer owns the form and deletes it at the end of the row.
    std::unique_ptr<QWidget> form(newsEditor ? static_cast<QWidget *>(new NewHouseProductDynamicAddWidget(idOf(3001)))
                                             : new NewHouseProductQuestionWidget);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Returns one text for each widget inside the form whose font is not the wanted 14 pixels, so
    // the failure message names the places.
    const QStringList faults = panelFontFaults(form.get(), 14);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    if (newsEditor)
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("comboBox_type"))->font().pixelSize(), 13);
}

void TestNewHouseSales::newsEditorKeepsAwkwardTexts()
{
    ScriptedAlerts alerts;
    server().script(QStringLiteral("nhouse/nhdongtaimodify"), Reply::envelope(200));
    NewHouseProductDynamicAddWidget editor(idOf(3001));
    // The content is written in a framed box of 180 pixels, 5 in from its border.
    QWidget *contentBox = named<QTextEdit>(&editor, "textEdit_content")->parentWidget();
    QCOMPARE(contentBox->height(), 180);
    QCOMPARE(contentBox->layout()->contentsMargins(), QMargins(5, 5, 5, 5));
    QVERIFY(contentBox->styleSheet().contains(QLatin1String("border:1px solid rgb(221,221,221)")));
    QSignalSpy added(&editor, &NewHouseProductDynamicAddWidget::addSuccess);
    // Submitted while still empty: the editor asks for the content and sends nothing.
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.first()), QStringLiteral("请填写消息内容"));
    // The item's type name is not in the list of the box, so the first type stays chosen and 1 is
    // sent. The content looks like markup, and its tags have to come back as they were typed.
    editor.setData({{"id", 77}, {"typeanme", "不存在"}, {"title", kAwkward}, {"content", "<p>" + kAwkward + "</p>"}});
    editor.submitData();
    QTRY_COMPARE(added.count(), 1);
    const QMap<QString, QString> body = bodyMap(server().requestsTo(QStringLiteral("nhouse/nhdongtaimodify")).first().body);
    QCOMPARE(body.value("title"), kAwkward);
    QCOMPARE(body.value("content"), "<p>" + kAwkward + "</p>");
    QCOMPARE(body.value("type"), QStringLiteral("1"));
    QCOMPARE(body.value("id"), QStringLiteral("77"));
    QVERIFY(!body.contains("nhid"));
    // Against the demo: a new item comes back unchanged.
    NewHouseProductDynamicAddWidget fresh(idOf(3007));
    QSignalSpy freshAdded(&fresh, &NewHouseProductDynamicAddWidget::addSuccess);
    // The box counts from 0 and the types from 1, so index 3 is stored as type 4.
    named<QComboBox>(&fresh, "comboBox_type")->setCurrentIndex(3);
    named<QLineEdit>(&fresh, "lineEdit_title")->setText(kAwkward);
    named<QTextEdit>(&fresh, "textEdit_content")->setPlainText(kAwkward);
    fresh.submitData();
    QTRY_COMPARE(freshAdded.count(), 1);
    const QJsonObject first = sessionCall(api::nhouse_nhdongtaiposts, FormBody().add("nhid", 3007).add("pageindex", 1))
                                  .data.toArray().first().toObject();
    QCOMPARE(first.value("title").toString(), kAwkward);
    QCOMPARE(first.value("type").toInt(), 4);
}

void TestNewHouseSales::couponStripFollowsShowFlag()
{
    // A failure told by the page ends the test with its text instead of
    // waiting on the alert.
    ScriptedAlerts alerts;
    m_fixture->setUser(false, {60}, QStringLiteral("楼盘动态"));
    NewHouseProductSaleDynamicWidget page;
    page.show();
    auto *strip = named<ImageShowLabel>(&page, "label_coupons");
    QVERIFY(!strip->isVisible());
    QVERIFY(named<QToolButton>(&page, "toolButton_add")->isVisible());
    QVERIFY(!named<QToolButton>(&page, "toolButton_counps")->isVisible());
    // The picture's address is empty and the strip is shown all the same: the flag decides, not
    // the picture. The opposite case comes further down, with an address and the flag off.
    page.dealCouponsData(QJsonObject{{"yhqshow", true}, {"yhqphoto", ""}});
    QVERIFY(strip->isVisible());
    // An answer of the wrong shape is reported, but it does not hide the strip the last good
    // answer has shown.
    page.dealCouponsData(QJsonValue(QStringLiteral("oops")));
    QVERIFY(strip->isVisible());
    QVERIFY(alerts.waitForBox(0));   // the wrong shape, told
    page.dealCouponsData(QJsonObject{{"yhqshow", false}, {"yhqphoto", "http://x/y.png"}});
    QVERIFY(!strip->isVisible());
    // Against the demo, the project's own coupon.
    const int told = alerts.shown.size();
    page.setProductId(idOf(3001));
    QTRY_VERIFY2(strip->isVisible() || alerts.shown.size() > told,
                 qPrintable(ScriptedAlerts::textOf(alerts.shown.value(told))));
    QVERIFY2(alerts.shown.size() == told, qPrintable(ScriptedAlerts::textOf(alerts.shown.value(told))));
    m_fixture->setUser(false, {});
    NewHouseProductSaleDynamicWidget none;
    none.show();
    QVERIFY(!named<QToolButton>(&none, "toolButton_add")->isVisible());
}

// 优惠券设置 saves a new amount: the server draws it into the coupon's
// picture at the same address. The project's news page then shows the new
// picture, and so does a page made later (as after a restart), never the
// copy kept of the old amount.
void TestNewHouseSales::savedCouponShowsItsNewPicture()
{
    ScriptedAlerts alerts;
    // The settings are opened through a registered function. It may already be there from an
    // earlier test in this run, so it is registered only when missing.
    if (!siteLeadOpeners().couponSettings)
        registerMicroSiteApp();
    const QJsonObject coupon = sessionCall(api::nhouse_getyhqphoto, FormBody().add("nhid", 3006)).data.toObject();
    const QString picture = coupon.value("yhqphoto").toString();
    QVERIFY(!picture.isEmpty());
    // Saves at the server directly, past the pages. The address of the picture stays the same with
    // each amount, which is what makes a kept copy go stale.
    auto save = [&picture](int show, const QString &amount) {
        return sessionCall(api::nhouse_updateyhqphoto, FormBody().add("nhid", 3006).add("yhqshow", show)
                                                           .add("photo", picture).add("yhmoney", amount)).success;
    };
    QVERIFY(save(1, "15000"));
    // Saved here by the test itself, which says so as a page would.
    PictureCache::changedAtServer(picture);
    // Reads the file the label draws from, and only if the label's style sheet names that file. A
    // new file on disk that is not yet shown thus counts as nothing, and the callers go on
    // waiting.
    auto drawn = [](ImageShowLabel *label) {
        QFile file(label->getPath(label->geturl()));
        return file.open(QIODevice::ReadOnly) && label->styleSheet().contains(file.fileName()) ? file.readAll()
                                                                                                : QByteArray();
    };

    NewHouseProductSaleDynamicWidget page;
    page.show();
    page.setProductId(idOf(3006));
    auto *strip = named<ImageShowLabel>(&page, "label_coupons");
    QTRY_VERIFY(strip->isVisible() && drawn(strip).contains(">15000<"));

    named<QToolButton>(&page, "toolButton_counps")->click();
    NewHouseProductCouponSetWidget *editor = nullptr;
    QTRY_VERIFY((editor = page.findChild<NewHouseProductCouponSetWidget *>()) != nullptr);
    // The editor loads the coupon by itself. Typing a price earlier would let the late answer
    // write over it.
    QTRY_VERIFY(!editor->photo().isEmpty());
    QCOMPARE(editor->photo(), picture);
    auto *price = named<QLineEdit>(editor, "lineEdit_price");
    QTRY_COMPARE(price->text(), QStringLiteral("15000"));
    price->setText(QStringLiteral("16000"));
    named<QPushButton>(editor, "pushButton_submit")->click();
    // The address has not changed, so this passes only if the save made the page drop its kept
    // copy and fetch the picture again.
    QTRY_VERIFY2(drawn(strip).contains(">16000<"), drawn(strip).constData());
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(ScriptedAlerts::textOf(alerts.shown.value(0))));

    // A second page starts without any state of the first and has to get the new amount too,
    // through the cache they share.
    NewHouseProductSaleDynamicWidget later;
    later.show();
    later.setProductId(idOf(3006));
    auto *laterStrip = named<ImageShowLabel>(&later, "label_coupons");
    QTRY_VERIFY(laterStrip->isVisible() && drawn(laterStrip).contains(">16000<"));

    // The demo amount and flag go back to the server, and the cache is told again, as the picture
    // now differs from the copy kept for 16000.
    QVERIFY(save(coupon.value("yhqshow").toBool() ? 1 : 0, coupon.value("yhmoney").toString()));
    PictureCache::changedAtServer(picture);
}

void TestNewHouseSales::couponOfAProjectPastAnInt_data()
{
    QTest::addColumn<QJsonValue>("project");
    QTest::newRow("number") << QJsonValue(3000000000.0);
    QTest::newRow("text") << QJsonValue(QStringLiteral("3000000000"));
}

// A project past an int opens its own coupon settings, and they are saved on
// that project, never refused or set on another.
void TestNewHouseSales::couponOfAProjectPastAnInt()
{
    QFETCH(QJsonValue, project);
    ScriptedAlerts alerts;
    if (!siteLeadOpeners().couponSettings)
        registerMicroSiteApp();
    const QJsonObject coupon = sessionCall(api::nhouse_getyhqphoto, FormBody().add("nhid", 3006)).data.toObject();
    QVERIFY(!coupon.value("yhqphoto").toString().isEmpty());
    server().script(QStringLiteral("nhouse/getyhqphoto"), Reply::envelope(200, coupon));
    server().script(QStringLiteral("nhouse/updateyhqphoto"), Reply::envelope(200));
    NewHouseProductSaleDynamicWidget page;
    page.show();
    // The project is given once as a number and once as text, and in both cases the same digits
    // have to appear in the requests.
    page.setProductId(RecordId::of(project));
    named<QToolButton>(&page, "toolButton_counps")->click();
    NewHouseProductCouponSetWidget *editor = nullptr;
    QTRY_VERIFY((editor = page.findChild<NewHouseProductCouponSetWidget *>()) != nullptr);
    QTRY_VERIFY(askedWith(server(), QStringLiteral("nhouse/getyhqphoto"), "nhid", QStringLiteral("3000000000")));
    QTRY_VERIFY(!editor->photo().isEmpty());
    named<QRadioButton>(editor, "radioButton_close")->setChecked(true);
    named<QPushButton>(editor, "pushButton_submit")->click();
    // One save carries the full id, and the count below says that there is no other, so nothing
    // was saved on a shortened id either.
    QTRY_COMPARE(sentWith(server(), QStringLiteral("nhouse/updateyhqphoto"), QStringLiteral("nhid"),
                          QStringLiteral("3000000000")),
                 1);
    QCOMPARE(server().requestsTo(QStringLiteral("nhouse/updateyhqphoto")).size(), 1);
}

void TestNewHouseSales::doublePressSendsOnce_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("path");
    QTest::newRow("sales policy") << "policy" << "nhouse/updatezhengce";
    QTest::newRow("news item") << "news" << "nhouse/nhdongtaiadd";
    QTest::newRow("coupon") << "coupon" << "nhouse/updateyhqphoto";
    QTest::newRow("report state") << "report state" << "nhbaobei/changestate";
    QTest::newRow("sales introduction") << "intro" << "nhouse/updatemaidian";
    QTest::newRow("project delete") << "project delete" << "nhouse/delete";
}

// Two quick presses of a submit (a double click, or a key held down) send
// one request.
void TestNewHouseSales::doublePressSendsOnce()
{
    QFETCH(QString, form);
    QFETCH(QString, path);
    ScriptedAlerts alerts;
    // The success is scripted, so a press changes nothing on the server and the rows cannot affect
    // one another.
    server().script(path, Reply::envelope(200));
    QWidget host;
    host.resize(1000, 800);
    host.show();
    QPushButton *submit = nullptr;
    if (form == QLatin1String("policy")) {
        auto *editor = new NewHouseSalesPolicySetWidget(idOf(3001), {}, &host);
        named<QLineEdit>(editor, "lineEdit_telbefore")->setText("3");
        named<QLineEdit>(editor, "lineEdit_telafter")->setText("4");
        submit = named<QPushButton>(editor, "submitButton");
    } else if (form == QLatin1String("news")) {
        auto *editor = new NewHouseProductDynamicAddWidget(idOf(3001), &host);
        named<QLineEdit>(editor, "lineEdit_title")->setText(QStringLiteral("开盘"));
        named<QTextEdit>(editor, "textEdit_content")->setPlainText(QStringLiteral("本周六开盘"));
        submit = named<QPushButton>(editor, "submitButton");
    } else if (form == QLatin1String("coupon")) {
        auto *editor = new NewHouseProductCouponSetWidget(idOf(3001), &host);
        // The project's own picture, loaded, goes back unchanged.
        QTRY_VERIFY(!editor->photo().isEmpty());
        named<QRadioButton>(editor, "radioButton_close")->setChecked(true);
        submit = named<QPushButton>(editor, "pushButton_submit");
    } else if (form == QLatin1String("intro")) {
        auto *editor = new NewHouseProductAddSalePointWidget(idOf(3001), QStringLiteral("临近地铁"), &host);
        // Turns the form to its text page by hand before the text is entered, and the submit then
        // takes the text and not the photos.
        named<QStackedWidget>(editor, "stackedWidget")->setCurrentIndex(1);
        named<QTextEdit>(editor, "textEdit")->setPlainText(QStringLiteral("临近地铁 & 学校"));
        submit = named<QPushButton>(editor, "submitButton");
    } else if (form == QLatin1String("report state")) {
        auto *dialog = new BaoBeiStateModifyWidget(&host);
        dialog->setStateMessage(idOf(5), QStringLiteral("A"), QString());
        submit = named<QPushButton>(dialog, "pushButton_submit");
    }
    // Captures the button by reference and is replaced for the project list, whose request is sent
    // by a confirmation box and not by a button of the form.
    std::function<void()> send = [&submit] { submit->click(); };
    if (form == QLatin1String("project delete")) {
        auto *list = new NewHouseProductListWidget(&host);
        NewHouseList_Model::ListData project;
        project.id = idOf(3001);
        list->delteNewHouseProduct(project);
        // The first press may close and destroy the box. The guarded pointer is then null, and the
        // second press finds nothing to answer instead of reaching a deleted object.
        QPointer<AlertWidget> box = alerts.waitForBox(0);
        QVERIFY(box);
        // The confirmation's "删除" pressed twice.
        send = [box] {
            if (box)
                emit box->sureClick();
        };
    } else {
        QVERIFY(submit);
    }
    // The two presses follow each other without the event loop running between them, so the form
    // has to block the second one itself; no answer can have arrived to help it.
    send();
    send();
    QTRY_COMPARE(server().answerCount(path), 1);
    // A second request would come right behind the first answer.
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo(path).size(), 1);
}

// Creates the QApplication and runs the slots. The moc output is included after it because the
// class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestNewHouseSales)
#include "tst_newhousesales.moc"
