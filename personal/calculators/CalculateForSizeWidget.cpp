#include "CalculateForSizeWidget.h"

#include "CalculatorKit.h"

#include "widgets/controls/CustomComboBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color:rgb(30, 30, 30);"));
    return label;
}

} // namespace

CalculateForSizeWidget::CalculateForSizeWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalculateForSizeWidget"));
    setMaximumSize(400, 100);
    setStyleSheet(QStringLiteral("font:14px \"微软雅黑\";"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    m_price = new QLineEdit;
    m_price->setObjectName(QStringLiteral("lineEdit_1"));
    m_area = new QLineEdit;
    m_area->setObjectName(QStringLiteral("lineEdit_2"));
    calc::installNumberValidator(m_price);
    calc::installNumberValidator(m_area);
    m_homeKind = new CustomComboBox(this);
    m_homeKind->setObjectName(QStringLiteral("comboBox_1"));
    m_downPayment = new CustomComboBox(this);
    m_downPayment->setObjectName(QStringLiteral("comboBox_2"));
    calc::fillChoice(m_homeKind, {QStringLiteral("首套房"), QStringLiteral("非首套房")});
    QStringList shares;
    for (int tenths = 2; tenths <= 9; ++tenths)
        shares << QStringLiteral("%1成").arg(tenths);
    calc::fillChoice(m_downPayment, shares);
    for (CustomComboBox *box : {m_homeKind, m_downPayment}) {
        box->setStyleSheet(calc::choiceStyle());
        box->setMinimumHeight(35);
    }
    grid->addWidget(caption(QStringLiteral("平米单价："), this), 0, 0);
    grid->addWidget(calc::unitBox(m_price, QStringLiteral("元"), this), 0, 1);
    grid->addWidget(caption(QStringLiteral("面积："), this), 0, 2);
    grid->addWidget(calc::unitBox(m_area, QStringLiteral("m²"), this), 0, 3);
    grid->addWidget(caption(QStringLiteral("购房性质："), this), 1, 0);
    grid->addWidget(m_homeKind, 1, 1);
    grid->addWidget(caption(QStringLiteral("首付："), this), 1, 2);
    grid->addWidget(m_downPayment, 1, 3);
}

QString CalculateForSizeWidget::unitPrice() const
{
    return m_price->text();
}

QString CalculateForSizeWidget::area() const
{
    return m_area->text();
}

int CalculateForSizeWidget::homeKindIndex() const
{
    return m_homeKind->currentIndex();
}

QString CalculateForSizeWidget::homeKindText() const
{
    return m_homeKind->itemText(qMax(0, m_homeKind->currentIndex()));
}

ExactAmount CalculateForSizeWidget::downPaymentRatio() const
{
    const int index = m_downPayment->currentIndex();
    return index < 0 ? ExactAmount() : ExactAmount(index + 2, 10);
}

QString CalculateForSizeWidget::downPaymentText() const
{
    return downPaymentRatio().plainText();
}

void CalculateForSizeWidget::setValues(const QString &price, const QString &area, const QString &homeKind,
                                       const QString &downPayment)
{
    m_price->setText(price);
    m_area->setText(area);
    const int kind = m_homeKind->findText(homeKind);
    if (kind >= 0)
        m_homeKind->setCurrentIndex(kind);
    const int share = m_downPayment->findText(downPayment);
    if (share >= 0)
        m_downPayment->setCurrentIndex(share);
}
