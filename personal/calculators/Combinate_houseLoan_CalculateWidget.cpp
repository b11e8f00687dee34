#include "Combinate_houseLoan_CalculateWidget.h"

#include "Alone_HouseLoan_CalculateWidget.h"
#include "CalculatorKit.h"
#include "LoanFigures.h"

#include "storage/LoanMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/kit/AlertWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kCommercialBase[] = "4.9";

QWidget *captionRow(const QString &caption, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setMinimumHeight(35);
    line->setMaximumSize(400, 40);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, line);
    label->setMinimumWidth(120);
    label->setStyleSheet(QStringLiteral("color:rgb(30, 30, 30);"));
    layout->addWidget(label);
    return line;
}

QLineEdit *unitField(QWidget *line, const char *name, const QString &placeholder, const QString &unit)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(placeholder);
    static_cast<QHBoxLayout *>(line->layout())->addWidget(calc::unitBox(edit, unit, line), 1);
    return edit;
}

} // namespace

Combinate_houseLoan_CalculateWidget::Combinate_houseLoan_CalculateWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Combinate_houseLoan_CalculateWidget"));
    resize(400, 340);
    setMaximumWidth(400);
    setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(20);
    column->setContentsMargins(0, 10, 0, 10);

    QWidget *termRow = captionRow(QStringLiteral("贷款期限："), this);
    m_term = new CustomComboBox(termRow);
    m_term->setObjectName(QStringLiteral("comboBox_1"));
    static_cast<QHBoxLayout *>(termRow->layout())->addWidget(m_term, 1);
    QWidget *fundRow = captionRow(QStringLiteral("公积金贷款金额："), this);
    m_fundAmount = unitField(fundRow, "lineEdit_1", QStringLiteral("请输入公积金贷款金额"), QStringLiteral("万"));
    QWidget *fundRateRow = captionRow(QStringLiteral("公积金贷款利率："), this);
    m_fundRate = unitField(fundRateRow, "lineEdit_2", QStringLiteral("请输入公积金贷款利率"), QStringLiteral("%"));
    QWidget *amountRow = captionRow(QStringLiteral("商业贷款金额："), this);
    m_amount = unitField(amountRow, "lineEdit_3", QStringLiteral("请输入商业贷款金额"), QStringLiteral("万"));
    QWidget *rateRow = captionRow(QStringLiteral("商业贷款利率："), this);
    m_rate = new CustomComboBox(rateRow);
    m_rate->setObjectName(QStringLiteral("comboBox_2"));
    m_rateEdit = new QLineEdit(rateRow);
    m_rateEdit->setObjectName(QStringLiteral("rateEdit"));
    m_rateEdit->setMaximumWidth(60);
    m_rateEdit->setMinimumHeight(35);
    m_rateEdit->setAlignment(Qt::AlignCenter);
    m_rateEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    auto *rateLayout = static_cast<QHBoxLayout *>(rateRow->layout());
    rateLayout->addWidget(m_rate, 1);
    rateLayout->addWidget(m_rateEdit);
    rateLayout->addWidget(new QLabel(QStringLiteral("%"), rateRow));
    for (QLineEdit *edit : {m_fundAmount, m_fundRate, m_amount, m_rateEdit})
        calc::installNumberValidator(edit);
    m_fundRate->setText(QStringLiteral("3.25"));

    QStringList terms;
    for (int months : calc::kTermMonths)
        terms << calc::termEntry(months);
    calc::fillChoice(m_term, terms);
    const SingleLoanCalculateWidget::Kind commercial = Alone_HouseLoan_CalculateWidget::commercialKind();
    const QStringList rateNames = commercial.rateNames;
    m_factors = commercial.rateFactors;
    calc::fillChoice(m_rate, rateNames);
    m_rate->setCurrentIndex(7);
    chooseRate(7);
    for (CustomComboBox *box : {m_term, m_rate}) {
        box->setStyleSheet(calc::choiceStyle());
        box->setMinimumHeight(35);
    }
    connect(m_term, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0 && index < 6)
            m_months = calc::kTermMonths[index];
    });
    connect(m_rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Combinate_houseLoan_CalculateWidget::chooseRate);

    for (QWidget *line : {termRow, fundRow, fundRateRow, amountRow, rateRow})
        column->addWidget(line);
    QPushButton *start = calc::makeCalculateButton(this);
    column->addWidget(start, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(start, &QPushButton::clicked, this, &Combinate_houseLoan_CalculateWidget::calculateClick);
}

void Combinate_houseLoan_CalculateWidget::chooseRate(int index)
{
    if (index < 0 || index >= m_factors.size())
        return;
    const ExactAmount rate =
        ExactAmount::fromStored(QLatin1String(kCommercialBase)) * ExactAmount::fromStored(m_factors.at(index));
    m_rateEdit->setText(rate.plainText());
}

void Combinate_houseLoan_CalculateWidget::calculateClick()
{
    ExactAmount fundAmount, fundRate, amount, rate;
    if (!calc::readInput(m_fundAmount->text(), &fundAmount) || !calc::readInput(m_fundRate->text(), &fundRate)
        || !calc::readInput(m_amount->text(), &amount) || !calc::readInput(m_rateEdit->text(), &rate)) {
        showWarning(calc::negativeWarning());
        return;
    }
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
    (new LoanMessage_DataSqlTable(this))->insertLoan(record);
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
    emit backResult((fund + commercial).resultTexts(false));
    return true;
}

void Combinate_houseLoan_CalculateWidget::setHistoryData(const QVariantMap &record)
{
    const int months = record.value(QStringLiteral("year")).toString().toInt();
    const int term = m_term->findText(calc::termEntry(months));
    if (term >= 0)
        m_term->setCurrentIndex(term);
    m_months = months;
    m_fundAmount->setText(calc::shifted(record.value(QStringLiteral("gjjmoney")).toString(), -4));
    m_fundRate->setText(calc::shifted(record.value(QStringLiteral("gjjrate")).toString(), 2));
    m_amount->setText(calc::shifted(record.value(QStringLiteral("symoney")).toString(), -4));
    const QString rate = calc::shifted(record.value(QStringLiteral("syrate")).toString(), 2);
    m_rateEdit->setText(rate);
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
