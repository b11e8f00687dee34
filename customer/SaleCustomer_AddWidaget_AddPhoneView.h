#pragma once

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

// One further contact of the customer entry form: name, phone (digits only)
// and 先生/女士; its delete button asks the form to drop the row.
class SaleCustomer_AddWidaget_AddPhoneView : public QWidget
{
    Q_OBJECT

public:
    explicit SaleCustomer_AddWidaget_AddPhoneView(QWidget *parent = nullptr);
    ~SaleCustomer_AddWidaget_AddPhoneView() override;

    // "name", "phone" (texts) and "sex" (int: 0 先生, 1 女士), with any other
    // keys of the contact the row was filled from (a "relation"), so that
    // an edit keeps what the row does not show.
    QVariantMap getData() const;
    void setData(const QVariantMap &contact);

    QLineEdit *nameLineEdit = nullptr;
    QLineEdit *phoneLineEdit = nullptr;
    QCheckBox *checkBox_1 = nullptr;
    QCheckBox *checkBox_2 = nullptr;
    QPushButton *deleteButton = nullptr;

signals:
    void deleteThis();

private:
    void showSex();

    int sexType = 0;
    QVariantMap kept;
};
