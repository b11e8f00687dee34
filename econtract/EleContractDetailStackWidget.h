#pragma once

#include "econtract/EleContractList_Model.h"

#include <QWidget>

// The window of one e-contract: the contract in its fill-in form (mode 0) or
// visual form (mode 1), beside its certificate photos.
class EleContractDetailStackWidget : public QWidget
{
    Q_OBJECT
public:
    EleContractDetailStackWidget(int mode, QWidget *parent = nullptr);

    // text: the field-list JSON (mode 0) or the template HTML (mode 1).
    void setContractData(const QString &text, int box, int type, int contractId,
                         const EleContractList_Model::ListData &row);

signals:
    void closeWidget();
    void editSuccess();

private:
    int mode;
};
