/*
 * Runs Qt Test cases against the contract template engine, from single placeholder values up to
 * complete print documents, and against the QR encoder behind the contract number picture. Small
 * helpers build placeholders in two forms: JSON between the start and end markers for calls that
 * scan HTML, and parsed records for calls that render one field. The engine keeps a value map
 * between calls, so many cases first call removeCodeHtmlContent with empty HTML just to load that
 * map, then render and compare. Cases that build a document inspect the resulting QTextDocument
 * and the QR file written along the way. Each case creates its own engine, so no values carry over
 * between cases.
 */
#include "econtract/PrintCommonObject.h"
#include "core/QRCodeEncoder.h"
#include "platform/AppPaths.h"
#include "support/TestSupport.h"

#include <QFontMetricsF>
#include <QFontInfo>
#include <QPainter>
#include <QTextBlock>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

using Model = CustomEleContractData_Model;

namespace {

// Wraps the field's JSON between the engine's own marker constants, so the tests keep following
// them if the delimiters change.
QString marker(const QVariantMap &field)
{
    return PrintCommonObject::startMarker + Model::mapToJsonText(field) + PrintCommonObject::endMarker;
}

// Builds the raw map of a placeholder. The extras are inserted after the key, so an entry named
// "key" in them would replace the first argument.
QVariantMap field(const QString &key, const QVariantMap &more = {})
{
    QVariantMap map{{QStringLiteral("key"), key}};
    for (auto it = more.begin(); it != more.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Builds the nested map stored under "addcontent", which describes the input tool of a field. Its
// type and key are separate from the field's own key, and several fields may share one tool.
QVariantMap tool(int type, const QString &key)
{
    return QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("key"), key}};
}

// Goes straight from map to parsed record, so cases using it test rendering without the marker
// scan or the JSON parsing.
Model::Data record(const QString &key, const QVariantMap &more = {})
{
    return Model::mapToData(field(key, more));
}

// zbarimg's reading of a picture, or a null text when it is not installed.
QString decodeQr(const QString &path)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        return QString();
    QProcess process;
    // With --raw the tool prints the bare content without the symbology prefix, and -q drops the
    // statistics, so standard output holds just the decoded text.
    process.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    process.waitForFinished(20000);
    // The tool ends its output with a newline, which has to go before the text can equal the
    // contract number.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data is not a
// test itself: it fills the table for the slot of the same name without the suffix, which then
// runs once per row, so the two names must change together.
class TestPrintCommonObject : public QObject
{
    Q_OBJECT

private slots:
    void listsDistinctFieldsInOrder();
    void middleTexts();
    void keyExpressions_data();
    void keyExpressions();
    void renderingRules();
    void choicesAndComparison();
    void everyOptionEqualToTheValueIsTicked_data();
    void everyOptionEqualToTheValueIsTicked();
    void paddingMeasuresThePrintedText();
    void displayFormLinks();
    void templateWithoutMarkersIsUnchanged();
    void capitalNumerals_data();
    void capitalNumerals();
    void amountsThatHoldNoNumber_data();
    void amountsThatHoldNoNumber();
    void tenThousands_data();
    void tenThousands();
    void typedValuesPrintAsTyped();
    void templateMarkupStaysMarkup();
    void onlyAllowedPicturesLoad();
    void qrPictureDecodesToContractNumber();
    void templateFamiliesShareOneFace();
    void noQrWithoutContractNumber();
    void agencyLinesAreSpacedOut();
    void qrEncoderVersions();
    void editorStatesComeBack();
};

// Checks which placeholders become input fields: duplicates, auto-filled fields and broken markers
// all appear in one template, and three records must come out.
void TestPrintCommonObject::listsDistinctFieldsInOrder()
{
    PrintCommonObject engine;
    QCOMPARE(engine.getAllInputFromHTML(QStringLiteral("<p>plain</p>")).size(), 0);

    const QString a = marker(field(QStringLiteral("a"), {{QStringLiteral("name"), QStringLiteral("一")},
                                                         {QStringLiteral("addcontent"), tool(2, QStringLiteral("a"))}}));
    // This field has another key and name but the same tool (type 2, key "a") as the one before.
    // It must be dropped as a duplicate, which is why the first result still carries the name 一.
    const QString aAgain = marker(field(QStringLiteral("a_word"), {{QStringLiteral("name"), QStringLiteral("二")},
                                                                   {QStringLiteral("addcontent"), tool(2, QStringLiteral("a"))}}));
    const QString b = marker(field(QStringLiteral("b"), {{QStringLiteral("addcontent"), tool(3, QStringLiteral("b"))}}));
    // Fields with auto_entry are filled by the program, so they must not appear among the inputs.
    const QString qr = marker(field(QStringLiteral("two_code_path"), {{QStringLiteral("auto_entry"), true}}));
    // The first start marker has no end marker before the next start. It must not swallow the
    // field after it. Near the end, "not json" and "[]" both fail to give a JSON object, and both
    // collapse into one empty record.
    const QString html = QStringLiteral("<p>") + PrintCommonObject::startMarker + QStringLiteral("dangling ") + a
                         + qr + aAgain + QStringLiteral("x") + b + PrintCommonObject::startMarker
                         + QStringLiteral("not json") + PrintCommonObject::endMarker + PrintCommonObject::startMarker
                         + QStringLiteral("[]") + PrintCommonObject::endMarker + QStringLiteral("</p>");
    const QList<Model::Data> fields = engine.getAllInputFromHTML(html);
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields.at(0).name, QStringLiteral("一"));
    QCOMPARE(fields.at(1).key, QStringLiteral("b"));
    QCOMPARE(fields.at(2).addcontent.type, 0); // the first broken marker, listed once

    // Records passed in come first and also count for the duplicate check: b moves from second
    // place to first, and the total stays 3 because the b in the template is not added again.
    Model::Data given = record(QStringLiteral("b"), {{QStringLiteral("addcontent"), tool(3, QStringLiteral("b"))}});
    const QList<Model::Data> withDefaults = engine.getAllInputFromHTML(html, {given});
    QCOMPARE(withDefaults.size(), 3);
    QCOMPARE(withDefaults.first().key, QStringLiteral("b"));
}

// The second <img has no closing "/>", so it yields nothing in either mode. The last argument
// decides whether the delimiters are part of the result, and a start text that never occurs gives
// an empty list.
void TestPrintCommonObject::middleTexts()
{
    const QString html = QStringLiteral("<img src=\"http://a/1.png\"/> text <img src=\"x\"");
    QCOMPARE(PrintCommonObject::getMiddleTxt(html, QStringLiteral("<img"), QStringLiteral("/>"), true),
             QStringList{QStringLiteral("<img src=\"http://a/1.png\"/>")});
    QCOMPARE(PrintCommonObject::getMiddleTxt(html, QStringLiteral("<img"), QStringLiteral("/>"), false),
             QStringList{QStringLiteral(" src=\"http://a/1.png\"")});
    QVERIFY(PrintCommonObject::getMiddleTxt(html, QStringLiteral("<table"), QStringLiteral(">")).isEmpty());
}

// Each row gives the field's key expression, the value map, extra field settings and the expected
// output. The streamed values must match the columns in order and type, so the maps are spelled
// out as QVariantMap.
void TestPrintCommonObject::keyExpressions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QVariantMap>("more");
    QTest::addColumn<QString>("rendered");
    const QVariantMap none;
    const QVariantMap replace{{QStringLiteral("replace"), QStringLiteral("____")}};
    QTest::newRow("sum") << QStringLiteral("a<addition>b")
                         << QVariantMap{{QStringLiteral("a"), QStringLiteral("5")}, {QStringLiteral("b"), QStringLiteral("7")}}
                         << none << QStringLiteral("12");
    // A key without a value counts as 0 in arithmetic, so the result is 5 + 0 and not a blank.
    QTest::newRow("sum, one absent") << QStringLiteral("a<addition>b")
                                     << QVariantMap{{QStringLiteral("a"), QStringLiteral("5")}} << none << QStringLiteral("5");
    // Both operators in one key: 10 + 20 - 5 = 25.
    QTest::newRow("sum of a difference")
        << QStringLiteral("a<addition>b<subtraction>c")
        << QVariantMap{{QStringLiteral("a"), QStringLiteral("10")}, {QStringLiteral("b"), QStringLiteral("20")},
                       {QStringLiteral("c"), QStringLiteral("5")}}
        << none << QStringLiteral("25");
    // Operands are read as whole numbers, and "1.5" fails to read as one instead of being cut to
    // 1: the result is 9 - 0 = 9, not 8.
    QTest::newRow("decimals count as 0") << QStringLiteral("a<subtraction>b")
                                         << QVariantMap{{QStringLiteral("a"), QStringLiteral("9")}, {QStringLiteral("b"), QStringLiteral("1.5")}}
                                         << none << QStringLiteral("9");
    // Yuan amounts of a house pass int's range.
    QTest::newRow("difference past int") << QStringLiteral("a<subtraction>b")
                                         << QVariantMap{{QStringLiteral("a"), QStringLiteral("9999999990")},
                                                        {QStringLiteral("b"), QStringLiteral("1505000")}}
                                         << none << QStringLiteral("9998494990");
    // The difference alone is 3000000000 - 500000000 = 2500000000, already above int's 2147483647,
    // so the intermediate result needs the wider type as much as the final one.
    QTest::newRow("sum of a difference past int")
        << QStringLiteral("a<addition>b<subtraction>c")
        << QVariantMap{{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("3000000000")},
                       {QStringLiteral("c"), QStringLiteral("500000000")}}
        << none << QStringLiteral("2500000001");
    // 790 days after 2020-01-01 is 2022-03-01: 366 days of the leap year 2020, 365 of 2021, then
    // 59 for January and February. That is two calendar years and two months, but also 2 * 365 + 2
    // * 30 days, so this row does not tell the two ways of counting apart.
    const QVariantMap dates{{QStringLiteral("end"), QDate(2020, 1, 1).addDays(790).toString(QStringLiteral("yyyy-MM-dd"))},
                            {QStringLiteral("start"), QStringLiteral("2020-01-01")}};
    QTest::newRow("date difference")
        << QStringLiteral("end<subtraction>start") << dates
        << QVariantMap{{QStringLiteral("key_calculate"), QStringLiteral("日期计算")},
                       {QStringLiteral("key_calculate_result"), QStringLiteral("年月")}}
        << QStringLiteral("2年2个月");
    // Asks for a date calculation but leaves out key_calculate_result. Without a result form there
    // is nothing to print, so the replacement blank appears.
    QVariantMap noForm = replace;
    noForm.insert(QStringLiteral("key_calculate"), QStringLiteral("日期计算"));
    QTest::newRow("date difference without form") << QStringLiteral("end<subtraction>start") << dates << noForm
                                                  << QStringLiteral("____");
    // A value of "0" is treated like a missing one when the field has a replacement.
    QTest::newRow("zero shows the blank") << QStringLiteral("a") << QVariantMap{{QStringLiteral("a"), QStringLiteral("0")}}
                                          << replace << QStringLiteral("____");
    // The first three and last four characters stay and the middle becomes four stars: 340, then
    // 1231 hidden, then 9901.
    QTest::newRow("masked") << QStringLiteral("id") << QVariantMap{{QStringLiteral("id"), QStringLiteral("34012319901")}}
                            << QVariantMap{{QStringLiteral("three_four"), true}} << QStringLiteral("340****9901");
    // Seven characters are exactly the three and four that stay visible, so there is no middle to
    // hide and the value prints unchanged.
    QTest::newRow("seven not masked") << QStringLiteral("id") << QVariantMap{{QStringLiteral("id"), QStringLiteral("1234567")}}
                                      << QVariantMap{{QStringLiteral("three_four"), true}} << QStringLiteral("1234567");
    QTest::newRow("prefix and suffix")
        << QStringLiteral("p") << QVariantMap{{QStringLiteral("p"), QStringLiteral("100")}}
        << QVariantMap{{QStringLiteral("extra"), QStringLiteral("元")}, {QStringLiteral("before_extra"), QStringLiteral("￥")}}
        << QStringLiteral("￥100元");
    // A line feed in a value would collapse to a blank in HTML, so it is turned into a break tag.
    QTest::newRow("lines") << QStringLiteral("t") << QVariantMap{{QStringLiteral("t"), QStringLiteral("a\nb")}} << none
                           << QStringLiteral("a<br/>b");
}

// Takes the whole route: the marker is found in the HTML, its JSON parsed, the key expression
// worked out and the text put in its place. The HTML is nothing but one marker, so the output is
// exactly the rendered value.
void TestPrintCommonObject::keyExpressions()
{
    QFETCH(QString, key);
    QFETCH(QVariantMap, values);
    QFETCH(QVariantMap, more);
    QFETCH(QString, rendered);
    PrintCommonObject engine;
    const QString html = marker(field(key, more));
    engine.removeCodeHtmlContent(QString(), values); // sets the value map
    QCOMPARE(engine.dealHtmlContent(html), rendered);
}

void TestPrintCommonObject::renderingRules()
{
    PrintCommonObject engine;
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("a"), QStringLiteral("x")}});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("missing"), {{QStringLiteral("replace"), QStringLiteral("__")}})),
             QStringLiteral("__"));
    // The resolution must be set before the conversions below. Pixels are points * dpi / 72, so at
    // 96 dpi 12 pt gives 16 px.
    engine.setLogicalDpi(96);
    QCOMPARE(engine.getPxFromPt(12), 16);
    // The key px_pt is special: the number comes from the record's own value, not from the value
    // map, and is converted as points: 9 * 96 / 72 = 12.
    QCOMPARE(engine.dealValueData(record(QStringLiteral("px_pt"), {{QStringLiteral("value"), QStringLiteral("9")}})),
             QStringLiteral("12"));
}

// Covers three ways a field picks between its checked and unchecked styles: from a list of
// options, by comparison with accepted texts, and by the mere presence of a value.
void TestPrintCommonObject::choicesAndComparison()
{
    PrintCommonObject engine;
    // The list holds a blank entry and an empty one on purpose. Both must be skipped, leaving
    // three options in the output.
    const QVariantMap options{{QStringLiteral("check_style"), QStringLiteral("☑")},
                              {QStringLiteral("uncheck_style"), QStringLiteral("□")},
                              {QStringLiteral("choose_list"), QStringLiteral("甲, ,乙,,丙")}};
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("v"), QStringLiteral("乙")}});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("v"), options)), QStringLiteral("□甲☑乙□丙"));
    // 丁 is not among the options, so the last one is ticked, as for a closing "other" choice.
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("v"), QStringLiteral("丁")}});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("v"), options)), QStringLiteral("□甲□乙☑丙"));

    // The text #cp# separates the accepted values, and matching one of them is enough for the
    // check style: 一次性 is the second of the two.
    const QVariantMap compare{{QStringLiteral("check_style"), QStringLiteral("√")},
                              {QStringLiteral("uncheck_style"), QStringLiteral("×")},
                              {QStringLiteral("compare"), QStringLiteral("全款#cp#一次性")}};
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("v"), QStringLiteral("一次性")}});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("v"), compare)), QStringLiteral("√"));
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("v"), QStringLiteral("贷款")}});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("v"), compare)), QStringLiteral("×"));

    // change_key: the styles name keys whose values (typed text) are shown.
    QVariantMap byKey{{QStringLiteral("check_style"), QStringLiteral("name")},
                      {QStringLiteral("uncheck_style"), QStringLiteral("无")},
                      {QStringLiteral("change_key"), true}};
    // There is no list and no comparison here, so having the value "1" selects check_style. That
    // names the key "name", whose value is typed text and therefore gets escaped.
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("v"), QStringLiteral("1")},
                                             {QStringLiteral("name"), QStringLiteral("A<B")}});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("v"), byKey)), QStringLiteral("A&lt;B"));
    // With an empty map v has no value and the uncheck style applies. 无 is not a key with a value,
    // so the style text itself is printed.
    engine.removeCodeHtmlContent(QString(), {});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("v"), byKey)), QStringLiteral("无"));
}

void TestPrintCommonObject::everyOptionEqualToTheValueIsTicked_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rendered");
    QTest::newRow("named twice") << QStringLiteral("是,否,是") << QStringLiteral("是") << QStringLiteral("☑是□否☑是");
    QTest::newRow("named twice, other chosen") << QStringLiteral("是,否,是") << QStringLiteral("否")
                                               << QStringLiteral("□是☑否□是");
    // The fallback goes by position, not by text: the first 是 stays unticked although it reads the
    // same as the ticked last one.
    QTest::newRow("none equal, last ticked") << QStringLiteral("是,否,是") << QStringLiteral("无")
                                             << QStringLiteral("□是□否☑是");
}

void TestPrintCommonObject::everyOptionEqualToTheValueIsTicked()
{
    QFETCH(QString, options);
    QFETCH(QString, value);
    QFETCH(QString, rendered);
    PrintCommonObject engine;
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("v"), value}});
    // This local map hides the helper function of the same name inside this test. The call to
    // record below still reaches the helper, because record looks the name up in its own scope.
    const QVariantMap field{{QStringLiteral("check_style"), QStringLiteral("☑")},
                            {QStringLiteral("uncheck_style"), QStringLiteral("□")},
                            {QStringLiteral("choose_list"), options}};
    QCOMPARE(engine.dealValueData(record(QStringLiteral("v"), field)), rendered);
}

// A short value is filled up with the length character until it is about as wide as the blank it
// replaces. The width must come from the typed text and not its escaped form: "A&B<>" is 5
// characters, its HTML 15, and measuring the latter would leave the line too short.
void TestPrintCommonObject::paddingMeasuresThePrintedText()
{
    PrintCommonObject engine;
    const QVariantMap padded{{QStringLiteral("replace"), QStringLiteral("______________________________")},
                             {QStringLiteral("length"), QStringLiteral("_")},
                             {QStringLiteral("family"), QStringLiteral("Noto Sans CJK SC")},
                             {QStringLiteral("size"), QStringLiteral("14")}};
    const QString typed = QStringLiteral("A&B<>");
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("v"), typed}});
    const QString html = engine.dealValueData(record(QStringLiteral("v"), padded));
    QFont font;
    font.setFamily(QStringLiteral("Noto Sans CJK SC"));
    // The field's size is taken as pixels, so the reference font must use setPixelSize. A point
    // size would give other widths and another count.
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    // The cast drops the fraction, so the filled value never becomes wider than the blank.
    const int expected = int((metrics.horizontalAdvance(padded.value(QStringLiteral("replace")).toString())
                              - metrics.horizontalAdvance(typed))
                             / metrics.horizontalAdvance(QStringLiteral("_")));
    // Guards the comparison below: with an expected count of 0 it would also hold for an engine
    // that adds no padding at all.
    QVERIFY(expected > 0);
    QCOMPARE(html, typed.toHtmlEscaped() + QString(expected, QLatin1Char('_')));
}

// Checks the on-screen form, where input fields become links that carry their own definition,
// while auto-filled fields show a fixed text or a placeholder picture.
void TestPrintCommonObject::displayFormLinks()
{
    PrintCommonObject engine;
    const QVariantMap priceField = field(QStringLiteral("price"), {{QStringLiteral("addcontent"), tool(2, QStringLiteral("price"))}});
    const QString json = Model::mapToJsonText(priceField);
    const QString html = marker(priceField) + marker(field(QString(), {{QStringLiteral("addcontent"), tool(2, QStringLiteral("x"))}}))
                         + marker(field(QStringLiteral("auto"), {{QStringLiteral("auto_entry"), true}}))
                         + marker(field(QStringLiteral("two_code_path"), {{QStringLiteral("auto_entry"), true}}));
    // No field is named as being edited, so the link stays black and has no background. The value
    // contains tags to show that it is escaped inside the link too.
    const QString shown = engine.removeCodeHtmlContent(html, {{QStringLiteral("price"), QStringLiteral("<b>9</b>")}});
    // The link target is the field's JSON in Base64 without the trailing equals signs. Whoever
    // handles a click can decode it back to the full definition, which the last check of this
    // group does.
    const QString link = QString::fromLatin1(json.toUtf8().toBase64(QByteArray::OmitTrailingEquals));
    QVERIFY(shown.startsWith(QStringLiteral("<a href=\"%1\" name=\"price\" style=\"color:black;\">&lt;b&gt;9&lt;/b&gt;</a>").arg(link)));
    QVERIFY(!shown.contains(QStringLiteral("rgb(241,80,68)")));
    QVERIFY(shown.contains(QStringLiteral(">_________</a>")));
    QVERIFY(shown.contains(QStringLiteral("【自动填充】")));
    // The picture field yields a bare path without a link around it, because its marker stands
    // inside the src attribute of an img tag.
    QVERIFY(shown.endsWith(QStringLiteral("://res/auto_entry_code.png")));
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(link.toLatin1())), json);

    // Naming the key of the edited field highlights its link. The map is empty here, so the blank
    // is shown, with a space on either side.
    const QString editing = engine.removeCodeHtmlContent(html, {}, QStringLiteral("price"));
    QVERIFY(editing.contains(QStringLiteral("style=\"color:white;background:rgb(241,80,68);\"> _________ </a>")));
}

// Text outside the markers must pass through both functions byte for byte: attributes are not
// rewritten and the existing &amp; is not escaped a second time.
void TestPrintCommonObject::templateWithoutMarkersIsUnchanged()
{
    PrintCommonObject engine;
    const QString html = QStringLiteral("<p style=\"x\">合同 &amp; <b>正文</b></p>");
    QCOMPARE(engine.removeCodeHtmlContent(html), html);
    QCOMPARE(engine.dealHtmlContent(html), html);
}

// The rows concentrate on zeros, where the rules are hardest. A gap inside the number gives one 零
// however long it is, zeros at the end give none, and a group of four digits that is all zero
// leaves out its unit.
void TestPrintCommonObject::capitalNumerals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("10") << "10" << QStringLiteral("壹拾元整");
    QTest::newRow("101") << "101" << QStringLiteral("壹佰零壹元整");
    QTest::newRow("1010") << "1010" << QStringLiteral("壹仟零壹拾元整");
    QTest::newRow("100010") << "100010" << QStringLiteral("壹拾万零壹拾元整");
    QTest::newRow("10000000") << "10000000" << QStringLiteral("壹仟万元整");
    // The lower four digits, 1234, have no leading zero, yet 零 is needed because the upper group
    // 1000 ends in zeros.
    QTest::newRow("10001234") << "10001234" << QStringLiteral("壹仟万零壹仟贰佰叁拾肆元整");
    QTest::newRow("100000001") << "100000001" << QStringLiteral("壹亿零壹元整");
    QTest::newRow("3405000") << "3405000" << QStringLiteral("叁佰肆拾万零伍仟元整");
    QTest::newRow("1") << "1" << QStringLiteral("壹元整");
    QTest::newRow("10000") << "10000" << QStringLiteral("壹万元整");
    QTest::newRow("110000") << "110000" << QStringLiteral("壹拾壹万元整");
    // The fraction is dropped and the amount still ends in 整; no smaller units are written.
    QTest::newRow("1234.4") << "1234.4" << QStringLiteral("壹仟贰佰叁拾肆元整");
    // The 万 group is 0000, so 万 does not appear: 亿 is followed by one 零 and then 壹仟.
    QTest::newRow("100001000") << "100001000" << QStringLiteral("壹亿零壹仟元整");
    QTest::newRow("zero") << "0" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("not a number") << "abc" << QString();
}

void TestPrintCommonObject::capitalNumerals()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(PrintCommonObject::coreTranslateInteger(amount), words);
}

void TestPrintCommonObject::amountsThatHoldNoNumber_data()
{
    // What a money field without a number rule lets through: each is no
    // number, printed as 0 is, in both forms of the amount.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("wan");
    QTest::newRow("inf") << "inf" << QString() << "0";
    QTest::newRow("-inf") << "-inf" << QString() << "0";
    QTest::newRow("nan") << "nan" << QString() << "0";
    QTest::newRow("1e400") << "1e400" << QString() << "0";
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << QString() << "0";
    QTest::newRow("beyond every yuan exact") << "12345678901234567" << QString() << "0";
    QTest::newRow("grouped") << "1,000" << QString() << "0";
    QTest::newRow("full-width digits") << QStringLiteral("１２３４５") << QString() << "0";
    // A money amount is never negative, and one of more than fifteen
    // digits of yuan is none: never the capitals of -50000's digits.
    QTest::newRow("negative") << "-50000" << QString() << "0";
    // This value is below 2^53 and a double holds it exactly. It is refused for its sixteen
    // digits, which fixes the limit at fifteen.
    QTest::newRow("sixteen digits of yuan") << "1000000000000000" << QString() << "0";
    // The largest accepted amount. In 万 it is 99999999999.9999, which rounds at two decimals to
    // 100000000000.
    QTest::newRow("fifteen digits of yuan") << "999999999999999"
                                            << QStringLiteral("玖佰玖拾玖兆玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整")
                                            << "100000000000";
    // A leading plus is still the number.
    QTest::newRow("leading plus") << "+15000" << QStringLiteral("壹万伍仟元整") << "1.5";
}

void TestPrintCommonObject::amountsThatHoldNoNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, words);
    QFETCH(QString, wan);
    QCOMPARE(PrintCommonObject::coreTranslateInteger(typed), words);
    QCOMPARE(PrintCommonObject::yuanToWan(typed), wan);
}

// The amount is divided by 10000, rounded to two decimals and stripped of trailing zeros: 1055000
// gives 105.5, 123 gives 0.0123 and so 0.01, and 49 gives 0.0049 and so 0. Unlike the capitals, a
// missing or unreadable amount prints "0" and not an empty text.
void TestPrintCommonObject::tenThousands_data()
{
    QTest::addColumn<QString>("yuan");
    QTest::addColumn<QString>("wan");
    QTest::newRow("1050000") << "1050000" << "105";
    QTest::newRow("1055000") << "1055000" << "105.5";
    QTest::newRow("1055500") << "1055500" << "105.55";
    QTest::newRow("123") << "123" << "0.01";
    QTest::newRow("49") << "49" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("text") << "abc" << "0";
    QTest::newRow("20000") << "20000" << "2";
    QTest::newRow("25000") << "25000" << "2.5";
    // A money amount is never negative: none at all, as in capitals.
    QTest::newRow("-20000") << "-20000" << "0";
}

void TestPrintCommonObject::tenThousands()
{
    QFETCH(QString, yuan);
    QFETCH(QString, wan);
    QCOMPARE(PrintCommonObject::yuanToWan(yuan), wan);
}

// Typed text must reach the page character for character, including leading and double blanks,
// line feeds and anything that looks like a tag.
void TestPrintCommonObject::typedValuesPrintAsTyped()
{
    TempAppRoot root;
    PrintCommonObject engine;
    const QString html = QStringLiteral("<p>买方：") + marker(field(QStringLiteral("buyer"))) + QStringLiteral("</p><p>")
                         + marker(field(QStringLiteral("note"))) + QStringLiteral("</p>");
    const QString typed = QStringLiteral("<img src=x>A&B");
    const QString note = QStringLiteral("  two  blanks\n<script>x</script>");
    auto document = engine.buildPrintDocument(html, {{QStringLiteral("buyer"), typed}, {QStringLiteral("note"), note}});
    // toPlainText turns no-break spaces into plain ones and line separators into line feeds, so
    // the comparison holds however the blanks are kept in the document.
    const QString text = document->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("买方：") + typed), qPrintable(text));
    QVERIFY2(text.contains(note), qPrintable(text));
    // Typed text would be written out as &lt;img, so a literal <img here would mean that the value
    // had become a real picture.
    QVERIFY(!document->toHtml().contains(QStringLiteral("<img")));
}

// The counterpart of the escaping cases: extra and replace belong to the template and may hold
// markup, so they go out as they are, while the value next to them is escaped.
void TestPrintCommonObject::templateMarkupStaysMarkup()
{
    PrintCommonObject engine;
    const QVariantMap styled{{QStringLiteral("extra"), QStringLiteral("<b>元</b>")},
                             {QStringLiteral("replace"), QStringLiteral("<u>&nbsp;&nbsp;</u>")}};
    engine.removeCodeHtmlContent(QString(), {{QStringLiteral("p"), QStringLiteral("5<6")}});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("p"), styled)), QStringLiteral("5&lt;6<b>元</b>"));
    engine.removeCodeHtmlContent(QString(), {});
    QCOMPARE(engine.dealValueData(record(QStringLiteral("p"), styled)), QStringLiteral("<u>&nbsp;&nbsp;</u>"));
}

void TestPrintCommonObject::onlyAllowedPicturesLoad()
{
    TempAppRoot root;
    // A picture somewhere on this machine that a template names.
    QTemporaryDir elsewhere;
    // The file really exists and can be read, so a null resource below means that it was refused
    // and not that it was missing.
    const QString local = elsewhere.filePath(QStringLiteral("secret.png"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(local));

    PrintCommonObject engine;
    const QString html = QStringLiteral("<img src=\"%1\"/><img src=\"file://%1\"/><img src=\"http://example.invalid/a.png\"/>"
                                        "<img src=\":/res/check.png\"/><img src=\"")
                             .arg(local)
                         + marker(field(QStringLiteral("two_code_path"), {{QStringLiteral("auto_entry"), true}}))
                         + QStringLiteral("\"/>");
    // Supplies no downloaded pictures, so the http picture has no source to come from.
    engine.setCachedPictures({});
    auto document = engine.buildPrintDocument(html, {{QStringLiteral("two_code"), QStringLiteral("HT001")}});
    // QTextDocument::resource() falls back to loadResource() when nothing is stored. A null result
    // therefore shows that the picture is refused on demand as well, not merely that it was not
    // loaded in advance.
    QVERIFY(document->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(local)).isNull());
    QVERIFY(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file://") + local)).isNull());
    QVERIFY(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.invalid/a.png"))).isNull());
    const QString qr = PrintCommonObject::qrFilePath(QStringLiteral("HT001"));
    QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl(qr)).isNull());
    // The template writes :/res/check.png, while the document knows it under the qrc: form of the
    // URL, so that is what must be asked for.
    QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/res/check.png"))).isNull());

    // A print map that names a file of its own as the QR picture gets nothing.
    PrintCommonObject other;
    auto second = other.buildPrintDocument(html, {{QStringLiteral("two_code_path"), local}});
    QVERIFY(second->resource(QTextDocument::ImageResource, QUrl(local)).isNull());
}

void TestPrintCommonObject::qrPictureDecodesToContractNumber()
{
    TempAppRoot root;
    PrintCommonObject engine;
    // The number holds slashes and parent directory steps. The file must still land directly in
    // the temporary cache directory, and the symbol must carry the number unchanged.
    const QString number = QStringLiteral("../../HT-2026/001");
    const QString html = QStringLiteral("<img src=\"")
                         + marker(field(QStringLiteral("two_code_path"), {{QStringLiteral("auto_entry"), true}}))
                         + QStringLiteral("\"/>");
    auto document = engine.buildPrintDocument(html, {{QStringLiteral("two_code"), number}});
    // Building the document draws the picture and stores its path in the value map under
    // two_code_path, where the marker inside the src attribute picks it up.
    const QString path = engine.valueMap().value(QStringLiteral("two_code_path")).toString();
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(AppPaths::cacheTemporaryDir()).absoluteFilePath());
    QVERIFY(QFileInfo::exists(path));
    const QImage picture(path);
    // A symbol of version 7 has 4 * 7 + 17 = 45 modules a side, and at 4 pixels each that makes
    // 180.
    QCOMPARE(picture.size(), QSize(180, 180));
    // The symbol fills the picture edge to edge: the finder patterns' outer
    // rings (7 modules of 4 pixels) start in the corners.
    for (int i = 0; i < 28; ++i) {
        QCOMPARE(picture.pixelColor(i, 0), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(0, 179 - i), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(179 - i, 0), QColor(Qt::black));
    }
    QVERIFY(document->toHtml().contains(QFileInfo(path).fileName()));
    // Read as it is printed: on a white page around it.
    QImage page(260, 260, QImage::Format_RGB32);
    // A reader needs a light margin around the symbol, and the picture has none of its own. The
    // page adds 40 pixels on each side: 180 + 2 * 40 = 260.
    page.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so drawing is finished
    // before the page is saved.
    QPainter(&page).drawImage(40, 40, picture);
    const QString printed = QFileInfo(path).absolutePath() + QStringLiteral("/printed.png");
    QVERIFY(page.save(printed));
    const QString decoded = decodeQr(printed);
    // The skip comes last, so the checks of path, size and corners still count on a machine
    // without the reader.
    if (decoded.isNull())
        QSKIP("zbarimg is not installed");
    QCOMPARE(decoded, number);
}

// A template's 新宋体 value prints in the face of its 微软雅黑 text, not in
// whatever the desktop puts in for a family it lacks.
void TestPrintCommonObject::templateFamiliesShareOneFace()
{
    TempAppRoot root;
    PrintCommonObject engine;
    const QString html = QStringLiteral("<p><span style=\"font-family:'微软雅黑';\">税费承担：</span>"
                                        "<span style=\"font-family:'新宋体';font-size:12pt;\">各自承担</span>"
                                        "<span style=\"font-family:'黑体';\">甲方</span></p>");
    auto document = engine.buildPrintDocument(html, {});
    // QFontInfo reports the face the system really uses, not the family asked for. The test thus
    // also works where 微软雅黑 is not installed and something else stands in for it.
    const QString main = QFontInfo(QFont(QStringLiteral("微软雅黑"))).family();
    QStringList faces;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            faces << QFontInfo(it.fragment().charFormat().font()).family();
    }
    // Without a fragment the loop below would pass without comparing anything.
    QVERIFY(!faces.isEmpty());
    for (const QString &face : qAsConst(faces))
        QCOMPARE(face, main);
}

// Without two_code there is nothing to encode: a given two_code_path stays as it was, and no file
// is written to the temporary directory.
void TestPrintCommonObject::noQrWithoutContractNumber()
{
    TempAppRoot root;
    PrintCommonObject engine;
    auto document = engine.buildPrintDocument(QStringLiteral("<p>x</p>"), {{QStringLiteral("two_code_path"), QStringLiteral("kept")}});
    QCOMPARE(engine.valueMap().value(QStringLiteral("two_code_path")).toString(), QStringLiteral("kept"));
    QVERIFY(!QDir(AppPaths::cacheTemporaryDir()).exists()
            || QDir(AppPaths::cacheTemporaryDir()).entryList(QDir::Files).isEmpty());
}

// The registry office of the contract's city and the agency's two headings
// are spaced out, each at its first place only.
void TestPrintCommonObject::agencyLinesAreSpacedOut()
{
    TempAppRoot root;
    PrintCommonObject engine;
    const QString html = QStringLiteral("<p>合肥市房地产管理局监制</p><p>经纪机构名称：甲</p><p>网签合同编号：乙</p>"
                                        "<p>经纪机构名称：丙</p><p>芜湖市房地产管理局</p>");
    auto document = engine.buildPrintDocument(html, {{QStringLiteral("cityname"), QStringLiteral("合肥")}});
    // Returns the letter spacing of the first match at or after a position: -1 when the text is
    // not found, and 0 when the match has no absolute spacing, so a missing text cannot pass for
    // an unspaced one.
    auto spacingAt = [&document](const QString &text, int from) {
        const QTextCursor found = document->find(text, from);
        if (found.isNull())
            return -1.0;
        QTextCursor inside(document.get());
        // A cursor without a selection reports the format of the character before it. One step
        // into the match gives the format of its first character; at the start it could be that of
        // the preceding text.
        inside.setPosition(found.selectionStart() + 1);
        const QTextCharFormat format = inside.charFormat();
        return format.fontLetterSpacingType() == QFont::AbsoluteSpacing ? format.fontLetterSpacing() : 0.0;
    };
    QCOMPARE(spacingAt(QStringLiteral("合肥市房地产管理局"), 0), 3.0);
    QCOMPARE(spacingAt(QStringLiteral("网签合同编号："), 0), 3.5);
    const QTextCursor first = document->find(QStringLiteral("经纪机构名称："), 0);
    QCOMPARE(spacingAt(QStringLiteral("经纪机构名称："), 0), 3.5);
    // Searching from the end of the first match finds the second heading, which must stay
    // unspaced.
    QCOMPARE(spacingAt(QStringLiteral("经纪机构名称："), first.selectionEnd()), 0.0);
    QCOMPARE(spacingAt(QStringLiteral("芜湖市房地产管理局"), 0), 0.0);
    // 监制 follows the spaced office name directly in the same paragraph, so this shows that the
    // spacing ends with the name.
    QCOMPARE(spacingAt(QStringLiteral("监制"), 0), 0.0);
}

void TestPrintCommonObject::qrEncoderVersions()
{
    QRCodeEncoder encoder;
    const QByteArray number = "HT20261217000123456789";
    // The last argument is the data length, and 0 means that the text runs to its terminating
    // zero. The requested version is a lower bound: this short number would fit a smaller symbol,
    // yet version 7 is kept.
    QVERIFY(encoder.encode(QRCodeEncoder::M, 7, true, number.constData(), 0));
    QCOMPARE(encoder.version(), 7);
    QCOMPARE(encoder.symbolSize(), 45);

    const QByteArray longText(300, 'x');
    // 300 bytes are too many for version 7 at level M. The third argument decides what happens
    // then: false makes the call fail, true lets the version grow until the data fits.
    QVERIFY(!encoder.encode(QRCodeEncoder::M, 7, false, longText.constData(), longText.size()));
    QVERIFY(encoder.encode(QRCodeEncoder::M, 7, true, longText.constData(), longText.size()));
    QVERIFY(encoder.version() > 7);
    QCOMPARE(encoder.symbolSize(), 4 * encoder.version() + 17);

    // With length 0 and an empty text there is nothing to encode, and the call must fail instead
    // of giving an empty symbol.
    QVERIFY(!encoder.encode(QRCodeEncoder::M, 0, true, "", 0));
    // An explicit length allows zero bytes inside the data, which a terminated text could not
    // carry.
    const char withZero[] = {'A', 'B', '\0', 'C'};
    QVERIFY(encoder.encode(QRCodeEncoder::M, 1, true, withZero, 4));
    // This image has one pixel per module, unlike the picture written for printing with its four.
    QCOMPARE(GetQRCodeObject::getQRCodeImage(QStringLiteral("HT001")).size(), QSize(45, 45));
}

// Saved editor input is stored under keys derived from the tool. The first part fixes how those
// keys are formed, the second that the saved text finds its way back into the tools.
void TestPrintCommonObject::editorStatesComeBack()
{
    PrintCommonObject engine;
    QCOMPARE(PrintCommonObject::editDataKey(Model::mapToAddContent(tool(19, QStringLiteral("pay")))),
             QStringLiteral("pay_editdata"));
    // Type 17 has no key of its own and joins key_1 and key_2 with an underscore.
    QVariantMap twoPart = tool(17, QString());
    twoPart.insert(QStringLiteral("key_1"), QStringLiteral("dong"));
    twoPart.insert(QStringLiteral("key_2"), QStringLiteral("room"));
    QCOMPARE(PrintCommonObject::editDataKey(Model::mapToAddContent(twoPart)), QStringLiteral("dong_room_editdata"));
    // For type 13 the storage key is fixed, whatever key the tool carries: "x" leaves no trace in
    // it.
    QCOMPARE(PrintCommonObject::editDataKey(Model::mapToAddContent(tool(13, QStringLiteral("x")))),
             QStringLiteral("saleprice_editdata"));

    const QVariantMap saved{{QStringLiteral("price_editdata"), QStringLiteral("100")},
                            {QStringLiteral("dong_room_editdata"), QStringLiteral("{\"a\":1}")}};
    // The last tool has no saved entry. It must stay in the list with empty content, so that the
    // result still matches the input position by position.
    const QString tools = Model::mapsToJsonText({tool(2, QStringLiteral("price")), twoPart, tool(99, QStringLiteral("z"))});
    const QList<QVariantMap> back = Model::jsonToMaps(engine.getEditModelContent(tools, saved));
    QCOMPARE(back.size(), 3);
    QCOMPARE(back.at(0).value(QStringLiteral("content")).toString(), QStringLiteral("100"));
    QCOMPARE(back.at(1).value(QStringLiteral("content")).toString(), QStringLiteral("{\"a\":1}"));
    QCOMPARE(back.at(2).value(QStringLiteral("content")).toString(), QString());

    Model::Data one = record(QStringLiteral("price"), {{QStringLiteral("addcontent"), tool(2, QStringLiteral("price"))},
                                                       {QStringLiteral("replace"), QStringLiteral("__")}});
    // The saved text goes into the tool's content and nowhere else: the blank in replace must not
    // be overwritten, since it is still needed when the field has no value.
    const QList<Model::Data> filled = engine.FillHaveEditDataToHTML({one}, saved);
    QCOMPARE(filled.size(), 1);
    QCOMPARE(filled.first().addcontent.content, QStringLiteral("100"));
    QCOMPARE(filled.first().replace, QStringLiteral("__"));
}

// The macro creates the application object that fonts, pictures and documents need before the
// cases run. The class is declared in a source file, so its generated meta-object code has to be
// included after it.
QTEST_MAIN(TestPrintCommonObject)
#include "tst_printcommonobject.moc"
