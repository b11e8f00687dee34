#pragma once

#include <QWidget>

class CustomTreeWidget;
class JobRightsEditor;
class PermissionRingletWidget;
class QPushButton;
class QStackedWidget;
class RingletBaseSetWidget;
class RingletSafePhoneManagerWidget;
class SettingsWindowFrame;

// The call-service settings: the base settings and the protected numbers as
// the column's two entries, then the company's jobs, each with its
// call-service rights (module 14). A job's rights save under that job only:
// a reply to an earlier choice is dropped, and saving waits for the chosen
// job's rights; the other modules go back as they came.
class RingletSetStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RingletSetStackWidget(QWidget *parent = nullptr);
    ~RingletSetStackWidget() override;

    JobRightsEditor *rights() const { return rightsEditor; }
    RingletBaseSetWidget *baseSetPage() const { return baseSetWidget; }
    RingletSafePhoneManagerWidget *safePhonePage() const { return safePhoneWidget; }
    PermissionRingletWidget *rightsPage() const { return widget_auth; }
    QPushButton *saveButton() const { return pushButton_sure; }
    QStackedWidget *pages() const { return stackedWidget; }

public slots:
    void loadjob();
    void chooseJob(int index);
    void submitModify();
    // 1 the chosen job's rights, 2 the base settings, 3 the protected numbers.
    void switchPage(int kind);

signals:
    void closeWidget();

private:
    SettingsWindowFrame *frame = nullptr;
    JobRightsEditor *rightsEditor = nullptr;
    PermissionRingletWidget *widget_auth = nullptr;
    CustomTreeWidget *widget_job = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QPushButton *pushButton_1 = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QPushButton *pushButton_cancle = nullptr;
    QPushButton *pushButton_sure = nullptr;
    RingletBaseSetWidget *baseSetWidget = nullptr;
    RingletSafePhoneManagerWidget *safePhoneWidget = nullptr;
};
