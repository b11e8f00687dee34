#pragma once

#include "core/RecordId.h"
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class BuildingAddUnitWidget;
}

// Adds one named unit (mode 0) or a numbered batch of at most ten units
// (mode 1) to a building, each with the same floors and rooms. The estate
// building table and the new-house sales control share it; each names the
// path its server takes the units at.
class BuildingAddUnitWidget : public QWidget
{
    Q_OBJECT

public:
    BuildingAddUnitWidget(const QString &addPath, QWidget *parent = nullptr, int mode = 0);
    ~BuildingAddUnitWidget() override;

    // owner: the estate or project the building belongs to (sent as "nhid").
    void setBuilding(RecordId owner, RecordId building);
    int mode() const { return addMode; }
    Ui::BuildingAddUnitWidget *form() const { return ui.get(); }

signals:
    void addSuccess();

public slots:
    void showAddView();
    void submitData();

private:
    std::unique_ptr<Ui::BuildingAddUnitWidget> ui;
    QString path;
    int addMode = 0;
    RecordId buildingId;
    RecordId ownerId;
};
