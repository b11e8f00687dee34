#include "widgets/rights/PermissionContractWidget.h"

#include "widgets/controls/CustomComboBox.h"
#include "widgets/rights/RightsRange.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct ContractRightRow
{
    int id;
    const char *name;    // of the row's controls: checkBox_<name>, comboBox_<name>
    const char *label;
    int choices;   // 0 none, 4 with "仅自己", 3 without it
};

// Top to bottom as the page shows them.
const ContractRightRow kContractRightRows[] = {
    {21, "addContract", "录入合同", 4},
    {22, "modifyContract", "修改合同", 4},
    {23, "modifyStatu", "修改合同状态", 4},
    {89, "modifyStep", "修改合同办理步骤", 0},
    {28, "seeContract", "查看合同", 3},
};
// The order of the reported list.
const int kContractReportOrder[] = {21, 22, 23, 28, 89};

} // namespace

PermissionContractWidget::PermissionContractWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PermissionContractWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#PermissionContractWidget{background:white;}"
                                 "QWidget{font: 14px \"微软雅黑\";color: rgb(80, 80, 80);}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(30, 20, 30, 20);
    column->setSpacing(12);
    auto *title = new QLabel(QStringLiteral("合同权限"), this);
    title->setStyleSheet(QStringLiteral("font: bold 15px \"微软雅黑\";"));
    column->addWidget(title);

    const int count = int(sizeof(kContractRightRows) / sizeof(kContractRightRows[0]));
    items.resize(count);
    boxes.resize(count);
    ranges.resize(count);
    for (int row = 0; row < count; ++row) {
        const ContractRightRow &right = kContractRightRows[row];
        auto *line = new QHBoxLayout;
        line->setSpacing(15);
        auto *box = new QCheckBox(QString::fromUtf8(right.label), this);
        box->setObjectName(QStringLiteral("checkBox_%1").arg(QLatin1String(right.name)));
        box->setCursor(Qt::PointingHandCursor);
        box->setMinimumWidth(150);
        line->addWidget(box);
        boxes[row] = box;
        // clicked() is the user's change only; filling sets the box quietly.
        connect(box, &QCheckBox::clicked, this, [this, row](bool checked) {
            items[row].insert(QStringLiteral("selected"), checked);
            emit valueChange(valueList());
        });
        if (right.choices > 0) {
            auto *combo = new CustomComboBox(this);
            combo->setObjectName(QStringLiteral("comboBox_%1").arg(QLatin1String(right.name)));
            combo->setFixedSize(120, 30);
            // Listed by reach, widest first; a choice's code comes from its text.
            for (int code : {0, 3, 1, 2}) {
                if (code != 2 || right.choices == 4)
                    combo->addItem(rangeTextOfCode(code));
            }
            line->addWidget(combo);
            ranges[row] = combo;
            connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, row, combo](int index) {
                items[row].insert(QStringLiteral("range"), permissionRangeValue(combo->itemText(index)));
                emit valueChange(valueList());
            });
        }
        line->addStretch();
        column->addLayout(line);
    }
    column->addStretch();
}

PermissionContractWidget::~PermissionContractWidget() = default;

int PermissionContractWidget::rowOf(int id) const
{
    const int count = int(sizeof(kContractRightRows) / sizeof(kContractRightRows[0]));
    for (int row = 0; row < count; ++row) {
        if (kContractRightRows[row].id == id)
            return row;
    }
    return -1;
}

QCheckBox *PermissionContractWidget::itemBox(int id) const
{
    const int row = rowOf(id);
    return row < 0 ? nullptr : boxes.at(row);
}

CustomComboBox *PermissionContractWidget::rangeBox(int id) const
{
    const int row = rowOf(id);
    return row < 0 ? nullptr : ranges.at(row);
}

QList<QVariantMap> PermissionContractWidget::valueList() const
{
    QList<QVariantMap> list;
    for (int id : kContractReportOrder)
        list << items.at(rowOf(id));
    return list;
}

void PermissionContractWidget::setPermissionList(const QVariantList &list)
{
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        const int row = rowOf(map.value(QStringLiteral("id")).toInt());
        if (row < 0)
            continue;
        items[row] = map;
        boxes[row]->setChecked(map.value(QStringLiteral("selected")).toBool());
        if (CustomComboBox *combo = ranges[row]) {
            // A range the row does not offer leaves the box as it was.
            showRangeByText(combo, map.value(QStringLiteral("range")).toInt());
        }
    }
}
