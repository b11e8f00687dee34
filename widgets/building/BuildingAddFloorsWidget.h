#pragma once

#include "core/RecordId.h"
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class BuildingAddFloorsWidget;
}

// Adds floors with their rooms to one unit: above or below ground, the floor
// levels, the first room number and the rooms per floor. The estate building
// table and the new-house sales control share it; each names the path its
// server takes the floors at.
class BuildingAddFloorsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BuildingAddFloorsWidget(const QString &addPath, QWidget *parent = nullptr);
    ~BuildingAddFloorsWidget() override;

    void setUnitId(RecordId id);
    Ui::BuildingAddFloorsWidget *form() const { return ui.get(); }

signals:
    void addSuccess();

public slots:
    void submitClick();

private:
    std::unique_ptr<Ui::BuildingAddFloorsWidget> ui;
    QString path;
    RecordId unitId;
};
