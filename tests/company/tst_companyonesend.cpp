/*
 * Supplies the shared one-send and keyboard tests of OneSendFamilyTest with recipes for the
 * company pages, and adds one test of its own for refused area names. The name lists say which
 * rows exist, and for a given name the matching method returns a struct of small functions that
 * open a page, tell when it has loaded and find the control to press. These functions run after
 * the method has returned, so they hold copies of what they need or reach the shared state through
 * this. prepare() has to come first: it picks the staff member that the move, delete, lock and job
 * recipes use and scripts the answers of routes that are pressed repeatedly.
 */
#include "../estate/OneSendFamilyTest.h"
#include "../widgets/ScriptedAlerts.h"

#include "company/admin/AcountSet_CompanyView.h"
#include "company/admin/AcountSet_JobView.h"
#include "company/admin/AcountSet_StoreForms.h"
#include "company/admin/AcountSet_StoreView.h"
#include "company/admin/ComputerAuthorizeWidget.h"
#include "company/admin/GuanLiQuYuListWidget.h"
#include "company/admin/PersonHandOver.h"
#include "company/admin/PersonManagerListView.h"
#include "company/admin/PersonManagerWidget.h"
#include "company/admin/PersonManager_AddPeopleWidget.h"
#include "company/permission/PermissionManageWidget.h"
#include "standin/server/StandinServer.h"
#include "DemoStandin.h"
#include "TestWaits.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using onesend::child;

// Every writing action of the company pages sends once per press, by mouse
// or by key, while its request is out.
class TestCompanyOneSend : public OneSendFamilyTest
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without the _data ending and runs that
    // slot once for each row.
    void emptyAreaNameIsRefused_data();
    void emptyAreaNameIsRefused();

protected:
    // Each name here needs its branch in action(). A name without one gets back a recipe that has
    // nothing but its name set.
    QStringList actionNames() const override
    {
        return {"add an area", "add store",  "add job",    "edit job",   "delete job", "company names",
                "delete store", "edit store", "add staff", "move staff", "delete staff", "rename an area", "delete an area", "bind a computer", "delete a computer",
                "computer sign-in rule", "rights of a job", "lock a computer", "change a job"};
    }
    onesend::Action action(const QString &name) override;
    QStringList returnRowNames() const override { return {"name of a managed area"}; }
    keyboard::ReturnRow returnRow(const QString &name) override;
    bool prepare() override;
    // A name added here needs its own branch in coverRow(): one that matches none falls through to
    // the last recipe, which opens the store page and presses "pushButton_mgrArea".
    QStringList coverRowNames() const override
    {
        return {"add a staff member", "edit the company names", "add a job", "add a store", "managed areas",
                "a store's areas", "edit a job", "edit a store", "move a member"};
    }
    keyboard::CoverRow coverRow(const QString &name) override;
    // escapeRow() tests for the first name alone and takes any other as the deletion, so a third
    // entry needs a branch there.
    QStringList escapeRowNames() const override
    {
        return {"managed areas over a new store", "a staff member deleted"};
    }
    keyboard::EscapeRow escapeRow(const QString &name) override;
    QStringList noWorkRowNames() const override { return {"staff name search"}; }
    keyboard::NoWorkRow noWorkRow(const QString &) override
    {
        // 员工管理: the name search only chooses the staff the list shows.
        return keyboard::searchRow([](QWidget *host) { return new PersonManagerWidget(host); }, "lineEdit_name",
                                   QStringLiteral("员工管理"));
    }
    QStringList workRowNames() const override { return {"new management area's name", "management area's new name"}; }
    keyboard::NoWorkRow workRow(const QString &name) override
    {
        // 管理区域: the box that asks for an area's name, a name typed in it.
        const bool rename = name == QLatin1String("management area's new name");
        keyboard::NoWorkRow row;
        // The flag is captured by value because this function runs after workRow() has returned.
        row.popup = [rename](QWidget *host) -> QWidget * {
            auto *list = new GuanLiQuYuListWidget(host);
            list->resize(host->size());
            list->show();
            // Renaming takes the first area of the list, and first() must not be called on an
            // empty one, so the areas have to be loaded. A timeout gives no pop-up.
            if (!QTest::qWaitFor([list] { return !list->areas().isEmpty(); }, kTestWaitMs))
                return nullptr;
            if (rename)
                list->modifyName(list->areas().first());
            else
                list->addNewGuanLiQuYu();
            // The two calls above give no pointer to the box they open, so it is picked out of the
            // visible top-level windows. This works as long as they return while the box is still
            // open.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (qobject_cast<AlertWidget *>(top) && top->isVisible())
                    return top;
            }
            return nullptr;
        };
        row.field = [](QWidget *box) { return box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content")); };
        row.text = QStringLiteral("东区");
        row.after = [](QWidget *) { return true; };
        return row;
    }
    QStringList blankRowNames() const override
    {
        return {"new store's name", "new store's address", "store's name", "new job's name", "new job's description",
                "company's name", "company's short name", "new member's name"};
    }
    BlankRow blankRow(const QString &name) override
    {
        // Each entry holds the name of an action, the object name of the field to blank, and the
        // text expected in reply. The action name must be one that actionNames() lists. The map is
        // built once, on the first call.
        static const QMap<QString, BlankRow> rows{
            {"new store's name", {"add store", "storeNameLineEdit", "请填写门店名称"}},
            {"new store's address", {"add store", "storeAddressLineEdit", "请填写门店地址"}},
            {"store's name", {"edit store", "storeNameLineEdit", "请填写要添加门店的名称！"}},
            {"new job's name", {"add job", "nameLineEdit", "请填写职位名称"}},
            {"new job's description", {"add job", "desLineEdit", "请填写职位描述"}},
            {"company's name", {"company names", "nameLineEdit", "请填写门店的名称！"}},
            {"company's short name", {"company names", "simpleNameLineEdit", "请填写门店的简称！"}},
            {"new member's name", {"add staff", "nameLineEdit", "请填写添加员工姓名！"}}};
        // A name missing from the map gives a default-made row with empty strings, not an error.
        return rows.value(name);
    }

private:
    // A joined member with a colleague in his store, no administrator and
    // not the demo account: the one moved or deleted.
    StaffManagerList_Model::ListData m_member;
    int m_made = 0;   // names stay new from one way of pressing to the next
};

// Loads what the pages read, chooses the member and scripts the replies. A false result means that
// the load timed out or that nobody on the staff list fits.
bool TestCompanyOneSend::prepare()
{
    // Areas, jobs, stores and staff, as the pages read them.
    BaseSqlObject download;
    // The spy is connected before the load starts, so the finish signal cannot come before anyone
    // listens. wait() then runs the event loop until it arrives or the time is up.
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{4, 5, 8, 9});
    if (!done.wait(kTestWaitMs))
        return false;
    // The reply nests the list: its data is an object whose own "data" holds the array. Only page
    // 1 is asked for, so the member is chosen from that page.
    const QJsonArray staff = sessionCall(api::call_getstaffInfo, FormBody()
                                                                     .add(QStringLiteral("storeid"), 0)
                                                                     .add(QStringLiteral("job"), 0)
                                                                     .add(QStringLiteral("pageindex"), 1))
                                 .data.toObject()
                                 .value("data")
                                 .toArray();
    for (const QJsonValue &value : staff) {
        const QJsonObject member = value.toObject();
        // The boss, people who have not joined and the demo account itself are passed over.
        if (member.value("isboss").toBool() || member.value("statusname").toString() != QStringLiteral("已加入")
            || member.value("phone").toString() == fixture().demoPhone())
            continue;
        // Counts the others in the same store; the id comparison keeps the member from counting
        // himself. In a store of two the count is 1, in a store of one it is 0 and the search goes
        // on. The move and delete forms need this, as their recipes wait until colleagues() is not
        // empty.
        int colleagues = 0;
        for (const QJsonValue &other : staff)
            colleagues += other.toObject().value("storeid") == member.value("storeid")
                          && other.toObject().value("id") != member.value("id");
        if (colleagues > 0) {
            // Copies the fields the recipes need later. The name finds the member's row in the
            // list, and the job decides which other job is picked. Fields not set here keep the
            // defaults of ListData.
            m_member.id = RecordId::of(member.value("id"));
            m_member.name = member.value("name").toString();
            m_member.phone = member.value("phone").toString();
            m_member.storeid = RecordId::of(member.value("storeid"));
            m_member.storename = member.value("storename").toString();
            m_member.statusname = member.value("statusname").toString();
            m_member.job = member.value("job").toString();
            break;
        }
    }
    // Every way of pressing moves, deletes or adds the same member: the
    // answers are given without being kept.
    for (const char *path : {"workcenter/changestorestaff", "workcenter/delstaff", "workcenter/addstaff",
                             "workcenter/modifyguanliquyu", "workcenter/deleteguanliquyu", "workcenter/authbind",
                             "workcenter/authdelete", "workcenter/setauth"})
        fixture().server().script(QLatin1String(path), standin::Reply::envelope(200));
    // The id stays invalid when the loop found no one, which reports the missing member here and
    // not as a puzzling failure in a later row.
    return m_member.id.isValid();
}

// Each recipe opens a page, waits where it must for its rows, and then opens the pop-up that lies
// over it, either by the name of a button or through a function in cover.
keyboard::CoverRow TestCompanyOneSend::coverRow(const QString &name)
{
    using Make = std::function<QWidget *(QWidget *)>;
    // Names the function type so that each lambda is turned into it explicitly before it is handed
    // to keyboard::coverRow.
    if (name == QLatin1String("add a staff member")) {
        keyboard::CoverRow row = keyboard::coverRow(Make([](QWidget *host) { return new PersonManagerWidget(host); }), "addPersonBtn");
        row.ready = [](QWidget *page) { return !static_cast<PersonManagerWidget *>(page)->rows().isEmpty(); };
        return row;
    }
    if (name == QLatin1String("edit the company names"))
        return keyboard::coverRow(Make([](QWidget *host) { return new AcountSet_CompanyView(host); }), "editButtonClick");
    if (name == QLatin1String("add a job")) {
        keyboard::CoverRow row = keyboard::coverRow(Make([](QWidget *host) { return new AcountSet_JobView(host); }), "addStoreBtn");
        row.ready = [](QWidget *page) { return !static_cast<AcountSet_JobView *>(page)->rows().isEmpty(); };
        return row;
    }
    if (name == QLatin1String("edit a job") || name == QLatin1String("edit a store")) {
        // 修改 of the first row.
        const bool job = name == QLatin1String("edit a job");
        keyboard::CoverRow row;
        // The return type is written out because the two branches create different classes, which
        // a lambda cannot deduce to one type.
        row.open = [job](QWidget *host) -> QWidget * {
            if (job)
                return new AcountSet_JobView(host);
            return new AcountSet_StoreView(host);
        };
        // Shared by ready and cover so that both mean the same button. Hidden or disabled ones are
        // skipped, since a click on a disabled button does nothing.
        const auto firstEdit = [](QWidget *page) -> QPushButton * {
            for (QPushButton *button : page->findChildren<QPushButton *>(QStringLiteral("editBtn"))) {
                if (button->isVisible() && button->isEnabled())
                    return button;
            }
            return nullptr;
        };
        // Has to be true before cover runs: cover uses the found button without testing for null.
        row.ready = [firstEdit](QWidget *page) { return firstEdit(page) != nullptr; };
        row.cover = [firstEdit](QWidget *page) { firstEdit(page)->click(); };
        return row;
    }
    if (name == QLatin1String("move a member")) {
        // 员工管理 → a member's 转店.
        const StaffManagerList_Model::ListData member = m_member;
        keyboard::CoverRow row;
        row.open = [](QWidget *host) { return new PersonManagerWidget(host); };
        row.ready = [](QWidget *page) { return !static_cast<PersonManagerWidget *>(page)->rows().isEmpty(); };
        // Finds the list row by a label showing the member's name and calls the handler of its
        // move button. The return ends the search at the first match, so one pop-up opens and the
        // failure below is reached only when no label fits.
        row.cover = [member](QWidget *page) {
            for (PersonManagerListView *each : page->findChildren<PersonManagerListView *>()) {
                for (QLabel *label : each->findChildren<QLabel *>()) {
                    if (label->text() == member.name) {
                        each->changeBtnDeal();
                        return;
                    }
                }
            }
            QFAIL(qPrintable(member.name));
        };
        return row;
    }
    if (name == QLatin1String("a store's areas")) {
        keyboard::CoverRow row = keyboard::coverRow(Make([](QWidget *host) { return new AcountSet_AddStoreWidget(host); }),
                                                    "pushButton_modify_area");
        // The form fills its area box from the server: on a busy machine the
        // answer may come after the pop-up opened, and would read as a change
        // made beneath it.
        row.ready = [](QWidget *) { return testwaits::settle(); };
        return row;
    }
    // Serves the two names left over, "add a store" and "managed areas". They share the page and
    // the wait for its rows and differ in the button pressed.
    keyboard::CoverRow row = keyboard::coverRow(Make([](QWidget *host) { return new AcountSet_StoreView(host); }),
                                                name == QLatin1String("add a store") ? "addStoreBtn" : "pushButton_mgrArea");
    row.ready = [](QWidget *page) { return !static_cast<AcountSet_StoreView *>(page)->rows().isEmpty(); };
    return row;
}

keyboard::EscapeRow TestCompanyOneSend::escapeRow(const QString &name)
{
    keyboard::EscapeRow row;
    if (name == QLatin1String("managed areas over a new store")) {
        // 组织架构 → 添加门店信息 → 管理区域 设置>, closed by Escape.
        row.popup = [](QWidget *host) {
            // The form stands alone in a frame here, without the store page around it, because the
            // row is about the area pop-up over this form.
            return keyboard::framed(host, new AcountSet_AddStoreWidget(host), QStringLiteral("添加门店信息"), QSize(545, 385));
        };
        row.open = [](QWidget *popup) {
            // The button is guarded by a QPointer and checked first, so a renamed button is
            // reported as a failure and not followed as a null pointer.
            QPointer<QPushButton> areas = popup->findChild<QPushButton *>(QStringLiteral("pushButton_modify_area"));
            QVERIFY(areas);
            areas->click();
        };
        return row;
    }
    // 员工管理 → a member's 删除 → the hand-over pop-up's 删除, which closes
    // it and tells "删除该员工成功!"; Return closes the tip.
    const StaffManagerList_Model::ListData member = m_member;
    // Gives the staff page inside its frame once it shows rows, or null if none came within 20
    // seconds; the member can be looked up only among loaded rows.
    row.popup = [member](QWidget *host) -> QWidget * {
        auto *page = new PersonManagerWidget(host);
        QWidget *popup = keyboard::framed(host, page, QStringLiteral("员工管理"), QSize(912, 692));
        if (!QTest::qWaitFor([page] { return !page->rows().isEmpty(); }, 20000))
            return nullptr;
        return popup;
    };
    row.open = [member](QWidget *popup) {
        // The loops have no early exit, so with two rows showing the same name the last one is
        // used.
        PersonManagerListView *found = nullptr;
        for (PersonManagerListView *each : popup->findChildren<PersonManagerListView *>()) {
            for (QLabel *label : each->findChildren<QLabel *>()) {
                if (label->text() == member.name)
                    found = each;
            }
        }
        QVERIFY2(found, qPrintable(member.name));
        found->deleteBtnDeal();
        PersonDeleteWidget *form = nullptr;
        // Two things are awaited in one poll: the visible window that contains the hand-over form,
        // and the form's list of colleagues, which is filled later. The form is captured by
        // reference, so the pointer found in the poll is there for the click below.
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->findChild<PersonDeleteWidget *>())
                    form = window->findChild<PersonDeleteWidget *>();
            }
            return form && !form->colleagues().isEmpty();
        }, 20000));
        child<QToolButton>(form, "delete_Btn")->click();
        // The row continues with the tip on screen, so opening is finished only when a visible box
        // shows this text. The route "workcenter/delstaff" has a scripted answer from prepare(),
        // so the member stays in the data for other rows.
        QVERIFY(QTest::qWaitFor([] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && ScriptedAlerts::textOf(qobject_cast<AlertWidget *>(window)) == QStringLiteral("删除该员工成功!"))
                    return true;
            }
            return false;
        }, 20000));
    };
    // The tip is closed with Return, where the row above keeps the default key of EscapeRow.
    row.closeKey = Qt::Key_Return;
    return row;
}

keyboard::ReturnRow TestCompanyOneSend::returnRow(const QString &name)
{
    keyboard::ReturnRow row;
    if (name == QLatin1String("name of a managed area")) {
        row.open = [](QWidget *host) { return new GuanLiQuYuListWidget(host); };
        row.ready = [](QWidget *page) { return !static_cast<GuanLiQuYuListWidget *>(page)->rows().isEmpty(); };
        // The field does not exist yet when the page opens. It belongs to the name box, which the
        // add button brings up first.
        row.field = keyboard::inputBoxOpenedBy(keyboard::buttonNamed("pushButton_add"));
        row.button = keyboard::inputBoxSure;
        // The "&" is there on purpose: it separates fields in a form body. Sent unencoded, the
        // name would end there and arrive as "东区", and the comparison in done would fail.
        row.text = QStringLiteral("东区&南");
        row.done = keyboard::sentTo(fixture().server(), QStringLiteral("workcenter/addguanliquyu"), QStringLiteral("name"), row.text);
    }
    return row;
}

// Builds the recipe for one action: the route it writes to, how its page is opened, when it is
// ready and what is pressed. confirms marks actions that ask first, tips says how many boxes
// report the result, and successSignal names a signal that tells of success.
onesend::Action TestCompanyOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    if (name == QLatin1String("add store")) {
        a.path = QStringLiteral("workcenter/storeadd");
        // The form is opened here as well, so the functions below can find it as a child of the
        // page.
        a.open = [](QWidget *host) {
            auto *page = new AcountSet_StoreView(host);
            page->resize(1100, 700);
            page->show();
            page->addStoreUI();
            return page;
        };
        // Does more than ask: once the area box has two entries, it also types the name and the
        // address. It answers false before that, so the text goes in only after the choices have
        // loaded.
        a.ready = [this](QWidget *page) {
            auto *form = page->findChild<AcountSet_AddStoreWidget *>();
            if (!form || child<QComboBox>(form, "comboBox_mgr_area")->count() < 2)
                return false;
            // The counter goes up before use and is shared by the actions, so a store made by the
            // next press never gets the name of an earlier one.
            child<QLineEdit>(form, "storeNameLineEdit")->setText(QStringLiteral("一次店 %1").arg(++m_made));
            child<QLineEdit>(form, "storeAddressLineEdit")->setText(QStringLiteral("长江路 1 号"));
            return true;
        };
        // The form is searched for again from the page it is given, so no pointer to it has to be
        // kept from the earlier step.
        a.button = [](QWidget *page) {
            return child<QToolButton>(page->findChild<AcountSet_AddStoreWidget *>(), "sureToolButton");
        };
    } else if (name == QLatin1String("add job")) {
        a.path = QStringLiteral("workcenter/jobadd");
        // This form needs no choices from the server, so it is filled at once and the recipe sets
        // no ready function.
        a.open = [this](QWidget *host) {
            auto *page = new AcountSet_JobView(host);
            page->resize(1100, 700);
            page->show();
            page->addJob();
            auto *form = page->findChild<AcountSet_AddJobWidget *>();
            child<QLineEdit>(form, "nameLineEdit")->setText(QStringLiteral("一次职位 %1").arg(++m_made));
            child<QLineEdit>(form, "desLineEdit")->setText(QStringLiteral("接听 & 回访"));
            return page;
        };
        a.button = [](QWidget *page) {
            return child<QToolButton>(page->findChild<AcountSet_AddJobWidget *>(), "sureToolButton");
        };
    } else if (name == QLatin1String("edit job")) {
        // A job of its own, added first, renamed from its edit pop-up.
        a.path = QStringLiteral("workcenter/jobedit");
        // The job is added through the route itself, not through the page, so that the press under
        // test is the page's first write. Null tells that the preparation failed.
        a.open = [this](QWidget *host) -> QWidget * {
            const QString jobName = QStringLiteral("待改职位 %1").arg(++m_made);
            if (!sessionCall(api::workcenter_jobadd,
                             FormBody().add(QStringLiteral("name"), jobName).add(QStringLiteral("describe"), QStringLiteral("带看")))
                     .success)
                return nullptr;
            // The id is found by reading the job list and matching the name, which works because
            // the counter makes the name new. Zero stands for not found.
            qint64 id = 0;
            for (const QJsonValue &job : sessionCall(api::workcenter_jobposts).data.toArray()) {
                if (job.toObject().value("name").toString() == jobName)
                    id = RecordId::of(job.toObject().value("id")).value();
            }
            if (id <= 0)
                return nullptr;
            auto *page = new AcountSet_JobView(host);
            page->resize(1100, 700);
            page->show();
            // Opens the edit form directly with the three values it needs, as if they came from a
            // row, so there is no wait for the list.
            page->editJob({{"id", id}, {"name", jobName}, {"describe", QStringLiteral("带看")}});
            auto *form = page->findChild<AcountSet_AddJobWidget *>();
            // Changes the name before the press, so the request carries a real change, again with
            // an "&" that has to survive the form encoding.
            child<QLineEdit>(form, "nameLineEdit")->setText(jobName + QStringLiteral(" & 改"));
            return page;
        };
        a.button = [](QWidget *page) {
            return child<QToolButton>(page->findChild<AcountSet_AddJobWidget *>(), "sureToolButton");
        };
    } else if (name == QLatin1String("delete job")) {
        // A job of its own for every way of pressing, deleted from its row.
        a.path = QStringLiteral("workcenter/jobdelete");
        a.confirms = true;
        a.tips = 0;
        // The name is made anew each time open runs, and the functions below must see the latest
        // one. A shared pointer gives them the same string, where a plain copy would stay empty.
        auto jobName = std::make_shared<QString>();
        a.open = [this, jobName](QWidget *host) -> QWidget * {
            *jobName = QStringLiteral("待删职位 %1").arg(++m_made);
            if (!sessionCall(api::workcenter_jobadd,
                             FormBody().add(QStringLiteral("name"), *jobName).add(QStringLiteral("describe"), QStringLiteral("带看")))
                     .success)
                return nullptr;
            auto *page = new AcountSet_JobView(host);
            page->resize(1100, 700);
            page->show();
            return page;
        };
        // Walks the rows as they are now and compares the stored job name. Null means the list has
        // not yet shown the job.
        const auto row = [jobName](QWidget *page) -> QWidget * {
            for (QWidget *r : static_cast<AcountSet_JobView *>(page)->rows()) {
                if (static_cast<AcountSet_JobListView *>(r)->jobData().value("name").toString() == *jobName)
                    return r;
            }
            return nullptr;
        };
        a.ready = [row](QWidget *page) { return row(page) != nullptr; };
        // The row is looked up again and not remembered from ready, since the page may have
        // rebuilt its list in between. It can be used without a null test because ready has
        // already found it.
        a.button = [row](QWidget *page) { return child<QPushButton>(row(page), "deleteBtn"); };
    } else if (name == QLatin1String("company names")) {
        a.path = QStringLiteral("workcenter/companyedit");
        a.open = [](QWidget *host) {
            auto *form = new EditManagerMessageWidget(host);
            // The names are set by the test, so the form can be sent without loading the company
            // first.
            form->setNames(QStringLiteral("演示房产 & 一号"), QStringLiteral("演示"));
            return form;
        };
        a.button = [](QWidget *page) { return child<QToolButton>(page, "sureToolButton"); };
        // Success shows no box here; the form's signal is what tells that the edit went through.
        a.tips = 0;
        a.successSignal = SIGNAL(editSuccess());
    } else if (name == QLatin1String("delete store")) {
        // A store of its own for every way of pressing, deleted from its row.
        a.path = QStringLiteral("workcenter/storedel");
        a.confirms = true;
        auto storeName = std::make_shared<QString>();
        // A fresh store is added first, so each press has a row to delete even though the previous
        // one is gone. The default number of tips is kept, unlike for a job, where it is set to 0.
        a.open = [this, storeName](QWidget *host) -> QWidget * {
            *storeName = QStringLiteral("待删店 %1").arg(++m_made);
            if (!sessionCall(api::workcenter_storeadd, FormBody()
                                                           .add(QStringLiteral("name"), *storeName)
                                                           .add(QStringLiteral("address"), QStringLiteral("长江路 2 号")))
                     .success)
                return nullptr;
            auto *page = new AcountSet_StoreView(host);
            page->resize(1100, 700);
            page->show();
            return page;
        };
        // Matches by name as the job recipe does, on the data each store row holds.
        const auto row = [storeName](QWidget *page) -> QWidget * {
            for (QWidget *r : static_cast<AcountSet_StoreView *>(page)->rows()) {
                if (static_cast<AcountSet_StoreListView *>(r)->storeData().value("name").toString() == *storeName)
                    return r;
            }
            return nullptr;
        };
        a.ready = [row](QWidget *page) { return row(page) != nullptr; };
        // Needs ready to have been true before: row(page) would otherwise give null to the search
        // for the button.
        a.button = [row](QWidget *page) { return child<QPushButton>(row(page), "deleteBtn"); };
    } else if (name == QLatin1String("edit store")) {
        a.path = QStringLiteral("workcenter/storemodify");
        a.open = [this](QWidget *host) -> QWidget * {
            const QString storeName = QStringLiteral("待改店 %1").arg(++m_made);
            if (!sessionCall(api::workcenter_storeadd, FormBody()
                                                           .add(QStringLiteral("name"), storeName)
                                                           .add(QStringLiteral("address"), QStringLiteral("长江路 3 号")))
                     .success)
                return nullptr;
            qint64 id = 0;
            // The store list is paged, so the new store may not be on the first page. The loop
            // ends when it is found or after nine pages.
            for (int page = 1; page < 10 && id <= 0; ++page) {
                const QJsonArray rows =
                    sessionCall(api::workcenter_storeposts, FormBody().add(QStringLiteral("pageindex"), page)).data.toArray();
                for (const QJsonValue &store : rows) {
                    if (store.toObject().value("name").toString() == storeName)
                        id = RecordId::of(store.toObject().value("id")).value();
                }
                // A page with fewer than 20 rows is taken as the last one. With 45 stores the
                // pages hold 20, 20 and 5, and the reading stops after the third.
                if (rows.size() < 20)
                    break;
            }
            if (id <= 0)
                return nullptr;
            auto *form = new AcountSet_StoreMessageEditWidget(host);
            // The form is loaded with text that already differs from the stored store, so pressing
            // sure sends a change without any typing. The "&" and "=" are both signs with a
            // meaning in a form body and check that it is encoded.
            form->loadStore(storeName + QStringLiteral(" & 改"), QStringLiteral("长江路 3 号 = 三楼"), QString(),
                            QStringLiteral("13800000009"), QString(), RecordId::of(QVariant(id)));
            return form;
        };
        a.button = [](QWidget *page) { return child<QToolButton>(page, "sureToolButton"); };
        a.successSignal = SIGNAL(modifySuccess());
    } else if (name == QLatin1String("add staff")) {
        // The success box is the tip; the form closes once it is closed.
        a.path = QStringLiteral("workcenter/addstaff");
        a.open = [](QWidget *host) {
            auto *form = new PersonManager_AddPeopleWidget(host);
            // One store and one job are put in by hand, so the choices are there at once and the
            // recipe needs no ready function.
            const QList<QVariantMap> stores{{{"storeid", 1}, {"name", QStringLiteral("一号店")}}};
            const QList<QVariantMap> jobs{{{"id", 1}, {"name", QStringLiteral("经纪人")}}};
            form->setChoiceLists(stores, jobs);
            child<QLineEdit>(form, "nameLineEdit")->setText(QStringLiteral("新员工 & 甲"));
            // The same phone can be sent again and again because prepare() scripts the answer of
            // "workcenter/addstaff", so no member is kept.
            child<QLineEdit>(form, "phoneLineEdit")->setText(QStringLiteral("13900000777"));
            return form;
        };
        a.button = [](QWidget *page) { return child<QToolButton>(page, "completeBtn"); };
    } else if (name == QLatin1String("move staff") || name == QLatin1String("delete staff")) {
        const bool move = name == QLatin1String("move staff");
        a.path = move ? QStringLiteral("workcenter/changestorestaff") : QStringLiteral("workcenter/delstaff");
        // Two forms with the same shape share one recipe. The flag captured by value decides which
        // class is made here and which one the casts below assume, so the branches must agree.
        a.open = [this, move](QWidget *host) -> QWidget * {
            if (move) {
                auto *form = new PersonChangeNewStoreWidget(host);
                form->setStaffData(m_member);
                return form;
            }
            auto *form = new PersonDeleteWidget(host);
            form->setStaffData(m_member);
            return form;
        };
        // The colleagues load after setStaffData. prepare() chose a member who has at least one,
        // so this wait can end.
        a.ready = [move](QWidget *page) {
            return move ? !static_cast<PersonChangeNewStoreWidget *>(page)->colleagues().isEmpty()
                        : !static_cast<PersonDeleteWidget *>(page)->colleagues().isEmpty();
        };
        a.button = [move](QWidget *page) { return child<QToolButton>(page, move ? "change_Btn" : "delete_Btn"); };
        a.successSignal = move ? SIGNAL(changeStoreSuccess()) : SIGNAL(deleteStaffSuccess());
    } else if (name == QLatin1String("add an area")) {
        // The name typed into the box "添加" opens; a new name each time.
        a.path = QStringLiteral("workcenter/addguanliquyu");
        a.confirms = true;
        a.tips = 0;
        a.open = [](QWidget *host) { return new GuanLiQuYuListWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<GuanLiQuYuListWidget *>(page)->rows().isEmpty(); };
        a.button = [](QWidget *page) { return child<QPushButton>(page, "pushButton_add"); };
        // Fills in the name before the box is confirmed. "东&区" has three characters, so with the
        // counter up to 999 the name stays within the six that the area rule allows.
        a.answer = [this](AlertWidget *box) {
            child<QLineEdit>(box, "lineEdit_content")->setText(QStringLiteral("东&区%1").arg(++m_made));
        };
    } else if (name == QLatin1String("rename an area") || name == QLatin1String("delete an area")) {
        // Both ask first: the name box keeps the area's name, sure renames.
        const bool rename = name == QLatin1String("rename an area");
        a.path = rename ? QStringLiteral("workcenter/modifyguanliquyu") : QStringLiteral("workcenter/deleteguanliquyu");
        a.confirms = true;
        a.tips = 0;
        a.open = [](QWidget *host) { return new GuanLiQuYuListWidget(host); };
        a.ready = [](QWidget *page) { return !static_cast<GuanLiQuYuListWidget *>(page)->rows().isEmpty(); };
        // Takes the first row, which ready has made sure of. Both routes answer from the script of
        // prepare(), so the area is still there for the next press.
        a.button = [rename](QWidget *page) {
            return child<QPushButton>(static_cast<GuanLiQuYuListWidget *>(page)->rows().first(),
                                      rename ? "pushButton_modify" : "pushButton_delete");
        };
        a.successSignal = SIGNAL(refreshList());
    } else if (name == QLatin1String("bind a computer") || name == QLatin1String("delete a computer")
               || name == QLatin1String("computer sign-in rule")) {
        const bool bind = name == QLatin1String("bind a computer");
        const bool rule = name == QLatin1String("computer sign-in rule");
        // One recipe, three routes. Binding asks nothing and shows one tip, deleting asks first
        // and shows one tip, and the sign-in rule asks nothing and shows none.
        a.path = rule ? QStringLiteral("workcenter/setauth")
                      : bind ? QStringLiteral("workcenter/authbind") : QStringLiteral("workcenter/authdelete");
        a.confirms = !bind && !rule;
        a.tips = rule ? 0 : 1;
        a.open = [](QWidget *host) {
            auto *page = new ComputerAuthorizeWidget(host);
            page->resize(1100, 700);
            return page;
        };
        a.ready = [](QWidget *page) { return !static_cast<ComputerAuthorizeWidget *>(page)->rows().isEmpty(); };
        // The rule's button belongs to the page as a whole, while the other two sit in a
        // computer's row, here the first.
        a.button = [bind, rule](QWidget *page) -> QAbstractButton * {
            if (rule)
                return child<QPushButton>(page, "openButton");
            return child<QPushButton>(static_cast<ComputerAuthorizeWidget *>(page)->rows().first(),
                                      bind ? "bindBtn" : "deleteBtn");
        };
    } else if (name == QLatin1String("rights of a job")) {
        // The first job's rights, saved as loaded.
        a.path = QStringLiteral("workcenter/jobedit");
        a.open = [](QWidget *host) {
            auto *window = new PermissionManageWidget(host, 0);
            window->resize(1100, 760);
            return window;
        };
        // Both conditions are needed before pressing: a disabled save button sends nothing, and
        // without module buttons the rights have not been shown yet.
        a.ready = [](QWidget *page) {
            auto *window = static_cast<PermissionManageWidget *>(page);
            return window->saveButton()->isEnabled() && !window->moduleButtons().isEmpty();
        };
        a.button = [](QWidget *page) -> QAbstractButton * { return static_cast<PermissionManageWidget *>(page)->saveButton(); };
    } else if (name == QLatin1String("lock a computer") || name == QLatin1String("change a job")) {
        // A staff row's drop-down boxes: "操作" → 锁定电脑, and another job.
        const bool lock = name == QLatin1String("lock a computer");
        a.path = lock ? QStringLiteral("workcenter/pcstatus") : QStringLiteral("workcenter/staffjobedit");
        // Builds a single staff row without the list around it. The member is copied, so the
        // change below stays out of m_member and of the other recipes.
        a.open = [this](QWidget *host) {
            auto *row = new PersonManagerListView(host);
            StaffManagerList_Model::ListData member = m_member;
            // Set by hand, because prepare() does not fill this field from the staff list.
            member.pcstatus = true;
            row->setStaffData(member);
            row->resize(1100, 45);
            return row;
        };
        // Chooses a job the member does not have, since picking the entry already shown would be
        // no change. Someone who is "房源专员" gets "置业顾问", anyone else gets "房源专员".
        const QString otherJob = m_member.job == QStringLiteral("房源专员") ? QStringLiteral("置业顾问")
                                                                        : QStringLiteral("房源专员");
        // These two act through an entry of a drop-down box, so pick is set and no button is.
        a.pick = lock ? onesend::boxEntry("comboBox_operate", QStringLiteral("锁定电脑"))
                      : onesend::boxEntry("comboBox_job", otherJob);
        if (lock) {
            a.tips = 1;
        } else {
            // A job taken tells the list to reload, nothing else.
            a.tips = 0;
            a.successSignal = SIGNAL(refreshList());
        }
    }
    return a;
}

void TestCompanyOneSend::emptyAreaNameIsRefused_data()
{
    // Seven characters are one more than the rule allows. The blanks are a plain space, the wide
    // space U+3000 and another plain space: three characters, a length that would pass, so they
    // are refused only if both kinds count as blank.
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("seven characters") << QStringLiteral("一二三四五六七");
    QTest::newRow("blanks") << QStringLiteral(" \u3000 ");
}

// A name the rule refuses sends nothing however the sure button is pressed:
// the one box stays open and says why.
void TestCompanyOneSend::emptyAreaNameIsRefused()
{
    QFETCH(QString, name);
    const QString path = QStringLiteral("workcenter/addguanliquyu");
    // The route may have been used by earlier tests in the same run, so the check is that this
    // number does not grow, not that it is zero.
    const int before = fixture().server().requestsTo(path).size();
    // Guarded pointers, because a box may be deleted before the clean-up below; its entry then
    // turns null.
    QList<QPointer<AlertWidget>> boxes;
    AlertWidget::setTestHook([&boxes](AlertWidget *box) { boxes << box; });
    // Runs on every way out, including a failed check that returns early. The hook is cleared
    // first, as it refers to the local list and must not outlive it; then the boxes still open are
    // closed.
    const auto unhook = qScopeGuard([&boxes] {
        AlertWidget::setTestHook({});
        for (const QPointer<AlertWidget> &box : qAsConst(boxes)) {
            if (box)
                box->closeWidget();
        }
    });
    QWidget host;
    host.resize(1100, 700);
    host.show();
    // The click below goes to where the button is shown, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *page = new GuanLiQuYuListWidget(&host);
    page->show();
    QTRY_VERIFY(!page->rows().isEmpty());
    onesend::clickWhereShown(child<QPushButton>(page, "pushButton_add"));
    // Exactly one box must have opened before first() is used; the same count at the end shows
    // that no second one came up.
    QTRY_COMPARE(boxes.size(), 1);
    AlertWidget *box = boxes.first();
    child<QLineEdit>(box, "lineEdit_content")->setText(name);
    auto *sure = child<QPushButton>(box, "sureBtn");
    // The press by mouse is followed by the three keys on the same button. The box must survive
    // the first refusal for the later ones to reach it.
    QTest::mouseClick(sure, Qt::LeftButton);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(sure, key);
    // Gives a request that was wrongly sent time to reach the server. Counting straight away could
    // miss it and pass.
    QVERIFY(testwaits::settle(&fixture().server()));
    QCOMPARE(fixture().server().requestsTo(path).size(), before);
    QVERIFY(box->isVisible());
    // The reason appears in the box's own label, so the user can correct the name where it was
    // typed.
    QCOMPARE(child<QLabel>(box, "label_tip")->text(), QStringLiteral("请输入1-6位的区域名称"));
    QCOMPARE(boxes.size(), 1);
}

// The moc code is included after this line because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_MAIN(TestCompanyOneSend)
#include "tst_companyonesend.moc"
