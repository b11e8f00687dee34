#include "KeyboardKit.h"
#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/LocalSocketServerObject.h"
#include "platform/AppPaths.h"
#include "platform/DataProtector.h"
#include "shell/Login.h"
#include "shell/LoginInput.h"
#include "shell/LoginLimitWidget.h"
#include "shell/PasswordBack.h"
#include "shell/MainWindow.h"
#include "shell/StartWindow.h"
#include "shell/Workbench.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/HouseWordIndex.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/TranslateStackedWidget.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using standin::Reply;

// Lets a Reply be a column of a test data table and be read back with QFETCH, as signInFails does.
// The macro specialises a Qt template, so it has to stand at global scope and ahead of the first
// addColumn<Reply>.
Q_DECLARE_METATYPE(standin::Reply)

namespace {

// The number is more than text for the phone field: after a sign-in it is also userKey and the
// settings key of the remembered password. Tests therefore set userKey to it when they want the
// same user database that the sign-in uses.
const QString phone = QStringLiteral("13900000009");
const QString signinPath = QStringLiteral("userinfo/signin");
const QString initPath = QStringLiteral("account/initialize");
const QString rightsPath = QStringLiteral("workcenter/currentauth");
// One button carries both captions, so its text tells the state: landText at rest, cancelText
// while an attempt runs. A click on it signs in or cancels accordingly. The two spaces inside each
// caption are part of what is compared.
const QString landText = QStringLiteral("登  陆");
const QString cancelText = QStringLiteral("取  消");

// Hook for the workbench, installed in initTestCase with ignoreApp. The plain widget is a child of
// the main window, so it is deleted with that window and needs no cleaning up here.
QWidget *recordingHost(MainWindow *window)
{
    return new QWidget(window);
}

void ignoreApp(QWidget *, int, int, int) {}

void ignoreStartWindow(int) {}

// Closing a window may only post its deletion, and processEvents does not reliably carry out
// deferred deletes outside a running event loop, so they are sent explicitly. The second pass
// takes the deletions that were posted while the events in between were handled.
void closeEverything()
{
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Data part of a good initialize reply; other tests start from it and spoil or respell one part.
// companyId is 64 bits wide so that an id such as 3000000000 fits, and manager is a JSON value
// rather than a bool so that a row can send 1 or nothing at all.
QJsonObject userRecord(qint64 companyId, const QJsonObject &enterprise = QJsonObject{{"en", false}},
                       const QJsonValue &manager = true)
{
    return QJsonObject{{"cityid", 21},
                       {"companyid", companyId},
                       {"userinfo", QJsonObject{{"ismanager", manager}, {"name", "张三"}, {"phone", phone}}},
                       {"enterprise", enterprise}};
}

// One group with one selected item. signInLoadsInitialData finds item 101 again through
// getAuthSelected, which shows that the reply reached the user database.
QJsonArray rights()
{
    return QJsonArray{QJsonObject{{"name", "房源"},
                                  {"content", QJsonArray{QJsonObject{{"id", 101}, {"selected", true}, {"range", 0}}}}}};
}

// Finds the limit windows by scanning the application's top-level widgets, as the tests hold no
// pointer to them. Hidden ones are passed over, so a window that was closed but not yet deleted
// does not count.
QList<LoginLimitWidget *> limitWindows()
{
    QList<LoginLimitWidget *> found;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *limit = qobject_cast<LoginLimitWidget *>(window); limit && limit->isVisible())
            found << limit;
    }
    return found;
}

// Leaves a user database with a stored record naming companyId and, when
// companyDb is set, that company's database holding a listing table.
void prepareEarlierSignIn(qint64 storedCompanyId, qint64 companyDbOf, const QString &version)
{
    // userKey and companyIdText decide which files UserDB and CompanyDB stand for, so each is set
    // before the createDB call that depends on it.
    userKey = phone;
    BaseSqlObject sql;
    QVERIFY(sql.createDB(UserDB));
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"), QStringLiteral("{\"companyid\":%1}").arg(storedCompanyId));
    // basemessage_16 is a marker: companyDatabaseCheck looks after the sign-in whether it
    // survived, and so learns whether the user's tables were dropped.
    QVERIFY(sql.createTable(QStringLiteral("create table basemessage_16(id int)"), UserDB));
    // Left by an older program version.
    QVERIFY(sql.createTable(QStringLiteral("create table user_5(id int)"), UserDB));
    // With 0 no company file is made, which is the case of a user record whose company database is
    // missing. The value 3 for "building" is another marker: it reads 3 afterwards if the
    // configuration was kept and 0 if it was set up anew.
    if (companyDbOf > 0) {
        companyIdText = QString::number(companyDbOf);
        QVERIFY(sql.createDB(CompanyDB));
        CompanySQLConfig_DataSqltable config;
        config.setValue(QStringLiteral("companyid"), companyDbOf);
        config.setValue(QStringLiteral("version"), version);
        config.setValue(QStringLiteral("building"), 3);
        QVERIFY(sql.createTable(QStringLiteral("create table house(id int primary key)"), CompanyDB));
    }
    // The sign-in under test has to open these files itself and to set both globals itself. An
    // open connection or a leftover key would let a check pass on the preparation alone.
    sql.closeDB(CompanyDB);
    sql.closeDB(UserDB);
    companyIdText.clear();
    userKey.clear();
}

// A file that cannot be opened and an empty file both give an empty array. A caller that compares
// contents therefore checks first that it got some bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs statements on a database file through a connection of their own.
bool execOn(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("test-statements");
    // The inner block ends the life of the connection object and its queries before removeDatabase
    // is called. Qt warns that the connection is still in use, and its queries stop working, if
    // one of them is still alive at that point.
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            // After a failed open or a failed statement the remaining statements are skipped, and
            // a later success cannot turn the result back to true.
            ok = ok && query.exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Names of files marked ".broken-" in the user and company folders together.
// unusableDatabaseFailsInitialisation expects none, because a database that is merely locked or
// refuses a write must stay under its own name.
QStringList setAsideFiles()
{
    return QDir(AppPaths::userDbDir()).entryList({QStringLiteral("*.broken-*")})
           + QDir(AppPaths::companyDbDir()).entryList({QStringLiteral("*.broken-*")});
}

} // namespace

// Qt Test runs each private slot as a test, takes the rows from the slot of the same name ending
// in _data, and calls init and cleanup around each row. State meant to last over several rows can
// therefore live only in m_server and m_files.
class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAtRest();
    void signInFails_data();
    void signInFails();
    void signInByKeyboard_data();
    void signInByKeyboard();
    void recoveryConfirmsByReturn();
    void opensWithTheKeyboardInThePhone();
    void loginLimitOpensLimitWindow_data();
    void loginLimitOpensLimitWindow();
    void signInLoadsInitialData_data();
    void signInLoadsInitialData();
    void companyDatabaseCheck_data();
    void companyDatabaseCheck();
    void deleteBeforeCompanyDB();
    void recordOfWrongShapeFailsInitialisation_data();
    void recordOfWrongShapeFailsInitialisation();
    void userOfNoCompanySignsIn_data();
    void userOfNoCompanySignsIn();
    void unusableDatabaseFailsInitialisation_data();
    void unusableDatabaseFailsInitialisation();
    void cancelDropsLateSuccess();
    void cancelThenFailureShowsMessage();
    void cancelDuringDownloadsOpensNoMainWindow();
    void newAttemptIgnoresCancelledOne();
    void automaticSignInOnlyAtProgramStart_data();
    void automaticSignInOnlyAtProgramStart();
    void activityPicture_data();
    void activityPicture();
    void storeWithoutWordIndexIsUpgradedBehindTheTip();

    void demoCompanyEndToEnd();
    void screenshots();

private:
    // Mode 1, the default, leaves a remembered password unsent, so most tests decide themselves
    // when the first request goes out. Mode 0 signs in at once if a password is stored; see
    // automaticSignInOnlyAtProgramStart.
    Login *openLogin(int mode = 1);
    void typeAndClick(const QString &number, const QString &password, bool remember = false);
    void scriptSuccess(const QJsonObject &record = userRecord(7));
    // Page 0 is the input page and page 1 is shown while an attempt runs. The page is reached by a
    // slide, so tests wait for currentIndex instead of reading it straight after a click. Needs
    // openLogin first, as does button().
    TranslateStackedWidget *stack() const { return m_login->findChild<TranslateStackedWidget *>("stackedWidget"); }
    QPushButton *button() const { return m_login->findChild<QPushButton *>("pushButton_land"); }

    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    std::unique_ptr<ScriptedAlerts> m_alerts;
    // A guarded pointer, because the window may be destroyed before the test ends. It then reads
    // as null, and the delete in cleanup does nothing.
    QPointer<Login> m_login;
    QTemporaryDir m_files;
};

void TestLogin::initTestCase()
{
    // The server is started before its root URL is read and handed to initApiPaths. Those paths
    // are global: demoCompanyEndToEnd points them at a server of its own and has to set them back
    // to this one.
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    // Whatever the main window asks around it.
    m_server.setFallbackHandler([](const standin::Request &) { return Reply::envelope(200, QJsonObject()); });
    // Three small real pictures for the branding and activity tests. No missing.png is written, so
    // that signInLoadsInitialData has a logo address with no picture behind it.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_files.filePath("activity.png")));
    QVERIFY(picture.save(m_files.filePath("logo1.png")));
    QVERIFY(picture.save(m_files.filePath("icon.png")));
    m_server.serveFiles(QStringLiteral("files"), m_files.path());
    // Moves the local socket ports by 42000 and keeps both ends on the loopback address, so
    // nothing a test sends leaves this machine.
    LocalSocketServerObject::setPortOffset(42000);
    LocalSocketServerObject::setBindAddress(QHostAddress::LocalHost);
    LocalSocketServerObject::setDestinationAddress(QHostAddress::LocalHost);
    setWorkbenchHooks({&recordingHost, &ignoreApp});
    setStartWindowFactory(&ignoreStartWindow);
}

// Runs before each data row. The helper objects made here are released by cleanup in the opposite
// order, the temporary root last.
void TestLogin::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_alerts = std::make_unique<ScriptedAlerts>();
    // Scripts and the request log belong to the server, which outlives the row, so they are
    // emptied here; otherwise requestsTo would count requests of an earlier test. The start
    // picture request then gets an empty address unless activityPicture scripts another.
    m_server.clearScripts();
    m_server.clearLog();
    m_server.script(QStringLiteral("publics/indexpage"), Reply::envelope(200, QString()));
    // A successful sign-in writes these globals. Left as they were, the checks that a failed
    // attempt kept nothing, such as companyIdText being empty, would see the values of the row
    // before.
    userKey.clear();
    companyIdText.clear();
    isManager = false;
    loginCookies.clear();
    loginCookieHeader = QVariant();
    loggedIn = false;
    currentWindowName = QStringLiteral("Login");
}

void TestLogin::cleanup()
{
    // The order matters: the login and the other windows go first because they may still use the
    // databases, then the main window pointer is cleared, then the connections are closed, and
    // only then does the root with the files go. The busy timeout is put back because one test
    // shortens it.
    delete m_login;
    closeEverything();
    MainWindow::setInstance(nullptr);
    BaseSqlObject sql;
    sql.closeDB(CompanyDB);
    sql.closeDB(UserDB);
    BaseSqlObject::setBusyTimeout(0);
    m_alerts.reset();
    m_requestUi.reset();
    m_root.reset();
}

Login *TestLogin::openLogin(int mode)
{
    m_login = new Login(nullptr, mode);
    m_login->show();
    return m_login;
}

// Sets the fields directly and then clicks, so it starts an attempt only if the button is at rest;
// during an attempt the same click cancels. With remember left false, a successful sign-in also
// removes a password stored earlier.
void TestLogin::typeAndClick(const QString &number, const QString &password, bool remember)
{
    m_login->findChild<QLineEdit *>("lineEdit_tel_num")->setText(number);
    m_login->findChild<QLineEdit *>("lineEdit_password")->setText(password);
    m_login->findChild<QCheckBox *>("cb_remeber_password")->setChecked(remember);
    QTest::mouseClick(button(), Qt::LeftButton);
}

// Scripts the three requests of a full sign-in in the order they are made: sign-in, which hands
// out the session cookie, then the user record, then the rights. Tests call this first and script
// one path again to change just that step.
void TestLogin::scriptSuccess(const QJsonObject &record)
{
    m_server.script(signinPath, Reply::envelope(200, QJsonObject{{"userid", 1}}).withCookie("sid=abc123; Path=/"));
    m_server.script(initPath, Reply::envelope(200, record));
    m_server.script(rightsPath, Reply::envelope(200, rights()));
}

void TestLogin::windowAtRest()
{
    openLogin();
    QCOMPARE(m_login->size(), QSize(560, 440));
    QCOMPARE(m_login->windowTitle(), QStringLiteral("Domora"));
    QCOMPARE(m_login->findChild<QLabel *>("versionLabel")->text(), QStringLiteral("DomoraPC版 v2.2.0.0"));
    QCOMPARE(button()->text(), landText);
    QCOMPARE(stack()->count(), 2);
    QCOMPARE(stack()->currentWidget(), static_cast<QWidget *>(m_login->loginInput()));
    QVERIFY(m_login->tipText().isEmpty());
    QVERIFY(m_login->findChild<QWidget *>("widget_tip")->isHidden());
    // The tip also shows messages sent by the server, so markup in them has to appear as typed
    // characters and must not be rendered.
    m_login->showTip(QStringLiteral("<b>x</b>"));
    QCOMPARE(m_login->findChild<QLabel *>("label_tip")->textFormat(), Qt::PlainText);
    QCOMPARE(m_login->tipText(), QStringLiteral("<b>x</b>"));

    // Missing input asks before anything is sent.
    typeAndClick(QString(), QStringLiteral("pw"));
    QCOMPARE(m_login->tipText(), QStringLiteral("请输入手机号码"));
    QCOMPARE(button()->text(), landText);
    // That something was not sent can be checked only after waiting. Without the settle the check
    // would pass simply because the request had not arrived yet.
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(m_server.requestsTo(signinPath).isEmpty());
}

// The initialize reply matters only where the sign-in reply is a success; the other rows never get
// that far. The same split shows in "remembered": once the sign-in itself succeeded the number is
// kept, even if the initialisation then fails.
void TestLogin::signInFails_data()
{
    QTest::addColumn<Reply>("signin");
    QTest::addColumn<Reply>("initialize");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<bool>("remembered");
    const Reply ok = Reply::envelope(200, QJsonObject());
    QTest::newRow("wrong password") << Reply::envelope(201, QJsonValue(), QStringLiteral("账号或密码错误")) << ok
                                    << QStringLiteral("账号或密码错误") << QStringList() << false;
    // The number in brackets is the HTTP status, not the code inside the answer. A 502 gives
    // "(502)", a web page delivered with status 200 gives "(200)", and an answer with code 500 but
    // no message also gives "(200)", because it travelled over HTTP 200.
    QTest::newRow("network failure") << Reply::raw(502, "bad gateway") << ok << QStringLiteral("网络连接错误(502)")
                                     << QStringList() << false;
    QTest::newRow("page instead of an answer")
        << Reply::raw(200, "<html><body>请先登录无线网络</body></html>") << ok << QStringLiteral("网络连接错误(200)")
        << QStringList() << false;
    QTest::newRow("refusal without message") << Reply::envelope(500) << ok << QStringLiteral("网络连接错误(200)")
                                             << QStringList() << false;
    Reply silent;
    silent.noAnswer = true;
    QTest::newRow("silent server") << silent << ok << QStringLiteral("网络连接超时，请检查网络后重试") << QStringList()
                                   << false;
    // A failed initialisation shows the code inside the answer instead: 405 gives "_405", and its
    // message goes to a warning box, not into the tip. Text that is not JSON has no code to show,
    // so it gives "_0" and no warning.
    QTest::newRow("initialize refused") << ok << Reply::envelope(405, QJsonValue(), QStringLiteral("账号已停用"))
                                        << QStringLiteral("初始化失败!_405") << QStringList{"warning:账号已停用"}
                                        << true;
    QTest::newRow("initialize broken") << ok << Reply::raw(200, "{not json") << QStringLiteral("初始化失败!_0")
                                       << QStringList() << true;
}

void TestLogin::signInByKeyboard_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("登陆 reached by Tab") << "pushButton_land";
    QTest::newRow("自动登录") << "cb_remeber_password";
}

// From the password, Tab reaches 登陆 after the links; Return there, or on
// 自动登录, signs in once however long it is held; refused, the password has
// the keyboard again.
void TestLogin::signInByKeyboard()
{
    // The target column holds an object name, so one body serves the button and the check box.
    QFETCH(QString, target);
    m_server.script(signinPath, Reply::envelope(201, QJsonValue(), QStringLiteral("账号或密码错误")));
    openLogin();
    QVERIFY(QTest::qWaitForWindowExposed(m_login));
    QApplication::setActiveWindow(m_login);
    m_login->findChild<QLineEdit *>("lineEdit_tel_num")->setText(phone);
    auto *password = m_login->findChild<QLineEdit *>("lineEdit_password");
    password->setText(QStringLiteral("wrong&pw"));
    password->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(password->hasFocus());
    auto *key = m_login->findChild<QWidget *>(target);
    QStringList passed;
    // Eight presses are the limit, so a tab order that does not reach the target fails the test
    // rather than looping forever. The names passed on the way go into the failure message.
    for (int i = 0; i < 8 && !key->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        passed << QApplication::focusWidget()->objectName();
    }
    QVERIFY2(key->hasFocus(), qPrintable(passed.join(QLatin1Char(' '))));
    if (key == button()) {
        // The confirming button comes after every field and link.
        QVERIFY2(passed.contains(QStringLiteral("tb_register")), qPrintable(passed.join(QLatin1Char(' '))));
    }
    keyboard::holdReturn(key);
    QTRY_COMPARE(m_login->tipText(), QStringLiteral("账号或密码错误"));
    // The tip appears with the first reply. A second request caused by the held key might still be
    // on its way, so the count is taken after settling.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo(signinPath).size(), 1);
    // The refused password has the keyboard, selected: what is typed next
    // replaces it, and Return never sends it again unseen.
    QTRY_VERIFY2(password->hasFocus(), qPrintable(keyboard::keyboardPlace()));
    QCOMPARE(password->selectedText(), QStringLiteral("wrong&pw"));
    QTest::keyClicks(password, QStringLiteral("right"));
    QCOMPARE(password->text(), QStringLiteral("right"));
}

// Return in each field of 找回密码 confirms as 确定 does.
// The start window opens with the keyboard in the phone, so that a number
// typed at once lands there (登陆, which Tab reaches, must not take it).
void TestLogin::opensWithTheKeyboardInThePhone()
{
    openLogin();
    QVERIFY(QTest::qWaitForWindowExposed(m_login));
    QApplication::setActiveWindow(m_login);
    auto *phoneField = m_login->findChild<QLineEdit *>("lineEdit_tel_num");
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(phoneField));
    // The keys go to whatever widget has the focus, not to the phone field by name, so the test
    // fails if another widget took the keyboard when the window opened.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("138"));
    QCOMPARE(phoneField->text(), QStringLiteral("138"));
}

void TestLogin::recoveryConfirmsByReturn()
{
    PasswordBack page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QApplication::setActiveWindow(&page);
    auto *sure = page.findChild<QPushButton *>(QStringLiteral("pushButton"));
    // Counts releases of the confirming button, which also come when Return presses it from a
    // field. The page is used alone, without a login window around it.
    QSignalSpy pressed(sure, &QPushButton::released);
    int presses = 0;
    for (const char *name : {"le_passwordback__tel_num", "lineEdit_mobile_code", "le_passwordback_password",
                             "le_passwordback_password_make_true"}) {
        auto *field = page.findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY(field);
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Return);
        // The count is compared after each field: 1 after the first, 4 after the last. A field
        // that does nothing, or one that presses the button twice, is thus named in the failure at
        // once.
        QVERIFY2(pressed.size() == ++presses, name);
    }
}

// Checks one failing attempt from the click to the end: the busy state, the tip, the return to the
// input page, the warning, the single request sent and the remembered numbers.
void TestLogin::signInFails()
{
    QFETCH(Reply, signin);
    QFETCH(Reply, initialize);
    QFETCH(QString, tip);
    QFETCH(QStringList, alerts);
    QFETCH(bool, remembered);
    // With another number already in the list, the end of the test can tell "put in front", which
    // gives phone and then 13800000001, from "left alone", which gives 13800000001 by itself.
    LoginInput::writeAccounts({QStringLiteral("13800000001")});
    m_server.script(signinPath, signin);
    m_server.script(initPath, initialize);
    // Only a server that never answers meets the short time-out.
    const int transferTimeout = requestTransferTimeoutMs;
    // The time-out is a global, and a failing QCOMPARE returns from the function at once. The
    // guard restores the value on that path too, so later tests do not run with 300 ms.
    const auto restore = qScopeGuard([transferTimeout] { requestTransferTimeoutMs = transferTimeout; });
    if (signin.noAnswer) {
        requestTransferTimeoutMs = 300;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^网络连接超时\\(0\\) .*signin")));
    }
    openLogin();
    typeAndClick(phone, QStringLiteral("wrong&pw"));
    // Caption and tip are read right after the click, before the event loop runs again. They have
    // to change in the click itself, not when a reply comes.
    QCOMPARE(button()->text(), cancelText);
    QCOMPARE(m_login->tipText(), QStringLiteral("正在登陆中，请稍后..."));
    QTRY_COMPARE(m_login->tipText(), tip);
    QVERIFY(m_login->findChild<QWidget *>("widget_tip")->isVisible());
    QCOMPARE(button()->text(), landText);
    QVERIFY(button()->isEnabled());
    QTRY_COMPARE(stack()->currentIndex(), 0);
    QVERIFY(!MainWindow::existing());
    QCOMPARE(m_requestUi->events.filter(QStringLiteral("warning:")), alerts);

    const QList<standin::Request> sent = m_server.requestsTo(signinPath);
    QCOMPARE(sent.size(), 1);
    // The ampersand in the password separates fields in form data, so a value sent without
    // escaping would arrive cut off as "wrong".
    QCOMPARE(sent.first().field("phone"), phone);
    QCOMPARE(sent.first().field("password"), QStringLiteral("wrong&pw"));
    QVERIFY(!sent.first().field("mac").isNull());
    // A number heads the remembered list once the server let it in; a
    // refused one (or one no answer came for) leaves the list as it was.
    QCOMPARE(LoginInput::storedAccounts(), remembered ? QStringList({phone, QStringLiteral("13800000001")})
                                                      : QStringList({QStringLiteral("13800000001")}));
}

void TestLogin::loginLimitOpensLimitWindow_data()
{
    QTest::addColumn<bool>("cancelFirst");
    QTest::newRow("waiting") << false;
    QTest::newRow("cancelled") << true;
}

// A sign-in refused with code 403 opens a separate window. This holds for a cancelled attempt as
// well, unlike a late success, which cancelDropsLateSuccess shows being dropped.
void TestLogin::loginLimitOpensLimitWindow()
{
    QFETCH(bool, cancelFirst);
    const QString message = QStringLiteral("<b>账号</b>已在 3 台电脑登录");
    // The reply waits long enough for the landing page to have slid in on a
    // loaded machine: one that came first would end the attempt, and the
    // click meant to cancel would start another.
    m_server.script(signinPath, Reply::envelope(403, QJsonValue(), message).withDelay(cancelFirst ? 1500 : 0));
    openLogin();
    // Moved away from the corner of the screen, so that the later check of the limit window's
    // centre means it was placed over the login, not that both happened to open in the same spot.
    m_login->window()->move(500, 300);
    typeAndClick(phone, QStringLiteral("pw"));
    if (cancelFirst) {
        QTRY_COMPARE(stack()->currentIndex(), 1);
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(button()->text(), landText);
        QVERIFY(m_login->tipText().isEmpty());
    }
    QTRY_COMPARE(limitWindows().size(), 1);
    QCOMPARE(m_login->tipText(), QStringLiteral("登录受限！"));
    QCOMPARE(button()->text(), landText);
    // The reply to a cancelled attempt also ends the cancelled state. Were it to stay set, the
    // next attempt would start out as cancelled.
    QVERIFY(!m_login->isCancelled());
    LoginLimitWidget *limit = limitWindows().first();
    QCOMPARE(limit->findChild<QLabel *>("contentLabel")->text(), message);
    // It opens over the start window.
    QVERIFY(m_login->window()->frameGeometry().contains(limit->geometry().center()));
    QVERIFY(m_server.requestsTo(initPath).isEmpty());
    QVERIFY(!LoginInput::storedAccounts().contains(phone));

    // The signal is emitted by hand in place of working through the limit window, so what is
    // tested here is the login's connection to it and the tip that follows.
    emit limit->quitSuccess();
    QCOMPARE(m_login->tipText(), QStringLiteral("退出公司成功，请重新登录！"));
}

// The manager column is what the server sends and managerFlag what must come of it: true and 1
// both give true, while false and a missing value give false.
void TestLogin::signInLoadsInitialData_data()
{
    QTest::addColumn<bool>("branding");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QJsonValue>("manager");
    QTest::addColumn<bool>("managerFlag");
    // Spelt: the ids as their text, the flags as 1, the user and company
    // parts as their JSON text, as the server may send them.
    QTest::addColumn<bool>("spelt");
    QTest::newRow("plain company, remembered, manager") << false << true << QJsonValue(true) << true << false;
    QTest::newRow("branded company, not remembered, agent") << true << false << QJsonValue(false) << false << false;
    QTest::newRow("manager missing") << false << true << QJsonValue(QJsonValue::Undefined) << false << false;
    QTest::newRow("branded company, spelt otherwise, manager") << true << true << QJsonValue(1) << true << true;
}

void TestLogin::signInLoadsInitialData()
{
    QFETCH(bool, branding);
    QFETCH(bool, remember);
    QFETCH(QJsonValue, manager);
    QFETCH(bool, managerFlag);
    QFETCH(bool, spelt);
    const QString files = m_server.rootUrl() + QStringLiteral("files/");
    QJsonObject enterprise{{"en", branding}};
    if (branding) {
        enterprise.insert("name", "好房地产");
        enterprise.insert("logo1", files + "logo1.png");
        enterprise.insert("logo2", files + "missing.png");
        enterprise.insert("startpage", files + "activity.png");
        enterprise.insert("icophoto", files + "icon.png");
    } else {
        // These keys hold "old" beforehand because a company without branding must clear them. The
        // checks further down expect each to read as empty, which would prove nothing had they
        // never been set.
        for (const char *key : {"ico_logo", "big_logo", "white_logo", "logo", "company_name"})
            writeConfig(key, QStringLiteral("old"));
    }
    // An undefined value leaves "ismanager" out of the record.
    QJsonObject record = userRecord(7, enterprise, manager);
    if (spelt) {
        // Qt's JSON objects are values: the record already holds its own copy of enterprise, so
        // changing enterprise afterwards has no effect on it until the text form is inserted again
        // below.
        const auto text = [](const QJsonObject &part) {
            return QString::fromUtf8(QJsonDocument(part).toJson(QJsonDocument::Compact));
        };
        enterprise.insert("en", branding ? 1 : 0);
        record.insert("cityid", "21");
        record.insert("companyid", "7");
        record.insert("userinfo", text(record.value("userinfo").toObject()));
        record.insert("enterprise", text(enterprise));
    }
    scriptSuccess(record);
    // A password remembered earlier goes when "自动登录" is off.
    writeConfig(phone, DataProtector::protect(QStringLiteral("old")));

    openLogin();
    // closeLogin marks the end of a successful sign-in. The spy is attached before the click so
    // that the signal cannot be missed, and the checks after the wait rely on the settings and
    // databases having been written by then.
    QSignalSpy closed(m_login.data(), &Login::closeLogin);
    typeAndClick(phone, QStringLiteral("s3cret"), remember);
    QTRY_COMPARE(closed.count(), 1);

    // The sign-in reply's cookies carry every later request.
    QVERIFY(std::any_of(loginCookies.cbegin(), loginCookies.cend(),
                        [](const QNetworkCookie &c) { return c.name() == "sid" && c.value() == "abc123"; }));
    QCOMPARE(m_server.requestsTo(initPath).size(), 1);
    QCOMPARE(m_server.requestsTo(initPath).first().cookies.value("sid"), QStringLiteral("abc123"));
    QCOMPARE(m_server.requestsTo(rightsPath).size(), 1);
    QCOMPARE(m_server.requestsTo(rightsPath).first().cookies.value("sid"), QStringLiteral("abc123"));

    QCOMPARE(userKey, phone);
    QCOMPARE(companyIdText, QStringLiteral("7"));
    QCOMPARE(isManager, managerFlag);
    QCOMPARE(readConfig("last_login_phone"), phone);
    QCOMPARE(readConfig("last_login_cityid"), QStringLiteral("21"));
    QCOMPARE(readConfig("last_login_companyid"), QStringLiteral("7"));
    QCOMPARE(LoginInput::storedPassword(phone), remember ? QStringLiteral("s3cret") : QString());

    // The record is read back from the database, not from the globals, so these lines show that
    // the reply was stored. In the respelt row the id sent as "7" must come out as the number 7
    // here.
    UserMessage_DataSqlTable user;
    const UserMessage_DataSqlTable::UserMessageRow row = user.readUserMessage();
    QCOMPARE(row.phone, phone);
    QCOMPARE(row.data.companyid.value(), 7);
    QCOMPARE(row.data.cityid, 21);
    QCOMPARE(row.data.userinfo.ismanager, managerFlag);
    QVERIFY(user.getAuthSelected(101));
    QVERIFY(QFile::exists(BaseSqlObject().getDBAddress(CompanyDB)));
    QCOMPARE(CompanySQLConfig_DataSqltable().getCompanyId().value(), 7);

    // Shows which part of the reply goes to which setting: logo1 to logo, logo2 to white_logo,
    // startpage to big_logo and icophoto to ico_logo. The address is stored even where the picture
    // cannot be fetched, as with missing.png.
    QCOMPARE(readConfig("company_name"), branding ? QStringLiteral("好房地产") : QString());
    QCOMPARE(readConfig("logo"), branding ? files + "logo1.png" : QString());
    QCOMPARE(readConfig("white_logo"), branding ? files + "missing.png" : QString());
    QCOMPARE(readConfig("big_logo"), branding ? files + "activity.png" : QString());
    QCOMPARE(readConfig("ico_logo"), branding ? files + "icon.png" : QString());
    if (branding) {
        // Pictures may still be downloading when the login closes, hence the waiting checks. The
        // icon belongs in the cache chosen by cachePath(2, true) and not in the default one, so
        // both caches are asked for it.
        ImageShowLabel cache;
        QTRY_VERIFY(!cache.getPath(files + "logo1.png").isEmpty());
        QTRY_VERIFY(!cache.getPath(files + "activity.png").isEmpty());
        ImageShowLabel photos;
        photos.cachePath(2, true);
        QTRY_VERIFY(!photos.getPath(files + "icon.png").isEmpty());
        QVERIFY(cache.getPath(files + "icon.png").isEmpty());
    }

    MainWindow *main = MainWindow::existing();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QCOMPARE(currentWindowName, QStringLiteral("Main"));
}

void TestLogin::companyDatabaseCheck_data()
{
    QTest::addColumn<qint64>("company");        // company signed into
    QTest::addColumn<qint64>("storedCompany");   // company of the user's stored record, 0 none
    QTest::addColumn<qint64>("databaseOf");      // company whose database file exists, 0 none
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("dropped");        // store tables dropped
    QTest::addColumn<bool>("previousDeleted");
    QTest::addColumn<QString>("building");

    // Larger than 2147483647, the highest value of a 32-bit int, so an id that passes through an
    // int anywhere on its way comes out changed and the row fails.
    const qint64 far = 3000000000LL;
    QTest::newRow("first sign-in") << 7LL << 0LL << 0LL << "" << false << false << "0";
    QTest::newRow("same company, current") << 7LL << 7LL << 7LL << "2.2.0.0" << false << false << "3";
    // An older version resets the configuration, so "building" goes from 3 to 0, but the user's
    // tables and the company file stay. Moving from company 5 to 7, the next row, also drops the
    // tables and deletes the file of company 5.
    QTest::newRow("same company, older version") << 7LL << 7LL << 7LL << "2.1.0.0" << false << false << "0";
    QTest::newRow("moved to another company") << 7LL << 5LL << 5LL << "2.2.0.0" << true << true << "0";
    // A new configuration row never matches: the user tables go as well.
    QTest::newRow("same company, database new") << 7LL << 7LL << 0LL << "" << true << false << "0";
    // A company past an int finds its own store again, and leaves the one of
    // company 0 (what an int reader makes of it) alone.
    QTest::newRow("same company past an int") << far << far << far << "2.2.0.0" << false << false << "3";
    QTest::newRow("moved past an int") << far << 5LL << 5LL << "2.2.0.0" << true << true << "0";
}

// Prepares what an earlier sign-in left, signs in, and then reads both databases to see what was
// kept, reset or deleted.
void TestLogin::companyDatabaseCheck()
{
    QFETCH(qint64, company);
    QFETCH(qint64, storedCompany);
    QFETCH(qint64, databaseOf);
    QFETCH(QString, version);
    QFETCH(bool, dropped);
    QFETCH(bool, previousDeleted);
    QFETCH(QString, building);
    if (storedCompany > 0 || databaseOf > 0)
        prepareEarlierSignIn(storedCompany, databaseOf, version);
    const QString earlierFile = databaseOf > 0 ? Login::companyDatabasePath(RecordId::stored(databaseOf)) : QString();
    if (databaseOf > 0)
        QVERIFY(QFile::exists(earlierFile));

    scriptSuccess(userRecord(company));
    openLogin();
    QSignalSpy closed(m_login.data(), &Login::closeLogin);
    typeAndClick(phone, QStringLiteral("pw"));
    QTRY_COMPARE(closed.count(), 1);

    CompanySQLConfig_DataSqltable config;
    QCOMPARE(RecordId::of(config.getConfig().value("companyid")).value(), company);
    QCOMPARE(companyIdText, QString::number(company));
    QCOMPARE(config.getVersion(), QStringLiteral("2.2.0.0"));
    QCOMPARE(config.getConfig().value("building").toString(), building);
    QVERIFY(QFile::exists(Login::companyDatabasePath(RecordId::stored(company))));
    if (databaseOf > 0)
        QCOMPARE(QFile::exists(earlierFile), !previousDeleted);
    // The marker table exists beforehand only where a preparation ran, so "not dropped" alone is
    // not enough: in the first sign-in row nothing was dropped, yet there is no table either.
    QCOMPARE(config.isHaveTable("basemessage_16", UserDB), !dropped && storedCompany > 0);
    // The listing table was made in the database of databaseOf, so it is found only if that is the
    // company signed into: 7 and 7 yes, 5 and 7 no, and none prepared (0) and 7 no.
    QCOMPARE(config.isHaveTable("house", CompanyDB), databaseOf == company);
    QVERIFY(!config.isHaveTable("user_5", UserDB));
}

// Calls the deletion directly, with an open database for company 8 and a bare file standing for
// company 9.
void TestLogin::deleteBeforeCompanyDB()
{
    openLogin();
    userKey = phone;
    companyIdText = QStringLiteral("8");
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    const QString open = Login::companyDatabasePath(RecordId::stored(8));
    const QString other = Login::companyDatabasePath(RecordId::stored(9));
    QCOMPARE(open, BaseSqlObject().getDBAddress(CompanyDB));
    QVERIFY(open.startsWith(AppPaths::companyDbDir() + "/xp-c-"));
    // Asking for the path of company 9 must not change which company is current. A changed
    // companyIdText would send the following database calls to the wrong file.
    QCOMPARE(companyIdText, QStringLiteral("8"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // Ids 0 and -9 name no company, and 8 is the company in use, so these three calls must leave
    // both files alone. Only then is 9 passed, which does remove its file.
    m_login->deleteBeforeCompanyDB(RecordId::stored(0));
    m_login->deleteBeforeCompanyDB(RecordId::stored(-9));
    m_login->deleteBeforeCompanyDB(RecordId::stored(8));
    QVERIFY(QFile::exists(open));
    QVERIFY(QFile::exists(other));
    m_login->deleteBeforeCompanyDB(RecordId::stored(9));
    QVERIFY(!QFile::exists(other));
}

// Most rows take a good record and spoil a single part, so a failure points at that part. The type
// alone does not decide: a city id sent as the text "21" is accepted in signInLoadsInitialData,
// while a city name is refused here.
void TestLogin::recordOfWrongShapeFailsInitialisation_data()
{
    QTest::addColumn<QJsonValue>("data");
    QJsonObject userinfoText = userRecord(7);
    userinfoText.insert("userinfo", QStringLiteral("张三"));
    QJsonObject companyObject = userRecord(7);
    companyObject.insert("companyid", QJsonObject{{"id", 7}});
    QJsonObject cityText = userRecord(7);
    cityText.insert("cityid", QStringLiteral("杭州"));
    QJsonObject enterpriseList = userRecord(7);
    enterpriseList.insert("enterprise", QJsonArray{true});
    QTest::newRow("no data") << QJsonValue();
    QTest::newRow("text") << QJsonValue(QStringLiteral("later"));
    QTest::newRow("number") << QJsonValue(7);
    QTest::newRow("list") << QJsonValue(QJsonArray{userRecord(7)});
    QTest::newRow("empty record") << QJsonValue(QJsonObject());
    QTest::newRow("user info as text") << QJsonValue(userinfoText);
    QTest::newRow("company id as object") << QJsonValue(companyObject);
    QTest::newRow("city id as a name") << QJsonValue(cityText);
    QTest::newRow("branding as list") << QJsonValue(enterpriseList);
    // A company that is no record would share the local store of the users
    // of no company, or another company's.
    for (const QJsonValue &odd : {QJsonValue(-5), QJsonValue(12.5), QJsonValue(QStringLiteral("7号")),
                                  QJsonValue(QJsonValue::Undefined)}) {
        QJsonObject noCompany = userRecord(7);
        if (odd.isUndefined())
            noCompany.remove("companyid");
        else
            noCompany.insert("companyid", odd);
        QTest::addRow("company id %s", odd.isUndefined() ? "missing" : qPrintable(odd.toVariant().toString()))
            << QJsonValue(noCompany);
    }
}

void TestLogin::userOfNoCompanySignsIn_data()
{
    QTest::addColumn<QJsonValue>("company");
    QTest::newRow("0") << QJsonValue(0);
    QTest::newRow("0 as text") << QJsonValue(QStringLiteral("0"));
}

// An agent a company has invited belongs to none yet and signs in to answer
// the invitation: the server names no company as 0, and the user gets the
// local store of no company.
void TestLogin::userOfNoCompanySignsIn()
{
    QFETCH(QJsonValue, company);
    QJsonObject record = userRecord(7);
    record.insert("companyid", company);
    scriptSuccess(record);
    openLogin();
    QSignalSpy closed(m_login.data(), &Login::closeLogin);
    typeAndClick(phone, QStringLiteral("pw"));
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(companyIdText, QStringLiteral("0"));
    QCOMPARE(readConfig("last_login_companyid"), QStringLiteral("0"));
    // The stored record holds no valid company id, although the global and the setting hold the
    // text "0". Code that reads the record has to ask isValid before it uses the value.
    QVERIFY(!UserMessage_DataSqlTable().readUserMessage().data.companyid.isValid());
    QVERIFY(QFile::exists(BaseSqlObject().getDBAddress(CompanyDB)));
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A success whose data is no user record ends as a failed initialisation,
// back on the input page, with the stored record and settings untouched.
void TestLogin::recordOfWrongShapeFailsInitialisation()
{
    QFETCH(QJsonValue, data);
    // Stores a record naming company 5 and no company database. The reply would name company 7
    // where it is good, so finding 5 at the end shows that nothing was overwritten.
    prepareEarlierSignIn(5, 0, QString());
    writeConfig(QStringLiteral("last_login_companyid"), QStringLiteral("5"));
    scriptSuccess();
    m_server.script(initPath, data.isUndefined() ? Reply::envelope(200) : Reply::envelope(200, data));
    openLogin();
    typeAndClick(phone, QStringLiteral("pw"));
    // The code shown is 200 because the server reported success; it is the data that could not be
    // used.
    QTRY_COMPARE(m_login->tipText(), QStringLiteral("初始化失败!_200"));
    QCOMPARE(button()->text(), landText);
    QTRY_COMPARE(stack()->currentIndex(), 0);
    QVERIFY(!m_login->isCancelled());
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(m_server.requestsTo(rightsPath).isEmpty());
    QVERIFY(!MainWindow::existing());

    QVERIFY(readConfig("last_login_phone").isEmpty());
    QCOMPARE(readConfig("last_login_companyid"), QStringLiteral("5"));
    // Reading the user database needs userKey, which the failed attempt is not relied on to have
    // set.
    userKey = phone;
    UserMessage_DataSqlTable user;
    QCOMPARE(user.readUserMessage().data.companyid.value(), 5);

    // The next attempt goes through.
    m_server.script(initPath, Reply::envelope(200, userRecord(7)));
    // The fields still hold the number and the password, so a click on the button is enough for a
    // second attempt.
    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_VERIFY(MainWindow::existing());
}

// The first two rows lock a whole file, so it cannot be opened for use. The third leaves the file
// readable and refuses just the write, which has a tip of its own.
void TestLogin::unusableDatabaseFailsInitialisation_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("tip");
    const QString unusable = QStringLiteral("本地数据库无法打开，请关闭占用它的程序后重试！");
    QTest::newRow("user database held by another program") << "user held" << unusable;
    QTest::newRow("company database held by another program") << "company held" << unusable;
    QTest::newRow("user record cannot be stored")
        << "record refused" << QStringLiteral("本地数据库无法写入，请关闭占用它的程序后重试！");
}

// A local database that cannot be opened or written ends the attempt as a
// failed initialisation: the tip, the input page, the button usable again,
// the file as it was and nothing of the reply stored. Once the file is free,
// the next attempt goes through.
void TestLogin::unusableDatabaseFailsInitialisation()
{
    QFETCH(QString, fault);
    QFETCH(QString, tip);
    // The user's record names company 5; company 7's database exists.
    prepareEarlierSignIn(5, 7, QStringLiteral("2.2.0.0"));
    writeConfig(QStringLiteral("last_login_companyid"), QStringLiteral("5"));
    // The address of the user database depends on userKey, so it is set for this one call and
    // cleared again. The company path is worked out from the id passed in and needs no global.
    userKey = phone;
    const QString userFile = BaseSqlObject().getDBAddress(UserDB);
    userKey.clear();
    const QString companyFile = Login::companyDatabasePath(RecordId::stored(7));
    QVERIFY(QFile::exists(userFile));
    QVERIFY(QFile::exists(companyFile));
    if (fault == QLatin1String("record refused")) {
        // The trigger aborts each update of the record's table. The database still opens and reads
        // normally, so the attempt gets as far as storing the reply before it fails.
        QVERIFY(execOn(userFile, {QStringLiteral("create trigger keep_record before update on user_8 "
                                                 "begin select raise(abort, 'read only'); end")}));
    }
    const QString heldFile = fault == QLatin1String("company held") ? companyFile : userFile;
    // The contents are taken before the attempt, so that the comparison further down can show that
    // a held file was not rewritten.
    QByteArray before = fileBytes(heldFile);
    QVERIFY(!before.isEmpty());

    // The wait for another program's lock, shortened.
    BaseSqlObject::setBusyTimeout(300);
    std::unique_ptr<LockHolder> holder;
    if (fault != QLatin1String("record refused")) {
        holder = std::make_unique<LockHolder>(heldFile, -1);
        QVERIFY(holder->locked());
    }

    // The reply carries a company name as well, so an empty company_name after the failure shows
    // that the branding was not stored ahead of the database check.
    scriptSuccess(userRecord(7, QJsonObject{{"en", true}, {"name", "好房地产"}}));
    openLogin();
    QSignalSpy closed(m_login.data(), &Login::closeLogin);
    typeAndClick(phone, QStringLiteral("pw"));
    QTRY_COMPARE(m_login->tipText(), tip);
    QCOMPARE(button()->text(), landText);
    QVERIFY(button()->isEnabled());
    QTRY_COMPARE(stack()->currentIndex(), 0);
    QVERIFY(!m_login->isCancelled());
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(m_server.requestsTo(rightsPath).isEmpty());
    QVERIFY(!MainWindow::existing());
    QCOMPARE(closed.count(), 0);
    // Nothing of the reply was kept.
    QVERIFY(companyIdText.isEmpty());
    QVERIFY(readConfig("last_login_phone").isEmpty());
    QCOMPARE(readConfig("last_login_companyid"), QStringLiteral("5"));
    QVERIFY(readConfig("company_name").isEmpty());

    // This process closes its own connections first, so the files are compared, and the lock given
    // up, with no connection of the test or the login still open on them.
    BaseSqlObject().closeDB(UserDB);
    BaseSqlObject().closeDB(CompanyDB);
    if (holder) {
        holder->release();
    } else {
        // Dropping the trigger itself changes the file, so the reference is read again. In this
        // row the stored record read below tells whether the attempt left anything.
        QVERIFY(execOn(userFile, {QStringLiteral("drop trigger keep_record")}));
        before = fileBytes(heldFile);
    }
    QCOMPARE(fileBytes(heldFile), before);
    QVERIFY(setAsideFiles().isEmpty());
    {
        userKey = phone;
        UserMessage_DataSqlTable user;
        QCOMPARE(user.readUserMessage().data.companyid.value(), 5);
    }

    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(MainWindow::existing());
    QCOMPARE(readConfig("last_login_companyid"), QStringLiteral("7"));
    QCOMPARE(readConfig("company_name"), QStringLiteral("好房地产"));
    QCOMPARE(UserMessage_DataSqlTable().readUserMessage().data.companyid.value(), 7);
    QVERIFY(QFile::exists(companyFile));
    QVERIFY(setAsideFiles().isEmpty());
}

// A success that arrives after the cancel must have no effect: no further request, no remembered
// password, no tip.
void TestLogin::cancelDropsLateSuccess()
{
    scriptSuccess();
    // Replaces the sign-in reply scripted just before. The 400 ms leave time for the slide to the
    // loading page and for the cancel before the answer comes.
    m_server.script(signinPath, Reply::envelope(200, QJsonObject()).withDelay(400));
    openLogin();
    typeAndClick(phone, QStringLiteral("pw"), true);
    QTRY_COMPARE(stack()->currentIndex(), 1);
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY(m_login->isCancelled());
    QCOMPARE(button()->text(), landText);
    QVERIFY(m_login->tipText().isEmpty());
    QTRY_COMPARE(stack()->currentIndex(), 0);

    // The cancelled state lasts until the late reply has been handled, so its end is the sign that
    // the reply arrived. Checking for a missing initialize request before that would prove
    // nothing.
    QTRY_VERIFY(!m_login->isCancelled());
    QVERIFY(m_server.requestsTo(initPath).isEmpty());
    // The dropped success remembered nothing.
    QVERIFY(LoginInput::storedPassword(phone).isEmpty());
    QVERIFY(m_login->tipText().isEmpty());
}

// A failure is reported even after a cancel, in contrast to a success, which is dropped. Either
// way the window ends on the input page with the cancelled state cleared.
void TestLogin::cancelThenFailureShowsMessage()
{
    m_server.script(signinPath, Reply::envelope(201, QJsonValue(), QStringLiteral("账号或密码错误")).withDelay(300));
    openLogin();
    typeAndClick(phone, QStringLiteral("pw"));
    // Cancelled before the slide to the loading page has ended.
    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_COMPARE(m_login->tipText(), QStringLiteral("账号或密码错误"));
    QVERIFY(!m_login->isCancelled());
    QTRY_COMPARE(stack()->currentIndex(), 0);
    // Neither the reply nor the end of a running slide turns the page again.
    QVERIFY(testwaits::settle(&m_server));
    // Index 0 may be read while a slide is still running, so this asks that the page stay at 0
    // with no animation over a stretch of time.
    QVERIFY(testwaits::holds([this] { return !stack()->isAnimating() && stack()->currentIndex() == 0; }));
    QCOMPARE(stack()->currentIndex(), 0);
}

void TestLogin::cancelDuringDownloadsOpensNoMainWindow()
{
    scriptSuccess();
    // Sign-in and record are answered at once and only the rights are held back. The tip about the
    // application information then marks the stage in which the cancel falls.
    m_server.script(rightsPath, Reply::envelope(200, rights()).withDelay(500));
    openLogin();
    typeAndClick(phone, QStringLiteral("pw"));
    QTRY_COMPARE(m_login->tipText(), QStringLiteral("正在获取用户应用信息中，请稍后..."));
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY(m_login->isCancelled());
    QTRY_VERIFY(!m_login->isCancelled());
    QVERIFY(!MainWindow::existing());
    QCOMPARE(button()->text(), landText);
}

// The second attempt must be the one that counts, even though the reply to the first arrives while
// or after it runs.
void TestLogin::newAttemptIgnoresCancelledOne()
{
    scriptSuccess();
    // The slow reply is used for one request only. The first attempt gets it after 500 ms, and the
    // second falls back to the prompt reply from scriptSuccess, so the answers can arrive in the
    // opposite order to the requests.
    m_server.scriptOnce(signinPath, Reply::envelope(200, QJsonObject()).withDelay(500));
    openLogin();
    QSignalSpy closed(m_login.data(), &Login::closeLogin);
    typeAndClick(phone, QStringLiteral("pw"));
    QTest::mouseClick(button(), Qt::LeftButton);   // cancel
    QTRY_COMPARE(stack()->currentIndex(), 0);
    QTest::mouseClick(button(), Qt::LeftButton);   // sign in again
    QTRY_COMPARE(closed.count(), 1);
    QTRY_COMPARE(m_server.requestsTo(signinPath).size(), 2);
    QTRY_COMPARE(m_server.answerCount(signinPath), 2);   // the first attempt's late reply too
    QVERIFY(testwaits::settle(&m_server));   // the late reply has been read and handled
    QCOMPARE(closed.count(), 1);
    // Two sign-ins were answered with success, but just one went on to ask for the record; the
    // late one was ignored.
    QCOMPARE(m_server.requestsTo(initPath).size(), 1);
}

void TestLogin::automaticSignInOnlyAtProgramStart_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("program start") << 0;
    QTest::newRow("logging in again") << 1;
}

void TestLogin::automaticSignInOnlyAtProgramStart()
{
    QFETCH(int, mode);
    // Both a remembered number and its password are stored, so the mode is the one difference
    // between the rows. The server refuses, which stops the attempt before a main window opens.
    LoginInput::writeAccounts({phone});
    writeConfig(phone, DataProtector::protect(QStringLiteral("pw")));
    m_server.script(signinPath, Reply::envelope(201, QJsonValue(), QStringLiteral("stop here")));
    openLogin(mode);
    // Waits for the drop-down button of the phone field, after which the remembered number is
    // expected to be filled in.
    QTRY_VERIFY(m_login->loginInput()->dropDownButton());
    QCOMPARE(m_login->phone(), phone);
    if (mode == 0) {
        QTRY_COMPARE(m_server.requestsTo(signinPath).size(), 1);
        QCOMPARE(m_server.requestsTo(signinPath).first().field("password"), QStringLiteral("pw"));
        QTRY_COMPARE(m_login->tipText(), QStringLiteral("stop here"));
    } else {
        QVERIFY(testwaits::settle(&m_server));
        QVERIFY(m_server.requestsTo(signinPath).isEmpty());
        QCOMPARE(button()->text(), landText);
    }
}

void TestLogin::activityPicture_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("branded");
    // The placeholder takes the server's root address; activityPicture fills it in for both
    // columns.
    const QString url = QStringLiteral("%1files/activity.png");
    QTest::newRow("picture, no branding") << QJsonValue(url) << url << false;
    QTest::newRow("picture under branding") << QJsonValue(url) << url << true;
    QTest::newRow("empty clears") << QJsonValue(QString()) << QString() << false;
    // A number is read as its digits, as every text of a reply is; no
    // picture comes of it, so the login keeps its own background.
    QTest::newRow("a number") << QJsonValue(5) << QStringLiteral("5") << false;
    // An object is no usable address, so the earlier setting stays. That earlier picture is not in
    // the cache, and the login shows its built-in background.
    QTest::newRow("not a text") << QJsonValue(QJsonObject{{"url", 5}}) << QStringLiteral("http://127.0.0.1:1/earlier.png")
                                << false;
}

void TestLogin::activityPicture()
{
    QFETCH(QJsonValue, data);
    QFETCH(QString, stored);
    QFETCH(bool, branded);
    if (data.isString() && !data.toString().isEmpty())
        data = data.toString().arg(m_server.rootUrl());
    if (stored.contains(QLatin1String("%1")))
        stored = stored.arg(m_server.rootUrl());
    // An earlier activity picture that never reached the cache.
    writeConfig("activity_logo", QStringLiteral("http://127.0.0.1:1/earlier.png"));
    const QString brandPicture = m_server.rootUrl() + QStringLiteral("files/logo1.png");
    // A brand picture counts only once it is in the cache, so it is downloaded and waited for
    // before the login opens.
    if (branded) {
        ImageShowLabel cache;
        QSignalSpy cached(&cache, &ImageShowLabel::downloadPicSuccess);
        cache.downloadPic(brandPicture);
        QTRY_COMPARE(cached.count(), 1);
        writeConfig("big_logo", brandPicture);
    }
    m_server.script(QStringLiteral("publics/indexpage"), Reply::envelope(200, data));
    openLogin();
    QTRY_COMPARE(m_server.requestsTo("publics/indexpage").size(), 1);
    // The earlier value may already be the one expected: look only once the
    // reply has been handled.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(readConfig("activity_logo"), stored);

    auto *shown = m_login->findChild<QWidget *>("widget_logo")->findChild<ImageShowLabel *>();
    ImageShowLabel cache;
    if (data.isString() && !data.toString().isEmpty()) {
        QTRY_VERIFY(!cache.getPath(data.toString()).isEmpty());
        // With branding the login keeps showing the brand picture, although the new activity
        // picture is still stored in the settings and downloaded to the cache.
        const QString expected = branded ? cache.getPath(brandPicture) : cache.getPath(data.toString());
        QTRY_COMPARE(shown->geturl(), expected);
    } else {
        QVERIFY(testwaits::settle(&m_server));
        QCOMPARE(shown->geturl(), QStringLiteral("://res/icon_bg_login.png"));
    }
}

void TestLogin::demoCompanyEndToEnd()
{
    // A small company, enough for a sign-in: 60 listings and two stores with two staff each. It is
    // created in SQLite's in-memory database, so no file has to be removed.
    standin::DemoOptions options;
    options.listings = 60;
    options.stores = 2;
    options.staffPerStore = 2;
    QString error;
    std::unique_ptr<standin::DemoCompany> company = standin::DemoCompany::create(":memory:", options, &error);
    QVERIFY2(company, qPrintable(error));
    standin::StandinServer server;
    // The company and its accounts are installed on a server of their own before it starts, so the
    // scripts of m_server play no part in this test.
    company->install(server);
    standin::DemoAccounts accounts(*company);
    accounts.install(server);
    QVERIFY(server.start());
    initApiPaths(server.rootUrl());
    const standin::DemoAccount demo = company->demoAccount();
    QCOMPARE(demo.phone, QStringLiteral("13800000001"));

    openLogin(0);
    QSignalSpy closed(m_login.data(), &Login::closeLogin);
    typeAndClick(demo.phone, QStringLiteral("wrong"));
    QTRY_COMPARE(m_login->tipText(), QStringLiteral("账号或密码错误"));

    // The limit is set for the one attempt that should be refused and lifted again below with an
    // empty message; otherwise the last attempt would be refused too.
    accounts.setLoginLimit(demo.phone, QStringLiteral("账号已被限制登录"));
    typeAndClick(demo.phone, demo.password);
    QTRY_COMPARE(limitWindows().size(), 1);
    QCOMPARE(m_login->tipText(), QStringLiteral("登录受限！"));
    limitWindows().first()->close();
    accounts.setLoginLimit(demo.phone, QString());

    typeAndClick(demo.phone, demo.password, true);
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(MainWindow::existing());
    QCOMPARE(companyIdText, QString::number(company->companyId()));
    UserMessage_DataSqlTable user;
    QCOMPARE(user.getUserMessage().companyid.value(), company->companyId());
    QVERIFY(!user.readUserMessage().userauth.isEmpty());
    // The general manager holds every item over the whole company, item 37
    // (changing a listing's estate) among them.
    QVERIFY(user.getAuthSelected(37));
    QCOMPARE(user.getAuthRange(37), int(UserMessage_DataSqlTable::AuthRangeCompany));
    QVERIFY(user.getAuthSelected(5));
    QCOMPARE(CompanySQLConfig_DataSqltable().getCompanyId().value(), company->companyId());
    QCOMPARE(LoginInput::storedPassword(demo.phone), demo.password);

    // The windows go before the server stops, so that none of them is left asking it for
    // something. The API paths are then pointed back at the shared server, on which the remaining
    // tests depend.
    closeEverything();
    MainWindow::setInstance(nullptr);
    server.stop();
    initApiPaths(m_server.rootUrl());
}

// A store written by a build before the word index: the first sign-in of
// this build makes the index on a worker behind the first synchronisation's
// tip, the window keeps answering, and the downloads wait for it.
void TestLogin::storeWithoutWordIndexIsUpgradedBehindTheTip()
{
    userKey = phone;
    companyIdText = QStringLiteral("7");
    BaseSqlObject sql;
    QVERIFY(sql.createDB(UserDB));
    UserMessage_DataSqlTable().updateValue(QStringLiteral("init"), QStringLiteral("{\"companyid\":7}"));
    QVERIFY(sql.createDB(CompanyDB));
    {
        // The block ends the table, configuration and query objects before the connections are
        // closed. The current program version is written so that the store counts as up to date
        // and is not reset for its age.
        CompanySQLConfig_DataSqltable config;
        config.setValue(QStringLiteral("companyid"), 7);
        config.setValue(QStringLiteral("version"), programVersion);
        config.setValue(QStringLiteral("building"), 3);
        QList<QVariantMap> listings;
        // 40000 listings make the build long enough for a timer of 5 ms to catch it running. The
        // names repeat after 300 and the lines after 9.
        for (int id = 1; id <= 40000; ++id) {
            listings << QVariantMap{{"id", id}, {"types", id % 4}, {"housestatus", 1},
                                    {"name", QStringLiteral("阳光花园%1期").arg(id % 300)},
                                    {"traffic", QStringLiteral("近地铁%1号线,公交").arg(id % 9)},
                                    {"tags", QStringLiteral("满五唯一,学区房")},
                                    {"lasttime", QStringLiteral("2026/12/01 10:00:00")}};
        }
        HouseMessage_DataSqlTable table;
        QVERIFY(table.insertHouses(listings));
        QSqlQuery drop(BaseSqlObject::database(CompanyDB));
        // Takes the index away from a store that was just created with it. The triggers are
        // dropped along with the tables, since a trigger left behind would still name a table that
        // is gone. needsBuild then confirms that the store counts as one without an index.
        for (const char *statement : {"drop trigger house_words_insert", "drop trigger house_words_delete",
                                      "drop trigger house_words_update", "drop table house_words",
                                      "drop table house_words_key", "drop table house_words_queue"})
            QVERIFY2(drop.exec(QString::fromLatin1(statement)), statement);
        QVERIFY(HouseWordIndex::needsBuild(BaseSqlObject::database(CompanyDB)));
    }
    sql.closeDB(CompanyDB);
    sql.closeDB(UserDB);
    userKey.clear();
    companyIdText.clear();

    scriptSuccess(userRecord(7));
    openLogin();
    QSignalSpy closed(m_login.data(), &Login::closeLogin);
    bool sawBuilding = false;
    bool tipWhileBuilding = true;
    // Starts at -1, which no request count can be. The first tick that sees the build running
    // stores the count, and each further tick during the build updates requestsDuring, so equal
    // values mean that no request went out in between.
    int requestsAtStart = -1;
    int requestsDuring = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this, [&] {
        // The gap is measured on each tick, during the build or not. A blocked event loop delays
        // the next tick and so shows up as one long gap.
        longestGap = std::max(longestGap, sinceTick.restart());
        if (!HouseWordIndex::isBuilding())
            return;
        if (!sawBuilding)
            requestsAtStart = m_server.requestCount();
        sawBuilding = true;
        requestsDuring = m_server.requestCount();
        // Once the tip was seen to differ during the build, the value stays false; a later correct
        // tip does not make up for it.
        tipWhileBuilding = tipWhileBuilding && m_login->tipText() == QStringLiteral("正在获取用户应用信息中，请稍后...");
    });
    watch.start();
    typeAndClick(phone, QStringLiteral("pw"));
    // Allows a minute, because the build on a slow machine can take longer than the five seconds
    // QTRY_COMPARE waits by default.
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 60000);
    watch.stop();

    QVERIFY(sawBuilding);
    QVERIFY(tipWhileBuilding);
    QCOMPARE(requestsDuring, requestsAtStart);
    // The index is made on a worker: the window's timer went on firing while
    // it was made (sawBuilding), and never stood still as a hang would; how
    // long it waited between two turns is the machine's business.
    QVERIFY2(longestGap < 20000, qPrintable(QString::number(longestGap)));
    QSqlDatabase db = BaseSqlObject::database(CompanyDB);
    QVERIFY(!HouseWordIndex::needsBuild(db));
    QVERIFY(HouseWordIndex::isInPlace(db));
    QSqlQuery count(db);
    // Building the index must leave the listings themselves alone, so all 40000 rows are counted
    // again.
    QVERIFY(count.exec(QStringLiteral("select count(*) from house")));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 40000);
}

QTEST_MAIN(TestLogin)
// Pictures of the login window for docs/shell/, written only when
// DOMORA_SHOT_DIR names a folder.
void TestLogin::screenshots()
{
    const QString dir = qEnvironmentVariable("DOMORA_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("DOMORA_SHOT_DIR not set");
    openLogin();
    m_login->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_login));
    // Submitting empty fields gives a tip without any request, so the picture does not depend on a
    // reply.
    typeAndClick(QString(), QString());
    QCOMPARE(m_login->tipText(), QStringLiteral("请输入手机号码"));
    // A picture for the walk-through, taken once the page has painted what
    // the press changed; no verdict depends on this pause.
    QTest::qWait(300);
    // Saving creates no folders, so the "shell" folder has to exist under the named directory;
    // otherwise save returns false and the test fails.
    QVERIFY(m_login->grab().save(dir + "/shell/walk-login-links.png"));
}

#include "tst_login.moc"
