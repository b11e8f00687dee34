/*
 * Drives HouseFollowHistoryWidget through its setters and checks the texts, visibility, colours
 * and pixels of its child widgets, which are looked up by object name. Each test builds its own
 * view, so no widget state passes between tests. One local StandinServer serves the whole run, and
 * its scripts and log are cleared before each test so that request counts start from zero. The
 * _data slots supply rows to the test of the same name, and the free helpers reduce layouts,
 * palettes and rendered images to plain values that can be compared.
 */
#include "TestSupport.h"

#include "standin/server/StandinServer.h"
#include "widgets/listing/HouseFollowHistoryWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/OmitLabel.h"

#include <QBuffer>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using standin::Reply;
using standin::StandinServer;

namespace {

// Searches the whole subtree by type and object name. A miss, including a right name on the wrong
// type, aborts the run, so callers dereference the result unchecked. The pointer belongs to the
// parent's tree and dies with it.
template <typename T>
T *child(const QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("missing child %s", name);
    return found;
}

QColor colour(QWidget *widget, QPalette::ColorRole role)
{
    // Style sheet colours reach the palette only when the widget is polished, which normally
    // happens on first show. These views are not shown, so it is forced here.
    widget->ensurePolished();
    return widget->palette().color(role);
}

// The chips in the order they were added, with their grid cells.
struct Chip
{
    QLabel *label;
    int row;
    int column;
};

QList<Chip> chips(const HouseFollowHistoryWidget &view)
{
    auto *grid = child<QGridLayout>(view, "gridLayout_tag");
    QList<Chip> found;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // The cast gives null for an item that is not a QLabel, and callers dereference label
        // unchecked, so the grid may hold labels only.
        found.append({qobject_cast<QLabel *>(grid->itemAt(i)->widget()), row, column});
    }
    return found;
}

QByteArray redPng()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open before save() can write to it. QBuffer writes straight into bytes,
    // which is therefore complete on return.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage snapshot(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so an unpainted pixel could otherwise happen to
    // read as red.
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

// The margins tolerate blending from scaling and smoothing. Pure red (255, 0, 0) passes, white
// fails on green and blue, and a transparent pixel fails on alpha.
bool isRed(const QColor &c)
{
    return c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

} // namespace

class TestHouseFollowHistoryWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void textsAreNeverMarkup();
    void tagGrid_data();
    void tagGrid();
    void chipStyles_data();
    void chipStyles();
    void remind_data();
    void remind();
    void deleteButton();
    void headPicture_data();
    void headPicture();

private:
    StandinServer server;
    std::unique_ptr<TempAppRoot> root;
};

// A failure here makes QtTest skip the tests, since they share this server.
void TestHouseFollowHistoryWidget::initTestCase()
{
    QVERIFY(server.start());
}

// Runs before each data row as well as each plain test.
void TestHouseFollowHistoryWidget::init()
{
    root = std::make_unique<TempAppRoot>();
    server.clearScripts();
    server.clearLog();
}

void TestHouseFollowHistoryWidget::cleanup()
{
    // Destroying the root here, also after a failed test, means the next init() creates its own
    // while no other exists. Assignment alone would build the new root before deleting the old
    // one.
    root.reset();
}

void TestHouseFollowHistoryWidget::form()
{
    HouseFollowHistoryWidget view;
    QCOMPARE(view.objectName(), QStringLiteral("HouseFollowHistoryWidget"));
    QCOMPARE(view.size(), QSize(341, 96));
    QCOMPARE(child<QLabel>(view, "dateLabel")->text(), QStringLiteral("2017-03-6 18：10"));
    QCOMPARE(child<QLabel>(view, "contentLabel")->text(), QStringLiteral("跟进内容！"));
    QVERIFY(!child<QLabel>(view, "nameLabel")->text().isEmpty());
    auto *notice = child<OmitLabel>(view, "label_notice");
    QCOMPARE(notice->fullText(), QStringLiteral("提醒："));
    // isHidden() reports the widget's own hidden flag. isVisible() would be false for every child
    // here, because the view itself is not shown.
    QVERIFY(notice->isHidden());
    QVERIFY(child<QPushButton>(view, "pushButton_delete")->isHidden());
    QVERIFY(!child<QWidget>(view, "widget_1")->isHidden());

    auto *head = child<ImageShowLabel>(view, "label_headImage");
    QCOMPARE(head->size(), QSize(30, 30));
    QVERIFY(head->styleSheet().contains(QLatin1String(":/res/icon_img_header.png")));
    QCOMPARE(child<QWidget>(view, "leftWidget")->width(), 50);
    QCOMPARE(colour(child<QLabel>(view, "nameLabel"), QPalette::WindowText), QColor(12, 145, 235));
    QCOMPARE(colour(child<QLabel>(view, "dateLabel"), QPalette::WindowText), QColor(181, 181, 181));
    QCOMPARE(colour(child<QLabel>(view, "contentLabel"), QPalette::WindowText), QColor(58, 59, 51));

    // A style sheet that names an image proves nothing about the image, so the resources are
    // loaded directly too.
    QVERIFY(!QPixmap(QStringLiteral(":/res/icon_img_header.png")).isNull());
    QVERIFY(!QPixmap(QStringLiteral(":/res/delete_customer.png")).isNull());
    QVERIFY(!child<QPushButton>(view, "pushButton_delete")->icon().isNull());
}

void TestHouseFollowHistoryWidget::textsAreNeverMarkup()
{
    const QString name = QStringLiteral("<b>张三</b>");
    const QString time = QStringLiteral("2024-05-01 <i>09:30</i>");
    const QString content = QStringLiteral("<img src=\"http://127.0.0.1:1/x.png\"><a href=\"x\">看房</a> & 回访");
    HouseFollowHistoryWidget view;
    view.setFollowData(QString(), name, time, content, {QStringLiteral("<u>急</u>")});

    const QList<QPair<const char *, QString>> labels{{"nameLabel", name}, {"dateLabel", time}, {"contentLabel", content}};
    for (const auto &label : labels) {
        auto *shown = child<QLabel>(view, label.first);
        QCOMPARE(shown->text(), label.second);
        // text() returns the raw string even when a label renders it as rich text, so the format
        // check is what proves the tags are shown literally.
        QCOMPARE(shown->textFormat(), Qt::PlainText);
    }
    QCOMPARE(chips(view).first().label->textFormat(), Qt::PlainText);
    QCOMPARE(chips(view).first().label->text(), QStringLiteral("<u>急</u>"));
}

// Tag i belongs in row i / 3, column i % 3: the seventh tag has i = 6, giving "2,0".
void TestHouseFollowHistoryWidget::tagGrid_data()
{
    QTest::addColumn<QStringList>("tags");
    // "row,column" of each chip.
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("one") << QStringList{"加急"} << QStringList{"0,0"};
    QTest::newRow("three fill the first row")
        << QStringList{"加急", "重要", "回访"} << QStringList{"0,0", "0,1", "0,2"};
    QTest::newRow("fourth starts the second row")
        << QStringList{"a", "b", "c", "d"} << QStringList{"0,0", "0,1", "0,2", "1,0"};
    QTest::newRow("seven") << QStringList{"1", "2", "3", "4", "5", "6", "7"}
                           << QStringList{"0,0", "0,1", "0,2", "1,0", "1,1", "1,2", "2,0"};
}

void TestHouseFollowHistoryWidget::tagGrid()
{
    QFETCH(QStringList, tags);
    QFETCH(QStringList, cells);

    HouseFollowHistoryWidget view;
    view.setFollowData(QString(), QStringLiteral("王"), QStringLiteral("昨天"), QStringLiteral("看房"), tags);
    // The form starts with widget_1 not hidden, so the "none" row passes only if setFollowData
    // hides it.
    QCOMPARE(child<QWidget>(view, "widget_1")->isHidden(), tags.isEmpty());

    const QList<Chip> found = chips(view);
    // A failed QCOMPARE returns from the test, so the indexing below stays in range.
    QCOMPARE(found.size(), tags.size());
    for (int i = 0; i < found.size(); ++i) {
        QCOMPARE(found.at(i).label->text(), tags.at(i));
        QCOMPARE(QStringLiteral("%1,%2").arg(found.at(i).row).arg(found.at(i).column), cells.at(i));
        QVERIFY(view.isAncestorOf(found.at(i).label));
    }
}

// The minimum width is 20 per character: "A" gives 20, "加急" 40, and "加急 " with its blank 60. Only
// the exact tags get the coloured background and white text.
void TestHouseFollowHistoryWidget::chipStyles_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("whiteText");
    QTest::addColumn<int>("minimumWidth");

    QTest::newRow("加急") << "加急" << QColor(0xFF, 0x71, 0x70) << true << 40;
    QTest::newRow("重要") << "重要" << QColor(0x07, 0x86, 0xE8) << true << 40;
    QTest::newRow("trailing blank is another tag") << "加急 " << QColor(239, 239, 239) << false << 60;
    QTest::newRow("any other") << "回访" << QColor(239, 239, 239) << false << 40;
    QTest::newRow("one character") << "A" << QColor(239, 239, 239) << false << 20;
    // 4 x 20 = 80 is kept as the minimum although the maximum stays at 60.
    QTest::newRow("four characters ask beyond the maximum") << "重要客户" << QColor(239, 239, 239) << false << 80;
}

void TestHouseFollowHistoryWidget::chipStyles()
{
    QFETCH(QString, tag);
    QFETCH(QColor, background);
    QFETCH(bool, whiteText);
    QFETCH(int, minimumWidth);

    HouseFollowHistoryWidget view;
    view.setFollowData(QString(), QStringLiteral("王"), QStringLiteral("昨天"), QStringLiteral("看房"), {tag});
    QLabel *chip = chips(view).first().label;
    QCOMPARE(chip->alignment(), Qt::AlignCenter);
    QCOMPARE(chip->minimumWidth(), minimumWidth);
    QCOMPARE(chip->minimumHeight(), 20);
    QCOMPARE(chip->maximumWidth(), 60);
    QCOMPARE(colour(chip, QPalette::Window), background);
    // nameLabel has a blue of its own, so the uncoloured text is read from its parent instead.
    const QColor plainText = colour(child<QLabel>(view, "nameLabel")->parentWidget(), QPalette::WindowText);
    QCOMPARE(colour(chip, QPalette::WindowText), whiteText ? QColor(Qt::white) : plainText);
    QCOMPARE(chip->font().pixelSize(), 12);
}

// The colour depends on "已过期" occurring anywhere in the text. "过期" alone does not match and gives
// red.
void TestHouseFollowHistoryWidget::remind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    const QColor amber(224, 165, 22);
    const QColor red(241, 80, 68);
    QTest::newRow("expired") << "已过期" << amber;
    QTest::newRow("expired inside the text") << "提醒：回访已过期2天" << amber;
    QTest::newRow("due") << "提醒：明天 10:00 回访" << red;
    QTest::newRow("past without the word") << "提醒：过期" << red;
    QTest::newRow("empty") << "" << red;
}

void TestHouseFollowHistoryWidget::remind()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);

    HouseFollowHistoryWidget view;
    auto *notice = child<OmitLabel>(view, "label_notice");
    view.setRemind(QStringLiteral("已过期"));   // the colour follows the latest text
    // For the red rows the call before left amber behind, so they pass only if this one sets the
    // colour again. Empty text still shows the notice.
    view.setRemind(text);
    QVERIFY(!notice->isHidden());
    QCOMPARE(notice->fullText(), text);
    QCOMPARE(colour(notice, QPalette::WindowText), expected);
    QCOMPARE(notice->font().pixelSize(), 12);
}

void TestHouseFollowHistoryWidget::deleteButton()
{
    QWidget list;
    // The list owns the view and deletes it at the end of the test. QPointer turns null if the
    // view is destroyed earlier.
    QPointer<HouseFollowHistoryWidget> view = new HouseFollowHistoryWidget(&list);
    auto *remove = child<QPushButton>(*view, "pushButton_delete");
    QSignalSpy deleted(view.data(), &HouseFollowHistoryWidget::deleteFollow);
    view->setFollowData(QString(), QStringLiteral("王"), QStringLiteral("昨天"), QStringLiteral("看房"), {});
    view->setRemind(QStringLiteral("提醒"));
    // Filling in the data and the reminder must not reveal the button; only showDeleteButton()
    // does.
    QVERIFY(remove->isHidden());

    view->showDeleteButton();
    QVERIFY(!remove->isHidden());
    QCOMPARE(remove->cursor().shape(), Qt::PointingHandCursor);
    remove->click();
    remove->click();
    // Two signals from two clicks show that the button stays enabled after the first, as click()
    // does nothing on a disabled button.
    QCOMPARE(deleted.count(), 2);
    // The widget only reports the request: it has not deleted itself during the clicks.
    QVERIFY(view);
}

void TestHouseFollowHistoryWidget::headPicture_data()
{
    QTest::addColumn<QString>("path");     // served path; empty: no address
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("red");

    QTest::newRow("no address keeps the default") << "" << 0 << false;
    QTest::newRow("downloaded, cut round") << "faces/agent.png" << 200 << true;
    QTest::newRow("failed download keeps the placeholder") << "faces/missing.png" << 404 << false;
}

void TestHouseFollowHistoryWidget::headPicture()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(bool, red);

    const QString address = path.isEmpty() ? QString() : server.rootUrl() + path;
    // The reply has to be scripted before setFollowData, which starts the download.
    if (!path.isEmpty())
        server.script(path, Reply::raw(status, status == 200 ? redPng() : QByteArray("gone"), "image/png"));

    HouseFollowHistoryWidget view;
    auto *head = child<ImageShowLabel>(view, "label_headImage");
    const QString formStyle = head->styleSheet();
    // The spy must be connected before setFollowData, because startLoad is counted right after
    // that call without waiting.
    QSignalSpy loads(head, &ImageShowLabel::startLoad);
    view.setFollowData(address, QStringLiteral("王"), QStringLiteral("昨天"), QStringLiteral("看房"), {});

    if (address.isEmpty()) {
        QCOMPARE(loads.count(), 0);
        QCOMPARE(head->styleSheet(), formStyle);
        QCOMPARE(server.requestCount(), 0);
        return;
    }
    QCOMPARE(loads.count(), 1);
    QCOMPARE(head->geturl(), address);
    // The request needs the event loop to reach the server, so this polls, unlike the signal count
    // above.
    QTRY_COMPARE(server.requestCount(), 1);
    if (red) {
        // The request is logged before the picture is drawn, so the centre pixel is polled until
        // it turns red.
        QTRY_VERIFY(isRed(snapshot(head).pixelColor(15, 15)));
        // Radius 15 on a 30 x 30 label: a circle, the corners stay clear.
        QVERIFY(!isRed(snapshot(head).pixelColor(1, 1)));
    } else {
        // The failed download's answer has been read and handled, not only sent.
        QVERIFY(testwaits::settle(&server));
        QVERIFY(!isRed(snapshot(head).pixelColor(15, 15)));
        // A failed load shows moren.png, while a view given no address keeps the form's own style.
        QVERIFY(head->styleSheet().contains(QLatin1String(":/res/moren.png")));
    }
}

// Supplies a main() with a QApplication, which widgets need. The moc include that follows is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestHouseFollowHistoryWidget)
#include "tst_housefollowhistorywidget.moc"
