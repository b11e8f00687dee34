#pragma once

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class Tax_mainWidget;
}

class CustomComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;

// The tax calculator of a house sale: eight taxes and fees and their total.
// A calculation is saved in "tax_1" with its inputs as typed before the
// figures show; a saved one put back is computed again without a save.
class Tax_mainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Tax_mainWidget(QWidget *parent = nullptr);
    ~Tax_mainWidget() override;

    void setHistoryValue(const QVariantMap &map);
    void calculateClick();

signals:
    void refreshHistory();

private:
    std::unique_ptr<Ui::Tax_mainWidget> ui;

    void applyHouseType();
    // False (after the warning) when an input is negative.
    bool showResults();

    QCheckBox *m_types[3] = {nullptr, nullptr, nullptr};
    QLineEdit *m_price = nullptr;
    QLineEdit *m_size = nullptr;
    CustomComboBox *m_year = nullptr;
    CustomComboBox *m_buy = nullptr;
    CustomComboBox *m_sell = nullptr;
    QLabel *m_results[9] = {};
    int m_houseTypeIndex = 0;
};
