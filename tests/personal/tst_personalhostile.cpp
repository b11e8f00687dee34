#include "../estate/EstateFixture.h"
#include "DayWorkHostilePages.h"
#include "DemoStandin.h"
#include "HostileReplies.h"

#include "personal/DataTongjiListView.h"
#include "personal/HomePageSetWidget.h"
#include "personal/MyHomePageWidget.h"
#include "standin/server/StandinServer.h"
#include "widgets/lists/SortWidget.h"

#include <QtTest>

// The home pages against a server that answers them wrongly: every hostile
// reply is told, leaves what was shown and is dealt with quickly.
class TestPersonalHostile : public QObject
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

void TestPersonalHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestPersonalHostile::cleanupTestCase()
{
    m_fixture.reset();
}

void TestPersonalHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come.
    QTest::addColumn<bool>("holds");
    QTest::newRow("agent's dashboard") << 0 << true;
    QTest::newRow("home page settings") << 1 << true;
    // The daily report pages, from 100 on.
    const QStringList dayWork{"daily report list", "daily report detail", "report customer chooser",
                              "report contract chooser", "contract step chooser", "contract step page"};
    for (int i = 0; i < dayWork.size(); ++i)
        QTest::newRow(qPrintable(dayWork.at(i))) << 100 + i << true;
}

void TestPersonalHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    if (page >= 100)
        under = dayWorkHostilePages().value(page - 100);
    else switch (page) {
    case 0:
        under.name = QStringLiteral("agent's dashboard");
        under.open = [](QWidget *host) {
            auto *dashboard = new MyHomePageWidget(host);
            dashboard->resize(1150, 760);
            return dashboard;
        };
        under.ready = [](QWidget *w) {
            auto *page = static_cast<MyHomePageWidget *>(w);
            return page->grid(1) && !page->grid(1)->items().isEmpty() && !page->grid(4)->items().isEmpty()
                   && !page->grid(7)->items().isEmpty();
        };
        under.reload = [](QWidget *w) { static_cast<MyHomePageWidget *>(w)->refreshData(); };
        // The card's refresh of the user record goes through the user table,
        // whose checks of that record are the storage layer's and held there.
        under.skipPaths = QStringList{QStringLiteral("account/initialize")};
        break;
    default:
        under.name = QStringLiteral("home page settings");
        under.open = [](QWidget *host) { return new HomePageSetWidget(host); };
        under.ready = [](QWidget *w) {
            return !static_cast<HomePageSetWidget *>(w)->sortWidget()->storedItems().isEmpty();
        };
        under.reload = [](QWidget *w) { static_cast<HomePageSetWidget *>(w)->downloadData(); };
        break;
    }
    QFETCH(bool, holds);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

QTEST_MAIN(TestPersonalHostile)
#include "tst_personalhostile.moc"
