// On a real X server with a plain window manager: every picture viewer of the
// market's details opens from the page's own button or tile, as the user
// opens it, and closes by the window's × and by Escape; the page lives on and
// opens it again.
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "WindowCloser.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "market/city/CityHouseDetailWidget.h"
#include "market/cloud/CloudCollectHouseDetailWidget.h"
#include "market/housecircle/HouseCircleDetailWidget.h"
#include "market/pushportal/AnXuan58HouseDetailWidget.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"
#include "widgets/media/ImageShowLabel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include "TestIds.h"
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The ids of the first page of a list.
QList<int> listIds(const QString &path)
{
    const SessionOutcome outcome = sessionCall(path, FormBody().add("pageindex", 1).add("pagesize", 30).toUtf8());
    QList<int> ids;
    for (const QJsonValue &row : outcome.data.toObject().value("data").toArray())
        ids << row.toObject().value("id").toInt();
    return ids;
}

QWidget *firstTile(QWidget *page)
{
    auto *photos = page->findChild<CityHouseDetailPhotosWidget *>();
    if (!photos)
        return nullptr;
    const auto placed = photos->placedWidgets();
    for (QWidget *w : placed) {
        // A tile placed into a shown page shows on the next turn of the loop.
        if (qobject_cast<ImageShowLabel *>(w))
            return QTest::qWaitFor([w] { return w->isVisible(); }, kTestWaitMs) ? w : nullptr;
    }
    return nullptr;
}

// A detail page of the market and how the user reaches its viewer.
struct ViewerPage
{
    QString list;                                        // the list its ids come from
    std::function<QWidget *(int id)> open;               // shown on the listing, once loaded; null if it did not load
    std::function<QWidget *(QWidget *page)> trigger;     // what the user clicks; null when the listing has none
};

ViewerPage viewerPage(const QString &name)
{
    auto cloud = [](int id) -> QWidget * {
        auto *page = new CloudCollectHouseDetailWidget;
        page->resize(862, 650);
        page->show();
        page->setIdList(2, 0, idsOf({id}));
        (void)QTest::qWaitFor([&] { return page->record().value("id").toInt() == id; }, kTestWaitMs);
        return page;
    };
    if (name == "cloud QR code") {
        return {api::app_sellposts, cloud, [](QWidget *page) -> QWidget * {
                    auto *button = page->findChild<QPushButton *>("pushButton_qrcode");
                    return button && button->isVisible() ? button : nullptr;
                }};
    }
    if (name == "cloud photos")
        return {api::app_sellposts, cloud, firstTile};
    if (name == "city photos") {
        return {api::app_publicofferposts,
                [](int id) -> QWidget * {
                    auto *page = new CityHouseDetailWidget;
                    page->resize(932, 660);
                    page->show();
                    page->loadHouseIds(0, idsOf({id}));
                    (void)QTest::qWaitFor([&] { return page->detail().value("id").toInt() == id; }, kTestWaitMs);
                    userClick(page->findChild<QPushButton *>("btn_2"));
                    return page;
                },
                firstTile};
    }
    if (name == "circle photos") {
        return {api::app_housegrouppostst,
                [](int id) -> QWidget * {
                    auto *page = new HouseCircleDetailWidget;
                    page->resize(932, 660);
                    page->show();
                    page->setHouseList(0, 0, idsOf({id}));
                    (void)QTest::qWaitFor([&] { return page->record().value("id").toInt() == id; }, kTestWaitMs);
                    userClick(page->findChild<QPushButton *>("btn_2"));
                    return page;
                },
                firstTile};
    }
    // "58 photos": the photo tab of a push listing.
    return {api::anxuan_companyhouseposts,
            [](int id) -> QWidget * {
                auto *page = new AnXuan58HouseDetailWidget(0);
                page->resize(932, 660);
                page->show();
                page->loadHouseIds(0, {QString::number(id)});
                (void)QTest::qWaitFor([&] { return page->detail().id == idOf(id); }, kTestWaitMs);
                userClick(page->findChild<QPushButton *>("btn_2"));
                return page;
            },
            [](QWidget *page) -> QWidget * {
                auto *grid = page->findChild<QWidget *>("widget_photo");
                const auto tiles = grid ? grid->findChildren<ImageShowLabel *>() : QList<ImageShowLabel *>();
                for (ImageShowLabel *tile : tiles) {
                    if (tile->isVisible())
                        return tile;
                }
                return nullptr;
            }};
}

} // namespace

class TestMarketViewers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void viewerClosesAndThePageStays_data();
    void viewerClosesAndThePageStays();

private:
    std::unique_ptr<EstateFixture> fixture;
};

void TestMarketViewers::init()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestMarketViewers::cleanup()
{
    fixture.reset();
}

void TestMarketViewers::viewerClosesAndThePageStays_data()
{
    QTest::addColumn<QString>("page");
    for (const char *page : {"cloud QR code", "cloud photos", "city photos", "circle photos", "58 photos"})
        QTest::newRow(page) << QString(page);
}

void TestMarketViewers::viewerClosesAndThePageStays()
{
    QFETCH(QString, page);
    ScriptedAlerts alerts;
    const ViewerPage how = viewerPage(page);
    std::unique_ptr<QWidget> shown;
    QPointer<QWidget> trigger;
    for (int id : listIds(how.list)) {
        shown.reset(how.open(id));
        trigger = how.trigger(shown.get());
        if (trigger)
            break;
    }
    QVERIFY2(trigger, "no listing of the demo company shows a picture to open");
    const QString failed = opensAndCloses(shown.get(), [&] { userClick(trigger); }, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(TestMarketViewers)
#include "tst_marketviewers.moc"
