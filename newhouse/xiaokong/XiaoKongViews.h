#pragma once

#include "widgets/building/BuildingGrid.h"

#include <memory>

namespace Ui {
class XiaoKongFloorView;
}

// A room cell of the sales control, in its sales state's colours.
class XiaoKongRoomView : public BuildingRoomView
{
    Q_OBJECT

public:
    explicit XiaoKongRoomView(QWidget *parent = nullptr);

    // The causes of a check-box change under the sales control's names.
    static constexpr SendType SelfCheck = SendSelf;
    static constexpr SendType FloorCheck = SendFloor;
    static constexpr SendType ColumnCheck = SendColumn;
    static constexpr SendType AllCheck = SendAll;
};

// A floor row: the floor's name, its room tiles and the floor menu.
class XiaoKongFloorView : public BuildingFloorView
{
    Q_OBJECT

public:
    explicit XiaoKongFloorView(QWidget *parent = nullptr);
    ~XiaoKongFloorView() override;

protected:
    BuildingRoomView *createRoomView(QWidget *parent) override;

private:
    std::unique_ptr<Ui::XiaoKongFloorView> ui;
};

// One unit of a building: head bar, floor rows, and every operation on the
// unit, its floors and its rooms.
class XiaoKongUnitView : public BuildingUnitView
{
    Q_OBJECT

public:
    explicit XiaoKongUnitView(QWidget *parent = nullptr);

protected:
    BuildingFloorView *createFloorView(QWidget *parent) override;
    EditorPage createEditor(Editor kind, QWidget *parent, const JingGengLouDongMessage_Model::FloorModel &floor,
                            const JingGengLouDongMessage_Model::RoomModel &room) override;
};
