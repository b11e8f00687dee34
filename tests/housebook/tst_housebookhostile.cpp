#include "DemoStandin.h"
#include "DetailDemoFixture.h"
#include "HostileReplies.h"

#include "housebook/detail/HouseDetailFirstPageWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/search/HouseSearch_StoreStaffWidget.h"

#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QComboBox>
#include <QNetworkProxy>
#include <QtTest>

// The house book's listing detail and its list's staff filter against a
// server that answers them wrongly: every hostile reply is told, leaves what
// was shown and is dealt with quickly in little memory.
class TestHouseBookHostile : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
};

void TestHouseBookHostile::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(startDemo(5, 40));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
}

void TestHouseBookHostile::cleanupTestCase()
{
    stopDemo();
}

void TestHouseBookHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("listing detail") << 0 << true;
    QTest::newRow("list's staff filter") << 1 << true;
}

void TestHouseBookHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    standin::StandinServer *server = m_server.get();
    if (page == 0) {
        const HouseMessage_DataSqlTable::HouseMessageData house =
            HouseMessage_DataSqlTable::houseFromJson(m_company->listing(m_company->listingIds().value(0)));
        under.name = QStringLiteral("listing detail");
        // Ready once the counts asked for by this opening have come.
        auto countsBefore = std::make_shared<int>(0);
        under.open = [house, server, countsBefore](QWidget *host) {
            *countsBefore = server->answerCount(QStringLiteral("app/housebookdetailInfo"));
            auto *detail = new HouseDetailFirstPageWidget(host, 1);
            detail->resize(1000, 700);
            detail->setHouseData(house, 0, false);
            return detail;
        };
        under.ready = [server, countsBefore](QWidget *) {
            return server->answerCount(QStringLiteral("app/housebookdetailInfo")) > *countsBefore;
        };
        under.reload = [house](QWidget *w) { static_cast<HouseDetailFirstPageWidget *>(w)->setHouseData(house, 0, true); };
    } else {
        under.name = QStringLiteral("staff filter");
        under.open = [](QWidget *host) {
            auto *filter = new HouseSearch_StoreStaffWidget(host);
            filter->setItem(1, QStringLiteral("选择门店,选择员工"));
            return filter;
        };
        under.ready = [](QWidget *w) { return static_cast<HouseSearch_StoreStaffWidget *>(w)->storeBox()->count() > 1; };
        under.reload = [](QWidget *w) { static_cast<HouseSearch_StoreStaffWidget *>(w)->download_allStaffList(); };
    }
    QFETCH(bool, holds);
    HOSTILE_VERIFY_HOLDS(*m_server, under, holds);
}

QTEST_MAIN(TestHouseBookHostile)
#include "tst_housebookhostile.moc"
