#pragma once

#include "widgets/BuildingGridModels.h"

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class JingGengAddRoomWidget;
}

// Adds a room to a floor (room id 0) or changes a room's name, floor plan
// and state.
class JingGengAddRoomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JingGengAddRoomWidget(QWidget *parent = nullptr);
    ~JingGengAddRoomWidget() override;

    void setFloorData(int estate, int unit, int floor);
    void setRoomData(const JingGengLouDongMessage_Model::RoomModel &room);
    Ui::JingGengAddRoomWidget *form() const { return ui.get(); }

signals:
    void opearateSuccess();

public slots:
    void downloadAllHutype();
    void dealDataList(QJsonValue value);
    void huTypeClick(int index);
    void submitClick();

private:
    void selectRoomFloorPlan();

    std::unique_ptr<Ui::JingGengAddRoomWidget> ui;
    int estateId = 0;
    int unitId = 0;
    int floorId = 0;
    int roomId = 0;
    int roomFloorPlanId = 0;
    QList<QVariantMap> floorPlans;
    int selectedFloorPlan = -1;
    // Until the estate's floor plans have arrived, a changed room keeps its
    // own floor plan: the list cannot have offered another.
    bool floorPlansArrived = false;
};

// The floor-plan records of a reply that carry a title, in reply order.
QList<QVariantMap> titledFloorPlans(const QJsonValue &value);
