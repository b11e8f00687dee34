#include "TestIds.h"
#include "../estate/OneSendFamilyTest.h"

#include "DemoStandin.h"
#include "TestWaits.h"
#include "ListingFormFill.h"

#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "estate/ChooseXiaoQuWidget.h"
#include "estate/EstateApp.h"
#include "estate/JingGengChooseHouseToAddWidget.h"
#include "housebook/HouseBookBaseSetWidget.h"
#include "housebook/HouseBookHistoryWidget.h"
#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "housebook/HouseBookItemSetWidget.h"
#include "widgets/forms/BuildingNumberPopup.h"
#include "housebook/HouseBookListWidget.h"
#include "housebook/HouseBookSaleSetWidget.h"
#include "housebook/detail/ChooseAddTakeCustomerWidget.h"
#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/HouseBookDescribeEvaluateWidget.h"
#include "housebook/detail/HouseDetailDescribeEditWidget.h"
#include "housebook/detail/HouseDetailFirstPageWidget.h"
#include "housebook/detail/HouseDetailSecondPageWidget.h"
#include "housebook/detail/HouseDetailThirdPageWidget.h"
#include "housebook/detail/HouseDetailDescribesWidget.h"
#include "housebook/detail/MySaleHouseDetailWidget.h"
#include "housebook/forms/ListingFormCore.h"
#include "housebook/forms/ListingFormOpeners.h"
#include "housebook/roles/HighSeperateReportReviewWidget.h"
#include "housebook/roles/HouseBookPhotosAddWidget.h"
#include "housebook/roles/HouseSeperateJuBaoWidget.h"
#include "housebook/roles/HouseSeperate_EditCompelateWidget.h"
#include "housebook/roles/HouseSeperate_EditKeyMessageWidget.h"
#include "housebook/roles/HouseSeperate_EditWeiTuoMessageWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseNoticeSetWidget.h"
#include "widgets/building/BuildingGrid.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/media/HouseBookPhotoItemView.h"
#include "widgets/media/HouseDescribePhotoViews.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/tags/TagButton.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include <QMap>
#include <QtTest>

using House = HouseMessage_DataSqlTable::HouseMessageData;

// Keeps the mouse over the widget it watches: no leave event reaches it.
class MouseResting : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true stops the leave event before the watched widget sees it; other events get
    // false and pass on. A widget that shows a button only while hovered therefore keeps showing
    // it, wherever the real pointer is.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Leave; }
};

// Every writing action of the house book sends once per press, by mouse or by key,
// while its request is out.
class TestHouseBookOneSend : public OneSendFamilyTest
{
    Q_OBJECT

protected:
    // A name here needs a branch of the same spelling in action(); without one the action comes
    // back with its name and nothing to open or press.
    QStringList actionNames() const override
    {
        return {"basic settings", "sale columns", "option lists", "split rules", "evaluation", "evaluation delete", "key record",
                "complaint", "description", "collect", "public pool", "deal record", "listing viewing", "notice settings", "follow-up", "role release", "maintainer pick-in", "maintainer change", "list top", "list delete", "photo delete", "video delete",
                "photos submit", "complaint review", "portal sync", "history clear", "follow-up tag add", "follow-up tag delete", "my-sale assign",
                "listing edit", "estate force delete", "cover photo", "estate photo attach", "listing add", "rent listing add"};
    }
    onesend::Action action(const QString &name) override;
    QStringList blankRowNames() const override
    {
        // These names are the keys of the map in blankRow(). A name missing there would yield a
        // default row, as QMap::value() does for an unknown key.
        return {"evaluation of blanks", "key number of blanks", "complaint of blanks", "follow-up of blanks", "description title of blanks",
                "option list entry of blanks", "follow-up tag of blanks"};
    }
    BlankRow blankRow(const QString &name) override
    {
        // Built once, on the first call. Five rows name an action from actionNames() and the
        // object name of its text field; the last two leave both empty and name a row of
        // returnRow() instead, because their text is typed into an entry pop-up rather than into
        // the page.
        static const QMap<QString, BlankRow> rows{
            {"evaluation of blanks", {"evaluation", "textEdit", "请添加评价内容后再提交！"}},
            {"key number of blanks", {"key record", "lineEdit_keyNum", "请输入钥匙编号！"}},
            {"complaint of blanks", {"complaint", "textEdit_remark", "请输入举报内容！"}},
            {"follow-up of blanks", {"follow-up", "followTextEdit", "请填入跟进内容后再提交！"}},
            // The photos' own titles share the name of the description's.
            {"description title of blanks", {"description", "lineEdit_title", "请填写描述标题！", {}, {}, true}},
            {"option list entry of blanks", {{}, {}, "请填写内容", "option list entry"}},
            {"follow-up tag of blanks", {{}, {}, "请填入标签名后再提交！", "follow-up tag", "app/addtag"}}};
        return rows.value(name);
    }
    // Each name has its branch in returnRow(), and blankRow() refers to the last two by the same
    // spelling.
    QStringList returnRowNames() const override { return {"building number", "option list entry", "follow-up tag"}; }
    QStringList workRowNames() const override { return {"entrust record's contract photo"}; }
    keyboard::NoWorkRow workRow(const QString &) override
    {
        // 录入委托信息: a contract photo chosen, as a contract chosen from its list.
        keyboard::NoWorkRow row;
        // The editor is built without a parent and handed to framed() together with its title and
        // size; the callback below therefore looks for it inside the returned pop-up.
        row.popup = [](QWidget *host) {
            return keyboard::framed(host, new HouseSeperate_EditWeiTuoMessageWidget, QStringLiteral("录入委托信息"), QSize(600, 650));
        };
        row.after = [this](QWidget *popup) {
            // The picture is written anew at each call, into a directory that lasts as long as the
            // test object. An invalid directory or a failed write ends the row with false before
            // the editor is touched.
            const QString file = m_pictures.filePath(QStringLiteral("contract.png"));
            if (!m_pictures.isValid() || !EstateFixture::writePicture(file, 120, 90))
                return false;
            auto *editor = popup->findChild<HouseSeperate_EditWeiTuoMessageWidget *>();
            editor->addContractPhotos({file});
            // Adding a photo need not list it at once, so this waits until exactly one is there. A
            // photo that never arrives gives false after kTestWaitMs.
            return QTest::qWaitFor([editor] { return editor->contractPhotos().size() == 1; }, kTestWaitMs);
        };
        return row;
    }
    QTemporaryDir m_pictures;
    QStringList noWorkRowNames() const override { return {"split rules once saved"}; }
    // The name is ignored because noWorkRowNames() holds a single row. The page counts as loaded
    // once its save button is enabled, the same test that the "split rules" action uses.
    keyboard::NoWorkRow noWorkRow(const QString &) override
    {
        // 房源本设置 → 分单规则: a day typed and saved, the page still open.
        keyboard::NoWorkRow row = keyboard::savedRow(
            [](QWidget *host) { return new HouseBookHighSeperateSetWidget(host); },
            [](QWidget *page) { return onesend::child<QPushButton>(page, "pushButton_sure")->isEnabled(); },
            "lineEdit_follow_days", "pushButton_sure", fixture().server(), QStringLiteral("fd/fendanguize"));
        // Set on the finished row, as savedRow() is not given the text. One day is the value typed
        // into lineEdit_follow_days.
        row.text = QStringLiteral("1");
        return row;
    }
    keyboard::ReturnRow returnRow(const QString &name) override;
    bool prepare() override;

private:
    // The record a stored id of the demo company names, as the client sees it.
    House house(int id)
    {
        // The record is read by the client's own houseFromJson() instead of being filled field by
        // field, so a page under test gets its values in the form that this reader gives them.
        return HouseMessage_DataSqlTable::houseFromJson(asServed(fixture().company().listing(id), fixture().server()));
    }
    // A listing not used by an earlier press whose field is as wanted: each
    // way of pressing gets one of its own, as the server changes the last.
    int freshListing(const char *field, const QVariant &value);
    // The same for a listing whose maintainer is as wanted.
    int freshListing(const std::function<bool(const QJsonObject &maintainer)> &wanted);
    // The roles tab of the listing listing() gives (0: none), its rows shown.
    void rolesTab(onesend::Action &a, const std::function<int()> &listing);
    // Opens a page of kind Page sized size on the listing listing() gives
    // (0: none, and no page).
    template <typename Page> std::function<QWidget *(QWidget *)> listingPage(const std::function<int()> &listing, QSize size)
    {
        // Returns a closure to be run at each opening. It holds listing and size by value, so it
        // can outlive this call, but it also holds this and must not outlive the test object.
        return [this, listing, size](QWidget *host) -> QWidget * {
            // Asked for at opening time, not when the action is described: a callback built on
            // freshListing() then hands out another listing at each opening.
            const int id = listing();
            // Checked before the page is made, so a missing listing leaves no half-set widget on
            // the host.
            if (!id)
                return nullptr;
            auto *page = new Page(host);
            page->resize(size);
            page->setHouseData(house(id), true);
            return page;
        };
    }
    // A fresh listing with a maintainer.
    int maintainedListing()
    {
        // A maintainer counts as present when the phone is not empty. A record without a phone, or
        // a listing with no maintainer at all, reads as an empty string here and is passed over.
        return freshListing([](const QJsonObject &maintainer) { return !maintainer.value(QStringLiteral("phone")).toString().isEmpty(); });
    }

    // The house book's list, an entry of whose row menu is picked on the row
    // of a listing of its own for each way of pressing (field as wanted).
    void listRowMenu(onesend::Action &a, const QString &entry, const char *field, const QVariant &value);

    // The path answered as done without the stand-in keeping anything: the
    // same change made again in every way of pressing.
    void keepNothing(const QString &path) { fixture().server().script(path, standin::Reply::envelope(200)); }

    // An estate of the company with a building from the building table:
    // its id, name, the building as the form lists it (none: id 0).
    struct TablePlace
    {
        // Zero means that no place was found; callers test this member before they use the two
        // texts.
        int estate = 0;
        QString name;
        // The building's name and its unit word joined without a space. pickPlace() looks for
        // exactly this text in the form's building list.
        QString building;
    };
    // One not deleted by an earlier way of pressing.
    TablePlace tablePlace();
    // Picks place in form's choosers as a user does: the estate found by its
    // name, the building and its first unit from their lists, then a room
    // that takes a listing of the form's kind from the unit's grid; true
    // once the room's details have come.
    bool pickPlace(ListingFormCore &form, const TablePlace &place);

    // Stored ids of listings already handed out, shared by all actions of this object. Ids are
    // added and never taken out, so the demo company needs enough listings of the wanted kind for
    // the actions and ways of pressing together.
    QList<int> m_used;
    QList<int> m_estatesUsed;   // estates deleted by an earlier way of pressing
    int m_tags = 0;   // follow-up tags made to be deleted
    int m_listTarget = 0;   // the listing the row menu acts on in this way
    // Holds the picture named by m_picture and removes it when the test object goes.
    QTemporaryDir m_files;
    // Path of the small picture that prepare() writes; the deal record takes it as its contract
    // and the estate page as the chosen file.
    QString m_picture;
};

// Returns false at the first step that fails. The option lists come first, then the listings, then
// the chooser registration and the picture.
bool TestHouseBookOneSend::prepare()
{
    // The house book's settings and option lists, as the pages read them.
    { HouseMessage_DataSqlTable houses; }
    BaseSqlObject download;
    // The spy is connected before the download starts, so the finish signal cannot slip by between
    // the two calls.
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{5, 6, 7});
    if (!done.wait(kTestWaitMs))
        return false;
    // The listings in the local store, as the house book's list shows them.
    if (!fixture().sync())
        return false;
    // The estate chooser and the room chooser of the listing forms.
    registerEstateApp();
    m_picture = m_files.filePath(QStringLiteral("deal.png"));
    // The result of the write is the result of prepare(): without the picture, two actions would
    // have no file to send.
    return EstateFixture::writePicture(m_picture, 64, 48);
}

// Asks the server for the buildings of one estate after another and returns the first fitting one.
// The estate is not marked as used, so a later call can return the same place as long as it has
// not been deleted.
TestHouseBookOneSend::TablePlace TestHouseBookOneSend::tablePlace()
{
    for (int id : fixture().company().estateIds()) {
        if (m_estatesUsed.contains(id))
            continue;
        // If the answer holds no array, toArray() gives an empty one and the estate is passed over
        // without an error.
        const QJsonValue buildings = sessionCall(fixture().server().rootUrl() + QStringLiteral("jinggeng/getloudongInfo"),
                                                 FormBody().add(QStringLiteral("comid"), servedId(id)))
                                         .data;
        for (const QJsonValue &value : buildings.toArray()) {
            const QJsonObject building = value.toObject();
            // Both are needed: the flag marks a building of the building table, and pickPlace()
            // later takes the first entry of the unit list, which a building without units could
            // not fill. A name "3" with the unit word "栋" is returned as "3栋".
            if (building.value(QStringLiteral("JG")).toBool() && !building.value(QStringLiteral("danyuan")).toArray().isEmpty())
                return {id, fixture().company().estate(id).value(QStringLiteral("name")).toString(),
                        building.value(QStringLiteral("name")).toString() + building.value(QStringLiteral("unit")).toString()};
        }
    }
    return {};
}

// Goes through the choosers in the order estate, building, unit, room, since each choice fills the
// next one. Any step that does not show up in time returns false, and the caller then discards the
// form.
bool TestHouseBookOneSend::pickPlace(ListingFormCore &form, const TablePlace &place)
{
    // The estate chooser opens with the form; the search runs at once on "搜索".
    QPointer<ChooseXiaoQuWidget> estates;
    // The pointer is looked up again at each poll because the chooser may appear after the form.
    // It is a QPointer so that the later wait can see the chooser being destroyed.
    if (!QTest::qWaitFor([&] { return (estates = form.findChild<ChooseXiaoQuWidget *>()) && estates->isVisible(); }, kTestWaitMs))
        return false;
    estates->lineEdit()->setText(place.name);
    onesend::child<QToolButton>(estates, "toolButton")->click();
    ChooseXiaoQuItemView *row = nullptr;
    const auto rowShown = [&] {
        for (ChooseXiaoQuItemView *found : estates->findChildren<ChooseXiaoQuItemView *>()) {
            // Ids are compared, not names, since a search by name can list other estates too. The
            // row must also be visible before it can take a real mouse click.
            if (found->isVisible() && RecordId::of(found->itemData().value(QStringLiteral("myid"))) == servedId(place.estate))
                row = found;
        }
        return row != nullptr;
    };
    if (!QTest::qWaitFor(rowShown, kTestWaitMs))
        return false;
    QTest::mouseClick(row, Qt::LeftButton);

    // The building table's buildings come from the server.
    auto *buildings = onesend::child<QComboBox>(&form, "comboBox_louDong");
    // Waits for two things: the estate chooser has been destroyed, and the building is in the
    // list. findText() gives -1 while it is missing, and index 0 does not count as a building,
    // hence the test for more than 0.
    if (!QTest::qWaitFor([&] { return !estates && buildings->findText(place.building) > 0; }, kTestWaitMs))
        return false;
    const int building = buildings->findText(place.building);
    buildings->setCurrentIndex(building);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand to make the form react as it does to a user's pick.
    emit buildings->activated(building);
    auto *units = onesend::child<QComboBox>(&form, "comboBox_danYuan");
    // The unit list is expected to be filled by the time activated() returns; there is no wait
    // here, and an empty list ends the pick.
    if (units->count() == 0)
        return false;
    units->setCurrentIndex(0);
    emit units->activated(0);

    // Looked up once, right after the unit was chosen. If no room chooser is there, the pointer
    // stays null, tileShown keeps answering false and the wait below runs out instead of touching
    // a null pointer.
    QPointer<JingGengChooseHouseToAddWidget> rooms = form.findChild<JingGengChooseHouseToAddWidget *>();
    BuildingRoomView *tile = nullptr;
    const auto tileShown = [&] {
        // The grid of the unit may come later than the chooser itself, so the search for a room
        // starts once unitView() exists.
        if (!rooms || !rooms->unitView())
            return false;
        for (BuildingRoomView *found : rooms->findChildren<BuildingRoomView *>()) {
            const int state = found->room.state;
            const bool rent = form.listingKind() == 1;
            // States 0 and 7 fit both kinds of form. State 6 fits a rent form alone and state 5 a
            // sale form alone: with state 5, rent gives 5 == 6, false, while sale gives 5 == 5,
            // true.
            const bool fits = state == 0 || state == 7 || state == (rent ? 6 : 5);
            // Keeps the first match. A room that already has a listing of the form's own kind is
            // left out, whereas a listing of the other kind does not matter.
            if (!tile && found->isVisible() && fits && !(rent ? found->room.rentid : found->room.saleid).isValid())
                tile = found;
        }
        return tile != nullptr;
    };
    if (!QTest::qWaitFor(tileShown, kTestWaitMs))
        return false;
    const QString detail = QStringLiteral("jinggeng/roomdetail");
    // Counted before the click because the same path may have been answered for an earlier form;
    // the wait then asks for one answer more than this.
    const int detailsBefore = fixture().server().answerCount(detail);
    QTest::mouseClick(tile, Qt::LeftButton);
    return QTest::qWaitFor(
        [&] {
            // Deletions put off with deleteLater() are carried out at this point, so that the
            // checks below see which objects are really gone and do not wait on ones already due
            // to be destroyed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The room chooser is gone, a new details answer has been given, and the form has no
            // request object left. The server's count alone would not do, as it can rise before
            // the form has handled the answer.
            return !rooms && fixture().server().answerCount(detail) > detailsBefore
                   && form.findChildren<NetRequestObjecet *>().isEmpty();
        },
        kTestWaitMs);
}

// Marks the listing as used in the same step as it returns it, so the next call with the same
// arguments moves on to another one. Zero means that none is left.
int TestHouseBookOneSend::freshListing(const char *field, const QVariant &value)
{
    for (int id : fixture().company().listingIds()) {
        if (m_used.contains(id))
            continue;
        const QVariantMap row = fixture().company().listing(id);
        // Both sides are compared as text. A wanted 0 matches a stored 0 through "0" == "0", and a
        // wanted empty QString matches a field that is empty, null or missing, as all of them read
        // as "".
        if (row.value(QLatin1String(field)).toString() == value.toString()) {
            m_used << id;
            return id;
        }
    }
    return 0;
}

// The maintainer is stored as JSON text inside the listing's row. Empty or unreadable text parses
// to an empty object, which is still passed to wanted, so the predicate has to cope with missing
// keys.
int TestHouseBookOneSend::freshListing(const std::function<bool(const QJsonObject &maintainer)> &wanted)
{
    for (int id : fixture().company().listingIds()) {
        const QJsonObject maintainer =
            QJsonDocument::fromJson(fixture().company().listing(id).value(QStringLiteral("weihuren")).toString().toUtf8()).object();
        // The used list is checked first, so wanted is not asked about a listing that was already
        // handed out.
        if (!m_used.contains(id) && wanted(maintainer)) {
            m_used << id;
            return id;
        }
    }
    return 0;
}

using onesend::noCoverShown;

// The maintainer's row of the roles tab, the second of the server's rows.
HouseBookDetailSeperateItemView *maintainerRow(QWidget *page)
{
    // The row is trusted by position only when all seven rows are there. While the tab is still
    // loading the answer is null, which the ready check of rolesTab() takes as "not yet".
    const auto rows = page->findChildren<HouseBookDetailSeperateItemView *>(QStringLiteral("roleRow"));
    return rows.size() == 7 ? rows.at(1) : nullptr;
}

// Picks entry of the maintainer row's "more" menu, opened by a click on its
// button as a user opens it.
bool pickMaintainerEntry(QWidget *page, const QString &entry, onesend::MenuPress how)
{
    // The row is looked up afresh at each pick and not kept between presses, since the tab may
    // have rebuilt its rows after an earlier answer.
    HouseBookDetailSeperateItemView *row = maintainerRow(page);
    if (!row)
        return false;
    onesend::clickWhereShown(onesend::child<QPushButton>(row, "pushButton_more"));
    // The menu is asked for after the click on the button, which is what opens it. The result says
    // whether the entry could be pressed.
    return onesend::pressMenuAction(row->moreMenu(), entry, how);
}

// Fills in what the actions on the roles tab share. The caller still has to set the path and
// either a pick for the menu or a button.
void TestHouseBookOneSend::rolesTab(onesend::Action &a, const std::function<int()> &listing)
{
    a.open = listingPage<HouseBookDetailSeperateWidget>(listing, QSize(500, 700));
    // maintainerRow() is null until the seven rows exist, so that test has to come before the one
    // for visibility.
    a.ready = [](QWidget *page) { return maintainerRow(page) && maintainerRow(page)->isVisible(); };
    a.confirms = true;
    a.tips = 0;
}

// Sets open, ready and pick alone; path, confirms and tips stay with the caller. The target
// listing is chosen at the first pick, not at opening, because the rows must have loaded by then.
void TestHouseBookOneSend::listRowMenu(onesend::Action &a, const QString &entry, const char *field, const QVariant &value)
{
    a.open = [this](QWidget *host) {
        // Clearing the target makes each new opening choose a listing of its own, while repeated
        // presses within one opening keep to the same row.
        m_listTarget = 0;
        auto *list = new HouseBookListWidget(host);
        list->resize(1200, 800);
        list->setListKind(0, 0);
        return list;
    };
    // Until the first rows are in there is nothing to right-click, so the pick waits for them.
    a.ready = [](QWidget *page) { return !static_cast<HouseBookListWidget *>(page)->pageRows().isEmpty(); };
    a.pick = [this, entry, field, value](QWidget *page, onesend::MenuPress how) {
        auto *list = static_cast<HouseBookListWidget *>(page);
        int row = -1;
        for (int i = 0; i < list->pageRows().size() && row < 0; ++i) {
            // The list's rows carry the ids of the wire; they are turned back into stored ids, the
            // form used by m_used and by the company's listing().
            const int id = int(fixture().company().storedId(list->pageRows().at(i).id.value()));
            // With no target yet, an unused row with the wanted field is taken. Once listing 12 is
            // the target, it is 12 alone that matches, even though it now stands in m_used and its
            // field may have changed through the first press.
            if (id == m_listTarget
                || (!m_listTarget && !m_used.contains(id)
                    && fixture().company().listing(id).value(QLatin1String(field)).toString() == value.toString()))
                row = i;
        }
        // Fixes the target and marks it as used in one step, and only at the first pick of an
        // opening, so repeated presses add no duplicates.
        if (row >= 0 && !m_listTarget)
            m_used << (m_listTarget = int(fixture().company().storedId(list->pageRows().at(row).id.value())));
        QTableWidget *table = list->table();
        // Restricted to direct children, so that a menu belonging to some widget deeper inside the
        // table is not taken for the row menu.
        QMenu *menu = table->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
        if (row < 0 || !menu)
            return false;
        // The callback is what makes the menu appear: it stands for the user's right click on the
        // row.
        return onesend::pressMenuAction(menu, entry, how, [table, row] {
            // The middle of the row in the viewport's coordinates. With a viewport 1000 wide and a
            // row at 80 that is 40 high, the point is (500, 100).
            const QPoint at(table->viewport()->width() / 2, table->rowViewportPosition(row) + table->rowHeight(row) / 2);
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
            // Sent to the viewport, not to the table, because the point is measured there and an
            // item view takes its mouse and menu events through its viewport.
            QApplication::sendEvent(table->viewport(), &click);
        });
    };
}

// An unknown name returns a row without callbacks, so returnRowNames() and the branches here have
// to agree.
keyboard::ReturnRow TestHouseBookOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    if (name == QLatin1String("building number")) {
        // The listing forms' "添加楼栋号", over a page of its own.
        row.open = [](QWidget *host) { return new QWidget(host); };
        // Finding the field also opens the pop-up: the question is asked first and its entry field
        // is looked up afterwards. A second call would ask again.
        row.field = [](QWidget *page) -> QLineEdit * {
            askForBuildingNumber(
                page,
                [page](const QString &typed) {
                    // The accepted text is kept as a property of the page, which is where done
                    // looks for it. That way the result needs no variable outside the callbacks.
                    page->setProperty("taken", typed);
                    return true;
                },
                {});
            return keyboard::entryField(page);
        };
        row.button = keyboard::entrySure;
        row.text = QStringLiteral("3号楼");
        row.done = [](QWidget *page) { return page->property("taken").toString() == QStringLiteral("3号楼"); };
    } else if (name == QLatin1String("option list entry")) {
        row.open = [](QWidget *host) { return new HouseBookItemSetWidget(host); };
        // The option list has to be loaded before an entry is added to it, as an empty list cannot
        // be told from one that is still on its way.
        row.ready = [](QWidget *page) { return !static_cast<HouseBookItemSetWidget *>(page)->viewOf(5)->getItemList().isEmpty(); };
        row.field = keyboard::entryOpenedBy(keyboard::buttonNamed("saleTagButton"));
        row.button = keyboard::entrySure;
        row.text = QStringLiteral("南北");
        // The entry counts as taken when its field has been destroyed or merely hidden; either way
        // of closing the pop-up is accepted.
        row.done = [](QWidget *page) { return !keyboard::entryField(page) || !keyboard::entryField(page)->isVisible(); };
    } else if (name == QLatin1String("follow-up tag")) {
        // The wire id is worked out once and captured by value, so the open callback does not need
        // this.
        const qint64 listing = fixture().company().wireId(fixture().company().listingIds().value(0));
        row.open = [listing](QWidget *host) {
            auto *list = new HouseBookDetailFollowHistoryWidget(host);
            list->setHouseData(idOf(listing), 1, 1);
            return list;
        };
        row.ready = noCoverShown;
        row.field = keyboard::entryOpenedBy(keyboard::buttonNamed("followAddButton"));
        row.button = keyboard::entrySure;
        row.text = QStringLiteral("满五");
        // Reads row.text at this moment, so the text has to be set on the line before. Done means
        // that the path was sent with this tag.
        row.done = keyboard::sentTo(fixture().server(), QStringLiteral("app/addtag"), QStringLiteral("tag"), row.text);
    }
    return row;
}

// Builds the record for one action; the opening and pressing happen later, when the callbacks run.
// The scripts are cleared here, so a branch that needs one sets it inside its open callback or, at
// any rate, after this call.
onesend::Action TestHouseBookOneSend::action(const QString &name)
{
    // Each row starts from the stand-in's own answers: a row that keeps
    // nothing scripts its path itself.
    fixture().server().clearScripts();
    onesend::Action a;
    a.name = name;
    // Makes a callback that looks the button up at each call, since the page does not exist yet
    // when the action is described. The name is kept as a bare pointer and so has to be a string
    // literal.
    const auto pushButton = [](const char *objectName) {
        return [objectName](QWidget *page) { return onesend::child<QPushButton>(page, objectName); };
    };
    // The first listing, shared by the actions that can be repeated on one listing. Those whose
    // change can be made just once take theirs from freshListing() or maintainedListing() instead.
    const int anyListing = fixture().company().listingIds().value(0);
    // A settings page of the house book: saved once its lists have loaded,
    // told by the page once the server's copy has come back down.
    const auto settingsPage = [&](std::function<QWidget *(QWidget *)> open, const char *list, const char *button) {
        // This helper captures by reference, which holds because it is called within action(). The
        // ready callback it stores outlives the call and therefore copies its list name, again a
        // literal.
        a.path = QStringLiteral("app/housebookconfig");
        a.open = std::move(open);
        // A settings page saves the whole of its lists; the press waits until the named one has
        // items, so that the lists are not sent before they have loaded.
        a.ready = [list](QWidget *page) { return !onesend::child<SortWidget>(page, list)->itemViews().isEmpty(); };
        a.button = pushButton(button);
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    };
    if (name == QLatin1String("basic settings")) {
        settingsPage([](QWidget *host) { return new HouseBookBaseSetWidget(host); }, "bigItemSort", "surePushButton_basic");
    } else if (name == QLatin1String("sale columns")) {
        settingsPage([](QWidget *host) { return new HouseBookSaleSetWidget(host); }, "mysale_searchSort",
                     "surePushButton_mySale");
    } else if (name == QLatin1String("option lists")) {
        a.path = QStringLiteral("app/sethousebookcategory");
        a.open = [](QWidget *host) { return new HouseBookItemSetWidget(host); };
        a.ready = [](QWidget *page) {
            return !static_cast<HouseBookItemSetWidget *>(page)->viewOf(5)->getItemList().isEmpty();
        };
        a.button = pushButton("surePushButton_Item");
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("split rules")) {
        // Sets neither tips nor a success signal, so the defaults of the action apply, unlike the
        // settings pages above.
        a.path = QStringLiteral("fd/fendanguize");
        a.open = [](QWidget *host) { return new HouseBookHighSeperateSetWidget(host); };
        // The page enables its save button once the stored rules have come, so this doubles as the
        // sign that loading is over.
        a.ready = [](QWidget *page) { return onesend::child<QPushButton>(page, "pushButton_sure")->isEnabled(); };
        a.button = pushButton("pushButton_sure");
    } else if (name == QLatin1String("evaluation")) {
        a.path = QStringLiteral("app/housepjadd");
        a.open = [this, anyListing](QWidget *host) {
            auto *page = new HouseBookDescribeEvaluateWidget(host);
            page->setHouseId(servedId(anyListing), true);
            // The text is typed at opening, since an empty evaluation is refused with a tip and
            // would send no request at all.
            page->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("采光好"));
            return page;
        };
        a.button = pushButton("pushButton_send");
        a.tips = 0;
    } else if (name == QLatin1String("evaluation delete")) {
        // A listing of its own each time with one evaluation to delete.
        a.path = QStringLiteral("app/housepjdel");
        a.open = [this](QWidget *host) -> QWidget * {
            const int id = freshListing("types", 0);
            // The evaluation is added by a direct call before the page is made, so the page finds
            // it when it loads and offers its delete button.
            const SessionOutcome added =
                sessionCall(fixture().server().rootUrl() + QStringLiteral("app/housepjadd"),
                            FormBody().add(QStringLiteral("id"), servedId(id)).add(QStringLiteral("content"), QStringLiteral("采光好")));
            // Tested after the call; with no listing left or a refused evaluation there would be
            // nothing to delete, and no page is opened.
            if (!id || !added.success)
                return nullptr;
            auto *page = new HouseBookDescribeEvaluateWidget(host);
            page->setHouseId(servedId(id), true);
            return page;
        };
        // The delete button comes with the loaded evaluation, so its existence is the sign that
        // the list is there.
        a.ready = [](QWidget *page) { return onesend::child<QPushButton>(page, "pushButton_delete"); };
        a.button = pushButton("pushButton_delete");
        a.confirms = true;
        a.tips = 0;
    } else if (name == QLatin1String("key record")) {
        a.path = QStringLiteral("fd/hbaddkey");
        a.open = [this, anyListing](QWidget *host) {
            auto *editor = new HouseSeperate_EditKeyMessageWidget(host);
            editor->setHouseData(servedId(anyListing));
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_keyNum"))->setText(QStringLiteral("K-12"));
            return editor;
        };
        a.button = pushButton("submitButton");
        a.tips = 0;
        a.successSignal = SIGNAL(submitSuccess());
    } else if (name == QLatin1String("complaint")) {
        a.path = QStringLiteral("fd/Jubao");
        a.open = [this, anyListing](QWidget *host) {
            auto *form = new HouseSeperateJuBaoWidget(host);
            // The record of the listing's entry, which always has its holder.
            form->setReportTarget(servedId(anyListing), servedId(anyListing * 10));
            // Filled in because the form refuses an empty complaint with a tip, as the row
            // "complaint of blanks" expects.
            form->findChild<QTextEdit *>(QStringLiteral("textEdit_remark"))->setPlainText(QStringLiteral("照片不实"));
            return form;
        };
        a.button = pushButton("submitButton");
        a.tips = 0;
        a.successSignal = SIGNAL(operateSuccess());
    } else if (name == QLatin1String("description")) {
        // Told by the page once the listing has been read back.
        a.path = QStringLiteral("app/housebookeditdes");
        a.open = [this, anyListing](QWidget *host) {
            auto *editor = new HouseDetailDescribeEditWidget(0, host);
            House listing = house(anyListing);
            // Set on a local copy of the record, as the form refuses an empty title. The server's
            // listing stays as it is until the form is submitted.
            listing.title = QStringLiteral("南北通透");
            editor->setHouseData(listing);
            return editor;
        };
        // The form also loads the listing's photos; the press waits for them so that the
        // description is not sent with a photo list still under way.
        a.ready = [](QWidget *page) { return static_cast<HouseDetailDescribeEditWidget *>(page)->photoListLoaded(); };
        a.button = pushButton("submitButton");
        a.tips = 0;
        a.successSignal = SIGNAL(editSuccess());
    } else if (name == QLatin1String("collect")) {
        // The star turns: no tip.
        a.path = QStringLiteral("app/collection");
        a.open = [this, anyListing](QWidget *host) {
            auto *page = new HouseDetailFirstPageWidget(host, 1);
            page->setHouseData(house(anyListing), 0, false);
            return page;
        };
        a.button = pushButton("collectButton");
        a.tips = 0;
    } else if (name == QLatin1String("public pool")) {
        // A private listing each time: one moved already is refused.
        a.path = QStringLiteral("app/housebookzhuangongpan");
        a.open = [this](QWidget *host) -> QWidget * {
            // The field is matched as text, "1" against the stored value. Moving the listing
            // changes the server's record, which is why a used one is not offered again.
            const int id = freshListing("sf", 1);
            if (!id)
                return nullptr;
            auto *page = new HouseDetailFirstPageWidget(host, 1);
            page->setHouseData(house(id), 0, false);
            return page;
        };
        a.button = pushButton("pushButton_public");
        a.confirms = true;
        a.tips = 0;
        a.successSignal = SIGNAL(refreshData());
    } else if (name == QLatin1String("deal record")) {
        // A listing without a deal each time, with its contract's picture.
        a.path = QStringLiteral("fd/hbchengjiao");
        a.open = [this](QWidget *host) -> QWidget * {
            // An empty QString asks for a listing whose field is empty or unset, since both read
            // as "" in freshListing().
            const int id = freshListing("chengjiaoren", QString());
            if (!id)
                return nullptr;
            auto *editor = new HouseSeperate_EditCompelateWidget(host);
            editor->setContractPicture(m_picture);
            editor->setItemId(servedId(id));
            editor->findChild<QTextEdit *>(QStringLiteral("textEdit_remark"))->setPlainText(QStringLiteral("已成交"));
            return editor;
        };
        // The contract's picture is compressed after it has been handed over. Waiting for zero
        // pending jobs keeps the press from meeting an unfinished picture.
        a.ready = [](QWidget *page) { return static_cast<HouseSeperateRecordEditor *>(page)->pendingCompressions() == 0; };
        a.button = pushButton("submitButton");
        a.tips = 0;
        a.successSignal = SIGNAL(submitSuccess());
    } else if (name == QLatin1String("listing viewing")) {
        // A viewing of the listing by one of the agent's own clients.
        a.path = QStringLiteral("app/daikanadd");
        a.open = [this, anyListing](QWidget *host) {
            auto *form = new ChooseAddTakeCustomerWidget(host);
            form->setHouseData(servedId(anyListing), 0);
            return form;
        };
        a.ready = [](QWidget *page) {
            // A count above zero is not enough: an agent without clients is shown as the entry
            // "暂无客户", which is text and not a client to send.
            const CustomComboBox *clients = static_cast<ChooseAddTakeCustomerWidget *>(page)->customerBox();
            return clients->count() > 0 && clients->currentText() != QStringLiteral("暂无客户");
        };
        a.button = pushButton("submitButton");
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("notice settings")) {
        a.path = QStringLiteral("app/messagepromptadd");
        a.open = [](QWidget *host) {
            auto *form = new HouseNoticeSetWidget(1, host);
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_price_down"))->setText(QStringLiteral("300"));
            return form;
        };
        // Loaded once the request of the stored settings is gone.
        a.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = pushButton("submitButton");
        a.tips = 0;
        a.successSignal = SIGNAL(setkeyWordSuccess());
    } else if (name == QLatin1String("follow-up")) {
        a.path = QStringLiteral("app/followadd");
        a.open = [this, anyListing](QWidget *host) {
            auto *list = new HouseBookDetailFollowHistoryWidget(host);
            list->setHouseData(servedId(anyListing), 1, 0);
            list->inputEdit()->setPlainText(QStringLiteral("业主同意降价"));
            return list;
        };
        // Ready once the list's wait cover is gone.
        a.ready = noCoverShown;
        a.button = pushButton("followButton");
        a.tips = 0;
        a.successSignal = SIGNAL(followSuccess());
    } else if (name == QLatin1String("role release")) {
        // A listing with a maintainer each time: the release empties the role.
        a.path = QStringLiteral("fd/JieChu");
        rolesTab(a, [this] { return maintainedListing(); });
        a.pick = [](QWidget *page, onesend::MenuPress how) { return pickMaintainerEntry(page, QStringLiteral("解除"), how); };
    } else if (name == QLatin1String("maintainer pick-in")) {
        // A listing of its own each time, its maintainer released first: the
        // row then offers the role.
        a.path = QStringLiteral("fd/hbweihuren");
        // Runs at each opening of the tab, so the release is done and answered before the page
        // loads its rows.
        rolesTab(a, [this] {
            const int id = maintainedListing();
            // The ids of the role records follow from the listing's: for listing 12 the
            // maintainer's record is 12 * 10 + 1 = 121, while the entry's record, used by the
            // complaint, is 120.
            const SessionOutcome released = sessionCall(
                fixture().server().rootUrl() + QStringLiteral("fd/JieChu"),
                FormBody().add(QStringLiteral("id"), servedId(id * 10 + 1)).add(QStringLiteral("itemid"), servedId(id)).add(QStringLiteral("type"), 1));
            // A failed release is turned into 0, which listingPage() answers with no page.
            // Otherwise the row would still show its old maintainer and not offer the role.
            return id && released.success ? id : 0;
        });
        a.button = [](QWidget *page) -> QAbstractButton * {
            // The row may be missing while the tab rebuilds; null is then returned instead of
            // searching inside a null widget.
            HouseBookDetailSeperateItemView *row = maintainerRow(page);
            return row ? onesend::child<QPushButton>(row, "pushButton_1") : nullptr;
        };
    } else if (name == QLatin1String("maintainer change")) {
        // The manager gives the role to himself: the picker's choice is his.
        const standin::DemoAccount manager = fixture().company().demoAccount();
        // The choice as the picker hands it over: a map with id, name and phone, the id in its
        // wire form. It is captured by value, since this local is gone when the pick runs.
        const QVariantMap staff{{QStringLiteral("id"), fixture().company().wireId(manager.staffId)},
                                {QStringLiteral("name"), manager.name},
                                {QStringLiteral("phone"), manager.phone}};
        a.path = QStringLiteral("fd/changeweihuren");
        rolesTab(a, [this] { return maintainedListing(); });
        a.pick = [staff](QWidget *page, onesend::MenuPress how) {
            // Counted before the menu is used, because a picker from an earlier press may still
            // exist. Comparing the counts later tells a new picker from a leftover one.
            const int pickers = page->findChildren<DayWorkChooseSendPeopleWidget *>().size();
            if (!pickMaintainerEntry(page, QStringLiteral("分配"), how))
                return false;
            const auto shown = page->findChildren<DayWorkChooseSendPeopleWidget *>();
            // A press that opens no further picker, as one made while a request is out may do,
            // still returns true: the entry was pressed, and there is simply nobody to choose.
            if (shown.size() > pickers) {
                // The two signals stand for the user's choice and the closing of the picker, in
                // that order. last() is taken as the picker that has just been opened.
                emit shown.last()->backChooseResult({staff});
                emit shown.last()->closeWidget();
            }
            return true;
        };
    } else if (name == QLatin1String("photo delete") || name == QLatin1String("video delete")) {
        // A listing of its own each time: its first photo (or its video),
        // deleted from the menu a right click on it opens.
        const bool video = name == QLatin1String("video delete");
        // Both actions share this branch and differ in the path and in the group of tiles they
        // look in.
        a.path = video ? QStringLiteral("fd/hbvoddel") : QStringLiteral("fd/hbpicturedel");
        a.open = listingPage<HouseDetailSecondPageWidget>([this] { return freshListing("types", 0); }, QSize(1000, 700));
        const auto firstTile = [video](QWidget *page) -> NewHouseAlbumBasePhotoView * {
            for (HouseBookPhotoItemView *group : page->findChildren<HouseBookPhotoItemView *>()) {
                const auto tiles = group->findChildren<NewHouseAlbumBasePhotoView *>();
                // The comparison serves both cases: for "video delete" a title with "视频" gives
                // true == true, and for "photo delete" the same title gives true == false and the
                // group is skipped. Empty groups are skipped as well.
                if (group->title().contains(QStringLiteral("视频")) == video && !tiles.isEmpty())
                    return tiles.first();
            }
            return nullptr;
        };
        // firstTile() gives null until the listing's photos are in, so the pick starts from a tile
        // that exists and can be clicked.
        a.ready = [firstTile](QWidget *page) { return firstTile(page) && firstTile(page)->isVisible(); };
        a.pick = [firstTile](QWidget *page, onesend::MenuPress how) {
            // Guarded because the entry picked from the menu deletes the photo, and the tile may
            // be destroyed between the press and the release of the right button.
            QPointer<NewHouseAlbumBasePhotoView> tile = firstTile(page);
            return tile && onesend::pressMenuAction(tile->findChild<QMenu *>(), QStringLiteral("删除"), how, [tile] {
                       QTest::mousePress(tile, Qt::RightButton, Qt::NoModifier, tile->rect().center());
                       // Checked again after the press: the menu may have run and taken the tile
                       // with it, in which case there is nothing to release the button on.
                       if (tile)
                           QTest::mouseRelease(tile, Qt::RightButton, Qt::NoModifier, tile->rect().center());
                   });
        };
        a.tips = 0;
    } else if (name == QLatin1String("follow-up tag delete")) {
        // A tag of its own each time, made before the list opens.
        a.path = QStringLiteral("app/deltag");
        a.open = [this, anyListing](QWidget *host) -> QWidget * {
            // The counter makes the names differ, "急售1", then "急售2", so a tag deleted by an
            // earlier press is not asked for again.
            const QString tag = QStringLiteral("急售%1").arg(++m_tags);
            const SessionOutcome added =
                sessionCall(fixture().server().rootUrl() + QStringLiteral("app/addtag"),
                            FormBody().add(QStringLiteral("type"), 1).add(QStringLiteral("tag"), tag));
            if (!added.success)
                return nullptr;
            auto *list = new HouseBookDetailFollowHistoryWidget(host);
            // The name travels on the page itself, so that chip() finds the tag made for this
            // opening and not one from another.
            list->setProperty("tagToDelete", tag);
            list->setHouseData(servedId(anyListing), 1, 1);
            return list;
        };
        const auto chip = [](QWidget *page) -> TagButton * {
            // Tags are found by their shown text, as the button carries the name and the test
            // knows nothing else about it. Null means that the tags have not loaded yet.
            for (TagButton *tag : page->findChildren<TagButton *>()) {
                if (tag->text() == page->property("tagToDelete").toString())
                    return tag;
            }
            return nullptr;
        };
        // The chip's delete button shows while the mouse is over the chip,
        // where it rests while the keys are pressed. The follow-up list
        // loads beside the tags under a wait cover that takes the first
        // press when its answer comes after theirs: pressed once it is gone.
        a.ready = [chip](QWidget *page) {
            TagButton *tag = chip(page);
            if (!tag || FormSender::isSending(page) || !noCoverShown(page))
                return false;
            // The ready check is polled, so the mark on the tag sees to it that the filter is
            // installed once and not at each poll.
            if (!tag->property("mouseRests").toBool()) {
                tag->setProperty("mouseRests", true);
                // The filter is a child of the tag and is destroyed with it.
                tag->installEventFilter(new MouseResting(tag));
            }
            QEvent enter(QEvent::Enter);
            // The pointer is not really moved; the enter event alone makes the tag show its delete
            // button, and the filter above keeps a real leave event from hiding it.
            QApplication::sendEvent(tag, &enter);
            return tag->isVisible();
        };
        // chip() must not be null here, which the ready check has settled before the button is
        // asked for.
        a.button = [chip](QWidget *page) { return onesend::child<QPushButton>(chip(page), "deleteBtn"); };
        a.tips = 0;
    } else if (name == QLatin1String("list top")) {
        a.path = QStringLiteral("app/houseshuxing");
        // Takes listings whose istop is 0, so that the entry is pressed on one that is not yet at
        // the top.
        listRowMenu(a, QStringLiteral("置顶"), "istop", 0);
    } else if (name == QLatin1String("list delete")) {
        a.path = QStringLiteral("app/housebookdel");
        listRowMenu(a, QStringLiteral("删除"), "types", 0);
        // Set after listRowMenu(), which leaves both members alone; here the deletion is asked
        // about first.
        a.confirms = true;
        a.tips = 0;
    } else if (name == QLatin1String("photos submit")) {
        // Photos the listing already has on the server, sent as the set.
        a.path = QStringLiteral("fd/hbpictureadd");
        // The path is copied into the closure because a is a local of action() that is returned by
        // value; a reference to it would dangle by the time the page is opened. The copy needs
        // a.path to be set on an earlier line.
        a.open = [this, anyListing, path = a.path](QWidget *host) {
            keepNothing(path);
            auto *page = new HouseBookPhotosAddWidget(servedId(anyListing), host);
            page->resize(850, 600);
            HouseBookPhotos_Model::Category rooms;
            rooms.type = 1;
            // Two entries in one category, titled "客厅0" and "客厅1". They name photos by address, so
            // no file has to be chosen or compressed.
            for (int i = 0; i < 2; ++i) {
                HouseBookPhotos_Model::Entry entry;
                entry.title = QStringLiteral("客厅%1").arg(i);
                entry.photo = QStringLiteral("http://127.0.0.1/rolefiles/p_1_%1.png").arg(i);
                rooms.content << entry;
            }
            page->setPhotoList({rooms});
            return page;
        };
        a.ready = [](QWidget *page) {
            auto *photos = static_cast<HouseBookPhotosAddWidget *>(page);
            // The page is ready when each entry has its tile and no compression is pending; a set
            // sent before that could lack a photo.
            return photos->photoTiles().size() == photos->photoEntries().size() && photos->pendingCompressions() == 0;
        };
        a.button = pushButton("pushButton_submit");
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("complaint review")) {
        // Rework within three days.
        a.path = QStringLiteral("fd/jubaoshenpi");
        a.open = [this, path = a.path](QWidget *host) {
            keepNothing(path);
            // The id of the report is arbitrary here: the scripted answer is success whichever
            // report is reviewed.
            auto *page = new HighSeperateReportReviewWidget(servedId(7), host);
            // The rework is chosen first and the days typed afterwards, as the number of days
            // belongs to that choice.
            onesend::child<QRadioButton>(page, "radioButton_review_fanGong")->click();
            onesend::child<QLineEdit>(page, "lineEdit_days")->setText(QStringLiteral("3"));
            return page;
        };
        a.button = pushButton("submitButton");
        a.tips = 0;
        a.successSignal = SIGNAL(reviewSuccess());
    } else if (name == QLatin1String("portal sync")) {
        // The listing sent to the viewing machines, once the page has read
        // where it is published.
        a.path = QStringLiteral("app/housebooktongbu");
        a.open = [this, anyListing, path = a.path](QWidget *host) {
            keepNothing(path);
            auto *page = new HouseDetailDescribesWidget(host);
            page->resize(1000, 700);
            page->setHouseData(house(anyListing));
            return page;
        };
        // Both signs are needed: the wait cover is gone and no request object is left. The box
        // then shows the state read from the server and is not set again after the press.
        a.ready = [](QWidget *page) { return noCoverShown(page) && page->findChildren<NetRequestObjecet *>().isEmpty(); };
        // Looked up as a QAbstractButton because the control is named as a check box, which the
        // pushButton helper, searching for QPushButton, would not find.
        a.button = [](QWidget *page) { return onesend::child<QAbstractButton>(page, "checkBox_watchMachine"); };
    } else if (name == QLatin1String("history clear")) {
        a.path = QStringLiteral("app/clearhistory");
        a.open = [this, path = a.path](QWidget *host) {
            // With the clearing merely answered and not carried out, the history is still there
            // for the next way of pressing.
            keepNothing(path);
            auto *page = new HouseBookHistoryWidget(host);
            page->resize(1000, 700);
            return page;
        };
        a.button = pushButton("clearHistoryPushButton");
        a.tips = 0;
    } else if (name == QLatin1String("follow-up tag add")) {
        // The tag's name typed into the entry pop-up and taken.
        a.path = QStringLiteral("app/addtag");
        a.open = [this, anyListing, path = a.path](QWidget *host) {
            keepNothing(path);
            auto *list = new HouseBookDetailFollowHistoryWidget(host);
            list->setHouseData(servedId(anyListing), 1, 1);
            return list;
        };
        a.ready = noCoverShown;
        // Finding the button does work of its own: it opens the entry pop-up, types the tag and
        // returns the pop-up's confirming button. It therefore has to run after the page is ready,
        // and each call clicks the add button again.
        a.button = [](QWidget *page) -> QAbstractButton * {
            onesend::child<QPushButton>(page, "followAddButton")->click();
            auto *input = page->findChild<AddNewTagWidget *>();
            // Null says that the pop-up did not open, so there is no button to press.
            if (!input)
                return nullptr;
            input->setText(QStringLiteral("满五"));
            return onesend::child<QPushButton>(input, "sureButton");
        };
        a.tips = 0;
    } else if (name == QLatin1String("my-sale assign")) {
        // The manager gives the listing to himself, chosen in the staff list
        // "分配" opens; then asked.
        const standin::DemoAccount manager = fixture().company().demoAccount();
        const QVariantMap staff{{QStringLiteral("id"), fixture().company().wireId(manager.staffId)},
                                {QStringLiteral("name"), manager.name},
                                {QStringLiteral("phone"), manager.phone}};
        a.path = QStringLiteral("app/housefenpei");
        a.open = [this, anyListing, path = a.path](QWidget *host) {
            keepNothing(path);
            auto *page = new MySaleHouseDetailWidget(host);
            page->resize(912, 692);
            // A list of one listing, so that the page's current listing is the one to be assigned.
            page->setHouseList(0, {servedId(anyListing)}, false);
            return page;
        };
        a.ready = [](QWidget *page) {
            // Four conditions: a current listing has been set, the button exists, it is visible,
            // and the page is not sending. The existence is tested before the visibility because
            // the button is looked up by name and may be null.
            auto *button = onesend::child<QPushButton>(page, "pushButton_fenPei");
            return static_cast<MySaleHouseDetailWidget *>(page)->currentHouseId().isValid() && button && button->isVisible()
                   && !FormSender::isSending(page);
        };
        // The way of pressing is not used, as no menu is involved: the staff list is opened by a
        // click in either case, and the question that follows is what the action confirms.
        a.pick = [staff](QWidget *page, onesend::MenuPress) {
            // Counted first for the same reason as in "maintainer change": a staff list left from
            // an earlier press must not receive the choice again.
            const int pickers = page->findChildren<DayWorkChooseSendPeopleWidget *>().size();
            onesend::clickWhereShown(onesend::child<QPushButton>(page, "pushButton_fenPei"));
            const auto shown = page->findChildren<DayWorkChooseSendPeopleWidget *>();
            if (shown.size() > pickers) {
                emit shown.last()->backChooseResult({staff});
                emit shown.last()->closeWidget();
            }
            return true;
        };
        a.confirms = true;
        a.tips = 0;
    } else if (name == QLatin1String("listing edit")) {
        // A sale listing's entry form saved as it opens with the listing's values.
        a.path = QStringLiteral("fd/hbInfomodify");
        a.open = [this](QWidget *host) -> QWidget * {
            int id = 0;
            // Keeps the first listing of type 0 that has a building number. The ready check waits
            // for a chosen building, which a listing without one could never show.
            for (int listing : fixture().company().listingIds()) {
                const QVariantMap row = fixture().company().listing(listing);
                if (!id && row.value(QStringLiteral("types")).toInt() == 0 && !row.value(QStringLiteral("buildingNo")).toString().isEmpty())
                    id = listing;
            }
            // Scripted with the listing's id in the answer instead of through keepNothing(), since
            // the form's success signal carries a record id. As nothing is kept, the same listing
            // serves every way of pressing.
            fixture().server().script(QStringLiteral("fd/hbInfomodify"),
                                      standin::Reply::envelope(200, QJsonObject{{QStringLiteral("houseid"), fixture().company().wireId(id)}}));
            ListingFormCore *form = listingforms::makeForm(host, false);
            form->resize(900, 700);
            form->setEditData(house(id), true);
            return form;
        };
        // Its building shown once the estate's buildings have come.
        a.ready = [](QWidget *page) {
            auto *building = onesend::child<QComboBox>(page, "comboBox_louDong");
            // Index 0 does not count as a chosen building, so the wait lasts until the estate's
            // buildings have come and the listing's own has been selected. Saving earlier would
            // send the form without it.
            return building && building->currentIndex() > 0 && !FormSender::isSending(page);
        };
        a.button = pushButton("submitButton");
        a.tips = 0;
        // The signature has to be written with its argument type, since a SIGNAL() text is matched
        // against the whole signature.
        a.successSignal = SIGNAL(addHouseSuccess(RecordId));
    } else if (name == QLatin1String("estate force delete")) {
        // The estate page of a listing's detail: an estate that still has
        // listings, asked twice, the second time answered by "强制删除".
        a.path = QStringLiteral("app/communitydelete");
        a.open = [this](QWidget *host) -> QWidget * {
            int estate = 0;
            for (int id : fixture().company().estateIds()) {
                // Once an estate has been found the rest are skipped, which also spares a server
                // call for each of them.
                if (estate || m_estatesUsed.contains(id))
                    continue;
                const QJsonObject counts =
                    sessionCall(fixture().server().rootUrl() + QStringLiteral("app/communityhousecount"),
                                FormBody().add(QStringLiteral("id"), servedId(id)))
                        .data.toObject();
                // One kind of listing is enough: 0 for sale and 2 for rent make 2, which is more
                // than 0. A failed call gives an empty object whose counts read as 0, so that
                // estate is not chosen.
                if (counts.value(QStringLiteral("sellcount")).toInt() + counts.value(QStringLiteral("rentcount")).toInt() > 0)
                    estate = id;
            }
            if (!estate)
                return nullptr;
            // Marked at opening, before the deletion is confirmed. From then on tablePlace() and
            // "estate photo attach" pass the estate over too, as it may no longer exist.
            m_estatesUsed << estate;
            auto *page = new HouseDetailThirdPageWidget(host);
            page->resize(1000, 700);
            page->loadCommunity(servedId(estate));
            return page;
        };
        // The deletion needs the estate's loaded record, so the button is not pressed while the
        // record is empty.
        a.ready = [](QWidget *page) { return !static_cast<HouseDetailThirdPageWidget *>(page)->record().isEmpty(); };
        a.button = pushButton("pushButton_delete");
        a.confirms = true;
        // Names the answer to press in the question, since this action has to go through the
        // forced deletion and not a plain confirmation.
        a.confirmText = QStringLiteral("强制删除");
        a.successSignal = SIGNAL(deleteSuccess());
    } else if (name == QLatin1String("cover photo")) {
        // A description photo that is not the cover made the cover by its
        // badge, shown while the mouse rests on the photo.
        a.path = QStringLiteral("app/housebookeditdes");
        a.open = [this, anyListing, path = a.path](QWidget *host) -> QWidget * {
            keepNothing(path);
            House listing = house(anyListing);
            // The listing's own photos are replaced in a local copy, so the page has a known set
            // whatever the demo company holds.
            listing.describespicture.clear();
            for (int i = 0; i < 2; ++i) {
                PictureItem picture;
                // The first photo is the cover and the second is not, which leaves exactly one
                // photo whose badge can be pressed.
                picture.frist = i == 0;
                picture.url = fixture().server().rootUrl() + QStringLiteral("rolefiles/d_%1.png").arg(i);
                listing.describespicture << picture;
            }
            auto *page = new HouseDetailDescribesWidget(host);
            page->resize(1000, 700);
            page->setHouseData(listing);
            return page;
        };
        const auto tile = [](QWidget *page) -> HouseDescribeItemListView * {
            for (QWidget *thumbnail : static_cast<HouseDetailDescribesWidget *>(page)->thumbnails()) {
                // Thumbnails may be of another kind; those cast to null and are skipped, as are
                // the cover itself and photos not shown.
                auto *photo = qobject_cast<HouseDescribeItemListView *>(thumbnail);
                if (photo && !photo->isCover() && photo->isVisible())
                    return photo;
            }
            return nullptr;
        };
        a.ready = [tile](QWidget *page) {
            // The tile is looked for only after the cover is gone and the requests have ended, so
            // that the hover is not given to a tile the page is still about to replace.
            HouseDescribeItemListView *photo = noCoverShown(page) && page->findChildren<NetRequestObjecet *>().isEmpty() ? tile(page) : nullptr;
            if (!photo)
                return false;
            // Same arrangement as for the tag's delete button: the mark keeps repeated polls from
            // adding a second filter, and the filter goes with the photo.
            if (!photo->property("mouseRests").toBool()) {
                photo->setProperty("mouseRests", true);
                photo->installEventFilter(new MouseResting(photo));
            }
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(photo, &enter);
            return true;
        };
        a.button = [tile](QWidget *page) { return onesend::child<QPushButton>(tile(page), "pushButton_cover"); };
        a.tips = 0;
    } else if (name == QLatin1String("estate photo attach")) {
        // A picture chosen by "上传" on the estate page of a listing's detail,
        // uploaded and then attached to the estate.
        a.path = QStringLiteral("app/aloneupphoto");
        a.open = [this](QWidget *host) -> QWidget * {
            int estate = 0;
            for (int id : fixture().company().estateIds()) {
                // Takes the first estate that was not deleted and does not mark it, so the ways of
                // pressing share one estate; attaching another picture to it can be repeated.
                if (!estate && !m_estatesUsed.contains(id))
                    estate = id;
            }
            if (!estate)
                return nullptr;
            // Arranged before the button is pressed, because the press opens a file chooser that
            // has to be answered with the picture from prepare().
            answerFileChoosers(host, m_picture);
            auto *page = new HouseDetailThirdPageWidget(host);
            page->resize(1000, 700);
            page->loadCommunity(servedId(estate));
            return page;
        };
        a.ready = [](QWidget *page) {
            // The record must be there, as the picture is attached to that estate, and the page
            // must have come to rest so that its own loading is not mixed up with the upload.
            return !static_cast<HouseDetailThirdPageWidget *>(page)->record().isEmpty() && noCoverShown(page)
                   && page->findChildren<NetRequestObjecet *>().isEmpty();
        };
        a.button = pushButton("upPicPushButton");
        a.tips = 0;
    } else if (name == QLatin1String("listing add") || name == QLatin1String("rent listing add")) {
        // A new sale or rent listing whose estate, building, unit and room
        // were picked in the form's choosers, the room from the building table.
        a.path = QStringLiteral("fd/hbInfoadd");
        // Both names share the branch; the prefix alone decides which form is opened and, through
        // its listing kind, which rooms pickPlace() accepts.
        const bool rent = name.startsWith(QLatin1String("rent"));
        a.open = [this, anyListing, rent, path = a.path](QWidget *host) -> QWidget * {
            const TablePlace place = tablePlace();
            // Without a building from the building table there is no room to pick, so neither the
            // script nor the form is set up.
            if (!place.estate)
                return nullptr;
            // The answer names an existing listing because the success signal hands on a record
            // id. No listing is added, so the chosen room stays free for the next way of pressing.
            fixture().server().script(path, standin::Reply::envelope(200, QJsonObject{{QStringLiteral("houseid"), fixture().company().wireId(anyListing)}}));
            CommonAddWidget *popup = listingforms::openNew(host, rent, {});
            auto *form = popup->findChild<ListingFormCore *>();
            if (!form || !pickPlace(*form, place)) {
                // The pop-up was already opened on the host, so it is deleted when the choosers
                // fail; otherwise it would stay there and cover the next opening.
                delete popup;
                return nullptr;
            }
            // Filled in after the place has been picked, as the room's details arrive during the
            // pick and would otherwise come on top of the typed values.
            fillListingDetails(*form);
            return popup;
        };
        a.ready = noCoverShown;
        a.button = pushButton("submitButton");
        a.tips = 0;
        a.successSignal = SIGNAL(addHouseSuccess(RecordId));
        // The page that is opened is the pop-up, but the signal belongs to the form inside it, so
        // the sender has to be named separately.
        a.successFrom = [](QWidget *page) { return page->findChild<ListingFormCore *>(); };
    }
    // A name without a branch ends here with no path and no callbacks set.
    return a;
}

QTEST_MAIN(TestHouseBookOneSend)
#include "tst_housebookonesend.moc"
