#pragma once

#include "EstateListBars.h"

#include "storage/CommunityMessage_DataSqlTable.h"

#include <QVariant>
#include <QWidget>

// Tab "我的小区": the company's own estates from the local table, a page at a
// time, filtered by district, area, name and price; reloads when the store
// synchronisation announces "refresh_community".
class MyCommunityWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MyCommunityWidget(QWidget *parent = nullptr);

    // Empties the shown rows; paging and filters stay.
    void clearList();
    CommunitySearchParam collectSearchParam() const;
    const EstatePaging &paging() const { return m_paging; }
    const QList<QVariantMap> &rows() const { return m_rows; }

public slots:
    void downloadCurrentList();
    void refreshPage();
    void dealMsg(QVariant message);
    void setDistric(QList<QVariantMap> districArray);
    void deal_areaChooseDeal(int index);
    void clickRow(QVariantMap map);

private:
    void fillList();

    EstateListBars m_bars;
    QList<QVariantMap> m_districts;
    QList<QVariantMap> m_rows;
    EstatePaging m_paging;
    CommunitySearchParam m_param;
};
