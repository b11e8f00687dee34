#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The 34 provincial divisions in the fixed order the location forms offer
// them; a province's id is its position (1 to 34) and is the "pid" of the
// city list.
class Province_Model : public QObject
{
    Q_OBJECT

public:
    struct ProvinceItem
    {
        int id = 0;
        QString name;
    };

    explicit Province_Model(QObject *parent = nullptr);

    QList<ProvinceItem> provinceList() const;
};
