#include "CalculateForSizeWidget.h"
#include "ui_CalculateForSizeWidget.h"

#include "CalculatorKit.h"

#include "widgets/controls/CustomComboBox.h"

CalculateForSizeWidget::CalculateForSizeWidget(QWidget *parent) : QWidget(parent), ui(new Ui::CalculateForSizeWidget)
{
    ui->setupUi(this);
    calc::installNumberValidator(ui->lineEdit_1);
    calc::installNumberValidator(ui->lineEdit_2);
    calc::fillChoice(ui->comboBox_1, {QStringLiteral("首套房"), QStringLiteral("非首套房")});
    QStringList shares;
    for (int tenths = 2; tenths <= 9; ++tenths)
        shares << QStringLiteral("%1成").arg(tenths);
    calc::fillChoice(ui->comboBox_2, shares);
    for (CustomComboBox *box : {ui->comboBox_1, ui->comboBox_2})
        box->setStyleSheet(calc::choiceStyle());
}

CalculateForSizeWidget::~CalculateForSizeWidget() = default;

QString CalculateForSizeWidget::unitPrice() const
{
    return ui->lineEdit_1->text();
}

QList<QLineEdit *> CalculateForSizeWidget::typedFields() const
{
    return {ui->lineEdit_1, ui->lineEdit_2};
}

QString CalculateForSizeWidget::area() const
{
    return ui->lineEdit_2->text();
}

int CalculateForSizeWidget::homeKindIndex() const
{
    return ui->comboBox_1->currentIndex();
}

QString CalculateForSizeWidget::homeKindText() const
{
    return ui->comboBox_1->itemText(qMax(0, ui->comboBox_1->currentIndex()));
}

ExactAmount CalculateForSizeWidget::downPaymentRatio() const
{
    const int index = ui->comboBox_2->currentIndex();
    return index < 0 ? ExactAmount() : ExactAmount(index + 2, 10);
}

QString CalculateForSizeWidget::downPaymentText() const
{
    return downPaymentRatio().plainText();
}

void CalculateForSizeWidget::setValues(const QString &price, const QString &area, const QString &homeKind,
                                       const QString &downPayment)
{
    ui->lineEdit_1->setText(price);
    ui->lineEdit_2->setText(area);
    const int kind = ui->comboBox_1->findText(homeKind);
    if (kind >= 0)
        ui->comboBox_1->setCurrentIndex(kind);
    const int share = ui->comboBox_2->findText(downPayment);
    if (share >= 0)
        ui->comboBox_2->setCurrentIndex(share);
}
