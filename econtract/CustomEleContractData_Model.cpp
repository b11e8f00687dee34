#include "econtract/CustomEleContractData_Model.h"
#include "core/JsonFields.h"

#include "storage/BaseSqlObject.h"


namespace {

// A tool record read from the 20 keys every level shares.
CustomEleContractData_Model::AddContent toolFromKeys(const QVariantMap &map)
{
    CustomEleContractData_Model::AddContent tool;
    tool.title = map.value(QStringLiteral("title")).toString();
    tool.type = map.value(QStringLiteral("type")).toInt();
    tool.name = map.value(QStringLiteral("name")).toString();
    tool.name_1 = map.value(QStringLiteral("name_1")).toString();
    tool.name_2 = map.value(QStringLiteral("name_2")).toString();
    tool.placehoder = map.value(QStringLiteral("placehoder")).toString();
    tool.placehoder_1 = map.value(QStringLiteral("placehoder_1")).toString();
    tool.placehoder_2 = map.value(QStringLiteral("placehoder_2")).toString();
    tool.datalist = map.value(QStringLiteral("datalist")).toString();
    tool.required = map.value(QStringLiteral("required")).toBool();
    tool.unit = map.value(QStringLiteral("unit")).toInt();
    tool.money = map.value(QStringLiteral("money")).toBool();
    tool.last_add = map.value(QStringLiteral("last_add")).toBool();
    tool.input = map.value(QStringLiteral("input")).toString();
    tool.default_data = map.value(QStringLiteral("default_data")).toString();
    tool.key = map.value(QStringLiteral("key")).toString();
    tool.key_1 = map.value(QStringLiteral("key_1")).toString();
    tool.key_2 = map.value(QStringLiteral("key_2")).toString();
    tool.content = map.value(QStringLiteral("content")).toString();
    tool.type_1 = map.value(QStringLiteral("type_1")).toMap();
    return tool;
}

QVariantMap toolKeys(const CustomEleContractData_Model::AddContent &tool)
{
    QVariantMap map;
    map.insert(QStringLiteral("title"), tool.title);
    map.insert(QStringLiteral("type"), tool.type);
    map.insert(QStringLiteral("name"), tool.name);
    map.insert(QStringLiteral("name_1"), tool.name_1);
    map.insert(QStringLiteral("name_2"), tool.name_2);
    map.insert(QStringLiteral("placehoder"), tool.placehoder);
    map.insert(QStringLiteral("placehoder_1"), tool.placehoder_1);
    map.insert(QStringLiteral("placehoder_2"), tool.placehoder_2);
    map.insert(QStringLiteral("datalist"), tool.datalist);
    map.insert(QStringLiteral("required"), tool.required);
    map.insert(QStringLiteral("unit"), tool.unit);
    map.insert(QStringLiteral("money"), tool.money);
    map.insert(QStringLiteral("last_add"), tool.last_add);
    map.insert(QStringLiteral("input"), tool.input);
    map.insert(QStringLiteral("default_data"), tool.default_data);
    map.insert(QStringLiteral("key"), tool.key);
    map.insert(QStringLiteral("key_1"), tool.key_1);
    map.insert(QStringLiteral("key_2"), tool.key_2);
    map.insert(QStringLiteral("content"), tool.content);
    map.insert(QStringLiteral("type_1"), tool.type_1);
    return map;
}

} // namespace

CustomEleContractData_Model::CustomEleContractData_Model(QObject *parent)
    : QObject(parent)
{
}

QVariantMap CustomEleContractData_Model::AddContent::toMap() const
{
    QVariantMap map = toolKeys(*this);
    QVariantList options;
    for (const AddContent &option : all_choose_list)
        options << toolKeys(option);
    map.insert(QStringLiteral("all_choose_list"), options);
    if (!refusedAmount.isEmpty())
        map.insert(QStringLiteral("refused_amount"), refusedAmount);
    return map;
}

bool CustomEleContractData_Model::AddContent::operator==(const AddContent &other) const
{
    return type == other.type && key == other.key && key_1 == other.key_1 && key_2 == other.key_2;
}

QString CustomEleContractData_Model::Data::toJson() const
{
    QVariantMap map;
    map.insert(QStringLiteral("name"), name);
    map.insert(QStringLiteral("key"), key);
    map.insert(QStringLiteral("replace"), replace);
    map.insert(QStringLiteral("extra"), extra);
    map.insert(QStringLiteral("before_extra"), before_extra);
    map.insert(QStringLiteral("three_four"), three_four);
    map.insert(QStringLiteral("check_style"), check_style);
    map.insert(QStringLiteral("uncheck_style"), uncheck_style);
    map.insert(QStringLiteral("choose_list"), choose_list);
    map.insert(QStringLiteral("length"), length);
    map.insert(QStringLiteral("family"), family);
    map.insert(QStringLiteral("size"), size);
    map.insert(QStringLiteral("value"), value);
    map.insert(QStringLiteral("key_calculate"), key_calculate);
    map.insert(QStringLiteral("key_calculate_result"), key_calculate_result);
    map.insert(QStringLiteral("compare"), compare);
    map.insert(QStringLiteral("change_key"), change_key);
    map.insert(QStringLiteral("auto_entry"), auto_entry);
    map.insert(QStringLiteral("addcontent"), addcontent.toMap());
    return mapToJsonText(map);
}

bool CustomEleContractData_Model::Data::isInList(const QList<Data> &list) const
{
    for (const Data &other : list) {
        if (other.addcontent == addcontent)
            return true;
    }
    return false;
}

CustomEleContractData_Model::AddContent CustomEleContractData_Model::mapToAddContent(const QVariantMap &map)
{
    AddContent tool = toolFromKeys(map);
    const auto options = map.constFind(QStringLiteral("all_choose_list"));
    if (options != map.constEnd()) {
        // Also the list written out as JSON text, as the tool set may send it.
        const QVariantList list = jsonfields::list(*options);
        for (const QVariant &option : list)
            tool.all_choose_list << toolFromKeys(option.toMap());
    }
    return tool;
}

CustomEleContractData_Model::AddContent CustomEleContractData_Model::jsonToAddContent(const QString &jsonText)
{
    return mapToAddContent(jsonToMap(jsonText));
}

QList<CustomEleContractData_Model::AddContent>
CustomEleContractData_Model::jsonToAddContentList(const QString &jsonArrayText)
{
    QList<AddContent> tools;
    const QList<QVariantMap> maps = jsonToMaps(jsonArrayText);
    for (const QVariantMap &map : maps)
        tools << mapToAddContent(map);
    return tools;
}

CustomEleContractData_Model::Data CustomEleContractData_Model::mapToData(const QVariantMap &map)
{
    Data record;
    record.name = map.value(QStringLiteral("name")).toString();
    record.key = map.value(QStringLiteral("key")).toString();
    record.replace = map.value(QStringLiteral("replace")).toString();
    record.extra = map.value(QStringLiteral("extra")).toString();
    record.before_extra = map.value(QStringLiteral("before_extra")).toString();
    record.three_four = map.value(QStringLiteral("three_four")).toBool();
    record.check_style = map.value(QStringLiteral("check_style")).toString();
    record.uncheck_style = map.value(QStringLiteral("uncheck_style")).toString();
    record.choose_list = map.value(QStringLiteral("choose_list")).toString();
    record.length = map.value(QStringLiteral("length")).toString();
    record.family = map.value(QStringLiteral("family")).toString();
    record.size = map.value(QStringLiteral("size")).toString();
    record.value = map.value(QStringLiteral("value")).toString();
    record.key_calculate = map.value(QStringLiteral("key_calculate")).toString();
    record.key_calculate_result = map.value(QStringLiteral("key_calculate_result")).toString();
    record.compare = map.value(QStringLiteral("compare")).toString();
    record.change_key = map.value(QStringLiteral("change_key")).toBool();
    // A record read from JSON is filled by the system only when it says so.
    record.auto_entry = map.value(QStringLiteral("auto_entry")).toBool();
    record.addcontent = mapToAddContent(map.value(QStringLiteral("addcontent")).toMap());
    record.json_txt = map.value(QStringLiteral("json_txt")).toString();
    return record;
}

CustomEleContractData_Model::Data CustomEleContractData_Model::parseJsonTxt(const QString &jsonText)
{
    QVariantMap map = jsonToMap(jsonText);
    map.insert(QStringLiteral("json_txt"), jsonText);
    return mapToData(map);
}

QList<CustomEleContractData_Model::Data> CustomEleContractData_Model::jsonToDataList(const QString &jsonArrayText)
{
    QList<Data> records;
    const QList<QVariantMap> maps = jsonToMaps(jsonArrayText);
    for (const QVariantMap &map : maps) {
        QVariantMap withoutText = map;
        withoutText.remove(QStringLiteral("json_txt"));
        records << mapToData(withoutText);
    }
    return records;
}

// The program's one set of JSON conversions lives in BaseSqlObject; a bare
// object of it opens no database.
QVariantMap CustomEleContractData_Model::jsonToMap(const QString &text)
{
    BaseSqlObject json;
    return json.jsonToVariantMap(text);
}

QList<QVariantMap> CustomEleContractData_Model::jsonToMaps(const QString &text)
{
    BaseSqlObject json;
    return json.jsonToMapVector(text);
}

QString CustomEleContractData_Model::mapToJsonText(const QVariantMap &map)
{
    BaseSqlObject json;
    return json.mapToJson(map);
}

QString CustomEleContractData_Model::mapsToJsonText(const QList<QVariantMap> &maps)
{
    BaseSqlObject json;
    return json.mapVectorToJson(maps);
}
