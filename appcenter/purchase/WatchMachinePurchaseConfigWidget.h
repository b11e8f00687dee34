#pragma once

#include "CloudHousePurchaseConfigWidget.h"

class QLineEdit;

// The order of viewing machines: a package, the quantity, and the contact
// and delivery address, which the server keeps for the next order.
class WatchMachinePurchaseConfigWidget : public CloudHousePurchaseConfigWidget
{
    Q_OBJECT

public:
    explicit WatchMachinePurchaseConfigWidget(QWidget *parent = nullptr);

    void setPackData(const QList<CompanyBuyAppList_Model::PackItem> &packs,
                     const CompanyBuyAppList_Model::PackItem &chosen);
    int quantity() const;

public slots:
    void download_lastAddress();
    void dealLastAddressData(QJsonValue value);
    void comboboxIndex(int index) override;
    void countTxtChange();
    void submitClick() override;

private:
    QLineEdit *lineEdit_count = nullptr;
    QLineEdit *lineEdit_name = nullptr;
    QLineEdit *lineEdit_phone = nullptr;
    QLineEdit *lineEdit_address = nullptr;
    bool saving = false;
};
