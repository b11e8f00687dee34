#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class BaseCustomerSetWidget;
class CustomTreeWidget;
class JobRightsEditor;
class PermissionCustomerBookWidget;
class QLabel;
class QProgressIndicator;
class QPushButton;
class QStackedWidget;
class SaleCustomerSetWidget;
class SettingsWindowFrame;

// The customer book settings ("客户本设置"): the base settings, for managers
// also the rules of the three customer categories and the customer book
// rights of each job. The save button of the rights stays off until the
// clicked job's own rights have arrived, so one job's list is never saved
// under another job.
class CustomerBookSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerBookSetWidget(QWidget *parent = nullptr);
    ~CustomerBookSetWidget() override;

    QPushButton *saveButton() const { return pushButton_sure; }
    PermissionCustomerBookWidget *authPage() const { return widget_auth; }
    CustomTreeWidget *jobTree() const { return widget_job; }
    QStackedWidget *pages() const { return stackedWidget; }
    SaleCustomerSetWidget *rulesForm(int category) const;
    QList<QVariantMap> jobs() const;
    // The id of the job whose rights are held; 0 while none are.
    RecordId heldJobId() const;

signals:
    void closeWidget();
    void baseSuccess();
    void setSuccess();

public slots:
    void setCurrentPage(int chooseIndex);
    void childWidgetSwitch();
    void slots_closeWidget();
    void deal_downloadCustomerSet(const QJsonValue &value);
    void loadjob();
    // Saves the chosen job's rights; nothing until they are in.
    void submitModify();

public:
    void downloadCustomerSet();

private:
    void buildForm();
    void chooseJob(int index);

    QVariantMap configs[3];
    bool configsRead = false;   // the categories' settings came whole
    BaseCustomerSetWidget *baseSetWidget = nullptr;
    SaleCustomerSetWidget *rulesForms[3] = {nullptr, nullptr, nullptr};
    JobRightsEditor *rights = nullptr;
    bool manager = false;

    QPushButton *pushButton_base = nullptr;
    QPushButton *pushButton_saleHouse = nullptr;
    QPushButton *pushButton_rentHouse = nullptr;
    QPushButton *pushButton_newHouse = nullptr;
    CustomTreeWidget *widget_job = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    PermissionCustomerBookWidget *widget_auth = nullptr;
    SettingsWindowFrame *frame = nullptr;
    QPushButton *pushButton_cancle = nullptr;
    QPushButton *pushButton_sure = nullptr;
};
