// Modal windows closed with the pointer over them, on a real X server with
// openbox held back while they close: a window manager that destroys the
// closed window's frame a moment late must not bring Qt's walk through that
// frame to a BadWindow error (the "qt.qpa.xcb ... TranslateCoords" line),
// and the window behind must take clicks, and know the pointer is over it,
// at once. The walk is made to meet the late frame every time: the window
// manager is let go, and the frame waited out, the moment Qt's walk is about
// to step into it.
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/ModalCloseFilter.h"

#include <QCursor>
#include <QDialog>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <functional>

namespace {

pid_t windowManager = 0;
// The frame of the closing window, while the window manager is held back.
xcb_window_t heldFrame = XCB_WINDOW_NONE;
int xcbWarnings = 0;
QtMessageHandler previousHandler = nullptr;

void countXcbWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, "qt.qpa.xcb") == 0)
        ++xcbWarnings;
    if (previousHandler)
        previousHandler(type, context, message);
}

// The test's own connection, to look at the window tree beside Qt.
xcb_connection_t *ownConnection = nullptr;

xcb_window_t frameOf(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_query_tree_reply_t *tree
        = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t parent = tree->parent == tree->root ? xcb_window_t(XCB_WINDOW_NONE) : tree->parent;
    free(tree);
    return parent;
}

bool windowExists(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_generic_error_t *error = nullptr;
    xcb_get_geometry_reply_t *geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error);
    free(geometry);
    const bool exists = !error;
    free(error);
    return exists;
}

void releaseWindowManager()
{
    if (windowManager > 0)
        kill(windowManager, SIGCONT);
}

} // namespace

// Qt's xcb plugin asks the X server through this call, one window at a
// time, for the window under the pointer.
extern "C" xcb_translate_coordinates_cookie_t xcb_translate_coordinates_unchecked(
    xcb_connection_t *connection, xcb_window_t source, xcb_window_t target, int16_t x, int16_t y)
{
    using Call = xcb_translate_coordinates_cookie_t (*)(xcb_connection_t *, xcb_window_t, xcb_window_t,
                                                        int16_t, int16_t);
    static const Call real = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "xcb_translate_coordinates_unchecked"));
    if (heldFrame != XCB_WINDOW_NONE && target == heldFrame) {
        heldFrame = XCB_WINDOW_NONE;
        releaseWindowManager();
        QDeadlineTimer deadline(30000);
        while (windowExists(connection, target) && !deadline.hasExpired())
            usleep(10000);
    }
    return real(connection, source, target, x, y);
}

using Opener = std::function<QWidget *(QWidget *host)>;
using Closer = std::function<void(QWidget *modal)>;
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Closer)

class TestModalCloseDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void closedUnderThePointer_data();
    void closedUnderThePointer();
};

void TestModalCloseDesktop::initTestCase()
{
    windowManager = qEnvironmentVariableIntValue("DOMORA_TEST_WM_PID");
    QVERIFY2(windowManager > 0, "run under tools/run-under-xvfb.sh");
    QVERIFY2(QLoggingCategory("qt.qpa.xcb").isWarningEnabled(), "the xcb warnings must reach the test");
    ownConnection = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(ownConnection));
    previousHandler = qInstallMessageHandler(countXcbWarnings);
    installModalCloseFilter();
    AlertWidget::setTestHook([](AlertWidget *) {});
}

void TestModalCloseDesktop::cleanupTestCase()
{
    AlertWidget::setTestHook(nullptr);
    qInstallMessageHandler(previousHandler);
    if (ownConnection)
        xcb_disconnect(ownConnection);
}

void TestModalCloseDesktop::cleanup()
{
    heldFrame = XCB_WINDOW_NONE;
    releaseWindowManager();
}

void TestModalCloseDesktop::closedUnderThePointer_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<Closer>("close");
    QTest::addColumn<bool>("reopen");

    const Opener alert = [](QWidget *host) -> QWidget * {
        auto *box = new AlertWidget(host);
        box->showMessage(QStringLiteral("请勾选复选框！"), 0, 0);
        return box;
    };
    const Opener dialog = [](QWidget *host) -> QWidget * {
        auto *box = new QDialog(host);
        box->resize(300, 160);
        box->setModal(true);
        box->show();
        return box;
    };
    QTest::newRow("alert, its button") << alert << Closer([](QWidget *modal) {
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("knowButton")), Qt::LeftButton);
    }) << false;
    QTest::newRow("alert, Escape") << alert << Closer([](QWidget *modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
    }) << false;
    QTest::newRow("dialog, twice") << dialog << Closer([](QWidget *modal) {
        static_cast<QDialog *>(modal)->accept();
    }) << true;
}

void TestModalCloseDesktop::closedUnderThePointer()
{
    QFETCH(Opener, open);
    QFETCH(Closer, close);
    QFETCH(bool, reopen);

    QWidget host;
    host.resize(800, 600);
    auto *behind = new QPushButton(QStringLiteral("behind"), &host);
    behind->setGeometry(10, 10, 120, 30);
    QSignalSpy pressed(behind, &QPushButton::clicked);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    const auto clickBehind = [&] {
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, behind->geometry().center());
    };
    QPointer<QWidget> modal;
    for (int round = 0; round < (reopen ? 2 : 1); ++round) {
        if (round == 0)
            modal = open(&host);
        else
            modal->show();
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        QTRY_VERIFY_WITH_TIMEOUT(frameOf(ownConnection, modal->winId()) != XCB_WINDOW_NONE, 20000);
        const QPoint over = modal->frameGeometry().center();
        QCursor::setPos(over);
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), over, 20000);
        clickBehind();
        QCOMPARE(pressed.count(), round);

        xcbWarnings = 0;
        const xcb_window_t frame = frameOf(ownConnection, modal->winId());
        heldFrame = frame;
        kill(windowManager, SIGSTOP);
        close(modal);
        heldFrame = XCB_WINDOW_NONE;
        releaseWindowManager();
        QTRY_VERIFY_WITH_TIMEOUT(!windowExists(ownConnection, frame), 30000);
        // The window beneath learns that the pointer is over it again.
        QTRY_VERIFY_WITH_TIMEOUT(host.underMouse(), 20000);

        // A window mapped after the close is seen only after every reply
        // and error of the close has been handled.
        QWidget probe;
        probe.resize(50, 50);
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QCOMPARE(xcbWarnings, 0);

        clickBehind();
        QCOMPARE(pressed.count(), round + 1);
    }
}

QTEST_MAIN(TestModalCloseDesktop)
#include "tst_modalclosedesktop.moc"
