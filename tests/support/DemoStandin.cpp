#include "DemoStandin.h"
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QSet>

#include <algorithm>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Longer than a request's own transfer time-out, so that the request object
// always tells its outcome first, however busy the machine is.
constexpr int outcomeWaitMs = 90000;
} // namespace

// An unset or unreadable variable, and any number below 2, gives 1; "5000" gives 5000.
qint64 standinIdsFrom()
{
    bool ok = false;
    const qint64 from = qEnvironmentVariable("DOMORA_STANDIN_IDS_FROM").toLongLong(&ok);
    return ok && from > 1 ? from : 1;
}

// Ids are settled before the company is installed, and everything is installed before the server
// starts. An idsFrom() of 1 counts as not told, so a company set to 1 on purpose still takes the
// environment's value. Returns null when the server does not start.
std::unique_ptr<standin::StandinServer> serveDemo(standin::DemoCompany &company, standin::DemoAccounts *accounts)
{
    auto server = std::make_unique<standin::StandinServer>();
    // A company told its ids already keeps them.
    if (company.idsFrom() == 1)
        company.setIdsFrom(standinIdsFrom());
    company.install(*server);
    if (accounts)
        accounts->install(*server);
    if (!server->start())
        return nullptr;
    return server;
}

// The seed and the clock are constants, so the data does not hang on the day a test runs.
standin::DemoOptions smallDemoOptions()
{
    standin::DemoOptions options;
    options.seed = 7;
    options.listings = 60;
    options.stores = 2;
    options.staffPerStore = 3;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    return options;
}

// Works on a copy, and the key decides with the value. Strings get the server's root in place of
// {root} and then go through wireText. Integers change only if the server shifts ids, the key
// names a record and the value is above zero, so a 0 stays 0. Other types pass through untouched.
QVariantMap asServed(const QVariantMap &record, const standin::StandinServer &server)
{
    // The ids as the wire carries them, as a sync of the record would.
    const standin::WireIds &ids = server.wireIds();
    QVariantMap served = record;
    for (auto it = served.begin(); it != served.end(); ++it) {
        QVariant &value = it.value();
        if (value.type() == QVariant::String) {
            value = ids.wireText(it.key(), value.toString().replace(QStringLiteral("{root}"), server.rootUrl()));
        } else if (ids.shifts() && ids.namesRecords(it.key())
                   && (value.type() == QVariant::Int || value.type() == QVariant::LongLong) && value.toLongLong() > 0) {
            value = ids.toWire(value.toLongLong());
        }
    }
    return served;
}

// The wait ends on loadFinish, not on success or failure, so both outcomes take the same way out.
// After a time-out only a warning is given, and the outcome comes back with whatever had arrived
// by then.
SessionOutcome sessionCall(const QString &address, const QByteArray &body)
{
    NetRequestObjecet request;
    request.disableAlerts();
    SessionOutcome outcome;
    bool finished = false;
    QObject::connect(&request, &NetRequestObjecet::loadSuccess, &request, [&outcome](const QJsonValue &data) {
        outcome.success = true;
        outcome.data = data;
    });
    QObject::connect(&request, &NetRequestObjecet::loadFail, &request, [&outcome](int code) { outcome.code = code; });
    QObject::connect(&request, &NetRequestObjecet::loadFinish, &request, [&finished] { finished = true; });
    request.download(address, body);
    if (!QTest::qWaitFor([&finished] { return finished; }, outcomeWaitMs))
        qWarning("no answer from %s", qPrintable(address));
    outcome.message = request.lastMessage();
    return outcome;
}

// Any of three signals ends the wait, but only loadSuccess makes the result true; a failure, a
// login limit and a time-out all return false.
bool signInAt(const QString &rootUrl, const QString &phone, const QString &password)
{
    HttpRequestObject request;
    bool succeeded = false;
    bool finished = false;
    QObject::connect(&request, &HttpRequestObject::loadSuccess, &request,
                     [&succeeded](const QJsonValue &) { succeeded = true; });
    QObject::connect(&request, &HttpRequestObject::loadSuccess, &request, [&finished] { finished = true; });
    QObject::connect(&request, &HttpRequestObject::loadFail, &request, [&finished] { finished = true; });
    QObject::connect(&request, &HttpRequestObject::loginLimit, &request, [&finished] { finished = true; });
    request.post(rootUrl + QStringLiteral("userinfo/signin"),
                 FormBody().add(QStringLiteral("phone"), phone).add(QStringLiteral("password"), password));
    if (!QTest::qWaitFor([&finished] { return finished; }, outcomeWaitMs))
        qWarning("no answer to the sign-in at %s", qPrintable(rootUrl));
    return succeeded;
}

DemoServed::DemoServed()
    : m_root(std::make_unique<TempAppRoot>())
    , m_ui(std::make_unique<RecordingRequestUi>())
{
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

DemoServed::~DemoServed()
{
    // Taken down against the order of building: the server had accounts and company installed on
    // it, and the accounts were built on the company, so each goes before what it was given. The
    // application root goes last of the members.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// An empty file name gives an SQLite database in memory. error may be null; create() receives it
// as it is, and the server's failure writes to it only when it is set.
bool DemoServed::start(const Size &size, QString *error, const QString &file)
{
    standin::DemoOptions options;
    options.seed = size.seed;
    options.listings = size.listings;
    options.stores = size.stores;
    options.staffPerStore = size.staffPerStore;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    m_company = standin::DemoCompany::create(file.isEmpty() ? QStringLiteral(":memory:") : file, options,
                                             error);
    if (!m_company)
        return false;
    m_accounts = std::make_unique<standin::DemoAccounts>(*m_company);
    // Has to come before serveDemo, which fills in the environment's value only while the company
    // still reports 1.
    if (size.idsFrom > 0)
        m_company->setIdsFrom(size.idsFrom);
    m_server = serveDemo(*m_company, m_accounts.get());
    if (!m_server && error)
        *error = QStringLiteral("the stand-in server did not start");
    return m_server != nullptr;
}

bool DemoServed::signInManager()
{
    return signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234"));
}

// Each step needs the one before, and the first failure returns false. The user key and company id
// are set before the databases are created, the id in its wire form so that it matches what the
// server sends. The result is true only if allLoadFinish arrives within the wait.
bool DemoServed::openStoresOfManager(const QList<int> &downloads)
{
    if (!signInManager())
        return false;
    userKey = m_company->demoAccount().phone;
    companyIdText = QString::number(m_company->wireId(m_company->companyId()));
    if (!BaseSqlObject().createDB(UserDB) || !BaseSqlObject().createDB(CompanyDB))
        return false;
    BaseSqlObject download;
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(downloads);
    return done.wait(outcomeWaitMs);
}

// change() gets an undefined value when the body has no "data"; leaving it undefined keeps the key
// out, since inserting an undefined value removes a key. A body that is no JSON object is treated
// as an empty envelope.
QByteArray withChangedData(const QByteArray &body, const std::function<void(QJsonValue &data)> &change)
{
    QJsonObject envelope = QJsonDocument::fromJson(body).object();
    QJsonValue data = envelope.value(QStringLiteral("data"));
    change(data);
    envelope.insert(QStringLiteral("data"), data);
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Compares counts path by path: three requests to a path with two answers give false. A server
// that was asked nothing counts as answered.
bool everyRequestAnswered(const standin::StandinServer &server)
{
    QSet<QString> paths;
    for (const standin::Request &request : server.requests())
        paths.insert(request.path);
    for (const QString &path : qAsConst(paths)) {
        if (server.answerCount(path) < server.requestsTo(path).size())
            return false;
    }
    return true;
}

namespace {

// With SETTLE_TRACE set, what kept the windows from settling: a spinner that
// turns, a reply not read, a request not answered.
void tellUnsettled(const standin::StandinServer &server)
{
    if (!qEnvironmentVariableIsSet("SETTLE_TRACE"))
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (const QProgressIndicator *spinner : window->findChildren<QProgressIndicator *>()) {
            if (spinner->isAnimated())
                qWarning() << "unsettled: a spinner turns in" << spinner->parentWidget();
        }
        for (const QNetworkReply *reply : window->findChildren<QNetworkReply *>()) {
            if (!reply->isFinished())
                qWarning() << "unsettled: a reply is not read" << reply->url();
        }
    }
    if (!everyRequestAnswered(server))
        qWarning() << "unsettled: a request is not answered";
}

} // namespace

// Polls for up to 30 seconds until no spinner turns, every reply under a top-level window is
// finished, every request is answered and the request count has stood still for 300 ms. Any breach
// restarts the clock, so a request sent in reaction to a reply, taking the count from 4 to 5,
// begins the wait anew.
bool settleShownWindows(const standin::StandinServer &server)
{
    const auto quiet = [&server] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            for (const QNetworkReply *reply : window->findChildren<QNetworkReply *>()) {
                if (!reply->isFinished())
                    return false;
            }
        }
        return everyRequestAnswered(server);
    };
    // No count equals -1, so the first poll to get past the spinners always restarts the timer
    // before elapsed() is read.
    int seen = -1;
    QElapsedTimer still;
    // On a time-out the comma expression reports what is still busy and then yields false.
    return QTest::qWaitFor([&] {
        // The replies read too: a busy machine may answer before a page has
        // taken the reply, its wait cover still up.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            const auto spinners = window->findChildren<QProgressIndicator *>();
            if (std::any_of(spinners.begin(), spinners.end(), [](const QProgressIndicator *p) { return p->isAnimated(); })) {
                still.restart();
                return false;
            }
        }
        const int now = server.requestCount();
        if (!quiet() || now != seen) {
            seen = now;
            still.restart();
            return false;
        }
        return still.elapsed() >= 300;
    }, 30000) || (tellUnsettled(server), false);
}
