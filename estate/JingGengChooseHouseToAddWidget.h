#pragma once

#include "JingGengViews.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class JingGengChooseHouseToAddWidget;
}

// The room chooser of the sale and rent listing forms: one unit's rooms,
// read-only; a click picks a room whose state fits the listing's kind and
// that has no listing of that kind yet, and offers the existing listing
// instead of a duplicate.
class JingGengChooseHouseToAddWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JingGengChooseHouseToAddWidget(QWidget *parent = nullptr);
    ~JingGengChooseHouseToAddWidget() override;

    void setUnitData(RecordId unit, RecordId selectedRoom, bool sale);
    JingGengUnitView *unitView() const { return view; }
    Ui::JingGengChooseHouseToAddWidget *form() const { return ui.get(); }

signals:
    void chooseRoom(JingGengLouDongMessage_Model::RoomModel model, RecordId uid);

public slots:
    void downloadData();
    void dealDataList(QJsonValue value);
    void openHouseDetail(RecordId listing);

private:
    void pick(const JingGengLouDongMessage_Model::RoomModel &room, BuildingRoomView *tile);

    std::unique_ptr<Ui::JingGengChooseHouseToAddWidget> ui;
    RecordId unitId;
    RecordId selectedRoomId;
    bool saleEntry = true;
    bool markPending = true;
    QPointer<JingGengUnitView> view;
};
