#include "widgets/rights/PermissionNewHouseProductWidget.h"
#include "widgets/keyboard/TabChain.h"

#include "core/JsonFields.h"
#include "ui_PermissionNewHouseProductWidget.h"

#include "widgets/rights/RightsRange.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

// The items in held order, which is the order of their rows.
const int kNewHouseItems[] = {60, 61, 71, 72, 85, 86};
constexpr int kNewHouseItemCount = int(sizeof(kNewHouseItems) / sizeof(kNewHouseItems[0]));
enum { AddSlot = 0, ModifySlot = 1 };

const char kSectionStyle[] =
    "QCheckBox {spacing: 5px;}QCheckBox::indicator {width: 14px;height: 14px;}"
    "QCheckBox::indicator:unchecked {image: url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image: url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked {image: url(:/res/check.png);}";

} // namespace

PermissionNewHouseProductWidget::PermissionNewHouseProductWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PermissionNewHouseProductWidget)
    , items(kNewHouseItemCount)
{
    ui->setupUi(this);
    boxes = {ui->checkBox_addMessage,   ui->checkBox_modifyMessage,     ui->checkBox_list_sort,
             ui->checkBox_deleteProduct, ui->checkBox_seeCouponCustomer, ui->checkBox_seeYuYueCustomer};
    const QStringList sections{QStringLiteral("楼盘详情"), QStringLiteral("楼盘相册"), QStringLiteral("楼栋信息"),
                               QStringLiteral("销售政策"), QStringLiteral("楼盘动态"), QStringLiteral("楼盘介绍")};
    addAddMessageState(sections);
    addModifyMessageState(sections);
    dealValueChange();
}

QCheckBox *PermissionNewHouseProductWidget::itemBox(int id) const
{
    for (int slot = 0; slot < kNewHouseItemCount; ++slot) {
        if (kNewHouseItems[slot] == id)
            return boxes.at(slot);
    }
    return nullptr;
}

QList<QCheckBox *> PermissionNewHouseProductWidget::sectionBoxes(int id) const
{
    return id == 60 ? addSections : id == 61 ? modifySections : QList<QCheckBox *>();
}

QList<QCheckBox *> PermissionNewHouseProductWidget::makeSections(QGridLayout *grid, int slot, const QStringList &names)
{
    QList<QCheckBox *> made;
    for (int i = 0; i < names.size(); ++i) {
        auto *box = new QCheckBox(names.at(i), grid->parentWidget());
        box->setMinimumHeight(30);
        box->setStyleSheet(QString::fromLatin1(kSectionStyle));
        grid->addWidget(box, i / 4, i % 4);
        made << box;
        const QString name = names.at(i);
        connect(box, &QCheckBox::clicked, this, [this, slot, name](bool checked) { sectionClicked(slot, name, checked); });
    }
    // Made after the page: each is reached by Tab where it stands, under its
    // item, not after the rows below.
    for (QCheckBox *box : qAsConst(made))
        chainWhereItStands(box);
    return made;
}

PermissionNewHouseProductWidget::~PermissionNewHouseProductWidget() = default;

void PermissionNewHouseProductWidget::addAddMessageState(QStringList names)
{
    addSections = makeSections(ui->gridLayout_addMessageChoose, AddSlot, names);
}

void PermissionNewHouseProductWidget::addModifyMessageState(QStringList names)
{
    modifySections = makeSections(ui->gridLayout_modifyMessageChoose, ModifySlot, names);
}

void PermissionNewHouseProductWidget::sectionClicked(int slot, const QString &name, bool checked)
{
    // Split keeping empty parts: a list begun from nothing starts with a
    // comma, and names no box offers ride along unchanged.
    QStringList parts = jsonfields::text(items[slot].value(QStringLiteral("sons"))).split(QLatin1Char(','));
    if (checked)
        parts << name;
    else
        parts.removeAll(name);
    items[slot].insert(QStringLiteral("sons"), parts.join(QLatin1Char(',')));
    emit valueChange(permissionList());
}

void PermissionNewHouseProductWidget::dealValueChange()
{
    for (int slot = 0; slot < kNewHouseItemCount; ++slot) {
        connect(boxes.at(slot), &QCheckBox::clicked, this, [this, slot](bool checked) {
            items[slot].insert(QStringLiteral("selected"), checked);
            if (slot == AddSlot)
                addMessageChangeFollow(checked);
            else if (slot == ModifySlot)
                modifyMessageChangeFollow(checked);
            emit valueChange(permissionList());
        });
    }
}

void PermissionNewHouseProductWidget::setDeHaveChoose(QString allSons, QList<QCheckBox *> list)
{
    const QStringList parts = allSons.split(QLatin1Char(','));
    for (QCheckBox *box : list)
        box->setChecked(parts.contains(box->text()));
}

void PermissionNewHouseProductWidget::addMessageChangeFollow(bool choose)
{
    if (!choose) {
        for (QCheckBox *box : qAsConst(addSections))
            box->setChecked(false);
    }
    ui->widget_addMessageChoose->setVisible(choose);
}

void PermissionNewHouseProductWidget::modifyMessageChangeFollow(bool choose)
{
    if (!choose) {
        for (QCheckBox *box : qAsConst(modifySections))
            box->setChecked(false);
    }
    ui->widget_modifyMessageChoose->setVisible(choose);
}

QList<int> PermissionNewHouseProductWidget::itemNumbers()
{
    return QList<int>(std::begin(kNewHouseItems), std::end(kNewHouseItems));
}

void PermissionNewHouseProductWidget::setPermissionData(const QVariantList &list)
{
    QList<int> lacked;
    for (const QVariant &value : withLackedItems(list, itemNumbers(), &lacked)) {
        const QVariantMap map = jsonfields::record(value);
        const int id = jsonfields::number(map.value(QStringLiteral("id")));
        int slot = 0;
        while (slot < kNewHouseItemCount && kNewHouseItems[slot] != id)
            ++slot;
        if (slot == kNewHouseItemCount)
            continue;
        const bool selected = jsonfields::flag(map.value(QStringLiteral("selected")));
        items[slot] = map;
        boxes.at(slot)->setChecked(selected);
        if (slot == AddSlot || slot == ModifySlot) {
            const QList<QCheckBox *> &sections = slot == AddSlot ? addSections : modifySections;
            if (selected)
                setDeHaveChoose(jsonfields::text(map.value(QStringLiteral("sons"))), sections);
            if (slot == AddSlot)
                addMessageChangeFollow(selected);
            else
                modifyMessageChangeFollow(selected);
        }
    }
    for (int slot : qAsConst(lacked))
        items[slot] = QVariantMap();
}
