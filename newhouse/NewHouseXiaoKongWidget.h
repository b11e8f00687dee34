#pragma once

#include <QWidget>

// The sales control of one building of a new-house project: its units as
// grids of floors and rooms coloured by sales state.
class NewHouseXiaoKongWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewHouseXiaoKongWidget(QWidget *parent = nullptr);

    // The project and the building (a building mark's id); the page loads
    // shortly after and stays empty until then.
    void setBuilding(int projectId, int buildingId);

private:
    int m_projectId = 0;
    int m_buildingId = 0;
};
