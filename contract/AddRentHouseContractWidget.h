#pragma once

#include "contract/list/ContractEntryForm.h"

#include <QVariantMap>

// The rent contract entry form; the same filling and edit flag as the sale
// form (note the argument order, parent last). Rent records carry the
// deposit amount under "equipment" and the facility titles under "deposit".
class AddRentHouseContractWidget : public ContractEntryForm
{
    Q_OBJECT
public:
    AddRentHouseContractWidget(const QVariantMap &data = QVariantMap(), int edit = 0, QWidget *parent = nullptr);

    // The facilities the facility pop-up offers, in order.
    static QStringList facilityList();
    // 0 every party complete, 1 the first failing party has no name, 2 its
    // phone is not 11 characters long.
    static int isCompleteContact(const QString &info);
    QList<QPair<QString, QString>> getAllData() const override;

public slots:
    void deal_addPeiTao();
    void loadDefalutData(QVariantMap map) override;

protected:
    FieldRefusal refusal() override;
    QPushButton *dateButton(int type) const override;
    void connectOwnFields() override;

private:
    CustomComboBox *comboBox_payWay = nullptr;
    QLineEdit *lineEdit_equipment = nullptr;
    QPushButton *pushButton_daoQiDate = nullptr;
    QPushButton *pushButton_daoQiDate_right = nullptr;
    QWidget *widget_peitao = nullptr;
    QToolButton *peiTaoToolButton = nullptr;
    ApplicationItemChooseView *peiTaoWidget = nullptr;
};
