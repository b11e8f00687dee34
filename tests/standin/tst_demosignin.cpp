/*
 * Runs the client's two request classes against the demo company's accounts: sign-in, refusals,
 * login limit, registration, password recovery, and the lists opened after sign-in. startupCall()
 * goes through the class of the start window, sessionCall() through the one used once a session
 * exists, and both reduce the signals to an Outcome. The session passes from one to the other
 * through global cookies, so the latest successful sign-in decides who asks. init() builds a fresh
 * company for each test and each data row. Codes that would go to a phone are caught by a sink and
 * fetched with takeCode().
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

// Belongs to nobody in the generated company; the registration tests need a phone that is still
// free when they ask for a code.
const QString kNewPhone = QStringLiteral("13800000002");

// What one request object reported.
struct Outcome
{
    QString kind;        // "success", "fail", "limit" or "none" (no answer in time)
    QJsonValue data;
    QString message;     // of the start-up request object
    int code = 0;        // of the session request object
};

} // namespace

class TestDemoSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each data row as well as before each plain test, so changes such as a new
    // password or a left company do not reach the next row.
    void init();
    void cleanup();

    void signInOpensTheSessionLaterRequestsCarry();
    void signInRefusals_data();
    void signInRefusals();
    void loginLimitLetsTheUserOnlyLeaveTheCompany();
    void registeredCompanyStartsEmptyAndApart();
    // Its manager works its administration as the demo company's does:
    // what a new company holds, and what he adds to it.
    void registeredCompanyIsAdministered();
    void passwordRecovery();
    void consoleTellsTheAccountsAsTheyStand();
    void codesExpireAndStandFewGuesses();
    void pickersPageThroughTheirRows_data();
    void pickersPageThroughTheirRows();
    void staffPickerFollowsTheDataRange();
    void startupPaths();
    void listsAskedWithoutPagingHoldEveryMatch_data();
    void listsAskedWithoutPagingHoldEveryMatch();

private:
    QString url(const QString &path) const { return m_server->rootUrl() + path; }
    // Through the request object of the start window (sign-in, codes, registration).
    Outcome startupCall(const QString &path, const QByteArray &body);
    // Through the request object of every page after sign-in.
    Outcome sessionCall(const QString &path, const QByteArray &body = QByteArray());
    Outcome signIn(const QString &phone, const QString &password);
    // Hands out a code once: it is removed from the map, and a second call gives an empty string
    // until another code is sent.
    QString takeCode(const QString &phone);

    // Declared in the order in which they are built on each other: the accounts refer to the
    // company, and the server answers through both. Destruction runs the other way, as cleanup()
    // does explicitly.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
    // The sink writes the codes while a request is being handled and the test reads them
    // afterwards, so both sides take this lock and neither depends on which thread runs the
    // handler.
    QMutex m_codesMutex;
    QHash<QString, QString> m_codes;   // phone → last code sent
};

void TestDemoSignIn::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoSignIn::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    loginCookieHeader = QVariant();
    loginCookies.clear();

    standin::DemoOptions options;
    options.seed = 11;
    // Enough records for the lists in listsAskedWithoutPagingHoldEveryMatch() to run past a page
    // of 20; that test fails with a message when they do not.
    options.listings = 400;
    options.stores = 3;
    options.staffPerStore = 4;
    // A fixed clock for the generated data. It does not change the system date, which
    // registeredCompanyIsAdministered() compares with.
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    // Installed before the server starts, so that no code can be sent without being caught here.
    m_accounts->setCodeSink([this](const QString &phone, const QString &code) {
        QMutexLocker lock(&m_codesMutex);
        m_codes.insert(phone, code);
    });
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
}

void TestDemoSignIn::cleanup()
{
    // The server goes first, because it could otherwise still answer with accounts or a company
    // already destroyed. With it gone nothing writes codes any more, so the map is cleared below
    // without the lock.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
    m_codes.clear();
}

// Sends one request and turns whichever signal arrives into an Outcome. The codes 200, 0 and 403
// are set here to tell the cases apart; they are not read from the reply, so tests of this class
// look at kind and message.
Outcome TestDemoSignIn::startupCall(const QString &path, const QByteArray &body)
{
    HttpRequestObject request;
    Outcome outcome{QStringLiteral("none"), QJsonValue(), QString(), 0};
    connect(&request, &HttpRequestObject::loadSuccess, this, [&outcome](const QJsonValue &data) {
        outcome = {QStringLiteral("success"), data, QString(), 200};
    });
    connect(&request, &HttpRequestObject::loadFail, this, [&outcome](const QString &message) {
        outcome = {QStringLiteral("fail"), QJsonValue(), message, 0};
    });
    connect(&request, &HttpRequestObject::loginLimit, this, [&outcome](const QString &message) {
        outcome = {QStringLiteral("limit"), QJsonValue(), message, 403};
    });
    request.post(url(path), body);
    // A timeout only logs a warning. The kind stays "none", and the caller's comparison then fails
    // and shows it.
    if (!QTest::qWaitFor([&outcome] { return outcome.kind != QLatin1String("none"); }, kTestWaitMs))
        qWarning("no answer from %s", qPrintable(path));
    return outcome;
}

// Waits for loadFinish, which also ends a refused request, and fills the outcome from loadSuccess
// or loadFail. On failure the code is the one the request object reports: in these tests 400 for a
// missing session and 405 for a refused action.
Outcome TestDemoSignIn::sessionCall(const QString &path, const QByteArray &body)
{
    NetRequestObjecet request;
    request.disableAlerts();
    Outcome outcome{QStringLiteral("none"), QJsonValue(), QString(), 0};
    bool finished = false;
    connect(&request, &NetRequestObjecet::loadSuccess, this, [&outcome](const QJsonValue &data) {
        outcome = {QStringLiteral("success"), data, QString(), 200};
    });
    connect(&request, &NetRequestObjecet::loadFail, this, [&outcome](int code) {
        outcome = {QStringLiteral("fail"), QJsonValue(), QString(), code};
    });
    connect(&request, &NetRequestObjecet::loadFinish, this, [&finished] { finished = true; });
    request.download(url(path), body);
    if (!QTest::qWaitFor([&finished] { return finished; }, kTestWaitMs))
        qWarning("no answer from %s", qPrintable(path));
    // Set after the wait because the signals do not carry the text; the request object keeps it.
    outcome.message = request.lastMessage();
    return outcome;
}

Outcome TestDemoSignIn::signIn(const QString &phone, const QString &password)
{
    return startupCall(QStringLiteral("userinfo/signin"), FormBody()
                                                               .add(QStringLiteral("phone"), phone)
                                                               .add(QStringLiteral("password"), password)
                                                               .add(QStringLiteral("mac"), "02:42:ac:11:00:02"));
}

QString TestDemoSignIn::takeCode(const QString &phone)
{
    QMutexLocker lock(&m_codesMutex);
    return m_codes.take(phone);
}

// Follows the session from its cookie to the server: refused before sign-in, accepted after it,
// and with the very token the client stored in its global cookie list.
void TestDemoSignIn::signInOpensTheSessionLaterRequestsCarry()
{
    const standin::DemoAccount demo = m_company->demoAccount();
    QCOMPARE(sessionCall(QStringLiteral("account/initialize")).code, 400);
    QCOMPARE(sessionCall(QStringLiteral("account/initialize")).message, QStringLiteral("登录已失效，请重新登录"));

    const Outcome signedIn = signIn(demo.phone, demo.password);
    QCOMPARE(signedIn.kind, QStringLiteral("success"));
    QCOMPARE(signedIn.data.toObject().value("phone").toString(), demo.phone);
    QNetworkCookie session;
    for (const QNetworkCookie &cookie : loginCookies) {
        // If the reply sets no such cookie, the default-made one stays and the HttpOnly check
        // below fails.
        if (cookie.name() == "_sn")
            session = cookie;
    }
    QVERIFY(session.isHttpOnly());
    QCOMPARE(session.path(), QStringLiteral("/"));
    // Two hexadecimal digits for each byte: 32 × 2 = 64 characters.
    QCOMPARE(session.value().size(), 64);   // 32 random bytes

    const Outcome user = sessionCall(QStringLiteral("account/initialize"));
    QCOMPARE(user.kind, QStringLiteral("success"));
    QCOMPARE(user.data.toObject().value("userinfo").toObject().value("phone").toString(), demo.phone);
    QCOMPARE(user.data.toObject().value("companyid").toInt(), m_company->companyId());
    // Looks at the request as the server received it, so this proves that the client sent the
    // token, not merely that it kept it.
    QCOMPARE(m_server->requestsTo(QStringLiteral("account/initialize")).last().cookies.value("_sn"),
             QString::fromLatin1(session.value()));

    // A second sign-in is a session of its own; a made-up token is none.
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));
    QCOMPARE(m_accounts->sessionCount(), 2);
    // Has the length of a real token, so it can only be refused because no session goes by it, not
    // because of its form.
    loginCookieHeader = QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("_sn", QByteArray(64, 'a'))});
    QCOMPARE(sessionCall(QStringLiteral("app/synchousebook"), "pageindex=1&lasttime=").code, 400);
}

void TestDemoSignIn::signInRefusals_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // A wrong password and an unknown phone share one message, so the reply does not tell whether
    // a phone has an account.
    const QString wrong = QStringLiteral("账号或密码错误");
    QTest::newRow("wrong password") << "13800000001" << "demo12345" << wrong;
    QTest::newRow("password in another case") << "13800000001" << "DEMO1234" << wrong;
    QTest::newRow("unknown phone") << "13900000000" << "demo1234" << wrong;
    QTest::newRow("no password") << "13800000001" << "" << QStringLiteral("请输入手机号码和密码");
    // The quote has to be treated as part of the phone text. If it reached the SQL as syntax, the
    // condition would hold for each row, and the message would differ from that of an unknown
    // phone.
    QTest::newRow("sql in the phone") << "13800000001' or '1'='1" << "x" << wrong;
}

void TestDemoSignIn::signInRefusals()
{
    QFETCH(QString, phone);
    QFETCH(QString, password);
    QFETCH(QString, message);
    const Outcome outcome = signIn(phone, password);
    QCOMPARE(outcome.kind, QStringLiteral("fail"));
    QCOMPARE(outcome.message, message);
    // A refusal must leave nothing behind: no session on the server, and none in the client, whose
    // next request is turned away.
    QCOMPARE(m_accounts->sessionCount(), 0);
    QCOMPARE(sessionCall(QStringLiteral("account/initialize")).code, 400);
}

// A limited account can do one thing, leave its company, and afterwards signs in as an account
// without one. The test keeps that order because leaving needs the limited sign-in just before it.
void TestDemoSignIn::loginLimitLetsTheUserOnlyLeaveTheCompany()
{
    const standin::DemoAccount demo = m_company->demoAccount();
    const QString limit = QStringLiteral("该账号所在公司的登录名额已满");
    m_accounts->setLoginLimit(demo.phone, limit);

    // A wrong password says nothing about the limit.
    QCOMPARE(signIn(demo.phone, QStringLiteral("nope")).kind, QStringLiteral("fail"));
    // The same credentials now give the third kind of outcome: the client gets its loginLimit
    // signal with the text set above, not an ordinary failure.
    const Outcome limited = signIn(demo.phone, demo.password);
    QCOMPARE(limited.kind, QStringLiteral("limit"));
    QCOMPARE(limited.message, limit);
    // The limited sign-in does not count as a session for these paths, though the next request, to
    // leave the company, is accepted.
    QCOMPARE(sessionCall(QStringLiteral("account/initialize")).code, 400);
    QCOMPARE(sessionCall(QStringLiteral("account/unlock"), "password=demo1234").code, 400);

    QCOMPARE(sessionCall(QStringLiteral("workcenter/leavecompany")).kind, QStringLiteral("success"));
    // The account stays and signs in, now belonging to no company.
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));
    const QJsonObject user = sessionCall(QStringLiteral("account/initialize")).data.toObject();
    // An account without a company is told by company id 0 and the independent flag together.
    QCOMPARE(user.value("companyid").toInt(), 0);
    QVERIFY(user.value("userinfo").toObject().value("isindependent").toBool());
    QCOMPARE(sessionCall(QStringLiteral("workcenter/allstaff")).data.toArray().size(), 0);
    // A second departure is refused with 405 and not 400: the session is valid, but there is no
    // company left to leave.
    QCOMPARE(sessionCall(QStringLiteral("workcenter/leavecompany")).code, 405);
}

// Registers a company through the start window's paths and checks both sides: the new manager
// finds one store, himself and no records, and the demo company's lists do not show him.
void TestDemoSignIn::registeredCompanyStartsEmptyAndApart()
{
    // Type 0 asks for a registration code and needs an unregistered phone. passwordRecovery() uses
    // type 1, which needs a registered one.
    const QByteArray codeFor = FormBody().add(QStringLiteral("phone"), kNewPhone).add(QStringLiteral("type"), 0);
    QCOMPARE(startupCall(QStringLiteral("userinfo/getphonecode"), codeFor).kind, QStringLiteral("success"));
    const QString code = takeCode(kNewPhone);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch());

    // Password and company name contain & and, in one case, =, the characters that separate form
    // fields. They come back intact below only if the body is encoded and decoded properly.
    auto registration = [](const QString &phoneCode) {
        return FormBody()
            .add(QStringLiteral("city"), 340100)
            .add(QStringLiteral("area"), QStringLiteral("蜀山区"))
            .add(QStringLiteral("phone"), kNewPhone)
            .add(QStringLiteral("phonecode"), phoneCode)
            .add(QStringLiteral("password"), QStringLiteral("p&ss=w0rd"))
            .add(QStringLiteral("address"), QStringLiteral("长江西路 1 号"))
            .add(QStringLiteral("company"), QStringLiteral("新安房产 & 合伙人"))
            .toUtf8();
    };
    // Made to differ from the real code whatever that is: normally 000000, and 000001 when the
    // real code happens to be 000000.
    const QString wrongCode = code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
    const Outcome wrong = startupCall(QStringLiteral("userinfo/register"), registration(wrongCode));
    QCOMPARE(wrong.kind, QStringLiteral("fail"));
    QCOMPARE(wrong.message, QStringLiteral("验证码错误"));
    // The failed registration has not created the account. The real code outlives that one wrong
    // guess and is accepted next.
    QCOMPARE(signIn(kNewPhone, QStringLiteral("p&ss=w0rd")).kind, QStringLiteral("fail"));

    QCOMPARE(startupCall(QStringLiteral("userinfo/register"), registration(code)).kind, QStringLiteral("success"));
    // The phone is taken now.
    QCOMPARE(startupCall(QStringLiteral("userinfo/register"), registration(code)).message,
             QStringLiteral("该手机号已注册"));
    // A registered phone does not even get a new registration code; the earlier check shows the
    // same message for a repeated registration with the code already used.
    QCOMPARE(startupCall(QStringLiteral("userinfo/getphonecode"), codeFor).message, QStringLiteral("该手机号已注册"));

    QCOMPARE(signIn(kNewPhone, QStringLiteral("p&ss=w0rd")).kind, QStringLiteral("success"));
    const QJsonObject user = sessionCall(QStringLiteral("account/initialize")).data.toObject();
    const int companyId = user.value("companyid").toInt();
    QVERIFY(companyId > 0 && companyId != m_company->companyId());
    QCOMPARE(user.value("userinfo").toObject().value("company").toString(), QStringLiteral("新安房产 & 合伙人"));
    QVERIFY(user.value("userinfo").toObject().value("ismanager").toBool());
    QCOMPARE(user.value("cityid").toInt(), 340100);

    const QJsonArray stores = sessionCall(QStringLiteral("workcenter/allstaff")).data.toArray();
    QCOMPARE(stores.size(), 1);
    QCOMPARE(stores.first().toObject().value("staff").toArray().size(), 1);
    // The only member of the only store is the account that registered, matched by its staff id.
    QCOMPARE(stores.first().toObject().value("staff").toArray().first().toObject().value("id").toInt(),
             user.value("userinfo").toObject().value("userid").toInt());
    // The first page of a full synchronisation: no listings and no next page, so a client would
    // stop after this request.
    const QJsonObject sync = sessionCall(QStringLiteral("app/synchousebook"), "pageindex=1&lasttime=").data.toObject();
    QVERIFY(sync.value("housebook").toArray().isEmpty());
    QCOMPARE(sync.value("nextpage").toBool(), false);
    QCOMPARE(sessionCall(QStringLiteral("itcontract/posts")).data.toObject().value("total").toInt(), 0);

    // The generated company does not see the newcomer.
    const standin::DemoAccount demo = m_company->demoAccount();
    // This sign-in replaces the session in the client, so the remaining requests are answered for
    // the demo company.
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));
    for (const QJsonValue &staff : sessionCall(QStringLiteral("workcenter/stafflist")).data.toArray())
        QVERIFY(staff.toObject().value("phone").toString() != kNewPhone);
    // The generated listings must still come through here; otherwise the empty list above could
    // just mean that the synchronisation returns nothing to anyone.
    QVERIFY(!sessionCall(QStringLiteral("app/synchousebook"), "pageindex=1&lasttime=")
                 .data.toObject().value("housebook").toArray().isEmpty());
}

void TestDemoSignIn::registeredCompanyIsAdministered()
{
    QCOMPARE(startupCall(QStringLiteral("userinfo/getphonecode"),
                         FormBody().add(QStringLiteral("phone"), kNewPhone).add(QStringLiteral("type"), 0))
                 .kind,
             QStringLiteral("success"));
    // The phone code is taken while this body is built, so the request for it has to be finished
    // first, as it is above.
    QCOMPARE(startupCall(QStringLiteral("userinfo/register"), FormBody()
                                                                 .add(QStringLiteral("city"), 340100)
                                                                 .add(QStringLiteral("area"), QStringLiteral("蜀山区"))
                                                                 .add(QStringLiteral("phone"), kNewPhone)
                                                                 .add(QStringLiteral("phonecode"), takeCode(kNewPhone))
                                                                 .add(QStringLiteral("password"), QStringLiteral("secret1"))
                                                                 .add(QStringLiteral("address"), QStringLiteral("长江西路 1 号"))
                                                                 .add(QStringLiteral("company"), QStringLiteral("新安房产")))
                 .kind,
             QStringLiteral("success"));
    QCOMPARE(signIn(kNewPhone, QStringLiteral("secret1")).kind, QStringLiteral("success"));
    // A comparison of kinds would show only "fail"; this logs the path and the server's message as
    // well, which names the step that went wrong.
    auto worked = [this](const QString &path, const QByteArray &body = QByteArray()) {
        const Outcome outcome = sessionCall(path, body);
        if (outcome.kind != QLatin1String("success"))
            qWarning("%s: %s", qPrintable(path), qPrintable(outcome.message));
        return outcome;
    };
    const Outcome info = worked(QStringLiteral("workcenter/companyInfo"));
    QCOMPARE(info.kind, QStringLiteral("success"));
    const QJsonObject card = info.data.toObject();
    QCOMPARE(card.value("companyname").toString(), QStringLiteral("新安房产"));
    QCOMPARE(card.value("phone").toString(), kNewPhone);
    QCOMPARE(card.value("storecount").toString(), QStringLiteral("1/20"));
    // Compared with the system date, not with the clock fixed in init(). An unreadable date is
    // invalid, sorts before valid ones and fails here too.
    const QDate until = QDate::fromString(card.value("time").toString(), QStringLiteral("yyyy-MM-dd"));
    QVERIFY2(until > QDate::currentDate(), qPrintable(card.value("time").toString()));

    // Its own manager job with every right, its one store and its manager.
    const Outcome jobs = worked(QStringLiteral("workcenter/jobposts"));
    QCOMPARE(jobs.kind, QStringLiteral("success"));
    QCOMPARE(jobs.data.toArray().size(), 1);
    const QJsonObject job = jobs.data.toArray().first().toObject();
    QCOMPARE(job.value("ismanager").toInt(), 1);
    QCOMPARE(job.value("staffcount").toInt(), 1);
    QCOMPARE(worked(QStringLiteral("workcenter/jobsmenulist")).data.toObject().value("job").toArray().size(), 1);
    // The rights are asked by the id the server has just listed, since ids in a new company cannot
    // be known beforehand.
    const Outcome rights = worked(QStringLiteral("workcenter/jobauthInfo"), FormBody().add("id", job.value("id").toInt()));
    QCOMPARE(rights.kind, QStringLiteral("success"));
    QVERIFY(!rights.data.toArray().isEmpty());
    const Outcome stores = worked(QStringLiteral("workcenter/storeposts"));
    QCOMPARE(stores.kind, QStringLiteral("success"));
    QCOMPARE(stores.data.toArray().size(), 1);
    // Kept for adding a staff member further down, who needs both a store and a job of this
    // company.
    const int store = stores.data.toArray().first().toObject().value("id").toInt();
    const Outcome staff = worked(QStringLiteral("workcenter/stafflist"));
    QCOMPARE(staff.kind, QStringLiteral("success"));
    QCOMPARE(staff.data.toArray().size(), 1);
    QCOMPARE(worked(QStringLiteral("call/getstaffInfo"), FormBody().add("job", 0).add("pageindex", 1)).kind,
             QStringLiteral("success"));
    QCOMPARE(worked(QStringLiteral("workcenter/getguanliquyu")).kind, QStringLiteral("success"));
    QCOMPARE(worked(QStringLiteral("workcenter/StoreList")).data.toObject().value("store").toArray().size(), 1);
    QCOMPARE(worked(QStringLiteral("workcenter/managerbanner")).kind, QStringLiteral("success"));
    QCOMPARE(worked(QStringLiteral("workcenter/authmenulist")).kind, QStringLiteral("success"));

    // What he adds is his company's.
    QCOMPARE(worked(QStringLiteral("workcenter/storeadd"),
                    FormBody().add("name", QStringLiteral("二号店")).add("address", QStringLiteral("长江西路 2 号")))
                 .kind,
             QStringLiteral("success"));
    QCOMPARE(worked(QStringLiteral("workcenter/jobadd"),
                    FormBody().add("name", QStringLiteral("置业顾问")).add("describe", QStringLiteral("带看与成交")))
                 .kind,
             QStringLiteral("success"));
    const QJsonArray ownJobs = worked(QStringLiteral("workcenter/jobposts")).data.toArray();
    QCOMPARE(ownJobs.size(), 2);
    // The list now holds two jobs, the manager's own first and the added one second; the new id is
    // read from that second place.
    const int agentJob = ownJobs.at(1).toObject().value("id").toInt();
    QCOMPARE(worked(QStringLiteral("workcenter/addstaff"), FormBody()
                                                               .add("name", QStringLiteral("钱进"))
                                                               .add("phone", QStringLiteral("13811112233"))
                                                               .add("storeid", store)
                                                               .add("jobs", agentJob))
                 .kind,
             QStringLiteral("success"));
    QCOMPARE(worked(QStringLiteral("workcenter/storeposts")).data.toArray().size(), 2);

    // The demo company sees none of it.
    const standin::DemoAccount demo = m_company->demoAccount();
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));
    for (const QJsonValue &demoJob : sessionCall(QStringLiteral("workcenter/jobposts")).data.toArray())
        QVERIFY(demoJob.toObject().value("id").toInt() != agentJob && demoJob.toObject().value("staffcount").toInt() >= 0);
    // The agent job's id is a real one, but of another company. The demo manager must be refused
    // when he asks for it directly, not only miss it in his list.
    QVERIFY(sessionCall(QStringLiteral("workcenter/jobauthInfo"), FormBody().add("id", agentJob)).kind
            != QLatin1String("success"));
}

// Changes a forgotten password with a code of type 1 and checks what follows: the old password is
// refused, the new one works, and a session opened before the change has ended.
void TestDemoSignIn::passwordRecovery()
{
    const standin::DemoAccount demo = m_company->demoAccount();
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));
    // Copied now because the later sign-in overwrites the global; it is put back at the end to try
    // the old session again.
    const QVariant oldSession = loginCookieHeader;

    QCOMPARE(startupCall(QStringLiteral("userinfo/getphonecode"),
                         FormBody().add(QStringLiteral("phone"), "13900000009").add(QStringLiteral("type"), 1))
                 .message,
             QStringLiteral("该手机号未注册"));
    QCOMPARE(startupCall(QStringLiteral("userinfo/getphonecode"),
                         FormBody().add(QStringLiteral("phone"), demo.phone).add(QStringLiteral("type"), 1))
                 .kind,
             QStringLiteral("success"));
    auto change = [&demo](const QString &password, const QString &code) {
        return FormBody()
            .add(QStringLiteral("phone"), demo.phone)
            .add(QStringLiteral("password"), password)
            .add(QStringLiteral("code"), code)
            .toUtf8();
    };
    const QString code = takeCode(demo.phone);
    // The password has five characters, one fewer than required. The same code is accepted in the
    // next call, so a password turned down for its length does not use the code up.
    QCOMPARE(startupCall(QStringLiteral("userinfo/newPassword"), change(QStringLiteral("short"), code)).message,
             QStringLiteral("密码长度不应低于6位"));
    QCOMPARE(startupCall(QStringLiteral("userinfo/newPassword"), change(QStringLiteral("n3w pass"), code)).kind,
             QStringLiteral("success"));

    QCOMPARE(signIn(demo.phone, demo.password).message, QStringLiteral("账号或密码错误"));
    QCOMPARE(signIn(demo.phone, QStringLiteral("n3w pass")).kind, QStringLiteral("success"));
    // Sessions opened with the old password are over.
    loginCookieHeader = oldSession;
    QCOMPARE(sessionCall(QStringLiteral("account/initialize")).code, 400);
}

// The console shows a new user how to sign in: never a password that no
// longer opens the account, nor an invitation that was answered.
void TestDemoSignIn::consoleTellsTheAccountsAsTheyStand()
{
    const standin::DemoAccount demo = m_company->demoAccount();
    const standin::DemoAccount invited = m_company->invitedAccount();
    QVERIFY(invited.staffId > 0);
    // Compared in full, so wording, order and the invited account's extra remark are fixed here.
    // The two calls further down change one account each, and the notes are then read again.
    QCOMPARE(m_company->accountNotes(),
             QStringList({QStringLiteral("演示账号 %1 / %2（%3）").arg(demo.phone, demo.password, demo.name),
                          QStringLiteral("第二个演示账号 %1 / %2（%3，公司邀请了这位经纪人加入门店）")
                              .arg(invited.phone, invited.password, invited.name)}));

    // Set directly on the company, without a phone code: only the effect on the note matters here.
    QVERIFY(m_company->setPassword(demo.phone, QStringLiteral("n3w pass")));
    QCOMPARE(signIn(invited.phone, invited.password).kind, QStringLiteral("success"));
    QCOMPARE(sessionCall(QStringLiteral("workcenter/joincompany"),
                         FormBody().add(QStringLiteral("companyid"), m_company->companyId()))
                 .kind,
             QStringLiteral("success"));
    const QStringList notes = m_company->accountNotes();
    QCOMPARE(notes.size(), 2);
    QCOMPARE(notes.at(0), QStringLiteral("演示账号 %1（%2；密码已修改，首次启动时为 %3）")
                              .arg(demo.phone, demo.name, demo.password));
    // Only the beginning is compared, because the rest describes the position the agent now has.
    // The next check makes sure the remark about the open invitation is gone.
    QVERIFY2(notes.at(1).startsWith(QStringLiteral("第二个演示账号 %1 / %2（%3，已接受邀请，是")
                                        .arg(invited.phone, invited.password, invited.name)),
             qPrintable(notes.at(1)));
    QVERIFY2(!notes.at(1).contains(QStringLiteral("邀请了")), qPrintable(notes.at(1)));
}

// Covers the two ways a code becomes useless: five wrong guesses, or its lifetime running out.
// Each has its own message, and the password is still the old one at the end.
void TestDemoSignIn::codesExpireAndStandFewGuesses()
{
    const standin::DemoAccount demo = m_company->demoAccount();
    const QByteArray ask = FormBody().add(QStringLiteral("phone"), demo.phone).add(QStringLiteral("type"), 1);
    auto change = [&demo](const QString &code) {
        return FormBody()
            .add(QStringLiteral("phone"), demo.phone)
            .add(QStringLiteral("password"), QStringLiteral("another1"))
            .add(QStringLiteral("code"), code)
            .toUtf8();
    };

    QCOMPARE(startupCall(QStringLiteral("userinfo/getphonecode"), ask).kind, QStringLiteral("success"));
    const QString code = takeCode(demo.phone);
    // Chosen to differ from the real code: 999999, or 999998 when the real code is 999999 itself.
    const QString wrong = code == QLatin1String("999999") ? QStringLiteral("999998") : QStringLiteral("999999");
    for (int i = 0; i < 5; ++i)
        QCOMPARE(startupCall(QStringLiteral("userinfo/newPassword"), change(wrong)).message, QStringLiteral("验证码错误"));
    // The right code comes too late: after the fifth wrong guess the server behaves as if none had
    // been sent, so a new one has to be requested.
    QCOMPARE(startupCall(QStringLiteral("userinfo/newPassword"), change(code)).message,
             QStringLiteral("请先获取验证码"));

    // With a lifetime of zero the next code has expired by the time it is used, which spares the
    // test a wait.
    m_accounts->setCodeLifetime(0);
    QCOMPARE(startupCall(QStringLiteral("userinfo/getphonecode"), ask).kind, QStringLiteral("success"));
    QCOMPARE(startupCall(QStringLiteral("userinfo/newPassword"), change(takeCode(demo.phone))).message,
             QStringLiteral("验证码已过期，请重新获取"));
    QVERIFY(m_company->checkPassword(demo.phone, demo.password));
}

void TestDemoSignIn::pickersPageThroughTheirRows_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extra");        // fixed field=value of the picker
    QTest::addColumn<QString>("searchField");
    QTest::addColumn<QString>("searchedKey");  // the row key the search looks in
    // Decides how fetch() in the test reads a reply. The page number and size are sent in both
    // cases; the plain array merely comes without a total.
    QTest::addColumn<bool>("paged");           // {"total","data"} rather than a plain array
    QTest::addColumn<QStringList>("rowKeys");

    QTest::newRow("new-house projects") << "nhouse/posts" << "wstore=1" << "key" << "name" << true
                                        << QStringList{"id", "name"};
    QTest::newRow("micro-site sale houses") << "mtore/mshouseposts" << "type=0" << "key" << "title" << true
                                            << QStringList{"id", "title"};
    QTest::newRow("micro-site rent houses") << "mtore/mshouseposts" << "type=1" << "key" << "title" << true
                                            << QStringList{"id", "title"};
    QTest::newRow("job adverts") << "mtore/joinusposts" << "" << "key" << "title" << true
                                 << QStringList{"id", "title", "xinzi", "tags"};
    QTest::newRow("stores") << "workcenter/storeposts" << "" << "key" << "name" << false
                            << QStringList{"id", "name"};
    // The field sent and the key searched have different names here, htcode and contractno, which
    // is why the table has a column for each.
    QTest::newRow("contracts") << "itcontract/posts" << "" << "htcode" << "contractno" << true
                               << QStringList{"id", "contractno", "typename", "qianyueren", "storename"};
    QTest::newRow("deal contracts") << "app/scontractposts" << "" << "xiaoqu" << "xiaoqu" << true
                                    << QStringList{"id", "houseaddress"};
}

// Reads a list in small pages and then searches it, with the same steps for each picker. The first
// request goes out before sign-in and has to be refused with 400.
void TestDemoSignIn::pickersPageThroughTheirRows()
{
    QFETCH(QString, path);
    QFETCH(QString, extra);
    QFETCH(QString, searchField);
    QFETCH(QString, searchedKey);
    QFETCH(bool, paged);
    QFETCH(QStringList, rowKeys);

    const standin::DemoAccount demo = m_company->demoAccount();
    QCOMPARE(sessionCall(path).code, 400);
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));

    // Asks for one page. A failed request gives an empty array, which ends the paging loop and
    // then fails the size check after it. The total is written for paged lists only, as -1 when
    // the reply has none.
    auto fetch = [&](const QString &key, int pageIndex, int pageSize, int *total) {
        QByteArray body = FormBody()
                              .add(searchField, key)
                              .add(QStringLiteral("pageindex"), pageIndex)
                              .add(QStringLiteral("pagesize"), pageSize)
                              .toUtf8();
        // Appended as it stands, without encoding, so the table must hold finished form text such
        // as type=0.
        if (!extra.isEmpty())
            body += '&' + extra.toUtf8();
        const Outcome outcome = sessionCall(path, body);
        if (outcome.kind != QLatin1String("success"))
            return QJsonArray();
        if (!paged)
            return outcome.data.toArray();
        *total = outcome.data.toObject().value("total").toInt(-1);
        return outcome.data.toObject().value("data").toArray();
    };

    // Small pages, until one comes back short: every row once.
    const int pageSize = 2;
    int total = -1;
    QSet<int> ids;
    QJsonArray all;
    // Stops at the first page with fewer than two rows: five rows come as 2, 2, 1, and four as 2,
    // 2, 0. The upper limit ends the loop if a server ignores the page number, though the check
    // for repeated ids would fail before that.
    for (int page = 1; page < 500; ++page) {
        const QJsonArray rows = fetch(QString(), page, pageSize, &total);
        QVERIFY(rows.size() <= pageSize);
        for (const QJsonValue &row : rows) {
            for (const QString &key : rowKeys)
                QVERIFY2(row.toObject().contains(key), qPrintable(key));
            QVERIFY(!ids.contains(row.toObject().value("id").toInt()));
            ids.insert(row.toObject().value("id").toInt());
            all.append(row);
        }
        if (rows.size() < pageSize)
            break;
    }
    // More than one page is needed, otherwise the loop has not shown that the second page
    // continues the first.
    QVERIFY(all.size() > pageSize);
    if (paged)
        QCOMPARE(total, all.size());
    // Without a page size a page holds 20 rows.
    QCOMPARE(fetch(QString(), 1, 0, &total).size(), qMin(20, all.size()));

    // Taken from the last row, which lies beyond the first small page, so the search has to look
    // through the whole list and not just its first rows.
    const QString key = all.last().toObject().value(searchedKey).toString();
    const QJsonArray found = fetch(key, 1, 200, &total);
    QVERIFY(!found.isEmpty());
    // The search has to leave something out: a server that ignored the field would return the full
    // list, and the key would still be found in some of its rows.
    QVERIFY(found.size() < all.size() || all.size() == 1);
    for (const QJsonValue &row : found)
        QVERIFY(row.toObject().value(searchedKey).toString().contains(key));
    QVERIFY(found.contains(all.last()));
    // Read as SQL, this text would match everything; read as a plain key, it matches no row.
    QVERIFY(fetch(QStringLiteral("%' or 1=1 --"), 1, 200, &total).isEmpty());
}

// The type narrows the stores: 0 gives all three, 1 the account's own store, and 2 that store with
// only the account itself as staff. A request without a type is answered like type 0.
void TestDemoSignIn::staffPickerFollowsTheDataRange()
{
    const standin::DemoAccount demo = m_company->demoAccount();
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));
    auto stores = [this](int type) {
        return sessionCall(QStringLiteral("workcenter/allstaff"), FormBody().add(QStringLiteral("type"), type))
            .data.toArray();
    };
    QCOMPARE(stores(0).size(), 3);
    QCOMPARE(sessionCall(QStringLiteral("workcenter/allstaff")).data.toArray(), stores(0));
    QCOMPARE(stores(1).size(), 1);
    const QJsonArray own = stores(2);
    QCOMPARE(own.size(), 1);
    QCOMPARE(own.first().toObject().value("staff").toArray().size(), 1);
    QCOMPARE(own.first().toObject().value("staff").toArray().first().toObject().value("id").toInt(), demo.staffId);
}

// Goes through what the client asks around its start: the version with its page, the start
// picture, then the invitations, prompts and unlocking after sign-in.
void TestDemoSignIn::startupPaths()
{
    const QJsonObject current = startupCall(QStringLiteral("publics/getcurrentVersion"), "version=2.2.0.0")
                                    .data.toObject();
    // Without an offer the server names the client's own version, so there is nothing to update
    // to.
    QCOMPARE(current.value("version").toString(), programVersion);
    QVERIFY(current.value("des_url").toString().startsWith(m_server->rootUrl()));
    // A plain access manager, not one of the client's request classes: the page has to open
    // without a session, as it would in a browser.
    QNetworkAccessManager nam;
    std::unique_ptr<QNetworkReply> page(nam.get(QNetworkRequest(QUrl(current.value("des_url").toString()))));
    QTRY_VERIFY(page->isFinished());
    QCOMPARE(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    standin::VersionOffer offer;
    offer.version = QStringLiteral("2.3.0.0");
    offer.upgradeWay = QStringLiteral("back_update");
    m_accounts->setVersionOffer(offer);
    // This path differs from the one above by its last letter. Both are answered, and the offer
    // set just before shows up in this one.
    const QJsonObject newer = startupCall(QStringLiteral("publics/getcurrentVersiont"), QByteArray()).data.toObject();
    QCOMPARE(newer.value("version").toString(), offer.version);
    QCOMPARE(newer.value("upgradeway").toString(), offer.upgradeWay);

    const Outcome picture = startupCall(QStringLiteral("publics/indexpage"), QByteArray());
    QCOMPARE(picture.kind, QStringLiteral("success"));
    // No picture is a successful reply with an empty string, so both the type and the content are
    // checked.
    QVERIFY(picture.data.isString());
    QVERIFY(picture.data.toString().isEmpty());

    QCOMPARE(sessionCall(QStringLiteral("app/newhousepromptposts")).code, 400);
    const standin::DemoAccount demo = m_company->demoAccount();
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));
    // The demo account is invited nowhere, has invited people already in each
    // state, and prompts wait for it.
    const Outcome invitedTo = sessionCall(QStringLiteral("workcenter/companyInviteInfo"));
    QCOMPARE(invitedTo.kind, QStringLiteral("success"));
    // An account without invitations gets an empty array. The type is tested too, because
    // toArray() would turn a null or an object into an empty array as well.
    QVERIFY(invitedTo.data.isArray() && invitedTo.data.toArray().isEmpty());
    for (int state = 0; state < 3; ++state) {
        const Outcome sent = sessionCall(QStringLiteral("workcenter/inviteposts"),
                                         FormBody().add(QStringLiteral("status"), state).add(QStringLiteral("pageindex"), 1));
        QCOMPARE(sent.kind, QStringLiteral("success"));
        QVERIFY(!sent.data.toArray().isEmpty());
    }
    const Outcome prompts = sessionCall(QStringLiteral("app/newhousepromptposts"));
    QCOMPARE(prompts.kind, QStringLiteral("success"));
    QVERIFY(!prompts.data.toArray().isEmpty());
    QCOMPARE(sessionCall(QStringLiteral("account/unlock"), FormBody().add(QStringLiteral("password"), demo.password))
                 .kind,
             QStringLiteral("success"));
    // A wrong password is refused with 405, distinct from the 400 of a lost session, so the client
    // can tell a typing error from the need to sign in again.
    QCOMPARE(sessionCall(QStringLiteral("account/unlock"), FormBody().add(QStringLiteral("password"), "wrong")).code,
             405);
}

void TestDemoSignIn::listsAskedWithoutPagingHoldEveryMatch_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fields");   // the list's own fields, without paging

    // Lists that hold more than a page of the demo manager's records; a
    // chooser asks them without paging and shows what comes.
    QTest::newRow("buying customers (day-work chooser)") << "app/clientposts" << "type=3&gongsitype=1";
    QTest::newRow("renting customers (day-work chooser)") << "app/clientposts" << "type=4&gongsitype=1";
    QTest::newRow("micro-site sale houses") << "mtore/mshouseposts" << "type=0";
    QTest::newRow("e-contracts") << "itcontract/posts" << "";
    QTest::newRow("deal contracts") << "app/scontractposts" << "";
    QTest::newRow("rent contracts") << "app/scontractrentposts" << "";
    QTest::newRow("call records") << "call/recordpost" << "type=0";
}

// Collects a list's ids page by page, asks once more without paging and expects the same set. At
// the end page 2 is requested alone: a list of 27 rows must give 7, one of 45 must give 20.
void TestDemoSignIn::listsAskedWithoutPagingHoldEveryMatch()
{
    QFETCH(QString, path);
    QFETCH(QString, fields);

    const standin::DemoAccount demo = m_company->demoAccount();
    QCOMPARE(signIn(demo.phone, demo.password).kind, QStringLiteral("success"));
    // Some of these paths answer with a plain array and others with an object that holds the rows
    // under "data"; both are reduced to the rows.
    auto rowsOf = [](const QJsonValue &data) {
        return data.isArray() ? data.toArray() : data.toObject().value("data").toArray();
    };
    auto ask = [&](const QByteArray &paging) {
        QByteArray body = fields.toUtf8();
        // The separator is added only when the row has fields of its own: type=0 becomes
        // type=0&pageindex=1&pagesize=20, while an empty one starts directly with pageindex.
        if (!paging.isEmpty())
            body += (body.isEmpty() ? "" : "&") + paging;
        const Outcome outcome = sessionCall(path, body);
        // QCOMPARE leaves the enclosing function with a bare return, which does not fit a lambda
        // returning rows. Wrapped like this it still records the failure, and the outer lambda
        // goes on to return what it has.
        [&] { QCOMPARE(outcome.kind, QStringLiteral("success")); }();
        return rowsOf(outcome.data);
    };

    // The pages a list page asks for, one after another until one comes short.
    QSet<int> paged;
    for (int page = 1; page < 200; ++page) {
        const QJsonArray rows = ask(QByteArrayLiteral("pageindex=") + QByteArray::number(page) + "&pagesize=20");
        QVERIFY(rows.size() <= 20);
        for (const QJsonValue &row : rows)
            paged.insert(row.toObject().value("id").toInt());
        if (rows.size() < 20)
            break;
    }
    // With 20 rows or fewer, a server that cut the unpaged reply to one page would go unnoticed,
    // so the generated data must give more.
    QVERIFY2(paged.size() > 20, "the list holds no more than a page: the row shows nothing");

    QSet<int> whole;
    for (const QJsonValue &row : ask(QByteArray()))
        whole.insert(row.toObject().value("id").toInt());
    // The sizes are compared first because two plain numbers, such as 20 against 63, show at a
    // glance that the reply was cut to one page.
    QCOMPARE(whole.size(), paged.size());
    QCOMPARE(whole, paged);
    // Asked with its page, a list keeps it.
    QCOMPARE(ask("pageindex=2&pagesize=20").size(), qMin(20, paged.size() - 20));
}

QTEST_MAIN(TestDemoSignIn)
#include "tst_demosignin.moc"
