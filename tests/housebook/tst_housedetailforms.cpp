// The listing detail's first page and its cooperation, viewing and change tabs keep
// their parts where the agent expects them at the page's own size: the two
// columns share the width 525 : 325, the rows of the left column keep their
// heights and margins, the badges and buttons their sizes, and the tag area
// grows by one 25-pixel row for every five tags.

#include "DetailDemoFixture.h"

#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "housebook/detail/HouseDetailDescribesWidget.h"
#include "housebook/detail/HouseDetailFirstPageWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"

#include <QLabel>
#include <QNetworkProxy>
#include <QtTest>

#include <memory>

class TestHouseDetailForms : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    // Requests then go straight to the demo server, with no application proxy between.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    // QtTest runs this before each data row, so each row gets its own demo company and session.
    // The demo has to be started first, because the sign-in takes its phone number from m_company.
    void init() { QVERIFY(startDemo(5, 20)); QVERIFY(signInDemo(m_company->demoAccount().phone, true)); }
    void cleanup() { stopDemo(); }
    void partsKeepTheirPlaces_data();
    void partsKeepTheirPlaces();
    void photoCaptionShowsWhole();
    void tagAreaGrowsByFives_data();
    void tagAreaGrowsByFives();
    void numbersReadAsTheListShowsThem_data();
    void numbersReadAsTheListShowsThem();
};

namespace {

// Builds the form named in a row's "form" column; the caller owns it. Any name not compared here
// gives the first page, which is how "first" in the table works.
std::unique_ptr<QWidget> makeForm(const QString &kind)
{
    if (kind == QLatin1String("roles"))
        return std::make_unique<HouseBookDetailSeperateWidget>();
    if (kind == QLatin1String("viewings"))
        return std::make_unique<HouseBookDetailTakeLookHistoryWidget>();
    if (kind == QLatin1String("changes"))
        return std::make_unique<HouseBookDetailModifyHistoryWidget>();
    return std::make_unique<HouseDetailFirstPageWidget>(nullptr, 1);
}

} // namespace

// Each QRect reads as x, y, width and height inside the form. Places that touch have to move
// together with their neighbours: the cooperation list ends at 604, its rule at 605 and its footer
// at 650.
void TestHouseDetailForms::partsKeepTheirPlaces_data()
{
    // Where object stands inside its form at the form's own size; -1 is any.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRect>("place");

    // The first page is 900 wide. 900 * 525 / 850 gives 555.9 and 900 * 325 / 850 gives 344.1, so
    // the columns come out as 556 and 344.
    QTest::newRow("left column") << "first" << "leftWidget" << QRect(0, 0, 556, 640);
    QTest::newRow("right column") << "first" << "rightWidget" << QRect(556, 0, 344, 640);
    // Rows of the left column keep 25 pixels free at each side: 556 - 25 - 25 = 506.
    QTest::newRow("name row") << "first" << "widget_4" << QRect(25, 5, 506, 40);
    QTest::newRow("address row") << "first" << "widget_3" << QRect(25, 45, 506, 30);
    QTest::newRow("rule under the address") << "first" << "line" << QRect(25, 75, 506, 1);
    QTest::newRow("summary grid under the rule") << "first" << "widget_5" << QRect(25, 76, 506, -1);
    // The paging row ends at 590 + 45 = 635, which leaves 5 of the 640 pixels below it.
    QTest::newRow("paging row at the foot") << "first" << "widget_7" << QRect(25, 590, 506, 45);
    QTest::newRow("rule over the paging row") << "first" << "line_3" << QRect(25, 589, 506, 1);
    QTest::newRow("room button") << "first" << "pushButton_look_room" << QRect(-1, -1, -1, 23);
    QTest::newRow("map button") << "first" << "mapButton" << QRect(-1, -1, 20, 20);
    QTest::newRow("key cell row") << "first" << "stackedWidget_keys" << QRect(-1, -1, -1, 26);
    // The right column starts at 556 and keeps 10 pixels free on both sides, so these parts start
    // at 566 and are 344 - 20 = 324 wide.
    QTest::newRow("tab bar") << "first" << "navWidget" << QRect(566, 0, 324, 40);
    QTest::newRow("tab pages under the bar") << "first" << "stackedWidget" << QRect(566, 40, 324, 595);
    QTest::newRow("cooperation list") << "roles" << "listView" << QRect(0, 0, 325, 604);
    QTest::newRow("cooperation rule") << "roles" << "line_4" << QRect(0, 604, 325, 1);
    QTest::newRow("cooperation footer") << "roles" << "widget_bottom" << QRect(0, 605, 325, 45);
    QTest::newRow("rule button at the left") << "roles" << "pushButton_setRule" << QRect(0, 615, 80, 25);
    QTest::newRow("statistics button beside it") << "roles" << "pushButton_teamTongji" << QRect(95, 615, 80, 25);
    QTest::newRow("viewing list") << "viewings" << "takeLookListView" << QRect(0, 0, 305, 589);
    QTest::newRow("viewing rule") << "viewings" << "line_4" << QRect(0, 589, 305, 1);
    QTest::newRow("viewing bar") << "viewings" << "widget_14" << QRect(0, 590, 305, 45);
    QTest::newRow("viewing add button") << "viewings" << "addTakeLookButton" << QRect(-1, -1, 90, 28);
    QTest::newRow("change list under its gap") << "changes" << "modifyHistoryWidget" << QRect(0, 10, 305, 575);
    QTest::newRow("change pager") << "changes" << "widget_40" << QRect(0, 585, 305, 50);
}

void TestHouseDetailForms::partsKeepTheirPlaces()
{
    QFETCH(QString, form);
    QFETCH(QString, object);
    QFETCH(QRect, place);

    std::unique_ptr<QWidget> page = makeForm(form);
    page->show();
    // Layouts give their final geometry once the window is shown, so the places are read after it
    // is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *widget = page->findChild<QWidget *>(object);
    QVERIFY2(widget, qPrintable(object));
    // A part on a covered stacked page, or one hidden by the form, fails here before its geometry
    // is compared.
    QVERIFY(widget->isVisibleTo(page.get()));
    const FormPlace at = formPlace(page.get(), widget, place);
    QCOMPARE(at.shown, at.wanted);
}

// The caption before the photo and video counts keeps its width beside them.
void TestHouseDetailForms::photoCaptionShowsWhole()
{
    HouseDetailFirstPageWidget page(nullptr, 1);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *caption = page.findChild<QLabel *>(QStringLiteral("contentLabel_20"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("房源实勘："));
    // A label narrower than its text's advance would cut the caption, so that width is a lower
    // bound and not an exact size.
    QVERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()));
}

// The height is 5 plus 25 for each started row of five tags: six tags need two rows, 5 + 2 * 25 =
// 55, and eleven need three, 5 + 3 * 25 = 80.
void TestHouseDetailForms::tagAreaGrowsByFives_data()
{
    QTest::addColumn<int>("tags");
    QTest::addColumn<int>("height");
    QTest::newRow("none") << 0 << 5;
    QTest::newRow("one") << 1 << 30;
    QTest::newRow("five") << 5 << 30;
    QTest::newRow("six") << 6 << 55;
    QTest::newRow("eleven") << 11 << 80;
}

void TestHouseDetailForms::tagAreaGrowsByFives()
{
    QFETCH(int, tags);
    QFETCH(int, height);

    HouseDetailFirstPageWidget page(nullptr, 1);
    HouseMessage_DataSqlTable::HouseMessageData house;
    house.name = QStringLiteral("阳光花园");
    for (int i = 0; i < tags; ++i)
        house.tags << QStringLiteral("标签%1").arg(i);
    page.setHouseData(house, 0, true);
    // The page is not shown here, so the limit set on the area is compared and not a laid-out
    // height.
    QCOMPARE(page.findChild<QWidget *>(QStringLiteral("widget_tag"))->maximumHeight(), height);
}

void TestHouseDetailForms::numbersReadAsTheListShowsThem_data()
{
    QTest::addColumn<int>("types");       // 0 sale, 1 rent
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("area");
    QTest::addColumn<QString>("priceText");
    QTest::addColumn<QString>("areaText");
    // Qt's default number text has six significant digits: 123.4567 would read 123.457 and 1234567
    // would read 1.23457e+06. These rows tell such text from the wanted one.
    QTest::newRow("sale with four decimals") << 0 << 123.4567 << 89.1234 << "123.4567" << "89.1234";
    QTest::newRow("sale of seven digits") << 0 << 1234567.0 << 1234.5 << "1234567" << "1234.5";
    QTest::newRow("whole numbers") << 0 << 150.0 << 90.0 << "150" << "90";
    QTest::newRow("rent of seven digits") << 1 << 1234567.5 << 120.25 << "1234567.5" << "120.25";
}

// The detail's first page and its description page write a listing's price
// and area as the listing table does: up to four decimals, never rounded to
// six significant digits nor in exponent form.
void TestHouseDetailForms::numbersReadAsTheListShowsThem()
{
    QFETCH(int, types);
    QFETCH(double, price);
    QFETCH(double, area);
    QFETCH(QString, priceText);
    QFETCH(QString, areaText);
    HouseMessage_DataSqlTable::HouseMessageData house;
    house.id = RecordId::stored(1);
    house.types = types;
    house.name = QStringLiteral("阳光花园");
    house.price = price;
    house.builtuparea = area;
    house.zuunit = QStringLiteral("元/月");
    // A sale ends in 万, while a rent ends in the same unit that zuunit was given above.
    const QString priceLine = types == 0 ? QStringLiteral("价格：%1万").arg(priceText)
                                         : QStringLiteral("租金：%1元/月").arg(priceText);
    // Gathers fullText() from all OmitLabels below a page, so a line is found whichever label
    // carries it, and the whole list can be printed when a check fails.
    auto omitTexts = [](QWidget *page) {
        QStringList texts;
        for (OmitLabel *label : page->findChildren<OmitLabel *>())
            texts << label->fullText();
        return texts;
    };

    HouseDetailFirstPageWidget first(nullptr, 1);
    first.setHouseData(house, types, true);
    QVERIFY2(omitTexts(&first).contains(priceLine), qPrintable(omitTexts(&first).join('|')));
    QVERIFY(omitTexts(&first).contains(QStringLiteral("面积：%1平").arg(areaText)));

    HouseDetailDescribesWidget describes;
    describes.setHouseData(house);
    QVERIFY2(omitTexts(&describes).contains(priceLine), qPrintable(omitTexts(&describes).join('|')));
    // These two labels carry the bare value with its unit, and the area unit differs from the 平 of
    // the first page.
    QCOMPARE(describes.findChild<QLabel *>(QStringLiteral("label_price"))->text(),
             priceText + (types == 0 ? QStringLiteral("万") : QStringLiteral("元/月")));
    QCOMPARE(describes.findChild<QLabel *>(QStringLiteral("label_size"))->text(), areaText + QStringLiteral("㎡"));
}

QTEST_MAIN(TestHouseDetailForms)
#include "tst_housedetailforms.moc"
