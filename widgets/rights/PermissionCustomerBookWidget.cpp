/*
 * Drives thirteen customer rights from one table, whose row number (the slot) indexes the item
 * maps, check boxes and range boxes alike. A click stores "selected", lets the dependent rows or
 * group boxes follow, and then reports all maps once through emitValues(). Group boxes are made at
 * run time and edit the comma-separated "sons" text of their item. Filling runs the same follow
 * steps from the incoming list, using setters that emit neither clicked nor activated. The
 * constructor must look up the controls before dealValueChange() connects them.
 */
#include "widgets/rights/PermissionCustomerBookWidget.h"
#include "widgets/keyboard/TabChain.h"

#include "core/JsonFields.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/rights/RightsRange.h"

#include "ui_PermissionCustomerBookWidget.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

// One row of the table below; the name finds the controls in the form, so it must match their
// object names exactly.
struct CustomerRight
{
    int id;
    const char *name;   // checkBox_<name>, comboBox_<name> of the form
    bool range;         // "全公司" / "所在门店": the position is the range
};

// In the order of the reported list.
const CustomerRight kCustomerRights[] = {
    {16, "addCustomer", false},
    {38, "salePrivateCustomerSee", true},
    {39, "salePrivateCustomerSeeContent", false},
    {40, "rentPrivateCustomerSee", true},
    {41, "rentPrivateCustomerSeeContent", false},
    {42, "publicCustomer_manager", true},
    {52, "salePrivateCustomerSeePhone", false},
    {53, "rentPrivateCustomerSeePhone", false},
    {74, "newHousePrivateCustomerSee", true},
    {75, "newHousePrivateCustomerSeeContent", false},
    {76, "newHousePrivateCustomerSeePhone", false},
    {77, "privateCustomer_manager", true},
    {113, "seePublicCustomerPhone", false},
};
constexpr int kCustomerCount = int(sizeof(kCustomerRights) / sizeof(kCustomerRights[0]));
// Positions in kCustomerRights of ids 42, 77 and 113. Adding or moving a row above them shifts
// these numbers, and they must be changed with it.
enum CustomerSlot { PublicSlot = 5, PrivateSlot = 11, KindsSlot = 12 };

// The run-time group boxes: the form's box look without its hover colour.
const char kCustomerGroupStyle[] =
    "QCheckBox {spacing: 5px;}QCheckBox::indicator {width: 14px;height: 14px;}"
    "QCheckBox::indicator:unchecked {image: url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image: url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked {image: url(:/res/check.png);}";

} // namespace

const QList<int> &PermissionCustomerBookWidget::itemNumbers()
{
    // Built once on first use. indexOf() on this list is how an id becomes a slot, and gives -1
    // for an id the page does not have.
    static const QList<int> ids = [] {
        QList<int> list;
        for (const CustomerRight &right : kCustomerRights)
            list << right.id;
        return list;
    }();
    return ids;
}

PermissionCustomerBookWidget::PermissionCustomerBookWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PermissionCustomerBookWidget>())
    , items(kCustomerCount)
    , boxes(kCustomerCount, nullptr)
    , ranges(kCustomerCount, nullptr)
{
    ui->setupUi(this);
    for (int slot = 0; slot < kCustomerCount; ++slot) {
        const QString name = QLatin1String(kCustomerRights[slot].name);
        boxes[slot] = findChild<QCheckBox *>(QStringLiteral("checkBox_") + name);
        // Rows without a range keep a null pointer here, which later code tests before connecting
        // or setting the combo.
        if (kCustomerRights[slot].range)
            ranges[slot] = findChild<CustomComboBox *>(QStringLiteral("comboBox_") + name);
    }
    // Chains are given by id and kept by slot: the first becomes see 1, detail 2, phone 6.
    auto slotOf = [](int id) { return itemNumbers().indexOf(id); };
    chains = {{slotOf(38), slotOf(39), slotOf(52), ui->widget_salePrivateCustomerSeeContent},
              {slotOf(40), slotOf(41), slotOf(53), ui->widget_rentPrivateCustomerSeeContent},
              {slotOf(74), slotOf(75), slotOf(76), ui->widget_newHousePrivateCustomerSeeContent}};
    widget_seePublicCustomerPhone_range = ui->widget_seePublicCustomerPhone_range;
    widget_publicCustomer_manager_choose = ui->widget_publicCustomer_manager_choose;
    widget__privateCustomer_manager_choose = ui->widget__privateCustomer_manager_choose;
    gridLayout_range_seePublicCustomerphone = ui->gridLayout_range_seePublicCustomerphone;
    gridLayout_publicManager = ui->gridLayout_publicManager;
    gridLayout_privateManager = ui->gridLayout_privateManager;

    // Connects the form's own controls, so it needs boxes and ranges filled. It is meant for this
    // one call: a second would connect each control twice and report each click twice. The group
    // boxes made below are connected in addBoxs().
    dealValueChange();
    for (CustomComboBox *combo : qAsConst(ranges))
        if (combo)
            combo->setComboItemHeight(30);
    // The number tells the click handler in addBoxs() which item's "sons" to edit: 1 for item 42,
    // 2 for item 77, 3 for item 113.
    addBoxs(publicManagerBoxes, gridLayout_publicManager, 1, {QStringLiteral("分配"), QStringLiteral("删除")});
    addBoxs(privateManagerBoxes, gridLayout_privateManager, 2,
            {QStringLiteral("分配"), QStringLiteral("成交"), QStringLiteral("转为公客"), QStringLiteral("删除"),
             QStringLiteral("修改状态")});
    addBoxs(kindBoxes, gridLayout_range_seePublicCustomerphone, 3,
            {QStringLiteral("购房"), QStringLiteral("租房"), QStringLiteral("新房")});
}

PermissionCustomerBookWidget::~PermissionCustomerBookWidget() = default;

QCheckBox *PermissionCustomerBookWidget::itemBox(int id) const
{
    const int slot = itemNumbers().indexOf(id);
    return slot < 0 ? nullptr : boxes.at(slot);
}

QComboBox *PermissionCustomerBookWidget::rangeBox(int id) const
{
    const int slot = itemNumbers().indexOf(id);
    return slot < 0 ? nullptr : ranges.at(slot);
}

QList<QCheckBox *> PermissionCustomerBookWidget::groupBoxes(int id) const
{
    switch (id) {
    case 42: return publicManagerBoxes;
    case 77: return privateManagerBoxes;
    case 113: return kindBoxes;
    default: return {};
    }
}

const PermissionCustomerBookWidget::Chain *PermissionCustomerBookWidget::chainOfSee(int slot) const
{
    // The pointer returned stays good because chains is filled in the constructor and not changed
    // afterwards.
    for (const Chain &chain : chains)
        if (chain.see == slot)
            return &chain;
    return nullptr;
}

const PermissionCustomerBookWidget::Chain *PermissionCustomerBookWidget::chainOfDetail(int slot) const
{
    for (const Chain &chain : chains)
        if (chain.detail == slot)
            return &chain;
    return nullptr;
}

void PermissionCustomerBookWidget::emitValues()
{
    emit valueChange(valueList());
}

void PermissionCustomerBookWidget::dealValueChange()
{
    // clicked and activated are the user's alone: a fill sets the controls quietly.
    for (int slot = 0; slot < kCustomerCount; ++slot) {
        connect(boxes.at(slot), &QCheckBox::clicked, this, [this, slot](bool checked) {
            // The item is written first and the follow steps after it, as they may change further
            // maps; the single report at the end then carries them all.
            items[slot].insert(QStringLiteral("selected"), checked);
            if (const Chain *chain = chainOfSee(slot))
                seeChooseChange(*chain, checked);
            else if (const Chain *chain = chainOfDetail(slot))
                contentChooseChange(*chain, checked);
            else if (slot == PublicSlot)
                changeFollow(widget_publicCustomer_manager_choose, publicManagerBoxes, items[PublicSlot], checked);
            else if (slot == PrivateSlot)
                changeFollow(widget__privateCustomer_manager_choose, privateManagerBoxes, items[PrivateSlot], checked);
            else if (slot == KindsSlot)
                changeFollow(widget_seePublicCustomerPhone_range, kindBoxes, items[KindsSlot], checked);
            emitValues();
        });
        if (CustomComboBox *combo = ranges.at(slot)) {
            connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, slot](int index) {
                // The position in the combo is stored as the range itself, so the order of the
                // entries in the form is part of the data.
                items[slot].insert(QStringLiteral("range"), index);
                emitValues();
            });
        }
    }
}

// Withdrawing runs down the whole chain: unticking item 38 also clears 39 and, through
// contentChooseChange(), 52. Granting only shows the row and ticks nothing in it. It does not
// report, which is left to the caller.
void PermissionCustomerBookWidget::seeChooseChange(const Chain &chain, bool choose)
{
    if (!choose) {
        items[chain.detail].insert(QStringLiteral("selected"), false);
        boxes.at(chain.detail)->setChecked(false);
        contentChooseChange(chain, false);
    }
    chain.row->setVisible(choose);
}

void PermissionCustomerBookWidget::contentChooseChange(const Chain &chain, bool choose)
{
    // Map and box are cleared together, so a hidden phone box does not keep a right the user can
    // no longer see.
    if (!choose) {
        items[chain.phone].insert(QStringLiteral("selected"), false);
        boxes.at(chain.phone)->setChecked(false);
    }
    boxes.at(chain.phone)->setVisible(choose);
}

// Withdrawing the item unticks its group and empties "sons" in the given map, then hides the area.
// Ticking it only shows the area, with whatever the boxes hold. As data_map is a reference into
// items, the change is there for the caller's report.
void PermissionCustomerBookWidget::changeFollow(QWidget *&widget, QList<QCheckBox *> &boxList, QVariantMap &data_map,
                                                bool choose)
{
    if (!choose) {
        for (QCheckBox *box : qAsConst(boxList))
            box->setChecked(false);
        data_map.insert(QStringLiteral("sons"), QString());
    }
    widget->setVisible(choose);
}

void PermissionCustomerBookWidget::addBoxs(QList<QCheckBox *> &boxList, QGridLayout *&layout, int type,
                                           QStringList allList)
{
    boxList.clear();
    for (int i = 0; i < allList.size(); ++i) {
        auto *box = new QCheckBox(allList.at(i), this);
        box->setMinimumHeight(30);
        box->setStyleSheet(QString::fromLatin1(kCustomerGroupStyle));
        // Four boxes to a row: the fifth (i = 4) goes to row 1, column 0.
        layout->addWidget(box, i / 4, i % 4);
        boxList.append(box);
        const QString text = allList.at(i);
        connect(box, &QCheckBox::clicked, this, [this, type, text](bool checked) {
            // The operations travel as their words: the pages and the server
            // look for "分配", "删除", "购房" ... in the text.
            if (type == 1)
                sonBoxsChoose(items[PublicSlot], text, checked);
            else if (type == 2)
                sonBoxsChoose(items[PrivateSlot], text, checked);
            else if (type == 3)
                sonBoxsChoose(items[KindsSlot], text, checked);
        });
    }
    // Made after the page: each is reached by Tab where it stands, under
    // its item, not after the rows below.
    for (QCheckBox *box : qAsConst(boxList))
        chainWhereItStands(box);
}

// Edits the "sons" text inside the held map and reports at once. From an empty text, ticking "分配"
// gives ",分配", ticking "删除" then gives ",分配,删除", and unticking both brings back the empty text.
// New words go to the end, so the order is that of the clicks and not of the boxes.
void PermissionCustomerBookWidget::sonBoxsChoose(QVariantMap &data_map, QString txt, bool checked)
{
    // Split keeping empty parts: a list begun from nothing starts with a comma.
    QStringList parts = jsonfields::text(data_map.value(QStringLiteral("sons"))).split(QLatin1Char(','));
    if (checked)
        parts << txt;
    else
        parts.removeAll(txt);
    data_map.insert(QStringLiteral("sons"), parts.join(QLatin1Char(',')));
    emitValues();
}

void PermissionCustomerBookWidget::setDeHaveChoose(QString allSons, QList<QCheckBox *> list)
{
    // Whole parts are compared, so a word inside a longer one does not tick its box, and the empty
    // part before a leading comma matches none of the labels.
    const QStringList parts = allSons.split(QLatin1Char(','));
    for (QCheckBox *box : list)
        box->setChecked(parts.contains(box->text()));
}

void PermissionCustomerBookWidget::setPermissionList(const QVariantList &list)
{
    QList<int> lacked;
    for (const QVariant &value : withLackedItems(list, itemNumbers(), &lacked)) {
        const QVariantMap map = jsonfields::record(value);
        const int slot = itemNumbers().indexOf(jsonfields::number(map.value(QStringLiteral("id"))));
        if (slot < 0)
            continue;
        const bool selected = jsonfields::flag(map.value(QStringLiteral("selected")));
        const int range = jsonfields::number(map.value(QStringLiteral("range")));
        const QString sons = jsonfields::text(map.value(QStringLiteral("sons")));
        // Held before the follow steps, because changeFollow() writes into this very map; storing
        // it later would undo the emptied "sons".
        items[slot] = map;
        boxes.at(slot)->setChecked(selected);
        if (const Chain *chain = chainOfSee(slot)) {
            // The see items, 42 and 77 are exactly the rows marked with a range in the table, so
            // the combo was looked up for this slot.
            showRangeByPosition(ranges.at(slot), range);
            seeChooseChange(*chain, selected);
        } else if (const Chain *chain = chainOfDetail(slot)) {
            contentChooseChange(*chain, selected);
        } else if (slot == PublicSlot || slot == PrivateSlot) {
            QList<QCheckBox *> &group = slot == PublicSlot ? publicManagerBoxes : privateManagerBoxes;
            QWidget *&area = slot == PublicSlot ? widget_publicCustomer_manager_choose : widget__privateCustomer_manager_choose;
            // The group is ticked from "sons" only for a granted item. Otherwise changeFollow()
            // below unticks the group and empties "sons", even if the incoming map carried some.
            if (selected)
                setDeHaveChoose(sons, group);
            changeFollow(area, group, items[slot], selected);
            showRangeByPosition(ranges.at(slot), range);
        } else if (slot == KindsSlot) {
            if (selected)
                setDeHaveChoose(sons, kindBoxes);
            changeFollow(widget_seePublicCustomerPhone_range, kindBoxes, items[KindsSlot], selected);
        }
    }
    // Blanked last, since the follow steps above write into other slots: an unticked item 38 puts
    // "selected" into the maps of 39 and 52, which must end up empty if the list lacks them.
    for (int slot : qAsConst(lacked))
        items[slot] = QVariantMap();
}
