// On a real X server with a plain window manager, without and with a
// compositing manager: the print chooser's preview, print and folder dialogs
// draw, and the chooser behind them stays drawn. What is checked is what reached the screen (the
// window read back from the X server), not what the widgets would paint.
#include "econtract/CustomPrintDialog.h"
#include "TestIds.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractList_Model.h"
#include "DetailDemoFixture.h"
#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Translucency.h"

#include <QApplication>
#include <QFileDialog>
#include <QNetworkProxy>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Share of the window's pixels, as the X server shows them, that are black.
double blackShare(QWidget *window)
{
    const QImage image = window->screen()->grabWindow(window->winId()).toImage();
    if (image.isNull() || image.width() * image.height() == 0)
        return 1.0;
    qint64 black = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 16 && qGreen(p) < 16 && qBlue(p) < 16)
                ++black;
        }
    }
    return double(black) / (((image.width() + 1) / 2) * ((image.height() + 1) / 2));
}

// Whether window's pixels on the screen are drawn, given time to settle.
bool drawn(QWidget *window)
{
    if (!window || !QTest::qWaitForWindowExposed(window, 30000))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        // A look at the screen's pixels every 200 ms until they are drawn:
        // the window manager tells no event when it has painted.
        QTest::qWait(200);
        if (blackShare(window) < 0.2)
            return true;
    }
    return false;
}

} // namespace

class TestElePrintDialogsDesktop : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dialogsDrawOverTheChooser_data();
    void dialogsDrawOverTheChooser();

private:
    EleContractList_Model::ListData saleContract();
};

void TestElePrintDialogsDesktop::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server: run through tools/run-under-xvfb.sh (ctest -L desktop)");
}

void TestElePrintDialogsDesktop::init()
{
    QVERIFY(startDemo(3, 40));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
}

void TestElePrintDialogsDesktop::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stopDemo();
}

EleContractList_Model::ListData TestElePrintDialogsDesktop::saleContract()
{
    const SessionOutcome list = sessionCall(api::itcontract_posts, FormBody()
                                                                       .add(QStringLiteral("type"), 0)
                                                                       .add(QStringLiteral("pageindex"), 1)
                                                                       .add(QStringLiteral("pagesize"), 100));
    // A sale contract of the ordinary package, the first the list shows.
    EleContractList_Model model(list.data);
    for (const auto &record : model.list) {
        if (record.boxid == idOf(1))
            return record;
    }
    return {};
}

void TestElePrintDialogsDesktop::dialogsDrawOverTheChooser_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("composited");
    for (bool composited : {false, true}) {
        const char *desktop = composited ? ", composited" : "";
        QTest::newRow(qPrintable(QStringLiteral("preview%1").arg(QLatin1String(desktop)))) << "预览" << composited;
        QTest::newRow(qPrintable(QStringLiteral("print%1").arg(QLatin1String(desktop)))) << "打印" << composited;
        QTest::newRow(qPrintable(QStringLiteral("download%1").arg(QLatin1String(desktop)))) << "下载" << composited;
    }
}

void TestElePrintDialogsDesktop::dialogsDrawOverTheChooser()
{
    QFETCH(QString, action);
    QFETCH(bool, composited);
    // A compositing manager of our own on this private display, for as
    // long as the row runs; the pop-up frame turns translucent under it.
    QProcess compositor;
    if (composited) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
        if (program.isEmpty())
            QSKIP("xcompmgr is not installed (tools/setup-deps.sh)");
        compositor.start(program, QStringList());
        QVERIFY(compositor.waitForStarted());
        QTRY_VERIFY(compositingAvailable());
    }
    auto stopCompositor = qScopeGuard([&compositor] {
        if (compositor.state() != QProcess::NotRunning) {
            compositor.terminate();
            compositor.waitForFinished(3000);
        }
    });
    // The chooser as the e-contract list opens it: in the program's pop-up
    // frame over a main window.
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("MainWindow"));
    mainWindow.resize(1400, 900);
    mainWindow.setStyleSheet(QStringLiteral("background:white;"));
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    auto *chooser = new EleChoosePrintContractTypeWidget(&mainWindow);
    auto *frame = new CommonAddWidget(&mainWindow, true);
    frame->resize(650, 550);
    frame->showWidget(QStringLiteral("选择要打印的文件"), nullptr, QColor(0, 0, 0, 30), 1, true);
    frame->insertContent(0, chooser);
    frame->show();
    QCOMPARE(frame->testAttribute(Qt::WA_TranslucentBackground), composited);
    chooser->setPrintFlags(true, true);
    chooser->setContractListData(saleContract());
    QTRY_COMPARE(chooser->documents().size(), 4);
    QVERIFY2(drawn(frame), "the chooser draws");

    // The dialog is modal: it is looked at from inside its own loop.
    QString seen;
    bool dialogDrawn = false;
    bool chooserDrawn = false;
    QRect shownFrame;
    QRect screenArea;
    std::function<void()> look = [&] {
        QWidget *open = QApplication::activeModalWidget();
        if (!open) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (qobject_cast<CustomPrintDialog *>(w) && w->isVisible())
                    open = w;
            }
        }
        if (!open) {
            QTimer::singleShot(100, look);
            return;
        }
        seen = QString::fromLatin1(open->metaObject()->className());
        dialogDrawn = drawn(open);
        // With its window manager's frame, the dialog lies on the screen.
        shownFrame = open->frameGeometry();
        screenArea = open->screen()->availableGeometry();
        // The chooser beside a small dialog stays drawn; the full-screen
        // preview covers it.
        if (!qobject_cast<CustomPrintDialog *>(open)) {
            chooserDrawn = blackShare(frame) < 0.5;
        } else {
            chooserDrawn = true;
        }
        open->close();
        if (auto *modal = qobject_cast<QDialog *>(open))
            modal->reject();
    };
    QTimer::singleShot(100, look);
    if (action == QStringLiteral("预览"))
        chooser->watchIndex(0, 1);
    else if (action == QStringLiteral("打印"))
        chooser->printIndex(0, 1);
    else
        chooser->downloadPdf(0);
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), 30000);
    QVERIFY2(dialogDrawn, qPrintable(action + QStringLiteral(": the dialog is black")));
    QVERIFY2(chooserDrawn, qPrintable(action + QStringLiteral(": the chooser behind turned black")));
    QVERIFY2(screenArea.contains(shownFrame), qPrintable(QStringLiteral("%1: %2,%3 %4x%5 runs off the screen").arg(action)
                                                             .arg(shownFrame.x()).arg(shownFrame.y())
                                                             .arg(shownFrame.width()).arg(shownFrame.height())));
}

QTEST_MAIN(TestElePrintDialogsDesktop)
#include "tst_eleprintdialogsdesktop.moc"
