#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class CodeCountdown;

namespace Ui {
class Register;
}

// Start-window page on which a new company account is registered: location
// from the city list shipped with the program, address, company name, phone
// verified by an SMS code, and a password.
class Register : public QWidget
{
    Q_OBJECT
public:
    explicit Register(QWidget *parent = nullptr);
    ~Register() override;

    // Reads the city entries (objects of the top-level JSON array) of path;
    // an unreadable file or one that is not an array gives an empty list.
    static QList<QVariantMap> loadCityList(const QString &path);

signals:
    // Done with the page: the start window turns back to the login page.
    void display(QPoint pos);
    void minWindow();

public slots:
    void showTip(const QString &msg);
    void provinceComboboxChoose(int index);
    void cityComboboxChoose(int index);
    void sendCode();

private slots:
    void on_tb_min_released();
    void on_tb_close_released();
    void on_toolButton_2_released();
    void on_toolButton_released();
    void on_comboBox_area_currentTextChanged();
    void on_lineEdit_address_textChanged();
    void on_lineEdit_company_textChanged();
    void on_le_register_tel_num_textChanged();
    void on_lineEdit_mobile_code_textChanged();
    void on_le_register_password_textChanged();
    void on_le_register_password_make_true_textChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<QVariantMap> citiesOfProvince(int province) const;
    QStringList districtsOfCity(const QVariantMap &city) const;
    void clearPage();
    void leavePage();

    Ui::Register *ui;
    CodeCountdown *countdown = nullptr;
    QList<QVariantMap> cityList;
    QList<QVariantMap> provinceCities;
    QVariantMap currentCity;
};
