/*
 * Checks a tag chip, a viewing row and the model that reads viewing records, by setting their
 * inputs directly and reading back child labels, buttons and signals; no server takes part.
 * Records travel from JSON through TakeLookCustomerList_Model into TakeLookListItem, whose links
 * hand a listing id to the house detail factory. That factory is global, so the tests that set it
 * capture a local in it and clear it again before they end, closing the pop-ups it filled.
 */
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/tags/TagButton.h"
#include "widgets/controls/LiteralText.h"
#include "TestIds.h"
#include "TestSupport.h"
#include "widgets/listing/TakeLookCustomerList_Model.h"
#include "widgets/listing/TakeLookListItem.h"

#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

// The tag chip, the viewing row and the viewing records they show.
class TestCustomerRows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for every row that the slot of the same name with _data adds, so
    // each pair below belongs together.
    void chipSizes_data();
    void chipSizes();
    void chipToggleAndHover();
    void viewingRecordsParse();
    void houseLinksAreEscapedAndOpenTheListing();
    void viewingIdsPastAnIntStayWhole_data();
    void viewingIdsPastAnIntStayWhole();
    void houseLinksReadAsAList_data();
    void houseLinksReadAsAList();
    void chipCutsALongTag();
    void remarkLines();
    void reminderColours_data();
    void reminderColours();
};

// The chip is 8 px larger than its text both ways: 56x18 gives 64x26. The text sits at the bottom
// left, from y = 8, and the delete corner starts at width - 8 with a side of height - 2. For 60x19
// that is x = 52 and side 17, so the corner ends one pixel past the 68 px chip.
void TestCustomerRows::chipSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("chip");
    QTest::addColumn<QRect>("text");
    QTest::addColumn<QRect>("corner");
    QTest::newRow("56x18") << 56 << 18 << QSize(64, 26) << QRect(0, 8, 56, 18) << QRect(48, 0, 16, 16);
    QTest::newRow("odd height") << 60 << 19 << QSize(68, 27) << QRect(0, 8, 60, 19) << QRect(52, 0, 17, 17);
}

void TestCustomerRows::chipSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, chip);
    QFETCH(QRect, text);
    QFETCH(QRect, corner);
    TagButton tag;
    QCOMPARE(tag.text(), QStringLiteral("人不错"));
    // Listening starts before the chip is sized, so a signal sent by setTagSize itself would be
    // counted.
    QSignalSpy chosen(&tag, &TagButton::chooseClick);
    tag.setTagSize(width, height, true);
    QCOMPARE(tag.size(), chip);
    QCOMPARE(tag.textBtn->geometry(), text);
    QCOMPARE(tag.deleteBtn->geometry(), corner);
    QVERIFY(tag.isSelected());
    QVERIFY(tag.textBtn->styleSheet().contains(QStringLiteral("rgb(12, 145, 235)")));
    // Integer division: the height 19 gives a radius of 9px.
    QVERIFY(tag.textBtn->styleSheet().contains(QStringLiteral("border-radius:%1px").arg(height / 2)));
    // Selecting through the third argument of setTagSize is no choice of the user's and must stay
    // silent.
    QCOMPARE(chosen.size(), 0);
}

// A tag the server sends longer than its chip shows its start and "…" inside
// the chip, whole in its tip and as the chip's text; a short one is whole.
void TestCustomerRows::chipCutsALongTag()
{
    TagButton tag;
    // The text holds "&", "<b>" and "%1", which a button's shortcut marker, rich text and
    // QString::arg would each change if the tag went through them raw.
    const QString text = QStringLiteral("业主急售可议价&<b>%1");
    // Text first, size second: the chip has to cut again when its size changes. Further down the
    // text changes at a fixed size, the other way round.
    tag.setText(text);
    tag.setTagSize(56, 18, false);
    const QString shown = shownText(tag.textBtn->text());
    QVERIFY(shown.endsWith(QStringLiteral("…")));
    // Without its last character, the "…", what is shown must be an unchanged beginning of the
    // tag.
    QVERIFY(text.startsWith(shown.chopped(1)));
    QVERIFY(tag.textBtn->fontMetrics().horizontalAdvance(shown) <= tag.textBtn->width());
    QCOMPARE(tag.text(), text);
    QCOMPARE(shownAs(tag.textBtn->toolTip()), text);

    tag.setText(QStringLiteral("回访"));
    QCOMPARE(shownText(tag.textBtn->text()), QStringLiteral("回访"));
    // The tip of the long tag must not outlive it.
    QVERIFY(tag.textBtn->toolTip().isEmpty());
}

// Follows one chip through hover, choosing, unchoosing and deleting, with both signals counted
// throughout.
void TestCustomerRows::chipToggleAndHover()
{
    TagButton tag;
    tag.setTagSize(56, 18, false);
    QSignalSpy chosen(&tag, &TagButton::chooseClick);
    QSignalSpy deleted(&tag, &TagButton::clickDelete);
    // A bare Enter event stands for the mouse, so the test does not depend on where the pointer
    // is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&tag, &enter);
    QVERIFY(!tag.deleteBtn->isHidden());
    tag.textBtn->click();
    QVERIFY(tag.isSelected());
    QVERIFY(tag.deleteBtn->isHidden());
    tag.textBtn->click();
    QVERIFY(!tag.isSelected());
    // Unchoosing does not bring the delete button back, although no Leave event was sent.
    QVERIFY(tag.deleteBtn->isHidden());
    // chooseClick tells of both directions: one click on, one click off.
    QCOMPARE(chosen.size(), 2);
    // click() works on a hidden button as well; a delete must neither count as a choice nor select
    // the chip.
    tag.deleteBtn->click();
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(chosen.size(), 2);
    QVERIFY(!tag.isSelected());
}

// Entries of the wrong type are skipped one by one and do not spoil their neighbours: the text
// among the three records leaves 2, and the 7 among the three houses leaves 2.
void TestCustomerRows::viewingRecordsParse()
{
    const QJsonArray reply = QJsonDocument::fromJson(R"([
        {"username": "王五", "remark": "好", "time": "2024-06-01", "lookcount": 2, "own": true,
         "matchhouse": [{"id": 12, "name": "翠湖苑"}, 7, {"id": "15", "name": "香樟园"}],
         "tixing": {"id": 3, "time": "2024-06-02 9:05", "contents": "回访", "tixinguser": "张三", "userid": 4}},
        "not a record",
        {"username": "赵六", "matchhouse": "none", "tixing": []}
    ])").array();
    TakeLookCustomerList_Model model(reply);
    QCOMPARE(model.dataList.size(), 2);
    const auto &first = model.dataList.at(0);
    QCOMPARE(first.matchhouse.size(), 2);
    // An id sent as text reads as the number it spells.
    QCOMPARE(first.matchhouse.at(1).id, idOf(15));
    QCOMPARE(first.tixing.id, idOf(3));
    QCOMPARE(first.tixing.tixinguser, QStringLiteral("张三"));
    QVERIFY(first.own);
    // A text where the house list belongs reads as no houses, and an array where the reminder
    // belongs reads as a reminder without a valid id.
    QCOMPARE(model.dataList.at(1).matchhouse.size(), 0);
    QVERIFY(!model.dataList.at(1).tixing.id.isValid());
    // A reply that is no array at all gives an empty model.
    QCOMPARE(TakeLookCustomerList_Model(QJsonValue(QStringLiteral("x"))).dataList.size(), 0);
}

void TestCustomerRows::houseLinksAreEscapedAndOpenTheListing()
{
    QWidget host;
    host.resize(400, 300);
    host.show();
    RecordId opened;
    // The factory notes the id it is asked to open and returns an empty page, so no real detail
    // page is built.
    setHouseDetailFactory([&opened](QWidget *parent, const RecordIds &ids, int index, int, int) {
        opened = ids.value(index);
        return new QWidget(parent);
    });
    TakeLookListItem row(&host);
    row.setHouses(QString(), QStringLiteral("经纪人"), QStringLiteral("2024-06-01 10:00"),
                  {{idOf(12), QStringLiteral("<b>翠湖苑</b> & 3-2")}, {idOf(15), QStringLiteral("香樟园")}}, QString());
    const QString text = row.contentLabel->text();
    QVERIFY(text.startsWith(QStringLiteral("带看房源：")));
    // A name's own markup must arrive as text; the anchors the row adds are the markup that stays.
    QVERIFY(text.contains(QStringLiteral("&lt;b&gt;翠湖苑&lt;/b&gt; &amp; 3-2")));
    QVERIFY(!text.contains(QStringLiteral("<b>")));
    QCOMPARE(text.count(QStringLiteral("<a href=")), 2);
    QCOMPARE(row.markLabel->text(), QStringLiteral("备注："));
    // Neither target names a listing, so the factory must not be reached and opened keeps its
    // invalid value.
    row.dealClickLink(QStringLiteral("0"));
    row.dealClickLink(QStringLiteral("x"));
    QVERIFY(!opened.isValid());
    row.dealClickLink(QStringLiteral("12"));
    QCOMPARE(opened, idOf(12));
    // Project ids are no listings: such links open nothing.
    opened = RecordId();
    TakeLookListItem projects(&host);
    projects.setProjectLinks(true);
    projects.setHouses(QString(), QString(), QString(), {{idOf(7), QStringLiteral("江景华庭")}}, QString());
    projects.dealClickLink(QStringLiteral("7"));
    QVERIFY(!opened.isValid());
    // The factory refers to the local opened, so it is taken out before that variable goes.
    setHouseDetailFactory({});
    for (auto *popup : host.findChildren<CommonAddWidget *>())
        popup->closeWidget();
}

// 3000000000 lies past 2147483647, the largest 32-bit int. A cut to 32 bits would give
// -1294967296.
void TestCustomerRows::viewingIdsPastAnIntStayWhole_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("number") << QJsonValue(3000000000.0);
    QTest::newRow("text") << QJsonValue(QStringLiteral("3000000000"));
}

// A viewed house, a reminder and its author past an int are read whole, and
// the house's link, like a reply's listing id, opens that listing itself.
void TestCustomerRows::viewingIdsPastAnIntStayWhole()
{
    QFETCH(QJsonValue, id);
    const RecordId listing = idOf(3000000000);
    const QJsonArray reply{QJsonObject{
        {"username", "王五"},
        {"matchhouse", QJsonArray{QJsonObject{{"id", id}, {"name", "翠湖苑"}}}},
        {"tixing", QJsonObject{{"id", id}, {"userid", id}, {"contents", "回访"}}}}};
    const TakeLookCustomerList_Model model(reply);
    QCOMPARE(model.dataList.size(), 1);
    const TakeLookCustomerList_Model::ItemData &record = model.dataList.first();
    QCOMPARE(record.matchhouse.size(), 1);
    QCOMPARE(record.matchhouse.first().id.toString(), listing.toString());
    QCOMPARE(record.tixing.id.toString(), listing.toString());
    QCOMPARE(record.tixing.userid.toString(), listing.toString());

    QWidget host;
    host.resize(400, 300);
    host.show();
    RecordIds opened;
    setHouseDetailFactory([&opened](QWidget *parent, const RecordIds &ids, int index, int, int) {
        opened << ids.value(index);
        return new QWidget(parent);
    });
    // The guard also runs when a failing check returns early; otherwise the factory would keep a
    // reference to a dead list.
    const auto unset = qScopeGuard([&host] {
        setHouseDetailFactory({});
        for (auto *popup : host.findChildren<CommonAddWidget *>())
            popup->closeWidget();
    });
    TakeLookListItem row(&host);
    // The houses go in as the model read them, which covers the whole way from reply to link.
    row.setHouses(QString(), QStringLiteral("经纪人"), QString(), record.matchhouse, QString());
    QVERIFY(row.contentLabel->text().contains(QStringLiteral("href=\"3000000000\"")));
    row.dealClickLink(QStringLiteral("3000000000"));
    QVERIFY(openHouseDetailById(&host, listing));
    // One entry comes from the link and one from the direct call, both with every digit kept.
    QCOMPARE(recordids::texts(opened), (QStringList{"3000000000", "3000000000"}));
    // A reply that names no listing opens none.
    QVERIFY(!openHouseDetailById(&host, RecordId::of(QJsonValue(0))));
    QCOMPARE(opened.size(), 2);
}

// The last name holds a semicolon of its own, without a space: it must pass through unchanged
// beside the "; " put between names.
void TestCustomerRows::houseLinksReadAsAList_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("read");   // the row's text as the user reads it
    QTest::newRow("none") << QStringList() << "带看房源：";
    QTest::newRow("one") << QStringList{"翠湖苑"} << "带看房源： 翠湖苑";
    QTest::newRow("three") << QStringList{"翠湖苑", "香樟园", "滨湖;世纪城"} << "带看房源： 翠湖苑; 香樟园; 滨湖;世纪城";
}

// The houses of a viewing are separated, not each closed, by a semicolon.
void TestCustomerRows::houseLinksReadAsAList()
{
    QFETCH(QStringList, names);
    QFETCH(QString, read);
    QList<TakeLookCustomerList_Model::HouseItem> houses;
    // Ids count from 1, since 0 names no record.
    for (int i = 0; i < names.size(); ++i)
        houses.append({idOf(i + 1), names.at(i)});
    TakeLookListItem row;
    row.setHouses(QString(), QStringLiteral("经纪人"), QStringLiteral("2024-06-01 10:00"), houses, QString());
    // Rendering the HTML drops the anchors and turns entities back, leaving the text to compare.
    QTextDocument shown;
    shown.setHtml(row.contentLabel->text());
    QCOMPARE(shown.toPlainText(), read);
}

// Without a remark the remark line is hidden. The content is shown as plain text, so "<i>" appears
// as typed. A second, fresh row takes the remark, so nothing carries over from the first.
void TestCustomerRows::remarkLines()
{
    TakeLookListItem plain;
    plain.setRemark(QString(), QStringLiteral("王五"), QString(), QStringLiteral("<i>客户</i>"), QString());
    QVERIFY(plain.markLabel->isHidden());
    QCOMPARE(plain.contentLabel->textFormat(), Qt::PlainText);
    TakeLookListItem remarked;
    remarked.setRemark(QString(), QStringLiteral("王五"), QString(), QString(), QStringLiteral("再约"));
    QCOMPARE(remarked.markLabel->text(), QStringLiteral("备注：再约"));
}

// setExpired receives nothing but the text, so the colour has to follow from it. The expired one
// has 已过期 in the middle, before the bracket, not at its end.
void TestCustomerRows::reminderColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::newRow("expired anywhere") << QStringLiteral("提醒:2019-12-05 9:05已过期(张三-回访)")
                                      << QStringLiteral("rgb(224, 165, 22)");
    QTest::newRow("coming") << QStringLiteral("提醒:2030-01-01 9:05(张三-回访)") << QStringLiteral("rgb(241, 80, 68)");
}

void TestCustomerRows::reminderColours()
{
    QFETCH(QString, text);
    QFETCH(QString, colour);
    TakeLookListItem row;
    QVERIFY(row.label_notice->isHidden());
    row.setExpired(text);
    // The row is never shown, so isVisible would be false either way; isHidden tells whether the
    // label itself was hidden.
    QVERIFY(!row.label_notice->isHidden());
    QVERIFY(row.label_notice->styleSheet().contains(colour));
    QCOMPARE(row.label_notice->fullText(), text);
}

// The class is declared in a source file, so the moc output has to be included here for its slots
// and signals to link.
QTEST_MAIN(TestCustomerRows)
#include "tst_customerrows.moc"
