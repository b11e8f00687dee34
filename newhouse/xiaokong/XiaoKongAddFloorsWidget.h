#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class XiaoKongAddFloorsWidget;
}

// Adds floors with their rooms to one unit: above or below ground, the floor
// levels, the first room number and the rooms per floor.
class XiaoKongAddFloorsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit XiaoKongAddFloorsWidget(QWidget *parent = nullptr);
    ~XiaoKongAddFloorsWidget() override;

    void setUnitId(int id);
    Ui::XiaoKongAddFloorsWidget *form() const { return ui.get(); }

signals:
    void addSuccess();

public slots:
    void submitClick();

private:
    std::unique_ptr<Ui::XiaoKongAddFloorsWidget> ui;
    int unitId = 0;
};
