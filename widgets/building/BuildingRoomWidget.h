#pragma once

#include "widgets/building/BuildingGridModels.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class BuildingRoomWidget;
}

// Where the room dialogs of one app read its house types and save rooms.
struct BuildingRoomPaths
{
    QString houseTypes;    // the house types of the estate or project
    QString ownerKey;      // the field naming that estate or project in it
    QString roomAdd;
    QString roomModify;
    QString batchModify;   // many ticked rooms at once ("sbody")
};

// The house types of a reply that carry a title, in reply order (the choices
// of the room dialogs: item n stands for the n-th of them).
QList<QVariantMap> titledHouseTypes(const QJsonValue &value);

// Asks for the house types of an estate or project; the reply's list goes to
// done. The request is released once it has finished.
void requestHouseTypes(QObject *owner, const BuildingRoomPaths &paths, RecordId ownerId,
                       const std::function<void(const QJsonValue &)> &done);

// Adds a room to a floor (no room id) or changes a room's name, house type
// and state. The estate building table and the new-house sales control share
// it with their own states and paths.
class BuildingRoomWidget : public QWidget
{
    Q_OBJECT

public:
    BuildingRoomWidget(const BuildingRoomPaths &paths, const RoomStateTable &states, QWidget *parent = nullptr);
    ~BuildingRoomWidget() override;

    // owner: the estate or project whose house types the dialog offers.
    void setFloorData(RecordId owner, RecordId unit, RecordId floor);
    void setRoomData(const JingGengLouDongMessage_Model::RoomModel &room);
    Ui::BuildingRoomWidget *form() const { return ui.get(); }

signals:
    void opearateSuccess();

public slots:
    void downloadAllHutype();
    void dealDataList(const QJsonValue &value);
    void huTypeClick(int index);
    void submitClick();

private:
    void selectRoomHouseType();

    std::unique_ptr<Ui::BuildingRoomWidget> ui;
    BuildingRoomPaths paths;
    RoomStateTable states;
    RecordId ownerId;
    RecordId unitId;
    RecordId floorId;
    RecordId roomId;
    RecordId roomHouseTypeId;
    QList<QVariantMap> houseTypes;
    int chosenHouseType = -1;
    // The combo is being filled by the dialog itself, not chosen by the user.
    bool filling = false;
    // The user picked an entry of the house-type combo. Until then a changed
    // room keeps its own house type while the list has not arrived; a list
    // that no longer offers it (the type was deleted) leaves it none.
    bool userChoseHouseType = false;
    bool houseTypesArrived = false;
};
