/*
 * Drives the password, registration and login-limit pages over HTTP against a demo company kept in
 * memory, and checks both what a page shows and what the company then holds. init() builds the
 * company, its accounts object and the server afresh for each test, then points the program's API
 * paths at that server. Codes come from the server's thread through a sink into m_codes, where
 * waitForCode() picks them up under the mutex while the test's event loop keeps running. The login
 * cookies are globals shared by the requests, so they are reset around each test.
 */
#include "DemoStandin.h"
#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/ConfigStore.h"
#include "platform/DataProtector.h"
#include "shell/LoginInput.h"
#include "shell/LoginLimitWidget.h"
#include "shell/PasswordBack.h"
#include "shell/Register.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

// The three pages against the demo company's own account paths: codes sent
// by its SMS stand-in, a new company registered, a password changed and a
// limited account leaving its company.
class TestSidePagesDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recoverPassword();
    void registerCompany();
    void leaveCompanyAfterLoginLimit();

private:
    QString waitForCode(const QString &phone);
    // Finds a page's widget by object name and type, and gives null when nothing matches. The
    // object names in the pages' forms are therefore part of what these tests depend on.
    template<class T>
    static T *child(QWidget *page, const char *name) { return page->findChild<T *>(name); }
    static QString tip(QWidget *page) { return child<QLabel>(page, "label_tip")->text(); }

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    // The accounts object is built on the company and the server is given both, so they are made
    // in this order and dropped in reverse.
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
    QMutex m_codesMutex;
    // Holds one code per phone number: a newer code replaces one that was not yet taken.
    QHash<QString, QString> m_codes;
};

void TestSidePagesDemo::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestSidePagesDemo::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    loginCookieHeader = QVariant();
    loginCookies.clear();

    standin::DemoOptions options;
    options.listings = 60;
    options.stores = 2;
    options.staffPerStore = 3;
    // A fixed date, so the company's idea of "now" does not depend on the day of the run.
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    // The codes as the SMS gateway would deliver them; sent from the server's thread.
    m_accounts->setCodeSink([this](const QString &phone, const QString &code) {
        QMutexLocker lock(&m_codesMutex);
        m_codes.insert(phone, code);
    });
    // The server gets the company by reference and the accounts as a bare pointer; both must
    // outlive it.
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    initApiPaths(m_server->rootUrl());
}

void TestSidePagesDemo::cleanup()
{
    // The server goes before the accounts and the company it was given, so no request meets a
    // destroyed one. m_codes is cleared last, without the lock, after the server and the sink are
    // gone.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    hideBusyIndicator();
    m_requestUi.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
    m_codes.clear();
}

// Waits for a code to the phone and hands it out once: take() removes it, so a second wait for the
// same number cannot return the old code. The result is empty when nothing came within
// kTestWaitMs, and callers have to check it.
QString TestSidePagesDemo::waitForCode(const QString &phone)
{
    QString code;
    const bool arrived = QTest::qWaitFor([&] {
        QMutexLocker lock(&m_codesMutex);
        code = m_codes.take(phone);
        return !code.isEmpty();
    }, kTestWaitMs);
    if (!arrived)
        qWarning("no code sent to %s", qPrintable(phone));
    return code;
}

// Tries a wrong code first and the right one second, so that a refused change is shown to leave
// the remembered password alone and an accepted one to remove it.
void TestSidePagesDemo::recoverPassword()
{
    const standin::DemoAccount demo = m_company->demoAccount();
    // Remembered with 自动登录 ticked: the old password must not stay.
    writeConfig(demo.phone, DataProtector::protect(demo.password));
    // Proves that the remembered password can be read back; without this, the empty result
    // expected at the end could also mean that it was never stored.
    QCOMPARE(LoginInput::storedPassword(demo.phone), demo.password);
    QWidget window;
    auto *page = new PasswordBack(&window);
    window.show();
    // Watches both attempts, so the single display() expected at the end also rules out one after
    // the refused code.
    QSignalSpy display(page, &PasswordBack::display);

    page->setPhoneNumber(demo.phone);
    child<QToolButton>(page, "toolButton_send")->click();
    const QString code = waitForCode(demo.phone);
    QCOMPARE(code.size(), 6);

    // The space and the ampersand need escaping in a form body; checkPassword() below shows that
    // they arrived intact.
    const QString password = QStringLiteral("new pass&1");
    // Always differs from the code sent: "000000" is typed unless that is the real code, and then
    // "111111" is.
    child<QLineEdit>(page, "lineEdit_mobile_code")->setText(code == QLatin1String("000000") ? "111111" : "000000");
    child<QLineEdit>(page, "le_passwordback_password")->setText(password);
    child<QLineEdit>(page, "le_passwordback_password_make_true")->setText(password);
    QTest::mouseClick(child<QPushButton>(page, "pushButton"), Qt::LeftButton);
    QTRY_COMPARE(tip(page), QStringLiteral("验证码错误"));
    QCOMPARE(LoginInput::storedPassword(demo.phone), demo.password);

    child<QLineEdit>(page, "lineEdit_mobile_code")->setText(code);
    QTest::mouseClick(child<QPushButton>(page, "pushButton"), Qt::LeftButton);
    QTRY_COMPARE(tip(page), QStringLiteral("找回成功,请前去登陆"));
    QVERIFY(m_company->checkPassword(demo.phone, password));
    QVERIFY(!m_company->checkPassword(demo.phone, demo.password));
    QTRY_COMPARE(display.count(), 1);
    QCOMPARE(LoginInput::storedPassword(demo.phone), QString());
}

void TestSidePagesDemo::registerCompany()
{
    const QString phone = QStringLiteral("13900000077");
    QWidget window;
    auto *page = new Register(&window);
    window.show();   // reads the city list shipped with the program
    QSignalSpy display(page, &Register::display);

    for (const char *name : {"comboBox_province", "comboBox_city", "comboBox_area"}) {
        QComboBox *box = child<QComboBox>(page, name);
        // Entry 1 is picked below, so each box needs at least two entries. The city and area boxes
        // are checked only after the choice in the box before them.
        QVERIFY2(box->count() > 1, name);
        box->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the signal is sent by hand.
        emit box->activated(1);
    }
    const QString district = child<QComboBox>(page, "comboBox_area")->currentText();
    child<QLineEdit>(page, "lineEdit_address")->setText(QStringLiteral("长安街 1 号"));
    child<QLineEdit>(page, "lineEdit_company")->setText(QStringLiteral("新家 & 好房"));
    child<QLineEdit>(page, "le_register_tel_num")->setText(phone);
    // The code field takes no leading zero; the demo's codes may have one, so
    // ask again (after the countdown) until the code can be typed.
    QToolButton *send = child<QToolButton>(page, "toolButton_send");
    QString code;
    // Asks again when no code came or when it starts with 0: "012345" leads to another round,
    // "512345" ends the loop. Twenty rounds are the limit, and the checks after the loop fail if
    // none gave a usable code.
    for (int attempt = 0; attempt < 20 && (code.isEmpty() || code.startsWith('0')); ++attempt) {
        if (!send->isEnabled()) {
            // The real countdown is not waited for. QTimer::timeout is a private signal that other
            // code cannot emit, so it is invoked by name.
            QTimer *countdown = page->findChild<QTimer *>("countdownTimer");
            for (int tick = 0; tick < 60; ++tick)
                QMetaObject::invokeMethod(countdown, "timeout");
        }
        send->click();
        code = waitForCode(phone);
    }
    QCOMPARE(code.size(), 6);
    QVERIFY(!code.startsWith('0'));
    // Typed key by key because setText() would bypass the field's validator; the comparison that
    // follows shows that no digit was turned away.
    QTest::keyClicks(child<QLineEdit>(page, "lineEdit_mobile_code"), code);
    QCOMPARE(child<QLineEdit>(page, "lineEdit_mobile_code")->text(), code);
    child<QLineEdit>(page, "le_register_password")->setText(QStringLiteral("abc123"));
    child<QLineEdit>(page, "le_register_password_make_true")->setText(QStringLiteral("abc123"));
    QTest::mouseClick(child<QToolButton>(page, "toolButton"), Qt::LeftButton);
    QTRY_COMPARE(tip(page), QStringLiteral("注册成功,请前去登陆"));

    const standin::DemoStaff staff = m_company->staff(phone);
    QVERIFY(staff.companyId > 0);
    // A different id from the demo company's shows that a company was created, not that the new
    // account joined the existing one.
    QVERIFY(staff.companyId != m_company->companyId());
    QCOMPARE(staff.companyName, QStringLiteral("新家 & 好房"));
    QVERIFY(staff.manager);
    QVERIFY(m_company->checkPassword(phone, QStringLiteral("abc123")));
    QVERIFY(!district.isEmpty());
    QTRY_COMPARE(display.count(), 1);
}

// Goes through the whole way out: a sign-in refused by the limit, the window that shows it, the
// typed confirmation, and a sign-in that works afterwards.
void TestSidePagesDemo::leaveCompanyAfterLoginLimit()
{
    const standin::DemoAccount demo = m_company->demoAccount();
    const QString limit = QStringLiteral("该账号已在其他电脑登录，请联系管理员");
    m_accounts->setLoginLimit(demo.phone, limit);

    // The refused sign-in leaves the cookies the leave request needs.
    HttpRequestObject signIn;
    QSignalSpy limited(&signIn, &HttpRequestObject::loginLimit);
    signIn.post(api::userinfo_signin, FormBody()
                                          .add(QStringLiteral("phone"), demo.phone)
                                          .add(QStringLiteral("password"), demo.password));
    QTRY_COMPARE(limited.count(), 1);
    QCOMPARE(limited.first().first().toString(), limit);

    ScriptedAlerts alerts;
    // The test does not delete the window. The QPointer turns null when the window deletes itself
    // after a successful leave, which is awaited below.
    QPointer<LoginLimitWidget> window = new LoginLimitWidget;
    window->setContent(limit);
    window->show();
    QSignalSpy quit(window.data(), &LoginLimitWidget::quitSuccess);
    QTest::mouseClick(window->findChild<QPushButton *>("quitPushButton"), Qt::LeftButton);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // The sentence is taken from the page itself, so the test follows a change of its wording.
    box->findChild<QLineEdit *>("lineEdit_content")->setText(LoginLimitWidget::confirmationSentence());
    QTest::mouseClick(box->findChild<QPushButton *>("sureBtn"), Qt::LeftButton);
    QTRY_COMPARE(quit.count(), 1);
    QTRY_VERIFY(!window);

    // Company id 0 means that the account belongs to no company.
    QCOMPARE(m_company->staff(demo.phone).companyId, 0);
    // The limit went with the company: the account signs in again.
    HttpRequestObject again;
    QSignalSpy success(&again, &HttpRequestObject::loadSuccess);
    again.post(api::userinfo_signin, FormBody()
                                         .add(QStringLiteral("phone"), demo.phone)
                                         .add(QStringLiteral("password"), demo.password));
    QTRY_COMPARE(success.count(), 1);
}

QTEST_MAIN(TestSidePagesDemo)
#include "tst_sidepagesdemo.moc"
