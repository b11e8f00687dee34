#include "newhouse/NewHouseXiaoKongWidget.h"
#include "ui_NewHouseXiaoKongWidget.h"

#include "newhouse/xiaokong/XiaoKongAddUnitWidget.h"
#include "newhouse/xiaokong/XiaoKongPiLiangModifyRoomWidget.h"
#include "newhouse/xiaokong/XiaoKongRoomState.h"
#include "newhouse/xiaokong/XiaoKongViews.h"

NewHouseXiaoKongWidget::NewHouseXiaoKongWidget(QWidget *parent)
    : BuildingEditPage(xiaoKongGridSettings(), parent), ui(std::make_unique<Ui::NewHouseXiaoKongWidget>())
{
    ui->setupUi(this);
    attachContent(ui->horizontalLayout_content);
    attachControls({ui->widget_operate, ui->pushButton_addUnit, ui->pushButton_addMoreUnit, ui->radioButton_moreChoose,
                    ui->pushButton_modifyStatusOrHuType, ui->widget_detail});
}

NewHouseXiaoKongWidget::~NewHouseXiaoKongWidget() = default;

void NewHouseXiaoKongWidget::setBuilding(RecordId projectId, RecordId buildingId)
{
    setIds(projectId, buildingId);
    loadUnitsSoon();
}

BuildingUnitView *NewHouseXiaoKongWidget::createUnitView(QWidget *parent)
{
    return new XiaoKongUnitView(parent);
}

BuildingAddUnitWidget *NewHouseXiaoKongWidget::createAddUnitEditor(int mode)
{
    return new XiaoKongAddUnitWidget(this, mode);
}

BuildingBatchRoomWidget *NewHouseXiaoKongWidget::createBatchEditor()
{
    return new XiaoKongPiLiangModifyRoomWidget(this);
}
