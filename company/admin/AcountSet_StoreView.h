#pragma once

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class AcountSet_StoreView;
class AcountSet_StoreListView;
}
namespace company {
class PageLoad;
}

// One store of the store page: name, address, area, manager, and the edit
// and delete buttons (the company's default store has no delete).
class AcountSet_StoreListView : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_StoreListView(QWidget *parent = nullptr);
    ~AcountSet_StoreListView() override;

    void setStoreData(const QVariantMap &store);
    QVariantMap storeData() const { return m_store; }

signals:
    void modifyMessage(QVariantMap map);
    void deleteStore(QVariantMap map);

private:
    std::unique_ptr<Ui::AcountSet_StoreListView> ui;
    QVariantMap m_store;
};

// The company's stores twenty to a page: added, edited and deleted here,
// and the management areas opened from its footer.
class AcountSet_StoreView : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_StoreView(QWidget *parent = nullptr);
    ~AcountSet_StoreView() override;

    int page() const { return m_pages.shown(); }
    QList<QVariantMap> stores() const { return m_storeList; }
    QList<QWidget *> rows() const;

signals:
    void refreshPersonPage();

public slots:
    void download_storeList();
    void deal_storeListData(QJsonValue resultValue);
    void addStoreUI();
    void modifyMessage(QVariantMap map);
    void deleteStore(QVariantMap map);
    void openMgrArea();
    void lastPage();
    void nextPage();

private:
    void loadPage(int page);
    std::unique_ptr<Ui::AcountSet_StoreView> ui;
    company::PageLoad *m_load;
    PageTurn m_pages;
    QList<QVariantMap> m_storeList;
};
