#pragma once

#include "core/RecordId.h"
#include "widgets/lists/PageTurn.h"
#include "HomePageDateChooseWidget.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class LatestRequest;
class QLabel;
class QPushButton;
class ScrollListWidget;

// The records behind one statistic (drill-down 1 to 14, a code of the
// program's own list of statistics, sent as "itemid") over a date
// range, 20 a page from the server, narrowed by store, staff name and job;
// a row opens its listing, customer or contract after the rights check of
// its drill-down. Fixed to one person (store and name given) or opened from the
// agent's dashboard (range 0) it shows no filters.
class TongJiNumClickDataListWidget : public QWidget
{
    Q_OBJECT

public:
    TongJiNumClickDataListWidget(int drillDown, const QString &title, int range,
                                 const HomePageDateChooseWidget::DateSection &date, QWidget *parent = nullptr,
                                 RecordId storeId = RecordId(), const QString &staffName = QString());

    int pageIndex() const { return m_pages.shown(); }
    QList<QVariantMap> rows() const { return m_rows; }
    HomePageDateChooseWidget::DateSection dateSection() const { return m_date; }
    void setDateSection(const HomePageDateChooseWidget::DateSection &date);
    // The first line of a row of drillDown with title and contract number;
    // empty for a drill-down without rows.
    static QString firstLine(int drillDown, const QString &title, const QString &num);

public slots:
    void showInitData();
    void download_storeList();
    void deal_staffList(const QJsonValue &data);
    void storeChooseDeal(int index);
    void staffNameChooseDeal(const QString &text);
    void jobChooseDeal(int index);
    void dateChoose();
    void downloadList();
    void deal_data(const QJsonValue &result_value);
    void showListView();
    void lastPage();
    void nextPage();
    void showDetail(int index);
    bool authJudge(const QVariantMap &row);

private:
    void requestPage(int page);

    const int m_drillDown;
    const QString m_title;
    const int m_range;
    HomePageDateChooseWidget::DateSection m_date;
    PageTurn m_pages;
    RecordId m_store;
    QString m_staffName;
    RecordId m_job;
    QList<QVariantMap> m_stores;
    QList<QVariantMap> m_jobs;
    QList<QVariantMap> m_rows;
    QPushButton *m_dateButton = nullptr;
    CustomComboBox *m_storeBox = nullptr;
    CustomComboBox *m_nameBox = nullptr;
    CustomComboBox *m_jobBox = nullptr;
    ScrollListWidget *m_list = nullptr;
    QLabel *m_pageLabel = nullptr;
    LatestRequest *m_request = nullptr;
};
