#pragma once

#include "widgets/BuildingGridModels.h"

#include <QWidget>

#include <memory>

namespace Ui {
class XiaoKongUnitMessageModifyWidget;
}

// Changes a unit's name and unit word ("单元", "弄", "街").
class XiaoKongUnitMessageModifyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit XiaoKongUnitMessageModifyWidget(QWidget *parent = nullptr);
    ~XiaoKongUnitMessageModifyWidget() override;

    void setUnitData(const JingGengLouDongMessage_Model::UnitModel &unit, int building);
    Ui::XiaoKongUnitMessageModifyWidget *form() const { return ui.get(); }

signals:
    void modifySuccess();

public slots:
    void submitClick();

private:
    std::unique_ptr<Ui::XiaoKongUnitMessageModifyWidget> ui;
    int unitId = 0;
    int buildingId = 0;
};
