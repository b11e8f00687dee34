#pragma once

#include "ExactAmount.h"

#include <QWidget>

class CustomComboBox;
class QLineEdit;

// The loan stated through the house: unit price, area, home kind and the
// down payment "2成" to "9成".
class CalculateForSizeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalculateForSizeWidget(QWidget *parent = nullptr);

    QString unitPrice() const;
    QString area() const;
    int homeKindIndex() const;
    QString homeKindText() const;
    // The chosen share as an exact fraction: "3成" is 3/10.
    ExactAmount downPaymentRatio() const;
    // The ratio as stored ("0.3").
    QString downPaymentText() const;
    // Texts that match no entry leave that list as it was.
    void setValues(const QString &price, const QString &area, const QString &homeKind, const QString &downPayment);

private:
    QLineEdit *m_price = nullptr;
    QLineEdit *m_area = nullptr;
    CustomComboBox *m_homeKind = nullptr;
    CustomComboBox *m_downPayment = nullptr;
};
