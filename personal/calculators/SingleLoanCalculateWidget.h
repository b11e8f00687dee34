#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class SingleLoanCalculateWidget;
}

class CalculateForLoanWidget;
class CalculateForSizeWidget;
class CustomComboBox;
class QLineEdit;

// The calculator of one loan, commercial or provident fund: the loan by
// amount or by area, a term and a rate. A calculation is saved in "loan_1"
// with the inputs as typed before its figures are reported; a saved one
// put back is computed again without being saved.
class SingleLoanCalculateWidget : public QWidget
{
    Q_OBJECT

public:
    struct Kind
    {
        QString loanType;        // the record's "loantype"
        QString baseRate;        // percent per year
        QStringList rateNames;   // the rate choice
        QStringList rateFactors; // exact decimals, parallel to rateNames
        int initialRate = 0;
        bool commercial = true;  // amount and rate columns; whole-yuan first total
    };

    SingleLoanCalculateWidget(const Kind &kind, QWidget *parent);
    ~SingleLoanCalculateWidget() override;

    void setHistoryData(const QVariantMap &record);
    // The start button's work; also what a test presses.
    void calculateClick();

signals:
    void backResult(QStringList value);

private:
    void chooseMethod(int index);
    void chooseRate(int index);
    void selectMatchingRate();
    // Refuses negative inputs with a warning; true when the figures went out.
    bool report(int method);
    QString amountColumn() const { return m_kind.commercial ? QStringLiteral("symoney") : QStringLiteral("gjjmoney"); }
    QString rateColumn() const { return m_kind.commercial ? QStringLiteral("syrate") : QStringLiteral("gjjrate"); }

    std::unique_ptr<Ui::SingleLoanCalculateWidget> ui;
    Kind m_kind;
    CalculateForLoanWidget *m_amountPanel = nullptr;
    CalculateForSizeWidget *m_sizePanel = nullptr;
    CustomComboBox *m_method = nullptr;
    CustomComboBox *m_term = nullptr;
    CustomComboBox *m_rate = nullptr;
    QLineEdit *m_rateEdit = nullptr;
    int m_methodValue = 1;
    int m_months = 60;
};
