/*
 * Keeps five check boxes and five item maps side by side, joined by a slot number, and turns a
 * user's change into a report of the whole list. A click writes the slot's map, then adjusts the
 * box that depends on it, then emits valueChange, so listeners get one consistent state. Ticking
 * Delete or Rename goes through a question box first and is stored only from its sureClick.
 * setPermissionList fills with setChecked, which does not emit clicked, so a fill neither reports
 * nor asks.
 */
#include "widgets/rights/PermissionCommunityWidget.h"

#include "core/JsonFields.h"
#include "widgets/popups/AlertWidget.h"

#include "ui_PermissionCommunityWidget.h"

#include "widgets/rights/RightsRange.h"

#include <QCheckBox>

#include <functional>

namespace {

// The order is the index into kItemNumbers, the constructor's names, items and boxes, so a new
// slot must go in at the same place in all of them.
enum Slot { Add, Modify, Delete, ForceDelete, Rename, SlotCount };
const int kItemNumbers[SlotCount] = {18, 19, 54, 55, 56};

} // namespace

PermissionCommunityWidget::PermissionCommunityWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PermissionCommunityWidget>())
    , items(SlotCount)
    , boxes(SlotCount, nullptr)
{
    ui->setupUi(this);
    const char *const names[SlotCount] = {"checkBox_addCommunity", "checkBox_modifyCommunity",
                                          "checkBox_deleteCommunity", "checkBox_forceDeleteCommunity",
                                          "checkBox_modifyCommunityName"};
    for (int slot = 0; slot < SlotCount; ++slot)
        boxes[slot] = findChild<QCheckBox *>(QLatin1String(names[slot]));
    dealValueChange();
}

PermissionCommunityWidget::~PermissionCommunityWidget() = default;

QCheckBox *PermissionCommunityWidget::itemBox(int id) const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (kItemNumbers[slot] == id)
            return boxes.at(slot);
    }
    return nullptr;
}

void PermissionCommunityWidget::dealValueChange()
{
    auto plain = [this](int slot, std::function<void(bool)> then) {
        // The dependent step runs before the report: unticking Modify also clears Rename, and both
        // changes go out in one list.
        connect(boxes.at(slot), &QCheckBox::clicked, this, [this, slot, then](bool checked) {
            items[slot].insert(QStringLiteral("selected"), checked);
            if (then)
                then(checked);
            emit valueChange(permissionList());
        });
    };
    plain(Add, nullptr);
    plain(Modify, [this](bool checked) { modifyChooseChange(checked); });
    plain(ForceDelete, nullptr);
    connect(boxes.at(Delete), &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) {
            confirmGrant(Delete, QStringLiteral("此权限可直接删除小区数据和该小区的房源数据，删除后无法恢复，确定授权吗？"));
            return;
        }
        items[Delete].insert(QStringLiteral("selected"), false);
        deleteChooseChange(false);
        emit valueChange(permissionList());
    });
    connect(boxes.at(Rename), &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) {
            confirmGrant(Rename,
                         QStringLiteral("此权限可修改小区名称、别名以及地址，修改后房源本已发布房源同步更新，确定授权吗？"));
            return;
        }
        items[Rename].insert(QStringLiteral("selected"), false);
        emit valueChange(permissionList());
    });
}

void PermissionCommunityWidget::confirmGrant(int slot, const QString &question)
{
    // Not granted until confirmed: the box stays clear meanwhile.
    boxes.at(slot)->setChecked(false);
    // The box was cleared just above, so a click ignored here leaves no tick without a grant.
    if (asking)
        return;
    auto *box = new AlertWidget;
    asking = box;
    connect(box, &AlertWidget::hasClosed, this, [this, box] {
        if (asking == box)
            asking = nullptr;
    });
    connect(box, &AlertWidget::sureClick, this, [this, slot] {
        // setChecked does not emit clicked, so the answer cannot raise the question again.
        boxes.at(slot)->setChecked(true);
        items[slot].insert(QStringLiteral("selected"), true);
        if (slot == Delete)
            deleteChooseChange(true);
        emit valueChange(permissionList());
    });
    box->showMessage(question, 2, 1);
}

void PermissionCommunityWidget::deleteChooseChange(bool choose)
{
    // Withdrawing Delete takes ForceDelete away in both map and box; granting only uncovers the
    // box and ticks nothing.
    if (!choose) {
        items[ForceDelete].insert(QStringLiteral("selected"), false);
        boxes.at(ForceDelete)->setChecked(false);
    }
    boxes.at(ForceDelete)->setVisible(choose);
}

void PermissionCommunityWidget::modifyChooseChange(bool choose)
{
    if (!choose) {
        items[Rename].insert(QStringLiteral("selected"), false);
        boxes.at(Rename)->setChecked(false);
    }
    boxes.at(Rename)->setVisible(choose);
}

QList<int> PermissionCommunityWidget::itemNumbers()
{
    return QList<int>(std::begin(kItemNumbers), std::end(kItemNumbers));
}

void PermissionCommunityWidget::setPermissionList(const QVariantList &list)
{
    QList<int> lacked;
    for (const QVariant &value : withLackedItems(list, itemNumbers(), &lacked)) {
        const QVariantMap map = jsonfields::record(value);
        const int id = jsonfields::number(map.value(QStringLiteral("id")));
        int slot = 0;
        // Id 54 stops at slot 2; an id outside the table runs on to SlotCount and is skipped.
        while (slot < SlotCount && kItemNumbers[slot] != id)
            ++slot;
        if (slot == SlotCount)
            continue;
        const bool selected = jsonfields::flag(map.value(QStringLiteral("selected")));
        items[slot] = map;
        boxes.at(slot)->setChecked(selected);
        if (slot == Modify)
            modifyChooseChange(selected);
        else if (slot == Delete)
            deleteChooseChange(selected);
    }
    // Blanked after the loop because the dependent steps write into other slots: an unticked
    // Modify puts "selected" into Rename's map even when the list has no item 56.
    for (int slot : qAsConst(lacked))
        items[slot] = QVariantMap();
}
