#pragma once

#include "widgets/building/BuildingGrid.h"

class BuildingAddUnitWidget;
class BuildingBatchRoomWidget;
class BuildingRoomDetailPanel;
class QRadioButton;

// The controls of a building page's operation bar and its room detail panel,
// as the page's form lays them out.
struct BuildingEditControls
{
    QWidget *operateBar = nullptr;       // hidden for a user without the right
    QPushButton *addUnit = nullptr;
    QPushButton *addMoreUnit = nullptr;
    QRadioButton *moreChoose = nullptr;
    QPushButton *batchModify = nullptr;
    BuildingRoomDetailPanel *detail = nullptr;
};

// A building grid page with its operation bar: adding one unit or a batch of
// units, the multi-choose mode with the batch change of the ticked rooms, and
// the room detail panel that a click beside it closes. The estate building
// table and the new-house sales control share it; each gives its form's
// controls and its own dialogs, and the panel shows what the grid settings
// say.
class BuildingEditPage : public BuildingGridPage
{
    Q_OBJECT

public:
    BuildingEditPage(BuildingGridSettingsPtr settings, QWidget *parent = nullptr);

public slots:
    void addNewUnit();
    void moreChooseClick();
    void piLiangModify();
    // A button of the detail panel: the room's menu entry of that text.
    void detailClick(QString txt);
    bool clickOnView(int x, int y);

protected:
    void attachControls(const BuildingEditControls &controls);
    // Loads the units a moment after the page has been laid out.
    void loadUnitsSoon();
    void leaveCheckMode();

    // mode 0: one named unit; 1: a numbered batch.
    virtual BuildingAddUnitWidget *createAddUnitEditor(int mode) = 0;
    virtual BuildingBatchRoomWidget *createBatchEditor() = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void openRoomDetail(RecordId uid, JingGengLouDongMessage_Model::RoomModel model) override;
    bool detailShown() const override;
    void reloadDetail() override;

private:
    BuildingEditControls bar;
};
