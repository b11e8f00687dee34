/*
 * Checks drag scrolling in MyScrollArea by sending it hand-built mouse events and reading back the
 * scroll bars, the cursor and the events that reached the content. An Area shows a 200 by 200
 * scroll area over a 1000 by 1000 content; each test builds a fresh one and calls ready() first,
 * which puts both bars at 400. Positions are screen coordinates, and a drag to the right or down
 * lowers the scroll value.
 */
#include "widgets/controls/MyScrollArea.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest>

namespace {

// Content that counts the mouse events reaching it.
class Content : public QWidget
{
public:
    int moves = 0;
    int releases = 0;

protected:
    // The base handler is not called, so the event stays accepted and Qt does not hand it on to
    // the parent widgets.
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};

struct Area
{
    Area()
    {
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // setWidget() takes ownership, so nothing here deletes the content and the pointer stays
        // good as long as the area lives.
        content = new Content;
        content->setFixedSize(1000, 1000);
        area.setWidget(content);
        area.resize(200, 200);
        area.show();
    }
    // setValue() clamps to the bar's range, so reading 400 back proves there is room to scroll;
    // with a shorter range this returns false and the caller's QVERIFY ends the test.
    bool ready()
    {
        if (!QTest::qWaitForWindowExposed(&area))
            return false;
        h()->setValue(400);
        v()->setValue(400);
        return h()->value() == 400 && v()->value() == 400;
    }
    QScrollBar *h() { return area.horizontalScrollBar(); }
    QScrollBar *v() { return area.verticalScrollBar(); }

    // A move to a screen position; true when the content never saw it.
    bool move(const QPointF &screen, Qt::MouseButtons buttons = Qt::LeftButton, QWidget *target = nullptr)
    {
        target = target ? target : content;
        const int before = content->moves;
        // The local position comes from the rounded screen point, while the event still carries
        // the fractional one that the sub-pixel row needs.
        const QPointF local = target->mapFromGlobal(screen.toPoint());
        QMouseEvent event(QEvent::MouseMove, local, local, screen, Qt::NoButton, buttons, Qt::NoModifier);
        // Delivery is direct and synchronous: the real pointer plays no part, and the counter can
        // be compared straight away.
        QApplication::sendEvent(target, &event);
        return content->moves == before;
    }
    void press(const QPoint &screen)
    {
        const QPointF local = content->mapFromGlobal(screen);
        QMouseEvent event(QEvent::MouseButtonPress, local, local, screen, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(content, &event);
    }
    void release(const QPoint &screen, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF local = content->mapFromGlobal(screen);
        // The buttons argument is the state after the release, hence NoButton.
        QMouseEvent event(QEvent::MouseButtonRelease, local, local, screen, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(content, &event);
    }
    Qt::CursorShape cursor() const { return area.cursor().shape(); }

    MyScrollArea area;
    Content *content = nullptr;
};

} // namespace

class TestMyScrollArea : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
    void clickWithoutMoving_data();
    void clickWithoutMoving();
    void nextDragStartsAgain();
    void moveWithoutButtonPasses();
    void areaItselfIsWatched();
    void contentResizeStillTracked();
};

void TestMyScrollArea::drag_data()
{
    // Screen positions of the moves with the left button held, the first one
    // starting the drag; whether each is consumed; the scroll values after
    // (both start at 400; -1 stands for the bar's maximum).
    QTest::addColumn<QList<QPointF>>("moves");
    QTest::addColumn<QList<bool>>("consumed");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");

    const QPointF start(500, 500);
    QTest::newRow("first step only") << QList<QPointF>{start} << QList<bool>{true} << 400 << 400;
    // Nine pixels on both axes is still too little: the move goes through to the content and
    // nothing scrolls.
    QTest::newRow("9 right, 9 up") << QList<QPointF>{start, {509, 491}} << QList<bool>{true, false} << 400 << 400;
    QTest::newRow("9 left, 9 down") << QList<QPointF>{start, {491, 509}} << QList<bool>{true, false} << 400 << 400;
    QTest::newRow("10 right") << QList<QPointF>{start, {510, 500}} << QList<bool>{true, true} << 390 << 400;
    QTest::newRow("10 up") << QList<QPointF>{start, {500, 490}} << QList<bool>{true, true} << 400 << 410;
    // Ten pixels on one axis are enough to scroll both, so the 4 down count too: 400 + 10 and 400
    // - 4.
    QTest::newRow("10 left, 4 down") << QList<QPointF>{start, {490, 504}} << QList<bool>{true, true} << 410 << 396;
    QTest::newRow("small steps once moved")
        << QList<QPointF>{start, {510, 500}, {511, 501}, {511, 499}} << QList<bool>{true, true, true, true} << 389
        << 401;
    // The passed move to 505 does not become the new reference: 515 is measured from 500, giving
    // 400 - 15 and 400 - 5.
    QTest::newRow("a step within the square keeps the anchor")
        << QList<QPointF>{start, {505, 505}, {515, 505}} << QList<bool>{true, false, true} << 385 << 395;
    QTest::newRow("30 right, 20 down at once") << QList<QPointF>{start, {530, 520}} << QList<bool>{true, true} << 370
                                               << 380;
    QTest::newRow("30 right, 20 down in three")
        << QList<QPointF>{start, {510, 505}, {520, 510}, {530, 520}} << QList<bool>{true, true, true, true} << 370
        << 380;
    // Each position is rounded before subtracting: 531 - 500 = 31 and 520 - 501 = 19, so 369 and
    // 381. Rounding the differences instead would give 370 and 380.
    QTest::newRow("sub-pixel positions round")
        << QList<QPointF>{{500.4, 500.6}, {530.6, 520.4}} << QList<bool>{true, true} << 369 << 381;
    QTest::newRow("held at the ends") << QList<QPointF>{start, {2000, -1000}} << QList<bool>{true, true} << 0 << -1;
}

void TestMyScrollArea::drag()
{
    QFETCH(QList<QPointF>, moves);
    QFETCH(QList<bool>, consumed);
    QFETCH(int, h);
    QFETCH(int, v);

    Area area;
    QVERIFY(area.ready());
    for (int i = 0; i < moves.size(); ++i) {
        QCOMPARE(area.move(moves.at(i)), consumed.at(i));
        // The drag cursor is expected even after moves that were passed on to the content.
        QCOMPARE(area.cursor(), Qt::SizeAllCursor);
    }
    QCOMPARE(area.h()->value(), h < 0 ? area.h()->maximum() : h);
    QCOMPARE(area.v()->value(), v < 0 ? area.v()->maximum() : v);

    area.release(moves.last().toPoint());
    QCOMPARE(area.cursor(), Qt::ArrowCursor);
    QCOMPARE(area.content->releases, 1);
}

void TestMyScrollArea::clickWithoutMoving_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
}

void TestMyScrollArea::clickWithoutMoving()
{
    QFETCH(int, button);
    Area area;
    QVERIFY(area.ready());
    area.move({500, 500});
    QCOMPARE(area.cursor(), Qt::SizeAllCursor);
    area.press({500, 500});
    // The release of either button has to end the drag and still reach the content.
    area.release({500, 500}, Qt::MouseButton(button));
    QCOMPARE(area.cursor(), Qt::ArrowCursor);
    QCOMPARE(area.h()->value(), 400);
    QCOMPARE(area.v()->value(), 400);
    QCOMPARE(area.content->releases, 1);
}

void TestMyScrollArea::nextDragStartsAgain()
{
    Area area;
    QVERIFY(area.ready());
    area.move({500, 500});
    area.move({520, 500});
    QCOMPARE(area.h()->value(), 380);
    area.release({520, 500});

    // A new drag: its first step only records, small moves pass again.
    QVERIFY(area.move({100, 100}));
    QVERIFY(!area.move({105, 100}));
    QCOMPARE(area.h()->value(), 380);
    QVERIFY(area.move({90, 100}));
    QCOMPARE(area.h()->value(), 390);
}

void TestMyScrollArea::moveWithoutButtonPasses()
{
    Area area;
    QVERIFY(area.ready());
    // Without tracking Qt would not deliver button-less moves at all.
    area.content->setMouseTracking(true);
    QVERIFY(!area.move({500, 500}, Qt::NoButton));
    // The second position is 100 pixels from the first, so the bar would leave 400 if either move
    // had begun a drag.
    QVERIFY(!area.move({600, 600}, Qt::RightButton));
    QCOMPARE(area.cursor(), Qt::ArrowCursor);
    QCOMPARE(area.h()->value(), 400);
    QCOMPARE(area.content->moves, 2);
}

void TestMyScrollArea::areaItselfIsWatched()
{
    Area area;
    QVERIFY(area.ready());
    QVERIFY(area.move({500, 500}, Qt::LeftButton, &area.area));
    QVERIFY(area.move({520, 530}, Qt::LeftButton, &area.area));
    // These moves go to the area and not to the content, so the scroll values are what show the
    // drag working: 400 - 20 and 400 - 30.
    QCOMPARE(area.h()->value(), 380);
    QCOMPARE(area.v()->value(), 370);
}

void TestMyScrollArea::contentResizeStillTracked()
{
    Area area;
    QVERIFY(area.ready());
    const int before = area.h()->maximum();
    area.content->setFixedSize(2000, 1000);
    // The viewport keeps its size, so the maximum grows by exactly the added width. QTRY_COMPARE
    // keeps the event loop running until the range has caught up.
    QTRY_COMPARE(area.h()->maximum(), before + 1000);
}

QTEST_MAIN(TestMyScrollArea)
#include "tst_myscrollarea.moc"
