#pragma once

#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QLineEdit;
class QRadioButton;

// Field kind 13: the sale price in 万, typed ("通用") or derived from the
// checked price and the decoration fee ("合规"). content is {isFillSale,
// sale_price[, hejia, zhuangxiu, zhuangxiu_topeople]}.
class ElePriceView : public QWidget
{
    Q_OBJECT
public:
    explicit ElePriceView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    // Checked price ± decoration fee with two decimals.
    static QString derivedPrice(const QString &hejia, const QString &zhuangxiu, bool toOwner);

    QLineEdit *priceInput() const { return lineEdit_price; }
    QLineEdit *hejiaInput() const { return lineEdit_hejia; }
    QLineEdit *zhuangxiuInput() const { return lineEdit_zhuangXiu; }
    QRadioButton *ownerButton() const { return radioButton_chanQuan; }
    QRadioButton *buyerButton() const { return radioButton_maiShou; }
    bool generalMode() const { return fillSale; }

public slots:
    void comboxChoose(const QString &text);
    void fillSalePrice();
    void fillHejiaPrice();

private:
    void resetChoices();

    QVariantMap item;
    bool fillSale = true;
    QWidget *widget_salePrice = nullptr;
    QWidget *widget_hejia = nullptr;
    QWidget *widget_zhuangXiu = nullptr;
    QLineEdit *lineEdit_price = nullptr;
    QLineEdit *lineEdit_hejia = nullptr;
    QLineEdit *lineEdit_zhuangXiu = nullptr;
    CustomComboBox *comboBox_1 = nullptr;
    CustomComboBox *comboBox_2 = nullptr;
    QRadioButton *radioButton_chanQuan = nullptr;
    QRadioButton *radioButton_maiShou = nullptr;
};
