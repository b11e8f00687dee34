/*
 * Drives a MyNoticeIconObject against a local HTTP server and checks what follows from each poll
 * reply: the stored prompts, the sound, the pending flags, the flashing, the pop-up list and the
 * record a click opens. Replies come over HTTP through deal_download(), or are fed straight to
 * deal_dowoloadData() where the transport does not matter. Flash ticks are mostly made by calling
 * changeTrayIcon(), which is also where the pointer position is tested. The tests share the
 * server, the pointer position, the sound count and the application's global flags, so init() has
 * to put these back before each row runs.
 */
#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "apphost/AppFlags.h"
#include "apphost/NoticeDetails.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "shell/MyNoticeIconObject.h"
#include "shell/NoticeBannerWidget.h"
#include "shell/NoticeMessageTipWidget.h"
#include "shell/NoticeSound.h"
#include "shell/NoticeTipListItemView.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"

#include <QApplication>
#include <QAudioDeviceInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScopeGuard>
#include <QJsonObject>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using standin::Reply;
using Target = MyNoticeIconObject::PromptTarget;

namespace {

// Scripts, held answers and the request log are all looked up by this path, so a test must use the
// same text for the three.
const QString pollPath = QStringLiteral("app/newhousepromptposts");

// The target is JSON text inside a string, not a nested object, so the tray has to parse it a
// second time. The default names record 8 with inner type 9; with prompt type 12 that gives
// customer kind 2 on tab 1, as clickedPromptLeavesListAndOpensTarget() expects.
QJsonObject prompt(int id, int type, const QString &target = QStringLiteral("{\"id\":8,\"type\":9}"))
{
    return QJsonObject{{"id", id}, {"type", type}, {"tag", "客户"}, {"bgcolor", "#0079DF"},
                       {"des", QStringLiteral("提醒%1").arg(id)}, {"targetitem", target}};
}

// Ids run on from firstId: prompts(2) holds 1 and 2, prompts(2, 7) holds 7 and 8. Two lists can so
// have the same length and different contents.
QJsonArray prompts(int count, int firstId = 1)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(prompt(firstId + i, 12));
    return array;
}

// Tells the empty half of a flash from the drawn icon by looking for one pixel that is not fully
// transparent. An icon without any pixmap gives an image of height 0, skips the loops and counts
// as blank too.
bool isBlank(const QIcon &icon)
{
    const QImage image = icon.pixmap(16, 16).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a _data partner runs
// once per row, with init() before and cleanup() after each row.
class TestTrayIcon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pollsAtOnceThenAfterEachReply();
    void pollingEnds_data();
    void pollingEnds();
    void repliesAnnounceOnlyGrowth_data();
    void repliesAnnounceOnlyGrowth();
    void raisesNoticeFlags();
    void flashesWhilePromptsWait();
    void hoverOpensAndClosesPopup();
    void clickedPromptLeavesListAndOpensTarget();
    void bannerStandsInForTray();
    void listFromTheBannerWorksByKeys();
    void listOpenedByTheUserStaysUntilClosed();
    void listOpenedByTheUserClosesOnAClickOutside();
    void bannerGoesByItselfAbovePaging();
    void trayTakesPopupWithIt();
    void promptTargets_data();
    void promptTargets();
    void promptOpensItsOwnRecord_data();
    void promptOpensItsOwnRecord();
    void detailsWithoutPageSaySo_data();
    void detailsWithoutPageSaySo();
    void noticeSoundIsQuietWithoutAudio();

private:
    std::unique_ptr<MyNoticeIconObject> newTray();

    // Started once and kept for the whole run, since the API paths are set to its address in
    // initTestCase(); init() clears its scripts and log.
    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    // Raised by the sound hook in place of playing anything. A test that first feeds prompts to
    // set a scene must zero it afterwards, because that feeding may count as well.
    int m_sounds = 0;
    // The tray reads this through a lambda, so assigning it moves the pointer for the next
    // changeTrayIcon() without touching the real one.
    QPoint m_cursor;
    // Covers x 1800 to 1823 and y 1050 to 1073, well away from the resting pointer at (10, 10).
    const QRect m_iconRect{1800, 1050, 24, 24};
};

void TestTrayIcon::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    // The hook stays in place for all tests; noticeSoundIsQuietWithoutAudio() takes it off for a
    // moment and puts it back.
    setNoticeSoundHook([this] { ++m_sounds; });
}

// Runs before each data row, not only each test. The default poll answer is a successful empty
// list, so a test that needs prompts from the server must script its own reply after this.
void TestTrayIcon::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    m_server.script(pollPath, Reply::envelope(200, QJsonArray()));
    m_server.script(QStringLiteral("app/viewprompt"), Reply::envelope(200));
    m_sounds = 0;
    m_cursor = QPoint(10, 10);
    // Both values are needed for a request to go out: pollingEnds() shows that a signed-out user
    // or the Login window gets none. The window name also decides whether a clicked prompt opens
    // its target.
    loggedIn = true;
    currentWindowName = QStringLiteral("Main");
    // The tray raises these flags but does not lower them, so without this a flag raised in one
    // test would still be up in the next.
    houseNoticePending = cloudNoticePending = cityNoticePending = false;
}

void TestTrayIcon::cleanup()
{
    // Closed pop-ups may still wait for their deferred deletion. It is carried out here, while the
    // request UI and the temporary root still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Tests add windows that live on their own stack and are gone by now; their entries must not
    // reach the next test.
    openPopupFrames().clear();
    m_requestUi.reset();
    m_root.reset();
}

// Builds a tray whose pointer and icon rectangle come from the fixture, so hovering works the same
// on a desktop with or without a tray. Tests about the banner's own geometry build the tray
// themselves instead.
std::unique_ptr<MyNoticeIconObject> TestTrayIcon::newTray()
{
    auto tray = std::make_unique<MyNoticeIconObject>();
    tray->setPointerSources([this] { return m_cursor; }, [this] { return m_iconRect; });
    tray->setFlashInterval(5000);   // ticks are driven by hand unless a test wants them
    return tray;
}

void TestTrayIcon::pollsAtOnceThenAfterEachReply()
{
    auto tray = newTray();
    // Read before setPollInterval() changes it. Constructing the tray only starts the timer: it is
    // polling, yet no request has been sent.
    QCOMPARE(tray->pollTimer()->interval(), MyNoticeIconObject::pollIntervalMs);
    QVERIFY(tray->isPolling());
    QCOMPARE(m_server.requestCount(), 0);

    m_server.script(pollPath, Reply::envelope(200, prompts(1)));
    // The answer waits until the test lets it go, however long the pause
    // below really takes on a busy machine.
    m_server.holdAnswers(pollPath);
    // A failing QVERIFY or QCOMPARE returns from the function at once, and the guard then still
    // lets the held answer go. On a pass the release simply happens a second time.
    const auto release = qScopeGuard([this] { m_server.releaseAnswers(pollPath); });
    tray->setPollInterval(40);
    tray->deal_download();
    // isPolling() follows the timer, which stands still from the moment a request starts until its
    // reply has been handled.
    QVERIFY(!tray->isPolling());   // no second request while one runs
    QTRY_COMPARE(m_server.requestsTo(pollPath).size(), 1);
    // Past several of the tray's own 40 ms poll intervals (a timer settle
    // cannot see) while the request is still open.
    QTest::qWait(150);
    QCOMPARE(m_server.requestsTo(pollPath).size(), 1);
    m_server.releaseAnswers(pollPath);
    QTRY_VERIFY(tray->isPolling());
    QCOMPARE(tray->prompts().size(), 1);
    // Nobody calls deal_download() again: the second request comes from the timer that the first
    // reply restarted.
    QTRY_COMPARE(m_server.requestsTo(pollPath).size(), 2);
    QVERIFY(m_server.requestsTo(pollPath).first().body.isEmpty());
}

// The first two rows stop before a request is sent, the others on the reply. Only a code inside
// the envelope reaches the user: envelope code 405 gives a warning with the server's text, while a
// bare HTTP 405 page gives no alert at all.
void TestTrayIcon::pollingEnds_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("httpStatus");   // 200: the envelope below, else a bare error page
    QTest::addColumn<int>("code");         // the envelope's code
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("alerts");
    QTest::newRow("signed out") << false << "Main" << 200 << 200 << 0 << QStringList();
    QTest::newRow("start window") << true << "Login" << 200 << 200 << 0 << QStringList();
    QTest::newRow("session ended") << true << "Main" << 200 << 400 << 1 << QStringList{"relogin:稍后再试"};
    QTest::newRow("server refusal") << true << "Main" << 200 << 405 << 1 << QStringList{"warning:稍后再试"};
    QTest::newRow("other code") << true << "Main" << 200 << 500 << 1 << QStringList();
    QTest::newRow("HTTP 500") << true << "Main" << 500 << 0 << 1 << QStringList();
    QTest::newRow("HTTP 405") << true << "Main" << 405 << 0 << 1 << QStringList();
}

void TestTrayIcon::pollingEnds()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, window);
    QFETCH(int, httpStatus);
    QFETCH(int, code);
    QFETCH(int, requests);
    QFETCH(QStringList, alerts);

    auto tray = newTray();
    // Fed directly, without a request, so the request counts below cover only the poll under test.
    tray->deal_dowoloadData(prompts(2));   // flashing with two prompts
    m_sounds = 0;
    // The refused envelope carries three prompts against the two already stored, so a failure that
    // was taken for a list would show up as a count of 3.
    m_server.script(pollPath, httpStatus == 200
                                  ? Reply::envelope(code, prompts(3), QStringLiteral("稍后再试"))
                                  : Reply::raw(httpStatus, "server error"));
    loggedIn = signedIn;
    currentWindowName = window;
    tray->setPollInterval(30);
    tray->deal_download();
    // For the rows that expect 0 requests this passes at once and proves nothing yet; the pause
    // and the second count below do.
    QTRY_COMPARE(m_server.requestsTo(pollPath).size(), requests);
    QVERIFY(testwaits::settle(&m_server));
    // Past several of the tray's own 30 ms poll intervals: a timer settle
    // cannot see, which would have asked again by now.
    QTest::qWait(150);
    // Lets a request that began during the pause reach the log before the requests are counted
    // again.
    QVERIFY(testwaits::settle(&m_server));
    // Nothing more after a failure: it ends the polling of this tray.
    QCOMPARE(m_server.requestsTo(pollPath).size(), requests);
    QVERIFY(!tray->isPolling());
    // The request layer reports what it reports, once.
    QCOMPARE(m_requestUi->events, alerts);
    // What was shown stays as it was.
    QCOMPARE(tray->prompts().size(), 2);
    QVERIFY(tray->isFlashing());
    QCOMPARE(m_sounds, 0);
}

// The sound depends on the count alone: 2 prompts becoming 3 sound once, 3 becoming 2 are silent,
// and ids 1 and 2 replaced by 7 and 8 are silent too. The stored list follows the reply in all of
// these cases.
void TestTrayIcon::repliesAnnounceOnlyGrowth_data()
{
    QTest::addColumn<QJsonArray>("before");
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("flashing");
    QTest::newRow("first two") << QJsonArray() << QJsonValue(prompts(2)) << 1 << 2 << true;
    QTest::newRow("three become two") << prompts(3) << QJsonValue(prompts(2)) << 0 << 2 << true;
    QTest::newRow("same count, other prompts") << prompts(2) << QJsonValue(prompts(2, 7)) << 0 << 2 << true;
    QTest::newRow("one more") << prompts(2) << QJsonValue(prompts(3)) << 1 << 3 << true;
    QTest::newRow("all handled") << prompts(2) << QJsonValue(QJsonArray()) << 0 << 0 << false;
    // A reply that is not an array is no list, which differs from an empty one: the two prompts
    // stay and go on flashing, whereas the empty array in the row above clears them.
    QTest::newRow("no array keeps list") << prompts(2) << QJsonValue(QJsonObject()) << 0 << 2 << true;
    QTest::newRow("missing data") << QJsonArray() << QJsonValue(QString()) << 0 << 0 << false;
    // Only the third element is an object, so one prompt is stored. Growth is measured on what was
    // stored, from 0 to 1, not on the array's length of 3.
    QTest::newRow("non-objects skipped") << QJsonArray() << QJsonValue(QJsonArray{1, "x", prompt(4, 12)}) << 1 << 1
                                         << true;
}

void TestTrayIcon::repliesAnnounceOnlyGrowth()
{
    QFETCH(QJsonArray, before);
    QFETCH(QJsonValue, reply);
    QFETCH(int, sounds);
    QFETCH(int, stored);
    QFETCH(bool, flashing);

    auto tray = newTray();
    tray->deal_dowoloadData(before);
    // The first list goes through the same method and may have sounded itself, so the count starts
    // again here.
    m_sounds = 0;
    tray->deal_dowoloadData(reply);
    QCOMPARE(m_sounds, sounds);
    QCOMPARE(tray->prompts().size(), stored);
    QCOMPARE(tray->isFlashing(), flashing);
    // Any of these replies leaves the timer running at the normal interval, even one without a
    // usable list; it is a failed request that ends polling.
    QVERIFY(tray->isPolling());
    QCOMPARE(tray->pollTimer()->interval(), MyNoticeIconObject::pollIntervalMs);
    // Comparing the last entry shows that the list was replaced and not merely kept at the right
    // length: for ids 7 and 8 it must be 8. An empty list has no last entry, and a reply that is
    // no array has nothing to compare with.
    if (stored > 0 && reply.isArray())
        QCOMPARE(QJsonValue(QJsonObject::fromVariantMap(tray->prompts().last())), reply.toArray().last());
}

// Prompt type 1 raises the house flag, 4 the cloud flag and 7 the city flag, while type 9 raises
// none of them. The second reply has no type 4 left, and still the cloud flag stays up.
void TestTrayIcon::raisesNoticeFlags()
{
    auto tray = newTray();
    tray->deal_dowoloadData(QJsonArray{prompt(1, 4), prompt(2, 9)});
    QCOMPARE(houseNoticePending, false);
    QCOMPARE(cloudNoticePending, true);
    QCOMPARE(cityNoticePending, false);

    // Pages clear their flag; a prompt still pending raises it at every reply.
    tray->deal_dowoloadData(QJsonArray{prompt(3, 1), prompt(4, 7)});
    QCOMPARE(houseNoticePending, true);
    QCOMPARE(cityNoticePending, true);
    // Does what a page does when the user has seen it. The next reply repeats prompt 3, which was
    // already known, and that is enough to raise the flag again.
    houseNoticePending = false;
    tray->deal_dowoloadData(QJsonArray{prompt(3, 1)});
    QCOMPARE(houseNoticePending, true);
    QCOMPARE(cloudNoticePending, true);   // never lowered here
}

// The phase is 0 at rest and counts up with each tick. The first tick blanks the icon and the
// second draws it again, and the waiting count appears in the tooltip meanwhile.
void TestTrayIcon::flashesWhilePromptsWait()
{
    auto tray = newTray();
    QCOMPARE(tray->toolTip(), QStringLiteral("Domora"));
    QVERIFY(!isBlank(tray->icon()));
    tray->deal_dowoloadData(prompts(2));

    tray->changeTrayIcon();
    QCOMPARE(tray->flashPhase(), 1);
    QCOMPARE(tray->toolTip(), QStringLiteral("您有2条新的消息未读！"));
    QVERIFY(isBlank(tray->icon()));
    tray->changeTrayIcon();
    QVERIFY(!isBlank(tray->icon()));

    // From here the real timer makes the ticks. The phase keeps counting instead of switching
    // between two values, so it can be waited for to reach 5.
    tray->setFlashInterval(20);
    QTRY_VERIFY(tray->flashPhase() >= 5);

    // An empty reply must undo all of it, whichever half of the flash was showing: the phase, the
    // tooltip and the drawn icon.
    tray->deal_dowoloadData(QJsonArray());
    QVERIFY(!tray->isFlashing());
    QCOMPARE(tray->flashPhase(), 0);
    QCOMPARE(tray->toolTip(), QStringLiteral("Domora"));
    QVERIFY(!isBlank(tray->icon()));
}

// The pop-up opens and closes only when a tick looks at the pointer, so each move of m_cursor
// needs a changeTrayIcon() after it to have an effect.
void TestTrayIcon::hoverOpensAndClosesPopup()
{
    auto tray = newTray();
    tray->deal_dowoloadData(prompts(3));

    tray->changeTrayIcon();
    QVERIFY(!tray->messageTip());

    // QRect's bottomRight() is the last point inside, here (1823, 1073). One further gives (1824,
    // 1074), the outer edge, which must still count as being on the icon.
    m_cursor = m_iconRect.bottomRight() + QPoint(1, 1);   // both edges count
    tray->changeTrayIcon();
    NoticeMessageTipWidget *tip = tray->messageTip();
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->rows().size(), 3);
    QCOMPARE(tip->size(), QSize(320, 185));
    QCOMPARE(tip->iconRect(), m_iconRect);

    // New prompts do not refill an open pop-up.
    tray->deal_dowoloadData(prompts(4));
    // The pointer has left the icon but is over the pop-up; the tick must treat both areas as one,
    // or the list would close before a row could be reached.
    m_cursor = tip->pos() + QPoint(5, 5);   // from the icon onto the pop-up
    tray->changeTrayIcon();
    QCOMPARE(tray->messageTip(), tip);
    QCOMPARE(tip->rows().size(), 3);

    QPointer<NoticeMessageTipWidget> guard(tip);
    m_cursor = QPoint(10, 10);
    tray->changeTrayIcon();
    QVERIFY(!tray->messageTip());
    // The tray forgets the pop-up at once, but the object goes by deferred deletion. No event loop
    // runs here, so the deletion has to be sent by hand before the guard can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);

    // A pop-up takes its rows from the stored prompts when it opens, which is why the fourth one
    // appears only now.
    m_cursor = m_iconRect.center();
    tray->changeTrayIcon();
    QCOMPARE(tray->messageTip()->rows().size(), 4);
}

void TestTrayIcon::clickedPromptLeavesListAndOpensTarget()
{
    QWidget window;
    window.resize(1000, 800);
    window.show();
    // The target opens inside a window from this list, so the test's own window has to be in it
    // before the click.
    openPopupFrames().append(&window);
    QList<QList<qint64>> opened;
    // Registrations are global. This one notes its arguments in a local list, so it has to be
    // taken off again before the test ends.
    registerNoticeDetail(NoticeDetail::Customer,
                                         [&opened](QWidget *parent, RecordId id, int type, int index) {
                                             opened << QList<qint64>{id.value(), type, index};
                                             return new QWidget(parent);
                                         });

    auto tray = newTray();
    QSignalSpy clicks(tray.get(), &MyNoticeIconObject::clickItem);
    tray->deal_dowoloadData(QJsonArray{prompt(5, 12)});
    m_cursor = m_iconRect.center();
    tray->changeTrayIcon();
    QPointer<NoticeMessageTipWidget> tip(tray->messageTip());
    QVERIFY(tip);
    QTest::mouseClick(tip->rows().first()->findChild<QWidget *>(QStringLiteral("toolButton")), Qt::LeftButton);

    QCOMPARE(clicks.count(), 1);
    QVERIFY(tray->prompts().isEmpty());
    QVERIFY(!tray->isFlashing());   // the only prompt: the pop-up stopped the flashing
    QVERIFY(!tray->messageTip());
    // Record 8 comes from the target's id, customer kind 2 from its inner type 9 and tab 1 from
    // prompt type 12.
    QCOMPARE(opened, (QList<QList<qint64>>{{8, 2, 1}}));
    auto *popup = window.findChild<CommonAddWidget *>();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->size(), QSize(850, 650));
    // The click also tells the server that the prompt was read. That request runs asynchronously,
    // hence the wait.
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("app/viewprompt")).size(), 1);
    QVERIFY(testwaits::settle(&m_server));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tip);

    // Away from the main window a click is still marked read but opens nothing.
    currentWindowName = QStringLiteral("Lock");
    tray->deal_messagePageGoto(QJsonObject(prompt(6, 12)).toVariantMap());
    // The count is still the one from the first click, so the second prompt did not reach the
    // registered page.
    QCOMPARE(opened.size(), 1);
    registerNoticeDetail(NoticeDetail::Customer, {});
    popup->closeWidget();
}

void TestTrayIcon::bannerStandsInForTray()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this desktop has a tray");
    auto tray = std::make_unique<MyNoticeIconObject>();
    // Without a source for the icon rectangle the tray answers with the banner's frame, which is
    // what the list is then placed by.
    tray->setPointerSources([this] { return m_cursor; }, {});
    tray->deal_dowoloadData(prompts(2));
    QPointer<NoticeBannerWidget> banner(tray->banner());
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->title(), QStringLiteral("新的消息"));
    QCOMPARE(banner->text(), QStringLiteral("您有新的待处理消息了！"));
    QCOMPARE(tray->iconRect(), banner->frameGeometry());
    QCOMPARE(m_sounds, 1);

    QTest::mouseClick(banner, Qt::LeftButton);
    QVERIFY(tray->messageTip() && tray->messageTip()->isVisible());
    QCOMPARE(tray->messageTip()->iconRect(), banner->frameGeometry());

    // With nothing left to handle, both the open list and the banner go, without a click from the
    // user.
    tray->deal_dowoloadData(QJsonArray());
    QVERIFY(!tray->messageTip());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!banner);
}

// The list opened from the notice has the keyboard, no row marked: Down
// marks a row's 查看, Return opens it (read and handed on), and Escape
// closes a list opened again.
void TestTrayIcon::listFromTheBannerWorksByKeys()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this desktop has a tray");
    // What a prompt opens is read elsewhere: here it opens nothing.
    currentWindowName = QStringLiteral("Lock");
    auto tray = std::make_unique<MyNoticeIconObject>();
    tray->setPointerSources([this] { return m_cursor; }, {});
    tray->deal_dowoloadData(prompts(2));
    QPointer<NoticeBannerWidget> banner(tray->banner());
    QVERIFY(banner && banner->isVisible());
    QSignalSpy handed(tray.get(), &MyNoticeIconObject::clickItem);

    QTest::mouseClick(banner, Qt::LeftButton);
    QPointer<NoticeMessageTipWidget> list(tray->messageTip());
    QVERIFY(list && list->isVisible());
    QTRY_VERIFY(list->isActiveWindow());
    // The focus is on the list itself and not on a button in it: this is the state with no row
    // marked.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list.data()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Down moves the focus into the first row, so the next key has to go to whatever has the focus
    // now, not to the list.
    QVERIFY(list->rows().first()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(handed.size(), 1);
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("app/viewprompt")).size(), 1);
    // The list may be hidden and still wait for deletion, or be gone already; both count as
    // closed.
    QVERIFY(!list || !list->isVisible());

    tray->deal_dowoloadData(prompts(1, 7));
    // Asks the tray for its banner afresh, since the pointer taken before the first click need not
    // be the one showing now.
    QPointer<NoticeBannerWidget> again(tray->banner());
    QVERIFY(again && again->isVisible());
    QTest::mouseClick(again, Qt::LeftButton);
    list = tray->messageTip();
    QVERIFY(list);
    QTRY_VERIFY(list->isActiveWindow() && list->hasFocus());
    QTest::keyClick(list, Qt::Key_Escape);
    // The deletion is deferred; the waiting macro runs the event loop that carries it out.
    QTRY_VERIFY(!list);
}

// A list opened by a click (or a key) follows the keys, not the pointer: the
// flashing's hover test neither closes it while the pointer is elsewhere nor
// brings it back after Escape while the pointer still rests on the icon; a
// pointer that leaves and comes back opens it by resting, as before.
void TestTrayIcon::listOpenedByTheUserStaysUntilClosed()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this desktop has a tray");
    currentWindowName = QStringLiteral("Lock");
    // Keeps the icon rectangle fixed in a corner, apart from the banner, so the pointer can be on
    // the icon without being on the banner.
    auto tray = newTray();
    tray->deal_dowoloadData(prompts(2));
    QPointer<NoticeBannerWidget> banner(tray->banner());
    QVERIFY(banner && banner->isVisible());
    QTest::mouseClick(banner, Qt::LeftButton);
    QPointer<NoticeMessageTipWidget> list(tray->messageTip());
    QVERIFY(list && list->isVisible());
    QTRY_VERIFY(list->isActiveWindow() && list->hasFocus());

    // The same move and tick close a list that was opened by hovering, as
    // hoverOpensAndClosesPopup() shows.
    m_cursor = QPoint(10, 10);
    tray->changeTrayIcon();
    QVERIFY(list && list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list);

    m_cursor = m_iconRect.center();
    tray->changeTrayIcon();
    QVERIFY(!tray->messageTip());
    // Hovering opens the list again only after a tick has seen the pointer away from the icon; the
    // tick on the icon just before this left it closed.
    m_cursor = QPoint(10, 10);
    tray->changeTrayIcon();
    m_cursor = m_iconRect.center();
    tray->changeTrayIcon();
    QVERIFY(tray->messageTip() && tray->messageTip()->isVisible());
}

// A click outside closes a list the user opened, as it would a pop-up: the
// window clicked takes the keyboard, and the list is gone with it; a click
// on the notice itself keeps it.
void TestTrayIcon::listOpenedByTheUserClosesOnAClickOutside()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this desktop has a tray");
    currentWindowName = QStringLiteral("Lock");
    QWidget page;
    page.resize(300, 200);
    page.show();
    // The page has to be on screen first, or it could not be made the active window later on.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto tray = newTray();
    // An empty rectangle contains no point, so wherever the real pointer is, it is never on the
    // icon and hovering cannot open a list here.
    tray->setPointerSources({}, [] { return QRect(); });
    tray->setPollInterval(3600000);   // no poll's empty reply closes the list here
    tray->deal_dowoloadData(prompts(2));
    QPointer<NoticeBannerWidget> banner(tray->banner());
    QVERIFY(banner && banner->isVisible());
    QTest::mouseClick(banner, Qt::LeftButton);
    QPointer<NoticeMessageTipWidget> list(tray->messageTip());
    QVERIFY(list);
    QTRY_VERIFY(list->isActiveWindow());

    // Activating the banner stands for a click on the notice. The list loses the keyboard to it
    // and has to stay open all the same.
    banner->activateWindow();
    QTRY_VERIFY(banner->isActiveWindow());
    QVERIFY(list && list->isVisible());

    // Gives the keyboard back to the list, so that the next change goes straight from the list to
    // the page.
    list->activateWindow();
    QTRY_VERIFY(list->isActiveWindow());
    page.activateWindow();
    QTRY_VERIFY(page.isActiveWindow());
    QTRY_VERIFY(!list || !list->isVisible());
}

void TestTrayIcon::bannerGoesByItselfAbovePaging()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this desktop has a tray");
    auto tray = std::make_unique<MyNoticeIconObject>();
    tray->setPointerSources([this] { return m_cursor; }, {});
    // Shortens the banner's time to 300 ms, so that the test can wait for it to go.
    tray->setBalloonDuration(300);
    tray->deal_dowoloadData(prompts(2));
    QPointer<NoticeBannerWidget> banner(tray->banner());
    QVERIFY(banner && banner->isVisible());
    // At the top right: the bottom of a window filling the screen, where the
    // lists keep their paging buttons, stays free.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.contains(banner->frameGeometry()));
    // Screen coordinates grow downwards, so a bottom edge above the centre puts the whole banner
    // in the upper half. A right edge past the centre only says that it reaches into the right
    // half.
    QVERIFY(banner->frameGeometry().bottom() < area.center().y());
    QVERIFY(banner->frameGeometry().right() > area.center().x());
    // Like a balloon it goes once its time is up, without a click; the
    // prompts still wait and the icon keeps flashing.
    QTRY_VERIFY(!banner);
    QVERIFY(tray->isFlashing());
    QCOMPARE(tray->prompts().size(), 2);
}

void TestTrayIcon::trayTakesPopupWithIt()
{
    auto tray = newTray();
    tray->deal_dowoloadData(prompts(1));
    m_cursor = m_iconRect.center();
    tray->changeTrayIcon();
    QPointer<NoticeMessageTipWidget> tip(tray->messageTip());
    QVERIFY(tip);
    // Destroys the tray while its pop-up is open; once the deferred deletions are sent, nothing of
    // it may be left on the screen.
    tray.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tip);
}

// What the values mean depends on the action: app, index and second index for a page, the same
// plus the detail kind for a page with a message, kind and tab for a customer, and the inner type
// for a contract. Listings and reports have none.
void TestTrayIcon::promptTargets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("targetItem");
    QTest::addColumn<int>("action");
    QTest::addColumn<QList<int>>("values");   // see promptTargets()
    QTest::addColumn<qint64>("record");       // the record the prompt names; 0: none

    const QString t = QStringLiteral("{\"id\":8,\"type\":%1}");
    QTest::newRow("house book alerts") << 1 << t.arg(0) << int(Target::AppPage) << QList<int>{9, 7, 0} << 8LL;
    // Prompt types 3, 4, 5 and 6 lead to second index 2, 1, 4 and 3. The order is not the numeric
    // one, so it cannot be computed from the type.
    QTest::newRow("cloud 3") << 3 << t.arg(0) << int(Target::AppPage) << QList<int>{22, 7, 2} << 8LL;
    QTest::newRow("cloud 4") << 4 << t.arg(0) << int(Target::AppPage) << QList<int>{22, 7, 1} << 8LL;
    QTest::newRow("cloud 5") << 5 << t.arg(0) << int(Target::AppPage) << QList<int>{22, 7, 4} << 8LL;
    QTest::newRow("cloud 6") << 6 << t.arg(0) << int(Target::AppPage) << QList<int>{22, 7, 3} << 8LL;
    QTest::newRow("city listings") << 7 << t.arg(0) << int(Target::AppPage) << QList<int>{25, 3, 0} << 8LL;
    QTest::newRow("company notice") << 8 << t.arg(0) << int(Target::AppPageAndMessage) << QList<int>{11, 0, 0, 1}
                                    << 8LL;
    QTest::newRow("message") << 9 << t.arg(0) << int(Target::AppPageAndMessage) << QList<int>{18, 0, 0, 2} << 8LL;
    QTest::newRow("e-contracts") << 10 << t.arg(0) << int(Target::AppPage) << QList<int>{12, 2, 0} << 8LL;
    // The target's inner type picks the customer kind: 8 gives 1, 9 gives 2, 16 gives 3 and
    // another value such as 4 gives 4. The prompt's own type picks the tab, 1 for type 12 and 2
    // for type 13.
    QTest::newRow("customer follow-up, sale") << 12 << t.arg(8) << int(Target::CustomerDetail) << QList<int>{1, 1}
                                              << 8LL;
    QTest::newRow("customer follow-up, buyer") << 12 << t.arg(9) << int(Target::CustomerDetail) << QList<int>{2, 1}
                                               << 8LL;
    QTest::newRow("customer follow-up, new house") << 12 << t.arg(16) << int(Target::CustomerDetail)
                                                   << QList<int>{3, 1} << 8LL;
    QTest::newRow("customer follow-up, other") << 12 << t.arg(4) << int(Target::CustomerDetail) << QList<int>{4, 1}
                                               << 8LL;
    QTest::newRow("viewing records") << 13 << t.arg(2) << int(Target::CustomerDetail) << QList<int>{2, 2} << 8LL;
    QTest::newRow("listing") << 14 << t.arg(0) << int(Target::HouseDetail) << QList<int>{} << 8LL;
    QTest::newRow("sale contract") << 15 << t.arg(10) << int(Target::ContractDetail) << QList<int>{10} << 8LL;
    QTest::newRow("rent contract") << 15 << t.arg(11) << int(Target::ContractDetail) << QList<int>{11} << 8LL;
    QTest::newRow("new-house report") << 16 << t.arg(0) << int(Target::BaoBeiDetail) << QList<int>{} << 8LL;
    // The action depends on the prompt type alone, so an unreadable target still leads to a
    // listing, only without a record.
    QTest::newRow("target not JSON") << 14 << QStringLiteral("8") << int(Target::HouseDetail) << QList<int>{} << 0LL;
    // An unknown type gives no action, yet the record is still read from the target.
    QTest::newRow("unknown kind") << 11 << t.arg(0) << int(Target::Nothing) << QList<int>{} << 8LL;
    QTest::newRow("negative kind") << -1 << t.arg(0) << int(Target::Nothing) << QList<int>{} << 8LL;
    // The record is read whole, as a number or as its text; what is no id
    // names none.
    QTest::newRow("listing past an int") << 14 << QStringLiteral("{\"id\":3000000000}") << int(Target::HouseDetail)
                                         << QList<int>{} << 3000000000LL;
    // 3000000000 is above 2147483647, the largest 32-bit int, so passing the id through an int
    // anywhere would change it.
    QTest::newRow("its text") << 14 << QStringLiteral("{\"id\":\"3000000000\"}") << int(Target::HouseDetail)
                              << QList<int>{} << 3000000000LL;
    QTest::newRow("message past an int") << 9 << QStringLiteral("{\"id\":3000000001}")
                                         << int(Target::AppPageAndMessage) << QList<int>{18, 0, 0, 2} << 3000000001LL;
    QTest::newRow("contract past an int") << 15 << QStringLiteral("{\"id\":\"3000000002\",\"type\":10}")
                                          << int(Target::ContractDetail) << QList<int>{10} << 3000000002LL;
    // A fraction is refused and not cut down to 12, which would name some other record.
    QTest::newRow("id 12.5") << 14 << QStringLiteral("{\"id\":12.5}") << int(Target::HouseDetail) << QList<int>{}
                             << 0LL;
    QTest::newRow("id -5") << 14 << QStringLiteral("{\"id\":-5}") << int(Target::HouseDetail) << QList<int>{} << 0LL;
    QTest::newRow("no id") << 16 << QStringLiteral("{\"type\":0}") << int(Target::BaoBeiDetail) << QList<int>{}
                           << 0LL;
}

void TestTrayIcon::promptTargets()
{
    QFETCH(int, type);
    QFETCH(QString, targetItem);
    QFETCH(int, action);
    QFETCH(QList<int>, values);
    QFETCH(qint64, record);

    // promptTarget() is static and works from the map alone, so these rows need neither a tray nor
    // a reply.
    const Target target =
        MyNoticeIconObject::promptTarget(QVariantMap{{"type", type}, {"targetitem", targetItem}});
    QCOMPARE(int(target.action), action);
    QList<int> actual;
    // Collects only the fields that belong to the action found; the others are not compared.
    // Actions without fields of their own leave the list empty.
    switch (target.action) {
    case Target::AppPage:
        actual = {target.app, target.index, target.secondIndex};
        break;
    case Target::AppPageAndMessage:
        actual = {target.app, target.index, target.secondIndex, target.detailKind};
        break;
    case Target::CustomerDetail:
        actual = {target.customerKind, target.tab};
        break;
    case Target::ContractDetail:
        actual = {target.targetType};
        break;
    case Target::HouseDetail:
    case Target::BaoBeiDetail:
    case Target::Nothing:
        break;
    }
    QCOMPARE(actual, values);
    // Checked for all actions, including those that open nothing.
    QCOMPARE(target.id.value(), record);
}

// A clicked prompt opens the record it names and no other: one that names
// none opens nothing and says why.
void TestTrayIcon::promptOpensItsOwnRecord_data()
{
    QTest::addColumn<QString>("targetItem");
    QTest::addColumn<QList<qint64>>("opened");
    QTest::addColumn<QString>("tip");   // empty: nothing is said

    const QString none = QStringLiteral("该提醒未指明要查看的记录！");
    QTest::newRow("a listing") << QStringLiteral("{\"id\":44}") << QList<qint64>{44} << QString();
    QTest::newRow("its text") << QStringLiteral("{\"id\":\"44\"}") << QList<qint64>{44} << QString();
    // The registered details take their record as an int for now: past
    // one, the user is told, and no other record opens.
    QTest::newRow("a listing past an int") << QStringLiteral("{\"id\":3000000000}") << QList<qint64>{}
                                           << QStringLiteral("房源详情暂无法打开该记录！");
    // A fraction, a zero and a missing id all end in the same tip: none of them names a record.
    QTest::newRow("id 12.5") << QStringLiteral("{\"id\":12.5}") << QList<qint64>{} << none;
    QTest::newRow("id 0") << QStringLiteral("{\"id\":0}") << QList<qint64>{} << none;
    QTest::newRow("no id") << QStringLiteral("{}") << QList<qint64>{} << none;
}

void TestTrayIcon::promptOpensItsOwnRecord()
{
    QFETCH(QString, targetItem);
    QFETCH(QList<qint64>, opened);
    QFETCH(QString, tip);
    QWidget window;
    window.resize(1000, 800);
    window.show();
    openPopupFrames().append(&window);
    QList<qint64> asked;
    // The id parameter is generic, so the page accepts the type the registry passes and turns it
    // into a plain number for comparing.
    registerNoticeDetail(NoticeDetail::House, [&asked](QWidget *parent, auto id, int, int) {
        asked << RecordId::of(QVariant::fromValue(id)).value();
        return new QWidget(parent);
    });
    // A guard, because the function can leave early, through a failed check or the return below,
    // and the registered page refers to the local list.
    const auto unregister = qScopeGuard([] { registerNoticeDetail(NoticeDetail::House, {}); });
    ScriptedAlerts alerts;
    auto tray = newTray();
    tray->deal_messagePageGoto(QJsonObject(prompt(5, 14, targetItem)).toVariantMap());
    QCOMPARE(asked, opened);
    if (tip.isEmpty()) {
        // Waits up to 300 ms for a first box and passes when none has come.
        QVERIFY(!alerts.waitForBox(0, 300));
        // Closes the opened page's pop-up while the window that holds it still exists.
        if (auto *popup = window.findChild<CommonAddWidget *>())
            popup->closeWidget();
        return;
    }
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), tip);
    // The tip comes instead of the page: no empty pop-up may have been opened for a record that
    // cannot be shown.
    QVERIFY(!window.findChild<CommonAddWidget *>());
}

// These rows need a registry without detail pages, which is why the tests that register one take
// it off again.
void TestTrayIcon::detailsWithoutPageSaySo_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("targetType");
    QTest::addColumn<QString>("tip");   // empty: nothing is said, nothing opens
    QTest::newRow("company notice") << 8 << 0 << "消息详情暂未开放，敬请期待！";
    QTest::newRow("message") << 9 << 0 << "消息详情暂未开放，敬请期待！";
    QTest::newRow("sale customer") << 12 << 8 << "客户详情暂未开放，敬请期待！";
    QTest::newRow("new-house customer") << 12 << 16 << "客户详情暂未开放，敬请期待！";
    QTest::newRow("viewing records") << 13 << 2 << "客户详情暂未开放，敬请期待！";
    QTest::newRow("listing") << 14 << 0 << "房源详情暂未开放，敬请期待！";
    QTest::newRow("contract") << 15 << 10 << "合同详情暂未开放，敬请期待！";
    QTest::newRow("new-house report") << 16 << 0 << "报备详情暂未开放，敬请期待！";
    // Inner type 4 gives customer kind 4, which has no page to announce as not yet open, so the
    // user is told nothing.
    QTest::newRow("customer of no kind") << 12 << 4 << "";
}

void TestTrayIcon::detailsWithoutPageSaySo()
{
    QFETCH(int, type);
    QFETCH(int, targetType);
    QFETCH(QString, tip);
    ScriptedAlerts alerts;
    auto tray = newTray();
    tray->deal_messagePageGoto(
        QJsonObject(prompt(5, type, QStringLiteral("{\"id\":8,\"type\":%1}").arg(targetType))).toVariantMap());
    if (tip.isEmpty()) {
        QVERIFY(!alerts.waitForBox(0, 300));
        return;
    }
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), tip);
    QVERIFY(!alerts.waitForBox(1, 200));   // one tip, no pop-up behind it
    // The list was emptied before the test, so an entry here could only come from a window that
    // this prompt opened.
    QVERIFY(openPopupFrames().isEmpty());
}

namespace {
// Qt's message handler is a plain function and cannot carry state, so the texts are collected in a
// variable outside the test.
QStringList capturedWarnings;
void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Keeps warnings and anything more severe; debug and info messages are dropped.
    if (type != QtDebugMsg && type != QtInfoMsg)
        capturedWarnings << text;
}
} // namespace

// Checks the sound file's format first, on any machine, and only then that playing it without an
// audio device prints no warning.
void TestTrayIcon::noticeSoundIsQuietWithoutAudio()
{
    QFile wav(QStringLiteral(":/res/houseNotice.wav"));
    QVERIFY(wav.open(QIODevice::ReadOnly));
    // 44 bytes are the length of a plain WAV header with no extra chunks; the checks below rely on
    // its fixed offsets.
    const QByteArray header = wav.read(44);
    QVERIFY(header.startsWith("RIFF") && header.mid(8, 8) == "WAVEfmt ");
    // Puts two bytes together, low byte first: 0x11 and 0x2B give 17 + 43 * 256 = 11025. The cast
    // to quint8 keeps bytes above 127 from turning negative. The sample rate fills four bytes, but
    // its lower two are enough for this value.
    const auto le16 = [&header](int at) { return quint8(header[at]) | quint8(header[at + 1]) << 8; };
    QCOMPARE(le16(22), 2);        // stereo
    QCOMPARE(le16(24), 11025);    // samples per second
    QCOMPARE(le16(34), 16);       // bits per sample
    // Two channels of two bytes make 4 bytes per sample, so a second takes 44100 bytes and 0.45 s
    // about 19845. The tolerance of 0.01 s is 441 bytes.
    QVERIFY(qAbs(double(wav.size() - 44) / (11025 * 4) - 0.45) < 0.01);

    if (!QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty())
        QSKIP("this machine has an audio output");
    QTemporaryDir runtime;
    // Points the sound server lookup at an empty directory, so no running server is found there.
    // The change lasts for the rest of the process, which matters little as long as this test is
    // declared last.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qunsetenv("PULSE_SERVER");
    // With the hook in place the call would only be counted; an empty one lets playNoticeSound()
    // take its real path.
    setNoticeSoundHook({});
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    playNoticeSound();
    // The audio backend gives up on the missing device in its own time and
    // sends no event the test could wait for: a pause lets a warning come.
    QTest::qWait(200);
    // The handler and the hook are put back before the comparison, because a failing QCOMPARE
    // returns at once and would leave both changed.
    qInstallMessageHandler(previous);
    setNoticeSoundHook([this] { ++m_sounds; });
    QCOMPARE(capturedWarnings, QStringList());
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// generated meta-object code, necessary because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
