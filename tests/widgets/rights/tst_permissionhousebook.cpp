/*
 * Checks a page of check boxes, range boxes and count fields that edits a list of permission
 * items. setPermissionList fills the controls silently, and each user change emits valueChange
 * with the whole list in a fixed order, so most tests fill the page, attach a signal spy, work one
 * control and read the item back from the last report. Further tests cover labels read from the
 * company's stored settings and the layout of the rows. Each test gets its own application root
 * and user database.
 */
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/rights/PermissionHouseBookWidget.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The order in which the page reports its items. It is not sorted, 114 and 115 stand among the
// smaller ids, so an item's place must be looked up and never worked out from its id.
const QList<int> kOrder{7,  8,  9,  10, 11,  12, 29,  30, 31, 32, 33, 34,  36,  37,  114, 48,
                        115, 59, 62, 63, 64, 84, 99, 100, 101, 102, 103, 104, 108, 109, 110, 112};

QVariantList fullContent(bool selected)
{
    QVariantList content;
    for (int id : kOrder) {
        // All items carry the same range and count, so a value that changes unasked stands out.
        // Only 114 has sons, a list of codes in which each code has a comma before it.
        content << QVariantMap{{"id", id}, {"selected", selected}, {"range", 1}, {"count", 5},
                               {"sons", id == 114 ? ",A,成交" : ""}, {"name", QString("item %1").arg(id)}};
    }
    return content;
}

// Needs at least one report in the spy, so callers check the count first or have just clicked a
// control.
QList<QVariantMap> lastList(const QSignalSpy &spy)
{
    return spy.last().at(0).value<QList<QVariantMap>>();
}

QVariantMap itemIn(const QList<QVariantMap> &list, int id)
{
    // An unknown id gives index -1, for which value() returns an empty map, as it does for a list
    // that is too short. A missing item thus fails the comparison instead of crashing the test.
    return list.value(kOrder.indexOf(id));
}

} // namespace

// The house book page of a job's rights: what it holds per item, what a user
// action reports, and that filling it reports nothing.
class TestPermissionHouseBook : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneClickReportsAllItemsInOrder();
    void fillReportsNothing();
    void rangesAndCounts_data();
    void rangesAndCounts();
    void uncheckingAGoverningItemClearsItsDependents();
    void stateBoxesUseTheCompanysLabels();
    void unknownIdsAndRangesLeaveThePage();
    void rangeBoxesKeepTheirFrame();
    void rowsKeepTheirPlaces_data();
    void rowsKeepTheirPlaces();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

// QtTest runs this before every test function and again for every data row, so no stored setting
// carries over from one row to the next.
void TestPermissionHouseBook::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000001");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestPermissionHouseBook::cleanup()
{
    // The database is closed while its root still exists, in the reverse order of init().
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestPermissionHouseBook::oneClickReportsAllItemsInOrder()
{
    QCOMPARE(PermissionHouseBookWidget::itemNumbers(), kOrder);
    PermissionHouseBookWidget page;
    page.setPermissionList(fullContent(true));
    QSignalSpy spy(&page, &PermissionHouseBookWidget::valueChange);
    page.findChild<QCheckBox *>("checkBox_addHouse")->click();
    QCOMPARE(spy.size(), 1);
    const QList<QVariantMap> list = lastList(spy);
    QCOMPARE(list.size(), 32);
    const QVariantList filled = fullContent(true);
    for (int i = 0; i < kOrder.size(); ++i) {
        QVariantMap expected = filled.at(i).toMap();
        if (kOrder.at(i) == 7)
            expected.insert("selected", false);
        // Whole maps are compared, so a lost or added key fails too. Only item 7, the box that was
        // clicked, may differ from what was filled in.
        QCOMPARE(list.at(i), expected);
    }
}

void TestPermissionHouseBook::fillReportsNothing()
{
    PermissionHouseBookWidget page;
    QSignalSpy spy(&page, &PermissionHouseBookWidget::valueChange);
    page.setPermissionList(fullContent(true));
    // The second fill turns every selection around, so the controls really change and the silence
    // is not just due to equal values.
    page.setPermissionList(fullContent(false));
    QCOMPARE(spy.size(), 0);
    QCOMPARE(page.findChild<QLineEdit *>("lineEdit_privateHouseChange")->text(), QStringLiteral("5"));
}

// The last column holds one value per expected report: typing "15" reports 1 and then 15, one for
// each key, while an empty list means that no report may come at all.
void TestPermissionHouseBook::rangesAndCounts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantList>("reported");
    QTest::newRow("self only") << "comboBox_deleteHouse" << "2" << 36 << "range" << QVariantList{2};
    QTest::newRow("own store") << "comboBox_watchSuoPanHouse" << "1" << 102 << "range" << QVariantList{1};
    QTest::newRow("typed digits") << "lineEdit_privateHouseChange" << "15" << 34 << "count" << QVariantList{1, 15};
    QTest::newRow("letters refused") << "lineEdit_seeCompanyNum" << "ab" << 29 << "count" << QVariantList{};
    QTest::newRow("letters refused, upper limit") << "lineEdit_privateHouseUpperLimit" << "9x" << 101 << "count"
                                                  << QVariantList{9};
    // A fraction or a sign is refused, and so are the digits after it: "5.5"
    // was stored as 55 and "-5" as 5.
    QTest::newRow("fraction refused") << "lineEdit_seeCompanyNum" << "5.5" << 29 << "count" << QVariantList{5};
    QTest::newRow("sign refused") << "lineEdit_privateHouseChange" << "-5" << 34 << "count" << QVariantList{};
}

void TestPermissionHouseBook::rangesAndCounts()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(int, item);
    QFETCH(QString, key);
    QFETCH(QVariantList, reported);
    PermissionHouseBookWidget page;
    page.show();
    QSignalSpy spy(&page, &PermissionHouseBookWidget::valueChange);
    // The name alone does not tell the kind of control: if no range box has it, it must belong to
    // a count field.
    if (auto *combo = page.findChild<CustomComboBox *>(control)) {
        combo->setCurrentIndex(input.toInt());
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test emits it itself.
        emit combo->activated(input.toInt());
    } else {
        auto *edit = page.findChild<QLineEdit *>(control);
        QVERIFY(edit);
        edit->clear();
        // Removes a hint that may still be showing, so the one read below belongs to these keys.
        hideRefusal();
        QTest::keyClicks(edit, input);
        // Whatever was refused was said, with what the field takes; a mark
        // or a letter refused with the keys after it is named with them.
        const QString refusedRun = input.mid(edit->text().size());
        if (edit->text() != input)
            QCOMPARE(shownRefusal(), refusedTextHint(refusedRun, countHint()));
        hideRefusal();
    }
    QCOMPARE(spy.size(), reported.size());
    // Reports are compared one by one in the order they came, so a wrong value in between is
    // noticed even if the last one is right.
    for (int i = 0; i < reported.size(); ++i) {
        const QVariantMap map = itemIn(spy.at(i).at(0).value<QList<QVariantMap>>(), item);
        QCOMPARE(map.value(key).toInt(), reported.at(i).toInt());
        QVERIFY(!map.contains("id"));   // never filled: only the touched key
    }
}

void TestPermissionHouseBook::uncheckingAGoverningItemClearsItsDependents()
{
    PermissionHouseBookWidget page;
    page.show();
    page.setPermissionList(fullContent(true));
    QWidget *row = page.findChild<QWidget *>("widget_modifyLouDong");
    QWidget *states = page.findChild<QWidget *>("widget_stateSaleChoose");
    // isVisible() is true only if the parents are visible too, which is why the page is shown
    // before it is filled.
    QVERIFY(row->isVisible() && states->isVisible());
    QSignalSpy spy(&page, &PermissionHouseBookWidget::valueChange);

    page.findChild<QCheckBox *>("checkBox_modifyBaseMessage")->click();
    // The box and the items that depend on it change in a single report, so a listener never gets
    // a list in which only some of them are cleared.
    QCOMPARE(spy.size(), 1);
    QVERIFY(!row->isVisible());
    QVERIFY(!page.findChild<QCheckBox *>("checkBox_modifyLouDong")->isChecked());
    QCOMPARE(itemIn(lastList(spy), 11).value("selected"), QVariant(false));
    QCOMPARE(itemIn(lastList(spy), 112).value("selected"), QVariant(false));

    page.findChild<QCheckBox *>("checkBox_seeSaleStateHouse")->click();
    QCOMPARE(spy.size(), 2);
    QVERIFY(!states->isVisible());
    // The selected state codes are cleared along with the item: ",A,成交" becomes an empty string.
    QCOMPARE(itemIn(lastList(spy), 114).value("sons"), QVariant(QString()));
    page.findChild<QCheckBox *>("checkBox_seeSaleStateHouse")->click();
    QVERIFY(states->isVisible());
    // Checking the item again brings the state boxes back, but not the ticks they had before.
    for (QCheckBox *box : states->findChildren<QCheckBox *>())
        QVERIFY(!box->isChecked());
}

void TestPermissionHouseBook::stateBoxesUseTheCompanysLabels()
{
    const QJsonArray labels{QJsonObject{{"title", "A"}, {"lable", "急售"}}};
    // The labels are JSON text stored as a string inside another JSON object, so they are encoded
    // twice.
    const QJsonObject bookset{{"chushoustate", QString::fromUtf8(QJsonDocument(labels).toJson(QJsonDocument::Compact))}};
    HouseBookSet_SqlTable table;   // makes the table
    // Stored before the page is built, so the labels are already there whenever the page reads
    // them.
    QVERIFY(HouseBookSet_SqlTable::updateValue("bookset", QString::fromUtf8(QJsonDocument(bookset).toJson())));
    PermissionHouseBookWidget page;
    page.setPermissionList(fullContent(true));
    const QList<QCheckBox *> boxes = page.findChild<QWidget *>("widget_stateSaleChoose")->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 9);
    // A code with a label shows as the label with the code in brackets; a code without one, such
    // as B, shows alone.
    QCOMPARE(boxes.at(0)->text(), QStringLiteral("急售(A)"));
    QCOMPARE(boxes.at(1)->text(), QStringLiteral("B"));
    // The filled codes ",A,成交" tick the first box and "成交" only.
    QStringList ticked;
    for (QCheckBox *box : boxes) {
        if (box->isChecked())
            ticked << box->text();
    }
    QCOMPARE(ticked, (QStringList{"急售(A)", "成交"}));

    QSignalSpy spy(&page, &PermissionHouseBookWidget::valueChange);
    boxes.at(0)->click();
    QCOMPARE(itemIn(lastList(spy), 114).value("sons"), QVariant(QStringLiteral(",成交")));
    boxes.at(1)->click();
    // A newly ticked code goes to the end: B follows "成交" although its box comes earlier in the
    // row.
    QCOMPARE(itemIn(lastList(spy), 114).value("sons"), QVariant(QStringLiteral(",成交,B")));
}

void TestPermissionHouseBook::unknownIdsAndRangesLeaveThePage()
{
    PermissionHouseBookWidget page;
    auto *combo = page.findChild<CustomComboBox *>("comboBox_seePrivateHouseLouDong");
    page.setPermissionList({QVariantMap{{"id", 31}, {"selected", true}, {"range", 1}}});
    QCOMPARE(combo->currentIndex(), 1);
    page.setPermissionList({QVariantMap{{"id", 31}, {"selected", true}, {"range", 2}},
                            QVariantMap{{"id", 999}, {"selected", true}}});
    // The range box has no entry to show for range 2 and stays at index 1.
    QCOMPARE(combo->currentIndex(), 1);
    const QList<QVariantMap> held = page.valueList();
    // The held value is still the 2 that was filled in, so it is not replaced by what the box
    // happens to show.
    QCOMPARE(itemIn(held, 31).value("range").toInt(), 2);
    // An id that the page does not know is dropped and never reported back.
    for (const QVariantMap &item : held)
        QVERIFY(item.value("id").toInt() != 999);
}

// The page's own style sheet reaches its range boxes: they are drawn with
// their grey frame, not as bare text with a stray arrow.
void TestPermissionHouseBook::rangeBoxesKeepTheirFrame()
{
    PermissionHouseBookWidget page;
    page.resize(700, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *box = page.findChild<QComboBox *>(QStringLiteral("comboBox_deleteHouse"));
    QVERIFY(box);
    QCOMPARE(box->size(), QSize(120, 30));
    const QImage look = box->grab().toImage();
    const QColor frame(200, 200, 200);
    // The middles of the left, top and bottom edges of the 120 x 30 box, away from the corners and
    // from the arrow.
    for (const QPoint &edge : {QPoint(0, 15), QPoint(60, 0), QPoint(60, 29)})
        QVERIFY2(look.pixelColor(edge) == frame,
                 qPrintable(QStringLiteral("%1,%2: %3").arg(edge.x()).arg(edge.y()).arg(look.pixelColor(edge).name())));
}

void TestPermissionHouseBook::rowsKeepTheirPlaces_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("scrolling") << 600;
    QTest::newRow("taller than the rows") << 2600;
}

// Rows of 40 pixels with their range box, count or unit at the right end; on
// a tall page the rows from "房源推广-推送房源" on go to the bottom, on a short
// one the rows scroll with no gap among them.
void TestPermissionHouseBook::rowsKeepTheirPlaces()
{
    QFETCH(int, height);
    PermissionHouseBookWidget page;
    page.resize(559, height);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (QComboBox *box : page.findChildren<QComboBox *>()) {
        QWidget *row = box->parentWidget();
        QCOMPARE(row->height(), 40);
        QCOMPARE(box->size(), QSize(120, 30));
        // QRect::right() is the last column inside the rectangle, so a margin of 10 pixels means
        // width - 1 - 10: in a row 500 wide the box ends at column 489.
        QCOMPARE(box->geometry().right(), row->width() - 1 - 10);
        // The lists' rows are 30 high, whatever height the style sheet gives.
        QCOMPARE(box->view()->sizeHintForRow(0), 30);
    }
    // Makes sure that the loop above has really checked the boxes and did not run over an empty
    // list.
    QCOMPARE(page.findChildren<QComboBox *>().size(), 17);
    for (const char *unit : {"label", "label_2", "label_3"}) {
        auto *label = page.findChild<QLabel *>(QLatin1String(unit));
        QCOMPARE(label->geometry().right(), label->parentWidget()->width() - 1 - 10);
    }
    // The indented row sits under its item, with its two boxes.
    auto *louDong = page.findChild<QCheckBox *>(QStringLiteral("checkBox_modifyLouDong"));
    // The dependent row is indented by 20 pixels against the ordinary rows, whose boxes start at
    // 30.
    QCOMPARE(louDong->x(), 50);
    QCOMPARE(page.findChild<QCheckBox *>(QStringLiteral("checkBox_addHouse"))->x(), 30);

    auto *scroll = page.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    const int above = page.findChild<QWidget *>(QStringLiteral("widget_house_zhiding"))->geometry().bottom();
    const int below = page.findChild<QWidget *>(QStringLiteral("widget_houseDescribe_push"))->y();
    QWidget *contents = scroll->widget();
    const int last = page.findChild<QWidget *>(QStringLiteral("widget_privateToPublic"))->geometry().bottom();
    // Separates the two data rows, 600 and 2600: the first must scroll, the second has height to
    // spare.
    if (height < 1000) {
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // bottom() is the last row inside a widget, hence the - 1: with above at 99 and below at
        // 105 there are 5 free pixels, the spacing expected here.
        QCOMPARE(below - above - 1, 5);
    } else {
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QVERIFY(below - above > 200);
        // On the tall page the spare height goes between the two groups, so the last row ends 10
        // pixels above the bottom of the contents.
        QCOMPARE(last, contents->height() - 1 - 10);
    }
}

QTEST_MAIN(TestPermissionHouseBook)
#include "tst_permissionhousebook.moc"
