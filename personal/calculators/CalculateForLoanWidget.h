#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CalculateForLoanWidget;
}

class QLineEdit;

// The loan stated as an amount in 万.
class CalculateForLoanWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalculateForLoanWidget(QWidget *parent = nullptr);
    ~CalculateForLoanWidget() override;

    QString loanAmount() const;
    void setLoanAmount(const QString &text);
    QLineEdit *amountField() const;

private:
    std::unique_ptr<Ui::CalculateForLoanWidget> ui;
};
