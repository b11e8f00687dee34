#pragma once

#include "ExactAmount.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace Ui {
class CalculateForSizeWidget;
}

class QLineEdit;

// The loan stated through the house: unit price, area, home kind and the
// down payment "2成" to "9成".
class CalculateForSizeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalculateForSizeWidget(QWidget *parent = nullptr);
    ~CalculateForSizeWidget() override;

    QString unitPrice() const;
    QString area() const;
    // The price and the area fields.
    QList<QLineEdit *> typedFields() const;
    int homeKindIndex() const;
    QString homeKindText() const;
    // The chosen share as an exact fraction: "3成" is 3/10.
    ExactAmount downPaymentRatio() const;
    // The ratio as stored ("0.3").
    QString downPaymentText() const;
    // Texts that match no entry leave that list as it was.
    void setValues(const QString &price, const QString &area, const QString &homeKind, const QString &downPayment);

private:
    std::unique_ptr<Ui::CalculateForSizeWidget> ui;
};
