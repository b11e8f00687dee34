/*
 * Checks that pop-up windows turn translucent when the desktop composites and stay opaque when it
 * does not. Tests force the answer with setCompositingOverride before they build a window, since
 * the set-up under test reads it then. They check the window attribute first, then show the window
 * and sample pixels of its grabbed image. The override is global to the process, so cleanup
 * releases it after each test and deletes the windows left over.
 */
#include "support/TestSupport.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/BaseBackgroundDialog.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomMenuView.h"
#include "widgets/popups/Translucency.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Must equal the rgb() in roundedPopup's style sheet, because pixels are compared with it exactly.
const QColor panelColour(235, 242, 249);
const int margin = 10;

// A pop-up as the kit draws them: a frameless window whose style sheet
// leaves its own background transparent, and a rounded panel inside a margin.
struct Fixture
{
    // Has no parent and owns frame through the widget tree; cleanup deletes it.
    QWidget *window;
    QWidget *frame;
};

Fixture roundedPopup()
{
    auto *window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("popup"));
    window->setStyleSheet(QStringLiteral("#popup{background: transparent;}"
                                         "#frame{background-color: rgb(235, 242, 249); border-radius: 8px;}"));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(margin, margin, margin, margin);
    auto *frame = new QWidget(window);
    frame->setObjectName(QStringLiteral("frame"));
    layout->addWidget(frame);
    window->resize(200, 120);
    return {window, frame};
}

// Returns a null image when the window is not exposed in time, so callers test isNull() before
// they read pixels.
QImage shown(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return QImage();
    return window->grab().toImage();
}

using PopupFactory = std::function<QWidget *()>;

} // namespace

// Lets QtTest carry a PopupFactory in a data column.
Q_DECLARE_METATYPE(PopupFactory)

class TestTranslucency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void answerCanBeForcedAndReleased();
    void frameFollowsTheDesktop_data();
    void frameFollowsTheDesktop();
    void kitPopUpsWithoutCompositor_data();
    void kitPopUpsWithoutCompositor();

private:
    std::unique_ptr<TempAppRoot> root;
};

void TestTranslucency::initTestCase()
{
    root = std::make_unique<TempAppRoot>();
}

void TestTranslucency::cleanup()
{
    // Runs after a failed test too, so a forced answer cannot leak into the next one.
    setCompositingOverride(std::nullopt);
    // Deleting one window may take others with it.
    QList<QPointer<QWidget>> windows;
    // Each QPointer turns null when its widget dies with another, and deleting null does nothing.
    for (QWidget *window : QApplication::topLevelWidgets())
        windows << window;
    qDeleteAll(windows);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTranslucency::answerCanBeForcedAndReleased()
{
    const bool desktop = compositingAvailable();
    // Forcing the opposite of the real answer makes the check meaningful on either kind of
    // desktop.
    setCompositingOverride(!desktop);
    QCOMPARE(compositingAvailable(), !desktop);
    setCompositingOverride(std::nullopt);
    QCOMPARE(compositingAvailable(), desktop);
}

void TestTranslucency::frameFollowsTheDesktop_data()
{
    QTest::addColumn<bool>("composited");
    QTest::newRow("compositing manager") << true;
    QTest::newRow("no compositing manager") << false;
}

void TestTranslucency::frameFollowsTheDesktop()
{
    QFETCH(bool, composited);
    setCompositingOverride(composited);
    const Fixture popup = roundedPopup();
    applyTranslucentFrame(popup.window, popup.frame);
    QCOMPARE(popup.window->testAttribute(Qt::WA_TranslucentBackground), composited);

    const QImage image = shown(popup.window);
    QVERIFY(!image.isNull());
    // The window's corner, and the panel's rounded corner just inside the
    // margin, and the panel's middle.
    const QPoint corners[] = {{0, 0}, {image.width() - 1, image.height() - 1}, {margin, margin}};
    // The panel starts at (10, 10) with radius 8, so its arc is centred on (18, 18). The middle of
    // pixel (10, 10) lies about 10.6 away, outside the arc, and shows what is behind the panel.
    for (const QPoint &corner : corners) {
        const QColor pixel = image.pixelColor(corner);
        if (composited)
            QCOMPARE(pixel.alpha(), 0);
        else
            QCOMPARE(pixel, panelColour);
    }
    QCOMPARE(image.pixelColor(image.rect().center()), panelColour);
}

void TestTranslucency::kitPopUpsWithoutCompositor_data()
{
    // Rows hold factories, not widgets, so that each pop-up is built after the test has set the
    // override.
    QTest::addColumn<PopupFactory>("make");
    QTest::newRow("alert") << PopupFactory([] { return new AlertWidget; });
    QTest::newRow("pop-up frame") << PopupFactory([] { return new CommonAddWidget(nullptr, true); });
    QTest::newRow("detail dialog") << PopupFactory([] {
        return new BaseBackgroundDialog(nullptr, QStringLiteral("房源详情"), true);
    });
    QTest::newRow("menu") << PopupFactory([] {
        auto *menu = new CustomMenuView(nullptr, true);
        menu->setStyleSheet(QStringLiteral("QMenu{background: rgba(40, 40, 40, 200); border-radius: 6px;}"));
        menu->addAction(QStringLiteral("删除"));
        return menu;
    });
}

void TestTranslucency::kitPopUpsWithoutCompositor()
{
    QFETCH(PopupFactory, make);
    setCompositingOverride(true);
    // Proves the pop-up does turn translucent when it may; otherwise the opaque check below could
    // pass without testing anything.
    std::unique_ptr<QWidget> composited(make());
    QVERIFY(composited->testAttribute(Qt::WA_TranslucentBackground));
    composited.reset();

    setCompositingOverride(false);
    // Not deleted here: cleanup takes it, even when a check below returns early.
    QPointer<QWidget> popup = make();
    QVERIFY(!popup->testAttribute(Qt::WA_TranslucentBackground));
    const QImage image = shown(popup);
    QVERIFY(!image.isNull());
    verifyOpaqueLightCorners(image);
}

QTEST_MAIN(TestTranslucency)
#include "tst_translucency.moc"
