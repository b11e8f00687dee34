/*
 * Builds the program's reply models from hand-written JSON and compares one field of each with a
 * known value. Two tables map a case name to a function that constructs the model and picks the
 * field, as a double or as a list of strings. The data functions supply the replies under the same
 * names, so a new case needs an entry in a table and a row in the matching data function. No
 * server is involved: the parsed JSON value goes straight into the model.
 */
#include "appcenter/PurchasedAppList_Model.h"
#include "appcenter/purchase/CouponsList_Model.h"
#include "callservice/RingletCallList_Model.h"
#include "contract/list/ContractManagerList_Model.h"
#include "customer/CustomerBookList_Model.h"
#include "econtract/EleContractSet_Model.h"
#include "econtract/EleContractTemplateList_Model.h"
#include "housebook/roles/HouseBookDetailSeperateItemView.h"
#include "microsite/adverts/MicroWebSite_ScrollAds_Model.h"
#include "microsite/jobs/MicroWebsite_JoinUsJob_Model.h"
#include "microsite/profile/MicroWebsite_CompanyProfile_Model.h"
#include "customer/CustomerBookDetail_Model.h"
#include "widgets/listing/HouseBookFollowData_Model.h"
#include "microsite/leads/MicroWebSiteLeadList_Models.h"
#include "newhouse/baobei/BaoBeiModels.h"
#include "widgets/building/BuildingGridModels.h"
#include "widgets/lists/StaffManagerList_Model.h"
#include "widgets/pickers/NewHouseList_Model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

// Servers spell a record's fields more than one way. A number comes as 12
// or as "12", and every record the program makes of a reply reads both; a
// list comes as an array or as that array written out as JSON text, and the
// records read both as the same list.
class TestReplyFields : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data runs first and fills the table,
    // then its partner runs once for each row. Renaming one of a pair without the other leaves the
    // test without its data.
    void recordsReadNumbersSpeltAsText_data();
    void recordsReadNumbersSpeltAsText();
    void recordsReadListsSentAsJsonText_data();
    void recordsReadListsSentAsJsonText();
};

namespace {

using Reader = std::function<double(const QJsonValue &)>;

// Each reader builds a fresh model, so no state passes between cases. Rows are taken with
// value(0), which gives a default-constructed record when the list is empty; a reply that yields
// no rows therefore reaches the comparison instead of indexing out of range. Ids, totals and types
// are widened to double so that they can share one column with the price; whole numbers up to 2^53
// survive that exactly.
QHash<QString, Reader> readers()
{
    return {
        {"customer list row id", [](const QJsonValue &v) { return double(CustomerBookList_Model(v).dataList.value(0).id.value()); }},
        {"customer list total", [](const QJsonValue &v) { return double(CustomerBookList_Model(v).total); }},
        {"e-contract settings store", [](const QJsonValue &v) { return double(EleContractSet_Model(v).storeid.value()); }},
        {"e-contract template type",
         [](const QJsonValue &v) { return double(EleContractTemplateList_Model(v).listData.value(0).type); }},
        {"coupon id", [](const QJsonValue &v) { return double(CouponsList_Model(v).dataList.value(0).id.value()); }},
        {"purchased app id", [](const QJsonValue &v) { return double(PurchasedAppList_Model(v).dataList.value(0).id.value()); }},
        {"new-house report id", [](const QJsonValue &v) { return double(NewHouseBaoBeiList_Model(v).dataList.value(0).id.value()); }},
        {"site listing price",
         [](const QJsonValue &v) { return MicroWebSiteSaleOrRentList_Model(v).listData.value(0).price; }},
        {"carousel advert item", [](const QJsonValue &v) { return double(MicroWebSite_ScrollAds_Model(v).listData.value(0).itemid.value()); }},
        {"contract list total", [](const QJsonValue &v) { return double(ContractManagerList_Model(v).total); }},
        {"staff list id", [](const QJsonValue &v) { return double(StaffManagerList_Model::fromJson(v).list.value(0).id.value()); }},
        {"call list id", [](const QJsonValue &v) { return double(RingletCallList_Model(v).list.value(0).id.value()); }},
        {"listing role id", [](const QJsonValue &v) { return double(HouseBookSeperateList_Model(v).itemList.value(0).id.value()); }},
        {"new-house project total", [](const QJsonValue &v) { return double(NewHouseList_Model(v).total); }},
        {"estate building id", [](const QJsonValue &v) { return double(XiaoQuLouDongMsg_Model::fromJson(v).value(0).id.value()); }},
    };
}

using ListReader = std::function<QStringList(const QJsonValue &)>;

// The counterpart of readers() for lists. Lists of strings are returned as they are, and lists of
// records are reduced to one string per record, its name or title, so that every case compares as
// a QStringList.
QHash<QString, ListReader> listReaders()
{
    return {
        {"customer list tags", [](const QJsonValue &v) { return CustomerBookList_Model(v).dataList.value(0).tag; }},
        {"customer tags", [](const QJsonValue &v) { return CustomerBookDetail_Model(v).detailData.tag; }},
        {"customer matched houses",
         [](const QJsonValue &v) {
             QStringList names;
             // The range is reached from the temporary model by member access alone, so the
             // temporary lives until the loop ends. Putting a call that returns a reference into
             // that chain could leave the loop walking a destroyed list.
             for (const auto &house : CustomerBookDetail_Model(v).detailData.matchhouse)
                 names << house.name;
             return names;
         }},
        {"e-contract settings categories",
         [](const QJsonValue &v) {
             QStringList names;
             for (const auto &category : EleContractSet_Model(v).category)
                 names << category.name;
             return names;
         }},
        {"job posting tags",
         [](const QJsonValue &v) { return MicroWebsite_JoinUsJob_Model(v).getDataList().value(0).tags; }},
        {"company profile photos", [](const QJsonValue &v) { return MicroWebsite_CompanyProfile_Model(v).getData().photos; }},
        {"follow-up tags", [](const QJsonValue &v) { return HouseBookFollowData_Model(v).list.value(0).tags; }},
        {"purchased app upgrades",
         [](const QJsonValue &v) {
             QStringList titles;
             // Here value(0) hands back a copy of the row, and it is this copy that the loop keeps
             // alive while it walks updownItem.
             for (const auto &item : PurchasedAppList_Model(v).dataList.value(0).updownItem)
                 titles << item.title;
             return titles;
         }},
        {"e-contract template documents",
         [](const QJsonValue &v) {
             QStringList names;
             for (const auto &item : EleContractTemplateList_Model(v).listData.value(0).list)
                 names << item.name;
             return names;
         }},
        {"building units",
         [](const QJsonValue &v) {
             QStringList names;
             for (const auto &unit : XiaoQuLouDongMsg_Model::fromJson(v).value(0).danyuan)
                 names << unit.name;
             return names;
         }},
        {"unit floors",
         [](const QJsonValue &v) {
             QStringList names;
             // The reply for this case is a single unit and not a list of buildings, so there is
             // no row to pick before reading the floors.
             for (const auto &floor : JingGengLouDongMessage_Model::unitFromJson(v).floors)
                 names << floor.name;
             return names;
         }},
        {"floor plan tags", [](const QJsonValue &v) { return RoomDetail_Model::fromJson(v).huxing.tags; }},
    };
}

} // namespace

void TestReplyFields::recordsReadListsSentAsJsonText_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("reply");   // %1 is where the list goes
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("expected");
    // Adds two rows per record that differ in what replaces %1 and share one expected list, so
    // both spellings have to give the same strings in the same order.
    const auto rows = [](const char *reader, const char *reply, const char *list, const QStringList &expected) {
        // Each record once with the list as an array and once as its text.
        const QByteArray text = QJsonDocument(QJsonArray{QString::fromUtf8(list)}).toJson(QJsonDocument::Compact);
        QTest::newRow(QByteArray(reader).append(", array").constData())
            << QString::fromUtf8(reader) << QByteArray(reply) << QByteArray(list) << expected;
        // QJsonDocument takes an array or an object as its root, so the text was wrapped in a
        // one-element array to have its quotes escaped, and the outer brackets are cut off here.
        // For example, ["看房"] becomes ["[\"看房\"]"] and then "[\"看房\"]", a JSON string ready to
        // stand in for %1.
        QTest::newRow(QByteArray(reader).append(", JSON text").constData())
            << QString::fromUtf8(reader) << QByteArray(reply) << text.mid(1, text.size() - 2) << expected;
    };
    rows("customer list tags", R"({"total":1,"data":[{"id":1,"tag":%1}]})", R"(["学区","急购"])", {"学区", "急购"});
    rows("customer tags", R"({"id":1,"tag":%1})", R"(["学区","急购"])", {"学区", "急购"});
    rows("customer matched houses", R"({"id":1,"matchhouse":%1})", R"([{"id":3,"name":"滨江花园"}])", {"滨江花园"});
    rows("e-contract settings categories", R"({"category":%1})", R"([{"id":3,"name":"身份证"}])", {"身份证"});
    rows("job posting tags", R"({"total":1,"data":[{"id":5,"tags":%1}]})", R"(["五险","双休"])", {"五险", "双休"});
    rows("company profile photos", R"({"content":"","photos":%1})", R"(["a.png","b.png"])", {"a.png", "b.png"});
    // The key in this reply is tag, although the model's member is tags; the job posting and floor
    // plan replies use tags for the key as well.
    rows("follow-up tags", R"([{"id":1,"tag":%1}])", R"(["看房"])", {"看房"});
    rows("purchased app upgrades", R"([{"id":21,"type":1,"updownItem":%1}])", R"([{"packid":2,"title":"专业版"}])",
         {"专业版"});
    rows("e-contract template documents", R"([{"id":4,"type":0,"list":%1}])", R"([{"id":9,"name":"买卖合同"}])",
         {"买卖合同"});
    rows("building units", R"([{"id":7,"name":"3","danyuan":%1}])", R"([{"id":1,"name":"1"}])", {"1"});
    // The list holds records that have a list of their own, so in the JSON text spelling the empty
    // rooms array is inside the string too.
    rows("unit floors", R"({"id":2,"name":"1","floors":%1})", R"([{"id":5,"name":"6","rooms":[]}])", {"6"});
    rows("floor plan tags", R"({"huxing":{"id":1,"tags":%1}})", R"(["南北通透"])", {"南北通透"});
}

void TestReplyFields::recordsReadListsSentAsJsonText()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, list);
    QFETCH(QStringList, expected);
    const ListReader read = listReaders().value(reader);
    // A name that is not in the table gives an empty std::function, and calling that would throw.
    // The check stops the row first and prints the name that was not found.
    QVERIFY2(read, qPrintable(reader));
    QJsonParseError error;
    // Some replies are objects and some are arrays; the added brackets make the root an array in
    // both cases, and at(0) takes the reply out again. With {"id":1,"tag":%1} the parsed text is
    // [{"id":1,"tag":["学区","急购"]}]. The replacement changes this row's fetched copy, not the
    // table.
    const QJsonDocument document = QJsonDocument::fromJson("[" + reply.replace("%1", list) + "]", &error);
    // Checked before reading, so that a mistake in a hand-written reply shows up as a parse error
    // and not as a model that lost its list.
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(read(document.array().at(0)), expected);
}

void TestReplyFields::recordsReadNumbersSpeltAsText_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<double>("expected");
    // The reader's name doubles as the row's tag, so one name serves for the lookup and for the
    // test output.
    const auto row = [](const char *reader, const char *reply, double expected) {
        QTest::newRow(reader) << QString::fromUtf8(reader) << QByteArray(reply) << expected;
    };
    row("customer list row id", R"({"total":1,"data":[{"id":"15"}]})", 15);
    // The data array is empty on purpose: the total has to come from its own field and not from
    // counting rows, which would give 0.
    row("customer list total", R"({"total":"3","data":[]})", 3);
    row("e-contract settings store", R"({"storeid":"4","companyswitch":"1"})", 4);
    row("e-contract template type", R"([{"id":4,"type":"1","list":[]}])", 1);
    row("coupon id", R"([{"id":"12","name":"满减"}])", 12);
    row("purchased app id", R"([{"id":"21","type":1}])", 21);
    row("new-house report id", R"({"total":1,"data":[{"id":"8"}]})", 8);
    // The one expected value with a fraction; a reader that went through an integer would give 12
    // and fail.
    row("site listing price", R"({"total":1,"data":[{"id":3,"price":"12.5"}]})", 12.5);
    // The row's own id is 3 and its itemid is "37", so mixing up the two fields is noticed as
    // well.
    row("carousel advert item", R"([{"id":3,"type":3,"itemid":"37"}])", 37);
    row("contract list total", R"({"total":"6","data":[]})", 6);
    row("staff list id", R"({"total":1,"data":[{"id":"9"}]})", 9);
    row("call list id", R"({"total":1,"data":[{"id":"11"}]})", 11);
    row("listing role id", R"([{"id":"32","type":5}])", 32);
    row("new-house project total", R"({"total":"40","data":[]})", 40);
    row("estate building id", R"([{"id":"7","name":"3"}])", 7);
}

void TestReplyFields::recordsReadNumbersSpeltAsText()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, reply);
    QFETCH(double, expected);
    const Reader read = readers().value(reader);
    QVERIFY2(read, qPrintable(reader));
    const QJsonValue value = QJsonDocument::fromJson("[" + reply + "]").array().at(0);
    // QCOMPARE allows doubles a tiny relative difference. No row expects 0, so a field that falls
    // back to 0 when it meets text fails here.
    QCOMPARE(read(value), expected);
}

QTEST_MAIN(TestReplyFields)
#include "tst_replyfields.moc"
