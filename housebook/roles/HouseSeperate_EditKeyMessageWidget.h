#pragma once

#include "core/RecordId.h"

#include <QVariantMap>
#include <QWidget>

namespace Ui {
class HouseSeperate_EditKeyMessageWidget;
}

// Files a key record for one listing: key number, optionally the store that
// keeps the key, and a remark. The roles tab closes the pop-up on
// submitSuccess(); a refused submission keeps the input for another try.
class HouseSeperate_EditKeyMessageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HouseSeperate_EditKeyMessageWidget(QWidget *parent = nullptr);
    ~HouseSeperate_EditKeyMessageWidget() override;

    void setHouseData(RecordId id);
    RecordId storeId() const { return chosenStoreId; }

signals:
    void submitSuccess();

public slots:
    void chooseStore();
    void storeChosen(const QVariantMap &model);
    void submitData();

private:
    Ui::HouseSeperate_EditKeyMessageWidget *ui = nullptr;
    RecordId houseId;
    RecordId chosenStoreId;
};
