#include "SingleLoanCalculateWidget.h"

#include "CalculateForLoanWidget.h"
#include "CalculateForSizeWidget.h"
#include "CalculatorKit.h"
#include "LoanFigures.h"

#include "storage/LoanMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/kit/AlertWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


QWidget *labelledRow(const QString &text, QWidget *field, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setMinimumHeight(35);
    row->setMaximumSize(400, 40);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text, row);
    label->setMaximumWidth(100);
    label->setMinimumWidth(100);
    label->setStyleSheet(QStringLiteral("color:rgb(30, 30, 30);"));
    layout->addWidget(label);
    field->setParent(row);
    layout->addWidget(field, 1);
    return row;
}

} // namespace

SingleLoanCalculateWidget::SingleLoanCalculateWidget(const Kind &kind, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(20);
    column->setContentsMargins(0, 10, 0, 10);

    m_method = new CustomComboBox;
    m_method->setObjectName(QStringLiteral("comboBox_1"));
    m_term = new CustomComboBox;
    m_term->setObjectName(QStringLiteral("comboBox_2"));
    m_rate = new CustomComboBox;
    m_rate->setObjectName(QStringLiteral("comboBox_3"));
    m_rateEdit = new QLineEdit;
    m_rateEdit->setObjectName(QStringLiteral("rateEdit"));
    m_rateEdit->setMaximumWidth(60);
    m_rateEdit->setMinimumHeight(35);
    m_rateEdit->setAlignment(Qt::AlignCenter);
    m_rateEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    calc::installNumberValidator(m_rateEdit);

    calc::fillChoice(m_method, {QStringLiteral("按贷款额度计算"), QStringLiteral("按面积计算")});
    QStringList terms;
    for (int months : calc::kTermMonths)
        terms << calc::termEntry(months);
    calc::fillChoice(m_term, terms);
    calc::fillChoice(m_rate, m_kind.rateNames);
    m_rate->setCurrentIndex(m_kind.initialRate);
    chooseRate(m_kind.initialRate);
    for (CustomComboBox *box : {m_method, m_term, m_rate}) {
        box->setStyleSheet(calc::choiceStyle());
        box->setMinimumHeight(35);
    }
    connect(m_method, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SingleLoanCalculateWidget::chooseMethod);
    connect(m_term, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0 && index < 6)
            m_months = calc::kTermMonths[index];
    });
    connect(m_rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SingleLoanCalculateWidget::chooseRate);

    m_amountPanel = new CalculateForLoanWidget(this);
    m_sizePanel = new CalculateForSizeWidget(this);
    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("stackedWidget"));
    m_panels->setMaximumWidth(400);
    m_panels->addWidget(m_amountPanel);
    m_panels->addWidget(m_sizePanel);
    chooseMethod(0);

    column->addWidget(labelledRow(QStringLiteral("计算方式："), m_method, this));
    column->addWidget(m_panels);
    column->addWidget(labelledRow(QStringLiteral("贷款期限："), m_term, this));
    auto *rateField = new QWidget;
    auto *rateRow = new QHBoxLayout(rateField);
    rateRow->setContentsMargins(0, 0, 0, 0);
    m_rate->setParent(rateField);
    m_rateEdit->setParent(rateField);
    rateRow->addWidget(m_rate, 1);
    rateRow->addWidget(m_rateEdit);
    auto *percent = new QLabel(QStringLiteral("%"), rateField);
    percent->setMaximumWidth(20);
    percent->setAlignment(Qt::AlignCenter);
    rateRow->addWidget(percent);
    column->addWidget(labelledRow(QStringLiteral("年利率："), rateField, this));
    QPushButton *start = calc::makeCalculateButton(this);
    column->addWidget(start, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(start, &QPushButton::clicked, this, &SingleLoanCalculateWidget::calculateClick);
}

void SingleLoanCalculateWidget::chooseMethod(int index)
{
    if (index < 0)
        return;
    m_methodValue = index + 1;
    if (index == 0) {
        m_panels->setMaximumHeight(40);
        m_panels->setMinimumHeight(35);
        m_panels->setCurrentWidget(m_amountPanel);
    } else {
        m_panels->setMaximumHeight(100);
        m_panels->setMinimumHeight(90);
        m_panels->setCurrentWidget(m_sizePanel);
    }
}

void SingleLoanCalculateWidget::chooseRate(int index)
{
    if (index < 0 || index >= m_kind.rateFactors.size())
        return;
    const ExactAmount rate =
        ExactAmount::fromStored(m_kind.baseRate) * ExactAmount::fromStored(m_kind.rateFactors.at(index));
    m_rateEdit->setText(rate.plainText());
}

void SingleLoanCalculateWidget::selectMatchingRate()
{
    ExactAmount typed;
    if (!ExactAmount::parseStored(m_rateEdit->text(), &typed))
        return;
    const ExactAmount base = ExactAmount::fromStored(m_kind.baseRate);
    for (int i = 0; i < m_kind.rateFactors.size(); ++i) {
        if (base * ExactAmount::fromStored(m_kind.rateFactors.at(i)) == typed) {
            m_rate->setCurrentIndex(i);
            return;
        }
    }
}

void SingleLoanCalculateWidget::calculateClick()
{
    ExactAmount amount, rate, price, area;
    if (!calc::readInput(m_amountPanel->loanAmount(), &amount) || !calc::readInput(m_rateEdit->text(), &rate)
        || !calc::readInput(m_sizePanel->unitPrice(), &price) || !calc::readInput(m_sizePanel->area(), &area)) {
        showWarning(calc::negativeWarning());
        return;
    }
    const QString yuan = (amount * ExactAmount(10000)).plainText();
    const QString fraction = (rate / ExactAmount(100)).plainText(12);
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
    (new LoanMessage_DataSqlTable(this))->insertLoan(record);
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
    ExactAmount principal = amount * ExactAmount(10000);
    if (method == 2) {
        // The amount a house gives is rounded to the fen before anything is
        // computed from it, as a bank would lend it.
        const ExactAmount lent = price * area * (ExactAmount(1) - m_sizePanel->downPaymentRatio());
        principal = ExactAmount::fromStored(lent.fenText());
    }
    emit backResult(LoanFigures::of(principal, rate / ExactAmount(100), m_months).resultTexts(m_kind.commercial));
    return true;
}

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
    m_months = months;
    m_rateEdit->setText(calc::shifted(record.value(rateColumn()).toString(), 2));
    selectMatchingRate();
    if (method == QLatin1String("1"))
        report(1);
    else if (method == QLatin1String("2"))
        report(2);
}
