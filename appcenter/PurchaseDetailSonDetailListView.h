#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class PurchaseDetailSonDetailListView;
}

// One item bought under a purchased service: name, count, time, contact
// and delivery address.
class PurchaseDetailSonDetailListView : public QWidget
{
    Q_OBJECT

public:
    explicit PurchaseDetailSonDetailListView(QWidget *parent = nullptr);
    ~PurchaseDetailSonDetailListView() override;

    void setName(const QString &text);
    void setNum(const QString &text);
    void setTime(const QString &text);
    void setPeople(const QString &text);
    void setAddress(const QString &text);

private:
    std::unique_ptr<Ui::PurchaseDetailSonDetailListView> ui;
};
