// On a real X server with a plain window manager: the picture viewers of the
// micro website (a loan product's pictures, the company profile's adverts)
// open from the page's own tile or carousel, as the user opens them, and
// close by the window's × and by Escape; the page lives on and opens them
// again.
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "WindowCloser.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "microsite/finance/FinancialPhotosWidget.h"
#include "microsite/finance/FinancialProductDetailWidget.h"
#include "microsite/profile/CompanyProfileWidget.h"
#include "widgets/media/ShowAdsWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <memory>

class TestMicroSiteViewers : public QObject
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

void TestMicroSiteViewers::init()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
}

void TestMicroSiteViewers::cleanup()
{
    fixture.reset();
}

void TestMicroSiteViewers::viewerClosesAndThePageStays_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("product pictures") << "product pictures";
    QTest::newRow("profile adverts") << "profile adverts";
}

void TestMicroSiteViewers::viewerClosesAndThePageStays()
{
    QFETCH(QString, page);
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> shown;
    std::function<void()> open;
    if (page == "product pictures") {
        const QJsonArray products = sessionCall(api::apptwo_fiposts, FormBody().add("pageindex", 1).add("pagesize", 100).toUtf8())
                                        .data.toObject().value("data").toArray();
        for (const QJsonValue &product : products) {
            const RecordId id = RecordId::of(product.toObject().value("id"));
            auto *detail = new FinancialProductDetailWidget;
            shown.reset(detail);
            detail->resize(1000, 700);
            detail->show();
            detail->setFinancialID(0, {id});
            QVERIFY(QTest::qWaitFor([&] { return detail->record().id == id; }, kTestWaitMs));
            detail->changeTab(2);
            const auto tiles = detail->photosPage()->tiles();
            if (!tiles.isEmpty()) {
                QWidget *tile = tiles.first();
                open = [tile] { userClick(tile); };
                break;
            }
        }
    } else {
        auto *profile = new CompanyProfileWidget;
        shown.reset(profile);
        profile->resize(1000, 700);
        profile->show();
        QVERIFY(QTest::qWaitFor([&] { return !profile->profile().photos.isEmpty(); }, kTestWaitMs));
        auto *carousel = profile->findChild<ShowAdsWidget *>("widget_ads");
        QVERIFY(QTest::qWaitFor([&] { return !firstCarouselItem(carousel).isNull(); }, kTestWaitMs));
        const QPoint at = firstCarouselItem(carousel);
        open = [carousel, at] { userClick(carousel, at); };
    }
    QVERIFY2(open, "nothing of the demo company shows a picture there");
    const QString failed = opensAndCloses(shown.get(), open, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(TestMicroSiteViewers)
#include "tst_micrositeviewers.moc"
