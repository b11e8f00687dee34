// On a real X server with a plain window manager: the estate detail's picture
// viewer opens from the page's own carousel, as the user opens it, and closes
// by the window's × and by Escape; the page lives on and opens it again.
// A building clicked on the full-screen estate map opens its table on top.
#include "EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "WindowCloser.h"

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "estate/BaseCommunityMessageDetailWidget.h"
#include "estate/CommunityJingGengWidget.h"
#include "estate/CommunityMapRightShowWidget.h"
#include "estate/CommunityMessageDetailStackWidget.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/web/MyWeb.h"
#include "standin/base/DemoCompany.h"
#include "widgets/media/ShowAdsWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebFrame>
#include <QtTest>

#include <memory>

class TestEstateViewers : public QObject
{
    Q_OBJECT

private slots:
    void estatePhotosCloseAndThePageStays();
    void buildingTableOpensOverTheFullScreenMap();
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
        detail->downloadCommunityDetail(RecordId::stored(id));
        QVERIFY(QTest::qWaitFor([&] { return detail->record().value("id").toInt() == id; }, kTestWaitMs));
        if (detail->pictureList().isEmpty())
            continue;
        carousel = detail->findChild<ShowAdsWidget *>("communityPhotoWidget");
        // The carousel's items show on the next turn of the event loop.
        QVERIFY(QTest::qWaitFor([&] { return !firstCarouselItem(carousel).isNull(); }, kTestWaitMs));
        at = firstCarouselItem(carousel);
        break;
    }
    QVERIFY2(!at.isNull(), "no estate of the demo company shows a picture");
    const QString failed = opensAndCloses(detail.get(), [&] { userClick(carousel, at); }, "PhotoShowWidget");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

namespace {

// The shown pop-up frame whose own page is of class W (a pop-up opened from
// another one is its child, so the opener holds the page too).
template<class W>
CommonAddWidget *shownFrameOf()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *frame = qobject_cast<CommonAddWidget *>(top);
        if (!frame || !frame->isVisible())
            continue;
        for (W *page : frame->findChildren<W *>()) {
            if (page->window() == frame)
                return frame;
        }
    }
    return nullptr;
}

} // namespace

void TestEstateViewers::buildingTableOpensOverTheFullScreenMap()
{
    if (!realPointerAvailable())
        QSKIP("needs the X server and xdotool");
    EstateFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.sync());
    ScriptedAlerts alerts;
    // An estate with a placed building: the manager's full-screen map is the
    // editable one.
    int estate = 0;
    CommunityMessage_DataSqlTable table;
    for (int id : fixture.company().estateIds()) {
        const QJsonArray buildings =
            QJsonDocument::fromJson(table.getBuildingTree(table.getCommunity(RecordId::stored(id))).toUtf8()).object().value("children").toArray();
        for (const QJsonValue &b : buildings) {
            if (b.toObject().value("id").toInt() > 0 && !b.toObject().value("lng").toString().isEmpty())
                estate = id;
        }
        if (estate)
            break;
    }
    QVERIFY2(estate, "no estate of the demo company has a placed building");

    CommunityMessageDetailStackWidget window(RecordId::stored(estate));
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *map = window.findChild<CommunityMapRightShowWidget *>();
    QVERIFY(map);
    QTRY_VERIFY_WITH_TIMEOUT(!map->buildingTreeText().isEmpty(), kTestWaitMs);
    userClick(map->findChild<QPushButton *>("pushButton_seeBigMap"));
    QTRY_VERIFY_WITH_TIMEOUT(map->bigMap(), kTestWaitMs);
    MyWebWidget *big = map->bigMap();
    QWebFrame *frame = big->webView()->page()->mainFrame();
    QJsonArray placed;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(placed = QJsonDocument::fromJson(frame->evaluateJavaScript("window.placedBuildings ? window.placedBuildings() : '[]'")
                                               .toString()
                                               .toUtf8())
                       .array())
             .isEmpty(),
        kTestWaitMs);
    QWidget *bigWindow = big->window();
    QVERIFY(QTest::qWaitForWindowExposed(bigWindow));
    // Each building's row of the editable map keeps "删除" on its line,
    // inside the side list.
    const QString rowsWrapped = frame->evaluateJavaScript(QStringLiteral(
        "(function(){var out=[];var rows=document.querySelectorAll('#results li');"
        "for(var i=0;i<rows.length;++i){var r=rows[i],b=r.querySelector('button'),n=r.querySelector('input');"
        "var bb=b.getBoundingClientRect(),nb=n.getBoundingClientRect();"
        "if(bb.top>=nb.bottom||bb.bottom<=nb.top||r.scrollWidth>r.clientWidth)"
        "out.push(i+':'+bb.top+'/'+nb.top+'/'+nb.bottom+'/'+r.scrollWidth+'/'+r.clientWidth);}"
        "return rows.length?out.join(','):'none';})()")).toString();
    QVERIFY2(rowsWrapped.isEmpty(), qPrintable(rowsWrapped));

    // The user's click on the first building, with the real pointer: the
    // window manager sees it and makes the full-screen map the active window.
    const QJsonObject building = placed.first().toObject();
    const QPoint at(qRound(building.value("x").toDouble()), qRound(building.value("y").toDouble()));
    QVERIFY(realClickAt(big->webView()->mapToGlobal(at)));
    CommonAddWidget *tableFrame = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tableFrame = shownFrameOf<CommunityJingGengWidget>()), kTestWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(tableFrame));
    auto *page = tableFrame->findChild<CommunityJingGengWidget *>();
    QCOMPARE(page->building(), RecordId::of(building.value("id")));

    // On top on the X server: the window under the table's middle is the
    // table's, not the greyed map's.
    const QPoint middle = tableFrame->mapToGlobal(tableFrame->rect().center());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::topLevelAt(middle), static_cast<QWidget *>(tableFrame), kTestWaitMs);

    // Usable: its × closes it, the map's shade goes with it and the map is
    // on top again.
    QPointer<QPushButton> shade = tableFrame->shadeButton();
    QVERIFY(shade && shade->isVisible());
    QPointer<CommonAddWidget> gone(tableFrame);
    userClick(tableFrame->findChild<QPushButton *>("closeBtn"));
    QTRY_VERIFY_WITH_TIMEOUT(!gone, kTestWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!shade || !shade->isVisible(), kTestWaitMs);
    QVERIFY(bigWindow->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::topLevelAt(bigWindow->mapToGlobal(bigWindow->rect().center())), bigWindow,
                              kTestWaitMs);
}

QTEST_MAIN(TestEstateViewers)
#include "tst_estateviewers.moc"
