#pragma once

// What the screenshot tools share: waiting on the event loop and saving a
// widget's picture into the shots folder.

#include "core/ApiPaths.h"
#include "platform/AppPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace shots {

// Runs the event loop until done() holds or ms have passed; done()'s last answer.
inline bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

inline void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

// Shows widget, lets it settle and saves its picture as folder/name.
inline bool save(QWidget *widget, const QString &folder, const QString &name)
{
    widget->show();
    widget->raise();
    settle(1500);
    const bool ok = widget->grab().save(QDir(folder).filePath(name));
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(name));
    return ok;
}

// The whole screen, for pop-ups over the page, saved as folder/name.
inline bool saveScreen(const QString &folder, const QString &name)
{
    settle(1500);
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(name));
    return ok;
}

// The signed-in user's row and the downloads of ids into the client's
// tables, as a sign-in fills them; false when they did not all end in time.
inline bool loadUserTables(const QString &phone, const QList<int> &ids)
{
    UserMessage_DataSqlTable user;
    user.insertUserRow(phone);
    bool loaded = false;
    QObject::connect(&user, &BaseSqlObject::allLoadFinish, &user, [&loaded] { loaded = true; });
    user.updataSqlData(ids);
    return waitFor([&] { return loaded; }, 20000);
}

// What every picture tool starts with: the folder its pictures go to (the
// first argument, "." without one) and an application root of its own in a
// temporary folder, for as long as the tool runs.
struct ShotRun
{
    ShotRun(int argc, char **argv)
        : folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."))
    {
        AppPaths::setRootForTests(root.path());
    }
    const QString folder;
    QTemporaryDir root;
};

// A demo company served in this process on a free local port, its demo
// account signed in and its databases open, as the client would have them.
struct DemoSession
{
    std::unique_ptr<standin::DemoCompany> company;
    std::unique_ptr<standin::DemoAccounts> accounts;
    standin::StandinServer server;

    bool start(int listings)
    {
        standin::DemoOptions options;
        options.listings = listings;
        QString error;
        company = standin::DemoCompany::create(QStringLiteral(":memory:"), options, &error);
        if (!company) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        accounts = std::make_unique<standin::DemoAccounts>(*company);
        company->install(server);
        accounts->install(server);
        if (!server.start())
            return false;
        initApiPaths(server.rootUrl());
        const standin::DemoAccount demo = company->demoAccount();
        if (!signIn(demo.phone, demo.password))
            return false;
        companyIdText = QString::number(company->companyId());
        BaseSqlObject().createDB(UserDB);
        BaseSqlObject().createDB(CompanyDB);
        return true;
    }

    // The client's record of the demo account as a manager, as the sign-in
    // would write it.
    void writeManagerRecord()
    {
        const standin::DemoAccount demo = company->demoAccount();
        const standin::DemoStaff staff = company->staff(demo.phone);
        const QJsonObject info{{"ismanager", true}, {"storeid", staff.storeId}, {"phone", demo.phone},
                               {"userid", staff.id}, {"name", staff.name}, {"store", staff.storeName}};
        const QJsonObject init{{"companyid", company->companyId()}, {"userinfo", info}};
        UserMessage_DataSqlTable().updateValue(QStringLiteral("init"),
                                               QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
    }

    // Signs phone in and makes it the client's user; false when the server
    // did not accept it in time.
    bool signIn(const QString &phone, const QString &password)
    {
        HttpRequestObject request;
        bool signedIn = false;
        QObject::connect(&request, &HttpRequestObject::loadSuccess, &request,
                         [&signedIn](const QJsonValue &) { signedIn = true; });
        request.post(server.rootUrl() + QStringLiteral("userinfo/signin"),
                     FormBody().add(QStringLiteral("phone"), phone).add(QStringLiteral("password"), password));
        if (!waitFor([&] { return signedIn; }, 10000))
            return false;
        userKey = phone;
        return true;
    }
};

} // namespace shots
