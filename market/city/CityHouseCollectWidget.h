/*
 * Declares a side page that adds only its own form to CityHouseSidePage.
 */
#pragma once

#include "CityHouseSidePage.h"

#include <memory>

namespace Ui {
class CityHouseCollectWidget;
}

// The listings the user collected.
class CityHouseCollectWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseCollectWidget(QWidget *parent = nullptr);
    // Defined in the source file, where unique_ptr sees the complete Ui class.
    ~CityHouseCollectWidget() override;

private:
    std::unique_ptr<Ui::CityHouseCollectWidget> ui;
};
