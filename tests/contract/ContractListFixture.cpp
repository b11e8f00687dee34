/*
 * Prepares the local databases for the contract list and form tests and supplies a staff reply.
 * openDatabases runs first; signInAs then writes the user's rows, while storeDictionaries and
 * storeColumns write the company's. Values are stored as compact JSON text, except the payment
 * ways, which are one comma-separated string.
 */
#include "ContractListFixture.h"

#include "core/AppGlobals.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonDocument>

namespace ContractListFixture {

const QString kMe = QStringLiteral("13800000003");

QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

bool openDatabases()
{
    // Both keys are in place before createDB runs; a failed user database skips the company one.
    userKey = kMe;
    companyIdText = QStringLiteral("7");
    return BaseSqlObject().createDB(UserDB) && BaseSqlObject().createDB(CompanyDB);
}

void signInAs(bool manager, const Rights &rights)
{
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", kMe}, {"userid", 3}, {"name", "周晓雯"}};
    user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(QJsonObject{{"companyid", 7}, {"userinfo", info}})
                                                                   .toJson(QJsonDocument::Compact)));
    QJsonArray content;
    for (const auto &[id, range] : rights) {
        QJsonObject item{{"id", id}, {"selected", true}};
        // A negative range leaves the key out altogether: {21, -1} stores only id and selected,
        // while {22, 0} stores range 0 as well.
        if (range >= 0)
            item.insert(QStringLiteral("range"), range);
        content.append(item);
    }
    const QJsonArray groups{QJsonObject{{"id", 5}, {"title", "合同"}, {"content", content}}};
    user.updateValue(QStringLiteral("userauth"), compact(groups));
}

void storeDictionaries()
{
    BaseMessage_SqlTable dictionary;
    dictionary.updateValue(QStringLiteral("area"), compact({QJsonObject{{"id", 5}, {"name", "政务区"}},
                                                            QJsonObject{{"id", 6}, {"name", "蜀山区"}}}));
    // Ids 1 and 3 share a name, so a lookup by name alone cannot tell them apart. The last two ids
    // exceed 2147483647, the largest 32-bit int, once as a JSON number and once as text.
    dictionary.updateValue(QStringLiteral("storelist"), compact({QJsonObject{{"id", 1}, {"name", "三里庵店"}},
                                                                 QJsonObject{{"id", 2}, {"name", "总店"}},
                                                                 QJsonObject{{"id", 3}, {"name", "三里庵店"}},
                                                                 QJsonObject{{"id", 3000000004.0}, {"name", "滨湖店"}},
                                                                 QJsonObject{{"id", "3000000005"}, {"name", "政务店"}}}));
    dictionary.updateValue(QStringLiteral("stafflist"), compact({QJsonObject{{"id", 11}, {"name", "张三"}},
                                                                 QJsonObject{{"id", 12}, {"name", "李四"}},
                                                                 QJsonObject{{"id", "3000000013"}, {"name", "王六"}}}));
    dictionary.updateValue(QStringLiteral("payway"), QStringLiteral("月付,季付"));
}

void storeColumns(int listKind, const QList<int> &ids)
{
    // The order of ids is the order of the stored columns, and each one is marked as chosen.
    QJsonArray items;
    for (int id : ids)
        items.append(QJsonObject{{"id", id}, {"choose", true}, {"title", "x"}});
    // Only kind 1 selects the rent key; any other kind writes the sale key.
    BaseMessage_SqlTable().updateValue(listKind == 1 ? QStringLiteral("rentcontractshowsort")
                                                     : QStringLiteral("salecontractshowsort"),
                                       compact(items));
}

QJsonArray staffReply()
{
    // Two entries share the name 张三 but differ in store and phone, so the name alone does not
    // identify a person.
    return {QJsonObject{{"id", 1}, {"name", "三里庵店"},
                        {"staff", QJsonArray{QJsonObject{{"name", "王五"}, {"phone", "13800000005"}},
                                             QJsonObject{{"name", "张三"}, {"phone", "13800000011"}}}}},
            QJsonObject{{"id", 2}, {"name", "总店"},
                        {"staff", QJsonArray{QJsonObject{{"name", "张三"}, {"phone", "13900000022"}}}}}};
}

} // namespace ContractListFixture
