#pragma once

#include "contract/detail/ContractDetailPage.h"

// The detail page of a second-hand sale contract, with its step progress tab.
class ContractDetailWidget : public ContractDetailPage
{
    Q_OBJECT

public:
    explicit ContractDetailWidget(QWidget *parent = nullptr);
};
