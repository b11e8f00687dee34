#include "core/StaffRights.h"
#include "standin/base/DemoSettings.h"

#include <QJsonDocument>
#include <QtTest>

using standin::demosettings::Job;
using staffrights::JobReach;

// Who may give which member which job, as the staff page offers it and the
// server takes it: never his own record, never a member whose job is wider
// than his, never a job wider than his own. The demo company's jobs, as the
// job rights hold them, weighed as the server weighs them and as the client
// reads them from the job list.
class TestStaffRights : public QObject
{
    Q_OBJECT

private slots:
    void jobChanges_data();
    void jobChanges();
    void unreadableRightsAreNoJob_data();
    void unreadableRightsAreNoJob();
};

namespace {

constexpr int kStore = 101;
constexpr int kOtherStore = 102;

// What a job holds, as the server weighs it, or as the client reads the job
// list's "rights" the server wrote from it.
JobReach reachOf(const QString &job, bool overTheWire)
{
    if (job == QStringLiteral("总经理"))
        return JobReach::everything();
    if (job == QStringLiteral("unknown"))
        return JobReach();
    JobReach reach = JobReach::holding();
    // A job of the company's own: the stores alone (no range), or new
    // listings alone.
    if (job == QStringLiteral("门店管理")) {
        reach.hold(35, -1);
    } else if (job == QStringLiteral("录入员")) {
        reach.hold(7, -1);
    } else {
        Job demoJob{};
        for (const auto &entry : standin::demosettings::jobs())
            if (QString::fromUtf8(entry.name) == job)
                demoJob = entry.id;
        if (!demoJob)
            return JobReach();
        using standin::demosettings::RangeKind;
        for (const auto &item : standin::demosettings::rightItems()) {
            const auto grant = standin::demosettings::jobGrant(demoJob, item);
            if (grant.selected)
                reach.hold(item.id, item.ranges == RangeKind::None ? -1 : grant.range);
        }
    }
    if (!overTheWire)
        return reach;
    const QByteArray text = QJsonDocument(reach.toJson()).toJson(QJsonDocument::Compact);
    return JobReach::fromJson(QString::fromUtf8(text));
}

int staffRange(const QString &job)
{
    // 管理员工账号 (item 1): the store for the managers of a store or an
    // area, nobody else holds it.
    return job == QStringLiteral("店长") || job == QStringLiteral("区域经理") ? 1 : -1;
}

} // namespace

void TestStaffRights::jobChanges_data()
{
    QTest::addColumn<QString>("user");      // his job
    QTest::addColumn<QString>("member");    // the member's job; "self": his own record
    QTest::addColumn<bool>("otherStore");   // the member works in another store
    QTest::addColumn<QString>("newJob");
    QTest::addColumn<QString>("refusal");   // empty: taken

    const QString own = staffrights::ownJobRefusal();
    const QString widerMember = staffrights::widerMemberRefusal();
    const QString widerJob = staffrights::widerJobRefusal();
    const QString noRight = staffrights::noRightRefusal();

    QTest::newRow("store manager, her own job") << "店长" << "self" << false << "置业顾问" << own;
    QTest::newRow("store manager, her own job to the area's") << "店长" << "self" << false << "区域经理" << own;
    QTest::newRow("store manager, the area manager") << "店长" << "区域经理" << false << "置业顾问" << widerMember;
    QTest::newRow("store manager, the office's company-wide clerk") << "店长" << "行政文员" << false << "置业顾问"
                                                                     << widerMember;
    QTest::newRow("store manager gives the area's job") << "店长" << "置业顾问" << false << "区域经理" << widerJob;
    QTest::newRow("store manager gives company-wide contracts") << "店长" << "置业顾问" << false << "行政文员"
                                                               << widerJob;
    QTest::newRow("store manager gives the listing clerk's") << "店长" << "置业顾问" << false << "房源专员" << "";
    QTest::newRow("store manager gives her own job") << "店长" << "房源专员" << false << "店长" << "";
    QTest::newRow("store manager, another store's agent") << "店长" << "置业顾问" << true << "房源专员" << noRight;
    QTest::newRow("store manager gives the stores' right") << "店长" << "置业顾问" << false << "门店管理" << widerJob;
    QTest::newRow("store manager gives new listings alone") << "店长" << "置业顾问" << false << "录入员" << "";
    QTest::newRow("store manager, a job never read") << "店长" << "unknown" << false << "置业顾问" << widerMember;
    QTest::newRow("store manager gives a job never read") << "店长" << "置业顾问" << false << "unknown" << widerJob;
    QTest::newRow("area manager, the store manager") << "区域经理" << "店长" << false << "置业顾问" << "";
    QTest::newRow("area manager gives the store manager's") << "区域经理" << "置业顾问" << false << "店长" << "";
    QTest::newRow("area manager gives company-wide contracts") << "区域经理" << "置业顾问" << false << "行政文员"
                                                              << widerJob;
    QTest::newRow("agent, a colleague") << "置业顾问" << "置业顾问" << false << "房源专员" << noRight;
    QTest::newRow("manager, the area manager") << "总经理" << "区域经理" << false << "行政文员" << "";
    QTest::newRow("manager, a job never read") << "总经理" << "unknown" << true << "置业顾问" << "";
    QTest::newRow("manager gives his own job") << "总经理" << "置业顾问" << false << "总经理"
                                               << staffrights::assignRefusal();
}

void TestStaffRights::jobChanges()
{
    QFETCH(QString, user);
    QFETCH(QString, member);
    QFETCH(bool, otherStore);
    QFETCH(QString, newJob);
    QFETCH(QString, refusal);
    for (const bool overTheWire : {false, true}) {
        staffrights::Actor actor;
        actor.manager = user == QStringLiteral("总经理");
        actor.storeId = RecordId::stored(kStore);
        actor.holds = staffRange(user) >= 0;
        actor.range = staffRange(user);
        actor.memberId = RecordId::stored(1004);
        actor.phone = QStringLiteral("13537443325");
        actor.job = reachOf(user, false);   // his own rights, read as they are

        staffrights::Member target;
        target.storeId = RecordId::stored(otherStore ? kOtherStore : kStore);
        target.joined = true;
        const bool self = member == QStringLiteral("self");
        target.id = RecordId::stored(self ? 1004 : 1010);
        target.phone = self ? actor.phone : QStringLiteral("18712528851");
        target.job = self ? reachOf(user, overTheWire) : reachOf(member, overTheWire);

        QString why = staffrights::jobChangeRefusal(actor, target);
        const bool administratorJob = newJob == QStringLiteral("总经理");
        if (why.isEmpty() && !staffrights::mayGiveJob(actor, administratorJob, reachOf(newJob, overTheWire)))
            why = administratorJob ? staffrights::assignRefusal() : staffrights::widerJobRefusal();
        QVERIFY2(why == refusal, qPrintable(QStringLiteral("%1 (%2)").arg(why, overTheWire ? "read from the job list"
                                                                                           : "as the server weighs")));
    }
}

void TestStaffRights::unreadableRightsAreNoJob_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("known");
    QTest::newRow("none held") << "[]" << true;
    QTest::newRow("as its JSON text") << "[{\"item\":7},{\"item\":36,\"range\":1}]" << true;
    QTest::newRow("an object") << "{\"item\":7}" << false;
    QTest::newRow("no item") << "[{\"range\":1}]" << false;
    QTest::newRow("item 0") << "[{\"item\":0}]" << false;
    QTest::newRow("item as a fraction") << "[{\"item\":7.5}]" << false;
    QTest::newRow("a range of no number") << "[{\"item\":36,\"range\":\"全公司\"}]" << false;
    QTest::newRow("a negative range") << "[{\"item\":36,\"range\":-1}]" << false;
    QTest::newRow("a text") << "店长" << false;
    QStringList many;
    for (int i = 0; i <= staffrights::kMostRightItems; ++i)
        many << QStringLiteral("{\"item\":7}");
    QTest::newRow("more items than any job holds") << "[" + many.join(',') + "]" << false;
}

// A job list whose rights cannot be read tells of no job: the job is given
// by the manager alone, never read as one that holds nothing.
void TestStaffRights::unreadableRightsAreNoJob()
{
    QFETCH(QString, rights);
    QFETCH(bool, known);
    const JobReach read = JobReach::fromJson(rights);
    QCOMPARE(read.isKnown(), known);
    QCOMPARE(read.isWithin(reachOf(QStringLiteral("店长"), false)), known);
}

QTEST_GUILESS_MAIN(TestStaffRights)
#include "tst_staffrights.moc"
