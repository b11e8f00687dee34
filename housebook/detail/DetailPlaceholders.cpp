/*
 * Creates two pages of the detail window and hands them back as plain QWidget pointers, so callers
 * need not include the concrete classes.
 */
#include "DetailPlaceholders.h"

#include "housebook/roles/HouseBookPhotosAddWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

QWidget *createModifyHistoryPage(QWidget *parent)
{
    return new HouseBookDetailModifyHistoryWidget(parent);
}

void loadModifyHistory(QWidget *page, RecordId id, int type)
{
    // The cast gives null for a null page or one of another class, and the call then does nothing.
    if (auto *history = qobject_cast<HouseBookDetailModifyHistoryWidget *>(page))
        history->setHouseData(id, type);
}

QWidget *createPhotosEditor(QWidget *parent, RecordId houseId, bool withStandard)
{
    auto *page = new HouseBookPhotosAddWidget(houseId, parent);
    page->setObjectName(QStringLiteral("surveyPhotoPage"));
    if (withStandard)
        page->downloadPhotosStandardData();
    page->downloadPhotoList();
    return page;
}
