// Pictures of the estate forms for docs/estate/: starts the demo company's
// stand-in in this process, signs the demo manager in and saves each form,
// filled from the demo, as a PNG into the folder given as the argument.
//
//   domora-estate-shots docs/estate

#include "estate/AddXiaoQuMessage.h"
#include "estate/BaseCommunityMessageDetailWidget.h"
#include "estate/BaseCommunityWidget.h"
#include "estate/ChooseDealToCommunityWidget.h"
#include "estate/CommunityFileWidget.h"
#include "estate/CommunityMessageDetailStackWidget.h"
#include "estate/CommunityBaseSetWidget.h"
#include "estate/CommunityHuTypePhotoAddWidget.h"
#include "estate/CommunityHuTypePhotoListWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "platform/AppPaths.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "../shotsupport/ShotSupport.h"

#include <functional>

using namespace shots;

int formShots(const QString &folder)
{
    QTemporaryDir root;
    AppPaths::setRootForTests(root.path());

    DemoSession session;
    if (!session.start(400))
        return 1;
    const std::unique_ptr<standin::DemoCompany> &company = session.company;
    standin::StandinServer &server = session.server;
    const standin::DemoAccount demo = company->demoAccount();
    UserMessage_DataSqlTable user;
    const QJsonObject init{{"companyid", company->companyId()},
                           {"userinfo", QJsonObject{{"ismanager", true}, {"storeid", 1}, {"phone", demo.phone}}}};
    user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));

    // The company's districts, as the dictionary download stores them.
    NetRequestObjecet districts;
    bool dictionary = false;
    QObject::connect(&districts, &NetRequestObjecet::loadSuccess, &districts, [&dictionary](const QJsonValue &data) {
        BaseMessage_SqlTable().updateValue(QStringLiteral("area"),
                                           QString::fromUtf8(QJsonDocument(data.toArray()).toJson(QJsonDocument::Compact)));
        dictionary = true;
    });
    districts.download(server.rootUrl() + QStringLiteral("app/getdistric"));
    waitFor([&] { return dictionary; }, 10000);

    const int estateId = company->estateIds().first();
    QVariantMap estate = company->estate(estateId);
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({estate});

    // A floor plan's picture, to show photos in the form.
    QVariantMap plan;
    {
        CommunityHuTypePhotoListWidget list;
        QObject::connect(&list, &CommunityHuTypePhotoListWidget::backCount, &list,
                         [&] { plan = list.records().value(0); });
        list.setTypeAndLoad(RecordId::stored(estateId));
        waitFor([&] { return !plan.isEmpty(); }, 10000);
    }

    bool ok = true;
    {
        AddXiaoQuMessage form;
        form.resize(862, 600);
        estate[QStringLiteral("othrename")] = QStringLiteral("碧桂,碧园");
        const QString photo = plan.value(QStringLiteral("photos")).toString();
        estate[QStringLiteral("picture")] = photo + QLatin1Char(',') + photo + QLatin1Char(',') + photo;
        form.setEditData(estate, false);
        ok &= save(&form, folder, QStringLiteral("estate-archive-form.png"));
    }
    {
        CommunityHuTypePhotoAddWidget editor(RecordId::stored(estateId));
        editor.resize(712, 662);
        editor.setEditData(plan);
        ok &= save(&editor, folder, QStringLiteral("estate-floor-plan-editor.png"));
    }
    {
        CommunitySetStackWidget settings;
        settings.resize(750, 564);
        ok &= save(&settings, folder, QStringLiteral("estate-floor-plan-tag-settings.png"));
    }
    // The catalogue's detail at the pop-up's size, its map drawn.
    auto saveDetail = [&](const QString &name) {
        BaseCommunityMessageDetailWidget detail;
        detail.resize(850, 680);
        detail.downloadCommunityDetail(RecordId::stored(estateId));
        waitFor([&] { return !detail.record().isEmpty(); }, 10000);
        detail.show();
        waitFor([&] { return !detail.buildingTree().isEmpty(); }, 10000);
        return save(&detail, folder, name);
    };
    // The archive page on its catalogue tab, in a batch import when asked.
    auto saveArchive = [&](const QString &name, bool importing) {
        CommunityFileWidget archive;
        archive.resize(983, 701);
        archive.show();
        waitFor([&] { return archive.currentTab() == 1 && archive.ownEstates(); }, 10000);
        archive.changeTab(2);
        if (importing)
            archive.startImportModel();
        return save(&archive, folder, name);
    };
    ok &= saveDetail(QStringLiteral("catalogue-detail.png"));
    {
        // The estate detail window on its details, then on its album of floor plans.
        CommunityMessageDetailStackWidget window(RecordId::stored(estateId));
        window.resize(850, 680);
        ok &= save(&window, folder, QStringLiteral("estate-detail-window.png"));
        window.setCurrentPage(2);
        ok &= save(&window, folder, QStringLiteral("estate-floor-plan-library.png"));
    }
    {
        BaseCommunityWidget catalogue;
        catalogue.resize(1050, 696);
        catalogue.startImportModel();
        ok &= save(&catalogue, folder, QStringLiteral("base-catalogue-page.png"));
    }
    ok &= saveArchive(QStringLiteral("archive-page-import.png"), true);
    {
        // The merge chooser as the deletion opens it (550 × 600 less the pop-up's title).
        QList<QVariantMap> others;
        for (int id : company->estateIds().mid(1, 6))
            others << company->estate(id);
        table.insertCommunities(others);
        ChooseDealToCommunityWidget merge;
        merge.resize(550, 560);
        merge.setBeforeId(RecordId::stored(estateId));
        ok &= save(&merge, folder, QStringLiteral("merge-dialog.png"));
    }
    {
        // The same pages for an agent without the right to enter estates:
        // no 一键导入 or 编辑 on the detail, no 设置 or batch import on the page.
        QJsonObject agent = init;
        agent[QStringLiteral("userinfo")] = QJsonObject{{"ismanager", false}, {"storeid", 1}, {"phone", demo.phone}};
        user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(agent).toJson(QJsonDocument::Compact)));
        ok &= saveDetail(QStringLiteral("walk-agent-catalogue-detail.png"));
        ok &= saveArchive(QStringLiteral("walk-agent-archive-page.png"), false);
        user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));
    }
    return ok ? 0 : 1;
}
