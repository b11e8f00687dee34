#pragma once

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;

// Search item of a store and one of its staff, from the server's list of
// the company's stores. Its value is compact JSON: {} with no store chosen,
// store_id and store_name for a store, and staff_id, staff_name and
// staff_phone as well once one of its staff is chosen.
class HouseSearch_StoreStaffWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSearch_StoreStaffWidget(QWidget *parent = nullptr);

    // placeholder: "store prompt,staff prompt"; then loads the stores.
    void setItem(int item, const QString &placeholder);
    CustomComboBox *storeBox() const { return comboBox_store; }
    CustomComboBox *staffBox() const { return comboBox_staff; }

public slots:
    int itemNumber() const { return searchItem; }
    // Takes no pre-filled value.
    void setValue(const QString &value);
    void clearValue();
    void download_allStaffList();
    void deal_staffList(QJsonValue resultValue);
    void storeChooseDeal(int index);
    void staffChooseDeal(int index);
    void sendChange();

signals:
    void comboboxValue(int item, QString text);

private:
    QList<QVariantMap> staffOfStore(int store) const;

    CustomComboBox *comboBox_store = nullptr;
    CustomComboBox *comboBox_staff = nullptr;
    int searchItem = 0;
    QList<QVariantMap> stores;
    int storeIndex = -1;
    int staffIndex = -1;
    QString storePrompt = QStringLiteral("选择门店");
    QString staffPrompt = QStringLiteral("选择员工");
};
