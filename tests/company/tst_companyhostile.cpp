#include "TurnAfterFail.h"
#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "EmptyAnswers.h"
#include "HostileReplies.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TotalsPastAnInt.h"
#include "OddNumbers.h"
#include "SaveAfterLoad.h"
#include "../widgets/ScriptedAlerts.h"

#include "company/CompanyApp.h"
#include "company/admin/AcountSet_CompanyView.h"
#include "company/admin/ManagerMainPageWidget.h"
#include "company/admin/PersonManagerWidget.h"
#include "company/permission/PermissionManageWidget.h"
#include "widgets/rights/JobRightsEditor.h"

#include "storage/BaseSqlObject.h"
#include "company/admin/AcountSet_JobView.h"
#include "company/admin/AcountSet_StoreForms.h"
#include "company/admin/AcountSet_StoreView.h"
#include "company/admin/ComputerAuthorizeWidget.h"
#include "company/admin/GuanLiQuYuListWidget.h"
#include "company/admin/PersonHandOver.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "standin/base/DemoCompany.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The administration pages against a server that answers them wrongly:
// every hostile reply leaves what was shown and is dealt with quickly in
// little memory.
class TestCompanyHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void listsShowATotalPastAnInt_data();
    void listsShowATotalPastAnInt();
    void oddNumbersShowWholeOrTold_data();
    void oddNumbersShowWholeOrTold();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void anotherRecordShowsNothingOfTheLast_data();
    void anotherRecordShowsNothingOfTheLast();
    void savesWaitForTheirLoad_data();
    void savesWaitForTheirLoad();
    void turnsKeepThePage();
    void editsSaveUntouchedAsStored_data();
    void editsSaveUntouchedAsStored();
    void emptyAnswersShowNone_data();
    void emptyAnswersShowNone();
    // Last: it leaves the demo company's areas renumbered.
    void companyWithoutAreasShowsNone();

private:
    hostile::Page pageOf(int page);
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestCompanyHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    registerCompanyApp();
    m_fixture->setUser(m_fixture->demoPhone(), true, {});
    // The company's jobs, for the rights window.
    BaseSqlObject jobs;
    QSignalSpy done(&jobs, &BaseSqlObject::allLoadFinish);
    jobs.updataSqlData(4);
    QVERIFY(done.wait(kTestWaitMs));
}

void TestCompanyHostile::cleanupTestCase()
{
    m_fixture.reset();
}

void TestCompanyHostile::pagesHold_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("home page") << 0;
    QTest::newRow("staff") << 1;
    QTest::newRow("company card") << 2;
    QTest::newRow("stores") << 3;
    QTest::newRow("management areas") << 4;
    QTest::newRow("store edit form") << 5;
    QTest::newRow("jobs") << 6;
    QTest::newRow("computers") << 7;
    QTest::newRow("staff move") << 8;
    QTest::newRow("staff delete") << 9;
    QTest::newRow("rights window") << 10;
}

hostile::Page TestCompanyHostile::pageOf(int page)
{
    hostile::Page under;
    switch (page) {
    case 0:
        under.name = QStringLiteral("home page");
        under.open = [](QWidget *host) { return new ManagerMainPageWidget(host); };
        under.ready = [](QWidget *w) {
            return !w->findChild<QLabel *>(QStringLiteral("companynName"))->text().isEmpty()
                   && w->findChild<QLabel *>(QStringLiteral("companynName"))->text() != QStringLiteral("公司名");
        };
        under.reload = [](QWidget *w) {
            auto *home = static_cast<ManagerMainPageWidget *>(w);
            home->downloadAdsData();
            home->downloadMainData();
        };
        // No advertisement running.
        under.nothingPaths = QStringList{QStringLiteral("workcenter/managerbanner")};
        break;
    case 2:
        under.name = QStringLiteral("company card");
        under.open = [](QWidget *host) { return new AcountSet_CompanyView(host); };
        under.ready = [](QWidget *w) { return !static_cast<AcountSet_CompanyView *>(w)->companyData().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<AcountSet_CompanyView *>(w)->downloadCompanyData(); };
        break;
    case 3:
        under.name = QStringLiteral("stores");
        under.open = [](QWidget *host) { return new AcountSet_StoreView(host); };
        under.ready = [](QWidget *w) { return !static_cast<AcountSet_StoreView *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<AcountSet_StoreView *>(w)->download_storeList(); };
        break;
    case 4:
        under.name = QStringLiteral("management areas");
        under.open = [](QWidget *host) { return new GuanLiQuYuListWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<GuanLiQuYuListWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<GuanLiQuYuListWidget *>(w)->downloadQuYuList(); };
        under.nothingPaths = QStringList{QStringLiteral("workcenter/getguanliquyu")};
        break;
    case 5: {
        under.name = QStringLiteral("store edit form");
        const int store = m_fixture->company().staff(m_fixture->demoPhone()).storeId;
        hostile::readyOnAnswer(under, m_fixture->server(), QStringLiteral("workcenter/stafflist"), [store](QWidget *host) {
            auto *form = new AcountSet_StoreMessageEditWidget(host);
            form->loadStore(QStringLiteral("店"), QStringLiteral("路"), QString(), QStringLiteral("1"), QString(), RecordId::of(QVariant(store)));
            return form;
        });
        under.skipPaths << QStringLiteral("workcenter/storemodify");
        // A store nobody works in yet, a company without management areas.
        under.nothingPaths = QStringList{QStringLiteral("workcenter/stafflist"), QStringLiteral("workcenter/getguanliquyu")};
        break;
    }
    case 6:
        under.name = QStringLiteral("jobs");
        under.open = [](QWidget *host) { return new AcountSet_JobView(host); };
        under.ready = [](QWidget *w) { return !static_cast<AcountSet_JobView *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<AcountSet_JobView *>(w)->refreshJobList(); };
        // A company that has set up no jobs yet.
        under.nothingPaths = QStringList{QStringLiteral("workcenter/jobposts")};
        break;
    case 7:
        under.name = QStringLiteral("computers");
        under.open = [](QWidget *host) { return new ComputerAuthorizeWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<ComputerAuthorizeWidget *>(w)->rows().isEmpty(); };
        // The same store chosen again; the store list is asked when the
        // page opens.
        under.reload = [](QWidget *w) {
            auto *page = static_cast<ComputerAuthorizeWidget *>(w);
            page->storeChooseDeal(page->storeIndex());
        };
        // No computer authorised yet.
        under.nothingPaths = QStringList{QStringLiteral("workcenter/authposts")};
        break;
    case 8:
    case 9: {
        const standin::DemoStaff demo = m_fixture->company().staff(m_fixture->demoPhone());
        StaffManagerList_Model::ListData staff;
        staff.id = RecordId::stored(demo.id);
        staff.name = demo.name;
        staff.phone = demo.phone;
        staff.storeid = RecordId::stored(demo.storeId);
        staff.storename = demo.storeName;
        under.name = page == 8 ? QStringLiteral("staff move") : QStringLiteral("staff delete");
        hostile::readyOnAnswer(under, m_fixture->server(), QStringLiteral("workcenter/stafflist"),
                               [page, staff](QWidget *host) -> QWidget * {
                                   if (page == 8) {
                                       auto *move = new PersonChangeNewStoreWidget(host);
                                       move->setStaffData(staff);
                                       return move;
                                   }
                                   auto *remove = new PersonDeleteWidget(host);
                                   remove->setStaffData(staff);
                                   return remove;
                               });
        // A store where he works alone: nobody to hand over to.
        under.nothingPaths = QStringList{QStringLiteral("workcenter/stafflist")};
        break;
    }
    case 10:
        under.name = QStringLiteral("rights window");
        under.open = [](QWidget *host) { return new PermissionManageWidget(host, 0); };
        under.ready = [](QWidget *w) {
            auto *window = static_cast<PermissionManageWidget *>(w);
            return window->rights()->ready() && !window->moduleButtons().isEmpty() && window->currentPage();
        };
        under.reload = [](QWidget *w) {
            auto *window = static_cast<PermissionManageWidget *>(w);
            window->downloadAuthOfJob(RecordId::of(window->rights()->jobs().value(0).value("id")));
        };
        // Another job chosen in the role tree loads its rights into the same pages.
        under.toAnother = [](QWidget *w) {
            auto *window = static_cast<PermissionManageWidget *>(w);
            window->downloadAuthOfJob(RecordId::of(window->rights()->jobs().value(1).value("id")));
        };
        // Its save is a write of its own.
        under.skipPaths << QStringLiteral("workcenter/jobedit");
        break;
    default:
        under.name = QStringLiteral("staff");
        under.open = [](QWidget *host) { return new PersonManagerWidget(host); };
        under.ready = [](QWidget *w) { return !static_cast<PersonManagerWidget *>(w)->rows().isEmpty(); };
        under.reload = [](QWidget *w) { static_cast<PersonManagerWidget *>(w)->download_StaffList(); };
        break;
    }
    return under;
}

void TestCompanyHostile::anotherRecordShowsNothingOfTheLast_data()
{
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestCompanyHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_fixture->server(), under);
}

void TestCompanyHostile::pagesHold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, true);
}

// A list total past what an int holds read as 0 ("共0页") or as a negative
// count, with the page's rows on show.
void TestCompanyHostile::listsShowATotalPastAnInt_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("staff") << 1;
}

void TestCompanyHostile::listsShowATotalPastAnInt()
{
    QFETCH(int, page);
    TOTAL_PAST_AN_INT_HOLDS(m_fixture->server(), pageOf(page));
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestCompanyHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestCompanyHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    ODD_NUMBERS_HOLD(m_fixture->server(), under, true);
}

// Every number sent as its text, every flag as 1 or "1", every list inside
// a record as its JSON text: each page shows what it shows for the plain
// reply and tells no failure.
void TestCompanyHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold: each shows the same whichever way the server
    // spells its values.
    pagesHold_data();
}

void TestCompanyHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_fixture->server(), under, true);
}

// The pages whose save replaces what they loaded.
void TestCompanyHostile::savesWaitForTheirLoad_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("job rights") << 0;
    QTest::newRow("store editor") << 1;
}

void TestCompanyHostile::savesWaitForTheirLoad()
{
    QFETCH(int, page);
    hostile::SavePage under;
    under.name = QString::fromLatin1(QTest::currentDataTag());
    if (page == 0) {
        under.open = [](QWidget *host) { return new PermissionManageWidget(host, 0); };
        under.ready = [](QWidget *w) {
            auto *window = static_cast<PermissionManageWidget *>(w);
            return window->rights()->ready() && !window->moduleButtons().isEmpty() && window->currentPage()
                   && w->findChild<QWidget *>(QStringLiteral("pushButton_sure"))->isEnabled();
        };
        under.save = hostile::pressButton("pushButton_sure");
        under.savePaths = QStringList{QStringLiteral("workcenter/jobedit")};
    } else {
        const standin::DemoStaff demo = m_fixture->company().staff(m_fixture->demoPhone());
        under.open = [demo](QWidget *host) {
            auto *form = new AcountSet_StoreMessageEditWidget(host);
            form->loadStore(demo.storeName, QStringLiteral("路"), demo.name, demo.phone, QString(), RecordId::of(QVariant(demo.storeId)));
            return form;
        };
        // Its manager is the member it had, chosen from the list loaded.
        under.ready = [demo](QWidget *w) {
            return w->findChild<QWidget *>(QStringLiteral("sureToolButton"))->isEnabled()
                   && w->findChild<QComboBox *>(QStringLiteral("comboBox"))->currentText() == demo.name;
        };
        under.save = hostile::pressButton("sureToolButton");
        under.savePaths = QStringList{QStringLiteral("workcenter/storemodify")};
        // Its staff and areas answered with nothing: none yet, the stored
        // manager kept as his own entry.
        under.nullIsNothingStored = true;
    }
    const QStringList faults = hostile::refusesSaveAfterFailedLoad(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestCompanyHostile::turnsKeepThePage()
{
    // The demo company's staff, stores and computers fill one page each:
    // three are served for each list, their rows named by page.
    QStringList faults;
    const auto hold = [&](hostile::TurnPage under, bool withTotal, std::function<QJsonObject(int, int)> row) {
        hostile::turnBySlots(under);
        faults << hostile::keepsPageOnServedPages(m_fixture->server(), under, 20, row, withTotal);
    };
    hostile::TurnPage staff;
    staff.name = QStringLiteral("staff");
    staff.open = [](QWidget *host) { return new PersonManagerWidget(host); };
    staff.ready = [](QWidget *w) { return static_cast<PersonManagerWidget *>(w)->rows().size() == 20; };
    staff.turnPath = QStringLiteral("call/getstaffInfo");
    hold(staff, true, hostile::staffRow);
    hostile::TurnPage stores;
    stores.name = QStringLiteral("stores");
    stores.open = [](QWidget *host) { return new AcountSet_StoreView(host); };
    stores.ready = [](QWidget *w) { return static_cast<AcountSet_StoreView *>(w)->rows().size() == 20; };
    stores.turnPath = QStringLiteral("workcenter/storeposts");
    hold(stores, false, [](int page, int row) {
        return QJsonObject{{"id", page * 100 + row}, {"name", QStringLiteral("门店%1-%2").arg(page).arg(row + 1)},
                           {"address", QStringLiteral("长江路%1号").arg(row)}, {"isdefalut", false}};
    });
    hostile::TurnPage computers;
    computers.name = QStringLiteral("authorised computers");
    computers.open = [](QWidget *host) { return new ComputerAuthorizeWidget(host); };
    computers.ready = [](QWidget *w) { return static_cast<ComputerAuthorizeWidget *>(w)->rows().size() == 20; };
    computers.turnPath = QStringLiteral("workcenter/authposts");
    hold(computers, false, [](int page, int row) {
        return QJsonObject{{"id", page * 100 + row}, {"mac", QStringLiteral("电脑%1-%2").arg(page).arg(row + 1)},
                           {"statusname", QStringLiteral("已授权")}};
    });
    TURN_VERIFY_HELD(faults);
}

// The company's names, a store and a job opened for editing and saved
// untouched go back as stored, also where the form's lists lack what it holds.
void TestCompanyHostile::editsSaveUntouchedAsStored_data()
{
    QTest::addColumn<int>("form");   // 0 company names, 1 store, 2 job
    QTest::addColumn<QString>("manager");   // of the store; empty: its own
    QTest::newRow("company names") << 0 << QString();
    QTest::newRow("store") << 1 << QString();
    QTest::newRow("store of a manager no longer among its staff") << 1 << QStringLiteral("已离职的店长");
    QTest::newRow("job") << 2 << QString();
}

void TestCompanyHostile::editsSaveUntouchedAsStored()
{
    QFETCH(int, form);
    QFETCH(QString, manager);
    ScriptedAlerts alerts;
    hostile::UntouchedSave under;
    under.ready = [](QWidget *) { return true; };
    if (form == 0) {
        const SessionOutcome info = sessionCall(api::workcenter_companyInfo);
        QVERIFY2(info.success, qPrintable(info.message));
        const QVariantMap record = info.data.toObject().toVariantMap();
        QVERIFY(!record.value("companyname").toString().isEmpty());
        under.name = QStringLiteral("company names");
        under.open = [record](QWidget *host) -> QWidget * {
            auto *edit = new EditManagerMessageWidget(host);
            edit->setNames(record.value("companyname").toString(), record.value("sname").toString());
            return edit;
        };
        under.save = hostile::pressButton("sureToolButton");
        under.savePath = QStringLiteral("workcenter/companyedit");
        under.stored = [record] { return QVariantMap{{"name", record.value("companyname")}, {"sname", record.value("sname")}}; };
    } else if (form == 1) {
        QVariantMap store;
        {
            AcountSet_StoreView view;
            QTRY_VERIFY_WITH_TIMEOUT(!view.stores().isEmpty(), 20000);
            for (const QVariantMap &candidate : view.stores()) {
                if (!candidate.value("manager").toString().isEmpty()
                    && !candidate.value("managerphone").toString().isEmpty()) {
                    store = candidate;
                    break;
                }
            }
        }
        QVERIFY(!store.isEmpty());
        if (!manager.isEmpty())
            store["manager"] = manager;
        under.name = QStringLiteral("store");
        under.open = [store](QWidget *host) -> QWidget * {
            auto *edit = new AcountSet_StoreMessageEditWidget(host);
            edit->loadStore(store.value("name").toString(), store.value("address").toString(),
                            store.value("manager").toString(), store.value("managerphone").toString(),
                            store.value("guanliquyu").toString(), RecordId::of(store.value("id")));
            return edit;
        };
        under.ready = [](QWidget *w) { return w->findChild<QWidget *>(QStringLiteral("sureToolButton"))->isEnabled(); };
        under.save = hostile::pressButton("sureToolButton");
        under.savePath = QStringLiteral("workcenter/storemodify");
        // The managed area is left out: the list gives its name, the save
        // sends the id of the area chosen, and none where the store's area is
        // not in the company's list (the server then keeps it).
        under.stored = [store] {
            return QVariantMap{{"id", store.value("id")},
                               {"name", store.value("name")},
                               {"address", store.value("address")},
                               {"manager", store.value("manager")},
                               {"phone", store.value("managerphone")}};
        };
    } else {
        const SessionOutcome jobs = sessionCall(api::workcenter_jobposts);
        QVERIFY2(jobs.success, qPrintable(jobs.message));
        QVariantMap job;
        for (const QJsonValue &row : jobs.data.toArray()) {
            if (row.toObject().value("name").toString() != QStringLiteral("管理员")) {
                job = row.toObject().toVariantMap();
                break;
            }
        }
        QVERIFY(!job.isEmpty());
        under.name = QStringLiteral("job");
        // As the job page opens its form.
        under.open = [job](QWidget *host) -> QWidget * {
            auto *page = new AcountSet_JobView(host);
            page->editJob(job);
            return page->findChild<AcountSet_AddJobWidget *>();
        };
        under.save = hostile::pressButton("sureToolButton");
        under.savePath = QStringLiteral("workcenter/jobedit");
        under.stored = [job] {
            return QVariantMap{{"id", job.value("id")},
                               {"name", job.value("name")},
                               {"describe", job.value("describe")}};
        };
    }
    const QStringList faults = hostile::savesUntouchedAsStored(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}


// Answers of nothing the server gives a company for what it has none of yet:
// no advertisement, no management area, no job, a store nobody works in, a
// staff search that found nobody and says so by its count. The page shows
// none, tells no failure and goes on (the store form opens for its save).
void TestCompanyHostile::emptyAnswersShowNone_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("answer");
    const QJsonValue null(QJsonValue::Null);
    QTest::newRow("home page: no advertisement") << "home" << "workcenter/managerbanner" << null;
    QTest::newRow("management areas: none") << "areas" << "workcenter/getguanliquyu" << null;
    QTest::newRow("jobs: none") << "jobs" << "workcenter/jobposts" << null;
    QTest::newRow("store form: nobody works there") << "store" << "workcenter/stafflist" << null;
    QTest::newRow("store form: no management areas") << "store" << "workcenter/getguanliquyu" << null;
    QTest::newRow("computers: none authorised") << "computers" << "workcenter/authposts" << null;
    QTest::newRow("staff move: nobody to hand over to") << "move" << "workcenter/stafflist" << null;
    QTest::newRow("staff: count, rows null")
        << "staff" << "call/getstaffInfo" << QJsonValue(QJsonObject{{"total", 0}, {"data", QJsonValue::Null}});
    QTest::newRow("staff: count as text, no rows") << "staff" << "call/getstaffInfo" << QJsonValue(QJsonObject{{"total", "0"}});
}

void TestCompanyHostile::emptyAnswersShowNone()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QJsonValue, answer);
    const standin::DemoStaff demo = m_fixture->company().staff(m_fixture->demoPhone());
    hostile::NothingPage under;
    under.open = [page, demo](QWidget *host) -> QWidget * {
        if (page == QLatin1String("home"))
            return new ManagerMainPageWidget(host);
        if (page == QLatin1String("areas"))
            return new GuanLiQuYuListWidget(host);
        if (page == QLatin1String("jobs"))
            return new AcountSet_JobView(host);
        if (page == QLatin1String("store")) {
            auto *form = new AcountSet_StoreMessageEditWidget(host);
            form->loadStore(demo.storeName, QStringLiteral("路"), demo.name, demo.phone, QString(), RecordId::of(QVariant(demo.storeId)));
            return form;
        }
        if (page == QLatin1String("computers"))
            return new ComputerAuthorizeWidget(host);
        if (page == QLatin1String("move")) {
            StaffManagerList_Model::ListData staff;
            staff.id = RecordId::stored(demo.id);
            staff.name = demo.name;
            staff.phone = demo.phone;
            staff.storeid = RecordId::stored(demo.storeId);
            staff.storename = demo.storeName;
            auto *move = new PersonChangeNewStoreWidget(host);
            move->setStaffData(staff);
            return move;
        }
        return new PersonManagerWidget(host);
    };
    under.none = [page, path, demo](QWidget *shown) {
        if (page == QLatin1String("home")) {
            // The company card beside the advertisements is shown all the same.
            return shown->findChild<QLabel *>(QStringLiteral("companynName"))->text() != QStringLiteral("公司名");
        }
        if (page == QLatin1String("areas"))
            return static_cast<GuanLiQuYuListWidget *>(shown)->rows().isEmpty();
        if (page == QLatin1String("jobs"))
            return static_cast<AcountSet_JobView *>(shown)->rows().isEmpty();
        if (page == QLatin1String("store")) {
            // Ready for its save, the stored manager kept as his own entry.
            return shown->findChild<QWidget *>(QStringLiteral("sureToolButton"))->isEnabled()
                   && shown->findChild<QComboBox *>(QStringLiteral("comboBox"))->currentText() == demo.name
                   && (path != QLatin1String("workcenter/getguanliquyu")
                       || shown->findChild<QComboBox *>(QStringLiteral("comboBox_mgr_area"))->count() == 1);
        }
        if (page == QLatin1String("computers"))
            return static_cast<ComputerAuthorizeWidget *>(shown)->rows().isEmpty();
        if (page == QLatin1String("move"))
            return static_cast<PersonChangeNewStoreWidget *>(shown)->colleagues().isEmpty();
        return static_cast<PersonManagerWidget *>(shown)->rows().isEmpty()
               && shown->findChild<QLabel *>(QStringLiteral("label_des"))->text().endsWith(QStringLiteral("员工总数：0人"));
    };
    const QString fault = hostile::showsNoneFor(m_fixture->server(), under, path, answer);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}


// The demo company with its areas deleted: the stand-in answers with
// nothing, as the server answers a company without areas, and the area list
// shows none, telling no failure. The areas are added back afterwards.
void TestCompanyHostile::companyWithoutAreasShowsNone()
{
    standin::StandinServer &server = m_fixture->server();
    server.clearScripts();
    const QJsonArray areas = sessionCall(api::workcenter_getguanliquyu).data.toArray();
    QVERIFY(!areas.isEmpty());
    const auto restore = qScopeGuard([&areas] {
        for (const QJsonValue &area : areas)
            sessionCall(api::workcenter_addguanliquyu, FormBody().add(QStringLiteral("name"), area.toObject().value("name").toString()));
    });
    for (const QJsonValue &area : areas)
        QVERIFY(sessionCall(api::workcenter_deleteguanliquyu, FormBody().add(QStringLiteral("id"), area.toObject().value("id").toInt())).success);
    const SessionOutcome none = sessionCall(api::workcenter_getguanliquyu);
    QVERIFY(none.success);
    QVERIFY(replyshape::isNothing(none.data));

    hostile::Stage stage;
    const int answered = server.answerCount(QStringLiteral("workcenter/getguanliquyu"));
    QScopedPointer<GuanLiQuYuListWidget> page(new GuanLiQuYuListWidget(stage.host()));
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(server.answerCount(QStringLiteral("workcenter/getguanliquyu")) > answered, 20000);
    hostile::waitForQuiet(server);
    QVERIFY2(!stage.telling().told(), "a company without areas was told as a failure");
    QVERIFY(page->rows().isEmpty());
}

QTEST_MAIN(TestCompanyHostile)
#include "tst_companyhostile.moc"
