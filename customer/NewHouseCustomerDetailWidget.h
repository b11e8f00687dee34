#pragma once

#include "CustomerBookDetail_Model.h"

#include <QJsonValue>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

// The detail page of one new-house customer: the record, the reported and
// matched projects, picking in from a pool and matching projects, with
// follow-up (type 16), viewing and transfer-history tabs and the
// previous/next signals a list pages through.
class NewHouseCustomerDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseCustomerDetailWidget(QWidget *parent = nullptr, int tab = 1);

    void setCustomerId(int id);
    int customerIdValue() const { return customerId; }
    const CustomerBookDetail_Model::DetailData &record() const { return detailData; }
    void switchTab(int tab);

signals:
    void closeWidget();
    void refreshList();
    void jianRuSuccess();
    void lastPage();
    void nextPage();

public slots:
    void showAlert(QString text);
    void download_DetailMessage();
    void deal_DetailMessage(QJsonValue resultValue);

private:
    void loadContent();
    void matchProjects();
    void pickIn();
    // Reports this customer to new-house projects (the new-house family's form).
    void deal_baobei();

    int customerId = -1;
    CustomerBookDetail_Model::DetailData detailData;
    QLabel *nameLabel = nullptr;
    QLabel *phoneLabel = nullptr;
    QLabel *belongLabel = nullptr;
    QLabel *stateLabel = nullptr;
    QLabel *demandLabel = nullptr;
    QLabel *projectsLabel = nullptr;
    // The ids behind the project links of projectsLabel, in link order.
    QList<int> m_projectIds;
    QLabel *tagsLabel = nullptr;
    QPushButton *jianRuButton = nullptr;
    QPushButton *matchButton = nullptr;
    QPushButton *baobeiButton = nullptr;
    QPushButton *tabs[3] = {nullptr, nullptr, nullptr};
    QWidget *pages[3] = {nullptr, nullptr, nullptr};
    QStackedWidget *stack = nullptr;
};
