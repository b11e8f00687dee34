/*
 * Builds each new-house form on the stack and compares what it reports, lays out or paints with
 * fixed wording, sizes and colours. One fixture is started before the first test and released
 * after the last, while the forms themselves last for a single test or data row. Children are
 * looked up by object name, so renaming one in a form breaks its test here. Checks of geometry
 * show the form first, and values that settle later are polled while the event loop runs.
 */
#include "DemoStandin.h"
#include "NewHouseFixture.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/NewHouseSetWidget.h"
#include "newhouse/WatchHouseMachinePages.h"
#include "newhouse/WatchHouseMachinePictures.h"
#include "newhouse/baobei/BaoBeiAddWidget.h"
#include "newhouse/xiaokong/XiaoKongAddUnitWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWebFrame>
#include <QWebPage>
#include "newhouse/NewHouseProductListWidget.h"

#include <QtTest>

namespace {

// Searches all descendants, not just direct children, for one with both this type and this object
// name. The result still belongs to its parent. A miss returns null and logs the name, which ties
// a later failure to the child.
template<typename T>
T *part(QObject *parent, const char *name)
{
    auto *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

// Whether widget, as drawn, holds a pixel of exactly colour.
bool drawsColour(QWidget *widget, const QColor &colour)
{
    // Renders the widget with its children. The comparison ignores alpha but is otherwise exact,
    // so blended glyph edges do not count: at least one pixel must carry the full colour.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
        }
    }
    return false;
}

// Lets the text engine resolve tags and entities, so wording can be compared apart from its
// markup: "<b>a</b> *" becomes "a *".
QString plainOf(const QString &rich)
{
    QTextDocument document;
    document.setHtml(rich);
    return document.toPlainText();
}

} // namespace

// How the new-house forms look: frames, colours, margins, captions and
// pictures a user sees, where the behaviour tests do not look.
class TestNewHouseLooks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this pair by name, once around the whole run. A slot ending in _data fills the
    // table for the slot it is named after, which then runs once per row.
    void initTestCase();
    void cleanupTestCase();

    void settingsGridsAreFramedAndSpaced();
    void reportFormCaptionsAndPictures();
    void reportFormCombosHaveTallItems();
    void addUnitsAsksForUndergroundRoomsInItsOwnWords_data();
    void addUnitsAsksForUndergroundRoomsInItsOwnWords();
    void surroundingsMapKeepsTheNameInItsCircle_data();
    void surroundingsMapKeepsTheNameInItsCircle();
    void kioskAddButtonTakesItsFullSize_data();
    void kioskAddButtonTakesItsFullSize();
    void collectionHeaderIsExactly44High();

private:
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestNewHouseLooks::initTestCase()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    // A failure here returns before the user is set, and Qt Test then skips the test functions.
    QVERIFY(m_fixture->start());
    m_fixture->setUser(true, {});
}

void TestNewHouseLooks::cleanupTestCase()
{
    m_fixture.reset();
}

void TestNewHouseLooks::settingsGridsAreFramedAndSpaced()
{
    // Declared before the form so that it outlives it, as locals are destroyed in reverse order.
    ScriptedAlerts alerts;
    NewHouseSetWidget settings;
    settings.resize(700, 650);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    auto *projectTags = part<ApplicationItemChooseView>(&settings, "tagsWidget");
    // The tags may arrive after the window is up, so this keeps events running until at least one
    // is there.
    QTRY_VERIFY(!projectTags->getItemList().isEmpty());

    for (const char *name : {"tagsWidget", "huTypeTagsWidget"}) {
        auto *grid = part<ApplicationItemChooseView>(&settings, name);
        const QImage drawn = grid->grab().toImage();
        // Rules out an empty picture and one so small that opposite edges would leave nothing
        // between them.
        QVERIFY2(drawn.width() > 2 && drawn.height() > 2, name);
        // The grid's own frame, on all four edges.
        const QColor frame(212, 212, 212);
        // Samples the middle of each edge, measured in the picture's own pixels. A 300 x 100
        // picture is read at (0, 50), (299, 50), (150, 0) and (150, 99).
        QCOMPARE(drawn.pixelColor(0, drawn.height() / 2), frame);
        QCOMPARE(drawn.pixelColor(drawn.width() - 1, drawn.height() / 2), frame);
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, 0), frame);
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() - 1), frame);
    }
    // "添加>" in its own blue.
    QVERIFY(drawsColour(part<QToolButton>(&settings, "tagsAddButton"), QColor(0, 85, 255)));

    // The rows start 10 pixels in, the caption 5 lower still.
    auto *contents = part<QWidget>(&settings, "scrollAreaWidgetContents");
    // Mapping to the scrolled contents rather than the window keeps the position independent of
    // scrolling.
    QCOMPARE(part<QLabel>(&settings, "label_1")->mapTo(contents, QPoint(0, 0)), QPoint(10, 15));
    const QWidget *firstRow = part<QWidget>(&settings, "widget_6");
    const QWidget *line = part<QWidget>(&settings, "line_1");
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. With the row ending
    // at 44 and the line starting at 50, the gap is 50 - 44 - 1 = 5.
    QCOMPARE(line->geometry().top() - firstRow->geometry().bottom() - 1, 5);

    // Too low for its rows: a slim 4-pixel scroll bar.
    settings.resize(700, 120);
    QScrollBar *bar = part<QScrollArea>(&settings, "scrollArea")->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->width(), 4);
}

void TestNewHouseLooks::reportFormCaptionsAndPictures()
{
    BaoBeiAddWidget form;
    auto *projects = part<ImageShowLabel>(&form, "label_add_product");
    QVERIFY(projects);
    // Trimmed here, whereas the captions below are compared with their trailing space.
    QCOMPARE(plainOf(projects->text()).trimmed(), QStringLiteral("报备项目 *"));
    QVERIFY(projects->text().contains(QStringLiteral("underline")));

    const QList<QPair<const char *, QString>> captions{{"label_29", QStringLiteral("客户姓名 * ")},
                                                       {"label_31", QStringLiteral("手机号码 * ")}};
    for (const auto &caption : captions) {
        auto *label = part<QLabel>(&form, caption.first);
        QVERIFY2(label, caption.first);
        QCOMPARE(plainOf(label->text()), caption.second);
        // The star alone is red.
        QVERIFY(label->text().contains(QStringLiteral("#ff0000")));
        QVERIFY(!plainOf(label->text()).startsWith(QLatin1Char('*')));
    }
    QCOMPARE(part<QLineEdit>(&form, "lineEdit_contractPeople")->placeholderText(), QStringLiteral("请输入联系人"));

    // The add-contact button is a picture, lit under the mouse.
    auto *addPeople = part<QPushButton>(&form, "pushButton_addPeople");
    QVERIFY(addPeople->text().isEmpty());
    QVERIFY(addPeople->styleSheet().contains(QStringLiteral(":/res/add_jia.png")));
    QVERIFY(addPeople->styleSheet().contains(QStringLiteral(":/res/add_jia_light.png")));
    // A style sheet can name a picture that does not exist without any error, so loading both
    // shows that they are present and decode.
    QVERIFY(!QImage(QStringLiteral(":/res/add_jia.png")).isNull());
    QVERIFY(!QImage(QStringLiteral(":/res/add_jia_light.png")).isNull());

    // The ratio reads as a percentage: "%" right after its edit.
    auto *ratio = part<QLineEdit>(&form, "lineEdit_first_pay_rate");
    auto *percent = part<QLabel>(&form, "label_22");
    QVERIFY(percent);
    QCOMPARE(percent->text(), QStringLiteral("%"));
    QCOMPARE(ratio->placeholderText(), QStringLiteral("首付比例"));
    form.resize(725, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The point just past the edit's last pixel. Both points are mapped to the form, so they
    // compare even if the two widgets have different parents.
    const QPoint ratioEnd = ratio->mapTo(&form, QPoint(ratio->width(), 0));
    const QPoint percentStart = percent->mapTo(&form, QPoint(0, 0));
    QCOMPARE(percentStart.y(), ratioEnd.y());
    // Allows a gap of 0 to 4 pixels: if the edit ends at 180, the sign may start anywhere from 180
    // to 184.
    QVERIFY(percentStart.x() >= ratioEnd.x() && percentStart.x() - ratioEnd.x() < 5);
}

void TestNewHouseLooks::reportFormCombosHaveTallItems()
{
    BaoBeiAddWidget form;
    for (const char *name : {"comboBox_first_house", "comboBox_huji", "comboBox_shebao", "comboBox_hunyin_status",
                             "comboBox_pay_way", "comboBox_sex"}) {
        auto *box = part<CustomComboBox>(&form, name);
        QVERIFY2(box, name);
        // Also shows that the box has items, since an empty combo box reports -1, and so the loop
        // below cannot pass by doing nothing.
        QCOMPARE(box->currentIndex(), 0);
        for (int i = 0; i < box->count(); ++i)
            QCOMPARE(box->itemData(i, Qt::SizeHintRole).toSize().height(), 30);
    }
}

void TestNewHouseLooks::addUnitsAsksForUndergroundRoomsInItsOwnWords_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("one unit") << 0;
    QTest::newRow("batch") << 1;
}

void TestNewHouseLooks::addUnitsAsksForUndergroundRoomsInItsOwnWords()
{
    QFETCH(int, mode);
    // Both modes must show the same three prompts; the row only changes what the constructor
    // receives.
    XiaoKongAddUnitWidget dialog(nullptr, mode);
    QCOMPARE(part<QLineEdit>(&dialog, "lineEdit_underground_room_count")->placeholderText(),
             QStringLiteral("请输入地下楼层每单元一层几户"));
    QCOMPARE(part<QLineEdit>(&dialog, "lineEdit_above_ground_room_count")->placeholderText(),
             QStringLiteral("请输入地上楼层每单元一层几户"));
    QCOMPARE(part<QLineEdit>(&dialog, "lineEdit_underground_count")->placeholderText(),
             QStringLiteral("请输入地下多少层"));
}

void TestNewHouseLooks::surroundingsMapKeepsTheNameInItsCircle_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("short") << QStringLiteral("万科");
    QTest::newRow("project") << QStringLiteral("绿城时代公馆二期");
    // Besides its length, this name holds "&" and "<b>", which HTML would read as markup if they
    // were inserted unescaped.
    QTest::newRow("long with marks") << QStringLiteral("融创云著&万科春风里<b>·保利星河湾二期北区");
}

void TestNewHouseLooks::surroundingsMapKeepsTheNameInItsCircle()
{
    QFETCH(QString, name);
    NewHouseProductAroundMacthWidget page;
    page.resize(713, 534);
    page.show();
    auto *web = part<MyWebWidget>(&page, "webView");
    QVERIFY(web);
    page.setData(newHouseMapJson({{"id", 3001}, {"lat", "31.82"}, {"lng", "117.22"}, {"name", name}}));
    QWebFrame *frame = web->webView()->page()->mainFrame();
    QJsonArray markers;
    // The assignment sits inside the polled expression, so each try asks the page again and
    // markers keeps the last reply. Until the page defines placedMarkers the script yields an
    // empty string, which parses to no markers, and polling goes on.
    QTRY_VERIFY_WITH_TIMEOUT(
        (markers = QJsonDocument::fromJson(
                       frame->evaluateJavaScript(QStringLiteral("window.placedMarkers ? window.placedMarkers() : ''"))
                           .toString()
                           .toUtf8())
                       .object()
                       .value(QStringLiteral("markers"))
                       .toArray())
                .size()
            == 1,
        kTestWaitMs);
    const QJsonObject marker = markers.first().toObject();
    const double r = marker.value("r").toDouble();
    const double w = marker.value("w").toDouble();
    const double h = marker.value("h").toDouble();
    // Missing fields read as 0, and a 0 x 0 box would pass the circle check below whatever the
    // radius.
    QVERIFY(w > 0 && h > 0);
    // The corners of the name's lines lie inside the circle.
    QVERIFY2(std::hypot(w / 2, h / 2) <= r, qPrintable(QStringLiteral("%1x%2 in radius %3").arg(w).arg(h).arg(r)));
}

void TestNewHouseLooks::kioskAddButtonTakesItsFullSize_data()
{
    QTest::addColumn<int>("kind");   // 0: the bound machines
    QTest::newRow("home-page pictures") << 1;
    QTest::newRow("carousel pictures") << 2;
    QTest::newRow("bound machines") << 0;
}

// "添加新图片" is 90 x 30 beside the header's stretch, not squeezed to its
// text with the letters touching its edges.
void TestNewHouseLooks::kioskAddButtonTakesItsFullSize()
{
    QFETCH(int, kind);
    // Held as a plain QWidget because kind 0 builds a different class from the picture kinds; the
    // button is then found by name in either.
    std::unique_ptr<QWidget> list;
    if (kind == 0)
        list = std::make_unique<WatchHouseMachineBingListWidget>(nullptr);
    else
        list = std::make_unique<WatchHouseMachinePictureListWidget>(nullptr, kind);
    list->resize(860, 560);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    auto *add = list->findChild<QPushButton *>(QStringLiteral("pushButton_add"));
    QVERIFY(add);
    QTRY_COMPARE(add->size(), QSize(90, 30));
}

// The collected projects' header stays 44 high however tall its row's
// contents are and however much room the page has.
void TestNewHouseLooks::collectionHeaderIsExactly44High()
{
    NewHouseColloectWidget page;
    page.resize(762, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *nav = page.findChild<QWidget *>(QStringLiteral("navWidget"));
    QVERIFY(nav);
    QTRY_COMPARE(nav->height(), 44);
    auto *back = nav->findChild<QPushButton *>(QStringLiteral("backButton"));
    QVERIFY(back);
    // Appended so the button's existing style stays, while the large font makes the row's contents
    // ask for more height.
    back->setStyleSheet(back->styleSheet() + QStringLiteral("QPushButton{font:40px;}"));
    // Lets the pending style and layout work run first. Otherwise the next check could pass at
    // once on the old height of 44.
    QCoreApplication::processEvents();
    QTRY_COMPARE(nav->height(), 44);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here too.
QTEST_MAIN(TestNewHouseLooks)
#include "tst_newhouselooks.moc"
