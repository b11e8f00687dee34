#include "widgets/rights/PermissionCommunityWidget.h"

#include "widgets/kit/AlertWidget.h"
#include "widgets/rights/RightsPageRows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

namespace {

enum Slot { Add, Modify, Delete, ForceDelete, Rename, SlotCount };
const int kItemIds[SlotCount] = {18, 19, 54, 55, 56};

const char kForceDeleteTip[] = "在要删除的小区内存在房源的时候，只能强制删除小区档案，删除后原房源变成<待处理>房源";

} // namespace

PermissionCommunityWidget::PermissionCommunityWidget(QWidget *parent)
    : QWidget(parent)
    , items(SlotCount)
    , boxes(SlotCount, nullptr)
{
    setObjectName(QStringLiteral("PermissionCommunityWidget"));
    resize(565, 550);
    QWidget *contents = nullptr;
    QVBoxLayout *column = buildRightsRows(this, QString(), &contents);
    auto addRow = [&](const char *row, std::initializer_list<std::pair<int, const char *>> cells) {
        auto *line = new QWidget(contents);
        line->setObjectName(QString::fromLatin1(row));
        line->setFixedHeight(40);
        auto *layout = new QHBoxLayout(line);
        layout->setSpacing(0);
        layout->setContentsMargins(30, 0, 10, 0);
        for (const auto &slot : cells) {
            auto *box = new QCheckBox(line);
            box->setObjectName(QString::fromLatin1(slot.second));
            box->setCursor(Qt::PointingHandCursor);
            layout->addWidget(box, 1);
            boxes[slot.first] = box;
        }
        column->addWidget(line);
    };
    addRow("widget_addCommunity", {{Add, "checkBox_addCommunity"}});
    addRow("widget_modifyCommunity", {{Modify, "checkBox_modifyCommunity"}, {Rename, "checkBox_modifyCommunityName"}});
    addRow("widget_deleteCommunity",
           {{Delete, "checkBox_deleteCommunity"}, {ForceDelete, "checkBox_forceDeleteCommunity"}});
    column->addStretch(1);
    boxes[Add]->setText(QStringLiteral("添加小区档案"));
    boxes[Modify]->setText(QStringLiteral("修改小区档案"));
    boxes[Rename]->setText(QStringLiteral("修改小区名称及地址"));
    boxes[Delete]->setText(QStringLiteral("删除小区档案"));
    boxes[ForceDelete]->setText(QStringLiteral("允许强制删除"));
    // The forcing explained where forcing is granted, and only there.
    boxes[ForceDelete]->setToolTip(QString::fromUtf8(kForceDeleteTip));
    dealValueChange();
}

QCheckBox *PermissionCommunityWidget::itemBox(int id) const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (kItemIds[slot] == id)
            return boxes.at(slot);
    }
    return nullptr;
}

void PermissionCommunityWidget::dealValueChange()
{
    auto plain = [this](int slot, std::function<void(bool)> then) {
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
    if (asking)
        return;
    auto *box = new AlertWidget;
    asking = box;
    connect(box, &AlertWidget::hasClosed, this, [this, box] {
        if (asking == box)
            asking = nullptr;
    });
    connect(box, &AlertWidget::sureClick, this, [this, slot] {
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

void PermissionCommunityWidget::setPermissionList(const QVariantList &list)
{
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        const int id = map.value(QStringLiteral("id")).toInt();
        int slot = 0;
        while (slot < SlotCount && kItemIds[slot] != id)
            ++slot;
        if (slot == SlotCount)
            continue;
        const bool selected = map.value(QStringLiteral("selected")).toBool();
        items[slot] = map;
        boxes.at(slot)->setChecked(selected);
        if (slot == Modify)
            modifyChooseChange(selected);
        else if (slot == Delete)
            deleteChooseChange(selected);
    }
}
