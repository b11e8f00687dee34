#pragma once

#include "TestSupport.h"

#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QRect>
#include <QString>

#include <memory>

// A small demo company served on a free local port, for the tests of the
// listing detail window's pages: a fresh application root per test and the
// client signed in as any of the company's staff.
class DetailDemoFixture
{
protected:
    bool startDemo(int seed, int listings);
    void stopDemo();
    // Signs phone in, opens its databases and stores its user record
    // (manager flag, store, staff); with rights also its house book rights.
    bool signInDemo(const QString &phone, bool manager, const QJsonArray *rights = nullptr);

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<standin::DemoCompany> m_company;
    std::unique_ptr<standin::DemoAccounts> m_accounts;
    std::unique_ptr<standin::StandinServer> m_server;
};

class QWidget;

