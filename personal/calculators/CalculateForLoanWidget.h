#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class CalculateForLoanWidget;
}

// The loan stated as an amount in 万.
class CalculateForLoanWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalculateForLoanWidget(QWidget *parent = nullptr);
    ~CalculateForLoanWidget() override;

    QString loanAmount() const;
    void setLoanAmount(const QString &text);

private:
    std::unique_ptr<Ui::CalculateForLoanWidget> ui;
};
