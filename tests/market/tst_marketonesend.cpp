#include "../estate/OneSendFamilyTest.h"

#include "market/pushportal/Choose58XiaoQuWidget.h"
#include "market/city/CityHouseSetWidget.h"
#include "market/cloud/CloudCollectSetWidget.h"
#include "market/housecircle/AddSaleHouseCircleWidget.h"
#include "market/housecircle/HouseCircleDetailWidget.h"
#include "market/housecircle/HouseCircleListWidget.h"
#include "market/housecircle/HouseCircleRules.h"
#include "widgets/lists/HoverTableWidget.h"
#include "market/ownerdata/HouseBookAddSaleMaterialHouseWidget.h"
#include "market/ownerdata/HouseBookMaterialHouseListWidget.h"
#include "market/ownerdata/ImportMaterialHouseWidget.h"
#include "market/ownerdata/OwnerDataRules.h"
#include "market/pushportal/Add58SaleAnXuanHouseWidget.h"
#include "market/pushportal/AnXuan58HouseDetailWidget.h"
#include "market/pushportal/AnXuan58HouseListItemView.h"
#include "market/pushportal/AnXuan58HouseListWidget.h"
#include "market/pushportal/PushHouseAccountBinding.h"
#include "market/pushportal/PushHouseSetStackWidget.h"
#include "widgets/lists/ScrollListWidget.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/CommonAddWidget.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "DemoStandin.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QPushButton>
#include <QTextEdit>

#include <QMap>
#include "TestIds.h"
#include <QtTest>

// Every writing action of the market pages sends once per press, by mouse or by key,
// while its request is out.
class TestMarketOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    // The claim comes last: it opens its page as an agent.
    QStringList actionNames() const override
    {
        // Each name needs a branch in action() with exactly the same spelling. A name without one
        // still yields an action, but with nothing except its name filled in.
        return {"city listing settings", "cloud settings", "add owner data", "add to the company library",
                "publish a circle listing", "edit a circle listing", "collect a circle listing", "delete a circle listing", "delete owner data", "delete from the company library", "claim a listing",
                "range of an import"};
    }
    onesend::Action action(const QString &name) override;
    QStringList blankRowNames() const override
    {
        // The key of the map in blankRow(), letter for letter.
        return {"owner data estate of blanks"};
    }
    BlankRow blankRow(const QString &name) override
    {
        // The first value is a name from actionNames(), so the form comes from action() with its
        // fields already filled in. The estate name is then the one thing missing when
        // lineEdit_name is blanked. Renaming the action means renaming it here too.
        static const QMap<QString, BlankRow> rows{
            {"owner data estate of blanks", {"add owner data", "lineEdit_name", "请填写小区名"}}};
        // A name that is not in the map gives a default-built row rather than an error.
        return rows.value(name);
    }
    // Both names are compared as text in returnRow().
    QStringList returnRowNames() const override { return {"owner data filter", "estate of the 58 portal"}; }
    QStringList noWorkRowNames() const override { return {"portal binding's name search"}; }
    // The name is ignored because noWorkRowNames() lists a single row; a second one would need a
    // branch here.
    keyboard::NoWorkRow noWorkRow(const QString &) override
    {
        // Lurecast设置 → 账号绑定, the staff loaded, a name typed.
        keyboard::NoWorkRow row;
        // The settings widget is built without a parent and handed to framed(), which puts it in a
        // popup of the given size. The binding page is then asked for from the settings widget,
        // not searched for in the popup.
        row.popup = [](QWidget *host) -> QWidget * {
            auto *settings = new PushHouseSetStackWidget;
            QWidget *popup = keyboard::framed(host, settings, QStringLiteral("Lurecast设置"), QSize(850, 650));
            PushHouseAcountBingManagerWidget *binding = settings->bindPage();
            // The wait keeps the event loop running, so the staff reply can arrive while it lasts.
            // A missing page or a staff list still empty after kTestWaitMs gives null instead of a
            // popup with nobody in it.
            if (!binding || !QTest::qWaitFor([binding] { return !binding->staffRows().isEmpty(); }, kTestWaitMs))
                return nullptr;
            return popup;
        };
        // The search goes through the whole popup, the framed settings included, and gives null if
        // no line edit has this name.
        row.field = [](QWidget *popup) -> QWidget * { return popup->findChild<QLineEdit *>(QStringLiteral("lineEdit_name")); };
        return row;
    }
    keyboard::ReturnRow returnRow(const QString &name) override;
    bool prepare() override;

private:
    // Empty until prepare() finds one. action() copies it when the claim row is built.
    QString m_openListing;   // the number of a listing nobody has claimed
    // Zero means none was found. It is read when the collect page is opened, not when its row is
    // built.
    qint64 m_circleListing = 0;   // a listing of the house circle
};

// Returns true only when both listings were found, since the claim and collect rows have nothing
// to open without them.
bool TestMarketOneSend::prepare()
{
    // One page of forty is asked for, so an open listing further down the library would not be
    // found.
    const SessionOutcome list =
        sessionCall(api::anxuan_companyhouseposts, FormBody().add("pageindex", 1).add("pagesize", 40));
    // The rows supply only the id; whether a listing is claimed or closed is read from its detail.
    // That costs one request per row, and the loop stops at the first listing that is neither.
    for (const QJsonValue &row : list.data.toObject().value("data").toArray()) {
        const QJsonObject detail =
            sessionCall(api::anxuan_companyhousedetail, FormBody().add("id", RecordId::of(row.toObject().value("id")).value()))
                .data.toObject();
        // An absent flag reads as false, so a detail that carries neither flag counts as open.
        if (!detail.value("renling").toBool() && !detail.value("chengjiao").toBool()) {
            m_openListing = detail.value("bianhao").toString();
            break;
        }
    }
    // Every way of pressing claims the same listing: the claim is answered
    // without being kept.
    fixture().server().script(QStringLiteral("anxuan/brokergethouse"), standin::Reply::envelope(200));
    // As often as there are ways of pressing, the same house is added.
    fixture().server().script(QStringLiteral("anxuan/companyhouseadd"), standin::Reply::envelope(200));
    fixture().server().script(QStringLiteral("app/housegroupadd"), standin::Reply::envelope(200));
    fixture().server().script(QStringLiteral("app/housegroupdel"), standin::Reply::envelope(200));
    fixture().server().script(QStringLiteral("app/housegroupedit"), standin::Reply::envelope(200));
    fixture().server().script(QStringLiteral("zb/delete"), standin::Reply::envelope(200));
    fixture().server().script(QStringLiteral("anxuan/companyhousedelete"), standin::Reply::envelope(200));
    // This asks with mtype 0, while the edit row asks with mtype 1 to get the user's own listings.
    const QJsonArray circle = sessionCall(api::app_housegrouppostst,
                                          FormBody().add("type", 0).add("mtype", 0).add("pageindex", 1).add("pagesize", 20))
                                  .data.toObject()
                                  .value("data")
                                  .toArray();
    // An empty array has no first element to take, so the id then stays at zero and the check
    // below fails.
    if (!circle.isEmpty())
        m_circleListing = RecordId::of(circle.first().toObject().value("id")).value();
    return !m_openListing.isEmpty() && m_circleListing > 0;
}

// Builds the rows in which Return in a field has to do the work of the button beside it. Both go
// through requestRow(), which gets the page, the field, the button, the text to type, and the path
// and form key under which that text should arrive.
keyboard::ReturnRow TestMarketOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    if (name == QLatin1String("owner data filter")) {
        // The text holds an ampersand on purpose. Sent unencoded, xiaoqu=花园 & 城 would break at the
        // ampersand and the server would see only the part before it.
        row = keyboard::requestRow(
            [](QWidget *host) { return new HouseBookMaterialHouseListWidget(host); },
            "lineEdit_xiaoQu_name", "pushButton_search", QStringLiteral("花园 & 城"),
            fixture().server(), QStringLiteral("zb/posts"), QStringLiteral("xiaoqu"));
    } else if (name == QLatin1String("estate of the 58 portal")) {
        row = keyboard::requestRow(
            [](QWidget *host) { return new Choose58XiaoQuWidget(host); },
            "lineEdit", "toolButton", QStringLiteral("花园"),
            fixture().server(), QStringLiteral("anxuan/xiaoqusearch"), QStringLiteral("key"));
    }
    // An unknown name returns the row as it was default-built.
    return row;
}

// Only describes an action: the functions stored here run later, once a host widget exists. They
// look up widgets by object name, so a renamed widget in a page's form still compiles and shows up
// only when the test runs.
onesend::Action TestMarketOneSend::action(const QString &name)
{
    // Whatever a branch does not set, such as tips or confirms, keeps the default of
    // onesend::Action.
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("city listing settings")) {
        a.path = QStringLiteral("app/publicofferconfig");
        a.open = [](QWidget *host) { return new CityHouseSetWidget(host); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("surePushButton")); };
    } else if (name == QLatin1String("cloud settings")) {
        a.path = QStringLiteral("app/savecloudconfig");
        a.open = [](QWidget *host) {
            // The areas the sign-in brings: the company's districts.
            BaseMessage_SqlTable().updateValue(QStringLiteral("cloudarea"),
                                               QStringLiteral(R"([{"title":"蜀山区","choose":true}])"));
            // The page is built after the districts are written, so they are in the table at
            // whatever point it reads them.
            return new CloudCollectSetWidget(host);
        };
        a.button = [](QWidget *page) {
            return page->findChild<QPushButton *>(QStringLiteral("surePushButton_basic"));
        };
        a.tips = 0;
        // SIGNAL() turns the signature into text, so a signal renamed in the page is not noticed
        // by the compiler, only when the connection is made at run time.
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("add owner data")) {
        a.path = QStringLiteral("zb/singleadd");
        a.open = [](QWidget *host) {
            auto *form = new HouseBookAddSaleMaterialHouseWidget(host);
            form->resize(900, 700);
            // Every value has to pass the form's own checks, or no request goes out and there is
            // nothing to count: the floor, 5, lies within the 6 of the building, for example. The
            // ampersand in the estate name also tests the encoding of the body.
            const QList<QPair<const char *, QString>> values{
                {"lineEdit_name", QStringLiteral("阳光 & 花园")}, {"lineEdit_louDong", "3"}, {"roomNolineEdit", "1201"},
                {"adresslineEdit", QStringLiteral("路1号")},     {"lineEdit_room", "3"},     {"lineEdit_hall", "2"},
                {"lineEdit_huxingwei", "1"},                      {"floorslineEdit", "5"},    {"allfloorslineEdit", "6"},
                {"priceLineEdit", "85.5"},                        {"builtupareaLineEdit", "90"},
                {"contactsLineEdit", QStringLiteral("张三")},    {"tellineEdit", "13800138000"}};
            // The result of findChild is used at once without a null check, so each name in the
            // list must exist in the form as a QLineEdit.
            for (const auto &pair : values)
                form->findChild<QLineEdit *>(QLatin1String(pair.first))->setText(pair.second);
            return form;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(submitSuccess());
    } else if (name == QLatin1String("add to the company library")) {
        a.path = QStringLiteral("anxuan/companyhouseadd");
        a.open = [](QWidget *host) {
            // A house record as the local table would hold it, filled far enough for the form to
            // take most of its fields from it. The floor, 12, is within the 30 of the building.
            HouseMessage_DataSqlTable::HouseMessageData house;
            house.id = RecordId::of("1");
            house.name = QStringLiteral("阳光花园");
            house.buildingNo = QStringLiteral("3");
            house.unitNo = QStringLiteral("2");
            house.roomNo = QStringLiteral("1201");
            house.room = 3;
            house.hall = 2;
            house.huxingwei = 1;
            house.housetype = QStringLiteral("住宅");
            house.renovation = QStringLiteral("精装");
            house.toward = QStringLiteral("南北");
            house.floors = 12;
            house.allfloors = 30;
            house.builtuparea = 89.5;
            house.price = 123.5;
            house.title = QStringLiteral("阳光花园 & 三室 南北通透");
            auto *form = new Add58SaleAnXuanHouseWidget(host);
            form->resize(1000, 760);
            form->setHouseData(house);
            // The estate search it opens on the house's estate is answered below.
            if (auto *search = form->findChild<CommonAddWidget *>())
                search->closeWidget();
            // The building year is not among the values set on the record above, so it is typed
            // into its field.
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_jianzhuniandai"))->setText(QStringLiteral("2010"));
            // Stands for the choice a user would make in the estate search, which has been closed
            // by now. The estate name matches the one on the house.
            form->takeEstate({{"xiaoquId", "5801"}, {"name", QStringLiteral("阳光花园")}, {"quyu", QStringLiteral("高新区")},
                              {"address", QStringLiteral("天府大道北段1700号")}});
            form->setPhotos(1, {{false, true, QString(), "p1"}, {false, true, QString(), "p2"}, {false, true, QString(), "p3"}});
            form->setPhotos(3, {{false, true, QString(), "p4"}});
            // The cover comes last, when there are photos to choose from.
            form->coverSet(0, 3);
            return form;
        };
        // The tags are not there as soon as the form is built, so the press waits for them. The
        // cast holds because open() creates exactly this type.
        a.ready = [](QWidget *page) { return !static_cast<Add58SaleAnXuanHouseWidget *>(page)->portalTags().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.successSignal = SIGNAL(operateSuccess());
    } else if (name == QLatin1String("claim a listing")) {
        a.path = QStringLiteral("anxuan/brokergethouse");
        // A copy taken while the row is being built. If prepare() had not run yet, the page would
        // be opened with an empty number.
        const QString number = m_openListing;
        a.open = [this, number](QWidget *host) {
            // The user is switched when the page is opened, not when the row is built, so asking
            // for this action leaves the session as it was. The switch comes before the page is
            // created, so the page starts out with the new user.
            fixture().setUser(fixture().demoPhone(), false, {});
            auto *page = new AnXuan58HouseDetailWidget(1, host);
            page->resize(1100, 760);
            page->loadHouseIds(0, {number});
            return page;
        };
        // The id becomes valid once the detail has loaded. A press before that would meet a page
        // without a listing.
        a.ready = [](QWidget *page) { return static_cast<AnXuan58HouseDetailWidget *>(page)->detail().id.isValid(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_renLing")); };
        a.confirms = true;
    } else if (name == QLatin1String("publish a circle listing")) {
        a.path = QStringLiteral("app/housegroupadd");
        a.open = [](QWidget *host) {
            auto *form = new AddSaleHouseCircleWidget(host);
            // The estate is chosen through a button, so its text is set directly and no chooser
            // opens. The ampersand and the equals sign are the two characters that separate fields
            // and values in a form body, so they must arrive encoded.
            form->findChild<QPushButton *>("xiaoQuChooseButton")->setText(QStringLiteral("翡翠 & 湖=花园"));
            form->findChild<CustomComboBox *>("comboBox_louDong")->setEditText(QStringLiteral("3栋"));
            form->findChild<QLineEdit *>("roomNolineEdit")->setText(QStringLiteral("301"));
            form->findChild<QLineEdit *>("adresslineEdit")->setText(QStringLiteral("长江路 1&2号"));
            form->findChild<QLineEdit *>("floorslineEdit")->setText(QStringLiteral("5"));
            form->findChild<QLineEdit *>("allfloorslineEdit")->setText(QStringLiteral("18"));
            form->findChild<QLineEdit *>("priceLineEdit")->setText(QStringLiteral("120"));
            form->findChild<QLineEdit *>("builtupareaLineEdit")->setText(QStringLiteral("88.5"));
            form->findChild<QLineEdit *>("contactsLineEdit")->setText(QStringLiteral("张 & 李"));
            form->findChild<QLineEdit *>("tellineEdit")->setText(QStringLiteral("13900000000"));
            // A bare percent sign would be read as the start of an escape, which makes this text a
            // test of the encoding as well.
            form->findChild<QTextEdit *>("remarktextEdit")->setPlainText(QStringLiteral("南北通透 = 100%"));
            form->findChild<QLineEdit *>("lineEdit_fenYong")->setText(QStringLiteral("对半"));
            return form;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addHouseCircleSuccess());
    } else if (name == QLatin1String("edit a circle listing")) {
        // One of the user's own sale listings, saved as loaded.
        a.path = QStringLiteral("app/housegroupedit");
        // The return type is spelled out because the two returns differ, a null pointer and a
        // form, and the compiler could not deduce one type from them.
        a.open = [](QWidget *host) -> QWidget * {
            const QJsonArray own = sessionCall(api::app_housegrouppostst, FormBody()
                                                                             .add("type", 0)
                                                                             .add("mtype", 1)
                                                                             .add("pageindex", 1)
                                                                             .add("pagesize", 20))
                                       .data.toObject()
                                       .value("data")
                                       .toArray();
            if (own.isEmpty())
                return nullptr;
            // The detail goes through recordOf() first, because the form is loaded from a record
            // and not from the server's raw answer.
            const QVariantMap record = housecircle::recordOf(
                sessionCall(api::app_housegroupdetail, FormBody().add("id", RecordId::of(own.first().toObject().value("id")).value()))
                    .data.toObject()
                    .toVariantMap());
            auto *form = new AddSaleHouseCircleWidget(host);
            form->setEditData(record, true);
            return form;
        };
        // Loading a listing can leave photo compressions running, so the press waits until none is
        // pending. The count belongs to CircleListingForm, hence the cast to that type.
        a.ready = [](QWidget *page) { return static_cast<CircleListingForm *>(page)->pendingCompressions() == 0; };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addHouseCircleSuccess());
    } else if (name == QLatin1String("collect a circle listing")) {
        // Each way toggles the same listing once.
        a.path = QStringLiteral("app/collection");
        // Captures this and reads m_circleListing on opening, unlike the claim row, which keeps a
        // copy of its number.
        a.open = [this](QWidget *host) {
            auto *detail = new HouseCircleDetailWidget(host);
            detail->resize(932, 660);
            detail->setHouseList(0, 0, idsOf({m_circleListing}));
            return detail;
        };
        // Comparing the ids, rather than asking for just any record, makes sure the page shows the
        // listing that was asked for. Before the reply the record has no matching id and the press
        // keeps waiting.
        a.ready = [this](QWidget *page) {
            return RecordId::of(static_cast<HouseCircleDetailWidget *>(page)->record().value("id")).value() == m_circleListing;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("collectButton")); };
        a.tips = 0;
    } else if (name == QLatin1String("delete a circle listing")) {
        // From the row menu of one of the user's own listings.
        a.path = QStringLiteral("app/housegroupdel");
        a.confirms = true;
        a.tips = 0;
        a.open = [](QWidget *host) {
            auto *list = new HouseCircleListWidget(host);
            list->resize(1000, 700);
            list->setListKind(0, 1, 0);
            return list;
        };
        // The menu is asked for on row 0, so at least one row must have loaded.
        a.ready = [](QWidget *page) { return !static_cast<HouseCircleListWidget *>(page)->rows().isEmpty(); };
        a.menuAction = [](QWidget *page) -> QAction * {
            // What a right click on the first row asks for.
            auto *list = static_cast<HouseCircleListWidget *>(page);
            // The table's signal is emitted directly instead of clicking. The point lies half a
            // row down, so with a row 40 pixels high y is 20, inside the first row. A directly
            // connected handler has finished when emit returns, so the menu can be read on the
            // next line.
            emit list->table()->customContextMenuRequested(QPoint(10, list->table()->rowHeight(0) / 2));
            QMenu *menu = list->tableMenu();
            // The first entry is taken to be the deletion. An entry put before it would be pressed
            // instead.
            return menu->actions().isEmpty() ? nullptr : menu->actions().first();
        };
    } else if (name == QLatin1String("delete owner data")) {
        // From the row menu a right click on the first row opens.
        a.path = QStringLiteral("zb/delete");
        a.confirms = true;
        a.tips = 0;
        a.open = [](QWidget *host) {
            auto *list = new HouseBookMaterialHouseListWidget(host);
            list->resize(953, 791);
            list->setHouseType(0);
            return list;
        };
        a.ready = [](QWidget *page) { return !static_cast<HouseBookMaterialHouseListWidget *>(page)->rows().isEmpty(); };
        a.menuAction = [](QWidget *page) -> QAction * {
            auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            // Calls the page's own handler with a point in the middle of the first row, without
            // going through a signal.
            static_cast<HouseBookMaterialHouseListWidget *>(page)->showTableMeun(QPoint(10, table->rowHeight(0) / 2));
            // Takes the first menu found anywhere under the page, since no object name is given.
            // Another menu added to the page could be found in its place.
            auto *menu = page->findChild<QMenu *>();
            return menu && !menu->actions().isEmpty() ? menu->actions().first() : nullptr;
        };
    } else if (name == QLatin1String("delete from the company library")) {
        // From the menu a right click on a house's tile opens.
        a.path = QStringLiteral("anxuan/companyhousedelete");
        a.confirms = true;
        a.tips = 0;
        a.open = [](QWidget *host) { return new AnXuan58HouseListWidget(0, host); };
        a.ready = [](QWidget *page) { return !static_cast<AnXuan58HouseListWidget *>(page)->rows().isEmpty(); };
        a.menuAction = [](QWidget *page) -> QAction * {
            const QList<QWidget *> tiles = static_cast<AnXuan58HouseListWidget *>(page)->listWidget()->items();
            // qobject_cast gives null for a tile of another class, so an unexpected item ends the
            // same way as an empty list, with no action.
            auto *tile = tiles.isEmpty() ? nullptr : qobject_cast<AnXuan58HouseListItemView *>(tiles.first());
            if (!tile)
                return nullptr;
            // The tile gets a real press and release of the right button, so its own mouse
            // handling opens the menu. It is read only after both.
            QTest::mousePress(tile, Qt::RightButton);
            QTest::mouseRelease(tile, Qt::RightButton);
            return tile->menu()->actions().isEmpty() ? nullptr : tile->menu()->actions().first();
        };
    } else if (name == QLatin1String("range of an import")) {
        // The view range of the first earlier import, changed in its box to
        // the next range each time.
        a.path = QStringLiteral("zb/recordmodify");
        a.tips = 0;
        a.open = [](QWidget *host) {
            auto *page = new ImportMaterialHouseWidget(host);
            page->resize(800, 600);
            return page;
        };
        // Finds the row of the first batch by its text, because the order in which findChildren
        // returns widgets need not be the order of the batches. Without batches or without a
        // matching row it gives null, which ready and pick both treat as not there yet.
        const auto firstRow = [](QWidget *page) -> ImportMaterialHouseHistoryListView * {
            const auto rows = page->findChildren<ImportMaterialHouseHistoryListView *>();
            const QList<QVariantMap> batches = static_cast<ImportMaterialHouseWidget *>(page)->batches();
            for (ImportMaterialHouseHistoryListView *row : rows) {
                if (!batches.isEmpty() && row->text() == ownerdata::batchText(batches.first()))
                    return row;
            }
            return nullptr;
        };
        // This check also acts: while the row exists but is hidden, it clicks the tab button and
        // then reports whether the row has become visible. It may be called repeatedly, since a
        // visible row is left alone.
        a.ready = [firstRow](QWidget *page) {
            ImportMaterialHouseHistoryListView *row = firstRow(page);
            if (!row)
                return false;
            // The second tab, where the earlier imports are listed.
            if (!row->isVisible())
                onesend::child<QPushButton>(page, "pushButton_2")->click();
            return row->isVisible();
        };
        a.pick = [firstRow](QWidget *page, onesend::MenuPress how) {
            ImportMaterialHouseHistoryListView *row = firstRow(page);
            auto *box = row ? row->findChild<QComboBox *>(QStringLiteral("comboBox_fanwei")) : nullptr;
            if (!box)
                return false;
            // The target is worked out once and kept on the row, so later presses on the same page
            // aim at the same range even if the box has already moved. The remainder wraps round:
            // with three entries and the last one current, (2 + 1) % 3 gives 0, the first. A new
            // page starts again from its own current range.
            if (!row->property("nextRange").isValid())
                row->setProperty("nextRange", box->itemText((box->currentIndex() + 1) % box->count()));
            // The entry is picked by its text, and how says which way of pressing to use.
            return onesend::pressMenuAction(box, row->property("nextRange").toString(), how);
        };
    }
    // A name that matched no branch arrives here with no path and no page to open.
    return a;
}

QTEST_MAIN(TestMarketOneSend)
#include "tst_marketonesend.moc"
