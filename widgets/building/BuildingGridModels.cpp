/*
 * Turns the JSON replies behind the building grids into plain value structs, and maps room states
 * between code and label. The parsers walk the reply from the outside in, reading fields through
 * the jsonfields helpers and RecordId::of. A bad part costs only itself: it leaves a default value
 * or is skipped, and the rest of the reply is kept. No parser reports failure, so callers have to
 * test ids or empty lists. RoomStateTable is independent of the parsing and answers from the list
 * given to its constructor.
 */
#include "BuildingGridModels.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Expects a value already checked to be an object. A missing key reads as an undefined JSON value,
// so it ends in the same default as a value of the wrong kind.
JingGengLouDongMessage_Model::RoomModel roomFromObject(const QJsonObject &object)
{
    JingGengLouDongMessage_Model::RoomModel room;
    room.id = RecordId::of(object.value(QLatin1String("id")));
    room.name = jsonfields::text(object.value(QLatin1String("name")));
    room.state = jsonfields::number(object.value(QLatin1String("state")));
    room.huxingid = RecordId::of(object.value(QLatin1String("huxingid")));
    room.tags = jsonfields::text(object.value(QLatin1String("tags")));
    room.saleid = RecordId::of(object.value(QLatin1String("saleid")));
    room.rentid = RecordId::of(object.value(QLatin1String("rentid")));
    return room;
}

} // namespace

// Returns a default unit when the value is not a readable record, so an invalid id is the sign
// that nothing was read.
JingGengLouDongMessage_Model::UnitModel JingGengLouDongMessage_Model::unitFromJson(const QJsonValue &value)
{
    UnitModel unit;
    QJsonObject object;
    if (!jsonfields::readRecord(value, &object))
        return unit;
    unit.id = RecordId::of(object.value(QLatin1String("id")));
    unit.name = jsonfields::text(object.value(QLatin1String("name")));
    unit.unit = jsonfields::text(object.value(QLatin1String("unit")));
    const QJsonValue floors = jsonfields::list(object.value(QLatin1String("floors")));
    // The id, name and unit word read above survive a missing floor list; the unit then simply has
    // no floors.
    if (!floors.isArray())
        return unit;
    for (const QJsonValue &floorValue : floors.toArray()) {
        // Skipped entries leave no gap, so a position in floors may differ from the one in the
        // reply: [floor, null, floor] gives two floors, the last at index 1.
        if (!floorValue.isObject())
            continue;
        const QJsonObject floorObject = floorValue.toObject();
        FloorModel floor;
        floor.id = RecordId::of(floorObject.value(QLatin1String("id")));
        floor.name = jsonfields::text(floorObject.value(QLatin1String("name")));
        const QJsonValue rooms = jsonfields::list(floorObject.value(QLatin1String("rooms")));
        // A floor without a usable room list is still appended, as an empty row.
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

// Unlike the floors and rooms inside a unit, elements that cannot be read are not dropped: each
// becomes a default unit, so the result is as long as the array. A value that is no array gives an
// empty list.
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
        // Here an element that is no object is left out, where unitListFromJson would keep a
        // default entry for it.
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        LouDongModel building;
        building.id = RecordId::of(object.value(QLatin1String("id")));
        building.JG = jsonfields::flag(object.value(QLatin1String("JG")));
        building.name = jsonfields::text(object.value(QLatin1String("name")));
        building.unit = jsonfields::text(object.value(QLatin1String("unit")));
        const QJsonValue units = jsonfields::list(object.value(QLatin1String("danyuan")));
        // A building without a unit list stays in the result with danyuan empty.
        if (units.isArray()) {
            for (const QJsonValue &unitValue : units.toArray()) {
                if (!unitValue.isObject())
                    continue;
                const QJsonObject unitObject = unitValue.toObject();
                building.danyuan.append(
                    DanYuanModel{RecordId::of(unitObject.value(QLatin1String("id"))), jsonfields::text(unitObject.value(QLatin1String("name"))), jsonfields::text(unitObject.value(QLatin1String("unit")))});
            }
        }
        buildings.append(building);
    }
    return buildings;
}

// Reads the room's own fields first and the nested plan last, because a missing plan ends the
// method early and must not cost the title, state or listing ids.
RoomDetail_Model::DetailModel RoomDetail_Model::fromJson(const QJsonValue &value)
{
    DetailModel detail;
    QJsonObject object;
    if (!jsonfields::readRecord(value, &object))
        return detail;
    detail.roomtitle = jsonfields::text(object.value(QLatin1String("roomtitle")));
    detail.roomstate = jsonfields::text(object.value(QLatin1String("roomstate")));
    detail.saleid = RecordId::of(object.value(QLatin1String("saleid")));
    detail.rentid = RecordId::of(object.value(QLatin1String("rentid")));
    detail.louceng = jsonfields::number(object.value(QLatin1String("louceng")));
    detail.zlouceng = jsonfields::number(object.value(QLatin1String("zlouceng")));
    QJsonObject plan;
    // Without a plan record huxing stays default and its id invalid, which is what
    // BuildingRoomDetailPanel::showDetail tests to choose its display.
    if (!jsonfields::readRecord(object.value(QLatin1String("huxing")), &plan))
        return detail;
    HuXingModel model;
    model.id = RecordId::of(plan.value(QLatin1String("id")));
    model.ldid = RecordId::of(plan.value(QLatin1String("ldid")));
    model.nhname = jsonfields::text(plan.value(QLatin1String("nhname")));
    model.photos = jsonfields::text(plan.value(QLatin1String("photos")));
    model.hdphotos = jsonfields::text(plan.value(QLatin1String("hdphotos")));
    model.title = jsonfields::text(plan.value(QLatin1String("title")));
    model.state = jsonfields::text(plan.value(QLatin1String("state")));
    model.chaoxiang = jsonfields::text(plan.value(QLatin1String("chaoxiang")));
    model.shi = jsonfields::number(plan.value(QLatin1String("shi")));
    model.ting = jsonfields::number(plan.value(QLatin1String("ting")));
    model.wei = jsonfields::number(plan.value(QLatin1String("wei")));
    model.jushi = jsonfields::text(plan.value(QLatin1String("jushi")));
    model.mianji = jsonfields::text(plan.value(QLatin1String("mianji")));
    model.ckjia = jsonfields::text(plan.value(QLatin1String("ckjia")));
    model.jiedu = jsonfields::text(plan.value(QLatin1String("jiedu")));
    model.time = jsonfields::text(plan.value(QLatin1String("time")));
    const QJsonValue tags = jsonfields::list(plan.value(QLatin1String("tags")));
    if (tags.isArray()) {
        for (const QJsonValue &tag : tags.toArray()) {
            QString text;
            // Entries that readText refuses are dropped, the others keep their order.
            if (jsonfields::readText(tag, &text))
                model.tags.append(text);
        }
    }
    detail.huxing = model;
    return detail;
}

// The list is kept in the order given, neither sorted nor checked. The fallback of byCode relies
// on the entry for code 0 coming first.
RoomStateTable::RoomStateTable(const QList<RoomStateInfo> &states) : m_states(states) {}

// The first match wins if a code occurs twice. An unknown code gives the first entry: with codes
// 0, 1 and 2, byCode(7) returns the entry for 0. An empty table gives a default RoomStateInfo,
// also code 0.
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
        // Code 0 is passed over so that its label can never match; it is reached only through the
        // fallback below.
        if (state.code != 0 && !text.isEmpty() && state.text == text)
            return state;
    }
    return byCode(0);
}

// A position in this list is not a code: codes 0, 1 and 3 give two labels, at 0 and 1. Go back
// from a label through byText, as BuildingRoomWidget::submitClick does.
QStringList RoomStateTable::labels() const
{
    QStringList texts;
    for (const RoomStateInfo &state : m_states) {
        if (state.code != 0)
            texts << state.text;
    }
    return texts;
}
