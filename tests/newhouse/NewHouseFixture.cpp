#include "NewHouseFixture.h"

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/LocalSocketServerObject.h"
#include "standin/DemoAccounts.h"
#include "standin/DemoCompany.h"
#include "standin/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QRandomGenerator>

NewHouseFixture::NewHouseFixture() = default;

NewHouseFixture::~NewHouseFixture()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    LocalSocketServerObject::clearPortOffset();
    LocalSocketServerObject::setDestinationAddress(QHostAddress());
    currentWindowName.clear();
    loginCookieHeader = QVariant();
    loginCookies.clear();
    m_ui.reset();
    m_root.reset();
}

bool NewHouseFixture::start()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    standin::DemoOptions options;
    options.listings = 200;
    options.stores = 2;
    options.staffPerStore = 4;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = standin::DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    if (!m_company) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    m_accounts = std::make_unique<standin::DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    if (!m_server)
        return false;
    initApiPaths(m_server->rootUrl());
    LocalSocketServerObject::setPortOffset(40000 + int(QRandomGenerator::global()->bounded(20000)));
    LocalSocketServerObject::setDestinationAddress(QHostAddress(QStringLiteral("127.255.255.255")));
    currentWindowName = QStringLiteral("Main");
    return signIn(demoPhone());
}

QString NewHouseFixture::demoPhone() const
{
    return m_company->demoAccount().phone;
}

bool NewHouseFixture::signIn(const QString &phone)
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    loginCookieHeader = QVariant();
    loginCookies.clear();
    if (!signInAt(m_server->rootUrl(), phone, m_company->demoAccount().password))
        return false;
    userKey = phone;
    companyIdText = QString::number(m_company->companyId());
    if (!BaseSqlObject().createDB(UserDB) || !BaseSqlObject().createDB(CompanyDB))
        return false;
    CompanySQLConfig_DataSqltable().setValue(QStringLiteral("companyid"), m_company->companyId());
    setUser(m_company->staff(phone).manager, {});
    return true;
}

void NewHouseFixture::setUser(bool manager, const QList<int> &rights, const QString &sons)
{
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"),
                     QString::fromUtf8(QJsonDocument(QJsonObject{
                                           {"userinfo", QJsonObject{{"phone", userKey}, {"ismanager", manager}}},
                                           {"cityname", "合肥"},
                                           {"citylng", "117.227239"},
                                           {"citylat", "31.820586"}})
                                           .toJson(QJsonDocument::Compact)));
    QJsonArray content;
    for (int item : rights) {
        QJsonObject entry{{"id", item}, {"selected", true}};
        if (item == 60 || item == 61)
            entry.insert(QStringLiteral("sons"), sons);
        content.append(entry);
    }
    user.updateValue(QStringLiteral("userauth"),
                     QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"id", 11}, {"title", "新房"}, {"content", content}}})
                                           .toJson(QJsonDocument::Compact)));
}

QString NewHouseFixture::agentPhone()
{
    const SessionOutcome outcome = sessionCall(api::workcenter_stafflist);
    for (const QJsonValue &value : outcome.data.toArray()) {
        const QJsonObject staff = value.toObject();
        if (staff.value("ismanager").toInt() == 0 && staff.value("jobname").toString() == QStringLiteral("置业顾问"))
            return staff.value("phone").toString();
    }
    return QString();
}
