#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class HouseLoan_mainWidget;
}

class Alone_HouseLoan_CalculateWidget;
class Combinate_houseLoan_CalculateWidget;
class GongJiJingLoan_CalculateWidget;
class QCheckBox;
class QLabel;

// The loan calculator: the loan kind chosen on the left with its
// calculator, the last result for both repayment methods on the right.
class HouseLoan_mainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseLoan_mainWidget(QWidget *parent = nullptr);
    ~HouseLoan_mainWidget() override;

    void showResult(const QStringList &value);
    void setCalculateMap(const QVariantMap &map);
    void syncLoanKindBoxes();
    int loanKind() const { return m_kind; }
    QWidget *currentCalculator() const;

signals:
    void refreshHistory();

private:
    std::unique_ptr<Ui::HouseLoan_mainWidget> ui;

    void chooseKind(int kind, bool checked);

    Alone_HouseLoan_CalculateWidget *m_commercial = nullptr;
    GongJiJingLoan_CalculateWidget *m_fund = nullptr;
    Combinate_houseLoan_CalculateWidget *m_combined = nullptr;
    QCheckBox *m_boxes[3] = {nullptr, nullptr, nullptr};
    QLabel *m_results[11] = {};
    QStringList m_lastResults[3];
    int m_kind = 0;
};
