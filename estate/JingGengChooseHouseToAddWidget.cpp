#include "JingGengChooseHouseToAddWidget.h"
#include "ui_JingGengChooseHouseToAddWidget.h"

#include "JingGengViews.h"

#include "core/ApiPaths.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/listing/ListingOpeners.h"

JingGengChooseHouseToAddWidget::JingGengChooseHouseToAddWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::JingGengChooseHouseToAddWidget>())
{
    ui->setupUi(this);
}

JingGengChooseHouseToAddWidget::~JingGengChooseHouseToAddWidget() = default;

void JingGengChooseHouseToAddWidget::setUnitData(RecordId unit, RecordId selectedRoom, bool sale)
{
    unitId = unit;
    selectedRoomId = selectedRoom;
    saleEntry = sale;
    downloadData();
}

void JingGengChooseHouseToAddWidget::downloadData()
{
    QPointer<JingGengChooseHouseToAddWidget> self(this);
    sendGridRequest(this, this, api::jinggeng_getunitdata, {{QStringLiteral("unitid"), unitId.toString()}},
                    [self](const QJsonValue &data) {
                        if (self)
                            self->dealDataList(data);
                    });
}

void JingGengChooseHouseToAddWidget::dealDataList(QJsonValue value)
{
    const JingGengLouDongMessage_Model::UnitModel unit = JingGengLouDongMessage_Model::unitFromJson(value);
    if (view)
        view->deleteLater();
    view = new JingGengUnitView(this);
    JingGengUnitView *made = view;
    connect(made, &BuildingUnitView::backMaxWidth, made, [made](int width) { made->setMaximumWidth(width + 20); });
    connect(made, &BuildingUnitView::clickItem, this, &JingGengChooseHouseToAddWidget::pick);
    made->hideOperations();
    made->setContext(RecordId(), RecordId(), unitId);
    made->buildFloorViews(unit.floors, unitId, selectedRoomId);
    markPending = false;
    made->setUnit(unit);
    made->setMinimumHeight(30 * unit.floors.size() + 25);
    ui->gridLayout_content->addWidget(made, 0, 0, Qt::AlignLeft | Qt::AlignTop);
}

void JingGengChooseHouseToAddWidget::pick(const JingGengLouDongMessage_Model::RoomModel &room, BuildingRoomView *tile)
{
    if (markPending && unitId.isValid() && selectedRoomId.isValid()) {
        // The room the form picked before: marked, not picked again.
        if (tile)
            tile->isChoose(1);
        markPending = false;
        return;
    }
    const int state = room.state;
    const bool fits = state == 0 || state == 7 || (saleEntry ? state == 5 : state == 6);
    if (!fits) {
        showWarning(QStringLiteral("当前房间状态不支持录入！"));
        return;
    }
    const RecordId listing = saleEntry ? room.saleid : room.rentid;
    if (listing.isValid()) {
        auto *alert = new AlertWidget;
        alert->setSureText(QStringLiteral("查看"));
        QPointer<JingGengChooseHouseToAddWidget> self(this);
        connect(alert, &AlertWidget::sureClick, this, [self, listing] {
            if (self)
                self->openHouseDetail(listing);
        });
        alert->showMessage(QStringLiteral("房源本已有当前房间，再次录入属于重复房源不支持再次录入！是否查看已有房源信息？"), 2, 1);
        return;
    }
    emit chooseRoom(room, unitId);
}

void JingGengChooseHouseToAddWidget::openHouseDetail(RecordId listing)
{
    openHouseDetailById(this, listing);
}
