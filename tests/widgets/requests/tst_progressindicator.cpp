/*
 * Exercises a spinner widget in three roles: painted alone, shown over a page with a cover button
 * that takes clicks and pressing keys, and used as the one busy indicator of the process. The
 * painting tests render into a transparent image and count the pixels that got any ink, while the
 * overlay tests look the cover up among the page's children and send real key and mouse events.
 * Widgets go away through the event loop, so hiding is checked at once and deletion is waited for.
 * The busy indicator is shared by the tests, and QtTest runs the slots in the order they are
 * declared, so that order matters.
 */
#include "support/TestSupport.h"

#include "widgets/requests/QProgressIndicator.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// Passing only DrawChildren leaves out the window background that render() draws by default. The
// image therefore stays transparent wherever the indicator itself paints nothing, which is what
// paintedPixels counts on. The widget need not be shown for this.
QImage paint(QProgressIndicator &indicator)
{
    QImage image(indicator.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    indicator.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// QRect's right() and bottom() are the last column and row inside the rectangle, hence the <= in
// both loops: QRect(16, 16, 7, 7) covers 16 to 22. The area must lie within the image.
int paintedPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

// The cover is the page's one button without text.
QPushButton *coverOf(QWidget *page)
{
    // Only direct children count, so a textless button nested deeper in a page is not taken for
    // the cover.
    const auto buttons = page->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton *button : buttons) {
        if (button->text().isEmpty())
            return button;
    }
    // Null means that the cover is gone; overlayCoverCatchesKeys waits for exactly this.
    return nullptr;
}

// Holds key down on widget: its press, repeats as a held key sends them,
// and its release.
void holdKey(QWidget *widget, Qt::Key key, int repeats = 4)
{
    // Every key but Space is sent with a carriage return as its text, so this helper fits only
    // Space, Return and Enter.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QTest::simulateEvent(widget, true, key, Qt::NoModifier, text, false);
    // With 4 repeats the widget gets 5 presses and 5 releases, and only the first press and the
    // last release are not marked as auto-repeat. QAbstractButton tells a held Space from repeated
    // strokes by that mark.
    for (int i = 0; i < repeats; ++i) {
        QTest::simulateEvent(widget, false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(widget, true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(widget, false, key, Qt::NoModifier, text, false);
}

} // namespace

class TestProgressIndicator : public QObject
{
    Q_OBJECT

private slots:
    void busyIndicatorStartsAbsent();
    void spokeGeometry_data();
    void spokeGeometry();
    void leadingSpokePointsUp();
    void wideIndicatorKeepsTheSmallSpinner();
    void paintsNothingWhenStopped_data();
    void paintsNothingWhenStopped();
    void waitWordUnderTheSpokes();
    void rotationAndDelay();
    void stopEmitsEveryTime();
    void propertiesGoThroughTheSlots();
    void overlaySizeRule_data();
    void overlaySizeRule();
    void overlayLook_data();
    void overlayLook();
    void overlayCoverCatchesClicks();
    void overlayCoverCatchesKeys_data();
    void overlayCoverCatchesKeys();
    void overlayLeavesTypingAndOtherWindows();
    void stopRemovesOverlay();
    void busyIndicatorStates();
    void busyIndicatorReplaced();
    void busyIndicatorOnActiveWindow();
    void busyIndicatorGoesWithItsWindow();
};

// Must run first: the global indicator lives for the whole process.
void TestProgressIndicator::busyIndicatorStartsAbsent()
{
    QVERIFY(!isBusyIndicatorVisible());
    hideBusyIndicator();
    QVERIFY(!currentBusyIndicator());
}

// In each row the outer radius is (side - 1) / 2 rounded down, the length is outer minus inner,
// and the corner is half the width rounded down: side 100 gives 49, 49 - 18 = 31 and 7 / 2 = 3.
// Sides 33 and 32 share the length 10 but differ in width, 2 against 3, which pins the side where
// the ratio changes. Both sizes that are not square expect side 50, even 20 x 40, which is
// narrower than that.
void TestProgressIndicator::spokeGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("expected");   // side, outer, inner, length, width, corner
    QTest::newRow("side 50") << QSize(50, 50) << QList<int>{50, 24, 9, 15, 3, 1};
    QTest::newRow("side 40") << QSize(40, 40) << QList<int>{40, 19, 7, 12, 2, 1};
    QTest::newRow("side 20") << QSize(20, 20) << QList<int>{20, 9, 3, 6, 2, 1};
    QTest::newRow("side 33 uses the thin ratio") << QSize(33, 33) << QList<int>{33, 16, 6, 10, 2, 1};
    QTest::newRow("side 32 uses the thick ratio") << QSize(32, 32) << QList<int>{32, 15, 5, 10, 3, 1};
    QTest::newRow("300 x 130") << QSize(300, 130) << QList<int>{50, 24, 9, 15, 3, 1};
    QTest::newRow("20 x 40") << QSize(20, 40) << QList<int>{50, 24, 9, 15, 3, 1};
    QTest::newRow("side 100") << QSize(100, 100) << QList<int>{100, 49, 18, 31, 7, 3};
}

void TestProgressIndicator::spokeGeometry()
{
    QFETCH(QSize, size);
    QFETCH(QList<int>, expected);
    const auto g = QProgressIndicator::spokeGeometry(size);
    // The extra parentheses keep the commas of the braced list from being read as separate
    // arguments of the QCOMPARE macro.
    QCOMPARE((QList<int>{g.side, g.outerRadius, g.innerRadius, g.length, g.width, g.cornerRadius}),
             expected);
}

// Side 40: the leading spoke at angle 0 runs from radius 19 to radius 7 above
// the centre (19, 19); the hub inside radius 7 stays empty.
void TestProgressIndicator::leadingSpokePointsUp()
{
    QProgressIndicator indicator;
    indicator.resize(40, 40);
    indicator.setColor(Qt::red);
    // A stopped indicator paints nothing without this. Leaving it stopped keeps the angle at 0, so
    // the pixels below are at fixed places.
    indicator.setDisplayedWhenStopped(true);
    const QImage image = paint(indicator);
    // Row 6 is 13 pixels above the centre, midway between the radii 7 and 19, so the pixel is well
    // inside the spoke and has its full colour without blended edges.
    const QRgb tip = image.pixel(19, 6);
    QCOMPARE(qAlpha(tip), 255);
    QCOMPARE(qRed(tip), 255);
    // The corners of this square are about 4.2 pixels from the centre, inside the empty hub of
    // radius 7.
    QCOMPARE(paintedPixels(image, QRect(16, 16, 7, 7)), 0);
    // The spoke below the centre is the seventh behind the leader: half faded.
    const int faded = qAlpha(image.pixel(19, 32));
    // Half of 255 is about 127; the wide bounds leave room for rounding and blending.
    QVERIFY2(faded > 90 && faded < 170, qPrintable(QString::number(faded)));
}

void TestProgressIndicator::wideIndicatorKeepsTheSmallSpinner()
{
    QProgressIndicator indicator;
    indicator.resize(300, 130);
    indicator.setDisplayedWhenStopped(true);
    const QImage image = paint(indicator);
    // The centre is (149, 64), from 299 / 2 and 129 / 2. Twenty pixels above it lies within the
    // leading spoke, which runs from radius 9 to 24 at side 50.
    QVERIFY(qAlpha(image.pixel(149, 64 - 20)) > 0);
    // A spinner grown to 130 pixels would reach up to here.
    QCOMPARE(paintedPixels(image, QRect(0, 0, 300, 64 - 26)), 0);
    // Columns 0 to 122 must stay empty; a spoke of radius 24 reaches left only to column 125.
    QCOMPARE(paintedPixels(image, QRect(0, 0, 149 - 26, 130)), 0);
}

void TestProgressIndicator::paintsNothingWhenStopped_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("displayedWhenStopped");
    QTest::addColumn<bool>("painted");
    QTest::newRow("stopped") << false << false << false;
    QTest::newRow("stopped, displayed") << false << true << true;
    QTest::newRow("turning") << true << false << true;
}

void TestProgressIndicator::paintsNothingWhenStopped()
{
    QFETCH(bool, animated);
    QFETCH(bool, displayedWhenStopped);
    QFETCH(bool, painted);
    QProgressIndicator indicator;
    indicator.resize(300, 130);
    // With a word set, the "stopped" row proves that the word disappears along with the spokes,
    // since the whole widget is searched for ink.
    indicator.setWaitWord(QStringLiteral("获取数据中..."), Qt::black);
    indicator.setDisplayedWhenStopped(displayedWhenStopped);
    if (animated)
        indicator.startAnimation();
    QCOMPARE(paintedPixels(paint(indicator), indicator.rect()) > 0, painted);
}

void TestProgressIndicator::waitWordUnderTheSpokes()
{
    QProgressIndicator indicator;
    indicator.resize(300, 130);
    indicator.setDisplayedWhenStopped(true);
    // The spokes end at row 64 + 24 = 88, so ink in rows 100 to 115 can come only from the word.
    const QRect textBand(0, 100, 300, 16);
    QCOMPARE(paintedPixels(paint(indicator), textBand), 0);
    QCOMPARE(indicator.waitWordColor(), QColor(Qt::lightGray));

    indicator.setWaitWord(QStringLiteral("提交设置中..."));
    const QImage image = paint(indicator);
    QVERIFY(paintedPixels(image, textBand) > 0);
    // Centred: as much ink left of the middle as right of it, roughly.
    const int left = paintedPixels(image, QRect(0, 100, 150, 16));
    const int right = paintedPixels(image, QRect(150, 100, 150, 16));
    // Glyphs differ in weight, so the halves may differ by up to a third of all the ink: 220
    // against 180 pixels passes, as 40 is less than 133.
    QVERIFY2(qAbs(left - right) < (left + right) / 3, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    QCOMPARE(paintedPixels(image, QRect(0, 119, 300, 11)), 0);
}

void TestProgressIndicator::rotationAndDelay()
{
    QProgressIndicator indicator;
    // Setting a delay on a stopped indicator must not start it.
    indicator.setAnimationDelay(5000);
    QVERIFY(!indicator.isAnimated());
    QCOMPARE(indicator.animationDelay(), 5000);

    // One spoke per tick: a full turn passes through the twelve directions.
    indicator.setAnimationDelay(40);
    indicator.startAnimation();
    QVERIFY(indicator.isAnimated());
    QSet<int> seen;
    // The wait polls far more often than once in 40 ms, so no direction is skipped between two
    // looks. It ends when twelve different angles have been seen or the time is up.
    const bool fullTurn = QTest::qWaitFor([&] {
        seen.insert(indicator.angle());
        return seen.size() >= 12;
    }, kTestWaitMs);
    QVERIFY(fullTurn);
    QSet<int> turn;
    for (int a = 0; a < 360; a += 30)
        turn.insert(a);
    // Comparing the sets also rules out angles between the steps: only 0, 30, 60 and so on up to
    // 330 may have appeared.
    QCOMPARE(seen, turn);

    // A slower delay applies at once; a new start turns back to 0.
    indicator.setAnimationDelay(5000);
    // This starts an indicator that is already running. The 5000 ms delay keeps the next tick far
    // off, so the angle read below is the one the start has set.
    indicator.startAnimation();
    QCOMPARE(indicator.angle(), 0);
    // Three of the old delay's ticks: the one way to see the old timer is gone.
    QTest::qWait(120);
    QCOMPARE(indicator.angle(), 0);

    indicator.setAnimationDelay(10);
    QTRY_VERIFY(indicator.angle() != 0);
    indicator.stopAnimation();
    QVERIFY(!indicator.isAnimated());
    // The stop leaves the spinner at whatever angle it had reached, so the value is noted here
    // instead of being expected to be 0.
    const int stoppedAt = indicator.angle();
    // Six ticks of the delay: the one way to see the stopped timer stays stopped.
    QTest::qWait(60);
    QCOMPARE(indicator.angle(), stoppedAt);
}

void TestProgressIndicator::stopEmitsEveryTime()
{
    QProgressIndicator indicator;
    QSignalSpy stops(&indicator, &QProgressIndicator::stop);
    indicator.startAnimation();
    indicator.stopAnimation();
    indicator.stopAnimation();
    // The second call finds the animation already stopped and must still emit the signal.
    QCOMPARE(stops.count(), 2);
    QVERIFY(!indicator.isAnimated());
}

void TestProgressIndicator::propertiesGoThroughTheSlots()
{
    QProgressIndicator indicator;
    QCOMPARE(indicator.objectName(), QStringLiteral("QProgressIndicator"));
    // These are the defaults of a new indicator; rotationAndDelay and waitWordUnderTheSpokes set
    // their own delay and word instead of relying on them.
    QCOMPARE(indicator.property("delay").toInt(), 40);
    QCOMPARE(indicator.property("color").value<QColor>(), QColor(Qt::black));
    QCOMPARE(indicator.sizeHint(), QSize(20, 20));
    QCOMPARE(indicator.heightForWidth(77), 77);

    indicator.startAnimation();
    // setProperty() returns true only for a property declared in the class. A misspelt name would
    // become a dynamic property and return false, so QVERIFY checks the declaration as well.
    QVERIFY(indicator.setProperty("delay", 5000));
    QVERIFY(indicator.setProperty("displayedWhenStopped", true));
    QVERIFY(indicator.setProperty("color", QColor(Qt::blue)));
    QCOMPARE(indicator.animationDelay(), 5000);
    QVERIFY(indicator.isDisplayedWhenStopped());
    QCOMPARE(indicator.color(), QColor(Qt::blue));
    // None of the three settings may stop a running animation.
    QVERIFY(indicator.isAnimated());
}

// The page grows only if neither side is over 100 pixels: 100 x 100 grows, while 101 x 50 and 50 x
// 101 keep their size because one side is enough.
void TestProgressIndicator::overlaySizeRule_data()
{
    QTest::addColumn<QSize>("before");
    QTest::addColumn<QSize>("after");
    QTest::newRow("100 x 100 grows") << QSize(100, 100) << QSize(1000, 650);
    QTest::newRow("80 x 30 grows") << QSize(80, 30) << QSize(1000, 650);
    QTest::newRow("101 x 50 kept") << QSize(101, 50) << QSize(101, 50);
    QTest::newRow("50 x 101 kept") << QSize(50, 101) << QSize(50, 101);
    QTest::newRow("800 x 600 kept") << QSize(800, 600) << QSize(800, 600);
}

void TestProgressIndicator::overlaySizeRule()
{
    QFETCH(QSize, before);
    QFETCH(QSize, after);
    QWidget page;
    page.resize(before);
    QProgressIndicator *indicator = QProgressIndicator::showWaitOverlay(&page, true, QString());
    QCOMPARE(page.size(), after);
    QCOMPARE(coverOf(&page)->geometry(), QRect(QPoint(0, 0), after));
    QCOMPARE(indicator->parentWidget(), &page);
    // The indicator is centred in the size the page has after growing: 1000 x 650 puts it at (350,
    // 260). On the 101 x 50 page it lands at (-100, -40), since it keeps its 300 x 130 even where
    // the page is smaller.
    QCOMPARE(indicator->geometry(),
             QRect(after.width() / 2 - 150, after.height() / 2 - 65, 300, 130));
}

// The alpha in the style sheet and the alpha measured in the drawn cover must agree, 70 or 0.
// Without a word the word colour stays at the light grey default, even on a dimmed page.
void TestProgressIndicator::overlayLook_data()
{
    QTest::addColumn<bool>("dim");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("coverStyle");
    QTest::addColumn<QColor>("spokes");
    QTest::addColumn<QColor>("wordColor");
    QTest::addColumn<int>("coverAlpha");
    QTest::newRow("dimmed") << true << "获取数据中..." << "background-color:rgba(0,0,0,70);border:0px;"
                            << QColor(Qt::white) << QColor(Qt::white) << 70;
    QTest::newRow("clear") << false << "图片压缩处理中..." << "background-color:rgba(0,0,0,0);border:0px;"
                           << QColor(Qt::lightGray) << QColor(Qt::gray) << 0;
    QTest::newRow("dimmed, no word") << true << QString() << "background-color:rgba(0,0,0,70);border:0px;"
                                     << QColor(Qt::white) << QColor(Qt::lightGray) << 70;
}

void TestProgressIndicator::overlayLook()
{
    QFETCH(bool, dim);
    QFETCH(QString, word);
    QFETCH(QString, coverStyle);
    QFETCH(QColor, spokes);
    QFETCH(QColor, wordColor);
    QFETCH(int, coverAlpha);
    QWidget page;
    page.resize(640, 480);
    // The page is visible before the overlay is made. Qt leaves children added to a visible parent
    // hidden until they are shown, so the visibility checks below prove that showWaitOverlay shows
    // both widgets itself.
    page.show();
    QProgressIndicator *indicator = QProgressIndicator::showWaitOverlay(&page, dim, word);
    QPushButton *cover = coverOf(&page);
    QCOMPARE(cover->styleSheet(), coverStyle);
    QVERIFY(cover->text().isEmpty());
    QVERIFY(cover->isVisible());
    QImage shade(cover->size(), QImage::Format_ARGB32);
    shade.fill(Qt::transparent);
    // Empty flags leave out the window background, so the alpha read from the image is what the
    // cover's own style paints.
    cover->render(&shade, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(qAlpha(shade.pixel(5, 5)), coverAlpha);
    QVERIFY(indicator->isVisible());
    QVERIFY(indicator->isAnimated());
    QCOMPARE(indicator->color(), spokes);
    QCOMPARE(indicator->waitWord(), word);
    QCOMPARE(indicator->waitWordColor(), wordColor);
}

void TestProgressIndicator::overlayCoverCatchesClicks()
{
    QWidget page;
    page.resize(640, 480);
    auto *pageButton = new QPushButton(QStringLiteral("保存"), &page);
    // The button spans x 10 to 89 and y 10 to 39, so (50, 25) is over it. The indicator starts at
    // (170, 175) on this page and cannot be what childAt finds there.
    pageButton->setGeometry(10, 10, 80, 30);
    page.show();
    QSignalSpy pageClicks(pageButton, &QPushButton::clicked);
    QProgressIndicator::showWaitOverlay(&page, false, QString());
    QPushButton *cover = coverOf(&page);
    QVERIFY(cover);
    QCOMPARE(page.childAt(QPoint(50, 25)), cover);
    // QTest::mouseClick delivers to the widget it is given, whatever lies on top. Asking childAt
    // for the target first makes the click go where a real pointer would send it.
    QTest::mouseClick(page.childAt(QPoint(50, 25)), Qt::LeftButton);
    QCOMPARE(pageClicks.count(), 0);
}

// Return and Enter are tried only in a dialog, because QPushButton reacts to them only as a
// default or auto-default button. In the last row the line edit passes Return on to the dialog,
// which presses its default button.
void TestProgressIndicator::overlayCoverCatchesKeys_data()
{
    QTest::addColumn<bool>("dialog");   // the button is its dialog's default button
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("fromField");   // pressed in a field of the dialog, not on the button
    QTest::newRow("space") << false << int(Qt::Key_Space) << false << false;
    QTest::newRow("space held") << false << int(Qt::Key_Space) << true << false;
    QTest::newRow("dialog: return") << true << int(Qt::Key_Return) << false << false;
    QTest::newRow("dialog: enter") << true << int(Qt::Key_Enter) << false << false;
    QTest::newRow("dialog: return held") << true << int(Qt::Key_Return) << true << false;
    QTest::newRow("dialog: space") << true << int(Qt::Key_Space) << false << false;
    QTest::newRow("dialog: return in a field") << true << int(Qt::Key_Return) << false << true;
}

// The focused button under the cover takes no key: a press that sent the
// form once cannot send it again by the keyboard while the request is out.
// Once the cover goes, the same key presses the button again.
void TestProgressIndicator::overlayCoverCatchesKeys()
{
    QFETCH(bool, dialog);
    QFETCH(int, key);
    QFETCH(bool, held);
    QFETCH(bool, fromField);
    // The field and the button are children of the page and are deleted with it, so only the page
    // needs an owner.
    std::unique_ptr<QWidget> page(dialog ? new QDialog : new QWidget);
    page->resize(640, 480);
    auto *field = new QLineEdit(page.get());
    field->setGeometry(10, 50, 200, 30);
    auto *button = new QPushButton(QStringLiteral("发送"), page.get());
    button->setGeometry(10, 10, 80, 30);
    if (dialog)
        button->setDefault(true);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QWidget *target = fromField ? static_cast<QWidget *>(field) : button;
    target->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);

    // The same stroke is used before and after the cover goes, so the second use proves that the
    // first would have pressed the button had there been no overlay.
    auto press = [&] {
        if (held)
            holdKey(target, Qt::Key(key));
        else
            QTest::keyClick(target, Qt::Key(key));
    };
    // The indicator is deleted some time after it stops, and a QPointer turns null then instead of
    // dangling.
    QPointer<QProgressIndicator> indicator = QProgressIndicator::showWaitOverlay(page.get(), true, QString());
    press();
    QCOMPARE(clicks.count(), 0);
    // The dialog must not have been closed by the key either.
    QVERIFY(page->isVisible());

    indicator->stopAnimation();
    // The cover is removed from the event loop, after stopAnimation() has returned, so the next
    // stroke has to wait for it.
    QTRY_VERIFY(!coverOf(page.get()));
    press();
    // A held Return clicks a push button on every repeated press, so the count may be above one.
    QVERIFY(clicks.count() >= 1);
}

// Only the keys that press something are kept off, and only on the covered
// page: typing into its fields goes on, and another window keeps its keys.
void TestProgressIndicator::overlayLeavesTypingAndOtherWindows()
{
    QWidget page;
    page.resize(640, 480);
    auto *field = new QLineEdit(&page);
    field->setGeometry(10, 50, 200, 30);
    page.show();
    QWidget other;
    auto *otherButton = new QPushButton(QStringLiteral("保存"), &other);
    other.show();
    QSignalSpy otherClicks(otherButton, &QPushButton::clicked);

    QProgressIndicator::showWaitOverlay(&page, false, QString());
    // The text holds a space on purpose: it is a key that presses buttons, yet in a field it has
    // to arrive as a character.
    QTest::keyClicks(field, QStringLiteral("a b"));
    QCOMPARE(field->text(), QStringLiteral("a b"));
    QTest::keyClick(otherButton, Qt::Key_Space);
    QCOMPARE(otherClicks.count(), 1);
}

void TestProgressIndicator::stopRemovesOverlay()
{
    QWidget page;
    page.resize(640, 480);
    page.show();
    QPointer<QProgressIndicator> indicator =
        QProgressIndicator::showWaitOverlay(&page, true, QStringLiteral("获取数据中..."));
    QPointer<QPushButton> cover = coverOf(&page);
    QSignalSpy stops(indicator.data(), &QProgressIndicator::stop);

    indicator->stopAnimation();
    // Both widgets are hidden before stopAnimation() returns, although they are deleted only
    // later.
    QVERIFY(!indicator->isVisible());
    QVERIFY(!cover->isVisible());
    // The indicator still exists here, as no events have been processed since the first stop.
    // Stopping it again must work and emit again.
    indicator->stopAnimation();
    QCOMPARE(stops.count(), 2);
    QTRY_VERIFY(indicator.isNull());
    QTRY_VERIFY(cover.isNull());
    // Not only the two known widgets must be gone: the overlay leaves no child widget on the page.
    QVERIFY(page.findChildren<QWidget *>().isEmpty());
}

void TestProgressIndicator::busyIndicatorStates()
{
    QWidget window;
    window.resize(401, 300);
    window.show();
    showBusyIndicatorOn(&window);
    QVERIFY(isBusyIndicatorVisible());
    QProgressIndicator *indicator = currentBusyIndicator();
    QCOMPARE(indicator->parentWidget(), &window);
    // Integer division rounds the odd width down: 401 / 2 - 20 = 180, and 300 / 2 - 20 = 130.
    QCOMPARE(indicator->geometry(), QRect(180, 130, 40, 40));
    QCOMPARE(indicator->color(), QColor(Qt::lightGray));
    QVERIFY(indicator->waitWord().isEmpty());
    QVERIFY(indicator->isVisible());
    // No cover: the window stays usable.
    QCOMPARE(window.findChildren<QPushButton *>().size(), 0);

    hideBusyIndicator();
    QVERIFY(!isBusyIndicatorVisible());
    // Hiding keeps the object, unlike stopping an overlay, which deletes it. The same pointer
    // stays current, merely hidden and stopped.
    QCOMPARE(currentBusyIndicator(), indicator);
    QVERIFY(indicator->isHidden());
    QVERIFY(!indicator->isAnimated());
    hideBusyIndicator();
    QVERIFY(!isBusyIndicatorVisible());
}

void TestProgressIndicator::busyIndicatorReplaced()
{
    QWidget first;
    first.resize(300, 200);
    first.show();
    QWidget second;
    second.resize(500, 120);
    second.show();

    showBusyIndicatorOn(&first);
    QPointer<QProgressIndicator> old = currentBusyIndicator();
    showBusyIndicatorOn(&second);
    QVERIFY(isBusyIndicatorVisible());
    // The old indicator is hidden as soon as the new one is shown, and its deletion follows from
    // the event loop.
    QVERIFY(!old->isVisible());
    QTRY_VERIFY(old.isNull());
    QCOMPARE(currentBusyIndicator()->parentWidget(), &second);
    // The place is worked out from the second window: 500 / 2 - 20 = 230 and 120 / 2 - 20 = 40.
    QCOMPARE(currentBusyIndicator()->pos(), QPoint(230, 40));
    QCOMPARE(second.findChildren<QProgressIndicator *>().size(), 1);
}

void TestProgressIndicator::busyIndicatorOnActiveWindow()
{
    {
        // The window lives only in this block. Its end destroys the window together with the
        // indicator, its child, so the second half begins with no active window.
        QWidget window;
        window.resize(300, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        // Activation may arrive with later events, and showBusyIndicator() is given no window to
        // use, so the test waits until the window is the active one.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        showBusyIndicator();
        QVERIFY(isBusyIndicatorVisible());
        QCOMPARE(currentBusyIndicator()->parentWidget(), &window);
    }
    // No window to turn over: nothing is shown and nothing breaks.
    QTRY_VERIFY(!QApplication::activeWindow());
    showBusyIndicator();
    QVERIFY(!isBusyIndicatorVisible());
    hideBusyIndicator();
}

void TestProgressIndicator::busyIndicatorGoesWithItsWindow()
{
    // On the heap, so that the window can be deleted while its indicator is still showing.
    auto *window = new QWidget;
    window->resize(200, 200);
    window->show();
    showBusyIndicatorOn(window);
    QVERIFY(isBusyIndicatorVisible());
    delete window;
    // The indicator dies as a child of the window. The current pointer must then read as null, or
    // the calls after it would use a deleted object.
    QVERIFY(!currentBusyIndicator());
    QVERIFY(!isBusyIndicatorVisible());
    hideBusyIndicator();
}

QTEST_MAIN(TestProgressIndicator)
#include "tst_progressindicator.moc"
