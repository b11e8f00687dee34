#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class XiaoKongAddUnitWidget;
}

// Adds one named unit (mode 0) or a numbered batch of at most ten units
// (mode 1) to a building, each with the same floors and rooms.
class XiaoKongAddUnitWidget : public QWidget
{
    Q_OBJECT

public:
    XiaoKongAddUnitWidget(QWidget *parent = nullptr, int mode = 0);
    ~XiaoKongAddUnitWidget() override;

    void setBuilding(int project, int building);
    int mode() const { return addMode; }
    Ui::XiaoKongAddUnitWidget *form() const { return ui.get(); }

signals:
    void addSuccess();

public slots:
    void showAddView();
    void submitData();

private:
    std::unique_ptr<Ui::XiaoKongAddUnitWidget> ui;
    int addMode = 0;
    int buildingId = 0;
    int projectId = 0;
};
