#pragma once

#include "core/RecordId.h"

#include <QObject>
#include <QString>

// The object a server page reaches as "bridge": each slot hands what the page
// passed on as a signal of the program.
class Bridge : public QObject
{
    Q_OBJECT

public:
    explicit Bridge(QObject *parent = nullptr);

public slots:
    void big_annotate(const QString &data);
    void annotate(const QString &data);
    void searchHouse(const QString &key);
    // The map page opens an estate: its buildings and their listings, key a
    // JSON object text with "residence" (the estate's id).
    void residenceBuildings(const QString &key);
    void goToHouseDetail(const QString &idString, const QString &type);
    void houseFromWeb(const QString &txt);
    void houseDetailFromWeb(const QString &txt);
    void buySuccess();
    void backValueToExe(const QString &json);

signals:
    void big_annotateData(QString);
    void annotateData(QString str);
    void searchKey(QString key);
    void residenceKey(QString key);
    // The listing the page clicked, as its text names it (no id when it
    // names none).
    void gohouse(RecordId id, int type);
    void toHouseWeb(QString str);
    void toHouseDetailWeb(QString str);
    void buySuccessBack();
    void backValueFromWeb(QString);
};
