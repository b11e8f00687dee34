#include "TestSupport.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/SelfUpdate.h"
#include "platform/DataProtector.h"
#include "platform/AppPaths.h"
#include "platform/ProcessLauncher.h"
#include "shell/Enter.h"
#include "shell/Login.h"
#include "shell/LoginInput.h"
#include "shell/PasswordBack.h"
#include "shell/Register.h"
#include "shell/StartWindow.h"
#include "standin/server/StandinServer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QLabel>
#include <QFileInfo>
#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

#include <memory>

namespace {

// Looks at direct children alone, so an animation owned by something inside a page is not taken
// for a flip. An empty list means that no flip object is left.
QList<QPropertyAnimation *> flips(Enter *enter)
{
    return enter->findChildren<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly);
}

// Holds the running flip at time ms of its 500.
void holdFlipAt(Enter *enter, int ms)
{
    // On an empty list value(0) gives null, where first() would assert; the check below then fails
    // the test and leaves this helper.
    QPropertyAnimation *flip = flips(enter).value(0);
    QVERIFY(flip);
    // Paused first, so that the animation's clock cannot move the angle on between here and the
    // caller's checks.
    flip->pause();
    flip->setCurrentTime(ms);
}

// Runs the flip to its end at once, where it finishes as it would by time.
void finishFlips(Enter *enter)
{
    for (QPropertyAnimation *flip : flips(enter))
        flip->setCurrentTime(flip->totalDuration());
}

// Reads alpha, not colour: the window's background is translucent, so a pixel where nothing was
// painted has alpha 0. The scan runs from fromY to the bottom, and a fromY at or below the bottom
// counts as clear.
bool columnIsClear(const QImage &image, int x, int fromY = 0)
{
    for (int y = fromY; y < image.height(); ++y) {
        if (qAlpha(image.pixel(x, y)) != 0)
            return false;
    }
    return true;
}

// Takes the global position and works out the local one on sending, so a path stays right although
// the window moves under it. A move carries no button of its own; what is held down goes in
// buttons. The event reaches the widget before this returns.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, widget->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestEnter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionResetsSessionAndRecordsVersion();
    void staleUpdaterCopyIsRemoved_data();
    void staleUpdaterCopyIsRemoved();
    void pagesKeepTheLoginPageSize();
    void onlyProgramStartSignsInByItself_data();
    void onlyProgramStartSignsInByItself();

    void flipsToThePageAsked_data();
    void flipsToThePageAsked();
    void sidePagesOpenAgainInTheirFirstField_data();
    void sidePagesOpenAgainInTheirFirstField();
    void recoveryPageGetsTheTypedPhone();
    void secondRequestDuringFlipEndsOnLastTarget();
    void flipEndingWhereItStartedShowsThePageAgain();
    void flipDrawsOnlyTheTurningPage();
    void flipPageAndTransform_data();
    void flipPageAndTransform();

    void minimisesFromEveryPage_data();
    void minimisesFromEveryPage();
    void showingMarksTheLoginWindowCurrent();
    void pressClosesLoginDropDownAndTip();
    void longTipReadsWhole();
    void dragMovesTheWindow();

    void closeLoginDeletesWindowBeforeTheCheck();
    void checkRunsFromTheStartTimer();
    void factoryOpensTheStartWindow();

private:
    // Mode 0 is the start of the program, which signs in by itself; the default 1 does not, so the
    // other tests see no sign-in request they did not ask for.
    Enter *newEnter(int mode = 1);

    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    // Guarded pointers, because a window deletes itself on close and may be gone before cleanup
    // reaches it.
    QList<QPointer<Enter>> m_windows;
};

void TestEnter::initTestCase()
{
    QVERIFY(m_server.start());
    // Needs the running server, as the root address is asked of it here.
    initApiPaths(m_server.rootUrl());
    // Stays for the whole run: a start of another process is reported as failed and nothing is
    // launched.
    ProcessLauncher::setStarterForTests([](const QString &, const QStringList &, const QString &) { return false; });
}

void TestEnter::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_server.clearScripts();
    m_server.clearLog();
    // Set before a window is built and taken back in cleanup, so the tests do not depend on the
    // edition found on the machine.
    Enter::setEarlyAccessEditionForTests(false);
}

void TestEnter::cleanup()
{
    // A window that is already gone gives null here, and deleting null does nothing.
    for (const QPointer<Enter> &window : qAsConst(m_windows))
        delete window.data();
    m_windows.clear();
    // Runs the deletions still queued while the request interface and the application root exist;
    // both are dropped after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Enter::resetEarlyAccessEditionForTests();
    m_requestUi.reset();
    m_root.reset();
}

Enter *TestEnter::newEnter(int mode)
{
    auto *enter = new Enter;
    // The constructor alone makes no pages: loginWidget() is null until this call.
    enter->initLogin(mode);
    m_windows << enter;
    return enter;
}

void TestEnter::constructionResetsSessionAndRecordsVersion()
{
    // The installation's folder is made by the first write of the program.
    AppPaths::ensureDir(QFileInfo(AppPaths::versionFile()).absolutePath());
    QFile versionFile(AppPaths::versionFile());
    QVERIFY(versionFile.open(QIODevice::WriteOnly));
    versionFile.write(R"({"dm":"2.1.0.0","dm_backupdata":"1.0.0.3"})");
    versionFile.close();
    // Leftovers of an earlier session, all of which the constructor has to reset.
    loginCookieHeader = QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("_sn", "old")});
    loginCookies = {QNetworkCookie("_sn", "old")};
    loggedIn = true;
    isManager = true;
    currentWindowName = QStringLiteral("Main");

    // Built without newEnter(), because the checks below want the state before initLogin(), with
    // no login page yet.
    auto *enter = new Enter;
    m_windows << enter;

    QVERIFY(!loginCookieHeader.isValid());
    QVERIFY(loginCookies.isEmpty());
    QVERIFY(!loggedIn);
    QVERIFY(!isManager);
    QCOMPARE(currentWindowName, QStringLiteral("Login"));
    // A file that cannot be read becomes an empty object, so the comparisons fail with a readable
    // message.
    const QJsonObject recorded = readVersionFile().value_or(QJsonObject());
    QCOMPARE(recorded.value("dm").toString(), QStringLiteral("2.2.0.0"));
    QCOMPARE(recorded.value("dm_backupdata").toString(), QStringLiteral("1.0.0.3"));

    // The mask takes the window type out, and the remaining hints have to match exactly, with none
    // added.
    QCOMPARE(enter->windowFlags() & ~Qt::WindowType_Mask,
             Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    QVERIFY(enter->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(enter->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(enter->windowTitle(), QStringLiteral("Domora"));
    QCOMPARE(enter->property("rotateValue").toInt(), 0);
    QVERIFY(!enter->isAnimating());
    QVERIFY(!enter->loginWidget());

    // The constructor arms the timer, which fires once after three seconds; this test ends without
    // waiting for it.
    QTimer *timer = enter->versionCheckTimer();
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 3000);
}

void TestEnter::staleUpdaterCopyIsRemoved_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("left behind") << true;
    QTest::newRow("none") << false;
}

void TestEnter::staleUpdaterCopyIsRemoved()
{
    QFETCH(bool, present);
    const QString stale = AppPaths::ensureDir(AppPaths::dataDir()) + QStringLiteral("/dm_updata.exe");
    // Same base name, other ending: it has to survive, which shows that the removal goes by the
    // full name.
    const QString other = AppPaths::dataDir() + QStringLiteral("/dm_updata.txt");
    // In the "none" row the second entry is an empty path and is skipped, so the constructor also
    // meets a folder without the file.
    for (const QString &path : {other, present ? stale : QString()}) {
        if (path.isEmpty())
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    newEnter();
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(other));
}

void TestEnter::pagesKeepTheLoginPageSize()
{
    Enter *enter = newEnter(1);
    QCOMPARE(enter->mode(), 1);
    QCOMPARE(enter->count(), 3);
    QCOMPARE(enter->widget(Enter::LoginPage), enter->loginWidget());
    QCOMPARE(enter->widget(Enter::PasswordBackPage), enter->passwordBackWidget());
    QCOMPARE(enter->widget(Enter::RegisterPage), enter->registerWidget());
    QCOMPARE(enter->currentIndex(), int(Enter::LoginPage));
    QCOMPARE(enter->size(), QSize(560, 440));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(enter->minimumSize(), enter->maximumSize());

    enter->show();
    emit enter->loginWidget()->rotateWindow(1);
    QTRY_COMPARE(enter->currentIndex(), int(Enter::RegisterPage));
    QCOMPARE(enter->size(), QSize(560, 440));
}

void TestEnter::onlyProgramStartSignsInByItself_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("signIns");
    QTest::newRow("program start") << 0 << 1;
    QTest::newRow("logging in again") << 1 << 0;
}

void TestEnter::onlyProgramStartSignsInByItself()
{
    QFETCH(int, mode);
    QFETCH(int, signIns);
    const QString phone = QStringLiteral("13800000001");
    // The account and its protected password, stored under the phone number as key, have to be
    // there before the window is built, since the login page fills itself from them.
    LoginInput::writeAccounts({phone});
    writeConfig(phone, DataProtector::protect(QStringLiteral("demo1234")));
    m_server.script(QStringLiteral("userinfo/signin"), standin::Reply::envelope(500, QJsonValue(), QStringLiteral("停用")));

    Enter *enter = newEnter(mode);
    enter->show();
    QTRY_COMPARE(enter->loginWidget()->phone(), phone);
    // Needed for the row that expects no request: a count of 0 taken at once would also pass if a
    // sign-in were still on its way.
    QVERIFY(testwaits::settle(&m_server));
    const QList<standin::Request> requests = m_server.requestsTo(QStringLiteral("userinfo/signin"));
    QCOMPARE(requests.size(), signIns);
    if (signIns)
        QCOMPARE(requests.first().field(QStringLiteral("phone")), phone);
}

void TestEnter::flipsToThePageAsked_data()
{
    QTest::addColumn<int>("firstType");     // rotateWindow type from the login page
    QTest::addColumn<QString>("backFrom");  // page whose display() turns back
    QTest::newRow("recovery and back") << 0 << "recovery";
    QTest::newRow("registration and back") << 1 << "registration";
}

// The type sent by the login page is one less than the page's index: 0 leads to page 1, recovery,
// and 1 to page 2, registration. The way back comes from the side page's display signal.
void TestEnter::flipsToThePageAsked()
{
    QFETCH(int, firstType);
    QFETCH(QString, backFrom);
    Enter *enter = newEnter();
    enter->show();

    emit enter->loginWidget()->rotateWindow(firstType);
    QVERIFY(enter->isAnimating());
    QCOMPARE(enter->targetPage(), firstType + 1);
    // The page is hidden as soon as the flip begins; until the end the window paints the turning
    // page itself.
    QVERIFY(!enter->loginWidget()->isVisible());
    QTRY_VERIFY(!enter->isAnimating());
    QCOMPARE(enter->currentIndex(), firstType + 1);
    QVERIFY(enter->currentWidget()->isVisible());
    // The angle keeps its value between flips: 180 while a side page shows, 0 on the login page.
    // The next flip starts from it.
    QCOMPARE(enter->property("rotateValue").toInt(), 180);

    if (backFrom == QLatin1String("recovery"))
        emit enter->passwordBackWidget()->display(QPoint(5, 5));
    else
        emit enter->registerWidget()->display(QPoint(5, 5));
    QVERIFY(enter->isAnimating());
    QTRY_VERIFY(!enter->isAnimating());
    QCOMPARE(enter->currentIndex(), int(Enter::LoginPage));
    QVERIFY(enter->loginWidget()->isVisible());
    QCOMPARE(enter->property("rotateValue").toInt(), 0);
}

void TestEnter::sidePagesOpenAgainInTheirFirstField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("back");
    QTest::newRow("找回密码") << 0 << "le_passwordback__tel_num" << "pushButton_2";
    QTest::newRow("注册") << 1 << "comboBox_province" << "toolButton_2";
}

// 找回密码 and 注册 left by 取消 and opened again have the keyboard in their
// first field, not on 取消, whose next Space would leave the page.
void TestEnter::sidePagesOpenAgainInTheirFirstField()
{
    QFETCH(int, type);
    QFETCH(QString, first);
    QFETCH(QString, back);
    Enter *enter = newEnter();
    // Keeps the version check from coming in between while the test waits for the keyboard focus.
    enter->versionCheckTimer()->stop();
    enter->show();
    // Without an active window the application has no focus widget, and the comparison below could
    // not hold.
    QVERIFY(QTest::qWaitForWindowActive(enter));
    // The first round leaves the page by its cancel button; the second shows that the focus does
    // not stay there on reopening.
    for (int round = 0; round < 2; ++round) {
        emit enter->loginWidget()->rotateWindow(type);
        finishFlips(enter);
        QTRY_VERIFY(!enter->isAnimating() && enter->currentIndex() == type + 1);
        QWidget *page = enter->currentWidget();
        QTRY_COMPARE(QApplication::focusWidget(), page->findChild<QWidget *>(first));
        auto *cancel = page->findChild<QAbstractButton *>(back);
        QVERIFY(cancel);
        // Space presses the focused button, so the page is left by keyboard, with the focus on the
        // very button that must not have it next time.
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Space);
        finishFlips(enter);
        QTRY_VERIFY(!enter->isAnimating() && enter->currentIndex() == int(Enter::LoginPage));
    }
}

void TestEnter::recoveryPageGetsTheTypedPhone()
{
    Enter *enter = newEnter();
    auto *loginPhone = enter->loginWidget()->findChild<QLineEdit *>(QStringLiteral("lineEdit_tel_num"));
    auto *recoveryPhone = enter->passwordBackWidget()->findChild<QLineEdit *>(QStringLiteral("le_passwordback__tel_num"));
    QVERIFY(loginPhone);
    QVERIFY(recoveryPhone);

    loginPhone->setText(QStringLiteral("13800000001"));
    emit enter->loginWidget()->rotateWindow(0);
    // Compared without waiting: the number is copied during the signal, before the page has
    // turned.
    QCOMPARE(recoveryPhone->text(), QStringLiteral("13800000001"));
    QTRY_COMPARE(enter->currentIndex(), int(Enter::PasswordBackPage));

    // Registration leaves the recovery page's field alone.
    recoveryPhone->setText(QStringLiteral("13900000000"));
    emit enter->passwordBackWidget()->display(QPoint());
    QTRY_COMPARE(enter->currentIndex(), int(Enter::LoginPage));
    emit enter->loginWidget()->rotateWindow(1);
    QTRY_COMPARE(enter->currentIndex(), int(Enter::RegisterPage));
    // The login field still holds the number ending in 1, so a copy made by this flip would show
    // here.
    QCOMPARE(recoveryPhone->text(), QStringLiteral("13900000000"));
}

// Both side pages lie at 180 degrees, so the running flip can keep its angle and just change its
// target. A second animation beside it would drive the same angle twice.
void TestEnter::secondRequestDuringFlipEndsOnLastTarget()
{
    Enter *enter = newEnter();
    enter->show();
    emit enter->loginWidget()->rotateWindow(0);
    emit enter->loginWidget()->rotateWindow(1);
    QCOMPARE(flips(enter).size(), 1);
    QCOMPARE(enter->targetPage(), int(Enter::RegisterPage));
    QTRY_VERIFY(!enter->isAnimating());
    QCOMPARE(enter->currentIndex(), int(Enter::RegisterPage));
    QCOMPARE(enter->property("rotateValue").toInt(), 180);
    // Waited for, because the finished animation may be deleted a little after the flip has ended.
    QTRY_COMPARE(flips(enter).size(), 0);
}

// The way back is asked for before the flip has got anywhere, so the current index is the login
// page at both ends. The page was hidden when the flip began and has to be shown again although
// the index did not change.
void TestEnter::flipEndingWhereItStartedShowsThePageAgain()
{
    Enter *enter = newEnter();
    enter->show();
    emit enter->loginWidget()->rotateWindow(1);
    emit enter->registerWidget()->display(QPoint());
    QTRY_VERIFY(!enter->isAnimating());
    QCOMPARE(enter->currentIndex(), int(Enter::LoginPage));
    QVERIFY(enter->loginWidget()->isVisible());
}

void TestEnter::flipDrawsOnlyTheTurningPage()
{
    Enter *enter = newEnter();
    enter->show();
    emit enter->loginWidget()->rotateWindow(1);
    const int middle = enter->width() / 2;

    // Edge-on: nothing but a sliver in the middle.
    holdFlipAt(enter, 250);
    // Half of the 500 ms is half of the 180 degrees.
    QCOMPARE(enter->property("rotateValue").toInt(), 90);
    QImage image = enter->grab().toImage();
    // With a width of 560 the middle is 280, so the columns at 272 and 288 already have to be
    // empty.
    for (int x : {0, 100, middle - 8, middle + 8, enter->width() - 1})
        QVERIFY2(columnIsClear(image, x), qPrintable(QString::number(x)));

    // A quarter turn in: the page is shrunk to 225/270 of its height.
    holdFlipAt(enter, 125);
    QCOMPARE(enter->property("rotateValue").toInt(), 45);
    image = enter->grab().toImage();
    // Whole numbers, multiplied first: 99000 / 270 gives 366. The top edge stays at 0, so from row
    // 368 down, two rows of tolerance included, nothing may be painted.
    const int shrunk = 440 * 225 / 270;
    QVERIFY(columnIsClear(image, middle, shrunk + 2));
    QVERIFY(columnIsClear(image, 0));

    // The flip was paused by the helper and would never end by itself.
    flips(enter).value(0)->resume();
    QTRY_VERIFY(!enter->isAnimating());
}

void TestEnter::flipPageAndTransform_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("outgoing0to180");   // outgoing page drawn in the 0 → 180 flip
    // The scale is 1 - d / 270, with d the distance to the nearer flat angle. For 45 and 135 d is
    // 45, which gives 225 / 270; for 90 it is 180 / 270, or 2 / 3.
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("edgeWidth");       // drawn width of the 560-pixel page
    QTest::newRow("start") << 0 << true << 1.0 << 560.0;
    // An edge width of -1 means that the width is not checked in this row.
    QTest::newRow("first half") << 45 << true << 225.0 / 270 << -1.0;
    QTest::newRow("edge-on") << 90 << true << 2.0 / 3 << 0.0;
    QTest::newRow("second half") << 135 << false << 225.0 / 270 << -1.0;
    QTest::newRow("end") << 180 << false << 1.0 << 560.0;
}

void TestEnter::flipPageAndTransform()
{
    QFETCH(int, angle);
    QFETCH(bool, outgoing0to180);
    QFETCH(double, scale);
    QFETCH(double, edgeWidth);

    // The transform takes x = 0 as the page's vertical middle, so the 560-pixel page runs from
    // -280 to 280, and the point 0,0 lands on 280,0 in the window.
    const QTransform transform = Enter::flipTransform(angle, 560);
    // The page's vertical middle line stays at the window's middle and
    // keeps its height times the scale.
    const QPointF top = transform.map(QPointF(0, 0));
    const QPointF bottom = transform.map(QPointF(0, 440));
    QCOMPARE(top, QPointF(280, 0));
    QVERIFY(qAbs(bottom.y() - 440 * scale) < 0.01);
    if (edgeWidth >= 0) {
        // Measured at half the height, between the page's left and right edges. The absolute value
        // makes the result independent of which edge lands on the left.
        const qreal width = qAbs(transform.map(QPointF(280, 220)).x() - transform.map(QPointF(-280, 220)).x());
        QVERIFY2(qAbs(width - edgeWidth) < 0.5, qPrintable(QString::number(width)));
    }

    Enter *enter = newEnter();
    enter->show();
    // flipPage() chooses between the two pages of the running flip, so one has to be started
    // first.
    emit enter->loginWidget()->rotateWindow(1);
    QWidget *outgoing = enter->loginWidget();
    QWidget *incoming = enter->registerWidget();
    QCOMPARE(enter->flipPage(angle), outgoing0to180 ? outgoing : incoming);
    finishFlips(enter);
    QTRY_VERIFY(!enter->isAnimating());

    // Back from 180 to 0: the angle runs the other way.
    emit enter->registerWidget()->display(QPoint());
    QWidget *login = enter->loginWidget();
    QWidget *registration = enter->registerWidget();
    // The angle decides, not the direction: up to and including 90 it is the login page, beyond
    // that the registration page. On the way back the login page is the incoming one, yet the same
    // column of the table holds.
    QCOMPARE(enter->flipPage(angle), outgoing0to180 ? login : registration);
    finishFlips(enter);
    QTRY_VERIFY(!enter->isAnimating());
}

void TestEnter::minimisesFromEveryPage_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("login") << int(Enter::LoginPage);
    QTest::newRow("recovery") << int(Enter::PasswordBackPage);
    QTest::newRow("registration") << int(Enter::RegisterPage);
}

void TestEnter::minimisesFromEveryPage()
{
    QFETCH(int, page);
    Enter *enter = newEnter();
    enter->show();
    QVERIFY(!enter->isMinimized());
    // The signals are emitted without turning to the page first, so this checks the connection of
    // each page while the login page is the current one.
    switch (page) {
    case Enter::LoginPage: emit enter->loginWidget()->minWindow(); break;
    case Enter::PasswordBackPage: emit enter->passwordBackWidget()->minWindow(); break;
    default: emit enter->registerWidget()->minWindow(); break;
    }
    QTRY_VERIFY(enter->isMinimized());
}

void TestEnter::showingMarksTheLoginWindowCurrent()
{
    Enter *enter = newEnter();
    enter->show();
    // The first show has already set both values. Hiding, changing them and showing again proves
    // that a later show sets them too, not just the first.
    enter->hide();
    currentWindowName = QStringLiteral("Main");
    loggedIn = true;
    enter->show();
    QCOMPARE(currentWindowName, QStringLiteral("Login"));
    QVERIFY(!loggedIn);
}

void TestEnter::pressClosesLoginDropDownAndTip()
{
    LoginInput::writeAccounts({QStringLiteral("13800000001"), QStringLiteral("13800000002")});
    Enter *enter = newEnter();
    enter->show();
    LoginInput *input = enter->loginWidget()->loginInput();
    input->readAccounts();
    input->toggleAccountList();
    QListWidget *list = input->accountListWidgetForTest();
    QVERIFY(list);
    QVERIFY(list->isVisible());

    // Also while another page is shown.
    emit enter->loginWidget()->rotateWindow(1);
    QTRY_COMPARE(enter->currentIndex(), int(Enter::RegisterPage));
    enter->loginWidget()->showTip(QStringLiteral("请输入密码"));
    QCOMPARE(enter->loginWidget()->tipText(), QStringLiteral("请输入密码"));

    // The press goes to the window itself, near its corner, and has to close the list and clear
    // the tip of a login page that is not the current one. The release ends the drag that a press
    // may begin.
    QTest::mousePress(enter, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(enter, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(!list->isVisible());
    QCOMPARE(enter->loginWidget()->tipText(), QString());
}

// The refusal of an unauthorised computer is the longest tip: it reads whole
// inside the window.
void TestEnter::longTipReadsWhole()
{
    Enter *enter = newEnter();
    enter->show();
    QVERIFY(QTest::qWaitForWindowExposed(enter));
    const QSize window = enter->size();
    auto *inputs = enter->loginWidget()->findChild<QWidget *>(QStringLiteral("stackedWidget"));
    // Position and size inside the window, kept from before the tip to show that a long text does
    // not push the input fields away.
    const QRect inputsBefore(inputs->mapTo(enter, QPoint(0, 0)), inputs->size());
    const QString refusal = QStringLiteral("当前电脑未授权登录，已提交绑定申请，请联系管理员审核！");
    enter->loginWidget()->showTip(refusal);
    auto *tip = enter->loginWidget()->findChild<QLabel *>(QStringLiteral("label_tip"));
    // The height the wrapped text needs at the label's present width has to fit into the label. It
    // is waited for, because the layout may give the label its size later.
    QTRY_VERIFY(tip->isVisible() && tip->width() > 0
                && tip->fontMetrics().boundingRect(tip->contentsRect(), Qt::TextWordWrap, refusal).height()
                       <= tip->contentsRect().height());
    const QRect inWindow(tip->mapTo(enter, QPoint(0, 0)), tip->size());
    QVERIFY2(enter->rect().contains(inWindow), "the tip stays inside the window");
    QCOMPARE(enter->size(), window);
    QCOMPARE(QRect(inputs->mapTo(enter, QPoint(0, 0)), inputs->size()), inputsBefore);
}

void TestEnter::dragMovesTheWindow()
{
    Enter *enter = newEnter();
    enter->move(100, 100);
    enter->show();
    const QPoint start = enter->pos();
    // A point inside the window, 20 right and 10 down from its corner, in screen coordinates.
    const QPoint grip = start + QPoint(20, 10);

    sendMouse(enter, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    sendMouse(enter, QEvent::MouseMove, grip + QPoint(30, 40), Qt::LeftButton);
    QCOMPARE(enter->pos(), start + QPoint(30, 40));
    // Offsets count from the press, not from the last move: the window ends at 50,45 from its
    // start, where adding up the moves would give 80,85.
    sendMouse(enter, QEvent::MouseMove, grip + QPoint(50, 45), Qt::LeftButton);
    QCOMPARE(enter->pos(), start + QPoint(50, 45));

    // Without a held button, or after the release, the window stays.
    sendMouse(enter, QEvent::MouseMove, grip + QPoint(90, 90), Qt::NoButton);
    QCOMPARE(enter->pos(), start + QPoint(50, 45));
    sendMouse(enter, QEvent::MouseButtonRelease, grip + QPoint(50, 45), Qt::NoButton);
    // The event claims a held button, but the release has ended the drag, so a move without a new
    // press must not take the window along.
    sendMouse(enter, QEvent::MouseMove, grip + QPoint(90, 90), Qt::LeftButton);
    QCOMPARE(enter->pos(), start + QPoint(50, 45));
}

void TestEnter::closeLoginDeletesWindowBeforeTheCheck()
{
    // Guarded pointers, since the window, its timer and its page are all expected to be deleted
    // during the test.
    QPointer<Enter> enter = newEnter();
    QPointer<QTimer> timer = enter->versionCheckTimer();
    QPointer<Login> login = enter->loginWidget();
    enter->show();
    emit enter->loginWidget()->closeLogin();
    // Closing only queues the deletion; this carries it out without running the event loop, so the
    // three-second timer gets no chance to fire.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(enter.isNull());
    QVERIFY(timer.isNull());
    QVERIFY(login.isNull());
    QCOMPARE(m_server.requestsTo(QStringLiteral("publics/getcurrentVersion")).size(), 0);
}

void TestEnter::checkRunsFromTheStartTimer()
{
    m_server.script(QStringLiteral("publics/getcurrentVersion"),
                    standin::Reply::envelope(200, QJsonObject{{"version", "2.2.0.0"}}));
    Enter *enter = newEnter();
    // Restarts the same timer with no delay, so the check runs through the timer's own connection
    // without the three seconds.
    enter->versionCheckTimer()->start(0);
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("publics/getcurrentVersion")).size(), 1);
    const standin::Request request = m_server.requestsTo(QStringLiteral("publics/getcurrentVersion")).first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.field(QStringLiteral("version")), QStringLiteral("2.2.0.0"));
    // No sign-in on this computer yet: the version alone.
    QCOMPARE(request.form.size(), 1);
    QVERIFY(request.cookies.isEmpty());
}

void TestEnter::factoryOpensTheStartWindow()
{
    setStartWindowFactory(&openEnter);
    showStartWindow(1);
    // Put back before the checks, because a failing one returns at once and would leave the
    // factory set for later code.
    setStartWindowFactory(nullptr);
    Enter *opened = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    // showStartWindow() is not asked for a result here, so the window is found among the top-level
    // widgets by its type.
    for (QWidget *window : windows) {
        if (auto *enter = qobject_cast<Enter *>(window))
            opened = enter;
    }
    QVERIFY(opened);
    // This window did not come from newEnter(), so it is handed to cleanup here.
    m_windows << opened;
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->mode(), 1);
    QVERIFY(opened->loginWidget());
}

QTEST_MAIN(TestEnter)
#include "tst_enter.moc"
