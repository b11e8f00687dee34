#pragma once

#include "BuildingGridModels.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class CommonAddWidget;
class CustomMenuView;
class NetRequestObjecet;
class OmitLabel;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

// The server keeps the name of a unit or a room to this many characters.
constexpr int kMaxBuildingName = 40;

// The grid of a building shared by the estate building table and the sales
// control of new-house projects: room tiles, floor rows, unit views and the
// page logic that rebuilds the units after every change and chooses the
// chosen room again. Each app gives its state table, its rights test, its
// request paths and its dialogs through BuildingGridSettings and a few
// virtual functions; the grid itself knows none of them.

// The request paths of one app (pointers to the server path globals, which
// keep their address when the server root changes).
struct BuildingGridPaths
{
    const QString *unitList = nullptr;      // fields nhdongid, nhid
    const QString *unitDelete = nullptr;    // unitid
    const QString *floorDelete = nullptr;   // loucengid, unitid
    const QString *floorModify = nullptr;   // loucengid, name, unitid
    const QString *floorMove = nullptr;     // loucengid, type, unitid
    const QString *roomDelete = nullptr;    // roomid, unitid
    const QString *roomModify = nullptr;    // roomid, state, unitid
    const QString *roomMove = nullptr;      // roomid, type, unitid
};

// What the room detail panel beside the grid shows and does besides the
// room's title, state, tags and floor plan.
struct BuildingRoomDetailSettings
{
    const QString *path = nullptr;   // the room's detail; fields roomid, unitid
    // The room's sale and rent listings, shown as links. A room with one is
    // not deleted, so the menu waits for the room's own detail and a failed
    // load leaves nothing of the room shown before.
    bool listings = false;
    // The floor plan is a project's house type: its rooms come as one text,
    // its reference price is shown, and a room without one shows "未选择户型"
    // in place of the figures (otherwise "暂无" and the default picture).
    bool houseType = false;
    bool coverWhileLoading = false;   // the busy overlay covers the panel while a room loads
    bool warnOnFailure = false;       // failures the request does not show itself are warned of
};

struct BuildingGridSettings
{
    RoomStateTable states;
    // Whether the signed-in user may change the building's units, floors and rooms.
    std::function<bool()> mayEdit;
    BuildingGridPaths paths;
    QSize tileSize{70, 20};   // initial size of a room tile; its height is its maximum height
    QString tileName = QStringLiteral("JingGengRoomView");   // a room tile's object name
    QString floorDeletedTip = QStringLiteral("删除户成功!");
    BuildingRoomDetailSettings detail;
};

using BuildingGridSettingsPtr = std::shared_ptr<const BuildingGridSettings>;

// Runs a grid menu and returns the chosen action (null when none): at the
// cursor, or at at (global) for a menu opened by keys. Tests put a runner of
// their own in place of the modal run.
using GridMenuRunner = std::function<QAction *(QMenu *)>;
void setGridMenuRunner(GridMenuRunner runner);
QAction *runGridMenu(QMenu *menu, const QPoint &at = QPoint());

// A confirmation text "…<name>…" of a format holding "<%1>", shown as rich
// text with the name escaped and the brackets visible.
QString gridConfirmText(const QString &format, const QString &name);

// A room tile: the room number in its state's colours, drawn by the tile
// itself (a building shows thousands of them and rebuilds them after every
// change), with a check box in multi-choose mode. Keys work it as a click
// does (the shared tile keys): Space or Return chooses the room (ticks it in
// multi-choose mode), the menu key opens its state menu at the tile.
class BuildingRoomView : public QWidget
{
    Q_OBJECT

public:
    // Where a change of the tile's check box came from.
    enum SendType { SendSelf = 0, SendFloor = 1, SendColumn = 2, SendAll = 3 };
    Q_ENUM(SendType)

    BuildingRoomView(BuildingGridSettingsPtr settings, QWidget *parent = nullptr);

    void setRoom(const JingGengLouDongMessage_Model::RoomModel &room);
    void setEditable(bool on);
    void setChecked(bool state, SendType type);
    bool isChecked() const;

    int column = 0;
    JingGengLouDongMessage_Model::RoomModel room;
    bool readOnly = false;

    QString stateText() const { return stateLabel; }
    // What the state menu would offer, marks included; empty when it opens nothing.
    QStringList menuEntries() const;
    // The check box of multi-choose mode; null until the tile is made editable.
    QCheckBox *checkBox() const { return m_checkBox; }
    // The room number shown and the style of its label: the state's style,
    // followed by the chosen border while the tile is chosen.
    QString nameText() const { return m_name; }
    QString nameStyle() const { return m_style; }

    QSize sizeHint() const override;
    // The width a tile needs to show name whole, beside its check box when
    // withCheck; never less than the tile's usual width.
    static int widthFor(const QString &name, bool withCheck);

    // Clears the check box without reporting it (a reused tile starts
    // unticked, as a new one would).
    void clearCheck();

signals:
    void clickItem(BuildingRoomView *view);
    void clickBtn(QString text);
    void checkChange(BuildingRoomView *view, BuildingRoomView::SendType type);

public slots:
    void isChoose(int choose);
    void checkStateChange();
    void showMenu();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle(const QString &style);
    void fitName();
    // What a left click does: ticks the room in multi-choose mode, else chooses it.
    void press();
    void showMenuAt(const QPoint &at);

    BuildingGridSettingsPtr m_settings;
    QString stateLabel;
    CustomMenuView *menu = nullptr;   // made when it first opens
    QStringList stateItems;
    SendType sendType = SendSelf;
    bool editable = false;
    QCheckBox *m_checkBox = nullptr;
    QString m_name = QStringLiteral("101");
    QString m_style;
    QColor m_text{255, 255, 255};
    QColor m_background{121, 152, 198};
    bool m_border = false;
};

class BuildingFloorView : public QWidget
{
    Q_OBJECT

public:
    BuildingFloorView(BuildingGridSettingsPtr settings, QWidget *parent = nullptr);

    void setEditable(bool on);
    void hideOperateWidget();
    void setFloorName(const QString &name);
    QList<BuildingRoomView *> loadRooms(const QList<JingGengLouDongMessage_Model::RoomModel> &rooms, RecordId selectedId);
    // Shows rooms in the row's tiles when the row holds one tile per room:
    // each tile takes its room, loses its tick and highlight, and the
    // selected room reports itself as loadRooms does. Returns the tiles.
    QList<BuildingRoomView *> reloadRooms(const QList<JingGengLouDongMessage_Model::RoomModel> &rooms, RecordId selectedId);
    const QList<BuildingRoomView *> &tiles() const { return roomViews; }

    // The floor the row shows (the record its menu acts on).
    JingGengLouDongMessage_Model::FloorModel floor;

    const QStringList &menuTexts() const { return menuItems; }
    bool isReadOnly() const { return readOnly; }
    QCheckBox *floorCheckBox() const { return m_checkBox; }
    OmitLabel *moreLabel() const { return m_more; }
    QLabel *floorLabel() const { return m_floorLabel; }

signals:
    void clickBtn(QString text);
    void opearate(QString text, JingGengLouDongMessage_Model::RoomModel model);
    void clickItem(JingGengLouDongMessage_Model::RoomModel model, BuildingRoomView *view);
    void roomCheckChange(BuildingRoomView *view, BuildingRoomView::SendType type);

public slots:
    void showMenu();
    void checkChange();
    void roomItemCheckChange(BuildingRoomView *view, BuildingRoomView::SendType type);

protected:
    // The row's form is the app's own: it hands its four widgets over once
    // it has built them.
    void attachForm(QCheckBox *checkBox, QLabel *floorLabel, QHBoxLayout *roomLayout, OmitLabel *more);
    // A tile made as a child of parent, the widget that lays out the row's
    // rooms: made there, it is not moved (and restyled) when it is laid out.
    virtual BuildingRoomView *createRoomView(QWidget *parent) = 0;

    BuildingGridSettingsPtr m_settings;

private:
    CustomMenuView *menu = nullptr;
    QStringList menuItems;
    bool readOnly = false;
    bool editable = false;
    QList<BuildingRoomView *> roomViews;
    QCheckBox *m_checkBox = nullptr;
    QLabel *m_floorLabel = nullptr;
    QHBoxLayout *m_roomLayout = nullptr;
    OmitLabel *m_more = nullptr;
};

class BuildingUnitView : public QWidget
{
    Q_OBJECT

public:
    BuildingUnitView(BuildingGridSettingsPtr settings, QWidget *parent = nullptr);

    void setContext(RecordId estateId, RecordId buildingId, RecordId unitId);
    void setUnit(const JingGengLouDongMessage_Model::UnitModel &unit);
    void setMoreChoose(bool on);
    void hideOperations();
    QList<BuildingRoomView *> buildFloorViews(const QList<JingGengLouDongMessage_Model::FloorModel> &floors,
                                              RecordId selectedUnitId, RecordId selectedRoomId);
    // Whether the view's rows can show floors in place of a rebuild: built
    // once, for the same unit, mode and edit right, with as many floors and
    // as many rooms on each floor.
    bool canReload(const JingGengLouDongMessage_Model::UnitModel &model, RecordId estate, RecordId building, bool moreChooseMode,
                   bool mayEditNow) const;
    // Shows floors in the existing rows and tiles (see canReload), as a new
    // view built with buildFloorViews would show them.
    QList<BuildingRoomView *> reloadFloorViews(const QList<JingGengLouDongMessage_Model::FloorModel> &floors,
                                               RecordId selectedUnitId, RecordId selectedRoomId);
    RecordId getUnitId() const { return unitId; }

    RecordId estate() const { return estateId; }
    RecordId building() const { return buildingId; }
    const JingGengLouDongMessage_Model::UnitModel &unitModel() const { return unit; }
    const QStringList &menuTexts() const { return menuItems; }
    QCheckBox *checkAllBox() const { return checkBox_all; }
    const QList<QCheckBox *> &columnBoxes() const { return moreChecks; }
    QPushButton *addFloorsButton() const { return pushButton_addFloors; }
    OmitLabel *editLabel() const { return label_edit; }
    // The unit's title, cut with "…" (its tip whole) to its room once laid out.
    QLabel *titleLabel() const { return label_name; }

signals:
    void backMaxWidth(int width);
    void refreshList();
    void clickItem(JingGengLouDongMessage_Model::RoomModel model, BuildingRoomView *view);

public slots:
    void opearateClick(QString txt, JingGengLouDongMessage_Model::RoomModel model);
    void showMenu();
    void createMoreChooseCheck(int count);
    void moreCheckClick(int index);
    void checkAllClick();
    void roomCheckChange(BuildingRoomView *view, BuildingRoomView::SendType type);
    void btnClick(QString txt, JingGengLouDongMessage_Model::FloorModel model);
    void roomBtnClick(QString txt, JingGengLouDongMessage_Model::RoomModel model);
    void modifyUnitName();
    void deleteUnit();
    void addNewFloors();
    void modifyFloorsName(JingGengLouDongMessage_Model::FloorModel model);
    void moveFloors(int type, JingGengLouDongMessage_Model::FloorModel model);
    void deleteFloors(JingGengLouDongMessage_Model::FloorModel model);
    void addNewRoom(JingGengLouDongMessage_Model::FloorModel model);
    void modifyRoom(JingGengLouDongMessage_Model::RoomModel model);
    void moveRooms(int type, JingGengLouDongMessage_Model::RoomModel model);
    void deleteRoom(JingGengLouDongMessage_Model::RoomModel model);

protected:
    // The title is cut to the room its header gives it whenever that changes.
    bool eventFilter(QObject *watched, QEvent *event) override;
    enum class Editor { AddFloors, AddRoom, ModifyRoom, ModifyUnit };
    // The app's editor page of a pop-up: made as a child of parent and
    // prepared; done is the SIGNAL() text of its completion signal.
    struct EditorPage
    {
        QWidget *page = nullptr;
        QString title;
        const char *done = nullptr;
    };
    virtual EditorPage createEditor(Editor kind, QWidget *parent, const JingGengLouDongMessage_Model::FloorModel &floor,
                                    const JingGengLouDongMessage_Model::RoomModel &room) = 0;
    // A floor row made as a child of parent, the widget that lays out the rows.
    virtual BuildingFloorView *createFloorView(QWidget *parent) = 0;

    BuildingGridSettingsPtr m_settings;

private:
    // The width a floor row needs for its rooms as their names stand.
    int rowWidth(const BuildingFloorView *row) const;
    void alignColumns();
    void openEditor(Editor kind, const JingGengLouDongMessage_Model::FloorModel &floor,
                    const JingGengLouDongMessage_Model::RoomModel &room);
    void confirm(const QString &format, const QString &name, std::function<void()> onSure);
    void send(const QString *path, const QMap<QString, QString> &fields, const QString &tip);
    void applyEditRight();

    CustomMenuView *menu = nullptr;
    QStringList menuItems;
    bool operationsHidden = false;
    RecordId estateId;
    RecordId buildingId;
    RecordId unitId;
    JingGengLouDongMessage_Model::UnitModel unit;
    QList<BuildingRoomView *> roomViews;
    QList<BuildingFloorView *> floorViews;
    int builds = 0;            // calls of buildFloorViews
    bool builtMayEdit = false; // the edit right the rows were built with
    bool moreChoose = false;
    QList<QCheckBox *> moreChecks;

    QWidget *widget_top_choose = nullptr;
    QPushButton *pushButton_addFloors = nullptr;
    QLabel *label_name = nullptr;
    OmitLabel *label_edit = nullptr;
    QCheckBox *checkBox_all = nullptr;
    QWidget *widget_room = nullptr;
    QHBoxLayout *horizontalLayout_room = nullptr;
    QVBoxLayout *verticalLayout_content = nullptr;
};

// The page logic of a building: the unit list, one unit view per unit side
// by side, the chosen room kept through every rebuild, multi-choose mode and
// the selection of ticked rooms. The app's page builds its own form, hands
// over the layout that receives the unit views and shows its own detail panel.
class BuildingGridPage : public QWidget
{
    Q_OBJECT

public:
    BuildingGridPage(BuildingGridSettingsPtr settings, QWidget *parent = nullptr);

    RecordId estate() const { return estateId; }
    RecordId building() const { return buildingId; }
    bool isMoreChoose() const { return moreChoose; }
    const QList<JingGengLouDongMessage_Model::UnitModel> &unitList() const { return units; }
    const QList<BuildingUnitView *> &unitViewList() const { return unitViews; }
    BuildingRoomView *chosenRoomTile() const { return chosenRoomView; }
    BuildingUnitView *chosenUnitView() const { return detailUnitView; }
    // The ticked rooms as compact JSON: one object per unit with ticked
    // rooms, in page order, {"rooms":[ids in tile order],"unitid":id}; empty
    // when no room is ticked.
    QString checkedRoomsJson() const;

public slots:
    void download_UnitList();
    void deal_unitData(QJsonValue value);
    void loadUnitView();

protected:
    void attachContent(QHBoxLayout *contentLayout);
    void setIds(RecordId estate, RecordId building);
    void setMoreChooseMode(bool on);
    void unchooseTile();
    // A room tile was chosen (clicked, or chosen again by a rebuild).
    void chooseRoom(BuildingUnitView *view, const JingGengLouDongMessage_Model::RoomModel &room, BuildingRoomView *tile);

    // A unit view made as a child of parent, the widget that lays out the units.
    virtual BuildingUnitView *createUnitView(QWidget *parent) = 0;
    // The detail panel: show and load a room, reload the shown one.
    virtual void openRoomDetail(RecordId uid, JingGengLouDongMessage_Model::RoomModel model) = 0;
    virtual bool detailShown() const = 0;
    virtual void reloadDetail() = 0;

    BuildingGridSettingsPtr m_settings;
    RecordId detailUnitId;
    JingGengLouDongMessage_Model::RoomModel detailRoom;

private:
    void showNoUnits(bool empty);

    struct UnitTiles
    {
        QList<BuildingRoomView *> tiles;
        JingGengLouDongMessage_Model::UnitModel unit;
    };

    RecordId buildingId;
    RecordId estateId;
    bool moreChoose = false;
    QList<JingGengLouDongMessage_Model::UnitModel> units;
    QList<BuildingUnitView *> unitViews;
    QPointer<BuildingUnitView> detailUnitView;
    QPointer<BuildingRoomView> chosenRoomView;
    QList<UnitTiles> unitRoomViews;
    QHBoxLayout *contentLayout = nullptr;
    QPointer<QLabel> noUnitsLabel;
    quint64 unitListRequest = 0;   // the newest unit-list request; earlier replies are dropped
    QPair<RecordId, RecordId> shownIds;      // estate and building whose units are shown
};

// Sends fields to path as a child request of owner, covered by the busy
// overlay over cover (none: no overlay); onSuccess runs on success. The
// request is released once it has finished.
NetRequestObjecet *sendGridRequest(QObject *owner, QWidget *cover, const QString &path,
                                   const QMap<QString, QString> &fields, std::function<void(const QJsonValue &)> onSuccess);
// The fields of a dialog the server's refusals of one value belong to, each
// with those refusals as FormSender::refusedAt takes them.
using GridRefusals = QList<QPair<QWidget *, QStringList>>;
// The same for a write (add, modify, delete): one at a time from owner to
// path, so a second press, Space or Enter while it runs sends nothing (null).
// A refusal refusedAt names is shown at its field, which has the keyboard
// when the warning closes (a unit name already taken: its name).
NetRequestObjecet *sendGridWrite(QObject *owner, QWidget *cover, const QString &path,
                                 const QMap<QString, QString> &fields, std::function<void(const QJsonValue &)> onSuccess,
                                 const GridRefusals &refusedAt = {});
