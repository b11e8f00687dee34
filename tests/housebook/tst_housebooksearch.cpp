/*
 * Checks the search panel of the house book list: which items it offers and in what order, and how
 * searching and resetting affect the rows. init() fills a temporary store with 45 sale listings, a
 * manager and a stored choice of search items, all before a list widget is built. setListKind()
 * then sets up the panel and runs the first search, and each finished search is recognised by one
 * more countShown signal.
 */
#include "TestSupport.h"
#include "HouseBookFixture.h"

#include "housebook/HouseBookListWidget.h"

#include "core/AppGlobals.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/search/HouseSearchView.h"
#include "widgets/search/HouseSearch_FifthWidget.h"
#include "widgets/search/HouseSearch_FirstWidget.h"
#include "widgets/search/HouseSearch_FourWidget.h"
#include "widgets/search/HouseSearch_SevenWidget.h"
#include "widgets/search/HouseSearch_SixWidget.h"
#include "widgets/search/HouseSearch_ZeroWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace HouseBookFixture;

namespace {

QVariantMap saleListing(int id)
{
    // The price follows from the id, so a price range translates directly into ids: listing 40
    // costs 140. The dates are the same in all rows and so cannot tell them apart when sorting.
    return QVariantMap{{"id", id},          {"types", 0},       {"userphone", kMe}, {"companyid", 7},
                       {"storeid", 1},      {"housestatus", 1}, {"newstate", "A"},  {"name", QString("小区%1").arg(id)},
                       {"price", 100.0 + id}, {"createtime", "2024-01-01 00:00:00"}, {"lasttime", "2024-01-02 00:00:00"}};
}

QList<int> idsOf(const QList<HouseBookListWidget::HouseData> &rows)
{
    QList<int> ids;
    for (const auto &row : rows)
        ids << int(row.id.value());
    return ids;
}

} // namespace

class TestHouseBookSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panelShowsTheBooksChosenItems();
    void searchAndReset();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

void TestHouseBookSearch::init()
{
    m_root = std::make_unique<TempAppRoot>();
    QVERIFY(openHouseDatabases());
    // With the page size of 20 set below, 45 rows need three pages (20, 20 and 5), so the total
    // and the rows of one page are different numbers.
    for (int id = 1; id <= 45; ++id)
        QVERIFY(insertListing(saleListing(id)));
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", true}, {"storeid", 1}, {"phone", kMe}};
    user.updateValue("init", json(QJsonObject{{"companyid", 7}, {"userinfo", info}}));
    user.updateValue("userauth", json(QJsonArray{}));
    HouseBookSet_SqlTable set;
    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 20));
    // The sale book's chosen items, in the agent's order; 9 is not chosen.
    QJsonArray items;
    for (int id : {23, 26, 10, 9, 20, 1, 28})
        items.append(QJsonObject{{"id", id}, {"choose", id != 9}});
    QVERIFY(HouseBookSet_SqlTable::updateValue("mysalesearch", json(items)));
}

void TestHouseBookSearch::cleanup()
{
    // The databases are closed before the folder that holds their files is released.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestHouseBookSearch::panelShowsTheBooksChosenItems()
{
    HouseBookListWidget list;
    list.resize(1400, 800);
    list.setListKind(4, 0);
    HouseSearchView *panel = list.searchView();
    QCOMPARE(panel->listKind(), 0);
    QList<int> ids;
    for (const QVariantMap &item : panel->searchItems())
        ids << item.value("id").toInt();
    // The chosen items in the stored order, then those the book offers that the stored set lacks.
    QCOMPARE(ids.mid(0, 6), QList<int>({23, 26, 10, 20, 1, 28}));
    QVERIFY(!ids.contains(9));
    const QList<QWidget *> widgets = panel->searchItemWidgets();
    // The widgets stand in the same order as the items, so index 0 belongs to item 23, index 1 to
    // item 26 and so on up to index 5 for item 28. searchAndReset() relies on this when it takes
    // the price range from index 1.
    QVERIFY(qobject_cast<HouseSearch_ZeroWidget *>(widgets.at(0)));
    QVERIFY(qobject_cast<HouseSearch_FourWidget *>(widgets.at(1)));
    QVERIFY(qobject_cast<HouseSearch_FirstWidget *>(widgets.at(2)));
    QVERIFY(qobject_cast<HouseSearch_SevenWidget *>(widgets.at(3)));
    QVERIFY(qobject_cast<HouseSearch_SixWidget *>(widgets.at(4)));
    QVERIFY(qobject_cast<HouseSearch_FifthWidget *>(widgets.at(5)));
    // The state item holds the list's default states A to D.
    QCOMPARE(panel->searchItems().at(3).value("content").toString(), QString("A,B,C,D"));

    // The pending shortcut writes its keyword into the keyword item.
    list.showPending();
    QCOMPARE(widgets.at(0)->findChild<QLineEdit *>("lineTextEdit")->text(), QString("待处理"));
}

void TestHouseBookSearch::searchAndReset()
{
    HouseBookListWidget list;
    // Attached before setListKind(), so that the signal of the first search is counted as well.
    QSignalSpy counted(&list, &HouseBookListWidget::countShown);
    list.resize(1400, 800);
    list.setListKind(4, 0);
    QTRY_COMPARE(counted.count(), 1);
    QCOMPARE(list.totalCountValue(), 45);

    HouseSearchView *panel = list.searchView();
    auto *range = qobject_cast<HouseSearch_FourWidget *>(panel->searchItemWidgets().at(1));
    range->findChild<QLineEdit *>("firstLineEdit")->setText("140");
    range->findChild<QLineEdit *>("secondLineEdit")->setText("142");
    panel->findChild<QPushButton *>("searchButton")->click();
    QTRY_COMPARE(counted.count(), 2);
    // Both limits are included: prices 140 to 142 match listings 40, 41 and 42, shown with the
    // highest id first.
    QCOMPARE(idsOf(list.pageRows()), QList<int>({42, 41, 40}));
    QCOMPARE(list.currentPageNumber(), 1);

    // "重置" clears the items and searches nothing: the rows stay until the next search.
    QSignalSpy reset(panel, &HouseSearchView::againSet);
    QSignalSpy searched(panel, &HouseSearchView::searchParam);
    panel->findChild<QPushButton *>("clearButton")->click();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(searched.count(), 0);
    // Gives a search wrongly started by the reset time to finish; without this wait the unchanged
    // count of 2 would prove little.
    QVERIFY(testwaits::settle());
    QCOMPARE(counted.count(), 2);
    QCOMPARE(idsOf(list.pageRows()), QList<int>({42, 41, 40}));
    QCOMPARE(range->findChild<QLineEdit *>("firstLineEdit")->text(), QString());

    // The cleared range takes effect only now, and the total returns to all 45 listings.
    panel->findChild<QPushButton *>("searchButton")->click();
    QTRY_COMPARE(counted.count(), 3);
    QCOMPARE(list.totalCountValue(), 45);
}

QTEST_MAIN(TestHouseBookSearch)
#include "tst_housebooksearch.moc"
