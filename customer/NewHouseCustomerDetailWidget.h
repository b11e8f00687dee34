#pragma once

#include "CustomerDetailPage.h"

class QLabel;
class QPushButton;

// The detail page of one new-house customer: the record, the reported and
// matched projects, picking in from a pool and matching projects, with
// follow-up (type 16), viewing and transfer-history tabs and the
// previous/next signals a list pages through.
class NewHouseCustomerDetailWidget : public CustomerDetailPage
{
    Q_OBJECT

public:
    explicit NewHouseCustomerDetailWidget(QWidget *parent = nullptr, int tab = 1);

    void setCustomerId(RecordId id);

protected:
    void showRecord() override;
    void tabMade(int tab) override;

private:
    void loadContent();
    // Reports this customer to new-house projects (the new-house family's form).
    void deal_baobei();

    QLabel *nameLabel = nullptr;
    QLabel *phoneLabel = nullptr;
    QLabel *contactsLabel = nullptr;
    QLabel *belongLabel = nullptr;
    QLabel *stateLabel = nullptr;
    QLabel *demandLabel = nullptr;
    QLabel *projectsLabel = nullptr;
    // The ids behind the project links of projectsLabel, in link order.
    RecordIds m_projectIds;
    QLabel *tagsLabel = nullptr;
    QPushButton *jianRuButton = nullptr;
    QPushButton *matchButton = nullptr;
    QPushButton *baobeiButton = nullptr;
};
