#pragma once

#include <QList>
#include <QWidget>

// The contract detail pager: the detail page of a sale or rent contract with
// its photo materials and receipts, paging through the ids of the list that
// opened it.
class ContractDetailStackWidget : public QWidget
{
    Q_OBJECT
public:
    // tab: 1 the detail page, 2 the certificate photos, 3 the receipts.
    ContractDetailStackWidget(QWidget *parent, bool sale, int tab = 1);

    // Stores the ids and the row; a row inside the list is shown at once.
    void loadContractIds(int row, QList<int> ids);

signals:
    void closeWidget();
    void refreshlist();
    void rowChange(int row);

private:
    bool m_sale;
    int m_tab;
    int m_row = -1;
    QList<int> m_ids;
};
