/*
 * Both functions rebuild a box from its caption at index 0, so the row numbers of the district box
 * can be passed on as index. Styling comes after the last addItem, because it reaches only the
 * items already present.
 */
#include "DistrictPickers.h"
#include "core/JsonFields.h"

#include "widgets/controls/CustomComboBox.h"

void fillDistrictPicker(CustomComboBox *district, const QList<QVariantMap> &districts, bool other)
{
    district->clear();
    district->addItem(QStringLiteral("选择区域"));
    for (const QVariantMap &entry : districts)
        district->addItem(jsonfields::text(entry.value(QStringLiteral("name"))));
    if (other)
        district->addItem(QStringLiteral("其他"));
    district->makeComboEditable();
    district->setComboItemHeight(35);
}

void fillAreaPicker(CustomComboBox *area, const QList<QVariantMap> &districts, int index, bool other)
{
    area->clear();
    area->addItem(QStringLiteral("选择片区"));
    // Row 0 is the caption, so row 1 reads districts.at(0). With three districts, row 4 lies past
    // the dictionary and takes the branch below.
    if (index >= 1 && index <= districts.size()) {
        const QVariantList areas = jsonfields::list(districts.at(index - 1).value(QStringLiteral("area")));
        for (const QVariant &entry : areas)
            area->addItem(jsonfields::text(jsonfields::record(entry).value(QStringLiteral("name"))));
        if (other)
            area->addItem(QStringLiteral("其他"));
    } else if (other && index > districts.size()) {
        area->addItem(QStringLiteral("其他"));
    }
    area->makeComboEditable();
    area->setComboItemHeight(35);
}
