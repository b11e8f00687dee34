#include "BaseMessage_SqlTable.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString kBaseMessageTable = QStringLiteral("basemessage_16");

const QStringList &columns()
{
    static const QStringList list{
        QStringLiteral("id"),
        QStringLiteral("zhuangxiu"),
        QStringLiteral("fangchan"),
        QStringLiteral("housetype"),
        QStringLiteral("tag"),
        QStringLiteral("area"),
        QStringLiteral("job"),
        QStringLiteral("property1"),
        QStringLiteral("property2"),
        QStringLiteral("traffic"),
        QStringLiteral("renttag"),
        QStringLiteral("saletag"),
        QStringLiteral("payway"),
        QStringLiteral("storelist"),
        QStringLiteral("stafflist"),
        QStringLiteral("cloudrefreshtime"),
        QStringLiteral("cloudarea"),
        QStringLiteral("leftapp"),
        QStringLiteral("clouddistrict"),
        QStringLiteral("hutype"),
        QStringLiteral("salecontractshowsort"),
        QStringLiteral("rentcontractshowsort"),
        QStringLiteral("customersaleset"),
        QStringLiteral("customerrentset"),
        QStringLiteral("customerbaseset"),
        QStringLiteral("elecontractset"),
        QStringLiteral("salecontractset"),
        QStringLiteral("rentcontractset"),
        QStringLiteral("customernewhouseset"),
        QStringLiteral("ringletbaseset"),
    };
    return list;
}

bool isIntegerColumn(const QString &column)
{
    return column == QLatin1String("id") || column == QLatin1String("cloudrefreshtime");
}

bool isContainer(const QVariant &value)
{
    const int type = value.userType();
    return type == QMetaType::QVariantMap || type == QMetaType::QVariantList || type == QMetaType::QVariantHash
           || type == QMetaType::QStringList;
}

// A column's stored text; a value read out of the stored JSON is read with
// core/JsonFields.h, as the server's reply it was copied from.
QString scalarText(const QVariant &value)
{
    return isContainer(value) ? QString() : value.toString();
}

}

BaseMessage_SqlTable::BaseMessage_SqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    QSqlDatabase db = database(UserDB);
    if (!db.isValid() || isHaveTable(kBaseMessageTable, UserDB))
        return;

    QStringList definitions;
    for (const QString &column : columns())
        definitions << QStringLiteral("%1 %2").arg(quoted(column), isIntegerColumn(column) ? QStringLiteral("int") : QStringLiteral("varchar"));
    if (!createTable(QStringLiteral("create table %1(%2)").arg(quoted(kBaseMessageTable), definitions.join(QLatin1Char(','))), UserDB))
        return;

    QStringList placeholders;
    for (int i = 0; i < columns().size(); ++i)
        placeholders << QStringLiteral("?");
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("insert into %1 values(%2)").arg(quoted(kBaseMessageTable), placeholders.join(QLatin1Char(','))))) {
        reportFailure(query);
        return;
    }
    for (const QString &column : columns()) {
        if (column == QLatin1String("id"))
            query.addBindValue(1);
        else if (column == QLatin1String("cloudrefreshtime"))
            query.addBindValue(0);
        else
            query.addBindValue(QStringLiteral(""));
    }
    if (!query.exec())
        reportFailure(query);
}

QString BaseMessage_SqlTable::tableName()
{
    return kBaseMessageTable;
}

QStringList BaseMessage_SqlTable::columnNames()
{
    return columns();
}

bool BaseMessage_SqlTable::updateValue(QString column, QVariant value)
{
    if (!columns().contains(column))
        return false;
    return setSingleRowValue(UserDB, kBaseMessageTable, column, value);
}

QVariantMap BaseMessage_SqlTable::readMessage()
{
    QVariantMap row;
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return row;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from %1 where id=1").arg(quoted(kBaseMessageTable))))
        return row;
    // A table made by an older version may have fewer columns; values are
    // named by position, as far as both lists reach.
    while (query.next()) {
        const int count = qMin(query.record().count(), columns().size());
        for (int i = 0; i < count; ++i)
            row.insert(columns().at(i), query.value(i));
    }
    return row;
}

void BaseMessage_SqlTable::ensureRow(QVariantMap &row)
{
    if (row.isEmpty())
        row = readMessage();
}

QList<QVariantMap> BaseMessage_SqlTable::mapList(const QString &column, QVariantMap &row)
{
    ensureRow(row);
    return jsonToMapVector(scalarText(row.value(column)));
}

QStringList BaseMessage_SqlTable::splitColumn(const QString &column, QVariantMap &row)
{
    ensureRow(row);
    return scalarText(row.value(column)).split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QStringList BaseMessage_SqlTable::contractTags(const QString &column, QVariantMap &row)
{
    ensureRow(row);
    const QVariantMap set = jsonToVariantMap(scalarText(row.value(column)));
    return jsonfields::text(set.value(QStringLiteral("tags"))).split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QStringList BaseMessage_SqlTable::customerTexts(const QString &column, const QString &key, QVariantMap &row)
{
    ensureRow(row);
    const QVariant value = jsonToVariantMap(scalarText(row.value(column))).value(key);
    QStringList texts;
    for (const QString &text : jsonfields::texts(value)) {
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

QList<QVariantMap> BaseMessage_SqlTable::getZhuangXiuList(QVariantMap &row)
{
    return mapList(QStringLiteral("zhuangxiu"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getFangChanList(QVariantMap &row)
{
    return mapList(QStringLiteral("fangchan"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getHouseTypeList(QVariantMap &row)
{
    return mapList(QStringLiteral("housetype"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getTagList(QVariantMap &row)
{
    return mapList(QStringLiteral("tag"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getHuTypeList(QVariantMap &row)
{
    return mapList(QStringLiteral("hutype"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getAreaList(QVariantMap &row)
{
    return mapList(QStringLiteral("area"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getAllAreaList(QVariantMap &row)
{
    QList<QVariantMap> areas;
    const QList<QVariantMap> districts = mapList(QStringLiteral("area"), row);
    for (const QVariantMap &district : districts) {
        for (QVariantMap area : jsonfields::maps(district.value(QStringLiteral("area")))) {
            area.insert(QStringLiteral("area_id"), jsonfields::number(district.value(QStringLiteral("id"))));
            area.insert(QStringLiteral("area_name"), jsonfields::text(district.value(QStringLiteral("name"))));
            area.insert(QStringLiteral("area_lng"), jsonfields::text(district.value(QStringLiteral("lng"))));
            area.insert(QStringLiteral("area_lat"), jsonfields::text(district.value(QStringLiteral("lat"))));
            areas << area;
        }
    }
    return areas;
}

QList<QVariantMap> BaseMessage_SqlTable::getJobList(QVariantMap &row)
{
    return mapList(QStringLiteral("job"), row);
}

QStringList BaseMessage_SqlTable::getProperty1List(QVariantMap &row)
{
    return splitColumn(QStringLiteral("property1"), row);
}

QStringList BaseMessage_SqlTable::getProperty2List(QVariantMap &row)
{
    return splitColumn(QStringLiteral("property2"), row);
}

QStringList BaseMessage_SqlTable::getTrafficList(QVariantMap &row)
{
    return splitColumn(QStringLiteral("traffic"), row);
}

QStringList BaseMessage_SqlTable::getRentTagList(QVariantMap &row)
{
    return splitColumn(QStringLiteral("renttag"), row);
}

QStringList BaseMessage_SqlTable::getSaleTagList(QVariantMap &row)
{
    return splitColumn(QStringLiteral("saletag"), row);
}

QStringList BaseMessage_SqlTable::getPayWayList(QVariantMap &row)
{
    return splitColumn(QStringLiteral("payway"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getStoreList(QVariantMap &row)
{
    return mapList(QStringLiteral("storelist"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getStaffList(QVariantMap &row)
{
    return mapList(QStringLiteral("stafflist"), row);
}

int BaseMessage_SqlTable::getCloudRefreshTime(QVariantMap &row)
{
    ensureRow(row);
    const QVariant value = row.value(QStringLiteral("cloudrefreshtime"));
    if (isContainer(value))
        return 0;
    bool ok = false;
    const int seconds = value.toInt(&ok);
    return ok ? seconds : 0;
}

QList<QVariantMap> BaseMessage_SqlTable::getCloudArea(QVariantMap &row)
{
    return mapList(QStringLiteral("cloudarea"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getLeftAppList(QVariantMap &row)
{
    return mapList(QStringLiteral("leftapp"), row);
}

QStringList BaseMessage_SqlTable::getCloudDistrictList(QVariantMap &row)
{
    return splitColumn(QStringLiteral("clouddistrict"), row);
}

QVariantMap BaseMessage_SqlTable::getEleContractSet(QVariantMap &row)
{
    ensureRow(row);
    return jsonToVariantMap(scalarText(row.value(QStringLiteral("elecontractset"))));
}

QStringList BaseMessage_SqlTable::getSaleContractTags(QVariantMap &row)
{
    return contractTags(QStringLiteral("salecontractset"), row);
}

QStringList BaseMessage_SqlTable::getRentContractTags(QVariantMap &row)
{
    return contractTags(QStringLiteral("rentcontractset"), row);
}

QStringList BaseMessage_SqlTable::getCustomerSaleTags(QVariantMap &row)
{
    return customerTexts(QStringLiteral("customersaleset"), QStringLiteral("tags"), row);
}

QStringList BaseMessage_SqlTable::getCustomerRentTags(QVariantMap &row)
{
    return customerTexts(QStringLiteral("customerrentset"), QStringLiteral("tags"), row);
}

QStringList BaseMessage_SqlTable::getCustomerNewHouseTags(QVariantMap &row)
{
    return customerTexts(QStringLiteral("customernewhouseset"), QStringLiteral("tags"), row);
}

QStringList BaseMessage_SqlTable::getCustomerSalePayWays(QVariantMap &row)
{
    return customerTexts(QStringLiteral("customersaleset"), QStringLiteral("fukuan"), row);
}

QStringList BaseMessage_SqlTable::getCustomerRentPayWays(QVariantMap &row)
{
    return customerTexts(QStringLiteral("customerrentset"), QStringLiteral("fukuan"), row);
}

QStringList BaseMessage_SqlTable::getCustomerNewHousePayWays(QVariantMap &row)
{
    return customerTexts(QStringLiteral("customernewhouseset"), QStringLiteral("fukuan"), row);
}

QList<QVariantMap> BaseMessage_SqlTable::getCustomerBaseSetItem(bool onlyChosen, QVariantMap &row)
{
    ensureRow(row);
    const QVariant item = jsonToVariantMap(scalarText(row.value(QStringLiteral("customerbaseset")))).value(QStringLiteral("item"));
    // The items travel as a JSON text inside the object, or as the list.
    const QList<QVariantMap> items = jsonfields::maps(item);
    if (!onlyChosen)
        return items;
    QList<QVariantMap> chosen;
    for (const QVariantMap &entry : items) {
        if (jsonfields::flag(entry.value(QStringLiteral("choose"))))
            chosen << entry;
    }
    return chosen;
}

QString BaseMessage_SqlTable::getCustomerSetStates(int customerType, QString state, QVariantMap &row)
{
    QString column;
    switch (customerType) {
    case 0: column = QStringLiteral("customersaleset"); break;
    case 1: column = QStringLiteral("customerrentset"); break;
    case 2: column = QStringLiteral("customernewhouseset"); break;
    default: return state;
    }
    ensureRow(row);
    const QVariant states = jsonToVariantMap(scalarText(row.value(column))).value(QStringLiteral("state"));
    for (const QVariantMap &entry : jsonfields::maps(states)) {
        if (jsonfields::text(entry.value(QStringLiteral("title"))) != state)
            continue;
        const QString label = jsonfields::text(entry.value(QStringLiteral("lable")));
        return label.isEmpty() ? state : QStringLiteral("%1(%2)").arg(label, state);
    }
    return state;
}

bool BaseMessage_SqlTable::isRingletOpen(QVariantMap &row)
{
    ensureRow(row);
    return jsonfields::flag(jsonToVariantMap(scalarText(row.value(QStringLiteral("ringletbaseset")))).value(QStringLiteral("isopen")));
}

bool BaseMessage_SqlTable::getRingletSet(int kind, QVariantMap &row)
{
    static const QList<QStringList> paths{
        {QStringLiteral("housebook"), QStringLiteral("sale"), QStringLiteral("A")},
        {QStringLiteral("housebook"), QStringLiteral("sale"), QStringLiteral("B")},
        {QStringLiteral("housebook"), QStringLiteral("sale"), QStringLiteral("C")},
        {QStringLiteral("housebook"), QStringLiteral("sale"), QStringLiteral("D")},
        {QStringLiteral("housebook"), QStringLiteral("rent"), QStringLiteral("choose")},
        {QStringLiteral("clientbook"), QStringLiteral("ershoufang")},
        {QStringLiteral("clientbook"), QStringLiteral("zufang")},
        {QStringLiteral("clientbook"), QStringLiteral("xinfang")},
        {QStringLiteral("hetong"), QStringLiteral("ershoufang")},
        {QStringLiteral("hetong"), QStringLiteral("zufang")},
    };
    ensureRow(row);
    if (kind < 0 || kind >= paths.size())
        return false;
    const QStringList &keys = paths.at(kind);
    QVariantMap level = jsonToVariantMap(scalarText(row.value(QStringLiteral("ringletbaseset"))));
    for (int i = 0; i + 1 < keys.size(); ++i)
        level = jsonfields::record(level.value(keys.at(i)));
    return jsonfields::flag(level.value(keys.last()));
}
