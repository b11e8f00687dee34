#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "HostileReplies.h"

#include "personal/DataTongjiListView.h"
#include "personal/HomePageSetWidget.h"
#include "personal/MyHomePageWidget.h"
#include "personal/notices/GongGaoDetailWidget.h"
#include "personal/outings/GoOutListWidget.h"
#include "standin/server/StandinServer.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"

#include <QJsonArray>
#include <QJsonObject>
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
    QTest::newRow("notice detail") << 2 << true;
    // The registration page is not held here: its one read,
    // workcenter/mywaichu, answers null when no outing runs, so a null there
    // is no failure to tell (tst_outings holds its other shapes).
    QTest::newRow("outing list") << 4 << true;
}

void TestPersonalHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    switch (page) {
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
    case 2: {
        // A demo notice with pictures that the manager received.
        int notice = 0;
        for (const QJsonValue &message : sessionCall(QStringLiteral("%1workcenter/infoposts").arg(serverRootUrl),
                                                     FormBody().add("pageindex", 1))
                                             .data.toArray()) {
            if (message.toObject().value("type").toString() == QStringLiteral("公告") && notice == 0)
                notice = message.toObject().value("id").toInt();
        }
        QVERIFY(notice > 0);
        under.name = QStringLiteral("notice detail");
        under.open = [notice](QWidget *host) {
            auto *page = new GongGaoDetailWidget(0, host);
            page->downloadData(notice);
            return page;
        };
        under.ready = [](QWidget *w) { return !static_cast<GongGaoDetailWidget *>(w)->record().isEmpty(); };
        under.reload = [notice](QWidget *w) { static_cast<GongGaoDetailWidget *>(w)->downloadData(notice); };
        under.skipPaths = QStringList{QStringLiteral("notice")};
        break;
    }
    case 4:
        under.name = QStringLiteral("outing list");
        under.open = [](QWidget *host) { return new GoOutListWidget(0, host); };
        under.ready = [](QWidget *w) { return !static_cast<GoOutListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<GoOutListWidget *>(w)->downloadGoOutList(); };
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
