/*
 * Turns plain values into what the listing pages send and show, with no state between calls beyond
 * a constant colour table. Outgoing data runs through searchConditions, which resolves district
 * names to ids, then listFields, which puts the paging fields in front, and bodyOf, which encodes
 * the result. Incoming data is a record map: recordOf blanks the placeholder school texts, and the
 * text, photo and contact functions read such a map by key. Each function works on its arguments
 * alone, so they can be called in any order and checked without a widget.
 */
#include "HouseCircleRules.h"
#include "core/NumberText.h"
#include "core/FigureText.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"

#include "core/FormBody.h"
#include "core/GlobalHelpers.h"
#include "market/MarketTables.h"
#include "widgets/kit/VendorSite.h"

#include <QUrl>
#include <QUrlQuery>

namespace housecircle {

QByteArray bodyOf(const FieldList &fields)
{
    FormBody body;
    for (const auto &field : fields)
        body.add(field.first, field.second);
    return body.toUtf8();
}

// Only 0 counts as sale; any other list type, not just 1, gives 14.
int objectTypeOf(int listType)
{
    return listType == 0 ? 13 : 14;
}

int boundedPageSize(int size)
{
    // A size out of range falls back to 20 instead of being cut to the nearest limit: 30 stays 30,
    // but 31 and 0 both become 20.
    return size >= 1 && size <= 30 ? size : 20;
}

FieldList listFields(int type, int mtype, int pageIndex, int pageSize, const FieldList &conditions,
                     int searchContent)
{
    FieldList fields{{QStringLiteral("type"), QString::number(type)},
                     {QStringLiteral("mtype"), QString::number(mtype)},
                     {QStringLiteral("pageindex"), QString::number(pageIndex)},
                     {QStringLiteral("pagesize"), QString::number(pageSize)}};
    // Conditions are appended as they come. The field list is a list of pairs, not a map, so their
    // order and any repeated key are kept.
    fields << conditions;
    if (searchContent == 2)
        fields << qMakePair(QStringLiteral("searchcontent"), QStringLiteral("collection"));
    return fields;
}

QStringList districtIdsOf(const QString &chosen, const QList<QVariantMap> &dictionary)
{
    QStringList names;
    for (const QString &part : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << part.trimmed();
    QStringList ids;
    // Walking the dictionary rather than the typed names gives the ids in dictionary order, and a
    // name typed twice still yields one id. With A as 1 and B as 2, the text "B, A" gives 1 then
    // 2; a name the dictionary does not hold adds nothing.
    for (const QVariantMap &district : dictionary) {
        if (names.contains(jsonfields::text(district.value(QStringLiteral("name")))))
            ids << RecordId::of(district.value(QStringLiteral("id"))).toString();
    }
    return ids;
}

FieldList searchConditions(const SearchParamValue &s, const QList<QVariantMap> &dictionary)
{
    FieldList fields;
    // Leaves an unset condition out of the request altogether instead of sending it with an empty
    // value.
    auto add = [&fields](const char *name, const QString &value) {
        if (!value.isEmpty())
            fields << qMakePair(QString::fromLatin1(name), value);
    };
    // When no name matches, the joined text is empty and add drops the field.
    if (!s.districtNames.isEmpty())
        add("districts", districtIdsOf(s.districtNames, dictionary).join(QLatin1Char(',')));
    add("houseid", s.houseNumber);
    add("mjone", s.areaMin);
    add("mjtwo", s.areaMax);
    add("priceone", s.priceMin);
    add("pricetwo", s.priceMax);
    add("floorOne", s.floorMin);
    add("floorTwo", s.floorMax);
    add("upriceone", s.unitPriceMin);
    add("upricetwo", s.unitPriceMax);
    add("dongno", s.buildingNumber);
    add("fangno", s.roomNumber);
    // The empty state has to be tested first, since the comparison below would otherwise turn "not
    // chosen" into "0", a condition of its own.
    if (!s.photoState.isEmpty())
        add("haveimg", s.photoState == QStringLiteral("有图") ? QStringLiteral("1") : QStringLiteral("0"));
    add("renovation", s.renovationName);
    add("housename", s.communityName);
    add("addtimeone", s.publishFrom);
    add("addtimetwo", s.publishTo);
    add("hutype", s.layoutName);
    return fields;
}

QStringList itemsOf(const QVariant &value)
{
    // The flag tells a value that is no list from a list that is empty; only the former is split
    // as text. An empty text splits into one empty item, which the removal below takes out again,
    // so it ends as no items.
    bool isList = false;
    jsonfields::list(value, &isList);
    QStringList items = isList ? jsonfields::texts(value) : jsonfields::text(value).split(QLatin1Char(','));
    items.removeAll(QString());
    return items;
}

QString numberText(const QVariant &value)
{
    double number = 0;
    if (!numbertext::read(value, &number))
        return market::unreadFigureText(value);
    // A stored text is shown as it is, unless it hides an exponent.
    const QString text = value.type() == QVariant::String ? value.toString().trimmed() : QString();
    // The text "12.50" returns here and keeps its last zero. "1e3" does not, and is written out
    // from the number read above.
    if (!text.isEmpty() && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    return plainDecimal(number, 4);
}

QString roomText(const QVariantMap &record)
{
    const QString building = jsonfields::text(record.value(QStringLiteral("buildingNo")));
    const QString room = jsonfields::text(record.value(QStringLiteral("roomNo")));
    if (building.isEmpty() && room.isEmpty())
        return QString();
    // The forms send 0 for "单元" (no unit) and older listings hold -1:
    // both join building and room with "#".
    const QString unitNo = jsonfields::text(record.value(QStringLiteral("unitNo")));
    // Building 3, unit 2 and room 501 give "3-2-501"; with unit 0 or -1 they give "3#501".
    const bool none = unitNo == QLatin1String("-1") || unitNo == QLatin1String("0");
    return building + (none ? QStringLiteral("#") : QStringLiteral("-%1-").arg(unitNo)) + room;
}

QStringList labelTexts(const QVariantMap &r, int listType)
{
    // t fetches a field as text and n as a figure through numberText, so prices and areas follow
    // its rules for exponents and unreadable values.
    auto t = [&r](const char *key) { return jsonfields::text(r.value(QLatin1String(key))); };
    auto n = [&r](const char *key) { return numberText(r.value(QLatin1String(key))); };
    const QString floors = QStringLiteral("楼层：%1/%2层")
                               .arg(figuretext::shown(r.value(QStringLiteral("floors"))),
                                    figuretext::shown(r.value(QStringLiteral("allfloors"))));
    // These five labels are common to both kinds. Each branch below adds fourteen, which makes
    // nineteen; the position in the list is the label's identity, so an entry added or moved in
    // one branch shifts every label after it.
    QStringList out{QStringLiteral("类型：%1").arg(t("housetype")), QStringLiteral("发布人：%1").arg(t("author")),
                    QStringLiteral("户型：%1").arg(t("hutype")), QStringLiteral("房源：%1").arg(t("propertysname")),
                    QStringLiteral("面积：%1平").arg(n("builtuparea"))};
    if (listType == 0) {
        out << floors << QStringLiteral("价格：%1万").arg(n("price")) << QStringLiteral("单价：%1元/平").arg(n("unitprice"))
            << QStringLiteral("装修：%1").arg(t("renovation")) << QStringLiteral("房产证：%1").arg(t("property"))
            << QStringLiteral("小学：%1").arg(t("primaryschool")) << QStringLiteral("中学：%1").arg(t("middleschool"))
            << QStringLiteral("车库：%1").arg(t("garage")) << QStringLiteral("产权：%1").arg(t("propertyquan"))
            << QStringLiteral("朝向：%1").arg(t("toward")) << QStringLiteral("钥匙：%1").arg(t("keys"))
            << QStringLiteral("发布：%1").arg(t("time")) << QStringLiteral("看房时间：%1").arg(t("seetime"))
            << QStringLiteral("交通：%1").arg(t("traffic"));
    } else {
        // Rent has the price before the floors, the reverse of sale, and two empty texts at the
        // end to reach the same length.
        out << QStringLiteral("月租：%1元/月").arg(n("price")) << floors << QStringLiteral("装修：%1").arg(t("renovation"))
            << QStringLiteral("付款方式：%1").arg(t("payway")) << QStringLiteral("租房方式：%1").arg(t("rentway"))
            << QStringLiteral("入住时间：%1").arg(t("ruzhutime")) << QStringLiteral("看房时间：%1").arg(t("seetime"))
            << QStringLiteral("交通：%1").arg(t("traffic")) << QStringLiteral("配套：%1").arg(t("peitao"))
            << QStringLiteral("钥匙：%1").arg(t("keys")) << QStringLiteral("朝向：%1").arg(t("toward"))
            << QStringLiteral("发布：%1").arg(t("time")) << QString() << QString();
    }
    return out;
}

QString contactLines(const QVariantMap &record)
{
    QStringList lines;
    for (const QVariant &value : jsonfields::list(record.value(QStringLiteral("contacts")))) {
        const QVariantMap contact = jsonfields::record(value);
        // The three texts go into one arg call, which fills all places in a single pass. Chained
        // calls would replace a "%2" that happens to stand inside a name.
        lines << QStringLiteral("%1(%2) %3")
                     .arg(jsonfields::text(contact.value(QStringLiteral("name"))),
                          jsonfields::text(contact.value(QStringLiteral("level"))),
                          jsonfields::text(contact.value(QStringLiteral("phone"))));
    }
    return lines.join(QLatin1Char('\n'));
}

QString tagColour(int index)
{
    static const QStringList colours{"#00B1FF", "#49C8A6", "#A060BC", "#F9933F", "#F94283", "#FDB800"};
    // The remainder of a negative number is negative in C++, so 6 is added before the second
    // remainder: -1 gives 5, the last colour, and 7 gives 1.
    return colours.at(((index % 6) + 6) % 6);
}

QList<QVariantMap> photoList(const QVariantMap &record)
{
    QList<QVariantMap> photos;
    const QVariantList pictures = jsonfields::list(record.value(QStringLiteral("picture")));
    for (int k = 0; k < pictures.size(); ++k) {
        const QString url = jsonfields::text(pictures.at(k));
        if (url.isEmpty())
            continue;
        // The name comes from the place in the stored list, not in the result: of three entries
        // with the second empty, the photos are named 1 and 3.
        photos << QVariantMap{{QStringLiteral("url"), url}, {QStringLiteral("name"), QString::number(k + 1)}};
    }
    return photos;
}

QString placeText(const QVariantMap &r)
{
    return jsonfields::text(r.value(QStringLiteral("districtname"))) + jsonfields::text(r.value(QStringLiteral("areaname")))
           + jsonfields::text(r.value(QStringLiteral("address"))) + jsonfields::text(r.value(QStringLiteral("name")));
}

QString mapUrl(const QString &pageRoot, const QString &lng, const QString &lat, const QString &place,
               const QString &city)
{
    QUrl url = addressUnder(pageRoot, QStringLiteral("map/search.html"));
    QUrlQuery query;
    // Fully encoded values: "&", "#", "+" and "=" stay inside their value.
    auto encoded = [](const QString &value) {
        // Percent-encoding leaves only ASCII characters, so the Latin-1 conversion loses nothing,
        // even for Chinese place names.
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    query.addQueryItem(QStringLiteral("lng"), encoded(lng));
    query.addQueryItem(QStringLiteral("lat"), encoded(lat));
    query.addQueryItem(QStringLiteral("name"), encoded(place));
    query.addQueryItem(QStringLiteral("city"), encoded(city));
    url.setQuery(query);
    // The encoded form has to be asked for, as the default of toString may decode parts for
    // display. A place "A&B" leaves here as name=A%26B.
    return url.toString(QUrl::FullyEncoded);
}

QVariantMap recordOf(const QVariantMap &reply)
{
    QVariantMap record = reply;
    // Without this labelTexts would print the word "null" behind the school labels. The reply
    // itself is not changed, and a missing key is not added.
    for (const char *key : {"primaryschool", "middleschool"}) {
        if (jsonfields::text(record.value(QLatin1String(key))) == QLatin1String("null"))
            record.insert(QLatin1String(key), QString());
    }
    return record;
}

} // namespace housecircle
