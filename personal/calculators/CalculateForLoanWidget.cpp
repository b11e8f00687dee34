#include "CalculateForLoanWidget.h"
#include "ui_CalculateForLoanWidget.h"

#include "CalculatorKit.h"

CalculateForLoanWidget::CalculateForLoanWidget(QWidget *parent) : QWidget(parent), ui(new Ui::CalculateForLoanWidget)
{
    ui->setupUi(this);
    calc::installNumberValidator(ui->lineEdit_1);
}

CalculateForLoanWidget::~CalculateForLoanWidget() = default;

QLineEdit *CalculateForLoanWidget::amountField() const
{
    return ui->lineEdit_1;
}

QString CalculateForLoanWidget::loanAmount() const
{
    return ui->lineEdit_1->text();
}

void CalculateForLoanWidget::setLoanAmount(const QString &text)
{
    ui->lineEdit_1->setText(text);
}
