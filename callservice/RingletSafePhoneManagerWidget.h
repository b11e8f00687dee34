#pragma once

#include "widgets/lists/StaffManagerList_Model.h"

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class RingletSafePhoneManagerWidget;
}

class LatestRequest;
class QProgressIndicator;
class RingletSafePhoneSetListItemView;

// The company's protected numbers and the staff they are bound to, twenty a
// page, filtered by store, name and number: binds a free number of the pool
// to a staff member who joined the service, unbinds after a question, and
// tells how to buy numbers. A changed filter loads page 1; only the newest
// staff request answers.
class RingletSafePhoneManagerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RingletSafePhoneManagerWidget(QWidget *parent = nullptr);
    ~RingletSafePhoneManagerWidget() override;

    int pageIndex() const { return m_pages.shown(); }
    int pageCount() const { return m_pageCount; }
    const StaffManagerList_Model::PageData &staffPage() const { return page; }
    QList<RingletSafePhoneSetListItemView *> rows() const;

public slots:
    void dealStoreListData(QJsonValue resultValue);
    void dealStaffListData(QJsonValue resultValue);
    void chooseStoreDeal(int index);
    void download_StaffList();
    void getPhoneToChoose();
    void dealCanChoose(QJsonValue value);
    void bindYinPhone(RecordId sid, RecordId xid);
    void watchYinHao();
    void closeYinHao(RecordId sid);
    void buyMorePhone();
    void lastPage();
    void nextPage();

private:
    void loadPage(int page);
    void searchChanged();
    void sendBind(const QByteArray &body);

    std::unique_ptr<Ui::RingletSafePhoneManagerWidget> ui;
    QList<QVariantMap> storeList;
    StaffManagerList_Model::PageData page;
    PageTurn m_pages;
    int m_pageCount = 1;
    int storeIndex = 0;
    int selectedRow = -1;
    LatestRequest *staffRequest = nullptr;
    QPointer<QProgressIndicator> listBusy;
    bool binding = false;
};
