#pragma once

#include <QWidget>

class QLineEdit;

// The loan stated as an amount in 万.
class CalculateForLoanWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalculateForLoanWidget(QWidget *parent = nullptr);

    QString loanAmount() const;
    void setLoanAmount(const QString &text);

private:
    QLineEdit *m_amount = nullptr;
};
