#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace company {
class PageLoad;
}
namespace Ui {
class AcountSet_JobView;
class AcountSet_JobListView;
class AcountSet_AddJobWidget;
}

// One job: its name, what it may do, and its rights, edit and delete buttons.
class AcountSet_JobListView : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_JobListView(QWidget *parent = nullptr);
    ~AcountSet_JobListView() override;

    void setJobData(const QVariantMap &job);
    QVariantMap jobData() const { return m_jobMap; }

signals:
    void editJobAuth();
    void editJob(QVariantMap map);
    void deleteJob(QVariantMap map);

private:
    std::unique_ptr<Ui::AcountSet_JobListView> ui;
    QVariantMap m_jobMap;
};

// A job's name and description, new (no job id) or edited.
class AcountSet_AddJobWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_AddJobWidget(QWidget *parent = nullptr);
    ~AcountSet_AddJobWidget() override;

    void loadJob(const QString &name, const QString &describe, RecordId id);

signals:
    void addSuccess();
    void editSuccss();

public slots:
    void deal_addJob();

private:
    std::unique_ptr<Ui::AcountSet_AddJobWidget> ui;
    RecordId m_jobId;
    bool m_sending = false;
};

// The company's jobs: the stored list at once, then the company's list,
// which is stored again, when the page opens and after every change.
class AcountSet_JobView : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_JobView(QWidget *parent = nullptr);
    ~AcountSet_JobView() override;

    QList<QWidget *> rows() const;

signals:
    // "设置" of a row: the job's rights, asked by the job's id (a position
    // in the stored list would name another job after a refresh).
    void jobAuthSet(RecordId jobId);

public slots:
    void addJob();
    void deleteJob(QVariantMap map);
    void editJob(QVariantMap map);
    void refreshJobList();

    void dealJobListData(QJsonValue resultValue);

private:
    static QList<QVariantMap> storedJobs();
    void fillJobList(const QList<QVariantMap> &jobs);

    std::unique_ptr<Ui::AcountSet_JobView> ui;
    company::PageLoad *m_load;
};
