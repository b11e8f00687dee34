#pragma once

#include "contract/steps/ContractStepSet_Model.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The form of one step template: its name and a tick per company step. A
// template with an id is changed, one without is added.
class ContractStepGroupAddOrEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContractStepGroupAddOrEditWidget(QWidget *parent = nullptr);

    void setData(const QList<ContractStepSet_Model::StepInfo> &steps, const ContractStepSet_Model::StepGroup &group);

    QLineEdit *nameEdit() const { return lineEdit_name; }
    QList<QCheckBox *> stepBoxes() const { return checkBoxes; }
    QPushButton *sureButton() const { return pushButton_sure; }

signals:
    void operatesSuccess();

public slots:
    void sureButtonClick();

private:
    ContractStepSet_Model::StepGroup group;
    QList<QCheckBox *> checkBoxes;
    QLineEdit *lineEdit_name = nullptr;
    QVBoxLayout *boxColumn = nullptr;
    QPushButton *pushButton_sure = nullptr;
    bool sending = false;
};
