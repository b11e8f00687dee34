/*
 * Drives the photo tiles, the photo label and the tag row as a user would, and checks what they
 * show and which signals they send. Evidence comes from grabbed pixels, geometry, spies on signals
 * and the widget that holds the focus. Each test builds its own widgets, so the tests share only
 * the root made once at the start, whose path serves as a folder for pictures painted on the spot.
 * Inner widgets are found by object name, so renaming one in a form breaks the tests that look for
 * it. Keyboard tests wait for an active window first, because focus is given only there.
 */
#include "support/TestSupport.h"

#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/HouseDescribePhotoViews.h"
#include "widgets/media/HouseMessageCommunityPhotoItemView.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/media/NetPhotoLoadWidget.h"
#include "widgets/tags/TagShowView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Paints a picture of one flat colour, writes it as PNG and gives back its path, so a single
// grabbed pixel can tell the picture from what lies around it. The same folder and name overwrite
// the earlier file, so tests that share a folder use different names.
QString pictureFile(const QString &folder, const QString &name, const QColor &colour, const QSize &size)
{
    // RGB32 has no transparency and PNG loses nothing, so the colour read back can be compared for
    // equality, as pictureKeepsItsProportions does with red.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path);
    return path;
}

// Renders the widget with its children and reads one pixel. The point counts in pixels of the
// grabbed image, which are the widget's own coordinates when the device pixel ratio is 1.
QColor pixelOf(QWidget *widget, const QPoint &at)
{
    return widget->grab().toImage().pixelColor(at);
}

// A chip given to deleteLater stays a child of the view until its deletion is carried out, so the
// pending deletions of all objects are run first. Without that the count would still include chips
// already taken off.
QList<ChoosePeople_Item *> liveChips(TagShowView *view)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return view->findChildren<ChoosePeople_Item *>();
}

} // namespace

// Qt Test runs the private slots in the order declared here and takes a slot ending in _data as
// the table of the test with the same name. The column names in a table must match the QFETCH
// names and types in its test, which is checked only at run time.
class TestPhotoTiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, even when a single test is asked for by name, so every test
    // may count on root being set.
    void initTestCase() { root = std::make_unique<TempAppRoot>(); }

    void photoLabelFillsTheWidget();
    void overlayComesAndGoes();

    void tileForm();
    void pictureBoxIsFourByThree_data();
    void pictureBoxIsFourByThree();
    void pictureKeepsItsProportions_data();
    void pictureKeepsItsProportions();
    void setPictureShowsCaption();
    void deleteButtonOnlyInEditMode();
    void clickOnPictureSendsIndex();
    void tileWorkedByKeyboard();
    void coverOfferedOnTheMarkedPhoto();
    void captionReports_data();
    void captionReports();

    void tagRows_data();
    void tagRows();
    void removingAChipRebuildsTheRest();

private:
    // Held for the life of the test object rather than of one test, as several tests write their
    // pictures under its path.
    std::unique_ptr<TempAppRoot> root;
};

// A photo of a description's strip offers 设置封面 while it has the keyboard,
// as under the pointer, and Space or Return makes it the cover; the cover
// itself is no stop.
void TestPhotoTiles::coverOfferedOnTheMarkedPhoto()
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    // Gives Tab a place to start from. The three widgets are created in the order the keyboard
    // should meet them, which is the Tab order Qt uses by default.
    auto *before = new QLineEdit(&window);
    row->addWidget(before);
    auto *cover = new HouseDescribeItemListView(&window);
    auto *other = new HouseDescribeItemListView(&window);
    // The cover stands between the line edit and the other photo, so a single Tab that lands on
    // the other photo proves that the cover was passed over.
    cover->setCoverShown(true);
    other->setCoverShown(false);
    row->addWidget(cover);
    row->addWidget(other);
    QSignalSpy chosen(other, &HouseDescribeItemListView::coverSetClick);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QVERIFY(!other->coverButton()->isVisible());
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other);
    QVERIFY(other->coverButton()->isVisible());
    QCOMPARE(other->coverButton()->text(), QStringLiteral("设置封面"));
    QTest::keyClick(other, Qt::Key_Space);
    QTest::keyClick(other, Qt::Key_Return);
    // Space and Return each count once; a key acting on both press and release would give more
    // than 2.
    QCOMPARE(chosen.count(), 2);
    // The way back must pass over the cover too, and losing the focus must hide the button again.
    QTest::keyClick(other, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);
    QVERIFY(!other->coverButton()->isVisible());
}

void TestPhotoTiles::photoLabelFillsTheWidget()
{
    NetPhotoLoadWidget photo;
    ImageShowLabel *label = photo.imageLabel();
    QCOMPARE(label->parentWidget(), &photo);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    // A resize before show() is delivered as an event only on showing, so the first geometry is
    // read after show(). The second resize meets a visible widget and takes effect at once.
    photo.resize(300, 200);
    photo.show();
    QCOMPARE(label->geometry(), QRect(0, 0, 300, 200));
    photo.resize(120, 90);
    QCOMPARE(label->geometry(), QRect(0, 0, 120, 90));
}

void TestPhotoTiles::overlayComesAndGoes()
{
    // Both pictures have exactly the size of the widget, so scaling plays no part and (120, 90) is
    // the middle of picture and widget alike.
    const QString red = pictureFile(root->path(), "red", Qt::red, QSize(240, 180));
    const QString blue = pictureFile(root->path(), "blue", Qt::blue, QSize(240, 180));
    NetPhotoLoadWidget photo;
    photo.resize(240, 180);
    photo.setPhotoUrl(red, false, 0, QStringLiteral("://res/video_shadow.png"));
    // The play mark sits in the middle; the picture shows around it.
    const QColor centre = pixelOf(photo.imageLabel(), QPoint(120, 90));
    // Plain red has no green and no blue, so values over 200 in both can come only from the mark
    // drawn on top. The limits leave room for a blended, not quite white pixel.
    QVERIFY2(centre.green() > 200 && centre.blue() > 200, qPrintable(centre.name()));
    const QColor corner = pixelOf(photo.imageLabel(), QPoint(3, 3));
    QVERIFY2(corner.red() > 200 && corner.green() < 40 && corner.blue() < 40, qPrintable(corner.name()));

    // The same widget is filled again, this time with no overlay. Blue in the very pixel that
    // showed the mark proves that both the mark and the red photo are gone.
    photo.setPhotoUrl(blue, false, 0, QString());
    const QColor after = pixelOf(photo.imageLabel(), QPoint(120, 90));
    QVERIFY2(after.blue() > 200 && after.red() < 40 && after.green() < 40, qPrintable(after.name()));
}

void TestPhotoTiles::tileForm()
{
    HouseDetailPictureListWidget tile;
    QCOMPARE(tile.size(), QSize(145, 125));
    auto *caption = tile.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QCOMPARE(caption->text(), QStringLiteral("图片说明"));
    // Minimum and maximum are the same, so no layout can stretch or squeeze the caption.
    QCOMPARE(caption->minimumHeight(), 28);
    QCOMPARE(caption->maximumHeight(), 28);
    QCOMPARE(caption->alignment(), Qt::AlignCenter);
    QCOMPARE(caption->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(caption->font().family(), QStringLiteral("微软雅黑"));
    QVERIFY(tile.findChild<ImageShowLabel *>(QStringLiteral("label_photo")));
    auto *remove = tile.findChild<QPushButton *>(QStringLiteral("deleteButton"));
    // The tile is not shown yet, so isVisible() would be false for every child. isHidden() tells
    // that the button itself was hidden and will stay so when the tile appears.
    QVERIFY(remove->isHidden());
    QCOMPARE(remove->cursor().shape(), Qt::PointingHandCursor);
    // A missing resource raises no error, it only gives a null image, so the icon is loaded here
    // to prove that it is there.
    QVERIFY(!QImage(QStringLiteral("://res/icon_deleteTag.png")).isNull());
}

// The box is three quarters of the width, with the fraction dropped: 145 x 3 / 4 is 108.75 and
// gives 108, 101 gives 75 from 75.75, and 200 gives 150 exactly. Rounding to the nearest would
// fail the first and last rows with 109 and 76.
void TestPhotoTiles::pictureBoxIsFourByThree_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("boxHeight");
    QTest::newRow("145 cut down") << 145 << 108;
    QTest::newRow("200") << 200 << 150;
    QTest::newRow("101") << 101 << 75;
}

void TestPhotoTiles::pictureBoxIsFourByThree()
{
    QFETCH(int, width);
    QFETCH(int, boxHeight);
    HouseDetailPictureListWidget tile;
    tile.resize(width, 300);
    tile.show();
    auto *box = tile.findChild<QWidget *>(QStringLiteral("imagebackwidget"));
    QCOMPARE(box->minimumHeight(), boxHeight);
    QCOMPARE(box->maximumHeight(), boxHeight);
    // The button keeps to the top right corner as the tile changes width: at 145 it starts at 125
    // and is 20 square.
    QCOMPARE(tile.findChild<QPushButton *>(QStringLiteral("deleteButton"))->geometry(),
             QRect(width - 20, 0, 20, 20));
}

// The pictures are all narrower in shape than a 4:3 box. Fitted into 200 x 150, the 300 x 600
// portrait becomes 75 x 150, and the square becomes 150 x 150 with 25 pixels of ground on each
// side.
void TestPhotoTiles::pictureKeepsItsProportions_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("gallery");   // the estate gallery's thumbnail, else an editor's tile
    QTest::newRow("portrait") << QSize(300, 600) << false;
    QTest::newRow("square, a round logo") << QSize(400, 400) << false;
    QTest::newRow("portrait in the estate gallery") << QSize(300, 600) << true;
}

// Every editor's thumbnails and the estate gallery's: a picture narrower than
// its box stands whole in its middle, the box's ground at both sides, never
// stretched across it nor cut.
void TestPhotoTiles::pictureKeepsItsProportions()
{
    QFETCH(QSize, picture);
    QFETCH(bool, gallery);
    // A new folder for each row, so the file name they share never leads to the same path twice.
    QTemporaryDir dir;
    const QString path = pictureFile(dir.path(), QStringLiteral("narrow"), Qt::red, picture);
    std::unique_ptr<QWidget> tile;
    if (gallery) {
        auto *thumbnail = new HouseMessageCommunityPhotoItemView;
        thumbnail->setPhoto(path, QStringLiteral("0"));
        // The typed calls come before the hand-over, since from here on the tile is held as a
        // plain QWidget. It is deleted with the pointer, also when a check ends the test early.
        tile.reset(thumbnail);
    } else {
        auto *editorTile = new HouseDetailPictureListWidget;
        editorTile->resize(200, 200);
        editorTile->setPicture(path, QStringLiteral("1"));
        editorTile->setEditMode();
        tile.reset(editorTile);
    }
    tile->show();
    QVERIFY(QTest::qWaitForWindowExposed(tile.get()));
    auto *label = tile->findChild<ImageShowLabel *>(gallery ? QStringLiteral("photoLabel") : QStringLiteral("label_photo"));
    QVERIFY(label);
    // The probes at the sides mean something only in a box wider than high, so the layout is
    // waited for instead of being read once.
    QTRY_VERIFY(label->width() > label->height());
    const auto red = [label](int x, int y) { return pixelOf(label, QPoint(x, y)) == QColor(Qt::red); };
    // Polled, so it makes no difference whether the picture is there at once or comes through the
    // event loop. It must stay ahead of the side probes: with no picture loaded, those would pass
    // for nothing.
    QTRY_VERIFY(red(label->width() / 2, label->height() / 2));
    QVERIFY(!red(2, label->height() / 2));
    // Mirrors the probe at 2: in a label 200 wide this is column 197, the third from the right
    // edge.
    QVERIFY(!red(label->width() - 3, label->height() / 2));
    if (gallery) {
        // Whole: its top and its foot show.
        QVERIFY(red(label->width() / 2, 1));
        QVERIFY(red(label->width() / 2, label->height() - 2));
    }
}

void TestPhotoTiles::setPictureShowsCaption()
{
    HouseDetailPictureListWidget tile;
    const QString photo = pictureFile(root->path(), "room", Qt::darkGreen, QSize(270, 190));
    // The caption carries markup on purpose. Both the field and caption() must give it back
    // character for character.
    tile.setPicture(photo, QStringLiteral("<b>客厅</b>"));
    QCOMPARE(tile.findChild<QWidget *>(QStringLiteral("imagebackwidget"))->styleSheet(), QStringLiteral("border:0px;"));
    QCOMPARE(tile.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("<b>客厅</b>"));
    QCOMPARE(tile.caption(), QStringLiteral("<b>客厅</b>"));
}

void TestPhotoTiles::deleteButtonOnlyInEditMode()
{
    HouseDetailPictureListWidget tile;
    tile.show();
    auto *remove = tile.findChild<QPushButton *>(QStringLiteral("deleteButton"));
    // Enter and Leave are sent by hand, so the outcome doesn't hang on where the real pointer
    // happens to be.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &enter);
    QVERIFY(!remove->isVisible());

    tile.setEditMode();
    // Enter is sent again after the mode has changed, so the test makes no claim that
    // setEditMode() alone brings the button out.
    QApplication::sendEvent(&tile, &enter);
    QVERIFY(remove->isVisible());
    QSignalSpy deleted(&tile, &HouseDetailPictureListWidget::deletePic);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QApplication::sendEvent(&tile, &leave);
    QVERIFY(!remove->isVisible());
}

void TestPhotoTiles::clickOnPictureSendsIndex()
{
    HouseDetailPictureListWidget tile;
    tile.show();
    QSignalSpy clicked(&tile, &HouseDetailPictureListWidget::clickPicture);
    QTest::mouseClick(tile.findChild<ImageShowLabel *>(QStringLiteral("label_photo")), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // The signal carries the index, which is 0 for a tile that was not given one.
    QCOMPARE(clicked.at(0).at(0).toInt(), 0);
}

// The picture is a stop of Tab, pressed by Space or Return as a click; in edit
// mode the delete shows while the tile holds the keyboard, and Delete on the
// picture removes it as the × does.
void TestPhotoTiles::tileWorkedByKeyboard()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // A focusable neighbour outside the tile, needed to walk into the tile by Tab and out of it
    // again at the end.
    auto *before = new QPushButton(QStringLiteral("前"), &window);
    auto *tile = new HouseDetailPictureListWidget(&window);
    tile->setFixedWidth(145);
    layout->addWidget(before);
    layout->addWidget(tile);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *picture = tile->findChild<ImageShowLabel *>(QStringLiteral("label_photo"));
    auto *caption = tile->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *remove = tile->findChild<QPushButton *>(QStringLiteral("deleteButton"));
    QSignalSpy clicked(tile, &HouseDetailPictureListWidget::clickPicture);
    QSignalSpy deleted(tile, &HouseDetailPictureListWidget::deletePic);

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picture);
    QTest::keyClick(picture, Qt::Key_Space);
    QTest::keyClick(picture, Qt::Key_Return);
    QCOMPARE(clicked.count(), 2);
    // Delete is tried before edit mode is on: it must send nothing, and the button stays hidden
    // although the picture has the focus.
    QTest::keyClick(picture, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 0);
    QVERIFY(remove->isHidden());

    tile->setEditMode();
    // Tab moves from the picture to the caption, both inside the tile, so the tile still holds the
    // keyboard and the button has to be visible.
    QTest::keyClick(picture, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), caption);
    QVERIFY(remove->isVisible());
    // Delete in the caption is the caption's own.
    QTest::keyClick(caption, Qt::Key_Home);
    // With the cursor at the start, Delete takes the first character of 图片说明 and leaves 片说明. The
    // tile must not take the same key for a removal.
    QTest::keyClick(caption, Qt::Key_Delete);
    QCOMPARE(caption->text(), QStringLiteral("片说明"));
    QCOMPARE(deleted.count(), 0);

    QTest::keyClick(caption, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), picture);
    QVERIFY(remove->isVisible());
    QTest::keyClick(picture, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 1);
    // Still the 2 from Space and Return, so Delete on the picture did not count as a click as
    // well.
    QCOMPARE(clicked.count(), 2);

    // Now the focus leaves the tile altogether, and the button goes although edit mode is still
    // on.
    QTest::keyClick(picture, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), before);
    QVERIFY(remove->isHidden());
}

// Column reports holds the titles the signal should carry, caption what the tile keeps afterwards.
// Every row starts from 客厅: typing the same again reports nothing, and an emptied field is not
// taken as a new caption, so the tile keeps 客厅.
void TestPhotoTiles::captionReports_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QString>("caption");
    QTest::newRow("new caption, Return") << "卧室" << true << QStringList{"卧室"} << "卧室";
    QTest::newRow("new caption, focus left") << "厨房" << false << QStringList{"厨房"} << "厨房";
    QTest::newRow("same caption") << "客厅" << true << QStringList{} << "客厅";
    QTest::newRow("emptied and left") << "" << false << QStringList{} << "客厅";
    QTest::newRow("emptied, Return") << "" << true << QStringList{} << "客厅";
}

void TestPhotoTiles::captionReports()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(QStringList, reports);
    QFETCH(QString, caption);
    HouseDetailPictureListWidget tile;
    // No picture is needed here; the call only sets the caption that the typed text is measured
    // against.
    tile.setPicture(QString(), QStringLiteral("客厅"));
    tile.show();
    QApplication::setActiveWindow(&tile);
    QVERIFY(QTest::qWaitForWindowActive(&tile));
    auto *field = tile.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QSignalSpy changed(&tile, &HouseDetailPictureListWidget::titleNameChange);

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // The text goes in at the cursor without key events, so Chinese can be given directly. For the
    // emptied rows this adds nothing, and the field stays as Backspace left it.
    field->insert(typed);
    if (byReturn) {
        QTest::keyClick(field, Qt::Key_Return);
        // Return gives up the focus as well, so two occasions to report come together. The tables
        // allow a single report, so the second must stay silent.
        QVERIFY(!field->hasFocus());
    } else {
        field->clearFocus();
    }
    QStringList seen;
    for (const QList<QVariant> &signal : qAsConst(changed))
        seen << signal.at(0).toString();
    QCOMPARE(seen, reports);
    QCOMPARE(tile.caption(), caption);
    // The field is not put back: in the emptied rows it stays empty while caption() still says 客厅.
    QCOMPARE(field->text(), typed);
}

// Rows hold four tags and are 25 high. Five tags need two rows and 50, nine need three and 75,
// none gives 0. Empty texts are dropped before counting, so "a", "", "<b>b</b>" is two tags in one
// row.
void TestPhotoTiles::tagRows_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("height");
    QTest::newRow("none") << QStringList{} << QStringList{} << 0;
    QTest::newRow("only empty texts") << QStringList{"", ""} << QStringList{} << 0;
    QTest::newRow("one") << QStringList{"近地铁"} << QStringList{"近地铁"} << 25;
    QTest::newRow("four, one row") << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "c", "d"} << 25;
    QTest::newRow("five, two rows") << QStringList{"a", "b", "c", "d", "e"} << QStringList{"a", "b", "c", "d", "e"}
                                    << 50;
    QTest::newRow("nine, three rows") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}
                                      << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"} << 75;
    QTest::newRow("empties dropped") << QStringList{"a", "", "<b>b</b>"} << QStringList{"a", "<b>b</b>"} << 25;
}

void TestPhotoTiles::tagRows()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, shown);
    QFETCH(int, height);
    TagShowView view;
    // Six earlier tags fill two rows, so the second call has to clear chips and shrink the view,
    // not just fill an empty one.
    view.setTags({"old1", "old2", "old3", "old4", "old5", "old6"});
    // Attached after the first fill, so the count of 1 belongs to the second call alone.
    QSignalSpy heights(&view, &TagShowView::heightChange);
    view.setTags(given);

    QCOMPARE(view.getTags(), shown);
    QCOMPARE(heights.count(), 1);
    QCOMPARE(heights.at(0).at(0).toInt(), height);
    QCOMPARE(view.minimumHeight(), height);
    QCOMPARE(view.maximumHeight(), height);
    QCOMPARE(liveChips(&view).size(), shown.size());
    auto *grid = view.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    for (int i = 0; i < shown.size(); ++i) {
        // Tags run along the row and then down: index 4 sits in row 1, column 0. The chips that
        // stay must be packed without gaps where empty texts were dropped.
        QLayoutItem *cell = grid->itemAtPosition(i / 4, i % 4);
        QVERIFY(cell);
        auto *chip = qobject_cast<ChoosePeople_Item *>(cell->widget());
        QVERIFY(chip);
        QCOMPARE(chip->text(), shown.at(i));
        // Plain text keeps a tag such as <b>b</b> readable as typed instead of being drawn in
        // bold.
        QCOMPARE(chip->findChild<QLabel *>(QStringLiteral("label"))->textFormat(), Qt::PlainText);
        QVERIFY(chip->minimumWidth() > 35);
        QCOMPARE(chip->minimumWidth(), chip->maximumWidth());
        QCOMPARE(chip->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
}

void TestPhotoTiles::removingAChipRebuildsTheRest()
{
    TagShowView view;
    view.setTags({"a", "b", "c"});
    QSignalSpy heights(&view, &TagShowView::heightChange);
    auto *grid = view.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    // A QPointer turns null when its chip is deleted, which lets the test tell a chip that is only
    // on its way out from one that is gone.
    QPointer<ChoosePeople_Item> second = qobject_cast<ChoosePeople_Item *>(grid->itemAtPosition(0, 1)->widget());
    QTest::mouseClick(second->findChild<QPushButton *>(QStringLiteral("deletePushButton")), Qt::LeftButton);

    QCOMPARE(view.getTags(), (QStringList{"a", "c"}));
    QCOMPARE(heights.count(), 1);
    QCOMPARE(heights.at(0).at(0).toInt(), 25);
    // A second report from the removed chip, before it is gone, removes nothing.
    QVERIFY(second);
    emit second->deleteBtnClick();
    QCOMPARE(view.getTags(), (QStringList{"a", "c"}));
    QCOMPARE(heights.count(), 1);

    // liveChips() runs the pending deletions, so only after this call is the removed chip really
    // gone.
    const auto chips = liveChips(&view);
    QVERIFY(!second);
    QCOMPARE(chips.size(), 2);
    // The tag c was in column 2 and has moved up to column 1, so the gap was closed.
    auto *last = qobject_cast<ChoosePeople_Item *>(grid->itemAtPosition(0, 1)->widget());
    QCOMPARE(last->text(), QStringLiteral("c"));
    // The click goes to a chip standing there after the rebuild, which shows that its delete
    // button works too.
    QTest::mouseClick(last->findChild<QPushButton *>(QStringLiteral("deletePushButton")), Qt::LeftButton);
    QCOMPARE(view.getTags(), QStringList{"a"});
}

// Supplies main() with a QApplication. The class with Q_OBJECT is declared in this source, so its
// moc output has to be included after it.
QTEST_MAIN(TestPhotoTiles)
#include "tst_phototiles.moc"
