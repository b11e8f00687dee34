/*
 * Turns owner records, held as QVariantMap rows, into display texts and into form bodies for
 * requests. Figures pass through one chain: isNumber decides whether a value can be shown,
 * numberText writes it, and shownNumber joins the two for the list cells. A list row has to go
 * through withCellKeys before the columns of listColumns can find their cells. The functions keep
 * no state between calls; the two permission checks also consult the isManager flag, and one of
 * them asks the user table.
 */
#include "market/ownerdata/OwnerDataRules.h"
#include "core/FigureText.h"
#include "core/NumberText.h"
#include "core/GlobalHelpers.h"
#include "core/JsonFields.h"

#include "apphost/AppFlags.h"
#include "core/FormBody.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/lists/HoverTableWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace ownerdata {

// What cannot be read becomes "0" here, so a caller that must tell a bad figure from a real zero
// asks isNumber first, as shownNumber and houseBookRecordOf do.
QString numberText(const QVariant &value)
{
    double number = 0;
    if (!numbertext::read(value, &number))
        return QStringLiteral("0");
    return plainDecimal(number, 4);
}

QString shownNumber(const QVariant &value)
{
    return isNumber(value) ? numberText(value) : figuretext::cannotShowText();
}

// A missing or null value is let through before the parser is asked, so shownNumber writes it as a
// number and not as the cannot-show text. The nullptr asks read only whether the value can be
// read.
bool isNumber(const QVariant &value)
{
    // None sent is none: 0, as it always showed.
    return !value.isValid() || value.isNull() || numbertext::read(value, nullptr);
}

QString rangeText(int fanwei)
{
    switch (fanwei) {
    case 1:
        return QStringLiteral("所在门店");
    case 2:
        return QStringLiteral("仅自己");
    default:
        return QStringLiteral("全公司");
    }
}

QByteArray postsBody(int type, int pageIndex, int pageSize, const Search &search)
{
    FormBody body;
    body.add(QStringLiteral("type"), type).add(QStringLiteral("pageindex"), pageIndex).add(QStringLiteral("pagesize"), pageSize);
    // A search with only dongno set to "3" adds one field to the three above; an empty search adds
    // none.
    const QPair<const char *, QString> parts[] = {{"xiaoqu", search.xiaoqu},
                                                  {"dongno", search.dongno},
                                                  {"fangno", search.fangno},
                                                  {"fangzhu", search.fangzhu},
                                                  {"fangzhutel", search.fangzhutel}};
    for (const auto &part : parts) {
        if (!part.second.isEmpty())
            body.add(QLatin1String(part.first), part.second);
    }
    return body.toUtf8();
}

QVariantMap withCellKeys(const QVariantMap &row)
{
    // The row is copied and the new keys are put beside the old ones, so raw values such as id and
    // name can still be read from the result.
    QVariantMap out = row;
    auto text = [&row](const char *key) { return jsonfields::text(row.value(QLatin1String(key))); };
    // A key the row lacks gives an empty text, and the cell shows its unit alone, such as "m²". A
    // key that is present but null counts as a number and gives "0m²", while "abc" puts the
    // cannot-show text before the unit.
    auto number = [&row](const char *key) {
        return row.contains(QLatin1String(key)) ? shownNumber(row.value(QLatin1String(key))) : QString();
    };
    out.insert(QStringLiteral("key_bianHao"), text("id"));
    out.insert(QStringLiteral("key_quyu"), QStringLiteral("%1-%2").arg(text("district"), text("area")));
    HouseTableItemData cell;
    cell.text = text("name");
    out.insert(QStringLiteral("key_address"), HoverTableWidget::houseTableCellText(cell));
    out.insert(QStringLiteral("key_hutype"), text("huxing"));
    out.insert(QStringLiteral("key_zhuangxiu"), text("renovation"));
    out.insert(QStringLiteral("key_mianji"), QStringLiteral("%1m²").arg(number("mianji")));
    out.insert(QStringLiteral("key_price"), QStringLiteral("%1万").arg(number("price")));
    out.insert(QStringLiteral("key_floor"), QStringLiteral("%1层").arg(text("loucen")));
    out.insert(QStringLiteral("key_updatetime"), text("time"));
    return out;
}

QList<QVariantMap> listColumns()
{
    // The three arrays run in parallel: entry i of titles, keys and numbers describes one column.
    // A column is therefore added or removed in all three and in the loop bound of 9, and its key
    // must be one that withCellKeys inserts.
    const QPair<const char *, int> titles[] = {{"编号", 2}, {"区域", 2}, {"地址", 4}, {"户型", 2}, {"装修", 2},
                                               {"面积", 2}, {"总价", 2}, {"楼层", 2}, {"更新时间", 3}};
    const char *const keys[] = {"key_bianHao", "key_quyu",  "key_address", "key_hutype",    "key_zhuangxiu",
                                "key_mianji",  "key_price", "key_floor",   "key_updatetime"};
    // The ids skip 8, so an id cannot be worked out from the position: 楼层 is the eighth column and
    // has id 9.
    const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 9, 10};
    QList<QVariantMap> columns;
    for (int i = 0; i < 9; ++i) {
        columns << QVariantMap{{QStringLiteral("id"), numbers[i]},
                               {QStringLiteral("title"), QString::fromUtf8(titles[i].first)},
                               {QStringLiteral("choose"), true},
                               {QStringLiteral("sort"), false},
                               {QStringLiteral("rate"), titles[i].second},
                               {QStringLiteral("key"), QLatin1String(keys[i])}};
    }
    return columns;
}

QString deleteQuestion(const QString &name)
{
    // The name is escaped before it enters the markup, so "A<B" is shown as typed instead of
    // opening a tag. The &lt; and &gt; around it are visible brackets.
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:14px; color:#000000;\">是否确定要删除房源</span>"
                          "<span style=\" font-size:14px; font-weight:600; color:#ff0000;\">&lt;%1&gt;</span></p>"
                          "</body></html>")
        .arg(name.toHtmlEscaped());
}

QString titleLine(const QVariantMap &record)
{
    auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
    // A unit of "-1" leaves an empty place between the hyphens: name "A", building 3 and room 501
    // give "A3--501".
    QString unit = text("unitNo");
    if (unit == QLatin1String("-1"))
        unit.clear();
    // One arg call with all four texts fills the places in a single pass, so a "%2" inside a name
    // is not replaced in its turn.
    return QStringLiteral("%1%2-%3-%4").arg(text("name"), text("buildingNo"), unit, text("roomNo"));
}

QString contactLines(const QVariantMap &record)
{
    QStringList lines;
    // A record without contacts gives an empty text, and no line break follows the last contact.
    for (const QVariant &item : jsonfields::list(record.value(QStringLiteral("contacts")))) {
        const QVariantMap contact = jsonfields::record(item);
        lines << QStringLiteral("%1(%2) %3")
                     .arg(jsonfields::text(contact.value(QStringLiteral("name"))),
                          jsonfields::text(contact.value(QStringLiteral("level"))),
                          jsonfields::text(contact.value(QStringLiteral("phone"))));
    }
    return lines.join(QLatin1Char('\n'));
}

QByteArray recordBody(const QMap<QString, QString> &pairs)
{
    return FormBody::fromMap(pairs);
}

QByteArray importBody(const QString &fileName, const QString &rowsJson, int rowCount, int fangwei)
{
    // The map sorts by key, so the order of the inserts does not matter for the body.
    QMap<QString, QString> pairs;
    pairs.insert(QStringLiteral("data"), rowsJson);
    pairs.insert(QStringLiteral("exlname"), fileName);
    pairs.insert(QStringLiteral("fangwei"), QString::number(fangwei));
    pairs.insert(QStringLiteral("housecount"), QString::number(rowCount));
    return FormBody::fromMap(pairs);
}

QByteArray rangeBody(RecordId batchId, int fanwei)
{
    return FormBody().add(QStringLiteral("id"), batchId).add(QStringLiteral("fanwei"), fanwei).toUtf8();
}

QString batchText(const QVariantMap &batch)
{
    return QStringLiteral("于%1导入(%2)%3条房源！")
        .arg(jsonfields::text(batch.value(QStringLiteral("time"))), jsonfields::text(batch.value(QStringLiteral("exlname"))),
             QString::number(jsonfields::number(batch.value(QStringLiteral("housecount")))));
}

QVariantMap houseBookRecordOf(const QVariantMap &record)
{
    auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
    QVariantMap listing;
    // These keys are set even when the record lacks them, unlike the three figures further down,
    // which go in only when present and readable.
    for (const char *key : {"name", "buildingNo", "roomNo", "district", "area", "address", "renovation", "property",
                            "housetype", "remark"})
        listing.insert(QLatin1String(key), text(key));
    listing.insert(QStringLiteral("unitNo"), text("unitNo"));
    for (const char *key : {"room", "hall", "huxingwei", "floors", "allfloors"})
        listing.insert(QLatin1String(key), jsonfields::number(record.value(QLatin1String(key))));
    listing.insert(QStringLiteral("types"), 0);
    // A figure that is no number is left for the listing form to ask for,
    // never taken over as 0.
    for (const char *key : {"price", "builtuparea", "unitprice"}) {
        // The test for the key is needed beside isNumber, because isNumber also accepts a missing
        // value, which would then be written as "0".
        if (record.contains(QLatin1String(key)) && isNumber(record.value(QLatin1String(key))))
            listing.insert(QLatin1String(key), numberText(record.value(QLatin1String(key))));
    }
    // Built from the same three counts that were set above: room 3, hall 2 and huxingwei 1 give
    // "3室2厅1卫".
    listing.insert(QStringLiteral("hutype"), QStringLiteral("%1室%2厅%3卫")
                                                 .arg(jsonfields::number(record.value(QStringLiteral("room"))))
                                                 .arg(jsonfields::number(record.value(QStringLiteral("hall"))))
                                                 .arg(jsonfields::number(record.value(QStringLiteral("huxingwei")))));
    // The contacts travel as one JSON string inside the map, not as a nested list; a record
    // without contacts gives "[]".
    QJsonArray contacts;
    for (const QVariant &item : jsonfields::list(record.value(QStringLiteral("contacts"))))
        contacts.append(QJsonObject::fromVariantMap(jsonfields::record(item)));
    listing.insert(QStringLiteral("contacts"), QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact)));
    return listing;
}

QString placeName(const QVariantMap &record)
{
    auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
    // The parts are joined without separators, so an empty one leaves no gap.
    return text("districtname") + text("areaname") + text("address") + text("name");
}

bool mayActOn(const QVariantMap &record)
{
    return jsonfields::flag(record.value(QStringLiteral("own"))) || isManager;
}

bool mayEnterListing()
{
    // The user table stands left of the ||, so it is asked on each call, for managers too.
    UserMessage_DataSqlTable users;
    return users.getAuthSelected(7) || isManager;
}

} // namespace ownerdata
