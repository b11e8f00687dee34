#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

// A building's units, floors and rooms as the building table of the estates
// and the sales control of new-house projects carry them from the server's
// unit lists to their views. Ids are read whole (a number or its text; anything
// else is none), other integers as JSON numbers (anything else is 0), texts as
// JSON strings (anything else is empty).
class JingGengLouDongMessage_Model : public QObject
{
    Q_OBJECT

public:
    struct RoomModel
    {
        RecordId id;
        QString name;
        int state = 0;
        RecordId huxingid;   // floor plan of the estate, none for none
        QString tags;
        RecordId saleid;     // sale listing standing for the room, none for none
        RecordId rentid;     // rent listing standing for the room, none for none
    };

    struct FloorModel
    {
        RecordId id;
        QString name;
        QList<RoomModel> rooms;
    };

    struct UnitModel
    {
        RecordId id;
        QString name;
        QString unit;   // the unit word printed right after the name: "1" + "单元"
        QList<FloorModel> floors;
    };

    static UnitModel unitFromJson(const QJsonValue &value);
    static QList<UnitModel> unitListFromJson(const QJsonValue &value);

private:
    JingGengLouDongMessage_Model() = default;
};

Q_DECLARE_METATYPE(JingGengLouDongMessage_Model::RoomModel)
Q_DECLARE_METATYPE(JingGengLouDongMessage_Model::FloorModel)
Q_DECLARE_METATYPE(JingGengLouDongMessage_Model::UnitModel)

// An estate's buildings as the listing forms offer them.
class XiaoQuLouDongMsg_Model : public QObject
{
    Q_OBJECT

public:
    struct DanYuanModel
    {
        RecordId id;
        QString name;
        QString unit;
    };

    struct LouDongModel
    {
        RecordId id;
        bool JG = false;   // refined management is on: the rooms live in the building table
        QString name;
        QString unit;      // the building word printed right after the name
        QList<DanYuanModel> danyuan;
    };

    static QList<LouDongModel> fromJson(const QJsonValue &value);

private:
    XiaoQuLouDongMsg_Model() = default;
};

// One room in detail: its listings and the floor plan (or house type) given
// to it.
class RoomDetail_Model : public QObject
{
    Q_OBJECT

public:
    struct HuXingModel
    {
        RecordId id;
        RecordId ldid;
        QString nhname;
        QString photos;
        QString hdphotos;
        QString title;
        QString state;
        QString chaoxiang;
        int shi = 0;
        int ting = 0;
        int wei = 0;
        QString jushi;   // the rooms as one text (house types of new-house projects)
        QString mianji;
        QString ckjia;   // reference total price, in ten thousands
        QString jiedu;
        QStringList tags;
        QString time;
    };

    struct DetailModel
    {
        RecordId saleid;
        RecordId rentid;
        QString roomtitle;
        QString roomstate;
        int louceng = 0;
        int zlouceng = 0;
        HuXingModel huxing;
    };

    static DetailModel fromJson(const QJsonValue &value);

private:
    RoomDetail_Model() = default;
};

// One state of a room: its code, its label and the style of a label showing it.
struct RoomStateInfo
{
    int code = 0;
    QString text;
    QString style;
};

// The states one app gives its rooms, code 0 (no state, empty label) first and
// then every state in code order. Look-ups outside the table give code 0.
class RoomStateTable
{
public:
    RoomStateTable() = default;
    explicit RoomStateTable(const QList<RoomStateInfo> &states);

    RoomStateInfo byCode(int code) const;
    // Exact, case-sensitive; the empty text and unknown texts give code 0
    // with an empty text.
    RoomStateInfo byText(const QString &text) const;
    // The labels of codes 1 and up, in code order (menus, legends, choices).
    QStringList labels() const;
    const QList<RoomStateInfo> &states() const { return m_states; }

private:
    QList<RoomStateInfo> m_states;
};
