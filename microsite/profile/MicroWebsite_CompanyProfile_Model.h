#pragma once

#include <QJsonValue>
#include <QObject>
#include <QStringList>

// The company profile of the micro website (the data of mtore/companyinfo).
class MicroWebsite_CompanyProfile_Model : public QObject
{
    Q_OBJECT

public:
    struct ProfileData
    {
        QString content;
        QString address;
        QString tel;
        QStringList photos;   // picture addresses, in display order
    };

    // Any value but an object leaves the record empty; elements of
    // "photos" that are no texts are left out.
    MicroWebsite_CompanyProfile_Model(const QJsonValue &value, QObject *parent = nullptr);

public slots:
    ProfileData getData() const { return data; }

private:
    ProfileData data;
};
