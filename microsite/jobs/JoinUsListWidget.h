#pragma once

#include "microsite/jobs/MicroWebsite_JoinUsJob_Model.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <memory>

class LatestRequest;
class QProgressIndicator;

namespace Ui {
class JoinUsListWidget;
}

// The job postings of the micro website, one row each; any user opens a
// posting's detail, a manager or a holder of item 67 adds, modifies and
// deletes them. Every change reloads the whole list.
class JoinUsListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JoinUsListWidget(QWidget *parent = nullptr);
    ~JoinUsListWidget() override;

    QList<MicroWebsite_JoinUsJob_Model::ListData> jobs() const { return jobList; }
    QList<QWidget *> rows() const;
    void showJobList();
    void deleteJob(RecordId id);
    void modifyJob(MicroWebsite_JoinUsJob_Model::ListData job);
    void showJobDetail(MicroWebsite_JoinUsJob_Model::ListData job);

public slots:
    void add_newJob();
    void download_jobList();
    void deal_jobListData(QJsonValue result_value);

private:
    void openEditor(const QString &title, const MicroWebsite_JoinUsJob_Model::ListData *job);

    std::unique_ptr<Ui::JoinUsListWidget> ui;
    QList<MicroWebsite_JoinUsJob_Model::ListData> jobList;
    LatestRequest *request = nullptr;
    QPointer<QProgressIndicator> busy;
};
