/*
 * Exercises the program's pop-up frame: its shade and place on screen, its closing and dragging,
 * where the keyboard opens, and when closing has to ask about unsaved work. init() lists one shown
 * main window as the only surface, and cleanup() removes leftover pop-ups, so tests can leave
 * theirs open. Most tests build a pop-up with showWidget(), which sets title, shade and position,
 * then insertContent(), which lists the frame as a surface, then show(). Focus tests wait for the
 * window to become active before reading or sending keys. Tests about unsaved work watch the
 * question box through ScriptedAlerts.
 */
#include "../ScriptedAlerts.h"
#include "support/TestSupport.h"

#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/BaseBackgroundDialog.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/popups/Translucency.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/PageTurn.h"
#include <QRadioButton>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QCheckBox>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QWidget *panelOf(CommonAddWidget *popup)
{
    return popup->findChild<QWidget *>("widget");
}

// Unwraps the guarded pointers in list order, oldest surface first. A destroyed widget still
// listed shows up as nullptr and makes an exact comparison fail.
QList<QWidget *> liveFrames()
{
    QList<QWidget *> frames;
    for (const QPointer<QWidget> &frame : qAsConst(openPopupFrames()))
        frames << frame.data();
    return frames;
}

// Delivers the event directly, past the window system, and returns when it has been handled. The
// global point follows the widget's present position, which matters once a drag has moved it.
void pressAt(QWidget *widget, QEvent::Type type, const QPoint &local, Qt::MouseButtons held)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The page a pop-up opens over, on screen.
bool showPage(QWidget &page)
{
    page.resize(800, 600);
    page.show();
    return QTest::qWaitForWindowExposed(&page);
}

// A pop-up holding a page with one field, the field focused once the
// pop-up has the keyboard.
CommonAddWidget *popupWithField(QWidget *opener, bool head, int clickMode, QWidget *extra = nullptr)
{
    // The pop-up is placed and shaded by showWidget() before its page exists. With head false the
    // title is a null string, which still shades, and the head is then hidden, so the page has to
    // bring its own close button if it wants one.
    auto *popup = new CommonAddWidget(opener);
    popup->resize(400, 300);
    popup->showWidget(head ? QStringLiteral("标题") : QString(), nullptr, QColor(0, 0, 0, 30), clickMode, true);
    if (!head)
        popup->hideHeadWidget();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *field = new QLineEdit(page);
    field->setObjectName(QStringLiteral("field"));
    // The field goes in ahead of the extra widget, and its object name lets tests find it again.
    // The layout makes the extra widget a child of the page, so the pop-up owns it from here on.
    layout->addWidget(field);
    if (extra)
        layout->addWidget(extra);
    popup->insertContent(0, page);
    popup->show();
    // Focus asked for here takes effect only when the window is active, which the window system
    // grants later. Callers therefore wait for isActiveWindow() before they rely on keyReceiver().
    field->setFocus();
    return popup;
}

// Where the window system hands a key: an open list or menu first, else
// the focused widget of the active window.
QWidget *keyReceiver()
{
    // An open list may have a focused child or take keys itself, so both cases are covered. The
    // result is null when neither a list nor a focused widget exists.
    if (QWidget *list = QApplication::activePopupWidget())
        return list->focusWidget() ? list->focusWidget() : list;
    return QApplication::focusWidget();
}

} // namespace

// Each slot is a test and each _data slot feeds the slot of the same name; init() and cleanup()
// run around every row. Because the main window and the frame list are rebuilt each time, rows do
// not depend on one another. Only the application root is kept for the whole run.
class TestCommonAddWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }
    void init();
    void cleanup();

    void formAtConstruction();
    void firstFieldHasTheKeyboard();
    void firstFieldPassesOverAPictureToChoose();
    void firstFieldPassesOverButtonsThatAct_data();
    void firstFieldPassesOverButtonsThatAct();
    void popupWithoutFieldOpensOnNoButton_data();
    void popupWithoutFieldOpensOnNoButton();
    void scrollAreasLaidInLaterAreNoStops_data();
    void scrollAreasLaidInLaterAreNoStops();
    void controlsLoadedLaterTakeTheOpeningKeyboard_data();
    void controlsLoadedLaterTakeTheOpeningKeyboard();
    void fieldsLoadedLaterTakeTheOpeningKeyboard_data();
    void fieldsLoadedLaterTakeTheOpeningKeyboard();
    void frameEdgeFollowsTheDesktop_data();
    void frameEdgeFollowsTheDesktop();
    void nullTitleLeavesEverythingAlone();
    void emptyTitleShadesNewestSurface();
    void centresOverMainWindow_data();
    void centresOverMainWindow();
    void centresOverTheWindowThatOpensIt();
    void nestedPopupsStackTheirShades();
    void insertingTwiceListsTheFrameTwice();
    void shadeClick_data();
    void shadeClick();
    void rapidShadeClicksShakeOnce();
    void shadedWindowTakesNoPress_data();
    void shadedWindowTakesNoPress();
    void closingTwiceEndsOnce();
    void dragOnlyByTopOrBottomEdge_data();
    void dragOnlyByTopOrBottomEdge();
    void comboTitle();
    void maximiseToggle_data();
    void maximiseToggle();
    void hiddenHeadLetsContentFillThePanel();
    void parentGoingFirstCleansUp();
    void deletedWhileShaking();
    void noSurfaceAtAll();
    void deadEntriesAreNeverHosts();
    void escapePressesTheCloseButton_data();
    void escapePressesTheCloseButton();
    void escapeInAListClosesOnlyTheList_data();
    void escapeInAListClosesOnlyTheList();
    void escapeClosesOnlyTheTopPopup();
    void escapeAsksBeforeDroppingTypedWork_data();
    void escapeAsksBeforeDroppingTypedWork();
    void closeButtonDropsTypedWorkAtOnce();
    void closeButtonAsksAsEscapeDoes_data();
    void closeButtonAsksAsEscapeDoes();
    void escapeAsksBeforeDroppingAChoice_data();
    void escapeAsksBeforeDroppingAChoice();

private:
    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<QWidget> mainWindow;
};

void TestCommonAddWidget::init()
{
    mainWindow = std::make_unique<QWidget>();
    // The expected coordinates in the tests are worked out from this size, so changing it means
    // recomputing them.
    mainWindow->resize(1920, 1040);
    mainWindow->show();
    openPopupFrames() = {mainWindow.get()};
}

void TestCommonAddWidget::cleanup()
{
    // Guarded, since a pop-up opened from another is its descendant and dies with it; the entry
    // left behind is then null and deleting it does nothing. Pop-ups closed by the test but
    // waiting for deferred deletion are flushed next, before the main window that holds their
    // shades is destroyed.
    QList<QPointer<CommonAddWidget>> popups;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *popup = qobject_cast<CommonAddWidget *>(window))
            popups << popup;
    }
    qDeleteAll(popups);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mainWindow.reset();
    openPopupFrames().clear();
}

void TestCommonAddWidget::formAtConstruction()
{
    auto *popup = new CommonAddWidget(nullptr, true);
    QCOMPARE(popup->size(), QSize(567, 450));
    QVERIFY(popup->windowFlags() & Qt::Tool);
    QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));
    // isHidden() is asked rather than isVisible(), because the pop-up has not been shown: no child
    // of it is visible yet, but only the maximise button is hidden in its own right.
    QVERIFY(popup->findChild<QPushButton *>("pushButton_max")->isHidden());
    QVERIFY(!popup->findChild<QPushButton *>("closeBtn")->isHidden());
    QCOMPARE(popup->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("标题"));
    QCOMPARE(popup->findChild<QWidget *>("titleWidget")->maximumHeight(), 40);
    QVERIFY(popup->findChild<CustomComboBox *>("comboBox_type"));
    QVERIFY(popup->findChild<QLayout *>("contentVerticalLayout"));
    QVERIFY(panelOf(popup)->graphicsEffect());
    // A constructed pop-up touches nothing outside itself: the shade comes with showWidget(), and
    // the entry in the frame list with insertContent().
    QVERIFY(!popup->shadeButton());
    QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});

    auto *opaque = new CommonAddWidget(nullptr, false);
    QVERIFY(!opaque->testAttribute(Qt::WA_TranslucentBackground));
}

void TestCommonAddWidget::frameEdgeFollowsTheDesktop_data()
{
    QTest::addColumn<bool>("composited");
    QTest::addColumn<int>("margin");
    QTest::newRow("compositing manager: shadow margin") << true << 6;
    QTest::newRow("no compositing manager: one outline") << false << 1;
}

// Where nothing composes the window, the shadow margin would be a pale band
// with the shadow's line inside it: the panel then fills the window but for
// a one-pixel grey outline.
void TestCommonAddWidget::frameEdgeFollowsTheDesktop()
{
    QFETCH(bool, composited);
    QFETCH(int, margin);
    // The override is in force only while the constructor runs and is lifted straight after, so
    // the margin has to be settled at construction, and later tests see the desktop's real state
    // again.
    setCompositingOverride(composited);
    auto *popup = new CommonAddWidget(nullptr, true);
    setCompositingOverride(std::nullopt);
    popup->resize(300, 200);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    auto *title = popup->findChild<QWidget *>("titleWidget");
    // The title bar's corner, mapped into the pop-up, gives the margin on the left and on top in
    // one comparison: (6, 6) with a shadow, (1, 1) with the outline.
    QCOMPARE(title->mapTo(popup, QPoint()), QPoint(margin, margin));
    QCOMPARE(panelOf(popup)->graphicsEffect() != nullptr, composited);
    if (!composited) {
        const QImage image = popup->grab().toImage();
        // The grab is 300 by 200, so x = 0, x = 299 and y = 199 are the outermost pixels on the
        // left, right and bottom.
        QCOMPARE(image.pixelColor(0, 100), QColor(200, 200, 200));
        QCOMPARE(image.pixelColor(299, 100), QColor(200, 200, 200));
        QCOMPARE(image.pixelColor(150, 199), QColor(200, 200, 200));
    }
}

void TestCommonAddWidget::nullTitleLeavesEverythingAlone()
{
    auto *popup = new CommonAddWidget;
    popup->move(7, 9);
    // The text \"null\" is a title with a meaning of its own: showWidget() then adds no shade,
    // leaves the position at (7, 9) and keeps the title from construction. An empty string is
    // different, as the next test shows.
    popup->showWidget(QStringLiteral("null"), nullptr, QColor(0, 0, 0, 30), 0, true);
    QVERIFY(!popup->shadeButton());
    QCOMPARE(popup->pos(), QPoint(7, 9));
    QCOMPARE(popup->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("标题"));
    QVERIFY(mainWindow->findChildren<QPushButton *>().isEmpty());
}

void TestCommonAddWidget::emptyTitleShadesNewestSurface()
{
    auto *popup = new CommonAddWidget;
    // With an empty title and no parent given, the shade lands on the newest listed surface and
    // fills it. The alpha of 50 passed here must come back in the style sheet of the shade.
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 50), 1, false);
    QPushButton *shade = popup->shadeButton();
    QVERIFY(shade);
    QCOMPARE(shade->parentWidget(), mainWindow.get());
    QCOMPARE(shade->geometry(), QRect(0, 0, 1920, 1040));
    QVERIFY(shade->isVisible());
    QVERIFY(shade->text().isEmpty());
    QCOMPARE(shade->styleSheet(), QStringLiteral("background-color:rgba(0,0,0,50);border:0px;"));
    QCOMPARE(popup->findChild<QLabel *>("titleLabel")->text(), QString());

    auto *titled = new CommonAddWidget;
    // A parent passed in wins over the frame list. This one lives on the stack and owns the shade
    // as a child, so the pop-up is deleted before the parent goes out of scope.
    QWidget explicitParent;
    explicitParent.resize(300, 200);
    titled->showWidget(QStringLiteral("选择小区"), &explicitParent);
    QCOMPARE(titled->shadeButton()->parentWidget(), &explicitParent);
    QCOMPARE(titled->shadeButton()->size(), QSize(300, 200));
    QCOMPARE(titled->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("选择小区"));
    delete titled;
}

void TestCommonAddWidget::centresOverMainWindow_data()
{
    QTest::addColumn<QSize>("main");
    QTest::addColumn<QSize>("popup");
    QTest::addColumn<QPoint>("at");
    // Half the space left over on each axis: (1920 - 912) / 2 = 504 and (1040 - 692) / 2 = 174.
    QTest::newRow("listing form") << QSize(1920, 1040) << QSize(912, 692) << QPoint(504, 174);
    // Wider than the main window: over the screen, its left edge at the screen's.
    QTest::newRow("larger than main") << QSize(800, 600) << QSize(1000, 700) << QPoint(-1, -1);
    // Integer division gives (1001 - 400) / 2 = 300. The height would give (500 - 600) / 2 = -50,
    // which is held at 0 so that the title bar stays within reach.
    QTest::newRow("taller only") << QSize(1001, 500) << QSize(400, 600) << QPoint(300, 0);
}

void TestCommonAddWidget::centresOverMainWindow()
{
    QFETCH(QSize, main);
    QFETCH(QSize, popup);
    QFETCH(QPoint, at);
    mainWindow->resize(main);
    auto *frame = new CommonAddWidget;
    frame->resize(popup);
    frame->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    // Where the main window stands on the screen.
    const QPoint origin = mainWindow->geometry().topLeft();
    // (-1, -1) is a marker, not a place: it stands for the row whose pop-up fits no window and
    // goes to the top left of the available screen area, which is known only at run time.
    if (at == QPoint(-1, -1))
        QCOMPARE(frame->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    else
        QCOMPARE(frame->pos(), origin + at);

    // changeSize keeps centring: the size becomes the maximum as well.
    frame->changeSize(QSize(main.width() / 2 * 2 - 200, 300));
    // Halving and doubling drops an odd pixel: 1001 becomes 1000, the new width 800, and (1001 -
    // 800) / 2 is 100. Each row thus ends with a left offset of 100. Vertically a main window of
    // 1040 gives (1040 - 300) / 2 = 370.
    QCOMPARE(frame->size(), QSize(main.width() / 2 * 2 - 200, 300));
    QCOMPARE(frame->maximumSize(), frame->size());
    QCOMPARE(frame->pos(), origin + QPoint(100, qMax(0, (main.height() - 300) / 2)));
}

void TestCommonAddWidget::centresOverTheWindowThatOpensIt()
{
    // A detail window of its own, away from the main window.
    QWidget detail;
    // The detail window is 800 by 600 and the pop-up 200 by 100, so the offsets are 300 and 250.
    // The opener passed in is only a page inside the window; centring has to go by the window
    // around it.
    detail.setGeometry(300, 200, 800, 600);
    auto *page = new QWidget(&detail);
    detail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&detail));
    auto *popup = new CommonAddWidget(page);
    popup->resize(200, 100);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    const QRect area = detail.geometry();
    QCOMPARE(popup->pos(), QPoint(area.x() + 300, area.y() + 250));

    // A pop-up opened from that pop-up centres over it in turn.
    auto *inner = new QWidget;
    popup->insertContent(0, inner);
    popup->show();
    auto *nested = new CommonAddWidget(inner);
    nested->resize(100, 50);
    nested->showWidget(QStringLiteral("选择报备人"), nullptr, QColor(0, 0, 0, 30), 1, true);
    // (The pop-up's title bar keeps it a little wider than asked.)
    QCOMPARE(nested->pos(), popup->geometry().topLeft() + QPoint((popup->width() - 100) / 2, 25));

    // An opener that is no window on screen: the main window, as before.
    QWidget loose;
    auto *stray = new CommonAddWidget(&loose);
    stray->resize(400, 200);
    stray->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    // The opener was never shown, so the main window is used: (1920 - 400) / 2 = 760 and (1040 -
    // 200) / 2 = 420.
    QCOMPARE(stray->pos(), mainWindow->geometry().topLeft() + QPoint(760, 420));
    delete stray;

    // Wider than its opener: over the main window; wider than that too: over
    // the screen. Never left-aligned on the opener and hanging off its side.
    QWidget narrow;
    narrow.setGeometry(700, 150, 300, 400);
    narrow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The opener is 300 wide and the pop-up is asked to be 600, so the opener is out in both
    // rounds. A main window of 1200 holds the pop-up and becomes the host; one of 500 does not,
    // and the screen takes over. The comparison uses the pop-up's actual width, as its layout may
    // widen it.
    for (const QSize &main : {QSize(1200, 800), QSize(500, 300)}) {
        mainWindow->resize(main);
        auto *wide = new CommonAddWidget(&narrow);
        wide->resize(600, 200);
        wide->showWidget(QStringLiteral("周边配套"), nullptr, QColor(0, 0, 0, 30), 1, true);
        const QRect host = main.width() >= wide->width() ? mainWindow->geometry() : screen;
        QCOMPARE(wide->pos(), host.topLeft() + QPoint((host.width() - wide->width()) / 2,
                                                      qMax(0, (host.height() - wide->height()) / 2)));
        delete wide;
    }
}

void TestCommonAddWidget::nestedPopupsStackTheirShades()
{
    auto *first = new CommonAddWidget;
    first->showWidget(QString());
    auto *firstPage = new QWidget;
    first->insertContent(0, firstPage);
    first->show();
    QCOMPARE(firstPage->parentWidget(), first->findChild<QWidget *>("contentWidget"));
    // The panel is listed by insertContent(), not by showWidget(), and goes behind the main window
    // in the list. That makes it the newest surface, which is why the second pop-up shades this
    // panel.
    QCOMPARE(liveFrames(), (QList<QWidget *>{mainWindow.get(), panelOf(first)}));
    QPointer<QPushButton> firstShade = first->shadeButton();

    auto *second = new CommonAddWidget;
    second->showWidget(QString());
    QCOMPARE(second->shadeButton()->parentWidget(), panelOf(first));
    QCOMPARE(second->shadeButton()->size(), panelOf(first)->size());
    QPointer<QWidget> secondPage = new QWidget;
    second->insertContent(0, secondPage);
    second->show();
    QCOMPARE(liveFrames(),
             (QList<QWidget *>{mainWindow.get(), panelOf(first), panelOf(second)}));

    // The pop-up, its page and its shade are watched by guarded pointers, because each is checked
    // again after it may have been deleted.
    QPointer<QPushButton> secondShade = second->shadeButton();
    QPointer<CommonAddWidget> secondGuard(second);
    QSignalSpy closed(second, &CommonAddWidget::hasClose);
    second->closeWidget();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(liveFrames(), (QList<QWidget *>{mainWindow.get(), panelOf(first)}));
    // Closing may delete the shade or merely hide it for now; either way it no longer covers the
    // first pop-up. Once the deferred deletes have run, it has to be gone.
    QVERIFY(!secondShade || !secondShade->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!secondGuard);
    QVERIFY(!secondPage);
    QVERIFY(!secondShade);
    // Closing the upper pop-up must leave the lower one's shade over the main window, or that
    // window would take clicks again while a pop-up is still open.
    QVERIFY(firstShade && firstShade->isVisible());
    QCOMPARE(first->shadeButton(), firstShade.data());
}

void TestCommonAddWidget::shadedWindowTakesNoPress_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
}

// The button that opened a pop-up keeps the focus of its window, which the
// window manager may leave active: a key on it must not open a second
// pop-up while the first is up. Once it has gone, the key presses again.
void TestCommonAddWidget::shadedWindowTakesNoPress()
{
    QFETCH(int, key);
    auto *opener = new QPushButton(QStringLiteral("发布"), mainWindow.get());
    // A push button answers Return only when it is an auto-default button; without this the Return
    // row would count no press even with nothing blocking it.
    opener->setAutoDefault(true);
    opener->show();
    opener->setFocus();
    QSignalSpy presses(opener, &QPushButton::clicked);
    auto *popup = new CommonAddWidget(mainWindow.get());
    popup->showWidget(QString());
    popup->insertContent(0, new QWidget);
    popup->show();
    QPointer<QPushButton> shade = popup->shadeButton();
    QVERIFY(shade);

    QTest::keyClick(opener, Qt::Key(key));
    QCOMPARE(presses.count(), 0);

    popup->closeWidget();
    // The window takes presses again once the shade is destroyed, which happens after
    // closeWidget() has returned. Sending the key earlier could count nothing.
    QTRY_VERIFY(!shade);
    QTest::keyClick(opener, Qt::Key(key));
    QCOMPARE(presses.count(), 1);
}

void TestCommonAddWidget::insertingTwiceListsTheFrameTwice()
{
    auto *popup = new CommonAddWidget;
    popup->insertContent(0, new QWidget);
    popup->insertContent(0, new QWidget);
    // Each insertion adds an entry for the same panel, without looking for an earlier one.
    // closeBackShadow() therefore has to remove every entry of the panel, since one left over
    // would become the host of the next pop-up.
    QCOMPARE(liveFrames(),
             (QList<QWidget *>{mainWindow.get(), panelOf(popup), panelOf(popup)}));
    popup->closeBackShadow();
    QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});
}

// The three click modes of the shade. A shake does not end where it began: the pop-up stays three
// pixels up and to the left, so the offset in that row is (-3, -3).
void TestCommonAddWidget::shadeClick_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("0 closes") << 0 << true << QPoint();
    QTest::newRow("1 shakes") << 1 << false << QPoint(-3, -3);
    QTest::newRow("2 only blocks") << 2 << false << QPoint();
}

void TestCommonAddWidget::shadeClick()
{
    QFETCH(int, mode);
    QFETCH(bool, closes);
    QFETCH(QPoint, moved);
    auto *popup = new CommonAddWidget;
    popup->resize(400, 300);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), mode, true);
    popup->insertContent(0, new QWidget);
    popup->show();
    const QPoint start = popup->pos();
    QPointer<CommonAddWidget> guard(popup);
    QPointer<QPushButton> shade = popup->shadeButton();
    QSignalSpy closed(popup, &CommonAddWidget::hasClose);

    QTest::mouseClick(shade, Qt::LeftButton);
    if (closes) {
        QCOMPARE(closed.count(), 1);
        // The close signal has been sent by the time the click returns, while the pop-up and its
        // shade are deleted from the event loop; hence the polling here.
        QTRY_VERIFY(!guard);
        QTRY_VERIFY(!shade);
        QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});
        return;
    }
    // The shake, where there is one, has run its course (a click starts it
    // at once, and it goes when it ends).
    QVERIFY(testwaits::holds([popup] { return popup->findChildren<QPropertyAnimation *>().isEmpty(); }));
    // In mode 2 no animation was started, so the wait ends at once and the position must be
    // unchanged.
    QCOMPARE(popup->pos(), start + moved);
    QVERIFY(guard);
    QVERIFY(shade);
    QCOMPARE(closed.count(), 0);
}

void TestCommonAddWidget::rapidShadeClicksShakeOnce()
{
    auto *popup = new CommonAddWidget;
    popup->resize(400, 300);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->show();
    const QPoint start = popup->pos();
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(popup->shadeButton(), Qt::LeftButton);
    // Every shake the clicks started has run its course.
    QVERIFY(testwaits::holds([popup] { return popup->findChildren<QPropertyAnimation *>().isEmpty(); }));
    // Five clicks move the pop-up by (-3, -3) and not by (-15, -15): clicks during a running shake
    // start no further one.
    QCOMPARE(popup->pos(), start + QPoint(-3, -3));
    // With the first shake over, a new click is taken again and adds its own offset, from -3 to -6
    // on both axes.
    QTest::mouseClick(popup->shadeButton(), Qt::LeftButton);
    QTRY_COMPARE(popup->pos(), start + QPoint(-6, -6));
}

void TestCommonAddWidget::closingTwiceEndsOnce()
{
    auto *popup = new CommonAddWidget;
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 0, true);
    popup->show();
    QSignalSpy closed(popup, &CommonAddWidget::hasClose);
    QPushButton *shade = popup->shadeButton();
    QTest::mouseClick(popup->findChild<QPushButton *>("closeBtn"), Qt::LeftButton);
    // The click has closed the pop-up, but the object still exists because its deletion is
    // deferred and no event loop has run since. That makes this second call, and the use of the
    // raw shade pointer below, possible. hasClose must stay at one.
    popup->closeWidget();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!popup->isVisible());
    QVERIFY(!shade->isVisible());
}

void TestCommonAddWidget::dragOnlyByTopOrBottomEdge_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("drags");
    QTest::newRow("top edge") << 0 << true;
    // The pop-up is 450 high, and a press within 40 pixels of either edge drags. At the top, 40
    // still counts and 41 does not; at the bottom, 450 - 40 = 410 counts and 409 does not.
    QTest::newRow("40 from top") << 40 << true;
    QTest::newRow("41 from top") << 41 << false;
    QTest::newRow("middle") << 225 << false;
    QTest::newRow("41 from bottom") << 409 << false;
    QTest::newRow("40 from bottom") << 410 << true;
}

void TestCommonAddWidget::dragOnlyByTopOrBottomEdge()
{
    QFETCH(int, y);
    QFETCH(bool, drags);
    auto *popup = new CommonAddWidget;
    popup->move(100, 100);
    popup->show();
    // The rows near the bottom edge are computed from this height; if it changed they would test
    // other places.
    QCOMPARE(popup->height(), 450);
    pressAt(popup, QEvent::MouseButtonPress, QPoint(200, y), Qt::LeftButton);
    QCOMPARE(popup->cursor().shape(), drags ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    pressAt(popup, QEvent::MouseMove, QPoint(230, y + 20), Qt::LeftButton);
    // The pointer moves by (30, 20) from the press, so a dragged pop-up goes from (100, 100) to
    // (130, 120).
    QCOMPARE(popup->pos(), drags ? QPoint(130, 120) : QPoint(100, 100));
    pressAt(popup, QEvent::MouseButtonRelease, QPoint(230, y + 20), Qt::NoButton);
    QCOMPARE(popup->cursor().shape(), Qt::ArrowCursor);
    // Once released, a further move changes nothing, although the event reports the left button as
    // down.
    pressAt(popup, QEvent::MouseMove, QPoint(260, y + 40), Qt::LeftButton);
    QCOMPARE(popup->pos(), drags ? QPoint(130, 120) : QPoint(100, 100));
}

void TestCommonAddWidget::comboTitle()
{
    auto *popup = new CommonAddWidget;
    // The text of an item is its title. Where the title is missing, as in the second item, or
    // empty, as in the third, the name is used instead.
    const QList<QVariantMap> items{
        {{"title", "1号楼"}, {"id", 1}},
        {{"name", "2号楼"}, {"id", 2}},
        {{"title", ""}, {"name", "3号楼"}, {"id", 3}},
    };
    popup->setComboItems(items, 1);
    auto *combo = popup->findChild<CustomComboBox *>("comboBox_type");
    QCOMPARE(popup->findChild<QStackedWidget *>("stackedWidget_title")->currentIndex(), 1);
    QCOMPARE(combo->allItemTexts(), (QStringList{"1号楼", "2号楼", "3号楼"}));
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->itemData(2, Qt::SizeHintRole).toSize(), QSize(30, 30));
    QCOMPARE(combo->itemData(2, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QVERIFY(combo->lineEdit());

    QSignalSpy picked(popup, &CommonAddWidget::boxClick);
    // Three items make 0 to 2 the valid indexes. One below and one above must be ignored without a
    // signal.
    popup->dealComboboxClick(-1);
    popup->dealComboboxClick(3);
    QCOMPARE(picked.count(), 0);
    // The combo box's signal for a choice by the user is emitted by hand. The pop-up answers with
    // the whole map of the chosen item, including keys that are not displayed.
    emit combo->activated(2);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toMap(), items.at(2));

    // A refill replaces the items; an index out of range keeps the first.
    popup->setComboItems({{{"title", "A"}}}, 5);
    QCOMPARE(combo->allItemTexts(), QStringList{"A"});
    QCOMPARE(combo->currentIndex(), 0);
    // Index 1 was valid before the refill and is out of range now, so the count of signals stays
    // at one. The range has to follow the new items, not the old ones.
    popup->dealComboboxClick(1);
    QCOMPARE(picked.count(), 1);
}

void TestCommonAddWidget::maximiseToggle_data()
{
    QTest::addColumn<QSize>("restore");
    QTest::addColumn<QSize>("expected");
    // 567 by 450 is the size a pop-up has after construction, and so the one it returns to when no
    // restore size is given.
    QTest::newRow("0 x 0 keeps the current size") << QSize(0, 0) << QSize(567, 450);
    QTest::newRow("given size") << QSize(500, 400) << QSize(500, 400);
}

void TestCommonAddWidget::maximiseToggle()
{
    QFETCH(QSize, restore);
    QFETCH(QSize, expected);
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    auto *popup = new CommonAddWidget;
    popup->setMaximizable(restore.width(), restore.height());
    auto *button = popup->findChild<QPushButton *>("pushButton_max");
    QVERIFY(!button->isHidden());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(popup->size(), available);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(popup->size(), expected);
    // A third press shows that the button truly alternates and has not stuck after one round.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(popup->size(), available);
}

void TestCommonAddWidget::hiddenHeadLetsContentFillThePanel()
{
    auto *popup = new CommonAddWidget;
    popup->hideHeadWidget();
    popup->insertContent(0, new QWidget);
    popup->show();
    // The layout gives the content its final geometry only when the window is shown, so the
    // rectangles are compared after that.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QVERIFY(popup->findChild<QLabel *>("titleLabel")->isHidden());
    auto *content = popup->findChild<QWidget *>("contentWidget");
    // Equal rectangles mean that neither the hidden head nor a layout margin takes any room from
    // the content.
    QCOMPARE(content->geometry(), panelOf(popup)->rect());
}

void TestCommonAddWidget::parentGoingFirstCleansUp()
{
    auto *page = new QWidget;
    auto *popup = new CommonAddWidget(page);
    QPointer<CommonAddWidget> guard(popup);
    popup->showWidget(QString());
    popup->insertContent(0, new QWidget);
    QPointer<QPushButton> shade = popup->shadeButton();
    QCOMPARE(openPopupFrames().size(), 2);
    // The pop-up is a child of the page and is destroyed with it, without closeWidget(). Its
    // destructor has to take the panel off the frame list. The shade belongs to the main window,
    // not to the page, so it survives this line and goes with the deferred deletes.
    delete page;
    QVERIFY(!guard);
    QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shade);
}

void TestCommonAddWidget::deletedWhileShaking()
{
    auto *popup = new CommonAddWidget;
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->show();
    // Starts the shake without a click, so that the deletion below falls into a running animation.
    popup->animate();
    QTest::qWait(50);   // partway through the shake, wherever that is
    delete popup;
    // Past the end of the whole shake (two turns of 200 ms): the one way to
    // see that nothing of it fires into the deleted pop-up.
    QTest::qWait(450);
    QCOMPARE(liveFrames(), QList<QWidget *>{mainWindow.get()});
}

void TestCommonAddWidget::noSurfaceAtAll()
{
    // Destroying the main window leaves a null entry in the list, and the check that follows rules
    // out an active window as a substitute host. With nothing to cover there is no shade, and the
    // pop-up is centred on the screen.
    mainWindow.reset();
    QVERIFY(!QApplication::activeWindow());
    auto *popup = new CommonAddWidget;
    popup->resize(200, 100);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    QVERIFY(!popup->shadeButton());
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QCOMPARE(popup->pos(), QPoint((screen.width() - 200) / 2, (screen.height() - 100) / 2));
}

void TestCommonAddWidget::deadEntriesAreNeverHosts()
{
    auto *gone = new QWidget;
    // The dead entry is appended last, so a lookup that took the newest entry blindly would find
    // null. The search must step back to the main window, for the shade as well as for
    // newestPopupFrame().
    openPopupFrames().append(gone);
    delete gone;
    auto *popup = new CommonAddWidget;
    popup->showWidget(QString());
    QCOMPARE(popup->shadeButton()->parentWidget(), mainWindow.get());
    QCOMPARE(newestPopupFrame(), mainWindow.get());
    QCOMPARE(popupMainWindow(), mainWindow.get());
}

// Each row gives the pop-up's make-up, the key as pressed, whether it closes and how often the
// page's own button is clicked. The head's button comes first; without a head it is the page's
// closeBtn or a marked button. A disabled or hidden button blocks the close. With no button at
// all, only click mode 0 lets Escape close the pop-up.
void TestCommonAddWidget::escapePressesTheCloseButton_data()
{
    QTest::addColumn<bool>("head");
    QTest::addColumn<QString>("pageButton");
    QTest::addColumn<int>("clickMode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("pageButtonPresses");
    const int none = Qt::NoModifier;
    QTest::newRow("title bar") << true << "" << 1 << none << false << true << 0;
    QTest::newRow("title bar before the page's") << true << "closeBtn" << 1 << none << false << true << 0;
    QTest::newRow("page's closeBtn") << false << "closeBtn" << 1 << none << false << true << 1;
    QTest::newRow("page's marked button") << false << "marked" << 1 << none << false << true << 1;
    QTest::newRow("page's button refusing") << false << "disabled" << 1 << none << false << false << 0;
    QTest::newRow("page's hidden button") << false << "hidden" << 1 << none << false << false << 0;
    QTest::newRow("drop-down without a button") << false << "" << 0 << none << false << true << 0;
    QTest::newRow("page without a close button") << false << "" << 1 << none << false << false << 0;
    QTest::newRow("Shift+Escape") << true << "" << 1 << int(Qt::ShiftModifier) << false << false << 0;
    QTest::newRow("held key repeating") << true << "" << 1 << none << true << false << 0;
}

void TestCommonAddWidget::escapePressesTheCloseButton()
{
    QFETCH(bool, head);
    QFETCH(QString, pageButton);
    QFETCH(int, clickMode);
    QFETCH(int, modifiers);
    QFETCH(bool, held);
    QFETCH(bool, closes);
    QFETCH(int, pageButtonPresses);
    QPushButton *button = nullptr;
    if (!pageButton.isEmpty()) {
        button = new QPushButton(QStringLiteral("取消"));
        // Rows other than \"closeBtn\" get a name that means nothing to the pop-up, so it is the
        // mark alone that makes the button count. The disabled and hidden buttons are marked too;
        // otherwise they would only repeat the row without a button.
        button->setObjectName(pageButton == QLatin1String("closeBtn") ? pageButton : QStringLiteral("pushButton_cancle"));
        if (pageButton != QLatin1String("closeBtn"))
            markPopupCloseButton(button);
        button->setEnabled(pageButton != QLatin1String("disabled"));
    }
    CommonAddWidget *popup = popupWithField(mainWindow.get(), head, clickMode, button);
    if (pageButton == QLatin1String("hidden"))
        button->hide();
    QPointer<CommonAddWidget> alive(popup);
    QSignalSpy closed(popup, &CommonAddWidget::hasClose);
    std::unique_ptr<QSignalSpy> pressed;
    if (button) {
        pressed = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
        // As the pages do: their button ends the pop-up through a signal.
        connect(button, &QPushButton::clicked, popup, &CommonAddWidget::closeWidget);
    }
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    QWidget *receiver = keyReceiver();
    // Confirms that Escape starts in the text field. If the button had the focus, the row would no
    // longer show that the key finds its way to it.
    QCOMPARE(receiver ? receiver->objectName() : QString(), QStringLiteral("field"));
    if (held) {
        // The last argument marks the press as an auto-repeat. It must be accepted, so that it
        // goes no further, but must not close: a key held since an earlier pop-up would otherwise
        // close this one as well.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(receiver, &repeat);
        QVERIFY(repeat.isAccepted());
    } else {
        QTest::keyClick(receiver, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(closed.count(), closes ? 1 : 0);
    // The guard is read first, since the pop-up may be deleted by now; isVisible() is called only
    // if it still exists.
    QCOMPARE(alive && popup->isVisible(), !closes);
    if (pressed)
        QCOMPARE(pressed->count(), pageButtonPresses);
}

void TestCommonAddWidget::escapeInAListClosesOnlyTheList_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("combo box list") << "combo";
    QTest::newRow("completer") << "completer";
    QTest::newRow("menu") << "menu";
}

void TestCommonAddWidget::escapeInAListClosesOnlyTheList()
{
    QFETCH(QString, list);
    ScriptedAlerts alerts;
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
    CommonAddWidget *popup = popupWithField(mainWindow.get(), true, 1, combo);
    QSignalSpy closed(popup, &CommonAddWidget::hasClose);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    auto *field = popup->findChild<QLineEdit *>(QStringLiteral("field"));
    QWidget *open = nullptr;
    if (list == QLatin1String("combo")) {
        combo->setFocus();
        combo->showPopup();
        // The view sits inside a container window that Qt makes for the list. The container is
        // what becomes the active pop-up, so it is the widget to watch.
        open = combo->view()->window();
    } else if (list == QLatin1String("completer")) {
        auto *completer = new QCompleter(QStringList{QStringLiteral("apple"), QStringLiteral("apricot")}, field);
        field->setCompleter(completer);
        // One letter matches both words, which opens the completer's list. It also leaves text in
        // the field, and this row has to answer a question later for that reason.
        QTest::keyClicks(field, QStringLiteral("a"));
        open = completer->popup();
    } else {
        auto *menu = new QMenu(field);
        menu->addAction(QStringLiteral("复制"));
        menu->popup(field->mapToGlobal(QPoint(0, field->height())));
        open = menu;
    }
    QTRY_VERIFY_WITH_TIMEOUT(open->isVisible(), kTestWaitMs);
    // Being visible is not enough: the list must be the active pop-up, because keyReceiver() sends
    // Escape there and falls back to the field otherwise.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(), open, kTestWaitMs);

    QTest::keyClick(keyReceiver(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!open->isVisible(), kTestWaitMs);
    QCOMPARE(closed.count(), 0);
    QVERIFY(popup->isVisible());

    // With the list closed, the next Escape is the pop-up's; the letter
    // typed for the completer is typed work, so it asks first.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    QTest::keyClick(keyReceiver(), Qt::Key_Escape);
    if (list == QLatin1String("completer")) {
        AlertWidget *box = alerts.boxWith(QStringLiteral("内容尚未保存，确定要关闭吗？"));
        QVERIFY(box);
        QCOMPARE(closed.count(), 0);
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("sureBtn")), Qt::LeftButton);
    }
    // One close in each row, counted over both Escapes; the first of them was used up by the list.
    QCOMPARE(closed.count(), 1);
}

void TestCommonAddWidget::escapeClosesOnlyTheTopPopup()
{
    CommonAddWidget *bottom = popupWithField(mainWindow.get(), true, 1);
    QTRY_VERIFY_WITH_TIMEOUT(bottom->isActiveWindow(), kTestWaitMs);
    // The opener is the field inside the lower pop-up, so the upper one is its descendant and
    // shades its panel.
    CommonAddWidget *top = popupWithField(bottom->findChild<QLineEdit *>(QStringLiteral("field")), true, 1);
    QSignalSpy bottomClosed(bottom, &CommonAddWidget::hasClose);
    QSignalSpy topClosed(top, &CommonAddWidget::hasClose);
    QTRY_VERIFY_WITH_TIMEOUT(top->isActiveWindow(), kTestWaitMs);
    // Without this check, Escape might go to the lower pop-up and the counts below would tell
    // nothing about who handled it.
    QCOMPARE(keyReceiver()->window(), top);

    QTest::keyClick(keyReceiver(), Qt::Key_Escape);
    QCOMPARE(topClosed.count(), 1);
    QCOMPARE(bottomClosed.count(), 0);
    QVERIFY(bottom->isVisible());
    QVERIFY(bottom->shadeButton() && bottom->shadeButton()->isVisible());

    // The keyboard goes back to the pop-up beneath, not to the covered window.
    QTRY_VERIFY_WITH_TIMEOUT(bottom->isActiveWindow(), kTestWaitMs);
    QTest::keyClick(keyReceiver(), Qt::Key_Escape);
    QCOMPARE(bottomClosed.count(), 1);
}

// A form opened in the pop-up takes typing at once: its first field has the
// keyboard, as a dialog's first field does on the desktop.
void TestCommonAddWidget::firstFieldHasTheKeyboard()
{
    QWidget page;
    QVERIFY(showPage(page));
    auto *popup = new CommonAddWidget(&page, true);
    popup->resize(500, 300);
    popup->showWidget(QStringLiteral("添加客户"), nullptr, QColor(0, 0, 0, 30), 1, true);
    // The form starts as a child of the page, and insertContent() moves it into the pop-up.
    // Nothing here calls setFocus(): the focus on the first field has to come from the pop-up
    // itself.
    auto *form = new QWidget(&page);
    auto *column = new QVBoxLayout(form);
    auto *name = new QLineEdit(form);
    auto *phone = new QLineEdit(form);
    column->addWidget(name);
    column->addWidget(phone);
    popup->insertContent(0, form);
    popup->show();
    QTRY_VERIFY(popup->isActiveWindow());
    // Focus arrives with the activation of the window, perhaps a little later, so it is polled.
    // The typing that follows then goes to whichever widget has it, as real keys would.
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(name->text(), QStringLiteral("abc"));
    popup->closeWidget();
}

// A form whose picture to choose comes first (a floor plan, an advert) opens
// with the keyboard in its first text field; Tab still reaches the picture.
void TestCommonAddWidget::firstFieldPassesOverAPictureToChoose()
{
    QWidget page;
    QVERIFY(showPage(page));
    auto *popup = new CommonAddWidget(&page, true);
    popup->resize(500, 300);
    popup->showWidget(QStringLiteral("添加户型图"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new QWidget(&page);
    auto *column = new QVBoxLayout(form);
    auto *picture = new ImageShowLabel(form);
    picture->setFixedSize(120, 80);
    // Makes the picture a stop for the keyboard; without it the picture would not compete for the
    // focus and the test would pass for nothing.
    picture->setPressableByKeyboard();
    auto *title = new QLineEdit(form);
    column->addWidget(picture);
    column->addWidget(title);
    popup->insertContent(0, form);
    QSignalSpy pressed(picture, &ImageShowLabel::clickLabel);
    popup->show();
    QTRY_VERIFY(popup->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), title);
    // The space is text for the field. Had the picture held the focus, the same key would have
    // pressed it.
    QTest::keyClick(title, Qt::Key_Space);
    QCOMPARE(pressed.count(), 0);
    QTest::keyClick(title, Qt::Key_Backtab);
    QTRY_COMPARE(QApplication::focusWidget(), picture);
    popup->closeWidget();
}

void TestCommonAddWidget::firstFieldPassesOverButtonsThatAct_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("textBox");
    QTest::newRow("a like box before the comment box") << "check" << true;
    QTest::newRow("a delete button before a line") << "button" << false;
}

// A detail pop-up whose button comes before its field (点赞 above the
// comment box, 删除 in the head) opens in the field: Space or Return at once
// act on nothing, and Back-Tab still reaches the button.
void TestCommonAddWidget::firstFieldPassesOverButtonsThatAct()
{
    QFETCH(QString, before);
    QFETCH(bool, textBox);
    QWidget page;
    QVERIFY(showPage(page));
    auto *popup = new CommonAddWidget(&page, true);
    popup->resize(500, 300);
    popup->showWidget(QStringLiteral("日清详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new QWidget(&page);
    auto *column = new QVBoxLayout(form);
    QAbstractButton *button = nullptr;
    if (before == QLatin1String("check"))
        button = new QCheckBox(QStringLiteral("点赞"), form);
    else
        button = new QPushButton(QStringLiteral("删除"), form);
    // The cast gives both branches a common type; pointers to QTextEdit and QLineEdit do not
    // convert to each other, so the conditional would not compile without it.
    QWidget *field = textBox ? static_cast<QWidget *>(new QTextEdit(form)) : new QLineEdit(form);
    column->addWidget(button);
    column->addWidget(field);
    popup->insertContent(0, form);
    QSignalSpy pressed(button, &QAbstractButton::clicked);
    popup->show();
    QTRY_VERIFY(popup->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Space);
    // A text box takes Return as a new line, while a line edit passes it on to its parents. The
    // zero count therefore also shows that nothing further up turns the key into a press of the
    // button.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(pressed.count(), 0);
    QTest::keyClick(field, Qt::Key_Backtab);
    QTRY_COMPARE(QApplication::focusWidget(), button);
    popup->closeWidget();
}

void TestCommonAddWidget::popupWithoutFieldOpensOnNoButton_data()
{
    QTest::addColumn<QStringList>("buttons");
    // The heads of the program's detail pop-ups as they open.
    QTest::newRow("report detail") << QStringList{"删除", "编辑"};
    QTest::newRow("circle listing") << QStringList{"收藏", "一键保存"};
    QTest::newRow("customer detail") << QStringList{"点击获取号码", "拣入"};
    QTest::newRow("estate detail") << QStringList{"查看", "下一条"};
    // A button without text still counts as the first one for Tab, and like the others it must not
    // hold the focus on opening.
    QTest::newRow("an empty button first") << QStringList{"", "跟进"};
}

// A pop-up without a field (a detail) opens on none of its buttons: Return
// and Space at once press nothing (删除, 收藏, 查看), the first Tab reaches its
// first button, and Escape still closes it.
void TestCommonAddWidget::popupWithoutFieldOpensOnNoButton()
{
    QFETCH(QStringList, buttons);
    QWidget page;
    QVERIFY(showPage(page));
    auto *popup = new CommonAddWidget(&page, true);
    QPointer<CommonAddWidget> guard(popup);
    popup->resize(500, 300);
    popup->showWidget(QStringLiteral("详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *detail = new QWidget(&page);
    auto *column = new QVBoxLayout(detail);
    QList<QPushButton *> made;
    for (const QString &text : qAsConst(buttons)) {
        made << new QPushButton(text, detail);
        column->addWidget(made.last());
    }
    column->addWidget(new QLabel(QStringLiteral("甲1-101"), detail));
    popup->insertContent(0, detail);
    QSignalSpy first(made.first(), &QAbstractButton::clicked);
    QSignalSpy second(made.at(1), &QAbstractButton::clicked);
    popup->show();
    QTRY_VERIFY(popup->isActiveWindow());
    // Some widget must have the focus, or Tab and Escape would have no receiver in this pop-up.
    // The checks below narrow it down: it is no button, and it lies inside the pop-up.
    QTRY_VERIFY(QApplication::focusWidget());
    QVERIFY2(!qobject_cast<QAbstractButton *>(QApplication::focusWidget()),
             qPrintable(QApplication::focusWidget()->objectName() + QLatin1Char(' ')
                        + QApplication::focusWidget()->metaObject()->className()));
    QVERIFY(popup->isAncestorOf(QApplication::focusWidget()));
    // The focus widget is asked for again before each key, because the key before may have moved
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(first.count() + second.count(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab is enough to reach the first button, so the widget that held the focus on opening
    // stands before the buttons in the tab order.
    QCOMPARE(QApplication::focusWidget(), made.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
}

namespace {

// A pop-up of the kit titled title over page, holding form, shown.
CommonAddWidget *popupOver(QWidget *page, const QString &title, QWidget *form)
{
    // Returns straight after show(), with neither activation nor focus settled; each caller waits
    // for them. The form may have another parent, as insertContent() takes it over.
    auto *popup = new CommonAddWidget(page, true);
    popup->resize(500, 300);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, form);
    popup->show();
    return popup;
}

} // namespace

void TestCommonAddWidget::scrollAreasLaidInLaterAreNoStops_data()
{
    QTest::addColumn<bool>("viaStack");
    QTest::newRow("a page laid into a stack of the shown form") << true;
    QTest::newRow("a page inserted into the shown frame") << false;
}

// A page made after the frame showed (the rights of a module, laid into the
// form's stack once its list has come) brings its own scroll area: no stop
// either, and Tab goes from the field before it to the one inside.
void TestCommonAddWidget::scrollAreasLaidInLaterAreNoStops()
{
    QFETCH(bool, viaStack);
    QWidget page;
    QVERIFY(showPage(page));
    auto *form = new QWidget(&page);
    auto *column = new QVBoxLayout(form);
    auto *before = new QLineEdit(form);
    column->addWidget(before);
    auto *stack = new QStackedWidget(form);
    column->addWidget(stack);
    // An empty page comes first and stays the current one, so the page added later is hidden until
    // the stack is switched to it.
    stack->addWidget(new QWidget(stack));
    CommonAddWidget *popup = popupOver(&page, QStringLiteral("权限设置"), form);
    QTRY_VERIFY(popup->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), before);

    auto *later = new QWidget(form);
    auto *laterColumn = new QVBoxLayout(later);
    auto *area = new QScrollArea(later);
    area->setWidgetResizable(true);
    auto *inside = new QWidget;
    auto *rows = new QVBoxLayout(inside);
    auto *field = new QLineEdit(inside);
    rows->addWidget(field);
    area->setWidget(inside);
    laterColumn->addWidget(area);
    // A fresh scroll area is a stop for Tab. This is checked before the insertion, so that the
    // opposite result afterwards can only come from the pop-up having seen the new page.
    QVERIFY(area->focusPolicy() & Qt::TabFocus);
    if (viaStack) {
        stack->addWidget(later);
        stack->setCurrentWidget(later);
    } else {
        popup->insertContent(-1, later);
    }
    QTRY_VERIFY(area->isVisible());
    QTRY_VERIFY(field->isVisible());
    QVERIFY(!(area->focusPolicy() & Qt::TabFocus));
    // Tab leaves the first field and must land on the one inside the scroll area in a single step.
    // Had the area kept its tab stop, the focus would rest on it first.
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field);
    popup->closeWidget();
}

void TestCommonAddWidget::controlsLoadedLaterTakeTheOpeningKeyboard_data()
{
    QTest::addColumn<bool>("userMoved");
    QTest::newRow("loaded while the keyboard is where it opened") << false;
    QTest::newRow("loaded after the user moved it") << true;
}

// A page whose controls come with what it loads (the packages of 房币充值)
// opens on the one it names once it is there, unless the user has moved the
// keyboard meanwhile.
void TestCommonAddWidget::controlsLoadedLaterTakeTheOpeningKeyboard()
{
    QFETCH(bool, userMoved);
    QWidget page;
    QVERIFY(showPage(page));
    auto *form = new QWidget(&page);
    auto *column = new QVBoxLayout(form);
    auto *pay = new QPushButton(QStringLiteral("支付宝"), form);
    column->addWidget(pay);
    CommonAddWidget *popup = popupOver(&page, QStringLiteral("房币充值"), form);
    QTRY_VERIFY(popup->isActiveWindow());
    // The only control is a button, so the pop-up opens with the focus elsewhere. This is the
    // state in which a control loaded later may still take it.
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != pay);
    if (userMoved) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pay);
    }
    auto *tile = new QWidget(form);
    tile->setFocusPolicy(Qt::StrongFocus);
    tile->setFixedSize(100, 60);
    // The tile is placed above the button but was made after the pop-up opened. It gets the focus
    // through openOnLoaded(), which names it, and not through its place in the layout.
    column->insertWidget(0, tile);
    tile->show();
    openOnLoaded(tile);
    if (userMoved) {
        // Nothing must happen in this case, so there is no change to wait for. Handling the
        // pending events gives a wrong focus move the chance to occur before the check.
        QVERIFY(QTest::qWaitFor([tile] { return tile->isVisible(); }, kTestWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), pay);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), tile, kTestWaitMs);
    }
    popup->closeWidget();
}

void TestCommonAddWidget::fieldsLoadedLaterTakeTheOpeningKeyboard_data()
{
    // The same two rows serve both tests: the keyboard left where it opened, or moved by the user.
    controlsLoadedLaterTakeTheOpeningKeyboard_data();
}

// A settings page whose fields come with its load, inside a scroll area
// that is no stop of its own: the pop-up opens on its page, and the keyboard
// goes to the first field once the load has made it, unless the user has
// moved the keyboard meanwhile. The page names no control for it.
void TestCommonAddWidget::fieldsLoadedLaterTakeTheOpeningKeyboard()
{
    QFETCH(bool, userMoved);
    QWidget page;
    QVERIFY(showPage(page));
    auto *form = new QWidget(&page);
    auto *column = new QVBoxLayout(form);
    auto *area = new QScrollArea(form);
    // Takes the scroll area out of the running as a stop, so the focus on opening cannot rest on
    // it and must be somewhere else in the pop-up.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    auto *inside = new QWidget;
    auto *rows = new QVBoxLayout(inside);
    area->setWidget(inside);
    column->addWidget(area);
    auto *save = new QPushButton(QStringLiteral("保存设置"), form);
    column->addWidget(save);
    CommonAddWidget *popup = popupOver(&page, QStringLiteral("设置"), form);
    QTRY_VERIFY(popup->isActiveWindow());
    QTRY_VERIFY(QApplication::focusWidget());
    QVERIFY2(QApplication::focusWidget() != area && QApplication::focusWidget() != save,
             QApplication::focusWidget()->metaObject()->className());
    QVERIFY(popup->isAncestorOf(QApplication::focusWidget()));
    if (userMoved) {
        // The reason given is that of a Tab press, so this stands for the user moving the keyboard
        // to the button before the load arrives.
        save->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), save);
    }
    // The load has come: its fields are made and shown.
    auto *first = new QLineEdit(inside);
    auto *second = new QLineEdit(inside);
    rows->addWidget(first);
    rows->addWidget(second);
    first->show();
    second->show();
    if (userMoved) {
        // A fixed wait, as there is no event to wait for when the focus is expected to stay. It
        // gives a delayed move time to show itself.
        QTest::qWait(50);
        QCOMPARE(QApplication::focusWidget(), save);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), first, kTestWaitMs);
        // Fields shown later again (another page of the window) leave it there.
        auto *third = new QLineEdit(inside);
        // The third field is placed above the first, so picking the topmost field again would move
        // the focus. Once the opening focus has been given to a loaded field, it is not given
        // again.
        rows->insertWidget(0, third);
        third->show();
        QTest::qWait(50);
        QCOMPARE(QApplication::focusWidget(), first);
    }
    popup->closeWidget();
}

QTEST_MAIN(TestCommonAddWidget)
namespace {

// Raw UTF-8 bytes, so each use has to go through QString::fromUtf8() to match the text of the box.
const char unsavedQuestion[] = "内容尚未保存，确定要关闭吗？";

// The program's alert boxes shown now.
QList<AlertWidget *> alertsShown()
{
    QList<AlertWidget *> boxes;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // Closed boxes may still exist as top-level widgets until they are deleted, so only
        // visible ones are counted.
        if (auto *box = qobject_cast<AlertWidget *>(window); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

// An editor of kind in a widget of its own, so a row can hide the page it
// sits on as a stack hides the pages not in front.
QWidget *editorOfKind(const QString &kind, QWidget **editor)
{
    // Hands back two widgets: the holder as the result and the editor inside it through the second
    // argument. The holder has no parent yet; popupWithField() takes it over when it lays it into
    // the page.
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    QWidget *made = nullptr;
    if (kind == QLatin1String("text box")) {
        made = new QTextEdit;
    } else if (kind == QLatin1String("spin box")) {
        auto *spin = new QSpinBox;
        // A spin box allows 0 to 99 by default, which would refuse the number 4321 typed by the
        // test. The wide range lets all four digits in.
        spin->setRange(0, 100000);
        made = spin;
    } else if (kind == QLatin1String("editable drop-down")) {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        made = combo;
    } else if (kind == QLatin1String("page box")) {
        // A list's paging bar: the page to jump to is typed in its box.
        auto *pager = new ListPager;
        layout->addWidget(pager);
        *editor = pager->findChild<QLineEdit *>(QStringLiteral("currentPageIndexEdit"));
        // Returns early because the editor belongs to the paging bar and keeps its own object
        // name; the code below would rename it and pull it out of the bar.
        return holder;
    } else {
        made = new QLineEdit;
    }
    made->setObjectName(QStringLiteral("editor"));
    layout->addWidget(made);
    *editor = made;
    return holder;
}

// Writes the text through the setter of each editor, as the program does when it loads a value,
// with no key events involved. That difference is what the \"set\" steps test.
void setEditorText(QWidget *editor, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
    else if (auto *box = qobject_cast<QTextEdit *>(editor))
        box->setPlainText(text);
    else if (auto *spin = qobject_cast<QSpinBox *>(editor))
        spin->setValue(text.toInt());
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setEditText(text);
}

} // namespace

void TestCommonAddWidget::escapeAsksBeforeDroppingTypedWork_data()
{
    QTest::addColumn<QString>("kind");
    // What is done to the editor before Escape: type, erase (Backspace for
    // every key typed), set (by the program), hide (the page it is on),
    // mark (the page says it holds work typed elsewhere), filter (the editor
    // only filters a list), filter row (so does the area around it), save
    // (what the form holds was just saved).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("answer");   // 确定 or 取消 in the box; empty: no box
    QTest::addColumn<bool>("closes");

    const QStringList typed{QStringLiteral("type")};
    QTest::newRow("untouched form closes") << "line" << QStringList() << "" << true;
    QTest::newRow("typed line, 确定 closes") << "line" << typed << "确定" << true;
    QTest::newRow("typed line, 取消 keeps it") << "line" << typed << "取消" << false;
    QTest::newRow("typed text box") << "text box" << typed << "确定" << true;
    QTest::newRow("typed spin box") << "spin box" << typed << "取消" << false;
    QTest::newRow("typed editable drop-down") << "editable drop-down" << typed << "取消" << false;
    // The form must ask even when the edited widget is no longer visible, so the search for typed
    // work has to cover hidden pages as well.
    QTest::newRow("typed on a page not in front") << "line" << QStringList{"type", "hide"} << "取消" << false;
    QTest::newRow("typed into a loaded value") << "line" << QStringList{"set", "type"} << "取消" << false;
    // Four keys typed and four erased leave the field as it was before, so there is nothing to
    // lose.
    QTest::newRow("typed then erased") << "line" << QStringList{"type", "erase"} << "" << true;
    QTest::newRow("text box typed then erased") << "text box" << QStringList{"type", "erase"} << "" << true;
    QTest::newRow("set by the program only") << "line" << QStringList{"set"} << "" << true;
    QTest::newRow("text box set by the program") << "text box" << QStringList{"set"} << "" << true;
    // The program's 17 replaces the typed 4321. What the field holds is then no longer the user's,
    // and closing drops nothing.
    QTest::newRow("typed, then replaced by the program") << "line" << QStringList{"type", "set"} << "" << true;
    QTest::newRow("page marks its own work") << "line" << QStringList{"mark"} << "取消" << false;
    QTest::newRow("page number is no work") << "page box" << typed << "" << true;
    QTest::newRow("name search is no work") << "line" << QStringList{"filter", "type"} << "" << true;
    // The mark is put on the holder here and not on the editor, so a filter mark must also count
    // for the editors beneath it.
    QTest::newRow("filter row's spin box is no work") << "spin box" << QStringList{"filter row", "type"} << ""
                                                      << true;
    QTest::newRow("typed, then saved") << "line" << QStringList{"type", "save"} << "" << true;
    QTest::newRow("text box typed, then saved") << "text box" << QStringList{"type", "save"} << "" << true;
    QTest::newRow("page's own work saved") << "line" << QStringList{"mark", "save"} << "" << true;
    QTest::newRow("saved, then typed over") << "line" << QStringList{"type", "save", "type"} << "取消" << false;
    // Saved at 4321, typed on to eight digits, then erased by four: the field is back at the saved
    // text. The comparison goes by the state at the last save and not by whether keys were pressed
    // since.
    QTest::newRow("saved, typed and erased back") << "line" << QStringList{"type", "save", "type", "erase"} << ""
                                                  << true;
}

// Escape, pressed by mistake, drops nothing typed without asking: a form
// holding typed work asks in the program's own box; 确定 presses the close
// button as Escape always did, 取消 keeps the form and its text.
void TestCommonAddWidget::escapeAsksBeforeDroppingTypedWork()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    ScriptedAlerts alerts;
    QWidget *editor = nullptr;
    QWidget *holder = editorOfKind(kind, &editor);
    CommonAddWidget *popup = popupWithField(mainWindow.get(), true, 1, holder);
    QPointer<CommonAddWidget> alive(popup);
    QSignalSpy closed(popup, &CommonAddWidget::hasClose);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    // Digits only, since the spin box accepts nothing else; every other kind takes them as well.
    const QString text = QStringLiteral("4321");
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("type")) {
            editor->setFocus();
            QTest::keyClicks(editor, text);
        } else if (step == QLatin1String("erase")) {
            for (int n = 0; n < text.size(); ++n)
                QTest::keyClick(editor, Qt::Key_Backspace);
        } else if (step == QLatin1String("set")) {
            setEditorText(editor, QStringLiteral("17"));
        } else if (step == QLatin1String("hide")) {
            holder->hide();
        } else if (step == QLatin1String("mark")) {
            markTypedWork(holder, true);
        } else if (step == QLatin1String("filter")) {
            markAsFilter(editor);
        } else if (step == QLatin1String("filter row")) {
            markAsFilter(holder);
        } else if (step == QLatin1String("save")) {
            markTypedWorkSaved(holder);
        }
    }
    // Escape is pressed in the plain field, which was not edited, so the question must come from
    // looking through the whole form and not only at the focused editor.
    auto *field = popup->findChild<QLineEdit *>(QStringLiteral("field"));
    field->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(keyReceiver(), static_cast<QWidget *>(field), kTestWaitMs);
    QTest::keyClick(field, Qt::Key_Escape);

    if (answer.isEmpty()) {
        QVERIFY2(alertsShown().isEmpty(), "a form without typed work asked before closing");
    } else {
        AlertWidget *box = alerts.boxWith(QString::fromUtf8(unsavedQuestion));
        QVERIFY2(box, "Escape dropped typed work without asking");
        // While the question is open the pop-up has to wait: no close signal yet, and still on
        // screen.
        QCOMPARE(closed.count(), 0);
        QVERIFY(alive && popup->isVisible());
        auto *button = box->findChild<QPushButton *>(answer == QStringLiteral("确定") ? "sureBtn" : "cancleBtn");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The long limit covers the way from the click in the box to the close of the pop-up. For rows
    // that stay open the count is 0 from the start, and the visibility check below confirms it.
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), closes ? 1 : 0, 20000);
    QCOMPARE(alive && popup->isVisible(), !closes);
    if (!closes) {
        // Kept with what was typed; a second Escape asks again.
        QCOMPARE(alerts.shown.size(), 1);
        QTest::keyClick(field, Qt::Key_Escape);
        // Index 1 is the second box. Answering 取消 once must not count as permission for the next
        // Escape.
        QVERIFY(alerts.waitForBox(1));
    }
}

// The program's press of the close button (the close that follows a save,
// Escape's press once it has asked) drops the form at once.
void TestCommonAddWidget::closeButtonDropsTypedWorkAtOnce()
{
    ScriptedAlerts alerts;
    CommonAddWidget *popup = popupWithField(mainWindow.get(), true, 1);
    QSignalSpy closed(popup, &CommonAddWidget::hasClose);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    auto *field = popup->findChild<QLineEdit *>(QStringLiteral("field"));
    QTest::keyClicks(field, QStringLiteral("abc"));
    // click() runs with no mouse or key event behind it. That sets it apart from a press by the
    // user, which does ask, as closeButtonAsksAsEscapeDoes() shows.
    popup->closeButton()->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(alertsShown().isEmpty());
}

namespace {

// A form of one choice of kind: a caption box, a box its page left plain, the
// toolkit's own drop-down, a tick, two radios, a spin box, or a button that
// opens a chooser whose result the program puts into the form.
QWidget *choiceOfKind(const QString &kind, QWidget **choice)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    QWidget *made = nullptr;
    if (kind.endsWith(QLatin1String("box"))) {
        QComboBox *box = kind == QLatin1String("toolkit box") ? new QComboBox : new CustomComboBox;
        box->addItems({QStringLiteral("代理"), QStringLiteral("包销"), QStringLiteral("房主")});
        // The cast holds because only the \"toolkit box\" kind is made as a plain QComboBox.
        if (kind == QLatin1String("caption box"))
            static_cast<CustomComboBox *>(box)->makeComboEditable();
        made = box;
    } else if (kind == QLatin1String("tick")) {
        made = new QCheckBox(QStringLiteral("观望(D)"));
    } else if (kind == QLatin1String("radio")) {
        // The first radio starts checked and shares its parent with the second, so pressing the
        // second unchecks it, and pressing the first again restores the opening state. Only the
        // second is handed back as the choice.
        auto *first = new QRadioButton(QStringLiteral("出售"));
        first->setChecked(true);
        layout->addWidget(first);
        made = new QRadioButton(QStringLiteral("出租"));
    } else if (kind == QLatin1String("spin box")) {
        auto *spin = new QSpinBox;
        spin->setRange(0, 10);
        made = spin;
    } else {
        made = new QPushButton(QStringLiteral("请选择"));
    }
    made->setObjectName(QStringLiteral("choice"));
    layout->addWidget(made);
    *choice = made;
    return holder;
}

// The user's change of choice: the next item chosen from the box's list by
// Space, Down and Return (or the first again), a tick or radio pressed by
// Space, the spin box stepped up (or down), a chooser's result handed over
// (loading reloaded's list as it comes, when given).
void changeByKeys(QWidget *choice, bool back, PageTurn *reloaded)
{
    // Works by keys sent to the widgets, so that each change comes from the user and not from a
    // setter. A failed wait in here returns from this helper only; the calling test goes on and
    // fails at its own checks.
    choice->setFocus();
    if (auto *box = qobject_cast<QComboBox *>(choice)) {
        // Space opens the list. From the first item, Down and Return choose the second one; a
        // later call with back set uses Up to return to the first.
        QTest::keyClick(box, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(box->view()->isVisible(), kTestWaitMs);
        // Through the list's window, as the window system sends them (the
        // list takes Return as it is offered as a shortcut).
        QWindow *list = box->view()->window()->windowHandle();
        QTest::keyClick(list, back ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // The list has to be closed before the caller goes on, or the next key would go to it
        // instead of the form.
        QTRY_VERIFY_WITH_TIMEOUT(!box->view()->isVisible(), kTestWaitMs);
    } else if (qobject_cast<QRadioButton *>(choice)) {
        // The radio pressed, or the one before it again.
        QAbstractButton *target = back ? choice->parentWidget()->findChildren<QRadioButton *>().first()
                                       : static_cast<QAbstractButton *>(choice);
        // Radios are matched before the general branch for checkable buttons, because they are
        // checkable too and need another target on the way back.
        QTest::keyClick(target, Qt::Key_Space);
    } else if (qobject_cast<QAbstractButton *>(choice) && static_cast<QAbstractButton *>(choice)->isCheckable()) {
        QTest::keyClick(choice, Qt::Key_Space);
    } else if (qobject_cast<QSpinBox *>(choice)) {
        QTest::keyClick(choice, back ? Qt::Key_Down : Qt::Key_Up);
    } else {
        // A chooser in a pop-up of its own over the form: its result goes into the button.
        auto *chooserPopup = new CommonAddWidget(choice->parentWidget());
        // The chooser is a pop-up of its own over the form, so the value does not come from a key
        // in the form at all. It enters the button through the function given to handOverChosen(),
        // which is how the form can learn that the user chose it.
        chooserPopup->showWidget(QStringLiteral("选择日期"));
        auto *chooser = new QWidget;
        chooserPopup->insertContent(0, chooser);
        chooserPopup->show();
        auto *button = static_cast<QPushButton *>(choice);
        handOverChosen(chooser, [button, reloaded] {
            button->setText(QStringLiteral("2026-12-29"));
            // A filter row's date loads its list at once.
            if (reloaded)
                reloaded->ask(1);
        });
        // Closes only the chooser. The form below becomes active again some time later, which the
        // caller waits for.
        chooserPopup->closeWidget();
    }
}

} // namespace

void TestCommonAddWidget::escapeAsksBeforeDroppingAChoice_data()
{
    QTest::addColumn<QString>("kind");
    // change, back (the change taken back), set (by the program), save,
    // filter (the choice only filters a list), reloads (its change loads a
    // list's first page again, as a filter's does).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("asks");

    const QStringList changed{QStringLiteral("change")};
    const QStringList changedBack{QStringLiteral("change"), QStringLiteral("back")};
    QTest::newRow("caption box chosen by keys") << "caption box" << changed << true;
    QTest::newRow("plain box chosen by keys") << "plain box" << changed << true;
    QTest::newRow("toolkit box chosen by keys") << "toolkit box" << changed << true;
    QTest::newRow("tick by Space") << "tick" << changed << true;
    QTest::newRow("radio by Space") << "radio" << changed << true;
    QTest::newRow("spin box stepped") << "spin box" << changed << true;
    QTest::newRow("chooser's result put in") << "chooser" << changed << true;
    QTest::newRow("box chosen back") << "caption box" << changedBack << false;
    QTest::newRow("tick taken back") << "tick" << changedBack << false;
    QTest::newRow("radio pressed back") << "radio" << changedBack << false;
    QTest::newRow("spin box stepped back") << "spin box" << changedBack << false;
    // The program selects an item other than the first, so the value does differ from the opening
    // one. It still must not ask, since no user chose it.
    QTest::newRow("box set by the program") << "caption box" << QStringList{"set"} << false;
    QTest::newRow("box chosen, then saved") << "caption box" << QStringList{"change", "save"} << false;
    QTest::newRow("tick, then saved") << "tick" << QStringList{"change", "save"} << false;
    QTest::newRow("chooser's result saved") << "chooser" << QStringList{"change", "save"} << false;
    // Saving makes the second item the new starting point. The next change moves on from there to
    // the third, which differs from what was saved.
    QTest::newRow("saved, then chosen again") << "caption box" << QStringList{"change", "save", "change"} << true;
    QTest::newRow("filter box") << "caption box" << QStringList{"filter", "change"} << false;
    // The box carries no filter mark. That its change asks a list for page 1 again is enough to
    // tell that the choice only selects what is shown.
    QTest::newRow("box that reloads a list") << "plain box" << QStringList{"reloads", "change"} << false;
    QTest::newRow("tick that reloads a list") << "tick" << QStringList{"reloads", "change"} << false;
    QTest::newRow("chooser that reloads a list") << "chooser" << QStringList{"reloads", "change"} << false;
}

// A choice is work as typing is: Escape asks before dropping a value chosen
// in a box, a tick, a radio, a stepped spin box or a chooser's result, as long
// as it differs from what was there before and was not saved; a choice that
// only filters a list never makes it ask.
void TestCommonAddWidget::escapeAsksBeforeDroppingAChoice()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(bool, asks);
    ScriptedAlerts alerts;
    QWidget *choice = nullptr;
    QWidget *holder = choiceOfKind(kind, &choice);
    CommonAddWidget *popup = popupWithField(mainWindow.get(), true, 1, holder);
    QSignalSpy closed(popup, &CommonAddWidget::hasClose);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    PageTurn pages;
    PageTurn *reloaded = nullptr;
    // The steps run in the order listed. \"filter\" and \"reloads\" therefore stand before
    // \"change\" in the rows: the mark or the connection has to be in place when the choice is
    // made.
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("change") || step == QLatin1String("back")) {
            changeByKeys(choice, step == QLatin1String("back"), reloaded);
        } else if (step == QLatin1String("set")) {
            // setCurrentIndex() does not emit activated(), the signal Qt keeps for choices by the
            // user.
            static_cast<QComboBox *>(choice)->setCurrentIndex(2);
        } else if (step == QLatin1String("save")) {
            markTypedWorkSaved(holder);
        } else if (step == QLatin1String("filter")) {
            markAsFilter(choice);
        } else if (step == QLatin1String("reloads")) {
            const auto reload = [&pages] { pages.ask(1); };
            // The reload is hooked to the signal each kind sends for the user: activated for a box
            // and clicked for a tick. The chooser's button is not clicked at all, so its reload
            // travels as a pointer into changeByKeys().
            if (auto *box = qobject_cast<QComboBox *>(choice))
                connect(box, QOverload<int>::of(&QComboBox::activated), popup, reload);
            else if (kind == QLatin1String("chooser"))
                reloaded = &pages;
            else
                connect(static_cast<QAbstractButton *>(choice), &QAbstractButton::clicked, popup, reload);
        }
    }
    auto *field = popup->findChild<QLineEdit *>(QStringLiteral("field"));
    // A list or a chooser may have taken the activation during the steps. Focus set before the
    // pop-up is active again would not reach keyReceiver().
    QTRY_VERIFY_WITH_TIMEOUT(popup->isActiveWindow(), kTestWaitMs);
    field->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(keyReceiver(), static_cast<QWidget *>(field), kTestWaitMs);
    QTest::keyClick(field, Qt::Key_Escape);
    if (asks) {
        QVERIFY2(alerts.boxWith(QString::fromUtf8(unsavedQuestion)), "Escape dropped a choice without asking");
        QCOMPARE(closed.count(), 0);
    } else {
        QVERIFY2(alertsShown().isEmpty(), "Escape asked about no work");
        // The missing question is checked first; then the close shows that Escape did arrive and
        // was not simply lost.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kTestWaitMs);
    }
}


namespace {

// A window of the kit with one field and its ×, shown over opener.
struct KitWindow
{
    QWidget *window = nullptr;
    QLineEdit *field = nullptr;
    QAbstractButton *x = nullptr;
};

KitWindow kitWindowOfKind(const QString &kind, QWidget *opener)
{
    KitWindow made;
    if (kind == QLatin1String("prompt")) {
        // The prompt already contains its field and close button, so both are looked up and no
        // page is built. It is itself an AlertWidget, which the test has to allow for when it
        // counts boxes.
        auto *box = new AlertWidget(opener);
        box->setInputMode(QStringLiteral("名称"), QString(), QString());
        box->showMessage(QString(), 2, 1);
        made.window = box;
        made.field = box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"));
        made.x = box->findChild<QAbstractButton *>(QStringLiteral("closeBtn"));
        return made;
    }
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    made.field = new QLineEdit(page);
    layout->addWidget(made.field);
    if (kind == QLatin1String("dialog")) {
        auto *dialog = new BaseBackgroundDialog(opener, QStringLiteral("标题"), true);
        dialog->resize(400, 300);
        dialog->insertContentWidget(0, page);
        dialog->show();
        made.window = dialog;
        made.x = dialog->findChild<QAbstractButton *>(QStringLiteral("closeBtn"));
        return made;
    }
    auto *popup = new CommonAddWidget(opener);
    popup->resize(400, 300);
    // Covers the \"own\" and \"marked\" kinds alike: in both, the page brings the close button and
    // the frame's head is hidden. They differ only in whether the button is known by its name or
    // by its mark.
    const bool own = kind != QLatin1String("frame");
    popup->showWidget(QStringLiteral("标题"));
    if (own) {
        // A page with a title strip of its own: the frame's head is hidden.
        popup->hideHeadWidget();
        auto *x = new QPushButton(page);
        x->setObjectName(kind == QLatin1String("marked") ? QStringLiteral("pushButton_close") : QStringLiteral("closeBtn"));
        if (kind == QLatin1String("marked"))
            markPopupCloseButton(x);
        x->setFixedSize(20, 20);
        layout->insertWidget(0, x);
        // The page's button is wired directly to closeWidget(), as pages do it. The question must
        // therefore come before the click is delivered, since the connection itself closes without
        // asking.
        QObject::connect(x, &QPushButton::clicked, popup, &CommonAddWidget::closeWidget);
        made.x = x;
    }
    popup->insertContent(0, page);
    popup->show();
    made.window = popup;
    if (!own)
        made.x = popup->closeButton();
    return made;
}

void pressX(QAbstractButton *x, const QString &press)
{
    // The mouse needs no focus, while a key goes to the focused widget; hence setFocus() only on
    // the second path. Any word other than \"mouse\" and \"Space\" means Return.
    if (press == QLatin1String("mouse")) {
        QTest::mouseClick(x, Qt::LeftButton);
        return;
    }
    x->setFocus();
    QTest::keyClick(x, press == QLatin1String("Space") ? Qt::Key_Space : Qt::Key_Return);
}

} // namespace

void TestCommonAddWidget::closeButtonAsksAsEscapeDoes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("press");
    QTest::newRow("frame's ×") << "frame" << "mouse";
    QTest::newRow("page's own ×") << "own" << "mouse";
    QTest::newRow("page's own × by Space") << "own" << "Space";
    QTest::newRow("page's own × by Return") << "own" << "Return";
    QTest::newRow("page's marked ×") << "marked" << "mouse";
    QTest::newRow("dialog's ×") << "dialog" << "mouse";
    QTest::newRow("prompt's ×") << "prompt" << "mouse";
}

// The user's × drops typed work only once asked, as Escape does; with
// nothing typed it closes at once.
void TestCommonAddWidget::closeButtonAsksAsEscapeDoes()
{
    QFETCH(QString, kind);
    QFETCH(QString, press);
    // Two rounds with a fresh window each: first with nothing typed, where the button must close
    // at once, then with typed text, where it must ask.
    for (const bool typed : {false, true}) {
        ScriptedAlerts alerts;
        const KitWindow made = kitWindowOfKind(kind, mainWindow.get());
        QVERIFY(made.window && made.field && made.x);
        QPointer<QWidget> alive(made.window);
        QVERIFY(QTest::qWaitForWindowExposed(made.window));
        QTRY_VERIFY_WITH_TIMEOUT(made.x->isVisible(), kTestWaitMs);
        // A prompt is a box of its own, told from the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(alerts.shown.size(), kind == QLatin1String("prompt") ? 1 : 0, kTestWaitMs);
        // A prompt is counted as a box from the start, so the number is noted before the press.
        // Without typed work it must not grow, whether it began at 0 or at 1.
        const int boxesBefore = alerts.shown.size();
        if (typed)
            QTest::keyClicks(made.field, QStringLiteral("abc"));
        pressX(made.x, press);
        if (!typed) {
            QTRY_VERIFY_WITH_TIMEOUT(!alive || !alive->isVisible(), kTestWaitMs);
            QCOMPARE(alerts.shown.size(), boxesBefore);
            continue;
        }
        // Found by its text and not by position, because for a prompt the first box shown is the
        // window under test itself.
        AlertWidget *box = alerts.boxWith(QString::fromUtf8(unsavedQuestion));
        QVERIFY2(box, "the × dropped typed work without asking");
        QVERIFY(alive && alive->isVisible());
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cancleBtn")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), kTestWaitMs);
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(made.field->text(), QStringLiteral("abc"));
        // The question box had the activation. The second press waits until the window has it
        // back, since the key presses depend on focus in an active window.
        QTRY_VERIFY_WITH_TIMEOUT(alive->isActiveWindow(), kTestWaitMs);

        // Asked again; 确定 closes.
        const int asked = alerts.shown.size();
        // The count taken before the press is the index of the next box. For a frame one box has
        // been shown, so the new one is at index 1; for a prompt there were two, and it is at
        // index 2.
        pressX(made.x, press);
        QVERIFY(alerts.waitForBox(asked));
        QTest::mouseClick(alerts.shown.at(asked)->findChild<QPushButton *>(QStringLiteral("sureBtn")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!alive || !alive->isVisible(), kTestWaitMs);
    }
}

#include "tst_commonaddwidget.moc"
