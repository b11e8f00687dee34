/*
 * Loads photo groups into a HouseBookPhotoItemView and checks the grid it builds, the shade over
 * video stills, the click and delete signals, the tile menu, keyboard use and the group title. The
 * tests build their input with group() and pass it to loadView along with a list, through which
 * they then reach the new tiles. Spies watch the view's clickItem and deleteItem, whose first
 * argument is read as the photo's id and whose second is the group's map.
 */
#include "TestSupport.h"

#include "widgets/media/HouseBookPhotoItemView.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NetPhotoLoadWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/controls/OmitLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Ids count up from 100, so group(3) holds 100, 101 and 102, and a test expects 100 plus the index
// of the tile it used. A count of 0 gives a titled group without photos.
HouseBookPhotoItemView::PhotoGroup group(int count, const QVariantMap &map = {})
{
    HouseBookPhotoItemView::PhotoGroup g;
    g.title = QStringLiteral("客厅");
    g.groupMap = map;
    for (int i = 0; i < count; ++i)
        g.photos.append({RecordId::of(QString::number(100 + i)), QStringLiteral("照片%1").arg(i), QStringLiteral(":/res/moren.png")});
    return g;
}

} // namespace

class TestHouseBookPhotoItemView : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each data row, not just each function, so every row gets
    // a TempAppRoot of its own.
    void init() { root = std::make_unique<TempAppRoot>(); }
    void cleanup() { root.reset(); }

    void lay_outTiles_data();
    void lay_outTiles();
    void videoGroupOnlyWhenTitledVideo_data();
    void videoGroupOnlyWhenTitledVideo();
    void clickAndDeleteCarryIdAndMap();
    void tileMenuListsOperations();
    void tileOpenedByKeyboard();
    void groupTitleShowsAsText();

private:
    std::unique_ptr<TempAppRoot> root;
};

void TestHouseBookPhotoItemView::lay_outTiles_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("placeholders");
    // Placeholders are expected only where the first row is short: 2 photos in 4 columns need 2,
    // while 6 photos need none although their second row has two free cells.
    QTest::newRow("2 in 4 columns") << 2 << 4 << 1 << 2;
    QTest::newRow("6 in 4 columns") << 6 << 4 << 2 << 0;
    QTest::newRow("4 in 4 columns") << 4 << 4 << 1 << 0;
    QTest::newRow("empty group") << 0 << 4 << 0 << 0;
}

void TestHouseBookPhotoItemView::lay_outTiles()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, placeholders);
    HouseBookPhotoItemView view;
    QCOMPARE(view.title(), QString("标题"));
    QList<NewHouseAlbumBasePhotoView *> tiles;
    tiles << nullptr;   // the caller's list is appended to, not replaced
    view.loadView(group(count), columns, tiles);
    QCOMPARE(view.title(), QString("客厅"));
    // One more than count, for the null entry put in above; the loop below therefore reads photo i
    // at i + 1.
    QCOMPARE(tiles.size(), count + 1);

    QGridLayout *grid = view.photoGrid();
    QCOMPARE(grid->count(), count + placeholders);
    for (int i = 0; i < count; ++i) {
        int row, column, rs, cs;
        grid->getItemPosition(grid->indexOf(tiles.at(i + 1)), &row, &column, &rs, &cs);
        // Tiles fill a row from the left before the next one starts: with 4 columns, photo 5 lands
        // in row 1, column 1.
        QCOMPARE(row, i / columns);
        QCOMPARE(column, i % columns);
        QCOMPARE(tiles.at(i + 1)->captionLabel()->fullText(), QString("照片%1").arg(i));
    }
    // An empty QGridLayout still reports one row, so the 0 of the empty group can't be compared
    // with rowCount; there are no cells to measure either.
    if (count > 0) {
        QCOMPARE(grid->rowCount(), rows);
        view.resize(900, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (int c = 0; c < columns; ++c)
            QCOMPARE(grid->columnStretch(c), 1);
        const int width = grid->cellRect(0, 0).width();
        // The width left after margins and spacing need not divide evenly by the columns, so one
        // pixel of difference is allowed.
        for (int c = 1; c < columns; ++c)
            QVERIFY(qAbs(grid->cellRect(0, c).width() - width) <= 1);
    }
}

void TestHouseBookPhotoItemView::videoGroupOnlyWhenTitledVideo_data()
{
    QTest::addColumn<QVariantMap>("map");
    // True where the lower edge of the picture must stay white, false where the play shade must
    // darken it. Only the flag and the title 视频 together make a video group; the other two rows
    // each lack one of them.
    QTest::addColumn<bool>("fixedSize");
    QTest::newRow("video group") << QVariantMap{{"isvideo", true}, {"title", "视频"}} << false;
    QTest::newRow("video flag, other title") << QVariantMap{{"isvideo", true}, {"title", "客厅"}} << true;
    QTest::newRow("photo group") << QVariantMap{{"isvideo", false}, {"title", "视频"}} << true;
}

void TestHouseBookPhotoItemView::videoGroupOnlyWhenTitledVideo()
{
    QFETCH(QVariantMap, map);
    QFETCH(bool, fixedSize);
    // White all over, so that a darker pixel at the edge can only come from something drawn over
    // the picture.
    QImage white(240, 180, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString picture = root->path() + "/white.png";
    QVERIFY(white.save(picture));
    auto g = group(1, map);
    g.photos[0].url = picture;

    HouseBookPhotoItemView view;
    QList<NewHouseAlbumBasePhotoView *> tiles;
    view.loadView(g, 4, tiles);
    NetPhotoLoadWidget *photo = tiles.first()->photoWidget();
    // Connected after loadView, so only a finish reported from here on counts. The grab below has
    // to wait for it, or it could catch the tile before its picture is there.
    QSignalSpy pictureShown(photo->imageLabel(), &ImageShowLabel::photoLoadFinish);
    view.resize(900, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(!pictureShown.isEmpty());
    // The play shade darkens the lower edge of a video's still; photos stay as they are.
    const QImage shown = photo->grab().toImage();
    const QColor edge = shown.pixelColor(4, shown.height() - 4);
    QCOMPARE(edge == QColor(Qt::white), fixedSize);
}

void TestHouseBookPhotoItemView::clickAndDeleteCarryIdAndMap()
{
    HouseBookPhotoItemView view;
    const QVariantMap map{{"isvideo", false}, {"title", "厨房"}, {"typeid", 7}};
    QList<NewHouseAlbumBasePhotoView *> tiles;
    view.loadView(group(3, map), 4, tiles);
    QSignalSpy clicked(&view, &HouseBookPhotoItemView::clickItem);
    QSignalSpy deleted(&view, &HouseBookPhotoItemView::deleteItem);

    // The press alone must emit clickItem; no release is sent.
    QTest::mousePress(tiles.at(1), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(RecordId::of(clicked.at(0).at(0)).value(), qint64(101));
    QCOMPARE(clicked.at(0).at(1).toMap(), map);

    // Emitted straight from the tile, as if the entry had been chosen, so no menu has to open.
    // Only 删除 may become a deleteItem; another text must pass without effect.
    emit tiles.at(2)->operatesClick(QStringLiteral("编辑"));
    QCOMPARE(deleted.count(), 0);
    emit tiles.at(2)->operatesClick(QStringLiteral("删除"));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(RecordId::of(deleted.at(0).at(0)).value(), qint64(102));
    QCOMPARE(deleted.at(0).at(1).toMap(), map);
    QCOMPARE(view.photoGrid()->indexOf(tiles.at(2)) >= 0, true);   // the tile stays
    QCOMPARE(clicked.count(), 1);
}

void TestHouseBookPhotoItemView::tileMenuListsOperations()
{
    HouseBookPhotoItemView view;
    QList<NewHouseAlbumBasePhotoView *> tiles;
    view.loadView(group(1), 4, tiles);
    NewHouseAlbumBasePhotoView *tile = tiles.first();
    QCOMPARE(tile->operates(), QStringList{"删除"});
    QSignalSpy clicked(&view, &HouseBookPhotoItemView::clickItem);
    QSignalSpy deleted(&view, &HouseBookPhotoItemView::deleteItem);

    // Choose the entry once the menu runs; a right press never counts as a click.
    QTimer::singleShot(100, tile, [tile] {
        // This runs inside the menu's own event loop, while the mouse press below is still
        // waiting. That is why the timer is set before the press, and why the menu must be closed
        // here for the press to return.
        QCOMPARE(tile->menu()->actions().size(), 1);
        tile->menu()->actions().first()->trigger();
        tile->menu()->close();
    });
    QTest::mousePress(tile, Qt::RightButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(clicked.count(), 0);
}

// The tiles are stops of Tab in reading order; Space or Return opens one as a
// click does, the menu key or Shift+F10 opens its menu at the tile.
void TestHouseBookPhotoItemView::tileOpenedByKeyboard()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Gives the Tab chain a known start just ahead of the first tile.
    auto *before = new QPushButton(QStringLiteral("前"), &window);
    auto *view = new HouseBookPhotoItemView(&window);
    layout->addWidget(before);
    layout->addWidget(view);
    QList<NewHouseAlbumBasePhotoView *> tiles;
    view->loadView(group(6), 4, tiles);
    window.resize(900, 500);
    window.show();
    QApplication::setActiveWindow(&window);
    // Keyboard focus needs an active window; without one focusWidget() could be null in the loop
    // below.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(view, &HouseBookPhotoItemView::clickItem);
    QSignalSpy deleted(view, &HouseBookPhotoItemView::deleteItem);

    before->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < tiles.size(); ++i) {
        // Each Tab goes to whichever widget has the focus now, so a tile left out or out of order
        // fails at its own step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tiles.at(i));
    }
    QTest::keyClick(tiles.at(5), Qt::Key_Space);
    QTest::keyClick(tiles.at(5), Qt::Key_Return);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(RecordId::of(clicked.at(1).at(0)).value(), qint64(105));

    for (const QKeySequence &menuKey : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT + Qt::Key_F10)}) {
        QPoint shownAt;
        // Capturing by reference works because keySequence returns only after the menu has closed,
        // while shownAt is still in scope.
        QTimer::singleShot(100, tiles.at(5), [&] {
            QMenu *menu = tiles.at(5)->menu();
            // A popup's geometry is in screen coordinates, hence the mapFromGlobal below. A menu
            // that isn't visible leaves the null point, the screen's origin.
            shownAt = menu->isVisible() ? menu->geometry().topLeft() : QPoint();
            menu->actions().first()->trigger();
            menu->close();
        });
        QTest::keySequence(tiles.at(5), menuKey);
        QVERIFY2(tiles.at(5)->rect().contains(tiles.at(5)->mapFromGlobal(shownAt)), qPrintable(menuKey.toString()));
    }
    // One deletion for each of the two menu keys, and no further click from either.
    QCOMPARE(deleted.count(), 2);
    QCOMPARE(RecordId::of(deleted.at(0).at(0)).value(), qint64(105));
    QCOMPARE(clicked.count(), 2);
}

void TestHouseBookPhotoItemView::groupTitleShowsAsText()
{
    HouseBookPhotoItemView view;
    HouseBookPhotoItemView::PhotoGroup marked = group(1);
    marked.title = QStringLiteral("<h1>客厅</h1>");
    QList<NewHouseAlbumBasePhotoView *> tiles;
    view.loadView(marked, 4, tiles);
    auto *title = view.findChild<QLabel *>(QStringLiteral("label_title"));
    // text() returns the markup unchanged in either format, so this alone would not show how the
    // title is drawn; the check of the format does.
    QCOMPARE(title->text(), marked.title);
    QCOMPARE(title->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestHouseBookPhotoItemView)
#include "tst_housebookphotoitemview.moc"
