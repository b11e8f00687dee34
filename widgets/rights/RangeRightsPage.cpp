#include "widgets/rights/RangeRightsPage.h"

#include "core/JsonFields.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/rights/RightsRange.h"

#include <QCheckBox>

RangeRightsPage::RangeRightsPage(const QList<Row> &rowList, QWidget *parent)
    : QWidget(parent)
    , rows(rowList)
    , items(rowList.size())
    , boxes(rowList.size(), nullptr)
    , combos(rowList.size(), nullptr)
{
}

void RangeRightsPage::takeForm()
{
    for (int slot = 0; slot < rows.size(); ++slot) {
        const Row &row = rows.at(slot);
        if (row.box)
            boxes[slot] = findChild<QCheckBox *>(QStringLiteral("checkBox_") + row.name);
        if (row.range) {
            combos[slot] = findChild<CustomComboBox *>(QStringLiteral("comboBox_") + row.name);
            combos[slot]->setComboItemHeight(30);
        }
    }
    dealValueChange();
}

QList<int> RangeRightsPage::itemNumbers() const
{
    QList<int> ids;
    for (const Row &row : rows)
        ids << row.id;
    return ids;
}

int RangeRightsPage::slotOf(int id) const
{
    for (int slot = 0; slot < rows.size(); ++slot) {
        if (rows.at(slot).id == id)
            return slot;
    }
    return -1;
}

QCheckBox *RangeRightsPage::itemBox(int id) const
{
    const int slot = slotOf(id);
    return slot < 0 ? nullptr : boxes.at(slot);
}

CustomComboBox *RangeRightsPage::rangeBox(int id) const
{
    const int slot = slotOf(id);
    return slot < 0 ? nullptr : combos.at(slot);
}

void RangeRightsPage::dealValueChange()
{
    // clicked and activated are the user's alone: a fill sets the controls quietly.
    for (int slot = 0; slot < rows.size(); ++slot) {
        if (QCheckBox *box = boxes.at(slot)) {
            connect(box, &QCheckBox::clicked, this, [this, slot](bool checked) {
                items[slot].insert(QStringLiteral("selected"), checked);
                emit valueChange(permissionList());
            });
        }
        if (CustomComboBox *combo = combos.at(slot)) {
            connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, slot, combo](int index) {
                items[slot].insert(QStringLiteral("range"),
                                   rows.at(slot).byText ? rangeCodeOfText(combo->itemText(index)) : index);
                emit valueChange(permissionList());
            });
        }
    }
}

void RangeRightsPage::setPermissionList(const QVariantList &list)
{
    QList<int> lacked;
    for (const QVariant &value : withLackedItems(list, itemNumbers(), &lacked)) {
        const QVariantMap map = jsonfields::record(value);
        const int slot = slotOf(jsonfields::number(map.value(QStringLiteral("id"))));
        if (slot < 0)
            continue;
        items[slot] = map;
        if (QCheckBox *box = boxes.at(slot))
            box->setChecked(jsonfields::flag(map.value(QStringLiteral("selected"))));
        // A range past the box's entries stays in the item until the user
        // picks an entry; the box keeps what it showed.
        if (CustomComboBox *combo = combos.at(slot)) {
            const int range = jsonfields::number(map.value(QStringLiteral("range")));
            if (rows.at(slot).byText)
                showRangeByText(combo, range);
            else
                showRangeByPosition(combo, range);
        }
    }
    for (int slot : qAsConst(lacked))
        items[slot] = QVariantMap();
}
