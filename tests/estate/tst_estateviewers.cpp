// On a real X server with a plain window manager: the estate detail's picture
// viewer opens from the page's own carousel, as the user opens it, and closes
// by the window's × and by Escape; the page lives on and opens it again.
#include "EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "WindowCloser.h"

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "estate/BaseCommunityMessageDetailWidget.h"
#include "standin/base/DemoCompany.h"
#include "widgets/media/ShowAdsWidget.h"

#include <QtTest>

#include <memory>

class TestEstateViewers : public QObject
{
    Q_OBJECT

private slots:
    void estatePhotosCloseAndThePageStays();
};

void TestEstateViewers::estatePhotosCloseAndThePageStays()
{
    EstateFixture fixture;
    QVERIFY(fixture.start());
    ScriptedAlerts alerts;
    // The first look at a listing's photos gives its estate pictures.
    for (int listing : fixture.company().listingIds().mid(0, 5))
        sessionCall(api::fd_photonavigation, FormBody().add("itemid", listing).toUtf8());
    std::unique_ptr<BaseCommunityMessageDetailWidget> detail;
    ShowAdsWidget *carousel = nullptr;
    QPoint at;
    for (int id : fixture.company().estateIds()) {
        detail = std::make_unique<BaseCommunityMessageDetailWidget>();
        detail->resize(1100, 700);
        detail->show();
        detail->downloadCommunityDetail(id);
        QVERIFY(QTest::qWaitFor([&] { return detail->record().value("id").toInt() == id; }, 10000));
        if (detail->pictureList().isEmpty())
            continue;
        carousel = detail->findChild<ShowAdsWidget *>("communityPhotoWidget");
        // The carousel's items show on the next turn of the event loop.
        QVERIFY(QTest::qWaitFor([&] { return !firstCarouselItem(carousel).isNull(); }, 10000));
        at = firstCarouselItem(carousel);
        break;
    }
    QVERIFY2(!at.isNull(), "no estate of the demo company shows a picture");
    const QString failed = opensAndCloses(detail.get(), [&] { userClick(carousel, at); }, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(TestEstateViewers)
#include "tst_estateviewers.moc"
