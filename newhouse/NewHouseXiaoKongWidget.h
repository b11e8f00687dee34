#pragma once

#include "widgets/building/BuildingEditPage.h"

#include <memory>

namespace Ui {
class NewHouseXiaoKongWidget;
}

// The sales control of one building of a new-house project: the unit
// operations and the legend of the sales states, the units side by side as
// grids of floors and rooms coloured by state, and the detail panel of the
// chosen room.
class NewHouseXiaoKongWidget : public BuildingEditPage
{
    Q_OBJECT

public:
    explicit NewHouseXiaoKongWidget(QWidget *parent = nullptr);
    ~NewHouseXiaoKongWidget() override;

    // The project and the building (a building mark's id); the page loads
    // shortly after and stays empty until then.
    void setBuilding(RecordId projectId, RecordId buildingId);
    Ui::NewHouseXiaoKongWidget *form() const { return ui.get(); }

protected:
    BuildingUnitView *createUnitView(QWidget *parent) override;
    BuildingAddUnitWidget *createAddUnitEditor(int mode) override;
    BuildingBatchRoomWidget *createBatchEditor() override;

private:
    std::unique_ptr<Ui::NewHouseXiaoKongWidget> ui;
};
