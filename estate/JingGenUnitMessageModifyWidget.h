#pragma once

#include "widgets/BuildingGridModels.h"

#include <QWidget>

#include <memory>

namespace Ui {
class JingGenUnitMessageModifyWidget;
}

// Changes a unit's name and unit word ("单元", "弄", "街").
class JingGenUnitMessageModifyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JingGenUnitMessageModifyWidget(QWidget *parent = nullptr);
    ~JingGenUnitMessageModifyWidget() override;

    void setUnitData(const JingGengLouDongMessage_Model::UnitModel &unit, int building);
    Ui::JingGenUnitMessageModifyWidget *form() const { return ui.get(); }

signals:
    void modifySuccess();

public slots:
    void submitClick();

private:
    std::unique_ptr<Ui::JingGenUnitMessageModifyWidget> ui;
    int unitId = 0;
    int buildingId = 0;
};
