/*
 * Turns list kinds, modes, panel searches and server rows into the paths, request fields and marks
 * of the cloud pages, and a collected detail into a house book record. A list request is built in
 * steps: searchFilter makes the filter, listFields sets paging before it and sort and mode after
 * it, and bodyOf encodes the pairs in that same order. No state is kept between calls, so a result
 * depends on the arguments alone. An unknown kind gives an empty path and type 0 and counts as not
 * rent.
 */
#include "CloudRules.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/SearchParamValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cloud {

QByteArray bodyOf(const FieldList &fields)
{
    FormBody body;
    for (const auto &field : fields)
        body.add(field.first, field.second);
    return body.toUtf8();
}

QString listPath(int kind)
{
    switch (kind) {
    case 1: return api::app_rentposts;
    case 2: return api::app_sellposts;
    case 3: return api::app_wantrentposts;
    case 4: return api::app_wantbuyposts;
    default: return QString();
    }
}

int promptType(int kind)
{
    switch (kind) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 6;
    case 4: return 5;
    default: return 0;
    }
}

bool isRentKind(int kind)
{
    return kind == 1 || kind == 3;
}

QString searchContent(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("history");
    case 2: return QStringLiteral("collection");
    case 3: return QStringLiteral("prompt");
    default: return QString();
    }
}

QString areaList(const QList<QVariantMap> &areas)
{
    QStringList titles;
    for (const QVariantMap &area : areas) {
        if (jsonfields::flag(area.value(QStringLiteral("choose"))))
            titles << jsonfields::text(area.value(QStringLiteral("title")));
    }
    // Comparing the counts tells a partial choice from a full one: 2 of 3 areas chosen gives their
    // two titles, 3 of 3 gives an empty text. With none chosen the join itself is empty.
    return titles.size() < areas.size() ? titles.join(QLatin1Char(',')) : QString();
}

int refreshSeconds(int stored)
{
    if (stored <= 0)
        return 0;
    // A stored 1 becomes 10 and 45 stays 45. Zero and negative values have left above, so the
    // floor of 10 cannot turn "no refresh" into a refresh.
    return qMax(10, stored);
}

QString roomTypes(const QString &layouts)
{
    static const char *const names[] = {"一室", "二室", "三室", "四室", "四室以上"};
    QStringList counts;
    for (int i = 0; i < 5; ++i) {
        // The counts come out in the table's order, not in the order of the text: "三室,一室" gives
        // "1,3".
        if (layouts.contains(QString::fromUtf8(names[i])))
            counts << QString::number(i + 1);
    }
    return counts.join(QLatin1Char(','));
}

FieldList searchFilter(const SearchParamValue &search, const QString &areas, int kind)
{
    FieldList fields;
    // The district pair is added even when both sources are empty, unlike the fields below.
    // Regions chosen in the panel replace the area list, they are not added to it.
    fields << qMakePair(QStringLiteral("district"), search.regionNames.isEmpty() ? areas : search.regionNames);
    // Skips an empty value, so a bound the user left open is absent from the request instead of
    // being sent blank.
    auto append = [&fields](const char *key, const QString &value) {
        if (!value.isEmpty())
            fields << qMakePair(QString::fromLatin1(key), value);
    };
    append("mjone", search.areaMin);
    append("mjtwo", search.areaMax);
    append("floorone", search.floorMin);
    append("floortwo", search.floorMax);
    // Both branches use the keys priceone and pricetwo, so the kind decides which pair of panel
    // values they carry. Unit prices go out for the sale kinds alone.
    if (isRentKind(kind)) {
        append("priceone", search.rentMin);
        append("pricetwo", search.rentMax);
    } else {
        append("priceone", search.priceMin);
        append("pricetwo", search.priceMax);
        append("upriceone", search.unitPriceMin);
        append("upricetwo", search.unitPriceMax);
    }
    append("phone", search.contactPhone);
    append("name", search.communityName);
    append("typename", search.useKindName);
    if (!search.roomKindNames.isEmpty())
        fields << qMakePair(QStringLiteral("roomtypes"), roomTypes(search.roomKindNames));
    return fields;
}

FieldList listFields(int pageSize, int pageIndex, const FieldList &filter, const FieldList &sort, int mode)
{
    FieldList fields;
    fields << qMakePair(QStringLiteral("pagesize"), QString::number(pageSize))
           << qMakePair(QStringLiteral("pageindex"), QString::number(pageIndex));
    // The lists are appended as they are, without merging equal keys, so filter and sort must not
    // repeat the paging keys.
    fields << filter << sort;
    const QString content = searchContent(mode);
    if (!content.isEmpty())
        fields << qMakePair(QStringLiteral("searchcontent"), content);
    return fields;
}

QStringList rowMarks(const QVariantMap &row)
{
    QStringList marks;
    // None sent is a new item; a status that is no small whole number marks
    // nothing rather than read as 0.
    const QVariant sent = row.value(QStringLiteral("hstatus"));
    int status = 0;
    if (sent.isValid() && !sent.isNull() && !jsonfields::readWhole(sent, &status))
        status = -1;
    // A missing "hstatus" has left status at 0 and gives "新", 1 gives "刷新", and 2 or the -1 of an
    // unreadable value gives neither mark.
    if (status == 0)
        marks << QStringLiteral("新");
    else if (status == 1)
        marks << QStringLiteral("刷新");
    if (jsonfields::flag(row.value(QStringLiteral("agent"))))
        marks << QStringLiteral("中介冒充");
    if (jsonfields::flag(row.value(QStringLiteral("hasimage"))))
        marks << QStringLiteral("有图");
    return marks;
}

} // namespace cloud

namespace cloud {

int recordType(int kind)
{
    switch (kind) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 6;
    case 4: return 5;
    default: return 0;
    }
}

QString plainNumber(const QString &text)
{
    QString rest = text;
    // Units are cut out wherever they stand and nothing is converted: "98.5万" becomes 98.5, not
    // 985000. The last entry is a no-break space in UTF-8, which the plain space before it does
    // not cover.
    for (const char *unit : {"平方米", "m²", "㎡", "元", "万", "月", "/", " ", "\xC2\xA0"})
        rest.remove(QString::fromUtf8(unit));
    // "80-100平方米" is left as "80-100", which is no number, so a range gives an empty text rather
    // than one of its ends.
    return numbertext::isNumber(rest) ? rest : QString();
}

QVariantMap houseRecord(const QVariantMap &detail)
{
    auto text = [&detail](const char *key) { return jsonfields::text(detail.value(QLatin1String(key))); };
    QVariantMap house;
    house.insert(QStringLiteral("name"), text("village").isEmpty() ? text("name") : text("village"));
    house.insert(QStringLiteral("buildingNo"), text("dongno"));
    house.insert(QStringLiteral("roomNo"), text("fangno"));
    house.insert(QStringLiteral("district"), text("district"));
    house.insert(QStringLiteral("address"), text("address"));
    const QStringList floors = text("floors").remove(QStringLiteral("层")).split(QLatin1Char('/'));
    // "5/18层" gives floor 5 of 18. A lone "5层" gives floor 5 and total 0, and a part that is no
    // whole number reads as 0.
    house.insert(QStringLiteral("floors"), floors.value(0).trimmed().toInt());
    house.insert(QStringLiteral("allfloors"), floors.size() >= 2 ? floors.at(1).trimmed().toInt() : 0);
    const QString price = plainNumber(text("price"));
    house.insert(QStringLiteral("price"), numbertext::valueOr(price));
    const QString area = plainNumber(text("builtuparea"));
    house.insert(QStringLiteral("builtuparea"), numbertext::valueOr(area));
    house.insert(QStringLiteral("primaryschool"), text("s_school"));
    house.insert(QStringLiteral("middleschool"), text("m_school"));
    // The form reads the keys in this order; each value a JSON string.
    auto json = [](const QString &value) {
        // The value is wrapped in an array so that the JSON writer escapes quotes and backslashes
        // in it; cutting off the two brackets leaves just the quoted string.
        const QString array = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
        return array.mid(1, array.size() - 2);
    };
    // The three values go into one arg() call, which replaces them in a single pass, so a name
    // that itself holds "%2" is not filled in again.
    house.insert(QStringLiteral("contacts"), QStringLiteral("[{\"name\":%1,\"level\":%2,\"phone\":%3}]")
                                                 .arg(json(text("contact")), json(QStringLiteral("先生")), json(text("tel"))));
    house.insert(QStringLiteral("renovation"), text("decorated"));
    // The same key means different things on the two sides: the detail's "types" becomes
    // "housetype", while its "housetype" becomes "hutype".
    house.insert(QStringLiteral("housetype"), text("types"));
    house.insert(QStringLiteral("hutype"), text("housetype"));
    house.insert(QStringLiteral("remark"), text("remark"));
    house.insert(QStringLiteral("source"), QStringLiteral("网络"));
    house.insert(QStringLiteral("photo"), jsonfields::texts(detail.value(QStringLiteral("imgs"))).join(QLatin1Char(',')));
    return house;
}

} // namespace cloud
