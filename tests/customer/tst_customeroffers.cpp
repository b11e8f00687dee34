#include "../estate/EstateFixture.h"
#include "DemoStandin.h"

#include "customer/CustomerBookDetail_Model.h"
#include "customer/CustomerDetailRights.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/BaseSqlObject.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// A customer's 操作 menu against the demo stand-in, for each member as he
// meets it: an action is offered exactly where the server takes it from him.
class TestCustomerOffers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void menuOffersWhatTheServerTakes_data();
    void menuOffersWhatTheServerTakes();

private:
    std::unique_ptr<EstateFixture> fixture;
};

void TestCustomerOffers::initTestCase()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestCustomerOffers::cleanupTestCase()
{
    fixture.reset();
}

void TestCustomerOffers::menuOffersWhatTheServerTakes_data()
{
    QTest::addColumn<QString>("job");
    QTest::newRow("总经理") << QString();
    for (const char *job : {"区域经理", "店长", "置业顾问"})
        QTest::newRow(job) << QString::fromUtf8(job);
}

// Every customer of the first pages of the lists and pools. 分配他人 is asked
// of the server without a colleague, which it refuses after the rights; an
// action not offered is sent and must be refused for the rights; each action
// offered is sent once, on a customer not changed before.
void TestCustomerOffers::menuOffersWhatTheServerTakes()
{
    QFETCH(QString, job);
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    QVERIFY(fixture->signInAsMember(job));
    {
        BaseSqlObject download;
        QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
        download.updataSqlData({4, 5, 11});
        QVERIFY(done.wait(kTestWaitMs));
    }
    const CustomerViewer viewer = CustomerViewer::current();
    struct Action { QString entry; QString path; QString rightsRefusal; };
    const QList<Action> actions{
        {QStringLiteral("转为公客"), QString(api::app_clientgongke), QStringLiteral("您没有将该客户转为公客的权限！")},
        {QStringLiteral("已成交"), QString(api::app_clientqianyue), QStringLiteral("您没有将该客户改为成交的权限！")},
        {QStringLiteral("删除"), QString(api::app_clientdelete), QStringLiteral("您没有删除该客户的权限！")},
    };
    QSet<RecordId> seen;
    QSet<RecordId> changed;
    QSet<QString> sentOffered;
    int offeredCount = 0;
    int refusedCount = 0;
    for (const QString &type : {QStringLiteral("3"), QStringLiteral("4")}) {
        for (const QString &kind : {QString(), QStringLiteral("2"), QStringLiteral("3")}) {
            FormBody ask;
            ask.add("type", type).add("pageindex", 1).add("pagesize", 30);
            if (!kind.isEmpty())
                ask.add("gongsitype", kind);
            const SessionOutcome listed = sessionCall(api::app_clientposts, ask.toUtf8());
            QVERIFY2(listed.success, qPrintable(listed.message));
            for (const QJsonValue &row : listed.data.toObject().value("data").toArray()) {
                const RecordId id = RecordId::of(row.toObject().value("id"));
                if (seen.contains(id) || changed.contains(id))
                    continue;
                seen.insert(id);
                const SessionOutcome opened = sessionCall(api::app_clientdetails, FormBody().add("id", id).toUtf8());
                if (!opened.success)
                    continue;   // a customer the user may not open offers nothing
                CustomerBookDetail_Model model(opened.data);
                const CustomerBookDetail_Model::DetailData record = model.detailData;
                const QStringList menu = customerrights::menuItems(viewer, record);
                const QString who = QStringLiteral("customer %1 (%2)").arg(id.toString()).arg(menu.join(QLatin1Char(',')));

                const SessionOutcome assign = sessionCall(api::app_clientfenpei,
                                                          FormBody().add("id", id).add("staffid", 0).toUtf8());
                const bool assignTaken = assign.message == QStringLiteral("请选择有效的员工");
                QVERIFY2(menu.contains(QStringLiteral("分配他人")) == assignTaken, qPrintable(who + assign.message));
                (assignTaken ? offeredCount : refusedCount) += 1;

                for (const Action &action : actions) {
                    // Turning public and marking dealt are a held customer's.
                    if (record.ntype != 0 && action.entry != QStringLiteral("删除"))
                        continue;
                    const bool offered = menu.contains(action.entry);
                    if (offered && (sentOffered.contains(action.entry) || changed.contains(id)))
                        continue;
                    const SessionOutcome sent = sessionCall(action.path, FormBody().add("id", id).toUtf8());
                    if (offered) {
                        QVERIFY2(sent.message != action.rightsRefusal, qPrintable(who + sent.message));
                        sentOffered.insert(action.entry);
                        if (sent.success)
                            changed.insert(id);
                    } else {
                        QVERIFY2(!sent.success && sent.message == action.rightsRefusal, qPrintable(who + sent.message));
                    }
                }
            }
        }
    }
    QVERIFY(!seen.isEmpty());
    // The managers assign as far as their range reaches; the agent assigns
    // nobody, and turns his own customers public.
    const bool agent = job == QStringLiteral("置业顾问");
    QCOMPARE(offeredCount > 0, !agent);
    QCOMPARE(refusedCount > 0, !job.isEmpty());
    if (agent)
        QVERIFY(sentOffered.contains(QStringLiteral("转为公客")));
}

QTEST_MAIN(TestCustomerOffers)
#include "tst_customeroffers.moc"
