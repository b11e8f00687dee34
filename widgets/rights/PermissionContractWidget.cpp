#include "widgets/rights/PermissionContractWidget.h"

#include "widgets/rights/RightsRange.h"

#include "ui_PermissionContractWidget.h"

namespace {

// Widest reach first; viewing has no "仅自己".
QStringList contractRanges(bool self)
{
    QStringList texts;
    for (int code : {0, 3, 1, 2}) {
        if (code != 2 || self)
            texts << rangeTextOfCode(code);
    }
    return texts;
}

RangeRightsPage::Row contractRow(int id, const char *name, const char *text, int entries)
{
    RangeRightsPage::Row row{id, QString::fromLatin1(name), QString::fromUtf8(text), true,
                             entries ? contractRanges(entries == 4) : QStringList()};
    row.byText = true;
    return row;
}

} // namespace

PermissionContractWidget::PermissionContractWidget(QWidget *parent)
    : RangeRightsPage({
                          contractRow(21, "addContract", "录入合同", 4),
                          contractRow(22, "modifyContract", "修改合同", 4),
                          contractRow(23, "modifyStatu", "修改合同状态", 4),
                          contractRow(28, "seeContract", "查看合同", 3),
                          contractRow(89, "modifyStep", "修改合同办理步骤", 0),
                      },
                      parent)
    , ui(std::make_unique<Ui::PermissionContractWidget>())
{
    ui->setupUi(this);
    takeForm();
}

PermissionContractWidget::~PermissionContractWidget() = default;
