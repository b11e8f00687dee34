/*
 * Opens PhotoShowWidget on small generated pictures and checks placing, paging, turning,
 * downloading and closing. Each test gets a fresh folder with five pictures from init(), opens the
 * viewer through showPhotos(), mostly by way of makeViewer(), and leaves the clearing up to
 * cleanup(). Loading goes on after the viewer has opened, so tests that page or turn first wait
 * for isLoading() to end, except where a step during loading is the point. The pictures differ in
 * width and have a colour in each quarter, so both the file and its turn can be read back from
 * disk.
 */
#include "TestSupport.h"

#include "core/OpenCalls.h"
#include "standin/server/StandinServer.h"

#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/PhotoShowWidget.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Four coloured quarters, so that every turn is visible in the corners.
QString quarters(const QString &folder, const QString &name, const QSize &size)
{
    // RGB32 has no alpha and PNG loses nothing, so the colours read back can be compared exactly.
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, y < h / 2 ? (x < w / 2 ? Qt::red : Qt::green)
                                                : (x < w / 2 ? Qt::blue : Qt::yellow));
    const QString path = QDir(folder).filePath(name);
    image.save(path);
    return path;
}

// Reads the file from disk again, one pixel in from the corner, which lies well inside the first
// quarter even for the smallest picture of 40 × 30.
QColor topLeft(const QString &path)
{
    return QImage(path).pixelColor(1, 1);
}

// Tells whether a file's bytes have changed; a file that cannot be opened gives an empty array.
QByteArray digest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

} // namespace

class TestPhotoShowWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fitsPictureToWindow_data();
    void fitsPictureToWindow();
    void resizePlacesBars();
    void counterAndTitle_data();
    void counterAndTitle();
    void pagingStopsAtBothEnds();
    void pressPagesByHalfOnlyWhenLoaded();
    void wheelPages();
    void stepsWhileLoadingKeepCounterAndPictureTogether_data();
    void stepsWhileLoadingKeepCounterAndPictureTogether();
    void rotateTurnsCopyNotTheUsersFile();
    void downloadsAndTurnsInTheCacheFolder();
    void restingPointerTellsWhereAClickPages_data();
    void restingPointerTellsWhereAClickPages();
    void opensModalAndGoesWhenClosed_data();
    void opensModalAndGoesWhenClosed();
    void screenshotWhenAsked();

private:
    // Opens the first count pictures with the one at start in front, counted from 0, and keeps the
    // viewer in the member for button() and cleanup().
    PhotoShowWidget *makeViewer(int count, int start, const QStringList &titles = {});
    QPushButton *button(const char *name) { return viewer->findChild<QPushButton *>(name); }

    std::unique_ptr<TempAppRoot> root;
    QStringList files;
    // Guarded, because the viewer deletes itself when closed and cleanup() deletes whatever is
    // left.
    QPointer<PhotoShowWidget> viewer;
};

// Runs before every test and every data row. The widths are 40, 50, 60, 70 and 80 at a height of
// 30, so p1.png is 50 × 30.
void TestPhotoShowWidget::init()
{
    root = std::make_unique<TempAppRoot>();
    files.clear();
    for (int i = 0; i < 5; ++i)
        files << quarters(root->path(), QString("p%1.png").arg(i), QSize(40 + i * 10, 30));
}

void TestPhotoShowWidget::cleanup()
{
    // The viewer goes before the folder, so that it does not outlive the files it shows. If it has
    // already closed itself the pointer is null and the delete does nothing.
    delete viewer;
    viewer = nullptr;
    root.reset();
}

PhotoShowWidget *TestPhotoShowWidget::makeViewer(int count, int start, const QStringList &titles)
{
    QList<PhotoShowWidget::PhotoItem> items;
    // The ids start at 1 while list positions start at 0. A missing title becomes an empty string
    // through value(), but files.at() needs count to be no more than 5.
    for (int i = 0; i < count; ++i)
        items.append({i + 1, files.at(i), titles.value(i)});
    viewer = PhotoShowWidget::showPhotos(items, start);
    return viewer;
}

void TestPhotoShowWidget::fitsPictureToWindow_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");
    // The scale is the smaller of 800 / width and 600 / height, and what is left over is shared
    // evenly. For 1000 × 500 that is 0.8, giving 800 × 400 with (600 - 400) / 2 = 100 above.
    QTest::newRow("wide") << QSize(1000, 500) << QRect(0, 100, 800, 400);
    QTest::newRow("tall") << QSize(500, 1000) << QRect(250, 0, 300, 600);
    // Enlarging follows the same rule: the smaller of 8 and 12 is 8, so 100 × 50 becomes 800 ×
    // 400.
    QTest::newRow("small is enlarged") << QSize(100, 50) << QRect(0, 100, 800, 400);
    QTest::newRow("same shape") << QSize(400, 300) << QRect(0, 0, 800, 600);
    // With no size there is no ratio to keep, and the label takes the whole window.
    QTest::newRow("unknown size") << QSize(0, 0) << QRect(0, 0, 800, 600);
}

void TestPhotoShowWidget::fitsPictureToWindow()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    makeViewer(1, 0);
    QCOMPARE(viewer->size(), QSize(800, 600));
    // The size is handed in directly, so the placing is checked apart from the real file of 40 ×
    // 30.
    viewer->adoptImageSize(picture);
    QCOMPARE(viewer->findChild<QLabel *>("label_photo")->geometry(), expected);
}

void TestPhotoShowWidget::resizePlacesBars()
{
    makeViewer(2, 0);
    // A visible widget gets its resize event inside resize(), so the positions can be compared
    // right after it.
    viewer->show();
    viewer->adoptImageSize(QSize(1000, 500));
    viewer->resize(1000, 700);
    // The picture now fits at scale 1, with (700 - 500) / 2 = 100 above it.
    QCOMPARE(viewer->findChild<QLabel *>("label_photo")->geometry(), QRect(0, 100, 1000, 500));
    // The page bar is 30 high and ends 20 above the bottom edge: 700 - 20 - 30 = 650.
    QCOMPARE(viewer->findChild<QWidget *>("widget_page")->geometry(), QRect(0, 650, 1000, 30));
    // The other bar is 70 high and centred: (700 - 70) / 2 = 315.
    QCOMPARE(viewer->findChild<QWidget *>("widget")->geometry(), QRect(0, 315, 1000, 70));
}

void TestPhotoShowWidget::counterAndTitle_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<bool>("previousShown");
    QTest::addColumn<bool>("nextShown");
    QTest::newRow("untitled middle") << 5 << 1 << QStringList() << "图片浏览(2/5)" << "2/5" << true << true;
    QTest::newRow("titled") << 5 << 1 << QStringList{"", "客厅"} << "图片浏览(2/5)-客厅" << "客厅" << true << true;
    QTest::newRow("first") << 5 << 0 << QStringList() << "图片浏览(1/5)" << "1/5" << false << true;
    QTest::newRow("last") << 5 << 4 << QStringList() << "图片浏览(5/5)" << "5/5" << true << false;
    QTest::newRow("single") << 1 << 0 << QStringList() << "图片浏览(1/1)" << "1/1" << false << false;
    // The window title is plain text and keeps the tags as they are, while the label holds rich
    // text and needs them escaped.
    QTest::newRow("markup in title stays text") << 2 << 1 << QStringList{"", "<b>厨房</b>"}
                                                << "图片浏览(2/2)-<b>厨房</b>" << "&lt;b&gt;厨房" << true << false;
    // A title put in by one arg() call and followed by another would have its own %2 replaced by
    // the later value. The expected text has the %2 untouched and the counter after it.
    QTest::newRow("percent sign in title stays text") << 5 << 1 << QStringList{"", "采光50%2"} << "图片浏览(2/5)-采光50%2"
                                                      << "采光50%2</span><span style=\" font-size:13px;\">(2/5)" << true << true;
}

void TestPhotoShowWidget::counterAndTitle()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QStringList, titles);
    QFETCH(QString, windowTitle);
    QFETCH(QString, counter);
    QFETCH(bool, previousShown);
    QFETCH(bool, nextShown);
    makeViewer(count, start, titles);
    QCOMPARE(viewer->windowTitle(), windowTitle);
    QVERIFY2(viewer->findChild<QLabel *>("label_pagecount")->text().contains(counter),
             qPrintable(viewer->findChild<QLabel *>("label_pagecount")->text()));
    // isHidden() tells whether the button itself was hidden, whatever the state of the window
    // around it.
    QCOMPARE(!button("pushButton_lastPage")->isHidden(), previousShown);
    QCOMPARE(!button("pushButton_nextPage")->isHidden(), nextShown);
}

void TestPhotoShowWidget::pagingStopsAtBothEnds()
{
    makeViewer(3, 0);
    // "last" means the previous picture here, not the final one: from position 0 the call stays at
    // 0 and does not jump to 2.
    viewer->last_photo();
    QCOMPARE(viewer->currentIndex(), 0);
    // The third step is taken on the final picture and must leave the position at 2.
    for (int expected : {1, 2, 2}) {
        QTRY_VERIFY(!viewer->isLoading());
        viewer->next_photo();
        QCOMPARE(viewer->currentIndex(), expected);
    }
    QTRY_VERIFY(!viewer->isLoading());
    QCOMPARE(viewer->windowTitle(), QString("图片浏览(3/3)"));
    QVERIFY(button("pushButton_nextPage")->isHidden());
}

void TestPhotoShowWidget::pressPagesByHalfOnlyWhenLoaded()
{
    // Starting in the middle leaves a picture on both sides, so a wrong step would show in either
    // direction.
    makeViewer(3, 1);
    viewer->show();
    // Nothing has run the event loop since the viewer opened, so the load cannot have finished
    // yet.
    QVERIFY(viewer->isLoading());
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(700, 100));
    QCOMPARE(viewer->currentIndex(), 1);   // still loading: no paging

    QTRY_VERIFY(!viewer->isLoading());
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(400, 100));   // x == w / 2: next
    QCOMPARE(viewer->currentIndex(), 2);
    QTRY_VERIFY(!viewer->isLoading());
    // The window is 800 wide, so 399 is the last column of the left half and pages back.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(399, 100));
    QCOMPARE(viewer->currentIndex(), 1);
    QTRY_COMPARE(viewer->windowTitle(), QString("图片浏览(2/3)"));
}

void TestPhotoShowWidget::wheelPages()
{
    makeViewer(3, 1);
    QTRY_VERIFY(!viewer->isLoading());
    // A positive vertical delta, the wheel turned away from the user, pages back from 1 to 0.
    QWheelEvent away(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer, &away);
    QCOMPARE(viewer->currentIndex(), 0);
    QTRY_VERIFY(!viewer->isLoading());
    // Only a positive delta pages back; one of zero goes forward just as a negative one does, here
    // from 0 to 1.
    QWheelEvent none(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer, &none);
    QCOMPARE(viewer->currentIndex(), 1);
}

void TestPhotoShowWidget::stepsWhileLoadingKeepCounterAndPictureTogether_data()
{
    QTest::addColumn<bool>("byWheel");
    QTest::newRow("wheel turned fast") << true;
    QTest::newRow("next pressed twice") << false;
}

// A second step before the first picture has painted: the counter, the side
// buttons and the picture all follow it, and the last picture can be reached.
void TestPhotoShowWidget::stepsWhileLoadingKeepCounterAndPictureTogether()
{
    QFETCH(bool, byWheel);
    makeViewer(3, 0);
    QTRY_VERIFY(!viewer->isLoading());
    // There is deliberately no wait between the two steps: the second has to arrive while the
    // picture of the first is still loading. Unlike a press on the picture, the wheel and the
    // button are not held back by loading.
    for (int i = 0; i < 2; ++i) {
        if (byWheel) {
            QWheelEvent towards(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewer, &towards);
        } else {
            QTest::mouseClick(button("pushButton_nextPage"), Qt::LeftButton);
        }
    }
    // The position, title and buttons follow at once; the picture's address is waited for below,
    // as it may come later.
    QCOMPARE(viewer->currentIndex(), 2);
    QCOMPARE(viewer->windowTitle(), QString("图片浏览(3/3)"));
    QVERIFY(button("pushButton_nextPage")->isHidden());
    auto *label = viewer->findChild<ImageShowLabel *>("label_photo");
    QTRY_COMPARE(label->geturl(), files.at(2));
    QTRY_VERIFY(!viewer->isLoading());
}

// The user's picture has to keep its bytes through every turn, while the viewer shows and turns a
// copy.
void TestPhotoShowWidget::rotateTurnsCopyNotTheUsersFile()
{
    makeViewer(2, 1);
    QTRY_VERIFY(!viewer->isLoading());
    const QString original = files.at(1);
    const QByteArray before = digest(original);
    QSignalSpy turned(viewer, &PhotoShowWidget::clickRotatePhoto);

    viewer->rotatePhoto();
    QCOMPARE(turned.count(), 1);
    // The signal carries the position in the list, not the id: this picture has position 1 and id
    // 2. Its second value is the original path, not that of the copy.
    QCOMPARE(turned.at(0).at(0).toInt(), 1);
    QCOMPARE(turned.at(0).at(1).toString(), original);
    QCOMPARE(digest(original), before);
    const QString copy = viewer->shownFile(1);
    QVERIFY(copy != original);
    QVERIFY(copy.startsWith(root->path()));
    // A quarter turn swaps the sides, 50 × 30 to 30 × 50.
    QCOMPARE(QImage(copy).size(), QSize(30, 50));
    QCOMPARE(topLeft(copy), QColor(Qt::blue));   // clockwise: the lower left comes up

    // Three more turns complete the circle. The top left corner goes from blue to yellow, green
    // and back to red, and the same copy is written over each time.
    for (int i = 0; i < 3; ++i)
        viewer->rotatePhoto();
    QCOMPARE(turned.count(), 4);
    QCOMPARE(QImage(copy).size(), QSize(50, 30));
    QCOMPARE(topLeft(copy), QColor(Qt::red));
    QCOMPARE(digest(original), before);
}

// A picture from the network is kept in the folder the caller names, and a
// turn writes that copy, never the picture cache.
void TestPhotoShowWidget::downloadsAndTurnsInTheCacheFolder()
{
    standin::StandinServer server;
    QVERIFY(server.start());
    // The folder of pictures is served under pics, so pics/p1.png is the file at position 1.
    server.serveFiles(QStringLiteral("pics"), root->path());
    const QString cache = QDir(root->path()).filePath("private");
    QVERIFY(QDir().mkpath(cache));
    // Taken before the viewer opens, so that the last check can show that the served file was left
    // as it was.
    const QByteArray served = digest(files.at(1));
    viewer = PhotoShowWidget::showPhotos({{0, server.rootUrl() + "pics/p1.png", QString()}}, 0, cache);
    // Shown from the folder once the download has arrived, however late.
    QTRY_VERIFY2(!viewer->isLoading() && viewer->shownFile(0).startsWith(cache), qPrintable(viewer->shownFile(0)));
    // The label's own work on the stored picture (a smaller copy written
    // over it) ends before the turn, or it would write over the turned file.
    QVERIFY(testwaits::holds([] { return opencalls::count() == 0 && ImageShowLabel::runningCompressions() == 0; }));
    const QString shown = viewer->shownFile(0);
    QCOMPARE(QImage(shown).size(), QSize(50, 30));
    viewer->rotatePhoto();
    // A downloaded picture is already the viewer's own copy, so it is turned in place and its path
    // stays the same.
    QCOMPARE(viewer->shownFile(0), shown);
    QCOMPARE(QImage(shown).size(), QSize(30, 50));
    QCOMPARE(topLeft(shown), QColor(Qt::blue));
    QCOMPARE(digest(files.at(1)), served);
}

// A pointer that rests on either half says which way a click there pages.
void TestPhotoShowWidget::restingPointerTellsWhereAClickPages_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("tip");
    QTest::newRow("right half") << QPoint(600, 300) << "点击下一页";
    QTest::newRow("left half") << QPoint(200, 300) << "点击上一页";
}

void TestPhotoShowWidget::restingPointerTellsWhereAClickPages()
{
    QFETCH(QPoint, at);
    QFETCH(QString, tip);
    // The middle picture can be paged both ways, so both halves have a tip to show.
    makeViewer(3, 1);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // The real pointer is moved as well as the event sent, so that the two agree on where it
    // rests.
    QCursor::setPos(viewer->mapToGlobal(at));
    QMouseEvent moved(QEvent::MouseMove, at, viewer->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewer, &moved);
    // The tip comes only after the pointer has rested for a while, so it is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), tip, kTestWaitMs);
    // The tip text is shared by the whole program; left showing, it could be taken for the tip of
    // the next row.
    QToolTip::hideText();
}

// The one way to open the viewer: modal over the whole program, without a
// parent, and gone once closed by the title bar's × or by Escape.
void TestPhotoShowWidget::opensModalAndGoesWhenClosed_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("closed") << false;
    QTest::newRow("escape") << true;
}

void TestPhotoShowWidget::opensModalAndGoesWhenClosed()
{
    QFETCH(bool, escape);
    makeViewer(3, 2);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
    QVERIFY(!viewer->parentWidget());
    QCOMPARE(viewer->photos().size(), 3);
    QCOMPARE(viewer->currentIndex(), 2);
    QTRY_VERIFY(!viewer->isLoading());
    if (escape)
        QTest::keyClick(viewer, Qt::Key_Escape);
    else
        viewer->close();
    // The guarded pointer turns null once the viewer is really deleted, which may need another
    // turn of the event loop after the close.
    QTRY_VERIFY(viewer.isNull());
}

// DOMORA_SCREENSHOT=FILE under a real display keeps a picture of the viewer.
void TestPhotoShowWidget::screenshotWhenAsked()
{
    // Without the variable the test is skipped before anything is drawn or opened, so it counts as
    // neither passed nor failed.
    if (!qEnvironmentVariableIsSet("DOMORA_SCREENSHOT"))
        QSKIP("no screenshot asked for");
    QImage room(1200, 800, QImage::Format_RGB32);
    QPainter painter(&room);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(214, 232, 248));
    sky.setColorAt(1, QColor(240, 236, 226));
    painter.fillRect(room.rect(), sky);
    painter.fillRect(QRect(0, 560, 1200, 240), QColor(176, 140, 104));
    painter.fillRect(QRect(160, 180, 320, 260), QColor(250, 250, 250));
    painter.fillRect(QRect(176, 196, 288, 228), QColor(150, 196, 236));
    painter.fillRect(QRect(640, 420, 420, 170), QColor(96, 120, 150));
    painter.fillRect(QRect(660, 380, 380, 60), QColor(120, 146, 176));
    // Painting has to end before the image is saved.
    painter.end();
    const QString path = QDir(root->path()).filePath("room.png");
    QVERIFY(room.save(path));
    // The drawn room stands between two other pictures, so the buttons for both directions appear,
    // and its title shows beside the counter.
    viewer = PhotoShowWidget::showPhotos({{1, files.at(0), QString()}, {2, path, QStringLiteral("客厅")}, {3, files.at(2), QString()}}, 1);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTRY_VERIFY(!viewer->isLoading());
    // Only for a picture kept by hand, after no verdict: the viewer's
    // last paints are let come first.
    QTest::qWait(300);
    // The file's suffix decides the image format, and a path that cannot be written fails the
    // test.
    QVERIFY(viewer->grab().save(qEnvironmentVariable("DOMORA_SCREENSHOT")));
}

QTEST_MAIN(TestPhotoShowWidget)
#include "tst_photoshowwidget.moc"
