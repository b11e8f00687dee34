/*
 * Feeds lists of tag maps to ApplicationItemChooseView and checks the chips, sizes, signals and
 * item list that come out. The helpers build the maps and fetch the live chips. Most tests fill a
 * view through setAddHousePeiTao (the facility layout) or setHouseBookItem (the house book
 * layout), press something on a chip, then compare the signals sent with getItemList. The two
 * layouts differ in row height, in how the height is reported and in who removes a deleted tag, so
 * they are checked apart. A new layout replaces the chips, so they must be fetched again after it.
 */
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/pickers/ChoosePeople_Item.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The flags are left out when false rather than stored as false. A plain tag's map thus has
// exactly two keys, and two maps built from the same title and id compare equal, which the list
// comparisons below depend on.
QVariantMap item(const QString &title, const QVariant &id, bool builtIn = false, bool editable = false)
{
    QVariantMap map{{"title", title}, {"id", id}};
    if (builtIn)
        map.insert("defalut", true);
    if (editable)
        map.insert("modify", true);
    return map;
}

// Ids start at 100: numbered(3) holds the ids 100, 101 and 102. Calls with the same count give
// equal lists, so a test can call it again for the expected value instead of keeping a copy.
QList<QVariantMap> numbered(int count)
{
    QList<QVariantMap> list;
    for (int i = 0; i < count; ++i)
        list.append(item(QStringLiteral("项目%1").arg(i), 100 + i));
    return list;
}

// The chips on screen, in list order (chips of replaced layouts are gone).
QList<ChoosePeople_Item *> chipsOf(QWidget *view)
{
    // Replaced chips wait for a deferred delete, and until it is carried out findChildren would
    // still list them. The null receiver means the pending deletes of all objects, so chip
    // pointers taken before a relayout must not be followed after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return view->findChildren<ChoosePeople_Item *>();
}

// The search goes by object name and finds hidden buttons too, so tests can ask about a button the
// chip does not show.
QPushButton *button(ChoosePeople_Item *chip, const char *name)
{
    return chip->findChild<QPushButton *>(QLatin1String(name));
}

// The widths are compared exactly, so family and pixel size here have to agree with the font the
// chip measures its text with.
int textWidth(const QString &text)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

// Each test builds its own view, so no state passes from one to the next. A slot ending in _data
// is not run as a test but gives the rows to the slot it is named after.
class TestApplicationItemChooseView : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void chipButtonsAndWidth_data();
    void chipButtonsAndWidth();
    void layoutHeight_data();
    void layoutHeight();
    void chipsFillRowsOfTheColumnCount();
    void facilityDeleteRelaysOut();
    void houseBookDelete_data();
    void houseBookDelete();
    void editButtonHandsBackWholeMap();
    void insertIgnoresEqualMap();
    void staleChipsDoNothing();
    void pressOnTextReachesView();
    void markupShownAsText();
    void shrunkRowKeepsShortChipsWhole_data();
    void shrunkRowKeepsShortChipsWhole();
    void shrunkRowShowsALongTagWithRoom();
};

// Reads a newly built view and chip before any tag is set, so the column count of 4 is the one in
// force until a caller gives another.
void TestApplicationItemChooseView::form()
{
    ApplicationItemChooseView view;
    QCOMPARE(view.objectName(), QStringLiteral("ApplicationItemChooseView"));
    QCOMPARE(view.size(), QSize(622, 96));
    QCOMPARE(view.windowTitle(), QStringLiteral("Form"));
    auto *inner = view.findChild<QWidget *>("widget");
    QVERIFY(inner);
    auto *row = qobject_cast<QHBoxLayout *>(inner->layout());
    QCOMPARE(row->spacing(), 1);
    QCOMPARE(row->contentsMargins(), QMargins(10, 1, 1, 1));
    QCOMPARE(view.layout()->contentsMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(view.getColumnCount(), 4);

    // The chip stands alone without a view, which shows that these sizes and the hidden edit
    // button are its own defaults and not something the view sets.
    ChoosePeople_Item chip;
    QCOMPARE(chip.size(), QSize(92, 20));
    QCOMPARE(chip.maximumHeight(), 20);
    QVERIFY(button(&chip, "editPushButton")->isHidden());
    QCOMPARE(button(&chip, "editPushButton")->iconSize(), QSize(14, 14));
    // A picture missing from the resources would load as a null image of size 0 by 0, so the size
    // check also proves that it is compiled in.
    QCOMPARE(QImage(":/res/bj.png").size(), QSize(14, 14));
    QVERIFY(button(&chip, "deletePushButton")->styleSheet().contains("image: url(:/res/icon_close.png);"));
}

void TestApplicationItemChooseView::chipButtonsAndWidth_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("deleteShown");
    // What the chip adds to the width of its text: 35, and 25 more when it has an edit button.
    // Hiding the delete button does not narrow the chip, so the built-in rows keep 35 and 60.
    QTest::addColumn<int>("extra");
    QTest::newRow("plain") << false << false << true << 35;
    QTest::newRow("built in") << true << false << false << 35;
    QTest::newRow("editable") << false << true << true << 60;
    QTest::newRow("built in and editable") << true << true << false << 60;
}

void TestApplicationItemChooseView::chipButtonsAndWidth()
{
    QFETCH(bool, builtIn);
    QFETCH(bool, editable);
    QFETCH(bool, deleteShown);
    QFETCH(int, extra);

    const QString title = QStringLiteral("南北通透 Two");
    ApplicationItemChooseView view;
    view.setHouseBookItem({item(title, 7, builtIn, editable)}, 3);
    const auto chips = chipsOf(&view);
    QCOMPARE(chips.size(), 1);
    ChoosePeople_Item *chip = chips.first();
    // The id goes in as the int 7 and is compared through its text, so the check does not depend
    // on how the chip stores it.
    QCOMPARE(chip->itemId().toString(), QStringLiteral("7"));
    QCOMPARE(chip->text(), title);
    // The view is never shown here, so isVisible would be false for both buttons. isHidden tells
    // whether the chip itself hid the button.
    QCOMPARE(!button(chip, "deletePushButton")->isHidden(), deleteShown);
    QCOMPARE(!button(chip, "editPushButton")->isHidden(), editable);
    // Minimum and maximum are equal, so the layout can neither stretch nor squeeze the chip. This
    // is the case without setChipsShrink.
    QCOMPARE(chip->minimumWidth(), textWidth(title) + extra);
    QCOMPARE(chip->maximumWidth(), textWidth(title) + extra);

    // The facility layout ignores both keys.
    view.setAddHousePeiTao({item(title, 7, builtIn, editable)});
    // The second layout replaced the chip, and chipsOf frees the old one, so the pointer has to be
    // taken anew before it is used.
    chip = chipsOf(&view).first();
    QVERIFY(!button(chip, "deletePushButton")->isHidden());
    QVERIFY(button(chip, "editPushButton")->isHidden());
    // The extra width is 35 in each row here, even where the house book layout gave 60, because no
    // edit button is shown.
    QCOMPARE(chip->minimumWidth(), textWidth(title) + 35);
}

void TestApplicationItemChooseView::layoutHeight_data()
{
    QTest::addColumn<bool>("facility");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("column");
    // The height is the number of rows, rounded up, times 35 for facilities or 40 for the house
    // book. Nine tags in four columns need three rows, so 105 or 120; eleven in five columns also
    // need three. An empty list gives 0 and not the height of one row.
    QTest::addColumn<int>("height");
    QTest::newRow("facility empty") << true << 0 << 4 << 0;
    QTest::newRow("facility one row") << true << 4 << 4 << 35;
    QTest::newRow("facility nine in four") << true << 9 << 4 << 105;
    QTest::newRow("facility five columns") << true << 11 << 5 << 105;
    QTest::newRow("house book empty") << false << 0 << 4 << 0;
    QTest::newRow("house book one row") << false << 3 << 4 << 40;
    QTest::newRow("house book nine in four") << false << 9 << 4 << 120;
}

void TestApplicationItemChooseView::layoutHeight()
{
    QFETCH(bool, facility);
    QFETCH(int, count);
    QFETCH(int, column);
    QFETCH(int, height);

    ApplicationItemChooseView view;
    // The spy has to exist before the view is filled, because the signal is sent during that call.
    QSignalSpy heights(&view, &ApplicationItemChooseView::heightChange);
    if (facility)
        view.setAddHousePeiTao(numbered(count), column);
    else
        view.setHouseBookItem(numbered(count), column);

    QCOMPARE(chipsOf(&view).size(), count);
    QCOMPARE(view.maximumHeight(), height);
    QCOMPARE(view.getColumnCount(), column);
    QCOMPARE(view.getItemList(), numbered(count));
    // Facilities announce their height by one signal and set only the maximum, leaving the minimum
    // at 0. The house book fixes both limits and sends nothing, so a page using it has no signal
    // to wait for.
    if (facility) {
        QCOMPARE(heights.size(), 1);
        QCOMPARE(heights.first().first().toInt(), height);
        QCOMPARE(view.minimumHeight(), 0);
    } else {
        QCOMPARE(heights.size(), 0);
        QCOMPARE(view.minimumHeight(), height);
    }
}

void TestApplicationItemChooseView::chipsFillRowsOfTheColumnCount()
{
    ApplicationItemChooseView view;
    view.resize(622, 200);
    view.setAddHousePeiTao(numbered(6), 4);
    // Positions and heights are read below, and a layout hands them out only once the view is
    // shown.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const auto chips = chipsOf(&view);
    // The grid is reached through a chip's parent, so the test needs no name for the widget that
    // carries it.
    auto *grid = qobject_cast<QGridLayout *>(chips.first()->parentWidget()->layout());
    QVERIFY(grid);
    QCOMPARE(grid->horizontalSpacing(), 5);
    QCOMPARE(grid->verticalSpacing(), 5);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 1, 0, 1));
    for (int i = 0; i < chips.size(); ++i) {
        // getItemPosition leaves these as they are for an index it does not know, so a chip
        // outside the grid keeps row -1 and fails the check.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(chips.at(i)), &row, &column, &rowSpan, &columnSpan);
        // The grid fills row by row: chip 5 belongs in row 1, column 1.
        QCOMPARE(row, i / 4);
        QCOMPARE(column, i % 4);
        QCOMPARE(chips.at(i)->height(), 25);
    }

    // Titles of different lengths in both rows: the gaps between chips are
    // all the grid's spacing, and the columns line up.
    view.setAddHousePeiTao({item("床", 1), item("独立卫生间", 2), item("空调", 3), item("宽带网络", 4),
                            item("可做饭的厨房", 5), item("衣柜", 6), item("热水器", 7), item("电视", 8)}, 4);
    // The replaced layout gives the new chips their places when its posted events are handled, so
    // these must run before any x is read.
    QCoreApplication::processEvents();
    const auto uneven = chipsOf(&view);
    QCOMPARE(uneven.size(), 8);
    for (int i = 0; i < uneven.size(); ++i) {
        // QRect::right is the last pixel inside, hence the extra 1: a chip at 0 that is 40 wide
        // has right 39, and its neighbour at 45 gives 45 - 39 - 1 = 5. The first chip of a row has
        // no left neighbour and is skipped.
        if (i % 4 != 0)
            QCOMPARE(uneven.at(i)->x() - uneven.at(i - 1)->geometry().right() - 1, 5);
        // Chips of the second row are held against the one right above, four places earlier in the
        // list.
        if (i >= 4)
            QCOMPARE(uneven.at(i)->x(), uneven.at(i - 4)->x());
    }

    view.setHouseBookItem(numbered(2), 2);
    auto *houseBookGrid = qobject_cast<QGridLayout *>(chipsOf(&view).first()->parentWidget()->layout());
    QCOMPARE(houseBookGrid->verticalSpacing(), 10);
}

void TestApplicationItemChooseView::facilityDeleteRelaysOut()
{
    ApplicationItemChooseView view;
    view.setAddHousePeiTao(numbered(3), 2);
    view.show();

    // Both signals go into one list, because two separate spies would not show which came first.
    // They are connected after the first fill, so its height is not logged.
    QStringList events;
    connect(&view, &ApplicationItemChooseView::deleteItem, this,
            [&](RecordId id) { events << QStringLiteral("delete %1").arg(id.toString()); });
    connect(&view, &ApplicationItemChooseView::heightChange, this,
            [&](int h) { events << QStringLiteral("height %1").arg(h); });

    QTest::mouseClick(button(chipsOf(&view).at(1), "deletePushButton"), Qt::LeftButton);
    // Three tags in two columns take two rows. Without 101 the other two fit in one, hence 35, and
    // the page hears of the delete before the new height.
    QCOMPARE(events, QStringList({"delete 101", "height 35"}));
    QCOMPARE(view.getItemList(), QList<QVariantMap>({numbered(3).at(0), numbered(3).at(2)}));
    // The relayout after a delete keeps the caller's column count and does not fall back to 4.
    QCOMPARE(view.getColumnCount(), 2);
    QCOMPARE(chipsOf(&view).size(), 2);

    events.clear();
    view.setAddHousePeiTao({item("only", 9)});
    // Filling the view has just logged a height of its own; clearing again leaves only what the
    // click causes.
    events.clear();
    QTest::mouseClick(button(chipsOf(&view).first(), "deletePushButton"), Qt::LeftButton);
    QCOMPARE(events, QStringList({"delete 9", "height 0"}));
    QVERIFY(chipsOf(&view).isEmpty());
}

void TestApplicationItemChooseView::houseBookDelete_data()
{
    QTest::addColumn<bool>("editable");
    // A QVariant column carries the id to the view in the type the row gives it. 3000000000 is
    // above 2147483647, the largest int, so an id squeezed through an int on its way could not
    // come back as the same text.
    QTest::addColumn<QVariant>("id");
    QTest::newRow("plain chip: the view drops it") << false << QVariant(2);
    QTest::newRow("editable chip: left to the page") << true << QVariant(2);
    // A tag past an int is deleted as itself, spelled as a number or as its text.
    QTest::newRow("editable chip past an int") << true << QVariant(qlonglong(3000000000));
    QTest::newRow("editable chip past an int, as text") << true << QVariant("3000000000");
}

// The editable flag decides who removes the tag. A plain chip is dropped by the view, which sends
// appChange; an editable one sends only deleteItem and leaves list and chips alone.
void TestApplicationItemChooseView::houseBookDelete()
{
    QFETCH(bool, editable);
    QFETCH(QVariant, id);

    const QList<QVariantMap> list{item("a", 1), item("b", id, false, editable), item("c", 3)};
    ApplicationItemChooseView view;
    view.setHouseBookItem(list, 4);
    view.show();

    QStringList events;
    connect(&view, &ApplicationItemChooseView::deleteItem, this,
            [&](RecordId id) { events << QStringLiteral("delete %1").arg(id.toString()); });
    // The list is read while the signal is being handled, so "2 left" shows that the tag is
    // already gone when appChange is sent.
    connect(&view, &ApplicationItemChooseView::appChange, this, [&] {
        events << QStringLiteral("change, %1 left").arg(view.getItemList().size());
    });

    QTest::mouseClick(button(chipsOf(&view).at(1), "deletePushButton"), Qt::LeftButton);
    if (editable) {
        // The expected text goes through RecordId::of, so the number and the text 3000000000 must
        // both end up as the same id.
        QCOMPARE(events, QStringList({"delete " + RecordId::of(id).toString()}));
        // Nothing has changed in the view yet: a page that wants the tag gone has to set a new
        // list itself.
        QCOMPARE(view.getItemList(), list);
        QCOMPARE(chipsOf(&view).size(), 3);
    } else {
        QCOMPARE(events, QStringList({"change, 2 left"}));
        QCOMPARE(view.getItemList(), QList<QVariantMap>({list.at(0), list.at(2)}));
        QCOMPARE(chipsOf(&view).size(), 2);
        QCOMPARE(view.minimumHeight(), 40);
    }
}

void TestApplicationItemChooseView::editButtonHandsBackWholeMap()
{
    // The tag is built in as well as editable, which hides its delete button but must leave the
    // edit button working.
    QVariantMap editable = item("自定义", 5, true, true);
    // A key that item() never sets. It has to come back with the rest, so the signal must carry
    // the stored map and not one put together from title and id.
    editable.insert("color", "red");
    ApplicationItemChooseView view;
    view.setHouseBookItem({item("a", 1), editable});
    view.show();
    QSignalSpy modified(&view, &ApplicationItemChooseView::modifyItem);
    QTest::mouseClick(button(chipsOf(&view).at(1), "editPushButton"), Qt::LeftButton);
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.first().first().toMap(), editable);
}

void TestApplicationItemChooseView::insertIgnoresEqualMap()
{
    ApplicationItemChooseView view;
    view.setHouseBookItem(numbered(2), 3);
    // Kept for comparing addresses only. After the second insert these chips are replaced and the
    // pointers must not be followed.
    const auto before = chipsOf(&view);

    view.insertHouseBookItemMap(numbered(2).at(1));
    // The very same chips are still there, not just as many, so an equal map causes no relayout at
    // all.
    QCOMPARE(chipsOf(&view), before);
    QCOMPARE(view.getItemList(), numbered(2));

    view.insertHouseBookItemMap(item("新", 50));
    const auto after = chipsOf(&view);
    QCOMPARE(after.size(), 3);
    // One new tag rebuilds all the chips, including those of tags that were already there.
    QVERIFY(!after.contains(before.first()));
    QCOMPARE(view.getItemList().last(), item("新", 50));
    QCOMPARE(view.getColumnCount(), 3);
    // The three tags still fit in the one row of three columns, so the height stays at 40.
    QCOMPARE(view.minimumHeight(), 40);
}

void TestApplicationItemChooseView::staleChipsDoNothing()
{
    ApplicationItemChooseView view;
    view.setAddHousePeiTao(numbered(3));
    view.show();
    const auto chips = chipsOf(&view);
    QSignalSpy deleted(&view, &ApplicationItemChooseView::deleteItem);

    // Two clicks before the event loop runs: the second reaches a chip of
    // the replaced layout.
    QTest::mouseClick(button(chips.at(0), "deletePushButton"), Qt::LeftButton);
    // chipsOf must not be called between the two clicks: it would free the replaced chip whose
    // button is pressed here.
    QTest::mouseClick(button(chips.at(1), "deletePushButton"), Qt::LeftButton);
    QCOMPARE(deleted.size(), 1);
    // Only the first tag is gone. The second stays, though the button on its old chip was clicked.
    QCOMPARE(view.getItemList(), numbered(3).mid(1));

    // A page that answers deleteItem with its own layout keeps it.
    connect(&view, &ApplicationItemChooseView::deleteItem, &view,
            [&view] { view.setAddHousePeiTao({item("page", 77)}); });
    // The page's handler fills the view while deleteItem is still being sent. The view must notice
    // this and not lay out its own shortened list over the page's one.
    QTest::mouseClick(button(chipsOf(&view).first(), "deletePushButton"), Qt::LeftButton);
    QCOMPARE(view.getItemList(), QList<QVariantMap>({item("page", 77)}));
}

void TestApplicationItemChooseView::pressOnTextReachesView()
{
    ApplicationItemChooseView view;
    view.setAddHousePeiTao(numbered(1));
    view.show();
    QSignalSpy clicks(&view, &ApplicationItemChooseView::click);
    ChoosePeople_Item *chip = chipsOf(&view).first();
    // The press lands on the label, a child of the chip, and has to travel up through the chip to
    // make the view send click.
    QTest::mousePress(chip->findChild<QLabel *>("label"), Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QTest::mousePress(button(chip, "editPushButton"), Qt::LeftButton);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(600, 90));
    // Three presses give two clicks: the one on the label and the one on the view itself. The
    // press on the button adds none.
    QCOMPARE(clicks.size(), 2);
}

void TestApplicationItemChooseView::markupShownAsText()
{
    ApplicationItemChooseView view;
    view.setAddHousePeiTao({item("<img src=x>", 1)});
    auto *label = chipsOf(&view).first()->findChild<QLabel *>("label");
    // Comparing the text alone would not be enough, since text() returns the string as given even
    // when the label draws it as rich text. The format shows that the tag is drawn letter by
    // letter.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("<img src=x>"));
}

// A tag longer than six characters in a row with room for it shows whole.
void TestApplicationItemChooseView::shrunkRowShowsALongTagWithRoom()
{
    // Besides being long, the title holds pieces that display code could swallow: & as a shortcut
    // mark, <b> as markup and %1 as a place for QString::arg.
    const QString title = QStringLiteral("年终奖金丰厚另有补贴&<b>%1");
    ApplicationItemChooseView view;
    view.setChipsShrink(true);
    // The empty fill only sets the column count, which the later insert goes on using.
    view.setHouseBookItem({}, 4);
    view.resize(622, 60);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.insertHouseBookItemMap(item(title, 1));
    QCoreApplication::processEvents();
    const auto chips = chipsOf(&view);
    QCOMPARE(chips.size(), 1);
    // The retry runs the event loop until the text fits, so the label may settle some layout
    // passes after the insert. The full text has to appear without a tooltip.
    QTRY_COMPARE(chips.first()->findChild<QLabel *>("label")->text(), title);
    QVERIFY(chips.first()->toolTip().isEmpty());
}

// The two slots defined further down belong to the class all the same. The moc include is needed
// because a class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestApplicationItemChooseView)
#include "tst_applicationitemchooseview.moc"

void TestApplicationItemChooseView::shrunkRowKeepsShortChipsWhole_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("width");
    // Repeated characters give titles of known length: 60, 4, 20 and 20. Only the second is short
    // enough for the test to demand its whole text.
    const QStringList longFirst{QString(60, QChar(0x85AA)), "五险一金", QString(20, QChar(0x53CC)),
                                QString(20, QChar(0x4F11))};
    QTest::newRow("long first, room for all") << longFirst << 622;
    QTest::newRow("long first, narrow") << longFirst << 360;
    // All three titles have at most six characters, so each chip is checked, and one of the four
    // columns stays empty.
    QTest::newRow("three short") << QStringList{"五险一金", "底薪+提成", "带薪培训"} << 622;
    QTest::newRow("short among long ones, narrow")
        << QStringList{QString(30, QChar(0x53CC)), QString(30, QChar(0x4F11)), "五险一金", "双休"} << 380;
}

// Short of room, the long chips give way: a short one in the same row keeps
// its whole text.
void TestApplicationItemChooseView::shrunkRowKeepsShortChipsWhole()
{
    QFETCH(QStringList, titles);
    QFETCH(int, width);
    ApplicationItemChooseView view;
    view.setChipsShrink(true);
    view.setHouseBookItem({}, 4);
    view.resize(width, 60);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Added one by one, as the user adds them to a shown view.
    for (int i = 0; i < titles.size(); ++i) {
        view.insertHouseBookItemMap(item(titles.at(i), i + 1));
        QCoreApplication::processEvents();
    }
    const auto chips = chipsOf(&view);
    QCOMPARE(chips.size(), titles.size());
    for (ChoosePeople_Item *chip : chips) {
        // text() is the full title, while the label holds what is drawn. Titles of more than six
        // characters may be cut, so they only take part in the check of the right edge below.
        if (chip->text().size() > 6)
            continue;
        auto *label = chip->findChild<QLabel *>("label");
        QTRY_COMPARE(label->text(), chip->text());
        QVERIFY(chip->toolTip().isEmpty());
    }
    // A chip's position is relative to its parent, so the right edge is mapped to the view first.
    // The edge lies one past the last pixel, so it may equal the view's width.
    int right = 0;
    for (ChoosePeople_Item *chip : chips)
        right = qMax(right, chip->mapTo(&view, QPoint(chip->width(), 0)).x());
    QVERIFY2(right <= view.width(), qPrintable(QString::number(right)));
}
