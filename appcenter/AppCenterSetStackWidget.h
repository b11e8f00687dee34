#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class AppListCenterSetWidget;
class CustomTreeWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class SortWidget;

namespace Ui {
class AppCenterSetStackWidget;
}

// The app centre's settings window: the quick bar of the company on its
// settings page ("基本设置"), and for each job the apps its staff see and
// their order on the job page.
class AppCenterSetStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AppCenterSetStackWidget(QWidget *parent = nullptr);
    ~AppCenterSetStackWidget() override;

    // 1 the settings page, 2 the job page.
    void switchPage(int kind);

    AppListCenterSetWidget *settingsPage() const { return setWidget; }
    SortWidget *jobApps() const { return widget_chooseAndSort_app; }
    CustomTreeWidget *jobTree() const { return widget_job; }
    QPushButton *saveButton() const { return pushButton_sure; }
    const QList<QVariantMap> &jobs() const { return jobList; }
    // The job whose apps are shown; none while none (loading, failed, none chosen).
    RecordId shownJobId() const { return shownJob; }

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void loadjob();
    void downloadAuthOfJob(RecordId jobId);
    void deal_downloadJobAuth(QJsonValue resultValue);
    void submitModify();

private:
    void chooseJob(int row);

    std::unique_ptr<Ui::AppCenterSetStackWidget> ui;
    // Shorthands for the form's widgets.
    QPushButton *pushButton_1 = nullptr;
    CustomTreeWidget *widget_job = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    SortWidget *widget_chooseAndSort_app = nullptr;
    QLabel *notice = nullptr;
    QPushButton *pushButton_cancle = nullptr;
    QPushButton *pushButton_sure = nullptr;
    AppListCenterSetWidget *setWidget = nullptr;
    QList<QVariantMap> jobList;
    int jobIndex = -1;
    RecordId jobId;
    // A save sends only the list of the job it was downloaded for.
    RecordId shownJob;
    bool saving = false;
};
