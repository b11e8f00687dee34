#include "newhouse/NewHouseXiaoKongWidget.h"

// Placeholder until the sales-control page lands: it keeps what it is given.
NewHouseXiaoKongWidget::NewHouseXiaoKongWidget(QWidget *parent) : QWidget(parent)
{
}

void NewHouseXiaoKongWidget::setBuilding(int projectId, int buildingId)
{
    m_projectId = projectId;
    m_buildingId = buildingId;
}
