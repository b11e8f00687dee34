/*
 * Decides without widgets whether a collected circle listing may be sent, and what its request
 * holds. The form fills a Values, firstProblem stops at the first check that fails, and bodyFields
 * and pathOf turn the accepted values into body and path. The small conversions translate between
 * box texts, record texts and sent values. bodyFields repeats none of the checks, so firstProblem
 * has to pass before it is used.
 */
#include "CircleFormRules.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"
#include "core/FieldRules.h"
#include "core/JoinedList.h"

#include "widgets/forms/NumberTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace circleform {

namespace {

int wholeNumber(const QString &typed)
{
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    // An empty text or "5.5" reads as 0, the same as a typed 0, so firstProblem can treat all
    // three as a missing floor.
    return ok ? value : 0;
}

bool isZero(const QString &typed)
{
    double value = 0;
    // Text that is no number counts as zero, so an empty price and "0" are refused by the same
    // check.
    return !numbertext::read(typed, &value) || value == 0;
}

QString contactsJson(const QList<QVariantMap> &contacts)
{
    QJsonArray array;
    for (const QVariantMap &contact : contacts) {
        // The map is rebuilt from three keys, so whatever else a contact record carries is not
        // sent.
        array.append(QJsonObject{{"level", jsonfields::text(contact.value(QStringLiteral("level")))},
                                 {"name", jsonfields::text(contact.value(QStringLiteral("name")))},
                                 {"phone", jsonfields::text(contact.value(QStringLiteral("phone")))}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

QString refusedContact(const QList<QVariantMap> &contacts)
{
    for (int i = 0; i < contacts.size(); ++i) {
        // The name is tested before the phone, so a contact lacking both is reported by its name
        // first.
        if (jsonfields::text(contacts.at(i).value(QStringLiteral("name"))).isEmpty())
            return QStringLiteral("contactName%1").arg(i);
        // The field takes a mobile number or a landline with its area code.
        if (!fieldrules::isTelephoneNumber(jsonfields::text(contacts.at(i).value(QStringLiteral("phone")))))
            return QStringLiteral("contactPhone%1").arg(i);
    }
    return QString();
}

FieldProblem firstProblem(const Values &v, int photoCount, int pendingCompressions)
{
    // For an owner's listing the building, room and layout become required as well; the other
    // checks hold for all listings.
    const bool owner = v.propertys == 2;
    if (fieldrules::isBlank(v.name))
        return {QStringLiteral("name"), QStringLiteral("请填写小区名")};
    if (owner && fieldrules::isBlank(v.buildingNo))
        return {QStringLiteral("buildingNo"), QStringLiteral("房主房源必须填写楼栋号")};
    if (owner && !v.buildingNo.isEmpty() && v.roomNo.isEmpty())
        return {QStringLiteral("roomNo"), QStringLiteral("房主房源必须填写房号")};
    if (fieldrules::isBlank(v.address))
        return {QStringLiteral("address"), QStringLiteral("请填写地址")};
    if (owner && fieldrules::isBlank(v.hutype))
        return {QStringLiteral("hutype"), QStringLiteral("请填写户型")};
    const int floor = wholeNumber(v.floors);
    if (floor == 0)
        return {QStringLiteral("floors"), QStringLiteral("请填写所在楼层")};
    // Floor 3 of 3 passes and 5 of 3 is refused. An empty total reads as 0, so a positive floor
    // without a total is refused here too.
    if (floor > wholeNumber(v.allfloors))
        return {QStringLiteral("floors"), QStringLiteral("所在楼层不能大于总楼层")};
    if (isZero(v.price))
        return {QStringLiteral("price"), QStringLiteral("请填写价格")};
    if (isZero(v.builtuparea))
        return {QStringLiteral("builtuparea"), QStringLiteral("请填写面积")};
    const QString contact = refusedContact(v.contacts);
    if (!contact.isEmpty())
        return {contact, QStringLiteral("请填写完整且正确的联系人信息")};
    // The titles go out joined by ",", one for each photo address.
    const int title = joinedlist::firstHoldingSeparator(v.photoTitles);
    if (title >= 0)
        return {QStringLiteral("photoTitle%1").arg(title), joinedlist::refusalText(QStringLiteral("图片标题"))};
    // 30 photos pass and 31 do not. This refusal and the next name no field, since neither belongs
    // to a single one.
    if (photoCount > 30)
        return {QString(), QStringLiteral("请减少图片数量，房源至多有30张图片！")};
    // A photo still being compressed is not yet among the photo addresses, so sending now would
    // leave it out.
    if (pendingCompressions > 0)
        return {QString(), QStringLiteral("正在处理图片请稍后！")};
    return {};
}

housecircle::FieldList bodyFields(const Values &v)
{
    housecircle::FieldList f;
    auto add = [&f](const char *key, const QString &value) { f << qMakePair(QString::fromLatin1(key), value); };
    auto number = [](qint64 value) { return QString::number(value); };
    add("types", v.rent ? QStringLiteral("1") : QStringLiteral("0"));
    add("name", v.name);
    add("buildingNo", v.buildingNo);
    add("roomNo", v.roomNo);
    add("district", v.district.toString());
    add("area", v.area.toString());
    add("address", v.address);
    add("hutype", v.hutype);
    // The floors are written back from the parsed number, so a typed "05" goes out as "5".
    add("floors", number(wholeNumber(v.floors)));
    add("allfloors", number(wholeNumber(v.allfloors)));
    add("price", numbertexts::numberFieldText(v.price));
    add("builtuparea", numbertexts::numberFieldText(v.builtuparea));
    add("contacts", contactsJson(v.contacts));
    add("renovation", v.renovation);
    // Fields common to both kinds stand in both branches because their places differ: a sale puts
    // property ahead of houseType and the garage between remark and tags.
    if (v.rent) {
        add("houseType", v.houseType);
        add("remark", v.remark);
        add("ruzhutime", v.ruzhutime);
        add("payway", v.payway);
        add("rentway", v.rentway);
        add("tags", v.tags.join(QLatin1Char(',')));
        add("peitao", v.peitao.join(QLatin1Char(',')));
    } else {
        add("property", v.property);
        add("houseType", v.houseType);
        add("remark", v.remark);
        add("garage", v.garage);
        add("havegarage", v.haveGarage ? QStringLiteral("1") : QStringLiteral("0"));
        add("tags", v.tags.join(QLatin1Char(',')));
    }
    add("toward", v.toward);
    add("keys", v.keys);
    add("havekeys", v.haveKeys ? QStringLiteral("1") : QStringLiteral("0"));
    add("seetime", v.seetime);
    add("propertys", number(v.propertys));
    add("traffic", v.traffic.join(QLatin1Char(',')));
    if (!v.rent)
        add("propertyquan", v.propertyquan);
    // purl and ptitle are matched by position. A comma inside one title would shift the titles
    // after it onto the wrong photos, which is why firstProblem refuses it.
    add("purl", v.photoUrls.join(QLatin1Char(',')));
    add("ptitle", joinedlist::join(v.photoTitles));
    add("unitNo", v.unitNo);
    add("fenyong", v.fenyong);
    // One estate id is sent, not both: the archive's when it is valid, else the catalogue's.
    if (v.estateMyId.isValid())
        add("mycommunityid", v.estateMyId.toString());
    else
        add("communityid", v.estateId.toString());
    if (v.edit)
        add("id", v.listingId.toString());
    return f;
}

QString pathOf(const Values &v)
{
    return v.edit ? QStringLiteral("app/housegroupedit") : QStringLiteral("app/housegroupadd");
}

QString buildingOf(const QString &comboText)
{
    if (comboText.isEmpty() || comboText == QStringLiteral("请选择") || comboText == QStringLiteral("手动添加"))
        return QString();
    return comboText.left(comboText.size() - 1);
}

QString unitToSend(int comboIndex, bool changedByUser, const QString &recordUnit, bool editing)
{
    // An edited record with unit "12" and an untouched box sends "12". Once the user picks index
    // 2, or for a new listing at index 2, "2" is sent; a box with no selection gives 0.
    if (editing && !changedByUser && !recordUnit.isEmpty())
        return recordUnit;
    return QString::number(qMax(0, comboIndex));
}

QString hutypeDigits(const QString &hutype)
{
    QString text = hutype;
    const char *numerals[] = {"一", "二", "三", "四", "五"};
    // "三室二厅" becomes "3室2厅"; numerals above five stay as written.
    for (int i = 0; i < 5; ++i)
        text.replace(QString::fromUtf8(numerals[i]), QString::number(i + 1));
    return text;
}

QList<QVariantMap> contactsOf(const QVariant &value)
{
    return jsonfields::maps(value);
}

} // namespace circleform
