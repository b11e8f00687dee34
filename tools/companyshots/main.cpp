// Pictures of the company administration for docs/company/: starts the demo
// company's stand-in in this process, signs the demo manager in and saves
// the stores with their forms and areas, the jobs, the computers and the
// staff move and delete pages as PNGs into the folder given as the argument.
//
//   domora-company-shots docs/company

#include "company/admin/AcountSet_JobView.h"
#include "company/admin/AcountSet_StoreForms.h"
#include "company/admin/AcountSet_StoreView.h"
#include "company/admin/ComputerAuthorizeWidget.h"
#include "company/admin/GuanLiQuYuListWidget.h"
#include "company/admin/ManagerMainPageWidget.h"
#include "company/admin/PersonHandOver.h"

#include "core/NetRequestObjecet.h"
#include "platform/AppPaths.h"
#include "widgets/controls/CustomComboBox.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "../shotsupport/ShotSupport.h"

using namespace shots;

namespace {

// One call to the demo server as the signed-in manager; its data.
QJsonValue call(const QString &url, const QByteArray &body)
{
    // The request answers through signals, so the call waits until loadFinish or the time limit.
    // If loadSuccess has not come by then, data is still a null value, which callers read as an
    // empty array or object.
    NetRequestObjecet request;
    QJsonValue data;
    bool done = false;
    QObject::connect(&request, &NetRequestObjecet::loadSuccess, &request, [&](const QJsonValue &value) { data = value; });
    QObject::connect(&request, &NetRequestObjecet::loadFinish, &request, [&] { done = true; });
    request.download(url, body, 0, 0);
    waitFor([&] { return done; }, 10000);
    return data;
}

} // namespace

// Windows are shown one after another: sized, given time or a condition to fill, saved and hidden.
// The store and the staff member picked on the way are used again by later forms.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ShotRun run(argc, argv);
    const QString &folder = run.folder;
    DemoSession session;
    if (!session.start(2000))
        return 1;
    // The phone number comes from session.company, so this has to follow a successful start().
    loadUserTables(session.company->demoAccount().phone, {4, 5, 8, 9, 11});
    // What agents type: names with the characters forms must keep.
    call(api::workcenter_storeadd, FormBody()
                                       .add(QStringLiteral("name"), QStringLiteral("安居 & =+% <b>店</b>"))
                                       .add(QStringLiteral("address"), QStringLiteral("长江西路 100 号 \"B\" 座")));
    // The same name and description are put into the job form further down. The characters &, =
    // and + have a meaning in form data and <i> has one in rich text, so a mistake in either would
    // show in the pictures.
    call(api::workcenter_jobadd, FormBody()
                                     .add(QStringLiteral("name"), QStringLiteral("客服 & 回访"))
                                     .add(QStringLiteral("describe"), QStringLiteral("<i>接听</i> & 回访客户")));

    // save() stands on the left of && below, so a failed picture does not keep the later ones from
    // being taken; the failure is remembered for the exit code.
    bool ok = true;
    ManagerMainPageWidget home;
    home.resize(1000, 700);
    // No condition is tested for this page; it simply gets a fixed time to fill.
    settle(3000);
    ok = save(&home, folder, QStringLiteral("home-manager.png")) && ok;
    home.hide();

    AcountSet_StoreView stores;
    stores.resize(879, 636);
    waitFor([&] { return !stores.rows().isEmpty(); }, 10000);
    ok = save(&stores, folder, QStringLiteral("stores.png")) && ok;
    stores.hide();

    // Index 1 is the second store of the first page. With fewer stores at(1) gives an undefined
    // value, the object is empty and the form below gets blank texts.
    const QJsonObject store = call(api::workcenter_storeposts, FormBody().add(QStringLiteral("pageindex"), 1))
                                  .toArray()
                                  .at(1)
                                  .toObject();
    AcountSet_StoreMessageEditWidget edit;
    edit.resize(545, 385);
    edit.loadStore(store.value("name").toString(), store.value("address").toString(),
                   store.value("manager").toString(), store.value("managerphone").toString(),
                   store.value("guanliquyu").toString(), RecordId::of(store.value("id")));
    // The form must contain a combo box with this object name, since the result of findChild() is
    // used without a test. Its entries arrive after loadStore(), hence the wait.
    waitFor([&] { return edit.findChild<CustomComboBox *>(QStringLiteral("comboBox"))->count() > 0; }, 10000);
    settle(500);
    ok = save(&edit, folder, QStringLiteral("store-edit.png")) && ok;
    edit.hide();

    // Saved without waiting for anything, because the picture is of the empty form.
    AcountSet_AddStoreWidget add;
    add.resize(545, 385);
    ok = save(&add, folder, QStringLiteral("store-add.png")) && ok;
    add.hide();

    GuanLiQuYuListWidget areas;
    areas.resize(550, 500);
    waitFor([&] { return !areas.rows().isEmpty(); }, 10000);
    ok = save(&areas, folder, QStringLiteral("areas.png")) && ok;
    areas.hide();

    AcountSet_JobView jobs;
    jobs.resize(691, 615);
    waitFor([&] { return jobs.rows().size() > 3; }, 10000);
    ok = save(&jobs, folder, QStringLiteral("jobs.png")) && ok;
    jobs.hide();

    AcountSet_AddJobWidget job;
    job.resize(450, 300);
    // Filled from constants and not from the list, so this picture does not depend on the order in
    // which the server returns the jobs.
    job.loadJob(QStringLiteral("客服 & 回访"), QStringLiteral("<i>接听</i> & 回访客户"), RecordId::of("1"));
    ok = save(&job, folder, QStringLiteral("job-edit.png")) && ok;
    job.hide();

    ComputerAuthorizeWidget computers;
    computers.resize(900, 640);
    waitFor([&] { return !computers.rows().isEmpty(); }, 10000);
    ok = save(&computers, folder, QStringLiteral("computers.png")) && ok;
    computers.hide();

    // A member of the second store, with his colleagues.
    StaffManagerList_Model::ListData staff;
    // Takes the first member who is no manager and whose storeid equals the id of the store edited
    // above. A missing ismanager reads as 0 and so counts as no manager. If nobody fits, staff
    // keeps its default values.
    for (const QJsonValue &value : call(api::workcenter_stafflist, QByteArray()).toArray()) {
        const QJsonObject member = value.toObject();
        if (member.value("ismanager").toInt() == 0 && member.value("storeid").toInt() == store.value("id").toInt()) {
            staff.id = RecordId::of(member.value("id"));
            staff.name = member.value("name").toString();
            staff.phone = member.value("phone").toString();
            staff.storeid = RecordId::of(member.value("storeid"));
            staff.storename = member.value("storename").toString();
            break;
        }
    }
    PersonChangeNewStoreWidget move;
    move.resize(500, 360);
    move.setStaffData(staff);
    // The colleagues are loaded after setStaffData(), so the picture waits for at least one of
    // them. The delete page below does the same with the same member.
    waitFor([&] { return !move.colleagues().isEmpty(); }, 10000);
    ok = save(&move, folder, QStringLiteral("staff-move.png")) && ok;
    move.hide();

    PersonDeleteWidget remove;
    remove.resize(500, 440);
    remove.setStaffData(staff);
    waitFor([&] { return !remove.colleagues().isEmpty(); }, 10000);
    // click() also sends the clicked signal, as a user's click would, so the page can react to the
    // choice before it is saved.
    remove.findChild<QRadioButton *>(QStringLiteral("radioButton_3"))->click();
    ok = save(&remove, folder, QStringLiteral("staff-delete.png")) && ok;
    // Returns 1 if even one picture could not be saved, so a calling script notices an incomplete
    // set.
    return ok ? 0 : 1;
}
