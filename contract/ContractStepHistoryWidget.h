#pragma once

#include <QWidget>

// The step progress tab of a sale contract: its procedure steps as a
// timeline with their appointments and the actions each state allows.
class ContractStepHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContractStepHistoryWidget(QWidget *parent = nullptr);

    // Stores the contract and loads its steps.
    void setContractId(int contractId);
    // Whether the contract may still be worked on (an open contract).
    void setEditable(bool editable);

private:
    int contractId = 0;
    bool editable = true;
};
