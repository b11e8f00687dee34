/*
 * Declares the reminder page, which builds on the shared side page and adds a settings popup and
 * its own handling of being shown.
 */
#pragma once

#include "CityHouseSidePage.h"

#include <memory>

namespace Ui {
class CityHouseNoticeWidget;
}

// The listings that met the user's reminder conditions.
class CityHouseNoticeWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseNoticeWidget(QWidget *parent = nullptr);
    ~CityHouseNoticeWidget() override;

    void openNoticeSettings();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::CityHouseNoticeWidget> ui;
};
