#include "TurnAfterFail.h"
#include "DemoStandin.h"
#include "EstateFixture.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "SaveAfterLoad.h"
#include "JobRightsSave.h"
#include "../widgets/ScriptedAlerts.h"

#include "estate/BaseCommunityMessageDetailWidget.h"
#include "estate/BaseCommunityWidget.h"
#include "estate/CommunityBaseSetWidget.h"
#include "widgets/rights/PermissionCommunityWidget.h"
#include "estate/AddXiaoQuMessage.h"
#include "estate/CommunityHuTypePhotoAddWidget.h"
#include "estate/CommunityHuTypePhotoListWidget.h"
#include "estate/CommunityMapRightShowWidget.h"
#include <QJsonDocument>
#include "estate/JingGenUnitMessageModifyWidget.h"
#include "estate/JingGengAddRoomWidget.h"
#include "widgets/building/BuildingGridModels.h"
#include <QComboBox>
#include "storage/CommunityMessage_DataSqlTable.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/tags/ApplicationItemChooseView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The estate catalogue and estate detail against a server that answers them
// wrongly: every hostile reply is told, leaves what was shown and is dealt
// with quickly in little memory.
class TestEstateHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void oddNumbersShowWholeOrTold_data();
    void oddNumbersShowWholeOrTold();
    void listsShowATotalPastAnInt_data();
    void listsShowATotalPastAnInt();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void anotherRecordShowsNothingOfTheLast_data();
    void anotherRecordShowsNothingOfTheLast();
    void savesWaitForTheirLoad();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored_data();
    void editsSaveUntouchedAsStored();

private:
    hostile::Page pageOf(int page);
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestEstateHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestEstateHostile::cleanupTestCase()
{
    m_fixture.reset();
}

void TestEstateHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    QTest::newRow("catalogue") << 0 << true;
    QTest::newRow("estate detail") << 1 << true;
    QTest::newRow("floor plans") << 2 << true;
}

// The page of a row of pagesHold and spellingsShowTheSame as the user opens it.
hostile::Page TestEstateHostile::pageOf(int page)
{
    hostile::Page under;
    if (page == 0) {
        under.name = QStringLiteral("estate catalogue");
        under.open = [](QWidget *host) {
            auto *list = new BaseCommunityWidget(host);
            list->resize(1200, 700);
            return list;
        };
        under.ready = [](QWidget *w) { return static_cast<BaseCommunityWidget *>(w)->paging().count > 0; };
        under.reload = [](QWidget *w) { static_cast<BaseCommunityWidget *>(w)->downloadList(); };
        return under;
    }
    const QJsonArray estates = sessionCall(api::app_communityPosts, FormBody().add("pageindex", 1).add("pagesize", 5))
                                   .data.toObject().value("data").toArray();
    const int id = estates.first().toObject().value("id").toInt();
    const int next = estates.at(1).toObject().value("id").toInt();
    if (id <= 0 || next <= 0)
        return under;
    if (page == 2) {
        under.name = QStringLiteral("floor plans");
        hostile::readyOnAnswer(under, m_fixture->server(), QStringLiteral("jinggeng/huxingposts"), [id](QWidget *host) {
            auto *plans = new CommunityHuTypePhotoListWidget(host);
            plans->resize(900, 600);
            plans->setTypeAndLoad(RecordId::stored(id));
            return plans;
        });
        under.reload = [id](QWidget *w) { static_cast<CommunityHuTypePhotoListWidget *>(w)->setTypeAndLoad(RecordId::stored(id)); };
        under.toAnother = [next](QWidget *w) { static_cast<CommunityHuTypePhotoListWidget *>(w)->setTypeAndLoad(RecordId::stored(next)); };
        return under;
    }
    under.name = QStringLiteral("estate detail");
    under.open = [id](QWidget *host) {
        auto *detail = new BaseCommunityMessageDetailWidget(host);
        detail->resize(1000, 700);
        detail->downloadCommunityDetail(RecordId::stored(id));
        return detail;
    };
    under.ready = [id](QWidget *w) {
        return static_cast<BaseCommunityMessageDetailWidget *>(w)->record().value("id").toInt() == id;
    };
    under.reload = [id](QWidget *w) { static_cast<BaseCommunityMessageDetailWidget *>(w)->downloadCommunityDetail(RecordId::stored(id)); };
    under.toAnother = [next](QWidget *w) { static_cast<BaseCommunityMessageDetailWidget *>(w)->downloadCommunityDetail(RecordId::stored(next)); };
    return under;
}

void TestEstateHostile::anotherRecordShowsNothingOfTheLast_data()
{
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestEstateHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_fixture->server(), under);
}

void TestEstateHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestEstateHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestEstateHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    if (!under.open)
        QSKIP("no record to open the page on");
    ODD_NUMBERS_HOLD(m_fixture->server(), under, true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestEstateHostile::listsShowATotalPastAnInt_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("catalogue") << 0;
}

void TestEstateHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, page);
    TOTAL_PAST_AN_INT_HOLDS(m_fixture->server(), pageOf(page));
}

void TestEstateHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestEstateHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// The floor-plan tags: "应用" sends the whole list back.
void TestEstateHostile::savesWaitForTheirLoad()
{
    hostile::SavePage under;
    under.name = QStringLiteral("floor-plan tags");
    under.open = [](QWidget *host) { return new CommunityBaseSetWidget(host); };
    under.ready = [](QWidget *w) { return !static_cast<CommunityBaseSetWidget *>(w)->tagTitles().isEmpty(); };
    under.edit = [](QWidget *w) {
        const QString added = QStringLiteral("近地铁");
        if (!static_cast<CommunityBaseSetWidget *>(w)->tagTitles().contains(added))
            w->findChild<ApplicationItemChooseView *>(QStringLiteral("huTypeTagsWidget"))
                ->insertHouseBookItemMap(QVariantMap{{QStringLiteral("title"), added}});
    };
    under.save = hostile::pressButton("surePushButton");
    under.savePaths = QStringList{QStringLiteral("app/xiaoquconfig")};
    // A company that never set its tags is answered with none. The save
    // after it enters new tags, which later kinds would load: it goes last.
    under.nullIsNothingStored = true;
    QList<hostile::Kind> kinds = hostile::allKinds();
    kinds.removeAll(hostile::DataNull);
    kinds.append(hostile::DataNull);
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_fixture->server(), under, kinds);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestEstateHostile::turnsKeepThePage()
{
    hostile::TurnPage catalogue;
    catalogue.name = QStringLiteral("estate catalogue");
    catalogue.open = [](QWidget *host) {
        auto *list = new BaseCommunityWidget(host);
        list->resize(1200, 700);
        return list;
    };
    catalogue.ready = [](QWidget *w) { return static_cast<BaseCommunityWidget *>(w)->paging().count > 0; };
    hostile::turnByButtons(catalogue);
    catalogue.turnPath = QStringLiteral("app/communityPosts");
    TURN_VERIFY_KEEPS_PAGE(m_fixture->server(), catalogue);
}

// An estate or a floor plan opened for editing and saved untouched goes back
// as stored, also where the form's lists lack what it holds.
void TestEstateHostile::editsSaveUntouchedAsStored_data()
{
    // 0 estate, 1 floor plan, 2 a job's estate rights, 3 a unit of the building table, 4 a room of it,
    // 5 the estate's building map
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("field"); // empty: the record as stored
    QTest::addColumn<QString>("value");
    QTest::newRow("estate") << 0 << QString() << QString();
    QTest::newRow("estate of a district the list lacks") << 0 << QStringLiteral("districtname") << QStringLiteral("旧城区");
    QTest::newRow("estate of a year the list lacks") << 0 << QStringLiteral("years") << QStringLiteral("1921");
    QTest::newRow("estate without a year") << 0 << QStringLiteral("years") << QString();
    QTest::newRow("floor plan") << 1 << QString() << QString();
    QTest::newRow("floor plan facing a way the list lacks") << 1 << QStringLiteral("chaoxiang") << QStringLiteral("东南西");
    QTest::newRow("floor plan of a tag the settings lack") << 1 << QStringLiteral("tags") << QStringLiteral("自定的标签");
    QTest::newRow("job's estate rights") << 2 << QString() << QString();
    QTest::newRow("job's estate rights of values the pages lack") << 2 << QStringLiteral("odd") << QString();
    QTest::newRow("unit") << 3 << QString() << QString();
    QTest::newRow("unit of a word the list lacks") << 3 << QStringLiteral("unit") << QStringLiteral("号楼");
    QTest::newRow("room") << 4 << QString() << QString();
    QTest::newRow("room of a state the table lacks") << 4 << QStringLiteral("state") << QStringLiteral("9");
    QTest::newRow("room of a floor plan the estate lacks") << 4 << QStringLiteral("huxingid") << QStringLiteral("987654");
    QTest::newRow("building map") << 5 << QString() << QString();
    QTest::newRow("building map of positions of many digits") << 5 << QStringLiteral("lng") << QStringLiteral("117.123456789012");
}

void TestEstateHostile::editsSaveUntouchedAsStored()
{
    QFETCH(int, form);
    QFETCH(QString, field);
    QFETCH(QString, value);
    standin::DemoCompany &company = m_fixture->company();
    // The estate with most fields filled.
    int estate = 0;
    int filled = -1;
    for (int id : company.estateIds()) {
        const QVariantMap record = company.estate(id);
        int count = 0;
        for (const QVariant &v : record)
            count += v.toString().isEmpty() ? 0 : 1;
        if (count > filled) {
            filled = count;
            estate = id;
        }
    }
    QVERIFY(estate > 0);
    hostile::UntouchedSave under;
    if (form == 5) {
        ScriptedAlerts alerts;
        // The estate with most buildings on the map.
        CommunityRecord record;
        for (int id : company.estateIds()) {
            const CommunityRecord candidate = CommunityMessage_DataSqlTable().getCommunity(RecordId::stored(id));
            if (QJsonDocument::fromJson(candidate.value("building").toString().toUtf8()).array().size()
                > QJsonDocument::fromJson(record.value("building").toString().toUtf8()).array().size())
                record = candidate;
        }
        QJsonArray buildings = QJsonDocument::fromJson(record.value("building").toString().toUtf8()).array();
        QVERIFY(!buildings.isEmpty());
        if (!field.isEmpty()) {
            QJsonObject first = buildings.first().toObject();
            first.insert(field, value);
            buildings.replace(0, first);
            record.insert("building", QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact)));
        }
        under.name = QStringLiteral("building map");
        under.open = [record](QWidget *host) -> QWidget * {
            auto *panel = new CommunityMapRightShowWidget(host);
            panel->setCommunityData(record);
            return panel;
        };
        under.ready = [](QWidget *) { return true; };
        // The editable map hands back the estate it was given when nothing
        // was moved or renamed.
        under.save = [](QWidget *w) {
            auto *panel = static_cast<CommunityMapRightShowWidget *>(w);
            panel->modifyLouDongMsg(panel->getLoadJs());
        };
        under.savePath = QStringLiteral("app/buildingModify");
        under.stored = [record, buildings] {
            // The map edits each building's name, position and unit count:
            // those go back, other keys of a building (its floors) are the
            // server's to keep.
            QJsonArray sent;
            for (const QJsonValue &b : buildings) {
                const QJsonObject o = b.toObject();
                sent.append(QJsonObject{{"id", o.value("id").toVariant().toInt()},
                                        {"name", o.value("name").toVariant().toString()},
                                        {"lng", o.value("lng").toVariant().toString()},
                                        {"lat", o.value("lat").toVariant().toString()},
                                        {"unit", o.value("unit").toVariant().toString()}});
            }
            return QVariantMap{{"id", record.value("id")},
                               {"name", record.value("name")},
                               {"lng", record.value("lng")},
                               {"lat", record.value("lat")},
                               {"building", QString::fromUtf8(QJsonDocument(sent).toJson(QJsonDocument::Compact))}};
        };
        const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    if (form >= 3) {
        ScriptedAlerts alerts;
        // A unit of a building under refined management, and a room of it
        // with a floor plan where there is one.
        RecordId building;
        int owner = 0;
        JingGengLouDongMessage_Model::UnitModel unit;
        JingGengLouDongMessage_Model::RoomModel room;
        for (int id : company.estateIds()) {
            const SessionOutcome buildings = sessionCall(api::jinggeng_getloudongInfo, FormBody().add("comid", id));
            for (const XiaoQuLouDongMsg_Model::LouDongModel &candidate : XiaoQuLouDongMsg_Model::fromJson(buildings.data)) {
                if (!candidate.JG || unit.id.isValid())
                    continue;
                const SessionOutcome units = sessionCall(
                    api::jinggeng_unitInfo, FormBody().add("nhdongid", candidate.id).add("nhid", id));
                for (const JingGengLouDongMessage_Model::UnitModel &u : JingGengLouDongMessage_Model::unitListFromJson(units.data)) {
                    for (const JingGengLouDongMessage_Model::FloorModel &floor : u.floors) {
                        for (const JingGengLouDongMessage_Model::RoomModel &r : floor.rooms) {
                            if (!unit.id.isValid() || (!room.huxingid.isValid() && r.huxingid.isValid())) {
                                unit = u;
                                room = r;
                                building = candidate.id;
                                owner = id;
                            }
                        }
                    }
                }
            }
            if (unit.id.isValid())
                break;
        }
        QVERIFY(unit.id.isValid() && room.id.isValid());
        if (field == QLatin1String("unit"))
            unit.unit = value;
        else if (field == QLatin1String("state"))
            room.state = value.toInt();
        else if (field == QLatin1String("huxingid"))
            room.huxingid = RecordId::of(value);
        if (form == 3) {
            under.name = QStringLiteral("unit");
            under.open = [unit, building](QWidget *host) -> QWidget * {
                auto *edit = new JingGenUnitMessageModifyWidget(host);
                edit->setUnitData(unit, building);
                return edit;
            };
            under.ready = [](QWidget *) { return true; };
            under.savePath = QStringLiteral("jinggeng/unitmodify");
            under.stored = [unit, building] {
                return QVariantMap{{"unitid", unit.id.value()}, {"nhdongid", building.value()}, {"name", unit.name}, {"unit", unit.unit}};
            };
        } else {
            under.name = QStringLiteral("room");
            // As the unit view opens it: the room first, then its unit.
            under.open = [room, unit, owner](QWidget *host) -> QWidget * {
                auto *edit = new JingGengAddRoomWidget(host);
                edit->setRoomData(room);
                edit->setFloorData(RecordId::stored(owner), unit.id, RecordId());
                return edit;
            };
            // The estate's floor plans are in.
            under.ready = [](QWidget *w) {
                return w->findChild<QComboBox *>(QStringLiteral("comboBox_houseType"))->count() > 1;
            };
            under.savePath = QStringLiteral("jinggeng/roommodify");
            under.stored = [room, unit, field] {
                QVariantMap sent{{"roomid", room.id.value()}, {"unitid", unit.id.value()}, {"roomname", room.name},
                                 {"state", room.state}, {"huxingid", room.huxingid.value()}};
                // A state the table has no label for, or a floor plan the
                // estate no longer has, goes as none: the server takes no
                // other for a room, and the stored one would have the whole
                // save refused.
                sent.remove(field);
                return sent;
            };
        }
        under.save = hostile::pressButton("submitButton");
        const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    if (form == 2) {
        ScriptedAlerts alerts;
        const QStringList faults = hostile::jobRightsSavedUntouched(
            m_fixture->server(), QStringLiteral("estate rights"),
            [](QWidget *host) -> QWidget * {
                auto *window = new CommunitySetStackWidget(host);
                window->switchPage(2);
                return window;
            },
            1, field.isEmpty() ? 0 : PermissionCommunityWidget::module);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        return;
    }
    if (form == 0) {
        if (!field.isEmpty())
            QVERIFY(company.changeEstate(estate, QVariantMap{{field, value}}));
        // A remark as other clients leave it goes back byte for byte.
        QVERIFY(company.changeEstate(estate, QVariantMap{{"remark", hostile::awkwardText(QStringLiteral("近地铁"))}}));
        under.texts = QStringList{"remark"};
        QVERIFY(m_fixture->sync());
        const QVariantMap record = CommunityMessage_DataSqlTable().getCommunity(RecordId::stored(estate));
        QCOMPARE(record.value("id").toInt(), estate);
        if (!field.isEmpty())
            QCOMPARE(record.value(field).toString(), value);
        under.name = QStringLiteral("estate");
        under.open = [record](QWidget *host) -> QWidget * {
            auto *edit = new AddXiaoQuMessage(host);
            edit->setEditData(record, false);
            return edit;
        };
        under.save = hostile::pressButton("sureButton");
        under.savePath = QStringLiteral("app/communityedit");
        // The record as stored before the save: read afterwards it would
        // hold whatever the save wrote.
        const QVariantMap before = company.estate(estate);
        under.stored = [this, before, estate] {
            // Pictures are stored under the stand-in's own root and served
            // under the address it was reached at.
            QVariantMap s = before;
            s["picture"] = s.value("picture").toString().replace(
                QStringLiteral("{root}"), QStringLiteral("http://127.0.0.1:%1/").arg(m_fixture->server().port()));
            QVariantMap sent{{"id", estate}, {"othername", s.value("othrename")}};
            for (const char *key : {"name", "district", "areaid", "address", "lng", "lat", "green", "buildingcompany",
                                    "propertycompany", "years", "propertyfee", "primaryschool", "middleschool",
                                    "remark", "picture"})
                sent.insert(QLatin1String(key), s.value(QLatin1String(key)));
            return sent;
        };
    } else {
        // The first estate with floor plans.
        QList<QVariantMap> plans;
        for (int id : company.estateIds()) {
            CommunityHuTypePhotoListWidget list;
            QSignalSpy counted(&list, &CommunityHuTypePhotoListWidget::backCount);
            list.setTypeAndLoad(RecordId::stored(id));
            QVERIFY(counted.wait(20000));
            plans = list.records();
            estate = id;
            if (!plans.isEmpty())
                break;
        }
        QVERIFY(!plans.isEmpty());
        QVariantMap plan = plans.first();
        for (const QVariantMap &candidate : qAsConst(plans)) {
            if (!candidate.value("jiedu").toString().isEmpty() && !candidate.value("chaoxiang").toString().isEmpty()) {
                plan = candidate;
                break;
            }
        }
        if (field == QLatin1String("tags"))
            plan[field] = QVariantList{value};
        else if (!field.isEmpty())
            plan[field] = value;
        plan = hostile::withAwkwardTexts(plan, {"jiedu"});
        under.texts = QStringList{"jiedu"};
        under.name = QStringLiteral("floor plan");
        under.open = [plan, estate](QWidget *host) -> QWidget * {
            auto *edit = new CommunityHuTypePhotoAddWidget(RecordId::stored(estate), host);
            edit->setEditData(plan);
            return edit;
        };
        under.save = hostile::pressButton("submitButton");
        under.savePath = QStringLiteral("jinggeng/huxingmodify");
        under.stored = [plan] {
            QStringList tags;
            for (const QVariant &tag : plan.value("tags").toList())
                tags << tag.toString();
            QVariantMap sent{{"id", plan.value("id")},
                             {"title", plan.value("title")},
                             {"shi", plan.value("shi")},
                             {"ting", plan.value("ting")},
                             {"wei", plan.value("wei")},
                             {"mianji", plan.value("mianji")},
                             {"jiedu", plan.value("jiedu")},
                             {"photo", plan.value("photos")},
                             {"tags", tags.join(QLatin1Char(','))},
                             {"chaoxiang", plan.value("chaoxiang")}};
            return sent;
        };
    }
    under.ready = [](QWidget *) { return true; };
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestEstateHostile)
#include "tst_estatehostile.moc"
