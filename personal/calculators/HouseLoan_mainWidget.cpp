/*
 * Switches between three loan calculators and shows the last result of the chosen one. m_kind is
 * the single source for the checked box, the visible page and the figures; the boxes are brought
 * back in line with it after each change. Results arrive through backResult, are kept per kind and
 * also trigger refreshHistory. A saved record enters through setCalculateMap(), which picks the
 * kind and lets that calculator compute again.
 */
#include "HouseLoan_mainWidget.h"
#include "ui_HouseLoan_mainWidget.h"

#include "Alone_HouseLoan_CalculateWidget.h"
#include "Combinate_houseLoan_CalculateWidget.h"
#include "GongJiJingLoan_CalculateWidget.h"

#include "widgets/keyboard/TabChain.h"

#include <array>

HouseLoan_mainWidget::HouseLoan_mainWidget(QWidget *parent) : QWidget(parent), ui(new Ui::HouseLoan_mainWidget)
{
    ui->setupUi(this);
    m_boxes[0] = ui->checkBox_1;
    m_boxes[1] = ui->checkBox_2;
    m_boxes[2] = ui->checkBox_3;
    const std::array<QLabel *, 11> results{ui->result_1, ui->result_2, ui->result_3, ui->result_4,
                                           ui->result_5, ui->result_6, ui->result_7, ui->result_8,
                                           ui->result_9, ui->result_10, ui->result_11};
    std::copy(results.begin(), results.end(), m_results);

    // Checked before the signals are connected: chooseKind() would otherwise run while the stack
    // does not yet hold the calculators.
    m_boxes[0]->setChecked(true);
    m_kind = 0;
    for (int k = 0; k < 3; ++k)
        connect(m_boxes[k], &QCheckBox::toggled, this, [this, k](bool checked) { chooseKind(k, checked); });
    m_commercial = new Alone_HouseLoan_CalculateWidget(this);
    m_fund = new GongJiJingLoan_CalculateWidget(this);
    m_combined = new Combinate_houseLoan_CalculateWidget(this);
    // The order of adding must match the kind numbers 0, 1 and 2, because chooseKind() selects the
    // page by index.
    ui->stackedWidget->addWidget(m_commercial);
    ui->stackedWidget->addWidget(m_fund);
    ui->stackedWidget->addWidget(m_combined);
    ui->stackedWidget->setCurrentWidget(m_commercial);
    // Made after the figures' question marks: the calculator shown follows its
    // kind in the Tab chain, before the figures on the right.
    chainAfter(chainAfter(chainAfter(ui->checkBox_3, m_commercial), m_fund), m_combined);
    // Each kind keeps its own last result: the figures shown are always those
    // of the calculator shown, never another kind's.
    const auto shown = [this](int kind) {
        return [this, kind](const QStringList &v) {
            m_lastResults[kind] = v;
            if (kind == m_kind)
                showResult(v);
            emit refreshHistory();
        };
    };
    connect(m_commercial, &SingleLoanCalculateWidget::backResult, this, shown(0));
    connect(m_fund, &SingleLoanCalculateWidget::backResult, this, shown(1));
    connect(m_combined, &Combinate_houseLoan_CalculateWidget::backResult, this, shown(2));
}

HouseLoan_mainWidget::~HouseLoan_mainWidget() = default;

// Pressing the box already checked unchecks it; m_kind then stays, and the sync checks the box
// again, so one kind is always chosen.
void HouseLoan_mainWidget::chooseKind(int kind, bool checked)
{
    const int before = m_kind;
    if (checked)
        m_kind = kind;
    // Needs the new m_kind. Each box it changes calls chooseKind() again; going from 0 to 1,
    // unchecking box 0 enters with checked false and finds nothing left to change. The nesting
    // ends because toggled is sent only on a real change.
    syncLoanKindBoxes();
    ui->stackedWidget->setCurrentIndex(m_kind);
    if (m_kind != before)
        showResult(m_lastResults[m_kind]);
}

void HouseLoan_mainWidget::syncLoanKindBoxes()
{
    for (int k = 0; k < 3; ++k)
        m_boxes[k]->setChecked(k == m_kind);
}

QWidget *HouseLoan_mainWidget::currentCalculator() const
{
    return ui->stackedWidget->currentWidget();
}

void HouseLoan_mainWidget::showResult(const QStringList &value)
{
    // A kind with no result yet has an empty list and shows "0" in all eleven labels; texts past
    // the eleventh are ignored.
    for (int i = 0; i < 11; ++i)
        m_results[i]->setText(i < value.size() ? value.at(i) : QStringLiteral("0"));
}

void HouseLoan_mainWidget::setCalculateMap(const QVariantMap &map)
{
    const QString type = map.value(QStringLiteral("loantype")).toString();
    if (type == QStringLiteral("商业贷款")) {
        m_kind = 0;
        m_commercial->setHistoryData(map);
        ui->stackedWidget->setCurrentWidget(m_commercial);
    // Made after the figures' question marks: the calculator shown follows its
    // kind in the Tab chain, before the figures on the right.
    chainAfter(chainAfter(chainAfter(ui->checkBox_3, m_commercial), m_fund), m_combined);
    } else if (type == QStringLiteral("公积金贷款")) {
        // Set before the record is put back: the calculator may report during that call, and its
        // result is shown at once only if its kind is the current one.
        m_kind = 1;
        m_fund->setHistoryData(map);
        ui->stackedWidget->setCurrentWidget(m_fund);
    } else if (type == QStringLiteral("组合贷款")) {
        m_kind = 2;
        m_combined->setHistoryData(map);
        ui->stackedWidget->setCurrentWidget(m_combined);
    }
    syncLoanKindBoxes();
    // With m_kind already changed, the sync above sees no switch and shows nothing itself. A
    // record of an unknown type keeps the current kind and its figures.
    showResult(m_lastResults[m_kind]);
}
