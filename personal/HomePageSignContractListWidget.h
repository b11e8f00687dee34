#pragma once

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class LatestRequest;
class ScrollListWidget;

// The month's signed contracts of a performance kind (0 all, 1 sale, 2
// rental) over the dashboard's range, 20 a page from the server; a row opens
// its contract after the rights check of item 28. HomePageYongJiListWidget
// is the same list over the received commissions.
class HomePageSignContractListWidget : public QWidget
{
    Q_OBJECT

public:
    HomePageSignContractListWidget(int type, int range, QWidget *parent = nullptr)
        : HomePageSignContractListWidget(false, type, range, parent)
    {
    }
    int pageIndex() const { return m_pages.shown(); }
    QList<QVariantMap> rows() const { return m_rows; }
    // A fee of a row as the row shows it.
    static QString feeText(const QVariantMap &row, const char *key);

public slots:
    void downloadList();
    void deal_data(const QJsonValue &data);
    void showListView();
    void lastGongGaoPage();
    void nextGongGaoPage();
    void showDetail(int index);
    bool authJudge(const QVariantMap &map);

protected:
    HomePageSignContractListWidget(bool commission, int type, int range, QWidget *parent);

private:
    void requestPage(int page);

    const bool m_commission;
    const int m_type;
    const int m_range;
    PageTurn m_pages;
    QList<QVariantMap> m_rows;
    ScrollListWidget *m_list = nullptr;
    LatestRequest *m_request = nullptr;
};
