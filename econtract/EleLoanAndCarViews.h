#pragma once

#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QLineEdit;

// Field kind 15: the payment way with loan amount, mortgage deadline and
// loan service fee; ways without a loan hide and empty the loan inputs.
class EleLoanWayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleLoanWayWidget(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    static const QStringList &noLoanWays();

    CustomComboBox *comboBox() const { return combo; }
    QLineEdit *moneyInput() const { return lineEdit_money; }
    QLineEdit *payTimeInput() const { return lineEdit_payTime; }
    QLineEdit *serviceFeeInput() const { return lineEdit_serviceFee; }

public slots:
    void comboboxIndex(const QString &text);

private:
    QVariantMap item;
    CustomComboBox *combo = nullptr;
    QWidget *widget_loanMuch = nullptr;
    QWidget *widget_bottom = nullptr;
    QLineEdit *lineEdit_money = nullptr;
    QLineEdit *lineEdit_payTime = nullptr;
    QLineEdit *lineEdit_serviceFee = nullptr;
};

// Field kind 16: a garage or other ancillary room, "无" or "有" with its
// building number, room number and floor area.
class EleCarRoomView : public QWidget
{
    Q_OBJECT
public:
    explicit EleCarRoomView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    CustomComboBox *comboBox() const { return comboBox_have; }
    QLineEdit *buildingInput() const { return lineEdit_zhuangHao; }
    QLineEdit *roomInput() const { return lineEdit_roomHao; }
    QLineEdit *sizeInput() const { return lineEdit_size; }

public slots:
    void comboboxIndex(int index);

private:
    QVariantMap item;
    CustomComboBox *comboBox_have = nullptr;
    QWidget *widget_zhuangHao = nullptr;
    QWidget *widget_middle = nullptr;
    QLineEdit *lineEdit_zhuangHao = nullptr;
    QLineEdit *lineEdit_roomHao = nullptr;
    QLineEdit *lineEdit_size = nullptr;
};
