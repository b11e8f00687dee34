/*
 * Runs the form for two loans over one shared term, with amounts typed in units of 10000 and rates
 * in percent. A click on the button stores a record and then calls report(), which reads the
 * fields again and emits the summed figures through backResult. A history record enters by
 * setHistoryData(), which fills the fields and calls report() directly, so it is not stored again.
 */
#include "Combinate_houseLoan_CalculateWidget.h"
#include "ui_Combinate_houseLoan_CalculateWidget.h"

#include "Alone_HouseLoan_CalculateWidget.h"
#include "CalculatorKit.h"
#include "LoanFigures.h"

#include "storage/LoanMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// In percent, and kept as text so that it enters ExactAmount as exactly 4.9 and not as a binary
// fraction.
const char kCommercialBase[] = "4.9";

} // namespace

Combinate_houseLoan_CalculateWidget::Combinate_houseLoan_CalculateWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::Combinate_houseLoan_CalculateWidget)
{
    ui->setupUi(this);
    m_term = ui->comboBox_1;
    m_rate = ui->comboBox_2;
    m_fundAmount = ui->lineEdit_1;
    m_fundRate = ui->lineEdit_2;
    m_amount = ui->lineEdit_3;
    m_rateEdit = ui->rateEdit;
    for (QLineEdit *edit : {m_fundAmount, m_fundRate, m_amount, m_rateEdit})
        calc::installNumberValidator(edit);
    m_fundRate->setText(QStringLiteral("3.25"));

    QStringList terms;
    for (int months : calc::kTermMonths)
        terms << calc::termEntry(months);
    calc::fillChoice(m_term, terms);
    const SingleLoanCalculateWidget::Kind commercial = Alone_HouseLoan_CalculateWidget::commercialKind();
    // The index of the rate box also picks the factor, so names and factors must come from the
    // same Kind in the same order.
    m_factors = commercial.rateFactors;
    calc::fillChoice(m_rate, commercial.rateNames);
    m_rate->setCurrentIndex(7);
    // The box's signal is connected further down, so the rate field has to be filled by hand here.
    chooseRate(7);
    for (CustomComboBox *box : {m_term, m_rate})
        box->setStyleSheet(calc::choiceStyle());
    connect(m_term, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Qt reports index -1 when nothing is selected; the last term then stays in force.
        if (index >= 0 && index < 6)
            m_months = calc::kTermMonths[index];
    });
    connect(m_rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Combinate_houseLoan_CalculateWidget::chooseRate);
    connect(ui->calcucateBtn, &QPushButton::clicked, this, &Combinate_houseLoan_CalculateWidget::calculateClick);
    pressOnReturn({m_fundAmount, m_fundRate, m_amount, m_rateEdit}, ui->calcucateBtn);
}

Combinate_houseLoan_CalculateWidget::~Combinate_houseLoan_CalculateWidget() = default;

void Combinate_houseLoan_CalculateWidget::chooseRate(int index)
{
    if (index < 0 || index >= m_factors.size())
        return;
    // A factor of 1.1 gives 4.9 × 1.1 = 5.39. The calculation reads the rate field, not the box,
    // so a rate typed over this one counts.
    const ExactAmount rate =
        ExactAmount::fromStored(QLatin1String(kCommercialBase)) * ExactAmount::fromStored(m_factors.at(index));
    m_rateEdit->setText(rate.plainText());
}

void Combinate_houseLoan_CalculateWidget::calculateClick()
{
    ExactAmount fundAmount, fundRate, amount, rate;
    // All four fields are read before anything is stored, so a negative input leaves the history
    // untouched.
    if (!calc::readInput(m_fundAmount->text(), &fundAmount) || !calc::readInput(m_fundRate->text(), &fundRate)
        || !calc::readInput(m_amount->text(), &amount) || !calc::readInput(m_rateEdit->text(), &rate)) {
        showWarning(calc::negativeWarning());
        return;
    }
    // Position alone tells these values apart: the commercial amount comes before the fund amount,
    // and the commercial rate before the fund rate. Amounts are stored multiplied out and rates as
    // fractions, so 100 becomes 1000000 and 4.9 becomes 0.049.
    const QStringList record{QStringLiteral("1"),
                             QStringLiteral("组合贷款"),
                             (amount * ExactAmount(10000)).plainText(),
                             (fundAmount * ExactAmount(10000)).plainText(),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString::number(m_months),
                             (rate / ExactAmount(100)).plainText(12),
                             (fundRate / ExactAmount(100)).plainText(12),
                             calc::nowStamp()};
    // The figures are shown even when the history cannot keep them.
    if (!LoanMessage_DataSqlTable().insertLoan(record))
        showWarning(calc::notStoredWarning());
    report();
}

bool Combinate_houseLoan_CalculateWidget::report()
{
    ExactAmount fundAmount, fundRate, amount, rate;
    if (!calc::readInput(m_fundAmount->text(), &fundAmount) || !calc::readInput(m_fundRate->text(), &fundRate)
        || !calc::readInput(m_amount->text(), &amount) || !calc::readInput(m_rateEdit->text(), &rate)) {
        showWarning(calc::negativeWarning());
        return false;
    }
    const LoanFigures fund = LoanFigures::of(fundAmount * ExactAmount(10000), fundRate / ExactAmount(100), m_months);
    const LoanFigures commercial = LoanFigures::of(amount * ExactAmount(10000), rate / ExactAmount(100), m_months);
    emit backResult((fund + commercial).resultTexts());
    return true;
}

void Combinate_houseLoan_CalculateWidget::setHistoryData(const QVariantMap &record)
{
    // The key says year, but the value is a number of months: 360 selects the entry 30年.
    const int months = record.value(QStringLiteral("year")).toString().toInt();
    const int term = m_term->findText(calc::termEntry(months));
    if (term >= 0)
        m_term->setCurrentIndex(term);
    // Set after the box, whose handler also writes m_months. A stored term that the box does not
    // offer is thus still the one calculated with.
    m_months = months;
    // Reverses the scaling of calculateClick(): 1000000 comes back as 100 and 0.049 as 4.9.
    m_fundAmount->setText(calc::shifted(record.value(QStringLiteral("gjjmoney")).toString(), -4));
    m_fundRate->setText(calc::shifted(record.value(QStringLiteral("gjjrate")).toString(), 2));
    m_amount->setText(calc::shifted(record.value(QStringLiteral("symoney")).toString(), -4));
    const QString rate = calc::shifted(record.value(QStringLiteral("syrate")).toString(), 2);
    m_rateEdit->setText(rate);
    // Looks for the factor whose product equals the stored rate exactly, as 4.9 × 1.1 does for
    // 5.39. If the selection changes, chooseRate() writes the same rate into the field again.
    // Without a match the box keeps its entry and the field keeps the stored rate.
    const ExactAmount stored = ExactAmount::fromStored(rate);
    for (int i = 0; i < m_factors.size(); ++i) {
        if (ExactAmount::fromStored(QLatin1String(kCommercialBase)) * ExactAmount::fromStored(m_factors.at(i))
            == stored) {
            m_rate->setCurrentIndex(i);
            break;
        }
    }
    report();
}
