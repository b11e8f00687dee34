/*
 * Fits the sales control into the shared building grid. Each view passes the same
 * xiaoKongGridSettings to its base class and overrides the factory methods, so a unit creates its
 * floors here, a floor its rooms, and createEditor the dialog for each kind of edit.
 */
#include "XiaoKongViews.h"
#include "ui_XiaoKongFloorView.h"

#include "XiaoKongUnitMessageModifyWidget.h"
#include "XiaoKongAddFloorsWidget.h"
#include "XiaoKongAddRoomWidget.h"
#include "XiaoKongRoomState.h"

XiaoKongRoomView::XiaoKongRoomView(QWidget *parent) : BuildingRoomView(xiaoKongGridSettings(), parent) {}

XiaoKongFloorView::XiaoKongFloorView(QWidget *parent)
    : BuildingFloorView(xiaoKongGridSettings(), parent), ui(std::make_unique<Ui::XiaoKongFloorView>())
{
    ui->setupUi(this);
    setFixedHeight(25);
    ui->label_more->setOmitText(QString(), QString());
    // Floor names are the server's text.
    ui->label_floor->setTextFormat(Qt::PlainText);
    // Must come after setupUi, which creates the four widgets passed here.
    attachForm(ui->checkBox, ui->label_floor, ui->horizontalLayout_room, ui->label_more);
}

XiaoKongFloorView::~XiaoKongFloorView() = default;

BuildingRoomView *XiaoKongFloorView::createRoomView(QWidget *parent)
{
    return new XiaoKongRoomView(parent);
}

XiaoKongUnitView::XiaoKongUnitView(QWidget *parent) : BuildingUnitView(xiaoKongGridSettings(), parent)
{
    // A name already set during base construction is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("XiaoKongUnitView"));
    // Unit names are the server's text.
    titleLabel()->setTextFormat(Qt::PlainText);
}

BuildingFloorView *XiaoKongUnitView::createFloorView(QWidget *parent)
{
    return new XiaoKongFloorView(parent);
}

// Each page comes with its title and the signal that reports success. SIGNAL() is plain text that
// the compiler does not check, so it must match the dialog's signal letter for letter, including
// the spelling opearateSuccess.
BuildingUnitView::EditorPage XiaoKongUnitView::createEditor(Editor kind, QWidget *parent,
                                                            const JingGengLouDongMessage_Model::FloorModel &floor,
                                                            const JingGengLouDongMessage_Model::RoomModel &room)
{
    switch (kind) {
    case Editor::AddFloors: {
        auto *page = new XiaoKongAddFloorsWidget(parent);
        page->setUnitId(getUnitId());
        return {page, QStringLiteral("添加楼层"), SIGNAL(addSuccess())};
    }
    case Editor::AddRoom: {
        auto *page = new XiaoKongAddRoomWidget(parent);
        page->setFloorData(estate(), getUnitId(), floor.id);
        return {page, QStringLiteral("添加新户"), SIGNAL(opearateSuccess())};
    }
    case Editor::ModifyRoom: {
        auto *page = new XiaoKongAddRoomWidget(parent);
        page->setRoomData(room);
        // An existing room is identified by setRoomData, so the floor id stays a default RecordId
        // here, whereas AddRoom passes floor.id.
        page->setFloorData(estate(), getUnitId(), RecordId());
        return {page, QStringLiteral("修改户信息"), SIGNAL(opearateSuccess())};
    }
    case Editor::ModifyUnit: {
        auto *page = new XiaoKongUnitMessageModifyWidget(parent);
        page->setUnitData(unitModel(), building());
        return {page, QStringLiteral("修改单元信息"), SIGNAL(modifySuccess())};
    }
    }
    // Reached only by a kind without a case above.
    return {};
}
