#pragma once

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "widgets/lists/StaffManagerList_Model.h"

#include <memory>

namespace Ui {
class PersonManagerWidget;
}
class LatestRequest;
#include "widgets/requests/QProgressIndicator.h"

// The staff page: twenty staff a page, filtered by store, job and name, with
// each row's locks, job change, move and delete, and the add form.
class PersonManagerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonManagerWidget(QWidget *parent = nullptr);
    ~PersonManagerWidget() override;

    QList<QWidget *> rows() const;
    int page() const { return m_pages.shown(); }
    QString pageText() const;

public slots:
    void download_StaffList();
    void dealStoreListData(QJsonValue resultValue);
    void deal_jobListData(QJsonValue resultValue);
    void dealStaffListData(QJsonValue resultValue);
    void chooseStoreDeal(int index);
    void chooseJobDeal(int index);
    void createAddPersonWidget();
    void lastPage();
    void nextPage();

private:
    void loadPage(int page);
    void downloadStoreList();
    void downloadJobList();
    void downloadChoices(const QString &url, const char *notice, void (PersonManagerWidget::*deal)(QJsonValue));
    bool choicesFit(const QJsonValue &data, const char *key, const char *notice);

    std::unique_ptr<Ui::PersonManagerWidget> ui;
    LatestRequest *m_staffRequest = nullptr;
    QPointer<QProgressIndicator> m_busy;
    QList<QVariantMap> m_stores;
    QList<QVariantMap> m_jobs;
    QList<StaffManagerList_Model::ListData> m_rows;
    qint64 m_total = 0;
    PageTurn m_pages;
    qint64 m_pageCount = 1;
    int m_storeChoice = 0;
    int m_jobChoice = 0;
};
