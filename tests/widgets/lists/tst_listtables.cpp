#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/HouseBookXieZuoItemView.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HouseTableTagItemWidget.h"
#include "widgets/lists/MoreTableHouseTagView.h"
#include "widgets/lists/TableButtonItemView.h"
#include "widgets/lists/XieZuoItemView.h"

#include "core/AppGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QToolTip>
#include <QSignalSpy>
#include "TestSupport.h"
#include <QTest>

class TestListTables : public QObject
{
    Q_OBJECT

private slots:
    void cellText_data();
    void cellText();
    void notFourPartsIsPlain();
    void highlightEscapesAndMatchesPlainText_data();
    void highlightEscapesAndMatchesPlainText();
    void tagWordsGiveIconsOnEitherSide();
    void tagCellSpillsIntoMoreButton();
    void tagCellShowsItsChipsWhole();
    void tagCellDropsEmptyTags();
    void hoverColoursRowsByColumnZero();
    void selectedRowStartsGreyAndClicksReport();
    void anyRowCellIsWired();
    void tabReachesRowsOfATableGivenNoFocus();
    void arrowsMarkAndReturnOpensOnce();
    void menuKeyAsksForTheMarkedRowsMenu();
    void tabPassesOverPicturesInCells();
    void spaceTicksWhereRowsTick_data();
    void spaceTicksWhereRowsTick();
    void headerArrowBoxAndCurrentColumn();
    void headerPressFlipsOnlyOnSortable();
    void headerSortsByKeys();
    void headerStandsBeforeRowsOfAPageItIsGivenTo();
    void doubleClickFlipsOnce_data();
    void doubleClickFlipsOnce();
    void headerArrowShowsTheOrder();
    void sortTipGoesWithItsHeader_data();
    void sortTipGoesWithItsHeader();
    void collaborationRoles();
    void collaborationUnsupportedAndReadMark();
    void megabyteCellIsCutBeforeLayout();
};

void TestListTables::cellText_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QString>("expected");
    const QString p = "<HouseTableItemWidget>";
    QTest::newRow("empty") << false << QString() << QStringList() << QStringList() << (p + p + p);
    QTest::newRow("pending with left tags") << true << "T" << QStringList{"有图", "视频房源"} << QStringList()
                                            << ("待处理" + p + "T" + p + "有图<HouseTableTagSplit>视频房源" + p);
}

void TestListTables::cellText()
{
    QFETCH(bool, pending);
    QFETCH(QString, text);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(QString, expected);
    HoverTableWidget table;
    HouseTableItemData data;
    data.pending = pending;
    data.text = text;
    data.leftTags = left;
    data.rightTags = right;
    QCOMPARE(table.houseTableCellText(data), expected);

    HouseTableItemWidget cell;
    cell.setContent(expected, 4, false);
    QCOMPARE(cell.text(), text);
    QCOMPARE(cell.isPending(), pending);
    QCOMPARE(cell.row(), 4);
    QVERIFY(cell.readMark()->isHidden());
}

void TestListTables::notFourPartsIsPlain()
{
    const QString content = "a<HouseTableItemWidget><b>x</b><HouseTableItemWidget>c<HouseTableItemWidget>d<HouseTableItemWidget>e";
    HouseTableItemWidget cell;
    // Wide enough for the whole text: a narrower cell cuts it with "…".
    cell.resize(2000, 43);
    cell.setContent(content, 0, true);
    QCOMPARE(cell.text(), content);
    QVERIFY(!cell.isPending());
    auto *label = cell.findChild<QLabel *>("label");
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), content);
    QVERIFY(!cell.readMark()->isHidden());
}

void TestListTables::highlightEscapesAndMatchesPlainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("html");
    const QString red = "<span style=\"color:red;\">%1</span>";
    QTest::newRow("markup in the name stays literal")
        << "<b>x</b>&amp;" << QStringList{"span", "<"}
        << (red.arg("&lt;") + "b&gt;x" + red.arg("&lt;") + "/b&gt;&amp;amp;");
    QTest::newRow("second word never matches the first word's markup")
        << "红色span" << QStringList{"红", "span"} << (red.arg("红") + "色" + red.arg("span"));
    QTest::newRow("no words") << "a&b" << QStringList() << "a&amp;b";
}

void TestListTables::highlightEscapesAndMatchesPlainText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QString, html);
    QCOMPARE(HouseTableItemWidget::highlightedHtml(text, words), html);

    HouseTableItemWidget cell;
    cell.setHighlightWords(words);
    HoverTableWidget table;
    HouseTableItemData data;
    data.text = text;
    cell.setContent(table.houseTableCellText(data), 0, false);
    QCOMPARE(cell.text(), text);   // the tooltip text stays plain
    QVERIFY(cell.findChild<QLabel *>("label")->text().contains(html));
}

void TestListTables::tagWordsGiveIconsOnEitherSide()
{
    HouseTableItemWidget cell;
    cell.setContent("<HouseTableItemWidget>T<HouseTableItemWidget>新<HouseTableItemWidget>有图<HouseTableTagSplit>私房"
                    "<HouseTableTagSplit>未知<HouseTableTagSplit>有车库",
                    0, false);
    QCOMPARE(cell.leftIcons(), QStringList{"://res/house_xx.png"});
    QCOMPARE(cell.rightIcons(), (QStringList{"://res/tu.png", "://res/sifang.png", "://res/haveCar.png"}));
}

void TestListTables::tagCellSpillsIntoMoreButton()
{
    HouseTableTagItemWidget cell(2);
    cell.setTags({"学区房", "满五唯一", "近地铁"}, false);
    cell.resize(120, 40);
    cell.show();
    QTRY_COMPARE(cell.chips().size(), 2);
    auto *chip = qobject_cast<QLabel *>(cell.chips().at(0));
    QVERIFY(chip);
    QCOMPARE(chip->text(), QString("学区房"));
    QVERIFY(chip->styleSheet().contains("#00B1FF"));
    QCOMPARE(qobject_cast<QPushButton *>(cell.chips().at(1))->text(), QString("●●●"));

    cell.openMoreTags({"学区房", "满五唯一", "近地铁"}, 1);
    QVERIFY(cell.popup());
    QCOMPARE(cell.popup()->size(), QSize(100, 50));
    const auto labels = cell.popup()->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.at(0)->text(), QString("满五唯一"));
    QVERIFY(labels.at(0)->styleSheet().contains("#00B1FF"));
    QVERIFY(labels.at(1)->styleSheet().contains("#49C8A6"));
    cell.closeMoreTags();
    QVERIFY(!cell.popup());
}

// Whatever the cell's width, each chip it shows is as wide as its text
// asks: the tags that do not fit go behind "●●●", none is cut at its sides.
void TestListTables::tagCellShowsItsChipsWhole()
{
    for (int width = 40; width <= 200; width += 8) {
        HouseTableTagItemWidget cell(0);
        cell.setTags({"全款", "按揭", "满五唯一", "近地铁"}, false);
        cell.resize(width, 40);
        cell.show();
        QTRY_VERIFY(!cell.chips().isEmpty());
        for (QWidget *widget : cell.findChildren<QWidget *>()) {
            if (widget->layout())
                widget->layout()->activate();
        }
        for (QWidget *chip : cell.chips()) {
            if (auto *label = qobject_cast<QLabel *>(chip))
                QVERIFY2(label->width() >= label->sizeHint().width(),
                         qPrintable(QStringLiteral("%1 in a cell %2 wide: %3 of %4")
                                        .arg(label->text()).arg(width).arg(label->width()).arg(label->sizeHint().width())));
        }
    }
}

void TestListTables::tagCellDropsEmptyTags()
{
    HouseTableTagItemWidget cell(0);
    cell.setTags({"a", "", "b"}, true);
    QCOMPARE(cell.tagText(), QString("a,b"));
    cell.resize(400, 40);
    cell.show();
    QTRY_COMPARE(cell.chips().size(), 2);
    QCOMPARE(cell.readMark()->geometry().topLeft(), QPoint(375, 0));
}

void TestListTables::hoverColoursRowsByColumnZero()
{
    HoverTableWidget table;
    table.setRowCount(4);
    table.setColumnCount(2);
    auto *c1 = new HouseTableItemWidget(&table);
    table.setItemCellWidget(1, 0, c1);
    auto *c3 = new HouseTableItemWidget(&table);
    table.setItemCellWidget(3, 0, c3);
    table.setItem(3, 1, new QTableWidgetItem("x"));
    auto *c2 = new HouseTableItemWidget(&table);
    table.setItemCellWidget(2, 1, c2);   // column 0 of row 2 stays empty

    emit c1->enterRow(1);
    QCOMPARE(c1->styleSheet(), QString("background-color:rgba(245,245,245,255);"));
    emit c3->enterRow(3);
    QCOMPARE(c1->styleSheet(), QString("background-color:rgba(0,255,0,0);"));
    QCOMPARE(c3->styleSheet(), QString("background-color:rgba(245,245,245,255);"));
    QCOMPARE(table.item(3, 1)->background().color(), QColor(245, 245, 245, 255));
    emit c2->enterRow(2);
    QCOMPARE(c2->styleSheet(), QString("background-color: rgb(255, 255, 255);"));
    QCOMPARE(table.hoveredRowNumber(), 2);
}

void TestListTables::selectedRowStartsGreyAndClicksReport()
{
    HoverTableWidget table;
    table.setRowCount(3);
    table.setColumnCount(1);
    QSignalSpy clicks(&table, &HoverTableWidget::clickRowIndex);
    auto *cell = new HouseTableItemWidget(&table);
    cell->setContent("x", 2, false);
    table.setItemCellWidget(2, 0, cell);
    emit cell->clickRow(2);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 2);
    QCOMPARE(table.selectedRowNumber(), 2);

    auto *again = new HouseTableItemWidget(&table);
    table.setItemCellWidget(2, 0, again);
    QCOMPARE(again->styleSheet(), HoverTableWidget::selectedCellStyle());
}

void TestListTables::anyRowCellIsWired()
{
    HoverTableWidget table;
    table.setRowCount(2);
    table.setColumnCount(2);
    QSignalSpy clicks(&table, &HoverTableWidget::clickRowIndex);
    auto *buttons = new TableButtonItemView(1, {"编辑"}, &table);
    table.setItemCellWidget(1, 0, buttons);
    auto *roles = new HouseBookXieZuoItemView(1, &table);
    table.setItemCellWidget(1, 1, roles);
    table.resize(400, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTest::mousePress(roles, Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
    QCOMPARE(clicks.count(), 1);
    QTest::mousePress(roles, Qt::RightButton, Qt::NoModifier, QPoint(200, 5));
    QCOMPARE(clicks.count(), 1);
    emit buttons->clickRow(1);
    QCOMPARE(clicks.count(), 2);
    // An unwired widget stays unwired.
    auto *plain = new QLabel("p", &table);
    table.setItemCellWidget(0, 0, plain);
    QVERIFY(plain->styleSheet().isEmpty());
}

namespace {
// A page as the list pages are built: a field, the table given no focus, a
// default button after it.
struct TablePage
{
    QDialog page;
    QLineEdit *field = new QLineEdit(&page);
    HoverTableWidget *table = new HoverTableWidget(&page);
    QPushButton *after = new QPushButton(QStringLiteral("after"), &page);

    explicit TablePage(int rows)
    {
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(field);
        layout->addWidget(table);
        layout->addWidget(after);
        after->setDefault(true);
        table->setFocusPolicy(Qt::NoFocus);
        table->setRowCount(rows);
        table->setColumnCount(2);
        for (int row = 0; row < rows; ++row) {
            table->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
            auto *cell = new HouseTableItemWidget(table);
            cell->setContent(QStringLiteral("c%1").arg(row), row, false);
            table->setItemCellWidget(row, 1, cell);
        }
        page.resize(400, 500);
        page.show();
    }
};
} // namespace

void TestListTables::tabReachesRowsOfATableGivenNoFocus()
{
    TablePage fixture(3);
    QVERIFY(QTest::qWaitForWindowActive(&fixture.page));
    fixture.field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(fixture.field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.table));
    // Come to by Tab, the first row is marked: Return has a row to open.
    QCOMPARE(fixture.table->selectedRowNumber(), 0);
    QCOMPARE(fixture.table->hoveredRowNumber(), 0);
    // Tab goes on past the table, not from cell to cell.
    QTest::keyClick(fixture.table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.after));
    QTest::keyClick(fixture.after, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.table));

    // The mouse keeps its way: a click on a row leaves the keyboard where it was.
    fixture.field->setFocus(Qt::OtherFocusReason);
    QSignalSpy clicks(fixture.table, &HoverTableWidget::clickRowIndex);
    const QRect cell = fixture.table->visualRect(fixture.table->model()->index(2, 0));
    QTest::mouseClick(fixture.table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.field));
}

void TestListTables::arrowsMarkAndReturnOpensOnce()
{
    TablePage fixture(3);
    QVERIFY(QTest::qWaitForWindowActive(&fixture.page));
    QSignalSpy clicks(fixture.table, &HoverTableWidget::clickRowIndex);
    QSignalSpy defaults(fixture.after, &QPushButton::clicked);
    QSignalSpy done(&fixture.page, &QDialog::finished);
    fixture.table->setFocus(Qt::OtherFocusReason);

    // Nothing marked yet: Return opens nothing and presses nothing beneath.
    QTest::keyClick(fixture.table, Qt::Key_Return);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(defaults.count(), 0);

    QTest::keyClick(fixture.table, Qt::Key_Down);
    QTest::keyClick(fixture.table, Qt::Key_Down);
    QTest::keyClick(fixture.table, Qt::Key_Down);
    QTest::keyClick(fixture.table, Qt::Key_Down);   // stays on the last row
    QTest::keyClick(fixture.table, Qt::Key_Up);
    QCOMPARE(fixture.table->selectedRowNumber(), 1);
    // The cell drawn by a widget is shaded, as under the pointer.
    QCOMPARE(fixture.table->hoveredRowNumber(), 1);
    QVERIFY(fixture.table->cellWidget(1, 1)->styleSheet().contains(QStringLiteral("245,245,245")));
    QVERIFY(!fixture.table->cellWidget(2, 1)->styleSheet().contains(QStringLiteral("245,245,245")));

    QTest::keyClick(fixture.table, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 1);
    // A held Return opens one row.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(fixture.table, &repeat);
    QCOMPARE(clicks.count(), 1);
    QTest::keyClick(fixture.table, Qt::Key_Return);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(defaults.count(), 0);
    QCOMPARE(done.count(), 0);
}

// The right click's row menu by keys: asked for the row the keyboard marked,
// shown at that row, once a press; a table with no row menu hears nothing.
void TestListTables::menuKeyAsksForTheMarkedRowsMenu()
{
    TablePage fixture(5);
    QVERIFY(QTest::qWaitForWindowActive(&fixture.page));
    QSignalSpy asked(fixture.table, &QWidget::customContextMenuRequested);
    fixture.table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(fixture.table, Qt::Key_Menu);
    QCOMPARE(asked.count(), 0);   // no row menu
    fixture.table->setContextMenuPolicy(Qt::CustomContextMenu);
    QTest::keyClick(fixture.table, Qt::Key_Menu);
    QCOMPARE(asked.count(), 0);   // no row marked
    QTest::keyClick(fixture.table, Qt::Key_Down);
    QTest::keyClick(fixture.table, Qt::Key_Down);
    QTest::keyClick(fixture.table, Qt::Key_Down);
    for (const QKeySequence &menuKey : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT + Qt::Key_F10)}) {
        asked.clear();
        QTest::keySequence(fixture.table, menuKey);
        QCOMPARE(asked.count(), 1);
        const QPoint pos = asked.at(0).at(0).toPoint();
        QCOMPARE(fixture.table->rowAt(pos.y()), 2);
        const QPoint shown = fixture.table->menuPlace(pos);
        QCOMPARE(fixture.table->viewport()->mapFromGlobal(shown), pos);
    }
    // A held key asks once; nothing is opened or pressed beneath.
    QSignalSpy clicks(fixture.table, &HoverTableWidget::clickRowIndex);
    QSignalSpy defaults(fixture.after, &QPushButton::clicked);
    asked.clear();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(fixture.table, &repeat);
    QCOMPARE(asked.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(defaults.count(), 0);
}

// Tab goes past the table, not from picture to picture of a cell (the 团队协作
// icons of each row, whose click is the row's); a button of a cell still acts
// on its own and stays a stop, read with its row after the table and before
// what follows the table, both ways.
void TestListTables::tabPassesOverPicturesInCells()
{
    TablePage fixture(2);
    auto *cell = new QWidget;
    auto *picture = new QLabel(QStringLiteral("录"), cell);
    picture->setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QHBoxLayout(cell);
    layout->addWidget(picture);
    fixture.table->setItemCellWidget(0, 0, cell);
    auto *operate = new QPushButton(QStringLiteral("操作"));
    operate->setFocusPolicy(Qt::StrongFocus);
    fixture.table->setCellWidget(1, 0, operate);
    QVERIFY(QTest::qWaitForWindowActive(&fixture.page));
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    fixture.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fixture.field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.table));
    QTest::keyClick(fixture.table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(operate));
    QTest::keyClick(operate, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.after));
    QTest::keyClick(fixture.after, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(operate));
    QTest::keyClick(operate, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.table));
}

void TestListTables::spaceTicksWhereRowsTick_data()
{
    QTest::addColumn<bool>("boxInCell");
    QTest::newRow("checkable item") << false;
    QTest::newRow("tick box in a cell widget") << true;
}

void TestListTables::spaceTicksWhereRowsTick()
{
    QFETCH(bool, boxInCell);
    TablePage fixture(2);
    QVERIFY(QTest::qWaitForWindowActive(&fixture.page));
    QCheckBox *box = nullptr;
    QTableWidgetItem *item = fixture.table->item(1, 0);
    if (boxInCell) {
        auto *cell = new QWidget;
        box = new QCheckBox(cell);
        fixture.table->setCellWidget(1, 0, cell);
        fixture.table->takeItem(1, 0);
        delete item;
        item = nullptr;
    } else {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    const auto ticked = [&] { return box ? box->isChecked() : item->checkState() == Qt::Checked; };
    QSignalSpy clicks(fixture.table, &HoverTableWidget::clickRowIndex);
    fixture.table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(fixture.table, Qt::Key_Down);
    QTest::keyClick(fixture.table, Qt::Key_Space);
    QVERIFY(!ticked());   // the first row has no tick box
    QTest::keyClick(fixture.table, Qt::Key_Down);
    QTest::keyClick(fixture.table, Qt::Key_Space);
    QVERIFY(ticked());
    QTest::keyClick(fixture.table, Qt::Key_Space);
    QVERIFY(!ticked());
    // Ticking opens nothing.
    QCOMPARE(clicks.count(), 0);
}

void TestListTables::headerArrowBoxAndCurrentColumn()
{
    QCOMPARE(HouseListTableHeadView::arrowRect(QRect(0, 0, 100, 30)), QRect(76, 8, 20, 20));
    QCOMPARE(HouseListTableHeadView::arrowRect(QRect(0, 0, 100, 19)).top(), 3);

    HouseListTableHeadView head(Qt::Horizontal);
    head.setSortColumns(3, {1, 3});
    head.setSortColumns(0, {1, 3});
    QCOMPARE(head.currentSortColumn(), 3);
    QCOMPARE(head.sortColumns(), (QList<int>{1, 3}));
}

void TestListTables::headerPressFlipsOnlyOnSortable()
{
    QTableWidget table(2, 4);
    auto *head = new HouseListTableHeadView(Qt::Horizontal, &table);
    table.setHorizontalHeader(head);
    head->setSortColumns(0, {1});
    table.resize(500, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const int x1 = head->sectionViewportPosition(1) + 5;
    const int x2 = head->sectionViewportPosition(2) + 5;
    QTest::mousePress(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x2, 5));
    QTest::mouseRelease(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x2, 5));
    QVERIFY(!head->sortFlag());
    QTest::mousePress(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, 5));
    QTest::mouseRelease(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, 5));
    QVERIFY(head->sortFlag());
}

// A header that sorts is a stop of Tab just before the rows (the table in a
// frame of its own, as on the list pages); Left and Right mark a sortable
// column, framed, Space and Return sort by it as a double click does, once
// a press; other keys are the window's. A header that sorts nothing is no stop.
void TestListTables::headerSortsByKeys()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    layout->addWidget(before);
    auto *frame = new QWidget(&window);
    layout->addWidget(frame);
    auto *table = new HoverTableWidget(frame);
    (new QVBoxLayout(frame))->addWidget(table);
    table->setColumnCount(5);
    table->setRowCount(3);
    for (int row = 0; row < 3; ++row)
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("r%1").arg(row)));
    auto *after = new QLineEdit(&window);
    layout->addWidget(after);
    QList<int> sorted;
    auto *head = HouseListTableHeadView::installOn(table, &window, {1, 3}, [&sorted](int section) { sorted << section; });
    window.resize(700, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());

    const QImage plain = head->grab().toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(head->hasFocus());
    QCOMPARE(head->markedSection(), 1);
    QVERIFY(head->grab().toImage() != plain);   // the marked column is framed
    QTest::keyClick(head, Qt::Key_Tab);
    QTRY_VERIFY(table->hasFocus());
    QTest::keyClick(table, Qt::Key_Backtab);
    QTRY_VERIFY(head->hasFocus());
    QTest::keyClick(head, Qt::Key_Backtab);
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(head->hasFocus());

    QTest::keyClick(head, Qt::Key_Right);
    QCOMPARE(head->markedSection(), 3);
    QTest::keyClick(head, Qt::Key_Right);
    QCOMPARE(head->markedSection(), 3);
    QTest::keyClick(head, Qt::Key_Left);
    QTest::keyClick(head, Qt::Key_Right);
    QCOMPARE(head->markedSection(), 3);
    QVERIFY(sorted.isEmpty());
    const bool flag = head->sortFlag();
    QTest::keyClick(head, Qt::Key_Space);
    QCOMPARE(sorted, (QList<int>{3}));
    QCOMPARE(head->sortFlag(), !flag);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(head, &repeat);
    QCOMPARE(sorted.size(), 1);
    QTest::keyClick(head, Qt::Key_Return);
    QCOMPARE(sorted, (QList<int>{3, 3}));
    QCOMPARE(head->sortFlag(), flag);
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(head, &f6);
    QVERIFY(!f6.isAccepted());
    QCOMPARE(head->markedSection(), 3);

    // Nothing to sort: Tab goes from the field to the rows.
    HouseListTableHeadView::installOn(table, &window, {}, [](int) {});
    QCOMPARE(head->focusPolicy(), Qt::NoFocus);
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(table->hasFocus());

    // The column marked comes into view in a table wider than its window.
    table->setColumnCount(12);
    for (int column = 0; column < 12; ++column)
        head->resizeSection(column, 150);
    head->setStretchLastSection(false);
    HouseListTableHeadView::installOn(table, &window, {11}, [](int) {});
    QVERIFY(head->sectionViewportPosition(11) > head->viewport()->width());
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(head->hasFocus());
    QCOMPARE(head->markedSection(), 11);
    QTRY_VERIFY(head->sectionViewportPosition(11) + 150 <= head->viewport()->width());
}

// A list page as the cloud list is built: a frame that takes no focus stands
// between its search panel and the table, the table is given no focus and
// the header is put in before the page shows. Tab still reads the header
// just before the rows and the paging bar after them, both ways.
void TestListTables::headerStandsBeforeRowsOfAPageItIsGivenTo()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *search = new QLineEdit(&window);
    layout->addWidget(search);
    layout->addWidget(new QWidget(&window));
    auto *table = new HoverTableWidget(&window);
    table->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(table);
    auto *pager = new QPushButton(QStringLiteral(">>"), &window);
    layout->addWidget(pager);
    table->setColumnCount(3);
    table->setRowCount(2);
    auto *head = HouseListTableHeadView::installOn(table, &window, {1}, [](int) {});
    window.resize(600, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    search->setFocus();
    QTRY_VERIFY(search->hasFocus());
    for (QWidget *next : QList<QWidget *>{head, table, pager}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), next);
    }
    for (QWidget *back : QList<QWidget *>{table, head, search}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), back);
    }
}

// The ways a double click reaches a widget: only the double-click event
// (synthesised input), the first press then the double click, or both
// presses with the double click on the second.
void TestListTables::doubleClickFlipsOnce_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::newRow("double click only") << QStringList{"dbl", "release"};
    QTest::newRow("press then double click") << QStringList{"press", "release", "dbl", "release"};
    QTest::newRow("two presses") << QStringList{"press", "release", "press", "dbl", "release"};
}

void TestListTables::doubleClickFlipsOnce()
{
    QFETCH(QStringList, events);
    QTableWidget table(2, 4);
    auto *head = new HouseListTableHeadView(Qt::Horizontal, &table);
    table.setHorizontalHeader(head);
    head->setSortColumns(0, {1});
    table.resize(500, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy doubles(head, &QHeaderView::sectionDoubleClicked);
    const QPoint at(head->sectionViewportPosition(1) + 5, 5);
    ulong time = 100000;
    const auto doubleClick = [&] {
        for (const QString &kind : events) {
            const QEvent::Type type = kind == "press" ? QEvent::MouseButtonPress
                                      : kind == "dbl" ? QEvent::MouseButtonDblClick
                                                      : QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, head->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            event.setTimestamp(time += 40);
            QApplication::sendEvent(head->viewport(), &event);
        }
        // The user waits before the next double click.
        time += 5000;
    };
    doubleClick();
    QCOMPARE(doubles.count(), 1);
    QVERIFY(head->sortFlag());   // ascending first
    doubleClick();
    QCOMPARE(doubles.count(), 2);
    QVERIFY(!head->sortFlag());  // then descending
    // A single click between double clicks still turns the next one round.
    QTest::mouseClick(head->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(head->sortFlag());
}

// What the arrow of a section looks like: "none" (no blue), "up" (blue,
// apex at the top) or "down" (blue, its two ends at the top).
static QString arrowOf(HouseListTableHeadView *head, int section)
{
    const QImage shot = head->viewport()->grab().toImage();
    const QRect box = HouseListTableHeadView::arrowRect(
        QRect(head->sectionViewportPosition(section), 0, head->sectionSize(section), head->height()));
    int top = -1, left = 0, right = 0;
    for (int y = box.top(); y <= box.bottom() && top < 0; ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 120 && c.blue() - c.red() > 100) {
                if (top < 0) {
                    top = y;
                    left = right = x;
                }
                right = x;
            }
        }
    }
    if (top < 0)
        return QStringLiteral("none");
    return right - left <= 4 ? QStringLiteral("up") : QStringLiteral("down");
}

// The sorted column's arrow shows the list's order: up for ascending, down
// for descending; no column shows one before a sort or after a reset.
void TestListTables::headerArrowShowsTheOrder()
{
    QTableWidget table(2, 4);
    auto *head = new HouseListTableHeadView(Qt::Horizontal, &table);
    table.setHorizontalHeader(head);
    head->setFixedHeight(40);
    head->setSortColumns(0, {1, 2});
    table.resize(600, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(arrowOf(head, 1), QStringLiteral("none"));
    QCOMPARE(arrowOf(head, 2), QStringLiteral("none"));

    const int x1 = head->sectionViewportPosition(1) + 5;
    QTest::mousePress(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, 5));
    QTest::mouseRelease(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, 5));
    QVERIFY(head->sortFlag());   // the list sorts descending
    head->setSortColumns(1, {1, 2});
    QCOMPARE(arrowOf(head, 1), QStringLiteral("down"));
    QCOMPARE(arrowOf(head, 2), QStringLiteral("none"));

    QTest::mousePress(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, 5));
    QTest::mouseRelease(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, 5));
    QVERIFY(!head->sortFlag());  // ascending
    head->setSortColumns(1, {1, 2});
    QCOMPARE(arrowOf(head, 1), QStringLiteral("up"));

    head->clearSort();
    QCOMPARE(arrowOf(head, 1), QStringLiteral("none"));
    QVERIFY(!head->sortShown());

    // A page that reads the set flag as ascending sees the arrow up for it.
    head->setFlagMeansAscending(true);
    QTest::mousePress(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, 5));
    QTest::mouseRelease(head->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, 5));
    QVERIFY(head->sortFlag());
    head->setSortColumns(1, {1, 2});
    QCOMPARE(arrowOf(head, 1), QStringLiteral("up"));
}

void TestListTables::collaborationRoles()
{
    userKey = "13800000001";
    HouseBookXieZuoItemView cell(5);
    HouseBookXieZuoItemView::RolePeople open{"张三", QString(), true};
    HouseBookXieZuoItemView::RolePeople mine{"我", "13800000001", true};
    HouseBookXieZuoItemView::RolePeople waiting{"李四", "13900000000", false};
    cell.setContent(open, mine, waiting, {}, {}, {}, {}, -5, true);
    const auto icons = cell.roleIcons();
    QCOMPARE(icons.at(0)->hoverText(), QString("待录入"));
    QCOMPARE(icons.at(0)->styleSheet(), QString("border-image: url(:/res/xiezuo_add_null.png);"));
    QCOMPARE(icons.at(1)->hoverText(), QString("维护人：我"));
    QCOMPARE(icons.at(1)->styleSheet(), QString("border-image: url(:/res/xiezuo_my_modify.png);"));
    QCOMPARE(icons.at(2)->hoverText(), QString("委托人：李四（待审核）"));
    QCOMPARE(icons.at(2)->styleSheet(), QString("border-image: url(:/res/xiezuo_weituo_review.png);"));
    QCOMPARE(cell.rateText(), QString("-5%"));
    QVERIFY(!cell.readMark()->isHidden());
}

void TestListTables::collaborationUnsupportedAndReadMark()
{
    HouseBookXieZuoItemView cell(0);
    cell.setReadMarkShown(false);
    QCOMPARE(cell.currentPage(), 1);
    QVERIFY(cell.readMark()->isHidden());
    cell.resize(300, 37);
    cell.show();
    QTRY_COMPARE(cell.readMark()->geometry(), QRect(275, 0, 25, 15));
}

QTEST_MAIN(TestListTables)
void TestListTables::megabyteCellIsCutBeforeLayout()
{
    // A server text of megabytes in one cell: the table measures and draws
    // a cut text, so its width is that of the cut, not of the megabytes.
    HoverTableWidget table;
    table.setColumnCount(2);
    table.setRowCount(1);
    table.setItem(0, 0, new QTableWidgetItem(QString(3 * 1024 * 1024, QLatin1Char('x'))));
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("短")));
    table.resize(800, 300);
    table.show();
    const qint64 cpuBefore = threadCpuMs();
    table.resizeColumnToContents(0);
    QVERIFY(table.grab().width() > 0);
    const qint64 worked = threadCpuMs() - cpuBefore;
    QVERIFY2(worked < 1000, qPrintable(QString::number(worked)));
    const int cutWidth = table.fontMetrics().horizontalAdvance(QString(2100, QLatin1Char('x')));
    QVERIFY2(table.columnWidth(0) < cutWidth, qPrintable(QString::number(table.columnWidth(0))));
    QCOMPARE(table.item(0, 0)->text().size(), 3 * 1024 * 1024);   // the item keeps what it was given
}

// The "双击排序" tip belongs to the header: the list's window hidden or
// closed with the mouse resting on a sortable section takes the tip along.
void TestListTables::sortTipGoesWithItsHeader_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window hidden") << "hide";
    QTest::newRow("window deleted") << "delete";
}

void TestListTables::sortTipGoesWithItsHeader()
{
    QFETCH(QString, how);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // A list in a pop-up, as the choosers show theirs.
    QPointer<QWidget> popup = new QWidget(nullptr, Qt::Popup);
    auto *table = new QTableWidget(2, 4, popup);
    auto *head = new HouseListTableHeadView(Qt::Horizontal, table);
    table->setHorizontalHeader(head);
    head->setSortColumns(0, {1});
    table->resize(500, 200);
    popup->resize(500, 200);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QPoint at(head->sectionViewportPosition(1) + 5, 5);
    QMouseEvent move(QEvent::MouseMove, at, head->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(head->viewport(), &move);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("双击排序"));
    if (how == QLatin1String("hide"))
        popup->hide();
    else
        delete popup;
    // Gone with its header, not at Qt's own expiry of a tip after ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);
    delete popup;
}

#include "tst_listtables.moc"
