#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/RecordId.h"
#include "standin/base/DemoCompany.h"

#include <functional>
#include <memory>

namespace standin {
class DemoAccounts;
class DemoCompany;
class StandinServer;
} // namespace standin
class RecordingRequestUi;
class TempAppRoot;

// What the tests of the demo company start from and talk to it through; kept
// apart from TestSupport.h so that only the tests that use the stand-in link it.

// The first record id the demo companies of the tests are served with:
// DOMORA_STANDIN_IDS_FROM when set (a suite run again with ids past an int),
// else 1.
qint64 standinIdsFrom();
// The id the demo company serves the row stored under (its project 3001, its
// store 101) with: stored itself when its ids start from 1.
RecordId servedId(qint64 stored);

// A stand-in server on a free port of 127.0.0.1 serving company's paths and,
// when given, the account paths (sign-in, codes, registration); null when it
// does not start. Its ids start from standinIdsFrom() when the environment
// names one.
std::unique_ptr<standin::StandinServer> serveDemo(standin::DemoCompany &company,
                                                  standin::DemoAccounts *accounts = nullptr);

// A small demo company (60 listings, two stores of three) at 2024-06-01
// 12:00, for a test that makes one in a file of its own.
standin::DemoOptions smallDemoOptions();

// A stored record of the company as a client of server receives it: the
// mark of the stand-in's own address ("{root}") made the server's root.
QVariantMap asServed(const QVariantMap &record, const standin::StandinServer &server);

// What the request object of the pages after sign-in reported.
struct SessionOutcome
{
    bool success = false;
    int code = 0;   // of a failure
    QJsonValue data;
    QString message;
};

// body posted to address through the request object of the pages after
// sign-in, its alerts off; waits up to ten seconds for the answer.
SessionOutcome sessionCall(const QString &address, const QByteArray &body = QByteArray());

// A reply body of the application server's envelope with its "data" as
// change leaves it: for a test that alters what a real route answered.
QByteArray withChangedData(const QByteArray &body, const std::function<void(QJsonValue &data)> &change);

// Signs phone in at the server under rootUrl through the start window's
// request object, which keeps the session cookie for later requests; false
// when no success arrives within ten seconds.
bool signInAt(const QString &rootUrl, const QString &phone, const QString &password);

// Every request server took has its answer.
bool everyRequestAnswered(const standin::StandinServer &server);

// What the windows shown have asked of server has come: no request of any
// window is out, every one the server took is answered, no wait cover
// turns, and so for a third of a second, long enough for the replies' own
// follow-up requests to start. False when that does not come within 30 s.
bool settleShownWindows(const standin::StandinServer &server);

// What a test of the demo company starts from: a fresh app root, the request
// objects' alerts recorded, a demo company of seed's size in memory at
// 2024-06-01 12:00 served with its account paths, and no session. init()
// makes one, cleanup() drops it (which also forgets the session).
class DemoServed
{
public:
    struct Size
    {
        quint64 seed = 11;
        int listings = 300;
        int stores = 2;
        int staffPerStore = 4;
        // The first record id on the wire; 0: standinIdsFrom().
        qint64 idsFrom = 0;
    };
    DemoServed();
    ~DemoServed();
    // false with the reason in error when the company or its server fails.
    // file: the company's database file; empty: in memory.
    bool start(const Size &size, QString *error, const QString &file = QString());
    // Signs the demo company's manager in; false when that fails.
    bool signInManager();
    // Signs the manager in, opens his user and company databases and fills
    // them with the downloads the pages under test read (areas, jobs, the
    // user and his rights, stores, ...); false when any step fails.
    bool openStoresOfManager(const QList<int> &downloads);

    standin::DemoCompany &company() { return *m_company; }
    standin::DemoAccounts &accounts() { return *m_accounts; }
    standin::StandinServer &server() { return *m_server; }

private:
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<standin::DemoCompany> m_company;
    std::unique_ptr<standin::DemoAccounts> m_accounts;
    std::unique_ptr<standin::StandinServer> m_server;
};
