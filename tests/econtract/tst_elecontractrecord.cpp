#include "econtract/CustomEleContractData_Model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Model = CustomEleContractData_Model;

class TestEleContractRecord : public QObject
{
    Q_OBJECT

private slots:
    void fullRecordRoundTrips();
    void fieldJsonHasSortedCompactKeys();
    void emptyTextGivesDefaults();
    void qrFieldReadsAsAutoEntry();
    void equalityUsesOnlyTypeAndKeys();
    void secondLevelOptionsAreDropped();
    void defaultToolMapCarriesEmptyCollections();
    void jsonTextIsReplacedOnReading();
    void typeAsText_data();
    void typeAsText();
    void listsSkipNonObjects();
    void optionsSentAsText_data();
    void optionsSentAsText();
};

static Model::AddContent sampleTool()
{
    Model::AddContent tool;
    tool.title = QStringLiteral("基础信息");
    tool.type = 19;
    tool.name = QStringLiteral("付款方式");
    tool.name_1 = QStringLiteral("一");
    tool.name_2 = QStringLiteral("二");
    tool.placehoder = QStringLiteral("请输入");
    tool.placehoder_1 = QStringLiteral("p1");
    tool.placehoder_2 = QStringLiteral("p2");
    tool.datalist = QStringLiteral("A,B");
    tool.required = true;
    tool.unit = 10000;
    tool.money = true;
    tool.last_add = true;
    tool.input = QStringLiteral("double");
    tool.default_data = QStringLiteral("10000");
    tool.key = QStringLiteral("pay");
    tool.key_1 = QStringLiteral("k1");
    tool.key_2 = QStringLiteral("k2");
    tool.type_1 = QVariantMap{{QStringLiteral("x"), 1}};
    tool.content = QStringLiteral("{\"a\":\"1 & 2\"}");
    Model::AddContent option;
    option.type = 2;
    option.key = QStringLiteral("pay_a");
    option.name = QStringLiteral("一次性付款");
    option.money = true;
    tool.all_choose_list << option << Model::AddContent();
    return tool;
}

static void compareTools(const Model::AddContent &a, const Model::AddContent &b)
{
    QCOMPARE(a.toMap(), b.toMap());
}

void TestEleContractRecord::fullRecordRoundTrips()
{
    Model::Data record;
    record.name = QStringLiteral("成交价(大写)");
    record.key = QStringLiteral("price<addition>fee");
    record.replace = QStringLiteral("__________");
    record.extra = QStringLiteral("元");
    record.before_extra = QStringLiteral("人民币");
    record.three_four = true;
    record.check_style = QStringLiteral("☑");
    record.uncheck_style = QStringLiteral("□");
    record.choose_list = QStringLiteral("是,否");
    record.length = QStringLiteral("_");
    record.family = QStringLiteral("宋体");
    record.size = QStringLiteral("14");
    record.value = QStringLiteral("12");
    record.key_calculate = QStringLiteral("日期计算");
    record.key_calculate_result = QStringLiteral("年月");
    record.compare = QStringLiteral("a#cp#b");
    record.change_key = true;
    record.auto_entry = false;
    record.addcontent = sampleTool();

    const QString json = record.toJson();
    const Model::Data back = Model::parseJsonTxt(json);
    QCOMPARE(back.json_txt, json);
    QCOMPARE(back.toJson(), json);
    QCOMPARE(back.name, record.name);
    QCOMPARE(back.key, record.key);
    QCOMPARE(back.three_four, true);
    QCOMPARE(back.change_key, true);
    QCOMPARE(back.auto_entry, false);
    compareTools(back.addcontent, record.addcontent);
    QCOMPARE(back.addcontent.all_choose_list.size(), 2);
    QCOMPARE(back.addcontent.all_choose_list.first().key, QStringLiteral("pay_a"));
    QCOMPARE(back.addcontent.content, record.addcontent.content);

    // The tool map is the item map the views get: reading it back is exact.
    compareTools(Model::mapToAddContent(record.addcontent.toMap()), record.addcontent);
    const QVariantMap map = record.addcontent.toMap();
    QCOMPARE(map.size(), 21);
    QCOMPARE(map.value(QStringLiteral("type")).type(), QVariant::Int);
    QCOMPARE(map.value(QStringLiteral("required")).type(), QVariant::Bool);
    QCOMPARE(map.value(QStringLiteral("all_choose_list")).toList().first().toMap().size(), 20);
}

void TestEleContractRecord::fieldJsonHasSortedCompactKeys()
{
    const QString json = Model::Data().toJson();
    QVERIFY(!json.contains(QLatin1Char(' ')));
    QVERIFY(!json.contains(QStringLiteral("json_txt")));
    QVERIFY(json.startsWith(QStringLiteral("{\"addcontent\":{\"all_choose_list\":[]")));
    QVERIFY(json.contains(QStringLiteral("\"auto_entry\":true")));
    const QVariantMap top = Model::jsonToMap(json);
    QCOMPARE(top.size(), 19);
}

void TestEleContractRecord::emptyTextGivesDefaults()
{
    const Model::Data record = Model::parseJsonTxt(QString());
    QCOMPARE(record.auto_entry, false);
    QCOMPARE(record.json_txt, QString());
    QCOMPARE(record.addcontent.type, 0);
    QCOMPARE(record.key, QString());

    const Model::Data broken = Model::parseJsonTxt(QStringLiteral("[1,2]"));
    QCOMPARE(broken.json_txt, QStringLiteral("[1,2]"));
    QCOMPARE(broken.auto_entry, false);
}

void TestEleContractRecord::qrFieldReadsAsAutoEntry()
{
    const Model::Data record =
        Model::parseJsonTxt(QStringLiteral("{\"key\":\"two_code_path\",\"replace\":\"\",\"auto_entry\":true}"));
    QCOMPARE(record.key, QStringLiteral("two_code_path"));
    QCOMPARE(record.replace, QString());
    QVERIFY(record.auto_entry);
    QCOMPARE(record.addcontent.type, 0);
}

void TestEleContractRecord::equalityUsesOnlyTypeAndKeys()
{
    Model::AddContent a = sampleTool();
    Model::AddContent b = a;
    b.title = QStringLiteral("other");
    b.name = QStringLiteral("other");
    b.content = QStringLiteral("other");
    QVERIFY(a == b);
    b.key_2 = QStringLiteral("x");
    QVERIFY(a != b);

    Model::Data one;
    one.name = QStringLiteral("甲");
    one.key = QStringLiteral("price");
    one.replace = QStringLiteral("___");
    one.addcontent = a;
    Model::Data two;
    two.name = QStringLiteral("乙");
    two.key = QStringLiteral("price_word");
    two.addcontent = a;
    QVERIFY(two.isInList({one}));
    two.addcontent.type = 3;
    QVERIFY(!two.isInList({one}));
}

void TestEleContractRecord::secondLevelOptionsAreDropped()
{
    QVariantMap inner{{QStringLiteral("key"), QStringLiteral("deep")}};
    QVariantMap option{{QStringLiteral("key"), QStringLiteral("o")},
                       {QStringLiteral("all_choose_list"), QVariantList{inner}}};
    QVariantMap map{{QStringLiteral("all_choose_list"), QVariantList{option}}};
    const Model::AddContent tool = Model::mapToAddContent(map);
    QCOMPARE(tool.all_choose_list.size(), 1);
    QVERIFY(tool.all_choose_list.first().all_choose_list.isEmpty());
    QVERIFY(!tool.toMap().value(QStringLiteral("all_choose_list")).toList().first().toMap().contains(
        QStringLiteral("all_choose_list")));
}

void TestEleContractRecord::defaultToolMapCarriesEmptyCollections()
{
    const QVariantMap map = Model::AddContent().toMap();
    QVERIFY(map.contains(QStringLiteral("all_choose_list")));
    QVERIFY(map.value(QStringLiteral("all_choose_list")).toList().isEmpty());
    QVERIFY(map.contains(QStringLiteral("type_1")));
    QVERIFY(map.value(QStringLiteral("type_1")).toMap().isEmpty());
}

void TestEleContractRecord::jsonTextIsReplacedOnReading()
{
    const QString text = QStringLiteral("{\"json_txt\":\"old\",\"key\":\"k\"}");
    QCOMPARE(Model::parseJsonTxt(text).json_txt, text);
}

void TestEleContractRecord::typeAsText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("type");
    QTest::newRow("digits") << QStringLiteral("{\"type\":\"14\"}") << 14;
    QTest::newRow("letters") << QStringLiteral("{\"type\":\"abc\"}") << 0;
    QTest::newRow("number") << QStringLiteral("{\"type\":5}") << 5;
}

void TestEleContractRecord::typeAsText()
{
    QFETCH(QString, json);
    QFETCH(int, type);
    QCOMPARE(Model::jsonToAddContent(json).type, type);
}

void TestEleContractRecord::listsSkipNonObjects()
{
    const QList<Model::AddContent> tools =
        Model::jsonToAddContentList(QStringLiteral("[{\"key\":\"a\"},3,\"x\",{\"key\":\"b\"}]"));
    QCOMPARE(tools.size(), 2);
    QCOMPARE(tools.at(1).key, QStringLiteral("b"));
    QVERIFY(Model::jsonToAddContentList(QStringLiteral("{}")).isEmpty());
    const QList<Model::Data> fields = Model::jsonToDataList(QStringLiteral("[{\"key\":\"a\",\"json_txt\":\"t\"}]"));
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first().json_txt, QString());
    QCOMPARE(fields.first().auto_entry, false);
}

// The options of an expanded single choice may come as their list written
// out as JSON text, as the tool set's lists sometimes are.
void TestEleContractRecord::optionsSentAsText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("options");
    const QJsonArray options{QJsonObject{{"type", 0}, {"name", QStringLiteral("不约定")}},
                             QJsonObject{{"type", 2}, {"name", QStringLiteral("约定金额")}}};
    const QString optionsText = QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
    auto tool = [](const QJsonValue &list) {
        return QString::fromUtf8(QJsonDocument(QJsonObject{{"type", 19}, {"all_choose_list", list}}).toJson(QJsonDocument::Compact));
    };
    QTest::newRow("list") << tool(options) << 2;
    QTest::newRow("list as text") << tool(optionsText) << 2;
}

void TestEleContractRecord::optionsSentAsText()
{
    QFETCH(QString, json);
    QFETCH(int, options);
    const Model::AddContent tool = Model::jsonToAddContent(json);
    QCOMPARE(tool.all_choose_list.size(), options);
    QCOMPARE(tool.all_choose_list.last().name, QStringLiteral("约定金额"));
    QCOMPARE(tool.all_choose_list.last().type, 2);
}

QTEST_MAIN(TestEleContractRecord)
#include "tst_elecontractrecord.moc"
