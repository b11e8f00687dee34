#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class LocalSocketServerObject;
class MyWeb;

// The company's listings on a map of the user's city: the server's map page
// in a web view, fed with figures and listings from the local listing store.
class MapSearchHouseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MapSearchHouseWidget(QWidget *parent = nullptr);
    ~MapSearchHouseWidget() override;

    MyWeb *webView() const;

    // Makes the listing detail window for a listing id (already showing that
    // listing); it signals closeWidget() when it wants to close. The house
    // book installs it; without one a listing request brings a tip.
    using DetailFactory = std::function<QWidget *(RecordId houseId)>;
    static void setDetailFactory(DetailFactory factory);

    // The map's item for one listing of a search result.
    static QJsonObject mapItem(const HouseMessage_DataSqlTable::HouseMessageData &house);
    // The compact JSON answer to a search key of the page.
    static QString searchResult(const QString &key);
    // The compact JSON answer to the page's request for an opened estate:
    // "residence" as asked (0 when not a number), "data" the estate's
    // buildings with their counts and listing objects.
    static QString residenceResult(const QString &key);

public slots:
    void dealMsg(QVariant v);
    void pageFinish();
    void getMapData(QString text);
    void searchDeal(QString key);
    void residenceDeal(QString key);

private:
    void openHouseDetail(RecordId id, int type);

    MyWeb *m_webView;
    LocalSocketServerObject *m_notices;
};
