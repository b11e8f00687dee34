#pragma once

#include "widgets/building/BuildingGridModels.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class BuildingUnitModifyWidget;
}

// Changes a unit's name and unit word ("单元", "弄", "街"). The estate building
// table and the new-house sales control share it; each names the path its
// server takes the change at.
class BuildingUnitModifyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BuildingUnitModifyWidget(const QString &modifyPath, QWidget *parent = nullptr);
    ~BuildingUnitModifyWidget() override;

    void setUnitData(const JingGengLouDongMessage_Model::UnitModel &unit, RecordId building);
    Ui::BuildingUnitModifyWidget *form() const { return ui.get(); }

signals:
    void modifySuccess();

public slots:
    void submitClick();

private:
    std::unique_ptr<Ui::BuildingUnitModifyWidget> ui;
    QString path;
    RecordId unitId;
    RecordId buildingId;
};
