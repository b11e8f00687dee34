#pragma once

#include <QVariantMap>
#include <QWidget>

class CommonAddWidget;
class CustomComboBox;
class QLineEdit;

// Field kind 11: who bears the taxes and fees. content is {index[, part_a,
// part_b]}; choice 2 asks for the seller's and the buyer's parts in a pop-up.
class EleFenDanView : public QWidget
{
    Q_OBJECT
public:
    explicit EleFenDanView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    CustomComboBox *comboBox() const { return combo; }

public slots:
    void comboboxIndex(int index);

private:
    void popupClosed(CommonAddWidget *frame, const QString &seller, const QString &buyer, const QString &summary);

    QVariantMap item;
    CustomComboBox *combo = nullptr;
    int choice = 0;
    QString partA;
    QString partB;
};

// The pop-up of the shared choice: what the seller and the buyer bear.
class EleFenDanRateFillWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleFenDanRateFillWidget(QWidget *parent = nullptr);

    QLineEdit *sellerInput() const { return lineEdit_1; }
    QLineEdit *buyerInput() const { return lineEdit_2; }

    static QString summary(const QString &seller, const QString &buyer);

signals:
    void closeWidget(const QString &seller, const QString &buyer, const QString &summary);

private:
    QLineEdit *lineEdit_1 = nullptr;
    QLineEdit *lineEdit_2 = nullptr;
};
