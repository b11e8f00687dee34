#pragma once

#include "PortalRecords.h"

#include <QJsonValue>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

class LatestRequest;
class ListPager;
class LocalSocketServerObject;
class QProgressIndicator;
class ScrollListWidget;

namespace Ui {
class AnXuan58HouseListWidget;
}

// A paged list of the listings published on the portal: kind 0 the
// company's, kind 1 those the signed-in agent claimed. A tile opens the
// listing's detail; a manager deletes one from its menu. The list reloads
// its page when the LAN bus says its listings changed.
class AnXuan58HouseListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AnXuan58HouseListWidget(int kind, QWidget *parent = nullptr);
    ~AnXuan58HouseListWidget() override;

    int kind() const { return m_kind; }
    ListPager *pager() const;
    ScrollListWidget *listWidget() const;
    const QList<AnXuan58List_Model::ListData> &rows() const { return m_rows; }

public slots:
    void refreshData();
    void downloadList();
    void deal_historyList(const QJsonValue &resultValue);
    void showListView();
    void openDetail(RecordId id);
    void deleteHouseId(RecordId id);
    void dealMsg(const QVariant &message);

private:
    void deleteNow(RecordId id);

    std::unique_ptr<Ui::AnXuan58HouseListWidget> ui;
    int m_kind = 0;
    QList<AnXuan58List_Model::ListData> m_rows;
    LatestRequest *m_request = nullptr;
    QPointer<QProgressIndicator> m_busy;
    LocalSocketServerObject *m_bus = nullptr;
};
