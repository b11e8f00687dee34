/*
 * Shows the building table of an estate in a pop-up and supplies the listing forms with their room
 * chooser. In the pop-up, the combo box and the table page are tied by building id: a picked entry
 * goes back to the same page through setBuilding(), with the estate id kept from the opening call.
 * The room chooser reports through a callback, so the forms that use it need not know its class.
 */
#include "EstateBuildingTable.h"
#include "core/JsonFields.h"

#include "CommunityJingGengWidget.h"
#include "JingGengChooseHouseToAddWidget.h"

#include "widgets/popups/CommonAddWidget.h"
#include "widgets/listing/ListingOpeners.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

CommunityJingGengWidget *openBuildingTable(QWidget *map, RecordId estateId, RecordId buildingId,
                                           const QList<QVariantMap> &buildings)
{
    if (!estateId.isValid() || !buildingId.isValid())
        return nullptr;
    auto *popup = new CommonAddWidget(map, true);
    // A body of 950 × 750 under the 40-pixel title bar, within the screen's
    // available area (the shade beyond it is the frame's own).
    QSize size(950, 750 + 40);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    popup->resize(size);
    int current = 0;
    // Finds the combo row of the building being opened. Ids are compared as RecordId, so the map
    // may hold them in another type; with no match row 0 stays current.
    for (int i = 0; i < buildings.size(); ++i) {
        if (RecordId::of(buildings.at(i).value(QStringLiteral("id"))) == buildingId)
            current = i;
    }
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    if (!buildings.isEmpty())
        popup->setComboItems(buildings, current);
    auto *page = new CommunityJingGengWidget(map);
    page->setBuilding(estateId, buildingId);
    QPointer<CommunityJingGengWidget> guard(page);
    // The page is the context object, so the connection ends with it. An entry whose id is none is
    // ignored and the table stays on its building.
    QObject::connect(popup, &CommonAddWidget::boxClick, page, [guard, estateId](const QVariantMap &entry) {
        const RecordId id = RecordId::of(entry.value(QStringLiteral("id")));
        if (guard && id.isValid())
            guard->setBuilding(estateId, id);
    });
    popup->insertContent(0, page);
    popup->show();
    return page;
}

void installBuildingTableOpeners()
{
    setRoomChooserFactory([](QWidget *parent, RecordId unitId, RecordId selectedRoomId, bool sale, RoomChosen chosen) {
        auto *chooser = new JingGengChooseHouseToAddWidget(parent);
        // Connected before setUnitData(), so a choice signalled while the unit is being set would
        // still reach the callback.
        QObject::connect(chooser, &JingGengChooseHouseToAddWidget::chooseRoom, chooser,
                         [chosen](const JingGengLouDongMessage_Model::RoomModel &room, RecordId unit) {
                             if (chosen)
                                 chosen(room, unit);
                         });
        chooser->setUnitData(unitId, selectedRoomId, sale);
        return chooser;
    });
}
