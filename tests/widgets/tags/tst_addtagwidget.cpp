/*
 * Exercises a tag-choosing pop-up laid over a host page: its option grid, the ordered list of
 * choices, the ways it ends and dragging it. The Host fixture builds the page and pop-up and logs
 * both result signals as strings, so one comparison checks content, order and number of emissions.
 * A test that ends the pop-up first stores its shade in the fixture, then triggers the ending and
 * polls gone() until both are deleted. Tick changes go through the option boxes and are read back
 * from chosenList() or the signals.
 */
#include "widgets/tags/AddTagWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Derives the code from the id, so option(4, ...) carries "c4". Options that share a title but not
// an id therefore differ in two fields.
QVariantMap option(int id, const QString &title)
{
    return {{"id", id}, {"title", title}, {"code", QStringLiteral("c%1").arg(id)}};
}

QStringList titles(const QList<QVariantMap> &options)
{
    QStringList result;
    for (const QVariantMap &map : options)
        result << map.value("title").toString();
    return result;
}

// A host page with the pop-up over it; results are recorded in order.
struct Host
{
    // Both handlers append to the same list, so events also records which signal came first. They
    // capture this, so the fixture must stay where it was built.
    Host()
    {
        page.resize(800, 600);
        picker = new AddTagWidget(&page);
        QObject::connect(picker, &AddTagWidget::backChooseValue, &page,
                         [this](const QStringList &list) { events << "titles:" + list.join(','); });
        QObject::connect(picker, &AddTagWidget::backChooseMapListValue, &page,
                         [this](const QList<QVariantMap> &list) { events << "maps:" + titles(list).join(','); });
    }
    QCheckBox *box(int i) const { return picker->optionBoxes().at(i); }
    // click() runs directly connected slots before it returns, so events can be compared on the
    // following line. The name must match a button, as the result of the search is used unchecked.
    void click(const char *button) { picker->findChild<QPushButton *>(button)->click(); }
    // Flushes pending deleteLater() calls, then relies on the QPointers having turned null. A
    // shade that was never assigned is null as well, so store it before ending the pop-up or its
    // half of the check proves nothing.
    bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !picker && !shade;
    }
    void send(QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
    {
        // The local position is worked out afresh for every event, because the pop-up may have
        // moved since the last one. A move event names no button of its own; the held ones travel
        // in buttons.
        QMouseEvent event(type, picker->mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(picker, &event);
    }

    QWidget page;
    QPointer<AddTagWidget> picker;
    QPointer<QPushButton> shade;
    QStringList events;
};
} // namespace

class TestAddTagWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columnsOfTheGrid_data();
    void columnsOfTheGrid();
    void tagsMatchByTitleAndKeepTheirOrder();
    void mapsTravelWhole();
    void equalOptionsShareTheirTick();
    void cancelAndCloseReturnNothing_data();
    void cancelAndCloseReturnNothing();
    void returnConfirmsOnce_data();
    void returnConfirmsOnce();
    void shadeCoversTheHostUntilThePopupGoes();
    void dragsByTheTitleStrip_data();
    void dragsByTheTitleStrip();
};

void TestAddTagWidget::initTestCase()
{
    // QSignalSpy stores arguments as QVariants, so the list type has to be registered before a spy
    // records backChooseMapListValue.
    qRegisterMetaType<QList<QVariantMap>>();
}

void TestAddTagWidget::columnsOfTheGrid_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("used");
    // Requests of 0, -2 and 11 fall back to 5 columns, while 1, 3 and 10 are used as given.
    QTest::newRow("zero") << 0 << 5;
    QTest::newRow("negative") << -2 << 5;
    QTest::newRow("eleven") << 11 << 5;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("ten") << 10 << 10;
}

void TestAddTagWidget::columnsOfTheGrid()
{
    QFETCH(int, asked);
    QFETCH(int, used);
    Host host;
    QStringList tags;
    for (int i = 0; i < 12; ++i)
        tags << QStringLiteral("标签%1").arg(i);
    host.picker->setTagList(tags, {}, asked);
    auto *grid = host.picker->findChild<QGridLayout *>("gridLayout");
    QCOMPARE(grid->count(), 12);
    // The pop-up grows until every title shows whole.
    host.picker->layout()->activate();
    // Activating the layout applies its geometry at once, so the widths can be read without
    // showing the pop-up.
    for (QCheckBox *box : host.picker->optionBoxes())
        QVERIFY(box->width() >= box->sizeHint().width());
    for (int i = 0; i < 12; ++i) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(host.box(i)), &row, &column, &rows, &columns);
        // The grid fills row by row: with 3 columns, option 7 sits in row 2, column 1.
        QCOMPARE(row, i / used);
        QCOMPARE(column, i % used);
    }
}

void TestAddTagWidget::tagsMatchByTitleAndKeepTheirOrder()
{
    Host host;
    host.picker->setTitle(QStringLiteral("选择房源标签"));
    // The second chosen tag matches no option. It ticks no box, yet it must stay in the chosen
    // list.
    host.picker->setTagList({"满五", "唯一", "学区", "A&B"}, {"唯一", "不存在"}, 5);
    QCOMPARE(host.picker->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("选择房源标签"));
    // A single & in a check box text marks a shortcut key, so it is doubled for display. The title
    // handed back keeps one &.
    QCOMPARE(host.box(3)->text(), QStringLiteral("A&&B"));
    QVERIFY(!host.box(0)->isChecked());
    QVERIFY(host.box(1)->isChecked());

    // New ticks go to the end of the list. Unticking box 1 removes its tag and ticking it again
    // appends it, so it moves from first place to last.
    host.box(2)->click();
    host.box(3)->click();
    host.box(1)->click();
    host.box(1)->click();
    QCOMPARE(titles(host.picker->chosenList()), (QStringList{"不存在", "学区", "A&B", "唯一"}));
    // The unmatched tag now leads the list, and its id reads as 0.
    QCOMPARE(host.picker->chosenList().first().value("id").toInt(), 0);

    host.shade = host.picker->shade();
    host.click("surePushButton");
    // Confirming emits the titles first and then the maps, both in the order of choosing.
    QCOMPARE(host.events, (QStringList{"titles:不存在,学区,A&B,唯一", "maps:不存在,学区,A&B,唯一"}));
    QTRY_VERIFY(host.gone());
}

void TestAddTagWidget::mapsTravelWhole()
{
    Host host;
    QSignalSpy maps(host.picker.data(), &AddTagWidget::backChooseMapListValue);
    // Same title, other id: a different option.
    host.picker->setChooseList({option(1, "南北通透"), option(2, "精装"), option(3, "近地铁")},
                               {option(9, "精装"), option(3, "近地铁")}, 2);
    // The chosen 精装 has id 9 and the option has id 2, so the box stays clear. With maps the title
    // alone does not make a match.
    QVERIFY(!host.box(1)->isChecked());
    QVERIFY(host.box(2)->isChecked());
    host.box(0)->click();
    host.click("surePushButton");
    QCOMPARE(maps.size(), 1);
    const auto chosen = maps.first().first().value<QList<QVariantMap>>();
    // Whole maps are compared, so id and code must survive too. The chosen map without an option
    // keeps its place, and the new tick follows the preset ones.
    QCOMPARE(chosen, (QList<QVariantMap>{option(9, "精装"), option(3, "近地铁"), option(1, "南北通透")}));

    Host empty;
    empty.picker->setChooseList({option(1, "南北通透")}, {}, 5);
    empty.click("surePushButton");
    // Confirming with nothing chosen still emits both signals, each with an empty list.
    QCOMPARE(empty.events, (QStringList{"titles:", "maps:"}));
}

void TestAddTagWidget::equalOptionsShareTheirTick()
{
    Host host;
    // The first and third maps are equal in every field, so they count as one choice shown in two
    // boxes: ticking either ticks both and adds a single entry.
    host.picker->setChooseList({option(4, "车位"), option(5, "花园"), option(4, "车位")}, {}, 5);
    host.box(2)->click();
    QVERIFY(host.box(0)->isChecked());
    QCOMPARE(titles(host.picker->chosenList()), QStringList{"车位"});
    host.box(0)->click();
    QVERIFY(!host.box(2)->isChecked());
    QVERIFY(host.picker->chosenList().isEmpty());
}

void TestAddTagWidget::cancelAndCloseReturnNothing_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("cancel") << QByteArray("canclePushButton");
    QTest::newRow("close") << QByteArray("closeBtn");
}

void TestAddTagWidget::cancelAndCloseReturnNothing()
{
    QFETCH(QByteArray, button);
    Host host;
    host.picker->setTagList({"满五"}, {}, 5);
    // Makes a choice first, so that there is something for the button to discard.
    host.box(0)->click();
    host.shade = host.picker->shade();
    host.click(button.constData());
    QTRY_VERIFY(host.gone());
    QCOMPARE(host.events, QStringList());
}

void TestAddTagWidget::returnConfirmsOnce_data()
{
    QTest::addColumn<bool>("onCancel");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("on an option") << false << QStringList{"titles:学区", "maps:学区"};
    QTest::newRow("on 取消") << true << QStringList();
}

// Return with the keyboard on an option presses 确定 once, held or not; on
// 取消 it cancels.
void TestAddTagWidget::returnConfirmsOnce()
{
    QFETCH(bool, onCancel);
    QFETCH(QStringList, events);
    Host host;
    host.page.show();
    // Keyboard focus is only granted inside an active window, so the page must be active before
    // setFocus() can take effect.
    QApplication::setActiveWindow(&host.page);
    QVERIFY(QTest::qWaitForWindowActive(&host.page));
    host.picker->setTagList({"满五", "学区"}, {}, 5);
    host.picker->show();
    host.box(1)->click();
    QWidget *focus = onCancel ? static_cast<QWidget *>(host.picker->findChild<QPushButton *>("canclePushButton"))
                              : host.box(1);
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    host.shade = host.picker->shade();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(focus, &press);
    // The last argument marks this press as auto-repeat, as sent by a key that is held down.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    // The first press may already have deleted the pop-up and the focus widget with it. If
    // deletion is only scheduled, the repeat arrives and must not add a second pair of events.
    if (host.picker)
        QApplication::sendEvent(focus, &held);
    QTRY_VERIFY(host.gone());
    QCOMPARE(host.events, events);
}

void TestAddTagWidget::shadeCoversTheHostUntilThePopupGoes()
{
    Host host;
    host.shade = host.picker->shade();
    QVERIFY(host.shade);
    QCOMPARE(host.shade->parentWidget(), &host.page);
    QCOMPARE(host.shade->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(host.picker->parentWidget(), &host.page);
    QVERIFY(!host.picker->isWindow());
    QVERIFY(host.picker->windowFlags() & Qt::FramelessWindowHint);
    host.page.show();
    host.picker->show();
    // childAt() returns the deepest child at a point. The pop-up sits at the page's origin, so the
    // same coordinates serve for both, and a bare spot yields the pop-up itself.
    QCOMPARE(host.page.childAt(10, 10), host.picker->childAt(10, 10) ? host.picker->childAt(10, 10) : host.picker.data());
    // This point lies outside the pop-up, so the shade is what receives the mouse there instead of
    // the page.
    QCOMPARE(host.page.childAt(700, 500), host.shade.data());

    host.page.resize(1000, 700);
    // The shade keeps the size it had when created and does not follow the host's resize.
    QCOMPARE(host.shade->size(), QSize(800, 600));

    // However the pop-up ends, the host is usable again.
    host.picker->close();
    QTRY_VERIFY(host.gone());
}

void TestAddTagWidget::dragsByTheTitleStrip_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QPoint>("end");
    // Half the start distance on each axis, so both together never exceed it: a distance of 10
    // gives 5 + 5 = 10, which must not start a drag.
    const int near = QApplication::startDragDistance() / 2;
    QTest::newRow("title strip") << 20 << QPoint(40, 25) << QPoint(40, 25);
    // A press at y = 40 still counts as the strip. The negative x shows that the pop-up may be
    // dragged past the host's left edge.
    QTest::newRow("strip's last line") << 40 << QPoint(-30, 50) << QPoint(-30, 50);
    QTest::newRow("below the strip") << 60 << QPoint(40, 25) << QPoint(0, 0);
    QTest::newRow("within the start distance") << 20 << QPoint(near, near) << QPoint(0, 0);
}

void TestAddTagWidget::dragsByTheTitleStrip()
{
    QFETCH(int, pressY);
    QFETCH(QPoint, travel);
    QFETCH(QPoint, end);
    Host host;
    host.picker->show();
    const QPoint start = host.picker->mapToGlobal(QPoint(100, pressY));
    host.send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    QCOMPARE(host.picker->cursor().shape(), pressY <= 40 ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    host.send(QEvent::MouseMove, start + travel, Qt::LeftButton);
    // The pop-up starts at (0, 0), so its position after the move equals the distance dragged.
    QCOMPARE(host.picker->pos(), end);
    host.send(QEvent::MouseButtonRelease, start + travel, Qt::NoButton);
    QCOMPARE(host.picker->cursor().shape(), Qt::ArrowCursor);
    // The release ended the drag, so a further move must leave the pop-up in place even though it
    // reports the left button as held.
    host.send(QEvent::MouseMove, start + travel * 3, Qt::LeftButton);
    QCOMPARE(host.picker->pos(), end);
}

QTEST_MAIN(TestAddTagWidget)
#include "tst_addtagwidget.moc"
