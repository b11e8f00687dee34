/*
 * Pins down which strings of a reply gain the mark, first by asking isReadableText about single
 * texts, then by passing whole envelopes through speltBody and parsing what comes back. The single
 * texts come from a table and run as separate cases. The two envelope tests build their own input,
 * so no test depends on another having run.
 */
#include "standin/server/ReplySpellings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace standin::spelling;

// The texts the marked spelling ends in "&<b>%1": what people read, never
// what the program reads (addresses, files, dates, figures, JSON text), and
// only inside a reply's data; the texts inside a JSON text are read too.
class TestReadableTexts : public QObject
{
    Q_OBJECT

private slots:
    void readableTexts_data();
    void readableTexts();
    void onlyTheDataIsMarked();
    void textsInsideAJsonTextAreMarked();
};

// Qt Test pairs this with readableTexts by the _data suffix and runs that slot once for each row
// added here.
void TestReadableTexts::readableTexts_data()
{
    // QFETCH looks columns up by these names and types, so a change here must be made in
    // readableTexts too.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::newRow("name") << QStringLiteral("张三") << true;
    QTest::newRow("address") << QStringLiteral("蜀山区时代公馆路149号") << true;
    QTest::newRow("latin only") << QStringLiteral("abc123") << false;
    // This row and the next five hold Chinese characters and are still refused, so finding such a
    // character is not enough to call a text readable.
    QTest::newRow("page address") << QStringLiteral("http://127.0.0.1/张三") << false;
    QTest::newRow("stored address") << QStringLiteral("{root}files/户型.svg") << false;
    QTest::newRow("file name") << QStringLiteral("户型图.png") << false;
    QTest::newRow("date") << QStringLiteral("2024年06月01日") << false;
    QTest::newRow("figure with unit") << QStringLiteral("120万") << false;
    QTest::newRow("JSON text") << QStringLiteral("[\"近地铁\"]") << false;
    QTest::newRow("marked already") << QStringLiteral("张三") + textMark() << false;
    QTest::newRow("markup sent as such") << QStringLiteral("<p>21.5 寸触屏一体机，<b>含安装</b></p>") << false;
    QTest::newRow("a state's fixed word") << QStringLiteral("已加入") << false;
    QTest::newRow("a sale state") << QStringLiteral("售罄") << false;
    QTest::newRow("a woman's form of address") << QStringLiteral("女") << false;
    QTest::newRow("a man's form of address") << QStringLiteral("男") << false;
    // A fixed word counts only as the whole text: "已加入" alone is refused above, but with "公司"
    // after it the text is readable.
    QTest::newRow("a state's word among others") << QStringLiteral("已加入公司") << true;
    QTest::newRow("a tag inside a text") << QStringLiteral("公司<总部>") << true;
    QTest::newRow("a choice naming its follow-up") << QStringLiteral("不监管,监管<son>supervise_son") << false;
}

void TestReadableTexts::readableTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QCOMPARE(isReadableText(text), readable);
}

void TestReadableTexts::onlyTheDataIsMarked()
{
    // The message is Chinese too, so only its place outside the outer "data" keeps it unmarked.
    // The rows sit in a second "data" inside the first.
    const QJsonObject envelope{{"code", 200},
                               {"message", QStringLiteral("成功")},
                               {"data", QJsonObject{{"total", 1},
                                                    {"data", QJsonArray{QJsonObject{{"id", 7},
                                                                                    {"name", QStringLiteral("融创云著")},
                                                                                    {"price", QStringLiteral("17700")}}}}}}};
    const QJsonObject out =
        QJsonDocument::fromJson(speltBody(TextsMarked, QJsonDocument(envelope).toJson())).object();
    QCOMPARE(out.value("message").toString(), QStringLiteral("成功"));
    const QJsonObject row = out.value("data").toObject().value("data").toArray().first().toObject();
    // The mark is written out here instead of taken from textMark(), so a change to the mark
    // itself fails this line.
    QCOMPARE(row.value("name").toString(), QStringLiteral("融创云著&<b>%1"));
    QCOMPARE(row.value("price").toString(), QStringLiteral("17700"));
    // toInt() gives 0 for a JSON string, so 7 also shows that the id is still a number.
    QCOMPARE(row.value("id").toInt(), 7);
    QList<Spelling> named;
    QVERIFY(parseSpellings(QStringLiteral("numbers,texts"), &named));
    QCOMPARE(named, (QList<Spelling>{NumbersAsText, TextsMarked}));
    // Asking for every spelling does not bring in the marks; they have to be named, as in
    // "numbers,texts" above.
    QVERIFY(!allSpellings().contains(TextsMarked));
}

// A contract's field list travels as the JSON text of its fields: their
// names and options are marked inside it, its keys and figures kept; a JSON
// text with nothing to mark comes back byte for byte.
void TestReadableTexts::textsInsideAJsonTextAreMarked()
{
    const QString fields = QStringLiteral(
        "[{\"type\":19,\"key\":\"penalty\",\"name\":\"违约金\",\"all_choose_list\":"
        "[{\"type\":0,\"key\":\"penalty_none\",\"name\":\"不约定\"}]}]");
    // The uneven spaces matter: parsing this text and writing it out again would lose them and
    // fail the comparison below.
    const QString untouched = QStringLiteral("{ \"c_riqi\" : {\"choose\":true, \"content\":\"yyyyMMdd\"} }");
    const QJsonObject envelope{{"code", 200}, {"data", QJsonObject{{"model", fields}, {"rule", untouched}}}};
    const QJsonObject data = QJsonDocument::fromJson(speltBody(TextsMarked, QJsonDocument(envelope).toJson()))
                                 .object()
                                 .value("data")
                                 .toObject();
    QCOMPARE(data.value("rule").toString(), untouched);
    // The model is still a string inside the reply, so it needs a second parse of its own.
    const QJsonArray read = QJsonDocument::fromJson(data.value("model").toString().toUtf8()).array();
    // If marking broke the inner JSON, the parse would give an empty array and the test would stop
    // here, before first() is called.
    QCOMPARE(read.size(), 1);
    const QJsonObject field = read.first().toObject();
    QCOMPARE(field.value("name").toString(), QStringLiteral("违约金") + textMark());
    QCOMPARE(field.value("key").toString(), QStringLiteral("penalty"));
    QCOMPARE(field.value("type").toInt(), 19);
    const QJsonObject option = field.value("all_choose_list").toArray().first().toObject();
    // The option lies one array deeper than its field, so this shows that marking reaches nested
    // lists.
    QCOMPARE(option.value("name").toString(), QStringLiteral("不约定") + textMark());
    QCOMPARE(option.value("key").toString(), QStringLiteral("penalty_none"));
}

QTEST_MAIN(TestReadableTexts)
#include "tst_readabletexts.moc"
