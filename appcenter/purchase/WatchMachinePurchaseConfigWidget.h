#pragma once

#include "CompanyBuyAppList_Model.h"
#include "widgets/popups/FieldRefusal.h"

#include <QJsonValue>
#include <QWidget>

#include <memory>

namespace Ui {
class WatchMachinePurchaseConfigWidget;
}

// The order of viewing machines: a package, the quantity, and the contact
// and delivery address, which the server keeps for the next order.
class WatchMachinePurchaseConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WatchMachinePurchaseConfigWidget(QWidget *parent = nullptr);
    ~WatchMachinePurchaseConfigWidget() override;

    void setPackData(const QList<CompanyBuyAppList_Model::PackItem> &packs,
                     const CompanyBuyAppList_Model::PackItem &chosen);
    int quantity() const;

signals:
    void chooseConfig(CompanyBuyAppList_Model::PackItem item);

public slots:
    void download_lastAddress();
    void dealLastAddressData(QJsonValue value);
    void comboboxIndex(int index);
    void countTxtChange();
    void submitClick();

private:
    // The first field the order cannot be sent with, in form order.
    FieldRefusal refusal(const QString &name, const QString &phone, const QString &address) const;
    std::unique_ptr<Ui::WatchMachinePurchaseConfigWidget> ui;
    QList<CompanyBuyAppList_Model::PackItem> packList;
    bool saving = false;
};
