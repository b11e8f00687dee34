#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "HostileReplies.h"

#include "market/city/CityHouseDetailWidget.h"
#include "market/city/CityHouseListWidget.h"
#include "market/city/CityHouseRules.h"
#include "market/cloud/CloudCollectHouseDetailWidget.h"
#include "market/cloud/CloudHouseListWidget.h"
#include "market/housecircle/HouseCircleListWidget.h"
#include "market/ownerdata/HouseBookMaterialHouseListWidget.h"

#include "standin/server/StandinServer.h"

#include <QtTest>

// The market lists (house circle, cloud collection, city listings, owner
// data) against a server that answers them wrongly: every hostile reply is
// told, leaves what was shown and is dealt with quickly in little memory.
class TestMarketHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();

private:
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestMarketHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    CloudCollectHouseDetailWidget::setWindowsSuppressed(true);
    CityHouseDetailWidget::setMapWindowsSuppressed(true);
}

void TestMarketHostile::cleanupTestCase()
{
    CloudCollectHouseDetailWidget::setWindowsSuppressed(false);
    CityHouseDetailWidget::setMapWindowsSuppressed(false);
    m_fixture.reset();
}

namespace {
enum Under { Circle, Cloud, City, OwnerData };
}

void TestMarketHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("house circle") << int(Circle) << true;
    QTest::newRow("cloud collection") << int(Cloud) << true;
    QTest::newRow("city listings") << int(City) << true;
    QTest::newRow("owner data") << int(OwnerData) << true;
}

void TestMarketHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    hostile::Page under;
    under.name = QString::fromLatin1(QTest::currentDataTag());
    switch (Under(page)) {
    case Circle:
        under.open = [](QWidget *host) {
            auto *list = new HouseCircleListWidget(host);
            list->resize(1000, 700);
            list->setListKind(0, 0, 0);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<HouseCircleListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<HouseCircleListWidget *>(w)->downloadList(); };
        break;
    case Cloud:
        under.open = [](QWidget *host) {
            auto *list = new CloudHouseListWidget(host);
            list->resize(1000, 700);
            list->setListType(2, 0);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<CloudHouseListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<CloudHouseListWidget *>(w)->downloadList(false); };
        break;
    case City:
        under.open = [](QWidget *host) {
            auto *list = new CityHouseListWidget(host);
            list->resize(1000, 700);
            list->setListMode(cityhouse::MainList);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<CityHouseListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<CityHouseListWidget *>(w)->downloadList(false); };
        break;
    case OwnerData:
        under.open = [](QWidget *host) {
            auto *list = new HouseBookMaterialHouseListWidget(host);
            list->resize(953, 791);
            list->setHouseType(0);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<HouseBookMaterialHouseListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<HouseBookMaterialHouseListWidget *>(w)->downloadList(); };
        break;
    }
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

QTEST_MAIN(TestMarketHostile)
#include "tst_markethostile.moc"
