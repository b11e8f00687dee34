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

    // "name", "phone" (texts) and "sex" (int: 0 先生, 1 女士).
    QVariantMap getData() const;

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
};
