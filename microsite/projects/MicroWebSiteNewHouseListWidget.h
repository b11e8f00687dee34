#pragma once

#include "widgets/lists/AppliedFilters.h"
#include "widgets/pickers/NewHouseList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class AlertWidget;
class LatestRequest;
class ListPager;
class LocalSocketServerObject;
class QProgressIndicator;

namespace Ui {
class MicroWebSiteNewHouseListWidget;
}

// Which of the company's new-house projects the agency's mobile site shows
// and in which order: the projects one server page at a time, filtered by
// shelf state, district, sub-area, name and average price; each row puts
// the project up or takes it down, recommends it, pins it and moves it as
// the user's rights allow, and opens its detail. A project change
// announced on the LAN (this client or another of the user's) reloads the
// page on show.
class MicroWebSiteNewHouseListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MicroWebSiteNewHouseListWidget(QWidget *parent = nullptr);
    ~MicroWebSiteNewHouseListWidget() override;

    QList<NewHouseList_Model::ListData> records() const { return m_rows; }
    QList<QWidget *> rows() const;
    ListPager *pager() const;
    // The list request's body for the page asked for with the filters set
    // in the boxes: what 搜索 asks for.
    QByteArray searchBody(int page) const;

public slots:
    void refreshList();
    void setDistric(QList<QVariantMap> districArray);
    void deal_areaChooseDeal(int index);
    void dealPageChange();
    void showAlert(QString text);
    // Asks for the page on show again with the filters last searched.
    void download_productList();
    // Takes the filters set in the boxes and asks for their first page.
    void search();
    void deal_dataList(QJsonValue resultValue);
    void showListView();
    void clickItemRow(NewHouseList_Model::ListData model);
    void moveTopDeal(NewHouseList_Model::ListData model);
    void cancleTop(NewHouseList_Model::ListData model);
    void moveUpDeal(NewHouseList_Model::ListData model);
    void moveDownDeal(NewHouseList_Model::ListData model);
    void putDownOrUpHouse(NewHouseList_Model::ListData model);
    void tuiJianHouse(NewHouseList_Model::ListData model);
    void listSort(RecordId id, int type);

private:
    QByteArray listBody(int page, const AppliedFilters &filters) const;
    AppliedFilters::Fields typedFilters() const;
    void load(int page);
    // An operation on a project; the page on show reloads once it is done.
    void operate(const QString &path, const QByteArray &body);
    bool busyWithOperation() const;

    std::unique_ptr<Ui::MicroWebSiteNewHouseListWidget> ui;
    QList<QVariantMap> m_districts;
    // The page on show and the page the newest request asked for: the pager
    // names the page on show again when a load fails.
    QList<NewHouseList_Model::ListData> m_rows;
    AppliedFilters m_applied;
    LatestRequest *m_listRequest = nullptr;
    LocalSocketServerObject *m_bus = nullptr;
    QPointer<QProgressIndicator> m_busy;
    // The question of a shelf or recommendation change while it is open.
    QPointer<AlertWidget> m_question;
};
