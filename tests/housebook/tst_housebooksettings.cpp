/*
 * Drives the house book settings widgets against an in-process demo server, and checks the posted
 * form fields, the settings stored locally afterwards and the warnings raised. For each test
 * function and data row, init builds a company, its accounts and a server, and cleanup tears them
 * down. A test signs a client in, which fills the local databases, then builds a page, waits for
 * its grid to load, edits child widgets found by object name and submits. Session cookies,
 * userKey, companyIdText and the open databases are global state, so sign-in must come before any
 * page or settings table is used. Where a test signs in a second user, it does so to show whose
 * settings a write has changed.
 */
#include "DemoStandin.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "housebook/HouseBookBaseSetWidget.h"
#include "widgets/keyboard/TypedWork.h"
#include "housebook/HouseBookListWidget.h"
#include "housebook/HouseBookRentSetWidget.h"
#include "housebook/HouseBookSaleSetWidget.h"
#include "housebook/HouseBookWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookCatalogue.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/SortItemView.h"
#include "widgets/lists/SortWidget.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

// Relative path of the settings post. It is appended to rootUrl() for direct calls and also used
// to look up the recorded requests.
const QString kConfigPost = QStringLiteral("app/housebookconfig");

// Keeps the order and any repeats of the form fields, so comparing the result with a full list
// fails on a missing, additional or doubled key alike.
QStringList postedKeys(const standin::Request &request)
{
    QStringList keys;
    for (const auto &pair : request.form)
        keys << pair.first;
    return keys;
}

// Text that is not a JSON array gives an empty array. Reading an index past its end then yields an
// undefined value, so a bad field fails the comparison instead of crashing the test.
QJsonArray arrayOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// Keeps the order of items, which is what the drag checks compare. An item without an id counts as
// 0.
QList<int> idsOf(const QList<QVariantMap> &items)
{
    QList<int> ids;
    for (const QVariantMap &item : items)
        ids << item.value(QStringLiteral("id")).toInt();
    return ids;
}

// Like idsOf, but leaves out the items whose choose flag is off. Ids {a, b, c} with b unticked
// give {a, c}.
QList<int> chosenIds(const QList<QVariantMap> &items)
{
    QList<int> ids;
    for (const QVariantMap &item : items) {
        if (item.value(QStringLiteral("choose")).toBool())
            ids << item.value(QStringLiteral("id")).toInt();
    }
    return ids;
}

// Drops the cell at from onto the cell at to, as a drag within the grid does.
void dragCell(SortWidget *grid, int from, int to)
{
    // The drag and drop events only borrow the mime data, so this pointer must own it until both
    // have been delivered.
    std::unique_ptr<QMimeData> payload(grid->itemViews().at(from)->dragPayload());
    SortItemView *target = grid->itemViews().at(to);
    QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
    // The drop is preceded by an enter event, as in a real drag, so that the target can accept the
    // payload first. sendEvent delivers at once, without an event loop.
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::MoveAction, payload.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Carries out pending deleteLater calls now. Cells discarded by the drop are then gone before
    // the next lookup, and callers should fetch cells again by index instead of keeping pointers
    // across a drag.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Flips the state instead of setting it, so the caller must know how the cell stands. The index is
// the cell's current position, after any earlier drag. click() also emits clicked(), which
// setChecked() would not.
void tick(SortWidget *grid, int index)
{
    grid->itemViews().at(index)->findChild<QCheckBox *>(QStringLiteral("checkBox"))->click();
}

// A null box gives an empty string, so a warning that never came shows up as a failed text
// comparison and not as a null dereference.
QString boxText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

} // namespace

// The house book settings pages against the demo company: what each shows,
// what it posts, and that the stored settings reach the house book; the
// agent's limits; the page size bounds.
class TestHouseBookSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. Without it a proxy configured on the machine could receive
    // the requests meant for the demo server.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();

    void basicPageRoundTrip();
    void pageSizeBounds_data();
    void pageSizeBounds();
    void basicPageChecksInOrder();
    void typedPageSizeIsWorkToKeep();
    void agentPostsOnlyHisOwnKeys();
    void salePageRoundTrip();
    void agentSeesNoticeWhileCompanyListsRule();
    void refusedWriteShowsTheMessageOnly();
    void companySwitchOfAnyOtherValue_data();
    void companySwitchOfAnyOtherValue();

private:
    // Signs phone in (the invited agent joins first) and fills the client's
    // user record and house book settings from the stand-in.
    void signInClient(const QString &phone, bool join = false);
    bool reloadSettings();
    void waitForBasicPage(HouseBookBaseSetWidget &page);

    // These six are filled by init and emptied by cleanup, so nothing in them carries over from
    // one test or data row to the next.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<ScriptedAlerts> m_alerts;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
};

void TestHouseBookSettings::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_alerts = std::make_unique<ScriptedAlerts>();
    // The login cookies are globals that outlive a test. Clearing them keeps a test from starting
    // with the session of the one before.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    // Seed, sizes and clock are fixed so that the demo data come out the same on each run; the
    // tests compare against exact ids, names and page sizes.
    options.seed = 5;
    options.listings = 40;
    options.stores = 2;
    options.staffPerStore = 3;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    // The server works on the company and accounts made above, so both must exist before it and
    // outlive it.
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    // The root address is known only once the server is up, so the client's paths are set last.
    initApiPaths(m_server->rootUrl());
}

void TestHouseBookSettings::cleanup()
{
    m_alerts.reset();
    // Released in the reverse order of their making: the server first, then the accounts built on
    // the company, then the company itself.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    houseSyncRunning = false;
    // Both local databases are closed before m_root goes, so that no open connection is left on
    // files under the temporary root.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// Downloads the two settings tables numbered 5 and 6 and blocks until the load has finished.
// Returns false on a timeout, or if the count of loadDataSuccess signals is not exactly two.
bool TestHouseBookSettings::reloadSettings()
{
    BaseSqlObject download;
    // The spies are attached before the download starts, so no signal can be missed.
    QSignalSpy stored(&download, &BaseSqlObject::loadDataSuccess);
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{5, 6});
    return done.wait(kTestWaitMs) && stored.size() == 2;
}

void TestHouseBookSettings::signInClient(const QString &phone, bool join)
{
    // The session must exist before the join below, because joining acts on the account that is
    // signed in.
    QVERIFY(signInAt(m_server->rootUrl(), phone, QStringLiteral("demo1234")));
    if (join) {
        const SessionOutcome joined = sessionCall(m_server->rootUrl() + QStringLiteral("workcenter/joincompany"),
                                                  FormBody().add(QStringLiteral("companyid"), m_company->companyId()));
        QVERIFY2(joined.success, qPrintable(joined.message));
    }
    // Some tests sign in twice. The previous user's databases are closed before userKey and
    // companyIdText change, and createDB then opens those of the new user.
    BaseSqlObject().closeDB(UserDB);
    BaseSqlObject().closeDB(CompanyDB);
    userKey = phone;
    companyIdText = QString::number(m_company->companyId());
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    { HouseMessage_DataSqlTable houses; }
    // A page built after this finds the server's settings already in the local tables. A failed
    // check inside this helper marks the test as failed but returns only from the helper.
    QVERIFY(reloadSettings());
}

// The grid may fill after the constructor has returned. Its first cell is taken as the sign that
// the page has loaded; values set earlier could be overwritten by the load.
void TestHouseBookSettings::waitForBasicPage(HouseBookBaseSetWidget &page)
{
    QTRY_VERIFY(!page.findChild<SortWidget *>(QStringLiteral("bigItemSort"))->itemViews().isEmpty());
}

void TestHouseBookSettings::basicPageRoundTrip()
{
    signInClient(m_company->demoAccount().phone);
    HouseBookBaseSetWidget page;
    page.show();
    waitForBasicPage(page);
    auto *grid = page.findChild<SortWidget *>(QStringLiteral("bigItemSort"));
    // This is the starting order that the drag below builds on.
    QCOMPARE(idsOf(grid->storedItems()), (QList<int>{4, 3, 2, 1, 5}));
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("20"));
    QVERIFY(page.findChild<QRadioButton *>(QStringLiteral("refreshOpenRadioButton"))->isChecked());
    QVERIFY(page.findChild<QWidget *>(QStringLiteral("widget_mgr"))->isVisible());
    QVERIFY(page.findChild<QCheckBox *>(QStringLiteral("checkBox_xiaoQuName"))->isChecked());
    QVERIFY(!page.findChild<QCheckBox *>(QStringLiteral("checkBox_louDongHao"))->isChecked());
    QVERIFY(page.findChild<QCheckBox *>(QStringLiteral("checkBox_danYuanHao"))->isChecked());
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("lineEdit_sale_a"))->text(), QStringLiteral("急售"));

    // 我的出售 first, 出租房源 hidden; a new page size, no refresh, new names.
    dragCell(grid, 2, 0);
    // The drag turned 4,3,2,1,5 into 2,4,3,1,5, so index 2 now holds id 3. Unticking it makes
    // getItemList put it behind the chosen ones: 2,4,1,5,3.
    tick(grid, 2);
    QCOMPARE(idsOf(grid->getItemList()), (QList<int>{2, 4, 1, 5, 3}));
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("30"));
    page.findChild<QRadioButton *>(QStringLiteral("refreshCloseRadioButton"))->setChecked(true);
    page.findChild<QCheckBox *>(QStringLiteral("checkBox_fangHao"))->setChecked(true);
    // The names hold characters with a meaning in form encoding (&, =, +, %, #). They come back
    // unchanged only if the client escapes and the server decodes them correctly.
    const QString saleName = QStringLiteral("急售&a=1+2%（新）");
    const QString rentName = QStringLiteral("整租 #1 & 50%");
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_sale_a"))->setText(saleName);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_rent_d"))->setText(rentName);

    QSignalSpy success(&page, &HouseBookBaseSetWidget::setSuccess);
    page.findChild<QPushButton *>(QStringLiteral("surePushButton_basic"))->click();
    // Called before the event loop has run again, so the click's request is still open. The single
    // recorded post below shows that this second call was dropped.
    page.basic_message_submit();   // one submission at a time
    QTRY_COMPARE(success.size(), 1);
    const auto posted = m_server->requestsTo(kConfigPost);
    QCOMPARE(posted.size(), 1);
    QCOMPARE(postedKeys(posted.at(0)),
             (QStringList{"chushoustate", "chuzustate", "companyGstate", "companySstate", "enterfresh", "housepush",
                          "item", "page", "setrepeat", "storeGstate", "storeSstate", "viewrecord"}));
    // The boxes for 1 and 3 were ticked in the stored settings and checkBox_fangHao adds 4, while
    // 2 stays out.
    QCOMPARE(posted.at(0).field("setrepeat"), QStringLiteral("1,3,4"));
    QCOMPARE(posted.at(0).field("viewrecord"),
             QStringLiteral(R"([{"choose":true,"id":1,"title":"单元栋号房号"},{"choose":true,"id":2,"title":"电话号码"},)"
                            R"({"choose":false,"id":3,"title":"楼层"}])"));
    // The hidden category is still posted, as the last entry and with choose false, so its place
    // and title are not lost.
    QCOMPARE(arrayOf(posted.at(0).field("item")).at(4).toObject(),
             (QJsonObject{{"choose", false}, {"id", 3}, {"title", "出租房源"}}));

    // The download after the save has stored the server's copy.
    HouseBookSet_SqlTable set;
    QVariantMap cache = set.readSet();
    // With false the list includes hidden categories; with true, as in the next check, id 3 drops
    // out.
    QCOMPARE(idsOf(set.getItemList(false, cache)), (QList<int>{2, 4, 1, 5, 3}));
    QCOMPARE(idsOf(set.getItemList(true, cache)), (QList<int>{2, 4, 1, 5}));
    QCOMPARE(set.getPageSize(cache), 30);
    QCOMPARE(set.getEnterFresh(cache), 0);
    QCOMPARE(set.getHouseRepeat(cache), QStringLiteral("1,3,4"));
    QCOMPARE(set.getBookSetStateTitles(true, QStringLiteral("A"), cache), saleName);
    QCOMPARE(set.getBookSetStateTitles(false, QStringLiteral("D"), cache), rentName);
    QCOMPARE(set.getBookSetStateTitles(false, QStringLiteral("A"), cache), QStringLiteral("急租"));

    // The house book's lists read the new page size, its page the new tabs.
    HouseBookListWidget list;
    list.setListKind(2, 0);
    QCOMPARE(list.pageSizeValue(), 30);
    HouseBookWidget book;
    book.resize(1200, 700);
    book.show();
    // Reads the tabs afresh on each call, which lets QTRY_COMPARE poll until the book has laid
    // them out.
    auto tabs = [&book] {
        QStringList texts;
        for (QPushButton *tab : book.visibleTabs())
            texts << tab->text();
        return texts;
    };
    QTRY_COMPARE(tabs(), (QStringList{"我的出售", "出售房源", "我的出租", "资料盘"}));
    // The kind number is not the category id: the first tab is category 2, yet its kind is 1.
    QCOMPARE(book.currentKindValue(), 1);   // 我的出售, the first tab
    // Tab walks them as they are laid out.
    QVERIFY(QTest::qWaitForWindowActive(&book));
    // Keyboard focus moves only in an active window, hence the wait above. Each tab is focused
    // explicitly, so every step is checked on its own.
    const QList<QPushButton *> shownTabs = book.visibleTabs();
    for (int i = 1; i < shownTabs.size(); ++i) {
        shownTabs.at(i - 1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shownTabs.at(i - 1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(shownTabs.at(i)));
    }
    QVERIFY(m_alerts->shown.isEmpty());
}

// Each row is one typed text and the warning it must raise. Text that is no number, or empty, is
// treated like 0.
void TestHouseBookSettings::pageSizeBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");   // empty: accepted
    QTest::newRow("0") << "0" << "每页个数要大于0";
    QTest::newRow("not a number") << "十" << "每页个数要大于0";
    QTest::newRow("empty") << "" << "每页个数要大于0";
    QTest::newRow("31") << "31" << "每页个数要小于30";
    // The two accepted rows are the ends of the range: 1 and 30 are stored, while 0 and 31 are
    // refused.
    QTest::newRow("1") << "1" << "";
    QTest::newRow("30") << "30" << "";
}

void TestHouseBookSettings::pageSizeBounds()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    signInClient(m_company->demoAccount().phone);
    HouseBookBaseSetWidget page;
    waitForBasicPage(page);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
    QSignalSpy success(&page, &HouseBookBaseSetWidget::setSuccess);
    page.basic_message_submit();
    if (!warning.isEmpty()) {
        QCOMPARE(boxText(m_alerts->waitForBox()), warning);
        QCOMPARE(m_server->requestsTo(kConfigPost).size(), 0);
        // A refused value stays in the field for the user to correct; it is not reset to the
        // stored one.
        QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), text);
        return;
    }
    QTRY_COMPARE(success.size(), 1);
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    QCOMPARE(set.getPageSize(cache), text.toInt());
    // The list applies its own bounds when it reads the setting, and they must leave every value
    // accepted here unchanged.
    QCOMPARE(HouseBookListWidget::boundedPageSize(set.getPageSize(cache)), text.toInt());
    QVERIFY(m_alerts->shown.isEmpty());
}

// The rows a page that the settings store is no list filter: a value typed
// there is work, which Escape asks about before it is dropped.
void TestHouseBookSettings::typedPageSizeIsWorkToKeep()
{
    // Installed before the page exists, so that the key presses sent later are seen.
    installTypingWatch();
    signInClient(m_company->demoAccount().phone);
    HouseBookBaseSetWidget page;
    waitForBasicPage(page);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *size = page.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    // Loading has already put the stored size into the field. That must not count as typed work,
    // or an untouched page would ask before closing.
    QVERIFY(!holdsTypedWork(&page));
    size->setFocus();
    // Selecting first makes the keys replace the stored 20 instead of adding to it. Real key
    // events are sent because setText is not typing.
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("25"));
    QCOMPARE(size->text(), QStringLiteral("25"));
    QVERIFY(holdsTypedWork(&page));
}

// submitFields stops at the first failed check, raises one box and returns an empty map. Each step
// below mends one fault and leaves or adds the next; waitForBox takes the number of the box,
// counted from 0.
void TestHouseBookSettings::basicPageChecksInOrder()
{
    signInClient(m_company->demoAccount().phone);
    HouseBookBaseSetWidget page;
    waitForBasicPage(page);
    auto *grid = page.findChild<SortWidget *>(QStringLiteral("bigItemSort"));
    // No category and a bad page size: the category warning comes first.
    for (int i = 0; i < grid->itemViews().size(); ++i)
        tick(grid, i);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("0"));
    QVERIFY(page.submitFields().isEmpty());
    QCOMPARE(boxText(m_alerts->waitForBox(0)), QStringLiteral("请至少选择一个类目项显示"));
    // A second click turns the first category on again, which is enough to pass the first check.
    tick(grid, 0);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("12"));
    for (const char *name : {"checkBox_companyPublic", "checkBox_companyPrivate", "checkBox_storePublic",
                             "checkBox_storePrivate"})
        page.findChild<QCheckBox *>(QLatin1String(name))->setChecked(false);
    QVERIFY(page.submitFields().isEmpty());
    QCOMPARE(boxText(m_alerts->waitForBox(1)), QStringLiteral("请至少选择一种发布房源类型"));
    // One publishing type is enough, so the submission now gets as far as the check of the status
    // names.
    page.findChild<QCheckBox *>(QStringLiteral("checkBox_storePrivate"))->setChecked(true);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_rent_c"))->setText(QStringLiteral("一般(旧)"));
    QVERIFY(page.submitFields().isEmpty());
    QCOMPARE(boxText(m_alerts->waitForBox(2)), QStringLiteral("房源状态名称不能包含)和(两个字符，请重新修改后再提交！"));
    // Full-width brackets are fine; the phone box stays ticked whatever it shows.
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_rent_c"))->setText(QStringLiteral("一般（旧）"));
    QVERIFY(!page.findChild<QCheckBox *>(QStringLiteral("checkBox_look_phone"))->isEnabled());
    // setChecked works on a disabled box too, so the box really is unticked here. The viewrecord
    // entry at index 1 must still say true, as the value does not come from the box.
    page.findChild<QCheckBox *>(QStringLiteral("checkBox_look_phone"))->setChecked(false);
    const QMap<QString, QString> fields = page.submitFields();
    QCOMPARE(fields.value("storeSstate"), QStringLiteral("1"));
    QCOMPARE(fields.value("companyGstate"), QStringLiteral("0"));
    QCOMPARE(arrayOf(fields.value("viewrecord")).at(1).toObject().value("choose").toBool(), true);
    // Index 2 is status C, the one edited through lineEdit_rent_c. The key is spelled lable in the
    // posted JSON.
    QCOMPARE(arrayOf(fields.value("chuzustate")).at(2).toObject(),
             (QJsonObject{{"lable", QStringLiteral("一般（旧）")}, {"title", "C"}}));
    // submitFields only checks and collects the values; it sends nothing, not even when it
    // succeeds.
    QCOMPARE(m_server->requestsTo(kConfigPost).size(), 0);
}

void TestHouseBookSettings::agentPostsOnlyHisOwnKeys()
{
    signInClient(m_company->invitedAccount().phone, true);
    // The limits tested here hang on this flag, so it is checked before the page is built.
    QVERIFY(!UserMessage_DataSqlTable().getUserMessage().userinfo.ismanager);
    HouseBookBaseSetWidget page;
    page.show();
    waitForBasicPage(page);
    QVERIFY(!page.findChild<QWidget *>(QStringLiteral("widget_mgr"))->isVisible());
    // Whatever the hidden manager block holds is neither checked nor sent.
    for (const char *name : {"checkBox_companyPublic", "checkBox_companyPrivate", "checkBox_storePublic",
                             "checkBox_storePrivate"})
        page.findChild<QCheckBox *>(QLatin1String(name))->setChecked(false);
    // For a manager, either no publishing type or round brackets in a name would stop the
    // submission. Here both are present, and the post must go through.
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_sale_b"))->setText(QStringLiteral("(x)"));
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("7"));
    page.findChild<QRadioButton *>(QStringLiteral("pushCloseRadioButton"))->setChecked(true);
    QSignalSpy success(&page, &HouseBookBaseSetWidget::setSuccess);
    page.findChild<QPushButton *>(QStringLiteral("surePushButton_basic"))->click();
    QTRY_COMPARE(success.size(), 1);
    const auto posted = m_server->requestsTo(kConfigPost);
    QCOMPARE(posted.size(), 1);
    // Only the four personal settings go out. A further key would mean that the hidden block had
    // been sent along.
    QCOMPARE(postedKeys(posted.at(0)), (QStringList{"enterfresh", "housepush", "item", "page"}));
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    QCOMPARE(set.getPageSize(cache), 7);
    QCOMPARE(set.getHousePush(cache), 0);

    // His own: the manager's settings are as they were.
    signInClient(m_company->demoAccount().phone);
    // A new map is used after the change of user, so values read for the agent cannot answer for
    // the manager. The agent's 7 and 0 must not have replaced 20 and 1.
    QVariantMap managerCache;
    QCOMPARE(set.getPageSize(managerCache), 20);
    QCOMPARE(set.getHousePush(managerCache), 1);
}

void TestHouseBookSettings::salePageRoundTrip()
{
    signInClient(m_company->demoAccount().phone);
    HouseBookSaleSetWidget page;
    page.show();
    auto *search = page.findChild<SortWidget *>(QStringLiteral("mysale_searchSort"));
    auto *columns = page.findChild<SortWidget *>(QStringLiteral("mysale_listHeadSort"));
    QTRY_VERIFY(!search->itemViews().isEmpty());
    auto *unite = page.findChild<QCheckBox *>(QStringLiteral("checkBox_unite_set"));
    QVERIFY(unite->isVisible());
    QVERIFY(unite->isChecked());   // the demo company's sale lists are company-wide
    // Stack page 0 holds the editable lists; page 1 is what an agent gets while the company's
    // lists apply.
    QCOMPARE(page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 0);

    // The third chosen column first, the first chosen one unticked; the last
    // search item moved to the front and ticked.
    const QList<QVariantMap> shown = columns->storedItems();
    const int third = chosenIds(shown).at(2);
    // The cell's position is looked up by id because unchosen columns may stand between the chosen
    // ones.
    dragCell(columns, idsOf(shown).indexOf(third), 0);
    // The drop moved the former first cell from 0 to 1. With chosen ids a, b, c the order becomes
    // c, a, b, and this click leaves c, b.
    tick(columns, 1);
    const QList<int> wantedColumns = chosenIds(columns->storedItems());
    dragCell(search, search->storedItems().size() - 1, 0);
    tick(search, 0);
    const QList<int> wantedSearch = chosenIds(search->storedItems());
    QCOMPARE(wantedColumns.first(), third);

    QSignalSpy success(&page, &HouseBookSaleSetWidget::setSuccess);
    page.findChild<QPushButton *>(QStringLiteral("surePushButton_mySale"))->click();
    QTRY_COMPARE(success.size(), 1);
    const auto posted = m_server->requestsTo(kConfigPost);
    QCOMPARE(posted.size(), 1);
    const standin::Request &request = posted.at(0);
    QCOMPARE(postedKeys(request),
             (QStringList{"company_sale_style", "mysalesearch", "mysaleshow", "storesalesearch", "storesaleshow"}));
    QCOMPARE(request.field("company_sale_style"), QStringLiteral("1"));
    // With the company-wide box ticked, the store lists are posted as copies of the page's own
    // lists.
    QCOMPARE(request.field("storesaleshow"), request.field("mysaleshow"));
    QCOMPARE(request.field("storesalesearch"), request.field("mysalesearch"));
    // JSON objects are written with sorted keys, so choose comes before id and the dragged column
    // opens the text.
    QVERIFY(request.field("mysaleshow").startsWith(QStringLiteral("[{\"choose\":true,\"id\":%1}").arg(third)));

    // The list and its search panel follow once the settings come down again.
    QVERIFY(reloadSettings());
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    QCOMPARE(idsOf(set.getShowColumns(HouseBookCatalogue::SaleListings, true, false, cache)), wantedColumns);
    QCOMPARE(idsOf(set.getSearchItems(HouseBookCatalogue::SaleListings, true, cache)), wantedSearch);
    HouseBookListWidget list;
    list.resize(1200, 700);
    list.show();
    list.setListKind(4, 0);
    QStringList titles;
    // The table's headers carry two leading spaces before the title, so the expected texts are
    // built the same way.
    for (const QVariantMap &column : set.getShowColumns(HouseBookCatalogue::SaleListings, true, true, cache))
        titles << QStringLiteral("  ") + column.value(QStringLiteral("title")).toString();
    // Polls until the table has its columns; only then is it valid to read a header item at each
    // index.
    QTRY_COMPARE(list.table()->columnCount(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(list.table()->horizontalHeaderItem(i)->text(), titles.at(i));
    QCOMPARE(list.table()->horizontalHeaderItem(0)->text().trimmed(),
             set.getShowColumns(HouseBookCatalogue::SaleListings, true, false, cache).first().value("title").toString());
}

void TestHouseBookSettings::agentSeesNoticeWhileCompanyListsRule()
{
    signInClient(m_company->invitedAccount().phone, true);
    HouseBookSaleSetWidget sale;
    sale.show();
    QTRY_VERIFY(!sale.findChild<SortWidget *>(QStringLiteral("mysale_searchSort"))->itemViews().isEmpty());
    QVERIFY(!sale.findChild<QCheckBox *>(QStringLiteral("checkBox_unite_set"))->isVisible());
    QCOMPARE(sale.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 1);
    // Submitting from the notice page must send nothing, even when the slot is called directly and
    // not through a button.
    sale.sale_message_submit();
    QCOMPARE(m_server->requestsTo(kConfigPost).size(), 0);

    // Rent lists are his own: he changes them, the manager's stay.
    HouseBookRentSetWidget rent;
    rent.show();
    auto *search = rent.findChild<SortWidget *>(QStringLiteral("myrent_searchSort"));
    QTRY_VERIFY(!search->itemViews().isEmpty());
    QCOMPARE(rent.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
    const QList<int> before = chosenIds(search->storedItems());
    tick(search, 0);   // the first one, chosen in the demo, is dropped
    const QList<int> wanted = chosenIds(search->storedItems());
    // Dropping the first chosen item leaves the others in their order: a, b, c becomes b, c.
    QCOMPARE(wanted, before.mid(1));
    QSignalSpy success(&rent, &HouseBookRentSetWidget::setSuccess);
    rent.findChild<QPushButton *>(QStringLiteral("surePushButton_myRent"))->click();
    QTRY_COMPARE(success.size(), 1);
    // The agent's post states 0, so it does not switch the rent lists to company-wide.
    QCOMPARE(m_server->requestsTo(kConfigPost).at(0).field("company_rent_style"), QStringLiteral("0"));
    QVERIFY(reloadSettings());
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    QCOMPARE(idsOf(set.getSearchItems(HouseBookCatalogue::RentListings, true, cache)), wanted);

    signInClient(m_company->demoAccount().phone);
    QVariantMap managerCache;
    // The manager's list still equals the one the agent began with, so the agent's change reached
    // only his own settings.
    QCOMPARE(idsOf(set.getSearchItems(HouseBookCatalogue::RentListings, true, managerCache)), before);
}

void TestHouseBookSettings::refusedWriteShowsTheMessageOnly()
{
    signInClient(m_company->invitedAccount().phone, true);
    HouseBookRentSetWidget rent;
    rent.show();
    // The page must have loaded before the switch below. It then still shows editable lists
    // although the server already refuses an agent's write.
    QTRY_VERIFY(!rent.findChild<SortWidget *>(QStringLiteral("myrent_searchSort"))->itemViews().isEmpty());

    // Meanwhile the manager makes the rent lists company-wide.
    QVERIFY(signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")));
    const QString list = QStringLiteral(R"([{"choose":true,"id":1}])");
    // This goes straight to the server in the manager's session. The agent's local settings are
    // not downloaded again, so the open page learns nothing of it.
    const SessionOutcome switched = sessionCall(
        m_server->rootUrl() + kConfigPost,
        FormBody().add("company_rent_style", "1").add("myrentsearch", list).add("myrentshow", list));
    QVERIFY2(switched.success, qPrintable(switched.message));
    // Puts the agent's session back, so that the button's request is sent in his name and refused.
    QVERIFY(signInAt(m_server->rootUrl(), m_company->invitedAccount().phone, QStringLiteral("demo1234")));

    QSignalSpy success(&rent, &HouseBookRentSetWidget::setSuccess);
    rent.findChild<QPushButton *>(QStringLiteral("surePushButton_myRent"))->click();
    QTRY_VERIFY(m_ui->events.contains(
        QStringLiteral("warning:公司管理员已开启搜索以及显示【全公司】统一自定义设置，不支持个人修改")));
    // Two answers are expected on this path: the manager's direct call and the page's refused one.
    QTRY_COMPARE(m_server->answerCount(kConfigPost), 2);
    // Lets outstanding work finish first, since the absence of a success signal proves something
    // only after a late one has had time to arrive.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(success.size(), 0);
    QVERIFY(m_alerts->shown.isEmpty());   // no tip of success, no box of its own
    // The edits stay, and the button works again.
    QVERIFY(rent.findChild<QPushButton *>(QStringLiteral("surePushButton_myRent"))->isEnabled());
}

// A manager stays on stack page 0 for any style, and his box is ticked only for 1. An agent gets
// page 1 for 2 and page 0 for 0.
void TestHouseBookSettings::companySwitchOfAnyOtherValue_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("stackPage");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("manager, 2") << true << 2 << 0 << false;
    QTest::newRow("manager, 1") << true << 1 << 0 << true;
    QTest::newRow("agent, 2") << false << 2 << 1 << false;
    QTest::newRow("agent, 0") << false << 0 << 0 << false;
}

void TestHouseBookSettings::companySwitchOfAnyOtherValue()
{
    QFETCH(bool, manager);
    QFETCH(int, style);
    QFETCH(int, stackPage);
    QFETCH(bool, ticked);
    if (manager)
        signInClient(m_company->demoAccount().phone);
    else
        signInClient(m_company->invitedAccount().phone, true);
    // Only 1 is "on" for the box; any value but 0 keeps a non-manager out.
    HouseBookSet_SqlTable set;
    QVariantMap cache = set.readSet();
    // The switch is changed in the local table only, inside the JSON text held under bookset; the
    // other entries are kept. The page reads it from there, so no server setting is needed.
    QVariantMap bookset = BaseSqlObject().jsonToVariantMap(cache.value("bookset").toString());
    bookset.insert("company_rent_style", style);
    QVERIFY(HouseBookSet_SqlTable::updateValue("bookset", BaseSqlObject().mapToJson(bookset)));
    // A scripted success answers the post, so the outcome does not depend on the company settings
    // the server holds.
    m_server->script(kConfigPost, standin::Reply::envelope(200, QJsonValue()));

    HouseBookRentSetWidget rent;
    rent.show();
    QTRY_VERIFY(!rent.findChild<SortWidget *>(QStringLiteral("myrent_listHeadSort"))->itemViews().isEmpty());
    QCOMPARE(rent.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), stackPage);
    QCOMPARE(rent.findChild<QCheckBox *>(QStringLiteral("checkBox_unite_set"))->isChecked(), ticked);
    QCOMPARE(rent.findChild<QCheckBox *>(QStringLiteral("checkBox_unite_set"))->isVisible(), manager);
    QSignalSpy success(&rent, &HouseBookRentSetWidget::setSuccess);
    rent.rent_message_submit();
    if (stackPage == 1) {
        // Nothing goes out: no request object was even made.
        QVERIFY(rent.findChildren<NetRequestObjecet *>().isEmpty());
        QCOMPARE(success.size(), 0);
        return;
    }
    QTRY_COMPARE(success.size(), 1);
    // What is posted follows the box and not the stored number: a manager with style 2 sees it
    // unticked and sends 0.
    QCOMPARE(m_server->requestsTo(kConfigPost).at(0).field("company_rent_style"), ticked ? "1" : "0");
}

// Supplies main with an application object that widgets need. The test class is declared in this
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestHouseBookSettings)
#include "tst_housebooksettings.moc"
