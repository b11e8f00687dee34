#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class JingGenPiLiangModifyRoomWidget;
}

// Sets the floor plan, the state or both of many ticked rooms at once.
class JingGenPiLiangModifyRoomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JingGenPiLiangModifyRoomWidget(QWidget *parent = nullptr);
    ~JingGenPiLiangModifyRoomWidget() override;

    // rooms: the ticked rooms, sent unchanged as "sbody".
    void setRoomData(int estate, const QString &rooms);
    Ui::JingGenPiLiangModifyRoomWidget *form() const { return ui.get(); }

signals:
    void opearateSuccess();

public slots:
    void downloadAllHutype();
    void dealDataList(QJsonValue value);
    void huTypeClick(int index);
    void submitClick();

private:
    std::unique_ptr<Ui::JingGenPiLiangModifyRoomWidget> ui;
    int estateId = 0;
    QString selectedRooms;
    QList<QVariantMap> floorPlans;
    int selectedFloorPlan = -1;
};
