#include "../estate/OneSendFamilyTest.h"

#include "DemoStandin.h"
#include "TestIds.h"
#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "estate/AddXiaoQuMessage.h"
#include "estate/BaseCommunityMessageDetailWidget.h"
#include "estate/BaseCommunityWidget.h"
#include "estate/MyCommunityWidget.h"
#include "estate/CommunityFileWidget.h"
#include "estate/CommunityBaseSetWidget.h"
#include "estate/ChooseDealToCommunityWidget.h"
#include "estate/ChooseXiaoQuWidget.h"
#include "estate/EstateForms.h"
#include "estate/CommunityHuTypePhotoAddWidget.h"
#include "estate/CommunityHuTypePhotoListWidget.h"
#include "estate/CommunityJingGengWidget.h"
#include "estate/CommunityMessageDetailStackWidget.h"
#include "estate/CommunityMapRightShowWidget.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/web/Bridge.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/building/BuildingGridModels.h"
#include "widgets/building/BuildingUnitModifyWidget.h"
#include "widgets/building/BuildingRoomDetailPanel.h"
#include "widgets/building/BuildingGrid.h"
#include "widgets/controls/QSwitchButton.h"
#include "standin/base/DemoCompany.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QWebFrame>
#include <QPushButton>
#include <QToolButton>

#include <QtTest>

// Every writing action of the estates sends once per press, by mouse or by key,
// while its request is out.
class TestEstateOneSend : public OneSendFamilyTest
{
    Q_OBJECT

private slots:
    void fineFarmingSwitchSendsOncePerClick();
    void mapBuildingsSaveSendsOncePerPress();

protected:
    // Each name here has a branch of the same spelling in action(). A name added without its
    // branch would yield an action that has nothing but its name, so the two are changed together.
    QStringList actionNames() const override { return {"floor-plan tags", "edit a floor plan", "add an estate", "delete a floor plan",
                "import an estate", "import chosen estates", "edit an estate on its map", "delete a room"}; }
    onesend::Action action(const QString &name) override;
    bool prepare() override;
    QStringList returnRowNames() const override
    {
        return {"estate chooser", "estate that takes over", "floor-plan tag", "estate catalogue filter", "my estates filter",
                "name of a unit"};
    }
    keyboard::ReturnRow returnRow(const QString &name) override;
    QStringList blankRowNames() const override { return {"floor-plan tag of blanks", "unit name of blanks"}; }
    QStringList noWorkRowNames() const override { return {"estate chooser search"}; }
    // The name is ignored because noWorkRowNames() lists a single row. A second name there would
    // need a choice made here, or it would run the chooser search again.
    keyboard::NoWorkRow noWorkRow(const QString &) override
    {
        return keyboard::searchRow([](QWidget *host) { return new ChooseXiaoQuWidget(host); }, "lineEdit",
                                   QStringLiteral("选择小区"));
    }
    // The fourth entry of each row repeats a name from returnRowNames(), so renaming a return row
    // means renaming it here too. The unit row also carries the path of its request. A name
    // missing from the map gives a default-made BlankRow, as QMap::value() does for an absent key.
    BlankRow blankRow(const QString &name) override
    {
        static const QMap<QString, BlankRow> rows{
            {"floor-plan tag of blanks", {{}, {}, "请填写内容", "floor-plan tag"}},
            {"unit name of blanks", {{}, {}, "请填写单元名称", "name of a unit", "jinggeng/unitmodify"}}};
        return rows.value(name);
    }
    QStringList coverRowNames() const override
    {
        return {"estate settings", "add an estate", "an estate's detail", "floor-plan tag", "floor-plan tags picker",
                "add a floor plan"};
    }
    keyboard::CoverRow coverRow(const QString &name) override;

private:
    // An estate with a building that has units, for the building table;
    // with rooms free of listings, rooms free at least.
    QPair<RecordId, RecordId> buildingWithUnits(int rooms = 0);
    // The company's estates as the client sees them.
    RecordIds ownEstates();

    // The company's first estate. The floor-plan actions and several cover rows open on it, so it
    // must have at least one floor plan, which prepare() checks.
    RecordId m_estate;
    QVariantMap m_plan;   // a floor plan of m_estate, its picture on the server
    int m_added = 0;      // estates added so far: each gets a name of its own
    // Used up from the front: importing one estate takes one id per opened page, importing chosen
    // estates takes two. Two openings of each would use 2 + 4 = 6 ids. An id that has been taken
    // is not offered again, so a later press does not import an estate that is already in the
    // archive.
    RecordIds m_catalogue;   // estates of the catalogue not imported yet, one per press
    RecordId m_placed;       // an estate of the company with a building placed on its map
};

RecordIds TestEstateOneSend::ownEstates()
{
    RecordIds estates;
    // The company keeps stored ids while requests and answers carry wire ids. Converting here lets
    // prepare() compare these ids directly with those the catalogue returns.
    for (int stored : fixture().company().estateIds())
        estates << idOf(fixture().company().wireId(stored));
    return estates;
}

// Gathers the shared data in order: the estate and its floor plan, the catalogue ids, the
// synchronised store, the district list and last the estate with a placed building. That last
// search reads the local table, so it has to come after the synchronisation. Any step that fails
// or times out returns false. The first line calls first(), which needs a company with at least
// one estate.
bool TestEstateOneSend::prepare()
{
    m_estate = ownEstates().first();
    CommunityHuTypePhotoListWidget list;
    // The spy is connected before the load starts, so the signal that announces the result cannot
    // slip by between the two calls.
    QSignalSpy counted(&list, &CommunityHuTypePhotoListWidget::backCount);
    list.setTypeAndLoad(m_estate);
    if (!counted.wait(20000) || list.records().isEmpty())
        return false;
    m_plan = list.records().first();
    // Catalogue estates that are not in the company's archive yet: they
    // follow the company's own in the catalogue.
    const RecordIds own = ownEstates();
    // Reads up to five pages of 100 and stops at the first page end where eight ids are in hand. A
    // page is always taken whole, so the list may end up longer than eight: with 5 ids after page
    // one and 60 more on page two it holds 65, and page three is not asked for.
    for (int page = 1; page <= 5 && m_catalogue.size() < 8; ++page) {
        const QJsonArray catalogue = sessionCall(api::app_communityPosts, FormBody().add("pageindex", page).add("pagesize", 100))
                                         .data.toObject()
                                         .value("data")
                                         .toArray();
        for (const QJsonValue &estate : catalogue) {
            const RecordId id = RecordId::of(estate.toObject().value("id"));
            // Leaves out entries without a usable id and the estates the company already has,
            // which would not be new imports.
            if (id.isValid() && !own.contains(id))
                m_catalogue << id;
        }
    }
    // The estates' buildings come with the store's synchronisation; the
    // archive form names districts and areas from the company's list.
    if (!fixture().sync())
        return false;
    BaseSqlObject dictionary;
    QSignalSpy districts(&dictionary, &BaseSqlObject::loadDataSuccess);
    dictionary.download_DistricAndArea();
    if (!districts.wait(20000))
        return false;
    CommunityMessage_DataSqlTable table;
    for (const RecordId id : own) {
        const QJsonArray buildings =
            QJsonDocument::fromJson(table.getBuildingTree(table.getCommunity(id)).toUtf8()).object().value("children").toArray();
        for (const QJsonValue &b : buildings) {
            // Keeps the first estate that has a building with a valid id and a longitude. Once
            // m_placed is valid the first condition fails, so the remaining estates change nothing
            // although the loops run on.
            if (!m_placed.isValid() && RecordId::of(b.toObject().value("id")).isValid()
                && !b.toObject().value("lng").toString().isEmpty())
                m_placed = id;
        }
    }
    // Fewer than eight spare catalogue estates, or no estate with a placed building, fails the
    // preparation here, before an import or map action could run short in the middle of the tests.
    return m_catalogue.size() >= 8 && m_placed.isValid();
}

// Builds the row for one name of returnRowNames(). The rows set by hand give open, field, button
// and text, and add ready or done where the page loads something first or the result needs a check
// of its own. An unknown name returns an empty row.
keyboard::ReturnRow TestEstateOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    if (name == QLatin1String("estate chooser")) {
        row = keyboard::requestRow(
            [](QWidget *host) { return new ChooseXiaoQuWidget(host); },
            "lineEdit", "toolButton", QStringLiteral("花园"),
            fixture().server(), QStringLiteral("app/search"), QStringLiteral("key"));
    } else if (name == QLatin1String("estate that takes over")) {
        row.open = [](QWidget *host) { return new ChooseDealToCommunityWidget(host); };
        // The field and the button are looked up by type alone, so this takes the first line edit
        // and the first tool button found on the page. Adding another of either to the chooser
        // could change which one is used.
        row.field = [](QWidget *page) { return page->findChild<QLineEdit *>(); };
        row.button = [](QWidget *page) { return page->findChild<QToolButton *>(); };
        row.text = QStringLiteral("花园");
    } else if (name == QLatin1String("estate catalogue filter") || name == QLatin1String("my estates filter")) {
        const bool mine = name == QLatin1String("my estates filter");
        // The return type is spelled out because the two branches return different widget classes,
        // from which a lambda cannot deduce one common type.
        row.open = [mine](QWidget *host) -> QWidget * {
            if (mine)
                return new MyCommunityWidget(host);
            return new BaseCommunityWidget(host);
        };
        row.field = keyboard::fieldNamed("xiaoQuNameLineEdit");
        row.button = keyboard::buttonNamed("searchButton");
        row.text = QStringLiteral("花园");
    } else if (name == QLatin1String("name of a unit")) {
        // The building is looked up once, when the row is made, and copied into the lambda. The
        // units themselves are fetched each time the page opens, so the editor starts from the
        // unit as the server has it then. Without units the lambda returns null instead of an
        // editor.
        const QPair<RecordId, RecordId> where = buildingWithUnits();
        row.open = [where](QWidget *host) -> QWidget * {
            const SessionOutcome units = sessionCall(
                api::jinggeng_unitInfo, FormBody().add(QStringLiteral("nhdongid"), where.second).add(QStringLiteral("nhid"), where.first));
            const QList<JingGengLouDongMessage_Model::UnitModel> list = JingGengLouDongMessage_Model::unitListFromJson(units.data);
            if (list.isEmpty())
                return nullptr;
            auto *editor = new BuildingUnitModifyWidget(api::jinggeng_unitmodify, host);
            editor->setUnitData(list.first(), where.second);
            return editor;
        };
        row.field = keyboard::fieldNamed("lineEdit_unit_name");
        row.button = keyboard::buttonNamed("submitButton");
        // The ampersand is deliberate test data: in a URL-encoded body a bare one ends the field,
        // and the name would arrive cut off after the first character and its space. The done
        // check below is given the whole text to compare with the name field.
        row.text = QStringLiteral("东 & 单元");
        row.done = keyboard::sentTo(fixture().server(), QStringLiteral("jinggeng/unitmodify"), QStringLiteral("name"), row.text);
    } else if (name == QLatin1String("floor-plan tag")) {
        row.open = [](QWidget *host) { return new CommunityBaseSetWidget(host); };
        row.ready = [](QWidget *page) { return !static_cast<CommunityBaseSetWidget *>(page)->tagTitles().isEmpty(); };
        // The text field is not on the page at first; it belongs to the entry that the add button
        // opens. The row therefore names that button here and takes the entry's own confirming
        // button below.
        row.field = keyboard::entryOpenedBy(keyboard::buttonNamed("huTypeTagsAddButton"));
        row.button = keyboard::entrySure;
        row.text = QStringLiteral("复式");
        row.done = [](QWidget *page) {
            return static_cast<CommunityBaseSetWidget *>(page)->tagTitles().contains(QStringLiteral("复式"));
        };
    }
    return row;
}

// Three names return early with pages of their own. The others share the estates' page at the end
// and differ in the button, so a name that matches nothing also ends up there, with the add
// button.
keyboard::CoverRow TestEstateOneSend::coverRow(const QString &name)
{
    using Make = std::function<QWidget *(QWidget *)>;
    if (name == QLatin1String("floor-plan tag")) {
        keyboard::CoverRow row = keyboard::coverRow(Make([](QWidget *host) { return new CommunityBaseSetWidget(host); }), "huTypeTagsAddButton");
        row.ready = [](QWidget *page) { return !static_cast<CommunityBaseSetWidget *>(page)->tagTitles().isEmpty(); };
        return row;
    }
    if (name == QLatin1String("floor-plan tags picker")) {
        // The id is copied into a local so that the lambda holds its own value and does not depend
        // on the test object's member.
        const RecordId estate = m_estate;
        keyboard::CoverRow row = keyboard::coverRow(
            Make([estate](QWidget *host) { return new CommunityHuTypePhotoAddWidget(estate, host); }), "tagsToolButton");
        row.ready = [](QWidget *page) { return !static_cast<CommunityHuTypePhotoAddWidget *>(page)->tagList().isEmpty(); };
        return row;
    }
    if (name == QLatin1String("add a floor plan")) {
        // The estate detail's album: 上传.
        const RecordId estate = m_estate;
        keyboard::CoverRow row = keyboard::coverRow(Make([estate](QWidget *host) {
                                                        auto *album = new CommunityPhotoStackWidget(host);
                                                        album->setCommunityId(estate);
                                                        return album;
                                                    }),
                                                    "pushButton_upPhoto");
        row.ready = [](QWidget *page) {
            // The album can be asked before it has its floor-plan list, so the pointer is tested
            // before the records are read. A null list simply counts as not ready yet.
            CommunityHuTypePhotoListWidget *plans = static_cast<CommunityPhotoStackWidget *>(page)->floorPlans();
            return plans && !plans->records().isEmpty();
        };
        return row;
    }
    // The estates' page, its own estates listed.
    keyboard::CoverRow row = keyboard::coverRow(Make([](QWidget *host) { return new CommunityFileWidget(host); }),
                                                name == QLatin1String("estate settings") ? "setPushButton" : "addCommunityButton");
    row.ready = [](QWidget *page) {
        MyCommunityWidget *own = static_cast<CommunityFileWidget *>(page)->ownEstates();
        return own && own->isVisible() && !own->rows().isEmpty();
    };
    if (name == QLatin1String("an estate's detail")) {
        const RecordId estate = m_estate;
        // Replaces the button press for this row: the detail of m_estate is opened over the page
        // by a direct call, whichever button was named above.
        row.cover = [estate](QWidget *page) { estateforms::openEstateDetail(page, estate, {}); };
    }
    return row;
}

// Turns a name of actionNames() into the page to open, the test for readiness, the way to press
// and the request path to watch. An open lambda that returns null says that its data has run out.
// The lambdas that use up or count members capture this; the others hold copies.
onesend::Action TestEstateOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("floor-plan tags")) {
        a.path = QStringLiteral("app/xiaoquconfig");
        a.open = [](QWidget *host) { return new CommunityBaseSetWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<CommunityBaseSetWidget *>(page)->tagTitles().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("surePushButton")); };
    } else if (name == QLatin1String("edit a floor plan")) {
        a.path = QStringLiteral("jinggeng/huxingmodify");
        const RecordId estate = m_estate;
        const QVariantMap plan = m_plan;
        a.open = [estate, plan](QWidget *host) {
            auto *editor = new CommunityHuTypePhotoAddWidget(estate, host);
            editor->resize(800, 700);
            editor->setEditData(plan);
            // Set after setEditData(), so the new title goes over the plan's loaded data and not
            // the other way round. The ampersand again tests the escaping of the request.
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("改名 & 户型"));
            return editor;
        };
        a.ready = [](QWidget *page) { return !static_cast<CommunityHuTypePhotoAddWidget *>(page)->tagList().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("add an estate")) {
        // From a template, without photos: the press posts the estate.
        a.path = QStringLiteral("app/communityadd");
        a.open = [this](QWidget *host) {
            auto *form = new AddXiaoQuMessage(host);
            form->resize(900, 760);
            const QString building = QStringLiteral(R"([{"id":1,"name":"1","lng":"121.5","lat":"31.2","unit":"2"}])");
            // The counter is raised each time the form opens, giving "翠湖&天地 1", then "翠湖&天地 2", so
            // a second estate is not refused or confused for having the name of the first.
            form->setEditData({{"name", QStringLiteral("翠湖&天地 %1").arg(++m_added)},
                               {"address", QStringLiteral("湖滨路 8 号")},
                               {"lng", "121.5"},
                               {"lat", "31.2"},
                               {"building", building}},
                              true);
            return form;
        };
        a.button = [](QWidget *page) { return page->findChild<QToolButton *>(QStringLiteral("sureButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(operateSuccess());
    } else if (name == QLatin1String("delete a floor plan")) {
        // The last plan's menu row, asked first; the edited first plan stays.
        a.path = QStringLiteral("jinggeng/huxingdelete");
        const RecordId estate = m_estate;
        a.open = [estate](QWidget *host) {
            auto *list = new CommunityHuTypePhotoListWidget(host);
            list->resize(1000, 700);
            list->setTypeAndLoad(estate);
            return list;
        };
        // With a single tile the last one would also be the first, and deleting it would take away
        // the plan that the editing action uses. Waiting for two or more keeps them apart.
        a.ready = [](QWidget *page) { return static_cast<CommunityHuTypePhotoListWidget *>(page)->tiles().size() > 1; };
        a.menuTarget = [](QWidget *page) -> QWidget * {
            return static_cast<CommunityHuTypePhotoListWidget *>(page)->tiles().last();
        };
        a.menuText = QStringLiteral("删除");
        a.tips = 0;
        a.confirms = true;
    } else if (name == QLatin1String("import an estate")) {
        // A catalogue estate's "一键导入", asked first.
        a.path = QStringLiteral("app/savetocommunity");
        a.open = [this](QWidget *host) -> QWidget * {
            if (m_catalogue.isEmpty())
                return nullptr;
            auto *detail = new BaseCommunityMessageDetailWidget(host);
            detail->resize(1000, 700);
            // takeFirst() both reads the id and removes it, so each opened detail shows an estate
            // that no earlier opening has used.
            detail->downloadCommunityDetail(m_catalogue.takeFirst());
            return detail;
        };
        a.ready = [](QWidget *page) { return !static_cast<BaseCommunityMessageDetailWidget *>(page)->record().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_quickAdd")); };
        a.tips = 0;
        a.confirms = true;
        a.successSignal = SIGNAL(importSuccess());
    } else if (name == QLatin1String("import chosen estates")) {
        // Two catalogue estates chosen in the import mode of the archive.
        a.path = QStringLiteral("app/savetocommunitymore");
        a.open = [this](QWidget *host) -> QWidget * {
            if (m_catalogue.size() < 2)
                return nullptr;
            auto *archive = new CommunityFileWidget(host);
            archive->resize(1200, 800);
            // The two ids travel as a property of the widget because the ready lambda below
            // captures nothing and gets only the page.
            archive->setProperty("chosen", QStringList{m_catalogue.takeFirst().toString(), m_catalogue.takeFirst().toString()});
            return archive;
        };
        // The catalogue once the page has opened on its own estates; chosen
        // once it has loaded its first page.
        a.ready = [](QWidget *page) {
            // This check also moves the page forward and is meant to be called repeatedly. It
            // waits for the company's list, changes to tab 2, waits until the catalogue reports a
            // count, then enters import mode and chooses the two ids. Later calls find chosenIds()
            // filled and skip the choosing, so the selection is made once.
            auto *archive = static_cast<CommunityFileWidget *>(page);
            if (!archive->ownEstates())
                return false;
            if (archive->currentTab() != 2)
                archive->changeTab(2);
            if (archive->catalogue()->paging().count == 0)
                return false;
            if (archive->chosenIds().isEmpty()) {
                archive->startImportModel();
                archive->updataChoose(archive->property("chosen").toStringList());
            }
            return true;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_import_sure")); };
    } else if (name == QLatin1String("edit an estate on its map")) {
        // The archive form of an estate, its buildings moved on the map the
        // form opens ("地图标注"); the map closed, "确定" sends the estate.
        a.path = QStringLiteral("app/communityedit");
        const RecordId estate = m_placed;
        a.open = [estate](QWidget *host) -> QWidget * {
            CommunityMessage_DataSqlTable table;
            const QVariantMap record = table.getCommunity(estate);
            auto *form = new AddXiaoQuMessage(host);
            form->resize(900, 760);
            form->setEditData(record, false);
            form->mapAnnotate();
            auto *web = form->findChild<MyWebWidget *>();
            if (!web)
                return nullptr;
            // Plays the part of the map page: takes the JSON the form made for it, moves the first
            // building and hands the result back over the bridge. first() has a building to return
            // because m_placed was picked for having one.
            QJsonObject answer = QJsonDocument::fromJson(form->annotationJson().toUtf8()).object();
            QJsonArray buildings = answer.value("buildingData").toArray();
            QJsonObject moved = buildings.first().toObject();
            // The coordinate is text on both sides, so it is parsed, shifted and written back with
            // six decimals: "121.5" becomes "121.500200". The shift makes the sent estate differ
            // from the stored one.
            moved.insert("lng", QString::number(moved.value("lng").toString().toDouble() + 0.0002, 'f', 6));
            // Qt's JSON classes return copies, so the changed building must be put back into the
            // array and the array back into the answer. Without both steps the bridge would get
            // the old position.
            buildings.replace(0, moved);
            answer.insert("buildingData", buildings);
            web->webView()->bridge()->annotate(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
            for (CommonAddWidget *map : form->findChildren<CommonAddWidget *>())
                map->closeWidget();
            return form;
        };
        // Holds the press back until the closed map is gone from the form's children, so that it
        // cannot cover the button.
        a.ready = [](QWidget *page) { return page->findChildren<CommonAddWidget *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QToolButton *>(QStringLiteral("sureButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(operateSuccess());
    } else if (name == QLatin1String("delete a room")) {
        // A room with no listing, from its detail panel's menu, asked first.
        a.path = QStringLiteral("jinggeng/roomdelete");
        // One room for each way of picking.
        const QPair<RecordId, RecordId> where = buildingWithUnits(3);
        a.open = [where](QWidget *host) -> QWidget * {
            // buildingWithUnits() returns an invalid pair when no building has three free rooms,
            // and there is then no page to open.
            if (!where.second.isValid())
                return nullptr;
            // The building table's operations are the manager's.
            isManager = true;
            auto *page = new CommunityJingGengWidget(host);
            page->resize(1200, 800);
            page->setBuilding(where.first, where.second);
            return page;
        };
        a.ready = [](QWidget *page) { return !static_cast<CommunityJingGengWidget *>(page)->unitList().isEmpty() && onesend::noCoverShown(page); };
        a.pick = [](QWidget *shown, onesend::MenuPress) {
            auto *page = static_cast<CommunityJingGengWidget *>(shown);
            auto *panel = page->findChild<BuildingRoomDetailPanel *>();
            // A panel still showing a room is used again without a click on the table. Otherwise a
            // room is picked first. The kind of menu press is ignored, since the choice is made by
            // calling the panel directly.
            if (!panel || panel->isHidden()) {
                BuildingRoomView *free = nullptr;
                for (BuildingUnitView *view : page->unitViewList()) {
                    for (BuildingRoomView *tile : view->findChildren<BuildingRoomView *>()) {
                        // Takes the first tile with neither a sale nor a rent listing; the test of
                        // free keeps later tiles from replacing it.
                        if (!free && !tile->room.saleid.isValid() && !tile->room.rentid.isValid())
                            free = tile;
                    }
                }
                // A covered table takes no click (the tile may lie outside
                // the shown part of its scroll area: clicked where it is).
                if (!free || !onesend::noCoverShown(page))
                    return false;
                QTest::mouseClick(free, Qt::LeftButton);
                panel = page->findChild<BuildingRoomDetailPanel *>();
                // The click may create the panel only later, so the lambda looks it up again on
                // each try and stores what it finds. The second wait needs that pointer and lasts
                // until the room's data has loaded, because the delete choice acts on the loaded
                // room.
                if (!QTest::qWaitFor([&] { return panel || (panel = page->findChild<BuildingRoomDetailPanel *>()); }, 20000)
                    || !QTest::qWaitFor([&] { return panel->isVisible() && panel->hasLoadedRoom(); }, 20000))
                    return false;
            }
            panel->menuChoice(QStringLiteral("删除"));
            return true;
        };
        a.confirms = true;
    }
    return a;
}

// Returns the first match as estate, then building; callers rely on that order when they fill nhid
// and nhdongid. The argument is a minimum number of rooms without listings, and 0 asks for units
// alone.
QPair<RecordId, RecordId> TestEstateOneSend::buildingWithUnits(int rooms)
{
    const auto freeRooms = [](RecordId estate, RecordId building) {
        const SessionOutcome units = sessionCall(
            api::jinggeng_unitInfo, FormBody().add(QStringLiteral("nhdongid"), building).add(QStringLiteral("nhid"), estate));
        int free = 0;
        for (const JingGengLouDongMessage_Model::UnitModel &unit : JingGengLouDongMessage_Model::unitListFromJson(units.data)) {
            for (const JingGengLouDongMessage_Model::FloorModel &floor : unit.floors) {
                // Each comparison adds 0 or 1. Of four rooms, one for sale, one for rent and two
                // with no listing, the sum is 2.
                for (const JingGengLouDongMessage_Model::RoomModel &room : floor.rooms)
                    free += !room.saleid.isValid() && !room.rentid.isValid();
            }
        }
        return free;
    };
    // Looks at no more than the first 20 estates, which bounds the number of requests; mid() copes
    // with a shorter list.
    for (const RecordId id : ownEstates().mid(0, 20)) {
        const SessionOutcome list = sessionCall(api::jinggeng_getloudongInfo, FormBody().add(QStringLiteral("comid"), id));
        for (const QJsonValue &entry : list.data.toArray()) {
            const RecordId building = RecordId::of(entry.toObject().value("id"));
            // The order of the conditions saves work: the room count costs a request of its own
            // and is made only for a building that has units, and only when rooms is not 0.
            if (building.isValid() && !jsonfields::list(entry.toObject().value("danyuan")).isEmpty()
                && (rooms == 0 || freeRooms(id, building) >= rooms))
                return {id, building};
        }
    }
    // Nothing suitable gives two invalid ids. Callers that need a building check the second one.
    return {};
}

// The switch of a building's refined management takes the mouse only: clicks
// on it while its change is out send nothing more, and it ends as the
// answered change left it.
void TestEstateOneSend::fineFarmingSwitchSendsOncePerClick()
{
    const auto [estate, building] = buildingWithUnits();
    QVERIFY(building.isValid());

    // The building table's operations are the manager's.
    isManager = true;
    // QVERIFY and QCOMPARE return from the function when they fail, so a guard is what sets
    // isManager to false again on every way out.
    const auto asBefore = qScopeGuard([] { isManager = false; });
    standin::StandinServer &server = fixture().server();
    const QString path = QStringLiteral("jinggeng/loudongjinggeng");
    const QString statePath = QStringLiteral("jinggeng/getloudongJinggenstate");
    QWidget host;
    host.resize(1280, 860);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *page = new CommunityJingGengWidget(&host);
    page->resize(1200, 800);
    page->show();
    // Counted before setBuilding() sends its requests. The wait below can then tell the answer for
    // this page from earlier ones, and the switch is read only after its state has arrived.
    const int stateAnswers = server.answerCount(statePath);
    page->setBuilding(estate, building);
    QTRY_VERIFY_WITH_TIMEOUT(!page->unitList().isEmpty() && server.answerCount(statePath) > stateAnswers, kTestWaitMs);
    auto *toggle = page->findChild<QSwitchButton *>(QStringLiteral("widget_switch"));
    QVERIFY(toggle && toggle->isVisible());
    const bool was = toggle->isChecked();

    const QStringList faults = onesend::clickWhileHeld(server, path, toggle);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The request must carry the state opposite to the one before the click: a switch that was on
    // sends "0", one that was off sends "1". The last check wants the switch itself to end there
    // too.
    QCOMPARE(server.requestsTo(path).last().field(QStringLiteral("jinggeng")), was ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(toggle->isChecked(), !was);
}

// "保存" of the estate's editable full-screen map hands the edited buildings
// over the page's bridge: pressed by mouse and then by Space and Return while
// the change is out, it sends the change once.
void TestEstateOneSend::mapBuildingsSaveSendsOncePerPress()
{
    fixture().setUser(fixture().demoPhone(), true, {});
    CommunityMessage_DataSqlTable table;
    QWidget host;
    host.resize(1280, 860);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *map = new CommunityMapRightShowWidget(&host);
    map->resize(325, 680);
    map->show();
    map->setCommunityData(table.getCommunity(m_placed));
    QTRY_VERIFY_WITH_TIMEOUT(!map->buildingTreeText().isEmpty(), kTestWaitMs);
    map->showBigMap();
    QTRY_VERIFY_WITH_TIMEOUT(map->bigMap(), kTestWaitMs);
    QWebView *view = map->bigMap()->webView();
    QWebFrame *frame = view->page()->mainFrame();
    // The web page fills this field by script, so a value in it shows that the estate has reached
    // the page. Before that, a press on the save button would have nothing to hand over.
    QTRY_VERIFY_WITH_TIMEOUT(!frame->evaluateJavaScript("document.getElementById('estateName').value").toString().isEmpty(),
                             kTestWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // Finds the middle of the save button, measured from the corner of the visible page, to use as
    // a click position in the view. A button at left 100 with width 60 gives x = 130.
    const QVariantMap box =
        frame->evaluateJavaScript("(function(){var r=document.getElementById('save').getBoundingClientRect();"
                                  "return {x:r.left+r.width/2,y:r.top+r.height/2};})()")
            .toMap();
    const QPoint save(qRound(box.value("x").toDouble()), qRound(box.value("y").toDouble()));
    // Watches the bridge as well as the server. One request alone could also mean that the later
    // presses missed the button; three signals, for one click and two keys, rule that out.
    QSignalSpy saves(map->bigMap()->webView()->bridge(), &Bridge::big_annotateData);
    int keys = 0;
    // The key lambda changes on each call through the counter: the first sends Space, the
    // following one Return. Both go to the view and act on the button that the mouse click has
    // focused.
    const QStringList faults = onesend::pressWhileHeld(
        fixture().server(), QStringLiteral("app/buildingModify"),
        [view, save] { QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, save); },
        [view, &keys] { QTest::keyClick(view, keys++ == 0 ? Qt::Key_Space : Qt::Key_Return); });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Every press reached the page's "保存": the one change is the page's answer.
    QCOMPARE(saves.count(), 3);
}

QTEST_MAIN(TestEstateOneSend)
#include "tst_estateonesend.moc"
