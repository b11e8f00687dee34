#include "../estate/EstateFixture.h"
#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/server/StandinServer.h"

#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The stand-in's daily reports: who sees, approves, deletes and likes them;
// the contracts and customers their choosers list.
class TestDayWorkServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void demoReportsOfBothKindsWithCommentsAndLikes();
    void reportIsSeenOnlyByItsPeople();
    void approverCommentApproves();
    void likeTogglesPerUser();
    void onlyAuthorOrManagerDeletes();
    void refusesBadReports_data();
    void refusesBadReports();
    void tooLongTextNamesItsField();
    void contractsOfTheChoosers();
    void customerKeySearch();
    void newReportAnswersNothingYet();

private:
    // The id goes into request fields such as shenpi, chaosong and userid, while the phone is what
    // signIn() takes.
    struct Person
    {
        int id = 0;
        QString phone;
    };
    // A report by the signed-in user; its id, or 0.
    int addReport(const QString &approvers, const QString &copies, const QString &today);
    // Created in initTestCase() and kept across the tests, so its data carries over from one test
    // to the next.
    std::unique_ptr<EstateFixture> m_fixture;
    // Filled once in initTestCase(). The usual parts are m_agent as author, m_manager as approver,
    // m_copy as copy recipient and m_outsider as someone with no link to the report;
    // onlyAuthorOrManagerDeletes() makes m_copy the approver instead.
    Person m_manager, m_agent, m_copy, m_outsider;
};

namespace {

// Builds the content list of a report with nothing filled in: 15 rows, each with count 0 and an
// empty list. It counts as a valid shape but not as something reported, so a report carrying it
// still needs text such as todcontent.
QJsonArray emptyContent()
{
    QJsonArray items;
    // Each pair is {type, itemtype}. The order is not sorted, and type 6 has only itemtype 0,
    // hence 7 * 2 + 1 = 15 rows. Position matters: index 11 is {7, 0}, the place where the demo
    // report test looks for viewings.
    const int order[15][2] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {8, 0}, {8, 1}, {4, 0}, {4, 1},
                              {5, 0}, {5, 1}, {6, 0}, {7, 0}, {7, 1}, {3, 0}, {3, 1}};
    for (const auto &o : order)
        items.append(QJsonObject{{"content", QJsonArray()}, {"count", 0}, {"itemtype", o[1]}, {"type", o[0]}});
    return items;
}

// Collects the report ids the signed-in user can list, with 0 for pending and 1 for approved. A
// failed call gives the single id -1, which matches no report that addReport() created, since
// those ids are above 0.
QList<int> listedIds(int approved)
{
    QList<int> ids;
    // Pages count from 1. The bound stops the loop after 19 pages, so at most 19 * 20 = 380 ids
    // are returned.
    for (int page = 1; page < 20; ++page) {
        const SessionOutcome outcome = sessionCall(api::app_nissinPosts, FormBody().add("type", approved).add("pageindex", page));
        if (!outcome.success)
            return {-1};
        const QJsonArray rows = outcome.data.toArray();
        for (const QJsonValue &row : rows)
            ids << row.toObject().value("id").toInt();
        // A page shorter than 20 is the last one. With 45 reports the pages hold 20, 20 and 5 and
        // the loop ends at the third; with 40, an empty third page ends it.
        if (rows.size() < 20)
            break;
    }
    return ids;
}

} // namespace

// Finds the people by asking the server, so no staff id is written into the tests.
void TestDayWorkServer::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    // Only the phone is known at first; the id stays 0 until the staff list yields a row with the
    // same phone, which the check on m_manager.id below relies on.
    m_manager = {0, m_fixture->demoPhone()};
    const SessionOutcome staff = sessionCall(api::workcenter_stafflist);
    QList<Person> agents;
    for (const QJsonValue &value : staff.data.toArray()) {
        const QJsonObject s = value.toObject();
        // The demo user is matched by phone before ismanager is looked at, so it can't end up
        // among the agents. Other managers are left out, because the tests need people without a
        // manager's rights.
        if (s.value("phone").toString() == m_manager.phone)
            m_manager.id = s.value("id").toInt();
        else if (s.value("ismanager").toInt() == 0)
            agents << Person{s.value("id").toInt(), s.value("phone").toString()};
    }
    QVERIFY(m_manager.id > 0);
    QVERIFY(agents.size() >= 3);
    m_agent = agents.at(0);
    m_copy = agents.at(1);
    m_outsider = agents.at(2);
}

void TestDayWorkServer::cleanupTestCase()
{
    m_fixture.reset();
}

// Adds a report of type 0 for whoever is signed in. It returns 0 on failure instead of using
// QVERIFY, which expands to a plain return and does not fit a function returning int; callers
// check the id.
int TestDayWorkServer::addReport(const QString &approvers, const QString &copies, const QString &today)
{
    const SessionOutcome added = sessionCall(
        api::app_nissinadd, FormBody()
                                .add("type", 0)
                                .add("shenpi", approvers)
                                .add("chaosong", copies)
                                .add("otherinfo", QString())
                                .add("todcontent", today)
                                .add("tomcontent", QString())
                                .add("content", QString::fromUtf8(QJsonDocument(emptyContent()).toJson(QJsonDocument::Compact))));
    return added.success ? added.data.toObject().value("id").toInt() : 0;
}

void TestDayWorkServer::demoReportsOfBothKindsWithCommentsAndLikes()
{
    QVERIFY(m_fixture->signIn(m_manager.phone));
    const SessionOutcome pending = sessionCall(api::app_nissinPosts, FormBody().add("type", 0).add("pageindex", 1));
    // In this request type means the approval state, 0 pending and 1 approved. In the rows that
    // come back, type is the kind of report.
    const SessionOutcome approved = sessionCall(api::app_nissinPosts, FormBody().add("type", 1).add("pageindex", 1));
    QVERIFY(pending.success && approved.success);
    QVERIFY(!pending.data.toArray().isEmpty());
    // The demo data must hold enough approved reports to fill a page, which is 20 rows, the size
    // listedIds() counts on.
    QCOMPARE(approved.data.toArray().size(), 20);
    QSet<int> types;
    bool commented = false, liked = false;
    QJsonArray rows = approved.data.toArray();
    for (const QJsonValue &value : pending.data.toArray())
        rows.append(value);
    for (const QJsonValue &value : qAsConst(rows)) {
        const QJsonObject row = value.toObject();
        types.insert(row.value("type").toInt());
        commented = commented || !row.value("comment").toArray().isEmpty();
        liked = liked || !row.value("zan").toArray().isEmpty();
        QVERIFY(!row.value("user").toObject().value("name").toString().isEmpty());
    }
    // Equality demands that both kinds occur and that no third kind does.
    QCOMPARE(types, (QSet<int>{0, 1}));
    QVERIFY(commented);
    QVERIFY(liked);
    // An agent's demo report names listings, customers and viewings.
    for (const QJsonValue &value : approved.data.toArray()) {
        if (value.toObject().value("type").toInt() != 0)
            continue;
        const SessionOutcome detail = sessionCall(api::app_nissinDetail, FormBody().add("id", value.toObject().value("id").toInt()));
        QVERIFY(detail.success);
        const QJsonArray content = detail.data.toObject().value("content").toArray();
        QCOMPARE(content.size(), 15);
        // Index 11 is the {7, 0} row in the order emptyContent() uses, so this pins the order of
        // the reply as well as its length.
        QCOMPARE(content.at(11).toObject().value("type").toInt(), 7);
        const QJsonArray viewings = content.at(11).toObject().value("content").toArray();
        QVERIFY(!viewings.isEmpty());
        // The id of a viewing is a JSON string, unlike the report ids, which are read as numbers.
        QVERIFY(viewings.at(0).toObject().value("id").isString());
        // One report of type 0 is enough; the rest of the page is not opened.
        break;
    }
}

void TestDayWorkServer::reportIsSeenOnlyByItsPeople()
{
    QVERIFY(m_fixture->signIn(m_agent.phone));
    const int id = addReport(QString::number(m_manager.id), QString::number(m_copy.id), QStringLiteral("今天"));
    QVERIFY(id > 0);
    // The expected viewstatus is 0 for the author, 2 for the approver and 1 for a copy recipient.
    // The outsider's 0 is a filler, as the loop moves on before using it.
    struct Case { Person who; bool sees; int viewStatus; };
    const QList<Case> cases{{m_agent, true, 0}, {m_manager, true, 2}, {m_copy, true, 1}, {m_outsider, false, 0}};
    for (const Case &c : cases) {
        QVERIFY(m_fixture->signIn(c.who.phone));
        QCOMPARE(listedIds(0).contains(id), c.sees);
        const SessionOutcome detail = sessionCall(api::app_nissinDetail, FormBody().add("id", id));
        // Leaving a report out of the list is not enough: asking for it directly by id must fail
        // too, for its detail and for its comments.
        QCOMPARE(detail.success, c.sees);
        const SessionOutcome comments = sessionCall(api::app_nissincommentposts, FormBody().add("id", id));
        QCOMPARE(comments.success, c.sees);
        if (!c.sees)
            continue;
        QCOMPARE(detail.data.toObject().value("own").toBool(), c.who.id == m_agent.id);
        const SessionOutcome page = sessionCall(api::app_nissinPosts, FormBody().add("type", 0).add("pageindex", 1));
        for (const QJsonValue &row : page.data.toArray()) {
            if (row.toObject().value("id").toInt() == id)
                QCOMPARE(row.toObject().value("viewstatus").toInt(), c.viewStatus);
        }
    }
    // Filters by the author's store and the author.
    QVERIFY(m_fixture->signIn(m_manager.phone));
    const SessionOutcome mine = sessionCall(api::app_nissinPosts,
                                            FormBody().add("type", 0).add("pageindex", 1).add("userid", m_agent.id));
    for (const QJsonValue &row : mine.data.toArray())
        QVERIFY(row.toObject().value("user").toObject().value("name").toString() != QString());
    QVERIFY(!mine.data.toArray().isEmpty());
    // The manager may see the report, so its absence here comes from the userid filter and not
    // from access rights.
    const SessionOutcome others = sessionCall(api::app_nissinPosts,
                                              FormBody().add("type", 0).add("pageindex", 1).add("userid", m_outsider.id));
    for (const QJsonValue &row : others.data.toArray())
        QVERIFY(row.toObject().value("id").toInt() != id);
}

void TestDayWorkServer::approverCommentApproves()
{
    QVERIFY(m_fixture->signIn(m_agent.phone));
    const int id = addReport(QString::number(m_manager.id), QString::number(m_copy.id), QStringLiteral("待审"));
    QVERIFY(id > 0);
    // A copy recipient's comment is only a comment.
    QVERIFY(m_fixture->signIn(m_copy.phone));
    // The text holds the characters that separate and encode form fields, so it comes back
    // unchanged below only if encoding and decoding agree.
    QVERIFY(sessionCall(api::app_nissincomment, FormBody().add("id", id).add("content", QStringLiteral("a & b = c + 100%"))).success);
    QVERIFY(listedIds(0).contains(id));
    QVERIFY(m_fixture->signIn(m_manager.phone));
    QVERIFY(sessionCall(api::app_nissincomment, FormBody().add("id", id).add("content", QStringLiteral("同意"))).success);
    // The approver's comment moves the report from the pending list to the approved one; both
    // lists are checked so that it is neither duplicated nor lost.
    QVERIFY(!listedIds(0).contains(id));
    QVERIFY(listedIds(1).contains(id));
    const SessionOutcome comments = sessionCall(api::app_nissincommentposts, FormBody().add("id", id));
    QStringList texts;
    for (const QJsonValue &c : comments.data.toArray())
        texts << c.toObject().value("content").toString();
    QVERIFY(texts.contains(QStringLiteral("a & b = c + 100%")));
    QVERIFY(!sessionCall(api::app_nissincomment, FormBody().add("id", id).add("content", QString())).success);
}

void TestDayWorkServer::likeTogglesPerUser()
{
    QVERIFY(m_fixture->signIn(m_agent.phone));
    const int id = addReport(QString::number(m_manager.id), QString::number(m_copy.id), QStringLiteral("点赞"));
    // A report without likes may be answered with nothing, which toArray() turns into an empty
    // array, so the count is 0.
    auto likers = [id] { return sessionCall(api::app_zanPosts, FormBody().add("id", id)).data.toArray().size(); };
    auto likedByMe = [id] { return sessionCall(api::app_nissinDetail, FormBody().add("id", id)).data.toObject().value("zan").toBool(); };
    QCOMPARE(likers(), 0);
    QVERIFY(sessionCall(api::app_zan, FormBody().add("id", id)).success);
    QCOMPARE(likers(), 1);
    QVERIFY(likedByMe());
    QVERIFY(m_fixture->signIn(m_copy.phone));
    QVERIFY(!likedByMe());
    QVERIFY(sessionCall(api::app_zan, FormBody().add("id", id)).success);
    QCOMPARE(likers(), 2);
    // The second like by the same user takes the first one back. The count runs 0, 1 after the
    // agent, 2 after the copy recipient, then 1 again with the agent's like still standing.
    QVERIFY(sessionCall(api::app_zan, FormBody().add("id", id)).success);
    QCOMPARE(likers(), 1);
    QVERIFY(m_fixture->signIn(m_outsider.phone));
    QVERIFY(!sessionCall(api::app_zan, FormBody().add("id", id)).success);
    QVERIFY(m_fixture->signIn(m_agent.phone));
    // The refused call of the outsider must leave the count as it was.
    QCOMPARE(likers(), 1);
}

void TestDayWorkServer::onlyAuthorOrManagerDeletes()
{
    QVERIFY(m_fixture->signIn(m_agent.phone));
    // The manager is neither approver nor copy recipient of these two reports, so the later
    // deletion of the second one rests on being a manager alone.
    const int first = addReport(QString::number(m_copy.id), QString(), QStringLiteral("一"));
    const int second = addReport(QString::number(m_copy.id), QString(), QStringLiteral("二"));
    QVERIFY(first > 0 && second > 0);
    // The approver sees it but may not delete it.
    QVERIFY(m_fixture->signIn(m_copy.phone));
    QVERIFY(!sessionCall(api::app_nissindel, FormBody().add("id", first)).success);
    QVERIFY(m_fixture->signIn(m_agent.phone));
    QVERIFY(sessionCall(api::app_nissindel, FormBody().add("id", first)).success);
    QVERIFY(!sessionCall(api::app_nissinDetail, FormBody().add("id", first)).success);
    QVERIFY(m_fixture->signIn(m_manager.phone));
    QVERIFY(sessionCall(api::app_nissindel, FormBody().add("id", second)).success);
    QVERIFY(!listedIds(0).contains(second));
}

void TestDayWorkServer::refusesBadReports_data()
{
    QTest::addColumn<QByteArray>("body");
    const QByteArray content = QJsonDocument(emptyContent()).toJson(QJsonDocument::Compact);
    // Each row breaks one rule and keeps the rest valid, so a refusal can be traced to that rule.
    QTest::newRow("no approver") << FormBody().add("type", 1).add("shenpi", "").add("feedback", "x").toUtf8();
    QTest::newRow("approver of no company") << FormBody().add("type", 1).add("shenpi", "999999").add("feedback", "x").toUtf8();
    // The value begins with a digit, so a parse that stops at the first bad character would read
    // it as 1. The whole text has to be a number.
    QTest::newRow("approver not a number") << FormBody().add("type", 1).add("shenpi", "1 or 1=1").add("feedback", "x").toUtf8();
    // APPROVER is a placeholder that refusesBadReports() replaces with the manager's id. The
    // content has the right shape but every row is empty, and no text is given.
    QTest::newRow("nothing reported") << FormBody().add("type", 0).add("shenpi", "APPROVER").add("content", QString::fromUtf8(content)).toUtf8();
    // Here todcontent is filled, so the report is not empty; it must be refused because content is
    // a JSON object and not an array.
    QTest::newRow("content no array") << FormBody().add("type", 0).add("shenpi", "APPROVER").add("todcontent", "x").add("content", "{}").toUtf8();
    QTest::newRow("unknown kind") << FormBody().add("type", 2).add("shenpi", "APPROVER").add("feedback", "x").toUtf8();
}

void TestDayWorkServer::refusesBadReports()
{
    QFETCH(QByteArray, body);
    QVERIFY(m_fixture->signIn(m_agent.phone));
    body.replace("APPROVER", QByteArray::number(m_manager.id));
    const int before = listedIds(0).size();
    QVERIFY(!sessionCall(api::app_nissinadd, body).success);
    // A refusal must also store nothing, so the author's pending list keeps its size.
    QCOMPARE(listedIds(0).size(), before);
}

void TestDayWorkServer::tooLongTextNamesItsField()
{
    // "内容不能超过5000字" named no field: the refusal says which one.
    QVERIFY(m_fixture->signIn(m_agent.phone));
    const QByteArray body = FormBody()
                                .add("type", 1)
                                .add("shenpi", m_manager.id)
                                .add("swcontent", "上午")
                                .add("xwcontent", QString(5001, QChar(0x5B57)))
                                .toUtf8();
    const SessionOutcome outcome = sessionCall(api::app_nissinadd, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, QStringLiteral("下午工作不能超过5000个字"));
}

void TestDayWorkServer::contractsOfTheChoosers()
{
    QVERIFY(m_fixture->signIn(m_manager.phone));
    const SessionOutcome sale = sessionCall(api::app_scontractposts);
    const SessionOutcome rent = sessionCall(api::app_scontractrentposts);
    QVERIFY(sale.success && rent.success);
    const QJsonArray rows = sale.data.toObject().value("data").toArray();
    QVERIFY(!rows.isEmpty());
    QVERIFY(!rent.data.toObject().value("data").toArray().isEmpty());
    const QJsonObject first = rows.at(0).toObject();
    QVERIFY(!first.value("houseaddress").toString().isEmpty());
    QVERIFY(!first.value("qianyuren").toString().isEmpty());
    // The first two characters of an address that exists serve as the search text, so each row
    // found must contain them.
    const QString estate = first.value("houseaddress").toString().left(2);
    const SessionOutcome found = sessionCall(api::app_scontractposts, FormBody().add("xiaoqu", estate));
    for (const QJsonValue &row : found.data.toObject().value("data").toArray())
        QVERIFY(row.toObject().value("houseaddress").toString().contains(estate));
    // A percent sign is searched for as a plain character. Taken as a wildcard it would match
    // every contract, and the list would not be empty.
    QVERIFY(sessionCall(api::app_scontractposts, FormBody().add("xiaoqu", "%")).data.toObject().value("data").toArray().isEmpty());
    // Steps of a sale contract come in every state across the demo.
    QSet<int> states;
    for (const QJsonValue &row : rows) {
        const SessionOutcome steps = sessionCall(api::app_scontractstepposts,
                                                 FormBody().add("contractid", row.toObject().value("id").toInt()));
        for (const QJsonValue &step : steps.data.toArray())
            states.insert(step.toObject().value("state").toInt());
    }
    // The states are gathered over all the listed contracts, since a single one need not show all
    // four. A state outside 0 to 3 fails the comparison too.
    QCOMPARE(states, (QSet<int>{0, 1, 2, 3}));
}

void TestDayWorkServer::customerKeySearch()
{
    QVERIFY(m_fixture->signIn(m_manager.phone));
    const SessionOutcome all = sessionCall(api::app_clientposts, FormBody().add("type", 3).add("gongsitype", 1));
    const QJsonArray rows = all.data.toObject().value("data").toArray();
    QVERIFY(!rows.isEmpty());
    // Searching for a name taken from the list guarantees at least one match, so an empty result
    // is a failure.
    const QString name = rows.at(0).toObject().value("name").toString();
    const SessionOutcome found = sessionCall(api::app_clientposts, FormBody().add("type", 3).add("gongsitype", 1).add("key", name));
    QVERIFY(!found.data.toObject().value("data").toArray().isEmpty());
    for (const QJsonValue &row : found.data.toObject().value("data").toArray())
        QVERIFY(row.toObject().value("name").toString().contains(name));
}

// A report nobody has commented on or liked yet is answered with nothing,
// as the server answers: its detail page shows none.
void TestDayWorkServer::newReportAnswersNothingYet()
{
    QVERIFY(m_fixture->signIn(m_agent.phone));
    const int id = addReport(QString::number(m_manager.id), QString::number(m_copy.id), QStringLiteral("无人评论"));
    QVERIFY(id > 0);
    const SessionOutcome comments = sessionCall(api::app_nissincommentposts, FormBody().add("id", id));
    QVERIFY(comments.success);
    // The call succeeds and yet carries no list. Success and an empty answer are checked apart, so
    // a refused call can't pass for a report without comments.
    QVERIFY(replyshape::isNothing(comments.data));
    const SessionOutcome likers = sessionCall(api::app_zanPosts, FormBody().add("id", id));
    QVERIFY(likers.success);
    QVERIFY(replyshape::isNothing(likers.data));
    // Once there is one, it is a list.
    QVERIFY(sessionCall(api::app_nissincomment, FormBody().add("id", id).add("content", QStringLiteral("第一条"))).success);
    QCOMPARE(sessionCall(api::app_nissincommentposts, FormBody().add("id", id)).data.toArray().size(), 1);
}

// The moc output is included after the class because Q_OBJECT is used in a .cpp file and moc's
// code needs the full class definition.
QTEST_MAIN(TestDayWorkServer)
#include "tst_dayworkserver.moc"
