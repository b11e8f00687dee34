#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Books the handling of one progress step: when, who is to come, where (an
// entry of the company's address book) and a remark.
class AddStepAppointWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddStepAppointWidget(QWidget *parent = nullptr);

    void setContractStep(RecordId contractId, const QString &stepName);

    QPushButton *dateButton() const { return pushButton_date; }
    CustomComboBox *addressBox() const { return comboBox_address; }
    QPlainTextEdit *remarkEdit() const { return remark_textEdit; }
    QRadioButton *targetButton(int index) const;   // 1 both, 2 seller, 3 buyer
    QPushButton *submitButton() const { return submit; }
    QPushButton *addressBookButton() const { return pushButton_address; }
    QList<QVariantMap> addresses() const { return addressList; }

signals:
    void addSuccess();

public slots:
    void dateChoose();
    void downloadDefalutAddress();
    void deal_defalutAddress(QJsonValue resultValue);
    void addNewAddress();
    void deal_submitClick();

private:
    RecordId contractId;
    QString stepName;
    QList<QVariantMap> addressList;
    // The name of the address just entered in the address book: the reload
    // that follows chooses it.
    QString enteredAddress;
    QPushButton *pushButton_date = nullptr;
    QPushButton *pushButton_date_right = nullptr;
    QRadioButton *radioButtons[3] = {nullptr, nullptr, nullptr};
    CustomComboBox *comboBox_address = nullptr;
    QPushButton *pushButton_address = nullptr;
    QPlainTextEdit *remark_textEdit = nullptr;
    QPushButton *submit = nullptr;
    bool sending = false;
};
