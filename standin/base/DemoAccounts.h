#pragma once

#include "standin/server/StandinServer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace standin {

class DemoCompany;

// What the version check offers.
struct VersionOffer
{
    QString version;        // empty: the client's own version, so no update
    QString upgradeWay;     // "no_alert", "must", "back_update" or anything else for the pop-up
    QString description;    // empty: the client's default text
    QString changeLogUrl;   // empty: the stand-in's own change-log page

    // The protocol's "upgradeway" for the name the stand-in's option takes:
    // "quiet" (no prompt), "prompt" (the new-version pop-up), "must" (a
    // forced upgrade), "background" (the updater downloads at start, the next
    // start offers to install). Nothing for any other name.
    static std::optional<QString> upgradeWayNamed(const QString &name);
};

// The accounts of a demo company as the start window meets them: sign-in
// with sessions, verification codes, registration of a new company, password
// recovery and change (the old password checked), the login limit and leaving
// the company, unlocking, and the small paths the start window and the main
// window ask around them (version check, activity picture).
//
// A sign-in answers with the cookie "_sn", a random token that names the
// session; install() makes the company resolve every request by it, so a
// request without a valid session gets code 400. Sessions and codes live in
// memory only. Every method may be called from any thread; the company and
// this object must outlive the server's handlers.
class DemoAccounts
{
public:
    explicit DemoAccounts(DemoCompany &company);
    ~DemoAccounts();
    DemoAccounts(const DemoAccounts &) = delete;
    DemoAccounts &operator=(const DemoAccounts &) = delete;

    void install(StandinServer &server);

    // Sign-ins of phone with the right password are refused with code 403 and
    // message; the session they get allows leaving the company only. An empty
    // message lifts the limit, and so does leaving the company.
    void setLoginLimit(const QString &phone, const QString &message);
    void setVersionOffer(const VersionOffer &offer);
    // Where verification codes go, as an SMS gateway would send them. By
    // default they are printed: "[sms] 13800000002: 验证码 123456".
    void setCodeSink(std::function<void(const QString &phone, const QString &code)> sink);
    // How long a code is valid (default 600 s).
    void setCodeLifetime(int seconds);
    int sessionCount() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace standin
