/*
 * Converts contract field records between JSON text, QVariantMap and the structs Data and
 * AddContent. Reading goes from text to map to struct, and writing goes back the same way, with
 * the map step shared by single records and arrays. A Data carries one AddContent, its tool, and a
 * tool carries a list of options that are themselves tools, one level deep. The key names are the
 * contract between the two directions, so reader and writer have to change together.
 */
#include "econtract/CustomEleContractData_Model.h"
#include "core/JsonFields.h"

#include "storage/BaseSqlObject.h"


namespace {

// A tool record read from the 20 keys every level shares.
CustomEleContractData_Model::AddContent toolFromKeys(const QVariantMap &map)
{
    // The key all_choose_list is left to mapToAddContent, which calls this for the tool and again
    // for its options. An option therefore never brings options of its own, and the reading cannot
    // recurse.
    CustomEleContractData_Model::AddContent tool;
    tool.title = jsonfields::text(map.value(QStringLiteral("title")));
    // The input panel picks its editor view by this number: 5 shows a date view, for example, and
    // a number it has no case for shows none.
    tool.type = jsonfields::number(map.value(QStringLiteral("type")));
    tool.name = jsonfields::text(map.value(QStringLiteral("name")));
    tool.name_1 = jsonfields::text(map.value(QStringLiteral("name_1")));
    tool.name_2 = jsonfields::text(map.value(QStringLiteral("name_2")));
    tool.placehoder = jsonfields::text(map.value(QStringLiteral("placehoder")));
    tool.placehoder_1 = jsonfields::text(map.value(QStringLiteral("placehoder_1")));
    tool.placehoder_2 = jsonfields::text(map.value(QStringLiteral("placehoder_2")));
    tool.datalist = jsonfields::text(map.value(QStringLiteral("datalist")));
    tool.required = jsonfields::flag(map.value(QStringLiteral("required")));
    // A unit of 10000 makes the input panel pass the typed amount through wanToYuan before storing
    // it under the key.
    tool.unit = jsonfields::number(map.value(QStringLiteral("unit")));
    tool.money = jsonfields::flag(map.value(QStringLiteral("money")));
    tool.last_add = jsonfields::flag(map.value(QStringLiteral("last_add")));
    tool.input = jsonfields::text(map.value(QStringLiteral("input")));
    tool.default_data = jsonfields::text(map.value(QStringLiteral("default_data")));
    tool.key = jsonfields::text(map.value(QStringLiteral("key")));
    // Two-part fields (types 17 and 18 in the input panel) store their halves under key_1 and
    // key_2 instead of under key.
    tool.key_1 = jsonfields::text(map.value(QStringLiteral("key_1")));
    tool.key_2 = jsonfields::text(map.value(QStringLiteral("key_2")));
    tool.content = jsonfields::text(map.value(QStringLiteral("content")));
    // Kept as a plain map, not parsed into tools: the input panel looks a sub-field up in it by
    // the chosen option's key.
    tool.type_1 = jsonfields::record(map.value(QStringLiteral("type_1")));
    return tool;
}

// Counterpart of toolFromKeys with the same 20 keys, spelled the same way, "placehoder" included.
// A field added to one of the two only is lost when a tool is written and read again.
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
    // Written even when there are no options, so readers of the map find the key in every case,
    // with an empty list if need be.
    map.insert(QStringLiteral("all_choose_list"), options);
    // Goes outward only: mapToAddContent does not read this key, so a refused amount does not
    // survive a round trip through the map.
    if (!refusedAmount.isEmpty())
        map.insert(QStringLiteral("refused_amount"), refusedAmount);
    return map;
}

// Compares which field a tool stands for, not what it holds: two tools of type 2 with key "a" are
// equal even if one contains "5" and the other "9", while type 3 with key "a" differs. key_1 and
// key_2 take part because two-part fields are told apart by them.
bool CustomEleContractData_Model::AddContent::operator==(const AddContent &other) const
{
    return type == other.type && key == other.key && key_1 == other.key_1 && key_2 == other.key_2;
}

// json_txt is left out, so a record made by parseJsonTxt does not wrap its own source text inside
// the new text.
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

// Only the tools are compared, so records with different name, key or replace still count as the
// same when their tools match. An empty list gives false.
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
    // Without the key the tool simply keeps an empty option list.
    const auto options = map.constFind(QStringLiteral("all_choose_list"));
    if (options != map.constEnd()) {
        // Also the list written out as JSON text, as the tool set may send it.
        const QVariantList list = jsonfields::list(*options);
        for (const QVariant &option : list)
            tool.all_choose_list << toolFromKeys(jsonfields::record(option));
    }
    return tool;
}

CustomEleContractData_Model::AddContent CustomEleContractData_Model::jsonToAddContent(const QString &jsonText)
{
    return mapToAddContent(jsonToMap(jsonText));
}

// Gives one tool per map, in the order of the array.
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
    record.name = jsonfields::text(map.value(QStringLiteral("name")));
    record.key = jsonfields::text(map.value(QStringLiteral("key")));
    record.replace = jsonfields::text(map.value(QStringLiteral("replace")));
    record.extra = jsonfields::text(map.value(QStringLiteral("extra")));
    record.before_extra = jsonfields::text(map.value(QStringLiteral("before_extra")));
    record.three_four = jsonfields::flag(map.value(QStringLiteral("three_four")));
    record.check_style = jsonfields::text(map.value(QStringLiteral("check_style")));
    record.uncheck_style = jsonfields::text(map.value(QStringLiteral("uncheck_style")));
    record.choose_list = jsonfields::text(map.value(QStringLiteral("choose_list")));
    record.length = jsonfields::text(map.value(QStringLiteral("length")));
    record.family = jsonfields::text(map.value(QStringLiteral("family")));
    record.size = jsonfields::text(map.value(QStringLiteral("size")));
    record.value = jsonfields::text(map.value(QStringLiteral("value")));
    record.key_calculate = jsonfields::text(map.value(QStringLiteral("key_calculate")));
    record.key_calculate_result = jsonfields::text(map.value(QStringLiteral("key_calculate_result")));
    record.compare = jsonfields::text(map.value(QStringLiteral("compare")));
    record.change_key = jsonfields::flag(map.value(QStringLiteral("change_key")));
    // A record read from JSON is filled by the system only when it says so.
    record.auto_entry = jsonfields::flag(map.value(QStringLiteral("auto_entry")));
    // The nested tool is read by the same function as a tool standing alone, options included.
    record.addcontent = mapToAddContent(jsonfields::record(map.value(QStringLiteral("addcontent"))));
    // Filled only if the caller's map has the key: parseJsonTxt puts it in, jsonToDataList takes
    // it out.
    record.json_txt = jsonfields::text(map.value(QStringLiteral("json_txt")));
    return record;
}

CustomEleContractData_Model::Data CustomEleContractData_Model::parseJsonTxt(const QString &jsonText)
{
    QVariantMap map = jsonToMap(jsonText);
    // Inserted after parsing, so it replaces a json_txt the text itself may carry, and the record
    // keeps exactly the text it was read from.
    map.insert(QStringLiteral("json_txt"), jsonText);
    return mapToData(map);
}

QList<CustomEleContractData_Model::Data> CustomEleContractData_Model::jsonToDataList(const QString &jsonArrayText)
{
    QList<Data> records;
    const QList<QVariantMap> maps = jsonToMaps(jsonArrayText);
    for (const QVariantMap &map : maps) {
        // Works on a copy because the parsed maps are const. Dropping json_txt keeps a text
        // carried by an array element from passing as the record's source.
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
    // Each of these conversions makes its own short-lived object, so no state passes from one call
    // to the next.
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
