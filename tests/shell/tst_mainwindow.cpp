/*
 * Exercises the signed-in main window, its pop-ups, the lock window and the hot keys against a
 * local server. Hooks replace the workbench and the start window, so opened apps and requested
 * start windows land in two lists instead of real pages. Much of the state is global: the current
 * window name, the signed-in flag, cookies, request headers and the recorded main window; init()
 * resets most of it and newWindow() records the window each case works on. Windows close and
 * delete themselves through the event loop, so cases mix immediate checks with polling. main()
 * supplies the application object the idle timer depends on.
 */
#include "TestSupport.h"
#include "LinkRecorder.h"
#include "widgets/ScriptedAlerts.h"

#include "apphost/AppHost.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/LocalSocketServerObject.h"
#include "platform/AppPaths.h"
#include "shell/Enter.h"
#include "shell/Lock.h"
#include "shell/MainWindow.h"
#include "shell/PersonalCenterTip.h"
#include "core/HotKeys.h"
#include "personal/PersonalApp.h"
#include "personal/SystemSetWidget.h"
#include "shell/SingleApplication.h"
#include "shell/StartWindow.h"
#include "shell/Workbench.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkCookie>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QCursor>
#include <QtTest>

#include <memory>
#include <unistd.h>

using standin::Reply;

namespace {

// What the workbench would have been asked to open, and the start windows asked for.
QList<int> openedApps;
QList<int> startWindowModes;

// The workbench's stand-in: it counts the F6 presses that reach it and takes
// them unless told to leave them.
struct KeyHost : QWidget
{
    using QWidget::QWidget;
    int f6 = 0;
    // When false the press is counted but left unaccepted, and Qt then offers it to the parent,
    // the main window. That is how a case can see whether a key the workbench declines travels on.
    bool takes = true;
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_F6) {
            QWidget::keyPressEvent(event);
            return;
        }
        ++f6;
        event->setAccepted(takes);
    }
};
// The host is a child of the main window and dies with it, so this becomes null rather than
// dangling between cases.
QPointer<KeyHost> lastHost;

// Matches the first workbench hook. Parenting the host to the window leaves its deletion to the
// window.
QWidget *recordingHost(MainWindow *window)
{
    lastHost = new KeyHost(window);
    return lastHost;
}

// Keeps the app number alone; the window and the two further arguments are dropped, so cases check
// which app was opened and in what order, not with which parameters.
void recordApp(QWidget *, int app, int, int)
{
    openedApps << app;
}

// Besides noting the mode it puts the two globals into the signed-out state, because no real start
// window exists here to do it. Cases that switch account read that state afterwards.
void recordStartWindow(int mode)
{
    currentWindowName = QStringLiteral("Login");
    loggedIn = false;
    startWindowModes << mode;
}

// Lists the shown top-level widgets of type T. qobject_cast tells the types apart, so T needs its
// own Q_OBJECT; a window that is closed but not yet deleted is left out by the visibility test.
template<typename T>
QList<T *> visibleWindows()
{
    QList<T *> found;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *typed = qobject_cast<T *>(window); typed && typed->isVisible())
            found << typed;
    }
    return found;
}

// Ends every window a test left open, and deletes them.
void closeEverything()
{
    QApplication::closeAllWindows();
    // Deletions asked for by deleteLater() are delivered explicitly, since processEvents() alone
    // may leave them queued when called outside the loop level that posted them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The events just processed can post deletions of their own, so a second round is needed
    // before the databases and folders go away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The settings pop-up that is open over window, with the page it shows: null
// unless the pop-up is on screen with its page visible (a shade alone is no
// dialog).
CommonAddWidget *visibleSettingsPopup(QWidget *window, const QString &title)
{
    // Menus and drop-downs are CommonAddWidgets too, so type alone does not identify the settings
    // pop-up; the title text does. The search is recursive and may pass over several candidates,
    // hidden ones included.
    for (CommonAddWidget *popup : window->findChildren<CommonAddWidget *>()) {
        auto *titleLabel = popup->findChild<QLabel *>(QStringLiteral("titleLabel"));
        if (popup->isVisible() && titleLabel && titleLabel->isVisible() && titleLabel->text() == title)
            return popup;
    }
    return nullptr;
}

// Delivers one press or one release synchronously to the given widget, whatever has the focus. The
// modifiers are exactly what the caller passes, nothing is tracked between calls, so a chord has
// to spell out the keys already held.
void sendKey(QWidget *window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(window, &event);
}

} // namespace

// One server serves all cases, while the temporary root, the databases and the recorder are made
// anew for each. Cases can therefore write configuration and user data freely, but have to count
// requests from the log that init() clears.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionMakesTheSignedInState();
    void paymentEntryNeedsManagerAndRight_data();
    void paymentEntryNeedsManagerAndRight();
    void everyShowRebuildsRequestHeaders();
    void headerMarksTheOpenApp_data();
    void headerMarksTheOpenApp();
    void moreMenuChoices_data();
    void moreMenuChoices();
    void helpWithoutBrowserGivesTheAddress();
    void settingsEntriesOpenTheirPage_data();
    void settingsEntriesOpenTheirPage();
    void mainMenuByKeyboard();
    void personalCentreEditOpensPersonalInformation_data();
    void personalCentreEditOpensPersonalInformation();
    void personalCentreBySpaceOpensAtTheHeadPhoto();
    void settingsPagesShowWhatTheShellKnows();
    void aboutPageChecksTheVersion();
    void companySettingsShowComingSoon();
    void trayActivation_data();
    void trayActivation();
    void trayMenu();
    void dragsOnlyByHeaderAndFooter_data();
    void dragsOnlyByHeaderAndFooter();

    void cacheCleanUp_data();
    void cacheCleanUp();
    void idleRefreshAfterAFullPeriod();
    void noIdleRefreshBeforeAPeriodOrOutsideMain();
    void desktopShortcutFollowsBranding();

    void recordedWindowIsTheAppPagesHost();
    void lockAndUnlock();
    void lockRejectsEmptyAndWrongPasswords();
    void lockWindowTakesTheMainWindowsPlace();
    void againLoginClosesEverythingAndOpensStartWindow();

    void keyNames_data();
    void keyNames();
    void hotKeys_data();
    void hotKeys();
    void f6FromAnywhereReachesTheWorkbench();
    void escapeInAPopupClosesItAndAsksNothing();
    void storedHotKeysAndPriority();

private:
    MainWindow *newWindow();
    void writeUser(bool manager, bool paymentRight);

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    standin::StandinServer m_server;
    // The blanks at both ends are deliberate: the unlock handler compares the field exactly, so a
    // lock window that trimmed its input would be refused.
    QString m_unlockPassword = QStringLiteral(" secret ");
};

void TestMainWindow::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    // Any path without a script or handler gets a successful, empty answer. Background loads of
    // the window thus finish quietly instead of raising error messages in cases about something
    // else.
    m_server.setFallbackHandler([](const standin::Request &) { return Reply::envelope(200, QJsonObject()); });
    // The password is compared when the request arrives. The refusal text has no exclamation mark,
    // whereas the lock window's message ends in one, so a case can tell the window's own wording
    // from the server's.
    m_server.setHandler(QStringLiteral("account/unlock"), [this](const standin::Request &request) {
        if (request.field(QStringLiteral("password")) == m_unlockPassword)
            return Reply::envelope(200, QJsonValue());
        return Reply::envelope(405, QJsonValue(), QStringLiteral("密码错误"));
    });
    // The branding bus stays on the loopback network, on ports nobody uses.
    LocalSocketServerObject::setPortOffset(41000);
    LocalSocketServerObject::setBindAddress(QHostAddress::LocalHost);
    LocalSocketServerObject::setDestinationAddress(QHostAddress::LocalHost);
    // Has to be in place before the first window is built, because the window asks for its
    // workbench host through these hooks.
    setWorkbenchHooks({&recordingHost, &recordApp});
    setStartWindowFactory(&recordStartWindow);
    // The settings pop-up shows the personal family's window, as in the program.
    registerPersonalApp();
}

void TestMainWindow::init()
{
    // The temporary root comes first: the database and configuration written below belong inside
    // it. The user database then has to be created before writeUser() can fill its table.
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    writeUser(false, false);
    // These globals outlive a case, and constructing a window changes them. Without the reset a
    // case could start as signed in, or on the lock screen, because an earlier one ended there.
    currentWindowName = QStringLiteral("Login");
    loggedIn = false;
    loginCookies.clear();
    requestHeaderMap.clear();
    openedApps.clear();
    startWindowModes.clear();
    // Clears the log but not the scripts, so a case that sets a lasting script has to remove it
    // itself, as the about page case does.
    m_server.clearLog();
}

void TestMainWindow::cleanup()
{
    // The order matters. Windows go first so that nothing starts new work, then a running listing
    // sync is waited out, and only then are the databases closed and the root holding their files
    // removed.
    closeEverything();
    QTRY_VERIFY(!houseSyncRunning);
    BaseSqlObject sql;
    sql.closeDB(CompanyDB);
    sql.closeDB(UserDB);
    m_requestUi.reset();
    m_root.reset();
}

// Stores the two records the shell reads about the user, as JSON text. Call it before building the
// window, since the payment entry is checked straight after construction. The id 4711 comes back
// as the header value \"4711\" in the request header case.
void TestMainWindow::writeUser(bool manager, bool paymentRight)
{
    UserMessage_DataSqlTable table;
    const QJsonObject init{{"userinfo", QJsonObject{{"yonghuid", 4711}, {"ismanager", manager}, {"name", "王小明"}}}};
    table.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
    // The payment right is entry 5 with selected set to true. Without the right the list is empty
    // altogether, not an entry with selected set to false.
    table.updateValue(QStringLiteral("userauth"),
                      paymentRight ? QStringLiteral(R"([{"content":[{"id":5,"selected":true}]}])") : QStringLiteral("[]"));
}

// Returns a window that is built and recorded as the instance, but not shown. It carries
// WA_DeleteOnClose, so closing it also deletes it; callers that look at it after closing hold a
// QPointer.
MainWindow *TestMainWindow::newWindow()
{
    auto *window = new MainWindow;
    MainWindow::setInstance(window);
    return window;
}

void TestMainWindow::constructionMakesTheSignedInState()
{
    // Written before the window is built, because the title and the version button are expected to
    // carry the name right after construction.
    writeConfig(QStringLiteral("company_name"), QStringLiteral("好房地产"));
    MainWindow *window = newWindow();
    QCOMPARE(currentWindowName, QStringLiteral("Main"));
    QVERIFY(loggedIn);
    QCOMPARE(MainWindow::existing(), window);
    QCOMPARE(mainWindow(), window);
    // The window is itself an entry in the list of pop-up frames. Later cases rely on this: a
    // count of one means that every pop-up is gone, not that one is left.
    QCOMPARE(openPopupFrames().size(), 1);
    QCOMPARE(openPopupFrames().first().data(), window);
    QCOMPARE(popupMainWindow(), window);

    QCOMPARE(window->windowTitle(), QStringLiteral("好房地产"));
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("pushButton_version"))->text(),
             QStringLiteral("好房地产PC版 v2.2.0.0"));
    // isHidden() rather than !isVisible(): the window has not been shown, so every child would
    // count as not visible. isHidden() is true only for a widget hidden on its own account.
    QVERIFY(window->findChild<QPushButton *>(QStringLiteral("pushButton_new"))->isHidden());
    auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_main_window_content"));
    QVERIFY(window->functionHome());
    QCOMPARE(stack->currentWidget(), window->functionHome());
    // The constructor has already built the function page; a second call must reuse it, so the
    // stack still holds one page.
    window->functionUI();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(window->minimumSize(), QSize(1024, 686));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);

    // The application object drives the idle timer.
    QVERIFY(window->idleTimer());
    // 300000 ms are five minutes. The timer exists from the start but stays idle until an event
    // reaches the application.
    QCOMPARE(window->idleTimer()->interval(), 300000);
    QVERIFY(!window->idleTimer()->isActive());

    // A window that is closed is forgotten at once.
    window->close();
    QCOMPARE(MainWindow::existing(), nullptr);

    // A brand with "&" shows as typed on the title button, not as a shortcut.
    writeConfig(QStringLiteral("company_name"), QStringLiteral("安家 & 置业"));
    MainWindow *branded = newWindow();
    auto *version = branded->findChild<QPushButton *>(QStringLiteral("pushButton_version"));
    QCOMPARE(version->text(), QStringLiteral("安家 && 置业PC版 v2.2.0.0"));
    QCOMPARE(branded->windowTitle(), QStringLiteral("安家 & 置业"));
    branded->close();
    // The early-access edition says so here as on the login window.
    Enter::setEarlyAccessEditionForTests(true);
    MainWindow *early = newWindow();
    QCOMPARE(early->findChild<QPushButton *>(QStringLiteral("pushButton_version"))->text(),
             QStringLiteral("安家 && 置业PC尝鲜版 v2.2.0.0"));
    early->close();
    // The edition override is static and would otherwise carry over into the cases that follow.
    Enter::resetEarlyAccessEditionForTests();
    writeConfig(QStringLiteral("company_name"), QStringLiteral("好房地产"));
}

void TestMainWindow::paymentEntryNeedsManagerAndRight_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("visible");
    QTest::newRow("manager with right") << true << true << true;
    QTest::newRow("manager without right") << true << false << false;
    QTest::newRow("right without manager") << false << true << false;
}

void TestMainWindow::paymentEntryNeedsManagerAndRight()
{
    QFETCH(bool, manager);
    QFETCH(bool, right);
    QFETCH(bool, visible);
    writeUser(manager, right);
    MainWindow *window = newWindow();
    // The window is never shown here, so isHidden() is the test that reflects the entry's own
    // state. Being a manager and holding the right are both needed; either alone leaves the entry
    // hidden.
    QCOMPARE(!window->findChild<QWidget *>(QStringLiteral("widget_pay"))->isHidden(), visible);
}

void TestMainWindow::everyShowRebuildsRequestHeaders()
{
    // Two cookies share the name _sn and the expected token is \"first\", so the earlier one wins.
    // The stale header entered below has to disappear, which the comparison of the whole map
    // proves.
    loginCookies = {QNetworkCookie("JSESSIONID", "j"), QNetworkCookie("_sn", "first"), QNetworkCookie("_sn", "second")};
    requestHeaderMap.insert(QStringLiteral("stale"), QStringLiteral("x"));
    MainWindow *window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QMap<QString, QVariant> expected{{"headerUserToken", "first"}, {"headerUserId", "4711"}, {"headerUserType", "0"}};
    QCOMPARE(requestHeaderMap, expected);
    // The first show opens the house book, then the personal home page.
    QCOMPARE(openedApps, (QList<int>{9, 11}));

    // Hiding and showing again is enough to rebuild the headers. With no _sn cookie left the token
    // must become empty, not keep \"first\", while the user id still comes from the stored record.
    // The app list stays at 9 and 11, as those are opened at the first show only.
    window->hide();
    loginCookies = {QNetworkCookie("other", "o")};
    window->show();
    QCOMPARE(requestHeaderMap.value(QStringLiteral("headerUserToken")).toString(), QString());
    QCOMPARE(requestHeaderMap.value(QStringLiteral("headerUserId")).toString(), QStringLiteral("4711"));
    QCOMPARE(openedApps, (QList<int>{9, 11}));
}

void TestMainWindow::headerMarksTheOpenApp_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<QString>("marker");
    QTest::newRow("message centre") << 18 << "label_main_window_centerMessage";
    QTest::newRow("app centre") << 26 << "label_main_window_payCenter";
    QTest::newRow("manager home") << 19 << "label_main_window_manager";
    // An app without a header marker. The empty name equals none of the three label names, so the
    // check expects all of them hidden.
    QTest::newRow("house book") << 9 << "";
}

void TestMainWindow::headerMarksTheOpenApp()
{
    QFETCH(int, app);
    QFETCH(QString, marker);
    MainWindow *window = newWindow();
    // Sets another marker first, so each row also checks that the previous one is cleared. For the
    // house book this is what makes the expectation of no marker meaningful.
    window->setHeaderIcons(26);
    window->setHeaderIcons(app);
    for (const char *name : {"label_main_window_centerMessage", "label_main_window_payCenter", "label_main_window_manager"})
        QCOMPARE(!window->findChild<QLabel *>(QLatin1String(name))->isHidden(), marker == QLatin1String(name));
    const QString msgStyle = window->findChild<OmitLabel *>(QStringLiteral("label_msg_center"))->styleSheet();
    // The message centre's style drops the xx2.png picture only while app 18 is open.
    QCOMPARE(msgStyle.contains(QStringLiteral("xx2.png")), app != 18);
}

void TestMainWindow::moreMenuChoices_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QList<int>>("apps");
    QTest::addColumn<int>("popups");
    QTest::addColumn<QString>("url");
    QTest::newRow("invitations") << "邀请送币" << QList<int>{21} << 0 << "";
    QTest::newRow("personal information") << "个人信息" << QList<int>{} << 1 << "";
    QTest::newRow("about") << "关于" << QList<int>{} << 1 << "";
    QTest::newRow("help centre") << "帮助中心" << QList<int>{} << 0 << "/Home/Help/index";
    // A text that moreWidget_Distribute() does not act on: no app, no pop-up and no address may
    // result.
    QTest::newRow("anything else") << "设置" << QList<int>{} << 0 << "";
}

void TestMainWindow::moreMenuChoices()
{
    QFETCH(QString, choice);
    QFETCH(QList<int>, apps);
    QFETCH(int, popups);
    QFETCH(QString, url);
    LinkRecorder links;
    // The handlers point at a local object. They are removed again before the first QCOMPARE,
    // because a failing check returns at once and would leave them registered for an object that
    // no longer exists.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &links, "open");
    MainWindow *window = newWindow();
    window->show();
    // The first show has already opened apps 9 and 11; dropping them leaves only what the menu
    // choice opens.
    openedApps.clear();
    window->moreWidget_Distribute(choice);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    QCOMPARE(openedApps, apps);
    QCOMPARE(window->findChildren<CommonAddWidget *>().size(), popups);
    QCOMPARE(links.opened.size(), url.isEmpty() ? 0 : 1);
    if (!url.isEmpty())
        QCOMPARE(links.opened.first().path(), url);
}

void TestMainWindow::helpWithoutBrowserGivesTheAddress()
{
    ScriptedAlerts alerts;
    LinkRecorder refusing;   // a handler that cannot take the address, as a desktop without a browser
    // openUrl() reports failure when the handler's method cannot be invoked, so the window takes
    // its fallback path. The message must then end with the address itself, so that the user can
    // copy it by hand.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &refusing, "noSuchMethod");
    MainWindow *window = newWindow();
    window->moreWidget_Distribute(QStringLiteral("帮助中心"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    AlertWidget *tip = alerts.waitForBox();
    QVERIFY(tip);
    const QString text = tip->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    QVERIFY2(text.startsWith(QStringLiteral("无法打开浏览器")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("/Home/Help/index")), qPrintable(text));
}

void TestMainWindow::settingsEntriesOpenTheirPage_data()
{
    // Pages are numbered from 1. The object name in the last column proves that the right page is
    // behind the number, not merely that the right tab is marked.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("content");   // object name of the page shown
    QTest::newRow("personal information") << "个人信息" << 1 << "PersonalMessageWidget";
    QTest::newRow("hot keys") << "快捷键" << 2 << "QuickKeyWidget";
    QTest::newRow("feedback") << "反馈" << 3 << "SuggestionWidget";
    QTest::newRow("customer service") << "联系客服" << 4 << "LinkKeFuWidget";
    QTest::newRow("about") << "关于" << 5 << "AboutWidget";
}

void TestMainWindow::settingsEntriesOpenTheirPage()
{
    QFETCH(QString, choice);
    QFETCH(int, page);
    QFETCH(QString, content);
    MainWindow *window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Through the menu, as the user gets there.
    window->MoreUI();
    // The menu is the first CommonAddWidget under the window at this point, so a plain findChild()
    // finds it. Once the settings pop-up exists the title has to be checked too.
    auto *menu = window->findChild<CommonAddWidget *>();
    QVERIFY(menu && menu->isVisible());
    auto *chooser = menu->findChild<MoreTipChooseWidget *>();
    QVERIFY(chooser);
    emit chooser->clickItemText(choice);
    // Finishes off the menu, which is deleted later than it closes, so that the searches below do
    // not meet it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    CommonAddWidget *popup = visibleSettingsPopup(window, QStringLiteral("系统设置"));
    QVERIFY(popup);
    QCOMPARE(popup->size(), QSize(700, 525));
    auto *settings = popup->findChild<SystemSetWidget *>();
    QVERIFY(settings && settings->isVisible());
    QCOMPARE(settings->currentPage(), page);
    QWidget *shown = settings->page(page);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->objectName(), content);
    // Exactly one tab carries a background colour, the one of the open page; the loop checks the
    // unselected ones as well.
    for (int n = 1; n <= SystemSetWidget::pageCount; ++n)
        QCOMPARE(settings->tab(n)->styleSheet().contains(QStringLiteral("background-color")), n == page);

    // The shade under it goes with it: the window is usable again.
    QPointer<QPushButton> shade = popup->shadeButton();
    QVERIFY(shade && shade->isVisible());
    QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("closeBtn")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both outcomes are fine: the shade may be deleted already or merely hidden. What counts is
    // that it no longer covers the window.
    QVERIFY(!shade || !shade->isVisible());
    QVERIFY(!visibleSettingsPopup(window, QStringLiteral("系统设置")));
    QCOMPARE(openPopupFrames().size(), 1);
}

// Opened by the keyboard, the main menu shows under its button, wherever the
// pointer is; 快捷键 chosen there opens with the keyboard on its page, so
// that the first Tab reaches 设置, not the page tabs.
void TestMainWindow::mainMenuByKeyboard()
{
    MainWindow *window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(window->isActiveWindow());
    // Parks the pointer near the lower left corner, far from the button in the title bar. A menu
    // placed at the pointer would then miss the position checks below.
    QCursor::setPos(window->mapToGlobal(QPoint(20, window->height() - 20)));
    auto *more = window->findChild<QToolButton *>(QStringLiteral("toolButton_more"));
    QVERIFY(more);
    more->setFocus(Qt::TabFocusReason);
    QTest::keyClick(more, Qt::Key_Space);
    // Picks the visible pop-up that contains the chooser, since other pop-ups may exist as hidden
    // children.
    CommonAddWidget *menu = nullptr;
    for (CommonAddWidget *popup : window->findChildren<CommonAddWidget *>()) {
        if (popup->isVisible() && popup->findChild<MoreTipChooseWidget *>())
            menu = popup;
    }
    QVERIFY(menu);
    const QRect button(more->mapToGlobal(QPoint(0, 0)), more->size());
    const QRect shown = menu->geometry();
    // The menu may begin at the button's bottom edge or up to 30 pixels below it. With the bottom
    // edge at y = 40, tops from 40 to 70 pass.
    QVERIFY2(shown.top() >= button.bottom() && shown.top() <= button.bottom() + 30,
             qPrintable(QStringLiteral("menu at %1,%2, button at %3,%4").arg(shown.x()).arg(shown.y()).arg(button.x()).arg(button.y())));
    // Two pixels of play, because the centre of a rectangle is rounded to whole pixels and the
    // widths of menu and button differ.
    QVERIFY2(qAbs(shown.center().x() - button.center().x()) <= 2,
             qPrintable(QStringLiteral("menu centred at %1, button at %2").arg(shown.center().x()).arg(button.center().x())));

    QTRY_VERIFY(QApplication::focusWidget() && menu->isAncestorOf(QApplication::focusWidget()));
    // Three steps down and Return pick the hot key entry, which page 2 below confirms. The focus
    // widget is asked for anew each time, as a key may move the focus to another widget.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CommonAddWidget *popup = visibleSettingsPopup(window, QStringLiteral("系统设置"));
    QVERIFY(popup);
    auto *settings = popup->findChild<SystemSetWidget *>();
    QCOMPARE(settings->currentPage(), 2);
    // Keyboard focus follows activation, so reading the focus widget earlier could still give one
    // from the closed menu or the window beneath.
    QTRY_VERIFY(popup->isActiveWindow());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && popup->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), settings->page(2)->findChild<QPushButton *>(QStringLiteral("editPushButton")));
}

void TestMainWindow::personalCentreEditOpensPersonalInformation_data()
{
    QTest::addColumn<bool>("photo");
    QTest::newRow("pencil") << false;
    QTest::newRow("head photo") << true;
}

void TestMainWindow::personalCentreEditOpensPersonalInformation()
{
    QFETCH(bool, photo);
    MainWindow *window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->personalCenterTipUI();
    auto *tip = window->findChild<PersonalCenterTip *>();
    QVERIFY(tip);
    QTRY_VERIFY(tip->isVisible());
    // Held in a QPointer because the drop-down has to be gone, not just hidden, once the settings
    // are open.
    QPointer<CommonAddWidget> dropDown = tip->container();
    if (photo)
        emit tip->findChild<ImageShowLabel *>(QStringLiteral("label_headImage"))->clickLabel();
    else
        QTest::mouseClick(tip->findChild<QToolButton *>(QStringLiteral("modifyToolButton")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!dropDown);
    CommonAddWidget *popup = visibleSettingsPopup(window, QStringLiteral("系统设置"));
    QVERIFY(popup);
    auto *settings = popup->findChild<SystemSetWidget *>();
    QVERIFY(settings);
    QCOMPARE(settings->currentPage(), 1);
    QCOMPARE(settings->page(1)->objectName(), QStringLiteral("PersonalMessageWidget"));
    QVERIFY(settings->page(1)->isVisible());
    popup->closeWidget();
}

// Space on the head photo opens the personal centre below the photo, not at
// the pointer, which may lie anywhere.
void TestMainWindow::personalCentreBySpaceOpensAtTheHeadPhoto()
{
    MainWindow *window = newWindow();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *photo = window->findChild<QWidget *>(QStringLiteral("label_headPhoto"));
    QVERIFY(photo);
    QCursor::setPos(window->mapToGlobal(QPoint(20, window->height() - 20)));
    photo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(photo, Qt::Key_Space);
    auto *tip = window->findChild<PersonalCenterTip *>();
    QVERIFY(tip);
    QTRY_VERIFY(tip->isVisible());
    // Position and size are taken in screen coordinates, like the photo's centre below, since the
    // two widgets belong to different windows.
    const QRect shown(tip->container()->mapToGlobal(QPoint(0, 0)), tip->container()->size());
    const QPoint centre = photo->mapToGlobal(photo->rect().center());
    // Below the photo's centre by less than 60 pixels, and level with it sideways to within 3.
    // With the centre at (60, 30), a top from 31 to 89 passes; a drop-down at the pointer near the
    // window's bottom does not.
    QVERIFY2(qAbs(shown.center().x() - centre.x()) < 4 && shown.top() > centre.y() && shown.top() < centre.y() + 60,
             qPrintable(QStringLiteral("shown at %1,%2, photo at %3,%4").arg(shown.x()).arg(shown.y()).arg(centre.x()).arg(centre.y())));
    tip->container()->closeWidget();
}

void TestMainWindow::settingsPagesShowWhatTheShellKnows()
{
    UserMessage_DataSqlTable table;
    const QJsonObject service{{"companyqq", "800012345"},
                              {"companytel", "400-800-1234"},
                              {"complainttel", "<b>0551-1234</b>"},
                              {"working", "周一至周六 9:00-18:00"}};
    const QJsonObject init{{"userinfo", QJsonObject{{"yonghuid", 4711}, {"name", "王小明"}}}, {"serviceinfo", service}};
    // Stored before the settings widget is built, and replacing the record written by init(), so
    // the pages have this data to show from the beginning.
    table.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
    writeConfig(QStringLiteral("QuickKey_lock"), QStringLiteral("Ctrl+L"));

    SystemSetWidget settings;
    // Reads the text of a named widget on a page, whichever of three kinds it is. The name has to
    // exist there and be a label, a line edit or a push button, as the last cast is used without a
    // check.
    const auto text = [&settings](int page, const char *name) {
        QWidget *widget = settings.page(page)->findChild<QWidget *>(QLatin1String(name));
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            return edit->text();
        return qobject_cast<QPushButton *>(widget)->text();
    };
    // The combinations the main window answers: stored, else its own defaults.
    QCOMPARE(text(2, "quickKeyEdit_1"), QStringLiteral("Ctrl+L"));
    // Only the lock combination was stored, so this and the next one are defaults. Showing them
    // must not write them to the configuration, which the empty QuickKey_change proves.
    QCOMPARE(text(2, "quickKeyEdit_2"), QStringLiteral("Alt+W"));
    QCOMPARE(text(2, "quickKeyEdit_3"), QStringLiteral("Esc"));
    QCOMPARE(readConfig(QStringLiteral("QuickKey_change")), QString());   // reading writes nothing

    QCOMPARE(text(4, "companyQQPushButton"), QStringLiteral("800012345"));
    QCOMPARE(text(4, "companyPhoneLabel"), QStringLiteral("400-800-1234"));
    QCOMPARE(text(4, "workTimeLabel"), QStringLiteral("周一至周六 9:00-18:00"));
    auto *complaint = settings.page(4)->findChild<QLabel *>(QStringLiteral("companySuggestLabel"));
    QCOMPARE(complaint->text(), QStringLiteral("<b>0551-1234</b>"));
    QCOMPARE(complaint->textFormat(), Qt::PlainText);

    QCOMPARE(text(5, "versionLabel"), QStringLiteral("v2.2.0.0"));

    // Tabs switch pages; a number out of range shows no tab selected.
    QTest::mouseClick(settings.tab(4), Qt::LeftButton);
    QCOMPARE(settings.currentPage(), 4);
    // One past the last page. The page in view stays 4, yet the tab marks are all cleared, so the
    // current page number and the marked tab can differ.
    settings.setCurrentPage(6);
    QCOMPARE(settings.currentPage(), 4);
    for (int n = 1; n <= SystemSetWidget::pageCount; ++n)
        QVERIFY(!settings.tab(n)->styleSheet().contains(QStringLiteral("background-color")));
}

void TestMainWindow::aboutPageChecksTheVersion()
{
    ScriptedAlerts alerts;
    UserMessage_DataSqlTable table;
    const QJsonObject init{{"userinfo", QJsonObject{{"yonghuid", 4711}}}, {"softinfo", QJsonObject{{"version", "2.10.0.0"}}}};
    table.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
    m_server.script(QStringLiteral("publics/getcurrentVersion"),
                    Reply::envelope(200, QJsonObject{{"version", "2.2.0.0"}}));

    // The about page asks the main window, its host, to check.
    const QString checkPath = QStringLiteral("publics/getcurrentVersion");
    // Later counts are taken relative to this one: one request more for the quiet check at the
    // first show, two more after the click.
    const int beforeShow = m_server.requestsTo(checkPath).size();
    MainWindow *window = newWindow();
    window->show();
    // The window's own quiet check at its first show comes first.
    QTRY_COMPARE(m_server.requestsTo(checkPath).size(), beforeShow + 1);
    // Its answer has been read before the about page shows what it says.
    QVERIFY(testwaits::settle(&m_server));
    window->openSystemSettings(5);
    CommonAddWidget *popup = visibleSettingsPopup(window, QStringLiteral("系统设置"));
    QVERIFY(popup);
    auto *settings = popup->findChild<SystemSetWidget *>();
    auto *check = settings->page(5)->findChild<QPushButton *>(QStringLiteral("checkVersionPushButton"));
    QCOMPARE(check->text(), QStringLiteral("有新的版本了，点击升级！"));
    QTest::mouseClick(check, Qt::LeftButton);
    AlertWidget *tip = alerts.boxWith(QStringLiteral("当前版本已是最新版本！"));
    QVERIFY(tip);
    QCOMPARE(m_server.requestsTo(checkPath).size(), beforeShow + 2);
    // Scripts survive init(), so without this the version reply would still answer in later cases.
    m_server.clearScripts();
    popup->closeWidget();
}

void TestMainWindow::companySettingsShowComingSoon()
{
    MainWindow *window = newWindow();
    window->show();
    window->openCompanySettings();
    CommonAddWidget *popup = visibleSettingsPopup(window, QStringLiteral("公司设置"));
    QVERIFY(popup);
    QCOMPARE(popup->size(), QSize(712, 562));
    auto *page = popup->findChild<StayTunedWidget *>();
    QVERIFY(page && page->isVisible());
}

void TestMainWindow::trayActivation_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("shown");
    // The activation reasons travel as int, which needs no metatype registration; the case casts
    // them back.
    QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << true << true;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << true << true;
    QTest::newRow("right click") << int(QSystemTrayIcon::Context) << true << false;
    QTest::newRow("click while signed out") << int(QSystemTrayIcon::Trigger) << false << false;
}

void TestMainWindow::trayActivation()
{
    QFETCH(int, reason);
    QFETCH(bool, signedIn);
    QFETCH(bool, shown);
    MainWindow *window = newWindow();
    // Set after construction, because building the window turns the flag to true.
    loggedIn = signedIn;
    window->iconActivated(QSystemTrayIcon::ActivationReason(reason));
    // The window was never shown, so only the activation itself can have made it visible.
    QCOMPARE(window->isVisible(), shown);
    if (shown)
        QVERIFY(window->windowState() & Qt::WindowMaximized);
}

void TestMainWindow::trayMenu()
{
    MainWindow *window = newWindow();
    QVERIFY(window->trayIcon());
    // The menu is a child of the window and is deleted with it; nobody else has to free it.
    QMenu *menu = window->createTrayMenu();
    QCOMPARE(menu->parent(), window);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("打开Domora"));
    QVERIFY(actions.at(1)->isSeparator());
    QCOMPARE(actions.at(2)->text(), QStringLiteral("退出"));
    // Works on a window that has never been shown, so opening from the tray both shows and
    // maximizes it. The quit entry is only checked by its text, not triggered.
    actions.at(0)->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
}

void TestMainWindow::dragsOnlyByHeaderAndFooter_data()
{
    QTest::addColumn<int>("y");   // from the top; negative from the bottom
    QTest::addColumn<bool>("drags");
    QTest::newRow("header") << 30 << true;
    QTest::newRow("below the header") << 60 << false;
    QTest::newRow("100 above the bottom") << -100 << false;
    QTest::newRow("footer") << -20 << true;
}

void TestMainWindow::dragsOnlyByHeaderAndFooter()
{
    QFETCH(int, y);
    QFETCH(bool, drags);
    MainWindow *window = newWindow();
    window->setGeometry(100, 100, 1024, 686);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPoint start = window->pos();
    // Turns a negative y into a distance from the bottom: in a window 686 high, -20 becomes 666
    // and -100 becomes 586. The x of 300 is the same for every row.
    const QPoint local(300, y >= 0 ? y : window->height() + y);
    const QPoint global = window->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    const QPoint moved = global + QPoint(60, 40);
    // A move has no button of its own, so the held left button appears only in the buttons state.
    // The local position is worked out from the global one, as with a real pointer.
    QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(moved), moved, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, window->mapFromGlobal(moved), moved, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window, &release);
    // The window follows by the full pointer distance, 60 across and 40 down, or does not move at
    // all. The start was read after the window was shown, so an adjusted placement does no harm.
    QCOMPARE(window->pos(), drags ? start + QPoint(60, 40) : start);
}

void TestMainWindow::cacheCleanUp_data()
{
    QTest::addColumn<qint64>("bigImages");   // bytes in two large pictures together
    QTest::addColumn<bool>("imagesCleared");
    // The limit is 314572800 bytes, 300 times 1024 times 1024, for the whole folder. Here the two
    // big files hold 314567800 and small.jpg adds 5000, exactly the limit, which does not clear.
    // The next row ends 5000 bytes above it.
    QTest::newRow("image cache at the limit") << qint64(314572800) - 5000 << false;
    QTest::newRow("image cache over the limit") << qint64(314572800) << true;
}

void TestMainWindow::cacheCleanUp()
{
    QFETCH(qint64, bigImages);
    QFETCH(bool, imagesCleared);
    // Makes the parent folders as needed and reports failure through its result, so callers wrap
    // it in QVERIFY.
    const auto makeFile = [](const QString &path, qint64 size) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Sparse: the size counts, the disk stays empty.
        return file.open(QIODevice::WriteOnly) && file.resize(size);
    };
    const QString temporary = AppPaths::cacheTemporaryDir();
    const QString ele = AppPaths::cacheEleTemporaryDir();
    const QString img = AppPaths::cacheImgDir();
    QVERIFY(makeFile(temporary + "/a.jpg", 100));
    QVERIFY(makeFile(temporary + "/.hidden", 100));
    QVERIFY(makeFile(temporary + "/sub/kept.jpg", 100));
    QVERIFY(makeFile(ele + "/print.png", 100));
    QVERIFY(makeFile(img + "/big1.jpg", bigImages / 2));
    // Takes the remainder instead of a second half, so the two files add up to the exact total
    // even when it is odd.
    QVERIFY(makeFile(img + "/big2.jpg", bigImages - bigImages / 2));
    QVERIFY(makeFile(img + "/small.jpg", 5000));
    QTest::qWait(20);   // every file is older than the pass: file times are compared with the clock, so the clock has to move on

    MainWindow *window = newWindow();
    window->dealCacheFile();
    // The pass finishes some time after the call, so the print folder is polled. The temporary
    // folder's files, hidden one included, must be gone by then, while its subfolder is left
    // alone.
    QTRY_VERIFY(!QFileInfo::exists(ele + "/print.png"));
    QVERIFY(!QFileInfo::exists(temporary + "/a.jpg"));
    QVERIFY(!QFileInfo::exists(temporary + "/.hidden"));
    QVERIFY(QFileInfo::exists(temporary + "/sub/kept.jpg"));
    QTRY_COMPARE(!QFileInfo::exists(img + "/big2.jpg"), imagesCleared);
    QCOMPARE(!QFileInfo::exists(img + "/big1.jpg"), imagesCleared);
    // Small pictures stay, and do not stop the pass.
    QVERIFY(QFileInfo::exists(img + "/small.jpg"));
}

void TestMainWindow::idleRefreshAfterAFullPeriod()
{
    MainWindow *window = newWindow();
    QTimer *timer = window->idleTimer();
    QVERIFY(timer);
    // Shortens the five-minute period to 30 ms, so a full period passes while the case waits.
    timer->setInterval(30);

    // Any ordinary event starts the idle timer; a running one is left alone.
    QEvent update(QEvent::UpdateRequest);
    QApplication::sendEvent(window, &update);
    QVERIFY(timer->isActive());
    // At least one rather than exactly one, since a slow machine may let several periods pass
    // before the condition is looked at.
    QTRY_VERIFY(window->idleCount() >= 1);
    QVERIFY(!houseSyncRunning);

    // The next mouse move refreshes the listing store once and stops the timer.
    QMouseEvent move(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    // Read straight after the event: the sync has started, but its replies need the event loop,
    // which has not run yet. The count is back at zero and the timer is stopped in the same step.
    QVERIFY(houseSyncRunning);
    QCOMPARE(window->idleCount(), 0);
    QVERIFY(!timer->isActive());
    QTRY_VERIFY(!houseSyncRunning);
    QVERIFY(m_server.requestCount() > 0);
}

void TestMainWindow::noIdleRefreshBeforeAPeriodOrOutsideMain()
{
    MainWindow *window = newWindow();
    QTimer *timer = window->idleTimer();
    // A whole minute, so the timer cannot run out during the case. Starting and stopping then
    // amounts to activity within the first period, which must not refresh.
    timer->setInterval(60000);
    window->start_tim();
    window->stop_tim();
    QVERIFY(!houseSyncRunning);

    // After a full period, but while the lock screen is in charge.
    window->start_tim();
    // Called by hand in place of a timeout, so the count stands at one full period without waiting
    // for it.
    window->timeRun();
    currentWindowName = QStringLiteral("Lock");
    window->stop_tim();
    QVERIFY(!houseSyncRunning);
    // The count is cleared although no refresh took place, so idle time spent on the lock screen
    // is not carried over.
    QCOMPARE(window->idleCount(), 0);
}

void TestMainWindow::desktopShortcutFollowsBranding()
{
    const QString desktop = AppPaths::desktopDir();
    MainWindow *window = newWindow();
    window->createIcon();
    QVERIFY(QFileInfo::exists(desktop + "/Domora.desktop"));
    // The stored name and icon path record what was last put on the desktop. Later calls compare
    // the branding with them to decide whether anything has to change.
    QCOMPARE(readConfig(QStringLiteral("last_destop_name")), QStringLiteral("Domora.desktop"));
    const QString icon = readConfig(QStringLiteral("last_destop_ico"));
    QVERIFY(QFileInfo::exists(icon));

    // Unchanged branding leaves the desktop alone, even a deleted launcher.
    QFile::remove(desktop + "/Domora.desktop");
    window->createIcon();
    QVERIFY(!QFileInfo::exists(desktop + "/Domora.desktop"));

    // The company's name replaces the product's launcher.
    QFile old(desktop + "/Domora.desktop");
    // Puts the launcher back as an empty file, so that the change of name below has something to
    // remove.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    writeConfig(QStringLiteral("company_name"), QStringLiteral("好房/地产"));
    window->createIcon();
    QVERIFY(!QFileInfo::exists(desktop + "/Domora.desktop"));
    // The company name holds a slash, which cannot be part of a file name. There must be one
    // launcher in the folder itself, and the stored name must be the one actually used, not the
    // raw company name.
    const QStringList launchers = QDir(desktop).entryList({"*.desktop"}, QDir::Files);
    QCOMPARE(launchers.size(), 1);
    QVERIFY(!launchers.first().contains(QLatin1Char('/')));
    QCOMPARE(readConfig(QStringLiteral("last_destop_name")), launchers.first());

    // A stored name that is not a launcher file is never deleted.
    QFile other(desktop + "/notes.txt");
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    writeConfig(QStringLiteral("last_destop_name"), QStringLiteral("notes.txt"));
    writeConfig(QStringLiteral("company_name"), QStringLiteral("新公司"));
    // The stored name has no .desktop ending, so the old file is left untouched while the new
    // launcher is still created.
    window->createIcon();
    QVERIFY(QFileInfo::exists(desktop + "/notes.txt"));
    QVERIFY(QFileInfo::exists(desktop + "/新公司.desktop"));

    // The early-access edition's launcher, with no company name, carries the
    // edition's word in place of the company's.
    Enter::setEarlyAccessEditionForTests(true);
    writeConfig(QStringLiteral("company_name"), QString());
    // With an empty company name the file is named after the product plus the edition's word. The
    // launcher of the former company goes, as at any other change of branding.
    window->createIcon();
    // Reset before the checks, which return from the case when they fail and would leave the
    // edition set for later ones.
    Enter::resetEarlyAccessEditionForTests();
    QCOMPARE(readConfig(QStringLiteral("last_destop_name")), QStringLiteral("Domora尝鲜版.desktop"));
    QVERIFY(QFileInfo::exists(desktop + "/Domora尝鲜版.desktop"));
    QVERIFY(!QFileInfo::exists(desktop + "/新公司.desktop"));
}

void TestMainWindow::recordedWindowIsTheAppPagesHost()
{
    // Nothing to open while no main window is recorded.
    MainWindow::setInstance(nullptr);
    QCOMPARE(appHost(), nullptr);
    openApp(17, 2, 0);
    QVERIFY(openedApps.isEmpty());

    MainWindow *window = newWindow();
    QCOMPARE(appHost(), static_cast<AppHost *>(window));
    // The same call as before, now with a window on record, so the difference lies in the host
    // alone.
    openApp(17, 2, 0);
    QCOMPARE(openedApps, QList<int>{17});

    // A closed window is no host: nothing may reach it afterwards.
    QPointer<MainWindow> guard(window);
    window->close();
    // Already null here, although the object itself lives on until the event loop deletes it. In
    // between, openApp() has to behave as if there were no window, and the list stays at the
    // single 17.
    QCOMPARE(appHost(), nullptr);
    QTRY_VERIFY(!guard);
    openApp(17, 2, 0);
    QCOMPARE(openedApps, QList<int>{17});
}

void TestMainWindow::lockAndUnlock()
{
    ScriptedAlerts alerts;
    MainWindow *first = newWindow();
    first->show();
    QPointer<MainWindow> guard(first);
    first->lock();
    // These four checks run with no event loop in between: lock() itself changes the name and
    // drops the record of the window, before the window object is deleted.
    QCOMPARE(currentWindowName, QStringLiteral("Lock"));
    QCOMPARE(MainWindow::existing(), nullptr);
    QCOMPARE(appHost(), nullptr);
    QCOMPARE(MainWindow::instance(), nullptr);
    QTRY_VERIFY(!guard);
    QCOMPARE(visibleWindows<Lock>().size(), 1);
    Lock *lock = visibleWindows<Lock>().first();
    QVERIFY(lock->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(lock->windowFlags() & Qt::WindowStaysOnTopHint);

    QSignalSpy unlocked(lock, &Lock::openLockSuccess);
    lock->findChild<QLineEdit *>(QStringLiteral("lineEdit_password"))->setText(m_unlockPassword);
    QTest::mouseClick(lock->findChild<ClickableLabel *>(QStringLiteral("label_goto")), Qt::LeftButton);
    // The signal comes only after the server's answer. The handler accepts the password with its
    // blanks, so an altered one would never get this far.
    QTRY_COMPARE(unlocked.count(), 1);
    // The password goes as typed, blanks included.
    QCOMPARE(m_server.requestsTo(QStringLiteral("account/unlock")).size(), 1);
    QCOMPARE(m_server.requestsTo(QStringLiteral("account/unlock")).first().field(QStringLiteral("password")),
             m_unlockPassword);

    QCOMPARE(currentWindowName, QStringLiteral("Main"));
    // A new window: the first is gone (its address may well be reused).
    MainWindow *second = MainWindow::existing();
    QVERIFY(second);
    QVERIFY(!guard);
    QCOMPARE(appHost(), static_cast<AppHost *>(second));
    QVERIFY(second->isVisible());
    QVERIFY(second->windowState() & Qt::WindowMaximized);
    // The lock window closes after the new main window has taken over, so it is waited for last.
    QTRY_COMPARE(visibleWindows<Lock>().size(), 0);
}

void TestMainWindow::lockWindowTakesTheMainWindowsPlace()
{
    MainWindow *window = newWindow();
    // Inside the offscreen screen (800 x 600), off its centre.
    window->setGeometry(120, 30, 640, 480);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Read before locking, because lock() closes the window. The value is taken from the window as
    // shown, so it holds even when the requested geometry was adjusted.
    const QPoint centre = window->frameGeometry().center();
    window->lock();
    QTRY_COMPARE(visibleWindows<Lock>().size(), 1);
    const QPoint lockCentre = visibleWindows<Lock>().first()->frameGeometry().center();
    // The horizontal and vertical offsets added together may be 2 at most, which leaves room for
    // rounding two centres but not for a lock window centred on the screen.
    QVERIFY2((lockCentre - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 over %3,%4").arg(lockCentre.x()).arg(lockCentre.y()).arg(centre.x()).arg(centre.y())));
    visibleWindows<Lock>().first()->close();
}

void TestMainWindow::lockRejectsEmptyAndWrongPasswords()
{
    Lock lock;
    // Constructing the lock window is enough to change the name; it has not been shown yet.
    QCOMPARE(currentWindowName, QStringLiteral("Lock"));
    auto *tip = lock.findChild<OmitLabel *>(QStringLiteral("tipLabel"));
    auto *field = lock.findChild<QLineEdit *>(QStringLiteral("lineEdit_password"));
    auto *arrow = lock.findChild<ClickableLabel *>(QStringLiteral("label_goto"));
    QSignalSpy unlocked(&lock, &Lock::openLockSuccess);

    QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(tip->fullText(), QStringLiteral("请输入登录密码！"));
    // An empty field is refused by the window itself, without asking the server.
    QCOMPARE(m_server.requestsTo(QStringLiteral("account/unlock")).size(), 0);

    // The keyboard alone unlocks: the field has it when the window shows, and
    // Return checks as the arrow does, with the same messages.
    lock.show();
    QVERIFY(QTest::qWaitForWindowActive(&lock));
    QCOMPARE(QApplication::focusWidget(), field);
    // Emptied before each new attempt. The messages repeat, so a leftover text would satisfy the
    // next check without anything having happened.
    tip->setOmitText(QString());
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(tip->fullText(), QStringLiteral("请输入登录密码！"));
    QTest::keyClicks(field, QStringLiteral("wrong"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(tip->fullText(), QStringLiteral("密码错误！"));
    // The red message stands on white, not on the window's blue.
    {
        const QImage drawn = lock.grab().toImage();
        // A point 3 pixels in from the label's left edge, at half its height, to meet the
        // background and not the writing. It is scaled by the pixel ratio below, because the
        // grabbed image is measured in device pixels.
        const QPoint ground = tip->mapTo(&lock, QPoint(3, tip->height() / 2));
        QCOMPARE(drawn.pixelColor(ground * drawn.devicePixelRatio()), QColor(255, 255, 255));
    }
    // One request after two presses of Return: the first, with the field empty, sent none. The
    // wrong password stays in the field for correcting.
    QCOMPARE(m_server.requestsTo(QStringLiteral("account/unlock")).size(), 1);
    QCOMPARE(field->text(), QStringLiteral("wrong"));
    QCOMPARE(unlocked.count(), 0);

    tip->setOmitText(QString());
    // The next click has to wait until the previous request's progress indicator is gone or
    // hidden, or it could fall into an attempt that is not finished yet.
    QTRY_VERIFY(!lock.findChild<QProgressIndicator *>() || !lock.findChild<QProgressIndicator *>()->isVisible());
    QTest::mouseClick(arrow, Qt::LeftButton);
    QTRY_COMPARE(tip->fullText(), QStringLiteral("密码错误！"));
    QCOMPARE(unlocked.count(), 0);
    // No message box of the request object: the lock window says it itself.
    QCOMPARE(m_requestUi->events, QStringList());

    // A network failure reads the same.
    m_server.scriptOnce(QStringLiteral("account/unlock"), Reply::raw(500, "broken"));
    tip->setOmitText(QString());
    QTRY_VERIFY(!lock.findChild<QProgressIndicator *>() || !lock.findChild<QProgressIndicator *>()->isVisible());
    QTest::mouseClick(arrow, Qt::LeftButton);
    QTRY_COMPARE(tip->fullText(), QStringLiteral("密码错误！"));
    // The wrong password by Return, the same by the arrow, and the broken reply make three. The
    // empty attempts do not show up in the log.
    QCOMPARE(m_server.requestsTo(QStringLiteral("account/unlock")).size(), 3);
    QCOMPARE(unlocked.count(), 0);
}

void TestMainWindow::againLoginClosesEverythingAndOpensStartWindow()
{
    MainWindow *window = newWindow();
    window->show();
    // A window unrelated to the main one, to show that switching account closes every window and
    // not only its own.
    QWidget other;
    other.show();
    // Confirms the starting point, without which the closed state later would prove nothing. The
    // false argument keeps database() from opening the connection merely by being asked.
    QVERIFY(QSqlDatabase::database(BaseSqlObject::connectionName(UserDB), false).isOpen());

    QPointer<MainWindow> guard(window);
    window->againLogin();
    // Mode 1 is what an account switch passes, and exactly one start window is asked for.
    QCOMPARE(startWindowModes, QList<int>{1});
    QVERIFY(!other.isVisible());
    QCOMPARE(MainWindow::existing(), nullptr);
    QTRY_VERIFY(!guard);
    QVERIFY(!QSqlDatabase::database(BaseSqlObject::connectionName(UserDB), false).isOpen());
    QVERIFY(!QSqlDatabase::database(BaseSqlObject::connectionName(CompanyDB), false).isOpen());
    // Set by recordStartWindow(), so this also confirms that the factory ran after the main window
    // had given up its state.
    QCOMPARE(currentWindowName, QStringLiteral("Login"));
}

void TestMainWindow::keyNames_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("name");
    QTest::newRow("letter") << int(Qt::Key_Q) << int(Qt::AltModifier) << "Q";
    QTest::newRow("function key") << int(Qt::Key_F12) << int(Qt::ShiftModifier) << "F12";
    QTest::newRow("digit") << int(Qt::Key_1) << int(Qt::NoModifier) << "1";
    // A keypad digit gets its own name only when the keypad flag is the sole modifier. With Alt
    // added, as in the next row, it is named like the digit in the main block.
    QTest::newRow("keypad digit") << int(Qt::Key_1) << int(Qt::KeypadModifier) << "Num 1";
    QTest::newRow("keypad digit with Alt") << int(Qt::Key_1) << int(Qt::KeypadModifier | Qt::AltModifier) << "1";
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "Esc";
    QTest::newRow("caps lock") << int(Qt::Key_CapsLock) << 0 << "Caps Lock";
    QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << "←";
    QTest::newRow("clear") << int(Qt::Key_Clear) << 0 << "clear";
    QTest::newRow("control") << int(Qt::Key_Control) << 0 << "Ctrl";
    QTest::newRow("backquote") << int(Qt::Key_QuoteLeft) << 0 << "`";
    // An empty name marks a key that takes no part in combinations. Return, space and backspace
    // are such keys, and the hot key rows below build on this.
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "";
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << "";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "";
}

void TestMainWindow::keyNames()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, name);
    QCOMPARE(hotKeyName(key, Qt::KeyboardModifiers(modifiers)), name);
}

void TestMainWindow::hotKeys_data()
{
    // presses as "key:modifiers" pairs; then the released key.
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<int>("released");
    QTest::addColumn<bool>("releaseRepeats");
    QTest::addColumn<QString>("action");
    // Short names for two keys used in several rows. A row lists presses in order, then the key
    // whose release ends the combination.
    const int alt = Qt::Key_Alt, q = Qt::Key_Q;
    QTest::newRow("Alt+Q locks") << QList<int>{alt, q} << q << false << "lock";
    QTest::newRow("Alt+W switches account") << QList<int>{alt, int(Qt::Key_W)} << int(Qt::Key_W) << false << "change";
    QTest::newRow("Esc asks to quit") << QList<int>{int(Qt::Key_Escape)} << int(Qt::Key_Escape) << false << "exit";
    // The names are joined in the order of pressing, so this gives \"Q+Alt\", which is not the
    // stored \"Alt+Q\".
    QTest::newRow("Q then Alt matches nothing") << QList<int>{q, alt} << alt << false << "";
    QTest::newRow("Backspace empties the list") << QList<int>{alt, q} << int(Qt::Key_Backspace) << false << "";
    // A release flagged as auto-repeat is no real release: the keys are forgotten and nothing is
    // judged, although Alt+Q would have matched.
    QTest::newRow("repeated release empties the list") << QList<int>{alt, q} << q << true << "";
    // Space has no name and is not added, so its release judges \"Alt\" alone, which matches no
    // combination.
    QTest::newRow("space with Alt judges Alt") << QList<int>{alt, int(Qt::Key_Space)} << int(Qt::Key_Space) << false << "";
}

void TestMainWindow::hotKeys()
{
    QFETCH(QList<int>, presses);
    QFETCH(int, released);
    QFETCH(bool, releaseRepeats);
    QFETCH(QString, action);
    ScriptedAlerts alerts;
    MainWindow *window = newWindow();
    window->show();
    // Built up as the keys go down: Alt's own press is sent without the Alt modifier, and the keys
    // after it carry it, as a keyboard would report them.
    Qt::KeyboardModifiers held;
    for (int key : presses) {
        sendKey(window, QEvent::KeyPress, key, held);
        if (key == Qt::Key_Alt)
            held |= Qt::AltModifier;
    }
    sendKey(window, QEvent::KeyRelease, released, held, releaseRepeats);
    // The list is empty after every release, matched or not. It is read before the event loop runs
    // again, because locking and switching close the window and its deletion follows later.
    QVERIFY(window->heldKeys().isEmpty());

    // Each outcome is checked in both directions, so a row that locks also proves that it did not
    // switch account, and the other way round.
    QCOMPARE(currentWindowName == QLatin1String("Lock"), action == QLatin1String("lock"));
    QCOMPARE(startWindowModes.size(), action == QLatin1String("change") ? 1 : 0);
    if (action == QLatin1String("exit")) {
        AlertWidget *box = alerts.waitForBox();
        QVERIFY(box);
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("您确定要退出Domora吗？"));
        QCOMPARE(currentWindowName, QStringLiteral("Main"));
    } else {
        // A question box could come up late, so the absence of one is checked only after
        // everything pending has been answered.
        QVERIFY(testwaits::settle(&m_server));
        QCOMPARE(alerts.shown.size(), 0);
    }
    // Defaults are stored once a combination is judged.
    const bool judged = released != Qt::Key_Backspace && !releaseRepeats;
    // The root is new for each row, so nothing is stored at first. After Alt+Q the defaults
    // \"Alt+Q\" and \"Esc\" are in the configuration; after Backspace or a repeated release they
    // are still empty.
    QCOMPARE(readConfig(QStringLiteral("QuickKey_lock")), judged ? QStringLiteral("Alt+Q") : QString());
    QCOMPARE(readConfig(QStringLiteral("QuickKey_exit")), judged ? QStringLiteral("Esc") : QString());
}

// F6 reaches the workbench (which takes the keyboard to the app bar) from
// anywhere in the window: the title bar's buttons, or no control at all right
// after sign-in; a key the workbench leaves goes on to the hot keys, once.
void TestMainWindow::f6FromAnywhereReachesTheWorkbench()
{
    MainWindow *window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Ensures that the host the hook made last belongs to this window, so the counts below are
    // this window's.
    QVERIFY(lastHost && lastHost->window() == window);
    auto *version = window->findChild<QPushButton *>(QStringLiteral("pushButton_version"));
    QVERIFY(version);
    version->setFocus(Qt::TabFocusReason);
    QTest::keyClick(version, Qt::Key_F6);
    QCOMPARE(lastHost->f6, 1);
    // Now no control has the focus, as right after sign-in, and the key goes to the window itself.
    version->clearFocus();
    QTest::keyClick(window, Qt::Key_F6);
    QCOMPARE(lastHost->f6, 2);
    lastHost->takes = false;
    QTest::keyClick(window, Qt::Key_F6);
    // Three presses, three counts: passing the key back up from the host to the window must not
    // send it down to the host a second time.
    QCOMPARE(lastHost->f6, 3);
    QCOMPARE(window->heldKeys(), QStringList());   // judged at the release, as every hot key
}

void TestMainWindow::escapeInAPopupClosesItAndAsksNothing()
{
    ScriptedAlerts alerts;
    MainWindow *window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The workbench's loads are answered first: a failure of theirs told
    // later would show over the pop-up, and Escape would close that notice.
    QVERIFY(testwaits::settle(&m_server));
    window->MoreUI();
    auto *menu = window->findChild<CommonAddWidget *>();
    QVERIFY(menu);
    emit menu->findChild<MoreTipChooseWidget *>()->clickItemText(QStringLiteral("快捷键"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pop-up may delete itself inside the Escape press below, so the pointer has to be able to
    // turn null before it is looked at again.
    QPointer<CommonAddWidget> popup = visibleSettingsPopup(window, QStringLiteral("系统设置"));
    QVERIFY(popup);
    QTRY_VERIFY(popup->isActiveWindow());
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused && focused->window() == popup);

    // The press closes the pop-up; its release comes to the window beneath.
    sendKey(focused, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(!popup || !popup->isVisible());
    // The window sees a release of Escape without ever having seen its press. With no key held
    // there is no combination to match, so the quit question must not appear.
    sendKey(window, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(alerts.shown.size(), 0);

    // On the window itself Escape still asks.
    sendKey(window, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    sendKey(window, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("您确定要退出Domora吗？"));
}

void TestMainWindow::storedHotKeysAndPriority()
{
    MainWindow *window = newWindow();
    window->show();
    // Ctrl, Alt and Q give "Ctrl+Alt+Q"; a stored text takes effect at once.
    writeConfig(QStringLiteral("QuickKey_lock"), QStringLiteral("F2"));
    writeConfig(QStringLiteral("QuickKey_change"), QStringLiteral("Ctrl+Alt+Q"));
    writeConfig(QStringLiteral("QuickKey_exit"), QStringLiteral("Ctrl+Alt+Q"));
    // Each press carries the modifiers already down before it, so Control comes with none and Q
    // with both.
    sendKey(window, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    sendKey(window, QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier);
    sendKey(window, QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(window->heldKeys(), (QStringList{"Ctrl", "Alt", "Q"}));
    // Switch wins over quit.
    sendKey(window, QEvent::KeyRelease, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    // The same text is stored for switching and quitting. One start window in mode 1 shows that
    // the switch was judged first and ended the matter.
    QCOMPARE(startWindowModes, QList<int>{1});
}

int main(int argc, char **argv)
{
    // The process id makes the key unique to this run, so a second run of the tests at the same
    // time is not taken for an instance already running.
    const QByteArray key = "domora-tst-mainwindow-" + QByteArray::number(qint64(::getpid()));
    SingleApplication app(argc, argv, QString::fromLatin1(key));
    // Cases close the last window again and again; without this Qt would ask the application to
    // quit while later cases still need its event loop.
    app.setQuitOnLastWindowClosed(false);
    // Built after the application and destroyed before it, as its members include a server that
    // needs a running application.
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
