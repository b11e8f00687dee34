#include "widgets/lists/ScrollListWidget.h"
#include "core/RequestTrail.h"
#include "widgets/lists/RowPressHold.h"
#include "WindowClicks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

QWidget *row(const QString &name, int height = 40)
{
    auto *widget = new QLabel(name);
    widget->setObjectName(name);
    widget->setFixedHeight(height);
    return widget;
}

int page(ScrollListWidget &list)
{
    return list.findChild<QStackedWidget *>("stackedWidget")->currentIndex();
}

bool emptyPictureShown(ScrollListWidget &list)
{
    return !list.findChild<QWidget *>("widget_nodata")->isHidden();
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList result;
    for (QWidget *widget : widgets)
        result << widget->objectName();
    return result;
}

// Rows in the order they stand on screen.
QStringList screenOrder(ScrollListWidget &list)
{
    auto *layout = list.findChild<QVBoxLayout *>("scroll_verticalLayout");
    QStringList result;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        if (widget && list.items().contains(widget))
            result << widget->objectName();
    }
    return result;
}

} // namespace

class TestScrollListWidget : public QObject
{
    Q_OBJECT

private slots:
    void formAtConstruction();
    void pageFollowsTheRows();
    void refillAndAppendAPage();
    void indexOutOfRangeGoesAfterTheLastRow_data();
    void indexOutOfRangeGoesAfterTheLastRow();
    void removedRowGoesLater();
    void removingAStrangerDeletesItOnly();
    void rowsDieWithTheList();
    void rowDeletedElsewhereLeavesNoDanglingEntry();
    void scrollToWidget();
    void doubleClickActsOnlyOnTheRowClicked();
    void doubleClickThroughTheWindowActsOnce();
    void doubleClickOnAMenuItemOpensNoCardBelow();
    void pressBesideTheRowsIsNoneOfTheirs_data();
    void pressBesideTheRowsIsNoneOfTheirs();
    void loadMoreButton();
    void marginsAndWidth();
    void emptyAreaTakesThePagesColour_data();
    void emptyAreaTakesThePagesColour();
};

void TestScrollListWidget::formAtConstruction()
{
    ScrollListWidget list;
    QCOMPARE(list.size(), QSize(237, 292));
    QCOMPARE(page(list), 0);
    QVERIFY(list.items().isEmpty());
    auto *more = list.findChild<QPushButton *>("pushButton_addMore");
    QVERIFY(more->isHidden());
    QCOMPARE(more->text(), QStringLiteral("加载更多"));
    QVERIFY(list.findChild<QScrollArea *>("scrollArea")->widgetResizable());
    auto *layout = list.findChild<QVBoxLayout *>("scroll_verticalLayout");
    QCOMPARE(layout->count(), 10);
    QCOMPARE(layout->itemAt(0)->widget(), more);
    QCOMPARE(list.findChild<QWidget *>("label_nodata")->size(), QSize(112, 140));
}

void TestScrollListWidget::pageFollowsTheRows()
{
    ScrollListWidget list;
    list.clearItems();
    QCOMPARE(page(list), 1);
    QVERIFY(emptyPictureShown(list));
    // The empty page carries a picture and no text.
    QVERIFY(list.findChild<QStackedWidget *>("stackedWidget")->widget(1)->findChildren<QLabel *>().size() == 1);
    QVERIFY(list.findChild<QLabel *>("label_nodata")->text().isEmpty());

    QWidget *first = row("a");
    list.addItem(0, first);
    QCOMPARE(page(list), 0);
    QVERIFY(!emptyPictureShown(list));
    list.removeItem(first);
    QCOMPARE(page(list), 1);
    QVERIFY(emptyPictureShown(list));
}

void TestScrollListWidget::refillAndAppendAPage()
{
    ScrollListWidget list;
    for (int i = 0; i < 3; ++i)
        list.addItem(i, row(QStringLiteral("old%1").arg(i)));
    list.clearItems();
    for (int i = 0; i < 3; ++i)
        list.addItem(i, row(QStringLiteral("r%1").arg(i)));
    const int count = list.items().size();
    for (int i = 0; i < 2; ++i)
        list.addItem(count + i, row(QStringLiteral("p%1").arg(i)));

    const QStringList expected{"r0", "r1", "r2", "p0", "p1"};
    QCOMPARE(names(list.items()), expected);
    QCOMPARE(screenOrder(list), expected);
    // Rows stand above the load-more button.
    auto *layout = list.findChild<QVBoxLayout *>("scroll_verticalLayout");
    QCOMPARE(layout->indexOf(list.findChild<QPushButton *>("pushButton_addMore")), 5);

    list.removeItem(list.items().at(1));
    QCOMPARE(names(list.items()), (QStringList{"r0", "r2", "p0", "p1"}));
    QCOMPARE(screenOrder(list), (QStringList{"r0", "r2", "p0", "p1"}));
}

void TestScrollListWidget::indexOutOfRangeGoesAfterTheLastRow_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("past the rows") << 7;
    QTest::newRow("far past the layout") << 500;
}

void TestScrollListWidget::indexOutOfRangeGoesAfterTheLastRow()
{
    QFETCH(int, index);
    ScrollListWidget list;
    list.addItem(0, row("a"));
    list.addItem(index, row("b"));
    QCOMPARE(screenOrder(list), (QStringList{"a", "b"}));
    auto *layout = list.findChild<QVBoxLayout *>("scroll_verticalLayout");
    QCOMPARE(layout->indexOf(list.findChild<QPushButton *>("pushButton_addMore")), 2);
}

void TestScrollListWidget::removedRowGoesLater()
{
    ScrollListWidget list;
    QPointer<QWidget> a = row("a");
    list.addItem(0, a);
    list.addItem(1, row("b"));
    list.removeItem(a);
    QCOMPARE(names(list.items()), QStringList{"b"});
    QVERIFY(a);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a);

    // Clearing twice in a row, then adding at once, before anything is deleted.
    list.clearItems();
    list.clearItems();
    QCOMPARE(page(list), 1);
    list.addItem(0, row("c"));
    QCOMPARE(names(list.items()), QStringList{"c"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(names(list.items()), QStringList{"c"});
}

void TestScrollListWidget::removingAStrangerDeletesItOnly()
{
    ScrollListWidget list;
    list.addItem(0, row("a"));
    list.addItem(1, row("b"));
    QPointer<QWidget> stranger = row("x");
    list.removeItem(stranger);
    QCOMPARE(names(list.items()), (QStringList{"a", "b"}));
    QCOMPARE(page(list), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!stranger);
    list.removeItem(nullptr);
    QCOMPARE(names(list.items()), (QStringList{"a", "b"}));
}

void TestScrollListWidget::rowsDieWithTheList()
{
    auto *list = new ScrollListWidget;
    QPointer<QWidget> a = row("a");
    list->addItem(0, a);
    QVERIFY(list->isAncestorOf(a));
    delete list;
    QVERIFY(!a);
}

void TestScrollListWidget::rowDeletedElsewhereLeavesNoDanglingEntry()
{
    ScrollListWidget list;
    QWidget *a = row("a");
    list.addItem(0, a);
    list.addItem(1, row("b"));
    delete a;
    QCOMPARE(names(list.items()), QStringList{"b"});
    list.clearItems();
    QCOMPARE(page(list), 1);
}

void TestScrollListWidget::scrollToWidget()
{
    ScrollListWidget list;
    list.resize(200, 200);
    QList<QWidget *> rows;
    for (int i = 0; i < 20; ++i) {
        rows << row(QStringLiteral("r%1").arg(i), 50);
        list.addItem(i, rows.last());
    }
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QScrollBar *bar = list.findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
    list.scrollToWidget(rows.at(6));
    QCOMPARE(bar->value(), rows.at(6)->y());
    QCOMPARE(bar->value(), 300);
    list.scrollToWidget(rows.at(19));
    QCOMPARE(bar->value(), bar->maximum());
    list.scrollToWidget(nullptr);
    QCOMPARE(bar->value(), bar->maximum());
}

namespace {

// The press and release of a real second click at pos of list's window, to
// whatever widget stands there now.
void secondClickAt(QWidget *window, QPoint pos)
{
    QWidget *target = window->childAt(pos);
    QVERIFY(target);
    const QPoint local = target->mapFrom(window, pos);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, window->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, local, window->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// A list of 审批 buttons for records 7, 6 and 5 in a window: a press acts on
// its record and, while rebuild holds, takes the record out and makes the
// rows anew, as a list of outings waiting does.
struct ApprovalRows
{
    QWidget window;
    ScrollListWidget *list = nullptr;
    QList<int> records{7, 6, 5};
    QList<int> acted;
    bool rebuild = true;

    ApprovalRows()
    {
        auto *layout = new QVBoxLayout(&window);
        list = new ScrollListWidget(&window);
        layout->addWidget(list);
        window.resize(300, 400);
        fill();
    }

    void fill()
    {
        list->clearItems();
        for (int i = 0; i < records.size(); ++i) {
            auto *button = new QPushButton(QStringLiteral("审批 %1").arg(records.at(i)));
            button->setMinimumHeight(40);
            const int record = records.at(i);
            QObject::connect(button, &QPushButton::clicked, list, [this, record] {
                acted << record;
                if (rebuild) {
                    records.removeAll(record);
                    fill();
                }
            });
            list->addItem(i, button);
        }
    }
};

} // namespace

// A double click on a row's button whose first click rebuilt the list (the
// record approved goes, the next moves up) acts once, on the record clicked:
// the row made anew under the pointer takes no second press. A row that was
// there for both clicks still takes both.
void TestScrollListWidget::doubleClickActsOnlyOnTheRowClicked()
{
    ApprovalRows rows;
    QWidget &window = rows.window;
    ScrollListWidget *list = rows.list;
    QList<int> &records = rows.records;
    QList<int> &acted = rows.acted;
    bool &rebuild = rows.rebuild;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *first = list->items().first();
    const QPoint at = first->mapTo(&window, first->rect().center());
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    QCOMPARE(acted, QList<int>{7});
    secondClickAt(&window, at);
    QCOMPARE(acted, QList<int>{7});
    QCOMPARE(records, (QList<int>{6, 5}));

    rebuild = false;
    acted.clear();
    QWidget *row = list->items().first();
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    secondClickAt(&window, row->mapTo(&window, row->rect().center()));
    QCOMPARE(acted, (QList<int>{6, 6}));
}

// The same double click as the window system gives it: the second press goes
// to the window, which hands its widgets only the double click. Counted as a
// press of the rows, that press made the rebuilt row look older than it is,
// and the double click approved the next record.
void TestScrollListWidget::doubleClickThroughTheWindowActsOnce()
{
    ApprovalRows rows;
    QWidget &window = rows.window;
    ScrollListWidget *list = rows.list;
    const QList<int> &records = rows.records;
    const QList<int> &acted = rows.acted;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    windowclicks::doubleClick(list->items().first(), [&] { QCOMPARE(acted, QList<int>{7}); });
    QCOMPARE(acted, QList<int>{7});
    QCOMPARE(records, (QList<int>{6, 5}));
    // A click after it is a press again.
    windowclicks::click(list->items().first());
    QCOMPARE(acted, (QList<int>{7, 6}));
}

namespace {

// A card that opens its record on a press anywhere on it, as a loan product
// card does, with an 操作 button whose menu is a window of its own.
class OpeningCard : public QWidget
{
public:
    OpeningCard(int record, QList<int> *opened) : m_record(record), m_opened(opened) { setFixedHeight(60); }

protected:
    void mousePressEvent(QMouseEvent *) override { m_opened->append(m_record); }

private:
    int m_record;
    QList<int> *m_opened;
};

// A press and release of the left button at global of window, as the window
// system delivers them; at: the timestamp of the press.
void clickThrough(QWidget *window, QPoint global, int at)
{
    QWindow *handle = window->windowHandle();
    QVERIFY(handle);
    const QPoint local = window->mapFromGlobal(global);
    qt_handleMouseEvent(handle, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, at);
    qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, at + 1);
}

} // namespace

// A double click on 上移 in a card's 操作 menu moves the card once; the
// second click, the menu gone, comes to the card moved into the place below
// and opened it, another record than the one moved.
void TestScrollListWidget::doubleClickOnAMenuItemOpensNoCardBelow()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new ScrollListWidget(&window);
    layout->addWidget(list);
    window.resize(300, 400);
    QObject call(&window);
    QList<int> records{1, 2, 3};
    QList<int> opened;
    QPoint spot;
    QWidget menu;
    menu.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto *up = new QPushButton(QStringLiteral("上移"), &menu);
    (new QVBoxLayout(&menu))->addWidget(up);
    menu.layout()->setContentsMargins(0, 0, 0, 0);
    int picked = 0;
    QObject::connect(up, &QPushButton::clicked, &menu, [&] {
        RequestTrail::offer(&call);
        records.move(records.indexOf(picked), records.indexOf(picked) - 1);
        menu.hide();
    });
    std::function<void()> fill = [&] {
        list->clearItems();
        for (int i = 0; i < records.size(); ++i) {
            auto *card = new OpeningCard(records.at(i), &opened);
            auto *operate = new QPushButton(QStringLiteral("操作"), card);
            const int record = records.at(i);
            QObject::connect(operate, &QPushButton::clicked, card, [&, card, record] {
                picked = record;
                spot = card->mapToGlobal(card->rect().center());
                menu.setGeometry(QRect(spot - QPoint(40, 12), QSize(80, 24)));
                menu.show();
            });
            list->addItem(i, card);
        }
    };
    fill();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    windowclicks::click(list->items().at(2)->findChild<QPushButton *>());
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.childAt(menu.mapFromGlobal(spot)), up);
    const int at = QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    clickThrough(&menu, spot, at);
    QCOMPARE(records, (QList<int>{1, 3, 2}));
    // The answer and the cards made anew before the second click.
    fill();
    RequestTrail::leave(&call);
    QTRY_VERIFY(!RowPressHold::of(list)->isHeld());
    clickThrough(&window, spot, at + 2);
    QTest::lastMouseTimestamp = at + QTest::mouseDoubleClickInterval * 2;
    QCOMPARE(opened, QList<int>{});
    // A click of its own opens the card under it.
    clickThrough(&window, spot, QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QCOMPARE(opened, QList<int>{2});
}

void TestScrollListWidget::pressBesideTheRowsIsNoneOfTheirs_data()
{
    QTest::addColumn<bool>("rowSends");
    // A row's press and then, before the event loop turns (two presses the
    // window system hands over at once on a busy machine), 下一页 beside the
    // list: the page it loads is no write of the row's, and the rows shown
    // take Space at once.
    QTest::newRow("下一页 after a row's press") << false;
    // The row's own press that writes holds the rows until it has ended.
    QTest::newRow("a row's press that writes") << true;
}

void TestScrollListWidget::pressBesideTheRowsIsNoneOfTheirs()
{
    QFETCH(bool, rowSends);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new ScrollListWidget(&window);
    auto *next = new QPushButton(QStringLiteral("下一页"), &window);
    layout->addWidget(list);
    layout->addWidget(next);
    window.resize(300, 400);
    // A call out, as the request kit offers it, until the test ends it.
    QObject call(&window);
    const auto send = [&call] { RequestTrail::offer(&call); };
    QList<int> acted;
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(QStringLiteral("勾选 %1").arg(i));
        button->setMinimumHeight(40);
        QObject::connect(button, &QPushButton::clicked, list, [&, i] {
            acted << i;
            if (rowSends && i == 0)
                send();
        });
        list->addItem(i, button);
    }
    QObject::connect(next, &QPushButton::clicked, list, send);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(list->items().at(0), Qt::LeftButton);
    if (!rowSends)
        QTest::mouseClick(next, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClick(list->items().at(1), Qt::Key_Space);
    RequestTrail::leave(&call);
    QCOMPARE(acted, rowSends ? QList<int>{0} : (QList<int>{0, 1}));
}

void TestScrollListWidget::loadMoreButton()
{
    ScrollListWidget list;
    list.show();
    auto *more = list.findChild<QPushButton *>("pushButton_addMore");
    QSignalSpy clicked(&list, &ScrollListWidget::moreClick);
    list.setMoreButtonVisible(true);
    QVERIFY(more->isVisible());
    QTest::mouseClick(more, Qt::LeftButton);
    QTest::mouseClick(more, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    QVERIFY(more->isVisible());
    list.setMoreButtonVisible(false);
    QVERIFY(!more->isVisible());
}

void TestScrollListWidget::marginsAndWidth()
{
    ScrollListWidget list;
    list.setMargins(10, 0, 0, 0, 5);
    auto *layout = list.findChild<QVBoxLayout *>("scroll_verticalLayout");
    QCOMPARE(layout->contentsMargins(), QMargins(10, 0, 0, 0));
    QCOMPARE(layout->spacing(), 5);
    list.setContentMaximumWidth(150);
    QCOMPARE(list.findChild<QWidget *>("scrollAreaWidgetContents")->maximumWidth(), 150);
}

void TestScrollListWidget::emptyAreaTakesThePagesColour_data()
{
    QTest::addColumn<QString>("pageStyle");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("withRows");
    // A page that paints itself by its own name, as the kiosk pop-ups do.
    QTest::newRow("white page, rows") << "#page{background:white;}" << QColor(Qt::white) << true;
    QTest::newRow("white page, empty") << "#page{background:white;}" << QColor(Qt::white) << false;
    QTest::newRow("tinted page, rows") << "#page{background:rgb(244,246,248);}" << QColor(244, 246, 248) << true;
    // A page whose style reaches every widget under it keeps doing so.
    QTest::newRow("cascading page") << "QWidget{background:rgb(250,240,230);}" << QColor(250, 240, 230) << true;
}

void TestScrollListWidget::emptyAreaTakesThePagesColour()
{
    QFETCH(QString, pageStyle);
    QFETCH(QColor, colour);
    QFETCH(bool, withRows);
    QWidget page;
    page.setObjectName(QStringLiteral("page"));
    page.setStyleSheet(pageStyle);
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *list = new ScrollListWidget(&page);
    layout->addWidget(list);
    if (withRows)
        list->addItem(0, row(QStringLiteral("a"), 20));
    else
        list->clearItems();
    page.resize(300, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage shot = page.grab().toImage();
    // Below the row, and in the corner of the empty page beside its picture.
    const QPoint inList = list->mapTo(&page, QPoint(5, list->height() - 5));
    QCOMPARE(shot.pixelColor(inList), colour);
    QCOMPARE(shot.pixelColor(QPoint(3, 3)), colour);
}

QTEST_MAIN(TestScrollListWidget)
#include "tst_scrolllistwidget.moc"
