/*
 * Checks how the search panel turns its items into one SearchParamValue, and how the items take,
 * report and clear their texts. A map of id, kind, content and prompt describes an item;
 * setSearchItems() builds the widgets from such maps, a change in a widget is kept as the content
 * of its map, and the search button writes these texts in item order into the record that
 * searchParam carries. The id decides which members are filled, the kind which widget is shown.
 * Further tests cover refused ranges, focus order, layout, pre-filling and single items made
 * without a panel.
 */
#include "TestSupport.h"
#include "StyleSheetCheck.h"
#include "KeyboardKit.h"
#include "../ScriptedAlerts.h"

#include "widgets/search/HouseSearchView.h"
#include "widgets/search/HouseSearch_EightWidget.h"
#include "widgets/search/HouseSearch_FifthWidget.h"
#include "widgets/search/HouseSearch_FirstWidget.h"
#include "widgets/search/HouseSearch_FourWidget.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/search/HouseSearch_ThirdWidget.h"
#include "widgets/search/HouseSearch_SevenWidget.h"
#include "widgets/search/HouseSearch_ZeroWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/controls/MultiComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QApplication>
#include <QtTest>

#include <functional>

// Lets a list of item maps be a column that QFETCH can read; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(QList<QVariantMap>)

namespace {

// The title follows from the id, so a warning can be told by its item: id 26 gives 项26, and its
// reversed range "项26最小值不能大于最大值".
QVariantMap searchItem(int id, int type, const QString &content = QString(), bool singleLine = false,
                       const QString &placeholder = QString())
{
    return QVariantMap{{"id", id},         {"type", type},         {"title", QString("项%1").arg(id)},
                       {"content", content}, {"SingleLine", singleLine}, {"placeholder", placeholder}};
}

// Starts from an empty record and lets the caller set the members that matter, so a table row can
// state its expected record in one expression.
SearchParamValue record(const std::function<void(SearchParamValue &)> &fill)
{
    SearchParamValue param;
    fill(param);
    return param;
}

// What the panel emits for a search with these items.
struct Emitted
{
    int count = 0;
    SearchParamValue param;
    bool isNull = false;
};

// Clicks the real button and reads the signal's two arguments. The panel emits during click(), so
// no wait is needed; count tells a search that was held back (0) from one that went out (1), and
// the arguments are those of the first signal.
Emitted searchWith(HouseSearchView &view)
{
    QSignalSpy spy(&view, &HouseSearchView::searchParam);
    view.findChild<QPushButton *>("searchButton")->click();
    Emitted emitted;
    emitted.count = spy.count();
    if (!spy.isEmpty()) {
        emitted.param = spy.first().at(0).value<SearchParamValue>();
        emitted.isNull = spy.first().at(1).toBool();
    }
    return emitted;
}

} // namespace

class TestHouseSearchView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordFromItems_data();
    void recordFromItems();
    void reversedRangesSearchNothing_data();
    void reversedRangesSearchNothing();
    void reversedRangeIsMendedAtItsLowEnd_data();
    void reversedRangeIsMendedAtItsLowEnd();
    void everyIdFillsItsMembers_data();
    void everyIdFillsItsMembers();
    void compositeItemsKeepEachFieldWhole_data();
    void compositeItemsKeepEachFieldWhole();
    void layoutAndWidthBudget();
    void itemsMadeLaterAreReachedWhereTheyShow();
    void panelFontReachesItsItems();
    void resetClearsWithoutSearching();
    void storedTextOfFirstMapOfAnId();
    void preFill();
    void itemsReportTheirTexts();
    void dateItem();
    void multiChoiceItem();
    void numberFieldsRefuseLetters_data();
    void numberFieldsRefuseLetters();

private:
    TempAppRoot m_root;
};

void TestHouseSearchView::initTestCase()
{
    // QSignalSpy can only record an argument whose type is registered, so this comes before any
    // spy on searchParam.
    qRegisterMetaType<SearchParamValue>();
}

void TestHouseSearchView::recordFromItems_data()
{
    QTest::addColumn<int>("listType");
    QTest::addColumn<QList<QVariantMap>>("items");
    // How many times searchParam goes out, 0 or 1. The isNull column is its second argument, true
    // in the rows where no item has an id from 1 to 74.
    QTest::addColumn<int>("emits");
    QTest::addColumn<SearchParamValue>("expected");
    QTest::addColumn<bool>("isNull");

    const SearchParamValue none;
    QTest::newRow("no items: a new record") << 0 << QList<QVariantMap>() << 1 << none << true;
    // Blanks, "&" and quotes stay as typed; nothing is trimmed or escaped on the way to the
    // record.
    QTest::newRow("text, choice and estate as typed")
        << 0 << QList<QVariantMap>{searchItem(23, 0, " 浦东 a&b "), searchItem(10, 1, "有钥匙"), searchItem(1, 6, "O'Brien")}
        << 1 << record([](SearchParamValue &p) { p.keyword = " 浦东 a&b "; p.keyState = "有钥匙"; p.communityName = "O'Brien"; })
        << false;
    // Two items of one id write to the same members in turn, so the second shows what a text does
    // to values already there: "," writes two empty parts over 5 and 9.
    QTest::newRow("range \",\" empties both bounds")
        << 0 << QList<QVariantMap>{searchItem(26, 4, "5,9"), searchItem(26, 4, ",")}
        << 1 << none << false;
    // "7" has one part and writes the lower bound only; 9 stays from the item before.
    QTest::newRow("range without comma keeps the upper bound")
        << 0 << QList<QVariantMap>{searchItem(26, 4, "5,9"), searchItem(26, 4, "7")}
        << 1 << record([](SearchParamValue &p) { p.priceMin = "7"; p.priceMax = "9"; }) << false;
    // From 3, 2, 1 the text "2,1" replaces the first two and leaves the third.
    QTest::newRow("rooms-halls-baths of two parts keeps the baths")
        << 0 << QList<QVariantMap>{searchItem(7, 9, "3,2,1"), searchItem(7, 9, "2,1")}
        << 1 << record([](SearchParamValue &p) { p.roomCount = "2"; p.hallCount = "1"; p.bathCount = "1"; }) << false;
    QTest::newRow("building and room; date range with an open start")
        << 0 << QList<QVariantMap>{searchItem(3, 2, "2号楼,301"), searchItem(28, 5, ",2024/01/05", true)}
        << 1 << record([](SearchParamValue &p) { p.buildingNumber = "2号楼"; p.roomNumber = "301"; p.publishTo = "2024/01/05"; })
        << false;
    // Ids 20 and 37 fill one member, stateNames, and an empty text counts as a value: it wipes
    // 急售(A).
    QTest::newRow("later state item wins, also when empty")
        << 0 << QList<QVariantMap>{searchItem(20, 7, "急售(A)"), searchItem(37, 7, "")} << 1 << none << false;
    QTest::newRow("later state item wins")
        << 0 << QList<QVariantMap>{searchItem(37, 7, "急租(A)"), searchItem(20, 7, "急售(A),观望(D)")}
        << 1 << record([](SearchParamValue &p) { p.stateNames = "急售(A),观望(D)"; }) << false;
    // The JSON text holds a comma but belongs to a single member, so it is not split.
    QTest::newRow("store and staff")
        << 0 << QList<QVariantMap>{searchItem(70, 8, R"({"store_id":1,"store_name":"一店"})", true)}
        << 1 << record([](SearchParamValue &p) { p.storeStaffJson = R"({"store_id":1,"store_name":"一店"})"; }) << false;
    QTest::newRow("ids 75 to 80 fill but leave isNull")
        << 0 << QList<QVariantMap>{searchItem(75, 1, "一室"), searchItem(80, 7, "意向")}
        << 1 << record([](SearchParamValue &p) { p.layoutName = "一室"; p.stateNames = "意向"; }) << true;
    QTest::newRow("ids outside 1 to 80 are ignored")
        << 0 << QList<QVariantMap>{searchItem(0, 0, "x"), searchItem(81, 0, "y"), searchItem(-3, 0, "z")}
        << 1 << none << true;
    // List kind 1 has the rent copied into the price bounds that the items left empty.
    QTest::newRow("market list: a rent range serves as price range")
        << 1 << QList<QVariantMap>{searchItem(36, 4, "1000,3000", true)}
        << 1 << record([](SearchParamValue &p) { p.rentMin = p.priceMin = "1000"; p.rentMax = p.priceMax = "3000"; })
        << false;
    // The copy goes bound by bound: the price item gives "50,", so the minimum stays 50 while the
    // empty maximum takes 3000 from the rent.
    QTest::newRow("market list: a price range stays")
        << 1 << QList<QVariantMap>{searchItem(36, 4, "1000,3000", true), searchItem(26, 4, "50,", true)}
        << 1 << record([](SearchParamValue &p) { p.rentMin = "1000"; p.rentMax = "3000"; p.priceMin = "50"; p.priceMax = "3000"; })
        << false;
    QTest::newRow("contract list emits as the house book")
        << 2 << QList<QVariantMap>{searchItem(40, 0, "HT-1")} << 1
        << record([](SearchParamValue &p) { p.contractNumber = "HT-1"; }) << false;
    QTest::newRow("unknown list kind emits nothing")
        << 3 << QList<QVariantMap>{searchItem(23, 0, "x")} << 0 << none << false;
}

void TestHouseSearchView::recordFromItems()
{
    QFETCH(int, listType);
    QFETCH(QList<QVariantMap>, items);
    QFETCH(int, emits);
    QFETCH(SearchParamValue, expected);
    QFETCH(bool, isNull);

    HouseSearchView view;
    view.setListType(listType);
    view.setSearchItems(items);
    const Emitted emitted = searchWith(view);
    QCOMPARE(emitted.count, emits);
    if (!emits)
        return;
    QCOMPARE(emitted.param.texts(), expected.texts());
    QCOMPARE(emitted.isNull, isNull);
    QVERIFY(emitted.param.spareText.isEmpty());
}

void TestHouseSearchView::reversedRangesSearchNothing_data()
{
    QTest::addColumn<QList<QVariantMap>>("items");
    QTest::addColumn<QString>("warning");   // empty: the search goes out
    QTest::addColumn<int>("refused");       // the item whose low end is mended
    QTest::newRow("price low above high")
        << QList<QVariantMap>{searchItem(26, 4, "9,5")} << QStringLiteral("项26最小值不能大于最大值") << 26;
    // Bounds are compared as numbers: 90.5 is above 90.25, though 5 is less than 25. The keyword
    // item before it shows that the check goes on past items that are no range.
    QTest::newRow("area in decimals the wrong way round")
        << QList<QVariantMap>{searchItem(23, 0, "x"), searchItem(25, 4, "90.5,90.25")}
        << QStringLiteral("项25最小值不能大于最大值") << 25;
    QTest::newRow("publish dates ending before they begin")
        << QList<QVariantMap>{searchItem(28, 5, "2026/12/28,2026/12/27", true)}
        << QStringLiteral("开始时间不能晚于结束时间！") << 28;
    // A sound first range must not end the check.
    QTest::newRow("dates sound, the price after them reversed")
        << QList<QVariantMap>{searchItem(28, 5, "2026/12/27,2026/12/28", true), searchItem(26, 4, "9,5")}
        << QStringLiteral("项26最小值不能大于最大值") << 26;
    // Equal bounds are a range of one value or one day; only a low end above the high end is
    // refused.
    QTest::newRow("equal bounds and one day")
        << QList<QVariantMap>{searchItem(26, 4, "5,5"), searchItem(28, 5, "2026/12/28,2026/12/28", true)} << QString() << 0;
    // An empty end sets no limit, so there is nothing for 9 to exceed.
    QTest::newRow("open ends")
        << QList<QVariantMap>{searchItem(26, 4, "9,"), searchItem(29, 5, "2026/12/28,", true)} << QString() << 0;
    // The text looks like the reversed price above, but id 3 holds a building and a room, which
    // have no order.
    QTest::newRow("building and room are no range")
        << QList<QVariantMap>{searchItem(3, 2, "9,5")} << QString() << 0;
}

// A range the wrong way round can only find nothing: "搜索" shows why in the
// warning box and searches nothing, so the list keeps its rows.
void TestHouseSearchView::reversedRangesSearchNothing()
{
    QFETCH(QList<QVariantMap>, items);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    HouseSearchView view;
    view.setListType(0);
    view.setSearchItems(items);
    // The check can be asked without searching; an empty message means that no range is reversed.
    QCOMPARE(view.rangeProblem().message, warning);
    const Emitted emitted = searchWith(view);
    QCOMPARE(emitted.count, warning.isEmpty() ? 1 : 0);
    if (!warning.isEmpty())
        QVERIFY(alerts.boxWith(warning));
}

void TestHouseSearchView::reversedRangeIsMendedAtItsLowEnd_data()
{
    reversedRangesSearchNothing_data();
}

// The warning of a reversed range names its item: once it closes, the
// keyboard is at the low end (the first bound, the start date) to mend it.
void TestHouseSearchView::reversedRangeIsMendedAtItsLowEnd()
{
    QFETCH(QList<QVariantMap>, items);
    QFETCH(QString, warning);
    QFETCH(int, refused);
    if (warning.isEmpty())
        QSKIP("nothing refused");
    keyboard::RefusedRow row;
    // items is captured by value, so the function holds its own copy; the view gets host as parent
    // and is deleted by it.
    row.open = [items](QWidget *host) {
        auto *view = new HouseSearchView(host);
        view->setListType(0);
        view->setSearchItems(items);
        return view;
    };
    row.button = keyboard::buttonNamed("searchButton");
    row.warning = warning;
    // page must be the view that open returned, since the cast is not checked. The field is looked
    // up by the item's id: a number range gives its first line, another item, here a date range,
    // its start button, and an id without an item gives null.
    row.field = [refused](QWidget *page) -> QWidget * {
        QWidget *item = static_cast<HouseSearchView *>(page)->getItemWidget(refused);
        if (auto *range = qobject_cast<HouseSearch_FourWidget *>(item))
            return range->findChild<QLineEdit *>(QStringLiteral("firstLineEdit"));
        if (item)
            return item->findChild<QPushButton *>(QStringLiteral("pushButton_startDate"));
        return nullptr;
    };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestHouseSearchView::everyIdFillsItsMembers_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("members");
    // Member positions in record order, for every id of the catalogue.
    const QList<QPair<QList<int>, QList<int>>> table = {
        {{1, 49, 50}, {0}}, {{2}, {1}}, {{3}, {2, 3}}, {{4}, {4}}, {{5}, {5}}, {{6}, {6}}, {{75}, {7}},
        {{7}, {8, 9, 10}}, {{8}, {11}}, {{9}, {12}}, {{10}, {13}}, {{11}, {14}}, {{12}, {15}}, {{13}, {16}},
        {{14}, {17}}, {{15}, {18}}, {{16}, {19}}, {{17}, {20}}, {{19, 38}, {21}}, {{18}, {22}}, {{36}, {23, 24}},
        {{21}, {25}}, {{22}, {26}}, {{23}, {27}}, {{24}, {28}}, {{25}, {29, 30}}, {{20, 37, 78, 79, 80}, {31}},
        {{27}, {33, 34}}, {{28}, {35, 36}}, {{29}, {37, 38}}, {{30}, {39, 40}}, {{26}, {41, 42}}, {{35}, {43, 44}},
        {{32}, {45}}, {{31}, {46}}, {{33}, {47}}, {{76}, {48}}, {{77}, {49}}, {{34}, {50}}, {{47}, {51}},
        {{48}, {52}}, {{39}, {53}}, {{40}, {54}}, {{41}, {55}}, {{42}, {56}}, {{43}, {57}}, {{44}, {58}},
        {{45}, {59}}, {{46}, {60, 61}}, {{51}, {62}}, {{52}, {63}}, {{53}, {64}}, {{54}, {65, 66}}, {{55}, {67}},
        {{56}, {68}}, {{57, 70}, {69}}, {{58}, {70}}, {{59}, {71}}, {{60}, {72}}, {{63, 64, 68, 69, 71}, {73}},
        {{72, 73, 74}, {74}}, {{61}, {75}}, {{62}, {76}}, {{65}, {77}}, {{66}, {78}}, {{67}, {79}}};
    // Table entries group ids with the same target: {{3}, {2, 3}} says that id 3 fills positions 2
    // and 3, while ids 20, 37, 78, 79 and 80 all fill position 31. No id fills position 32. The
    // count catches an id lost when the table is changed.
    int ids = 0;
    for (const auto &entry : table) {
        for (int id : entry.first) {
            QTest::addRow("id %d", id) << id << entry.second;
            ++ids;
        }
    }
    QCOMPARE(ids, 80);
}

void TestHouseSearchView::everyIdFillsItsMembers()
{
    QFETCH(int, id);
    QFETCH(QList<int>, members);
    SearchParamValue param;
    param.setItemText(id, "a,b,c");
    const QStringList texts = param.texts();
    QCOMPARE(texts.size(), SearchParamValue::memberCount);
    // A single member takes the text whole, commas included; several members take one part each.
    // Id 3 puts "a" into position 2 and "b" into position 3, and the "c" that is left over goes
    // nowhere.
    const QStringList parts = members.size() == 1 ? QStringList{"a,b,c"} : QStringList{"a", "b", "c"};
    for (int i = 0; i < texts.size(); ++i) {
        // -1 for a position outside the id's members; that one must be empty, so a text written to
        // a wrong member fails too.
        const int part = members.indexOf(i);
        QCOMPARE(texts.at(i), part < 0 ? QString() : parts.at(part));
    }
}

// Every item of several fields hands each field's text to its own member
// whole, whatever it holds: 楼号 "3,4" with 房号 "201" searches building
// "3,4", room "201", never building 3, room 4. The number fields cannot take
// a comma as typed; their texts are set past the keyboard here, so that an
// item whose fields lose that rule still keeps its parts apart.
void TestHouseSearchView::compositeItemsKeepEachFieldWhole_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<QStringList>("fields");
    // Positions in texts(), one for each field in the same order; they agree with the table of
    // everyIdFillsItsMembers_data().
    QTest::addColumn<QList<int>>("members");
    const QStringList two{"firstLineEdit", "secondLineEdit"};
    QTest::newRow("building and room") << searchItem(3, 2) << two << QList<int>{2, 3};
    QTest::newRow("rooms and halls") << searchItem(7, 3) << two << QList<int>{8, 9};
    QTest::newRow("range") << searchItem(26, 4) << two << QList<int>{41, 42};
    QTest::newRow("rooms, halls and baths") << searchItem(7, 9)
                                            << QStringList{"lineEdit_room", "lineEdit_hall", "lineEdit_huxingwei"}
                                            << QList<int>{8, 9, 10};
}

void TestHouseSearchView::compositeItemsKeepEachFieldWhole()
{
    QFETCH(QVariantMap, item);
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, members);
    HouseSearchView view;
    view.setSearchItems({item});
    QWidget *widget = view.searchItemWidgets().first();
    // No field beyond the named ones, so an item that gains a field fails until its row is
    // extended.
    QCOMPARE(widget->findChildren<QLineEdit *>().size(), fields.size());
    const QStringList typed{"3,4", "20\\1,", ",\\"};
    for (int i = 0; i < fields.size(); ++i)
        widget->findChild<QLineEdit *>(fields.at(i))->setText(typed.at(i));
    const Emitted emitted = searchWith(view);
    QCOMPARE(emitted.count, 1);
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(emitted.param.texts().at(members.at(i)), typed.at(i));
}

// Items come after the page around the panel was made (the list below it):
// Tab still reaches them where they show, between what stands above the
// panel and its own 搜索 and 重置, and Shift+Tab goes back the same way, the
// multi-choice box with its inner field.
void TestHouseSearchView::itemsMadeLaterAreReachedWhereTheyShow()
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *above = new QLineEdit(&page);
    auto *view = new HouseSearchView(&page);
    auto *below = new QLineEdit(&page);
    column->addWidget(above);
    column->addWidget(view);
    column->addWidget(below);
    // Qt puts a new widget at the end of the window's focus chain, so these items would come after
    // below unless the panel places them.
    view->setSearchItems({searchItem(23, 0), searchItem(10, 7, QStringLiteral("a,b,c")), searchItem(26, 4, QString(), true)});
    page.resize(1200, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    above->setFocus(Qt::TabFocusReason);
    QTest::keyClick(above, Qt::Key_Tab);
    QWidget *first = QApplication::focusWidget();
    // The focus may land on a widget inside the item, so ancestry is checked instead of the item
    // itself.
    QVERIFY(first && view->searchItemWidgets().at(0)->isAncestorOf(first));
    below->setFocus(Qt::TabFocusReason);
    QTest::keyClick(below, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), view->findChild<QWidget *>(QStringLiteral("clearButton")));
    KEYBOARD_VERIFY(keyboard::tabBackFaults(&page));
}

void TestHouseSearchView::layoutAndWidthBudget()
{
    HouseSearchView view;
    QCOMPARE(view.height(), 85);
    view.setSearchItems({});
    QCOMPARE(view.maximumWidth(), 80);

    // Kind 0 is 200 wide at most, kind 1 150: a column counts with its narrower item.
    view.setSearchItems({searchItem(23, 0), searchItem(10, 1), searchItem(4, 0),
                         searchItem(26, 4, QString(), true), searchItem(11, 1)});
    QGridLayout *grid = view.itemGrid();
    QVERIFY(grid);
    const QList<QWidget *> widgets = view.searchItemWidgets();
    QCOMPARE(widgets.size(), 5);
    // Gives (column, row) for a widget that is in the grid; the single-line item is not, and is
    // checked by its index alone.
    const auto cell = [grid](QWidget *w) {
        int row, column, rows, columns;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
        return QPoint(column, row);
    };
    // Items fill a column of two from top to bottom. The fourth is a single-line item outside the
    // grid and takes no cell, so the fifth lands below the third.
    QCOMPARE(cell(widgets.at(0)), QPoint(0, 0));
    QCOMPARE(cell(widgets.at(1)), QPoint(0, 1));
    QCOMPARE(cell(widgets.at(2)), QPoint(1, 0));
    QCOMPARE(cell(widgets.at(4)), QPoint(1, 1));
    QCOMPARE(grid->indexOf(widgets.at(3)), -1);
    // Row: grid, single-line items, buttons, spacer.
    auto *row = view.findChild<QHBoxLayout *>("horizontalLayout");
    QCOMPARE(row->indexOf(widgets.at(3)), 1);
    QCOMPARE(row->indexOf(view.findChild<QWidget *>("btnWidget")), 2);
    // 80 for the panel without items, 150 for each of the two grid columns, since each holds a
    // kind 1 item, and 100 for the single-line range: 480.
    QCOMPARE(view.maximumWidth(), 80 + 150 + 150 + 100);

    // An unknown kind is an empty widget without a width limit; so is kind 9.
    view.setSearchItems({searchItem(1, 42)});
    QCOMPARE(view.searchItemWidgets().first()->metaObject()->className(), "QWidget");
    QCOMPARE(view.maximumWidth(), QWIDGETSIZE_MAX);
    // The old items go at the next event-loop turn.
    QPointer<QWidget> old = view.searchItemWidgets().first();
    view.setSearchItems({searchItem(7, 9)});
    QTRY_VERIFY(old.isNull());
    QVERIFY(qobject_cast<HouseSearch_EightWidget *>(view.searchItemWidgets().first()));
    QCOMPARE(view.maximumWidth(), QWIDGETSIZE_MAX);
}

// The panel's 14 px reaches the captions, fields and buttons of its items and
// its own two buttons (the estate item, left out, keeps the 13 px of its box).
void TestHouseSearchView::panelFontReachesItsItems()
{
    HouseSearchView view;
    view.setSearchItems({searchItem(23, 0), searchItem(10, 1), searchItem(4, 2), searchItem(26, 4, QString(), true),
                         searchItem(11, 3), searchItem(12, 5), searchItem(15, 8)});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QStringList faults = panelFontFaults(&view, 14);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestHouseSearchView::resetClearsWithoutSearching()
{
    HouseSearchView view;
    view.setSearchItems({searchItem(23, 0, "旧"), searchItem(26, 4, "1,2", true), searchItem(7, 9, "3,,"),
                         searchItem(10, 1, "有钥匙", false, "钥匙,有钥匙,无钥匙")});
    // Both signals write to one list, which gives their order: againSet must come before an item
    // reports its cleared text.
    QStringList order;
    connect(&view, &HouseSearchView::againSet, &view, [&] { order << "againSet"; });
    QSignalSpy searches(&view, &HouseSearchView::searchParam);
    auto *zero = qobject_cast<HouseSearch_ZeroWidget *>(view.searchItemWidgets().first());
    // Connected after the items are filled, so a report of the initial text 旧 is not mistaken for
    // the clearing.
    connect(zero, &HouseSearch_ZeroWidget::lineTextValue, &view, [&](int, const QString &) { order << "cleared"; });

    view.findChild<QPushButton *>("clearButton")->click();
    QCOMPARE(order.first(), QString("againSet"));
    QVERIFY(order.contains("cleared"));
    QCOMPARE(searches.count(), 0);
    const QList<QVariantMap> items = view.searchItems();
    QCOMPARE(items.at(0).value("content").toString(), QString());
    // A cleared item of several fields keeps its separators: "," for two, ",," for three. The
    // search that follows shows that they read as empty members.
    QCOMPARE(items.at(1).value("content").toString(), QString(","));
    QCOMPARE(items.at(2).value("content").toString(), QString(",,"));
    QCOMPARE(items.at(3).value("content").toString(), QString());
    const Emitted emitted = searchWith(view);
    QCOMPARE(emitted.param.texts(), SearchParamValue().texts());
}

void TestHouseSearchView::storedTextOfFirstMapOfAnId()
{
    HouseSearchView view;
    view.setSearchItems({searchItem(23, 0, "a"), searchItem(23, 0, "b")});
    // Only the first map of id 23 changes; 99 has no map and changes nothing.
    view.changValue(23, "new");
    view.changValue(99, "none");
    QCOMPARE(view.searchItems().at(0).value("content").toString(), QString("new"));
    QCOMPARE(view.searchItems().at(1).value("content").toString(), QString("b"));
    // The second map still writes over the first one's value.
    QCOMPARE(searchWith(view).param.keyword, QString("b"));
}

void TestHouseSearchView::preFill()
{
    HouseSearchView view;
    view.setSearchItems({searchItem(23, 0), searchItem(10, 1, QString(), false, "钥匙,有钥匙,无钥匙"),
                         searchItem(20, 7, QString(), false, "状态,急售(A),观望(D)")});
    QVERIFY(!view.setItemValue(5, "x"));
    // True says that an item of this id was found, not that the text was taken: the choice box
    // stays on its prompt, and keyState is empty in the search below.
    QVERIFY(view.setItemValue(10, "有钥匙"));
    QCOMPARE(view.findChild<HouseSearch_FirstWidget *>()->findChild<QComboBox *>("comboBox")->currentIndex(), 0);
    QVERIFY(view.setItemValue(23, "待处理"));
    // Of the two names only 观望(D) is among the options; the other is dropped.
    QVERIFY(view.setItemValue(20, "观望(D),没有这个"));
    const Emitted emitted = searchWith(view);
    QCOMPARE(emitted.param.keyword, QString("待处理"));
    QCOMPARE(emitted.param.stateNames, QString("观望(D)"));
    QCOMPARE(emitted.param.keyState, QString());
}

void TestHouseSearchView::itemsReportTheirTexts()
{
    HouseSearchView view;
    view.setSearchItems({searchItem(23, 0), searchItem(10, 1, QString(), false, "钥匙,,有钥匙,无钥匙"),
                         searchItem(26, 4, QString(), true), searchItem(7, 9, QString(), false, "室,厅"),
                         searchItem(3, 2, QString(), false, "楼号")});
    const QList<QWidget *> widgets = view.searchItemWidgets();

    // Enter in a text line searches with what was typed.
    QSignalSpy searches(&view, &HouseSearchView::searchParam);
    auto *line = widgets.at(0)->findChild<QLineEdit *>("lineTextEdit");
    line->insert("万科 & 100%");
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(searches.count(), 1);
    QCOMPARE(searches.first().at(0).value<SearchParamValue>().keyword, QString("万科 & 100%"));

    // Empty entries are dropped: the prompt is row 0, the options follow.
    auto *box = widgets.at(1)->findChild<QComboBox *>("comboBox");
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QString("钥匙"));
    box->setCurrentIndex(2);
    QCOMPARE(view.searchItems().at(1).value("content").toString(), QString("无钥匙"));
    // Row 0 is the prompt, so choosing it gives an empty text and not 钥匙.
    box->setCurrentIndex(0);
    QCOMPARE(view.searchItems().at(1).value("content").toString(), QString());

    auto *four = qobject_cast<HouseSearch_FourWidget *>(widgets.at(2));
    QCOMPARE(four->findChild<QLabel *>("titleLabel")->text(), QString("项26"));
    QTest::keyClicks(four->findChild<QLineEdit *>("secondLineEdit"), "3");
    // The comma stays although the low end is empty; without it "3" would be read as the low end.
    QCOMPARE(view.searchItems().at(2).value("content").toString(), QString(",3"));

    auto *eight = widgets.at(3);
    QCOMPARE(eight->findChild<QLineEdit *>("lineEdit_room")->placeholderText(), QString("室"));
    QTest::keyClicks(eight->findChild<QLineEdit *>("lineEdit_hall"), "2");
    // The middle of three fields needs both commas: empty rooms, 2 halls, empty baths.
    QCOMPARE(view.searchItems().at(3).value("content").toString(), QString(",2,"));

    // A placeholder of one part leaves the second field's own prompt.
    QCOMPARE(widgets.at(4)->findChild<QLineEdit *>("firstLineEdit")->placeholderText(), QString("楼号"));
    QCOMPARE(widgets.at(4)->findChild<QLineEdit *>("secondLineEdit")->placeholderText(), QString("房号"));

    // Enter in an empty bound searches with the whole panel, not with that field: the price
    // maximum 3 and the halls 2 are both in the record.
    QTest::keyClick(four->findChild<QLineEdit *>("firstLineEdit"), Qt::Key_Return);
    QCOMPARE(searches.count(), 2);
    const SearchParamValue param = searches.last().at(0).value<SearchParamValue>();
    QCOMPARE(param.priceMax, QString("3"));
    QCOMPARE(param.hallCount, QString("2"));
}

void TestHouseSearchView::dateItem()
{
    HouseSearch_FifthWidget item;
    QSignalSpy values(&item, &HouseSearch_FifthWidget::dateValue);
    item.setItem(28, "发布时间");
    // The four-character title is broken over two lines after its second character; a single
    // character is padded with a blank and leaves the second line empty.
    QCOMPARE(item.findChild<QLabel *>("titleLabel")->text(), QString("发布\n时间"));
    item.setItem(28, "期");
    QCOMPARE(item.findChild<QLabel *>("titleLabel")->text(), QString("期 \n"));
    auto *start = item.findChild<QPushButton *>("pushButton_startDate");
    auto *end = item.findChild<QPushButton *>("pushButton_endDate");
    QCOMPARE(start->text(), QString("请选择"));
    QCOMPARE(values.count(), 0);

    // A text without a comma is no date range: the start button keeps its prompt and "," is
    // reported. The text "," is a range of two empty dates, so it empties the button but is
    // reported alike.
    item.setValue("2024/01/05");
    QCOMPARE(start->text(), QString("请选择"));
    QCOMPARE(values.last().at(1).toString(), QString(","));
    item.setValue(",");
    QCOMPARE(start->text(), QString());
    QCOMPARE(values.last().at(1).toString(), QString(","));

    item.clearValue();
    QCOMPARE(end->text(), QString("请选择"));
    // Picking only an end date sends an empty start.
    item.findChild<QPushButton *>("pushButton_endDate_right")->click();
    auto *chooser = item.findChild<CustomDateChooseWidghet *>();
    QVERIFY(chooser);
    emit chooser->resultDate("2024/03/09");
    QCOMPARE(end->text(), QString("2024/03/09"));
    QCOMPARE(values.last(), QList<QVariant>({28, ",2024/03/09"}));
    // The pop-up may go in a later turn of the event loop, hence the wait.
    QTRY_VERIFY(!item.findChild<CommonAddWidget *>());
}

void TestHouseSearchView::multiChoiceItem()
{
    HouseSearch_SevenWidget item;
    QSignalSpy values(&item, &HouseSearch_SevenWidget::comboboxValue);
    item.setItem({"户型", "", "一室", "二室"}, 48);
    QListWidget *rows = item.box()->listWidget();
    // Four entries give two rows: the first is the prompt and the empty one is dropped.
    QCOMPARE(rows->count(), 2);
    QCOMPARE(item.box()->lineEdit() ? item.box()->lineEdit()->placeholderText() : QString("户型"), QString("户型"));
    // Each row carries a check box as its item widget; checking it plays the user's choice, and
    // the checked names are reported joined by commas.
    qobject_cast<QCheckBox *>(rows->itemWidget(rows->item(0)))->setChecked(true);
    QCOMPARE(values.last(), QList<QVariant>({48, "一室"}));
    qobject_cast<QCheckBox *>(rows->itemWidget(rows->item(1)))->setChecked(true);
    QCOMPARE(values.last(), QList<QVariant>({48, "一室,二室"}));
    item.clearValue();
    QCOMPARE(values.last(), QList<QVariant>({48, ""}));

    HouseSearch_SevenWidget empty;
    empty.setItem({"", ""}, 2);
    QCOMPARE(empty.box()->listWidget()->count(), 0);
}

void TestHouseSearchView::numberFieldsRefuseLetters_data()
{
    QTest::addColumn<int>("kind");   // 3 rooms and halls, 4 range, 8 rooms, halls and baths
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The digits after a refused letter go with it: "abc300" is no 300.
    QTest::newRow("range, letters first") << 4 << "firstLineEdit" << "abc300" << "";
    QTest::newRow("range, decimals") << 4 << "secondLineEdit" << "12.5x" << "12.5";
    QTest::newRow("rooms") << 3 << "firstLineEdit" << "a2" << "";
    QTest::newRow("halls") << 3 << "secondLineEdit" << "1t" << "1";
    QTest::newRow("layout rooms") << 8 << "lineEdit_room" << "3r" << "3";
    QTest::newRow("layout baths") << 8 << "lineEdit_huxingwei" << "x1" << "";
    // "e" is refused although 1e400 is a number in scientific notation, and 400 goes with it.
    QTest::newRow("range, exponent") << 4 << "secondLineEdit" << "1e400" << "1";
}

// A number field keeps what is typed up to a refused letter; letters, and
// the digits typed right after them, never reach the search.
void TestHouseSearchView::numberFieldsRefuseLetters()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    std::unique_ptr<QWidget> item;
    if (kind == 3)
        item = std::make_unique<HouseSearch_ThirdWidget>();
    else if (kind == 4)
        item = std::make_unique<HouseSearch_FourWidget>();
    else
        item = std::make_unique<HouseSearch_EightWidget>();
    auto *line = item->findChild<QLineEdit *>(field);
    QVERIFY(line);
    item->show();
    QTest::keyClicks(line, typed);
    QCOMPARE(line->text(), kept);
    // The refused keystrokes are said at the field, and named.
    const QString hint = kind == 4 ? decimalHint() : wholeNumberHint();
    // Works because kept is the beginning of typed in each row: "12.5x" with "12.5" kept leaves
    // "x", and "1e400" with "1" kept leaves "e400".
    const QString refused = typed.mid(kept.size());
    QCOMPARE(shownRefusal(), refusedTextHint(refused, hint));
    // Taken away so that the next row cannot read the hint of this one.
    hideRefusal();
}

QTEST_MAIN(TestHouseSearchView)
#include "tst_housesearchview.moc"
