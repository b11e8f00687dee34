#pragma once

#include "widgets/building/BuildingGridModels.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

#include <memory>

class CustomMenuView;
class QLabel;

namespace Ui {
class RoomDetailMessageWidget;
}

// The side panel of the building table: one room's state, its floor plan's
// tags, figures and picture, the listings that stand for it, and the menu of
// room operations, which it hands to the page as text.
class RoomDetailMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RoomDetailMessageWidget(QWidget *parent = nullptr);
    ~RoomDetailMessageWidget() override;

    void setRoomAndLoad(int unit, int room);
    void reload();

    const RoomDetail_Model::DetailModel &shownDetail() const { return detail; }
    // Whether the shown values belong to the room named by the ids.
    bool hasLoadedRoom() const { return loaded; }
    int shownUnitId() const { return unitId; }
    int shownRoomId() const { return roomId; }
    const QList<QLabel *> &tags() const { return tagLabels; }
    Ui::RoomDetailMessageWidget *form() const { return ui.get(); }
    // The operation menu's choice, as a pick in the menu makes it.
    void menuChoice(const QString &text);

signals:
    void btnClick(QString text);

public slots:
    void downloadData();
    void dealDetailData(QJsonValue value);
    void showMenu();
    void watchPhoto();
    void openHouseDetail(int id);

private:
    void showDetail();
    void showTags(const QStringList &tags);

    std::unique_ptr<Ui::RoomDetailMessageWidget> ui;
    CustomMenuView *menu = nullptr;
    QStringList menuItems;
    int unitId = 0;
    int roomId = 0;
    RoomDetail_Model::DetailModel detail;
    QList<QLabel *> tagLabels;
    bool loaded = false;
    int loadedUnitId = 0;   // the room the shown values belong to
    int loadedRoomId = 0;
    quint64 request = 0;   // the newest room request; earlier replies are dropped
};
