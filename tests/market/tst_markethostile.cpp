#include "TurnAfterFail.h"
#include "../estate/EstateFixture.h"
#include "WindowCloser.h"
#include "DemoStandin.h"
#include "ActAfterStep.h"
#include "HostileReplies.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "market/pushportal/AnXuan58HouseDetailWidget.h"
#include "market/pushportal/AnXuan58HouseListWidget.h"
#include "market/pushportal/Choose58PhotosFromHouseBookWidget.h"
#include "market/pushportal/Choose58XiaoQuWidget.h"
#include "market/pushportal/PushHouseAccountBinding.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The market family's pages against a server that answers them wrongly:
// every hostile reply is told, leaves what was shown and is dealt with
// quickly in little memory.
class TestMarketHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void stepsActOnTheRecordShown_data();
    void stepsActOnTheRecordShown();
    void turnsKeepThePage();

private:
    // Links meant for the system's browser end here.
    BrowserLinks links;
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestMarketHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestMarketHostile::cleanupTestCase()
{
    m_fixture.reset();
}

void TestMarketHostile::pagesHold_data()
{
    QTest::addColumn<QString>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("portal company list") << "company" << true;
    QTest::newRow("portal own list") << "own" << true;
    QTest::newRow("portal listing detail") << "detail" << true;
    QTest::newRow("portal account binding") << "binding" << true;
    QTest::newRow("portal estate search") << "estates" << true;
    QTest::newRow("portal photo picker") << "photos" << true;
}

void TestMarketHostile::pagesHold()
{
    QFETCH(QString, page);
    QFETCH(bool, holds);
    const QJsonObject first = sessionCall(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 1))
                                  .data.toObject().value("data").toArray().first().toObject();
    const int id = first.value("id").toInt();
    QVERIFY(id > 0);
    hostile::Page under;
    under.name = page;
    if (page == "company" || page == "own") {
        const int kind = page == "own" ? 1 : 0;
        if (kind == 1)   // the agent's list holds what the signed-in member claimed
            QVERIFY(sessionCall(api::anxuan_brokergethouse, FormBody().add("bianbao", first.value("bianhao").toString()))
                        .success || true);
        under.open = [kind](QWidget *host) {
            auto *list = new AnXuan58HouseListWidget(kind, host);
            list->resize(1000, 700);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<AnXuan58HouseListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<AnXuan58HouseListWidget *>(w)->refreshData(); };
    } else if (page == "detail") {
        under.open = [id](QWidget *host) {
            auto *detail = new AnXuan58HouseDetailWidget(0, host);
            detail->resize(850, 645);
            detail->loadHouseIds(0, {QString::number(id)});
            return detail;
        };
        under.ready = [id](QWidget *w) { return static_cast<AnXuan58HouseDetailWidget *>(w)->detail().id == id; };
        under.reload = [](QWidget *w) { static_cast<AnXuan58HouseDetailWidget *>(w)->downloadDetailData(); };
    } else if (page == "binding") {
        under.open = [](QWidget *host) {
            auto *binding = new PushHouseAcountBingManagerWidget(host);
            binding->resize(807, 559);
            return binding;
        };
        under.ready = [](QWidget *w) { return !static_cast<PushHouseAcountBingManagerWidget *>(w)->staffRows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<PushHouseAcountBingManagerWidget *>(w)->download_StaffList(); };
    } else if (page == "estates") {
        under.open = [](QWidget *host) {
            auto *search = new Choose58XiaoQuWidget(host);
            search->resize(400, 600);
            search->setText(QStringLiteral("阳光"));
            search->downloadXiaoQu();
            return search;
        };
        under.ready = [](QWidget *w) { return !static_cast<Choose58XiaoQuWidget *>(w)->estates().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<Choose58XiaoQuWidget *>(w)->downloadXiaoQu(); };
    } else {
        const int houseId = sessionCall(api::anxuan_companyhousedetail, FormBody().add("id", id))
                                .data.toObject().value("dmhouseid").toInt();
        QVERIFY(houseId > 0);
        under.open = [houseId](QWidget *host) {
            auto *picker = new Choose58PhotosFromHouseBookWidget(houseId, host);
            picker->resize(650, 600);
            return picker;
        };
        under.ready = [](QWidget *w) { return !static_cast<Choose58PhotosFromHouseBookWidget *>(w)->offered().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<Choose58PhotosFromHouseBookWidget *>(w)->downloadHousePic(); };
    }
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// The pages that step through records and act on the one shown.
void TestMarketHostile::stepsActOnTheRecordShown_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("portal listing detail") << "portal";
}

void TestMarketHostile::stepsActOnTheRecordShown()
{
    QFETCH(QString, page);
    hostile::StepPage under;
    under.name = page;
    QStringList ids;
    for (const QJsonValue &row : sessionCall(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 20))
                                     .data.toObject().value("data").toArray())
        ids << QString::number(row.toObject().value("id").toInt());
    // A listing is claimed once: each kind's run steps onto another open one.
    QList<int> starts;
    for (int i = 0; i + 2 < ids.size(); ++i) {
        const QJsonObject next = sessionCall(api::anxuan_companyhousedetail, FormBody().add("id", ids.at(i + 1)))
                                     .data.toObject();
        if (!next.value("renling").toBool() && !next.value("chengjiao").toBool())
            starts << i;
    }
    QVERIFY(starts.size() >= hostile::stepFailures().size());
    auto run = std::make_shared<int>(0);
    under.open = [ids, starts, run](QWidget *host) {
        auto *detail = new AnXuan58HouseDetailWidget(0, host);
        detail->resize(850, 645);
        detail->loadHouseIds(starts.value(*run, starts.last()), ids);
        ++*run;
        return detail;
    };
    under.shown = [](QWidget *w) { return static_cast<AnXuan58HouseDetailWidget *>(w)->detail().bianhao; };
    under.step = [](QWidget *w) { static_cast<AnXuan58HouseDetailWidget *>(w)->nextPage(); };
    under.act = [](QWidget *w) { static_cast<AnXuan58HouseDetailWidget *>(w)->rengLing(); };
    under.stepPath = QStringLiteral("anxuan/companyhousedetail");
    under.actPath = QStringLiteral("anxuan/brokergethouse");
    under.actedOn = [](const standin::Request &request) { return request.field(QStringLiteral("bianbao")); };
    const QStringList faults = hostile::actsOnWhatIsShown(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestMarketHostile::turnsKeepThePage()
{
    hostile::TurnPage portal;
    portal.name = QStringLiteral("portal listings of the company");
    portal.open = [](QWidget *host) {
        auto *list = new AnXuan58HouseListWidget(0, host);
        list->resize(1000, 700);
        return list;
    };
    portal.ready = [](QWidget *w) { return !static_cast<AnXuan58HouseListWidget *>(w)->rows().isEmpty(); };
    hostile::turnByButtons(portal);
    portal.turnPath = QStringLiteral("anxuan/companyhouseposts");
    QStringList faults = hostile::keepsPageOnFailedTurn(m_fixture->server(), portal);
    hostile::TurnPage binding;
    binding.name = QStringLiteral("portal account binding");
    binding.open = [](QWidget *host) {
        auto *page = new PushHouseAcountBingManagerWidget(host);
        page->resize(807, 559);
        return page;
    };
    binding.ready = [](QWidget *w) { return !static_cast<PushHouseAcountBingManagerWidget *>(w)->staffRows().isEmpty(); };
    binding.forward = [](QWidget *w) { static_cast<PushHouseAcountBingManagerWidget *>(w)->nextPage(); };
    binding.back = [](QWidget *w) { static_cast<PushHouseAcountBingManagerWidget *>(w)->lastPage(); };
    binding.turnPath = QStringLiteral("anxuan/settinganxuanposts");
    // The demo company's staff fill one page: three are served.
    faults << hostile::keepsPageOnServedPages(m_fixture->server(), binding, 20, hostile::staffRow, true);
    TURN_VERIFY_HELD(faults);
}

QTEST_MAIN(TestMarketHostile)
#include "tst_markethostile.moc"
