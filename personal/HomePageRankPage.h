#pragma once

#include "core/RecordId.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class LatestRequest;
class QLabel;
class QPushButton;
class ScrollListWidget;

// What the two staff rankings share: the store and job filters, the ranking
// that the server returns whole, paged here 20 rows a page, and the page
// label and buttons. Each ranking's own form holds these widgets beside its
// own first filter; the ranking says how its request is made and makes its
// rows.
class HomePageRankPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    // More stores or people than any company has: a reply of the wrong shape.
    static constexpr int kMaxRows = 20000;

    int pageIndex() const { return m_pageIndex; }
    int pageCount() const;
    QList<QVariantMap> rankRows() const { return m_rows; }
    RecordId storeFilter() const { return m_store; }
    RecordId jobFilter() const { return m_job; }

public slots:
    void download_allStoreList();
    void deal_storeList(const QJsonValue &data);
    void lastPageShow();
    void nextPageShow();
    void downloadRank();
    void deal_dataRank(const QJsonValue &data);
    void showListView();
    void comboboxChange_store(int index);
    void comboboxChange_jobs(int index);

protected:
    // The widgets of a ranking's form that the shared part drives.
    struct Form
    {
        CustomComboBox *store = nullptr;
        CustomComboBox *job = nullptr;
        ScrollListWidget *list = nullptr;
        QLabel *pageLabel = nullptr;
        QPushButton *last = nullptr;
        QPushButton *next = nullptr;
    };

    explicit HomePageRankPage(QWidget *parent);
    // Wires the shared widgets and fills the job filter; called by the
    // ranking's constructor once its form is built.
    void attachForm(const Form &form);
    // The path and body of the ranking request, store and job included.
    virtual QString rankPath() const = 0;
    virtual QByteArray rankBody() const = 0;
    // A row view for a ranking row, a child of this page.
    virtual QWidget *makeRow(const QVariantMap &row) = 0;
    // Whether a ranking row has the shape the rows read.
    virtual bool rowWellFormed(const QJsonObject &row) const;
    // The body's store and job parts, when set.
    void appendStoreAndJob(class FormBody &body) const;

private:
    void fillJobs();

    CustomComboBox *m_storeBox = nullptr;
    CustomComboBox *m_jobBox = nullptr;
    ScrollListWidget *m_list = nullptr;
    QLabel *m_pageLabel = nullptr;
    LatestRequest *m_rankRequest = nullptr;
    LatestRequest *m_storeRequest = nullptr;
    QList<QVariantMap> m_stores;
    QList<QVariantMap> m_jobs;
    QList<QVariantMap> m_rows;
    int m_pageIndex = 1;
    RecordId m_store;
    RecordId m_job;
};
