#pragma once

#include "contract/list/ContractEntryForm.h"

#include <QVariantMap>

// The sale contract entry form. A non-empty map (a contract's detail record,
// or a record built from an electronic contract) fills the form; edit is 1
// when a contract detail page opened it.
class AddContractWidget : public ContractEntryForm
{
    Q_OBJECT
public:
    AddContractWidget(QWidget *parent, const QVariantMap &data = QVariantMap(), int edit = 0);

    // Whether every party of a party list has a name and an 11-character phone.
    static bool isCompleteContact(const QString &info);
    QList<QPair<QString, QString>> getAllData() const override;

public slots:
    void payWayChange(const QString &text);
    void loadDefalutData(QVariantMap map) override;

protected:
    FieldRefusal refusal() override;
    QPushButton *dateButton(int type) const override;
    void connectOwnFields() override;

private:
    QPushButton *pushButton_chanZhenDate = nullptr;
    QPushButton *pushButton_chanZhenDate_right = nullptr;
    QPushButton *pushButton_guoHuDate = nullptr;
    QPushButton *pushButton_guoHuDate_right = nullptr;
    QLineEdit *lineEdit_chanQuanNum = nullptr;
    QLineEdit *lineEdit_shouFuMoney = nullptr;
    QLineEdit *lineEdit_heJia = nullptr;
    CustomComboBox *comboBox_loanWay = nullptr;
    QWidget *widget_loadMoney = nullptr;
    QLineEdit *lineEdit_loanMoney = nullptr;
    QWidget *widget_loanServiceMoney = nullptr;
    QLineEdit *lineEdit_loanServiceMoney = nullptr;
};
