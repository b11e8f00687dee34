#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class JingGengAddFloorsWidget;
}

// Adds floors with their rooms to one unit: above or below ground, the floor
// levels, the first room number and the rooms per floor.
class JingGengAddFloorsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JingGengAddFloorsWidget(QWidget *parent = nullptr);
    ~JingGengAddFloorsWidget() override;

    void setUnitId(int id);
    Ui::JingGengAddFloorsWidget *form() const { return ui.get(); }

signals:
    void addSuccess();

public slots:
    void submitClick();

private:
    std::unique_ptr<Ui::JingGengAddFloorsWidget> ui;
    int unitId = 0;
};
