#pragma once

#include "widgets/popups/FieldRefusal.h"

#include "core/RecordId.h"

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// Records one receipt on a contract: a charge subject from the contract
// settings, the paying party, a whole amount in yuan, whether the subject is
// now fully collected, and a remark.
class AddContractGetMoneyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddContractGetMoneyWidget(QWidget *parent = nullptr);

    // type: the receipts' contract kind number; the contract id is the
    // detail's "id".
    void setContract(int type, const QVariantMap &detail);

    struct Values
    {
        QString title;
        QString money;
        int clienttype = 0;
        int status = 1;
        QString remark;
    };
    Values values() const { return data; }

signals:
    void addGetMoneySuccess();

public slots:
    void downloadGetMoneyItem();
    void itemTextChange(QString text);
    void getAllData();
    void submitData();

private:
    // What 提交 refuses first in data, with the field to mend; none when it may go.
    FieldRefusal refusal() const;
    void dealItems(const QJsonValue &value);

    int type = 0;
    RecordId contractId;
    // The agency fee each party owes by the contract (甲方, 乙方), in cents;
    // 0 where the contract names none.
    qint64 agencyFeeDue[2] = {0, 0};
    Values data;
    bool sending = false;
    CustomComboBox *comboBox_Item = nullptr;
    QRadioButton *radioButton_peopleA = nullptr;
    QRadioButton *radioButton_peopleB = nullptr;
    QLineEdit *lineEdit_money = nullptr;
    QRadioButton *radioButton_true = nullptr;
    QRadioButton *radioButton_false = nullptr;
    QTextEdit *remark_textEdit = nullptr;
    QPushButton *submitButton = nullptr;
};
