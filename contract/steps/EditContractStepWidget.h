#pragma once

#include "contract/steps/ContractStepSet_Model.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class LoadGate;
class EditContractStepItemView;
class QToolButton;
class ScrollListWidget;

// Which of the company's steps one contract goes through, and in which
// order: the server's proposal as ticked rows that move up and down, a
// template that ticks exactly its steps, and "保存 " for the ticked names.
class EditContractStepWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EditContractStepWidget(QWidget *parent = nullptr);

    void setContractId(RecordId contractId);

    QList<EditContractStepItemView *> rows() const;
    QList<QVariantMap> steps() const { return stepList; }
    CustomComboBox *templateBox() const { return comboBox_model; }
    QToolButton *saveButton() const { return toolButton; }

signals:
    void setSuccess();

public slots:
    void downloadData();
    void deal_contractSet(QJsonValue value);
    void clickCombobox(int index);
    void showList();
    void moveStep(int from, int to);
    void download_defalutStep();
    void deal_stepData(QJsonValue resultValue);
    void submitClick();

private:
    // Tells what the rows hold now, as the work of the page.
    void noteSteps();

    RecordId contractId;
    QList<ContractStepSet_Model::StepGroup> stepGroupList;
    QList<QVariantMap> stepList;
    CustomComboBox *comboBox_model = nullptr;
    ScrollListWidget *listView = nullptr;
    QToolButton *toolButton = nullptr;
    LoadGate *gate = nullptr;
    bool saving = false;
};
