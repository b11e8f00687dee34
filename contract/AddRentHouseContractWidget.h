#pragma once

#include <QVariantMap>
#include <QWidget>

// The rent contract entry form; the same filling and edit flag as the sale
// form (note the argument order, parent last).
class AddRentHouseContractWidget : public QWidget
{
    Q_OBJECT
public:
    AddRentHouseContractWidget(const QVariantMap &data = QVariantMap(), int edit = 0, QWidget *parent = nullptr);

signals:
    void addOrEditSuccess(bool isEdit);

private:
    QVariantMap m_data;
    int m_edit;
};
