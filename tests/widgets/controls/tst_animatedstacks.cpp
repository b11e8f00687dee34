/*
 * Checks two stacked widgets that animate page changes, one sliding in a chosen direction and one
 * that wraps around its ends. The tests fill a stack with plain coloured pages, start a change,
 * and either wait for it to finish or set single frames by hand and read pixels. While a change
 * runs, the index still names the old page and further calls are dropped; the new index comes at
 * the end. Waiting uses the QTRY macros because the animations advance only while events are
 * processed.
 */
#include "widgets/controls/AnimationStackedWidget.h"
#include "widgets/controls/TranslateStackedWidget.h"

#include <QtTest>

namespace {

// The pixel checks depend on this order: page 0 is red and page 1 is green.
const QColor pageColours[] = {Qt::red, Qt::green, Qt::blue};

// The stack becomes the parent of the pages and deletes them. Each page fills itself with one
// colour, so a single pixel tells which page is drawn there. The sample points in the frame tests
// assume the 200 by 100 size set at the end.
template<typename Stack>
void addPages(Stack &stack, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page%1").arg(i));
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, pageColours[i % 3]);
        page->setPalette(palette);
        stack.addWidget(page);
    }
    stack.resize(200, 100);
}

// grab() paints at once without running the event loop, so a running animation cannot replace a
// frame set by hand before it is read.
QColor colourAt(QWidget &stack, const QPoint &at)
{
    return stack.grab().toImage().pixelColor(at);
}

} // namespace

class TestAnimatedStacks : public QObject
{
    Q_OBJECT

private slots:
    void slideEndsOnTarget();
    void callsDuringASlideAreIgnored();
    void invalidIndexIsIgnored();
    void startAndEndValues_data();
    void startAndEndValues();
    void framesMoveBothPages_data();
    void framesMoveBothPages();
    void deletedWhileSliding();

    void carouselWraps_data();
    void carouselWraps();
    void carouselOnePage();
    void carouselIgnoresSecondPress();
    void carouselFrames();
    void carouselWithoutPages();
};

void TestAnimatedStacks::slideEndsOnTarget()
{
    AnimationStackedWidget stack;
    addPages(stack, 3);
    stack.show();
    stack.setAnimation(stack.width(), 3);
    stack.animateTo(2);
    QVERIFY(stack.isAnimating());
    // The old page is hidden as soon as the slide starts, although the index names it until the
    // end.
    QVERIFY(stack.widget(0)->isHidden());
    QCOMPARE(stack.currentIndex(), 0);
    QTRY_COMPARE(stack.currentIndex(), 2);
    QVERIFY(!stack.isAnimating());
    QVERIFY(stack.widget(2)->isVisible());
    QCOMPARE(stack.widget(2)->geometry(), QRect(0, 0, 200, 100));

    stack.setAnimation(stack.width(), 2);
    stack.animateTo(0);
    QTRY_COMPARE(stack.currentIndex(), 0);
    QVERIFY(stack.widget(0)->isVisible());
}

void TestAnimatedStacks::callsDuringASlideAreIgnored()
{
    AnimationStackedWidget stack;
    addPages(stack, 3);
    stack.show();
    // Created after the pages are added, because adding the first page to an empty stack already
    // emits currentChanged.
    QSignalSpy changed(&stack, &QStackedWidget::currentChanged);
    stack.animateTo(1);
    stack.animateTo(2);
    stack.animateTo(0);
    QTRY_VERIFY(!stack.isAnimating());
    QCOMPARE(stack.currentIndex(), 1);
    QCOMPARE(changed.count(), 1);
}

void TestAnimatedStacks::invalidIndexIsIgnored()
{
    AnimationStackedWidget stack;
    addPages(stack, 2);
    // With two pages the valid indexes are 0 and 1. In the empty stack below, even 0 is out of
    // range.
    stack.animateTo(5);
    stack.animateTo(-1);
    QVERIFY(!stack.isAnimating());
    AnimationStackedWidget empty;
    empty.animateTo(0);
    QVERIFY(!empty.isAnimating());
}

void TestAnimatedStacks::startAndEndValues_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("0 up") << 0 << 100 << -100;
    QTest::newRow("1 down") << 1 << -100 << 100;
    QTest::newRow("2 from the left") << 2 << -100 << 100;
    QTest::newRow("3 from the right") << 3 << 100 << -100;
    // The values expected here are those of direction 2, which the test sets first.
    QTest::newRow("unknown keeps the last values") << 9 << -100 << 100;
}

// Distance 201: the integer half is 100.
void TestAnimatedStacks::startAndEndValues()
{
    QFETCH(int, direction);
    QFETCH(int, first);
    QFETCH(int, last);
    AnimationStackedWidget stack;
    // Gives the animation a known state, -100 to 100, before the row's direction is applied.
    // Without it the unknown direction would have no earlier values to keep.
    stack.setAnimation(201, 2);
    stack.setAnimation(201, direction);
    auto *animation = stack.findChild<QVariantAnimation *>();
    QVERIFY(animation);
    QCOMPARE(animation->startValue().toInt(), first);
    QCOMPARE(animation->endValue().toInt(), last);
    QCOMPARE(animation->duration(), 300);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::Linear);
}

void TestAnimatedStacks::framesMoveBothPages_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QPoint>("incomingEdge");
    // Each point lies just inside the edge where the new page enters. Subtracting it from (200,
    // 100) gives a point near the opposite edge, here (100, 2).
    QTest::newRow("0 up") << 0 << QPoint(100, 98);
    QTest::newRow("1 down") << 1 << QPoint(100, 1);
    QTest::newRow("2 from the left") << 2 << QPoint(1, 50);
    QTest::newRow("3 from the right") << 3 << QPoint(198, 50);
}

// At the first frame the old page fills the view; half way the new page
// shows on the side it comes from; at the last frame it fills the view.
void TestAnimatedStacks::framesMoveBothPages()
{
    QFETCH(int, direction);
    QFETCH(QPoint, incomingEdge);
    AnimationStackedWidget stack;
    addPages(stack, 2);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    const int distance = (direction < 2) ? stack.height() : stack.width();
    stack.setAnimation(distance, direction);
    stack.animateTo(1);
    // Has to match the start values that setAnimation computes: direction 3 with distance 200 runs
    // from 100 to -100, direction 1 with distance 100 from -50 to 50.
    const int start = (direction == 0 || direction == 3) ? distance / 2 : -distance / 2;

    // The slide is running, but no events are processed until the final QTRY_COMPARE, so these
    // direct calls alone decide which frame is drawn.
    stack.valueChanged(start);
    QCOMPARE(colourAt(stack, QPoint(100, 50)), QColor(Qt::red));
    QCOMPARE(colourAt(stack, incomingEdge), QColor(Qt::red));
    // For direction 3 this is 50 on the way from 100 to -100: the new page already covers x 198
    // while the old one still covers x 2.
    stack.valueChanged(start / 2);
    QCOMPARE(colourAt(stack, incomingEdge), QColor(Qt::green));
    QCOMPARE(colourAt(stack, QPoint(200, 100) - incomingEdge), QColor(Qt::red));
    stack.valueChanged(-start);
    QCOMPARE(colourAt(stack, QPoint(100, 50)), QColor(Qt::green));
    QCOMPARE(colourAt(stack, QPoint(200, 100) - incomingEdge), QColor(Qt::green));
    QTRY_COMPARE(stack.currentIndex(), 1);
}

void TestAnimatedStacks::deletedWhileSliding()
{
    // Both stacks live on the heap so that the test can choose when they die. There is nothing to
    // compare; the test passes by surviving the final wait.
    auto *stack = new AnimationStackedWidget;
    addPages(*stack, 2);
    stack->show();
    stack->animateTo(1);
    QTest::qWait(50);   // partway through the slide, wherever that is
    delete stack;
    auto *carousel = new TranslateStackedWidget;
    addPages(*carousel, 2);
    carousel->show();
    carousel->next();
    QTest::qWait(50);   // partway through the turn, wherever that is
    delete carousel;
    // Past the end of both animations: the one way to see that nothing of
    // them fires into the deleted stacks.
    QTest::qWait(400);
}

void TestAnimatedStacks::carouselWraps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("toNext");
    QTest::addColumn<int>("to");
    // With three pages, next() from 2 wraps to 0. forward() goes to the lower index, so from 0 it
    // wraps to 2 and from 2 it reaches 1.
    QTest::newRow("next from the last") << 2 << true << 0;
    QTest::newRow("next in the middle") << 1 << true << 2;
    QTest::newRow("forward from the first") << 0 << false << 2;
    QTest::newRow("forward in the middle") << 2 << false << 1;
}

void TestAnimatedStacks::carouselWraps()
{
    QFETCH(int, from);
    QFETCH(bool, toNext);
    QFETCH(int, to);
    TranslateStackedWidget stack;
    addPages(stack, 3);
    stack.setCurrentIndex(from);
    stack.show();
    QElapsedTimer clock;
    clock.start();
    toNext ? stack.next() : stack.forward();
    QVERIFY(stack.isAnimating());
    QVERIFY(stack.widget(from)->isHidden());
    QTRY_COMPARE(stack.currentIndex(), to);
    // Shows that the index changed only after a turn that took time, not by an immediate jump.
    QVERIFY(clock.elapsed() >= 150);
    QVERIFY(!stack.isAnimating());
    QVERIFY(stack.widget(to)->isVisible());
}

void TestAnimatedStacks::carouselOnePage()
{
    TranslateStackedWidget stack;
    addPages(stack, 1);
    stack.show();
    stack.next();
    QVERIFY(stack.isAnimating());
    // The single page wraps onto itself, so the index is 0 throughout and waiting for it would
    // succeed at once. The end of the turn is the thing to wait for; only then must the page be
    // visible again.
    QTRY_VERIFY(!stack.isAnimating());
    QCOMPARE(stack.currentIndex(), 0);
    QVERIFY(stack.widget(0)->isVisible());
}

void TestAnimatedStacks::carouselIgnoresSecondPress()
{
    TranslateStackedWidget stack;
    addPages(stack, 3);
    stack.show();
    QSignalSpy changed(&stack, &QStackedWidget::currentChanged);
    stack.next();
    stack.next();
    stack.forward();
    QTRY_VERIFY(!stack.isAnimating());
    QCOMPARE(stack.currentIndex(), 1);
    // The count is what proves the later calls were dropped: carrying out all three would go 0, 1,
    // 2, 1 and end on the same index.
    QCOMPARE(changed.count(), 1);
}

void TestAnimatedStacks::carouselFrames()
{
    TranslateStackedWidget stack;
    addPages(stack, 2);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    stack.next();
    // v = 150: the old page's right strip on the left, the new page from x 150.
    stack.valueChanged_slot(150);
    QCOMPARE(colourAt(stack, QPoint(10, 50)), QColor(Qt::red));
    QCOMPARE(colourAt(stack, QPoint(160, 50)), QColor(Qt::green));
    stack.valueChanged_slot(0);
    QCOMPARE(colourAt(stack, QPoint(10, 50)), QColor(Qt::green));
    QTRY_COMPARE(stack.currentIndex(), 1);

    // Page 1 is current now, so green is the old page and red the new one. Going this way, the new
    // page comes in on the left and the old one remains on the right.
    stack.forward();
    stack.valueChanged_slot(150);
    QCOMPARE(colourAt(stack, QPoint(10, 50)), QColor(Qt::red));
    QCOMPARE(colourAt(stack, QPoint(190, 50)), QColor(Qt::green));
    QTRY_COMPARE(stack.currentIndex(), 0);
}

void TestAnimatedStacks::carouselWithoutPages()
{
    TranslateStackedWidget stack;
    // Without pages there is no index to wrap to, so neither call may start a turn.
    stack.next();
    stack.forward();
    QVERIFY(!stack.isAnimating());
}

QTEST_MAIN(TestAnimatedStacks)
#include "tst_animatedstacks.moc"
