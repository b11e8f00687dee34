#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The city list "city.json": a JSON array of cities, each with its province
// id ("pid"), city id ("cityid"), name and district names. Read once when the
// model is made; look-ups scan in file order and the first match wins.
class CityMessage_Model : public QObject
{
    Q_OBJECT

public:
    struct CityItem
    {
        int pid = 0;
        int cityid = 0;
        QString name;
        QStringList district;
    };

    explicit CityMessage_Model(QObject *parent = nullptr);

    // Every city of the file, in file order.
    QList<CityItem> cityList() const { return cities; }

    QList<CityItem> cityListOfProvince(int province) const;
    int provinceIdOfCity(int cityCode) const;
    int provinceIdOfCityName(const QString &cityName) const;
    int cityIdOfCityName(const QString &cityName) const;

    // The cities of a city-list text; anything but a JSON array gives none.
    static QList<CityItem> parseCityList(const QByteArray &json);

private:
    QList<CityItem> cities;
};

// The city list beside the executable, or the copy built into the program
// when that file is missing.
QString cityJsonPath();
