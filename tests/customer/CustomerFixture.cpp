/*
 * Writes the signed-in user, the rights and the customer list settings into the local databases as
 * compact JSON texts, and builds customer objects for tests to use as server data. openDatabases
 * sets the globals userKey and companyIdText and comes first, because signInAs and
 * storeCustomerSettings write through the table classes. The remaining functions build JSON or
 * test rows and touch no database.
 */
#include "CustomerFixture.h"

#include <QtTest>

#include "core/AppGlobals.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace CustomerFixture {

const QString kMe = QStringLiteral("13800000003");
const QString kOther = QStringLiteral("13900000002");

bool openDatabases()
{
    // The && leaves the company database alone when the user database fails to open; the caller
    // gets false either way.
    userKey = kMe;
    companyIdText = QStringLiteral("7");
    return BaseSqlObject().createDB(UserDB) && BaseSqlObject().createDB(CompanyDB);
}

void signInAs(bool manager, const Rights &rights, const QString &phone)
{
    UserMessage_DataSqlTable user;
    // The company id 7 agrees with the companyIdText that openDatabases sets.
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", phone.isEmpty() ? kMe : phone}, {"userid", 3}, {"name", "周晓雯"}};
    user.updateValue(QStringLiteral("init"),
                     QString::fromUtf8(QJsonDocument(QJsonObject{{"companyid", 7}, {"userinfo", info}}).toJson(QJsonDocument::Compact)));
    QJsonArray content;
    for (const auto &[id, range, sons] : rights) {
        QJsonObject item{{"id", id}, {"selected", true}, {"sons", sons}};
        // A negative range leaves the key out: a range of -1 stores no "range", while 0 stores
        // "range": 0.
        if (range >= 0)
            item.insert(QStringLiteral("range"), range);
        content.append(item);
    }
    // All rights go into one group; an empty list still stores that group, with an empty content
    // array.
    const QJsonArray groups{QJsonObject{{"id", 3}, {"title", "客源"}, {"content", content}}};
    user.updateValue(QStringLiteral("userauth"), QString::fromUtf8(QJsonDocument(groups).toJson(QJsonDocument::Compact)));
}

void storeCustomerSettings(const QList<int> &categories)
{
    QJsonArray items;
    for (int id : categories)
        items.append(QJsonObject{{"id", id}, {"choose", true}});
    QJsonArray columns;
    for (int id : {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 59, 63})
        columns.append(QJsonObject{{"id", id}, {"choose", true}});
    auto text = [](const QJsonArray &array) { return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)); };
    // Both arrays go in as strings of JSON, not as nested arrays, so a reader has to parse twice.
    const QJsonObject set{{"item", text(items)}, {"liebiaoitem", text(columns)}};
    BaseMessage_SqlTable().updateValue(QStringLiteral("customerbaseset"),
                                       QString::fromUtf8(QJsonDocument(set).toJson(QJsonDocument::Compact)));
}

// Only an ntype of 0 fills author and authorphone. customer(5, 1) has both empty, whatever
// authorPhone is.
QJsonObject customer(int id, int ntype, bool sike, const QString &authorPhone)
{
    return QJsonObject{
        {"id", id},
        {"name", QStringLiteral("李四")},
        {"sex", QStringLiteral("女")},
        {"phone", QStringLiteral("13912345678")},
        {"source", QStringLiteral("网络")},
        {"daikancount", 3},
        {"demand", QJsonObject{{"needcity", "合肥"}, {"needarea", "政务区"}, {"mianji", "80"}, {"tmianji", "120"},
                               {"price", "100"}, {"tprice", "150"}, {"floor", "2"}, {"tfloor", "10"}}},
        {"matchhouse", QJsonArray{QJsonObject{{"id", 7}, {"name", "翠湖苑<b>3</b>"}}, QJsonObject{{"id", 9}, {"name", "b"}}}},
        {"tag", QJsonArray{"学区"}},
        {"fukuan", "按揭,全款"},
        {"remark", ""},
        {"state", "A"},
        {"sike", sike},
        {"sikeday", "5天"},
        {"author", ntype == 0 ? "张三" : ""},
        {"storename", "总店"},
        {"authorstoreid", 1},
        {"authorphone", ntype == 0 ? authorPhone : QString()},
        {"chengjiao", false},
        {"ntype", ntype},
        {"clientstate", "强意向(A)"},
    };
}

// Call it from a _data slot, since rows can be added only while a test's table is being filled.
void addIdsNamingNoCustomer()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("zero") << QJsonValue(0);
    QTest::newRow("negative") << QJsonValue(-5);
    QTest::newRow("fraction") << QJsonValue(12.5);
    QTest::newRow("with a unit") << QJsonValue(QStringLiteral("12号"));
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
}

// row is a copy, so the caller's object keeps its id.
QJsonObject withId(QJsonObject row, const QJsonValue &id)
{
    if (id.isUndefined())
        row.remove(QStringLiteral("id"));
    else
        row.insert(QStringLiteral("id"), id);
    return row;
}

} // namespace CustomerFixture
