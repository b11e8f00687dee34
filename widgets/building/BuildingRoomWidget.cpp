/*
 * Runs the pop-up that adds a room to a floor or changes an existing one. setFloorData stores the
 * ids and requests the house types, whose reply fills the combo later; setRoomData, called only
 * for an existing room, may come before or after that reply, since both paths end in
 * selectRoomHouseType. A valid room id is what makes submitting a change instead of an addition.
 * Submitting gathers the fields, sends them to the matching path and emits opearateSuccess once
 * the write succeeds.
 */
#include "widgets/building/BuildingRoomWidget.h"
#include "ui_BuildingRoomWidget.h"

#include "core/JsonFields.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/building/BuildingGrid.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/requests/LatestRequest.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonObject>

// Untitled entries are removed before anything is numbered, so the combo and the list stay in
// step: a reply of A, untitled, B gives A at 0 and B at 1. Each map keeps all fields of its entry,
// the id included.
QList<QVariantMap> titledHouseTypes(const QJsonValue &value)
{
    QList<QVariantMap> types;
    if (!value.isArray())
        return types;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QVariantMap type = element.toObject().toVariantMap();
        if (!jsonfields::text(type.value(QStringLiteral("title"))).isEmpty())
            types.append(type);
    }
    return types;
}

// Calls done only on success; a failure just warns, so the caller's state stays as it was. The
// owner is also the context of the connection, so done is not called once the owner is destroyed.
void requestHouseTypes(QObject *owner, const BuildingRoomPaths &paths, RecordId ownerId,
                       const std::function<void(const QJsonValue &)> &done)
{
    auto *request = new NetRequestObjecet(owner);
    warnOnRequestFailure(request);
    QObject::connect(request, &NetRequestObjecet::loadSuccess, owner, [done](const QJsonValue &value) { done(value); });
    QObject::connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(paths.houseTypes, FormBody().add(paths.ownerKey, ownerId), true, 0);
}

BuildingRoomWidget::BuildingRoomWidget(const BuildingRoomPaths &roomPaths, const RoomStateTable &stateTable,
                                       QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::BuildingRoomWidget>()), paths(roomPaths), states(stateTable)
{
    ui->setupUi(this);
    limitText(ui->lineEdit_roomName, kMaxBuildingName, QStringLiteral("房间名称"));
    ui->comboBox_houseType->setComboItemHeight(30);
    ui->comboBox_status->clear();
    // This entry belongs to no state, so byText turns it into code 0 on submitting.
    ui->comboBox_status->addItem(QStringLiteral("请选择"));
    ui->comboBox_status->addItems(states.labels());
    ui->comboBox_status->setComboItemHeight(30);
    connect(ui->comboBox_houseType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BuildingRoomWidget::huTypeClick);
    connect(ui->submitButton, &QPushButton::clicked, this, &BuildingRoomWidget::submitClick);
    // A small pop-up: Return in any of its fields is 提交.
    pressOnReturn(findChildren<QLineEdit *>(), ui->submitButton);
}

BuildingRoomWidget::~BuildingRoomWidget() = default;

// Has to run before submitting, which takes the unit and floor ids from here.
void BuildingRoomWidget::setFloorData(RecordId owner, RecordId unit, RecordId floor)
{
    ownerId = owner;
    unitId = unit;
    floorId = floor;
    downloadAllHutype();
}

void BuildingRoomWidget::setRoomData(const JingGengLouDongMessage_Model::RoomModel &room)
{
    roomId = room.id;
    roomHouseTypeId = room.huxingid;
    ui->lineEdit_roomName->setText(room.name);
    const RoomStateInfo state = states.byCode(room.state);
    ui->comboBox_status->setCurrentText(state.text.isEmpty() ? QStringLiteral("请选择") : state.text);
    selectRoomHouseType();
}

void BuildingRoomWidget::downloadAllHutype()
{
    // The pointer becomes null when the dialog is destroyed, so a late reply cannot reach a
    // deleted widget.
    QPointer<BuildingRoomWidget> self(this);
    requestHouseTypes(this, paths, ownerId, [self](const QJsonValue &value) {
        if (self)
            self->dealDataList(value);
    });
}

// Does nothing for a room without a house type or when the list lacks it; before the reply the
// list is empty, and dealDataList calls this again.
void BuildingRoomWidget::selectRoomHouseType()
{
    if (!roomHouseTypeId.isValid())
        return;
    for (int i = 0; i < houseTypes.size(); ++i) {
        if (RecordId::of(houseTypes.at(i).value(QStringLiteral("id"))) == roomHouseTypeId) {
            // setCurrentIndex emits currentIndexChanged at once, and without the flag huTypeClick
            // would record this as the user's choice. The i + 1 steps over the "请选择" entry.
            filling = true;
            ui->comboBox_houseType->setCurrentIndex(i + 1);
            filling = false;
            chosenHouseType = i;
            return;
        }
    }
}

void BuildingRoomWidget::dealDataList(const QJsonValue &value)
{
    houseTypes = titledHouseTypes(value);
    houseTypesArrived = true;
    // Clearing and refilling the combo also emits index changes, passing through huTypeClick:
    // index -1 would leave chosenHouseType at -2. Hence the flag here and the reset after the
    // loop.
    filling = true;
    ui->comboBox_houseType->clear();
    ui->comboBox_houseType->addItem(QStringLiteral("请选择"));
    for (const QVariantMap &type : qAsConst(houseTypes))
        ui->comboBox_houseType->addItem(jsonfields::text(type.value(QStringLiteral("title"))));
    ui->comboBox_houseType->setComboItemHeight(30);
    filling = false;
    chosenHouseType = -1;
    // A new list discards an earlier pick, as its index may now stand for another type; the room's
    // own type is then selected again.
    userChoseHouseType = false;
    selectRoomHouseType();
}

// Combo item 0 is "请选择", so it maps to -1 for no type, and item 3 maps to houseTypes index 2.
void BuildingRoomWidget::huTypeClick(int index)
{
    chosenHouseType = index - 1;
    if (!filling)
        userChoseHouseType = true;
}

void BuildingRoomWidget::submitClick()
{
    const QString name = ui->lineEdit_roomName->text();
    if (fieldrules::isBlank(name)) {
        warnAt(ui->lineEdit_roomName, QStringLiteral("请添加房间名称！"));
        return;
    }
    // Stays invalid, meaning no house type, unless a branch below sets it. Once the list has
    // arrived, leaving the combo on "请选择" therefore submits none, even for a room that had a type.
    RecordId houseType;
    if (chosenHouseType >= 0 && chosenHouseType < houseTypes.size())
        houseType = RecordId::of(houseTypes.at(chosenHouseType).value(QStringLiteral("id")));
    else if (!userChoseHouseType && roomId.isValid() && !houseTypesArrived)
        houseType = roomHouseTypeId;   // the list has not told yet whether it still exists
    // The state travels as its code, found again from the label shown, because combo positions
    // need not equal codes.
    const int state = states.byText(ui->comboBox_status->currentText()).code;
    QMap<QString, QString> fields{{QStringLiteral("huxingid"), houseType.toString()},
                                  {QStringLiteral("roomname"), name},
                                  {QStringLiteral("state"), QString::number(state)},
                                  {QStringLiteral("unitid"), unitId.toString()}};
    // A new room is placed by its floor id, an existing one is named by its own id; just one of
    // the two fields is sent.
    const bool adding = !roomId.isValid();
    if (adding)
        fields.insert(QStringLiteral("loucengid"), floorId.toString());
    else
        fields.insert(QStringLiteral("roomid"), roomId.toString());
    // The dialog may be gone when the write succeeds: the tip is shown regardless, the signal only
    // if the dialog still exists.
    QPointer<BuildingRoomWidget> self(this);
    sendGridWrite(this, this, adding ? paths.roomAdd : paths.roomModify, fields, [self, adding](const QJsonValue &) {
        showTip(adding ? QStringLiteral("添加房间成功！") : QStringLiteral("修改房间成功！"));
        if (self)
            emit self->opearateSuccess();
    });
}
