#pragma once

#include "widgets/building/BuildingEditPage.h"

#include <QJsonValue>

#include <memory>

namespace Ui {
class CommunityJingGengWidget;
}

// The building table of one building of an estate: the operation bar with
// the refined-management switch, the legend of the room states, the units
// side by side and the detail panel of the chosen room.
class CommunityJingGengWidget : public BuildingEditPage
{
    Q_OBJECT

public:
    explicit CommunityJingGengWidget(QWidget *parent = nullptr);
    ~CommunityJingGengWidget() override;

    void setBuilding(RecordId estate, RecordId building);
    Ui::CommunityJingGengWidget *form() const { return ui.get(); }

public slots:
    void downloadJingGengIsOpen();
    void dealIsOpen(QJsonValue value);
    void changeJingGengState();

protected:
    BuildingUnitView *createUnitView(QWidget *parent) override;
    BuildingAddUnitWidget *createAddUnitEditor(int mode) override;
    BuildingBatchRoomWidget *createBatchEditor() override;

private:
    std::unique_ptr<Ui::CommunityJingGengWidget> ui;
    bool m_switching = false;   // a change of the switch is out
    quint64 stateRequest = 0;   // the newest switch-state request; earlier replies are dropped
};
