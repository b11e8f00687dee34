#include "BuildingGridModels.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

int gridInt(const QJsonObject &object, const char *key)
{
    // A fraction or a number beyond int is no id or count; "12" is 12.
    return jsonfields::number(object.value(QLatin1String(key)));
}

QString gridText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

JingGengLouDongMessage_Model::RoomModel roomFromObject(const QJsonObject &object)
{
    JingGengLouDongMessage_Model::RoomModel room;
    room.id = gridInt(object, "id");
    room.name = gridText(object, "name");
    room.state = gridInt(object, "state");
    room.huxingid = gridInt(object, "huxingid");
    room.tags = gridText(object, "tags");
    room.saleid = gridInt(object, "saleid");
    room.rentid = gridInt(object, "rentid");
    return room;
}

} // namespace

JingGengLouDongMessage_Model::UnitModel JingGengLouDongMessage_Model::unitFromJson(const QJsonValue &value)
{
    UnitModel unit;
    if (!value.isObject())
        return unit;
    const QJsonObject object = value.toObject();
    unit.id = gridInt(object, "id");
    unit.name = gridText(object, "name");
    unit.unit = gridText(object, "unit");
    const QJsonValue floors = jsonfields::list(object.value(QLatin1String("floors")));
    if (!floors.isArray())
        return unit;
    for (const QJsonValue &floorValue : floors.toArray()) {
        if (!floorValue.isObject())
            continue;
        const QJsonObject floorObject = floorValue.toObject();
        FloorModel floor;
        floor.id = gridInt(floorObject, "id");
        floor.name = gridText(floorObject, "name");
        const QJsonValue rooms = jsonfields::list(floorObject.value(QLatin1String("rooms")));
        if (rooms.isArray()) {
            for (const QJsonValue &roomValue : rooms.toArray()) {
                if (roomValue.isObject())
                    floor.rooms.append(roomFromObject(roomValue.toObject()));
            }
        }
        unit.floors.append(floor);
    }
    return unit;
}

QList<JingGengLouDongMessage_Model::UnitModel> JingGengLouDongMessage_Model::unitListFromJson(const QJsonValue &value)
{
    QList<UnitModel> units;
    if (!value.isArray())
        return units;
    for (const QJsonValue &element : value.toArray())
        units.append(unitFromJson(element));
    return units;
}

QList<XiaoQuLouDongMsg_Model::LouDongModel> XiaoQuLouDongMsg_Model::fromJson(const QJsonValue &value)
{
    QList<LouDongModel> buildings;
    if (!value.isArray())
        return buildings;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        LouDongModel building;
        building.id = gridInt(object, "id");
        const QJsonValue jg = object.value(QLatin1String("JG"));
        building.JG = jg.isBool() && jg.toBool();
        building.name = gridText(object, "name");
        building.unit = gridText(object, "unit");
        const QJsonValue units = jsonfields::list(object.value(QLatin1String("danyuan")));
        if (units.isArray()) {
            for (const QJsonValue &unitValue : units.toArray()) {
                if (!unitValue.isObject())
                    continue;
                const QJsonObject unitObject = unitValue.toObject();
                building.danyuan.append(
                    DanYuanModel{gridInt(unitObject, "id"), gridText(unitObject, "name"), gridText(unitObject, "unit")});
            }
        }
        buildings.append(building);
    }
    return buildings;
}

RoomDetail_Model::DetailModel RoomDetail_Model::fromJson(const QJsonValue &value)
{
    DetailModel detail;
    if (!value.isObject())
        return detail;
    const QJsonObject object = value.toObject();
    detail.roomtitle = gridText(object, "roomtitle");
    detail.roomstate = gridText(object, "roomstate");
    detail.saleid = gridInt(object, "saleid");
    detail.rentid = gridInt(object, "rentid");
    detail.louceng = gridInt(object, "louceng");
    detail.zlouceng = gridInt(object, "zlouceng");
    const QJsonValue huxing = object.value(QLatin1String("huxing"));
    if (!huxing.isObject())
        return detail;
    const QJsonObject plan = huxing.toObject();
    HuXingModel model;
    model.id = gridInt(plan, "id");
    model.ldid = gridInt(plan, "ldid");
    model.nhname = gridText(plan, "nhname");
    model.photos = gridText(plan, "photos");
    model.hdphotos = gridText(plan, "hdphotos");
    model.title = gridText(plan, "title");
    model.state = gridText(plan, "state");
    model.chaoxiang = gridText(plan, "chaoxiang");
    model.shi = gridInt(plan, "shi");
    model.ting = gridInt(plan, "ting");
    model.wei = gridInt(plan, "wei");
    model.jushi = gridText(plan, "jushi");
    model.mianji = gridText(plan, "mianji");
    model.ckjia = gridText(plan, "ckjia");
    model.jiedu = gridText(plan, "jiedu");
    model.time = gridText(plan, "time");
    const QJsonValue tags = jsonfields::list(plan.value(QLatin1String("tags")));
    if (tags.isArray()) {
        for (const QJsonValue &tag : tags.toArray()) {
            if (tag.isString())
                model.tags.append(tag.toString());
        }
    }
    detail.huxing = model;
    return detail;
}

RoomStateTable::RoomStateTable(const QList<RoomStateInfo> &states) : m_states(states) {}

RoomStateInfo RoomStateTable::byCode(int code) const
{
    for (const RoomStateInfo &state : m_states) {
        if (state.code == code)
            return state;
    }
    return m_states.isEmpty() ? RoomStateInfo() : m_states.first();
}

RoomStateInfo RoomStateTable::byText(const QString &text) const
{
    for (const RoomStateInfo &state : m_states) {
        if (state.code != 0 && !text.isEmpty() && state.text == text)
            return state;
    }
    return byCode(0);
}

QStringList RoomStateTable::labels() const
{
    QStringList texts;
    for (const RoomStateInfo &state : m_states) {
        if (state.code != 0)
            texts << state.text;
    }
    return texts;
}
