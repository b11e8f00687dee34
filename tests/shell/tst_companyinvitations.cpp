#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ReplyShape.h"
#include "widgets/kit/CompanyInvitations.h"
#include "standin/server/StandinServer.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using standin::Reply;

namespace {

const QString joinPath = QStringLiteral("workcenter/joincompany");
const QString refusePath = QStringLiteral("workcenter/refusecompany");

// An invalid `companyId` leaves the key out altogether, which is how the "missing" rows differ
// from a row holding 0. The fixed time is in milliseconds, so it matches `localTime(1500000000)`
// in seconds.
QVariantMap invitation(const QVariant &companyId)
{
    QVariantMap map{{"iname", "张三"}, {"time", "/Date(1500000000000)/"}, {"store", "一店"}};
    if (companyId.isValid())
        map.insert(QStringLiteral("companyid"), companyId);
    return map;
}

// Formats in the machine's own time zone, so the expected text holds wherever the test runs.
QString localTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

class TestCompanyInvitations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replyShapes_data();
    void replyShapes();
    void messageFillsEachPlaceOnce();
    void answerBody_data();
    void answerBody();
    void invitationOfNoCompanyNotOffered_data();
    void invitationOfNoCompanyNotOffered();
    void refusingPostsRefusal();
    void joiningDimsAndSignsOut();
    void failedJoinKeepsUserIn();
    void closingAnswersNothing();

private:
    // Opens the offer and returns its alert.
    AlertWidget *offer(ScriptedAlerts &alerts, const QVariantMap &invitation);

    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    std::unique_ptr<QWidget> m_window;
    // Counts runs of the callback given to `offerInvitation`, so a case can tell "never joined"
    // from "joined exactly once".
    int m_joined = 0;
};

void TestCompanyInvitations::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestCompanyInvitations::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    // Both answers succeed by default; a case that needs a delay or a failure scripts the path
    // again before it opens the offer.
    m_server.script(joinPath, Reply::envelope(200));
    m_server.script(refusePath, Reply::envelope(200));
    m_window = std::make_unique<QWidget>();
    m_window->resize(600, 400);
    m_window->show();
    m_joined = 0;
    loggedIn = true;
}

void TestCompanyInvitations::cleanup()
{
    // The window goes first, so widgets it still owns are destroyed while the request UI and the
    // temporary root exist.
    m_window.reset();
    m_requestUi.reset();
    m_root.reset();
}

// Waits for box 0, the first one recorded by `alerts`, so each case needs its own fresh
// `ScriptedAlerts`. Callers check the result before using it.
AlertWidget *TestCompanyInvitations::offer(ScriptedAlerts &alerts, const QVariantMap &invitation)
{
    offerInvitation(m_window.get(), invitation, [this] { ++m_joined; });
    return alerts.waitForBox(0);
}

void TestCompanyInvitations::replyShapes_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QStringList>("inviters");
    const QJsonObject a{{"iname", "甲"}}, b{{"iname", "乙"}}, c{{"iname", "丙"}};
    QTest::newRow("empty array") << QJsonValue(QJsonArray()) << QStringList();
    QTest::newRow("object") << QJsonValue(a) << QStringList();
    QTest::newRow("null") << QJsonValue() << QStringList();
    QTest::newRow("empty text of a missing data") << QJsonValue(QString()) << QStringList();
    QTest::newRow("three in order") << QJsonValue(QJsonArray{a, b, c}) << QStringList{"甲", "乙", "丙"};
    // Entries that are not objects are dropped one by one without losing the rest: of 1, "x", 乙
    // and an empty array, only 乙 remains.
    QTest::newRow("non-objects skipped") << QJsonValue(QJsonArray{1, "x", b, QJsonArray()}) << QStringList{"乙"};
    QTest::newRow("only non-objects") << QJsonValue(QJsonArray{1, "x"}) << QStringList();
}

void TestCompanyInvitations::replyShapes()
{
    QFETCH(QJsonValue, value);
    QFETCH(QStringList, inviters);
    QStringList names;
    for (const QVariantMap &map : invitationsFromReply(value))
        names << map.value(QStringLiteral("iname")).toString();
    QCOMPARE(names, inviters);
}

void TestCompanyInvitations::messageFillsEachPlaceOnce()
{
    QVariantMap map = invitation(7);
    // The name itself holds a place marker. Filling the message with chained `arg()` calls would
    // put the store into the name's %2; the expected text keeps it, because its single `arg()`
    // replaces only the lowest marker, %1.
    map.insert(QStringLiteral("iname"), QStringLiteral("王%2"));
    QCOMPARE(invitationMessage(map),
             QStringLiteral("王%2于%1邀请您加入他的门店(一店)，是否同意加入？(同意后会自动退出帐号，需重新登录！)")
                 .arg(localTime(1500000000)));
    // A time without digits falls back to the epoch, second 0, rather than leaving the place
    // empty.
    map.insert(QStringLiteral("time"), QStringLiteral("/Date(soon)/"));
    QVERIFY(invitationMessage(map).contains(localTime(0)));
}

void TestCompanyInvitations::answerBody_data()
{
    QTest::addColumn<QVariant>("companyId");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("number") << QVariant(12) << QByteArray("companyid=12");
    QTest::newRow("numeric text") << QVariant("15") << QByteArray("companyid=15");
    // 3000000000 exceeds the 32-bit limit of 2147483647 and must be written out in plain digits,
    // with neither wrapping nor an exponent.
    QTest::newRow("past an int") << QVariant(3000000000.0) << QByteArray("companyid=3000000000");
    QTest::newRow("past an int, as text") << QVariant("3000000001") << QByteArray("companyid=3000000001");
    QTest::newRow("missing") << QVariant() << QByteArray("companyid=0");
    // Text that is not wholly a number becomes 0, so its "&x=1" can't add a second field to the
    // form body.
    QTest::newRow("not a number") << QVariant("12&x=1") << QByteArray("companyid=0");
}

void TestCompanyInvitations::answerBody()
{
    QFETCH(QVariant, companyId);
    QFETCH(QByteArray, body);
    QCOMPARE(invitationAnswerBody(invitation(companyId)), body);
}

// An invitation that names no company is never answered: 同意 would join
// another company (12.5 as 13) or none. The user is told it came garbled.
void TestCompanyInvitations::invitationOfNoCompanyNotOffered_data()
{
    QTest::addColumn<QVariant>("companyId");
    QTest::newRow("fraction") << QVariant(12.5);
    QTest::newRow("past a JSON number") << QVariant(1e20);
    QTest::newRow("negative") << QVariant(-5);
    QTest::newRow("0") << QVariant(0);
    QTest::newRow("missing") << QVariant();
    QTest::newRow("no number") << QVariant("12号");
}

void TestCompanyInvitations::invitationOfNoCompanyNotOffered()
{
    QFETCH(QVariant, companyId);
    const QVariantMap odd = invitation(companyId);
    QVERIFY(!invitationCompany(odd).isValid());
    // One bad entry is enough to turn down the whole list, even beside a well-formed invitation
    // from company 7.
    QVERIFY(!isInvitationList(QJsonArray{QJsonObject::fromVariantMap(invitation(7)), QJsonObject::fromVariantMap(odd)}));
    ScriptedAlerts alerts;
    AlertWidget *box = offer(alerts, odd);
    QVERIFY(box);
    QCOMPARE(ScriptedAlerts::textOf(box), replyshape::wrongShapeText());
    // Letting traffic settle first gives a stray request or second alert time to appear; without
    // it the counts below could pass too early.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(m_server.requestCount(), 0);
    QCOMPARE(m_joined, 0);
}

void TestCompanyInvitations::refusingPostsRefusal()
{
    ScriptedAlerts alerts;
    QVariantMap map = invitation(31);
    map.insert(QStringLiteral("store"), QStringLiteral("<b>二店</b>"));
    AlertWidget *box = offer(alerts, map);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("提示"));
    QCOMPARE(box->findChild<QPushButton *>(QStringLiteral("sureBtn"))->text(), QStringLiteral("同意"));
    QCOMPARE(box->findChild<QPushButton *>(QStringLiteral("cancleBtn"))->text(), QStringLiteral("拒绝"));
    const QString shown = box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    // The store name comes from the invitation, so its markup must reach the label escaped and be
    // displayed as typed.
    QVERIFY(shown.contains(QStringLiteral("&lt;b&gt;二店&lt;/b&gt;")));

    box->findChild<QPushButton *>(QStringLiteral("cancleBtn"))->click();
    // The request is sent asynchronously, so this waits for it to be logged; calling `first()` on
    // an empty list would be invalid.
    QTRY_COMPARE(m_server.requestsTo(refusePath).size(), 1);
    QCOMPARE(m_server.requestsTo(refusePath).first().body, QByteArray("companyid=31"));
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo(joinPath).size(), 0);
    QCOMPARE(m_joined, 0);
    QVERIFY(!m_window->findChild<QProgressIndicator *>());
}

void TestCompanyInvitations::joiningDimsAndSignsOut()
{
    ScriptedAlerts alerts;
    // The 200 ms delay keeps the join pending, so the progress indicator can be seen right after
    // the click. That check doesn't wait, so the indicator must be created within the click
    // itself.
    m_server.script(joinPath, Reply::envelope(200).withDelay(200));
    AlertWidget *box = offer(alerts, invitation(QVariant("3000000001")));
    QVERIFY(box);
    box->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    QVERIFY(m_window->findChild<QProgressIndicator *>());
    QTRY_COMPARE(m_joined, 1);
    QCOMPARE(m_server.requestsTo(joinPath).first().body, QByteArray("companyid=3000000001"));
    QTRY_VERIFY(!m_window->findChild<QProgressIndicator *>());
    QCOMPARE(m_server.requestsTo(refusePath).size(), 0);
}

void TestCompanyInvitations::failedJoinKeepsUserIn()
{
    ScriptedAlerts alerts;
    m_server.script(joinPath, Reply::envelope(405, QJsonValue(), QStringLiteral("邀请已失效")));
    AlertWidget *box = offer(alerts, invitation(9));
    QVERIFY(box);
    box->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    QTRY_VERIFY(!m_window->findChild<QProgressIndicator *>());
    // Compared without waiting, so the warning has to be recorded by the time the indicator is
    // gone. It carries the server's own message, and the join callback stays uncalled.
    QCOMPARE(m_requestUi->events, QStringList{QStringLiteral("warning:邀请已失效")});
    QCOMPARE(m_joined, 0);
}

void TestCompanyInvitations::closingAnswersNothing()
{
    ScriptedAlerts alerts;
    AlertWidget *box = offer(alerts, invitation(9));
    QVERIFY(box);
    // Closing is not a refusal: neither path may receive a request, so the total count is checked
    // rather than one path's.
    box->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestCount(), 0);
    QCOMPARE(m_joined, 0);
}

QTEST_MAIN(TestCompanyInvitations)
#include "tst_companyinvitations.moc"
