#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include "widgets/pickers/CityMessage_Model.h"

class CustomComboBox;

// Field kind 4: a city of the city list and one of its districts, the
// signed-in user's city chosen first. content is {city, quyu}.
class EleQuYuChooseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EleQuYuChooseWidget(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    CustomComboBox *cityBox() const { return comboBox_city; }
    CustomComboBox *districtBox() const { return comboBox_quyu; }

public slots:
    void deal_areaChooseDeal(int index);

private:
    QVariantMap item;
    QList<CityMessage_Model::CityItem> cities;
    CustomComboBox *comboBox_city = nullptr;
    CustomComboBox *comboBox_quyu = nullptr;
};

// Field kind 18: a first-level entry of the field's own datalist and one of
// its options. content is {first_value, second_value}.
class ElePianQuChooseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ElePianQuChooseWidget(QWidget *parent = nullptr);

    void setChooseData(const QVariantMap &item);
    QVariantMap getChooseValue();
    // The field view protocol's names.
    void setData(const QVariantMap &map) { setChooseData(map); }
    QVariantMap getData() { return getChooseValue(); }

    CustomComboBox *firstBox() const { return comboBox_first; }
    CustomComboBox *secondBox() const { return comboBox_second; }

public slots:
    void deal_areaChooseDeal(int index);

private:
    QVariantMap item;
    QList<QVariantMap> entries;
    CustomComboBox *comboBox_first = nullptr;
    CustomComboBox *comboBox_second = nullptr;
};
