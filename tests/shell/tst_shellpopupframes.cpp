/*
 * Opens each of the shell's frameless windows twice, with compositing forced on and then off, and
 * checks the translucency attribute and finally the painted corners. Windows come from factories
 * in the data table, so one test body serves them all. Every row gets a new application root,
 * request recorder and user database, which cleanup() takes down after the windows that may use
 * them.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "platform/ProcessLauncher.h"
#include "shell/Enter.h"
#include "shell/Lock.h"
#include "shell/NewVersionTipWidget.h"
#include "shell/PersonalCenterTip.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/popups/Translucency.h"

#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using WindowFactory = std::function<QWidget *(QWidget *host)>;

} // namespace

// Lets the factory type travel through a test data column and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(WindowFactory)

// The shell's frameless windows with rounded, shadowed frames: where no
// compositing manager runs they must stay opaque, or their corners and
// margins come out black.
class TestShellPopupFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opaqueWithoutCompositor_data();
    void opaqueWithoutCompositor();

private:
    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
};

void TestShellPopupFrames::initTestCase()
{
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    // Replaces the launcher with one that reports failure, so no window can start a real process
    // through it.
    ProcessLauncher::setStarterForTests([](const QString &, const QStringList &, const QString &) { return false; });
}

void TestShellPopupFrames::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    userKey = QStringLiteral("13900000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestShellPopupFrames::cleanup()
{
    // Drops the forced setting, which would otherwise carry over into the next row.
    setCompositingOverride(std::nullopt);
    // Deleting one window may delete others in the list; a QPointer to those turns null, and
    // deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows << window;
    qDeleteAll(windows);
    // Carries out pending deleteLater() calls now, while the database and the application root
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openPopupFrames().clear();
    BaseSqlObject().closeDB(UserDB);
    m_requestUi.reset();
    m_root.reset();
}

void TestShellPopupFrames::opaqueWithoutCompositor_data()
{
    QTest::addColumn<WindowFactory>("make");
    QTest::newRow("start window") << WindowFactory([](QWidget *) {
        auto *enter = new Enter;
        enter->initLogin(1);
        return enter;
    });
    QTest::newRow("lock window") << WindowFactory([](QWidget *) { return new Lock; });
    QTest::newRow("update pop-up") << WindowFactory([](QWidget *) { return new NewVersionTipWidget(nullptr); });
    QTest::newRow("personal-centre drop-down") << WindowFactory([](QWidget *host) {
        return PersonalCenterTip::popUp(host, QPoint(400, 60), PersonalCenterTip::Actions())->container();
    });
}

void TestShellPopupFrames::opaqueWithoutCompositor()
{
    QFETCH(WindowFactory, make);
    // Has no parent and is not deleted here: cleanup() finds it among the top-level widgets, even
    // when a check ends the test early.
    auto *host = new QWidget;
    host->resize(800, 600);

    // The composited pass shows that the window does ask for translucency, so the opaque result
    // below comes from the setting.
    setCompositingOverride(true);
    QPointer<QWidget> composited = make(host);
    QVERIFY(composited->testAttribute(Qt::WA_TranslucentBackground));
    delete composited.data();

    setCompositingOverride(false);
    QPointer<QWidget> window = make(host);
    QVERIFY(!window->testAttribute(Qt::WA_TranslucentBackground));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    const QImage image = window->grab().toImage();
    verifyOpaqueLightCorners(image);
}

QTEST_MAIN(TestShellPopupFrames)
#include "tst_shellpopupframes.moc"
