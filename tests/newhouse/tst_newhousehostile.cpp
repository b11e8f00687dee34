#include "DemoStandin.h"
#include "HostileReplies.h"
#include "NewHouseFixture.h"

#include "newhouse/NewHouseApp.h"
#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/NewHouseProductListWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The new-house list and project detail against a server that answers them
// wrongly: every hostile reply is told, leaves what was shown and is dealt
// with quickly in little memory.
class TestNewHouseHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();

private:
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestNewHouseHostile::initTestCase()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
    registerNewHouseApp();
    m_fixture->setUser(true, {});
}

void TestNewHouseHostile::cleanupTestCase()
{
    m_fixture.reset();
}

void TestNewHouseHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("list") << 0 << true;
    QTest::newRow("project detail") << 1 << true;
}

void TestNewHouseHostile::pagesHold()
{
    QFETCH(int, page);
    hostile::Page under;
    if (page == 0) {
        under.name = QStringLiteral("new-house list");
        under.open = [](QWidget *host) {
            auto *list = new NewHouseProductListWidget(host);
            list->resize(1200, 700);
            list->setSearchType(0);
            return list;
        };
        under.ready = [](QWidget *w) { return !static_cast<NewHouseProductListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<NewHouseProductListWidget *>(w)->download_productList(); };
    } else {
        const int id = sessionCall(api::nhouse_posts, FormBody().add("pageindex", 1).add("pagesize", 5))
                           .data.toObject().value("data").toArray().first().toObject().value("id").toInt();
        QVERIFY(id > 0);
        under.name = QStringLiteral("new-house detail");
        under.open = [id](QWidget *host) {
            auto *detail = new NewHouseProductBaseMessageWidget(host);
            detail->resize(862, 662);
            detail->house_id(id);
            return detail;
        };
        under.ready = [id](QWidget *w) {
            return static_cast<NewHouseProductBaseMessageWidget *>(w)->detail().value("id").toInt() == id;
        };
        under.reload = [](QWidget *w) { static_cast<NewHouseProductBaseMessageWidget *>(w)->downloadBaseMessage(); };
    }
    QFETCH(bool, holds);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

QTEST_MAIN(TestNewHouseHostile)
#include "tst_newhousehostile.moc"
