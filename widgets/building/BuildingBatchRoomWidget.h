#pragma once

#include "widgets/building/BuildingGridModels.h"
#include "widgets/building/BuildingRoomWidget.h"

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class BuildingBatchRoomWidget;
}

// Sets the house type, the state or both of many ticked rooms at once. The
// estate building table and the new-house sales control share it with their
// own states and paths.
class BuildingBatchRoomWidget : public QWidget
{
    Q_OBJECT

public:
    BuildingBatchRoomWidget(const BuildingRoomPaths &paths, const RoomStateTable &states, QWidget *parent = nullptr);
    ~BuildingBatchRoomWidget() override;

    // owner: the estate or project; rooms: the ticked rooms, sent unchanged
    // as "sbody".
    void setRoomData(RecordId owner, const QString &rooms);
    Ui::BuildingBatchRoomWidget *form() const { return ui.get(); }

signals:
    void opearateSuccess();

public slots:
    void downloadAllHutype();
    void dealDataList(const QJsonValue &value);
    void huTypeClick(int index);
    void submitClick();

private:
    std::unique_ptr<Ui::BuildingBatchRoomWidget> ui;
    BuildingRoomPaths paths;
    RoomStateTable states;
    RecordId ownerId;
    QString selectedRooms;
    QList<QVariantMap> houseTypes;
    int chosenHouseType = -1;
};
