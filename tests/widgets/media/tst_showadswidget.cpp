/*
 * Tests the picture carousel through its scroll position, page layouts, dots, counter and signals,
 * and beside it a small notice page and a popup menu. A carousel test mostly shows the widget at a
 * known width, hands it items with setAds(items, items per page, indicator mode), lets the layout
 * settle and then turns pages by arrow, key, dot, timer or call. The width comes first because
 * pages take the carousel's width: at 300 with one item a page, a turn shows as a scroll of 300.
 * Items go over to the carousel, which deletes those that a later setAds no longer names.
 */
#include "widgets/controls/CustomMenuView.h"
#include "widgets/media/ShowAdsWidget.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QKeyEvent>
#include <QtTest>

namespace {

// Makes labels without a parent, for setAds to take over. The number, from 0, is in the object
// name as well, so a signal that carries a widget can be checked against one that carries an
// index.
QList<QWidget *> makeItems(int count)
{
    QList<QWidget *> items;
    for (int i = 0; i < count; ++i) {
        auto *label = new QLabel(QStringLiteral("图%1").arg(i));
        label->setObjectName(QStringLiteral("item%1").arg(i));
        items << label;
    }
    return items;
}

// The bar is never drawn, since its policy is always off, but its value still holds the position
// of the strip and so tells which page is in view.
QScrollBar *bar(ShowAdsWidget &carousel)
{
    return carousel.findChild<QScrollArea *>("scrollArea")->horizontalScrollBar();
}

// Reads the pages in the order of the strip's layout. A layout item that is no widget, such as a
// spacer, would come out as a null entry and so be counted.
QList<QWidget *> pagesOf(ShowAdsWidget &carousel)
{
    auto *layout = carousel.findChild<QHBoxLayout *>("horizontalLayout_scroll");
    QList<QWidget *> pages;
    for (int i = 0; i < layout->count(); ++i)
        pages << layout->itemAt(i)->widget();
    return pages;
}

// Entry i is the dot of page i. Anything in the layout that is not a button would give a null
// entry.
QList<QPushButton *> dotsOf(ShowAdsWidget &carousel)
{
    auto *layout = carousel.findChild<QHBoxLayout *>("horizontalLayout_point");
    QList<QPushButton *> dots;
    for (int i = 0; i < layout->count(); ++i)
        dots << qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
    return dots;
}

// Compares the whole style text, so a changed space or colour in the widget makes every dot count
// as not current. The text here must then be changed with it.
bool isBlue(QPushButton *dot)
{
    return dot->styleSheet() == QLatin1String("background-color:rgb(12, 145, 235);border-radius:4px;");
}

// A carousel of the given width, shown and laid out.
void prepare(ShowAdsWidget &carousel, int width)
{
    carousel.resize(width, 200);
    carousel.show();
    // A failed QVERIFY in a helper marks the test as failed but returns only from the helper; the
    // calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(&carousel));
}

// Brings the carousel to rest after setAds. Deferred deletions run first, so dropped items no
// longer take part in the layout; then the strip's layout is forced, and the last round of events
// delivers what that set off. Until then the scroll range can be too short, and a turn would be
// cut off at its end.
void settle(ShowAdsWidget &carousel)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    carousel.findChild<QWidget *>("scrollAreaWidgetContents")->layout()->activate();
    QCoreApplication::processEvents();
}

} // namespace

class TestShowAdsWidget : public QObject
{
    Q_OBJECT

private slots:
    void formAtConstruction();
    void pagesAndPlaceholders_data();
    void pagesAndPlaceholders();
    void indicatorModes_data();
    void indicatorModes();
    void arrowsWrapAndClamp();
    void keysTurnAndPress();
    void stripMeasures();
    void pressReportsItem_data();
    void pressReportsItem();
    void dotsFollowAndLead();
    void timerNeedsTwoPages();
    void refillDeletesDroppedItems();
    void emptyList();
    void stayTuned();
    void emptySlotsShowThePage();
    void menuLooks_data();
    void menuLooks();
};

// The carousel is a stop of the Tab chain: Right and Left turn its pages,
// Space presses the picture shown (once a press), as the mouse does.
void TestShowAdsWidget::keysTurnAndPress()
{
    ShowAdsWidget carousel;
    prepare(carousel, 600);
    carousel.setAds(makeItems(3), 1, 1);
    QVERIFY(carousel.focusPolicy() & Qt::TabFocus);
    // click comes in two forms, one with the index and one with the widget, so the overload must
    // be named.
    QSignalSpy pressed(&carousel, qOverload<int>(&ShowAdsWidget::click));
    QScrollBar *scroll = bar(carousel);
    QTest::keyClick(&carousel, Qt::Key_Right);
    // Polled, so the turn may take its time; 600 is the second page at this width.
    QTRY_COMPARE(scroll->value(), 600);
    QTest::keyClick(&carousel, Qt::Key_Space);
    QCOMPARE(pressed.size(), 1);
    // With one item a page, the picture in view on the second page is item 1.
    QCOMPARE(pressed.first().first().toInt(), 1);
    // The last argument marks the press as an auto-repeat. It is built by hand because keyClick
    // sends only fresh presses.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&carousel, &repeat);
    QCOMPARE(pressed.size(), 1);   // a held key's repeat presses nothing
    QTest::keyClick(&carousel, Qt::Key_Left);
    QTRY_COMPARE(scroll->value(), 0);
}

void TestShowAdsWidget::formAtConstruction()
{
    ShowAdsWidget carousel;
    QCOMPARE(carousel.size(), QSize(760, 257));
    // isHidden() and not isVisible(), as nothing is visible before the carousel itself is shown.
    QVERIFY(carousel.findChild<QPushButton *>("leftButton")->isHidden());
    QVERIFY(carousel.findChild<QPushButton *>("rightButton")->isHidden());
    QVERIFY(carousel.findChild<QLabel *>("pageLabel")->isHidden());
    QVERIFY(carousel.findChild<QWidget *>("widget_point")->isHidden());
    auto *area = carousel.findChild<QScrollArea *>("scrollArea");
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    carousel.show();
    // Resized while visible, so the resize event comes at once and the inner widgets are already
    // in place for the checks below.
    carousel.resize(400, 300);
    QCOMPARE(area->geometry(), QRect(0, 0, 400, 300));
    // The arrows are centred in height, (300 - 80) / 2 = 110, and the right one starts at 400 - 35
    // = 365. The indicator strip lies along the foot, from 300 - 20 = 280.
    QCOMPARE(carousel.findChild<QPushButton *>("leftButton")->geometry(), QRect(0, 110, 35, 80));
    QCOMPARE(carousel.findChild<QPushButton *>("rightButton")->geometry(), QRect(365, 110, 35, 80));
    QCOMPARE(carousel.findChild<QWidget *>("widget_page")->geometry(), QRect(0, 280, 400, 20));
}

// The number of pages is items divided by places, rounded up: 7 at 3 a page makes pages of 3, 3
// and 1. Six fill two pages exactly and must not add an empty third.
void TestShowAdsWidget::pagesAndPlaceholders_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastPageItems");
    QTest::newRow("7 at 3 a page") << 7 << 3 << 3 << 1;
    QTest::newRow("6 at 3 a page") << 6 << 3 << 2 << 3;
    QTest::newRow("one per page") << 4 << 1 << 4 << 1;
    QTest::newRow("fewer than a page") << 2 << 5 << 1 << 2;
}

void TestShowAdsWidget::pagesAndPlaceholders()
{
    QFETCH(int, items);
    QFETCH(int, perPage);
    QFETCH(int, pages);
    QFETCH(int, lastPageItems);
    ShowAdsWidget carousel;
    prepare(carousel, 600);
    const QList<QWidget *> ads = makeItems(items);
    carousel.setAds(ads, perPage, 2);
    const QList<QWidget *> built = pagesOf(carousel);
    QCOMPARE(built.size(), pages);
    // The strip is as wide as all its pages together, 1800 for three; this is the room the scroll
    // bar moves in.
    QCOMPARE(carousel.findChild<QWidget *>("scrollAreaWidgetContents")->minimumWidth(), 600 * pages);
    for (int p = 0; p < pages; ++p) {
        QLayout *layout = built.at(p)->layout();
        // The last page has as many places as the others. The spare ones are filled with
        // placeholders, so its items don't spread out over the page.
        QCOMPARE(layout->count(), perPage);
        const int real = p == pages - 1 ? lastPageItems : perPage;
        for (int slot = 0; slot < perPage; ++slot) {
            QWidget *widget = layout->itemAt(slot)->widget();
            if (slot < real) {
                // The order runs on from page to page: at 3 a page, page 2 begins with item 2 x 3
                // + 0 = 6.
                QCOMPARE(widget, ads.at(p * perPage + slot));
                QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
            } else {
                QVERIFY(!ads.contains(widget));
            }
        }
    }
    // With a single page there is nowhere to turn to, so both arrows stay hidden.
    QCOMPARE(carousel.findChild<QPushButton *>("leftButton")->isHidden(), pages < 2);
    QCOMPARE(carousel.findChild<QPushButton *>("rightButton")->isHidden(), pages < 2);
}

void TestShowAdsWidget::indicatorModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("counter");
    QTest::addColumn<bool>("dots");
    QTest::newRow("0 counter") << 0 << true << false;
    QTest::newRow("1 dots") << 1 << false << true;
    QTest::newRow("2 neither") << 2 << false << false;
}

void TestShowAdsWidget::indicatorModes()
{
    QFETCH(int, mode);
    QFETCH(bool, counter);
    QFETCH(bool, dots);
    ShowAdsWidget carousel;
    prepare(carousel, 300);
    carousel.setAds(makeItems(3), 1, mode);
    auto *label = carousel.findChild<QLabel *>("pageLabel");
    QCOMPARE(!label->isHidden(), counter);
    // In modes 1 and 2 setAds leaves the hidden label at 1/1. A later turn can still write it, as
    // dotsFollowAndLead finds 2/3 there in mode 1.
    QCOMPARE(label->text(), counter ? QStringLiteral("1/3") : QStringLiteral("1/1"));
    QCOMPARE(!carousel.findChild<QWidget *>("widget_point")->isHidden(), dots);
    // Outside mode 1 the dots are not merely hidden, none are made.
    QCOMPARE(dotsOf(carousel).size(), dots ? 3 : 0);
}

void TestShowAdsWidget::arrowsWrapAndClamp()
{
    ShowAdsWidget carousel;
    prepare(carousel, 300);
    carousel.setAds(makeItems(3), 1, 0);
    // The arrows are read by exact scroll values, which needs the full range of 0 to 600 laid out
    // first.
    settle(carousel);
    auto *label = carousel.findChild<QLabel *>("pageLabel");
    auto *right = carousel.findChild<QPushButton *>("rightButton");
    auto *left = carousel.findChild<QPushButton *>("leftButton");

    // Left stops at the first page and does not go round to the last.
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(bar(carousel)->value(), 0);
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(bar(carousel)->value(), 300);
    QCOMPARE(label->text(), QStringLiteral("2/3"));
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(bar(carousel)->value(), 600);
    QCOMPARE(label->text(), QStringLiteral("3/3"));
    // Right, unlike left, goes round: from 3/3 it comes back to 1/3.
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(bar(carousel)->value(), 0);
    QCOMPARE(label->text(), QStringLiteral("1/3"));
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(bar(carousel)->value(), 0);
}

void TestShowAdsWidget::stripMeasures()
{
    ShowAdsWidget carousel;
    prepare(carousel, 600);
    // Set before setAds, so that the pages are built with the gap already known.
    carousel.setItemSpacing(10);
    carousel.setAds(makeItems(12), 5, 2);
    settle(carousel);
    // (600 - 4 x 10) / 5; the gaps between pages take a pixel or two off.
    QWidget *first = pagesOf(carousel).first()->layout()->itemAt(0)->widget();
    QVERIFY2(qAbs(first->width() - 112) <= 2, qPrintable(QString::number(first->width())));
    carousel.next();
    // With several items a page, a turn moves by one item and its gap, 112 + 10 = 122, not by the
    // whole page of 600. With one item a page the same call moves a full page.
    QCOMPARE(bar(carousel)->value(), 122);
    carousel.next();
    QCOMPARE(bar(carousel)->value(), 244);
    carousel.last();
    QCOMPARE(bar(carousel)->value(), 122);
}

// Items stand 122 apart at this width, so x = 500 falls in item 4, which starts at 488, and x =
// 130 in item 1, which starts at 122. A value of -1 means that no signal of that kind may come.
// With only 4 items, 500 hits the placeholder in the fifth place.
void TestShowAdsWidget::pressReportsItem_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("rightClicked");
    QTest::newRow("left at 500") << 6 << 500 << int(Qt::LeftButton) << 4 << -1;
    QTest::newRow("left at 0") << 6 << 0 << int(Qt::LeftButton) << 0 << -1;
    QTest::newRow("right at 130") << 6 << 130 << int(Qt::RightButton) << -1 << 1;
    QTest::newRow("past the last item") << 4 << 500 << int(Qt::LeftButton) << -1 << -1;
}

void TestShowAdsWidget::pressReportsItem()
{
    QFETCH(int, count);
    QFETCH(int, x);
    QFETCH(int, button);
    QFETCH(int, clicked);
    QFETCH(int, rightClicked);
    ShowAdsWidget carousel;
    prepare(carousel, 600);
    carousel.setItemSpacing(10);
    carousel.setAds(makeItems(count), 5, 2);
    // The items must have their final places before childAt() is asked what lies under the point.
    settle(carousel);

    QStringList log;
    // All four signals write into one log, so their order is checked as well as their number: the
    // widget form comes before the index form.
    connect(&carousel, QOverload<QWidget *>::of(&ShowAdsWidget::click), this,
            [&log](QWidget *item) { log << "click " + item->objectName(); });
    connect(&carousel, QOverload<int>::of(&ShowAdsWidget::click), this,
            [&log](int index) { log << QStringLiteral("click %1").arg(index); });
    connect(&carousel, QOverload<QWidget *>::of(&ShowAdsWidget::rightClick), this,
            [&log](QWidget *item) { log << "right " + item->objectName(); });
    connect(&carousel, QOverload<int>::of(&ShowAdsWidget::rightClick), this,
            [&log](int index) { log << QStringLiteral("right %1").arg(index); });

    // Pressed on the item itself: the press reaches the carousel.
    const QPoint at(x, 50);
    QWidget *target = carousel.childAt(at);
    QVERIFY(target);
    // The press is sent to the innermost widget under the point, so the position is turned into
    // that widget's coordinates.
    QTest::mousePress(target, Qt::MouseButton(button), Qt::NoModifier, target->mapFrom(&carousel, at));
    QStringList expected;
    if (clicked >= 0)
        expected << QStringLiteral("click item%1").arg(clicked) << QStringLiteral("click %1").arg(clicked);
    if (rightClicked >= 0)
        expected << QStringLiteral("right item%1").arg(rightClicked) << QStringLiteral("right %1").arg(rightClicked);
    // Comparing the whole log also catches a signal too many, such as a click beside a right
    // click. For the press past the last item it must be empty.
    QCOMPARE(log, expected);
}

void TestShowAdsWidget::dotsFollowAndLead()
{
    ShowAdsWidget carousel;
    prepare(carousel, 300);
    carousel.setAds(makeItems(3), 1, 1);
    settle(carousel);
    // Taken once and used through all the turns below, so turning a page recolours these buttons
    // and doesn't replace them.
    QList<QPushButton *> dots = dotsOf(carousel);
    QCOMPARE(carousel.findChild<QWidget *>("widget_point")->maximumWidth(), 36);
    QCOMPARE(dots.first()->size(), QSize(8, 8));
    QVERIFY(isBlue(dots.at(0)) && !isBlue(dots.at(1)) && !isBlue(dots.at(2)));

    // Dot 2 leads straight to 2 x 300 = 600, skipping the page between.
    QTest::mouseClick(dots.at(2), Qt::LeftButton);
    QCOMPARE(bar(carousel)->value(), 600);
    QVERIFY(!isBlue(dots.at(0)) && !isBlue(dots.at(1)) && isBlue(dots.at(2)));
    // From the last page next() goes round to the first, and the blue dot must go with it.
    carousel.next();
    QVERIFY(isBlue(dots.at(0)) && !isBlue(dots.at(2)));
    // A turn made by code moves the dot and the counter text just as one by the user does.
    carousel.scrollToPage(1);
    QVERIFY(isBlue(dots.at(1)));
    QCOMPARE(carousel.findChild<QLabel *>("pageLabel")->text(), QStringLiteral("2/3"));
}

void TestShowAdsWidget::timerNeedsTwoPages()
{
    ShowAdsWidget carousel;
    prepare(carousel, 300);
    carousel.setAds(makeItems(1), 1, 1);
    carousel.startTimer();
    // With one page no timer is even created, so there is none to find.
    QVERIFY(!carousel.findChild<QTimer *>());

    carousel.setAds(makeItems(2), 1, 1);
    settle(carousel);
    carousel.startTimer();
    auto *timer = carousel.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 3500);
    // Shortened from 3.5 seconds so the test needn't wait. With two pages the ticks take the bar
    // to 300 and back, and it is enough to see 300 once.
    timer->start(10);
    QTRY_COMPARE(bar(carousel)->value(), 300);
    // Stopped, so that no tick turns a page during the checks that follow.
    timer->stop();
    carousel.hideTurnButtons();
    QVERIFY(carousel.findChild<QPushButton *>("rightButton")->isHidden());

    carousel.setAds(makeItems(3), 1, 1);
    // A refill doesn't set the timer going; after setAds it takes another startTimer().
    QVERIFY(!timer->isActive());

    // On the heap, so the test can choose the moment it goes: while its timer is running.
    auto *running = new ShowAdsWidget;
    running->resize(300, 200);
    running->setAds(makeItems(2), 1, 1);
    running->startTimer();
    running->findChild<QTimer *>()->start(5);
    QTest::qWait(20);   // a few turns, wherever the carousel is when it goes
    delete running;
    // Past several ticks of its 5 ms timer: the one way to see that the
    // timer went with the carousel and nothing fires into it.
    QTest::qWait(20);
}

void TestShowAdsWidget::refillDeletesDroppedItems()
{
    ShowAdsWidget carousel;
    prepare(carousel, 300);
    const QList<QWidget *> first = makeItems(3);
    // Both pointers turn null if the carousel deletes their item. The list of plain pointers can't
    // tell this and must not be used for the dropped ones after the refill.
    QPointer<QWidget> kept = first.at(0);
    QPointer<QWidget> dropped = first.at(1);
    carousel.setAds(first, 1, 1);
    carousel.setAds({kept.data()}, 1, 1);
    // The same item is handed over twice more. It must be taken out of its old page before that
    // page is deleted, or it would go with it.
    carousel.setAds({kept.data()}, 1, 1);
    // The dropped items may be waiting for deferred deletion, which settle() carries out before
    // the pointers are read.
    settle(carousel);
    QVERIFY(kept);
    QVERIFY(!dropped);
    QCOMPARE(pagesOf(carousel).size(), 1);
    QCOMPARE(dotsOf(carousel).size(), 1);
    // Qt hides a widget when it gets a new parent, so the kept item has to be shown again on its
    // new page.
    QVERIFY(kept->isVisible());
}

void TestShowAdsWidget::emptyList()
{
    ShowAdsWidget carousel;
    prepare(carousel, 300);
    // A strip without a picture (an entrust's photos not yet chosen) was a
    // stop of Tab framing nothing.
    QVERIFY(!(carousel.focusPolicy() & Qt::TabFocus));
    carousel.setAds(makeItems(1), 1, 0);
    QVERIFY(carousel.focusPolicy() & Qt::TabFocus);
    carousel.setAds({}, 1, 0);
    QVERIFY(!(carousel.focusPolicy() & Qt::TabFocus));
    // The counter keeps its first number at 1 even with no page, so an empty list reads 1/0.
    QCOMPARE(carousel.findChild<QLabel *>("pageLabel")->text(), QStringLiteral("1/0"));
    QVERIFY(pagesOf(carousel).isEmpty());
    QVERIFY(carousel.findChild<QPushButton *>("leftButton")->isHidden());
    carousel.startTimer();
    QVERIFY(!carousel.findChild<QTimer *>());
    QSignalSpy clicks(&carousel, QOverload<int>::of(&ShowAdsWidget::click));
    QTest::mousePress(&carousel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicks.count(), 0);
    // Turning with no pages has nothing to land on. Nothing is compared here; the calls only have
    // to come back.
    carousel.next();
    carousel.last();
    carousel.setAds(makeItems(2), 0, 0);   // fewer than 1 a page counts as 1
    QCOMPARE(pagesOf(carousel).size(), 2);
}

void TestShowAdsWidget::stayTuned()
{
    StayTunedWidget page;
    QCOMPARE(page.objectName(), QStringLiteral("StayTunedWidget"));
    QCOMPARE(page.size(), QSize(766, 568));
    auto *picture = page.findChild<QWidget *>("widget_content");
    QCOMPARE(picture->minimumSize(), QSize(145, 180));
    QCOMPARE(picture->maximumSize(), QSize(145, 180));
    QCOMPARE(picture->styleSheet(), QStringLiteral("border-image: url(:/res/jqqd.png);"));
    // Only the picture is swapped; the page keeps its fixed 145 x 180 place for it.
    page.setClosedStyle();
    QCOMPARE(picture->styleSheet(), QStringLiteral("border-image: url(:/res/ktt.png);"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Read after showing, when the layout has put the picture in its place.
    QCOMPARE(picture->geometry().center().x(), page.width() / 2);
}

void TestShowAdsWidget::menuLooks_data()
{
    QTest::addColumn<bool>("translucent");
    QTest::newRow("translucent") << true;
    QTest::newRow("plain") << false;
}

void TestShowAdsWidget::menuLooks()
{
    QFETCH(bool, translucent);
    QWidget owner;
    // Given to owner as its parent, which deletes it at the end of the test.
    auto *menu = new CustomMenuView(&owner, translucent);
    // The & gives a flags value, and QCOMPARE needs the same type on both sides, hence the bool().
    QCOMPARE(bool(menu->windowFlags() & Qt::FramelessWindowHint), translucent);
    QCOMPARE(menu->testAttribute(Qt::WA_TranslucentBackground), translucent);
    // The class must carry Q_OBJECT for this to hold; otherwise the name would be that of its
    // base, and a style sheet rule for CustomMenuView would not match.
    QCOMPARE(menu->metaObject()->className(), "CustomMenuView");
    QAction *remove = menu->addAction(QStringLiteral("删除"));
    QSignalSpy triggered(remove, &QAction::triggered);
    // popup() returns at once, where exec() would wait for the menu to close and the keys below
    // could not be sent.
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Down marks the only entry, and Return then sets it off and closes the menu.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!menu->isVisible());
}

// A strip of five with one picture on a white page (the listing description's
// photos): the four empty places are the page's white, not window grey.
void TestShowAdsWidget::emptySlotsShowThePage()
{
    QWidget page;
    page.setObjectName(QStringLiteral("page"));
    // Bound to the page by its name. A rule without a selector would pass to the children too, and
    // the empty places would be white whatever the carousel did.
    page.setStyleSheet(QStringLiteral("#page{background:white;}"));
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *carousel = new ShowAdsWidget(&page);
    layout->addWidget(carousel);
    page.resize(620, 120);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    carousel->setItemSpacing(10);
    carousel->setAds(makeItems(1), 5, 2);
    settle(*carousel);
    // The whole page is grabbed, not the carousel alone, so what shows through the empty places is
    // in the picture.
    const QImage shot = page.grab().toImage();
    // Margins of 10 leave the carousel 600 of the 620. A point 20 from its right edge is at 580,
    // inside the fifth place, which starts at about 488.
    const QPoint lastPlace = carousel->mapTo(&page, QPoint(carousel->width() - 20, carousel->height() / 2));
    QCOMPARE(shot.pixelColor(lastPlace), QColor(Qt::white));
}

QTEST_MAIN(TestShowAdsWidget)
#include "tst_showadswidget.moc"
