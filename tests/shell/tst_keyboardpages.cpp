#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "StopMarks.h"
#include "RecordingAppHost.h"
#include "StyleSheetCheck.h"
#include "TestSupport.h"
#include "WindowCloser.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TypedWork.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "core/ApiPaths.h"
#include "shell/AppRegistration.h"
#include "shell/Enter.h"
#include "shell/Login.h"
#include "shell/Lock.h"
#include "shell/MainWindow.h"
#include "shell/MyNoticeIconObject.h"
#include "shell/NewVersionTipWidget.h"
#include "shell/NoticeBannerWidget.h"
#include "shell/NoticeMessageTipWidget.h"
#include "shell/PersonalCenterTip.h"
#include "widgets/kit/CompanyInvitations.h"
#include "standin/server/StandinServer.h"
#include "standin/server/WireIds.h"
#include "storage/BaseSqlObject.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <memory>

// Every app page the program registers, opened as the manager opens it from
// the left bar against the demo company, read by the whole keyboard check
// (each control the mouse acts on is reached by Tab) and by the style sheet
// check (each sheet its widgets hold reads whole).
class TestKeyboardPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageIsReachedByTab_data();
    void everyPageIsReachedByTab();
    void everyPageTabsBackAsItTabs_data();
    void everyPageTabsBackAsItTabs();
    void mainWindowWorksByTabBothWays();
    void everyPageSheetReads_data();
    void everyPageSheetReads();
    void everyWindowActsByKeys_data();
    void everyWindowActsByKeys();
    void startWindowActsByKeys_data();
    void startWindowActsByKeys();
    void shellWindowsActByKeys_data();
    void shellWindowsActByKeys();
    void settingsTabsOpenByKeys_data();
    void settingsTabsOpenByKeys();

private:
    QWidget *openSettled(int app, QWidget *host);
    bool settle();
    bool freshCompany();
    std::unique_ptr<DemoServed> m_served;
    RecordingAppHost m_host;
};

void TestKeyboardPages::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // The keyboard as the program has it: what main() installs.
    installKeyboardKeeper();
    installFocusMark();
    installTypingWatch();
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 60, 2, 3}, &error), qPrintable(error));
    initApiPaths(m_served->server().rootUrl());
    // What the start and the loading page fetch before the main window.
    QVERIFY(m_served->openStoresOfManager({1, 2, 4, 5, 8, 9, 10, 11, 16, 17}));
    setAppHost(&m_host);
    registerApps();
}

// A company of its own for a row that saves: the stand-in and the local
// databases made anew, as initTestCase makes them.
bool TestKeyboardPages::freshCompany()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
    m_served = std::make_unique<DemoServed>();
    QString error;
    if (!m_served->start({7, 60, 2, 3}, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    initApiPaths(m_served->server().rootUrl());
    return m_served->openStoresOfManager({1, 2, 4, 5, 8, 9, 10, 11, 16, 17});
}

void TestKeyboardPages::cleanupTestCase()
{
    setAppHost(nullptr);
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

// The page of app under host, shown, once what it loads has come: no
// request of the page is out and none follows for a while. Null when it does
// not open or does not settle.
QWidget *TestKeyboardPages::openSettled(int app, QWidget *host)
{
    host->resize(1400, 900);
    auto *column = new QVBoxLayout(host);
    QWidget *page = appPageFactory(app).create(host);
    if (!page)
        return nullptr;
    column->addWidget(page);
    host->show();
    if (!QTest::qWaitForWindowExposed(host))
        return nullptr;

    const bool done = settle();
    QCoreApplication::processEvents();
    return done ? page : nullptr;
}

bool TestKeyboardPages::settle()
{
    return settleShownWindows(m_served->server());
}

void TestKeyboardPages::everyPageIsReachedByTab_data()
{
    addAppPageRows();
}

// Each page also opens without an alert, however the company numbers its
// records (the test command runs this with ids past an int too): a reply the
// page refused, or a write it made on opening and saw fail, is told here.
void TestKeyboardPages::everyPageIsReachedByTab()
{
    QFETCH(int, app);
    QStringList told;
    AlertWidget::setTestHook([&told](AlertWidget *box) {
        QStringList texts;
        for (const QLabel *label : box->findChildren<QLabel *>())
            texts << label->text();
        told << texts.join(QLatin1Char(' ')).simplified();
        box->closeWidget();
    });
    QWidget host;
    QWidget *page = openSettled(app, &host);
    AlertWidget::setTestHook({});
    QVERIFY(page);
    QVERIFY2(told.isEmpty(), qPrintable(told.join(QStringLiteral(" | "))));
    QCoreApplication::processEvents();
    KEYBOARD_VERIFY(keyboard::pageFaults(page));
    // A scroll area on a page (应用中心's grid) was a stop that showed nothing.
    KEYBOARD_VERIFY(keyboard::unmarkedScrollAreas(page));
}

void TestKeyboardPages::everyPageTabsBackAsItTabs_data()
{
    addAppPageRows();
}

// Shift+Tab goes back the way Tab came, over the whole page.
void TestKeyboardPages::everyPageTabsBackAsItTabs()
{
    QFETCH(int, app);
    QWidget host;
    QWidget *page = openSettled(app, &host);
    QVERIFY(page);
    KEYBOARD_VERIFY(keyboard::tabBackFaults(page));
}

// The main window round the house book (the head, the app bar, the page):
// every control the mouse acts on is reached by Tab or names its way, and
// Shift+Tab goes back the way Tab came.
void TestKeyboardPages::mainWindowWorksByTabBothWays()
{
    QVERIFY(freshCompany());
    auto *window = new MainWindow;
    MainWindow::setInstance(window);
    window->resize(1600, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->openApp(APP_HouseBook, 0, 0);
    QVERIFY(settle());
    const QStringList faults = keyboard::tabBackFaults(window) + keyboard::pageFaults(window);
    MainWindow::setInstance(nullptr);
    window->deleteLater();
    KEYBOARD_VERIFY(faults);
}

void TestKeyboardPages::everyPageSheetReads_data()
{
    everyPageIsReachedByTab_data();
}

// The sheets the code puts together from parts, as each widget of the page
// holds them once it is shown.
void TestKeyboardPages::everyPageSheetReads()
{
    QFETCH(int, app);
    QWidget host;
    QWidget *page = openSettled(app, &host);
    QVERIFY(page);
    QStringList faults;
    QList<QWidget *> all = page->findChildren<QWidget *>();
    all.prepend(page);
    for (const QWidget *w : qAsConst(all)) {
        for (const QString &fault : styleSheetFaults(w->styleSheet()))
            faults << QStringLiteral("%1 \"%2\": %3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), fault);
    }
    // One line each: a long message is cut.
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, each above").arg(faults.size())));
}

void TestKeyboardPages::everyWindowActsByKeys_data()
{
    everyPageIsReachedByTab_data();
}

namespace {

// The writes server took from its since-th request on, each with the
// values of its fields that name records.
QList<keyboard::CrawlWrite> writesSince(const standin::StandinServer &server, int since)
{
    QList<keyboard::CrawlWrite> writes;
    const QList<standin::Request> log = server.requests();
    for (int i = qMax(0, since); i < log.size(); ++i) {
        const standin::Request &request = log.at(i);
        if (!server.routeRule(request.path).writes())
            continue;
        keyboard::CrawlWrite write{request.path, {}};
        QList<QPair<QString, QString>> fields = request.form;
        for (const standin::FormPart &part : request.parts) {
            if (part.filename.isEmpty())
                fields << qMakePair(part.name, QString::fromUtf8(part.data));
        }
        for (const auto &field : qAsConst(fields)) {
            if (!server.wireIds().namesRecords(field.first))
                continue;
            for (const QString &value : field.second.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool whole = false;
                if (value.trimmed().toLongLong(&whole) > 0 && whole)
                    write.records << QStringLiteral("%1=%2").arg(field.first, value.trimmed());
            }
        }
        writes << write;
    }
    return writes;
}

// What the crawl takes as given, and the faults it finds that are known and
// being mended elsewhere: a fault that contains such a text is expected.
keyboard::CrawlRules crawlRules(const std::function<bool()> &settle, const std::function<int()> &requests,
                                const std::function<QList<keyboard::CrawlWrite>(int)> &writes)
{
    keyboard::CrawlRules rules;
    rules.settle = settle;
    rules.requests = requests;
    rules.writesSince = writes;
    // They end the session or the program, or leave the page for another.
    rules.neverPress = QStringList{QStringLiteral("退出"), QStringLiteral("退出登录"), QStringLiteral("切换账号"),
                                   QStringLiteral("锁定"), QStringLiteral("重新登录")};
    // Warnings about a whole list that must hold a row: no one field.
    rules.listWarnings = QStringList();
    rules.depth = 6;
    rules.windows = 60;
    rules.presses = 200;
    return rules;
}

// Faults the crawl finds that are known: the window, what its fault says, and
// why it stands. A fault of a window being mended elsewhere names the mend;
// one the check reads otherwise than a keyboard user meets it is listed in
// docs/keyboard.md ("Left out of the keyboard check").
struct KnownFault
{
    QString window;
    QString fault;
    QString cause;
};

const QList<KnownFault> &knownFaults()
{
    const QString startFrame = QStringLiteral("the start window's minimise and × take no focus: given it, the "
                                              "window would put the keyboard there first");
    static const QList<KnownFault> known = {
        // Left out: read otherwise than a keyboard user meets them.
        {QStringLiteral("CommonAddWidget「"), QStringLiteral("opens on WhleeLineEdit \"lineEdit_year\""),
         QStringLiteral("the date chooser opens on its year, which Up and Down step")},
        {QStringLiteral("Login「"), QStringLiteral("QToolButton \"tb_min\""), startFrame},
        {QStringLiteral("PasswordBack「"), QStringLiteral("QToolButton \"tb_min\""), startFrame},
        {QStringLiteral("Register「"), QStringLiteral("QToolButton \"tb_min\""), startFrame},
        {QStringLiteral("Login「"), QStringLiteral("QToolButton \"tb_close\""), startFrame},
        {QStringLiteral("AlertWidget「"), QStringLiteral("opens on QPushButton \"sureBtn\" 「同意」"),
         QStringLiteral("an invitation is answered by 同意 or 拒绝, no 取消: it opens on 同意 as a question on 确定")},
        {QStringLiteral("CommonAddWidget「选择"), QStringLiteral("opens on QPushButton \"pushButton_store\""),
         QStringLiteral("the people picker opens on its first store, which Space or Return only opens: "
                        "nothing is chosen or sent")},
        {QStringLiteral("Login「"), QStringLiteral("Tab never reaches ImageShowLabel in widget_logo"),
         QStringLiteral("the company's logo on the start window is a picture to look at")},
    };
    return known;
}

QString knownCause(const QString &fault)
{
    for (const KnownFault &known : knownFaults()) {
        // The window is the one the fault is about: named before the fault.
        const int at = fault.indexOf(known.window);
        if (at >= 0 && fault.indexOf(known.fault, at) > at)
            return known.cause;
    }
    return {};
}

// Fails the running test with the faults not known, one line each (a long
// message is cut); the known ones are told with their cause.
void verifyCrawled(const QStringList &found)
{
    QStringList unknown;
    for (const QString &fault : found) {
        const QString cause = knownCause(fault);
        if (cause.isEmpty())
            unknown << fault;
        else
            qInfo("known: %s (%s)", qPrintable(fault), qPrintable(cause));
    }
    for (const QString &fault : qAsConst(unknown))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("%1 faults, each above").arg(unknown.size())));
}

} // namespace

// From every app page, every window it opens and the windows those open,
// each judged by what the keys do there (keyboard::crawl). Each row starts
// its own company, so that what one row saved is not what the next reads.
namespace {

// Whether the crawl of app runs here: KEYBOARD_CRAWL_APPS names the apps of
// this share ("9,0"), "rest:9,0,…" every app but those, "none" none; unset,
// every app.
bool crawlsHere(int app)
{
    const QString share = qEnvironmentVariable("KEYBOARD_CRAWL_APPS");
    if (share.isEmpty())
        return true;
    if (share == QLatin1String("none"))
        return false;
    const bool rest = share.startsWith(QLatin1String("rest:"));
    const QStringList named = share.mid(rest ? 5 : 0).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return named.contains(QString::number(app)) != rest;
}

} // namespace

void TestKeyboardPages::everyWindowActsByKeys()
{
    QFETCH(int, app);
    if (!crawlsHere(app))
        QSKIP("crawled in another share");
    QVERIFY(freshCompany());
    QWidget host;
    QWidget *page = openSettled(app, &host);
    QVERIFY(page);
    QElapsedTimer took;
    took.start();
    const keyboard::CrawlReport report = keyboard::crawl(page, crawlRules([this] { return settle(); }, [this] { return m_served->server().requestCount(); },
                                                    [this](int since) { return writesSince(m_served->server(), since); }));
    qInfo("%d windows read in %lld ms%s:\n  %s", int(report.windows.size()), took.elapsed(),
          qPrintable(report.boundMet.isEmpty() ? QString() : QStringLiteral(", stopped at ") + report.boundMet),
          qPrintable(report.windows.join(QStringLiteral("\n  "))));
    verifyCrawled(report.faults);
    // The bounds only keep a fault from running on: a crawl that met one did
    // not read every window.
    QVERIFY2(report.boundMet.isEmpty(), qPrintable(QStringLiteral("stopped at %1").arg(report.boundMet)));
}

void TestKeyboardPages::startWindowActsByKeys_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("登陆") << int(Enter::LoginPage);
    QTest::newRow("找回密码") << int(Enter::PasswordBackPage);
    QTest::newRow("注册") << int(Enter::RegisterPage);
    QTest::newRow("邀请") << -1;
}

// The start window in each of its pages, and the invitation a company
// sends, judged as the crawl judges a window: its pop-ups (the remembered
// numbers, a recovery code's box) read on the way.
void TestKeyboardPages::startWindowActsByKeys()
{
    QFETCH(int, page);
    const keyboard::CrawlRules rules = crawlRules([this] { return settle(); }, [this] { return m_served->server().requestCount(); },
                                                    [this](int since) { return writesSince(m_served->server(), since); });
    QStringList faults;
    if (page < 0) {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<QPointer<AlertWidget>> shown;
        AlertWidget::setTestHook([&shown](AlertWidget *box) { shown << box; });
        offerInvitation(&window, {{"iname", QStringLiteral("张三")}, {"time", "/Date(1500000000000)/"},
                                  {"store", QStringLiteral("一店")}, {"companyid", 7}},
                        [] {});
        // The box shows once its window has laid it out.
        const bool offered = QTest::qWaitFor([&] { return !shown.isEmpty() && shown.first(); }, 10000);
        AlertWidget::setTestHook({});
        QVERIFY(offered);
        QVERIFY(QTest::qWaitFor([&] { return keyboard::hasKeyboard(shown.first()); }, 10000));
        faults = keyboard::windowFaults(shown.first(), rules, true);
        shown.first()->closeWidget();
    } else {
        auto *enter = new Enter;
        QPointer<Enter> guard(enter);
        enter->initLogin(1);
        enter->versionCheckTimer()->stop();
        enter->show();
        QVERIFY(QTest::qWaitForWindowActive(enter, 20000));
        if (page != Enter::LoginPage) {
            emit enter->loginWidget()->rotateWindow(page == Enter::PasswordBackPage ? 0 : 1);
            for (QPropertyAnimation *flip : enter->findChildren<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly))
                flip->setCurrentTime(flip->totalDuration());
            QVERIFY(QTest::qWaitFor([&] { return !enter->isAnimating() && enter->currentIndex() == page; }, 10000));
        }
        QVERIFY(settle());
        keyboard::CrawlRules here = rules;
        // They turn the window to another of its pages, read in a row of its own.
        here.neverPress << QStringLiteral("忘记密码") << QStringLiteral("免费注册");
        faults = keyboard::crawl(enter->currentWidget(), here).faults;
        if (guard)
            guard->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    verifyCrawled(faults);
}

void TestKeyboardPages::shellWindowsActByKeys_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"头部与左栏", "新的消息", "消息列表", "个人中心", "锁定", "新版本"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

// The shell's own windows, judged as the crawl judges a window it opens:
// where each opens, what Tab reaches and shows, what its keys do.
void TestKeyboardPages::shellWindowsActByKeys()
{
    QFETCH(QString, window);
    const keyboard::CrawlRules rules = crawlRules([this] { return settle(); }, [this] { return m_served->server().requestCount(); },
                                                    [this](int since) { return writesSince(m_served->server(), since); });
    QStringList faults;
    if (window == QLatin1String("头部与左栏")) {
        auto *main = new MainWindow;
        MainWindow::setInstance(main);
        main->resize(1600, 1000);
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        main->openApp(APP_HouseBook, 0, 0);
        QVERIFY(settle());
        // The head and the bar: the page is every page's own row.
        for (const char *part : {"w_main_window_top", "widget_cp"}) {
            auto *root = main->findChild<QWidget *>(QLatin1String(part));
            QVERIFY2(root && root->isVisible(), part);
            faults << keyboard::windowFaults(root, rules, false);
        }
        MainWindow::setInstance(nullptr);
        delete main;
    } else if (window == QLatin1String("新的消息") || window == QLatin1String("消息列表")) {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("this desktop has a tray, no notice");
        MyNoticeIconObject tray;
        QJsonArray prompts;
        for (int id : {1, 2})
            prompts.append(QJsonObject{{"id", id}, {"type", 14}, {"tag", QStringLiteral("房源")},
                                       {"des", QStringLiteral("消息%1").arg(id)}, {"bgcolor", "#ff8800"}});
        tray.deal_dowoloadData(prompts);
        QPointer<NoticeBannerWidget> banner(tray.banner());
        QVERIFY(banner && banner->isVisible());
        if (window == QLatin1String("新的消息")) {
            faults = keyboard::windowFaults(banner, rules, false);
        } else {
            QTest::mouseClick(banner, Qt::LeftButton);
            QPointer<NoticeMessageTipWidget> list(tray.messageTip());
            QVERIFY(list);
            QVERIFY(QTest::qWaitFor([&] { return keyboard::hasKeyboard(list); }, 10000));
            faults = keyboard::windowFaults(list, rules, true);
        }
    } else if (window == QLatin1String("个人中心")) {
        QWidget host;
        host.resize(1000, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QPointer<QWidget> drop = PersonalCenterTip::popUp(&host, QPoint(600, 60), PersonalCenterTip::Actions())->container();
        QVERIFY(QTest::qWaitFor([&] { return drop && keyboard::hasKeyboard(drop); }, 10000));
        faults = keyboard::windowFaults(drop, rules, true);
    } else if (window == QLatin1String("锁定")) {
        auto *lock = new Lock;
        QPointer<QWidget> guard(lock);
        lock->show();
        QVERIFY(QTest::qWaitForWindowActive(lock));
        QVERIFY(settle());
        faults = keyboard::windowFaults(lock, rules, true);
        delete guard.data();
    } else {
        auto *tip = new NewVersionTipWidget(nullptr);
        QPointer<QWidget> guard(tip);
        tip->setVersionText(QStringLiteral("修复了一些问题"), QString());
        tip->show();
        QVERIFY(QTest::qWaitForWindowActive(tip));
        faults = keyboard::windowFaults(tip, rules, true);
        delete guard.data();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    verifyCrawled(faults);
}

void TestKeyboardPages::settingsTabsOpenByKeys_data()
{
    everyPageIsReachedByTab_data();
}

// An app's 设置 opens its settings window: Tab reaches each side tab, Space
// opens the tab's page as a click does, and Escape then still closes the
// window, whichever page is in front.
void TestKeyboardPages::settingsTabsOpenByKeys()
{
    QFETCH(int, app);
    QWidget host;
    QWidget *page = openSettled(app, &host);
    QVERIFY(page);
    // The page's own 设置, not a row's.
    QAbstractButton *settings = nullptr;
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        const QString name = button->objectName();
        if (!settings && (name == QLatin1String("setPushButton") || name == QLatin1String("pushButton_set"))
            && button->isVisible() && button->isEnabled())
            settings = button;
    }
    if (!settings)
        QSKIP("the page has no settings window");
    const QList<QWidget *> before = keyboard::coversShown();
    settings->click();
    QVERIFY(settle());
    QPointer<QWidget> popup = keyboard::newestCover(before);
    if (!popup)
        QSKIP("the page's 设置 opens nothing yet");
    QVERIFY(QTest::qWaitFor([&] { return keyboard::hasKeyboard(popup); }, 10000));
    auto *column = popup->findChild<QWidget *>(QStringLiteral("widget_10"));
    QVERIFY(column);
    QList<QPushButton *> tabs;
    for (QPushButton *tab : column->findChildren<QPushButton *>()) {
        if (tab->isVisible())
            tabs << tab;
    }
    QVERIFY(!tabs.isEmpty());
    // The last tab first: its page is not the one the window opened on.
    std::reverse(tabs.begin(), tabs.end());
    for (QPushButton *tab : qAsConst(tabs)) {
        QSignalSpy clicked(tab, &QAbstractButton::clicked);
        const QList<QWidget *> chain = keyboard::tabChainOf(popup);
        for (int n = 0; n < chain.size() && QApplication::focusWidget() != tab; ++n)
            QVERIFY(keyboard::press(Qt::Key_Tab));
        QVERIFY2(QApplication::focusWidget() == tab, qPrintable(tab->text() + QStringLiteral(": ") + keyboard::keyboardPlace()));
        QVERIFY(keyboard::press(Qt::Key_Space));
        QCOMPARE(clicked.size(), 1);
        QVERIFY(settle());
        QVERIFY2(keyboard::hasKeyboard(popup), qPrintable(keyboard::keyboardPlace()));
    }
    QVERIFY(keyboard::press(Qt::Key_Escape));
    QVERIFY2(QTest::qWaitFor([&] { return !popup || !popup->isVisible(); }, 10000), qPrintable(keyboard::keyboardPlace()));
}

QTEST_MAIN(TestKeyboardPages)
#include "tst_keyboardpages.moc"
