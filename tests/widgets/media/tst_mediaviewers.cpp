// On a real X server with a plain window manager: the shared pieces that
// open the picture viewer (a listing's photo grid, a house type's picture, a
// room's floor plan, a contract's certificate photos) open it from their own
// tile, as the user does, and it closes by the window's × and by Escape; the
// piece lives on and opens it again.
#include "TestSupport.h"
#include "WindowCloser.h"

#include "widgets/building/BuildingRoomDetailPanel.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"
#include "widgets/media/CityHouseDetailPhotosWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

class TestMediaViewers : public QObject
{
    Q_OBJECT

private slots:
    void viewerClosesAndThePieceStays_data();
    void viewerClosesAndThePieceStays();
};

void TestMediaViewers::viewerClosesAndThePieceStays_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("byKeys");   // Return with the keyboard on the picture, else a click
    for (const bool byKeys : {false, true}) {
        for (const char *piece : {"listing photo grid", "house type picture", "room floor plan", "certificate photos"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(piece), byKeys ? QStringLiteral("keys") : QStringLiteral("click"))))
                << QString::fromLatin1(piece) << byKeys;
    }
}

void TestMediaViewers::viewerClosesAndThePieceStays()
{
    QFETCH(QString, piece);
    QFETCH(bool, byKeys);
    TempAppRoot root;
    const QStringList files = writePictures(root.path(), 3);
    QCOMPARE(files.size(), 3);
    std::unique_ptr<QWidget> shown;
    QWidget *tile = nullptr;
    if (piece == "listing photo grid") {
        auto *grid = new CityHouseDetailPhotosWidget;
        shown.reset(grid);
        QList<QVariantMap> photos;
        for (const QString &file : files)
            photos << QVariantMap{{"url", file}};
        grid->setPhotos(photos);
        grid->resize(400, 500);
        grid->show();
        tile = grid->placedWidgets().value(1);
    } else if (piece == "room floor plan") {
        auto *panel = new BuildingRoomDetailPanel;
        shown.reset(panel);
        auto settings = std::make_shared<BuildingGridSettings>();
        settings->states = RoomStateTable(QList<RoomStateInfo>{{1, QStringLiteral("出售"), QString()}});
        settings->mayEdit = [] { return true; };
        settings->detail.listings = true;
        panel->setSettings(settings);
        // The room's detail as the server gives it, with its floor plan.
        panel->dealDetailData(QJsonObject{{"roomtitle", "3栋601"}, {"roomstate", "出售"}, {"saleid", 15}, {"rentid", 0},
                                          {"huxing", QJsonObject{{"id", 4}, {"jushi", "3室2厅"}, {"photos", files.first()}}}});
        panel->resize(400, 700);
        panel->show();
        tile = panel->findChild<ImageShowLabel *>("label_huxing_photo");
    } else if (piece == "certificate photos") {
        auto *photos = new EleContractCertificatePhotosWidget;
        shown.reset(photos);
        photos->resize(900, 600);
        photos->show();
        // The contract's photos as the server lists them, by type.
        QJsonArray items;
        for (int i = 0; i < files.size(); ++i)
            items.append(QJsonObject{{"id", i + 1}, {"title", QStringLiteral("身份证%1").arg(i + 1)}, {"url", files.at(i)},
                                     {"usertype", "买方"}});
        photos->dealDownloadPhotosData(QJsonArray{QJsonObject{{"id", 3}, {"title", "身份证"}, {"count", items.size()}, {"item", items}}});
        QVERIFY(!photos->photoTiles().isEmpty());
        tile = photos->photoTiles().first();
    } else {
        auto *type = new NewHouseProductHuTypeDetailWidget;
        shown.reset(type);
        type->setData(QVariantMap{{"nhname", "翠湖"}, {"title", "3室2厅"}, {"photos", files.first()}});
        type->resize(700, 400);
        type->show();
        tile = type->findChild<ImageShowLabel *>();
    }
    QVERIFY(tile);
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QVERIFY(QTest::qWaitFor([tile] { return tile->isVisible(); }, kTestWaitMs));
    const QString failed = opensAndCloses(shown.get(), [tile, byKeys] {
        if (!byKeys) {
            userClick(tile);
            return;
        }
        QVERIFY(tile->focusPolicy() & Qt::TabFocus);
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Return);
    }, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

QTEST_MAIN(TestMediaViewers)
#include "tst_mediaviewers.moc"
