#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class HouseCircleColloectWidget;
}

#include "HouseCircleListWidget.h"

// The collected circle listings, a sale and a rent tab, each a list in
// collection mode made on its tab's first show. Every show after the first
// reloads the current tab's list from page 1, so a listing collected in the
// meantime is there.
class HouseCircleColloectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseCircleColloectWidget(QWidget *parent = nullptr);
    ~HouseCircleColloectWidget() override;

    void setCurrentPage(int tab);
    int currentTab() const { return current; }
    HouseCircleListWidget *saleList() const { return sale; }
    HouseCircleListWidget *rentList() const { return rent; }

public slots:
    void deal_refresh();

signals:
    void back_mainPage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::HouseCircleColloectWidget> ui;
    QPointer<HouseCircleListWidget> rent;
    QPointer<HouseCircleListWidget> sale;
    int current = 1;
    bool firstShow = true;
};
