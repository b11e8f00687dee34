#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "AnXuan58HouseListWidget.h"

namespace Ui {
class PushHouseStackWidget;
}

// The listing push app: the tabs "58安选" (the company's published
// listings) and "我的安选" (those the agent claimed), a refresh of every
// list made so far, and for managers the settings pop-up.
class PushHouseStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PushHouseStackWidget(QWidget *parent = nullptr);
    ~PushHouseStackWidget() override;

    int currentTab() const { return m_currentTab; }
    AnXuan58HouseListWidget *companyList() const { return m_companyList; }
    AnXuan58HouseListWidget *ownList() const { return m_ownList; }

public slots:
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);
    void refresh();
    void openSet();

private:
    std::unique_ptr<Ui::PushHouseStackWidget> ui;
    int m_currentTab = 1;
    QPointer<AnXuan58HouseListWidget> m_companyList;
    QPointer<AnXuan58HouseListWidget> m_ownList;
};
