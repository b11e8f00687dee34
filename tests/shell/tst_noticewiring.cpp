#include "TestSupport.h"
#include "TestWaits.h"
#include "widgets/ScriptedAlerts.h"

#include "apphost/NoticeDetails.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/RecordId.h"
#include "core/ReplyShape.h"
#include "shell/MainWindow.h"
#include "shell/MessageDetailLookWidegt.h"
#include "shell/MyNoticeIconObject.h"
#include "shell/NewVersionTipWidget.h"
#include "shell/NoticeSound.h"
#include "shell/PersonalCenterTip.h"
#include "shell/Workbench.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using standin::Reply;

// How the main window uses the version check, the invitations, the
// personal-centre drop-down and the tray object.
class TestNoticeWiring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newWindowAsksAtOnce();
    void newWindowJoinsTheCompanyNamed();
    void invitationReadIsOfferedAgain();
    void versionButtonFollowsSilentCheck();
    void promptsOpenPagesOnTheWorkbench();
    void dropDownClosesBeforeQuitQuestion();

private:
    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    // Becomes null if the window is destroyed during a test, so cleanup cannot delete it twice.
    QPointer<MainWindow> m_window;
    // Static so that the hook, a lambda without captures, can reach it. It outlives each test, so
    // init has to clear it.
    static QList<QList<int>> s_pages;
};

QList<QList<int>> TestNoticeWiring::s_pages;

void TestNoticeWiring::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    // An empty hook takes the place of the notice sound during the run.
    setNoticeSoundHook([] {});
    // The workbench is replaced by a plain widget owned by the window, and each page it is told to
    // open is recorded as {app, index, second}. The hooks are in place before the first window is
    // built.
    WorkbenchHooks hooks;
    hooks.create = [](MainWindow *window) { return new QWidget(window); };
    hooks.distribute = [](QWidget *, int app, int index, int second) { s_pages << QList<int>{app, index, second}; };
    setWorkbenchHooks(hooks);
}

void TestNoticeWiring::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    // Requests without a script of their own get a successful reply with an empty list, so a test
    // only scripts the paths it cares about.
    m_server.setFallbackHandler([](const standin::Request &) { return Reply::envelope(200, QJsonArray()); });
    s_pages.clear();
}

void TestNoticeWiring::cleanup()
{
    if (m_window)
        delete m_window.data();
    // Flushes what the window left to deleteLater while the request UI and the temporary root
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_requestUi.reset();
    m_root.reset();
}

void TestNoticeWiring::newWindowAsksAtOnce()
{
    ScriptedAlerts alerts;
    const QJsonObject invitation{{"iname", "李四"}, {"time", "/Date(0)/"}, {"store", "二店"}, {"companyid", 3}};
    // Two invitations are sent so that the test can tell offering the first from offering each
    // one.
    m_server.script(QStringLiteral("workcenter/companyInviteInfo"),
                    Reply::envelope(200, QJsonArray{invitation, invitation}));
    m_server.script(QStringLiteral("app/newhousepromptposts"),
                    Reply::envelope(200, QJsonArray{QJsonObject{{"id", 1}, {"type", 9}}}));
    // Both replies must be scripted by now, because construction itself sends the requests.
    m_window = new MainWindow;

    auto *tray = qobject_cast<MyNoticeIconObject *>(m_window->trayIcon());
    QVERIFY(tray);
    QTRY_COMPARE(tray->prompts().size(), 1);
    QCOMPARE(m_server.requestsTo(QStringLiteral("app/newhousepromptposts")).size(), 1);

    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QVERIFY(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text().contains(QStringLiteral("二店")));
    // Without this wait the count below could pass before a second box had time to open.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(alerts.shown.size(), 1);   // only the first invitation
    // Pressing this button answers the invitation, which must reach the server as a refusal.
    box->findChild<QPushButton *>(QStringLiteral("cancleBtn"))->click();
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("workcenter/refusecompany")).size(), 1);
}

// A member of no company who closed the invitation to read first finds it in
// his messages: reading it offers the invitation again, once while it is open;
// a notice he reads offers nothing.
void TestNoticeWiring::invitationReadIsOfferedAgain()
{
    ScriptedAlerts alerts;
    const QJsonObject invitation{{"iname", "李四"}, {"time", "/Date(0)/"}, {"store", "二店"}, {"companyid", 3}};
    m_server.script(QStringLiteral("workcenter/companyInviteInfo"), Reply::envelope(200, QJsonArray{invitation}));
    m_window = new MainWindow;
    AlertWidget *first = alerts.waitForBox(0);
    QVERIFY(first);
    // Closed without pressing either button, so the invitation stays unanswered. The box must be
    // gone before going on, since an open one keeps the invitation from being offered again.
    first->close();
    QTRY_VERIFY(m_window->findChildren<AlertWidget *>().isEmpty());

    const QJsonObject notice{{"id", 8}, {"type", "公告"}, {"title", "放假通知"}, {"content", "…"}};
    const QJsonObject message{{"id", 7}, {"type", "系统消息"}, {"title", "李四邀请您加入"}, {"content", "…"}};
    auto *detail = new MessageDetailLookWidegt(m_window);
    m_server.script(QStringLiteral("workcenter/infodetails"), Reply::envelope(200, notice));
    detail->downloadData(RecordId::of("8"));
    QVERIFY(testwaits::settle(&m_server));
    // Both counts stay at 1: reading the notice neither opens a box nor asks the server for
    // invitations again.
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(m_server.requestsTo(QStringLiteral("workcenter/companyInviteInfo")).size(), 1);

    m_server.script(QStringLiteral("workcenter/infodetails"), Reply::envelope(200, message));
    detail->downloadData(RecordId::of("7"));
    // Boxes are numbered from 0, so this waits for the second one.
    AlertWidget *again = alerts.waitForBox(1);
    QVERIFY(again);
    QVERIFY(again->findChild<QLabel *>(QStringLiteral("contentLabel"))->text().contains(QStringLiteral("二店")));
    // The same message is read again while its box is still open; the total must stay at 2, with a
    // single live box.
    detail->downloadData(RecordId::of("7"));
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(alerts.shown.size(), 2);
    QCOMPARE(m_window->findChildren<AlertWidget *>().size(), 1);
    again->findChild<QPushButton *>(QStringLiteral("cancleBtn"))->click();
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("workcenter/refusecompany")).size(), 1);
}

// The window joins the company its invitation names, whole past what an int
// holds; a list with an invitation that names no company is told as garbled
// and nothing is offered.
void TestNoticeWiring::newWindowJoinsTheCompanyNamed()
{
    ScriptedAlerts alerts;
    // 3000000001 is above 2147483647, the largest 32-bit int, and arrives as a string. Cut to an
    // int anywhere on the way, it would reach the join request as another number.
    const QJsonObject far{{"iname", "李四"}, {"time", "/Date(0)/"}, {"store", "二店"}, {"companyid", "3000000001"}};
    m_server.script(QStringLiteral("workcenter/companyInviteInfo"), Reply::envelope(200, QJsonArray{far}));
    m_server.script(QStringLiteral("workcenter/joincompany"), Reply::envelope(500, QJsonValue(), QStringLiteral("稍后再试")));
    m_window = new MainWindow;
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    box->findChild<QPushButton *>(QStringLiteral("sureBtn"))->click();
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("workcenter/joincompany")).size(), 1);
    QCOMPARE(m_server.requestsTo(QStringLiteral("workcenter/joincompany")).first().body, QByteArray("companyid=3000000001"));
    QVERIFY(testwaits::settle(&m_server));

    // The baseline is taken after the join reply has been handled, so a box opened by that reply
    // is not blamed on the loop below.
    const int offered = alerts.shown.size();
    // The ids are a fraction, a number beyond the 64-bit limit of about 9.2e18, a negative, zero,
    // and null, which here means removing the key altogether.
    for (const QJsonValue &odd : {QJsonValue(12.5), QJsonValue(1e20), QJsonValue(-5), QJsonValue(0), QJsonValue()}) {
        QJsonObject invitation = far;
        if (odd.isNull())
            invitation.remove("companyid");
        else
            invitation["companyid"] = odd;
        // The valid invitation follows the odd one, so an unchanged box count shows that one bad
        // entry rejects the whole list rather than being skipped.
        m_window->deal_InviteMessage(QJsonArray{invitation, far});
        QCOMPARE(alerts.shown.size(), offered);
        QVERIFY(m_window->findChild<Tip *>());
        QCOMPARE(m_window->findChild<Tip *>()->text(), replyshape::wrongShapeText());
    }
    // The totals still hold only the join made before the loop: no garbled list led to a join or a
    // refusal.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo(QStringLiteral("workcenter/joincompany")).size(), 1);
    QCOMPARE(m_server.requestsTo(QStringLiteral("workcenter/refusecompany")).size(), 0);
}

void TestNoticeWiring::versionButtonFollowsSilentCheck()
{
    m_server.script(QStringLiteral("publics/getcurrentVersion"),
                    Reply::envelope(200, QJsonObject{{"version", "2.10.0.0"}, {"des", "地图找房"}}));
    m_window = new MainWindow;
    auto *button = m_window->findChild<QPushButton *>(QStringLiteral("pushButton_new"));
    // isHidden is used because the window is never shown here; isVisible would be false for a
    // child whatever its own state.
    QVERIFY(button->isHidden());
    // Starts the check; the button may appear only after the reply, hence the wait.
    m_window->haveNewVersion();
    QTRY_VERIFY(!button->isHidden());

    button->click();
    NewVersionTipWidget *tip = nullptr;
    // Each retry searches the top-level windows afresh and stores the result in tip. The cast on
    // the null return gives both return statements the same type, which the lambda needs to
    // compile.
    QTRY_VERIFY((tip = [] {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows)
            if (auto *t = qobject_cast<NewVersionTipWidget *>(w); t && t->isVisible())
                return t;
        return static_cast<NewVersionTipWidget *>(nullptr);
    }()));
    tip->close();
}

void TestNoticeWiring::promptsOpenPagesOnTheWorkbench()
{
    QList<QList<qint64>> details;
    registerNoticeDetail(NoticeDetail::Message,
                                         [&details](QWidget *parent, RecordId id, int type, int) {
                                             details << QList<qint64>{id.value(), type};
                                             return new QWidget(parent);
                                         });
    m_window = new MainWindow;
    auto *tray = qobject_cast<MyNoticeIconObject *>(m_window->trayIcon());
    // The tray's handler is called directly, so neither a popup nor a click on a row is involved.
    tray->deal_messagePageGoto(QVariantMap{{"type", 3}});
    tray->deal_messagePageGoto(QVariantMap{{"type", 8}, {"targetitem", "{\"id\":44}"}});
    // The two prompts leave two pages in call order. Only one detail is built, with 44 taken from
    // the JSON text in targetitem.
    QCOMPARE(s_pages, (QList<QList<int>>{{22, 7, 2}, {11, 0, 0}}));
    QCOMPARE(details, (QList<QList<qint64>>{{44, 0}}));
    auto *popup = m_window->findChild<CommonAddWidget *>();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->size(), QSize(612, 712));
    // The registered function refers to the local details list, so it is replaced by an empty one
    // before that list goes out of scope.
    registerNoticeDetail(NoticeDetail::Message, {});
}

void TestNoticeWiring::dropDownClosesBeforeQuitQuestion()
{
    ScriptedAlerts alerts;
    m_window = new MainWindow;
    m_window->personalCenterTipUI();
    auto *panel = m_window->findChild<PersonalCenterTip *>();
    QVERIFY(panel);
    // The click below may hide the container or destroy it. A QPointer turns null in the second
    // case, so the check accepts either outcome without touching a dead object.
    QPointer<CommonAddWidget> container(panel->container());
    QVERIFY(container && container->isVisible());
    panel->findChild<QToolButton *>(QStringLiteral("toolButton"))->click();
    // Checked right after the click and before waiting for the box, so the drop-down has to be
    // gone by the time the click returns.
    QVERIFY(!container || !container->isVisible());
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("您确定要退出Domora吗？"));
}

QTEST_MAIN(TestNoticeWiring)
#include "tst_noticewiring.moc"
