#pragma once

#include "widgets/lists/StaffManagerList_Model.h"

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class LatestRequest;

namespace Ui {
class PushHouseAcountBingManagerWidget;
class PushHouseAcountBindMgrItemView;
class PushHouseAcountBindAddWidget;
}

// One staff row of the binding page: store, phone, name, and "绑定" or the
// bound portal account with "解绑".
class PushHouseAcountBindMgrItemView : public QWidget
{
    Q_OBJECT

public:
    explicit PushHouseAcountBindMgrItemView(QWidget *parent = nullptr);
    ~PushHouseAcountBindMgrItemView() override;

    void setStoreName(const QString &text);
    void setName(const QString &text);
    void setPhone(const QString &text);
    void set58Account(const QString &account);

signals:
    void bind58();
    void unBind58();

private:
    std::unique_ptr<Ui::PushHouseAcountBindMgrItemView> ui;
};

// The managers' page that binds staff members to portal accounts: the
// company's staff twenty a page, by store and by name.
class PushHouseAcountBingManagerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PushHouseAcountBingManagerWidget(QWidget *parent = nullptr);
    ~PushHouseAcountBingManagerWidget() override;

    int currentPage() const { return m_pages.shown(); }
    qint64 pageCount() const { return m_pageCount; }
    const QList<StaffManagerList_Model::ListData> &staffRows() const { return m_rows; }

public slots:
    void dealStoreListData(const QJsonValue &resultValue);
    void dealStaffListData(const QJsonValue &resultValue);
    void chooseStoreDeal(int index);
    void download_StaffList();
    void bindPhone();
    void close58Hao(RecordId sid);
    void lastPage();
    void nextPage();

private:
    void loadPage(int page);
    void download_StoreList();
    void loadStoreComboBox();
    void showListView();

    std::unique_ptr<Ui::PushHouseAcountBingManagerWidget> ui;
    QList<QVariantMap> m_stores;
    QList<StaffManagerList_Model::ListData> m_rows;
    qint64 m_total = 0;
    PageTurn m_pages;
    qint64 m_pageCount = 1;
    int m_storeIndex = 0;
    int m_bindRow = -1;
    // Typing a name sends a search per keystroke: only the newest answers.
    LatestRequest *m_staffRequest = nullptr;
};

// Binds one staff member to an eleven-digit portal account with job and
// entry date.
class PushHouseAcountBindAddWidget : public QWidget
{
    Q_OBJECT

public:
    PushHouseAcountBindAddWidget(RecordId staffId, QWidget *parent = nullptr);
    ~PushHouseAcountBindAddWidget() override;

    static int getJobId(const QString &txt);

signals:
    void bindSuceess();

public slots:
    void dateChoose();
    void submitClick();

private:
    std::unique_ptr<Ui::PushHouseAcountBindAddWidget> ui;
    RecordId m_staffId;
};
