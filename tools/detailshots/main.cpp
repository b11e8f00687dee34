// Pictures of the listing detail's first page for docs/housebook/: starts the
// demo company's stand-in in this process, signs the demo manager in and
// saves the page with each of its lower tabs, the revealed details and the
// add pop-ups, as PNGs into the folder given as the argument.
//
//   domora-detail-shots docs/housebook

#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "housebook/detail/HouseDetailFirstPageWidget.h"
#include "housebook/HighSeperateReportHistoryWidget.h"
#include "housebook/HouseBookCollectWidget.h"
#include "housebook/detail/HouseBookDescribeEvaluateWidget.h"
#include "housebook/detail/HouseDetailSecondPageWidget.h"
#include "housebook/detail/HouseDetailThirdPageWidget.h"
#include "housebook/forms/ListingFormCore.h"
#include "housebook/forms/ListingFormOpeners.h"
#include "housebook/roles/HighSeperateReportHistoryItemView.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "platform/AppPaths.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/listing/AddLinkPeopleView.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "../shotsupport/ShotSupport.h"

#include <functional>
#include <memory>

using namespace shots;

namespace {

// Searches all descendants of the widget for an exact caption. Qt reports a widget as visible only
// when its ancestors are shown too, so the page must be on screen, and a button of the same
// caption on a hidden tab is passed over. Gives null when nothing matches.
QPushButton *buttonOf(QWidget *in, const QString &text)
{
    for (QPushButton *button : in->findChildren<QPushButton *>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

// A pop-up is closed as its own close button does, so its shade goes with it
// and the next picture is not taken through it.
static void closeFrame(QWidget *frame)
{
    // The callers hold the frames in QPointers, which turn null when closing one frame destroys
    // another, so null is an expected value here.
    if (!frame)
        return;
    // The walk starts at the frame itself, so a frame that is a CommonAddWidget is closed
    // directly, and one nested inside it is closed through the nearest such ancestor.
    for (QWidget *w = frame; w; w = w->parentWidget()) {
        if (auto *popup = qobject_cast<CommonAddWidget *>(w)) {
            popup->closeWidget();
            return;
        }
    }
    // Reached when neither the frame nor an ancestor is a CommonAddWidget; the whole top-level
    // window is closed instead.
    frame->window()->close();
}

// The "more" menu of the maintainer's row, opened under its button as a
// click on it opens it.
static bool saveMaintainerMenu(HouseBookDetailSeperateWidget *roles, const QString &folder, const QString &name)
{
    // Rows and records are paired by position: row i is taken to show record i. The loop stops at
    // the shorter of the two lists, so a row that has no record yet is not looked up.
    const QList<HouseBookDetailSeperateItemView *> rows = roles->findChildren<HouseBookDetailSeperateItemView *>();
    for (int i = 0; i < rows.size() && i < roles->records().size(); ++i) {
        if (roles->records().at(i).type != 1)
            continue;
        auto *more = rows.at(i)->findChild<QPushButton *>(QStringLiteral("pushButton_more"));
        // The cursor goes to the middle of the button, where it would be after a real click.
        // setPos wants screen coordinates, hence mapToGlobal: a 24 by 24 button at screen position
        // (600, 300) has its centre at (11, 11) and gives (611, 311).
        QCursor::setPos(more->mapToGlobal(more->rect().center()));
        rows.at(i)->showMenu();
        // The menu is a window of its own, so the screen is saved here and not the page widget.
        // The result is kept in a variable so that the menu is hidden whether or not the saving
        // worked.
        const bool saved = saveScreen(folder, name);
        rows.at(i)->moreMenu()->hide();
        return saved;
    }
    // Without a record of type 1 there is no picture, and the caller counts that as a failure.
    return false;
}

// Runs as one long script: server, sign-in, local databases, then the pictures in order. A failed
// start ends it with 1 at once; a failed picture is only remembered and gives 1 at the very end.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The temporary folder becomes the program's root before a database is created, so the local
    // files of this run go there and not among a user's own. QTemporaryDir deletes the folder when
    // main ends; being declared early, it outlives the widgets and tables below.
    QTemporaryDir root;
    AppPaths::setRootForTests(root.path());

    standin::DemoOptions options;
    options.listings = 400;
    QString error;
    // The company's data is held in memory and is gone when the process ends. A null result means
    // the creation failed, with the reason in error.
    auto company = standin::DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    if (!company) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    standin::DemoAccounts accounts(*company);
    standin::StandinServer server;
    // Both parts are installed before the server starts. The API paths can be set only after that,
    // because they are built on the server's rootUrl.
    company->install(server);
    accounts.install(server);
    if (!server.start())
        return 1;
    initApiPaths(server.rootUrl());

    const standin::DemoAccount demo = company->demoAccount();
    const standin::DemoStaff staff = company->staff(demo.phone);
    HttpRequestObject signIn;
    // Set by loadSuccess alone, so a refused sign-in looks like a slow one: the wait below runs
    // out and the program ends with 1. The signal is connected before the post, so the answer
    // can't be missed.
    bool signedIn = false;
    QObject::connect(&signIn, &HttpRequestObject::loadSuccess, &signIn, [&signedIn](const QJsonValue &) { signedIn = true; });
    signIn.post(server.rootUrl() + QStringLiteral("userinfo/signin"),
                FormBody().add(QStringLiteral("phone"), demo.phone).add(QStringLiteral("password"), demo.password));
    if (!waitFor([&] { return signedIn; }, 10000))
        return 1;
    // These globals say who is signed in and are set before the databases are created. The agent's
    // part at the end keeps the same order: userKey first, then UserDB.
    userKey = demo.phone;
    companyIdText = QString::number(company->companyId());
    BaseSqlObject().createDB(UserDB);
    BaseSqlObject().createDB(CompanyDB);
    UserMessage_DataSqlTable user;
    // The signed-in person as the widgets find it in the local "init" entry. The flag ismanager
    // decides which actions are offered, so the later agent pictures write this entry again with
    // false.
    const QJsonObject info{{"ismanager", true}, {"storeid", staff.storeId}, {"phone", demo.phone},
                           {"userid", staff.id}, {"name", staff.name}, {"store", staff.storeName}};
    const QJsonObject init{{"companyid", company->companyId()}, {"userinfo", info}};
    user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));

    // The first listing carries many follow-ups with recordings; a public
    // company-level sale listing shows the role badges.
    int listing = 0;
    // Looks at the first 60 listings only and takes the first that fits. Missing tags may be
    // stored as an empty text or as an empty JSON list, so both "" and "[]" are turned down. The
    // value 0 stands for "none found", and the first listing is then used.
    for (int id : company->listingIds().mid(0, 60)) {
        const QVariantMap row = company->listing(id);
        if (row.value("sf").toInt() == 0 && row.value("stype").toInt() == 0 && row.value("types").toInt() == 0
            && !row.value("tags").toString().isEmpty() && row.value("tags").toString() != QLatin1String("[]")) {
            listing = id;
            break;
        }
    }
    if (!listing)
        listing = company->listingIds().first();
    const HouseMessage_DataSqlTable::HouseMessageData house =
        HouseMessage_DataSqlTable::houseFromJson(company->listing(listing));

    // The results are joined with &=, which evaluates its right side even when ok is already
    // false. One failed picture therefore doesn't stop the following ones from being taken.
    bool ok = true;
    HouseDetailFirstPageWidget page(nullptr, 1);
    page.resize(900, 640);
    page.move(40, 40);
    page.setHouseData(house, 0, false);
    // Room and floor are hidden for the first three pictures; the reveal clicks further down bring
    // them out.
    page.hideRoomMsg();
    page.hideFloorMsg();
    ok &= save(&page, folder, QStringLiteral("detail-first-page-follow-ups.png"));
    page.switchPage(2);
    ok &= save(&page, folder, QStringLiteral("detail-first-page-viewings.png"));
    page.switchPage(4);
    ok &= save(&page, folder, QStringLiteral("detail-first-page-cooperation.png"));
    // Each reveal is logged, and the change history shows the log.
    buttonOf(&page, QStringLiteral("查看房号"))->click();
    buttonOf(&page, QStringLiteral("查看楼层"))->click();
    buttonOf(&page, QStringLiteral("显示"))->click();
    // Opened after the three clicks, because this tab lists the log entries that they cause.
    page.switchPage(3);
    ok &= save(&page, folder, QStringLiteral("detail-first-page-revealed-history.png"));

    // The add pop-ups.
    page.switchPage(1);
    // The lower tabs are used through their own classes, so the number given to lowerTab must
    // match the class in the cast: 1 follow-ups, 2 viewings, 4 roles.
    auto *follow = qobject_cast<CustomerFollowHistoryWidget *>(page.lowerTab(1));
    follow->openAddPopup();
    ok &= saveScreen(folder, QStringLiteral("detail-follow-up-add.png"));
    for (const QPointer<QWidget> &frame : QList<QPointer<QWidget>>(openPopupFrames()))
        closeFrame(frame);
    // Gives the closed pop-up time to leave the screen before the next full-screen picture.
    settle(500);
    page.switchPage(2);
    auto *viewings = qobject_cast<HouseBookDetailTakeLookHistoryWidget *>(page.lowerTab(2));
    viewings->addTakeLook();
    ok &= saveScreen(folder, QStringLiteral("detail-viewing-add.png"));
    // Works on a copy of the open frames, since closing changes that list while it is being
    // walked. The QPointers notice frames that are destroyed along the way, and closeFrame skips
    // those.
    auto closePopups = [] {
        for (const QPointer<QWidget> &frame : QList<QPointer<QWidget>>(openPopupFrames())) {
            closeFrame(frame);
        }
        settle(500);
    };
    closePopups();

    // The role records: the roles tab, the key editor, the report form and a
    // record's operation history.
    page.switchPage(4);
    auto *roles = qobject_cast<HouseBookDetailSeperateWidget *>(page.lowerTab(4));
    ok &= save(&page, folder, QStringLiteral("roles-tab.png"));
    ok &= saveMaintainerMenu(roles, folder, QStringLiteral("roles-maintainer-menu.png"));
    roles->addKeyMessage();
    ok &= saveScreen(folder, QStringLiteral("roles-key-editor.png"));
    closePopups();
    // A listing without role records skips both pictures without failing the run. Each pop-up is
    // closed before the next opens, otherwise it would be in the next screen picture.
    if (!roles->records().isEmpty()) {
        roles->juBaoPeople(roles->records().first().id);
        ok &= saveScreen(folder, QStringLiteral("roles-report-form.png"));
        closePopups();
        roles->watchOperateHistory(roles->records().first().id);
        ok &= saveScreen(folder, QStringLiteral("roles-operation-history.png"));
        closePopups();
    }
    // An entrust record's detail with its pictures and e-contract link.
    for (int id : company->listingIds()) {
        const QVariantMap row = company->listing(id);
        // Takes the first even-numbered listing with all three kinds at 0 and a phone in its
        // weituoren JSON. Empty or unreadable text parses to an empty object, whose phone is
        // empty, so such a listing is passed over.
        if (id % 2 == 0 && row.value("sf").toInt() == 0 && row.value("stype").toInt() == 0
            && row.value("types").toInt() == 0
            && !QJsonDocument::fromJson(row.value("weituoren").toString().toUtf8()).object().value("phone").toString().isEmpty()) {
            page.setHouseData(HouseMessage_DataSqlTable::houseFromJson(company->listing(id)), 0, false);
            page.switchPage(4);
            // roles still points at the page's own tab, which now loads the records of the newly
            // set listing. The record opened next must be among them, hence the wait for the
            // seven.
            waitFor([&] { return roles->records().size() == 7; }, 5000);
            roles->watchDetail(RecordId::of(QVariant(id * 10 + 2)), 2);
            ok &= saveScreen(folder, QStringLiteral("roles-record-detail.png"));
            closePopups();
            break;
        }
    }
    // The page is hidden so that it doesn't stand behind the next window in the screen pictures.
    page.hide();

    // Report management and the review of a pending report.
    HighSeperateReportHistoryWidget reports;
    reports.resize(900, 650);
    reports.move(40, 40);
    // The rows come from the server. If none arrive within the time, the picture is taken all the
    // same.
    waitFor([&] { return !reports.rows().isEmpty(); }, 5000);
    ok &= save(&reports, folder, QStringLiteral("roles-report-history.png"));
    for (const HighSeperateReportList_Model::ItemData &row : reports.rows()) {
        // Only a report still in the pending state is opened, and only the first one; with none
        // pending the review picture is left out.
        if (row.state == QStringLiteral("待处理")) {
            reports.reportDeal(row.id);
            ok &= saveScreen(folder, QStringLiteral("roles-report-review.png"));
            break;
        }
    }
    reports.hide();
    closePopups();

    // The sale form with a further contact under the first one: both rows
    // alike, their cells in the columns of the rows around them.
    std::unique_ptr<ListingFormCore> form(listingforms::makeForm(nullptr, false));
    // The form is made without a parent, so the unique_ptr is its sole owner and deletes it when
    // main ends.
    form->move(40, 40);
    form->show();
    // The button is found by object name and clicked as a user would. If it or the contact row
    // isn't there, that step is skipped and the form is still saved.
    if (auto *add = form->findChild<QPushButton *>(QStringLiteral("addPeople_pushButton")))
        add->click();
    if (auto *row = form->findChild<AddLinkPeopleView *>())
        row->addLinkPeople(QVariantMap{{"name", QStringLiteral("王女士")}, {"level", QStringLiteral("女士")},
                                       {"phone", QStringLiteral("13900001111")}},
                           false);
    ok &= save(form.get(), folder, QStringLiteral("walk-sale-form-contacts.png"));
    form->hide();

    // The listing's estate page and its photos page, and the favourites.
    HouseDetailThirdPageWidget estate;
    estate.resize(900, 640);
    estate.move(40, 40);
    // The estate archive as the local store holds it after a synchronisation.
    CommunityMessage_DataSqlTable().insertCommunities({company->estate(int(house.mycommunityid.value()))});
    // The page gets just the estate's id, so the estate has to be in the local store before this
    // call.
    estate.loadCommunity(house.mycommunityid);
    ok &= save(&estate, folder, QStringLiteral("walk-detail-estate-page.png"));
    estate.hide();
    HouseDetailSecondPageWidget photos;
    photos.resize(900, 640);
    photos.move(40, 40);
    photos.setHouseData(house, true);
    ok &= save(&photos, folder, QStringLiteral("walk-detail-photos-page.png"));
    photos.hide();
    // The same estate as an agent without the estate rights: no 删除 and no 编辑.
    {
        // A copy of the manager's details with one flag changed, so the difference between the two
        // estate pictures comes from the rights alone. The entry is written before the page is
        // built.
        QJsonObject agentInfo = info;
        agentInfo.insert("ismanager", false);
        const QJsonObject agentInit{{"companyid", company->companyId()}, {"userinfo", agentInfo}};
        user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(agentInit).toJson(QJsonDocument::Compact)));
        HouseDetailThirdPageWidget agentEstate;
        agentEstate.resize(900, 640);
        agentEstate.move(40, 40);
        agentEstate.loadCommunity(house.mycommunityid);
        ok &= save(&agentEstate, folder, QStringLiteral("walk-detail-estate-page-agent.png"));
        agentEstate.hide();
        // Puts the manager's entry back, so the favourites below are shown with the manager's
        // rights again.
        user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
    }
    HouseBookCollectWidget favourites;
    favourites.resize(1200, 640);
    favourites.move(40, 40);
    ok &= save(&favourites, folder, QStringLiteral("walk-favourites-page.png"));
    favourites.hide();

    // The same listing's roles tab as an agent of the store sees it: no
    // release and no assignment in the maintainer's menu.
    const QString agentPhone = QStringLiteral("18712528851");
    const standin::DemoStaff agent = company->staff(agentPhone);
    // An id of 0 means that the demo company has no staff member with this phone; the agent
    // pictures are then skipped and the result stays as it is.
    if (agent.id) {
        bool agentIn = false;
        HttpRequestObject agentSignIn;
        QObject::connect(&agentSignIn, &HttpRequestObject::loadSuccess, &agentSignIn,
                         [&agentIn](const QJsonValue &) { agentIn = true; });
        agentSignIn.post(server.rootUrl() + QStringLiteral("userinfo/signin"),
                         FormBody().add(QStringLiteral("phone"), agentPhone).add(QStringLiteral("password"), demo.password));
        if (waitFor([&] { return agentIn; }, 10000)) {
            // Switches the local identity in the manager's order: key, user database, then the
            // "init" entry. The page is built after that, so it starts with the agent's data and
            // rights.
            userKey = agentPhone;
            BaseSqlObject().createDB(UserDB);
            const QJsonObject agentInfo{{"ismanager", false}, {"storeid", agent.storeId}, {"phone", agentPhone},
                                        {"userid", agent.id}, {"name", agent.name}, {"store", agent.storeName}};
            const QJsonObject agentInit{{"companyid", company->companyId()}, {"userinfo", agentInfo}};
            UserMessage_DataSqlTable().updateValue(QStringLiteral("init"),
                                                   QString::fromUtf8(QJsonDocument(agentInit).toJson(QJsonDocument::Compact)));
            HouseDetailFirstPageWidget agentPage(nullptr, 4);
            agentPage.resize(900, 640);
            agentPage.move(40, 40);
            agentPage.setHouseData(house, 0, false);
            agentPage.show();
            auto *agentRoles = qobject_cast<HouseBookDetailSeperateWidget *>(agentPage.lowerTab(4));
            // The maintainer's menu below is looked up in these records, so they have to be loaded
            // before the pictures.
            waitFor([&] { return agentRoles->records().size() == 7; }, 5000);
            ok &= save(&agentPage, folder, QStringLiteral("roles-tab-agent.png"));
            ok &= saveMaintainerMenu(agentRoles, folder, QStringLiteral("roles-maintainer-menu-agent.png"));
        } else {
            // Here the agent exists but couldn't sign in, which counts as a failure, unlike a
            // missing agent.
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
