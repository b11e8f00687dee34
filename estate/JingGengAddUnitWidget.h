#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class JingGengAddUnitWidget;
}

// Adds one named unit (mode 0) or a numbered batch of at most ten units
// (mode 1) to a building, each with the same floors and rooms.
class JingGengAddUnitWidget : public QWidget
{
    Q_OBJECT

public:
    JingGengAddUnitWidget(QWidget *parent = nullptr, int mode = 0);
    ~JingGengAddUnitWidget() override;

    void setBuilding(int estate, int building);
    int mode() const { return addMode; }
    Ui::JingGengAddUnitWidget *form() const { return ui.get(); }

signals:
    void addSuccess();

public slots:
    void showAddView();
    void submitData();

private:
    std::unique_ptr<Ui::JingGengAddUnitWidget> ui;
    int addMode = 0;
    int buildingId = 0;
    int estateId = 0;
};
