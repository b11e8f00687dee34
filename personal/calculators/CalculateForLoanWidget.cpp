#include "CalculateForLoanWidget.h"

#include "CalculatorKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

CalculateForLoanWidget::CalculateForLoanWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalculateForLoanWidget"));
    setMinimumHeight(35);
    setMaximumSize(400, 40);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("贷款金额："), this);
    label->setFixedWidth(100);
    label->setStyleSheet(QStringLiteral("color:rgb(30, 30, 30);font-family:\"微软雅黑\";"));
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("amountBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget#amountBox{border:1px solid rgb(221,221,221);}"));
    auto *inner = new QHBoxLayout(box);
    inner->setContentsMargins(1, 1, 8, 1);
    m_amount = new QLineEdit(box);
    m_amount->setObjectName(QStringLiteral("lineEdit_1"));
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setPlaceholderText(QStringLiteral("请输入贷款金额"));
    m_amount->setStyleSheet(QStringLiteral("border:none;"));
    calc::installNumberValidator(m_amount);
    auto *unit = new QLabel(QStringLiteral("万"), box);
    unit->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_amount, 1);
    inner->addWidget(unit);
    row->addWidget(label);
    row->addWidget(box, 1);
}

QString CalculateForLoanWidget::loanAmount() const
{
    return m_amount->text();
}

void CalculateForLoanWidget::setLoanAmount(const QString &text)
{
    m_amount->setText(text);
}
