#include "widgets/rights/PermissionCustomerBookWidget.h"

#include "widgets/rights/RightsRange.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct CustomerRightRow
{
    int id;
    const char *label;
    bool range;        // offers 全公司 / 所在门店
    const char *sons;  // sub-options, "," separated
};

const CustomerRightRow kCustomerRightRows[] = {
    {16, "录入客源", false, ""},
    {38, "购房私客查看", true, ""},
    {39, "能否查看购房私客详情页", false, ""},
    {40, "租房私客查看", true, ""},
    {41, "能否查看租房私客详情页", false, ""},
    {42, "公客管理", true, "分配,删除"},
    {52, "查看购房私客号码", false, ""},
    {53, "查看租房私客号码", false, ""},
    {74, "新房私客查看", true, ""},
    {75, "能否查看新房私客详情页", false, ""},
    {76, "查看新房私客号码", false, ""},
    {77, "私客管理", true, "分配,成交,转为公客,删除,修改状态"},
    {113, "公客查看号码", false, "购房,租房,新房"},
};

} // namespace

const QList<int> &PermissionCustomerBookWidget::itemIds()
{
    static const QList<int> ids{16, 38, 39, 40, 41, 42, 52, 53, 74, 75, 76, 77, 113};
    return ids;
}

PermissionCustomerBookWidget::PermissionCustomerBookWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PermissionCustomerBookWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";color: rgb(80, 80, 80);"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(30, 15, 30, 15);
    column->setSpacing(8);
    auto *title = new QLabel(QStringLiteral("客户本权限"), content);
    title->setStyleSheet(QStringLiteral("font: bold 15px \"微软雅黑\";"));
    column->addWidget(title);

    const int count = int(sizeof(kCustomerRightRows) / sizeof(kCustomerRightRows[0]));
    items.resize(count);
    boxes.resize(count);
    ranges.resize(count);
    sons.resize(count);
    for (int slot = 0; slot < count; ++slot) {
        const CustomerRightRow &row = kCustomerRightRows[slot];
        auto *line = new QHBoxLayout;
        auto *box = new QCheckBox(QString::fromUtf8(row.label), content);
        box->setObjectName(QStringLiteral("checkBox_%1").arg(row.id));
        box->setCursor(Qt::PointingHandCursor);
        line->addWidget(box);
        boxes[slot] = box;
        connect(box, &QCheckBox::toggled, this, [this, slot](bool on) {
            if (filling)
                return;
            items[slot].insert(QStringLiteral("selected"), on);
            userChanged(slot);
        });
        if (row.range) {
            auto *combo = new QComboBox(content);
            combo->setObjectName(QStringLiteral("comboBox_%1").arg(row.id));
            addRangeEntries(combo, 2);
            combo->setFixedWidth(110);
            line->addWidget(combo);
            ranges[slot] = combo;
            connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, slot](int index) {
                if (filling || index < 0)
                    return;
                items[slot].insert(QStringLiteral("range"), index);
                userChanged(slot);
            });
        }
        const QStringList sonNames = QString::fromUtf8(row.sons).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < sonNames.size(); ++i) {
            auto *son = new QCheckBox(sonNames.at(i), content);
            son->setCursor(Qt::PointingHandCursor);
            line->addWidget(son);
            sons[slot].append(son);
            // The sub-items travel as their words: the detail page and the
            // server look for "分配", "删除", "购房" ... in the text.
            connect(son, &QCheckBox::toggled, this, [this, slot, son](bool on) {
                if (filling)
                    return;
                QStringList words =
                    items[slot].value(QStringLiteral("sons")).toString().split(QLatin1Char(','), Qt::KeepEmptyParts);
                if (on && !words.contains(son->text()))
                    words << son->text();
                else if (!on)
                    words.removeAll(son->text());
                items[slot].insert(QStringLiteral("sons"), words.join(QLatin1Char(',')));
                userChanged(slot);
            });
        }
        line->addStretch();
        column->addLayout(line);
    }
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

PermissionCustomerBookWidget::~PermissionCustomerBookWidget() = default;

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

void PermissionCustomerBookWidget::setPermissionList(const QVariantList &list)
{
    filling = true;
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        const int slot = itemIds().indexOf(map.value(QStringLiteral("id")).toInt());
        if (slot < 0)
            continue;
        items[slot] = map;
        boxes[slot]->setChecked(map.value(QStringLiteral("selected")).toBool());
        if (ranges[slot]) {
            const int range = map.value(QStringLiteral("range")).toInt();
            showRangeByPosition(ranges[slot], range);
        }
        const QStringList words = map.value(QStringLiteral("sons")).toString().split(QLatin1Char(','));
        for (QCheckBox *son : qAsConst(sons[slot]))
            son->setChecked(words.contains(son->text()));
    }
    filling = false;
}

void PermissionCustomerBookWidget::userChanged(int)
{
    emit valueChange(items.toList());
}
