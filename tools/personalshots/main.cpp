// Pictures of the home page for docs/personal/: starts the demo company's
// stand-in in this process, signs the demo manager in and saves both
// dashboards, the date range chooser and the home page settings as PNGs into
// the folder given as the argument, with the two staff rankings.
//
//   domora-personal-shots docs/personal

#include "personal/DataTongjiListView.h"
#include "personal/ManagerHomePageWidget.h"
#include "personal/MyHomePageWidget.h"
#include "personal/PersonalHomePageStackWidget.h"
#include "personal/PersonalHomePageTongjiRankWidget.h"
#include "personal/PersonalHomePageYeJiRankWidget.h"

#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <type_traits>

#include "../shotsupport/ShotSupport.h"

using namespace shots;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ShotRun run(argc, argv);
    const QString &folder = run.folder;
    DemoSession session;
    // Serves a company with 3000 listings and returns only once the demo account is signed in and
    // the databases exist, which the table download below relies on.
    if (!session.start(3000))
        return 1;
    // Inserts the user's row and downloads tables 5 and 11 before the home page is built, so it
    // finds them filled. This can take up to 20 seconds, and the run goes on even if they did not
    // all arrive.
    loadUserTables(session.company->demoAccount().phone, {5, 11});
    PersonalHomePageStackWidget home;
    home.resize(1400, 980);
    home.move(100, 10);
    home.show();
    waitFor([&] {
        // Checked from the outside in, as the dashboard or its grid may still be null while
        // polling; items in grid 7 mean that figures have arrived.
        return home.agentDashboard() && home.agentDashboard()->grid(7)
               && !home.agentDashboard()->grid(7)->items().isEmpty();
    }, 10000);
    bool ok = save(&home, folder, QStringLiteral("agent-dashboard.png"));

    home.setCurrentPage(2);
    waitFor([&] {
        return home.managerDashboard() && home.managerDashboard()->grid(7)
               && !home.managerDashboard()->grid(7)->items().isEmpty();
    }, 10000);
    // save stands left of && so that it runs even after an earlier failure; with ok first, one
    // false would skip every later picture.
    ok = save(&home, folder, QStringLiteral("manager-dashboard.png")) && ok;

    // The two staff rankings, each in its pop-up over the manager's page.
    const auto shootRanking = [&](const char *button, auto *rankingType, const QString &name) {
        using Ranking = std::remove_pointer_t<decltype(rankingType)>;
        home.managerDashboard()->findChild<QPushButton *>(QLatin1String(button))->click();
        // Looks the ranking up anew on each poll, because it may not exist yet right after the
        // click.
        waitFor([&] {
            Ranking *page = home.managerDashboard()->findChild<Ranking *>();
            return page && !page->rankRows().isEmpty();
        }, 10000);
        const bool saved = saveScreen(folder, name);
        // Closes the pop-up before the next picture, which would otherwise show it on the screen,
        // and leaves the dashboard free for the next button.
        for (CommonAddWidget *popup : home.managerDashboard()->findChildren<CommonAddWidget *>())
            popup->closeWidget();
        settle(500);
        return saved;
    };
    // The null pointer is never dereferenced; it only carries the ranking's type into the generic
    // lambda, which strips the pointer to get the class for findChild.
    ok = shootRanking("pushButton_yeji_rank", static_cast<PersonalHomePageYeJiRankWidget *>(nullptr),
                      QStringLiteral("performance-ranking-popup.png"))
         && ok;
    ok = shootRanking("pushButton_rank_houseBook", static_cast<PersonalHomePageTongjiRankWidget *>(nullptr),
                      QStringLiteral("statistics-ranking-popup.png"))
         && ok;

    home.managerDashboard()->findChild<QPushButton *>(QStringLiteral("pushButton_date"))->click();
    ok = saveScreen(folder, QStringLiteral("date-chooser.png")) && ok;
    // The chooser is looked for among all top-level windows, recognised by its last-month button
    // instead of by its class.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *b = w->findChild<QPushButton *>(QStringLiteral("pushButton_last_month")))
            b->click();
    }
    // A fixed wait, because grid 7 was already filled before the date changed and a check for
    // items could not tell new figures from old.
    settle(1500);
    ok = save(&home, folder, QStringLiteral("manager-last-month.png")) && ok;

    home.findChild<QPushButton *>(QStringLiteral("setPushButton"))->click();
    ok = saveScreen(folder, QStringLiteral("settings.png")) && ok;
    return ok ? 0 : 1;
}
