#pragma once

#include "econtract/EleContractList_Model.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The page on which an agent fills an e-contract in from a template's
// fields, grouped into sections, and saves it.
class AddElectronicContractWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddElectronicContractWidget(QWidget *parent = nullptr);

    // fields: the JSON text of the template's field items; contractId 0 or
    // less for a new contract. Called once, right after construction.
    void setContractData(const QString &fields, int boxid, int type, int contractId,
                         const EleContractList_Model::ListData &row);

signals:
    void closeWidget();
    void addSuccess();
    void editSuccess();

private:
    int boxid = 0;
    int type = 0;
    int id = 0;
    QString fields;
    EleContractList_Model::ListData listData;
};
