#include "JingGengViews.h"
#include "ui_JingGengFloorView.h"

#include "JingGenUnitMessageModifyWidget.h"
#include "JingGengAddFloorsWidget.h"
#include "JingGengAddRoomWidget.h"
#include "JingGengRoomState.h"

JingGengRoomView::JingGengRoomView(QWidget *parent) : BuildingRoomView(jingGengGridSettings(), parent) {}

JingGengFloorView::JingGengFloorView(QWidget *parent)
    : BuildingFloorView(jingGengGridSettings(), parent), ui(std::make_unique<Ui::JingGengFloorView>())
{
    ui->setupUi(this);
    setFixedHeight(25);
    ui->label_more->setOmitText(QString(), QString());
    attachForm(ui->checkBox, ui->label_floor, ui->horizontalLayout_room, ui->label_more);
}

JingGengFloorView::~JingGengFloorView() = default;

BuildingRoomView *JingGengFloorView::createRoomView(QWidget *parent)
{
    return new JingGengRoomView(parent);
}

JingGengUnitView::JingGengUnitView(QWidget *parent) : BuildingUnitView(jingGengGridSettings(), parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("JingGengUnitView"));
}

BuildingFloorView *JingGengUnitView::createFloorView(QWidget *parent)
{
    return new JingGengFloorView(parent);
}

BuildingUnitView::EditorPage JingGengUnitView::createEditor(Editor kind, QWidget *parent,
                                                            const JingGengLouDongMessage_Model::FloorModel &floor,
                                                            const JingGengLouDongMessage_Model::RoomModel &room)
{
    switch (kind) {
    case Editor::AddFloors: {
        auto *page = new JingGengAddFloorsWidget(parent);
        page->setUnitId(getUnitId());
        return {page, QStringLiteral("添加楼层"), SIGNAL(addSuccess())};
    }
    case Editor::AddRoom: {
        auto *page = new JingGengAddRoomWidget(parent);
        page->setFloorData(estate(), getUnitId(), floor.id);
        return {page, QStringLiteral("添加新户"), SIGNAL(opearateSuccess())};
    }
    case Editor::ModifyRoom: {
        auto *page = new JingGengAddRoomWidget(parent);
        page->setRoomData(room);
        page->setFloorData(estate(), getUnitId(), RecordId());
        return {page, QStringLiteral("修改户信息"), SIGNAL(opearateSuccess())};
    }
    case Editor::ModifyUnit: {
        auto *page = new JingGenUnitMessageModifyWidget(parent);
        page->setUnitData(unitModel(), building());
        return {page, QStringLiteral("修改单元信息"), SIGNAL(modifySuccess())};
    }
    }
    return {};
}
