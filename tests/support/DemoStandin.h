#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <memory>

namespace standin {
class DemoAccounts;
class DemoCompany;
class StandinServer;
} // namespace standin

// What the tests of the demo company start from and talk to it through; kept
// apart from TestSupport.h so that only the tests that use the stand-in link it.

// A stand-in server on a free port of 127.0.0.1 serving company's paths and,
// when given, the account paths (sign-in, codes, registration); null when it
// does not start.
std::unique_ptr<standin::StandinServer> serveDemo(standin::DemoCompany &company,
                                                  standin::DemoAccounts *accounts = nullptr);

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

// Signs phone in at the server under rootUrl through the start window's
// request object, which keeps the session cookie for later requests; false
// when no success arrives within ten seconds.
bool signInAt(const QString &rootUrl, const QString &phone, const QString &password);
