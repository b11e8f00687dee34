#pragma once

#include "widgets/rights/RangeRightsPage.h"

#include <memory>

namespace Ui {
class PermissionContractWidget;
}

// The contract page of a job's rights (module 5): five items, each a check
// box, four of them with a data range listed by reach ("全公司",
// "所在管理区域", "所在门店" and, but for viewing, "仅自己"), a choice's code
// found from its text. The page keeps one item map per item, writes the
// user's changes into it and then reports all five maps, in the order 21,
// 22, 23, 28, 89; filling reports nothing.
//
//   connect(page, &PermissionContractWidget::valueChange, window, &Window::mergeContractItems);
//   page->setPermissionList(moduleFive.value("content").toList());
class PermissionContractWidget : public RangeRightsPage
{
    Q_OBJECT

public:
    static constexpr int module = 5;
    explicit PermissionContractWidget(QWidget *parent = nullptr);
    ~PermissionContractWidget() override;

    // The five held maps in reported order; a row never filled is a map
    // without id.
    QList<QVariantMap> valueList() const { return permissionList(); }

private:
    std::unique_ptr<Ui::PermissionContractWidget> ui;
};
