#include "DemoStandin.h"

#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QtTest>

std::unique_ptr<standin::StandinServer> serveDemo(standin::DemoCompany &company, standin::DemoAccounts *accounts)
{
    auto server = std::make_unique<standin::StandinServer>();
    company.install(*server);
    if (accounts)
        accounts->install(*server);
    if (!server->start())
        return nullptr;
    return server;
}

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
    if (!QTest::qWaitFor([&finished] { return finished; }, 10000))
        qWarning("no answer from %s", qPrintable(address));
    outcome.message = request.lastMessage();
    return outcome;
}

bool signInAt(const QString &rootUrl, const QString &phone, const QString &password)
{
    HttpRequestObject request;
    bool done = false;
    QObject::connect(&request, &HttpRequestObject::loadSuccess, &request, [&done](const QJsonValue &) { done = true; });
    request.post(rootUrl + QStringLiteral("userinfo/signin"),
                 FormBody().add(QStringLiteral("phone"), phone).add(QStringLiteral("password"), password));
    return QTest::qWaitFor([&done] { return done; }, 10000);
}
