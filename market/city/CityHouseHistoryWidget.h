#pragma once

#include "CityHouseSidePage.h"

#include <memory>

namespace Ui {
class CityHouseHistoryWidget;
}

// The listings the user opened; they can be cleared on the server.
class CityHouseHistoryWidget : public CityHouseSidePage
{
    Q_OBJECT

public:
    explicit CityHouseHistoryWidget(QWidget *parent = nullptr);
    ~CityHouseHistoryWidget() override;

public slots:
    void clearHistory();

private:
    std::unique_ptr<Ui::CityHouseHistoryWidget> ui;
};
