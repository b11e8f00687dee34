#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class BaoBeiStackWidget;
}
class NewHouseBaoBeiListWidget;

// The customer report app: "我的报备" (own reports) and "报备管理" (the
// managed ones), each list made on its tab's first showing, an add button
// for a new report and a refresh button.
class BaoBeiStackWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaoBeiStackWidget(QWidget *parent = nullptr);
    ~BaoBeiStackWidget() override;

    int currentTab() const { return m_tab; }
    NewHouseBaoBeiListWidget *ownList() const { return m_own; }
    NewHouseBaoBeiListWidget *managedList() const { return m_managed; }

public slots:
    void setCurrentPage(int chooseIndex);
    void refreshData();
    void addBaoBei();

private:
    std::unique_ptr<Ui::BaoBeiStackWidget> ui;
    int m_tab = 1;
    NewHouseBaoBeiListWidget *m_own = nullptr;
    NewHouseBaoBeiListWidget *m_managed = nullptr;
};
