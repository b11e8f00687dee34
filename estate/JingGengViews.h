#pragma once

#include "widgets/building/BuildingGrid.h"

#include <memory>

namespace Ui {
class JingGengFloorView;
}

// A room tile of an estate's building table.
class JingGengRoomView : public BuildingRoomView
{
    Q_OBJECT

public:
    explicit JingGengRoomView(QWidget *parent = nullptr);
};

// A floor row: the floor's name, its room tiles and the floor menu.
class JingGengFloorView : public BuildingFloorView
{
    Q_OBJECT

public:
    explicit JingGengFloorView(QWidget *parent = nullptr);
    ~JingGengFloorView() override;

protected:
    BuildingRoomView *createRoomView(QWidget *parent) override;

private:
    std::unique_ptr<Ui::JingGengFloorView> ui;
};

// One unit of a building: head bar, floor rows, and every operation on the
// unit, its floors and its rooms.
class JingGengUnitView : public BuildingUnitView
{
    Q_OBJECT

public:
    explicit JingGengUnitView(QWidget *parent = nullptr);

protected:
    BuildingFloorView *createFloorView(QWidget *parent) override;
    EditorPage createEditor(Editor kind, QWidget *parent, const JingGengLouDongMessage_Model::FloorModel &floor,
                            const JingGengLouDongMessage_Model::RoomModel &room) override;
};
