#include "widgets/rights/PermissionCustomerBookWidget.h"

#include "widgets/controls/CustomComboBox.h"
#include "widgets/rights/RightsPageRows.h"
#include "widgets/rights/RightsRange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

struct CustomerRight
{
    int id;
    const char *name;   // checkBox_<name>, comboBox_<name>
    const char *text;
    bool range;         // "全公司" / "所在门店", the position is the range
};

// In the order of the reported list.
const CustomerRight kCustomerRights[] = {
    {16, "addCustomer", "录入客源", false},
    {38, "salePrivateCustomerSee", "购房私客查看", true},
    {39, "salePrivateCustomerSeeContent", "能否查看购房私客详情页", false},
    {40, "rentPrivateCustomerSee", "租房私客查看", true},
    {41, "rentPrivateCustomerSeeContent", "能否查看租房私客详情页", false},
    {42, "publicCustomer_manager", "公客管理", true},
    {52, "salePrivateCustomerSeePhone", "查看购房私客号码", false},
    {53, "rentPrivateCustomerSeePhone", "查看租房私客号码", false},
    {74, "newHousePrivateCustomerSee", "新房私客查看", true},
    {75, "newHousePrivateCustomerSeeContent", "能否查看新房私客详情页", false},
    {76, "newHousePrivateCustomerSeePhone", "查看新房私客号码", false},
    {77, "privateCustomer_manager", "私客管理", true},
    {113, "seePublicCustomerPhone", "公客查看号码", false},
};
constexpr int kCustomerCount = int(sizeof(kCustomerRights) / sizeof(kCustomerRights[0]));
enum CustomerSlot { PublicSlot = 5, PrivateSlot = 11, KindsSlot = 12 };

const char kCustomerComboStyle[] =
    "QComboBox{border:1px solid rgb(200,200,200);border-radius:3px;background:white;padding-left:8px;}"
    "QComboBox::drop-down{width:20px;border-left:1px solid rgb(200,200,200);}"
    "QComboBox::down-arrow{image:url(://res/icon_xiala.png);}";
const char kCustomerGroupStyle[] =
    "QCheckBox {spacing: 5px;}QCheckBox::indicator {width: 14px;height: 14px;}"
    "QCheckBox::indicator:unchecked {image: url(:/res/uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image: url(:/res/check_hover.png);}"
    "QCheckBox::indicator:checked {image: url(:/res/check.png);}";

QHBoxLayout *customerRowLayout(QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(20);
    layout->setContentsMargins(30, 0, 10, 0);
    return layout;
}

} // namespace

const QList<int> &PermissionCustomerBookWidget::itemIds()
{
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
    , items(kCustomerCount)
    , boxes(kCustomerCount, nullptr)
    , ranges(kCustomerCount, nullptr)
{
    setObjectName(QStringLiteral("PermissionCustomerBookWidget"));
    resize(565, 550);
    QWidget *contents = nullptr;
    QVBoxLayout *column = buildRightsRows(this, QString::fromLatin1(kCustomerComboStyle), &contents);
    auto slotOf = [](int id) { return itemIds().indexOf(id); };

    column->addWidget(buildItemRow(slotOf(16), contents));
    column->addWidget(buildItemRow(slotOf(113), contents));
    widget_seePublicCustomerPhone_range = buildGroup("widget_seePublicCustomerPhone_range",
                                                     "gridLayout_range_seePublicCustomerphone",
                                                     gridLayout_range_seePublicCustomerphone, contents);
    column->addWidget(widget_seePublicCustomerPhone_range);
    // Each kind: its see row, then the row of its detail page and phone.
    const struct
    {
        int see, detail, phone;
        const char *row;
    } kinds[] = {{38, 39, 52, "widget_salePrivateCustomerSeeContent"},
                 {40, 41, 53, "widget_rentPrivateCustomerSeeContent"},
                 {74, 75, 76, "widget_newHousePrivateCustomerSeeContent"}};
    for (const auto &kind : kinds) {
        column->addWidget(buildItemRow(slotOf(kind.see), contents));
        auto *row = new QWidget(contents);
        row->setObjectName(QString::fromLatin1(kind.row));
        row->setMinimumHeight(40);
        QHBoxLayout *layout = customerRowLayout(row);
        layout->setContentsMargins(55, 0, 10, 0);
        for (int id : {kind.detail, kind.phone}) {
            QWidget *item = buildItemRow(slotOf(id), row);
            item->layout()->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(item);
        }
        layout->addStretch(1);
        column->addWidget(row);
        chains.append({slotOf(kind.see), slotOf(kind.detail), slotOf(kind.phone), row});
    }
    column->addWidget(buildItemRow(PublicSlot, contents));
    widget_publicCustomer_manager_choose = buildGroup("widget_publicCustomer_manager_choose", "gridLayout_publicManager",
                                                      gridLayout_publicManager, contents);
    column->addWidget(widget_publicCustomer_manager_choose);
    column->addWidget(buildItemRow(PrivateSlot, contents));
    widget__privateCustomer_manager_choose = buildGroup("widget__privateCustomer_manager_choose",
                                                        "gridLayout_privateManager", gridLayout_privateManager, contents);
    column->addWidget(widget__privateCustomer_manager_choose);
    column->addStretch(1);

    dealValueChange();
    for (CustomComboBox *combo : qAsConst(ranges))
        if (combo)
            combo->setComboItemHeight(30);
    addBoxs(publicManagerBoxes, gridLayout_publicManager, 1, {QStringLiteral("分配"), QStringLiteral("删除")});
    addBoxs(privateManagerBoxes, gridLayout_privateManager, 2,
            {QStringLiteral("分配"), QStringLiteral("成交"), QStringLiteral("转为公客"), QStringLiteral("删除"),
             QStringLiteral("修改状态")});
    addBoxs(kindBoxes, gridLayout_range_seePublicCustomerphone, 3,
            {QStringLiteral("购房"), QStringLiteral("租房"), QStringLiteral("新房")});
}

PermissionCustomerBookWidget::~PermissionCustomerBookWidget() = default;

QWidget *PermissionCustomerBookWidget::buildItemRow(int slot, QWidget *parent)
{
    const CustomerRight &right = kCustomerRights[slot];
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("widget_%1").arg(QLatin1String(right.name)));
    row->setFixedHeight(40);
    QHBoxLayout *layout = customerRowLayout(row);
    auto *box = new QCheckBox(QString::fromUtf8(right.text), row);
    box->setObjectName(QStringLiteral("checkBox_%1").arg(QLatin1String(right.name)));
    box->setCursor(Qt::PointingHandCursor);
    layout->addWidget(box);
    boxes[slot] = box;
    if (right.range) {
        auto *combo = new CustomComboBox(row);
        combo->setObjectName(QStringLiteral("comboBox_%1").arg(QLatin1String(right.name)));
        combo->setFixedSize(120, 30);
        addRangeEntries(combo, 2);
        layout->addWidget(combo);
        ranges[slot] = combo;
    }
    layout->addStretch(1);
    return row;
}

QWidget *PermissionCustomerBookWidget::buildGroup(const char *name, const char *grid, QGridLayout *&layout,
                                                  QWidget *parent)
{
    auto *group = new QWidget(parent);
    group->setObjectName(QString::fromLatin1(name));
    layout = new QGridLayout(group);
    layout->setObjectName(QString::fromLatin1(grid));
    layout->setContentsMargins(55, 0, 10, 0);
    layout->setSpacing(5);
    return group;
}

QCheckBox *PermissionCustomerBookWidget::itemBox(int id) const
{
    const int slot = itemIds().indexOf(id);
    return slot < 0 ? nullptr : boxes.at(slot);
}

QComboBox *PermissionCustomerBookWidget::rangeBox(int id) const
{
    const int slot = itemIds().indexOf(id);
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
                items[slot].insert(QStringLiteral("range"), index);
                emitValues();
            });
        }
    }
}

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
    if (!choose) {
        items[chain.phone].insert(QStringLiteral("selected"), false);
        boxes.at(chain.phone)->setChecked(false);
    }
    boxes.at(chain.phone)->setVisible(choose);
}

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
}

void PermissionCustomerBookWidget::sonBoxsChoose(QVariantMap &data_map, QString txt, bool checked)
{
    // Split keeping empty parts: a list begun from nothing starts with a comma.
    QStringList parts = data_map.value(QStringLiteral("sons")).toString().split(QLatin1Char(','));
    if (checked)
        parts << txt;
    else
        parts.removeAll(txt);
    data_map.insert(QStringLiteral("sons"), parts.join(QLatin1Char(',')));
    emitValues();
}

void PermissionCustomerBookWidget::setDeHaveChoose(QString allSons, QList<QCheckBox *> list)
{
    const QStringList parts = allSons.split(QLatin1Char(','));
    for (QCheckBox *box : list)
        box->setChecked(parts.contains(box->text()));
}

void PermissionCustomerBookWidget::setPermissionList(const QVariantList &list)
{
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        const int slot = itemIds().indexOf(map.value(QStringLiteral("id")).toInt());
        if (slot < 0)
            continue;
        const bool selected = map.value(QStringLiteral("selected")).toBool();
        const int range = map.value(QStringLiteral("range")).toInt();
        const QString sons = map.value(QStringLiteral("sons")).toString();
        items[slot] = map;
        boxes.at(slot)->setChecked(selected);
        if (const Chain *chain = chainOfSee(slot)) {
            showRangeByPosition(ranges.at(slot), range);
            seeChooseChange(*chain, selected);
        } else if (const Chain *chain = chainOfDetail(slot)) {
            contentChooseChange(*chain, selected);
        } else if (slot == PublicSlot || slot == PrivateSlot) {
            QList<QCheckBox *> &group = slot == PublicSlot ? publicManagerBoxes : privateManagerBoxes;
            QWidget *&area = slot == PublicSlot ? widget_publicCustomer_manager_choose : widget__privateCustomer_manager_choose;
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
}
