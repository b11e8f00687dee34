#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "HouseBookFixture.h"

#include "housebook/HouseBookListWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTextDocument>

using Table = HouseMessage_DataSqlTable;
using standin::Reply;
using standin::StandinServer;
using namespace HouseBookFixture;

namespace {

// Rights groups as the server sends them: item id -> range (-1: no range).
QString rightsJson(const QMap<int, int> &items)
{
    // For example, {110: 1} becomes one group whose content is [{"id": 110, "selected": true,
    // "range": 1}], while {110: -1} gives the same item with no "range" key. That keeps "no range"
    // distinct from range 0, which is a real value in the test rows.
    QJsonArray content;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QJsonObject item{{"id", it.key()}, {"selected", true}};
        if (it.value() >= 0)
            item.insert("range", it.value());
        content.append(item);
    }
    return json(QJsonArray{QJsonObject{{"id", 2}, {"title", "房源"}, {"content", content}}});
}

// Lists the top level only: a submenu contributes its title, not its items. A null menu gives an
// empty list, so callers can compare "no menu" with an empty expectation.
QStringList entries(QMenu *menu)
{
    QStringList texts;
    if (!menu)
        return texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Searches depth first, testing an action's own text before descending into its submenu, so items
// of the state submenu can be found from the top menu. The match is exact, including leading
// spaces as in "  无效". The menu must not be null, and the result is null when nothing matches.
QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction *inner = entry(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

// The row menu of the listing table: which entries the user's rights and the
// listing allow, what each posts, and what the store and page show after the
// server accepted or refused it.
class TestHouseRowMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so no
    // row sees the database or server of the one before it.
    void initTestCase();
    void init();
    void cleanup();

    void menuFollowsRights_data();
    void menuFollowsRights();
    void attributeChange_data();
    void attributeChange();
    void stateSubmenu();
    void everyMenuLeavesOneStateSubmenu();
    void deleteRemovesRowAndSyncs();
    void deleteAsksForTheListingOfItsMenu();
    void failuresLeaveRowAndStore_data();
    void failuresLeaveRowAndStore();
    void confirmationShowsAddressLiterally();
    void addressOfListing_data();
    void addressOfListing();

private:
    void signInAs(bool manager, const QMap<int, int> &rights);
    int rowOf(HouseBookListWidget &list, int id) const;
    Table::HouseMessageData stored(int id) const;
    QVariantMap snapshot(int id) const;

    // init() recreates these three for each run. cleanup() releases them in a fixed order: the
    // server first, the root last, after both databases have been closed.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

// Requests go to a server on this machine, so a proxy configured for the application must not get
// in between.
void TestHouseRowMenu::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// The order matters: the server has to be running before its root URL can be handed to
// initApiPaths(), and the databases have to be open before signInAs() writes the user. The sync
// reply is scripted here because accepted changes in several tests end in that request.
void TestHouseRowMenu::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    m_server->script(QStringLiteral("app/synchousebook"), Reply::raw(200, emptySync(), "application/json"));
    // Short enough that a server which never answers counts as failed well within the five seconds
    // a QTRY_ macro waits by default.
    requestTransferTimeoutMs = 1500;
    QVERIFY(openWithMixedListings());
    signInAs(true, {});
    HouseBookSet_SqlTable set;
    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 20));
}

// Besides releasing the fixtures, this puts back the process-wide values a run may have altered:
// the transfer timeout shortened by init() and the flag for a running sync. A flag left set would
// carry over into the next run.
void TestHouseRowMenu::cleanup()
{
    m_server.reset();
    requestTransferTimeoutMs = 30000;
    houseSyncRunning = false;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// Overwrites the stored user and rights, so a later call replaces the manager written by init().
// Company, store and phone stay the same in each call; the rows of menuFollowsRights_data()
// therefore differ only in manager flag, rights and listing.
void TestHouseRowMenu::signInAs(bool manager, const QMap<int, int> &rights)
{
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", kMe}};
    QVERIFY(user.updateValue("init", json(QJsonObject{{"companyid", 7}, {"userinfo", info}})));
    QVERIFY(user.updateValue("userauth", rightsJson(rights)));
}

// Gives the listing's index in the rows now on the page, or -1 when it is not among them. The
// index goes stale once the rows are read again, so look it up anew after a reload.
int TestHouseRowMenu::rowOf(HouseBookListWidget &list, int id) const
{
    const auto rows = list.pageRows();
    for (int i = 0; i < rows.size(); ++i) {
        if (int(rows.at(i).id.value()) == id)
            return i;
    }
    return -1;
}

// Reads through a table object of its own rather than from the widget, so it shows what was really
// written. For a deleted listing the returned data has an invalid id.
Table::HouseMessageData TestHouseRowMenu::stored(int id) const
{
    Table store;
    return store.getHouse(RecordId::stored(id), false);
}

// Collects the id and the state columns into one map, so a whole listing can be compared at once.
// The keys are spelled like the columns because attributeChange() looks up its value by the column
// name from its data row.
QVariantMap TestHouseRowMenu::snapshot(int id) const
{
    const Table::HouseMessageData house = stored(id);
    return QVariantMap{{"id", house.id.value()},         {"istop", house.istop},       {"suopan", house.suopan},
                       {"fengpan", house.fengpan}, {"hbdujia", house.hbdujia}, {"newstate", house.newstate},
                       {"housestatus", house.housestatus}};
}

void TestHouseRowMenu::menuFollowsRights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QVariantMap>("rights");   // item id text -> range
    QTest::addColumn<int>("listing");
    QTest::addColumn<QStringList>("expected");
    const QVariantMap none;
    // The order of the expected texts counts, since the lists are compared element by element.
    QTest::newRow("manager, own") << true << none << 6
                                  << QStringList{"置顶", "独家", "锁盘", "封盘", "修改状态", "删除"};
    QTest::newRow("manager, pending: no states") << true << none << 3
                                                 << QStringList{"置顶", "独家", "锁盘", "封盘", "删除"};
    QTest::newRow("no rights: no menu") << false << none << 5 << QStringList{};
    // A pending listing offers "删除" to a user who holds no right at all.
    QTest::newRow("no rights, pending: delete") << false << none << 2 << QStringList{"删除"};
    QTest::newRow("top store range, same store") << false << QVariantMap{{"110", 1}} << 5 << QStringList{"置顶"};
    QTest::newRow("top store range, other store") << false << QVariantMap{{"110", 1}} << 4 << QStringList{};
    QTest::newRow("top self range, own") << false << QVariantMap{{"110", 2}} << 6 << QStringList{"置顶"};
    QTest::newRow("top self range, colleague's") << false << QVariantMap{{"110", 2}} << 5 << QStringList{};
    // Area range (3) gives nothing for pinning, even on the user's own listing, whereas for
    // deleting (item 36, below) the same range still covers the user's own.
    QTest::newRow("top area range: never") << false << QVariantMap{{"110", 3}} << 6 << QStringList{};
    QTest::newRow("lock and seal, company") << false << QVariantMap{{"108", 0}, {"109", 0}} << 4
                                            << QStringList{"锁盘", "封盘"};
    QTest::newRow("delete self range, own") << false << QVariantMap{{"36", 2}} << 6 << QStringList{"删除"};
    QTest::newRow("delete self range, colleague's") << false << QVariantMap{{"36", 2}} << 5 << QStringList{};
    QTest::newRow("delete area range, own") << false << QVariantMap{{"36", 3}} << 6 << QStringList{"删除"};
    QTest::newRow("delete store range, colleague's") << false << QVariantMap{{"36", 1}} << 5 << QStringList{"删除"};
    QTest::newRow("sale state right on sale") << false << QVariantMap{{"48", 2}} << 6 << QStringList{"修改状态"};
    // Range 0 is the widest one here, yet it does not help: item 48 covers the state of sale
    // listings and item 59 that of rentals.
    QTest::newRow("sale state right on rent") << false << QVariantMap{{"48", 0}} << 1 << QStringList{};
    QTest::newRow("rent state right on rent") << false << QVariantMap{{"59", 2}} << 1 << QStringList{"修改状态"};
    // "删除" comes from the listing being pending, not from item 48, and the state entry stays away
    // although the right is held.
    QTest::newRow("state right, pending") << false << QVariantMap{{"48", 0}} << 3 << QStringList{"删除"};
    // An item sent without a range grants nothing; it must not be read as range 0.
    QTest::newRow("item without range") << false << QVariantMap{{"110", -1}} << 6 << QStringList{};
}

void TestHouseRowMenu::menuFollowsRights()
{
    QFETCH(bool, manager);
    QFETCH(QVariantMap, rights);
    QFETCH(int, listing);
    QFETCH(QStringList, expected);
    QMap<int, int> items;
    for (auto it = rights.cbegin(); it != rights.cend(); ++it)
        items.insert(it.key().toInt(), it.value().toInt());
    signInAs(manager, items);
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(0, 0);
    const int row = rowOf(list, listing);
    QVERIFY(row >= 0);
    QMenu *menu = list.buildRowMenu(row);
    QCOMPARE(entries(menu), expected);
    // When nothing is allowed the result must be null, not an empty menu; entries() alone could
    // not tell the two apart.
    QCOMPARE(menu != nullptr, !expected.isEmpty());
    // An index one past the last row must be turned down with null as well.
    QVERIFY(!list.buildRowMenu(list.pageRows().size()));
}

void TestHouseRowMenu::attributeChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The text follows from the value before: 0 offers the plain verb, 1 the one with "取消". The
    // value after is the opposite and is also what gets posted as "state".
    QTest::newRow("pin") << "置顶" << "istop" << 1 << 0 << 1;
    QTest::newRow("unpin") << "取消置顶" << "istop" << 1 << 1 << 0;
    QTest::newRow("lock") << "锁盘" << "suopan" << 2 << 0 << 1;
    QTest::newRow("unseal") << "取消封盘" << "fengpan" << 3 << 1 << 0;
    QTest::newRow("exclusive") << "独家" << "hbdujia" << 4 << 0 << 1;
}

void TestHouseRowMenu::attributeChange()
{
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(int, type);
    QFETCH(int, before);
    QFETCH(int, after);
    ScriptedAlerts alerts;
    // Written before the widget exists, so that the rows it reads, and hence the menu text,
    // already reflect this value.
    Table().updateHouseValue(RecordId::stored(6), column, before);
    m_server->script(QStringLiteral("app/houseshuxing"), Reply::envelope(200, QJsonValue()));
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(0, 0);
    QMenu *menu = list.buildRowMenu(rowOf(list, 6));
    QAction *action = entry(menu, text);
    QVERIFY(action);
    action->trigger();
    action->trigger();   // a double click sends one request
    // The sync starts after the change has been accepted, so once it is seen the first post has
    // been answered. Settling before the count below gives a second post from the repeated trigger
    // time to show up.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/synchousebook")).size(), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    const auto posted = m_server->requestsTo(QStringLiteral("app/houseshuxing"));
    QCOMPARE(posted.size(), 1);
    QCOMPARE(posted.at(0).field("itemid"), QStringLiteral("6"));
    QCOMPARE(posted.at(0).field("state"), QString::number(after));
    QCOMPARE(posted.at(0).field("type"), QString::number(type));
    const QVariantMap row = snapshot(6);
    QCOMPARE(row.value(column).toInt(), after);
    QTRY_VERIFY(!alerts.shown.isEmpty());
}

// Builds the menu repeatedly and checks that state submenus from earlier builds do not pile up as
// children of the menu.
void TestHouseRowMenu::everyMenuLeavesOneStateSubmenu()
{
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(0, 0);
    QMenu *menu = nullptr;
    for (int i = 0; i < 5; ++i) {
        menu = list.buildRowMenu(rowOf(list, 6));
        // Objects passed to deleteLater() normally go when control returns to the event loop,
        // which does not happen inside this loop. Delivering the deferred deletes by hand removes
        // discarded submenus before they are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(entry(menu, QStringLiteral("修改状态")));
    QCOMPARE(menu->findChildren<QMenu *>().size(), 1);
    // A row without the submenu keeps none.
    QVERIFY(list.buildRowMenu(-1) == nullptr);
    // The menu pointer from the last build is still used after a call that returned null, so the
    // widget has to keep that menu object alive and merely drop its submenu.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(menu->findChildren<QMenu *>().size(), 0);
}

// Checks the submenu's items and its mark, then picks the current state and a different one in
// turn.
void TestHouseRowMenu::stateSubmenu()
{
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("app/housebooknewstate"), Reply::envelope(200, QJsonValue()));
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(0, 0);
    QMenu *menu = list.buildRowMenu(rowOf(list, 6));
    QAction *states = entry(menu, QStringLiteral("修改状态"));
    QVERIFY(states && states->menu());
    const QList<QAction *> items = states->menu()->actions();
    QCOMPARE(items.size(), 9);
    QCOMPARE(items.at(8)->text(), QStringLiteral("  无效"));
    QCOMPARE(items.at(4)->text(), QStringLiteral("  暂不售"));
    // The listing is in state B: its item carries the mark, choosing it sends nothing.
    int marked = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (!items.at(i)->icon().isNull())
            marked = i;
    }
    QCOMPARE(marked, 1);
    items.at(1)->trigger();
    // An absent request proves something only after outstanding work has had time to run, hence
    // the settling before the check.
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo(QStringLiteral("app/housebooknewstate")).isEmpty());

    items.at(8)->trigger();
    // Choosing the current state sent nothing, so this single sync can only belong to "无效".
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/synchousebook")).size(), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    const auto posted = m_server->requestsTo(QStringLiteral("app/housebooknewstate"));
    QCOMPARE(posted.size(), 1);
    QCOMPARE(posted.at(0).field("id"), QStringLiteral("6"));
    // The menu text has two leading spaces, but the posted and stored state must be the bare word.
    QCOMPARE(posted.at(0).field("state"), QStringLiteral("无效"));
    QCOMPARE(stored(6).newstate, QStringLiteral("无效"));
    // The row held by the page has to change too, not just the database.
    QCOMPARE(list.pageRows().at(rowOf(list, 6)).newstate, QStringLiteral("无效"));
}

void TestHouseRowMenu::deleteRemovesRowAndSyncs()
{
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("app/housebookdel"), Reply::envelope(200, QJsonValue()));
    HouseBookListWidget list;
    // The spy must be attached before the deletion, or the signal would be missed.
    QSignalSpy notDeal(&list, &HouseBookListWidget::refreshNotDeal);
    list.resize(1200, 800);
    list.setListKind(0, 0);
    // The rows can be read as soon as setListKind() returns, but the total is waited for, so that
    // the later drop from 6 to 5 starts from a known value.
    QTRY_COMPARE(list.totalCountValue(), 6);
    entry(list.buildRowMenu(rowOf(list, 3)), QStringLiteral("删除"))->trigger();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    // trigger() returns while the box is still open, so the test answers the question by emitting
    // the signal for the confirm button itself.
    emit box->sureClick();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/synchousebook")).size(), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookdel")).at(0).field("id"), QStringLiteral("3"));
    QVERIFY(!stored(3).id.isValid());
    QCOMPARE(rowOf(list, 3), -1);
    // Page rows, visible table and total are separate pieces of state, and each has to lose the
    // listing.
    QCOMPARE(list.pageRows().size(), 5);
    QCOMPARE(list.table()->rowCount(), 5);
    QCOMPARE(list.totalCountValue(), 5);
    QCOMPARE(notDeal.size(), 1);   // it was pending
}

// The rows may be read again while the menu is open (the LAN bus's
// "refresh_house"): "删除" asks for, and deletes, the listing the menu was
// opened on, not whichever listing has come to stand in its row.
void TestHouseRowMenu::deleteAsksForTheListingOfItsMenu()
{
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("app/housebookdel"), Reply::envelope(200, QJsonValue()));
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(0, 0);
    QTRY_COMPARE(list.totalCountValue(), 6);
    const int row = rowOf(list, 3);
    // The action is kept across the reload below, as it would be while a user has the menu open.
    QAction *remove = entry(list.buildRowMenu(row), QStringLiteral("删除"));
    QVERIFY(remove);
    // A newer listing arrives and leads the rows: every row moves down one.
    QVariantMap newer = mixedOwnerListing(1);
    // Replacing the fixture's id makes this an additional listing instead of a second copy of
    // listing 1.
    newer.insert("id", 9);
    QVERIFY(insertListing(newer));
    list.initCurrentPageDataList();
    QCOMPARE(list.pageRows().size(), 7);
    // Makes sure the scenario is real: the old index must now belong to another listing, otherwise
    // deleting by row would pass unnoticed.
    QVERIFY(int(list.pageRows().at(row).id.value()) != 3);

    remove->trigger();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    emit box->sureClick();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/housebookdel")).size(), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/housebookdel")).at(0).field("id"), QStringLiteral("3"));
    QVERIFY(!stored(3).id.isValid());
    // A neighbouring listing must survive; a deletion by row index would have taken whichever one
    // moved into the row.
    QCOMPARE(stored(4).id.value(), 4);
    QCOMPARE(rowOf(list, 3), -1);
}

void TestHouseRowMenu::failuresLeaveRowAndStore_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("refused") << "405";
    QTest::newRow("server error") << "500";
    QTest::newRow("wrong shape") << "shape";
    QTest::newRow("silent") << "silent";
    QTest::newRow("dead") << "dead";
}

// Runs pin, state change and delete in turn against the same kind of failure and checks that each
// is reported once and that neither page nor store changes.
void TestHouseRowMenu::failuresLeaveRowAndStore()
{
    QFETCH(QString, how);
    ScriptedAlerts alerts;
    Reply reply;
    if (how == QLatin1String("405"))
        reply = Reply::envelope(405, QJsonValue(), QStringLiteral("您没有置顶该房源的权限"));
    else if (how == QLatin1String("500"))
        reply = Reply::raw(500, "oops");
    else if (how == QLatin1String("shape"))
        reply = Reply::raw(200, "[1,2", "application/json");
    else
        reply.noAnswer = true;
    // "silent" and "dead" share the unanswered reply; they part only further down, where the
    // server is stopped for "dead".
    for (const char *path : {"app/houseshuxing", "app/housebooknewstate", "app/housebookdel"})
        m_server->script(QLatin1String(path), reply);

    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(0, 0);
    // The page has to be fully loaded before the server may be stopped, so that the failures come
    // from the menu actions alone.
    QTRY_COMPARE(list.totalCountValue(), 6);
    const auto rowsBefore = list.pageRows();
    const QVariantMap before = snapshot(6);
    if (how == QLatin1String("dead"))
        m_server->stop();

    // Every failure reaches the user: the refusal with the server's words,
    // the others in a warning of the page's own.
    auto failuresShown = [&] {
        // A refusal is recorded by the request UI with the server's own words, while the other
        // failures appear as alert boxes and are counted by their label text. Both counts are
        // cumulative, which is why the checks below expect 1, 2 and then 3.
        if (how == QLatin1String("405"))
            return int(m_ui->events.count(QStringLiteral("warning:您没有置顶该房源的权限")));
        int warnings = 0;
        for (const QPointer<AlertWidget> &shown : qAsConst(alerts.shown)) {
            // The pointers are guarded because a box may have been destroyed since it was shown;
            // such a box contributes no labels.
            for (QLabel *label : shown ? shown->findChildren<QLabel *>() : QList<QLabel *>())
                warnings += label->text().contains(QStringLiteral("操作未完成")) ? 1 : 0;
        }
        return warnings;
    };
    entry(list.buildRowMenu(rowOf(list, 6)), QStringLiteral("置顶"))->trigger();
    QTRY_COMPARE(failuresShown(), 1);
    // The item sits in the state submenu and is reached through the recursion in entry().
    entry(list.buildRowMenu(rowOf(list, 6)), QStringLiteral("  无效"))->trigger();
    QTRY_COMPARE(failuresShown(), 2);
    entry(list.buildRowMenu(rowOf(list, 6)), QStringLiteral("删除"))->trigger();
    AlertWidget *box = nullptr;
    // Earlier failures may have left warning boxes among those shown, so the confirmation is
    // picked by its question text rather than by taking the next box. The extra parentheses make
    // the assignment a single macro argument whose value is the condition.
    QTRY_VERIFY((box = [&]() -> AlertWidget * {
        for (const QPointer<AlertWidget> &shown : qAsConst(alerts.shown)) {
            for (QLabel *label : shown ? shown->findChildren<QLabel *>() : QList<QLabel *>()) {
                if (label->text().contains(QStringLiteral("是否确定要删除房源")))
                    return shown;
            }
        }
        return nullptr;
    }()));
    emit box->sureClick();
    QTRY_COMPARE(failuresShown(), 3);

    // Nothing may have been applied ahead of the server's answer and left behind: pin, state and
    // existence are all as before, and the listing still leads the page.
    QCOMPARE(snapshot(6), before);
    QCOMPARE(list.pageRows().size(), rowsBefore.size());
    QCOMPARE(rowOf(list, 6), 0);
    QCOMPARE(list.totalCountValue(), 6);
    QVERIFY(m_server->requestsTo(QStringLiteral("app/synchousebook")).isEmpty());
}

void TestHouseRowMenu::confirmationShowsAddressLiterally()
{
    ScriptedAlerts alerts;
    // The name is converted by getMiWenMap() first and stored in that form, since
    // updateHouseValue() is given the column value directly.
    Table().updateHouseValue(RecordId::stored(6), QStringLiteral("name"),
                             Table::getMiWenMap({{"name", "<b>x</b>&amp;"}}).value(QStringLiteral("name")));
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(0, 0);
    entry(list.buildRowMenu(rowOf(list, 6)), QStringLiteral("删除"))->trigger();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QString shown;
    for (QLabel *label : box->findChildren<QLabel *>()) {
        QTextDocument document;
        // Rendering the label's text as HTML yields what a user would read. If the name went in
        // unescaped, "<b>x</b>&amp;" would come out as "x&" and the comparison below would fail;
        // escaped, its tags and entity survive literally. The outermost angle brackets belong to
        // the question, not to the name.
        document.setHtml(label->text());
        if (document.toPlainText().contains(QStringLiteral("是否确定要删除房源")))
            shown = document.toPlainText();
    }
    QCOMPARE(shown, QStringLiteral("是否确定要删除房源<<b>x</b>&amp;3-2-501>"));
}

void TestHouseRowMenu::addressOfListing_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("address");
    // A unit of "-1" stands for no unit: building and room are then joined by "#", giving 3#301.
    // With unit 2 the three numbers are joined by dashes, giving 3-2-301.
    QTest::newRow("no unit") << "-1" << "阳光花园3#301";
    QTest::newRow("unit 2") << "2" << "阳光花园3-2-301";
}

// houseAddress() works on the passed data alone, so a listing filled in by hand is enough and no
// widget is created.
void TestHouseRowMenu::addressOfListing()
{
    QFETCH(QString, unit);
    QFETCH(QString, address);
    Table::HouseMessageData house;
    house.name = QStringLiteral("阳光花园");
    house.buildingNo = QStringLiteral("3");
    house.unitNo = unit;
    house.roomNo = QStringLiteral("301");
    QCOMPARE(HouseBookListWidget::houseAddress(house), address);
}

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class definition.
QTEST_MAIN(TestHouseRowMenu)
#include "tst_houserowmenu.moc"
