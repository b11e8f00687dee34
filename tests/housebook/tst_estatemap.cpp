#include "TestIds.h"
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "housebook/detail/EstateMapWindow.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"

#include <QPointer>
#include <QUrlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

// A listing's estate map opens on the listing's own estate, one past an int
// too: cut to an int, the estate is not found and the map stands on the
// user's city without the estate's buildings.
class TestEstateMap : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheListingsEstate_data();
    void opensOnTheListingsEstate();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

void TestEstateMap::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    companyIdText = QStringLiteral("12");
    // A page root of a folder without the page: nothing leaves the machine.
    pageRootUrl = QUrl::fromLocalFile(m_root->path() + QStringLiteral("/")).toString();
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
}

void TestEstateMap::cleanup()
{
    BaseSqlObject().closeDB(CompanyDB);
    m_root.reset();
}

void TestEstateMap::opensOnTheListingsEstate_data()
{
    QTest::addColumn<qint64>("estate");
    QTest::newRow("an estate") << qint64(41);
    QTest::newRow("an estate past an int") << qint64(3000000000);
}

void TestEstateMap::opensOnTheListingsEstate()
{
    QFETCH(qint64, estate);
    CommunityMessage_DataSqlTable estates;
    estates.insertCommunities({QVariantMap{{"id", estate}, {"name", "翠湖"}, {"lng", "121.6"}, {"lat", "31.3"}},
                               QVariantMap{{"id", 42}, {"name", "别处"}, {"lng", "100.1"}, {"lat", "20.2"}}});
    HouseMessage_DataSqlTable::HouseMessageData house;
    house.mycommunityid = idOf(estate);
    QPointer<MyWebWidget> window = estatemapwindow::open(house);
    const auto close = qScopeGuard([&window] { delete window.data(); });
    QVERIFY(window);
    const QUrlQuery asked(window->webView()->page()->mainFrame()->requestedUrl());
    QCOMPARE(asked.queryItemValue(QStringLiteral("lng")), QStringLiteral("121.6"));
    QCOMPARE(asked.queryItemValue(QStringLiteral("lat")), QStringLiteral("31.3"));
}

QTEST_MAIN(TestEstateMap)
#include "tst_estatemap.moc"
