#include "HouseLoan_mainWidget.h"

#include "Alone_HouseLoan_CalculateWidget.h"
#include "CalculatorKit.h"
#include "Combinate_houseLoan_CalculateWidget.h"
#include "GongJiJingLoan_CalculateWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kBoxStyle[] = "QCheckBox{color:rgb(30, 30, 30);}QCheckBox::indicator{width:20px;height:20px;}"
                         "QCheckBox::indicator:unchecked{image:url(:/res/icon_tag_unchecked.png);}"
                         "QCheckBox::indicator:checked{image:url(:/res/icon_tag_checked.png);}";

QWidget *sectionHeader(const QString &text, const char *button, QWidget *parent)
{
    auto *head = new QWidget(parent);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text, head);
    label->setStyleSheet(QStringLiteral("font:bold 16px;color:rgb(30, 30, 30);"));
    auto *question = new QPushButton(head);
    question->setObjectName(QLatin1String(button));
    question->setFixedSize(20, 20);
    question->setFlat(true);
    question->setIcon(QIcon(QStringLiteral(":/res/icon_question.png")));
    row->addWidget(label);
    row->addWidget(question);
    row->addStretch();
    return head;
}

} // namespace

HouseLoan_mainWidget::HouseLoan_mainWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseLoan_mainWidget"));
    QWidget *left = nullptr;
    QWidget *right = nullptr;
    calc::splitPanels(this, &left, &right);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(30, 20, 30, 20);
    auto *kindRow = new QHBoxLayout;
    auto *kindLabel = new QLabel(QStringLiteral("房屋类型："), left);
    kindLabel->setFixedWidth(100);
    kindRow->addWidget(kindLabel);
    const char *const names[3] = {"商业贷款", "公积金贷款", "组合贷款"};
    for (int k = 0; k < 3; ++k) {
        m_boxes[k] = new QCheckBox(QString::fromUtf8(names[k]), left);
        m_boxes[k]->setObjectName(QStringLiteral("checkBox_%1").arg(k + 1));
        m_boxes[k]->setStyleSheet(QLatin1String(kBoxStyle));
        m_boxes[k]->setCursor(Qt::PointingHandCursor);
        kindRow->addWidget(m_boxes[k]);
    }
    kindRow->addStretch();
    leftColumn->addLayout(kindRow);
    auto *title = new QLabel(QStringLiteral("贷款计算器"), left);
    title->setStyleSheet(QStringLiteral("font:bold 23px;"));
    leftColumn->addWidget(title);
    m_stack = new QStackedWidget(left);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setMaximumWidth(400);
    leftColumn->addWidget(m_stack, 1);

    m_boxes[0]->setChecked(true);
    m_kind = 0;
    for (int k = 0; k < 3; ++k)
        connect(m_boxes[k], &QCheckBox::toggled, this, [this, k](bool checked) { chooseKind(k, checked); });
    m_commercial = new Alone_HouseLoan_CalculateWidget(this);
    m_fund = new GongJiJingLoan_CalculateWidget(this);
    m_combined = new Combinate_houseLoan_CalculateWidget(this);
    m_stack->addWidget(m_commercial);
    m_stack->addWidget(m_fund);
    m_stack->addWidget(m_combined);
    m_stack->setCurrentWidget(m_commercial);
    connect(m_commercial, &SingleLoanCalculateWidget::backResult, this, [this](const QStringList &v) {
        showResult(v);
        emit refreshHistory();
    });
    connect(m_fund, &SingleLoanCalculateWidget::backResult, this, [this](const QStringList &v) {
        showResult(v);
        emit refreshHistory();
    });
    connect(m_combined, &Combinate_houseLoan_CalculateWidget::backResult, this, [this](const QStringList &v) {
        showResult(v);
        emit refreshHistory();
    });

    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(40, 20, 40, 20);
    const char *const rows[11] = {"贷款总额：", "还款月数：", "每月还款：", "合计利息：", "本息合计：", "贷款总额：",
                                  "还款月数：", "首月还款：", "每月递减：", "合计利息：", "本息合计："};
    const char *const units[11] = {"元", "月", "元", "元", "元", "元", "月", "元", "元", "元", "元"};
    QGridLayout *grid = nullptr;
    for (int i = 0; i < 11; ++i) {
        if (i == 0 || i == 5) {
            rightColumn->addWidget(sectionHeader(i == 0 ? QStringLiteral("等额本息还款：") : QStringLiteral("等额本金还款："),
                                                 i == 0 ? "questionPushButton_2" : "questionPushButton_1", right));
            grid = new QGridLayout;
            grid->setVerticalSpacing(12);
            rightColumn->addLayout(grid);
        }
        const int line = i < 5 ? i : i - 5;
        grid->addWidget(new QLabel(QString::fromUtf8(rows[i]), right), line, 0);
        m_results[i] = new QLabel(QStringLiteral("0"), right);
        m_results[i]->setObjectName(QStringLiteral("result_%1").arg(i + 1));
        m_results[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(m_results[i], line, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(units[i]), right), line, 2);
        grid->setColumnStretch(1, 1);
        if (i == 4)
            rightColumn->addSpacing(20);
    }
    rightColumn->addStretch();
}

void HouseLoan_mainWidget::chooseKind(int kind, bool checked)
{
    if (checked)
        m_kind = kind;
    syncLoanKindBoxes();
    m_stack->setCurrentIndex(m_kind);
}

void HouseLoan_mainWidget::syncLoanKindBoxes()
{
    for (int k = 0; k < 3; ++k)
        m_boxes[k]->setChecked(k == m_kind);
}

QWidget *HouseLoan_mainWidget::currentCalculator() const
{
    return m_stack->currentWidget();
}

void HouseLoan_mainWidget::showResult(const QStringList &value)
{
    for (int i = 0; i < 11; ++i)
        m_results[i]->setText(i < value.size() ? value.at(i) : QStringLiteral("0"));
}

void HouseLoan_mainWidget::setCalculateMap(const QVariantMap &map)
{
    const QString type = map.value(QStringLiteral("loantype")).toString();
    if (type == QStringLiteral("商业贷款")) {
        m_kind = 0;
        m_commercial->setHistoryData(map);
        m_stack->setCurrentWidget(m_commercial);
    } else if (type == QStringLiteral("公积金贷款")) {
        m_kind = 1;
        m_fund->setHistoryData(map);
        m_stack->setCurrentWidget(m_fund);
    } else if (type == QStringLiteral("组合贷款")) {
        m_kind = 2;
        m_combined->setHistoryData(map);
        m_stack->setCurrentWidget(m_combined);
    }
    syncLoanKindBoxes();
}
