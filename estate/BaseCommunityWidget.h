#pragma once

#include "EstateListBars.h"

#include <QJsonValue>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class LatestRequest;

// Tab "基础小区": the server's base-community catalogue, a page per request,
// with a detail pop-up per estate and an import mode in which estates are
// ticked across pages (hasChoose reports the ticked ids).
class BaseCommunityWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BaseCommunityWidget(QWidget *parent = nullptr);

    void downloadList();
    void readSearchValues();
    void createListItems();
    bool isImportMode() const { return m_importMode; }
    QStringList chosenIds() const { return m_chosen; }
    const EstatePaging &paging() const { return m_paging; }

signals:
    void hasChoose(QStringList ids);

public slots:
    void refreshPage();
    void startImportModel();
    void endImportModel();
    void setDistric(QList<QVariantMap> districArray);
    void deal_areaChooseDeal(int index);
    void deal_dataList(QJsonValue resultValue);
    void clickRow(QVariantMap map);
    void dealChooseMap(QVariantMap map);
    void dealAllChooseMap();

private:
    EstateListBars m_bars;
    LatestRequest *m_request = nullptr;
    QList<QVariantMap> m_districts;
    QList<QVariantMap> m_rows;
    EstatePaging m_paging;
    // The district and area chosen, as the city list codes them.
    int m_districtCode = 0;
    int m_areaCode = 0;
    QString m_key;
    int m_priceOne = 0;
    int m_priceTwo = 0;
    bool m_importMode = false;
    QStringList m_chosen;
};
