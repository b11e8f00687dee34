/*
 * Translates between the server's fields for city listings and what the widgets and the house book
 * need, without keeping any state. For a request, searchConditions and sortFields give name and
 * value pairs, listFields joins them with the page and the list mode, and bodyOf encodes them. For
 * a reply, rowOf tidies a row and withDisplayKeys adds the texts the table columns look up by key.
 * For a single listing, detailOf tidies the record, from which houseBookRecordOf, photoList and
 * placeText derive their results.
 */
#include "CityHouseRules.h"
#include "core/NumberText.h"
#include "core/GlobalHelpers.h"
#include "core/FigureText.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"

#include "core/FormBody.h"
#include "market/MarketTables.h"
#include "widgets/lists/HoverTableWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cityhouse {

// Puts the paging fields first, then filter, sort and list kind. Size 20, page 1 and CollectList
// with no filter or sort give pagesize=20, pageindex=1, searchcontent=collection.
FieldList listFields(int pageSize, int pageIndex, const FieldList &filter, const FieldList &sort, int mode)
{
    FieldList fields{{QStringLiteral("pagesize"), QString::number(pageSize)},
                     {QStringLiteral("pageindex"), QString::number(pageIndex)}};
    fields << filter << sort;
    switch (mode) {
    case HistoryList: fields << qMakePair(QStringLiteral("searchcontent"), QStringLiteral("history")); break;
    case CollectList: fields << qMakePair(QStringLiteral("searchcontent"), QStringLiteral("collection")); break;
    case NoticeList: fields << qMakePair(QStringLiteral("searchcontent"), QStringLiteral("prompt")); break;
    // The main list sends no searchcontent at all.
    default: break;
    }
    return fields;
}

QByteArray bodyOf(const FieldList &fields)
{
    FormBody body;
    for (const auto &field : fields)
        body.add(field.first, field.second);
    return body.toUtf8();
}

// Finds the room words anywhere in the text and gives their positions counted from 1, in the order
// of the table and not of the text: "三室,一室" gives "1,3". Text with none of the words gives an
// empty string.
QString roomTypesValue(const QString &text)
{
    static const char *const words[] = {"一室", "二室", "三室", "四室", "四室以上"};
    QStringList numbers;
    for (int i = 0; i < 5; ++i) {
        if (text.contains(QString::fromUtf8(words[i])))
            numbers << QString::number(i + 1);
    }
    return numbers.join(QLatin1Char(','));
}

// Turns the search panel's values into the server's parameter names. Unset values are left out,
// except roomtypes, which is sent even when no room type is chosen.
FieldList searchConditions(const SearchParamValue &s)
{
    FieldList fields;
    auto add = [&fields](const char *name, const QString &value) {
        if (!value.isEmpty())
            fields << qMakePair(QString::fromLatin1(name), value);
    };
    add("mOne", s.areaMin);
    add("mTwo", s.areaMax);
    add("floorOne", s.floorMin);
    add("floorTwo", s.floorMax);
    add("priceOne", s.priceMin);
    add("priceTwo", s.priceMax);
    add("eachOne", s.unitPriceMin);
    add("eachTwo", s.unitPriceMax);
    add("tel", s.contactPhone);
    add("quyu", s.districtNames);
    add("xiaoqu", s.communityName);
    add("dongNo", s.buildingNumber);
    add("fangNo", s.roomNumber);
    add("id", s.houseNumber);
    // The room-type choice of the city's panel (its item 48).
    fields << qMakePair(QStringLiteral("roomtypes"), roomTypesValue(s.roomKindNames));
    add("decoration", s.renovationName);
    add("s_school", s.primarySchool);
    add("m_school", s.middleSchool);
    add("addtimeOne", s.publishFrom);
    add("addtimeTwo", s.publishTo);
    add("updatetimeOne", s.updateFrom);
    add("updatetimeTwo", s.updateTo);
    return fields;
}

// Maps a column title to the server's sort field, so the titles here must match those in the
// column settings exactly. "单价" ascending gives sort=asc and field=each; an unknown title gives an
// empty list, which sortColumn takes as no change of order.
FieldList sortFields(const QString &title, bool ascending)
{
    static const QList<QPair<QString, QString>> fieldOfTitle{
        {QStringLiteral("总价"), QStringLiteral("price")},      {QStringLiteral("面积"), QStringLiteral("mianji")},
        {QStringLiteral("楼层"), QStringLiteral("floor")},      {QStringLiteral("单价"), QStringLiteral("each")},
        {QStringLiteral("发布时间"), QStringLiteral("datatime")}, {QStringLiteral("更新时间"), QStringLiteral("updatetime")},
    };
    for (const auto &pair : fieldOfTitle) {
        if (pair.first == title) {
            return {{QStringLiteral("sort"), ascending ? QStringLiteral("asc") : QStringLiteral("desc")},
                    {QStringLiteral("field"), pair.second}};
        }
    }
    return {};
}

QString numberText(const QVariant &value)
{
    // As the house book and the house circle show a listing's figures.
    double number = 0;
    // A value that cannot be read as a number goes to unreadFigureText instead of being shown as
    // 0.
    if (numbertext::read(value, &number))
        return plainDecimal(number, 4);
    return market::unreadFigureText(value);
}

// The server may send the word "null" as a school's name. It is emptied here, so that
// withDisplayKeys shows its "暂无" fallback instead of that word.
QVariantMap rowOf(const QVariantMap &reply)
{
    QVariantMap row = reply;
    for (const char *key : {"primaryschool", "middleschool"}) {
        if (jsonfields::text(row.value(QLatin1String(key))) == QLatin1String("null"))
            row.insert(QLatin1String(key), QString());
    }
    return row;
}

// Adds the key_ texts that the column settings refer to and keeps the server's own fields beside
// them, since isread, id and the like are still needed. Values are read from source and written to
// the copy, so a row that already has the keys comes out the same.
QVariantMap withDisplayKeys(const QVariantMap &source)
{
    QVariantMap row = source;
    auto text = [&source](const char *key) { return jsonfields::text(source.value(QLatin1String(key))); };
    auto orElse = [](const QString &value, const char *fallback) {
        return value.isEmpty() ? QString::fromUtf8(fallback) : value;
    };
    HouseTableItemData cell;
    // The three values are filled in by one arg call, so a "%1" inside a name is not replaced in
    // turn. Building 3, room 502 gives the name followed by "3#502".
    cell.text = QStringLiteral("%1%2#%3").arg(text("name"), text("buildingNo"), text("roomNo"));
    if (!text("photo").isEmpty())
        cell.leftTags << QStringLiteral("有图");
    row.insert(QStringLiteral("key_bianHao"), RecordId::of(source.value(QStringLiteral("id"))).toString());
    row.insert(QStringLiteral("key_area"), text("district"));
    row.insert(QStringLiteral("key_address"), HoverTableWidget::houseTableCellText(cell));
    row.insert(QStringLiteral("key_size"), QStringLiteral("%1㎡").arg(numberText(source.value(QStringLiteral("builtuparea")))));
    row.insert(QStringLiteral("key_unitprice"), text("unitprice"));
    row.insert(QStringLiteral("key_price"), QStringLiteral("%1万").arg(numberText(source.value(QStringLiteral("price")))));
    row.insert(QStringLiteral("key_housetype"), text("housetype"));
    row.insert(QStringLiteral("key_zhuangxiu"), text("renovation"));
    row.insert(QStringLiteral("key_follow"), orElse(text("follows"), "暂无跟进"));
    row.insert(QStringLiteral("key_updatatime"), text("lasttime"));
    row.insert(QStringLiteral("key_floor"), QStringLiteral("%1/%2层")
                                                .arg(figuretext::shown(source.value(QStringLiteral("floors"))),
                                                     figuretext::shown(source.value(QStringLiteral("allfloors")))));
    row.insert(QStringLiteral("key_s_school"), orElse(text("primaryschool"), "暂无"));
    row.insert(QStringLiteral("key_m_school"), orElse(text("middleschool"), "暂无"));
    row.insert(QStringLiteral("key_publishtime"), text("createtime"));
    row.insert(QStringLiteral("key_tags"), text("tags"));
    return row;
}

} // namespace cityhouse

namespace cityhouse {

// Applies the same school tidying as for a list row, then takes the "&nbsp;" marks out of address
// and remark. A field the reply lacks is not added.
QVariantMap detailOf(const QVariantMap &reply)
{
    QVariantMap detail = rowOf(reply);
    for (const char *key : {"address", "remark"}) {
        if (detail.contains(QLatin1String(key)))
            detail.insert(QLatin1String(key), jsonfields::text(detail.value(QLatin1String(key))).remove(QStringLiteral("&nbsp;")));
    }
    return detail;
}

// Rounds a decimal text half up without going through a double: "12345.5" gives 12346 and
// "12345.49" gives 12345. A sign, a second dot, a missing whole part or other characters give 0.
qint64 roundedUnitPrice(const QString &source)
{
    const QString text = source.trimmed();
    const int dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    auto digitsOnly = [](const QString &part) {
        for (const QChar ch : part) {
            // isDigit also accepts digits of other scripts, so the upper bound keeps to the plain
            // 0 to 9.
            if (!ch.isDigit() || ch.unicode() > '9')
                return false;
        }
        return true;
    };
    // At most 15 whole digits are taken, which keeps the conversion and the added 1 well within
    // qint64. An empty fraction passes, so "12" and "12." both give 12.
    if (whole.isEmpty() || whole.size() > 15 || !digitsOnly(whole) || !digitsOnly(fraction))
        return 0;
    qint64 value = whole.toLongLong();
    // The first decimal digit alone decides: from 5 up the value is at least a half, below 5 it is
    // less.
    if (!fraction.isEmpty() && fraction.at(0) >= QLatin1Char('5'))
        ++value;
    return value;
}

// Builds the house book's record from a listing's detail, renaming fields where the two differ,
// such as housetype to hutype. Contacts become a JSON array in text form with one entry, and
// photos one text joined by commas.
QVariantMap houseBookRecordOf(const QVariantMap &detail)
{
    auto text = [&detail](const char *key) { return jsonfields::text(detail.value(QLatin1String(key))); };
    QVariantMap record;
    for (const char *key : {"name", "buildingNo", "roomNo", "district", "address", "primaryschool", "middleschool",
                            "renovation", "remark"})
        record.insert(QLatin1String(key), text(key));
    record.insert(QStringLiteral("types"), 0);
    record.insert(QStringLiteral("floors"), jsonfields::number(detail.value(QStringLiteral("floors"))));
    record.insert(QStringLiteral("allfloors"), jsonfields::number(detail.value(QStringLiteral("allfloors"))));
    // Price and area keep every digit the detail gave.
    record.insert(QStringLiteral("price"), text("price"));
    record.insert(QStringLiteral("builtuparea"), text("builtuparea"));
    record.insert(QStringLiteral("unitprice"), roundedUnitPrice(text("unitprice")));
    record.insert(QStringLiteral("hutype"), text("housetype"));
    record.insert(QStringLiteral("source"), QStringLiteral("网络"));
    QJsonObject contact;
    contact.insert(QStringLiteral("name"), text("contacts"));
    contact.insert(QStringLiteral("level"), QStringLiteral("先生"));
    // Spaces inside the number are dropped as well, so "138 0000" is stored as "1380000".
    contact.insert(QStringLiteral("phone"), text("tel").remove(QLatin1Char(' ')));
    record.insert(QStringLiteral("contacts"),
                  QString::fromUtf8(QJsonDocument(QJsonArray{contact}).toJson(QJsonDocument::Compact)));
    QStringList photos;
    for (const QVariant &photo : jsonfields::list(detail.value(QStringLiteral("photo")))) {
        // Empty addresses are skipped, as they would leave bare commas in the joined text.
        if (!jsonfields::text(photo).isEmpty())
            photos << jsonfields::text(photo);
    }
    record.insert(QStringLiteral("photo"), photos.join(QLatin1Char(',')));
    return record;
}

QList<QVariantMap> photoList(const QVariantMap &detail)
{
    QList<QVariantMap> photos;
    const QVariantList list = jsonfields::list(detail.value(QStringLiteral("photo")));
    for (int i = 0; i < list.size(); ++i) {
        const QString address = jsonfields::text(list.at(i));
        // The name is the place in the server's list, not in the result: with the second of three
        // addresses empty, the photos are named 1 and 3.
        if (!address.isEmpty())
            photos << QVariantMap{{QStringLiteral("url"), address}, {QStringLiteral("name"), QString::number(i + 1)}};
    }
    return photos;
}

// Joins district, area, address and name, from the widest to the narrowest, with no separator
// between them.
QString placeText(const QVariantMap &detail)
{
    return jsonfields::text(detail.value(QStringLiteral("district"))) + jsonfields::text(detail.value(QStringLiteral("area")))
           + jsonfields::text(detail.value(QStringLiteral("address"))) + jsonfields::text(detail.value(QStringLiteral("name")));
}

} // namespace cityhouse
