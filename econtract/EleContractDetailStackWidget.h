#pragma once

#include "econtract/EleContractList_Model.h"

#include <QWidget>

class AddElectronicContractWidget;

// The window of one e-contract: the contract in its fill-in form (mode 0);
// the visual form (mode 1) shows the coming-soon page for now.
class EleContractDetailStackWidget : public QWidget
{
    Q_OBJECT
public:
    EleContractDetailStackWidget(int mode, QWidget *parent = nullptr);

    // text: the field-list JSON (mode 0) or the template HTML (mode 1).
    void setContractData(const QString &text, int box, int type, int contractId,
                         const EleContractList_Model::ListData &row);

    // The fill-in form of mode 0; null in mode 1.
    AddElectronicContractWidget *fillInForm() const { return form; }

signals:
    void closeWidget();
    void editSuccess();

private:
    int mode;
    AddElectronicContractWidget *form = nullptr;
};
