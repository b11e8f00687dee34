#pragma once

#include "TestSupport.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace standin {
class DemoAccounts;
class DemoCompany;
class StandinServer;
}

// A small demo company served on a free local port, its demo account (a
// manager) signed in and the local user record written.
class NewHouseFixture
{
public:
    NewHouseFixture();
    ~NewHouseFixture();

    bool start();
    bool signIn(const QString &phone);
    // The user record the client keeps: manager or not, the selected right
    // items, and items 60 and 61 with the sub-items sons.
    void setUser(bool manager, const QList<int> &rights, const QString &sons = QStringLiteral("楼盘详情"));
    // The phone of an agent of the company (no manager).
    QString agentPhone();

    standin::DemoCompany &company() { return *m_company; }
    standin::StandinServer &server() { return *m_server; }
    QString demoPhone() const;

private:
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<standin::DemoCompany> m_company;
    std::unique_ptr<standin::DemoAccounts> m_accounts;
    std::unique_ptr<standin::StandinServer> m_server;
};
