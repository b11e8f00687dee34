/*
 * Drives a grid of tickable cells through the events a user would cause, but without a real drag
 * loop. Items from letters() go in through setItems(), and drop() hands a cell's dragPayload() to
 * another cell. The outcome is read as a string such as BCAD from storedItems(), which keeps the
 * grid order, or from getItemList(), which puts ticked items first. The drag runner is static and
 * thus shared by all cells, so it is reset after each test.
 */
#include "widgets/lists/SortItemView.h"
#include "widgets/lists/SortWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The option grid: where cells sit, which drops move which item and which
// are refused, that ticks survive a move, the order the grid hands back and
// that one press starts at most one drag.
class TestSortWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and data row. The runners set below capture
    // local variables by reference, so one left in place would write to variables that no longer
    // exist.
    void cleanup() { SortItemView::setDragRunner({}); }
    void gridHeightAndPositions_data();
    void gridHeightAndPositions();
    void drops_data();
    void drops();
    void ticksSurviveAMove();
    void keysMoveAnOption_data();
    void keysMoveAnOption();
    void aDropKeepsTheCells();
    void chosenItemsComeFirst();
    void noneChosen();
    void choicesComeBackAsTrueOrFalse();
    void buttonCellEmitsItsId();
    void onePressStartsOneDrag();

private:
    // Ids start at 1 and keys at 0, so C has id 3 and key "k2&+%". The characters &, + and % would
    // show up damage if an item were passed through URL-style encoding without being restored.
    static QList<QVariantMap> letters(int count)
    {
        QList<QVariantMap> items;
        for (int i = 0; i < count; ++i)
            items << QVariantMap{{"id", i + 1}, {"title", QString(QChar('A' + i))}, {"choose", false},
                                 {"key", QStringLiteral("k%1&+%").arg(i)}};
        return items;
    }
    static QString titles(const QList<QVariantMap> &items)
    {
        QString text;
        for (const QVariantMap &item : items)
            text += item.value("title").toString();
        return text;
    }
    // Takes ownership of the payload. Both events are sent even if the first is refused, so a cell
    // that ignores the enter event must also leave the order alone on the drop itself. True means
    // that both were accepted.
    static bool drop(SortItemView *target, QMimeData *payload)
    {
        std::unique_ptr<QMimeData> owned(payload);
        QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(2, 2), Qt::MoveAction, payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // Runs pending deleteLater() calls now, so a cell the grid had scheduled for deletion
        // would be gone before the caller looks at it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return enter.isAccepted() && dropped.isAccepted();
    }
};

void TestSortWidget::gridHeightAndPositions_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("height");
    // Each started row takes 40 pixels: 7 items in 3 columns need 3 rows, hence 120, while 6 fill
    // exactly 2 rows, hence 80. With 0 columns the grid uses one, so 2 items stand in 2 rows.
    QTest::newRow("7 in 3") << 7 << 3 << 120;
    QTest::newRow("6 in 3") << 6 << 3 << 80;
    QTest::newRow("none") << 0 << 3 << 0;
    QTest::newRow("columns below 1 read as 1") << 2 << 0 << 80;
}

void TestSortWidget::gridHeightAndPositions()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, height);
    SortWidget grid;
    QCOMPARE(grid.objectName(), QStringLiteral("SortWidget"));
    grid.setItems(letters(count), columns);
    // Minimum and maximum are equal, so a surrounding layout can neither stretch nor squeeze the
    // grid.
    QCOMPARE(grid.minimumHeight(), height);
    QCOMPARE(grid.maximumHeight(), height);
    QCOMPARE(grid.itemViews().size(), count);
    const int perRow = qMax(1, columns);
    for (int i = 0; i < count; ++i) {
        // Cells are filled row by row: with 3 columns, index 5 is row 1, column 2.
        QCOMPARE(grid.itemViews().at(i)->rowValue(), i / perRow);
        QCOMPARE(grid.itemViews().at(i)->columnValue(), i % perRow);
        QCOMPARE(grid.itemViews().at(i)->findChild<QCheckBox *>("checkBox")->text(), QString(QChar('A' + i)));
    }
}

void TestSortWidget::drops_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("sourceIndex");   // a cell of the grid, or -1 for a hand-made payload
    QTest::addColumn<QString>("position");  // the hand-made payload's "row,column"
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("order");

    // The item is taken out first and then inserted at the target's index. A leaves BCD and goes
    // in at index 2, giving BCAD; D leaves ABC and goes in at index 1, giving ADBC.
    QTest::newRow("A onto C") << 4 << 0 << "" << 2 << true << "BCAD";
    QTest::newRow("D onto B") << 4 << 3 << "" << 1 << true << "ADBC";
    QTest::newRow("onto itself") << 4 << 1 << "" << 1 << true << "ABCD";
    QTest::newRow("across rows") << 2 << 3 << "" << 0 << true << "DABC";
    // Row 1, column 0 in 4 columns is index 4, one past the last item. The text is a well-formed
    // position, so the drop is accepted but moves nothing.
    QTest::newRow("source beyond the items") << 4 << -1 << "1,0" << 0 << true << "ABCD";
    // Computed blindly, this is 0 * 2 + 3 = 3, which would move D. The column has to be checked
    // against the grid's width before the index is formed.
    QTest::newRow("source column beyond the grid") << 2 << -1 << "0,3" << 0 << true << "ABCD";
    // From here on the text is not a pair of numbers from 0 up, and the drop is refused outright
    // instead of being accepted without effect.
    QTest::newRow("negative source") << 4 << -1 << "-1,0" << 0 << false << "ABCD";
    QTest::newRow("not a position") << 4 << -1 << "x,1" << 0 << false << "ABCD";
    QTest::newRow("one number") << 4 << -1 << "2" << 0 << false << "ABCD";
}

void TestSortWidget::drops()
{
    QFETCH(int, columns);
    QFETCH(int, sourceIndex);
    QFETCH(QString, position);
    QFETCH(int, target);
    QFETCH(bool, accepted);
    QFETCH(QString, order);
    SortWidget grid;
    grid.setItems(letters(4), columns);
    QMimeData *payload = nullptr;
    if (sourceIndex >= 0) {
        payload = grid.itemViews().at(sourceIndex)->dragPayload();
    } else {
        // Starts from a real payload and replaces just the text, so it still counts as coming from
        // this grid and the position alone decides the result.
        payload = grid.itemViews().at(0)->dragPayload();
        payload->setText(position);
    }
    SortItemView *before = grid.itemViews().at(target);
    QCOMPARE(drop(before, payload), accepted);
    QCOMPARE(titles(grid.storedItems()), order);
    QCOMPARE(grid.itemViews().size(), 4);
    // The cells must show the new order as well, not just the stored items.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(grid.itemViews().at(i)->findChild<QCheckBox *>("checkBox")->text(), order.mid(i, 1));
    // Every key but the order comes back as it was.
    for (const QVariantMap &item : grid.storedItems())
        QCOMPARE(item.value("key").toString(), QStringLiteral("k%1&+%").arg(item.value("id").toInt() - 1));
}

void TestSortWidget::ticksSurviveAMove()
{
    SortWidget first;
    first.setObjectName("mysale_searchSort");
    first.setItems(letters(4), 4);
    // click() goes through the check box's own signals, so the next line proves that a tick is
    // written back to the stored item.
    first.itemViews().at(1)->findChild<QCheckBox *>("checkBox")->click();   // B
    QCOMPARE(first.storedItems().at(1).value("choose").toBool(), true);
    QVERIFY(drop(first.itemViews().at(3), first.itemViews().at(1)->dragPayload()));   // B onto D
    QCOMPARE(titles(first.storedItems()), QStringLiteral("ACDB"));
    QCOMPARE(first.storedItems().at(3).value("choose").toBool(), true);
    QVERIFY(first.itemViews().at(3)->isChosen());
    QVERIFY(!first.itemViews().at(0)->isChosen());

    // Another grid's cells are refused, also when it has the same object name.
    for (const QString &name : {QStringLiteral("mysale_listHeadSort"), QStringLiteral("mysale_searchSort")}) {
        SortWidget other;
        other.setObjectName(name);
        other.setItems(letters(4), 4);
        QVERIFY(!drop(first.itemViews().at(0), other.itemViews().at(2)->dragPayload()));
        // A refused drop must leave both grids untouched, the one that was dragged from included.
        QCOMPARE(titles(first.storedItems()), QStringLiteral("ACDB"));
        QCOMPARE(titles(other.storedItems()), QStringLiteral("ABCD"));
    }
    // Unticking writes back too.
    first.itemViews().at(3)->findChild<QCheckBox *>("checkBox")->click();
    // B was the one ticked option, now at index 3, so clearing it leaves none.
    QVERIFY(first.noneChosen());
}

void TestSortWidget::keysMoveAnOption_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("keyboard");   // the cell with the keyboard after
    // The grids of 城市公盘设置 and the micro site changed their order by a
    // drag alone.
    QTest::newRow("B on") << 4 << 1 << true << "ACBD" << 2;
    QTest::newRow("B back") << 4 << 1 << false << "BACD" << 0;
    // Index 2 is row 1, column 0. One place back is index 1, at the end of the row above, so keys
    // follow the reading order and not the column.
    QTest::newRow("across rows") << 2 << 2 << false << "ACBD" << 1;
    // At either end the key does nothing: the order does not wrap around, and the focus stays
    // where it was.
    QTest::newRow("first stays first") << 4 << 0 << false << "ABCD" << 0;
    QTest::newRow("last stays last") << 4 << 3 << true << "ABCD" << 3;
}

// Ctrl+Up and Ctrl+Down on a tick move its option one place, as the left
// bar's keys move an app: the tick goes with it, and so does the keyboard.
void TestSortWidget::keysMoveAnOption()
{
    QFETCH(int, columns);
    QFETCH(int, from);
    QFETCH(bool, down);
    QFETCH(QString, order);
    QFETCH(int, keyboard);
    SortWidget grid;
    grid.setItems(letters(4), columns);
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    // Looks the cell up anew on each call, so it finds whichever check box stands at that index
    // after the move.
    auto tickOf = [&grid](int cell) { return grid.itemViews().at(cell)->findChild<QCheckBox *>("checkBox"); };
    // The tick marks the moved option, so the checks below can tell that the choice travelled with
    // it.
    tickOf(from)->click();
    tickOf(from)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), down ? Qt::Key_Down : Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(titles(grid.storedItems()), order);
    QCOMPARE(QApplication::focusWidget(), tickOf(keyboard));
    QVERIFY(grid.itemViews().at(keyboard)->isChosen());
    // One option is ticked, so it comes first in getItemList(). For "B on" the order is ACBD and
    // index 2 is B.
    QCOMPARE(grid.getItemList().first().value("title").toString(), order.mid(keyboard, 1));
}

// The drop arrives while the drag still runs inside the dragged cell: the
// cells, that one first, outlive it and show the new order.
void TestSortWidget::aDropKeepsTheCells()
{
    SortWidget grid;
    // Id 1 is A, the item that is about to be dragged.
    grid.setButtonIdList({1});
    grid.setItems(letters(4), 4);
    QList<QPointer<SortItemView>> cells;
    // Each QPointer turns null when its cell is deleted, and drop() has carried out deferred
    // deletions by the time they are checked.
    for (SortItemView *cell : grid.itemViews())
        cells << cell;
    QVERIFY(drop(cells.at(2), cells.at(0)->dragPayload()));   // A onto C
    for (int i = 0; i < 4; ++i) {
        QVERIFY(cells.at(i));
        // The same widgets stay in the same places; what moves is the content they show.
        QCOMPARE(grid.itemViews().at(i), cells.at(i).data());
    }
    QCOMPARE(titles(grid.storedItems()), QStringLiteral("BCAD"));
    // The button went along with its item, and tells that item's id.
    QPushButton *button = cells.at(2)->findChild<QPushButton *>("pushButton");
    // The grid is never shown here, so isVisible() would be false for every button. isHidden()
    // tells whether the button itself was hidden.
    QVERIFY(!button->isHidden());
    QVERIFY(cells.at(0)->findChild<QPushButton *>("pushButton")->isHidden());
    QSignalSpy clicked(&grid, &SortWidget::btnClick);
    button->click();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
}

void TestSortWidget::chosenItemsComeFirst()
{
    QList<QVariantMap> items = letters(3);
    items[0]["choose"] = true;
    items[2]["choose"] = true;
    items[1]["extra"] = QStringLiteral("中文");
    SortWidget grid;
    grid.setItems(items, 6);
    const QList<QVariantMap> back = grid.getItemList();
    // Ticked items come first, and both groups keep their grid order: A and C, then B.
    QCOMPARE(titles(back), QStringLiteral("ACB"));
    // Compares whole maps, so the extra key with its non-ASCII text must come back unchanged too.
    QCOMPARE(back.at(0), items.at(0));
    QCOMPARE(back.at(1), items.at(2));
    QCOMPARE(back.at(2), items.at(1));
}

void TestSortWidget::noneChosen()
{
    SortWidget grid;
    // A grid that was never filled counts as having nothing chosen.
    QVERIFY(grid.noneChosen());
    grid.setItems(letters(3), 3);
    QVERIFY(grid.noneChosen());
    grid.itemViews().at(2)->findChild<QCheckBox *>("checkBox")->click();
    QVERIFY(!grid.noneChosen());
    // Ticking C brings it to the front of the returned list, while A and B follow in their old
    // order.
    QCOMPARE(titles(grid.getItemList()), QStringLiteral("CAB"));
}

// A server may mark a choice 1 or "1"; the pages send it back as a flag.
void TestSortWidget::choicesComeBackAsTrueOrFalse()
{
    QList<QVariantMap> items = letters(5);
    const QVariantList spelt{1, QStringLiteral("1"), 0, QStringLiteral("0"), QStringLiteral("")};
    for (int i = 0; i < items.size(); ++i)
        items[i]["choose"] = spelt.at(i);
    SortWidget grid;
    grid.setItems(items, 5);
    const QList<QVariantMap> back = grid.getItemList();
    // The two ticked items, A and B, already stand in front, so the order does not change.
    QCOMPARE(titles(back), QStringLiteral("ABCDE"));
    for (int i = 0; i < back.size(); ++i) {
        // toBool() alone would also accept a 1 that was passed through, so the stored type is
        // checked as well.
        QCOMPARE(back.at(i).value("choose").userType(), int(QMetaType::Bool));
        QCOMPARE(back.at(i).value("choose").toBool(), i < 2);
        QCOMPARE(back.at(i).value("key"), items.at(i).value("key"));
    }
}

void TestSortWidget::buttonCellEmitsItsId()
{
    SortWidget grid;
    grid.setButtonIdList({2});
    grid.setItems(letters(3), 3);
    // Needed for the isVisible() checks below, which are false for children of a window that is
    // not shown.
    grid.show();
    QVERIFY(!grid.itemViews().at(0)->findChild<QPushButton *>("pushButton")->isVisible());
    QPushButton *button = grid.itemViews().at(1)->findChild<QPushButton *>("pushButton");
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("设置>"));
    int drags = 0;
    // The runner is handed the payload and has to delete it. Counting the calls shows whether the
    // click on the button was taken for the start of a drag.
    SortItemView::setDragRunner([&drags](SortItemView *, QMimeData *payload) { ++drags; delete payload; });
    QSignalSpy clicked(&grid, &SortWidget::btnClick);
    button->click();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    // A click on the button must not tick the option it belongs to.
    QVERIFY(grid.noneChosen());
    QCOMPARE(drags, 0);
}

void TestSortWidget::onePressStartsOneDrag()
{
    SortWidget grid;
    grid.setObjectName("bigItemSort");
    grid.setItems(letters(4), 4);
    grid.resize(600, 40);
    grid.show();
    QList<QString> payloads;
    SortItemView::setDragRunner([&payloads](SortItemView *, QMimeData *payload) {
        // The payload's html carries the grid's object name and its text the cell's "row,column".
        // Index 2 in 4 columns gives "bigItemSort|0,2".
        payloads << payload->html() + QLatin1Char('|') + payload->text();
        delete payload;
    });
    QCheckBox *box = grid.itemViews().at(2)->findChild<QCheckBox *>("checkBox");
    const int distance = QApplication::startDragDistance();
    auto send = [box](QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
        // A move has no button of its own, just the ones held down. The events go to the check
        // box, so the cell has to notice a drag that begins on its child.
        QMouseEvent event(type, pos, box->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    };
    const QPoint start(5, 5);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(distance - 1, 0), Qt::LeftButton);   // below the distance: a click
    QCOMPARE(payloads.size(), 0);
    // The limit is inclusive: distance - 1 is still a click, distance itself starts the drag.
    send(QEvent::MouseMove, start + QPoint(distance, 0), Qt::LeftButton);       // at it: the drag
    send(QEvent::MouseMove, start + QPoint(distance + 4, 2), Qt::LeftButton);   // same press: no second one
    send(QEvent::MouseMove, start + QPoint(distance + 9, 3), Qt::LeftButton);
    QCOMPARE(payloads, QList<QString>{QStringLiteral("bigItemSort|0,2")});

    // A move with another button held, or none, never drags.
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(distance + 9, 0), Qt::LeftButton | Qt::RightButton);
    send(QEvent::MouseMove, start + QPoint(distance + 9, 0), Qt::NoButton);
    QCOMPARE(payloads.size(), 1);
    // A new press may start a new drag; a release disarms.
    send(QEvent::MouseMove, start + QPoint(0, distance + 1), Qt::LeftButton);
    // The two refused moves did not use up the press before them, so a plain left move still
    // starts the second drag.
    QCOMPARE(payloads.size(), 2);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start, Qt::NoButton);
    send(QEvent::MouseMove, start + QPoint(0, distance + 1), Qt::LeftButton);
    // After the release the same move starts nothing, although it reports the left button as held.
    QCOMPARE(payloads.size(), 2);
}

QTEST_MAIN(TestSortWidget)
#include "tst_sortwidget.moc"
