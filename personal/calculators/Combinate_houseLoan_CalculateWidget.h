#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class Combinate_houseLoan_CalculateWidget;
}

class CustomComboBox;
class QLineEdit;

// A provident-fund loan and a commercial loan over one term, reported as
// one: the two loans' exact figures are added before anything is rounded.
class Combinate_houseLoan_CalculateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Combinate_houseLoan_CalculateWidget(QWidget *parent = nullptr);
    ~Combinate_houseLoan_CalculateWidget() override;

    void setHistoryData(const QVariantMap &record);
    void calculateClick();

signals:
    void backResult(QStringList value);

private:
    void chooseRate(int index);
    bool report();

    std::unique_ptr<Ui::Combinate_houseLoan_CalculateWidget> ui;
    CustomComboBox *m_term = nullptr;
    CustomComboBox *m_rate = nullptr;
    QLineEdit *m_fundAmount = nullptr;
    QLineEdit *m_fundRate = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_rateEdit = nullptr;
    QStringList m_factors;
    int m_months = 60;
};
