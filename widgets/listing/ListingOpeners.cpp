/*
 * Keeps one process-wide room chooser factory and uses it to fill a pop-up, so the caller needs no
 * knowledge of the page's class.
 */
#include "ListingOpeners.h"

#include "widgets/popups/CommonAddWidget.h"

#include <QPointer>
#include <QWidget>

namespace {

RoomChooserFactory &roomChooserFactory()
{
    // Built on first use, so a factory may be installed even during static initialisation.
    static RoomChooserFactory factory;
    return factory;
}

} // namespace

void setRoomChooserFactory(RoomChooserFactory factory)
{
    roomChooserFactory() = std::move(factory);
}

bool hasRoomChooserFactory()
{
    return bool(roomChooserFactory());
}

CommonAddWidget *openRoomChooser(QWidget *form, RecordId unitId, RecordId selectedRoomId, bool sale, RoomChosen chosen)
{
    if (!roomChooserFactory())
        return nullptr;
    auto *popup = new CommonAddWidget(form, true);
    popup->resize(650, 700);
    popup->showWidget(QStringLiteral("选择房间号"), nullptr, QColor(0, 0, 0, 30), 1, true);
    // The pick arrives after this function has returned, when the pop-up may already be gone;
    // chosen is still called then.
    QPointer<CommonAddWidget> guard(popup);
    QWidget *chooser = roomChooserFactory()(
        form, unitId, selectedRoomId, sale,
        [guard, chosen](const JingGengLouDongMessage_Model::RoomModel &room, RecordId unit) {
            if (guard)
                guard->closeWidget();
            if (chosen)
                chosen(room, unit);
        });
    // A factory may decline by returning null; the pop-up already made is closed again.
    if (!chooser) {
        popup->closeWidget();
        return nullptr;
    }
    popup->insertContent(0, chooser);
    popup->show();
    return popup;
}
