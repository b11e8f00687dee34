/*
 * Drives a served demo company over HTTP and checks how house book settings are saved, read back
 * and refused. Qt Test runs init() before each test function and each data row, so every case
 * starts on a new company and no write reaches the next case. A test signs in first, because
 * post() and config() name no user and act for whoever signed in last. Writes go to one route and
 * are judged by what another route then answers, which shows whether a value belongs to the user
 * or to the company.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonObject>
#include <QNetworkProxy>
#include <QtTest>

#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

const QString kNotManager = QStringLiteral("只有公司管理员可以修改房源本的公司设置");
const QString kCompanyLists = QStringLiteral("公司管理员已开启搜索以及显示【全公司】统一自定义设置，不支持个人修改");

} // namespace

// The house book settings of the demo company: what the settings pages save
// comes back with the next download, per user or for the whole company, and
// what a user may not change is refused with a message and changes nothing.
class TestDemoHouseBookSettings : public QObject
{
    Q_OBJECT

private slots:
    // The server under test runs on this machine, so its requests must not be routed through a
    // proxy configured for the application or the system.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();

    void textsSurviveTheRoundTrip();
    void refusals_data();
    void refusals();
    void companyListsRuleWhileSwitchedOn();

private:
    void signIn(const QString &phone);
    void joinAsAgent();
    SessionOutcome post(const QByteArray &body);
    QJsonObject config();

    std::unique_ptr<DemoServed> m_served;
    // These three are borrowed from m_served, which owns the objects. They are valid from a
    // successful init() until cleanup().
    standin::DemoCompany *m_company = nullptr;
    standin::DemoAccounts *m_accounts = nullptr;
    standin::StandinServer *m_server = nullptr;
};

void TestDemoHouseBookSettings::init()
{
    m_served = std::make_unique<DemoServed>();
    QString error;
    // A start that fails ends init() here, before the pointers below are taken from an object that
    // is not serving.
    QVERIFY2(m_served->start({3, 20, 2, 3}, &error), qPrintable(error));
    m_company = &m_served->company();
    m_accounts = &m_served->accounts();
    m_server = &m_served->server();
}

// The borrowed pointers are cleared before their owner goes, so none of them is left pointing at a
// destroyed object.
void TestDemoHouseBookSettings::cleanup()
{
    m_server = nullptr;
    m_accounts = nullptr;
    m_company = nullptr;
    m_served.reset();
}

void TestDemoHouseBookSettings::signIn(const QString &phone)
{
    QVERIFY2(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")), qPrintable(phone));
}

// Leaves the session with the invited account, now a member of the company. The sign-in has to
// come first, as the join request names the company but not who is joining.
void TestDemoHouseBookSettings::joinAsAgent()
{
    signIn(m_company->invitedAccount().phone);
    const SessionOutcome joined = sessionCall(m_server->rootUrl() + QStringLiteral("workcenter/joincompany"),
                                              FormBody().add(QStringLiteral("companyid"), m_company->companyId()));
    QVERIFY2(joined.success, qPrintable(joined.message));
}

SessionOutcome TestDemoHouseBookSettings::post(const QByteArray &body)
{
    return sessionCall(m_server->rootUrl() + QStringLiteral("app/housebookconfig"), body);
}

// A failed read gives an empty object, in which every value() is undefined. A caller that compares
// two reads must therefore check that the first is not empty, as refusals() does.
QJsonObject TestDemoHouseBookSettings::config()
{
    const SessionOutcome outcome = sessionCall(m_server->rootUrl() + QStringLiteral("app/gethousebookconfig"));
    return outcome.success ? outcome.data.toObject() : QJsonObject();
}

void TestDemoHouseBookSettings::textsSurviveTheRoundTrip()
{
    signIn(m_company->demoAccount().phone);
    // The note holds the characters that mean something in a form body: an unencoded & would end
    // the field, + would become a space and %25 would come back as %. The text must return exactly
    // as "a&b=c+d%25 #1".
    const QString item = QStringLiteral(R"([{"choose":true,"id":2,"note":"a&b=c+d%25 #1","title":"我的出售"},)"
                                        R"({"choose":false,"id":4,"title":"出售房源"}])");
    // The brackets around 新 are the full-width ones, which are accepted. A refusal row below shows
    // that the ASCII ones are not.
    const QString states = QStringLiteral(R"([{"lable":"急售&+%=","title":"A"},{"lable":"（新）","title":"B"}])");
    const QString search = QStringLiteral(R"([{"choose":true,"id":3},{"choose":false,"id":1}])");
    // Floors hidden by default: the company's rule, managers included.
    const QString hidden = QStringLiteral(R"([{"choose":true,"id":1},{"choose":false,"id":2},{"choose":true,"id":3}])");
    // One publishing kind, companySstate, is left at 1 because a request with all four at 0 is
    // refused. The body mixes keys of the manager with keys of the company, which the reads below
    // tell apart.
    const SessionOutcome saved = post(FormBody()
                                          .add("item", item)
                                          .add("page", "1")
                                          .add("enterfresh", "0")
                                          .add("housepush", "0")
                                          .add("setrepeat", "")
                                          .add("companyGstate", "0")
                                          .add("companySstate", "1")
                                          .add("storeGstate", "0")
                                          .add("storeSstate", "0")
                                          .add("chushoustate", states)
                                          .add("viewrecord", hidden)
                                          .add("company_rent_style", "0")
                                          .add("myrentsearch", search));
    QVERIFY2(saved.success, qPrintable(saved.message));
    const QJsonObject stored = config();
    QCOMPARE(stored.value("item").toString(), item);
    QCOMPARE(stored.value("page").toInt(), 1);
    QCOMPARE(stored.value("enterfresh").toInt(), 0);
    QCOMPARE(stored.value("setrepeat").toString(), QString());
    QCOMPARE(stored.value("companyGstate").toInt(), 0);
    QCOMPARE(stored.value("companySstate").toInt(), 1);
    QCOMPARE(stored.value("chushoustate").toString(), states);
    QCOMPARE(stored.value("viewrecord").toString(), hidden);
    QCOMPARE(stored.value("myrentsearch").toString(), search);

    // The company's keys reach the agent; the manager's own ones do not.
    joinAsAgent();
    const QJsonObject agents = config();
    QCOMPARE(agents.value("chushoustate").toString(), states);
    QCOMPARE(agents.value("viewrecord").toString(), hidden);
    QCOMPARE(agents.value("companyGstate").toInt(), 0);
    // The page size belongs to each user: the manager saved 1 above, while the agent, who has
    // saved nothing, still reads 20.
    QCOMPARE(agents.value("page").toInt(), 20);
    QVERIFY(agents.value("item").toString() != item);
    QVERIFY(agents.value("myrentsearch").toString() != search);
}

// Each row is a body that must be refused, the role that sends it (true for the agent) and the
// exact message. The body must be encoded already and not empty, since refusals() appends another
// field to it.
void TestDemoHouseBookSettings::refusals_data()
{
    QTest::addColumn<bool>("agent");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    auto body = [](const char *key, const char *value) { return FormBody().add(key, value).toUtf8(); };
    QTest::newRow("agent: duplicate rules") << true << body("setrepeat", "1") << kNotManager;
    QTest::newRow("agent: publishing kind") << true << body("companyGstate", "1") << kNotManager;
    QTest::newRow("agent: hidden fields") << true << body("viewrecord", "[]") << kNotManager;
    QTest::newRow("agent: state names") << true << body("chuzustate", "[]") << kNotManager;
    QTest::newRow("agent: rent switch on") << true << body("company_rent_style", "1") << kNotManager;
    // The agent is answered with the message about the company's lists, not the one about
    // managers. No write precedes it, so the demo company starts with its sale lists under the
    // company's rule.
    QTest::newRow("agent: sale lists while the company's rule")
        << true << FormBody().add("company_sale_style", "0").add("mysalesearch", "[]").toUtf8() << kCompanyLists;
    QTest::newRow("page 0") << false << body("page", "0") << "每页显示条数要在1到30之间";
    QTest::newRow("page 31") << true << body("page", "31") << "每页显示条数要在1到30之间";
    QTest::newRow("page not a number") << false << body("page", "二十") << "每页显示条数要在1到30之间";
    // All four kinds have to be sent as 0 to reach this message; the round trip test passes with
    // one of them at 1.
    QTest::newRow("no publishing kind")
        << false
        << FormBody().add("companyGstate", "0").add("companySstate", "0").add("storeGstate", "0").add("storeSstate", "0")
               .toUtf8()
        << "请至少选择一种发布房源类型";
    // The raw string needs the delimiter x because the text itself contains a bracket followed by
    // a quote, which would end a plain R"( literal early.
    QTest::newRow("bracket in a state name")
        << false << body("chushoustate", R"x([{"lable":"急(售)","title":"A"}])x") << "房源状态名称不能包含)和(两个字符";
    QTest::newRow("item not JSON") << false << body("item", "4,3") << "参数错误";
    // One code outside the accepted set spoils the whole list, even next to another code.
    QTest::newRow("unknown duplicate code") << false << body("setrepeat", "1,6") << "参数错误";
    QTest::newRow("refresh of 2") << false << body("enterfresh", "2") << "参数错误";
    // What the pages refuse to send: a list with nothing chosen.
    const char *const unchosen = R"([{"choose":false,"id":4},{"choose":false,"id":3}])";
    QTest::newRow("no category chosen") << false << body("item", unchosen) << "请至少选择一个类目项显示";
    QTest::newRow("no sale search item chosen") << false << body("mysalesearch", unchosen)
                                                << "请至少选择一个我的出售搜索项显示";
    // An empty list counts as nothing chosen, just like a list whose entries all have choose set
    // to false.
    QTest::newRow("no store rent column chosen") << true << body("storerentshow", "[]")
                                                 << "请至少选择一个我的出租列表项显示";
}

void TestDemoHouseBookSettings::refusals()
{
    QFETCH(bool, agent);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    if (agent)
        joinAsAgent();
    else
        signIn(m_company->demoAccount().phone);
    const QJsonObject before = config();
    // config() is empty when a read fails, so without this check two failed reads would compare
    // equal and pass for "nothing changed".
    QVERIFY(!before.isEmpty());
    // A refused request changes nothing, also in the keys it was allowed.
    const SessionOutcome outcome = post(body + "&page=5");
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, message);
    QCOMPARE(config(), before);
}

// The order matters: the agent saves a list while the switch is off, the manager switches the
// company's lists on and off again, and the agent's first list must have outlived both.
void TestDemoHouseBookSettings::companyListsRuleWhileSwitchedOn()
{
    const QString own = QStringLiteral(R"([{"choose":true,"id":5},{"choose":true,"id":1}])");
    const QString company = QStringLiteral(R"([{"choose":true,"id":2}])");
    joinAsAgent();
    // The agent may send the company's switch along as long as it does not change it; sending 1 at
    // this point is the refused row "agent: rent switch on".
    QVERIFY(post(FormBody().add("company_rent_style", "0").add("myrentsearch", own)).success);
    QCOMPARE(config().value("myrentsearch").toString(), own);

    signIn(m_company->demoAccount().phone);
    QVERIFY(post(FormBody().add("company_rent_style", "1").add("myrentsearch", company).add("myrentshow", company))
                .success);
    // Signing in is enough this time, since the membership from joinAsAgent() is kept by the
    // company.
    signIn(m_company->invitedAccount().phone);
    QCOMPARE(config().value("company_rent_style").toInt(), 1);
    QCOMPARE(config().value("myrentsearch").toString(), company);
    QCOMPARE(post(FormBody().add("company_rent_style", "1").add("myrentsearch", own)).message, kCompanyLists);

    // Switched off, each user's own lists are back.
    signIn(m_company->demoAccount().phone);
    // Just the switch is sent. The agent's list from the start comes back, so the company's list
    // was kept beside it and did not overwrite it.
    QVERIFY(post(FormBody().add("company_rent_style", "0")).success);
    signIn(m_company->invitedAccount().phone);
    QCOMPARE(config().value("myrentsearch").toString(), own);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it for the test slots to be found.
QTEST_MAIN(TestDemoHouseBookSettings)
#include "tst_demohousebooksettings.moc"
