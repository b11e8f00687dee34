// On a real X server with a plain window manager: every picture viewer of the
// listing detail's pages opens from the page's own tile or button, as the
// user opens it, and closes by the window's × and by Escape; the page lives on
// and opens it again.
#include "TestIds.h"
#include "DetailDemoFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "WindowCloser.h"

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/HouseDetailDescribeEditWidget.h"
#include "housebook/detail/HouseDetailDescribesWidget.h"
#include "housebook/detail/HouseDetailSecondPageWidget.h"
#include "housebook/detail/HouseDetailThirdPageWidget.h"
#include "housebook/roles/HouseSeperateMessageDetailWidget.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/ShowAdsWidget.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using House = HouseMessage_DataSqlTable::HouseMessageData;

namespace {

} // namespace

// QObject stands first among the bases, as moc asks of a class with Q_OBJECT. Each data row names
// one page; openOn puts that page up and hands back the click that opens its viewer, and the test
// slot passes that click to opensAndCloses.
class TestHouseBookViewers : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void viewerClosesAndThePageStays_data();
    void viewerClosesAndThePageStays();

private:
    // Built from the demo company's own row and not from the local store, so a second call shows
    // what the server side has changed since the first.
    House house(int id) const { return HouseMessage_DataSqlTable::houseFromJson(m_company->listing(id)); }
    // Opens the page on the listing; returns what the user clicks for the
    // viewer, or null when the listing shows no picture there.
    std::function<void()> openOn(const QString &page, int listing, std::unique_ptr<QWidget> &shown);
};

// Qt Test runs this before each data row, so each page starts with a newly started demo company
// and sign-in. A QVERIFY that fails here keeps the row from running.
void TestHouseBookViewers::init()
{
    QVERIFY(startDemo(5, 150));
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
}

void TestHouseBookViewers::cleanup()
{
    stopDemo();
}

// The returned click holds bare pointers into the page, so it may be used only while shown still
// owns that page. An empty function tells the caller to try the next listing; a page already built
// for the refused one is deleted by the next reset or with shown.
std::function<void()> TestHouseBookViewers::openOn(const QString &page, int listing, std::unique_ptr<QWidget> &shown)
{
    if (page == "photos") {
        auto *photos = new HouseDetailSecondPageWidget;
        shown.reset(photos);
        photos->resize(1000, 700);
        photos->show();
        photos->setHouseData(house(listing), true);
        if (!QTest::qWaitFor([&] { return !photos->categories().isEmpty(); }, kTestWaitMs))
            return {};
        NewHouseAlbumBasePhotoView *tile = nullptr;
        // The wait ends on a usable tile or on a page with no tiles at all, and the test of tile
        // after it tells the two apart. A listing whose only visible tile is the video waits out
        // the full time and is then passed over.
        if (!QTest::qWaitFor([&] {
                const auto tiles = photos->findChildren<NewHouseAlbumBasePhotoView *>();
                // The video's tile opens the player, not the viewer.
                for (NewHouseAlbumBasePhotoView *t : tiles) {
                    if (t->isVisible() && t->captionLabel()->fullText() != QStringLiteral("房源视频"))
                        tile = t;
                }
                return tile || tiles.isEmpty();
            }, kTestWaitMs) || !tile)
            return {};
        return [tile] { userClick(tile); };
    }
    if (page == "description photos") {
        // The first look at a listing's photos gives it description pictures.
        sessionCall(api::fd_photonavigation, FormBody().add("itemid", listing).toUtf8());
        // The listing is read again here because the call above may just have given it the
        // pictures.
        if (house(listing).describespicture.isEmpty())
            return {};
        auto *describes = new HouseDetailDescribesWidget;
        shown.reset(describes);
        describes->resize(1000, 700);
        describes->show();
        describes->setHouseData(house(listing));
        auto *carousel = describes->findChild<ShowAdsWidget *>("widget_photos");
        // A null point stands for a carousel that has no picture laid out yet, so the click is
        // worked out only after there is something to hit.
        if (!QTest::qWaitFor([&] { return !firstCarouselItem(carousel).isNull(); }, kTestWaitMs))
            return {};
        // The place is taken once and kept in the click, so reopening the viewer presses the same
        // spot.
        const QPoint at = firstCarouselItem(carousel);
        return [carousel, at] { userClick(carousel, at); };
    }
    if (page == "estate photos") {
        // The estate as the archive's synchronisation stores it.
        const QString picture = m_server->rootUrl() + QStringLiteral("files/kfjphoto.svg?n=%1");
        // The estate does not depend on the listing, so the first listing tried already decides
        // this page. Its picture field joins two addresses with a comma, ending in n=1 and n=2.
        CommunityMessage_DataSqlTable().insertCommunities(
            {QVariantMap{{"id", 9001}, {"name", "翠园"}, {"picture", picture.arg(1) + "," + picture.arg(2)}, {"lat", "31.8"}, {"lng", "117.2"}}});
        auto *estate = new HouseDetailThirdPageWidget;
        shown.reset(estate);
        estate->resize(1000, 700);
        estate->show();
        estate->loadCommunity(idOf(9001));
        auto *carousel = estate->findChild<ShowAdsWidget *>("communityPhotoWidget");
        if (!QTest::qWaitFor([&] { return !firstCarouselItem(carousel).isNull(); }, kTestWaitMs))
            return {};
        const QPoint at = firstCarouselItem(carousel);
        return [carousel, at] { userClick(carousel, at); };
    }
    if (page == "panorama tutorial") {
        auto *editor = new HouseDetailDescribeEditWidget(0);
        shown.reset(editor);
        editor->resize(900, 700);
        editor->show();
        // QAbstractButton::click works on a hidden button as long as it is enabled, which a mouse
        // press sent to the screen would not.
        auto *button = editor->findChild<QPushButton *>("pushButton_tutorial");
        // Its row is hidden in this version; the button is still its only way in.
        return button ? std::function<void()>([button] { button->click(); }) : std::function<void()>();
    }
    // "record photos": a role record's pictures.
    const QVariantMap row = m_company->listing(listing);
    // Listings that cannot serve are turned away before any widget is built: an odd id, an sf
    // other than 0, or a weituoren text without a phone, which also covers text that is not JSON.
    if (listing % 2 || row.value("sf").toInt() != 0
        || QJsonDocument::fromJson(row.value("weituoren").toString().toUtf8()).object().value("phone").toString().isEmpty())
        return {};
    auto *roles = new HouseBookDetailSeperateWidget;
    shown.reset(roles);
    roles->resize(400, 600);
    roles->show();
    roles->setHouseData(house(listing), true);
    // The third record is opened below, so at least three have to be there before at(2) may be
    // called.
    if (!QTest::qWaitFor([&] { return roles->records().size() > 2; }, kTestWaitMs))
        return {};
    roles->operate(roles->records().at(2), QStringLiteral("查看详情"));
    auto *detail = roles->findChild<HouseSeperateMessageDetailWidget *>("recordDetail");
    if (!detail || !QTest::qWaitFor([&] { return !detail->photoList().isEmpty(); }, kTestWaitMs))
        return {};
    auto *carousel = detail->findChild<ShowAdsWidget *>();
    (void)QTest::qWaitFor([&] { return !firstCarouselItem(carousel).isNull(); }, kTestWaitMs);
    // The result of the wait above is dropped because this point answers the same question: still
    // null means no picture came.
    const QPoint at = firstCarouselItem(carousel);
    if (at.isNull())
        return {};
    return [carousel, at] { userClick(carousel, at); };
}

// The row name is also the key openOn compares. A name it does not know falls through to its last
// branch, the role records, so a new page needs its own branch there.
void TestHouseBookViewers::viewerClosesAndThePageStays_data()
{
    QTest::addColumn<QString>("page");
    for (const char *page : {"photos", "description photos", "estate photos", "panorama tutorial", "record photos"})
        QTest::newRow(page) << QString(page);
}

// Walks the company's listings until one shows a picture on the page under test, so the case does
// not depend on a fixed listing id.
void TestHouseBookViewers::viewerClosesAndThePageStays()
{
    QFETCH(QString, page);
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> shown;
    std::function<void()> open;
    for (int listing : m_company->listingIds()) {
        open = openOn(page, listing, shown);
        if (open)
            break;
    }
    QVERIFY2(open, "no listing of the demo company shows a picture there");
    // opensAndCloses reports by text: empty means passed, anything else is the reason printed by
    // the check below. The same viewer class name is expected from all five pages.
    const QString failed = opensAndCloses(shown.get(), open, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(TestHouseBookViewers)
#include "tst_housebookviewers.moc"
