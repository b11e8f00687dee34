/*
 * Describes five contract items as rows and hands them to RangeRightsPage, which is built before
 * this page's form exists. The constructor then sets up the form and calls takeForm(), so the
 * rows' names can be matched to real controls.
 */
#include "widgets/rights/PermissionContractWidget.h"

#include "ui_PermissionContractWidget.h"

namespace {

// The boxes list the ranges by reach; a choice's code comes from its text.
RangeRightsPage::Row contractRow(int id, const char *name, bool range)
{
    RangeRightsPage::Row row{id, QString::fromLatin1(name), true, range};
    row.byText = true;
    return row;
}

} // namespace

PermissionContractWidget::PermissionContractWidget(QWidget *parent)
    : RangeRightsPage({
                          contractRow(21, "addContract", true),
                          contractRow(22, "modifyContract", true),
                          contractRow(23, "modifyStatu", true),
                          contractRow(28, "seeContract", true),
                          contractRow(89, "modifyStep", false),
                      },
                      parent)
    , ui(std::make_unique<Ui::PermissionContractWidget>())
{
    ui->setupUi(this);
    // Must follow setupUi(), which creates the controls.
    takeForm();
}

PermissionContractWidget::~PermissionContractWidget() = default;
