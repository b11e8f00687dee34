#pragma once

#include "CloudRules.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class CloudHouseListWidget;
}

class CloudCollectHouseDetailWidget;
class CommonAddWidget;
class HoverTableWidget;
class LatestRequest;
class ListPager;
class QProgressIndicator;
class QTimer;
class StayTunedWidget;
struct SearchParamValue;

// One list of the cloud collection: rent or sale listings, rent or buy
// requests, a server page at a time under a search panel. On the cloud page
// it keeps to the company's chosen areas and, while shown, reloads itself at
// the company's interval; on the side pages it shows the browsed, collected
// or notified items. Only the newest list request answers.
class CloudHouseListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CloudHouseListWidget(QWidget *parent = nullptr);
    ~CloudHouseListWidget() override;

    // kind 1 to 4 (rent, sale, rent requests, buy requests); mode 0 the
    // cloud page, 1 history, 2 collected, 3 notices. Once, right after
    // construction; the first request goes out when the page is shown.
    void setListType(int kind, int mode);
    // Page 1 again without the sort.
    void refreshList();
    // The areas and the refresh interval of the stored settings; the search
    // panel is cleared. Sends nothing.
    void applyCloudSettings();
    // The company's settings as they came from the server, in the store: a
    // list already loaded loads page 1 again when they change its areas
    // (its first load may have gone out before they came).
    void takeCloudConfig();
    // clear: a new load (a refresh, a search, an order) under the wait cover;
    // the rows shown stay until its reply is accepted.
    void downloadList(bool clear);

    int kind() const { return m_kind; }
    int mode() const { return m_mode; }
    QList<QVariantMap> rows() const { return m_rows; }
    cloud::FieldList filter() const { return m_filter; }
    cloud::FieldList sort() const { return m_sort; }
    QStringList highlightWords() const { return m_words; }
    // The running refresh interval in milliseconds; 0 when there is none.
    int refreshInterval() const;
    bool refreshRunning() const;
    HoverTableWidget *table() const;
    ListPager *pager() const;
    QWidget *emptyView() const;
    CloudCollectHouseDetailWidget *lastDetail() const;

    // The column set of a kind: id, title, choose, sort, rate and key.
    static QList<QVariantMap> columns(int kind);
    static QList<int> searchItemIds(int kind);

public slots:
    void dealListData(const QJsonValue &data);
    void itemHasRead(int row);
    void selectRangeChange(int row);
    void applySearch(const SearchParamValue &search);
    void editHouseSuccess(const QString &text);

signals:
    // A row was clicked: the page opens the item's detail.
    void rowClicked(int row);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillTable();
    QHash<int, int> wholeDateWidth(const QList<QVariantMap> &columnList) const;
    void openDetail(int row);
    void loadKeywords();
    void sortOn(int section);
    // Back to the server's own order: no sort in the requests, no arrow on
    // the header.
    void dropSort();
    void pageSizeEdited(const QString &text);
    void resetSearchPanel();
    static int storedPageSize();

    std::unique_ptr<Ui::CloudHouseListWidget> ui;
    int m_kind = 0;
    int m_mode = 0;
    // A detail opened from the collected list changed what is collected.
    bool m_collectedChanged = false;
    int m_selected = 100;
    bool m_firstShow = true;
    bool m_waiting = false;
    QList<QVariantMap> m_rows;
    cloud::FieldList m_filter;
    cloud::FieldList m_sort;
    QString m_areas;
    QStringList m_words;
    QTimer *m_timer = nullptr;
    LatestRequest *m_request = nullptr;
    LatestRequest *m_keywordRequest = nullptr;
    QPointer<QProgressIndicator> m_busy;
    QPointer<StayTunedWidget> m_noData;
    QPointer<CloudCollectHouseDetailWidget> m_detail;
    QPointer<CommonAddWidget> m_detailPopup;
};
