#pragma once

#include "widgets/BuildingGridModels.h"

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class XiaoKongAddRoomWidget;
}

// Adds a room to a floor (room id 0) or changes a room's name, house type
// and sales state.
class XiaoKongAddRoomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit XiaoKongAddRoomWidget(QWidget *parent = nullptr);
    ~XiaoKongAddRoomWidget() override;

    void setFloorData(int project, int unit, int floor);
    void setRoomData(const JingGengLouDongMessage_Model::RoomModel &room);
    Ui::XiaoKongAddRoomWidget *form() const { return ui.get(); }

signals:
    void opearateSuccess();

public slots:
    void downloadAllHutype();
    void dealDataList(QJsonValue value);
    void huTypeClick(int index);
    void submitClick();

private:
    void selectRoomHouseType();

    std::unique_ptr<Ui::XiaoKongAddRoomWidget> ui;
    int projectId = 0;
    int unitId = 0;
    int floorId = 0;
    int roomId = 0;
    int roomHouseTypeId = 0;
    QList<QVariantMap> houseTypes;
    int chosenHouseType = -1;
    // The combo is being filled by the dialog itself, not chosen by the user.
    bool filling = false;
    // The user picked an entry of the house-type combo. Until then a changed
    // room keeps its own house type, whether the list has not arrived yet or
    // no longer offers it.
    bool userChoseHouseType = false;
};
