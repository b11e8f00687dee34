#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "StyleSheetCheck.h"

#include "company/CompanyApp.h"
#include "company/admin/AcountSet_DeleteStoreWidget.h"
#include "company/admin/AcountSet_JobView.h"
#include "company/admin/AcountSet_StoreForms.h"
#include "company/admin/AcountSet_StoreView.h"
#include "company/admin/ComputerAuthorizeWidget.h"
#include "company/admin/GuanLiQuYuListWidget.h"
#include "company/admin/ManagerMainPageWidget.h"
#include "company/admin/PersonHandOver.h"
#include "company/admin/PersonManagerListView.h"
#include "company/admin/PersonManagerWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/popups/Tip.h"
#include "widgets/media/ImageShowLabel.h"

#include <QStyle>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// The stores with their areas, the jobs, the authorised computers, and staff
// moved or deleted with what they held, each against the demo stand-in and
// matched by its state afterwards.
class TestCompanyAdmin : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared here: initTestCase once at the start, init
    // before each test function and again before each of its data rows, cleanupTestCase once at
    // the end. A slot ending in _data fills the table for the test of the same name. Because the
    // demo company is shared, moving a declaration changes the state that the later tests start
    // from.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void longTextsStayInTheirColumns_data();
    void longTextsStayInTheirColumns();
    void rowsKeepTheirHeights_data();
    void rowsKeepTheirHeights();
    void areaRowButtonsStayAtTheRight_data();
    void areaRowButtonsStayAtTheRight();
    void emptyAreaListKeepsAddAtTopRight();
    void deleteStoreFormStaysCentred_data();
    void deleteStoreFormStaysCentred();
    void storeChangeDialogKeepsItsForm();
    void homeEntriesOpenPages_data();
    void homeEntriesOpenPages();
    void storePageAddsAndDeletes();
    void storeFormChecks_data();
    void storeFormChecks();
    void storeManagerOfRareNameIsTaken();
    void storeEditKeepsManagerAndArea();
    void areaNamesAndReloads_data();
    void areaNamesAndReloads();
    void areaChangesReloadOwners();
    void areaAddedFromAStoreFormIsOffered_data();
    void areaAddedFromAStoreFormIsOffered();
    void areaReloadsCoverTheListUntilAnswered_data();
    void areaReloadsCoverTheListUntilAnswered();
    void jobsAddEditDelete();
    void jobEditorKeepsItsWidthWithALongName();
    void jobNameChecks_data();
    void jobNameChecks();
    void computersBindUnbindDelete();
    void computerSwitchAndRefusal();
    void computerSwitchOfferedWhereTheServerTakesIt_data();
    void computerSwitchOfferedWhereTheServerTakesIt();
    void unpagedListsShowWhole_data();
    void unpagedListsShowWhole();
    void computerPagingOfTwenty();
    void computerLateReplyDropped();
    void idsPastAnIntGoBackWhole_data();
    void idsPastAnIntGoBackWhole();
    void fractionIdsAreToldMalformed_data();
    void fractionIdsAreToldMalformed();
    void failedSavesNeverShowAsSaved_data();
    void failedSavesNeverShowAsSaved();
    void lockedOrUnboundComputerRefusesSignIn();
    void moveHandsListingsOver();
    void deleteHandsOver_data();
    void deleteHandsOver();
    void handOverNamesTheChosenColleague_data();
    void handOverNamesTheChosenColleague();
    void heirFindsTheListingsAsHisOwn_data();
    void heirFindsTheListingsAsHisOwn();
    void pendingComputerKeepsItsApplicant_data();
    void pendingComputerKeepsItsApplicant();
    void rightsGuardTheServer();
    void tooLongTextsAreToldSo_data();
    void tooLongTextsAreToldSo();

private:
    // Makes the manager the signed-in user again. A test that signs somebody else in calls this
    // before its next request that needs the manager's rights, since sessionCall acts for the
    // current session.
    void signInManager();
    QJsonArray staffRows();
    // Takes qint64 because staff ids are compared as whole record ids, which may lie past the
    // range of an int. Gives an empty object when no member has the id.
    QJsonObject staffRow(qint64 id);
    // A joined member (no administrator, no demo account) with a colleague
    // in his store; holds listings when listings is set.
    QJsonObject handOverCandidate(bool listings, bool customers = false);

    // Built in initTestCase and destroyed in cleanupTestCase, so the server and its demo company
    // outlive the single tests. Their state is reset only as far as init does it: scripts, log,
    // session and the sign-in restriction, but not stores, jobs, areas or staff.
    std::unique_ptr<EstateFixture> fixture;
};

namespace {

QString textOf(AlertWidget *box)
{
    return ScriptedAlerts::textOf(box);
}

// Downloads the given tables into local storage and returns true once the object reports the end
// of its load. QSignalSpy::wait counts only emissions that arrive after it was entered, so this
// relies on allLoadFinish coming from the event loop and not from inside updataSqlData. A timeout
// gives false, which the callers turn into a failed check.
bool downloadTables(const QList<int> &ids)
{
    BaseSqlObject download;
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(ids);
    return done.wait(kTestWaitMs);
}

// Gathers the stores page by page until a page has fewer than 20 rows. With 45 stores the pages
// hold 20, 20 and 5 rows, and the loop ends after the third; with exactly 20 a second, empty page
// ends it. At most nine pages are read, which is 180 stores. Each page is a request to
// workcenter/storeposts of its own and raises the counts that tests read from the log.
QJsonArray storesOnServer()
{
    QJsonArray all;
    for (int page = 1; page < 10; ++page) {
        const QJsonArray rows =
            sessionCall(api::workcenter_storeposts, FormBody().add(QStringLiteral("pageindex"), page)).data.toArray();
        for (const QJsonValue &row : rows)
            all.append(row);
        if (rows.size() < 20)
            break;
    }
    return all;
}

// Asks the server anew on each call, so the result is the state of that moment. The first store
// with exactly this name is returned; an empty object means there is none, which is how the tests
// recognise a deleted store.
QJsonObject storeNamed(const QString &name)
{
    for (const QJsonValue &store : storesOnServer())
        if (store.toObject().value("name").toString() == name)
            return store.toObject();
    return QJsonObject();
}

QJsonArray areasOnServer()
{
    return sessionCall(api::workcenter_getguanliquyu).data.toArray();
}

QJsonArray jobsOnServer()
{
    return sessionCall(api::workcenter_jobposts).data.toArray();
}

// Same contract as storeNamed: exact match, first hit, empty object when absent. The comparison
// does not trim, so a name with spaces around it is a different job here.
QJsonObject jobNamed(const QString &name)
{
    for (const QJsonValue &job : jobsOnServer())
        if (job.toObject().value("name").toString() == name)
            return job.toObject();
    return QJsonObject();
}

// Reads page 1 alone, with storeid 0 for the computers of every store. The result can therefore be
// compared directly with the rows of a freshly opened computer page, which shows page 1 as well.
// It is itself a request to workcenter/authposts, so a test that counts those must call this
// before it starts counting or after it has compared.
QJsonArray computersOnServer(int store = 0)
{
    return sessionCall(api::workcenter_authposts,
                       FormBody().add(QStringLiteral("storeid"), store).add(QStringLiteral("pageindex"), 1))
        .data.toArray();
}

// Looks among the computers of page 1 and returns an empty object when the id is not there.
// Reading a field of that empty object gives false, 0 or an empty text, so a test that needs the
// row to exist has to check for it and not just for status being false.
QJsonObject computer(int id)
{
    for (const QJsonValue &row : computersOnServer())
        if (row.toObject().value("id").toInt() == id)
            return row.toObject();
    return QJsonObject();
}

QJsonObject customerDetail(int id)
{
    return sessionCall(api::app_clientdetails,
                       FormBody().add(QStringLiteral("id"), id))
        .data.toObject();
}

// The customers a member holds himself.
QList<int> ownCustomers(qint64 staffId)
{
    // The list reply is used for the ids only; whose customer each one is comes from a detail
    // request per row. Only those with ntype 0 are kept. After a deletion the same field reads 1
    // for customers that went to the store's pool and 2 for those in the company's pool, so pooled
    // customers drop out here. With n listed customers the call costs 1 + n requests or slightly
    // more, as kept rows are read once.
    QList<int> ids;
    const QJsonArray rows = sessionCall(api::app_clientposts,
                                        FormBody()
                                            .add(QStringLiteral("type"), 3)
                                            .add(QStringLiteral("userid"), staffId)
                                            .add(QStringLiteral("pageindex"), 1)
                                            .add(QStringLiteral("pagesize"), 200))
                                .data.toObject()
                                .value("data")
                                .toArray();
    for (const QJsonValue &row : rows)
        if (customerDetail(row.toObject().value("id").toInt()).value("ntype").toInt() == 0)
            ids << row.toObject().value("id").toInt();
    return ids;
}

// Builds the body that changes a job's rights through workcenter/jobedit. Each pair is the item's
// id and its range, and selected applies to the whole list: {{35, 0}, {3, 1}} with true becomes
// two objects, id 35 with range 0 and id 3 with range 1, both selected. The modules are sent as
// compact JSON text inside one form field named content. An edit of the job's name and description
// goes to the same path without that field.
QByteArray grantBody(int job, const QList<QPair<int, int>> &items, bool selected)
{
    QJsonArray content;
    for (const auto &item : items)
        content.append(QJsonObject{{"id", item.first}, {"selected", selected}, {"range", item.second}});
    const QJsonArray modules{QJsonObject{{"id", 1}, {"title", "基础管理"}, {"content", content}}};
    return FormBody()
        .add(QStringLiteral("content"), QString::fromUtf8(QJsonDocument(modules).toJson(QJsonDocument::Compact)))
        .add(QStringLiteral("id"), job);
}

// Finds the first row of widget type T that passes the test, or null. Rows of another type are
// skipped by the cast. T has to be named by the caller, because it cannot be deduced from a lambda
// handed to a std::function parameter. Pages rebuild their rows on a reload, so callers search
// again afterwards, usually inside a QTRY macro, and do not hold on to the pointer.
template<typename T>
T *rowWhere(const QList<QWidget *> &rows, const std::function<bool(T *)> &test)
{
    for (QWidget *w : rows)
        if (auto *row = qobject_cast<T *>(w))
            if (test(row))
                return row;
    return nullptr;
}

// A row of the staff page as the page's rows hold it.
StaffManagerList_Model::ListData recordOf(const QJsonObject &staff)
{
    // Ids are taken through RecordId and not through toInt, so a value past an int stays whole. An
    // empty staff object gives a record whose id is not valid, which a caller can test before it
    // goes on.
    StaffManagerList_Model::ListData record;
    record.id = RecordId::of(staff.value("id"));
    record.name = staff.value("name").toString();
    record.phone = staff.value("phone").toString();
    record.storeid = RecordId::of(staff.value("storeid"));
    record.storename = staff.value("storename").toString();
    return record;
}

// Says yes to the confirmation that box asks.
void confirm(AlertWidget *box)
{
    // A failing QVERIFY in a helper returns from the helper only. The test is then marked as
    // failed, but its body carries on after the call to confirm, so the lines that follow must not
    // depend on the box having existed.
    QVERIFY(box);
    // The signal is emitted directly in place of a click on the button. That alone leaves the box
    // standing, hence the explicit close on the next line.
    emit box->sureClick();
    box->closeWidget();
}

} // namespace

void TestCompanyAdmin::initTestCase()
{
    // If a check in initTestCase fails, Qt Test skips the test functions altogether, so nothing
    // runs against a server that did not start. The registration comes after the start and before
    // any page is built.
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    registerCompanyApp();
}

void TestCompanyAdmin::signInManager()
{
    // As a helper with QVERIFY, this ends itself on failure but not the test that called it. The
    // download comes second because it is made for the user who has just signed in.
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    QVERIFY(downloadTables({4, 5, 8, 9}));
}

void TestCompanyAdmin::init()
{
    // Scripts go first: a reply left over by a test that ended early would otherwise answer one of
    // the requests made below. The first clearing of the log is followed by a second at the end,
    // because the sign-in and the switches below are logged as well.
    fixture->server().clearScripts();
    fixture->server().clearLog();
    signInManager();
    // Computers are never restricted at the start of a test, whatever an
    // earlier one left.
    QVERIFY(sessionCall(api::workcenter_setauth, FormBody().add(QStringLiteral("status"), 0)).success);
    // The switch of the company and the switch of each store are kept apart: a body without
    // storeid addresses the company, one with storeid a single store. Turning off the first does
    // not speak for the others, so the stores are walked through one by one.
    for (const QJsonValue &store : sessionCall(api::workcenter_authmenulist).data.toObject().value("store").toArray())
        QVERIFY(sessionCall(api::workcenter_setauth, FormBody()
                                                         .add(QStringLiteral("status"), 0)
                                                         .add(QStringLiteral("storeid"), store.toObject().value("storeid").toInt()))
                    .success);
    // From here on the log holds nothing but what the test itself causes. Tests rely on it, for
    // example when computerSwitchAndRefusal expects exactly one answered workcenter/setauth after
    // its first click.
    fixture->server().clearLog();
}

void TestCompanyAdmin::cleanupTestCase()
{
    fixture.reset();
}

// Reads the staff 20 at a time, like storesOnServer, but the rows sit one level deeper, in the
// data field of an object. Store and job are sent as 0 so that neither narrows the list. The loop
// ends at the first page shorter than 20 and in any case after 19 pages, which is 380 members.
QJsonArray TestCompanyAdmin::staffRows()
{
    QJsonArray all;
    for (int page = 1; page < 20; ++page) {
        const QJsonArray rows = sessionCall(api::call_getstaffInfo, FormBody()
                                                                        .add(QStringLiteral("storeid"), 0)
                                                                        .add(QStringLiteral("job"), 0)
                                                                        .add(QStringLiteral("pageindex"), page))
                                    .data.toObject()
                                    .value("data")
                                    .toArray();
        for (const QJsonValue &row : rows)
            all.append(row);
        if (rows.size() < 20)
            break;
    }
    return all;
}

// Reads the whole staff list again for one member. An empty result after a deletion proves that
// the server no longer lists him, and the storeid of a found row shows where a move has put him.
QJsonObject TestCompanyAdmin::staffRow(qint64 id)
{
    for (const QJsonValue &row : staffRows())
        if (RecordId::of(row.toObject().value("id")).value() == id)
            return row.toObject();
    return QJsonObject();
}

// Picks the first member who can be moved or deleted without disturbing the other tests. The
// administrator, the demo account and the agent are passed over, the last two because other tests
// sign in with them. The search runs afresh on each call, so members already moved or deleted by
// an earlier test are judged by their present state. An empty object means nobody qualifies;
// callers check for it.
QJsonObject TestCompanyAdmin::handOverCandidate(bool listings, bool customers)
{
    const QJsonArray rows = staffRows();
    const QString agentPhone = fixture->agent().value("phone").toString();
    for (const QJsonValue &value : rows) {
        const QJsonObject staff = value.toObject();
        const QString phone = staff.value("phone").toString();
        if (staff.value("isboss").toBool() || staff.value("statusname").toString() != QStringLiteral("已加入")
            || phone == fixture->demoPhone() || phone == agentPhone)
            continue;
        // Counts the other rows with the same storeid; each comparison adds 0 or 1. Without a
        // colleague the pages would have nobody to offer as the receiver of the listings, so such
        // a member is of no use.
        int colleagues = 0;
        for (const QJsonValue &other : rows)
            colleagues += other.toObject().value("storeid") == staff.value("storeid")
                          && other.toObject().value("id") != staff.value("id");
        if (!colleagues)
            continue;
        if (listings) {
            bool holds = false;
            // A member counts as holding listings when his phone occurs within the weihuren text
            // of at least one of them. The first hit ends the search.
            for (int id : fixture->company().listingIds()) {
                if (fixture->company().listing(id).value("weihuren").toString().contains(phone)) {
                    holds = true;
                    break;
                }
            }
            if (!holds)
                continue;
        }
        // Left for last because it is the expensive condition: it asks the server for the member's
        // customer list and then for each customer's details.
        if (customers && ownCustomers(staff.value("id").toInt()).isEmpty())
            continue;
        return staff;
    }
    return QJsonObject();
}

void TestCompanyAdmin::homeEntriesOpenPages_data()
{
    // The number is the suffix of the button's object name, entry_2 for instance, and the text is
    // the class name of the widget that the button must bring up.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("page");
    QTest::newRow("组织架构") << 2 << "AcountSet_StoreView";
    QTest::newRow("绑定电脑") << 4 << "ComputerAuthorizeWidget";
    QTest::newRow("职位管理") << 9 << "AcountSet_JobView";
}

void TestCompanyAdmin::homeEntriesOpenPages()
{
    QFETCH(int, entry);
    QFETCH(QString, page);
    ScriptedAlerts alerts;
    ManagerMainPageWidget home;
    home.findChild<QPushButton *>(QStringLiteral("entry_%1").arg(entry))->click();
    // The page is found by the class name from its meta object, so one test body can serve widgets
    // of unrelated types. If several children bear the name, the last one found is kept.
    QWidget *opened = nullptr;
    for (QWidget *w : home.findChildren<QWidget *>())
        if (QString::fromLatin1(w->metaObject()->className()) == page)
            opened = w;
    QVERIFY(opened);
    QVERIFY(home.findChild<CommonAddWidget *>());
    if (entry != 9)
        return;
    // A job's "设置" closes the job page and opens the rights in its place.
    auto *jobs = static_cast<AcountSet_JobView *>(opened);
    QTRY_VERIFY(!jobs->rows().isEmpty());
    // The guarded pointer turns null when the widget is destroyed. Waiting for that shows that the
    // job page is really gone, not merely hidden beneath the rights page.
    QPointer<AcountSet_JobView> alive(jobs);
    jobs->rows().first()->findChild<QPushButton *>(QStringLiteral("setButton"))->click();
    QTRY_VERIFY(!alive);
    QVERIFY(home.findChild<CommonAddWidget *>());
}

void TestCompanyAdmin::storePageAddsAndDeletes()
{
    ScriptedAlerts alerts;
    AcountSet_StoreView page;
    // The page loads its stores on construction; the retry lets that reply arrive. Everything
    // below indexes into the rows, so the check that there are at least two must come before it.
    QTRY_COMPARE(page.rows().size(), storesOnServer().size());
    QVERIFY(page.rows().size() >= 2);
    // The company's first store is its default one: named so, and never
    // offered for deletion (nor deleted by the server).
    auto *first = static_cast<AcountSet_StoreListView *>(page.rows().first());
    QCOMPARE(first->findChild<OmitLabel *>(QStringLiteral("storeNameLabel"))->fullText(),
             QStringLiteral("%1(默认门店)").arg(first->storeData().value("name").toString()));
    // The page is not shown on screen, and isVisible would be false for all of its children.
    // isVisibleTo asks instead whether the button would be visible if the row were, which reflects
    // only the hiding done by the row itself.
    QVERIFY(!first->findChild<QPushButton *>(QStringLiteral("deleteBtn"))->isVisibleTo(first));
    QVERIFY(page.rows().at(1)->findChild<QPushButton *>(QStringLiteral("deleteBtn"))->isVisibleTo(page.rows().at(1)));
    // Sends the deletion past the page, to see that the refusal is the server's own and not just a
    // hidden button. The request stays in the log as the first to workcenter/storedel; the check
    // after the cancelled question further down counts on that one.
    const SessionOutcome refused =
        sessionCall(api::workcenter_storedel, FormBody().add(QStringLiteral("id"), first->storeData().value("id").toInt()));
    QCOMPARE(refused.code, 405);
    QCOMPARE(refused.message, QStringLiteral("默认门店不能删除！"));
    // Its area shows in the third column.
    QVERIFY(!first->storeData().value("guanliquyu").toString().isEmpty());

    // An added store with awkward characters comes back as typed; without
    // an area chosen the body names none.
    const QString name = QStringLiteral("新店 & =+% <b>一</b>");
    QSignalSpy personPage(&page, &AcountSet_StoreView::refreshPersonPage);
    page.addStoreUI();
    auto *form = page.findChild<AcountSet_AddStoreWidget *>();
    QVERIFY(form);
    // The box holds one entry more than there are areas: its first stands for no area chosen. With
    // three areas the count has to be 4. Waiting for it makes sure that the areas have arrived
    // before the form is sent.
    QTRY_VERIFY(form->findChild<CustomComboBox *>(QStringLiteral("comboBox_mgr_area"))->count() == 1 + areasOnServer().size());
    form->findChild<QLineEdit *>(QStringLiteral("storeNameLineEdit"))->setText(name);
    form->findChild<QLineEdit *>(QStringLiteral("storeAddressLineEdit"))->setText(QStringLiteral("长江路 1 号"));
    const int asked = fixture->server().answerCount(QStringLiteral("workcenter/storeposts"));
    form->dealAddStore();
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("添加门店成功！"));
    const QList<standin::Request> adds = fixture->server().requestsTo(QStringLiteral("workcenter/storeadd"));
    QCOMPARE(adds.size(), 1);
    // A null field means that the body does not contain the name at all. An empty value would be a
    // different thing to send, so isNull is checked and not isEmpty.
    QVERIFY(adds.first().field(QStringLiteral("guanliquyu")).isNull());
    const QJsonObject added = storeNamed(name);
    QVERIFY(!added.isEmpty());
    QCOMPARE(added.value("address").toString(), QStringLiteral("长江路 1 号"));
    QCOMPARE(personPage.count(), 1);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("workcenter/storeposts")) > asked);
    QTRY_VERIFY(!page.findChild<AcountSet_AddStoreWidget *>());
    // The stored store list follows.
    QTRY_VERIFY([&] {
        // The lambda is called within the macro's argument, so each retry runs it again and reads
        // the local table anew. The download that fills the table finishes at some point after the
        // success message.
        QVariantMap row;
        for (const QVariantMap &store : BaseMessage_SqlTable().getStoreList(row))
            if (store.value("name").toString() == name)
                return true;
        return false;
    }());

    // Delete asks with the name shown as text, and cancel sends nothing.
    AcountSet_StoreListView *row = nullptr;
    // The assignment sits inside the retried expression: each attempt looks through the rows the
    // page has at that moment, and the pointer kept is the one from the attempt that succeeded.
    QTRY_VERIFY((row = rowWhere<AcountSet_StoreListView>(page.rows(), [&](AcountSet_StoreListView *r) {
                     return r->storeData().value("name").toString() == name;
                 })));
    row->findChild<QPushButton *>(QStringLiteral("deleteBtn"))->click();
    AlertWidget *ask = alerts.waitForBox(1);
    QCOMPARE(textOf(ask), QStringLiteral("您确定要删除门店<%1>吗？").arg(name));
    // The name contains <b>, which a label with automatic format detection might render as markup.
    // Plain text keeps the characters visible exactly as the store bears them.
    QCOMPARE(ask->findChild<QLabel *>(QStringLiteral("contentLabel"))->textFormat(), Qt::PlainText);
    emit ask->cancleClick();
    ask->closeWidget();
    QVERIFY(testwaits::settle(&fixture->server()));
    QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/storedel")).size() == 1);
    row->findChild<QPushButton *>(QStringLiteral("deleteBtn"))->click();
    // Boxes are numbered in the order in which they appeared, closed ones included: 0 told of the
    // added store, 1 was the cancelled question, 2 is the question asked again, and 3 will be the
    // message of success.
    confirm(alerts.waitForBox(2));
    QCOMPARE(textOf(alerts.waitForBox(3)), QStringLiteral("删除门店成功！"));
    QVERIFY(storeNamed(name).isEmpty());
    QTRY_VERIFY(!rowWhere<AcountSet_StoreListView>(
        page.rows(), [&](AcountSet_StoreListView *r) { return r->storeData().value("name").toString() == name; }));
}

void TestCompanyAdmin::storeFormChecks_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("warning");
    // Both fields are empty here but one warning is expected, which pins the order of the checks:
    // the name comes before the address. The add form has no phone check among these rows, while
    // the edit form words its warnings differently.
    QTest::newRow("add: both empty, name first") << false << "" << "" << "" << "请填写门店名称";
    QTest::newRow("add: address empty") << false << "甲" << "" << "" << "请填写门店地址";
    QTest::newRow("edit: name empty") << true << "" << "乙" << "1" << "请填写要添加门店的名称！";
    QTest::newRow("edit: address empty") << true << "甲" << "" << "1" << "请填写要添加门店的地址！";
    QTest::newRow("edit: phone empty") << true << "甲" << "乙" << "" << "请填写负责人手机号码！";
    QTest::newRow("edit: phone of 3 digits") << true << "甲" << "乙" << "123" << "请填写正确的负责人手机号码！";
    QTest::newRow("edit: phone not starting with 1") << true << "甲" << "乙" << "23800000001" << "请填写正确的负责人手机号码！";
}

void TestCompanyAdmin::storeFormChecks()
{
    QFETCH(bool, edit);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, phone);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    // Owns whichever of the two forms the row asks for. It is filled right after construction, so
    // the form is freed even when a later check ends the test early.
    std::unique_ptr<QWidget> form;
    if (edit) {
        auto *editor = new AcountSet_StoreMessageEditWidget;
        // Any valid id will do, since no row of the table gets as far as sending the form. The
        // manager and the area are left empty because the checks tested here concern name, address
        // and phone.
        editor->loadStore(name, address, QString(), phone, QString(), RecordId::of("101"));
        form.reset(editor);
        editor->sureBtnClick();
    } else {
        auto *adder = new AcountSet_AddStoreWidget;
        form.reset(adder);
        adder->findChild<QLineEdit *>(QStringLiteral("storeNameLineEdit"))->setText(name);
        adder->findChild<QLineEdit *>(QStringLiteral("storeAddressLineEdit"))->setText(address);
        adder->dealAddStore();
    }
    QCOMPARE(textOf(alerts.waitForBox()), warning);
    // The refusal must happen in the form, before any request. The log can be trusted to be
    // complete only after the traffic has settled, so the two emptiness checks follow this line.
    QVERIFY(testwaits::settle(&fixture->server()));
    QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/storeadd")).isEmpty());
    QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/storemodify")).isEmpty());
    // A manager phone the form refuses, the server refuses too.
    if (edit && warning == QStringLiteral("请填写正确的负责人手机号码！")) {
        const QJsonObject store = storesOnServer().first().toObject();
        const SessionOutcome direct = sessionCall(api::workcenter_storemodify, FormBody()
                                                                                 .add(QStringLiteral("id"), store.value("id").toInt())
                                                                                 .add(QStringLiteral("name"), store.value("name").toString())
                                                                                 .add(QStringLiteral("address"), store.value("address").toString())
                                                                                 .add(QStringLiteral("manager"), store.value("manager").toString())
                                                                                 .add(QStringLiteral("phone"), phone));
        QVERIFY(!direct.success);
        QCOMPARE(direct.message, warning);
    }
}

// A store's manager may bear any staff name: forty characters, however rare.
void TestCompanyAdmin::storeManagerOfRareNameIsTaken()
{
    QJsonObject store;
    // There is no break, so the last store that has a manager is taken. His name and phone are
    // kept in this object and written back at the end.
    for (const QJsonValue &s : storesOnServer())
        if (!s.toObject().value("manager").toString().isEmpty())
            store = s.toObject();
    QVERIFY(!store.isEmpty());
    QString rare;
    // Builds forty different characters from U+20000 upwards. They lie outside the basic plane, so
    // each takes two UTF-16 units and the QString has a size of 80. A limit of 40 that counted
    // units would refuse this name; one that counts characters accepts it.
    for (uint code = 0x20000; code < 0x20000 + 40; ++code)
        rare += QString::fromUcs4(&code, 1);
    // Repeats the store's id, name and address so that only manager and phone vary between the
    // calls. The default phone is well formed, which keeps the phone check out of the result.
    const auto modify = [&store](const QString &manager, const QString &phone = QStringLiteral("13912345678")) {
        return sessionCall(api::workcenter_storemodify, FormBody()
                                                            .add(QStringLiteral("id"), store.value("id").toInt())
                                                            .add(QStringLiteral("name"), store.value("name").toString())
                                                            .add(QStringLiteral("address"), store.value("address").toString())
                                                            .add(QStringLiteral("manager"), manager)
                                                            .add(QStringLiteral("phone"), phone));
    };
    const SessionOutcome taken = modify(rare);
    QVERIFY2(taken.success, qPrintable(taken.message));
    QCOMPARE(storeNamed(store.value("name").toString()).value("manager").toString(), rare);
    // One more letter makes 41 characters, the smallest length past the limit. The refusal must
    // name the limit, and the store must still be usable for the restoring call that follows.
    const SessionOutcome longer = modify(rare + QLatin1Char('x'));
    QCOMPARE(longer.message, QStringLiteral("负责人不能超过40个字"));
    QVERIFY(modify(store.value("manager").toString(), store.value("managerphone").toString()).success);
}

void TestCompanyAdmin::storeEditKeepsManagerAndArea()
{
    ScriptedAlerts alerts;
    QJsonObject store;
    for (const QJsonValue &s : storesOnServer())
        if (!s.toObject().value("manager").toString().isEmpty())
            store = s.toObject();
    QVERIFY(!store.isEmpty());
    AcountSet_StoreMessageEditWidget form;
    form.loadStore(store.value("name").toString(), store.value("address").toString(),
                   store.value("manager").toString(), store.value("managerphone").toString(),
                   store.value("guanliquyu").toString(), RecordId::of(store.value("id")));
    auto *manager = form.findChild<CustomComboBox *>(QStringLiteral("comboBox"));
    auto *areas = form.findChild<CustomComboBox *>(QStringLiteral("comboBox_mgr_area"));
    // The two boxes are filled by separate requests, so each is awaited on its own. The manager
    // box needs at least one member, while the area box always starts with its entry for no choice
    // and is loaded only when it holds more than one.
    QTRY_VERIFY(manager->count() > 0);
    QTRY_VERIFY(areas->count() > 1);
    QCOMPARE(manager->currentText(), store.value("manager").toString());
    // The area is shown, but not chosen: saving names no area. Shown, it
    // is the box's current item, so that the list opened and closed again
    // still shows it.
    QCOMPARE(areas->currentText(), store.value("guanliquyu").toString());
    QCOMPARE(areas->currentIndex(), areas->findText(store.value("guanliquyu").toString()));

    form.sureBtnClick();
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("修改成功！"));
    // Takes the last request and not the first, since the form is saved twice in this test and the
    // variable is used again for the second save.
    standin::Request sent = fixture->server().requestsTo(QStringLiteral("workcenter/storemodify")).last();
    QCOMPARE(sent.field(QStringLiteral("manager")), store.value("manager").toString());
    QCOMPARE(sent.field(QStringLiteral("phone")), store.value("managerphone").toString());
    QVERIFY(sent.field(QStringLiteral("guanliquyu")).isNull());
    // The body named no area, yet the store must still have its old one: for the server a missing
    // field means leave it unchanged.
    QCOMPARE(storeNamed(store.value("name").toString()).value("guanliquyu"), store.value("guanliquyu"));

    // Choosing a member puts his phone in; choosing an area sends its id.
    const int pick = manager->count() - 1;
    // QComboBox emits activated only for a choice made by the user, not when the index is set from
    // code. The test therefore emits it by hand to reach the slot that fills in the phone.
    emit manager->activated(pick);
    // Asks for the same list that filled the manager box, by store and with haveadmin set to 1.
    // The position in the box and the position in this array then mean the same member, and pick
    // can be used for both.
    const QJsonArray staff = sessionCall(api::workcenter_stafflist, FormBody()
                                                                        .add(QStringLiteral("storeid"), store.value("id").toInt())
                                                                        .add(QStringLiteral("haveadmin"), 1))
                                 .data.toArray();
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("phoneLineEdit"))->text(),
             staff.at(pick).toObject().value("phone").toString());
    manager->setCurrentText(staff.at(pick).toObject().value("name").toString());
    // The box keeps the order of the server's area list after its first entry, so the last item of
    // the box corresponds to the last area of the list read on the next line.
    areas->setCurrentIndex(areas->count() - 1);
    const QJsonObject lastArea = areasOnServer().last().toObject();
    form.sureBtnClick();
    QCOMPARE(textOf(alerts.waitForBox(1)), QStringLiteral("修改成功！"));
    sent = fixture->server().requestsTo(QStringLiteral("workcenter/storemodify")).last();
    QCOMPARE(sent.field(QStringLiteral("guanliquyu")).toInt(), lastArea.value("id").toInt());
    const QJsonObject saved = storeNamed(store.value("name").toString());
    QCOMPARE(saved.value("guanliquyu").toString(), lastArea.value("name").toString());
    QCOMPARE(saved.value("manager").toString(), staff.at(pick).toObject().value("name").toString());
}

void TestCompanyAdmin::areaNamesAndReloads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("seven") << "一二三四五六七" << false;
    QTest::newRow("six") << "一二三四五六" << true;
    QTest::newRow("six spaces") << "      " << false;   // blanks alone are no name
    // A character outside the basic plane counts once, as the prompt's
    // "最多6个字符" reads.
    QTest::newRow("three wide") << QString::fromUtf8("😀😀😀") << true;
    QTest::newRow("six wide") << QString::fromUtf8("😀😀😀😀😀😀") << true;
    QTest::newRow("six wide and one") << QString::fromUtf8("😀😀😀😀😀😀a") << false;
    QTest::newRow("awkward") << "&=+%<" << true;
}

void TestCompanyAdmin::areaNamesAndReloads()
{
    QFETCH(QString, name);
    QFETCH(bool, fits);
    // Checks the rule by itself first, then the same name through the dialog below. A failure here
    // points at the rule, a failure further down at the way the dialog applies it.
    QCOMPARE(GuanLiQuYuListWidget::nameFits(name), fits);
    ScriptedAlerts alerts;
    GuanLiQuYuListWidget list;
    // The first load has to be over before the spy is attached and the area added. Otherwise the
    // rows seen later could come from the load that was already running.
    QTRY_COMPARE(list.rows().size(), areasOnServer().size());
    QSignalSpy owner(&list, &GuanLiQuYuListWidget::refreshList);
    list.addNewGuanLiQuYu();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"))->setText(name);
    emit box->sureClick();
    // For a name that does not fit, the test ends within this branch and there is nothing to clean
    // up, as the request for the new area was never sent. The dialog is closed by hand because it
    // is expected to stay open.
    if (!fits) {
        // The dialog stays open with the rule under the line.
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("label_tip"))->text(), QStringLiteral("请输入1-6位的区域名称"));
        QVERIFY(box->isVisible());
        QVERIFY(testwaits::settle(&fixture->server()));
        QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/addguanliquyu")).isEmpty());
        box->closeWidget();
        return;
    }
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("workcenter/addguanliquyu")), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/addguanliquyu")).first().field("name"), name);
    QTRY_VERIFY(rowWhere<GuanLiQuYuListItemView>(list.rows(), [&](GuanLiQuYuListItemView *r) {
        return r->findChild<QLabel *>(QStringLiteral("label_title"))->text() == name;
    }));
    // An add tells the owners too: a store form's box offers the new area.
    QCOMPARE(owner.count(), 1);
    // Back as it was.
    for (const GuanLiQuYuList_Model::ItemData &area : list.areas())
        if (area.name == name)
            QVERIFY(sessionCall(api::workcenter_deleteguanliquyu, FormBody().add(QStringLiteral("id"), area.id)).success);
}

// Every load of the areas covers the list until its answer is in, the
// first and each reload alike, whatever the load before it was doing.
void TestCompanyAdmin::areaReloadsCoverTheListUntilAnswered_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("beforeRead");
    // The two columns vary what the first load is doing when the second starts. With beforeRead
    // the server has answered but the widget need not have processed the answer; without it the
    // rows are already there. The hidden variant checks that the cover does not depend on the
    // window being shown.
    QTest::newRow("rows shown") << true << false;
    QTest::newRow("straight after the answer") << true << true;
    QTest::newRow("window hidden") << false << false;
}

void TestCompanyAdmin::areaReloadsCoverTheListUntilAnswered()
{
    QFETCH(bool, shown);
    QFETCH(bool, beforeRead);
    ScriptedAlerts alerts;
    const QString path = QStringLiteral("workcenter/getguanliquyu");
    auto &server = fixture->server();
    // The cover is recognised by a progress indicator that is running. An indicator that exists
    // but stands still does not count, since it may be kept between loads.
    const auto covered = [](QWidget *list) {
        for (QProgressIndicator *busy : list->findChildren<QProgressIndicator *>())
            if (busy->isAnimated())
                return true;
        return false;
    };
    GuanLiQuYuListWidget list;
    if (shown) {
        list.resize(550, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }
    // True immediately after construction, because the widget starts its first load by itself.
    QVERIFY(covered(&list));
    if (beforeRead)
        QTRY_COMPARE(server.answerCount(path), 1);
    else
        QTRY_VERIFY(!list.areas().isEmpty());
    // Holding the answer keeps the second load open for as long as the test needs. Without it the
    // reply could arrive between the request and the check, and the cover would be gone before it
    // was looked at.
    server.holdAnswers(path);
    list.downloadQuYuList();
    // Two requests: the one from construction and the one just made. Waiting for the second at the
    // server proves that the reload was really sent and not merged with the first.
    QTRY_COMPARE(server.requestsTo(path).size(), 2);
    QVERIFY(covered(&list));
    server.releaseAnswers(path);
    QTRY_VERIFY(!covered(&list));
    QCOMPARE(list.rows().size(), areasOnServer().size());
    QVERIFY(!list.findChild<QWidget *>("requestFailureNotice"));
}

void TestCompanyAdmin::areaChangesReloadOwners()
{
    ScriptedAlerts alerts;
    AcountSet_StoreView page;
    QTRY_VERIFY(!page.rows().isEmpty());
    page.openMgrArea();
    auto *list = page.findChild<GuanLiQuYuListWidget *>();
    QVERIFY(list);
    QTRY_VERIFY(!list->areas().isEmpty());
    // A copy, not a reference into the list, because the list is reloaded several times below. Its
    // name is the original one, used later to rename the area back and to create it again at the
    // end.
    const GuanLiQuYuList_Model::ItemData area = list->areas().first();

    // A rename, even to the same name, is sent and reloads the store page;
    // the rows then name the new area.
    int asked = fixture->server().answerCount(QStringLiteral("workcenter/storeposts"));
    // Opens the prompt with the present name in the line. The dialog is box 0; the rename made
    // from the edit form is box 1 and the question before the deletion is box 2.
    list->modifyName(area);
    AlertWidget *box = alerts.waitForBox(0);
    auto *line = box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"));
    QCOMPARE(line->text(), area.name);
    line->setText(QStringLiteral("新区"));
    emit box->sureClick();
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("workcenter/modifyguanliquyu")), 1);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("workcenter/storeposts")) > asked);
    QTRY_VERIFY(rowWhere<AcountSet_StoreListView>(page.rows(), [](AcountSet_StoreListView *r) {
        return r->storeData().value("guanliquyu").toString() == QStringLiteral("新区");
    }));

    // An edit form reloads its area box on a rename from its own list.
    AcountSet_StoreMessageEditWidget form;
    auto *areas = form.findChild<CustomComboBox *>(QStringLiteral("comboBox_mgr_area"));
    QTRY_VERIFY(areas->count() > 1);
    QVERIFY(areas->findText(QStringLiteral("新区")) >= 0);
    // The edit form opens an area list of its own, a different widget from the one the store page
    // opened above. The rename made in it must reach the form's box, and it also gives the area
    // its original name back.
    form.modifyArea();
    auto *formList = form.findChild<GuanLiQuYuListWidget *>();
    QTRY_VERIFY(!formList->areas().isEmpty());
    const int areaAsks = fixture->server().answerCount(QStringLiteral("workcenter/getguanliquyu"));
    formList->modifyName(formList->areas().first());
    box = alerts.waitForBox(1);
    box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"))->setText(area.name);
    emit box->sureClick();
    // The list's own reload and the form's.
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("workcenter/getguanliquyu")) >= areaAsks + 2);
    QTRY_VERIFY(areas->findText(area.name) >= 0);
    QVERIFY(areas->findText(QStringLiteral("新区")) < 0);

    // Deleting asks with the name, then empties the stores' area.
    const int stores = [&] {
        // Adds 1 for each store that bears the area. There must be at least one, or the check
        // after the deletion that no store names the area any more would prove nothing.
        int n = 0;
        for (const QJsonValue &s : storesOnServer())
            n += s.toObject().value("guanliquyu").toString() == area.name;
        return n;
    }();
    QVERIFY(stores > 0);
    // The list opened from the store page still shows the name from the first rename, as the
    // second was made in the form's list. It is loaded again so that its first entry matches the
    // stored name before the question is asked about it.
    list->downloadQuYuList();
    QTRY_COMPARE(list->areas().first().name, area.name);
    asked = fixture->server().answerCount(QStringLiteral("workcenter/storeposts"));
    list->deleteName(list->areas().first());
    box = alerts.waitForBox(2);
    QCOMPARE(textOf(box), QStringLiteral("您确定要删除该管理区域【%1】吗？").arg(area.name));
    confirm(box);
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("workcenter/deleteguanliquyu")), 1);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("workcenter/storeposts")) > asked);
    for (const QJsonValue &s : storesOnServer())
        QVERIFY(s.toObject().value("guanliquyu").toString() != area.name);
    // Back: the area again, for the other tests.
    QVERIFY(sessionCall(api::workcenter_addguanliquyu, FormBody().add(QStringLiteral("name"), area.name)).success);
}

// An area added from a store form's 编辑> list reached the form's box only
// when the form was opened again, what was typed in it lost.
void TestCompanyAdmin::areaAddedFromAStoreFormIsOffered_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("add-store form") << false;
    QTest::newRow("edit-store form") << true;
}

void TestCompanyAdmin::areaAddedFromAStoreFormIsOffered()
{
    QFETCH(bool, edit);
    ScriptedAlerts alerts;
    // Serves as parent of the form and so frees it at the end of the test. It is shown so that the
    // form, its area list and the pop-up around it are laid out as in use.
    QWidget host;
    host.resize(900, 700);
    host.show();
    QWidget *form = nullptr;
    QJsonObject store;
    const QString typed = QStringLiteral("区域新店 & <b>");
    if (edit) {
        for (const QJsonValue &s : storesOnServer())
            if (!s.toObject().value("manager").toString().isEmpty())
                store = s.toObject();
        QVERIFY(!store.isEmpty());
        auto *editForm = new AcountSet_StoreMessageEditWidget(&host);
        editForm->loadStore(store.value("name").toString(), store.value("address").toString(),
                            store.value("manager").toString(), store.value("managerphone").toString(),
                            store.value("guanliquyu").toString(), RecordId::of(store.value("id")));
        form = editForm;
    } else {
        form = new AcountSet_AddStoreWidget(&host);
    }
    form->show();
    auto *areas = form->findChild<CustomComboBox *>(QStringLiteral("comboBox_mgr_area"));
    const int before = areasOnServer().size();
    // One entry for no choice plus the existing areas. The number read before is used again below,
    // where the list has to hold exactly one area more.
    QTRY_COMPARE(areas->count(), 1 + before);
    auto *nameEdit = form->findChild<QLineEdit *>(QStringLiteral("storeNameLineEdit"));
    nameEdit->setText(typed);
    form->findChild<QLineEdit *>(QStringLiteral("storeAddressLineEdit"))->setText(QStringLiteral("长江路 9 号"));
    // The area chosen before the list opens stays chosen.
    areas->setCurrentIndex(1);
    const QString firstArea = areas->currentText();

    form->findChild<QPushButton *>(QStringLiteral("pushButton_modify_area"))->click();
    auto *list = form->findChild<GuanLiQuYuListWidget *>();
    QVERIFY(list);
    QTRY_COMPARE(list->rows().size(), before);
    list->addNewGuanLiQuYu();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    // Each data row uses an area name of its own, so a search for the text cannot be satisfied by
    // the area of the other row.
    const QString added = edit ? QStringLiteral("新区乙") : QStringLiteral("新区甲");
    box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"))->setText(added);
    emit box->sureClick();
    QTRY_COMPARE(list->rows().size(), before + 1);
    form->findChild<CommonAddWidget *>()->close();

    // The position has to be greater than 0, not just found: place 0 belongs to the entry for no
    // choice, and findText gives -1 when the text is missing.
    QTRY_VERIFY(areas->findText(added) > 0);
    QCOMPARE(areas->currentText(), firstArea);
    QCOMPARE(nameEdit->text(), typed);
    // Choosing the new area and saving goes one step further than seeing it in the box: the id
    // behind the entry must be the one the server knows, or the saved store would bear another
    // area or none.
    areas->setCurrentIndex(areas->findText(added));
    if (edit) {
        static_cast<AcountSet_StoreMessageEditWidget *>(form)->sureBtnClick();
        QCOMPARE(textOf(alerts.waitForBox(1)), QStringLiteral("修改成功！"));
    } else {
        static_cast<AcountSet_AddStoreWidget *>(form)->dealAddStore();
        QCOMPARE(textOf(alerts.waitForBox(1)), QStringLiteral("添加门店成功！"));
    }
    const QJsonObject saved = storeNamed(typed);
    QCOMPARE(saved.value("guanliquyu").toString(), added);

    // Back as it was, for the other tests.
    if (edit) {
        // The edited store now bears the typed name, so it is addressed by its id and given back
        // its name, address, manager and phone. The area is sent by id, which is looked up from
        // the old name; a store that had no area finds no match and the field stays out of the
        // body.
        FormBody back;
        back.add(QStringLiteral("id"), store.value("id").toInt())
            .add(QStringLiteral("name"), store.value("name").toString())
            .add(QStringLiteral("address"), store.value("address").toString())
            .add(QStringLiteral("manager"), store.value("manager").toString())
            .add(QStringLiteral("phone"), store.value("managerphone").toString());
        for (const QJsonValue &area : areasOnServer())
            if (area.toObject().value("name").toString() == store.value("guanliquyu").toString())
                back.add(QStringLiteral("guanliquyu"), area.toObject().value("id").toInt());
        QVERIFY(sessionCall(api::workcenter_storemodify, back).success);
    } else {
        QVERIFY(sessionCall(api::workcenter_storedel, FormBody().add(QStringLiteral("id"), saved.value("id").toInt())).success);
    }
    // Comes after the store was deleted or put back, so that no store still uses the area when it
    // is removed. The id is not known beforehand and is found by the name.
    for (const QJsonValue &area : areasOnServer())
        if (area.toObject().value("name").toString() == added)
            QVERIFY(sessionCall(api::workcenter_deleteguanliquyu, FormBody().add(QStringLiteral("id"), area.toObject().value("id").toInt())).success);
}

void TestCompanyAdmin::jobsAddEditDelete()
{
    ScriptedAlerts alerts;
    AcountSet_JobView page;
    QTRY_COMPARE(page.rows().size(), jobsOnServer().size());
    // "设置" names the job by its id, whatever its row.
    QSignalSpy rights(&page, &AcountSet_JobView::jobAuthSet);
    // The third row is used, not the first: a page that passed on a row number or a fixed value
    // would then differ from the id that the server lists at position 2.
    page.rows().at(2)->findChild<QPushButton *>(QStringLiteral("setButton"))->click();
    QCOMPARE(rights.count(), 1);
    QCOMPARE(RecordId::of(rights.first().first()), RecordId::of(jobsOnServer().at(2).toObject().value("id")));

    const QString name = QStringLiteral("客服 & =+% <i>");
    page.addJob();
    auto *form = page.findChild<AcountSet_AddJobWidget *>();
    QVERIFY(form);
    form->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(name);
    form->findChild<QLineEdit *>(QStringLiteral("desLineEdit"))->setText(QStringLiteral("接听 & 回访"));
    form->deal_addJob();
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("添加职位成功!"));
    const QJsonObject added = jobNamed(name);
    // The name holds the characters that have a meaning in a form body or in markup: &, =, +, %
    // and angle brackets. Finding the job under exactly this name shows that they survive both the
    // sending and the reading back.
    QVERIFY(!added.isEmpty());
    QCOMPARE(added.value("describe").toString(), QStringLiteral("接听 & 回访"));
    // The page reloads the stored list and shows the new job.
    QTRY_VERIFY(rowWhere<AcountSet_JobListView>(
        page.rows(), [&](AcountSet_JobListView *r) { return r->jobData().value("name").toString() == name; }));

    // Edited through "workcenter/jobedit" with the name and description.
    AcountSet_JobListView *row = rowWhere<AcountSet_JobListView>(
        page.rows(), [&](AcountSet_JobListView *r) { return r->jobData().value("name").toString() == name; });
    // The row's signal is emitted with its own data, which takes the same way as its edit button.
    // The form must then open with name and description filled in.
    emit row->editJob(row->jobData());
    form = page.findChild<AcountSet_AddJobWidget *>();
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text(), name);
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("desLineEdit"))->text(), QStringLiteral("接听 & 回访"));
    form->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(name + QStringLiteral("2"));
    form->deal_addJob();
    QCOMPARE(textOf(alerts.waitForBox(1)), QStringLiteral("修改职位成功!"));
    // The id is the same as before the edit. A form that had added a second job would give the new
    // name a different id, which this comparison would catch.
    QCOMPARE(jobNamed(name + QStringLiteral("2")).value("id"), added.value("id"));
    const standin::Request edit = fixture->server().requestsTo(QStringLiteral("workcenter/jobedit")).last();
    // The field content carries a job's rights. Its absence shows that changing the name leaves
    // the rights alone.
    QVERIFY(edit.field(QStringLiteral("content")).isNull());
    QCOMPARE(edit.field(QStringLiteral("id")).toInt(), added.value("id").toInt());

    // A job that staff hold is refused; an empty one goes.
    const QJsonObject held = jobNamed(fixture->agent().value("jobname").toString());
    QCOMPARE(sessionCall(api::workcenter_jobdelete, FormBody().add(QStringLiteral("id"), held.value("id").toInt())).code,
             405);
    QTRY_VERIFY((row = rowWhere<AcountSet_JobListView>(page.rows(), [&](AcountSet_JobListView *r) {
                     return r->jobData().value("name").toString() == name + QStringLiteral("2");
                 })));
    row->findChild<QPushButton *>(QStringLiteral("deleteBtn"))->click();
    AlertWidget *ask = alerts.waitForBox(2);
    QCOMPARE(textOf(ask), QStringLiteral("您确定要删除该职位吗？删除前请更改所有该职位员工身份！"));
    confirm(ask);
    QTRY_VERIFY(jobNamed(name + QStringLiteral("2")).isEmpty());
    QTRY_VERIFY(!rowWhere<AcountSet_JobListView>(page.rows(), [&](AcountSet_JobListView *r) {
        return r->jobData().value("name").toString() == name + QStringLiteral("2");
    }));
}

// A job's name takes 40 characters: the editor's title "修改职位(...)" is
// cut with its whole text as tooltip, and the pop-up keeps its 545 pixels.
void TestCompanyAdmin::jobEditorKeepsItsWidthWithALongName()
{
    ScriptedAlerts alerts;
    AcountSet_JobView page;
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Four characters repeated ten times give 40, the longest name a job may have.
    const QString name = QStringLiteral("区域经理").repeated(10);
    // The editor is opened with made-up data; no job has to exist, since nothing is saved. The
    // title is built from the name given here.
    page.editJob(QVariantMap{{"id", 999}, {"name", name}, {"describe", "x"}});
    auto *popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    // Layouts are worked out in rounds: a parent that handles its layout request may post new ones
    // for its children. Several passes over the pending requests let the nested layouts come to
    // rest before the width is measured.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(popup->width(), 545);
    auto *title = popup->findChild<QLabel *>(QStringLiteral("titleLabel"));
    QWidget *close = popup->findChild<QWidget *>(QStringLiteral("closeBtn"));
    QVERIFY(title && close);
    // Both points are mapped into the pop-up so that they can be compared. The right end of the
    // title may touch the left edge of the close button but not pass it.
    QVERIFY(title->mapTo(popup, QPoint(title->width(), 0)).x() <= close->mapTo(popup, QPoint()).x());
    auto *cut = qobject_cast<OmitLabel *>(title);
    QVERIFY(cut);
    QCOMPARE(cut->tipText(), QStringLiteral("修改职位(%1)").arg(name));
}

void TestCompanyAdmin::jobNameChecks_data()
{
    QTest::addColumn<int>("job");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("describe");
    QTest::addColumn<QString>("warning");
    // A job of 0 means that a new one is added, 3 that an existing one is edited. With both fields
    // empty the name is complained of first, and the ban on the administrator's name is expected
    // in both cases.
    QTest::newRow("all empty: name first") << 0 << "" << "" << "请填写职位名称";
    QTest::newRow("the administrator's name") << 0 << "管理员" << "x" << "职位名称不能与管理员同名，请修改职位名称!";
    QTest::newRow("editing to it as well") << 3 << "管理员" << "x" << "职位名称不能与管理员同名，请修改职位名称!";
    QTest::newRow("description empty") << 0 << "甲" << "" << "请填写职位描述";
}

void TestCompanyAdmin::jobNameChecks()
{
    QFETCH(int, job);
    QFETCH(QString, name);
    QFETCH(QString, describe);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    AcountSet_AddJobWidget form;
    // An id of 0 names no record, so the form treats it as an addition. With 3 it is an edit, and
    // the same checks must run before either request is sent.
    form.loadJob(name, describe, RecordId::of(QVariant(job)));
    form.deal_addJob();
    QCOMPARE(textOf(alerts.waitForBox()), warning);
    QVERIFY(testwaits::settle(&fixture->server()));
    QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/jobadd")).isEmpty());
    QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/jobedit")).isEmpty());
    // Spaces around the name make another name, which the server takes.
    if (name == QStringLiteral("管理员") && job == 0) {
        // Asks the server directly whether it compares the name exactly. With a space on either
        // side it is accepted and deleted again at once; without the spaces it is refused with
        // 405. The test is tied to one data row so that the additions happen a single time.
        const SessionOutcome spaced = sessionCall(
            api::workcenter_jobadd,
            FormBody().add(QStringLiteral("name"), QStringLiteral(" 管理员 ")).add(QStringLiteral("describe"), "x"));
        QVERIFY2(spaced.success, qPrintable(spaced.message));
        QVERIFY(sessionCall(api::workcenter_jobdelete,
                            FormBody().add(QStringLiteral("id"), jobNamed(QStringLiteral(" 管理员 ")).value("id").toInt()))
                    .success);
        QCOMPARE(sessionCall(api::workcenter_jobadd,
                             FormBody().add(QStringLiteral("name"), QStringLiteral("管理员")).add(QStringLiteral("describe"), "x"))
                     .code,
                 405);
    }
}

void TestCompanyAdmin::computersBindUnbindDelete()
{
    ScriptedAlerts alerts;
    // This count is itself a request to workcenter/authposts, so the log is cleared right after
    // it. Otherwise the check below for a single request by the page would find two.
    const int known = computersOnServer().size();
    fixture->server().clearLog();
    ComputerAuthorizeWidget page;
    // The first store list loads page 1 of every store once.
    QTRY_COMPARE(page.rows().size(), known);
    // Waits until no further request is under way before counting. A second load caused by filling
    // the store box would arrive only after the rows are already shown.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).size(), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).first().field("storeid"),
             QStringLiteral("0"));
    bool sawPending = false, sawNone = false;
    // The loop leaves in each pointer the last row of its kind: the conditional at its end chooses
    // which of the two variables is assigned. The button must offer the opposite of the present
    // state, unbinding for a bound computer and binding for any other.
    ComputerAuthorizeListView *bound = nullptr, *unbound = nullptr;
    for (QWidget *w : page.rows()) {
        auto *row = static_cast<ComputerAuthorizeListView *>(w);
        const QString state = row->findChild<QLabel *>(QStringLiteral("stateLabel"))->text();
        const QString button = row->findChild<QPushButton *>(QStringLiteral("bindBtn"))->text();
        QCOMPARE(button, row->data().value("status").toBool() ? QStringLiteral("解绑") : QStringLiteral("绑定"));
        if (state == QStringLiteral("申请中")) {
            sawPending = true;
            QVERIFY(row->findChild<QLabel *>(QStringLiteral("stateLabel"))->styleSheet().contains("255, 0, 0"));
        }
        if (row->data().value("lastname").toString().isEmpty()) {
            sawNone = true;
            QCOMPARE(row->findChild<QLabel *>(QStringLiteral("loginNameLabel"))->text(), QStringLiteral("暂无"));
            QCOMPARE(row->findChild<QLabel *>(QStringLiteral("loginTimeLabel"))->text(), QStringLiteral("暂无"));
        }
        (row->data().value("status").toBool() ? bound : unbound) = row;
    }
    // The demo data must contain each case: a pending computer, one that nobody has used, a bound
    // one and an unbound one. Without this check the comparisons inside the loop could pass for
    // lack of rows to apply to.
    QVERIFY(sawPending && sawNone && bound && unbound);

    // The ids are copied now because binding reloads the page and replaces its rows. From then on
    // the computers are found again by id.
    const int boundId = bound->data().value("id").toInt();
    const int unboundId = unbound->data().value("id").toInt();
    int asked = fixture->server().answerCount(QStringLiteral("workcenter/authposts"));
    bound->blindComputerAuthCode();
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("解绑电脑成功！"));
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/authbind")).last().field("status"),
             QStringLiteral("0"));
    QCOMPARE(computer(boundId).value("status").toBool(), false);
    QTRY_VERIFY(fixture->server().answerCount(QStringLiteral("workcenter/authposts")) > asked);

    QTRY_VERIFY((unbound = rowWhere<ComputerAuthorizeListView>(page.rows(), [&](ComputerAuthorizeListView *r) {
                     return r->data().value("id").toInt() == unboundId;
                 })));
    unbound->blindComputerAuthCode();
    QCOMPARE(textOf(alerts.waitForBox(1)), QStringLiteral("绑定电脑成功！"));
    QCOMPARE(computer(unboundId).value("statusname").toString(), QStringLiteral("已绑定"));

    // A delete removes the row only; the page is not asked again.
    QTRY_VERIFY((unbound = rowWhere<ComputerAuthorizeListView>(page.rows(), [&](ComputerAuthorizeListView *r) {
                     return r->data().value("id").toInt() == unboundId && r->data().value("status").toBool();
                 })));
    const int rows = page.rows().size();
    asked = fixture->server().answerCount(QStringLiteral("workcenter/authposts"));
    unbound->deleteComputerAuthCode();
    AlertWidget *ask = alerts.waitForBox(2);
    QCOMPARE(textOf(ask), QStringLiteral("您是否确定要删除该绑定电脑？"));
    confirm(ask);
    QCOMPARE(textOf(alerts.waitForBox(3)), QStringLiteral("删除绑定电脑成功！"));
    QTRY_COMPARE(page.rows().size(), rows - 1);
    QCOMPARE(fixture->server().answerCount(QStringLiteral("workcenter/authposts")), asked);
    // The direct look at the server comes last, since it asks workcenter/authposts as well. Made
    // before the previous comparison, it would itself have raised the count that has to stay the
    // same.
    QVERIFY(computer(unboundId).isEmpty());
}

// Lists the server sends whole, longer than any cap the pages once put on
// them (5000 stores, 2000 jobs, 20 adverts): shown whole, no failure told.
void TestCompanyAdmin::unpagedListsShowWhole_data()
{
    QTest::addColumn<int>("page");   // 0 the computers' stores, 1 jobs, 2 the home page's adverts
    QTest::addColumn<int>("count");
    QTest::newRow("5001 stores to choose computers of") << 0 << 5001;
    QTest::newRow("2001 jobs") << 1 << 2001;
    QTest::newRow("21 adverts") << 2 << 21;
}

void TestCompanyAdmin::unpagedListsShowWhole()
{
    QFETCH(int, page);
    QFETCH(int, count);
    ScriptedAlerts alerts;
    QWidget host;
    // Each branch sets this to its own way of counting what is on screen, so the waiting and the
    // checks after the branches are the same for the three pages.
    std::function<int()> shown;
    if (page == 0) {
        QJsonArray stores;
        for (int i = 0; i < count; ++i)
            stores.append(QJsonObject{{"storeid", 100000 + i}, {"name", QStringLiteral("门店%1").arg(i)}, {"auth", false}});
        // The reply is scripted before the widget is built, because construction starts the load.
        // Set up afterwards, the script could come too late for the request.
        fixture->server().scriptOnce(QStringLiteral("workcenter/authmenulist"),
                                     standin::Reply::envelope(200, QJsonObject{{"auth", false}, {"store", stores}}));
        auto *computers = new ComputerAuthorizeWidget(&host);
        auto *box = computers->findChild<CustomComboBox *>(QStringLiteral("comboBox_store"));
        // "全部门店" first.
        shown = [box] { return box->count() - 1; };
    } else if (page == 1) {
        QJsonArray jobs;
        for (int i = 0; i < count; ++i)
            jobs.append(QJsonObject{{"id", 100000 + i}, {"name", QStringLiteral("职位%1").arg(i)}, {"contents", "x"}});
        fixture->server().scriptOnce(QStringLiteral("workcenter/jobposts"), standin::Reply::envelope(200, jobs));
        auto *view = new AcountSet_JobView(&host);
        shown = [view] { return int(view->rows().size()); };
    } else {
        QJsonArray ads;
        for (int i = 0; i < count; ++i)
            ads.append(QJsonObject{{"id", i + 1}, {"url", QString()}});
        fixture->server().scriptOnce(QStringLiteral("workcenter/managerbanner"), standin::Reply::envelope(200, ads));
        auto *home = new ManagerMainPageWidget(&host);
        auto *carousel = home->findChild<QWidget *>(QStringLiteral("widget_ads"));
        shown = [carousel] { return int(carousel->findChildren<ImageShowLabel *>().size()); };
    }
    // Thousands of entries take longer than an ordinary reply, hence the explicit, test-wide
    // waiting time. The count must match exactly, so a list cut at a limit such as 5000 would keep
    // this waiting until it fails.
    QTRY_COMPARE_WITH_TIMEOUT(shown(), count, kTestWaitMs);
    QVERIFY(alerts.shown.isEmpty());
    // A complaint could come as an alert or as a tip. Tips may exist without being shown, so it is
    // their hidden state that is examined and not their mere presence.
    const QList<Tip *> tips = host.findChildren<Tip *>();
    QVERIFY(std::none_of(tips.cbegin(), tips.cend(), [](Tip *tip) { return !tip->isHidden(); }));
    if (page == 1) {
        // The jobs page stored its list as the jobs dictionary: the company's own back.
        BaseSqlObject jobs;
        QSignalSpy done(&jobs, &BaseSqlObject::allLoadFinish);
        jobs.updataSqlData(4);
        QVERIFY(done.wait(kTestWaitMs));
    }
}

void TestCompanyAdmin::computerSwitchAndRefusal()
{
    ScriptedAlerts alerts;
    ComputerAuthorizeWidget page;
    auto *stores = page.findChild<CustomComboBox *>(QStringLiteral("comboBox_store"));
    QTRY_VERIFY(stores->count() > 1);
    QTRY_VERIFY(!page.rows().isEmpty());
    // The start is known to be off because init has turned off the switch of the company and those
    // of the stores.
    QVERIFY(!page.switchShownOn());

    // A store chosen: its computers from page 1.
    stores->setCurrentIndex(1);
    const QJsonObject menu = sessionCall(api::workcenter_authmenulist).data.toObject();
    // The first entry of the box stands for all stores, so its index 1 corresponds to the first
    // store of the menu reply.
    const int storeId = menu.value("store").toArray().first().toObject().value("storeid").toInt();
    QTRY_COMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).last().field("storeid").toInt(),
                 storeId);
    const int storeComputers = computersOnServer(storeId).size();
    QTRY_COMPARE(page.rows().size(), storeComputers);

    // Switched on for that store: the store stays chosen once the store list
    // is back, its switch reads on there and at the server, and its
    // computers are shown from page 1.
    const int pagesBefore = fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).size();
    page.findChild<QPushButton *>(QStringLiteral("openButton"))->click();
    // Checked without waiting: the switch changes its look at the click, before the server has
    // answered. The lines after it make sure that the state also holds once the answer and the new
    // store list are in.
    QVERIFY(page.switchShownOn());
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("workcenter/setauth")), 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/setauth")).first().field("storeid").toInt(), storeId);
    QTRY_COMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).size(), pagesBefore + 1);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).last().field("storeid").toInt(),
             storeId);
    QCOMPARE(stores->currentIndex(), 1);
    QCOMPARE(page.storeIndex(), 1);
    QVERIFY(page.switchShownOn());
    QVERIFY(sessionCall(api::workcenter_authmenulist).data.toObject().value("store").toArray().first().toObject()
                .value("auth").toBool());
    QTRY_COMPARE(page.rows().size(), storeComputers);
    // The company-wide switch is still off.
    stores->setCurrentIndex(0);
    QTRY_VERIFY(!page.switchShownOn());
    stores->setCurrentIndex(1);
    QTRY_VERIFY(page.switchShownOn());

    // A refused switch is drawn again as the server has it.
    fixture->server().scriptOnce(QStringLiteral("workcenter/setauth"),
                                 standin::Reply::envelope(405, QJsonValue(), QStringLiteral("不允许")));
    page.findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    QVERIFY(!page.switchShownOn());
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("workcenter/setauth")), 2);
    QTRY_VERIFY(page.switchShownOn());
    QVERIFY(sessionCall(api::workcenter_authmenulist).data.toObject().value("store").toArray().first().toObject()
                .value("auth").toBool());
    // Off again, for the other tests.
    QVERIFY(sessionCall(api::workcenter_setauth,
                        FormBody().add(QStringLiteral("status"), 0).add(QStringLiteral("storeid"), storeId))
                .success);
}

void TestCompanyAdmin::computerSwitchOfferedWhereTheServerTakesIt_data()
{
    QTest::addColumn<QString>("job");
    QTest::newRow("总经理") << QString();
    QTest::newRow("店长") << QStringLiteral("店长");
}

// For every store the box offers, and for the whole company, the sign-in
// switch is live exactly where the server takes it from the user; where it
// is not, it is drawn disabled and the page says why beside it. What the
// server takes is asked without a state, which it refuses after the rights.
void TestCompanyAdmin::computerSwitchOfferedWhereTheServerTakesIt()
{
    QFETCH(QString, job);
    QVERIFY(fixture->signInAsMember(job));
    QVERIFY(downloadTables({4, 5, 8, 9, 11}));
    ScriptedAlerts alerts;
    ComputerAuthorizeWidget page;
    auto *stores = page.findChild<CustomComboBox *>(QStringLiteral("comboBox_store"));
    QTRY_VERIFY(stores->count() > 1);
    const QJsonArray menu = sessionCall(api::workcenter_authmenulist).data.toObject().value("store").toArray();
    // Ties the positions together: entry i of the box belongs to entry i - 1 of the menu, and
    // entry 0 to the company as a whole. The loop below uses this to find the store id.
    QCOMPARE(stores->count(), menu.size() + 1);
    int refusedChoices = 0;
    for (int i = 0; i < stores->count(); ++i) {
        stores->setCurrentIndex(i);
        const int storeId = i ? menu.at(i - 1).toObject().value("storeid").toInt() : 0;
        // The probe leaves out the state. A user with the right gets as far as the complaint about
        // the parameters, one without it is turned away before that. So the right can be read from
        // the message while no switch is actually turned.
        FormBody probe;
        if (storeId)
            probe.add(QStringLiteral("storeid"), storeId);
        const SessionOutcome asked = sessionCall(api::workcenter_setauth, probe.toUtf8());
        const bool taken = !asked.success && asked.message == QStringLiteral("参数错误");
        QString why;
        // Both buttons must agree with the server, for a half disabled switch would still offer an
        // action that is refused. A tip is present exactly when the button is disabled, and its
        // text is compared with the line shown on the page.
        for (const char *name : {"openButton", "closeButton"}) {
            auto *button = page.findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button->isEnabled() == taken, qPrintable(QStringLiteral("%1 %2: %3").arg(name).arg(i).arg(asked.message)));
            QCOMPARE(button->toolTip().isEmpty(), taken);
            if (!taken)
                QVERIFY2(drawnDisabled(button), name);
            why = button->toolTip();
        }
        auto *line = page.findChild<QLabel *>(QStringLiteral("label_noRight"));
        QVERIFY(line);
        QCOMPARE(line->isVisibleTo(&page), !taken);
        if (!taken)
            QCOMPARE(line->text(), why);
        refusedChoices += taken ? 0 : 1;
    }
    // The manager turns every switch; a store's manager her store's alone.
    QCOMPARE(refusedChoices, job.isEmpty() ? 0 : 1);
    // The test has been working as another member. Signing the manager in again leaves the session
    // as the rest of the suite expects it.
    signInManager();
}

void TestCompanyAdmin::computerPagingOfTwenty()
{
    ScriptedAlerts alerts;
    ComputerAuthorizeWidget page;
    QTRY_VERIFY(!page.rows().isEmpty());
    page.lastPage();
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("当前已是第一页，无法向前翻页了！"));
    // Twenty rows make a full page, which is what lets the page assume that another may follow.
    // With fewer the step forward would already be refused.
    QJsonArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(QJsonObject{{"id", 9000000 + i}, {"mac", QStringLiteral("PC-%1").arg(i)}, {"status", false},
                                  {"statusname", "未绑定"}, {"lastname", ""}, {"lasttime", ""}});
    fixture->server().scriptOnce(QStringLiteral("workcenter/authposts"), standin::Reply::envelope(200, twenty));
    // Choosing the entry that is already current loads its first page again, and that request
    // takes the scripted reply.
    page.storeChooseDeal(0);
    QTRY_COMPARE(page.rows().size(), 20);
    // Seven digits go whole.
    static_cast<ComputerAuthorizeListView *>(page.rows().first())->blindComputerAuthCode();
    QTRY_VERIFY(!fixture->server().requestsTo(QStringLiteral("workcenter/authbind")).isEmpty());
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/authbind")).first().field("id"),
             QStringLiteral("9000000"));
    alerts.waitForBox(1);
    // An empty second page is still entered, so the page number becomes 2. From there the next
    // step forward is refused with a message, and the number stays at 2.
    fixture->server().scriptOnce(QStringLiteral("workcenter/authposts"), standin::Reply::envelope(200, QJsonArray()));
    page.nextPage();
    QTRY_COMPARE(page.page(), 2);
    QTRY_VERIFY(page.rows().isEmpty());
    // The number of boxes so far is the index of the next one. Reading it here avoids counting by
    // hand how many messages the steps above have raised.
    const int warned = alerts.shown.size();
    page.nextPage();
    QCOMPARE(textOf(alerts.waitForBox(warned)), QStringLiteral("当前已是最后一页！"));
    QCOMPARE(page.page(), 2);
    // Another store starts again at its first page, through the box as a
    // user turns it.
    const int asked = fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).size();
    page.findChild<CustomComboBox *>(QStringLiteral("comboBox_store"))->setCurrentIndex(1);
    QTRY_VERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).size() > asked);
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).last().field("pageindex"),
             QStringLiteral("1"));
    // The page number moves with the answer, which may come after the request.
    QTRY_COMPARE(page.page(), 1);
    QTRY_VERIFY(!page.rows().isEmpty());
}

namespace {

// Larger than 2147483647, the greatest value of a 32-bit int, and well below 2^53, so a double in
// JSON still holds it exactly.
constexpr qint64 kIdPastAnInt = 3000000000;

// The one row each administration list is answered with, under id.
QJsonValue listWithId(const QString &path, const QJsonValue &id, bool bound = false)
{
    // Each path has its own shape: the staff list is an object with total and data, the others are
    // plain arrays, and a path not named here gets a job row. The id is passed as a JSON value so
    // that a test may give a number, a text or Undefined. QJsonObject does not store an undefined
    // value, so the row then has no id field at all.
    if (path == QLatin1String("call/getstaffInfo"))
        return QJsonObject{{"total", 1},
                           {"data", QJsonArray{QJsonObject{{"id", id}, {"name", "远员"}, {"phone", "13800000009"},
                                                           {"storeid", QString::number(kIdPastAnInt)}, {"storename", "远店"},
                                                           {"job", "经纪人"}, {"statusname", "已加入"}, {"isboss", false}}}}};
    if (path == QLatin1String("workcenter/authposts"))
        return QJsonArray{QJsonObject{{"id", id}, {"mac", "PC-远"}, {"status", bound}, {"statusname", bound ? "已绑定" : "未绑定"},
                            {"lastname", ""}, {"lasttime", ""}}};
    if (path == QLatin1String("workcenter/storeposts"))
        return QJsonArray{QJsonObject{{"id", id}, {"name", "远店"}, {"address", "长江路1号"}, {"manager", "张远"},
                            {"managerphone", "13800000001"}, {"isdefalut", false}}};
    return QJsonArray{QJsonObject{{"id", id}, {"name", "远职"}, {"describe", "远方"}, {"contents", "远方"}}};
}

QWidget *listPageOf(const QString &path)
{
    // Builds the page that asks for the given list; the caller becomes its owner. The load begins
    // with construction, so a reply meant for the first load has to be scripted before this is
    // called.
    if (path == QLatin1String("workcenter/authposts"))
        return new ComputerAuthorizeWidget;
    if (path == QLatin1String("workcenter/storeposts"))
        return new AcountSet_StoreView;
    if (path == QLatin1String("call/getstaffInfo"))
        return new PersonManagerWidget;
    return new AcountSet_JobView;
}

QList<QWidget *> rowsOf(QWidget *page)
{
    // The pages share no base class with a rows method, so the type is tried one after the other.
    // The last line casts without a test and therefore expects one of the four pages that
    // listPageOf can make.
    if (auto *computers = qobject_cast<ComputerAuthorizeWidget *>(page))
        return computers->rows();
    if (auto *stores = qobject_cast<AcountSet_StoreView *>(page))
        return stores->rows();
    if (auto *staff = qobject_cast<PersonManagerWidget *>(page))
        return staff->rows();
    return static_cast<AcountSet_JobView *>(page)->rows();
}

bool toldWrongShape(QWidget *page)
{
    // Looks through the labels at any depth for the text that the shared reply check uses. It does
    // not ask whether the label is visible.
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text() == replyshape::wrongShapeText())
            return true;
    }
    return false;
}

} // namespace

// An id past what an int holds goes back whole: read as an int it was 0, so
// 绑定, 解绑 and 删除 acted on no computer or store, and saving an edited
// job added a second one and said "添加职位成功!".
void TestCompanyAdmin::idsPastAnIntGoBackWhole_data()
{
    // One line of the table is one way in which a row's id goes back to the server: which list it
    // comes from, which button is pressed, which request must follow and which message tells of
    // success. An empty message means that no box is expected to be checked.
    QTest::addColumn<QString>("listPath");
    QTest::addColumn<QString>("button");   // of the row
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("writePath");
    QTest::addColumn<QString>("told");
    QTest::newRow("computer bound") << "workcenter/authposts" << "bindBtn" << false << "workcenter/authbind"
                                    << "绑定电脑成功！";
    QTest::newRow("computer unbound") << "workcenter/authposts" << "bindBtn" << true << "workcenter/authbind"
                                      << "解绑电脑成功！";
    QTest::newRow("computer deleted") << "workcenter/authposts" << "deleteBtn" << false << "workcenter/authdelete"
                                      << "删除绑定电脑成功！";
    QTest::newRow("store deleted") << "workcenter/storeposts" << "deleteBtn" << false << "workcenter/storedel"
                                   << "删除门店成功！";
    QTest::newRow("store edited") << "workcenter/storeposts" << "editBtn" << false << "workcenter/storemodify"
                                  << "修改成功！";
    QTest::newRow("job edited") << "workcenter/jobposts" << "editBtn" << false << "workcenter/jobedit"
                                << "修改职位成功!";
    QTest::newRow("job deleted") << "workcenter/jobposts" << "deleteBtn" << false << "workcenter/jobdelete" << "";
    // A member's row acts through its operation box.
    QTest::newRow("member's computer locked") << "call/getstaffInfo" << "锁定电脑" << false << "workcenter/pcstatus"
                                              << "锁定电脑端成功！";
}

void TestCompanyAdmin::idsPastAnIntGoBackWhole()
{
    QFETCH(QString, listPath);
    QFETCH(QString, button);
    QFETCH(bool, bound);
    QFETCH(QString, writePath);
    QFETCH(QString, told);
    ScriptedAlerts alerts;
    // The script stays in force for each request to the list, so the reload after the write gets
    // the same row again. The write itself is scripted as well, since the demo company has no
    // record with this id.
    fixture->server().script(listPath, standin::Reply::envelope(200, listWithId(listPath, double(kIdPastAnInt), bound)));
    // The store's staff, for the editor's manager.
    fixture->server().script(QStringLiteral("workcenter/stafflist"),
                             standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 7}, {"name", "张远"},
                                                                                  {"phone", "13800000001"}}}));
    // The path for adding a job is answered too, although it must not be asked. A save that lost
    // the id would turn into an addition; the check below for an empty log on that path is what
    // reveals it.
    for (const QString path : {writePath, QStringLiteral("workcenter/jobadd")})
        fixture->server().script(path, standin::Reply::envelope(200, QJsonValue()));
    std::unique_ptr<QWidget> page(listPageOf(listPath));
    QTRY_COMPARE(rowsOf(page.get()).size(), 1);
    if (auto *member = qobject_cast<PersonManagerListView *>(rowsOf(page.get()).first()))
        member->operateClick(button);
    else
        rowsOf(page.get()).first()->findChild<QPushButton *>(button)->click();
    if (button == QLatin1String("deleteBtn"))
        confirm(alerts.waitForBox(0));
    if (button == QLatin1String("editBtn")) {
        QWidget *form = listPath == QLatin1String("workcenter/jobposts")
                            ? static_cast<QWidget *>(page->findChild<AcountSet_AddJobWidget *>())
                            : page->findChild<AcountSet_StoreMessageEditWidget *>();
        QVERIFY(form);
        // The editor for a store allows saving only once the store's staff has been loaded.
        // Clicking a disabled button would do nothing, so the test waits for it to become enabled.
        auto *sure = form->findChild<QToolButton *>(QStringLiteral("sureToolButton"));
        QTRY_VERIFY(sure->isEnabled());
        sure->click();
    }
    QTRY_COMPARE(fixture->server().requestsTo(writePath).size(), 1);
    // Compared as text: the field must read 3000000000, neither 0 nor a number cut down to 32 bits
    // nor one in exponent form.
    QCOMPARE(fixture->server().requestsTo(writePath).first().field(QStringLiteral("id")), QString::number(kIdPastAnInt));
    QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/jobadd")).isEmpty());
    // The id is used a second time in this flow, to ask for the staff of the store. It must be
    // whole there too, or the editor would offer the managers of some other store or none.
    if (listPath == QLatin1String("workcenter/storeposts") && button == QLatin1String("editBtn"))
        QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/stafflist")).last().field(QStringLiteral("storeid")),
                 QString::number(kIdPastAnInt));
    if (!told.isEmpty())
        QTRY_VERIFY(std::any_of(alerts.shown.cbegin(), alerts.shown.cend(),
                                [&](const QPointer<AlertWidget> &box) { return box && textOf(box) == told; }));
    fixture->server().clearScripts();
}

// An id of 12.5 names no record: the list is of the wrong shape and keeps
// what it showed, so no button acts on an id read as 12 or 0.
void TestCompanyAdmin::fractionIdsAreToldMalformed_data()
{
    QTest::addColumn<QString>("listPath");
    QTest::addColumn<QJsonValue>("id");
    // The values are the ways in which an id can fail to name a record: a fraction, as number or
    // as text, zero, a negative number, no field at all, and 1e17, which is beyond 2^53, where a
    // double no longer tells neighbouring integers apart.
    QTest::newRow("computer 12.5") << "workcenter/authposts" << QJsonValue(12.5);
    QTest::newRow("store 12.5") << "workcenter/storeposts" << QJsonValue(12.5);
    QTest::newRow("job 12.5") << "workcenter/jobposts" << QJsonValue(12.5);
    QTest::newRow("job \"12.5\"") << "workcenter/jobposts" << QJsonValue(QStringLiteral("12.5"));
    QTest::newRow("store past what a JSON number holds") << "workcenter/storeposts" << QJsonValue(1e17);
    QTest::newRow("computer 0") << "workcenter/authposts" << QJsonValue(0);
    QTest::newRow("store -5") << "workcenter/storeposts" << QJsonValue(-5);
    QTest::newRow("job without an id") << "workcenter/jobposts" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("member without an id") << "call/getstaffInfo" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("member 0") << "call/getstaffInfo" << QJsonValue(0);
    QTest::newRow("member \"12.5\"") << "call/getstaffInfo" << QJsonValue(QStringLiteral("12.5"));
}

void TestCompanyAdmin::fractionIdsAreToldMalformed()
{
    QFETCH(QString, listPath);
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> page(listPageOf(listPath));
    // The page first loads the true list. The count taken after that is what must still be shown
    // once the malformed reply has arrived, so the script is put in place only afterwards.
    QTRY_VERIFY(!rowsOf(page.get()).isEmpty());
    const int shown = rowsOf(page.get()).size();
    fixture->server().script(listPath, standin::Reply::envelope(200, listWithId(listPath, id)));
    const int asked = fixture->server().requestsTo(listPath).size();
    // The pages are made to reload each in its own way; choosing the current store again does it
    // for the computers. The final branch stands for the job page, the only type left.
    if (auto *computers = qobject_cast<ComputerAuthorizeWidget *>(page.get()))
        computers->storeChooseDeal(computers->storeIndex());
    else if (auto *stores = qobject_cast<AcountSet_StoreView *>(page.get()))
        stores->download_storeList();
    else if (auto *staff = qobject_cast<PersonManagerWidget *>(page.get()))
        staff->download_StaffList();
    else
        static_cast<AcountSet_JobView *>(page.get())->refreshJobList();
    QTRY_VERIFY(fixture->server().requestsTo(listPath).size() > asked);
    QTRY_VERIFY(toldWrongShape(page.get()));
    // The malformed reply holds one row. If it had been accepted even in part, the number of rows
    // would have changed to that, unless the list had a single row to begin with.
    QCOMPARE(rowsOf(page.get()).size(), shown);
    fixture->server().clearScripts();
}

void TestCompanyAdmin::computerLateReplyDropped()
{
    ScriptedAlerts alerts;
    ComputerAuthorizeWidget page;
    auto *stores = page.findChild<CustomComboBox *>(QStringLiteral("comboBox_store"));
    // More than two entries are needed: the one for all stores and two stores to switch between.
    QTRY_VERIFY(stores->count() > 2);
    QTRY_VERIFY(!page.rows().isEmpty());
    const QJsonArray menu = sessionCall(api::workcenter_authmenulist).data.toObject().value("store").toArray();
    const int second = menu.at(1).toObject().value("storeid").toInt();
    // Read before the late reply is scripted. A direct call made afterwards would take the
    // scripted answer for itself, as it goes to the same path.
    const int expected = computersOnServer(second).size();
    // The first store's page answers late, after the second store's.
    standin::Reply late = standin::Reply::envelope(
        200, QJsonArray{QJsonObject{{"id", 8888}, {"mac", "LATE"}, {"status", false}, {"statusname", "未绑定"}}});
    late.delayMs = 1200;
    fixture->server().scriptOnce(QStringLiteral("workcenter/authposts"), late);
    const int asked = fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).size();
    stores->setCurrentIndex(1);
    // Waits until the first store's request has reached the server and so has used up the script.
    // Only then is the second store chosen; otherwise its request could receive the delayed reply
    // and the order would be the wrong one.
    QTRY_VERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/authposts")).size() > asked);
    stores->setCurrentIndex(2);
    QTRY_COMPARE(page.rows().size(), expected);
    // Past the late reply: the stand-in has sent it and the page has read it.
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(page.rows().size(), expected);
    for (QWidget *row : page.rows())
        QVERIFY(static_cast<ComputerAuthorizeListView *>(row)->data().value("mac").toString() != QStringLiteral("LATE"));
}

void TestCompanyAdmin::failedSavesNeverShowAsSaved_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("failure");   // 0 a refusal, 1 a server error, 2 no answer
    // Five forms with two kinds of failure give ten rows, and the silent server adds one more. It
    // is tried on a single form, because each such row has to be left with an open request.
    for (const char *form : {"store add", "store edit", "job add", "move", "delete"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, refused").arg(form))) << QString::fromUtf8(form) << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1, server error").arg(form))) << QString::fromUtf8(form) << 1;
    }
    QTest::newRow("store add, silent") << "store add" << 2;
}

void TestCompanyAdmin::failedSavesNeverShowAsSaved()
{
    QFETCH(QString, form);
    QFETCH(int, failure);
    ScriptedAlerts alerts;
    standin::Reply reply = failure == 0   ? standin::Reply::envelope(405, QJsonValue(), QStringLiteral("不允许"))
                           : failure == 1 ? standin::Reply::raw(500, "Internal Server Error")
                                          : standin::Reply::envelope(200);
    reply.noAnswer = failure == 2;
    std::unique_ptr<QWidget> page;
    // The success signal belongs to a different class in each branch, so the spy is created there.
    // It has to exist before the save is started, or a signal emitted early would be missed.
    std::unique_ptr<QSignalSpy> saved;
    QString path;
    if (form == QStringLiteral("store add")) {
        auto *add = new AcountSet_AddStoreWidget;
        page.reset(add);
        add->findChild<QLineEdit *>(QStringLiteral("storeNameLineEdit"))->setText(QStringLiteral("失败店"));
        add->findChild<QLineEdit *>(QStringLiteral("storeAddressLineEdit"))->setText(QStringLiteral("路"));
        saved = std::make_unique<QSignalSpy>(add, &AcountSet_AddStoreWidget::addStoreSuccess);
        path = QStringLiteral("workcenter/storeadd");
        // The reply is set immediately before the save, after any direct calls and loads the
        // branch needs. It is used for one request, the save itself.
        fixture->server().scriptOnce(path, reply);
        add->dealAddStore();
    } else if (form == QStringLiteral("store edit")) {
        auto *edit = new AcountSet_StoreMessageEditWidget;
        page.reset(edit);
        const QJsonObject store = storesOnServer().first().toObject();
        edit->loadStore(QStringLiteral("失败店"), QStringLiteral("路"), QString(), QStringLiteral("13800000001"), QString(),
                        RecordId::of(store.value("id")));
        // The editor first loads the lists behind its boxes, and its button is enabled after that.
        // Saving earlier would test the waiting state and not the failure.
        QTRY_VERIFY(edit->findChild<QWidget *>(QStringLiteral("sureToolButton"))->isEnabled());
        saved = std::make_unique<QSignalSpy>(edit, &AcountSet_StoreMessageEditWidget::modifySuccess);
        path = QStringLiteral("workcenter/storemodify");
        fixture->server().scriptOnce(path, reply);
        edit->sureBtnClick();
    } else if (form == QStringLiteral("job add")) {
        auto *job = new AcountSet_AddJobWidget;
        page.reset(job);
        job->loadJob(QStringLiteral("失败职位"), QStringLiteral("x"), RecordId());
        saved = std::make_unique<QSignalSpy>(job, &AcountSet_AddJobWidget::addSuccess);
        path = QStringLiteral("workcenter/jobadd");
        fixture->server().scriptOnce(path, reply);
        job->deal_addJob();
    } else {
        const StaffManagerList_Model::ListData record = recordOf(handOverCandidate(false));
        // An invalid id means that handOverCandidate found nobody. The check stops the test here,
        // before a page is given an empty record.
        QVERIFY(record.id.isValid());
        if (form == QStringLiteral("move")) {
            auto *move = new PersonChangeNewStoreWidget;
            page.reset(move);
            move->setStaffData(record);
            // The page chooses a receiver for the listings from this list. As long as it is empty,
            // the form refuses by itself and the scripted failure would never be asked for.
            QTRY_VERIFY(!move->colleagues().isEmpty());
            saved = std::make_unique<QSignalSpy>(move, &PersonChangeNewStoreWidget::changeStoreSuccess);
            path = QStringLiteral("workcenter/changestorestaff");
            fixture->server().scriptOnce(path, reply);
            move->changeStore();
        } else {
            auto *remove = new PersonDeleteWidget;
            page.reset(remove);
            remove->setStaffData(record);
            QTRY_VERIFY(!remove->colleagues().isEmpty());
            saved = std::make_unique<QSignalSpy>(remove, &PersonDeleteWidget::deleteStaffSuccess);
            path = QStringLiteral("workcenter/delstaff");
            fixture->server().scriptOnce(path, reply);
            remove->deleteStaff();
        }
    }
    QTRY_COMPARE(fixture->server().requestsTo(path).size(), 1);
    if (failure != 2)
        QTRY_COMPARE(fixture->server().answerCount(path), 1);
    // A silent save stays unanswered; everything else has ended and been shown.
    QVERIFY(testwaits::settle(&fixture->server(), failure == 2 ? 1 : 0));
    QCOMPARE(saved->count(), 0);
    // Goes through the boxes of the whole test, whatever their number, and requires that none
    // speaks of success. A message about the failure is allowed at any place.
    for (const QPointer<AlertWidget> &box : alerts.shown)
        QVERIFY2(!textOf(box).contains(QStringLiteral("成功")), qPrintable(textOf(box)));
    // A failure the request does not tell itself is told as a warning.
    if (failure == 1)
        QTRY_VERIFY(!alerts.shown.isEmpty());
}

void TestCompanyAdmin::lockedOrUnboundComputerRefusesSignIn()
{
    const QVariantMap agent = fixture->agent();
    const QString phone = agent.value("phone").toString();
    const int id = agent.value("id").toInt();
    const QString password = fixture->company().demoAccount().password;
    // Signs in as the agent from the computer given by its address. The password is the one of the
    // demo account, which the staff of the demo company share in these tests.
    auto signIn = [&](const QString &mac) {
        return sessionCall(api::userinfo_signin, FormBody()
                                                     .add(QStringLiteral("phone"), phone)
                                                     .add(QStringLiteral("password"), password)
                                                     .add(QStringLiteral("mac"), mac));
    };
    // A status of 0 locks the member's sign-in on the computer and 1 allows it again, which is the
    // reverse of what the name might suggest. The result tells whether the request was accepted,
    // not whether he is locked.
    auto lock = [](int staff, int status) {
        return sessionCall(api::workcenter_pcstatus, FormBody()
                                                         .add(QStringLiteral("id"), staff)
                                                         .add(QStringLiteral("status"), status)
                                                         .add(QStringLiteral("type"), 0))
            .success;
    };
    QVERIFY(lock(id, 0));
    SessionOutcome outcome = signIn(QStringLiteral("AA-BB-CC-00-00-01"));
    QCOMPARE(outcome.code, 405);
    QCOMPARE(outcome.message, QStringLiteral("您的账号已被锁定电脑端登录，请联系管理员解锁！"));
    // Unlocking needs the manager, and the session has just been used for an attempt by the agent.
    // The same pattern follows each sign-in further down.
    signInManager();
    QVERIFY(lock(id, 1));
    QVERIFY(signIn(QStringLiteral("AA-BB-CC-00-00-01")).success);

    // Bound computers only for the whole company: an unknown one is put up
    // for binding and refused until it is bound.
    signInManager();
    QVERIFY(sessionCall(api::workcenter_setauth, FormBody().add(QStringLiteral("status"), 1)).success);
    outcome = signIn(QStringLiteral("AA-BB-CC-00-00-02"));
    QCOMPARE(outcome.code, 405);
    signInManager();
    // Remains 0 if the computer is not listed, which the check after the loop catches. The id
    // found is used for the binding later on.
    int pending = 0;
    for (const QJsonValue &row : computersOnServer())
        if (row.toObject().value("mac").toString() == QStringLiteral("AA-BB-CC-00-00-02")) {
            QCOMPARE(row.toObject().value("statusname").toString(), QStringLiteral("申请中"));
            pending = row.toObject().value("id").toInt();
        }
    QVERIFY(pending > 0);
    QCOMPARE(computer(pending).value("lastname").toString(), agent.value("name").toString());
    // A computer the administrator signed in from names the agent who
    // applied from it after him.
    QVERIFY(sessionCall(api::userinfo_signin, FormBody()
                                                  .add(QStringLiteral("phone"), fixture->demoPhone())
                                                  .add(QStringLiteral("password"), password)
                                                  .add(QStringLiteral("mac"), QStringLiteral("AA-BB-CC-00-00-03")))
                .success);
    QCOMPARE(signIn(QStringLiteral("AA-BB-CC-00-00-03")).code, 405);
    signInManager();
    bool named = false;
    for (const QJsonValue &row : computersOnServer())
        if (row.toObject().value("mac").toString() == QStringLiteral("AA-BB-CC-00-00-03")) {
            QCOMPARE(row.toObject().value("statusname").toString(), QStringLiteral("申请中"));
            QCOMPARE(row.toObject().value("lastname").toString(), agent.value("name").toString());
            named = true;
        }
    QVERIFY(named);
    // Approval is the same request as an ordinary binding, with status 1. Afterwards the agent's
    // sign-in from this address succeeds although the restriction is still on.
    QVERIFY(sessionCall(api::workcenter_authbind,
                        FormBody().add(QStringLiteral("id"), pending).add(QStringLiteral("status"), 1))
                .success);
    QVERIFY(signIn(QStringLiteral("AA-BB-CC-00-00-02")).success);
    signInManager();
    QCOMPARE(computer(pending).value("lastname").toString(), agent.value("name").toString());
    // The administrator is never shut out.
    QVERIFY(sessionCall(api::userinfo_signin, FormBody()
                                                  .add(QStringLiteral("phone"), fixture->demoPhone())
                                                  .add(QStringLiteral("password"), password)
                                                  .add(QStringLiteral("mac"), QStringLiteral("FF-FF-FF-FF-FF-FF")))
                .success);
    signInManager();
    // Turns the restriction off again for the company. Should a check above end the test early,
    // init does the same before the next one.
    QVERIFY(sessionCall(api::workcenter_setauth, FormBody().add(QStringLiteral("status"), 0)).success);
}

void TestCompanyAdmin::moveHandsListingsOver()
{
    ScriptedAlerts alerts;
    const QJsonObject staff = handOverCandidate(true);
    QVERIFY(!staff.isEmpty());
    const StaffManagerList_Model::ListData record = recordOf(staff);
    PersonChangeNewStoreWidget page;
    // The button row keeps the style's margins: 转店 never stands on the panel's edge.
    QCOMPARE(page.findChild<QWidget *>(QStringLiteral("widget_6"))->layout()->contentsMargins().left(),
             page.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    // Both boxes empty: the listings are asked first.
    page.changeStore();
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("请选择转店后该员工后房源处理给谁"));
    page.setStaffData(record);
    QTRY_VERIFY(!page.colleagues().isEmpty());
    for (const QVariantMap &colleague : page.colleagues())
        QVERIFY(RecordId::of(colleague.value("id")) != record.id);
    for (const QVariantMap &store : page.stores())
        QVERIFY(RecordId::of(store.value("id")) != record.storeid);
    QVERIFY(!page.stores().isEmpty());
    // The whole body is compared, so both the field names and their order are fixed here. The
    // staff is asked for the member's present store, since the receiver of his listings must be a
    // colleague from there.
    QCOMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/stafflist")).last().body,
             QByteArray("haveadmin=1&storeid=") + record.storeid.toString().toUtf8());
    // The page preselects the first colleague and the first other store. The test changes nothing
    // in the boxes and therefore expects exactly these two in the result.
    const QVariantMap heir = page.colleagues().first();
    const int newStore = page.stores().first().value("id").toInt();
    // Collected before the move, because afterwards the member's phone is no longer on the
    // listings and they could not be found by it.
    QList<int> held;
    for (int id : fixture->company().listingIds())
        if (fixture->company().listing(id).value("weihuren").toString().contains(record.phone))
            held << id;
    QVERIFY(!held.isEmpty());

    QSignalSpy moved(&page, &PersonChangeNewStoreWidget::changeStoreSuccess);
    page.changeStore();
    QCOMPARE(textOf(alerts.waitForBox(1)), QStringLiteral("该员工转店成功!"));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(staffRow(record.id.value()).value("storeid").toInt(), newStore);
    for (int id : held) {
        const QString holder = fixture->company().listing(id).value("weihuren").toString();
        QVERIFY(holder.contains(heir.value("phone").toString()));
        QVERIFY(!holder.contains(record.phone));
    }
    // A second move of the same member from his old store is refused.
    QCOMPARE(sessionCall(api::workcenter_changestorestaff, FormBody()
                                                               .add(QStringLiteral("id"), record.id)
                                                               .add(QStringLiteral("housetostaffid"), heir.value("id").toInt())
                                                               .add(QStringLiteral("newstoreid"), newStore))
                 .code,
             405);
}

void TestCompanyAdmin::deleteHandsOver_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pick");
    // The modes match the three radio buttons: mode 0 is radioButton_1, mode 1 radioButton_2, mode
    // 2 radioButton_3. The third needs a colleague to be picked, and the row without a pick
    // expects a warning in place of the deletion.
    QTest::newRow("to the store's pool") << 0 << false;
    QTest::newRow("to the company's pool") << 1 << false;
    QTest::newRow("to a colleague, none picked") << 2 << false;
    QTest::newRow("to a colleague") << 2 << true;
}

void TestCompanyAdmin::deleteHandsOver()
{
    QFETCH(int, mode);
    QFETCH(bool, pick);
    ScriptedAlerts alerts;
    // A member with customers is demanded whenever the deletion goes through, so that there is
    // something to hand over. For the row that stops at the warning anyone with a colleague will
    // do, which spares the search.
    const QJsonObject staff = handOverCandidate(false, mode != 2 || pick);
    QVERIFY(!staff.isEmpty());
    const StaffManagerList_Model::ListData record = recordOf(staff);
    // Must be read before the deletion, as the customers are afterwards listed under somebody else
    // or in a pool.
    const QList<int> customers = ownCustomers(record.id.value());

    PersonDeleteWidget page;
    // The chooser's visibility is tested with isVisible, which is true only inside a shown window.
    page.show();
    page.setStaffData(record);
    QTRY_VERIFY(!page.colleagues().isEmpty());
    for (const QVariantMap &colleague : page.colleagues())
        QVERIFY(RecordId::of(colleague.value("id")) != record.id);
    auto *chooser = page.findChild<QWidget *>(QStringLiteral("widget_chooseCustomer"));
    QVERIFY(!chooser->isVisible());
    auto *radio = page.findChild<QRadioButton *>(QStringLiteral("radioButton_%1").arg(mode + 1));
    radio->click();
    QCOMPARE(chooser->isVisible(), mode == 2);
    // Takes the last colleague for the customers, while the listings go to the preselected first
    // one. If the store has more than one colleague, the two fields of the request must then
    // differ, and a mix-up would show.
    const QVariantMap heir = page.colleagues().last();
    if (pick)
        page.chooseGiveCustomerToPerson(page.colleagues().size() - 1);
    QSignalSpy deleted(&page, &PersonDeleteWidget::deleteStaffSuccess);
    page.deleteStaff();
    if (mode == 2 && !pick) {
        QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("请选择删除该员工的客源处理给谁"));
        QVERIFY(testwaits::settle(&fixture->server()));
        QVERIFY(fixture->server().requestsTo(QStringLiteral("workcenter/delstaff")).isEmpty());
        return;
    }
    QCOMPARE(textOf(alerts.waitForBox(0)), QStringLiteral("删除该员工成功!"));
    QCOMPARE(deleted.count(), 1);
    const standin::Request sent = fixture->server().requestsTo(QStringLiteral("workcenter/delstaff")).first();
    QCOMPARE(sent.field("housetostaffid").toInt(), page.colleagues().first().value("id").toInt());
    // Either the pool or the colleague is named. For mode 2 the pool field is compared with a null
    // QString, which QString treats as equal to an empty one, and the colleague's id is filled;
    // for the pools it is the other way round, and the missing id reads as 0.
    QCOMPARE(sent.field("clientfenpeitype"), mode == 2 ? QString() : QString::number(mode));
    QCOMPARE(sent.field("clienttostaffid").toInt(), mode == 2 ? heir.value("id").toInt() : 0);
    QVERIFY(staffRow(record.id.value()).isEmpty());
    for (int id : customers) {
        const QJsonObject customer = customerDetail(id);
        // The new ntype by mode: 0 gives 1 for the store's pool, 1 gives 2 for the company's pool,
        // 2 gives 0 because the customer belongs to a member again. In that last case the phone
        // tells which member.
        QCOMPARE(customer.value("ntype").toInt(), mode == 0 ? 1 : mode == 1 ? 2 : 0);
        if (mode == 2)
            QCOMPARE(customer.value("authorphone").toString(), heir.value("phone").toString());
    }
}

void TestCompanyAdmin::handOverNamesTheChosenColleague_data()
{
    // The last column is both the expected id and a switch: when it is empty, the list of
    // colleagues itself must be refused and no hand-over sent.
    QTest::addColumn<bool>("move");
    QTest::addColumn<QJsonValue>("chosenId");   // of the second colleague, the one chosen
    QTest::addColumn<QString>("sent");          // empty: the colleagues are refused
    QTest::newRow("move, id past an int as a number") << true << QJsonValue(3000000001.0) << "3000000001";
    QTest::newRow("move, a colleague without an id") << true << QJsonValue(QJsonValue::Undefined) << "";
    QTest::newRow("move, a colleague of id 0") << true << QJsonValue(0) << "";
    QTest::newRow("delete, id past an int as text") << false << QJsonValue(QStringLiteral("3000000001")) << "3000000001";
    QTest::newRow("delete, a colleague without an id") << false << QJsonValue(QJsonValue::Undefined) << "";
    QTest::newRow("delete, a colleague of id -5") << false << QJsonValue(-5) << "";
}

// The listings (and on a delete the customers) go to the colleague chosen,
// named whole; a colleague without an id is told as a wrong reply and none
// is offered, so nothing is handed to nobody.
void TestCompanyAdmin::handOverNamesTheChosenColleague()
{
    QFETCH(bool, move);
    QFETCH(QJsonValue, chosenId);
    QFETCH(QString, sent);
    ScriptedAlerts alerts;
    const QJsonObject staff = handOverCandidate(move);
    QVERIFY(!staff.isEmpty());
    const StaffManagerList_Model::ListData record = recordOf(staff);
    // The id is inserted only if the row has one; otherwise the object simply lacks the field, as
    // a reply without an id would.
    QJsonObject chosen{{"name", QStringLiteral("乙")}, {"phone", "13800000002"}};
    if (!chosenId.isUndefined())
        chosen.insert(QStringLiteral("id"), chosenId);
    // Three persons are sent: the member himself, whom the page has to leave out, a colleague with
    // a good id, and the one to be chosen. In the list of colleagues the chosen one therefore
    // stands at index 1, and index 0 would send a different id.
    fixture->server().script(QStringLiteral("workcenter/stafflist"),
                             standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", staff.value("id")}, {"name", record.name}},
                                                                      QJsonObject{{"id", 3000000000.0},
                                                                                  {"name", QStringLiteral("甲")},
                                                                                  {"phone", "13800000001"}},
                                                                      chosen}));
    const QString writePath = move ? QStringLiteral("workcenter/changestorestaff") : QStringLiteral("workcenter/delstaff");
    fixture->server().script(writePath, standin::Reply::envelope(200, QJsonValue()));
    std::unique_ptr<QWidget> page;
    // The two pages have no common type, so each branch supplies three functions: reading the
    // colleagues, choosing the second, and sending. The rest of the test is then written once for
    // both.
    std::function<QList<QVariantMap>()> colleagues;
    std::function<void()> choose;
    std::function<void()> send;
    if (move) {
        auto *form = new PersonChangeNewStoreWidget;
        page.reset(form);
        form->setStaffData(record);
        colleagues = [form] { return form->colleagues(); };
        choose = [form] { form->findChild<QComboBox *>(QStringLiteral("comboBox_house"))->setCurrentIndex(1); };
        send = [form] { form->changeStore(); };
    } else {
        auto *form = new PersonDeleteWidget;
        page.reset(form);
        form->setStaffData(record);
        form->findChild<QRadioButton *>(QStringLiteral("radioButton_3"))->click();
        colleagues = [form] { return form->colleagues(); };
        choose = [form] {
            form->chooseGiveHouseToPerson(1);
            form->chooseGiveCustomerToPerson(1);
        };
        send = [form] { form->deleteStaff(); };
    }
    page->show();
    QTRY_COMPARE(fixture->server().requestsTo(QStringLiteral("workcenter/stafflist")).size(), 1);
    QVERIFY(testwaits::settle(&fixture->server()));
    if (sent.isEmpty()) {
        QTRY_VERIFY([&page] {
            for (const Tip *tip : page->findChildren<Tip *>()) {
                if (tip->text() == replyshape::wrongShapeText())
                    return true;
            }
            return false;
        }());
        // The whole list is refused for the sake of one bad entry; the colleague with the good id
        // is not offered either. Choosing index 1 in the empty box must then have no effect, and
        // the form answers with its warning about the listings.
        QVERIFY(colleagues().isEmpty());
        choose();
        send();
        QCOMPARE(textOf(alerts.waitForBox(0)), move ? QStringLiteral("请选择转店后该员工后房源处理给谁")
                                                    : QStringLiteral("请选择删除该员工的房源处理给谁"));
        QVERIFY(testwaits::settle(&fixture->server()));
        QVERIFY(fixture->server().requestsTo(writePath).isEmpty());
        return;
    }
    QCOMPARE(colleagues().size(), 2);
    choose();
    send();
    QTRY_COMPARE(fixture->server().requestsTo(writePath).size(), 1);
    const standin::Request request = fixture->server().requestsTo(writePath).first();
    // Compared as text for the same reason as in the tests of long ids: 3000000001 has to arrive
    // whole, whether the reply gave it as a number or as a string.
    QCOMPARE(request.field(QStringLiteral("housetostaffid")), sent);
    if (!move)
        QCOMPARE(request.field(QStringLiteral("clienttostaffid")), sent);
}

void TestCompanyAdmin::heirFindsTheListingsAsHisOwn_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("moved to another store") << true;
    QTest::newRow("deleted") << false;
}

// "我的出售" and "我的出租" are the listings whose owner phone is the
// user's: what a moved or deleted member owned must be the heir's there,
// sale and rent alike, with the owner's name beside the phone.
void TestCompanyAdmin::heirFindsTheListingsAsHisOwn()
{
    QFETCH(bool, move);
    const QList<int> ids = fixture->company().listingIds();
    // Two indexes over the listings by the owner's phone: which ones he owns, and which types
    // occur among them. A member whose set is exactly {0, 1} owns both sorts, sale and rent.
    QHash<QString, QList<int>> owned;
    QHash<QString, QSet<int>> kinds;
    for (int id : ids) {
        const QVariantMap listing = fixture->company().listing(id);
        owned[listing.value("userphone").toString()] << id;
        kinds[listing.value("userphone").toString()] << listing.value("types").toInt();
    }
    const QJsonArray rows = staffRows();
    const QString agentPhone = fixture->agent().value("phone").toString();
    QJsonObject target, heir;
    for (const QJsonValue &value : rows) {
        const QJsonObject staff = value.toObject();
        const QString phone = staff.value("phone").toString();
        // The first condition skips the remaining members once a pair is found, since the break
        // further down leaves only the inner loop. Besides having both sorts of listings, the
        // member must not be one that other tests sign in with.
        if (!target.isEmpty() || staff.value("isboss").toBool() || staff.value("statusname").toString() != QStringLiteral("已加入")
            || phone == fixture->demoPhone() || phone == agentPhone || kinds.value(phone) != QSet<int>{0, 1})
            continue;
        for (const QJsonValue &other : rows) {
            const QJsonObject colleague = other.toObject();
            if (colleague.value("storeid") == staff.value("storeid") && colleague.value("id") != staff.value("id")
                && colleague.value("statusname").toString() == QStringLiteral("已加入")) {
                target = staff;
                heir = colleague;
                break;
            }
        }
    }
    QVERIFY2(!target.isEmpty(), "no member who owns sale and rent listings and has a colleague");
    int newStore = 0;
    for (const QJsonValue &store : storesOnServer())
        if (store.toObject().value("id").toInt() != target.value("storeid").toInt())
            newStore = store.toObject().value("id").toInt();
    QVERIFY(newStore > 0);
    // Both counts are taken from the index built before the request. They describe the old state,
    // with which the new one is compared.
    const QList<int> held = owned.value(target.value("phone").toString());
    const int heirsBefore = owned.value(heir.value("phone").toString()).size();

    FormBody body;
    // Goes straight to the server, as this test is about what becomes of the listings and not
    // about the pages. A move names the new store, a deletion the pool for the customers; the
    // receiver of the listings is named in both.
    body.add(QStringLiteral("id"), target.value("id").toInt()).add(QStringLiteral("housetostaffid"), heir.value("id").toInt());
    if (move)
        body.add(QStringLiteral("newstoreid"), newStore);
    else
        body.add(QStringLiteral("clientfenpeitype"), 0);
    QVERIFY(sessionCall(move ? api::workcenter_changestorestaff : api::workcenter_delstaff, body).success);

    int heirs = 0;
    for (int id : ids) {
        const QVariantMap listing = fixture->company().listing(id);
        QVERIFY(listing.value("userphone").toString() != target.value("phone").toString());
        heirs += listing.value("userphone").toString() == heir.value("phone").toString();
    }
    // Nothing may be lost or counted twice. If the heir owned 4 listings and the member 3, the
    // heir has to own 7 afterwards, and the loop has already made sure that none is left with the
    // member.
    QCOMPARE(heirs, heirsBefore + held.size());
    for (int id : held) {
        const QVariantMap listing = fixture->company().listing(id);
        // Phone, name and store have to change together on each listing. Were the phone alone
        // replaced, it would stand beside the name of the former owner.
        QCOMPARE(listing.value("userphone").toString(), heir.value("phone").toString());
        QCOMPARE(listing.value("author").toString(), heir.value("name").toString());
        QCOMPARE(listing.value("storeid").toInt(), heir.value("storeid").toInt());
    }
}

void TestCompanyAdmin::pendingComputerKeepsItsApplicant_data()
{
    QTest::addColumn<bool>("administrator");   // who signs in on it next
    QTest::newRow("the administrator, who is never shut out") << true;
    QTest::newRow("another member, refused as well") << false;
}

// A computer waiting for approval names its applicant until it is decided:
// whoever signs in on it meanwhile is not the one the administrator admits.
void TestCompanyAdmin::pendingComputerKeepsItsApplicant()
{
    QFETCH(bool, administrator);
    const QVariantMap agent = fixture->agent();
    const QString password = fixture->company().demoAccount().password;
    // Each data row has a computer of its own. The first row ends with its computer bound, and a
    // second use of the same address would no longer start with an application.
    const QString mac = administrator ? QStringLiteral("AA-BB-CC-00-01-01") : QStringLiteral("AA-BB-CC-00-01-02");
    auto signIn = [&](const QString &phone) {
        return sessionCall(api::userinfo_signin, FormBody()
                                                     .add(QStringLiteral("phone"), phone)
                                                     .add(QStringLiteral("password"), password)
                                                     .add(QStringLiteral("mac"), mac));
    };
    auto row = [&] {
        for (const QJsonValue &computer : computersOnServer())
            if (computer.toObject().value("mac").toString() == mac)
                return computer.toObject();
        return QJsonObject();
    };
    QString next = fixture->demoPhone();
    // For the second row another ordinary member is looked for, neither the agent nor the demo
    // account. The last match is kept, and an id of 0 after the loop means that there was none.
    if (!administrator) {
        int nextId = 0;
        for (const QJsonValue &value : staffRows()) {
            const QJsonObject staff = value.toObject();
            if (!staff.value("isboss").toBool() && staff.value("statusname").toString() == QStringLiteral("已加入")
                && staff.value("phone").toString() != agent.value("phone").toString()
                && staff.value("phone").toString() != fixture->demoPhone()) {
                next = staff.value("phone").toString();
                nextId = staff.value("id").toInt();
            }
        }
        QVERIFY(nextId > 0);
        // Refused for the computer, not for a lock of his own.
        QVERIFY(sessionCall(api::workcenter_pcstatus, FormBody()
                                                          .add(QStringLiteral("id"), nextId)
                                                          .add(QStringLiteral("status"), 1)
                                                          .add(QStringLiteral("type"), 0))
                    .success);
    }
    QVERIFY(sessionCall(api::workcenter_setauth, FormBody().add(QStringLiteral("status"), 1)).success);
    QCOMPARE(signIn(agent.value("phone").toString()).code, 405);
    signInManager();
    // The state after the agent's refused attempt. It is kept as the reference for the applicant's
    // name and time after the second sign-in.
    const QJsonObject applied = row();
    QCOMPARE(applied.value("statusname").toString(), QStringLiteral("申请中"));
    QCOMPARE(applied.value("lastname").toString(), agent.value("name").toString());

    // The same expression covers both rows: the administrator gets in, the other member does not.
    // In neither case may the attempt change the application.
    QCOMPARE(signIn(next).success, administrator);
    signInManager();
    const QJsonObject after = row();
    QCOMPARE(after.value("statusname").toString(), QStringLiteral("申请中"));
    QCOMPARE(after.value("lastname").toString(), agent.value("name").toString());
    // The time is compared as well as the name, because an update that wrote the same applicant
    // again with a new time would otherwise go unnoticed.
    QCOMPARE(after.value("lasttime").toString(), applied.value("lasttime").toString());
    // The computer stays one row of the list, and once bound it is listed
    // as bound only.
    auto states = [&] {
        // Collects the state of each row with this address, so that the comparison with a list of
        // one element also rules out a second row for the same computer.
        QStringList found;
        for (const QJsonValue &computer : computersOnServer())
            if (computer.toObject().value("mac").toString() == mac)
                found << computer.toObject().value("statusname").toString();
        return found;
    };
    QCOMPARE(states(), QStringList{QStringLiteral("申请中")});
    QVERIFY(sessionCall(api::workcenter_authbind, FormBody()
                                                      .add(QStringLiteral("id"), applied.value("id").toInt())
                                                      .add(QStringLiteral("status"), 1))
                .success);
    QCOMPARE(states(), QStringList{QStringLiteral("已绑定")});
    QVERIFY(sessionCall(api::workcenter_setauth, FormBody().add(QStringLiteral("status"), 0)).success);
}

void TestCompanyAdmin::rightsGuardTheServer()
{
    const QVariantMap agent = fixture->agent();
    const QString phone = agent.value("phone").toString();
    // Rights belong to the job and not to the person. The grant below is made for the agent's job,
    // and he gains the right through it.
    const int job = fixture->company().staff(phone).jobId;
    const int ownStore = fixture->company().staff(phone).storeId;
    int otherStore = 0;
    for (const QJsonValue &store : storesOnServer())
        if (store.toObject().value("id").toInt() != ownStore)
            otherStore = store.toObject().value("id").toInt();
    QVERIFY(otherStore > 0);
    auto addStore = [] {
        return sessionCall(api::workcenter_storeadd,
                           FormBody().add(QStringLiteral("name"), QStringLiteral("权限店")).add(QStringLiteral("address"), "x"));
    };
    // Takes the store as a parameter, as the right may be limited to the member's own store. The
    // same request is made for his store and for another one.
    auto computers = [](int store) {
        return sessionCall(api::workcenter_authposts,
                           FormBody().add(QStringLiteral("storeid"), store).add(QStringLiteral("pageindex"), 1));
    };
    auto addJob = [] {
        return sessionCall(api::workcenter_jobadd,
                           FormBody().add(QStringLiteral("name"), QStringLiteral("权限职位")).add(QStringLiteral("describe"), "x"));
    };
    // The starting point: without the rights each of the three requests is answered with 405. Only
    // against this does the success after the grant mean anything.
    QVERIFY(fixture->signIn(phone));
    QCOMPARE(addStore().code, 405);
    QCOMPARE(computers(ownStore).code, 405);
    QCOMPARE(addJob().code, 405);

    // Items 35 and 3 (the own store only) granted: stores may be added and
    // the own store's computers read, not another store's; jobs stay the
    // manager's.
    signInManager();
    QVERIFY(sessionCall(api::workcenter_jobedit, grantBody(job, {{35, 0}, {3, 1}}, true)).success);
    // Signs the agent in again after the manager has changed the rights, since the requests that
    // follow must be judged as his.
    QVERIFY(fixture->signIn(phone));
    QVERIFY(addStore().success);
    QVERIFY(computers(ownStore).success);
    QCOMPARE(computers(otherStore).code, 405);
    QCOMPARE(sessionCall(api::workcenter_setauth, FormBody().add(QStringLiteral("status"), 1)).code, 405);
    QCOMPARE(addJob().code, 405);

    // Withdrawn: refused at once.
    signInManager();
    // The same items are sent with selected false, which takes them back. The very next requests
    // of the agent must be refused.
    QVERIFY(sessionCall(api::workcenter_jobedit, grantBody(job, {{35, 0}, {3, 0}}, false)).success);
    QVERIFY(fixture->signIn(phone));
    QCOMPARE(computers(ownStore).code, 405);
    QCOMPARE(sessionCall(api::workcenter_storedel,
                         FormBody().add(QStringLiteral("id"), storeNamed(QStringLiteral("权限店")).value("id").toInt()))
                 .code,
             405);
    signInManager();
    // Removes the store that the agent added while he had the right. It has to be done by the
    // manager, who signed in on the line before.
    QVERIFY(sessionCall(api::workcenter_storedel,
                        FormBody().add(QStringLiteral("id"), storeNamed(QStringLiteral("权限店")).value("id").toInt()))
                .success);
}

// A text past the server's limit is refused as too long, never as missing.
void TestCompanyAdmin::tooLongTextsAreToldSo_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // One character past the limit of 100. The other limits are passed by one as well: 41
    // characters for 40, 51 for 50, and 201 for 200, so each row tests the smallest text that is
    // too long.
    const QString longText(101, QLatin1Char('x'));
    QTest::newRow("store address") << QString(api::workcenter_storeadd)
                                   << FormBody().add(QStringLiteral("name"), QStringLiteral("长地址店"))
                                          .add(QStringLiteral("address"), longText).toUtf8()
                                   << QStringLiteral("门店地址不能超过100个字");
    QTest::newRow("store name") << QString(api::workcenter_storeadd)
                                << FormBody().add(QStringLiteral("name"), longText)
                                       .add(QStringLiteral("address"), QStringLiteral("地址")).toUtf8()
                                << QStringLiteral("门店名称不能超过100个字");
    QTest::newRow("job name") << QString(api::workcenter_jobadd)
                              << FormBody().add(QStringLiteral("name"), longText.left(41))
                                     .add(QStringLiteral("describe"), QStringLiteral("描述")).toUtf8()
                              << QStringLiteral("职位名称不能超过40个字");
    QTest::newRow("job description") << QString(api::workcenter_jobadd)
                                     << FormBody().add(QStringLiteral("name"), QStringLiteral("长描述职位"))
                                            .add(QStringLiteral("describe"), QString(201, QLatin1Char('y'))).toUtf8()
                                     << QStringLiteral("职位描述不能超过200个字");
    QTest::newRow("company short name") << QString(api::workcenter_companyedit)
                                        << FormBody().add(QStringLiteral("name"), QStringLiteral("公司"))
                                               .add(QStringLiteral("sname"), longText.left(51)).toUtf8()
                                        << QStringLiteral("公司简称不能超过50个字");
    // The counterpart to the first row: an empty address is reported as missing. Together they
    // show that the two cases have different messages.
    QTest::newRow("store address, empty") << QString(api::workcenter_storeadd)
                                          << FormBody().add(QStringLiteral("name"), QStringLiteral("空地址店"))
                                                 .add(QStringLiteral("address"), QString()).toUtf8()
                                          << QStringLiteral("请填写门店地址");
}

void TestCompanyAdmin::tooLongTextsAreToldSo()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    // The row for the short name also sends a valid company name. Reading the name before and
    // after shows that a refused request is not carried out in part.
    const QString companyBefore = sessionCall(api::workcenter_companyInfo).data.toObject().value("companyname").toString();
    const int storesBefore = storesOnServer().size();
    const SessionOutcome outcome = sessionCall(path, body);
    QVERIFY(!outcome.success);
    QCOMPARE(outcome.message, message);
    QCOMPARE(storesOnServer().size(), storesBefore);
    QCOMPARE(sessionCall(api::workcenter_companyInfo).data.toObject().value("companyname").toString(), companyBefore);
}

// A long job name is cut with its tooltip; the row keeps its 1 : 4 : 1
// columns, so the rights and the buttons stay where the other rows have them.
namespace {
// A job, store or computer row filled with one long value in the field given.
std::unique_ptr<QWidget> listRow(const QString &form, const QString &field, const QString &value)
{
    // With an empty field name the row keeps its plain values, and that row is the measure for the
    // others. Each kind is given a fixed size, so a difference between two rows of a kind can come
    // from their texts alone. A form that is neither job nor computer gives a store row.
    if (form == QLatin1String("job")) {
        QVariantMap job{{"id", 1}, {"name", "店长"}, {"contents", "录入新房源"}};
        if (!field.isEmpty())
            job.insert(field, value);
        auto row = std::make_unique<AcountSet_JobListView>();
        row->setJobData(job);
        row->resize(695, 45);
        return row;
    }
    if (form == QLatin1String("computer")) {
        QVariantMap computer{{"mac", "PC-01"}, {"statusname", "已开通"}, {"status", 1}, {"lastname", "张三"},
                             {"lasttime", "2024-06-01 09:00"}};
        if (!field.isEmpty())
            computer.insert(field, value);
        auto row = std::make_unique<ComputerAuthorizeListView>();
        row->setData(computer);
        row->resize(900, 45);
        return row;
    }
    QVariantMap store{{"id", 2}, {"name", "北城店"}, {"address", "建国路8号"}, {"manager", "张三"}, {"guanliquyu", "东区"}};
    if (!field.isEmpty())
        store.insert(field, value);
    auto row = std::make_unique<AcountSet_StoreListView>();
    row->setStoreData(store);
    row->resize(895, 40);
    return row;
}
} // namespace

void TestCompanyAdmin::longTextsStayInTheirColumns_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    const QString longText = QStringLiteral("华东大区二手房事业部高级资深置业顾问兼区域培训讲师与客户服务中心主管");
    QTest::newRow("job name") << "job" << "name" << "jobNameLabel";
    QTest::newRow("job rights") << "job" << "contents" << "desLabel";
    QTest::newRow("store name") << "store" << "name" << "storeNameLabel";
    QTest::newRow("store address") << "store" << "address" << "adressLabel";
    QTest::newRow("store manager") << "store" << "manager" << "label_linkPeople";
    QTest::newRow("computer name") << "computer" << "mac" << "computerNameLabel";
    QTest::newRow("computer's last user") << "computer" << "lastname" << "loginNameLabel";
}

// A value wider than its column is cut at the right with the whole of it
// kept for the tip, and no column moves for it.
void TestCompanyAdmin::longTextsStayInTheirColumns()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(QString, label);
    const QString longText = QStringLiteral("华东大区二手房事业部高级资深置业顾问兼区域培训讲师与客户服务中心主管");
    // Two rows of the same kind are compared, one with ordinary texts and one with the long value
    // in a single field. The positions in the first are the expected ones, so no pixel values need
    // to be written down.
    std::unique_ptr<QWidget> plain = listRow(form, QString(), QString());
    std::unique_ptr<QWidget> longRow = listRow(form, field, longText);
    for (QWidget *row : {plain.get(), longRow.get()}) {
        row->show();
        QVERIFY(QTest::qWaitForWindowExposed(row));
    }
    const QStringList columns = form == QLatin1String("job")        ? QStringList{"widget_2", "widget_3"}
                                : form == QLatin1String("computer") ? QStringList{"stateLabel", "loginNameLabel", "loginTimeLabel", "widget_3"}
                                                                    : QStringList{"adressLabel", "label_mrg_area", "label_linkPeople", "widget_3"};
    // Maps the left edge into the row, because the columns may sit inside nested widgets and their
    // own x would not be comparable.
    const auto left = [](QWidget *row, const QString &name) {
        return row->findChild<QWidget *>(name)->mapTo(row, QPoint(0, 0)).x();
    };
    for (const QString &column : columns) {
        QTRY_COMPARE(left(longRow.get(), column), left(plain.get(), column));
    }
    QCOMPARE(longRow->width(), plain->width());
    auto *cut = longRow->findChild<OmitLabel *>(label);
    // U+2026 is the ellipsis. Its place at the end shows that the text was cut on the right, and
    // fullText must still give the uncut value.
    QVERIFY(cut->text().endsWith(QChar(0x2026)));
    QVERIFY(cut->text().size() < longText.size());
    QCOMPARE(cut->fullText(), longText);
}

void TestCompanyAdmin::rowsKeepTheirHeights_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("height");
    for (int offered : {10, 38, 120}) {
        const QByteArray at = QByteArray::number(offered);
        // qBound gives the height offered unless it lies outside the range. For a job row the
        // offers 10, 38 and 120 become 30, 38 and 45; for a store row 35, 38 and 45. Area and
        // computer rows have a fixed height, whatever is offered.
        QTest::newRow("job " + at) << "job" << offered << qBound(30, offered, 45);
        QTest::newRow("store " + at) << "store" << offered << qBound(35, offered, 45);
        QTest::newRow("area " + at) << "area" << offered << 40;
        QTest::newRow("computer " + at) << "computer" << offered << 45;
    }
}

// Whatever height the list around a row offers, the row keeps to its range.
void TestCompanyAdmin::rowsKeepTheirHeights()
{
    QFETCH(QString, form);
    QFETCH(int, offered);
    QFETCH(int, height);
    QWidget list;
    auto *layout = new QVBoxLayout(&list);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *row = nullptr;
    if (form == QLatin1String("area")) {
        auto *area = new GuanLiQuYuListItemView;
        area->setTitle(QStringLiteral("东区"));
        row = area;
    } else if (form == QLatin1String("computer")) {
        auto *computer = new ComputerAuthorizeListView;
        computer->setData({{"mac", "PC-01"}, {"statusname", "已开通"}, {"status", 1}});
        row = computer;
    } else {
        // Ownership passes from the smart pointer to the layout's parent widget when the row is
        // added a few lines below.
        row = listRow(form, QString(), QString()).release();
    }
    layout->addWidget(row);
    // Laid out at the offered height, whatever the list needs at least.
    list.setMinimumHeight(0);
    // By default a top-level layout sets the window's minimum size from its contents, and the
    // offer of 10 pixels could never be made. Without that constraint the window takes the given
    // height and the row has to defend its own.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    list.resize(700, offered);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_COMPARE(row->height(), height);
}

void TestCompanyAdmin::areaRowButtonsStayAtTheRight_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    for (int width : {549, 900}) {
        const QByteArray at = QByteArray::number(width);
        QTest::newRow("no name " + at) << QString() << width;
        QTest::newRow("six characters " + at) << QStringLiteral("华东一区二组") << width;
    }
}

// The two buttons sit 5 px from the right edge, 10 px apart, wherever the
// name ends; a longer name only narrows the gap before them.
void TestCompanyAdmin::areaRowButtonsStayAtTheRight()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    GuanLiQuYuListItemView row;
    row.setTitle(name);
    row.resize(width, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // Gives a child's rectangle in the row's coordinates. Position and size are taken together so
    // that distances between widgets of different parents can be worked out.
    const auto at = [&row](const char *object) {
        QWidget *w = row.findChild<QWidget *>(object);
        return QRect(w->mapTo(&row, QPoint(0, 0)), w->size());
    };
    QTRY_COMPARE(row.width(), width);
    QCOMPARE(row.height(), 40);
    const QRect modify = at("pushButton_modify");
    const QRect remove = at("pushButton_delete");
    // QRect::right is the last pixel inside, left + width - 1, so the free space needs the extra
    // 1. In a row 549 wide a button whose last pixel is 543 leaves 549 - 1 - 543 = 5.
    QCOMPARE(row.width() - 1 - remove.right(), 5);
    QCOMPARE(remove.left() - modify.right() - 1, 10);
    QCOMPARE(modify.height(), 26);
    QVERIFY(at("label_title").right() < modify.left());
}

// With no area left the list shows no row and keeps its add button at the
// top right.
void TestCompanyAdmin::emptyAreaListKeepsAddAtTopRight()
{
    ScriptedAlerts alerts;
    fixture->server().scriptOnce(QStringLiteral("workcenter/getguanliquyu"), standin::Reply::envelope(200, QJsonArray()));
    GuanLiQuYuListWidget list;
    list.resize(550, 500);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // A list that has not loaded yet is empty too, so the empty rows say something only after the
    // server has been asked and has answered.
    QTRY_COMPARE(fixture->server().answerCount(QStringLiteral("workcenter/getguanliquyu")), 1);
    QTRY_VERIFY(list.rows().isEmpty());
    QVERIFY(list.areas().isEmpty());
    QVERIFY(alerts.shown.isEmpty());
    auto *add = list.findChild<QPushButton *>("pushButton_add");
    const QRect button(add->mapTo(&list, QPoint(0, 0)), add->size());
    QCOMPARE(button.size(), QSize(80, 30));
    QCOMPARE(list.width() - 1 - button.right(), 10);
    QVERIFY(button.top() >= 10 && button.bottom() <= 50);
}

void TestCompanyAdmin::deleteStoreFormStaysCentred_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("as drawn") << 459;
    QTest::newRow("wide") << 900;
}

// The delete-store form keeps its content in the middle at any width, with
// its choices and its button below the store it names.
void TestCompanyAdmin::deleteStoreFormStaysCentred()
{
    QFETCH(int, width);
    AcountSet_DeleteStoreWidget form;
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("widget_6"))->layout()->contentsMargins().left(),
             form.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    form.resize(width, 357);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.width(), width);
    auto *content = form.findChild<QWidget *>("widget_7");
    const int middle = content->mapTo(&form, content->rect().center()).x();
    // One pixel of difference is allowed, because halving an odd width and taking the centre of a
    // rectangle both round. At 459 the half is 229, with half a pixel lost.
    QVERIFY2(qAbs(middle - form.width() / 2) <= 1, qPrintable(QString::number(middle)));
    auto *house = form.findChild<QComboBox *>("comboBox_house");
    QCOMPARE(house->count(), 4);
    QCOMPARE(house->itemText(0), QStringLiteral("公司"));
    auto *button = form.findChild<QToolButton *>("completeBtn");
    // Both positions are mapped into the form first, as the button and the box need not have the
    // same parent.
    QVERIFY(button->mapTo(&form, QPoint(0, 0)).y() > form.findChild<QComboBox *>("comboBox_customer")->mapTo(&form, QPoint(0, 0)).y());
    QVERIFY(button->width() <= 250 && button->height() == 40);
}

// The store-change dialog in its 500 x 360 body: boxes of at most 160 x 35
// whose left edges line up with the values above them, long values cut
// instead of widening the dialog, the button below them.
void TestCompanyAdmin::storeChangeDialogKeepsItsForm()
{
    const QJsonObject staff = handOverCandidate(true);
    QVERIFY(!staff.isEmpty());
    StaffManagerList_Model::ListData record = recordOf(staff);
    // Forty times the same wide character, which does not fit beside the label. The name is
    // changed in the local record only; the server keeps the member as he was.
    record.name = QString(40, QChar(0x738B));
    PersonChangeNewStoreWidget page;
    page.setStaffData(record);
    QTRY_VERIFY(!page.colleagues().isEmpty());
    page.resize(500, 360);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.width(), 500);
    // Works like the lambda of the same name for the area rows, but takes the widget itself, so
    // the found pointer can be used for other checks as well.
    const auto at = [&page](QWidget *w) { return QRect(w->mapTo(&page, QPoint(0, 0)), w->size()); };
    auto *name = page.findChild<OmitLabel *>("label_name");
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QVERIFY(at(name).right() < page.width());
    for (const char *box : {"comboBox_house", "comboBox_store"}) {
        auto *combo = page.findChild<QComboBox *>(box);
        QVERIFY2(combo->width() <= 160 && combo->height() <= 35, box);
        // The boxes must start at the same x as the name above them, even though the name is too
        // long for its place and is cut.
        QCOMPARE(at(combo).left(), at(name).left());
    }
    auto *button = page.findChild<QToolButton *>("change_Btn");
    QCOMPARE(button->height(), 40);
    QVERIFY(button->width() <= 250);
    QVERIFY(at(button).top() > at(page.findChild<QComboBox *>("comboBox_store")).bottom());
}

// Creates the application object, runs the slots of the class and returns the number of failures.
// The class with Q_OBJECT is defined in a source file and not in a header, so its generated moc
// code has to be included below this line, after the class is known.
QTEST_MAIN(TestCompanyAdmin)
#include "tst_companyadmin.moc"
