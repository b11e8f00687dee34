// Pictures of the new-house pages for docs/newhouse/: starts the demo
// company's stand-in in this process, signs the demo manager in and saves
// the site plan with the panel of its right-hand building, that building's
// house-type detail, the report editor and the kiosk pages, as PNGs into the
// folder given as the argument. Run under an X server (Xvfb); each shot is
// the whole screen.
//
//   domora-newhouse-shots docs/newhouse

#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/NewHouseProductListWidget.h"
#include "newhouse/NewHouseStackWidget.h"
#include "newhouse/WatchHouseMachinePages.h"
#include "newhouse/baobei/BaoBeiEditWidget.h"
#include "newhouse/baobei/BaoBeiModels.h"
#include "newhouse/NewHouseFormKit.h"
#include "newhouse/sales/NewHouseBuildingMarks.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "platform/AppPaths.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/PopupHosts.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "../shotsupport/ShotSupport.h"

using namespace shots;

namespace {

QJsonValue post(const QString &path, const QByteArray &body)
{
    NetRequestObjecet request;
    request.disableAlerts();
    QJsonValue result;
    bool done = false;
    QObject::connect(&request, &NetRequestObjecet::loadSuccess, [&result](const QJsonValue &data) { result = data; });
    QObject::connect(&request, &NetRequestObjecet::loadFinish, [&done] { done = true; });
    request.download(path, body);
    waitFor([&] { return done; }, 10000);
    return result;
}

void closePopups()
{
    for (const QPointer<QWidget> &frame : openPopupFrames()) {
        if (frame)
            frame->window()->close();
    }
    settle(500);
}

void showPage(QWidget &page)
{
    page.resize(1500, 920);
    page.move(50, 40);
    page.show();
    settle(2000);
}

// Opens the first project from the page's list on its site plan and clicks
// the plan's right-hand building; null when the plan did not come.
NewHouseBuildMessageMarkShowWidget *openPlan(NewHouseStackWidget &page)
{
    auto *list = page.findChild<NewHouseProductListWidget *>();
    auto *detail = qobject_cast<NewHouseProductDetailStackWidget *>(
        openNewHouseDetail(list ? static_cast<QWidget *>(list) : &page, {RecordId::of("3001")}, 0));
    if (!detail)
        return nullptr;
    detail->setCurrentPage(3);
    auto *plan = detail->findChild<NewHouseBuildMessageMarkShowWidget *>();
    waitFor([&] { return plan && plan->markItems().size() == 4; }, 10000);
    if (!plan || plan->rows().size() < 4)
        return nullptr;
    plan->clickItem(plan->rows().at(3));
    return plan;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ShotRun run(argc, argv);
    const QString &folder = run.folder;
    DemoSession session;
    if (!session.start(100))
        return 1;
    const standin::DemoAccount demo = session.company->demoAccount();
    session.writeManagerRecord();

    bool ok = true;
    // The new-house page as the workbench shows it.
    NewHouseStackWidget page;
    showPage(page);

    // The first project's site plan, its right-hand building clicked.
    NewHouseBuildMessageMarkShowWidget *plan = openPlan(page);
    if (!plan)
        return 1;
    ok &= saveScreen(folder, QStringLiteral("sales-mark-panel-beside.png"));
    const QVariantList types = plan->rows().at(3).value(QStringLiteral("huxinginfo")).toList();
    if (!types.isEmpty()) {
        plan->watchHutypeDetail(types.first().toMap());
        ok &= saveScreen(folder, QStringLiteral("housetype-detail.png"));
    }
    closePopups();

    // The report editor over the report page, filled from the newest report.
    const QJsonArray reports =
        post(api::nhbaobei_managerposts, FormBody().add(QStringLiteral("pageindex"), 1).add(QStringLiteral("pagesize"), 1))
            .toObject()
            .value(QStringLiteral("data"))
            .toArray();
    if (!reports.isEmpty()) {
        const int id = reports.first().toObject().value(QStringLiteral("id")).toInt();
        const QJsonValue one = post(api::nhbaobei_baobeidetail, FormBody().add(QStringLiteral("id"), id));
        auto *form = new BaoBeiEditWidget(&page);
        newhousekit::openShadedPopup(&page, QSize(712, 562), QStringLiteral("报备信息编辑"), form);
        form->setBaoBeiMessage(BaoBeiDetailMessage_Model::DetailData::fromJson(one));
        ok &= saveScreen(folder, QStringLiteral("report-edit.png"));
        closePopups();
    }
    page.hide();

    // The kiosk page and its machine list.
    WatchHouseMachineMainWidget kiosk;
    kiosk.resize(1500, 920);
    kiosk.move(50, 40);
    ok &= save(&kiosk, folder, QStringLiteral("kiosk.png"));
    kiosk.openFunction(3);
    ok &= saveScreen(folder, QStringLiteral("kiosk-machines.png"));
    closePopups();
    kiosk.hide();

    // The same site plan as an agent without the 楼栋信息 right: no upload,
    // no marking, the panel and the sales control to look at only.
    const QString agent = QStringLiteral("18712528851");
    if (!session.signIn(agent, demo.password) || !loadUserTables(agent, {4, 5, 11}))
        return 1;
    NewHouseStackWidget agentPage;
    showPage(agentPage);
    if (openPlan(agentPage))
        ok &= saveScreen(folder, QStringLiteral("agent-sales-mark-panel.png"));
    closePopups();
    return ok ? 0 : 1;
}
