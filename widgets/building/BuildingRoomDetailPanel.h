#pragma once

#include "BuildingGrid.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

#include <memory>

class CustomMenuView;
class QLabel;

namespace Ui {
class BuildingRoomDetailPanel;
}

// The side panel of a building grid page: one room's state, its floor plan's
// tags, figures and picture, and the menu of room operations, which it hands
// to the page as text. What else an app's rooms show (listings, a house
// type's price) comes with the app's grid settings.
class BuildingRoomDetailPanel : public QWidget
{
    Q_OBJECT

public:
    explicit BuildingRoomDetailPanel(QWidget *parent = nullptr);
    ~BuildingRoomDetailPanel() override;

    // The app's settings, given once before the first room.
    void setSettings(BuildingGridSettingsPtr settings);
    void setRoomAndLoad(RecordId unit, RecordId room);
    void reload();

    const RoomDetail_Model::DetailModel &shownDetail() const { return detail; }
    // Whether the shown values belong to the room named by the ids.
    bool hasLoadedRoom() const { return loaded; }
    RecordId shownUnitId() const { return unitId; }
    RecordId shownRoomId() const { return roomId; }
    const QList<QLabel *> &tags() const { return tagLabels; }
    Ui::BuildingRoomDetailPanel *form() const { return ui.get(); }
    // The operation menu's choice, as a pick in the menu makes it.
    void menuChoice(const QString &text);

signals:
    void btnClick(QString text);

public slots:
    void downloadData();
    void dealDetailData(QJsonValue value);
    void showMenu();
    void watchPhoto();
    void openHouseDetail(RecordId id);

private:
    void showDetail();
    void showTags(const QStringList &tags);

    std::unique_ptr<Ui::BuildingRoomDetailPanel> ui;
    BuildingGridSettingsPtr m_settings;
    CustomMenuView *menu = nullptr;
    QStringList menuItems;
    RecordId unitId;
    RecordId roomId;
    RoomDetail_Model::DetailModel detail;
    QList<QLabel *> tagLabels;
    bool loaded = false;
    RecordId loadedUnitId;   // the room the shown values belong to
    RecordId loadedRoomId;
    quint64 request = 0;   // the newest room request; earlier replies are dropped
};
