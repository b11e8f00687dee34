// Pictures of a new-house project's sales information for docs/newhouse/:
// starts the demo company's stand-in in this process, signs the demo manager
// in, opens a project's detail window and saves its building marks, sales
// policy (and its editor), news and introduction as PNGs into the folder
// given as the argument.
//
//   domora-sales-shots docs/newhouse

#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/NewHouseSalesPages.h"

#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/ImageShowLabel.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QToolButton>

#include "../shotsupport/ShotSupport.h"

using namespace shots;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir root;
    AppPaths::setRootForTests(root.path());
    DemoSession session;
    if (!session.start(50))
        return 1;
    UserMessage_DataSqlTable user;
    const QJsonObject init{{"companyid", session.company->companyId()},
                           {"userinfo", QJsonObject{{"ismanager", true}, {"phone", userKey}}}};
    user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact)));

    bool ok = true;
    NewHouseProductDetailStackWidget window;
    window.resize(1100, 720);
    window.move(40, 40);
    window.show();
    window.setHouseList(0, {3001, 3002});
    waitFor([&] { return window.basePage() && !window.basePage()->detail().isEmpty(); }, 10000);

    // The site plan with its marks, a building clicked.
    window.setCurrentPage(3);
    auto *marks = window.findChild<NewHouseBuildMessageMarkShowWidget *>();
    waitFor([&] { return marks && marks->markItems().size() == 4; }, 10000);
    if (marks) {
        marks->clickItem(marks->rows().value(1));
        ok = save(&window, folder, QStringLiteral("sales-buildings.png")) && ok;
    }

    window.setCurrentPage(1);
    window.basePage()->setCurrentPage(1);
    auto *policy = window.findChild<NewHouseProductSalePolicyWidget *>();
    waitFor([&] { return policy && !policy->record().isEmpty(); }, 10000);
    ok = save(&window, folder, QStringLiteral("sales-policy.png")) && ok;
    if (policy) {
        policy->salePolicySet();
        for (QWidget *popup : policy->findChildren<QWidget *>()) {
            if (popup->inherits("CommonAddWidget")) {
                ok = save(popup, folder, QStringLiteral("sales-policy-editor.png")) && ok;
                popup->close();
            }
        }
        settle(500);
    }

    window.basePage()->setCurrentPage(2);
    auto *news = window.findChild<NewHouseProductSaleDynamicWidget *>();
    waitFor([&] { return news && news->rows().size() == 20; }, 10000);
    ok = save(&window, folder, QStringLiteral("sales-news.png")) && ok;

    // A project whose introduction is photos.
    window.setHouseList(1, {3001, 3002});
    window.basePage()->setCurrentPage(3);
    auto *points = window.findChild<NewHouseProductSalePointWidget *>();
    waitFor([&] { return points && points->photoLabels().size() == 3 && points->photoLabels().first()->imageRatio > 0; },
            10000);
    ok = save(&window, folder, QStringLiteral("sales-introduction.png")) && ok;
    return ok ? 0 : 1;
}
