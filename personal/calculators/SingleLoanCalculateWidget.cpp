/*
 * Takes the inputs of a single loan, saves them as a history record and reports the repayment
 * figures through backResult. calculateClick() stores first and then calls report(), which reads
 * the fields again and computes. setHistoryData() runs the other way: it puts a record's values
 * back into the fields and calls report() directly, so no second record is made. The Kind given at
 * construction decides the rate choices and which amount and rate columns are used.
 */
#include "SingleLoanCalculateWidget.h"
#include "ui_SingleLoanCalculateWidget.h"

#include "CalculateForLoanWidget.h"
#include "CalculateForSizeWidget.h"
#include "CalculatorKit.h"
#include "LoanFigures.h"

#include "storage/LoanMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/keyboard/TabChain.h"

#include <QLineEdit>
#include <QPushButton>

SingleLoanCalculateWidget::SingleLoanCalculateWidget(const Kind &kind, QWidget *parent)
    : QWidget(parent), ui(new Ui::SingleLoanCalculateWidget), m_kind(kind)
{
    ui->setupUi(this);
    m_method = ui->comboBox_1;
    m_term = ui->comboBox_2;
    m_rate = ui->comboBox_3;
    m_rateEdit = ui->rateEdit;
    calc::installNumberValidator(m_rateEdit);

    calc::fillChoice(m_method, {QStringLiteral("按贷款额度计算"), QStringLiteral("按面积计算")});
    QStringList terms;
    for (int months : calc::kTermMonths)
        terms << calc::termEntry(months);
    calc::fillChoice(m_term, terms);
    calc::fillChoice(m_rate, m_kind.rateNames);
    m_rate->setCurrentIndex(m_kind.initialRate);
    // Called by hand because the rate box is not connected yet; without it the rate field would
    // not get its first value.
    chooseRate(m_kind.initialRate);
    for (CustomComboBox *box : {m_method, m_term, m_rate})
        box->setStyleSheet(calc::choiceStyle());
    connect(m_method, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SingleLoanCalculateWidget::chooseMethod);
    connect(m_term, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0 && index < 6)
            m_months = calc::kTermMonths[index];
    });
    connect(m_rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SingleLoanCalculateWidget::chooseRate);

    m_amountPanel = new CalculateForLoanWidget(this);
    m_sizePanel = new CalculateForSizeWidget(this);
    ui->stackedWidget->addWidget(m_amountPanel);
    ui->stackedWidget->addWidget(m_sizePanel);
    // Also called by hand, now that both panels exist: it sets the first page and its height
    // limits.
    chooseMethod(0);
    // The panels are made after 开始计算: they take their place under 计算方式
    // in the Tab chain, and Return in any field computes as 开始计算 does.
    chainAfter(chainAfter(m_method, m_amountPanel), m_sizePanel);
    connect(ui->calcucateBtn, &QPushButton::clicked, this, &SingleLoanCalculateWidget::calculateClick);
    pressOnReturn(QList<QLineEdit *>{m_amountPanel->amountField(), m_rateEdit} + m_sizePanel->typedFields(),
                  ui->calcucateBtn);
}

SingleLoanCalculateWidget::~SingleLoanCalculateWidget() = default;

void SingleLoanCalculateWidget::chooseMethod(int index)
{
    if (index < 0)
        return;
    // This is the value saved as "calculate": 1 by amount, 2 by area. The history reads it to sort
    // the record into a list and to restore the method.
    m_methodValue = index + 1;
    if (index == 0) {
        ui->stackedWidget->setMaximumHeight(40);
        ui->stackedWidget->setMinimumHeight(35);
        ui->stackedWidget->setCurrentWidget(m_amountPanel);
    } else {
        ui->stackedWidget->setMaximumHeight(100);
        ui->stackedWidget->setMinimumHeight(90);
        ui->stackedWidget->setCurrentWidget(m_sizePanel);
    }
}

void SingleLoanCalculateWidget::chooseRate(int index)
{
    if (index < 0 || index >= m_kind.rateFactors.size())
        return;
    // The factor multiplies the base rate in exact decimals: a base of 4.9 with a factor of 1.1
    // writes 5.39 into the field. The field stays editable, and the calculation reads the field,
    // not the box.
    const ExactAmount rate =
        ExactAmount::fromStored(m_kind.baseRate) * ExactAmount::fromStored(m_kind.rateFactors.at(index));
    m_rateEdit->setText(rate.plainText());
}

// Moves the rate box to the first choice whose rate equals the one in the field. The comparison is
// exact, so 5.390 matches 5.39 but 5.4 does not. With no match the box keeps its old choice and
// the field its rate.
void SingleLoanCalculateWidget::selectMatchingRate()
{
    ExactAmount typed;
    if (!ExactAmount::parseStored(m_rateEdit->text(), &typed))
        return;
    const ExactAmount base = ExactAmount::fromStored(m_kind.baseRate);
    for (int i = 0; i < m_kind.rateFactors.size(); ++i) {
        if (base * ExactAmount::fromStored(m_kind.rateFactors.at(i)) == typed) {
            // A changed index runs chooseRate(), which writes the same rate back into the field,
            // so the value is not lost.
            m_rate->setCurrentIndex(i);
            return;
        }
    }
}

void SingleLoanCalculateWidget::calculateClick()
{
    ExactAmount amount, rate, price, area;
    // The fields of both panels are read whichever method is chosen, so a refused value on the
    // hidden page also stops the calculation before anything is stored.
    if (!calc::readInput(m_amountPanel->loanAmount(), &amount) || !calc::readInput(m_rateEdit->text(), &rate)
        || !calc::readInput(m_sizePanel->unitPrice(), &price) || !calc::readInput(m_sizePanel->area(), &area)) {
        showWarning(calc::negativeWarning());
        return;
    }
    // The field is in 万 and the record in yuan: 100 becomes 1000000. The rate goes from percent to
    // a fraction, 4.9 to 0.049. The history rows and setHistoryData() undo both by moving the
    // decimal point.
    const QString yuan = (amount * ExactAmount(10000)).plainText();
    const QString fraction = (rate / ExactAmount(100)).plainText(12);
    // The table takes this list by position, so the order is fixed. The amount and rate fill one
    // column of their pair and leave the other empty, by loan kind.
    const QStringList record{QString::number(m_methodValue),
                             m_kind.loanType,
                             m_kind.commercial ? yuan : QString(),
                             m_kind.commercial ? QString() : yuan,
                             price.plainText(),
                             area.plainText(),
                             m_sizePanel->homeKindText(),
                             m_sizePanel->downPaymentText(),
                             QString::number(m_months),
                             m_kind.commercial ? fraction : QString(),
                             m_kind.commercial ? QString() : fraction,
                             calc::nowStamp()};
    // The figures are shown even when the history cannot keep them.
    if (!LoanMessage_DataSqlTable().insertLoan(record))
        showWarning(calc::notStoredWarning());
    report(m_methodValue);
}

bool SingleLoanCalculateWidget::report(int method)
{
    ExactAmount amount, rate, price, area;
    if (!calc::readInput(m_amountPanel->loanAmount(), &amount) || !calc::readInput(m_rateEdit->text(), &rate)
        || !calc::readInput(m_sizePanel->unitPrice(), &price) || !calc::readInput(m_sizePanel->area(), &area)) {
        showWarning(calc::negativeWarning());
        return false;
    }
    // By amount, the principal is the field times 10000. By area it is replaced: a price of 10000,
    // an area of 90 and a down payment ratio of 0.3 lend 630000.
    ExactAmount principal = amount * ExactAmount(10000);
    if (method == 2) {
        // The amount a house gives is rounded to the fen before anything is
        // computed from it, as a bank would lend it.
        const ExactAmount lent = price * area * (ExactAmount(1) - m_sizePanel->downPaymentRatio());
        principal = ExactAmount::fromStored(lent.fenText());
    }
    emit backResult(LoanFigures::of(principal, rate / ExactAmount(100), m_months).resultTexts());
    return true;
}

// Restores a record and computes it again. A method other than "1" or "2" still restores term and
// rate, but leaves the method alone and reports nothing.
void SingleLoanCalculateWidget::setHistoryData(const QVariantMap &record)
{
    const QString method = record.value(QStringLiteral("calculate")).toString();
    if (method == QLatin1String("1")) {
        m_amountPanel->setLoanAmount(calc::shifted(record.value(amountColumn()).toString(), -4));
        m_method->setCurrentIndex(0);
    } else if (method == QLatin1String("2")) {
        m_sizePanel->setValues(record.value(QStringLiteral("eachprice")).toString(),
                               record.value(QStringLiteral("size")).toString(),
                               record.value(QStringLiteral("buy")).toString(),
                               calc::shifted(record.value(QStringLiteral("fisrtpay")).toString(), 1)
                                   + QStringLiteral("成"));
        m_method->setCurrentIndex(1);
    }
    const int months = record.value(QStringLiteral("year")).toString().toInt();
    const int term = m_term->findText(calc::termEntry(months));
    if (term >= 0)
        m_term->setCurrentIndex(term);
    // Set after the box, whose signal also writes m_months. A stored term that is not among the
    // choices leaves the box unchanged but is still the one computed with.
    m_months = months;
    m_rateEdit->setText(calc::shifted(record.value(rateColumn()).toString(), 2));
    // Must follow the line that fills the field, since the search starts from the field's text.
    selectMatchingRate();
    if (method == QLatin1String("1"))
        report(1);
    else if (method == QLatin1String("2"))
        report(2);
}
