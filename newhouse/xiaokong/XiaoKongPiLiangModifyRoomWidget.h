#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class XiaoKongPiLiangModifyRoomWidget;
}

// Sets the house type, the sales state or both of many ticked rooms at once.
class XiaoKongPiLiangModifyRoomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit XiaoKongPiLiangModifyRoomWidget(QWidget *parent = nullptr);
    ~XiaoKongPiLiangModifyRoomWidget() override;

    // rooms: the ticked rooms, sent unchanged as "sbody".
    void setRoomData(int project, const QString &rooms);
    Ui::XiaoKongPiLiangModifyRoomWidget *form() const { return ui.get(); }

signals:
    void opearateSuccess();

public slots:
    void downloadAllHutype();
    void dealDataList(QJsonValue value);
    void huTypeClick(int index);
    void submitClick();

private:
    std::unique_ptr<Ui::XiaoKongPiLiangModifyRoomWidget> ui;
    int projectId = 0;
    QString selectedRooms;
    QList<QVariantMap> houseTypes;
    int chosenHouseType = -1;
};
