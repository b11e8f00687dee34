// On a real X server with a plain window manager: the picture viewers of the
// new-house pages (a project's album, the viewing machine's pictures) open
// from the page's own tile, as the user opens them, and close by the window's
// × and by Escape; the page lives on and opens them again.
#include "NewHouseFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "WindowCloser.h"

#include "newhouse/WatchHouseMachinePictures.h"
#include "newhouse/album/NewHouseAlbumBasePhotoWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"

#include <QtTest>

#include <memory>

class TestNewHouseViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void viewerClosesAndThePageStays_data();
    void viewerClosesAndThePageStays();

private:
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestNewHouseViewers::initTestCase()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
    m_fixture->setUser(true, {60, 61});
}

void TestNewHouseViewers::cleanupTestCase()
{
    m_fixture.reset();
}

void TestNewHouseViewers::viewerClosesAndThePageStays_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("project album") << "project album";
    QTest::newRow("machine home-page pictures") << "machine home-page pictures";
    QTest::newRow("machine carousel pictures") << "machine carousel pictures";
}

void TestNewHouseViewers::viewerClosesAndThePageStays()
{
    QFETCH(QString, page);
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> shown;
    if (page == "project album") {
        auto *album = new NewHouseAlbumBasePhotoWidget;
        shown.reset(album);
        album->setProductId(RecordId::stored(3007), 8);
        QVERIFY(QTest::qWaitFor([&] { return !album->rows().isEmpty(); }, kTestWaitMs));
    } else {
        shown = std::make_unique<WatchHouseMachinePictureListWidget>(nullptr, page.contains("home") ? 1 : 2);
    }
    shown->resize(860, 560);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    NewHouseAlbumBasePhotoView *tile = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        const auto tiles = shown->findChildren<NewHouseAlbumBasePhotoView *>();
        for (NewHouseAlbumBasePhotoView *t : tiles) {
            if (t->isVisible())
                tile = t;
        }
        return tile != nullptr;
    }, kTestWaitMs));
    const QString failed = opensAndCloses(shown.get(), [tile] { userClick(tile); }, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(TestNewHouseViewers)
#include "tst_newhouseviewers.moc"
