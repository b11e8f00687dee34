#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class RingletSetStackWidget;
}

class JobRightsEditor;
class PermissionRingletWidget;
class QPushButton;
class QStackedWidget;
class RingletBaseSetWidget;
class RingletSafePhoneManagerWidget;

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
    PermissionRingletWidget *rightsPage() const;
    QPushButton *saveButton() const;
    QStackedWidget *pages() const;

public slots:
    void loadjob();
    void chooseJob(int index);
    void submitModify();
    // 1 the chosen job's rights, 2 the base settings, 3 the protected numbers.
    void switchPage(int kind);

signals:
    void closeWidget();

private:
    std::unique_ptr<Ui::RingletSetStackWidget> ui;
    JobRightsEditor *rightsEditor = nullptr;
    RingletBaseSetWidget *baseSetWidget = nullptr;
    RingletSafePhoneManagerWidget *safePhoneWidget = nullptr;
};
