// Pictures of the micro website's site listings, visitor entrusts and
// requests with their details, the lead lists and the coupon settings for
// docs/microsite/: starts the demo company's stand-in in this process,
// signs the demo manager in and saves each page as a PNG into the folder
// given as the argument.
//
//   domora-lead-shots docs/microsite
#include "microsite/MicroSiteApp.h"
#include "microsite/leads/HouseManagerSaleOrRentListWidget.h"
#include "microsite/leads/MicroWebsiteSaleOrRentWidget.h"
#include "microsite/leads/MicroWebsiteSeekSaleOrRentWidget.h"
#include "microsite/leads/NewHouseLeadLists.h"
#include "microsite/leads/NewHouseProductCouponSetWidget.h"

#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/lists/HoverTableWidget.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>

#include "../shotsupport/ShotSupport.h"

using namespace shots;

namespace {

// A template, since the pages passed here are of different types; each needs resize, move, show,
// setTypeAndLoad(int) and a table() with a rowCount(). Judging by the picture names, kind 0 loads
// sale records and kind 1 rent records.
template<typename Page>
bool shootTable(Page &page, int kind, const QString &folder, const QString &name)
{
    page.resize(1100, 760);
    page.move(20, 20);
    page.setTypeAndLoad(kind);
    page.show();
    // Rows arrive through the event loop, which waitFor keeps running. Its answer is dropped:
    // after ten seconds without a row the page is photographed as it stands, and the result tells
    // only whether the PNG was written.
    waitFor([&] { return page.table()->rowCount() > 0; }, 10000);
    return save(&page, folder, name);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Must come before the session: it moves the application root into a temporary folder, and
    // session.start() then creates the databases. It also has to outlive the pages, because the
    // folder is removed with it.
    const ShotRun run(argc, argv);
    const QString &folder = run.folder;
    DemoSession session;
    if (!session.start(400))
        return 1;
    const standin::DemoAccount demo = session.company->demoAccount();
    const standin::DemoStaff staff = session.company->staff(demo.phone);
    const QJsonObject info{{"ismanager", true}, {"storeid", staff.storeId}, {"phone", demo.phone},
                           {"userid", staff.id}, {"name", staff.name}};
    // The user's details go in as a nested object,
    // {"companyid":…,"userinfo":{"ismanager":true,…}}, written before any page is built.
    UserMessage_DataSqlTable().updateValue(
        QStringLiteral("init"),
        QString::fromUtf8(QJsonDocument(QJsonObject{{"companyid", session.company->companyId()}, {"userinfo", info}})
                              .toJson(QJsonDocument::Compact)));
    registerMicroSiteApp();

    bool ok = true;
    HouseManagerSaleOrRentListWidget sale;
    // &= evaluates its right side even when ok is already false, so one failed picture does not
    // stop the others.
    ok &= shootTable(sale, 0, folder, QStringLiteral("site-sale-listings.png"));
    // Hidden so that it cannot show up in the whole-screen pictures taken further down.
    sale.hide();
    HouseManagerSaleOrRentListWidget rent;
    ok &= shootTable(rent, 1, folder, QStringLiteral("site-rent-listings.png"));
    rent.hide();

    MicroWebsiteSaleOrRentWidget entrusts;
    ok &= shootTable(entrusts, 0, folder, QStringLiteral("visitor-sale-entrusts.png"));
    entrusts.table()->clickRowIndex(1);
    // Takes the screen instead of the page, so a detail opened over the list is in the picture;
    // saveScreen's own 1.5 seconds are the only time it gets to load.
    ok &= saveScreen(folder, QStringLiteral("visitor-entrust-detail.png"));
    entrusts.hide();

    MicroWebsiteSeekSaleOrRentWidget requests;
    ok &= shootTable(requests, 1, folder, QStringLiteral("visitor-rent-requests.png"));
    requests.table()->clickRowIndex(0);
    ok &= saveScreen(folder, QStringLiteral("visitor-request-detail.png"));
    requests.hide();

    NewHouseAppointmentCutomerListWidget viewings;
    viewings.move(20, 20);
    viewings.show();
    // These two lists take no kind, so they bypass shootTable and are polled through rows().
    waitFor([&] { return !viewings.rows().isEmpty(); }, 10000);
    ok &= save(&viewings, folder, QStringLiteral("viewing-appointments.png"));
    viewings.hide();
    NewHouseCouponsCustomerListWidget coupons;
    coupons.move(20, 20);
    coupons.show();
    waitFor([&] { return !coupons.rows().isEmpty(); }, 10000);
    ok &= save(&coupons, folder, QStringLiteral("coupon-claimants.png"));
    coupons.hide();

    NewHouseProductCouponSetWidget coupon(RecordId::of("3001"));
    coupon.move(20, 20);
    coupon.show();
    // A single record has no rows to count, so a filled-in photo is the sign that its data came.
    waitFor([&] { return !coupon.photo().isEmpty(); }, 10000);
    ok &= save(&coupon, folder, QStringLiteral("coupon-settings.png"));
    return ok ? 0 : 1;
}
