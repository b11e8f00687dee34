/*
 * Builds the starting state of the contract tests: stored rows that make a user signed in with
 * chosen rights, and JSON contracts with awkward values for the code under test. openDatabases
 * comes first, because signInAs and setRinglet write through the user and company tables. The
 * contract builders touch no storage and just return objects. The phone kMe and the store kMyStore
 * tie both sides together: a contract built with default arguments belongs to the signed-in user.
 */
#include "ContractFixture.h"

#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ContractFixture {

const QString kMe = QStringLiteral("13800000003");
const QString kOther = QStringLiteral("13900000002");

namespace {
// Takes an array or an object; a value that is neither goes through toObject() and comes out as
// {}.
QString compact(const QJsonValue &value)
{
    return value.isArray() ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                           : QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}
} // namespace

bool openDatabases()
{
    // The globals are set before either createDB call, and && leaves the company database unopened
    // when the user database fails.
    userKey = kMe;
    companyIdText = QStringLiteral("7");
    return BaseSqlObject().createDB(UserDB) && BaseSqlObject().createDB(CompanyDB);
}

void signInAs(bool manager, const Rights &rights, const QString &areaStores)
{
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", kMyStore}, {"phone", kMe}, {"userid", 3},
                           {"name", QStringLiteral("周晓雯")}};
    user.updateValue(QStringLiteral("init"),
                     compact(QJsonObject{{"companyid", 7}, {"userinfo", info}, {"quyustore", areaStores}}));
    // A right that is not listed is simply absent from the content, not stored as unselected. The
    // pair {22, 1} becomes id 22, selected true, range 1.
    QJsonArray content;
    for (const auto &[id, range] : rights)
        content.append(QJsonObject{{"id", id}, {"selected", true}, {"range", range}});
    user.updateValue(QStringLiteral("userauth"),
                     compact(QJsonArray{QJsonObject{{"id", 5}, {"title", QStringLiteral("合同")}, {"content", content}}}));
}

void setRinglet(bool open, bool sale, bool rent)
{
    // Flags are stored as the numbers 1 and 0, not as booleans: setRinglet(true, true, false)
    // gives isopen 1, ershoufang 1 and zufang 0.
    const QJsonObject set{{"isopen", open ? 1 : 0},
                          {"hetong", QJsonObject{{"ershoufang", sale ? 1 : 0}, {"zufang", rent ? 1 : 0}}}};
    BaseMessage_SqlTable().updateValue(QStringLiteral("ringletbaseset"), compact(set));
}

QJsonObject saleContract(int id, int status, int storeid, const QString &signer)
{
    // Difficult values sit side by side: markup and a literal %1 in the address (no arg() runs on
    // it), price as a number but heprice as text, an empty entry inside tags, a phone with spaces
    // and one of seven digits. For id 5, contractno is HT-5.
    return QJsonObject{
        {"id", id},
        {"status", status},
        {"storeid", storeid},
        {"qianren", QStringLiteral("王<b>x</b>")},
        {"qianrenphoto", ""},
        {"storename", QStringLiteral("三里庵店")},
        {"qianrenphone", signer},
        {"qiantime", "2026-03-02"},
        {"contractno", QStringLiteral("HT-%1").arg(id)},
        {"districtname", QStringLiteral("蜀山区")},
        {"uses", QStringLiteral("住宅")},
        {"builtuparea", 89.5},
        {"propertytime", "2010-05-01"},
        {"houseaddress", QStringLiteral("翠湖苑<b>x</b> %1 & = + % #")},
        {"price", 120},
        {"guohutime", "2026-04-01"},
        {"heprice", "118"},
        {"fukuantype", QStringLiteral("商贷")},
        {"paydkvalue", 80},
        {"daikanfei", 3000},
        {"selleryongjin", 12000},
        {"buyeryongjin", 12000},
        {"tuoguanvalue", 40},
        {"chanquanzhenghao", QStringLiteral("皖2010-001")},
        {"houseinfo", QStringLiteral("翠湖苑 3室2厅 <i>89㎡</i>")},
        {"houseid", 501},
        {"tags", QStringLiteral("学区,,满五")},
        {"sellerinfo", QJsonArray{QJsonObject{{"name", QStringLiteral("张<b>x</b>")}, {"idcard", "34010119800101%1"},
                                              {"phone", "139 1234 5678"}},
                                  QJsonObject{{"name", QStringLiteral("李%1")}, {"idcard", "340101198202020022"},
                                              {"phone", "13600001111"}}}},
        {"buyerinfo", QJsonArray{QJsonObject{{"name", QStringLiteral("赵六")}, {"idcard", "340101199003030033"},
                                             {"phone", "1351234"}}}},
    };
}

QJsonObject rentContract(int id, int status)
{
    // Holds empty cases the sale contract lacks: houseid 0, no tags and no buyer. Store and signer
    // are fixed to the signed-in user's.
    return QJsonObject{
        {"id", id},
        {"status", status},
        {"storeid", kMyStore},
        {"qianren", QStringLiteral("王五")},
        {"storename", QStringLiteral("三里庵店")},
        {"qianrenphone", kMe},
        {"qiantime", "2026-03-02"},
        {"contractno", QStringLiteral("ZL-%1").arg(id)},
        {"districtname", QStringLiteral("包河区")},
        {"builtuparea", "60"},
        {"uses", QStringLiteral("住宅")},
        {"price", 2500},
        {"equipment", 5000},
        {"fukuantype", QStringLiteral("押一付三")},
        {"deposit", QStringLiteral("空调,冰箱")},
        {"endtime", "2027-03-01"},
        {"houseinfo", QStringLiteral("滨湖世纪城")},
        {"houseid", 0},
        {"tags", ""},
        {"sellerinfo", QJsonArray{QJsonObject{{"name", QStringLiteral("孙七")}, {"idcard", "340101197001010011"},
                                              {"phone", "13712345678"}}}},
        {"buyerinfo", QJsonArray{}},
    };
}

QStringList sentFields(const standin::Request &request)
{
    // A list keeps repeated keys and their order, which a map would lose.
    QStringList fields;
    for (const auto &pair : request.form)
        fields << pair.first + QLatin1Char('=') + pair.second;
    return fields;
}

} // namespace ContractFixture
