#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class PurchaseHistoryListView;
}

// One row of the payment records: five texts as the server sent them.
class PurchaseHistoryListView : public QWidget
{
    Q_OBJECT

public:
    explicit PurchaseHistoryListView(QWidget *parent = nullptr);
    ~PurchaseHistoryListView() override;

    void setOrderNum(const QString &text);
    void setType(const QString &text);
    void setTotalFee(const QString &text);
    void setPayType(const QString &text);
    void setTime(const QString &text);

private:
    std::unique_ptr<Ui::PurchaseHistoryListView> ui;
};
