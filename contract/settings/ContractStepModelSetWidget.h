#pragma once

#include "contract/steps/ContractStepSet_Model.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

class LoadGate;
class QPushButton;
class QVBoxLayout;

// The company's contract steps and step templates. Every change is sent at
// once and followed by a fresh download; the rows act on the step they were
// drawn for, found again by its id, so a failed request never lets a later
// one hit another step.
class ContractStepModelSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContractStepModelSetWidget(QWidget *parent = nullptr);

    QList<ContractStepSet_Model::StepInfo> steps() const { return stepInfoList; }
    QList<ContractStepSet_Model::StepGroup> templates() const { return stepGroupList; }
    QList<QWidget *> rows() const { return rowWidgets; }
    QPushButton *addStepButton() const { return pushButton_addStep; }
    QPushButton *addTemplateButton() const { return pushButton_addModel; }
    QPushButton *cancelButton() const { return pushButton_cancel; }
    QPushButton *applyButton() const { return pushButton_apply; }

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void downloadData();
    void deal_contractSet(QJsonValue value);
    void showStepsContent();
    void addNewSteps();
    void addNewStepsSuccess();
    void deleteStep(RecordId id);
    void stepModify();
    void addStepModel();
    void deleteStepModel(RecordId id);
    void editStepModel(ContractStepSet_Model::StepGroup model);

private:
    void showStepNames();
    void renameStep(RecordId id, const QString &name);
    void moveStep(RecordId id, int by);
    // renamed: the row whose name the change carries, where the server's
    // refusal of that name is shown.
    void sendSteps(const QList<ContractStepSet_Model::StepInfo> &list, QWidget *renamed = nullptr);
    void openTemplate(const QString &title, const ContractStepSet_Model::StepGroup &model);

    QList<ContractStepSet_Model::StepInfo> stepInfoList;
    QList<ContractStepSet_Model::StepGroup> stepGroupList;
    QList<QWidget *> rowWidgets;
    LoadGate *gate = nullptr;
    QVBoxLayout *contentColumn = nullptr;
    QVBoxLayout *stepColumn = nullptr;
    QWidget *stepArea = nullptr;
    QPushButton *pushButton_addStep = nullptr;
    QPushButton *pushButton_addModel = nullptr;
    QPushButton *pushButton_cancel = nullptr;
    QPushButton *pushButton_apply = nullptr;
};
