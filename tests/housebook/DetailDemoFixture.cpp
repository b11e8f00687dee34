/*
 * Runs a demo company behind a local server and puts the client's global login state in step with
 * it, so that tests can work as a signed-in user. startDemo builds the company, its accounts and
 * the server; signInDemo then needs both the server and the company, so it may only follow a
 * successful start. stopDemo undoes both and clears the login cookies, which are globals and would
 * otherwise carry over into the next test.
 */
#include "DetailDemoFixture.h"

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonDocument>
#include <QWidget>
#include <QJsonObject>

bool DetailDemoFixture::startDemo(int seed, int listings)
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    options.seed = seed;
    options.listings = listings;
    options.stores = 2;
    options.staffPerStore = 3;
    QString error;
    m_company = standin::DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    if (!m_company) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    m_accounts = std::make_unique<standin::DemoAccounts>(*m_company);
    // The server gets a bare pointer to the accounts, so m_accounts must outlive it.
    m_server = serveDemo(*m_company, m_accounts.get());
    if (!m_server)
        return false;
    initApiPaths(m_server->rootUrl());
    return true;
}

void DetailDemoFixture::stopDemo()
{
    // The server goes first, while the accounts and company it was given still exist. Resetting an
    // empty pointer does nothing, so a start that failed halfway can be cleaned up here too.
    m_server.reset();
    houseSyncRunning = false;
    m_accounts.reset();
    m_company.reset();
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

bool DetailDemoFixture::signInDemo(const QString &phone, bool manager, const QJsonArray *rights)
{
    if (!signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234"))) {
        qWarning("sign-in of %s failed", qPrintable(phone));
        return false;
    }
    const standin::DemoStaff staff = m_company->staff(phone);
    userKey = phone;
    // The records as the client is served them.
    const qint64 company = m_company->wireId(m_company->companyId());
    companyIdText = QString::number(company);
    if (!BaseSqlObject().createDB(UserDB) || !BaseSqlObject().createDB(CompanyDB))
        return false;
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", m_company->wireId(staff.storeId)}, {"phone", phone},
                           {"userid", m_company->wireId(staff.id)}, {"name", staff.name}, {"store", staff.storeName}};
    const QJsonObject init{{"companyid", company}, {"userinfo", info}};
    if (!user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact))))
        return false;
    // Null rights leave "userauth" unwritten, while an empty array is stored as an entry with
    // empty content.
    if (!rights)
        return true;
    // Rights of ["a"] are stored as [{"content":["a"],"name":"房源"}].
    return user.updateValue(QStringLiteral("userauth"),
                            QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"name", "房源"}, {"content", *rights}}})
                                                  .toJson(QJsonDocument::Compact)));
}

