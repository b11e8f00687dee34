#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QtTest>

#include <functional>
#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

const QStringList kPaths{"app/clientfenpei",  "app/clientgongke", "app/clientjianru",     "app/clientqianyue",
                         "app/clientdelete", "app/matchhouse",   "app/clientchangestate"};

// A customer of the book as its list row tells it.
struct Target
{
    int id = 0;
    int ntype = 0;         // 0 an agent's, 1 the store's pool, 2 the company's pool
    int storeid = 0;
    QString authorphone;
};

} // namespace

// Every write on a customer asks for the caller's right and its range, over
// plain requests as much as through the detail page: an agent without the
// management items works on his own customers and picks in from the pools;
// a store manager manages his store; the general manager the company.
class TestDemoCustomerRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writesFollowTheRightAndItsRange_data();
    void writesFollowTheRightAndItsRange();

private:
    SessionOutcome call(const QString &path, const QByteArray &body)
    {
        return sessionCall(m_server->rootUrl() + path, body);
    }
    // The customers of the book that every action changes.
    QList<Target> book();
    QByteArray bodyFor(const QString &path, const Target &target, const QJsonObject &detail);

    std::unique_ptr<DemoServed> m_served;
    standin::DemoCompany *m_company = nullptr;
    standin::DemoAccounts *m_accounts = nullptr;
    standin::StandinServer *m_server = nullptr;
    QJsonArray m_staff;
};

void TestDemoCustomerRights::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoCustomerRights::init()
{
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({11, 40, 2, 4}, &error), qPrintable(error));
    m_company = &m_served->company();
    m_accounts = &m_served->accounts();
    m_server = &m_served->server();
    QVERIFY(m_served->signInManager());
    m_staff = call(QStringLiteral("workcenter/stafflist"), QByteArray()).data.toArray();
    QVERIFY(m_staff.size() > 5);
}

void TestDemoCustomerRights::cleanup()
{
    m_server = nullptr;
    m_accounts = nullptr;
    m_company = nullptr;
    m_served.reset();
}

QList<Target> TestDemoCustomerRights::book()
{
    QList<Target> targets;
    for (const QString &type : {QStringLiteral("3"), QStringLiteral("4")}) {
        for (int index = 1; index < 10; ++index) {
            const QJsonArray rows = call(QStringLiteral("app/clientposts"),
                                         FormBody().add("type", type).add("pageindex", index).add("pagesize", 100))
                                        .data.toObject()
                                        .value("data")
                                        .toArray();
            for (const QJsonValue &value : rows) {
                const QJsonObject row = value.toObject();
                // Dealt customers and the agents' open ones are left aside,
                // so that every action changes something and an agent's
                // customer is judged by the private customers' item.
                const QString author = row.value("author").toString();
                Target target;
                target.id = row.value("id").toInt();
                target.ntype = author == QStringLiteral("门店公客") ? 1 : author == QStringLiteral("公司公客") ? 2 : 0;
                target.storeid = row.value("storeid").toInt();
                target.authorphone = row.value("authorphone").toString();
                if (!row.value("qianyue").toBool() && (target.ntype != 0 || row.value("sike").toBool()))
                    targets << target;
            }
            if (rows.size() < 100)
                break;
        }
    }
    return targets;
}

QByteArray TestDemoCustomerRights::bodyFor(const QString &path, const Target &target, const QJsonObject &detail)
{
    FormBody body;
    if (path == QLatin1String("app/matchhouse")) {
        const QList<int> listings = m_company->listingIds();
        return body.add("ids", QStringLiteral("%1,%2").arg(listings.at(0)).arg(listings.at(1))).add("id", target.id);
    }
    body.add("id", target.id);
    if (path == QLatin1String("app/clientfenpei")) {
        // Someone other than the customer's agent.
        for (const QJsonValue &member : m_staff) {
            if (member.toObject().value("phone").toString() != target.authorphone)
                return body.add("staffid", member.toObject().value("id").toInt());
        }
    } else if (path == QLatin1String("app/clientgongke")) {
        body.add("type", 1);
    } else if (path == QLatin1String("app/clientchangestate")) {
        body.add("state", detail.value("state").toString() == QLatin1String("D") ? "A" : "D");
    }
    return body;
}

void TestDemoCustomerRights::writesFollowTheRightAndItsRange_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("whose");
    QTest::addColumn<QStringList>("allowed");   // the actions allowed; the others are refused

    // The agent holds neither 42 nor 77: his own customer he moves into a
    // pool and matches; from the pools he picks in. The store manager holds
    // both for his store: 77 with every sub-item for the agents' private
    // customers, 42 with 分配 and 删除 for the pools. A customer that is no
    // longer an agent's cannot be moved into a pool, nor one of an agent
    // picked in.
    const QStringList all{"fenpei", "gongke", "qianyue", "delete", "matchhouse", "changestate"};
    const QStringList pooled{"fenpei", "jianru", "qianyue", "delete", "matchhouse", "changestate"};
    QTest::newRow("agent, own") << "置业顾问" << "own" << QStringList{"gongke", "matchhouse"};
    QTest::newRow("agent, same store") << "置业顾问" << "same store" << QStringList();
    QTest::newRow("agent, other store") << "置业顾问" << "other store" << QStringList();
    QTest::newRow("agent, store pool") << "置业顾问" << "store pool" << QStringList{"jianru"};
    QTest::newRow("agent, other store's pool") << "置业顾问" << "other store's pool" << QStringList();
    QTest::newRow("agent, company pool") << "置业顾问" << "company pool" << QStringList{"jianru"};
    QTest::newRow("store manager, own") << "店长" << "own" << all;
    QTest::newRow("store manager, same store") << "店长" << "same store" << all;
    QTest::newRow("store manager, other store") << "店长" << "other store" << QStringList();
    QTest::newRow("store manager, store pool") << "店长" << "store pool"
                                               << QStringList{"fenpei", "jianru", "delete", "matchhouse"};
    QTest::newRow("store manager, other store's pool") << "店长" << "other store's pool" << QStringList();
    QTest::newRow("store manager, company pool") << "店长" << "company pool" << QStringList{"jianru"};
    QTest::newRow("manager, own") << "总经理" << "own" << all;
    QTest::newRow("manager, same store") << "总经理" << "same store" << all;
    QTest::newRow("manager, other store") << "总经理" << "other store" << all;
    QTest::newRow("manager, store pool") << "总经理" << "store pool" << pooled;
    QTest::newRow("manager, other store's pool") << "总经理" << "other store's pool" << pooled;
    QTest::newRow("manager, company pool") << "总经理" << "company pool" << pooled;
}

void TestDemoCustomerRights::writesFollowTheRightAndItsRange()
{
    QFETCH(QString, job);
    QFETCH(QString, whose);
    QFETCH(QStringList, allowed);

    // The caller: a member of the job in the store of the company's first agent.
    int store = 0;
    for (const QJsonValue &member : m_staff) {
        if (!store && member.toObject().value("jobname").toString() == QStringLiteral("置业顾问"))
            store = member.toObject().value("storeid").toInt();
    }
    QString phone;
    for (const QJsonValue &member : m_staff) {
        const QJsonObject staff = member.toObject();
        if (phone.isEmpty() && staff.value("jobname").toString() == job
            && (job == QStringLiteral("总经理") || staff.value("storeid").toInt() == store)) {
            phone = staff.value("phone").toString();
            store = staff.value("storeid").toInt();
        }
    }
    QVERIFY2(!phone.isEmpty(), qPrintable(job));
    QVERIFY(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")));

    const QMap<QString, std::function<bool(const Target &)>> kinds{
        {"own", [&](const Target &t) { return t.ntype == 0 && t.authorphone == phone; }},
        {"same store", [&](const Target &t) { return t.ntype == 0 && t.authorphone != phone && t.storeid == store; }},
        {"other store", [&](const Target &t) { return t.ntype == 0 && t.storeid != store; }},
        {"store pool", [&](const Target &t) { return t.ntype == 1 && t.storeid == store; }},
        {"other store's pool", [&](const Target &t) { return t.ntype == 1 && t.storeid != store; }},
        {"company pool", [&](const Target &t) { return t.ntype == 2 && t.storeid != store; }},
    };
    QList<Target> targets;
    for (const Target &target : book()) {
        if (kinds.value(whose)(target))
            targets << target;
    }
    // Each path on a customer of its own, untouched by the others.
    QVERIFY2(targets.size() >= kPaths.size(), qPrintable(QString::number(targets.size())));
    for (int i = 0; i < kPaths.size(); ++i) {
        const QString &path = kPaths.at(i);
        const Target &target = targets.at(i);
        const QString action = path.mid(path.indexOf(QLatin1Char('/')) + 1).remove(QStringLiteral("client"));
        const QByteArray what = (action + QStringLiteral(" of customer ") + QString::number(target.id)).toUtf8();
        const SessionOutcome before = call(QStringLiteral("app/clientdetails"), FormBody().add("id", target.id));
        QVERIFY2(before.success, what.constData());

        const SessionOutcome outcome = call(path, bodyFor(path, target, before.data.toObject()));
        const SessionOutcome after = call(QStringLiteral("app/clientdetails"), FormBody().add("id", target.id));
        if (allowed.contains(action)) {
            QVERIFY2(outcome.success, (what + ": " + outcome.message.toUtf8()).constData());
            if (path == QLatin1String("app/clientdelete"))
                QVERIFY2(!after.success, what.constData());
            else
                QVERIFY2(after.data != before.data, what.constData());
        } else {
            QVERIFY2(!outcome.success, what.constData());
            QCOMPARE(outcome.code, 405);
            QVERIFY2(!outcome.message.isEmpty(), what.constData());
            QVERIFY2(after.success, what.constData());
            QVERIFY2(after.data == before.data, what.constData());
        }
    }
}

QTEST_MAIN(TestDemoCustomerRights)
#include "tst_democustomerrights.moc"
