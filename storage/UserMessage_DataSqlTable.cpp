#include "UserMessage_DataSqlTable.h"
#include "core/JsonFields.h"

#include "core/AppGlobals.h"
#include "platform/DataProtector.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {
const QString kUserTable = QStringLiteral("user_8");

// The stored record is the server's reply kept as it came: its values are
// read as every reply's are (core/JsonFields.h).
QVariantMap block(const QVariantMap &map, const char *key)
{
    return jsonfields::record(map.value(QLatin1String(key)));
}

int intOf(const QVariantMap &map, const char *key) { return jsonfields::number(map.value(QLatin1String(key))); }
bool flagOf(const QVariantMap &map, const char *key) { return jsonfields::flag(map.value(QLatin1String(key))); }
QString textOf(const QVariantMap &map, const char *key) { return jsonfields::text(map.value(QLatin1String(key))); }

// The chat signature of the record is a credential: it is kept sealed.
QVariant withSealedSignature(const QVariant &init)
{
    QJsonDocument document = QJsonDocument::fromJson(init.toString().toUtf8());
    if (!document.isObject())
        return init;
    QJsonObject record = document.object();
    QJsonObject weiliao = jsonfields::record(record.value(QStringLiteral("weiliao")));
    QString signature;
    if (!jsonfields::readText(weiliao.value(QStringLiteral("usersig")), &signature) || signature.isEmpty()
        || DataProtector::isProtected(signature))
        return init;
    // Without a key the signature is dropped rather than kept in clear.
    weiliao.insert(QStringLiteral("usersig"), DataProtector::protect(signature));
    record.insert(QStringLiteral("weiliao"), weiliao);
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

QString unsealedSignature(const QString &stored)
{
    if (!DataProtector::isProtected(stored))
        return stored;
    return DataProtector::unprotect(stored);
}

UserMessage_DataSqlTable::AuthItem readAuthItem(const QVariant &element)
{
    UserMessage_DataSqlTable::AuthItem item;
    const QVariantMap map = jsonfields::record(element);
    item.id = intOf(map, "id");
    item.selected = flagOf(map, "selected");
    item.count = intOf(map, "count");
    item.sons = textOf(map, "sons");
    // A range that is missing or not one of the four grants no records.
    int range = 0;
    if (jsonfields::readWhole(map.value(QStringLiteral("range")), &range) && range >= UserMessage_DataSqlTable::AuthRangeCompany
        && range <= UserMessage_DataSqlTable::AuthRangeArea)
        item.range = range;
    return item;
}
}

UserMessage_DataSqlTable::UserMessage_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    if (!isHaveTable(kUserTable, UserDB)) {
        createTable(QStringLiteral("create table %1(phone varchar primary key,init varchar,userauth varchar)").arg(quoted(kUserTable)),
                    UserDB);
        insertUserRow(userKey);
    }
}

QString UserMessage_DataSqlTable::tableName()
{
    return kUserTable;
}

QStringList UserMessage_DataSqlTable::columnNames()
{
    return {QStringLiteral("phone"), QStringLiteral("init"), QStringLiteral("userauth")};
}

bool UserMessage_DataSqlTable::insertUserRow(const QString &phone)
{
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("insert into %1 values(?,?,?)").arg(quoted(kUserTable)))) {
        query.addBindValue(phone);
        query.addBindValue(QStringLiteral(""));
        query.addBindValue(QStringLiteral(""));
        if (query.exec())
            return true;
    }
    reportFailure(query);
    return false;
}

bool UserMessage_DataSqlTable::updateValue(const QString &column, const QVariant &value)
{
    if (column != QLatin1String("init") && column != QLatin1String("userauth"))
        return false;
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("update %1 set %2=? where phone=?").arg(quoted(kUserTable), quoted(column)))) {
        query.addBindValue(column == QLatin1String("init") ? withSealedSignature(value) : value);
        query.addBindValue(userKey);
        if (query.exec())
            return true;
    }
    reportFailure(query);
    return false;
}

bool UserMessage_DataSqlTable::deleteUserRow()
{
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("delete from %1 where phone=?").arg(quoted(kUserTable))))
        return false;
    query.addBindValue(userKey);
    return query.exec();
}

UserMessage_DataSqlTable::UserMessageRow UserMessage_DataSqlTable::readUserMessage()
{
    UserMessageRow row;
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return row;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("select * from %1 where phone=?").arg(quoted(kUserTable))))
        return row;
    query.addBindValue(userKey);
    if (!query.exec())
        return row;
    while (query.next()) {
        const int columns = qMin(query.record().count(), 3);
        if (columns > 0)
            row.phone = query.value(0).toString();
        if (columns > 1)
            row.data = parseUserMessage(query.value(1).toString());
        if (columns > 2)
            row.userauth = query.value(2).toString();
    }
    return row;
}

UserMessage_DataSqlTable::UserMessageData UserMessage_DataSqlTable::getUserMessage()
{
    return readUserMessage().data;
}

UserMessage_DataSqlTable::UserMessageData UserMessage_DataSqlTable::parseUserMessage(const QString &init)
{
    const QVariantMap top = BaseSqlObject().jsonToVariantMap(init);
    UserMessageData data;
    if (top.isEmpty())
        return data;

    data.cityid = intOf(top, "cityid");
    data.companyid = RecordId::of(top.value(QStringLiteral("companyid")));
    data.cityname = textOf(top, "cityname");
    data.citylng = textOf(top, "citylng");
    data.citylat = textOf(top, "citylat");

    const QVariantMap user = block(top, "userinfo");
    data.userinfo.isindependent = flagOf(user, "isindependent");
    data.userinfo.ismanager = flagOf(user, "ismanager");
    data.userinfo.storeid = RecordId::of(user.value(QStringLiteral("storeid")));
    data.userinfo.userid = RecordId::of(user.value(QStringLiteral("userid")));
    data.userinfo.yonghuid = RecordId::of(user.value(QStringLiteral("yonghuid")));
    data.userinfo.name = textOf(user, "name");
    data.userinfo.phone = textOf(user, "phone");
    data.userinfo.headerphoto = textOf(user, "headerphoto");
    data.userinfo.company = textOf(user, "company");
    data.userinfo.store = textOf(user, "store");
    data.userinfo.scompanyname = textOf(user, "scompanyname");

    const QVariantMap soft = block(top, "softinfo");
    data.softinfo.version = textOf(soft, "version");
    data.softinfo.neturl = textOf(soft, "neturl");

    const QVariantMap service = block(top, "serviceinfo");
    data.serviceinfo.servicename = textOf(service, "servicename");
    data.serviceinfo.servicephone = textOf(service, "servicephone");
    data.serviceinfo.companyqq = textOf(service, "companyqq");
    data.serviceinfo.companytel = textOf(service, "companytel");
    data.serviceinfo.complainttel = textOf(service, "complainttel");
    data.serviceinfo.working = textOf(service, "working");

    for (const QVariant &value : jsonfields::list(top.value(QStringLiteral("limits"))))
        data.limits << jsonfields::number(value);

    data.jobname = textOf(top, "jobname");
    data.activity = textOf(top, "activity");
    data.activity2 = textOf(top, "activity2");

    const QVariantMap header = block(top, "hearder");
    data.hearder.headerurl58 = textOf(header, "headerurl58");
    data.hearder.headerurlganji = textOf(header, "headerurlganji");
    data.hearder.headerurl365 = textOf(header, "headerurl365");

    data.packshow = flagOf(top, "packshow");
    data.money = jsonfields::decimal(top.value(QStringLiteral("money")));

    const QVariantMap enterprise = block(top, "enterprise");
    data.enterprise.en = flagOf(enterprise, "en");
    data.enterprise.name = textOf(enterprise, "name");
    data.enterprise.logo1 = textOf(enterprise, "logo1");
    data.enterprise.logo2 = textOf(enterprise, "logo2");
    data.enterprise.startpage = textOf(enterprise, "startpage");
    data.enterprise.icophoto = textOf(enterprise, "icophoto");
    data.enterprise.havedesktop = flagOf(enterprise, "havedesktop");

    const QVariantMap offline = block(top, "offlineapp");
    data.offlineapp.mstore = flagOf(offline, "mstore");
    data.offlineapp.kanfangji = flagOf(offline, "kanfangji");

    data.isCall = flagOf(top, "isCall");
    data.zlp = flagOf(top, "zlp");
    data.anxuan = flagOf(top, "anxuan");

    const QVariantMap weiliao = block(top, "weiliao");
    data.weiliao.name = textOf(weiliao, "name");
    data.weiliao.identifier = textOf(weiliao, "identifier");
    data.weiliao.usersig = unsealedSignature(textOf(weiliao, "usersig"));

    const QStringList stores = textOf(top, "quyustore").split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &part : stores) {
        RecordId store;
        if (RecordId::read(part, &store))
            data.quyustore << store;
    }
    return data;
}

QList<UserMessage_DataSqlTable::AuthItem> UserMessage_DataSqlTable::authItems(const QList<QVariantMap> &rights)
{
    QList<AuthItem> items;
    for (const QVariantMap &group : rights) {
        // A module's rights come as a list or as its JSON text.
        for (const QVariant &element : jsonfields::list(group.value(QStringLiteral("content"))))
            items << readAuthItem(element);
    }
    return items;
}

UserMessage_DataSqlTable::AuthItem UserMessage_DataSqlTable::findAuthItem(int number, QList<QVariantMap> rights)
{
    if (rights.isEmpty())
        rights = jsonToMapVector(readUserMessage().userauth);
    const QList<AuthItem> items = authItems(rights);
    for (const AuthItem &item : items) {
        if (item.id == number)
            return item;
    }
    return AuthItem();
}

bool UserMessage_DataSqlTable::getAuthSelected(int item, QList<QVariantMap> rights)
{
    return findAuthItem(item, rights).selected;
}

bool UserMessage_DataSqlTable::mayBuyCompanyServices()
{
    const UserMessageRow row = readUserMessage();
    return row.data.userinfo.ismanager || getAuthSelected(5, jsonToMapVector(row.userauth));
}

int UserMessage_DataSqlTable::getAuthRange(int item, QList<QVariantMap> rights)
{
    return findAuthItem(item, rights).range;
}

int UserMessage_DataSqlTable::getAuthCount(int item, QList<QVariantMap> rights)
{
    return findAuthItem(item, rights).count;
}

QString UserMessage_DataSqlTable::getAuthSons(int item, QList<QVariantMap> rights)
{
    return findAuthItem(item, rights).sons;
}
