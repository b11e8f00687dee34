#include "standin/base/DemoAccounts.h"

#include "core/AppGlobals.h"
#include "standin/base/DemoCompany.h"
#include "standin/base/DemoCompanyPrivate.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QQueue>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace standin {

namespace {

const char kSessionCookie[] = "_sn";
constexpr int kMaxSessions = 4096;
constexpr int kMaxPendingCodes = 4096;
constexpr int kMaxCodeAttempts = 5;
constexpr int kMinAccountPasswordLength = 6;
constexpr int kMaxAccountPasswordLength = 12;

enum CodePurpose { RegisterCode = 0, RecoverCode = 1 };

struct Session
{
    QString phone;
    bool limited = false;   // signed in against a login limit: may only leave the company
};

struct PendingCode
{
    QString code;
    qint64 expiresAt = 0;   // on the accounts' clock, ms
    int wrongTries = 0;
};

// Sessions are kept under a hash of their token, so the table itself holds
// nothing a client could present.
QByteArray tokenKey(const QString &token)
{
    return QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256);
}

QString newSessionToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

QString codeKey(const QString &phone, CodePurpose purpose)
{
    return QString::number(int(purpose)) + QLatin1Char('|') + phone;
}

bool isPhoneNumber(const QString &text)
{
    if (text.size() < 5 || text.size() > 20)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

Reply accountRefused(const QString &message)
{
    return Reply::envelope(405, QJsonValue(QJsonValue::Null), message);
}

Reply accountDone(const QString &message, const QJsonValue &data = QString())
{
    return Reply::envelope(200, data, message);
}

void printCode(const QString &phone, const QString &code)
{
    std::printf("[sms] %s: 验证码 %s\n", qPrintable(phone), qPrintable(code));
    std::fflush(stdout);
}

} // namespace

struct DemoAccounts::Private
{
    DemoCompany &company;
    // Never held while calling the company: the company calls the resolver
    // with its own lock held.
    mutable std::mutex mutex;
    QHash<QByteArray, Session> sessions;
    QQueue<QByteArray> sessionOrder;     // oldest first, for the cap
    QHash<QString, PendingCode> codes;
    QHash<QString, QString> limits;      // phone → message
    VersionOffer offer;
    std::function<void(const QString &, const QString &)> codeSink = printCode;
    qint64 codeLifetimeMs = 600 * 1000;
    QElapsedTimer clock;

    explicit Private(DemoCompany &company) : company(company) { clock.start(); }

    QString startSession(const QString &phone, bool limited);
    // Ends every session of phone but the one under kept (a token's key).
    void endSessions(const QString &phone, const QByteArray &kept = QByteArray());
    // The phone of the request's session; empty without a valid one.
    QString phoneOf(const Request &request, bool limitedToo) const;
    // Empty when code is the pending one for phone (then used up); else why not.
    QString takeCode(const QString &phone, CodePurpose purpose, const QString &code);

    Reply signIn(const Request &request);
    Reply sendCode(const Request &request);
    Reply registerCompany(const Request &request);
    Reply newPassword(const Request &request);
    Reply leaveCompany(const Request &request);
    Reply changePassword(const Request &request);
    Reply unlock(const Request &request);
    Reply version(const Request &request) const;
    Reply changeLog() const;
};

QString DemoAccounts::Private::startSession(const QString &phone, bool limited)
{
    const QString token = newSessionToken();
    std::lock_guard<std::mutex> lock(mutex);
    const QByteArray key = tokenKey(token);
    sessions.insert(key, Session{phone, limited});
    sessionOrder.enqueue(key);
    while (sessionOrder.size() > kMaxSessions)
        sessions.remove(sessionOrder.dequeue());
    return token;
}

void DemoAccounts::Private::endSessions(const QString &phone, const QByteArray &kept)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = sessions.begin(); it != sessions.end();) {
        if (it->phone == phone && it.key() != kept)
            it = sessions.erase(it);
        else
            ++it;
    }
    sessionOrder.erase(std::remove_if(sessionOrder.begin(), sessionOrder.end(),
                                      [this](const QByteArray &key) { return !sessions.contains(key); }),
                       sessionOrder.end());
}

QString DemoAccounts::Private::phoneOf(const Request &request, bool limitedToo) const
{
    const QString token = request.cookies.value(QLatin1String(kSessionCookie));
    if (token.isEmpty())
        return QString();
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = sessions.constFind(tokenKey(token));
    if (it == sessions.constEnd() || (it->limited && !limitedToo))
        return QString();
    return it->phone;
}

QString DemoAccounts::Private::takeCode(const QString &phone, CodePurpose purpose, const QString &code)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = codes.find(codeKey(phone, purpose));
    if (it == codes.end())
        return QStringLiteral("请先获取验证码");
    if (clock.elapsed() >= it->expiresAt) {
        codes.erase(it);
        return QStringLiteral("验证码已过期，请重新获取");
    }
    if (it->code != code.trimmed()) {
        // A few tries only: six digits are quickly guessed otherwise.
        if (++it->wrongTries >= kMaxCodeAttempts)
            codes.erase(it);
        return QStringLiteral("验证码错误");
    }
    codes.erase(it);
    return QString();
}

Reply DemoAccounts::Private::signIn(const Request &request)
{
    const QString phone = request.field(QStringLiteral("phone")).trimmed();
    const QString password = request.field(QStringLiteral("password"));
    if (phone.isEmpty() || password.isEmpty())
        return accountRefused(QStringLiteral("请输入手机号码和密码"));
    if (!company.checkPassword(phone, password))
        return accountRefused(QStringLiteral("账号或密码错误"));
    const QString refusal = company.signInRefusal(phone, request.field(QStringLiteral("mac")));
    if (!refusal.isEmpty())
        return accountRefused(refusal);

    QString limit;
    {
        std::lock_guard<std::mutex> lock(mutex);
        limit = limits.value(phone);
    }
    const QString token = startSession(phone, !limit.isEmpty());
    Reply reply;
    if (limit.isEmpty()) {
        const DemoStaff staff = company.staff(phone);
        reply = Reply::envelope(200, QJsonObject{{"userid", staff.id},
                                                 {"name", staff.name},
                                                 {"phone", staff.phone},
                                                 {"companyid", staff.companyId},
                                                 {"company", staff.companyName},
                                                 {"ismanager", staff.manager}});
    } else {
        reply = Reply::envelope(403, QJsonValue(QJsonValue::Null), limit);
    }
    reply.withCookie(QByteArray(kSessionCookie) + '=' + token.toLatin1() + "; Path=/; HttpOnly");
    return reply;
}

Reply DemoAccounts::Private::sendCode(const Request &request)
{
    const QString phone = request.field(QStringLiteral("phone")).trimmed();
    if (!isPhoneNumber(phone))
        return accountRefused(QStringLiteral("请输入正确的手机号码"));
    const QString type = request.field(QStringLiteral("type")).trimmed();
    if (!type.isEmpty() && type != QLatin1String("0") && type != QLatin1String("1"))
        return accountRefused(QStringLiteral("验证码类型错误"));
    const CodePurpose purpose = type == QLatin1String("1") ? RecoverCode : RegisterCode;
    const bool known = company.staff(phone).id > 0;
    if (purpose == RegisterCode && known)
        return accountRefused(QStringLiteral("该手机号已注册"));
    if (purpose == RecoverCode && !known)
        return accountRefused(QStringLiteral("该手机号未注册"));

    // Six digits without a leading zero: the registration form refuses one.
    const QString code = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
    std::function<void(const QString &, const QString &)> sink;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const qint64 now = clock.elapsed();
        if (codes.size() >= kMaxPendingCodes) {
            for (auto it = codes.begin(); it != codes.end();) {
                if (now >= it->expiresAt)
                    it = codes.erase(it);
                else
                    ++it;
            }
        }
        if (codes.size() >= kMaxPendingCodes)
            return accountRefused(QStringLiteral("验证码发送过于频繁，请稍后再试"));
        codes.insert(codeKey(phone, purpose), PendingCode{code, now + codeLifetimeMs, 0});
        sink = codeSink;
    }
    if (sink)
        sink(phone, code);
    return accountDone(QStringLiteral("验证码已发送"));
}

Reply DemoAccounts::Private::registerCompany(const Request &request)
{
    DemoRegistration registration;
    registration.phone = request.field(QStringLiteral("phone")).trimmed();
    registration.password = request.field(QStringLiteral("password"));
    registration.companyName = request.field(QStringLiteral("company"));
    registration.cityId = request.field(QStringLiteral("city")).toInt();
    registration.district = request.field(QStringLiteral("area"));
    registration.address = request.field(QStringLiteral("address"));
    if (!isPhoneNumber(registration.phone))
        return accountRefused(QStringLiteral("请输入正确的手机号码"));
    if (registration.cityId <= 0)
        return accountRefused(QStringLiteral("请选择城市"));
    if (registration.district.trimmed().isEmpty())
        return accountRefused(QStringLiteral("请选择区域"));
    if (registration.password.size() < kMinAccountPasswordLength)
        return accountRefused(QStringLiteral("密码长度不应低于6位"));
    if (company.staff(registration.phone).id > 0)
        return accountRefused(QStringLiteral("该手机号已注册"));
    const QString codeRefusal = takeCode(registration.phone, RegisterCode, request.field(QStringLiteral("phonecode")));
    if (!codeRefusal.isEmpty())
        return accountRefused(codeRefusal);
    QString error;
    const int companyId = company.registerCompany(registration, &error);
    if (companyId == 0)
        return accountRefused(error);
    return accountDone(QStringLiteral("注册成功"), QJsonObject{{"companyid", companyId}});
}

Reply DemoAccounts::Private::newPassword(const Request &request)
{
    const QString phone = request.field(QStringLiteral("phone")).trimmed();
    const QString password = request.field(QStringLiteral("password"));
    if (password.size() < kMinAccountPasswordLength)
        return accountRefused(QStringLiteral("密码长度不应低于6位"));
    if (company.staff(phone).id == 0)
        return accountRefused(QStringLiteral("该手机号未注册"));
    const QString codeRefusal = takeCode(phone, RecoverCode, request.field(QStringLiteral("code")));
    if (!codeRefusal.isEmpty())
        return accountRefused(codeRefusal);
    if (!company.setPassword(phone, password))
        return accountRefused(QStringLiteral("密码修改失败"));
    // Whoever knew the old password is signed out.
    endSessions(phone);
    return accountDone(QStringLiteral("密码修改成功"));
}

Reply DemoAccounts::Private::leaveCompany(const Request &request)
{
    const QString phone = phoneOf(request, true);
    if (phone.isEmpty())
        return detail::notSignedIn();
    if (!company.leaveCompany(phone))
        return accountRefused(QStringLiteral("您当前未加入任何公司"));
    {
        std::lock_guard<std::mutex> lock(mutex);
        limits.remove(phone);
    }
    endSessions(phone);
    return accountDone(QStringLiteral("已退出公司"));
}

// The signed-in user's own password: the old one must be right; the session
// that changed it stays, every other one of the account ends.
Reply DemoAccounts::Private::changePassword(const Request &request)
{
    const QString phone = phoneOf(request, false);
    if (phone.isEmpty())
        return detail::notSignedIn();
    const QString oldPassword = request.field(QStringLiteral("password"));
    const QString newPassword = request.field(QStringLiteral("newpassword"));
    if (oldPassword.isEmpty())
        return accountRefused(QStringLiteral("请输入旧密码！"));
    if (newPassword.size() < kMinAccountPasswordLength || newPassword.size() > kMaxAccountPasswordLength)
        return accountRefused(QStringLiteral("请输入6-12位的新密码！"));
    if (!company.checkPassword(phone, oldPassword))
        return accountRefused(QStringLiteral("旧密码错误"));
    if (!company.setPassword(phone, newPassword))
        return accountRefused(QStringLiteral("密码修改失败"));
    endSessions(phone, tokenKey(request.cookies.value(QLatin1String(kSessionCookie))));
    return accountDone(QStringLiteral("密码修改成功"));
}

Reply DemoAccounts::Private::unlock(const Request &request)
{
    const QString phone = phoneOf(request, false);
    if (phone.isEmpty())
        return detail::notSignedIn();
    if (!company.checkPassword(phone, request.field(QStringLiteral("password"))))
        return accountRefused(QStringLiteral("密码错误"));
    return accountDone(QString());
}

Reply DemoAccounts::Private::version(const Request &request) const
{
    VersionOffer current;
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = offer;
    }
    QString changeLogUrl = current.changeLogUrl;
    if (changeLogUrl.isEmpty()) {
        QString host = QString::fromUtf8(request.header("Host"));
        if (host.isEmpty())
            host = QStringLiteral("127.0.0.1");
        changeLogUrl = QStringLiteral("http://%1/publics/changelog").arg(host);
    }
    return accountDone(QString(), QJsonObject{{"version", current.version.isEmpty() ? programVersion : current.version},
                                       {"upgradeway", current.upgradeWay},
                                       {"des", current.description},
                                       {"des_url", changeLogUrl}});
}

Reply DemoAccounts::Private::changeLog() const
{
    QString version;
    QString description;
    {
        std::lock_guard<std::mutex> lock(mutex);
        version = offer.version.isEmpty() ? programVersion : offer.version;
        description = offer.description.toHtmlEscaped();
    }
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>更新日志</title>"
                                        "</head><body><h1>Domora %1</h1><p>%2</p></body></html>")
                             .arg(version.toHtmlEscaped(),
                                  description.isEmpty() ? QStringLiteral("演示服务器上的当前版本。") : description);
    return Reply::raw(200, page.toUtf8(), "text/html; charset=utf-8");
}

// ---------------------------------------------------------------------------

DemoAccounts::DemoAccounts(DemoCompany &company) : d(std::make_unique<Private>(company)) {}

DemoAccounts::~DemoAccounts() = default;

void DemoAccounts::install(StandinServer &server)
{
    Private *p = d.get();
    d->company.setUserResolver([p](const Request &r) { return p->phoneOf(r, false); });
    server.setHandler(QStringLiteral("userinfo/signin"), [p](const Request &r) { return p->signIn(r); });
    server.setHandler(QStringLiteral("userinfo/getphonecode"), [p](const Request &r) { return p->sendCode(r); });
    server.setHandler(QStringLiteral("userinfo/register"), [p](const Request &r) { return p->registerCompany(r); });
    server.setHandler(QStringLiteral("userinfo/newPassword"), [p](const Request &r) { return p->newPassword(r); });
    server.setHandler(QStringLiteral("workcenter/leavecompany"), [p](const Request &r) { return p->leaveCompany(r); });
    server.setHandler(QStringLiteral("account/unlock"), [p](const Request &r) { return p->unlock(r); });
    for (const QString &path : {QStringLiteral("publics/getcurrentVersion"), QStringLiteral("publics/getcurrentVersiont")})
        server.setHandler(path, [p](const Request &r) { return p->version(r); });
    server.setHandler(QStringLiteral("publics/changelog"), [p](const Request &) { return p->changeLog(); });
    // No activity picture: the login window keeps its own background.
    server.setHandler(QStringLiteral("publics/indexpage"), [](const Request &) { return accountDone(QString(), QString()); });
    server.setHandler(QStringLiteral("workcenter/editpass"), [p](const Request &r) { return p->changePassword(r); });
    // The prompts and the invitations a user receives are the company's
    // (DemoWorkbench.cpp), the invitations an agent sends the personal
    // centre's (personal/PersonalRoutes.cpp).
}

void DemoAccounts::setLoginLimit(const QString &phone, const QString &message)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (message.isEmpty())
        d->limits.remove(phone);
    else
        d->limits.insert(phone, message);
}

std::optional<QString> VersionOffer::upgradeWayNamed(const QString &name)
{
    static const QPair<const char *, const char *> ways[] = {
        {"quiet", "no_alert"}, {"prompt", ""}, {"must", "must"}, {"background", "back_update"}};
    for (const auto &way : ways) {
        if (name == QLatin1String(way.first))
            return QString::fromLatin1(way.second);
    }
    return std::nullopt;
}

void DemoAccounts::setVersionOffer(const VersionOffer &offer)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->offer = offer;
}

void DemoAccounts::setCodeSink(std::function<void(const QString &, const QString &)> sink)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->codeSink = std::move(sink);
}

void DemoAccounts::setCodeLifetime(int seconds)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->codeLifetimeMs = qint64(qMax(0, seconds)) * 1000;
}

int DemoAccounts::sessionCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->sessions.size();
}

} // namespace standin
