#pragma once

#include "ScriptedAlerts.h"

#include "widgets/building/BuildingGrid.h"
#include "widgets/controls/OmitLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTextDocument>
#include <QtTest>

#include <functional>

// What the tests of the building pages (the estate building table and the
// new-house sales control) look at: names of floors and rooms, rows and
// tiles, the boxes that come up, and a scripted pick from the grid menus.
namespace gridkit {

using Model = JingGengLouDongMessage_Model;

// The text of a box as the user reads it.
inline QString plainText(AlertWidget *box)
{
    QTextDocument text;
    text.setHtml(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text());
    return text.toPlainText();
}

// The widget of owner's form named name.
template<class T>
T *part(const QObject *owner, const char *name)
{
    T *found = owner->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

inline QStringList floorNames(const Model::UnitModel &unit)
{
    QStringList names;
    for (const Model::FloorModel &floor : unit.floors)
        names << floor.name;
    return names;
}

inline QStringList roomNames(const Model::FloorModel &floor)
{
    QStringList names;
    for (const Model::RoomModel &room : floor.rooms)
        names << room.name;
    return names;
}

// The floor row of view whose name is name.
inline BuildingFloorView *floorRow(BuildingUnitView *view, const QString &name)
{
    const auto rows = view->findChildren<BuildingFloorView *>();
    for (BuildingFloorView *row : rows) {
        if (row->floorLabel()->text() == name)
            return row;
    }
    return nullptr;
}

inline BuildingRoomView *tileOf(const BuildingGridPage &page, RecordId roomId)
{
    for (BuildingUnitView *view : page.unitViewList()) {
        const auto tiles = view->findChildren<BuildingRoomView *>();
        for (BuildingRoomView *tile : tiles) {
            if (tile->room.id == roomId)
                return tile;
        }
    }
    return nullptr;
}

// The first box from index from on that test accepts, once it is up; tips
// of earlier steps may come up in between.
inline AlertWidget *boxWhere(ScriptedAlerts &alerts, int from, const std::function<bool(AlertWidget *)> &test)
{
    AlertWidget *found = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            for (int i = from; i < alerts.shown.size(); ++i) {
                if (alerts.shown.at(i) && test(alerts.shown.at(i))) {
                    found = alerts.shown.at(i);
                    return true;
                }
            }
            return false;
        },
        kTestWaitMs);
    return up ? found : nullptr;
}

inline bool isInputBox(AlertWidget *box)
{
    return box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"))->isVisibleTo(box);
}

// Grid menus pick the entry ending in *pick (none while it is empty) instead
// of running modally; clearMenuPicker() puts the modal run back.
inline void pickMenuEntries(const QString *pick)
{
    setGridMenuRunner([pick](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions()) {
            if (!pick->isEmpty() && action->text().trimmed().endsWith(*pick)) {
                action->trigger();
                return action;
            }
        }
        return nullptr;
    });
}

inline void clearMenuPicker()
{
    setGridMenuRunner({});
}

} // namespace gridkit
