#include "../ScriptedAlerts.h"

#include "widgets/controls/CustomComboBox.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/rights/PermissionCommunityWidget.h"
#include "widgets/rights/PermissionContractWidget.h"
#include "widgets/rights/PermissionCountPages.h"
#include "widgets/rights/PermissionCustomerBookWidget.h"
#include "widgets/rights/PermissionHouseBookWidget.h"
#include "widgets/rights/PermissionNewHouseProductWidget.h"
#include "widgets/rights/PermissionRangePages.h"
#include "widgets/rights/RightsRange.h"
#include "widgets/rights/SettingsWindowFrame.h"
#include "widgets/rights/CustomTreeWidget.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The rights pages of the small modules: what a fill shows and keeps, what
// a user's change reports, and the grants that wait for a confirmation.
class TestRightsPages : public QObject
{
    Q_OBJECT

private slots:
    void rangeTextsAndCodes_data();
    void rangeTextsAndCodes();
    void rangePagesKeepRangesTheyCannotShow_data();
    void rangePagesKeepRangesTheyCannotShow();
    void rangePagesReportInHeldOrder();
    void countPagesReportTheCount();
    void estatesGrantsWaitForConfirmation();
    void newHouseSectionsJoinNames();
    void customerChainsTakeLaterRightsAway();
    void customerPageStartsWhole();
    void ticksMadeLaterTabInReadingOrder_data();
    void ticksMadeLaterTabInReadingOrder();
    void formRowsKeepTheirShape_data();
    void formRowsKeepTheirShape();
    void settingsFrameKeepsItsColumns_data();
    void settingsFrameKeepsItsColumns();
    void settingsFrameTabsTakeTheKeys();
};

using Items = QList<QVariantMap>;

void TestRightsPages::rangeTextsAndCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("back");
    QTest::newRow("company") << "全公司" << 0 << "全公司";
    QTest::newRow("store") << "所在门店" << 1 << "所在门店";
    QTest::newRow("self") << "仅自己" << 2 << "仅自己";
    QTest::newRow("area") << "所在管理区域" << 3 << "所在管理区域";
    QTest::newRow("business report") << "业务日清" << 0 << "全公司";
    QTest::newRow("management report") << "管理日清" << 1 << "所在门店";
    QTest::newRow("empty") << "" << 0 << "全公司";
    QTest::newRow("other") << "全部" << 0 << "全公司";
}

void TestRightsPages::rangeTextsAndCodes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, back);
    QCOMPARE(rangeCodeOfText(text), code);
    QCOMPARE(permissionRangeValue(text), code);
    QCOMPARE(rangeTextOfCode(code), back);
    QCOMPARE(permissionRangeText(code), back);
    // Codes without a text read as the whole company.
    QCOMPARE(rangeTextOfCode(7), QStringLiteral("全公司"));
    QCOMPARE(rangeTextOfCode(-1), QStringLiteral("全公司"));
}

void TestRightsPages::rangePagesKeepRangesTheyCannotShow_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("shown");   // the box's index after the fill
    QTest::newRow("base store") << "base" << 1 << "comboBox_acount" << 1 << 1;
    QTest::newRow("base area") << "base" << 3 << "comboBox_computer" << 3 << 0;
    QTest::newRow("base negative") << "base" << 1 << "comboBox_acount" << -1 << -1;
    QTest::newRow("e-contract self") << "econtract" << 44 << "comboBox_modifyEleContratct" << 2 << 0;
    QTest::newRow("home page self") << "home" << 49 << "comboBox_modifyGongGao" << 2 << 2;
    QTest::newRow("home page area") << "home" << 49 << "comboBox_modifyGongGao" << 3 << 0;
    QTest::newRow("notice self") << "home" << 46 << "comboBox_publishGongGao" << 2 << 0;
    QTest::newRow("report mode") << "home" << 51 << "comboBox_dayWorkModel" << 1 << 1;
}

void TestRightsPages::rangePagesKeepRangesTheyCannotShow()
{
    QFETCH(QString, page);
    QFETCH(int, item);
    QFETCH(QString, combo);
    QFETCH(int, range);
    QFETCH(int, shown);
    std::unique_ptr<RangeRightsPage> rights;
    if (page == "base")
        rights = std::make_unique<PermissionBaseWidget>();
    else if (page == "econtract")
        rights = std::make_unique<PermissionEleContractWidget>();
    else
        rights = std::make_unique<PermissionPersonalHomePageWidget>();
    QSignalSpy reports(rights.get(), &RangeRightsPage::valueChange);
    const QVariantMap filled{{"id", item}, {"selected", true}, {"range", range}, {"count", 4}, {"sons", ",x"}};
    rights->setPermissionList({filled, QVariantMap{{"id", 999}, {"selected", true}}});
    auto *box = rights->findChild<CustomComboBox *>(combo);
    QVERIFY(box);
    QCOMPARE(box->currentIndex(), shown);
    QCOMPARE(reports.size(), 0);
    // The held item still says what the server said, every key of it.
    QVERIFY(rights->permissionList().contains(filled));
    QVERIFY(!rights->findChild<QCheckBox *>(QStringLiteral("checkBox_dayWorkModel")));
}

void TestRightsPages::rangePagesReportInHeldOrder()
{
    PermissionEleContractWidget page;
    QVariantList content;
    for (int id : {96, 95, 92, 91, 90, 88, 87, 45, 44, 43})
        content << QVariantMap{{"id", id}, {"selected", false}, {"range", 0}};
    page.setPermissionList(content);
    QSignalSpy reports(&page, &RangeRightsPage::valueChange);
    page.itemBox(96)->click();
    QCOMPARE(reports.size(), 1);
    const Items list = reports.at(0).at(0).value<Items>();
    QList<int> order;
    for (const QVariantMap &item : list)
        order << item.value("id").toInt();
    QCOMPARE(order, (QList<int>{43, 44, 45, 87, 88, 90, 91, 92, 95, 96}));
    QCOMPARE(list.last().value("selected"), QVariant(true));
    // Picking the entry already shown still reports.
    emit page.rangeBox(43)->activated(0);
    QCOMPARE(reports.size(), 2);

    // Before any fill: only the touched map holds a key, and no id.
    PermissionBaseWidget fresh;
    QSignalSpy freshReports(&fresh, &RangeRightsPage::valueChange);
    fresh.itemBox(35)->click();
    const Items four = freshReports.at(0).at(0).value<Items>();
    QCOMPARE(four, (Items{{}, {}, {}, QVariantMap{{"selected", true}}}));
}

void TestRightsPages::countPagesReportTheCount()
{
    PermissionCloudHouseWidget cloud;
    QSignalSpy reports(&cloud, &CountRightPage::valueChange);
    const QVariantList content{QVariantMap{{"id", 27}, {"count", 9}},
                               QVariantMap{{"id", 25}, {"selected", true}, {"count", "30"}, {"extra", 1}}};
    cloud.setPermissionList(content);
    // Showing a new count reports it once, as a number, with the other keys.
    QCOMPARE(cloud.countEdit()->text(), QStringLiteral("30"));
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.at(0).at(0).value<Items>(),
             (Items{QVariantMap{{"id", 25}, {"selected", true}, {"count", 30}, {"extra", 1}}}));
    cloud.setPermissionList(content);
    QCOMPARE(reports.size(), 1);

    cloud.countEdit()->clear();
    // A sign's digits are refused with it: "-5" was stored as 5.
    QTest::keyClicks(cloud.countEdit(), QStringLiteral("a-5 "));
    QCOMPARE(cloud.countEdit()->text(), QString());
    // Nine digits at most: no count goes past 32 bits.
    QTest::keyClicks(cloud.countEdit(), QStringLiteral("5000000000"));
    QCOMPARE(cloud.countEdit()->text(), QStringLiteral("500000000"));
    QCOMPARE(reports.last().at(0).value<Items>().first().value("count"), QVariant(500000000));
    cloud.limitBox()->click();
    QCOMPARE(reports.last().at(0).value<Items>().first().value("selected"), QVariant(false));

    // The city page keeps only its own item.
    PermissionCityHouseWidget city;
    city.setPermissionList(content);
    QCOMPARE(city.permissionList().first().value("id"), QVariant(27));
    QCOMPARE(city.countEdit()->text(), QStringLiteral("9"));
}

void TestRightsPages::estatesGrantsWaitForConfirmation()
{
    ScriptedAlerts alerts;
    PermissionCommunityWidget page;
    page.setPermissionList({QVariantMap{{"id", 19}, {"selected", true}}, QVariantMap{{"id", 54}, {"selected", false}},
                            QVariantMap{{"id", 55}, {"selected", true}}, QVariantMap{{"id", 56}, {"selected", false}}});
    QCheckBox *remove = page.itemBox(54), *force = page.itemBox(55), *rename = page.itemBox(56);
    // Item 55 filled after 54: selected but hidden.
    QVERIFY(force->isChecked() && !force->isVisibleTo(&page));
    QVERIFY(rename->isVisibleTo(&page));
    QVERIFY(alerts.shown.isEmpty());
    // The forcing is explained on its own box only.
    QVERIFY(!force->toolTip().isEmpty());
    QVERIFY(rename->toolTip().isEmpty() && remove->toolTip().isEmpty());

    QSignalSpy reports(&page, &PermissionCommunityWidget::valueChange);
    remove->click();
    // A second click before the box is up asks nothing more.
    remove->click();
    AlertWidget *question = alerts.waitForBox(0);
    QVERIFY(question);
    // A second box would come up from the event loop as the first did.
    QVERIFY(testwaits::settle());
    QCOMPARE(alerts.shown.size(), 1);
    QVERIFY(!remove->isChecked());
    QCOMPARE(reports.size(), 0);
    emit question->sureClick();
    QVERIFY(remove->isChecked());
    QVERIFY(force->isVisibleTo(&page));
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.at(0).at(0).value<Items>().at(2).value("selected"), QVariant(true));
    question->closeWidget();

    // Withdrawing asks nothing and takes the forcing with it.
    remove->click();
    QCOMPARE(reports.size(), 2);
    const Items after = reports.at(1).at(0).value<Items>();
    QCOMPARE(after.at(2).value("selected"), QVariant(false));
    QCOMPARE(after.at(3).value("selected"), QVariant(false));
    QVERIFY(!force->isVisibleTo(&page) && !force->isChecked());

    // A refused rename changes nothing.
    rename->click();
    AlertWidget *renameQuestion = alerts.waitForBox(1);
    QVERIFY(renameQuestion);
    emit renameQuestion->cancleClick();
    renameQuestion->closeWidget();
    QVERIFY(!rename->isChecked());
    QCOMPARE(reports.size(), 2);
}

void TestRightsPages::newHouseSectionsJoinNames()
{
    PermissionNewHouseProductWidget page;
    page.setPermissionData({QVariantMap{{"id", 60}, {"selected", true}, {"sons", "楼栋信息,楼盘介绍, 楼盘相册"}},
                            QVariantMap{{"id", 61}, {"selected", false}, {"sons", "销售政策"}}});
    QStringList ticked;
    for (QCheckBox *box : page.sectionBoxes(60))
        if (box->isChecked())
            ticked << box->text();
    // Names match whole: " 楼盘相册" ticks nothing.
    QCOMPARE(ticked, (QStringList{"楼栋信息", "楼盘介绍"}));
    QVERIFY(!page.findChild<QWidget *>(QStringLiteral("widget_modifyMessageChoose"))->isVisibleTo(&page));

    QSignalSpy reports(&page, &PermissionNewHouseProductWidget::valueChange);
    page.itemBox(61)->click();
    QVERIFY(page.findChild<QWidget *>(QStringLiteral("widget_modifyMessageChoose"))->isVisibleTo(&page));
    page.sectionBoxes(61).at(0)->click();   // 楼盘详情
    QCOMPARE(reports.last().at(0).value<Items>().at(1).value("sons"), QVariant("销售政策,楼盘详情"));

    // From nothing, a list begins with a comma; unticking takes the name out.
    PermissionNewHouseProductWidget fresh;
    QSignalSpy freshReports(&fresh, &PermissionNewHouseProductWidget::valueChange);
    fresh.sectionBoxes(60).at(1)->click();
    QCOMPARE(freshReports.last().at(0).value<Items>().first(), (QVariantMap{{"sons", ",楼盘相册"}}));
    fresh.sectionBoxes(60).at(1)->click();
    QCOMPARE(freshReports.last().at(0).value<Items>().first().value("sons"), QVariant(""));
}

void TestRightsPages::customerChainsTakeLaterRightsAway()
{
    PermissionCustomerBookWidget page;
    const auto ids = PermissionCustomerBookWidget::itemNumbers();
    page.setPermissionList({QVariantMap{{"id", 38}, {"selected", true}, {"range", 2}},
                            QVariantMap{{"id", 39}, {"selected", true}}, QVariantMap{{"id", 52}, {"selected", true}},
                            QVariantMap{{"id", 74}, {"selected", false}, {"range", -1}},
                            QVariantMap{{"id", 75}, {"selected", true}},
                            QVariantMap{{"id", 42}, {"selected", false}, {"sons", "删除"}},
                            QVariantMap{{"id", 77}, {"selected", true}, {"sons", ",成交,删除"}}});
    auto *saleRow = page.findChild<QWidget *>(QStringLiteral("widget_salePrivateCustomerSeeContent"));
    auto *newRow = page.findChild<QWidget *>(QStringLiteral("widget_newHousePrivateCustomerSeeContent"));
    QVERIFY(saleRow->isVisibleTo(&page) && page.itemBox(52)->isVisibleTo(&page));
    // A range the box lacks stays in the item; a negative one shows none.
    QCOMPARE(page.rangeBox(38)->currentIndex(), 0);
    QCOMPARE(page.valueList().at(ids.indexOf(38)).value("range"), QVariant(2));
    QCOMPARE(page.rangeBox(74)->currentIndex(), -1);
    // Item 75 came after 74: ticked, its phone box shown, inside the hidden row.
    QVERIFY(!newRow->isVisibleTo(&page));
    QVERIFY(page.itemBox(75)->isChecked());
    QVERIFY(page.itemBox(76)->isVisibleTo(newRow));
    // An unticked group keeps none of its words.
    QVERIFY(!page.findChild<QWidget *>(QStringLiteral("widget_publicCustomer_manager_choose"))->isVisibleTo(&page));
    QCOMPARE(page.valueList().at(ids.indexOf(42)).value("sons"), QVariant(QString()));
    QStringList ticked;
    for (QCheckBox *box : page.groupBoxes(77))
        if (box->isChecked())
            ticked << box->text();
    QCOMPARE(ticked, (QStringList{"成交", "删除"}));

    QSignalSpy reports(&page, &PermissionCustomerBookWidget::valueChange);
    page.itemBox(38)->click();
    QCOMPARE(reports.size(), 1);
    const Items list = reports.at(0).at(0).value<Items>();
    QCOMPARE(list.size(), 13);
    QCOMPARE(list.at(ids.indexOf(39)).value("selected"), QVariant(false));
    QCOMPARE(list.at(ids.indexOf(52)).value("selected"), QVariant(false));
    QVERIFY(!saleRow->isVisibleTo(&page));
    // Ticked again: the row comes back cleared, the phone box hidden until
    // the detail page is granted.
    page.itemBox(38)->click();
    QVERIFY(saleRow->isVisibleTo(&page) && !page.itemBox(39)->isChecked());
    QVERIFY(!page.itemBox(52)->isVisibleTo(&page));
    page.itemBox(39)->click();
    QVERIFY(page.itemBox(52)->isVisibleTo(&page) && !page.itemBox(52)->isChecked());

    // Customer kinds from nothing: a leading comma, as stored.
    page.itemBox(113)->click();
    page.groupBoxes(113).at(0)->click();
    page.groupBoxes(113).at(2)->click();
    QCOMPARE(reports.last().at(0).value<Items>().at(ids.indexOf(113)).value("sons"), QVariant(",购房,新房"));
}

void TestRightsPages::customerPageStartsWhole()
{
    PermissionCustomerBookWidget page;
    for (const char *part : {"widget_salePrivateCustomerSeeContent", "widget_rentPrivateCustomerSeeContent",
                             "widget_newHousePrivateCustomerSeeContent", "widget_seePublicCustomerPhone_range",
                             "widget_publicCustomer_manager_choose", "widget__privateCustomer_manager_choose"})
        QVERIFY2(page.findChild<QWidget *>(QLatin1String(part))->isVisibleTo(&page), part);
    for (int id : PermissionCustomerBookWidget::itemNumbers()) {
        QVERIFY(page.itemBox(id)->isVisibleTo(&page) && !page.itemBox(id)->isChecked());
        if (QComboBox *range = page.rangeBox(id))
            QCOMPARE(range->currentText(), QStringLiteral("全公司"));
        for (QCheckBox *box : page.groupBoxes(id))
            QVERIFY(box->isVisibleTo(&page) && !box->isChecked());
    }
    // Four boxes to a grid row, filled row by row.
    auto *grid = page.findChild<QGridLayout *>(QStringLiteral("gridLayout_privateManager"));
    QStringList rows[2];
    for (QCheckBox *box : page.groupBoxes(77)) {
        int row = -1, column = -1, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
        QVERIFY(row == 0 || row == 1);
        QCOMPARE(column, rows[row].size());
        rows[row] << box->text();
    }
    QCOMPARE(rows[0], (QStringList{"分配", "成交", "转为公客", "删除"}));
    QCOMPARE(rows[1], QStringList{"修改状态"});
}

namespace {

// Shows page at the given height and checks its rows: 40 pixels each, every
// range box at the row's right end after its check box, and on a tall page
// the room below the last row left empty.
template<typename Page>
void checkRowShapes(Page &page, const QList<int> &ids, const char *lastRow, int height)
{
    page.resize(565, height);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int id : ids) {
        QCheckBox *box = page.itemBox(id);
        QComboBox *range = page.rangeBox(id);
        QWidget *row = (box ? static_cast<QWidget *>(box) : range)->parentWidget();
        QCOMPARE(row->height(), 40);
        if (range) {
            QCOMPARE(range->size(), QSize(120, 30));
            QCOMPARE(range->geometry().right(), row->width() - 1 - 10);
            if (box)
                QCOMPARE(box->geometry().right() + 1, range->geometry().left());
        }
    }
    if (height > 1000)
        QVERIFY(page.template findChild<QWidget *>(QLatin1String(lastRow))->geometry().bottom() < height - 200);
}

} // namespace

void TestRightsPages::formRowsKeepTheirShape_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("height");
    QTest::newRow("customer scrolling") << "customer" << 400;
    QTest::newRow("customer tall") << "customer" << 1400;
    QTest::newRow("base short") << "base" << 120;
    QTest::newRow("base tall") << "base" << 1400;
    QTest::newRow("home page tall") << "home" << 1400;
    QTest::newRow("electronic contracts short") << "econtract" << 300;
    QTest::newRow("contracts tall") << "contract" << 1400;
    QTest::newRow("daily count tall") << "count" << 1400;
    QTest::newRow("new house scrolling") << "newhouse" << 300;
    QTest::newRow("new house tall") << "newhouse" << 1400;
}

namespace {

// Steps of page's Tab chain that go up a line: Tab after a control reaches
// one that stands above it. A page read top to bottom has none.
QStringList upwardSteps(QWidget *page)
{
    QList<QWidget *> stops;
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy() && !qobject_cast<QAbstractScrollArea *>(w))
            stops << w;
    }
    QStringList faults;
    for (int i = 1; i < stops.size(); ++i) {
        const QRect before(stops.at(i - 1)->mapTo(page, QPoint()), stops.at(i - 1)->size());
        const QRect after(stops.at(i)->mapTo(page, QPoint()), stops.at(i)->size());
        if (after.center().y() < before.top())
            faults << QStringLiteral("%1 (y %2) → %3 (y %4)")
                          .arg(QLatin1String(stops.at(i - 1)->metaObject()->className()))
                          .arg(before.top())
                          .arg(stops.at(i)->property("text").toString().isEmpty()
                                   ? QLatin1String(stops.at(i)->metaObject()->className())
                                   : stops.at(i)->property("text").toString())
                          .arg(after.top());
    }
    return faults;
}

} // namespace

void TestRightsPages::ticksMadeLaterTabInReadingOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("customer book") << "customer";
    QTest::newRow("house book") << "housebook";
    QTest::newRow("new house") << "newhouse";
}

// The operation, state and section ticks are made after the page: Tab
// reaches each where it stands, under its item, never after the rows below.
void TestRightsPages::ticksMadeLaterTabInReadingOrder()
{
    QFETCH(QString, page);
    std::unique_ptr<QWidget> shown;
    if (page == "customer")
        shown = std::make_unique<PermissionCustomerBookWidget>();
    else if (page == "housebook")
        shown = std::make_unique<PermissionHouseBookWidget>();
    else
        shown = std::make_unique<PermissionNewHouseProductWidget>();
    shown->resize(565, 2400);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const QStringList faults = upwardSteps(shown.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestRightsPages::formRowsKeepTheirShape()
{
    QFETCH(QString, page);
    QFETCH(int, height);
    if (page == "customer") {
        PermissionCustomerBookWidget customer;
        checkRowShapes(customer, PermissionCustomerBookWidget::itemNumbers(), "widget_privateCustomer_manager_total",
                       height);
    } else if (page == "base") {
        PermissionBaseWidget base;
        checkRowShapes(base, {1, 3, 5, 35}, "widget_managerStore", height);
    } else if (page == "count") {
        // The count and its unit end the row.
        PermissionCloudHouseWidget cloud;
        cloud.resize(565, height);
        cloud.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cloud));
        QWidget *row = cloud.limitBox()->parentWidget();
        auto *unit = row->findChild<QLabel *>(QStringLiteral("label"));
        QCOMPARE(row->height(), 40);
        QCOMPARE(unit->geometry().right(), row->width() - 1 - 10);
        QCOMPARE(cloud.countEdit()->geometry().right() + 1, unit->geometry().left());
        QCOMPARE(cloud.limitBox()->geometry().right() + 1, cloud.countEdit()->geometry().left());
    } else if (page == "newhouse") {
        PermissionNewHouseProductWidget newHouse;
        newHouse.resize(565, height);
        newHouse.show();
        QVERIFY(QTest::qWaitForWindowExposed(&newHouse));
        for (int id : {60, 61, 71, 72, 85, 86})
            QCOMPARE(newHouse.itemBox(id)->parentWidget()->height(), 40);
        // Sections four to a line, indented under their item.
        const QList<QCheckBox *> sections = newHouse.sectionBoxes(60);
        QCOMPARE(sections.at(0)->x(), 55);
        QCOMPARE(sections.at(4)->x(), 55);
        QCOMPARE(sections.at(3)->y(), sections.at(0)->y());
        QVERIFY(sections.at(4)->y() >= sections.at(0)->geometry().bottom());
        QVERIFY(sections.at(1)->x() > sections.at(0)->geometry().right());
        auto *scroll = newHouse.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QWidget *lastRow = newHouse.itemBox(86)->parentWidget();
        if (height < 500) {
            QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        } else {
            QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
            // The rows stay at the top; a hidden section area gives its room up.
            const int bottom = lastRow->geometry().bottom();
            QVERIFY(bottom < height - 200);
            newHouse.itemBox(60)->click();
            newHouse.itemBox(60)->click();
            QTRY_VERIFY(lastRow->geometry().bottom() < bottom - 30);
        }
    } else if (page == "contract") {
        PermissionContractWidget contracts;
        checkRowShapes(contracts, {21, 22, 23, 89, 28}, "widget_seeContract", height);
    } else if (page == "econtract") {
        PermissionEleContractWidget contracts;
        checkRowShapes(contracts, {43, 44, 45, 87, 96, 88, 90, 92, 91, 95}, "widget_again_print", height);
    } else {
        PermissionPersonalHomePageWidget home;
        checkRowShapes(home, {46, 49, 50, 51, 57}, "widget_mangerPageRange", height);
    }
}

void TestRightsPages::settingsFrameKeepsItsColumns_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("as designed") << QSize(829, 658);
    QTest::newRow("wide and tall") << QSize(1400, 1000);
}

// The settings windows' frame: a 150-pixel column whose 40-pixel tabs stand
// at its top above the job tree, and the rights page with its 60-pixel bar
// at the foot, "取消" and the save button at its right end.
void TestRightsPages::settingsFrameKeepsItsColumns()
{
    QFETCH(QSize, size);
    QWidget window;
    window.setObjectName(QStringLiteral("CustomerBookSetWidget"));
    auto *rightsView = new QWidget;
    SettingsWindowFrame frame(&window, rightsView);
    QPushButton *first = frame.addTab(QStringLiteral("pushButton_base"), QStringLiteral("基础设置"));
    QPushButton *second = frame.addTab(QStringLiteral("pushButton_saleHouse"), QStringLiteral("二手房客户"));
    frame.jobTree()->setTitle(QStringLiteral("角色设置"));
    frame.jobTree()->setSonTrees({QStringLiteral("店长"), QStringLiteral("置业顾问")}, true);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWidget *column = window.findChild<QWidget *>(QStringLiteral("widget_10"));
    QCOMPARE(column->geometry(), QRect(0, 0, 150, size.height()));
    QCOMPARE(first->geometry(), QRect(0, 0, 150, 40));
    QCOMPARE(second->geometry(), QRect(0, 40, 150, 40));
    auto *scroll = window.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QCOMPARE(scroll->y(), 80);
    QCOMPARE(scroll->geometry().bottom(), size.height() - 1);
    // The tree stays at the top of its area; the filler takes the rest.
    QCOMPARE(frame.jobTree()->y(), 0);
    QWidget *filler = window.findChild<QWidget *>(QStringLiteral("widget_1"));
    QCOMPARE(filler->y(), frame.jobTree()->geometry().bottom() + 1);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);

    QCOMPARE(frame.pages()->geometry(), QRect(150, 0, size.width() - 150, size.height()));
    QWidget *bar = window.findChild<QWidget *>(QStringLiteral("widget_bottom"));
    QCOMPARE(bar->height(), 60);
    QCOMPARE(bar->geometry().bottom(), frame.pages()->height() - 1);
    QCOMPARE(frame.cancelButton()->size(), QSize(60, 30));
    QCOMPARE(frame.saveButton()->height(), 30);
    QCOMPARE(frame.saveButton()->geometry().right(), bar->width() - 1 - 25);
    QCOMPARE(frame.cancelButton()->geometry().right() + 1 + 10, frame.saveButton()->x());
}

// The side tabs switch pages without the mouse: Tab reaches them (a hidden
// one passed over), Down and Up open the tab below or above as a click does
// and move the keyboard there, framed; Space and Return open the tab they
// are on, once a press.
void TestRightsPages::settingsFrameTabsTakeTheKeys()
{
    installFocusMark();
    QWidget window;
    window.setObjectName(QStringLiteral("CustomerBookSetWidget"));
    SettingsWindowFrame frame(&window, new QWidget);
    QPushButton *first = frame.addTab(QStringLiteral("pushButton_base"), QStringLiteral("基础设置"));
    QPushButton *hidden = frame.addTab(QStringLiteral("pushButton_saleHouse"), QStringLiteral("二手房客户"));
    QPushButton *last = frame.addTab(QStringLiteral("pushButton_rentHouse"), QStringLiteral("租房客户"));
    hidden->hide();
    // A page made after the tabs, in front, as the books' windows add theirs.
    auto *base = new QWidget;
    auto *field = new QLineEdit(base);
    frame.pages()->addWidget(base);
    frame.pages()->setCurrentWidget(base);
    QSignalSpy firstOpened(first, &QPushButton::clicked);
    QSignalSpy lastOpened(last, &QPushButton::clicked);
    window.resize(829, 658);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), first);

    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), last);
    QCOMPARE(lastOpened.size(), 1);
    QVERIFY(focusMarkOn(last));
    // At the end the keyboard stays and nothing opens again.
    QTest::keyClick(last, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), last);
    QCOMPARE(lastOpened.size(), 1);
    QTest::keyClick(last, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(firstOpened.size(), 1);

    QTest::keyClick(first, Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(first, &repeat);
    QCOMPARE(firstOpened.size(), 2);
    QTest::keyClick(first, Qt::Key_Space);
    QCOMPARE(firstOpened.size(), 3);
    // Tab goes on from the last tab to the job tree's head, then to the page.
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), frame.jobTree()->headLabel());
    QTest::keyClick(frame.jobTree()->headLabel(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field);
}

QTEST_MAIN(TestRightsPages)
#include "tst_rightspages.moc"
