/*
 * Checks the province, city and district models against the built-in data, against small city.json
 * files written for one test, and against district replies given as JSON. A city test puts its
 * file in place first and then builds a CityMessage_Model, because the model takes its data when
 * it is constructed. The describe() helpers flatten a model's lists into one line of text, so a
 * single comparison covers order, ids, names and nesting. Tables in the _data functions feed the
 * test function of the same name, one row per run.
 */
#include "support/TestSupport.h"

#include "platform/AppPaths.h"
#include "widgets/pickers/CityMessage_Model.h"
#include "widgets/pickers/DistrictArea_Model.h"
#include "widgets/pickers/Province_Model.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Asks for the program directory on each call instead of keeping it, as init() makes a new
// TempAppRoot for each run.
QString besideProgram()
{
    return AppPaths::programDir() + QStringLiteral("/city.json");
}

// Replaces the whole file, so a second call in one test leaves nothing of the first text. The file
// is closed when the function returns, so a model built afterwards reads the complete bytes.
void writeCityFile(const QByteArray &bytes)
{
    QFile file(besideProgram());
    // A failed QVERIFY leaves only this helper. The calling test is marked as failed but runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// "pid/cityid/name/district|district" per city, cities joined by ";".
QString describe(const QList<CityMessage_Model::CityItem> &cities)
{
    // No cities give an empty string, whereas one city without any data gives "0/0//", so the two
    // cases stay apart in the expected texts. The name and the districts go into one arg() call,
    // so a percent sign inside a name is not taken for a place marker.
    QStringList parts;
    for (const auto &city : cities)
        parts << QStringLiteral("%1/%2/%3/%4").arg(city.pid).arg(city.cityid).arg(city.name, city.district.join('|'));
    return parts.join(';');
}

// Writes "id:name[id:name,...]" per district, joined by ";". The brackets stay when there are no
// areas, as in "2:b[]", and ids are compared as text, so their size does not matter here.
QString describe(const QList<DistrictArea_Model::DistrictItem> &districts)
{
    QStringList parts;
    for (const auto &district : districts) {
        QStringList areas;
        for (const auto &area : district.area)
            areas << QStringLiteral("%1:%2").arg(area.id.toString(), area.name);
        parts << QStringLiteral("%1:%2[%3]").arg(district.id.toString(), district.name, areas.join(','));
    }
    return parts.join(';');
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each test
// function and, for tests with a table, around each row. The slots ending in _data are not tests
// themselves but fill the table for their namesake.
class TestCityModels : public QObject
{
    Q_OBJECT

private slots:
    // cleanup() has already reset the pointer when this runs again, so the old root is gone before
    // the next one is made.
    void init() { root = std::make_unique<TempAppRoot>(); }
    void cleanup() { root.reset(); }

    void provinces_data();
    void provinces();
    void shippedListCoversEveryProvince();
    void capitals_data();
    void capitals();
    void demoCityHasItsDistricts();
    void shippedListHoldsEveryCity_data();
    void shippedListHoldsEveryCity();
    void shippedListResolvesDistricts_data();
    void shippedListResolvesDistricts();
    void fileBesideTheProgramComesFirst();
    void fileRules_data();
    void fileRules();
    void lookUps();
    void fileIsReadOncePerModel();
    void districts_data();
    void districts();

private:
    std::unique_ptr<TempAppRoot> root;
};

void TestCityModels::provinces_data()
{
    // Column names and types must match the QFETCH lines of the test, and columns have to be added
    // before the first row. String literals in the rows are stored as QString.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 1 << "北京市";
    QTest::newRow("Anhui") << 5 << "安徽省";
    QTest::newRow("Guangxi") << 9 << "广西省";
    QTest::newRow("Heilongjiang") << 13 << "黑龙江省";
    QTest::newRow("Inner Mongolia") << 20 << "内蒙古";
    QTest::newRow("Tibet") << 27 << "西藏";
    QTest::newRow("Taiwan") << 33 << "台湾省";
    QTest::newRow("last") << 34 << "澳门";
}

void TestCityModels::provinces()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    Province_Model model;
    const auto list = model.provinceList();
    // A failed comparison ends the test, so the at(id - 1) further down is reached only with 34
    // entries.
    QCOMPARE(list.size(), 34);
    QSet<QString> names;
    for (int i = 0; i < list.size(); ++i) {
        // Ids run without gaps in list order, so id 9 sits at index 8.
        QCOMPARE(list.at(i).id, i + 1);
        names.insert(list.at(i).name);
    }
    // The set drops duplicates, so 34 entries mean that no name occurs twice.
    QCOMPARE(names.size(), 34);
    QCOMPARE(list.at(id - 1).name, name);
}

void TestCityModels::shippedListCoversEveryProvince()
{
    // With no city.json beside the program, the path falls back to the list in the Qt resources.
    // The checks below therefore run on the shipped data.
    QCOMPARE(cityJsonPath(), QStringLiteral(":/data/city.json"));
    CityMessage_Model model;
    const auto cities = model.cityList();
    QVERIFY(cities.size() >= 34);
    QSet<int> ids;
    QSet<QString> names;
    for (const auto &city : cities) {
        QVERIFY2(city.pid >= 1 && city.pid <= 34, qPrintable(city.name));
        QVERIFY2(city.cityid > 0, qPrintable(city.name));
        QVERIFY2(!city.district.isEmpty(), qPrintable(city.name));
        // A null QString compares equal to an empty one, so this rejects empty district names too.
        QVERIFY2(!city.district.contains(QString()), qPrintable(city.name));
        ids.insert(city.cityid);
        names.insert(city.name);
    }
    // Sets as large as the list prove ids and names unique, so the look-ups, which take the first
    // match, have just one city to find in the shipped list.
    QCOMPARE(ids.size(), cities.size());
    QCOMPARE(names.size(), cities.size());
    for (int pid = 1; pid <= 34; ++pid)
        QVERIFY2(!model.cityListOfProvince(pid).isEmpty(), qPrintable(QString::number(pid)));
}

void TestCityModels::capitals_data()
{
    QTest::addColumn<int>("pid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cityid");
    // The name stays a char pointer because newRow() takes its row tag in that form. The loop
    // below decodes the same bytes as UTF-8 for the column.
    const struct
    {
        int pid;
        const char *name;
        int cityid;
    } capitals[] = {
        {1, "北京", 110100},    {2, "上海", 310100},   {3, "天津", 120100},     {4, "重庆", 500100},
        {5, "合肥", 340100},    {6, "福州", 350100},   {7, "兰州", 620100},     {8, "广州", 440100},
        {9, "南宁", 450100},    {10, "贵阳", 520100},  {11, "石家庄", 130100},  {12, "郑州", 410100},
        {13, "哈尔滨", 230100}, {14, "武汉", 420100},  {15, "长沙", 430100},    {16, "长春", 220100},
        {17, "南京", 320100},   {18, "南昌", 360100},  {19, "沈阳", 210100},    {20, "呼和浩特", 150100},
        {21, "银川", 640100},   {22, "西宁", 630100},  {23, "济南", 370100},    {24, "太原", 140100},
        {25, "西安", 610100},   {26, "成都", 510100},  {27, "拉萨", 540100},    {28, "乌鲁木齐", 650100},
        {29, "昆明", 530100},   {30, "杭州", 330100},  {31, "海口", 460100},    {32, "香港", 810100},
        {33, "台北", 710100},   {34, "澳门", 820100},
    };
    for (const auto &capital : capitals)
        QTest::newRow(capital.name) << capital.pid << QString::fromUtf8(capital.name) << capital.cityid;
}

void TestCityModels::capitals()
{
    QFETCH(int, pid);
    QFETCH(QString, name);
    QFETCH(int, cityid);
    CityMessage_Model model;
    // The three look-ups must agree with each other: "合肥" gives city 340100 and province 5, and
    // 340100 leads back to province 5.
    QCOMPARE(model.cityIdOfCityName(name), cityid);
    QCOMPARE(model.provinceIdOfCityName(name), pid);
    QCOMPARE(model.provinceIdOfCity(cityid), pid);
    // The capital leads its province's list.
    const auto cities = model.cityListOfProvince(pid);
    QCOMPARE(cities.first().name, name);
    QVERIFY(cities.first().district.size() >= 3);
}

void TestCityModels::demoCityHasItsDistricts()
{
    CityMessage_Model model;
    const auto anhui = model.cityListOfProvince(5);
    QCOMPARE(anhui.first().cityid, 340100);
    // The demo company's city districts (its functional zones are no divisions).
    for (const char *district : {"蜀山区", "包河区", "庐阳区", "瑶海区"})
        QVERIFY2(anhui.first().district.contains(QString::fromUtf8(district)), district);
}

void TestCityModels::shippedListHoldsEveryCity_data()
{
    QTest::addColumn<int>("pid");
    QTest::addColumn<int>("cities");
    // Counts are exact, so a city lost from or added to one of these provinces fails the test,
    // even where the list still passes the broader checks.
    QTest::newRow("Beijing, one city") << 1 << 1;
    QTest::newRow("Chongqing, one city") << 4 << 1;
    QTest::newRow("Anhui") << 5 << 16;
    QTest::newRow("Guangdong") << 8 << 21;
    QTest::newRow("Henan with Jiyuan") << 12 << 18;
    QTest::newRow("Jiangsu") << 17 << 13;
    QTest::newRow("Inner Mongolia") << 20 << 12;
    QTest::newRow("Tibet") << 27 << 7;
    QTest::newRow("Zhejiang") << 30 << 11;
}

void TestCityModels::shippedListHoldsEveryCity()
{
    QFETCH(int, pid);
    QFETCH(int, cities);
    CityMessage_Model model;
    QCOMPARE(model.cityListOfProvince(pid).size(), cities);
    // Every mainland province, each city under the province its code names.
    const QList<int> codes{11, 31, 12, 50, 34, 35, 62, 44, 45, 52, 13, 41, 23, 42, 43, 22,
                           32, 36, 21, 15, 64, 63, 37, 14, 61, 51, 54, 65, 53, 33, 46};
    // The table is indexed by province id minus one and ends at 31, which leaves out 32 to 34.
    // Integer division by 10000 keeps the first two of a city id's six digits: 340100 gives 34,
    // the entry for province 5.
    for (int id = 1; id <= codes.size(); ++id) {
        const auto list = model.cityListOfProvince(id);
        QVERIFY2(!list.isEmpty(), qPrintable(QString::number(id)));
        for (const auto &city : list)
            QVERIFY2(city.cityid / 10000 == codes.at(id - 1), qPrintable(city.name));
    }
}

void TestCityModels::shippedListResolvesDistricts_data()
{
    QTest::addColumn<int>("pid");
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("cityid");
    QTest::addColumn<QString>("district");
    // Rows differ in how a city is organised, as its name, its id and the kind of its districts
    // depend on that. For instance 429004 and 422800 both belong to province 14, and for "仙桃" the
    // entries are streets instead of districts.
    QTest::newRow("prefecture city") << 30 << "嘉兴" << 330400 << "海宁市";
    QTest::newRow("municipality district") << 2 << "上海" << 310100 << "浦东新区";
    QTest::newRow("municipality county") << 4 << "重庆" << 500100 << "城口县";
    QTest::newRow("autonomous prefecture") << 14 << "恩施" << 422800 << "恩施市";
    QTest::newRow("league") << 20 << "锡林郭勒" << 152500 << "二连浩特市";
    QTest::newRow("direct county-level city") << 14 << "仙桃" << 429004 << "沙嘴街道";
    QTest::newRow("direct city, streets named plainly") << 12 << "济源" << 419001 << "沁园街道";
    QTest::newRow("direct county") << 31 << "陵水黎族自治县" << 469028 << "椰林镇";
    QTest::newRow("corps city") << 28 << "石河子" << 659001 << "新城街道";
    QTest::newRow("city without districts") << 8 << "东莞" << 441900 << "南城街道";
    QTest::newRow("prefecture named as a province") << 22 << "海南州" << 632500 << "共和县";
}

void TestCityModels::shippedListResolvesDistricts()
{
    QFETCH(int, pid);
    QFETCH(QString, city);
    QFETCH(int, cityid);
    QFETCH(QString, district);
    CityMessage_Model model;
    QCOMPARE(model.cityIdOfCityName(city), cityid);
    QCOMPARE(model.provinceIdOfCity(cityid), pid);
    const auto cities = model.cityListOfProvince(pid);
    // Searches by id within the province's own list, so a city filed under another province is not
    // found. The iterator points into the local list, which has to live until the last check.
    const auto found = std::find_if(cities.begin(), cities.end(), [&](const auto &c) { return c.cityid == cityid; });
    QVERIFY(found != cities.end());
    QVERIFY2(found->district.contains(district), qPrintable(found->district.join(',')));
    // Placeholders of the statistics and repeated unit names stay out.
    for (const QString &name : found->district) {
        QVERIFY2(!name.endsWith(QStringLiteral("直辖村级区划")), qPrintable(name));
        // A district may equal the city name plus "市" but not merely begin with it. "恩施市" under
        // "恩施" passes, while "济源市沁园街道" under "济源" fails because the plain "沁园街道" is wanted.
        QVERIFY2(!name.startsWith(city + QStringLiteral("市")) || name == city + QStringLiteral("市"), qPrintable(name));
    }
}

void TestCityModels::fileBesideTheProgramComesFirst()
{
    // One city is enough to show that the file replaces the built-in list: any merging of the two
    // would add cities to the text compared below.
    writeCityFile(R"([{"pid": 5, "cityid": 340100, "name": "合肥", "district": ["蜀山区"]}])");
    QCOMPARE(cityJsonPath(), besideProgram());
    CityMessage_Model model;
    QCOMPARE(describe(model.cityList()), QStringLiteral("5/340100/合肥/蜀山区"));
}

void TestCityModels::fileRules_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("cities");
    // Elements of another type are passed over one by one, and the object after them is still
    // read.
    QTest::newRow("elements that are no objects") << QByteArray(R"([1, "x", null, [], true,
        {"pid": 2, "cityid": 310100, "name": "上海", "district": ["黄浦区", "徐汇区"]}])")
                                                  << "2/310100/上海/黄浦区|徐汇区";
    // An empty object still counts as a city, with 0 for both ids and empty text, and is not
    // dropped.
    QTest::newRow("missing keys") << QByteArray("[{}]") << "0/0//";
    // Text that holds a number is accepted as an id, even with a leading space, and a missing
    // district key gives an empty list.
    QTest::newRow("ids as numeric text") << QByteArray(R"([{"pid": "5", "cityid": " 340100", "name": "合肥"}])")
                                         << "5/340100/合肥/";
    // Text that is no number, the empty text included, becomes 0 and leaves the rest of the city
    // intact.
    QTest::newRow("ids as other text") << QByteArray(R"([{"pid": "五", "cityid": "", "name": "合肥"}])")
                                       << "0/0/合肥/";
    QTest::newRow("district no array") << QByteArray(R"([{"pid": 1, "cityid": 2, "name": "a", "district": "东城区"}])")
                                       << "1/2/a/";
    // Only the strings of the array are kept, in their order. The number 3 is not turned into
    // text.
    QTest::newRow("district with numbers")
        << QByteArray(R"([{"pid": 1, "cityid": 2, "name": "a", "district": ["x", 3, null, "y", {"n": 1}]}])")
        << "1/2/a/x|y";
    QTest::newRow("object at the top") << QByteArray(R"({"pid": 1, "cityid": 2, "name": "a"})") << "";
    QTest::newRow("broken text") << QByteArray(R"([{"pid": 1, "cityid": 2,)") << "";
    QTest::newRow("empty file") << QByteArray() << "";
    // The NUL is appended as a separate byte array, since a string literal containing it would be
    // cut off there. What follows the NUL does not spoil the valid array before it.
    QTest::newRow("text ends at NUL") << QByteArray(R"([{"pid": 1, "cityid": 2, "name": "a"}])") + QByteArray(1, '\0') + "]]"
                                      << "1/2/a/";
}

void TestCityModels::fileRules()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, cities);
    // The file has to be written before the next line, as the model reads it on construction.
    writeCityFile(json);
    CityMessage_Model model;
    QCOMPARE(describe(model.cityList()), cities);
}

void TestCityModels::lookUps()
{
    // The entries clash on purpose: "合肥" occurs under provinces 5 and 7, and id 340100 under
    // provinces 5 and 6. One city carries province 0, the value that look-ups return for "not
    // found".
    writeCityFile(R"([
        {"pid": 0, "cityid": 9, "name": "无省"},
        {"pid": 5, "cityid": 340100, "name": "合肥"},
        {"pid": 5, "cityid": 340200, "name": "芜湖"},
        {"pid": 8, "cityid": 440100, "name": "广州"},
        {"pid": 7, "cityid": 777, "name": "合肥"},
        {"pid": 6, "cityid": 340100, "name": "重名"}])");
    CityMessage_Model model;
    QCOMPARE(describe(model.cityListOfProvince(5)), QStringLiteral("5/340100/合肥/;5/340200/芜湖/"));
    // The city with pid 0 exists in the file, yet asking for province 0 yields nothing.
    QVERIFY(model.cityListOfProvince(0).isEmpty());
    QVERIFY(model.cityListOfProvince(-1).isEmpty());
    QVERIFY(model.cityListOfProvince(30).isEmpty());
    // The first in file order wins, for names and for ids.
    QCOMPARE(model.cityIdOfCityName(QStringLiteral("合肥")), 340100);
    QCOMPARE(model.provinceIdOfCityName(QStringLiteral("合肥")), 5);
    QCOMPARE(model.provinceIdOfCity(340100), 5);
    // Names compare exactly.
    QCOMPARE(model.cityIdOfCityName(QStringLiteral("合肥市")), 0);
    // Names are not trimmed, although a numeric text id may carry a leading space.
    QCOMPARE(model.cityIdOfCityName(QStringLiteral(" 合肥")), 0);
    QCOMPARE(model.provinceIdOfCityName(QString()), 0);
    // Look-ups that match nothing answer 0, so callers must treat 0 as "none" and not as an id.
    QCOMPARE(model.provinceIdOfCity(123), 0);
}

void TestCityModels::fileIsReadOncePerModel()
{
    writeCityFile(R"([{"pid": 1, "cityid": 110100, "name": "北京"}])");
    CityMessage_Model earlier;
    // The first model has not been asked for anything yet. That it still knows its city below
    // shows that reading happens in the constructor and not at the first query.
    writeCityFile("not json");
    CityMessage_Model later;
    QCOMPARE(earlier.cityIdOfCityName(QStringLiteral("北京")), 110100);
    QVERIFY(later.cityList().isEmpty());
    // An unreadable file beside the program gives no cities, not the built-in list.
    QCOMPARE(later.provinceIdOfCity(340100), 0);
}

void TestCityModels::districts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("districts");
    QTest::newRow("reply order with areas") << QByteArray(R"([
        {"id": 340104, "name": "蜀山区", "area": [{"id": 34010401, "name": "三里庵"}, {"id": 34010402, "name": "稻香村"}]},
        {"id": 340111, "name": "包河区", "area": []}])")
                                            << "340104:蜀山区[34010401:三里庵,34010402:稻香村];340111:包河区[]";
    // An area that is an object is treated like a missing one: the district stays and its area
    // list is empty.
    QTest::newRow("area missing or no array")
        << QByteArray(R"([{"id": 1, "name": "a"}, {"id": 2, "name": "b", "area": {"id": 3}}])") << "1:a[];2:b[]";
    QTest::newRow("elements that are no objects")
        << QByteArray(R"([3, "x", {"id": 1, "name": "a", "area": [5, {"id": 7, "name": "c"}, null]}])") << "1:a[7:c]";
    // The area has no name, so nothing follows its colon.
    QTest::newRow("ids as numeric text") << QByteArray(R"([{"id": "12", "name": "a", "area": [{"id": "13"}]}])")
                                         << "12:a[13:]";
    // Both ids lie above 2147483647, the largest 32-bit int, and must come through undamaged,
    // whether sent as a number or as text.
    QTest::newRow("ids past an int")
        << QByteArray(R"([{"id": 3000000000, "name": "a", "area": [{"id": "3000000001", "name": "c"}]}])")
        << "3000000000:a[3000000001:c]";
    // This row and the next two give the model something other than an array, which yields no
    // districts.
    QTest::newRow("object") << QByteArray(R"({"id": 1, "name": "a"})") << "";
    QTest::newRow("text") << QByteArray(R"("district")") << "";
    QTest::newRow("null") << QByteArray("null") << "";
}

void TestCityModels::districts()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, districts);
    // The value is wrapped in an object because a QJsonDocument holds an array or an object at its
    // top, while the rows also need a bare null and a bare string.
    const QJsonValue value = QJsonDocument::fromJson("{\"data\": " + json + "}").object().value("data");
    DistrictArea_Model model(value);
    QCOMPARE(describe(model.districtList), districts);
}

// The Q_OBJECT class is defined in a .cpp file, so the code moc generates for it has to be
// included after the class.
QTEST_MAIN(TestCityModels)
#include "tst_citymodels.moc"
