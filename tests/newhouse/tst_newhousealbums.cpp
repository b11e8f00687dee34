/*
 * Drives a project's album pages, photo upload form and house type editor against a demo server,
 * checking both what the widgets show and which requests reach that server. One fixture is started
 * before the first test and shared by them all, and with it the server's rows, request log,
 * scripted replies and the current user's rights. Tests that add or delete rows therefore measure
 * against a count taken at their start, and tests that change rights or leave a standing script
 * put them back at their end. Widget work is asynchronous: a test waits for a signal, a caption or
 * a reply, and lets the server settle before it claims that a request was not sent. Expected lists
 * are mostly read from the same server through rowsOf, so the demo data can change without
 * changing the tests.
 */
#include "TestSupport.h"
#include "DemoStandin.h"
#include "NewHouseFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "newhouse/album/NewHouseAlbumBasePhotoAddWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "newhouse/album/NewHouseAlbumBasePhotoWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypePhotoView.h"
#include "newhouse/album/NewHouseAlbumHuTypePhotoWidget.h"
#include "newhouse/album/NewHouseAlbumKit.h"
#include "newhouse/album/NewHouseProductAlbumWidget.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/media/FileExport.h"
#include "widgets/media/HouseDetailPictureListWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "widgets/media/NewHouseProductHuTypeDetailWidget.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include "widgets/controls/OmitLabel.h"

#include <QtTest>

namespace {

// A null box gives an empty text, so a comparison fails with a readable difference instead of
// crashing. A box that is given must hold a label named contentLabel, because the result of the
// lookup is used directly.
QString alertText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// Splits a form body into its decoded keys and values in the order they were sent. A list is used
// rather than a map so that both the order and a repeated key stay visible: "title=x%26y&id=5"
// gives ("title", "x&y") and ("id", "5").
QList<QPair<QString, QString>> bodyPairs(const QByteArray &body)
{
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray &part : body.split('&')) {
        const int equals = part.indexOf('=');
        // The plus signs become spaces before the percent codes are decoded. The other way round,
        // an encoded plus would be lost: "c%2Bd+e" has to become "c+d e", not "c d e".
        auto decode = [](QByteArray text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' '))); };
        pairs.append({decode(part.left(equals)), decode(part.mid(equals + 1))});
    }
    return pairs;
}

// Posts the body under the current session and returns the rows of the answer. A refused call and
// an empty list both give an empty array, so a test that needs rows checks for that first;
// otherwise a comparison of two failed calls would pass.
QJsonArray rowsOf(const QString &path, const QByteArray &body)
{
    const SessionOutcome outcome = sessionCall(path, body);
    return outcome.success ? outcome.data.toArray() : QJsonArray();
}

} // namespace

// The album tab of a project: kinds and counts, photo lists, thumbnails,
// photo batches, HD downloads and the house types, against the demo server.
class TestNewHouseAlbums : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared. A slot whose name ends in _data is
    // not a test itself: it fills the table for the slot of the same name, which then runs once
    // for each row.
    void initTestCase();
    void cleanupTestCase();
    void albumPageStyleParses();
    void placeholdersStandWhereTheFormsPutThem();
    void kindsShowTheirCounts();
    void countRowsOfNoKindChangeNoCaption_data();
    void countRowsOfNoKindChangeNoCaption();
    void kindChipsDrawNoMark();
    void thumbnailReachesProjectList();
    void photoDeleteAsksFirst();
    void kindOfManyPhotosShowsThemAll();
    void pagesListTheirRows_data();
    void pagesListTheirRows();
    void cardBadgeFollowsState_data();
    void cardBadgeFollowsState();
    void detailChipsTakeColumnColours();
    void batchOfThreeKeepsItsTitles();
    void deletedPhotoLeavesTheKeyboardInTheGrid();
    void batchOfTwentySurvivesFailedUpload();
    void closingWhileCompressingUploadsNothing();
    void hdDownloadKeepsSameNamedFiles();
    void houseTypeTextsComeBackUnchanged_data();
    void houseTypeTextsComeBackUnchanged();
    void houseTypeFailedUploadSavesNothing();
    void houseTypePastAnIntStaysAModify_data();
    void houseTypePastAnIntStaysAModify();
    void houseTypeZeroFiguresAreRefused_data();
    void houseTypeZeroFiguresAreRefused();
    void houseTypeNumbersSayWhatTheyRefuse_data();
    void houseTypeNumbersSayWhatTheyRefuse();
    void rightsGuardUploadAndDelete();
    void standinRefusesBadBatchesAndAgents();
    void standinHoldsHouseTypesToTheEditorsValues_data();
    void standinHoldsHouseTypesToTheEditorsValues();
    void standinAlbumChangesNeedTheAlbumSection_data();
    void standinAlbumChangesNeedTheAlbumSection();

private:
    // Gives the paths of count picture files in m_files, written on first use.
    QStringList pictures(int count, const QString &stem);

    // Holds the demo server and the signed-in user for the whole run; null before initTestCase and
    // after cleanupTestCase.
    std::unique_ptr<NewHouseFixture> m_fixture;
    // Folder of the generated pictures. It lives as long as the test object, so a path handed to a
    // form stays valid after the test that asked for it.
    QTemporaryDir m_files;
};

void TestNewHouseAlbums::initTestCase()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
    // The usual user of the tests, with items 60 and 61. A test that calls setUser with something
    // else has to come back to this before it ends, since nothing sets it again between tests.
    m_fixture->setUser(true, {60, 61});
    QVERIFY(m_files.isValid());
}

void TestNewHouseAlbums::cleanupTestCase()
{
    // Members are destroyed in reverse order, which would remove the picture folder before the
    // fixture. Resetting the fixture here ends it while the folder still exists.
    m_fixture.reset();
}

QStringList TestNewHouseAlbums::pictures(int count, const QString &stem)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = m_files.filePath(QStringLiteral("%1_%2.png").arg(stem).arg(i, 2, 10, QLatin1Char('0')));
        // A file that already exists is kept, so asking again for the same stem hands out the same
        // files without drawing them anew.
        if (!QFileInfo::exists(path))
            EstateFixture::writePicture(path, 420, 320);
        paths << path;
    }
    return paths;
}

void TestNewHouseAlbums::kindChipsDrawNoMark()
{
    NewHouseProductAlbumWidget page;
    page.resize(850, 586);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Without its caption a chip is nothing but its background: no dot of
    // a radio mark before the text.
    for (int p : {1, 2}) {
        // A fresh page starts with the first kind checked, so chips 1 and 2 cover the checked and
        // the unchecked look. The state is compared first, because otherwise both passes could be
        // looking at the same one.
        QRadioButton *chip = page.kindButton(p);
        QCOMPARE(chip->isChecked(), p == 1);
        chip->setText(QString());
        QCOMPARE(pixelsOffGround(chip->grab().toImage()), 0);
    }
}

namespace {
// Kept outside the class because a Qt message handler is a plain function and cannot carry an
// object or a capture.
QStringList styleWarnings;
// Collects the warnings about style sheets and drops other messages while it is installed, as it
// does not pass them on to the previous handler.
void keepStyleWarnings(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("Could not parse stylesheet")))
        styleWarnings << message;
}
} // namespace

// The album page's white panel takes its rules: its style sheet parses, so
// the page is white with its own text colour rather than without any rule.
void TestNewHouseAlbums::albumPageStyleParses()
{
    styleWarnings.clear();
    // Qt reports a style sheet it cannot parse as a logged warning and carries on without the
    // rules. The handler therefore has to be in place before the page is built and shown.
    const QtMessageHandler previous = qInstallMessageHandler(keepStyleWarnings);
    {
        // The page lives in a block of its own, so it is gone before the previous handler returns
        // and a warning during its teardown is still collected.
        NewHouseProductAlbumWidget page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *panel = page.findChild<QWidget *>(QStringLiteral("widget"));
        QVERIFY(panel);
        // Rules that were applied set the widget's palette too, so a white background there shows
        // that the panel's own rule took effect, not merely that no warning was logged.
        QCOMPARE(panel->palette().color(panel->backgroundRole()), QColor(Qt::white));
    }
    qInstallMessageHandler(previous);
    QVERIFY2(styleWarnings.isEmpty(), qPrintable(styleWarnings.join(QLatin1Char('\n'))));
}

// The grids' empty placeholders keep their cells and their names: the photo
// list's twelve in reading order, the house types' six with the second row's
// last two named the other way round.
void TestNewHouseAlbums::placeholdersStandWhereTheFormsPutThem()
{
    // Walks the grid row by row and lists the object name in each cell. A cell without a widget
    // adds an empty name, so a gap shows at its own place instead of shifting the names after it;
    // a page without the grid gives an empty list and fails the comparison.
    const auto namesOf = [](QWidget *page) {
        auto *grid = page->findChild<QGridLayout *>(QStringLiteral("gridLayout_content"));
        QStringList names;
        for (int row = 0; grid && row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem *item = grid->itemAtPosition(row, column);
                names << (item && item->widget() ? item->widget()->objectName() : QString());
            }
        }
        return names;
    };
    NewHouseAlbumHuTypePhotoWidget types;
    QCOMPARE(namesOf(&types), (QStringList{"widget_2", "widget_3", "widget_4", "widget_5", "widget_7", "widget_6"}));
    NewHouseAlbumBasePhotoWidget photos;
    QStringList twelve;
    // The names start at widget_2, so twelve placeholders run up to widget_13.
    for (int i = 2; i <= 13; ++i)
        twelve << QStringLiteral("widget_%1").arg(i);
    QCOMPARE(namesOf(&photos), twelve);
}

void TestNewHouseAlbums::kindsShowTheirCounts()
{
    ScriptedAlerts alerts;
    NewHouseProductAlbumWidget page;
    // The page is not shown in this test. isVisibleTo tells whether the button would be visible if
    // the page were, where isVisible would be false for any child.
    QVERIFY(page.uploadButton()->isVisibleTo(&page));
    // Without a project the six captions already stand there, with a count of 0.
    for (int p = 1; p <= 6; ++p)
        QVERIFY(page.kindButton(p)->text().endsWith(QLatin1String("(0)")));
    page.setProductId(RecordId::stored(3004));
    // Each caption holds the number of rows its kind lists.
    const QJsonArray houseTypes = rowsOf(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), 3004));
    QVERIFY(!houseTypes.isEmpty());
    // The caption is filled from a reply that arrives later, hence the retrying comparison. The
    // expected number comes from the list request, so the count on the chip is checked against the
    // rows themselves.
    QTRY_COMPARE(page.kindButton(1)->text(), QStringLiteral("户型图(%1)").arg(houseTypes.size()));
    // Indexed by page number. The first two entries are empty because page 0 does not exist and
    // page 1, the house types, is compared above.
    const QStringList captions{"", "", "效果图(%1)", "实景图(%1)", "样板间(%1)", "小区配套(%1)", "项目现场(%1)"};
    for (int p = 2; p <= 6; ++p) {
        // The page number is not the number the server knows a kind by; albumType translates
        // between them, as in page 4 to type 9 and page 5 to type 10.
        const int type = NewHouseProductAlbumWidget::albumType(p);
        const QJsonArray rows = rowsOf(api::nhouse_nhphtotposts,
                                       FormBody().add(QStringLiteral("nhid"), 3004).add(QStringLiteral("type"), type));
        QVERIFY(!rows.isEmpty());
        QTRY_COMPARE(page.kindButton(p)->text(), captions.at(p).arg(rows.size()));
    }
    // The fourth button on screen is 小区配套 and lists type 10; the fifth 样板间, type 9.
    QCOMPARE(NewHouseProductAlbumWidget::albumType(5), 10);
    QCOMPARE(NewHouseProductAlbumWidget::albumType(4), 9);
    // The rowsOf calls above went to the same path as the page's own list request. Without
    // clearing them the count of one below would not hold.
    m_fixture->server().clearLog();
    // The argument is the kind's number, not its place on the screen: number 5 is the fourth
    // button in the row.
    page.kindButton(5)->click();
    QCOMPARE(page.currentPage(), 5);
    QVERIFY(page.photoPage(5));
    QTRY_VERIFY(!page.photoPage(5)->tiles().isEmpty());
    QCOMPARE(page.photoPage(5)->albumType(), 10);
    const auto asked = m_fixture->server().requestsTo(QStringLiteral("nhouse/nhphtotposts"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().field(QStringLiteral("type")), QStringLiteral("10"));
    // Back to a kind already shown: no new request.
    page.kindButton(1)->click();
    page.kindButton(5)->click();
    // Settling first gives a second request time to arrive. Compared straight after the click, the
    // count would still be one even if the page had asked again.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhphtotposts")).size(), 1);
}

void TestNewHouseAlbums::countRowsOfNoKindChangeNoCaption_data()
{
    // Values that do not name a kind. 3000000000 lies past the largest int, 2147483647, and is
    // given as a number and as text because the server's ids may come as either.
    QTest::addColumn<QJsonValue>("kind");
    QTest::newRow("past an int") << QJsonValue(3000000000.0);
    QTest::newRow("past an int, as text") << QJsonValue(QStringLiteral("3000000000"));
    // Cut to a whole number this would be 7, the kind behind 效果图, and its caption would show 99
    // instead of 5.
    QTest::newRow("a fraction") << QJsonValue(7.5);
    // A plain conversion of a word gives 0, which is the number of the house types.
    QTest::newRow("a word") << QJsonValue(QStringLiteral("abc"));
    // A null value stands for a row without any id; the test leaves the key out.
    QTest::newRow("none") << QJsonValue();
}

// A count row names its kind by a small number the app knows (0 the house
// types, 7 to 11 the photo kinds); a row naming none is passed over, never
// read as the house types' count.
void TestNewHouseAlbums::countRowsOfNoKindChangeNoCaption()
{
    QFETCH(QJsonValue, kind);
    ScriptedAlerts alerts;
    // The count of 99 appears in neither expected caption, so a stray row taken for one of those
    // kinds shows at once.
    QJsonObject stray{{"count", 99}};
    if (!kind.isUndefined() && !kind.isNull())
        stray.insert("id", kind);
    // The stray row comes last, so if it were taken for a known kind it would overwrite the right
    // count rather than be overwritten by it. The valid ids are given once as a number and once as
    // text, and both have to be understood.
    m_fixture->server().script(QStringLiteral("nhouse/photonavigation"),
                               standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 0}, {"count", 4}},
                                                                        QJsonObject{{"id", "7"}, {"count", 5}}, stray}));
    NewHouseProductAlbumWidget page;
    page.setProductId(RecordId::stored(3004));
    QTRY_COMPARE(page.kindButton(2)->text(), QStringLiteral("效果图(5)"));
    // No waiting is needed here: both counts come in the same reply, and the caption compared
    // above shows that it has been handled.
    QCOMPARE(page.kindButton(1)->text(), QStringLiteral("户型图(4)"));
    // A reply set with script stays until it is cleared, unlike one set with scriptOnce. Left in
    // place it would answer the count requests of the tests that follow.
    m_fixture->server().clearScripts();
}

void TestNewHouseAlbums::thumbnailReachesProjectList()
{
    NewHouseAlbumBasePhotoWidget list;
    list.setProductId(RecordId::stored(3007), 8);
    // The second row is used below, so the wait is for two rows rather than for any.
    QTRY_VERIFY(list.rows().size() >= 2);
    const QVariantMap row = list.rows().at(1);
    QSignalSpy set(&list, &NewHouseAlbumBasePhotoWidget::thumbnailSet);
    QSignalSpy counts(&list, &NewHouseAlbumBasePhotoWidget::refreshCount);
    // Another client's project list hears the notice.
    LocalSocketServerObject probe(NewHouseMsg);
    probe.startBind();
    QSignalSpy heard(&probe, &LocalSocketServerObject::reviceMsg);
    list.thumbnail(row);
    ScriptedAlerts alerts;
    QTRY_COMPARE(set.count(), 1);
    QTRY_VERIFY(heard.count() > 0);
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.first()), QStringLiteral("设置成功！"));
    // Choosing a thumbnail leaves the number of photos as it was, so the page does not ask for the
    // counts to be read again.
    QCOMPARE(counts.count(), 0);
    // Reads the project list back from the server, to show that the choice was stored and not
    // merely announced. The page size of 100 has to be large enough to include project 3007.
    const SessionOutcome projects = sessionCall(api::nhouse_posts, FormBody().add(QStringLiteral("pageindex"), 1)
                                                                       .add(QStringLiteral("pagesize"), 100));
    QVERIFY(projects.success);
    QString shown;
    const QJsonValue data = projects.data;
    // The rows are taken either from a plain array or from the "data" member of an object,
    // whichever form the answer has.
    const QJsonArray rows = data.isArray() ? data.toArray() : data.toObject().value(QStringLiteral("data")).toArray();
    for (const QJsonValue &project : rows) {
        if (project.toObject().value(QStringLiteral("id")).toInt() == 3007)
            shown = project.toObject().value(QStringLiteral("thumbnail")).toString();
    }
    // If the project is not in the list, shown is still empty and the comparison fails.
    QCOMPARE(shown, row.value(QStringLiteral("photo")).toString());
}

void TestNewHouseAlbums::photoDeleteAsksFirst()
{
    NewHouseAlbumBasePhotoWidget list;
    list.setProductId(RecordId::stored(3008), 11);
    QTRY_VERIFY(list.rows().size() >= 2);
    const QVariantMap row = list.rows().first();
    const int before = list.rows().size();
    QSignalSpy counts(&list, &NewHouseAlbumBasePhotoWidget::refreshCount);
    m_fixture->server().clearLog();
    {
        // This recorder ends with the block, so the one created below starts with an empty list
        // and its first entry is the second question.
        ScriptedAlerts alerts;
        list.deletePhoto(row);
        QVERIFY(alerts.waitForBox());
        // Emitting the box's own signal stands for pressing its cancel button; closeWidget then
        // takes the box away.
        emit alerts.shown.first()->cancleClick();
        alerts.shown.first()->closeWidget();
        // That nothing was sent can be claimed only after a request already under way would have
        // arrived.
        QVERIFY(testwaits::settle(&m_fixture->server()));
        QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhphtotdelete")).isEmpty());
    }
    // The tile's menu entry leads to the same question.
    ScriptedAlerts alerts;
    QVERIFY(!list.tiles().isEmpty());
    // Goes through the tile's signal instead of calling deletePhoto, so the link from the menu
    // entry to the question is covered as well.
    emit list.tiles().first()->operatesClick(QStringLiteral("删除"));
    QVERIFY(alerts.waitForBox());
    emit alerts.shown.first()->sureClick();
    // The counts are asked for once and the list is read again. Both follow the server's answer,
    // so both are waited for.
    QTRY_COMPARE(counts.count(), 1);
    QTRY_COMPARE(list.rows().size(), before - 1);
    QVERIFY(!list.rows().contains(row));
}

// The album's list is not paged: a kind grown past a thousand photos (the
// upload form lets it) shows every one, each deletable, and all go into the
// HD download.
void TestNewHouseAlbums::kindOfManyPhotosShowsThemAll()
{
    // A little over a thousand, so that a page size of 1000 anywhere on the way would cut the
    // list.
    constexpr int many = 1003;
    QJsonArray rows;
    for (int i = 0; i < many; ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"title", QStringLiteral("图%1").arg(i + 1)},
                                {"hdphoto", QStringLiteral("hd%1").arg(i + 1)}});
    standin::StandinServer &server = m_fixture->server();
    // The long list is scripted for one request, so the demo project itself keeps its rows.
    server.scriptOnce(QStringLiteral("nhouse/nhphtotposts"), standin::Reply::envelope(200, rows));
    ScriptedAlerts alerts;
    NewHouseAlbumBasePhotoWidget list;
    list.setProductId(RecordId::stored(3008), 9);
    QTRY_COMPARE(list.rows().size(), many);
    QCOMPARE(list.tiles().size(), many);
    QCOMPARE(list.rows().last().value(QStringLiteral("title")).toString(), QStringLiteral("图1003"));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    list.grid()->getItemPosition(list.grid()->indexOf(list.tiles().last()), &row, &column, &rowSpan, &columnSpan);
    // The last tile has index 1002. In four columns that is row 250 (1002 / 4) and column 2 (1002
    // % 4).
    QCOMPARE(row, (many - 1) / 4);
    QCOMPARE(column, (many - 1) % 4);
    QCOMPARE(list.getHdPhotoList().size(), many);
    QVERIFY(testwaits::settle(&server));
    // The message may be built even when the check holds. value(0) gives a null pointer for an
    // empty list, where first() must not be called.
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(ScriptedAlerts::textOf(alerts.shown.value(0))));
}

void TestNewHouseAlbums::pagesListTheirRows_data()
{
    QTest::addColumn<bool>("houseTypes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");   // the first project's list request
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("hd");     // HD addresses of the rows below
    // House types stand three to a row and read their HD address from "hdphotos"; photos stand
    // four to a row and read "hdphoto". The third address, plan2 or photo2, is missing from both
    // lists because that row is given none.
    QTest::newRow("house types") << true << QStringLiteral("nhouse/nhhuxingposts") << QByteArray("nhid=3004") << 3
                                 << QStringList{"plan0", "plan1", "plan3", "plan4"};
    QTest::newRow("photos of a kind") << false << QStringLiteral("nhouse/nhphtotposts") << QByteArray("nhid=3004&type=8")
                                      << 4 << QStringList{"photo0", "photo1", "photo3", "photo4"};
}

// Both album pages: their list request, a late reply for a project paged
// away from, their rows' tiles in their columns and their HD addresses.
void TestNewHouseAlbums::pagesListTheirRows()
{
    QFETCH(bool, houseTypes);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, columns);
    QFETCH(QStringList, hd);

    NewHouseAlbumHuTypePhotoWidget typePage;
    NewHouseAlbumBasePhotoWidget photoPage;
    // The two pages share a base class. The cast names it, because the two branches of the
    // conditional need a common type to bind the reference to.
    NewHouseAlbumPhotoPage &page = houseTypes ? static_cast<NewHouseAlbumPhotoPage &>(typePage) : photoPage;
    auto load = [&](int project) {
        if (houseTypes)
            typePage.setProductId(RecordId::stored(project));
        else
            photoPage.setProductId(RecordId::stored(project), 8);
    };
    // Puts the cards or the photo tiles into a list of plain widgets, so the checks below are
    // written once for both pages. It is called afresh each time, since loading a project replaces
    // the tiles.
    auto tiles = [&] {
        QList<QWidget *> shown;
        if (houseTypes) {
            for (QWidget *card : typePage.cards())
                shown << card;
        } else {
            for (QWidget *tile : photoPage.tiles())
                shown << tile;
        }
        return shown;
    };

    // The first project's reply comes after the second's and is dropped.
    standin::StandinServer &server = m_fixture->server();
    server.clearLog();
    // The held-back answer carries a single row with id 999, which would give itself away if it
    // were shown.
    standin::Reply late = standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 999}, {"title", "late"}}});
    late.delayMs = 400;
    server.scriptOnce(path, late);
    load(3004);
    // The second project is loaded only after the first request has reached the server. That way
    // the first request is the one that takes the delayed reply.
    QTRY_COMPARE(server.requestsTo(path).size(), 1);
    QCOMPARE(server.requestsTo(path).first().body, body);
    load(3012);
    QTRY_COMPARE(server.answerCount(path), 2);
    // The late answer is read as well, and dropped.
    QVERIFY(testwaits::settle(&server));
    QByteArray second = body;
    // Turns the expected body into that of the second project, for example "nhid=3004&type=8" into
    // "nhid=3012&type=8".
    second.replace("3004", "3012");
    // Collected before rowsOf is called below, since that call adds a request of its own to the
    // same path.
    QList<QByteArray> bodies;
    for (const standin::Request &request : server.requestsTo(path))
        bodies << request.body;
    QCOMPARE(bodies.size(), 2);
    QCOMPARE(bodies.count(body), 1);
    QCOMPARE(bodies.count(second), 1);
    const QJsonArray expected = rowsOf(server.rootUrl() + path, second);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(page.rows().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(page.rows().at(i).value(QStringLiteral("id")).toInt(), expected.at(i).toObject().value("id").toInt());
    QCOMPARE(tiles().size(), expected.size());

    // Rows fill the columns left to right; rows without an HD address give none.
    QJsonArray rows;
    for (int i = 0; i < 5; ++i) {
        const bool none = i == 2;
        // Each row carries both spellings of the HD address, so the same five rows serve either
        // page and show that it reads its own key.
        rows.append(QJsonObject{{"id", i + 1},
                                {"title", QStringLiteral("t%1").arg(i)},
                                {"hdphotos", none ? QString() : QStringLiteral("plan%1").arg(i)},
                                {"hdphoto", none ? QString() : QStringLiteral("photo%1").arg(i)}});
    }
    // Hands the rows to the page directly, without the server. Five tiles afterwards also show
    // that the earlier ones were taken away and not added to.
    page.dealDataList(rows);
    const QList<QWidget *> shown = tiles();
    QCOMPARE(shown.size(), 5);
    for (int i = 0; i < shown.size(); ++i) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        page.grid()->getItemPosition(page.grid()->indexOf(shown.at(i)), &row, &column, &rowSpan, &columnSpan);
        // Five rows are enough to wrap in both layouts: the last, index 4, lands in row 1, column
        // 1 of three columns and in row 1, column 0 of four.
        QCOMPARE(row, i / columns);
        QCOMPARE(column, i % columns);
    }
    QCOMPARE(page.getHdPhotoList(), hd);
}

void TestNewHouseAlbums::cardBadgeFollowsState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("colour");
    // An empty colour means that the badge shows neither of the two special ones; the test does
    // not fix which colour it has instead.
    QTest::newRow("on sale") << QStringLiteral("在售") << QString();
    QTest::newRow("waiting") << QStringLiteral("待售") << QStringLiteral("rgb(224, 165, 22)");
    QTest::newRow("sold out") << QStringLiteral("售罄") << QStringLiteral("rgb(255, 0, 0)");
    QTest::newRow("other") << QStringLiteral("<b>x</b>") << QString();
}

void TestNewHouseAlbums::cardBadgeFollowsState()
{
    QFETCH(QString, state);
    QFETCH(QString, colour);
    NewHouseAlbumHuTypePhotoView card;
    card.setData({{"state", state}, {"title", "A1"}, {"ckjia", "<i>9</i>"}});
    QCOMPARE(card.stateBadge()->text(), state);
    // Plain text makes a state such as "<b>x</b>" show as typed. Left to detect the format itself,
    // a label would draw it in bold.
    QCOMPARE(card.stateBadge()->textFormat(), Qt::PlainText);
    if (colour.isEmpty())
        QVERIFY(!card.stateBadge()->styleSheet().contains(QLatin1String("rgb(224")) && !card.stateBadge()->styleSheet().contains(QLatin1String("rgb(255, 0")));
    else
        QVERIFY(card.stateBadge()->styleSheet().endsWith(QStringLiteral("background-color: %1;").arg(colour)));
    // The price label builds markup around the value, so the value has to be escaped there rather
    // than shown as plain text.
    QVERIFY(card.priceLabel()->text().contains(QLatin1String("&lt;i&gt;9&lt;/i&gt;")));
}

void TestNewHouseAlbums::detailChipsTakeColumnColours()
{
    NewHouseProductHuTypeDetailWidget detail;
    // The empty second tag gets no chip, and one tag looks like markup, which the chips have to
    // show literally.
    detail.setData({{"title", "A2户型"}, {"tags", QVariantList{"南北通透", "", "双阳台", "<b>x</b>", "大面宽"}}});
    QCOMPARE(detail.titleText(), QStringLiteral("-A2户型"));
    QCOMPARE(detail.shownTags(), (QStringList{"南北通透", "双阳台", "<b>x</b>", "大面宽"}));
    const QList<QLabel *> chips = detail.findChild<QWidget *>(QStringLiteral("widget_tag"))->findChildren<QLabel *>();
    QCOMPARE(chips.size(), 4);
    // The three colours repeat by the position among the shown chips, not by the position in the
    // data. 大面宽 is the fifth tag but the fourth chip, index 3, so it starts over with the first
    // colour.
    const QStringList colours{"#00B1FF", "#49C8A6", "#A060BC", "#00B1FF"};
    for (int i = 0; i < chips.size(); ++i) {
        QVERIFY(chips.at(i)->styleSheet().contains(colours.at(i)));
        QCOMPARE(chips.at(i)->textFormat(), Qt::PlainText);
    }
    QCOMPARE(chips.at(2)->text(), QStringLiteral(" <b>x</b> "));
    // Tags as a plain text instead of a list give no chips.
    NewHouseProductHuTypeDetailWidget plain;
    plain.setData({{"tags", "南北通透,双阳台"}});
    QVERIFY(plain.shownTags().isEmpty());
}

void TestNewHouseAlbums::batchOfThreeKeepsItsTitles()
{
    ScriptedAlerts alerts;
    // 小区配套 lists type 10.
    const int before = rowsOf(api::nhouse_nhphtotposts, FormBody().add(QStringLiteral("nhid"), 3009).add(QStringLiteral("type"), 10)).size();
    NewHouseAlbumBasePhotoAddWidget form(RecordId::stored(3009), 10, QStringLiteral("小区配套"));
    form.show();
    form.addPhotoFiles(pictures(3, QStringLiteral("three")));
    // The files are turned into upload copies in the background; tiles and titles are looked at
    // once that work has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!form.isBusy(), 30000);
    QCOMPARE(form.pictureTiles().size(), 3);
    // Titles that break easily on the way: & and + have a meaning in a form body, and %1 is a
    // place marker in Qt's text formatting.
    const QStringList titles{QStringLiteral("入口 & 大门"), QStringLiteral("会所+泳池"), QStringLiteral("%1号楼")};
    for (int i = 0; i < 3; ++i) {
        auto *edit = form.pictureTiles().at(i)->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        QVERIFY(edit);
        edit->setText(titles.at(i));
        // setText does not emit editingFinished; Qt does that on Enter or when the field loses
        // focus. The signal is sent by hand so that the form takes over the new title.
        emit edit->editingFinished();
    }
    QSignalSpy added(&form, &NewHouseAlbumBasePhotoAddWidget::addSuccess);
    form.submitData();
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 30000);
    // The log is not cleared in this test, so the count covers whatever was sent since an earlier
    // test cleared it. A test placed before this one that registers photos has to clear the log
    // afterwards.
    const auto registered = m_fixture->server().requestsTo(QStringLiteral("nhouse/nhphotoadd"));
    QCOMPARE(registered.size(), 1);
    QCOMPARE(registered.first().field(QStringLiteral("type")), QStringLiteral("10"));
    const QJsonArray after = rowsOf(api::nhouse_nhphtotposts, FormBody().add(QStringLiteral("nhid"), 3009).add(QStringLiteral("type"), 10));
    // Compared with the count taken at the start, so photos the project already had, or got from
    // another test, do not matter.
    QCOMPARE(after.size(), before + 3);
    QStringList listed;
    for (const QJsonValue &row : after)
        listed << row.toObject().value(QStringLiteral("title")).toString();
    for (const QString &title : titles)
        QVERIFY2(listed.contains(title), qPrintable(title));
}

// Delete on a chosen photo removes it; the keyboard goes on to the photo now
// in its place, then to the one before, and to 上传 once none is left: never
// to nothing.
void TestNewHouseAlbums::deletedPhotoLeavesTheKeyboardInTheGrid()
{
    installKeyboardKeeper();
    NewHouseAlbumBasePhotoAddWidget form(RecordId::stored(3009), 10, QStringLiteral("小区配套"));
    form.show();
    // QApplication::focusWidget gives null while no window of the application is active, so the
    // focus checks need an active window first.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.addPhotoFiles(pictures(3, QStringLiteral("keys")));
    QTRY_VERIFY_WITH_TIMEOUT(!form.isBusy(), 30000);
    QCOMPARE(form.pictureTiles().size(), 3);
    // Looks the tile up by its present position at each call. A pointer kept from before a
    // deletion could belong to a tile that is gone.
    const auto picture = [&form](int i) -> QWidget * {
        return form.pictureTiles().at(i)->findChild<QWidget *>(QStringLiteral("label_photo"));
    };
    // The middle one, then the last, then the only one left.
    for (int left : {2, 1, 0}) {
        // left is the number of photos that remain after the key press. With three photos the
        // middle one, index 1, is deleted; with two the last, again index 1; with one index 0.
        const int at = left == 2 ? 1 : left;
        QWidget *photo = picture(at == 0 ? 0 : at);
        photo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(photo, Qt::Key_Delete);
        QTRY_COMPARE(form.pictureTiles().size(), left);
        QTRY_VERIFY(QApplication::focusWidget());
        // The expected photo is qMin(at, left - 1). After the first deletion that is index 1, the
        // photo that moved up into the gap; after the second it is index 0, the one before, as
        // nothing follows. With no photo left, the focus has to be on some widget inside the form.
        if (left > 0)
            QTRY_COMPARE(QApplication::focusWidget(), picture(qMin(at, left - 1)));
        else
            QVERIFY2(form.isAncestorOf(QApplication::focusWidget()), qPrintable(QApplication::focusWidget()->objectName()));
    }
}

void TestNewHouseAlbums::batchOfTwentySurvivesFailedUpload()
{
    ScriptedAlerts alerts;
    const int before = rowsOf(api::nhouse_nhphtotposts, FormBody().add(QStringLiteral("nhid"), 3010).add(QStringLiteral("type"), 7)).size();
    NewHouseAlbumBasePhotoAddWidget form(RecordId::stored(3010), 7, QStringLiteral("效果"));
    QSignalSpy added(&form, &NewHouseAlbumBasePhotoAddWidget::addSuccess);
    // One picture more than a batch may hold, so the limit can be tried before the upload itself.
    // The names contain an & and are longer than a title may be.
    form.addPhotoFiles(pictures(21, QStringLiteral("户型效果图片AB&c")));
    // The copies are made on workers: the call returns at once.
    QVERIFY(form.isBusy());
    // Submitting while the copies are still being made is answered with a box and sends no batch.
    form.submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.last()), QStringLiteral("正在处理图片，请稍等！"));
    QTRY_VERIFY_WITH_TIMEOUT(!form.isBusy(), 60000);
    QCOMPARE(form.photos().size(), 21);
    // The form accepts the extra picture and shows 21/20; the limit is enforced on submitting, not
    // on choosing files.
    QCOMPARE(form.counterLabel()->text(), QStringLiteral("效果图片：21/20张"));
    // Eight characters of the name before its extension.
    QCOMPARE(form.photos().first().value(QStringLiteral("title")).toString(), QStringLiteral("户型效果图片AB"));
    // Each photo has two local files by now: a normal copy, which has to keep within the size
    // limit, and an HD copy.
    for (const QVariantMap &photo : form.photos()) {
        QVERIFY(QFileInfo(photo.value(QStringLiteral("photo")).toString()).size() <= NewHouseAlbumBasePhotoAddWidget::kNormalLimit);
        QVERIFY(QFileInfo::exists(photo.value(QStringLiteral("hdphoto")).toString()));
    }
    form.submitData();
    QTRY_COMPARE(alerts.shown.size(), 2);
    QCOMPARE(alertText(alerts.shown.last()), QStringLiteral("单次上传最多20张，请分批次上传！"));
    // Taking one tile away brings the batch to exactly 20, which is allowed.
    form.deletePhotoAgainLayout(form.pictureTiles().first());
    QCOMPARE(form.counterLabel()->text(), QStringLiteral("效果图片：20/20张"));

    // The third copy fails: nothing is registered, the local copy stays.
    m_fixture->server().clearLog();
    // The three replies are used up in turn, so the third upload to arrive gets the failure and
    // the ones after it are answered by the server as usual.
    m_fixture->server().scriptOnce(QStringLiteral("app/upphoto"), standin::Reply::raw(200, "x"));
    m_fixture->server().scriptOnce(QStringLiteral("app/upphoto"), standin::Reply::raw(200, "x"));
    m_fixture->server().scriptOnce(QStringLiteral("app/upphoto"), standin::Reply::raw(500, "down"));
    form.submitData();
    QTRY_VERIFY_WITH_TIMEOUT(alerts.shown.size() >= 3 && alertText(alerts.shown.last()).contains(QStringLiteral("上传失败")), 30000);
    QTRY_VERIFY(!form.findChild<QWidget *>(QStringLiteral("QProgressIndicator")) || form.submitButton()->isEnabled());
    // The copies still on their way when the failure was told have ended too.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhphotoadd")).isEmpty());
    // Counts the addresses that are still local paths, which means copies without an uploaded
    // address. That is the number the next attempt has to send.
    int local = 0;
    for (const QVariantMap &photo : form.photos()) {
        for (const char *key : {"photo", "hdphoto"}) {
            const QString path = photo.value(QLatin1String(key)).toString();
            QVERIFY(!path.isEmpty());
            if (!path.startsWith(QLatin1String("http")))
                ++local;
        }
    }
    QVERIFY(local >= 1);
    const int firstTry = m_fixture->server().requestsTo(QStringLiteral("app/upphoto")).size();
    // Twenty photos with two copies each make 40 uploads. One failure does not hold back the
    // others, and none of them is sent twice in the same attempt.
    QCOMPARE(firstTry, 40);

    // The next try sends only what is missing and registers the batch.
    m_fixture->server().clearLog();
    form.submitData();
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 30000);
    // Copies that already have an address from the first attempt are not sent again.
    QCOMPARE(m_fixture->server().requestsTo(QStringLiteral("app/upphoto")).size(), local);
    const auto registered = m_fixture->server().requestsTo(QStringLiteral("nhouse/nhphotoadd"));
    QCOMPARE(registered.size(), 1);
    // The whole batch travels as one JSON array in a single form field. keys() returns the names
    // sorted, so the comparison does not depend on the order in which they were written.
    const QJsonArray info = QJsonDocument::fromJson(registered.first().field(QStringLiteral("photoinfo")).toUtf8()).array();
    QCOMPARE(info.size(), 20);
    QCOMPARE(info.first().toObject().keys(), (QStringList{"hdphoto", "photo", "title"}));
    for (const QJsonValue &photo : info) {
        QVERIFY(photo.toObject().value(QStringLiteral("photo")).toString().startsWith(QLatin1String("http")));
        QVERIFY(photo.toObject().value(QStringLiteral("hdphoto")).toString().startsWith(QLatin1String("http")));
    }
    const QJsonArray after = rowsOf(api::nhouse_nhphtotposts, FormBody().add(QStringLiteral("nhid"), 3010).add(QStringLiteral("type"), 7));
    QCOMPARE(after.size(), before + 20);
    QCOMPARE(after.last().toObject().value(QStringLiteral("title")).toString(), QStringLiteral("户型效果图片AB"));
}

void TestNewHouseAlbums::closingWhileCompressingUploadsNothing()
{
    m_fixture->server().clearLog();
    // Created with new because the test destroys the form itself, in the middle of its work.
    auto *form = new NewHouseAlbumBasePhotoAddWidget(RecordId::stored(3011), 8, QStringLiteral("实景"));
    form->show();
    form->addPhotoFiles(pictures(20, QStringLiteral("close")));
    QVERIFY(form->isBusy());
    // The window keeps handling events while the copies are made: a short
    // run of the event loop in the middle of the work, which takes far longer.
    QTest::qWait(20);
    QVERIFY(form->isBusy());
    delete form;
    // Work that was still running when the form was deleted gets time to end here, so an upload
    // started by it would be in the log.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("app/upphoto")).isEmpty());
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhphotoadd")).isEmpty());
}

void TestNewHouseAlbums::hdDownloadKeepsSameNamedFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A file of the user's in the folder stays as it is.
    testfiles::writeFile(folder.filePath(QStringLiteral("kfjphoto.svg")), "mine");
    NewHouseProductAlbumWidget page;
    page.setProductId(RecordId::stored(3012));
    page.kindButton(2)->click();
    QTRY_VERIFY(page.photoPage(2)->getHdPhotoList().size() >= 2);
    // The addresses are kept from the page, so the number of files can be compared with what was
    // shown when the download began.
    const QStringList addresses = page.photoPage(2)->getHdPhotoList();
    QSignalSpy ended(&page, &NewHouseProductAlbumWidget::downloadsEnded);
    ScriptedAlerts alerts;
    // The target paths are returned at once; the files themselves are complete when downloadsEnded
    // is emitted.
    const QStringList files = page.downloadPicsInto(folder.path());
    QCOMPARE(files.size(), addresses.size());
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(ended.first().at(0).toInt(), addresses.size());
    // One file for each address and the user's own. If two downloads had shared a name, one would
    // have replaced the other and the number would be smaller.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), addresses.size() + 1);
    QCOMPARE(testfiles::readFile(folder.filePath(QStringLiteral("kfjphoto.svg"))), QByteArray("mine"));
    for (const QString &file : files)
        QVERIFY(QFileInfo(file).absolutePath() == QFileInfo(folder.path()).absoluteFilePath());
    // Names from outside never leave the folder.
    const QStringList planned = FileExport::plannedFiles(folder.path(), {QStringLiteral("http://h/a/..%2F..%2Fx.jpg"),
                                                                            QStringLiteral("http://h/../../"),
                                                                            QStringLiteral("http://h/b/x.jpg")});
    for (const QString &file : planned)
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    QCOMPARE(QSet<QString>(planned.begin(), planned.end()).size(), 3);
}

void TestNewHouseAlbums::houseTypePastAnIntStaysAModify_data()
{
    QTest::addColumn<QVariant>("id");
    // Both forms lie past the largest int, 2147483647. Read as an int, the id would not survive,
    // and the editor could take the house type for a new one.
    QTest::newRow("a number past an int") << QVariant(3000000000.0);
    QTest::newRow("its text") << QVariant(QStringLiteral("3000000000"));
}

// A house type whose id passes what an int holds is modified as itself,
// never added to the project again.
void TestNewHouseAlbums::houseTypePastAnIntStaysAModify()
{
    QFETCH(QVariant, id);
    ScriptedAlerts alerts;
    const QString photo = m_fixture->server().rootUrl() + QStringLiteral("files/kfjphoto.svg?n=5");
    // The answer is scripted, so the test does not depend on the demo server holding a row with
    // such an id.
    m_fixture->server().script(QStringLiteral("nhouse/nhhuxingmodify"), standin::Reply::envelope(200));
    NewHouseAlbumHuTypeAddWidget editor(RecordId::stored(3013));
    // The offered tags are loaded after the editor is created, so the data is set once they are
    // there.
    QTRY_VERIFY(!editor.offeredTags().isEmpty());
    // The id in the data makes the editor post a modification; without one it posts a new house
    // type.
    editor.setData({{"id", id}, {"title", "三居"}, {"photos", photo}, {"hdphotos", photo}, {"mianji", "89"}, {"ckjia", "120"},
                    {"jiedu", "南北通透"}, {"shi", 3}, {"ting", 2}, {"wei", 1}});
    QSignalSpy saved(&editor, &NewHouseAlbumHuTypeAddWidget::addSuccess);
    m_fixture->server().clearLog();
    editor.submitData();
    QTRY_COMPARE(m_fixture->server().answerCount(QStringLiteral("nhouse/nhhuxingmodify")), 1);
    // The id has to arrive as plain digits. Qt's default text for a number this large would be
    // "3e+09".
    QCOMPARE(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingmodify")).first().field(QStringLiteral("id")),
             QStringLiteral("3000000000"));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingadd")).isEmpty());
    m_fixture->server().clearScripts();
}

void TestNewHouseAlbums::houseTypeTextsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    // Characters that separate or encode the fields of a form body; unencoded, they would cut the
    // text short or change it.
    QTest::newRow("form characters") << QStringLiteral("A & b = c + d % 20 # e");
    // Place markers of Qt's text formatting. Passed through a chain of arg calls, they could be
    // replaced by another value.
    QTest::newRow("placeholder") << QStringLiteral("%1户型 %10");
    QTest::newRow("markup") << QStringLiteral("<b>x</b>");
    QTest::newRow("chinese") << QStringLiteral("南北通透三居室");
    // If the text were not encoded, it would add a second id and nhid to the request.
    QTest::newRow("injected key") << QStringLiteral("x&id=999&nhid=1");
}

void TestNewHouseAlbums::houseTypeTextsComeBackUnchanged()
{
    QFETCH(QString, text);
    const QString photo = m_fixture->server().rootUrl() + QStringLiteral("files/kfjphoto.svg?n=5");
    NewHouseAlbumHuTypeAddWidget editor(RecordId::stored(3013));
    QTRY_VERIFY(!editor.offeredTags().isEmpty());
    // There is no id among the data, so this is a new house type. Its pictures are given as server
    // addresses, so no upload comes before the save.
    editor.setData({{"photos", photo}, {"hdphotos", photo}, {"tags", QVariantList{"南北通透", "双阳台"}}});
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(text);
    // The figures are held to the editor's numbers, here and on the server.
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_size"))->setText(QStringLiteral("89.5"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_price"))->setText(QStringLiteral("129.0001"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_shi"))->setText(QStringLiteral("12"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_ting"))->setText(QStringLiteral("2"));
    editor.findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->setPlainText(text);
    QSignalSpy saved(&editor, &NewHouseAlbumHuTypeAddWidget::addSuccess);
    m_fixture->server().clearLog();
    editor.submitData();
    QTRY_COMPARE(saved.count(), 1);
    const auto posted = m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingadd"));
    QCOMPARE(posted.size(), 1);
    const auto pairs = bodyPairs(editor.submitBody());
    QStringList keys;
    for (const auto &pair : pairs)
        keys << pair.first;
    // The order is fixed as well as the names. A title with an unencoded & would show here as
    // additional keys.
    QCOMPARE(keys, (QStringList{"state", "title", "chaoxiang", "jushi", "mianji", "ckjia", "jiedu", "photo", "hdphoto",
                                "tags", "nhid"}));
    QCOMPARE(posted.first().field(QStringLiteral("title")), text);
    // The field for the third number was left empty and is sent as 0.
    QCOMPARE(posted.first().field(QStringLiteral("jushi")), QStringLiteral("12室2厅0卫"));
    QCOMPARE(posted.first().field(QStringLiteral("tags")), QStringLiteral("南北通透,双阳台"));
    QCOMPARE(posted.first().field(QStringLiteral("nhid")), QStringLiteral("3013"));

    NewHouseAlbumHuTypePhotoWidget list;
    list.setProductId(RecordId::stored(3013));
    QTRY_VERIFY(!list.rows().isEmpty());
    QVariantMap row;
    int card = -1;
    // The loop does not stop at a match, so the last row with this title is taken. The index is
    // kept because the cards stand in the same order as the rows.
    for (int i = 0; i < list.rows().size(); ++i) {
        if (list.rows().at(i).value(QStringLiteral("title")).toString() == text) {
            row = list.rows().at(i);
            card = i;
        }
    }
    QVERIFY(card >= 0);
    QCOMPARE(row.value(QStringLiteral("jiedu")).toString(), text);
    QCOMPARE(row.value(QStringLiteral("ckjia")).toString(), QStringLiteral("129.0001"));
    QCOMPARE(row.value(QStringLiteral("tags")).toStringList(), (QStringList{"南北通透", "双阳台"}));
    // Shown as text: the card's title as typed, the price escaped inside its markup.
    NewHouseAlbumHuTypePhotoView *view = list.cards().at(card);
    QCOMPARE(view->titleOverlay()->fullText(), text);
    QCOMPARE(view->titleOverlay()->textFormat(), Qt::PlainText);
    // A title longer than the badge keeps its start, cut at the end, and is
    // whole in the tooltip.
    NewHouseAlbumHuTypePhotoView badge;
    const QString title = QStringLiteral("E5户型<&>南北通透大三房");
    badge.setData(QVariantMap{{"title", title}});
    badge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&badge));
    OmitLabel *chip = badge.titleOverlay();
    // The badge is fixed at 80 pixels, too narrow for this title, so the text has to be shortened.
    QCOMPARE(chip->width(), 80);
    QVERIFY(chip->text().startsWith(QStringLiteral("E5")));
    // U+2026 is the single ellipsis character, not three full stops.
    QVERIFY(chip->text().endsWith(QChar(0x2026)));
    QCOMPARE(chip->tipText(), title);
    // A price that arrives as odd text is escaped inside the card's markup.
    NewHouseAlbumHuTypePhotoView oddPrice;
    oddPrice.setData(QVariantMap{{"title", text}, {"ckjia", text}});
    QVERIFY(oddPrice.priceLabel()->text().contains(text.toHtmlEscaped()));
    QVERIFY(view->priceLabel()->text().contains(QStringLiteral("129.0001")));
    NewHouseProductHuTypeDetailWidget detail;
    detail.setData(row);
    QVERIFY(detail.titleText().endsWith(text));
    // The detail puts the description inside markup, so it is looked for in its escaped form.
    QVERIFY(detail.lineTexts().join(QString()).contains(text.toHtmlEscaped()));

    // Editing the row fills the form and posts a modification of it.
    NewHouseAlbumHuTypeAddWidget again(RecordId::stored(3013));
    // Filled from the row as the server listed it, so what was saved has to be readable by the
    // editor again.
    again.setData(row);
    QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("lineEdit_shi"))->text(), QStringLiteral("12"));
    QCOMPARE(again.findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->toPlainText(), text);
    QSignalSpy modified(&again, &NewHouseAlbumHuTypeAddWidget::addSuccess);
    again.submitData();
    QTRY_COMPARE(modified.count(), 1);
    // The log has not been cleared since the first save, but the modification has a path of its
    // own and is counted alone.
    const auto change = m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingmodify"));
    QCOMPARE(change.size(), 1);
    QCOMPARE(change.first().field(QStringLiteral("id")), row.value(QStringLiteral("id")).toString());
    QCOMPARE(change.first().field(QStringLiteral("title")), text);
    // A new house type ends its body with the project's nhid; a modification ends it with its own
    // id.
    QVERIFY(bodyPairs(again.submitBody()).last().first == QLatin1String("id"));

    // Deleting asks first.
    ScriptedAlerts alerts;
    QSignalSpy counts(&list, &NewHouseAlbumHuTypePhotoWidget::refreshCount);
    list.deletePhoto(row);
    QVERIFY(alerts.waitForBox());
    QVERIFY(alertText(alerts.shown.first()).contains(text));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingdelete")).isEmpty());
    emit alerts.shown.first()->sureClick();
    QTRY_COMPARE(counts.count(), 1);
    // Compares by id, since another row could carry the same title. The list is read afresh at
    // each call because it is loaded again after the deletion.
    auto stillListed = [&list, &row] {
        const QList<QVariantMap> rows = list.rows();
        return std::any_of(rows.begin(), rows.end(),
                           [&row](const QVariantMap &r) { return r.value(QStringLiteral("id")) == row.value(QStringLiteral("id")); });
    };
    QTRY_VERIFY(!stillListed());
}

void TestNewHouseAlbums::houseTypeNumbersSayWhatTheyRefuse_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("hint");   // empty when nothing is refused
    // amountHint(6, 2) stands for an area of at most six digits before the point and two after it;
    // the price takes four after it. The refused text in the hint is the part that did not enter
    // the field.
    QTest::newRow("area with decimals") << "lineEdit_size" << "89.55" << "89.55" << "";
    // The keys after a refused letter go with it: "abc8.5.5" is no 8.55.
    QTest::newRow("area, letters") << "lineEdit_size" << "abc8.5.5" << "" << refusedTextHint("abc8.5.5", amountHint(6, 2));
    // An exponent is not accepted: the 1 stays, the e is refused, and the digits typed after it go
    // with it.
    QTest::newRow("area, exponent") << "lineEdit_size" << "1e400" << "1" << refusedTextHint("e400", amountHint(6, 2));
    QTest::newRow("area, third decimal") << "lineEdit_size" << "83.125" << "83.12" << refusedTextHint("5", amountHint(6, 2));
    QTest::newRow("price to the yuan") << "lineEdit_price" << "129.0001" << "129.0001" << "";
    // The point and decimals after a digit the price cannot hold go with it.
    QTest::newRow("price, seventh digit") << "lineEdit_price" << "99999999999.999" << "999999"
                                          << refusedTextHint("99999.999", amountHint(6, 4));
    QTest::newRow("price, sign") << "lineEdit_price" << "-5" << "" << refusedTextHint("-5", amountHint(6, 4));
    QTest::newRow("bedrooms, letter") << "lineEdit_shi" << "x2" << "" << refusedTextHint("x2", countHint());
}

// The cards and the detail show area and price as numbers with units, so a
// letter is refused at the field with a word instead of being shown as "abcm²".
void TestNewHouseAlbums::houseTypeNumbersSayWhatTheyRefuse()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    // A fresh editor for each row, so no text or hint from an earlier one is left in the field.
    NewHouseAlbumHuTypeAddWidget editor(RecordId::stored(3013));
    verifyTypedField(&editor, field, typed, kept, hint);
}

void TestNewHouseAlbums::houseTypeFailedUploadSavesNothing()
{
    ScriptedAlerts alerts;
    NewHouseAlbumHuTypeAddWidget editor(RecordId::stored(3014));
    // The other figures are filled in first, so the missing floor plan is the one thing left to
    // complain about.
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("新户型"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_size"))->setText(QStringLiteral("98"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_price"))->setText(QStringLiteral("150"));
    editor.setPhotoFile(pictures(1, QStringLiteral("plan")).first());
    // While the first floor plan is compressed there is none yet.
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.last()), QStringLiteral("请选择户型图！"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.isCompressing(), 20000);
    // The path of the compressed copy, still a local file as nothing has been uploaded.
    const QString local = editor.photo();
    QVERIFY(QFileInfo::exists(local));
    m_fixture->server().clearLog();
    // Only one upload is made to fail, so the second attempt further down is answered as usual.
    m_fixture->server().scriptOnce(QStringLiteral("app/upphoto"), standin::Reply::raw(500, "down"));
    QSignalSpy saved(&editor, &NewHouseAlbumHuTypeAddWidget::addSuccess);
    editor.submitData();
    QTRY_VERIFY(alerts.shown.size() >= 2 && alertText(alerts.shown.last()).contains(QStringLiteral("上传失败")));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingadd")).isEmpty());
    // The local copy stays in the editor after the failure, so the user can submit again without
    // choosing the picture anew.
    QCOMPARE(editor.photo(), local);
    editor.submitData();
    QTRY_COMPARE(saved.count(), 1);
    const auto posted = m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingadd"));
    QCOMPARE(posted.size(), 1);
    // What is registered has to be the address the upload returned; a local path would mean
    // nothing to other clients.
    QVERIFY(posted.first().field(QStringLiteral("photo")).startsWith(QLatin1String("http")));
    QVERIFY(posted.first().field(QStringLiteral("hdphoto")).startsWith(QLatin1String("http")));
}

void TestNewHouseAlbums::houseTypeZeroFiguresAreRefused_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("warning");
    QTest::newRow("area 0") << "0" << "150" << "户型面积必须大于0";
    // Zero written in another way. A comparison with the text "0" would let this one through.
    QTest::newRow("area 0.00") << "0.00" << "150" << "户型面积必须大于0";
    QTest::newRow("price 0") << "98" << "0" << "户型总价必须大于0";
    QTest::newRow("price 0.0000") << "98" << "0.0000" << "户型总价必须大于0";
    // The smallest figures the fields can hold, 0.01 and 0.0001. They are above zero and have to
    // be accepted; the empty warning marks the row as one that is saved.
    QTest::newRow("both as small as they go") << "0.01" << "0.0001" << "";
}

// A house type of 0 m² or 0 万 would show on its card as such: the editor
// says so at the box and sends nothing.
void TestNewHouseAlbums::houseTypeZeroFiguresAreRefused()
{
    QFETCH(QString, area);
    QFETCH(QString, price);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    const QString photo = m_fixture->server().rootUrl() + QStringLiteral("files/kfjphoto.svg?n=6");
    NewHouseAlbumHuTypeAddWidget editor(RecordId::stored(3014));
    // The pictures are set as addresses on the server, so neither compression nor an upload stands
    // between submitting and the answer.
    editor.setData({{"photos", photo}, {"hdphotos", photo}});
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("Z1户型"));
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_size"))->setText(area);
    editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_price"))->setText(price);
    QSignalSpy saved(&editor, &NewHouseAlbumHuTypeAddWidget::addSuccess);
    m_fixture->server().clearLog();
    editor.submitData();
    if (warning.isEmpty()) {
        QTRY_COMPARE(saved.count(), 1);
        const auto posted = m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingadd"));
        QCOMPARE(posted.size(), 1);
        // The figures are sent as they were typed, without rounding: 0.0001 must not turn into 0
        // on the way.
        QCOMPARE(posted.first().field(QStringLiteral("mianji")), area);
        QCOMPARE(posted.first().field(QStringLiteral("ckjia")), price);
        return;
    }
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alertText(alerts.shown.last()), warning);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhhuxingadd")).isEmpty());
    QCOMPARE(saved.count(), 0);
}

void TestNewHouseAlbums::rightsGuardUploadAndDelete()
{
    // The user has both items, but the name among the sub-items merely begins with 楼盘相册. Names
    // have to be compared whole, since a search within the text would find a match here. The usual
    // user is set again at the end of the test.
    m_fixture->setUser(false, {60, 61}, QStringLiteral("楼盘详情,楼盘相册x"));
    {
        NewHouseProductAlbumWidget page;
        QVERIFY(!page.uploadButton()->isVisibleTo(&page));
        NewHouseAlbumBasePhotoWidget list;
        ScriptedAlerts alerts;
        m_fixture->server().clearLog();
        // A row with nothing but an id is enough, as the right is checked before the row is used
        // for a request.
        list.deletePhoto({{"id", 1}});
        QVERIFY(alerts.waitForBox());
        QCOMPARE(alertText(alerts.shown.first()), QStringLiteral("您没有删除相册图片的权限，请联系管理员！"));
        list.thumbnail({{"id", 1}});
        // The argument is the index of the box waited for; the first box, index 0, is already in
        // the list.
        QVERIFY(alerts.waitForBox(1));
        QCOMPARE(alertText(alerts.shown.at(1)), QStringLiteral("您没有设置该图片为列表缩略图的权限，请联系管理员！"));
        NewHouseAlbumHuTypePhotoWidget types;
        types.editItem({{"id", 1}});
        QVERIFY(alerts.waitForBox(2));
        QCOMPARE(alertText(alerts.shown.at(2)), QStringLiteral("您没有编辑户型图的权限，请联系管理员！"));
        QVERIFY(m_fixture->server().requestsTo(QStringLiteral("nhouse/nhphtotdelete")).isEmpty());
    }
    // Item 60 with the exact sub-item is enough for the upload button to appear; item 61 is not
    // needed for it.
    m_fixture->setUser(false, {60}, QStringLiteral("楼盘相册"));
    {
        NewHouseProductAlbumWidget page;
        QVERIFY(page.uploadButton()->isVisibleTo(&page));
    }
    // The server refuses a change from an agent without item 61 as well.
    m_fixture->setUser(true, {60, 61});
}

void TestNewHouseAlbums::standinRefusesBadBatchesAndAgents()
{
    const QString address = m_fixture->server().rootUrl() + QStringLiteral("files/kfjphoto.svg?n=7");
    // Builds a batch in the text form the upload form itself sends, so the server is tried with
    // the same layout and only the number of photos or a missing HD address differs.
    auto batch = [&address](int count, bool emptyHd) {
        QList<QVariantMap> photos;
        for (int i = 0; i < count; ++i)
            photos << QVariantMap{{"photo", address}, {"hdphoto", emptyHd ? QString() : address}, {"title", "t"}};
        return NewHouseAlbumBasePhotoAddWidget::photoInfo(photos);
    };
    // Goes straight to the server, past the form, which would stop these batches itself.
    auto add = [&](int type, const QString &info) {
        return sessionCall(api::nhouse_nhphotoadd, FormBody().add(QStringLiteral("nhid"), 3015).add(QStringLiteral("type"), type)
                                                       .add(QStringLiteral("photoinfo"), info));
    };
    // An empty address is never registered, nor a kind outside 7 to 11, nor 21 photos.
    QCOMPARE(add(7, batch(1, true)).success, false);
    QCOMPARE(add(6, batch(1, false)).success, false);
    QCOMPARE(add(12, batch(1, false)).success, false);
    QCOMPARE(add(9, batch(21, false)).success, false);
    // Twenty is the largest batch taken. It also adds rows to the project, so the lists compared
    // below are read after it.
    QVERIFY(add(9, batch(20, false)).success);
    // A project of another company or none at all is refused.
    QCOMPARE(sessionCall(api::nhouse_photonavigation, FormBody().add(QStringLiteral("nhid"), 999999)).success, false);

    const QJsonArray rows = rowsOf(api::nhouse_nhphtotposts, FormBody().add(QStringLiteral("nhid"), 3015).add(QStringLiteral("type"), 9));
    const QJsonArray types = rowsOf(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), 3015));
    QVERIFY(!rows.isEmpty() && !types.isEmpty());
    // Ids of existing rows are used, so a refusal below comes from the agent's rights and not from
    // a row that cannot be found.
    const int photoId = rows.first().toObject().value(QStringLiteral("id")).toInt();
    const int typeId = types.first().toObject().value(QStringLiteral("id")).toInt();
    // The calls below run as the agent, until the demo user signs in again.
    QVERIFY(m_fixture->signIn(m_fixture->agentPhone()));
    // An agent without items 60 and 61 reads but changes nothing.
    QCOMPARE(rowsOf(api::nhouse_nhphtotposts, FormBody().add(QStringLiteral("nhid"), 3015).add(QStringLiteral("type"), 9)).size(),
             rows.size());
    QCOMPARE(add(9, batch(1, false)).success, false);
    QCOMPARE(sessionCall(api::nhouse_nhphtotdelete, FormBody().add(QStringLiteral("id"), photoId)).success, false);
    QCOMPARE(sessionCall(api::nhouse_nhthumbnail, FormBody().add(QStringLiteral("nhid"), 3015).add(QStringLiteral("photoid"), photoId)).success,
             false);
    QCOMPARE(sessionCall(api::nhouse_nhhuxingdelete, FormBody().add(QStringLiteral("id"), typeId)).success, false);
    QCOMPARE(sessionCall(api::nhouse_nhhuxingmodify, FormBody().add(QStringLiteral("id"), typeId).add(QStringLiteral("title"), "x")
                                                         .add(QStringLiteral("photo"), address).add(QStringLiteral("hdphoto"), address)
                                                         .add(QStringLiteral("state"), QStringLiteral("在售"))).success,
             false);
    // Session and rights are put back for the tests that follow. The house types are then counted
    // once more, to show that the refused deletion removed none.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    m_fixture->setUser(true, {60, 61});
    QCOMPARE(rowsOf(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), 3015)).size(), types.size());
}

void TestNewHouseAlbums::standinHoldsHouseTypesToTheEditorsValues_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("rooms");

    // Each row below differs from an accepted one in a single value, so a refusal can be put down
    // to that value.
    QTest::newRow("area and price as the editor takes them") << "89.55" << "129.0001" << true << "南北" << "3室2厅1卫";
    QTest::newRow("whole numbers") << "120" << "300" << true << "南北" << "3室2厅1卫";
    QTest::newRow("area left out") << "" << "300" << false << "南北" << "3室2厅1卫";
    QTest::newRow("price left out") << "120" << "" << false << "南北" << "3室2厅1卫";
    QTest::newRow("area in letters") << "abc" << "300" << false << "南北" << "3室2厅1卫";
    QTest::newRow("negative price") << "120" << "-5" << false << "南北" << "3室2厅1卫";
    // Number parsers commonly accept the word inf, so a check that the text converts would not be
    // enough.
    QTest::newRow("price not finite") << "120" << "inf" << false << "南北" << "3室2厅1卫";
    // The largest double is about 1.8e308, so this text overflows when it is converted.
    QTest::newRow("price beyond any number") << "120" << "1e400" << false << "南北" << "3室2厅1卫";
    QTest::newRow("area with a third decimal") << "83.125" << "300" << false << "南北" << "3室2厅1卫";
    // One digit more than the six the editor allows before the point.
    QTest::newRow("area of seven digits") << "1234567" << "300" << false << "南北" << "3室2厅1卫";
    QTest::newRow("price with a fifth decimal") << "120" << "129.00001" << false << "南北" << "3室2厅1卫";
    QTest::newRow("orientation outside the twelve") << "120" << "300" << false << "东南偏东" << "3室2厅1卫";
    QTest::newRow("rooms not in their form") << "120" << "300" << false << "南北" << "三室两厅";
    QTest::newRow("area of 0") << "0" << "300" << false << "南北" << "3室2厅1卫";
    QTest::newRow("price of 0.0000") << "120" << "0.0000" << false << "南北" << "3室2厅1卫";
}

void TestNewHouseAlbums::standinHoldsHouseTypesToTheEditorsValues()
{
    QFETCH(QString, area);
    QFETCH(QString, price);
    QFETCH(bool, taken);
    QFETCH(QString, orientation);
    QFETCH(QString, rooms);

    const QString address = m_fixture->server().rootUrl() + QStringLiteral("files/kfjphoto.svg?n=8");
    const int before = rowsOf(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), 3016)).size();
    // The form is taken by value with its first key already in it, nhid for a new house type or id
    // for a change, so both requests carry exactly the same other fields.
    auto body = [&](FormBody form) {
        return form.add(QStringLiteral("title"), QStringLiteral("F9户型")).add(QStringLiteral("photo"), address)
            .add(QStringLiteral("hdphoto"), address).add(QStringLiteral("state"), QStringLiteral("在售"))
            .add(QStringLiteral("jushi"), rooms)
            .add(QStringLiteral("chaoxiang"), orientation).add(QStringLiteral("mianji"), area)
            .add(QStringLiteral("ckjia"), price);
    };
    QCOMPARE(sessionCall(api::nhouse_nhhuxingadd, body(FormBody().add(QStringLiteral("nhid"), 3016))).success, taken);
    const QJsonArray after = rowsOf(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), 3016));
    // A refused house type must not leave a row behind, so the count is compared as well as the
    // answer.
    QCOMPARE(after.size(), before + (taken ? 1 : 0));

    // A change is held to the same figures; one that leaves them as stored
    // goes through.
    const QJsonObject first = after.first().toObject();
    // The change is tried on the first house type listed, which need not be the one just added.
    const int id = first.value(QStringLiteral("id")).toInt();
    QCOMPARE(sessionCall(api::nhouse_nhhuxingmodify, body(FormBody().add(QStringLiteral("id"), id))).success, taken);
    const QJsonObject kept = rowsOf(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), 3016)).first().toObject();
    // After a refusal the stored figures have to be the ones read before the attempt, so a change
    // is not half applied.
    if (!taken) {
        QCOMPARE(kept.value(QStringLiteral("mianji")), first.value(QStringLiteral("mianji")));
        QCOMPARE(kept.value(QStringLiteral("ckjia")), first.value(QStringLiteral("ckjia")));
    }
}

void TestNewHouseAlbums::standinAlbumChangesNeedTheAlbumSection_data()
{
    QTest::addColumn<QString>("sons");
    QTest::addColumn<bool>("taken");

    QTest::newRow("items without 楼盘相册") << "楼盘详情,楼栋信息" << false;
    // The longer name contains 楼盘相册 but is not the same, so the server has to split the list at
    // its commas and compare whole names.
    QTest::newRow("a near name") << "楼盘详情,楼盘相册x" << false;
    QTest::newRow("items with 楼盘相册") << "楼盘详情,楼盘相册" << true;
}

void TestNewHouseAlbums::standinAlbumChangesNeedTheAlbumSection()
{
    QFETCH(QString, sons);
    QFETCH(bool, taken);

    // The agent's job gets items 60 and 61 with these sub-items; the album
    // pages let him add and change pictures only when 楼盘相册 is among them.
    const QVariantMap agent = m_fixture->agent();
    const int jobId = agent.value(QStringLiteral("jobid")).toInt();
    QVERIFY(jobId > 0);
    // Replaces all rights of the agent's job with the given JSON. It runs under whichever user is
    // signed in, so it is called while that is the demo user.
    auto storeRights = [jobId](const QJsonArray &rights) {
        return sessionCall(api::workcenter_jobedit,
                           FormBody()
                               .add(QStringLiteral("content"), QString::fromUtf8(QJsonDocument(rights).toJson(QJsonDocument::Compact)))
                               .add(QStringLiteral("id"), jobId))
            .success;
    };
    // The job's own rights are read before they are replaced, because they are stored again at the
    // end. The check that they are not empty keeps a failed read from being written back as no
    // rights.
    const QJsonArray ownRights = sessionCall(api::workcenter_jobauthInfo, FormBody().add(QStringLiteral("id"), jobId)).data.toArray();
    QVERIFY(!ownRights.isEmpty());
    const QJsonArray granted{QJsonObject{
        {"content", QJsonArray{QJsonObject{{"id", 60}, {"selected", true}, {"sons", sons}},
                               QJsonObject{{"id", 61}, {"selected", true}, {"sons", sons}}}}}};
    QVERIFY(storeRights(granted));

    const QString address = m_fixture->server().rootUrl() + QStringLiteral("files/kfjphoto.svg?n=9");
    const QJsonArray photos = rowsOf(api::nhouse_nhphtotposts, FormBody().add(QStringLiteral("nhid"), 3017).add(QStringLiteral("type"), 8));
    const QJsonArray types = rowsOf(api::nhouse_nhhuxingposts, FormBody().add(QStringLiteral("nhid"), 3017));
    // Two of each are needed: the first is changed or made the thumbnail and the last is deleted,
    // so no call works on a row that another has removed.
    QVERIFY(photos.size() >= 2 && types.size() >= 2);
    const QJsonObject type = types.first().toObject();

    QVERIFY(m_fixture->signIn(m_fixture->agentPhone()));
    // The answers are kept in variables instead of being compared at once. A failed comparison
    // leaves the test function, and the agent would stay signed in with the altered rights.
    auto sent = [](const QString &path, const QByteArray &body) { return sessionCall(path, body).success; };
    const bool added = sent(api::nhouse_nhphotoadd,
                            FormBody().add(QStringLiteral("nhid"), 3017).add(QStringLiteral("type"), 8)
                                .add(QStringLiteral("photoinfo"), NewHouseAlbumBasePhotoAddWidget::photoInfo(
                                                                      {{{"photo", address}, {"hdphoto", address}, {"title", "t"}}})));
    const bool thumbnail = sent(api::nhouse_nhthumbnail, FormBody().add(QStringLiteral("nhid"), 3017)
                                                             .add(QStringLiteral("photoid"), photos.first().toObject().value("id").toInt()));
    const bool deleted = sent(api::nhouse_nhphtotdelete, FormBody().add(QStringLiteral("id"), photos.last().toObject().value("id").toInt()));
    // The change sends back the values that are already stored, so its figures cannot be the
    // reason for a refusal and the rights alone decide.
    FormBody change;
    change.add(QStringLiteral("id"), type.value("id").toInt());
    for (const char *key : {"title", "jushi", "mianji", "ckjia", "state", "chaoxiang", "jiedu"})
        change.add(QLatin1String(key), type.value(QLatin1String(key)).toString());
    // The list calls the addresses photos and hdphotos, while the request for a change expects
    // photo and hdphoto.
    change.add(QStringLiteral("photo"), type.value("photos").toString()).add(QStringLiteral("hdphoto"), type.value("hdphotos").toString());
    const bool changed = sent(api::nhouse_nhhuxingmodify, change);
    const bool typeDeleted = sent(api::nhouse_nhhuxingdelete, FormBody().add(QStringLiteral("id"), types.last().toObject().value("id").toInt()));

    // The sign-in comes first, as the job's own rights are stored again by the demo user, who
    // replaced them at the start.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    m_fixture->setUser(true, {60, 61});
    QVERIFY(storeRights(ownRights));

    // Compared only now that session and rights are back, so a failure here does not spill over
    // into another test.
    QCOMPARE(added, taken);
    QCOMPARE(thumbnail, taken);
    QCOMPARE(deleted, taken);
    QCOMPARE(changed, taken);
    QCOMPARE(typeDeleted, taken);
}

// Supplies a main function with a QApplication, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestNewHouseAlbums)
#include "tst_newhousealbums.moc"
