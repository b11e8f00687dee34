#include "widgets/rights/PermissionNewHouseProductWidget.h"

#include "widgets/rights/RightsPageRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

struct NewHouseRight
{
    int id;
    const char *name;   // widget_<name>, checkBox_<name>
    const char *text;
};
const NewHouseRight kRights[] = {
    {60, "addMessage", "新房信息录入"},          {61, "modifyMessage", "新房信息修改"},
    {71, "list_sort", "新房排序"},               {72, "deleteProduct", "新房删除"},
    {85, "seeCouponCustomer", "查看领取优惠券的客户"}, {86, "seeYuYueCustomer", "查看预约看房的客户"},
};
constexpr int kCount = int(sizeof(kRights) / sizeof(kRights[0]));
enum { AddSlot = 0, ModifySlot = 1 };

const char kSectionStyle[] =
    "QCheckBox {spacing: 5px;}QCheckBox::indicator {width: 14px;height: 14px;}"
    "QCheckBox::indicator:unchecked {image: url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image: url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked {image: url(:/res/check.png);}";

} // namespace

PermissionNewHouseProductWidget::PermissionNewHouseProductWidget(QWidget *parent)
    : QWidget(parent)
    , items(kCount)
    , boxes(kCount, nullptr)
{
    setObjectName(QStringLiteral("PermissionNewHouseProductWidget"));
    resize(633, 618);
    QWidget *contents = nullptr;
    QVBoxLayout *column = buildRightsRows(this, QString(), &contents);
    for (int slot = 0; slot < kCount; ++slot) {
        QWidget *holder = contents;
        QVBoxLayout *holderLayout = column;
        if (slot == AddSlot || slot == ModifySlot) {
            holder = new QWidget(contents);
            holder->setObjectName(slot == AddSlot ? QStringLiteral("widget_1") : QStringLiteral("widget_2"));
            holderLayout = new QVBoxLayout(holder);
            holderLayout->setSpacing(0);
            holderLayout->setContentsMargins(0, 0, 0, 0);
            column->addWidget(holder);
        }
        auto *row = new QWidget(holder);
        row->setObjectName(QStringLiteral("widget_%1").arg(QLatin1String(kRights[slot].name)));
        row->setFixedHeight(40);
        auto *layout = new QHBoxLayout(row);
        layout->setSpacing(0);
        layout->setContentsMargins(30, 0, 10, 0);
        auto *box = new QCheckBox(QString::fromUtf8(kRights[slot].text), row);
        box->setObjectName(QStringLiteral("checkBox_%1").arg(QLatin1String(kRights[slot].name)));
        box->setCursor(Qt::PointingHandCursor);
        layout->addWidget(box);
        boxes[slot] = box;
        holderLayout->addWidget(row);
        if (slot == AddSlot || slot == ModifySlot) {
            auto *area = new QWidget(holder);
            area->setObjectName(slot == AddSlot ? QStringLiteral("widget_addMessageChoose")
                                                : QStringLiteral("widget_modifyMessageChoose"));
            auto *grid = new QGridLayout(area);
            grid->setObjectName(slot == AddSlot ? QStringLiteral("gridLayout_addMessageChoose")
                                                : QStringLiteral("gridLayout_modifyMessageChoose"));
            grid->setSpacing(5);
            grid->setContentsMargins(55, 0, 0, 0);
            holderLayout->addWidget(area);
            (slot == AddSlot ? addArea : modifyArea) = area;
            (slot == AddSlot ? addGrid : modifyGrid) = grid;
        }
    }
    column->addStretch(1);
    const QStringList sections{QStringLiteral("楼盘详情"), QStringLiteral("楼盘相册"), QStringLiteral("楼栋信息"),
                               QStringLiteral("销售政策"), QStringLiteral("楼盘动态"), QStringLiteral("楼盘介绍")};
    addAddMessageState(sections);
    addModifyMessageState(sections);
    dealValueChange();
}

QCheckBox *PermissionNewHouseProductWidget::itemBox(int id) const
{
    for (int slot = 0; slot < kCount; ++slot) {
        if (kRights[slot].id == id)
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
    return made;
}

void PermissionNewHouseProductWidget::addAddMessageState(QStringList names)
{
    addSections = makeSections(addGrid, AddSlot, names);
}

void PermissionNewHouseProductWidget::addModifyMessageState(QStringList names)
{
    modifySections = makeSections(modifyGrid, ModifySlot, names);
}

void PermissionNewHouseProductWidget::sectionClicked(int slot, const QString &name, bool checked)
{
    // Split keeping empty parts: a list begun from nothing starts with a
    // comma, and names no box offers ride along unchanged.
    QStringList parts = items[slot].value(QStringLiteral("sons")).toString().split(QLatin1Char(','));
    if (checked)
        parts << name;
    else
        parts.removeAll(name);
    items[slot].insert(QStringLiteral("sons"), parts.join(QLatin1Char(',')));
    emit valueChange(permissionList());
}

void PermissionNewHouseProductWidget::dealValueChange()
{
    for (int slot = 0; slot < kCount; ++slot) {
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
    addArea->setVisible(choose);
}

void PermissionNewHouseProductWidget::modifyMessageChangeFollow(bool choose)
{
    if (!choose) {
        for (QCheckBox *box : qAsConst(modifySections))
            box->setChecked(false);
    }
    modifyArea->setVisible(choose);
}

void PermissionNewHouseProductWidget::setPermissionData(const QVariantList &list)
{
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        const int id = map.value(QStringLiteral("id")).toInt();
        int slot = 0;
        while (slot < kCount && kRights[slot].id != id)
            ++slot;
        if (slot == kCount)
            continue;
        const bool selected = map.value(QStringLiteral("selected")).toBool();
        items[slot] = map;
        boxes.at(slot)->setChecked(selected);
        if (slot == AddSlot || slot == ModifySlot) {
            const QList<QCheckBox *> &sections = slot == AddSlot ? addSections : modifySections;
            if (selected)
                setDeHaveChoose(map.value(QStringLiteral("sons")).toString(), sections);
            if (slot == AddSlot)
                addMessageChangeFollow(selected);
            else
                modifyMessageChangeFollow(selected);
        }
    }
}
