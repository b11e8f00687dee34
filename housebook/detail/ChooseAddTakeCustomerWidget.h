/*
 * Declares the form for filing a customer's viewing, with its state split between plain members
 * and the widgets themselves. The accessors hand out the live widgets, so a change made through
 * them is what submitData() will send.
 */
#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QCheckBox;
class QPushButton;
class QTextEdit;

namespace Ui {
class ChooseAddTakeCustomerWidget;
}

// Records that one of the agent's own customers viewed a listing, with an
// optional reminder; emits addSuccess() when the server accepted it.
class ChooseAddTakeCustomerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ChooseAddTakeCustomerWidget(QWidget *parent = nullptr);
    ~ChooseAddTakeCustomerWidget() override;

    // Call this before submitting: submitData() refuses to send without a valid listing id.
    void setHouseData(RecordId houseId, int houseType);
    void download_allCustomer();

    CustomComboBox *customerBox() const { return comboBox_customer; }
    QTextEdit *remarkEdit() const { return remark_textEdit; }
    QCheckBox *noticeBox() const { return checkBox_notice; }
    QTextEdit *noticeEdit() const { return textEdit_notice_content; }
    QPushButton *noticeTimeButton() const { return pushButton_noticeTime; }
    QPushButton *noticePeopleButton() const { return pushButton_noticePeopel; }
    // Returns a copy; changing it does not change who is reminded.
    QVariantMap reminderRecipient() const { return recipient; }

public slots:
    void dateChoose();
    void peopleChoose();
    void deal_allCustomer(QJsonValue resultValue);
    void submitData();

signals:
    void addSuccess();

private:
    Ui::ChooseAddTakeCustomerWidget *ui = nullptr;
    // In the same order as the combo box rows, and empty while that box shows its placeholder.
    QList<QVariantMap> customers;
    RecordId houseId;
    int houseType = -1;
    QVariantMap recipient;
    // Handed by address to the sender, so it has to outlive the request.
    bool sending = false;

    // Shortcuts to widgets made by setupUi(); they are set once in the constructor.
    CustomComboBox *comboBox_customer = nullptr;
    QTextEdit *remark_textEdit = nullptr;
    QCheckBox *checkBox_notice = nullptr;
    QWidget *widget_notice = nullptr;
    QPushButton *pushButton_noticeTime = nullptr;
    QPushButton *pushButton_noticePeopel = nullptr;
    QTextEdit *textEdit_notice_content = nullptr;
    QPushButton *submitButton = nullptr;
};
