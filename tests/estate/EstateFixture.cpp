#include "EstateFixture.h"

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/LocalSocketServerObject.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

EstateFixture::EstateFixture() = default;

EstateFixture::~EstateFixture()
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
    houseSyncRunning = false;
    m_ui.reset();
    m_root.reset();
}

bool EstateFixture::start(const QString &databaseFile)
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    standin::DemoOptions options;
    options.listings = 400;
    options.stores = 2;
    options.staffPerStore = 4;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = standin::DemoCompany::create(databaseFile.isEmpty() ? QStringLiteral(":memory:") : databaseFile,
                                             options, &error);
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

QString EstateFixture::demoPhone() const
{
    return m_company->demoAccount().phone;
}

bool EstateFixture::signIn(const QString &phone)
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    loginCookieHeader = QVariant();
    loginCookies.clear();
    if (!signInAt(m_server->rootUrl(), phone, m_company->demoAccount().password))
        return false;
    userKey = phone;
    companyIdText = QString::number(m_company->wireId(m_company->companyId()));
    if (!BaseSqlObject().createDB(UserDB) || !BaseSqlObject().createDB(CompanyDB))
        return false;
    CompanySQLConfig_DataSqltable().setValue(QStringLiteral("companyid"), m_company->wireId(m_company->companyId()));
    const standin::DemoStaff staff = m_company->staff(phone);
    setUser(phone, staff.manager, {});
    return true;
}

void EstateFixture::setUser(const QString &phone, bool manager, const QList<int> &rights)
{
    const standin::DemoStaff staff = m_company->staff(phone);
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"),
                     QString::fromUtf8(QJsonDocument(QJsonObject{
                                           {"userinfo", QJsonObject{{"phone", phone},
                                                                    {"userid", staff.id > 0 ? m_company->wireId(staff.id) : 0},
                                                                    {"name", staff.name},
                                                                    {"storeid", staff.storeId > 0 ? m_company->wireId(staff.storeId) : 0},
                                                                    {"ismanager", manager}}},
                                           {"citylng", "103.83"},
                                           {"citylat", "36.06"}})
                                           .toJson(QJsonDocument::Compact)));
    QJsonArray content;
    for (int item : rights)
        content.append(QJsonObject{{"id", item}, {"selected", true}});
    user.updateValue(QStringLiteral("userauth"),
                     QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"id", 4}, {"title", "小区"}, {"content", content}}})
                                           .toJson(QJsonDocument::Compact)));
}

bool EstateFixture::sync()
{
    BaseSqlObject engine;
    QSignalSpy finished(&engine, &BaseSqlObject::loadDataFinish);
    engine.download_house(false, false);
    return finished.count() > 0 || finished.wait(30000);
}

QVariantMap EstateFixture::agent()
{
    return member(QStringLiteral("置业顾问"));
}

bool EstateFixture::signInAsMember(const QString &jobName)
{
    if (jobName.isEmpty())
        return true;
    const QString phone = member(jobName).value(QStringLiteral("phone")).toString();
    return !phone.isEmpty() && signIn(phone);
}

QVariantMap EstateFixture::member(const QString &jobName)
{
    const SessionOutcome outcome = sessionCall(api::workcenter_stafflist);
    for (const QJsonValue &value : outcome.data.toArray()) {
        const QJsonObject staff = value.toObject();
        if (staff.value("ismanager").toInt() == 0 && staff.value("jobname").toString() == jobName)
            return staff.toVariantMap();
    }
    return QVariantMap();
}

bool EstateFixture::openDatabases(const QString &phone, int company, bool manager, const QList<int> &rights)
{
    userKey = phone;
    companyIdText = QString::number(company);
    if (!BaseSqlObject().createDB(UserDB) || !BaseSqlObject().createDB(CompanyDB))
        return false;
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", phone}};
    QJsonArray items;
    for (int id : rights)
        items.append(QJsonObject{{"id", id}, {"selected", true}, {"range", 0}});
    const QJsonObject init{{"companyid", company}, {"userinfo", info}, {"cityname", "上海"},
                           {"citylng", "121.47"}, {"citylat", "31.23"}};
    return user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)))
           && user.updateValue(QStringLiteral("userauth"),
                               QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"name", "小区"}, {"content", items}}})
                                                     .toJson(QJsonDocument::Compact)));
}

bool EstateFixture::writePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random->generate();
    }
    return image.save(path, "PNG");
}
