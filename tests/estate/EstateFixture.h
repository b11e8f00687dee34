#pragma once

#include "TestSupport.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace standin {
class DemoAccounts;
class DemoCompany;
class StandinServer;
}

// A small demo company served on a free local port, its demo account signed
// in, both local databases open and the store synchronised once.
class EstateFixture
{
public:
    EstateFixture();
    ~EstateFixture();

    // The company lives in memory, or in databaseFile, which a test may
    // then read and write beside the stand-in.
    bool start(const QString &databaseFile = QString());
    // The user record the client keeps for phone: manager or not, rights.
    void setUser(const QString &phone, bool manager, const QList<int> &rights);
    bool signIn(const QString &phone);
    // Runs an incremental synchronisation to its end.
    bool sync();
    // A staff member of the demo company who is no manager (an agent).
    QVariantMap agent();
    // The first staff member of job (its name) who is no manager; empty
    // when there is none.
    QVariantMap member(const QString &jobName);
    // Signs that member in; an empty job keeps the one signed in. False
    // when there is none or the sign-in fails.
    bool signInAsMember(const QString &jobName);

    standin::DemoCompany &company() { return *m_company; }
    standin::StandinServer &server() { return *m_server; }
    QString demoPhone() const;

    // Without a server: opens fresh user and company databases for phone of
    // company and stores the user's record (manager flag, store, the selected
    // right items).
    static bool openDatabases(const QString &phone, int company, bool manager, const QList<int> &rights = {});
    // Writes a PNG of width x height with noise (so it compresses poorly) to
    // path; false when it could not be written.
    static bool writePicture(const QString &path, int width, int height);

private:
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<standin::DemoCompany> m_company;
    std::unique_ptr<standin::DemoAccounts> m_accounts;
    std::unique_ptr<standin::StandinServer> m_server;
};
