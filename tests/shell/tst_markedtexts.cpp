#include "DemoStandin.h"
#include "KeyboardKit.h"
#include "RecordingAppHost.h"
#include "SpelledReplies.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "core/ApiPaths.h"
#include "shell/AppRegistration.h"
#include "shell/MainWindow.h"
#include "shell/MyNoticeIconObject.h"
#include "shell/NoticeMessageTipWidget.h"
#include "shell/PersonalCenterTip.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/CommonAddWidget.h"
#include "storage/BaseSqlObject.h"

#include <QNetworkProxy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Every app page, and the windows its buttons open, against a demo company
// whose every readable text (names, titles, addresses, remarks) ends in
// "&<b>%1": each text shown shows it as sent, never with its "&" taken for a
// shortcut, its "<b>" for markup or its "%1" filled.
class TestMarkedTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowShowsTextsAsSent_data();
    void everyWindowShowsTextsAsSent();
    void mainWindowShowsTextsAsSent();

private:
    std::unique_ptr<DemoServed> m_served;
    RecordingAppHost m_host;
};

void TestMarkedTexts::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 60, 2, 3}, &error), qPrintable(error));
    // Marked from the sign-in on: what the start stores is marked too.
    const auto before = m_served->server().replyFilter();
    // The filter already in place runs first, so the texts it writes are marked as well. An empty
    // result from speltBody leaves the reply as it was.
    m_served->server().setReplyFilter([before](const standin::Request &request, standin::Reply &reply) {
        if (before)
            before(request, reply);
        const QByteArray body = standin::spelling::speltBody(standin::spelling::TextsMarked, reply.body);
        if (!body.isEmpty())
            reply.body = body;
    });
    // Needs the started server, since the root address is read from it.
    initApiPaths(m_served->server().rootUrl());
    QVERIFY(m_served->openStoresOfManager({1, 2, 4, 5, 8, 9, 10, 11, 16, 17}));
    setAppHost(&m_host);
    registerApps();
}

void TestMarkedTexts::cleanupTestCase()
{
    // The global pointer must not outlast m_host, which is a member of this object.
    setAppHost(nullptr);
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    // The server goes last, after both databases are closed.
    m_served.reset();
}

void TestMarkedTexts::everyWindowShowsTextsAsSent_data()
{
    addAppPageRows();
}

// Runs once per row of the data method, each time with a fresh host window. The host is on the
// stack and owns the page, so both are gone before the next row.
void TestMarkedTexts::everyWindowShowsTextsAsSent()
{
    QFETCH(int, app);
    const auto settle = [this] { return settleShownWindows(m_served->server()); };
    QWidget host;
    host.resize(1400, 900);
    auto *column = new QVBoxLayout(&host);
    QWidget *page = appPageFactory(app).create(&host);
    QVERIFY(page);
    column->addWidget(page);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(settle());

    // Summed over all judged windows through the reference captured in judge; it feeds only the
    // log line, not the verdict.
    int marked = 0;
    keyboard::CrawlRules rules;
    rules.settle = settle;
    rules.requests = [this] { return m_served->server().requestCount(); };
    // They end the session or the program, or leave the page for another.
    rules.neverPress = QStringList{QStringLiteral("退出"), QStringLiteral("退出登录"), QStringLiteral("切换账号"),
                                   QStringLiteral("锁定"), QStringLiteral("重新登录")};
    rules.depth = 1;
    rules.windows = 8;
    rules.presses = 20;
    rules.judge = [&marked](QWidget *window) {
        int whole = 0;
        const QStringList faults = spelled::textFaults(window, &whole);
        marked += whole;
        return faults;
    };
    const keyboard::CrawlReport report = keyboard::crawl(page, rules);
    // One is added for the page itself: with 3 windows in the report, the log says 4.
    qInfo("%d texts marked whole in %d windows:\n  %s", marked, int(report.windows.size()) + 1,
          qPrintable(report.windows.join(QStringLiteral("\n  "))));
    // The fault goes in as an argument, so a "%" inside it is not read as a format. Logging comes
    // first because a failed QVERIFY2 returns at once.
    for (const QString &fault : report.faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(report.faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, each above").arg(report.faults.size())));
}

namespace {

template<typename T>
T *shownWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *typed = qobject_cast<T *>(window); typed && typed->isVisible())
            return typed;
    }
    return nullptr;
}

} // namespace

// The main window's own parts: the head, the left bar with the apps' names,
// the personal centre, the message centre with its notices and board, and
// the pop-up of pending prompts.
void TestMarkedTexts::mainWindowShowsTextsAsSent()
{
    const auto settle = [this] { return settleShownWindows(m_served->server()); };
    QStringList faults;
    // A part that is missing is recorded as a fault instead of being dereferenced, so the parts
    // after it are still judged.
    const auto judge = [&faults](const QString &part, QWidget *window) {
        if (!window) {
            faults << part + QStringLiteral(": not shown");
            return;
        }
        // Both places are filled in one pass, so a "%1" quoted in the fault stays as it is.
        for (const QString &fault : spelled::textFaults(window))
            faults << QStringLiteral("%1: %2").arg(part, fault);
    };
    auto *window = new MainWindow;
    MainWindow::setInstance(window);
    window->resize(1600, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->openApp(APP_HouseBook, 0, 0);
    QVERIFY(settle());
    judge(QStringLiteral("head and left bar"), window);

    window->personalCenterTipUI();
    QVERIFY(settle());
    PersonalCenterTip *personal = window->findChild<PersonalCenterTip *>();
    judge(QStringLiteral("personal centre"), personal);
    // Climbs from the tip to the nearest enclosing CommonAddWidget and closes that frame, so it is
    // not open over the sections judged next. With no tip found, the loop does not run.
    for (QWidget *up = personal; up; up = up->parentWidget()) {
        if (auto *frame = qobject_cast<CommonAddWidget *>(up)) {
            frame->closeWidget();
            break;
        }
    }

    const QStringList sections{QStringLiteral("message centre"), QStringLiteral("notices"), QStringLiteral("message board")};
    // Sections count from 1 but the list from 0: section 2 is judged as sections.at(1), "notices".
    for (int section = 1; section <= sections.size(); ++section) {
        window->openApp(18, section, 0);
        QVERIFY(settle());
        judge(sections.at(section - 1), window);
    }

    auto *tray = qobject_cast<MyNoticeIconObject *>(window->trayIcon());
    QVERIFY(tray);
    // Prompts arrive while events are processed, so this waits up to 30 seconds for the first one.
    QVERIFY(QTest::qWaitFor([tray] { return !tray->prompts().isEmpty(); }, 30000));
    // The fixed point (5, 5) lies inside the 20 by 20 rectangle at the origin, so the result does
    // not depend on the real pointer or tray. Set before changeTrayIcon.
    tray->setPointerSources([] { return QPoint(5, 5); }, [] { return QRect(0, 0, 20, 20); });
    tray->changeTrayIcon();
    QVERIFY(settle());
    judge(QStringLiteral("pending prompts"), tray->messageTip());

    // The instance is cleared before the window is handed to deleteLater, which deletes it only
    // once events are processed again.
    MainWindow::setInstance(nullptr);
    setAppHost(&m_host);
    window->deleteLater();
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, each above").arg(faults.size())));
}

QTEST_MAIN(TestMarkedTexts)
#include "tst_markedtexts.moc"
