/*
 * Feeds small JSON replies, written out as text, to the micro website's reply models and compares
 * the fields they end up with, then drives a few widgets and one static sorting function directly.
 * The data slots hold reply text and expected values, json() turns that text into the value a
 * model's constructor takes, and the test slot reads the model's public members. The widget tests
 * need no reply: they send a press or click a child button and count the signals through
 * QSignalSpy. The tests share no state, so they can run in any order or alone.
 */
#include "microsite/adverts/MicroWebSite_ScrollAds_Model.h"
#include "microsite/home/ItemButtonWidget.h"
#include "microsite/home/MircroWebsiteOperateList_Model.h"
#include "microsite/home/TabButtonWidget.h"
#include "widgets/controls/LiteralText.h"
#include "microsite/jobs/MicroWebsite_JoinUsJob_Model.h"
#include "microsite/leads/MicroWebSiteLeadList_Models.h"
#include "microsite/profile/MicroWebsite_CompanyProfile_Model.h"
#include "microsite/settings/MircroWebSiteAddCustomAppWidget.h"
#include "microsite/settings/MircroWebsiteStyleSet_Model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include "TestIds.h"

#include <QtTest>

// The micro website's reply models read a number whichever way it is spelt
// ("2" as 2), other values only of the right JSON type, and skip elements
// that are no objects;
// the tile and tab buttons report the presses they should.
class TestMicroSiteModels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // renaming one means renaming both. Slots without such a partner run once.
    void homeTiles_data();
    void homeTiles();
    void adverts_data();
    void adverts();
    void styleModel_data();
    void styleModel();
    void appIdsKeptWhole_data();
    void appIdsKeptWhole();
    void jobsAndProfile();
    void linkTexts_data();
    void linkTexts();
    void tilePresses_data();
    void tilePresses();
    void tabCloseIsNoClick();
    void photosSortByPosition();
    void leadListsReadTheirListsAsText_data();
    void leadListsReadTheirListsAsText();
};

namespace {

// Parses a piece of JSON of any kind. QJsonDocument keeps only a list or an object at its top, so
// a text such as null leaves a document that is neither and falls through to the last line.
QJsonValue json(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    // Scalars: wrapped in a list and taken out again.
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

} // namespace

void TestMicroSiteModels::homeTiles_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<bool>("firstShown");

    // The home tiles are read from a bare list only: a list wrapped in an object under "data"
    // yields none, although it holds a well-formed tile.
    QTest::newRow("object") << QByteArray(R"({"data":[{"title":"x"}]})") << 0 << QString() << 0 << false;
    QTest::newRow("numbers only") << QByteArray("[1,2,3]") << 0 << QString() << 0 << false;
    QTest::newRow("number skipped") << QByteArray(R"([7,{"title":"新房","type":1,"show":true}])") << 1
                                    << QStringLiteral("新房") << 1 << true;
    // A title sent as a number is its digits; a flag of 1 is set.
    QTest::newRow("number as text, title as number") << QByteArray(R"([{"title":5,"type":"1","show":1}])") << 1
                                                     << QStringLiteral("5") << 1 << true;
    // 1.5 is not cut down to 1: the type stays 0. The element still counts as a tile, with the
    // missing title and flag left empty and false.
    QTest::newRow("fraction") << QByteArray(R"([{"type":1.5}])") << 1 << QString() << 0 << false;
}

void TestMicroSiteModels::homeTiles()
{
    QFETCH(QByteArray, reply);
    MircroWebsiteOperateList_Model model(json(reply.constData()));
    QFETCH(int, count);
    QCOMPARE(model.appList.size(), count);
    // Rows that expect no tile stop here, as first() must not be called on an empty list. Their
    // remaining columns are only fillers.
    if (!count)
        return;
    QFETCH(QString, firstTitle);
    QFETCH(int, firstType);
    QFETCH(bool, firstShown);
    QCOMPARE(model.appList.first().title, firstTitle);
    QCOMPARE(model.appList.first().type, firstType);
    QCOMPARE(model.appList.first().show, firstShown);
}

void TestMicroSiteModels::adverts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("itemid");

    // The adverts too come as a bare list; the paged shape that the job postings use gives no
    // entry here.
    QTest::newRow("paged object") << QByteArray(R"({"total":1,"data":[{"id":1}]})") << 0 << 0 << 0;
    QTest::newRow("type as text") << QByteArray(R"([{"id":3,"type":"2","itemid":"9"}])") << 1 << 2 << 9;
    // A text has to be a number as a whole: "9a" is read as 0, not as 9. The advert itself stays
    // in the list.
    QTest::newRow("text that is no number") << QByteArray(R"([{"id":3,"type":"租房","itemid":"9a"}])") << 1 << 0 << 0;
    QTest::newRow("kept") << QByteArray(R"(["x",{"id":3,"type":4,"itemid":9,"title":"置业顾问"}])") << 1 << 4 << 9;
}

void TestMicroSiteModels::adverts()
{
    QFETCH(QByteArray, reply);
    MicroWebSite_ScrollAds_Model model(json(reply.constData()));
    QFETCH(int, count);
    QCOMPARE(model.listData.size(), count);
    if (!count)
        return;
    QFETCH(int, type);
    QFETCH(int, itemid);
    QCOMPARE(model.listData.first().type, type);
    // The column is an int while value() is compared as a 64-bit number, so the expected side is
    // widened to let QCOMPARE see one type.
    QCOMPARE(model.listData.first().itemid.value(), qint64(itemid));
}

void TestMicroSiteModels::styleModel_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("apps");
    QTest::addColumn<int>("zhuti");
    QTest::addColumn<int>("dibu");

    QTest::newRow("null") << QByteArray("null") << 0 << 0 << 0;
    // This model wants an object: in a list, the 3 under "zhuti" is not looked for and the field
    // stays 0.
    QTest::newRow("list") << QByteArray(R"([{"zhuti":3}])") << 0 << 0 << 0;
    QTest::newRow("no apps") << QByteArray(R"({"zhuti":3,"dibu":5})") << 0 << 3 << 5;
    QTest::newRow("theme as text") << QByteArray(R"({"zhuti":"2","dibu":1})") << 0 << 2 << 1;
    // The bare 4 is dropped and the object after it kept, so one app is left. The two style
    // numbers are absent and read as 0.
    QTest::newRow("number among apps") << QByteArray(R"({"app":[4,{"id":4,"type":1,"title":"装修"}]})") << 1 << 0 << 0;
}

void TestMicroSiteModels::styleModel()
{
    QFETCH(QByteArray, reply);
    MircroWebsiteStyleSet_Model model(json(reply.constData()));
    QFETCH(int, apps);
    QFETCH(int, zhuti);
    QFETCH(int, dibu);
    QCOMPARE(model.appList.size(), apps);
    QCOMPARE(model.zhuti, zhuti);
    QCOMPARE(model.dibu, dibu);
    // Only the row "number among apps" gets this far, so the values below are those of its single
    // app.
    if (apps) {
        const MircroWebsiteStyleSet_Model::APP app = model.appList.first();
        QCOMPARE(app.id, idOf(4));
        QCOMPARE(app.type, 1);
        QCOMPARE(app.title, QStringLiteral("装修"));
        // The row names neither key; a missing text has to read as empty.
        QVERIFY(app.url.isEmpty() && app.content.isEmpty());
    }
}

void TestMicroSiteModels::appIdsKeptWhole_data()
{
    QTest::addColumn<bool>("home");
    // Held as a JSON value so that one column can carry both an id sent as a number and one sent
    // as text.
    QTest::addColumn<QJsonValue>("id");
    // The id the app is edited, renamed and deleted by; none for no id.
    QTest::addColumn<RecordId>("kept");

    // Both models get the same four ids, eight rows in all, because each reads its apps on its
    // own.
    for (const bool home : {true, false}) {
        const char *page = home ? "home tile" : "style app";
        // 3000000000 lies above 2147483647, the largest 32-bit int. Reading the id through
        // QJsonValue::toInt() would give 0, and the app would lose its id.
        QTest::addRow("%s past an int", page) << home << QJsonValue(3000000000.0) << idOf(3000000000);
        QTest::addRow("%s past an int as text", page) << home << QJsonValue("3000000000") << idOf(3000000000);
        // A fraction is neither cut nor rounded to 12, which might be the id of another app; it
        // gives no id.
        QTest::addRow("%s of a fraction", page) << home << QJsonValue(12.5) << RecordId();
        QTest::addRow("%s of 0", page) << home << QJsonValue(0) << RecordId();
    }
}

void TestMicroSiteModels::appIdsKeptWhole()
{
    QFETCH(bool, home);
    QFETCH(QJsonValue, id);
    QFETCH(RecordId, kept);
    // One app in a list: the home model takes the list as it is, the style model takes it under
    // the key "app".
    const QJsonArray apps{QJsonObject{{"id", id}, {"type", 1}, {"itemid", 0}, {"title", "装修"}}};
    // value(0) returns a default-made app when the list is empty, where first() must not be
    // called, so a dropped app shows up as a wrong id instead of a crash.
    const RecordId read = home ? MircroWebsiteOperateList_Model(apps).appList.value(0).id
                               : MircroWebsiteStyleSet_Model(QJsonObject{{"app", apps}}).appList.value(0).id;
    // Compared as texts, so that a mismatch prints both ids.
    QCOMPARE(read.toString(), kept.toString());
}

void TestMicroSiteModels::jobsAndProfile()
{
    // Postings sit one level down; an id spelt as text is that id; only text tags.
    MicroWebsite_JoinUsJob_Model jobs(json(R"({"total":2,"data":[3,{"id":"5","title":"店长","tags":["五险",2,{"a":1},"双休"]},
                                            {"id":6,"xinzi":"8000元/月"}]})"));
    const auto list = jobs.getDataList();
    // Of the three elements under "data" the bare 3 is dropped, which leaves the postings 5 and 6
    // in their order.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).id, RecordId::stored(5));
    // The number 2 among the tags becomes "2" and the object is left out, so four elements give
    // three tags.
    QCOMPARE(list.at(0).tags, QStringList({"五险", "2", "双休"}));
    QCOMPARE(list.at(1).id, RecordId::stored(6));
    QCOMPARE(list.at(1).xinzi, QStringLiteral("8000元/月"));
    // The reverse of the home tiles and adverts: postings need the object around them, and a bare
    // list gives none.
    QVERIFY(MicroWebsite_JoinUsJob_Model(json(R"([{"id":1}])")).getDataList().isEmpty());

    MicroWebsite_CompanyProfile_Model profile(json(R"({"content":"<b>x</b>","photos":["a.png",3,"b.png"]})"));
    QCOMPARE(profile.getData().content, QStringLiteral("<b>x</b>"));
    QCOMPARE(profile.getData().photos, QStringList({"a.png", "3", "b.png"}));
    QVERIFY(MicroWebsite_CompanyProfile_Model(json(R"(["a"])")).getData().photos.isEmpty());
}

void TestMicroSiteModels::linkTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QStringLiteral("无链接");
    QTest::newRow("new house") << 1 << QStringLiteral("链接：新房-T&x");
    QTest::newRow("rent") << 3 << QStringLiteral("链接：租房-T&x");
    QTest::newRow("job") << 4 << QStringLiteral("链接：招聘-T&x");
    QTest::newRow("profile hides the title") << 5 << QStringLiteral("链接：公司介绍");
    // A type the model does not know gives an empty text, not the "无链接" of type 0.
    QTest::newRow("unknown") << 6 << QString();
}

void TestMicroSiteModels::linkTexts()
{
    QFETCH(int, type);
    MicroWebSite_ScrollAds_Model::ListData advert;
    advert.type = type;
    // The "&" has to come through as it is, neither doubled nor escaped, since linkText() returns
    // plain text.
    advert.title = QStringLiteral("T&x");
    QTEST(MicroWebSite_ScrollAds_Model::linkText(advert), "text");
}

void TestMicroSiteModels::tilePresses_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("rightClicks");
    QTest::newRow("left") << int(Qt::LeftButton) << 1 << 0;
    QTest::newRow("right") << int(Qt::RightButton) << 0 << 1;
    // With both buttons down the press counts as a left one only, so a tile does not open and show
    // its menu at once.
    QTest::newRow("both") << int(Qt::LeftButton | Qt::RightButton) << 1 << 0;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << 0;
}

void TestMicroSiteModels::tilePresses()
{
    ItemButtonWidget tile;
    tile.resize(150, 100);
    QCOMPARE(tile.title(), QStringLiteral("Domora"));
    tile.setData(QStringLiteral("<b>A&B</b>"), QStringLiteral(":/res/icon_logo.png"));
    QCOMPARE(tile.title(), QStringLiteral("<b>A&B</b>"));
    QSignalSpy clicks(&tile, &ItemButtonWidget::clickItem);
    QSignalSpy rightClicks(&tile, &ItemButtonWidget::rightClickItem);
    QFETCH(int, buttons);
    // An event names one button as its cause and the held ones as a mask. For "both" the mask is 1
    // | 2 = 3, so the left button is named and 3 goes into the mask; a single button is named as
    // it stands. The point is the middle of the 150 by 100 tile.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(75, 50), Qt::MouseButton(buttons & Qt::LeftButton ? Qt::LeftButton : buttons),
                      Qt::MouseButtons(buttons), Qt::NoModifier);
    // sendEvent() returns after the tile has handled the event, so the spies can be read at once.
    // No release is sent: the press alone must raise the signal.
    QCoreApplication::sendEvent(&tile, &press);
    QTEST(clicks.count(), "clicks");
    QTEST(rightClicks.count(), "rightClicks");
}

void TestMicroSiteModels::tabCloseIsNoClick()
{
    TabButtonWidget tab;
    tab.setTitle(QStringLiteral("租房&出售"));
    QCOMPARE(tab.title(), QStringLiteral("租房&出售"));
    QSignalSpy clicks(&tab, &TabButtonWidget::clickItem);
    QSignalSpy closes(&tab, &TabButtonWidget::deleteItem);
    // The delete button sits inside the tab, so its click must not also count as a click on the
    // tab.
    tab.findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->click();
    QCOMPARE(closes.count(), 1);
    QCOMPARE(clicks.count(), 0);

    // A title longer than the tab is cut with "…" inside its button and
    // whole in its tip; a short one shows whole, with no tip.
    tab.setTitle(QStringLiteral("金融&<b>%1"));
    tab.setSelected(true);
    // The title is cut to the width the button really gets, which is settled only once the tab is
    // laid out and on screen.
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    auto *title = tab.findChild<QPushButton *>(QStringLiteral("pushButton_title"));
    // Retried for a while, since the cut may come only with a later resize or paint event.
    QTRY_VERIFY2(title->text().endsWith(QChar(0x2026)), qPrintable(title->text()));
    // A button takes a bare "&" as a shortcut mark, so the width is measured on what shownText()
    // makes of the label.
    QVERIFY(title->fontMetrics().horizontalAdvance(shownText(title->text())) <= title->width());
    QCOMPARE(title->toolTip(), literalToolTip(QStringLiteral("金融&<b>%1")));
    // The cut touches the label alone; title() must still give the full text, as callers read it
    // back.
    QCOMPARE(tab.title(), QStringLiteral("金融&<b>%1"));
    tab.setTitle(QStringLiteral("新房"));
    QCOMPARE(shownText(title->text()), QStringLiteral("新房"));
    // The tip of the long title must not stay behind when a short one replaces it.
    QVERIFY(title->toolTip().isEmpty());
}

void TestMicroSiteModels::photosSortByPosition()
{
    // The positions come in as 2, 0, 1, so a function that kept or merely reversed the order would
    // fail. sortList() is static and needs no widget.
    const QList<QVariantMap> sorted = MircroWebSiteAddCustomAppWidget::sortList(
        {{{"photo", "c"}, {"sort", 2}}, {{"photo", "a"}, {"sort", 0}}, {{"photo", "b"}, {"sort", 1}}});
    QStringList order;
    for (const QVariantMap &entry : sorted)
        order << entry.value("photo").toString();
    QCOMPARE(order, QStringList({"a", "b", "c"}));
}

// The macro only needs the class to be declared, so the slots defined after it are still found by
// the linker.
QTEST_MAIN(TestMicroSiteModels)
void TestMicroSiteModels::leadListsReadTheirListsAsText_data()
{
    // Holds a bare piece of JSON, list or quoted text, which the test pastes into both replies
    // without adding quotes.
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("texts");
    // A number among them is its digits; a record is none.
    QTest::newRow("array") << QByteArray(R"(["a.png",2,{"x":1},"b.png"])") << QStringList{"a.png", "2", "b.png"};
    // Here the value is one JSON string whose content is itself a list, so it has to be parsed a
    // second time to give the three texts.
    QTest::newRow("its JSON text") << QByteArray(R"("[\"a.png\",2,\"b.png\"]")") << QStringList{"a.png", "2", "b.png"};
    QTest::newRow("text of nothing") << QByteArray(R"("")") << QStringList{};
    // A text that is no list is not taken as a list of one: "a.png" gives nothing.
    QTest::newRow("other text") << QByteArray(R"("a.png")") << QStringList{};
}

void TestMicroSiteModels::leadListsReadTheirListsAsText()
{
    // An entrust's pictures and a site listing's tags, as an array or as the
    // text of one, as the site's other lists are read.
    QFETCH(QByteArray, list);
    QFETCH(QStringList, texts);
    // Joined as text so that the row decides the JSON type of "imgurl"; wrapping it by code would
    // fix that type.
    const QByteArray entrust = R"({"total":1,"data":[{"id":1,"imgurl":)" + list + "}]}";
    MicroWebSiteSaleOrRentList_Model entrusts(QJsonDocument::fromJson(entrust).object());
    // QCOMPARE leaves the slot when it fails, so first() below is not reached with an empty list.
    // It also shows that an unreadable picture list does not cost the entry itself.
    QCOMPARE(entrusts.listData.size(), 1);
    QCOMPARE(entrusts.listData.first().imgurl, texts);
    const QByteArray listing = R"({"total":1,"data":[{"id":1,"tags":)" + list + "}]}";
    MicroWebsite_HouseMangerList_Model listings(QJsonDocument::fromJson(listing).object());
    QCOMPARE(listings.listData.size(), 1);
    QCOMPARE(listings.listData.first().tags, texts);
}

#include "tst_micrositemodels.moc"
