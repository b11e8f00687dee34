// The map's figures kept by the store's writes, against the map read from the
// listings themselves (buildMapData), after synchronisations, the store's own
// writes and the upgrade of a store that had no figures.

#include "../estate/EstateFixture.h"

#include "core/AppGlobals.h"
#include "core/Scrambler.h"
#include "standin/base/DemoCompany.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMapFigures.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

bool exec(const QString &statement)
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    if (query.exec(statement))
        return true;
    qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return false;
}

QJsonArray arrayOf(const QJsonValue &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).array();
}

// The three levels of a map text, parsed.
struct MapLevels
{
    QJsonArray districts;
    QJsonArray areas;
    QJsonArray estates;
};

MapLevels levelsOf(const QString &text)
{
    const QJsonObject whole = QJsonDocument::fromJson(text.toUtf8()).object();
    return {arrayOf(whole.value("areaData")), arrayOf(whole.value("streetData")), arrayOf(whole.value("residenceData"))};
}

// The estates with their buildings taken out.
QJsonArray withoutBuildings(const QJsonArray &estates)
{
    QJsonArray stripped;
    for (const QJsonValue &estateValue : estates) {
        QJsonObject estate = estateValue.toObject();
        estate.insert("children", QJsonArray());
        stripped.append(estate);
    }
    return stripped;
}

int total(const QJsonArray &places, const char *key)
{
    int sum = 0;
    for (const QJsonValue &place : places)
        sum += place.toObject().value(key).toInt();
    return sum;
}

} // namespace

class TestMapFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void figuresFollowEveryWrite();
    void figuresFollowEachColumn_data();
    void figuresFollowEachColumn();
    void storeWithoutFiguresIsCounted();
    void triggersNeedNoFunctionOfOurs();

private:
    // Whether, for the manager and for an agent of a store, the first view
    // equals the map read from the listings without the estates' buildings,
    // and each estate's buildings read on their own equal those under it
    // there.
    void verifyFiguresAgree();
    void verifyFiguresAgreeFor(const QString &viewer);

    std::unique_ptr<EstateFixture> m_fixture;
    QString m_agent;
};

void TestMapFigures::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    m_agent = m_fixture->agent().value("phone").toString();
    QVERIFY(!m_agent.isEmpty());
    BaseSqlObject engine;
    QSignalSpy finished(&engine, &BaseSqlObject::loadDataFinish);
    engine.download_DistricAndArea();
    QVERIFY(finished.count() > 0 || finished.wait(30000));
    QVERIFY(m_fixture->sync());
}

void TestMapFigures::cleanupTestCase()
{
    m_fixture.reset();
}

void TestMapFigures::verifyFiguresAgreeFor(const QString &viewer)
{
    const standin::DemoStaff staff = m_fixture->company().staff(viewer);
    m_fixture->setUser(viewer, staff.manager, {});
    HouseMessage_DataSqlTable table;
    const MapLevels full = levelsOf(table.buildMapData());
    const MapLevels first = levelsOf(table.buildMapOverviewData());
    QVERIFY(full.districts.size() > 3);
    QVERIFY(full.areas.size() > full.districts.size());
    QVERIFY(full.estates.size() > 10);
    QVERIFY(total(full.districts, "count") > 0);
    QCOMPARE(first.districts, full.districts);
    QCOMPARE(first.areas, full.areas);
    QCOMPARE(first.estates, withoutBuildings(full.estates));
    QCOMPARE(QJsonDocument::fromJson(table.buildDistrictMapData().toUtf8()).array(), full.districts);
    QCOMPARE(QJsonDocument::fromJson(table.buildAreaMapData().toUtf8()).array(), full.areas);

    int listed = 0;
    for (const QJsonValue &estate : full.estates) {
        const QJsonArray buildings = estate.toObject().value("children").toArray();
        const QString own = table.buildEstateMapData(RecordId::of(estate.toObject().value("id")));
        QVERIFY2(QJsonDocument::fromJson(own.toUtf8()).array() == buildings,
                 qPrintable(QStringLiteral("%1: %2 buildings, not %3: %4")
                                .arg(estate.toObject().value("id").toInt())
                                .arg(QJsonDocument::fromJson(own.toUtf8()).array().size())
                                .arg(buildings.size())
                                .arg(own.left(300))));
        for (const QJsonValue &building : buildings)
            listed += building.toObject().value("children").toArray().size();
    }
    QVERIFY(listed > 0);
    QCOMPARE(table.buildEstateMapData(RecordId::stored(-7)), QString("[]"));
}

void TestMapFigures::verifyFiguresAgree()
{
    QVERIFY(HouseMapFigures::isInPlace(BaseSqlObject::database(CompanyDB)));
    verifyFiguresAgreeFor(m_fixture->demoPhone());
    if (!QTest::currentTestFailed())
        verifyFiguresAgreeFor(m_agent);
    m_fixture->setUser(m_fixture->demoPhone(), true, {});
}

void TestMapFigures::figuresFollowEveryWrite()
{
    standin::DemoCompany &company = m_fixture->company();
    // The first synchronisation counted them once.
    verifyFiguresAgree();
    if (QTest::currentTestFailed())
        return;

    // Later synchronisations: new, changed and deleted listings, changes of
    // every column the figures depend on.
    const QList<int> ids = company.listingIds();
    const QVariantMap other = company.listing(ids.at(40));
    QVERIFY(!company.addListings(5).isEmpty());
    QVERIFY(company.changeListing(ids.at(10), {{"district", other.value("district")}, {"area", other.value("area")}}));
    QVERIFY(company.changeListing(ids.at(11), {{"types", 1 - company.listing(ids.at(11)).value("types").toInt()}}));
    QVERIFY(company.changeListing(ids.at(12), {{"unitprice", 98765}, {"housestatus", 0}}));
    QVERIFY(company.changeListing(ids.at(13), {{"mycommunityid", other.value("mycommunityid")},
                                               {"buildingNo", other.value("buildingNo")}}));
    QVERIFY(company.changeListing(ids.at(14), {{"stype", 1 - company.listing(ids.at(14)).value("stype").toInt()},
                                               {"storeid", other.value("storeid")}}));
    QVERIFY(company.changeListing(ids.at(15), {{"remark", "只改备注"}}));
    QVERIFY(company.deleteListing(ids.at(16)));
    QVERIFY(m_fixture->sync());
    verifyFiguresAgree();
    if (QTest::currentTestFailed())
        return;

    // The store's own writes.
    HouseMessage_DataSqlTable table;
    QVERIFY(table.updateHouseValue(RecordId::stored(ids.at(20)), "district", getMiWen("新设区")));
    QVERIFY(table.updateHouseValue(RecordId::stored(ids.at(21)), "buildingNo", other.value("buildingNo").toString().isEmpty()
                                                                 ? getMiWen("1栋")
                                                                 : getMiWen(other.value("buildingNo").toString())));
    QVERIFY(table.updateHouseValue(RecordId::stored(ids.at(22)), "types", 2));
    QVERIFY(table.updateHouseValue(RecordId::stored(ids.at(23)), "housestatus", 1));
    QVERIFY(table.deleteHouse(RecordId::stored(ids.at(24))));
    QVERIFY(HouseMessage_DataSqlTable::deleteHouses(QStringLiteral("%1,%2").arg(ids.at(25)).arg(ids.at(26))));
    table.updateHouseColumns({{{"key", "unitprice"}}, {{"key", "area"}}},
                             {{{"id", ids.at(27)}, {"unitprice", 4321}}, {{"id", ids.at(28)}, {"area", "无此板块"}}});
    QVariantMap copy = company.listing(ids.at(30));
    copy.insert("id", 990001);
    QVERIFY(table.insertHouses({copy}));
    // Values no synchronisation writes: missing names and numbers, a unit
    // price with cents, a listing of no estate.
    QVERIFY(exec(QStringLiteral("update house set district = null where id = %1").arg(ids.at(31))));
    QVERIFY(exec(QStringLiteral("update house set area = null, buildingNo = null where id = %1").arg(ids.at(32))));
    QVERIFY(exec(QStringLiteral("update house set types = null, unitprice = 12345.6 where id = %1").arg(ids.at(33))));
    QVERIFY(exec(QStringLiteral("update house set mycommunityid = null where id = %1").arg(ids.at(34))));
    QVERIFY(exec(QStringLiteral("update house set stype = null, storeid = null where id = %1").arg(ids.at(35))));
    verifyFiguresAgree();
    if (QTest::currentTestFailed())
        return;

    // A store written before the figures: opening it counts them once.
    for (const QString &name : HouseMapFigures::triggerNames())
        QVERIFY(exec(QStringLiteral("drop trigger %1").arg(name)));
    QVERIFY(exec("drop table house_map_areas"));
    QVERIFY(exec("drop table house_map_buildings"));
    QVERIFY(exec(QStringLiteral("update house set unitprice = unitprice + 1 where id = %1").arg(ids.at(36))));
    QVERIFY(!HouseMapFigures::isInPlace(BaseSqlObject::database(CompanyDB)));
    HouseMessage_DataSqlTable reopened;
    verifyFiguresAgree();
    if (QTest::currentTestFailed())
        return;

    // Figures of another form are counted anew, their triggers gone.
    QVERIFY(exec("create trigger house_map_v0_insert after insert on house begin"
                 " update house_map_areas set listings = listings + 1000; end"));
    HouseMessage_DataSqlTable again;
    QVERIFY(table.insertHouses({company.listing(ids.at(37)).isEmpty() ? copy : company.listing(ids.at(37))}));
    verifyFiguresAgree();
    if (QTest::currentTestFailed())
        return;
    QSqlQuery left(BaseSqlObject::database(CompanyDB));
    QVERIFY(left.exec("select count(*) from sqlite_master where name = 'house_map_v0_insert'") && left.next());
    QCOMPARE(left.value(0).toInt(), 0);
}

void TestMapFigures::figuresFollowEachColumn_data()
{
    QTest::addColumn<QString>("column");
    for (const char *column : {"district", "area", "mycommunityid", "buildingNo", "stype", "storeid", "types", "unitprice",
                               "housestatus"})
        QTest::newRow(column) << QString(column);
}

// One column of one valid sale listing changed by the store's own column
// update, to a value that moves the listing to other figures.
void TestMapFigures::figuresFollowEachColumn()
{
    QFETCH(QString, column);
    // Each row takes a listing as the rows before left the store.
    HouseMessage_DataSqlTable table;
    HouseMessage_DataSqlTable::HouseMessageData listing, other;
    for (int id : m_fixture->company().listingIds()) {
        const auto row = table.getHouse(RecordId::stored(id), false);
        if (row.id != RecordId::stored(id))
            continue;
        if (!listing.id.isValid() && row.types == 0 && row.housestatus == 1 && row.stype == 0)
            listing = row;
        else if (listing.id.isValid() && row.district != listing.district && row.storeid != listing.storeid
                 && row.mycommunityid != listing.mycommunityid)
            other = row;
        if (other.id.isValid())
            break;
    }
    QVERIFY(other.id.isValid());
    const QHash<QString, QVariant> values{
        {"district", getMiWen(other.district)},
        {"area", getMiWen(other.area)},
        {"mycommunityid", other.mycommunityid.value()},
        {"buildingNo", getMiWen(listing.buildingNo == "1" ? "2" : "1")},
        {"stype", 1},
        {"storeid", other.storeid.value()},
        {"types", 1},
        {"unitprice", listing.unitprice + 1000},
        {"housestatus", 0},
    };
    QVERIFY(table.updateHouseValue(listing.id, column, values.value(column)));
    verifyFiguresAgree();
}

// While the figures are not kept (during a first synchronisation, or when
// they could not be made), the first view counts the listings themselves.
void TestMapFigures::storeWithoutFiguresIsCounted()
{
    QSqlDatabase db = BaseSqlObject::database(CompanyDB);
    HouseMessage_DataSqlTable table;
    const QString kept = table.buildMapOverviewData();
    HouseMapFigures::suspend(db);
    QVERIFY(!HouseMapFigures::isInPlace(db));
    QVERIFY(exec("update house_map_areas set listings = listings + 1000"));
    QCOMPARE(table.buildMapOverviewData(), kept);
    QVERIFY(HouseMapFigures::ensure(db));
    QCOMPARE(table.buildMapOverviewData(), kept);
}

// Plain SQL only: a build that registers none of the store's functions still
// writes listings into a store that has the figures.
void TestMapFigures::triggersNeedNoFunctionOfOurs()
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    QVERIFY(query.exec("select name, sql from sqlite_master where type = 'trigger' and name like 'house_map%'"));
    int triggers = 0;
    while (query.next()) {
        ++triggers;
        QVERIFY2(!query.value(1).toString().contains("domora"), qPrintable(query.value(0).toString()));
    }
    QCOMPARE(triggers, 3);
}

QTEST_MAIN(TestMapFigures)
#include "tst_mapfigures.moc"
