// The quit question of the main window on the X server, as the window
// manager handles the window it asks about.
#include "TestSupport.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/LocalSocketServerObject.h"
#include "shell/MainWindow.h"
#include "shell/StartWindow.h"
#include "shell/Workbench.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/AlertWidget.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <memory>

using standin::Reply;

namespace {

QWidget *plainHost(MainWindow *window)
{
    return new QWidget(window);
}

void noApp(QWidget *, int, int, int) {}

void noStartWindow(int) {}

AlertWidget *shownAlert()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<AlertWidget *>(window); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Iconified by the window manager: minimised as Qt holds it, and off the
// screen as the X server shows it.
bool iconified(MainWindow *window)
{
    return window->isMinimized() && window->windowHandle() && !window->windowHandle()->isExposed();
}

pid_t windowManager = 0;

} // namespace

class TestQuitQuestionDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void minimiseMinimises_data();
    void minimiseMinimises();

private:
    std::unique_ptr<TempAppRoot> m_root;
    standin::StandinServer m_server;
};

void TestQuitQuestionDesktop::initTestCase()
{
    windowManager = qEnvironmentVariableIntValue("DOMORA_TEST_WM_PID");
    QVERIFY2(windowManager > 0, "run under tools/run-under-xvfb.sh");
    installKeyboardKeeper();
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    m_server.setFallbackHandler([](const standin::Request &) { return Reply::envelope(200, QJsonObject()); });
    LocalSocketServerObject::setPortOffset(41500);
    LocalSocketServerObject::setBindAddress(QHostAddress::LocalHost);
    LocalSocketServerObject::setDestinationAddress(QHostAddress::LocalHost);
    setWorkbenchHooks({&plainHost, &noApp});
    setStartWindowFactory(&noStartWindow);
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    UserMessage_DataSqlTable table;
    const QJsonObject init{{"userinfo", QJsonObject{{"yonghuid", 4711}, {"ismanager", false}, {"name", "王小明"}}}};
    table.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
}

void TestQuitQuestionDesktop::cleanup()
{
    kill(windowManager, SIGCONT);
}

void TestQuitQuestionDesktop::minimiseMinimises_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("slowWindowManager");
    QTest::newRow("click") << 0 << false;
    QTest::newRow("Space") << 1 << false;
    QTest::newRow("Return") << 2 << false;
    // The window manager held back until the question is gone on the
    // program's side, as on a busy machine: what the program asked for
    // meanwhile reaches it in one go.
    QTest::newRow("click, slow window manager") << 0 << true;
    QTest::newRow("Return, slow window manager") << 2 << true;
}

// 最小化 in "您确定要退出Domora吗？" leaves the window minimised once the
// question has gone, whether clicked or pressed by the keyboard, and nothing
// shows it again afterwards.
void TestQuitQuestionDesktop::minimiseMinimises()
{
    QFETCH(int, way);
    QFETCH(bool, slowWindowManager);
    auto *window = new MainWindow;
    MainWindow::setInstance(window);
    // Shown as the program shows it after signing in.
    window->show_max();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), 20000);
    // The question runs its own modal loop, as in the program: the press
    // comes from inside it once the box has the keyboard.
    bool pressed = false;
    QString sureText;
    QTimer presser;
    connect(&presser, &QTimer::timeout, this, [&] {
        AlertWidget *box = shownAlert();
        if (pressed || !box || !box->isActiveWindow())
            return;
        auto *sure = box->findChild<QPushButton *>(QStringLiteral("sureBtn"));
        if (!sure)
            return;
        pressed = true;
        sureText = sure->text();
        if (slowWindowManager)
            kill(windowManager, SIGSTOP);
        if (way == 0) {
            QTest::mouseClick(sure, Qt::LeftButton);
        } else {
            sure->setFocus(Qt::TabFocusReason);
            QTest::keyClick(sure, way == 1 ? Qt::Key_Space : Qt::Key_Return);
        }
    });
    presser.start(50);
    window->quitexe();
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 20000);
    QCOMPARE(sureText, QStringLiteral("最小化"));
    QTRY_VERIFY_WITH_TIMEOUT(!shownAlert(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(window->isMinimized(), 20000);
    if (slowWindowManager)
        kill(windowManager, SIGCONT);
    QTRY_VERIFY_WITH_TIMEOUT(iconified(window), 20000);
    // It stays so: nothing asks for the keyboard for it afterwards (the
    // keeper gives up asking well within this).
    QTest::qWait(2000);
    QVERIFY(iconified(window));
    delete window;
}

QTEST_MAIN(TestQuitQuestionDesktop)
#include "tst_quitquestiondesktop.moc"
