#pragma once

#include <QJsonValue>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class RingletBalanceWidget;
}

// The state of the company's call-service package: the money left, when
// the numbers' monthly rent falls due and how many numbers it holds. Asks
// once, when it is made.
class RingletBalanceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RingletBalanceWidget(QWidget *parent = nullptr);
    ~RingletBalanceWidget() override;

    // A balance in yuan as plain decimal text to the cent, without trailing
    // zeros: 1234567.8 gives "1234567.8", 12.50 "12.5".
    static QString yuanText(double balance);

public slots:
    void downloadData();
    void dealData(QJsonValue value);

private:
    std::unique_ptr<Ui::RingletBalanceWidget> ui;
};
