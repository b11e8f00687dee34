#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "widgets/rights/JobRightsEditor.h"

class ContractStepModelSetWidget;
class CustomTreeWidget;

class PermissionContractWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class RentContractSetWidget;
class SaleContractSetWidget;
class SettingsWindowFrame;

// The contract settings window: sale and rent contract settings, step
// templates and the contract rights of each job. The rights held and the job
// they are saved under always belong together: only the reply for the job
// chosen last is taken, and "保存设置" works only once its rights are in.
class ContractSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContractSetWidget(QWidget *parent = nullptr);
    ~ContractSetWidget() override;

    // 1 sale contract settings, 2 rent contract settings, 3 step templates,
    // 4 the job rights page; any other kind only resets the tab looks.
    void showSetPage(int kind);

    QStackedWidget *pages() const { return stackedWidget; }
    CustomTreeWidget *jobTree() const { return widget_job; }
    PermissionContractWidget *authPage() const { return widget_auth; }
    QPushButton *saveButton() const { return pushButton_sure; }
    QPushButton *tabButton(int kind) const;
    SaleContractSetWidget *salePage() const { return saleSetWidget; }
    RentContractSetWidget *rentPage() const { return rentSetWidget; }
    ContractStepModelSetWidget *stepPage() const { return stepModelSetWidget; }
    QList<QVariantMap> jobRights() const { return rights->modules(); }
    // The job whose rights jobRights() holds; 0 while none are in.
    RecordId heldJobId() const { return rights->heldJobId(); }

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void addWidgetToStack();
    void childWidgetSwitch();
    void loadjob();
    // Saves the chosen job's rights; nothing until they are in.
    void submitModify();

private:
    void buildForm();
    void chooseJob(int index);

    SaleContractSetWidget *saleSetWidget = nullptr;
    RentContractSetWidget *rentSetWidget = nullptr;
    ContractStepModelSetWidget *stepModelSetWidget = nullptr;
    JobRightsEditor *rights = nullptr;
    bool manager = false;

    QPushButton *pushButton_1 = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QPushButton *pushButton_3 = nullptr;
    CustomTreeWidget *widget_job = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    PermissionContractWidget *widget_auth = nullptr;
    SettingsWindowFrame *frame = nullptr;
    QPushButton *pushButton_cancle = nullptr;
    QPushButton *pushButton_sure = nullptr;
};
